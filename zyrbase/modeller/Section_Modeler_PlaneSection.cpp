// Construction of one plane section from an island of free curves: the curves are checked,
// their points become vertices normalised by the bounding box, the outer loop is traced and
// turned counter-clockwise, edges outside it are dropped, and the facets and the topology are
// built before the area flags are set and the positions scaled back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Modeler_LoopSums.h"
#include "zyrbase/modeller/Modeler_SegmentPairs.h"
#include "zyrbase/modeller/Modeler_ChainEnds.h"
#include "zyrbase/modeller/Modeler_CurveGraph.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

const char* const kNotConnected =
    "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves correctly and then try again.";
const char* const kOpenLoop =
    "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves or exclude the outside "
    "curves of the closed loop in selection.";
const char* const kCoincide = "Cannot generate a new plane section.\n\nCurves [%d] and [%d] coincide.";
const char* const kOverlap = "Cannot generate a new plane section.\n\nCurves [%d] and [%d] overlap or cross each other.";
const char* const kNotJoined =
    "Cannot generate a new plane section.\n\nCurve [%d] is not connected with other curve(s) at point [%d].";
const char* const kFacetsFailed = "Failed to generate a new section";
const char* const kTopologyFailed = "Failed to generate a new section.";
const char* const kNotSimple =
    "Plane section should have a clear simply-connected geometry.\n\n(All its domains should be defined by "
    "simply-connected curve-loops)";

// Vertices closer than this (normalised positions) are one vertex.
constexpr double kVertexMerge = 1e-6;

struct Box {
  double xmin = 1e35, ymin = 1e35, xmax = -1e35, ymax = -1e35;
  void add(const Point& p) {
    if (p.x < xmin) xmin = p.x;
    if (p.y < ymin) ymin = p.y;
    if (p.x > xmax) xmax = p.x;
    if (p.y > ymax) ymax = p.y;
  }
};

int frontOf(const Section::Edge* e) { return e->vertex_ids.empty() ? 0 : e->vertex_ids.front(); }
int backOf(const Section::Edge* e) { return e->vertex_ids.empty() ? 0 : e->vertex_ids.back(); }
bool isClosed(const Section::Edge* e) { return !e->vertex_ids.empty() && frontOf(e) == backOf(e); }
// Calls f with the two vertices of every segment of the loop's edges, walked as stored
// (positive ids); missing records are passed over.
template <class F>
void forEachSegment(const Section& section, const Section::Loop& loop, F&& f) {
  for (const int edgeId : loop.edge_ids) {
    const Section::Edge* edge = section.GetEdge(edgeId);
    if (!edge) continue;
    for (size_t k = 0; k + 1 < edge->vertex_ids.size(); ++k) {
      const Section::Vertex* a = section.GetVertex(edge->vertex_ids[k]);
      const Section::Vertex* b = section.GetVertex(edge->vertex_ids[k + 1]);
      if (a && b) f(*a, *b);
    }
  }
}

// Winding sum at c over the segments of the loop's edges.
double windingSum(const Section& section, const Section::Loop& loop, const double c[2]) {
  double sum = 0.0;
  forEachSegment(section, loop, [&](const Section::Vertex& a, const Section::Vertex& b) {
    sum += exact_angles::Seen(c[0], c[1], a.x, a.y, b.x, b.y);
  });
  return sum;
}

// The first vertex (ascending id) closer than kVertexMerge to a position, found through a grid
// of cells of that size: only the 3 x 3 cells round the position can hold such a vertex. The
// cells keep the vertices' positions, which do not change while the grid is in use. They lie
// in one open-addressed table at most half full, sized for the most vertices the grid is to
// take, and each lists its vertices as a chain of entries in the order added.
class VertexGrid {
 public:
  explicit VertexGrid(size_t vertices) {
    size_t capacity = 16;
    int bits = 4;
    for (; capacity < 2 * vertices; capacity *= 2) ++bits;
    cells_.assign(capacity, Cell{});
    shift_ = 64 - bits;
    entries_.reserve(vertices);
  }
  int find(const double uv[2]) const {
    int found = 0;
    const double cx = cellOf(uv[0]), cy = cellOf(uv[1]);
    for (const double dx : {-1.0, 0.0, 1.0}) {
      for (const double dy : {-1.0, 0.0, 1.0}) {
        const Cell& cell = cells_[slotOf(cx + dx, cy + dy)];
        for (uint32_t k = cell.first; k != kNone; k = entries_[k].next) {
          const Entry& v = entries_[k];
          if (found != 0 && v.id >= found) break;  // each cell lists its ids ascending
          if (math_lib::distance_2d(v.x, v.y, uv[0], uv[1]) < kVertexMerge) found = v.id;
        }
      }
    }
    return found;
  }
  // Ids are added in ascending order.
  void add(int id, const double uv[2]) {
    const uint32_t k = uint32_t(entries_.size());
    entries_.push_back(Entry{id, uv[0], uv[1], kNone});
    const double cx = cellOf(uv[0]), cy = cellOf(uv[1]);
    Cell& cell = cells_[slotOf(cx, cy)];
    if (cell.first == kNone) {
      cell = Cell{cx, cy, k, k};
    } else {
      entries_[cell.last].next = k;
      cell.last = k;
    }
  }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Entry {
    int id;
    double x, y;
    uint32_t next;
  };
  // An empty cell has no first entry. A cell whose key is not a number is never found again,
  // so each vertex at such a position stays alone.
  struct Cell {
    double x = 0.0, y = 0.0;
    uint32_t first = kNone, last = kNone;
  };
  // The slot of the cell with the key, or the empty slot where it would go.
  size_t slotOf(double x, double y) const {
    uint64_t a = 0, b = 0;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    const size_t mask = cells_.size() - 1;
    size_t i = size_t(((a * 0x9E3779B97F4A7C15ull) ^ b) * 0xBF58476D1CE4E5B9ull >> shift_);
    while (cells_[i].first != kNone && !(cells_[i].x == x && cells_[i].y == y)) i = (i + 1) & mask;
    return i;
  }
  // Far from the origin neighbouring cells may fall together; the distance test still decides.
  static double cellOf(double u) { return std::floor(u / kVertexMerge) + 0.0; }

  std::vector<Cell> cells_;
  int shift_ = 60;
  std::vector<Entry> entries_;
};

// A segment of a curve of the list: the list position of its curve, its place along the
// curve, its end points and its box grown by the reach of the "lies on" test.
struct Segment {
  size_t list_position;
  size_t index;
  const Point* a;
  const Point* b;
  double lo[2], hi[2];
};

// The segments of the curves, in list order and along each curve (every point exists).
std::vector<Segment> listSegments(const Section_Modeler& doc, const std::vector<int>& curve_ids) {
  std::vector<Segment> out;
  for (size_t ci = 0; ci < curve_ids.size(); ++ci) {
    const Curve* c = doc.GetCurve(curve_ids[ci]);
    for (size_t i = 0; c && i + 1 < c->point_ids.size(); ++i) {
      Segment s{ci, i, doc.GetPoint(c->point_ids[i]), doc.GetPoint(c->point_ids[i + 1]), {0, 0}, {0, 0}};
      // A point that is_in_line_2d finds on a segment (1e-6 on 1 + cos of the angle at the
      // point) lies within 3.6e-4 of the segment's length from it: 1e-3 of the length covers it.
      const double reach = 1e-3 * math_lib::distance_2d(s.a->x, s.a->y, s.b->x, s.b->y);
      s.lo[0] = std::min(s.a->x, s.b->x) - reach;
      s.lo[1] = std::min(s.a->y, s.b->y) - reach;
      s.hi[0] = std::max(s.a->x, s.b->x) + reach;
      s.hi[1] = std::max(s.a->y, s.b->y) + reach;
      out.push_back(s);
    }
  }
  return out;
}

// The segments whose grown boxes meet a segment's own, in the order of the segment list.
// The segments are kept sorted by the low x of their boxes. A query reads the ones that start
// left of its box's right end and no farther left of its box than the widest of them reaches,
// so that a long outline does not make every query read the whole list: segments much wider
// than most are kept apart and read by every query. A box that is not finite meets every
// other one, as the tests then cannot rule anything out.
class SegmentIndex {
 public:
  explicit SegmentIndex(const std::vector<Segment>& segments) : segments_(segments) {
    std::vector<double> widths;
    for (uint32_t k = 0; k < segments.size(); ++k) {
      const Segment& s = segments[k];
      if (bounded(s)) widths.push_back(s.hi[0] - s.lo[0]);
    }
    // Wider than eight times the median width: read by every query.
    double wide = std::numeric_limits<double>::infinity();
    if (!widths.empty()) {
      std::nth_element(widths.begin(), widths.begin() + std::ptrdiff_t(widths.size() / 2), widths.end());
      wide = 8.0 * widths[widths.size() / 2];
    }
    for (uint32_t k = 0; k < segments.size(); ++k) {
      const Segment& s = segments[k];
      if (!bounded(s)) {
        unbounded_.push_back(k);
      } else if (s.hi[0] - s.lo[0] > wide) {
        wide_.push_back(k);
      } else {
        byLow_.push_back(k);
        reach_ = std::max(reach_, s.hi[0] - s.lo[0]);
      }
    }
    std::sort(byLow_.begin(), byLow_.end(),
              [&](uint32_t l, uint32_t r) { return segments[l].lo[0] < segments[r].lo[0]; });
  }
  void near(uint32_t k, std::vector<uint32_t>& out) const {
    out.clear();
    const Segment& s = segments_[k];
    if (!bounded(s)) {
      for (uint32_t m = 0; m < segments_.size(); ++m)
        if (m != k) out.push_back(m);
      return;
    }
    const auto meets = [&](uint32_t m) {
      const Segment& t = segments_[m];
      return m != k && t.lo[0] <= s.hi[0] && t.hi[0] >= s.lo[0] && t.lo[1] <= s.hi[1] && s.lo[1] <= t.hi[1];
    };
    // A segment of the sorted list that meets the box starts no more than its width, at most
    // `reach_`, left of it; twice that leaves room for rounding.
    const double from = s.lo[0] - 2.0 * reach_;
    auto m = std::lower_bound(byLow_.begin(), byLow_.end(), from,
                              [&](uint32_t l, double x) { return segments_[l].lo[0] < x; });
    for (; m != byLow_.end() && segments_[*m].lo[0] <= s.hi[0]; ++m)
      if (meets(*m)) out.push_back(*m);
    for (const uint32_t w : wide_)
      if (meets(w)) out.push_back(w);
    out.insert(out.end(), unbounded_.begin(), unbounded_.end());
    std::sort(out.begin(), out.end());
  }

 private:
  static bool bounded(const Segment& s) {
    return std::isfinite(s.lo[0]) && std::isfinite(s.lo[1]) && std::isfinite(s.hi[0]) && std::isfinite(s.hi[1]);
  }

  const std::vector<Segment>& segments_;
  std::vector<uint32_t> byLow_;
  std::vector<uint32_t> wide_;
  std::vector<uint32_t> unbounded_;
  double reach_ = 0.0;
};

// The section's vertices by id, added as step 6 numbers them from 1; null for any other id.
// Vertices are neither moved nor deleted until the positions are scaled back (step 17).
class VertexTable {
 public:
  void add(const Section::Vertex* v) { byId_.push_back(v); }
  const Section::Vertex* get(int id) const {
    return id > 0 && size_t(id) < byId_.size() ? byId_[size_t(id)] : nullptr;
  }

 private:
  std::vector<const Section::Vertex*> byId_{nullptr};
};

// Edges by end vertex (front or back, each edge once per vertex, ascending edge id). Reversing
// an edge's chain keeps its pair of ends, so the lists stay valid through the trace. The lists
// lie in one array by vertex id: the section's vertices are numbered from 1 (step 6).
class EndMap {
 public:
  struct List {
    Section::Edge* const* first;
    Section::Edge* const* last;
    Section::Edge* const* begin() const { return first; }
    Section::Edge* const* end() const { return last; }
    size_t size() const { return size_t(last - first); }
  };
  explicit EndMap(const Section& section) : start_(size_t(std::max(section.next_vertex_id, 1)) + 1, 0) {
    const auto forEachEnd = [&](auto&& f) {
      for (const auto& e : section.edges) {
        Section::Edge* edge = e.second;
        if (edge->vertex_ids.empty()) continue;
        f(frontOf(edge), edge);
        if (backOf(edge) != frontOf(edge)) f(backOf(edge), edge);
      }
    };
    forEachEnd([&](int v, Section::Edge*) {
      if (listed(v)) ++start_[size_t(v) + 1];
    });
    for (size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    edges_.resize(start_.back());
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    forEachEnd([&](int v, Section::Edge* edge) {
      if (listed(v)) edges_[fill[size_t(v)]++] = edge;
    });
  }
  // The edges ending at vertex v; none for an id the section did not number.
  List at(int v) const {
    if (!listed(v)) return List{nullptr, nullptr};
    return List{edges_.data() + start_[size_t(v)], edges_.data() + start_[size_t(v) + 1]};
  }

 private:
  bool listed(int v) const { return v > 0 && size_t(v) + 1 < start_.size(); }

  std::vector<uint32_t> start_;
  std::vector<Section::Edge*> edges_;
};

// Flags by edge id (ids run from 1 to the section's next edge id).
class EdgeFlags {
 public:
  explicit EdgeFlags(const Section& s) : set_(static_cast<size_t>(s.next_edge_id) + 1, 0) {}
  bool has(int id) const { return id > 0 && static_cast<size_t>(id) < set_.size() && set_[id]; }
  void put(int id) {
    if (id > 0 && static_cast<size_t>(id) < set_.size()) set_[id] = 1;
  }

 private:
  std::vector<char> set_;
};

// Steps 1 to 3 and the flat-box check: false once a hook has been told why the curves are
// refused; otherwise the width and height of the points' box, the curves in list order and
// their points, curve after curve, as step 1 found them. With pairs_checked the curves are
// part of a list that passed step 2, which a part of it then passes too: the step is skipped.
bool checkCurves(Section_Modeler& doc, const std::vector<int>& curve_ids, bool pairs_checked, double& width,
                 double& height, std::vector<Curve*>& curves, std::vector<const Point*>& points) {
  char text[kModelerMessageBufferSize];
  const auto refuse = [&]() {
    doc.message_handler.Error(text);
    return false;
  };
  const auto badCurve = [&](int id) {
    doc.message_handler.InvalidCurveId(id);
    return false;
  };
  const auto badPoint = [&](int id) {
    doc.message_handler.InvalidPointId(id);
    return false;
  };

  // 1. The curves are free and their points exist; the bounding box of the points.
  Box box;
  curves.clear();
  points.clear();
  for (const int id : curve_ids) {
    Curve* curve = doc.GetCurve(id);
    if (!curve) return badCurve(id);
    if (curve->section_id != 0) {
      const Section* owner = doc.GetSection(curve->section_id);
      PrintfToBuffer(text,
                     "Curve [%d] cannot be used to generate a new section.\n\nA curve can belong to only one "
                     "section.\n\nIt already belongs to the section [%s].",
                     id, owner ? owner->name.c_str() : "");
      return refuse();
    }
    for (const int pid : curve->point_ids) {
      const Point* p = doc.GetPoint(pid);
      if (!p) return badPoint(pid);
      box.add(*p);
      points.push_back(p);
    }
    curves.push_back(curve);
  }
  width = box.xmax - box.xmin;
  height = box.ymax - box.ymin;

  // 2. Pairs of segments: shared segments, an end point on the other segment, and segments
  // that cross away from their end points, between two curves and between two segments of
  // one curve; then each curve's length against the tolerance. Every point exists (step 1).
  // Only segments whose boxes meet can fail a test, so the pairs are found by a sweep and
  // tested in the order of the curve list and of the segments along each curve.
  const std::vector<Segment> segments = pairs_checked ? std::vector<Segment>() : listSegments(doc, curve_ids);
  const SegmentIndex index(segments);
  std::vector<uint32_t> near;
  for (size_t k = 0, ci = 0; !pairs_checked && ci < curve_ids.size(); ++ci) {
    const int cid = curve_ids[ci];
    double length = 0.0;
    for (; k < segments.size() && segments[k].list_position == ci; ++k) {
      const Segment& ab = segments[k];
      length += math_lib::distance_2d(ab.a->x, ab.a->y, ab.b->x, ab.b->y);
      index.near(uint32_t(k), near);
      for (const uint32_t m : near) {
        const Segment& ef = segments[m];
        const int did = curve_ids[ef.list_position];
        if (did == cid && ef.index == ab.index) continue;
        if ((ab.a->id == ef.a->id && ab.b->id == ef.b->id) || (ab.a->id == ef.b->id && ab.b->id == ef.a->id)) {
          PrintfToBuffer(text, kCoincide, cid, did);
          return refuse();
        }
        const double pa[2] = {ab.a->x, ab.a->y}, pb[2] = {ab.b->x, ab.b->y};
        const double pe[2] = {ef.a->x, ef.a->y}, pf[2] = {ef.b->x, ef.b->y};
        const double tol = doc.tolerance;
        if (modeler_pairs::EndInside(pa, pb, pe, tol) || modeler_pairs::EndInside(pa, pb, pf, tol) ||
            modeler_pairs::EndInside(pe, pf, pa, tol) || modeler_pairs::EndInside(pe, pf, pb, tol) ||
            math_lib::check_line_line_intersection_2d(pa, pb, pe, pf)) {
          PrintfToBuffer(text, kOverlap, cid, did);
          return refuse();
        }
      }
    }
    if (modeler_pieces::TooShortToBuild(length, doc.tolerance)) {
      PrintfToBuffer(text,
                     "Tolerance [%.3lf] is too large.\n\nIt should be less than the half of the length [%.3lf] of "
                     "the shortest curve [%d].",
                     doc.tolerance, length, cid);
      return refuse();
    }
  }

  // 3. Every open curve meets another curve's end at both of its ends. The curves' ends are
  // listed by point once: the first curve listed as ending there, and whether another curve
  // does too, tell whether a curve other than a given one ends there. Every curve exists
  // (step 1).
  if (curve_ids.size() >= 2) {
    struct Ending {
      int first;
      bool another;
    };
    std::unordered_map<int, Ending> endings;
    endings.reserve(2 * curve_ids.size());
    const auto addEnd = [&](int point, int did) {
      const auto put = endings.try_emplace(point, Ending{did, false});
      if (!put.second && put.first->second.first != did) put.first->second.another = true;
    };
    for (size_t k = 0; k < curve_ids.size(); ++k) {
      const Curve* d = curves[k];
      if (d->point_ids.empty()) continue;
      addEnd(d->point_ids.front(), curve_ids[k]);
      if (d->point_ids.back() != d->point_ids.front()) addEnd(d->point_ids.back(), curve_ids[k]);
    }
    // Another curve than cid ends at the point.
    const auto joined = [&](int point, int cid) {
      const auto it = endings.find(point);
      return it != endings.end() && (it->second.first != cid || it->second.another);
    };
    for (size_t k = 0; k < curve_ids.size(); ++k) {
      const int cid = curve_ids[k];
      const Curve* c = curves[k];
      if (c->point_ids.empty() || c->point_ids.front() == c->point_ids.back()) continue;
      const int front = c->point_ids.front();
      const int back = c->point_ids.back();
      const bool frontJoined = joined(front, cid), backJoined = joined(back, cid);
      if (!frontJoined || !backJoined) {
        PrintfToBuffer(text, kNotJoined, cid, frontJoined ? back : front);
        return refuse();
      }
    }
  }
  // Points all on one horizontal or vertical line enclose nothing, and their box cannot
  // normalise them (a division by a zero width or height).
  if (!(width > 0.0) || !(height > 0.0)) {
    PrintfToBuffer(text, "%s", kNotConnected);
    return refuse();
  }
  return true;
}

// How far an edge reaches from the centre: its farthest vertex, then its front. The farthest
// vertex of all lies on an outer boundary; the farthest front alone may lie on a hole when the
// outline is drawn as polylines (a closed outline curve has one front wherever it starts).
struct Reach {
  double farthest = 0.0;
  double front = 0.0;
  bool beyond(const Reach& o) const { return farthest > o.farthest || (farthest == o.farthest && front > o.front); }
};

bool reachOf(const VertexTable& vertices, const Section::Edge* edge, const double center_uv[2], Reach& reach) {
  const Section::Vertex* f = vertices.get(frontOf(edge));
  if (!f) return false;
  reach.front = math_lib::distance_2d(f->x, f->y, center_uv[0], center_uv[1]);
  reach.farthest = reach.front;
  for (const int vid : edge->vertex_ids) {
    const Section::Vertex* v = vertices.get(vid);
    if (v) reach.farthest = std::max(reach.farthest, math_lib::distance_2d(v->x, v->y, center_uv[0], center_uv[1]));
  }
  return true;
}

// The first vertex of the edge that lies farthest from the centre.
int farthestVertexOf(const Section& section, const Section::Edge* edge, const double center_uv[2]) {
  int farthest = 0;
  double best = -1.0;
  for (const int vid : edge->vertex_ids) {
    const Section::Vertex* v = section.GetVertex(vid);
    if (!v) continue;
    const double d = math_lib::distance_2d(v->x, v->y, center_uv[0], center_uv[1]);
    if (d > best) {
      best = d;
      farthest = vid;
    }
  }
  return farthest;
}

// Directions leaving a vertex, measured counter-clockwise from the outward direction (from the
// centre through the vertex), in [0, 2 pi).
struct OutwardTurns {
  OutwardTurns(const Section& s, const Section::Vertex& vertex, const double center_uv[2])
      : section(s), at(vertex), out{vertex.x - center_uv[0], vertex.y - center_uv[1]} {}
  // The turn of the segment from the vertex to vertex next; false when next is missing.
  bool to(int next, double& turn) const {
    const Section::Vertex* n = section.GetVertex(next);
    if (!n) return false;
    const double d[2] = {n->x - at.x, n->y - at.y};
    turn = std::atan2(out[0] * d[1] - out[1] * d[0], out[0] * d[0] + out[1] * d[1]);
    if (turn < 0.0) turn += 6.283185307179586;  // two pi
    return true;
  }
  const Section& section;
  const Section::Vertex& at;
  const double out[2];
};

// The start edge when the candidate ends at the farthest vertex v among other edges. Of the
// ways leaving v, only the two on either side of the outward direction (from the centre through
// v) bound the outside. A candidate with no way but between them runs inside: an inner curve
// kept by a union through a shared corner, a contour touching the outline there (a closed one
// leaves v both ways), or a contour side within an outline drawn as one closed curve. The walk
// from it would close round the contour or one face only, and the rest of the outline would
// come back as a second island. Such a candidate gives way to the edge of the way first
// counter-clockwise from the outward direction; one on the outside keeps its place.
Section::Edge* outerEdgeAt(const Section& section, const EndMap& ends, Section::Edge* candidate, int v,
                           const double center_uv[2], const std::function<bool(const Section::Edge*)>& usable) {
  const EndMap::List meeting = ends.at(v);
  const Section::Vertex* at = section.GetVertex(v);
  if (meeting.size() < 2 || !at) return candidate;
  const OutwardTurns turns(section, *at, center_uv);
  // The least and the greatest turn of the edge's ways from v; false when it has none.
  const auto turnsOf = [&](const Section::Edge* e, double& least, double& most) {
    const std::vector<int>& ids = e->vertex_ids;
    if (ids.size() < 2 || (isClosed(e) && ids.size() < 3)) return false;
    const int next = ids.front() == v ? modeler_chain::NextToFront(ids) : modeler_chain::NextToBack(ids);
    if (!turns.to(next, least)) return false;
    most = least;
    double back = 0.0;
    if (isClosed(e) && turns.to(modeler_chain::NextToBack(ids), back)) {
      least = std::min(least, back);
      most = std::max(most, back);
    }
    return true;
  };
  double ownLeast = 0.0, ownMost = 0.0;
  if (!turnsOf(candidate, ownLeast, ownMost)) return candidate;
  Section::Edge* first = nullptr;
  double least = ownLeast, most = ownMost;
  for (Section::Edge* e : meeting) {
    double eLeast = 0.0, eMost = 0.0;
    if (e == candidate || !usable(e) || !turnsOf(e, eLeast, eMost)) continue;
    if (eLeast < least) {
      least = eLeast;
      first = e;
    }
    most = std::max(most, eMost);
  }
  return ownLeast > least && ownMost < most ? first : candidate;
}

// Step 7: the edge reaching farthest from the centre whose two ends both meet other edges (or
// which is closed), on the outside at its farthest vertex; null when there is none.
Section::Edge* findStartEdge(Section& section, const EndMap& ends, const VertexTable& vertices,
                             const double center_uv[2]) {
  EdgeFlags invalid(section);
  const auto joined = [&](const Section::Edge* edge, int vertex) {
    for (const Section::Edge* other : ends.at(vertex))
      if (other != edge && !invalid.has(other->id)) return true;
    return false;
  };
  Reach best;
  while (true) {
    Section::Edge* candidate = nullptr;
    for (const auto& e : section.edges) {
      if (invalid.has(e.first)) continue;
      Reach reach;
      if (!reachOf(vertices, e.second, center_uv, reach)) continue;
      if (reach.beyond(best)) {
        best = reach;
        candidate = e.second;
      }
    }
    if (!candidate) return nullptr;
    const auto usable = [&](const Section::Edge* e) {
      return !invalid.has(e->id) && (isClosed(e) || (joined(e, frontOf(e)) && joined(e, backOf(e))));
    };
    if (usable(candidate)) {
      // A curve that passes through the farthest vertex bounds the outside there.
      const int v = farthestVertexOf(section, candidate, center_uv);
      if (v == frontOf(candidate) || v == backOf(candidate))
        return outerEdgeAt(section, ends, candidate, v, center_uv, usable);
      return candidate;
    }
    invalid.put(candidate->id);
    best = Reach{-1e35, -1e35};
  }
}

// Twice the signed area of the loop whose edges run on from one to the next: positive when it
// runs counter-clockwise.
double twiceSignedArea(const Section& section, const Section::Loop& loop) {
  double twice = 0.0;
  forEachSegment(section, loop,
                 [&](const Section::Vertex& a, const Section::Vertex& b) { twice += a.x * b.y - b.x * a.y; });
  return twice;
}

// The outer walk from the start edge as it lies, taking the rightmost way at every
// junction; branched tells whether a junction offered more than one way.
void walkOuterLoop(Section& section, Section::Loop& outer_loop, Section::Edge* start, const EndMap& ends,
                   EdgeFlags& inLoop, bool& branched) {
  branched = false;
  outer_loop.edge_ids.push_back(start->id);
  inLoop.put(start->id);
  if (isClosed(start)) return;
  int endVertex = backOf(start);
  std::vector<Section::Edge*> following_edge_id_list;
  while (true) {
    following_edge_id_list.clear();
    for (Section::Edge* edge : ends.at(endVertex)) {
      if (inLoop.has(edge->id)) continue;
      if (backOf(edge) == endVertex) std::reverse(edge->vertex_ids.begin(), edge->vertex_ids.end());
      following_edge_id_list.push_back(edge);
    }
    if (following_edge_id_list.empty()) break;
    Section::Edge* chosen = following_edge_id_list.front();
    if (following_edge_id_list.size() > 1) {
      branched = true;
      const Section::Edge* last = section.GetEdge(outer_loop.edge_ids.back());
      const size_t n = last->vertex_ids.size();
      const Section::Vertex* j = section.GetVertex(last->vertex_ids[n - 1]);
      const Section::Vertex* p = n >= 2 ? section.GetVertex(modeler_chain::NextToBack(last->vertex_ids)) : nullptr;
      double bestTurn = 0.0;
      bool reverseChosen = false;
      chosen = nullptr;
      // Where twice the product of the two sides' lengths is below 1e-6 (on normalised
      // positions), the angle function answers 0 whatever the angle: a short way on, as the tip
      // of a triangle just across a side of a square leaves, was never taken, and the walk
      // turned inside and closed round the outline less the faces it passed by. It also snaps
      // angles within about 0.08 degree of 0 and 180: the way back out of a notch narrower
      // than that, beside a way straight on, was never taken either. The exact angle is taken
      // wherever it answers 0 or 180.
      const auto turnTo = [&](int vertex) {
        const Section::Vertex* s = section.GetVertex(vertex);
        if (!s) return -1.0;
        const double turn = exact_angles::AngleUnsnapped(j->x, j->y, s->x, s->y, p->x, p->y);
        return turn < 0.0 ? turn + 360.0 : turn;
      };
      for (Section::Edge* follower : following_edge_id_list) {
        const std::vector<int>& chain = follower->vertex_ids;
        if (!j || !p || chain.size() < 2) continue;
        double turn = turnTo(modeler_chain::NextToFront(chain));
        // A closed curve leaves the junction both ways: the one that turns farther right is
        // its way on. Walked the other way round, the loop ran round the closed curve with its
        // inside on the right, and the facets could not fill it.
        bool reverse = false;
        if (isClosed(follower) && chain.size() >= 3) {
          const double back = turnTo(modeler_chain::NextToBack(chain));
          if (back > turn) {
            turn = back;
            reverse = true;
          }
        }
        if (turn > bestTurn) {
          bestTurn = turn;
          chosen = follower;
          reverseChosen = reverse;
        }
      }
      // No follower turns by a positive angle: the trace has no way on, the loop stays open.
      if (!chosen) break;
      if (reverseChosen) std::reverse(chosen->vertex_ids.begin(), chosen->vertex_ids.end());
    }
    outer_loop.edge_ids.push_back(chosen->id);
    inLoop.put(chosen->id);
    endVertex = backOf(chosen);
    if (endVertex == frontOf(start)) break;
  }
}

bool loopCloses(const Section& section, const Section::Loop& loop) {
  return frontOf(section.GetEdge(loop.edge_ids.front())) == backOf(section.GetEdge(loop.edge_ids.back()));
}

// Step 8: the outer loop from the start edge, taking the rightmost way at every junction;
// false when it does not close.
bool traceOuterLoop(Section& section, Section::Loop& outer_loop, Section::Edge* start, const EndMap& ends,
                    const double center_uv[2], EdgeFlags& inLoop) {
  // The start edge turns counter-clockwise about the centre, judged by its first segment:
  // the ends of a longer polyline (a half circle) may lie half a turn apart or more about the
  // centre, and walked the wrong way the trace would take the inner ways at the junctions.
  if (!isClosed(start) && start->vertex_ids.size() >= 2) {
    const Section::Vertex* f = section.GetVertex(start->vertex_ids[0]);
    const Section::Vertex* b = section.GetVertex(modeler_chain::NextToFront(start->vertex_ids));
    if (f && b && math_lib::angle_2d(center_uv[0], center_uv[1], f->x, f->y, b->x, b->y) < 0.0)
      std::reverse(start->vertex_ids.begin(), start->vertex_ids.end());
  }
  bool branched = false;
  walkOuterLoop(section, outer_loop, start, ends, inLoop, branched);
  // Seen from the centre, a segment on a part of the outline that faces away from it (the far
  // side of an arm reaching out) turns the other way. Walked clockwise, the rightmost ways at
  // the junctions enclose only the face beside the start edge, and the rest of the outline
  // would be dropped as outside. So a walk that met a junction and came round clockwise is
  // taken again the other way, and that walk is kept when it comes round counter-clockwise:
  // it then has the outside on its right all the way round. Otherwise the start edge lies
  // between two inner faces (the side of a pocket that touches the outline at one corner) and
  // the first walk, round the whole area, is kept. Without a junction there is only one way
  // round, and the loop is kept as it is.
  if (branched && loopCloses(section, outer_loop) && twiceSignedArea(section, outer_loop) < 0.0) {
    std::vector<std::pair<Section::Edge*, std::vector<int>>> chains;
    chains.reserve(section.edges.size());
    for (const auto& e : section.edges) chains.emplace_back(e.second, e.second->vertex_ids);
    const std::vector<int> clockwise = outer_loop.edge_ids;
    const EdgeFlags clockwiseFlags = inLoop;
    outer_loop.edge_ids.clear();
    inLoop = EdgeFlags(section);
    std::reverse(start->vertex_ids.begin(), start->vertex_ids.end());
    walkOuterLoop(section, outer_loop, start, ends, inLoop, branched);
    if (!loopCloses(section, outer_loop) || !(twiceSignedArea(section, outer_loop) > 0.0)) {
      for (auto& c : chains) c.first->vertex_ids = std::move(c.second);
      outer_loop.edge_ids = clockwise;
      inLoop = clockwiseFlags;
    }
  }
  return loopCloses(section, outer_loop);
}

// Step 10: an edge with a vertex outside the outer loop belongs to another island: dropped.
void dropOutsideEdges(Section& section, const Section::Loop& outer_loop, const EdgeFlags& inLoop,
                      const VertexTable& vertices) {
  // A vertex on the outer loop is neither inside nor outside (its sum is the loop's inner
  // angle there, below 10 degrees at a sharp corner), so it decides nothing.
  std::unordered_set<int> onOuterLoop;
  for (const int eid : outer_loop.edge_ids) {
    const Section::Edge* e = section.GetEdge(eid);
    onOuterLoop.insert(e->vertex_ids.begin(), e->vertex_ids.end());
  }
  // The outer loop's sums go through its tree of runs when its segments are the ones the plain
  // sum walks: every edge id positive and present, every vertex present, the loop closed.
  const modeler_loops::LoopSegments outer = modeler_loops::SegmentsOf(section, outer_loop);
  const bool byRuns = outer.closed && std::all_of(outer_loop.edge_ids.begin(), outer_loop.edge_ids.end(),
                                                  [](int id) { return id > 0; });
  std::vector<int> invalid_edge_id_list;
  for (const auto& e : section.edges) {
    if (inLoop.has(e.first)) continue;
    for (const int vid : e.second->vertex_ids) {
      const Section::Vertex* v = vertices.get(vid);
      if (!v || onOuterLoop.count(vid)) continue;
      const double p[2] = {v->x, v->y};
      if (std::fabs(byRuns ? outer.angleSum(p) : windingSum(section, outer_loop, p)) < 10.0) {
        invalid_edge_id_list.push_back(e.first);
        break;
      }
    }
  }
  for (const int id : invalid_edge_id_list) {
    const auto it = section.edges.find(id);
    delete it->second;
    section.edges.erase(it);
  }
}

// The curves (C, D) of the first pair of segments over the same two vertices, in the order in
// which step 2 visits them (C in list order and its segments in order, then D likewise); (0, 0)
// when there is none. Each curve's mark names its edge; segments of one vertex are passed over.
std::pair<int, int> firstCoincidentSegments(const Section& section, const std::vector<int>& curve_ids,
                                            const std::vector<Curve*>& curves) {
  // Places (curve, segment) over each vertex pair, gathered in that visiting order: a pair's
  // first two places are its first coincidence, and the least of those over all pairs is the one.
  using Place = std::pair<size_t, size_t>;
  std::map<std::pair<int, int>, std::vector<Place>> bySides;
  for (size_t k = 0; k < curves.size(); ++k) {
    const Section::Edge* edge = section.GetEdge(curves[k]->mark);
    if (!edge) continue;
    for (size_t i = 0; i + 1 < edge->vertex_ids.size(); ++i) {
      const int a = edge->vertex_ids[i], b = edge->vertex_ids[i + 1];
      if (a != b) bySides[std::minmax(a, b)].push_back(Place{k, i});
    }
  }
  std::optional<std::pair<Place, Place>> first;
  for (const auto& entry : bySides) {
    const std::vector<Place>& places = entry.second;
    if (places.size() < 2) continue;
    const std::pair<Place, Place> pair{places[0], places[1]};
    if (!first || pair < *first) first = pair;
  }
  if (!first) return {0, 0};
  return {curve_ids[first->first.first], curve_ids[first->second.first]};
}

}  // namespace

int Section_Modeler::BuildPlaneSection(std::string name, std::vector<int>& curve_ids, bool has_location,
                                       double location, const int* color) {
  // A curve listed twice is one curve of the section: the checks do not compare a curve with
  // itself, and a closed curve built twice came out as a section whose facets named a domain
  // it did not have.
  std::vector<int> once = modeler_ids::FirstOccurrences(curve_ids);
  return buildPlaneSection(std::move(name), once, has_location, location, color, false);
}

int Section_Modeler::buildPlaneSection(std::string name, std::vector<int>& curve_ids, bool has_location,
                                       double location, const int* color, bool pairs_checked) {
  char text[kModelerMessageBufferSize];
  const auto refuse = [&]() {
    message_handler.Error(text);
    return 0;
  };

  double width = 0.0, height = 0.0;
  std::vector<Curve*> curves;
  std::vector<const Point*> points;
  if (!checkCurves(*this, curve_ids, pairs_checked, width, height, curves, points)) return 0;

  // 4, 5. The section, its first domain and the outer loop, still without edges.
  std::unique_ptr<Section> section = newSectionRecord(1, name, has_location, location, color);
  auto newDomain = std::make_unique<Section::Domain>();
  newDomain->id = section->next_domain_id++;
  newDomain->active = true;
  Section::Domain* domain = AdoptRecord(section->domains, newDomain->id, std::move(newDomain));
  auto newOuterLoop = std::make_unique<Section::Loop>();
  newOuterLoop->id = section->next_loop_id++;
  newOuterLoop->kind = 1;
  Section::Loop* outer_loop = AdoptRecord(section->loops, newOuterLoop->id, std::move(newOuterLoop));
  domain->loop_ids.push_back(outer_loop->id);

  // 6. One edge per curve over normalised vertices; the mean of the distinct vertices.
  double center_uv[2] = {0.0, 0.0};
  int count = 0;
  // Every curve and point exists (step 1) and is taken as step 1 found it.
  VertexGrid grid(points.size());
  VertexTable vertices;
  const Point* const* point = points.data();
  for (size_t k = 0; k < curve_ids.size(); ++k) {
    const int cid = curve_ids[k];
    Curve* curve = curves[k];
    curve->mark = 0;
    section->curve_ids.push_back(cid);
    auto newEdge = std::make_unique<Section::Edge>();
    newEdge->id = section->next_edge_id++;
    Section::Edge* edge = AdoptRecord(section->edges, newEdge->id, std::move(newEdge));
    curve->mark = edge->id;
    edge->vertex_ids.reserve(curve->point_ids.size());
    for (size_t i = 0; i < curve->point_ids.size(); ++i) {
      const Point* p = *point++;
      const double vertex_uv[2] = {p->x / width, p->y / height};
      int vertex_id = grid.find(vertex_uv);
      if (vertex_id == 0) {
        auto newVertex = std::make_unique<Section::Vertex>();
        newVertex->id = section->next_vertex_id++;
        newVertex->x = vertex_uv[0];
        newVertex->y = vertex_uv[1];
        Section::Vertex* v = AdoptRecord(section->vertices, newVertex->id, std::move(newVertex));
        grid.add(v->id, vertex_uv);
        vertices.add(v);
        center_uv[0] += v->x;
        center_uv[1] += v->y;
        ++count;
        vertex_id = v->id;
      }
      edge->vertex_ids.push_back(vertex_id);
    }
  }
  if (count > 0) {
    center_uv[0] /= count;
    center_uv[1] /= count;
  }
  // Points at one place that stayed apart (the point merge leaves a curve's repeats alone where
  // merging would fold it onto itself, and keeps points apart that lie closer than the vertex
  // merge but not within the tolerance) pass the checks of step 2, which tell the same segment
  // by its point ids; here they have become one vertex, so two segments over the same two
  // vertices coincide. The pair named is the first that step 2 would meet.
  if (const std::pair<int, int> pair = firstCoincidentSegments(*section, curve_ids, curves); pair.first != 0) {
    PrintfToBuffer(text, kCoincide, pair.first, pair.second);
    return refuse();
  }

  // 7, 8. The start edge and the outer loop traced from it.
  const EndMap ends(*section);
  Section::Edge* start = findStartEdge(*section, ends, vertices, center_uv);
  if (!start) {
    PrintfToBuffer(text, "%s", kNotConnected);
    return refuse();
  }
  EdgeFlags inLoop(*section);
  if (!traceOuterLoop(*section, *outer_loop, start, ends, center_uv, inLoop)) {
    PrintfToBuffer(text, "%s", kOpenLoop);
    return refuse();
  }

  // 9. The outer loop runs counter-clockwise: its winding sum about a point just to the left
  // of one of its edges is about 360 only when the left side is inside.
  section->GetLoopTestPoint(outer_loop, center_uv);
  if (std::fabs(windingSum(*section, *outer_loop, center_uv)) < 350.0) {
    for (const int id : outer_loop->edge_ids) {
      Section::Edge* e = section->GetEdge(id);
      std::reverse(e->vertex_ids.begin(), e->vertex_ids.end());
    }
    std::reverse(outer_loop->edge_ids.begin(), outer_loop->edge_ids.end());
  }

  // 10. Edges outside the outer loop are dropped.
  dropOutsideEdges(*section, *outer_loop, inLoop, vertices);

  // 11. Each inner edge is a loop of its own until the topology traces the faces.
  for (const auto& e : section->edges) {
    if (inLoop.has(e.first)) continue;
    auto newLoop = std::make_unique<Section::Loop>();
    newLoop->id = section->next_loop_id++;
    newLoop->kind = 4;
    Section::Loop* loop = AdoptRecord(section->loops, newLoop->id, std::move(newLoop));
    loop->edge_ids.push_back(e.first);
    domain->loop_ids.push_back(loop->id);
  }

  // 12. Curves whose edge was dropped leave the section; the marks are cleared. The section
  // lists the curves in the given order, as found in step 1.
  section->curve_ids.clear();
  for (size_t k = 0; k < curve_ids.size(); ++k) {
    Curve* curve = curves[k];
    if (section->GetEdge(curve->mark)) section->curve_ids.push_back(curve_ids[k]);
    curve->mark = 0;
  }
  const int id = section->id;
  Section* built = AdoptEntity(std::move(section));
  if (!built) {  // a guard: the fresh id names no section
    message_handler.InternalError(kFacetsFailed);
    return 0;
  }

  // 13. Facets over the inside; an interrupted triangulation leaves the section without any.
  const int facets = BuildSectionFacets(built);
  if (facets == 0) {
    DeleteEntity<Section>(id);
    message_handler.InternalError(kFacetsFailed);
    return 0;
  }
  if (facets == 1) {
    for (auto& f : built->facets) delete f.second;
    built->facets.clear();
    built->next_facet_id = 1;
  } else {
    for (auto& f : built->facets) f.second->domain_id = domain->id;
  }

  // 14. Topology: faces, holes and domains.
  std::vector<int> outer_loop_vertex_id_list;
  for (const int eid : outer_loop->edge_ids) {
    const Section::Edge* e = built->GetEdge(eid);
    outer_loop_vertex_id_list.insert(outer_loop_vertex_id_list.end(), e->vertex_ids.begin(), e->vertex_ids.end());
  }
  std::sort(outer_loop_vertex_id_list.begin(), outer_loop_vertex_id_list.end());
  outer_loop_vertex_id_list.erase(std::unique(outer_loop_vertex_id_list.begin(), outer_loop_vertex_id_list.end()),
                                  outer_loop_vertex_id_list.end());
  // The topology replaces the loops and domains: the first ones are gone after this call.
  outer_loop = nullptr;
  domain = nullptr;
  if (!BuildSectionTopology(built)) {
    DeleteEntity<Section>(id);
    message_handler.Error(kTopologyFailed);
    return 0;
  }

  // 15. Every domain is bounded by closed loops, and there is a domain: a loop whose test point
  // falls on its outer side (a needle far from the origin, whose normalised positions are too
  // large to keep the point's small offset) comes out a hole, and without any face loop the
  // facets would name a domain the section does not have.
  bool closedLoops = !built->domains.empty();
  for (const auto& l : built->loops) closedLoops = closedLoops && l.second->kind != 3 && l.second->kind != 4;
  if (!closedLoops) {
    DeleteEntity<Section>(id);
    message_handler.Error(kNotSimple);
    return 0;
  }

  // 16. A domain touching the outer boundary belongs to the area; one enclosed is a hole.
  if (built->domains.size() >= 2) {
    for (auto& d : built->domains) {
      bool touches = false;
      for (const int lid : d.second->loop_ids) {
        const Section::Loop* loop = built->GetLoop(lid);
        if (!loop) continue;
        for (const int eid : loop->edge_ids) {
          const Section::Edge* e = built->GetEdge(std::abs(eid));
          if (!e) continue;
          for (const int vid : e->vertex_ids)
            touches = touches ||
                      std::binary_search(outer_loop_vertex_id_list.begin(), outer_loop_vertex_id_list.end(), vid);
        }
      }
      d.second->active = touches;
    }
  }

  // 17. Back to model coordinates.
  for (auto& v : built->vertices) {
    v.second->x *= width;
    v.second->y *= height;
  }
  return id;
}

std::unique_ptr<Section> Section_Modeler::newSectionRecord(int type, const std::string& name, bool has_location,
                                                           double location, const int* color) {
  auto section = std::make_unique<Section>();
  // An id a host's own section holds already is passed over, as for the other kinds.
  int id = NextSectionId();
  while (GetSection(id)) id = NextSectionId();
  section->id = id;
  if (name.empty()) {
    char text[kModelerMessageBufferSize];
    PrintfToBuffer(text, "Section-%d", section->id);
    section->name = text;
  } else {
    section->name = name;
  }
  section->type = type;
  section->has_location = has_location;
  section->location = location;
  section->properties_valid = false;
  if (color)
    for (int k = 0; k < 3; ++k) section->color_rgb[k] = color[k];
  return section;
}
