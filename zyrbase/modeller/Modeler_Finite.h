// Finite-input tests that the modeller's commands share (internal to the modeller's sources).
// A NaN or infinite coordinate given by a host would be stored in the document and spoil every
// later search, Boolean and mesh, so the commands refuse it as they refuse a missing one.
#pragma once

#include <cmath>
#include <initializer_list>

namespace modeler_finite {

// Every position is given and both of its coordinates are finite numbers.
inline bool Given(std::initializer_list<const double*> positions) {
  for (const double* p : positions)
    if (!p || !std::isfinite(p[0]) || !std::isfinite(p[1])) return false;
  return true;
}

}  // namespace modeler_finite
