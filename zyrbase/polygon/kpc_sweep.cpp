// Table building and the list operations of the scan-beam sweep.
#include "zyrbase/polygon/kpc_sweep.h"

#include <algorithm>
#include <cfloat>

namespace kpc_detail {

namespace {

struct Box {
  double xmin = DBL_MAX, ymin = DBL_MAX, xmax = -DBL_MAX, ymax = -DBL_MAX;
};

std::vector<Box> contourBoxes(const kpc_polygon* p) {
  std::vector<Box> boxes(static_cast<size_t>(p->num_contours));
  for (int c = 0; c < p->num_contours; ++c) {
    const kpc_vertex_list& v = p->contour[c];
    for (int i = 0; i < v.num_vertices; ++i) {
      Box& b = boxes[static_cast<size_t>(c)];
      b.xmin = std::min(b.xmin, v.vertex[i].x);
      b.xmax = std::max(b.xmax, v.vertex[i].x);
      b.ymin = std::min(b.ymin, v.vertex[i].y);
      b.ymax = std::max(b.ymax, v.vertex[i].y);
    }
  }
  return boxes;
}

// Boxes that only touch count as overlapping.
bool overlap(const Box& a, const Box& b) {
  return !(a.xmax < b.xmin || a.xmin > b.xmax) && !(a.ymax < b.ymin || a.ymin > b.ymax);
}

// Marks (negates the count of) contours that cannot meet the other polygon.
void preselect(kpc_polygon* subject, kpc_polygon* clip, kpc_op op) {
  const std::vector<Box> s = contourBoxes(subject);
  const std::vector<Box> c = contourBoxes(clip);
  std::vector<char> subjectHit(s.size(), 0);
  for (size_t j = 0; j < c.size(); ++j) {
    bool any = false;
    for (size_t i = 0; i < s.size(); ++i)
      if (overlap(s[i], c[j])) {
        any = true;
        subjectHit[i] = 1;
      }
    if (!any) clip->contour[j].num_vertices = -clip->contour[j].num_vertices;
  }
  if (op == kpc_op_intersection)
    for (size_t i = 0; i < s.size(); ++i)
      if (!subjectHit[i]) subject->contour[i].num_vertices = -subject->contour[i].num_vertices;
}

// A vertex is kept when a neighbour lies at another height; runs of equal y are dropped.
bool retained(const kpc_vertex* v, int i, int n) {
  const int before = i == 0 ? n - 1 : i - 1;
  const int after = i + 1 == n ? 0 : i + 1;
  return v[before].y != v[i].y || v[after].y != v[i].y;
}

// Index i taken round a cycle of m; the division only for indices more than a cycle out.
inline int wrap(int i, int m) {
  if (i >= 0 && i < m) return i;
  if (i >= m && i < 2 * m) return i - m;
  if (i < 0 && i >= -m) return i + m;
  return (i % m + m) % m;
}

// New horizontal state by current state and column (exists - 1) * 2 + parity.
int nextHorizontalState(int current, int exists, int parity) {
  static const int table[3][6] = {{1, 2, 2, 1, 0, 0}, {0, 0, 0, 0, 2, 2}, {0, 0, 0, 0, 1, 1}};
  return table[current][(exists - 1) * 2 + parity];
}

struct BoundarySteps {
  BoundaryStep step[4][36 * 16];

  BoundarySteps() {
    for (int op = 0; op < 4; ++op)
      for (unsigned state = 0; state < 36; ++state)
        for (unsigned input = 0; input < 16; ++input)
          step[op][state * 16 + input] = classify(static_cast<kpc_op>(op), state, input);
  }

  static BoundaryStep classify(kpc_op op, unsigned state, unsigned input) {
    int parity[2] = {int(state & 1u), int(state >> 1 & 1u)};
    int horiz[2] = {int(state >> 2) % 3, int(state >> 2) / 3};
    int above[2] = {int(input & 1u), int(input >> 1 & 1u)};
    int below[2] = {int(input >> 2 & 1u), int(input >> 3 & 1u)};
    int exists[2];
    for (int k = 0; k < 2; ++k) exists[k] = above[k] + 2 * below[k];
    if (!exists[kClip] && !exists[kSubject]) return BoundaryStep{static_cast<unsigned char>(state), 0};

    bool contributing;
    if (op == kpc_op_xor) {
      contributing = exists[kClip] || exists[kSubject];
    } else {
      const int want = (op == kpc_op_union) ? 0 : 1;
      contributing = (exists[kClip] && (parity[kSubject] == want || horiz[kSubject])) ||
                     (exists[kSubject] && (parity[kClip] == want || horiz[kClip])) ||
                     (exists[kClip] && exists[kSubject] && parity[kClip] == parity[kSubject]);
    }
    int q[4][2];  // below-left, below-right, above-left, above-right per kind
    for (int k = 0; k < 2; ++k) {
      const int p = parity[k], h = horiz[k] != 0, a = above[k], bl = below[k];
      q[0][k] = p ^ h;
      q[1][k] = p ^ h ^ bl;
      q[2][k] = p;
      q[3][k] = p ^ a;
    }
    int vclass = 0;
    for (int w = 0; w < 4; ++w) vclass += (inResult(op, q[w][kClip], q[w][kSubject]) ? 1 : 0) << w;
    for (int k = 0; k < 2; ++k) {
      parity[k] ^= above[k];
      if (exists[k]) horiz[k] = nextHorizontalState(horiz[k], exists[k], parity[k]);
    }
    const unsigned next = unsigned(parity[kClip]) | unsigned(parity[kSubject]) << 1 |
                          unsigned(horiz[kClip] + 3 * horiz[kSubject]) << 2;
    return BoundaryStep{static_cast<unsigned char>(next),
                        static_cast<unsigned char>(vclass | (contributing ? kContributing : 0))};
  }
};

}  // namespace

const BoundaryStep* boundarySteps(kpc_op op) {
  static const BoundarySteps steps;
  return steps.step[static_cast<unsigned>(op) & 3u];
}

bool Sweep::build(kpc_op op, kpc_polygon* subject, kpc_polygon* clip) {
  op_ = op;
  resultBits_ = 0;
  for (int c = 0; c < 2; ++c)
    for (int sub = 0; sub < 2; ++sub) resultBits_ |= unsigned(inResult(op, c, sub) != 0) << (2 * c + sub);
  const bool noSubject = subject->num_contours == 0;
  const bool noClip = clip->num_contours == 0;
  if ((noSubject && noClip) || (noSubject && (op == kpc_op_intersection || op == kpc_op_difference)) ||
      (noClip && op == kpc_op_intersection))
    return false;

  if ((op == kpc_op_intersection || op == kpc_op_difference) && !noSubject && !noClip) preselect(subject, clip, op);

  // Every field of every edge is written while the tables are built: no clearing pass first.
  const size_t subjectEdges = noSubject ? 0 : retainedCount(subject);
  const size_t total = subjectEdges + (noClip ? 0 : retainedCount(clip));
  edgeTable_.reset(new Edge[total]);
  size_t next = 0;
  if (!noSubject) buildTables(subject, kSubject, edgeTable_.get(), next);
  if (!noClip) buildTables(clip, kClip, edgeTable_.get(), next);
  if (bounds_.empty()) return false;
  buildMinima();
  return true;
}

size_t Sweep::retainedCount(const kpc_polygon* p) {
  size_t total = 0;
  for (int c = 0; c < p->num_contours; ++c) {
    const kpc_vertex_list& v = p->contour[c];
    for (int i = 0; i < v.num_vertices; ++i)
      if (retained(v.vertex, i, v.num_vertices)) ++total;
  }
  return total;
}

void Sweep::buildTables(kpc_polygon* p, int kind, Edge* table, size_t& next) {
  for (int c = 0; c < p->num_contours; ++c) {
    kpc_vertex_list& contour = p->contour[c];
    if (contour.num_vertices < 0) {
      contour.num_vertices = -contour.num_vertices;
      continue;
    }
    scratch_.clear();
    scratch_.reserve(static_cast<size_t>(contour.num_vertices));
    for (int i = 0; i < contour.num_vertices; ++i)
      if (retained(contour.vertex, i, contour.num_vertices)) scratch_.push_back(contour.vertex[i]);
    const int m = static_cast<int>(scratch_.size());
    const kpc_vertex* kept = scratch_.data();
    auto y = [&](int i) { return kept[wrap(i, m)].y; };
    auto at = [&](int i) { return kept[wrap(i, m)]; };

    // Bounds rise from each local minimum, forwards (i, i+1, ...) and backwards (i, i-1, ...).
    for (int pass = 0; pass < 2; ++pass) {
      const int step = pass == 0 ? 1 : -1;
      for (int i = 0; i < m; ++i) {
        const bool starts = pass == 0 ? (y(i - 1) >= y(i) && y(i + 1) > y(i)) : (y(i - 1) > y(i) && y(i + 1) >= y(i));
        if (!starts) continue;
        int edges = 1;
        for (int top = i + step; y(top + step) > y(top); top += step) ++edges;
        Edge* e = &table[next];
        next += static_cast<size_t>(edges);
        int v = i;
        for (int j = 0; j < edges; ++j) {
          Edge& ej = e[j];
          ej.bottom = at(v);
          ej.x_bottom = ej.bottom.x;
          v += step;
          ej.top = at(v);
          ej.dx = (ej.top.x - ej.bottom.x) / (ej.top.y - ej.bottom.y);
          ej.x_top = 0.0;
          ej.kind = static_cast<signed char>(kind);
          ej.carries[kAbove][kClip] = ej.carries[kAbove][kSubject] = 0;
          ej.carries[kBelow][kClip] = ej.carries[kBelow][kSubject] = 0;
          ej.bundle_state[kAbove] = ej.bundle_state[kBelow] = kUnbundled;
          ej.out[kAbove] = ej.out[kBelow] = nullptr;
          ej.prev = ej.next = nullptr;
          ej.bound_last = j + 1 == edges;
          ej.next_at_min = nullptr;
          ej.side[kClip] = (op_ == kpc_op_difference) ? kRight : kLeft;
          ej.side[kSubject] = kLeft;
        }
        bounds_.push_back(e);
      }
    }
  }
}

void Sweep::buildMinima() {
  // Bounds by the height of their minimum; those of one height in the order they were built.
  // The heights go along with the indices: the sort reads no edge.
  struct Key {
    double y;
    size_t index;
  };
  std::vector<Key> order(bounds_.size());
  for (size_t i = 0; i < bounds_.size(); ++i) order[i] = Key{bounds_[i]->bottom.y, i};
  std::sort(order.begin(), order.end(),
            [](const Key& a, const Key& b) { return a.y < b.y || (!(b.y < a.y) && a.index < b.index); });
  minima_.clear();
  // Each bound inserted into its minimum's list goes behind every bound of no greater bottom x
  // and slope, so the list is the minimum's bounds in a stable order of the two. Sorted so at
  // once: inserted one by one, many bounds at one height (the strips of a slicing, all starting
  // on one line) walked a list that grew with them, 16,000 strips took 1.2 s. Bounds whose x or
  // slope is no number, which no order takes, are inserted one by one as before.
  std::vector<Edge*> group;
  const auto link = [this, &group]() {
    const bool comparable = std::none_of(group.begin(), group.end(), [](const Edge* b) {
      return std::isnan(b->bottom.x) || std::isnan(b->dx);
    });
    if (comparable) {
      std::stable_sort(group.begin(), group.end(), [](const Edge* a, const Edge* b) {
        return a->bottom.x < b->bottom.x || (a->bottom.x == b->bottom.x && a->dx < b->dx);
      });
      Edge** at = &minima_.back().first;
      for (Edge* b : group) {
        *at = b;
        at = &b->next_at_min;
      }
      *at = nullptr;
    } else {
      for (Edge* b : group) insertBound(minima_.back().first, b);
    }
    group.clear();
  };
  for (const Key& key : order) {
    Edge* bound = bounds_[key.index];
    if (minima_.empty() || minima_.back().y < bound->bottom.y) {
      if (!group.empty()) link();
      minima_.push_back(Minimum{bound->bottom.y, nullptr});
    }
    group.push_back(bound);
  }
  if (!group.empty()) link();
}

void Sweep::insertBound(Edge*& first, Edge* bound) {
  // Ordered by bottom x, then slope; an equal bound goes behind those already there.
  Edge** link = &first;
  while (*link && ((*link)->bottom.x < bound->bottom.x ||
                   ((*link)->bottom.x == bound->bottom.x && (*link)->dx <= bound->dx)))
    link = &(*link)->next_at_min;
  bound->next_at_min = *link;
  *link = bound;
}

void Sweep::addToAet(Edge* e, Edge* after) {
  // The bounds of one minimum come ordered by bottom x, then slope: every edge that the search
  // from the head would pass before reaching `after` orders no later than `after`, so no later
  // than e, and the search may as well start there. Not so for values that do not compare.
  const auto comparable = [](const Edge* b) { return !std::isnan(b->x_bottom) && !std::isnan(b->dx); };
  if (after && !(comparable(after) && comparable(e))) after = nullptr;
  Edge* prev = after;
  Edge* cur = after ? after->next : aet_;
  // Before the first edge with a greater x, or equal x and greater slope.
  while (cur && !(e->x_bottom < cur->x_bottom || (e->x_bottom == cur->x_bottom && e->dx < cur->dx))) {
    prev = cur;
    cur = cur->next;
  }
  e->prev = prev;
  e->next = cur;
  if (cur) cur->prev = e;
  if (prev)
    prev->next = e;
  else
    aet_ = e;
}

namespace {

bool lowerCrossing(const Intersection& a, const Intersection& b) { return a.point.y < b.point.y; }

// Sorts by height, equal heights in their given order, through a buffer the caller keeps:
// insertion sort for short lists, else merges of runs sorted that way.
void sortByHeight(std::vector<Intersection>& v, std::vector<Intersection>& buffer) {
  const size_t n = v.size();
  const size_t run = 16;
  for (size_t lo = 0; lo < n; lo += run) {
    const size_t hi = std::min(n, lo + run);
    for (size_t i = lo + 1; i < hi; ++i) {
      const Intersection x = v[i];
      size_t j = i;
      for (; j > lo && lowerCrossing(x, v[j - 1]); --j) v[j] = v[j - 1];
      v[j] = x;
    }
  }
  if (n <= run) return;
  buffer.resize(n);
  std::vector<Intersection>* from = &v;
  std::vector<Intersection>* to = &buffer;
  for (size_t width = run; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(n, lo + width), hi = std::min(n, lo + 2 * width);
      // std::merge takes from the first range on ties: the order stays stable.
      std::merge(from->begin() + std::ptrdiff_t(lo), from->begin() + std::ptrdiff_t(mid),
                 from->begin() + std::ptrdiff_t(mid), from->begin() + std::ptrdiff_t(hi),
                 to->begin() + std::ptrdiff_t(lo), lowerCrossing);
    }
    std::swap(from, to);
  }
  if (from != &v) std::copy(from->begin(), from->end(), v.begin());
}

}  // namespace

void Sweep::removeEnded(Edge* e) {
  Edge* prev = e->prev;
  Edge* next = e->next;
  if (prev)
    prev->next = next;
  else
    aet_ = next;
  if (next) next->prev = prev;
  // A bundle head that ends hands its output to the tail beside it.
  if (e->bundle_state[kBelow] == kHead && prev && prev->bundle_state[kBelow] == kTail) {
    prev->out[kBelow] = e->out[kBelow];
    prev->bundle_state[kBelow] = kUnbundled;
    if (prev->prev && prev->prev->bundle_state[kBelow] == kTail) prev->bundle_state[kBelow] = kHead;
  }
}

size_t Sweep::crossLeftward(const Sorted* st, size_t pos, Edge* e, double dy, std::vector<Intersection>& found) {
  for (; pos > 0 && !passes(e, st[pos - 1]); --pos) {
    const Sorted& s = st[pos - 1];
    const double den = (s.x_top - s.x_bottom) - (e->x_top - e->x_bottom);
    if (std::fabs(den) <= DBL_EPSILON) break;
    // The two meet within the beam. Edges bundled at its bottom by the slope tolerance can part
    // by far more than their crossing partner's distance over a tall beam, and the table's order
    // then disagrees with their x at the bottom: the plain fraction lies outside 0..1 and put
    // the point on the lines' extensions, up to several times the inputs' size away.
    const double r = std::clamp((e->x_bottom - s.x_bottom) / den, 0.0, 1.0);
    found.push_back(Intersection{{s.edge, e}, {s.x_bottom + r * (s.x_top - s.x_bottom), r * dy}});
  }
  return pos;
}

void Sweep::advanceToTop(double yb, double yt) {
  const double dy = yt - yb;
  // The sorted-edge list by x at the top of the beam, walked from its rightmost entry
  // leftward: the first count entries of st, st[count - 1] the rightmost. Its storage,
  // sorted_, only grows; st and capacity follow it.
  Sorted* st = sorted_.data();
  size_t capacity = sorted_.size();
  std::vector<Intersection>& found = found_;
  size_t count = 0;
  found.clear();
  for (Edge* e = aet_; e;) {
    Edge* next = e->next;
    // An edge that ends here carries nothing above, so it never enters the sorted list.
    if (e->top.y == yb) {
      removeEnded(e);
      e = next;
      continue;
    }
    e->x_top = (e->top.y == yt) ? e->top.x : xAt(*e, yt);
    if (e->bundle_state[kAbove] == kHead || e->carries[kAbove][kClip] || e->carries[kAbove][kSubject]) {
      if (count == capacity) {
        sorted_.resize(2 * count + 16);
        st = sorted_.data();
        capacity = sorted_.size();
      }
      // Mostly e ends up rightmost, crossing nothing: the walk leftward only when it does not.
      size_t pos = count;
      if (pos > 0 && !passes(e, st[pos - 1])) {
        pos = crossLeftward(st, pos, e, dy, found);
        for (size_t k = count; k > pos; --k) st[k] = st[k - 1];
      }
      st[pos] = Sorted{e, e->x_bottom, e->x_top, e->dx};
      ++count;
    }
    e = next;
  }
  // By height; equal heights keep the order in which they were found.
  if (found.size() > 1) sortByHeight(found, sortBuffer_);
  crossings_.swap(found);
}

bool Sweep::neighbours(const Edge* e0, const Edge* e1) {
  // Only the tails of e1's bundle may lie between the two.
  for (const Edge* e = e0->next; e; e = e->next) {
    if (e == e1) return true;
    if (e->bundle_state[kAbove] != kTail) return false;
  }
  return false;
}

void Sweep::swapBundles(Edge* e0, Edge* e1) {
  // e0's bundle: e0 and, when it is a head, the tails directly before it.
  Edge* first0 = e0;
  if (e0->bundle_state[kAbove] == kHead)
    while (first0->prev && first0->prev->bundle_state[kAbove] == kTail) first0 = first0->prev;
  Edge* before = first0->prev;
  Edge* after = e1->next;
  Edge* first1 = e0->next;
  if (!first1) return;
  if (before)
    before->next = first1;
  else
    aet_ = first1;
  first1->prev = before;
  e1->next = first0;
  first0->prev = e1;
  e0->next = after;
  if (after) after->prev = e0;
}

void Sweep::prepareNextBeam(double yt) {
  for (Edge* e = aet_; e;) {
    Edge* next = e->next;
    Edge* succ = e->bound_last ? nullptr : e + 1;
    Edge* keeper = (e->top.y == yt && succ) ? succ : e;
    keeper->out[kBelow] = e->out[kAbove];
    keeper->bundle_state[kBelow] = e->bundle_state[kAbove];
    keeper->carries[kBelow][kClip] = e->carries[kAbove][kClip];
    keeper->carries[kBelow][kSubject] = e->carries[kAbove][kSubject];
    if (keeper == succ) {
      // The successor takes the edge's place in the table.
      Edge* prev = e->prev;
      if (prev)
        prev->next = succ;
      else
        aet_ = succ;
      if (next) next->prev = succ;
      succ->prev = prev;
      succ->next = next;
    } else {
      e->x_bottom = e->x_top;
    }
    e->out[kAbove] = nullptr;
    e = next;
  }
}

}  // namespace kpc_detail
