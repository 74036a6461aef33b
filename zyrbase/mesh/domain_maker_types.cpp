// domain_maker: Edge, Domain, Segment and the interrupt exception.
#include "zyrbase/mesh/domain_maker_types.h"

#include <algorithm>

#include "zyrbase/mesh/Mesh_Winding.h"

namespace domain_maker {

namespace {

template <class T>
void eraseFirst(std::vector<T*>& list, const T* item) {
  // Erasing closes the gap, so every later entry moves down one position: after removing a from
  // [a, b, c], position 0 answers b. A loop over positions that also removes must allow for this.
  const auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

template <class T>
T* entryAt(const std::vector<T*>& list, int k) {
  // The lower bound is tested first, so a negative k never reaches the conversion to size_t, where
  // it would become a huge index.
  return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)] : nullptr;
}

}  // namespace

// The edge counter: process-wide, never reset.
int Edge::s_nextId = 1;

interrupt_exception::interrupt_exception() : std::exception() {}
interrupt_exception::interrupt_exception(const interrupt_exception& other) : std::exception(other) {}
interrupt_exception::~interrupt_exception() {}

Edge::Edge(int chain_id) : m_id(s_nextId++), m_chain_id(chain_id), m_used(false), m_active(true) {}

Edge::~Edge() {
  clear_links();
  m_nodes.clear();
}

Edge* Edge::start_link(int k) const { return entryAt(m_start_links, k); }
Edge* Edge::end_link(int k) const { return entryAt(m_end_links, k); }

void Edge::remove_start_link(const Edge* edge) { eraseFirst(m_start_links, edge); }
void Edge::remove_end_link(const Edge* edge) { eraseFirst(m_end_links, edge); }

// An edge that meets this one at both ends stands in both lists, so both are searched; a list
// without it stays unchanged.
void Edge::remove_link(const Edge* edge) {
  remove_start_link(edge);
  remove_end_link(edge);
}

void Edge::clear_links() {
  m_start_links.clear();
  m_end_links.clear();
}

void Edge::reverse() {
  // The links must change sides together with the nodes, or start_link would answer the edges that
  // meet the last node.
  std::swap(m_start_links, m_end_links);
  std::reverse(m_nodes.begin(), m_nodes.end());
}

Domain::Domain() {}

Domain::~Domain() {
  // Only the pointers go. Domain_Maker::make_inner_domains deletes a sub-domain's wires itself
  // before it deletes the domain, so deleting them here too would free them twice.
  m_wires.clear();
  m_nodes.clear();
}

data_2d::Wire* Domain::wire(int k) const { return entryAt(m_wires, k); }
data_2d::Node* Domain::node(int k) const { return entryAt(m_nodes, k); }

void Domain::remove_wire(const data_2d::Wire* wire) { eraseFirst(m_wires, wire); }

bool Domain::contains(const T_MESH_PAIR& point) const {
  for (const data_2d::Wire* wire : m_wires) {
    if (!wire || wire->type() == 3) continue;
    const double winding = data_2d::winding_angle(point, wire->nodes());
    // The sum is near 360 degrees inside a closed wire and near 0 outside. In between, both tests
    // refuse: a sum of 180 fails the outer wire here and counts as inside a hole below.
    if (wire->type() == 1 && winding < 350.0) return false;
    if (wire->type() == 2 && winding > 10.0) return false;
  }
  return true;
}

Segment::Segment(data_2d::Node* first, data_2d::Node* second) : m_first(first), m_second(second), m_next(nullptr) {}

}  // namespace domain_maker
