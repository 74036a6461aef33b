// Journal paths no other test takes: a unit change that finds materials only in the journal,
// snapshots of entities their own step created, the list forms of the creation records for sections and coordinate systems, and the curve
// report's closed-loop lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;

TEST(ModellerUncoveredJournal, ForceChangeWithMaterialsOnlyInTheJournal) {
  // A material deleted before the force unit changes lives in the undo step alone; undone, it
  // comes back with its modulus in the new unit (kgf to N: 9.80665 from the table), and with
  // the old one when the force unit is changed back before the undo.
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back);
    Section_Modeler doc(0.001);
    ASSERT_TRUE(doc.CreateMaterial(4, "C24", 2500.0, 0.2));
    ASSERT_TRUE(doc.DeleteMaterial(4));
    ASSERT_TRUE(doc.materials.empty());
    doc.ChangeUnitSystem(3, 1, true);
    EXPECT_EQ(doc.force_unit, 1);
    if (back) doc.ChangeUnitSystem(3, 3, true);
    ASSERT_TRUE(doc.Undo(false));
    ASSERT_NE(doc.GetMaterial(4), nullptr);
    const double expected = back ? 2500.0 * 9.80665 * 0.101971621298 : 2500.0 * 9.80665;
    EXPECT_NEAR(doc.GetMaterial(4)->elastic_modulus, expected, 1e-9 * expected);
    EXPECT_EQ(doc.GetMaterial(4)->poisson_ratio, 0.2);
    // The creation's inverse, in the redo list, is converted likewise: undo the creation,
    // change to kN, redo.
    ASSERT_TRUE(doc.Undo(false));
    ASSERT_TRUE(doc.materials.empty());
    doc.ChangeUnitSystem(3, 2, true);
    ASSERT_TRUE(doc.Redo());
    ASSERT_NE(doc.GetMaterial(4), nullptr);
    EXPECT_NEAR(doc.GetMaterial(4)->elastic_modulus, 2500.0 * 0.00980665, 1e-9 * 2500.0 * 0.00980665);
  }
}

TEST(ModellerUncoveredJournal, ListRecordsOfSectionsAndCoordinateSystems) {
  // Entities a host puts in itself and records as one list each: the undo takes out exactly
  // those listed (UCS 0, listed as well, stays: it lives as long as the document), the redo
  // brings them back, each dump the same as before.
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  const std::string before = DumpModeller(doc);
  std::vector<int> sections, ucss;
  for (int k = 0; k < 2; ++k) {
    Section s;
    s.id = doc.NextSectionId();
    s.name = "S" + std::to_string(k);
    s.type = 2;
    doc.AddEntity(s);
    sections.push_back(s.id);
    ucss.push_back(zyrtest::AddUCS(doc, 10.0 * k, 5.0, 30.0 * k));
  }
  ucss.push_back(0);
  doc.RecordNewSections(sections, true);
  doc.RecordNewUCSs(ucss, false);
  doc.SetUndoMessage("hand-made");
  const std::string after = DumpModeller(doc);
  ASSERT_NE(before, after);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(doc.Undo(false));
    EXPECT_EQ(DumpModeller(doc), before);
    for (const int id : sections) EXPECT_EQ(doc.GetSection(id), nullptr);
    for (const int id : ucss) EXPECT_EQ(doc.GetUCS(id) != nullptr, id == 0);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(DumpModeller(doc), after);
  }
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "hand-made");
}

TEST(ModellerUncoveredJournal, CurveReportListsItsClosedLoops) {
  // A square of four lines registered as one loop, and a triangle sharing the square's right
  // side as a second: the report of that side names both loops with its own id quoted, the
  // report of a corner line names one.
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const int p[5] = {AddPoint(doc, 0, 0)->id, AddPoint(doc, 4, 0)->id, AddPoint(doc, 4, 4)->id, AddPoint(doc, 0, 4)->id,
                    AddPoint(doc, 7, 2)->id};
  const int bottom = AddCurve(doc, {p[0], p[1]})->id, right = AddCurve(doc, {p[1], p[2]})->id;
  const int top = AddCurve(doc, {p[2], p[3]})->id, left = AddCurve(doc, {p[3], p[0]})->id;
  const int up = AddCurve(doc, {p[2], p[4]})->id, down = AddCurve(doc, {p[4], p[1]})->id;
  ASSERT_TRUE(doc.RegisterClosedLoop({bottom, right, top, left}));
  ASSERT_TRUE(doc.RegisterClosedLoop({right, up, down}));
  const int square = doc.GetCurve(bottom)->closed_loop_ids.at(0);
  const int triangle = doc.GetCurve(up)->closed_loop_ids.at(0);
  ASSERT_NE(square, triangle);
  rec.clear();
  ASSERT_TRUE(doc.ReportCurve(right));
  std::vector<std::string> lines = rec.texts("Print");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Curve [2] - Approx. length: 4.000");
  EXPECT_EQ(lines[1], "> N(Point): 2 (2, 3)");
  // The loops list their curves in chain order, each id signed by its direction.
  const auto listOf = [&](int loop, int quoted) {
    std::string text = "> Closed loop [" + std::to_string(loop) + "]: ";
    const std::vector<int>& ids = doc.GetClosedLoop(loop)->curve_ids;
    for (size_t k = 0; k < ids.size(); ++k) {
      const std::string id = std::to_string(std::abs(ids[k]));
      text += std::abs(ids[k]) == quoted ? "'" + id + "'" : id;
      if (k + 1 < ids.size()) text += " - ";
    }
    return text;
  };
  EXPECT_EQ(lines[2], listOf(square, right));
  EXPECT_EQ(lines[3], listOf(triangle, right));
  EXPECT_NE(lines[2].find("'2'"), std::string::npos);
  rec.clear();
  ASSERT_TRUE(doc.ReportCurve(top));
  lines = rec.texts("Print");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], listOf(square, top));
}

TEST(ModellerUncoveredJournal, SnapshotOfAnEntityItsStepCreated) {
  // One step creates a section, a closed loop, a coordinate system, a group and a material,
  // then records each as old before changing it: the entity did not exist before the step, so
  // the undo takes it out (a kept snapshot would put the half-made one back) and the redo
  // brings its last state.
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  const std::string before = DumpModeller(doc);
  Section s;
  s.id = doc.NextSectionId();
  s.name = "first";
  Closed_Loop l;
  l.id = doc.NextClosedLoopId();
  UCS u;
  u.id = doc.NextUCSId();
  u.name = "first";
  Group g;
  g.id = doc.NextGroupId();
  g.name = "first";
  Material m;
  m.id = 7;
  m.elastic_modulus = 1.0;
  doc.RecordNewSection(doc.AddEntity(s)->id, true);
  doc.RecordNewClosedLoop(doc.AddEntity(l)->id, false);
  doc.RecordNewUCS(doc.AddEntity(u)->id, false);
  doc.RecordNewGroup(doc.AddEntity(g)->id, false);
  doc.RecordNewMaterial(doc.AddEntity(m)->id, false);
  doc.RecordOldSection(doc.GetSection(s.id), false);
  doc.GetSection(s.id)->name = "second";
  doc.RecordOldClosedLoop(doc.GetClosedLoop(l.id), false);
  doc.GetClosedLoop(l.id)->curve_ids = {5};
  doc.RecordOldUCS(doc.GetUCS(u.id), false);
  doc.GetUCS(u.id)->name = "second";
  doc.RecordOldGroup(doc.GetGroup(g.id), false);
  doc.GetGroup(g.id)->name = "second";
  doc.RecordOldMaterial(doc.GetMaterial(7), false);
  doc.GetMaterial(7)->elastic_modulus = 2.0;
  const std::string after = DumpModeller(doc);
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(DumpModeller(doc), before);
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(DumpModeller(doc), after);
  EXPECT_EQ(doc.GetSection(s.id)->name, "second");
  EXPECT_EQ(doc.GetMaterial(7)->elastic_modulus, 2.0);
}
