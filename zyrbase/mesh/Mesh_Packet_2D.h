// mesh_packet_2d::Mesh_Packet_2D: the record that carries a planar area between the meshing
// stages: nodes, node chains (edges, then boundary wires), mesh domains and the mesh elements
// written back by a mesher. Plain members; records are copied by value between packets.
#pragma once

#include <vector>

namespace mesh_packet_2d {

struct Mesh_Packet_2D {
  // One node.
  struct I_Node {
    bool fixed = false;      // lies on a boundary or is a given point: stays where it is
    bool free_node = false;  // an isolated given point that must become a node of its domain
    double size = 0.0;       // element size wanted at the node (0 when none)
    double xy[2] = {0.0, 0.0};
  };

  // One mesh element: 3 (triangle) or 4 (quadrilateral) 0-based positions in the node list.
  struct I_Element {
    std::vector<int> nodes;
  };

  // One chain of nodes. Type 1 outer boundary, 2 inner boundary (hole), 3 open line; a closed
  // chain repeats its first index as its last. The id is -1 and the type 0 until a stage sets
  // them.
  struct I_Node_Chain {
    int id = -1;             // index of the input edge the chain was made from
    std::vector<int> tags;   // indices of the input chains that the chain covers
    int type = 0;
    std::vector<int> nodes;  // 0-based positions in the node list, in chain order
  };

  // One mesh domain.
  struct I_Domain {
    std::vector<int> wires;  // chain positions: outer boundary, then holes, then open lines
    std::vector<int> nodes;  // node positions of the free nodes inside the domain
  };

  double tolerance = 0.0;
  int element_type = 3;  // mesher option: 3, 2 or 1 for quadrilaterals, quad-dominant, triangles
  double scale = 1.0;    // positions are multiplied by it when |scale - 1| > 1e-6
  bool mesher_switch_1 = true;
  bool mesher_switch_2 = true;
  double mesh_size = 1.0;
  std::vector<I_Node> nodes;
  std::vector<I_Element> elements;
  std::vector<I_Node_Chain> chains;
  std::vector<I_Domain> domains;
  std::vector<double> double_lists_1[2];
  std::vector<double> double_lists_2[2];
};

}  // namespace mesh_packet_2d
