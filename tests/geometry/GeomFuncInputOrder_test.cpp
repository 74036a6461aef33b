// CGeomFunc answers that must not depend on where a vertex list starts or which way it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "zyrbase/geometry/GeomFunc.h"

namespace {

// The vertices started at `start`, reversed after that when `reversed`.
CArray<T_POINT2D> listedFrom(const std::vector<T_POINT2D>& v, size_t start, bool reversed) {
  CArray<T_POINT2D> out;
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) out.Add(v[reversed ? (start + n - i) % n : (start + i) % n]);
  return out;
}

// The answer for the point with the vertices listed from every vertex, both ways round.
void expectFromEveryStart(const std::vector<T_POINT2D>& v, const T_POINT2D& p, int expected) {
  for (size_t start = 0; start < v.size(); ++start)
    for (bool reversed : {false, true})
      EXPECT_EQ(CGeomFunc::CheckInsideConvexHull(listedFrom(v, start, reversed), p), expected)
          << "(" << p.x << ", " << p.y << ") from vertex " << start << (reversed ? " reversed" : "");
}

// A point on an edge in decimal figures lies a rounding off the edge's line. Listed from a
// vertex that is not an end of that edge, the triangle had it outside: the widest angles seen
// from it tilt by that rounding over its distance to the edge's near end, far more than the
// cosines' tolerance; listed from an end of the edge it was on the hull.
TEST(CGeomFuncInputOrder, ConvexHullPointOnAnEdgeFromEveryVertex) {
  struct Case {
    std::vector<T_POINT2D> triangle;
    T_POINT2D on;  // three tenths of the way along the second edge
  };
  const Case cases[] = {
      {{{3.9, 1.5}, {19.5, 15.4}, {17, 15.6}}, {18.75, 15.46}},
      {{{7.4, 3.9}, {18.3, 3}, {16.8, 5.7}}, {17.85, 3.81}},
      {{{12.8, 12.4}, {9.4, 19.3}, {12.1, 17.2}}, {10.21, 18.67}},
      {{{11.6, 2.9}, {19.7, 6.2}, {19.6, 0.6}}, {19.67, 4.52}},
  };
  for (const Case& c : cases) {
    expectFromEveryStart(c.triangle, c.on, 1);
    // A millionth of the size off the edge, outward, is outside from every start; the middle is inside.
    const T_POINT2D& a = c.triangle[1];
    const T_POINT2D& b = c.triangle[2];
    const T_POINT2D& o = c.triangle[0];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    double nx = (b.y - a.y) / len, ny = -(b.x - a.x) / len;
    if (nx * (o.x - a.x) + ny * (o.y - a.y) > 0.0) {
      nx = -nx;
      ny = -ny;
    }
    expectFromEveryStart(c.triangle, T_POINT2D(c.on.x + 2e-5 * nx, c.on.y + 2e-5 * ny), 0);
    expectFromEveryStart(c.triangle, T_POINT2D((a.x + b.x + o.x) / 3, (a.y + b.y + o.y) / 3), 1);
  }
}

// Seeded: polygons inscribed in a circle of radius 100; the middle of every edge is on the hull
// from every start (some 4% of such answers were 0), a point 1e-4 outside it is not.
TEST(CGeomFuncInputOrder, ConvexHullEdgeMiddlesOfInscribedPolygons) {
  std::mt19937 rng(20261229);
  std::uniform_real_distribution<double> angle(0.0, 2.0 * M_PI);
  for (int round = 0; round < 60; ++round) {
    const int n = 3 + static_cast<int>(rng() % 8);
    std::vector<double> a(static_cast<size_t>(n));
    for (double& t : a) t = angle(rng);
    std::sort(a.begin(), a.end());
    std::vector<T_POINT2D> v;
    for (double t : a) v.push_back(T_POINT2D(100 * std::cos(t), 100 * std::sin(t)));
    for (int e = 0; e < n; ++e) {
      const T_POINT2D& p = v[static_cast<size_t>(e)];
      const T_POINT2D& q = v[static_cast<size_t>((e + 1) % n)];
      // Chords shorter than the point equality's reach leave nothing to tell.
      if (std::hypot(q.x - p.x, q.y - p.y) < 1.0) continue;
      const T_POINT2D mid((p.x + q.x) / 2, (p.y + q.y) / 2);
      expectFromEveryStart(v, mid, 1);
      // Outward: away from the vertices' mean, which lies inside.
      T_POINT2D mean(0, 0);
      for (const T_POINT2D& w : v) mean = T_POINT2D(mean.x + w.x / n, mean.y + w.y / n);
      const double len = std::hypot(q.x - p.x, q.y - p.y);
      double nx = (q.y - p.y) / len, ny = -(q.x - p.x) / len;
      if (nx * (mean.x - p.x) + ny * (mean.y - p.y) > 0.0) {
        nx = -nx;
        ny = -ny;
      }
      expectFromEveryStart(v, T_POINT2D(mid.x + 1e-4 * nx, mid.y + 1e-4 * ny), 0);
    }
  }
}

}  // namespace
