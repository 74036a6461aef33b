// Circles through three points whose centre is no finite point are refused (0, nothing
// written), where they answered 1 with a NaN centre.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/geometry/ArcUtil.h"

namespace {

constexpr double kNaN = NAN, kInf = HUGE_VAL;

}  // namespace

// Circles through three points of which one is NaN or inf, or whose offsets square past the
// range ((1e160, 1e160, 0) with (0, 0, 0) and (20, 0, 0)), have no finite centre: each answered
// 1 with a NaN centre, and the rise form a NaN rise.
TEST(ArcUtilNonFinite, CirclesThroughPointsOfNoFiniteCentreAreRefused) {
  for (const double b : {kNaN, kInf, 1e160}) {
    SCOPED_TRACE(b);
    const double p1[3] = {0, 0, 0}, p2[3] = {b, b, 0}, p3[3] = {20, 0, 0};
    double centre[3] = {7, 7, 7}, axes[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}, normal[3] = {7, 7, 7};
    double rise = 7, angle = 7;
    EXPECT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, centre, axes), 0);
    EXPECT_EQ(axes[1][1], 7.0);
    EXPECT_EQ(centre[0], 7.0);
    EXPECT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, centre, normal), 0);
    EXPECT_EQ(normal[2], 7.0);
    EXPECT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, rise, angle), 0);
    EXPECT_EQ(rise, 7.0);
  }
  // A circle of finite points in range keeps its centre: (0, 0), (10, 10), (20, 0) about (10, 0).
  const double p1[3] = {0, 0, 0}, p2[3] = {10, 10, 0}, p3[3] = {20, 0, 0};
  double centre[3], axes[3][3];
  ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, centre, axes), 1);
  EXPECT_NEAR(centre[0], 10.0, 1e-12);
  EXPECT_NEAR(centre[1], 0.0, 1e-12);
}
