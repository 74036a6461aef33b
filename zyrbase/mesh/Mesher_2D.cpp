// mesher_2d::Mesher_2D: life cycle, packet exchange and input checks; the stage records and
// GF_GetHashSizeByCount.
#include "zyrbase/mesh/Mesher_2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <unordered_set>

#include "zyrbase/base/MsgDll.h"
#include "zyrbase/mesh/Mesh_Winding.h"
#include "zyrbase/mesh/Mesher_2D_Stages.h"
#include "zyrbase/platform/ZyrAssert.h"

using data_2d::Element;
using data_2d::Node;
using data_2d::Wire;
using mesh_packet_2d::Mesh_Packet_2D;

int GF_GetHashSizeByCount(int count) {
  static const int kBands[][2] = {{10, 11},       {50, 53},       {100, 101},     {300, 307},   {600, 601},
                                  {1000, 1009},   {3000, 3001},   {5000, 5003},   {7000, 7001}, {10000, 10007},
                                  {30000, 30011}, {50000, 50021}, {70000, 70001}};
  for (const auto& band : kBands)
    if (count < band[0]) return band[1];
  return 100003;
}

data_2d::UV average(const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  return data_2d::UV((a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0);
}

double triangle_area(const T_MESH_PAIR& p, const T_MESH_PAIR& q, const T_MESH_PAIR& r) {
  return std::fabs(0.5 * (p[0] * (q[1] - r[1]) + q[0] * (r[1] - p[1]) + r[0] * (p[1] - q[1])));
}

namespace mesher_2d {

void stages::fail(const char* key) { throw std::runtime_error(CMsgDll::ConvertW2A(CMsgDll::LoadStr(key, 0))); }

namespace {

using stages::fail;

bool scaleInUse(double scale) { return std::fabs(scale - 1.0) > 1e-6; }

// Whether a node loaded from the record still stands where loading put it.
bool standsAtRecord(const Node& node, const Mesh_Packet_2D::I_Node& record, bool scaled, double scale) {
  for (int c = 0; c < 2; ++c) {
    const double loaded = scaled ? record.xy[c] * scale : record.xy[c];
    const double now = node.uv().uv[c];
    if (!(now == loaded || (std::isnan(now) && std::isnan(loaded)))) return false;
  }
  return true;
}

// Distance from p to the segment a-b, exactly: math_lib's segment distance treats points within
// an absolute 1e-6 of the line as on it, which would put the test point on a thin sliver's side.
double segmentDistance(const T_MESH_PAIR& p, const T_MESH_PAIR& a, const T_MESH_PAIR& b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const T_MESH_PAIR foot = {a[0] + t * dx, a[1] + t * dy};
  return distance(p, foot);
}

}  // namespace

interrupt_exception::interrupt_exception() : std::exception() {}
interrupt_exception::interrupt_exception(const interrupt_exception& other) : std::exception(other) {}
interrupt_exception::~interrupt_exception() {}

// ---- Offset and Front

Offset::Offset() : m_kind(0), m_angle(0.0), m_length(0.0) {}

void Offset::set_angle(double a) {
  m_angle = a;
  if (a < 120.0)
    m_kind = 1;
  else if (a < 216.0)
    m_kind = 2;
  else if (a < 308.5)
    m_kind = 3;
  else
    m_kind = 4;
}

data_2d::UV Offset::point(int i) const {
  ZYR_ASSERT(i >= 0 && i < point_count());
  return i >= 0 && i < point_count() ? m_points[static_cast<size_t>(i)] : data_2d::UV();
}

void Offset::set_point(int i, const T_MESH_PAIR& uv) {
  ZYR_ASSERT(i >= 0 && i < point_count());
  if (i >= 0 && i < point_count()) m_points[static_cast<size_t>(i)] = data_2d::UV(uv);
}

Front::Front(Node* node0, Node* node1)
    : m_node0(node0), m_node1(node1), m_middle(), m_closed(false) {
  if (node0 && node1)
    m_middle = average(node0->uv(), node1->uv());
  else if (node0)
    m_middle = node0->uv();
}

// ---- Mesher_2D: life cycle

Mesher_2D::Mesher_2D()
    : m_element_type(3),
      m_reference_length(0.0),
      m_mesh_size(1.0),
      m_coincidence_distance(0.0),
      m_interrupt(nullptr) {
  m_nodes.reserve(10000);
  m_elements.reserve(10000);
}

Mesher_2D::~Mesher_2D() { Mesher_2D::clear(); }

void Mesher_2D::clear() {
  for (Node* node : m_nodes) delete node;
  for (Element* element : m_elements) delete element;
  for (Wire* wire : m_wires) delete wire;
  m_nodes.clear();
  m_elements.clear();
  m_wires.clear();
  m_free_nodes.clear();
  m_wire_nodes.clear();
  m_packet_index.clear();
  m_node_element.clear();
  m_node_grid.reset();
  m_wire_index.reset();
}

bool Mesher_2D::is_interrupted() const { return m_interrupt ? m_interrupt() : false; }

// ---- Packet exchange

void Mesher_2D::load_mesh_packet(const Mesh_Packet_2D& packet) {
  const bool scaled = scaleInUse(packet.scale);
  m_element_type = packet.element_type;
  m_reference_length = packet.tolerance;
  m_mesh_size = packet.mesh_size > 1e-8 ? packet.mesh_size : 1.0;
  if (scaled) m_reference_length *= packet.scale;

  std::vector<Node*> loaded;
  loaded.reserve(packet.nodes.size());
  for (size_t i = 0; i < packet.nodes.size(); ++i) {
    const Mesh_Packet_2D::I_Node& record = packet.nodes[i];
    T_MESH_PAIR position = {record.xy[0], record.xy[1]};
    if (scaled) {
      position[0] *= packet.scale;
      position[1] *= packet.scale;
    }
    Node* node = new Node(position, static_cast<int>(i) + 1, record.fixed, record.size);
    m_nodes.push_back(node);
    loaded.push_back(node);
    if (record.free_node) m_free_nodes.push_back(node);
    m_packet_index[node->id()] = static_cast<int>(i);
  }

  for (const Mesh_Packet_2D::I_Node_Chain& chain : packet.chains) {
    auto wire = std::make_unique<Wire>();
    std::vector<Node*> nodes;
    nodes.reserve(chain.nodes.size());
    for (int index : chain.nodes) {
      if (index < 0 || index >= static_cast<int>(loaded.size())) fail("IDS_BASE_INVALID_NODE_INDEX");
      Node* node = loaded[static_cast<size_t>(index)];
      node->set_flag();
      nodes.push_back(node);
    }
    wire->set_type(chain.type);
    wire->set_nodes(nodes);
    m_wires.push_back(wire.release());
  }

  check_input();
}

void Mesher_2D::store_mesh_packet(Mesh_Packet_2D& packet) {
  const bool scaled = scaleInUse(packet.scale);
  const std::unordered_set<const Node*> freeNodes(m_free_nodes.begin(), m_free_nodes.end());

  // A loaded node that stays fixed or free keeps its packet record; every other node (made
  // by a stage, or loaded and free to move) is written back after the packet's own records.
  // So is a free node that a stage moved all the same: its record no longer gives its place.
  // Element corners are numbered through these records, whatever was removed or added.
  std::unordered_map<const Node*, int> number;
  number.reserve(m_nodes.size());
  for (const Node* node : m_nodes) {
    const auto loaded = m_packet_index.find(node->id());
    if (loaded != m_packet_index.end() && (node->flag() || freeNodes.count(node)) &&
        static_cast<size_t>(loaded->second) < packet.nodes.size() &&
        standsAtRecord(*node, packet.nodes[static_cast<size_t>(loaded->second)], scaled, packet.scale)) {
      number[node] = loaded->second;
      continue;
    }
    Mesh_Packet_2D::I_Node record;
    record.size = node->size();
    record.xy[0] = node->uv().uv[0];
    record.xy[1] = node->uv().uv[1];
    if (scaled) {
      record.xy[0] /= packet.scale;
      record.xy[1] /= packet.scale;
    }
    number[node] = static_cast<int>(packet.nodes.size());
    packet.nodes.push_back(record);
  }

  for (const Element* element : m_elements) {
    Mesh_Packet_2D::I_Element record;
    bool named = true;
    for (int i = 0; i < element->node_count() && named; ++i) {
      const auto it = number.find(element->node(i));
      named = it != number.end();
      if (named) record.nodes.push_back(it->second);
    }
    // A corner outside the node list names no record: the element cannot be written.
    ZYR_ASSERT(named);
    if (named) packet.elements.push_back(record);
  }
}

// ---- Input checks

double Mesher_2D::smallest_node_distance() const {
  // Sweep in ascending x keeping the nodes within the best distance so far, ordered by y:
  // only those can be closer to the next node than the best, and few of them lie in the
  // window. The same minimum as over all pairs, in n log n.
  // A position that is not finite is at no finite distance from any node; leaving it out
  // also keeps the orderings below strict.
  std::vector<std::pair<double, double>> byX;
  byX.reserve(m_nodes.size());
  for (const Node* node : m_nodes)
    if (std::isfinite(node->uv().uv[0]) && std::isfinite(node->uv().uv[1]))
      byX.emplace_back(node->uv().uv[0], node->uv().uv[1]);
  std::sort(byX.begin(), byX.end());
  std::set<std::pair<double, size_t>> window;  // (y, position in byX)

  double best = DBL_MAX;
  size_t left = 0;
  for (size_t i = 0; i < byX.size(); ++i) {
    const double x = byX[i].first;
    const double y = byX[i].second;
    for (; left < i && x - byX[left].first > best; ++left) window.erase({byX[left].second, left});
    const T_MESH_PAIR p = {x, y};
    for (auto it = window.lower_bound({y - best, 0}); it != window.end() && it->first - y <= best; ++it) {
      const T_MESH_PAIR q = {byX[it->second].first, byX[it->second].second};
      const double d = distance(p, q);
      if (d < 1e-8) fail("IDS_BASE_OVERLAP_NODE");
      best = std::min(best, d);
    }
    window.insert({y, i});
  }
  return best;
}

void Mesher_2D::check_input() {
  if (m_nodes.empty()) fail("IDS_BASE_NO_INPUT_NODE");
  if (m_wires.empty()) fail("IDS_BASE_NO_INPUT_WIRE");

  const auto outerCount = std::count_if(m_wires.begin(), m_wires.end(), [](const Wire* w) { return w->type() == 1; });
  if (outerCount == 0) fail("IDS_BASE_NO_OUTER_WIRE");
  if (outerCount > 1) fail("IDS_BASE_MULTI_OUTER_WIRE");

  m_coincidence_distance = smallest_node_distance() / 100.0;

  for (Wire* wire : m_wires) {
    if (wire->type() == 3) continue;
    std::vector<Node*> L = wire->nodes();
    if (L.empty()) fail("IDS_BASE_WIRE_NODE_ERROR");
    if (L.front() != L.back()) fail("IDS_BASE_OPEN_OUTER_INNER");
    for (size_t k = 0; k + 1 < L.size(); ++k)
      if (L[k] == L[k + 1]) fail("IDS_BASE_WIRE_NODE_ERROR");
    // A closed wire needs three corners and the closing entry.
    if (L.size() < 4) fail("IDS_BASE_WIRE_NODE_ERROR");

    // Winding angle about a point just left of the first segment: about 360 when the wire
    // runs counter-clockwise round it. The point keeps nearer the first segment than to the
    // rest of the wire: in a sliver thinner than the coincidence distance it would otherwise
    // stand outside it and turn a wire that was given the right way round.
    const T_MESH_PAIR& A = L[0]->uv();
    const T_MESH_PAIR& B = L[1]->uv();
    const T_MESH_PAIR middle = {(A[0] + B[0]) / 2.0, (A[1] + B[1]) / 2.0};
    double offset = m_coincidence_distance;
    for (size_t k = 1; k + 1 < L.size(); ++k)
      offset = std::min(offset, segmentDistance(middle, L[k]->uv(), L[k + 1]->uv()) / 2.0);
    const double length = distance(A, B);
    const double u[2] = {(B[0] - A[0]) / length, (B[1] - A[1]) / length};
    const T_MESH_PAIR test = {middle[0] - offset * u[1], middle[1] + offset * u[0]};
    const double W = data_2d::winding_angle(test, L);
    if ((wire->type() == 1 && W < 350.0) || (wire->type() == 2 && W > 10.0)) {
      std::reverse(L.begin(), L.end());
      wire->set_nodes(L);
    }
  }

  // Free nodes on a wire leave the free list; those outside the domain are deleted.
  std::unordered_set<const Node*> onWire;
  for (const Wire* wire : m_wires) onWire.insert(wire->nodes().begin(), wire->nodes().end());

  std::vector<Node*> kept;
  std::unordered_set<const Node*> removed;
  for (Node* f : m_free_nodes) {
    // A node that any wire refers to is never destroyed, even when it lies outside an
    // earlier wire: it leaves the free list like any node on a wire.
    if (onWire.count(f)) continue;
    bool outside = false;
    for (const Wire* wire : m_wires) {
      if (wire->type() == 3) continue;
      const double W = data_2d::winding_angle(f->uv(), wire->nodes());
      if ((wire->type() == 1 && W < 350.0) || (wire->type() == 2 && W > 10.0)) {
        outside = true;
        break;
      }
    }
    if (outside)
      removed.insert(f);
    else
      kept.push_back(f);
  }
  m_free_nodes.swap(kept);
  if (!removed.empty()) {
    std::erase_if(m_nodes, [&](const Node* n) { return removed.count(n) != 0; });
    for (const Node* n : removed) {
      m_packet_index.erase(n->id());
      delete n;
    }
  }
}

void Mesher_2D::check_overlap_node() {
  for (Wire* wire : m_wires) m_wire_nodes[wire] = wire->nodes();
  if (m_coincidence_distance < 1e-8) m_coincidence_distance = smallest_node_distance() / 100.0;
  if (m_reference_length < 1e-8) {
    double total = 0.0;
    long segments = 0;
    for (const Wire* wire : m_wires) {
      const std::vector<Node*>& n = wire->nodes();
      for (size_t k = 0; k + 1 < n.size(); ++k) total += distance(n[k]->uv(), n[k + 1]->uv());
      if (n.size() > 1) segments += static_cast<long>(n.size()) - 1;
    }
    // Without any wire segment the mesh size is the length the stages work to.
    m_reference_length = segments > 0 ? total / static_cast<double>(segments) : m_mesh_size;
  }
}

}  // namespace mesher_2d
