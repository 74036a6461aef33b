// The test oracle itself, against closed forms worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/PolygonIntegrator.h"

using zyrtest::integrate;
using zyrtest::plastic;
using zyrtest::rectangle;

TEST(PolygonIntegrator, RectangleMatchesClosedForms) {
  const auto p = integrate({rectangle(0, 0, 200, 300)});
  EXPECT_DOUBLE_EQ(p.area, 60000);
  EXPECT_DOUBLE_EQ(p.cx, 100);
  EXPECT_DOUBLE_EQ(p.cy, 150);
  EXPECT_NEAR(p.ixx, 200.0 * 300 * 300 * 300 / 12, 1e-3);
  EXPECT_NEAR(p.iyy, 300.0 * 200 * 200 * 200 / 12, 1e-3);
  EXPECT_NEAR(p.ixy, 0, 1e-3);
  // The equal-area axis splits the section into two halves of 30000, each with its centroid 75
  // from the axis, so zp is 2 * 30000 * 75 = 4500000.
  const auto z = plastic({rectangle(0, 0, 200, 300)});
  EXPECT_NEAR(z.zp, 200.0 * 300 * 300 / 4, 1e-3);
  EXPECT_NEAR(z.zpVert, 300.0 * 200 * 200 / 4, 1e-3);
  EXPECT_NEAR(z.yNeutral, 150, 1e-9);
}

TEST(PolygonIntegrator, HoleAndOrientationDoNotMatter) {
  zyrtest::Ring outer = rectangle(0, 0, 100, 100);
  zyrtest::Ring hole = rectangle(25, 25, 75, 75);
  // The reversed hole is clockwise, so its raw area is already negative. Subtracting it blindly
  // would give 10000 + 2500; the expected 7500 shows that the sign comes from the role.
  std::reverse(hole.begin(), hole.end());
  const auto p = integrate({outer}, {hole});
  EXPECT_DOUBLE_EQ(p.area, 7500);
  EXPECT_NEAR(p.ixx, (std::pow(100.0, 4) - std::pow(50.0, 4)) / 12, 1e-3);
}

TEST(PolygonIntegrator, CircleAndLShapeProduct) {
  const auto c = integrate({zyrtest::circle(0, 0, 50)});
  EXPECT_NEAR(c.area, M_PI * 2500, 1e-6 * c.area);
  // The polygon's radius is stretched to match the area, not the second moment, so this tolerance
  // is wider than the one for the area.
  EXPECT_NEAR(c.ixx, M_PI * std::pow(50.0, 4) / 4, 1e-5 * c.ixx);
  // L of two 10 x 100 legs: product of inertia worked by hand from the two rectangles.
  zyrtest::Ring l = zyrtest::RingBuilder().to(0, 0).to(100, 0).to(100, 10).to(10, 10).to(10, 100).to(0, 100).ring();
  const auto p = integrate({l});
  const double a1 = 1000, a2 = 900;  // bottom leg 100x10, upright 10x90
  const double cx = (a1 * 50 + a2 * 5) / 1900, cy = (a1 * 5 + a2 * 55) / 1900;
  // Each leg is symmetric about its own centroid and has no product of its own, so only the shift
  // terms remain. They come to about -1065789, hence the absolute value in the tolerance.
  const double ixy = a1 * (50 - cx) * (5 - cy) + a2 * (5 - cx) * (55 - cy);
  EXPECT_NEAR(p.ixy, ixy, 1e-6 * std::fabs(ixy));
}
