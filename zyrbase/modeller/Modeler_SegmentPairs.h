// Internal to the modeller's sources: the pairs of segments, of different owners, whose boxes
// overlap, found through a uniform grid of the boxes instead of by comparing every pair. The
// curve intersection and the section Booleans widen each segment's box by what their tests let
// a point stray from it, so the pairs found hold every pair those tests could accept.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zyrbase/math/math_lib.h"

namespace modeler_pairs {

struct Box {
  double lo[2];
  double hi[2];
};

inline bool Overlap(const Box& p, const Box& q) {
  return p.lo[0] <= q.hi[0] && q.lo[0] <= p.hi[0] && p.lo[1] <= q.hi[1] && q.lo[1] <= p.hi[1];
}

// Calls visit(i, j) once for every pair of boxes of different owners that overlap; boxes
// spanning too many cells are paired directly, and boxes that are not all finite are compared
// pair by pair.
template <class Visit>
void ForCandidatePairs(const std::vector<Box>& boxes, const std::vector<int>& owners, Visit visit) {
  const size_t n = boxes.size();
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  double sizeSum = 0.0;
  bool finite = true;
  for (const Box& b : boxes) {
    for (int k = 0; k < 2; ++k) {
      finite = finite && std::isfinite(b.lo[k]) && std::isfinite(b.hi[k]);
      lo[k] = std::min(lo[k], b.lo[k]);
      hi[k] = std::max(hi[k], b.hi[k]);
    }
    sizeSum += std::max(b.hi[0] - b.lo[0], b.hi[1] - b.lo[1]);
  }
  const double extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  // Cells about as large as a typical segment, and no more than 4096 across the whole extent.
  const double cell = std::max(sizeSum / double(n), extent / 4096.0);
  auto pairUp = [&](size_t i, size_t j) {
    if (owners[i] != owners[j] && Overlap(boxes[i], boxes[j])) visit(i, j);
  };
  if (!finite || !(cell > 0.0) || !std::isfinite(cell)) {
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) pairUp(i, j);
    return;
  }
  auto cellOf = [&](double v, int k) { return std::int64_t(std::floor((v - lo[k]) / cell)); };
  constexpr std::int64_t kMaxCellsPerSegment = 1024;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells;
  std::vector<std::int64_t> range(4 * n);
  std::vector<size_t> wide;
  for (size_t i = 0; i < n; ++i) {
    std::int64_t* r = &range[4 * i];
    r[0] = cellOf(boxes[i].lo[0], 0);
    r[1] = cellOf(boxes[i].hi[0], 0);
    r[2] = cellOf(boxes[i].lo[1], 1);
    r[3] = cellOf(boxes[i].hi[1], 1);
    if ((r[1] - r[0] + 1) * (r[3] - r[2] + 1) > kMaxCellsPerSegment) {
      wide.push_back(i);
      continue;
    }
    for (std::int64_t x = r[0]; x <= r[1]; ++x)
      for (std::int64_t y = r[2]; y <= r[3]; ++y) cells[x * 8192 + y].push_back(std::uint32_t(i));
  }
  // A pair of boxes meets in several cells; it is visited in the one that holds the lower
  // corner of their common part.
  for (const auto& entry : cells) {
    const std::vector<std::uint32_t>& list = entry.second;
    for (size_t p = 0; p < list.size(); ++p) {
      for (size_t q = p + 1; q < list.size(); ++q) {
        const size_t i = list[p], j = list[q];
        const std::int64_t x = std::max(range[4 * i], range[4 * j]);
        const std::int64_t y = std::max(range[4 * i + 2], range[4 * j + 2]);
        if (x * 8192 + y == entry.first) pairUp(i, j);
      }
    }
  }
  std::vector<char> isWide(n, 0);
  for (const size_t w : wide) isWide[w] = 1;
  for (const size_t w : wide)
    for (size_t j = 0; j < n; ++j)
      if (j != w && (!isWide[j] || j > w)) pairUp(w, j);
}

// Where segments p-q and u-v cross, as math_lib::intersect_line_line_2d answers it (parameters
// xi along p-q and eta along u-v, within the zero tolerance of the ends), except that they count
// as parallel where the sine of their angle is within the zero tolerance, at any size. That
// function's test bounds the cross product of the unscaled directions, which segments shorter
// than about 1e-3 (small sections, chords of small circles in a model in metres) never pass,
// while sides thousands long a rounding off each other's line have a sine of 1e-15 but a cross
// product above the tolerance, and their crossing is then a quotient of rounding errors anywhere
// along them. The parameters may run up to the zero tolerance past the ends, which on long
// segments is more than the model's tolerance (0.01 past one 1e4 long): a crossing of the line
// of a segment just past its end is no crossing of it, so a crossing counts only within
// `tolerance` of both segments.
inline bool Crossing(const double p[2], const double q[2], const double u[2], const double v[2], double tolerance,
                     double& xi, double& eta) {
  const double lp = math_lib::distance_2d(p, q), lu = math_lib::distance_2d(u, v);
  if (math_lib::is_zero(lp) || math_lib::is_zero(lu)) return false;
  const double den = (u[0] - v[0]) * (p[1] - q[1]) - (p[0] - q[0]) * (u[1] - v[1]);
  if (!math_lib::is_not_zero(den / (lp * lu))) return false;
  xi = ((v[0] - u[0]) * (u[1] - p[1]) + (u[0] - p[0]) * (u[1] - v[1])) / den;
  eta = ((u[0] - p[0]) * (p[1] - q[1]) + (q[0] - p[0]) * (u[1] - p[1])) / den;
  const auto within = [](double r) {
    return (r > 0.0 || math_lib::is_zero(r)) && (r < 1.0 || math_lib::is_zero(r - 1.0));
  };
  const auto past = [](double r) { return r < 0.0 ? -r : r > 1.0 ? r - 1.0 : 0.0; };
  return within(xi) && within(eta) && past(xi) * lp <= tolerance && past(eta) * lu <= tolerance;
}

// Whether the end p lies inside segment a-b: strictly between its ends by the cosine test of
// math_lib::is_in_line_2d, and within `tolerance` of the segment. The cosine test alone takes an
// end well off a long segment for a point of it (one 3.5 off the middle of a side 1e4 long).
inline bool EndInside(const double a[2], const double b[2], const double p[2], double tolerance) {
  return math_lib::is_in_line_2d(a, b, p, 1e-6) && math_lib::distance_segment_point_2d(a, b, p) <= tolerance;
}

}  // namespace modeler_pairs
