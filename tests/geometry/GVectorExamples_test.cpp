// GVector's direction in the XY plane for vectors a hair off the X axis: the angle lies in
// [0, 2 pi) and keeps the small turn away from the axis.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/geometry/GVector.h"

namespace {

const double kTwoPi = 6.283185307179586;

TEST(GVectorExamples, DirectionBesideThePositiveXAxisStaysInItsRange) {
  struct Case {
    double x, y, z;
    double angle;  // the direction worked by hand, radians
  };
  const Case cases[] = {
      {1, -2e-9, 0, kTwoPi - 2e-9},   // just below +x
      {1, -2e-9, 5, kTwoPi - 2e-9},   // z is not looked at
      {1, -1e-8, 0, kTwoPi - 1e-8},
      {1, 1e-8, 0, 1e-8},             // just above +x
      {1e8, -1e-8, 0, kTwoPi - 1e-16},  // below +x by less than the spacing of doubles at 2 pi
      {-1, 2e-9, 0, 3.141592653589793 - 2e-9},
      {-1, -2e-9, 0, 3.141592653589793 + 2e-9},
  };
  for (const Case& c : cases) {
    GVector v(c.x, c.y, c.z);
    const double a = v.GetAngleXY();
    EXPECT_GE(a, 0.0) << c.x << ", " << c.y;
    EXPECT_LT(a, kTwoPi) << c.x << ", " << c.y;
    // The same direction: the turn between them, either way round, is within rounding.
    const double turn = std::fabs(a - c.angle);
    EXPECT_LE(std::fmin(turn, kTwoPi - turn), 1e-15) << c.x << ", " << c.y;
  }
}

}  // namespace
