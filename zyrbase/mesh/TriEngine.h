// Library-internal: the triangle engine behind the mesh tool. A constrained Delaunay
// triangulation of the input nodes and boundary segments, classified inside and outside by
// the closed wires, refined to quality and size by inserting new nodes away from the
// segments. Segments are never split, input nodes keep their numbers and positions, and the
// result is the same for the same input. No process-wide state, no files.
//
// The later quadrilateral modes work on the triangle mesh made here (its adjacency is
// rebuilt from the element list), so they inherit the contract unchanged.
#pragma once

#include <string>
#include <vector>

namespace tri_engine {

// Result codes.
enum : int {
  kDone = 0,
  kStopped = -10,          // the interrupt callback answered true
  kBadInput = -100,        // a segment or hard node that names no node, a position not finite or beyond 1e50
  kNoArea = -101,          // the closed wires enclose nothing
  kBadSize = -102,         // a size that is not finite or not above 0, or more than kMaxElements asked
  kCoincident = -104,      // two nodes closer than kCoincidence of the bounding-box diagonal
  kNodeOnSegment = -105,   // a node inside a segment, or two segments crossing
  kNotClosed = -106,       // a node with fewer segments in than out, or more
};

constexpr double kMaxElements = 5.0e7;
constexpr double kCoincidence = 1.0e-10;

struct Input {
  // Node i at (xy[2i], xy[2i + 1]); count = xy.size() / 2.
  const std::vector<double>* xy = nullptr;
  // Segment k from node seg[2k] to node seg[2k + 1]: a closed wire once, an open line both
  // ways. The inside is where a path from far away has crossed an odd number of segments
  // given an odd number of times.
  const std::vector<unsigned>* seg = nullptr;
  // Nodes that must be vertices, each with its own size (0: sized by its neighbourhood).
  const std::vector<unsigned>* hard = nullptr;
  const std::vector<double>* hardSize = nullptr;
  double size = 1.0;              // target element size
  double minAngle = 33.0;         // refinement bound, degrees (30 or more)
  bool (*interrupt)() = nullptr;  // polled every few thousand insertions
};

struct Result {
  int code = kDone;
  std::string text1, text2;     // what failed and where, for codes of their own
  std::vector<double> xy;       // every node: the input nodes in order, then the new ones
  std::vector<unsigned> tri;    // counter-clockwise triangles, 3 node numbers each
  std::vector<unsigned> failed; // segment numbers of a -105 failure
};

// Meshes the input into result; on any code but kDone the node and triangle lists are empty.
int triangulate(const Input& in, Result& out);

}  // namespace tri_engine
