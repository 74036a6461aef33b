// Node and element tables, the point-in-material test and the shear-factor pass.
#include "zyrbase/analysis/B_Section.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"

namespace {

// Neighbouring hits closer than this are one crossing (a vertex shared by two edges); for a
// section of small coordinates (drawn in metres) the distance shrinks with them, kSameHitRel of
// the largest coordinate, so that a wall thinner than kSameHit keeps both its faces.
constexpr double kSameHit = 0.001;
constexpr double kSameHitRel = 1e-9;
// A hole contains the point when the loop turns about it by more than this (degrees).
constexpr double kInsideTurn = 350.0;
// Sample points lie this fraction of the way from the element centre to a corner.
constexpr double kCornerPull = 0.99;

// Calls fn(a, b) for every straight piece of the edge; false when a vertex is missing.
template <class Fn>
bool forEachPiece(const B_Section& s, const B_Section::Edge& e, Fn&& fn) {
  for (size_t k = 1; k < e.vertex_ids.size(); ++k) {
    auto a = s.vertices.find(e.vertex_ids[k - 1]);
    auto b = s.vertices.find(e.vertex_ids[k]);
    if (a == s.vertices.end() || b == s.vertices.end() || !a->second || !b->second) return false;
    const double pa[2] = {a->second->x, a->second->y};
    const double pb[2] = {b->second->x, b->second->y};
    fn(pa, pb);
  }
  return true;
}

// Where the straight piece a-b crosses the line at the level `at` of coordinate `axis` (1: a
// horizontal line, 0: a vertical one), the other coordinate; false for a piece along the line,
// one that does not reach it, or one that gives no finite crossing. Taken from the two ends'
// own levels, so it holds for any unit of length: a parallel test on the product of two
// lengths missed short pieces nearly along the cut in a section drawn in metres.
bool crossing(const double* a, const double* b, int axis, double at, double& hit) {
  const int other = 1 - axis;
  if (a[axis] == b[axis]) return false;
  if (!((a[axis] <= at && at <= b[axis]) || (b[axis] <= at && at <= a[axis]))) return false;
  hit = a[other] + (at - a[axis]) / (b[axis] - a[axis]) * (b[other] - a[other]);
  return std::isfinite(hit);
}

// Total cut width of the material along a line, from the sorted crossings.
double cutWidth(const B_Section& s, std::vector<double>& hits, bool horizontal, double at, double sameHit) {
  std::sort(hits.begin(), hits.end());
  for (size_t k = 1; k < hits.size();) {
    if (hits[k] - hits[k - 1] < sameHit)
      hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(k - 1));
    else
      ++k;
  }
  double width = 0.0;
  for (size_t k = 1; k < hits.size(); ++k) {
    const double mid = (hits[k - 1] + hits[k]) / 2.0;
    const double p[2] = {horizontal ? mid : at, horizontal ? at : mid};
    if (IsInMaterial(s, p)) width += std::fabs(hits[k] - hits[k - 1]);
  }
  return width;
}

// An element whose first three node ids all exist, with its corners' nodes.
struct Tri {
  B_Node* n[3];
  double cx, cy, area;
};

std::vector<Tri> usableTriangles(B_NodeTable& nodes, const B_ElementTable& elements) {
  std::vector<Tri> tris;
  tris.reserve(elements.size());
  for (const auto& [id, e] : elements) {
    if (!e || e->node_ids.size() < 3) continue;
    Tri t{};
    bool ok = true;
    for (int k = 0; k < 3 && ok; ++k) {
      t.n[k] = GetNode(nodes, e->node_ids[k]);
      ok = t.n[k] != nullptr;
    }
    if (!ok) continue;
    t.cx = (t.n[0]->x + t.n[1]->x + t.n[2]->x) / 3.0;
    t.cy = (t.n[0]->y + t.n[1]->y + t.n[2]->y) / 3.0;
    t.area = e->area;
    tris.push_back(t);
  }
  return tris;
}

}  // namespace

int FindOrAddNode(B_NodeTable& nodes, const double* point, int& counter, double& tol) {
  for (const auto& [id, n] : nodes)
    if (n && math_lib::distance_2d(n->x, n->y, point[0], point[1]) < tol) return id;
  // An id the table already holds is passed over: the node there (of an earlier pass with its
  // own counter, or the caller's) is kept, not replaced.
  do {
    ++counter;
  } while (nodes.count(counter) != 0);
  auto node = std::make_unique<B_Node>();
  node->id = counter;
  node->flag = -1;
  node->x = point[0];
  node->y = point[1];
  const int id = node->id;
  nodes[id] = std::move(node);
  return id;
}

int FindNode(const double* point, const B_NodeTable& nodes, double tol) {
  for (const auto& [id, n] : nodes) {
    if (!n) continue;
    if (std::fabs(n->x - point[0]) <= tol && std::fabs(n->y - point[1]) <= tol &&
        math_lib::distance_2d(n->x, n->y, point[0], point[1]) < tol)
      return id;
  }
  return 0;
}

B_Node* GetNode(const B_NodeTable& nodes, int id) {
  auto it = nodes.find(id);
  return it == nodes.end() ? nullptr : it->second.get();
}

B_Element* GetElement(const B_ElementTable& elements, int id) {
  auto it = elements.find(id);
  return it == elements.end() ? nullptr : it->second.get();
}

void ClearMesh(B_NodeTable& nodes, B_ElementTable& elements) {
  // Both tables, whether or not there are nodes: elements are never kept without their mesh.
  nodes.clear();
  elements.clear();
}

int IsInMaterial(const B_Section& section, const double* point) {
  if (!point) return 0;
  // The turn of a loop about the point; false when the loop names a missing edge or vertex.
  auto loopTurn = [&](const B_Section::Loop& loop, double& turn) {
    turn = 0.0;
    for (int edgeId : loop.edge_ids) {
      auto e = section.edges.find(edgeId);
      if (e == section.edges.end() || !e->second) return false;
      const bool whole = forEachPiece(section, *e->second, [&](const double* a, const double* b) {
        // Exact near 180 degrees, where an angle from the law of cosines loses its sign and a
        // point beside the middle of an edge would count as turned about on the wrong side.
        turn += exact_angles::Seen(point[0], point[1], a[0], a[1], b[0], b[1]);
      });
      if (!whole) return false;
    }
    return true;
  };
  // Outside every outer loop is no material (the gaps of a non-convex outline); inside a hole it
  // is material again within an outer loop that lies in the hole (an island, a core filling a
  // tube), so the loops about the point are counted: more outer loops than holes is material.
  bool hasOuter = false;
  int outerAbout = 0, holesAbout = 0;
  for (const auto& [id, loop] : section.loops) {
    if (!loop) continue;
    double turn = 0.0;
    if (!loopTurn(*loop, turn)) return 0;
    const int about = std::fabs(turn) > kInsideTurn ? 1 : 0;
    if (loop->kind == 2) {
      holesAbout += about;
    } else {
      hasOuter = true;
      outerAbout += about;
    }
  }
  if (!hasOuter) return holesAbout == 0 ? 1 : 0;
  return outerAbout > holesAbout ? 1 : 0;
}

void CalcShearFactors(const B_Section& section, B_NodeTable& nodes, const B_ElementTable& elements,
                      const double* props) {
  if (!props) return;
  // Every crossing of a cut line with the outline lies within the section's own extent, so the
  // lines need no bounding box; the section's size sets the distance of hits taken as one.
  double magnitude = 0.0;
  for (const auto& [id, v] : section.vertices) {
    if (!v) continue;
    if (std::isfinite(v->x)) magnitude = std::max(magnitude, std::fabs(v->x));
    if (std::isfinite(v->y)) magnitude = std::max(magnitude, std::fabs(v->y));
  }
  const double sameHit = std::min(kSameHit, kSameHitRel * magnitude);

  const std::vector<Tri> tris = usableTriangles(nodes, elements);
  std::map<const B_Node*, std::pair<double, double>> widths;  // horizontal, vertical cut
  for (const auto& [id, n] : nodes)
    if (n) widths[n.get()] = {DBL_MAX, DBL_MAX};

  std::vector<double> hHits, vHits;
  for (const Tri& t : tris) {
    for (B_Node* corner : t.n) {
      const double sx = t.cx + kCornerPull * (corner->x - t.cx);
      const double sy = t.cy + kCornerPull * (corner->y - t.cy);
      hHits.clear();
      vHits.clear();
      for (const auto& [eid, e] : section.edges) {
        if (!e) continue;
        // Pieces with a missing vertex are skipped: they cannot be cut.
        forEachPiece(section, *e, [&](const double* a, const double* b) {
          double hit = 0.0;
          if (crossing(a, b, 1, sy, hit)) hHits.push_back(hit);
          if (crossing(a, b, 0, sx, hit)) vHits.push_back(hit);
        });
      }
      const double wh = cutWidth(section, hHits, true, sy, sameHit);
      const double wv = cutWidth(section, vHits, false, sx, sameHit);
      std::pair<double, double>& w = widths[corner];
      w.first = std::min(w.first, wh);
      w.second = std::min(w.second, wv);
    }
  }

  const double cx = props[0], cy = props[1];
  // Element centroids and areas in flat arrays: the moment sums visit every element per node.
  const size_t nt = tris.size();
  std::vector<double> ex(nt), ey(nt), ea(nt);
  for (size_t i = 0; i < nt; ++i) {
    ex[i] = tris[i].cx;
    ey[i] = tris[i].cy;
    ea[i] = tris[i].area;
  }
  for (const auto& [id, n] : nodes) {
    if (!n) continue;
    // Every element counts whole, by its centroid, on the node's side of the centroidal axis.
    const double nx = n->x, ny = n->y;
    double qh = 0.0, qv = 0.0;
    for (size_t i = 0; i < nt; ++i) {
      const double tx = ex[i], ty = ey[i], a = ea[i];
      if (ny >= cy && ty >= ny) qh += a * (ty - cy);
      // A node on the centroidal axis takes one side only: both sides have the same moment.
      if (cy > ny && ny >= ty) qh += a * (cy - ty);
      if (nx >= cx && tx >= nx) qv += a * (tx - cx);
      if (cx > nx && nx >= tx) qv += a * (cx - tx);
    }
    const std::pair<double, double>& w = widths[n.get()];
    const double dh = (w.first * props[3] == 0.0) ? 1.0 : w.first;
    const double dv = (w.second * props[4] == 0.0) ? 1.0 : w.second;
    n->shear_factor_y = qv / dv;
    n->shear_factor_z = qh / dh;
  }
}
