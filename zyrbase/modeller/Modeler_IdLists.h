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

}  // namespace modeler_ids
