// Internal to the section builder (not part of the library's interface): the indexes of the
// facet front's searches.
// - PointTree is a static tree of boxes over the boundary vertices, for searches that can tell
//   from a box that none of its vertices can be wanted. A side along a row of vertices sees
//   them from outside its search circle, and a box of the row is passed over at once where a
//   grid cell of it would be walked vertex by vertex.
// - SideCells holds the front's sides by cell for the crossing test, each side under one of its
//   end vertices, the one with more sides when it comes. Two sides with a common end do not
//   cross, so a search from a vertex passes over the sides kept under it cell by cell: the fan
//   of sides about one vertex, which every search from it would meet along its way, costs
//   nothing. Sides too long for the finest cells go to coarser levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zyrbase/modeller/Modeler_SegmentGrid.h"

namespace modeler_facets {

class PointTree {
 public:
  // The box of a node: its points' smallest and largest x and y.
  struct Box {
    double x0, y0, x1, y1;
  };

  // Over the points (xs[k], ys[k]); every position must be finite.
  PointTree(const std::vector<double>& xs, const std::vector<double>& ys);

  // Calls fn(k) for the points of every leaf reached from the root through nodes whose box
  // keep(box) accepts: 0 passes over the node with all its points, 1 goes on to its children,
  // 2 takes every point below it without asking again.
  template <class Keep, class Fn>
  void ForEach(Keep keep, Fn fn) const {
    if (nodes_.empty()) return;
    // Halving splits keep the depth within 64 levels, and the stack within one entry a level.
    uint32_t pending[128];
    size_t count = 0;
    pending[count++] = 0;
    while (count > 0) {
      const Node& node = nodes_[pending[--count]];
      const int answer = keep(node.box);
      if (answer == 0) continue;
      if (answer == 2 || node.first_child == 0) {
        for (uint32_t k = node.begin; k < node.end; ++k) fn(size_t(order_[k]));
        continue;
      }
      pending[count++] = node.first_child + 1;
      pending[count++] = node.first_child;
    }
  }

 private:
  struct Node {
    Box box;
    uint32_t begin, end;   // its points are order_[begin] ... order_[end - 1]
    uint32_t first_child;  // the two children are nodes first_child and first_child + 1; 0 for a leaf
  };
  void split(size_t node, const std::vector<double>& xs, const std::vector<double>& ys);

  std::vector<Node> nodes_;
  std::vector<uint32_t> order_;
};

// The number of vertices in any range of a grid's cells, from sums over the cells below and to
// the left of each corner: a search can tell at once whether walking the range's cells costs
// less than the way down the tree.
class CellCounts {
 public:
  CellCounts(const SegmentGrid& grid, const std::vector<double>& xs, const std::vector<double>& ys);
  size_t In(const SegmentGrid::Range& r) const {
    const size_t w = columns_ + 1;
    const size_t x0 = size_t(r.x0), y0 = size_t(r.y0), x1 = size_t(r.x1) + 1, y1 = size_t(r.y1) + 1;
    return size_t(sums_[y1 * w + x1] - sums_[y0 * w + x1] - sums_[y1 * w + x0] + sums_[y0 * w + x0]);
  }

 private:
  size_t columns_ = 1;
  std::vector<uint32_t> sums_;  // (columns_ + 1) per row of corners
};

class SideCells {
 public:
  // Over the box, with about `count` cells on the finest level (a single cell when the box is
  // not finite or has no size).
  SideCells(double xmin, double ymin, double xmax, double ymax, size_t count);
  // Side `side` from P to Q, whose end vertices have the keys kp and kq.
  void Add(size_t side, uint32_t kp, double px, double py, uint32_t kq, double qx, double qy);
  // Calls stop(side) once for each side held in a cell near C-P under a key other than c and p,
  // or near C-Q under a key other than c and q, until it answers true; whether one did. Every
  // side that crosses C-P or C-Q, or touches one, is met, but for those kept under a key it
  // passes over there.
  template <class Stop>
  bool AnyNear(uint32_t c, double cx, double cy, uint32_t p, double px, double py, uint32_t q, double qx, double qy,
               Stop stop);

 private:
  struct Group {
    uint32_t key;
    int32_t first_entry;
    int32_t next_group;
  };
  struct Entry {
    uint32_t side;
    int32_t next;
  };
  struct Level {
    SegmentGrid grid;
    std::vector<int32_t> first_group;  // per cell
    bool used;                         // some side is kept here
  };

  // A side whose box spans more columns and rows than this together goes to a coarser level.
  static constexpr int kSpan = 64;

  std::vector<Level> levels_;
  std::vector<Group> groups_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> degree_;  // the sides added so far at each key
  VisitMarks seen_;
  size_t marked_ = 0;  // the sides seen_ has room for
};

template <class Stop>
bool SideCells::AnyNear(uint32_t c, double cx, double cy, uint32_t p, double px, double py, uint32_t q, double qx,
                        double qy, Stop stop) {
  seen_.Start();
  bool found = false;
  for (const Level& level : levels_) {
    if (!level.used) continue;
    for (int end = 0; end < 2 && !found; ++end) {
      const uint32_t other = end == 0 ? p : q;
      level.grid.ForCellsNear(cx, cy, end == 0 ? px : qx, end == 0 ? py : qy, [&](size_t cell) {
        for (int32_t g = level.first_group[cell]; g >= 0 && !found; g = groups_[size_t(g)].next_group) {
          const Group& group = groups_[size_t(g)];
          if (group.key == c || group.key == other) continue;
          for (int32_t e = group.first_entry; e >= 0 && !found; e = entries_[size_t(e)].next) {
            const uint32_t side = entries_[size_t(e)].side;
            if (!seen_.Visit(side)) found = stop(size_t(side));
          }
        }
      });
    }
    if (found) return true;
  }
  return false;
}

}  // namespace modeler_facets
