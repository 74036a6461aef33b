// Internal indexes of the modeller document (not part of the library's interface):
// - a hash grid of the points, so that the point search looks at the few points near a
//   position instead of scanning every point;
// - for every point id, the ascending ids of the curves whose point lists hold it.
// The document keeps both in step with its maps; both answer exactly as the scans would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class Point;

class Modeler_Index {
 public:
  // Drops every point and sets the cell size for the tolerance; the grid is usable only for
  // a finite tolerance above 0 whose cells have a finite size.
  void ResetGrid(double tolerance);
  bool GridUsable() const { return usable_; }
  // The tolerance the grid was last reset for.
  double GridTolerance() const { return tolerance_; }
  void AddPoint(int id, double x, double y);
  void RemovePoint(int id, double x, double y);
  // The lowest id whose point passes the point search's box and distance tests against
  // (x, y), among the cells its box touches; 0 when none does.
  int FindPoint(double x, double y, double tolerance) const;
  // Appends the ids of every point in the cells that the box of the grid's tolerance around
  // (x, y) touches: all points within the tolerance of it in each coordinate, and some more.
  void CollectNear(double x, double y, std::vector<int>& ids) const;

  // Curve ids using a point, ascending, each once.
  void AddCurve(int curve_id, const std::vector<int>& point_ids);
  void RemoveCurve(int curve_id, const std::vector<int>& point_ids);
  const std::vector<int>& CurvesOfPoint(int point_id) const;
  void ClearCurves();

 private:
  struct CellKey {
    std::int64_t ix;
    std::int64_t iy;
    bool operator==(const CellKey& o) const { return ix == o.ix && iy == o.iy; }
  };
  struct CellHash {
    std::size_t operator()(const CellKey& k) const;
  };
  struct Entry {
    int id;
    double x;
    double y;
  };

  // A cell of the open-addressing table: its key and the first node of its points (-1 for
  // none). A cell that lost its last point keeps its slot until the table is rebuilt.
  struct Slot {
    CellKey key;
    int head;
    bool used;
  };
  struct Node {
    Entry entry;
    int next;
  };

  std::int64_t cellOf(double v) const;
  // The slot of the key, or the empty slot where it would go.
  std::size_t probe(const CellKey& key) const;
  void rebuildTable(std::size_t capacity);
  // The curve list of a point; created when asked, else null when there is none.
  std::vector<int>* curveListOf(int point_id, bool create);
  template <class Fn>
  void forEachInBox(double x, double y, double half, Fn fn) const;

  bool usable_ = false;
  double tolerance_ = 0.0;
  double cell_size_ = 0.0;
  // Cells in an open-addressing table (linear probing, at most half full): a look-up reads
  // one slot, where a node-based map reads a bucket and a node.
  std::vector<Slot> slots_;
  std::size_t used_slots_ = 0;
  std::size_t live_cells_ = 0;
  std::vector<Node> nodes_;
  int free_node_ = -1;
  // Curve lists by point id: a vector over the dense range of ids from the counter, a map for
  // the rest.
  std::vector<std::vector<int>> dense_curves_;
  std::unordered_map<int, std::vector<int>> sparse_curves_;
  std::size_t points_with_curves_ = 0;
};
