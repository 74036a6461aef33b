// The reflection the modeller's mirror commands apply (internal to the modeller's sources).
#pragma once

#include "zyrbase/math/math_lib.h"

namespace modeler_mirror {

// Reflects p about the infinite line through a and b; unchanged when a and b are the same
// point. math_lib::mirror_2d takes a line whose ends differ by less than the zero tolerance
// across as vertical or horizontal, a tilt that a model in small units sees: at the tolerance
// 1e-7 a line 1e-3 long rising 1e-7 sent the image of a point 0.01 off it 2e-6 (20 tolerances)
// off its place.
// Here only an exactly vertical or horizontal line keeps the foot's coordinate; any other line
// takes the foot of the perpendicular.
inline void Reflect(double* p, const double* a, const double* b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  if (dx == 0.0 && dy == 0.0) return;
  double foot[2] = {a[0], a[1]};
  if (dx == 0.0) {
    foot[1] = p[1];
  } else if (dy == 0.0) {
    foot[0] = p[0];
  } else {
    const double t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy);
    foot[0] = a[0] + t * dx;
    foot[1] = a[1] + t * dy;
  }
  // Half a turn about the foot of the perpendicular is the reflection, as math_lib::mirror_2d
  // takes it.
  math_lib::rotate_2d(p, foot, 180.0);
}

}  // namespace modeler_mirror
