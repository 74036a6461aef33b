// Rebuilding a Boolean result: straight pieces in line are joined whichever way the second
// piece runs, but not under a vertex the plane-section check would find on the joined piece;
// a piece too short for that check becomes one point; and the section that results covers the
// outline's area.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;

namespace {

// The closed ring through the positions, one two-point curve per side; the ids of its points
// and curves.
void drawRing(Section_Modeler& doc, const std::vector<std::pair<double, double>>& xy, std::vector<int>& points,
              std::vector<int>& curves) {
  for (const auto& [x, y] : xy) points.push_back(AddPoint(doc, x, y)->id);
  for (size_t k = 0; k < points.size(); ++k)
    curves.push_back(AddCurve(doc, {points[k], points[(k + 1) % points.size()]})->id);
}

// The area of the section's area domains.
double activeArea(const Section& s) {
  double area = 0.0;
  for (const auto& d : s.domains)
    if (d.second->active) area += zyrtest::DomainArea(s, *d.second);
  return area;
}

}  // namespace

// The square (0, 0)-(2, 2) whose bottom is the pieces [p0, p1] and p1-p2, the second given
// from p2 to p1 or from p1 to p2: either way one bottom curve [p0, p2] is left and p1 goes.
TEST(ModelerRebuild, JoinsAPieceThatRunsEitherWay) {
  for (const bool reversed : {false, true}) {
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(0.001, handler);
    const int p0 = AddPoint(doc, 0, 0)->id, p1 = AddPoint(doc, 1, 0)->id, p2 = AddPoint(doc, 2, 0)->id;
    const int p3 = AddPoint(doc, 2, 2)->id, p4 = AddPoint(doc, 0, 2)->id;
    const std::vector<int> ids = {
        AddCurve(doc, {p0, p1})->id, AddCurve(doc, reversed ? std::vector<int>{p2, p1} : std::vector<int>{p1, p2})->id,
        AddCurve(doc, {p2, p3})->id, AddCurve(doc, {p3, p4})->id, AddCurve(doc, {p4, p0})->id};
    doc.BeginUndoStep();
    const int color[3] = {0, 0, 0};
    ASSERT_TRUE(doc.RebuildBooleanSection(9, "R", ids, false, 0.0, color)) << reversed;
    const Section& s = *doc.GetSection(9);
    EXPECT_EQ(s.curve_ids, (std::vector<int>{ids[0], ids[2], ids[3], ids[4]})) << reversed;
    EXPECT_EQ(doc.GetCurve(ids[0])->point_ids, (std::vector<int>{p0, p2})) << reversed;
    EXPECT_EQ(doc.GetCurve(ids[1]), nullptr) << reversed;
    EXPECT_EQ(doc.GetPoint(p1), nullptr) << reversed;
    EXPECT_NEAR(activeArea(s), 4.0, 1e-12) << reversed;
  }
}

// A cut takes the point it finds at its place, which can be the centroid point of a section
// outside the operation; joined away, that point was deleted and the section's valid properties
// named a point that was gone. The rectangles (1, 0)-(3, 2) and (2, 1)-(4, 3) cross at (2, 2),
// where the square (0, 0)-(4, 4) has its centroid point; their union, cut down to y <= 2, has its
// top side joined over that point.
TEST(ModelerRebuild, AJointThatIsAnotherSectionsCentroidStays) {
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(0.001, handler);
  ASSERT_EQ(zyrtest::AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 4)), 1);
  Section& square = *doc.GetSection(1);
  const Point* centroid = AddPoint(doc, 2, 2);
  const int centroidId = centroid->id;
  square.properties_valid = true;
  square.centroid_point_id = centroidId;
  ASSERT_EQ(zyrtest::AddPlaneSection(doc, zyrtest::rectangle(1, 0, 3, 2)), 2);
  ASSERT_EQ(zyrtest::AddPlaneSection(doc, zyrtest::rectangle(2, 1, 4, 3)), 3);
  ASSERT_TRUE(doc.UniteSections(2, 3, false));
  ASSERT_EQ(doc.GetCurvesUsingPoint(centroidId).size(), 2u);
  const int lower = zyrtest::AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2));
  ASSERT_NE(lower, 0);
  ASSERT_TRUE(doc.IntersectSections(2, lower));
  // (1, 0)-(3, 2) with (2, 1)-(4, 2): 4 + 2 - 1, the top side one curve from (4, 2) to (1, 2).
  EXPECT_NEAR(activeArea(*doc.GetSection(2)), 5.0, 1e-12);
  EXPECT_TRUE(doc.GetCurvesUsingPoint(centroidId).empty());
  ASSERT_NE(doc.GetPoint(centroidId), nullptr);
  EXPECT_EQ(doc.GetPoint(centroidId)->x, 2.0);
  EXPECT_EQ(doc.GetPoint(centroidId)->y, 2.0);
  EXPECT_EQ(square.centroid_point_id, centroidId);
}

// A piece that a registered closed loop names is never joined away, whichever of the two the
// loop names: the loop would be left naming a deleted curve.
TEST(ModelerRebuild, APieceOfAClosedLoopIsNotJoined) {
  for (const int named : {0, 1}) {
    Section_Modeler doc(0.001);
    const int p0 = AddPoint(doc, 0, 0)->id, p1 = AddPoint(doc, 1, 0)->id, p2 = AddPoint(doc, 2, 0)->id;
    const int p3 = AddPoint(doc, 2, 2)->id, p4 = AddPoint(doc, 0, 2)->id;
    const std::vector<int> ids = {AddCurve(doc, {p0, p1})->id, AddCurve(doc, {p1, p2})->id, AddCurve(doc, {p2, p3})->id,
                                  AddCurve(doc, {p3, p4})->id, AddCurve(doc, {p4, p0})->id};
    Closed_Loop loop;
    loop.id = doc.NextClosedLoopId();
    loop.curve_ids = {ids[size_t(named)]};
    doc.AddEntity(loop);
    doc.GetCurve(ids[size_t(named)])->closed_loop_ids = {loop.id};
    doc.BeginUndoStep();
    const int color[3] = {0, 0, 0};
    ASSERT_TRUE(doc.RebuildBooleanSection(9, "R", ids, false, 0.0, color)) << named;
    EXPECT_EQ(doc.GetSection(9)->curve_ids, ids) << named;
    EXPECT_EQ(doc.GetCurve(ids[0])->point_ids, (std::vector<int>{p0, p1})) << named;
    EXPECT_NE(doc.GetPoint(p1), nullptr) << named;
  }
}

// A square of side 100 whose bottom is the pieces (0, 0)-(50, 0)-(100, 0), with a notch from
// the top whose tip comes down to a height h over the joint. At h = 0.014 the tip lies on the
// joined bottom as the plane-section check sees it (1 + cos of its angle within 1e-6) though 14
// tolerances off: the bottom stays in two pieces, where joining it made the check refuse the
// curves. At h = 0.5 the tip is plainly off the line and the bottom is joined as before.
TEST(ModelerRebuild, APieceIsNotJoinedOverAVertexTheCheckFindsOnIt) {
  for (const double h : {0.014, 0.5}) {
    SCOPED_TRACE(h);
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(0.001, handler);
    std::vector<int> points, ids;
    drawRing(doc, {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {60, 100}, {50, h}, {40, 100}, {0, 100}}, points, ids);
    doc.BeginUndoStep();
    const int color[3] = {0, 0, 0};
    ASSERT_TRUE(doc.RebuildBooleanSection(9, "R", ids, false, 0.0, color))
        << ::testing::PrintToString(handler.texts("Error"));
    const Section& s = *doc.GetSection(9);
    const bool kept = h < 0.1;
    EXPECT_EQ(s.curve_ids.size(), kept ? 8u : 7u);
    EXPECT_EQ(doc.GetPoint(points[1]) != nullptr, kept);
    EXPECT_EQ(doc.GetCurve(ids[0])->point_ids, (std::vector<int>{points[0], points[kept ? 1 : 2]}));
    // The square less the notch, a triangle of base 20 and height 100 - h.
    const double area = activeArea(s);
    EXPECT_NEAR(area, 10000.0 - 10.0 * (100.0 - h), 1e-9);
    EXPECT_TRUE(zyrtest::FacetsCover(s, area));
  }
}

// A strip 100 long and 0.014 high whose long sides are each two pieces meeting over one
// another: each joint lies on the other side's joined line, but is itself joined away, so both
// sides are joined as before and the strip has its four sides.
TEST(ModelerRebuild, JointsOnEachOthersJoinedLinesAreJoinedAway) {
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(0.001, handler);
  std::vector<int> points, ids;
  drawRing(doc, {{0, 0}, {50, 0}, {100, 0}, {100, 0.014}, {50, 0.014}, {0, 0.014}}, points, ids);
  doc.BeginUndoStep();
  const int color[3] = {0, 0, 0};
  ASSERT_TRUE(doc.RebuildBooleanSection(9, "R", ids, false, 0.0, color))
      << ::testing::PrintToString(handler.texts("Error"));
  const Section& s = *doc.GetSection(9);
  EXPECT_EQ(s.curve_ids, (std::vector<int>{ids[0], ids[2], ids[3], ids[5]}));
  EXPECT_EQ(doc.GetPoint(points[1]), nullptr);
  EXPECT_EQ(doc.GetPoint(points[4]), nullptr);
  EXPECT_NEAR(activeArea(s), 1.4, 1e-9);
}

// A straight piece no longer than twice the tolerance (0.001), which the plane-section check
// refuses as too short, becomes one point half-way between its ends: the top of a triangle
// (0, 0), (100, 0), (50.0009, 100), (49.9991, 100) closes at (50, 100), and a sliver tip
// (49.9991, 100), (50.0009, 100), (50, 100.004) above a square goes with both its sides. The
// piece is left, and the curves refused as before, where a curve outside the list uses one of
// its ends, or where a curve ends alone (the pieces close no loop there).
TEST(ModelerRebuild, APieceTooShortToBuildBecomesOnePoint) {
  enum Shape { kTriangle, kTip, kUsedOutside, kLooseEnd };
  for (const Shape shape : {kTriangle, kTip, kUsedOutside, kLooseEnd}) {
    SCOPED_TRACE(int(shape));
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(0.001, handler);
    std::vector<int> points, ids;
    if (shape == kTip) {
      std::vector<int> tipPoints, tipIds;
      drawRing(doc, {{0, 0}, {100, 0}, {100, 99}, {0, 99}}, points, ids);
      drawRing(doc, {{49.9991, 100}, {50.0009, 100}, {50, 100.004}}, tipPoints, tipIds);
      points.insert(points.end(), tipPoints.begin(), tipPoints.end());
      ids.insert(ids.end(), tipIds.begin(), tipIds.end());
    } else {
      drawRing(doc, {{0, 0}, {100, 0}, {50.0009, 100}, {49.9991, 100}}, points, ids);
    }
    if (shape == kUsedOutside) AddCurve(doc, {points[2], AddPoint(doc, 200, 200)->id});
    if (shape == kLooseEnd) ids.push_back(AddCurve(doc, {points[0], AddPoint(doc, -50, -50)->id})->id);
    doc.BeginUndoStep();
    const int color[3] = {0, 0, 0};
    const bool built = doc.RebuildBooleanSection(9, "R", ids, false, 0.0, color);
    EXPECT_TRUE(handler.texts("Ask").empty());
    if (shape == kUsedOutside || shape == kLooseEnd) {
      EXPECT_FALSE(built);
      EXPECT_EQ(doc.GetPoint(points[2])->x, 50.0009);
      EXPECT_EQ(doc.GetPoint(points[3])->x, 49.9991);
      continue;
    }
    ASSERT_TRUE(built) << ::testing::PrintToString(handler.texts("Error"));
    const Section& s = *doc.GetSection(9);
    if (shape == kTriangle) {
      // The top [p2, p3] goes; p2 moves half-way and the last side runs from it.
      EXPECT_EQ(s.curve_ids, (std::vector<int>{ids[0], ids[1], ids[3]}));
      EXPECT_EQ(doc.GetCurve(ids[2]), nullptr);
      EXPECT_EQ(doc.GetPoint(points[3]), nullptr);
      EXPECT_NEAR(doc.GetPoint(points[2])->x, 50.0, 1e-12);
      EXPECT_EQ(doc.GetPoint(points[2])->y, 100.0);
      EXPECT_EQ(doc.GetCurve(ids[3])->point_ids, (std::vector<int>{points[2], points[0]}));
      EXPECT_NEAR(activeArea(s), 5000.0, 1e-9);
    } else {
      EXPECT_EQ(s.curve_ids, (std::vector<int>{ids[0], ids[1], ids[2], ids[3]}));
      for (size_t k = 4; k < 7; ++k) EXPECT_EQ(doc.GetPoint(points[k]), nullptr) << k;
      EXPECT_NEAR(activeArea(s), 9900.0, 1e-9);
    }
    EXPECT_TRUE(zyrtest::FacetsCover(s, activeArea(s)));
  }
}
