// CGeomFunc polygon union, intersection and subtraction of rectangles whose sides coincide,
// overlap in part or touch: areas, pieces, holes and vertex counts worked from the rectangles,
// with each ring given in either direction and from any start vertex, on integer and on
// non-representable coordinates, at the origin and far from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/geometry/GeomFunc.h"

using zyrtest::Pt;
using zyrtest::Ring;

namespace {

using Result = CArray<T_COMPLEX_POLYGON2D>;

struct Box {
  double x0, y0, x1, y1;
};

struct Shape {
  Box outer;
  std::vector<Box> holes = {};
};

// How the rings are written: coordinates scaled and moved, each ring turned to start at
// another vertex and optionally reversed.
struct Placement {
  double scale, dx, dy;
  int start;     // start vertex of every ring (0..3)
  bool reverse;  // clockwise instead of counter-clockwise
};

T_POLYGON2D closedRing(Ring r, const Placement& p) {
  for (Pt& q : r) q = {q.x * p.scale + p.dx, q.y * p.scale + p.dy};
  std::rotate(r.begin(), r.begin() + p.start % int(r.size()), r.end());
  if (p.reverse) std::reverse(r.begin(), r.end());
  T_POLYGON2D ring;
  for (const Pt& q : r) ring.points.Add(T_POINT2D(q.x, q.y));
  ring.points.Add(T_POINT2D(r.front().x, r.front().y));
  return ring;
}

T_POLYGON2D closedRing(const Box& b, const Placement& p) {
  return closedRing(zyrtest::rectangle(b.x0, b.y0, b.x1, b.y1), p);
}

T_COMPLEX_POLYGON2D polygon(const Shape& s, const Placement& p) {
  T_COMPLEX_POLYGON2D out;
  out.outer = closedRing(s.outer, p);
  for (const Box& h : s.holes) out.holes.Add(closedRing(h, p));
  return out;
}

// Taken about the first vertex: far from the origin the products stay small.
double ringArea(const T_POLYGON2D& r) {
  double s = 0;
  const int n = r.points.GetSize();
  if (n == 0) return 0;
  const T_POINT2D& o = r.points[0];
  for (int k = 0; k < n; ++k) {
    const T_POINT2D& a = r.points[k];
    const T_POINT2D& b = r.points[(k + 1) % n];
    s += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
  }
  return std::fabs(s) / 2;
}

// A vertex whose neighbours lie on one line with it, within a tolerance relative to the
// edges' lengths: either a straight run left unjoined or a spike that turns back on itself.
bool flatVertex(const T_POINT2D& a, const T_POINT2D& b, const T_POINT2D& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  if (lu == 0 || lv == 0) return true;
  return std::fabs(ux * vy - uy * vx) <= 1e-9 * lu * lv;
}

::testing::AssertionResult cleanRing(const T_POLYGON2D& r) {
  const int n = r.points.GetSize();
  if (n < 3) return ::testing::AssertionFailure() << n << " vertices";
  for (int k = 0; k < n; ++k)
    if (flatVertex(r.points[(k + n - 1) % n], r.points[k], r.points[(k + 1) % n]))
      return ::testing::AssertionFailure() << "vertex " << k << " (" << r.points[k].x << ", " << r.points[k].y
                                           << ") is doubled, a spike or inside a straight run";
  return ::testing::AssertionSuccess();
}

struct Expected {
  int pieces;    // 0: nothing appended
  double area;   // in units of the unscaled rectangles
  int holes;     // over all pieces
  int vertices;  // over all rings of all pieces
};

struct Case {
  const char* what;
  Shape a, b;
  Expected unite, intersect, subtract;
};

const Expected kNothing{0, 0, 0, 0};

// Areas, pieces and the corners of each outline by hand.
const Case kCases[] = {
    // Operands that share no area: the intersection appends nothing, the subtraction the first.
    {"whole side shared", {{0, 0, 1, 1}}, {{1, 0, 2, 1}}, {1, 2, 0, 4}, kNothing, {1, 1, 0, 4}},
    {"side shared in part, staggered", {{0, 0, 2, 1}}, {{1, 1, 3, 2}}, {1, 4, 0, 8}, kNothing, {1, 2, 0, 4}},
    {"slab on a flange, T-junctions", {{0, 0, 4, 1}}, {{1, 1, 3, 2}}, {1, 6, 0, 8}, kNothing, {1, 4, 0, 4}},
    {"bar flush with one end of the face", {{0, 0, 4, 1}}, {{0, 1, 2, 2}}, {1, 6, 0, 6}, kNothing, {1, 4, 0, 4}},
    {"bars of one height overlapping in part", {{0, 0, 2, 1}}, {{1, 0, 3, 1}}, {1, 3, 0, 4}, {1, 1, 0, 4},
     {1, 1, 0, 4}},
    {"bar inside sharing three sides", {{0, 0, 3, 1}}, {{0, 0, 1, 1}}, {1, 3, 0, 4}, {1, 1, 0, 4}, {1, 2, 0, 4}},
    {"notch from inside one side", {{0, 0, 3, 3}}, {{1, 0, 2, 1}}, {1, 9, 0, 4}, {1, 1, 0, 4}, {1, 8, 0, 8}},
    {"first inside the second sharing a corner", {{0, 0, 1, 1}}, {{0, 0, 2, 2}}, {1, 4, 0, 4}, {1, 1, 0, 4},
     kNothing},
    {"hole filled exactly", {{0, 0, 3, 3}, {{1, 1, 2, 2}}}, {{1, 1, 2, 2}}, {1, 9, 0, 4}, kNothing, {1, 8, 1, 8}},
    {"hole filled in part on three sides", {{0, 0, 3, 3}, {{1, 1, 2, 2}}}, {{1, 1, 2, 1.5}}, {1, 8.5, 1, 8},
     kNothing, {1, 8, 1, 8}},
    {"same rectangle twice", {{0, 0, 2, 1}}, {{0, 0, 2, 1}}, {1, 2, 0, 4}, {1, 2, 0, 4}, kNothing},
};

const Placement kPlacements[] = {
    {1.0, 0.0, 0.0, 0, false},      {1.0, 0.0, 0.0, 1, true},     {1.0, 0.0, 0.0, 2, false},
    {1.0, 0.0, 0.0, 3, true},       {0.1, 0.0, 0.0, 0, false},    {0.1, 0.0, 0.0, 3, true},
    {0.3, 0.0, 0.0, 2, true},       {0.1, 1000.3, -700.1, 1, false}, {1.0, 5000.0, 5000.0, 2, true},
};

Expected measure(const Result& r, double scale) {
  Expected e{r.GetSize(), 0.0, 0, 0};
  for (int k = 0; k < r.GetSize(); ++k) {
    e.area += ringArea(r[k].outer);
    e.vertices += r[k].outer.points.GetSize();
    EXPECT_TRUE(cleanRing(r[k].outer)) << "outer ring of piece " << k;
    for (int h = 0; h < r[k].holes.GetSize(); ++h) {
      e.area -= ringArea(r[k].holes[h]);
      e.vertices += r[k].holes[h].points.GetSize();
      ++e.holes;
      EXPECT_TRUE(cleanRing(r[k].holes[h])) << "hole " << h << " of piece " << k;
    }
  }
  e.area /= scale * scale;
  return e;
}

void expectResult(const char* op, const Result& r, const Expected& want, double scale) {
  SCOPED_TRACE(op);
  const Expected got = measure(r, scale);
  EXPECT_EQ(got.pieces, want.pieces);
  EXPECT_NEAR(got.area, want.area, 1e-9 * (1 + want.area));
  EXPECT_EQ(got.holes, want.holes);
  EXPECT_EQ(got.vertices, want.vertices);
}

}  // namespace

TEST(GeomFuncCoincident, RectanglesSharingSidesGiveTheirHandWorkedPieces) {
  for (const Case& c : kCases) {
    for (const Placement& p : kPlacements) {
      // The second polygon's rings start elsewhere and run the other way round: the shared
      // side is then given in either direction and from either end.
      const Placement q{p.scale, p.dx, p.dy, (p.start + 1) % 4, !p.reverse};
      SCOPED_TRACE(::testing::Message() << c.what << ", scale " << p.scale << " at (" << p.dx << ", " << p.dy
                                        << "), starts " << p.start << (p.reverse ? " reversed" : ""));
      const T_COMPLEX_POLYGON2D a = polygon(c.a, p), b = polygon(c.b, q);
      const double tolerance = 0.001;
      Result uni, inter, diff;
      CGeomFunc::Union2Polygon(a, b, uni);
      expectResult("union", uni, c.unite, p.scale);
      CGeomFunc::Intersect2Polygon(a, b, inter);
      expectResult("intersection", inter, c.intersect, p.scale);
      CGeomFunc::Subtract2Polygon(a, b, diff, tolerance);
      expectResult("subtraction", diff, c.subtract, p.scale);
    }
  }
}

// Two rectangles that meet at one corner only: their union covers both; they share no area, so
// the intersection appends nothing and the subtraction the first.
TEST(GeomFuncCoincident, RectanglesMeetingAtOneCorner) {
  for (const Placement& p : kPlacements) {
    const Placement q{p.scale, p.dx, p.dy, (p.start + 2) % 4, !p.reverse};
    SCOPED_TRACE(::testing::Message() << "scale " << p.scale << " at (" << p.dx << ", " << p.dy << ")");
    const T_COMPLEX_POLYGON2D a = polygon({{0, 0, 1, 1}}, p), b = polygon({{1, 1, 3, 2}}, q);
    Result uni, inter, diff;
    CGeomFunc::Union2Polygon(a, b, uni);
    EXPECT_NEAR(measure(uni, p.scale).area, 3.0, 1e-9);
    CGeomFunc::Intersect2Polygon(a, b, inter);
    EXPECT_EQ(inter.GetSize(), 0);
    CGeomFunc::Subtract2Polygon(a, b, diff, 0.001);
    const Expected d = measure(diff, p.scale);
    EXPECT_EQ(d.pieces, 1);
    EXPECT_NEAR(d.area, 1.0, 1e-9);
    EXPECT_EQ(d.vertices, 4);
  }
}

// Triangles that share a slanted side, whole or in part: on scaled coordinates the shared
// points are not representable, and the side's pieces must still meet and be dropped or
// joined again.
TEST(GeomFuncCoincident, TrianglesSharingASlantedSide) {
  struct SlantCase {
    const char* what;
    Ring a, b;
    Expected unite, subtract;
  };
  const SlantCase cases[] = {
      {"rectangle cut along its diagonal", {{0, 0}, {3, 0}, {0, 1}}, {{3, 0}, {3, 1}, {0, 1}}, {1, 3, 0, 4},
       {1, 1.5, 0, 3}},
      {"half of the slanted side shared", {{0, 0}, {4, 0}, {0, 2}}, {{4, 0}, {4, 2}, {2, 1}}, {1, 6, 0, 5},
       {1, 4, 0, 3}},
  };
  for (const SlantCase& c : cases) {
    for (const Placement& p : kPlacements) {
      const Placement q{p.scale, p.dx, p.dy, (p.start + 1) % 4, !p.reverse};
      SCOPED_TRACE(::testing::Message() << c.what << ", scale " << p.scale << " at (" << p.dx << ", " << p.dy
                                        << "), starts " << p.start << (p.reverse ? " reversed" : ""));
      T_COMPLEX_POLYGON2D a, b;
      a.outer = closedRing(c.a, p);
      b.outer = closedRing(c.b, q);
      Result uni, inter, diff;
      CGeomFunc::Union2Polygon(a, b, uni);
      expectResult("union", uni, c.unite, p.scale);
      CGeomFunc::Intersect2Polygon(a, b, inter);
      EXPECT_EQ(inter.GetSize(), 0);
      CGeomFunc::Subtract2Polygon(a, b, diff, 0.001);
      expectResult("subtraction", diff, c.subtract, p.scale);
    }
  }
}
