// domain_maker::Domain_Maker: turns the seeded edges of a planar area (one packet chain per
// edge) into mesh domains: outer boundaries with their holes, open lines and free nodes,
// written back into the mesh packet.
//
// Entry point: one object per run, on the heap or the stack, then
//   make_domains(packet, free_chains, outside_nodes, keep_inner, skip_attaching, callback);
// It returns nothing and reports every failure by throwing:
//   - std::runtime_error (a std::exception) whose what() is the message to show the user
//     (refused input, or a configuration the maker cannot resolve);
//   - domain_maker::interrupt_exception (a std::exception without text of its own) when the
//     callback asks to stop.
// The packet's chain and domain lists are replaced only when the whole run succeeds. The
// duplicate-inner-domains warning is shown through AfxMessageBox and the run goes on. The
// input is dumped to "domain.inp" in ZYRBASE_OUTPUT_DIR when that names a folder.
//
// Coincident nodes, the merge tolerance and the pairs of seed segments that may touch are
// found through grids of cells, so a run stays near-linear in the number of seed points.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/mesh/Mesh_Packet_2D.h"
#include "zyrbase/mesh/data_2d.h"
#include "zyrbase/mesh/domain_maker_types.h"
#include "zyrbase/platform/Export.h"

namespace domain_maker {

class ZYRBASE_API Domain_Maker {
 public:
  Domain_Maker();
  Domain_Maker(const Domain_Maker&) = delete;
  Domain_Maker& operator=(const Domain_Maker&) = delete;
  ~Domain_Maker();

  // The whole run (see above). free_chains gets the chain positions of edges left outside
  // every domain appended; outside_nodes is emptied and filled with the packet indices of
  // free nodes in no domain (untouched when skip_attaching).
  void make_domains(mesh_packet_2d::Mesh_Packet_2D& packet, std::vector<int>& free_chains,
                    std::vector<int>& outside_nodes, bool keep_inner_domains, bool skip_attaching,
                    bool (*interrupt_callback)());

  // The steps, in the order make_domains runs them.
  // Writes the packet's input as text to the dump file of that name in the output folder.
  void dump_input_file(const std::string& file_name, const mesh_packet_2d::Mesh_Packet_2D& packet);
  void load_input(const mesh_packet_2d::Mesh_Packet_2D& packet);
  void check_edges();
  void make_closed_edge_domains();
  void link_edges();
  void find_planar_areas();
  void find_planar_area(std::vector<Edge*>& bulk, std::vector<Edge*>& boundary);
  void make_twin_edges();
  void trace_domain(Edge* start);
  void make_inner_domains(bool keep_inner_domains);
  void merge_inner_wires(Domain* domain);
  void check_inner_wires(Domain* domain);
  void attach_open_lines_and_points(std::vector<int>& outside_nodes);
  void store_domain_packet(mesh_packet_2d::Mesh_Packet_2D& packet, std::vector<int>& free_chains);

  bool is_interrupted() const;
  Edge* find_dangling_edge() const;
  Edge* find_unused_edge() const;
  // One text file per domain record of the packet, "<path without extension>_<i>.dom",
  // written at the caller's path (never through a symbolic link).
  void write_domain_file(const std::string& path, const mesh_packet_2d::Mesh_Packet_2D& packet);

  // Read access for callers and tests.
  const std::vector<data_2d::Node*>& nodes() const { return m_nodes; }
  const std::vector<Edge*>& edges() const { return m_edges; }
  const std::vector<data_2d::Wire*>& wires() const { return m_wires; }
  const std::vector<Domain*>& domains() const { return m_domains; }
  double merge_tolerance() const { return m_tolerance; }

 private:
  void interruptCheck() const;
  void removeEdges(const std::vector<Edge*>& gone);
  // Throws the crossing message when edges that meet a seed point inside another edge were
  // peeled off and close an area that no domain covers.
  void refuseAreasLostAtSeedJunctions();
  // Throws the crossing message when a traced face runs both ways along a seed segment that
  // separates two faces of the drawing (it was joined to its neighbour at a seed point), or
  // when a face of the drawing has no traced wire along any of its sides (it was left out).
  void refuseFacesJoinedAtSeedJunctions();

  std::vector<data_2d::Node*> m_nodes;
  std::vector<Edge*> m_edges;
  std::vector<data_2d::Wire*> m_wires;
  std::vector<Domain*> m_domains;
  std::vector<data_2d::Node*> m_free_nodes;
  std::unordered_map<const data_2d::Node*, int> m_node_index;
  std::vector<std::vector<data_2d::Node*>> m_chain_nodes;
  double m_tolerance;
  bool (*m_interrupt)();
};

}  // namespace domain_maker
