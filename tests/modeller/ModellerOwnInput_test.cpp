// Commands handed the document's own lists as their id input: a selection list, a curve's point
// list, a section's, loop's or group's curve list, a curve's loop list. A command that changes
// that state while it reads the list (the selection set to what it made, an entity deleted or
// renumbered) would work on a list that moves under it. Each call must do what the same call on a
// copy of the list does: the same answer, messages, state, selections and journal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::DumpModeller;
using zyrtest::RecordingDoc;

namespace {

// A square of lines 1-4 over points 1-4 ((0, 0) to (10, 10)), registered as closed loop 1; lines
// 5 [2, 5] and 6 [5, 6] going on from the corner (10, 0) to (20, 0) and (20, 10); polyline 7 over
// (0, 20), (5, 22), (10, 20), (15, 22), (20, 20); a square of lines 8-11 at (30, 0) to (40, 10)
// made a plane section; group "G" holding lines 5 to 7, their points and the section, group
// "Square" (2) the square's lines and group "Free" (3) lines 5 to 7 alone. The
// selection: curves 5 to 7, points 5 and 6, the section and the loop.
void buildScene(Section_Modeler& doc) {
  const double sq[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int k = 0; k < 4; ++k) doc.AddLine(sq[k][0], sq[k][1], sq[k + 1][0], sq[k + 1][1]);
  doc.AddLine(10, 0, 20, 0);
  doc.AddLine(20, 0, 20, 10);
  const double poly[5][2] = {{0, 20}, {5, 22}, {10, 20}, {15, 22}, {20, 20}};
  std::vector<int> polyPoints;
  for (const auto& p : poly) polyPoints.push_back(zyrtest::AddPoint(doc, p[0], p[1])->id);
  zyrtest::AddCurve(doc, polyPoints);
  std::vector<int> second;
  const double sq2[5][2] = {{30, 0}, {40, 0}, {40, 10}, {30, 10}, {30, 0}};
  for (int k = 0; k < 4; ++k) second.push_back(doc.AddLine(sq2[k][0], sq2[k][1], sq2[k + 1][0], sq2[k + 1][1]));
  ASSERT_TRUE(doc.RegisterClosedLoop({1, 2, 3, 4}));
  ASSERT_EQ(doc.GeneratePlaneSection(1, second), 1);
  ASSERT_TRUE(doc.AddToGroup("G", {1}, {5, 6, 7}, {}, true));
  ASSERT_TRUE(doc.AddToGroup("Square", {}, {1, 2, 3, 4}, {}, true));
  ASSERT_TRUE(doc.AddToGroup("Free", {}, {5, 6, 7}, {}, true));
  doc.ClearUndoSteps();
  doc.SelectCurves({5, 6, 7}, true);
  doc.SelectPoints({5, 6}, true);
  doc.SelectSections({1}, true);
  doc.SelectClosedLoops({1}, true);
}

std::string selections(const Section_Modeler& doc) {
  std::string out;
  for (const std::vector<int>* list :
       {&doc.selected_sections, &doc.selected_closed_loops, &doc.selected_curves, &doc.selected_points}) {
    for (const int id : *list) out += std::to_string(id) + " ";
    out += "| ";
  }
  return out;
}

std::string calls(const zyrtest::RecordingMessageHandler& h) {
  std::string out;
  for (const auto& c : h.calls()) out += c.hook + " " + std::to_string(c.id) + " " + c.text + "\n";
  return out;
}

struct OwnCase {
  const char* label;
  // The document's own list that the command is handed.
  std::function<std::vector<int>&(Section_Modeler&)> own;
  std::function<bool(Section_Modeler&, const std::vector<int>&)> run;
  // Run on the scene before the call, outside the journal (may be empty).
  std::function<void(Section_Modeler&)> prepare = {};
};

std::vector<int>& selectedCurves(Section_Modeler& doc) { return doc.selected_curves; }
std::vector<int>& selectedPoints(Section_Modeler& doc) { return doc.selected_points; }

std::vector<OwnCase> ownCases() {
  const double base[2] = {5, -5};
  const double centre[2] = {0, 0};
  const double m1[2] = {0, -5}, m2[2] = {10, -5};
  return {
      {"ReverseCurves", selectedCurves,
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.ReverseCurves(ids, true); }},
      {"ChangeCurveWidth", selectedCurves,
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.ChangeCurveWidth(ids, true, 3, true, 0.5); }},
      {"CreatePointsOnCurveByRatio", selectedCurves,
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.CreatePointsOnCurveByRatio(ids, 0.3, true); }},
      {"CreatePointsOnCurveByDivision", selectedCurves,
       [](Section_Modeler& d, const std::vector<int>& ids) {
         return d.CreatePointsOnCurveByDivision(ids, 3, 0.0, true);
       }},
      {"TranslateCopyCurves", selectedCurves,
       [](Section_Modeler& d, const std::vector<int>& ids) {
         return d.TranslateCopyCurves(ids, 0, 30, 3, true, 1, 0.0);
       }},
      {"RotateCopyCurves", selectedCurves,
       [centre](Section_Modeler& d, const std::vector<int>& ids) {
         return d.RotateCopyCurves(ids, centre, 90, 2, true, 1, 0.0);
       }},
      {"MirrorCopyCurves", selectedCurves,
       [m1, m2](Section_Modeler& d, const std::vector<int>& ids) {
         return d.MirrorCopyCurves(ids, m1, m2, true, 1, 0.0);
       }},
      {"TranslateCopyPoints", selectedPoints,
       [](Section_Modeler& d, const std::vector<int>& ids) {
         return d.TranslateCopyPoints(ids, 0, -7, 3, true, 1, 0.0);
       }},
      {"RotateCopyPoints", selectedPoints,
       [centre](Section_Modeler& d, const std::vector<int>& ids) {
         return d.RotateCopyPoints(ids, centre, 45, 3, true, 1, 0.0);
       }},
      {"MirrorCopyPoints", selectedPoints,
       [m1, m2](Section_Modeler& d, const std::vector<int>& ids) {
         return d.MirrorCopyPoints(ids, m1, m2, true, 1, 0.0);
       }},
      {"CreateShortestPathLines", selectedCurves,
       [base](Section_Modeler& d, const std::vector<int>& ids) {
         return d.CreateShortestPathLines(ids, base, true, 1, 0.0);
       }},
      {"TranslateSections", [](Section_Modeler& d) -> std::vector<int>& { return d.selected_sections; },
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.TranslateSections(ids, 0, -30); }},
      {"DeleteSectionsOfTheGroup", [](Section_Modeler& d) -> std::vector<int>& { return d.GetGroup(1)->section_ids; },
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.DeleteSections(ids, true, true, true); }},
      {"DeleteSelectedSections", [](Section_Modeler& d) -> std::vector<int>& { return d.selected_sections; },
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.DeleteSections(ids, false, true, true); }},
      {"UnregisterTheLoopsOfACurve", [](Section_Modeler& d) -> std::vector<int>& { return d.GetCurve(2)->closed_loop_ids; },
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.UnregisterClosedLoops(ids); }},
      {"UnregisterSelectedLoops", [](Section_Modeler& d) -> std::vector<int>& { return d.selected_closed_loops; },
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.UnregisterClosedLoops(ids); }},
      {"SplitACurveAtItsOwnPoints", [](Section_Modeler& d) -> std::vector<int>& { return d.GetCurve(7)->point_ids; },
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.SplitCurveAtPoints(7, ids); }},
      {"LineSectionOfTheSelection", selectedCurves,
       [](Section_Modeler& d, const std::vector<int>& ids) {
         const int color[3] = {1, 2, 3};
         return d.BuildLineSection("L", ids, false, 0.0, color, "G") != 0;
       }},
      {"LineSectionOfTheGroupCurves", [](Section_Modeler& d) -> std::vector<int>& { return d.GetGroup(3)->curve_ids; },
       [](Section_Modeler& d, const std::vector<int>& ids) {
         const int color[3] = {1, 2, 3};
         return d.BuildLineSection("L", ids, false, 0.0, color, "Free") != 0;
       }},
      {"ReregisterTheLoopOfTheGroupCurves",
       [](Section_Modeler& d) -> std::vector<int>& { return d.GetGroup(2)->curve_ids; },
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.RegisterClosedLoop(ids); },
       [](Section_Modeler& d) {
         d.UnregisterClosedLoops({1});
         d.ClearUndoSteps();
       }},
      {"ChangeTheWidthOfTheLoopsCurves",
       [](Section_Modeler& d) -> std::vector<int>& { return d.GetGroup(2)->curve_ids; },
       [](Section_Modeler& d, const std::vector<int>& ids) { return d.ChangeCurveWidth(ids, true, 1, true, 2.0); }},
      {"RotateCopyTheSectionsCurves",
       [](Section_Modeler& d) -> std::vector<int>& { return d.GetSection(1)->curve_ids; },
       [centre](Section_Modeler& d, const std::vector<int>& ids) {
         return d.RotateCopyCurves(ids, centre, 30, 2, true, 1, 0.0);
       }},
      {"DivideTheGroupCurves", [](Section_Modeler& d) -> std::vector<int>& { return d.GetGroup(3)->curve_ids; },
       [](Section_Modeler& d, const std::vector<int>& ids) {
         return d.CreatePointsOnCurveByDivision(ids, 2, 0.0, true);
       }},
      {"CopyTheGroupPoints", [](Section_Modeler& d) -> std::vector<int>& { return d.GetGroup(3)->point_ids; },
       [](Section_Modeler& d, const std::vector<int>& ids) {
         return d.TranslateCopyPoints(ids, 1, 50, 2, true, 1, 0.0);
       }},
      {"SeparateSharedPointsOfTheSelection", selectedCurves,
       [](Section_Modeler& d, const std::vector<int>& ids) {
         d.BeginUndoStep();
         d.SetUndoMessage("separate");
         d.SeparateSharedPoints(ids);
         return true;
       }},
      {"SeparateSharedPointsOfACorner",
       [](Section_Modeler& d) -> std::vector<int>& { return const_cast<std::vector<int>&>(d.GetCurvesUsingPoint(2)); },
       [](Section_Modeler& d, const std::vector<int>& ids) {
         d.BeginUndoStep();
         d.SetUndoMessage("separate");
         d.SeparateSharedPoints(ids);
         return true;
       }},
  };
}

// The aliased call against the call on a copy: answer, hook calls, dump, selections, then undo and
// redo back to the same dumps.
TEST(ModellerOwnInput, CommandsHandedTheDocumentsOwnLists) {
  for (const OwnCase& c : ownCases()) {
    SCOPED_TRACE(c.label);
    RecordingDoc copied, aliased;
    buildScene(copied.doc);
    buildScene(aliased.doc);
    if (c.prepare) {
      c.prepare(copied.doc);
      c.prepare(aliased.doc);
    }
    const std::string before = DumpModeller(copied.doc);
    copied.h.clear();
    aliased.h.clear();
    const std::vector<int> list = c.own(copied.doc);
    const bool expected = c.run(copied.doc, list);
    const bool answer = c.run(aliased.doc, c.own(aliased.doc));
    ASSERT_TRUE(expected);
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(calls(aliased.h), calls(copied.h));
    const std::string after = DumpModeller(copied.doc);
    EXPECT_NE(after, before);
    EXPECT_EQ(DumpModeller(aliased.doc), after);
    EXPECT_EQ(selections(aliased.doc), selections(copied.doc));
    ASSERT_TRUE(aliased.doc.Undo(false));
    EXPECT_EQ(DumpModeller(aliased.doc), before);
    ASSERT_TRUE(aliased.doc.Redo());
    EXPECT_EQ(DumpModeller(aliased.doc), after);
  }
}

// A selection list handed back to its own selector, to extend it: the list then holds its ids
// twice, as it does when a copy is handed.
TEST(ModellerOwnInput, SelectionExtendedByItself) {
  RecordingDoc d;
  buildScene(d.doc);
  d.doc.SelectCurves(d.doc.selected_curves, false);
  d.doc.SelectPoints(d.doc.selected_points, false);
  d.doc.SelectSections(d.doc.selected_sections, true);
  EXPECT_EQ(d.doc.selected_curves, (std::vector<int>{5, 6, 7, 5, 6, 7}));
  EXPECT_EQ(d.doc.selected_points, (std::vector<int>{5, 6, 5, 6}));
  EXPECT_EQ(d.doc.selected_sections, std::vector<int>{1});
}

}  // namespace
