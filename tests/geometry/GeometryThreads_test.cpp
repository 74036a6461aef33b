// Arc utilities, polyline and region predicates, local axes and the polygon Booleans called
// from several threads at once give on every thread the bits they give alone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/ThreadsSupport.h"
#include "zyrbase/geometry/ArcUtil.h"
#include "zyrbase/geometry/GeomFunc.h"

namespace {

using zyrtest::ExpectSameOnThreads;
using zyrtest::Trace;
using zyrtest::TracedCall;

// Packs geometry calls into closures that write their results to a Trace, then hands the list to
// ExpectSameOnThreads, which runs them and compares the traces. Each closure captures its inputs
// by value and fills its own local outputs, so the threads share no array of the test and a
// difference points to the called functions. The inputs vary with s, so different calls work on
// different numbers. Point lists are traced with their count first, so a list of another length
// shows up as such.
void tracePoints(Trace& t, const CArray<T_POINT3D>& pts) {
  t << static_cast<int>(pts.GetSize());
  for (int i = 0; i < pts.GetSize(); ++i) t << pts[i].x << pts[i].y << pts[i].z;
}

// A closed ring (first point repeated) of n points on an ellipse centred at (cx, cy).
T_POLYGON2D ring(double cx, double cy, double rx, double ry, int n) {
  T_POLYGON2D r;
  for (int i = 0; i <= n; ++i) {
    // i % n brings the last point back to angle 0, so it equals the first bit for bit; the sine of
    // a rounded 2 pi would leave it slightly off. With n = 8 the ring holds nine points.
    const double a = 2.0 * M_PI * (i % n) / n;
    r.points.Add(T_POINT2D(cx + rx * std::cos(a), cy + ry * std::sin(a)));
  }
  return r;
}

TEST(GeometryThreads, ArcUtilitiesGiveTheSerialBitsOnEveryThread) {
  std::vector<TracedCall> calls;
  for (int s = 0; s < 8; ++s) {
    const double k = 0.43 + 0.61 * s;
    calls.push_back([k](Trace& t) {
      // The three points never fall on one line for the k used, 0.43 to 4.70, so a circle exists.
      // The centre and axes it yields are inputs to the calls below, which must therefore come
      // after it.
      const double p1[3] = {0, 0, 0}, p2[3] = {k, 1.0 + 0.5 * k, 0.2 * k}, p3[3] = {2.0 + k, 0.1, -0.3};
      double centre[3], axes[3][3], rise, beta;
      t << CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, centre, axes);
      t << centre[0] << centre[1] << centre[2];
      for (auto& a : axes) t << a[0] << a[1] << a[2];
      // Reading rise and beta in the same chain as the call that sets them relies on the left side
      // of << being evaluated first, as C++17 guarantees.
      t << CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, rise, beta) << rise << beta;
      const T_POINT3D a(p1[0], p1[1], p1[2]), b(p3[0], p3[1], p3[2]), c(centre[0], centre[1], centre[2]);
      t << CArcUtil::CalcAngleBetween(a, b, c, axes[2]);
      double step = 0;
      int count = 0;
      CArcUtil::CalcArcUnitAngle(97.0 * k, 3.5, step, count);
      t << step << count;
      CArray<T_POINT3D> pts, inner;
      CArray<double> lengths;
      t << CArcUtil::MakeCurvPoints(a, b, c, axes[2], pts, 1, 5.0, &lengths);
      tracePoints(t, pts);
      for (int i = 0; i < lengths.GetSize(); ++i) t << lengths[i];
      t << CArcUtil::MakeCurvPoints_inner(a, b, 0.2, 1.1 + 0.1 * k, c, axes[2], inner, 1, 5.0);
      tracePoints(t, inner);
      // Collinear points make no circle: the outputs keep what they held.
      const double q2[3] = {1.0, 0, 0}, q3[3] = {2.0 + k, 0, 0};
      // The overload that fills a single vector leaves it alone for collinear points, so n needs
      // starting values; otherwise the trace would read uninitialised memory.
      double n[3] = {-1, -1, -1};
      t << CArcUtil::CalcCurvInfoFrom3P(p1, q2, q3, centre, n) << n[0] << n[1] << n[2];
    });
  }
  ExpectSameOnThreads(calls);
}

TEST(GeometryThreads, GeomFuncPredicatesGiveTheSerialBitsOnEveryThread) {
  std::vector<TracedCall> calls;
  for (int s = 0; s < 8; ++s) {
    const double k = 0.37 + 0.53 * s;
    calls.push_back([k, s](Trace& t) {
      CArray<T_POINT3D> zig, other;
      for (int i = 0; i < 12 + s; ++i) {
        // x grows with every point, so the zigzag never crosses itself whatever k is.
        zig.Add(T_POINT3D(i, (i % 2) * k, 0.1 * i));
        other.Add(T_POINT3D(0.5 + 0.7 * i, k - 0.2 * i, 0.05 * i));
      }
      t << CGeomFunc::CheckPolylineSelfIntersection(zig) << CGeomFunc::CheckPolylineCrossIntersection(zig, other);
      double plane[3][3];
      t << CGeomFunc::GetPlanePoint(zig, plane) << plane[0][0] << plane[2][2];
      const double tol = 1e-6;
      t << CGeomFunc::IsSamePlane(zig, tol);
      CArray<T_POINT2D> hull;
      for (int i = 0; i < 16; ++i) {
        const double a = 2.0 * M_PI * i / 16;
        hull.Add(T_POINT2D(3.0 * std::cos(a) + k, 2.0 * std::sin(a)));
      }
      T_REGION2D box;
      t << CGeomFunc::GetMBR(hull, box) << box.ptMin.x << box.ptMin.y << box.ptMax.x << box.ptMax.y;
      // The samples run along a sloping line that enters the hull: for k = 0.37 the hull spans x
      // from -2.63 to 3.37, so x = -3 is outside and x = 0, with y = -0.5, is inside.
      for (double x = -3.0; x <= 5.0; x += 0.5) {
        const T_POINT2D q(x, 0.4 * x - 0.5);
        t << CGeomFunc::CheckInsideConvexHull(hull, q) << CGeomFunc::IsPointInRegion2(q, box, 1);
      }
      T_COMPLEX_POLYGON2D holed;
      holed.outer = ring(0, 0, 4.0 + k, 3.0, 24);
      // The hole's half height 0.5 * k is at most 2.04 about y = 0.2, so it stays within the outer
      // ring's 3.0.
      holed.holes.Add(ring(0.5, 0.2, 1.0, 0.5 * k, 12));
      t << CGeomFunc::CalcPolyArea(holed);
      const double start[3] = {0, 0, 0}, end[3] = {k, 2.0, 3.0 * k};
      double axes[3][3];
      t << CGeomFunc::calcLineLocalVector(start, end, 15.0 * k, axes);
      for (auto& a : axes) t << a[0] << a[1] << a[2];
      t << CGeomFunc::IsVerticalLine(start, end);
      const double tri[3][3] = {{0, 0, 0}, {k, 1, 0.5}, {-1, k, 2}};
      t << CGeomFunc::calcPlaneLocalVector(3, tri, axes) << axes[2][0] << axes[2][1] << axes[2][2];
    });
  }
  ExpectSameOnThreads(calls);
}

// The answer and the number of pieces come first, so a refusal and an empty result leave different
// traces. Since pieces is a reference, a caller may fill it in the call that supplies answer: the
// body reads it only after both arguments are evaluated.
void tracePieces(Trace& t, int answer, const CArray<T_COMPLEX_POLYGON2D>& pieces) {
  t << answer << static_cast<int>(pieces.GetSize());
  for (int i = 0; i < pieces.GetSize(); ++i) {
    const T_COMPLEX_POLYGON2D& p = pieces[i];
    t << static_cast<int>(p.outer.points.GetSize()) << static_cast<int>(p.holes.GetSize());
    for (int j = 0; j < p.outer.points.GetSize(); ++j) t << p.outer.points[j].x << p.outer.points[j].y;
    for (int h = 0; h < p.holes.GetSize(); ++h)
      for (int j = 0; j < p.holes[h].points.GetSize(); ++j) t << p.holes[h].points[j].x << p.holes[h].points[j].y;
  }
}

TEST(GeometryThreads, PolygonBooleansGiveTheSerialPiecesOnEveryThread) {
  std::vector<TracedCall> calls;
  for (int s = 0; s < 6; ++s) {
    const double k = 0.5 + 0.35 * s;
    T_COMPLEX_POLYGON2D first, second;
    first.outer = ring(0, 0, 3.0, 2.0, 10 + s);
    first.holes.Add(ring(-0.8, 0.0, 0.6, 0.4, 6));
    second.outer = ring(k, 0.5, 2.0, 2.5, 8);
    CArray<T_COMPLEX_POLYGON2D> alone;
    // Checked once before any thread starts, so that the pair is known to give a real union and
    // the threads do not merely agree on refusals.
    EXPECT_EQ(CGeomFunc::Union2Polygon(first, second, alone), 1);
    EXPECT_GT(alone.GetSize(), 0);
    calls.push_back([first, second, s](Trace& t) {
      CArray<T_COMPLEX_POLYGON2D> pieces;
      // s = 0 and 3 take the union, 1 and 4 the intersection, 2 and 5 the difference.
      const int answer = s % 3 == 0   ? CGeomFunc::Union2Polygon(first, second, pieces)
                         : s % 3 == 1 ? CGeomFunc::Intersect2Polygon(first, second, pieces)
                                      : CGeomFunc::Subtract2Polygon(first, second, pieces, 1e-6);
      tracePieces(t, answer, pieces);
    });
  }
  // Refusals and empty results: disjoint polygons (no common area), a ring of too few points.
  T_COMPLEX_POLYGON2D left, right, sliver;
  left.outer = ring(-5.0, 0, 1.0, 1.0, 8);
  right.outer = ring(5.0, 0, 1.0, 1.0, 8);
  // Three points but only two distinct ones: the ring runs to (1, 0) and back, enclosing nothing.
  sliver.outer.points.Add(T_POINT2D(0, 0));
  sliver.outer.points.Add(T_POINT2D(1, 0));
  sliver.outer.points.Add(T_POINT2D(0, 0));
  calls.push_back([left, right, sliver](Trace& t) {
    CArray<T_COMPLEX_POLYGON2D> pieces;
    tracePieces(t, CGeomFunc::Intersect2Polygon(left, right, pieces), pieces);
    // Cleared between calls because a refused Boolean leaves the array as it was, and old pieces
    // would be traced under the next answer.
    pieces.RemoveAll();
    tracePieces(t, CGeomFunc::Subtract2Polygon(left, right, pieces, 1e-6), pieces);
    pieces.RemoveAll();
    tracePieces(t, CGeomFunc::Union2Polygon(left, sliver, pieces), pieces);
  });
  ExpectSameOnThreads(calls, 2);
}

}  // namespace
