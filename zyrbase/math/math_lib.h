// math_lib: free functions of 2D and 3D element geometry that the section modeller, the section
// analysis and the meshing code stand on: scalar zero tests and rounding, fixed-size vectors
// and matrices, angles, plane and space transforms, point tests, distances, intersections,
// projections and element measures.
//
// Conventions of the whole namespace:
// - One absolute zero tolerance, 1e-6, strict on both sides, never scaled by the operands.
// - Angles are in degrees, positive counter-clockwise (right-handed about an axis); only
//   radian() and degree() take or give radians.
// - Points and vectors are arrays of two or three doubles; matrices are arrays of rows,
//   M[row][column], applied to column vectors.
// - No function reports failure: degenerate input gets the defined value stated with each
//   function (1e35 for a distance to a line or segment of no length).
// - The output array of a product or cross product must be distinct from its inputs.
// - Nothing allocates memory or keeps state.
#pragma once

#include "zyrbase/platform/Export.h"

namespace math_lib {

// ---- Scalar tolerances, rounding and angle units ----

// true when abs(v) < 1e-6.
ZYRBASE_API bool is_zero(double v);
// true when abs(v) > 1e-6; at exactly 1e-6 both is_zero and is_not_zero are false.
ZYRBASE_API bool is_not_zero(double v);
// true when target - tol <= v <= target + tol.
ZYRBASE_API bool approximate(double v, double target, double tol);
// Sets v to 0.0 when abs(v) < 1e-6.
ZYRBASE_API void chop(double& v);
// Truncates toward zero, then adds 1 when the remainder exceeds 0.499999 (so negative values
// are truncated). An integer part beyond the int range is a programming error: it is reported
// by a debug assertion and saturates (NaN gives 0).
ZYRBASE_API int round_off(double v);
// Truncates toward zero, then adds 1 when the remainder exceeds 1e-6 (a ceiling for positive
// values that ignores a fraction of at most 1e-6). Saturates like round_off.
ZYRBASE_API int round_up(double v);
ZYRBASE_API double radian(double degrees);
ZYRBASE_API double degree(double radians);
// n! in doubles; 1.0 for n < 1.
ZYRBASE_API double factorial(int n);
// true when a - b is not beyond 1e-6 (inclusive) and a - c is within 1e-6 (strict).
ZYRBASE_API bool is_equal3(double a, double b, double c);
// Equal values resolve to the later argument.
ZYRBASE_API double minimum3(double a, double b, double c);
ZYRBASE_API double maximum3(double a, double b, double c);
ZYRBASE_API void bound3(double a, double b, double c, double& lo, double& hi);

// ---- Vector and matrix primitives ----

ZYRBASE_API void zero_vector_2x1(double v[2]);
ZYRBASE_API void zero_vector_3x1(double v[3]);
ZYRBASE_API void zero_matrix_2x2(double m[2][2]);
ZYRBASE_API void zero_matrix_3x3(double m[3][3]);
ZYRBASE_API void identity_matrix_2x2(double m[2][2]);
ZYRBASE_API void identity_matrix_3x3(double m[3][3]);
// Source first, destination second.
ZYRBASE_API void copy_vector_2x1(const double src[2], double dst[2]);
ZYRBASE_API void copy_vector_3x1(const double src[3], double dst[3]);
ZYRBASE_API void copy_matrix_2x2(const double src[2][2], double dst[2][2]);
ZYRBASE_API void copy_matrix_3x3(const double src[3][3], double dst[3][3]);

// out = M v; out must not be v.
ZYRBASE_API void multiply_matrix_2x2_vector_2x1(const double m[2][2], const double v[2], double out[2]);
ZYRBASE_API void multiply_matrix_3x3_vector_3x1(const double m[3][3], const double v[3], double out[3]);
// C = A B; C must be neither A nor B.
ZYRBASE_API void multiply_matrix_2x2_matrix_2x2(const double a[2][2], const double b[2][2], double c[2][2]);
ZYRBASE_API void multiply_matrix_3x3_matrix_3x3(const double a[3][3], const double b[3][3], double c[3][3]);
// B = inverse of A, or the zero matrix when abs(det A) < 1e-6 (whatever the scale of A); B may be A.
ZYRBASE_API void inverse_matrix_2x2(const double a[2][2], double b[2][2]);
ZYRBASE_API void inverse_matrix_3x3(const double a[3][3], double b[3][3]);

ZYRBASE_API double distance_2d(double x1, double y1, double x2, double y2);
ZYRBASE_API double distance_2d(const double* p, const double* q);
ZYRBASE_API double distance_3d(double x1, double y1, double z1, double x2, double y2, double z2);
ZYRBASE_API double distance_3d(const double* p, const double* q);
ZYRBASE_API double norm_2d(double x, double y);
ZYRBASE_API double norm_2d(const double* v);
ZYRBASE_API double norm_3d(double x, double y, double z);
ZYRBASE_API double norm_3d(const double* v);
// a.x b.y - b.x a.y: positive when b lies counter-clockwise of a.
ZYRBASE_API double normal_2d(const double* a, const double* b);
// w = u x v; w must be neither u nor v.
ZYRBASE_API void cross_product_3d(const double* u, const double* v, double* w);
// w = (p1 - p0) x (p2 - p0).
ZYRBASE_API void cross_product_3d(const double* p0, const double* p1, const double* p2, double* w);
// n = unit vector of u x v, or the zero vector when that cross product is shorter than 1e-6.
ZYRBASE_API void normal_3d(const double* u, const double* v, double* n);
// Unit normal of the plane through three points, right-handed with their order.
ZYRBASE_API void normal_3d(const double* p1, const double* p2, const double* p3, double* n);
// u along a, v in the plane of a and b, both unit. When a is shorter than 1e-6, u is not
// written and its current contents are used; when the remainder of b is shorter than 1e-6,
// v keeps it unnormalised.
ZYRBASE_API void gram_schmidt_orthonormal_basis_3d(const double* a, const double* b, double* u, double* v);

// ---- Angles between vectors and plane transforms ----

// Signed angle from a to b in (-180, 180]. Angles within about 0.081 degrees of 0 or 180
// come out exactly as 0 or 180; a zero vector gives 0.
ZYRBASE_API double angle_2d(double ax, double ay, double bx, double by);
ZYRBASE_API double angle_2d(const double* a, const double* b);
// Angle at the vertex (x0, y0) from the direction to (x1, y1) to the direction to (x2, y2).
ZYRBASE_API double angle_2d(double x0, double y0, double x1, double y1, double x2, double y2);
ZYRBASE_API double angle_2d(const double* p0, const double* p1, const double* p2);
// Unsigned angle between a and b in [0, 180], with the thresholds of angle_2d.
ZYRBASE_API double angle_3d(double ax, double ay, double az, double bx, double by, double bz);
ZYRBASE_API double angle_3d(const double* a, const double* b);
ZYRBASE_API double angle_3d(const double* p0, const double* p1, const double* p2);

ZYRBASE_API void translate_2d(double& x, double& y, double dx, double dy);
ZYRBASE_API void translate_2d(double* p, double dx, double dy);
// Rotation about the origin.
ZYRBASE_API void rotate_2d(double& x, double& y, double angle);
ZYRBASE_API void rotate_2d(double* p, double angle);
// Rotation about a centre; the centre may be the point's own array.
ZYRBASE_API void rotate_2d(double* p, const double* centre, double angle);
// Reflection about the infinite line through a and b; unchanged when a and b coincide.
ZYRBASE_API void mirror_2d(double* p, const double* a, const double* b);
// Local to global: rotate about the origin by the angle, then translate by (dx, dy).
ZYRBASE_API void transform_2d(double* p, double dx, double dy, double angle);
// Global to local: translate by (-dx, -dy), then rotate by -angle.
ZYRBASE_API void inverse_transform_2d(double* p, double dx, double dy, double angle);

// ---- Rotations, mirrors and rigid transforms in space ----

ZYRBASE_API void translate_3d(double* p, double dx, double dy, double dz);
ZYRBASE_API void rotation_matrix_about_x_axis_3d(double m[3][3], double angle);
ZYRBASE_API void rotation_matrix_about_y_axis_3d(double m[3][3], double angle);
ZYRBASE_API void rotation_matrix_about_z_axis_3d(double m[3][3], double angle);
// Right-handed rotation by the angle about the direction b - a. An axis of no length (shorter
// than 1e-6) has no direction: a debug assertion reports it and the result is the identity.
ZYRBASE_API void rotation_matrix_about_general_axis_3d(double m[3][3], const double* a, const double* b,
                                                       double angle);
// M = Rz(az) Ry(ay) Rx(ax): about x first, then y, then z (fixed axes).
ZYRBASE_API void rotation_matrix_from_euler_angle(double m[3][3], double ax, double ay, double az);
// Angles of a matrix of the form Rz Ry Rx, which rebuild it; ax, az in [-180, 180], ay in
// [-90, 90]. At ay = 90 or -90 (cos(ay), the length of (M[2][1], M[2][2]), below 1e-8) the
// matrix fixes only ax - az or ax + az; that angle is split evenly between ax and az.
ZYRBASE_API void euler_angle_from_rotation_matrix(const double m[3][3], double& ax, double& ay, double& az);
ZYRBASE_API void rotate_about_x_axis_3d(double* p, double angle);
ZYRBASE_API void rotate_about_y_axis_3d(double* p, double angle);
ZYRBASE_API void rotate_about_z_axis_3d(double* p, double angle);
// Rotation about the line through a and b.
ZYRBASE_API void rotate_about_general_axis_3d(double* p, const double* a, const double* b, double angle);
// Reflections through the planes z = z0, x = x0 and y = y0.
ZYRBASE_API void mirror_through_xy_plane(double* p, double z0);
ZYRBASE_API void mirror_through_yz_plane(double* p, double x0);
ZYRBASE_API void mirror_through_zx_plane(double* p, double y0);
ZYRBASE_API void mirror_matrix_through_xy_plane(double m[3][3]);
ZYRBASE_API void mirror_matrix_through_yz_plane(double m[3][3]);
ZYRBASE_API void mirror_matrix_through_zx_plane(double m[3][3]);
// p' = R p + t.
ZYRBASE_API void transform_3d(double* p, const double* t, const double r[3][3]);
// p' = inverse(R) (p - t); a singular R (abs(det) < 1e-6) moves the point to the origin.
ZYRBASE_API void inverse_transform_3d(double* p, const double* t, const double r[3][3]);

// ---- Point tests and distances to lines, segments and planes ----
//
// The segment tests look at the angle at P between the directions to A and B: tol bounds
// 1 + cos of that angle (a pure number, independent of the segment's length). A point within
// 1e-6 of an end point is "on" the segment but not "in" it.

// abs(cos + 1) < tol, or P coincides with A or B.
ZYRBASE_API bool is_on_line_2d(double ax, double ay, double bx, double by, double px, double py, double tol);
ZYRBASE_API bool is_on_line_2d(const double* a, const double* b, const double* p, double tol);
// -1 - tol <= cos <= -1 + tol, or P coincides with A or B.
ZYRBASE_API bool is_on_line_3d(double ax, double ay, double az, double bx, double by, double bz, double px,
                               double py, double pz, double tol);
ZYRBASE_API bool is_on_line_3d(const double* a, const double* b, double px, double py, double pz, double tol);
ZYRBASE_API bool is_on_line_3d(const double* a, const double* b, const double* p, double tol);
// -1 - tol <= cos <= -1 + tol, and P coincides with neither A nor B.
ZYRBASE_API bool is_in_line_2d(double ax, double ay, double bx, double by, double px, double py, double tol);
ZYRBASE_API bool is_in_line_2d(const double* a, const double* b, const double* p, double tol);
ZYRBASE_API bool is_in_line_3d(double ax, double ay, double az, double bx, double by, double bz, double px,
                               double py, double pz, double tol);
ZYRBASE_API bool is_in_line_3d(const double* a, const double* b, double px, double py, double pz, double tol);
ZYRBASE_API bool is_in_line_3d(const double* a, const double* b, const double* p, double tol);
// P on AB with its position t (0 at A, 1 at B); tol is the end-point proximity, the test between
// the ends uses 1e-6 on the cosine. false, t unwritten, for a segment of no length.
ZYRBASE_API bool is_on_segment_3d(const double* a, const double* b, const double* p, double tol, double& t);
// P inside the triangle or on its boundary (tol: vertex distance and edge cosine tolerance).
ZYRBASE_API bool is_in_triangle_2d(const double* p1, const double* p2, const double* p3, const double* p,
                                   double tol);
// The 2D test in the triangle's plane; the distance of P from that plane is not tested. A
// triangle that spans no plane (vertices in a line or coinciding) is measured in the plane through
// its longest edge and P.
ZYRBASE_API bool is_in_triangle_3d(const double* p1, const double* p2, const double* p3, const double* p,
                                   double tol);
// Each Qi within tol of the plane through P1, P2, P3 (true for collinear Pi).
ZYRBASE_API bool are_coplanar_3d(const double* p1, const double* p2, const double* p3, const double* q1,
                                 const double* q2, const double* q3, double tol);
// Distance from P to the infinite line through A and B, or 1e35 when A and B coincide.
ZYRBASE_API double distance_line_point_2d(const double* a, const double* b, const double* p);
ZYRBASE_API double distance_line_point_3d(const double* a, const double* b, const double* p);
// Distance from P to the segment AB, or 1e35 when A and B coincide.
ZYRBASE_API double distance_segment_point_2d(const double* a, const double* b, const double* p);
ZYRBASE_API double distance_segment_point_3d(const double* a, const double* b, const double* p);
// Distance from Q to the plane through three points (0 for collinear points).
ZYRBASE_API double distance_plane_point_3d(const double* p1, const double* p2, const double* p3, const double* q);
// abs(n . (Q - P0)); a true distance only for a unit n.
ZYRBASE_API double distance_plane_point_3d(const double* n, const double* p0, const double* q);
ZYRBASE_API double distance_plane_point_normal_3d(const double* p1, const double* p2, const double* p3,
                                                  const double* q);

// ---- Line intersections and projections ----
//
// The first segment is P1P2, the second P3P4; s and t run from 0 at the first end point to 1
// at the second. Out-parameters are written only where a function's comment says so.

// The segments AB and CD cross properly (touching or collinear overlap is no crossing).
ZYRBASE_API bool check_line_line_intersection_2d(const double* a, const double* b, const double* c,
                                                 const double* d);
// The segments meet (end points included, 1e-6 margin). s and t are written unless a segment
// has no length or the segments are parallel; on false they still place the crossing of the
// extended lines.
ZYRBASE_API bool intersect_line_line_2d(double x1, double y1, double x2, double y2, double x3, double y3,
                                        double x4, double y4, double& s, double& t);
ZYRBASE_API bool intersect_line_line_2d(const double* p1, const double* p2, const double* p3, const double* p4,
                                        double& s, double& t);
// As above; on true the point is written.
ZYRBASE_API bool intersect_line_line_2d(const double* p1, const double* p2, const double* p3, const double* p4,
                                        double* point);
// The infinite lines meet (sine of their angle at least 1e-6); the point is written on true.
ZYRBASE_API bool intersect_line_line_2d_extension(const double* p1, const double* p2, const double* p3,
                                                  const double* p4, double* point);
// The 3D segments meet. The point is written once the lines are found to cross, even when the
// crossing lies off a segment (then the result is false).
ZYRBASE_API bool intersect_line_line_3d(const double* p1, const double* p2, const double* p3, const double* p4,
                                        double* point);
// As the point form; on true s and t are the crossing's distances from P1 and P3 over the
// segments' lengths.
ZYRBASE_API bool intersect_line_line_3d(const double* p1, const double* p2, const double* p3, const double* p4,
                                        double& s, double& t);
// The infinite 3D lines meet; the point is written on true.
ZYRBASE_API bool intersect_line_line_3d_extension(const double* p1, const double* p2, const double* p3,
                                                  const double* p4, double* point);
// The segment AB crosses the triangle P1P2P3 (ends and boundary included).
ZYRBASE_API bool intersect_triangle_line_3d(const double* p1, const double* p2, const double* p3, const double* a,
                                            const double* b);
// The segment crosses the triangle P1P2P3 or P1P3P4.
ZYRBASE_API bool intersect_quadrilateral_line_3d(const double* p1, const double* p2, const double* p3,
                                                 const double* p4, const double* a, const double* b);
// Foot of the perpendicular from P onto the line AB (P itself when it lies on the segment).
ZYRBASE_API void project_on_line(const double* a, const double* b, const double* p, double* out);
// Q becomes its orthogonal projection onto the plane through P1, P2, P3; unchanged when the
// points span no plane.
ZYRBASE_API void project_on_plane_normal(const double* p1, const double* p2, const double* p3, double* q);
// Q becomes its orthogonal projection onto the plane through P0 with normal n.
ZYRBASE_API void project_on_plane_normal(const double* n, const double* p0, double* q);
// Q moves along the direction onto the plane through P1, P2, P3; a direction of no length
// projects orthogonally; a direction parallel to the plane, or plane points that span no
// plane, leave Q unchanged.
ZYRBASE_API void project_on_plane_vector(const double* p1, const double* p2, const double* p3,
                                         const double* direction, double* q);
// How far project_on_plane_vector moves Q.
ZYRBASE_API double distance_plane_point_vector_3d(const double* p1, const double* p2, const double* p3,
                                                  const double* direction, const double* q);

// ---- Triangle and quadrilateral measures, circles, shrinking and line rectangles ----

// Unsigned area by Heron's formula.
ZYRBASE_API double triangle_area_2d(const double* p1, const double* p2, const double* p3);
// Positive for counter-clockwise vertices.
ZYRBASE_API double signed_triangle_area_2d(const double* p1, const double* p2, const double* p3);
ZYRBASE_API double triangle_area_3d(const double* p1, const double* p2, const double* p3);
// Triangles P1P2P3 and P3P4P1 added (the diagonal P1P3 inside the quadrilateral).
ZYRBASE_API double quadrilateral_area_2d(const double* p1, const double* p2, const double* p3, const double* p4);
ZYRBASE_API double quadrilateral_area_3d(const double* p1, const double* p2, const double* p3, const double* p4);
// Circle through the three points; centre (0, 0) and radius 0 for collinear points.
ZYRBASE_API void circumscribed_circle_2d(const double* p1, const double* p2, const double* p3, double* centre,
                                         double& radius);
// Circle touching the three sides; the radius is negative for clockwise vertices. Centre
// (0, 0) and radius 0 when the three points coincide.
ZYRBASE_API void inscribed_circle_2d(const double* p1, const double* p2, const double* p3, double* centre,
                                     double& radius);
// Each 3D point moves toward the points' centroid to the fraction f of its distance; nothing
// changes when f is outside [1e-6, 1 - 1e-6].
ZYRBASE_API void line_shrinkage(double* p1, double* p2, double f);
ZYRBASE_API void triangle_shrinkage(double* p1, double* p2, double* p3, double f);
ZYRBASE_API void quadrilateral_shrinkage(double* p1, double* p2, double* p3, double* p4, double f);
ZYRBASE_API void tetrahedron_shrinkage(double* p1, double* p2, double* p3, double* p4, double f);
ZYRBASE_API void pentahedron_shrinkage(double* p1, double* p2, double* p3, double* p4, double* p5, double* p6,
                                       double f);
ZYRBASE_API void hexahedron_shrinkage(double* p1, double* p2, double* p3, double* p4, double* p5, double* p6,
                                      double* p7, double* p8, double f);
// Corners of the rectangle of the given width along P1P2: first end +side, first end -side,
// second end -side, second end +side (+side to the left of P1->P2). Alignment 1 centres the
// rectangle on the segment, 2 lays it to the left, 3 to the right; any other code leaves the
// corners unwritten. A width below 1e-6 gives C1 = C2 = P1 and C3 = C4 = P2.
ZYRBASE_API void line_rectangle_2d(const double* p1, const double* p2, int alignment, double width, double* c1,
                                   double* c2, double* c3, double* c4);

}  // namespace math_lib
