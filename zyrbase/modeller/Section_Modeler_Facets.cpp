// Facets of a plane section by an advancing front of directed vertex-to-vertex sides: every
// active side is closed by the boundary vertex on its left that sees it under the largest
// angle and whose connecting sides cross no side of the front. No vertex is added. The facets
// must cover the outer loop once: their areas are checked against its area at the end.
// The apex search and the crossing test look near the side through a tree over the boundary
// vertices and cells of the front's sides (through a grid where a position is not finite or
// very large); they make the facets that weighing every boundary vertex and testing every
// front side would make, in the same order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_FacetIndex.h"
#include "zyrbase/modeller/Modeler_SegmentGrid.h"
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

uint64_t sideKey(int from, int to) { return (uint64_t(uint32_t(from)) << 32) | uint32_t(to); }

// The front's sides with their vertices, looked up once per side when first needed, and an
// index of the sides by their first and second vertex.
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
    if (indexed_) index(sides_.size() - 1);
  }
  // Vertex w (0 or 1) of side k; null when the section has no such vertex.
  const Section::Vertex* vertex(size_t k, int w) {
    const Section::Vertex*& v = ends_[k].v[w];
    if (!v) v = section_->GetVertex(sides_[k].vertex_ids[w]);
    return v;
  }
  // Keeps the first of the sides with the same first and second vertex, and from then on
  // keeps the index of the sides by their vertices.
  void dropRepeats() {
    std::unordered_set<uint64_t> seen;
    size_t kept = 0;
    for (size_t k = 0; k < sides_.size(); ++k)
      if (seen.insert(sideKey(sides_[k].vertex_ids[0], sides_[k].vertex_ids[1])).second) sides_[kept++] = sides_[k];
    sides_.resize(kept);
    ends_.resize(kept);
    indexed_ = true;
    for (size_t k = 0; k < kept; ++k) index(k);
  }
  // Calls fn(k) for every side k from `from` to `to`.
  template <class Fn>
  void forEachSide(int from, int to, Fn fn) const {
    const auto it = first_.find(sideKey(from, to));
    if (it == first_.end()) return;
    for (size_t k = it->second; k != kNone; k = next_[k]) fn(k);
  }

 private:
  static constexpr size_t kNone = size_t(-1);
  struct Ends {
    const Section::Vertex* v[2];
  };
  void index(size_t k) {
    next_.push_back(kNone);
    const auto inserted = first_.emplace(sideKey(sides_[k].vertex_ids[0], sides_[k].vertex_ids[1]), k);
    if (inserted.second) return;
    size_t last = inserted.first->second;
    while (next_[last] != kNone) last = next_[last];
    next_[last] = k;
  }
  const Section* section_;
  std::vector<Facet_Front> sides_;
  std::vector<Ends> ends_;
  bool indexed_ = false;
  std::unordered_map<uint64_t, size_t> first_;
  std::vector<size_t> next_;
};

// A vertex offered as apex, by its place in the boundary vertex list, with the angle under
// which it sees the side and its first listing still offered. The candidates are tried by
// descending angle, the first listed first on ties.
struct Candidate {
  double angle;
  size_t listing;
  size_t vertex;
};

bool triedBefore(const Candidate& l, const Candidate& r) {
  return l.angle > r.angle || (l.angle == r.angle && l.listing < r.listing);
}

constexpr size_t kNoListing = size_t(-1);

// The vertices of the boundary sides, each once. Side j lists its first vertex as listing 2j
// and its second as 2j + 1; each vertex keeps its listings in ascending order.
struct BoundaryVertices {
  std::vector<const Section::Vertex*> vertices;
  std::vector<double> xs, ys;
  std::vector<uint32_t> start;  // vertex u's listings are listings[start[u]] ... listings[start[u + 1] - 1]
  std::vector<size_t> listings;
  std::vector<uint32_t> owner;  // the vertex of each listing
  double box[4] = {0.0, 0.0, 0.0, 0.0};
  bool missing = false;  // a boundary side names a vertex the section does not have

  BoundaryVertices(Front& front, size_t boundary) {
    std::unordered_map<const Section::Vertex*, uint32_t> place;
    owner.assign(2 * boundary, 0);
    std::vector<uint32_t> counts;
    for (size_t e = 0; e < 2 * boundary; ++e) {
      const Section::Vertex* v = front.vertex(e / 2, int(e % 2));
      if (!v) {
        missing = true;
        return;
      }
      const auto it = place.emplace(v, uint32_t(vertices.size())).first;
      if (it->second == vertices.size()) {
        vertices.push_back(v);
        xs.push_back(v->x);
        ys.push_back(v->y);
        counts.push_back(0);
      }
      owner[e] = it->second;
      ++counts[it->second];
    }
    start.assign(vertices.size() + 1, 0);
    for (size_t u = 0; u < vertices.size(); ++u) start[u + 1] = start[u] + counts[u];
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    listings.resize(2 * boundary);
    for (size_t e = 0; e < 2 * boundary; ++e) listings[fill[owner[e]]++] = e;
    if (vertices.empty()) return;
    box[0] = *std::min_element(xs.begin(), xs.end());
    box[1] = *std::min_element(ys.begin(), ys.end());
    box[2] = *std::max_element(xs.begin(), xs.end());
    box[3] = *std::max_element(ys.begin(), ys.end());
  }

  // The first listing of vertex u whose side still offers it; kNoListing when none does.
  size_t firstListing(size_t u, Front& front) const {
    for (uint32_t k = start[u]; k < start[u + 1]; ++k)
      if (front[listings[k] / 2].candidate[listings[k] % 2]) return listings[k];
    return kNoListing;
  }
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

double larger(double l, double r) { return l > r ? l : r; }
double smaller(double l, double r) { return l < r ? l : r; }

// One round of the apex search of side A-B, positions taken from A: the circle through A and B
// from which A-B is seen under the round's angle, the box that holds it and the square about
// A-B, the bound above which a candidate comes before every vertex the round leaves out, and
// the reach about A and B within which the angle function's rounding is not bounded.
struct Round {
  Round(const Section::Vertex* a, double dx, double dy, double length, double angle, double slack)
      : ax(a->x), ay(a->y), dx(dx), dy(dy), length(length) {
    // The circle's centre lies on the left normal of A-B, |AB| cot(angle) / 2 from its middle.
    const double r = math_lib::radian(angle), sine = std::sin(r);
    radius = 0.5 * length / sine;
    const double rise = 0.5 * std::cos(r) / sine;
    ox = 0.5 * dx - rise * dy;
    oy = 0.5 * dy + rise * dx;
    const double margin = 1e-7 * radius + slack;
    box[0] = a->x + std::fmin(ox - radius, 0.5 * dx - length) - margin;
    box[1] = a->y + std::fmin(oy - radius, 0.5 * dy - length) - margin;
    box[2] = a->x + std::fmax(ox + radius, 0.5 * dx + length) + margin;
    box[3] = a->y + std::fmax(oy + radius, 0.5 * dy + length) + margin;
    reach2 = radius * (1.0 + 1e-7) * radius * (1.0 + 1e-7);
    bound = angle * (1.0 + 1e-6) + 1e-6;
    const double end = std::fmax(1e-3 * length, 1e-3);
    end2 = end * end;
  }
  // The vertex at (ux, uy) from A lies near A-B (within |AB| of its middle in each direction)
  // or in the circle.
  bool weighs(double ux, double uy) const {
    const bool nearSide = std::fabs(ux - 0.5 * dx) <= length && std::fabs(uy - 0.5 * dy) <= length;
    return nearSide || inCircle(ux, uy);
  }
  bool inCircle(double ux, double uy) const { return !((ux - ox) * (ux - ox) + (uy - oy) * (uy - oy) > reach2); }
  // The vertex lies within 1e-3 |AB|, and within 1e-3, of A or B.
  bool nearEnd(double ux, double uy) const {
    return ux * ux + uy * uy < end2 || (ux - dx) * (ux - dx) + (uy - dy) * (uy - dy) < end2;
  }
  // Whether a vertex of the box may be in the circle, or near an end. Rounding never
  // decreases, so the differences and squares taken from the box's sides bound those taken from
  // its vertices; the small widening covers products fused into one rounding.
  bool reachesCircle(const modeler_facets::PointTree::Box& b) const { return within(b, ox, oy, reach2); }
  bool reachesEnd(const modeler_facets::PointTree::Box& b) const {
    return within(b, 0.0, 0.0, end2) || within(b, dx, dy, end2);
  }
  // Every vertex of the box lies well inside the circle: the tests of its parts can be spared,
  // each vertex still being weighed by its own. Only a box that reachesCircle can be held: each
  // gap it takes is 0 or one of the differences taken here.
  bool holds(const modeler_facets::PointTree::Box& b) const {
    const double fx = larger(std::fabs(b.x0 - ax - ox), std::fabs(b.x1 - ax - ox));
    const double fy = larger(std::fabs(b.y0 - ay - oy), std::fabs(b.y1 - ay - oy));
    return fx * fx + fy * fy < 0.99 * reach2;
  }

  double ax, ay, dx, dy, length;
  double radius, ox, oy, reach2, bound, end2;
  double box[4];

 private:
  // The least distance from c to [lo, hi], signed as lo - c or hi - c.
  static double gap(double lo, double hi, double c) { return c < lo ? lo - c : (c > hi ? hi - c : 0.0); }
  bool within(const modeler_facets::PointTree::Box& b, double cx, double cy, double reach) const {
    const double tx = gap(b.x0 - ax, b.x1 - ax, cx), ty = gap(b.y0 - ay, b.y1 - ay, cy);
    return !(tx * tx + ty * ty > reach * (1.0 + 1e-9));
  }
};

// Every vertex of the box has a turn below 0 as the apex search works it out, (A - V) x (B - V):
// it lies on the right of A-B and is no candidate. Each product is bounded by its values at the
// box's corners, which bound the rounded products of its vertices.
bool onRight(const Section::Vertex* a, const Section::Vertex* b, const modeler_facets::PointTree::Box& box) {
  const double p0 = a->x - box.x1, p1 = a->x - box.x0, q0 = b->y - box.y1, q1 = b->y - box.y0;
  const double r0 = b->x - box.x1, r1 = b->x - box.x0, s0 = a->y - box.y1, s1 = a->y - box.y0;
  const double most = larger(larger(p0 * q0, p0 * q1), larger(p1 * q0, p1 * q1));
  const double least = smaller(smaller(r0 * s0, r0 * s1), smaller(r1 * s0, r1 * s1));
  return most - least < -1e-12 * (std::fabs(most) + std::fabs(least));
}

// From a vertex with this many front sides, the crossing test goes by the sides kept under their
// ends and passes over the fan about it.
constexpr uint32_t kFan = 16;

// The widening of the box of segment P-Q that holds every vertex runsThrough finds on it.
double segmentReach(const Section::Vertex* p, const Section::Vertex* q) {
  return 1e-9 * (std::fabs(q->x - p->x) + std::fabs(q->y - p->y)) +
         1e-12 * (std::fabs(p->x) + std::fabs(p->y) + std::fabs(q->x) + std::fabs(q->y));
}

// Whether a vertex of the box may lie on the open segment P-Q as runsThrough works it out: its
// turn product may be 0 (bounded as in onRight) and it may lie between P and Q, within the
// segment's box widened by far more than the rounding of its dot product.
bool mayRunThrough(const Section::Vertex* p, const Section::Vertex* q, const modeler_facets::PointTree::Box& box) {
  const double kx = q->x - p->x, ky = q->y - p->y;
  const double reach = segmentReach(p, q);
  if (box.x0 > larger(p->x, q->x) + reach || box.x1 < smaller(p->x, q->x) - reach ||
      box.y0 > larger(p->y, q->y) + reach || box.y1 < smaller(p->y, q->y) - reach)
    return false;
  const double a0 = kx * (box.y0 - p->y), a1 = kx * (box.y1 - p->y);
  const double b0 = ky * (box.x0 - p->x), b1 = ky * (box.x1 - p->x);
  const double room = 1e-12 * (larger(std::fabs(a0), std::fabs(a1)) + larger(std::fabs(b0), std::fabs(b1)));
  const double high = larger(a0, a1) - smaller(b0, b1), low = smaller(a0, a1) - larger(b0, b1);
  return !(low > room || high < -room);
}

// A range of grid cells that costs less to walk vertex by vertex than the way down the tree: a
// few cells, or some more that hold few vertices. A vertex weighed costs about four empty
// cells, the way down the tree about a thousand. The range's count is read off the sums of
// CellCounts; which way the vertices are found changes none of them.
constexpr size_t kWalkBudget = 1000;
constexpr size_t kCellsPerVertex = 4;
bool fewCells(const SegmentGrid::Range& r, const modeler_facets::CellCounts& counts) {
  const size_t cells = size_t(r.x1 - r.x0 + 1) * size_t(r.y1 - r.y0 + 1);
  return cells <= 16 || (cells <= kWalkBudget && cells + kCellsPerVertex * counts.In(r) <= kWalkBudget);
}

// The tree serves sections whose vertices all lie within 1e100 of the origin, so that no
// square of a distance overflows, and sides of 1e-100 or more.
constexpr double kTreeReach = 1e100;
constexpr double kTreeShortest = 1e-100;
// Below this round angle (degrees) every candidate above 0 has been weighed; below kAllFaint
// every vertex is.
constexpr double kAllSeen = 0.04;
constexpr double kAllFaint = 1e-6;
// The highest round angle: a vertex the angle function gives 180 (from 179.919 degrees up) lies
// in its circle.
constexpr double kHighestRound = 179.9;

// The first vertex of the first loop of kind 1, else the section's first vertex, else none.
const Section::Vertex* outerLoopVertex(const Section* section) {
  for (const auto& entry : section->loops) {
    const Section::Loop* loop = entry.second;
    if (loop->kind != 1 || loop->edge_ids.empty()) continue;
    const Section::Edge* edge = section->GetEdge(loop->edge_ids.front());
    if (edge && !edge->vertex_ids.empty())
      if (const Section::Vertex* v = section->GetVertex(edge->vertex_ids.front())) return v;
    break;
  }
  return section->vertices.empty() ? nullptr : section->vertices.begin()->second;
}

// Signed area of the loops of kind 1 (counter-clockwise positive); false for a missing record.
// The products are taken about a vertex of the outer loop: about the origin, a section lying
// 1e4 times its size away from it loses its area to cancellation, and so it does about a vertex
// of an island dropped outside the loop, whose vertices the section keeps.
bool outerLoopArea(const Section* section, double& area) {
  area = 0.0;
  const Section::Vertex* o = outerLoopVertex(section);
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
  for (size_t j = 0; j < boundary; ++j) front[j].candidate[0] = front[j].candidate[1] = true;
  // The grid over the boundary vertices; with a vertex missing, the first side ends the work.
  const BoundaryVertices listed(front, boundary);
  const SegmentGrid grid(listed.box[0], listed.box[1], listed.box[2], listed.box[3], listed.vertices.size());
  const GridVertexCells vertexCells(grid, listed.xs, listed.ys);
  const modeler_facets::CellCounts vertexCounts(grid, listed.xs, listed.ys);
  // The tree over the same vertices, where every position is finite and not too large.
  bool tame = !listed.missing;
  for (size_t u = 0; u < listed.vertices.size() && tame; ++u)
    tame = std::fabs(listed.xs[u]) <= kTreeReach && std::fabs(listed.ys[u]) <= kTreeReach;
  const modeler_facets::PointTree vertexTree(tame ? listed.xs : std::vector<double>(),
                                             tame ? listed.ys : std::vector<double>());
  // The front's sides by cell: kept under their end vertices where the tree serves, else in
  // the grid's cells. ends[2k] and ends[2k + 1] are the vertices of side k.
  GridSegmentCells sideCells(grid);
  modeler_facets::SideCells keptSides(listed.box[0], listed.box[1], listed.box[2], listed.box[3],
                                      tame ? listed.vertices.size() : 0);
  std::vector<uint32_t> ends;
  std::vector<uint32_t> degree;  // the sides at each vertex so far
  // The sides are kept under their ends from the first search from a fan on.
  bool keeping = false;
  const auto addToCells = [&](size_t k, uint32_t from, uint32_t to) {
    const Section::Vertex* p = front.vertex(k, 0);
    const Section::Vertex* q = front.vertex(k, 1);
    ends.push_back(from);
    ends.push_back(to);
    sideCells.Add(k, p->x, p->y, q->x, q->y);
    if (!tame) return;
    if (keeping) keptSides.Add(k, from, p->x, p->y, to, q->x, q->y);
    if (degree.size() <= std::max(from, to)) degree.resize(std::max(from, to) + 1, 0);
    ++degree[from];
    ++degree[to];
  };
  if (!listed.missing)
    for (size_t k = 0; k < boundary; ++k) addToCells(k, listed.owner[2 * k], listed.owner[2 * k + 1]);

  // The vertices a search weighs: those of the range's cells where walking them costs less than
  // the way down the tree (and the search may go by cells), else those of the tree's boxes
  // `keep` answers for. Either way every vertex passes the search's own test.
  const auto forEachVertex = [&](const SegmentGrid::Range& range, bool byCells, auto&& keep, auto&& visit) {
    if (byCells && fewCells(range, vertexCounts))
      vertexCells.ForEachIn(range, visit);
    else
      vertexTree.ForEach(keep, visit);
  };

  std::vector<Candidate> candidates, faint;
  // The side whose search last offered each vertex: a vertex is weighed and tried at most once
  // per side.
  VisitMarks offered;
  offered.Resize(listed.vertices.size());
  RecentBlockers blockers;

  // 3. Advance: the list grows while it is walked.
  for (size_t i = 0; i < front.size(); ++i) {
    if (IsInterrupted(0)) return 1;
    if (!front[i].active) continue;
    const int ia = front[i].vertex_ids[0];
    const int ib = front[i].vertex_ids[1];
    const Section::Vertex* a = front.vertex(i, 0);
    const Section::Vertex* b = front.vertex(i, 1);
    if (!a || !b || listed.missing) return dataError();
    if (i < boundary) front[i].candidate[0] = front[i].candidate[1] = false;
    offered.Start();

    // A vertex not offered yet for this side is offered at the angle under which it sees A-B.
    const auto offer = [&](size_t u) {
      if (offered.Visit(u)) return;
      const size_t listing = listed.firstListing(u, front);
      if (listing == kNoListing) return;
      const Section::Vertex* v = listed.vertices[u];
      // Only vertices on the left of A->B, or on the segment itself, make a facet that turns
      // counter-clockwise. One on the right comes out at 180 degrees where it lies next to the
      // segment between its ends (the angle function snaps angles within 0.081 degree of it),
      // and as the largest angle it would be taken: the facet would be inverted, the facets'
      // area would fall short of the outline's and the section would fail. It is passed over.
      const double turn = (a->x - v->x) * (b->y - v->y) - (b->x - v->x) * (a->y - v->y);
      if (turn < 0.0) return;
      // Within about 7e-4 of both ends the angle function answers 0 whatever the angle: a
      // vertex on the left of a short side, as a sliver where two curves cross nearly at a
      // corner leaves, is then an ordinary candidate at its exact angle, not one tried after
      // every other.
      const double angle = turn > 0.0 ? exact_angles::AngleNearShortSides(v->x, v->y, a->x, a->y, b->x, b->y)
                                      : math_lib::angle_2d(v->x, v->y, a->x, a->y, b->x, b->y);
      if (angle > 0.0)
        candidates.push_back({angle, listing, u});
      else if (angle == 0.0 && turn > 0.0)
        faint.push_back({exact_angles::Seen(v->x, v->y, a->x, a->y, b->x, b->y), listing, u});
    };

    bool inconsistent = false;
    // A boundary vertex other than A, B and C lies on the open segment C-X.
    const auto runsThroughVertex = [&](const Section::Vertex* c, const Section::Vertex* x) {
      bool found = false;
      const auto test = [&](size_t u) {
        const Section::Vertex* v = listed.vertices[u];
        if (!found && v != a && v != b && v != c) found = runsThrough(c, x, v);
      };
      const double reach = segmentReach(c, x);
      const SegmentGrid::Range range = grid.Cells(smaller(c->x, x->x) - reach, smaller(c->y, x->y) - reach,
                                                  larger(c->x, x->x) + reach, larger(c->y, x->y) + reach);
      forEachVertex(
          range, true,
          [&](const modeler_facets::PointTree::Box& box) { return !found && mayRunThrough(c, x, box) ? 1 : 0; }, test);
      return found;
    };
    // The connecting sides C-A and C-B cross no side of the front and run through none of its
    // vertices (the triangle would then overlap the facets beyond that vertex). Only sides
    // near C-A or C-B can stand in the way.
    const auto fits = [&](const Section::Vertex* c, uint32_t cu) {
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
      if (blockers.rejects(i, blocks)) return false;
      const auto stop = [&](size_t k) {
        if (k == i) return false;
        if (!blocks(k)) return inconsistent;
        blockers.add(k);
        return true;
      };
      // From a vertex with few sides the grid's cells serve best; they find every side near C-A
      // and C-B, and test the ends of each.
      if (!tame || cu >= degree.size() || degree[cu] < kFan)
        return !sideCells.AnyNear(c->x, c->y, a->x, a->y, b->x, b->y, stop) && !inconsistent;
      // A side crosses neither connecting side where it ends at C, nor C-A where it ends at A,
      // nor C-B where it ends at B: the sides kept under those vertices are passed over. Every
      // boundary vertex but A and B ends a front side other than A-B, so a vertex that C-A or
      // C-B runs through is looked for among them all.
      if (!keeping) {
        for (size_t k = 0; k < front.size(); ++k) {
          const Section::Vertex* p = front.vertex(k, 0);
          const Section::Vertex* q = front.vertex(k, 1);
          keptSides.Add(k, ends[2 * k], p->x, p->y, ends[2 * k + 1], q->x, q->y);
        }
        keeping = true;
      }
      const uint32_t ua = ends[2 * i], ub = ends[2 * i + 1];
      if (keptSides.AnyNear(cu, c->x, c->y, ua, a->x, a->y, ub, b->x, b->y, stop)) return false;
      return !inconsistent && !runsThroughVertex(c, a) && !runsThroughVertex(c, b);
    };
    // Tries the candidates in order while their angle is above `bound`; true when it ends
    // the search (an apex found, or inconsistent data). The rejected ones leave the list. The
    // list is kept as a heap with the next to try on top: most searches end after a few tries,
    // where sorting every candidate weighed (every vertex of a circle) cost the most.
    const Section::Vertex* apex = nullptr;
    uint32_t apexKey = 0;
    const auto later = [](const Candidate& l, const Candidate& r) { return triedBefore(r, l); };
    const auto tryInOrder = [&](std::vector<Candidate>& list, double bound) {
      std::make_heap(list.begin(), list.end(), later);
      while (!list.empty() && list.front().angle > bound) {
        const Section::Vertex* c = listed.vertices[list.front().vertex];
        if (fits(c, uint32_t(list.front().vertex))) {
          apex = c;
          apexKey = uint32_t(list.front().vertex);
          return true;
        }
        if (inconsistent) return true;
        std::pop_heap(list.begin(), list.end(), later);
        list.pop_back();
      }
      return false;
    };

    // Search and crossing test. The vertex that sees A-B under the largest angle is tried
    // first, the first listed on ties; a rejected one gives way to the next best. The search
    // goes by rounds with a falling angle, 60 degrees first and then halved. A vertex on the
    // left that sees A-B under the round's angle or more lies in the circle through A and B
    // that sees it under that angle; the round weighs the vertices in that circle and those
    // near A-B (within |AB| of its midpoint in each direction). Every vertex left out sees A-B
    // under less than the round's angle, and lies far enough from A and B that the angle
    // function's rounding stays below 1e-9 degree: a candidate above the round's angle (with
    // room for that rounding) comes before all of them. Once the round's box holds the whole
    // grid, every vertex is weighed.
    // Positions are taken from A: a section far from the origin then keeps the precision of
    // its own size.
    const double dx = b->x - a->x, dy = b->y - a->y;
    const double length = std::hypot(dx, dy);
    constexpr double kEverywhere = std::numeric_limits<double>::infinity();
    const bool measurable = length > 0.0 && length < kEverywhere;
    // The rounding of a position as large as A's, with a wide margin.
    const double slack = 1e-12 * (std::fabs(a->x) + std::fabs(a->y));
    const bool indexed = tame && measurable && length >= kTreeShortest;
    double roundAngle = 60.0;
    candidates.clear();
    faint.clear();
    if (!indexed) {
      for (;;) {
        const Round round(a, dx, dy, length, roundAngle, slack);
        const SegmentGrid::Range range = grid.Cells(round.box[0], round.box[1], round.box[2], round.box[3]);
        const bool whole = !measurable || !(round.radius < kEverywhere) || grid.Whole(range);
        vertexCells.ForEachIn(range, [&](size_t u) {
          if (whole || round.weighs(listed.xs[u] - a->x, listed.ys[u] - a->y)) offer(u);
        });
        if (tryInOrder(candidates, whole ? -kEverywhere : round.bound)) break;
        // Vertices on the left whose angle the angle function gives as 0 (below 0.081 degrees,
        // or within 7e-4 of both ends) are tried last, by their exact angles: without them a
        // sliver left where curves cross, or a small notch, stays open and the construction
        // fails.
        if (whole) {
          tryInOrder(faint, -kEverywhere);
          break;
        }
        roundAngle *= 0.5;
      }
    } else {
      // The same candidates tried in the same order, the rounds weighed through the tree of
      // the vertices: a box wholly outside the round's circle and away from A and B, or wholly
      // on the right of A-B, holds no vertex the round must offer. In place of the square
      // about A-B, the vertices within 1e-3 |AB| (and 1e-3) of A or B are always weighed:
      // farther out the law of cosines keeps the cosine within some 1e-12 of the true one
      // (its rounding grows as |AB| over the distance), and from 0.081 to 179.919 degrees, the
      // range the function does not snap, the angle within 1e-7 degree, below the bound's
      // room. So the rounds need not stop where the circle's box holds the grid; they go on
      // until the circle holds every vertex that can still win:
      // - Below kAllSeen (0.04 degree) every vertex outside the circle and away from A and B
      //   has a cosine above 1 - 1e-6 by far more than its rounding, and 2 |VA| |VB| above the
      //   function's zero threshold: it is given 0. Every candidate above 0 has been weighed.
      // - The vertices given 0 are then tried by their exact angles, which stay within 1e-13
      //   degree of the true ones, through the same rounds. Below kAllFaint (1e-6 degree, the
      //   bound's own room) every vertex is weighed and the rest tried.
      // The vertices near A and B are weighed first. Where the best of them sees A-B under
      // more than 60 degrees, a round just below its angle opens the search: a side of a comb's
      // tall thin tooth sees its neighbour at nearly 90 degrees, and hundreds of teeth beyond
      // it above 60. Up to kHighestRound every vertex the function gives 180 lies in the
      // circle.
      // Where the round's box (grown to the reach about A and B) takes a few grid cells, or some
      // more that hold few vertices, their vertices are weighed by the same test, which costs less
      // than the way down the tree. A box that does not reach the circle is passed over before
      // the finer tests, and the 60-degree round is worked out once.
      const Round near(a, dx, dy, length, 60.0, slack);
      const double end = std::sqrt(near.end2) * (1.0 + 1e-9) + slack;
      const double endBox[4] = {smaller(a->x, b->x) - end, smaller(a->y, b->y) - end, larger(a->x, b->x) + end,
                              larger(a->y, b->y) + end};
      double best = 0.0;
      {
        const auto weigh = [&](size_t u) {
          if (near.nearEnd(listed.xs[u] - a->x, listed.ys[u] - a->y)) offer(u);
        };
        const SegmentGrid::Range range = grid.Cells(endBox[0], endBox[1], endBox[2], endBox[3]);
        forEachVertex(
            range, true,
            [&](const modeler_facets::PointTree::Box& box) {
              return near.reachesEnd(box) && !onRight(a, b, box) ? 1 : 0;
            },
            weigh);
        for (const Candidate& c : candidates) best = larger(best, c.angle);
      }
      const double opening = std::fmin((best - 2e-6) / (1.0 + 2e-6), kHighestRound);
      bool opened = !(opening > 60.0);
      bool regular = true;
      for (;;) {
        const double angle = opened ? roundAngle : opening;
        const Round round = angle == 60.0 ? near : Round(a, dx, dy, length, angle, slack);
        const bool all = !regular && angle < kAllFaint;
        const auto weigh = [&](size_t u) {
          const double ux = listed.xs[u] - a->x, uy = listed.ys[u] - a->y;
          if (all || round.inCircle(ux, uy) || round.nearEnd(ux, uy)) offer(u);
        };
        const SegmentGrid::Range range =
            grid.Cells(smaller(round.box[0], endBox[0]), smaller(round.box[1], endBox[1]),
                       larger(round.box[2], endBox[2]), larger(round.box[3], endBox[3]));
        forEachVertex(
            range, !all,
            [&](const modeler_facets::PointTree::Box& box) {
              if (all) return 2;
              if (!round.reachesCircle(box)) return round.reachesEnd(box) && !onRight(a, b, box) ? 1 : 0;
              if (round.holds(box)) return 2;
              return onRight(a, b, box) ? 0 : 1;
            },
            weigh);
        if (regular) {
          const bool last = angle < kAllSeen;
          if (tryInOrder(candidates, last ? -kEverywhere : round.bound)) break;
          regular = !last;
        }
        if (!regular && tryInOrder(faint, all ? -kEverywhere : round.bound)) break;
        if (all) break;
        if (opened) roundAngle *= 0.5;
        opened = true;
      }
    }
    if (i < boundary) front[i].candidate[0] = front[i].candidate[1] = true;
    if (inconsistent) return dataError();
    // A side without an apex keeps waiting; it is not tried again.
    if (!apex) continue;

    auto facet = std::make_unique<Section::Facet>();
    facet->id = section->next_facet_id++;
    facet->vertex_ids[0] = ia;
    facet->vertex_ids[1] = ib;
    facet->vertex_ids[2] = apex->id;
    AdoptRecord(section->facets, facet->id, std::move(facet));
    front[i].active = false;

    // The new triangle's sides: its own sides are recorded inactive, their reverses become
    // active sides for the neighbouring triangles; the reverse of a boundary side never
    // joins, so the front does not grow past the outer loop.
    const int ic = apex->id;
    bool r1 = false, r2 = false, u1 = false, u2 = false;
    front.forEachSide(ic, ib, [&](size_t) { r1 = true; });
    front.forEachSide(ia, ic, [&](size_t) { r2 = true; });
    front.forEachSide(ib, ic, [&](size_t k) {
      front[k].active = false;
      u1 = true;
      if (k < boundary) r1 = true;
    });
    front.forEachSide(ic, ia, [&](size_t k) {
      front[k].active = false;
      u2 = true;
      if (k < boundary) r2 = true;
    });
    const uint32_t ka = ends[2 * i], kb = ends[2 * i + 1];
    const auto join = [&](int from, uint32_t kfrom, int to, uint32_t kto, bool active) {
      front.append(from, to, active);
      addToCells(front.size() - 1, kfrom, kto);
    };
    if (!u1) join(ib, kb, ic, apexKey, false);
    if (!u2) join(ic, apexKey, ia, ka, false);
    if (!r1) join(ic, apexKey, ib, kb, true);
    if (!r2) join(ia, ka, ic, apexKey, true);
  }

  // 4. The facets must cover the outer loop exactly once: a side left open, or overlapping
  // facets, show as a total area other than the loop's.
  double outer = 0.0, total = 0.0;
  if (!outerLoopArea(section, outer) || !facetArea(section, total)) return dataError();
  if (!(std::fabs(total - outer) <= 1e-9 * std::fabs(outer))) return 0;
  return 2;
}
