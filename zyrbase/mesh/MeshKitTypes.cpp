// The meshing kit's node merge: coincident nodes found through a grid of cells.
#include "zyrbase/mesh/MeshKitTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace cm2::meshtools {

namespace {

// The cells of the nodes with a finite position: cell keys sorted with their nodes, each cell
// a run of ascending node numbers.
class CellGrid {
 public:
  CellGrid(const dense2D<double>& xy, double tolerance) : m_xy(xy) {
    const unsigned n = xy.cols();
    bool any = false;
    for (unsigned i = 0; i < n; ++i) {
      if (!finite(i)) continue;
      if (!any) {
        m_x0 = m_x1 = xy(0, i);
        m_y0 = m_y1 = xy(1, i);
        any = true;
      }
      m_x0 = std::min(m_x0, xy(0, i));
      m_x1 = std::max(m_x1, xy(0, i));
      m_y0 = std::min(m_y0, xy(1, i));
      m_y1 = std::max(m_y1, xy(1, i));
    }
    // Cells no smaller than the tolerance (a node's partners lie in its own or a neighbouring
    // cell) and few enough per side for 32-bit cell numbers.
    const double extent = std::max(m_x1 - m_x0, m_y1 - m_y0);
    m_cell = std::max(tolerance, extent / 1073741824.0);
    if (!(m_cell > 0.0)) m_cell = 1.0;
    m_order.reserve(n);
    for (unsigned i = 0; i < n; ++i)
      if (finite(i)) m_order.emplace_back(key(cellOf(xy(0, i), m_x0), cellOf(xy(1, i), m_y0)), i);
    std::sort(m_order.begin(), m_order.end());
    m_start.reserve(m_order.size());
    for (size_t k = 0; k < m_order.size(); ++k)
      if (k == 0 || m_order[k].first != m_order[k - 1].first) m_start.emplace(m_order[k].first, k);
  }

  bool finite(unsigned i) const {
    for (unsigned r = 0; r < m_xy.rows(); ++r)
      if (!std::isfinite(m_xy(r, i))) return false;
    return true;
  }

  // Calls visit(j) for the nodes j < i in the cells around node i, each cell in ascending
  // order, until visit answers true.
  template <class Visit>
  void around(unsigned i, Visit&& visit) const {
    const int64_t cx = cellOf(m_xy(0, i), m_x0), cy = cellOf(m_xy(1, i), m_y0);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        if (cx + dx < 0 || cy + dy < 0) continue;
        auto it = m_start.find(key(cx + dx, cy + dy));
        if (it == m_start.end()) continue;
        for (size_t k = it->second; k < m_order.size() && m_order[k].first == it->first; ++k) {
          if (m_order[k].second >= i) break;
          if (visit(m_order[k].second)) break;
        }
      }
  }

 private:
  // Positions whose distance from the corner overflows share the last cell.
  int64_t cellOf(double v, double v0) const {
    const double q = std::floor((v - v0) / m_cell);
    return q >= 0.0 && q < 2147483647.0 ? static_cast<int64_t>(q) : 2147483647;
  }
  static uint64_t key(int64_t cx, int64_t cy) {
    return (static_cast<uint64_t>(cx) << 32) | (static_cast<uint64_t>(cy) & 0xffffffffu);
  }

  const dense2D<double>& m_xy;
  double m_x0 = 0, m_x1 = 0, m_y0 = 0, m_y1 = 0, m_cell = 1.0;
  std::vector<std::pair<uint64_t, unsigned>> m_order;
  std::unordered_map<uint64_t, size_t> m_start;
};

}  // namespace

int merge(const dense2D<double>& coordinates, dense2D<unsigned int>& connectivity,
          dense1D<unsigned int>& mergedIndices, double tolerance, unsigned int /*flags*/) {
  if (!std::isfinite(tolerance) || tolerance < 0.0) return -1;
  const unsigned n = coordinates.cols();
  mergedIndices.resize(0);
  mergedIndices.resize(n);
  if (coordinates.rows() < 2) {
    for (unsigned i = 0; i < n; ++i) mergedIndices[i] = i;
    return 0;
  }
  const CellGrid grid(coordinates, tolerance);
  std::vector<char> kept(n, 1);
  int count = 0;
  for (unsigned i = 0; i < n; ++i) {
    mergedIndices[i] = i;
    if (!grid.finite(i)) continue;
    // The lowest-numbered kept node within the tolerance.
    unsigned best = i;
    grid.around(i, [&](unsigned j) {
      if (j >= best) return true;
      if (!kept[j]) return false;
      double d2 = 0.0;
      for (unsigned r = 0; r < coordinates.rows(); ++r) {
        const double d = coordinates(r, i) - coordinates(r, j);
        d2 += d * d;
      }
      if (std::sqrt(d2) > tolerance) return false;
      best = j;
      return true;
    });
    if (best != i) {
      kept[i] = 0;
      mergedIndices[i] = best;
      ++count;
    }
  }
  if (count == 0) return 0;
  for (unsigned c = 0; c < connectivity.cols(); ++c)
    for (unsigned r = 0; r < connectivity.rows(); ++r) {
      unsigned& v = connectivity(r, c);
      if (v < n) v = mergedIndices[v];
    }
  return count;
}

}  // namespace cm2::meshtools
