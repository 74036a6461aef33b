// Internal to the modeller's sources: a set of curves as a graph of their end points, for the
// section Booleans that prepare such sets for the plane-section construction. The sides of
// closed loops end an even number of times at every point; an odd count marks a curve that
// closes no loop there, and a curve on no cycle (a bridge) has one face on both sides.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "zyrbase/modeller/Section_Modeler.h"

namespace modeler_pieces {

// The construction refuses a curve whose half length does not exceed the tolerance (and 1e-6).
inline bool TooShortToBuild(double length, double tolerance) { return tolerance + 1e-6 > 0.5 * length; }

// Each curve of the list that exists, has points and is not skipped counts once at its first
// and once at its last point (a closed curve twice at its one end point).
template <class Skip>
std::unordered_map<int, int> EndCounts(const Section_Modeler& doc, const std::vector<int>& ids, Skip skip) {
  std::unordered_map<int, int> ends;
  for (const int id : ids) {
    const Curve* c = doc.GetCurve(id);
    if (!c || c->point_ids.empty() || skip(id)) continue;
    ++ends[c->point_ids.front()];
    ++ends[c->point_ids.back()];
  }
  return ends;
}

inline std::unordered_map<int, int> EndCounts(const Section_Modeler& doc, const std::vector<int>& ids) {
  return EndCounts(doc, ids, [](int) { return false; });
}

// Each end point of the listed curves that exist mapped to the lowest id among the end points
// lying within the tolerance of it, directly or through others: the points the rebuild merges
// into one. Sections share no points, so where the operands' vertices meet the pieces end at
// different points in one place.
std::unordered_map<int, int> EndPlaces(const Section_Modeler& doc, const std::vector<int>& ids, double tolerance);

// For each listed curve, whether it is a bridge of the graph whose nodes are the places of
// `places` (EndPlaces) and whose links are the curves from their first to their last point: a
// curve on no cycle, with the same face on both sides (a curve ending alone is one). A closed
// curve, or one of two curves between the same places, is not. A curve that does not exist or
// has no points counts as none.
std::vector<char> Bridges(const Section_Modeler& doc, const std::vector<int>& ids,
                          const std::unordered_map<int, int>& places);

// Whether any point's count passes the test.
template <class Test>
bool Any(const std::unordered_map<int, int>& ends, Test test) {
  return std::any_of(ends.begin(), ends.end(), [&](const auto& e) { return test(e.second); });
}

// Every point's count is even: the curves close their loops.
inline bool AllEven(const std::unordered_map<int, int>& ends) {
  return !Any(ends, [](int n) { return n % 2 != 0; });
}

}  // namespace modeler_pieces
