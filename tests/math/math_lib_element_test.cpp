// math_lib: triangle and quadrilateral areas, circumscribed and inscribed circles, shrinking
// of element nodes and rectangles along segments.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/math/math_lib.h"

namespace {

void expectPoint2(const double* p, double x, double y, double tol) {
  EXPECT_NEAR(p[0], x, tol);
  EXPECT_NEAR(p[1], y, tol);
}

// Distance from P to the infinite line through A and B, by the cross product.
double lineDistance(const double* a, const double* b, const double* p) {
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  return std::fabs(dx * (p[1] - a[1]) - dy * (p[0] - a[0])) / std::hypot(dx, dy);
}

// ---- Areas ----

TEST(MathLibArea, Triangles2d) {
  const double a[2] = {0, 0}, b[2] = {4, 0}, c[2] = {0, 3};
  EXPECT_NEAR(math_lib::triangle_area_2d(a, b, c), 6.0, 1e-14);
  EXPECT_NEAR(math_lib::triangle_area_2d(a, c, b), 6.0, 1e-14);
  EXPECT_EQ(math_lib::signed_triangle_area_2d(a, b, c), 6.0);
  EXPECT_EQ(math_lib::signed_triangle_area_2d(a, c, b), -6.0);
  const double d[2] = {1, 1}, e[2] = {2, 2}, f[2] = {-3, -3};
  EXPECT_NEAR(math_lib::triangle_area_2d(d, e, f), 0.0, 1e-7);
  EXPECT_EQ(math_lib::signed_triangle_area_2d(d, e, f), 0.0);
  // Heron agrees with the shoelace formula on a general triangle.
  const double g[2] = {-1.3, 2.2}, h[2] = {4.1, -0.7}, i[2] = {2.5, 5.9};
  EXPECT_NEAR(math_lib::triangle_area_2d(g, h, i), std::fabs(math_lib::signed_triangle_area_2d(g, h, i)), 1e-12);
}

TEST(MathLibArea, NearlyCollinearTriangleStaysNonNegative) {
  // Three collinear points for which the Heron product comes out slightly negative in
  // floating point: the area is still a small number, not NaN.
  const double a[2] = {6.5999999999999996, 6.5999999999999996};
  const double b[2] = {2.0999999999999996, -2.2000000000000011};
  const double c[2] = {-8.6999999999999993, -23.32};
  const double area = math_lib::triangle_area_2d(a, b, c);
  EXPECT_FALSE(std::isnan(area));
  EXPECT_NEAR(area, 0.0, 1e-5);
}

TEST(MathLibArea, Triangle3dIsHalfTheCrossProduct) {
  const double a[3] = {1, 0, 2}, b[3] = {3, 1, -1}, c[3] = {0, 4, 1};
  double w[3];
  math_lib::cross_product_3d(a, b, c, w);
  EXPECT_NEAR(math_lib::triangle_area_3d(a, b, c), 0.5 * math_lib::norm_3d(w), 1e-13);
}

TEST(MathLibArea, Quadrilaterals) {
  const double p1[2] = {0, 0}, p2[2] = {1, 0}, p3[2] = {1, 1}, p4[2] = {0, 1};
  EXPECT_NEAR(math_lib::quadrilateral_area_2d(p1, p2, p3, p4), 1.0, 1e-15);
  // A trapezoid: (4 + 2) / 2 * 3.
  const double t1[2] = {0, 0}, t2[2] = {4, 0}, t3[2] = {3, 3}, t4[2] = {1, 3};
  EXPECT_NEAR(math_lib::quadrilateral_area_2d(t1, t2, t3, t4), 9.0, 1e-13);
  // The same trapezoid tilted into space about the x axis keeps its area.
  const double c = std::cos(0.7), s = std::sin(0.7);
  const double q1[3] = {0, 0, 0}, q2[3] = {4, 0, 0}, q3[3] = {3, 3 * c, 3 * s}, q4[3] = {1, 3 * c, 3 * s};
  EXPECT_NEAR(math_lib::quadrilateral_area_3d(q1, q2, q3, q4), 9.0, 1e-13);
}

// ---- Circles ----

TEST(MathLibCircle, CircumscribedCircle) {
  const double a[2] = {0, 0}, b[2] = {4, 0}, c[2] = {0, 3};
  double centre[2] = {-7, -7}, r = -7;
  math_lib::circumscribed_circle_2d(a, b, c, centre, r);
  expectPoint2(centre, 2, 1.5, 1e-14);
  EXPECT_NEAR(r, 2.5, 1e-14);

  // A general triangle: the centre is as far from each vertex as the radius.
  const double g[2] = {-1.3, 2.2}, h[2] = {4.1, -0.7}, i[2] = {2.5, 5.9};
  math_lib::circumscribed_circle_2d(g, h, i, centre, r);
  for (const double* p : {g, h, i}) EXPECT_NEAR(math_lib::distance_2d(p, centre), r, 1e-13);

  // Collinear points: the zeros stay.
  const double d[2] = {0, 0}, e[2] = {1, 1}, f[2] = {2, 2};
  math_lib::circumscribed_circle_2d(d, e, f, centre, r);
  EXPECT_EQ(centre[0], 0.0);
  EXPECT_EQ(centre[1], 0.0);
  EXPECT_EQ(r, 0.0);
}

// Three points on a small circle, as a bolt hole or a bar of a few millimetres in metres, at
// the origin and far from it: the circle they were taken from comes back. Points that lie on
// one line to rounding still give no circle.
TEST(MathLibCircle, CircumscribedCircleThroughNearbyPoints) {
  struct Case {
    double cx, cy, r, a1, a2, a3;  // centre, radius, the points' angles in degrees
  };
  const Case cases[] = {
      {0, 0, 0.001, 0, 90, 180},
      {0.002, -0.001, 0.0005, 10, 130, 250},
      {1e4, 7.3e3, 0.006, 0, 120, 240},   // a 12 mm bar far from the origin
      {-3e3, 2e3, 0.0003, 45, 100, 300},
      {0, 0, 0.02, 0, 1, 2},              // an arc of 2 degrees
  };
  const double pi = 4.0 * std::atan(1.0);
  for (const Case& c : cases) {
    double p[3][2];
    const double angles[3] = {c.a1, c.a2, c.a3};
    for (int i = 0; i < 3; ++i) {
      p[i][0] = c.cx + c.r * std::cos(angles[i] * pi / 180.0);
      p[i][1] = c.cy + c.r * std::sin(angles[i] * pi / 180.0);
    }
    double centre[2], r = 0;
    math_lib::circumscribed_circle_2d(p[0], p[1], p[2], centre, r);
    const double tol = 1e-9 * c.r + 1e-13 * (std::fabs(c.cx) + std::fabs(c.cy));
    EXPECT_NEAR(r, c.r, tol) << c.r << " at " << c.cx;
    expectPoint2(centre, c.cx, c.cy, tol);
  }
  // Collinear to rounding, short and long.
  const double a[2] = {1e4, 7.3e3}, b[2] = {1e4 + 0.001, 7.3e3 + 0.002}, d[2] = {1e4 + 0.003, 7.3e3 + 0.006};
  double centre[2] = {-7, -7}, r = -7;
  math_lib::circumscribed_circle_2d(a, b, d, centre, r);
  EXPECT_EQ(r, 0.0);
  const double e[2] = {0, 0}, f[2] = {1e-4, 1e-4}, g[2] = {3e-4, 3e-4 + 1e-16};
  math_lib::circumscribed_circle_2d(e, f, g, centre, r);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(centre[0], 0.0);
  // Two or three coincident points.
  math_lib::circumscribed_circle_2d(a, a, b, centre, r);
  EXPECT_EQ(r, 0.0);
  math_lib::circumscribed_circle_2d(a, b, b, centre, r);
  EXPECT_EQ(r, 0.0);
  math_lib::circumscribed_circle_2d(a, a, a, centre, r);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(centre[1], 0.0);
}

TEST(MathLibCircle, InscribedCircle) {
  const double a[2] = {0, 0}, b[2] = {4, 0}, c[2] = {0, 3};
  double centre[2] = {-7, -7}, r = -7;
  math_lib::inscribed_circle_2d(a, b, c, centre, r);
  expectPoint2(centre, 1, 1, 1e-15);
  EXPECT_NEAR(r, 1.0, 1e-15);
  math_lib::inscribed_circle_2d(a, c, b, centre, r);  // clockwise
  expectPoint2(centre, 1, 1, 1e-15);
  EXPECT_NEAR(r, -1.0, 1e-15);

  // A general triangle: the centre is as far from each side as the radius.
  const double g[2] = {-1.3, 2.2}, h[2] = {4.1, -0.7}, i[2] = {2.5, 5.9};
  math_lib::inscribed_circle_2d(g, h, i, centre, r);
  EXPECT_GT(r, 0.0);
  EXPECT_NEAR(lineDistance(g, h, centre), r, 1e-13);
  EXPECT_NEAR(lineDistance(h, i, centre), r, 1e-13);
  EXPECT_NEAR(lineDistance(i, g, centre), r, 1e-13);

  // Three coincident points: the zeros, never a division by zero.
  const double p[2] = {3, 4};
  math_lib::inscribed_circle_2d(p, p, p, centre, r);
  EXPECT_EQ(centre[0], 0.0);
  EXPECT_EQ(centre[1], 0.0);
  EXPECT_EQ(r, 0.0);
}

// ---- Shrinking ----

TEST(MathLibShrink, LinePullsBothEndsTowardTheMiddle) {
  double a[3] = {0, 0, 0}, b[3] = {4, 0, 0};
  math_lib::line_shrinkage(a, b, 0.5);
  EXPECT_EQ(a[0], 1.0);
  EXPECT_EQ(b[0], 3.0);
  for (double f : {1.0, 0.0, 1 - 5e-7, 5e-7, -0.5, 1.5}) {
    double c[3] = {0, 0, 0}, d[3] = {4, 0, 0};
    math_lib::line_shrinkage(c, d, f);
    EXPECT_EQ(c[0], 0.0) << f;
    EXPECT_EQ(d[0], 4.0) << f;
  }
}

// Every shrinking function keeps the centroid and scales each node's distance to it by f.
TEST(MathLibShrink, EveryElementKeepsItsCentroidAndScalesDistances) {
  const double nodes[8][3] = {{0, 0, 0}, {2, 0, 1}, {2, 3, 0}, {0, 3, -1},
                              {1, 0, 4}, {5, 1, 4}, {4, 4, 5}, {0, 4, 3}};
  const double f = 0.8;
  for (int count : {2, 3, 4, 6, 8}) {
    for (int variant = 0; variant < (count == 4 ? 2 : 1); ++variant) {
      double p[8][3];
      for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) p[i][k] = nodes[i][k];
      switch (count) {
        case 2: math_lib::line_shrinkage(p[0], p[1], f); break;
        case 3: math_lib::triangle_shrinkage(p[0], p[1], p[2], f); break;
        case 4:
          if (variant == 0)
            math_lib::quadrilateral_shrinkage(p[0], p[1], p[2], p[3], f);
          else
            math_lib::tetrahedron_shrinkage(p[0], p[1], p[2], p[3], f);
          break;
        case 6: math_lib::pentahedron_shrinkage(p[0], p[1], p[2], p[3], p[4], p[5], f); break;
        default: math_lib::hexahedron_shrinkage(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], f); break;
      }
      double centroid[3] = {0, 0, 0};
      for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k) centroid[k] += nodes[i][k] / count;
      for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(p[i][k] - centroid[k], f * (nodes[i][k] - centroid[k]), 1e-14) << count << " " << i;
      // Nodes beyond the element are untouched.
      for (int i = count; i < 8; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p[i][k], nodes[i][k]);
    }
  }
}

// ---- Line rectangles ----

TEST(MathLibRectangle, AlignmentsAlongX) {
  const double p1[2] = {0, 0}, p2[2] = {10, 0};
  struct Case {
    int alignment;
    double width;
    double c[4][2];
  };
  const Case cases[] = {
      {1, 2, {{0, 1}, {0, -1}, {10, -1}, {10, 1}}},
      {2, 2, {{0, 2}, {0, 0}, {10, 0}, {10, 2}}},
      {3, 2, {{0, 0}, {0, -2}, {10, -2}, {10, 0}}},
      {1, 0, {{0, 0}, {0, 0}, {10, 0}, {10, 0}}},
      {7, 5e-7, {{0, 0}, {0, 0}, {10, 0}, {10, 0}}},  // below the tolerance the code is not read
  };
  for (const Case& k : cases) {
    double c[4][2];
    math_lib::line_rectangle_2d(p1, p2, k.alignment, k.width, c[0], c[1], c[2], c[3]);
    for (int i = 0; i < 4; ++i) expectPoint2(c[i], k.c[i][0], k.c[i][1], 1e-14);
  }
}

TEST(MathLibRectangle, TurnsWithTheSegment) {
  const double p1[2] = {0, 0}, p2[2] = {0, 10};
  double c[4][2];
  math_lib::line_rectangle_2d(p1, p2, 2, 2, c[0], c[1], c[2], c[3]);
  expectPoint2(c[0], -2, 0, 1e-14);
  expectPoint2(c[1], 0, 0, 1e-14);
  expectPoint2(c[2], 0, 10, 1e-14);
  expectPoint2(c[3], -2, 10, 1e-14);
}

TEST(MathLibRectangle, GeneralSegmentGivesARectangleOfTheWidth) {
  const double p1[2] = {1, 2}, p2[2] = {-3, 5};  // length 5
  for (int alignment : {1, 2, 3}) {
    double c[4][2];
    math_lib::line_rectangle_2d(p1, p2, alignment, 1.5, c[0], c[1], c[2], c[3]);
    // Long sides of the segment's length, short sides of the width, right angles.
    EXPECT_NEAR(math_lib::distance_2d(c[0], c[1]), 1.5, 1e-13);
    EXPECT_NEAR(math_lib::distance_2d(c[2], c[3]), 1.5, 1e-13);
    EXPECT_NEAR(math_lib::distance_2d(c[1], c[2]), 5.0, 1e-13);
    EXPECT_NEAR(math_lib::distance_2d(c[3], c[0]), 5.0, 1e-13);
    const double side[2] = {c[0][0] - c[1][0], c[0][1] - c[1][1]}, dir[2] = {p2[0] - p1[0], p2[1] - p1[1]};
    EXPECT_NEAR(side[0] * dir[0] + side[1] * dir[1], 0.0, 1e-12);
    // Counter-clockwise: the first corner lies to the left of P1 -> P2.
    EXPECT_GT(math_lib::signed_triangle_area_2d(c[0], c[1], c[2]), 0.0);
    // The segment lies on the rectangle's centre line, on its right side or on its left side.
    const double expectedLeft[] = {0.75, 1.5, 0.0};
    EXPECT_NEAR(lineDistance(p1, p2, c[0]), expectedLeft[alignment - 1], 1e-13);
    EXPECT_NEAR(lineDistance(p1, p2, c[3]), expectedLeft[alignment - 1], 1e-13);
  }
}

TEST(MathLibRectangle, UnknownAlignmentLeavesTheCornersAlone) {
  const double p1[2] = {0, 0}, p2[2] = {10, 0};
  double c[4][2] = {{-7, -7}, {-7, -7}, {-7, -7}, {-7, -7}};
  math_lib::line_rectangle_2d(p1, p2, 4, 2, c[0], c[1], c[2], c[3]);
  for (auto& corner : c) expectPoint2(corner, -7, -7, 0);
  math_lib::line_rectangle_2d(p1, p2, 0, 2, c[0], c[1], c[2], c[3]);
  for (auto& corner : c) expectPoint2(corner, -7, -7, 0);
}

}  // namespace
