// Library-internal: exact plane angles from the arc tangent of cross and dot products.
// math_lib::angle_2d snaps angles within about 0.08 degree of 0 or 180 to those values, answers
// 0 at a point closer than about 7e-4 to both ends, and, from the law of cosines, loses its sign
// near 180 degrees. That moves a sampled point of an arc by that much of the radius, and an
// angle sum over a loop of many short segments (a circle of a thousand chords), or about a
// point beside an edge, loses turns. Curves that must start and end at given points, and
// winding sums, take their angles from here.
#pragma once

#include <cmath>

#include "zyrbase/math/RescaledLength.h"
#include "zyrbase/math/math_lib.h"

namespace exact_angles {

// The direction of the vector from the +x axis, in degrees in [-180, 180].
inline double Direction(const double v[2]) { return math_lib::degree(std::atan2(v[1], v[0])); }

// The signed angle from vector a to vector b, in degrees in [-180, 180], counter-clockwise
// positive. Exactly opposite directions make +180, as math_lib::angle_2d gives them: their
// cross product is a zero of either sign, and the arc tangent of -0 would answer -180.
inline double Between(const double a[2], const double b[2]) {
  double cross = a[0] * b[1] - a[1] * b[0], dot = a[0] * b[0] + a[1] * b[1];
  // Vectors beyond about 1e154 overflow the products (inf - inf is NaN) although the angle is
  // sound: each vector is then taken over a power of two near its larger component, which
  // keeps the angle.
  const bool given = std::isfinite(a[0]) && std::isfinite(a[1]) && std::isfinite(b[0]) && std::isfinite(b[1]);
  if (given && !(std::isfinite(cross) && std::isfinite(dot))) {
    const double scaleA = rescaled_length::PowerOfTwoScale(rescaled_length::Largest(a[0], a[1]));
    const double scaleB = rescaled_length::PowerOfTwoScale(rescaled_length::Largest(b[0], b[1]));
    const double sa[2] = {a[0] * scaleA, a[1] * scaleA};
    const double sb[2] = {b[0] * scaleB, b[1] * scaleB};
    cross = sa[0] * sb[1] - sa[1] * sb[0];
    dot = sa[0] * sb[0] + sa[1] * sb[1];
  }
  if (cross == 0.0 && dot < 0.0) return 180.0;
  return math_lib::degree(std::atan2(cross, dot));
}

// The signed angle at c from the direction to a to the direction to b, in degrees in
// [-180, 180], counter-clockwise positive; 0 when c is a or b, +180 when the two directions are
// exactly opposite (c on the segment between them). Summed over the segments of a closed loop
// it gives 360 times the loop's winding number about c; a point on a side of a
// counter-clockwise loop counts as inside it, one on a side of a clockwise loop as outside,
// whichever way the side runs.
inline double Seen(double cx, double cy, double ax, double ay, double bx, double by) {
  const double u[2] = {ax - cx, ay - cy}, v[2] = {bx - cx, by - cy};
  return Between(u, v);
}

// math_lib::angle_2d at c from the direction to a to the direction to b, except where c lies
// within about 7e-4 of both a and b: that function answers 0 there whatever the angle, and the
// exact angle is given instead. Choices among short sides (a sliver where curves cross near a
// corner) keep their order.
inline double AngleNearShortSides(double cx, double cy, double ax, double ay, double bx, double by) {
  const double angle = math_lib::angle_2d(cx, cy, ax, ay, bx, by);
  if (angle != 0.0 || !math_lib::is_zero(2.0 * std::hypot(ax - cx, ay - cy) * std::hypot(bx - cx, by - cy)))
    return angle;
  return Seen(cx, cy, ax, ay, bx, by);
}

// math_lib::angle_2d at c from the direction to a to the direction to b, except where it answers
// 0 or 180 (it snaps angles within about 0.08 degree of those values, and answers 0 where c lies
// within about 7e-4 of both a and b): the exact angle there, so that directions nearly along one
// another or nearly opposite keep their order. Elsewhere its answer is taken as it is.
inline double AngleUnsnapped(double cx, double cy, double ax, double ay, double bx, double by) {
  const double angle = math_lib::angle_2d(cx, cy, ax, ay, bx, by);
  if (angle != 0.0 && angle != 180.0 && angle != -180.0) return angle;
  return Seen(cx, cy, ax, ay, bx, by);
}

}  // namespace exact_angles
