// mesher_2d::Mesher_2D: the quadrilateral topology passes (doublets, diagonal collapse,
// edge swaps, removal of pairs of three-element nodes).
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/mesh/Mesher_2D_Stages.h"

using data_2d::Element;
using data_2d::Node;
using mesher_2d::stages::at;
using mesher_2d::stages::neighborAt;

namespace mesher_2d {

namespace {

bool isQuad(const Element* e) { return e && e->node_count() == 4; }

void eraseOne(std::vector<Element*>& list, const Element* e) {
  const auto it = std::find(list.begin(), list.end(), e);
  if (it != list.end()) list.erase(it);
}

// Strictly convex, counter-clockwise and not folded.
bool sound(const Node* a, const Node* b, const Node* c, const Node* d) {
  return quadrilateral_quality(a->uv(), b->uv(), c->uv(), d->uv()) > 0.0;
}

void replaceLink(Element* o, const Element* from, Element* to) {
  if (!o) return;
  const int i = o->neighbor_index(from);
  if (i >= 0) o->set_neighbor(i, to);
}

}  // namespace

class Mesher_2D::QuadTopology {
 public:
  explicit QuadTopology(Mesher_2D& mesher) : m(mesher), m_wires(mesher) {}
  ~QuadTopology() {
    std::erase(m.m_elements, nullptr);
    std::erase(m.m_nodes, nullptr);
    m.node_list_compacted();
    m.m_node_element.clear();
  }
  QuadTopology(const QuadTopology&) = delete;
  QuadTopology& operator=(const QuadTopology&) = delete;

  bool run(bool doublets, bool collapse, bool swap, bool pairs) {
    m.m_node_element.clear();
    m.m_node_element.reserve(m.m_nodes.size());
    for (Element* e : m.m_elements)
      for (int i = 0; i < e->node_count(); ++i) m.m_node_element[e->node(i)].push_back(e);
    // A node a wire runs through stays, fixed or not: the wire would keep a destroyed node.
    for (const data_2d::Wire* wire : m.m_wires) m_onWire.insert(wire->nodes().begin(), wire->nodes().end());
    for (const auto& w : m.m_wire_nodes) m_onWire.insert(w.second.begin(), w.second.end());
    if (doublets) removeDoublets();
    if (!collapse && !swap && !pairs) return false;
    m.build_element_neighbors(m.m_elements);
    bool result = false;
    for (bool repeat = true; repeat;) {
      repeat = false;
      if (collapse && m.collapse_pinched_quadrilaterals()) repeat = true;
      if (swap && swapEdges()) repeat = true;
      if (pairs && removePairs()) repeat = true;
      result = result || repeat;
    }
    return result;
  }

 private:
  Mesher_2D& m;
  WireIndexScope m_wires;
  std::unordered_set<const Node*> m_onWire;

  void check() const {
    if (m.is_interrupted()) throw interrupt_exception();
  }
  size_t count(Node* n) const {
    const auto it = m.m_node_element.find(n);
    return it == m.m_node_element.end() ? 0 : it->second.size();
  }
  std::vector<Element*>& entry(Node* n) { return m.m_node_element[n]; }

  // Pass A: an interior node of two quadrilaterals goes, the first quadrilateral covering both.
  void removeDoublets() {
    std::unordered_map<const Element*, size_t> slot;
    for (size_t i = 0; i < m.m_elements.size(); ++i) slot[m.m_elements[i]] = i;
    for (size_t pi = 0; pi < m.m_nodes.size(); ++pi) {
      check();
      Node* p = m.m_nodes[pi];
      if (!p || p->flag() || m_onWire.count(p) || count(p) != 2) continue;
      Element* e1 = entry(p)[0];
      Element* e2 = entry(p)[1];
      if (!isQuad(e1) || !isQuad(e2)) continue;
      const int i1 = e1->node_index(p);
      const int i2 = e2->node_index(p);
      Node* A = at(e1, i1 + 1);
      Node* B = at(e1, i1 + 3);
      Node* Y = at(e2, i2 + 2);
      // Both quadrilaterals must share p's two edges, and their union must be a sound one.
      if (at(e2, i2 + 1) != B || at(e2, i2 + 3) != A) continue;
      if (!sound(Y, A, at(e1, i1 + 2), B)) continue;
      e1->set_node(i1, Y);
      eraseOne(entry(A), e2);
      eraseOne(entry(B), e2);
      std::vector<Element*>& ly = entry(Y);
      std::replace(ly.begin(), ly.end(), e2, e1);
      m.m_node_element.erase(p);
      m.m_elements[slot[e2]] = nullptr;
      slot.erase(e2);
      delete e2;
      m.m_nodes[pi] = nullptr;
      m.destroy_node(p);
    }
    std::erase(m.m_elements, nullptr);
    std::erase(m.m_nodes, nullptr);
    m.node_list_compacted();
  }

  // The quadrilateral F across edge i of the quadrilateral E (a = E[i], b = E[i + 1], j the
  // position of a in F) and the four other corners of the hexagon a, f1, f2, b, e2, e3,
  // when none of those four is fixed.
  struct Hexagon {
    Element* F;
    int j;
    Node *e2, *e3, *f1, *f2;
  };
  static bool hexagonAt(Element* E, int i, Hexagon& x) {
    x.F = neighborAt(E, i);
    if (!isQuad(x.F)) return false;
    x.j = x.F->node_index(at(E, i));
    if (x.j < 0 || at(x.F, x.j + 3) != at(E, i + 1)) return false;
    x.e2 = at(E, i + 2);
    x.e3 = at(E, i + 3);
    x.f1 = at(x.F, x.j + 1);
    x.f2 = at(x.F, x.j + 2);
    return !x.e2->flag() && !x.e3->flag() && !x.f1->flag() && !x.f2->flag();
  }

  // Pass C: the shared edge of two quadrilaterals turns to the hexagon diagonal of the
  // larger gain when both gains are at least 3.
  bool swapEdges() {
    bool changed = false;
    std::unordered_set<const Element*> passed;
    for (Element* E : m.m_elements) {
      check();
      passed.insert(E);
      if (!isQuad(E)) continue;
      for (int i = 0; i < 4; ++i) {
        Node* a = at(E, i);
        Node* b = at(E, i + 1);
        if (a->flag() || b->flag()) continue;
        const long S = static_cast<long>(count(a) + count(b));
        if (S < 9) continue;
        Hexagon x;
        if (!hexagonAt(E, i, x) || passed.count(x.F)) continue;
        Element* F = x.F;
        const int j = x.j;
        Node *e2 = x.e2, *e3 = x.e3, *f1 = x.f1, *f2 = x.f2;
        const long g1 = S - static_cast<long>(count(e3) + count(f2));
        const long g2 = S - static_cast<long>(count(e2) + count(f1));
        int way = 0;
        if (g1 >= g2 && g2 >= 3)
          way = 1;
        else if (g2 > g1 && g1 >= 3)
          way = 2;
        if (way == 1 && (!sound(f2, b, e2, e3) || !sound(a, f1, f2, e3))) way = 0;
        if (way == 2 && (!sound(a, f1, e2, e3) || !sound(e2, f1, f2, b))) way = 0;
        if (way == 0) continue;
        if (way == 1) {
          Element* o1 = neighborAt(E, i + 3);
          Element* o2 = neighborAt(F, j + 2);
          E->set_node(i, f2);
          F->set_node((j + 3) % 4, e3);
          E->set_neighbor(i, o2);
          E->set_neighbor((i + 3) % 4, F);
          F->set_neighbor((j + 2) % 4, E);
          F->set_neighbor((j + 3) % 4, o1);
          replaceLink(o1, E, F);
          replaceLink(o2, F, E);
          eraseOne(entry(a), E);
          eraseOne(entry(b), F);
          entry(e3).push_back(F);
          entry(f2).push_back(E);
        } else {
          Element* o3 = neighborAt(E, i + 1);
          Element* o4 = neighborAt(F, j);
          E->set_node((i + 1) % 4, f1);
          F->set_node(j, e2);
          E->set_neighbor(i, o4);
          E->set_neighbor((i + 1) % 4, F);
          F->set_neighbor(j, E);
          F->set_neighbor((j + 3) % 4, o3);
          replaceLink(o3, E, F);
          replaceLink(o4, F, E);
          eraseOne(entry(a), F);
          eraseOne(entry(b), E);
          entry(e2).push_back(F);
          entry(f1).push_back(E);
        }
        passed.erase(E);
        passed.erase(F);
        changed = true;
        break;
      }
    }
    return changed;
  }

  // Pass D: two neighbouring three-element nodes go, four quadrilaterals becoming two.
  bool removePairs() {
    bool changed = false;
    std::unordered_set<const Element*> passed;
    std::unordered_set<const Element*> obsolete;
    std::unordered_map<const Node*, size_t> position;
    for (size_t i = 0; i < m.m_nodes.size(); ++i) position[m.m_nodes[i]] = i;
    auto live = [&](Element* e) { return e && !obsolete.count(e) ? e : nullptr; };
    // The retired elements go after the sweep, and also when a stop ends it: their nodes a and
    // b are destroyed already.
    for (Element* E : m.m_elements) {
      try {
        check();
      } catch (const interrupt_exception&) {
        stages::deleteElements(m.m_elements, obsolete);
        throw;
      }
      if (obsolete.count(E)) continue;
      passed.insert(E);
      if (!isQuad(E)) continue;
      for (int i = 0; i < 4; ++i) {
        Node* a = at(E, i);
        Node* b = at(E, i + 1);
        if (a->flag() || b->flag() || m_onWire.count(a) || m_onWire.count(b) || count(a) != 3 || count(b) != 3) continue;
        Hexagon x;
        if (!hexagonAt(E, i, x) || obsolete.count(x.F) || passed.count(x.F)) continue;
        Element* F = x.F;
        const int j = x.j;
        Node *e2 = x.e2, *e3 = x.e3, *f1 = x.f1, *f2 = x.f2;
        Element* G = neighborAt(E, i + 3);
        Element* H = neighborAt(E, i + 1);
        if (!isQuad(G) || !isQuad(H) || obsolete.count(G) || obsolete.count(H) || G == H || G == F || H == F) continue;
        const int k = G->node_index(f1);
        const int kh = H->node_index(e2);
        if (k < 0 || kh < 0 || at(G, k + 1) != a || at(H, kh + 1) != b) continue;
        Element* o1 = live(neighborAt(E, i + 2));
        Element* o2 = live(neighborAt(F, j + 1));
        const size_t s1 = count(e3) + count(f2);
        const size_t s2 = count(e2) + count(f1);
        // G keeps f1, a's slot, e3 in order; H keeps e2, b's slot, f2. A busier e3 and f2
        // take the diagonal e2-f1, else e3-f2.
        const bool toE2F1 = s1 > s2;
        Node* toG = toE2F1 ? e2 : f2;
        Node* toH = toE2F1 ? f1 : e3;
        auto soundWith = [](Element* X, int x, Node* n) { return sound(at(X, x), n, at(X, x + 2), at(X, x + 3)); };
        if (!soundWith(G, k, toG) || !soundWith(H, kh, toH)) continue;
        // X's node after slot x becomes n; its edges on both sides of n lead to before and after.
        auto rewire = [&](Element* X, int x, Node* n, Element* before, Element* after) {
          X->set_node((x + 1) % 4, n);
          X->set_neighbor(x, before);
          X->set_neighbor((x + 1) % 4, after);
          entry(n).push_back(X);
        };
        if (toE2F1) {
          rewire(G, k, e2, H, o1);
          rewire(H, kh, f1, G, o2);
          replaceLink(o1, E, G);
          replaceLink(o2, F, H);
        } else {
          rewire(G, k, f2, o2, H);
          rewire(H, kh, e3, o1, G);
          replaceLink(o2, F, G);
          replaceLink(o1, E, H);
        }
        eraseOne(entry(e3), E);
        eraseOne(entry(e2), E);
        eraseOne(entry(f1), F);
        eraseOne(entry(f2), F);
        for (Node* gone : {a, b}) {
          m.m_node_element.erase(gone);
          m.m_nodes[position[gone]] = nullptr;
          position.erase(gone);
          m.destroy_node(gone);
        }
        obsolete.insert(E);
        obsolete.insert(F);
        passed.insert(F);
        passed.erase(G);
        passed.erase(H);
        changed = true;
        break;
      }
    }
    stages::deleteElements(m.m_elements, obsolete);
    std::erase(m.m_nodes, nullptr);
    m.node_list_compacted();
    return changed;
  }
};

bool Mesher_2D::improve_quadrilateral_topology(bool doublets, bool collapse, bool swap, bool pairs) {
  QuadTopology topology(*this);
  return topology.run(doublets, collapse, swap, pairs);
}

}  // namespace mesher_2d
