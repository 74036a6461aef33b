// Projections of CMathFunc onto the parabola through three points, with the output array the
// point's own: the answer is the one a separate output gets.
#include <gtest/gtest.h>

#include "zyrbase/math/MathFunc.h"

namespace {

const double kTol = 1e-9;

TEST(MathFuncProjectExamples, ParabolaProjectionsInPlaceMatchASeparateOutput) {
  const double A[3] = {-1, 1, 0}, B[3] = {0, 0, 0}, C[3] = {1, 1, 0};  // y = x^2 on [-1, 1]
  struct Case {
    const char* name;
    double p[3];
  };
  // Points off the curve whose nearest normal foot lies inside the span or at its end.
  const Case cases[] = {
      {"above the vertex, off the axis", {0.3, 2, 6}},
      {"beside the right branch", {0.9, 0.2, -1}},
      {"below the left branch", {-0.6, 0.1, 4}},
  };
  for (const Case& c : cases) {
    double separate[3] = {0, 0, 0};
    ASSERT_TRUE(CMathFunc::project_on_quad_curve_normal(A, B, C, c.p, kTol, separate)) << c.name;
    // The answer is a point of y = x^2 at the point's height.
    EXPECT_NEAR(separate[1], separate[0] * separate[0], 1e-12) << c.name;
    EXPECT_EQ(separate[2], c.p[2]) << c.name;

    double inPlace[3] = {c.p[0], c.p[1], c.p[2]};
    ASSERT_TRUE(CMathFunc::project_on_quad_curve_normal(A, B, C, inPlace, kTol, inPlace)) << c.name;
    EXPECT_EQ(inPlace[0], separate[0]) << c.name;
    EXPECT_EQ(inPlace[1], separate[1]) << c.name;
    EXPECT_EQ(inPlace[2], separate[2]) << c.name;
  }

  // Along a direction: from (0, 2) on y = x + 2, crossings at x = 2 and x = -1; (-1, 1) is nearer.
  double along[3] = {0, 2, 7};
  const double diag[3] = {1, 1, 0};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_vector(A, B, C, along, diag, kTol, along));
  EXPECT_NEAR(along[0], -1, 1e-12);
  EXPECT_NEAR(along[1], 1, 1e-12);
  EXPECT_EQ(along[2], 7.0);
}

}  // namespace
