// Member and plane local axes of CGeomFunc: orthonormal, right-handed frames, the beta angle
// and its inverse, the vertical test and the plan offset.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/GeomFunc.h"

namespace {

const double kPi = 3.14159265358979323846;

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void cross(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

void expectRightHandedOrthonormal(const double axes[3][3]) {
  for (int r = 0; r < 3; ++r) {
    EXPECT_NEAR(dot(axes[r], axes[r]), 1.0, 1e-12) << "row " << r;
    EXPECT_NEAR(dot(axes[r], axes[(r + 1) % 3]), 0.0, 1e-12) << "rows " << r;
  }
  double xy[3];
  cross(axes[0], axes[1], xy);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(xy[k], axes[2][k], 1e-12);
}

void expectRow(const double row[3], double x, double y, double z) {
  EXPECT_NEAR(row[0], x, 1e-12);
  EXPECT_NEAR(row[1], y, 1e-12);
  EXPECT_NEAR(row[2], z, 1e-12);
}

struct Member {
  double i[3], j[3];
};

const Member kMembers[] = {
    {{0, 0, 0}, {1, 0, 0}},   {{0, 0, 0}, {0, 1, 0}},  {{1, 2, 3}, {-4, 0, 5}},
    {{0, 0, 0}, {3, 4, -2}},  {{0, 0, 0}, {0, 0, 1}},  {{5, 5, 5}, {5, 5, -2}},
    {{0, 0, 0}, {0.005, 0, 1}},
};

}  // namespace

TEST(CGeomFunc_Axes, MemberAxesOfAxisMembers) {
  double axes[3][3];
  const double i[3] = {0, 0, 0}, along[3] = {1, 0, 0}, up[3] = {0, 0, 1};
  ASSERT_EQ(CGeomFunc::calcLineLocalVector(i, along, 0.0, axes), 1);
  expectRow(axes[0], 1, 0, 0);
  expectRow(axes[1], 0, 1, 0);
  expectRow(axes[2], 0, 0, 1);
  ASSERT_EQ(CGeomFunc::calcLineLocalVector(i, up, 0.0, axes), 1);
  expectRow(axes[0], 0, 0, 1);
  expectRow(axes[1], 0, -1, 0);
  expectRow(axes[2], 1, 0, 0);
  // A beta of 90 turns z from +Z onto -Y, right-handed about x.
  ASSERT_EQ(CGeomFunc::calcLineLocalVector(i, along, 90.0, axes), 1);
  expectRow(axes[1], 0, 0, 1);
  expectRow(axes[2], 0, -1, 0);
}

// Every member and beta: x along the member, a right-handed orthonormal frame, and for beta
// 0 a horizontal y to the left in plan with z upward (or, for a vertical member, z along the
// global X); beta then turns y and z about x by exactly beta.
TEST(CGeomFunc_Axes, MemberAxesAreRightHandedAndTurnByBeta) {
  for (const Member& m : kMembers) {
    double d[3] = {m.j[0] - m.i[0], m.j[1] - m.i[1], m.j[2] - m.i[2]};
    const double L = std::sqrt(dot(d, d));
    double base[3][3];
    ASSERT_EQ(CGeomFunc::calcLineLocalVector(m.i, m.j, 0.0, base), 1);
    expectRightHandedOrthonormal(base);
    expectRow(base[0], d[0] / L, d[1] / L, d[2] / L);
    if (CGeomFunc::IsVerticalLine(m.i, m.j)) {
      EXPECT_GT(base[2][0], 0.99);
    } else {
      EXPECT_NEAR(base[1][2], 0.0, 1e-12);  // y horizontal
      EXPECT_GT(base[2][2], 0.0);           // z upward
      EXPECT_GT(d[0] * base[1][1] - d[1] * base[1][0], 0.0);  // y to the left in plan
    }
    for (double beta : {-150.0, -45.0, 30.0, 90.0, 179.0}) {
      double axes[3][3];
      ASSERT_EQ(CGeomFunc::calcLineLocalVector(m.i, m.j, beta, axes), 1);
      expectRightHandedOrthonormal(axes);
      expectRow(axes[0], base[0][0], base[0][1], base[0][2]);
      const double b = beta * kPi / 180.0;
      // z_beta = cos b z + sin b (x cross z) = cos b z - sin b y.
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(axes[2][k], std::cos(b) * base[2][k] - std::sin(b) * base[1][k], 1e-9);
        EXPECT_NEAR(axes[1][k], std::cos(b) * base[1][k] + std::sin(b) * base[2][k], 1e-9);
      }
      // The inverse gives beta back.
      const T_POINT3D i(m.i), j(m.j);
      EXPECT_NEAR(CGeomFunc::calcLineLocalAngle(i, j, axes), beta, 1e-6) << beta;
    }
  }
}

// The frame of a member depends on its direction and beta only, not on its length or place:
// each is checked against the reference axis turned about x by Rodrigues' formula in long
// double. Members of a millimetre or a centimetre in a model drawn in metres lean little from
// the vertical, and their turned reference has components below the rounding snap of a turn.
TEST(CGeomFunc_Axes, MemberAxesDoNotDependOnLengthOrPlace) {
  typedef long double LD;
  // The frame of the member i-j with beta, in long double.
  const auto expected = [](const double i[3], const double j[3], double beta, LD y[3], LD z[3]) {
    const LD d[3] = {LD(j[0]) - i[0], LD(j[1]) - i[1], LD(j[2]) - i[2]};
    const LD n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const LD x[3] = {d[0] / n, d[1] / n, d[2] / n};
    const bool vertical = std::sqrt(d[0] * d[0] + d[1] * d[1]) / n < 0.01L;
    const LD r[3] = {vertical ? 1.0L : 0.0L, 0.0L, vertical ? 0.0L : 1.0L};
    const LD b = beta * 3.14159265358979323846264338327950288L / 180, cb = std::cos(b), sb = std::sin(b);
    const LD xr[3] = {x[1] * r[2] - x[2] * r[1], x[2] * r[0] - x[0] * r[2], x[0] * r[1] - x[1] * r[0]};
    const LD xd = x[0] * r[0] + x[1] * r[1] + x[2] * r[2];
    LD t[3];
    for (int k = 0; k < 3; ++k) t[k] = r[k] * cb + xr[k] * sb + x[k] * xd * (1 - cb);
    y[0] = t[1] * x[2] - t[2] * x[1];
    y[1] = t[2] * x[0] - t[0] * x[2];
    y[2] = t[0] * x[1] - t[1] * x[0];
    const LD yl = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    for (int k = 0; k < 3; ++k) y[k] /= yl;
    z[0] = x[1] * y[2] - x[2] * y[1];
    z[1] = x[2] * y[0] - x[0] * y[2];
    z[2] = x[0] * y[1] - x[1] * y[0];
  };
  struct Case {
    double d[3];
    double beta;
  };
  const Case cases[] = {
      {{-0.0095095, -0.00528412, 0.999941}, -0.000486333}, {{0.00127343, 0.0147003, 0.999891}, 2.44566e-05},
      {{-0.0032901, -0.00975566, 0.999947}, 0.00557023},   {{0.3, -0.2, 0.9}, 0.01},
      {{1.0, 2.0, -0.5}, 37.0},                             {{0.004, 0.0, -1.0}, -120.0},
  };
  for (const Case& c : cases) {
    for (double L : {1e-3, 1e-2, 1.0, 1e3}) {
      for (double far : {0.0, 1e3}) {
        const double i[3] = {far, -0.5 * far, 0.25 * far};
        const double j[3] = {i[0] + L * c.d[0], i[1] + L * c.d[1], i[2] + L * c.d[2]};
        LD y[3], z[3];
        expected(i, j, c.beta, y, z);
        double axes[3][3];
        ASSERT_EQ(CGeomFunc::calcLineLocalVector(i, j, c.beta, axes), 1);
        for (int k = 0; k < 3; ++k) {
          EXPECT_NEAR(axes[1][k], double(y[k]), 1e-13) << "L " << L << " far " << far << " beta " << c.beta;
          EXPECT_NEAR(axes[2][k], double(z[k]), 1e-13) << "L " << L << " far " << far << " beta " << c.beta;
        }
      }
    }
  }
}

TEST(CGeomFunc_Axes, LocalAngleOfDefaultAndReversedFrames) {
  const T_POINT3D i(1, 2, 3), j(4, -2, 3);
  double axes[3][3];
  ASSERT_EQ(CGeomFunc::calcLineLocalVector(i, j, 0.0, axes), 1);
  EXPECT_EQ(CGeomFunc::calcLineLocalAngle(i, j, axes), 0.0);
  for (int k = 0; k < 3; ++k) {
    axes[1][k] = -axes[1][k];
    axes[2][k] = -axes[2][k];
  }
  EXPECT_NEAR(CGeomFunc::calcLineLocalAngle(i, j, axes), 180.0, 1e-9);

  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CGeomFunc::calcLineLocalAngle(i, i, axes), 0.0);
  EXPECT_EQ(asserts.count(), 1);
}

TEST(CGeomFunc_Axes, ShortMembersAreRefusedAndLeaveTheAxes) {
  double axes[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  const double i[3] = {1, 1, 1}, j[3] = {1 + 5e-9, 1, 1};
  EXPECT_EQ(CGeomFunc::calcLineLocalVector(i, j, 0.0, axes), 0);
  EXPECT_EQ(CGeomFunc::calcLineLocalVector(T_POINT3D(i), T_POINT3D(j), 30.0, axes), 0);
  EXPECT_EQ(axes[0][0], 7.0);
  EXPECT_EQ(axes[2][2], 7.0);
  EXPECT_EQ(CGeomFunc::IsVerticalLine(i, j), 0);
}

TEST(CGeomFunc_Axes, VerticalMeansAHorizontalPartBelowOneHundredth) {
  const double i[3] = {0, 0, 0};
  const double steep[3] = {0.009, 0, 1}, lean[3] = {0.011, 0, 1}, down[3] = {0, 0.005, -3};
  // Horizontal share of 0.009 and 0.011 of the length (checked with the length itself).
  const double len9 = std::sqrt(0.009 * 0.009 + 1), len11 = std::sqrt(0.011 * 0.011 + 1);
  ASSERT_LT(0.009 / len9, 0.01);
  ASSERT_GT(0.011 / len11, 0.01);
  EXPECT_EQ(CGeomFunc::IsVerticalLine(i, steep), 1);
  EXPECT_EQ(CGeomFunc::IsVerticalLine(i, lean), 0);
  EXPECT_EQ(CGeomFunc::IsVerticalLine(i, down), 1);
}

TEST(CGeomFunc_Axes, OffsetMovesTheMemberLeftInPlan) {
  const double i[3] = {0, 0, 0}, j[3] = {10, 0, 5};
  double a[3], b[3];
  ASSERT_EQ(CGeomFunc::GetOffsetPoints(i, j, 2.0, a, b), 1);
  expectRow(a, 0, 2, 0);
  expectRow(b, 10, 2, 5);
  // A sloping member in plan: the offset is perpendicular to its plan direction.
  const double p[3] = {1, 1, 0}, q[3] = {4, 5, 2};
  ASSERT_EQ(CGeomFunc::GetOffsetPoints(p, q, -5.0, a, b), 1);
  expectRow(a, 1 + 4, 1 - 3, 0);
  expectRow(b, 4 + 4, 5 - 3, 2);

  zyrtest::AssertRecorder asserts;
  a[0] = 7;
  EXPECT_EQ(CGeomFunc::GetOffsetPoints(i, j, 5e-7, a, b), 0);
  const double top[3] = {0, 0, 4};
  EXPECT_EQ(CGeomFunc::GetOffsetPoints(i, top, 1.0, a, b), 0);
  EXPECT_EQ(a[0], 7.0);
  EXPECT_EQ(asserts.count(), 2);
}

// A member that leans by less than 1% counts as vertical for its axes (y from global X), but
// it still has a plan direction and the offset goes to its left: along +y for a member
// leaning toward +x, along +x for one running down toward -y. The vertical axes sent the
// first to (0, -2, 0), to its right.
TEST(CGeomFunc_Axes, OffsetOfANearlyVerticalMemberGoesLeftInPlan) {
  struct Case {
    Member m;
    double expectStart[3], expectEnd[3];
  };
  const Case cases[] = {
      {{{0, 0, 0}, {0.05, 0, 10}}, {0, 2, 0}, {0.05, 2, 10}},
      {{{0, 0, 10}, {0, -0.05, 0}}, {2, 0, 10}, {2, -0.05, 0}},
      // The same members away from the origin: the plan direction is the difference of the ends.
      {{{3, 4, 0}, {3.05, 4, 10}}, {3, 6, 0}, {3.05, 6, 10}},
      {{{1, 2, 10}, {1, 1.95, 0}}, {3, 2, 10}, {3, 1.95, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(CGeomFunc::IsVerticalLine(c.m.i, c.m.j), 1);
    double a[3], b[3];
    ASSERT_EQ(CGeomFunc::GetOffsetPoints(c.m.i, c.m.j, 2.0, a, b), 1);
    expectRow(a, c.expectStart[0], c.expectStart[1], c.expectStart[2]);
    expectRow(b, c.expectEnd[0], c.expectEnd[1], c.expectEnd[2]);
  }
}

TEST(CGeomFunc_Axes, PlaneAxesFromThreeAndFourPoints) {
  const double tri[3][3] = {{0, 0, 0}, {2, 0, 0}, {1, 3, 0}};
  double axes[3][3];
  ASSERT_EQ(CGeomFunc::calcPlaneLocalVector(3, tri, axes), 1);
  expectRow(axes[0], 1, 0, 0);
  expectRow(axes[1], 0, 1, 0);
  expectRow(axes[2], 0, 0, 1);

  // A quadrilateral in the tilted plane x + y + z = 3: z is the plane's unit normal on the
  // side of the turn, x runs between the mid sides, all right-handed.
  const double quad[4][3] = {{3, 0, 0}, {0, 3, 0}, {-1, 1, 3}, {1, -1, 3}};
  ASSERT_EQ(CGeomFunc::calcPlaneLocalVector(4, quad, axes), 1);
  expectRightHandedOrthonormal(axes);
  const double s = 1.0 / std::sqrt(3.0);
  expectRow(axes[2], s, s, s);
  double mid[3];
  for (int k = 0; k < 3; ++k) mid[k] = (quad[1][k] + quad[2][k]) - (quad[3][k] + quad[0][k]);
  const double lm = std::sqrt(dot(mid, mid));
  expectRow(axes[0], mid[0] / lm, mid[1] / lm, mid[2] / lm);

  const double line[3][3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  EXPECT_EQ(CGeomFunc::calcPlaneLocalVector(3, line, axes), 0);
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CGeomFunc::calcPlaneLocalVector(5, quad, axes), 0);
  EXPECT_EQ(asserts.count(), 1);
}
