// mesher_2d::Mesher_2D: nodes along boundary lines (by ratios and by graded sizes) and the
// tests of offset points and segments against the wires.
#include <cmath>
#include <unordered_map>

#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/mesh/Mesh_Winding.h"
#include "zyrbase/mesh/Mesher_2D_Stages.h"

using data_2d::Node;
using data_2d::Wire;

namespace mesher_2d {

namespace {

double polylineLength(const std::vector<T_MESH_PAIR*>& points) {
  double length = 0.0;
  for (size_t k = 0; k + 1 < points.size(); ++k) length += distance(*points[k], *points[k + 1]);
  return length;
}

// The given length, or the polyline's when it is not given (magnitude below 1e-8).
double lineLength(const std::vector<T_MESH_PAIR*>& points, double length) {
  return std::fabs(length) < 1e-8 ? polylineLength(points) : length;
}

// True when x lies closer than tol to the inside of the segment a-b; a segment of no length
// and feet beyond the ends are left to the node tests.
bool nearSegment(const T_MESH_PAIR& x, const T_MESH_PAIR& a, const T_MESH_PAIR& b, double tol) {
  const double ab2 = squared_distance(a, b);
  if (!(ab2 > 1e-8)) return false;
  const double t = ((x[0] - a[0]) * (b[0] - a[0]) + (x[1] - a[1]) * (b[1] - a[1])) / ab2;
  if (!(t > -1e-8 && t < 1.0 + 1e-8)) return false;
  const T_MESH_PAIR foot = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
  return distance(x, foot) < tol;
}

// x closer than tol to a node or a segment of the chain.
bool nearChain(const T_MESH_PAIR& x, const std::vector<Node*>& chain, double tol) {
  for (size_t k = 0; k < chain.size(); ++k) {
    if (distance(x, chain[k]->uv()) < tol) return true;
    if (k + 1 < chain.size() && nearSegment(x, chain[k]->uv(), chain[k + 1]->uv(), tol)) return true;
  }
  return false;
}

}  // namespace

void Mesher_2D::divide_polyline_by_ratios(std::vector<T_MESH_PAIR*> points, const std::vector<double>& ratios,
                                          bool fixed, std::vector<Node*>& nodes, double length) {
  nodes.clear();
  const double L = lineLength(points, length);
  for (double ratio : ratios) {
    double t = L * ratio;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      const T_MESH_PAIR& a = *points[k];
      const T_MESH_PAIR& b = *points[k + 1];
      const double s = distance(a, b);
      if (s > t || std::fabs(s - t) < m_coincidence_distance) {
        // A segment of no length holds its point at its start (no 0/0).
        const double f = s > 0.0 ? t / s : 0.0;
        const T_MESH_PAIR position = {a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1])};
        nodes.push_back(find_or_add_node(position, fixed));
        break;
      }
      t -= s;
    }
  }
}

void Mesher_2D::divide_segment_graded(std::vector<T_MESH_PAIR*> points, double a, double b, int n,
                                      std::vector<double>& sizes, double length) {
  sizes.clear();
  if (n < 1) return;
  if (std::fabs(a - b) < m_coincidence_distance) {
    sizes.assign(static_cast<size_t>(n), a);
  } else if (n == 1) {
    sizes.push_back(lineLength(points, length));
  } else {
    const double h = (b - a) / (n - 1);
    sizes.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) sizes[static_cast<size_t>(i)] = (a - h) + (i + 1) * h;
  }
}

double Mesher_2D::count_graded_segments(std::vector<T_MESH_PAIR*> points, double a, double b, double length) {
  // Sizes of 0 or less (which includes a and b of opposite signs) fit no segment.
  if (!(a > 0.0) || !(b > 0.0)) return 0.0;
  const double L = lineLength(points, length);
  if (std::fabs(a - b) < m_coincidence_distance) return L / a;
  return L * std::log(b / a) / (b - a);
}

bool Mesher_2D::check_offset_clearance(Node* node, Wire* wire, const Offset& offset,
                                       const std::map<Node*, Offset>& offsets, bool check_others) {
  const double tol = 0.75 * offset.length();
  const std::vector<Node*>& own = wire->nodes();

  for (int i = 0; i < offset.point_count(); ++i) {
    const data_2d::UV x = offset.point(i);
    for (const Wire* w : m_wires) {
      if (w->type() == 1 || w->type() == 2) {
        const double W = data_2d::winding_angle(x, w->nodes());
        if ((w->type() == 1 && W < 10.0) || (w->type() == 2 && W > 350.0)) return false;
      }
      if (w == wire) continue;
      if (nearChain(x, w->nodes(), tol)) return false;
    }
    for (const Node* f : m_free_nodes)
      if (distance(x, f->uv()) < tol) return false;
  }
  for (int i = 0; i < offset.point_count(); ++i)
    if (nearChain(offset.point(i), own, tol)) return false;
  if (!check_others) return true;

  // First position of each node in its own wire.
  std::unordered_map<const Node*, int> positionOf;
  for (int k = static_cast<int>(own.size()) - 1; k >= 0; --k) positionOf[own[static_cast<size_t>(k)]] = k;
  const auto where = [&](const Node* n) {
    const auto it = positionOf.find(n);
    return it == positionOf.end() ? -1 : it->second;
  };
  const int n = static_cast<int>(own.size());
  const int at = where(node);
  const data_2d::UV& c = node->uv();
  for (int i = 0; i < offset.point_count(); ++i) {
    const data_2d::UV x = offset.point(i);
    for (const auto& other : offsets) {
      if (other.first == node) continue;
      const Offset& R = other.second;
      const data_2d::UV& mPos = other.first->uv();
      const int d = std::abs(at - where(other.first));
      if (d == 1 || d == n - 2) {
        for (int k = 0; k < R.point_count(); ++k)
          if (distance(x, R.point(k)) < m_coincidence_distance) return false;
        continue;
      }
      const double tol2 = 0.75 * (R.length() + offset.length()) / 2.0;
      for (int k = 0; k < R.point_count(); ++k) {
        const data_2d::UV y = R.point(k);
        if (distance(x, y) < tol2 || nearSegment(x, mPos, y, tol2) || nearSegment(y, c, x, tol2) ||
            segments_cross(c, x, mPos, y))
          return false;
      }
    }
  }
  return true;
}

bool Mesher_2D::segment_crosses_wires(const T_MESH_PAIR& p, const T_MESH_PAIR& q) {
  for (const Wire* w : m_wires) {
    const std::vector<Node*>& list = w->nodes();
    for (size_t k = 0; k + 1 < list.size(); ++k)
      if (segments_cross(p, q, list[k]->uv(), list[k + 1]->uv())) return true;
  }
  return false;
}

}  // namespace mesher_2d
