// Facets of a plane section by an advancing front of directed vertex-to-vertex sides: every
// active side is closed by the boundary vertex on its left that sees it under the largest
// angle and whose connecting sides cross no side of the front. No vertex is added. The facets
// must cover the outer loop once: their areas are checked against its area at the end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace facet_helper {

// A directed side of the front, from the first to the second vertex; the triangle that closes
// it lies on its left.
struct Facet_Front {
  int vertex_ids[2] = {0, 0};
  // Whether each vertex may still be offered as the apex of the triangle being searched for.
  bool candidate[2] = {false, false};
  // The side still waits for its triangle.
  bool active = true;
};

}  // namespace facet_helper

namespace {

using facet_helper::Facet_Front;

// Room reserved for the front before the first side is appended.
constexpr size_t kFrontReserve = 5000;

double cross(const Section::Vertex* o, const Section::Vertex* a, const Section::Vertex* b) {
  return (a->x - o->x) * (b->y - o->y) - (a->y - o->y) * (b->x - o->x);
}

// Segments whose boxes lie apart cannot cross. The turn signs alone can say they do when the
// two lie on one line (the bottoms of a rotated comb's gaps): the turns are then rounding noise.
bool crosses(const Section::Vertex* p, const Section::Vertex* q, const Section::Vertex* r, const Section::Vertex* s) {
  if (std::max(p->x, q->x) < std::min(r->x, s->x) || std::max(r->x, s->x) < std::min(p->x, q->x) ||
      std::max(p->y, q->y) < std::min(r->y, s->y) || std::max(r->y, s->y) < std::min(p->y, q->y))
    return false;
  const double a[2] = {p->x, p->y}, b[2] = {q->x, q->y}, c[2] = {r->x, r->y}, d[2] = {s->x, s->y};
  return math_lib::check_line_line_intersection_2d(a, b, c, d);
}

// V lies exactly on the open segment P-Q: the collinear case that the proper-crossing test
// cannot see (its turn products are then 0).
bool runsThrough(const Section::Vertex* p, const Section::Vertex* q, const Section::Vertex* v) {
  if (cross(p, q, v) != 0.0) return false;
  return (v->x - p->x) * (q->x - v->x) + (v->y - p->y) * (q->y - v->y) > 0.0;
}

// The front's sides with their vertices, looked up once per side when first needed.
class Front {
 public:
  Front(const Section* section) : section_(section) {
    sides_.reserve(kFrontReserve);
    ends_.reserve(kFrontReserve);
  }
  size_t size() const { return sides_.size(); }
  Facet_Front& operator[](size_t k) { return sides_[k]; }
  void append(int from, int to, bool active) {
    Facet_Front side;
    side.vertex_ids[0] = from;
    side.vertex_ids[1] = to;
    side.active = active;
    sides_.push_back(side);
    ends_.push_back({nullptr, nullptr});
  }
  // Vertex w (0 or 1) of side k; null when the section has no such vertex.
  const Section::Vertex* vertex(size_t k, int w) {
    const Section::Vertex*& v = ends_[k].v[w];
    if (!v) v = section_->GetVertex(sides_[k].vertex_ids[w]);
    return v;
  }
  // Keeps the first of the sides with the same first and second vertex.
  void dropRepeats() {
    std::unordered_set<uint64_t> seen;
    size_t kept = 0;
    for (size_t k = 0; k < sides_.size(); ++k) {
      const uint64_t key = (uint64_t(uint32_t(sides_[k].vertex_ids[0])) << 32) | uint32_t(sides_[k].vertex_ids[1]);
      if (seen.insert(key).second) sides_[kept++] = sides_[k];
    }
    sides_.resize(kept);
    ends_.resize(kept);
  }

 private:
  struct Ends {
    const Section::Vertex* v[2];
  };
  const Section* section_;
  std::vector<Facet_Front> sides_;
  std::vector<Ends> ends_;
};

// A vertex offered as apex and the angle under which it sees the side.
struct Candidate {
  double angle;
  const Section::Vertex* vertex;
};

// The front sides that rejected an apex most recently, newest first. One side (a long facet
// side between the searched side and most of the boundary, say) often rejects candidate after
// candidate: tried first, it is found at once where a walk of the front would pass half the
// front before it. A candidate is rejected when any side blocks it, so the order in which the
// sides are tried changes no answer; a circle of 800 chords took 4 s, now 0.13 s.
class RecentBlockers {
 public:
  // Whether one of the recent blockers other than side `skip` blocks; the one that does moves
  // to the front.
  template <class Blocks>
  bool rejects(size_t skip, const Blocks& blocks) {
    for (size_t h = 0; h < count_; ++h) {
      if (sides_[h] == skip || !blocks(sides_[h])) continue;
      std::rotate(sides_, sides_ + h, sides_ + h + 1);
      return true;
    }
    return false;
  }
  void add(size_t side) {
    if (count_ < kKept) ++count_;
    std::copy_backward(sides_, sides_ + count_ - 1, sides_ + count_);
    sides_[0] = side;
  }

 private:
  static constexpr size_t kKept = 8;
  size_t sides_[kKept] = {};
  size_t count_ = 0;
};

// Signed area of the loops of kind 1 (counter-clockwise positive); false for a missing record.
// The products are taken about a vertex of the section: about the origin, a section lying
// 1e4 times its size away from it loses its area to cancellation.
bool outerLoopArea(const Section* section, double& area) {
  area = 0.0;
  const Section::Vertex* o = section->vertices.empty() ? nullptr : section->vertices.begin()->second;
  const double ox = o ? o->x : 0.0, oy = o ? o->y : 0.0;
  for (const auto& entry : section->loops) {
    const Section::Loop* loop = entry.second;
    if (loop->kind != 1) continue;
    for (const int edgeId : loop->edge_ids) {
      const Section::Edge* edge = section->GetEdge(edgeId);
      if (!edge) return false;
      for (size_t k = 0; k + 1 < edge->vertex_ids.size(); ++k) {
        const Section::Vertex* a = section->GetVertex(edge->vertex_ids[k]);
        const Section::Vertex* b = section->GetVertex(edge->vertex_ids[k + 1]);
        if (!a || !b) return false;
        area += (a->x - ox) * (b->y - oy) - (b->x - ox) * (a->y - oy);
      }
    }
  }
  area *= 0.5;
  return true;
}

// Sum of the facets' signed areas; false for a missing vertex.
bool facetArea(const Section* section, double& area) {
  area = 0.0;
  for (const auto& entry : section->facets) {
    const Section::Vertex* p = section->GetVertex(entry.second->vertex_ids[0]);
    const Section::Vertex* q = section->GetVertex(entry.second->vertex_ids[1]);
    const Section::Vertex* r = section->GetVertex(entry.second->vertex_ids[2]);
    if (!p || !q || !r) return false;
    area += 0.5 * cross(p, q, r);
  }
  return true;
}

}  // namespace

int Section_Modeler::BuildSectionFacets(Section* section) {
  // Inconsistent data end the work with 0 whatever the hook answers (1 would mean interrupted).
  const auto dataError = [&]() {
    message_handler.SectionDataError(section->id, std::string(section->name));
    return 0;
  };

  // 1. The sides of the loops; the sides of open and inner edges face both ways.
  Front front(section);
  for (const auto& entry : section->loops) {
    const Section::Loop* loop = entry.second;
    const bool bothWays = loop->kind == 3 || loop->kind == 4;
    for (const int edgeId : loop->edge_ids) {
      const Section::Edge* edge = section->GetEdge(edgeId);
      if (!edge) return dataError();
      for (size_t k = 0; k + 1 < edge->vertex_ids.size(); ++k) {
        front.append(edge->vertex_ids[k], edge->vertex_ids[k + 1], true);
        if (bothWays) front.append(edge->vertex_ids[k + 1], edge->vertex_ids[k], true);
      }
    }
  }
  // 2. A side listed twice in the same direction is on the front once. The first K sides are
  // the boundary sides; only their vertices are offered as apexes.
  front.dropRepeats();
  const size_t boundary = front.size();
  std::vector<Candidate> candidates, faint;
  std::unordered_set<const Section::Vertex*> rejectedApexes;
  RecentBlockers blockers;

  // 3. Advance: the list grows while it is walked.
  for (size_t i = 0; i < front.size(); ++i) {
    if (IsInterrupted(0)) return 1;
    if (!front[i].active) continue;
    const int ia = front[i].vertex_ids[0];
    const int ib = front[i].vertex_ids[1];
    const Section::Vertex* a = front.vertex(i, 0);
    const Section::Vertex* b = front.vertex(i, 1);
    if (!a || !b) return dataError();
    for (size_t j = 0; j < boundary; ++j) front[j].candidate[0] = front[j].candidate[1] = j != i;

    // Search and crossing test. The vertex that sees A-B under the largest angle is
    // tried first, the first found on ties; a rejected one gives way to the next best. The
    // angles do not change while the side is searched, so they are worked out once and the
    // candidates tried in that order (a vertex listed by two sides is tested once).
    candidates.clear();
    faint.clear();
    for (size_t j = 0; j < boundary; ++j) {
      for (int w = 0; w < 2; ++w) {
        if (!front[j].candidate[w]) continue;
        const Section::Vertex* v = front.vertex(j, w);
        if (!v) return dataError();
        // Only vertices on the left of A->B, or on the segment itself, make a facet that turns
        // counter-clockwise. One on the right comes out at 180 degrees where it lies next to the
        // segment between its ends (the angle function snaps angles within 0.081 degree of it),
        // and as the largest angle it would be taken: the facet would be inverted, the facets'
        // area would fall short of the outline's and the section would fail. It is passed over.
        const double turn = (a->x - v->x) * (b->y - v->y) - (b->x - v->x) * (a->y - v->y);
        if (turn < 0.0) continue;
        // Within about 7e-4 of both ends the angle function answers 0 whatever the angle: a
        // vertex on the left of a short side, as a sliver where two curves cross nearly at a
        // corner leaves, is then an ordinary candidate at its exact angle, not one tried after
        // every other.
        const double angle = turn > 0.0 ? exact_angles::AngleNearShortSides(v->x, v->y, a->x, a->y, b->x, b->y)
                                        : math_lib::angle_2d(v->x, v->y, a->x, a->y, b->x, b->y);
        if (angle > 0.0)
          candidates.push_back({angle, v});
        else if (angle == 0.0 && turn > 0.0)
          faint.push_back({exact_angles::Seen(v->x, v->y, a->x, a->y, b->x, b->y), v});
      }
    }
    const Section::Vertex* apex = nullptr;
    rejectedApexes.clear();
    bool inconsistent = false;
    // The first of the candidates, by descending angle, whose connecting sides C-A and C-B
    // cross no side of the front and run through none of its vertices (the triangle would then
    // overlap the facets beyond that vertex).
    const auto firstFit = [&](std::vector<Candidate>& list) -> const Section::Vertex* {
      std::stable_sort(list.begin(), list.end(), [](const Candidate& l, const Candidate& r) { return l.angle > r.angle; });
      for (const Candidate& candidate : list) {
        const Section::Vertex* c = candidate.vertex;
        if (rejectedApexes.count(c)) continue;
        const auto blocks = [&](size_t k) {
          const Section::Vertex* p = front.vertex(k, 0);
          const Section::Vertex* q = front.vertex(k, 1);
          if (!p || !q) {
            inconsistent = true;
            return false;
          }
          bool blocked = crosses(c, a, p, q) || crosses(c, b, p, q);
          for (const Section::Vertex* v : {p, q})
            if (!blocked && v != a && v != b && v != c) blocked = runsThrough(c, a, v) || runsThrough(c, b, v);
          return blocked;
        };
        bool rejected = blockers.rejects(i, blocks);
        for (size_t k = 0; k < front.size() && !rejected; ++k) {
          if (k == i) continue;
          rejected = blocks(k);
          if (inconsistent) return nullptr;
          if (rejected) blockers.add(k);
        }
        if (!rejected) return c;
        rejectedApexes.insert(c);
      }
      return nullptr;
    };
    apex = firstFit(candidates);
    // Vertices on the left whose angle the angle function gives as 0 (below 0.081 degrees, or
    // within 7e-4 of both ends) are tried last, by their exact angles: without them a sliver
    // left where curves cross, or a small notch, stays open and the construction fails.
    if (!apex && !inconsistent) apex = firstFit(faint);
    if (inconsistent) return dataError();
    // A side without an apex keeps waiting; it is not tried again.
    if (!apex) continue;

    Section::Facet* facet = new Section::Facet;
    facet->id = section->next_facet_id++;
    facet->vertex_ids[0] = ia;
    facet->vertex_ids[1] = ib;
    facet->vertex_ids[2] = apex->id;
    section->facets[facet->id] = facet;
    front[i].active = false;

    // The new triangle's sides: its own sides are recorded inactive, their reverses become
    // active sides for the neighbouring triangles; the reverse of a boundary side never
    // joins, so the front does not grow past the outer loop.
    const int ic = apex->id;
    bool r1 = false, r2 = false, u1 = false, u2 = false;
    for (size_t k = 0; k < front.size(); ++k) {
      Facet_Front& s = front[k];
      if (s.vertex_ids[0] == ic && s.vertex_ids[1] == ib) r1 = true;
      if (s.vertex_ids[0] == ia && s.vertex_ids[1] == ic) r2 = true;
      if (s.vertex_ids[0] == ib && s.vertex_ids[1] == ic) {
        s.active = false;
        u1 = true;
        if (k < boundary) r1 = true;
      }
      if (s.vertex_ids[0] == ic && s.vertex_ids[1] == ia) {
        s.active = false;
        u2 = true;
        if (k < boundary) r2 = true;
      }
    }
    if (!u1) front.append(ib, ic, false);
    if (!u2) front.append(ic, ia, false);
    if (!r1) front.append(ic, ib, true);
    if (!r2) front.append(ia, ic, true);
  }

  // 4. The facets must cover the outer loop exactly once: a side left open, or overlapping
  // facets, show as a total area other than the loop's.
  double outer = 0.0, total = 0.0;
  if (!outerLoopArea(section, outer) || !facetArea(section, total)) return dataError();
  if (!(std::fabs(total - outer) <= 1e-9 * std::fabs(outer))) return 0;
  return 2;
}
