// domain_maker::Domain_Maker: closed edges, the outermost boundary of every group of edges
// found by rays, bridges, and the tracing of faces into domains.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "zyrbase/mesh/Mesh_Winding.h"
#include "zyrbase/mesh/domain_maker.h"

using data_2d::Node;

namespace domain_maker {

namespace {

const char* const kInternal = "Failed to construct planar area due to internal error!";
const char* const kCrossing = "Crossing edges exist.\nSplit all edges and try again!";

bool byId(const Edge* a, const Edge* b) { return a->id() < b->id(); }

// Counts how often a walk has appended each edge. A walk that would append an edge for the
// third time goes round without end: it is refused.
class WalkGuard {
 public:
  void append(const Edge* e) {
    if (++m_count[e] >= 3) throw std::runtime_error(kInternal);
  }

 private:
  std::unordered_map<const Edge*, int> m_count;
};

// True when the outline walk of a group goes round a loop clockwise: split at the nodes it
// passes twice, an outline runs counter-clockwise round every lobe, and a clockwise loop is an
// area enclosed by lines that the walk left outside. It is met where two edges run through one
// seed point and are not linked there, so that the walk passes from the one to the other.
bool enclosesALoop(const std::vector<Edge*>& boundary, double tolerance) {
  std::vector<const Node*> walk;
  for (const Edge* e : boundary)
    for (const Node* n : e->nodes())
      if (walk.empty() || walk.back() != n) walk.push_back(n);
  std::vector<const Node*> stack;
  std::unordered_map<const Node*, size_t> onStack;
  for (const Node* n : walk) {
    const auto it = onStack.find(n);
    if (it == onStack.end()) {
      onStack[n] = stack.size();
      stack.push_back(n);
      continue;
    }
    // The loop from n's earlier visit back to n.
    data_2d::LoopArea loop(n->uv());
    for (size_t k = it->second; k < stack.size(); ++k)
      loop.add(stack[k]->uv(), (k + 1 < stack.size() ? stack[k + 1] : n)->uv());
    if (loop.clockwise(tolerance)) return true;
    for (size_t k = it->second + 1; k < stack.size(); ++k) onStack.erase(stack[k]);
    stack.resize(it->second + 1);
  }
  return false;
}

// Makes a wire of type 1 and a domain with it as the only wire.
void addDomain(std::vector<data_2d::Wire*>& wires, std::vector<Domain*>& domains, const std::vector<Node*>& nodes) {
  data_2d::Wire* wire = new data_2d::Wire();
  wire->set_type(1);
  wire->set_nodes(nodes);
  wires.push_back(wire);
  Domain* domain = new Domain();
  domain->add_wire(wire);
  domains.push_back(domain);
}

}  // namespace

void Domain_Maker::make_closed_edge_domains() {
  std::vector<Edge*> gone;
  for (Edge* edge : m_edges) {
    if (edge->node_count() < 2 || edge->first_node() != edge->last_node()) continue;
    const std::vector<Node*>& n = edge->nodes();
    const data_2d::UV& p0 = n[0]->uv();
    const data_2d::UV& p1 = n[1]->uv();
    const double length = distance(p0, p1);
    const double ux = (p1.uv[0] - p0.uv[0]) / length;
    const double uy = (p1.uv[1] - p0.uv[1]) / length;
    // The point the merge tolerance to the left of the middle of the first segment lies
    // inside when the edge runs counter-clockwise.
    const T_MESH_PAIR t = {(p0.uv[0] + p1.uv[0]) / 2.0 - uy * m_tolerance, (p0.uv[1] + p1.uv[1]) / 2.0 + ux * m_tolerance};
    if (data_2d::winding_angle(t, n) < 350.0) edge->reverse();
    addDomain(m_wires, m_domains, edge->nodes());
    gone.push_back(edge);
  }
  removeEdges(gone);
}

void Domain_Maker::find_planar_areas() {
  // The edges still to be grouped, in id order: fixed within a run and the same from run to
  // run.
  std::vector<Edge*> bulk;
  for (Edge* e : m_edges)
    if (!e->is_used()) bulk.push_back(e);
  std::sort(bulk.begin(), bulk.end(), byId);

  std::vector<Edge*> boundary;
  while (!bulk.empty()) {
    interruptCheck();
    find_planar_area(bulk, boundary);

    // Bridges: edges walked twice.
    std::vector<Edge*> bridges;
    {
      std::unordered_set<const Edge*> seen;
      for (Edge* e : boundary)
        if (!seen.insert(e).second) bridges.push_back(e);
    }
    std::unordered_set<const Edge*> taken;
    if (bridges.empty() && enclosesALoop(boundary, m_tolerance)) throw std::runtime_error(kCrossing);
    if (bridges.empty()) {
      // The group: the boundary and every edge linked to it.
      std::vector<Edge*> queue;
      for (Edge* e : boundary) {
        e->set_inactive();
        if (taken.insert(e).second) queue.push_back(e);
      }
      for (size_t q = 0; q < queue.size(); ++q) {
        Edge* e = queue[q];
        for (int side = 0; side < 2; ++side) {
          const int n = side == 0 ? e->start_link_count() : e->end_link_count();
          for (int k = 0; k < n; ++k) {
            Edge* other = side == 0 ? e->start_link(k) : e->end_link(k);
            if (taken.insert(other).second) queue.push_back(other);
          }
        }
      }
    } else {
      std::sort(bridges.begin(), bridges.end(), byId);
      bridges.erase(std::unique(bridges.begin(), bridges.end()), bridges.end());
      for (Edge* b : bridges) {
        b->set_used();
        b->set_inactive();
        for (int k = 0; k < b->start_link_count(); ++k) b->start_link(k)->remove_link(b);
        for (int k = 0; k < b->end_link_count(); ++k) b->end_link(k)->remove_link(b);
        taken.insert(b);
      }
    }
    std::erase_if(bulk, [&](Edge* e) { return taken.count(e) != 0; });
  }
}

void Domain_Maker::find_planar_area(std::vector<Edge*>& bulk, std::vector<Edge*>& boundary) {
  boundary.clear();
  // 1. and 2. A far point outside the bounding box of the group's nodes.
  T_MESH_PAIR lo = {DBL_MAX, DBL_MAX};
  T_MESH_PAIR hi = {-DBL_MAX, -DBL_MAX};
  for (const Edge* e : bulk)
    for (const Node* n : e->nodes())
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], n->uv().uv[k]);
        hi[k] = std::max(hi[k], n->uv().uv[k]);
      }
  const T_MESH_PAIR c = {(lo[0] + hi[0]) / 2.0, (lo[1] + hi[1]) / 2.0};
  T_MESH_PAIR far = {c[0] + distance(lo, hi), c[1]};
  // A group smaller than 1 is crossed at a power of two that brings it to about 1: the
  // crossing test takes lines as parallel by an absolute bound on the product of the ray's
  // and the segment's lengths, and in a group of about 1e-4 no ray met any segment. The
  // scaling is exact, so the crossing parameters are as at the given size.
  int exponent = 0;
  std::frexp(distance(lo, hi), &exponent);
  exponent = std::min(exponent, 0);
  const auto crossing = [exponent](const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& q1,
                                   const T_MESH_PAIR& q2, T_MESH_PAIR& point) {
    if (exponent == 0) return segment_intersection_point(p1, p2, q1, q2, point);
    const auto up = [exponent](const T_MESH_PAIR& p, T_MESH_PAIR& q) {
      q[0] = std::ldexp(p[0], -exponent);
      q[1] = std::ldexp(p[1], -exponent);
    };
    T_MESH_PAIR a, b, u, v, at;
    up(p1, a);
    up(p2, b);
    up(q1, u);
    up(q2, v);
    if (!segment_intersection_point(a, b, u, v, at)) return false;
    point[0] = std::ldexp(at[0], exponent);
    point[1] = std::ldexp(at[1], exponent);
    return true;
  };

  // 3. Rays from the centre to the far point; the hit nearest the far point is the outermost
  // crossing. A ray through a junction or a seed point is rejected.
  const double radius = distance(lo, hi);
  Edge* head = nullptr;
  const auto tryRay = [&](const T_MESH_PAIR& to) {
    double best = DBL_MAX;
    Edge* hitEdge = nullptr;
    const Node* hitA = nullptr;
    const Node* hitB = nullptr;
    T_MESH_PAIR hit = {0.0, 0.0};
    for (Edge* e : bulk) {
      if (e->is_used()) continue;
      const std::vector<Node*>& n = e->nodes();
      for (size_t k = 0; k + 1 < n.size(); ++k) {
        interruptCheck();
        T_MESH_PAIR q;
        if (!crossing(c, to, n[k]->uv(), n[k + 1]->uv(), q)) continue;
        const double d = distance(q, to);
        if (d < best) {
          best = d;
          hitEdge = e;
          hitA = n[k];
          hitB = n[k + 1];
          hit[0] = q[0];
          hit[1] = q[1];
        }
      }
    }
    if (!hitEdge) return;
    // A ray through a seed point is rejected as well: at a corner of the edge the two
    // segments there run to opposite sides of a ray that only touches the corner.
    if (distance(hit, hitEdge->first_node()->uv()) < m_tolerance ||
        distance(hit, hitEdge->last_node()->uv()) < m_tolerance || distance(hit, hitA->uv()) < m_tolerance ||
        distance(hit, hitB->uv()) < m_tolerance)
      return;
    const T_MESH_PAIR ray = {to[0] - c[0], to[1] - c[1]};
    const T_MESH_PAIR seg = {hitB->uv().uv[0] - hitA->uv().uv[0], hitB->uv().uv[1] - hitA->uv().uv[1]};
    if (!is_left_turn(ray, seg)) hitEdge->reverse();
    head = hitEdge;
  };
  static const double kSteps[3] = {12.3456789, 6.789012345, 3.456789012};
  for (int step = 0; step < 3 && !head; ++step) {
    const int rays = static_cast<int>(360.0 / kSteps[step]);
    for (int r = 0; r <= rays && !head; ++r) {
      if (r > 0) rotate_point_about(far, c, kSteps[step]);
      tryRay(far);
    }
  }
  // Groups small against the box of all edges still to be grouped (holes of a few
  // millimetres far apart in a plate) can lie between every one of those rays. Then a ray
  // is aimed at the middle of each seed segment in turn, out to the same distance: the
  // segments that face away from the centre on the outside of a group give an outermost
  // crossing that no junction or seed point is near.
  for (size_t i = 0; i < bulk.size() && !head; ++i) {
    if (bulk[i]->is_used()) continue;
    const std::vector<Node*>& n = bulk[i]->nodes();
    for (size_t k = 0; k + 1 < n.size() && !head; ++k) {
      const T_MESH_PAIR middle = {(n[k]->uv().uv[0] + n[k + 1]->uv().uv[0]) / 2.0,
                                  (n[k]->uv().uv[1] + n[k + 1]->uv().uv[1]) / 2.0};
      const double reach = distance(c, middle);
      if (!(reach > 0.0)) continue;
      const double f = radius / reach;
      const T_MESH_PAIR to = {c[0] + (middle[0] - c[0]) * f, c[1] + (middle[1] - c[1]) * f};
      tryRay(to);
    }
  }
  // 4.
  if (!head) throw std::runtime_error(kInternal);

  // 5. Walk round the outside by the sharpest right turns. The walk is closed when it leaves
  // the head edge's first node along the head edge again; reaching the head edge from its
  // other end means the head is a bridge, walked back, and the walk goes on.
  WalkGuard guard;
  const Node* start = head->first_node();
  boundary.push_back(head);
  guard.append(head);
  for (;;) {
    Edge* e = boundary.back();
    const std::vector<Node*>& en = e->nodes();
    const Node* last = en.back();
    const Node* prev = en[en.size() - 2];
    Edge* winner = nullptr;
    bool reverseWinner = false;
    double best = 0.0;
    for (int k = 0; k < e->end_link_count(); ++k) {
      Edge* f = e->end_link(k);
      const std::vector<Node*>& fn = f->nodes();
      const bool forward = fn.front() == last;
      const Node* next = forward ? fn[1] : fn[fn.size() - 2];
      const double angle = data_2d::turn_360(last->uv(), next->uv(), prev->uv());
      if (angle > best) {
        best = angle;
        winner = f;
        reverseWinner = !forward;
      }
    }
    if (!winner || (winner == boundary.front() && last == start)) break;
    if (reverseWinner) winner->reverse();
    guard.append(winner);
    boundary.push_back(winner);
  }
}

void Domain_Maker::trace_domain(Edge* start) {
  // 1. Walk by the sharpest left turns, the face on the left.
  WalkGuard guard;
  std::vector<Edge*> walk = {start};
  guard.append(start);
  for (;;) {
    interruptCheck();
    Edge* e = walk.back();
    const std::vector<Node*>& en = e->nodes();
    Edge* follower = nullptr;
    if (e->end_link_count() == 1) {
      follower = e->end_link(0);
    } else if (en.size() >= 2) {
      const Node* last = en.back();
      const Node* prev = en[en.size() - 2];
      double best = DBL_MAX;
      for (int k = 0; k < e->end_link_count(); ++k) {
        Edge* f = e->end_link(k);
        const double angle = data_2d::turn_360(last->uv(), f->nodes()[1]->uv(), prev->uv());
        if (angle < best) {
          best = angle;
          follower = f;
        }
      }
    }
    if (!follower || follower == start) break;
    guard.append(follower);
    walk.push_back(follower);
  }

  // 2. The wire: the walked edges' nodes, runs of one node collapsed.
  std::vector<Node*> nodes;
  for (const Edge* e : walk)
    for (Node* n : e->nodes())
      if (nodes.empty() || nodes.back() != n) nodes.push_back(n);

  // 3. The walked edges leave the graph.
  for (Edge* e : walk) {
    for (int k = 0; k < e->start_link_count(); ++k) e->start_link(k)->remove_end_link(e);
    for (int k = 0; k < e->end_link_count(); ++k) e->end_link(k)->remove_start_link(e);
  }
  removeEdges(walk);

  // 4.
  addDomain(m_wires, m_domains, nodes);
}

}  // namespace domain_maker
