// mesher_2d::InHouseMesher: the all-quadrilateral mesh. Every wire and open line keeps every
// second node; a quad-dominant mesh at twice the size on that coarse boundary is split, each
// triangle into 3 and each quadrilateral into 4 quadrilaterals, the middle node of a coarse
// boundary edge being the input node it dropped. The new inner nodes are then smoothed.
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "zyrbase/mesh/InHouseMesher.h"
#include "zyrbase/mesh/Mesher_2D_Stages.h"
#include "zyrbase/mesh/Predicates.h"
#include "zyrbase/mesh/TriEngine.h"

using data_2d::Element;
using data_2d::Node;

namespace mesher_2d {

namespace {

unsigned long long undirected(unsigned a, unsigned b) {
  if (a > b) std::swap(a, b);
  return (static_cast<unsigned long long>(a) << 32) | b;
}

// Calls f with the key of every cell of the box lo-hi in cells of the given size.
template <class F>
void forBoxCells(const double lo[2], const double hi[2], double cell, F f) {
  const long long x0 = stages::cellIndex(lo[0], cell), x1 = stages::cellIndex(hi[0], cell);
  const long long y0 = stages::cellIndex(lo[1], cell), y1 = stages::cellIndex(hi[1], cell);
  for (long long x = x0; x <= x1; ++x)
    for (long long y = y0; y <= y1; ++y) f(stages::cellKey(x, y));
}

// Segments bucketed in square cells, for the crossing test of the coarse segments.
class SegmentGrid {
 public:
  SegmentGrid(const std::vector<double>& xy, const std::vector<unsigned>& seg, double cell)
      : m_xy(xy), m_cell(cell > 0.0 ? cell : 1.0) {
    for (size_t k = 0; k + 1 < seg.size(); k += 2) add(seg[k], seg[k + 1]);
  }
  void add(unsigned a, unsigned b) {
    const size_t id = m_segments.size();
    m_segments.emplace_back(a, b);
    forCells(a, b, [&](long long key) { m_cells[key].push_back(id); });
  }
  // True when a-b properly crosses a listed segment.
  bool crosses(unsigned a, unsigned b) const {
    bool found = false;
    forCells(a, b, [&](long long key) {
      if (found) return;
      const auto it = m_cells.find(key);
      if (it == m_cells.end()) return;
      for (size_t id : it->second) {
        const auto [c, d] = m_segments[id];
        if (segments_cross(at(a), at(b), at(c), at(d))) {
          found = true;
          return;
        }
      }
    });
    return found;
  }

 private:
  const T_MESH_PAIR& at(unsigned i) const { return *reinterpret_cast<const T_MESH_PAIR*>(&m_xy[2 * static_cast<size_t>(i)]); }
  template <class F>
  void forCells(unsigned a, unsigned b, F f) const {
    const double* p = at(a);
    const double* q = at(b);
    const double lo[2] = {std::min(p[0], q[0]), std::min(p[1], q[1])};
    const double hi[2] = {std::max(p[0], q[0]), std::max(p[1], q[1])};
    forBoxCells(lo, hi, m_cell, f);
  }
  const std::vector<double>& m_xy;
  double m_cell;
  std::vector<std::pair<unsigned, unsigned>> m_segments;
  std::unordered_map<long long, std::vector<size_t>> m_cells;
};

// Nodes bucketed in square cells, for the test of the corners a coarse segment cuts off.
class CornerGrid {
 public:
  CornerGrid(const std::vector<double>& xy, double cell) : m_xy(xy), m_cell(cell > 0.0 ? cell : 1.0) {
    // A node of no finite position has no cell; the engine refuses it later.
    for (size_t v = 0; 2 * v + 1 < xy.size(); ++v)
      if (std::isfinite(xy[2 * v]) && std::isfinite(xy[2 * v + 1]))
        m_cells[stages::cellKey(stages::cellIndex(xy[2 * v], m_cell), stages::cellIndex(xy[2 * v + 1], m_cell))]
            .push_back(static_cast<unsigned>(v));
  }
  // True when a node other than a, b and c lies in the triangle a-b-c or on its sides: the
  // corner that the coarse segment a-c cuts off, b being the node it drops. The coarse mesh
  // does not see such a node (a whole hole can lie there), and the split, which puts b back,
  // lays its pieces over it.
  bool cornerHoldsNode(unsigned a, unsigned b, unsigned c) const {
    const double* p[3] = {at(a), at(b), at(c)};
    const double turn = tri_engine::orient2d(p[0], p[1], p[2]);
    if (turn == 0.0) return false;  // b on a-c: no corner is cut off
    const double sign = turn > 0.0 ? 1.0 : -1.0;
    double lo[2], hi[2];
    for (int k = 0; k < 2; ++k) {
      lo[k] = std::min({p[0][k], p[1][k], p[2][k]});
      hi[k] = std::max({p[0][k], p[1][k], p[2][k]});
    }
    bool found = false;
    forBoxCells(lo, hi, m_cell, [&](long long key) {
      const auto it = found ? m_cells.end() : m_cells.find(key);
      if (it == m_cells.end()) return;
      for (unsigned v : it->second) {
        if (v == a || v == b || v == c) continue;
        const double* q = at(v);
        if (q[0] < lo[0] || q[0] > hi[0] || q[1] < lo[1] || q[1] > hi[1]) continue;
        if (sign * tri_engine::orient2d(p[0], p[1], q) >= 0.0 && sign * tri_engine::orient2d(p[1], p[2], q) >= 0.0 &&
            sign * tri_engine::orient2d(p[2], p[0], q) >= 0.0) {
          found = true;
          return;
        }
      }
    });
    return found;
  }

 private:
  const double* at(unsigned i) const { return &m_xy[2 * static_cast<size_t>(i)]; }
  const std::vector<double>& m_xy;
  double m_cell;
  std::unordered_map<long long, std::vector<unsigned>> m_cells;
};

// One piece of a split element: its corner and the middles after and before it; the centre
// closes it. The piece is convex when the corner turns left and the centre lies left of the
// lines before->corner, corner->after and before->after.
struct SubQuad {
  const T_MESH_PAIR* corner;
  const T_MESH_PAIR* after;
  const T_MESH_PAIR* before;
};

bool piecesConvex(const SubQuad* parts, int count, const T_MESH_PAIR& centre) {
  for (int i = 0; i < count; ++i) {
    if (!stages::convexQuadrilateral(*parts[i].corner, *parts[i].after, centre, *parts[i].before)) return false;
  }
  return true;
}

double leftOf(const double* a, const double* b, const double* p) {
  return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
}

// The centroid of the region where every piece is convex: the bounding box of the pieces cut
// by the half-planes of their three lines. False when the region is empty.
bool convexCentre(const SubQuad* parts, int count, T_MESH_PAIR& centre) {
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (int i = 0; i < count; ++i)
    for (const T_MESH_PAIR* p : {parts[i].corner, parts[i].after, parts[i].before})
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], (*p)[k]);
        hi[k] = std::max(hi[k], (*p)[k]);
      }
  std::vector<std::array<double, 2>> region = {{lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}, {lo[0], hi[1]}};
  std::vector<std::array<double, 2>> cut;
  auto clip = [&](const double* a, const double* b) {
    cut.clear();
    for (size_t i = 0; i < region.size(); ++i) {
      const auto& p = region[i];
      const auto& r = region[(i + 1) % region.size()];
      const double sp = leftOf(a, b, p.data()), sr = leftOf(a, b, r.data());
      if (sp > 0.0) cut.push_back(p);
      if ((sp > 0.0) != (sr > 0.0)) {
        const double t = sp / (sp - sr);
        cut.push_back({p[0] + t * (r[0] - p[0]), p[1] + t * (r[1] - p[1])});
      }
    }
    region.swap(cut);
  };
  for (int i = 0; i < count && !region.empty(); ++i) {
    clip(*parts[i].corner, *parts[i].after);
    clip(*parts[i].before, *parts[i].corner);
    clip(*parts[i].before, *parts[i].after);
  }
  if (region.empty()) return false;
  // About the first corner of the region: products of positions far from the origin would
  // cancel to noise and put the centroid anywhere.
  const std::array<double, 2> o = region[0];
  double area = 0.0, cx = 0.0, cy = 0.0;
  for (size_t i = 0; i < region.size(); ++i) {
    const double p[2] = {region[i][0] - o[0], region[i][1] - o[1]};
    const double r[2] = {region[(i + 1) % region.size()][0] - o[0], region[(i + 1) % region.size()][1] - o[1]};
    const double w = p[0] * r[1] - r[0] * p[1];
    area += w;
    cx += (p[0] + r[0]) * w;
    cy += (p[1] + r[1]) * w;
  }
  if (!(area > 0.0)) return false;
  centre[0] = o[0] + cx / (3.0 * area);
  centre[1] = o[1] + cy / (3.0 * area);
  return true;
}

}  // namespace

bool InHouseMesher::all_quad(const std::vector<unsigned>& seg, const std::vector<unsigned>& hard,
                             const std::vector<double>& hardSize, double size) {
  const unsigned count = static_cast<unsigned>(m_nodes.size());
  std::vector<double> xy;
  xy.reserve(2 * count);
  for (const Node* n : m_nodes) {
    xy.push_back(n->uv().uv[0]);
    xy.push_back(n->uv().uv[1]);
  }
  // Refused by the engine on the quad-dominant path; a non-finite end would also have no
  // cells in the crossing grid.
  for (unsigned v : seg)
    if (v >= count || !std::isfinite(xy[2 * static_cast<size_t>(v)]) || !std::isfinite(xy[2 * static_cast<size_t>(v) + 1]))
      return false;

  // Closed-wire segments run one way; open-line segments are given both ways.
  std::unordered_set<unsigned long long> directed;
  for (size_t k = 0; k + 1 < seg.size(); k += 2)
    directed.insert((static_cast<unsigned long long>(seg[k]) << 32) | seg[k + 1]);
  std::vector<unsigned> next(count, ~0u);
  std::vector<std::vector<unsigned>> open(count);
  for (size_t k = 0; k + 1 < seg.size(); k += 2) {
    const unsigned a = seg[k], b = seg[k + 1];
    if (a == b) return false;
    if (directed.count((static_cast<unsigned long long>(b) << 32) | a)) {
      if (a < b) {
        open[a].push_back(b);
        open[b].push_back(a);
      }
      continue;
    }
    if (next[a] != ~0u) return false;  // two closed wires through one node
    next[a] = b;
  }

  // Kept nodes: the ends and branch points of the open lines, every second node of each.
  std::vector<char> keep(count, 0);
  std::vector<char> forced(count, 0);
  for (unsigned v = 0; v < count; ++v)
    if (!open[v].empty() && (open[v].size() != 2 || next[v] != ~0u)) forced[v] = 1;
  for (unsigned v : hard)
    if (v < count) forced[v] = 1;
  std::unordered_map<unsigned long long, unsigned> dropped;  // coarse segment -> middle input node
  std::vector<unsigned> coarseSeg;
  std::vector<char> visited(count, 0);
  std::unordered_set<unsigned long long> walked;  // first steps of the lines taken, both ways
  auto step = [](unsigned a, unsigned b) { return (static_cast<unsigned long long>(a) << 32) | b; };
  for (unsigned s = 0; s < count; ++s) {
    if (!forced[s] || open[s].empty()) continue;
    for (unsigned first : open[s]) {
      if (walked.count(step(s, first))) continue;
      std::vector<unsigned> line{s, first};
      while (!forced[line.back()]) {
        const unsigned v = line.back();
        if (visited[v]) return false;
        visited[v] = 1;
        line.push_back(open[v][0] == line[line.size() - 2] ? open[v][1] : open[v][0]);
      }
      walked.insert(step(s, first));
      walked.insert(step(line.back(), line[line.size() - 2]));
      if ((line.size() - 1) % 2 != 0) return false;  // an odd open line
      for (size_t i = 0; i + 2 < line.size(); i += 2) {
        keep[line[i]] = keep[line[i + 2]] = 1;
        dropped[undirected(line[i], line[i + 2])] = line[i + 1];
        for (auto [a, b] : {std::pair{line[i], line[i + 2]}, std::pair{line[i + 2], line[i]}}) {
          coarseSeg.push_back(a);
          coarseSeg.push_back(b);
        }
      }
    }
  }
  for (unsigned v = 0; v < count; ++v)
    if (!open[v].empty() && !forced[v] && !visited[v]) return false;  // a loop of open segments

  // Closed wires: of the two parities, one that keeps every forced node and whose coarse
  // segments cross nothing and cut off no corner with a node in it, dropping the nodes that
  // turn least.
  double longest = 0.0;
  for (size_t k = 0; k + 1 < seg.size(); k += 2)
    longest = std::max(longest, distance(m_nodes[seg[k]]->uv(), m_nodes[seg[k + 1]]->uv()));
  const SegmentGrid grid(xy, seg, 2.0 * longest);
  const CornerGrid cornerGrid(xy, 2.0 * longest);
  std::vector<char> onWire(count, 0);
  for (unsigned s = 0; s < count; ++s) {
    if (next[s] == ~0u || onWire[s]) continue;
    std::vector<unsigned> L;
    for (unsigned v = s; !onWire[v]; v = next[v]) {
      if (next[v] == ~0u) return false;  // not closed: the engine refuses it
      onWire[v] = 1;
      L.push_back(v);
    }
    if (next[L.back()] != s) return false;
    const size_t n = L.size();
    if (n % 2 != 0 || n < 4) return false;  // an odd wire, or one of two segments
    int best = -1;
    double bestTurn = 0.0;
    for (int parity = 0; parity < 2; ++parity) {
      bool fits = true;
      double turn = 0.0;
      for (size_t i = 0; i < n && fits; ++i) {
        const unsigned v = L[i];
        if (static_cast<int>(i % 2) == parity) {
          fits = !grid.crosses(v, L[(i + 2) % n]) && !cornerGrid.cornerHoldsNode(v, L[(i + 1) % n], L[(i + 2) % n]);
        } else {
          fits = !forced[v];
          const double a = vertex_angle(m_nodes[v]->uv(), m_nodes[L[(i + 1) % n]]->uv(), m_nodes[L[(i + n - 1) % n]]->uv());
          turn += std::fabs(180.0 - std::fabs(a));
        }
      }
      if (fits && (best < 0 || turn < bestTurn)) {
        best = parity;
        bestTurn = turn;
      }
    }
    if (best < 0) return false;
    for (size_t i = static_cast<size_t>(best); i < n; i += 2) {
      const unsigned a = L[i], b = L[(i + 1) % n], c = L[(i + 2) % n];
      keep[a] = 1;
      dropped[undirected(a, c)] = b;
      coarseSeg.push_back(a);
      coarseSeg.push_back(c);
    }
  }

  // The coarse input: the kept nodes and every node on no segment, in input order.
  std::vector<unsigned> coarseOf(count, ~0u);
  std::vector<unsigned> inputOf;
  std::vector<double> coarseXY;
  for (unsigned v = 0; v < count; ++v) {
    const bool onSegment = next[v] != ~0u || onWire[v] || !open[v].empty();
    if (onSegment && !keep[v]) continue;
    coarseOf[v] = static_cast<unsigned>(inputOf.size());
    inputOf.push_back(v);
    coarseXY.push_back(xy[2 * v]);
    coarseXY.push_back(xy[2 * v + 1]);
  }
  for (unsigned& v : coarseSeg) v = coarseOf[v];
  std::vector<unsigned> coarseHard;
  std::vector<double> coarseSize;
  for (size_t i = 0; i < hard.size(); ++i) {
    if (hard[i] >= count || coarseOf[hard[i]] == ~0u) return false;
    coarseHard.push_back(coarseOf[hard[i]]);
    if (i < hardSize.size()) coarseSize.push_back(2.0 * hardSize[i]);
  }
  Lists coarse;
  mesh_lists(coarseXY, coarseSeg, coarseHard, coarseSize, 2.0 * size, kQuadDominant, m_interrupt, coarse);
  if (coarse.code == tri_engine::kStopped) throw interrupt_exception();
  if (coarse.code != tri_engine::kDone) return false;
  // A given point in a dropped corner lies outside the coarse boundary and would be left out
  // of the mesh: the quad-dominant path keeps it.
  {
    std::vector<char> used(coarse.xy.size() / 2, 0);
    for (unsigned v : coarse.quad)
      if (v != kNoNode && v < used.size()) used[v] = 1;
    for (unsigned v : coarseHard)
      if (!used[v]) return false;
  }

  // The split. Nodes made here are destroyed again when a split element would be inverted.
  std::vector<Node*> made;
  std::vector<Element*> elements;
  auto newNode = [&](const T_MESH_PAIR& p) {
    made.push_back(new Node(p, 0, false, 0.0));
    return made.back();
  };
  const size_t coarseCount = coarse.xy.size() / 2;
  std::vector<Node*> node(coarseCount);
  for (size_t j = 0; j < coarseCount; ++j)
    node[j] = j < inputOf.size() ? m_nodes[inputOf[j]] : newNode({coarse.xy[2 * j], coarse.xy[2 * j + 1]});
  std::unordered_map<unsigned long long, Node*> middle;
  auto middleOf = [&](unsigned a, unsigned b) -> Node* {
    if (a < inputOf.size() && b < inputOf.size()) {
      const auto it = dropped.find(undirected(inputOf[a], inputOf[b]));
      if (it != dropped.end()) return m_nodes[it->second];
    }
    Node*& n = middle[undirected(a, b)];
    if (!n) n = newNode({(coarse.xy[2 * a] + coarse.xy[2 * b]) / 2.0, (coarse.xy[2 * a + 1] + coarse.xy[2 * b + 1]) / 2.0});
    return n;
  };
  // One coarse element around a centre: the corner, the middle after it, the centre, the middle
  // before it. Where a middle is a dropped input node that does not lie on the coarse edge, the
  // centre of the corners may fall outside the outline the pieces must fill; the centre is then
  // taken inside the region where every piece is convex. Answers the first corner whose middles
  // do not turn left around it (no centre helps there), -1 when split, -2 when no centre fits.
  auto splitElement = [&](const unsigned* q, int corners) -> int {
    Node* mid[4];
    for (int i = 0; i < corners; ++i) mid[i] = middleOf(q[i], q[(i + 1) % corners]);
    std::array<SubQuad, 4> parts;
    for (int i = 0; i < corners; ++i) {
      parts[i] = {&node[q[i]]->uv().uv, &mid[i]->uv().uv, &mid[(i + corners - 1) % corners]->uv().uv};
      if (!(triangle_quality(*parts[i].corner, *parts[i].after, *parts[i].before) > 0.0)) return i;
    }
    T_MESH_PAIR centre = {0.0, 0.0};
    for (int i = 0; i < corners; ++i)
      for (int k = 0; k < 2; ++k) centre[k] += coarse.xy[2 * q[i] + k] / corners;
    if (!piecesConvex(parts.data(), corners, centre) &&
        !(convexCentre(parts.data(), corners, centre) && piecesConvex(parts.data(), corners, centre)))
      return -2;
    Node* c = newNode(centre);
    for (int i = 0; i < corners; ++i)
      elements.push_back(new Element(node[q[i]], mid[i], c, mid[(i + corners - 1) % corners]));
    return -1;
  };
  bool sound = true;
  for (size_t e = 0; e + 3 < coarse.quad.size() && sound; e += 4) {
    const unsigned* q = &coarse.quad[e];
    const int corners = q[3] == kNoNode ? 3 : 4;
    const int k = splitElement(q, corners);
    if (k == -1) continue;
    // A coarse boundary node whose only element is a quadrilateral, beside a dropped corner:
    // the input boundary runs straight (or bends outward) there, so the piece at that corner
    // would be flat. A diagonal of the quadrilateral, the one from that corner first, gives the
    // node two elements; the two triangles also have other centres, where one quadrilateral
    // had none.
    sound = false;
    if (corners != 4) break;
    for (int d : {k >= 0 ? k % 2 : 0, k >= 0 ? (k + 1) % 2 : 1}) {
      const size_t elementMark = elements.size(), nodeMark = made.size();
      const unsigned first[3] = {q[d], q[d + 1], q[d + 2]};
      const unsigned second[3] = {q[d], q[d + 2], q[(d + 3) % 4]};
      sound = splitElement(first, 3) == -1 && splitElement(second, 3) == -1;
      if (sound) break;
      // Taken back: the pieces, their centres and the middle of the diagonal.
      for (size_t j = elementMark; j < elements.size(); ++j) delete elements[j];
      elements.resize(elementMark);
      for (size_t j = nodeMark; j < made.size(); ++j) delete made[j];
      made.resize(nodeMark);
      middle.erase(undirected(q[d], q[d + 2]));
    }
    if (!sound) break;
  }
  if (!sound) {
    for (Element* e : elements) delete e;
    for (Node* n : made) delete n;
    return false;
  }
  // Every input segment an edge, and the elements adding up to the area the wires enclose:
  // else a node inside a dropped corner changed the coarse domain.
  std::unordered_set<unsigned long long> edges;
  for (const Element* e : elements)
    for (int i = 0; i < 4; ++i) edges.insert(step(e->node(i)->id(), e->node((i + 1) % 4)->id()));
  double wireArea = 0.0;
  double sum = 0.0;
  for (size_t k = 0; k + 1 < seg.size() && sound; k += 2) {
    unsigned a = seg[k], b = seg[k + 1];
    const unsigned ia = static_cast<unsigned>(m_nodes[a]->id()), ib = static_cast<unsigned>(m_nodes[b]->id());
    const bool forward = edges.count(step(ia, ib)) > 0;
    if (!forward && !edges.count(step(ib, ia))) {
      sound = false;
      break;
    }
    // An open line, given both ways: its two sides cancel. Asked before the segment is turned
    // to the mesh's side, else a wire given clockwise would pass for one.
    if (directed.count(step(b, a))) continue;
    if (!forward) std::swap(a, b);
    // About the first node, so that a domain far from the origin keeps its digits.
    wireArea += stages::doubleAreaAbout(xy.data(), &xy[2 * a], &xy[2 * b]) / 2.0;
  }
  for (const Element* e : elements)
    for (int i = 0; i < 4; ++i)
      sum += stages::doubleAreaAbout(xy.data(), e->node(i)->uv().uv, e->node((i + 1) % 4)->uv().uv) / 2.0;
  if (!sound || !(std::fabs(sum - wireArea) <= 1e-9 * std::fabs(wireArea))) {
    for (Element* e : elements) delete e;
    for (Node* n : made) delete n;
    return false;
  }
  m_nodes.insert(m_nodes.end(), made.begin(), made.end());
  m_elements.insert(m_elements.end(), elements.begin(), elements.end());
  invalidate_node_grid();

  // Smoothing of the new inner nodes, taken back whole where it would fold an element or bend
  // a piece into a dart. It judges flat corners by their angles, so a small model is smoothed
  // at a span of about 1 as the quad-dominant stages are.
  const UnitScale unit(*this);
  const double area = element_area_sum();
  std::vector<data_2d::UV> saved;
  for (const Node* n : m_nodes) saved.push_back(n->uv());
  const size_t darts = stages::nonConvexQuadrilaterals(m_elements);
  smooth_mesh(3);
  if (!covers(area) || stages::nonConvexQuadrilaterals(m_elements) > darts) {
    for (size_t i = 0; i < m_nodes.size(); ++i) m_nodes[i]->set_uv(saved[i]);
    invalidate_node_grid();
  }
  return true;
}

}  // namespace mesher_2d
