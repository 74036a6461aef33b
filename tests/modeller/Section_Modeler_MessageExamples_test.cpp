// The undo messages and result lines of point, curve and section commands in their singular and
// plural forms, and questions and refusals of the loop, deletion and fillet commands, each on a
// fresh document: points 1 (0, 0), 2 (10, 0), 3 (10, 10), 4 (0, 10), 5 (20, 20), 6 (30, 20),
// 7 (40, 25) and the curves 1 [1, 2], 2 [2, 3], 3 [5, 6, 7].
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::RecordingDoc;
using zyrtest::RefusedUnchanged;

namespace {

// Ids follow the order of insertion on an empty document, and the cases name entities by those
// ids. Adding, removing or reordering an entry here shifts them: a case that adds its own point
// relies on getting 8, and its own curve on getting 4.
void build(Section_Modeler& doc) {
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 20},
                                                                   {30, 20}, {40, 25}})
    AddPoint(doc, x, y);
  // Curves 1 and 2 share point 2, while no curve uses point 4. That leaves point 4 free for the
  // cases that move, copy or delete a lone point.
  AddCurve(doc, {1, 2});
  AddCurve(doc, {2, 3});
  // Point 6 is an inner point of this curve, so splitting there leaves [5, 6] and [6, 7]. The
  // expected text keeps number 3 for one part and gives the other the next number, 4.
  AddCurve(doc, {5, 6, 7});
}

// One command with the two texts it must leave behind. The strings are compared whole, so spacing,
// plural forms and number formats all count.
struct Texts {
  const char* label;
  std::function<void(Section_Modeler&)> setUp;  // beyond the document above
  std::function<bool(Section_Modeler&)> run;
  const char* undo;
  const char* print;  // the last line told through Print
};

}  // namespace

// Each row runs its command on its own document, so rows can be added or reordered without
// affecting one another.
TEST(ModelerMessageExamples, UndoMessagesAndResultLines) {
  // The mirror line through m1 and m2 is x = -1, so point 4 at (0, 10) goes to (-2, 10) and curve
  // 1 to the stretch from (-2, 0) to (-12, 0), clear of the existing points.
  const double o[2] = {5, 5}, m1[2] = {-1, 0}, m2[2] = {-1, 1};
  const auto none = [](Section_Modeler&) {};
  // The expected counts are of the selected entities, not of the results: rotating curves 1 and 2
  // with two copies still reads "2 curves are duplicated". The lambdas hold o, m1 and m2 by
  // reference, so those arrays must outlive the loop below.
  const Texts cases[] = {
      {"move a point by rotation", none, [&](Section_Modeler& d) { return d.RotatePoints({4}, o, 90); },
       "Rotate 1 point", "1 point is moved by rotation."},
      {"move a point by mirroring", none, [&](Section_Modeler& d) { return d.MirrorPoints({4}, m1, m2); },
       "Mirror 1 point", "1 point is moved by mirroring."},
      {"copy a point by rotation", none,
       [&](Section_Modeler& d) { return d.RotateCopyPoints({4}, o, 90, 1, false, 1, 0); }, "Rotate 1 point",
       "1 point is duplicated by rotation."},
      {"copy a point by mirroring", none,
       [&](Section_Modeler& d) { return d.MirrorCopyPoints({4}, m1, m2, false, 1, 0); }, "Mirror 1 point",
       "1 point is duplicated by mirroring."},
      {"move a curve by translation", none, [](Section_Modeler& d) { return d.TranslateCurves({1}, 0, 1); },
       "Translate 1 curve", "1 curve is moved by translation."},
      {"move curves by mirroring", none, [&](Section_Modeler& d) { return d.MirrorCurves({1, 2}, m1, m2); },
       "Mirror 2 curves", "2 curves are moved by mirroring."},
      {"copy a curve by rotation", none,
       [&](Section_Modeler& d) { return d.RotateCopyCurves({1}, o, 90, 1, false, 1, 0); }, "Rotate 1 curve",
       "1 curve is duplicated by rotation."},
      {"copy curves by rotation", none,
       [&](Section_Modeler& d) { return d.RotateCopyCurves({1, 2}, o, 90, 2, false, 1, 0); }, "Rotate 2 curves",
       "2 curves are duplicated by rotation."},
      {"copy curves by translation", none,
       [](Section_Modeler& d) { return d.TranslateCopyCurves({1, 2}, 0, 50, 1, false, 1, 0); }, "Translate 2 curves",
       "2 curves are duplicated by translation."},
      {"copy a curve by mirroring", none,
       [&](Section_Modeler& d) { return d.MirrorCopyCurves({1}, m1, m2, false, 1, 0); }, "Mirror 1 curve",
       "1 curve is duplicated by mirroring."},
      {"scale lines", none, [](Section_Modeler& d) { return d.ScaleLines({1, 2}, 0.5); }, "Scale 2 lines",
       "2 lines are scaled to 50.0%."},
      {"delete free points", [](Section_Modeler& d) { AddPoint(d, 50, 50); },
       [](Section_Modeler& d) { return d.DeletePoints({4, 8}, true); }, "Delete 2 points", "2 points are deleted."},
      {"split at a point", none, [](Section_Modeler& d) { return d.SplitCurveAtPoints(3, {6}); }, "Split curve [3]",
       "Curve [3] is split into 2 curves: curve [3] - curve [4] "},
      {"delete a curve", none, [](Section_Modeler& d) { return d.DeleteCurves({1}, false, true, true); },
       "Delete 1 curve", "1 curve is deleted."},
      {"change the width of a curve", none,
       [](Section_Modeler& d) { return d.ChangeCurveWidth({1}, false, 0, true, 0.5); }, "Change width of 1 curve",
       "The width of 1 curve is changed to 0.500."},
      {"change alignments and widths", none,
       [](Section_Modeler& d) { return d.ChangeCurveWidth({1, 2}, true, 1, true, 0.5); }, "Change widths of 2 curves",
       "The alignments and widths of 2 curves are changed to \"Left\" and 0.500, respectively."},
      {"convert widths", [](Section_Modeler& d) { d.GetCurve(1)->width = d.GetCurve(2)->width = 1.0; },
       [](Section_Modeler& d) { return d.ConvertWidthsToCurves({1, 2}, true, false, false); },
       "Convert 2 curves to rectangluar curve group",
       "4 new curves (lines) are created by converting the widths of 2 curve(s)."},
      // Left of the segment the corners are (0, 1) and (10, 1); the side along the line exists
      // already as curve 4, so only the far side is made.
      {"convert a width into one new line",
       [](Section_Modeler& d) {
         d.GetCurve(1)->width = 1.0;
         d.GetCurve(1)->alignment = 2;
         // Curve 4 runs from point 2 to point 1, against the direction of curve 1, so the expected
         // count of one new line also depends on a reversed line being recognised as the same
         // side.
         AddCurve(d, {2, 1});
       },
       [](Section_Modeler& d) { return d.ConvertWidthsToCurves({1}, false, true, false); },
       "Convert 1 curve to rectangluar curve group",
       "1 new curve (line) is created by converting the width of 1 curve(s)."},
      // Lines at y = 2 and y = 8 short of the side x = 10: both reach it and it gains two points.
      {"extend two curves",
       [](Section_Modeler& d) {
         // A braced list is evaluated from left to right, so the points get 8 and 9 here and 10
         // and 11 below, with the lower number at the end nearer x = 10. The new curves become 4
         // and 5, the ones passed to ExtendCurves.
         AddCurve(d, {AddPoint(d, 12, 2)->id, AddPoint(d, 15, 2)->id});
         AddCurve(d, {AddPoint(d, 13, 8)->id, AddPoint(d, 16, 8)->id});
       },
       [](Section_Modeler& d) { return d.ExtendCurves(2, {4, 5}, false); }, "Extend 2 curves to curve [2]",
       "2 point are inserted into the curve [2] "},
  };
  for (const Texts& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc r;
    build(r.doc);
    c.setUp(r.doc);
    // Drops whatever the preparation told the handler, so the lines read below come from the
    // command alone.
    r.h.clear();
    ASSERT_TRUE(c.run(r.doc));
    // A fatal check, because the next line dereferences the step. A fatal failure leaves the whole
    // test, so later rows do not run, whereas a wrong text only marks its row and the loop goes
    // on.
    ASSERT_NE(r.doc.GetCurrentUndoStep(), nullptr);
    EXPECT_EQ(r.doc.GetCurrentUndoStep()->message, c.undo);
    // A command may print several lines and only the last is compared. The check for an empty list
    // must come first, since back() needs at least one element.
    const std::vector<std::string> prints = r.h.texts("Print");
    ASSERT_FALSE(prints.empty());
    EXPECT_EQ(prints.back(), c.print);
  }
}

TEST(ModelerMessageExamples, CubicCurveAndSectionMoves) {
  // Without build() the document starts empty, which is why the new curve is number 1 in the
  // message.
  RecordingDoc r;
  const double p1[2] = {0, 0}, p2[2] = {1, 1}, p3[2] = {2, 0}, p4[2] = {3, 1};
  ASSERT_TRUE(r.doc.CreateCubicCurve(p1, p2, p3, p4, 1, 0));
  EXPECT_EQ(r.doc.GetCurrentUndoStep()->message, "Create new curve (cubic curve) [1]");

  // A second empty document, so the four sides of the rectangle are curves 1 to 4, as the section
  // call below expects.
  RecordingDoc s;
  const double c1[2] = {0, 0}, c2[2] = {10, 5};
  ASSERT_TRUE(s.doc.CreateRectangle(c1, c2, 1, 0));
  const int id = s.doc.GeneratePlaneSection(1, {1, 2, 3, 4});
  // Zero is taken as no section made; stopping here keeps the moves below from running on a
  // meaningless id.
  ASSERT_NE(id, 0);
  const double centre[2] = {0, 0};
  s.h.clear();
  ASSERT_TRUE(s.doc.TranslateSections({id}, 1, 2));
  EXPECT_EQ(s.doc.GetCurrentUndoStep()->message, "Translate 1 section");
  EXPECT_EQ(s.h.texts("Print").back(), "1 section is moved by translation.");
  // The recorder is not cleared between the two moves. The rotation's line is appended after the
  // translation's, so back() picks the right one.
  ASSERT_TRUE(s.doc.RotateSections({id}, centre, 30));
  EXPECT_EQ(s.doc.GetCurrentUndoStep()->message, "Rotate 1 section");
  EXPECT_EQ(s.h.texts("Print").back(), "1 section is moved by rotation.");
}

namespace {

// One command that must be turned down, with the single handler call it is expected to make: which
// hook, the full text and the number recorded with it, 0 in the rows that ask nothing.
struct Asked {
  const char* label;
  std::function<void(Section_Modeler&)> setUp;
  std::function<bool(Section_Modeler&)> run;
  const char* hook;
  const char* text;
  int number;  // the default answer proposed to Ask
};

}  // namespace

TEST(ModelerMessageExamples, QuestionsAndRefusals) {
  // A square of side 10 with its lower left corner at (x0, 0). On an empty document the first one
  // yields curves 1 to 4 and the second curves 5 to 8.
  const auto square = [](Section_Modeler& d, double x0) {
    const double a[2] = {x0, 0}, b[2] = {x0 + 10, 10};
    d.CreateRectangle(a, b, 1, 0);
  };
  const Asked cases[] = {
      // Curves 1 and 2 of the square already lie in loops 1 and 2, which also hold curve 5.
      {"two curves at the two-loop limit",
       [&](Section_Modeler& d) {
         square(d, 0);
         // This line becomes curve 5 and touches no side of the square. It is full too, but is not
         // among the curves being registered, so the question counts 2 and not 3.
         d.AddLine(50, 50, 60, 60);
         // The loops are planted directly, since curves 1, 2 and 5 form no connected chain for
         // RegisterClosedLoop to accept.
         for (const int l : {1, 2}) {
           Closed_Loop loop;
           loop.id = l;
           loop.curve_ids = {1, 2, 5};
           d.AddEntity(loop);
         }
         // Membership is stored on both sides, in the loop's curve_ids and in each curve's
         // closed_loop_ids, so both are filled in by hand and must agree.
         for (const int c : {1, 2, 5}) d.GetCurve(c)->closed_loop_ids = {1, 2};
       },
       [](Section_Modeler& d) { return d.RegisterClosedLoop({1, 2, 3, 4}); }, "Ask",
       "2 curves already belong to two closed loops.\n\nIn the normal line section, a curve can belong to two closed "
       "loops at most.\n\nReally register these curves as a new closed loop?",
       2},
      {"two squares are no chain",
       [&](Section_Modeler& d) {
         square(d, 0);
         // The squares span x = 0 to 10 and x = 20 to 30, so they share no point and the eight
         // curves fall into two separate rings.
         square(d, 20);
       },
       [](Section_Modeler& d) { return d.RegisterClosedLoop({1, 2, 3, 4, 5, 6, 7, 8}); }, "Error",
       "Cannot register a new closed loop.\n\nClosed loop should be a simply-connected chain and be connected at the "
       "points exactly.",
       0},
      {"a square with a stub is no chain",
       [&](Section_Modeler& d) {
         square(d, 0);
         // The stub starts in the middle of the top side and its far end at (5, 20) meets nothing,
         // so the five curves cannot close into one ring.
         d.AddLine(5, 10, 5, 20);
       },
       [](Section_Modeler& d) { return d.RegisterClosedLoop({1, 2, 3, 4, 5}); }, "Error",
       "Cannot register a new closed loop.\n\nClosed loop should be a simply-connected chain and be connected at the "
       "points exactly.",
       0},
      {"deleting two curves of a loop",
       [&](Section_Modeler& d) {
         square(d, 0);
         d.RegisterClosedLoop({1, 2, 3, 4});
       },
       [](Section_Modeler& d) { return d.DeleteCurves({1, 2}, true, true, true); }, "Ask",
       "Closed loop, which is chained by the selected curves, will be unregistered.\n\nReally delete these curves?", 2},
      {"a fillet line without its end point",
       [](Section_Modeler& d) {
         AddPoint(d, 0, 0);
         AddPoint(d, 10, 0);
         AddPoint(d, 0, 10);
         AddCurve(d, {1, 2});
         // No point 99 exists, so curve 2 refers to a missing end; point 3 is its only real one.
         AddCurve(d, {3, 99});
       },
       [](Section_Modeler& d) { return d.FilletLines(1, 2, 1, 10, 1, 0); }, "InternalError",
       "Cannot find some sub-point of the selected curves.", 0},
  };
  for (const Asked& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc r;
    c.setUp(r.doc);
    // Preparation leaves undo steps and handler calls of its own. Both are dropped so that the
    // comparison and the count of one call concern only the refused command.
    r.doc.ClearUndoSteps();
    r.h.clear();
    // Answer 2 declines the question, which turns the Ask rows into refusals. The Error and
    // InternalError rows ask nothing and leave it unused.
    r.h.ScriptAnswers({2});
    EXPECT_TRUE(RefusedUnchanged(r.doc, [&] { return c.run(r.doc); }));
    // Guards the indexing below and also shows that the command told the user nothing besides the
    // expected message.
    ASSERT_EQ(r.h.calls().size(), 1u);
    EXPECT_EQ(r.h.calls()[0].hook, c.hook);
    EXPECT_EQ(r.h.calls()[0].text, c.text);
    EXPECT_EQ(r.h.calls()[0].number, c.number);
  }
}

TEST(ModelerMessageExamples, PointReportNamesThePlaneSectionItIsTheCentroidOf) {
  RecordingDoc r;
  AddPoint(r.doc, 1, 2);
  Section s;
  s.id = 1;
  s.name = "Plate";
  s.type = 1;
  // The section is assembled by hand and has no curves to calculate from, so its validity flag and
  // the link to point 1 are set directly.
  s.properties_valid = true;
  s.centroid_point_id = 1;
  r.doc.AddEntity(s);
  ASSERT_TRUE(r.doc.ReportPoint(1));
  // The whole list is compared, so the coordinates must come first, the centroid remark second,
  // and nothing else may be printed.
  EXPECT_EQ(r.h.texts("Print"),
            (std::vector<std::string>{"Point [1] - (1.000, 2.000)", "* Centroid of plane section [Plate]"}));
}
