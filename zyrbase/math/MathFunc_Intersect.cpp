// CMathFunc: crossings of 2D lines and segments, of a 3D line or segment with a plane, and of
// two 3D lines or segments that may pass each other within a tolerance.
#include <cmath>

#include "zyrbase/math/MathFunc.h"

namespace {

// The crossing parameter along the line c + t * u2 with the line a + s * u1, solved in the
// coordinate plane where the two directions are least parallel (ties: XY, XZ, YZ).
double crossingParameter(const double a[3], const double u1[3], const double c[3],
                         const double u2[3]) {
  const double ez = u2[0] * u1[1] - u1[0] * u2[1];
  const double ey = u2[0] * u1[2] - u1[0] * u2[2];
  const double ex = u2[1] * u1[2] - u1[1] * u2[2];
  const double az = std::fabs(ez), ay = std::fabs(ey), ax = std::fabs(ex);
  if (az >= ay && az >= ax) return (u1[0] * (c[1] - a[1]) - u1[1] * (c[0] - a[0])) / ez;
  if (ay >= ax) return (u1[0] * (c[2] - a[2]) - u1[2] * (c[0] - a[0])) / ey;
  return (u1[1] * (c[2] - a[2]) - u1[2] * (c[1] - a[1])) / ex;
}

struct LinePair {
  double u1[3], u2[3];
  double dist;
};

// Unit directions of ab and cd and the length of their common perpendicular; false when a
// line has no length or the directions' cross product is shorter than the parallel limit.
bool prepareLines(const double a[3], const double b[3], const double c[3], const double d[3],
                  double parallelLimit, LinePair& lp) {
  if (!CMathFunc::mathNormalize(b[0] - a[0], b[1] - a[1], b[2] - a[2], lp.u1[0], lp.u1[1],
                                lp.u1[2]))
    return false;
  if (!CMathFunc::mathNormalize(d[0] - c[0], d[1] - c[1], d[2] - c[2], lp.u2[0], lp.u2[1],
                                lp.u2[2]))
    return false;
  double w[3];
  CMathFunc::mathCross(lp.u1, lp.u2, w);
  const double s = CMathFunc::mathLength(w[0], w[1], w[2]);
  if (s < parallelLimit) return false;
  const double ca[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  lp.dist = std::fabs(CMathFunc::mathVecDot(ca, w)) / s;
  return true;
}

}  // namespace

int CMathFunc::mathIntersectLine2D(double x1, double y1, double x2, double y2, double x3,
                                   double y3, double x4, double y4, double& ox, double& oy,
                                   int segments) {
  ox = oy = 0.0;
  double u1x, u1y, u2x, u2y;
  if (!mathNormalize(x2 - x1, y2 - y1, u1x, u1y)) return 0;
  if (!mathNormalize(x4 - x3, y4 - y3, u2x, u2y)) return 0;
  if (std::fabs(u1x * u2y - u1y * u2x) < 1e-4) return 0;
  const double t2 = (u1x * (y3 - y1) - u1y * (x3 - x1)) / (u2x * u1y - u1x * u2y);
  if (segments != 0) {
    const double L2 = mathLength(x3, y3, x4, y4);
    if (t2 < -1e-7 * L2 || t2 > L2 + 1e-7 * L2) return 0;
    const double L1 = mathLength(x1, y1, x2, y2);
    const double t1 = (u2x * (y1 - y3) - u2y * (x1 - x3)) / (u1x * u2y - u2x * u1y);
    if (t1 < -1e-7 * L1 || t1 > L1 + 1e-7 * L1) return 0;
  }
  ox = x3 + u2x * t2;
  oy = y3 + u2y * t2;
  return 1;
}

// The 3D crossings build their point in a local result that starts at zero and is copied out
// last, so a caller may pass an input array as the output as well.
namespace {

struct Result3 {
  double pt[3] = {0.0, 0.0, 0.0};
  int answer(int ok, double out[3]) const {
    for (int i = 0; i < 3; ++i) out[i] = pt[i];
    return ok;
  }
};

}  // namespace

int CMathFunc::mathIntersectPointToPlane(double dir[3], const double p0[3], double n[3],
                                         const double q[3], double out[3]) {
  Result3 r;
  if (!mathNormalize(dir, dir)) return r.answer(0, out);
  if (!mathNormalize(n, n)) return r.answer(0, out);
  const double k = mathVecDot(dir, n);
  if (std::fabs(k) <= 1e-7) return r.answer(0, out);
  const double t = (mathVecDot(n, q) - mathVecDot(n, p0)) / k;
  for (int i = 0; i < 3; ++i) r.pt[i] = p0[i] + t * dir[i];
  return r.answer(1, out);
}

int CMathFunc::mathIntersectPointToPlane(const double a[3], const double b[3], double n[3],
                                         const double q[3], double out[3], double& over) {
  Result3 r;
  over = 0.0;
  const double L = mathDistanceToPoint(a, b);
  if (L < 1e-10) return r.answer(0, out);
  const double u[3] = {(b[0] - a[0]) / L, (b[1] - a[1]) / L, (b[2] - a[2]) / L};
  if (!mathNormalize(n, n)) return r.answer(0, out);
  const double k = mathVecDot(u, n);
  if (std::fabs(k) <= 1e-7) return r.answer(0, out);
  const double t = (mathVecDot(n, q) - mathVecDot(n, a)) / k;
  for (int i = 0; i < 3; ++i) r.pt[i] = a[i] + t * u[i];
  if (t < 0.0)
    over = std::fabs(t);
  else if (t > L)
    over = std::fabs(t) - L;
  return r.answer(1, out);
}

int CMathFunc::mathIntersectLine(const double a[3], const double b[3], const double c[3],
                                 const double d[3], double tol, double& dist, double out[3]) {
  Result3 r;
  LinePair lp;
  if (!prepareLines(a, b, c, d, 1e-4, lp)) return r.answer(0, out);
  dist = lp.dist;
  if (dist > tol) return r.answer(0, out);
  const double t = crossingParameter(a, lp.u1, c, lp.u2);
  for (int i = 0; i < 3; ++i) r.pt[i] = c[i] + t * lp.u2[i];
  return r.answer(1, out);
}

int CMathFunc::mathIntersectLine2(const double a[3], const double b[3], const double c[3],
                                  const double d[3], double tol, double& dist, double out[3]) {
  Result3 r;
  const double L1 = mathDistanceToPoint(a, b);
  const double L2 = mathDistanceToPoint(c, d);
  LinePair lp;
  if (!prepareLines(a, b, c, d, 1e-6, lp)) return r.answer(0, out);
  dist = lp.dist;
  if (dist > tol) return r.answer(0, out);
  // The crossing's distance along the first segment: the same solve with the lines swapped.
  const double s1 = crossingParameter(c, lp.u2, a, lp.u1);
  if (s1 < -1e-10 || s1 > L1 + 1e-10) return r.answer(0, out);
  const double t = crossingParameter(a, lp.u1, c, lp.u2);
  if (t < -1e-10 || t > L2 + 1e-10) return r.answer(0, out);
  for (int i = 0; i < 3; ++i) r.pt[i] = c[i] + t * lp.u2[i];
  return r.answer(1, out);
}
