// Internal to the modeller's sources: whether a segment holds a point, for the commands that
// mark a meeting point or a foot point on the segment it lies on.
#pragma once

#include <algorithm>

#include "zyrbase/math/math_lib.h"

namespace modeler_segment {

// The segment a-b holds p: seen from p its ends lie in nearly opposite directions (1 + cos
// within `cosine`), and p lies within the tolerance of it (an end of a segment of no length
// holds its own place). The cosine test alone also takes a segment seen at a nearly straight
// angle from a point well off it, as near a sharp bend.
inline bool Holds(const double a[2], const double b[2], const double p[2], double tolerance, double cosine) {
  if (!math_lib::is_on_line_2d(a, b, p, cosine)) return false;
  const double d = std::min({math_lib::distance_segment_point_2d(a, b, p), math_lib::distance_2d(a, p),
                             math_lib::distance_2d(b, p)});
  return d <= tolerance;
}

}  // namespace modeler_segment
