// Projections of CMathFunc onto the parabola through three points, with the points placed far
// from the origin: a curve 200 wide a kilometre off (in millimetres), or 0.2 wide 100 off (in
// metres), projects like the same curve at the origin, moved with it, and three points with
// two equal abscissae define no parabola wherever they lie.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/math/MathFunc.h"

namespace {

const double kTol = 1e-9;

// Where the curve lies: s is the length unit (1 millimetres, 1e-3 metres), (x0, y0) its vertex.
struct Placing {
  const char* name;
  double s, x0, y0;
};

const Placing kPlacings[] = {
    {"mm at the origin", 1, 0, 0},          {"mm 1e4 off", 1, 1e4, -7e3},
    {"mm 1e5 off", 1, 1e5, 7e4},            {"mm 1e6 off", 1, 1e6, 7e5},
    {"mm 123456.789 off", 1, 123456.789, -98765.4321},
    {"m at the origin", 1e-3, 0, 0},        {"m 1e2 off", 1e-3, 1e2, 70},
    {"m 1e3 off", 1e-3, 1e3, -700},
};

// The point (x, y) of the curve's own frame, in the placing (z as given).
void at(const Placing& p, double x, double y, double z, double out[3]) {
  out[0] = p.x0 + x * p.s;
  out[1] = p.y0 + y * p.s;
  out[2] = z;
}

// y = x^2 / (1000 s) through (-100, 10), (0, 0), (100, 10) of the curve's frame, against
// answers worked by hand in that frame.
TEST(MathFuncProjectFarFromOrigin, ParabolaProjectionsMoveWithTheCurve) {
  for (const Placing& pl : kPlacings) {
    SCOPED_TRACE(pl.name);
    double A[3], B[3], C[3];
    at(pl, -100, 10, 0, A);
    at(pl, 0, 0, 0, B);
    at(pl, 100, 10, 0, C);
    // Positions to a billionth of the curve's size: the coordinates of the placing hold that.
    const double tol = 1e-7 * pl.s;
    ASSERT_TRUE(CMathFunc::check_quad_curve(A, B, C, kTol));

    // Straight up from (50, 30): the curve point (50, 2.5).
    double p[3], out[3];
    at(pl, 50, 30, 2, p);
    const double up[3] = {0, 1, 0};
    ASSERT_TRUE(CMathFunc::project_on_quad_curve_vector(A, B, C, p, up, kTol, out));
    EXPECT_NEAR(out[0], pl.x0 + 50 * pl.s, tol);
    EXPECT_NEAR(out[1], pl.y0 + 2.5 * pl.s, tol);
    EXPECT_EQ(out[2], 2.0);

    // Along (1, 1) from (0, 20): x^2 - 1000 x - 20000 = 0, the nearer root 500 - sqrt(270000).
    at(pl, 0, 20, -1, p);
    const double diag[3] = {1, 1, 0};
    ASSERT_TRUE(CMathFunc::project_on_quad_curve_vector(A, B, C, p, diag, kTol, out));
    const double x = 500 - std::sqrt(270000.0);
    EXPECT_NEAR(out[0], pl.x0 + x * pl.s, tol);
    EXPECT_NEAR(out[1], pl.y0 + (x + 20) * pl.s, tol);

    // Along the normal from (0, 50): the vertex is the nearest curve point, and no other
    // normal of the span comes nearer.
    at(pl, 0, 50, 3, p);
    ASSERT_TRUE(CMathFunc::project_on_quad_curve_normal(A, B, C, p, kTol, out));
    EXPECT_NEAR(out[0], pl.x0, tol);
    EXPECT_NEAR(out[1], pl.y0, tol);
    EXPECT_EQ(out[2], 3.0);

    // From (60, -20) the nearest normal foot of the 101 searched lies where it lies for the
    // curve at the origin.
    const Placing home = {"", pl.s, 0, 0};
    double A0[3], B0[3], C0[3], p0[3], out0[3];
    at(home, -100, 10, 0, A0);
    at(home, 0, 0, 0, B0);
    at(home, 100, 10, 0, C0);
    at(home, 60, -20, 0, p0);
    at(pl, 60, -20, 0, p);
    ASSERT_TRUE(CMathFunc::project_on_quad_curve_normal(A0, B0, C0, p0, kTol, out0));
    ASSERT_TRUE(CMathFunc::project_on_quad_curve_normal(A, B, C, p, kTol, out));
    EXPECT_NEAR(out[0] - pl.x0, out0[0], tol);
    EXPECT_NEAR(out[1] - pl.y0, out0[1], tol);
  }
}

// Two points with one abscissa (in any of the three places) give a matrix with two equal rows:
// no parabola, and no projection, however far off they lie. Products of the coordinates left
// such a determinant at rounding noise far above the tolerance.
TEST(MathFuncProjectFarFromOrigin, EqualAbscissaeDefineNoParabolaAnywhere) {
  const double pairs[3][3][2] = {{{0, 0}, {0, 5}, {100, 3}}, {{0, 0}, {100, 5}, {100, 3}}, {{30, 0}, {100, 5}, {30, 3}}};
  for (const Placing& pl : kPlacings) {
    for (const auto& pts : pairs) {
      SCOPED_TRACE(testing::Message() << pl.name << ", x = " << pts[0][0] << ", " << pts[1][0] << ", " << pts[2][0]);
      double A[3], B[3], C[3];
      at(pl, pts[0][0], pts[0][1], 0, A);
      at(pl, pts[1][0], pts[1][1], 0, B);
      at(pl, pts[2][0], pts[2][1], 0, C);
      EXPECT_FALSE(CMathFunc::check_quad_curve(A, B, C, kTol));
      double p[3], out[3] = {7, 8, 9};
      at(pl, 50, 30, 0, p);
      const double up[3] = {0, 1, 0};
      EXPECT_FALSE(CMathFunc::project_on_quad_curve_vector(A, B, C, p, up, kTol, out));
      EXPECT_FALSE(CMathFunc::project_on_quad_curve_normal(A, B, C, p, kTol, out));
      EXPECT_EQ(out[0], 7.0);
      EXPECT_EQ(out[1], 8.0);
      EXPECT_EQ(out[2], 9.0);
    }
  }
}

}  // namespace
