// Exact directions of the modeller's round curves (internal to the modeller's sources).
// math_lib::angle_2d snaps angles within about 0.08 degree of 0 or 180 to those values, which
// moves a sampled point by that much of the radius; arcs and circles that must start and end
// at given points take their angles from atan2 instead.
#pragma once

#include <cmath>

#include "zyrbase/math/math_lib.h"

namespace modeler_angles {

// The direction of the vector from the +x axis, in degrees in [-180, 180].
inline double Direction(const double v[2]) { return math_lib::degree(std::atan2(v[1], v[0])); }

// The signed angle from vector a to vector b, in degrees in [-180, 180], counter-clockwise positive.
inline double Between(const double a[2], const double b[2]) {
  return math_lib::degree(std::atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1]));
}

}  // namespace modeler_angles
