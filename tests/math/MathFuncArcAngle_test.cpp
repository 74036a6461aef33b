// Arcs through three points whose second or third point lies a hair to one side of the first
// point's direction from the centre: the sweep keeps that side. Each case is checked against
// the sweep worked by hand and against the turn of the three points, which gives the sense of
// travel without any angle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "zyrbase/math/MathFunc.h"

namespace {

using Pt = std::array<double, 2>;

}  // namespace

TEST(MathFuncArcAngle, PointsBesideTheFirstDirectionKeepTheirSide) {
  // On the circle of radius 1000 about the origin (about (-5e-6, -5e-6) for the last two, whose
  // second point is 1e-5 from the first). A point 1e-5 off (1000, 0) lies 1e-8 radians
  // (5.7e-7 degrees) off the first direction, within the rounding of the arc cosine of the
  // directions' dot product, which answers 0 for it.
  const double hair = 1e-8 * 180.0 / 3.141592653589793;
  struct Case {
    Pt p1, p2, p3;
    double sweep;
  };
  const Case cases[] = {
      // Round through the top to just below the start: almost a whole turn counter-clockwise.
      {{1000, 0}, {0, 1000}, {1000, -1e-5}, 360.0 - hair},
      // Round through the bottom to just above the start: almost a whole turn clockwise.
      {{1000, 0}, {0, -1000}, {1000, 1e-5}, -(360.0 - hair)},
      // Just below the start, then clockwise round to the top: three quarters clockwise.
      {{1000, 0}, {1000, -1e-5}, {0, 1000}, -270.0},
      // Just above the start, then counter-clockwise round to the bottom.
      {{1000, 0}, {1000, 1e-5}, {0, -1000}, 270.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p2[0] << ", " << c.p2[1] << " to " << c.p3[0] << ", " << c.p3[1]);
    double centre[2], radius, start, sweep;
    ASSERT_EQ(CMathFunc::mathArcForm3Point(c.p1.data(), c.p2.data(), c.p3.data(), centre, radius, start, sweep), 1);
    EXPECT_NEAR(sweep, c.sweep, 1e-5);
    EXPECT_LT(std::fabs(sweep), 360.0);
    const double turn =
        (c.p2[0] - c.p1[0]) * (c.p3[1] - c.p1[1]) - (c.p2[1] - c.p1[1]) * (c.p3[0] - c.p1[0]);
    EXPECT_EQ(sweep > 0.0, turn > 0.0);
  }
}
