// Library-internal: the winding angle of a node chain about a point, shared by the domain
// builder and the mesher's input checks, and the turn at a point that the builder's walks take.
#pragma once

#include <cmath>
#include <vector>

#include "zyrbase/mesh/data_2d.h"

namespace data_2d {

// The turn from a to b seen from p, in degrees: vertex_angle, except where vertex_angle gives 0
// without p lying on a or b. It snaps turns below about 0.008 degrees to 0, and gives 0 when
// the product of the two distances is under its absolute tolerance (nodes within about 7e-5
// of p at unit scale). A finely seeded ring of 10^5 nodes turns by such steps only, seen from
// a point beside its first segment, and would otherwise wind by about half a turn.
inline double winding_step(const T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  const double angle = vertex_angle(p, a, b);
  if (angle != 0.0) return angle;
  const double ax = a[0] - p[0], ay = a[1] - p[1];
  const double bx = b[0] - p[0], by = b[1] - p[1];
  if ((ax == 0.0 && ay == 0.0) || (bx == 0.0 && by == 0.0)) return 0.0;  // p on a node
  const double cross = ax * by - ay * bx;
  const double dot = ax * bx + ay * by;
  if (cross == 0.0) return dot < 0.0 ? 180.0 : 0.0;  // p on the segment: +180, as vertex_angle
  return rad_to_deg(std::atan2(cross, dot));
}

// vertex_angle_360 of the directions p->a and p->b, taken at a scale where the longer of them is
// about 1 where vertex_angle gives no turn. Its absolute tolerance on the product of the two
// lengths takes every turn between segments shorter than about 7e-5 for 0, and the walks of the
// domain builder then go astray in a small model. The scale is a power of two, so the cosine
// is worked exactly as at the given size: nearly straight and nearly reversed directions snap
// as before, and turns vertex_angle gives are given unchanged.
inline double turn_360(const T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  const double angle = vertex_angle_360(p, a, b);
  if (angle != 0.0) return angle;
  const double ax = a[0] - p[0], ay = a[1] - p[1];
  const double bx = b[0] - p[0], by = b[1] - p[1];
  const double big = std::fmax(std::fmax(std::fabs(ax), std::fabs(ay)), std::fmax(std::fabs(bx), std::fabs(by)));
  if (!(big > 0.0) || !std::isfinite(big)) return 0.0;
  int exponent = 0;
  std::frexp(big, &exponent);
  const T_MESH_PAIR u = {std::ldexp(ax, -exponent), std::ldexp(ay, -exponent)};
  const T_MESH_PAIR v = {std::ldexp(bx, -exponent), std::ldexp(by, -exponent)};
  return vector_angle_360(u, v);
}

// |sum of the turns of p; n[k], n[k+1]| in degrees: about 360 when a closed chain winds
// round p, about 0 when p lies outside.
inline double winding_angle(const T_MESH_PAIR& p, const std::vector<Node*>& n) {
  double sum = 0.0;
  for (size_t k = 0; k + 1 < n.size(); ++k) sum += winding_step(p, n[k]->uv(), n[k + 1]->uv());
  return std::fabs(sum);
}

// The signed area (counter-clockwise positive) and the length of a closed walk, summed segment
// by segment about a point of it. The walk runs one way only when its area passes the tolerance
// times its length, so that a sliver along a line is no loop either way.
class LoopArea {
 public:
  explicit LoopArea(const UV& origin) : m_origin(origin) {}
  void add(const UV& a, const UV& b) {
    const double* o = m_origin.uv;
    m_twice += (a.uv[0] - o[0]) * (b.uv[1] - o[1]) - (b.uv[0] - o[0]) * (a.uv[1] - o[1]);
    m_length += distance(a, b);
  }
  double signedArea() const { return m_twice / 2.0; }
  bool counterClockwise(double tolerance) const { return m_twice / 2.0 > tolerance * m_length; }
  bool clockwise(double tolerance) const { return m_twice / 2.0 < -tolerance * m_length; }

 private:
  UV m_origin;
  double m_twice = 0.0;
  double m_length = 0.0;
};

}  // namespace data_2d
