// Scan-beam polygon clipper: difference, intersection, exclusive-or and union of two polygons
// of any shape under even-odd fill, as contours or as triangle strips, and a text form of the
// clipper's polygons.
#pragma once

#include <cstdio>

#include "zyrbase/geometry/kpc_polygon.h"
#include "zyrbase/platform/Export.h"

enum kpc_op {
  kpc_op_difference = 0,   // subject minus clip
  kpc_op_intersection = 1,
  kpc_op_xor = 2,
  kpc_op_union = 3
};

// Triangle strips: every three consecutive vertices of a strip form one triangle.
struct kpc_strip_set {
  int num_strips = 0;
  kpc_vertex_list* strip = nullptr;
};

// Appends a deep copy of contour c, with its hole flag, to polygon p.
ZYRBASE_API void kpc_append_contour(kpc_polygon* p, const kpc_vertex_list* c, int hole);

// result = subject op clip. The result is overwritten without being released first, unless it
// is the subject or the clip polygon itself, whose old arrays are then released.
ZYRBASE_API void kpc_clip_polygons(kpc_op op, kpc_polygon* subject, kpc_polygon* clip, kpc_polygon* result);

// Frees every array of the polygon and leaves it empty.
ZYRBASE_API void kpc_release_polygon(kpc_polygon* p);

// result = subject op clip as triangle strips (result overwritten without being released).
ZYRBASE_API void kpc_clip_to_strips(kpc_op op, kpc_polygon* subject, kpc_polygon* clip, kpc_strip_set* result);
// The polygon's own area as triangle strips.
ZYRBASE_API void kpc_polygon_to_strips(kpc_polygon* p, kpc_strip_set* result);
ZYRBASE_API void kpc_release_strips(kpc_strip_set* s);

// Text form: the contour count, then per contour its vertex count, optionally its hole flag,
// and one "x y" line per vertex. The reader fills a polygon that holds no arrays; text that
// does not follow the format leaves it empty.
ZYRBASE_API void kpc_save_polygon_text(FILE* fp, int write_hole_flags, const kpc_polygon* p);
ZYRBASE_API void kpc_load_polygon_text(FILE* fp, int read_hole_flags, kpc_polygon* p);
