// Distance from a point to a segment, worked in the test as an oracle for what must lie on or
// near an outline: the foot of the perpendicular clamped to the segment's ends.
#pragma once

#include <algorithm>
#include <cmath>

namespace zyrtest {

inline double DistanceToSegment(double ax, double ay, double bx, double by, double x, double y) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

}  // namespace zyrtest
