// Point arrays of the polygon tests: rings given as (x, y) pairs, their area, and the area of a
// polygon maker's results.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "zyrbase/geometry/UserDefType.h"
#include "zyrbase/polygon/GClipPolybyVatti.h"
#include "zyrbase/polygon/PolyMaker.h"

namespace polygontest {

using Points = CArray<QRX_3dp, QRX_3dp&>;
using XY = std::vector<std::pair<double, double>>;

inline QRX_3dp pt(double x, double y) {
  QRX_3dp p;
  p.Set(x, y, 0);
  return p;
}

inline Points pts(const XY& xy) {
  Points a;
  for (auto [x, y] : xy) {
    QRX_3dp p;
    p.Set(x, y, 0);
    a.Add(p);
  }
  return a;
}

inline XY square(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// n vertices on the circle of radius r about (cx, cy), vertex 0 at angle 0.
inline CArray<T_POINT2D> regular(int n, double cx, double cy, double r) {
  CArray<T_POINT2D> a;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * 3.141592653589793 * i / n;
    a.Add(T_POINT2D(cx + r * std::cos(t), cy + r * std::sin(t)));
  }
  return a;
}

// The unsigned area of a ring by the shoelace formula.
inline double area(const Points& c) {
  double s = 0;
  for (int i = 0; i < c.GetSize(); ++i) {
    const QRX_3dp& a = c[i];
    const QRX_3dp& b = c[(i + 1) % c.GetSize()];
    s += a.m_x * b.m_y - b.m_x * a.m_y;
  }
  return std::fabs(s) / 2;
}

// Outer results minus result holes; every result must be handed out.
inline double resultArea(CPolyMaker& m) {
  double total = 0;
  Points c;
  for (int i = 0; i < m.GetResultPolyCount(); ++i) {
    EXPECT_EQ(m.GetResultPoly(i, c), 1);
    total += area(c);
  }
  for (int i = 0; i < m.GetResultHolePolyCount(); ++i) {
    EXPECT_EQ(m.GetResultHolePoly(i, c), 1);
    total -= area(c);
  }
  return total;
}

// The clip adapter's signed total: outer contours add, holes subtract.
inline double resultArea(GClipPolybyVatti& clip) {
  double total = 0;
  for (int hole = 0; hole <= 1; ++hole) {
    CArray<int, int> idx;
    clip.GetResultContourIndices(hole, idx);
    for (int k = 0; k < idx.GetSize(); ++k) {
      Points c;
      EXPECT_EQ(clip.GetResultContour(idx[k], c), 1);
      total += hole ? -area(c) : area(c);
    }
  }
  return total;
}

}  // namespace polygontest
