// Input tests that the modeller's commands share (internal to the modeller's sources). A NaN
// or infinite coordinate given by a host would be stored in the document and spoil every later
// search, Boolean and mesh, so the commands refuse it as they refuse a missing one.
#pragma once

#include <cmath>
#include <initializer_list>

#include "zyrbase/math/WholeSteps.h"
#include "zyrbase/math/math_lib.h"

namespace modeler_finite {

// Every position is given and both of its coordinates are finite numbers.
inline bool Given(std::initializer_list<const double*> positions) {
  for (const double* p : positions)
    if (!p || !std::isfinite(p[0]) || !std::isfinite(p[1])) return false;
  return true;
}

// A size (a radius, a length, the size of an angle) of at least 1e-6 that is a finite number:
// smaller, NaN and infinity are refused alike.
inline bool Positive(double size) { return size >= 1e-6 && std::isfinite(size); }

// A rotation angle in degrees that can be used: at least 1e-6 in size, and with radians that
// are a finite number. NaN, infinity and angles past about 5.7e307 degrees (whose radians
// overflow) would turn every point they rotate into NaN. Shared by the point, curve and
// section rotations.
inline bool RotationAngle(double degrees) {
  return Positive(std::fabs(degrees)) && std::isfinite(math_lib::radian(degrees));
}

// Copies turned by `degrees` each, `times` over, that turn past a whole turn. The total is
// compared with its sign: turns of negative angles are not limited. A whole turn given as a
// whole fraction of it, 360.0 / k taken k times, is no more than a whole turn, though the
// product comes a hair above 360 for some k (169, 338): the whole steps of the angle in a turn
// are counted with a billionth to spare. Shared by the point and curve rotated copies.
inline bool PastAWholeTurn(double degrees, int times) {
  return degrees > 0.0 && times > whole_steps::Within(360.0, degrees);
}

// The refusal text of a translation vector, or null when it can be used: a length below 1e-6
// or no finite number is refused, then one below the tolerance (a length equal to either bound
// passes). Shared by the point, curve and section moves.
inline const char* IntervalRefusal(double dx, double dy, double tolerance) {
  const double length = math_lib::norm_2d(dx, dy);
  if (!Positive(length)) return "Interval should be greater than 0.";
  if (tolerance > length) return "Interval is too small. It is less than the tolerance.";
  return nullptr;
}

}  // namespace modeler_finite
