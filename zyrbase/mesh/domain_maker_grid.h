// Library-internal: a grid of square cells over the plane for the domain maker's proximity
// searches (near nodes, seed segments that may touch). Items are kept sorted by cell, so a
// search visits candidates in a fixed order that does not depend on memory addresses.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace domain_maker {

class CellGrid {
 public:
  // cell: the side of a cell; it must be finite and above 0.
  explicit CellGrid(double cell) : m_cell(cell) {}

  // The cell column (or row) of a coordinate, clamped so that keys pack into 64 bits;
  // clamping keeps neighbouring cells neighbours, so a search only visits more candidates.
  int64_t coord(double v) const {
    const double c = std::floor(v / m_cell);
    if (!(c > -kLimit)) return c != c ? 0 : -kLimit;  // NaN goes to cell 0
    if (c > kLimit) return kLimit;
    return static_cast<int64_t>(c);
  }
  double cell() const { return m_cell; }

  void add(int64_t ix, int64_t iy, int item) { m_entries.emplace_back(key(ix, iy), item); }
  // Call once after the last add.
  void finish() {
    std::sort(m_entries.begin(), m_entries.end());
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end()), m_entries.end());
  }

  // Calls f(item) for every item of the cell, in ascending item order.
  template <class F>
  void forCell(int64_t ix, int64_t iy, F&& f) const {
    const uint64_t k = key(ix, iy);
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), std::make_pair(k, INT32_MIN));
    for (; it != m_entries.end() && it->first == k; ++it) f(it->second);
  }

  // Calls f(ix, iy) for every cell that holds a point within margin of the segment a-b
  // (a superset), column by column.
  template <class F>
  void forSegmentCells(const double a[2], const double b[2], double margin, F&& f) const {
    const double x0 = std::min(a[0], b[0]) - margin;
    const double x1 = std::max(a[0], b[0]) + margin;
    const double dx = b[0] - a[0];
    for (int64_t ix = coord(x0), ixEnd = coord(x1); ix <= ixEnd; ++ix) {
      // The part of the segment over this column, widened by the margin.
      double ylo = std::min(a[1], b[1]);
      double yhi = std::max(a[1], b[1]);
      if (std::fabs(dx) > 0.0) {
        const double wx0 = std::max(x0, static_cast<double>(ix) * m_cell) - margin;
        const double wx1 = std::min(x1, static_cast<double>(ix + 1) * m_cell) + margin;
        const double t0 = std::clamp((wx0 - a[0]) / dx, 0.0, 1.0);
        const double t1 = std::clamp((wx1 - a[0]) / dx, 0.0, 1.0);
        const double y0 = a[1] + t0 * (b[1] - a[1]);
        const double y1 = a[1] + t1 * (b[1] - a[1]);
        ylo = std::max(ylo, std::min(y0, y1));
        yhi = std::min(yhi, std::max(y0, y1));
      }
      for (int64_t iy = coord(ylo - margin), iyEnd = coord(yhi + margin); iy <= iyEnd; ++iy) f(ix, iy);
    }
  }

 private:
  static constexpr int64_t kLimit = (int64_t(1) << 31) - 2;
  static uint64_t key(int64_t ix, int64_t iy) {
    return (static_cast<uint64_t>(ix + kLimit + 1) << 32) | static_cast<uint64_t>(iy + kLimit + 1);
  }

  double m_cell;
  std::vector<std::pair<uint64_t, int>> m_entries;
};

}  // namespace domain_maker
