// The rectangle of a curve segment's width (internal to the modeller's sources).
#pragma once

#include <cmath>

#include "zyrbase/math/math_lib.h"

namespace modeler_width {

// The corners of the rectangle of the width along p1 -> p2, as math_lib::line_rectangle_2d
// lays them: first end +side, first end -side, second end -side, second end +side, the +side
// to the left. That function lays the segment along +x by its angle from +x, which answers 0 for
// a segment shorter than 5e-7 and snaps an angle within 0.081 degree of 0 or 180: the caps then
// stand upright instead of across the segment (a segment rising 1 in 1000 with the width 200 had
// its cap corners 0.1 along it off their places; in a model at the tolerance 1e-7 a segment
// 2.5e-7 long at 53 degrees with the width 1e-6 had its +side corners 8.9e-7 off). Where the angle
// was snapped on a segment that is not exactly level, the corners are offset along the
// segment's own normal; elsewhere they are as given.
inline void Rectangle(const double* p1, const double* p2, int alignment, double width, double* c1, double* c2,
                      double* c3, double* c4) {
  const double a[2] = {p1[0], p1[1]}, b[2] = {p2[0], p2[1]};
  math_lib::line_rectangle_2d(a, b, alignment, width, c1, c2, c3, c4);
  // No rectangle: another alignment leaves the corners alone, a width below 1e-6 folds them.
  if (alignment < 1 || alignment > 3 || (c1[0] == c2[0] && c1[1] == c2[1])) return;
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double angle = math_lib::angle_2d(a[0], a[1], a[0] + 1.0, a[1], b[0], b[1]);
  if (dy == 0.0 || (angle != 0.0 && angle != 180.0 && angle != -180.0)) return;
  const double length = std::hypot(dx, dy);
  const double n[2] = {-dy / length, dx / length};
  const double plus = alignment == 1 ? width / 2.0 : alignment == 2 ? width : 0.0;
  const double minus = alignment == 1 ? -width / 2.0 : alignment == 3 ? -width : 0.0;
  c1[0] = a[0] + plus * n[0];
  c1[1] = a[1] + plus * n[1];
  c2[0] = a[0] + minus * n[0];
  c2[1] = a[1] + minus * n[1];
  c3[0] = b[0] + minus * n[0];
  c3[1] = b[1] + minus * n[1];
  c4[0] = b[0] + plus * n[0];
  c4[1] = b[1] + plus * n[1];
}

}  // namespace modeler_width
