// Curve editing: merging chains (drawn either way), splitting at points with the loops that
// pass the pieces forwards and backwards, the width the pieces keep, reversing with and
// without keeping the side (loop signs, line-section invalidation, checks before changes),
// scaling lines against midpoints, directions and lengths worked out here, and detaching
// shared ends. Refusals leave the state dump as it was; every command round-trips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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
using zyrtest::UndoRedoRoundTrip;

// ---- MergeCurves ----

TEST(ModelerMergeCurves, AChainDrawnBothWaysBecomesItsFirstCurve) {
  RecordingDoc d;
  for (int k = 0; k < 4; ++k) AddPoint(d.doc, k, k * k);  // A B C D
  AddCurve(d.doc, {1, 2});
  AddCurve(d.doc, {2, 3});
  // Drawn from D to C, against the other two, so the merge has to take its points backwards to get
  // 1 2 3 4.
  AddCurve(d.doc, {4, 3});
  d.doc.GetCurve(1)->width = 0.3;
  d.doc.GetCurve(1)->alignment = 3;
  // Curve 2 differs in width and alignment. That does not stop the merge: the result keeps the
  // values of curve 1.
  d.doc.GetCurve(2)->width = 0.7;
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.MergeCurves({1, 2, 3}); }));
  ASSERT_EQ(d.doc.curves.size(), 1u);
  const Curve* c = d.doc.GetCurve(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->point_ids, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(c->width, 0.3);
  EXPECT_EQ(c->alignment, 3);
  // The joints 2 and 3 become inner points of the merged curve, so no point is removed.
  EXPECT_EQ(d.doc.points.size(), 4u);
  EXPECT_EQ(d.h.texts("Print")[0], "3 curves are merged into the curve [1].");
  EXPECT_EQ(d.h.texts("Print")[1], "Total 1 curve group is merged.");
  EXPECT_EQ(d.doc.undo_steps.at(1)->message, "Merge 3 curves");
}

TEST(ModelerMergeCurves, TwoGroupsAndCurvesThatDoNotTouch) {
  RecordingDoc d;
  for (int k = 0; k < 6; ++k) AddPoint(d.doc, k, 0);
  AddCurve(d.doc, {1, 2});
  AddCurve(d.doc, {2, 3});
  AddCurve(d.doc, {5, 4});
  AddCurve(d.doc, {6, 5});
  // Groups come from shared points, not from the order of the list: curves 1 and 2 meet at point
  // 2, curves 3 and 4 at point 5.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.MergeCurves({1, 3, 2, 4}); }));
  EXPECT_EQ(d.doc.curves.size(), 2u);
  // Entries 0 and 1 are the lines of the two groups; the total follows them.
  EXPECT_EQ(d.h.texts("Print")[2], "Total 2 curve groups are merged.");
  // Two curves of two points share one, so each merged curve has 2 + 2 - 1 = 3 points.
  for (const auto& e : d.doc.curves) EXPECT_EQ(e.second->point_ids.size(), 3u);

  RecordingDoc e;
  for (int k = 0; k < 4; ++k) AddPoint(e.doc, k, 0);
  AddCurve(e.doc, {1, 2});
  AddCurve(e.doc, {3, 4});
  // Curves without a common point, or a single curve, leave nothing to merge: the command returns
  // false without any message.
  EXPECT_TRUE(RefusedUnchanged(e.doc, [&] { return e.doc.MergeCurves({1, 2}); }));
  EXPECT_TRUE(RefusedUnchanged(e.doc, [&] { return e.doc.MergeCurves({1}); }));
  EXPECT_TRUE(e.h.calls().empty());
}

TEST(ModelerMergeCurves, AnIdThatNamesNoCurveIsReportedFirst) {
  RecordingDoc d;
  for (int k = 0; k < 3; ++k) AddPoint(d.doc, k, 0);
  AddCurve(d.doc, {1, 2});
  AddCurve(d.doc, {2, 3});
  // Curves 1 and 2 could be merged, but the unknown id 9 refuses the whole list before anything
  // changes.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.MergeCurves({1, 2, 9}); }));
  ASSERT_EQ(d.h.calls().size(), 1u);
  EXPECT_EQ(d.h.calls()[0].hook, "InvalidCurveId");
  EXPECT_EQ(d.h.calls()[0].id, 9);
  // A curve listed twice is one curve.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.MergeCurves({2, 1, 2}); }));
  EXPECT_EQ(d.doc.curves.size(), 1u);
  // Which id survives is left open here, so the one remaining curve is taken from the map.
  EXPECT_EQ(d.doc.curves.begin()->second->point_ids.size(), 3u);
}

TEST(ModelerMergeCurves, CurvesOfLoopsAreSkipped) {
  RecordingDoc d;
  for (int k = 0; k < 3; ++k) AddPoint(d.doc, k, k % 2);
  AddCurve(d.doc, {1, 2});
  AddCurve(d.doc, {2, 3});
  AddCurve(d.doc, {3, 1});
  ASSERT_TRUE(d.doc.RegisterClosedLoop({1, 2, 3}));
  AddPoint(d.doc, 5, 5);
  AddCurve(d.doc, {3, 4});
  // Drops what the setup told the handler, so that the warnings compared below come from the merge
  // alone.
  d.h.clear();
  // Curves 2 and 4 meet at point 3, but curve 2 belongs to the loop and is skipped. Curve 4 is
  // left with no partner, so nothing is merged.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.MergeCurves({2, 4}); }));
  EXPECT_EQ(d.h.texts("Warning"),
            std::vector<std::string>{"Curve belonging to the section or the closed loop will be skipped in this operation."});
}

// ---- SplitCurveAtPoints ----

TEST(ModelerSplitCurveAtPoints, PiecesAndTheLoopsThatPassThem) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    RecordingDoc d;
    // Closed curve 1 over a square: points 1 2 3 4 1; the loop passes it forwards or backwards.
    AddPoint(d.doc, 0, 0);
    AddPoint(d.doc, 4, 0);
    AddPoint(d.doc, 4, 4);
    AddPoint(d.doc, 0, 4);
    AddCurve(d.doc, {1, 2, 3, 4, 1});
    ASSERT_TRUE(d.doc.RegisterClosedLoop({1}));
    if (reversed) {
      // Reversing turns the curve to 1 4 3 2 1 and flips its sign in the loop, which then passes
      // it backwards.
      ASSERT_TRUE(d.doc.ReverseCurves({1}, false));
    }
    // A copy, because the split shortens the point list of curve 1 and the expected pieces are cut
    // from the full walk.
    const std::vector<int> walkBefore = d.doc.GetCurve(1)->point_ids;
    d.h.clear();
    // The split points are given as 4, 2, but the cuts follow the curve. Forwards, 1 2 3 4 1 gives
    // {1,2}, {2,3,4} and {4,1}; reversed, 1 4 3 2 1 gives {1,4}, {4,3,2} and {2,1}. A split point
    // belongs to both pieces that meet there.
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.SplitCurveAtPoints(1, {4, 2}); }));
    const Curve* c = d.doc.GetCurve(1);
    ASSERT_EQ(d.doc.curves.size(), 3u);
    const std::vector<int> first(walkBefore.begin(), walkBefore.begin() + 2);
    const std::vector<int> second(walkBefore.begin() + 1, walkBefore.begin() + 4);
    const std::vector<int> third(walkBefore.begin() + 3, walkBefore.end());
    // The first piece keeps id 1, and the others take the next free ids in the order of the curve.
    EXPECT_EQ(c->point_ids, first);
    EXPECT_EQ(d.doc.GetCurve(2)->point_ids, second);
    EXPECT_EQ(d.doc.GetCurve(3)->point_ids, third);
    // A loop that passes the curve backwards meets the last piece first, so both the order and the
    // signs turn: -1 becomes -3, -2, -1.
    EXPECT_EQ(d.doc.GetClosedLoop(1)->curve_ids, reversed ? (std::vector<int>{-3, -2, -1}) : (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(zyrtest::WalksClosed(d.doc, 1));
    // The new pieces must name the loop as well, or the links between loop and curves would no
    // longer agree.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(d.doc.GetCurve(k)->closed_loop_ids, std::vector<int>{1});
    EXPECT_EQ(d.h.texts("Print").front(), "Curve [1] is split into 3 curves: curve [1] - curve [2] - curve [3] ");
    for (const auto& call : d.h.calls())
      if (call.hook == "Print") {
        EXPECT_EQ(call.number, 0) << call.text;
      }
    std::vector<int> sel;
    d.doc.GetSelectedCurves(sel);
    // The new pieces end up selected; curve 1, which keeps its id, does not.
    EXPECT_EQ(sel, (std::vector<int>{2, 3}));
  }
}

TEST(ModelerSplitCurveAtPoints, PiecesKeepTheWidthOfALineSection) {
  RecordingDoc d;
  for (int k = 0; k < 5; ++k) AddPoint(d.doc, k, 0);
  Curve* c = AddCurve(d.doc, {1, 2, 3, 4, 5});
  c->width = 0.2;
  c->alignment = 2;
  zyrtest::AddLineSection(d.doc, 1, {1});
  // No point 9 exists. It is passed over because 2 and 4 are inner points and enough for a split.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.SplitCurveAtPoints(1, {2, 4, 9}); }));
  ASSERT_EQ(d.doc.curves.size(), 3u);
  for (const auto& e : d.doc.curves) {
    EXPECT_EQ(e.second->width, 0.2) << e.first;
    EXPECT_EQ(e.second->alignment, 2) << e.first;
    EXPECT_EQ(e.second->section_id, 1) << e.first;
  }
  EXPECT_EQ(d.doc.GetCurve(2)->point_ids, (std::vector<int>{2, 3, 4}));
  // The new pieces join the section's list next to curve 1, matching the section_id checked above.
  EXPECT_EQ(d.doc.GetSection(1)->curve_ids, (std::vector<int>{1, 2, 3}));
  // The outline is what it was: the section's properties stand.
  EXPECT_TRUE(d.doc.GetSection(1)->properties_valid);
}

TEST(ModelerSplitCurveAtPoints, Refusals) {
  RecordingDoc d;
  for (int k = 0; k < 3; ++k) AddPoint(d.doc, k, 0);
  AddPoint(d.doc, 9, 9);
  AddCurve(d.doc, {1, 2, 3});
  // Id 0 stands for no curve chosen and gets its own message; 5 is an id that names no curve.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.SplitCurveAtPoints(0, {2}); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.SplitCurveAtPoints(5, {2}); }));
  // Point 3 is an end of the curve, where a cut would leave no second piece.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.SplitCurveAtPoints(1, {3}); }));
  // Point 1 is an end and point 4 is off the curve, so no usable point is left. With more than one
  // point listed, the plural text is used.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.SplitCurveAtPoints(1, {1, 4}); }));
  // Each refusal makes exactly one handler call, so the indexes below follow the order of the four
  // commands.
  ASSERT_EQ(d.h.calls().size(), 4u);
  EXPECT_EQ(d.h.calls()[0].text, "Select the object curve.");
  EXPECT_EQ(d.h.calls()[1].hook, "InvalidCurveId");
  EXPECT_EQ(d.h.calls()[2].text,
            "Cannot split the selected curve at the selected point.\n\nSelected point is the end point of the selected "
            "curve or is not on the selected curve.");
  EXPECT_EQ(d.h.calls()[3].text,
            "Cannot split the selected curve at the selected points.\n\nAll selected points are the end points of the "
            "selected curve or are not on the slected curve.");
}

// ---- ReverseCurves ----

// The triangle (0,0), (5,0), (5,5) as three curves in a registered closed loop; the curve
// `plate` is 0.5 wide on side 2 and makes the line section 1.
namespace {
void triangleLoopWithPlate(RecordingDoc& d, int plate) {
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 5, 0);
  AddPoint(d.doc, 5, 5);
  AddCurve(d.doc, {1, 2});
  AddCurve(d.doc, {2, 3});
  AddCurve(d.doc, {3, 1});
  // A failed ASSERT returns from this helper only. Callers wrap it in ASSERT_NO_FATAL_FAILURE so
  // that they stop too.
  ASSERT_TRUE(d.doc.RegisterClosedLoop({1, 2, 3}));
  d.doc.GetCurve(plate)->width = 0.5;
  d.doc.GetCurve(plate)->alignment = 2;
  zyrtest::AddLineSection(d.doc, 1, {plate});
}
}  // namespace

TEST(ModelerReverseCurves, WithAndWithoutKeepingTheSide) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    RecordingDoc d;
    ASSERT_NO_FATAL_FAILURE(triangleLoopWithPlate(d, 2));
    // A copy, since the command changes the signs in the loop itself.
    const std::vector<int> signs = d.doc.GetClosedLoop(1)->curve_ids;
    d.h.clear();
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ReverseCurves({2, 3}, keep); }));
    EXPECT_EQ(d.doc.GetCurve(2)->point_ids, (std::vector<int>{3, 2}));
    EXPECT_EQ(d.doc.GetCurve(3)->point_ids, (std::vector<int>{1, 3}));
    // Sides are taken along the direction of the curve, so reversing it swaps them. To keep the
    // plate where it lies, its alignment must go from 2 to 3; left at 2, the plate moves to the
    // other side.
    EXPECT_EQ(d.doc.GetCurve(2)->alignment, keep ? 3 : 2);
    const std::vector<int>& now = d.doc.GetClosedLoop(1)->curve_ids;
    // Signs flip for the reversed curves 2 and 3 and stay for curve 1: a loop 1, 2, 3 becomes 1,
    // -2, -3. Comparing with the stored signs leaves the loop's starting curve and direction open.
    for (size_t k = 0; k < now.size(); ++k) EXPECT_EQ(now[k], std::abs(signs[k]) == 1 ? signs[k] : -signs[k]);
    EXPECT_TRUE(zyrtest::WalksClosed(d.doc, 1));
    // If the plate keeps its side, the section's shape is unchanged and its properties stand.
    // Otherwise they are invalidated, with one warning.
    EXPECT_EQ(d.doc.GetSection(1)->properties_valid, keep);
    EXPECT_EQ(d.h.texts("Warning").size(), keep ? 0u : 1u);
    EXPECT_EQ(d.h.texts("Print").front(), "2 curves are reversed.");
    for (const auto& call : d.h.calls())
      if (call.hook == "Print") {
        EXPECT_EQ(call.number, 0) << call.text;
      }
  }
}

TEST(ModelerReverseCurves, ACurveListedTwiceIsReversedOnce) {
  // Reversed once per listing, the curve came back as it was while "2 curves are reversed."
  // was told, and without keeping the side its line section lost its properties for nothing.
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    RecordingDoc d;
    ASSERT_NO_FATAL_FAILURE(triangleLoopWithPlate(d, 1));
    const std::vector<int> signs = d.doc.GetClosedLoop(1)->curve_ids;
    d.h.clear();
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ReverseCurves({1, 1}, keep); }));
    EXPECT_EQ(d.doc.GetCurve(1)->point_ids, (std::vector<int>{2, 1}));
    EXPECT_EQ(d.doc.GetCurve(1)->alignment, keep ? 3 : 2);
    const std::vector<int>& now = d.doc.GetClosedLoop(1)->curve_ids;
    // Here curve 1 alone flips: 1, 2, 3 becomes -1, 2, 3. A second reversal would bring the old
    // sign back.
    for (size_t k = 0; k < now.size(); ++k) EXPECT_EQ(now[k], std::abs(signs[k]) == 1 ? -signs[k] : signs[k]);
    EXPECT_TRUE(zyrtest::WalksClosed(d.doc, 1));
    EXPECT_EQ(d.doc.GetSection(1)->properties_valid, keep);
    EXPECT_EQ(d.h.texts("Print").front(), "1 curve is reversed.");
    // Read as the current step, not by number, so the check does not depend on how many steps the
    // setup recorded.
    EXPECT_EQ(d.doc.GetCurrentUndoStep()->message, "Reverse 1 curve");
  }
}

TEST(ModelerReverseCurves, AMissingCurveChangesNothing) {
  RecordingDoc d;
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 5, 0);
  AddCurve(d.doc, {1, 2});
  // Curve 1 is valid and listed first, yet it is not reversed: the ids are checked before any
  // curve is changed.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ReverseCurves({1, 8}, true); }));
  ASSERT_EQ(d.h.calls().size(), 1u);
  EXPECT_EQ(d.h.calls()[0].hook, "InvalidCurveId");
  EXPECT_EQ(d.h.calls()[0].id, 8);
}

// ---- ScaleLines ----

TEST(ModelerScaleLines, EndsAboutTheMidpointAlongTheLine) {
  const double pi = std::acos(-1.0);
  // The two ends of a line and its ratio. The cases take in level, slanted and nearly upright
  // lines and negative ratios.
  struct Case {
    double x1, y1, x2, y2, ratio;
  } cases[] = {{0, 0, 10, 0, 0.5}, {0, 0, 10, 0, -1.0}, {1, 2, 1 + 6 * std::cos(37 * pi / 180), 2 + 6 * std::sin(37 * pi / 180), 1.7},
               {3, -1, 3.0087, 9, 2.5}, {-4, 4, -9, -1, -0.3},
               // Within a tenth of a degree of the x axis.
               {0, 0, 10, 0.0087, 2.0}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.ratio);
    RecordingDoc d;
    AddPoint(d.doc, cs.x1, cs.y1);
    AddPoint(d.doc, cs.x2, cs.y2);
    AddCurve(d.doc, {1, 2});
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ScaleLines({1}, cs.ratio); }));
    // The expected ends come from vectors, without angles: the midpoint stays and the vector from
    // first to second end is multiplied by the ratio. For (0,0)-(10,0) and ratio -1 the ends
    // change places, so -1 is a real change while 1 is refused.
    const double mx = (cs.x1 + cs.x2) / 2, my = (cs.y1 + cs.y2) / 2;
    const double ux = cs.x2 - cs.x1, uy = cs.y2 - cs.y1;
    const Point* p = d.doc.GetPoint(1);
    const Point* q = d.doc.GetPoint(2);
    EXPECT_NEAR((p->x + q->x) / 2, mx, 1e-12);
    EXPECT_NEAR((p->y + q->y) / 2, my, 1e-12);
    // q - p = ratio (x2 - x1): the direction (reversed for a negative ratio), the length times |ratio|.
    EXPECT_NEAR(q->x - p->x, cs.ratio * ux, 1e-12);
    EXPECT_NEAR(q->y - p->y, cs.ratio * uy, 1e-12);
  }
  RecordingDoc d;
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 10, 0);
  AddCurve(d.doc, {1, 2});
  ASSERT_TRUE(d.doc.ScaleLines({1}, 0.5));
  // The midpoint is 5 and the half length 5 * 0.5 = 2.5, giving 2.5 and 7.5. These values are
  // exact in binary, so they can be compared with EXPECT_EQ.
  EXPECT_EQ(d.doc.GetPoint(1)->x, 2.5);
  EXPECT_EQ(d.doc.GetPoint(2)->x, 7.5);
  EXPECT_EQ(d.h.texts("Print").front(), "1 line is scaled to 50.0%.");
}

// Both ends shared: each gets its copy, first end first, and the triangle stays as it was.
TEST(ModelerScaleLines, BothSharedEndsAreDetached) {
  RecordingDoc d;
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 10, 0);
  AddPoint(d.doc, 5, 5);
  AddCurve(d.doc, {1, 2});
  AddCurve(d.doc, {2, 3});
  AddCurve(d.doc, {3, 1});
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ScaleLines({1}, 2.0); }));
  // Points 1 and 2 also belong to curves 3 and 2, so moving them would distort the triangle. The
  // copies 4 and 5 move instead: midpoint 5, half length 5 * 2 = 10, so -5 and 15.
  EXPECT_EQ(d.doc.GetCurve(1)->point_ids, (std::vector<int>{4, 5}));
  EXPECT_EQ(d.doc.GetPoint(4)->x, -5.0);
  EXPECT_EQ(d.doc.GetPoint(5)->x, 15.0);
  EXPECT_EQ(d.doc.GetPoint(1)->x, 0.0);
  EXPECT_EQ(d.doc.GetPoint(2)->x, 10.0);
  EXPECT_EQ(d.doc.GetCurve(3)->point_ids, (std::vector<int>{3, 1}));
}

TEST(ModelerScaleLines, SharedEndsAreDetachedAndLongerCurvesSkipped) {
  RecordingDoc d;
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 10, 0);
  AddPoint(d.doc, 10, 10);
  AddPoint(d.doc, 20, 0);
  AddCurve(d.doc, {1, 2});     // 1: scaled
  AddCurve(d.doc, {2, 3});     // 2: shares point 2
  AddCurve(d.doc, {2, 4, 3});  // 3: three points, skipped
  // Curve 1 is listed twice and scaled once: its ends go to -5 and 15, where a second doubling
  // would give -15 and 25.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ScaleLines({1, 3, 1}, 2.0); }));
  EXPECT_EQ(d.doc.GetPoint(2)->x, 10.0);
  EXPECT_EQ(d.doc.GetCurve(2)->point_ids, (std::vector<int>{2, 3}));
  EXPECT_EQ(d.doc.GetCurve(3)->point_ids, (std::vector<int>{2, 4, 3}));
  const Curve* line = d.doc.GetCurve(1);
  ASSERT_EQ(line->point_ids.size(), 2u);
  const int fresh = line->point_ids[1];
  // Point 2 is shared, so the line gets a copy under the next free id, 5. Point 1 belongs to this
  // line alone and is moved in place, keeping its id.
  EXPECT_EQ(fresh, 5);
  EXPECT_EQ(d.doc.GetPoint(1)->x, -5.0);
  EXPECT_EQ(d.doc.GetPoint(fresh)->x, 15.0);
  std::vector<int> sel;
  d.doc.GetSelectedPoints(sel);
  // The copy made for the shared end is selected; the end moved in place is not.
  EXPECT_EQ(sel, std::vector<int>{5});
  EXPECT_EQ(d.h.texts("Print").front(), "1 line is scaled to 200.0%.");
  EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "Scale 1 line");
}

TEST(ModelerScaleLines, Refusals) {
  RecordingDoc d;
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 10, 0);
  AddPoint(d.doc, 10, 10);
  AddCurve(d.doc, {1, 2});
  AddCurve(d.doc, {2, 3});
  AddCurve(d.doc, {3, 1});
  // The curve names point 44, which is never added, so it passes the curve check and fails at its
  // points.
  AddCurve(d.doc, {1, 44});
  ASSERT_TRUE(d.doc.RegisterClosedLoop({1, 2, 3}));
  d.h.clear();
  // Curve 1 belongs to the loop, yet this call and the next two report the ratio or the unknown
  // id: those checks come before loop lines are skipped.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ScaleLines({1}, 0.0); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ScaleLines({1}, 1.0); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ScaleLines({1, 6}, 2.0); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ScaleLines({4}, 2.0); }));
  // Both lines belong to the loop. Skipping them leaves nothing to scale, and one warning covers
  // the two.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ScaleLines({1, 2}, 2.0); }));
  ASSERT_EQ(d.h.calls().size(), 5u);
  EXPECT_EQ(d.h.calls()[0].text, "Ratio cannot be 0.");
  EXPECT_EQ(d.h.calls()[1].text, "Ratio cannot be 1.");
  EXPECT_EQ(d.h.calls()[2].hook, "InvalidCurveId");
  EXPECT_EQ(d.h.calls()[3].hook, "InvalidPointId");
  EXPECT_EQ(d.h.calls()[3].id, 44);
  EXPECT_EQ(d.h.calls()[4].text, "Line belonging to the section or the closed loop will be skipped in this operation.");
  // A curve of three points is no line: it leaves the list unchecked, so its missing point
  // refuses nothing, and alone it leaves nothing to scale.
  AddCurve(d.doc, {2, 45, 3});  // 5
  d.h.clear();
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ScaleLines({5}, 2.0); }));
  EXPECT_TRUE(d.h.calls().empty());
}

// Positions, sizes and angles that are no finite number are refused like missing or zero ones:
// stored, they would put NaN or inf points in the document.
TEST(ModelerScaleLines, NonFiniteInputRefused) {
  using namespace zyrtest::nonfinite;
  using D = Section_Modeler;
  // NaN is not equal to 0 and neither is infinity, so comparing the ratio with 0 would let both
  // through. Each needs a finite check, and both are told with the text for a zero ratio.
  const std::vector<zyrtest::ErrorRefusal> cases = {
      {"ratio NaN", [](D& d) { return d.ScaleLines({1}, kNaN); }, "Ratio cannot be 0."},
      {"ratio inf",
       [](D& d) {
         return d.ScaleLines({1, 2}, kInf);
       },
       "Ratio cannot be 0."},
  };
  zyrtest::ExpectErrorRefusals(cases);
}
