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
  cells_.clear();
  tolerance_ = tolerance;
  // Cells four tolerances wide: the box of a query (two tolerances wide) touches one cell per
  // axis half of the time and two otherwise; points closer than the tolerance merge, so a
  // cell holds few of them.
  cell_size_ = 4.0 * tolerance;
  usable_ = tolerance > 0.0 && std::isfinite(cell_size_);
}

void Modeler_Index::AddPoint(int id, double x, double y) {
  if (!usable_) return;
  cells_[CellKey{cellOf(x), cellOf(y)}].push_back(Entry{id, x, y});
}

void Modeler_Index::RemovePoint(int id, double x, double y) {
  if (!usable_) return;
  const auto it = cells_.find(CellKey{cellOf(x), cellOf(y)});
  if (it == cells_.end()) return;
  std::vector<Entry>& cell = it->second;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i].id != id) continue;
    cell[i] = cell.back();
    cell.pop_back();
    break;
  }
  if (cell.empty()) cells_.erase(it);
}

template <class Fn>
void Modeler_Index::forEachInBox(double x, double y, double half, Fn fn) const {
  if (!usable_) return;
  // The cells that the box [x - half, x + half] x [y - half, y + half] touches: one or two per
  // axis for a half-width of the tolerance. The margin covers the rounding of the box test,
  // whose differences may exceed the tolerance by an ulp.
  const double r = half * (1.0 + 1e-9);
  const std::int64_t x0 = cellOf(x - r), x1 = cellOf(x + r);
  const std::int64_t y0 = cellOf(y - r), y1 = cellOf(y + r);
  for (std::int64_t ix = x0; ix <= x1; ++ix) {
    for (std::int64_t iy = y0; iy <= y1; ++iy) {
      const auto it = cells_.find(CellKey{ix, iy});
      if (it == cells_.end()) continue;
      for (const Entry& e : it->second) fn(e);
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

void Modeler_Index::AddCurve(int curve_id, const std::vector<int>& point_ids) {
  for (const int p : point_ids) {
    std::vector<int>& list = curves_of_point_[p];
    const auto at = std::lower_bound(list.begin(), list.end(), curve_id);
    if (at == list.end() || *at != curve_id) list.insert(at, curve_id);
  }
}

void Modeler_Index::RemoveCurve(int curve_id, const std::vector<int>& point_ids) {
  for (const int p : point_ids) {
    const auto it = curves_of_point_.find(p);
    if (it == curves_of_point_.end()) continue;
    std::vector<int>& list = it->second;
    const auto at = std::lower_bound(list.begin(), list.end(), curve_id);
    if (at != list.end() && *at == curve_id) list.erase(at);
    if (list.empty()) curves_of_point_.erase(it);
  }
}

const std::vector<int>& Modeler_Index::CurvesOfPoint(int point_id) const {
  const auto it = curves_of_point_.find(point_id);
  return it == curves_of_point_.end() ? noCurves() : it->second;
}
