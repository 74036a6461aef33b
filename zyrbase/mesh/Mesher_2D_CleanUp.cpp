// mesher_2d::Mesher_2D: the helpers the stages share (wire-segment test, neighbour lists,
// the node search behind find_or_add_node) and the six steps of the mesh clean-up.
#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/mesh/Mesher_2D_Stages.h"

using data_2d::Element;
using data_2d::Node;
using data_2d::UV;
using mesher_2d::stages::at;
using mesher_2d::stages::contains;
using mesher_2d::stages::kNoArea;
using mesher_2d::stages::neighborAt;

namespace mesher_2d {

// ---- Shared helpers

bool Mesher_2D::is_wire_segment(const Node* a, const Node* b) {
  // With an index in place the answer comes from the neighbours stored under a. Without one, the
  // scan below gives the answer at the cost of walking through the wire lists for each question.
  if (m_wire_index) {
    const auto it = m_wire_index->adjacent.find(a);
    return it != m_wire_index->adjacent.end() && std::find(it->second.begin(), it->second.end(), b) != it->second.end();
  }
  // Just nodes that directly follow each other in a list form a segment, and either direction
  // counts. With the list 1, 2, 3 the pairs (1,2) and (3,2) are segments, but (1,3) is not.
  for (const auto& entry : m_wire_nodes) {
    const std::vector<Node*>& list = entry.second;
    for (size_t k = 0; k + 1 < list.size(); ++k)
      if ((list[k] == a && list[k + 1] == b) || (list[k] == b && list[k + 1] == a)) return true;
  }
  return false;
}

// Rebuilds the links from nothing. Side i of an element runs from its node i to node i + 1, and
// the neighbour stored at i lies across that side. Sides on a wire stay without a neighbour, even
// when elements lie on both sides of it.
void Mesher_2D::build_element_neighbors(std::vector<Element*> elements) {
  WireIndexScope wires(*this);
  std::unordered_map<const Node*, std::vector<Element*>> byNode;
  byNode.reserve(elements.size() * 2);
  for (Element* e : elements)
    for (int i = 0; i < e->node_count(); ++i) byNode[e->node(i)].push_back(e);
  for (Element* e : elements) e->reset_neighbors();

  for (Element* e : elements) {
    for (int i = 0; i < e->node_count(); ++i) {
      // The link was already set from the other element, because each match below writes both
      // directions at once.
      if (e->neighbor(i)) continue;
      const Node* a = at(e, i);
      Node* b = at(e, i + 1);
      if (is_wire_segment(a, b)) continue;
      for (Element* f : byNode[a]) {
        // Just the elements around a need a look, and one that also holds b shares the side.
        // Elements are expected to turn the same way, so f passes the side from b to a and its
        // side number is the index of b: for e = (1,2,3) and f = (3,2,4), side 1 of e meets side 0
        // of f.
        if (f == e || !contains(f, b)) continue;
        e->set_neighbor(i, f);
        f->set_neighbor(f->node_index(b), e);
        break;
      }
    }
  }
}

// Repairs links locally after a change of nodes. The set must hold the changed elements and their
// neighbours, since a changed element may lose all its links here and gets back just those to
// members of the set. Unchanged neighbours keep their links to elements outside it.
void Mesher_2D::relink_element_neighbors(std::set<Element*> elements) {
  WireIndexScope wires(*this);
  for (Element* e : elements) {
    // A node was inserted or removed, so the old links no longer match the sides one to one and
    // are dropped as a whole.
    if (e->neighbor_count() != e->node_count()) {
      e->reset_neighbors();
      continue;
    }
    // A link inside the set is rewritten below when its edge is still shared; cleared
    // first, so that an edge a change took away keeps no link to an element across it.
    for (int i = 0; i < e->neighbor_count(); ++i)
      if (e->neighbor(i) && elements.count(e->neighbor(i))) e->set_neighbor(i, nullptr);
  }
  for (Element* e : elements) {
    for (int i = 0; i < e->node_count(); ++i) {
      const Node* a = at(e, i);
      const Node* b = at(e, i + 1);
      if (is_wire_segment(a, b)) continue;
      // Compares every pair in the set, which is cheap for the handful of elements around one
      // change but would not suit a whole mesh. A match needs the side in the opposite direction,
      // from b to a.
      for (Element* f : elements) {
        if (f == e) continue;
        for (int j = 0; j < f->node_count(); ++j)
          if (at(f, j) == b && at(f, j + 1) == a) {
            e->set_neighbor(i, f);
            f->set_neighbor(j, e);
          }
      }
    }
  }
}

void Mesher_2D::invalidate_node_grid() { m_node_grid.reset(); }

Node* Mesher_2D::find_node_near(const T_MESH_PAIR& uv) {
  if (!m_node_grid) m_node_grid = std::make_unique<NodeGrid>();
  // The grid is checked against the current node list and tolerance before each search, so code
  // that changes either one need not update the grid itself.
  if (!m_node_grid->follows(m_nodes, m_coincidence_distance)) m_node_grid->rebuild(m_nodes, m_coincidence_distance);
  return m_node_grid->find(uv);
}

Node* Mesher_2D::add_stage_node(const T_MESH_PAIR& uv) {
  Node* node = new Node(uv, 0, false, 0.0);
  m_nodes.push_back(node);
  // A grid without a cell size has not been filled yet. It is left alone here, and the next search
  // fills it from the node list.
  if (m_node_grid && m_node_grid->cell > 0.0) m_node_grid->add(node);
  return node;
}

// Takes the node out of the grid and the free nodes before the memory goes. The slot in m_nodes
// and the entry in m_node_element are left to the caller, which must clear them as
// collapseDiagonals does.
void Mesher_2D::destroy_node(Node* node) {
  if (m_node_grid) m_node_grid->remove(node);
  std::erase(m_free_nodes, node);
  delete node;
}

// To be called after empty slots were erased from m_nodes. If the grid holds as many nodes as the
// list, just its record of the last node needs renewing; otherwise the grid is dropped and the
// next search builds a new one.
void Mesher_2D::node_list_compacted() {
  if (!m_node_grid) return;
  if (m_node_grid->count == m_nodes.size())
    m_node_grid->last = m_nodes.empty() ? nullptr : m_nodes.back();
  else
    m_node_grid.reset();
}

// May return a node that already exists near uv, so callers cannot count on a fresh one or on the
// exact position. The flag is set on request but never taken away: a fixed node stays fixed when
// found again with fixed false.
Node* Mesher_2D::find_or_add_node(const T_MESH_PAIR& uv, bool fixed) {
  Node* node = find_node_near(uv);
  if (!node) node = add_stage_node(uv);
  if (fixed) node->set_flag();
  return node;
}

// ---- clean_up_mesh

class Mesher_2D::CleanUp {
 public:
  explicit CleanUp(Mesher_2D& mesher, bool keepMap = false) : m(mesher), m_wires(mesher), m_keepMap(keepMap) {}
  // Also on a stop request: the lists lose the slots of what was destroyed and the working
  // map is released.
  ~CleanUp() {
    compactElements();
    compactNodes();
    if (!m_keepMap) m.m_node_element.clear();
  }
  CleanUp(const CleanUp&) = delete;
  CleanUp& operator=(const CleanUp&) = delete;

  bool run() {
    setup();
    bool changed = relieveCrowdedNodes();
    // The loop ends because both steps use up triangles: step 2 turns four into quadrilaterals,
    // and step 3 turns three while making one new, a net loss of two. They alternate because the
    // result of one can open a place for the other.
    for (bool repeat = true; repeat;) {
      repeat = false;
      dissolveQuadAmongTriangles(repeat);
      splitQuadAmongThreeTriangles(repeat);
    }
    boundaryNodesBetweenTriangles();
    // The call stands before the ||, so the step runs even when changed is already true. The same
    // holds for the next line.
    changed = boundaryDiagonalSwaps() || changed;
    changed = collapseDiagonals() || changed;
    return changed;
  }

 private:
  // A possible exchange in steps 1 and 5: triangle t takes node d from quadrilateral q across one
  // of two sides, with qd the distortion of the resulting quadrilateral. A null t means that
  // nothing admissible was found.
  struct Candidate {
    Element* t = nullptr;
    Element* q = nullptr;
    Node* d = nullptr;
    int side = 0;
    double qd = 0.0;
  };

  Mesher_2D& m;
  WireIndexScope m_wires;
  bool m_elementSlotsCleared = false;
  bool m_nodeSlotsCleared = false;
  bool m_keepMap = false;

  void check() const {
    if (m.is_interrupted()) throw interrupt_exception();
  }
  size_t count(Node* n) const {
    const auto it = m.m_node_element.find(n);
    return it == m.m_node_element.end() ? 0 : it->second.size();
  }
  std::vector<Element*>* entry(Node* n) {
    const auto it = m.m_node_element.find(n);
    return it == m.m_node_element.end() ? nullptr : &it->second;
  }
  // The map must follow each change of an element's nodes, since the steps decide by the number of
  // elements at a node. A node without an entry, or an element not in its list, is passed over
  // silently.
  void removeFrom(Node* n, Element* e) {
    std::vector<Element*>* list = entry(n);
    if (!list) return;
    const auto it = std::find(list->begin(), list->end(), e);
    if (it != list->end()) list->erase(it);
  }
  void appendTo(Node* n, Element* e) { m.m_node_element[n].push_back(e); }
  // The elements and all their current neighbours, less the one left out.
  static std::set<Element*> around(std::initializer_list<Element*> elements, const Element* leftOut = nullptr) {
    std::set<Element*> set;
    for (Element* e : elements) {
      set.insert(e);
      for (int i = 0; i < e->neighbor_count(); ++i)
        if (e->neighbor(i)) set.insert(e->neighbor(i));
    }
    // The left-out element is one about to be destroyed. If it stayed in the set, relinking would
    // give its neighbours pointers to freed memory.
    set.erase(const_cast<Element*>(leftOut));
    return set;
  }
  static bool within(double angle, double low, double high) { return angle >= low && angle <= high; }
  static UV centre(const Element* e) {
    UV c(0.0, 0.0);
    for (int i = 0; i < e->node_count(); ++i) {
      c.uv[0] += e->node(i)->uv().uv[0];
      c.uv[1] += e->node(i)->uv().uv[1];
    }
    c.uv[0] /= e->node_count();
    c.uv[1] /= e->node_count();
    return c;
  }
  // The candidate quadrilateral p0..p3 is admissible with corners of 15 to 165 degrees and
  // replaces the best so far only with a strictly smaller distortion.
  static void offer(Candidate& best, const Candidate& c, const Node* p0, const Node* p1, const Node* p2,
                    const Node* p3) {
    double smallest = 0.0;
    double largest = 0.0;
    const double qd = quadrilateral_distortion(p0->uv(), p1->uv(), p2->uv(), p3->uv(), smallest, largest);
    if (smallest < 15.0 || largest > 165.0) return;
    if (best.t && !(qd < best.qd)) return;
    best = c;
    best.qd = qd;
  }
  static bool isQuad(const Element* e) { return e && e->node_count() == 4; }
  static bool isTriangle(const Element* e) { return e && e->node_count() == 3; }
  // Distinct, and no two of them neighbours of each other.
  static bool apart(Element* const* f, int n) {
    // Two triangles that share a side at a corner of the quadrilateral leave that corner with
    // three elements in all. Once the quadrilateral gave way, just two would remain there.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (i != j && (f[i] == f[j] || f[i]->neighbor_index(f[j]) >= 0)) return false;
    return true;
  }
  // The triangle with a node at uv inserted before its node `before` (the quadrilateral it
  // becomes) turns left at every corner with some area.
  static bool soundWithInserted(const Element* t, const Node* before, const UV& uv) {
    const T_MESH_PAIR* p[4];
    int k = 0;
    for (int i = 0; i < 3; ++i) {
      if (t->node(i) == before) p[k++] = &uv.uv;
      p[k++] = &t->node(i)->uv().uv;
    }
    // A count other than 4 means that `before` is no node of the triangle, so nothing was inserted
    // and the answer is false.
    return k == 4 && quadrilateral_quality(*p[0], *p[1], *p[2], *p[3]) > 0.0;
  }
  void destroyElementAt(size_t i) {
    delete m.m_elements[i];
    m.m_elements[i] = nullptr;
    m_elementSlotsCleared = true;
  }
  void compactElements() {
    if (m_elementSlotsCleared) std::erase(m.m_elements, nullptr);
    m_elementSlotsCleared = false;
  }
  void compactNodes() {
    if (!m_nodeSlotsCleared) return;
    std::erase(m.m_nodes, nullptr);
    m.node_list_compacted();
    m_nodeSlotsCleared = false;
  }

  // Step 0: the node-to-elements map and the neighbour lists.
  void setup() {
    // Steps 1 to 6 read both the map and the links and keep them up to date themselves, so this
    // runs once, before the first of them.
    m.m_node_element.clear();
    m.m_node_element.reserve(m.m_nodes.size());
    for (Element* e : m.m_elements)
      for (int i = 0; i < e->node_count(); ++i) m.m_node_element[e->node(i)].push_back(e);
    m.build_element_neighbors(m.m_elements);
  }

  // Step 1: a node of six or more elements hands a triangle corner to a quadrilateral
  // neighbour, whose far node joins the triangle.
  bool relieveCrowdedNodes() {
    bool changed = false;
    for (size_t pi = 0; pi < m.m_nodes.size(); ++pi) {
      check();
      Node* p = m.m_nodes[pi];
      const std::vector<Element*>* list = entry(p);
      if (!list || list->size() < 6) continue;
      Candidate best;
      for (Element* t : *list) {
        if (!isTriangle(t)) continue;
        // Side k of t runs from p to u and side k + 2 from w to p. For side 0, with t = (p,u,w)
        // and q = (p,p4,x,u), the exchange gives t = (p,p4,u,w) and q = (p4,x,u): p loses one
        // element and p4 gains one.
        const int k = t->node_index(p);
        Node* u = at(t, k + 1);
        Node* w = at(t, k + 2);
        for (int side = 0; side < 2; ++side) {
          if (is_wire_segment_(p, side == 0 ? u : w)) continue;
          Element* q = neighborAt(t, side == 0 ? k : k + 2);
          if (!isQuad(q)) continue;
          const int j = q->node_index(p);
          if (j < 0) continue;
          Node* p4 = at(q, side == 0 ? j + 1 : j + 3);
          // The node taken over gains an element, so with at most 4 before it ends at 5 and does
          // not become crowded itself.
          if (p4->flag() || count(p4) > 4 || p4 == u || p4 == w) continue;
          // The quadrilateral keeps its other three nodes as a triangle, which must have area.
          if (!(triangle_quality(at(q, j + 1)->uv().uv, at(q, j + 2)->uv().uv, at(q, j + 3)->uv().uv) >= kNoArea))
            continue;
          const Candidate c{t, q, p4, side, 0.0};
          if (side == 0)
            offer(best, c, p, p4, u, w);
          else
            offer(best, c, p, u, w, p4);
        }
      }
      // At most one exchange is made per node in this pass, so a node with eight elements still
      // has seven after its turn.
      if (!best.t) continue;
      const int k = best.t->node_index(p);
      best.t->insert_node(best.side == 0 ? k + 1 : k, best.d);
      best.q->remove_node(p);
      removeFrom(p, best.q);
      appendTo(best.d, best.t);
      m.relink_element_neighbors(around({best.t, best.q}));
      changed = true;
    }
    return changed;
  }

  // Step 2: a quadrilateral among four triangles gives way to four quadrilaterals round a
  // node at its centre.
  void dissolveQuadAmongTriangles(bool& repeat) {
    for (size_t ei = 0; ei < m.m_elements.size(); ++ei) {
      check();
      Element* e = m.m_elements[ei];
      // Slots emptied earlier in this loop hold null, which isQuad rejects. They are erased after
      // the loop so that the index ei stays valid.
      if (!isQuad(e)) continue;
      Element* t[4];
      bool ok = true;
      for (int i = 0; i < 4 && ok; ++i) {
        t[i] = neighborAt(e, i);
        ok = isTriangle(t[i]) && !is_wire_segment_(at(e, i), at(e, i + 1));
      }
      if (!ok || !apart(t, 4)) continue;
      if (!within(vertex_angle(at(e, 0)->uv(), at(e, 1)->uv(), at(e, 3)->uv()), 60.0, 120.0) ||
          !within(vertex_angle(at(e, 1)->uv(), at(e, 2)->uv(), at(e, 0)->uv()), 60.0, 120.0))
        continue;
      // A triangle wide at a corner of the quadrilateral would become a dart round the centre.
      const UV middle = centre(e);
      bool sound = true;
      for (int i = 0; i < 4 && sound; ++i) sound = soundWithInserted(t[i], at(e, i), middle);
      if (!sound) continue;
      Node* n = m.add_stage_node(middle);
      // A neighbour passes the shared side backwards, so inserting before corner i puts the centre
      // between the two shared corners: (B,A,X) next to side A-B becomes (B,n,A,X). Each of the
      // four covers a quarter of the old quadrilateral, divided from the centre.
      for (int i = 0; i < 4; ++i) t[i]->insert_node(t[i]->node_index(at(e, i)), n);
      for (int i = 0; i < 4; ++i) removeFrom(at(e, i), e);
      for (int i = 0; i < 4; ++i) appendTo(n, t[i]);
      m.relink_element_neighbors(around({t[0], t[1], t[2], t[3]}, e));
      destroyElementAt(ei);
      repeat = true;
    }
    compactElements();
  }

  // Step 3: a quadrilateral with three triangle neighbours and one quadrilateral neighbour
  // becomes a triangle and turns the three triangles into quadrilaterals.
  void splitQuadAmongThreeTriangles(bool& repeat) {
    for (size_t ei = 0; ei < m.m_elements.size(); ++ei) {
      check();
      Element* e = m.m_elements[ei];
      if (!isQuad(e)) continue;
      int quads = 0;
      int triangles = 0;
      int q = -1;
      bool ok = true;
      for (int i = 0; i < 4 && ok; ++i) {
        const Element* f = neighborAt(e, i);
        ok = f && !is_wire_segment_(at(e, i), at(e, i + 1));
        if (!ok) break;
        if (isQuad(f)) {
          ++quads;
          q = i;
        } else if (isTriangle(f)) {
          ++triangles;
        }
      }
      if (!ok || quads != 1 || triangles != 3) continue;
      Node* a[4];
      Element* f[4];
      // Renumbers the corners so that side a0-a1 faces the quadrilateral neighbour f[0] and f[1]
      // to f[3] are the triangles, whichever side of e it was found on.
      for (int i = 0; i < 4; ++i) {
        a[i] = at(e, q + i);
        f[i] = neighborAt(e, q + i);
      }
      if (!apart(f, 4)) continue;
      if (!within(vertex_angle(a[0]->uv(), a[1]->uv(), a[3]->uv()), 60.0, 120.0) ||
          !within(vertex_angle(a[1]->uv(), a[2]->uv(), a[0]->uv()), 60.0, 120.0))
        continue;
      // As in step 2, and the quadrilateral's own remainder (a0, a1, centre) turns left.
      const UV middle = centre(e);
      bool sound = triangle_quality(a[0]->uv().uv, a[1]->uv().uv, middle.uv) > 0.0;
      for (int i = 1; i < 4 && sound; ++i) sound = soundWithInserted(f[i], a[i], middle);
      if (!sound) continue;
      Node* n = m.add_stage_node(middle);
      for (int i = 1; i < 4; ++i) f[i]->insert_node(f[i]->node_index(a[i]), n);
      // The element shrinks from (a0,a1,a2,a3) to (a0,a1,n). It keeps its side towards f[0], and
      // the three triangles take over the rest of its area.
      e->set_node(e->node_index(a[2]), n);
      e->remove_node(a[3]);
      removeFrom(a[2], e);
      removeFrom(a[3], e);
      for (int i = 1; i < 4; ++i) appendTo(n, f[i]);
      appendTo(n, e);
      m.relink_element_neighbors(around({e, f[0], f[1], f[2], f[3]}));
      repeat = true;
    }
  }

  // Step 4: a boundary node of two triangles and a quadrilateral on a straight stretch: a new
  // node between it and the quadrilateral turns both triangles into quadrilaterals.
  void boundaryNodesBetweenTriangles() {
    for (data_2d::Wire* wire : m.m_wires) {
      check();
      const std::vector<Node*> L = wire->nodes();
      for (size_t i = 1; i + 1 < L.size(); ++i) {
        Node* p = L[i];
        Node* prev = L[i - 1];
        Node* next = L[i + 1];
        const std::vector<Element*>* list = entry(p);
        if (!list || list->size() != 3) continue;
        if (vertex_angle(p->uv(), next->uv(), prev->uv()) < 165.0) continue;
        Element* A = nullptr;
        Element* B = nullptr;
        for (Element* e : *list) {
          if (contains(e, prev)) A = e;
          if (contains(e, next)) B = e;
        }
        if (!isTriangle(A) || !isTriangle(B) || A == B) continue;
        // With A = (prev,p,X) and B = (p,next,Y), C lies between them and holds X, p, Y in that
        // order. Afterwards A is (prev,p,n,X), B is (p,next,Y,n), and C has n in place of p, which
        // keeps just A and B.
        const int kA = A->node_index(p);
        Element* C = neighborAt(A, kA);
        if (!isQuad(C) || C == B) continue;
        const int j = C->node_index(p);
        if (j < 0) continue;
        Node* X = at(C, j + 3);
        Node* Y = at(C, j + 1);
        if (is_wire_segment_(p, X) || is_wire_segment_(p, Y)) continue;
        if (!within(vertex_angle(p->uv(), Y->uv(), X->uv()), 45.0, 135.0)) continue;
        if (prev->flag() && vertex_angle(prev->uv(), p->uv(), X->uv()) < 45.0) continue;
        if (next->flag() && vertex_angle(next->uv(), Y->uv(), p->uv()) < 45.0) continue;
        // Halfway from p to the middle of X and Y: for p = (0,0), X = (-2,2) and Y = (2,2) the new
        // node lies at (0,1).
        const UV position = average(p->uv(), average(X->uv(), Y->uv()));
        // An existing node there belongs to other elements: wiring it in would join
        // elements it is no corner of.
        if (m.find_node_near(position)) continue;
        Node* n = m.find_or_add_node(position, false);
        A->insert_node(kA + 1, n);
        B->insert_node(B->node_index(p), n);
        C->set_node(j, n);
        removeFrom(p, C);
        appendTo(n, A);
        appendTo(n, B);
        appendTo(n, C);
        m.relink_element_neighbors(around({A, B}));
      }
    }
  }

  // Step 5: a boundary triangle takes the far node of a quadrilateral neighbour.
  bool boundaryDiagonalSwaps() {
    bool changed = false;
    for (data_2d::Wire* wire : m.m_wires) {
      check();
      const std::vector<Node*> L = wire->nodes();
      for (size_t i = 0; i + 1 < L.size(); ++i) {
        Node* a = L[i];
        Node* b = L[i + 1];
        const std::vector<Element*>* list = entry(a);
        if (!list) continue;
        Element* t = nullptr;
        for (Element* e : *list)
          if (isTriangle(e) && contains(e, b)) {
            t = e;
            break;
          }
        if (!t) continue;
        const int k = t->node_index(a);
        Node* c = at(t, k + 2);
        Candidate best;
        for (int side = 0; side < 2; ++side) {
          // The corner tested is a for side 0 and b for side 1. It keeps its angle in the new
          // quadrilateral, so a sharp one rules the side out.
          if (side == 0 && (is_wire_segment_(b, c) || vertex_angle(a->uv(), b->uv(), c->uv()) < 45.0)) continue;
          if (side == 1 && (is_wire_segment_(a, c) || vertex_angle(b->uv(), c->uv(), a->uv()) < 45.0)) continue;
          Element* q = neighborAt(t, side == 0 ? k + 1 : k + 2);
          if (!isQuad(q)) continue;
          const int mc = q->node_index(c);
          if (mc < 0) continue;
          // The node opposite c in q. Across side b-c, q = (c,b,d,x) gives t = (a,b,d,c) and q =
          // (c,d,x), so the wire node b has one element less. Side 1 does the same for a.
          Node* d = at(q, mc + 2);
          if (d->flag() || d == a || d == b || d == c) continue;
          const Candidate cand{t, q, d, side, 0.0};
          if (side == 0)
            offer(best, cand, a, b, d, c);
          else
            offer(best, cand, a, b, c, d);
        }
        if (!best.t) continue;
        if (best.side == 0) {
          t->insert_node((k + 2) % 3, best.d);
          best.q->remove_node(b);
          removeFrom(b, best.q);
        } else {
          t->insert_node(k, best.d);
          best.q->remove_node(a);
          removeFrom(a, best.q);
        }
        appendTo(best.d, t);
        m.relink_element_neighbors(around({t, best.q}));
        changed = true;
      }
    }
    return changed;
  }

  friend class Mesher_2D;

  // Step 6: a quadrilateral pinched between two three-element nodes collapses its diagonal
  // into one node at its middle.
  bool collapseDiagonals() {
    bool changed = false;
    // Slot of each node in m_nodes, so that a destroyed node can be cleared without a search. The
    // numbers hold because slots are just emptied or appended during the loop and erased after it.
    std::unordered_map<const Node*, size_t> position;
    position.reserve(m.m_nodes.size());
    for (size_t i = 0; i < m.m_nodes.size(); ++i) position[m.m_nodes[i]] = i;
    // A node a wire runs through stays, fixed or not (the rows of the offset meshing leave
    // unfixed nodes on the wires): the wire would keep a destroyed node.
    std::unordered_set<const Node*> onWire;
    for (const data_2d::Wire* wire : m.m_wires) onWire.insert(wire->nodes().begin(), wire->nodes().end());
    for (const auto& w : m.m_wire_nodes) onWire.insert(w.second.begin(), w.second.end());

    for (size_t ei = 0; ei < m.m_elements.size(); ++ei) {
      check();
      Element* e = m.m_elements[ei];
      if (!isQuad(e)) continue;
      for (int s = 0; s < 2; ++s) {
        Node* a = at(e, s);
        Node* b = at(e, s + 1);
        Node* c = at(e, s + 2);
        Node* d = at(e, s + 3);
        // Three elements at a means e and the two neighbours f[0] and f[3]; at c, e with f[1] and
        // f[2]. No further element can then hold a node that is destroyed below.
        if (a->flag() || c->flag() || count(a) != 3 || count(c) != 3) continue;
        if (onWire.count(a) || onWire.count(c)) continue;
        // b loses e and would drop from three elements to two. That is accepted just for a fixed
        // node whose angle inside e is at most 100 degrees. The next line applies the same rule to
        // d.
        if (count(b) == 3 && !(b->flag() && vertex_angle_360(b->uv(), c->uv(), a->uv()) <= 100.0)) continue;
        if (count(d) == 3 && !(d->flag() && vertex_angle_360(d->uv(), a->uv(), c->uv()) <= 100.0)) continue;
        Element* f[4];
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) {
          f[i] = neighborAt(e, s + i);
          ok = isQuad(f[i]) && f[i]->neighbor_index(e) >= 0;
        }
        if (!ok) continue;
        bool distinct = true;
        for (int i = 0; i < 4; ++i)
          for (int j = i + 1; j < 4; ++j) distinct = distinct && f[i] != f[j];
        if (!distinct) continue;
        // Each neighbour takes the middle for the node it loses; none may come out folded.
        const data_2d::UV middle = average(a->uv(), c->uv());
        bool folds = false;
        for (int i = 0; i < 4 && !folds; ++i) {
          const Node* gone = i == 0 || i == 3 ? a : c;
          const T_MESH_PAIR* p[4];
          for (int k = 0; k < 4; ++k) p[k] = at(f[i], k) == gone ? &middle.uv : &at(f[i], k)->uv().uv;
          folds = !(quadrilateral_quality(*p[0], *p[1], *p[2], *p[3]) > 0.0);
        }
        if (folds) continue;

        Node* n = m.add_stage_node(middle);
        position[n] = m.m_nodes.size() - 1;
        f[0]->set_node(f[0]->node_index(a), n);
        f[3]->set_node(f[3]->node_index(a), n);
        f[1]->set_node(f[1]->node_index(c), n);
        f[2]->set_node(f[2]->node_index(c), n);
        // With e gone, sides a-b and b-c fall together as n-b, and c-d and d-a as n-d. The
        // neighbours across them are linked directly; their slots are found through e, so this
        // must come before e is destroyed.
        f[0]->set_neighbor(f[0]->neighbor_index(e), f[1]);
        f[1]->set_neighbor(f[1]->neighbor_index(e), f[0]);
        f[2]->set_neighbor(f[2]->neighbor_index(e), f[3]);
        f[3]->set_neighbor(f[3]->neighbor_index(e), f[2]);
        removeFrom(b, e);
        removeFrom(d, e);
        m.m_node_element.erase(a);
        m.m_node_element.erase(c);
        for (int i = 0; i < 4; ++i) appendTo(n, f[i]);
        // The slot is looked up and emptied while the pointer is still valid as a key, and the map
        // entries were erased above, so neither keeps a destroyed node.
        for (Node* gone : {a, c}) {
          m.m_nodes[position[gone]] = nullptr;
          position.erase(gone);
          m.destroy_node(gone);
        }
        m_nodeSlotsCleared = true;
        destroyElementAt(ei);
        changed = true;
        // The element was just deleted, so its second diagonal must not be tried.
        break;
      }
    }
    compactElements();
    compactNodes();
    return changed;
  }

  bool is_wire_segment_(const Node* a, const Node* b) { return m.is_wire_segment(a, b); }
};

bool Mesher_2D::collapse_pinched_quadrilaterals() {
  // Runs step 6 alone, without setup: the node map and the neighbour links must already be up to
  // date. The true keeps the map for the caller instead of clearing it at the end.
  CleanUp cleanUp(*this, true);
  return cleanUp.collapseDiagonals();
}

bool Mesher_2D::clean_up_mesh() {
  CleanUp cleanUp(*this);
  return cleanUp.run();
}

}  // namespace mesher_2d
