// math_lib point tests on triangles that span no plane, worked by hand.
#include <gtest/gtest.h>

#include "zyrbase/math/math_lib.h"

namespace {

// Three vertices in a line, or two of them coinciding, span no plane; the 3D test then answers as
// the 2D test does in a plane through the triangle's line and the point: the point must lie on
// an edge or at a vertex, whatever its distance from the line. The basis built from the two
// edges had a vector of no length there, so every point was measured as if it lay on the
// triangle's line: (1, 5, 0) was inside (0, 0, 0), (2, 0, 0), (1, 0, 0), 5 away from it.
TEST(MathLibPointTestExamples, InTriangle3dOfTrianglesThatSpanNoPlane) {
  struct Case {
    const char* what;
    double p1[3], p2[3], p3[3], p[3];
    bool inside;
  };
  const Case cases[] = {
      {"in line, point 5 beside the middle", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 5, 0}, false},
      {"in line, point beside and above", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 5, 7}, false},
      {"in line, point on an edge", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0.5, 0, 0}, true},
      {"in line, point on the line beyond the ends", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false},
      {"in line, point at a vertex", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {2, 0, 0}, true},
      {"first two coincide, point 5 beside", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {5, 0.5, 0}, false},
      {"first two coincide, point on the edge", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0.5, 0}, true},
      {"last two coincide, point 3 above", {1, 1, 1}, {1, 1, 4}, {1, 1, 4}, {1, 4, 2}, false},
      {"last two coincide, point on the edge", {1, 1, 1}, {1, 1, 4}, {1, 1, 4}, {1, 1, 2}, true},
      {"all three coincide, point 1 away", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {2, 1, 1}, false},
      {"all three coincide, point on them", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(math_lib::is_in_triangle_3d(c.p1, c.p2, c.p3, c.p, 1e-6), c.inside) << c.what;
    // In the plane z = 0 the 2D test gives the same answer.
    if (c.p1[2] == 0 && c.p2[2] == 0 && c.p3[2] == 0 && c.p[2] == 0) {
      EXPECT_EQ(math_lib::is_in_triangle_2d(c.p1, c.p2, c.p3, c.p, 1e-6), c.inside) << c.what;
    }
  }

  // A triangle that spans a plane is measured in it as before: the distance from it is not tested.
  const double a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, c[3] = {0, 2, 0};
  const double above[3] = {0.5, 0.5, 9}, beside[3] = {2, 2, 0};
  EXPECT_TRUE(math_lib::is_in_triangle_3d(a, b, c, above, 1e-6));
  EXPECT_FALSE(math_lib::is_in_triangle_3d(a, b, c, beside, 1e-6));
}

}  // namespace
