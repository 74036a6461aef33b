// The circle through a triangle's corners written into one of the corners: the same centre and
// radius as into a separate point.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/mesh/Mesh_Geom2D.h"

// The triangle (0, 0), (1, 3), (4, 0): the bisector of its base is x = 2, and (2, y) lies as
// far from (0, 0) as from (1, 3) for 4 + y^2 = 1 + (3 - y)^2, y = 1; the radius is sqrt(5).
TEST(CircumcircleDirty, CentreWrittenOverACorner) {
  const T_MESH_PAIR corners[3] = {{0.0, 0.0}, {1.0, 3.0}, {4.0, 0.0}};
  T_MESH_PAIR want;
  double wantRadius = 0.0;
  triangle_circumcircle(corners[0], corners[1], corners[2], want, wantRadius);
  EXPECT_NEAR(want[0], 2.0, 1e-12);
  EXPECT_NEAR(want[1], 1.0, 1e-12);
  EXPECT_NEAR(wantRadius, std::sqrt(5.0), 1e-12);
  for (int k = 0; k < 3; ++k) {
    T_MESH_PAIR q[3] = {{0.0, 0.0}, {1.0, 3.0}, {4.0, 0.0}};
    double radius = -1.0;
    triangle_circumcircle(q[0], q[1], q[2], q[k], radius);
    EXPECT_EQ(q[k][0], want[0]) << "into corner " << k;
    EXPECT_EQ(q[k][1], want[1]) << "into corner " << k;
    EXPECT_EQ(radius, wantRadius) << "into corner " << k;
  }
}
