// Library-internal: the winding angle of a node chain about a point, shared by the domain
// builder and the mesher's input checks.
#pragma once

#include <cmath>
#include <vector>

#include "zyrbase/mesh/data_2d.h"

namespace data_2d {

// The turn from a to b seen from p, in degrees: vertex_angle, except where vertex_angle gives 0
// without p lying on a or b. It snaps turns below about 0.008 degrees to 0, and gives 0 when
// the product of the two distances is under its absolute tolerance (nodes within about 7e-5
// of p at unit scale). A finely seeded ring of 10^5 nodes turns by such steps only, seen from
// a point beside its first segment, and would otherwise wind by about half a turn.
inline double winding_step(const T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  const double angle = vertex_angle(p, a, b);
  if (angle != 0.0) return angle;
  const double ax = a[0] - p[0], ay = a[1] - p[1];
  const double bx = b[0] - p[0], by = b[1] - p[1];
  if ((ax == 0.0 && ay == 0.0) || (bx == 0.0 && by == 0.0)) return 0.0;  // p on a node
  const double cross = ax * by - ay * bx;
  const double dot = ax * bx + ay * by;
  if (cross == 0.0) return dot < 0.0 ? 180.0 : 0.0;  // p on the segment: +180, as vertex_angle
  return rad_to_deg(std::atan2(cross, dot));
}

// |sum of the turns of p; n[k], n[k+1]| in degrees: about 360 when a closed chain winds
// round p, about 0 when p lies outside.
inline double winding_angle(const T_MESH_PAIR& p, const std::vector<Node*>& n) {
  double sum = 0.0;
  for (size_t k = 0; k + 1 < n.size(); ++k) sum += winding_step(p, n[k]->uv(), n[k + 1]->uv());
  return std::fabs(sum);
}

}  // namespace data_2d
