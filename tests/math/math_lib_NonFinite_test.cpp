// math_lib on finite vectors beyond about 1e154, whose squares or products overflow although
// the angles, turns, feet and distances asked for are ordinary numbers. Every expected value
// is worked by hand from the geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zyrbase/math/math_lib.h"

// Turns about an axis of length 1e160 or 5e200: a point on the axis stays, (1, 1, 1) turned a
// quarter about +x goes to (1, -1, 1), and (1, 0, 0) turned a half about (0, 0.6, 0.8) goes to
// (-1, 0, 0). The axis length squared overflowed, its direction came out (0, 0, 0) and every
// point turned to the origin.
TEST(MathLibNonFinite, TurnsAboutAFarReachingAxis) {
  struct Case {
    double b[3], angle, p[3], turned[3];
  };
  const double a[3] = {0, 0, 0};
  for (const Case& c : std::vector<Case>{{{1e160, 0, 0}, 90, {1, 1, 1}, {1, -1, 1}},
                                         {{1e160, 0, 0}, 30, {7, 0, 0}, {7, 0, 0}},
                                         {{0, 3e200, 4e200}, 180, {1, 0, 0}, {-1, 0, 0}},
                                         {{0, 3e200, 4e200}, 45, {0, 3, 4}, {0, 3, 4}},
                                         {{1, 0, 0}, 90, {1, 1, 1}, {1, -1, 1}}}) {
    SCOPED_TRACE(testing::Message() << "axis to (" << c.b[0] << ", " << c.b[1] << ", " << c.b[2] << ") by "
                                    << c.angle);
    double p[3] = {c.p[0], c.p[1], c.p[2]};
    math_lib::rotate_about_general_axis_3d(p, a, c.b, c.angle);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.turned[k], 1e-12) << k;
  }
}

// Angles between vectors whose lengths square to inf: the law of cosines gave inf - inf, NaN.
TEST(MathLibNonFinite, AnglesBetweenFarReachingVectors) {
  EXPECT_NEAR(math_lib::angle_2d(1e160, 0.0, 0.0, 1e160), 90.0, 1e-12);
  EXPECT_NEAR(math_lib::angle_2d(1e200, 0.0, -1e200, 1e200), 135.0, 1e-12);
  EXPECT_NEAR(math_lib::angle_2d(0.0, 3e300, 0.0, -4e300), 180.0, 1e-12);
  EXPECT_NEAR(math_lib::angle_2d(1e160, 0.0, 1e160, -1e160), -45.0, 1e-12);
  EXPECT_NEAR(math_lib::angle_3d(3e200, 0.0, 0.0, 0.0, 0.0, -2e200), 90.0, 1e-12);
  EXPECT_NEAR(math_lib::angle_3d(1e200, 1e200, 0.0, 1e200, 1e200, 1e200 * std::sqrt(2.0)), 45.0, 1e-12);
  EXPECT_NEAR(math_lib::angle_2d(1.0, 0.0, 0.0, 1.0), 90.0, 1e-12);
}

// The distances from (5, -5) and (5e159, 3) to the segment (0, 0)-(1e160, 0) are 5 and 3, to
// their feet (5, 0) and (5e159, 0). The squared length overflowed and the foot was taken at A
// for every point: 7.07 and NaN.
TEST(MathLibNonFinite, DistancesToAFarReachingSegment) {
  const double a[3] = {0, 0, 0}, b[3] = {1e160, 0, 0}, p[3] = {5, -5, 0}, q[3] = {5e159, 3, 0};
  EXPECT_NEAR(math_lib::distance_segment_point_2d(a, b, p), 5.0, 1e-12);
  EXPECT_NEAR(math_lib::distance_segment_point_2d(a, b, q), 3.0, 1e-12);
  EXPECT_NEAR(math_lib::distance_segment_point_3d(a, b, p), 5.0, 1e-12);
  EXPECT_NEAR(math_lib::distance_segment_point_3d(a, b, q), 3.0, 1e-12);
}

// The infinite lines through (0, 0)-(1, 0) and a second pair meet at no finite point when a
// coordinate is NaN or inf, or when they meet beyond the range: the line through (1e308, 1e308)
// falling at 45 degrees crosses y = 0 at x = 2e308. Each answered true with a NaN or inf point.
TEST(MathLibNonFinite, LineMeetingPointsOutOfRangeAreNone) {
  const double nan = NAN, inf = HUGE_VAL;
  struct Case {
    double p3[2], p4[2];
  };
  const double p1[2] = {0, 0}, p2[2] = {1, 0};
  for (const Case& c : std::vector<Case>{{{2, nan}, {2, 1}},
                                         {{2, -1}, {inf, 1}},
                                         {{1e308, 1e308}, {1.5e308, 0.5e308}}}) {
    SCOPED_TRACE(testing::Message() << c.p3[0] << ", " << c.p3[1] << " - " << c.p4[0] << ", " << c.p4[1]);
    double point[2] = {7, 7};
    EXPECT_FALSE(math_lib::intersect_line_line_2d_extension(p1, p2, c.p3, c.p4, point));
    EXPECT_EQ(point[0], 7.0);
  }
  // Far lines that meet in range: (1e308, 1e308) falling at 45 degrees meets x = 0.5e308 at
  // y = 1.5e308.
  const double q1[2] = {0.5e308, 0}, q2[2] = {0.5e308, 1}, q3[2] = {1e308, 1e308}, q4[2] = {1.5e308, 0.5e308};
  double point[2];
  ASSERT_TRUE(math_lib::intersect_line_line_2d_extension(q1, q2, q3, q4, point));
  EXPECT_NEAR(point[0], 0.5e308, 1e293);
  EXPECT_NEAR(point[1], 1.5e308, 1e293);
}

// Unit normals of vectors beyond about 1e154, whose cross product overflows: (1e160, 0, 0) and
// (0, 1e160, 0) span the plane of normal (0, 0, 1); (3e200, 0, 0) and (0, 0, -2e200) the plane
// of normal (0, 1, 0). Each came out with a NaN component. The distance of (0, 7, 5) from the
// plane through the origin, (1e160, 0, 0) and (0, 1e160, 0) is then 5.
TEST(MathLibNonFinite, NormalsOfFarReachingVectors) {
  struct Case {
    double u[3], v[3], n[3];
  };
  for (const Case& c : std::vector<Case>{{{1e160, 0, 0}, {0, 1e160, 0}, {0, 0, 1}},
                                         {{3e200, 0, 0}, {0, 0, -2e200}, {0, 1, 0}},
                                         {{1e300, 1e300, 0}, {-1, 1, 0}, {0, 0, 1}},
                                         {{3, 0, 0}, {0, 0, -2}, {0, 1, 0}}}) {
    SCOPED_TRACE(c.u[0]);
    double n[3] = {7, 7, 7};
    math_lib::normal_3d(c.u, c.v, n);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(n[k], c.n[k], 1e-15) << k;
  }
  const double o[3] = {0, 0, 0}, x[3] = {1e160, 0, 0}, y[3] = {0, 1e160, 0}, q[3] = {0, 7, 5};
  EXPECT_NEAR(math_lib::distance_plane_point_3d(o, x, y, q), 5.0, 1e-12);
}
