// mesher_2d: the base of the 2D mesher: a working mesh (nodes, elements and the boundary
// wires of one planar domain) filled from a mesh packet, the input checks, the records of
// the meshing stages (offsets, fronts) and the write-back into the packet; the mesh files
// and statistics; and the exported hash-table size of a count.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <set>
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
  // One row of quadrilaterals along the inside of every hole and of an outer wire of more
  // than 9 entries; each offset wire's node list becomes the inner edge of its row. Throws
  // "IDS_BASE_OFFSET_MESH_ERROR" when the rows cross a wire or cover a free node. Runs while
  // the element list holds quadrilaterals only.
  virtual void generate_offset_mesh();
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

  // ---- Stages and their shared helpers

  // Relieves nodes of six or more elements, turns clusters of triangles into
  // quadrilaterals (also along the wires) and collapses quadrilaterals between two
  // three-element nodes. True when a relief, a boundary swap or a collapse changed the mesh.
  bool clean_up_mesh();
  // True when a and b stand next to each other, in either order, in a list of the wire-node
  // map; the last entry of a list is never paired with the first.
  bool is_wire_segment(const data_2d::Node* a, const data_2d::Node* b);
  // Sets the neighbour lists of every element of the list.
  void build_element_neighbors(std::vector<data_2d::Element*> elements);
  // Re-links the neighbour lists of the elements of the set among themselves after a local
  // change; the set holds the changed elements and all their neighbours.
  void relink_element_neighbors(std::set<data_2d::Element*> elements);
  // The node of lowest list position closer than the coincidence distance to uv (its flag set
  // when fixed), else a new node at uv appended to the node list.
  data_2d::Node* find_or_add_node(const T_MESH_PAIR& uv, bool fixed);

  // Nodes at the given fractions of the polyline's length (cleared first). A length whose
  // magnitude is below 1e-8 is taken from the points (so also for the next two).
  void divide_polyline_by_ratios(std::vector<T_MESH_PAIR*> points, const std::vector<double>& ratios,
                                 bool fixed, std::vector<data_2d::Node*>& nodes, double length);
  // n sizes varying linearly from a to b (the length itself for n = 1); none for n < 1.
  void divide_segment_graded(std::vector<T_MESH_PAIR*> points, double a, double b, int n,
                             std::vector<double>& sizes, double length);
  // The real number of segments whose size grows linearly from a to b along the line; 0 for
  // a size of 0 or less.
  double count_graded_segments(std::vector<T_MESH_PAIR*> points, double a, double b, double length);
  // Whether the offset points of a wire node keep clear of the domain's outside, the wires,
  // the free nodes and (with check_others) the other nodes' offset points.
  bool check_offset_clearance(data_2d::Node* node, data_2d::Wire* wire, const Offset& offset,
                              const std::map<data_2d::Node*, Offset>& offsets, bool check_others);
  // True when the segment p-q properly crosses a wire segment.
  bool segment_crosses_wires(const T_MESH_PAIR& p, const T_MESH_PAIR& q);

  // Closes front edges with triangles on existing front nodes until no front can advance.
  // Fronts without an admissible node stay open without a report: the caller checks that
  // the element areas cover the region.
  void generate_front_mesh(std::vector<Front> fronts, bool check_inside);
  // False outside the outer wire or inside a hole; open wires are ignored.
  bool is_inside_domain(const T_MESH_PAIR& p);

  // ---- Quadrilateral stages: merging, splitting, topology and smoothing

  // Evens out valences (turning a diagonal only inside a convex quadrilateral), turns four
  // triangles round an unfixed node into one quadrilateral,
  // then pairs neighbouring triangles in passes of widening corner bounds (19 to 161 degrees
  // only with fourth_pass, and then only across edges of two unfixed nodes), the least
  // distorted pair first. With flip_first the triangles are first made Delaunay.
  void merge_triangles_to_quadrilaterals(bool flip_first, bool fourth_pass);
  // Swaps the diagonal of two neighbouring triangles whose far node lies inside the other's
  // circumcircle; the triangles' neighbour lists must be filled and are kept so.
  void flip_by_circumcircle(std::vector<data_2d::Element*> triangles);
  // Every quadrilateral into two triangles along its shorter diagonal (q1-q3 on a tie); a
  // dart along the diagonal inside it.
  void split_quadrilaterals();
  // Cuts each quadrilateral with a corner above 165 degrees from that corner, then drops the
  // triangles of no area (below the coincidence distance squared). An inverted triangle of
  // real area stays, for the caller's coverage check to see.
  virtual void split_distorted_quadrilaterals();
  // Doublet removal, diagonal collapse, edge swaps and removal of pairs of three-element
  // nodes, as selected. True when one of the last three changed the mesh. A change that
  // would leave an element folded is not made.
  bool improve_quadrilateral_topology(bool doublets, bool collapse, bool swap, bool pairs);
  // n sweeps of smooth_by_element_centroids, then n of smooth_by_neighbor_average.
  void smooth_mesh(int n);
  // Each free node to the area-weighted mean of its elements' centroids; a node whose
  // elements have no area stays.
  void smooth_by_element_centroids(int n);
  // Each free node to the mean of its edge-adjacent nodes.
  void smooth_by_neighbor_average(int n);
  // Nodes surrounded by quadrilaterals move along their diagonals against corners that
  // stray more than 45 degrees from 90, when every quadrilateral keeps quality 0.36.
  void relocate_nodes_by_quality(int n);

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
  // Node-to-elements map of a running stage, patched with every change.
  std::unordered_map<data_2d::Node*, std::vector<data_2d::Element*>> m_node_element;

  // Code that moves nodes, or removes them other than through the stages above, calls this
  // before the next find_or_add_node.
  void invalidate_node_grid();

 private:
  // Uniform grid of node positions serving find_or_add_node; it follows the node list
  // through the stages and is rebuilt when the list changed behind it.
  struct NodeGrid;
  // Wire neighbours of each wire node while a stage runs (is_wire_segment in constant time).
  struct WireIndex;
  // Builds the wire index for its scope unless one is already in place.
  class WireIndexScope;
  // The working state of one clean_up_mesh call.
  class CleanUp;
  // The working state of one improve_quadrilateral_topology call, and of the smoothers.
  class QuadTopology;
  class Smoother;
  // The diagonal collapse of clean_up_mesh on the current node-to-elements map and
  // neighbour lists, which it patches and keeps.
  bool collapse_pinched_quadrilaterals();
  // A node with flag clear and size 0, appended to the node list.
  data_2d::Node* add_stage_node(const T_MESH_PAIR& uv);
  // The node find_or_add_node would return, or null.
  data_2d::Node* find_node_near(const T_MESH_PAIR& uv);
  // Destroys a node already taken out of the node list (or whose slot the caller clears),
  // dropping it from the grid and the free node list.
  void destroy_node(data_2d::Node* node);
  // After the node list was compacted: the grid follows it again.
  void node_list_compacted();

  std::unique_ptr<NodeGrid> m_node_grid;
  std::unique_ptr<WireIndex> m_wire_index;
};

}  // namespace mesher_2d
