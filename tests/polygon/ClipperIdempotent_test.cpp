// The scan-beam clipper fed its own result: the contours of a union (or of an even-odd
// normalisation, a union with an empty clip polygon) cover no more and no less when clipped
// again, whether united with nothing, with themselves or intersected with themselves. Contours
// that touch at a vertex may come back joined or split there, which the result's contract
// allows, so the check is by the area each covers: even-odd classification on a grid, and the
// area summed by the hole flags (outer contours add, holes subtract) against the shoelace
// areas, with outer contours clockwise and holes counter-clockwise.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"

namespace {

struct Contour {
  std::vector<kpc_vertex> v;
  int hole = 0;
};
using Contours = std::vector<Contour>;

// A clipper polygon built from contours; released on scope exit.
struct Polygon {
  kpc_polygon p;
  Polygon() = default;
  explicit Polygon(const Contours& cs) {
    for (const Contour& c : cs) {
      kpc_vertex_list list;
      list.num_vertices = static_cast<int>(c.v.size());
      list.vertex = const_cast<kpc_vertex*>(c.v.data());
      kpc_append_contour(&p, &list, c.hole);
    }
  }
  ~Polygon() { kpc_release_polygon(&p); }
  Polygon(const Polygon&) = delete;
  Polygon& operator=(const Polygon&) = delete;
  Contours contours() const {
    Contours out;
    for (int i = 0; i < p.num_contours; ++i) {
      Contour c;
      c.hole = p.hole[i];
      c.v.assign(p.contour[i].vertex, p.contour[i].vertex + p.contour[i].num_vertices);
      out.push_back(c);
    }
    return out;
  }
};

Contours clip(kpc_op op, const Contours& subject, const Contours& clipContours) {
  Polygon s(subject), c(clipContours), r;
  kpc_clip_polygons(op, &s.p, &c.p, &r.p);
  return r.contours();
}

double signedArea(const Contour& c) {
  double a = 0.0;
  for (size_t i = 0; i < c.v.size(); ++i) {
    const kpc_vertex& p = c.v[i];
    const kpc_vertex& q = c.v[(i + 1) % c.v.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2.0;
}

// Area by the hole flags; false when a contour runs the wrong way for its flag.
double flaggedArea(const Contours& cs, bool& oriented) {
  double a = 0.0;
  oriented = true;
  for (const Contour& c : cs) {
    const double s = signedArea(c);
    if (c.hole ? s < 0.0 : s > 0.0) oriented = false;
    a += c.hole ? -std::fabs(s) : std::fabs(s);
  }
  return a;
}

bool evenOddInside(const Contours& cs, double x, double y) {
  bool in = false;
  for (const Contour& c : cs)
    for (size_t i = 0, j = c.v.size() - 1; i < c.v.size(); j = i++) {
      const kpc_vertex& a = c.v[i];
      const kpc_vertex& b = c.v[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
  return in;
}

// Grid points off the integer lattice, so that none lies on a contour of integer vertices.
int gridDifferences(const Contours& a, const Contours& b, double extent) {
  int differ = 0;
  for (int i = 0; i < 41; ++i)
    for (int j = 0; j < 43; ++j) {
      const double x = -0.5 + i * (extent + 1.0) / 41.0 + 0.00123, y = -0.5 + j * (extent + 1.0) / 43.0 + 0.00071;
      if (evenOddInside(a, x, y) != evenOddInside(b, x, y)) ++differ;
    }
  return differ;
}

std::string describe(const Contours& cs) {
  std::string s;
  for (const Contour& c : cs) {
    s += c.hole ? "\n hole:" : "\n outer:";
    for (const kpc_vertex& v : c.v) s += " (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
  }
  return s;
}

void expectSameCover(const Contours& first, const Contours& again, double extent, const std::string& what) {
  bool orientedFirst = true, orientedAgain = true;
  const double areaFirst = flaggedArea(first, orientedFirst), areaAgain = flaggedArea(again, orientedAgain);
  EXPECT_TRUE(orientedFirst) << describe(first);
  EXPECT_TRUE(orientedAgain) << what << describe(again);
  EXPECT_NEAR(areaAgain, areaFirst, 1e-9 * (1.0 + std::fabs(areaFirst))) << what << describe(first) << describe(again);
  EXPECT_EQ(gridDifferences(first, again, extent), 0) << what << describe(first) << describe(again);
}

TEST(ClipperIdempotent, SquareWithHoleNormalisedTwiceKeepsItsContours) {
  // Two subject contours, the inner one flagged outer: even-odd makes it the hole.
  const Contours in = {{{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 0}, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, 0}};
  const Contours first = clip(kpc_op_union, in, {});
  ASSERT_EQ(first.size(), 2u) << describe(first);
  const Contours again = clip(kpc_op_union, first, {});
  ASSERT_EQ(again.size(), 2u) << describe(again);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(again[i].hole, first[i].hole);
    EXPECT_DOUBLE_EQ(signedArea(again[i]), signedArea(first[i]));
  }
  bool oriented = false;
  EXPECT_DOUBLE_EQ(flaggedArea(again, oriented), 8.0);
  EXPECT_TRUE(oriented);
}

TEST(ClipperIdempotent, GeneratedContoursClippedAgainCoverTheSameArea) {
  // Self-crossing, overlapping and touching contours on small integer grids: the first union
  // normalises them; its result united with nothing, with itself, or intersected with itself
  // covers the same points.
  std::mt19937 rng(1);
  for (int trial = 0; trial < 80; ++trial) {
    const int extent = trial % 2 ? 10 : 4;
    std::uniform_int_distribution<int> count(3, 8), contours(1, 3), coord(0, extent);
    Contours in;
    for (int c = contours(rng); c > 0; --c) {
      Contour r;
      for (int n = count(rng); n > 0; --n) r.v.push_back({double(coord(rng)), double(coord(rng))});
      in.push_back(r);
    }
    SCOPED_TRACE("trial " + std::to_string(trial) + describe(in));
    const Contours first = clip(kpc_op_union, in, {});
    expectSameCover(first, clip(kpc_op_union, first, {}), extent, "united with nothing");
    expectSameCover(first, clip(kpc_op_union, first, first), extent, "united with itself");
    expectSameCover(first, clip(kpc_op_intersection, first, first), extent, "intersected with itself");
  }
}

}  // namespace
