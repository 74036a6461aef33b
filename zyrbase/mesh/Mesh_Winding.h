// Library-internal: the winding angle of a node chain about a point, shared by the domain
// builder and the mesher's input checks.
#pragma once

#include <cmath>
#include <vector>

#include "zyrbase/mesh/data_2d.h"

namespace data_2d {

// |sum of vertex_angle(p; n[k], n[k+1])| in degrees: about 360 when a closed chain winds
// round p, about 0 when p lies outside.
inline double winding_angle(const T_MESH_PAIR& p, const std::vector<Node*>& n) {
  double sum = 0.0;
  for (size_t k = 0; k + 1 < n.size(); ++k) sum += vertex_angle(p, n[k]->uv(), n[k + 1]->uv());
  return std::fabs(sum);
}

}  // namespace data_2d
