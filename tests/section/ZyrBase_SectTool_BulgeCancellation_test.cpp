// Points of flat bulged segments against the arc worked in long double: a sagitta h over a chord
// 2c is the arc of radius R = (c^2 + h^2) / (2h) spanning 4 atan(h / c), split into equal steps.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;

TEST(BulgeCancellation, FlatArcsSplitIntoEqualSteps) {
  struct Case {
    double chord, rise;
  };
  const Case cases[] = {{1000, 10}, {1000, 1e-1}, {1000, 1e-3}, {1000, 1e-4}, {1000, 1e-6}, {1, 1e-6}, {20, 1e-5}};
  for (const Case& cs : cases) {
    for (double sign : {1.0, -1.0}) {
      const double ax = 3, ay = -2, bx = 3 + cs.chord, by = -2;
      ZYR_GSEC_POLYGON_EX src, out;
      ZYR_GSEC_VERTEX_EX a, b;
      a.Set(ax, ay);
      a.dBulge = sign * cs.rise;
      b.Set(bx, by);
      src.arVertex.Add(a);
      src.arVertex.Add(b);
      T::ConvertBulgeToPolyline(src, out, 0);
      const int n = out.arVertex.GetSize();
      ASSERT_GE(n, 5) << cs.chord << " " << cs.rise;  // at least three points between the ends
      const int k = n - 2;

      // A positive sagitta puts the arc on the right of the chord (below it here), the centre on
      // its left; the points run counter-clockwise about it for a positive sagitta.
      const long double c = cs.chord / 2.0L, h = cs.rise;
      const long double R = (c * c + h * h) / (2 * h);
      const long double cx = ax + c, cy = ay + sign * (R - h);
      const long double alpha = 4 * atanl(h / c);
      const long double start = atan2l(ay - cy, ax - cx);
      // The centre itself carries the rounding of its coordinates, R times the unit round-off.
      const double tol = 1e-9 * cs.chord + 1e-15 * static_cast<double>(R);
      for (int i = 1; i <= k; ++i) {
        const long double t = start + sign * i * alpha / (k + 1);
        const long double px = cx + R * cosl(t), py = cy + R * sinl(t);
        EXPECT_NEAR(out.arVertex[i].dX, static_cast<double>(px), tol)
            << "chord " << cs.chord << ", sagitta " << sign * cs.rise << ", point " << i;
        EXPECT_NEAR(out.arVertex[i].dY, static_cast<double>(py), tol)
            << "chord " << cs.chord << ", sagitta " << sign * cs.rise << ", point " << i;
      }
    }
  }
}

}  // namespace
