// math_lib: point tests, distances to lines, segments and planes, line intersections and
// projections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "zyrbase/math/math_lib.h"

namespace {

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void expectPoint3(const double* p, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(p[0], x, tol);
  EXPECT_NEAR(p[1], y, tol);
  EXPECT_NEAR(p[2], z, tol);
}

// Distance from P to the segment AB by clamping the foot of the perpendicular.
double clampedSegmentDistance(const double* a, const double* b, const double* p, int dims) {
  double ab = 0, ap = 0;
  for (int i = 0; i < dims; ++i) {
    ab += (b[i] - a[i]) * (b[i] - a[i]);
    ap += (p[i] - a[i]) * (b[i] - a[i]);
  }
  const double t = std::clamp(ap / ab, 0.0, 1.0);
  double d = 0;
  for (int i = 0; i < dims; ++i) d += std::pow(p[i] - (a[i] + t * (b[i] - a[i])), 2);
  return std::sqrt(d);
}

// ---- Segment tests ----

TEST(MathLibPointTest, OnAndInLineTable) {
  struct Case {
    double px, py, tol;
    bool on2, in2, on3, in3;
    const char* what;
  };
  // A = (0, 0), B = (4, 0).
  const Case cases[] = {
      {2, 0, 1e-6, true, true, true, true, "middle"},
      {5, 0, 1e-6, false, false, false, false, "beyond B"},
      {-1, 0, 1.9, false, false, false, false, "beyond A: cos is +1"},
      {0, 0, 1e-6, true, false, true, false, "on A"},
      {4, 5e-7, 0.0, true, false, true, false, "within 1e-6 of B, whatever tol"},
      {2, 0.001, 1e-6, true, true, true, true, "1 + cos about 5e-7"},
      {2, 0.01, 1e-6, false, false, false, false, "1 + cos about 5e-5"},
      {2, 0, 0.0, false, true, true, true, "1 + cos exactly 0 = tol"},
      {3.9, 0.01, 0.02, true, true, true, true, "a loose tol"},
  };
  const double a[2] = {0, 0}, b[2] = {4, 0}, a3[3] = {0, 0, 0}, b3[3] = {4, 0, 0};
  for (const Case& c : cases) {
    const double p[2] = {c.px, c.py}, p3[3] = {c.px, c.py, 0};
    EXPECT_EQ(math_lib::is_on_line_2d(a, b, p, c.tol), c.on2) << c.what;
    EXPECT_EQ(math_lib::is_on_line_2d(0, 0, 4, 0, c.px, c.py, c.tol), c.on2) << c.what;
    EXPECT_EQ(math_lib::is_in_line_2d(a, b, p, c.tol), c.in2) << c.what;
    EXPECT_EQ(math_lib::is_in_line_2d(0, 0, 4, 0, c.px, c.py, c.tol), c.in2) << c.what;
    EXPECT_EQ(math_lib::is_on_line_3d(a3, b3, p3, c.tol), c.on3) << c.what;
    EXPECT_EQ(math_lib::is_on_line_3d(a3, b3, c.px, c.py, 0.0, c.tol), c.on3) << c.what;
    EXPECT_EQ(math_lib::is_on_line_3d(0, 0, 0, 4, 0, 0, c.px, c.py, 0, c.tol), c.on3) << c.what;
    EXPECT_EQ(math_lib::is_in_line_3d(a3, b3, p3, c.tol), c.in3) << c.what;
    EXPECT_EQ(math_lib::is_in_line_3d(a3, b3, c.px, c.py, 0.0, c.tol), c.in3) << c.what;
    EXPECT_EQ(math_lib::is_in_line_3d(0, 0, 0, 4, 0, 0, c.px, c.py, 0, c.tol), c.in3) << c.what;
  }
}

TEST(MathLibPointTest, ToleranceExactlyAtTheWindowEdge) {
  // A right angle at P: 1 + cos is exactly 1.
  const double a[2] = {1, 0}, b[2] = {0, 1}, p[2] = {0, 0};
  EXPECT_FALSE(math_lib::is_on_line_2d(a, b, p, 1.0));
  EXPECT_TRUE(math_lib::is_in_line_2d(a, b, p, 1.0));
  const double a3[3] = {1, 0, 0}, b3[3] = {0, 0, 1}, p3[3] = {0, 0, 0};
  EXPECT_TRUE(math_lib::is_on_line_3d(a3, b3, p3, 1.0));
  EXPECT_TRUE(math_lib::is_in_line_3d(a3, b3, p3, 1.0));
}

TEST(MathLibPointTest, SegmentTestIsIndependentOfLength) {
  // The same shape at scale 1 and 1000 answers alike: the tolerance bounds a cosine.
  for (double scale : {1.0, 1000.0}) {
    const double a[3] = {0, 0, 0}, b[3] = {4 * scale, 0, 0};
    const double near[3] = {2 * scale, 0.001 * scale, 0}, far[3] = {2 * scale, 0.01 * scale, 0};
    EXPECT_TRUE(math_lib::is_in_line_3d(a, b, near, 1e-6)) << scale;
    EXPECT_FALSE(math_lib::is_in_line_3d(a, b, far, 1e-6)) << scale;
  }
}

TEST(MathLibPointTest, OnSegmentWithPosition) {
  const double a[3] = {1, 1, 1}, b[3] = {3, 5, 5};
  double t = -7;
  const double mid[3] = {2, 3, 3};
  EXPECT_TRUE(math_lib::is_on_segment_3d(a, b, mid, 1e-6, t));
  EXPECT_NEAR(t, 0.5, 1e-15);
  const double quarter[3] = {1.5, 2, 2};
  EXPECT_TRUE(math_lib::is_on_segment_3d(a, b, quarter, 1e-6, t));
  EXPECT_NEAR(t, 0.25, 1e-15);
  const double nearB[3] = {3.01, 5, 5}, nearA[3] = {1, 1.05, 1};
  EXPECT_TRUE(math_lib::is_on_segment_3d(a, b, nearB, 0.1, t));
  EXPECT_EQ(t, 1.0);
  EXPECT_TRUE(math_lib::is_on_segment_3d(a, b, nearA, 0.1, t));
  EXPECT_EQ(t, 0.0);
  // Between the ends the cosine test keeps 1e-6, whatever the tolerance.
  t = -7;
  const double offMiddle[3] = {2, 3.05, 3};
  EXPECT_FALSE(math_lib::is_on_segment_3d(a, b, offMiddle, 0.1, t));
  EXPECT_EQ(t, -7.0);
  const double beyond[3] = {4, 7, 7};
  EXPECT_FALSE(math_lib::is_on_segment_3d(a, b, beyond, 1e-6, t));
  EXPECT_EQ(t, -7.0);
  // A segment of no length: false, t unwritten, even for P on the point.
  EXPECT_FALSE(math_lib::is_on_segment_3d(a, a, a, 1e-6, t));
  EXPECT_EQ(t, -7.0);
}

TEST(MathLibPointTest, InTriangle2d) {
  const double p1[2] = {0, 0}, p2[2] = {4, 0}, p3[2] = {1, 3};
  const double centroid[2] = {5.0 / 3, 1}, outside[2] = {3, 2.5}, farOut[2] = {-1, -1};
  const double edgeMid[2] = {2.5, 1.5}, nearVertex[2] = {4.0005, 0.0005};
  // Inside, 0.0005 above the edge P1P2: seen from it that edge spans 180 degrees less
  // 0.029 (1 + cos = 1.25e-7), within the angle's snap to 180 yet outside an edge tolerance of
  // 1e-9. The answer must not depend on the direction the vertices are listed in.
  const double nearEdgeInside[2] = {2, 0.0005};
  struct Case {
    const double* p;
    double tol;
    bool in;
  };
  const Case cases[] = {
      {centroid, 1e-6, true}, {outside, 1e-6, false}, {farOut, 1e-6, false},  {p2, 1e-6, true},
      {edgeMid, 1e-6, true},  {nearVertex, 1e-6, false}, {nearVertex, 1e-3, true},
      {nearEdgeInside, 1e-9, true}, {centroid, 1e-9, true}, {outside, 1e-9, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(math_lib::is_in_triangle_2d(p1, p2, p3, c.p, c.tol), c.in) << c.p[0] << "," << c.p[1];
    EXPECT_EQ(math_lib::is_in_triangle_2d(p1, p3, p2, c.p, c.tol), c.in) << "clockwise " << c.p[0];
  }
}

TEST(MathLibPointTest, InTriangle3dWorksInTheTrianglesPlane) {
  // A triangle in the tilted plane x + y + z = 3.
  const double p1[3] = {3, 0, 0}, p2[3] = {0, 3, 0}, p3[3] = {0, 0, 3};
  const double inside[3] = {1, 1, 1};
  const double outside[3] = {2, 2, -1};
  EXPECT_TRUE(math_lib::is_in_triangle_3d(p1, p2, p3, inside, 1e-6));
  EXPECT_TRUE(math_lib::is_in_triangle_3d(p1, p3, p2, inside, 1e-6));
  EXPECT_FALSE(math_lib::is_in_triangle_3d(p1, p2, p3, outside, 1e-6));
  // The distance from the plane is not tested: a point above the inside still counts.
  const double above[3] = {2, 2, 2};
  EXPECT_TRUE(math_lib::is_in_triangle_3d(p1, p2, p3, above, 1e-6));
  EXPECT_TRUE(math_lib::is_in_triangle_3d(p1, p2, p3, p2, 1e-6));
}

// Small triangles, as a facet of a millimetre or less in metres, at the origin and far from
// it: a point well inside is inside and a point well outside is outside, in the plane, in a
// tilted plane and for a segment through the point. Inside is decided by the signs of the
// barycentric areas worked in long double.
TEST(MathLibPointTest, InSmallTriangles) {
  struct Case {
    double o[3], e1[3], e2[3];  // first vertex, P2 - P1, P3 - P1
  };
  const Case cases[] = {
      {{0, 0, 0}, {1e-3, 0, 0}, {0, 1e-3, 0}},
      {{1e4, 7.3e3, 0}, {8e-4, 2e-4, 0}, {-1e-4, 6e-4, 0}},
      {{-2e5, 3e5, 0}, {2e-4, 0, 0}, {1e-4, 3e-4, 0}},
      {{5, 5, 5}, {1e-3, 0, 5e-4}, {0, 1e-3, -5e-4}},  // tilted
      {{1e3, -2e3, 4e2}, {3e-4, 3e-4, 3e-4}, {-3e-4, 6e-4, 0}},
      {{2e3, 1e3, -7e2}, {1.5e-3, 0, 5e-4}, {2e-4, 1.5e-3, 0}},  // large enough for a normal
  };
  // Points by barycentric weights on P2 and P3: three well inside, three well outside.
  const double weights[][2] = {{1.0 / 3, 1.0 / 3}, {0.2, 0.1}, {0.1, 0.7}, {0.1, 0.1},
                               {0.8, 0.7}, {-0.3, 0.4}, {0.5, -0.4}};
  for (const Case& c : cases) {
    double p1[3], p2[3], p3[3];
    for (int i = 0; i < 3; ++i) {
      p1[i] = c.o[i];
      p2[i] = c.o[i] + c.e1[i];
      p3[i] = c.o[i] + c.e2[i];
    }
    for (const auto& w : weights) {
      double p[3];
      for (int i = 0; i < 3; ++i) p[i] = c.o[i] + w[0] * c.e1[i] + w[1] * c.e2[i];
      // Barycentric weights of the rounded point, in long double, in the triangle's plane.
      long double n[3], ap[3], e1[3], e2[3];
      for (int i = 0; i < 3; ++i) {
        e1[i] = (long double)p2[i] - p1[i];
        e2[i] = (long double)p3[i] - p1[i];
        ap[i] = (long double)p[i] - p1[i];
      }
      n[0] = e1[1] * e2[2] - e1[2] * e2[1];
      n[1] = e1[2] * e2[0] - e1[0] * e2[2];
      n[2] = e1[0] * e2[1] - e1[1] * e2[0];
      const auto triple = [&](const long double* x, const long double* y) {
        return n[0] * (x[1] * y[2] - x[2] * y[1]) + n[1] * (x[2] * y[0] - x[0] * y[2]) + n[2] * (x[0] * y[1] - x[1] * y[0]);
      };
      const long double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
      const long double b2 = triple(ap, e2) / nn, b3 = triple(e1, ap) / nn;
      const bool inside = b2 > 0 && b3 > 0 && b2 + b3 < 1;
      ASSERT_EQ(inside, w[0] > 0 && w[1] > 0 && w[0] + w[1] < 1);
      if (c.o[2] == 0 && c.e1[2] == 0 && c.e2[2] == 0) {
        EXPECT_EQ(math_lib::is_in_triangle_2d(p1, p2, p3, p, 1e-9), inside) << c.o[0] << " " << w[0] << "," << w[1];
        EXPECT_EQ(math_lib::is_in_triangle_2d(p1, p3, p2, p, 1e-9), inside) << c.o[0] << " " << w[0] << "," << w[1];
      }
      EXPECT_EQ(math_lib::is_in_triangle_3d(p1, p2, p3, p, 1e-9), inside) << c.o[0] << " " << w[0] << "," << w[1];
      // A segment through the point along the normal, 0.01 to each side, where the triangle
      // is large enough for normal_3d to give it a normal (twice its area at least 1e-6).
      const double len = std::sqrt((double)nn);
      if (len < 2e-6) continue;
      double a[3], b[3];
      for (int i = 0; i < 3; ++i) {
        a[i] = p[i] - 0.01 * (double)n[i] / len;
        b[i] = p[i] + 0.01 * (double)n[i] / len;
      }
      EXPECT_EQ(math_lib::intersect_triangle_line_3d(p1, p2, p3, a, b), inside) << c.o[0] << " " << w[0] << "," << w[1];
    }
  }
}

TEST(MathLibPointTest, Coplanarity) {
  const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0};
  const double q1[3] = {5, 5, 0}, q2[3] = {-3, 2, 0}, q3[3] = {1, 7, 0};
  const double tol = 0.01;
  EXPECT_TRUE(math_lib::are_coplanar_3d(p1, p2, p3, q1, q2, q3, tol));
  const double q3up[3] = {1, 7, 2 * tol}, q3edge[3] = {1, 7, tol};
  EXPECT_FALSE(math_lib::are_coplanar_3d(p1, p2, p3, q1, q2, q3up, tol));
  EXPECT_TRUE(math_lib::are_coplanar_3d(p1, p2, p3, q1, q2, q3edge, tol));
  // Collinear plane points give the zero normal: everything is "coplanar".
  const double c3[3] = {2, 0, 0};
  EXPECT_TRUE(math_lib::are_coplanar_3d(p1, p2, c3, q1, q2, q3up, tol));
}

// ---- Distances ----

TEST(MathLibDistance, LinePoint2d) {
  struct Case {
    double ax, ay, bx, by, px, py, expected;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 5, 0, 5},
      {0, 0, 0, 1, 0, 7, 0},
      {0, 0, 1, 1, 0, 1, std::sqrt(0.5)},
      {0, 2, 5, 2, 1, -1, 3},
      {1, 1, 4, 5, 5, 2, 2.6},  // direction (3, 4): |(4, 1) x (3, 4)| / 5 = 13 / 5
  };
  for (const Case& c : cases) {
    const double a[2] = {c.ax, c.ay}, b[2] = {c.bx, c.by}, p[2] = {c.px, c.py};
    EXPECT_NEAR(math_lib::distance_line_point_2d(a, b, p), c.expected, 1e-14) << c.px << "," << c.py;
  }
  const double a[2] = {1, 1}, p[2] = {4, 5};
  EXPECT_EQ(math_lib::distance_line_point_2d(a, a, p), 1e35);
}

TEST(MathLibDistance, LinePoint3d) {
  const double a[3] = {1, 0, 0}, b[3] = {1, 0, 5}, p[3] = {4, 4, 17};
  EXPECT_NEAR(math_lib::distance_line_point_3d(a, b, p), 5.0, 1e-14);
  const double c[3] = {1, 2, 2}, o[3] = {0, 0, 0}, q[3] = {3, 0, 0};
  // |(3, 0, 0) x (1, 2, 2)| / 3 = |(0, -6, 6)| / 3
  EXPECT_NEAR(math_lib::distance_line_point_3d(o, c, q), std::sqrt(72.0) / 3.0, 1e-14);
  EXPECT_EQ(math_lib::distance_line_point_3d(a, a, p), 1e35);
}

TEST(MathLibDistance, SegmentPoint2d) {
  const double a[2] = {0, 0}, b[2] = {4, 0};
  struct Case {
    double px, py, expected;
  };
  const Case cases[] = {
      {5, 1, std::sqrt(2.0)},  // nearest to B
      {2, 3, 3},               // foot inside
      {6, 0, 2},               // beyond B on the line
      {-3, -4, 5},             // nearest to A
      {1, 0, 0},               // on the segment
      {4, 0, 0},
  };
  for (const Case& c : cases) {
    const double p[2] = {c.px, c.py};
    EXPECT_NEAR(math_lib::distance_segment_point_2d(a, b, p), c.expected, 1e-14) << c.px << "," << c.py;
  }
  const double p[2] = {2, 3};
  EXPECT_EQ(math_lib::distance_segment_point_2d(a, a, p), 1e35);
}

TEST(MathLibDistance, SegmentPointAgreesWithClampedProjection) {
  const double a2[2] = {-1, 2}, b2[2] = {3, -0.5};
  const double a3[3] = {-1, 2, 0.5}, b3[3] = {3, -0.5, 4};
  const double pts[][3] = {{0, 0, 0}, {5, 5, 5}, {-4, 3, -1}, {1.2, 0.9, 2.1}, {3.5, -1, 5}, {7, -3, 6}};
  for (const auto& p : pts) {
    EXPECT_NEAR(math_lib::distance_segment_point_2d(a2, b2, p), clampedSegmentDistance(a2, b2, p, 2), 1e-12);
    EXPECT_NEAR(math_lib::distance_segment_point_3d(a3, b3, p), clampedSegmentDistance(a3, b3, p, 3), 1e-12);
  }
}

// The on-segment test bounds an angle: on a segment of length 10 it accepts points up to
// 0.0035 off the middle. Those points are at their perpendicular distance, not at 0; points
// within the zero tolerance (1e-6) of the segment stay at 0.
TEST(MathLibDistance, SegmentPointNearTheSegmentIsItsPerpendicularDistance) {
  struct Case {
    double px, off;  // P at px along AB and off across it
  };
  const Case cases[] = {
      {5, 0.002}, {5, -0.002}, {5, 0.0035}, {2, 0.001}, {9.9, 0.0001}, {5, 2e-6}, {5, 1.1e-6},
  };
  // The same cases on segments in the plane and in space, of length 10 and 1e5.
  const double dirs[][3] = {{1, 0, 0}, {0.6, 0.8, 0}, {2.0 / 3, -1.0 / 3, 2.0 / 3}};
  const double across[][3] = {{0, 1, 0}, {-0.8, 0.6, 0}, {2.0 / 3, 2.0 / 3, -1.0 / 3}};
  for (double scale : {1.0, 1e4}) {
    for (int k = 0; k < 3; ++k) {
      const double a[3] = {1, -2, 3};
      double b[3], a2[2] = {a[0], a[1]}, b2[2];
      for (int i = 0; i < 3; ++i) b[i] = a[i] + 10 * scale * dirs[k][i];
      b2[0] = b[0];
      b2[1] = b[1];
      for (const Case& c : cases) {
        double p[3];
        for (int i = 0; i < 3; ++i) p[i] = a[i] + c.px * scale * dirs[k][i] + c.off * scale * across[k][i];
        const double want = std::fabs(c.off) * scale;
        EXPECT_NEAR(math_lib::distance_segment_point_3d(a, b, p), want, 1e-9 * scale) << k << " " << c.px;
        if (dirs[k][2] == 0) {
          const double p2[2] = {p[0], p[1]};
          EXPECT_NEAR(math_lib::distance_segment_point_2d(a2, b2, p2), want, 1e-9 * scale) << k << " " << c.px;
        }
      }
      // Points on the segment, and within 1e-6 of it, are at 0.
      for (double t : {0.0, 0.25, 0.5, 1.0}) {
        for (double off : {0.0, 5e-7}) {
          double p[3];
          for (int i = 0; i < 3; ++i) p[i] = a[i] + t * 10 * scale * dirs[k][i] + off * across[k][i];
          EXPECT_EQ(math_lib::distance_segment_point_3d(a, b, p), 0.0) << k << " " << t << " " << off;
          if (dirs[k][2] == 0) {
            const double p2[2] = {p[0], p[1]};
            EXPECT_EQ(math_lib::distance_segment_point_2d(a2, b2, p2), 0.0) << k << " " << t << " " << off;
          }
        }
      }
    }
  }
  // The case as reported: A (0, 0), B (10, 0), P (5, 0.002).
  const double a[2] = {0, 0}, b[2] = {10, 0}, p[2] = {5, 0.002};
  EXPECT_NEAR(math_lib::distance_segment_point_2d(a, b, p), 0.002, 1e-15);
}

// A segment shorter than 0.001 has a foot of the perpendicular like any other: the distance
// beside its middle is the perpendicular one, not the distance to the nearer end (0.000412 for
// the first case, when segments that short fell back to their ends).
TEST(MathLibDistance, ShortSegmentsMeasureToTheFoot) {
  const double a[3] = {0, 0, 0}, b[3] = {0.0008, 0, 0};
  const double beside[3] = {0.0004, 0.0001, 0}, beyond[3] = {0.0011, 0.0004, 0}, above[3] = {0.0002, 0, 0.0003};
  EXPECT_NEAR(math_lib::distance_segment_point_2d(a, b, beside), 0.0001, 1e-15);
  EXPECT_NEAR(math_lib::distance_segment_point_3d(a, b, beside), 0.0001, 1e-15);
  EXPECT_NEAR(math_lib::distance_segment_point_2d(a, b, beyond), 0.0005, 1e-15);  // to B
  EXPECT_NEAR(math_lib::distance_segment_point_3d(a, b, above), 0.0003, 1e-15);
  const double c[3] = {1, 2, 3}, d[3] = {1 + 3e-6, 2 + 4e-6, 3};  // 5e-6 long
  const double side[3] = {1 + 1.5e-6 - 0.8e-5, 2 + 2e-6 + 0.6e-5, 3};
  EXPECT_NEAR(math_lib::distance_segment_point_2d(c, d, side), 1e-5, 1e-12);
  EXPECT_NEAR(math_lib::distance_segment_point_3d(c, d, side), 1e-5, 1e-12);
}

TEST(MathLibDistance, SegmentPoint3dEdgeCases) {
  const double a[3] = {0, 0, 0}, b[3] = {0, 0, 4};
  const double beyond[3] = {0, 0, 6}, on[3] = {0, 0, 1}, side[3] = {3, 4, 2};
  EXPECT_NEAR(math_lib::distance_segment_point_3d(a, b, beyond), 2.0, 1e-14);
  EXPECT_EQ(math_lib::distance_segment_point_3d(a, b, on), 0.0);
  EXPECT_NEAR(math_lib::distance_segment_point_3d(a, b, side), 5.0, 1e-14);
  EXPECT_EQ(math_lib::distance_segment_point_3d(a, a, side), 1e35);
}

TEST(MathLibDistance, PlanePoint) {
  // The plane x + 2y + 2z = 2, unit normal (1, 2, 2) / 3.
  const double p1[3] = {2, 0, 0}, p2[3] = {0, 1, 0}, p3[3] = {0, 0, 1};
  const double q[3] = {3, 4, -1};
  const double expected = std::fabs(3 + 8 - 2 - 2) / 3.0;
  EXPECT_NEAR(math_lib::distance_plane_point_3d(p1, p2, p3, q), expected, 1e-14);
  EXPECT_NEAR(math_lib::distance_plane_point_normal_3d(p1, p2, p3, q), expected, 1e-14);
  const double n[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3};
  EXPECT_NEAR(math_lib::distance_plane_point_3d(n, p2, q), expected, 1e-14);
  // The normal form does not normalise the caller's normal.
  const double n3[3] = {1, 2, 2};
  EXPECT_NEAR(math_lib::distance_plane_point_3d(n3, p2, q), 3 * expected, 1e-13);
  // Collinear plane points span no plane: the distance is 0.
  const double c3[3] = {4, -1, 0};
  EXPECT_EQ(math_lib::distance_plane_point_3d(p1, p2, c3, q), 0.0);
}

// ---- Intersections ----

TEST(MathLibIntersect, ProperCrossingCheck) {
  const double o[2] = {0, 0}, d[2] = {2, 2}, e[2] = {0, 2}, f[2] = {2, 0};
  EXPECT_TRUE(math_lib::check_line_line_intersection_2d(o, d, e, f));
  const double g[2] = {1, 0}, h[2] = {1, 1};
  EXPECT_FALSE(math_lib::check_line_line_intersection_2d(o, f, g, h));  // touching
  // Touching with the second segment's far end on the first, from either side of it.
  const double below[2] = {1, -1}, above[2] = {1, 1};
  EXPECT_FALSE(math_lib::check_line_line_intersection_2d(o, f, below, g));
  EXPECT_FALSE(math_lib::check_line_line_intersection_2d(o, f, above, g));
  const double i[2] = {1, 1}, j[2] = {3, 3};
  EXPECT_FALSE(math_lib::check_line_line_intersection_2d(o, d, i, j));  // collinear overlap
  const double k[2] = {3, 0}, l[2] = {3, 5};
  EXPECT_FALSE(math_lib::check_line_line_intersection_2d(o, d, k, l));  // apart
}

TEST(MathLibIntersect, SegmentsIn2d) {
  double s = -7, t = -7;
  EXPECT_TRUE(math_lib::intersect_line_line_2d(0, 0, 4, 0, 1, -1, 1, 7, s, t));
  EXPECT_NEAR(s, 0.25, 1e-15);
  EXPECT_NEAR(t, 0.125, 1e-15);
  const double p1[2] = {0, 0}, p2[2] = {4, 0}, p3[2] = {1, -1}, p4[2] = {1, 7};
  double x[2] = {-7, -7};
  EXPECT_TRUE(math_lib::intersect_line_line_2d(p1, p2, p3, p4, x));
  EXPECT_NEAR(x[0], 1.0, 1e-15);
  EXPECT_NEAR(x[1], 0.0, 1e-15);

  // Meeting at end points counts.
  EXPECT_TRUE(math_lib::intersect_line_line_2d(0, 0, 1, 0, 1, 0, 1, 1, s, t));
  EXPECT_NEAR(s, 1.0, 1e-15);
  EXPECT_NEAR(t, 0.0, 1e-15);
  // Off the first segment: false, with s and t of the extended lines written.
  EXPECT_FALSE(math_lib::intersect_line_line_2d(0, 0, 1, 0, 2, -1, 2, 1, s, t));
  EXPECT_NEAR(s, 2.0, 1e-15);
  EXPECT_NEAR(t, 0.5, 1e-15);
  // Parallel, or a segment of no length: s and t keep the caller's values.
  s = t = -7;
  EXPECT_FALSE(math_lib::intersect_line_line_2d(0, 0, 1, 0, 0, 1, 1, 1, s, t));
  EXPECT_FALSE(math_lib::intersect_line_line_2d(0, 0, 0, 0, 0, -1, 0, 1, s, t));
  EXPECT_EQ(s, -7.0);
  EXPECT_EQ(t, -7.0);
  // The parallel test scales with both lengths: two short perpendicular segments.
  EXPECT_FALSE(math_lib::intersect_line_line_2d(0, 0, 0.0009, 0, 0.0004, -0.0004, 0.0004, 0.0005, s, t));
  // A false result leaves the point form's output alone.
  x[0] = x[1] = -7;
  const double q3[2] = {2, -1}, q4[2] = {2, 1}, q2[2] = {1, 0};
  EXPECT_FALSE(math_lib::intersect_line_line_2d(p1, q2, q3, q4, x));
  EXPECT_EQ(x[0], -7.0);
}

TEST(MathLibIntersect, SegmentParametersPlaceOneCommonPoint) {
  const double p1[2] = {-1.5, 0.25}, p2[2] = {3, 2}, p3[2] = {2.5, -1}, p4[2] = {-0.5, 3.5};
  double s = 0, t = 0;
  ASSERT_TRUE(math_lib::intersect_line_line_2d(p1, p2, p3, p4, s, t));
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(p1[i] + s * (p2[i] - p1[i]), p3[i] + t * (p4[i] - p3[i]), 1e-14);
  double x[2];
  ASSERT_TRUE(math_lib::intersect_line_line_2d_extension(p1, p2, p3, p4, x));
  EXPECT_NEAR(x[0], p1[0] + s * (p2[0] - p1[0]), 1e-14);
  EXPECT_NEAR(x[1], p1[1] + s * (p2[1] - p1[1]), 1e-14);
}

TEST(MathLibIntersect, InfiniteLinesIn2d) {
  const double p1[2] = {0, 0}, p2[2] = {1, 0}, p3[2] = {2, -1}, p4[2] = {2, 1};
  double x[2] = {-7, -7};
  EXPECT_TRUE(math_lib::intersect_line_line_2d_extension(p1, p2, p3, p4, x));
  EXPECT_NEAR(x[0], 2.0, 1e-15);
  EXPECT_NEAR(x[1], 0.0, 1e-15);
  x[0] = x[1] = -7;
  const double q3[2] = {5, 1}, q4[2] = {9, 1};
  EXPECT_FALSE(math_lib::intersect_line_line_2d_extension(p1, p2, q3, q4, x));
  EXPECT_FALSE(math_lib::intersect_line_line_2d_extension(p1, p1, p3, p4, x));
  EXPECT_EQ(x[0], -7.0);
}

TEST(MathLibIntersect, SegmentsIn3d) {
  const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0.5, -1, 0}, p4[3] = {0.5, 1, 0};
  double x[3] = {-7, -7, -7};
  EXPECT_TRUE(math_lib::intersect_line_line_3d(p1, p2, p3, p4, x));
  expectPoint3(x, 0.5, 0, 0, 1e-15);
  double s = -7, t = -7;
  EXPECT_TRUE(math_lib::intersect_line_line_3d(p1, p2, p3, p4, s, t));
  EXPECT_NEAR(s, 0.5, 1e-15);
  EXPECT_NEAR(t, 0.5, 1e-15);

  // Lines in a plane upright to XY, where the crossing is solved in XZ or YZ: (2, 2, 2) where
  // x = z and x = 4 - z cross in y = 2, and (5, 2, 2) where y = z and y = 4 - z cross in x = 5.
  const struct {
    double p1[3], p2[3], p3[3], p4[3], x[3];
  } upright[] = {
      {{0, 2, 0}, {4, 2, 4}, {1, 2, 3}, {3, 2, 1}, {2, 2, 2}},
      {{5, 0, 0}, {5, 4, 4}, {5, 1, 3}, {5, 3, 1}, {5, 2, 2}},
  };
  for (const auto& c : upright) {
    x[0] = x[1] = x[2] = -7;
    EXPECT_TRUE(math_lib::intersect_line_line_3d(c.p1, c.p2, c.p3, c.p4, x));
    expectPoint3(x, c.x[0], c.x[1], c.x[2], 1e-14);
  }

  // Raised by 0.01: skew, false.
  const double r3[3] = {0.5, -1, 0.01}, r4[3] = {0.5, 1, 0.01};
  s = t = -7;
  EXPECT_FALSE(math_lib::intersect_line_line_3d(p1, p2, r3, r4, x));
  EXPECT_FALSE(math_lib::intersect_line_line_3d(p1, p2, r3, r4, s, t));
  EXPECT_FALSE(math_lib::intersect_line_line_3d_extension(p1, p2, r3, r4, x));
  EXPECT_EQ(s, -7.0);
  // Parallel lines never meet.
  const double q3[3] = {0, 1, 0}, q4[3] = {3, 1, 0};
  EXPECT_FALSE(math_lib::intersect_line_line_3d_extension(p1, p2, q3, q4, x));
}

TEST(MathLibIntersect, LinesIn3dInATiltedPlane) {
  // Two lines in the plane z = x + y, crossing at (1, 2, 3).
  const double p1[3] = {1, 0, 1}, p2[3] = {1, 4, 5}, p3[3] = {-1, 3, 2}, p4[3] = {5, 0, 5};
  double x[3];
  EXPECT_TRUE(math_lib::intersect_line_line_3d(p1, p2, p3, p4, x));
  expectPoint3(x, 1, 2, 3, 1e-13);
  double s = 0, t = 0;
  EXPECT_TRUE(math_lib::intersect_line_line_3d(p1, p2, p3, p4, s, t));
  EXPECT_NEAR(s, 0.5, 1e-14);
  EXPECT_NEAR(t, 1.0 / 3.0, 1e-14);
  // Lines in the plane x = 1 have parallel projections on the xy and xz planes: the crossing
  // is found in the yz plane.
  const double a1[3] = {1, 0, 0}, a2[3] = {1, 2, 2}, a3[3] = {1, 0, 2}, a4[3] = {1, 2, 0};
  EXPECT_TRUE(math_lib::intersect_line_line_3d(a1, a2, a3, a4, x));
  expectPoint3(x, 1, 1, 1, 1e-14);
  // In the plane y = 0, found in the xz plane. The crossing (0, 0, 3) lies beyond the second
  // segment: the point is written, the result false.
  const double u[3] = {0, 0, 0}, v[3] = {0, 0, 7}, w[3] = {-2, 0, 3}, z[3] = {-1, 0, 3};
  double y[3] = {-7, -7, -7};
  EXPECT_FALSE(math_lib::intersect_line_line_3d(u, v, w, z, y));
  expectPoint3(y, 0, 0, 3, 1e-14);
  y[0] = y[1] = y[2] = -7;
  EXPECT_TRUE(math_lib::intersect_line_line_3d_extension(u, v, w, z, y));
  expectPoint3(y, 0, 0, 3, 1e-14);
}

// Lines that pass each other within the skew tolerance meet at the point of the second line
// beside the first. The second line here runs nearly along z with a slight slope in y, so its
// projection on XY is almost parallel to the first line's: solved there, the skew of 0.0002
// came back divided by that slope, 20 down the second line.
TEST(MathLibIntersect, LinesPassingWithinTheToleranceMeetBesideBoth) {
  const struct {
    double p3[3], p4[3], x[3];
  } cases[] = {
      {{0, 0.00019, -1}, {0, 0.00021, 1}, {0, 0.0002, 0}},
      {{0.25, 0.0003, -1}, {0.25, 0.0003 + 2e-5, 1}, {0.25, 0.00031, 0}},
      {{-0.5, -0.00025, 1}, {-0.5, -0.00025 + 3e-6, -1}, {-0.5, -0.0002485, 0}},
  };
  const double p1[3] = {-1, 0, 0}, p2[3] = {1, 0, 0};
  for (const auto& c : cases) {
    double x[3] = {-7, -7, -7};
    EXPECT_TRUE(math_lib::intersect_line_line_3d_extension(p1, p2, c.p3, c.p4, x));
    expectPoint3(x, c.x[0], c.x[1], c.x[2], 1e-12);
    // Beside the first line (the x axis) by no more than the skew.
    EXPECT_LT(std::hypot(x[1], x[2]), 0.001);
    x[0] = x[1] = x[2] = -7;
    EXPECT_TRUE(math_lib::intersect_line_line_3d(p1, p2, c.p3, c.p4, x));
    expectPoint3(x, c.x[0], c.x[1], c.x[2], 1e-12);
    double s = -7, t = -7;
    EXPECT_TRUE(math_lib::intersect_line_line_3d(p1, p2, c.p3, c.p4, s, t));
    EXPECT_NEAR(t, 0.5, 1e-9);
  }
}

// A segment that starts on another, as a brace whose end was snapped onto a chord to a hair,
// and leaves it out of the plane: the two meet at that end. The first line and the first end
// of the second fix no plane then, so the test of the second end against that plane tells
// nothing; lines that pass farther apart than the skew tolerance still do not meet.
TEST(MathLibIntersect, SegmentStartingOnAnotherMeetsIt) {
  struct Case {
    double o[3];  // where the first segment starts; it runs 10 along x
    double hair;  // the second segment's start, off the first along y
    bool meet;
  };
  const Case cases[] = {
      {{0, 0, 0}, 0.0, true},       {{0, 0, 0}, 1e-7, true},       {{0, 0, 0}, 1e-6, true},
      {{0, 0, 0}, 2e-5, true},      {{1e4, 7.3e3, -40}, 1e-6, true}, {{-3e5, 2e5, 1e3}, 5e-6, true},
      {{0, 0, 0}, 0.002, false},    {{1e4, 7.3e3, -40}, 0.003, false},
  };
  for (const Case& c : cases) {
    const double p1[3] = {c.o[0], c.o[1], c.o[2]}, p2[3] = {c.o[0] + 10, c.o[1], c.o[2]};
    const double p3[3] = {c.o[0] + 3, c.o[1] + c.hair, c.o[2]};
    const double p4[3] = {c.o[0] + 3, c.o[1] + c.hair + 2, c.o[2] + 5};  // up and out of the xy plane
    double x[3] = {-7, -7, -7};
    EXPECT_EQ(math_lib::intersect_line_line_3d(p1, p2, p3, p4, x), c.meet) << c.o[0] << " hair " << c.hair;
    if (!c.meet) continue;
    // At the start of the second segment, within the hair of both.
    EXPECT_LE(math_lib::distance_3d(x, p3), c.hair + 1e-12 * (1 + std::fabs(c.o[0]) + std::fabs(c.o[1])));
    EXPECT_LE(math_lib::distance_line_point_3d(p1, p2, x), c.hair + 1e-9);
    double s = -7, t = -7;
    EXPECT_TRUE(math_lib::intersect_line_line_3d(p1, p2, p3, p4, s, t));
    EXPECT_NEAR(s, 0.3, 1e-6);
    EXPECT_NEAR(t, 0.0, 1e-5);
  }
}

TEST(MathLibIntersect, SegmentThroughATriangle) {
  const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0};
  const double a[3] = {0.2, 0.2, -1}, b[3] = {0.2, 0.2, 1};
  EXPECT_TRUE(math_lib::intersect_triangle_line_3d(p1, p2, p3, a, b));
  const double c[3] = {0.2, 0.2, 1}, d[3] = {0.2, 0.2, 2};
  EXPECT_FALSE(math_lib::intersect_triangle_line_3d(p1, p2, p3, c, d));  // stops short
  const double e[3] = {0, 0, 1}, f[3] = {1, 1, 1};
  EXPECT_FALSE(math_lib::intersect_triangle_line_3d(p1, p2, p3, e, f));  // parallel
  const double g[3] = {0.8, 0.8, -1}, h[3] = {0.8, 0.8, 1};
  EXPECT_FALSE(math_lib::intersect_triangle_line_3d(p1, p2, p3, g, h));  // beside
  const double i[3] = {0.2, 0.2, 0}, j[3] = {0.2, 0.2, 3};
  EXPECT_TRUE(math_lib::intersect_triangle_line_3d(p1, p2, p3, i, j));  // starts on the face
  // A collinear triangle has no face.
  const double q3[3] = {2, 0, 0};
  EXPECT_FALSE(math_lib::intersect_triangle_line_3d(p1, p2, q3, a, b));
}

TEST(MathLibIntersect, SegmentThroughAQuadrilateral) {
  const double p1[3] = {0, 0, 0}, p2[3] = {2, 0, 0}, p3[3] = {2, 2, 0}, p4[3] = {0, 2, 0};
  const double a[3] = {1.5, 0.5, -1}, b[3] = {1.5, 0.5, 1};  // through P1P2P3
  const double c[3] = {0.5, 1.5, -1}, d[3] = {0.5, 1.5, 1};  // through P1P3P4
  const double e[3] = {2.5, 0.5, -1}, f[3] = {2.5, 0.5, 1};  // beside
  EXPECT_TRUE(math_lib::intersect_quadrilateral_line_3d(p1, p2, p3, p4, a, b));
  EXPECT_TRUE(math_lib::intersect_quadrilateral_line_3d(p1, p2, p3, p4, c, d));
  EXPECT_FALSE(math_lib::intersect_quadrilateral_line_3d(p1, p2, p3, p4, e, f));
}

// ---- Projections ----

TEST(MathLibProject, OntoALine) {
  const double a[3] = {0, 0, 0}, b[3] = {2, 0, 0};
  const double p[3] = {1, 1, 0}, q[3] = {3, 1, 0}, r[3] = {-2, 0, 5}, s[3] = {1.5, 0, 0};
  double out[3];
  math_lib::project_on_line(a, b, p, out);
  expectPoint3(out, 1, 0, 0, 1e-14);
  math_lib::project_on_line(a, b, q, out);
  expectPoint3(out, 3, 0, 0, 1e-14);
  math_lib::project_on_line(a, b, r, out);
  expectPoint3(out, -2, 0, 0, 1e-14);
  math_lib::project_on_line(a, b, s, out);
  expectPoint3(out, 1.5, 0, 0, 0);
}

TEST(MathLibProject, OntoALineLeavesAnOrthogonalResidual) {
  const double a[3] = {1, -1, 2}, b[3] = {3, 2, -1};
  const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double pts[][3] = {{4, 4, 4}, {-3, 0, 1}, {0, 0, 0}, {10, -2, 3}};
  for (const auto& p : pts) {
    double out[3];
    math_lib::project_on_line(a, b, p, out);
    const double res[3] = {p[0] - out[0], p[1] - out[1], p[2] - out[2]};
    const double along[3] = {out[0] - a[0], out[1] - a[1], out[2] - a[2]};
    EXPECT_NEAR(dot3(res, d), 0.0, 1e-9);
    double c[3];
    math_lib::cross_product_3d(along, d, c);  // the foot lies on the line
    EXPECT_NEAR(dot3(c, c), 0.0, 1e-18);
  }
}

// Short lines, as a member end of a millimetre or less given in metres, some of them far from
// the origin: the foot lies where the point's projection along the line puts it, behind the
// first point as well as ahead of it. The true foot is worked in long double.
TEST(MathLibProject, OntoAShortLineFindsTheFootOnTheRightSide) {
  struct Case {
    double a[3], d[3], w[3];  // first point, B - A, P - A
  };
  const Case cases[] = {
      {{0, 0, 0}, {1e-3, 0, 0}, {-4e-4, 1e-4, 0}},                    // behind A
      {{0, 0, 0}, {1e-3, 0, 0}, {-2e-4, 3e-4, 0}},                    // behind A, well off the line
      {{0, 0, 0}, {1e-3, 0, 0}, {3e-4, 4e-4, 0}},                     // ahead of A
      {{1e4, 7.3e3, -250}, {2e-4, -3e-4, 1e-4}, {-1e-4, -2e-4, 3e-4}},
      {{-3e5, 2e5, 1e3}, {5e-4, 5e-4, 0}, {-6e-4, 1e-4, 2e-4}},
      {{0, 0, 0}, {1e-4, 0, 0}, {-3e-4, 2e-4, 1e-4}},
  };
  for (const Case& c : cases) {
    const double b[3] = {c.a[0] + c.d[0], c.a[1] + c.d[1], c.a[2] + c.d[2]};
    const double p[3] = {c.a[0] + c.w[0], c.a[1] + c.w[1], c.a[2] + c.w[2]};
    double out[3];
    math_lib::project_on_line(c.a, b, p, out);
    long double ab[3], ap[3], t = 0, ll = 0;
    for (int i = 0; i < 3; ++i) {
      ab[i] = (long double)b[i] - c.a[i];
      ap[i] = (long double)p[i] - c.a[i];
      t += ab[i] * ap[i];
      ll += ab[i] * ab[i];
    }
    t /= ll;
    const double size = std::fabs(c.a[0]) + std::fabs(c.a[1]) + std::fabs(c.a[2]) + 1e-3;
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(out[i], (double)(c.a[i] + t * ab[i]), 1e-14 * size) << "t " << (double)t << " axis " << i;
  }
}

TEST(MathLibProject, OntoAPlaneOrthogonally) {
  const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0};
  double q[3] = {1, 2, 5};
  math_lib::project_on_plane_normal(p1, p2, p3, q);
  expectPoint3(q, 1, 2, 0, 1e-15);

  // A tilted plane: the image lies on the plane and the move is along the normal.
  const double t1[3] = {2, 0, 0}, t2[3] = {0, 1, 0}, t3[3] = {0, 0, 1};
  const double q0[3] = {3, 4, -1};
  double r[3] = {q0[0], q0[1], q0[2]};
  math_lib::project_on_plane_normal(t1, t2, t3, r);
  EXPECT_NEAR(r[0] + 2 * r[1] + 2 * r[2], 2.0, 1e-14);
  const double move[3] = {r[0] - q0[0], r[1] - q0[1], r[2] - q0[2]}, n[3] = {1, 2, 2};
  double c[3];
  math_lib::cross_product_3d(move, n, c);
  EXPECT_NEAR(dot3(c, c), 0.0, 1e-26);

  // The normal form gives the same with any length of normal.
  const double n5[3] = {5, 10, 10};
  double s[3] = {q0[0], q0[1], q0[2]};
  math_lib::project_on_plane_normal(n5, t2, s);
  expectPoint3(s, r[0], r[1], r[2], 1e-14);

  // Collinear points span no plane: the point stays.
  const double c3[3] = {4, -1, 0};
  double u[3] = {1, 2, 3};
  math_lib::project_on_plane_normal(t1, t2, c3, u);
  expectPoint3(u, 1, 2, 3, 0);
}

// Planes given by three points a few millimetres apart in metres, some far from the origin,
// and the same planes by the unnormalised normal those points give: the point lands on the
// plane, moved along its normal. Checked in long double from the plane's own points.
TEST(MathLibProject, OntoAPlaneThroughNearbyPoints) {
  struct Case {
    double o[3], e1[3], e2[3], q[3];  // P1, P2 - P1, P3 - P1, Q - P1
  };
  const Case cases[] = {
      {{0, 0, 0}, {0.02, 0, 0}, {0, 0.02, 0}, {1, 2, 5}},  // 20 mm
      {{0, 0, 0}, {0.005, 0, 0}, {0, 0.003, 0.004}, {0.3, -0.2, 0.1}},
      {{1e4, 7.3e3, 120}, {0.008, 0.001, 0}, {0, 0.002, 0.008}, {0.05, 0.04, -0.03}},
      {{-2e3, 5e3, -40}, {0.002, 0.002, 0}, {0, -0.001, 0.003}, {-0.01, 0.02, 0.02}},
  };
  for (const Case& c : cases) {
    double p1[3], p2[3], p3[3], q0[3];
    for (int i = 0; i < 3; ++i) {
      p1[i] = c.o[i];
      p2[i] = c.o[i] + c.e1[i];
      p3[i] = c.o[i] + c.e2[i];
      q0[i] = c.o[i] + c.q[i];
    }
    long double n[3], e1[3], e2[3];
    for (int i = 0; i < 3; ++i) {
      e1[i] = (long double)p2[i] - p1[i];
      e2[i] = (long double)p3[i] - p1[i];
    }
    n[0] = e1[1] * e2[2] - e1[2] * e2[1];
    n[1] = e1[2] * e2[0] - e1[0] * e2[2];
    n[2] = e1[0] * e2[1] - e1[1] * e2[0];
    const long double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double normal[3] = {(double)n[0], (double)n[1], (double)n[2]};
    for (int form = 0; form < 2; ++form) {
      double q[3] = {q0[0], q0[1], q0[2]};
      if (form == 0)
        math_lib::project_on_plane_normal(p1, p2, p3, q);
      else
        math_lib::project_on_plane_normal(normal, p1, q);
      // Height above the plane and the part of the move across the normal.
      long double h = 0, mv[3];
      for (int i = 0; i < 3; ++i) {
        h += n[i] / len * ((long double)q[i] - p1[i]);
        mv[i] = (long double)q[i] - q0[i];
      }
      const long double across[3] = {(mv[1] * n[2] - mv[2] * n[1]) / len, (mv[2] * n[0] - mv[0] * n[2]) / len,
                                     (mv[0] * n[1] - mv[1] * n[0]) / len};
      const double size = std::fabs(c.o[0]) + std::fabs(c.o[1]) + std::fabs(c.o[2]) + 10;
      EXPECT_NEAR((double)h, 0.0, 1e-14 * size) << c.e1[0] << " form " << form;
      for (const long double a : across) EXPECT_NEAR((double)a, 0.0, 1e-14 * size) << c.e1[0] << " form " << form;
    }
  }
}

TEST(MathLibProject, OntoAPlaneAlongADirection) {
  const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0};
  const double dir[3] = {0, 1, 1};
  double q[3] = {0, 0, 5};
  math_lib::project_on_plane_vector(p1, p2, p3, dir, q);
  expectPoint3(q, 0, -5, 0, 1e-14);
  const double q0[3] = {0, 0, 5};
  EXPECT_NEAR(math_lib::distance_plane_point_vector_3d(p1, p2, p3, dir, q0), std::sqrt(50.0), 1e-14);

  // Parallel to the plane: unchanged, distance 0.
  const double flat[3] = {1, 1, 0};
  double r[3] = {0, 0, 5};
  math_lib::project_on_plane_vector(p1, p2, p3, flat, r);
  expectPoint3(r, 0, 0, 5, 0);
  EXPECT_EQ(math_lib::distance_plane_point_vector_3d(p1, p2, p3, flat, q0), 0.0);
  // A direction of no length: the orthogonal projection.
  const double none[3] = {0, 0, 0};
  double s[3] = {2, 3, 5};
  math_lib::project_on_plane_vector(p1, p2, p3, none, s);
  expectPoint3(s, 2, 3, 0, 0);
  // Collinear plane points: unchanged.
  const double c3[3] = {2, 0, 0};
  double u[3] = {2, 3, 5};
  math_lib::project_on_plane_vector(p1, p2, c3, dir, u);
  expectPoint3(u, 2, 3, 5, 0);
}

TEST(MathLibProject, AlongADirectionLandsOnTheTiltedPlaneAlongThatDirection) {
  const double t1[3] = {2, 0, 0}, t2[3] = {0, 1, 0}, t3[3] = {0, 0, 1};
  const double dir[3] = {1, -1, 3};
  const double q0[3] = {3, 4, -1};
  double q[3] = {q0[0], q0[1], q0[2]};
  math_lib::project_on_plane_vector(t1, t2, t3, dir, q);
  EXPECT_NEAR(q[0] + 2 * q[1] + 2 * q[2], 2.0, 1e-13);
  const double move[3] = {q[0] - q0[0], q[1] - q0[1], q[2] - q0[2]};
  double c[3];
  math_lib::cross_product_3d(move, dir, c);
  EXPECT_NEAR(dot3(c, c), 0.0, 1e-24);
  // x + 2y + 2z moves by 5 per unit of k along dir: from 9 to 2, k = -7/5.
  EXPECT_NEAR(math_lib::distance_plane_point_vector_3d(t1, t2, t3, dir, q0), 1.4 * std::sqrt(11.0), 1e-13);
}

}  // namespace
