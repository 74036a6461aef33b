// CGeomFunc polygon union, intersection and subtraction: hand-worked results, refusals, and
// areas checked against the scan-beam clipper over generated integer-grid pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "tests/support/GeomRings.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/ScanBeamClip.h"
#include "zyrbase/geometry/GeomFunc.h"
#include "zyrbase/polygon/kpc_clip.h"

using zyrtest::Pt;
using zyrtest::Ring;

namespace {

using Result = CArray<T_COMPLEX_POLYGON2D>;

double outputArea(const T_COMPLEX_POLYGON2D& p) {
  return CGeomFunc::CalcPolyArea(zyrtest::Reclosed(p));
}

double outputArea(const Result& r, int from = 0) {
  double a = 0.0;
  for (int k = from; k < r.GetSize(); ++k) a += outputArea(r[k]);
  return a;
}

double inputArea(const T_COMPLEX_POLYGON2D& p) { return CGeomFunc::CalcPolyArea(p); }

bool repeatsVertex(const T_POLYGON2D& ring) {
  std::set<std::pair<double, double>> seen;
  for (int k = 0; k < ring.points.GetSize(); ++k)
    if (!seen.insert({ring.points[k].x, ring.points[k].y}).second) return true;
  return false;
}

::testing::AssertionResult wellFormed(const Result& r) {
  for (int k = 0; k < r.GetSize(); ++k) {
    if (r[k].outer.points.GetSize() < 3) return ::testing::AssertionFailure() << "piece " << k << " has no outer ring";
    if (repeatsVertex(r[k].outer)) return ::testing::AssertionFailure() << "piece " << k << " repeats a vertex";
    for (int h = 0; h < r[k].holes.GetSize(); ++h)
      if (repeatsVertex(r[k].holes[h]))
        return ::testing::AssertionFailure() << "hole " << h << " of piece " << k << " repeats a vertex";
  }
  return ::testing::AssertionSuccess();
}

// No vertex right after itself, nor the first again at the end.
::testing::AssertionResult noStutter(const Result& r) {
  const auto ok = [](const T_POLYGON2D& ring) {
    const int n = ring.points.GetSize();
    for (int k = 0; k < n; ++k) {
      const T_POINT2D& a = ring.points[k];
      const T_POINT2D& b = ring.points[(k + 1) % n];
      if (a.x == b.x && a.y == b.y) return false;
    }
    return n >= 3;
  };
  for (int k = 0; k < r.GetSize(); ++k) {
    if (!ok(r[k].outer)) return ::testing::AssertionFailure() << "outer ring of piece " << k;
    for (int h = 0; h < r[k].holes.GetSize(); ++h)
      if (!ok(r[k].holes[h])) return ::testing::AssertionFailure() << "hole " << h << " of piece " << k;
  }
  return ::testing::AssertionSuccess();
}

Ring square(double x0, double y0, double size) { return zyrtest::rectangle(x0, y0, x0 + size, y0 + size); }

enum Op { kUnite, kIntersect, kSubtract };

int run(Op op, const T_COMPLEX_POLYGON2D& a, const T_COMPLEX_POLYGON2D& b, Result& out) {
  switch (op) {
    case kUnite: return CGeomFunc::Union2Polygon(a, b, out);
    case kIntersect: return CGeomFunc::Intersect2Polygon(a, b, out);
    default: return CGeomFunc::Subtract2Polygon(a, b, out, 0.001);
  }
}

}  // namespace

// ---- Hand-worked results

TEST(CGeomFunc_Boolean, OverlappingSquares) {
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(square(0, 0, 2));
  const T_COMPLEX_POLYGON2D b = zyrtest::ClosedPolygon(square(1, 1, 2));
  struct Case {
    Op op;
    double area;
    int vertices;
  } cases[] = {{kUnite, 7.0, 8}, {kIntersect, 1.0, 4}, {kSubtract, 3.0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.op));
    Result out;
    ASSERT_EQ(run(c.op, a, b, out), 1);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out[0].outer.points.GetSize(), c.vertices);
    EXPECT_EQ(out[0].holes.GetSize(), 0);
    EXPECT_NEAR(outputArea(out), c.area, 1e-12);
    EXPECT_TRUE(wellFormed(out));
  }
}

TEST(CGeomFunc_Boolean, SquareAndCentredSquareInside) {
  const T_COMPLEX_POLYGON2D big = zyrtest::ClosedPolygon(square(0, 0, 4));
  const T_COMPLEX_POLYGON2D small = zyrtest::ClosedPolygon(square(1, 1, 2));
  Result diff;
  ASSERT_EQ(CGeomFunc::Subtract2Polygon(big, small, diff, 0.001), 1);
  ASSERT_EQ(diff.GetSize(), 1);
  ASSERT_EQ(diff[0].holes.GetSize(), 1);
  EXPECT_EQ(diff[0].outer.points.GetSize(), 4);
  EXPECT_EQ(diff[0].holes[0].points.GetSize(), 4);
  T_COMPLEX_POLYGON2D outerOnly;
  outerOnly.outer = zyrtest::Reclosed(diff[0].outer);
  EXPECT_NEAR(CGeomFunc::CalcPolyArea(outerOnly), 16.0, 1e-12);
  EXPECT_NEAR(outputArea(diff), 12.0, 1e-12);

  Result uni, inter;
  ASSERT_EQ(CGeomFunc::Union2Polygon(big, small, uni), 1);
  ASSERT_EQ(uni.GetSize(), 1);
  EXPECT_EQ(uni[0].holes.GetSize(), 0);
  EXPECT_NEAR(outputArea(uni), 16.0, 1e-12);
  ASSERT_EQ(CGeomFunc::Intersect2Polygon(big, small, inter), 1);
  ASSERT_EQ(inter.GetSize(), 1);
  EXPECT_NEAR(outputArea(inter), 4.0, 1e-12);
  EXPECT_TRUE(wellFormed(diff) && wellFormed(uni) && wellFormed(inter));
}

TEST(CGeomFunc_Boolean, DisjointSquares) {
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(square(0, 0, 1));
  const T_COMPLEX_POLYGON2D b = zyrtest::ClosedPolygon(square(3, 0, 1));
  Result uni, inter, diff;
  ASSERT_EQ(CGeomFunc::Union2Polygon(a, b, uni), 1);
  ASSERT_EQ(uni.GetSize(), 2);
  EXPECT_NEAR(outputArea(uni[0]), 1.0, 1e-12);
  EXPECT_NEAR(outputArea(uni[1]), 1.0, 1e-12);
  // The first square's domain comes first.
  EXPECT_LT(uni[0].outer.points[0].x, 2.0);
  EXPECT_GT(uni[1].outer.points[0].x, 2.0);
  // An empty intersection is a result, not a failure.
  EXPECT_EQ(CGeomFunc::Intersect2Polygon(a, b, inter), 1);
  EXPECT_EQ(inter.GetSize(), 0);
  // Nothing is taken away: the difference is the first square.
  ASSERT_EQ(CGeomFunc::Subtract2Polygon(a, b, diff, 0.001), 1);
  ASSERT_EQ(diff.GetSize(), 1);
  EXPECT_EQ(diff[0].outer.points.GetSize(), 4);
  EXPECT_NEAR(outputArea(diff), 1.0, 1e-12);
  for (int k = 0; k < 4; ++k) EXPECT_LT(diff[0].outer.points[k].x, 1.0 + 1e-12);
}

TEST(CGeomFunc_Boolean, SquaresSharingAnEdge) {
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(square(0, 0, 1));
  const T_COMPLEX_POLYGON2D b = zyrtest::ClosedPolygon(square(1, 0, 1));
  Result uni, inter, diff;
  ASSERT_EQ(CGeomFunc::Union2Polygon(a, b, uni), 1);
  ASSERT_EQ(uni.GetSize(), 1);
  EXPECT_EQ(uni[0].outer.points.GetSize(), 4);
  EXPECT_NEAR(outputArea(uni), 2.0, 1e-12);
  EXPECT_EQ(CGeomFunc::Intersect2Polygon(a, b, inter), 1);
  EXPECT_EQ(inter.GetSize(), 0);
  ASSERT_EQ(CGeomFunc::Subtract2Polygon(a, b, diff, 0.001), 1);
  ASSERT_EQ(diff.GetSize(), 1);
  EXPECT_NEAR(outputArea(diff), 1.0, 1e-12);
}

TEST(CGeomFunc_Boolean, IdenticalPolygons) {
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}});
  Result uni, inter, diff;
  ASSERT_EQ(CGeomFunc::Union2Polygon(a, a, uni), 1);
  ASSERT_EQ(uni.GetSize(), 1);
  EXPECT_NEAR(outputArea(uni), 4.0, 1e-12);
  ASSERT_EQ(CGeomFunc::Intersect2Polygon(a, a, inter), 1);
  ASSERT_EQ(inter.GetSize(), 1);
  EXPECT_NEAR(outputArea(inter), 4.0, 1e-12);
  EXPECT_EQ(CGeomFunc::Subtract2Polygon(a, a, diff, 0.001), 1);
  EXPECT_EQ(diff.GetSize(), 0);
}

TEST(CGeomFunc_Boolean, UAndBarAcrossBothArms) {
  const T_COMPLEX_POLYGON2D u = zyrtest::ClosedPolygon({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  const T_COMPLEX_POLYGON2D bar = zyrtest::ClosedPolygon(zyrtest::rectangle(-1, 2, 4, 2.5));
  Result inter;
  ASSERT_EQ(CGeomFunc::Intersect2Polygon(u, bar, inter), 1);
  ASSERT_EQ(inter.GetSize(), 2);
  EXPECT_NEAR(outputArea(inter[0]), 0.5, 1e-12);
  EXPECT_NEAR(outputArea(inter[1]), 0.5, 1e-12);
  // The bar closes the U's gap: the union has a hole.
  Result uni;
  ASSERT_EQ(CGeomFunc::Union2Polygon(u, bar, uni), 1);
  ASSERT_EQ(uni.GetSize(), 1);
  EXPECT_EQ(uni[0].holes.GetSize(), 1);
  EXPECT_NEAR(outputArea(uni), 7.0 + 2.5 - 1.0, 1e-12);
  EXPECT_TRUE(wellFormed(inter) && wellFormed(uni));
}

TEST(CGeomFunc_Boolean, AHoleTouchingTheResultBoundaryAtAVertexStaysAHole) {
  // The band's triangular hole touches the square's left side at (0, 2): the intersection's
  // outer ring passes round the hole there, which must not come out as a piece of its own.
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(square(0, 0, 4));
  const T_COMPLEX_POLYGON2D band = zyrtest::ClosedPolygon(zyrtest::rectangle(-2, 1, 6, 3), {{{0, 2}, {1, 1.5}, {1, 2.5}}});
  Result inter, diff;
  ASSERT_EQ(CGeomFunc::Intersect2Polygon(a, band, inter), 1);
  ASSERT_EQ(inter.GetSize(), 1);
  EXPECT_NEAR(outputArea(inter), 8.0 - 0.5, 1e-12);
  ASSERT_EQ(CGeomFunc::Subtract2Polygon(a, band, diff, 0.001), 1);
  EXPECT_NEAR(outputArea(diff), 16.0 - 7.5, 1e-12);
}

TEST(CGeomFunc_Boolean, AnInputHoleTouchingItsOuterRingAtAVertex) {
  // The hole's vertex (0, 2) is a vertex of the outer ring too (on an edge it would be refused).
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}}, {{{0, 2}, {1, 1.5}, {1, 2.5}}});
  const T_COMPLEX_POLYGON2D far = zyrtest::ClosedPolygon(square(10, 0, 1));
  const T_COMPLEX_POLYGON2D left = zyrtest::ClosedPolygon(zyrtest::rectangle(-1, -1, 2, 5));
  Result uni, inter, diff;
  ASSERT_EQ(CGeomFunc::Union2Polygon(a, far, uni), 1);
  EXPECT_NEAR(outputArea(uni), 16.0 - 0.5 + 1.0, 1e-12);
  ASSERT_EQ(CGeomFunc::Intersect2Polygon(a, left, inter), 1);
  EXPECT_NEAR(outputArea(inter), 8.0 - 0.5, 1e-12);
  ASSERT_EQ(CGeomFunc::Subtract2Polygon(left, a, diff, 0.001), 1);
  EXPECT_NEAR(outputArea(diff), 18.0 - 8.0 + 0.5, 1e-12);
}

TEST(CGeomFunc_Boolean, AHoleVertexJustOutsideButWithinTheToleranceOfAnOuterVertexTouchesIt) {
  // Each hole has one vertex 0.0005 to 0.0007 outside the outer ring, within the tolerance 0.001 of an outer
  // vertex: the hole counts as touching the ring there. The cases differ in the edges that meet at that vertex,
  // since the distance to them decides it: a corner of two axis edges, a slanted edge ending at the vertex, and
  // a short edge of 0.5 ending there. Areas with the hole snapped to the vertex (the shift moves them < 0.01).
  struct Case {
    const char* what;
    Ring outer, hole;
    double area;  // outer ring less the hole
  };
  const Case cases[] = {
      // 100 - triangle (10,12) (6,11) (8,8) of area |38 - 40 + 16| / 2 = 7
      {"corner", zyrtest::rectangle(0, 2, 10, 12), {{10.0005, 12.0005}, {6, 11}, {8, 8}}, 93.0},
      // 100 + the triangle (10,2) (12,2) (10,7) of area 5, less the triangle (10,7) (6,5) (6,9) of area 8
      {"slanted", {{0, 2}, {12, 2}, {10, 7}, {10, 12}, {0, 12}}, {{10.0005, 7.0003}, {6, 5}, {6, 9}}, 97.0},
      {"short edge", {{0, 2}, {10, 2}, {10, 6.5}, {10, 7}, {10, 12}, {0, 12}}, {{10.0007, 7.0005}, {6, 5}, {6, 9}},
       92.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result uni;
    ASSERT_EQ(CGeomFunc::Union2Polygon(zyrtest::ClosedPolygon(c.outer, {c.hole}), zyrtest::ClosedPolygon(square(20, 0, 1)), uni), 1);
    EXPECT_NEAR(outputArea(uni), c.area + 1.0, 0.01);
  }
}

TEST(CGeomFunc_Boolean, ASquareInTheHoleTouchingItsSidesIsUnitedWithTheRest) {
  // The square 0..10 with the hole 3..7 and a square inside the hole. Where the square shares
  // two sides with the hole, the union's area domain was sampled at (7, 7), a corner of both
  // operands that neither counts as inside, and the whole result (area 93) was lost while the
  // call answered 1. Areas by hand: 100 - 16 + the square's area.
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(square(0, 0, 10), {square(3, 3, 4)});
  struct Case {
    double x0, y0, x1, y1;
    int pieces;
  };
  const Case cases[] = {
      {4, 4, 6, 6, 2},  // clear of the hole's sides: an island of its own
      {4, 4, 7, 6, 1},  // one side shared
      {4, 4, 7, 7, 1},  // two sides shared, in the hole's upper right corner
      {3, 3, 5, 5, 1},  // two sides shared, lower left corner
      {3, 4, 7, 7, 1},  // three sides shared
      {3, 3, 7, 7, 1},  // fills the hole
  };
  for (const Case& c : cases) {
    const T_COMPLEX_POLYGON2D b = zyrtest::ClosedPolygon(zyrtest::rectangle(c.x0, c.y0, c.x1, c.y1));
    const double expected = 84.0 + (c.x1 - c.x0) * (c.y1 - c.y0);
    for (const bool swapped : {false, true}) {
      Result uni;
      ASSERT_EQ(CGeomFunc::Union2Polygon(swapped ? b : a, swapped ? a : b, uni), 1);
      EXPECT_EQ(uni.GetSize(), c.pieces) << c.x0 << " " << c.y0 << " " << c.x1 << " " << c.y1 << " " << swapped;
      EXPECT_NEAR(outputArea(uni), expected, 1e-12) << c.x0 << " " << c.y0 << " " << c.x1 << " " << c.y1;
      EXPECT_TRUE(wellFormed(uni));
    }
  }
}

TEST(CGeomFunc_Boolean, AResultWhoseFacetCentroidsLieOnTheOperandsIsSampledInsideAFacet) {
  // The U (0..6 square less the notch 2..4 x 2..6) united with the bar 0..4 x 2..6 is the
  // square 0..6, two facets whose centroids (4, 2) and (2, 4) are a corner of both operands
  // and a point on the U's side: the square was lost (area 36 by hand).
  // The bar 1..4 x 2..6 likewise, where the points half-way from those centroids to the
  // corners lie on sides of the operands' facets too.
  const T_COMPLEX_POLYGON2D u = zyrtest::ClosedPolygon({{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}});
  for (const double left : {0.0, 1.0}) {
    const T_COMPLEX_POLYGON2D bar = zyrtest::ClosedPolygon(zyrtest::rectangle(left, 2, 4, 6));
    Result uni;
    ASSERT_EQ(CGeomFunc::Union2Polygon(u, bar, uni), 1);
    ASSERT_EQ(uni.GetSize(), 1) << left;
    EXPECT_NEAR(outputArea(uni), 36.0, 1e-12) << left;
    EXPECT_EQ(uni[0].holes.GetSize(), 0);
  }

  // The square 0..10 with the hole 7..9 x 6..8, less the square 6..9 x 5..8 with the hole
  // 7..8 x 6..7 (inside the first one's hole): the square with the hole 6..9 x 5..8, area 91.
  // The hole came back as an island of area of its own as well (area 100).
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(square(0, 0, 10), {zyrtest::rectangle(7, 6, 9, 8)});
  const T_COMPLEX_POLYGON2D b = zyrtest::ClosedPolygon(zyrtest::rectangle(6, 5, 9, 8), {zyrtest::rectangle(7, 6, 8, 7)});
  Result diff;
  ASSERT_EQ(CGeomFunc::Subtract2Polygon(a, b, diff, 0.001), 1);
  ASSERT_EQ(diff.GetSize(), 1);
  EXPECT_NEAR(outputArea(diff), 91.0, 1e-12);
  EXPECT_TRUE(wellFormed(diff));
}

TEST(CGeomFunc_Boolean, AHoleOutsideItsOuterRingIsRefused) {
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(square(0, 0, 2), {square(5, 5, 1)});
  Result out;
  for (const Op op : {kUnite, kIntersect, kSubtract}) {
    EXPECT_EQ(run(op, a, zyrtest::ClosedPolygon(square(1, 1, 2)), out), 0);
    EXPECT_EQ(run(op, zyrtest::ClosedPolygon(square(1, 1, 2)), a, out), 0);
  }
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(CGeomFunc_Boolean, RefusedInputsAppendNothingAndAnswer0) {
  const T_COMPLEX_POLYGON2D good = zyrtest::ClosedPolygon(square(0, 0, 2));
  T_COMPLEX_POLYGON2D unclosed;
  for (const Pt& p : square(1, 1, 2)) unclosed.outer.points.Add(T_POINT2D(p.x, p.y));
  T_COMPLEX_POLYGON2D repeated = zyrtest::ClosedPolygon({{1, 1}, {3, 1}, {3, 1}, {3, 3}, {1, 3}});
  T_COMPLEX_POLYGON2D empty;
  for (const T_COMPLEX_POLYGON2D* bad : {&unclosed, &repeated, &empty}) {
    for (const Op op : {kUnite, kIntersect, kSubtract}) {
      Result out;
      EXPECT_EQ(run(op, good, *bad, out), 0);
      EXPECT_EQ(run(op, *bad, good, out), 0);
      EXPECT_EQ(out.GetSize(), 0);
    }
  }
}

TEST(CGeomFunc_Boolean, PrefilledOutputKeepsItsElements) {
  Result out;
  out.Add(zyrtest::ClosedPolygon(square(10, 10, 1)));
  ASSERT_EQ(CGeomFunc::Union2Polygon(zyrtest::ClosedPolygon(square(0, 0, 2)), zyrtest::ClosedPolygon(square(1, 1, 2)), out), 1);
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_EQ(out[0].outer.points.GetSize(), 5);  // untouched, still closed as handed in
  EXPECT_NEAR(outputArea(out, 1), 7.0, 1e-12);
  // A refusal leaves the output as it was.
  T_COMPLEX_POLYGON2D bad = zyrtest::ClosedPolygon({{0, 0}, {0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(CGeomFunc::Intersect2Polygon(bad, zyrtest::ClosedPolygon(square(0, 0, 1)), out), 0);
  EXPECT_EQ(out.GetSize(), 2);
}

TEST(CGeomFunc_Boolean, ASubtractionToleranceThatJoinsNothingIsARefusal) {
  // Without a positive tolerance no two edges share an end point: no section can be built.
  for (const double tolerance : {0.0, -1.0, std::nan("")}) {
    Result out;
    EXPECT_EQ(CGeomFunc::Subtract2Polygon(zyrtest::ClosedPolygon(square(0, 0, 2)), zyrtest::ClosedPolygon(square(1, 1, 2)), out, tolerance), 0);
    EXPECT_EQ(out.GetSize(), 0);
  }
}

TEST(CGeomFunc_Boolean, SubtractionUsesTheCallersTolerance) {
  // Vertices 0.01 apart are one point for a tolerance of 0.05, so the slightly shifted square
  // coincides with the first: nothing is left.
  const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(square(0, 0, 2));
  const T_COMPLEX_POLYGON2D b = zyrtest::ClosedPolygon(square(0.01, 0, 2));
  Result coarse, fine;
  EXPECT_EQ(CGeomFunc::Subtract2Polygon(a, b, coarse, 0.05), 1);
  EXPECT_EQ(coarse.GetSize(), 0);
  ASSERT_EQ(CGeomFunc::Subtract2Polygon(a, b, fine, 0.001), 1);
  ASSERT_EQ(fine.GetSize(), 1);
  EXPECT_NEAR(outputArea(fine), 0.02, 1e-12);
}

// ---- Second method: the scan-beam clipper on generated integer-grid pairs

namespace {

struct IPt {
  int64_t x, y;
  bool operator==(const IPt& o) const { return x == o.x && y == o.y; }
};
using IRing = std::vector<IPt>;

int64_t cross(const IPt& o, const IPt& a, const IPt& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool onSegment(const IPt& a, const IPt& b, const IPt& p) {
  return cross(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Closed segments share a point.
bool segmentsMeet(const IPt& a, const IPt& b, const IPt& c, const IPt& d) {
  const int64_t d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return onSegment(a, b, c) || onSegment(a, b, d) || onSegment(c, d, a) || onSegment(c, d, b);
}

// No two edges meet except neighbours at their shared vertex, and neighbours do not fold back.
bool simple(const IRing& r) {
  const size_t n = r.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    const IPt &a = r[i], &b = r[(i + 1) % n];
    if (a == b) return false;
    for (size_t j = i + 1; j < n; ++j) {
      const IPt &c = r[j], &d = r[(j + 1) % n];
      const bool next = j == i + 1, prev = i == 0 && j == n - 1;
      if (next) {
        if (onSegment(a, b, d) || onSegment(c, d, a)) return false;
      } else if (prev) {
        if (onSegment(a, b, c) || onSegment(c, d, b)) return false;
      } else if (segmentsMeet(a, b, c, d)) {
        return false;
      }
    }
  }
  return true;
}

bool strictlyInside(const IRing& r, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
    const double ax = double(r[i].x), ay = double(r[i].y), bx = double(r[j].x), by = double(r[j].y);
    if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) in = !in;
  }
  return in;
}

bool ringsApart(const IRing& a, const IRing& b) {
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j)
      if (segmentsMeet(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return false;
  return true;
}

// A star-shaped ring of integer vertices round (cx, cy), in a random orientation.
IRing starRing(std::mt19937& rng, int cx, int cy, int rmin, int rmax) {
  std::uniform_int_distribution<int> count(3, 9), radius(rmin, rmax);
  std::uniform_real_distribution<double> angle(0.0, 2.0 * M_PI);
  std::vector<double> angles(size_t(count(rng)));
  for (double& a : angles) a = angle(rng);
  std::sort(angles.begin(), angles.end());
  IRing r;
  for (const double a : angles) {
    const int rad = radius(rng);
    r.push_back({cx + int64_t(std::lround(rad * std::cos(a))), cy + int64_t(std::lround(rad * std::sin(a)))});
  }
  if (rng() % 2) std::reverse(r.begin(), r.end());
  return r;
}

struct GridPolygon {
  IRing outer;
  std::vector<IRing> holes;
};

GridPolygon gridPolygon(std::mt19937& rng, int cx, int cy) {
  while (true) {
    GridPolygon p;
    p.outer = starRing(rng, cx, cy, 3, 7);
    if (!simple(p.outer) || !strictlyInside(p.outer, cx + 0.01, cy + 0.013)) continue;
    if (rng() % 2) {
      IRing hole = {{cx - 1, cy - 1}, {cx + 1, cy - 1}, {cx + 1, cy + 1}, {cx - 1, cy + 1}};
      if (rng() % 2) hole = {{cx - 1, cy - 1}, {cx + 1, cy}, {cx, cy + 1}};
      bool inside = ringsApart(p.outer, hole);
      for (const IPt& v : hole) inside = inside && strictlyInside(p.outer, double(v.x), double(v.y));
      if (inside) p.holes.push_back(hole);
    }
    return p;
  }
}

Ring toRing(const IRing& r) {
  Ring out;
  for (const IPt& p : r) out.push_back({double(p.x), double(p.y)});
  return out;
}

T_COMPLEX_POLYGON2D toPolygon(const GridPolygon& g) {
  std::vector<Ring> holes;
  for (const IRing& h : g.holes) holes.push_back(toRing(h));
  return zyrtest::ClosedPolygon(toRing(g.outer), holes);
}

zyrtest::ClipPolygon toClip(const GridPolygon& g) {
  zyrtest::ClipPolygon out{{toRing(g.outer)}, {}};
  for (const IRing& h : g.holes) out.holes.push_back(toRing(h));
  return out;
}

double clipperArea(kpc_op op, const GridPolygon& a, const GridPolygon& b) {
  return zyrtest::ScanBeamClip(op, toClip(a), toClip(b)).area;
}

}  // namespace

TEST(CGeomFunc_Boolean, AreasMatchTheScanBeamClipperOnGridPairs) {
  std::mt19937 rng(20261227);
  std::uniform_int_distribution<int> shift(-5, 5);
  int compared = 0, withHoles = 0, refused = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const GridPolygon ga = gridPolygon(rng, 0, 0);
    const GridPolygon gb = gridPolygon(rng, shift(rng), shift(rng));
    withHoles += !ga.holes.empty() || !gb.holes.empty();
    const T_COMPLEX_POLYGON2D a = toPolygon(ga), b = toPolygon(gb);
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    const struct {
      Op op;
      kpc_op clip;
    } ops[] = {{kUnite, kpc_op_union}, {kIntersect, kpc_op_intersection}, {kSubtract, kpc_op_difference}};
    double areas[3] = {0.0, 0.0, 0.0};
    bool all = true;
    for (int k = 0; k < 3; ++k) {
      Result out;
      // A refusal is an answer of 0 with nothing appended; a computed result must be right.
      const int answer = run(ops[k].op, a, b, out);
      if (answer != 1) {
        EXPECT_EQ(out.GetSize(), 0);
        ++refused;
        all = false;
        continue;
      }
      // A hole touching the outer ring at one vertex makes a ring pass that vertex twice; no
      // ring repeats its first vertex or a vertex right after itself.
      EXPECT_TRUE(noStutter(out)) << "operation " << k;
      areas[k] = outputArea(out);
      const double expected = clipperArea(ops[k].clip, ga, gb);
      EXPECT_NEAR(areas[k], expected, 1e-9 * std::max(1.0, std::fabs(expected))) << "operation " << k;
    }
    if (!all) continue;
    ++compared;
    EXPECT_NEAR(areas[0] + areas[1], inputArea(a) + inputArea(b), 1e-9 * (inputArea(a) + inputArea(b)));
  }
  // The facet front of the plane-section construction cannot close a few results whose
  // boundary keeps nearly collinear pieces of a split edge; those are refused, not wrong.
  EXPECT_LE(refused, 9);
  EXPECT_GT(compared, 285);
  EXPECT_GT(withHoles, 50);
}

TEST(CGeomFunc_Boolean, AFailedSubtractionOfOverlappingPolygonsIsNoEmptyResult) {
  // These overlap, but no facet centroid of either lies in the other; a subtraction that fails
  // for another reason than a missing common area must not hand back the first polygon.
  const GridPolygon ga{{{7, 3}, {1, 3}, {-1, 3}, {-7, -2}, {-3, -5}, {3, -3}}, {{{-1, -1}, {1, 0}, {0, 1}}}};
  const GridPolygon gb{{{7, -2}, {5, 2}, {-2, -10}, {8, -6}}, {{{2, -6}, {4, -5}, {3, -4}}}};
  Result out;
  const int answer = CGeomFunc::Subtract2Polygon(toPolygon(ga), toPolygon(gb), out, 0.001);
  if (answer == 0) {
    EXPECT_EQ(out.GetSize(), 0);
  } else {
    const double expected = clipperArea(kpc_op_difference, ga, gb);
    EXPECT_NEAR(outputArea(out), expected, 1e-9 * expected);
  }
}

TEST(CGeomFunc_Boolean, AFailedSubtractionOfAPolygonPokingOutOfTheSecondIsNoEmptyResult) {
  // The hexagon pokes out of the square 0..10 at the top, by a triangle of area 2/3 (base
  // 11/3 .. 19/3 at y = 10, apex (5, 10.5)), and at the right by a spike narrower than the
  // tolerance, which makes the modeller's subtraction fail. Every facet centroid of the
  // hexagon lies in the square, and the failure was answered 1 with nothing: an empty
  // difference. A failure is an answer of 0; a result must hold the triangle.
  const T_COMPLEX_POLYGON2D square10 = zyrtest::ClosedPolygon(square(0, 0, 10));
  for (const double spike : {0.0005, 0.0009, 0.0011}) {
    const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon({{1, 1}, {9, 1}, {10 + spike, 5}, {9, 9}, {5, 10.5}, {1, 9}});
    Result out;
    const int answer = CGeomFunc::Subtract2Polygon(a, square10, out, 0.001);
    if (answer == 0) {
      EXPECT_EQ(out.GetSize(), 0) << spike;
    } else {
      EXPECT_NEAR(outputArea(out), 2.0 / 3.0, 1e-5) << spike;
    }
  }
}

// ---- Degenerate and hostile inputs: a clear answer of 0 or 1, never a crash or a hang

namespace {

// Degenerate but valid: each midpoint of an edge added as a collinear vertex.
Ring withMidpoints(const Ring& r) {
  Ring out;
  for (size_t i = 0; i < r.size(); ++i) {
    const Pt& a = r[i];
    const Pt& b = r[(i + 1) % r.size()];
    out.push_back(a);
    out.push_back({(a.x + b.x) / 2.0, (a.y + b.y) / 2.0});
  }
  return out;
}

Ring reversed(Ring r) {
  std::reverse(r.begin(), r.end());
  return r;
}

// The clipper's area of a op b, from closed rings (the repeated point dropped).
double clipperArea(kpc_op op, const T_COMPLEX_POLYGON2D& a, const T_COMPLEX_POLYGON2D& b) {
  const auto toClip = [](const T_COMPLEX_POLYGON2D& p) {
    const auto ring = [](const T_POLYGON2D& r) {
      Ring out;
      for (int i = 0; i + 1 < r.points.GetSize(); ++i) out.push_back({r.points[i].x, r.points[i].y});
      return out;
    };
    zyrtest::ClipPolygon out{{ring(p.outer)}, {}};
    for (int h = 0; h < p.holes.GetSize(); ++h) out.holes.push_back(ring(p.holes[h]));
    return out;
  };
  return zyrtest::ScanBeamClip(op, toClip(a), toClip(b)).area;
}

bool finiteResult(const Result& r) {
  const auto ok = [](const T_POLYGON2D& ring) {
    for (int k = 0; k < ring.points.GetSize(); ++k)
      if (!std::isfinite(ring.points[k].x) || !std::isfinite(ring.points[k].y)) return false;
    return true;
  };
  for (int k = 0; k < r.GetSize(); ++k) {
    if (!ok(r[k].outer)) return false;
    for (int h = 0; h < r[k].holes.GetSize(); ++h)
      if (!ok(r[k].holes[h])) return false;
  }
  return true;
}

struct HostileCase {
  const char* name;
  bool valid;  // simple rings, holes strictly inside: a computed result's area must match the clipper
  std::pair<T_COMPLEX_POLYGON2D, T_COMPLEX_POLYGON2D> (*make)(std::mt19937& rng);
};

using Pair = std::pair<T_COMPLEX_POLYGON2D, T_COMPLEX_POLYGON2D>;

Pair starPair(std::mt19937& rng) {
  std::uniform_int_distribution<int> shift(-5, 5);
  return {toPolygon(gridPolygon(rng, 0, 0)), toPolygon(gridPolygon(rng, shift(rng), shift(rng)))};
}

Ring starOuter(std::mt19937& rng) {
  while (true) {
    IRing r = starRing(rng, 0, 0, 3, 7);
    if (simple(r)) return toRing(r);
  }
}

// A ring with one vertex changed to v.
Ring withVertex(std::mt19937& rng, Ring r, Pt v) {
  r[rng() % r.size()] = v;
  return r;
}

const HostileCase kHostileCases[] = {
    {"collinear midpoints", true,
     [](std::mt19937& rng) {
       Pair p = starPair(rng);
       return Pair{zyrtest::ClosedPolygon(withMidpoints(starOuter(rng))), p.second};
     }},
    {"identical polygons", true,
     [](std::mt19937& rng) {
       const T_COMPLEX_POLYGON2D a = toPolygon(gridPolygon(rng, 0, 0));
       return Pair{a, a};
     }},
    {"same ring reversed", true,
     [](std::mt19937& rng) {
       const Ring r = starOuter(rng);
       return Pair{zyrtest::ClosedPolygon(r), zyrtest::ClosedPolygon(reversed(r))};
     }},
    {"rectangles sharing part of an edge", true,
     [](std::mt19937& rng) {
       std::uniform_int_distribution<int> d(1, 5), s(-4, 4);
       const double w = d(rng), h = d(rng), y0 = s(rng), w2 = d(rng), h2 = d(rng);
       return Pair{zyrtest::ClosedPolygon(zyrtest::rectangle(0, 0, w, h)), zyrtest::ClosedPolygon(zyrtest::rectangle(w, y0, w + w2, y0 + h2))};
     }},
    {"rectangles sharing one corner", true,
     [](std::mt19937& rng) {
       std::uniform_int_distribution<int> d(1, 5);
       const double w = d(rng), h = d(rng), w2 = d(rng), h2 = d(rng);
       return Pair{zyrtest::ClosedPolygon(zyrtest::rectangle(0, 0, w, h)), zyrtest::ClosedPolygon(zyrtest::rectangle(w, h, w + w2, h + h2))};
     }},
    {"repeated vertex", false,
     [](std::mt19937& rng) {
       Ring r = starOuter(rng);
       const size_t k = rng() % r.size();
       r.insert(r.begin() + long(k), r[k]);
       return Pair{zyrtest::ClosedPolygon(r), starPair(rng).second};
     }},
    {"ring pinched at one vertex", false,
     [](std::mt19937&) {
       return Pair{zyrtest::ClosedPolygon({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}), zyrtest::ClosedPolygon(square(0.5, 0.5, 1))};
     }},
    {"zero area", false,
     [](std::mt19937& rng) {
       std::uniform_int_distribution<int> d(1, 5);
       const double a = d(rng), b = d(rng);
       return Pair{zyrtest::ClosedPolygon({{0, 0}, {a, b}, {2 * a, 2 * b}, {3 * a, 3 * b}}), zyrtest::ClosedPolygon(square(0, 0, 3))};
     }},
    {"self-crossing", false,
     [](std::mt19937& rng) {
       Ring r = starOuter(rng);
       std::swap(r[0], r[r.size() / 2]);
       return Pair{zyrtest::ClosedPolygon(r), starPair(rng).second};
     }},
    {"not finite or huge coordinate", false,
     [](std::mt19937& rng) {
       const double bad[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e308, 1e154};
       const double v = bad[rng() % 6];
       const Pt p = rng() % 2 ? Pt{v, 1.0} : Pt{1.0, v};
       Pair pair = starPair(rng);
       return Pair{zyrtest::ClosedPolygon(withVertex(rng, starOuter(rng), p)), pair.second};
     }},
    {"fewer than three vertices", false,
     [](std::mt19937& rng) {
       Ring r = {{0, 0}, {3, 1}};
       r.resize(1 + rng() % 2);
       return Pair{starPair(rng).first, zyrtest::ClosedPolygon(r)};
     }},
    {"edges shorter than the tolerance", false,
     [](std::mt19937& rng) {
       const double s = (rng() % 2 ? 1e-4 : 1.5e-3);
       return Pair{zyrtest::ClosedPolygon(square(0, 0, s)), zyrtest::ClosedPolygon(square(s / 2, s / 2, s))};
     }},
    {"hole crossing its outer ring", false,
     [](std::mt19937& rng) {
       std::uniform_int_distribution<int> d(-1, 3);
       const double x = d(rng), y = d(rng);
       return Pair{zyrtest::ClosedPolygon(square(0, 0, 4), {square(x, y, 2)}), zyrtest::ClosedPolygon(square(1, 1, 4))};
     }},
    {"hole equal to or larger than its outer ring", false,
     [](std::mt19937& rng) {
       const double grow = double(rng() % 2);
       return Pair{zyrtest::ClosedPolygon(square(0, 0, 4), {square(-grow, -grow, 4 + 2 * grow)}), zyrtest::ClosedPolygon(square(1, 1, 4))};
     }},
    {"hole sharing an edge with its outer ring", false,
     [](std::mt19937&) { return Pair{zyrtest::ClosedPolygon(square(0, 0, 4), {square(0, 1, 2)}), zyrtest::ClosedPolygon(square(1, 1, 4))}; }},
    {"overlapping holes", false,
     [](std::mt19937&) {
       return Pair{zyrtest::ClosedPolygon(square(0, 0, 6), {square(1, 1, 2), square(2, 2, 2)}), zyrtest::ClosedPolygon(square(3, 3, 4))};
     }},
};

}  // namespace

TEST(CGeomFunc_Boolean, HostileInputsGetAClearAnswer) {
  const struct {
    Op op;
    kpc_op clip;
  } ops[] = {{kUnite, kpc_op_union}, {kIntersect, kpc_op_intersection}, {kSubtract, kpc_op_difference}};
  std::mt19937 rng(1227);
  for (const HostileCase& c : kHostileCases) {
    SCOPED_TRACE(c.name);
    for (int trial = 0; trial < 12; ++trial) {
      const Pair p = c.make(rng);
      for (int order = 0; order < 2; ++order) {
        const T_COMPLEX_POLYGON2D& a = order ? p.second : p.first;
        const T_COMPLEX_POLYGON2D& b = order ? p.first : p.second;
        for (const auto& o : ops) {
          SCOPED_TRACE(::testing::Message() << "trial " << trial << " order " << order << " op " << int(o.op));
          Result out;
          out.Add(zyrtest::ClosedPolygon(square(10, 10, 1)));  // a refusal must leave this alone
          const int answer = run(o.op, a, b, out);
          ASSERT_TRUE(answer == 0 || answer == 1) << answer;
          if (answer == 0) {
            EXPECT_EQ(out.GetSize(), 1);
            continue;
          }
          EXPECT_TRUE(finiteResult(out));
          if (!c.valid) continue;
          const double expected = clipperArea(o.clip, a, b);
          EXPECT_NEAR(outputArea(out, 1), expected, 1e-9 * std::max(1.0, std::fabs(expected)));
        }
      }
    }
  }
}

TEST(CGeomFunc_Boolean, CoordinatesTooLargeForTheToleranceAreRefused) {
  // A long triangle round a small square: nothing is left of the square once the triangle is
  // taken away, and the intersection is the square. Once the far corner lies where neighbouring
  // doubles are farther apart than the tolerance, the modeller cannot honour it (at 1e300 the
  // subtraction used to leave a piece of the square and answer 1).
  const struct {
    double far;
    double tolerance;
    bool answered;
  } cases[] = {{1e9, 0.001, true}, {1e16, 0.001, false}, {1e13, 0.001, false},
               {1e13, 0.01, true}, {1e300, 0.001, false}, {INFINITY, 0.001, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.far << " at tolerance " << c.tolerance);
    const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon({{0, 0}, {c.far, 0}, {0, 10}});
    const T_COMPLEX_POLYGON2D b = zyrtest::ClosedPolygon(square(1, 1, 2));
    Result out;
    const int answer = CGeomFunc::Subtract2Polygon(b, a, out, c.tolerance);
    EXPECT_EQ(answer, c.answered ? 1 : 0);
    EXPECT_EQ(out.GetSize(), 0);  // nothing of the square is left, or nothing was computed
    Result meet;
    if (c.tolerance != 0.001) continue;
    EXPECT_EQ(CGeomFunc::Intersect2Polygon(a, b, meet), c.answered ? 1 : 0);
    EXPECT_NEAR(outputArea(meet), c.answered ? 4.0 : 0.0, 1e-9);
  }
}


TEST(CGeomFunc_Boolean, ALongThinPolygonKeepsTheCornersBesideItsLongEdge) {
  // The top corner (5, 2) sits beside the long edge to (far, -1): the turn there is well under
  // a tenth of a degree, yet the corner lies many tolerances off the line from (-4, 2) to the
  // far corner. Joining the two pieces through it used to cut away the sliver between (13.5 of
  // area at 3000) while answering 1.
  const GridPolygon gb{{{3, 2}, {-5, -1}, {-4, -2}, {-5, -5}, {-3, -4}, {1, -5}, {3, 0}}, {}};
  for (const int64_t far : {100, 3000, 5000}) {
    const GridPolygon ga{{{far, -1}, {6, -1}, {5, -4}, {4, -5}, {0, -3}, {-6, -4}, {-3, -1}, {-4, 2}, {5, 2}}, {}};
    const T_COMPLEX_POLYGON2D a = toPolygon(ga), b = toPolygon(gb);
    const struct {
      Op op;
      kpc_op clip;
    } ops[] = {{kUnite, kpc_op_union}, {kIntersect, kpc_op_intersection}, {kSubtract, kpc_op_difference}};
    for (const auto& o : ops) {
      SCOPED_TRACE(::testing::Message() << "far " << far << ", operation " << int(o.op));
      Result out;
      ASSERT_EQ(run(o.op, a, b, out), 1);
      const double expected = clipperArea(o.clip, ga, gb);
      EXPECT_NEAR(outputArea(out), expected, 1e-9 * expected);
    }
    Result self;
    ASSERT_EQ(CGeomFunc::Intersect2Polygon(a, a, self), 1);
    EXPECT_NEAR(outputArea(self), inputArea(a), 1e-9 * inputArea(a));
  }
}

TEST(CGeomFunc_Boolean, ALobeTouchingTheRestAtAVertexIsAPieceNotAHole) {
  // What is left of the first polygon is a long spike and a small lobe that meet at (-1, 4).
  // The lobe is a sliver once the section is scaled to its box (5 by 7 in 10,005 by 7): its
  // test point went past its far side and it was read back as a hole of the spike.
  const GridPolygon ga{{{2, 2}, {10000, 3}, {-2, 4}, {-5, 3}, {-5, -1}, {-1, -3}}, {}};
  const GridPolygon gb{{{3, -2}, {1, -6}, {-1, 4}, {5, 0}}, {}};
  Result out;
  ASSERT_EQ(CGeomFunc::Subtract2Polygon(toPolygon(ga), toPolygon(gb), out, 0.001), 1);
  ASSERT_EQ(out.GetSize(), 2);
  for (int k = 0; k < out.GetSize(); ++k) EXPECT_EQ(out[k].holes.GetSize(), 0) << k;
  // The corner (-1, 4) of the second lies 1e-4 beside the long edge and is taken onto it: half
  // of 1e-4 times the edge's 10,002 of length, within the tolerance's reach.
  EXPECT_NEAR(outputArea(out), clipperArea(kpc_op_difference, ga, gb), 0.5 + 1e-6);
}

TEST(CGeomFunc_Boolean, SliversBesideALongSideAreComputed) {
  // Each second polygon pokes a sliver a few thousandths wide past a long side of the first:
  // more than the tolerance, so it is area of its own. All three operations used to be refused.
  const struct {
    const char* what;
    GridPolygon a, b;
  } cases[] = {
      // Two edges of the second cross the long side 0.05 apart, 1/4000 of its length: both
      // crossings must cut it.
      {"two crossings close together",
       {{{5, -2}, {-4, 1}, {-200, 4}, {0, 6}, {6, 1}}, {}},
       {{{-2, -3}, {-5, 3}, {-3, 6}, {0, 3}, {2, 7}, {2, 3}, {4, 4}, {5, 3}, {8, 2}}, {}}},
      // The corner (1, -4) lies 0.004 below the long side, 2 from its end: its piece is
      // outside the first although the side is seen from it under almost 180 degrees.
      {"a corner just outside near the end of a long side",
       {{{3, -4}, {-500, -3}, {0, 5}}, {}},
       {{{8, -2}, {4, -4}, {1, -4}, {-2, 2}, {-1, 2}, {-2, 5}, {0, 7}}, {}}},
  };
  const struct {
    Op op;
    kpc_op clip;
  } ops[] = {{kUnite, kpc_op_union}, {kIntersect, kpc_op_intersection}, {kSubtract, kpc_op_difference}};
  for (const auto& c : cases) {
    for (const auto& o : ops) {
      SCOPED_TRACE(::testing::Message() << c.what << ", operation " << int(o.op));
      Result out;
      ASSERT_EQ(run(o.op, toPolygon(c.a), toPolygon(c.b), out), 1);
      EXPECT_TRUE(wellFormed(out));
      EXPECT_NEAR(outputArea(out), clipperArea(o.clip, c.a, c.b), 1e-6);
    }
  }
}

TEST(CGeomFunc_Boolean, LongThinPolygonsStayWithinTheToleranceOfTheScanBeamClipper) {
  // Grid polygons with one corner pulled out 100 to 100,000 times as far. Points move by less
  // than the tolerance, so an answered result's area is within the tolerance times the
  // boundary length of the scan-beam clipper's; refusals are allowed.
  std::mt19937 rng(77);
  const auto boundary = [](const IRing& r) {
    double length = 0.0;
    for (size_t i = 0; i < r.size(); ++i) {
      const IPt& p = r[i];
      const IPt& q = r[(i + 1) % r.size()];
      length += std::hypot(double(q.x - p.x), double(q.y - p.y));
    }
    return length;
  };
  const struct {
    Op op;
    kpc_op clip;
  } ops[] = {{kUnite, kpc_op_union}, {kIntersect, kpc_op_intersection}, {kSubtract, kpc_op_difference}};
  int answered = 0;
  for (int trial = 0; trial < 200; ++trial) {
    GridPolygon ga = gridPolygon(rng, 0, 0);
    const GridPolygon gb = gridPolygon(rng, 1, 0);
    const int64_t pull[] = {100, 1000, 10000, 100000};
    ga.outer[rng() % ga.outer.size()].x *= pull[trial % 4];
    if (!simple(ga.outer)) continue;
    bool holesInside = true;
    for (const IRing& h : ga.holes)
      for (const IPt& v : h) holesInside = holesInside && strictlyInside(ga.outer, double(v.x), double(v.y));
    if (!holesInside) ga.holes.clear();
    const T_COMPLEX_POLYGON2D a = toPolygon(ga), b = toPolygon(gb);
    const double reach = 0.001 * (boundary(ga.outer) + boundary(gb.outer));
    for (const auto& o : ops) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << ", operation " << int(o.op));
      Result out;
      if (run(o.op, a, b, out) != 1) {
        EXPECT_EQ(out.GetSize(), 0);
        continue;
      }
      ++answered;
      EXPECT_NEAR(outputArea(out), clipperArea(o.clip, ga, gb), reach);
    }
  }
  EXPECT_GT(answered, 200);
}

TEST(CGeomFunc_Boolean, AFailedSubtractionWithAHoleOfTheSecondInsideTheFirstIsNoEmptyResult) {
  // One rectangle with a hole and the same rectangle with the hole mirrored: the second's hole
  // lies mostly in the area of the first, so the difference is most of that hole. Two hole
  // vertices 0.0012 apart beside the y axis make the modeller's operations fail; every facet
  // centroid and vertex of the first lies in the second, and the failure was answered 1 with
  // nothing, an empty difference. A failure is an answer of 0; a result must hold the area.
  const Ring rectangle = {{-3, 7}, {3, 7}, {3, -7}, {-3, -7}};
  const Ring hole = {{0.9, -1.6}, {1.7, -1.3}, {1.0, -1.0}, {0.7, -1.1}, {0.9, -0.8},
                     {0.3, -1.4}, {-0.8, -2.3}, {-0.3, -2.4}, {-0.0006, -2.4}};
  Ring mirrored = hole;
  for (Pt& p : mirrored) p.x = -p.x;
  Result out;
  const int answer =
      CGeomFunc::Subtract2Polygon(zyrtest::ClosedPolygon(rectangle, {hole}), zyrtest::ClosedPolygon(rectangle, {mirrored}), out, 0.001);
  if (answer == 0) {
    EXPECT_EQ(out.GetSize(), 0);
  } else {
    const double expected =
        zyrtest::ScanBeamClip(kpc_op_difference, {{rectangle}, {hole}}, {{rectangle}, {mirrored}}).area;
    EXPECT_GT(expected, 0.5);
    EXPECT_NEAR(outputArea(out), expected, 1e-6 * expected);
  }
}
