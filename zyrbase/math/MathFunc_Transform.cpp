// CMathFunc: points between the global and a user coordinate system, cylinder coordinates
// about an axis, and the area and centroid of a plane polygon.
#include <cmath>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/platform/ZyrAssert.h"

void CMathFunc::mathTranUCS(const double ax[3], const double ay[3], const double az[3], int n,
                            double pts[][3]) {
  for (int i = 0; i < n; ++i) {
    const double p[3] = {pts[i][0], pts[i][1], pts[i][2]};
    pts[i][0] = mathVecDot(p, ax);
    pts[i][1] = mathVecDot(p, ay);
    pts[i][2] = mathVecDot(p, az);
  }
}

void CMathFunc::mathGCS2UCS(double& x, double& y, double& z, const double m[3][3]) {
  const double p[3] = {x, y, z};
  x = mathVecDot(m[0], p);
  y = mathVecDot(m[1], p);
  z = mathVecDot(m[2], p);
}

void CMathFunc::mathUCS2GCS(double& x, double& y, double& z, const double m[3][3]) {
  const double p[3] = {x, y, z};
  x = m[0][0] * p[0] + m[1][0] * p[1] + m[2][0] * p[2];
  y = m[0][1] * p[0] + m[1][1] * p[1] + m[2][1] * p[2];
  z = m[0][2] * p[0] + m[1][2] * p[1] + m[2][2] * p[2];
}

void CMathFunc::mathConvertToCylinderCoordi(const double p[3], double out[3], const double a[3],
                                            const double b[3], const double ref[3]) {
  double u[3];
  if (!mathNormalize(b[0] - a[0], b[1] - a[1], b[2] - a[2], u[0], u[1], u[2])) {
    // An axis of no length has no direction: the distance from its point, at angle and
    // height 0.
    out[0] = mathDistanceToPoint(p, a);
    out[1] = 0.0;
    out[2] = 0.0;
    return;
  }
  const double r = mathDistanceFromIntersectPointToLine(a, b, p);
  double f[3];
  mathPLCrossPoint(a[0], a[1], a[2], u[0], u[1], u[2], p[0], p[1], p[2], f[0], f[1], f[2]);

  double d1[3] = {p[0] - f[0], p[1] - f[1], p[2] - f[2]};
  double d2[3] = {d1[0], d1[1], d1[2]};
  mathRotate(90.0, u[0], u[1], u[2], d2[0], d2[1], d2[2]);
  double dr[3] = {ref[0] - a[0], ref[1] - a[1], ref[2] - a[2]};

  double a1 = 0.0, a2 = 0.0;
  if (mathNormalize(d1, d1) && mathNormalize(d2, d2) && mathNormalize(dr, dr)) {
    a1 = mathCrossAngle(dr, d1);
    a2 = mathCrossAngle(dr, d2);
  }
  // d2 leads d1 by a quarter turn: the angle to d2 tells on which side of dr the point lies.
  double theta = 0.0;
  if (std::fabs(a2 - a1 - 90.0) < 0.001)
    theta = a1;
  else if (std::fabs(a2 + a1 - 270.0) < 0.001)
    theta = a1;
  else if (std::fabs(a2 - a1 + 90.0) < 0.001)
    theta = 360.0 - a1;
  else if (std::fabs(a2 + a1 - 90.0) < 0.001)
    theta = 360.0 - a1;

  // The axial position is signed by the side of a on which the foot lies along u.
  const double h = mathLength(f[0], f[1], f[2], a[0], a[1], a[2]);
  const double along = (f[0] - a[0]) * u[0] + (f[1] - a[1]) * u[1] + (f[2] - a[2]) * u[2];
  out[0] = r;
  out[1] = theta;
  out[2] = along < 0.0 ? -h : h;
}

int CMathFunc::mathPolyCentroid(int n, const double* x, const double* y, double& cx,
                                double& cy, double& area) {
  cx = cy = area = 0.0;
  if (n < 3) return 0;
  ZYR_ASSERT(x != nullptr && y != nullptr);
  if (x == nullptr || y == nullptr) return 0;
  // About the first vertex: far from the origin the products of absolute coordinates would
  // cancel away the digits of a small polygon.
  const double x0 = x[0], y0 = y[0];
  double S = 0.0, Sx = 0.0, Sy = 0.0;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = x[i] - x0, yi = y[i] - y0, xj = x[j] - x0, yj = y[j] - y0;
    const double c = xj * yi - xi * yj;
    S += c;
    Sx += (xi + xj) * c;
    Sy += (yi + yj) * c;
  }
  if (S == 0.0) return 0;
  area = std::fabs(S) / 2.0;
  cx = x0 + Sx / (3.0 * S);
  cy = y0 + Sy / (3.0 * S);
  return 1;
}
