// Library-internal: the working indexes of the mesher stages (the grid of node positions
// behind find_or_add_node and the wire-neighbour index behind is_wire_segment) and the small
// helpers the stage sources share.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/mesh/Mesher_2D.h"

namespace mesher_2d {

namespace stages {

// Below this quality a triangle has no area: split_distorted_quadrilaterals drops it, so no
// stage may make one.
inline constexpr double kNoArea = 1e-8;

// The cell of a position along one axis, clamped far outside the range of a cell index, so
// that distant positions share an edge cell (the distance test still decides).
inline long long cellIndex(double value, double cell) {
  const double c = std::floor(value / cell);
  if (c > 4.0e18) return 4000000000000000000LL;
  if (c < -4.0e18) return -4000000000000000000LL;
  return static_cast<long long>(c);
}

// A hash of a cell, in unsigned arithmetic: the cells of a domain far from the origin have
// indices whose products overflow a signed integer.
inline long long cellKey(long long x, long long y) {
  return static_cast<long long>(static_cast<unsigned long long>(x) * 73856093ULL ^
                                static_cast<unsigned long long>(y) * 19349663ULL);
}

}  // namespace stages

// Cells of twice the coincidence distance: a node closer than that distance to a point lies
// in the point's cell or one of its eight neighbours, whatever the rounding. Each cell keeps
// its nodes with their order in the node list, so the lowest list position wins.
struct Mesher_2D::NodeGrid {
  struct Entry {
    long long order;
    data_2d::Node* node;
  };
  struct KeyHash {
    size_t operator()(const std::pair<long long, long long>& k) const {
      return std::hash<long long>()(stages::cellKey(k.first, k.second));
    }
  };
  using Key = std::pair<long long, long long>;

  double cell = 0.0;  // 0: never built
  double coincidence = 0.0;
  size_t count = 0;
  const data_2d::Node* last = nullptr;
  long long nextOrder = 0;
  std::unordered_map<Key, std::vector<Entry>, KeyHash> cells;

  bool keyOf(const T_MESH_PAIR& uv, Key& key) const {
    if (!std::isfinite(uv[0]) || !std::isfinite(uv[1])) return false;
    key = {stages::cellIndex(uv[0], cell), stages::cellIndex(uv[1], cell)};
    return true;
  }
  bool follows(const std::vector<data_2d::Node*>& nodes, double coincidenceDistance) const {
    return cell > 0.0 && coincidence == coincidenceDistance && count == nodes.size() &&
           last == (nodes.empty() ? nullptr : nodes.back());
  }
  void rebuild(const std::vector<data_2d::Node*>& nodes, double coincidenceDistance) {
    cells.clear();
    coincidence = coincidenceDistance;
    cell = coincidenceDistance > 0.0 ? 2.0 * coincidenceDistance : 1.0;
    count = 0;
    last = nullptr;
    nextOrder = 0;
    cells.reserve(nodes.size());
    for (data_2d::Node* node : nodes) add(node);
  }
  void add(data_2d::Node* node) {
    Key key;
    if (keyOf(node->uv(), key)) cells[key].push_back({nextOrder, node});
    ++nextOrder;
    ++count;
    last = node;
  }
  void remove(data_2d::Node* node) {
    Key key;
    if (keyOf(node->uv(), key)) {
      const auto it = cells.find(key);
      if (it != cells.end()) std::erase_if(it->second, [&](const Entry& e) { return e.node == node; });
    }
    if (count > 0) --count;
  }
  data_2d::Node* find(const T_MESH_PAIR& uv) const {
    Key key;
    if (coincidence <= 0.0 || !keyOf(uv, key)) return nullptr;
    data_2d::Node* best = nullptr;
    long long bestOrder = 0;
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto it = cells.find({key.first + dx, key.second + dy});
        if (it == cells.end()) continue;
        for (const Entry& e : it->second)
          if ((!best || e.order < bestOrder) && distance(e.node->uv(), uv) < coincidence) {
            best = e.node;
            bestOrder = e.order;
          }
      }
    return best;
  }
};

// Each wire node with the nodes next to it in the lists of the wire-node map.
struct Mesher_2D::WireIndex {
  std::unordered_map<const data_2d::Node*, std::vector<const data_2d::Node*>> adjacent;
};

class Mesher_2D::WireIndexScope {
 public:
  explicit WireIndexScope(Mesher_2D& mesher) : m_mesher(mesher), m_owner(!mesher.m_wire_index) {
    if (!m_owner) return;
    auto index = std::make_unique<WireIndex>();
    for (const auto& entry : mesher.m_wire_nodes) {
      const std::vector<data_2d::Node*>& list = entry.second;
      for (size_t k = 0; k + 1 < list.size(); ++k) {
        index->adjacent[list[k]].push_back(list[k + 1]);
        index->adjacent[list[k + 1]].push_back(list[k]);
      }
    }
    mesher.m_wire_index = std::move(index);
  }
  ~WireIndexScope() {
    if (m_owner) m_mesher.m_wire_index.reset();
  }
  WireIndexScope(const WireIndexScope&) = delete;
  WireIndexScope& operator=(const WireIndexScope&) = delete;

 private:
  Mesher_2D& m_mesher;
  bool m_owner;
};

namespace stages {

// Position i of an element, taken modulo its node count.
inline data_2d::Node* at(const data_2d::Element* e, int i) {
  const int n = e->node_count();
  return e->node(((i % n) + n) % n);
}
inline data_2d::Element* neighborAt(const data_2d::Element* e, int i) {
  const int n = e->neighbor_count();
  return n > 0 ? e->neighbor(((i % n) + n) % n) : nullptr;
}
inline bool contains(const data_2d::Element* e, const data_2d::Node* n) { return e->node_index(n) >= 0; }

// Every corner of the quadrilateral a-b-c-d turns left. A positive quadrilateral quality does
// not say so: it stays positive when exactly one of its four triangles is turned clockwise, as
// at the reflex corner of a dart.
inline bool convexQuadrilateral(const T_MESH_PAIR& a, const T_MESH_PAIR& b, const T_MESH_PAIR& c,
                                const T_MESH_PAIR& d) {
  return triangle_quality(d, a, b) > 0.0 && triangle_quality(a, b, c) > 0.0 && triangle_quality(b, c, d) > 0.0 &&
         triangle_quality(c, d, a) > 0.0;
}

// Quadrilaterals with a corner that does not turn left (a dart, or worse).
inline size_t nonConvexQuadrilaterals(const std::vector<data_2d::Element*>& elements) {
  size_t count = 0;
  for (const data_2d::Element* e : elements)
    if (e->node_count() == 4 && !convexQuadrilateral(at(e, 0)->uv(), at(e, 1)->uv(), at(e, 2)->uv(), at(e, 3)->uv()))
      ++count;
  return count;
}

// Twice the signed area of the triangle o-p-q: the shoelace term of the edge p-q taken about o.
// Summed about a point near the edges, far from the origin, the products keep their digits.
inline double doubleAreaAbout(const double* o, const double* p, const double* q) {
  return (p[0] - o[0]) * (q[1] - o[1]) - (q[0] - o[0]) * (p[1] - o[1]);
}

// Deletes the elements of the list that are in gone and takes them out, the rest keeping
// their order.
inline void deleteElements(std::vector<data_2d::Element*>& elements,
                           const std::unordered_set<const data_2d::Element*>& gone) {
  if (gone.empty()) return;
  for (data_2d::Element*& e : elements)
    if (gone.count(e)) {
      delete e;
      e = nullptr;
    }
  std::erase(elements, nullptr);
}

// Throws "IDS_BASE_OFFSET_MESH_ERROR" and the other mesher texts.
[[noreturn]] void fail(const char* key);

}  // namespace stages

}  // namespace mesher_2d
