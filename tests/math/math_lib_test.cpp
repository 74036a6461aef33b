// math_lib: scalar zero tests, rounding, angle units, and the vector and matrix primitives.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "tests/support/TestSupport.h"
#include "zyrbase/math/math_lib.h"

namespace {

const double kPi = 4.0 * std::atan(1.0);

TEST(MathLibScalar, ZeroTestsAreStrictOnBothSides) {
  struct Case {
    double v;
    bool zero, notZero;
  };
  const Case cases[] = {
      {0.0, true, false},      {1e-6, false, false},   {-1e-6, false, false}, {-9.9e-7, true, false},
      {9.99e-7, true, false},  {-1.1e-6, false, true}, {1.01e-6, false, true}, {1e35, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(math_lib::is_zero(c.v), c.zero) << c.v;
    EXPECT_EQ(math_lib::is_not_zero(c.v), c.notZero) << c.v;
  }
}

TEST(MathLibScalar, ApproximateIncludesBothEndsOfTheWindow) {
  EXPECT_TRUE(math_lib::approximate(-1.0, -1.0, 0.0));
  EXPECT_TRUE(math_lib::approximate(1.5, 1.0, 0.5));   // v exactly target + tol
  EXPECT_TRUE(math_lib::approximate(0.5, 1.0, 0.5));   // v exactly target - tol
  EXPECT_FALSE(math_lib::approximate(1.5000001, 1.0, 0.5));
  EXPECT_FALSE(math_lib::approximate(0.4999999, 1.0, 0.5));
}

TEST(MathLibScalar, ChopSnapsOnlyBelowTheTolerance) {
  double a = 5e-7, b = -5e-7, c = 1e-6, d = -2.0;
  math_lib::chop(a);
  math_lib::chop(b);
  math_lib::chop(c);
  math_lib::chop(d);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 1e-6);
  EXPECT_EQ(d, -2.0);
}

TEST(MathLibScalar, RoundOffAndRoundUpTable) {
  struct Case {
    double v;
    int off, up;
  };
  const Case cases[] = {
      {2.4999995, 3, 3},  // fraction above 0.499999 rounds up
      {2.4999985, 2, 3},
      {2.5, 3, 3},
      {2.0, 2, 2},
      {3.0, 3, 3},
      {2.0000005, 2, 2},  // a fraction of at most 1e-6 is ignored by round_up
      {2.000002, 2, 3},
      {-2.7, -2, -2},     // negative values are truncated toward zero
      {-2.3, -2, -2},
      {0.0, 0, 0},
      {12.0 / 0.5, 24, 24},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(math_lib::round_off(c.v), c.off) << c.v;
    EXPECT_EQ(math_lib::round_up(c.v), c.up) << c.v;
  }
}

TEST(MathLibScalar, RoundingSaturatesOutsideTheIntRange) {
  zyrtest::AssertRecorder asserts;
  // The ends of the range are inside the domain; the +1 never overflows.
  EXPECT_EQ(math_lib::round_off(2147483647.9), INT_MAX);
  EXPECT_EQ(math_lib::round_up(2147483647.5), INT_MAX);
  EXPECT_EQ(math_lib::round_off(-2147483648.7), INT_MIN);
  EXPECT_EQ(asserts.count(), 0);
  // Beyond them each call reports the programming error and saturates.
  EXPECT_EQ(math_lib::round_off(1e12), INT_MAX);
  EXPECT_EQ(math_lib::round_up(1e12), INT_MAX);
  EXPECT_EQ(math_lib::round_off(-1e12), INT_MIN);
  EXPECT_EQ(math_lib::round_up(-1e12), INT_MIN);
  EXPECT_EQ(math_lib::round_up(std::nan("")), 0);
  EXPECT_EQ(math_lib::round_off(INFINITY), INT_MAX);
  EXPECT_EQ(asserts.count(), 6);
}

TEST(MathLibScalar, RadianAndDegree) {
  EXPECT_EQ(math_lib::radian(180.0), kPi);
  EXPECT_EQ(math_lib::degree(kPi), 180.0);
  EXPECT_DOUBLE_EQ(math_lib::radian(90.0), kPi / 2.0);
  EXPECT_DOUBLE_EQ(math_lib::degree(math_lib::radian(-37.25)), -37.25);
}

TEST(MathLibScalar, Factorial) {
  EXPECT_EQ(math_lib::factorial(0), 1.0);
  EXPECT_EQ(math_lib::factorial(-4), 1.0);
  EXPECT_EQ(math_lib::factorial(1), 1.0);
  EXPECT_EQ(math_lib::factorial(5), 120.0);
  EXPECT_EQ(math_lib::factorial(20), 2432902008176640000.0);
  EXPECT_TRUE(std::isfinite(math_lib::factorial(170)));
  EXPECT_EQ(math_lib::factorial(171), INFINITY);
  EXPECT_EQ(math_lib::factorial(INT_MAX), INFINITY);
}

TEST(MathLibScalar, IsEqual3InheritsTheStrictZeroTests) {
  EXPECT_TRUE(math_lib::is_equal3(1.0, 1.0, 1.0));
  EXPECT_TRUE(math_lib::is_equal3(0.0, 1e-6, 0.0));   // a - b exactly at the tolerance counts
  EXPECT_FALSE(math_lib::is_equal3(0.0, 0.0, 1e-6));  // a - c exactly at the tolerance does not
  EXPECT_FALSE(math_lib::is_equal3(0.0, 2e-6, 0.0));
  EXPECT_TRUE(math_lib::is_equal3(5.0, 5.0000005, 4.9999995));
}

TEST(MathLibScalar, MinimumMaximumAndBounds) {
  const double orders[][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
  for (const auto& o : orders) {
    EXPECT_EQ(math_lib::minimum3(o[0], o[1], o[2]), 1.0);
    EXPECT_EQ(math_lib::maximum3(o[0], o[1], o[2]), 3.0);
    double lo = 0, hi = 0;
    math_lib::bound3(o[0], o[1], o[2], lo, hi);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 3.0);
  }
  // Equal values resolve to the later argument: visible with signed zeros.
  EXPECT_TRUE(std::signbit(math_lib::minimum3(0.0, 0.0, -0.0)));
  EXPECT_FALSE(std::signbit(math_lib::maximum3(-0.0, -0.0, 0.0)));
}

// ---- Vector and matrix primitives ----

TEST(MathLibMatrix, ClearIdentityAndCopy) {
  double v2[2] = {7, 7}, v3[3] = {7, 7, 7};
  double m2[2][2] = {{7, 7}, {7, 7}}, m3[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  math_lib::zero_vector_2x1(v2);
  math_lib::zero_vector_3x1(v3);
  EXPECT_EQ(v2[0] + std::fabs(v2[1]), 0.0);
  EXPECT_EQ(std::fabs(v3[0]) + std::fabs(v3[1]) + std::fabs(v3[2]), 0.0);
  math_lib::identity_matrix_2x2(m2);
  math_lib::identity_matrix_3x3(m3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(m3[i][j], i == j ? 1.0 : 0.0);
      if (i < 2 && j < 2) {
        EXPECT_EQ(m2[i][j], i == j ? 1.0 : 0.0);
      }
    }
  math_lib::zero_matrix_3x3(m3);
  math_lib::zero_matrix_2x2(m2);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m3[i][j], 0.0);
  EXPECT_EQ(m2[1][0], 0.0);

  const double src2[2] = {1.5, -2}, src3[3] = {1, 2, 3};
  const double s2[2][2] = {{1, 2}, {3, 4}}, s3[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  math_lib::copy_vector_2x1(src2, v2);
  math_lib::copy_vector_3x1(src3, v3);
  math_lib::copy_matrix_2x2(s2, m2);
  math_lib::copy_matrix_3x3(s3, m3);
  EXPECT_EQ(v2[1], -2.0);
  EXPECT_EQ(v3[2], 3.0);
  EXPECT_EQ(m2[1][0], 3.0);
  EXPECT_EQ(m3[2][1], 8.0);
}

// The clearing and product helpers write their own elements only: guards laid out right
// after the arrays keep their values.
TEST(MathLibMatrix, HelpersStayWithinTheirArrays) {
  struct Guarded2 {
    double m[2][2];
    double after[2];
  } g2 = {{{1, 2}, {3, 4}}, {7, 7}};
  math_lib::zero_matrix_2x2(g2.m);
  EXPECT_EQ(g2.m[1][1], 0.0);
  EXPECT_EQ(g2.after[0], 7.0);
  const Guarded2 src = {{{1, 2}, {3, 4}}, {5, 6}};
  math_lib::copy_matrix_2x2(src.m, g2.m);
  EXPECT_EQ(g2.m[1][1], 4.0);
  EXPECT_EQ(g2.after[0], 7.0);
  Guarded2 product = {{{0, 0}, {0, 0}}, {7, 7}};
  math_lib::multiply_matrix_2x2_matrix_2x2(src.m, src.m, product.m);
  EXPECT_EQ(product.m[1][1], 22.0);  // 3 * 2 + 4 * 4
  EXPECT_EQ(product.after[0], 7.0);
  EXPECT_EQ(product.after[1], 7.0);

  struct Guarded3 {
    double m[3][3];
    double after[3];
  } a3 = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 1, 1}};
  struct GuardedVector {
    double v[3];
    double after;
  } r = {{9, 9, 9}, 7};
  const double w[3] = {1, 2, 3};
  math_lib::multiply_matrix_3x3_vector_3x1(a3.m, w, r.v);
  EXPECT_EQ(r.v[2], 3.0);
  EXPECT_EQ(r.after, 7.0);
}

TEST(MathLibMatrix, ProductsAreRowByColumn) {
  const double a[2][2] = {{1, 2}, {3, 4}}, b[2][2] = {{5, 6}, {7, 8}};
  double c[2][2] = {{9, 9}, {9, 9}};
  math_lib::multiply_matrix_2x2_matrix_2x2(a, b, c);
  EXPECT_EQ(c[0][0], 19.0);
  EXPECT_EQ(c[0][1], 22.0);
  EXPECT_EQ(c[1][0], 43.0);
  EXPECT_EQ(c[1][1], 50.0);

  const double v[2] = {1, -1};
  double out[2] = {9, 9};
  math_lib::multiply_matrix_2x2_vector_2x1(a, v, out);
  EXPECT_EQ(out[0], -1.0);
  EXPECT_EQ(out[1], -1.0);

  const double m[3][3] = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
  const double w[3] = {1, 2, 3};
  double r[3] = {9, 9, 9};
  math_lib::multiply_matrix_3x3_vector_3x1(m, w, r);
  EXPECT_EQ(r[0], 14.0);
  EXPECT_EQ(r[1], 14.0);
  EXPECT_EQ(r[2], 17.0);

  double id[3][3];
  math_lib::identity_matrix_3x3(id);
  math_lib::multiply_matrix_3x3_vector_3x1(id, w, r);
  EXPECT_EQ(r[0], 1.0);
  EXPECT_EQ(r[1], 2.0);
  EXPECT_EQ(r[2], 3.0);

  const double n[3][3] = {{2, 0, 1}, {1, 1, 0}, {0, 3, 1}};
  double p[3][3];
  math_lib::multiply_matrix_3x3_matrix_3x3(m, n, p);
  // Row 2 of m times n: 5*(2,0,1) + 6*(1,1,0) + 0*(0,3,1).
  EXPECT_EQ(p[2][0], 16.0);
  EXPECT_EQ(p[2][1], 6.0);
  EXPECT_EQ(p[2][2], 5.0);
  EXPECT_EQ(p[0][1], 11.0);  // 1*0 + 2*1 + 3*3
}

TEST(MathLibMatrix, InversesMultiplyBackToTheIdentity) {
  const double a3[3][3] = {{4, -2, 1}, {3, 6, -4}, {2, 1, 8}};
  double b3[3][3], p3[3][3], q3[3][3];
  math_lib::inverse_matrix_3x3(a3, b3);
  math_lib::multiply_matrix_3x3_matrix_3x3(a3, b3, p3);
  math_lib::multiply_matrix_3x3_matrix_3x3(b3, a3, q3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(p3[i][j], i == j ? 1.0 : 0.0, 1e-14) << i << j;
      EXPECT_NEAR(q3[i][j], i == j ? 1.0 : 0.0, 1e-14) << i << j;
    }

  const double a2[2][2] = {{3, -7}, {2, 5}};
  double b2[2][2], p2[2][2];
  math_lib::inverse_matrix_2x2(a2, b2);
  math_lib::multiply_matrix_2x2_matrix_2x2(a2, b2, p2);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(p2[i][j], i == j ? 1.0 : 0.0, 1e-15);
}

TEST(MathLibMatrix, SingularityUsesTheAbsoluteTolerance) {
  double b3[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  const double small[3][3] = {{0.02, 0, 0}, {0, 0.02, 0}, {0, 0, 0.02}};  // det 8e-6
  math_lib::inverse_matrix_3x3(small, b3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(b3[i][j], i == j ? 50.0 : 0.0, 1e-12);

  const double tiny[3][3] = {{0.009, 0, 0}, {0, 0.009, 0}, {0, 0, 0.009}};  // det 7.29e-7, regular
  math_lib::inverse_matrix_3x3(tiny, b3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(b3[i][j], 0.0);

  double b2[2][2] = {{7, 7}, {7, 7}};
  const double singular[2][2] = {{1, 2}, {2, 4}};
  math_lib::inverse_matrix_2x2(singular, b2);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_EQ(b2[i][j], 0.0);
}

TEST(MathLibVector, DistancesAndNorms) {
  const double p[2] = {1.5, -2}, q[2] = {4.5, 2};
  EXPECT_EQ(math_lib::distance_2d(p, p), 0.0);
  EXPECT_EQ(math_lib::distance_2d(p, q), 5.0);
  EXPECT_EQ(math_lib::distance_2d(4.5, 2, 1.5, -2), 5.0);
  EXPECT_EQ(math_lib::norm_2d(3, 4), 5.0);
  const double v2[2] = {-3, 4};
  EXPECT_EQ(math_lib::norm_2d(v2), 5.0);

  const double a[3] = {1, 2, 3}, b[3] = {3, 5, 9};  // (2, 3, 6): length 7
  EXPECT_EQ(math_lib::distance_3d(a, b), 7.0);
  EXPECT_EQ(math_lib::distance_3d(3, 5, 9, 1, 2, 3), 7.0);
  EXPECT_EQ(math_lib::norm_3d(2, -3, 6), 7.0);
  const double v3[3] = {-2, 3, -6};
  EXPECT_EQ(math_lib::norm_3d(v3), 7.0);
}

// Components beyond about 1e154 overflow their squares; the lengths are those of the 3-4-5 and
// 2-3-6-7 vectors scaled by 1e200, and a basis built from such vectors is still unit length.
TEST(MathLibVector, HugeComponentsKeepTheirLength) {
  EXPECT_DOUBLE_EQ(math_lib::distance_2d(-1e200, 0, 2e200, 4e200), 5e200);
  EXPECT_DOUBLE_EQ(math_lib::norm_2d(3e200, -4e200), 5e200);
  EXPECT_DOUBLE_EQ(math_lib::distance_3d(1e200, 2e200, 3e200, 3e200, 5e200, 9e200), 7e200);
  EXPECT_DOUBLE_EQ(math_lib::norm_3d(2e200, -3e200, 6e200), 7e200);

  const double a[3] = {2e200, 0, 0}, b[3] = {1e200, 1e200, 0};
  double u[3] = {9, 9, 9}, v[3] = {9, 9, 9};
  math_lib::gram_schmidt_orthonormal_basis_3d(a, b, u, v);
  EXPECT_DOUBLE_EQ(u[0], 1.0);
  EXPECT_EQ(u[1], 0.0);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_DOUBLE_EQ(v[1], 1.0);
  EXPECT_EQ(v[2], 0.0);
}

TEST(MathLibVector, Normal2dIsTheSignedParallelogramArea) {
  const double x[2] = {1, 0}, y[2] = {0, 1}, a[2] = {3, 1}, b[2] = {1, 2};
  EXPECT_EQ(math_lib::normal_2d(x, y), 1.0);
  EXPECT_EQ(math_lib::normal_2d(y, x), -1.0);
  EXPECT_EQ(math_lib::normal_2d(a, b), 5.0);
}

TEST(MathLibVector, CrossProductIsPerpendicularAndRightHanded) {
  const double u[3] = {1, 2, 3}, v[3] = {-2, 0.5, 4};
  double w[3];
  math_lib::cross_product_3d(u, v, w);
  EXPECT_EQ(u[0] * w[0] + u[1] * w[1] + u[2] * w[2], 0.0);
  EXPECT_EQ(v[0] * w[0] + v[1] * w[1] + v[2] * w[2], 0.0);
  EXPECT_EQ(w[0], 6.5);  // 2*4 - 0.5*3
  EXPECT_EQ(w[1], -10.0);
  EXPECT_EQ(w[2], 4.5);

  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  math_lib::cross_product_3d(x, y, w);
  EXPECT_EQ(w[2], 1.0);

  // The point form is the cross product of the differences from the first point.
  const double p0[3] = {1, 1, 1}, p1[3] = {2, 3, 4}, p2[3] = {-1, 1.5, 5};
  double w2[3];
  math_lib::cross_product_3d(p0, p1, p2, w2);
  math_lib::cross_product_3d(u, v, w);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w2[i], w[i]);
}

TEST(MathLibVector, UnitNormals) {
  const double x[3] = {1, 0, 0}, x2[3] = {2, 0, 0}, y[3] = {0, 1, 0};
  double n[3] = {7, 7, 7};
  math_lib::normal_3d(x, x2, n);
  EXPECT_EQ(n[0], 0.0);
  EXPECT_EQ(n[1], 0.0);
  EXPECT_EQ(n[2], 0.0);
  math_lib::normal_3d(x, y, n);
  EXPECT_EQ(n[0], 0.0);
  EXPECT_EQ(n[1], 0.0);
  EXPECT_EQ(n[2], 1.0);

  // The plane x + 2y + 2z = 2 through three of its points, counter-clockwise seen from +n.
  const double p1[3] = {2, 0, 0}, p2[3] = {0, 1, 0}, p3[3] = {0, 0, 1};
  math_lib::normal_3d(p1, p2, p3, n);
  EXPECT_NEAR(n[0], 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(n[1], 2.0 / 3.0, 1e-15);
  EXPECT_NEAR(n[2], 2.0 / 3.0, 1e-15);
  math_lib::normal_3d(p1, p3, p2, n);
  EXPECT_NEAR(n[0], -1.0 / 3.0, 1e-15);

  // A cross product just below the tolerance gives the zero normal.
  const double a[3] = {1e-3, 0, 0}, b[3] = {0, 9e-4, 0};
  math_lib::normal_3d(a, b, n);
  EXPECT_EQ(n[2], 0.0);
}

TEST(MathLibVector, GramSchmidtBasis) {
  const double a[3] = {2, 0, 0}, b[3] = {1, 1, 0};
  double u[3], v[3];
  math_lib::gram_schmidt_orthonormal_basis_3d(a, b, u, v);
  EXPECT_EQ(u[0], 1.0);
  EXPECT_EQ(u[1], 0.0);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[1], 1.0);

  // b parallel to a: the remainder stays unnormalised, here exactly zero.
  const double b2[3] = {3, 0, 0};
  math_lib::gram_schmidt_orthonormal_basis_3d(a, b2, u, v);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 0.0);

  // A general pair: orthonormal, u along a, v in the plane of a and b on b's side.
  const double c[3] = {1, 2, 2}, d[3] = {-1, 0, 4};
  math_lib::gram_schmidt_orthonormal_basis_3d(c, d, u, v);
  auto dot = [](const double* p, const double* q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
  EXPECT_NEAR(dot(u, u), 1.0, 1e-15);
  EXPECT_NEAR(dot(v, v), 1.0, 1e-15);
  EXPECT_NEAR(dot(u, v), 0.0, 1e-15);
  EXPECT_NEAR(dot(u, c), 3.0, 1e-15);
  double n[3], w[3];
  math_lib::cross_product_3d(c, d, n);
  EXPECT_NEAR(dot(v, n), 0.0, 1e-14);
  EXPECT_GT(dot(v, d), 0.0);
  math_lib::cross_product_3d(u, v, w);  // u x v is along c x d
  EXPECT_GT(dot(w, n), 0.0);

  // A vanishing a leaves u as the caller set it and builds v against it.
  const double zero[3] = {0, 0, 0};
  double u2[3] = {0, 0, 1}, v2[3];
  math_lib::gram_schmidt_orthonormal_basis_3d(zero, d, u2, v2);
  EXPECT_EQ(u2[2], 1.0);
  EXPECT_EQ(v2[0], -1.0);  // (-1, 0, 4) minus 4 (0, 0, 1), unit
  EXPECT_EQ(v2[2], 0.0);
}

}  // namespace
