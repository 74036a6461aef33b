// Scan-beam clipper on rectangles whose sides coincide, overlap in part or touch: every
// operation's area and count of outer contours and holes, worked from the rectangles, with the
// contours given in either direction and from any start vertex, on integer and
// non-representable coordinates, at the origin and far from it; and outlines free of doubled
// vertices, spikes and zero-width slivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"

namespace {

struct Box {
  double x0, y0, x1, y1;
};

struct Placement {
  double scale, dx, dy;
  int start;     // start vertex of every contour (0..3)
  bool reverse;  // clockwise instead of counter-clockwise
};

// Owns a clipper polygon for the test's scope.
struct Poly {
  kpc_polygon p;
  Poly() = default;
  Poly(const std::vector<Box>& boxes, const Placement& at) {
    for (const Box& b : boxes) add(b, at);
  }
  ~Poly() { kpc_release_polygon(&p); }
  Poly(const Poly&) = delete;
  Poly& operator=(const Poly&) = delete;
  void add(const Box& b, const Placement& at) {
    const double x0 = b.x0 * at.scale + at.dx, x1 = b.x1 * at.scale + at.dx;
    const double y0 = b.y0 * at.scale + at.dy, y1 = b.y1 * at.scale + at.dy;
    std::vector<kpc_vertex> v = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::rotate(v.begin(), v.begin() + at.start, v.end());
    if (at.reverse) std::reverse(v.begin(), v.end());
    kpc_vertex_list list;
    list.num_vertices = 4;
    list.vertex = v.data();
    kpc_append_contour(&p, &list, 0);
    list.vertex = nullptr;
  }
};

// Taken about the first vertex: far from the origin the products stay small.
double contourArea(const kpc_vertex_list& c) {
  double s = 0;
  const kpc_vertex& o = c.vertex[0];
  for (int i = 0; i < c.num_vertices; ++i) {
    const kpc_vertex& a = c.vertex[i];
    const kpc_vertex& b = c.vertex[(i + 1) % c.num_vertices];
    s += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
  }
  return std::fabs(s) / 2;
}

// A doubled vertex, or one where the outline turns straight back (a spike or the end of a
// zero-width sliver), within a tolerance relative to the edges' lengths.
::testing::AssertionResult clean(const kpc_vertex_list& c) {
  const int n = c.num_vertices;
  if (n < 3) return ::testing::AssertionFailure() << n << " vertices";
  for (int i = 0; i < n; ++i) {
    const kpc_vertex& a = c.vertex[(i + n - 1) % n];
    const kpc_vertex& b = c.vertex[i];
    const kpc_vertex& d = c.vertex[(i + 1) % n];
    const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - b.x, vy = d.y - b.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu == 0 || lv == 0) return ::testing::AssertionFailure() << "vertex " << i << " doubled";
    if (std::fabs(ux * vy - uy * vx) <= 1e-9 * lu * lv && ux * vx + uy * vy < 0)
      return ::testing::AssertionFailure() << "spike at vertex " << i << " (" << b.x << ", " << b.y << ")";
  }
  if (contourArea(c) <= 1e-9 * n) return ::testing::AssertionFailure() << "a contour of no area";
  return ::testing::AssertionSuccess();
}

struct Expected {
  double area;
  int outers;
  int holes;
};

struct Case {
  const char* what;
  std::vector<Box> subject, clip;
  Expected op[4];  // difference, intersection, exclusive-or, union
};

const Expected kNone{0, 0, 0};

// By hand from the rectangles (even-odd fill over all contours of a polygon).
const Case kCases[] = {
    {"whole side shared", {{0, 0, 1, 1}}, {{1, 0, 2, 1}}, {{1, 1, 0}, kNone, {2, 1, 0}, {2, 1, 0}}},
    {"side shared in part, staggered", {{0, 0, 2, 1}}, {{1, 1, 3, 2}}, {{2, 1, 0}, kNone, {4, 1, 0}, {4, 1, 0}}},
    {"slab on a flange", {{0, 0, 4, 1}}, {{1, 1, 3, 2}}, {{4, 1, 0}, kNone, {6, 1, 0}, {6, 1, 0}}},
    {"bar flush with one end", {{0, 0, 4, 1}}, {{0, 1, 2, 2}}, {{4, 1, 0}, kNone, {6, 1, 0}, {6, 1, 0}}},
    {"collinear overlap in part", {{0, 0, 2, 1}}, {{1, 0, 3, 1}}, {{1, 1, 0}, {1, 1, 0}, {2, 2, 0}, {3, 1, 0}}},
    {"bar inside on three sides", {{0, 0, 3, 1}}, {{0, 0, 1, 1}}, {{2, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}}},
    {"notch from one side", {{0, 0, 3, 3}}, {{1, 0, 2, 1}}, {{8, 1, 0}, {1, 1, 0}, {8, 1, 0}, {9, 1, 0}}},
    {"same rectangle twice", {{0, 0, 2, 1}}, {{0, 0, 2, 1}}, {kNone, {2, 1, 0}, kNone, {2, 1, 0}}},
    // Under even-odd fill a second contour inside the first is its hole.
    {"hole filled exactly", {{0, 0, 3, 3}, {1, 1, 2, 2}}, {{1, 1, 2, 2}},
     {{8, 1, 1}, kNone, {9, 1, 0}, {9, 1, 0}}},
    {"hole filled in part", {{0, 0, 3, 3}, {1, 1, 2, 2}}, {{1, 1, 2, 1.5}},
     {{8, 1, 1}, kNone, {8.5, 1, 1}, {8.5, 1, 1}}},
    // Two plates of one polygon side by side are one plate.
    {"plates of one polygon", {{0, 0, 1, 1}, {1, 0, 2, 1}}, {{0, 1, 2, 2}},
     {{2, 1, 0}, kNone, {4, 1, 0}, {4, 1, 0}}},
    {"plates of one polygon, T-junction", {{0, 0, 1, 1}, {1, 0, 3, 1}}, {{0.5, 1, 2, 2}},
     {{3, 1, 0}, kNone, {4.5, 1, 0}, {4.5, 1, 0}}},
};

const Placement kPlacements[] = {
    {1.0, 0.0, 0.0, 0, false}, {1.0, 0.0, 0.0, 1, true},        {1.0, 0.0, 0.0, 2, false},
    {1.0, 0.0, 0.0, 3, true},  {0.1, 0.0, 0.0, 0, false},       {0.1, 0.0, 0.0, 3, true},
    {0.3, 0.0, 0.0, 2, true},  {0.1, 1000.3, -700.1, 1, false}, {1.0, 1e6, 1e6, 2, true},
};

}  // namespace

TEST(KpcClipCoincident, RectanglesSharingSidesGiveTheirHandWorkedPieces) {
  for (const Case& c : kCases) {
    for (const Placement& p : kPlacements) {
      // The clip polygon's contours start elsewhere and run the other way round: the shared
      // side is given in either direction and from either end.
      const Placement q{p.scale, p.dx, p.dy, (p.start + 1) % 4, !p.reverse};
      for (int op = 0; op < 4; ++op) {
        SCOPED_TRACE(::testing::Message() << c.what << ", op " << op << ", scale " << p.scale << " at (" << p.dx
                                          << ", " << p.dy << "), starts " << p.start
                                          << (p.reverse ? " reversed" : ""));
        Poly s(c.subject, p), k(c.clip, q), r;
        kpc_clip_polygons(static_cast<kpc_op>(op), &s.p, &k.p, &r.p);
        double area = 0;
        int outers = 0, holes = 0;
        for (int i = 0; i < r.p.num_contours; ++i) {
          EXPECT_TRUE(clean(r.p.contour[i])) << "contour " << i;
          area += (r.p.hole[i] ? -1 : 1) * contourArea(r.p.contour[i]);
          ++(r.p.hole[i] ? holes : outers);
        }
        const Expected& e = c.op[op];
        EXPECT_NEAR(area / (p.scale * p.scale), e.area, 1e-9 * (1 + e.area));
        EXPECT_EQ(outers, e.outers);
        EXPECT_EQ(holes, e.holes);
      }
    }
  }
}
