// data_2d: UV, Node, Wire and Element.
#include "zyrbase/mesh/data_2d.h"

#include <algorithm>

#include "zyrbase/platform/ZyrAssert.h"

namespace data_2d {

// The id counters: the only process-wide state of these types.
int Node::s_nextId = 1;
int Element::s_nextId = 1;

UV::UV() : uv{0.0, 0.0} {}
UV::UV(const T_MESH_PAIR& p) : uv{p[0], p[1]} {}
UV::UV(double u, double v) : uv{u, v} {}

Node::Node(const T_MESH_PAIR& position, int id, bool flag, double size)
    : m_id(id), m_flag(flag), m_size(size), m_uv(position) {
  // Replaces the id just initialised from the argument. Domain_Maker::load_input passes the packet
  // index there, so it needs its own m_node_index map to get from a node back to that index.
  m_id = s_nextId++;
}

Node::~Node() {}

void Node::set_uv(const T_MESH_PAIR& position) { m_uv = UV(position); }

Wire::Wire() : m_type(1) {}

// Drops the pointers without following them: ~Domain_Maker deletes its nodes before its wires, so
// they may already dangle here.
Wire::~Wire() { m_nodes.clear(); }

Node* Wire::first_node() const { return m_nodes.empty() ? nullptr : m_nodes.front(); }

Node* Wire::last_node() const { return m_nodes.empty() ? nullptr : m_nodes.back(); }

// Finds the first occurrence, so in a closed wire A B C A node A answers 0, not 3.
int Wire::node_index(const Node* node) const {
  const auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
  return it == m_nodes.end() ? -1 : static_cast<int>(it - m_nodes.begin());
}

// The neighbour list starts empty, so set_neighbor has no position to write to until
// reset_neighbors or set_neighbors has sized it.
Element::Element(Node* n0, Node* n1, Node* n2) : m_id(s_nextId++), m_nodes{n0, n1, n2} {}

Element::Element(Node* n0, Node* n1, Node* n2, Node* n3) : m_id(s_nextId++), m_nodes{n0, n1, n2, n3} {}

Element::~Element() {
  m_nodes.clear();
  m_neighbors.clear();
}

Node* Element::node(int i) const {
  ZYR_ASSERT(i >= 0 && i < node_count());
  // The range is tested again so that a bad position still answers null where the assertion lets
  // execution go on.
  return i >= 0 && i < node_count() ? m_nodes[static_cast<size_t>(i)] : nullptr;
}

int Element::node_index(const Node* node) const {
  const auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
  return it == m_nodes.end() ? -1 : static_cast<int>(it - m_nodes.begin());
}

void Element::set_node(int i, Node* node) {
  ZYR_ASSERT(i >= 0 && i < node_count());
  if (i >= 0 && i < node_count()) m_nodes[static_cast<size_t>(i)] = node;
}

// Only the node list grows: a triangle with 3 neighbour slots then has 4 nodes, and later edges no
// longer match their slots until the neighbours are rebuilt.
void Element::insert_node(int position, Node* node) {
  ZYR_ASSERT(position >= 0 && position <= node_count());
  if (position < 0 || position > node_count()) return;
  m_nodes.insert(m_nodes.begin() + position, node);
}

void Element::remove_node(const Node* node) { std::erase(m_nodes, node); }

Element* Element::neighbor(int i) const {
  ZYR_ASSERT(i >= 0 && i < neighbor_count());
  return i >= 0 && i < neighbor_count() ? m_neighbors[static_cast<size_t>(i)] : nullptr;
}

int Element::neighbor_index(const Element* element) const {
  const auto it = std::find(m_neighbors.begin(), m_neighbors.end(), element);
  return it == m_neighbors.end() ? -1 : static_cast<int>(it - m_neighbors.begin());
}

void Element::set_neighbor(int i, Element* element) {
  ZYR_ASSERT(i >= 0 && i < neighbor_count());
  if (i >= 0 && i < neighbor_count()) m_neighbors[static_cast<size_t>(i)] = element;
}

// Sizes the list by the current node count and drops old links, so it belongs after insert_node or
// remove_node.
void Element::reset_neighbors() { m_neighbors.assign(m_nodes.size(), nullptr); }

double Element::distortion() const {
  const int n = node_count();
  // Only the first four nodes are dereferenced below, so a null further on does not matter.
  for (int i = 0; i < n && i < 4; ++i)
    if (!m_nodes[static_cast<size_t>(i)]) return 0.0;
  if (n == 3) return triangle_quality(m_nodes[0]->uv(), m_nodes[1]->uv(), m_nodes[2]->uv());
  if (n < 3) return 0.0;
  return quadrilateral_quality(m_nodes[0]->uv(), m_nodes[1]->uv(), m_nodes[2]->uv(), m_nodes[3]->uv());
}

}  // namespace data_2d
