// Internal to the section builder (not part of the library's interface): a uniform grid over
// a section's vertices, so that searches near a point or a segment look at the few vertices
// and segments nearby instead of all of them. The facet triangulation finds apex candidates
// and crossing sides with it, the loop test points their nearest segments.
// - SegmentGrid maps positions to cells. Positions outside the box fall into its border
//   cells, and the mapping never decreases along an axis: a point whose cell lies beyond the
//   cells of a box lies beyond the box.
// - GridVertexCells holds each vertex once, in its cell.
// - GridSegmentCells holds each segment in every cell that comes within a small margin of
//   it, so two segments that touch or cross always share a cell, and a segment passing
//   through a box is held in one of the box's cells. A segment across many cells is kept
//   apart instead and visited by every look-up, which bounds the memory of long fans.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "zyrbase/modeller/Modeler_Section.h"

// For each item, the look-up that last visited it: a new look-up begins by one increment
// instead of clearing every mark.
class VisitMarks {
 public:
  void Resize(size_t count) {
    if (marks_.size() < count) marks_.resize(count, 0u);
  }
  void Start() {
    if (++current_ != 0) return;
    std::fill(marks_.begin(), marks_.end(), 0u);
    current_ = 1;
  }
  // Whether the item was visited in this look-up already; it is from now on.
  bool Visit(size_t item) {
    if (marks_[item] == current_) return true;
    marks_[item] = current_;
    return false;
  }

 private:
  std::vector<uint32_t> marks_;
  uint32_t current_ = 0;
};

class SegmentGrid {
 public:
  // About `count` cells over the box; a single cell when the box is not finite or has no
  // size, so that every look-up then sees everything.
  SegmentGrid(double xmin, double ymin, double xmax, double ymax, size_t count);

  struct Range {
    int x0, y0, x1, y1;
  };
  // The cells a box touches, clamped to the grid.
  Range Cells(double xmin, double ymin, double xmax, double ymax) const;
  // The range holds every cell of the grid.
  bool Whole(const Range& r) const { return r.x0 == 0 && r.y0 == 0 && r.x1 == nx_ - 1 && r.y1 == ny_ - 1; }
  size_t CellCount() const { return size_t(nx_) * size_t(ny_); }
  size_t Index(int ix, int iy) const { return size_t(iy) * size_t(nx_) + size_t(ix); }
  size_t CellOf(double x, double y) const { return Index(column(x), row(y)); }

  // Calls fn(cell) for every cell that comes within the margin of the segment P-Q: column by
  // column, the rows its stretch over that column spans, widened by the margin.
  template <class Fn>
  void ForCellsNear(double px, double py, double qx, double qy, Fn fn) const;

 private:
  int column(double x) const { return clampCell((x - x0_) / size_, nx_); }
  int row(double y) const { return clampCell((y - y0_) / size_, ny_); }
  static int clampCell(double t, int n) {
    if (!(t >= 0.0)) return 0;  // also NaN
    if (t >= double(n)) return n - 1;
    return int(t);
  }

  double x0_ = 0.0, y0_ = 0.0;
  double size_ = 1.0;
  double margin_ = 0.0;
  int nx_ = 1, ny_ = 1;
};

template <class Fn>
void SegmentGrid::ForCellsNear(double px, double py, double qx, double qy, Fn fn) const {
  const double m = margin_;
  const double xa = (px < qx ? px : qx) - m, xb = (px < qx ? qx : px) + m;
  const double dx = qx - px;
  const int c0 = column(xa), c1 = column(xb);
  for (int ix = c0; ix <= c1; ++ix) {
    double ylo, yhi;
    // Near-vertical stretches, and segments that are not finite, take their whole height.
    if (!(dx > m || dx < -m)) {
      ylo = py < qy ? py : qy;
      yhi = py < qy ? qy : py;
    } else {
      const double s0 = ix == c0 ? xa : x0_ + size_ * ix - m;
      const double s1 = ix == c1 ? xb : x0_ + size_ * (ix + 1) + m;
      double t0 = (s0 - px) / dx, t1 = (s1 - px) / dx;
      t0 = t0 < 0.0 ? 0.0 : (t0 > 1.0 ? 1.0 : t0);
      t1 = t1 < 0.0 ? 0.0 : (t1 > 1.0 ? 1.0 : t1);
      const double y0 = py + t0 * (qy - py), y1 = py + t1 * (qy - py);
      ylo = y0 < y1 ? y0 : y1;
      yhi = y0 < y1 ? y1 : y0;
    }
    const int r0 = row(ylo - m), r1 = row(yhi + m);
    for (int iy = r0; iy <= r1; ++iy) fn(Index(ix, iy));
  }
}

// The vertices by cell (compressed rows): each vertex, given by its index, lies in one cell.
class GridVertexCells {
 public:
  GridVertexCells(const SegmentGrid& grid, const std::vector<double>& xs, const std::vector<double>& ys);
  // Calls fn(vertex index) for every vertex in the cells of the range.
  template <class Fn>
  void ForEachIn(const SegmentGrid::Range& r, Fn fn) const {
    for (int iy = r.y0; iy <= r.y1; ++iy)
      for (int ix = r.x0; ix <= r.x1; ++ix) {
        const size_t c = grid_.Index(ix, iy);
        for (uint32_t k = start_[c]; k < start_[c + 1]; ++k) fn(size_t(members_[k]));
      }
  }

 private:
  const SegmentGrid& grid_;
  std::vector<uint32_t> start_;
  std::vector<uint32_t> members_;
};

// The sides by cell, appended as the front grows: a list per cell, linked through one array.
class GridSegmentCells {
 public:
  explicit GridSegmentCells(const SegmentGrid& grid) : grid_(grid), head_(grid.CellCount(), -1) {}
  void Add(size_t side, double px, double py, double qx, double qy);
  // Calls stop(side) once for each side held in a cell near P-Q or near P-R, until it
  // answers true; whether one did.
  template <class Stop>
  bool AnyNear(double px, double py, double qx, double qy, double rx, double ry, Stop stop);
  // Calls fn(side) once for each side held in a cell of the range.
  template <class Fn>
  void ForEachIn(const SegmentGrid::Range& r, Fn fn);

 private:
  struct Link {
    uint32_t side;
    int32_t next;
  };

  // A segment whose box spans more columns and rows than this together is a wide one.
  static constexpr int kWideSpan = 64;

  const SegmentGrid& grid_;
  std::vector<int32_t> head_;
  std::vector<Link> links_;
  std::vector<uint32_t> wide_;
  // So that a side in several cells is asked once per look-up.
  VisitMarks seen_;
};

template <class Stop>
bool GridSegmentCells::AnyNear(double px, double py, double qx, double qy, double rx, double ry, Stop stop) {
  seen_.Start();
  for (const uint32_t side : wide_)
    if (!seen_.Visit(side) && stop(size_t(side))) return true;
  bool found = false;
  const auto visit = [&](size_t cell) {
    for (int32_t l = head_[cell]; l >= 0 && !found; l = links_[size_t(l)].next) {
      const uint32_t side = links_[size_t(l)].side;
      if (!seen_.Visit(side)) found = stop(size_t(side));
    }
  };
  grid_.ForCellsNear(px, py, qx, qy, [&](size_t cell) {
    if (!found) visit(cell);
  });
  if (!found)
    grid_.ForCellsNear(px, py, rx, ry, [&](size_t cell) {
      if (!found) visit(cell);
    });
  return found;
}

template <class Fn>
void GridSegmentCells::ForEachIn(const SegmentGrid::Range& r, Fn fn) {
  seen_.Start();
  for (const uint32_t side : wide_)
    if (!seen_.Visit(side)) fn(size_t(side));
  for (int iy = r.y0; iy <= r.y1; ++iy)
    for (int ix = r.x0; ix <= r.x1; ++ix)
      for (int32_t l = head_[grid_.Index(ix, iy)]; l >= 0; l = links_[size_t(l)].next)
        if (!seen_.Visit(links_[size_t(l)].side)) fn(size_t(links_[size_t(l)].side));
}

// The segments of a section's edges, by cell, for many nearest-segment searches in a row.
// Edges added to the section later are added here by AddEdge.
class SectionSegments {
 public:
  explicit SectionSegments(const Section& section);
  SectionSegments(const SectionSegments&) = delete;
  SectionSegments& operator=(const SectionSegments&) = delete;
  void AddEdge(const Section& section, const Section::Edge& edge);
  // Calls fn(u, v) once for every segment, given by its two vertices, that passes through the
  // box, and for some more near it.
  template <class Fn>
  void ForEachInBox(double xmin, double ymin, double xmax, double ymax, Fn fn) {
    cells_.ForEachIn(grid_.Cells(xmin, ymin, xmax, ymax),
                     [&](size_t k) { fn(segments_[k].first, segments_[k].second); });
  }

 private:
  using Segment = std::pair<const Section::Vertex*, const Section::Vertex*>;
  static std::vector<Segment> segmentsOf(const Section& section);
  static SegmentGrid gridOver(const std::vector<Segment>& segments);
  void add(const Segment& segment);

  std::vector<Segment> segments_;
  SegmentGrid grid_;
  GridSegmentCells cells_;
};
