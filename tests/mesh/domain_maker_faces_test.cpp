// Mesh-domain maker on random lattice drawings: the domains are checked against the faces of
// the drawn lines, found by a flood fill over the lattice cells, not against the maker's walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/mesh/PacketSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/mesh/domain_maker.h"

using domain_maker::Domain_Maker;
using mesh_packet_2d::Mesh_Packet_2D;

namespace {

// A drawing on an n x n lattice of unit cells: filled cells are outlined, some sides between
// two filled cells and a few between two empty ones are drawn as well.
struct Drawing {
  int n = 0;
  std::vector<char> filled;  // cell (x, y) at y * n + x
  std::vector<char> h;       // side (x, y)-(x + 1, y) at y * n + x, y = 0 .. n
  std::vector<char> v;       // side (x, y)-(x, y + 1) at x * n + y, x = 0 .. n

  bool cell(int x, int y) const { return x >= 0 && y >= 0 && x < n && y < n && filled[static_cast<size_t>(y * n + x)]; }
  bool hDrawn(int x, int y) const { return h[static_cast<size_t>(y * n + x)] != 0; }
  bool vDrawn(int x, int y) const { return v[static_cast<size_t>(x * n + y)] != 0; }
};

Drawing randomDrawing(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Drawing d;
  d.n = n;
  d.filled.resize(static_cast<size_t>(n * n));
  for (char& c : d.filled) c = u(rng) < 0.55;
  d.h.assign(static_cast<size_t>(n * (n + 1)), 0);
  d.v.assign(static_cast<size_t>(n * (n + 1)), 0);
  const auto side = [&](bool a, bool b) { return a != b || (a && u(rng) < 0.3) || (!a && u(rng) < 0.08); };
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x < n; ++x) d.h[static_cast<size_t>(y * n + x)] = side(d.cell(x, y - 1), d.cell(x, y));
  for (int x = 0; x <= n; ++x)
    for (int y = 0; y < n; ++y) d.v[static_cast<size_t>(x * n + y)] = side(d.cell(x - 1, y), d.cell(x, y));
  return d;
}

// The face of every cell: cells joined across sides not drawn; -1 for cells joined to the
// outside (the unbounded face).
std::vector<int> faces(const Drawing& d, int& count) {
  const int n = d.n;
  std::vector<int> face(static_cast<size_t>(n * n), -2);
  count = 0;
  for (int start = 0; start < n * n; ++start) {
    if (face[static_cast<size_t>(start)] != -2) continue;
    std::vector<int> queue = {start}, members;
    face[static_cast<size_t>(start)] = count;
    bool outside = false;
    for (size_t q = 0; q < queue.size(); ++q) {
      const int c = queue[q];
      members.push_back(c);
      const int x = c % n, y = c / n;
      const auto go = [&](bool drawn, int nx, int ny) {
        if (drawn) return;
        if (nx < 0 || ny < 0 || nx >= n || ny >= n) {
          outside = true;
          return;
        }
        const int m = ny * n + nx;
        if (face[static_cast<size_t>(m)] == -2) {
          face[static_cast<size_t>(m)] = count;
          queue.push_back(m);
        }
      };
      go(d.hDrawn(x, y), x, y - 1);
      go(d.hDrawn(x, y + 1), x, y + 1);
      go(d.vDrawn(x, y), x - 1, y);
      go(d.vDrawn(x + 1, y), x + 1, y);
    }
    if (outside)
      for (int m : members) face[static_cast<size_t>(m)] = -1;
    else
      ++count;
  }
  return face;
}

struct Seg {
  int x0, y0, x1, y1;
};

// The drawn sides as edges in random order and direction; runs through lattice points where
// only two drawn sides meet are joined into one edge at random (when asked, through points
// where four meet as well). Every edge has its own copies
// of its points, as the auto-mesher gives them.
Mesh_Packet_2D packetOf(const Drawing& d, std::mt19937& rng, bool throughJunctions = false) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<Seg> sides;
  for (int y = 0; y <= d.n; ++y)
    for (int x = 0; x < d.n; ++x)
      if (d.hDrawn(x, y)) sides.push_back({x, y, x + 1, y});
  for (int x = 0; x <= d.n; ++x)
    for (int y = 0; y < d.n; ++y)
      if (d.vDrawn(x, y)) sides.push_back({x, y, x, y + 1});
  std::map<std::pair<int, int>, std::vector<int>> at;
  for (int s = 0; s < static_cast<int>(sides.size()); ++s) {
    at[{sides[static_cast<size_t>(s)].x0, sides[static_cast<size_t>(s)].y0}].push_back(s);
    at[{sides[static_cast<size_t>(s)].x1, sides[static_cast<size_t>(s)].y1}].push_back(s);
  }
  // At each point the sides that an edge runs on through, in pairs: at points of two sides
  // at random; at points of four, when asked, at random the two straight runs (two edges
  // crossing at a seed point).
  using Point = std::pair<int, int>;
  std::map<std::pair<Point, int>, int> through;  // (point, side) -> the side it runs on to
  for (const auto& entry : at) {
    const Point& p = entry.first;
    const std::vector<int>& list = entry.second;
    const auto pairUp = [&](int a, int b) {
      through[{p, a}] = b;
      through[{p, b}] = a;
    };
    if (list.size() == 2 && u(rng) < 0.7) pairUp(list[0], list[1]);
    if (list.size() == 4 && throughJunctions && u(rng) < 0.6) {
      // Sides by direction from p: east, north, west, south.
      int dir[4] = {-1, -1, -1, -1};
      for (int s : list) {
        const Seg& g = sides[static_cast<size_t>(s)];
        const Point o = std::make_pair(g.x0, g.y0) == p ? Point{g.x1, g.y1} : Point{g.x0, g.y0};
        const int k = o.first > p.first ? 0 : o.second > p.second ? 1 : o.first < p.first ? 2 : 3;
        dir[k] = s;
      }
      pairUp(dir[0], dir[2]);
      pairUp(dir[1], dir[3]);
    }
  }
  const auto otherEnd = [&](int s, const Point& p) {
    const Seg& g = sides[static_cast<size_t>(s)];
    return std::make_pair(g.x0, g.y0) == p ? Point{g.x1, g.y1} : Point{g.x0, g.y0};
  };
  std::vector<char> taken(sides.size(), 0);
  std::vector<std::vector<Point>> chains;
  // Follows the pairs from point p along side s; stops at a point where s runs on to nothing.
  const auto follow = [&](int s, Point p) {
    std::vector<Point> pts = {p};
    for (;;) {
      taken[static_cast<size_t>(s)] = 1;
      p = otherEnd(s, p);
      pts.push_back(p);
      const auto it = through.find({p, s});
      if (it == through.end() || taken[static_cast<size_t>(it->second)]) break;
      s = it->second;
    }
    if (u(rng) < 0.5) std::reverse(pts.begin(), pts.end());
    chains.push_back(pts);
  };
  std::vector<int> order(sides.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::shuffle(order.begin(), order.end(), rng);
  // Open runs from their ends first, then the closed ones.
  for (int s : order) {
    if (taken[static_cast<size_t>(s)]) continue;
    const Seg& g = sides[static_cast<size_t>(s)];
    for (const Point& p : {Point{g.x0, g.y0}, Point{g.x1, g.y1}})
      if (!taken[static_cast<size_t>(s)] && !through.count({p, s})) follow(s, p);
  }
  for (int s : order) {
    if (taken[static_cast<size_t>(s)]) continue;
    const Seg& g = sides[static_cast<size_t>(s)];
    follow(s, Point{g.x0, g.y0});
  }
  // A closed edge that starts where other sides meet touches them at its ends: split it
  // there, as it is taken apart from them before the linking.
  for (size_t k = 0, count = chains.size(); k < count; ++k) {
    std::vector<Point>& c = chains[k];
    if (c.size() > 3 && c.front() == c.back() && at[c.front()].size() > 2) {
      std::vector<Point> last = {c[c.size() - 2], c.back()};
      c.pop_back();
      chains.push_back(last);
    }
  }
  std::shuffle(chains.begin(), chains.end(), rng);
  Mesh_Packet_2D p;
  for (const auto& pts : chains) {
    Mesh_Packet_2D::I_Node_Chain c;
    c.id = static_cast<int>(p.chains.size());
    for (const auto& q : pts) {
      Mesh_Packet_2D::I_Node node;
      node.fixed = true;
      node.free_node = false;
      node.xy[0] = q.first;
      node.xy[1] = q.second;
      p.nodes.push_back(node);
      c.nodes.push_back(static_cast<int>(p.nodes.size()) - 1);
    }
    p.chains.push_back(c);
  }
  // Free nodes at the centres of some cells.
  std::vector<int> cells(static_cast<size_t>(d.n * d.n));
  for (size_t k = 0; k < cells.size(); ++k) cells[k] = static_cast<int>(k);
  std::shuffle(cells.begin(), cells.end(), rng);
  for (int k = 0; k < d.n; ++k) {
    Mesh_Packet_2D::I_Node node;
    node.fixed = false;
    node.free_node = true;
    node.xy[0] = cells[static_cast<size_t>(k)] % d.n + 0.5;
    node.xy[1] = cells[static_cast<size_t>(k)] / d.n + 0.5;
    p.nodes.push_back(node);
  }
  return p;
}

// The faces that lie within the outline of a face of another group of lines (the lines
// meeting at lattice points form a group). The cells outside face f are flooded from the
// border, across corners as well; a face of another group that the flood misses lies inside
// f's outline. The group of a face is that of its lowest cell's bottom side, which lies on its
// outline.
std::vector<char> innerFaces(const Drawing& d, const std::vector<int>& face, int count) {
  const int n = d.n;
  std::vector<int> root(static_cast<size_t>((n + 1) * (n + 1)));
  for (size_t k = 0; k < root.size(); ++k) root[k] = static_cast<int>(k);
  const auto find = [&](int k) {
    while (root[static_cast<size_t>(k)] != k) k = root[static_cast<size_t>(k)];
    return k;
  };
  const auto point = [&](int x, int y) { return y * (n + 1) + x; };
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x < n; ++x)
      if (d.hDrawn(x, y)) root[static_cast<size_t>(find(point(x, y)))] = find(point(x + 1, y));
  for (int x = 0; x <= n; ++x)
    for (int y = 0; y < n; ++y)
      if (d.vDrawn(x, y)) root[static_cast<size_t>(find(point(x, y)))] = find(point(x, y + 1));
  std::vector<int> group(static_cast<size_t>(count), -1);
  for (int c = 0; c < n * n; ++c) {  // cells in rows from the bottom
    const int f = face[static_cast<size_t>(c)];
    if (f >= 0 && group[static_cast<size_t>(f)] < 0) group[static_cast<size_t>(f)] = find(point(c % n, c / n));
  }
  std::vector<char> inner(static_cast<size_t>(count), 0);
  for (int f = 0; f < count; ++f) {
    // Cells not in f reached from the outside through cells not in f.
    std::vector<char> reached(static_cast<size_t>(n * n), 0);
    std::vector<int> queue;
    for (int c = 0; c < n * n; ++c) {
      const int x = c % n, y = c / n;
      if ((x == 0 || y == 0 || x == n - 1 || y == n - 1) && face[static_cast<size_t>(c)] != f) {
        reached[static_cast<size_t>(c)] = 1;
        queue.push_back(c);
      }
    }
    for (size_t q = 0; q < queue.size(); ++q) {
      const int x = queue[q] % n, y = queue[q] / n;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
        const int m = ny * n + nx;
        if (reached[static_cast<size_t>(m)] || face[static_cast<size_t>(m)] == f) continue;
        reached[static_cast<size_t>(m)] = 1;
        queue.push_back(m);
      }
    }
    for (int c = 0; c < n * n; ++c)
      if (!reached[static_cast<size_t>(c)] && face[static_cast<size_t>(c)] != f && face[static_cast<size_t>(c)] >= 0 &&
          group[static_cast<size_t>(face[static_cast<size_t>(c)])] != group[static_cast<size_t>(f)])
        inner[static_cast<size_t>(face[static_cast<size_t>(c)])] = 1;
  }
  return inner;
}

// Winding number of a closed chain of the packet about (px, py), counted exactly: lattice
// wires, test points at cell centres.
int winding(const Mesh_Packet_2D& p, int chain, double px, double py) {
  const std::vector<int>& n = p.chains[static_cast<size_t>(chain)].nodes;
  int w = 0;
  for (size_t k = 0; k + 1 < n.size(); ++k) {
    const double* a = p.nodes[static_cast<size_t>(n[k])].xy;
    const double* b = p.nodes[static_cast<size_t>(n[k + 1])].xy;
    const double cross = (b[0] - a[0]) * (py - a[1]) - (px - a[0]) * (b[1] - a[1]);
    if (a[1] <= py && b[1] > py && cross > 0) ++w;
    if (a[1] > py && b[1] <= py && cross < 0) --w;
  }
  return w;
}

// True when the domain holds the point: inside its outer wire (winding 1) and outside each
// of its holes.
bool holds(const Mesh_Packet_2D& p, int d, double x, double y) {
  const std::vector<int>& wires = p.domains[static_cast<size_t>(d)].wires;
  for (size_t k = 0; k < wires.size(); ++k) {
    const int type = p.chains[static_cast<size_t>(wires[k])].type;
    if (type == 3) continue;
    const int w = winding(p, wires[k], x, y);
    if (type == 1 && w != 1) return false;
    if (type == 2 && w != 0) return false;
  }
  return true;
}


// The domains of the packet that hold the point.
std::vector<int> holders(const Mesh_Packet_2D& p, double x, double y) {
  std::vector<int> in;
  for (int k = 0; k < static_cast<int>(p.domains.size()); ++k)
    if (holds(p, k, x, y)) in.push_back(k);
  return in;
}

// Runs the domain maker on the packet: the text of its refusal, or empty when it made the
// domains.
std::string makeDomains(Mesh_Packet_2D& packet, std::vector<int>& freeChains, std::vector<int>& outside,
                        bool keepInner) {
  try {
    Domain_Maker maker;
    maker.make_domains(packet, freeChains, outside, keepInner, false, nullptr);
  } catch (const std::exception& e) {
    return e.what();
  }
  return std::string();
}

// A lattice coordinate as written: whole or half numbers.
std::string coordinate(double c) {
  std::string text = std::to_string(c);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string dumpOf(const Mesh_Packet_2D& input) {
  std::string dump;
  for (const auto& c : input.chains) {
    dump += "\n ";
    for (int k : c.nodes)
      dump += " (" + coordinate(input.nodes[static_cast<size_t>(k)].xy[0]) + "," +
              coordinate(input.nodes[static_cast<size_t>(k)].xy[1]) + ")";
  }
  return dump;
}

std::string dumpDomains(const Mesh_Packet_2D& p) {
  std::string dump;
  for (const auto& d : p.domains) {
    dump += "\n domain";
    for (int w : d.wires) {
      dump += "\n  type " + std::to_string(p.chains[static_cast<size_t>(w)].type) + ":";
      for (int k : p.chains[static_cast<size_t>(w)].nodes)
        dump += " (" + coordinate(p.nodes[static_cast<size_t>(k)].xy[0]) + "," +
                coordinate(p.nodes[static_cast<size_t>(k)].xy[1]) + ")";
    }
  }
  return dump;
}

// Checks a run against the faces: every face kept is one domain holding exactly its cells and
// the free nodes there, with the shoelace area of its cell count; cells of faces not kept and
// of the unbounded face lie in no domain. Leftover lines are open lines of the domain about
// their first segment or free chains outside every domain.
void expectFaces(const Drawing& d, const std::vector<int>& face, const std::vector<char>& kept,
                 const Mesh_Packet_2D& input, const Mesh_Packet_2D& packet, const std::vector<int>& freeChains,
                 const std::vector<int>& outside, const std::string& what) {
  const int n = d.n;
  const int faceCount = static_cast<int>(kept.size());
  const int domains = static_cast<int>(packet.domains.size());
  ASSERT_EQ(domains, static_cast<int>(std::count(kept.begin(), kept.end(), 1)))
      << what << dumpOf(input) << "\ndomains:" << dumpDomains(packet);
  std::vector<int> domainOfFace(static_cast<size_t>(faceCount), -1);
  std::vector<int> cellsOfFace(static_cast<size_t>(faceCount), 0);
  for (int c = 0; c < n * n; ++c) {
    const double x = c % n + 0.5, y = c / n + 0.5;
    const std::vector<int> in = holders(packet, x, y);
    const int f = face[static_cast<size_t>(c)];
    if (f < 0 || !kept[static_cast<size_t>(f)]) {
      EXPECT_TRUE(in.empty()) << what << " cell (" << x << ", " << y << ")";
      continue;
    }
    ++cellsOfFace[static_cast<size_t>(f)];
    ASSERT_EQ(in.size(), 1u) << what << " cell (" << x << ", " << y << ")";
    if (domainOfFace[static_cast<size_t>(f)] < 0) domainOfFace[static_cast<size_t>(f)] = in[0];
    EXPECT_EQ(domainOfFace[static_cast<size_t>(f)], in[0]) << what;
  }
  for (int f = 0; f < faceCount; ++f) {
    if (!kept[static_cast<size_t>(f)]) continue;
    const int k = domainOfFace[static_cast<size_t>(f)];
    ASSERT_GE(k, 0) << what;
    const double area = packettest::DomainArea(packet, static_cast<size_t>(k));
    EXPECT_DOUBLE_EQ(area, cellsOfFace[static_cast<size_t>(f)]) << what << " face " << f;
  }
  // Free nodes.
  std::vector<int> expectOutside;
  std::vector<std::vector<int>> expectNodes(static_cast<size_t>(domains));
  for (int k = 0; k < static_cast<int>(input.nodes.size()); ++k) {
    if (!input.nodes[static_cast<size_t>(k)].free_node) continue;
    const double* p = input.nodes[static_cast<size_t>(k)].xy;
    const std::vector<int> in = holders(packet, p[0], p[1]);
    if (in.empty())
      expectOutside.push_back(k);
    else
      expectNodes[static_cast<size_t>(in[0])].push_back(k);
  }
  EXPECT_EQ(outside, expectOutside) << what;
  for (int k = 0; k < domains; ++k)
    EXPECT_EQ(packet.domains[static_cast<size_t>(k)].nodes, expectNodes[static_cast<size_t>(k)]) << what;
  // Open lines and free chains.
  for (int k = 0; k < domains; ++k)
    for (int w : packet.domains[static_cast<size_t>(k)].wires) {
      const Mesh_Packet_2D::I_Node_Chain& c = packet.chains[static_cast<size_t>(w)];
      if (c.type != 3) continue;
      const double* a = packet.nodes[static_cast<size_t>(c.nodes[0])].xy;
      const double* b = packet.nodes[static_cast<size_t>(c.nodes[1])].xy;
      EXPECT_TRUE(holds(packet, k, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2)) << what;
    }
  for (int fc : freeChains) {
    const Mesh_Packet_2D::I_Node_Chain& c = packet.chains[static_cast<size_t>(fc)];
    const double* a = packet.nodes[static_cast<size_t>(c.nodes[0])].xy;
    const double* b = packet.nodes[static_cast<size_t>(c.nodes[1])].xy;
    EXPECT_TRUE(holders(packet, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2).empty()) << what;
  }
  // Every drawn side is a seed segment of an output chain.
  std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, int> sides;
  for (const auto& c : packet.chains)
    for (size_t k = 0; k + 1 < c.nodes.size(); ++k) {
      const double* a = packet.nodes[static_cast<size_t>(c.nodes[k])].xy;
      const double* b = packet.nodes[static_cast<size_t>(c.nodes[k + 1])].xy;
      std::pair<double, double> pa{a[0], a[1]}, pb{b[0], b[1]};
      if (pb < pa) std::swap(pa, pb);
      ++sides[std::make_pair(pa, pb)];
    }
  for (const auto& c : input.chains)
    for (size_t k = 0; k + 1 < c.nodes.size(); ++k) {
      const double* a = input.nodes[static_cast<size_t>(c.nodes[k])].xy;
      const double* b = input.nodes[static_cast<size_t>(c.nodes[k + 1])].xy;
      std::pair<double, double> pa{a[0], a[1]}, pb{b[0], b[1]};
      if (pb < pa) std::swap(pa, pb);
      EXPECT_GT(sides[std::make_pair(pa, pb)], 0) << what << " side (" << pa.first << ", " << pa.second << ")";
    }
}

}  // namespace

// Edges end where three or more sides meet, so no edge ends on a seed point inside another.
// With inner domains kept every bounded face is a domain, unless three levels of nesting
// bring the warning; then, and with inner domains dropped, the faces inside another face's
// outline are left to that one's holes.
TEST(DomainMakerFaces, EveryBoundedFaceOfARandomDrawingIsOneDomain) {
  std::mt19937 rng(20261229);
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 3 + trial % 6;
    const Drawing d = randomDrawing(rng, n);
    int faceCount = 0;
    const std::vector<int> face = faces(d, faceCount);
    if (faceCount == 0) continue;
    const std::vector<char> inner = innerFaces(d, face, faceCount);
    const Mesh_Packet_2D input = packetOf(d, rng);
    for (const bool keepInner : {true, false}) {
      const std::string what = "trial " + std::to_string(trial) + (keepInner ? " keeping" : " dropping");
      Mesh_Packet_2D packet = input;
      std::vector<int> freeChains, outside;
      zyrtest::MessageBoxRecorder boxes;
      const std::string refusal = makeDomains(packet, freeChains, outside, keepInner);
      if (!refusal.empty()) {
        ADD_FAILURE() << what << ": " << refusal << dumpOf(input);
        continue;
      }
      std::vector<char> kept(static_cast<size_t>(faceCount), 1);
      if (!keepInner || !boxes.shown().empty())
        for (int f = 0; f < faceCount; ++f) kept[static_cast<size_t>(f)] = !inner[static_cast<size_t>(f)];
      expectFaces(d, face, kept, input, packet, freeChains, outside, what);
      if (!keepInner) continue;
      // The same drawing moved and scaled gives the same packet.
      for (const auto& [scale, shift] : std::vector<std::pair<double, double>>{{1e-3, 0.0}, {1e3, 0.0}, {1.0, 1e5}}) {
        Mesh_Packet_2D moved = input;
        for (auto& node : moved.nodes)
          for (double& c : node.xy) c = c * scale + shift;
        std::vector<int> fc, on;
        const std::string refusal = makeDomains(moved, fc, on, true);
        if (!refusal.empty()) {
          ADD_FAILURE() << what << " scale " << scale << " shift " << shift << ": " << refusal;
          continue;
        }
        ASSERT_EQ(moved.chains.size(), packet.chains.size()) << what << " scale " << scale;
        for (size_t k = 0; k < moved.chains.size(); ++k) {
          EXPECT_EQ(moved.chains[k].nodes, packet.chains[k].nodes) << what << " scale " << scale;
          EXPECT_EQ(moved.chains[k].type, packet.chains[k].type);
        }
        ASSERT_EQ(moved.domains.size(), packet.domains.size());
        for (size_t k = 0; k < moved.domains.size(); ++k) {
          EXPECT_EQ(moved.domains[k].wires, packet.domains[k].wires);
          EXPECT_EQ(moved.domains[k].nodes, packet.domains[k].nodes);
        }
        EXPECT_EQ(fc, freeChains);
        EXPECT_EQ(on, outside);
      }
    }
  }
}

namespace {

// True when an edge ends on a seed point inside another edge.
bool endsOnASeedPoint(const Mesh_Packet_2D& p) {
  std::set<std::pair<double, double>> inside, ends;
  for (const auto& c : p.chains)
    for (size_t k = 0; k < c.nodes.size(); ++k) {
      const double* q = p.nodes[static_cast<size_t>(c.nodes[k])].xy;
      (k == 0 || k + 1 == c.nodes.size() ? ends : inside).insert({q[0], q[1]});
    }
  for (const auto& q : ends)
    if (inside.count(q)) return true;
  return false;
}

}  // namespace

// Edges run straight on through some points where four sides meet, so two edges cross at a
// seed point (drawings where an edge ends on another's seed point are left out). Links are
// made at edge ends only: such a drawing is refused, or the crossing edges were loose lines,
// and the domains cover the cells of the faces (those inside another group's face left to the
// holes) once each, with the shoelace area of the cells they hold.
TEST(DomainMakerFaces, EdgesCrossingAtSeedPointsAreRefusedOrCoverTheFacesOnce) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 3 + trial % 6;
    const Drawing d = randomDrawing(rng, n);
    int faceCount = 0;
    const std::vector<int> face = faces(d, faceCount);
    if (faceCount == 0) continue;
    const std::vector<char> inner = innerFaces(d, face, faceCount);
    const Mesh_Packet_2D input = packetOf(d, rng, true);
    if (endsOnASeedPoint(input)) continue;
    const std::string what = "trial " + std::to_string(trial);
    Mesh_Packet_2D packet = input;
    std::vector<int> freeChains, outside;
    zyrtest::MessageBoxRecorder boxes;
    const std::string text = makeDomains(packet, freeChains, outside, false);
    if (!text.empty()) {
      EXPECT_TRUE(text == "Crossing edges exist.\nSplit all edges and try again!" ||
                  text == "No area can be defined from the selected edge(s).")
          << what << ": " << text << dumpOf(input);
      continue;
    }
    const int domains = static_cast<int>(packet.domains.size());
    std::vector<int> cells(static_cast<size_t>(domains), 0);
    for (int c = 0; c < n * n; ++c) {
      const double x = c % n + 0.5, y = c / n + 0.5;
      const std::vector<int> in = holders(packet, x, y);
      const int f = face[static_cast<size_t>(c)];
      const bool covered = f >= 0 && !inner[static_cast<size_t>(f)];
      ASSERT_EQ(in.size(), covered ? 1u : 0u) << what << " cell (" << x << ", " << y << ")" << dumpOf(input)
                                              << "\ndomains:" << dumpDomains(packet);
      if (covered) ++cells[static_cast<size_t>(in[0])];
    }
    for (int k = 0; k < domains; ++k) {
      const double area = packettest::DomainArea(packet, static_cast<size_t>(k));
      EXPECT_DOUBLE_EQ(area, cells[static_cast<size_t>(k)]) << what << " domain " << k << dumpOf(input)
                                                            << "\ndomains:" << dumpDomains(packet);
    }
  }
}

namespace {

// The drawn sides as edges that run on through any lattice point at random, bent or straight:
// where three or more sides meet, an edge may end on a seed point inside another edge or pass
// through one that others pass or end at. Some sides get a seed point at their middle, and
// closed runs stay closed edges wherever they start.
Mesh_Packet_2D packetThroughSeedPoints(const Drawing& d, std::mt19937& rng, double runOn) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  using Point = std::pair<int, int>;  // lattice points doubled, so side middles are points too
  std::vector<std::pair<Point, Point>> sides;
  for (int y = 0; y <= d.n; ++y)
    for (int x = 0; x < d.n; ++x)
      if (d.hDrawn(x, y)) sides.push_back({{2 * x, 2 * y}, {2 * x + 2, 2 * y}});
  for (int x = 0; x <= d.n; ++x)
    for (int y = 0; y < d.n; ++y)
      if (d.vDrawn(x, y)) sides.push_back({{2 * x, 2 * y}, {2 * x, 2 * y + 2}});
  std::map<Point, std::vector<int>> at;
  for (int s = 0; s < static_cast<int>(sides.size()); ++s) {
    at[sides[static_cast<size_t>(s)].first].push_back(s);
    at[sides[static_cast<size_t>(s)].second].push_back(s);
  }
  std::map<std::pair<Point, int>, int> through;
  for (auto& [p, list] : at) {
    std::shuffle(list.begin(), list.end(), rng);
    for (size_t k = 0; k + 1 < list.size(); k += 2)
      if (u(rng) < runOn) {
        through[{p, list[k]}] = list[k + 1];
        through[{p, list[k + 1]}] = list[k];
      }
  }
  const auto otherEnd = [&](int s, const Point& p) {
    return sides[static_cast<size_t>(s)].first == p ? sides[static_cast<size_t>(s)].second
                                                     : sides[static_cast<size_t>(s)].first;
  };
  std::vector<char> taken(sides.size(), 0);
  std::vector<std::vector<Point>> chains;
  const auto follow = [&](int s, Point p) {
    std::vector<Point> pts = {p};
    for (;;) {
      taken[static_cast<size_t>(s)] = 1;
      const Point q = otherEnd(s, p);
      if (u(rng) < 0.25) pts.push_back({(p.first + q.first) / 2, (p.second + q.second) / 2});
      p = q;
      pts.push_back(p);
      const auto it = through.find({p, s});
      if (it == through.end() || taken[static_cast<size_t>(it->second)]) break;
      s = it->second;
    }
    if (u(rng) < 0.5) std::reverse(pts.begin(), pts.end());
    chains.push_back(pts);
  };
  std::vector<int> order(sides.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::shuffle(order.begin(), order.end(), rng);
  for (int s : order)
    for (const Point& p : {sides[static_cast<size_t>(s)].first, sides[static_cast<size_t>(s)].second})
      if (!taken[static_cast<size_t>(s)] && !through.count({p, s})) follow(s, p);
  for (int s : order)
    if (!taken[static_cast<size_t>(s)]) follow(s, sides[static_cast<size_t>(s)].first);
  std::shuffle(chains.begin(), chains.end(), rng);
  Mesh_Packet_2D p;
  for (const auto& pts : chains) {
    Mesh_Packet_2D::I_Node_Chain c;
    c.id = static_cast<int>(p.chains.size());
    for (const auto& q : pts) {
      Mesh_Packet_2D::I_Node node;
      node.fixed = true;
      node.free_node = false;
      node.xy[0] = q.first / 2.0;
      node.xy[1] = q.second / 2.0;
      p.nodes.push_back(node);
      c.nodes.push_back(static_cast<int>(p.nodes.size()) - 1);
    }
    p.chains.push_back(c);
  }
  return p;
}

// True when some edge passes through a point that another edge passes or ends at, or that it
// passes twice: edges are linked at their ends only, so they are not linked there.
bool meetAtASeedPoint(const Mesh_Packet_2D& p) {
  std::map<std::pair<double, double>, int> inside, all;
  for (const auto& c : p.chains) {
    const bool closed = c.nodes.size() > 2 && p.nodes[static_cast<size_t>(c.nodes.front())].xy[0] ==
                                                  p.nodes[static_cast<size_t>(c.nodes.back())].xy[0] &&
                        p.nodes[static_cast<size_t>(c.nodes.front())].xy[1] ==
                            p.nodes[static_cast<size_t>(c.nodes.back())].xy[1];
    for (size_t k = 0; k < c.nodes.size(); ++k) {
      if (closed && k + 1 == c.nodes.size()) continue;
      const double* q = p.nodes[static_cast<size_t>(c.nodes[k])].xy;
      ++all[{q[0], q[1]}];
      if (closed || (k > 0 && k + 1 < c.nodes.size())) ++inside[{q[0], q[1]}];
    }
  }
  for (const auto& [q, count] : inside)
    if (all[q] > 1) return true;
  return false;
}

}  // namespace

// Edges run on through lattice points at random, so they end on, pass through and cross at
// seed points of other edges. Such a drawing may be refused as crossing edges; one that is not
// refused must lose no area: with inner domains kept (and no warning) every cell of a bounded
// face lies in exactly one domain; with them dropped, in at most one, and a cell in none lies
// inside the outer wire of a domain (in its hole). Cells outside every face lie in no domain,
// a domain's shoelace area is that of its cells, and two faces share a domain only across
// leftover lines or at a point. The drawing slanted gives the same domains.
TEST(DomainMakerFaces, EdgesMeetingAtSeedPointsLoseNoArea) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 120; ++trial) {
    const int n = 2 + trial % 6;
    const Drawing d = randomDrawing(rng, n);
    int faceCount = 0;
    const std::vector<int> face = faces(d, faceCount);
    if (faceCount == 0) continue;
    const Mesh_Packet_2D input = packetThroughSeedPoints(d, rng, trial % 2 ? 0.6 : 0.2);
    for (const bool keepInner : {true, false}) {
      const std::string what = "trial " + std::to_string(trial) + (keepInner ? " keeping" : " dropping");
      Mesh_Packet_2D packet = input;
      std::vector<int> freeChains, outside;
      zyrtest::MessageBoxRecorder boxes;
      const std::string text = makeDomains(packet, freeChains, outside, keepInner);
      if (!text.empty()) {
        EXPECT_TRUE(meetAtASeedPoint(input) && (text == "Crossing edges exist.\nSplit all edges and try again!" ||
                                                text == "No area can be defined from the selected edge(s)."))
            << what << ": " << text << dumpOf(input);
        continue;
      }
      // The same drawing slanted, stretched and moved gives the same domains, their areas
      // scaled by the determinant.
      {
        Mesh_Packet_2D sheared = input;
        for (auto& node : sheared.nodes) {
          const double x = node.xy[0], y = node.xy[1];
          node.xy[0] = 1.3 * x + 0.45 * y + 17.0;
          node.xy[1] = -0.2 * x + 0.8 * y - 3.0;
        }
        const double det = 1.3 * 0.8 + 0.45 * 0.2;
        std::vector<int> fc, on;
        const std::string refusedText = makeDomains(sheared, fc, on, keepInner);
        EXPECT_EQ(refusedText, "") << what << " sheared" << dumpOf(input);
        if (refusedText.empty()) {
          std::vector<double> a1, a2;
          for (size_t k = 0; k < packet.domains.size(); ++k) a1.push_back(packettest::DomainArea(packet, k) * det);
          for (size_t k = 0; k < sheared.domains.size(); ++k) a2.push_back(packettest::DomainArea(sheared, k));
          std::sort(a1.begin(), a1.end());
          std::sort(a2.begin(), a2.end());
          ASSERT_EQ(a1.size(), a2.size()) << what << " sheared" << dumpOf(input);
          for (size_t k = 0; k < a1.size(); ++k) EXPECT_NEAR(a1[k], a2[k], 1e-9) << what << " sheared";
          EXPECT_EQ(fc.size(), freeChains.size()) << what << " sheared";
        }
      }
      const bool strict = keepInner && boxes.shown().empty();
      const int domains = static_cast<int>(packet.domains.size());
      std::vector<int> cells(static_cast<size_t>(domains), 0);
      std::vector<int> domainOf(static_cast<size_t>(n * n), -1);
      for (int c = 0; c < n * n; ++c) {
        const double x = c % n + 0.5, y = c / n + 0.5;
        const std::vector<int> in = holders(packet, x, y);
        const std::string where = what + " cell (" + std::to_string(x) + ", " + std::to_string(y) + ")" +
                                  dumpOf(input) + "\ndomains:" + dumpDomains(packet);
        if (face[static_cast<size_t>(c)] < 0) {
          ASSERT_TRUE(in.empty()) << where;
          continue;
        }
        ASSERT_LE(in.size(), 1u) << where;
        if (in.empty()) {
          ASSERT_FALSE(strict) << where;
          bool inHole = false;
          for (int k = 0; k < domains; ++k)
            inHole = inHole || winding(packet, packet.domains[static_cast<size_t>(k)].wires[0], x, y) == 1;
          ASSERT_TRUE(inHole) << where;
          continue;
        }
        ++cells[static_cast<size_t>(in[0])];
        domainOf[static_cast<size_t>(c)] = in[0];
      }
      for (int k = 0; k < domains; ++k) {
        const double area = packettest::DomainArea(packet, static_cast<size_t>(k));
        EXPECT_DOUBLE_EQ(area, cells[static_cast<size_t>(k)]) << what << " domain " << k << dumpOf(input)
                                                              << "\ndomains:" << dumpDomains(packet);
      }
      // Two faces share a domain only across leftover lines (open lines, wherever their first
      // segment lies, and free chains): without the sides on those, neighbouring cells of a
      // domain lie in one face. (Faces that only touch at a seed point may share a domain
      // pinched there.)
      Drawing kept = d;
      std::vector<int> leftover(freeChains);
      for (const auto& dom : packet.domains)
        for (int w : dom.wires)
          if (packet.chains[static_cast<size_t>(w)].type == 3) leftover.push_back(w);
      for (int w : leftover) {
        const std::vector<int>& ln = packet.chains[static_cast<size_t>(w)].nodes;
        for (size_t s = 0; s + 1 < ln.size(); ++s) {
          const double* a = packet.nodes[static_cast<size_t>(ln[s])].xy;
          const double* b = packet.nodes[static_cast<size_t>(ln[s + 1])].xy;
          // The lattice side holding the segment (seed segments are whole or half sides).
          const int x = static_cast<int>(std::floor(std::min(a[0], b[0])));
          const int y = static_cast<int>(std::floor(std::min(a[1], b[1])));
          if (a[1] == b[1])
            kept.h[static_cast<size_t>(static_cast<int>(a[1]) * n + x)] = 0;
          else
            kept.v[static_cast<size_t>(static_cast<int>(a[0]) * n + y)] = 0;
        }
      }
      int keptCount = 0;
      const std::vector<int> keptFace = faces(kept, keptCount);
      for (int c = 0; c < n * n; ++c) {
        const int x = c % n, y = c / n;
        const int k = domainOf[static_cast<size_t>(c)];
        for (const int m : {x + 1 < n ? c + 1 : -1, y + 1 < n ? c + n : -1})
          if (k >= 0 && m >= 0 && domainOf[static_cast<size_t>(m)] == k) {
            EXPECT_EQ(keptFace[static_cast<size_t>(c)], keptFace[static_cast<size_t>(m)])
                << what << " domain " << k << " cells (" << x + 0.5 << ", " << y + 0.5 << ") and (" << m % n + 0.5
                << ", " << m / n + 0.5 << ")" << dumpOf(input) << "\ndomains:" << dumpDomains(packet);
          }
      }
    }
  }
}
