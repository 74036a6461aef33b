// Shared by the mesher tests: a mesher whose working lists the tests fill by hand, and
// the checks every stage must leave true (areas, orientation, neighbours, wire segments).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zyrbase/mesh/Mesher_2D.h"

namespace stagetest {

using data_2d::Element;
using data_2d::Node;
using data_2d::Wire;

class StageMesher : public mesher_2d::Mesher_2D {
 public:
  bool generate(mesh_packet_2d::Mesh_Packet_2D&, bool (*interrupt)()) override {
    m_interrupt = interrupt;
    return true;
  }
  std::vector<Node*>& nodes() { return m_nodes; }
  std::vector<Element*>& elements() { return m_elements; }
  std::vector<Wire*>& wires() { return m_wires; }
  std::vector<Node*>& free_nodes() { return m_free_nodes; }
  const std::unordered_map<Node*, std::vector<Element*>>& node_element() const { return m_node_element; }
  const std::map<Wire*, std::vector<Node*>>& wire_nodes() const { return m_wire_nodes; }
  double reference_length() const { return m_reference_length; }
  double mesh_size() const { return m_mesh_size; }
  int element_type() const { return m_element_type; }
  double smallest() const { return smallest_node_distance(); }
  double coincidence() const { return m_coincidence_distance; }
  void set_coincidence(double d) { m_coincidence_distance = d; }
  void set_reference_length(double d) { m_reference_length = d; }
  void set_interrupt(bool (*interrupt)()) { m_interrupt = interrupt; }

  Node* node(double x, double y, bool fixed = true) {
    const T_MESH_PAIR p = {x, y};
    m_nodes.push_back(new Node(p, 0, fixed, 0.0));
    return m_nodes.back();
  }
  Element* tri(Node* a, Node* b, Node* c) {
    m_elements.push_back(new Element(a, b, c));
    return m_elements.back();
  }
  Element* quad(Node* a, Node* b, Node* c, Node* d) {
    m_elements.push_back(new Element(a, b, c, d));
    return m_elements.back();
  }
  Wire* wire(int type, std::vector<Node*> nodes) {
    Wire* w = new Wire();
    w->set_type(type);
    w->set_nodes(nodes);
    m_wires.push_back(w);
    return w;
  }
  // Wire-node map and coincidence distance, as after the input checks.
  void ready() {
    m_coincidence_distance = 0.0;
    check_overlap_node();
  }
  Node* at(double x, double y) const {
    for (Node* n : m_nodes)
      if (std::fabs(n->uv().uv[0] - x) < 1e-9 && std::fabs(n->uv().uv[1] - y) < 1e-9) return n;
    return nullptr;
  }
};

// The unit square as the triangles (a, b, c) and (a, c, d), inside its wire, ready.
struct SplitSquare {
  Node* a;
  Node* b;
  Node* c;
  Node* d;
  explicit SplitSquare(StageMesher& m) : a(m.node(0, 0)), b(m.node(1, 0)), c(m.node(1, 1)), d(m.node(0, 1)) {
    m.tri(a, b, c);
    m.tri(a, c, d);
    m.wire(1, {a, b, c, d, a});
    m.ready();
  }
};

// The closed boundary of a grid of side x side cells whose node (i, j) `at` gives, counter-
// clockwise from (0, 0), its first node again at the end.
template <class At>
std::vector<Node*> gridRing(At at, int side) {
  std::vector<Node*> ring;
  for (int i = 0; i < side; ++i) ring.push_back(at(i, 0));
  for (int j = 0; j < side; ++j) ring.push_back(at(side, j));
  for (int i = side; i > 0; --i) ring.push_back(at(i, side));
  for (int j = side; j > 0; --j) ring.push_back(at(0, j));
  ring.push_back(ring.front());
  return ring;
}

inline double signedArea(const std::vector<Node*>& ring) {
  double a = 0.0;
  for (size_t k = 0; k < ring.size(); ++k) {
    const auto& p = ring[k]->uv().uv;
    const auto& q = ring[(k + 1) % ring.size()]->uv().uv;
    a += p[0] * q[1] - q[0] * p[1];
  }
  return a / 2.0;
}

inline std::vector<Node*> cornersOf(const Element* e) {
  std::vector<Node*> c;
  for (int i = 0; i < e->node_count(); ++i) c.push_back(e->node(i));
  return c;
}

// Sum of the elements' signed areas.
inline double totalArea(StageMesher& m) {
  double a = 0.0;
  for (const Element* e : m.elements()) a += signedArea(cornersOf(e));
  return a;
}

// The parameter in [lo, hi] at which the angle f reaches the bound, on the side of the bound
// that the test wants (f rises with the parameter): the exact bound as the library measures it.
template <class F>
double atBound(F f, double lo, double hi, double bound) {
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2.0;
    if (mid == lo || mid == hi) break;
    (f(mid) >= bound ? hi : lo) = mid;
  }
  return hi;
}

// The closed wire's area with its sign: positive counter-clockwise (outer), negative for a hole.
inline double wireArea(const Wire* w) {
  std::vector<Node*> ring(w->nodes().begin(), w->nodes().end() - 1);
  return signedArea(ring);
}

// Same nodes in the same cyclic order.
inline bool sameCycle(const Element* e, const std::vector<Node*>& want) {
  const std::vector<Node*> have = cornersOf(e);
  if (have.size() != want.size()) return false;
  for (size_t s = 0; s < have.size(); ++s) {
    bool all = true;
    for (size_t k = 0; k < have.size() && all; ++k) all = have[(s + k) % have.size()] == want[k];
    if (all) return true;
  }
  return false;
}

inline bool hasEdge(const Element* e, const Node* a, const Node* b) {
  for (int i = 0; i < e->node_count(); ++i)
    if (e->node(i) == a && e->node((i + 1) % e->node_count()) == b) return true;
  return false;
}

// Element areas add up to the region, every element runs counter-clockwise, every wire
// segment is the edge of an element with the domain on its left.
inline void expectTiling(StageMesher& m, double regionArea) {
  double sum = 0.0;
  for (const Element* e : m.elements()) {
    const double a = signedArea(cornersOf(e));
    EXPECT_GT(a, 0.0) << "element " << e->id() << " is not counter-clockwise";
    sum += a;
  }
  EXPECT_NEAR(sum, regionArea, 1e-9);
  for (const Wire* w : m.wires())
    for (size_t k = 0; k + 1 < w->nodes().size(); ++k) {
      bool found = false;
      for (const Element* e : m.elements()) found = found || hasEdge(e, w->nodes()[k], w->nodes()[k + 1]);
      EXPECT_TRUE(found) << "wire segment " << k << " lost";
    }
}

// Neighbour i is the element holding the edge i reversed, and it points back; an edge that
// two elements share is linked unless it is a wire segment.
inline void expectNeighbours(StageMesher& m) {
  for (Element* e : m.elements()) {
    ASSERT_EQ(e->neighbor_count(), e->node_count());
    for (int i = 0; i < e->node_count(); ++i) {
      Node* a = e->node(i);
      Node* b = e->node((i + 1) % e->node_count());
      Element* f = e->neighbor(i);
      Element* across = nullptr;
      for (Element* g : m.elements())
        if (g != e && hasEdge(g, b, a)) across = g;
      if (m.is_wire_segment(a, b)) {
        EXPECT_EQ(f, nullptr);
        continue;
      }
      EXPECT_EQ(f, across) << "element " << e->id() << " edge " << i;
      if (f) {
        int j = -1;
        for (int k = 0; k < f->node_count(); ++k)
          if (f->node(k) == b && f->node((k + 1) % f->node_count()) == a) j = k;
        ASSERT_GE(j, 0);
        EXPECT_EQ(f->neighbor(j), e);
      }
    }
  }
}

}  // namespace stagetest
