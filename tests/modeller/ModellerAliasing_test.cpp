// Commands handed a list that the document itself holds and that the command changes: the
// curves of a point from the document's own point-to-curves index, and a group's own lists. Each
// aliased call must do what the same call on a copy of the list does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;

namespace {

std::vector<int> curveIds(const Section_Modeler& doc) {
  std::vector<int> ids;
  for (const auto& entry : doc.curves) ids.push_back(entry.first);
  return ids;
}

// Four copies of one line, each with its own curve id, and nothing else.
void fourDuplicateLines(Section_Modeler& doc) {
  AddPoint(doc, 0, 0);
  AddPoint(doc, 1, 0);
  for (int i = 0; i < 4; ++i) AddCurve(doc, {1, 2});
}

Group* addGroup(Section_Modeler& doc, const std::string& name) {
  EXPECT_TRUE(doc.CreateGroup(name));
  for (const auto& entry : doc.groups)
    if (entry.second->name == name) return entry.second;
  return nullptr;
}

}  // namespace

// The curves through a point, read from the document's index, are the natural list of curves
// whose duplicates are to go; deleting them changes that very list.
TEST(ModellerAliasing, DuplicatesOfTheCurvesThroughAPoint) {
  Section_Modeler copied(0.001), aliased(0.001);
  fourDuplicateLines(copied);
  fourDuplicateLines(aliased);
  ASSERT_EQ(aliased.GetCurvesUsingPoint(1), (std::vector<int>{1, 2, 3, 4}));

  copied.BeginUndoStep();
  const std::vector<int> users = copied.GetCurvesUsingPoint(1);
  copied.DeleteDuplicateCurvesOf(users);
  aliased.BeginUndoStep();
  aliased.DeleteDuplicateCurvesOf(aliased.GetCurvesUsingPoint(1));

  EXPECT_EQ(curveIds(copied), std::vector<int>{1});
  EXPECT_EQ(curveIds(aliased), curveIds(copied));
  EXPECT_EQ(DumpModeller(aliased), DumpModeller(copied));
}

// A group's own section list handed back to AddToGroup brings in the curves and points of its
// sections; handed to ExpelFromGroup it empties the list.
TEST(ModellerAliasing, GroupListsHandedBackToTheGroup) {
  auto build = [](Section_Modeler& doc) {
    for (int i = 0; i < 6; ++i) AddPoint(doc, i, i * i);
    for (int i = 1; i <= 5; ++i) AddCurve(doc, {i, i + 1});
    for (int s = 1; s <= 5; ++s) {
      auto section = std::make_unique<Section>();
      section->id = s;
      section->curve_ids = {s};
      doc.AdoptEntity(std::move(section));
      doc.GetCurve(s)->section_id = s;
    }
    Group* g = addGroup(doc, "G");
    // Sections only: their curves and points are not in the group yet.
    g->section_ids = {1, 2, 3, 4, 5};
    return g;
  };

  Section_Modeler copied(0.001), aliased(0.001);
  Group* gc = build(copied);
  Group* ga = build(aliased);
  const std::vector<int> sections = gc->section_ids;
  ASSERT_TRUE(copied.AddToGroup("G", sections, {}, {}, true));
  ASSERT_TRUE(aliased.AddToGroup("G", ga->section_ids, {}, {}, true));
  EXPECT_EQ(gc->curve_ids, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(gc->point_ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ga->section_ids, gc->section_ids);
  EXPECT_EQ(ga->curve_ids, gc->curve_ids);
  EXPECT_EQ(ga->point_ids, gc->point_ids);

  const std::vector<int> curves = gc->curve_ids, points = gc->point_ids;
  ASSERT_TRUE(copied.ExpelFromGroup("G", std::vector<int>(gc->section_ids), curves, points));
  ASSERT_TRUE(aliased.ExpelFromGroup("G", ga->section_ids, ga->curve_ids, ga->point_ids));
  EXPECT_TRUE(gc->section_ids.empty() && gc->curve_ids.empty() && gc->point_ids.empty());
  EXPECT_EQ(ga->section_ids, gc->section_ids);
  EXPECT_EQ(ga->curve_ids, gc->curve_ids);
  EXPECT_EQ(ga->point_ids, gc->point_ids);
  EXPECT_EQ(DumpModeller(aliased), DumpModeller(copied));
}

// Shortest path lines from a base point to the curves through a corner whose nearest point is
// that corner: each new line runs to the corner, so the index's list of the corner's curves, the
// very list handed over, grows while it is walked (run under AddressSanitizer).
TEST(ModellerAliasing, ShortestPathLinesToTheCurvesThroughTheirCorner) {
  auto build = [](Section_Modeler& doc) {
    AddPoint(doc, 0, 0);
    AddPoint(doc, 10, 0);
    AddPoint(doc, 0, 10);
    AddCurve(doc, {1, 2});
    AddCurve(doc, {1, 3});
  };
  const double base[2] = {-5, -5};
  Section_Modeler copied(0.001), aliased(0.001);
  build(copied);
  build(aliased);
  const std::vector<int> users = copied.GetCurvesUsingPoint(1);
  ASSERT_TRUE(copied.CreateShortestPathLines(users, base, false, 1, 0.0));
  ASSERT_TRUE(aliased.CreateShortestPathLines(aliased.GetCurvesUsingPoint(1), base, false, 1, 0.0));
  EXPECT_EQ(copied.curves.size(), 4u);
  EXPECT_EQ(DumpModeller(aliased), DumpModeller(copied));
}

// Chaining the rest of a list into that rest, as a loop that chains until nothing is left does:
// the chain and the curves left over must be those of a separate rest list.
TEST(ModellerAliasing, ChainingTheRestIntoItself) {
  Section_Modeler doc(0.001);
  for (int i = 0; i < 6; ++i) AddPoint(doc, i, i % 2);
  AddCurve(doc, {2, 3});  // 1
  AddCurve(doc, {5, 6});  // 2: joins nothing
  AddCurve(doc, {1, 2});  // 3
  AddCurve(doc, {4, 3});  // 4: runs against the chain
  const std::vector<int> given = {1, 3, 4, 2};
  std::vector<int> chain, rest;
  doc.ChainCurves(given, chain, rest);
  EXPECT_EQ(chain, (std::vector<int>{3, 1, -4}));
  EXPECT_EQ(rest, std::vector<int>{2});

  std::vector<int> inPlaceChain, inPlaceRest = given;
  doc.ChainCurves(inPlaceRest, inPlaceChain, inPlaceRest);
  EXPECT_EQ(inPlaceChain, chain);
  EXPECT_EQ(inPlaceRest, rest);
}
