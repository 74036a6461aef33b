// CMathFunc: rotations of a point about the coordinate axes, about a direction through the
// origin or through a centre, and the two angles that turn a direction onto the Z axis.
#include <cmath>

#include "zyrbase/math/MathFunc.h"

namespace {

enum class Axis { X, Y, Z };

double snapTiny(double v) { return std::fabs(v) < 1e-10 ? 0.0 : v; }

void snapPoint(double& x, double& y, double& z) {
  x = snapTiny(x);
  y = snapTiny(y);
  z = snapTiny(z);
}

// One coordinate-axis rotation through the homogeneous matrix (row vector on the left).
void rotateAbout(Axis axis, double angle, double& x, double& y, double& z) {
  const double r = angle * CMathFunc::m_trrad;
  const double c = CMathFunc::mathCos(r);
  const double s = CMathFunc::mathSin(r);
  double m[4][4];
  CMathFunc::mathMxIdentity(m);
  switch (axis) {
    case Axis::X:
      m[1][1] = c;
      m[1][2] = s;
      m[2][1] = -s;
      m[2][2] = c;
      break;
    case Axis::Y:
      m[0][0] = c;
      m[0][2] = -s;
      m[2][0] = s;
      m[2][2] = c;
      break;
    case Axis::Z:
      m[0][0] = c;
      m[0][1] = s;
      m[1][0] = -s;
      m[1][1] = c;
      break;
  }
  const double v[4] = {x, y, z, 1.0};
  double out[4];
  CMathFunc::mathVecMult(v, m, out);
  x = out[0];
  y = out[1];
  z = out[2];
  snapPoint(x, y, z);
}

// alpha turns the direction about X into the XZ plane with z >= 0; beta is its tilt from Z
// towards X. They are asin(ay / r) (180 less that for az < 0) and asin(ax / len), taken
// through atan2 of the two sides: beside 90 degrees the arc sine of a ratio rounded to its
// last bit is off by up to 1.5e-8, so an axis within about 1e-7 of the XY plane or of the X
// axis was turned by that much (a point 1000 from it moved up to 4.8e-5 off).
void directionAngles(double ax, double ay, double az, double& alpha, double& beta) {
  alpha = 0.0;
  beta = 0.0;
  const double r = std::sqrt(ay * ay + az * az);
  if (r >= 1e-15) {
    alpha = std::atan2(ay, az) * CMathFunc::m_trang;
    if (az < 0.0 && alpha < 0.0) alpha += 360.0;  // 180 - asin runs from 90 up to 270
  }
  const double len = std::sqrt(ax * ax + ay * ay + az * az);
  if (len >= 1e-15) beta = std::atan2(ax, r) * CMathFunc::m_trang;
}

}  // namespace

void CMathFunc::mathRotateX(double angle, double& x, double& y, double& z) {
  rotateAbout(Axis::X, angle, x, y, z);
}

void CMathFunc::mathRotateY(double angle, double& x, double& y, double& z) {
  rotateAbout(Axis::Y, angle, x, y, z);
}

void CMathFunc::mathRotateZ(double angle, double& x, double& y, double& z) {
  rotateAbout(Axis::Z, angle, x, y, z);
}

void CMathFunc::mathRotate(double angle, double ax, double ay, double az, double& x, double& y,
                           double& z) {
  if (angle == 0.0) return;
  double alpha, beta;
  directionAngles(ax, ay, az, alpha, beta);
  // Lay the direction on +Z, turn about Z, and lay it back.
  if (alpha != 0.0) mathRotateX(alpha, x, y, z);
  if (beta != 0.0) mathRotateY(-beta, x, y, z);
  mathRotateZ(angle, x, y, z);
  if (beta != 0.0) mathRotateY(beta, x, y, z);
  if (alpha != 0.0) mathRotateX(-alpha, x, y, z);
  snapPoint(x, y, z);
}

void CMathFunc::mathRotate(double angle, double cx, double cy, double cz, double ax, double ay,
                           double az, double& x, double& y, double& z) {
  if (angle == 0.0) return;
  double dx = x - cx, dy = y - cy, dz = z - cz;
  mathRotate(angle, ax, ay, az, dx, dy, dz);
  x = dx + cx;
  y = dy + cy;
  z = dz + cz;
  snapPoint(x, y, z);
}

void CMathFunc::mathVec2Ang(double x, double y, double z, double& a1, double& a2) {
  directionAngles(x, y, z, a1, a2);
  a1 = -a1;
}
