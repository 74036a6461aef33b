// data_2d: the types that the mesh-domain builder and the 2D mesher share: the parameter
// point UV, the mesh node, the node chain (wire) and the mesh element. Node and element ids
// come from process-wide counters that start at 1 at load and are never reset.
#pragma once

#include <vector>

#include "zyrbase/mesh/Mesh_Geom2D.h"
#include "zyrbase/platform/Export.h"

namespace data_2d {

// A point of two doubles, u then v; it converts to the point of the 2D helpers.
struct ZYRBASE_API UV {
  double uv[2];

  UV();
  UV(const T_MESH_PAIR& p);
  UV(double u, double v);

  operator T_MESH_PAIR&() { return uv; }
  operator const T_MESH_PAIR&() const { return uv; }
};

class ZYRBASE_API Node {
 public:
  // The id argument is not kept: the node takes the next value of the node counter.
  Node(const T_MESH_PAIR& position, int id, bool flag, double size);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  int id() const { return m_id; }
  UV& uv() { return m_uv; }
  const UV& uv() const { return m_uv; }
  void set_uv(const T_MESH_PAIR& position);
  // The fixed flag: no mesher stage moves, merges or removes a fixed node.
  bool flag() const { return m_flag; }
  void set_flag() { m_flag = true; }
  double size() const { return m_size; }

 private:
  int m_id;
  bool m_flag;
  double m_size;
  UV m_uv;

  static int s_nextId;
};

// An ordered chain of nodes that it refers to and does not own. Type 1 outer boundary, 2 inner
// boundary (hole), 3 open line; a closed wire repeats its first node as its last.
class ZYRBASE_API Wire {
 public:
  Wire();
  virtual ~Wire();

  int type() const { return m_type; }
  void set_type(int type) { m_type = type; }
  std::vector<Node*>& nodes() { return m_nodes; }
  const std::vector<Node*>& nodes() const { return m_nodes; }
  void set_nodes(const std::vector<Node*>& nodes) { m_nodes = nodes; }
  // Null for an empty wire.
  Node* first_node() const;
  Node* last_node() const;
  // Position of the node in the list, or -1.
  int node_index(const Node* node) const;
  int node_count() const { return static_cast<int>(m_nodes.size()); }

 protected:
  int m_type;
  std::vector<Node*> m_nodes;
};

// A triangle or quadrilateral of nodes it does not own, counter-clockwise. Neighbour i, once
// filled, is the element across the edge from node i to node i + 1 (or null).
class ZYRBASE_API Element {
 public:
  Element(Node* n0, Node* n1, Node* n2);
  Element(Node* n0, Node* n1, Node* n2, Node* n3);
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element();

  int id() const { return m_id; }
  // Positions outside the lists answer null (reads) or change nothing (writes).
  Node* node(int i) const;
  int node_index(const Node* node) const;
  int node_count() const { return static_cast<int>(m_nodes.size()); }
  void set_node(int i, Node* node);
  // Before the position; at the end when the position is the count.
  void insert_node(int position, Node* node);
  // Removes every occurrence.
  void remove_node(const Node* node);

  Element* neighbor(int i) const;
  int neighbor_index(const Element* element) const;
  int neighbor_count() const { return static_cast<int>(m_neighbors.size()); }
  void set_neighbor(int i, Element* element);
  void set_neighbors(const std::vector<Element*>& neighbors) { m_neighbors = neighbors; }
  // As many nulls as the element has nodes.
  void reset_neighbors();

  // triangle_quality of a 3-node element, quadrilateral_quality of the first four nodes of
  // any other; 1 for an equilateral triangle or a square. 0 with fewer than 3 nodes.
  double distortion() const;

 private:
  int m_id;
  std::vector<Node*> m_nodes;
  std::vector<Element*> m_neighbors;

  static int s_nextId;
};

}  // namespace data_2d
