// Working structures of the scan-beam sweep shared by the contour clip and the strip clip:
// edge tables of rising bounds, local minima, the active edge table with its bundles, the
// crossings of each scan beam, and the output chains. Internal to the library.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"

namespace kpc_detail {

enum { kClip = 0, kSubject = 1 };
enum { kAbove = 0, kBelow = 1 };
enum { kLeft = 0, kRight = 1 };
enum { kUnbundled = 0, kHead = 1, kTail = 2 };

struct OutVertex {
  double x;
  double y;
  OutVertex* next;
};

// An output contour: end[] are the two ends of its vertex chain. For a strip, end[] head its
// left and right vertex lists and tail[] end them.
struct OutContour {
  int active;
  int hole;
  OutVertex* end[2];
  OutContour* next;
  OutContour* owner;
  OutVertex* tail[2];
};

struct Edge {
  kpc_vertex bottom;
  kpc_vertex top;
  double x_bottom;
  double x_top;
  double dx;
  OutContour* out[2];
  Edge* prev;
  Edge* next;
  Edge* next_at_min;
  // Flags and states of 0 to 2, kept small: the edge tables are the clip's largest storage.
  signed char kind;
  signed char carries[2][2];  // [level][kind]
  signed char side[2];        // [kind]
  signed char bundle_state[2];
  signed char bound_last;  // the bound's top edge; the others have their successor at this + 1
};

// x of edge e at height y between its ends. An edge whose height is so small against its
// width that its slope dx overflows to infinity, as a horizontal edge's would, takes its x
// from the fraction of its height, which stays between its ends. Every other edge keeps the
// plain product with dx.
inline double xAt(const Edge& e, double y) {
  if (std::isfinite(e.dx)) return e.bottom.x + e.dx * (y - e.bottom.y);
  return e.bottom.x + (e.top.x - e.bottom.x) * ((y - e.bottom.y) / (e.top.y - e.bottom.y));
}

struct Intersection {
  Edge* edge[2];
  kpc_vertex point;  // y counts from the bottom of the scan beam
};

// Bottom, right, left and top wedges (or below-left, below-right, above-left, above-right
// quadrants) in the result: the vertex classes of the action tables.
enum VertexClass {
  kNone = 0, kExtMax = 1, kExtLeft = 2, kTopEdge = 3, kExtRight = 4, kRightEdge = 5,
  kIntMaxMin = 6, kIntMin = 7, kExtMin = 8, kExtMaxMin = 9, kLeftEdge = 10,
  kIntLeft = 11, kBottomEdge = 12, kIntRight = 13, kIntMax = 14, kFull = 15
};

// The edge's four carry flags, each 0 or 1, as the bits of 0 to 15: above clip, above subject,
// below clip, below subject. On little-endian machines one load and a multiplication that
// gathers byte i's low bit into bit 24 + i.
inline unsigned carryBits(const Edge& e) {
  if constexpr (std::endian::native == std::endian::little) {
    static_assert(sizeof e.carries == sizeof(std::uint32_t));
    std::uint32_t w;
    std::memcpy(&w, e.carries, sizeof w);
    return (w * 0x01020408u) >> 24;
  } else {
    return unsigned(e.carries[kAbove][kClip]) | unsigned(e.carries[kAbove][kSubject]) << 1 |
           unsigned(e.carries[kBelow][kClip]) << 2 | unsigned(e.carries[kBelow][kSubject]) << 3;
  }
}

// Classification of an edge at a scan-beam boundary by the state to its left (clip and
// subject parity, bits 0 and 1, and their horizontal states, 4 * (clip + 3 * subject)) and
// its input (carries above of clip and subject, bits 0 and 1, carries below, bits 2 and 3).
struct BoundaryStep {
  unsigned char next;    // state to the right of the edge
  unsigned char vclass;  // VertexClass, with kContributing when the edge contributes
};
enum { kContributing = 16 };
// The 36 * 16 steps of an operation, state * 16 + input.
const BoundaryStep* boundarySteps(kpc_op op);

// One clip's sweep: builds the tables, then walks the scan beams and hands every contributing
// boundary vertex and crossing to the output policy.
class Sweep {
 public:
  // Steps that decide the empty results and build the tables. Answers false when the result
  // is empty; the subject and clip polygons have their counts restored either way.
  bool build(kpc_op op, kpc_polygon* subject, kpc_polygon* clip);

  // Output policy: startBoundary(), boundary(vclass, edge, yb) for each contributing edge of
  // a boundary, crossing(vclass, e0, e1, ix, iy) for each crossing that both edges carry.
  template <class Output>
  void run(Output& out);

  Edge* aet() const { return aet_; }

 private:
  // Retained vertices (those with a neighbour at another height) of the polygon's unmarked contours.
  static size_t retainedCount(const kpc_polygon* p);
  // Fills the table from slot `next` on with the polygon's bounds and records them in bounds_.
  void buildTables(kpc_polygon* p, int kind, Edge* table, size_t& next);
  // Groups the bounds by the height of their minimum, ascending.
  void buildMinima();
  static void insertBound(Edge*& first, Edge* bound);
  // Inserts e into the active edge table; the search starts after `after` (the bound of the
  // same minimum inserted just before, which orders no later than e), else at the table's head.
  void addToAet(Edge* e, Edge* after);
  // Edges ending at yb leave the table, the others get their x at yt, and the crossings of
  // the beam yb..yt are found, lowest first, in one walk over the table.
  void advanceToTop(double yb, double yt);
  // Takes edge e, which ends at the bottom of the beam, out of the table.
  void removeEnded(Edge* e);
  // True when e1's bundle follows e0 directly in the active edge table.
  static bool neighbours(const Edge* e0, const Edge* e1);
  void swapBundles(Edge* e0, Edge* e1);
  void prepareNextBeam(double yt);

  struct Minimum {
    double y;
    Edge* first;  // bounds ordered by bottom x, then slope
  };
  // An edge of the sorted-edge list of one scan beam.
  struct Sorted {
    Edge* edge;
    double x_bottom, x_top, dx;
  };
  // True when edge e, entering the sorted list from the right, stays right of s: it lies no
  // further left at the top of the beam, or runs parallel to s.
  static bool passes(const Edge* e, const Sorted& s) { return e->x_top >= s.x_top || e->dx == s.dx; }
  // Walks e leftward from slot pos of the sorted list, recording a crossing with each entry it
  // passes, and answers the slot it stops at.
  static size_t crossLeftward(const Sorted* st, size_t pos, Edge* e, double dy, std::vector<Intersection>& found);

  kpc_op op_ = kpc_op_difference;
  // kpc_detail::inResult of op_ for clip state c and subject state s in bit 2c + s.
  unsigned resultBits_ = 0;
  // One table for the edges of both polygons, each bound's edges in consecutive slots.
  std::unique_ptr<Edge[]> edgeTable_;
  std::vector<kpc_vertex> scratch_;  // the retained vertices of the contour being built
  std::vector<Edge*> bounds_;     // first edges of the bounds, in the order they were built
  std::vector<Minimum> minima_;   // ascending heights
  Edge* aet_ = nullptr;
  // Per-beam work arrays, kept for the whole clip so that their storage is reused.
  std::vector<Intersection> crossings_;
  std::vector<Intersection> found_;
  std::vector<Intersection> sortBuffer_;
  std::vector<Sorted> sorted_;
};

// Elements handed out one at a time from blocks that double in size, all released with the
// arena: a clip makes O(log n) allocations for n elements, and the elements never move.
template <class T>
class Arena {
 public:
  T* make(const T& value) {
    if (used_ == capacity_) {
      // The block is owned before the list grows, and the counts change once both succeeded.
      const size_t capacity = capacity_ ? 2 * capacity_ : 64;
      std::unique_ptr<T[]> block(new T[capacity]);
      blocks_.push_back(std::move(block));
      capacity_ = capacity;
      used_ = 0;
    }
    T* at = &blocks_.back()[used_++];
    *at = value;
    return at;
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

// Output chains live in pools that the call frees as a whole.
class OutPool {
 public:
  OutVertex* vertex(double x, double y) { return vertices_.make(OutVertex{x, y, nullptr}); }
  OutContour* contour() {
    return contours_.make(OutContour{1, 0, {nullptr, nullptr}, nullptr, nullptr, {nullptr, nullptr}});
  }

 private:
  Arena<OutVertex> vertices_;
  Arena<OutContour> contours_;
};

// Quadrant (or wedge) membership combined over the two polygons per operation.
inline int inResult(kpc_op op, int clipState, int subjectState) {
  switch (op) {
    case kpc_op_difference:
    case kpc_op_intersection:
      return clipState && subjectState;
    case kpc_op_xor:
      return clipState ^ subjectState;
    case kpc_op_union:
    default:
      return clipState || subjectState;
  }
}

template <class Output>
void Sweep::run(Output& out) {
  // Local copies: the sweep's stores to the edges' byte flags might otherwise stand for
  // stores to the members.
  const kpc_op op = op_;
  const unsigned resultBits = resultBits_;
  auto inResult = [resultBits](int clipState, int subjectState) {
    return static_cast<int>(resultBits >> (2 * clipState + subjectState) & 1u);
  };
  // Parities of clip and subject to the left of the edge reached, in bits 0 and 1; the
  // horizontal states above them.
  const BoundaryStep* const steps = boundarySteps(op);
  unsigned state = op == kpc_op_difference ? kRight : kLeft;
  // The scan beams run between the distinct heights of the retained vertices. Each such height
  // is a local minimum's or the top of an edge that is active below it, so the next one is
  // the least of the next minimum and the active edges' tops above the current one.
  auto minimum = minima_.begin();
  double yb = minimum->y;
  for (;;) {
    // Bounds that start at this height enter the active edge table.
    if (minimum != minima_.end() && minimum->y == yb) {
      Edge* after = nullptr;
      for (Edge* e = minimum->first; e; e = e->next_at_min) {
        addToAet(e, after);
        after = e;
      }
      ++minimum;
    }
    bool hasNext = minimum != minima_.end() && minimum->y > yb;
    double yt = hasNext ? minimum->y : yb;
    if (!aet_) {
      if (!hasNext) break;
      yb = yt;
      continue;
    }

    // Coincident edges that continue above form bundles; two of one polygon cancel.
    // Sets the edge's own carry above (whether it continues above) and clears the rest.
    auto open = [&yb, &yt, &hasNext](Edge* e) {
      const double top = e->top.y;
      if (top > yb && (!hasNext || top < yt)) {
        yt = top;
        hasNext = true;
      }
      const int k = e->kind;
      const signed char own = top != yb;
      e->carries[kAbove][k] = own;
      e->carries[kAbove][!k] = 0;
      e->bundle_state[kAbove] = kUnbundled;
      return own != 0;
    };
    Edge* u = aet_;
    open(aet_);
    for (Edge* e = aet_->next; e; e = e->next) {
      if (!open(e)) continue;
      if (std::abs(u->x_bottom - e->x_bottom) <= 1e-7 && std::abs(u->dx - e->dx) <= 1e-7 && u->top.y != yb) {
        const int k = e->kind;
        e->carries[kAbove][k] = 1 ^ u->carries[kAbove][k];
        e->carries[kAbove][!k] = u->carries[kAbove][!k];
        e->bundle_state[kAbove] = kHead;
        u->carries[kAbove][kClip] = 0;
        u->carries[kAbove][kSubject] = 0;
        u->bundle_state[kAbove] = kTail;
      }
      u = e;
    }

    // Classify every edge at the boundary and emit the contributing vertices. The parities
    // carry over from the beam below; the horizontal states start afresh.
    state &= 3u;
    out.startBoundary();
    for (Edge* e = aet_; e; e = e->next) {
      const unsigned input = carryBits(*e);
      if (!input) continue;
      const BoundaryStep step = steps[state * 16 + input];
      e->side[kClip] = static_cast<signed char>(state & 1u);
      e->side[kSubject] = static_cast<signed char>(state >> 1 & 1u);
      state = step.next;
      if (step.vclass & kContributing) out.boundary(step.vclass & 15, e, yb);
    }

    // The last boundary leaves nothing to sweep.
    if (!hasNext) break;
    advanceToTop(yb, yt);
    Intersection* const crossings = crossings_.data();  // not resized while the beam is crossed
    const size_t crossingCount = crossings_.size();
    for (size_t next = 0; next < crossingCount; ++next) {
      // Three or more edges through one point get crossing heights that differ by rounding
      // only, and the lowest may belong to two bundles that are not neighbours yet: swapping
      // those would tear the active table apart. Such a crossing waits until the ones after
      // it have made its bundles neighbours (one of them always has).
      size_t ready = next;
      while (ready < crossingCount && !neighbours(crossings[ready].edge[0], crossings[ready].edge[1])) ++ready;
      if (ready == crossingCount) break;
      std::rotate(crossings + next, crossings + ready, crossings + ready + 1);
      const Intersection& it = crossings[next];
      Edge* e0 = it.edge[0];
      Edge* e1 = it.edge[1];
      if ((e0->carries[kAbove][kClip] || e0->carries[kAbove][kSubject]) &&
          (e1->carries[kAbove][kClip] || e1->carries[kAbove][kSubject])) {
        int in[2];
        for (int k = 0; k < 2; ++k) {
          const int a0 = e0->carries[kAbove][k], a1 = e1->carries[kAbove][k];
          in[k] = (a0 && !e0->side[k]) || (a1 && e1->side[k]) || (!a0 && !a1 && e0->side[k] && e1->side[k]);
        }
        auto wedge = [&](int k, int flip0, int flip1) {
          return in[k] ^ (flip0 ? e0->carries[kAbove][k] : 0) ^ (flip1 ? e1->carries[kAbove][k] : 0);
        };
        const int vclass = inResult(wedge(kClip, 0, 0), wedge(kSubject, 0, 0)) +
                           2 * inResult(wedge(kClip, 0, 1), wedge(kSubject, 0, 1)) +
                           4 * inResult(wedge(kClip, 1, 0), wedge(kSubject, 1, 0)) +
                           8 * inResult(wedge(kClip, 1, 1), wedge(kSubject, 1, 1));
        out.crossing(vclass, e0, e1, it.point.x, it.point.y + yb);
      }
      // The crossing swaps which side of each edge the other polygon lies on.
      for (int k = 0; k < 2; ++k) {
        const int a0 = e0->carries[kAbove][k], a1 = e1->carries[kAbove][k];
        if (a0) e1->side[k] = !e1->side[k];
        if (a1) e0->side[k] = !e0->side[k];
      }
      swapBundles(e0, e1);
    }
    prepareNextBeam(yt);
    yb = yt;
  }
}

}  // namespace kpc_detail
