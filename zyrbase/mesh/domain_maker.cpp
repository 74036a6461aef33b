// domain_maker::Domain_Maker: the run, the input dump and the domain files, the loading of the
// packet, the checks of the seed segments with the merging of coincident nodes, the linking
// and pruning of edges and the twin edges.
#include "zyrbase/mesh/domain_maker.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/mesh/Mesh_Winding.h"
#include "zyrbase/mesh/domain_maker_grid.h"
#include "zyrbase/modeller/Message_Handler.h"
#include "zyrbase/platform/CLocaleFormat.h"
#include "zyrbase/platform/OutputDir.h"
#include "zyrbase/platform/PlainFile.h"

using data_2d::Node;
using mesh_packet_2d::Mesh_Packet_2D;

namespace domain_maker {

namespace {

const char* const kInvalidIndex = "Invalid node index in the selected edge(s).";
const char* const kZeroLength =
    "Zero-length seed segment exists in the selected edge(s).\nCheck the edges and/or their seeds.";
const char* const kDuplicate = "Duplicate seed segements.\nCheck the duplicate edges and/or their seeds";
const char* const kCrossing = "Crossing edges exist.\nSplit all edges and try again!";
const char* const kNoArea = "No area can be defined from the selected edge(s).";

// Numbers as the standard stream writes them by default, whatever the host's locale.
std::ostringstream classicStream() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  return out;
}

// Coordinates keep six significant digits when those read back as the same double, else the fewest
// digits that do, as the mesh files do: with six, nodes a kilometre off in millimetres merged
// ("1e+06" for 1000000 and 1000004).
void writeNodeLine(std::ostringstream& out, const Mesh_Packet_2D::I_Node& n) {
  out << zyr::formatExact(n.xy[0], 6) << ' ' << zyr::formatExact(n.xy[1], 6) << ' ' << (n.fixed ? 1 : 0) << ' '
      << (n.free_node ? 1 : 0) << ' ' << n.size << '\n';
}

// The path without the final dot-suffix of its last component.
std::string baseName(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
  return hasExtension ? path.substr(0, dot) : path;
}

bool isFinite(const double p[2]) { return std::isfinite(p[0]) && std::isfinite(p[1]); }

// One seed segment of the edge list: edge position and segment position in the edge.
struct SegmentRef {
  int edge;
  int segment;
  bool operator<(const SegmentRef& o) const { return edge != o.edge ? edge < o.edge : segment < o.segment; }
  bool operator==(const SegmentRef& o) const { return edge == o.edge && segment == o.segment; }
};

// True when a node inside an edge (not one of its ends) is met by other edges, or by the same
// edge passing it again, on both sides of that edge: the two (or the path through the other
// edges' ends there) cross it at the node. Others meeting it from one side only touch it.
template <class Check>
bool crossAtSharedNode(const std::vector<const std::vector<Node*>*>& edges, Check&& interrupt) {
  // Every occurrence of a node in an edge: edge position and node position.
  std::unordered_map<const Node*, std::vector<std::pair<int, int>>> at;
  for (int e = 0; e < static_cast<int>(edges.size()); ++e) {
    const std::vector<Node*>& n = *edges[static_cast<size_t>(e)];
    const bool closed = n.size() > 2 && n.front() == n.back();
    for (int k = 0; k < static_cast<int>(n.size()); ++k)
      if (!(closed && k + 1 == static_cast<int>(n.size()))) at[n[static_cast<size_t>(k)]].emplace_back(e, k);
  }
  for (const auto& [node, list] : at) {
    if (list.size() < 2) continue;
    for (const auto& [x, kx] : list) {
      const std::vector<Node*>& xn = *edges[static_cast<size_t>(x)];
      if (kx == 0 || kx + 1 >= static_cast<int>(xn.size())) continue;
      interrupt();
      // Sides of the path prev -> node -> next: from next counter-clockwise to prev is left.
      const data_2d::UV& v = node->uv();
      const double toPrev =
          data_2d::turn_360(v, xn[static_cast<size_t>(kx) + 1]->uv(), xn[static_cast<size_t>(kx) - 1]->uv());
      bool left = false;
      bool right = false;
      for (const auto& [y, ky] : list) {
        if (y == x && ky == kx) continue;
        const std::vector<Node*>& yn = *edges[static_cast<size_t>(y)];
        const int count = static_cast<int>(yn.size());
        const bool closed = count > 2 && yn.front() == yn.back();
        std::vector<const Node*> neighbours;
        if (ky > 0) neighbours.push_back(yn[static_cast<size_t>(ky) - 1]);
        else if (closed) neighbours.push_back(yn[static_cast<size_t>(count) - 2]);
        if (ky + 1 < count) neighbours.push_back(yn[static_cast<size_t>(ky) + 1]);
        for (const Node* u : neighbours) {
          if (u == node) continue;
          const double a = data_2d::turn_360(v, xn[static_cast<size_t>(kx) + 1]->uv(), u->uv());
          if (a > 0.0 && a < toPrev) left = true;
          if (a > toPrev) right = true;
        }
      }
      if (left && right) return true;
    }
  }
  return false;
}

// True when edges meet at a seed point inside an edge (or a closed edge's wire): one ends
// there, or passes it, or the edge passes it again. Links are made at edge ends only, so the
// edges are not linked there.
bool meetAtSeedPoints(const std::vector<Edge*>& edges, const std::vector<data_2d::Wire*>& closedWires) {
  std::unordered_map<const Node*, int> inside;  // passes through a node inside an edge or wire
  for (const Edge* e : edges) {
    const std::vector<Node*>& n = e->nodes();
    for (size_t k = 1; k + 1 < n.size(); ++k) ++inside[n[k]];
  }
  for (const data_2d::Wire* w : closedWires) {
    const std::vector<Node*>& n = w->nodes();
    for (size_t k = 0; k + 1 < n.size(); ++k) ++inside[n[k]];
  }
  for (const auto& [node, count] : inside)
    if (count > 1) return true;
  for (const Edge* e : edges)
    if (e->node_count() > 0 && (inside.count(e->first_node()) || inside.count(e->last_node()))) return true;
  return false;
}

// One 64-bit key of an ordered pair of graph vertices.
uint64_t pairKey(int a, int b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// The links of a graph (vertex pairs, loops and repeated links allowed) that are bridges:
// on no circuit, so that taking one away parts its two ends.
std::vector<bool> bridgeLinks(int vertices, const std::vector<std::pair<int, int>>& links) {
  const size_t count = static_cast<size_t>(vertices);
  std::vector<std::vector<std::pair<size_t, size_t>>> around(count);  // (other end, link)
  for (size_t k = 0; k < links.size(); ++k) {
    const size_t a = static_cast<size_t>(links[k].first);
    const size_t b = static_cast<size_t>(links[k].second);
    around[a].emplace_back(b, k);
    around[b].emplace_back(a, k);
  }
  std::vector<bool> bridge(links.size(), false);
  const size_t none = SIZE_MAX;
  std::vector<size_t> order(count, none), low(count, 0);
  size_t counter = 0;
  // Depth-first without recursion: vertex, the link it was reached by, next position in its list.
  struct Frame {
    size_t vertex, via, next;
  };
  std::vector<Frame> stack;
  for (size_t root = 0; root < count; ++root) {
    if (order[root] != none) continue;
    order[root] = low[root] = counter++;
    stack.push_back({root, none, 0});
    while (!stack.empty()) {
      Frame& f = stack.back();
      const auto& list = around[f.vertex];
      if (f.next < list.size()) {
        const auto [to, link] = list[f.next++];
        if (link == f.via) continue;
        if (order[to] == none) {
          order[to] = low[to] = counter++;
          stack.push_back({to, link, 0});
        } else {
          low[f.vertex] = std::min(low[f.vertex], order[to]);
        }
        continue;
      }
      const Frame done = f;
      stack.pop_back();
      if (stack.empty()) break;
      const size_t parent = stack.back().vertex;
      low[parent] = std::min(low[parent], low[done.vertex]);
      if (low[done.vertex] > order[parent]) bridge[done.via] = true;
    }
  }
  return bridge;
}

}  // namespace

Domain_Maker::Domain_Maker() : m_tolerance(0.0), m_interrupt(nullptr) {}

Domain_Maker::~Domain_Maker() {
  for (Node* node : m_nodes) delete node;
  for (Edge* edge : m_edges) delete edge;
  for (data_2d::Wire* wire : m_wires) delete wire;
  for (Domain* domain : m_domains) delete domain;
  m_nodes.clear();
  m_edges.clear();
  m_wires.clear();
  m_domains.clear();
  m_free_nodes.clear();
  m_node_index.clear();
  m_chain_nodes.clear();
}

bool Domain_Maker::is_interrupted() const { return m_interrupt != nullptr && m_interrupt(); }

void Domain_Maker::interruptCheck() const {
  if (is_interrupted()) throw interrupt_exception();
}

void Domain_Maker::removeEdges(const std::vector<Edge*>& gone) {
  if (gone.empty()) return;
  std::vector<Edge*> sorted(gone);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::erase_if(m_edges, [&](Edge* e) { return std::binary_search(sorted.begin(), sorted.end(), e); });
  for (Edge* e : sorted) delete e;
}

Edge* Domain_Maker::find_dangling_edge() const {
  for (Edge* e : m_edges)
    if (!e->is_used() && (e->start_link_count() == 0 || e->end_link_count() == 0)) return e;
  return nullptr;
}

Edge* Domain_Maker::find_unused_edge() const {
  for (Edge* e : m_edges)
    if (!e->is_used()) return e;
  return nullptr;
}

void Domain_Maker::make_domains(Mesh_Packet_2D& packet, std::vector<int>& free_chains, std::vector<int>& outside_nodes,
                                bool keep_inner_domains, bool skip_attaching, bool (*interrupt_callback)()) {
  m_interrupt = interrupt_callback;
  dump_input_file("domain.inp", packet);
  load_input(packet);
  make_closed_edge_domains();
  const bool seedJunctions = meetAtSeedPoints(m_edges, m_wires);
  link_edges();
  find_planar_areas();
  make_twin_edges();
  while (Edge* start = find_unused_edge()) trace_domain(start);
  if (m_domains.empty()) throw std::runtime_error(kNoArea);
  if (seedJunctions) refuseFacesJoinedAtSeedJunctions();
  make_inner_domains(keep_inner_domains);
  if (seedJunctions) refuseAreasLostAtSeedJunctions();
  if (!skip_attaching) attach_open_lines_and_points(outside_nodes);
  store_domain_packet(packet, free_chains);
}

void Domain_Maker::refuseAreasLostAtSeedJunctions() {
  // The graph of the drawing that is left: the seed segments of the domains' wires and of the
  // peeled edges. A segment of a peeled edge closes an area that no domain covers when it
  // lies outside the outline of every domain (one in a hole is inside the area) and on a
  // circuit of that graph; peeled edges linked at their ends only lie on none, so such a
  // circuit runs through a seed point inside an edge. One that is a bridge (part of a stray
  // line with a loose end, or of a line from one area to another apart from it) closes
  // nothing, and the edge is left out as before.
  std::unordered_map<const Node*, int> vertex;
  const auto vertexOf = [&](const Node* n) { return vertex.emplace(n, static_cast<int>(vertex.size())).first->second; };
  std::vector<std::pair<int, int>> links;
  std::vector<bool> watched;  // segments of peeled edges outside every outline
  for (const Edge* e : m_edges) {
    const std::vector<Node*>& n = e->nodes();
    for (size_t i = 0; i + 1 < n.size(); ++i) {
      links.emplace_back(vertexOf(n[i]), vertexOf(n[i + 1]));
      const T_MESH_PAIR m = {(n[i]->uv().uv[0] + n[i + 1]->uv().uv[0]) / 2.0,
                             (n[i]->uv().uv[1] + n[i + 1]->uv().uv[1]) / 2.0};
      bool within = false;
      for (const Domain* domain : m_domains) {
        interruptCheck();
        if (domain->wire_count() > 0 && data_2d::winding_angle(m, domain->wire(0)->nodes()) > 350.0) {
          within = true;
          break;
        }
      }
      watched.push_back(!within);
    }
  }
  for (const Domain* domain : m_domains)
    for (int k = 0; k < domain->wire_count(); ++k) {
      const std::vector<Node*>& n = domain->wire(k)->nodes();
      for (size_t i = 0; i + 1 < n.size(); ++i) {
        links.emplace_back(vertexOf(n[i]), vertexOf(n[i + 1]));
        watched.push_back(false);
      }
    }
  const std::vector<bool> bridge = bridgeLinks(static_cast<int>(vertex.size()), links);
  for (size_t k = 0; k < links.size(); ++k)
    if (watched[k] && !bridge[k]) throw std::runtime_error(kCrossing);
}

void Domain_Maker::refuseFacesJoinedAtSeedJunctions() {
  // The graph of the traced wires, one link per seed segment, the seed points shared as
  // vertices. A segment that is no bridge of it has different faces on its two sides; a wire
  // that runs along it both ways has taken both. Edges are linked at their ends only, so the
  // walk passed from the one face to the other at a seed point where edges end or run
  // through. A bridge (a line out to an island) is walked both ways by the face round it.
  std::unordered_map<const Node*, int> vertex;
  const auto vertexOf = [&](const Node* n) { return vertex.emplace(n, static_cast<int>(vertex.size())).first->second; };
  std::unordered_map<uint64_t, int> linkOf;
  std::vector<std::pair<int, int>> links;
  const auto linkKey = [](int a, int b) { return pairKey(std::min(a, b), std::max(a, b)); };
  for (const Domain* domain : m_domains)
    for (int k = 0; k < domain->wire_count(); ++k) {
      const std::vector<Node*>& n = domain->wire(k)->nodes();
      for (size_t i = 0; i + 1 < n.size(); ++i) {
        const int a = vertexOf(n[i]);
        const int b = vertexOf(n[i + 1]);
        if (linkOf.emplace(linkKey(a, b), static_cast<int>(links.size())).second) links.emplace_back(a, b);
      }
    }
  const std::vector<bool> bridge = bridgeLinks(static_cast<int>(vertex.size()), links);
  for (const Domain* domain : m_domains)
    for (int k = 0; k < domain->wire_count(); ++k) {
      interruptCheck();
      const std::vector<Node*>& n = domain->wire(k)->nodes();
      std::unordered_set<uint64_t> directed;
      for (size_t i = 0; i + 1 < n.size(); ++i) directed.insert(pairKey(vertex.at(n[i]), vertex.at(n[i + 1])));
      for (size_t i = 0; i + 1 < n.size(); ++i) {
        const int a = vertex.at(n[i]);
        const int b = vertex.at(n[i + 1]);
        if (a != b && directed.count(pairKey(b, a)) && !bridge[static_cast<size_t>(linkOf.at(linkKey(a, b)))])
          throw std::runtime_error(kCrossing);
      }
    }

  // The faces of that graph, each walked by the sharpest left turns at the shared seed points:
  // every face that runs counter-clockwise is bounded and must have a traced wire along some
  // side of it. One that no wire runs along was left outside every domain, walked past at a
  // seed point where edges end or run through. Those running clockwise are the outsides of
  // the connected parts.
  std::vector<const Node*> nodeOf(vertex.size());
  for (const auto& [n, v] : vertex) nodeOf[static_cast<size_t>(v)] = n;
  std::vector<std::vector<int>> around(vertex.size());
  for (const auto& [a, b] : links)
    if (a != b) {
      around[static_cast<size_t>(a)].push_back(b);
      around[static_cast<size_t>(b)].push_back(a);
    }
  std::unordered_set<uint64_t> owned, walked;
  for (const Domain* domain : m_domains)
    for (int k = 0; k < domain->wire_count(); ++k) {
      const std::vector<Node*>& n = domain->wire(k)->nodes();
      for (size_t i = 0; i + 1 < n.size(); ++i) owned.insert(pairKey(vertex.at(n[i]), vertex.at(n[i + 1])));
    }
  const size_t halves = 2 * links.size();
  for (size_t v = 0; v < around.size(); ++v)
    for (const int first : around[v]) {
      int a = static_cast<int>(v);
      int b = first;
      if (walked.count(pairKey(a, b))) continue;
      bool anyOwned = false;
      data_2d::LoopArea face(nodeOf[v]->uv());
      for (size_t step = 0; step <= halves && walked.insert(pairKey(a, b)).second; ++step) {
        interruptCheck();
        anyOwned = anyOwned || owned.count(pairKey(a, b)) != 0;
        const data_2d::UV& pa = nodeOf[static_cast<size_t>(a)]->uv();
        const data_2d::UV& pb = nodeOf[static_cast<size_t>(b)]->uv();
        face.add(pa, pb);
        int next = a;
        double best = DBL_MAX;
        for (const int c : around[static_cast<size_t>(b)]) {
          if (c == a) continue;
          const double angle = data_2d::turn_360(pb, nodeOf[static_cast<size_t>(c)]->uv(), pa);
          if (angle < best) {
            best = angle;
            next = c;
          }
        }
        a = b;
        b = next;
      }
      if (!anyOwned && face.counterClockwise(m_tolerance)) throw std::runtime_error(kCrossing);
    }
}

void Domain_Maker::dump_input_file(const std::string& file_name, const Mesh_Packet_2D& packet) {
  // A debugging dump: written only when the output folder is set.
  if (!ZyrDumpsEnabled()) return;
  FILE* file = ZyrOpenDumpFile(file_name.c_str());
  if (!file) {
    std::cerr << "* cannot open dump file - dump_input_file()" << std::endl;
    return;
  }
  std::ostringstream out = classicStream();
  out << packet.tolerance << "\n\n" << packet.nodes.size() << '\n';
  for (const Mesh_Packet_2D::I_Node& n : packet.nodes) writeNodeLine(out, n);
  out << '\n' << packet.chains.size() << '\n';
  for (const Mesh_Packet_2D::I_Node_Chain& chain : packet.chains) {
    out << "2 " << chain.nodes.size() << '\n';
    for (int index : chain.nodes) out << index << ' ';
    out << '\n';
  }
  const std::string text = out.str();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

void Domain_Maker::write_domain_file(const std::string& path, const Mesh_Packet_2D& packet) {
  if (path.empty()) return;
  const std::string base = baseName(path);
  const int nodeCount = static_cast<int>(packet.nodes.size());
  const int chainCount = static_cast<int>(packet.chains.size());
  for (size_t d = 0; d < packet.domains.size(); ++d) {
    const Mesh_Packet_2D::I_Domain& domain = packet.domains[d];
    // The nodes of the domain's chains and its free nodes, ascending, renumbered from 0.
    // Indices outside the packet are left out (and written as -1 in the chain lines).
    std::vector<int> set;
    for (int c : domain.wires)
      if (c >= 0 && c < chainCount)
        for (int n : packet.chains[static_cast<size_t>(c)].nodes) set.push_back(n);
    for (int n : domain.nodes) set.push_back(n);
    std::erase_if(set, [&](int n) { return n < 0 || n >= nodeCount; });
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    const auto renumbered = [&](int n) {
      const auto it = std::lower_bound(set.begin(), set.end(), n);
      return it != set.end() && *it == n ? static_cast<int>(it - set.begin()) : -1;
    };

    char fileName[1024];
    const int length = PrintfToBuffer(fileName, "%s_%d.dom", base.c_str(), static_cast<int>(d + 1));
    std::ostringstream out = classicStream();
    out << packet.tolerance << "\n\n" << set.size() << '\n';
    for (int n : set) writeNodeLine(out, packet.nodes[static_cast<size_t>(n)]);
    out << '\n' << domain.wires.size() << '\n';
    for (int c : domain.wires) {
      if (c < 0 || c >= chainCount) {
        out << "0 0\n\n";
        continue;
      }
      const Mesh_Packet_2D::I_Node_Chain& chain = packet.chains[static_cast<size_t>(c)];
      out << chain.type << ' ' << chain.nodes.size() << '\n';
      for (int n : chain.nodes) out << renumbered(n) << ' ';
      out << '\n';
    }
    const std::string text = out.str();
    // A name cut at the buffer's end would name another file: refused like an unopenable one.
    const bool written =
        length > 0 && length < 1024 &&
        ZyrReplaceFileWith(fileName, [&](FILE* fp) {
          return std::fwrite(text.data(), 1, text.size(), fp) == text.size();
        }) != FALSE;
    if (!written) {
      std::cerr << "* cannot open output file - write_domain_file()" << std::endl;
      return;
    }
  }
}

void Domain_Maker::load_input(const Mesh_Packet_2D& packet) {
  // Every chain index is checked before anything is built.
  const int nodeCount = static_cast<int>(packet.nodes.size());
  for (const Mesh_Packet_2D::I_Node_Chain& chain : packet.chains)
    for (int index : chain.nodes)
      if (index < 0 || index >= nodeCount) throw std::runtime_error(kInvalidIndex);

  const bool scaled = std::fabs(packet.scale - 1.0) > 1e-6;
  m_nodes.reserve(packet.nodes.size());
  for (int i = 0; i < nodeCount; ++i) {
    const Mesh_Packet_2D::I_Node& record = packet.nodes[static_cast<size_t>(i)];
    T_MESH_PAIR position = {record.xy[0], record.xy[1]};
    if (scaled) {
      position[0] *= packet.scale;
      position[1] *= packet.scale;
    }
    Node* node = new Node(position, i, record.fixed, record.size);
    m_nodes.push_back(node);
    if (record.free_node) m_free_nodes.push_back(node);
    m_node_index[node] = i;
  }
  m_chain_nodes.resize(packet.chains.size());
  for (size_t j = 0; j < packet.chains.size(); ++j) {
    Edge* edge = new Edge(packet.chains[j].id);
    m_edges.push_back(edge);
    std::vector<Node*>& list = edge->nodes();
    for (int index : packet.chains[j].nodes) list.push_back(m_nodes[static_cast<size_t>(index)]);
    m_chain_nodes[j] = list;
  }
  check_edges();
}

void Domain_Maker::check_edges() {
  // 1. Shortest seed segment. An edge of fewer than two points has no length either.
  double shortest = DBL_MAX;
  for (Edge* edge : m_edges) {
    interruptCheck();
    const std::vector<Node*>& n = edge->nodes();
    if (n.size() < 2) throw std::runtime_error(kZeroLength);
    for (size_t k = 0; k + 1 < n.size(); ++k) {
      const double d = distance(n[k]->uv(), n[k + 1]->uv());
      if (d < 1e-8) throw std::runtime_error(kZeroLength);
      shortest = std::min(shortest, d);
    }
  }
  if (shortest == DBL_MAX) {
    // No segment at all: nothing to merge or compare.
    m_tolerance = DBL_MAX / 100.0;
    return;
  }

  // 2. Merge tolerance: the smallest distance between two nodes that are not nearly
  // coincident is at most the shortest segment, so only nodes in neighbouring cells need
  // comparing. The cells are twice that size: two nodes the shortest segment apart can then
  // never fall two cells apart through the rounding of their cell columns.
  const double threshold = shortest * 0.0001;
  const int count = static_cast<int>(m_nodes.size());
  CellGrid nodeGrid(2.0 * shortest);
  std::vector<std::pair<int64_t, int64_t>> cellOf(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const data_2d::UV& p = m_nodes[static_cast<size_t>(i)]->uv();
    cellOf[static_cast<size_t>(i)] = {nodeGrid.coord(p.uv[0]), nodeGrid.coord(p.uv[1])};
    nodeGrid.add(cellOf[static_cast<size_t>(i)].first, cellOf[static_cast<size_t>(i)].second, i);
  }
  nodeGrid.finish();
  // Calls f(j) for every later node j in the 3 x 3 cells around node i.
  const auto forLaterNear = [&](int i, auto&& f) {
    const auto [cx, cy] = cellOf[static_cast<size_t>(i)];
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        nodeGrid.forCell(cx + dx, cy + dy, [&](int j) {
          if (j > i) f(j);
        });
  };
  double tolerance = DBL_MAX;
  for (int i = 0; i < count; ++i) {
    const data_2d::UV& p = m_nodes[static_cast<size_t>(i)]->uv();
    forLaterNear(i, [&](int j) {
      interruptCheck();
      const double d = distance(p, m_nodes[static_cast<size_t>(j)]->uv());
      if (d > threshold) tolerance = std::min(tolerance, d);
    });
  }
  m_tolerance = tolerance / 100.0;

  // 3. Coincident nodes: the earliest node of a cluster absorbs the later ones.
  std::vector<int> map(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) map[static_cast<size_t>(i)] = i;
  for (int i = 0; i + 1 < count; ++i) {
    if (map[static_cast<size_t>(i)] != i) continue;
    const data_2d::UV& p = m_nodes[static_cast<size_t>(i)]->uv();
    forLaterNear(i, [&](int j) {
      interruptCheck();
      if (map[static_cast<size_t>(j)] == j && distance(p, m_nodes[static_cast<size_t>(j)]->uv()) < m_tolerance)
        map[static_cast<size_t>(j)] = i;
    });
  }

  // 4. and 5. Lists rewritten through the mapping; absorbed nodes destroyed. An absorbed free
  // node leaves the free-node list and the node-index map with it.
  bool merged = false;
  for (int i = 0; i < count && !merged; ++i) merged = map[static_cast<size_t>(i)] != i;
  if (merged) {
    const auto through = [&](Node* n) { return m_nodes[static_cast<size_t>(map[static_cast<size_t>(m_node_index.at(n))])]; };
    for (Edge* edge : m_edges)
      for (Node*& n : edge->nodes()) n = through(n);
    for (std::vector<Node*>& list : m_chain_nodes)
      for (Node*& n : list) n = through(n);
    std::vector<Node*> kept;
    kept.reserve(m_nodes.size());
    std::vector<Node*> gone;
    for (int i = 0; i < count; ++i) {
      Node* n = m_nodes[static_cast<size_t>(i)];
      (map[static_cast<size_t>(i)] == i ? kept : gone).push_back(n);
    }
    std::sort(gone.begin(), gone.end());
    std::erase_if(m_free_nodes, [&](Node* n) { return std::binary_search(gone.begin(), gone.end(), n); });
    for (Node* n : gone) {
      m_node_index.erase(n);
      delete n;
    }
    m_nodes.swap(kept);
  }

  // 6. Duplicate and crossing seed segments. Two segments can only fail when they come
  // within the merge tolerance of each other, so candidates are the segments sharing a cell;
  // they are tested in the order of the full comparison, so the first failure is the same.
  std::vector<std::vector<int>> firstSegment(m_edges.size());
  std::vector<SegmentRef> segments;
  std::vector<SegmentRef> wild;  // segments with a coordinate that is not finite
  double totalLength = 0.0;
  std::vector<double> lengths;
  for (size_t e = 0; e < m_edges.size(); ++e) {
    const std::vector<Node*>& n = m_edges[e]->nodes();
    for (size_t k = 0; k + 1 < n.size(); ++k) {
      const SegmentRef ref = {static_cast<int>(e), static_cast<int>(k)};
      if (!isFinite(n[k]->uv()) || !isFinite(n[k + 1]->uv())) {
        wild.push_back(ref);
        continue;
      }
      segments.push_back(ref);
      lengths.push_back(distance(n[k]->uv(), n[k + 1]->uv()));
      totalLength += lengths.back();
    }
  }
  // Cells of about a typical segment, never so small that long segments cover too many.
  double cell = 1.0;
  if (!lengths.empty()) {
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                     lengths.end());
    cell = std::max(lengths[lengths.size() / 2], totalLength / (4.0 * static_cast<double>(lengths.size())));
  }
  const bool gridUsable = std::isfinite(cell) && cell > 0.0;
  if (!gridUsable) {
    wild.insert(wild.end(), segments.begin(), segments.end());
    segments.clear();
  }
  const double margin = 2.0 * m_tolerance + 1e-9;
  CellGrid segGrid(gridUsable ? cell : 1.0);
  const auto positions = [&](const SegmentRef& s, const data_2d::UV*& a, const data_2d::UV*& b) {
    const std::vector<Node*>& n = m_edges[static_cast<size_t>(s.edge)]->nodes();
    a = &n[static_cast<size_t>(s.segment)]->uv();
    b = &n[static_cast<size_t>(s.segment) + 1]->uv();
  };
  for (int s = 0; s < static_cast<int>(segments.size()); ++s) {
    const data_2d::UV* a;
    const data_2d::UV* b;
    positions(segments[static_cast<size_t>(s)], a, b);
    segGrid.forSegmentCells(a->uv, b->uv, margin, [&](int64_t ix, int64_t iy) { segGrid.add(ix, iy, s); });
  }
  segGrid.finish();

  std::vector<SegmentRef> all(segments);
  all.insert(all.end(), wild.begin(), wild.end());
  std::sort(all.begin(), all.end());
  std::vector<SegmentRef> candidates;
  for (const SegmentRef& s1 : all) {
    const data_2d::UV* a;
    const data_2d::UV* b;
    positions(s1, a, b);
    candidates.clear();
    if (isFinite(a->uv) && isFinite(b->uv) && gridUsable) {
      segGrid.forSegmentCells(a->uv, b->uv, margin, [&](int64_t ix, int64_t iy) {
        segGrid.forCell(ix, iy, [&](int s) {
          if (segments[static_cast<size_t>(s)].edge > s1.edge) candidates.push_back(segments[static_cast<size_t>(s)]);
        });
      });
      for (const SegmentRef& w : wild)
        if (w.edge > s1.edge) candidates.push_back(w);
    } else {
      for (const SegmentRef& s2 : all)
        if (s2.edge > s1.edge) candidates.push_back(s2);
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const SegmentRef& s2 : candidates) {
      interruptCheck();
      const data_2d::UV* c;
      const data_2d::UV* d;
      positions(s2, c, d);
      const double ac = distance(*a, *c);
      const double bd = distance(*b, *d);
      const double ad = distance(*a, *d);
      const double bc = distance(*b, *c);
      if ((ac < m_tolerance && bd < m_tolerance) || (ad < m_tolerance && bc < m_tolerance))
        throw std::runtime_error(kDuplicate);
      const double p1[3] = {a->uv[0], a->uv[1], 0.0};
      const double p2[3] = {b->uv[0], b->uv[1], 0.0};
      const double p3[3] = {c->uv[0], c->uv[1], 0.0};
      const double p4[3] = {d->uv[0], d->uv[1], 0.0};
      double gap = 0.0;
      double point[3];
      if (CMathFunc::mathIntersectLine2(p1, p2, p3, p4, m_tolerance, gap, point) == 1 && !(ac < m_tolerance) &&
          !(ad < m_tolerance) && !(bc < m_tolerance) && !(bd < m_tolerance))
        throw std::runtime_error(kCrossing);
    }
  }
}

void Domain_Maker::link_edges() {
  // 1. Undirected links: the edges meeting an end, in edge-list order (the order the pairwise
  // comparison appends them in).
  std::unordered_map<const Node*, std::vector<int>> atNode;
  for (int k = 0; k < static_cast<int>(m_edges.size()); ++k) {
    const Edge* e = m_edges[static_cast<size_t>(k)];
    atNode[e->first_node()].push_back(k);
    if (e->last_node() != e->first_node()) atNode[e->last_node()].push_back(k);
  }
  for (int k = 0; k < static_cast<int>(m_edges.size()); ++k) {
    Edge* e = m_edges[static_cast<size_t>(k)];
    for (int m : atNode[e->first_node()])
      if (m != k) e->add_start_link(m_edges[static_cast<size_t>(m)]);
    for (int m : atNode[e->last_node()])
      if (m != k) e->add_end_link(m_edges[static_cast<size_t>(m)]);
  }

  // 2. Pruning: peel dangling edges until none is left; removing one can leave its
  // neighbours dangling. The set peeled does not depend on the order.
  const auto dangling = [](const Edge* e) {
    return !e->is_used() && (e->start_link_count() == 0 || e->end_link_count() == 0);
  };
  std::vector<Edge*> work;
  for (Edge* e : m_edges)
    if (dangling(e)) work.push_back(e);
  while (!work.empty()) {
    Edge* e = work.back();
    work.pop_back();
    if (!dangling(e)) continue;
    for (int side = 0; side < 2; ++side) {
      const int n = side == 0 ? e->start_link_count() : e->end_link_count();
      for (int k = 0; k < n; ++k) {
        Edge* other = side == 0 ? e->start_link(k) : e->end_link(k);
        other->remove_link(e);
        if (dangling(other)) work.push_back(other);
      }
    }
    e->set_used();
    e->set_inactive();
  }

  // 3. Edges that cross at a seed point they share pass the segment test of check_edges
  // (their segments meet at end points only) but would overlap the domains on either side:
  // refused alike. Pruned edges only become open lines or free chains, and may cross. The
  // wires made of closed edges are domains already: they are checked with the edges, and
  // each against itself, as an edge that passes a seed point twice is.
  std::vector<const std::vector<Node*>*> kept;
  for (const Edge* e : m_edges)
    if (!e->is_used()) kept.push_back(&e->nodes());
  for (const data_2d::Wire* w : m_wires) kept.push_back(&w->nodes());
  if (crossAtSharedNode(kept, [this] { interruptCheck(); })) throw std::runtime_error(kCrossing);
}

void Domain_Maker::make_twin_edges() {
  // 1. Twins of the active edges, appended after every edge.
  const std::vector<Edge*> originals(m_edges);
  std::unordered_map<const Edge*, const Edge*> twinOf;
  for (Edge* e : originals) {
    e->clear_links();
    if (!e->is_active()) continue;
    Edge* twin = new Edge(-999);
    twin->set_nodes(e->nodes());
    twin->reverse();
    m_edges.push_back(twin);
    twinOf[twin] = e;
    e->set_inactive();
    twin->set_inactive();
  }

  // 2. Directed links: an edge's end links are the unused edges that start where it ends,
  // its start links those that end where it starts, in edge-list order, twins of each other
  // excepted.
  std::unordered_map<const Node*, std::vector<int>> startingAt;
  std::unordered_map<const Node*, std::vector<int>> endingAt;
  for (int k = 0; k < static_cast<int>(m_edges.size()); ++k) {
    const Edge* e = m_edges[static_cast<size_t>(k)];
    if (e->is_used()) continue;
    startingAt[e->first_node()].push_back(k);
    endingAt[e->last_node()].push_back(k);
  }
  const auto twins = [&](const Edge* a, const Edge* b) {
    const auto ia = twinOf.find(a);
    const auto ib = twinOf.find(b);
    return (ia != twinOf.end() && ia->second == b) || (ib != twinOf.end() && ib->second == a);
  };
  for (int k = 0; k < static_cast<int>(m_edges.size()); ++k) {
    Edge* e = m_edges[static_cast<size_t>(k)];
    if (e->is_used()) continue;
    const auto ends = startingAt.find(e->last_node());
    if (ends != startingAt.end())
      for (int m : ends->second) {
        Edge* other = m_edges[static_cast<size_t>(m)];
        if (m != k && !twins(e, other)) e->add_end_link(other);
      }
    const auto starts = endingAt.find(e->first_node());
    if (starts != endingAt.end())
      for (int m : starts->second) {
        Edge* other = m_edges[static_cast<size_t>(m)];
        if (m != k && !twins(e, other)) e->add_start_link(other);
      }
  }
}

}  // namespace domain_maker
