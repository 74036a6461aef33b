#include "zyrbase/modeller/Modeler_SegmentGrid.h"

#include <cmath>

namespace {

// Far more cells than vertices buy nothing; the cap keeps a grid over millions of vertices in
// bounds.
constexpr size_t kMaxCells = size_t(1) << 22;

// Two segments whose rounding makes the crossing test answer yes lie within far less than
// this share of the box of each other; a side is kept in every cell this close to it.
constexpr double kMarginShare = 1e-7;

}  // namespace

SegmentGrid::SegmentGrid(double xmin, double ymin, double xmax, double ymax, size_t count) {
  const double w = xmax - xmin, h = ymax - ymin;
  const double extent = std::fmax(w, h);
  if (!std::isfinite(w) || !std::isfinite(h) || !(extent > 0.0) || count == 0) return;
  const double cells = double(std::min(count, kMaxCells));
  // Square cells, about one vertex to a cell, and no more than `cells` along the long side
  // of a flat box.
  size_ = std::fmax(std::sqrt(w * h / cells), extent / cells);
  nx_ = int(std::fmin(std::floor(w / size_) + 1.0, cells));
  ny_ = int(std::fmin(std::floor(h / size_) + 1.0, cells));
  x0_ = xmin;
  y0_ = ymin;
  // Positions far from the origin round more; their rounding (about 1e-16 of the position)
  // is covered as well.
  margin_ = kMarginShare * extent +
            1e-12 * std::fmax(std::fmax(std::fabs(xmin), std::fabs(xmax)), std::fmax(std::fabs(ymin), std::fabs(ymax)));
}

SegmentGrid::Range SegmentGrid::Cells(double xmin, double ymin, double xmax, double ymax) const {
  return {column(xmin), row(ymin), column(xmax), row(ymax)};
}

GridVertexCells::GridVertexCells(const SegmentGrid& grid, const std::vector<double>& xs,
                                   const std::vector<double>& ys)
    : grid_(grid), start_(grid.CellCount() + 1, 0), members_(xs.size()) {
  std::vector<size_t> cellOf(xs.size());
  for (size_t k = 0; k < xs.size(); ++k) {
    cellOf[k] = grid.CellOf(xs[k], ys[k]);
    ++start_[cellOf[k] + 1];
  }
  for (size_t c = 0; c + 1 < start_.size(); ++c) start_[c + 1] += start_[c];
  std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
  for (size_t k = 0; k < xs.size(); ++k) members_[fill[cellOf[k]]++] = uint32_t(k);
}

void GridSegmentCells::Add(size_t side, double px, double py, double qx, double qy) {
  seen_.Resize(side + 1);
  const SegmentGrid::Range r = grid_.Cells(std::fmin(px, qx), std::fmin(py, qy), std::fmax(px, qx), std::fmax(py, qy));
  if ((r.x1 - r.x0 + 1) + (r.y1 - r.y0 + 1) > kWideSpan) {
    wide_.push_back(uint32_t(side));
    return;
  }
  grid_.ForCellsNear(px, py, qx, qy, [&](size_t cell) {
    links_.push_back({uint32_t(side), head_[cell]});
    head_[cell] = int32_t(links_.size() - 1);
  });
}

namespace {

// The segments of one edge whose two vertices exist.
template <class Fn>
void forEachSegment(const Section& section, const Section::Edge& edge, Fn fn) {
  for (size_t i = 0; i + 1 < edge.vertex_ids.size(); ++i) {
    const Section::Vertex* u = section.GetVertex(edge.vertex_ids[i]);
    const Section::Vertex* v = section.GetVertex(edge.vertex_ids[i + 1]);
    if (u && v) fn(u, v);
  }
}

}  // namespace

std::vector<SectionSegments::Segment> SectionSegments::segmentsOf(const Section& section) {
  std::vector<Segment> segments;
  for (const auto& entry : section.edges)
    if (entry.second)
      forEachSegment(section, *entry.second, [&](const Section::Vertex* u, const Section::Vertex* v) {
        segments.emplace_back(u, v);
      });
  return segments;
}

SegmentGrid SectionSegments::gridOver(const std::vector<Segment>& segments) {
  if (segments.empty()) return SegmentGrid(0.0, 0.0, 0.0, 0.0, 0);
  double box[4] = {segments[0].first->x, segments[0].first->y, segments[0].first->x, segments[0].first->y};
  for (const Segment& s : segments)
    for (const Section::Vertex* v : {s.first, s.second}) {
      box[0] = std::fmin(box[0], v->x);
      box[1] = std::fmin(box[1], v->y);
      box[2] = std::fmax(box[2], v->x);
      box[3] = std::fmax(box[3], v->y);
    }
  return SegmentGrid(box[0], box[1], box[2], box[3], segments.size());
}

SectionSegments::SectionSegments(const Section& section)
    : segments_(segmentsOf(section)), grid_(gridOver(segments_)), cells_(grid_) {
  for (size_t k = 0; k < segments_.size(); ++k) cells_.Add(k, segments_[k].first->x, segments_[k].first->y,
                                                            segments_[k].second->x, segments_[k].second->y);
}

void SectionSegments::AddEdge(const Section& section, const Section::Edge& edge) {
  forEachSegment(section, edge, [&](const Section::Vertex* u, const Section::Vertex* v) {
    segments_.emplace_back(u, v);
    cells_.Add(segments_.size() - 1, u->x, u->y, v->x, v->y);
  });
}
