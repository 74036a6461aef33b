// Section records: ownership, lookups, mesh clearing and the building blocks of face tracing.
#include "zyrbase/modeller/Modeler_Section.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_ChainEnds.h"
#include "zyrbase/modeller/Modeler_SegmentGrid.h"

namespace {

template <class T>
T* findRecord(const std::map<int, T*>& map, int id) {
  const auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

template <class T>
void deleteRecords(std::map<int, T*>& map) {
  for (auto& entry : map) delete entry.second;
  map.clear();
}

void storeTraced(std::map<int, Section::Loop*>& map, const std::vector<int>& ids) {
  auto loop = std::make_unique<Section::Loop>();
  loop->id = static_cast<int>(map.size()) + 1;
  AdoptRecord(map, loop->id, std::move(loop))->edge_ids = ids;
}

// Euclidean distance from p to the segment uv (to u when the segment has no length).
double segmentDistance(double ux, double uy, double vx, double vy, double px, double py) {
  const double dx = vx - ux, dy = vy - uy, len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((px - ux) * dx + (py - uy) * dy) / len2 : 0.0;
  t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
  return std::hypot(px - ux - t * dx, py - uy - t * dy);
}

}  // namespace

Section::Section() = default;

Section::~Section() {
  curve_ids.clear();
  ClearMesh();
  // ClearMesh leaves the elements of a section without nodes; the section still owns them.
  deleteRecords(elements);
  deleteRecords(domains);
  deleteRecords(loops);
  deleteRecords(edges);
  deleteRecords(facets);
  deleteRecords(vertices);
  ClearTracedLoops();
}

Section::Domain* Section::GetDomain(int id) const { return findRecord(domains, id); }
Section::Loop* Section::GetLoop(int id) const { return findRecord(loops, id); }
Section::Edge* Section::GetEdge(int id) const { return findRecord(edges, id); }
Section::Facet* Section::GetFacet(int id) const { return findRecord(facets, id); }
Section::Vertex* Section::GetVertex(int id) const { return findRecord(vertices, id); }
Section::Node* Section::GetNode(int id) const { return findRecord(nodes, id); }
Section::Element* Section::GetElement(int id) const { return findRecord(elements, id); }

void Section::ClearMesh() {
  if (nodes.empty()) return;
  deleteRecords(nodes);
  deleteRecords(elements);
  next_node_id = 1;
  next_element_id = 1;
}

int Section::FindStartEdge() const {
  for (int kind = 1; kind <= 4; ++kind) {
    for (const auto& d : domains) {
      for (const int loopId : d.second->loop_ids) {
        const Loop* loop = GetLoop(loopId);
        if (!loop || loop->kind != kind) continue;
        for (const int edgeId : loop->edge_ids) {
          const Edge* edge = GetEdge(edgeId);
          if (edge && edge->remaining != 0) return edgeId;
        }
      }
    }
  }
  return 0;
}

int Section::NextEdgeByAngle(int signed_edge_id) const {
  const Edge* edge = GetEdge(std::abs(signed_edge_id));
  if (!edge) return 0;
  // Arriving at the last vertex (positive) or at the first (zero or negative).
  const bool atEnd = signed_edge_id > 0;
  const std::vector<Edge::Travel>& candidates = atEnd ? edge->end_travels : edge->start_travels;
  if (candidates.empty()) return 0;

  if (candidates.size() == 1) {
    const Edge::Travel& only = candidates.front();
    const Edge* next = GetEdge(only.edge_id);
    if (!next || next->remaining == 0) return 0;
    return only.forward ? only.edge_id : -only.edge_id;
  }

  // The shared vertex V and the vertex P before it on the way in. Points of a curve closer than
  // the vertex merge leave V twice in a row in a chain; a step of no length has no direction, so
  // P and each candidate's W are the first vertices away from V.
  const std::vector<int>& chain = edge->vertex_ids;
  if (chain.size() < 2) return 0;
  const Vertex* v = GetVertex(atEnd ? chain[chain.size() - 1] : chain[0]);
  const Vertex* p = GetVertex(atEnd ? modeler_chain::NextToBack(chain) : modeler_chain::NextToFront(chain));
  if (!v || !p) return 0;

  double best = 0.0;
  int answer = 0;
  for (const Edge::Travel& c : candidates) {
    const Edge* next = GetEdge(c.edge_id);
    if (!next || next->remaining == 0) continue;
    const std::vector<int>& nextChain = next->vertex_ids;
    if (nextChain.size() < 2) return 0;
    const Vertex* w =
        GetVertex(c.forward ? modeler_chain::NextToFront(nextChain) : modeler_chain::NextToBack(nextChain));
    if (!w) return 0;
    // Counter-clockwise turn at V from the way back to P round to W, in [0, 360); the exact
    // angle where the angle function answers 0 or 180. At the short sides of a sliver it
    // answers 0 and the walk left the sliver open; it snaps angles near 0 and 180, so that of
    // two edges leaving nearly along the way back, or nearly straight on, the walk took the
    // first listed, whichever turned farther, and a face with a needle between them was lost.
    double a = exact_angles::AngleUnsnapped(v->x, v->y, p->x, p->y, w->x, w->y);
    if (a < 0.0) a += 360.0;
    if (a > best) {
      best = a;
      answer = c.forward ? c.edge_id : -c.edge_id;
    }
  }
  return answer;
}

void Section::AddTracedLoop(const std::vector<int>& signed_edge_ids) {
  storeTraced(traced_closed_loops, signed_edge_ids);
  for (const int s : signed_edge_ids) {
    Edge* edge = GetEdge(std::abs(s));
    if (!edge) continue;
    if (edge->remaining == 3)
      edge->remaining = s < 1 ? 1 : 2;  // backward travel leaves forward, and the reverse
    else if (edge->remaining == 1 || edge->remaining == 2)
      edge->remaining = 0;
  }
}

void Section::AddTracedChain(const std::vector<int>& signed_edge_ids) {
  storeTraced(traced_open_loops, signed_edge_ids);
  for (const int s : signed_edge_ids)
    if (Edge* edge = GetEdge(std::abs(s))) edge->remaining = 0;
}

void Section::ClearTracedLoops() {
  deleteRecords(traced_closed_loops);
  deleteRecords(traced_open_loops);
}

bool Section::loopTestPoint(const Loop* loop, double point[2], SectionSegments* segments) const {
  if (!loop || loop->edge_ids.empty()) return false;
  const int smallest = *std::min_element(loop->edge_ids.begin(), loop->edge_ids.end());
  const Edge* edge = GetEdge(smallest);
  if (!edge) return false;
  const size_t n = edge->vertex_ids.size();
  // The middle segment needs two vertices.
  if (n < 2) return false;
  // Segment j runs from vertex j - 1 to vertex j. Two points of a curve closer than the vertex
  // merge share a vertex, and their step has no length: the nearest segment of length beside it
  // stands for the middle one of a closed loop (the loop had no test point, and a face of it no
  // domain).
  const auto hasLength = [&](size_t j) { return edge->vertex_ids[j - 1] != edge->vertex_ids[j]; };
  size_t m = n / 2;
  for (size_t k = 1; loop->kind != 3 && k < n && !hasLength(m); ++k) {
    if (n / 2 + k < n && hasLength(n / 2 + k))
      m = n / 2 + k;
    else if (k < n / 2 && hasLength(n / 2 - k))
      m = n / 2 - k;
  }
  const Vertex* a = GetVertex(edge->vertex_ids[m - 1]);
  const Vertex* b = GetVertex(edge->vertex_ids[m]);
  if (!a || !b) return false;
  const double mx = (a->x + b->x) / 2.0;
  const double my = (a->y + b->y) / 2.0;
  if (loop->kind == 3) {
    point[0] = mx;
    point[1] = my;
    return true;
  }
  // A segment of no length has no left side.
  const double d = math_lib::distance_2d(a->x, a->y, b->x, b->y);
  if (!(d > 0.0)) return false;
  // The point goes 0.001 to the left, or half the way to the nearest other segment of the
  // section where that is nearer: a part of the loop thinner than the step would otherwise put
  // the point beyond it, on the wrong side of the loop, and a wall thinner than the step
  // between this loop and another (a contour close inside an outline) would put it inside the
  // other loop. The middle segment itself, and the same segment in a reversed twin edge, are
  // passed over.
  double step = 0.001;
  const auto consider = [&](const Vertex* u, const Vertex* v) {
    if ((u == a && v == b) || (u == b && v == a)) return;
    const double clearance = segmentDistance(u->x, u->y, v->x, v->y, mx, my);
    if (clearance > 0.0 && clearance / 2.0 < step) step = clearance / 2.0;
  };
  if (segments) {
    // Only a segment nearer than twice the first step can shorten it (with room for rounding).
    const double reach = 2.0 * step * (1.0 + 1e-6);
    segments->ForEachInBox(mx - reach, my - reach, mx + reach, my + reach, consider);
  } else {
    for (const auto& entry : edges) {
      const Edge* e = entry.second;
      if (!e) continue;
      for (size_t i = 0; i + 1 < e->vertex_ids.size(); ++i) {
        const Vertex* u = GetVertex(e->vertex_ids[i]);
        const Vertex* v = GetVertex(e->vertex_ids[i + 1]);
        if (u && v) consider(u, v);
      }
    }
  }
  point[0] = mx + (step / d) * (a->y - b->y);
  point[1] = my + (step / d) * (b->x - a->x);
  return true;
}

void Section::GetLoopTestPoint(const Loop* loop, double point[2]) const { loopTestPoint(loop, point); }

void Section::GetLoopTestPoint(const Loop* loop, double point[2], SectionSegments& segments) const {
  loopTestPoint(loop, point, &segments);
}

bool Section::IsLoopInLoop(const Loop* inner, const Loop* outer) const {
  double point[2] = {0.0, 0.0};
  if (!loopTestPoint(inner, point)) return false;
  return IsPointInLoop(point, outer);
}

bool Section::IsPointInLoop(const double point[2], const Loop* loop) const {
  if (!loop) return false;
  double sum = 0.0;
  for (const int edgeId : loop->edge_ids) {
    const Edge* edge = GetEdge(edgeId);
    if (!edge) return false;
    for (size_t i = 0; i + 1 < edge->vertex_ids.size(); ++i) {
      const Vertex* a = GetVertex(edge->vertex_ids[i]);
      const Vertex* b = GetVertex(edge->vertex_ids[i + 1]);
      if (!a || !b) return false;
      sum += exact_angles::Seen(point[0], point[1], a->x, a->y, b->x, b->y);
    }
  }
  return std::fabs(sum) > 350.0;
}
