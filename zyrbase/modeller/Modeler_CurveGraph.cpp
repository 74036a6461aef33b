/*
 * Treats curves as links of a graph and finds those that lie on no cycle. EndPlaces first gathers
 * end points closer than the tolerance into places and maps each end point's id to the lowest id
 * of its group. Bridges then takes that map, numbers the places as nodes and searches the graph
 * depth-first. Its answer runs parallel to the given ids. A curve that is missing, has no points
 * or starts and ends at one place keeps 0, so 0 alone does not prove a cycle with other curves.
 */
#include "zyrbase/modeller/Modeler_CurveGraph.h"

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
  // A point shared by several curves, or both ends of a closed one, is collected more than once;
  // sorting brings the repeats together for unique. The order by id also makes a lower index mean
  // a lower id.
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
    // The lower index stays root, which gives the group its lowest id. Joining is transitive: if 4
    // is near 7 and 7 near 9, all three share place 4 even when 4 and 9 are farther apart than the
    // tolerance.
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
    // Added only after its own search, so a point meets just the earlier ones and each pair is
    // measured once.
    if (grid.GridUsable()) grid.AddPoint(int(k), p->x, p->y);
  }
  std::unordered_map<int, int> places;
  for (size_t k = 0; k < ends.size(); ++k) places[ends[k]->id] = ends[find(k)]->id;
  return places;
}

std::vector<char> Bridges(const Section_Modeler& doc, const std::vector<int>& ids,
                          const std::unordered_map<int, int>& places) {
  std::vector<char> bridge(ids.size(), 0);
  // The places as nodes 0, 1, ...; the curves as links, each listed at both its ends.
  std::unordered_map<int, size_t> node;
  struct Link {
    size_t curve, to;
  };
  std::vector<std::vector<Link>> links;
  const auto nodeOf = [&](int pid) {
    const auto it = places.find(pid);
    const int place = it == places.end() ? pid : it->second;
    const auto [at, added] = node.emplace(place, links.size());
    if (added) links.emplace_back();
    return at->second;
  };
  for (size_t k = 0; k < ids.size(); ++k) {
    const Curve* c = doc.GetCurve(ids[k]);
    if (!c || c->point_ids.empty()) continue;
    const size_t u = nodeOf(c->point_ids.front()), v = nodeOf(c->point_ids.back());
    // Such a curve is a cycle by itself and can never be a bridge.
    if (u == v) continue;
    links[u].push_back({k, v});
    links[v].push_back({k, u});
  }
  // Depth-first search without recursion: a link is a bridge when nothing below it reaches back
  // above it (Tarjan). The link a node was reached by is passed over once, so that a second
  // curve between the same two places closes a cycle.
  const size_t n = links.size();
  const size_t none = size_t(-1);
  std::vector<size_t> order(n, none), low(n, none);
  struct Frame {
    size_t node, via, next;
  };
  std::vector<Frame> stack;
  size_t counter = 0;
  // Starting again from every unreached node covers graphs that fall into separate parts.
  for (size_t root = 0; root < n; ++root) {
    if (order[root] != none) continue;
    order[root] = low[root] = counter++;
    stack.push_back({root, none, 0});
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next < links[f.node].size()) {
        // The link is copied and next advanced before the push below, which may move the frames
        // and leave f dangling.
        const Link l = links[f.node][f.next++];
        if (l.curve == f.via) continue;
        if (order[l.to] == none) {
          order[l.to] = low[l.to] = counter++;
          stack.push_back({l.to, l.curve, 0});
        } else {
          low[f.node] = std::min(low[f.node], order[l.to]);
        }
        continue;
      }
      const Frame done = f;
      stack.pop_back();
      if (stack.empty()) break;
      Frame& parent = stack.back();
      low[parent.node] = std::min(low[parent.node], low[done.node]);
      // In a triangle numbered 0, 1, 2 the link from 2 back to 0 lowers low[2] to 0, so no side is
      // marked. A tail from 2 to node 3 keeps low[3] = 3 > 2 and is a bridge.
      if (low[done.node] > order[parent.node]) bridge[done.via] = 1;
    }
  }
  return bridge;
}

}  // namespace modeler_pieces
