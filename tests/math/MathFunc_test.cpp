// CMathFunc: constants, matrix and vector basics, elementary functions, angles, lengths,
// areas and unit vectors. Expected values are worked by hand or by a second method.
#include "zyrbase/math/MathFunc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "tests/support/TestSupport.h"

namespace {

const double kPi = 3.141592653589793;

// Read while the test program's own statics are built, after the library has loaded.
const double g_piAtStart = CMathFunc::m_pi;
const double g_trangAtStart = CMathFunc::m_trang;
const double g_trradAtStart = CMathFunc::m_trrad;

TEST(MathFuncConstants, AreSetAtLoad) {
  EXPECT_EQ(g_piAtStart, 4.0 * std::atan(1.0));
  EXPECT_EQ(g_trangAtStart, 180.0 / g_piAtStart);
  EXPECT_EQ(g_trradAtStart, g_piAtStart / 180.0);
  EXPECT_EQ(CMathFunc::Get_pi(), 4.0 * std::atan(1.0));
  EXPECT_DOUBLE_EQ(CMathFunc::Get_pi(), kPi);
  EXPECT_DOUBLE_EQ(CMathFunc::Get_trang() * CMathFunc::Get_trrad(), 1.0);
  EXPECT_DOUBLE_EQ(CMathFunc::Get_trang(), 180.0 / kPi);
  EXPECT_EQ(CMathFunc::Get_NormalZero(), 1e-15);
  EXPECT_EQ(CMathFunc::m_trang, CMathFunc::Get_trang());
  EXPECT_EQ(CMathFunc::m_trrad, CMathFunc::Get_trrad());
}

TEST(MathFuncFrame, SpecialMembersCopyNothing) {
  CMathFunc a;
  CMathFunc b(a);
  CMathFunc& r = (b = a);
  EXPECT_EQ(&r, &b);
}

TEST(MathFuncMatrix, MultiplyMatchesHandProductAndMayAlias) {
  // A rotation by 90 degrees about Z followed by a translation (row-vector convention).
  double a[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  double b[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}};
  double c[4][4];
  CMathFunc::mathMxMult(a, b, c);
  const double expected[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(c[i][j], expected[i][j]) << i << "," << j;

  // (1, 0, 0, 1) turns to (0, 1, 0) and moves by (5, 6, 7).
  const double v[4] = {1, 0, 0, 1};
  double out[4];
  CMathFunc::mathVecMult(v, c, out);
  EXPECT_EQ(out[0], 5.0);
  EXPECT_EQ(out[1], 7.0);
  EXPECT_EQ(out[2], 7.0);
  EXPECT_EQ(out[3], 1.0);

  // In place: the output is the first input.
  double m[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
  double separate[4][4];
  CMathFunc::mathMxMult(m, m, separate);
  CMathFunc::mathMxMult(m, m, m);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m[i][j], separate[i][j]);
  EXPECT_EQ(separate[0][0], 90.0);  // 1*1 + 2*5 + 3*9 + 4*13

  double w[4] = {1, 2, 3, 4};
  CMathFunc::mathVecMult(w, separate, w);  // in place as well
  EXPECT_EQ(w[0], 1 * 90.0 + 2 * 202.0 + 3 * 314.0 + 4 * 426.0);
}

TEST(MathFuncMatrix, IdentityAndCopy) {
  double m[4][4];
  CMathFunc::mathMxIdentity(m);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m[i][j], i == j ? 1.0 : 0.0);
  double src[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) src[i][j] = i * 4 + j + 1;
  CMathFunc::mathMxCopy(src, m);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m[i][j], i * 4 + j + 1);
}

TEST(MathFuncVector, CrossDotAndNormals) {
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  double out4[4] = {9, 9, 9, 9};
  CMathFunc::mathVecCross(x, y, out4);
  EXPECT_EQ(out4[0], 0.0);
  EXPECT_EQ(out4[1], 0.0);
  EXPECT_EQ(out4[2], 1.0);
  EXPECT_EQ(out4[3], 1.0);

  // A general cross product is orthogonal to both inputs and has length |a||b|sin.
  double a[3] = {1, 2, 3};
  const double b[3] = {-2, 0.5, 4};
  double c[3];
  CMathFunc::mathCross(a, b, c);
  EXPECT_NEAR(CMathFunc::mathVecDot(c, a), 0.0, 1e-12);
  EXPECT_NEAR(CMathFunc::mathVecDot(c, b), 0.0, 1e-12);
  EXPECT_EQ(c[0], 2 * 4 - 3 * 0.5);
  EXPECT_EQ(c[1], 3 * -2.0 - 1 * 4.0);
  EXPECT_EQ(c[2], 1 * 0.5 - 2 * -2.0);
  CMathFunc::mathCross(a, b, a);  // output aliases the first input
  EXPECT_EQ(a[0], c[0]);
  EXPECT_EQ(a[1], c[1]);
  EXPECT_EQ(a[2], c[2]);

  EXPECT_EQ(CMathFunc::mathVecDot(b, b), 4 + 0.25 + 16);
  const double almost[3] = {1 + 1e-12, 0, 0};
  EXPECT_EQ(CMathFunc::mathDot(x, almost), 1.0);
  EXPECT_EQ(CMathFunc::mathDot(-1.0 - 1e-12, 0.0, 1.0, 0.0), -1.0);
  EXPECT_EQ(CMathFunc::mathDot(0.5, 0.5, 0.5, 0.5), 0.5);

  const double p1[3] = {1, 1, 1}, p2[3] = {3, 1, 1}, p3[3] = {1, 4, 1};
  double n[3];
  CMathFunc::mathNormal(p1, p2, p3, n);  // (2, 0, 0) x (0, 3, 0), not scaled
  EXPECT_EQ(n[0], 0.0);
  EXPECT_EQ(n[1], 0.0);
  EXPECT_EQ(n[2], 6.0);
  CMathFunc::mathNormal(p1, p1, p3, n);
  EXPECT_EQ(n[0], 0.0);
  EXPECT_EQ(n[1], 0.0);
  EXPECT_EQ(n[2], 0.0);
}

TEST(MathFuncVector, Orientation) {
  struct Case {
    double x1, y1, x2, y2, x3, y3;
    int expected;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 1, 1},
      {0, 0, 0, 1, 1, 0, -1},
      {0, 0, 1, 0, 0.5, 1e-11, 0},   // determinant inside the 1e-10 band
      {0, 0, 1, 0, 0.5, 1e-9, 1},    // just outside it
      {0, 0, 1, 1, 2, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMathFunc::math_ccw(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.expected)
        << c.x3 << "," << c.y3;
}

TEST(MathFuncElementary, SnappedTrigonometry) {
  const double pi = CMathFunc::m_pi;
  EXPECT_NE(std::sin(pi), 0.0);
  EXPECT_EQ(CMathFunc::mathSin(pi), 0.0);
  EXPECT_EQ(CMathFunc::mathSin(pi / 2), 1.0);
  EXPECT_EQ(CMathFunc::mathSin(-pi / 2), -1.0);
  EXPECT_EQ(CMathFunc::mathCos(pi), -1.0);
  EXPECT_EQ(CMathFunc::mathCos(pi / 2), 0.0);
  EXPECT_EQ(CMathFunc::mathSin(0.3), std::sin(0.3));
  EXPECT_EQ(CMathFunc::mathAcos(1.0000000001), 0.0);
  EXPECT_EQ(CMathFunc::mathAsin(-2.0), -pi / 2);
  EXPECT_EQ(CMathFunc::mathAcos(-7.0), pi);
  EXPECT_EQ(CMathFunc::mathSqrt(-1e-12), 0.0);
  EXPECT_EQ(CMathFunc::mathSqrt(6.25), 2.5);
  EXPECT_EQ(CMathFunc::mathAbs(-3), 3);
  EXPECT_EQ(CMathFunc::mathAbs(INT_MIN), INT_MAX);
  EXPECT_EQ(CMathFunc::mathAbs(-2.5), 2.5);
}

TEST(MathFuncElementary, InterpolationClampsItsParameter) {
  struct Case {
    double t, expected;
  };
  const Case cases[] = {{0.25, 12.5}, {-3, 10}, {1e-16, 10}, {0, 10}, {1, 20}, {7, 20}};
  for (const Case& c : cases) EXPECT_EQ(CMathFunc::mathInterpolate(10, 20, c.t), c.expected);

  EXPECT_EQ(CMathFunc::mathInterpolate(0, 10, 20, 30, 0.5, 0.5), 15.0);
  EXPECT_EQ(CMathFunc::mathInterpolate(0, 10, 20, 30, 2, 0), 10.0);
  EXPECT_EQ(CMathFunc::mathInterpolate(0, 10, 20, 30, 0, 1), 20.0);  // c at (0, 1)
  EXPECT_EQ(CMathFunc::mathInterpolate(0, 10, 20, 30, 1, 1), 30.0);  // d at (1, 1)
}

TEST(MathFuncElementary, RealToInt) {
  struct Case {
    double x;
    int expected;
  };
  const Case cases[] = {{2.9999999, 3}, {2.5, 2}, {3.0, 3}, {2.999, 2}, {-2.9999999, -2},
                        {0.9999999, 1}, {-0.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(CMathFunc::RealToInt(c.x, 1e-6), c.expected) << c.x;
}

TEST(MathFuncElementary, RealToIntReportsBadInput) {
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CMathFunc::RealToInt(2.9999999, 0.0), 2);  // no tolerance: plain truncation
  EXPECT_EQ(asserts.count(), 1);
  // Outside int: held at the range's end instead of an undefined conversion.
  EXPECT_EQ(CMathFunc::RealToInt(1e20, 1e-6), INT_MAX);
  EXPECT_EQ(CMathFunc::RealToInt(-1e20, 1e-6), INT_MIN);
  EXPECT_EQ(CMathFunc::RealToInt(std::nan(""), 1e-6), 0);
  EXPECT_EQ(asserts.count(), 4);
  EXPECT_EQ(CMathFunc::RealToInt(2147483647.0, 1e-6), INT_MAX);
  EXPECT_EQ(CMathFunc::RealToInt(-2147483648.9, 1e-6), INT_MIN);  // truncates into the range
  EXPECT_EQ(asserts.count(), 4);
  // The first values past the range's ends, which no int holds even after truncation.
  EXPECT_EQ(CMathFunc::RealToInt(2147483648.0, 1e-6), INT_MAX);
  EXPECT_EQ(CMathFunc::RealToInt(-2147483649.0, 1e-6), INT_MIN);
  EXPECT_EQ(asserts.count(), 6);
}

TEST(MathFuncAngle, GetAngleMatchesAtan2) {
  struct Case {
    double x2, y2;
    double half, full;
  };
  const Case cases[] = {
      {0, 1, 90, 90},      {0, -1, -90, 270}, {-1, 0, 0, 180}, {1, 0, 0, 0},
      {-1, -1, 45, 225},   {1, 1, 45, 45},    {-1, 1, -45, 135},
      {1, -1, -45, 315},   {0.0005, 0, 0, 0},  // shorter than 0.001
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CMathFunc::GetAngle(0, 0, c.x2, c.y2, 0), c.half, 1e-12) << c.x2 << "," << c.y2;
    EXPECT_NEAR(CMathFunc::GetAngle(0, 0, c.x2, c.y2, 1), c.full, 1e-12) << c.x2 << "," << c.y2;
  }
  // Off-axis directions from a point other than the origin, against atan2.
  for (int deg = 5; deg < 360; deg += 10) {
    const double r = deg * kPi / 180.0;
    const double x2 = 3 + 2 * std::cos(r), y2 = -1 + 2 * std::sin(r);
    double expected = std::atan2(y2 + 1, x2 - 3) * 180.0 / kPi;
    if (expected < 0) expected += 360.0;
    EXPECT_NEAR(CMathFunc::GetAngle(3, -1, x2, y2, 1), expected, 1e-9) << deg;
  }
  // Directions a hair below the positive X axis stay inside [0, 360): 360 - 5.7e-16 rounds to
  // 360 itself, which is the direction 0; a little further below, the angle is just under 360.
  for (const double y2 : {-1e-14, -5e-14, -1e-13}) {
    const double full = CMathFunc::GetAngle(0, 0, 1000, y2, 1);
    EXPECT_LT(full, 360.0) << y2;
    EXPECT_EQ(full, 0.0) << y2;
  }
  EXPECT_NEAR(CMathFunc::GetAngle(0, 0, 1000, -1e-12, 1), 360.0 - 5.7295779513e-14, 1e-13);
  EXPECT_LT(CMathFunc::GetAngle(0, 0, 1000, -1e-12, 1), 360.0);
}

TEST(MathFuncAngle, CrossAngles) {
  const double a[3] = {2, 0, 0}, b[3] = {0, 5, 0}, zero[3] = {0, 0, 0}, x[3] = {1, 0, 0};
  EXPECT_NEAR(CMathFunc::mathCrossAngleNormalize(a, b), 90.0, 1e-12);
  {
    zyrtest::AssertRecorder asserts;
    EXPECT_EQ(CMathFunc::mathCrossAngleNormalize(zero, x), 0.0);
    EXPECT_EQ(asserts.count(), 1);
  }
  // 60 degrees between (1, 0, 0) and (1, sqrt 3, 0) at any length.
  const double c[3] = {3, 3 * std::sqrt(3.0), 0};
  EXPECT_NEAR(CMathFunc::mathCrossAngleNormalize(a, c), 60.0, 1e-12);

  struct Signed {
    double a[3], b[3];
    double expected;
  };
  const Signed cases[] = {
      {{1, 0, 0}, {0, -1, 0}, -90},  // normal -Z
      {{0, 1, 0}, {0, 0, 1}, 90},    // normal +X
      {{0, 0, 1}, {0, 1, 0}, -90},   // normal -X
      {{0, 0, 1}, {1, 0, 0}, 90},    // normal +Y
      {{1, 0, 0}, {-1, 0, 0}, 180},  // parallel: positive
      {{1, 0, 0}, {4, 0, 0}, 0},
  };
  for (const Signed& s : cases)
    EXPECT_NEAR(CMathFunc::mathCrossAngleNormalizeWithSign(s.a, s.b), s.expected, 1e-12);
  // The sign does not depend on the lengths: the same turns between vectors 1e-6 and 1e6 long
  // (at 1e-6 the normal's components all fell below the bounds and every turn came out
  // positive), and a turn of 180 - 0.573 degrees clockwise between vectors 1e-5 long, whose
  // normal is 1e-12 long (it came out +179.427).
  for (double length : {1e-6, 1e-3, 1e6}) {
    for (const Signed& s : cases) {
      const double a[3] = {s.a[0] * length, s.a[1] * length, s.a[2] * length};
      const double b[3] = {s.b[0] * length, s.b[1] * length, s.b[2] * length};
      EXPECT_NEAR(CMathFunc::mathCrossAngleNormalizeWithSign(a, b), s.expected, 1e-9) << length;
    }
  }
  const double shortA[3] = {1e-5, 0, 0}, shortB[3] = {-1e-5, -1e-7, 0};
  EXPECT_NEAR(CMathFunc::mathCrossAngleNormalizeWithSign(shortA, shortB),
              -(180.0 - std::atan(0.01) * 180.0 / kPi), 1e-9);

  const double ux[3] = {1, 0, 0}, uy[3] = {0, 1, 0};
  EXPECT_NEAR(CMathFunc::mathCrossAngle2D(ux, uy), 90.0, 1e-12);
  EXPECT_NEAR(CMathFunc::mathCrossAngle2D(uy, ux), -90.0, 1e-12);
  const double neg[3] = {-1, 0, 0};
  EXPECT_NEAR(CMathFunc::mathCrossAngle2D(ux, neg), -180.0, 1e-12);
  const double h = std::sqrt(0.5);
  EXPECT_NEAR(CMathFunc::mathCrossAngle2D(1, 0, -h, -h), 135.0, 1e-12);
  EXPECT_NEAR(CMathFunc::mathCrossAngle2D(-h, -h, 1, 0), 135.0, 1e-12);
  const double u45[3] = {h, h, 0};
  EXPECT_NEAR(CMathFunc::mathCrossAngle(ux, u45), 45.0, 1e-12);
  {
    zyrtest::AssertRecorder asserts;
    const double tilted[3] = {0, 0.6, 0.8};
    CMathFunc::mathCrossAngle2D(ux, tilted);
    EXPECT_EQ(asserts.count(), 1);
  }
}

TEST(MathFuncAngle, LengthsAndAreas) {
  EXPECT_EQ(CMathFunc::mathLength(3, 4, 12), 13.0);
  EXPECT_EQ(CMathFunc::mathLength(1, 1, 4, 5), 5.0);
  EXPECT_EQ(CMathFunc::mathLength(1, 1, 1, 3, 4, 7), 7.0);
  const double p[3] = {1, 2, 3}, q[3] = {3, 5, 9};
  EXPECT_EQ(CMathFunc::mathDistanceToPoint(p, q), 7.0);

  // A 3-4-5 right triangle has area 6, in 3D tilted out of every coordinate plane as well.
  const double t1[3] = {0, 0, 0}, t2[3] = {3, 0, 0}, t3[3] = {0, 4, 0};
  EXPECT_NEAR(CMathFunc::mathArea(t1, t2, t3), 6.0, 1e-12);
  double r1[3] = {1, 1, 1}, r2[3] = {4, 1, 1}, r3[3] = {1, 5, 1};
  for (double* pt : {r1, r2, r3}) {
    CMathFunc::mathRotateX(30, pt[0], pt[1], pt[2]);
    CMathFunc::mathRotateY(40, pt[0], pt[1], pt[2]);
  }
  EXPECT_NEAR(CMathFunc::mathArea(r1, r2, r3), 6.0, 1e-12);
  EXPECT_NEAR(CMathFunc::mathArea2d(0, 0, 3, 0, 0, 4), 6.0, 1e-12);
  EXPECT_EQ(CMathFunc::mathArea2d(0, 0, 1, 1, 2, 2), 0.0);
  // Collinear points whose rounded sides make Heron's product negative (-1.4e-13): 0, not NaN.
  const double c1[3] = {1.8613103362654648, 3.4330818356066377, 0};
  const double c2[3] = {-1.7642424164438175, -6.0489821269495163, 0};
  const double c3[3] = {1.5739516068848887, 2.6815401982247655, 0};
  EXPECT_EQ(CMathFunc::mathArea2d(c1[0], c1[1], c2[0], c2[1], c3[0], c3[1]), 0.0);
  EXPECT_EQ(CMathFunc::mathArea(c1, c2, c3), 0.0);

  const double sx[4] = {0, 1, 1, 0}, sy[4] = {0, 0, 1, 1};
  const double cwx[4] = {0, 0, 1, 1}, cwy[4] = {0, 1, 1, 0};
  EXPECT_EQ(CMathFunc::mathArea2d(4, sx, sy), 1.0);
  EXPECT_EQ(CMathFunc::mathArea2d(4, cwx, cwy), 1.0);
  const double lx[3] = {0, 1, 2}, ly[3] = {0, 1, 2};
  EXPECT_EQ(CMathFunc::mathArea2d(3, lx, ly), 0.0);
  EXPECT_EQ(CMathFunc::mathArea2d(0, nullptr, nullptr), 0.0);

  // An L-shape away from the origin against the shoelace sum: 3x3 square minus 2x2 corner.
  const double Lx[6] = {10, 13, 13, 11, 11, 10}, Ly[6] = {-5, -5, -4, -4, -2, -2};
  double shoelace = 0;
  for (int i = 0; i < 6; ++i) shoelace += Lx[i] * Ly[(i + 1) % 6] - Lx[(i + 1) % 6] * Ly[i];
  EXPECT_NEAR(CMathFunc::mathArea2d(6, Lx, Ly), std::fabs(shoelace) / 2, 1e-12);
  EXPECT_NEAR(CMathFunc::mathArea2d(6, Lx, Ly), 5.0, 1e-12);
}

TEST(MathFuncAngle, Normalize) {
  const double tiny[3] = {1e-16, 0, 0};
  double out[3] = {7, 8, 9};
  EXPECT_EQ(CMathFunc::mathNormalize(tiny, out), 0);
  EXPECT_EQ(out[0], 7.0);
  EXPECT_EQ(out[1], 8.0);
  EXPECT_EQ(out[2], 9.0);
  double ox = 5, oy = 5, oz = 5;
  EXPECT_EQ(CMathFunc::mathNormalize(1e-16, 0, 0, ox, oy, oz), 0);
  EXPECT_EQ(ox, 0.0);
  EXPECT_EQ(oy, 0.0);
  EXPECT_EQ(oz, 0.0);
  ox = oy = 5;
  EXPECT_EQ(CMathFunc::mathNormalize(1e-16, 0, ox, oy), 0);
  EXPECT_EQ(ox, 0.0);
  EXPECT_EQ(oy, 0.0);

  EXPECT_EQ(CMathFunc::mathNormalize(3, 4, ox, oy), 1);
  EXPECT_DOUBLE_EQ(ox, 0.6);
  EXPECT_DOUBLE_EQ(oy, 0.8);
  EXPECT_EQ(CMathFunc::mathNormalize(1e-15, 0, ox, oy), 1);  // exactly m_NormalZero: accepted
  EXPECT_EQ(ox, 1.0);

  double v[3] = {2, -3, 6};  // length 7, normalised in place
  EXPECT_EQ(CMathFunc::mathNormalize(v, v), 1);
  EXPECT_DOUBLE_EQ(v[0], 2.0 / 7);
  EXPECT_DOUBLE_EQ(v[1], -3.0 / 7);
  EXPECT_DOUBLE_EQ(v[2], 6.0 / 7);
  EXPECT_EQ(CMathFunc::mathNormalize(0, 0, -2, ox, oy, oz), 1);
  EXPECT_EQ(oz, -1.0);
}

// Components beyond about 1e154 overflow their squares. The lengths are 5e200 and 13e200 (the 3-4-5
// and 5-12-13 triangles scaled); the unit vectors and angles are the ones at ordinary scale.
TEST(MathFuncAngle, HugeComponentsKeepTheirLengthAndDirection) {
  EXPECT_DOUBLE_EQ(CMathFunc::mathLength(3e200, 4e200, 0.0), 5e200);
  EXPECT_DOUBLE_EQ(CMathFunc::mathLength(0.0, 0.0, 1e300, 3e200, 4e200, 1e300), 5e200);
  EXPECT_DOUBLE_EQ(CMathFunc::mathLength(-1e200, 0.0, 2e200, 4e200), 5e200);
  EXPECT_DOUBLE_EQ(CMathFunc::mathLength(5e200, 0.0, 12e200), 13e200);

  const double big[3] = {3e200, 0, -4e200};
  double out[3] = {7, 7, 7};
  EXPECT_EQ(CMathFunc::mathNormalize(big, out), 1);
  EXPECT_DOUBLE_EQ(out[0], 0.6);
  EXPECT_DOUBLE_EQ(out[2], -0.8);
  double ox, oy, oz;
  EXPECT_EQ(CMathFunc::mathNormalize(0.0, 5e200, 12e200, ox, oy, oz), 1);
  EXPECT_DOUBLE_EQ(oy, 5.0 / 13);
  EXPECT_DOUBLE_EQ(oz, 12.0 / 13);
  EXPECT_EQ(CMathFunc::mathNormalize(-3e200, 4e200, ox, oy), 1);
  EXPECT_DOUBLE_EQ(ox, -0.6);
  EXPECT_DOUBLE_EQ(oy, 0.8);

  // 60 degrees between (1, 0, 0) and (1, sqrt 3, 0), at a scale where the squares overflow.
  const double a[3] = {2e200, 0, 0}, c[3] = {1e200, std::sqrt(3.0) * 1e200, 0};
  EXPECT_NEAR(CMathFunc::mathCrossAngleNormalize(a, c), 60.0, 1e-9);
  EXPECT_NEAR(CMathFunc::mathCrossAngleNormalizeWithSign(c, a), -60.0, 1e-9);
}

}  // namespace

namespace {

// Rodrigues' formula as the independent reference for a turn about a unit axis.
void rodrigues(double deg, const double axis[3], const double p[3], double out[3]) {
  const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  const double k[3] = {axis[0] / len, axis[1] / len, axis[2] / len};
  const double t = deg * kPi / 180.0, c = std::cos(t), s = std::sin(t);
  const double kxp[3] = {k[1] * p[2] - k[2] * p[1], k[2] * p[0] - k[0] * p[2],
                         k[0] * p[1] - k[1] * p[0]};
  const double kdp = k[0] * p[0] + k[1] * p[1] + k[2] * p[2];
  for (int i = 0; i < 3; ++i) out[i] = p[i] * c + kxp[i] * s + k[i] * kdp * (1 - c);
}

TEST(MathFuncRotate, CoordinateAxesAreExactAtQuarterTurns) {
  double x = 1, y = 0, z = 5;
  CMathFunc::mathRotateZ(90, x, y, z);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 1.0);
  EXPECT_EQ(z, 5.0);
  x = 0, y = 1, z = 0;
  CMathFunc::mathRotateX(90, x, y, z);  // Y turns to Z
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 1.0);
  x = 0, y = 0, z = 1;
  CMathFunc::mathRotateY(90, x, y, z);  // Z turns to X
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(z, 0.0);

  // The snapping of tiny coordinates runs even for a zero angle.
  x = 1e-11, y = 2, z = 3;
  CMathFunc::mathRotateZ(0, x, y, z);
  EXPECT_EQ(x, 0.0);
  x = 1e-11;
  CMathFunc::mathRotate(0, 0, 0, 1, x, y, z);
  EXPECT_EQ(x, 1e-11);
  CMathFunc::mathRotate(0, 5, 5, 5, 0, 0, 1, x, y, z);
  EXPECT_EQ(x, 1e-11);
}

TEST(MathFuncRotate, AxisRotationsMatchRodrigues) {
  struct Case {
    double angle;
    double axis[3];
    double p[3];
  };
  const Case cases[] = {
      {37, {1, 0, 0}, {0.3, -1.2, 2.5}},  {-73, {0, 1, 0}, {2, 1, -1}},
      {121, {0, 0, 1}, {4, 3, 2}},        {120, {1, 1, 1}, {1, 0, 0}},
      {45, {0, 0, -2}, {1, 0, 0}},        {200, {-1, 2, -3}, {0.5, 4, -2}},
      {15, {3, -4, 0}, {1, 1, 1}},        {-90, {0, -1, -1}, {2, 0, 1}},
      {30, {0, 0, 0}, {1, 0, 0}},  // zero direction: about Z
  };
  for (const Case& c : cases) {
    double x = c.p[0], y = c.p[1], z = c.p[2];
    CMathFunc::mathRotate(c.angle, c.axis[0], c.axis[1], c.axis[2], x, y, z);
    double expected[3];
    const double zAxis[3] = {0, 0, 1};
    const bool zero = c.axis[0] == 0 && c.axis[1] == 0 && c.axis[2] == 0;
    rodrigues(c.angle, zero ? zAxis : c.axis, c.p, expected);
    EXPECT_NEAR(x, expected[0], 1e-12) << c.angle;
    EXPECT_NEAR(y, expected[1], 1e-12) << c.angle;
    EXPECT_NEAR(z, expected[2], 1e-12) << c.angle;
    // Length is preserved.
    EXPECT_NEAR(CMathFunc::mathLength(x, y, z), CMathFunc::mathLength(c.p[0], c.p[1], c.p[2]),
                1e-12);
  }
  // The single-axis forms agree with Rodrigues' formula too.
  const double p[3] = {0.7, -1.1, 2.3}, ax[3] = {1, 0, 0}, ay[3] = {0, 1, 0}, az[3] = {0, 0, 1};
  double e[3];
  double x = p[0], y = p[1], z = p[2];
  CMathFunc::mathRotateX(33, x, y, z);
  rodrigues(33, ax, p, e);
  EXPECT_NEAR(y, e[1], 1e-12);
  EXPECT_NEAR(z, e[2], 1e-12);
  x = p[0], y = p[1], z = p[2];
  CMathFunc::mathRotateY(33, x, y, z);
  rodrigues(33, ay, p, e);
  EXPECT_NEAR(x, e[0], 1e-12);
  EXPECT_NEAR(z, e[2], 1e-12);
  x = p[0], y = p[1], z = p[2];
  CMathFunc::mathRotateZ(33, x, y, z);
  rodrigues(33, az, p, e);
  EXPECT_NEAR(x, e[0], 1e-12);
  EXPECT_NEAR(y, e[1], 1e-12);
}

// Axes a hair off the XY plane or off the X axis, where the turning angles of the direction lie
// beside 90 degrees: points 1000 from the origin land within 1e-10 of Rodrigues' rotation.
// The angles were arc sines of ratios within a few rounding units of 1, off by up to 1.5e-8:
// about (1, 3e-9, -2e-9) the point came out 5.5e-6 off, about (-6.7e-4, -1, 2.4e-9) 3.6e-6
// and about (0.6, 0.8, -1e-8) 2.5e-6. An axis beside Z was exact before too.
TEST(MathFuncRotate, AxesBesideTheXYPlaneAndTheXAxis) {
  const double axes[][3] = {{-6.7e-4, -1, 2.4e-9},  {0.6, 0.8, -1e-8}, {3e-4, 1, 2.4e-7},
                            {1, 3e-9, -2e-9},       {-1, 1e-7, 1e-7},  {2e-9, -5e-9, 1}};
  const double p[3] = {55.25, -161.75, 884.5};
  for (const auto& a : axes) {
    for (double angle : {-127.5, 33.0, 90.0}) {
      SCOPED_TRACE(testing::Message() << "axis " << a[0] << ", " << a[1] << ", " << a[2] << " by " << angle);
      double x = p[0], y = p[1], z = p[2], expected[3];
      CMathFunc::mathRotate(angle, a[0], a[1], a[2], x, y, z);
      rodrigues(angle, a, p, expected);
      EXPECT_NEAR(x, expected[0], 1e-10);
      EXPECT_NEAR(y, expected[1], 1e-10);
      EXPECT_NEAR(z, expected[2], 1e-10);
    }
  }
  // The turning angles keep their ranges: the first from 90 up to 270 degrees for a direction
  // below the XY plane, here (-153.43..., 0) and (-206.56..., 0).
  double a1 = 0, a2 = 0;
  CMathFunc::mathVec2Ang(0, 1, -2, a1, a2);
  EXPECT_NEAR(a1, -180.0 + std::atan(0.5) * 180 / kPi, 1e-12);
  EXPECT_EQ(a2, 0.0);
  CMathFunc::mathVec2Ang(0, -1, -2, a1, a2);
  EXPECT_NEAR(a1, -180.0 - std::atan(0.5) * 180 / kPi, 1e-12);
  EXPECT_EQ(a2, 0.0);
}

TEST(MathFuncRotate, AboutACentre) {
  // The centre stays put; other points keep their distance from it.
  double x = 1, y = 2, z = 3;
  CMathFunc::mathRotate(77, 1, 2, 3, 0.3, 0.4, 0.5, x, y, z);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
  EXPECT_NEAR(z, 3, 1e-12);
  x = 3, y = 2, z = 3;  // (2, 0, 0) from the centre, turned about Z through it
  CMathFunc::mathRotate(90, 1, 2, 3, 0, 0, 1, x, y, z);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 4, 1e-12);
  EXPECT_NEAR(z, 3, 1e-12);
}

TEST(MathFuncRotate, Vec2AngLaysTheDirectionOnZ) {
  double a1 = 7, a2 = 7;
  CMathFunc::mathVec2Ang(0, 0, 1, a1, a2);
  EXPECT_EQ(a1, 0.0);
  EXPECT_EQ(a2, 0.0);
  CMathFunc::mathVec2Ang(0, 0, -1, a1, a2);
  EXPECT_EQ(a1, -180.0);
  EXPECT_EQ(a2, 0.0);
  CMathFunc::mathVec2Ang(1, 0, 0, a1, a2);
  EXPECT_EQ(a1, 0.0);
  EXPECT_NEAR(a2, 90.0, 1e-12);

  const double dirs[][3] = {{1, 2, 3}, {-2, 0.5, -1}, {0, -3, 0.1}, {4, -4, -4}};
  for (const auto& d : dirs) {
    CMathFunc::mathVec2Ang(d[0], d[1], d[2], a1, a2);
    double x = d[0], y = d[1], z = d[2];
    CMathFunc::mathRotateX(-a1, x, y, z);
    CMathFunc::mathRotateY(-a2, x, y, z);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(z, CMathFunc::mathLength(d[0], d[1], d[2]), 1e-12);
  }
}

}  // namespace
