// The triangle engine: Delaunay insertion of the input nodes in Hilbert-curve order with
// walking point location, recovery of the boundary segments by edge flips, inside and
// outside by a flood fill that changes side at the closed wires' segments, then quality and
// size refinement by off-centres and circumcentres that keeps the mesh constrained Delaunay.
//
// Storage: flat arrays, three entries per triangle. Edge k of triangle t runs from its
// vertex k + 1 to its vertex k + 2 (opposite vertex k); its neighbour entry is the
// half-edge 3u + j of the same edge in the neighbouring triangle u, and its segment entry
// the boundary segment lying on it (or -1). Insertion reuses the slots of the triangles it
// replaces, so no slot is ever freed and nothing is allocated per element.
#include "zyrbase/mesh/TriEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "zyrbase/mesh/Predicates.h"

namespace tri_engine {
namespace {

constexpr int kNext[3] = {1, 2, 0};
constexpr int kPrev[3] = {2, 0, 1};
constexpr int kPollEvery = 4096;
constexpr double kGrading = 0.35;     // growth of the local size per unit of distance
constexpr double kSizeFactor = 0.70;  // a triangle is too big when its circumradius exceeds this × size
constexpr double kFloor = 0.1;        // shortest edge, relative to the size, refined for angles
constexpr int kSmoothingPasses = 1;
constexpr double kSmoothBelow = 40.0;  // degrees: nodes of triangles with a smaller angle are smoothed
// The largest node coordinate taken: the quality test multiplies the three squared sides of a
// triangle, which overflows past about 1e51, where every triangle counts as too poor and the
// refinement never ends; past about 1e77 the exact predicates overflow on the far triangle.
constexpr double kFarthest = 1e50;
constexpr uint8_t kInside = 1;
constexpr uint8_t kTried = 2;  // refinement failed on it; not tried again while it lives

enum class Insert { Done, Duplicate, Blocked, Encroaches, TooClose };

// Hilbert-curve position of a cell of a 65536 × 65536 grid.
uint64_t hilbertKey(uint32_t x, uint32_t y) {
  const uint32_t n = 65536;
  uint64_t d = 0;
  for (uint32_t s = n / 2; s > 0; s /= 2) {
    const uint32_t rx = (x & s) ? 1u : 0u;
    const uint32_t ry = (y & s) ? 1u : 0u;
    d += static_cast<uint64_t>(s) * s * ((3u * rx) ^ ry);
    if (ry == 0) {
      if (rx == 1) {
        x = n - 1 - x;
        y = n - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return d;
}

inline double dist2(const double* a, const double* b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1];
  return dx * dx + dy * dy;
}

class Engine {
 public:
  explicit Engine(const Input& in) : m_in(in) {}
  int run(Result& out);

 private:
  // ---- input checks and the unique segments
  int checkInput(Result& out);
  // ---- triangulation
  void makeSuperTriangle();
  int newTriangle();
  void setTriangle(int t, int a, int b, int c);
  void link(int h, int g) {
    m_adj[h] = g;
    if (g >= 0) m_adj[g] = h;
  }
  const double* pt(int v) const { return &m_xy[2 * static_cast<size_t>(v)]; }
  int locate(const double* p, int t, bool stopAtSegments) const;
  Insert insert(const double* p, int vid, int t, bool refining, double minDist2, int* encroached);
  void flip(int h);
  int findEdge(int x, int y) const;
  // ---- segments
  int recoverSegments(Result& out);
  bool recoverSegment(int s, int& crossedSegment);
  void restoreDelaunay();
  // ---- inside and outside, refinement
  void floodFill();
  double localSize(const double* p, int t) const;
  bool isBad(int t, double& r2) const;
  bool refinementPoint(int t, double* p) const;
  int refine();
  void smooth();
  int flipToDelaunay();
  bool polled();
  void writeResult(Result& out) const;

  const Input& m_in;
  int m_n = 0;                       // input node count
  int m_super = 0;                   // first of the three far vertices
  std::vector<double> m_xy;          // vertex positions
  std::vector<double> m_size;        // local size at each vertex
  std::vector<int> m_vtri;           // a triangle at each vertex (-1 when not inserted)
  std::vector<int> m_vert, m_adj, m_seg;
  std::vector<uint8_t> m_flag;
  std::vector<uint32_t> m_gen;       // changes whenever the slot gets a new triangle
  std::vector<uint32_t> m_mark;      // visit stamps
  uint32_t m_stamp = 0;
  // unique segments: end points, and whether crossing one changes side
  std::vector<int> m_segA, m_segB;
  std::vector<uint8_t> m_segToggles;
  std::vector<unsigned> m_segColumns;  // input segment numbers, grouped by unique segment
  std::vector<int> m_segFirst;         // m_segColumns range of each unique segment
  double m_target = 1.0;
  double m_boundB2 = 1.0;  // (circumradius / shortest edge)^2 bound
  double m_offConst = 1.0;
  long m_insertions = 0;
  bool m_stopped = false;
  // scratch reused by every insertion and recovery
  std::vector<int> m_cavity, m_boundary, m_bndA, m_bndB, m_bndOut, m_bndSeg, m_created, m_startTri;
  std::vector<int> m_queue;
  std::vector<uint32_t> m_queueGen;
  std::vector<int> m_cross, m_newEdges;
};

// ---------------------------------------------------------------- input

int Engine::checkInput(Result& out) {
  const std::vector<double>& xy = *m_in.xy;
  const std::vector<unsigned>& seg = *m_in.seg;
  m_n = static_cast<int>(xy.size() / 2);
  const size_t segCount = seg.size() / 2;
  auto fail = [&](int code, const char* t1, const char* t2) {
    out.code = code;
    out.text1 = t1;
    out.text2 = t2;
    return code;
  };
  if (m_n <= 0 || segCount == 0) return fail(kNoArea, "The boundary encloses no area.", "No boundary segments.");
  for (size_t k = 0; k < 2 * segCount; ++k)
    if (seg[k] >= static_cast<unsigned>(m_n))
      return fail(kBadInput, "A boundary segment names a node that does not exist.", "Check the connectivity.");
  for (size_t k = 0; k < segCount; ++k)
    if (seg[2 * k] == seg[2 * k + 1])
      return fail(kBadInput, "A boundary segment starts and ends at the same node.", "Check the connectivity.");
  if (m_in.hard) {
    if (!m_in.hardSize || m_in.hardSize->size() != m_in.hard->size())
      return fail(kBadInput, "The hard nodes and their sizes do not match.", "Give one size per hard node.");
    for (unsigned h : *m_in.hard)
      if (h >= static_cast<unsigned>(m_n))
        return fail(kBadInput, "A hard node names a node that does not exist.", "Check the hard-node list.");
  }

  // Closed: every node has as many segments in as out (an open line is given both ways).
  {
    std::vector<int> balance(m_n, 0);
    for (size_t k = 0; k < segCount; ++k) {
      ++balance[seg[2 * k]];
      --balance[seg[2 * k + 1]];
    }
    for (int b : balance)
      if (b != 0) return fail(kNotClosed, "Boundary seeds are not closed.", "");
  }

  // Sizes: finite and above 0 for the target, finite and not negative for the hard nodes.
  m_target = m_in.size;
  if (!std::isfinite(m_target) || m_target <= 0.0)
    return fail(kBadSize, "The element size is not a finite positive value.", "");
  if (m_in.hardSize)
    for (double s : *m_in.hardSize)
      if (!std::isfinite(s) || s < 0.0) return fail(kBadSize, "A hard-node size is not a finite value of 0 or more.", "");

  // Nodes that become vertices: the segment ends and the hard nodes; their positions finite.
  m_xy.assign(xy.begin(), xy.end());
  m_vtri.assign(m_n, -2);  // -2: not a vertex, -1: a vertex not yet inserted
  for (unsigned v : seg) m_vtri[v] = -1;
  if (m_in.hard)
    for (unsigned v : *m_in.hard) m_vtri[v] = -1;
  for (int v = 0; v < m_n; ++v)
    if (m_vtri[v] == -1 && !(std::isfinite(xy[2 * v]) && std::isfinite(xy[2 * v + 1])))
      return fail(kBadInput, "A node position is not finite.", "Check the coordinates.");
  for (int v = 0; v < m_n; ++v)
    if (m_vtri[v] == -1 && !(std::fabs(xy[2 * v]) <= kFarthest && std::fabs(xy[2 * v + 1]) <= kFarthest))
      return fail(kBadInput, "A node position lies too far from the origin.", "Check the coordinates.");

  // Unique segments, each with the input columns lying on it.
  std::vector<unsigned> order(segCount);
  for (size_t k = 0; k < segCount; ++k) order[k] = static_cast<unsigned>(k);
  auto key = [&](unsigned k) {
    const unsigned a = seg[2 * k], b = seg[2 * k + 1];
    return std::make_pair(std::min(a, b), std::max(a, b));
  };
  std::sort(order.begin(), order.end(), [&](unsigned x, unsigned y) {
    const auto kx = key(x), ky = key(y);
    return kx != ky ? kx < ky : x < y;
  });
  for (size_t i = 0; i < segCount;) {
    size_t j = i;
    while (j < segCount && key(order[j]) == key(order[i])) ++j;
    m_segFirst.push_back(static_cast<int>(m_segColumns.size()));
    for (size_t k = i; k < j; ++k) m_segColumns.push_back(order[k]);
    m_segA.push_back(static_cast<int>(seg[2 * order[i]]));
    m_segB.push_back(static_cast<int>(seg[2 * order[i] + 1]));
    m_segToggles.push_back(((j - i) % 2) ? 1 : 0);
    i = j;
  }
  m_segFirst.push_back(static_cast<int>(m_segColumns.size()));
  return kDone;
}

// ---------------------------------------------------------------- triangulation

int Engine::newTriangle() {
  const int t = static_cast<int>(m_flag.size());
  m_vert.insert(m_vert.end(), 3, -1);
  m_adj.insert(m_adj.end(), 3, -1);
  m_seg.insert(m_seg.end(), 3, -1);
  m_flag.push_back(0);
  m_gen.push_back(0);
  m_mark.push_back(0);
  return t;
}

void Engine::setTriangle(int t, int a, int b, int c) {
  m_vert[3 * t] = a;
  m_vert[3 * t + 1] = b;
  m_vert[3 * t + 2] = c;
  ++m_gen[t];
  m_vtri[a] = m_vtri[b] = m_vtri[c] = t;
}

// Three far vertices whose triangle holds every node; they and their triangles are dropped
// from the result (the region they touch is outside every closed wire).
void Engine::makeSuperTriangle() {
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (int v = 0; v < m_n; ++v) {
    if (m_vtri[v] == -2) continue;
    for (int d = 0; d < 2; ++d) {
      lo[d] = std::min(lo[d], m_xy[2 * v + d]);
      hi[d] = std::max(hi[d], m_xy[2 * v + d]);
    }
  }
  const double cx = 0.5 * (lo[0] + hi[0]), cy = 0.5 * (lo[1] + hi[1]);
  const double m = std::max({hi[0] - lo[0], hi[1] - lo[1], 1e-300 + std::fabs(cx) * 1e-12, std::fabs(cy) * 1e-12});
  m_super = static_cast<int>(m_xy.size() / 2);
  const double far[6] = {cx - 20 * m, cy - 20 * m, cx + 20 * m, cy - 20 * m, cx, cy + 20 * m};
  m_xy.insert(m_xy.end(), far, far + 6);
  m_vtri.insert(m_vtri.end(), 3, -1);
  m_size.assign(m_xy.size() / 2, m_target);
  const int t = newTriangle();
  setTriangle(t, m_super, m_super + 1, m_super + 2);
}

// Visibility walk from triangle t to the triangle holding p (on its boundary included).
// Answers -1 when the walk would cross a segment (stopAtSegments) or leave the mesh.
int Engine::locate(const double* p, int t, bool stopAtSegments) const {
  const long cap = 4 * static_cast<long>(m_flag.size()) + 64;
  int turn = 0;
  for (long step = 0; step < cap; ++step) {
    const int* v = &m_vert[3 * t];
    bool moved = false;
    // A rotating first edge keeps the walk from circling.
    const int k0 = turn++ % 3;
    for (int i = 0; i < 3; ++i) {
      const int k = (k0 + i) % 3;
      if (orient2d(pt(v[kNext[k]]), pt(v[kPrev[k]]), p) < 0) {
        const int h = 3 * t + k;
        if ((stopAtSegments && m_seg[h] >= 0) || m_adj[h] < 0) return -1;
        t = m_adj[h] / 3;
        moved = true;
        break;
      }
    }
    if (!moved) return t;
  }
  return -1;
}

// Bowyer-Watson insertion of p as vertex vid (-1: a new vertex after the others): the triangles whose circumcircle holds p,
// reached from the one holding it without crossing a segment, are replaced by a fan round p.
// While refining, p is refused when it lies in a segment's diametral circle (encroached:
// that segment's half-edge), is closer than sqrt(minDist2) to a cavity vertex, or would
// leave the cavity not star-shaped.
Insert Engine::insert(const double* p, int vid, int t, bool refining, double minDist2, int* encroached) {
  t = locate(p, t, refining);
  if (t < 0) return Insert::Blocked;
  for (int i = 0; i < 3; ++i) {
    const double* q = pt(m_vert[3 * t + i]);
    if (q[0] == p[0] && q[1] == p[1]) return Insert::Duplicate;
  }
  ++m_stamp;
  m_cavity.clear();
  m_boundary.clear();
  m_cavity.push_back(t);
  m_mark[t] = m_stamp;
  for (size_t c = 0; c < m_cavity.size(); ++c) {
    const int u = m_cavity[c];
    for (int k = 0; k < 3; ++k) {
      const int h = 3 * u + k;
      if (m_seg[h] >= 0) {
        if (refining) {
          const double* a = pt(m_vert[3 * u + kNext[k]]);
          const double* b = pt(m_vert[3 * u + kPrev[k]]);
          if ((p[0] - a[0]) * (p[0] - b[0]) + (p[1] - a[1]) * (p[1] - b[1]) < 0) {
            if (encroached) *encroached = h;
            return Insert::Encroaches;
          }
        }
        m_boundary.push_back(h);
        continue;
      }
      const int g = m_adj[h];
      if (g < 0) {
        m_boundary.push_back(h);
        continue;
      }
      const int w = g / 3;
      if (m_mark[w] == m_stamp) continue;
      const int* wv = &m_vert[3 * w];
      if (incircle(pt(wv[0]), pt(wv[1]), pt(wv[2]), p) > 0) {
        m_mark[w] = m_stamp;
        m_cavity.push_back(w);
      } else {
        m_boundary.push_back(h);
      }
    }
  }
  if (refining) {
    for (int h : m_boundary) {
      const int a = m_vert[3 * (h / 3) + kNext[h % 3]], b = m_vert[3 * (h / 3) + kPrev[h % 3]];
      // A segment with the cavity on both sides (reached round its end) must stay.
      if (m_adj[h] >= 0 && m_mark[m_adj[h] / 3] == m_stamp) return Insert::Blocked;
      if (orient2d(pt(a), pt(b), p) <= 0) return Insert::Blocked;
      if (minDist2 > 0 && dist2(pt(a), p) < minDist2) return Insert::TooClose;
    }
  }

  // Save the boundary before the cavity slots are overwritten.
  const size_t nb = m_boundary.size();
  m_bndA.resize(nb);
  m_bndB.resize(nb);
  m_bndOut.resize(nb);
  m_bndSeg.resize(nb);
  for (size_t i = 0; i < nb; ++i) {
    const int h = m_boundary[i], u = h / 3, k = h % 3;
    m_bndA[i] = m_vert[3 * u + kNext[k]];
    m_bndB[i] = m_vert[3 * u + kPrev[k]];
    m_bndOut[i] = m_adj[h];
    m_bndSeg[i] = m_seg[h];
  }
  const uint8_t flag = m_flag[m_cavity[0]] & kInside;
  if (vid < 0) {
    vid = static_cast<int>(m_xy.size() / 2);
    m_xy.push_back(p[0]);
    m_xy.push_back(p[1]);
    m_vtri.push_back(-1);
    m_size.push_back(m_target);
  }
  if (m_startTri.size() < m_vtri.size()) m_startTri.resize(m_vtri.size() + m_vtri.size() / 2, -1);
  while (m_cavity.size() < nb) m_cavity.push_back(newTriangle());
  m_created.clear();
  for (size_t i = 0; i < nb; ++i) {
    const int u = m_cavity[i];
    setTriangle(u, vid, m_bndA[i], m_bndB[i]);
    m_flag[u] = flag;
    link(3 * u, m_bndOut[i]);
    m_seg[3 * u] = m_bndSeg[i];
    m_seg[3 * u + 1] = m_seg[3 * u + 2] = -1;
    m_startTri[m_bndA[i]] = u;
    m_created.push_back(u);
  }
  for (size_t i = 0; i < nb; ++i) {
    const int u = m_cavity[i];
    link(3 * u + 1, 3 * m_startTri[m_bndB[i]] + 2);
  }
  ++m_insertions;
  return Insert::Done;
}

// Flips the edge of half-edge h: triangles (p0, p1, p2) and (q, p2, p1) become
// (p0, p1, q) and (q, p2, p0).
void Engine::flip(int h) {
  const int t = h / 3, k = h % 3;
  const int g = m_adj[h];
  const int u = g / 3, j = g % 3;
  const int p0 = m_vert[3 * t + k], p1 = m_vert[3 * t + kNext[k]], p2 = m_vert[3 * t + kPrev[k]];
  const int q = m_vert[3 * u + j];
  const int outA = m_adj[3 * t + kNext[k]], segA = m_seg[3 * t + kNext[k]];  // (p2, p0)
  const int outB = m_adj[3 * t + kPrev[k]], segB = m_seg[3 * t + kPrev[k]];  // (p0, p1)
  const int outC = m_adj[3 * u + kNext[j]], segC = m_seg[3 * u + kNext[j]];  // (p1, q)
  const int outD = m_adj[3 * u + kPrev[j]], segD = m_seg[3 * u + kPrev[j]];  // (q, p2)
  setTriangle(t, p0, p1, q);
  setTriangle(u, q, p2, p0);
  link(3 * t, outC);
  m_seg[3 * t] = segC;
  link(3 * t + 2, outB);
  m_seg[3 * t + 2] = segB;
  link(3 * u, outA);
  m_seg[3 * u] = segA;
  link(3 * u + 2, outD);
  m_seg[3 * u + 2] = segD;
  link(3 * t + 1, 3 * u + 1);
  m_seg[3 * t + 1] = m_seg[3 * u + 1] = -1;
}

// A half-edge of the edge x-y, or -1. x must be a vertex away from the far triangle's rim.
int Engine::findEdge(int x, int y) const {
  const int start = m_vtri[x];
  int t = start;
  do {
    int i = 0;
    while (m_vert[3 * t + i] != x) ++i;
    if (m_vert[3 * t + kNext[i]] == y) return 3 * t + kPrev[i];
    if (m_vert[3 * t + kPrev[i]] == y) return 3 * t + kNext[i];
    const int g = m_adj[3 * t + kNext[i]];  // across (v[i+2], x): the next triangle round x
    if (g < 0) return -1;
    t = g / 3;
  } while (t != start);
  return -1;
}

// ---------------------------------------------------------------- segments

// Walks from a to b through the triangles the segment crosses. Each crossed edge goes into
// m_cross (as its two vertices); a node met on the segment or a crossed segment fails.
bool Engine::recoverSegment(int s, int& crossedSegment) {
  const int a = m_segA[s], b = m_segB[s];
  const double* pa = pt(a);
  const double* pb = pt(b);
  crossedSegment = -1;
  m_cross.clear();
  auto onSegment = [&](int v) {
    const double* pv = pt(v);
    return (pv[0] - pa[0]) * (pb[0] - pa[0]) + (pv[1] - pa[1]) * (pb[1] - pa[1]) > 0;
  };
  // The triangle round a whose wedge holds the direction to b.
  int t = m_vtri[a], h = -1;
  const int start = t;
  do {
    int i = 0;
    while (m_vert[3 * t + i] != a) ++i;
    const int x = m_vert[3 * t + kNext[i]], y = m_vert[3 * t + kPrev[i]];
    if (x == b) {
      h = 3 * t + kPrev[i];
      break;
    }
    if (y == b) {
      h = 3 * t + kNext[i];
      break;
    }
    const double ox = orient2d(pa, pb, pt(x)), oy = orient2d(pa, pb, pt(y));
    if ((ox == 0 && onSegment(x)) || (oy == 0 && onSegment(y))) return false;
    if (ox < 0 && oy > 0) {
      h = 3 * t + i;
      break;
    }
    t = m_adj[3 * t + kNext[i]] / 3;
  } while (t != start);
  if (h < 0) return false;
  if (m_vert[3 * (h / 3) + h % 3] != a) {
    // The edge a-b is there already.
    m_seg[h] = s;
    m_seg[m_adj[h]] = s;
    return true;
  }
  // Walk across the crossed edges up to b.
  for (;;) {
    if (m_seg[h] >= 0) {
      crossedSegment = m_seg[h];
      return false;
    }
    const int t0 = h / 3, k = h % 3;
    int right = m_vert[3 * t0 + kNext[k]], left = m_vert[3 * t0 + kPrev[k]];
    m_cross.push_back(right);
    m_cross.push_back(left);
    const int g = m_adj[h];
    const int u = g / 3, j = g % 3;
    const int z = m_vert[3 * u + j];
    if (z == b) break;
    const double oz = orient2d(pa, pb, pt(z));
    if (oz == 0) return false;
    // The next crossed edge is opposite the vertex that stays behind.
    const int behind = oz < 0 ? right : left;
    int i = 0;
    while (m_vert[3 * u + i] != behind) ++i;
    h = 3 * u + i;
  }
  // Flip crossed edges whose quadrilateral is convex until none crosses the segment.
  size_t head = 0;
  m_newEdges.clear();
  const size_t cap = 64 + 16 * m_cross.size() * m_cross.size();
  for (size_t iter = 0; head < m_cross.size(); ++iter) {
    if (iter > cap) return false;
    const int x = m_cross[head], y = m_cross[head + 1];
    head += 2;
    // A far vertex lies on the rim, where the walk round it stops: the edge is looked up
    // from its other end too (an edge from a far vertex to a node just inside a wire does
    // cross the wire's segment).
    int e = findEdge(x, y);
    if (e < 0) e = findEdge(y, x);
    if (e < 0 || m_adj[e] < 0) continue;
    const int t0 = e / 3, k = e % 3, g = m_adj[e];
    const int p0 = m_vert[3 * t0 + k], p1 = m_vert[3 * t0 + kNext[k]], p2 = m_vert[3 * t0 + kPrev[k]];
    const int q = m_vert[3 * (g / 3) + g % 3];
    if (orient2d(pt(p0), pt(p1), pt(q)) > 0 && orient2d(pt(q), pt(p2), pt(p0)) > 0) {
      flip(e);
      const bool ends = p0 == a || p0 == b || q == a || q == b;
      const double s0 = orient2d(pa, pb, pt(p0)), s1 = orient2d(pa, pb, pt(q));
      if (!ends && ((s0 < 0 && s1 > 0) || (s0 > 0 && s1 < 0))) {
        m_cross.push_back(p0);
        m_cross.push_back(q);
      } else {
        m_newEdges.push_back(p0);
        m_newEdges.push_back(q);
      }
    } else {
      m_cross.push_back(x);
      m_cross.push_back(y);
    }
    if (head > 4096 && head * 2 > m_cross.size()) {
      m_cross.erase(m_cross.begin(), m_cross.begin() + static_cast<long>(head));
      head = 0;
    }
  }
  const int e = findEdge(a, b);
  if (e < 0) return false;
  m_seg[e] = s;
  m_seg[m_adj[e]] = s;
  restoreDelaunay();
  return true;
}

// Lawson flips over the edges the recovery made, the segments excepted.
void Engine::restoreDelaunay() {
  while (!m_newEdges.empty()) {
    const int y = m_newEdges.back();
    m_newEdges.pop_back();
    const int x = m_newEdges.back();
    m_newEdges.pop_back();
    const int e = findEdge(x, y);
    // A segment stays, and an edge of the far triangle's rim has no triangle beyond it.
    if (e < 0 || m_seg[e] >= 0 || m_adj[e] < 0) continue;
    const int t = e / 3, g = m_adj[e];
    const int* v = &m_vert[3 * t];
    const int q = m_vert[3 * (g / 3) + g % 3];
    if (incircle(pt(v[0]), pt(v[1]), pt(v[2]), pt(q)) <= 0) continue;
    const int k = e % 3;
    const int p0 = v[k], p1 = v[kNext[k]], p2 = v[kPrev[k]];
    flip(e);
    const int outer[8] = {p1, q, q, p2, p2, p0, p0, p1};
    m_newEdges.insert(m_newEdges.end(), outer, outer + 8);
  }
}

int Engine::recoverSegments(Result& out) {
  std::vector<uint8_t> failed(m_segA.size(), 0);
  bool any = false;
  for (size_t s = 0; s < m_segA.size(); ++s) {
    int crossed = -1;
    if (!recoverSegment(static_cast<int>(s), crossed)) {
      failed[s] = 1;
      if (crossed >= 0) failed[crossed] = 1;
      any = true;
    }
  }
  if (!any) return kDone;
  out.code = kNodeOnSegment;
  out.text1 = "A node is located inside a edge, or two edges cross each other.";
  for (size_t s = 0; s < failed.size(); ++s)
    if (failed[s])
      for (int c = m_segFirst[s]; c < m_segFirst[s + 1]; ++c) out.failed.push_back(m_segColumns[c]);
  std::sort(out.failed.begin(), out.failed.end());
  return kNodeOnSegment;
}

// ---------------------------------------------------------------- inside, refinement

void Engine::floodFill() {
  ++m_stamp;
  std::vector<int> stack(1, m_vtri[m_super]);
  m_mark[stack[0]] = m_stamp;
  m_flag[stack[0]] = 0;
  while (!stack.empty()) {
    const int t = stack.back();
    stack.pop_back();
    for (int k = 0; k < 3; ++k) {
      const int g = m_adj[3 * t + k];
      if (g < 0) continue;
      const int u = g / 3;
      if (m_mark[u] == m_stamp) continue;
      m_mark[u] = m_stamp;
      const int s = m_seg[3 * t + k];
      const bool toggle = s >= 0 && m_segToggles[s];
      m_flag[u] = static_cast<uint8_t>((m_flag[t] & kInside) ^ (toggle ? kInside : 0));
      stack.push_back(u);
    }
  }
}

// The size wanted at p inside triangle t: the vertices' sizes graded linearly to the target.
double Engine::localSize(const double* p, int t) const {
  double h = m_target;
  for (int i = 0; i < 3; ++i) {
    const int v = m_vert[3 * t + i];
    h = std::min(h, m_size[v] + kGrading * std::sqrt(dist2(pt(v), p)));
  }
  return h;
}

// Too small an angle or too big for the local size; r2 := squared circumradius.
bool Engine::isBad(int t, double& r2) const {
  const double* a = pt(m_vert[3 * t]);
  const double* b = pt(m_vert[3 * t + 1]);
  const double* c = pt(m_vert[3 * t + 2]);
  const double ab = dist2(a, b), bc = dist2(b, c), ca = dist2(c, a);
  const double shortest = std::min({ab, bc, ca});
  const double area2 = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  if (!(area2 > 0)) {
    r2 = HUGE_VAL;
    return true;
  }
  r2 = ab * bc * ca / (4 * area2 * area2);  // (abc / 4A)^2 with area2 = 2A
  const double centroid[2] = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3};
  const double h = localSize(centroid, t);
  // Angles are refined only down to a tenth of the local size: where segments that stay whole
  // force small angles, no cascade of ever smaller triangles follows.
  if (r2 > m_boundB2 * shortest && shortest > kFloor * kFloor * h * h) return true;
  return r2 > kSizeFactor * kSizeFactor * h * h;
}

// The off-centre of the shortest edge when it is nearer to that edge than the circumcentre,
// else the circumcentre.
bool Engine::refinementPoint(int t, double* p) const {
  int i = 0;
  double best = HUGE_VAL;
  for (int k = 0; k < 3; ++k) {
    const double d = dist2(pt(m_vert[3 * t + kNext[k]]), pt(m_vert[3 * t + kPrev[k]]));
    if (d < best) {
      best = d;
      i = k;
    }
  }
  // Shortest edge p1-p2 opposite p0.
  const double* p1 = pt(m_vert[3 * t + kNext[i]]);
  const double* p2 = pt(m_vert[3 * t + kPrev[i]]);
  const double* p0 = pt(m_vert[3 * t + i]);
  const double bx = p2[0] - p1[0], by = p2[1] - p1[1];
  const double cx = p0[0] - p1[0], cy = p0[1] - p1[1];
  const double d = 2 * (bx * cy - by * cx);
  if (!(d > 0)) return false;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  const double cc[2] = {p1[0] + ux, p1[1] + uy};
  const double mid[2] = {0.5 * (p1[0] + p2[0]), 0.5 * (p1[1] + p2[1])};
  const double toCentre = std::sqrt(dist2(mid, cc));
  const double off = m_offConst * std::sqrt(b2);
  if (toCentre > off) {
    p[0] = mid[0] + (cc[0] - mid[0]) * (off / toCentre);
    p[1] = mid[1] + (cc[1] - mid[1]) * (off / toCentre);
  } else {
    p[0] = cc[0];
    p[1] = cc[1];
  }
  return std::isfinite(p[0]) && std::isfinite(p[1]);
}

bool Engine::polled() {
  if (m_insertions % kPollEvery == 0 && m_in.interrupt && m_in.interrupt()) m_stopped = true;
  return m_stopped;
}

int Engine::refine() {
  const double sinMin = std::sin(m_in.minAngle * std::numbers::pi / 180.0);
  m_boundB2 = 1.0 / (4 * sinMin * sinMin) * (1 - 1e-12);
  const double cosMin = std::cos(m_in.minAngle * std::numbers::pi / 180.0);
  m_offConst = 0.475 * std::sqrt((1 + cosMin) / (1 - cosMin));
  const double maxVertices = kMaxElements / 2 + 16;

  m_queue.clear();
  m_queueGen.clear();
  auto push = [&](int t) {
    double r2;
    if ((m_flag[t] & (kInside | kTried)) == kInside && isBad(t, r2)) {
      m_queue.push_back(t);
      m_queueGen.push_back(m_gen[t]);
    }
  };
  for (int t = 0; t < static_cast<int>(m_flag.size()); ++t) push(t);
  size_t head = 0;
  while (head < m_queue.size()) {
    const int t = m_queue[head];
    const uint32_t gen = m_queueGen[head];
    ++head;
    if (head > (1u << 20) && head * 2 > m_queue.size()) {
      m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<long>(head));
      m_queueGen.erase(m_queueGen.begin(), m_queueGen.begin() + static_cast<long>(head));
      head = 0;
    }
    if (m_gen[t] != gen || (m_flag[t] & kTried)) continue;
    double p[2];
    Insert r = Insert::Blocked;
    int encroached = -1;
    if (refinementPoint(t, p)) r = insert(p, -1, t, true, 0.0, &encroached);
    if (r == Insert::Encroaches) {
      // Segments stay whole: try the apex of the equilateral triangle on the encroached
      // segment instead, when no vertex is near it.
      const int* v = &m_vert[3 * (encroached / 3)];
      const double* a = pt(v[kNext[encroached % 3]]);
      const double* b = pt(v[kPrev[encroached % 3]]);
      const double h = std::sqrt(0.75);
      const double q[2] = {0.5 * (a[0] + b[0]) - h * (b[1] - a[1]), 0.5 * (a[1] + b[1]) + h * (b[0] - a[0])};
      const double len2 = dist2(a, b);
      r = insert(q, -1, t, true, 0.36 * len2, nullptr);
      if (r == Insert::Done && m_gen[t] == gen) {
        m_queue.push_back(t);
        m_queueGen.push_back(gen);
      }
    }
    if (r != Insert::Done) {
      if (m_gen[t] == gen) m_flag[t] |= kTried;
      continue;
    }
    const int vid = static_cast<int>(m_xy.size() / 2) - 1;
    m_size[vid] = localSize(pt(vid), m_created[0]);
    for (int u : m_created) {
      for (int i = 1; i < 3; ++i) {
        const int w = m_vert[3 * u + i];
        m_size[vid] = std::min(m_size[vid], m_size[w] + kGrading * std::sqrt(dist2(pt(w), pt(vid))));
      }
    }
    for (int u : m_created) push(u);
    if (polled()) return kStopped;
    if (static_cast<double>(vid) > maxVertices) return kBadSize;
  }
  return kDone;
}

// sin of the smallest angle (at most 60 degrees, so the order is the angles' order): twice
// the area over the product of the two longer edges.
double sinSmallest(const double* a, const double* b, const double* c) {
  const double area2 = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  if (!(area2 > 0)) return -1.0;
  double l[3] = {dist2(a, b), dist2(b, c), dist2(c, a)};
  std::sort(l, l + 3);
  return area2 / std::sqrt(l[1] * l[2]);
}

// Moves each new node to the mean of its neighbours where that raises the smallest angle
// round it; the input nodes never move. The triangles stay counter-clockwise, and the flips
// that follow only raise the smallest angle further, so no angle ends below the bound.
void Engine::smooth() {
  std::vector<int>& ring = m_cavity;
  m_queue.clear();
  const int first = m_super + 3, count = static_cast<int>(m_xy.size() / 2);
  // Only the nodes of triangles with an angle below kSmoothBelow move: one pass in triangle
  // order marks them (cheaper than walking round every node).
  std::vector<uint8_t> wanted(static_cast<size_t>(count), 0);
  const double limit = std::sin(kSmoothBelow * std::numbers::pi / 180.0);
  for (size_t t = 0; t < m_flag.size(); ++t) {
    if (!(m_flag[t] & kInside)) continue;
    const int* v = &m_vert[3 * t];
    if (sinSmallest(pt(v[0]), pt(v[1]), pt(v[2])) < limit) wanted[v[0]] = wanted[v[1]] = wanted[v[2]] = 1;
  }
  for (int v = first; v < count; ++v) {
    if (!wanted[v]) continue;
    ring.clear();
    const int t0 = m_vtri[v];
    int t = t0;
    do {
      int i = 0;
      while (m_vert[3 * t + i] != v) ++i;
      ring.push_back(m_vert[3 * t + kNext[i]]);
      t = m_adj[3 * t + kNext[i]] / 3;
    } while (t != t0 && ring.size() < 64);
    if (t != t0) continue;
    double p[2] = {0, 0};
    for (int w : ring) {
      p[0] += pt(w)[0];
      p[1] += pt(w)[1];
    }
    p[0] /= static_cast<double>(ring.size());
    p[1] /= static_cast<double>(ring.size());
    double before = HUGE_VAL, after = HUGE_VAL;
    for (size_t k = 0; k < ring.size(); ++k) {
      const double* a = pt(ring[k]);
      const double* b = pt(ring[(k + 1) % ring.size()]);
      before = std::min(before, sinSmallest(pt(v), a, b));
      after = std::min(after, orient2d(p, a, b) > 0 ? sinSmallest(p, a, b) : -1.0);
    }
    if (after > before) {
      m_xy[2 * static_cast<size_t>(v)] = p[0];
      m_xy[2 * static_cast<size_t>(v) + 1] = p[1];
      // Its triangles and their neighbours across the rim are checked for flips afterwards.
      int u = t0;
      do {
        int i = 0;
        while (m_vert[3 * u + i] != v) ++i;
        m_queue.push_back(u);
        u = m_adj[3 * u + kNext[i]] / 3;
      } while (u != t0);
    }
  }
}

// Lawson flips from the triangles in m_queue (those round the moved nodes) until every edge
// there that is no segment is locally Delaunay; each flip queues both new triangles.
int Engine::flipToDelaunay() {
  int flips = 0;
  while (!m_queue.empty()) {
    const int t = m_queue.back();
    m_queue.pop_back();
    for (int k = 0; k < 3; ++k) {
      const int h = 3 * t + k;
      if (m_seg[h] >= 0 || m_adj[h] < 0) continue;
      const int* v = &m_vert[3 * t];
      const int g = m_adj[h];
      if (incircle(pt(v[0]), pt(v[1]), pt(v[2]), pt(m_vert[3 * (g / 3) + g % 3])) > 0) {
        flip(h);
        ++flips;
        m_queue.push_back(t);
        m_queue.push_back(g / 3);
        break;
      }
    }
  }
  return flips;
}

void Engine::writeResult(Result& out) const {
  const int extra = static_cast<int>(m_xy.size() / 2) - m_super - 3;
  out.xy.resize(2 * static_cast<size_t>(m_n + extra));
  std::copy(m_in.xy->begin(), m_in.xy->begin() + 2 * m_n, out.xy.begin());
  std::copy(m_xy.begin() + 2 * (m_super + 3), m_xy.end(), out.xy.begin() + 2 * m_n);
  out.tri.clear();
  for (size_t t = 0; t < m_flag.size(); ++t) {
    if (!(m_flag[t] & kInside)) continue;
    for (int i = 0; i < 3; ++i) {
      const int v = m_vert[3 * t + i];
      out.tri.push_back(static_cast<unsigned>(v < m_super ? v : v - 3));
    }
  }
}

int Engine::run(Result& out) {
  if (checkInput(out) != kDone) return out.code;
  if (m_in.interrupt && m_in.interrupt()) return out.code = kStopped;

  // Sizes of the input vertices: the shortest segment at each, a hard node's own size.
  makeSuperTriangle();
  for (size_t s = 0; s < m_segA.size(); ++s) {
    const double len = std::sqrt(dist2(pt(m_segA[s]), pt(m_segB[s])));
    m_size[m_segA[s]] = std::min(m_size[m_segA[s]], len);
    m_size[m_segB[s]] = std::min(m_size[m_segB[s]], len);
  }
  if (m_in.hard)
    for (size_t i = 0; i < m_in.hard->size(); ++i)
      if ((*m_in.hardSize)[i] > 0) m_size[(*m_in.hard)[i]] = std::min(m_target, (*m_in.hardSize)[i]);

  // Insertion in Hilbert-curve order keeps each walk short.
  std::vector<std::pair<uint64_t, int>> order;
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (int v = 0; v < m_n; ++v) {
    if (m_vtri[v] != -1) continue;
    for (int d = 0; d < 2; ++d) {
      lo[d] = std::min(lo[d], m_xy[2 * v + d]);
      hi[d] = std::max(hi[d], m_xy[2 * v + d]);
    }
  }
  const double span = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  const double diag = std::hypot(hi[0] - lo[0], hi[1] - lo[1]);
  for (int v = 0; v < m_n; ++v) {
    if (m_vtri[v] != -1) continue;
    const double sx = span > 0 ? (m_xy[2 * v] - lo[0]) / span : 0.0;
    const double sy = span > 0 ? (m_xy[2 * v + 1] - lo[1]) / span : 0.0;
    order.emplace_back(hilbertKey(static_cast<uint32_t>(std::min(sx * 65535.0, 65535.0)),
                                  static_cast<uint32_t>(std::min(sy * 65535.0, 65535.0))),
                       v);
  }
  std::sort(order.begin(), order.end());
  auto coincident = [&]() {
    out.code = kCoincident;
    out.text1 = "Two nodes are coincident, or too close from each other.";
    return kCoincident;
  };
  int last = 0;
  for (const auto& entry : order) {
    const int v = entry.second;
    const double p[2] = {m_xy[2 * v], m_xy[2 * v + 1]};
    const Insert r = insert(p, v, last, false, 0.0, nullptr);
    if (r == Insert::Duplicate) return coincident();
    if (r != Insert::Done) {
      // Only positions beyond the range of the arithmetic get here.
      out.text1 = "The nodes could not be triangulated.";
      out.text2 = "Check the coordinates.";
      return out.code = kBadInput;
    }
    last = m_created[0];
    if (polled()) return out.code = kStopped;
  }

  // Nearest neighbours share a Delaunay edge: the closest pair is on one.
  const double tol2 = (kCoincidence * diag) * (kCoincidence * diag);
  for (size_t t = 0; t < m_flag.size(); ++t)
    for (int k = 0; k < 3; ++k) {
      const int a = m_vert[3 * t + kNext[k]], b = m_vert[3 * t + kPrev[k]];
      if (a < m_super && b < m_super && dist2(pt(a), pt(b)) < tol2) return coincident();
    }

  if (recoverSegments(out) != kDone) return out.code;
  floodFill();

  // The element count the sizes ask for, from the area of each triangle at its local size.
  double estimate = 0.0, area = 0.0;
  for (size_t t = 0; t < m_flag.size(); ++t) {
    if (!(m_flag[t] & kInside)) continue;
    const double* a = pt(m_vert[3 * t]);
    const double* b = pt(m_vert[3 * t + 1]);
    const double* c = pt(m_vert[3 * t + 2]);
    const double ar = 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
    const double centroid[2] = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3};
    const double h = localSize(centroid, static_cast<int>(t));
    area += ar;
    estimate += ar / (0.433 * h * h);
  }
  if (!(area > 0)) {
    out.code = kNoArea;
    out.text1 = "The boundary encloses no area.";
    out.text2 = "Check the closed wires.";
    return kNoArea;
  }
  if (!(estimate <= kMaxElements)) {
    out.code = kBadSize;
    out.text1 = "The sizes ask for too many elements.";
    return kBadSize;
  }
  const int r = refine();
  if (r != kDone) {
    out.code = r;
    if (r == kBadSize) out.text1 = "The sizes ask for too many elements.";
    return r;
  }
  for (int pass = 0; pass < kSmoothingPasses; ++pass) {
    smooth();
    flipToDelaunay();
  }
  writeResult(out);
  return kDone;
}

}  // namespace

int triangulate(const Input& in, Result& out) {
  out = Result();
  if (!in.xy || !in.seg) return out.code = kBadInput;
  Engine engine(in);
  const int code = engine.run(out);
  if (code != kDone) {
    out.xy.clear();
    out.tri.clear();
  }
  out.code = code;
  return code;
}

}  // namespace tri_engine
