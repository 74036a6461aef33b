// The meshing kit's node merge: coincident nodes found through a grid of cells.
#include "zyrbase/mesh/MeshKitTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace cm2::meshtools {

namespace {

// The nodes of a finite position in square cells no smaller than the tolerance (a node's
// partners lie in its own or a neighbouring cell), about four nodes a cell, listed cell by cell
// with each cell's nodes in ascending order.
class CellGrid {
 public:
  CellGrid(const dense2D<double>& xy, double tolerance) : m_xy(xy) {
    const unsigned n = xy.cols();
    bool any = false;
    double x1 = 0, y1 = 0;
    for (unsigned i = 0; i < n; ++i) {
      if (!finite(i)) continue;
      if (!any) {
        m_x0 = x1 = xy(0, i);
        m_y0 = y1 = xy(1, i);
        any = true;
      }
      m_x0 = std::min(m_x0, xy(0, i));
      x1 = std::max(x1, xy(0, i));
      m_y0 = std::min(m_y0, xy(1, i));
      y1 = std::max(y1, xy(1, i));
    }
    const double w = x1 - m_x0, h = y1 - m_y0;
    const double limit = 4.0 * n + 16.0;
    if (std::isfinite(w) && std::isfinite(h)) {
      m_cell = std::max(tolerance, std::sqrt(4.0 * w * h / std::max(1u, n)));
      if (!(m_cell > 0.0)) m_cell = std::max({w, h, 1.0}) / std::max(1u, n);
      // No more cells than a few per node, whatever the shape of the box.
      while ((std::floor(w / m_cell) + 1.0) * (std::floor(h / m_cell) + 1.0) > limit) m_cell *= 2.0;
      m_nx = static_cast<int64_t>(std::floor(w / m_cell)) + 1;
      m_ny = static_cast<int64_t>(std::floor(h / m_cell)) + 1;
    }
    // Cells by counting: each node's cell, the start of every cell, then the nodes in order.
    m_start.assign(static_cast<size_t>(m_nx * m_ny) + 1, 0);
    std::vector<unsigned>& cellOfNode = m_cellOf;
    cellOfNode.assign(n, ~0u);
    for (unsigned i = 0; i < n; ++i) {
      if (!finite(i)) continue;
      cellOfNode[i] = static_cast<unsigned>(cell(column(xy(0, i), m_x0, m_nx), column(xy(1, i), m_y0, m_ny)));
      ++m_start[cellOfNode[i] + 1];
    }
    for (size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
    m_nodes.resize(m_start.back());
    std::vector<unsigned> fill(m_start.begin(), m_start.end() - 1);
    for (unsigned i = 0; i < n; ++i)
      if (cellOfNode[i] != ~0u) m_nodes[fill[cellOfNode[i]]++] = i;
  }

  // False for a node of a non-finite position, which is in no cell.
  bool placed(unsigned i) const { return m_cellOf[i] != ~0u; }

  bool finite(unsigned i) const {
    const double* p = m_xy.data() + static_cast<size_t>(i) * m_xy.rows();
    for (unsigned r = 0; r < m_xy.rows(); ++r)
      if (!std::isfinite(p[r])) return false;
    return true;
  }

  // Calls visit(j) for the nodes j < i in the cells around node i, each cell in ascending
  // order, until visit answers true.
  template <class Visit>
  void around(unsigned i, double tolerance, Visit&& visit) const {
    const double x = m_xy(0, i), y = m_xy(1, i);
    const int64_t cx = m_cellOf[i] / m_ny, cy = m_cellOf[i] % m_ny;
    // A neighbouring cell only when the node lies within the tolerance of that side. Measured
    // from the box corner as the cell was found, so that the rounding is that of the box and
    // not of coordinates far from the origin.
    const double fx = (x - m_x0) - static_cast<double>(cx) * m_cell;
    const double fy = (y - m_y0) - static_cast<double>(cy) * m_cell;
    // (A little beyond the tolerance, for the rounding of the cell corners.)
    const double reach = tolerance + 1e-6 * m_cell;
    const int64_t xa = cx > 0 && !(fx > reach) ? cx - 1 : cx;
    const int64_t xb = cx + 1 < m_nx && !(m_cell - fx > reach) ? cx + 1 : cx;
    const int64_t ya = cy > 0 && !(fy > reach) ? cy - 1 : cy;
    const int64_t yb = cy + 1 < m_ny && !(m_cell - fy > reach) ? cy + 1 : cy;
    for (int64_t gx = xa; gx <= xb; ++gx)
      for (int64_t gy = ya; gy <= yb; ++gy) {
        const size_t c = cell(gx, gy);
        for (unsigned k = m_start[c]; k < m_start[c + 1]; ++k) {
          if (m_nodes[k] >= i) break;
          if (visit(m_nodes[k])) break;
        }
      }
  }

 private:
  int64_t column(double v, double v0, int64_t count) const {
    const double q = std::floor((v - v0) / m_cell);
    return q >= 0.0 && q < static_cast<double>(count) ? static_cast<int64_t>(q) : (q >= 0.0 ? count - 1 : 0);
  }
  size_t cell(int64_t x, int64_t y) const { return static_cast<size_t>(x * m_ny + y); }

  const dense2D<double>& m_xy;
  double m_x0 = 0, m_y0 = 0, m_cell = 1.0;
  int64_t m_nx = 1, m_ny = 1;
  std::vector<unsigned> m_start, m_nodes, m_cellOf;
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
  const unsigned rows = coordinates.rows();
  const double tolerance2 = tolerance * tolerance;
  std::vector<char> kept(n, 1);
  int count = 0;
  for (unsigned i = 0; i < n; ++i) {
    mergedIndices[i] = i;
    if (!grid.placed(i)) continue;
    // The lowest-numbered kept node within the tolerance.
    unsigned best = i;
    grid.around(i, tolerance, [&](unsigned j) {
      if (j >= best) return true;
      if (!kept[j]) return false;
      const double* p = coordinates.data() + static_cast<size_t>(i) * rows;
      const double* q = coordinates.data() + static_cast<size_t>(j) * rows;
      double d2 = 0.0;
      for (unsigned r = 0; r < rows; ++r) d2 += (p[r] - q[r]) * (p[r] - q[r]);
      if (d2 > tolerance2) return false;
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
  unsigned* entry = connectivity.data();
  for (size_t k = 0; k < static_cast<size_t>(connectivity.rows()) * connectivity.cols(); ++k)
    if (entry[k] < n) entry[k] = mergedIndices[entry[k]];
  return count;
}

}  // namespace cm2::meshtools
