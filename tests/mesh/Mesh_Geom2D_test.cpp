// The 2D helpers of the meshing code, checked against atan2, distances and closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "zyrbase/mesh/Mesh_Geom2D.h"
#include "zyrbase/mesh/data_2d.h"

namespace {

const double kPi = std::acos(-1.0);

double atan2Angle(const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  return std::atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1]) * 180.0 / kPi;
}

}  // namespace

TEST(MeshGeom2D, VectorAngleAgreesWithAtan2) {
  const T_MESH_PAIR vectors[] = {{1, 0},  {0, 1},     {-1, 0}, {0, -1},     {3, 4},  {-2, 5},
                                 {-7, -1}, {1e-3, 2}, {5, -5}, {0.2, 0.01}, {-3, 0}, {2, 1e-9}};
  for (const T_MESH_PAIR& a : vectors) {
    for (const T_MESH_PAIR& b : vectors) {
      const double angle = vector_angle(a, b);
      double want = atan2Angle(a, b);
      if (std::fabs(std::fabs(want) - 180.0) < 1e-5) want = 180.0;  // never -180
      // acos loses accuracy near 0 and 180; the law of cosines snaps within 1e-8 of the ends.
      EXPECT_NEAR(angle, want, 2e-3) << a[0] << "," << a[1] << " to " << b[0] << "," << b[1];
      EXPECT_GT(angle, -180.0);
      EXPECT_LE(angle, 180.0);
    }
  }
  const T_MESH_PAIR x = {1, 0}, y = {0, 1}, zero = {0, 0}, minusX = {-4, 0}, x2 = {5, 0};
  EXPECT_NEAR(vector_angle(x, y), 90.0, 1e-12);
  EXPECT_NEAR(vector_angle(y, x), -90.0, 1e-12);
  EXPECT_EQ(vector_angle(x, minusX), 180.0);
  EXPECT_EQ(vector_angle(minusX, x), 180.0);
  EXPECT_EQ(vector_angle(x, x2), 0.0);
  EXPECT_EQ(vector_angle(zero, y), 0.0);
  EXPECT_NEAR(vector_angle_360(y, x), 270.0, 1e-12);
  EXPECT_NEAR(vector_angle_360(x, y), 90.0, 1e-12);
}

TEST(MeshGeom2D, VertexAngleIsTheInteriorAngleOfACounterClockwisePolygon) {
  // A counter-clockwise triangle with angles 90, 45 and 45 degrees.
  const T_MESH_PAIR p[3] = {{0, 0}, {2, 0}, {0, 2}};
  const double want[3] = {90.0, 45.0, 45.0};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(vertex_angle(p[i], p[(i + 1) % 3], p[(i + 2) % 3]), want[i], 1e-9) << i;
  // A reflex corner of an L shape.
  const T_MESH_PAIR corner = {1, 1}, next = {1, 2}, prev = {2, 1};
  EXPECT_NEAR(vertex_angle_360(corner, next, prev), 270.0, 1e-9);
}

TEST(MeshGeom2D, MovingPoints) {
  T_MESH_PAIR p = {3, 5};
  const T_MESH_PAIR a = {1, 0}, b = {1, 7};
  mirror_point_about_line(p, a, b);
  EXPECT_NEAR(p[0], -1.0, 1e-12);
  EXPECT_NEAR(p[1], 5.0, 1e-12);
  // A horizontal line through y = 2, and one rising by less than 1e-8 taken as horizontal: (3, 7)
  // goes to (3, -3).
  for (const double rise : {0.0, 5e-9, -5e-9}) {
    T_MESH_PAIR h = {3, 7};
    const T_MESH_PAIR g0 = {0, 2}, g1 = {5, 2 + rise};
    mirror_point_about_line(h, g0, g1);
    EXPECT_NEAR(h[0], 3.0, 1e-12) << rise;
    EXPECT_NEAR(h[1], -3.0, 1e-12) << rise;
  }

  // A slanted line: the image is as far on the other side, and the segment between is
  // perpendicular to the line.
  T_MESH_PAIR q = {4, -1};
  const T_MESH_PAIR c = {0, 1}, d = {2, 2};
  mirror_point_about_line(q, c, d);
  const T_MESH_PAIR original = {4, -1};
  const double dir[2] = {d[0] - c[0], d[1] - c[1]};
  EXPECT_NEAR((q[0] - original[0]) * dir[0] + (q[1] - original[1]) * dir[1], 0.0, 1e-9);
  EXPECT_NEAR(distance(q, c), distance(original, c), 1e-9);
  EXPECT_NEAR(distance(q, d), distance(original, d), 1e-9);
  // By hand: the foot on y = x / 2 + 1 is (2.4, 2.2), so the image is (0.8, 5.4).
  EXPECT_NEAR(q[0], 0.8, 1e-12);
  EXPECT_NEAR(q[1], 5.4, 1e-12);

  T_MESH_PAIR r = {3, 5};
  const T_MESH_PAIR e = {1, 1}, f = {1 + 5e-5, 1};
  mirror_point_about_line(r, e, f);
  EXPECT_EQ(r[0], 3.0);
  EXPECT_EQ(r[1], 5.0);

  T_MESH_PAIR s = {1, 0};
  rotate_point(s, 90.0);
  EXPECT_NEAR(s[0], 0.0, 1e-15);
  EXPECT_NEAR(s[1], 1.0, 1e-15);
  // A point off both axes, turned by 60 degrees: (1/2 - sqrt 3, sqrt 3 / 2 + 1).
  T_MESH_PAIR u = {1, 2};
  rotate_point(u, 60.0);
  EXPECT_NEAR(u[0], 0.5 - std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(u[1], std::sqrt(3.0) / 2 + 1, 1e-15);
  const T_MESH_PAIR centre = {1, 1};
  T_MESH_PAIR t = {2, 1};
  rotate_point_about(t, centre, 180.0);
  EXPECT_NEAR(t[0], 0.0, 1e-15);
  EXPECT_NEAR(t[1], 1.0, 1e-15);
  translate_point(t, 2, -3);
  EXPECT_NEAR(t[0], 2.0, 1e-15);
  EXPECT_NEAR(t[1], -2.0, 1e-15);
  EXPECT_EQ(deg_to_rad(180.0), 4.0 * std::atan(1.0));
  EXPECT_NEAR(rad_to_deg(kPi / 2), 90.0, 1e-12);
}

// A reflection keeps the distances to every point of the line and is its own inverse, however
// steep the line and wherever it lies. Lines nearly parallel to an axis far from the origin
// are where a slope and intercept lose the foot of the perpendicular.
TEST(MeshGeom2D, MirrorImageKeepsItsDistancesToTheLine) {
  struct Case {
    const char* what;
    double a[2], b[2], p[2];
    double image[2];  // by hand, to well within the tolerance below
  } cases[] = {
      {"nearly vertical far out", {1e6, 0}, {1e6 + 2e-8, 1e6}, {0, 5e5}, {2e6, 5e5}},
      {"nearly vertical, the other way", {1e6 + 2e-8, 1e6}, {1e6, 0}, {3e6, -4e5}, {-1e6, -4e5}},
      {"nearly horizontal far out", {0, 1e6}, {1e6, 1e6 + 2e-8}, {5e5, 0}, {5e5, 2e6}},
      // The line passes y = 1 at x = 4 + 2e-8 * 6 / 13.
      {"steep at unit size", {4, -5}, {4 + 2e-8, 8}, {1, 1}, {7 + 24e-8 / 13, 1}},
      {"diagonal far out", {1e6, 1e6}, {1e6 + 1, 1e6 + 1}, {1e6 + 3, 1e6}, {1e6, 1e6 + 3}},
  };
  for (const Case& c : cases) {
    const double size = std::fmax(std::fabs(c.p[0]), std::fabs(c.p[1])) + std::fabs(c.a[0]) + std::fabs(c.a[1]);
    T_MESH_PAIR q = {c.p[0], c.p[1]};
    mirror_point_about_line(q, c.a, c.b);
    EXPECT_NEAR(q[0], c.image[0], 1e-9 * size) << c.what;
    EXPECT_NEAR(q[1], c.image[1], 1e-9 * size) << c.what;
    EXPECT_NEAR(distance(q, c.a), distance(c.p, c.a), 1e-9 * size) << c.what;
    EXPECT_NEAR(distance(q, c.b), distance(c.p, c.b), 1e-9 * size) << c.what;
    mirror_point_about_line(q, c.a, c.b);
    EXPECT_NEAR(q[0], c.p[0], 1e-9 * size) << c.what << ", mirrored back";
    EXPECT_NEAR(q[1], c.p[1], 1e-9 * size) << c.what << ", mirrored back";
  }
}

// The crossing test must give the same answers whatever the model's unit: segments a few
// hundredths long (1 cm elements in metres) still cross, and a contact whose touch point is
// rounded at a large scale still does not.
TEST(MeshGeom2D, SegmentCrossingsAreTheSameAtEveryScale) {
  struct Case {
    const char* what;
    double p1[2], p2[2], q1[2], q2[2];
    bool cross;
  } cases[] = {
      {"diagonals of a square", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
      {"skew crossing at (1.5, 0.5)", {0, 0}, {3, 1}, {1, 0}, {2, 1}, true},
      {"shared end point", {0, 0}, {1, 0}, {1, 0}, {1, 1}, false},
      {"T contact", {0, 0}, {2, 0}, {1, 0}, {1, 1}, false},
      {"T contact at a rounded point", {0, 0}, {3, 1}, {1, 1.0 / 3.0}, {1, 2}, false},
      {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
      {"apart", {0, 0}, {1, 1}, {2, 0}, {3, -1}, false},
  };
  for (double scale : {1e-4, 1e-2, 1.0, 1e2, 1e4}) {
    for (const Case& c : cases) {
      const T_MESH_PAIR p1 = {c.p1[0] * scale, c.p1[1] * scale}, p2 = {c.p2[0] * scale, c.p2[1] * scale};
      const T_MESH_PAIR q1 = {c.q1[0] * scale, c.q1[1] * scale}, q2 = {c.q2[0] * scale, c.q2[1] * scale};
      EXPECT_EQ(segments_cross(p1, p2, q1, q2), c.cross) << c.what << " at scale " << scale;
      EXPECT_EQ(segments_cross(q1, q2, p1, p2), c.cross) << c.what << " swapped, at scale " << scale;
    }
  }
}

TEST(MeshGeom2D, SegmentCrossingsAndContacts) {
  struct Case {
    T_MESH_PAIR p1, p2, q1, q2;
    bool cross, meet;
  } cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true},     // proper crossing
      {{0, 0}, {1, 0}, {1, 0}, {1, 1}, false, true},    // shared end point
      {{0, 0}, {2, 0}, {1, 0}, {1, 1}, false, true},    // T contact
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false},   // collinear overlap (parallel)
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, false},   // parallel
      {{0, 0}, {1, 1}, {2, 0}, {3, -1}, false, false},  // apart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(segments_cross(c.p1, c.p2, c.q1, c.q2), c.cross);
    EXPECT_EQ(segments_intersect(c.p1, c.p2, c.q1, c.q2), c.meet);
  }
  double t = -5, s = -5;
  const T_MESH_PAIR a = {0, 0}, b = {1, 0}, c = {1, 0}, d = {1, 1};
  ASSERT_TRUE(segment_intersection_params(a, b, c, d, t, s));
  EXPECT_NEAR(t, 1.0, 1e-15);
  EXPECT_NEAR(s, 0.0, 1e-15);
  const T_MESH_PAIR e = {0, 1}, f = {1, 1};
  t = s = -5;
  EXPECT_FALSE(segment_intersection_params(a, b, e, f, t, s));
  EXPECT_EQ(t, -5.0);
  EXPECT_EQ(s, -5.0);

  const T_MESH_PAIR p1 = {0, 0}, p2 = {4, 2}, q1 = {0, 2}, q2 = {4, 0};
  T_MESH_PAIR x = {9, 9};
  ASSERT_TRUE(segment_intersection_point(p1, p2, q1, q2, x));
  EXPECT_NEAR(x[0], 2.0, 1e-12);
  EXPECT_NEAR(x[1], 1.0, 1e-12);
  T_MESH_PAIR untouched = {9, 9};
  EXPECT_FALSE(segment_intersection_point(a, b, e, f, untouched));
  EXPECT_EQ(untouched[0], 9.0);
}

TEST(MeshGeom2D, OnSegment) {
  const T_MESH_PAIR a = {0, 0}, b = {2, 0};
  const T_MESH_PAIR nearA = {5e-5, 0}, middle = {1, 0}, beyond = {3, 0}, above = {1, 0.5};
  EXPECT_TRUE(is_on_segment(a, b, nearA));
  EXPECT_TRUE(is_on_segment(a, b, b));
  EXPECT_TRUE(is_on_segment(a, b, middle));
  EXPECT_FALSE(is_on_segment(a, b, beyond));
  EXPECT_FALSE(is_on_segment(a, b, above));
}

TEST(MeshGeom2D, CircumcentreIsEquidistantFromTheThreePoints) {
  const T_MESH_PAIR triangles[][3] = {{{0, 0}, {4, 0}, {0, 3}},
                                      {{1, 1}, {5, 2}, {2, 7}},
                                      {{-3, 0.5}, {10, -2}, {4, 9}},
                                      {{0, 0}, {1, 0}, {0.5, 1e-3}}};
  for (const auto& tri : triangles) {
    T_MESH_PAIR centre;
    double radius = -1;
    triangle_circumcircle(tri[0], tri[1], tri[2], centre, radius);
    for (const T_MESH_PAIR& p : tri) EXPECT_NEAR(distance(p, centre), radius, 1e-9 * (1 + radius));
  }
  const T_MESH_PAIR right[3] = {{0, 0}, {4, 0}, {0, 3}};
  T_MESH_PAIR centre;
  double radius = 0;
  triangle_circumcircle(right[0], right[1], right[2], centre, radius);
  EXPECT_NEAR(radius, 2.5, 1e-12);  // half the hypotenuse

  const T_MESH_PAIR line[3] = {{0, 0}, {1, 1}, {3, 3}};
  triangle_circumcircle(line[0], line[1], line[2], centre, radius);
  EXPECT_EQ(centre[0], 0.0);
  EXPECT_EQ(centre[1], 0.0);
  EXPECT_EQ(radius, 0.0);
}

TEST(MeshGeom2D, TriangleQuality) {
  for (double size : {1e-3, 1.0, 250.0}) {
    const T_MESH_PAIR a = {size * 2, size}, b = {size * 3, size}, c = {size * 2.5, size * (1 + std::sqrt(3.0) / 2)};
    EXPECT_NEAR(triangle_quality(a, b, c), 1.0, 1e-12) << size;
    EXPECT_NEAR(triangle_quality(a, c, b), -1.0, 1e-12) << size;
  }
  const T_MESH_PAIR o = {0, 0}, x = {1, 0}, y = {0, 1};
  EXPECT_NEAR(triangle_quality(o, x, y), std::sqrt(3.0) / 2, 1e-12);
  // A flat triangle has quality 0, and so do coincident corners (no division by zero).
  const T_MESH_PAIR x2 = {2, 0};
  EXPECT_EQ(triangle_quality(o, x, x2), 0.0);
  EXPECT_EQ(triangle_quality(x, x, x), 0.0);
}

TEST(MeshGeom2D, QuadrilateralQualityAndDistortion) {
  const T_MESH_PAIR p1 = {0, 0}, p2 = {2, 0}, p3 = {2, 2}, p4 = {0, 2};
  EXPECT_NEAR(quadrilateral_quality(p1, p2, p3, p4), 1.0, 1e-12);
  double smallest = 0, largest = 0;
  EXPECT_NEAR(quadrilateral_distortion(p1, p2, p3, p4, smallest, largest), 0.0, 1e-12);
  EXPECT_NEAR(smallest, 90.0, 1e-12);
  EXPECT_NEAR(largest, 90.0, 1e-12);

  // A 2:1 rectangle: the triangles of either diagonal are right triangles with legs 2 and 1,
  // each of quality 2 sqrt(3) * 2 / (4 + 1 + 5) by the closed form.
  const T_MESH_PAIR r3 = {2, 1}, r4 = {0, 1};
  EXPECT_NEAR(quadrilateral_quality(p1, p2, r3, r4), 1.0, 1e-12);
  EXPECT_NEAR(triangle_quality(p1, p2, r3), 2 * std::sqrt(3.0) * 2 / 10, 1e-12);
  EXPECT_NEAR(quadrilateral_distortion(p1, p2, r3, r4, smallest, largest), 0.0, 1e-12);

  // Clockwise corners turn the quality negative; a rhombus of 60 degrees is distorted by 30.
  EXPECT_LT(quadrilateral_quality(p1, p4, p3, p2), 0.0);
  const T_MESH_PAIR h2 = {2, 0}, h3 = {3, std::sqrt(3.0)}, h4 = {1, std::sqrt(3.0)};
  EXPECT_NEAR(quadrilateral_distortion(p1, h2, h3, h4, smallest, largest), 30.0, 1e-9);
  EXPECT_NEAR(smallest, 60.0, 1e-9);
  EXPECT_NEAR(largest, 120.0, 1e-9);

  // A dart (reflex corner at (0.5, 0.5)) is negative too. By hand, with quality 4 sqrt(3) area
  // over the sum of squared sides: the triangles are 2 sqrt(3)/7 twice, sqrt(3)/2, and
  // (2, 0), (0.5, 0.5), (0, 2) clockwise at -4 sqrt(3)/13, so the result is -8/13. (The sign
  // once cancelled against the negative product and rated the dart +8/13.)
  const T_MESH_PAIR d3 = {0.5, 0.5};
  EXPECT_NEAR(quadrilateral_quality(p1, p2, d3, p4), -8.0 / 13.0, 1e-12);
  EXPECT_NEAR(quadrilateral_quality(p2, d3, p4, p1), -8.0 / 13.0, 1e-12);
  // The same dart run clockwise: its four triangles change sign, so the best two are
  // 4 sqrt(3)/13 and -2 sqrt(3)/7, the worst two -2 sqrt(3)/7 and -sqrt(3)/2, and the result is
  // -(3/7) / (24/91) = -13/8. (The negative product of the best two once turned it to +13/8,
  // an inverted element rated better than the square.)
  EXPECT_NEAR(quadrilateral_quality(p4, d3, p2, p1), -13.0 / 8.0, 1e-12);
  EXPECT_NEAR(quadrilateral_quality(d3, p2, p1, p4), -13.0 / 8.0, 1e-12);
  // A bow tie has two clockwise triangles: (0, 0), (2, 0), (0, 2), (2, 2).
  EXPECT_LT(quadrilateral_quality(p1, p2, p4, p3), 0.0);

  // Coincident corners: no division by zero, quality 0.
  EXPECT_EQ(quadrilateral_quality(p1, p1, p1, p1), 0.0);
  EXPECT_EQ(quadrilateral_quality(p1, p1, p3, p4), 0.0);
  EXPECT_EQ(quadrilateral_quality(p1, p2, p2, p1), 0.0);
}

TEST(MeshGeom2D, QuadrilateralQualityIsPositiveExactlyForConvexCounterClockwiseCorners) {
  // Seeded random quadrilaterals on a small integer grid, where the corner cross products are
  // exact: every corner turning left (strictly) must give a positive quality, anything else
  // (a dart either way round, a bow tie, clockwise corners, a flat corner) none.
  std::mt19937 rng(20261228);
  std::uniform_int_distribution<int> coordinate(0, 8);
  int convex = 0, other = 0;
  for (int n = 0; n < 20000; ++n) {
    T_MESH_PAIR p[4];
    for (T_MESH_PAIR& c : p) {
      c[0] = coordinate(rng);
      c[1] = coordinate(rng);
    }
    bool left = true;
    for (int i = 0; i < 4; ++i) {
      const T_MESH_PAIR& a = p[(i + 3) % 4];
      const T_MESH_PAIR& b = p[i];
      const T_MESH_PAIR& c = p[(i + 1) % 4];
      left = left && (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) > 0.0;
    }
    (left ? convex : other)++;
    const double q = quadrilateral_quality(p[0], p[1], p[2], p[3]);
    ASSERT_EQ(q > 0.0, left) << "(" << p[0][0] << ", " << p[0][1] << ") (" << p[1][0] << ", " << p[1][1] << ") ("
                             << p[2][0] << ", " << p[2][1] << ") (" << p[3][0] << ", " << p[3][1] << ") q " << q;
  }
  EXPECT_GT(convex, 1000);
  EXPECT_GT(other, 1000);
}

TEST(MeshGeom2D, NodePositionsServeAsPoints) {
  const data_2d::UV a(0, 0), b(3, 4);
  EXPECT_EQ(distance(a, b), 5.0);
  EXPECT_EQ(squared_distance(a, b), 25.0);
  const T_MESH_PAIR raw = {3, 4};
  EXPECT_EQ(vector_norm(raw), 5.0);
  EXPECT_TRUE(is_left_turn(raw, raw));
}
