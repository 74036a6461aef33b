// 2D geometry helpers of the meshing code: distances, signed angles, moving a point, segment
// crossings, the circumcircle and the quality of triangles and quadrilaterals. A point is an
// array of two doubles (x, y), or the UV of a mesh node, which converts to one. Angles are in
// degrees, counter-clockwise positive. The helpers keep no state and allocate nothing.
#pragma once

#include "zyrbase/platform/Export.h"

typedef double T_MESH_PAIR[2];

ZYRBASE_API double squared_distance(const T_MESH_PAIR& a, const T_MESH_PAIR& b);
ZYRBASE_API double distance(const T_MESH_PAIR& a, const T_MESH_PAIR& b);
ZYRBASE_API double vector_norm(const T_MESH_PAIR& v);
// Collinear vectors count as a left turn.
ZYRBASE_API bool is_left_turn(const T_MESH_PAIR& a, const T_MESH_PAIR& b);
ZYRBASE_API double deg_to_rad(double d);
ZYRBASE_API double rad_to_deg(double r);

// Signed angle from vector a to vector b, in (-180, 180]; 0 when either has no length.
ZYRBASE_API double vector_angle(const T_MESH_PAIR& a, const T_MESH_PAIR& b);
// The same in [0, 360).
ZYRBASE_API double vector_angle_360(const T_MESH_PAIR& a, const T_MESH_PAIR& b);
// Signed angle at p from the direction p->a to the direction p->b.
ZYRBASE_API double vertex_angle(const T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b);
ZYRBASE_API double vertex_angle_360(const T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b);

ZYRBASE_API void translate_point(T_MESH_PAIR& p, double dx, double dy);
// About the origin.
ZYRBASE_API void rotate_point(T_MESH_PAIR& p, double angle);
ZYRBASE_API void rotate_point_about(T_MESH_PAIR& p, const T_MESH_PAIR& centre, double angle);
// Reflects p in the line through a and b; a and b closer than 1e-4 leave p unchanged.
ZYRBASE_API void mirror_point_about_line(T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b);

// A proper crossing only: touching, shared end points and collinear overlap are not.
ZYRBASE_API bool segments_cross(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& q1,
                                const T_MESH_PAIR& q2);
// True when the segments meet (end points within 1e-8 of the parameter range count); t is the
// parameter along p1-p2, s along q1-q2. Parallel segments give false and leave both unwritten.
ZYRBASE_API bool segment_intersection_params(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2,
                                             const T_MESH_PAIR& q1, const T_MESH_PAIR& q2, double& t,
                                             double& s);
// When the segments meet, point := p1 + t (p2 - p1); otherwise false and point untouched.
ZYRBASE_API bool segment_intersection_point(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2,
                                            const T_MESH_PAIR& q1, const T_MESH_PAIR& q2, T_MESH_PAIR& point);
ZYRBASE_API bool segments_intersect(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& q1,
                                    const T_MESH_PAIR& q2);
// At either end within 1e-4, or seen from p at an angle strictly between 179 and 181 degrees.
ZYRBASE_API bool is_on_segment(const T_MESH_PAIR& a, const T_MESH_PAIR& b, const T_MESH_PAIR& p);

// Centre and radius of the circle through three points; collinear points give (0, 0) and 0.
ZYRBASE_API void triangle_circumcircle(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& p3,
                                       T_MESH_PAIR& centre, double& radius);
// 1 for an equilateral triangle, negative for clockwise corners, 0 for three coincident ones.
ZYRBASE_API double triangle_quality(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& p3);
// From the four triangles of both diagonals: 1 for a square, negative when reflex or folded,
// 0 when the two best triangles include a zero quality (coincident corners).
ZYRBASE_API double quadrilateral_quality(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& p3,
                                         const T_MESH_PAIR& p4);
// Mean deviation of the corner angles from 90 degrees, with the smallest and largest corner.
ZYRBASE_API double quadrilateral_distortion(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& p3,
                                            const T_MESH_PAIR& p4, double& smallest, double& largest);
