// Curve commands at large coordinates and near-degenerate configurations, against geometry
// worked by hand: cases found by fuzzing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/ModellerGeometry.h"
#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::Distance;
using zyrtest::kPi;
using zyrtest::PointAt;
using zyrtest::UndoRedoRoundTrip;
using zyrtest::XY;

namespace {

int line(Section_Modeler& doc, XY a, XY b) {
  const int p = AddPoint(doc, a.x, a.y)->id;
  const int q = AddPoint(doc, b.x, b.y)->id;
  return AddCurve(doc, {p, q})->id;
}

// The lengths of the document's curves, shortest first.
std::vector<double> curveLengths(const Section_Modeler& doc) {
  std::vector<double> out;
  for (const auto& entry : doc.curves) {
    const std::vector<int>& ids = entry.second->point_ids;
    double length = 0.0;
    for (size_t k = 0; k + 1 < ids.size(); ++k) length += Distance(PointAt(doc, ids[k]), PointAt(doc, ids[k + 1]));
    out.push_back(length);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// A line of length L from o along u, and a second from o + 0.3 L u to o + 1.4 L u, laid at a
// slant far from the origin: the second's ends lie a rounding off the first's line, and the
// segments meet at a sine of about 1e-15 with a cross product above the zero tolerance. The
// crossing solved from those rounding errors cut both anywhere along the overlap (the first at
// 0.334 L or 0.250 L for 0.3 L, the second at 1.034 L for 1.0 L), the pieces over the overlap
// matched nothing and four curves stayed, in 8 of the 24 turns at 1e6 and 16 at 1e7 (at one of
// them the second was not cut at all). By hand each is cut at the other's end inside it:
// the first into 0.3 L and 0.7 L, the second into 0.7 L and 0.4 L, and of the two pieces over
// the overlap one stays.
TEST(ModellerCurveFuzzFound, OverlappingLinesFarFromTheOriginAreCutAtTheOverlapsEnds) {
  struct Case {
    double far, length;
  };
  for (const Case& c : {Case{1e6, 1e4}, Case{1e7, 1e3}}) {
    for (int turn = 0; turn < 24; ++turn) {
      SCOPED_TRACE(::testing::Message() << "far " << c.far << " turn " << turn);
      const double a = 0.1 + 2 * kPi * turn / 24, L = c.length;
      const XY o{0.7 * c.far, 1.9 * c.far}, u{std::cos(a), std::sin(a)};
      auto at = [&](double s) { return XY{o.x + s * L * u.x, o.y + s * L * u.y}; };
      Section_Modeler doc(0.001);
      line(doc, at(0.0), at(1.0));
      line(doc, at(0.3), at(1.4));
      ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.IntersectCurves({1, 2}, true, true); }));
      EXPECT_EQ(doc.points.size(), 4u);
      const std::vector<double> lengths = curveLengths(doc);
      ASSERT_EQ(lengths.size(), 3u);
      EXPECT_NEAR(lengths[0], 0.3 * L, 1e-6 * L);
      EXPECT_NEAR(lengths[1], 0.4 * L, 1e-6 * L);
      EXPECT_NEAR(lengths[2], 0.7 * L, 1e-6 * L);
    }
  }
}

// A target line from (0, 0) to (8, 0) and the base point (3, 5), all times k with the
// tolerance scaled alike: the foot point is (3, 0) k, 3/8 of the way along. Below k = 1/8000
// the segment is shorter than 1e-3 and the zero test on the square of its length sent the line
// to the nearer end (0, 0) instead, 5.83 k from the base for 5 k, and left the target as it was.
TEST(ModellerCurveFuzzFound, FootPointOnATargetShorterThanAMillimetreInMetres) {
  for (const double k : {1.0, 1e-4, 1e-5}) {
    SCOPED_TRACE(::testing::Message() << "k " << k);
    Section_Modeler doc(1e-3 * k);
    line(doc, {0, 0}, {8 * k, 0});
    const double base[2] = {3 * k, 5 * k};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({1}, base, false, 1, 0.0); }));
    const Curve* path = doc.GetCurve(2);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->point_ids.size(), 2u);
    const XY foot = PointAt(doc, path->point_ids[1]);
    EXPECT_NEAR(foot.x, 3 * k, 1e-12 * k);
    EXPECT_NEAR(foot.y, 0.0, 1e-12 * k);
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, path->point_ids[1], 2}));
  }
}

// Lines 0.5 long from a corner of 90 or 60 degrees at the origin, filleted with the radius 0.2,
// all times k with the tolerance scaled alike. By hand the centre lies on the bisector
// r / sin(a / 2) from the corner, the tangent points r / tan(a / 2) along the lines, and the arc
// sweeps 180 - a degrees (3 or 4 steps of 30). At k = 1e-3 the far ends lie within 7e-4 of the
// corner, where the library's angle function answers 0 whatever the angle: the tangent length
// came out infinite and the fillet was refused as "Radius seems too large".
TEST(ModellerCurveFuzzFound, FilletOfLinesShorterThanAMillimetreInMetres) {
  struct Case {
    double corner;
    size_t segments;
  };
  for (const double k : {1.0, 1e-3}) {
    for (const Case& c : {Case{90, 3}, Case{60, 4}}) {
      SCOPED_TRACE(::testing::Message() << "k " << k << " corner " << c.corner);
      Section_Modeler doc(1e-3 * k);
      const double a = c.corner * kPi / 180, r = 0.2 * k, L = 0.5 * k;
      const XY u{std::cos(a), std::sin(a)};
      line(doc, {L, 0}, {0, 0});
      line(doc, {0, 0}, {L * u.x, L * u.y});
      ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(1, 2, r, 30, 1, 0.0); }));
      const Curve* fillet = doc.GetCurve(3);
      ASSERT_NE(fillet, nullptr);
      EXPECT_EQ(fillet->point_ids.size(), c.segments + 1);
      const double t = r / std::tan(a / 2), h = r / std::sin(a / 2);
      const XY centre{h * std::cos(a / 2), h * std::sin(a / 2)};
      const XY first = PointAt(doc, fillet->point_ids.front()), last = PointAt(doc, fillet->point_ids.back());
      EXPECT_LT(Distance(first, {t, 0}), 1e-12 * k);
      EXPECT_LT(Distance(last, {t * u.x, t * u.y}), 1e-12 * k);
      for (const int p : fillet->point_ids) EXPECT_NEAR(Distance(PointAt(doc, p), centre), r, 1e-12 * k);
    }
  }
}

// A target 1e4 long, tolerance 0.001, and a base point 5 to the side of the curve just past an
// end, where the projection lies within 1e-6 of the length beyond it: the foot point is that
// end. It was the projection itself, a new point 0.005 (or 0.008) off the curve, and the line
// ended there with the target untouched. At the corner of a polyline the end is the corner's
// vertex, where the target is split.
TEST(ModellerCurveFuzzFound, FootPointJustPastAnEndOfALongTargetIsTheEnd) {
  struct Case {
    std::vector<XY> target;
    XY base;
    int foot;       // point id of the target's vertex
    size_t curves;  // after the command, the line included
  };
  const Case cases[] = {
      {{{0, 0}, {10000, 0}}, {-0.005, 5}, 1, 2},
      {{{0, 0}, {10000, 0}}, {10000.008, -5}, 2, 2},
      {{{0, 0}, {10000, 0}, {10000, 10000}}, {10000.005, -5}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "base " << c.base.x << ", " << c.base.y);
    Section_Modeler doc(0.001);
    std::vector<int> ids;
    for (const XY& p : c.target) ids.push_back(AddPoint(doc, p.x, p.y)->id);
    AddCurve(doc, ids);
    const double base[2] = {c.base.x, c.base.y};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({1}, base, true, 1, 0.0); }));
    const Curve* path = doc.GetCurve(2);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->point_ids.back(), c.foot);
    EXPECT_EQ(doc.points.size(), c.target.size() + 1);
    EXPECT_EQ(doc.curves.size(), c.curves);
  }
}

// A polyline (0, 0) -> (10000, 0) -> (10000, 10000), tolerance 0.001, and a line 10 long
// through (10000.004, 0), its direction (dx, 1). It crosses the first side's line 0.004 past
// the corner, within the crossing's slack of 1e-6 of that side's length (0.01) but 4
// tolerances off the side, and the second side where x = 10000, at y = -0.004 / dx. Taken as a
// crossing, the slack cut the polyline 0.004 up its second side for the line's cut at 0.00133
// (dx = -3), the two 0.0027 apart, or cut the line at (10000.004, 0), off the polyline, besides
// its crossing at 0.0133 (dx = -0.3). By hand each is cut once, at the crossing with the
// second side, and the pieces meet there.
TEST(ModellerCurveFuzzFound, LinePassingACornerIsCutOnlyWhereItCrossesASide) {
  for (const double dx : {-3.0, -1.0, -0.3}) {
    SCOPED_TRACE(::testing::Message() << "dx " << dx);
    Section_Modeler doc(0.001);
    AddCurve(doc, {AddPoint(doc, 0, 0)->id, AddPoint(doc, 10000, 0)->id, AddPoint(doc, 10000, 10000)->id});
    const double n = std::hypot(dx, 1.0);
    const XY u{dx / n, 1 / n};
    line(doc, {10000.004 - 5 * u.x, -5 * u.y}, {10000.004 + 5 * u.x, 5 * u.y});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.IntersectCurves({1, 2}, true, true); }));
    ASSERT_EQ(doc.curves.size(), 4u);
    ASSERT_EQ(doc.points.size(), 6u);
    const XY crossing{10000, -0.004 / dx};
    const Point& cut = *doc.points.rbegin()->second;
    EXPECT_LT(Distance({cut.x, cut.y}, crossing), 1e-9);
    // Each of the four pieces runs to the crossing.
    for (const auto& entry : doc.curves) {
      const std::vector<int>& ids = entry.second->point_ids;
      EXPECT_TRUE(ids.back() == cut.id || ids.front() == cut.id) << "curve " << entry.first;
    }
  }
}
