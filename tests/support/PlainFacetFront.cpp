/*
 * Triangulates a section with an advancing front. Directed sides from the loops start the front;
 * each active side in turn gets the vertex that sees it under the widest angle and can be joined
 * to both its ends without obstruction. The new facet retires the sides it uses and appends the
 * ones still open, so the list grows while it is walked. Each search scans the whole list, with no
 * spatial index.
 */
#include "tests/support/PlainFacetFront.h"

#include <algorithm>
#include <set>
#include <utility>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"

namespace zyrtest {

namespace {

using V = const Section::Vertex*;

// Twice the signed area of o, a, b: positive when they turn counter-clockwise, zero when they are
// in line.
double cross(V o, V a, V b) { return (a->x - o->x) * (b->y - o->y) - (a->y - o->y) * (b->x - o->x); }

bool crosses(V p, V q, V r, V s) {
  // Segments whose bounding boxes are apart cannot meet; boxes that just touch still go on to the
  // intersection check.
  if (std::max(p->x, q->x) < std::min(r->x, s->x) || std::max(r->x, s->x) < std::min(p->x, q->x) ||
      std::max(p->y, q->y) < std::min(r->y, s->y) || std::max(r->y, s->y) < std::min(p->y, q->y))
    return false;
  const double a[2] = {p->x, p->y}, b[2] = {q->x, q->y}, c[2] = {r->x, r->y}, d[2] = {s->x, s->y};
  return math_lib::check_line_line_intersection_2d(a, b, c, d);
}

bool runsThrough(V p, V q, V v) {
  if (cross(p, q, v) != 0.0) return false;
  // Positive strictly between p and q: on (0, 0) to (4, 0), x = 1 gives 3, x = 5 gives -5 and
  // either end gives 0.
  return (v->x - p->x) * (q->x - v->x) + (v->y - p->y) * (q->y - v->y) > 0.0;
}

struct Side {
  int from, to;
  bool active;
};

}  // namespace

FacetList PlainFacetFront(const Section& section) {
  std::vector<Side> front;
  for (const auto& entry : section.loops) {
    const bool bothWays = entry.second->kind == 3 || entry.second->kind == 4;
    for (const int edgeId : entry.second->edge_ids) {
      const std::vector<int>& chain = section.GetEdge(edgeId)->vertex_ids;
      for (size_t k = 0; k + 1 < chain.size(); ++k) {
        front.push_back({chain[k], chain[k + 1], true});
        // Entering the reverse as well lets facets form on both sides of the line.
        if (bothWays) front.push_back({chain[k + 1], chain[k], true});
      }
    }
  }
  // Drops repeated directed sides but keeps the first in place, as the order of the front decides
  // the order of the facets. A side and its reverse count as different.
  std::set<std::pair<int, int>> seen;
  std::vector<Side> unique;
  for (const Side& s : front)
    if (seen.insert({s.from, s.to}).second) unique.push_back(s);
  front = unique;
  // Fixed before anything is appended: sides below this index come from the loops, and they alone
  // supply apex candidates.
  const size_t boundary = front.size();
  // The sides' vertices, looked up once.
  std::vector<std::pair<V, V>> ends;
  for (const Side& s : front) ends.emplace_back(section.GetVertex(s.from), section.GetVertex(s.to));
  // front and ends share their indices, so they must grow together.
  const auto append = [&](int from, int to, bool active) {
    front.push_back({from, to, active});
    ends.emplace_back(section.GetVertex(from), section.GetVertex(to));
  };

  FacetList facets;
  for (size_t i = 0; i < front.size(); ++i) {
    if (!front[i].active) continue;
    const V a = ends[i].first, b = ends[i].second;
    std::vector<std::pair<double, V>> candidates, faint;
    for (size_t j = 0; j < boundary; ++j) {
      if (j == i) continue;
      for (const V v : {ends[j].first, ends[j].second}) {
        const double turn = cross(v, a, b);
        // Facets lie to the left of a side, so vertices on its right are skipped.
        if (turn < 0.0) continue;
        const double angle = turn > 0.0 ? exact_angles::AngleNearShortSides(v->x, v->y, a->x, a->y, b->x, b->y)
                                        : math_lib::angle_2d(v->x, v->y, a->x, a->y, b->x, b->y);
        if (angle > 0.0)
          candidates.emplace_back(angle, v);
        else if (angle == 0.0 && turn > 0.0)
          faint.emplace_back(exact_angles::Seen(v->x, v->y, a->x, a->y, b->x, b->y), v);
      }
    }
    // Shared by both searches, so a vertex met through several sides is tested once.
    std::set<V> tried;
    const auto firstFit = [&](std::vector<std::pair<double, V>>& list) -> V {
      // A stable sort keeps equal angles in boundary order.
      std::stable_sort(list.begin(), list.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
      for (const auto& candidate : list) {
        const V c = candidate.second;
        if (!tried.insert(c).second) continue;
        bool blocked = false;
        for (size_t k = 0; k < front.size() && !blocked; ++k) {
          if (k == i) continue;
          const V p = ends[k].first, q = ends[k].second;
          blocked = crosses(c, a, p, q) || crosses(c, b, p, q);
          for (const V v : {p, q})
            if (!blocked && v != a && v != b && v != c) blocked = runsThrough(c, a, v) || runsThrough(c, b, v);
        }
        if (!blocked) return c;
      }
      return nullptr;
    };
    V apex = firstFit(candidates);
    if (!apex) apex = firstFit(faint);
    // The side gets no facet and is not visited again.
    if (!apex) continue;
    const int ia = front[i].from, ib = front[i].to, ic = apex->id;
    facets.push_back({ia, ib, ic});
    front[i].active = false;
    // u1 and u2 tell that the facet's own sides b-c and c-a are already listed, r1 and r2 that
    // their reverses need no adding. A loop side sets both, so the front does not cross the
    // boundary.
    bool r1 = false, r2 = false, u1 = false, u2 = false;
    for (size_t k = 0; k < front.size(); ++k) {
      Side& s = front[k];
      if (s.from == ic && s.to == ib) r1 = true;
      if (s.from == ia && s.to == ic) r2 = true;
      if (s.from == ib && s.to == ic) {
        s.active = false;
        u1 = true;
        if (k < boundary) r1 = true;
      }
      if (s.from == ic && s.to == ia) {
        s.active = false;
        u2 = true;
        if (k < boundary) r2 = true;
      }
    }
    // Used sides are kept as inactive, so they still block later joins and are not opened again.
    if (!u1) append(ib, ic, false);
    if (!u2) append(ic, ia, false);
    if (!r1) append(ic, ib, true);
    if (!r2) append(ia, ic, true);
  }
  return facets;
}

FacetList FacetsOf(const Section& section) {
  FacetList out;
  for (const auto& entry : section.facets)
    out.push_back({entry.second->vertex_ids[0], entry.second->vertex_ids[1], entry.second->vertex_ids[2]});
  return out;
}

}  // namespace zyrtest
