// CMathFunc: circles and arcs through three points, and the bulge (signed height over the
// chord) of an arc.
#include <cmath>

#include "zyrbase/math/MathFunc.h"

namespace {

// Coincidence and collinearity limit of the three-point circle: 10^5 times the zero tolerance.
constexpr double kPointLimit = 1e-10;

// The signed angle in degrees from unit vector u to unit vector v, counter-clockwise positive,
// from the arc tangent of their cross and dot products. The arc cosine of the dot product
// alone answers 0 for directions within about 1.5e-8 radians of each other, whatever side
// the second lies on, and decides nothing about the way round an arc.
double turnBetween(const double u[2], const double v[2]) {
  return std::atan2(u[0] * v[1] - u[1] * v[0], u[0] * v[0] + u[1] * v[1]) * CMathFunc::m_trang;
}

}  // namespace

int CMathFunc::mathCircleForm3Point(const double given1[2], const double given2[2], const double given3[2],
                                    double centre[2], double& radius) {
  // The points are copied before the centre is written: it may be one of their arrays.
  const double p1[2] = {given1[0], given1[1]}, p2[2] = {given2[0], given2[1]}, p3[2] = {given3[0], given3[1]};
  radius = 0.0;
  centre[0] = 0.0;
  centre[1] = 0.0;
  const double d12 = mathLength(p1[0], p1[1], p2[0], p2[1]);
  const double d13 = mathLength(p1[0], p1[1], p3[0], p3[1]);
  const double d23 = mathLength(p2[0], p2[1], p3[0], p3[1]);
  if (d12 < kPointLimit && d13 < kPointLimit) return -1;
  if (d12 < kPointLimit || d13 < kPointLimit || d23 < kPointLimit) return 0;

  const double toP1[2] = {p1[0] - p2[0], p1[1] - p2[1]};
  const double toP3[2] = {p3[0] - p2[0], p3[1] - p2[1]};
  double u[2], v[2];
  mathNormalize2D(toP1, u);
  mathNormalize2D(toP3, v);
  if (std::fabs(mathCross2D(u, v)) < kPointLimit) return 0;

  // The centre is where the perpendicular bisectors of the two chords at p2 meet. They are
  // drawn with p2 as the origin: each bisector's direction comes back from its two points, and
  // a unit step added to absolute coordinates kept only their rounding (a circle of radius
  // 160225 through points 0.37 degrees apart had its centre 1.7e-4 off, at 3e6 from the
  // origin 7.8e-4).
  const double m1[2] = {toP1[0] / 2.0, toP1[1] / 2.0};
  const double m2[2] = {toP3[0] / 2.0, toP3[1] / 2.0};
  const double bisector1[2][2] = {{m1[0], m1[1]}, {m1[0] + u[1], m1[1] - u[0]}};
  const double bisector2[2][2] = {{m2[0], m2[1]}, {m2[0] + v[1], m2[1] - v[0]}};
  double local[2];
  if (mathLineLineCross2D(bisector1, bisector2, local) != 1) {
    centre[0] = 0.0;
    centre[1] = 0.0;
    return 0;
  }
  centre[0] = p2[0] + local[0];
  centre[1] = p2[1] + local[1];
  radius = mathLength(p1[0], p1[1], centre[0], centre[1]);
  return 1;
}

int CMathFunc::mathArcForm3Point(const double given1[2], const double given2[2], const double given3[2],
                                 double centre[2], double& radius, double& start, double& sweep) {
  // The points are copied: they are read after the centre, which may be one of their arrays, is written.
  const double p1[2] = {given1[0], given1[1]}, p2[2] = {given2[0], given2[1]}, p3[2] = {given3[0], given3[1]};
  start = 0.0;
  sweep = 0.0;
  const int r = mathCircleForm3Point(p1, p2, p3, centre, radius);
  if (r != 1) return r;

  const double ca[2] = {p1[0] - centre[0], p1[1] - centre[1]};
  const double cb[2] = {p2[0] - centre[0], p2[1] - centre[1]};
  const double cc[2] = {p3[0] - centre[0], p3[1] - centre[1]};
  double a[2], b[2], c[2];
  mathNormalize2D(ca, a);
  mathNormalize2D(cb, b);
  mathNormalize2D(cc, c);
  start = mathCrossAngle2DSign(1.0, 0.0, a[0], a[1]);
  // The turns from p1's direction to p2's and p3's, which keep their side also for a point a
  // hair beside p1's direction (an arc ending just short of a whole turn, or leaving p1 through
  // a second point close by).
  const double ab = turnBetween(a, b);
  const double ac = turnBetween(a, c);
  // The short way from p1 to p3 misses p2 when p2 lies on the other side of p1's direction, or
  // on the same side but beyond p3: the arc then goes the long way round.
  if (ab * ac < 0.0 || std::fabs(ac) < std::fabs(ab))
    sweep = ac < 0.0 ? ac + 360.0 : ac - 360.0;
  else
    sweep = ac;
  return 1;
}

int CMathFunc::mathArcForm3Point(const double p1[2], const double p2[2], const double p3[2],
                                 double centre[2], double& radius, double& start, double& sweep,
                                 double& rise) {
  const int r = mathArcForm3Point(p1, p2, p3, centre, radius, start, sweep);
  rise = radius * (1.0 - std::cos(std::fabs(sweep) * m_trrad));
  if (sweep < 0.0) rise = -rise;
  return r;
}

int CMathFunc::GetCenter_Bulge(const double givenChord[2][2], double bulge, double centre[2]) {
  // The chord is read after the centre is written: it may be one of the chord's ends.
  const double chord[2][2] = {{givenChord[0][0], givenChord[0][1]}, {givenChord[1][0], givenChord[1][1]}};
  const double mx = (chord[0][0] + chord[1][0]) / 2.0;
  const double my = (chord[0][1] + chord[1][1]) / 2.0;
  centre[0] = mx;
  centre[1] = my;
  if (bulge == 0.0) return 0;
  const double c = mathLength(chord[0][0], chord[0][1], chord[1][0], chord[1][1]) / 2.0;
  // Signed distance of the centre from the chord's middle, to the left of the chord direction.
  const double h = (c * c - bulge * bulge) / (2.0 * bulge);
  double ux = 0.0, uy = 0.0;
  mathNormalize(chord[0][0] - chord[1][0], chord[0][1] - chord[1][1], ux, uy);
  centre[0] = mx + h * uy;
  centre[1] = my - h * ux;
  return 1;
}

double CMathFunc::GetBulge(const double chord[2][2], double radius, int minor) {
  const double sign = radius < 0.0 ? -1.0 : 1.0;
  const double r = std::fabs(radius);
  const double c = mathLength(chord[0][0], chord[0][1], chord[1][0], chord[1][1]) / 2.0;
  // The half chord carries the rounding of the coordinates it comes from: a diameter placed
  // away from the origin, or of a radius above 1, comes out a few units in the last place longer
  // or shorter than the radius. Within that band the chord is the diameter (a half circle),
  // not a radius too small for it.
  double scale = std::fmax(1.0, r);
  for (int k = 0; k < 2; ++k) scale = std::fmax(scale, std::fmax(std::fabs(chord[k][0]), std::fabs(chord[k][1])));
  const double band = m_NormalZero * scale;
  if (c > r + band) return 0.0;
  if (std::fabs(c - r) < band) return radius;
  // The guarded root keeps a chord a hair longer than the diameter from giving NaN.
  double s = sign * (r - mathSqrt(r * r - c * c));
  if (minor == 0) s = 2.0 * radius - s;
  return s;
}
