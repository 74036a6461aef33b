// mesher_2d::Mesher_2D: one row of quadrilaterals along the inside of the closed wires.
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/mesh/Mesher_2D_Stages.h"

using data_2d::Element;
using data_2d::Node;
using data_2d::UV;
using data_2d::Wire;

namespace mesher_2d {

namespace {

// Positions i - 1 and i + 1 of a closed list of n entries (the last repeats the first).
size_t prevOf(size_t i, size_t n) { return i == 0 ? n - 2 : i - 1; }

// Neighbouring edges may differ in length by a factor of two at most. A zero length fails as well:
// 0 / l2 is below 0.5, and a division by zero gives infinity or NaN, so the caller never divides
// by a zero l2 when it builds its direction.
bool ratioWithin(double l1, double l2) {
  const double r = l1 / l2;
  return r >= 0.5 && r <= 2.0;
}

// cur + d v turned about cur by theta degrees.
UV pointOnRay(const UV& cur, const double v[2], double d, double theta) {
  T_MESH_PAIR p = {cur.uv[0] + d * v[0], cur.uv[1] + d * v[1]};
  rotate_point_about(p, cur.uv, theta);
  return UV(p);
}

// The last entry repeats the first by design, so the loop stops before it. A node met twice before
// that means the wire touches itself.
bool hasRepeatedNode(const Wire* wire) {
  const std::vector<Node*>& L = wire->nodes();
  std::unordered_set<const Node*> seen;
  for (size_t k = 0; k + 1 < L.size(); ++k)
    if (!seen.insert(L[k]).second) return true;
  return false;
}

}  // namespace

// Works wire by wire: classify the nodes by angle, compute offset points, drop or join those that
// do not fit, turn points into nodes, then lay the quadrilaterals and move the wire to the inner
// edge of the row. One wire with a repeated node, of whatever type, stops the whole stage, since
// the records below are keyed by node and hold one angle each.
void Mesher_2D::generate_offset_mesh() {
  if (is_interrupted()) throw interrupt_exception();
  for (const Wire* wire : m_wires)
    if (hasRepeatedNode(wire)) return;

  // Wires of type 2 get their rows before those of type 1, and a type 1 wire needs a node count
  // above 9. Other types get no row but still take part in the crossing tests at the end.
  std::vector<Wire*> listed;
  for (Wire* wire : m_wires)
    if (wire->type() == 2) listed.push_back(wire);
  for (Wire* wire : m_wires)
    if (wire->type() == 1 && wire->node_count() > 9) listed.push_back(wire);
  if (listed.empty()) return;

  for (Wire* wire : listed) {
    const std::vector<Node*> L = wire->nodes();
    const size_t n = L.size();
    // With the closing entry counted, fewer than four entries means fewer than three distinct
    // nodes, which enclose no area.
    if (n < 4) continue;

    // Kinds by the interior angle on the domain side.
    std::map<Node*, Offset> offsets;
    size_t start = n;
    for (size_t i = 0; i + 1 < n; ++i) {
      Offset record;
      record.set_angle(vertex_angle_360(L[i]->uv(), L[i + 1]->uv(), L[prevOf(i, n)]->uv()));
      offsets[L[i]] = record;
      if (start == n && record.kind() == 2) start = i;
    }
    // Without a side node the rotated order has no start: the wire gets no row and stays
    // the boundary.
    if (start == n) continue;

    // The same closed list begun at the first side node, again with n entries and its first one
    // repeated, so prevOf works on it too. For L = a b c d a and start = 2, R = c d a b c.
    std::vector<Node*> R(L.begin() + static_cast<long>(start), L.end() - 1);
    R.insert(R.end(), L.begin(), L.begin() + static_cast<long>(start) + 1);

    // Offset points, in the rotated order.
    for (size_t j = 0; j + 1 < n; ++j) {
      if (is_interrupted()) throw interrupt_exception();
      Node* cur = R[j];
      Node* prev = R[prevOf(j, n)];
      Node* next = R[j + 1];
      Offset& record = offsets[cur];
      const int kp = offsets[prev].kind();
      const int kn = offsets[next].kind();
      const int kind = record.kind();
      // A kind 1 node gets its point in the next pass, from its two neighbours. Kinds 3 and 4 are
      // only tried between two side nodes, so a kind 1 node never has a neighbour with more than
      // one point.
      if (kind == 1 || (kp == 1 && kn == 1)) continue;
      if (kind != 2 && !(kp == 2 && kn == 2)) continue;
      const double l1 = distance(cur->uv(), prev->uv());
      const double l2 = distance(cur->uv(), next->uv());
      if (!ratioWithin(l1, l2)) continue;
      const double h = (l1 + l2) / 2.0;
      record.set_length(h);
      // Unit vector towards the next node; the angles below are turned from it, up to a at the
      // previous node.
      const double v[2] = {(next->uv().uv[0] - cur->uv().uv[0]) / l2, (next->uv().uv[1] - cur->uv().uv[1]) / l2};
      const double a = record.angle();
      const UV& c = cur->uv();
      const double rad = deg_to_rad(1.0);
      if (kind == 2) {
        // Dividing by the sine puts the point at distance h from the lines of both edges. On a
        // straight wire, a = 180 gives a point at distance h, at 90 degrees to the edge.
        record.add_point(pointOnRay(c, v, h / std::sin(a / 2.0 * rad), a / 2.0));
      } else if (kind == 3) {
        // Points run from the previous node's side to the next one's, an order the quadrilaterals
        // below rely on. For a = 270, e equals h and the points stand at 180, 135 and 90 degrees,
        // the middle one at h times the root of 2: with the node they form a square.
        const double e = h / std::sin(a / 3.0 * rad);
        record.add_point(pointOnRay(c, v, e, 2.0 * a / 3.0));
        record.add_point(pointOnRay(c, v, std::sqrt(2.0) * e, a / 2.0));
        record.add_point(pointOnRay(c, v, e, a / 3.0));
      } else {
        // The same with two squares: a = 360 gives points at 270, 225, 180, 135 and 90 degrees,
        // the third shared by both.
        const double e = h / std::sin(a / 4.0 * rad);
        record.add_point(pointOnRay(c, v, e, 3.0 * a / 4.0));
        record.add_point(pointOnRay(c, v, std::sqrt(2.0) * e, 5.0 * a / 8.0));
        record.add_point(pointOnRay(c, v, e, a / 2.0));
        record.add_point(pointOnRay(c, v, std::sqrt(2.0) * e, 3.0 * a / 8.0));
        record.add_point(pointOnRay(c, v, e, a / 4.0));
      }
      // Two kind 1 neighbours were skipped above, so this is false exactly when one neighbour is
      // of kind 1.
      const bool checkOthers = (kp == 1) == (kn == 1);
      if (!check_offset_clearance(cur, wire, record, offsets, checkOthers)) record.clear_points();
    }

    // Folds and shared corner points, in the order of the wire.
    for (size_t j = 0; j + 1 < n; ++j) {
      Offset& cur = offsets[L[j]];
      Offset& prev = offsets[L[prevOf(j, n)]];
      Offset& next = offsets[L[j + 1]];
      if (cur.point_count() == 1 && next.point_count() == 1) {
        const UV p = cur.point(0);
        const UV q = next.point(0);
        // Two points at one place are the corner point they share, not a fold.
        if (distance(p, q) >= m_coincidence_distance && vertex_angle(p, L[j]->uv(), q) < 1.0) {
          cur.clear_points();
          next.clear_points();
          continue;
        }
      }
      // A point with none on either side has nothing to form a quadrilateral with.
      if (!cur.has_no_points() && prev.has_no_points() && next.has_no_points()) cur.clear_points();
      if (cur.kind() == 1 && !prev.has_no_points() && !next.has_no_points()) {
        // The corner's quadrilateral needs one point opposite the node, so the neighbours' points
        // are replaced by their mean: (1, 1.1) and (1.1, 1) become (1.05, 1.05) in all three
        // records, which then give one node. If the corner's two edges are too unequal, both
        // neighbours lose their points instead.
        const UV m = average(prev.point(0), next.point(0));
        if (!ratioWithin(distance(L[j]->uv(), L[prevOf(j, n)]->uv()), distance(L[j]->uv(), L[j + 1]->uv()))) {
          prev.clear_points();
          next.clear_points();
        } else {
          prev.set_point(0, m);
          cur.add_point(m);
          next.set_point(0, m);
        }
      }
    }

    // Nodes of the points; coinciding points give one node.
    std::unordered_map<const Node*, std::vector<Node*>> made;
    for (size_t j = 0; j + 1 < n; ++j) {
      const Offset& record = offsets[L[j]];
      std::vector<Node*>& list = made[L[j]];
      for (int i = 0; i < record.point_count(); ++i) list.push_back(find_or_add_node(record.point(i), false));
    }

    // Quadrilaterals and the inner edge of the row.
    std::vector<Node*> boundary;
    const auto quad = [&](Node* a, Node* b, Node* c, Node* d) { m_elements.push_back(new Element(a, b, c, d)); };
    // Each step that joins to the next node also appends that node's first point, so Nc[0] is
    // already on the boundary whenever Np is not empty. Where a row begins or ends, the wire's own
    // node is appended too. If only b and c of a, b, c, d have points B and C, the boundary reads
    // a, b, B, C, c, d.
    for (size_t j = 0; j + 1 < n; ++j) {
      Node* cur = L[j];
      Node* prev = L[prevOf(j, n)];
      Node* next = L[j + 1];
      const std::vector<Node*>& Nc = made[cur];
      const std::vector<Node*>& Np = made[prev];
      const std::vector<Node*>& Nn = made[next];
      const int kind = offsets[cur].kind();
      if (Nc.empty()) {
        boundary.push_back(cur);
      } else if (kind == 1) {
        // The corner node itself leaves the boundary; the shared point stands in for it and is
        // appended at the neighbours' steps.
        if (!Np.empty() && !Nn.empty()) quad(cur, next, Nc[0], prev);
      } else if (kind == 2) {
        if (Nn.empty()) {
          boundary.push_back(cur);
        } else if (offsets[next].kind() == 1) {
          if (Np.empty()) {
            boundary.push_back(cur);
            boundary.push_back(Nc[0]);
          }
        } else {
          if (Np.empty()) {
            boundary.push_back(cur);
            boundary.push_back(Nc[0]);
          }
          quad(cur, next, Nn[0], Nc[0]);
          boundary.push_back(Nn[0]);
        }
      } else {
        if (Np.empty() && Nn.empty()) {
          boundary.push_back(cur);
          continue;
        }
        if (Np.empty()) {
          boundary.push_back(cur);
          boundary.push_back(Nc[0]);
        }
        const size_t last = kind == 3 ? 2 : 4;
        if (Nc.size() <= last) continue;  // the points of a corner come together or not at all
        // Nc[0] faces the previous node and Nc[last] the next, so the corner's own quadrilaterals
        // fill the gap between the two sides of the row.
        quad(cur, Nc[2], Nc[1], Nc[0]);
        if (kind == 4) quad(cur, Nc[4], Nc[3], Nc[2]);
        for (size_t k = 1; k <= last; ++k) boundary.push_back(Nc[k]);
        if (!Nn.empty()) {
          quad(cur, next, Nn[0], Nc[last]);
          boundary.push_back(Nn[0]);
        } else {
          boundary.push_back(cur);
        }
      }
    }
    if (boundary.empty()) continue;
    boundary.push_back(boundary.front());
    // From here on the wire bounds only what the row has left uncovered.
    wire->set_nodes(boundary);
  }

  // The rows must not cross themselves, another wire or a free node.
  for (size_t w = 0; w < m_wires.size(); ++w) {
    const std::vector<Node*>& A = m_wires[w]->nodes();
    for (size_t j = 0; j + 2 < A.size(); ++j)
      for (size_t k = 0; k + 2 <= j; ++k)
        if (segments_cross(A[j]->uv(), A[j + 1]->uv(), A[k]->uv(), A[k + 1]->uv()))
          stages::fail("IDS_BASE_OFFSET_MESH_ERROR");
    // Taking v below w tests each pair of wires once, including wires that got no row.
    for (size_t v = 0; v < w; ++v) {
      const std::vector<Node*>& B = m_wires[v]->nodes();
      for (size_t j = 0; j + 1 < A.size(); ++j)
        for (size_t k = 0; k + 1 < B.size(); ++k)
          if (segments_cross(A[j]->uv(), A[j + 1]->uv(), B[k]->uv(), B[k + 1]->uv()))
            stages::fail("IDS_BASE_OFFSET_MESH_ERROR");
    }
  }
  for (const Node* f : m_free_nodes)
    for (const Element* e : m_elements) {
      // The angles under which the node sees the element's edges add up to a full turn when it
      // lies inside, as 4 x 90 = 360 at the centre of a square. The bound of 350 leaves room for
      // rounding, and the absolute value accepts either sense of the corners.
      double sum = 0.0;
      const int count = e->node_count();
      for (int k = 0; k < count; ++k) sum += vertex_angle(f->uv(), e->node(k)->uv(), e->node((k + 1) % count)->uv());
      if (std::fabs(sum) > 350.0) stages::fail("IDS_BASE_OFFSET_MESH_ERROR");
    }

  // Nodes that no element took (points of rows that were not laid) go, unless fixed or on
  // a wire.
  std::unordered_set<const Node*> used;
  // Collected only after every wire has its final list, so wire nodes that the rows moved inside
  // elements are kept as well.
  for (const Element* e : m_elements)
    for (int k = 0; k < e->node_count(); ++k) used.insert(e->node(k));
  for (const Wire* wire : m_wires) used.insert(wire->nodes().begin(), wire->nodes().end());
  bool removed = false;
  for (Node*& node : m_nodes)
    if (!node->flag() && !used.count(node)) {
      destroy_node(node);
      // Slots are emptied here and erased together afterwards, since erasing inside the loop would
      // invalidate its iterators.
      node = nullptr;
      removed = true;
    }
  if (removed) {
    std::erase(m_nodes, nullptr);
    node_list_compacted();
  }
}

}  // namespace mesher_2d
