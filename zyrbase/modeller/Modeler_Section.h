// A section of the section modeller: a plane section (type 1) or a line section (type 2) with
// its own planar topology (vertices, edges, loops of edges, domains bounded by loops), a
// triangulation into facets, a mesh of nodes and elements, and the section properties that a
// host's property calculation fills in. The section owns every record its maps point to.
//
// The members at the end are the building blocks of face tracing, which the section builder
// calls in this order: clear the traced maps; repeat { find a start edge, follow edges by
// angle until the loop closes or no edge follows, store the loop or the chain }; then turn the
// traced loops into loops and domains.
//
// Copies: a section is copied only with Section_Modeler::CopySection, which copies the owned
// records deeply; Section itself offers no copy (a member-wise copy would share them).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zyrbase/platform/Export.h"

class SectionSegments;

class ZYRBASE_API Section {
 public:
  // A region bounded by loops.
  struct Domain {
    int id = 0;
    // Set by the builder when it creates the domain (the domain belongs to the section's
    // area); only active domains take part in domain materials.
    bool active = false;
    int material_id = 0;
    std::vector<int> loop_ids;
  };

  // A cycle or chain of edges.
  struct Loop {
    int id = 0;
    // 1 closed around its representative point, 2 closed leaving it outside, 3 open chain,
    // 4 closed but neither 1 nor 2.
    int kind = 1;
    // In order of travel; in traced loops -e means edge e travelled from its last vertex.
    std::vector<int> edge_ids;
  };

  // A polyline edge of the section graph.
  struct Edge {
    // One way to leave a vertex along a neighbouring edge.
    struct Travel {
      Travel(int edge, bool forward_travel) : edge_id(edge), forward(forward_travel) {}
      int edge_id;
      // true when that edge is travelled from its first vertex.
      bool forward;
    };

    int id = 0;
    // The edge with the same vertices in reverse order, 0 when there is none.
    int reverse_edge_id = 0;
    // Scratch int carried over to the reversed twin made by the topology.
    int spare = 0;
    std::vector<int> vertex_ids;
    bool two_way = false;
    // The edges that can follow this edge at its first vertex, and at its last.
    std::vector<Travel> start_travels;
    std::vector<Travel> end_travels;
    // Directions not yet traced: 0 none, 1 forward only, 2 backward only, 3 both.
    int remaining = 0;

    void AddStartTravel(int edge, bool forward_travel) { start_travels.emplace_back(edge, forward_travel); }
    void AddEndTravel(int edge, bool forward_travel) { end_travels.emplace_back(edge, forward_travel); }
  };

  // A triangle of the facet triangulation.
  struct Facet {
    int id = 0;
    int spare = 0;
    int domain_id = 0;
    int vertex_ids[3] = {0, 0, 0};
  };

  struct Vertex {
    int id = 0;
    double x = 0.0;
    double y = 0.0;
  };

  // A mesh node, filled by the host's meshing.
  struct Node {
    int id = 0;
    // Not 0 when the node is restrained (a support in the mesh export).
    int fixed = 0;
    double x = 0.0;
    double y = 0.0;
    std::vector<int> int_values;
    double values[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  };

  // A mesh element, filled by the host's meshing.
  struct Element {
    int id = 0;
    // 0 means the default material 1 in the mesh export.
    int material_id = 0;
    // Three or four node ids.
    std::vector<int> node_ids;
    double value = 0.0;
  };

  Section();
  ~Section();
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

  // The record with that id, or null; ids are looked up unchanged (a negative id finds nothing).
  Domain* GetDomain(int id) const;
  Loop* GetLoop(int id) const;
  Edge* GetEdge(int id) const;
  Facet* GetFacet(int id) const;
  Vertex* GetVertex(int id) const;
  Node* GetNode(int id) const;
  Element* GetElement(int id) const;

  // Deletes every node and element and restarts their counters at 1; nothing when there is
  // no node.
  void ClearMesh();

  // Face tracing.
  // The first edge with remaining directions, searching the loops of kind 1, then 2, 3 and 4;
  // within a kind the domains in ascending id, their loops in list order, the loops' edges in
  // order. 0 when none remains.
  int FindStartEdge() const;
  // The edge to travel after the signed edge (> 0 arriving at its last vertex, otherwise at
  // its first): the single candidate with remaining directions, or among several the one
  // turning by the largest angle counter-clockwise from the way back. 0 when there is none.
  int NextEdgeByAngle(int signed_edge_id) const;
  // Stores a closed traced loop under the next key and consumes its edges' directions.
  void AddTracedLoop(const std::vector<int>& signed_edge_ids);
  // Stores an open traced chain under the next key; its edges have nothing left to trace.
  void AddTracedChain(const std::vector<int>& signed_edge_ids);
  void ClearTracedLoops();
  // The loop's representative point: 0.001 to the left of the middle of its smallest edge's
  // middle segment (of a closed loop where two vertex ids in a row are the same there, the
  // nearest segment of length beside it), or half the way to the nearest other segment of the
  // section where that is nearer (on that middle itself for an open chain). The output is left
  // unchanged when the loop has no such point (missing edge or vertices, fewer than two
  // vertices, a middle segment of no length).
  void GetLoopTestPoint(const Loop* loop, double point[2]) const;
  // The same point, with the nearest segments found in an index of the section's segments
  // (Modeler_SegmentGrid.h) that the builder keeps in step with the edges over many loops.
  void GetLoopTestPoint(const Loop* loop, double point[2], SectionSegments& segments) const;
  // true when the representative point of the inner loop lies inside the outer loop; false
  // when the inner loop has no representative point.
  bool IsLoopInLoop(const Loop* inner, const Loop* outer) const;
  // Angle-sum test: the signed angles at the point over every segment of the loop's edges
  // add up to more than 350 degrees in magnitude. A missing edge or vertex answers false.
  bool IsPointInLoop(const double point[2], const Loop* loop) const;

  int id = 0;
  // 1 plane section, 2 line section.
  int type = 1;
  std::string name;
  int base_material_id = 0;
  int color_rgb[3] = {0, 0, 0};
  // Each of these curves has this section's id as its section_id.
  std::vector<int> curve_ids;
  bool properties_valid = false;
  double min_uv[2] = {0.0, 0.0};
  double max_uv[2] = {0.0, 0.0};
  std::map<int, Domain*> domains;
  std::map<int, Loop*> loops;
  std::map<int, Edge*> edges;
  std::map<int, Facet*> facets;
  std::map<int, Vertex*> vertices;
  std::map<int, Node*> nodes;
  std::map<int, Element*> elements;
  bool has_location = false;
  double location = 0.0;
  int centroid_point_id = 0;
  int property_material_id = 0;
  // Written only by the host's property calculation.
  double area = 0.0;
  double ixx = 0.0;
  double iyy = 0.0;
  double ixy = 0.0;
  double torsion_constant = 0.0;
  double property_lengths[4] = {0.0, 0.0, 0.0, 0.0};
  double property_values[2] = {0.0, 0.0};
  int next_domain_id = 1;
  int next_loop_id = 1;
  int next_edge_id = 1;
  int next_facet_id = 1;
  int next_vertex_id = 1;
  int next_node_id = 1;
  int next_element_id = 1;
  // Scratch maps of face tracing, keyed 1, 2, 3, ... in the order stored; never copied.
  std::map<int, Loop*> traced_closed_loops;
  std::map<int, Loop*> traced_open_loops;

 private:
  bool loopTestPoint(const Loop* loop, double point[2], SectionSegments* segments = nullptr) const;
};

// Puts a record under its key into a map of owned records (a section's, or the journal's), in
// place of any record there, and answers it. The map owns it from then on; when the map cannot
// grow the record is released, so a failed allocation loses nothing. Keys that come in
// ascending order go in at the end of the map in constant time. The record is taken by reference,
// so a key read from it is read before it is handed over.
template <class T>
T* AdoptRecord(std::map<int, T*>& map, int key, std::unique_ptr<T>&& record) {
  const auto it = map.try_emplace(map.end(), key, nullptr);
  delete it->second;
  it->second = record.release();
  return it->second;
}
