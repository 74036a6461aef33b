// math_lib: angles between vectors, plane transforms, and rotations, mirrors and rigid
// transforms in space.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"
#include "zyrbase/math/math_lib.h"

namespace {

const double kPi = 4.0 * std::atan(1.0);

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double len3(const double* a) { return std::sqrt(dot3(a, a)); }

void expectPoint2(const double* p, double x, double y, double tol = 1e-12) {
  EXPECT_NEAR(p[0], x, tol);
  EXPECT_NEAR(p[1], y, tol);
}

void expectPoint3(const double* p, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(p[0], x, tol);
  EXPECT_NEAR(p[1], y, tol);
  EXPECT_NEAR(p[2], z, tol);
}

void expectMatrixNear(const double a[3][3], const double b[3][3], double tol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << "[" << i << "][" << j << "]";
}

// ---- Angles ----

TEST(MathLibAngle, SignedAngle2dAgreesWithAtan2) {
  // Away from the snapping margins the law of cosines gives the angle atan2 gives.
  const double a[2] = {2.0, 1.0};
  const double base = std::atan2(a[1], a[0]);
  for (double deg : {-179.0, -135.0, -90.0, -33.3, -1.0, 0.5, 1.0, 45.0, 90.0, 120.0, 179.0}) {
    const double r = base + deg * kPi / 180.0;
    const double b[2] = {3.0 * std::cos(r), 3.0 * std::sin(r)};
    EXPECT_NEAR(math_lib::angle_2d(a, b), deg, 1e-6) << deg;
    EXPECT_NEAR(math_lib::angle_2d(b, a), -deg, 1e-6) << deg;
  }
}

TEST(MathLibAngle, SignedAngle2dEdgeValues) {
  struct Case {
    double ax, ay, bx, by, expected, tol;
  };
  const Case cases[] = {
      {1, 0, 0, 1, 90, 1e-12},
      {1, 0, 0, -1, -90, 1e-12},
      {1, 0, -1, 0, 180, 0},
      {1, 0, -1, -1e-9, 180, 0},  // within the margin of 180: positive, whatever the side
      {1, 0, -1, 1e-9, 180, 0},
      {1, 0, 1, 1e-4, 0, 0},      // below the 0.081-degree threshold
      {1, 0, 1, -1e-4, 0, 0},
      {1, 0, 1, 0.01, std::atan(0.01) * 180 / kPi, 1e-6},
      {0, 0, 1, 1, 0, 0},         // a zero vector
      {1, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const double got = math_lib::angle_2d(c.ax, c.ay, c.bx, c.by);
    if (c.tol == 0) {
      EXPECT_EQ(got, c.expected) << c.bx << "," << c.by;
    } else {
      EXPECT_NEAR(got, c.expected, c.tol) << c.bx << "," << c.by;
    }
  }
  EXPECT_NEAR(math_lib::angle_2d(1, 0, 1, 0.01), 0.573, 1e-3);
}

TEST(MathLibAngle, VertexFormsMeasureFromTheVertex) {
  EXPECT_NEAR(math_lib::angle_2d(0.0, 0.0, 1.0, 0.0, 0.0, 1.0), 90.0, 1e-12);
  const double p0[2] = {0, 0}, p1[2] = {1, 0}, p2[2] = {0, 1};
  EXPECT_NEAR(math_lib::angle_2d(p0, p1, p2), 90.0, 1e-12);
  // Shifting all three points changes nothing.
  const double q0[2] = {5, -3}, q1[2] = {6, -3}, q2[2] = {4, -4};
  EXPECT_NEAR(math_lib::angle_2d(q0, q1, q2), -135.0, 1e-12);
  EXPECT_NEAR(math_lib::angle_2d(q0[0], q0[1], q1[0], q1[1], q2[0], q2[1]), -135.0, 1e-12);
}

TEST(MathLibAngle, Angle3dIsUnsigned) {
  EXPECT_NEAR(math_lib::angle_3d(1, 0, 0, 0, 0, -1), 90.0, 1e-12);
  EXPECT_NEAR(math_lib::angle_3d(0, 0, -1, 1, 0, 0), 90.0, 1e-12);
  EXPECT_EQ(math_lib::angle_3d(1, 0, 0, -2, 0, 0), 180.0);
  EXPECT_EQ(math_lib::angle_3d(1, 1, 1, 2, 2, 2), 0.0);
  EXPECT_EQ(math_lib::angle_3d(0, 0, 0, 2, 2, 2), 0.0);
  // Against the dot-product formula.
  const double a[3] = {1, 2, 2}, b[3] = {-3, 0, 4};
  const double expected = std::acos(dot3(a, b) / (len3(a) * len3(b))) * 180 / kPi;
  EXPECT_NEAR(math_lib::angle_3d(a, b), expected, 1e-9);
  const double p0[3] = {1, 1, 1}, p1[3] = {2, 3, 3}, p2[3] = {-2, 1, 5};
  EXPECT_NEAR(math_lib::angle_3d(p0, p1, p2), expected, 1e-9);
}

// ---- Plane transforms ----

TEST(MathLibPlane, TranslateAndRotateAboutTheOrigin) {
  double x = 1, y = 2;
  math_lib::translate_2d(x, y, 0.5, -3);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, -1.0);
  double p[2] = {1, 2};
  math_lib::translate_2d(p, -1, 1);
  expectPoint2(p, 0, 3, 0);

  double q[2] = {1, 0};
  math_lib::rotate_2d(q, 90);
  expectPoint2(q, 0, 1, 1e-15);
  x = 1;
  y = 0;
  math_lib::rotate_2d(x, y, -90);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, -1, 1e-15);

  // A general rotation keeps the length and turns the point by the angle.
  double r[2] = {3, 4};
  math_lib::rotate_2d(r, 30);
  EXPECT_NEAR(std::hypot(r[0], r[1]), 5.0, 1e-14);
  EXPECT_NEAR(std::atan2(r[1], r[0]) - std::atan2(4.0, 3.0), kPi / 6, 1e-14);
}

TEST(MathLibPlane, RotateAboutACentre) {
  const double c[2] = {2, 1};
  double p[2] = {3, 1};
  math_lib::rotate_2d(p, c, 90);
  expectPoint2(p, 2, 2, 1e-15);
  double q[2] = {5, 5};
  math_lib::rotate_2d(q, c, 180);
  expectPoint2(q, -1, -3, 1e-14);
  // The centre may be the point's own array: the point stays.
  double s[2] = {4, -7};
  math_lib::rotate_2d(s, s, 73);
  expectPoint2(s, 4, -7, 1e-14);
}

TEST(MathLibPlane, MirrorAboutALine) {
  struct Case {
    double ax, ay, bx, by, px, py, ex, ey;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 1, 1, 1, -1},    // horizontal line
      {2, 0, 2, 5, 3, 7, 1, 7},     // vertical line
      {0, 0, 1, 1, 1, 1, 1, 1},     // a point on the line stays
      {0, 0, 1, 1, 3, 0, 0, 3},     // diagonal
      {0, 1, 2, 2, 2, -3, -2, 5},   // slope 0.5: the foot is (0, 1)
  };
  for (const Case& c : cases) {
    const double a[2] = {c.ax, c.ay}, b[2] = {c.bx, c.by};
    double p[2] = {c.px, c.py};
    math_lib::mirror_2d(p, a, b);
    expectPoint2(p, c.ex, c.ey, 1e-12);
  }
  // Two coincident line points: nothing changes.
  const double a[2] = {1, 1};
  double p[2] = {3, 4};
  math_lib::mirror_2d(p, a, a);
  EXPECT_EQ(p[0], 3.0);
  EXPECT_EQ(p[1], 4.0);
}

// Steep lines far from the origin, as a mirror line drawn along a column face of a model placed
// at site coordinates. The image must have its midpoint with the original on the line and the
// two must lie on a normal of it; both are checked in long double from the line's own points.
TEST(MathLibPlane, MirrorAboutASteepLineFarFromTheOrigin) {
  struct Case {
    double ax, ay, dx, dy, px, py;
  };
  const Case cases[] = {
      {1e4, 7.3e3, 2e-6, 1.0, 1e4 + 0.5, 7.3e3 + 0.3},       // 1 long, 2e-6 off vertical
      {-2.5e5, 4e5, -3e-5, 12.0, -2.5e5 - 4.0, 4e5 + 20.0},  // 12 long, leaning the other way
      {5e5, -5e5, 1.5e-4, 1252.0, 5e5 - 1118.0, -5e5 - 1173.0},
      {1e6, 0.0, 2e-6, 1e6, 0.0, 5e5},                       // a long line, the point far off
      {3.1e3, 2.2e3, 1.0, 1e3, 3.1e3 + 40.0, 2.2e3 + 700.0},  // slope 1000
  };
  for (const Case& c : cases) {
    const double a[2] = {c.ax, c.ay}, b[2] = {c.ax + c.dx, c.ay + c.dy};
    double q[2] = {c.px, c.py};
    math_lib::mirror_2d(q, a, b);
    const long double ux = (long double)b[0] - a[0], uy = (long double)b[1] - a[1];
    const long double len = std::sqrt(ux * ux + uy * uy);
    const long double mx = ((long double)q[0] + c.px) / 2 - a[0], my = ((long double)q[1] + c.py) / 2 - a[1];
    const long double sx = (long double)q[0] - c.px, sy = (long double)q[1] - c.py;
    const double size = std::fmax(std::fabs(c.ax), std::fabs(c.ay)) + std::hypot(c.px - c.ax, c.py - c.ay);
    // Midpoint on the line, and the step from the point to its image along the normal.
    EXPECT_LT(std::fabs((double)((ux * my - uy * mx) / len)), 1e-15 * size * 8) << c.ax << " " << c.dx;
    EXPECT_LT(std::fabs((double)((ux * sx + uy * sy) / len)), 1e-15 * size * 8) << c.ax << " " << c.dx;
  }
}

TEST(MathLibPlane, MirrorKeepsDistancesToTheLinePoints) {
  const double a[2] = {-1.5, 2}, b[2] = {4, -0.7};
  const double p0[2] = {3.3, 5.1};
  double p[2] = {p0[0], p0[1]};
  math_lib::mirror_2d(p, a, b);
  EXPECT_NEAR(math_lib::distance_2d(p, a), math_lib::distance_2d(p0, a), 1e-12);
  EXPECT_NEAR(math_lib::distance_2d(p, b), math_lib::distance_2d(p0, b), 1e-12);
  // The image lies on the other side: the signed areas change sign.
  const double ab[2] = {b[0] - a[0], b[1] - a[1]};
  const double ap0[2] = {p0[0] - a[0], p0[1] - a[1]}, ap[2] = {p[0] - a[0], p[1] - a[1]};
  EXPECT_NEAR(math_lib::normal_2d(ab, ap), -math_lib::normal_2d(ab, ap0), 1e-12);
}

TEST(MathLibPlane, TransformRotatesThenTranslatesAndTheInverseUndoesIt) {
  double p[2] = {1, 0};
  math_lib::transform_2d(p, 10, 0, 90);
  expectPoint2(p, 10, 1, 1e-14);
  math_lib::inverse_transform_2d(p, 10, 0, 90);
  expectPoint2(p, 1, 0, 1e-14);

  double q[2] = {-2.5, 7};
  math_lib::transform_2d(q, 3, -4, 217);
  math_lib::inverse_transform_2d(q, 3, -4, 217);
  expectPoint2(q, -2.5, 7, 1e-13);
}

// ---- Rotations in space ----

TEST(MathLibSpace, RotationsAboutTheCoordinateAxes) {
  double p[3] = {0, 1, 0};
  math_lib::rotate_about_x_axis_3d(p, 90);
  expectPoint3(p, 0, 0, 1, 1e-15);
  double q[3] = {0, 0, 1};
  math_lib::rotate_about_y_axis_3d(q, 90);
  expectPoint3(q, 1, 0, 0, 1e-15);
  double r[3] = {1, 0, 0};
  math_lib::rotate_about_z_axis_3d(r, 90);
  expectPoint3(r, 0, 1, 0, 1e-15);
}

TEST(MathLibSpace, AxisRotationMatricesAreProperOrthogonal) {
  void (*const makers[])(double[3][3], double) = {math_lib::rotation_matrix_about_x_axis_3d,
                                                   math_lib::rotation_matrix_about_y_axis_3d,
                                                   math_lib::rotation_matrix_about_z_axis_3d};
  for (int axis = 0; axis < 3; ++axis) {
    double m[3][3];
    makers[axis](m, 37.0);
    // Rows orthonormal, determinant +1, the axis itself fixed.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(dot3(m[i], m[j]), i == j ? 1.0 : 0.0, 1e-15);
    double c[3];
    math_lib::cross_product_3d(m[0], m[1], c);
    EXPECT_NEAR(dot3(c, m[2]), 1.0, 1e-15);
    EXPECT_EQ(m[axis][axis], 1.0);
    // The next axis turns toward the one after it (right-handed).
    const int next = (axis + 1) % 3, after = (axis + 2) % 3;
    EXPECT_NEAR(m[after][next], std::sin(37.0 * kPi / 180), 1e-15);
  }
}

TEST(MathLibSpace, RotationAboutAGeneralAxis) {
  const double o[3] = {0, 0, 0}, diag[3] = {1, 1, 1}, tilted[3] = {0, 3, 4};
  double p[3] = {1, 0, 0};
  math_lib::rotate_about_general_axis_3d(p, o, diag, 120);
  expectPoint3(p, 0, 1, 0, 1e-14);
  double q[3] = {1, 0, 0};
  math_lib::rotate_about_general_axis_3d(q, o, tilted, 90);
  expectPoint3(q, 0, 0.8, -0.6, 1e-14);

  // An axis along x turns as the x-axis rotation does, wherever it starts.
  const double a[3] = {2, 0, 0}, b[3] = {7, 0, 0};
  double r1[3] = {3, 1, 2}, r2[3] = {3, 1, 2};
  math_lib::rotate_about_general_axis_3d(r1, a, b, 50);
  math_lib::rotate_about_x_axis_3d(r2, 50);
  expectPoint3(r1, r2[0], r2[1], r2[2], 1e-14);
  // Reversing the axis reverses the turn.
  double r3[3] = {3, 1, 2};
  math_lib::rotate_about_general_axis_3d(r3, b, a, -50);
  expectPoint3(r3, r2[0], r2[1], r2[2], 1e-14);
}

TEST(MathLibSpace, GeneralAxisRotationPreservesTheAxisLengthsAndAngle) {
  // An axis off the origin: the foot of the perpendicular from the point stays the centre
  // of the turn, the distance to the axis is kept and the turn is right-handed about b - a.
  const double a[3] = {1, -2, 0.5}, b[3] = {-1, 2, 3.5};
  const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double p0[3] = {4, 1, -2};
  for (double angle : {15.0, 90.0, 200.0, -60.0}) {
    double p[3] = {p0[0], p0[1], p0[2]};
    math_lib::rotate_about_general_axis_3d(p, a, b, angle);
    const double w0[3] = {p0[0] - a[0], p0[1] - a[1], p0[2] - a[2]};
    const double w1[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    const double dd = dot3(d, d);
    EXPECT_NEAR(dot3(w0, d), dot3(w1, d), 1e-12);  // same foot on the axis
    double r0[3], r1[3];
    for (int i = 0; i < 3; ++i) {
      r0[i] = w0[i] - dot3(w0, d) / dd * d[i];
      r1[i] = w1[i] - dot3(w1, d) / dd * d[i];
    }
    EXPECT_NEAR(len3(r0), len3(r1), 1e-12);
    double c[3];
    math_lib::cross_product_3d(r0, r1, c);
    const double sine = dot3(c, d) / (len3(d) * dot3(r0, r0));
    const double cosine = dot3(r0, r1) / dot3(r0, r0);
    EXPECT_NEAR(std::atan2(sine, cosine), std::remainder(angle, 360.0) * kPi / 180, 1e-12) << angle;
  }
}

// Axes just off the x axis, with y and z parts below the zero tolerance: the turn is about the
// axis as given (Rodrigues' formula), not about the axis with its y part dropped. 180 degrees
// about (0.001, 7e-7, -7e-7) took (0, 100, 0) to (0, -100, 0) for (0.14, -99.9999, -9.8e-5).
TEST(MathLibSpace, GeneralAxisJustOffTheXAxis) {
  const struct {
    double d[3], angle, p[3];
  } cases[] = {
      {{1e-3, 7e-7, -7e-7}, 180, {0, 100, 0}},
      {{1, 7e-7, -7e-7}, 180, {0, 1000, 0}},
      {{-2, 9e-7, 1e-7}, 90, {10, 200, -300}},
      {{0.5, -3e-7, 0}, 45, {0, 0, 500}},
      {{1, 0, 9e-7}, 90, {0, 0, 1000}},
  };
  for (const auto& c : cases) {
    const double a[3] = {1, 2, 3}, b[3] = {a[0] + c.d[0], a[1] + c.d[1], a[2] + c.d[2]};
    double p[3] = {a[0] + c.p[0], a[1] + c.p[1], a[2] + c.p[2]};
    math_lib::rotate_about_general_axis_3d(p, a, b, c.angle);
    const double k[3] = {c.d[0] / len3(c.d), c.d[1] / len3(c.d), c.d[2] / len3(c.d)};
    const double r = c.angle * kPi / 180, kv = dot3(k, c.p);
    double kxv[3];
    math_lib::cross_product_3d(k, c.p, kxv);
    for (int i = 0; i < 3; ++i) {
      const double want = c.p[i] * std::cos(r) + kxv[i] * std::sin(r) + k[i] * kv * (1 - std::cos(r));
      EXPECT_NEAR(p[i] - a[i], want, 1e-10) << c.d[0] << " " << c.d[1] << " " << c.d[2] << " [" << i << "]";
    }
  }
}

TEST(MathLibSpace, GeneralAxisOfNoLengthLeavesThePoint) {
  zyrtest::AssertRecorder asserts;
  const double a[3] = {1, 2, 3};
  double m[3][3];
  math_lib::rotation_matrix_about_general_axis_3d(m, a, a, 45);
  double id[3][3];
  math_lib::identity_matrix_3x3(id);
  expectMatrixNear(m, id, 0);
  double p[3] = {4, 5, 6};
  math_lib::rotate_about_general_axis_3d(p, a, a, 45);
  expectPoint3(p, 4, 5, 6, 0);
  for (double v : p) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(asserts.count(), 2);
}

TEST(MathLibSpace, EulerMatrixAppliesXThenYThenZ) {
  double m[3][3];
  math_lib::rotation_matrix_from_euler_angle(m, 10, 20, 30);
  const double p0[3] = {0.3, -1.2, 2.0};
  double viaMatrix[3], stepwise[3] = {p0[0], p0[1], p0[2]};
  math_lib::multiply_matrix_3x3_vector_3x1(m, p0, viaMatrix);
  math_lib::rotate_about_x_axis_3d(stepwise, 10);
  math_lib::rotate_about_y_axis_3d(stepwise, 20);
  math_lib::rotate_about_z_axis_3d(stepwise, 30);
  expectPoint3(viaMatrix, stepwise[0], stepwise[1], stepwise[2], 1e-14);
}

TEST(MathLibSpace, EulerAnglesRebuildTheMatrix) {
  struct Case {
    double ax, ay, az;
  };
  const Case cases[] = {{10, 20, 30}, {-170, 85, 120}, {45, -60, -150}, {0, 0, 0}, {179, -89, 1}};
  for (const Case& c : cases) {
    double m[3][3];
    math_lib::rotation_matrix_from_euler_angle(m, c.ax, c.ay, c.az);
    double ax = 0, ay = 0, az = 0;
    math_lib::euler_angle_from_rotation_matrix(m, ax, ay, az);
    EXPECT_NEAR(ax, c.ax, 1e-9);
    EXPECT_NEAR(ay, c.ay, 1e-9);
    EXPECT_NEAR(az, c.az, 1e-9);
  }
}

TEST(MathLibSpace, EulerAnglesAtTheVerticalPolesStillRebuildTheMatrix) {
  // At ay = +-90 only ax - az (or ax + az) is fixed by the matrix; it is split evenly.
  struct Case {
    double ax, ay, az, ex, ey, ez;
  };
  const Case cases[] = {
      {0, 90, 0, 0, 90, 0},
      {30, 90, 10, 10, 90, -10},   // ax - az = 20
      {-40, 90, 60, -50, 90, 50},  // ax - az = -100
      {30, -90, 10, 20, -90, 20},  // ax + az = 40
      {0, -90, 0, 0, -90, 0},
  };
  for (const Case& c : cases) {
    double m[3][3];
    math_lib::rotation_matrix_from_euler_angle(m, c.ax, c.ay, c.az);
    double ax = 0, ay = 0, az = 0;
    math_lib::euler_angle_from_rotation_matrix(m, ax, ay, az);
    EXPECT_NEAR(ax, c.ex, 1e-9) << c.ax << " " << c.ay << " " << c.az;
    EXPECT_EQ(ay, c.ey);
    EXPECT_NEAR(az, c.ez, 1e-9);
    double rebuilt[3][3];
    math_lib::rotation_matrix_from_euler_angle(rebuilt, ax, ay, az);
    expectMatrixNear(rebuilt, m, 1e-12);
  }
}

TEST(MathLibSpace, EulerAnglesNearTheVerticalPolesRebuildTheMatrix) {
  // Just short of ay = +-90 the three angles are still separable; they once were split as at
  // the pole itself for ay up to 0.8 degrees away, and (30, 89.5, 10) came back as
  // (10, 90, -10), a matrix turned 0.5 degrees from the given one.
  const double offsets[] = {0.81, 0.5, 0.1, 1e-2, 1e-4, 1e-6, 1e-7, 1e-9, 0.0};
  const double turns[][2] = {{30, 10}, {-140, 75}};  // ax, az
  for (double sign : {1.0, -1.0})
    for (double offset : offsets)
      for (const auto& turn : turns) {
        const double ay = sign * (90.0 - offset);
        double m[3][3];
        math_lib::rotation_matrix_from_euler_angle(m, turn[0], ay, turn[1]);
        double ax = 0, by = 0, az = 0;
        math_lib::euler_angle_from_rotation_matrix(m, ax, by, az);
        SCOPED_TRACE(::testing::Message() << "ay " << ay << " ax " << turn[0] << " az " << turn[1]);
        EXPECT_NEAR(by, ay, 1e-6);
        double rebuilt[3][3];
        math_lib::rotation_matrix_from_euler_angle(rebuilt, ax, by, az);
        expectMatrixNear(rebuilt, m, 1e-7);
        if (offset >= 1e-4) {
          // Away from the pole the angles themselves come back.
          EXPECT_NEAR(ax, turn[0], 1e-6);
          EXPECT_NEAR(az, turn[1], 1e-6);
        }
      }
}

// ---- Mirrors and rigid transforms ----

TEST(MathLibSpace, MirrorsThroughCoordinatePlanes) {
  double p[3] = {3, 1, 2};
  math_lib::mirror_through_yz_plane(p, 1);
  expectPoint3(p, -1, 1, 2, 0);
  math_lib::mirror_through_zx_plane(p, -2);
  expectPoint3(p, -1, -5, 2, 0);
  math_lib::mirror_through_xy_plane(p, 0.5);
  expectPoint3(p, -1, -5, -1, 0);

  // Each mirror matrix is the point mirror through the plane at 0.
  void (*const matrices[])(double[3][3]) = {math_lib::mirror_matrix_through_xy_plane,
                                            math_lib::mirror_matrix_through_yz_plane,
                                            math_lib::mirror_matrix_through_zx_plane};
  void (*const points[])(double*, double) = {math_lib::mirror_through_xy_plane, math_lib::mirror_through_yz_plane,
                                             math_lib::mirror_through_zx_plane};
  for (int k = 0; k < 3; ++k) {
    double m[3][3];
    matrices[k](m);
    const double q0[3] = {1.5, -2, 4};
    double viaMatrix[3], direct[3] = {q0[0], q0[1], q0[2]};
    math_lib::multiply_matrix_3x3_vector_3x1(m, q0, viaMatrix);
    points[k](direct, 0.0);
    expectPoint3(viaMatrix, direct[0], direct[1], direct[2], 0);
  }
}

TEST(MathLibSpace, RigidTransformAndItsInverse) {
  double r[3][3];
  math_lib::rotation_matrix_from_euler_angle(r, 25, -40, 110);
  const double t[3] = {10, -3, 0.5};
  const double p0[3] = {1, 2, 3};
  double p[3] = {p0[0], p0[1], p0[2]};
  math_lib::transform_3d(p, t, r);
  // p' = R p + t, checked through the rows of R.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], dot3(r[i], p0) + t[i], 1e-14);
  math_lib::inverse_transform_3d(p, t, r);
  expectPoint3(p, p0[0], p0[1], p0[2], 1e-13);

  // A regular matrix that is no rotation is undone as well.
  const double s[3][3] = {{2, 1, 0}, {0, 3, 1}, {1, 0, 1}};
  double q[3] = {p0[0], p0[1], p0[2]};
  math_lib::transform_3d(q, t, s);
  math_lib::inverse_transform_3d(q, t, s);
  expectPoint3(q, p0[0], p0[1], p0[2], 1e-13);
}

TEST(MathLibSpace, InverseTransformWithASingularMatrixGoesToTheOrigin) {
  const double s[3][3] = {{1, 2, 3}, {2, 4, 6}, {0, 1, 1}};
  const double t[3] = {1, 1, 1};
  double p[3] = {5, 6, 7};
  math_lib::inverse_transform_3d(p, t, s);
  expectPoint3(p, 0, 0, 0, 0);
}

TEST(MathLibSpace, Translate3d) {
  double p[3] = {1, 2, 3};
  math_lib::translate_3d(p, -1, 0.5, 10);
  expectPoint3(p, 0, 2.5, 13, 0);
}

}  // namespace
