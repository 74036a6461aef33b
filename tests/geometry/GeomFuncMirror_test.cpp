// CGeomFunc polygon Booleans and the convex-hull point test on figures reflected in an axis or
// turned by quarter turns: the same pair seen another way gives the same pieces (their count,
// holes and area), and a point keeps its place against the hull.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GeomRings.h"
#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/geometry/GeomFunc.h"

using zyrtest::Pt;
using zyrtest::Ring;

namespace {

using Result = CArray<T_COMPLEX_POLYGON2D>;

// Every map only swaps coordinates or flips signs, so the images are exact in doubles and carry no
// rounding of their own.
struct Image {
  const char* name;
  std::function<Pt(Pt)> map;
};

// The unchanged image must stay first: the Boolean test takes images()[0] as its reference, and
// the hull test takes whatever the first image answers. The two reflections reverse the winding of
// a ring and the turns keep it; turn 90 sends (9, 7) to (-7, 9).
std::vector<Image> images() {
  return {
      {"as given", [](Pt p) { return p; }},
      {"x -> -x", [](Pt p) { return Pt{-p.x, p.y}; }},
      {"y -> -y", [](Pt p) { return Pt{p.x, -p.y}; }},
      {"turn 90", [](Pt p) { return Pt{-p.y, p.x}; }},
      {"turn 180", [](Pt p) { return Pt{-p.x, -p.y}; }},
      {"turn 270", [](Pt p) { return Pt{p.y, -p.x}; }},
  };
}

// Maps an open ring and repeats its first vertex at the end. The ring must have at least one
// vertex, since front() is read.
T_POLYGON2D closed(const Ring& r, const Image& im) {
  T_POLYGON2D ring;
  for (const Pt& p : r) {
    const Pt q = im.map(p);
    ring.points.Add(T_POINT2D(q.x, q.y));
  }
  const Pt q = im.map(r.front());
  ring.points.Add(T_POINT2D(q.x, q.y));
  return ring;
}

T_COMPLEX_POLYGON2D polygon(const Ring& outer, const std::vector<Ring>& holes, const Image& im) {
  T_COMPLEX_POLYGON2D p;
  p.outer = closed(outer, im);
  for (const Ring& h : holes) p.holes.Add(closed(h, im));
  return p;
}

struct Pieces {
  int ok = 0, pieces = 0, holes = 0, vertices = 0;
  double area = 0;
};

// The op numbers follow the order of the names in the test's ops array, and any op other than 0 or
// 1 subtracts b from a.
Pieces pieces(int op, const T_COMPLEX_POLYGON2D& a, const T_COMPLEX_POLYGON2D& b) {
  Result r;
  Pieces p;
  p.ok = op == 0 ? CGeomFunc::Union2Polygon(a, b, r)
                 : op == 1 ? CGeomFunc::Intersect2Polygon(a, b, r) : CGeomFunc::Subtract2Polygon(a, b, r, 1e-6);
  p.pieces = r.GetSize();
  for (int i = 0; i < r.GetSize(); ++i) {
    p.area += zyrtest::RingArea(r[i].outer);
    p.vertices += r[i].outer.points.GetSize();
    for (int h = 0; h < r[i].holes.GetSize(); ++h) {
      p.area -= zyrtest::RingArea(r[i].holes[h]);
      p.vertices += r[i].holes[h].points.GetSize();
    }
    p.holes += r[i].holes.GetSize();
  }
  return p;
}

struct Pair {
  const char* name;
  Ring a;
  std::vector<Ring> aHoles;
  Ring b;
  std::vector<Ring> bHoles;
};

// Rings are listed open, as closed() adds the last point. The bar runs above the notch's floor at
// y = 3 and below the arm tips at y = 7, so the union closes off a hole, the intersection has two
// pieces and the subtraction three.
std::vector<Pair> pairs() {
  const Ring u = {{0, 0}, {9, 0}, {9, 7}, {6, 7}, {6, 3}, {3, 3}, {3, 7}, {0, 7}};
  return {
      {"U and a bar across both arms", u, {}, {{-1, 5}, {10, 4.5}, {10, 6}, {-1, 6.5}}, {}},
      {"square with a hole and a slanted quadrilateral", zyrtest::rectangle(0, 0, 10, 8),
       {{{2, 2}, {5, 2.5}, {4.5, 5}, {2.5, 4.5}}}, {{4, -2}, {13, 1}, {9, 11}, {3, 7}}, {}},
      {"squares sharing part of an edge", zyrtest::rectangle(0, 0, 4, 4), {}, zyrtest::rectangle(4, 1, 7, 6), {}},
      {"triangle through a hole's corner", zyrtest::rectangle(0, 0, 10, 10), {zyrtest::rectangle(3, 3, 6, 7)},
       {{6, 7}, {12, 9}, {8, 12}}, {}},
  };
}

TEST(GeomFuncMirror, BooleansOfReflectedOrTurnedPairsKeepTheirPieces) {
  const char* ops[] = {"union", "intersection", "subtraction"};
  for (const Pair& pr : pairs())
    for (int op = 0; op < 3; ++op) {
      const Pieces ref = pieces(op, polygon(pr.a, pr.aHoles, images()[0]), polygon(pr.b, pr.bHoles, images()[0]));
      // Stops here on a failed reference, as its counts would be no measure for the images. The
      // squares that share only x = 4, y 1..4 must also return 1 for their intersection, though it
      // has no area.
      ASSERT_EQ(ref.ok, 1) << pr.name << ", " << ops[op];
      for (const Image& im : images()) {
        const std::string what = std::string(pr.name) + ", " + ops[op] + ", " + im.name;
        const Pieces p = pieces(op, polygon(pr.a, pr.aHoles, im), polygon(pr.b, pr.bHoles, im));
        EXPECT_EQ(p.ok, 1) << what;
        EXPECT_EQ(p.pieces, ref.pieces) << what;
        EXPECT_EQ(p.holes, ref.holes) << what;
        // Catches an extra point along a straight side, which leaves area and piece count
        // unchanged.
        EXPECT_EQ(p.vertices, ref.vertices) << what;
        // The 1 keeps the tolerance above zero when the reference area is 0.
        EXPECT_NEAR(p.area, ref.area, 1e-9 * (1 + ref.area)) << what;
      }
    }
}

TEST(GeomFuncMirror, PointsKeepTheirPlaceAgainstAReflectedOrTurnedHull) {
  const Ring hull = {{0, 0}, {8, -1}, {11, 4}, {6, 9}, {-1, 5}};
  // Inside, outside, on edges, at vertices, beyond an edge's end in line with it.
  const Ring probes = {{4, 3}, {12, 4}, {4, -0.5}, {8.5, 6.5}, {0, 0}, {11, 4}, {16, -2}, {-0.5, 2.5}, {3, 10}};
  for (const Pt& q : probes) {
    // Marks that no image has answered yet, so it must differ from every answer of the hull test.
    int ref = -99;
    for (const Image& im : images()) {
      // Unlike the Boolean rings, the hull is passed without a repeated closing point.
      CArray<T_POINT2D> v;
      for (const Pt& p : hull) {
        const Pt m = im.map(p);
        v.Add(T_POINT2D(m.x, m.y));
      }
      const Pt m = im.map(q);
      const int got = CGeomFunc::CheckInsideConvexHull(v, T_POINT2D(m.x, m.y));
      if (ref == -99) ref = got;
      EXPECT_EQ(got, ref) << im.name << ", point (" << q.x << ", " << q.y << ")";
    }
  }
}

}  // namespace
