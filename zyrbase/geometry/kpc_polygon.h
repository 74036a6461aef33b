// Records of the scan-beam polygon clipper: a polygon is a list of contours with one hole
// flag each, a contour a counted array of (x, y) vertices. The records own no memory of their
// own accord: the arrays are allocated and released only by the clipper's own operations, so
// constructing gives an empty record and destroying frees nothing.
#pragma once

#include <cstdint>

struct kpc_vertex {
  double x;
  double y;
};

struct kpc_vertex_list {
  kpc_vertex_list() : num_vertices(0), vertex(nullptr) {}
  ~kpc_vertex_list() = default;  // the vertex array is the clipper release operation's to free

  std::int32_t num_vertices;
  kpc_vertex* vertex;
};

struct kpc_polygon {
  kpc_polygon() : num_contours(0), hole(nullptr), contour(nullptr) {}
  ~kpc_polygon() = default;  // the arrays are the clipper release operation's to free

  std::int32_t num_contours;
  std::int32_t* hole;
  kpc_vertex_list* contour;
};
