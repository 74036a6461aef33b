// math_lib calls whose output array is one of their inputs, compared with the same call into a
// separate array: inverting a matrix in place, and the point calls whose natural use writes the
// result over an input point.
#include <gtest/gtest.h>

#include <cstring>

#include "zyrbase/math/math_lib.h"

namespace {

void expectSame3(const double* got, const double* want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i], want[i]) << what << " component " << i;
}

}  // namespace

// (1, 2; 3, 4) has the inverse (-2, 1; 1.5, -0.5); in place the last entry was read after the
// first had been overwritten and came out as 1.
TEST(MathLibAliasing, InverseInPlace) {
  double m2[2][2] = {{1, 2}, {3, 4}};
  double separate2[2][2];
  math_lib::inverse_matrix_2x2(m2, separate2);
  EXPECT_EQ(separate2[1][1], -0.5);
  math_lib::inverse_matrix_2x2(m2, m2);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_EQ(m2[i][j], separate2[i][j]) << i << j;

  double m3[3][3] = {{4, -2, 1}, {3, 6, -4}, {2, 1, 8}};
  double separate3[3][3];
  math_lib::inverse_matrix_3x3(m3, separate3);
  math_lib::inverse_matrix_3x3(m3, m3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m3[i][j], separate3[i][j]) << i << j;
}

// Results written over an input point: a normal into its first vector, a basis into the
// vectors it comes from, the foot of a point onto the point, a crossing onto an end of a
// segment, a turn about an axis through the point itself, a reflection of a point of the
// mirror line, and a projection of a plane point.
TEST(MathLibAliasing, PointCallsWrittenOverAnInput) {
  const double u0[3] = {3, 0, 0}, v0[3] = {1, 2, 0};
  double separate[3], inPlace[3], second[3];

  math_lib::normal_3d(u0, v0, separate);
  std::memcpy(inPlace, u0, sizeof inPlace);
  math_lib::normal_3d(inPlace, v0, inPlace);
  expectSame3(inPlace, separate, "normal_3d");

  double su[3], sv[3];
  math_lib::gram_schmidt_orthonormal_basis_3d(u0, v0, su, sv);
  std::memcpy(inPlace, u0, sizeof inPlace);
  std::memcpy(second, v0, sizeof second);
  math_lib::gram_schmidt_orthonormal_basis_3d(inPlace, second, inPlace, second);
  expectSame3(inPlace, su, "basis u");
  expectSame3(second, sv, "basis v");

  const double a[3] = {0, 0, 0}, b[3] = {4, 2, 0}, p[3] = {1, 3, 2};
  math_lib::project_on_line(a, b, p, separate);
  std::memcpy(inPlace, p, sizeof inPlace);
  math_lib::project_on_line(a, b, inPlace, inPlace);
  expectSame3(inPlace, separate, "project_on_line");

  const double c[3] = {0, 2, 0}, d[3] = {4, 0, 0};
  ASSERT_TRUE(math_lib::intersect_line_line_3d(a, b, c, d, separate));
  std::memcpy(inPlace, b, sizeof inPlace);
  ASSERT_TRUE(math_lib::intersect_line_line_3d(a, inPlace, c, d, inPlace));
  expectSame3(inPlace, separate, "intersect_line_line_3d");
  ASSERT_TRUE(math_lib::intersect_line_line_2d(a, b, c, d, separate));
  std::memcpy(inPlace, b, sizeof inPlace);
  ASSERT_TRUE(math_lib::intersect_line_line_2d(a, inPlace, c, d, inPlace));
  EXPECT_EQ(inPlace[0], separate[0]);
  EXPECT_EQ(inPlace[1], separate[1]);

  const double axisEnd[3] = {1, 1, 5};
  std::memcpy(separate, p, sizeof separate);
  math_lib::rotate_about_general_axis_3d(separate, p, axisEnd, 40.0);
  std::memcpy(inPlace, p, sizeof inPlace);
  math_lib::rotate_about_general_axis_3d(inPlace, inPlace, axisEnd, 40.0);
  expectSame3(inPlace, separate, "rotate_about_general_axis_3d");

  std::memcpy(separate, b, sizeof separate);
  math_lib::mirror_2d(separate, b, c);
  std::memcpy(inPlace, b, sizeof inPlace);
  math_lib::mirror_2d(inPlace, inPlace, c);
  EXPECT_EQ(inPlace[0], separate[0]);
  EXPECT_EQ(inPlace[1], separate[1]);

  const double q1[3] = {0, 0, 1}, q2[3] = {1, 0, 2}, q3[3] = {0, 1, 3};
  std::memcpy(separate, q1, sizeof separate);
  math_lib::project_on_plane_normal(q1, q2, q3, separate);
  std::memcpy(inPlace, q1, sizeof inPlace);
  math_lib::project_on_plane_normal(inPlace, q2, q3, inPlace);
  expectSame3(inPlace, separate, "project_on_plane_normal");
}
