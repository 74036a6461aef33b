// domain_maker::Domain_Maker: holes from inner domains and their merging, open lines and free
// nodes placed in their domains, and the result written into the packet.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "zyrbase/mesh/Mesh_Winding.h"
#include "zyrbase/mesh/domain_maker.h"
#include "zyrbase/platform/MessageBox.h"

using data_2d::Node;
using data_2d::Wire;
using mesh_packet_2d::Mesh_Packet_2D;

namespace domain_maker {

namespace {

const char* const kAmbiguous =
    "The configuration of inner domains are ambiguous or too complex to mesh simultaneously.\n"
    "Please mesh the domains domain by domain!";
const char* const kDuplicateInner =
    "Warning] Duplicate inner domains exist.\nPlease generate mesh domain by inner domain!";

// A point inside a closed wire: near the convex corner closest to a right angle. An outer
// wire runs counter-clockwise and gets a point just inside the corner; an inner wire runs
// clockwise and gets the centroid of the corner's triangle. When no corner qualifies (a
// finely seeded circle), the point the merge tolerance off the middle of the first segment,
// on the side where the wire's inside lies.
data_2d::UV cornerTestPoint(const Wire& wire, bool outer, double tolerance) {
  const std::vector<Node*>& n = wire.nodes();
  const int count = static_cast<int>(n.size());
  if (count < 2) return count == 1 ? n[0]->uv() : data_2d::UV();
  const int corners = count - 1;
  double bestDeviation = 360.0;
  int best = -1;
  T_MESH_PAIR point = {0.0, 0.0};
  for (int i = 0; i < corners; ++i) {
    const data_2d::UV& corner = n[static_cast<size_t>(i)]->uv();
    const data_2d::UV& previous = n[static_cast<size_t>(i == 0 ? corners - 1 : i - 1)]->uv();
    const data_2d::UV& next = n[static_cast<size_t>(i + 1)]->uv();
    const double a = outer ? vertex_angle(corner, next, previous) : vertex_angle(corner, previous, next);
    if (!(a > 0.0 && a < 179.0) || !(std::fabs(a - 90.0) < bestDeviation)) continue;
    bestDeviation = std::fabs(a - 90.0);
    best = i;
    const double cx = (previous.uv[0] + corner.uv[0] + next.uv[0]) / 3.0;
    const double cy = (previous.uv[1] + corner.uv[1] + next.uv[1]) / 3.0;
    point[0] = outer ? corner.uv[0] + 0.05 * (cx - corner.uv[0]) : cx;
    point[1] = outer ? corner.uv[1] + 0.05 * (cy - corner.uv[1]) : cy;
  }
  if (best >= 0 && outer && n.front() == n.back()) {
    // A notch of the wire that reaches close to the corner can hold the point: the point then
    // lies outside its own wire, in whatever lies in the notch. Nearer the corner, inside the
    // corner's angle, it is inside.
    // Where no point short of the corner lies inside, the first point stays.
    const data_2d::UV& corner = n[static_cast<size_t>(best)]->uv();
    const T_MESH_PAIR first = {point[0], point[1]};
    const T_MESH_PAIR toward = {point[0] - corner.uv[0], point[1] - corner.uv[1]};
    for (double share = 0.5; data_2d::winding_angle(point, n) < 350.0; share /= 2.0) {
      const T_MESH_PAIR nearer = {corner.uv[0] + share * toward[0], corner.uv[1] + share * toward[1]};
      if (nearer[0] == corner.uv[0] && nearer[1] == corner.uv[1]) {
        point[0] = first[0];
        point[1] = first[1];
        break;
      }
      point[0] = nearer[0];
      point[1] = nearer[1];
    }
  }
  if (best >= 0) return data_2d::UV(point);
  const data_2d::UV& p0 = n[0]->uv();
  const data_2d::UV& p1 = n[1]->uv();
  const double length = distance(p0, p1);
  if (!(length > 0.0)) return p0;
  const double side = outer ? tolerance : -tolerance;
  const double ux = (p1.uv[0] - p0.uv[0]) / length;
  const double uy = (p1.uv[1] - p0.uv[1]) / length;
  return data_2d::UV((p0.uv[0] + p1.uv[0]) / 2.0 - uy * side, (p0.uv[1] + p1.uv[1]) / 2.0 + ux * side);
}

// The area a closed wire encloses, whichever way it runs.
double enclosedArea(const Wire& wire) {
  const std::vector<Node*>& n = wire.nodes();
  if (n.empty()) return 0.0;
  data_2d::LoopArea loop(n[0]->uv());
  for (size_t k = 0; k + 1 < n.size(); ++k) loop.add(n[k]->uv(), n[k + 1]->uv());
  return std::fabs(loop.signedArea());
}

std::vector<Wire*> innerWires(const Domain& domain) {
  std::vector<Wire*> inner;
  for (int k = 0; k < domain.wire_count(); ++k)
    if (domain.wire(k)->type() == 2) inner.push_back(domain.wire(k));
  return inner;
}

struct NodePairHash {
  size_t operator()(const std::pair<const Node*, const Node*>& p) const {
    const size_t a = std::hash<const Node*>()(p.first);
    return a ^ (std::hash<const Node*>()(p.second) + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
  }
};

}  // namespace

void Domain_Maker::make_inner_domains(bool keep_inner_domains) {
  const int count = static_cast<int>(m_domains.size());
  std::vector<data_2d::UV> testPoint(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    testPoint[static_cast<size_t>(i)] = cornerTestPoint(*m_domains[static_cast<size_t>(i)]->wire(0), true, m_tolerance);

  // The test point lies inside its outline but may lie in a domain inside it too: a hole
  // nearer the corner than the point's inset (a sixtieth of a square's side where each side is
  // one seed segment). Of two domains that each hold the other's point, the one of smaller
  // outline lies inside the other.
  std::vector<double> area(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    area[static_cast<size_t>(i)] = enclosedArea(*m_domains[static_cast<size_t>(i)]->wire(0));

  // Each domain gets at most one mother: the first that contains it in pair order.
  std::vector<int> mothers(static_cast<size_t>(count), 0);
  std::vector<std::vector<int>> subs(static_cast<size_t>(count));
  bool allUnique = true;
  const auto consider = [&](int mother, int child, bool holds, bool heldBack) {
    if (!holds) return;
    if (heldBack && area[static_cast<size_t>(mother)] < area[static_cast<size_t>(child)]) return;
    if (mothers[static_cast<size_t>(child)] < 1) {
      subs[static_cast<size_t>(mother)].push_back(child);
      ++mothers[static_cast<size_t>(child)];
    } else if (keep_inner_domains) {
      allUnique = false;
    }
  };
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j) {
      interruptCheck();
      const bool iHoldsJ = m_domains[static_cast<size_t>(i)]->contains(testPoint[static_cast<size_t>(j)]);
      const bool jHoldsI = m_domains[static_cast<size_t>(j)]->contains(testPoint[static_cast<size_t>(i)]);
      consider(i, j, iHoldsJ, jHoldsI);
      consider(j, i, jHoldsI, iHoldsJ);
    }
  if (!allUnique) AfxMessageBox(kDuplicateInner, MB_OK);

  std::vector<Domain*> inner;
  for (int d = 0; d < count; ++d) {
    if (subs[static_cast<size_t>(d)].empty()) continue;
    Domain* domain = m_domains[static_cast<size_t>(d)];
    for (int s : subs[static_cast<size_t>(d)]) {
      interruptCheck();
      Domain* sub = m_domains[static_cast<size_t>(s)];
      inner.push_back(sub);
      // A sub-domain inside the outline of another sub-domain of the same mother lies in that
      // one's hole already; as a hole of its own it would stand inside a hole, and the area
      // inside it would be meshed again. A sibling of smaller outline that holds the test point
      // lies inside this one, near its corner.
      bool withinSibling = false;
      for (int t : subs[static_cast<size_t>(d)])
        if (t != s && !(area[static_cast<size_t>(t)] < area[static_cast<size_t>(s)]) &&
            data_2d::winding_angle(testPoint[static_cast<size_t>(s)], m_domains[static_cast<size_t>(t)]->wire(0)->nodes()) > 350.0)
          withinSibling = true;
      if (withinSibling) continue;
      Wire* hole = new Wire();
      hole->set_type(2);
      std::vector<Node*> nodes(sub->wire(0)->nodes().rbegin(), sub->wire(0)->nodes().rend());
      hole->set_nodes(nodes);
      m_wires.push_back(hole);
      domain->add_wire(hole);
    }
    merge_inner_wires(domain);
  }

  if (keep_inner_domains && allUnique) return;
  for (Domain* sub : inner) {
    for (int k = 0; k < sub->wire_count(); ++k) {
      Wire* wire = sub->wire(k);
      std::erase(m_wires, wire);
      delete wire;
    }
    std::erase(m_domains, sub);
    delete sub;
  }
}

void Domain_Maker::merge_inner_wires(Domain* domain) {
  const std::vector<Wire*> inner = innerWires(*domain);
  if (inner.size() <= 1) return;
  std::vector<bool> obsolete(inner.size(), false);
  // Passes over the pairs until one merges nothing: a merge left for later (below), or one
  // that makes two holes touch after their pair was passed, is taken up again.
  for (bool merging = true; merging;) {
    merging = false;
    for (size_t i = 0; i < inner.size(); ++i) {
      for (size_t j = 0; j < inner.size(); ++j) {
        if (obsolete[i]) break;
        if (j == i || obsolete[j]) continue;
        // a. The segments of both wires, wire i first.
        std::vector<Segment> segments;
        for (const Wire* w : {inner[i], inner[j]}) {
          const std::vector<Node*>& n = w->nodes();
          for (size_t k = 0; k + 1 < n.size(); ++k) segments.emplace_back(n[k], n[k + 1]);
        }
        const size_t total = segments.size();
        // b. and c. A segment run both ways is shared by the two holes: each unflagged segment
        // flags itself and every later segment that runs it the other way.
        std::unordered_map<std::pair<const Node*, const Node*>, std::vector<size_t>, NodePairHash> directed;
        for (size_t s = 0; s < total; ++s) directed[{segments[s].first(), segments[s].second()}].push_back(s);
        std::vector<bool> flagged(total, false);
        for (size_t s = 0; s < total; ++s) {
          if (flagged[s]) continue;
          const auto it = directed.find({segments[s].second(), segments[s].first()});
          if (it == directed.end()) continue;
          for (size_t later : it->second)
            if (later > s) {
              flagged[later] = true;
              flagged[s] = true;
            }
        }
        std::vector<Segment> remaining;
        for (size_t s = 0; s < total; ++s)
          if (!flagged[s]) remaining.push_back(segments[s]);
        // d. The holes touch: the remaining segments chained into one boundary.
        if (remaining.size() == total) continue;
        if (remaining.empty()) throw std::runtime_error(kAmbiguous);
        // A segment's next is the last later segment starting where it ends, else the last
        // earlier one (the order in which the pairwise linking leaves them).
        std::unordered_map<const Node*, std::vector<size_t>> startingAt;
        for (size_t s = 0; s < remaining.size(); ++s) startingAt[remaining[s].first()].push_back(s);
        for (size_t s = 0; s < remaining.size(); ++s) {
          const auto it = startingAt.find(remaining[s].second());
          if (it == startingAt.end()) continue;
          const std::vector<size_t>& list = it->second;
          const auto after = std::upper_bound(list.begin(), list.end(), s);
          if (after != list.end()) {
            remaining[s].set_next(&remaining[list.back()]);
          } else {
            auto before = std::lower_bound(list.begin(), list.end(), s);
            if (before != list.begin()) remaining[s].set_next(&remaining[*(before - 1)]);
          }
        }
        // The chain from the first segment until it ends or comes back; a loop that does not
        // come back to the first segment leaves no single boundary.
        std::vector<Node*> merged;
        std::vector<bool> visited(remaining.size(), false);
        Segment* first = &remaining[0];
        for (Segment* s = first; s;) {
          const size_t at = static_cast<size_t>(s - first);
          if (visited[at]) throw std::runtime_error(kAmbiguous);
          visited[at] = true;
          merged.push_back(s->first());
          s = s->next();
          if (s == first) break;
        }
        // A chain that closes before it has taken every remaining segment: the two holes
        // enclose a further hole between them, whose outline would be lost. That one has to
        // join them first; until then the pair stays as it is.
        if (merged.size() != remaining.size()) continue;
        merged.push_back(merged.front());
        inner[i]->set_nodes(merged);
        obsolete[j] = true;
        merging = true;
      }
    }
  }
  for (size_t k = 0; k < inner.size(); ++k)
    if (obsolete[k]) domain->remove_wire(inner[k]);
}

void Domain_Maker::check_inner_wires(Domain* domain) {
  const std::vector<Wire*> inner = innerWires(*domain);
  if (inner.size() == 1) return;
  std::vector<data_2d::UV> testPoint;
  for (const Wire* w : inner) testPoint.push_back(cornerTestPoint(*w, false, m_tolerance));
  for (size_t a = 0; a < inner.size(); ++a)
    for (size_t b = 0; b < inner.size(); ++b)
      if (a != b && data_2d::winding_angle(testPoint[a], inner[b]->nodes()) > 350.0)
        throw std::runtime_error(kAmbiguous);
}

void Domain_Maker::attach_open_lines_and_points(std::vector<int>& outside_nodes) {
  outside_nodes.clear();
  std::vector<Edge*> attached;
  for (Edge* edge : m_edges) {
    const std::vector<Node*>& n = edge->nodes();
    const T_MESH_PAIR m = {(n[0]->uv().uv[0] + n[1]->uv().uv[0]) / 2.0, (n[0]->uv().uv[1] + n[1]->uv().uv[1]) / 2.0};
    for (Domain* domain : m_domains) {
      interruptCheck();
      if (!domain->contains(m)) continue;
      Wire* line = new Wire();
      line->set_type(3);
      line->set_nodes(n);
      m_wires.push_back(line);
      domain->add_wire(line);
      attached.push_back(edge);
      break;
    }
  }
  removeEdges(attached);

  for (Node* node : m_free_nodes) {
    bool placed = false;
    for (Domain* domain : m_domains) {
      interruptCheck();
      if (!domain->contains(node->uv())) continue;
      domain->add_node(node);
      placed = true;
      break;
    }
    if (!placed) outside_nodes.push_back(m_node_index.at(node));
  }
}

void Domain_Maker::store_domain_packet(Mesh_Packet_2D& packet, std::vector<int>& free_chains) {
  // 1. Tags: the input chains all of whose nodes a wire (or leftover edge) holds. Candidates
  // are the items holding the chain's first node; items are wires, then edges.
  std::vector<const Wire*> items(m_wires.begin(), m_wires.end());
  items.insert(items.end(), m_edges.begin(), m_edges.end());
  std::unordered_map<const Node*, std::vector<int>> holders;
  for (int w = 0; w < static_cast<int>(items.size()); ++w)
    for (const Node* n : items[static_cast<size_t>(w)]->nodes()) {
      std::vector<int>& list = holders[n];
      if (list.empty() || list.back() != w) list.push_back(w);
    }
  std::vector<std::vector<int>> tags(items.size());
  for (int k = 0; k < static_cast<int>(m_chain_nodes.size()); ++k) {
    const std::vector<Node*>& chain = m_chain_nodes[static_cast<size_t>(k)];
    if (chain.empty()) continue;
    const auto first = holders.find(chain.front());
    if (first == holders.end()) continue;
    for (int w : first->second) {
      bool all = true;
      for (const Node* n : chain) {
        const auto it = holders.find(n);
        if (it == holders.end() || !std::binary_search(it->second.begin(), it->second.end(), w)) {
          all = false;
          break;
        }
      }
      if (all) tags[static_cast<size_t>(w)].push_back(k);
    }
  }
  const auto indices = [&](const std::vector<Node*>& nodes) {
    std::vector<int> out;
    out.reserve(nodes.size());
    for (const Node* n : nodes) out.push_back(m_node_index.at(n));
    return out;
  };

  // 2. to 5. Built aside first: the packet changes only once everything is in hand.
  std::vector<Mesh_Packet_2D::I_Node_Chain> chains;
  std::vector<Mesh_Packet_2D::I_Domain> domains;
  std::vector<int> freeChains;
  std::unordered_map<const Wire*, int> position;
  for (size_t w = 0; w < m_wires.size(); ++w) {
    Mesh_Packet_2D::I_Node_Chain chain;
    chain.id = -1;
    chain.tags = tags[w];
    chain.type = m_wires[w]->type();
    chain.nodes = indices(m_wires[w]->nodes());
    position[m_wires[w]] = static_cast<int>(chains.size());
    chains.push_back(std::move(chain));
  }
  for (const Domain* domain : m_domains) {
    Mesh_Packet_2D::I_Domain record;
    for (int k = 0; k < domain->wire_count(); ++k) record.wires.push_back(position.at(domain->wire(k)));
    for (int k = 0; k < domain->node_count(); ++k) record.nodes.push_back(m_node_index.at(domain->node(k)));
    domains.push_back(std::move(record));
  }
  for (size_t e = 0; e < m_edges.size(); ++e) {
    Mesh_Packet_2D::I_Node_Chain chain;
    chain.id = m_edges[e]->chain_id();
    chain.tags = tags[m_wires.size() + e];
    chain.type = 3;
    chain.nodes = indices(m_edges[e]->nodes());
    freeChains.push_back(static_cast<int>(chains.size()));
    chains.push_back(std::move(chain));
  }
  packet.chains.swap(chains);
  packet.domains.swap(domains);
  free_chains.insert(free_chains.end(), freeChains.begin(), freeChains.end());
}

}  // namespace domain_maker
