// CMathFunc in space, cases a fuzzer found: planes through points far from the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/math_lib.h"

namespace {

// Plane through three points whose normal's squared length, or the normal itself, overflows:
// the plane is still found, with a unit normal of the points' own sense and a finite offset.
TEST(MathFunc3DFuzzFound, PlaneThroughFarReachingPoints) {
  struct Case {
    double p1[3], p2[3], p3[3], n[3], d;
  };
  for (const Case& c : std::vector<Case>{
           // (p2 - p1) x (p3 - p1) = (0, 0, 1e200): its square is inf, the normal came out (0, 0, 0).
           {{0, 0, 0}, {1e100, 0, 0}, {0, 1e100, 0}, {0, 0, 1}, 0},
           // (0, 0, 1e320) itself is inf: the normal came out (0, 0, NaN).
           {{0, 0, 5}, {1e160, 0, 5}, {0, 1e160, 5}, {0, 0, 1}, -5},
           // (0, -6e400, 0) the other way round: y down.
           {{0, 0, 0}, {3e200, 0, 0}, {0, 0, 2e200}, {0, -1, 0}, 0}}) {
    SCOPED_TRACE(c.p2[0]);
    double a = 7, b = 7, cc = 7, d = 7;
    ASSERT_EQ(CMathFunc::mathPlaneEquation(c.p1, c.p2, c.p3, a, b, cc, d), 1);
    EXPECT_NEAR(a, c.n[0], 1e-15);
    EXPECT_NEAR(b, c.n[1], 1e-15);
    EXPECT_NEAR(cc, c.n[2], 1e-15);
    EXPECT_NEAR(d, c.d, 1e-12);
  }
  // A point 5 off such a plane is not in it (with the zero normal every point was).
  const double o[3] = {0, 0, 0}, x[3] = {1e100, 0, 0}, y[3] = {0, 1e100, 0};
  const double off[3] = {3, 4, 5}, on[3] = {3, 4, 0};
  EXPECT_EQ(CMathFunc::mathIncludePointInPlane(o, x, y, off, 1.0), 0);
  EXPECT_EQ(CMathFunc::mathIncludePointInPlane(o, x, y, on, 1.0), 1);
}

// Triangle areas by Heron's formula whose product of the four half-perimeter terms overflows:
// the right triangle with legs 1e100 (and 3e120 by 4e120) has the area half their product.
TEST(MathFunc3DFuzzFound, HeronAreaOfFarReachingTriangles) {
  struct Case {
    double p1[3], p2[3], p3[3], area;
  };
  for (const Case& c : std::vector<Case>{{{0, 0, 0}, {1e100, 0, 0}, {0, 1e100, 0}, 5e199},
                                         {{7, 0, 0}, {7, 3e120, 0}, {7, 0, 4e120}, 6e240},
                                         {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, 6}}) {
    SCOPED_TRACE(c.area);
    EXPECT_NEAR(CMathFunc::mathArea(c.p1, c.p2, c.p3) / c.area, 1.0, 1e-12);
    EXPECT_NEAR(math_lib::triangle_area_3d(c.p1, c.p2, c.p3) / c.area, 1.0, 1e-12);
  }
  EXPECT_NEAR(CMathFunc::mathArea2d(0, 0, 1e100, 0, 0, 1e100) / 5e199, 1.0, 1e-12);
  // Points in a line: s - c is 0 and the rest inf, so the product was NaN; the area is 0.
  const double o[3] = {0, 0, 0}, x1[3] = {1e103, 0, 0}, x2[3] = {2e103, 0, 0};
  EXPECT_EQ(CMathFunc::mathArea(o, x1, x2), 0.0);
  EXPECT_EQ(math_lib::triangle_area_3d(o, x1, x2), 0.0);
}

}  // namespace
