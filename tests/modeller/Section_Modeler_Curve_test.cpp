// Curve commands: deletion with closed loops, shared and centroid points and a curve listed
// twice; width and alignment changes with their questions, invalidations and refusals;
// selection by width and alignment; loop and section curve lists; the curve report. Every
// command round-trips through the journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;
using zyrtest::RecordingMessageHandler;
using zyrtest::UndoRedoRoundTrip;

namespace {

// Square (0,0)-(10,10) of curves 1-4 through points 1-4, registered as closed loop 1.
struct LoopFixture {
  RecordingMessageHandler h;
  Section_Modeler doc{0.001, h};
  LoopFixture() {
    // The tests below count on the rectangle getting points 1-4 and curves 1-4, each corner shared
    // by two neighbouring curves.
    const double corner1[2] = {0, 0}, corner2[2] = {10, 10};
    doc.CreateRectangle(corner1, corner2, 1, 0.0);
    Closed_Loop loop;
    loop.id = 1;
    loop.curve_ids = {1, 2, 3, 4};
    doc.AddEntity(loop);
    // The link between loop and curves is stored at both ends: the loop lists its curves, and each
    // curve lists its loops. Both are set by hand here, so they must agree.
    for (int c = 1; c <= 4; ++c) doc.GetCurve(c)->closed_loop_ids = {1};
    // With the journal emptied, the command under test becomes step 1, which undo_steps.at(1)
    // reads below.
    doc.ClearUndoSteps();
    h.clear();
  }
};

}  // namespace

TEST(ModelerDeleteCurves, OneCurveOfALoopAsksAndUnregistersIt) {
  LoopFixture f;
  const std::string before = DumpModeller(f.doc);
  // Answer 2 means no: the command returns false before it touches the document or opens an undo
  // step.
  f.h.ScriptAnswers({2});
  EXPECT_FALSE(f.doc.DeleteCurves({1}, true, true, true));
  EXPECT_EQ(DumpModeller(f.doc), before);
  EXPECT_EQ(f.doc.undo_count, 0);
  ASSERT_EQ(f.h.calls().size(), 1u);
  EXPECT_EQ(f.h.calls()[0].hook, "Ask");
  EXPECT_EQ(f.h.calls()[0].text,
            "Closed loop, which is chained by the selected curve, will be unregistered.\n\nReally delete this curve?");
  EXPECT_EQ(f.h.calls()[0].number, 2);
  f.h.clear();
  // No answer is scripted this time, and the handler's default lets the deletion go on. The round
  // trip leaves the command applied, so the checks after it read the result of the deletion.
  ASSERT_TRUE(UndoRedoRoundTrip(f.doc, [&] { return f.doc.DeleteCurves({1}, true, true, true); }));
  EXPECT_EQ(f.doc.GetCurve(1), nullptr);
  EXPECT_EQ(f.doc.GetClosedLoop(1), nullptr);
  for (int c = 2; c <= 4; ++c) EXPECT_TRUE(f.doc.GetCurve(c)->closed_loop_ids.empty());
  // Both ends of curve 1 are still ends of its neighbours, so no point goes with it.
  EXPECT_EQ(f.doc.points.size(), 4u);
  EXPECT_EQ(f.h.texts("Print").front(), "1 curve is deleted.");
}

TEST(ModelerDeleteCurves, TheWholeLoopGoesWithItsPoints) {
  LoopFixture f;
  // All four curves are listed, in mixed order. The question is for a loop that loses some of its
  // curves while others stay, so none is asked here.
  ASSERT_TRUE(UndoRedoRoundTrip(f.doc, [&] { return f.doc.DeleteCurves({4, 2, 3, 1}, true, true, true); }));
  EXPECT_TRUE(f.h.texts("Ask").empty());
  EXPECT_TRUE(f.doc.curves.empty());
  EXPECT_TRUE(f.doc.closed_loops.empty());
  EXPECT_TRUE(f.doc.points.empty());
  // The round trip prints redo lines too. The command's own report comes first, hence front().
  EXPECT_EQ(f.h.texts("Print").front(), "4 curves are deleted.");
  EXPECT_EQ(f.doc.undo_steps.at(1)->message, "Delete 4 curves");
}

TEST(ModelerDeleteCurves, ACurveListedTwiceIsDeletedOnce) {
  LoopFixture f;
  // Four listings name two different curves, so the report, the step message and the curves left
  // (4 - 2 = 2) must all count two.
  ASSERT_TRUE(UndoRedoRoundTrip(f.doc, [&] { return f.doc.DeleteCurves({2, 2, 3, 2}, true, true, true); }));
  EXPECT_EQ(f.h.texts("Print").front(), "2 curves are deleted.");
  EXPECT_EQ(f.doc.undo_steps.at(1)->message, "Delete 2 curves");
  EXPECT_EQ(f.doc.curves.size(), 2u);
  // Point 3 joined only curves 2 and 3.
  EXPECT_EQ(f.doc.points.size(), 3u);
  EXPECT_EQ(f.doc.GetPoint(3), nullptr);
}

TEST(ModelerDeleteCurves, PointsInUseStay) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 5, 0);
  AddPoint(doc, 5, 5);
  AddPoint(doc, 2, 2);  // centroid of a valid section
  AddCurve(doc, {1, 2});
  AddCurve(doc, {2, 3});
  // This curve passes point 3 twice, and no other curve uses point 4.
  AddCurve(doc, {3, 4, 3});  // closed on itself: 3 and 4 listed once each
  Section s;
  s.id = 1;
  s.properties_valid = true;
  // The section holds point 4 through this field alone; none of its curves is given.
  s.centroid_point_id = 4;
  doc.AddEntity(s);
  // Point 1 loses its only curve and goes. Points 2 and 3 stay as ends of curve 2, and point 4
  // stays as the centroid of a section with valid properties. The second flag is false here, which
  // silences the report.
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.DeleteCurves({1, 3}, true, false, true); }));
  // Only the journal's redo lines: no report.
  EXPECT_EQ(h.texts("Print"), (std::vector<std::string>{"Redo: Delete 2 curves", "Redo: Delete 2 curves"}));
  EXPECT_EQ(doc.GetPoint(1), nullptr);
  EXPECT_NE(doc.GetPoint(2), nullptr);
  EXPECT_NE(doc.GetPoint(3), nullptr);
  EXPECT_NE(doc.GetPoint(4), nullptr);
}

TEST(ModelerDeleteCurves, IntoTheCallersStepAndRefusals) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 5, 0);
  AddCurve(doc, {1, 2});
  AddCurve(doc, {2, 1});
  // No section 7 is added: the curve's own section_id is enough to have it skipped.
  doc.GetCurve(2)->section_id = 7;
  doc.BeginUndoStep();
  // With the first flag false the deletion is recorded in the step opened above, so undo_count
  // stays at 1.
  EXPECT_TRUE(doc.DeleteCurves({1}, false, false, false));
  EXPECT_EQ(doc.undo_count, 1);
  EXPECT_TRUE(h.calls().empty());
  // Only a section's curve: warned, refused.
  EXPECT_FALSE(doc.DeleteCurves({2}, true, true, true));
  EXPECT_EQ(h.texts("Warning"), (std::vector<std::string>{"Curve belonging to the section will be skipped in this operation."}));
  EXPECT_EQ(doc.undo_count, 1);
  // Curve 2 would merely be skipped, but id 9 names no curve, and that is the last thing told.
  EXPECT_FALSE(doc.DeleteCurves({2, 9}, true, true, true));
  EXPECT_EQ(h.calls().back().hook, "InvalidCurveId");
  EXPECT_EQ(h.calls().back().id, 9);
  // The refused calls opened no steps, so one undo reaches the caller's step and brings curve 1
  // back.
  doc.Undo(false);
  EXPECT_NE(doc.GetCurve(1), nullptr);
}

TEST(ModelerChangeCurveWidth, AlignmentSwapAndMessages) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  // The line from (0,0) to (3,4) is 5 long, the limit for the width questions below.
  AddPoint(doc, 3, 4);
  for (int a = 1; a <= 3; ++a) {
    AddCurve(doc, {1, 2})->alignment = a;
  }
  // Choice 3 swaps the sides: stored alignment 2 becomes 3 and 3 becomes 2. A centred curve (1)
  // keeps its value but is still counted among the three.
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ChangeCurveWidth({1, 2, 3}, true, 3, false, 0.0); }));
  EXPECT_EQ(doc.GetCurve(1)->alignment, 1);
  EXPECT_EQ(doc.GetCurve(2)->alignment, 3);
  EXPECT_EQ(doc.GetCurve(3)->alignment, 2);
  EXPECT_EQ(h.texts("Print").front(), "The alignments of 3 curves are changed to \"Left<->Right\".");
  EXPECT_EQ(doc.undo_steps.at(1)->message, "Change widths of 3 curves");
  h.clear();
  // Listed twice, swapped once.
  ASSERT_TRUE(doc.ChangeCurveWidth({2, 2}, true, 3, false, 0.0));
  // Curve 2 came in with 3 from the first swap. One swap gives 2; a second one for the repeated id
  // would give 3 again.
  EXPECT_EQ(doc.GetCurve(2)->alignment, 2);
  EXPECT_EQ(h.texts("Print").front(), "The alignment of 1 curve is changed to \"Left<->Right\".");
  h.clear();
  // Width equal to the length (5): no question.
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ChangeCurveWidth({1}, true, 1, true, 5.0); }));
  EXPECT_TRUE(h.texts("Ask").empty());
  // The choice counts from 0 and the stored alignment from 1, so choice 1 (Left) is stored as 2.
  EXPECT_EQ(doc.GetCurve(1)->alignment, 2);
  EXPECT_EQ(doc.GetCurve(1)->width, 5.0);
  EXPECT_EQ(h.texts("Print").front(), "The alignment and width of 1 curve is changed to \"Left\" and 5.000, respectively.");
  // Wider than two curves: the plural question; no keeps everything.
  h.clear();
  // Answer 2 is no. Width 6 exceeds the length 5 of both curves, so one question covers the two.
  h.ScriptAnswers({2});
  const std::string before = DumpModeller(doc);
  const int undo = doc.undo_count;
  EXPECT_FALSE(doc.ChangeCurveWidth({2, 3}, false, 0, true, 6.0));
  EXPECT_EQ(h.texts("Ask"),
            (std::vector<std::string>{"Width (6.000) is greater than the length of 2 curves.\n\nIs it right?"}));
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_EQ(doc.undo_count, undo);
  h.clear();
  // The same call without a scripted answer passes the question and sets the width.
  ASSERT_TRUE(doc.ChangeCurveWidth({2, 3}, false, 0, true, 6.0));
  EXPECT_EQ(h.texts("Print").back(), "The widths of 2 curves are changed to 6.000.");
  // Neither alignment nor width is to change, so the call returns false, whatever width it is
  // given.
  EXPECT_FALSE(doc.ChangeCurveWidth({2}, false, 0, false, 1.0));
}

TEST(ModelerChangeCurveWidth, ChoiceOutsideTheRangeIsRefused) {
  // Valid choices are 0 to 3: -1 and 4 lie just outside, 100 far outside.
  for (const int choice : {-1, 4, 100}) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 3, 4);
    AddCurve(doc, {1, 2});
    const std::string before = DumpModeller(doc);
    // The width asked for is valid, yet it is not applied either: a bad choice refuses the whole
    // command.
    EXPECT_FALSE(doc.ChangeCurveWidth({1}, true, choice, true, 1.0));
    EXPECT_EQ(DumpModeller(doc), before);
    EXPECT_EQ(doc.undo_count, 0);
    EXPECT_EQ(h.texts("Error"), (std::vector<std::string>{"Cannot change the alignment of curves.\n\nThe alignment "
                                                          "should be Center, Left, Right or Left<->Right."}));
  }
}

TEST(ModelerChangeCurveWidth, LineSectionInvalidatedOnce) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 3, 4);
  AddPoint(doc, 9, 9);
  AddPoint(doc, 1, 1);  // centroid, used by no curve
  AddCurve(doc, {1, 2})->section_id = 1;
  AddCurve(doc, {2, 3})->section_id = 1;
  AddCurve(doc, {1, 3})->section_id = 2;
  Section line;
  line.id = 1;
  // Type 2 is the line section, whose shape depends on the width of its curves; type 1 below is
  // the plane section.
  line.type = 2;
  line.curve_ids = {1, 2};
  line.properties_valid = true;
  line.centroid_point_id = 4;
  doc.AddEntity(line);
  Section plane;
  plane.id = 2;
  plane.type = 1;
  plane.curve_ids = {3};
  plane.properties_valid = true;
  doc.AddEntity(plane);
  // Unlike deletion, a width change accepts curves of sections. Curves 1 and 2 both belong to
  // section 1, which is still invalidated and counted once. Its centroid point 4 is removed with
  // the properties, while the plane section keeps its own.
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ChangeCurveWidth({1, 2, 3}, false, 0, true, 0.5); }));
  EXPECT_FALSE(doc.GetSection(1)->properties_valid);
  EXPECT_TRUE(doc.GetSection(2)->properties_valid);
  EXPECT_EQ(doc.GetPoint(4), nullptr);
  EXPECT_EQ(h.texts("Warning"), (std::vector<std::string>{"The properties of 1 line section are invalidated.\n\nRe-calculate "
                                                          "the properties using [Properties]-[Calculate]."}));
}

TEST(ModelerCurveSelection, ByWidthAndAlignment) {
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 1, 0);
  // The third width differs from 0.2 by 5e-7 and must still match it; 0.3 must not.
  const double widths[] = {0.0, 0.2, 0.2 + 5e-7, 0.3};
  for (const double w : widths) AddCurve(doc, {1, 2})->width = w;
  // The 42 shows that the selection replaces what the vector held instead of appending to it.
  std::vector<int> out{42};
  doc.SelectCurvesByWidth(0.2, out);
  EXPECT_EQ(out, (std::vector<int>{2, 3}));
  doc.SelectCurvesByAlignment(1, out);
  // Curve 1 has the same alignment but zero width, so it is left out.
  EXPECT_EQ(out, (std::vector<int>{2, 3, 4}));
  doc.GetCurve(4)->alignment = 3;
  doc.SelectCurvesByAlignment(3, out);
  EXPECT_EQ(out, (std::vector<int>{4}));
  Closed_Loop loop;
  loop.id = 1;
  loop.curve_ids = {3, -2, 4, 3};
  doc.AddEntity(loop);
  doc.GetClosedLoopCurveIds(1, out);
  // The result is sorted by signed value and the repeated 3 is dropped. The minus of -2, a curve
  // passed backwards, is kept.
  EXPECT_EQ(out, (std::vector<int>{-2, 3, 4}));
  // An id that names no loop empties the vector, so no earlier result is left in it.
  doc.GetClosedLoopCurveIds(5, out);
  EXPECT_TRUE(out.empty());
  Section s;
  s.id = 1;
  s.curve_ids = {4, 1, 4};
  doc.AddEntity(s);
  doc.GetSectionCurveIds(1, out);
  EXPECT_EQ(out, (std::vector<int>{1, 4}));
}

TEST(ModelerReportCurve, LinesOfTheReport) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  Point p;
  p.id = 3;
  doc.AddEntity(p);
  p.id = 4;
  p.x = 3;
  p.y = 4;
  doc.AddEntity(p);
  p.id = 5;
  p.x = 3;
  p.y = 0;
  doc.AddEntity(p);
  Curve c;
  c.id = 7;
  c.point_ids = {3, 4};
  doc.AddEntity(c);
  ASSERT_TRUE(doc.ReportCurve(7));
  // With zero width the report leaves out width and alignment, and without loops it has no loop
  // line.
  EXPECT_EQ(h.texts("Print"),
            (std::vector<std::string>{"Curve [7] - Approx. length: 5.000", "> N(Point): 2 (3, 4)"}));
  h.clear();
  c.id = 8;
  // The length is the sum of the pieces: (3,4) to (3,0) is 4 and (3,0) to (0,0) is 3, 7 in all.
  c.point_ids = {4, 5, 3};
  c.width = 0.25;
  c.alignment = 2;
  // Loop 9 does not exist. The report passes over it and still succeeds.
  c.closed_loop_ids = {1, 9};
  doc.AddEntity(c);
  Closed_Loop loop;
  loop.id = 1;
  // The curve passed backwards, -8, is printed in quotes and without its sign.
  loop.curve_ids = {7, -8};
  doc.AddEntity(loop);
  ASSERT_TRUE(doc.ReportCurve(8));
  EXPECT_EQ(h.texts("Print"), (std::vector<std::string>{"Curve [8] - Approx. length: 7.000, Width: 0.250 (LEFT)",
                                                        "> N(Point): 3 (4, ..., 3)", "> Closed loop [1]: 7 - '8'"}));
  // Every alignment code by its name; a code outside 1..3 has none.
  const char* const names[] = {"", "CENTER", "LEFT", "RIGHT", ""};
  for (int alignment = 0; alignment <= 4; ++alignment) {
    doc.GetCurve(8)->alignment = alignment;
    h.clear();
    ASSERT_TRUE(doc.ReportCurve(8));
    EXPECT_EQ(h.texts("Print").front(),
              std::string("Curve [8] - Approx. length: 7.000, Width: 0.250 (") + names[alignment] + ")");
  }
  EXPECT_FALSE(doc.ReportCurve(2));
  EXPECT_EQ(h.calls().back().hook, "InvalidCurveId");
  // Point 11 does not exist, so the length cannot be worked out and the report fails, naming the
  // point.
  doc.GetCurve(7)->point_ids = {3, 11};
  EXPECT_FALSE(doc.ReportCurve(7));
  EXPECT_EQ(h.calls().back().hook, "InvalidPointId");
  EXPECT_EQ(h.calls().back().id, 11);
}
