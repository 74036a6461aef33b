// Small helpers on lists of modeller ids (internal to the modeller's sources).
#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace modeler_ids {

// Ascending, each id once.
inline void SortUnique(std::vector<int>& ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// Drops the repeats of an id, keeping the list order of first appearances.
inline void KeepFirstOccurrences(std::vector<int>& ids) {
  std::unordered_set<int> seen;
  ids.erase(std::remove_if(ids.begin(), ids.end(), [&](int id) { return !seen.insert(id).second; }), ids.end());
}

// The ids of a list each once, in the order of their first appearance: for commands that
// would act twice on an id listed twice (reverse it back, cut it again, copy it over itself).
inline std::vector<int> FirstOccurrences(std::vector<int> ids) {
  KeepFirstOccurrences(ids);
  return ids;
}

}  // namespace modeler_ids
