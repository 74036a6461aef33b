// CGeomFunc: segment and polyline intersection, regions, convex hull, areas and planes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "tests/support/GeomRings.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/ArcUtil.h"
#include "zyrbase/geometry/GeomFunc.h"

namespace {

CArray<T_POINT2D> ring2(std::initializer_list<T_POINT2D> pts) {
  CArray<T_POINT2D> a;
  for (const T_POINT2D& p : pts) a.Add(p);
  return a;
}

CArray<T_POINT3D> ring3(std::initializer_list<T_POINT3D> pts) {
  CArray<T_POINT3D> a;
  for (const T_POINT3D& p : pts) a.Add(p);
  return a;
}

zyrtest::Ring reversed(zyrtest::Ring r) { return zyrtest::Ring(r.rbegin(), r.rend()); }

}  // namespace

// ---- Segment and polyline intersection

TEST(CGeomFunc_Intersect, SegmentPairsUnderBothTouchRules) {
  struct Case {
    double p1[3], p2[3], p3[3], p4[3];
    int noTouch, withTouch;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 1, 1, "crossing"},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, 0, 1, "shared end point"},
      {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, 1, 1, "T-junction"},
      {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, 1, 1, "partial overlap"},
      {{0, 0, 0}, {2, 0, 0}, {2.5, 0, 0}, {3, 0, 0}, 0, 0, "same line, apart"},
      {{0, 0, 0}, {1, 0, 0}, {1 + 1e-12, 0, 0}, {1, 1, 0}, 1, 1, "ends 1e-12 apart"},
      // Legs of about 900 m in millimetres: the perpendicular foot of the shared end on the
      // first leg rounds 1.16e-10 off it, which made the joint a T-junction.
      {{497370, -999329, 0}, {-416410, -774512, 0}, {-416410, -774512, 0}, {-206680, -994029, 0}, 0, 1,
       "shared end point of long segments"},
      {{0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {3, 0, 0}, 1, 1, "one inside the other"},
      {{0, 0, 0}, {2, 2, 0}, {0, 2, 1}, {2, 0, 1}, 0, 0, "skew in space"},
      // Exactly in one sloping plane, crossing at (1, 2, 3): the lines come out 1.7e-16 apart.
      {{0, -1, 1}, {2, 5, 5}, {0, 1, 3}, {2, 3, 3}, 1, 1, "crossing in a sloping plane"},
      {{0, -1, 1}, {2, 5, 5}, {0, 1, 3 + 1e-6}, {2, 3, 3 + 1e-6}, 0, 0, "passing 1e-6 apart"},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0, 0, "parallel"},
      {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {1.5, 0.4, 0}, 0, 0, "apart"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CGeomFunc::CheckLineIntersection(c.p1, c.p2, c.p3, c.p4, 0), c.noTouch) << c.what;
    EXPECT_EQ(CGeomFunc::CheckLineIntersection(c.p1, c.p2, c.p3, c.p4, 1), c.withTouch) << c.what;
  }
}

TEST(CGeomFunc_Intersect, SelfIntersectionOfClosedPolylines) {
  const CArray<T_POINT3D> square = ring3({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
  EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(square), 0);
  const CArray<T_POINT3D> eight = ring3({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}});
  EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(eight), 1);
  // An L shape is simple; folding its last edge back across the first is not.
  const CArray<T_POINT3D> ell =
      ring3({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}});
  EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(ell), 0);
  const CArray<T_POINT3D> fold = ring3({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, -1, 0}});
  EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(fold), 1);
  // Consecutive segments folding back onto each other overlap.
  const CArray<T_POINT3D> back = ring3({{0, 0, 0}, {2, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(back), 1);
  // Long legs far from the origin meet at their joints only.
  const CArray<T_POINT3D> longLegs =
      ring3({{497370, -999329, 0}, {-416410, -774512, 0}, {-206680, -994029, 0}, {497370, -999329, 0}});
  EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(longLegs), 0);

  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(ring3({{0, 0, 0}})), 0);
  EXPECT_EQ(asserts.count(), 1);
}

TEST(CGeomFunc_Intersect, CrossIntersectionOfTwoPolylines) {
  const CArray<T_POINT2D> a = ring2({{0, 0}, {1, 0}, {1, 1}});
  const CArray<T_POINT2D> touching = ring2({{1, 1}, {2, 2}});
  const CArray<T_POINT2D> crossing = ring2({{0.5, -1}, {0.5, 0.5}});
  const CArray<T_POINT2D> apart = ring2({{3, 3}, {4, 3}, {4, 4}});
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a, touching, 0), 0);
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a, touching, 1), 1);
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a, crossing, 0), 1);
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a, apart, 1), 0);

  const CArray<T_POINT3D> a3 = ring3({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  const CArray<T_POINT3D> t3 = ring3({{1, 1, 0}, {2, 2, 0}});
  const CArray<T_POINT3D> over = ring3({{0.5, 0.5, 1}, {0.5, 0.5, -1}});  // pierces nothing
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a3, t3), 1);
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a3, over), 0);
  // Diagonals of a parallelogram in a sloping plane cross at its centre (1, 2, 3).
  const CArray<T_POINT3D> diagonal = ring3({{-1, 3, 3}, {0, -1, 1}, {2, 5, 5}});
  const CArray<T_POINT3D> other = ring3({{0, 1, 3}, {2, 3, 3}});
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(diagonal, other), 1);

  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a, ring2({{0, 0}}), 1), 0);
  EXPECT_EQ(asserts.count(), 1);
  // Two single segments are polylines in their own right: answered without a report.
  asserts.clear();
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(crossing, ring2({{0, 0}, {1, 0}}), 0), 1);
  EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(ring3({{0, 0, 0}, {1, 0, 0}}), t3), 0);
  EXPECT_EQ(asserts.count(), 0);
}

// ---- Regions

TEST(CGeomFunc_Region, BoundingRectangle) {
  T_REGION2D r;
  r.Set(7, 7, 7, 7);
  EXPECT_EQ(CGeomFunc::GetMBR(CArray<T_POINT2D>(), r), 0);
  EXPECT_EQ(r.ptMin.x, 7.0);
  EXPECT_EQ(CGeomFunc::GetMBR(ring2({{2, -3}}), r), 1);
  EXPECT_EQ(r.ptMin.x, 2.0);
  EXPECT_EQ(r.ptMin.y, -3.0);
  EXPECT_EQ(r.ptMax.x, 2.0);
  EXPECT_EQ(r.ptMax.y, -3.0);
  EXPECT_EQ(CGeomFunc::GetMBR(ring2({{2, -3}, {-1, 4}, {5, 0}, {0, -6}}), r), 1);
  EXPECT_EQ(r.ptMin.x, -1.0);
  EXPECT_EQ(r.ptMin.y, -6.0);
  EXPECT_EQ(r.ptMax.x, 5.0);
  EXPECT_EQ(r.ptMax.y, 4.0);
}

TEST(CGeomFunc_Region, PointInRectangleStrictAndInclusive) {
  T_REGION2D r;
  r.Set(0, 0, 1, 1);
  struct Case {
    T_POINT2D p;
    int strict, inclusive;
  };
  const Case cases[] = {
      {{0.5, 0.5}, 1, 1},       {{1, 0.5}, 0, 1},        {{1.0000005, 0.5}, 0, 1},
      {{1.000002, 0.5}, 0, 0},  {{0, 0}, 0, 1},          {{-0.0000009, 1.0000009}, 0, 1},
      {{0.5, -0.00001}, 0, 0},  {{2, 2}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CGeomFunc::IsPointInRegion(c.p, r), c.strict) << c.p.x << "," << c.p.y;
    EXPECT_EQ(CGeomFunc::IsPointInRegion2(c.p, r, 0), c.strict) << c.p.x << "," << c.p.y;
    EXPECT_EQ(CGeomFunc::IsPointInRegion2(c.p, r, 1), c.inclusive) << c.p.x << "," << c.p.y;
  }
  zyrtest::AssertRecorder asserts;
  T_REGION2D inverted;
  inverted.Set(1, 0, 0, 1);
  EXPECT_EQ(CGeomFunc::IsPointInRegion(T_POINT2D(0.5, 0.5), inverted), 0);
  EXPECT_EQ(asserts.count(), 1);
}

TEST(CGeomFunc_Region, PointInTheCircularSegmentOfAnArc) {
  T_LINE_G upper;  // counter-clockwise from (1,0) to (-1,0) about the origin, through (0,1)
  upper.Set(T_POINT3D(1, 0, 0), T_POINT3D(-1, 0, 0), 1, T_POINT3D(0, 0, 0), T_POINT3D(0, 0, 1));
  struct Case {
    T_POINT2D p;
    int strict, inclusive;
  };
  const Case cases[] = {
      {{0, 0.5}, 1, 1}, {{0, -0.5}, 0, 0}, {{0, 0}, 0, 1},      {{0, 1}, 0, 1},
      {{0.7, 0.7}, 1, 1}, {{0.8, 0.8}, 0, 0}, {{0.5, 0}, 0, 1}, {{2, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CGeomFunc::IsPointInArc(c.p, upper, 0), c.strict) << c.p.x << "," << c.p.y;
    EXPECT_EQ(CGeomFunc::IsPointInArc(c.p, upper, 1), c.inclusive) << c.p.x << "," << c.p.y;
  }

  // A major arc of 270 degrees from (1,0) to (0,-1): its segment is the larger part of the
  // disc; a point near the missing quarter's corner lies outside it.
  T_LINE_G major;
  major.Set(T_POINT3D(1, 0, 0), T_POINT3D(0, -1, 0), 1, T_POINT3D(0, 0, 0), T_POINT3D(0, 0, 1));
  EXPECT_EQ(CGeomFunc::IsPointInArc(T_POINT2D(-0.5, 0.2), major, 0), 1);
  EXPECT_EQ(CGeomFunc::IsPointInArc(T_POINT2D(0, 0), major, 0), 1);
  EXPECT_EQ(CGeomFunc::IsPointInArc(T_POINT2D(0.6, -0.6), major, 0), 0);

  zyrtest::AssertRecorder asserts;
  T_LINE_G straight;
  straight.Set(T_POINT3D(0, 0, 0), T_POINT3D(1, 0, 0));
  EXPECT_EQ(CGeomFunc::IsPointInArc(T_POINT2D(0.5, 0), straight, 1), 0);
  EXPECT_EQ(asserts.count(), 1);
}

TEST(CGeomFunc_Region, ConvexHullOfASquare) {
  const CArray<T_POINT2D> sq = ring2({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  struct Case {
    T_POINT2D p;
    int inside;
  };
  const Case cases[] = {
      {{0.5, 0.5}, 1}, {{0.5, 0.2}, 1},  {{2, 0.5}, 0},     {{-0.0005, 0.0005}, 1},
      {{1, 1}, 1},     {{0.5, 0}, 1},    {{0, 0.5}, 1},     {{0.9, 0.95}, 1},
      {{0.5, 1.01}, 0}, {{-0.2, -0.2}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(sq, c.p), c.inside) << c.p.x << "," << c.p.y;

  const CArray<T_POINT2D> big = ring2({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(big, T_POINT2D(1100, 500)), 0);
  EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(big, T_POINT2D(999, 500)), 1);
  EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(CArray<T_POINT2D>(), T_POINT2D(0, 0)), 0);
}

// The hull of an L shape covers its notch; the vertices may come in any order.
TEST(CGeomFunc_Region, ConvexHullOfAnLShapeInAnyOrder) {
  const CArray<T_POINT2D> ell = ring2({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  const CArray<T_POINT2D> shuffled = ring2({{1, 1}, {0, 2}, {2, 0}, {0, 0}, {1, 2}, {2, 1}});
  struct Case {
    T_POINT2D p;
    int inside;
  };
  const Case cases[] = {
      {{0.5, 0.5}, 1}, {{1.5, 1.2}, 1},  // in the notch, under the hull's diagonal
      {{1.6, 1.6}, 0}, {{1.4, 1.4}, 1},
      {{2.1, 0.5}, 0}, {{0.5, 1.9}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(ell, c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(shuffled, c.p), c.inside) << c.p.x << "," << c.p.y;
  }
}

// A point on an edge of the hull that does not run through the first vertex: the two widest
// angles add up to exactly 180 degrees, and their cosines to 0 up to rounding.
TEST(CGeomFunc_Region, ConvexHullCountsPointsOnItsEdges) {
  struct Case {
    std::vector<T_POINT2D> vertices;
    T_POINT2D p;
  };
  const Case cases[] = {
      {{{2, 3}, {-4, 1}, {2, 1}}, {1, 1}},
      {{{20, 30}, {-40, 10}, {20, 10}}, {10, 10}},
      {{{11, -10}, {-9, -8}, {6, 2}}, {0, -2}},
      {{{3, -8}, {-1, 4}, {6, 4}, {-8, 2}, {-1, -8}, {7, 7}, {-8, -4}}, {-8, -3}},
      {{{-1, 0}, {-1, 2}, {-2, 1}, {0, 2}, {1, 2}, {1, -1}, {-1, -1}}, {1, 1}},
  };
  for (const Case& c : cases) {
    CArray<T_POINT2D> hull;
    for (const T_POINT2D& v : c.vertices) hull.Add(v);
    EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(hull, c.p), 1) << c.p.x << "," << c.p.y;
  }
}

// Seeded: lattice points on the edges of a brute-force hull of random lattice vertices are on
// the hull; points one lattice step outside an edge's midpoint are not.
TEST(CGeomFunc_Region, ConvexHullEdgesAgainstABruteForceHull) {
  std::mt19937 rng(20261227);
  std::uniform_int_distribution<int> coord(-12, 12), count(3, 8);
  auto cross = [](const T_POINT2D& o, const T_POINT2D& a, const T_POINT2D& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  int checked = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<T_POINT2D> v(static_cast<size_t>(count(rng)));
    for (T_POINT2D& p : v) p = T_POINT2D(coord(rng), coord(rng));
    CArray<T_POINT2D> input;
    for (const T_POINT2D& p : v) input.Add(p);
    // Hull edges: pairs with every vertex on their left or on their line, and some strictly left.
    for (const T_POINT2D& a : v) {
      for (const T_POINT2D& b : v) {
        if (a.x == b.x && a.y == b.y) continue;
        bool edge = true, strict = false;
        for (const T_POINT2D& q : v) {
          const double c = cross(a, b, q);
          if (c < 0) edge = false;
          if (c > 0) strict = true;
        }
        if (!edge || !strict) continue;
        const int dx = static_cast<int>(b.x - a.x), dy = static_cast<int>(b.y - a.y);
        const int g = std::gcd(std::abs(dx), std::abs(dy));
        for (int k = 0; k <= g; ++k) {
          const T_POINT2D on(a.x + k * dx / g, a.y + k * dy / g);
          EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(input, on), 1) << on.x << "," << on.y;
          ++checked;
        }
        // Just outside the edge's middle, by a step along its right normal.
        const double len = std::hypot(dx, dy);
        const T_POINT2D out((a.x + b.x) / 2 + 0.01 * dy / len, (a.y + b.y) / 2 - 0.01 * dx / len);
        EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(input, out), 0) << out.x << "," << out.y;
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

// Points of an arc's division and its chord: the hull is the circular segment, which agrees
// with the point-in-arc test away from the arc itself.
TEST(CGeomFunc_Region, ConvexHullOfArcPointsAgreesWithTheArcSegment) {
  const double up[3] = {0, 0, 1};
  CArray<T_POINT3D> pts;
  CArcUtil::MakeCurvPoints(T_POINT3D(3, 1, 0), T_POINT3D(-1, 3, 0), T_POINT3D(0, 0, 0), up, pts,
                           1, 1.0, nullptr);
  CArray<T_POINT2D> hull;
  for (int i = 0; i < pts.GetSize(); ++i) hull.Add(T_POINT2D(pts[i].x, pts[i].y));
  T_LINE_G arc;
  arc.Set(T_POINT3D(3, 1, 0), T_POINT3D(-1, 3, 0), 1, T_POINT3D(0, 0, 0), T_POINT3D(0, 0, 1));
  const double R = std::sqrt(10.0);
  int checked = 0;
  for (double x = -3.5; x <= 3.5; x += 0.25) {
    for (double y = -3.5; y <= 3.5; y += 0.25) {
      const double d = std::sqrt(x * x + y * y);
      // Leave out a band along the circle, where the chords of the division cut inside it,
      // and along the chord's line.
      const double side = (x - 3) * (3 - 1) - (y - 1) * (-1 - 3);
      if (std::fabs(d - R) < 0.01 || std::fabs(side) < 1e-6) continue;
      const T_POINT2D p(x, y);
      EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(hull, p), CGeomFunc::IsPointInArc(p, arc, 0))
          << x << "," << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 500);
}

// ---- Areas

TEST(CGeomFunc_Area, SquareWithAHole) {
  T_COMPLEX_POLYGON2D poly;
  poly.outer = zyrtest::ClosedRing(zyrtest::rectangle(0, 0, 10, 10));
  poly.holes.Add(zyrtest::ClosedRing(zyrtest::rectangle(3, 3, 5, 5)));
  EXPECT_DOUBLE_EQ(CGeomFunc::CalcPolyArea(poly), 96.0);
}

// Rings of either orientation and several holes, against the Green's-theorem integrator.
TEST(CGeomFunc_Area, PolygonWithHolesMatchesAnIndependentIntegral) {
  const zyrtest::Ring ell =
      zyrtest::RingBuilder().to(0, 0).to(12, 0).to(12, 3).to(4, 3).to(4, 9).to(0, 9).ring();
  const zyrtest::Ring h1 = zyrtest::rectangle(1, 1, 3, 2);
  const zyrtest::Ring h2 = zyrtest::RingBuilder().to(1, 4).to(3, 4).to(2, 8).ring();
  const zyrtest::Ring h3 =
      zyrtest::RingBuilder().to(6, 2.5).arc(8, 1.5, 1.0, 180, 360, 16).to(10, 2.5).ring();

  T_COMPLEX_POLYGON2D poly;
  poly.outer = zyrtest::ClosedRing(reversed(ell));  // clockwise outer ring
  poly.holes.Add(zyrtest::ClosedRing(h1));
  poly.holes.Add(zyrtest::ClosedRing(reversed(h2)));
  poly.holes.Add(zyrtest::ClosedRing(h3));
  const zyrtest::AreaProps ref = zyrtest::integrate({ell}, {h1, h2, h3});
  EXPECT_NEAR(CGeomFunc::CalcPolyArea(poly), ref.area, 1e-9);
  // Outer L: 12*3 + 4*6 = 60; holes 2, 4 and the rest.
  EXPECT_NEAR(zyrtest::integrate({ell}).area, 60.0, 1e-12);
}

// A holed L plate 0.1 across, 1e5 from the origin: the products of absolute positions (about
// 1e10) cancel and leave the area with a few digits; about a vertex of each ring it keeps them.
// The reference is the plate integrated at the origin.
TEST(CGeomFunc_Area, APlateFarFromTheOriginKeepsItsArea) {
  const zyrtest::Ring outer =
      zyrtest::RingBuilder().to(0, 0).to(0.1, 0).to(0.1, 0.02).to(0.03, 0.02).to(0.03, 0.1).to(0, 0.1).ring();
  const zyrtest::Ring hole = zyrtest::rectangle(0.005, 0.03, 0.02, 0.08);
  const double want = zyrtest::integrate({outer}, {hole}).area;
  for (const double at : {0.0, 1e5}) {
    SCOPED_TRACE(at);
    const auto moved = [&](const zyrtest::Ring& r) {
      zyrtest::Ring out;
      for (const auto& p : r) out.push_back({p.x + at, p.y - at});
      return out;
    };
    T_COMPLEX_POLYGON2D poly;
    poly.outer = zyrtest::ClosedRing(moved(outer));
    poly.holes.Add(zyrtest::ClosedRing(moved(hole)));
    // The moved vertices themselves are rounded to about 1e-11 there.
    EXPECT_NEAR(CGeomFunc::CalcPolyArea(poly), want, 1e-8 * want);
  }
}

TEST(CGeomFunc_Area, RingsOfFewerThanThreeEdgesCountNothing) {
  zyrtest::AssertRecorder asserts;
  T_COMPLEX_POLYGON2D poly;
  poly.outer = zyrtest::ClosedRing(zyrtest::rectangle(0, 0, 2, 2));
  T_POLYGON2D sliver;
  sliver.points.Add(T_POINT2D(0, 0));
  sliver.points.Add(T_POINT2D(1, 1));
  sliver.points.Add(T_POINT2D(0, 0));
  poly.holes.Add(sliver);
  EXPECT_DOUBLE_EQ(CGeomFunc::CalcPolyArea(poly), 4.0);
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_EQ(CGeomFunc::CalcPolyArea(T_COMPLEX_POLYGON2D()), 0.0);
}

// ---- Planes

TEST(CGeomFunc_Plane, PlanePointsSkipCollinearEdges) {
  double plane[3][3];
  ASSERT_EQ(CGeomFunc::GetPlanePoint(ring3({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}), plane),
            1);
  const double want[3][3] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(plane[r][k], want[r][k]);

  ASSERT_EQ(CGeomFunc::GetPlanePoint(ring3({{1, 1, 1}, {2, 1, 1}, {2, 3, 1}, {1, 3, 1}}), plane),
            1);
  EXPECT_EQ(plane[2][0], 2.0);
  EXPECT_EQ(plane[2][1], 3.0);

  EXPECT_EQ(CGeomFunc::GetPlanePoint(ring3({{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {-2, -2, -2}}), plane),
            0);
  // Three points are enough: they are the plane's points themselves.
  ASSERT_EQ(CGeomFunc::GetPlanePoint(ring3({{1, 2, 3}, {4, 2, 3}, {1, 6, 5}}), plane), 1);
  const double three[3][3] = {{1, 2, 3}, {4, 2, 3}, {1, 6, 5}};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(plane[r][k], three[r][k]);
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CGeomFunc::GetPlanePoint(ring3({{0, 0, 0}, {1, 1, 1}}), plane), 0);
  EXPECT_EQ(asserts.count(), 1);
}

// A short step off the first edge's line whose end lies within 0.1 degree of that line seen from
// the first point: the plane's third point is that end, not the point before it on the line (which
// left the three collinear and the plane undefined).
TEST(CGeomFunc_Plane, PlanePointsAfterAShortStepOffTheFirstLine) {
  // A 1000 x 500 plate with its corners chamfered by 0.5, listed from the first chamfer.
  const double plate[8][2] = {{0.5, 0},   {999.5, 0},   {1000, 0.5}, {1000, 499.5},
                              {999.5, 500}, {0.5, 500}, {0, 499.5},  {0, 0.5}};
  CArray<T_POINT3D> flat, upright;
  for (const auto& p : plate) {
    flat.Add(T_POINT3D(p[0], p[1], 0));
    upright.Add(T_POINT3D(p[0], 0, p[1]));
  }
  double plane[3][3];
  ASSERT_EQ(CGeomFunc::GetPlanePoint(flat, plane), 1);
  EXPECT_EQ(plane[1][0], 999.5);
  EXPECT_EQ(plane[2][0], 1000.0);
  EXPECT_EQ(plane[2][1], 0.5);
  const double tol = 0.001;
  EXPECT_EQ(CGeomFunc::IsSamePlane(flat, tol), 1);
  EXPECT_EQ(CGeomFunc::IsSamePlane(upright, tol), 1);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(500, 250, 0), flat, tol), 1);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(500, 0, 250), upright, tol), 1);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(500, 0, 600), upright, tol), 0);

  // The same after two points in line with the first edge.
  ASSERT_EQ(CGeomFunc::GetPlanePoint(ring3({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2.0001, 0.0001, 0}}), plane), 1);
  EXPECT_EQ(plane[2][0], 2.0001);
  EXPECT_EQ(plane[2][1], 0.0001);
  // A point off the line before a step back to it stays the third point.
  ASSERT_EQ(CGeomFunc::GetPlanePoint(ring3({{0, 0, 0}, {1, 0, 0}, {2, 0.001, 0}, {2.5, 0, 0}}), plane), 1);
  EXPECT_EQ(plane[2][0], 2.0);
  EXPECT_EQ(plane[2][1], 0.001);
}

TEST(CGeomFunc_Plane, SamePlaneWithinTheTolerance) {
  double tol = 1e-6;
  EXPECT_EQ(CGeomFunc::IsSamePlane(ring3({{0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}}), tol), 1);
  // A plane tilted about the y axis: z = x.
  EXPECT_EQ(CGeomFunc::IsSamePlane(ring3({{0, 0, 0}, {1, 0, 1}, {1, 5, 1}, {-3, 2, -3}}), tol), 1);
  EXPECT_EQ(CGeomFunc::IsSamePlane(ring3({{0, 0, 0}, {1, 0, 1}, {1, 5, 1}, {-3, 2, -2.99}}), tol),
            0);
  tol = 0.1;
  EXPECT_EQ(CGeomFunc::IsSamePlane(ring3({{0, 0, 0}, {1, 0, 1}, {1, 5, 1}, {-3, 2, -2.99}}), tol),
            1);
}

TEST(CGeomFunc_Plane, PointInAPlanarPolylineInSpace) {
  double tol = 0.001;
  const CArray<T_POINT3D> wall = ring3({{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}});
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(0, 0.5, 0.5), wall, tol), 1);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(0.5, 0.5, 0.5), wall, tol), 0);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(0, 1.5, 0.5), wall, tol), 0);
  // The caller's polyline is not turned.
  EXPECT_EQ(wall[2].y, 1.0);
  EXPECT_EQ(wall[2].z, 1.0);

  // A tilted square of side 2 in the plane z = x + y, through (1, 1, 2).
  const CArray<T_POINT3D> tilted = ring3({{0, 0, 0}, {2, 0, 2}, {2, 2, 4}, {0, 2, 2}});
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(1, 1, 2), tilted, tol), 1);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(1.9, 0.1, 2), tilted, tol), 1);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(2.5, 1, 3.5), tilted, tol), 0);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(1, 1, 2.5), tilted, tol), 0);

  // A floor facing down keeps its plan.
  const CArray<T_POINT3D> floor = ring3({{0, 0, 3}, {0, 4, 3}, {4, 4, 3}, {4, 0, 3}});
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(1, 3, 3), floor, tol), 1);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(5, 3, 3), floor, tol), 0);

  // Away from the origin: only the polyline's own vertices bound it, so a point between the
  // polyline and the origin's foot in its plane is outside.
  const CArray<T_POINT3D> apart = ring3({{2, 2, 5}, {4, 2, 5}, {4, 4, 5}, {2, 4, 5}});
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(3, 3, 5), apart, tol), 1);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(1, 1, 5), apart, tol), 0);
  EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(T_POINT3D(0.5, 1.5, 5), apart, tol), 0);
}
