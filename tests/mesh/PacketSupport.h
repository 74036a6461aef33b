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

// The areas of all domains of the packet, smallest first.
inline std::vector<double> SortedDomainAreas(const mesh_packet_2d::Mesh_Packet_2D& p) {
  std::vector<double> areas;
  for (size_t d = 0; d < p.domains.size(); ++d) areas.push_back(DomainArea(p, d));
  std::sort(areas.begin(), areas.end());
  return areas;
}

}  // namespace packettest
