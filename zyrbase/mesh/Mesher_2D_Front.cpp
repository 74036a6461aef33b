// mesher_2d::Mesher_2D: the advancing front that closes front edges with triangles on
// existing nodes, and the point-in-domain test it can confine them with.
#include <algorithm>
#include <utility>

#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/mesh/Mesh_Winding.h"
#include "zyrbase/mesh/Mesher_2D_Stages.h"

using data_2d::Element;
using data_2d::Node;
using data_2d::UV;

namespace mesher_2d {

namespace {

// p lies inside the triangle u-v-w (either sense) farther than a 1e-10 share of each edge's
// length from that edge's line: a point on an edge, to rounding, is not inside.
bool strictlyInside(const UV& p, const UV& u, const UV& v, const UV& w) {
  const auto side = [&p](const UV& s, const UV& t) {
    const double ex = t.uv[0] - s.uv[0], ey = t.uv[1] - s.uv[1];
    const double cross = ex * (p.uv[1] - s.uv[1]) - ey * (p.uv[0] - s.uv[0]);
    const double margin = 1e-10 * (ex * ex + ey * ey);
    return cross > margin ? 1 : cross < -margin ? -1 : 0;
  };
  const int s1 = side(u, v), s2 = side(v, w), s3 = side(w, u);
  return s1 != 0 && s1 == s2 && s2 == s3;
}

}  // namespace

bool Mesher_2D::is_inside_domain(const T_MESH_PAIR& p) {
  for (const data_2d::Wire* wire : m_wires) {
    if (wire->type() == 3) continue;
    const double W = data_2d::winding_angle(p, wire->nodes());
    if ((wire->type() == 1 && W < 10.0) || (wire->type() == 2 && W > 350.0)) return false;
  }
  return true;
}

void Mesher_2D::generate_front_mesh(std::vector<Front> fronts, bool check_inside) {
  const double R = 5.0 * m_reference_length;
  const size_t initial = fronts.size();
  std::vector<std::pair<const Element*, UV>> centres;
  centres.reserve(m_elements.size());
  for (const Element* e : m_elements) {
    UV c(0.0, 0.0);
    for (int k = 0; k < e->node_count(); ++k) {
      c.uv[0] += e->node(k)->uv().uv[0] / e->node_count();
      c.uv[1] += e->node(k)->uv().uv[1] / e->node_count();
    }
    centres.emplace_back(e, c);
  }

  std::vector<Node*> candidates;
  for (size_t i = 0; i < fronts.size(); ++i) {
    if (is_interrupted()) throw interrupt_exception();
    if (fronts[i].is_closed() || !fronts[i].node_0() || !fronts[i].node_1()) continue;
    Node* a = fronts[i].node_0();
    Node* b = fronts[i].node_1();
    const UV& A = a->uv();
    const UV& B = b->uv();
    const UV M = average(A, B);

    candidates.clear();
    for (size_t j = 0; j < fronts.size(); ++j) {
      // A record without a first node names no node: it offers nothing.
      if (j == i || fronts[j].is_closed() || !fronts[j].node_0()) continue;
      if (distance(fronts[j].node_0()->uv(), M) < R) candidates.push_back(fronts[j].node_0());
      if (fronts[j].node_1() && distance(fronts[j].node_1()->uv(), M) < R) candidates.push_back(fronts[j].node_1());
    }

    // The admissible node of the widest angle over the front; a rejected node is struck off
    // and the choice made again.
    Node* c = nullptr;
    while (!c) {
      double best = 0.1;
      for (Node* candidate : candidates) {
        const double angle = vertex_angle(candidate->uv(), A, B);
        if (angle < 179.0 && angle > best) {
          best = angle;
          c = candidate;
        }
      }
      if (!c) break;
      const UV& C = c->uv();
      bool rejected = false;
      for (size_t j = 0; j < fronts.size() && !rejected; ++j) {
        if (j == i || !fronts[j].node_0() || !fronts[j].node_1() || distance(fronts[j].middle(), C) > R) continue;
        const UV& P = fronts[j].node_0()->uv();
        const UV& Q = fronts[j].node_1()->uv();
        rejected = segments_cross(C, A, P, Q) || segments_cross(C, B, P, Q);
      }
      for (size_t k = 0; k < centres.size() && !rejected; ++k) {
        if (distance(centres[k].second, C) > R) continue;
        const Element* e = centres[k].first;
        for (int n = 0; n < e->node_count() && !rejected; ++n) {
          const UV& P = e->node(n)->uv();
          const UV& Q = e->node((n + 1) % e->node_count())->uv();
          rejected = segments_cross(C, A, P, Q) || segments_cross(C, B, P, Q);
        }
      }
      // A front node strictly inside the triangle (a one-node front has no edge that the
      // crossing tests could find) would be covered by it and by the triangles made at it.
      for (const Node* n : candidates)
        if (!rejected && n != c && n != a && n != b) rejected = strictlyInside(n->uv(), A, B, C);
      if (rejected) {
        std::erase(candidates, c);
        c = nullptr;
      }
    }
    if (!c) continue;

    const UV& C = c->uv();
    const UV G((A.uv[0] + B.uv[0] + C.uv[0]) / 3.0, (A.uv[1] + B.uv[1] + C.uv[1]) / 3.0);
    if (!check_inside || is_inside_domain(G)) {
      m_elements.push_back(new Element(a, b, c));
      centres.emplace_back(m_elements.back(), G);
    }

    // The triangle's edges: one that runs along an existing front closes it; beyond a front
    // that was handed in lies the outside, so no open front is made there.
    fronts[i].set_closed();
    bool f0 = true;
    bool f1 = true;
    bool f2 = true;
    bool f3 = true;
    for (size_t j = 0; j < fronts.size(); ++j) {
      Front& front = fronts[j];
      if (j == i || !front.node_1()) continue;
      const Node* p = front.node_0();
      const Node* q = front.node_1();
      if (p == c && q == b) f2 = false;
      if (p == a && q == c) f3 = false;
      if (p == b && q == c) {
        f0 = false;
        front.set_closed();
        f2 = f2 && j >= initial;
      }
      if (p == c && q == a) {
        f1 = false;
        front.set_closed();
        f3 = f3 && j >= initial;
      }
    }
    if (f0) {
      fronts.emplace_back(b, c);
      fronts.back().set_closed();
    }
    if (f1) {
      fronts.emplace_back(c, a);
      fronts.back().set_closed();
    }
    if (f2) fronts.emplace_back(c, b);
    if (f3) fronts.emplace_back(a, c);
  }
}

}  // namespace mesher_2d
