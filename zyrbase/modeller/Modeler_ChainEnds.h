// Internal to the modeller's sources: the vertices next to the ends of an edge's vertex chain.
// Points of a curve closer than the vertex merge share one vertex, so a chain may hold an end
// vertex twice in a row; a step of no length has no direction, and the turns at a vertex are
// measured to the first vertex away from it.
#pragma once

#include <vector>

namespace modeler_chain {

// The vertex after the first, passing over repeats of the first; the second when every vertex
// repeats it, 0 for a chain of fewer than two.
inline int NextToFront(const std::vector<int>& ids) {
  for (size_t k = 1; k < ids.size(); ++k)
    if (ids[k] != ids.front()) return ids[k];
  return ids.size() >= 2 ? ids[1] : 0;
}

// The vertex before the last, passing over repeats of the last; the last but one when every
// vertex repeats it, 0 for a chain of fewer than two.
inline int NextToBack(const std::vector<int>& ids) {
  for (size_t k = ids.size(); k-- > 1;)
    if (ids[k - 1] != ids.back()) return ids[k - 1];
  return ids.size() >= 2 ? ids[ids.size() - 2] : 0;
}

}  // namespace modeler_chain
