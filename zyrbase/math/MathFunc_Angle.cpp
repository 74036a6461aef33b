// CMathFunc: direction and cross angles, lengths and distances, triangle and polygon areas,
// and unit vectors.
#include <cmath>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/RescaledLength.h"
#include "zyrbase/platform/ZyrAssert.h"

double CMathFunc::GetAngle(double x1, double y1, double x2, double y2, int full) {
  if (mathLength(x1, y1, x2, y2) < 0.001) return 0.0;
  // The direction reversed: the sign tests below read the second point's side from it.
  const double dx = x1 - x2;
  const double dy = y1 - y2;
  if (std::fabs(dx) < m_NormalZero) {
    if (dy < -m_NormalZero) return 90.0;
    return full == 0 ? -90.0 : 270.0;
  }
  if (std::fabs(dy) < m_NormalZero) {
    if (dx < -m_NormalZero) return 0.0;
    return full == 0 ? 0.0 : 180.0;
  }
  const double a = std::atan(dy / dx) * m_trang;
  if (full == 0) return a;
  const double aa = std::fabs(a);
  if (dx < 0.0 && dy < 0.0) return aa;
  if (dx < 0.0 && dy > 0.0) {
    // Just below the positive X axis 360 - |a| rounds to 360, which is the direction 0.
    const double below = 360.0 - aa;
    return below < 360.0 ? below : 0.0;
  }
  if (dx > 0.0 && dy > 0.0) return 180.0 + aa;
  return 180.0 - aa;
}

double CMathFunc::mathCrossAngle(const double a[3], const double b[3]) {
  return mathAcos(mathDot(a, b)) * m_trang;
}

double CMathFunc::mathCrossAngleNormalize(const double a[3], const double b[3]) {
  const double la = mathLength(a[0], a[1], a[2]);
  const double lb = mathLength(b[0], b[1], b[2]);
  if (la < 1e-10 || lb < 1e-10) {
    ZYR_ASSERT(la >= 1e-10 && lb >= 1e-10);
    return 0.0;
  }
  const double ua[3] = {a[0] / la, a[1] / la, a[2] / la};
  const double ub[3] = {b[0] / lb, b[1] / lb, b[2] / lb};
  return mathCrossAngle(ua, ub);
}

double CMathFunc::mathCrossAngleNormalizeWithSign(const double a[3], const double b[3]) {
  const double angle = mathCrossAngleNormalize(a, b);
  // The sign is read from the normal of the unit vectors, so the bounds below judge the sine of
  // the angle whatever the lengths: the normal of two vectors 1e-6 long is 1e-12 long, and every
  // component fell below them.
  double ua[3], ub[3];
  if (!mathNormalize(a, ua) || !mathNormalize(b, ub)) return angle;
  double n[3];
  mathNormal(ua, ub, n);
  double component = n[1];
  if (std::fabs(n[2]) > 1e-10)
    component = n[2];
  else if (std::fabs(n[0]) > 1e-10)
    component = n[0];
  return component < 0.0 ? -angle : angle;
}

double CMathFunc::mathCrossAngle2D(double x1, double y1, double x2, double y2) {
  return mathAcos(mathDot(x1, y1, x2, y2)) * m_trang;
}

double CMathFunc::mathCrossAngle2D(const double a[3], const double b[3]) {
  ZYR_ASSERT(a[2] == 0.0 && b[2] == 0.0);
  const double angle = mathAcos(mathDot(a, b));
  double c[3];
  mathCross(a, b, c);
  // c . (0, 0, 1) > 0: b lies counter-clockwise of a.
  return c[2] > 0.0 ? angle * m_trang : -angle * m_trang;
}

double CMathFunc::mathLength(double x, double y, double z) {
  return rescaled_length::Length(std::sqrt(x * x + y * y + z * z), x, y, z);
}

double CMathFunc::mathLength(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return rescaled_length::Length(std::sqrt(dx * dx + dy * dy), dx, dy, 0.0);
}

double CMathFunc::mathLength(double x1, double y1, double z1, double x2, double y2, double z2) {
  return mathLength(x2 - x1, y2 - y1, z2 - z1);
}

double CMathFunc::mathDistanceToPoint(const double p[3], const double q[3]) {
  return mathLength(p[0], p[1], p[2], q[0], q[1], q[2]);
}

namespace {

// Heron's formula on the three side lengths; collinear points give 0.
double heronArea(double a, double b, double c) {
  double scale = 1.0;
  const double product = rescaled_length::HeronProduct(a, b, c, scale);
  return product < 0.0 ? 0.0 : std::sqrt(product) / scale / scale;
}

}  // namespace

double CMathFunc::mathArea(const double p1[3], const double p2[3], const double p3[3]) {
  return heronArea(mathDistanceToPoint(p1, p2), mathDistanceToPoint(p2, p3),
                   mathDistanceToPoint(p3, p1));
}

double CMathFunc::mathArea2d(double x1, double y1, double x2, double y2, double x3, double y3) {
  return heronArea(mathLength(x1, y1, x2, y2), mathLength(x2, y2, x3, y3),
                   mathLength(x3, y3, x1, y1));
}

double CMathFunc::mathArea2d(int n, const double* x, const double* y) {
  if (n <= 0) return 0.0;
  ZYR_ASSERT(x != nullptr && y != nullptr);
  if (x == nullptr || y == nullptr) return 0.0;
  double ymin = y[0];
  for (int i = 1; i < n; ++i)
    if (y[i] < ymin) ymin = y[i];
  // Trapezoids down to the lowest y, closing edge included; the sign is the orientation.
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    sum += (x[i] - x[j]) * ((y[i] + y[j]) - 2.0 * ymin) / 2.0;
  }
  return std::fabs(sum);
}

int CMathFunc::mathNormalize(const double in[3], double out[3]) {
  const double len = mathLength(in[0], in[1], in[2]);
  if (len < m_NormalZero) return 0;
  const double x = in[0] / len;
  const double y = in[1] / len;
  const double z = in[2] / len;
  out[0] = x;
  out[1] = y;
  out[2] = z;
  return 1;
}

int CMathFunc::mathNormalize(double x, double y, double z, double& ox, double& oy, double& oz) {
  ox = oy = oz = 0.0;
  const double len = mathLength(x, y, z);
  if (len < m_NormalZero) return 0;
  ox = x / len;
  oy = y / len;
  oz = z / len;
  return 1;
}

int CMathFunc::mathNormalize(double x, double y, double& ox, double& oy) {
  ox = oy = 0.0;
  const double len = mathLength(x, y, 0.0);
  if (len < m_NormalZero) return 0;
  ox = x / len;
  oy = y / len;
  return 1;
}
