// CMathFunc: perpendicular feet on lines, the plane through three points, and distances from
// a point to segments, lines and planes and between two lines.
#include <cmath>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/RescaledLength.h"

namespace {

// Distance from p along the line a->b to its foot, with the line's unit vector; t = 0 when
// the line has no direction (the foot is then a).
double footParameter(const double a[3], const double b[3], const double p[3], double u[3]) {
  CMathFunc::mathNormalize(b[0] - a[0], b[1] - a[1], b[2] - a[2], u[0], u[1], u[2]);
  const double nz = CMathFunc::m_NormalZero;
  if (std::fabs(u[0]) < nz && std::fabs(u[1]) < nz && std::fabs(u[2]) < nz) return 0.0;
  const double w[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  return CMathFunc::mathVecDot(w, u) / CMathFunc::mathVecDot(u, u);
}

double distanceToFoot(const double a[3], const double u[3], double t, const double p[3]) {
  return CMathFunc::mathLength(p[0], p[1], p[2], a[0] + t * u[0], a[1] + t * u[1],
                               a[2] + t * u[2]);
}

}  // namespace

void CMathFunc::mathPLCrossPoint(double ax, double ay, double az, double dx, double dy,
                                 double dz, double px, double py, double pz, double& fx,
                                 double& fy, double& fz) {
  double t;
  mathPLCrossPoint(ax, ay, az, dx, dy, dz, px, py, pz, fx, fy, fz, t);
}

void CMathFunc::mathPLCrossPoint(double ax, double ay, double az, double dx, double dy,
                                 double dz, double px, double py, double pz, double& fx,
                                 double& fy, double& fz, double& t) {
  // A direction of no length defines no line: its foot is the given point of the line, at
  // parameter 0, instead of a division by zero.
  if (mathLength(dx, dy, dz) < m_NormalZero) {
    fx = ax;
    fy = ay;
    fz = az;
    t = 0.0;
    return;
  }
  t = ((px - ax) * dx + (py - ay) * dy + (pz - az) * dz) / (dx * dx + dy * dy + dz * dz);
  fx = ax + t * dx;
  fy = ay + t * dy;
  fz = az + t * dz;
}

int CMathFunc::mathPlaneEquation(const double p1[3], const double p2[3], const double p3[3],
                                 double& a, double& b, double& c, double& d) {
  a = b = c = d = 0.0;
  const double x1 = p1[0], y1 = p1[1], z1 = p1[2];
  // The normal (p2 - p1) x (p3 - p1), on the offsets from p1: expanded over the absolute
  // coordinates, its terms are products of the coordinates that cancel down to the normal,
  // and a small triangle far from the origin kept only their rounding (1 across about 1e6:
  // the normal 5e-7 off its direction, 0.01 across: 1e-5).
  double u[3] = {p2[0] - x1, p2[1] - y1, p2[2] - z1};
  double v[3] = {p3[0] - x1, p3[1] - y1, p3[2] - z1};
  double A = u[1] * v[2] - u[2] * v[1];
  double B = u[2] * v[0] - u[0] * v[2];
  double C = u[0] * v[1] - u[1] * v[0];
  // Offsets beyond about 1e154 give a normal that overflows: each offset is then taken over a
  // power of two near its largest component (exact), which keeps the normal's direction.
  if (!std::isfinite(A) || !std::isfinite(B) || !std::isfinite(C)) {
    const double su = rescaled_length::PowerOfTwoScale(rescaled_length::Largest(u[0], u[1], u[2]));
    const double sv = rescaled_length::PowerOfTwoScale(rescaled_length::Largest(v[0], v[1], v[2]));
    for (int k = 0; k < 3; ++k) {
      u[k] *= su;
      v[k] *= sv;
    }
    A = u[1] * v[2] - u[2] * v[1];
    B = u[2] * v[0] - u[0] * v[2];
    C = u[0] * v[1] - u[1] * v[0];
  }
  // Its length through mathLength, which scales components whose squares overflow.
  const double L = mathLength(A, B, C);
  if (L < m_NormalZero) return 0;
  a = A / L;
  b = B / L;
  c = C / L;
  d = -(a * x1 + b * y1 + c * z1);
  return 1;
}

double CMathFunc::mathDistanceToLine(const double a[3], const double b[3], const double p[3]) {
  double u[3];
  const double t = footParameter(a, b, p, u);
  const double L = mathDistanceToPoint(a, b);
  if (t <= 0.0) return mathDistanceToPoint(p, a);
  if (t >= L) return mathDistanceToPoint(p, b);
  return distanceToFoot(a, u, t, p);
}

double CMathFunc::mathDistanceToLine2D(double x1, double y1, double x2, double y2, double px,
                                       double py) {
  const double a[3] = {x1, y1, 0.0}, b[3] = {x2, y2, 0.0}, p[3] = {px, py, 0.0};
  return mathDistanceToLine(a, b, p);
}

double CMathFunc::mathDistanceFromIntersectPointToLine(const double a[3], const double b[3],
                                                       const double p[3]) {
  double u[3];
  const double t = footParameter(a, b, p, u);
  return distanceToFoot(a, u, t, p);
}

double CMathFunc::mathDistanceToPlane(double a, double b, double c, double d, double x,
                                      double y, double z) {
  const double L = mathSqrt(a * a + b * b + c * c);
  if (L < m_NormalZero) return -1.0;
  return std::fabs(a * x + b * y + c * z + d) / L;
}

double CMathFunc::mathDistanceToPlaneWithSign(double a, double b, double c, double d, double x,
                                              double y, double z) {
  const double L = mathSqrt(a * a + b * b + c * c);
  if (L < m_NormalZero) return -1.0;
  return (a * x + b * y + c * z + d) / L;
}

int CMathFunc::mathIncludePointInPlane(const double p1[3], const double p2[3],
                                       const double p3[3], const double p[3], double tol) {
  double a, b, c, d;
  if (!mathPlaneEquation(p1, p2, p3, a, b, c, d)) return 0;
  return mathDistanceToPlane(a, b, c, d, p[0], p[1], p[2]) < tol ? 1 : 0;
}

double CMathFunc::mathDistanceLine(const double a[3], const double b[3], const double c[3],
                                   const double d[3]) {
  double u1[3], u2[3];
  if (!mathNormalize(b[0] - a[0], b[1] - a[1], b[2] - a[2], u1[0], u1[1], u1[2])) return -1.0;
  if (!mathNormalize(d[0] - c[0], d[1] - c[1], d[2] - c[2], u2[0], u2[1], u2[2])) return -1.0;
  double w[3];
  mathCross(u1, u2, w);
  const double s = mathLength(w[0], w[1], w[2]);
  if (s < 1e-7) return -1.0;
  const double ca[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  return std::fabs(mathVecDot(ca, w)) / s;
}
