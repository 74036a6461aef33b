// The polygon Booleans keep each point where its operands put it: over random star polygons with
// and without holes in general position (coordinates not on a grid), union, intersection and
// subtraction are sampled on a jittered grid, and every sample point farther than ten times the
// tolerance (0.001) from every input edge lies in the result exactly when it lies in A or B, in A
// and B, or in A and not B; it then lies in exactly one piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <vector>

#include "tests/support/GeomRings.h"
#include "tests/support/SegmentDistance.h"
#include "zyrbase/geometry/GeomFunc.h"

namespace {

using zyrtest::Pt;
using zyrtest::Ring;

double toSegment(const Pt& a, const Pt& b, double x, double y) {
  return zyrtest::DistanceToSegment(a.x, a.y, b.x, b.y, x, y);
}

// The modulo brings in the edge from the last vertex back to the first, so a ring needs no
// repeated start point.
double toRing(const Ring& r, double x, double y) {
  double d = 1e300;
  for (size_t i = 0; i < r.size(); ++i) d = std::min(d, toSegment(r[i], r[(i + 1) % r.size()], x, y));
  return d;
}

// Even-odd test: each edge crossing the ray from the point towards +x flips the answer. An edge
// whose ends have equal y fails the first condition, so the division is never by zero and a
// repeated closing vertex changes nothing.
bool inRing(const Ring& r, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
    if ((r[i].y > y) != (r[j].y > y) && x < r[i].x + (y - r[i].y) * (r[j].x - r[i].x) / (r[j].y - r[i].y)) in = !in;
  return in;
}

struct Shape {
  Ring outer;
  std::vector<Ring> holes;
  bool contains(double x, double y) const {
    if (!inRing(outer, x, y)) return false;
    for (const Ring& h : holes)
      if (inRing(h, x, y)) return false;
    return true;
  }
  // Unsigned distance to the nearest edge, hole edges included, since a hole's rim is a boundary
  // too.
  double distance(double x, double y) const {
    double d = toRing(outer, x, y);
    for (const Ring& h : holes) d = std::min(d, toRing(h, x, y));
    return d;
  }
};

Ring star(std::mt19937& rng, double cx, double cy, double R, int n) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Ring r;
  for (int i = 0; i < n; ++i) {
    // Angles rise with i: neighbours are 0.6 to 1.4 sectors apart, at most 168 degrees for n = 3,
    // so the ring never crosses itself and encloses its centre.
    const double a = 2 * std::numbers::pi * (i + 0.4 * u(rng)) / n;
    const double rad = R * (0.55 + 0.45 * u(rng));
    r.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
  }
  return r;
}

T_COMPLEX_POLYGON2D record(const Shape& s) {
  T_COMPLEX_POLYGON2D p;
  p.outer = zyrtest::ClosedRing(s.outer);
  for (const Ring& h : s.holes) p.holes.Add(zyrtest::ClosedRing(h));
  return p;
}

Ring ringOf(const T_POLYGON2D& r) {
  Ring out;
  for (int k = 0; k < r.points.GetSize(); ++k) out.push_back({r.points[k].x, r.points[k].y});
  return out;
}

}  // namespace

TEST(BooleanContainment, RandomStarsWithHolesKeepEverySampledPointOnItsSide) {
  std::mt19937 rng(20261230);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int reported = 0, pieces = 0;
  for (int it = 0; it < 24; ++it) {
    const double R = 10.0;
    Shape a, b;
    a.outer = star(rng, 0, 0, R, 5 + static_cast<int>(rng() % 8));
    // The hole reaches at most 3 + 0.15 * sqrt(2), about 3.21, from the origin. The outer ring,
    // with five or more vertices at radius 5.5 or more, stays at least 5.5 * cos(50.4 degrees),
    // about 3.5, away, so the hole lies inside it.
    if (rng() % 2) a.holes.push_back(star(rng, 0.3 * (u(rng) - 0.5), 0.3 * (u(rng) - 0.5), 0.3 * R, 3 + static_cast<int>(rng() % 5)));
    // Each centre coordinate lies within 8 of zero and Rb is at most 10, so B stays within 18 on
    // both axes, the 1.8 * R that the sampling grid spans.
    const double bx = R * (u(rng) - 0.5) * 1.6, by = R * (u(rng) - 0.5) * 1.6;
    const double Rb = R * (0.4 + 0.6 * u(rng));
    b.outer = star(rng, bx, by, Rb, 5 + static_cast<int>(rng() % 7));
    if (rng() % 3 == 0) b.holes.push_back(star(rng, bx, by, 0.25 * Rb, 3 + static_cast<int>(rng() % 4)));
    const T_COMPLEX_POLYGON2D ra = record(a), rb = record(b);
    for (int op = 0; op < 3; ++op) {
      CArray<T_COMPLEX_POLYGON2D> out;
      if (op == 0) CGeomFunc::Union2Polygon(ra, rb, out);
      if (op == 1) CGeomFunc::Intersect2Polygon(ra, rb, out);
      if (op == 2) CGeomFunc::Subtract2Polygon(ra, rb, out, 0.001);
      std::vector<Shape> result;
      for (int k = 0; k < out.GetSize(); ++k) {
        Shape s;
        s.outer = ringOf(out[k].outer);
        for (int h = 0; h < out[k].holes.GetSize(); ++h) s.holes.push_back(ringOf(out[k].holes[h]));
        result.push_back(s);
      }
      pieces += static_cast<int>(result.size());
      int wrong = 0;
      std::ostringstream os;
      const int n = 40;
      for (int gy = 0; gy < n; ++gy)
        for (int gx = 0; gx < n; ++gx) {
          // Cells are 36 / 40 = 0.9 wide, and the jitter keeps each sample in the middle 60
          // percent of its cell.
          const double x = -1.8 * R + 3.6 * R * (gx + 0.2 + 0.6 * u(rng)) / n;
          const double y = -1.8 * R + 3.6 * R * (gy + 0.2 + 0.6 * u(rng)) / n;
          if (std::min(a.distance(x, y), b.distance(x, y)) < 0.01) continue;
          const bool inA = a.contains(x, y), inB = b.contains(x, y);
          const bool want = op == 0 ? (inA || inB) : op == 1 ? (inA && inB) : (inA && !inB);
          int holding = 0;
          // Counting the pieces, not just looking for one, makes overlapping pieces fail as well:
          // a point held twice gives 2.
          for (const Shape& s : result) holding += s.contains(x, y);
          // The increment runs only on a mismatch, so wrong counts every bad point while only the
          // first three are printed.
          if (holding != (want ? 1 : 0) && ++wrong <= 3)
            os << "  (" << x << ", " << y << ") in A " << inA << ", in B " << inB << ": in " << holding << " pieces\n";
        }
      if (wrong > 0 && ++reported <= 4) ADD_FAILURE() << "pair " << it << ", operation " << op << ": " << wrong << " points\n" << os.str();
    }
  }
  // Counts failing operations, including those past the fourth, which print no message of their
  // own.
  EXPECT_EQ(reported, 0);
  EXPECT_GT(pieces, 24);
}
