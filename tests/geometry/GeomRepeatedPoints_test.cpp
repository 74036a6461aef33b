// Polygon functions of the geometry classes given outlines with repeated points: a vertex given
// twice in a row, a closing vertex that repeats the first, a run of three equal points. Each
// must answer as for the same outline without them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/RepeatedPoints.h"
#include "zyrbase/geometry/GGeometryEngine.h"
#include "zyrbase/geometry/GeomFunc.h"

namespace {

// Runs polygon functions of CGeomFunc and GGeometryEngine on plain outlines and on the same
// outlines with points repeated, and expects matching answers. Each outline starts as a Ring,
// passes through RepeatedPointVariants in all but the last test, and is converted to the array
// type the tested function takes. Most expected values come from the same function run on the
// plain outline, so these tests show agreement between the two, not that either is right.
struct P {
  double x, y, z;
};
using Ring = std::vector<P>;

using Variant = zyrtest::RepeatedPointVariant<Ring::value_type>;
std::vector<Variant> variants(const Ring& r) { return zyrtest::RepeatedPointVariants(r); }

// Rings are open, so tests that need a closed outline append r[0] themselves. The first three
// vertices must not lie on one line, because two tests span the plane with them.
std::vector<Ring> rings() {
  return {
      {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
      {{0, 0, 0}, {30, 0, 0}, {30, 4, 0}, {4, 4, 0}, {4, 20, 0}, {0, 20, 0}},
      {{1, 0.5, 0}, {41, 0.5, 0}, {11, 30.5, 0}},
      {{0, 0, 0}, {10, 0, 10}, {10, 10, 10}, {0, 10, 0}},  // sloping
      {{3, 0, 0}, {3, 10, 0}, {3, 10, 10}, {3, 0, 10}},    // upright
  };
}

CArray<T_POINT3D> points3(const Ring& r) {
  CArray<T_POINT3D> a;
  for (const P& p : r) a.Add(T_POINT3D(p.x, p.y, p.z));
  return a;
}

// Dropping z turns the sloping ring into the 10 x 10 square and folds the upright one onto the
// segment x = 3.
CArray<T_POINT2D> points2(const Ring& r) {
  CArray<T_POINT2D> a;
  for (const P& p : r) a.Add(T_POINT2D(p.x, p.y));
  return a;
}

TEST(GeomRepeatedPoints, PointInPolyline3D) {
  for (const Ring& r : rings()) {
    CArray<T_POINT3D> clean = points3(r);
    const double tol = 1e-6;
    for (const Variant& v : variants(r)) {
      CArray<T_POINT3D> a = points3(v.ring);
      EXPECT_EQ(CGeomFunc::IsSamePlane(a, tol), CGeomFunc::IsSamePlane(clean, tol)) << v.name;
      // Steps of 0.125 are exact in binary, so s and t reach 0 and 1 exactly and some samples land
      // on vertices and edges. On the square, s = t = 0.5 gives (5, 5, 0) and s = t = 1 gives the
      // third vertex.
      for (double s = -0.25; s <= 1.25; s += 0.125) {
        for (double t = -0.25; t <= 1.25; t += 0.125) {
          // Points of the plane through the first three clean vertices.
          const P& p0 = r[0];
          const P& p1 = r[1];
          const P& p2 = r[2];
          const T_POINT3D q(p0.x + s * (p1.x - p0.x) + t * (p2.x - p1.x), p0.y + s * (p1.y - p0.y) + t * (p2.y - p1.y),
                            p0.z + s * (p1.z - p0.z) + t * (p2.z - p1.z));
          EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(q, a, tol), CGeomFunc::IsPointInPolyline3D(q, clean, tol))
              << v.name << " at " << s << ", " << t;
        }
      }
    }
  }
}

TEST(GeomRepeatedPoints, ConvexHull) {
  for (const Ring& r : rings()) {
    CArray<T_POINT2D> clean = points2(r);
    for (const Variant& v : variants(r)) {
      CArray<T_POINT2D> a = points2(v.ring);
      // The grid reaches past the largest extents, x = 41 and y = 30.5, so it has points outside
      // every ring. The L-shaped ring is not convex, but only agreement is compared.
      for (double x = -1.0; x <= 42.0; x += 0.5)
        for (double y = -1.0; y <= 32.0; y += 0.5)
          EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(a, T_POINT2D(x, y)),
                    CGeomFunc::CheckInsideConvexHull(clean, T_POINT2D(x, y)))
              << v.name << " at " << x << ", " << y;
    }
  }
}

TEST(GeomRepeatedPoints, CrossIntersection) {
  // For the square these lines cut through it, pass beside it, lie far away, and meet it only at
  // the corner (0, 0).
  const Ring others[] = {{{5, -5, 0}, {5, 50, 0}}, {{20, 2, 0}, {50, 2, 0}}, {{100, 100, 0}, {101, 100, 0}},
                         {{0, 0, 0}, {-5, -5, 0}}};
  for (const Ring& r : rings()) {
    Ring closedR = r;
    closedR.push_back(r[0]);
    for (const Ring& o : others) {
      for (int touch = 0; touch <= 1; ++touch) {
        const int want = CGeomFunc::CheckPolylineCrossIntersection(points2(closedR), points2(o), touch);
        for (const Variant& v : variants(closedR)) {
          EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(points2(v.ring), points2(o), touch), want)
              << v.name << " touch " << touch;
        }
      }
      const int want3 = CGeomFunc::CheckPolylineCrossIntersection(points3(closedR), points3(o));
      for (const Variant& v : variants(closedR))
        EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(points3(v.ring), points3(o)), want3) << v.name;
    }
    const int self = CGeomFunc::CheckPolylineSelfIntersection(points3(closedR));
    for (const Variant& v : variants(closedR))
      EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(points3(v.ring)), self) << v.name;
  }
}

TEST(GeomRepeatedPoints, PolyArea) {
  for (const Ring& r : rings()) {
    // Only the first two heights are looked at: the sloping ring drops out with r[1].z = 10, while
    // the upright one stays and is measured in plan.
    if (r[0].z != 0 || r[1].z != 0) continue;
    Ring closedR = r;
    closedR.push_back(r[0]);
    T_COMPLEX_POLYGON2D clean;
    clean.outer.points.Copy(points2(closedR));
    const double want = CGeomFunc::CalcPolyArea(clean);
    for (const Variant& v : variants(closedR)) {
      T_COMPLEX_POLYGON2D p;
      p.outer.points.Copy(points2(v.ring));
      EXPECT_NEAR(CGeomFunc::CalcPolyArea(p), want, 1e-9 * want) << v.name;
    }
  }
}

CArray<GPoint3D, GPoint3D&> gpoints(const Ring& r) {
  CArray<GPoint3D, GPoint3D&> a;
  for (const P& p : r) {
    // Add takes a non-const reference here, so the point needs a name; a temporary would not bind.
    GPoint3D q(p.x, p.y, p.z);
    a.Add(q);
  }
  return a;
}

TEST(GeomRepeatedPoints, NewellNormalAndOffset) {
  GGeometryEngine engine;
  for (const Ring& r : rings()) {
    CArray<GPoint3D, GPoint3D&> clean = gpoints(r), cleanOut;
    GVector n0;
    engine.GetNewellNormal(clean, n0);
    ASSERT_EQ(engine.OffsetPolygon(clean, cleanOut, 0.5, FALSE), 1);
    for (const Variant& v : variants(r)) {
      CArray<GPoint3D, GPoint3D&> a = gpoints(v.ring), out;
      GVector n;
      engine.GetNewellNormal(a, n);
      EXPECT_NEAR(n.x, n0.x, 1e-12) << v.name;
      EXPECT_NEAR(n.y, n0.y, 1e-12) << v.name;
      EXPECT_NEAR(n.z, n0.z, 1e-12) << v.name;
      EXPECT_EQ(engine.OffsetPolygon(a, out, 0.5, FALSE), 1) << v.name;
      // The offset keeps one output point for each input point, repeats included: a square with
      // one vertex doubled goes in as five points and comes out as five.
      EXPECT_EQ(out.GetSize(), a.GetSize()) << v.name;
    }
  }
}

// A triangle given as four points with one of them twice spans the triangle's plane.
TEST(GeomRepeatedPoints, PlaneAxesOfATriangleGivenAsFourPoints) {
  for (const Ring& r : rings()) {
    const double tri[3][3] = {{r[0].x, r[0].y, r[0].z}, {r[1].x, r[1].y, r[1].z}, {r[2].x, r[2].y, r[2].z}};
    double want[3][3];
    ASSERT_EQ(CGeomFunc::calcPlaneLocalVector(3, tri, want), 1);
    for (int k = 0; k < 3; ++k) {
      double quad[4][3];
      // j stands still once, after i == k, so vertex k is copied twice in a row: k = 1 gives the
      // vertices 0, 1, 1, 2.
      for (int i = 0, j = 0; i < 4; ++i) {
        for (int c = 0; c < 3; ++c) quad[i][c] = tri[j][c];
        if (i != k) ++j;
      }
      double axes[3][3];
      EXPECT_EQ(CGeomFunc::calcPlaneLocalVector(4, quad, axes), 1) << "doubled " << k;
      // The plane's normal, in either sense.
      const double dot = axes[2][0] * want[2][0] + axes[2][1] * want[2][1] + axes[2][2] * want[2][2];
      EXPECT_NEAR(std::fabs(dot), 1.0, 1e-12) << "doubled " << k;
    }
  }
}

}  // namespace
