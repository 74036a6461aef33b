// Helpers of the mesh-domain tests: figures of a mesh packet worked out from its node
// positions, independent of the domain maker.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "zyrbase/mesh/Mesh_Packet_2D.h"

namespace packettest {

// Signed shoelace area of a chain of the packet (counter-clockwise positive; a closed chain
// lists its first node again at the end).
inline double ChainArea(const mesh_packet_2d::Mesh_Packet_2D& p, int chain) {
  const std::vector<int>& n = p.chains[static_cast<size_t>(chain)].nodes;
  double a = 0.0;
  for (size_t k = 0; k + 1 < n.size(); ++k) {
    const double* u = p.nodes[static_cast<size_t>(n[k])].xy;
    const double* v = p.nodes[static_cast<size_t>(n[k + 1])].xy;
    a += u[0] * v[1] - v[0] * u[1];
  }
  return a / 2.0;
}

// Area of a domain of the packet: the signed areas of its wires (the outline counter-clockwise,
// the holes clockwise), open lines (chain type 3) left out.
inline double DomainArea(const mesh_packet_2d::Mesh_Packet_2D& p, size_t domain) {
  double area = 0.0;
  for (int w : p.domains[domain].wires)
    if (p.chains[static_cast<size_t>(w)].type != 3) area += ChainArea(p, w);
  return area;
}

// Appends a node at (x, y) and answers its index.
inline int AddNode(mesh_packet_2d::Mesh_Packet_2D& p, double x, double y) {
  mesh_packet_2d::Mesh_Packet_2D::I_Node n;
  n.fixed = true;
  n.free_node = false;
  n.xy[0] = x;
  n.xy[1] = y;
  p.nodes.push_back(n);
  return static_cast<int>(p.nodes.size()) - 1;
}

// Appends a straight edge from (ax, ay) to (bx, by) in m seed segments, with its own nodes.
inline void AddLine(mesh_packet_2d::Mesh_Packet_2D& p, double ax, double ay, double bx, double by, int m) {
  mesh_packet_2d::Mesh_Packet_2D::I_Node_Chain c;
  c.id = static_cast<int>(p.chains.size());
  for (int k = 0; k <= m; ++k) c.nodes.push_back(AddNode(p, ax + (bx - ax) * k / m, ay + (by - ay) * k / m));
  p.chains.push_back(c);
}

// Appends the rectangle [x0, x1] x [y0, y1] as four edges of m seed segments each, drawn
// counter-clockwise from (x0, y0) or clockwise.
inline void AddRectangle(mesh_packet_2d::Mesh_Packet_2D& p, double x0, double y0, double x1, double y1, int m,
                         bool ccw = true) {
  const double c[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int k = 0; k < 4; ++k) {
    const int a = ccw ? k : (4 - k) % 4;
    const int b = ccw ? (k + 1) % 4 : 3 - k;
    AddLine(p, c[a][0], c[a][1], c[b][0], c[b][1], m);
  }
}

// The areas of all domains of the packet, smallest first.
inline std::vector<double> SortedDomainAreas(const mesh_packet_2d::Mesh_Packet_2D& p) {
  std::vector<double> areas;
  for (size_t d = 0; d < p.domains.size(); ++d) areas.push_back(DomainArea(p, d));
  std::sort(areas.begin(), areas.end());
  return areas;
}

}  // namespace packettest
