/*
 * Converts both operands' rings to clipper contours, runs one Boolean on them, and reduces the
 * result to a net area and contour counts before the three clipper polygons are released.
 */
#include "tests/support/ScanBeamClip.h"

#include <cmath>

namespace zyrtest {

namespace {

void append(kpc_polygon& p, const Ring& r, int hole) {
  std::vector<kpc_vertex> v;
  v.reserve(r.size());
  for (const Pt& q : r) v.push_back({q.x, q.y});
  kpc_vertex_list list;
  list.num_vertices = int(v.size());
  list.vertex = v.data();
  kpc_append_contour(&p, &list, hole);  // copies the vertices
  // The buffer belongs to v, so list drops its pointer before both go out of scope.
  list.vertex = nullptr;
}

void fill(kpc_polygon& p, const ClipPolygon& g) {
  for (const Ring& r : g.solids) append(p, r, 0);
  for (const Ring& r : g.holes) append(p, r, 1);
}

}  // namespace

// Shoelace sum; the modulo index supplies the closing edge, and an empty contour gives 0.
double ContourArea(const kpc_vertex_list& c) {
  double twice = 0.0;
  for (int k = 0; k < c.num_vertices; ++k) {
    const kpc_vertex& p = c.vertex[k];
    const kpc_vertex& q = c.vertex[(k + 1) % c.num_vertices];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice / 2.0);
}

ClipResult ScanBeamClip(kpc_op op, const ClipPolygon& a, const ClipPolygon& b) {
  kpc_polygon pa, pb, result;
  fill(pa, a);
  fill(pb, b);
  kpc_clip_polygons(op, &pa, &pb, &result);
  ClipResult out;
  for (int i = 0; i < result.num_contours; ++i) {
    // ContourArea is unsigned, so the hole flag sets the sign: a 10 x 10 outer with a 4 x 4 hole
    // gives 100 - 16 = 84.
    out.area += (result.hole[i] ? -1.0 : 1.0) * ContourArea(result.contour[i]);
    ++(result.hole[i] ? out.holes : out.outers);
  }
  kpc_release_polygon(&pa);
  kpc_release_polygon(&pb);
  kpc_release_polygon(&result);
  return out;
}

}  // namespace zyrtest
