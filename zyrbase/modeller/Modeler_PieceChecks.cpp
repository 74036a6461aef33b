/*
 * Maps the end points of the given curves to the lowest point id in their cluster, using a
 * union-find over ends sorted by id. Missing curves and curves without points add nothing.
 */
#include "zyrbase/modeller/Modeler_PieceChecks.h"

#include <cmath>
#include <numeric>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_Index.h"

namespace modeler_pieces {

std::unordered_map<int, int> EndPlaces(const Section_Modeler& doc, const std::vector<int>& ids, double tolerance) {
  std::vector<const Point*> ends;
  for (const int id : ids) {
    const Curve* c = doc.GetCurve(id);
    if (!c || c->point_ids.empty()) continue;
    for (const int pid : {c->point_ids.front(), c->point_ids.back()})
      if (const Point* p = doc.GetPoint(pid)) ends.push_back(p);
  }
  // Ascending ids make a lower index mean a lower id, which join relies on, and put repeats of a
  // shared end side by side for unique.
  std::sort(ends.begin(), ends.end(), [](const Point* a, const Point* b) { return a->id < b->id; });
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

  // Union of the points within the tolerance, each group under its lowest id.
  std::vector<size_t> root(ends.size());
  std::iota(root.begin(), root.end(), size_t(0));
  const auto find = [&](size_t k) {
    while (root[k] != k) k = root[k] = root[root[k]];
    return k;
  };
  const auto join = [&](size_t a, size_t b) {
    a = find(a);
    b = find(b);
    // With tolerance 1 and ends at x = 0, 0.8 and 1.6, the third joins the second and so shares
    // the first's root, though 1.6 away.
    if (a != b) root[std::max(a, b)] = std::min(a, b);
  };
  Modeler_Index grid;
  grid.ResetGrid(tolerance);
  std::vector<int> near;
  for (size_t k = 0; k < ends.size(); ++k) {
    const Point* p = ends[k];
    near.clear();
    if (grid.GridUsable()) {
      grid.CollectNear(p->x, p->y, near);
    } else if (tolerance > 0.0) {
      for (size_t j = 0; j < k; ++j) near.push_back(int(j));
    }
    for (const int j : near)
      if (math_lib::distance_2d(p->x, p->y, ends[size_t(j)]->x, ends[size_t(j)]->y) < tolerance) join(k, size_t(j));
    // Added after its own search, so the grid offers only earlier ends.
    if (grid.GridUsable()) grid.AddPoint(int(k), p->x, p->y);
  }
  std::unordered_map<int, int> places;
  for (size_t k = 0; k < ends.size(); ++k) places[ends[k]->id] = ends[find(k)]->id;
  return places;
}

}  // namespace modeler_pieces
