// Circles of nearly collinear points against long double: three points on a flat arc (a chord of
// 1000 risen by 1e-2 down to 1e-6 in the middle), at the origin and away from it. The reference
// circle is worked from the same double inputs, so only the function's own rounding is measured.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/math/math_lib.h"

namespace {

// Circumcentre of three points by the perpendicular bisectors, in long double.
void referenceCircle(const double* p1, const double* p2, const double* p3, long double c[2], long double& r) {
  const long double ax = p2[0] - static_cast<long double>(p1[0]), ay = p2[1] - static_cast<long double>(p1[1]);
  const long double bx = p3[0] - static_cast<long double>(p1[0]), by = p3[1] - static_cast<long double>(p1[1]);
  const long double d = 2 * (ax * by - ay * bx);
  const long double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
  const long double ux = (by * a2 - ay * b2) / d, uy = (ax * b2 - bx * a2) / d;
  c[0] = p1[0] + ux;
  c[1] = p1[1] + uy;
  r = sqrtl(ux * ux + uy * uy);
}

TEST(MathLibCircleCancellation, CirclesThroughNearlyCollinearPoints) {
  const double rises[] = {1e-2, 1e-4, 1e-6};
  const double origins[][2] = {{0, 0}, {3, -2}, {1000, 1000}};
  for (const auto& o : origins) {
    for (double h : rises) {
      const double p1[2] = {o[0], o[1]}, p2[2] = {o[0] + 500, o[1] + h}, p3[2] = {o[0] + 1000, o[1]};
      long double c[2], r;
      referenceCircle(p1, p2, p3, c, r);
      double centre[2], radius;
      math_lib::circumscribed_circle_2d(p1, p2, p3, centre, radius);
      const double R = static_cast<double>(r);
      EXPECT_NEAR(radius, R, 1e-12 * R) << "rise " << h << " from (" << o[0] << ", " << o[1] << ")";
      EXPECT_NEAR(centre[0], static_cast<double>(c[0]), 1e-12 * R) << "rise " << h;
      EXPECT_NEAR(centre[1], static_cast<double>(c[1]), 1e-12 * R) << "rise " << h;

      // The inscribed circle of the same sliver: twice its signed area over its perimeter.
      const long double x1 = p1[0], y1 = p1[1], x2 = p2[0], y2 = p2[1], x3 = p3[0], y3 = p3[1];
      const long double perimeter = hypotl(x3 - x2, y3 - y2) + hypotl(x1 - x3, y1 - y3) + hypotl(x2 - x1, y2 - y1);
      const double inRadius = static_cast<double>(((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) / perimeter);
      double inCentre[2], in;
      math_lib::inscribed_circle_2d(p1, p2, p3, inCentre, in);
      EXPECT_NEAR(in, inRadius, 1e-12 * std::fabs(inRadius))
          << "rise " << h << " from (" << o[0] << ", " << o[1] << ")";
    }
  }
}

}  // namespace
