// mesher_2d::Mesher_2D: smoothing of the free nodes and the relocation of nodes whose
// quadrilateral corners stray far from square.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/mesh/Mesher_2D_Stages.h"

using data_2d::Element;
using data_2d::Node;
using data_2d::UV;
using mesher_2d::stages::at;

namespace mesher_2d {

// The node-to-elements map and skip flags of one smoothing call.
class Mesher_2D::Smoother {
 public:
  // Lists each element under every one of its corners. The map belongs to the mesher, not to this
  // object, so two of these objects must not be alive at once: each would clear the other's
  // entries.
  explicit Smoother(Mesher_2D& mesher) : m(mesher) {
    m.m_node_element.clear();
    m.m_node_element.reserve(m.m_nodes.size());
    for (Element* e : m.m_elements)
      for (int i = 0; i < e->node_count(); ++i) m.m_node_element[e->node(i)].push_back(e);
  }
  // The nodes may have moved, also when a stop ends the sweeps: the lookup of
  // find_or_add_node is rebuilt from their positions.
  ~Smoother() {
    m.m_node_element.clear();
    m.invalidate_node_grid();
  }
  Smoother(const Smoother&) = delete;
  Smoother& operator=(const Smoother&) = delete;

  // Fills the skip set once, from the positions before the first sweep; it is not updated as nodes
  // move.
  void setup() {
    for (Node* n : m.m_nodes)
      if (n->flag() || elements(n).empty()) skip.insert(n);
    // A nearly flat corner at a fixed node freezes the quadrilateral's opposite corner.
    for (Element* e : m.m_elements) {
      if (e->node_count() != 4) continue;
      for (int i = 0; i < 4; ++i) {
        Node* p = at(e, i);
        // The angle is taken at corner i between its two neighbours in the element. The negated
        // comparison also passes over a NaN angle, which then freezes nothing.
        if (!p->flag() || !(vertex_angle_360(p->uv(), at(e, i + 1)->uv(), at(e, i + 3)->uv()) > 165.0)) continue;
        skip.insert(p);
        skip.insert(at(e, i + 2));
        break;
      }
    }
  }
  const std::vector<Element*>& elements(Node* n) {
    // A shared empty list lets the method return a reference for an unknown node without adding an
    // entry to the map.
    static const std::vector<Element*> none;
    const auto it = m.m_node_element.find(n);
    return it == m.m_node_element.end() ? none : it->second;
  }
  // Edge-adjacent nodes of p, each once, in element order.
  std::vector<Node*> adjacent(Node* p) {
    std::vector<Node*> list;
    for (const Element* e : elements(p)) {
      const int k = e->node_index(p);
      // For k = 0 the index k - 1 is -1, which at() wraps to the last corner, 3 in a
      // quadrilateral.
      for (Node* q : {at(e, k + 1), at(e, k - 1)})
        if (std::find(list.begin(), list.end(), q) == list.end()) list.push_back(q);
    }
    return list;
  }
  // Worst quality of p's elements with p at x; current positions otherwise.
  double worst(Node* p, const T_MESH_PAIR* x) {
    double w = std::numeric_limits<double>::max();
    for (const Element* e : elements(p)) {
      double q = 0.0;
      if (!x) {
        q = e->distortion();
      } else {
        const int k = e->node_index(p);
        // Starting at p and following the element's own corner order keeps its orientation,
        // whichever corner p is.
        if (e->node_count() == 3)
          q = triangle_quality(*x, at(e, k + 1)->uv(), at(e, k + 2)->uv());
        else
          q = quadrilateral_quality(*x, at(e, k + 1)->uv(), at(e, k + 2)->uv(), at(e, k + 3)->uv());
      }
      w = std::min(w, q);
    }
    return w;
  }
  // At least half the neighbours fixed: the move must not lower the worst quality.
  bool allowed(Node* p, const std::vector<Node*>& around, const T_MESH_PAIR& x) {
    const size_t fixed = static_cast<size_t>(std::count_if(around.begin(), around.end(), [](const Node* n) { return n->flag(); }));
    // With four neighbours, one fixed gives 2 < 4 and the move passes untested; two fixed give 4 <
    // 4, so the quality decides.
    if (fixed == 0 || 2 * fixed < around.size()) return true;
    return !(worst(p, nullptr) > worst(p, &x));
  }
  void check() const {
    // The exception unwinds through the destructor, so the map and the node grid are reset; moves
    // already made stay.
    if (m.is_interrupted()) throw interrupt_exception();
  }

  Mesher_2D& m;
  std::unordered_set<const Node*> skip;
};

void Mesher_2D::smooth_mesh(int n) {
  // Each pass has its own Smoother, so the second derives its frozen nodes from the positions the
  // first one left.
  smooth_by_element_centroids(n);
  smooth_by_neighbor_average(n);
}

// Moves each free node to the area-weighted mean of its elements' corner averages. Positions
// change in place, so later nodes of a sweep already see the earlier moves.
void Mesher_2D::smooth_by_element_centroids(int n) {
  Smoother s(*this);
  s.setup();
  for (int sweep = 0; sweep < n; ++sweep) {
    s.check();
    for (Node* p : m_nodes) {
      if (s.skip.count(p)) continue;
      double total = 0.0;
      double cx = 0.0;
      double cy = 0.0;
      for (const Element* e : s.elements(p)) {
        const int c = e->node_count();
        double area = triangle_area(e->node(0)->uv(), e->node(1)->uv(), e->node(2)->uv());
        if (c == 4) area += triangle_area(e->node(0)->uv(), e->node(2)->uv(), e->node(3)->uv());
        double x = 0.0;
        double y = 0.0;
        for (int i = 0; i < c; ++i) {
          x += e->node(i)->uv().uv[0];
          y += e->node(i)->uv().uv[1];
        }
        // Corner averages at x = 1 with area 2 and x = 4 with area 1 sum to 6, which over the
        // total area 3 gives x = 2.
        cx += area * x / c;
        cy += area * y / c;
        total += area;
      }
      // Elements of no area offer no candidate: the node stays.
      if (!(total > 0.0)) continue;
      const T_MESH_PAIR x = {cx / total, cy / total};
      if (!std::isfinite(x[0]) || !std::isfinite(x[1])) continue;
      if (s.allowed(p, s.adjacent(p), x)) p->set_uv(x);
    }
  }
}

void Mesher_2D::smooth_by_neighbor_average(int n) {
  Smoother s(*this);
  s.setup();
  std::unordered_map<const Node*, std::vector<Node*>> neighbours;
  // The lists are built once because moving nodes changes no connectivity.
  for (Node* p : m_nodes)
    if (!s.skip.count(p)) neighbours[p] = s.adjacent(p);
  for (int sweep = 0; sweep < n; ++sweep) {
    s.check();
    for (Node* p : m_nodes) {
      if (s.skip.count(p)) continue;
      const std::vector<Node*>& around = neighbours[p];
      if (around.empty()) continue;
      T_MESH_PAIR x = {0.0, 0.0};
      // Neighbours count equally, whatever their distance: x values 0, 4, 4 and 0 give 2.
      for (const Node* q : around) {
        x[0] += q->uv().uv[0];
        x[1] += q->uv().uv[1];
      }
      x[0] /= static_cast<double>(around.size());
      x[1] /= static_cast<double>(around.size());
      if (s.allowed(p, around, x)) p->set_uv(x);
    }
  }
}

void Mesher_2D::relocate_nodes_by_quality(int n) {
  // setup() is not called here, so skip stays empty and the sweep tests the fixed flag itself.
  Smoother s(*this);
  // Only nodes surrounded by quadrilaterals take part.
  std::unordered_set<const Node*> excluded;
  for (Node* p : m_nodes) {
    const std::vector<Element*>& list = s.elements(p);
    if (list.empty() || std::any_of(list.begin(), list.end(), [](const Element* e) { return e->node_count() != 4; }))
      excluded.insert(p);
  }
  for (int sweep = 0; sweep < n; ++sweep) {
    s.check();
    for (Node* p : m_nodes) {
      if (p->flag() || excluded.count(p)) continue;
      const UV c = p->uv();
      double total = 0.0;
      double sx = 0.0;
      double sy = 0.0;
      bool strayed = false;
      const std::vector<Element*>& list = s.elements(p);
      for (const Element* e : list) {
        const int k = e->node_index(p);
        const UV& B = at(e, k + 2)->uv();
        const double d = distance(B, c);
        // Added before the checks below, so the mean distance covers all elements, not just those
        // with a strayed corner.
        total += d;
        if (!(d > 0.0)) continue;
        const double alpha = vertex_angle_360(c, at(e, k + 1)->uv(), at(e, k + 3)->uv());
        // Corners from 45 to 135 degrees add no pull.
        if (!(std::fabs(90.0 - alpha) > 45.0)) continue;
        strayed = true;
        // Positive for a sharp corner, which pulls p towards the opposite corner and opens the
        // angle; negative for a wide one, which pushes p away.
        const double delta = 90.0 - alpha;
        sx += (B.uv[0] - c.uv[0]) / d * delta;
        sy += (B.uv[1] - c.uv[1]) / d * delta;
      }
      if (!strayed) continue;
      // One strayed corner of 30 degrees and a mean distance of 6 give 60 * 6 / 360, a move of 1.
      const double step = total / static_cast<double>(list.size()) / 360.0;
      const T_MESH_PAIR x = {c.uv[0] + sx * step, c.uv[1] + sy * step};
      // The limit is absolute: a move may lower the worst quality as long as it stays at 0.36 or
      // more.
      if (s.worst(p, &x) >= 0.36) p->set_uv(x);
    }
  }
}

}  // namespace mesher_2d
