/*
 * Flattens a loop's edges into one list of vertex pairs, each edge in stored order whatever its
 * id's sign, then indexes it.
 */
#include "zyrbase/modeller/Modeler_LoopSums.h"

#include <cstdlib>

namespace modeler_loops {

LoopSegments SegmentsOf(const Section& section, const Section::Loop& loop) {
  LoopSegments out;
  for (const int edgeId : loop.edge_ids) {
    const Section::Edge* edge = section.GetEdge(std::abs(edgeId));
    if (!edge) {
      out.complete = false;
      return out;
    }
    for (size_t k = 0; k + 1 < edge->vertex_ids.size(); ++k) {
      const Section::Vertex* a = section.GetVertex(edge->vertex_ids[k]);
      const Section::Vertex* b = section.GetVertex(edge->vertex_ids[k + 1]);
      if (!a || !b) {
        out.complete = false;
        return out;
      }
      out.segments.emplace_back(a, b);
    }
  }
  // Runs after the last append, since the tree's runs refer to positions in the finished list.
  out.index();
  return out;
}

}  // namespace modeler_loops
