// 2D geometry helpers of the meshing code.
#include "zyrbase/mesh/Mesh_Geom2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const double kTol = 1e-8;
// The pi of these helpers, computed once at load.
const double kPi = 4.0 * std::atan(1.0);
// 2 sqrt(3) scales the quality of an equilateral triangle to 1.
const double kTriangleQualityScale = 2.0 * std::sqrt(3.0);

// Orientation of c seen from the segment a-b (twice the signed area of a, b, c).
double orientation(const T_MESH_PAIR& c, const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  return (a[0] - c[0]) * (b[1] - c[1]) - (a[1] - c[1]) * (b[0] - c[0]);
}

}  // namespace

double squared_distance(const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  const double dx = b[0] - a[0];
  const double dy = b[1] - a[1];
  return dx * dx + dy * dy;
}

double distance(const T_MESH_PAIR& a, const T_MESH_PAIR& b) { return std::sqrt(squared_distance(a, b)); }

double vector_norm(const T_MESH_PAIR& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1]); }

bool is_left_turn(const T_MESH_PAIR& a, const T_MESH_PAIR& b) { return a[0] * b[1] - b[0] * a[1] >= 0.0; }

double deg_to_rad(double d) { return d * kPi / 180.0; }

double rad_to_deg(double r) { return r * 180.0 / kPi; }

double vector_angle(const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  const T_MESH_PAIR c = {b[0] - a[0], b[1] - a[1]};
  const double la = vector_norm(a);
  const double lb = vector_norm(b);
  const double lc = vector_norm(c);
  if (2.0 * la * lb < kTol) return 0.0;
  // Law of cosines; the ends of the range are snapped so that opposite vectors give +180.
  const double cosine = (la * la + lb * lb - lc * lc) / (2.0 * la * lb);
  if (cosine > 1.0 - kTol) return 0.0;
  if (cosine < -1.0 + kTol) return 180.0;
  const double theta = std::fabs(rad_to_deg(std::acos(cosine)));
  return is_left_turn(a, b) ? theta : -theta;
}

double vector_angle_360(const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  const double angle = vector_angle(a, b);
  return angle < 0.0 ? angle + 360.0 : angle;
}

double vertex_angle(const T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  const T_MESH_PAIR pa = {a[0] - p[0], a[1] - p[1]};
  const T_MESH_PAIR pb = {b[0] - p[0], b[1] - p[1]};
  return vector_angle(pa, pb);
}

double vertex_angle_360(const T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  const double angle = vertex_angle(p, a, b);
  return angle < 0.0 ? angle + 360.0 : angle;
}

void translate_point(T_MESH_PAIR& p, double dx, double dy) {
  p[0] += dx;
  p[1] += dy;
}

void rotate_point(T_MESH_PAIR& p, double angle) {
  const double c = std::cos(deg_to_rad(angle));
  const double s = std::sin(deg_to_rad(angle));
  const double x = p[0];
  const double y = p[1];
  p[0] = c * x - s * y;
  p[1] = s * x + c * y;
}

void rotate_point_about(T_MESH_PAIR& p, const T_MESH_PAIR& centre, double angle) {
  const double c = std::cos(deg_to_rad(angle));
  const double s = std::sin(deg_to_rad(angle));
  const double dx = p[0] - centre[0];
  const double dy = p[1] - centre[1];
  p[0] = c * dx - s * dy + centre[0];
  p[1] = s * dx + c * dy + centre[1];
}

void mirror_point_about_line(T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  if (squared_distance(a, b) < kTol) return;
  // Foot of the perpendicular from p, then a half turn about it.
  T_MESH_PAIR foot;
  if (std::fabs(b[0] - a[0]) < kTol) {
    foot[0] = a[0];
    foot[1] = p[1];
  } else if (std::fabs(b[1] - a[1]) < kTol) {
    foot[0] = p[0];
    foot[1] = a[1];
  } else {
    // Projection onto the line from a: a slope and intercept would lose the foot of a steep
    // line far from the origin (the intercept cancels against m x to all its digits).
    const double dx = b[0] - a[0];
    const double dy = b[1] - a[1];
    const double t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy);
    foot[0] = a[0] + t * dx;
    foot[1] = a[1] + t * dy;
  }
  rotate_point_about(p, foot, 180.0);
}

bool segments_cross(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& q1, const T_MESH_PAIR& q2) {
  // q1 and q2 on opposite sides of P, and p1 and p2 on opposite sides of Q. Each product
  // is a length to the fourth power, so its zero test is taken relative to the squared
  // lengths of both segments: the same answer at every scale of the model, and the
  // absolute 1e-8 for two segments of unit length. A first product on the limit itself is not
  // refused; the second must lie beyond it.
  const double scale = squared_distance(p1, p2) * squared_distance(q1, q2);
  const double A = orientation(q1, p1, p2) * orientation(q2, p1, p2);
  if (std::fabs(A) < kTol * scale || A >= 0.0) return false;
  const double B = orientation(p1, q1, q2) * orientation(p2, q1, q2);
  return std::fabs(B) > kTol * scale && B < 0.0;
}

bool segment_intersection_params(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& q1,
                                 const T_MESH_PAIR& q2, double& t, double& s) {
  const double D = (q1[0] - q2[0]) * (p1[1] - p2[1]) - (p1[0] - p2[0]) * (q1[1] - q2[1]);
  if (std::fabs(D) < kTol) return false;
  t = ((q2[0] - q1[0]) * (q1[1] - p1[1]) + (q1[0] - p1[0]) * (q1[1] - q2[1])) / D;
  if (t <= -kTol || t >= 1.0 + kTol) return false;
  s = ((q1[0] - p1[0]) * (p1[1] - p2[1]) + (p2[0] - p1[0]) * (q1[1] - p1[1])) / D;
  return s > -kTol && s < 1.0 + kTol;
}

bool segment_intersection_point(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& q1,
                                const T_MESH_PAIR& q2, T_MESH_PAIR& point) {
  double t = 0.0;
  double s = 0.0;
  if (!segment_intersection_params(p1, p2, q1, q2, t, s)) return false;
  point[0] = p1[0] + t * (p2[0] - p1[0]);
  point[1] = p1[1] + t * (p2[1] - p1[1]);
  return true;
}

bool segments_intersect(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& q1,
                        const T_MESH_PAIR& q2) {
  double t = 0.0;
  double s = 0.0;
  return segment_intersection_params(p1, p2, q1, q2, t, s);
}

bool is_on_segment(const T_MESH_PAIR& a, const T_MESH_PAIR& b, const T_MESH_PAIR& p) {
  if (squared_distance(a, p) < kTol || squared_distance(b, p) < kTol) return true;
  const double angle = vertex_angle_360(p, a, b);
  return angle > 179.0 && angle < 181.0;
}

void triangle_circumcircle(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& p3,
                           T_MESH_PAIR& centre, double& radius) {
  // Intersection of the perpendicular bisectors of p1p2 and p2p3.
  const T_MESH_PAIR m12 = {(p1[0] + p2[0]) / 2.0, (p1[1] + p2[1]) / 2.0};
  const T_MESH_PAIR m23 = {(p2[0] + p3[0]) / 2.0, (p2[1] + p3[1]) / 2.0};
  const double n = (m12[0] - m23[0]) * (p2[0] - p1[0]) + (m12[1] - m23[1]) * (p2[1] - p1[1]);
  const double d = (p2[0] - p1[0]) * (p3[1] - p2[1]) - (p3[0] - p2[0]) * (p2[1] - p1[1]);
  if (std::fabs(d) < kTol) {
    centre[0] = 0.0;
    centre[1] = 0.0;
    radius = 0.0;
    return;
  }
  // Formed apart and written last: the centre may be one of the corners.
  const T_MESH_PAIR c = {m23[0] + (n / d) * (p3[1] - p2[1]), m23[1] - (n / d) * (p3[0] - p2[0])};
  radius = distance(p1, c);
  centre[0] = c[0];
  centre[1] = c[1];
}

double triangle_quality(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& p3) {
  const double e1[2] = {p1[0] - p3[0], p1[1] - p3[1]};
  const double e2[2] = {p2[0] - p3[0], p2[1] - p3[1]};
  const double cross = e1[0] * e2[1] - e2[0] * e1[1];
  const double sum = squared_distance(p1, p2) + squared_distance(p2, p3) + squared_distance(p3, p1);
  // Three coincident corners have no shape.
  if (sum == 0.0) return 0.0;
  return kTriangleQualityScale * cross / sum;
}

double quadrilateral_quality(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& p3,
                             const T_MESH_PAIR& p4) {
  // The worst two triangles of both diagonals over the best two, negative when the worst is
  // turned clockwise. A reflex (dart) quadrilateral has one clockwise triangle, so the product
  // of the worst two is negative already; a dart turned clockwise has three, so the product of
  // the best two is negative too. Only the sizes of the products count, the sign is the worst's.
  double q[4] = {triangle_quality(p1, p2, p3), triangle_quality(p1, p3, p4), triangle_quality(p1, p2, p4),
                 triangle_quality(p2, p3, p4)};
  std::sort(q, q + 4, std::greater<double>());
  const double best = q[0] * q[1];
  if (best == 0.0) return 0.0;
  const double sign = q[3] >= 0.0 ? 1.0 : -1.0;
  return sign * std::fabs(q[2] * q[3]) / std::fabs(best);
}

double quadrilateral_distortion(const T_MESH_PAIR& p1, const T_MESH_PAIR& p2, const T_MESH_PAIR& p3,
                                const T_MESH_PAIR& p4, double& smallest, double& largest) {
  const double a1 = vertex_angle(p1, p2, p4);
  const double a2 = vertex_angle(p2, p3, p1);
  const double a3 = vertex_angle(p3, p4, p2);
  const double a4 = 360.0 - (a1 + a2 + a3);
  smallest = std::min(std::min(a1, a2), std::min(a3, a4));
  largest = std::max(std::max(a1, a2), std::max(a3, a4));
  return (std::fabs(90.0 - a1) + std::fabs(90.0 - a2) + std::fabs(90.0 - a3) + std::fabs(90.0 - a4)) / 4.0;
}
