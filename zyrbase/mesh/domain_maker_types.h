// domain_maker: the mesh-domain builder's own types: the boundary edge with its links, the
// planar domain, the boundary segment used while holes are merged, and the interrupt
// exception. Edge ids come from a process-wide counter that starts at 1 at load.
#pragma once

#include <exception>
#include <vector>

#include "zyrbase/mesh/data_2d.h"
#include "zyrbase/platform/Export.h"

namespace domain_maker {

// Thrown when the interrupt callback asks to stop; no text of its own.
class ZYRBASE_API interrupt_exception : public std::exception {
 public:
  interrupt_exception();
  interrupt_exception(const interrupt_exception& other);
  ~interrupt_exception() override;
};

// One input edge: its points from the first end to the last, with the edges meeting either
// end. The links refer to other edges and own nothing.
class ZYRBASE_API Edge : public data_2d::Wire {
 public:
  // -999 marks a twin edge made by the builder.
  explicit Edge(int chain_id);
  ~Edge() override;

  int id() const { return m_id; }
  int chain_id() const { return m_chain_id; }
  bool is_used() const { return m_used; }
  void set_used() { m_used = true; }
  bool is_active() const { return m_active; }
  void set_inactive() { m_active = false; }

  // Positions outside the lists answer null.
  Edge* start_link(int k) const;
  int start_link_count() const { return static_cast<int>(m_start_links.size()); }
  Edge* end_link(int k) const;
  int end_link_count() const { return static_cast<int>(m_end_links.size()); }
  void add_start_link(Edge* edge) { m_start_links.push_back(edge); }
  void add_end_link(Edge* edge) { m_end_links.push_back(edge); }
  // Each removes the first occurrence, if any.
  void remove_start_link(const Edge* edge);
  void remove_end_link(const Edge* edge);
  void remove_link(const Edge* edge);
  void clear_links();
  void clear_start_links() { m_start_links.clear(); }
  void clear_end_links() { m_end_links.clear(); }
  // Runs the edge the other way: the node order is reversed and the link lists swapped.
  void reverse();

 private:
  int m_id;
  int m_chain_id;
  bool m_used;
  bool m_active;
  std::vector<Edge*> m_start_links;
  std::vector<Edge*> m_end_links;

  static int s_nextId;
};

// One planar area: its outer wire first, then holes and open lines, and the free nodes
// inside it. It refers to its wires and nodes and owns neither.
class ZYRBASE_API Domain {
 public:
  Domain();
  ~Domain();

  data_2d::Wire* wire(int k) const;
  int wire_count() const { return static_cast<int>(m_wires.size()); }
  void add_wire(data_2d::Wire* wire) { m_wires.push_back(wire); }
  // Removes the first occurrence.
  void remove_wire(const data_2d::Wire* wire);
  data_2d::Node* node(int k) const;
  int node_count() const { return static_cast<int>(m_nodes.size()); }
  void add_node(data_2d::Node* node) { m_nodes.push_back(node); }
  // Inside the outer wire and outside every hole, by the winding angle of each closed wire;
  // open lines do not count, and a domain without wires contains every point.
  bool contains(const T_MESH_PAIR& point) const;

 private:
  std::vector<data_2d::Wire*> m_wires;
  std::vector<data_2d::Node*> m_nodes;
};

// One segment of an inner boundary while two holes are merged.
class ZYRBASE_API Segment {
 public:
  Segment(data_2d::Node* first, data_2d::Node* second);

  data_2d::Node* first() const { return m_first; }
  data_2d::Node* second() const { return m_second; }
  Segment* next() const { return m_next; }
  void set_next(Segment* next) { m_next = next; }

 private:
  data_2d::Node* m_first;
  data_2d::Node* m_second;
  Segment* m_next;
};

}  // namespace domain_maker
