// mesher_2d::Mesher_2D: triangles merged into quadrilaterals, the Delaunay flip of the
// pairing, and the two quadrilateral splits.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/mesh/Mesher_2D_Stages.h"

using data_2d::Element;
using data_2d::Node;
using mesher_2d::stages::at;
using mesher_2d::stages::contains;
using mesher_2d::stages::kNoArea;
using mesher_2d::stages::neighborAt;

namespace mesher_2d {

namespace {

bool isTriangle(const Element* e) { return e && e->node_count() == 3; }
bool isQuad(const Element* e) { return e && e->node_count() == 4; }

void eraseOne(std::vector<Element*>& list, const Element* e) {
  const auto it = std::find(list.begin(), list.end(), e);
  if (it != list.end()) list.erase(it);
}

// Destroyed elements leave null slots; the lists are compacted on every way out.
struct SlotSweeper {
  std::vector<Element*>& elements;
  bool cleared = false;
  ~SlotSweeper() {
    if (cleared) std::erase(elements, nullptr);
  }
};

}  // namespace

void Mesher_2D::merge_triangles_to_quadrilaterals(bool flip_first, bool fourth_pass) {
  WireIndexScope wires(*this);
  auto check = [this] {
    if (is_interrupted()) throw interrupt_exception();
  };
  m_node_element.clear();
  m_node_element.reserve(m_nodes.size());
  for (Element* e : m_elements)
    for (int i = 0; i < e->node_count(); ++i) m_node_element[e->node(i)].push_back(e);
  auto entry = [this](Node* n) -> std::vector<Element*>& { return m_node_element[n]; };
  auto allTriangles = [](const std::vector<Element*>& list) {
    return std::all_of(list.begin(), list.end(), isTriangle);
  };

  // Step 1: the diagonal between two five-triangle nodes moves to the other two corners.
  for (Element* e : m_elements) {
    check();
    if (!isTriangle(e)) continue;
    for (int k = 0; k < 3; ++k) {
      Node* a = at(e, k);
      Node* b = at(e, k + 1);
      if (a->flag() || b->flag()) continue;
      std::vector<Element*>& la = entry(a);
      std::vector<Element*>& lb = entry(b);
      if (la.size() != 5 || lb.size() != 5 || !allTriangles(la) || !allTriangles(lb)) continue;
      Element* f = nullptr;
      for (Element* g : la)
        if (g != e && std::find(lb.begin(), lb.end(), g) != lb.end()) {
          f = g;
          break;
        }
      if (!f) continue;
      Node* c = at(e, k + 2);
      const int j = f->node_index(a);
      Node* d = at(f, j + 1);
      // Only inside a convex quadrilateral a, d, b, c: else a new triangle would be inverted.
      // A corner flat within the split's degeneracy bound gives a triangle of no area, which
      // split_distorted_quadrilaterals drops, leaving a hole in the mesh.
      if (!(triangle_quality(a->uv(), d->uv(), c->uv()) >= kNoArea) ||
          !(triangle_quality(b->uv(), c->uv(), d->uv()) >= kNoArea))
        continue;
      e->set_node((k + 1) % 3, d);
      f->set_node(j, c);
      eraseOne(la, f);
      eraseOne(lb, e);
      entry(c).push_back(f);
      entry(d).push_back(e);
      break;
    }
  }

  // Step 2: four triangles round an unfixed node become one quadrilateral.
  {
    SlotSweeper sweep{m_elements};
    std::unordered_map<const Element*, size_t> slot;
    slot.reserve(m_elements.size());
    for (size_t i = 0; i < m_elements.size(); ++i) slot[m_elements[i]] = i;
    bool nodesCleared = false;
    struct NodeSweep {
      Mesher_2D& m;
      bool& cleared;
      ~NodeSweep() {
        if (!cleared) return;
        std::erase(m.m_nodes, nullptr);
        m.node_list_compacted();
      }
    } nodeSweep{*this, nodesCleared};
    for (size_t pi = 0; pi < m_nodes.size(); ++pi) {
      check();
      Node* p = m_nodes[pi];
      if (p->flag()) continue;
      const auto it = m_node_element.find(p);
      if (it == m_node_element.end() || it->second.size() != 4 || !allTriangles(it->second)) continue;
      const std::vector<Element*> list = it->second;
      Element* t0 = list[0];
      const int k = t0->node_index(p);
      Node* w1 = at(t0, k + 1);
      Node* w2 = at(t0, k + 2);
      Element* t2 = nullptr;
      for (Element* t : list)
        if (!contains(t, w1) && !contains(t, w2)) {
          t2 = t;
          break;
        }
      if (!t2) continue;
      const int k2 = t2->node_index(p);
      Node* w3 = at(t2, k2 + 1);
      Node* w4 = at(t2, k2 + 2);
      const double a1 = vertex_angle(w1->uv(), w2->uv(), w4->uv());
      const double a2 = vertex_angle(w2->uv(), w3->uv(), w1->uv());
      if (a1 < 60.0 || a1 > 120.0 || a2 < 60.0 || a2 > 120.0) continue;
      Element* t1 = nullptr;
      Element* t3 = nullptr;
      for (Element* t : list) {
        if (contains(t, w2) && contains(t, w3)) t1 = t;
        if (contains(t, w4) && contains(t, w1)) t3 = t;
      }
      if (!t1 || !t3) continue;
      // The corner tests at w1 and w2 leave w3 and w4 free: an outline turning right at one of
      // them would be a dart, which the quadrilateral stages take for a fold.
      if (!(quadrilateral_quality(w1->uv(), w2->uv(), w3->uv(), w4->uv()) > 0.0)) continue;
      Element* q = new Element(w1, w2, w3, w4);
      m_elements.push_back(q);
      slot[q] = m_elements.size() - 1;
      for (auto [w, x, y] : {std::tuple{w1, t0, t3}, {w2, t0, t1}, {w3, t1, t2}, {w4, t2, t3}}) {
        std::vector<Element*>& l = entry(w);
        eraseOne(l, x);
        eraseOne(l, y);
        l.push_back(q);
      }
      for (Element* t : list) {
        m_elements[slot[t]] = nullptr;
        slot.erase(t);
        delete t;
      }
      sweep.cleared = true;
      m_node_element.erase(p);
      m_nodes[pi] = nullptr;
      destroy_node(p);
      nodesCleared = true;
    }
  }
  m_node_element.clear();

  // Step 3: pairing of neighbouring triangles.
  std::vector<Element*> triangles;
  for (Element* e : m_elements)
    if (isTriangle(e)) triangles.push_back(e);
  build_element_neighbors(triangles);
  if (flip_first) flip_by_circumcircle(triangles);
  std::unordered_set<const Element*> obsolete;
  obsolete.reserve(triangles.size());
  struct Bounds {
    double low, high;
  };
  static constexpr Bounds kPasses[4] = {{79.0, 101.0}, {59.0, 121.0}, {34.0, 146.0}, {19.0, 161.0}};
  const int passCount = fourth_pass ? 4 : 3;
  // The merged pairs give way to their quadrilaterals after the last pass, and also when a
  // stop ends the passes early: else both would stay and cover the pair's area twice.
  try {
    for (int pass = 0; pass < passCount; ++pass) {
      for (Element* t : triangles) {
        check();
        if (obsolete.count(t)) continue;
        int bestK = -1;
        double best = 0.0;
        Element* bestNb = nullptr;
        Node* bestD = nullptr;
        for (int k = 0; k < 3; ++k) {
          Element* nb = neighborAt(t, k);
          if (!isTriangle(nb) || obsolete.count(nb)) continue;
          Node* a = at(t, k);
          Node* b = at(t, k + 1);
          Node* c = at(t, k + 2);
          if (pass == 3 && (a->flag() || b->flag())) continue;
          const int j = nb->node_index(a);
          if (j < 0) continue;
          Node* d = at(nb, j + 1);
          double smallest = 0.0;
          double largest = 0.0;
          const double q = quadrilateral_distortion(a->uv(), d->uv(), b->uv(), c->uv(), smallest, largest);
          if (!(smallest > kPasses[pass].low && largest < kPasses[pass].high)) continue;
          if (bestK >= 0 && !(q < best)) continue;
          bestK = k;
          best = q;
          bestNb = nb;
          bestD = d;
        }
        if (bestK < 0) continue;
        m_elements.push_back(new Element(at(t, bestK), bestD, at(t, bestK + 1), at(t, bestK + 2)));
        for (Element* x : {t, bestNb})
          for (int i = 0; i < x->neighbor_count(); ++i) {
            Element* o = x->neighbor(i);
            if (!o) continue;
            const int back = o->neighbor_index(x);
            if (back >= 0) o->set_neighbor(back, nullptr);
          }
        obsolete.insert(t);
        obsolete.insert(bestNb);
      }
    }
  } catch (const interrupt_exception&) {
    stages::deleteElements(m_elements, obsolete);
    throw;
  }
  stages::deleteElements(m_elements, obsolete);
}

void Mesher_2D::flip_by_circumcircle(std::vector<Element*> triangles) {
  for (size_t i = 0; i < triangles.size();) {
    Element* t = triangles[i];
    T_MESH_PAIR centre = {0.0, 0.0};
    double r = 0.0;
    triangle_circumcircle(t->node(0)->uv(), t->node(1)->uv(), t->node(2)->uv(), centre, r);
    bool flipped = false;
    for (int k = 0; k < 3 && !flipped; ++k) {
      Element* nb = neighborAt(t, k);
      if (!isTriangle(nb)) continue;
      const int j = nb->node_index(at(t, k));
      if (j < 0) continue;
      Node* d = at(nb, j + 1);
      if (!(r > distance(centre, d->uv()) + m_coincidence_distance)) continue;
      Node* c = at(t, k + 2);
      Element* P = neighborAt(t, k + 1);
      Element* Q = neighborAt(t, k + 2);
      Element* U = neighborAt(nb, j);
      Element* V = neighborAt(nb, j + 1);
      t->set_node(k, d);
      nb->set_node((j + 2) % 3, c);
      t->set_neighbor(k, V);
      t->set_neighbor((k + 1) % 3, P);
      t->set_neighbor((k + 2) % 3, nb);
      nb->set_neighbor(j, U);
      nb->set_neighbor((j + 1) % 3, t);
      nb->set_neighbor((j + 2) % 3, Q);
      if (V && V->neighbor_index(nb) >= 0) V->set_neighbor(V->neighbor_index(nb), t);
      if (Q && Q->neighbor_index(t) >= 0) Q->set_neighbor(Q->neighbor_index(t), nb);
      flipped = true;
    }
    if (!flipped) ++i;
  }
}

void Mesher_2D::split_quadrilaterals() {
  std::vector<Element*> quads;
  for (Element*& e : m_elements)
    if (isQuad(e)) {
      quads.push_back(e);
      e = nullptr;
    }
  std::erase(m_elements, nullptr);
  for (size_t i = 0; i < quads.size(); ++i) {
    if (is_interrupted()) {
      // The quadrilaterals not yet split go back, so that nothing is lost.
      m_elements.insert(m_elements.end(), quads.begin() + static_cast<long>(i), quads.end());
      throw interrupt_exception();
    }
    Element* q = quads[i];
    Node* n[4] = {q->node(0), q->node(1), q->node(2), q->node(3)};
    const double d02 = distance(n[0]->uv(), n[2]->uv());
    const double d13 = distance(n[1]->uv(), n[3]->uv());
    // A dart (one reflex corner) has one diagonal outside it: the triangles of that one
    // fold over each other, so the diagonal inside is taken whatever its length.
    const bool inside02 = triangle_quality(n[0]->uv(), n[1]->uv(), n[2]->uv()) > 0.0 &&
                          triangle_quality(n[0]->uv(), n[2]->uv(), n[3]->uv()) > 0.0;
    const bool inside13 = triangle_quality(n[0]->uv(), n[1]->uv(), n[3]->uv()) > 0.0 &&
                          triangle_quality(n[1]->uv(), n[2]->uv(), n[3]->uv()) > 0.0;
    delete q;
    if (inside02 != inside13 ? inside02 : d13 > d02) {
      m_elements.push_back(new Element(n[0], n[1], n[2]));
      m_elements.push_back(new Element(n[0], n[2], n[3]));
    } else {
      m_elements.push_back(new Element(n[0], n[1], n[3]));
      m_elements.push_back(new Element(n[1], n[2], n[3]));
    }
  }
}

void Mesher_2D::split_distorted_quadrilaterals() {
  std::vector<Element*> triangles;
  std::vector<Element*> quads;
  for (Element* e : m_elements) (isTriangle(e) ? triangles : quads).push_back(e);
  bool cleared = false;
  std::unordered_map<const Element*, size_t> slot;
  for (size_t i = 0; i < m_elements.size(); ++i) slot[m_elements[i]] = i;
  for (Element* q : quads) {
    if (!isQuad(q)) continue;
    for (int k = 0; k < 4; ++k) {
      if (!(vertex_angle_360(at(q, k)->uv(), at(q, k + 1)->uv(), at(q, k + 3)->uv()) > 165.0)) continue;
      Element* a = new Element(at(q, k), at(q, k + 1), at(q, k + 2));
      Element* b = new Element(at(q, k), at(q, k + 2), at(q, k + 3));
      for (Element* t : {a, b}) {
        m_elements.push_back(t);
        slot[t] = m_elements.size() - 1;
        triangles.push_back(t);
      }
      m_elements[slot[q]] = nullptr;
      delete q;
      cleared = true;
      break;
    }
  }
  // Only a triangle of no area goes: an inverted one of real area would leave a hole. Its
  // quality weighs the area against its own sides, so the test means the same whatever the
  // spacing of the input nodes.
  for (Element* t : triangles) {
    if (std::fabs(t->distortion()) >= kNoArea) continue;
    m_elements[slot[t]] = nullptr;
    delete t;
    cleared = true;
  }
  if (cleared) std::erase(m_elements, nullptr);
}

}  // namespace mesher_2d
