// The convex-hull test against the hull worked in the test (Andrew's monotone chain): over random
// point sets of sizes 10 to 10^4, every listed point is inside or on its hull, and points farther
// than 1e-4 of the set's size (plus twice the test's point-equality tolerance of 0.001) inside the
// hull are inside, points that far outside are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <vector>

#include "zyrbase/geometry/GeomFunc.h"

namespace {

struct P {
  double x, y;
};

double cross(const P& o, const P& a, const P& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise hull without collinear points.
std::vector<P> hull(std::vector<P> pts) {
  std::sort(pts.begin(), pts.end(), [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<P> h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  h.resize(k - 1);
  return h;
}

// Signed distance to the convex polygon's boundary: positive inside.
double depth(const std::vector<P>& h, double x, double y) {
  double d = 1e300;
  for (size_t i = 0; i < h.size(); ++i) {
    const P& a = h[i];
    const P& b = h[(i + 1) % h.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    d = std::min(d, cross(a, b, P{x, y}) / len);
  }
  return d;
}

}  // namespace

TEST(ConvexHullContainment, RandomSetsAgainstTheirHulls) {
  std::mt19937 rng(20261230);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int reported = 0, inside = 0, outside = 0;
  for (int it = 0; it < 300; ++it) {
    const int n = 3 + static_cast<int>(rng() % 25);
    const double R = std::pow(10.0, 1 + 3 * u(rng));
    const double cx = R * 10 * (u(rng) - 0.5), cy = R * 10 * (u(rng) - 0.5);
    std::vector<P> pts;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * u(rng), r = R * std::sqrt(u(rng));
      pts.push_back({cx + r * std::cos(a), cy + std::sin(a) * r * (0.2 + 0.8 * u(rng))});
    }
    const std::vector<P> h = hull(pts);
    if (h.size() < 3) continue;
    CArray<T_POINT2D> verts;
    for (const P& p : pts) verts.Add(T_POINT2D(p.x, p.y));
    std::ostringstream os;
    for (const P& p : pts) {
      T_POINT2D q(p.x, p.y);
      if (CGeomFunc::CheckInsideConvexHull(verts, q) != 1) os << "  listed point (" << p.x << ", " << p.y << ") outside\n";
    }
    for (int k = 0; k < 200; ++k) {
      const double x = cx + 2.4 * R * (u(rng) - 0.5), y = cy + 2.4 * R * (u(rng) - 0.5);
      const double dep = depth(h, x, y);
      if (std::fabs(dep) < 1e-4 * R + 0.002) continue;
      T_POINT2D q(x, y);
      const int got = CGeomFunc::CheckInsideConvexHull(verts, q);
      (dep > 0 ? inside : outside) += 1;
      if (got != (dep > 0 ? 1 : 0)) os << "  (" << x << ", " << y << ") " << dep << " inside the hull: " << got << "\n";
    }
    if (!os.str().empty() && ++reported <= 3) ADD_FAILURE() << "set " << it << " of " << n << " points, size " << R << "\n" << os.str().substr(0, 1200);
  }
  EXPECT_EQ(reported, 0);
  EXPECT_GT(inside, 5000);
  EXPECT_GT(outside, 5000);
}
