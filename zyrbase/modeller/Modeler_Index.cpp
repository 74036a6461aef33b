// The modeller document's point grid and point-to-curves index.
#include "zyrbase/modeller/Modeler_Index.h"

#include <algorithm>
#include <cmath>

#include "zyrbase/math/math_lib.h"

namespace {

// Cell indexes stay within this bound, so that the neighbours of any cell are representable.
constexpr double kCellLimit = 4.0e18;

const std::vector<int>& noCurves() {
  static const std::vector<int> empty;
  return empty;
}

}  // namespace

size_t Modeler_Index::CellHash::operator()(const CellKey& k) const {
  // splitmix64 finaliser over the two indexes.
  std::uint64_t h = static_cast<std::uint64_t>(k.ix) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.iy);
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<size_t>(h);
}

std::int64_t Modeler_Index::cellOf(double v) const {
  // Clamping keeps the order of positions, so two positions within one tolerance still land
  // in the same or neighbouring cells; NaN goes anywhere, since it never passes the tests.
  double c = std::floor(v / cell_size_);
  if (!(c > -kCellLimit)) c = (c != c) ? 0.0 : -kCellLimit;
  if (c > kCellLimit) c = kCellLimit;
  return static_cast<std::int64_t>(c);
}

void Modeler_Index::ResetGrid(double tolerance) {
  slots_.clear();
  used_slots_ = 0;
  live_cells_ = 0;
  nodes_.clear();
  free_node_ = -1;
  tolerance_ = tolerance;
  // Cells four tolerances wide: the box of a query (two tolerances wide) touches one cell per
  // axis half of the time and two otherwise; points closer than the tolerance merge, so a
  // cell holds few of them.
  cell_size_ = 4.0 * tolerance;
  usable_ = tolerance > 0.0 && std::isfinite(cell_size_);
}

std::size_t Modeler_Index::probe(const CellKey& key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = CellHash()(key) & mask;
  while (slots_[at].used && !(slots_[at].key == key)) at = (at + 1) & mask;
  return at;
}

void Modeler_Index::rebuildTable(std::size_t capacity) {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(capacity, Slot{CellKey{0, 0}, -1, false});
  used_slots_ = 0;
  // Cells without points are left behind.
  for (const Slot& s : old) {
    if (!s.used || s.head < 0) continue;
    slots_[probe(s.key)] = s;
    ++used_slots_;
  }
}

void Modeler_Index::AddPoint(int id, double x, double y) {
  if (!usable_) return;
  const CellKey key{cellOf(x), cellOf(y)};
  if (slots_.empty()) rebuildTable(64);
  std::size_t at = probe(key);
  if (!slots_[at].used) {
    // Keep the table at most half full; size it for the cells that hold points.
    if (2 * (used_slots_ + 1) > slots_.size()) {
      std::size_t capacity = 64;
      while (capacity < 4 * (live_cells_ + 1)) capacity *= 2;
      rebuildTable(capacity);
      at = probe(key);
    }
    slots_[at] = Slot{key, -1, true};
    ++used_slots_;
  }
  Slot& slot = slots_[at];
  if (slot.head < 0) ++live_cells_;
  int node;
  if (free_node_ >= 0) {
    node = free_node_;
    free_node_ = nodes_[size_t(node)].next;
  } else {
    node = int(nodes_.size());
    nodes_.push_back(Node{});
  }
  nodes_[size_t(node)] = Node{Entry{id, x, y}, slot.head};
  slot.head = node;
}

void Modeler_Index::RemovePoint(int id, double x, double y) {
  if (!usable_ || slots_.empty()) return;
  Slot& slot = slots_[probe(CellKey{cellOf(x), cellOf(y)})];
  if (!slot.used) return;
  for (int* link = &slot.head; *link >= 0; link = &nodes_[size_t(*link)].next) {
    const int node = *link;
    if (nodes_[size_t(node)].entry.id != id) continue;
    *link = nodes_[size_t(node)].next;
    nodes_[size_t(node)].next = free_node_;
    free_node_ = node;
    if (slot.head < 0) --live_cells_;
    return;
  }
}

template <class Fn>
void Modeler_Index::forEachInBox(double x, double y, double half, Fn fn) const {
  if (!usable_ || slots_.empty()) return;
  // The cells that the box [x - half, x + half] x [y - half, y + half] touches: one or two per
  // axis for a half-width of the tolerance. The margin covers the rounding of the box test,
  // whose differences may exceed the tolerance by an ulp.
  const double r = half * (1.0 + 1e-9);
  const std::int64_t x0 = cellOf(x - r), x1 = cellOf(x + r);
  const std::int64_t y0 = cellOf(y - r), y1 = cellOf(y + r);
  for (std::int64_t ix = x0; ix <= x1; ++ix) {
    for (std::int64_t iy = y0; iy <= y1; ++iy) {
      const Slot& slot = slots_[probe(CellKey{ix, iy})];
      if (!slot.used) continue;
      for (int node = slot.head; node >= 0; node = nodes_[size_t(node)].next) fn(nodes_[size_t(node)].entry);
    }
  }
}

int Modeler_Index::FindPoint(double x, double y, double tolerance) const {
  int best = 0;
  forEachInBox(x, y, tolerance, [&](const Entry& e) {
    if (best != 0 && e.id > best) return;
    // The tests of the scan, in its order: the box, then the strict distance.
    if (std::fabs(e.x - x) <= tolerance && std::fabs(e.y - y) <= tolerance &&
        math_lib::distance_2d(e.x, e.y, x, y) < tolerance)
      best = e.id;
  });
  return best;
}

void Modeler_Index::CollectNear(double x, double y, std::vector<int>& ids) const {
  forEachInBox(x, y, tolerance_, [&](const Entry& e) { ids.push_back(e.id); });
}

std::vector<int>* Modeler_Index::curveListOf(int point_id, bool create) {
  if (point_id >= 0 && size_t(point_id) < dense_curves_.size()) return &dense_curves_[size_t(point_id)];
  if (!create) {
    const auto it = sparse_curves_.find(point_id);
    return it == sparse_curves_.end() ? nullptr : &it->second;
  }
  // Point ids come from a counter: an id within a few times the number of points that have
  // curves extends the dense range, and the lists of sparse ids it now covers move in. Far
  // ids (given by hand) stay in the map, so the range never outgrows the points.
  const size_t bound = 4 * (points_with_curves_ + 256);
  if (point_id >= 0 && size_t(point_id) < bound) {
    dense_curves_.resize(std::max(size_t(point_id) + 1, std::min(2 * dense_curves_.size(), bound)));
    for (auto it = sparse_curves_.begin(); it != sparse_curves_.end();) {
      if (it->first >= 0 && size_t(it->first) < dense_curves_.size()) {
        dense_curves_[size_t(it->first)] = std::move(it->second);
        it = sparse_curves_.erase(it);
      } else {
        ++it;
      }
    }
    return &dense_curves_[size_t(point_id)];
  }
  return &sparse_curves_[point_id];
}

void Modeler_Index::AddCurve(int curve_id, const std::vector<int>& point_ids) {
  for (const int p : point_ids) {
    std::vector<int>& list = *curveListOf(p, true);
    const auto at = std::lower_bound(list.begin(), list.end(), curve_id);
    if (at != list.end() && *at == curve_id) continue;
    if (list.empty()) ++points_with_curves_;
    list.insert(at, curve_id);
  }
}

void Modeler_Index::RemoveCurve(int curve_id, const std::vector<int>& point_ids) {
  for (const int p : point_ids) {
    std::vector<int>* list = curveListOf(p, false);
    if (!list) continue;
    const auto at = std::lower_bound(list->begin(), list->end(), curve_id);
    if (at == list->end() || *at != curve_id) continue;
    list->erase(at);
    if (!list->empty()) continue;
    --points_with_curves_;
    if (!(p >= 0 && size_t(p) < dense_curves_.size())) sparse_curves_.erase(p);
  }
}

const std::vector<int>& Modeler_Index::CurvesOfPoint(int point_id) const {
  const std::vector<int>* list = const_cast<Modeler_Index*>(this)->curveListOf(point_id, false);
  return list ? *list : noCurves();
}

void Modeler_Index::ClearCurves() {
  dense_curves_.clear();
  sparse_curves_.clear();
  points_with_curves_ = 0;
}
