// mesher_2d::InHouseMesher: the triangle engine and the quadrilateral stages composed into
// the library's concrete mesher.
#include "zyrbase/mesh/InHouseMesher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "zyrbase/mesh/Mesher_2D_Stages.h"
#include "zyrbase/mesh/TriEngine.h"

using data_2d::Element;
using data_2d::Node;
using data_2d::Wire;

namespace mesher_2d {

namespace {

unsigned long long edgeKey(unsigned a, unsigned b) { return (static_cast<unsigned long long>(a) << 32) | b; }

// Every element edge is shared with the element beside it, or is a segment of a wire run with
// the mesh on its left: no node hangs in the middle of an edge. (A triangle of no area that a
// stage drops leaves its three edges unmatched while the areas still add up.)
bool conforming(const std::vector<Element*>& elements, const std::vector<Wire*>& wires) {
  using Edge = std::pair<const Node*, const Node*>;
  struct EdgeHash {
    size_t operator()(const Edge& e) const {
      return std::hash<const void*>()(e.first) * 31u + std::hash<const void*>()(e.second);
    }
  };
  std::unordered_set<Edge, EdgeHash> edges;
  for (const Element* e : elements)
    for (int i = 0; i < e->node_count(); ++i) edges.insert({e->node(i), e->node((i + 1) % e->node_count())});
  std::unordered_set<Edge, EdgeHash> segments;
  for (const Wire* w : wires)
    for (size_t k = 0; k + 1 < w->nodes().size(); ++k) segments.insert({w->nodes()[k], w->nodes()[k + 1]});
  for (const Edge& e : edges)
    if (!edges.count({e.second, e.first}) && !segments.count(e)) return false;
  return true;
}

// About the element's first corner, so that an element far from the origin keeps its digits.
double signedArea(const Element* e) {
  double a = 0.0;
  const int n = e->node_count();
  const double* o = e->node(0)->uv().uv;
  for (int i = 1; i + 1 < n; ++i) a += stages::doubleAreaAbout(o, e->node(i)->uv().uv, e->node(i + 1)->uv().uv);
  return a / 2.0;
}

// Keys along a Z-order curve through the bounding box of the nodes: the stages walk the mesh
// from neighbour to neighbour, and objects made in key order lie near their neighbours in
// memory, which keeps large meshes from waiting on the memory.
class ZOrder {
 public:
  explicit ZOrder(const std::vector<double>& xy) {
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
      m_lo[0] = std::min(m_lo[0], xy[i]);
      m_hi[0] = std::max(m_hi[0], xy[i]);
      m_lo[1] = std::min(m_lo[1], xy[i + 1]);
      m_hi[1] = std::max(m_hi[1], xy[i + 1]);
    }
  }
  uint64_t key(double x, double y) const { return spread(cell(x, 0)) | (spread(cell(y, 1)) << 1); }

 private:
  uint32_t cell(double v, int axis) const {
    const double span = m_hi[axis] - m_lo[axis];
    if (!(span > 0.0)) return 0;
    const double t = (v - m_lo[axis]) / span;
    return static_cast<uint32_t>(std::clamp(t, 0.0, 1.0) * 4294967295.0);
  }
  static uint64_t spread(uint64_t v) {
    v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
    v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
    v = (v | (v << 4)) & 0x0F0F0F0F0F0F0F0Full;
    v = (v | (v << 2)) & 0x3333333333333333ull;
    v = (v | (v << 1)) & 0x5555555555555555ull;
    return v;
  }
  double m_lo[2] = {HUGE_VAL, HUGE_VAL};
  double m_hi[2] = {-HUGE_VAL, -HUGE_VAL};
};

// Positions [from, count) sorted by their keys, ties by position.
std::vector<unsigned> byKey(size_t from, size_t count, const std::vector<uint64_t>& keys) {
  std::vector<unsigned> order(count - from);
  for (size_t i = from; i < count; ++i) order[i - from] = static_cast<unsigned>(i);
  std::sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return keys[a] != keys[b] ? keys[a] < keys[b] : a < b; });
  return order;
}

}  // namespace

InHouseMesher::InHouseMesher() = default;
InHouseMesher::~InHouseMesher() = default;

double InHouseMesher::element_area_sum() const {
  double sum = 0.0;
  for (const Element* e : m_elements) sum += signedArea(e);
  return sum;
}

bool InHouseMesher::covers(double area) const {
  for (const Element* e : m_elements) {
    if (e->node_count() == 3) {
      if (!(signedArea(e) > 0.0)) return false;
    } else if (!(quadrilateral_quality(e->node(0)->uv(), e->node(1)->uv(), e->node(2)->uv(), e->node(3)->uv()) > 0.0)) {
      return false;
    }
  }
  return std::fabs(element_area_sum() - area) <= 1e-9 * std::fabs(area);
}

// The stages judge angles and circumcircles against absolute bounds on products of lengths
// (1e-8), so with elements shorter than about 7e-5 every corner came out 0 degrees and no
// triangle pair was merged. A model of 1 or more is left alone; both scalings are exact.
InHouseMesher::UnitScale::UnitScale(InHouseMesher& m) : m_mesher(m) {
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (const Node* n : m.m_nodes)
    for (int k = 0; k < 2; ++k) {
      lo[k] = std::min(lo[k], n->uv().uv[k]);
      hi[k] = std::max(hi[k], n->uv().uv[k]);
    }
  const double span = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  if (!(span > 0.0 && span < 1.0)) return;
  int exponent = 0;
  std::frexp(span, &exponent);
  m_factor = std::ldexp(1.0, 1 - exponent);
  apply(m_factor);
}

InHouseMesher::UnitScale::~UnitScale() {
  if (m_factor != 1.0) apply(1.0 / m_factor);
}

void InHouseMesher::UnitScale::apply(double f) {
  for (Node* n : m_mesher.m_nodes) {
    const T_MESH_PAIR p = {n->uv().uv[0] * f, n->uv().uv[1] * f};
    n->set_uv(p);
  }
  m_mesher.m_coincidence_distance *= f;
  m_mesher.m_reference_length *= f;
  m_mesher.m_mesh_size *= f;
  m_mesher.invalidate_node_grid();
}

void InHouseMesher::quad_dominant() {
  const UnitScale unit(*this);
  merge_triangles_to_quadrilaterals(true, true);
  for (int i = 0; i < 5 && clean_up_mesh(); ++i) {
  }
  improve_quadrilateral_topology(true, true, true, true);
  const double area = element_area_sum();
  // A sweep that would fold an element near a concave stretch, or bend a quadrilateral into a
  // dart, is taken back whole.
  auto guarded = [&](auto&& stage) {
    std::vector<data_2d::UV> saved;
    saved.reserve(m_nodes.size());
    for (const Node* n : m_nodes) saved.push_back(n->uv());
    const size_t darts = stages::nonConvexQuadrilaterals(m_elements);
    stage();
    if (covers(area) && stages::nonConvexQuadrilaterals(m_elements) <= darts) return;
    for (size_t i = 0; i < m_nodes.size(); ++i) m_nodes[i]->set_uv(saved[i]);
    invalidate_node_grid();
  };
  guarded([&] { smooth_mesh(3); });
  guarded([&] { relocate_nodes_by_quality(3); });
  split_distorted_quadrilaterals();
}

int InHouseMesher::mesh(const std::vector<unsigned>& seg, const std::vector<unsigned>& hard,
                        const std::vector<double>& hardSize, double size, int option, std::string& text1,
                        std::string& text2) {
  m_allQuad = false;
  if (m_coincidence_distance < 1e-8) m_coincidence_distance = smallest_node_distance() / 100.0;
  if (option == kAllQuad && all_quad(seg, hard, hardSize, size)) {
    m_allQuad = true;
    return tri_engine::kDone;
  }
  std::vector<double> xy;
  xy.reserve(2 * m_nodes.size());
  for (const Node* n : m_nodes) {
    xy.push_back(n->uv().uv[0]);
    xy.push_back(n->uv().uv[1]);
  }
  const size_t inputCount = m_nodes.size();
  tri_engine::Input in;
  in.xy = &xy;
  in.seg = &seg;
  in.hard = &hard;
  in.hardSize = &hardSize;
  in.size = size;
  in.interrupt = m_interrupt;
  tri_engine::Result result;
  tri_engine::triangulate(in, result);
  if (result.code != tri_engine::kDone) {
    text1 = result.text1;
    text2 = result.text2;
    return result.code;
  }
  // The new nodes and the triangles are made in Z order; the input nodes keep their places.
  const ZOrder zorder(result.xy);
  const size_t nodeCount = result.xy.size() / 2;
  std::vector<uint64_t> keys(nodeCount);
  for (size_t i = inputCount; i < nodeCount; ++i) keys[i] = zorder.key(result.xy[2 * i], result.xy[2 * i + 1]);
  std::vector<Node*> made(nodeCount, nullptr);
  for (size_t i = 0; i < inputCount; ++i) made[i] = m_nodes[i];
  for (unsigned i : byKey(inputCount, nodeCount, keys)) {
    const T_MESH_PAIR p = {result.xy[2 * i], result.xy[2 * i + 1]};
    made[i] = new Node(p, 0, false, 0.0);
    m_nodes.push_back(made[i]);
  }
  const size_t triangleCount = result.tri.size() / 3;
  keys.assign(triangleCount, 0);
  for (size_t t = 0; t < triangleCount; ++t) {
    const unsigned* v = &result.tri[3 * t];
    keys[t] = zorder.key((result.xy[2 * v[0]] + result.xy[2 * v[1]] + result.xy[2 * v[2]]) / 3.0,
                         (result.xy[2 * v[0] + 1] + result.xy[2 * v[1] + 1] + result.xy[2 * v[2] + 1]) / 3.0);
  }
  m_elements.reserve(m_elements.size() + triangleCount);
  for (unsigned t : byKey(0, triangleCount, keys))
    m_elements.push_back(new Element(made[result.tri[3 * t]], made[result.tri[3 * t + 1]], made[result.tri[3 * t + 2]]));
  return tri_engine::kDone;
}

bool InHouseMesher::generate(mesh_packet_2d::Mesh_Packet_2D& packet, bool (*interrupt)()) {
  clear();
  m_interrupt = interrupt;
  load_mesh_packet(packet);
  check_overlap_node();
  std::unordered_map<const Node*, unsigned> index;
  for (size_t i = 0; i < m_nodes.size(); ++i) index[m_nodes[i]] = static_cast<unsigned>(i);
  std::vector<unsigned> seg;
  // The area the wires enclose, about a node of the domain (see signedArea).
  double area = 0.0;
  const double* origin = m_nodes.empty() ? nullptr : m_nodes.front()->uv().uv;
  for (const Wire* w : m_wires) {
    const std::vector<Node*>& L = w->nodes();
    for (size_t k = 0; k + 1 < L.size(); ++k) {
      seg.push_back(index[L[k]]);
      seg.push_back(index[L[k + 1]]);
      if (w->type() == 3) continue;
      area += stages::doubleAreaAbout(origin, L[k]->uv().uv, L[k + 1]->uv().uv) / 2.0;
    }
    if (w->type() == 3)
      for (size_t k = L.size(); k-- > 1;) {
        seg.push_back(index[L[k]]);
        seg.push_back(index[L[k - 1]]);
      }
  }
  // Free nodes are vertices with their own size.
  std::vector<unsigned> hard;
  std::vector<double> hardSize;
  for (Node* f : m_free_nodes) {
    f->set_flag();  // a given point stays where it is
    hard.push_back(index[f]);
    hardSize.push_back(f->size());
  }
  std::string text1, text2;
  const int code = mesh(seg, hard, hardSize, m_mesh_size, m_element_type, text1, text2);
  if (code == tri_engine::kStopped) throw interrupt_exception();
  if (code != tri_engine::kDone) throw std::runtime_error("1. " + text1 + "\n2. " + text2);
  if (!m_allQuad && (m_element_type == kQuadDominant || m_element_type == kAllQuad)) quad_dominant();
  if (!covers(area) || !conforming(m_elements, m_wires)) stages::fail("IDS_BASE_OFFSET_MESH_ERROR");
  store_mesh_packet(packet);
  return true;
}

void InHouseMesher::mesh_lists(const std::vector<double>& xy, const std::vector<unsigned>& seg,
                               const std::vector<unsigned>& hard, const std::vector<double>& hardSize, double size,
                               int option, bool (*interrupt)(), Lists& out) {
  out = Lists();
  InHouseMesher m;
  m.m_interrupt = interrupt;
  const size_t count = xy.size() / 2;
  for (size_t i = 0; i < count; ++i) {
    const T_MESH_PAIR p = {xy[2 * i], xy[2 * i + 1]};
    m.m_nodes.push_back(new Node(p, 0, true, 0.0));
  }
  try {
    out.code = m.mesh(seg, hard, hardSize, size, option, out.text1, out.text2);
  } catch (const interrupt_exception&) {
    out.code = tri_engine::kStopped;
  } catch (const std::exception&) {
    // The only refusal of the node checks: two nodes closer than 1e-8.
    out.code = tri_engine::kCoincident;
  }
  if (out.code != tri_engine::kDone) return;

  std::unordered_map<const Node*, unsigned> index;
  for (size_t i = 0; i < m.m_nodes.size(); ++i) index[m.m_nodes[i]] = static_cast<unsigned>(i);
  auto elementEdges = [&] {
    std::unordered_set<unsigned long long> edges;
    for (const Element* e : m.m_elements)
      for (int i = 0; i < e->node_count(); ++i)
        edges.insert(edgeKey(index[e->node(i)], index[e->node((i + 1) % e->node_count())]));
    return edges;
  };
  // Each segment with the mesh on its left, once (an open line, given both ways, twice).
  auto orientedSegments = [&](const std::unordered_set<unsigned long long>& edges) {
    std::vector<std::pair<unsigned, unsigned>> list;
    std::unordered_set<unsigned long long> made;
    for (size_t k = 0; k + 1 < seg.size(); k += 2) {
      unsigned a = seg[k], b = seg[k + 1];
      if (a == b) continue;
      if (!edges.count(edgeKey(a, b))) std::swap(a, b);
      if (edges.count(edgeKey(a, b)) && made.insert(edgeKey(a, b)).second) list.emplace_back(a, b);
    }
    return list;
  };
  if (!m.m_allQuad && option != kTriangles) {
    // Each segment becomes a wire, so that the stages never link or change elements across it.
    for (const auto& [a, b] : orientedSegments(elementEdges())) {
      Wire* w = new Wire();
      w->set_type(1);
      w->set_nodes({m.m_nodes[a], m.m_nodes[b]});
      m.m_wires.push_back(w);
    }
    try {
      m.check_overlap_node();
      m.quad_dominant();
    } catch (const interrupt_exception&) {
      out.code = tri_engine::kStopped;
      return;
    } catch (const std::exception&) {
      // The node check over the engine's nodes as well: two of them closer than 1e-8.
      out.code = tri_engine::kCoincident;
      return;
    }
    index.clear();
    for (size_t i = 0; i < m.m_nodes.size(); ++i) index[m.m_nodes[i]] = static_cast<unsigned>(i);
  }
  // The area the segments enclose, about a node of the domain (see signedArea).
  double area = 0.0;
  for (const auto& [a, b] : orientedSegments(elementEdges()))
    area += stages::doubleAreaAbout(m.m_nodes.front()->uv().uv, m.m_nodes[a]->uv().uv, m.m_nodes[b]->uv().uv) / 2.0;
  if (!m.covers(area) || (!m.m_wires.empty() && !conforming(m.m_elements, m.m_wires))) {
    out.code = kNotCovered;
    out.text1 = "The quadrilateral mesh does not cover the domain.";
    out.text2 = "Change the mesh size or the seeding and try again.";
    return;
  }

  index.clear();
  out.xy.reserve(2 * m.m_nodes.size());
  for (size_t i = 0; i < m.m_nodes.size(); ++i) {
    index[m.m_nodes[i]] = static_cast<unsigned>(i);
    out.xy.push_back(m.m_nodes[i]->uv().uv[0]);
    out.xy.push_back(m.m_nodes[i]->uv().uv[1]);
  }
  out.quad.reserve(4 * m.m_elements.size());
  for (const Element* e : m.m_elements)
    for (int i = 0; i < 4; ++i) out.quad.push_back(i < e->node_count() ? index[e->node(i)] : kNoNode);
  out.allQuad = m.m_allQuad;
}

}  // namespace mesher_2d
