// Polyline self-crossing on long polylines: the check, which tests only segments that come near
// each other, answers as the segment test asked of every pair of segments does, on polylines
// that cross, touch within the touch tolerance, pass just beyond it, or stay apart, flat and in
// space, near the origin and far from it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "zyrbase/geometry/GeomFunc.h"

namespace {

std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The segment test of every segment against every later one.
int everyPair(const CArray<T_POINT3D>& p) {
  const int n = p.GetSize();
  for (int i = 0; i + 1 < n; ++i)
    for (int j = i + 1; j + 1 < n; ++j) {
      const double a1[3] = {p[i].x, p[i].y, p[i].z}, a2[3] = {p[i + 1].x, p[i + 1].y, p[i + 1].z};
      const double b1[3] = {p[j].x, p[j].y, p[j].z}, b2[3] = {p[j + 1].x, p[j + 1].y, p[j + 1].z};
      if (CGeomFunc::CheckLineIntersection(a1, a2, b1, b2, 0)) return 1;
    }
  return 0;
}

// A square wave along x whose teeth rise to h; the last point comes back over the teeth at
// height h + gap, from the far end to x0 (gap 0: along their tops; negative: through them).
CArray<T_POINT3D> combWithReturn(double x0, double y0, int teeth, double h, double gap, double slope) {
  CArray<T_POINT3D> p;
  for (int i = 0; i < teeth; ++i) {
    const double x = x0 + 2.0 * i;
    p.Add(T_POINT3D(x, y0, slope * x));
    p.Add(T_POINT3D(x, y0 + h, slope * x));
    p.Add(T_POINT3D(x + 1.0, y0 + h, slope * (x + 1.0)));
    p.Add(T_POINT3D(x + 1.0, y0, slope * (x + 1.0)));
  }
  const double xe = x0 + 2.0 * teeth;
  p.Add(T_POINT3D(xe, y0, slope * xe));
  p.Add(T_POINT3D(xe, y0 + h + gap, slope * xe));
  p.Add(T_POINT3D(x0 + 0.5, y0 + h + gap, slope * (x0 + 0.5)));
  return p;
}

}  // namespace

TEST(GeomFuncGrowth, SelfCrossingAnswersAsEveryPair) {
  struct Case {
    std::string name;
    CArray<T_POINT3D> points;
  };
  std::vector<Case> cases;
  for (double at : {0.0, 1e5, -3e6}) {
    for (double slope : {0.0, 0.37}) {
      for (double gap : {1.0, 2e-10, 5e-11, 0.0, -1e-9, -0.5}) {
        cases.push_back({"comb at " + num(at) + " slope " + num(slope) + " gap " + num(gap),
                         combWithReturn(at, at / 2, 60, 3.0, gap, slope)});
      }
    }
  }
  // Spirals that close in on an earlier turn: the last turn steps inside it by the given share
  // of the spacing between turns.
  for (double share : {0.5, 0.0, -1e-12, -0.02}) {
    CArray<T_POINT3D> p;
    for (int i = 0; i < 600; ++i) {
      const double a = 0.05 * i, r = 1.0 + 0.1 * a;
      p.Add(T_POINT3D(r * std::cos(a), r * std::sin(a), 0.0));
    }
    const double a = 0.05 * 599, r = 1.0 + 0.1 * a - 0.1 * 2 * 3.141592653589793 * (1.0 - share);
    p.Add(T_POINT3D(r * std::cos(a + 0.3), r * std::sin(a + 0.3), 0.0));
    cases.push_back({"spiral, share " + num(share), p});
  }
  // Random walks, flat and in space, of short steps on a coarse lattice (touches and overlaps
  // along lines) and of fine random steps (crossings only).
  std::mt19937 rng(424242);
  for (int k = 0; k < 60; ++k) {
    const bool lattice = k % 2 == 0, space = k % 3 == 0;
    std::uniform_int_distribution<int> step(-1, 1);
    std::uniform_real_distribution<double> fine(-1.0, 1.0);
    CArray<T_POINT3D> p;
    double x = k * 1e4, y = 0, z = 0;
    const int n = 5 + k * 3;
    for (int i = 0; i < n; ++i) {
      p.Add(T_POINT3D(x, y, z));
      // Mostly forward along x, so that many walks never come back on themselves.
      x += lattice ? 1 + step(rng) : 0.8 + fine(rng);
      y += lattice ? step(rng) : fine(rng);
      if (space) z += lattice ? step(rng) : fine(rng);
    }
    cases.push_back({"walk " + std::to_string(k), p});
  }
  int crossing = 0;
  for (const Case& c : cases) {
    const int expected = everyPair(c.points);
    crossing += expected;
    EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(c.points), expected) << c.name;
  }
  // The sweep covers both answers, not only one.
  EXPECT_GT(crossing, 10);
  EXPECT_LT(crossing, static_cast<int>(cases.size()) - 10);
}

namespace {

template <class Point>
int everyPairAcross(const CArray<Point>& a, const CArray<Point>& b, int touch) {
  for (int i = 0; i + 1 < a.GetSize(); ++i)
    for (int j = 0; j + 1 < b.GetSize(); ++j) {
      double a1[3] = {a[i].x, a[i].y, 0.0}, a2[3] = {a[i + 1].x, a[i + 1].y, 0.0};
      double b1[3] = {b[j].x, b[j].y, 0.0}, b2[3] = {b[j + 1].x, b[j + 1].y, 0.0};
      if constexpr (std::is_same_v<Point, T_POINT3D>) {
        a1[2] = a[i].z;
        a2[2] = a[i + 1].z;
        b1[2] = b[j].z;
        b2[2] = b[j + 1].z;
      }
      if (CGeomFunc::CheckLineIntersection(a1, a2, b1, b2, touch)) return 1;
    }
  return 0;
}

}  // namespace

// Two polylines: a comb and the line that comes back over its teeth, given apart; random walks
// side by side. Both overloads, both touch rules, against the test of every pair.
TEST(GeomFuncGrowth, CrossingOfTwoPolylinesAnswersAsEveryPair) {
  std::vector<std::pair<CArray<T_POINT3D>, CArray<T_POINT3D>>> pairs;
  for (double at : {0.0, 1e5, -3e6}) {
    for (double gap : {1.0, 2e-10, 5e-11, 0.0, -1e-9, -0.5}) {
      const CArray<T_POINT3D> all = combWithReturn(at, at / 2, 60, 3.0, gap, 0.0);
      CArray<T_POINT3D> comb, back;
      for (int i = 0; i < all.GetSize(); ++i) (i < all.GetSize() - 2 ? comb : back).Add(all[i]);
      back.InsertAt(0, T_POINT3D(at + 200.0, all[all.GetSize() - 2].y, 0.0));
      pairs.emplace_back(comb, back);
    }
  }
  std::mt19937 rng(777);
  std::uniform_real_distribution<double> fine(-1.0, 1.0);
  for (int k = 0; k < 40; ++k) {
    CArray<T_POINT3D> a, b;
    double x = k * 1e4, y = 0, z = 0, xb = x, yb = 2.0 + 0.1 * k, zb = 0;
    for (int i = 0; i < 10 + 4 * k; ++i) {
      a.Add(T_POINT3D(x, y, z));
      b.Add(T_POINT3D(xb, yb, zb));
      x += 0.8 + fine(rng);
      y += fine(rng);
      xb += 0.8 + fine(rng);
      yb += fine(rng);
      if (k % 3 == 0) {
        z += fine(rng);
        zb += fine(rng);
      }
    }
    pairs.emplace_back(a, b);
  }
  int crossing = 0;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const CArray<T_POINT3D>& a = pairs[k].first;
    const CArray<T_POINT3D>& b = pairs[k].second;
    const int expected3 = everyPairAcross(a, b, 1);
    crossing += expected3;
    EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a, b), expected3) << "pair " << k;
    CArray<T_POINT2D> a2, b2;
    for (int i = 0; i < a.GetSize(); ++i) a2.Add(T_POINT2D(a[i].x, a[i].y));
    for (int i = 0; i < b.GetSize(); ++i) b2.Add(T_POINT2D(b[i].x, b[i].y));
    for (int touch : {0, 1}) {
      EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a2, b2, touch), everyPairAcross(a2, b2, touch))
          << "pair " << k << ", flat, touch " << touch;
    }
  }
  EXPECT_GT(crossing, 10);
  EXPECT_LT(crossing, static_cast<int>(pairs.size()) - 10);
}
