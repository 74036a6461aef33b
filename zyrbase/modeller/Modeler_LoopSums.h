// Internal to the section builder (not part of the library's interface): the segments of a
// loop's edges, looked up once, and the loop's angle sum about a point through a tree of runs
// of segments by their boxes. The construction and the topology sum the angles of loops about
// many points: a point outside a run's box sees the run under the angle from its first vertex
// to its last.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/modeller/Modeler_Section.h"

namespace modeler_loops {

// The segments of a loop's edges as vertex pairs. Incomplete when an edge or a vertex is
// missing.
struct LoopSegments {
  using Segment = std::pair<const Section::Vertex*, const Section::Vertex*>;
  bool complete = true;
  std::vector<Segment> segments;
  // The segments run head to tail round to the first, through finite vertices.
  bool closed = false;

  // The angle sum about c over every segment. About a point outside the box of a run of
  // segments, every vertex of the run lies in one open half-plane, so the run's angles add up
  // to the angle from its first vertex to its last (up to some 1e-13 degree a segment): a
  // closed loop is summed through a tree of runs by their boxes, which takes a few runs where
  // the plain sum takes every segment. The two agree but for that rounding, far below the
  // margins the sums are judged by (15 and 345, 350 degrees).
  double angleSum(const double c[2]) const {
    if (!closed) return plainSum(c, 0, segments.size());
    // Outside the whole loop's box the one run goes from the first vertex back to it: 0.
    const Run& loopRun = runs_.front();
    if (c[0] < loopRun.box[0] || c[0] > loopRun.box[2] || c[1] < loopRun.box[1] || c[1] > loopRun.box[3]) return 0.0;
    double sum = 0.0;
    size_t pending[64];
    size_t count = 0;
    pending[count++] = 0;
    while (count > 0) {
      const Run& run = runs_[pending[--count]];
      if (c[0] < run.box[0] || c[0] > run.box[2] || c[1] < run.box[1] || c[1] > run.box[3]) {
        const Section::Vertex* u = segments[run.first].first;
        const Section::Vertex* v = segments[run.last - 1].second;
        sum += exact_angles::Seen(c[0], c[1], u->x, u->y, v->x, v->y);
      } else if (run.halves[0] == 0) {
        sum += plainSum(c, run.first, run.last);
      } else {
        pending[count++] = run.halves[1];
        pending[count++] = run.halves[0];
      }
    }
    return sum;
  }

  // Finds whether the loop is closed and, when it is, builds the tree of runs.
  void index() {
    closed = complete && !segments.empty() && segments.back().second == segments.front().first;
    for (size_t k = 0; closed && k < segments.size(); ++k) {
      const Section::Vertex* v = segments[k].first;
      if (k + 1 < segments.size() && segments[k].second != segments[k + 1].first) closed = false;
      if (!std::isfinite(v->x) || !std::isfinite(v->y)) closed = false;
    }
    if (closed) build(0, segments.size());
  }

 private:
  // Segments first .. last - 1 with the box of their vertices; a run of more than kLeaf
  // segments has two halves (run indices), a shorter one none (0).
  struct Run {
    size_t first, last;
    double box[4];
    size_t halves[2];
  };
  static constexpr size_t kLeaf = 8;

  double plainSum(const double c[2], size_t first, size_t last) const {
    double sum = 0.0;
    for (size_t k = first; k < last; ++k) {
      const Segment& s = segments[k];
      sum += exact_angles::Seen(c[0], c[1], s.first->x, s.first->y, s.second->x, s.second->y);
    }
    return sum;
  }

  // The halving keeps the depth at log2 of the count, far below the 64 pending runs.
  size_t build(size_t first, size_t last) {
    const size_t at = runs_.size();
    runs_.push_back({first, last, {0.0, 0.0, 0.0, 0.0}, {0, 0}});
    double box[4] = {segments[first].first->x, segments[first].first->y, segments[first].first->x,
                     segments[first].first->y};
    for (size_t k = first; k < last; ++k)
      for (const Section::Vertex* v : {segments[k].first, segments[k].second}) {
        box[0] = std::min(box[0], v->x);
        box[1] = std::min(box[1], v->y);
        box[2] = std::max(box[2], v->x);
        box[3] = std::max(box[3], v->y);
      }
    std::copy(box, box + 4, runs_[at].box);
    if (last - first > kLeaf) {
      const size_t middle = first + (last - first) / 2;
      const size_t lower = build(first, middle);
      const size_t upper = build(middle, last);
      runs_[at].halves[0] = lower;
      runs_[at].halves[1] = upper;
    }
    return at;
  }

  std::vector<Run> runs_;
};

// The loop's segments, its edges taken by the size of their ids, as the traced loops list
// them; incomplete (and summed no further) at the first missing edge or vertex.
LoopSegments SegmentsOf(const Section& section, const Section::Loop& loop);

}  // namespace modeler_loops
