#include "zyrbase/modeller/Modeler_FacetIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modeler_facets {

namespace {

// Points of a leaf: a few, so that a box accepted costs little more than its points.
constexpr uint32_t kLeafSize = 8;
// The ratio of the cell counts of two levels of side cells: 16 times the cell size.
constexpr size_t kCoarser = 256;

}  // namespace

PointTree::PointTree(const std::vector<double>& xs, const std::vector<double>& ys) {
  if (xs.empty()) return;
  order_.resize(xs.size());
  for (size_t k = 0; k < order_.size(); ++k) order_[k] = uint32_t(k);
  nodes_.reserve(2 * (xs.size() / kLeafSize + 1));
  nodes_.push_back({{0.0, 0.0, 0.0, 0.0}, 0, uint32_t(order_.size()), 0});
  // Nodes are split in the order made: the children of a node always come after it.
  for (size_t node = 0; node < nodes_.size(); ++node) split(node, xs, ys);
}

void PointTree::split(size_t node, const std::vector<double>& xs, const std::vector<double>& ys) {
  const uint32_t begin = nodes_[node].begin, end = nodes_[node].end;
  Box box = {xs[order_[begin]], ys[order_[begin]], xs[order_[begin]], ys[order_[begin]]};
  for (uint32_t k = begin + 1; k < end; ++k) {
    box.x0 = std::min(box.x0, xs[order_[k]]);
    box.y0 = std::min(box.y0, ys[order_[k]]);
    box.x1 = std::max(box.x1, xs[order_[k]]);
    box.y1 = std::max(box.y1, ys[order_[k]]);
  }
  nodes_[node].box = box;
  if (end - begin <= kLeafSize) return;
  // Halves by the median along the box's longer side.
  const std::vector<double>& along = box.x1 - box.x0 >= box.y1 - box.y0 ? xs : ys;
  const uint32_t middle = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end,
                   [&](uint32_t l, uint32_t r) { return along[l] < along[r]; });
  nodes_[node].first_child = uint32_t(nodes_.size());
  nodes_.push_back({box, begin, middle, 0});
  nodes_.push_back({box, middle, end, 0});
}

CellCounts::CellCounts(const SegmentGrid& grid, const std::vector<double>& xs, const std::vector<double>& ys) {
  const double inf = std::numeric_limits<double>::infinity();
  const SegmentGrid::Range all = grid.Cells(-inf, -inf, inf, inf);
  columns_ = size_t(all.x1) + 1;
  const size_t rows = size_t(all.y1) + 1, w = columns_ + 1;
  sums_.assign(w * (rows + 1), 0);
  // Each vertex in the cell GridVertexCells puts it in, then the sums along each row and down
  // each column.
  for (size_t k = 0; k < xs.size(); ++k) {
    const size_t cell = grid.CellOf(xs[k], ys[k]);
    ++sums_[(cell / columns_ + 1) * w + cell % columns_ + 1];
  }
  for (size_t y = 1; y <= rows; ++y)
    for (size_t x = 1; x < w; ++x)
      sums_[y * w + x] += sums_[y * w + x - 1] + sums_[(y - 1) * w + x] - sums_[(y - 1) * w + x - 1];
}

SideCells::SideCells(double xmin, double ymin, double xmax, double ymax, size_t count) {
  // Each level has some 256 times fewer cells than the one below it, down to a single cell.
  for (size_t cells = count;; cells /= kCoarser) {
    const SegmentGrid grid(xmin, ymin, xmax, ymax, cells);
    levels_.push_back({grid, std::vector<int32_t>(grid.CellCount(), -1), false});
    if (grid.CellCount() <= 1 || cells < kCoarser) break;
  }
}

void SideCells::Add(size_t side, uint32_t kp, double px, double py, uint32_t kq, double qx, double qy) {
  // The marks and counts grow by halves, not one side at a time.
  if (side >= marked_) {
    marked_ = std::max(side + 1, marked_ + marked_ / 2);
    seen_.Resize(marked_);
  }
  const size_t most = std::max(kp, kq);
  if (degree_.size() <= most) degree_.resize(std::max(most + 1, degree_.size() + degree_.size() / 2), 0);
  // The side goes under the end that has more sides already: the fan about a vertex comes
  // under that vertex.
  const uint32_t key = degree_[kq] > degree_[kp] ? kq : kp;
  ++degree_[kp];
  ++degree_[kq];
  size_t l = 0;
  for (; l + 1 < levels_.size(); ++l) {
    const SegmentGrid::Range r =
        levels_[l].grid.Cells(std::min(px, qx), std::min(py, qy), std::max(px, qx), std::max(py, qy));
    if ((r.x1 - r.x0 + 1) + (r.y1 - r.y0 + 1) <= kSpan) break;
  }
  Level& level = levels_[l];
  level.used = true;
  level.grid.ForCellsNear(px, py, qx, qy, [&](size_t cell) {
    int32_t g = level.first_group[cell];
    while (g >= 0 && groups_[size_t(g)].key != key) g = groups_[size_t(g)].next_group;
    if (g < 0) {
      groups_.push_back({key, -1, level.first_group[cell]});
      g = int32_t(groups_.size() - 1);
      level.first_group[cell] = g;
    }
    entries_.push_back({uint32_t(side), groups_[size_t(g)].first_entry});
    groups_[size_t(g)].first_entry = int32_t(entries_.size() - 1);
  });
}

}  // namespace modeler_facets
