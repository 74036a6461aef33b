// CMathFunc: perpendicular feet, planes, distances and line and plane intersections. Feet are
// checked by orthogonality, crossings by lying on both lines.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/math/MathFunc.h"

namespace {

double dot3(const double a[3], const double b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Distance from p to the infinite line through a along d, by the cross-product formula.
double lineDistance(const double a[3], const double d[3], const double p[3]) {
  const double w[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  const double c[3] = {w[1] * d[2] - w[2] * d[1], w[2] * d[0] - w[0] * d[2],
                       w[0] * d[1] - w[1] * d[0]};
  return std::sqrt(dot3(c, c) / dot3(d, d));
}

TEST(MathFuncPlane, PerpendicularFoot) {
  double fx, fy, fz, t;
  CMathFunc::mathPLCrossPoint(0, 0, 0, 2, 0, 0, 3, 4, 0, fx, fy, fz, t);
  EXPECT_EQ(fx, 3.0);
  EXPECT_EQ(fy, 0.0);
  EXPECT_EQ(fz, 0.0);
  EXPECT_EQ(t, 1.5);

  // A general line: the residual is orthogonal to the direction and the foot is on the line.
  const double a[3] = {1, -2, 0.5}, d[3] = {0.3, 0.7, -1.1}, p[3] = {4, 1, -3};
  CMathFunc::mathPLCrossPoint(a[0], a[1], a[2], d[0], d[1], d[2], p[0], p[1], p[2], fx, fy, fz);
  const double r[3] = {p[0] - fx, p[1] - fy, p[2] - fz};
  EXPECT_NEAR(dot3(r, d), 0.0, 1e-12);
  const double f[3] = {fx, fy, fz};
  EXPECT_NEAR(lineDistance(a, d, f), 0.0, 1e-12);

  // A direction of no length: the foot is the line's point instead of a division by zero.
  fx = fy = fz = t = 99;
  CMathFunc::mathPLCrossPoint(1, 2, 3, 0, 0, 0, 5, 5, 5, fx, fy, fz, t);
  EXPECT_EQ(fx, 1.0);
  EXPECT_EQ(fy, 2.0);
  EXPECT_EQ(fz, 3.0);
  EXPECT_EQ(t, 0.0);
}

TEST(MathFuncPlane, PlaneEquation) {
  const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, x2[3] = {2, 0, 0};
  double a, b, c, d;
  EXPECT_EQ(CMathFunc::mathPlaneEquation(o, x, y, a, b, c, d), 1);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 1.0);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(CMathFunc::mathPlaneEquation(o, y, x, a, b, c, d), 1);
  EXPECT_EQ(c, -1.0);
  a = b = c = d = 5;
  EXPECT_EQ(CMathFunc::mathPlaneEquation(o, x, x2, a, b, c, d), 0);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 0.0);
  EXPECT_EQ(d, 0.0);

  // A tilted plane: every point satisfies the equation and the normal has unit length.
  const double p1[3] = {1, 2, 3}, p2[3] = {-2, 0.5, 4}, p3[3] = {0, -1, -1};
  EXPECT_EQ(CMathFunc::mathPlaneEquation(p1, p2, p3, a, b, c, d), 1);
  EXPECT_NEAR(a * a + b * b + c * c, 1.0, 1e-12);
  for (const double* p : {p1, p2, p3}) EXPECT_NEAR(a * p[0] + b * p[1] + c * p[2] + d, 0, 1e-12);
  // The normal points to the side from which the points run counter-clockwise.
  const double n[3] = {a, b, c};
  double cr[3];
  CMathFunc::mathNormal(p1, p2, p3, cr);
  EXPECT_GT(dot3(n, cr), 0.0);
}

// A triangle 0.01 across, moved exactly by up to 3 * 2^20 in each coordinate, keeps the plane
// it has at the origin: the same normal within 1e-15, and its own corners and a point of the
// plane 10 away within 5e-9, a few rounding units of the coordinates. The normal was expanded
// over the absolute coordinates, whose products cancel down to it: moved by (2^20, -2^21, 2^19)
// it was 8.1e-9 off, by three times that 2.4e-8, so a point of the plane 1000 away was taken
// as 2.4e-5 off it.
TEST(MathFuncPlane, PlaneOfASmallTriangleFarFromTheOrigin) {
  // Multiples of 2^-30, so that the moves are exact.
  const double t[3][3] = {{0.0031, 0.0047, -0.0023}, {0.0102, -0.0015, 0.0041}, {-0.0026, 0.0089, 0.0068}};
  double base[3][3];
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) base[k][i] = std::ldexp(std::round(std::ldexp(t[k][i], 30)), -30);
  double a0, b0, c0, d0;
  ASSERT_EQ(CMathFunc::mathPlaneEquation(base[0], base[1], base[2], a0, b0, c0, d0), 1);
  for (double o : {1024.0, 131072.0, 1048576.0, 3145728.0}) {
    SCOPED_TRACE(testing::Message() << "moved by " << o);
    const double off[3] = {o, -2 * o, 0.5 * o};
    double p[3][3];
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 3; ++i) p[k][i] = base[k][i] + off[i];
    double a, b, c, d;
    ASSERT_EQ(CMathFunc::mathPlaneEquation(p[0], p[1], p[2], a, b, c, d), 1);
    EXPECT_NEAR(a, a0, 1e-15);
    EXPECT_NEAR(b, b0, 1e-15);
    EXPECT_NEAR(c, c0, 1e-15);
    for (const auto& q : p) EXPECT_NEAR(CMathFunc::mathDistanceToPlane(a, b, c, d, q[0], q[1], q[2]), 0, 5e-9);
    // 10 along the plane from the first corner, at right angles to the normal of the origin.
    const double along[3] = {b0, -a0, 0.0};
    const double l = std::hypot(along[0], along[1]);
    const double q[3] = {p[0][0] + 10 * along[0] / l, p[0][1] + 10 * along[1] / l, p[0][2]};
    EXPECT_NEAR(CMathFunc::mathDistanceToPlane(a, b, c, d, q[0], q[1], q[2]), 0, 5e-9);
  }
}

TEST(MathFuncPlane, DistancesToSegmentsAndLines) {
  const double a[3] = {0, 0, 0}, b[3] = {2, 0, 0};
  struct Case {
    double p[3];
    double segment, line;
  };
  const Case cases[] = {
      {{5, 1, 0}, std::sqrt(10.0), 1},  // beyond b
      {{-3, 0, 4}, 5, 4},               // before a
      {{1, 3, 4}, 5, 5},                // above the middle
      {{1.5, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CMathFunc::mathDistanceToLine(a, b, c.p), c.segment, 1e-12);
    EXPECT_NEAR(CMathFunc::mathDistanceFromIntersectPointToLine(a, b, c.p), c.line, 1e-12);
  }
  EXPECT_NEAR(CMathFunc::mathDistanceToLine2D(0, 0, 1, 0, -1, 0), 1.0, 1e-12);
  EXPECT_NEAR(CMathFunc::mathDistanceToLine2D(0, 0, 3, 4, 4, -3), 5.0, 1e-12);
  EXPECT_NEAR(CMathFunc::mathDistanceToLine2D(0, 0, 4, 4, 0, 4), std::sqrt(8.0), 1e-12);

  // Coincident points: the distance to that point.
  const double q[3] = {1, 1, 1}, p[3] = {1, 1, 4};
  EXPECT_EQ(CMathFunc::mathDistanceFromIntersectPointToLine(q, q, p), 3.0);
  EXPECT_EQ(CMathFunc::mathDistanceToLine(q, q, p), 3.0);

  // A skew line against the cross-product distance.
  const double s1[3] = {1, 2, -1}, s2[3] = {4, -2, 3}, sp[3] = {0.5, 7, 2};
  const double sd[3] = {3, -4, 4};
  EXPECT_NEAR(CMathFunc::mathDistanceFromIntersectPointToLine(s1, s2, sp),
              lineDistance(s1, sd, sp), 1e-12);
}

TEST(MathFuncPlane, PlaneDistances) {
  EXPECT_EQ(CMathFunc::mathDistanceToPlaneWithSign(0, 0, 2, -2, 0, 0, 0), -1.0);  // true value
  EXPECT_EQ(CMathFunc::mathDistanceToPlaneWithSign(0, 0, 0, 5, 0, 0, 0), -1.0);   // degenerate
  EXPECT_EQ(CMathFunc::mathDistanceToPlane(0, 0, 0, 5, 1, 1, 1), -1.0);
  EXPECT_EQ(CMathFunc::mathDistanceToPlaneWithSign(0, 0, 2, -2, 0, 0, 3), 2.0);
  EXPECT_EQ(CMathFunc::mathDistanceToPlane(0, 0, 2, -2, 0, 0, 0), 1.0);
  // 3x + 4y - 5 = 0: the origin lies 1 below it.
  EXPECT_NEAR(CMathFunc::mathDistanceToPlaneWithSign(3, 4, 0, -5, 0, 0, 7), -1.0, 1e-15);

  const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0};
  const double near[3] = {3, 3, 0.05}, onTol[3] = {3, 3, 0.1}, below[3] = {-2, 5, -0.05};
  EXPECT_EQ(CMathFunc::mathIncludePointInPlane(p1, p2, p3, near, 0.1), 1);
  EXPECT_EQ(CMathFunc::mathIncludePointInPlane(p1, p2, p3, onTol, 0.1), 0);
  EXPECT_EQ(CMathFunc::mathIncludePointInPlane(p1, p2, p3, below, 0.1), 1);
  EXPECT_EQ(CMathFunc::mathIncludePointInPlane(p1, p2, p2, near, 0.1), 0);
}

TEST(MathFuncPlane, DistanceBetweenLines) {
  const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, c[3] = {0, 0, 3}, d[3] = {0, 1, 3};
  EXPECT_NEAR(CMathFunc::mathDistanceLine(o, x, c, d), 3.0, 1e-12);
  const double e[3] = {0, 1, 0}, f[3] = {5, 1, 0};
  EXPECT_EQ(CMathFunc::mathDistanceLine(o, x, e, f), -1.0);  // parallel
  EXPECT_EQ(CMathFunc::mathDistanceLine(o, o, e, f), -1.0);  // no length
  // Skew lines (t, 0, 0) and (1, s, 1 + s): nearest points (1, 0, 0) and (1, -1/2, 1/2).
  const double g[3] = {1, 0, 1}, h[3] = {1, 1, 2};
  EXPECT_NEAR(CMathFunc::mathDistanceLine(o, x, g, h), std::sqrt(0.5), 1e-12);
}

TEST(MathFuncIntersect, Lines2D) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int segments;
    int answer;
    double ox, oy;
  };
  const Case cases[] = {
      {0, 0, 2, 2, 0, 2, 2, 0, 0, 1, 1, 1},
      {0, 0, 2, 2, 0, 2, 2, 0, 1, 1, 1, 1},
      {0, 0, 1, 1, 3, 0, 2, 1, 0, 1, 1.5, 1.5},
      {0, 0, 1, 1, 3, 0, 2, 1, 1, 0, 0, 0},      // beyond both segments
      {0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0},      // parallel
      {0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0},      // first line has no length
      {0, 0, 2, 0, 1, -1, 1, 0, 1, 1, 1, 0},     // touching at an end of the second
      {0, 0, 2, 0, 1, -1, 1, -0.5, 1, 0, 0, 0},  // the second stops short
      {5, 1, 1, 5, 1, 1, 4, 4, 1, 1, 3, 3},
      {0, 0, 1, 0, 5, -1, 5, 1, 1, 0, 0, 0},    // on the second segment, beyond the first
      {0, 0, 1, 0, 5, -1, 5, 1, 0, 1, 5, 0},
      {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},      // second line has no length
  };
  for (const Case& c : cases) {
    double ox = 9, oy = 9;
    EXPECT_EQ(CMathFunc::mathIntersectLine2D(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, ox,
                                             oy, c.segments),
              c.answer)
        << c.x1 << "," << c.y1 << " seg " << c.segments;
    EXPECT_NEAR(ox, c.ox, 1e-12);
    EXPECT_NEAR(oy, c.oy, 1e-12);
  }
  // A general crossing lies on both lines.
  double ox, oy;
  ASSERT_EQ(CMathFunc::mathIntersectLine2D(-1, 2, 3, 0.5, 0.2, -2, 1.7, 4, ox, oy, 0), 1);
  EXPECT_EQ(CMathFunc::math_ccw(-1, 2, 3, 0.5, ox, oy), 0);
  EXPECT_EQ(CMathFunc::math_ccw(0.2, -2, 1.7, 4, ox, oy), 0);
  EXPECT_NEAR((ox + 1) * (0.5 - 2) - (oy - 2) * (3 + 1), 0.0, 1e-12);
  EXPECT_NEAR((ox - 0.2) * (4 + 2) - (oy + 2) * (1.7 - 0.2), 0.0, 1e-12);
}

TEST(MathFuncIntersect, LineAndPlane) {
  double dir[3] = {0, 0, 5}, n[3] = {0, 0, 2};
  const double p0[3] = {1, 1, 10}, q[3] = {0, 0, 3};
  double out[3];
  EXPECT_EQ(CMathFunc::mathIntersectPointToPlane(dir, p0, n, q, out), 1);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], 1.0);
  EXPECT_EQ(out[2], 3.0);
  EXPECT_EQ(dir[2], 1.0);
  EXPECT_EQ(n[2], 1.0);

  // Oblique: the point lies on the plane and on the line.
  double d2[3] = {1, 2, -1}, n2[3] = {1, 1, 1};
  const double p2[3] = {0, 0, 5}, q2[3] = {1, 0, 0};
  ASSERT_EQ(CMathFunc::mathIntersectPointToPlane(d2, p2, n2, q2, out), 1);
  const double rel[3] = {out[0] - q2[0], out[1] - q2[1], out[2] - q2[2]};
  EXPECT_NEAR(dot3(rel, n2), 0.0, 1e-12);
  EXPECT_NEAR(lineDistance(p2, d2, out), 0.0, 1e-12);

  double parallel[3] = {1, 0, 0}, nz[3] = {0, 0, 1};
  out[0] = out[1] = out[2] = 7;
  EXPECT_EQ(CMathFunc::mathIntersectPointToPlane(parallel, p0, nz, q, out), 0);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[2], 0.0);
  double zeroDir[3] = {0, 0, 0};
  EXPECT_EQ(CMathFunc::mathIntersectPointToPlane(zeroDir, p0, nz, q, out), 0);

  // Segment: the crossing beyond an end is found and its overshoot reported.
  const double a[3] = {0, 0, 1}, b[3] = {0, 0, 2}, origin[3] = {0, 0, 0};
  double nzz[3] = {0, 0, 3};
  double over = -1;
  EXPECT_EQ(CMathFunc::mathIntersectPointToPlane(a, b, nzz, origin, out, over), 1);
  EXPECT_EQ(out[2], 0.0);
  EXPECT_EQ(over, 1.0);
  EXPECT_EQ(nzz[2], 1.0);
  const double top[3] = {0, 0, 5};
  EXPECT_EQ(CMathFunc::mathIntersectPointToPlane(a, b, nzz, top, out, over), 1);
  EXPECT_EQ(out[2], 5.0);
  EXPECT_EQ(over, 3.0);
  const double mid[3] = {7, 7, 1.25};
  EXPECT_EQ(CMathFunc::mathIntersectPointToPlane(a, b, nzz, mid, out, over), 1);
  EXPECT_EQ(out[2], 1.25);
  EXPECT_EQ(over, 0.0);
  EXPECT_EQ(CMathFunc::mathIntersectPointToPlane(a, a, nzz, mid, out, over), 0);
  EXPECT_EQ(out[2], 0.0);
  // No plane without a normal, and none met by a segment lying along it; each answer 0 with
  // the point and the overshoot at 0.
  double zeroNormal[3] = {0, 0, 0}, nx[3] = {1, 0, 0};
  double dz[3] = {0, 0, 1};
  out[2] = 7;
  EXPECT_EQ(CMathFunc::mathIntersectPointToPlane(dz, p0, zeroNormal, q, out), 0);
  EXPECT_EQ(out[2], 0.0);
  for (double* normal : {zeroNormal, nx}) {
    out[2] = 7;
    over = 7;
    EXPECT_EQ(CMathFunc::mathIntersectPointToPlane(a, b, normal, mid, out, over), 0);
    EXPECT_EQ(out[2], 0.0);
    EXPECT_EQ(over, 0.0);
  }
}

TEST(MathFuncIntersect, Lines3D) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  const double c[3] = {5, -1, 0.001}, d[3] = {5, 1, 0.001};
  double dist = -1, out[3];
  EXPECT_EQ(CMathFunc::mathIntersectLine(a, b, c, d, 0.01, dist, out), 1);
  EXPECT_NEAR(dist, 0.001, 1e-15);
  EXPECT_NEAR(out[0], 5, 1e-12);
  EXPECT_NEAR(out[1], 0, 1e-12);
  EXPECT_NEAR(out[2], 0.001, 1e-15);
  dist = -1;
  EXPECT_EQ(CMathFunc::mathIntersectLine(a, b, c, d, 0.0001, dist, out), 0);
  EXPECT_NEAR(dist, 0.001, 1e-15);
  EXPECT_EQ(out[0], 0.0);

  // Segments: the same lines, but the crossing lies beyond the first segment.
  const double e[3] = {2, -1, 0}, f[3] = {2, 1, 0};
  EXPECT_EQ(CMathFunc::mathIntersectLine2(a, b, e, f, 0.01, dist, out), 0);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(CMathFunc::mathIntersectLine(a, b, e, f, 0.01, dist, out), 1);
  EXPECT_NEAR(out[0], 2, 1e-12);
  EXPECT_NEAR(out[1], 0, 1e-12);
  const double g[3] = {0.5, -1, 0}, h[3] = {0.5, -0.2, 0};  // stops short of the first
  EXPECT_EQ(CMathFunc::mathIntersectLine2(a, b, g, h, 0.01, dist, out), 0);
  const double k[3] = {0.5, -1, 0}, l[3] = {0.5, 1, 0};
  EXPECT_EQ(CMathFunc::mathIntersectLine2(a, b, k, l, 0.01, dist, out), 1);
  EXPECT_NEAR(out[0], 0.5, 1e-12);
  EXPECT_NEAR(out[1], 0.0, 1e-12);

  // Parallel lines: refused and dist not written.
  const double m[3] = {0, 1, 0}, n[3] = {3, 1, 0};
  dist = 42;
  EXPECT_EQ(CMathFunc::mathIntersectLine(a, b, m, n, 1, dist, out), 0);
  EXPECT_EQ(dist, 42.0);
  EXPECT_EQ(CMathFunc::mathIntersectLine2(a, b, m, n, 1, dist, out), 0);
  EXPECT_EQ(dist, 42.0);

  // Lines in general position, each crossing in a different coordinate plane: the point lies
  // on both lines.
  struct Case {
    double a[3], b[3], c[3], d[3];
  };
  const Case cases[] = {
      {{1, 2, 3}, {4, 6, 3}, {0, 10, 3}, {4, 2, 3}},       // XY plane
      {{1, 0, 2}, {3, 0, 7}, {0, 0, 9}, {5, 0, 4}},        // XZ plane
      {{0, 1, 2}, {0, 3, 7}, {0, 0, 9}, {0, 5, 4}},        // YZ plane
      {{1, 1, 1}, {2, 3, 4}, {1, 1, 1}, {-1, 2, 0.5}},     // tilted, meeting at (1, 1, 1)
  };
  for (const Case& cs : cases) {
    ASSERT_EQ(CMathFunc::mathIntersectLine(cs.a, cs.b, cs.c, cs.d, 1e-9, dist, out), 1);
    EXPECT_NEAR(dist, 0.0, 1e-12);
    const double d1[3] = {cs.b[0] - cs.a[0], cs.b[1] - cs.a[1], cs.b[2] - cs.a[2]};
    const double d2[3] = {cs.d[0] - cs.c[0], cs.d[1] - cs.c[1], cs.d[2] - cs.c[2]};
    EXPECT_NEAR(lineDistance(cs.a, d1, out), 0.0, 1e-12);
    EXPECT_NEAR(lineDistance(cs.c, d2, out), 0.0, 1e-12);
  }
}

}  // namespace
