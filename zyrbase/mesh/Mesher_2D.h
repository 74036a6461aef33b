// mesher_2d: the base of the 2D mesher: a working mesh (nodes, elements and the boundary
// wires of one planar domain) filled from a mesh packet, the input checks, the records of
// the meshing stages (offsets, fronts) and the write-back into the packet; the mesh files
// and statistics; and the exported hash-table size of a count.
#pragma once

#include <exception>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "zyrbase/mesh/Mesh_Packet_2D.h"
#include "zyrbase/mesh/data_2d.h"
#include "zyrbase/platform/Export.h"

// A prime hash-table size for a count, by bands from 11 (below 10, and any count of 0 or
// less) up to 100003 (70000 and more).
ZYRBASE_API int GF_GetHashSizeByCount(int count);

// (a + b) / 2.
ZYRBASE_API data_2d::UV average(const T_MESH_PAIR& a, const T_MESH_PAIR& b);
// Unsigned area of the triangle p, q, r.
ZYRBASE_API double triangle_area(const T_MESH_PAIR& p, const T_MESH_PAIR& q, const T_MESH_PAIR& r);

// Write the ".m2" mesh file and the ".ksx" plate-model file of a packet's nodes and elements.
// write_mesh_files replaces the path's extension (if any) by ".m2" and by ".ksx". An empty
// name writes nothing; a file that cannot be opened is reported on standard error.
ZYRBASE_API void write_mesh_files(std::string path, const mesh_packet_2d::Mesh_Packet_2D& packet);
ZYRBASE_API void write_mesh_m2_file(std::string file_name, const mesh_packet_2d::Mesh_Packet_2D& packet);
ZYRBASE_API void write_mesh_ksx_file(std::string file_name, const mesh_packet_2d::Mesh_Packet_2D& packet);

namespace mesher_2d {

// Thrown when the interrupt callback asks to stop; no text of its own.
class ZYRBASE_API interrupt_exception : public std::exception {
 public:
  interrupt_exception();
  interrupt_exception(const interrupt_exception& other);
  ~interrupt_exception() override;
};

// The offset of one wire node: its kind by its interior angle, the offset distance and the
// offset positions.
class ZYRBASE_API Offset {
 public:
  Offset();

  int kind() const { return m_kind; }
  double angle() const { return m_angle; }
  double length() const { return m_length; }
  void set_length(double d) { m_length = d; }
  // Stores the angle and sets the kind: below 120 -> 1, below 216 -> 2, below 308.5 -> 3,
  // otherwise 4.
  void set_angle(double a);

  int point_count() const { return static_cast<int>(m_points.size()); }
  // A position outside the list answers (0, 0) (reads) or changes nothing (writes).
  data_2d::UV point(int i) const;
  void add_point(const T_MESH_PAIR& uv) { m_points.emplace_back(uv); }
  void set_point(int i, const T_MESH_PAIR& uv);
  void clear_points() { m_points.clear(); }
  bool has_no_points() const { return m_points.empty(); }

 private:
  int m_kind;
  double m_angle;
  double m_length;
  std::vector<data_2d::UV> m_points;
};

// One front edge of the advancing front, with the empty region on its left; node 1 may be
// null (a front of one node).
class ZYRBASE_API Front {
 public:
  Front(data_2d::Node* node0, data_2d::Node* node1);

  data_2d::Node* node_0() const { return m_node0; }
  data_2d::Node* node_1() const { return m_node1; }
  const data_2d::UV& middle() const { return m_middle; }
  bool is_closed() const { return m_closed; }
  void set_closed() { m_closed = true; }

 private:
  data_2d::Node* m_node0;
  data_2d::Node* m_node1;
  data_2d::UV m_middle;
  bool m_closed;
};

// The mesher base. A concrete mesher implements generate and composes the stages; it owns
// its nodes, elements and wires. Input errors are thrown as std::exception (a
// std::runtime_error) whose text is the message table's text of the key; a stop request as
// interrupt_exception.
class ZYRBASE_API Mesher_2D {
 public:
  Mesher_2D();
  Mesher_2D(const Mesher_2D&) = delete;
  Mesher_2D& operator=(const Mesher_2D&) = delete;
  // Runs clear.
  virtual ~Mesher_2D();

  // The whole meshing of a packet: its elements go into the packet's element list and its
  // new nodes after the packet's own node records.
  virtual bool generate(mesh_packet_2d::Mesh_Packet_2D& packet, bool (*interrupt)()) = 0;
  // Deletes every node, element and wire and empties every list.
  virtual void clear();
  // Fills the wire-node map and completes the coincidence distance and reference length.
  virtual void check_overlap_node();
  // Appends the nodes the mesher made to the packet and all its elements, whose corners
  // name the packet's records.
  virtual void store_mesh_packet(mesh_packet_2d::Mesh_Packet_2D& packet);

  // Fills the mesher from the packet, then runs check_input.
  void load_mesh_packet(const mesh_packet_2d::Mesh_Packet_2D& packet);
  // Validates nodes and wires, turns every closed wire to have the domain on its left and
  // drops free nodes that lie on a wire (from the free list) or outside the domain (deleted).
  void check_input();
  // False without a callback, otherwise the callback's answer.
  bool is_interrupted() const;
  // Node and element counts and the spread of element quality on standard output.
  void print_mesh_statistics();

 protected:
  // Smallest distance between two nodes of the node list (the largest double with fewer
  // than two); throws "IDS_BASE_OVERLAP_NODE" for two closer than 1e-8.
  double smallest_node_distance() const;

  std::vector<data_2d::Node*> m_nodes;
  std::vector<data_2d::Element*> m_elements;
  std::vector<data_2d::Wire*> m_wires;
  std::vector<data_2d::Node*> m_free_nodes;  // interior points after check_input
  std::map<data_2d::Wire*, std::vector<data_2d::Node*>> m_wire_nodes;
  int m_element_type;
  double m_reference_length;
  double m_mesh_size;
  double m_coincidence_distance;
  bool (*m_interrupt)();
  // Node id -> index of the packet record the node was loaded from.
  std::unordered_map<int, int> m_packet_index;
};

}  // namespace mesher_2d
