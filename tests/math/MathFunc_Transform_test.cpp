// CMathFunc: user coordinate systems, cylinder coordinates and the polygon centroid, checked
// against hand values, rotation matrices and the decomposition of shapes into rectangles.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/math/MathFunc.h"

namespace {

TEST(MathFuncTransform, UcsRoundTripAndQuarterTurn) {
  const double quarter[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  double x = 1, y = 0, z = 0;
  CMathFunc::mathGCS2UCS(x, y, z, quarter);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, -1.0);
  EXPECT_EQ(z, 0.0);
  CMathFunc::mathUCS2GCS(x, y, z, quarter);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 0.0);

  // An orthonormal frame from a rotation about (1, 2, 2) by 50 degrees: its rows are the
  // turned global axes, and the two transforms undo each other.
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (auto& row : m) CMathFunc::mathRotate(50, 1, 2, 2, row[0], row[1], row[2]);
  const double p[3] = {3.5, -2, 7.25};
  x = p[0], y = p[1], z = p[2];
  CMathFunc::mathGCS2UCS(x, y, z, m);
  // The UCS coordinates are the projections on the axes; the length is kept.
  EXPECT_NEAR(x, m[0][0] * p[0] + m[0][1] * p[1] + m[0][2] * p[2], 1e-12);
  EXPECT_NEAR(CMathFunc::mathLength(x, y, z), CMathFunc::mathLength(p[0], p[1], p[2]), 1e-12);
  CMathFunc::mathUCS2GCS(x, y, z, m);
  EXPECT_NEAR(x, p[0], 1e-12);
  EXPECT_NEAR(y, p[1], 1e-12);
  EXPECT_NEAR(z, p[2], 1e-12);

  // mathTranUCS gives the same coordinates for each point of an array.
  double pts[2][3] = {{p[0], p[1], p[2]}, {-1, 4, 0.5}};
  CMathFunc::mathTranUCS(m[0], m[1], m[2], 2, pts);
  x = p[0], y = p[1], z = p[2];
  CMathFunc::mathGCS2UCS(x, y, z, m);
  EXPECT_NEAR(pts[0][0], x, 1e-12);
  EXPECT_NEAR(pts[0][1], y, 1e-12);
  EXPECT_NEAR(pts[0][2], z, 1e-12);
  x = -1, y = 4, z = 0.5;
  CMathFunc::mathGCS2UCS(x, y, z, m);
  EXPECT_NEAR(pts[1][1], y, 1e-12);

  double untouched[1][3] = {{1, 2, 3}};
  CMathFunc::mathTranUCS(m[0], m[1], m[2], 0, untouched);
  EXPECT_EQ(untouched[0][0], 1.0);
  EXPECT_EQ(untouched[0][2], 3.0);
}

TEST(MathFuncTransform, CylinderCoordinates) {
  struct Case {
    double p[3], a[3], b[3], ref[3];
    double r, theta, h;
  };
  const Case cases[] = {
      {{0, 2, 5}, {0, 0, 0}, {0, 0, 10}, {1, 0, 0}, 2, 90, 5},
      {{0, -2, 5}, {0, 0, 0}, {0, 0, 10}, {1, 0, 0}, 2, 270, 5},
      {{2, 0, -3}, {0, 0, 0}, {0, 0, 10}, {1, 0, 0}, 2, 0, -3},
      {{-1, 1, 2}, {0, 0, 0}, {0, 0, 10}, {1, 0, 0}, std::sqrt(2.0), 135, 2},
      {{5, 3, 5}, {5, 5, 0}, {5, 5, 10}, {6, 5, 0}, 2, 270, 5},
      // An axis along -Z: counter-clockwise about it is clockwise seen from above.
      {{0, 2, -4}, {0, 0, 0}, {0, 0, -10}, {1, 0, 0}, 2, 270, 4},
      // A horizontal axis along X: the foot lies behind the axis's first point.
      {{-3, 0, 2}, {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, 2, 90, -3},
      {{4, 0, 2}, {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, 2, 90, 4},
      // On the axis: no angle.
      {{0, 0, 7}, {0, 0, 0}, {0, 0, 10}, {1, 0, 0}, 0, 0, 7},
  };
  for (const Case& c : cases) {
    double p[3] = {c.p[0], c.p[1], c.p[2]};
    double out[3];
    CMathFunc::mathConvertToCylinderCoordi(p, out, c.a, c.b, c.ref);
    EXPECT_NEAR(out[0], c.r, 1e-12) << c.p[0] << "," << c.p[1] << "," << c.p[2];
    EXPECT_NEAR(out[1], c.theta, 1e-9) << c.p[0] << "," << c.p[1] << "," << c.p[2];
    EXPECT_NEAR(out[2], c.h, 1e-12) << c.p[0] << "," << c.p[1] << "," << c.p[2];
    EXPECT_EQ(p[0], c.p[0]);
    EXPECT_EQ(p[1], c.p[1]);
    EXPECT_EQ(p[2], c.p[2]);
  }

  // A tilted axis: the coordinates rebuild the point (foot + r along the turned reference).
  const double a[3] = {1, 2, 3}, b[3] = {2, 4, 5};  // direction (1, 2, 2) / 3
  const double u[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3};
  const double ref[3] = {1 + 2.0 / 3, 2 + 1.0 / 3, 3 - 2.0 / 3};  // a + (2, 1, -2) / 3
  for (double deg : {20.0, 110.0, 200.0, 330.0}) {
    double q[3] = {2.0 / 3, 1.0 / 3, -2.0 / 3};
    CMathFunc::mathRotate(deg, u[0], u[1], u[2], q[0], q[1], q[2]);
    const double p[3] = {a[0] + 1.5 * q[0] + 2 * u[0], a[1] + 1.5 * q[1] + 2 * u[1],
                         a[2] + 1.5 * q[2] + 2 * u[2]};
    double out[3];
    CMathFunc::mathConvertToCylinderCoordi(p, out, a, b, ref);
    EXPECT_NEAR(out[0], 1.5, 1e-12) << deg;
    EXPECT_NEAR(out[1], deg, 1e-9) << deg;
    EXPECT_NEAR(out[2], 2.0, 1e-12) << deg;
  }

  // An axis of no length has no direction: the distance from its point, angle and height 0.
  const double p[3] = {3, 4, 0}, o[3] = {0, 0, 0}, x[3] = {1, 0, 0};
  double out[3] = {9, 9, 9};
  CMathFunc::mathConvertToCylinderCoordi(p, out, o, o, x);
  EXPECT_EQ(out[0], 5.0);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_EQ(out[2], 0.0);
}

TEST(MathFuncTransform, PolygonCentroid) {
  const double sx[4] = {0, 2, 2, 0}, sy[4] = {0, 0, 2, 2};
  const double cwx[4] = {0, 0, 2, 2}, cwy[4] = {0, 2, 2, 0};
  double cx, cy, area;
  EXPECT_EQ(CMathFunc::mathPolyCentroid(4, sx, sy, cx, cy, area), 1);
  EXPECT_EQ(cx, 1.0);
  EXPECT_EQ(cy, 1.0);
  EXPECT_EQ(area, 4.0);
  EXPECT_EQ(CMathFunc::mathPolyCentroid(4, cwx, cwy, cx, cy, area), 1);
  EXPECT_EQ(cx, 1.0);
  EXPECT_EQ(cy, 1.0);
  EXPECT_EQ(area, 4.0);

  // An L-shape: 4x1 flange plus 1x3 web, centroid by composite areas.
  const double lx[6] = {0, 4, 4, 1, 1, 0}, ly[6] = {0, 0, 1, 1, 4, 4};
  EXPECT_EQ(CMathFunc::mathPolyCentroid(6, lx, ly, cx, cy, area), 1);
  EXPECT_NEAR(area, 7.0, 1e-12);
  EXPECT_NEAR(cx, (4 * 2.0 + 3 * 0.5) / 7, 1e-12);
  EXPECT_NEAR(cy, (4 * 0.5 + 3 * 2.5) / 7, 1e-12);

  // A triangle away from the origin: the centroid is the mean of its corners.
  const double tx[3] = {10, 16, 11}, ty[3] = {-3, -2, 4};
  EXPECT_EQ(CMathFunc::mathPolyCentroid(3, tx, ty, cx, cy, area), 1);
  EXPECT_NEAR(cx, 37.0 / 3, 1e-12);
  EXPECT_NEAR(cy, -1.0 / 3, 1e-12);
  EXPECT_NEAR(area, CMathFunc::mathArea2d(10, -3, 16, -2, 11, 4), 1e-12);

  // Small polygons far from the origin: a 2 x 2 square and an L (the composite-area figures
  // above) moved out to 1e6 and 1e8. In absolute coordinates the products cancelled their
  // digits away (the square's centroid 1e-4 off at 2e6, nothing left at 1e8).
  for (const double far : {1e6, 2e6, 1e8}) {
    SCOPED_TRACE(far);
    double fx[6], fy[6];
    for (int k = 0; k < 4; ++k) fx[k] = sx[k] + far, fy[k] = sy[k] - far;
    EXPECT_EQ(CMathFunc::mathPolyCentroid(4, fx, fy, cx, cy, area), 1);
    EXPECT_EQ(cx, far + 1.0);
    EXPECT_EQ(cy, 1.0 - far);
    EXPECT_EQ(area, 4.0);
    for (int k = 0; k < 6; ++k) fx[k] = lx[k] + far, fy[k] = ly[k] + far;
    EXPECT_EQ(CMathFunc::mathPolyCentroid(6, fx, fy, cx, cy, area), 1);
    EXPECT_NEAR(area, 7.0, 1e-12);
    EXPECT_NEAR(cx - far, (4 * 2.0 + 3 * 0.5) / 7, 1e-12 * far);
    EXPECT_NEAR(cy - far, (4 * 0.5 + 3 * 2.5) / 7, 1e-12 * far);
  }

  const double colx[3] = {0, 1, 2}, coly[3] = {0, 1, 2};
  cx = cy = area = 5;
  EXPECT_EQ(CMathFunc::mathPolyCentroid(3, colx, coly, cx, cy, area), 0);
  EXPECT_EQ(cx, 0.0);
  EXPECT_EQ(cy, 0.0);
  EXPECT_EQ(area, 0.0);
  cx = cy = area = 5;
  EXPECT_EQ(CMathFunc::mathPolyCentroid(2, sx, sy, cx, cy, area), 0);
  EXPECT_EQ(area, 0.0);
  EXPECT_EQ(CMathFunc::mathPolyCentroid(0, nullptr, nullptr, cx, cy, area), 0);
}

}  // namespace
