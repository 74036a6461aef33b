// Mesh-domain maker on random lattice drawings: the domains are checked against the faces of
// the drawn lines, found by a flood fill over the lattice cells, not against the maker's walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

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
// only two drawn sides meet are joined into one edge at random. Every edge has its own copies
// of its points, as the auto-mesher gives them.
Mesh_Packet_2D packetOf(const Drawing& d, std::mt19937& rng) {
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
  std::vector<char> taken(sides.size(), 0);
  std::vector<std::vector<std::pair<int, int>>> chains;
  std::vector<int> order(sides.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::shuffle(order.begin(), order.end(), rng);
  for (int s : order) {
    if (taken[static_cast<size_t>(s)]) continue;
    taken[static_cast<size_t>(s)] = 1;
    const Seg& g = sides[static_cast<size_t>(s)];
    std::vector<std::pair<int, int>> pts = {{g.x0, g.y0}, {g.x1, g.y1}};
    // Extend forward through points of two sides.
    for (;;) {
      const auto& list = at[pts.back()];
      if (list.size() != 2 || u(rng) < 0.3) break;
      const int next = taken[static_cast<size_t>(list[0])] ? list[1] : list[0];
      if (taken[static_cast<size_t>(next)]) break;
      const Seg& t = sides[static_cast<size_t>(next)];
      const std::pair<int, int> far = std::make_pair(t.x0, t.y0) == pts.back() ? std::make_pair(t.x1, t.y1)
                                                                              : std::make_pair(t.x0, t.y0);
      taken[static_cast<size_t>(next)] = 1;
      pts.push_back(far);
    }
    if (u(rng) < 0.5) std::reverse(pts.begin(), pts.end());
    chains.push_back(pts);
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
  return p;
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

double shoelace(const Mesh_Packet_2D& p, int chain) {
  const std::vector<int>& n = p.chains[static_cast<size_t>(chain)].nodes;
  double a = 0.0;
  for (size_t k = 0; k + 1 < n.size(); ++k) {
    const double* u = p.nodes[static_cast<size_t>(n[k])].xy;
    const double* v = p.nodes[static_cast<size_t>(n[k + 1])].xy;
    a += u[0] * v[1] - v[0] * u[1];
  }
  return a / 2.0;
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

}  // namespace

TEST(DomainMakerFaces, EveryBoundedFaceOfARandomDrawingIsOneDomain) {
  std::mt19937 rng(20261229);
  int checked = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 3 + trial % 6;
    const Drawing d = randomDrawing(rng, n);
    int faceCount = 0;
    const std::vector<int> face = faces(d, faceCount);
    if (faceCount == 0) continue;
    Mesh_Packet_2D packet = packetOf(d, rng);
    const Mesh_Packet_2D input = packet;
    std::vector<int> freeChains, outside;
    zyrtest::MessageBoxRecorder boxes;
    try {
      Domain_Maker maker;
      maker.make_domains(packet, freeChains, outside, true, false, nullptr);
    } catch (const std::exception& e) {
      std::string dump;
      for (const auto& c : input.chains) {
        dump += "\n ";
        for (int k : c.nodes)
          dump += " (" + std::to_string(int(input.nodes[size_t(k)].xy[0])) + "," +
                  std::to_string(int(input.nodes[size_t(k)].xy[1])) + ")";
      }
      ADD_FAILURE() << "trial " << trial << ": " << e.what() << dump;
      continue;
    }
    // Three levels of nesting drop the inner domains (with a warning): not checked here.
    if (!boxes.shown().empty()) continue;
    ++checked;
    const int domains = static_cast<int>(packet.domains.size());
    ASSERT_EQ(domains, faceCount) << "trial " << trial;
    std::vector<int> domainOfFace(static_cast<size_t>(faceCount), -1);
    std::vector<int> cellsOfFace(static_cast<size_t>(faceCount), 0);
    for (int c = 0; c < n * n; ++c) {
      const double x = c % n + 0.5, y = c / n + 0.5;
      std::vector<int> in;
      for (int k = 0; k < domains; ++k)
        if (holds(packet, k, x, y)) in.push_back(k);
      const int f = face[static_cast<size_t>(c)];
      if (f < 0) {
        EXPECT_TRUE(in.empty()) << "trial " << trial << " cell (" << x << ", " << y << ")";
        continue;
      }
      ++cellsOfFace[static_cast<size_t>(f)];
      ASSERT_EQ(in.size(), 1u) << "trial " << trial << " cell (" << x << ", " << y << ")";
      if (domainOfFace[static_cast<size_t>(f)] < 0) domainOfFace[static_cast<size_t>(f)] = in[0];
      EXPECT_EQ(domainOfFace[static_cast<size_t>(f)], in[0]) << "trial " << trial;
    }
    for (int f = 0; f < faceCount; ++f) {
      const int k = domainOfFace[static_cast<size_t>(f)];
      ASSERT_GE(k, 0);
      double area = 0.0;
      for (int w : packet.domains[static_cast<size_t>(k)].wires)
        if (packet.chains[static_cast<size_t>(w)].type != 3) area += shoelace(packet, w);
      EXPECT_DOUBLE_EQ(area, cellsOfFace[static_cast<size_t>(f)]) << "trial " << trial << " face " << f;
    }
    // The same drawing moved and scaled gives the same packet.
    for (const auto& [scale, shift] : std::vector<std::pair<double, double>>{{1e-3, 0.0}, {1e3, 0.0}, {1.0, 1e5}}) {
      Mesh_Packet_2D moved = input;
      for (auto& node : moved.nodes)
        for (double& c : node.xy) c = c * scale + shift;
      std::vector<int> fc, on;
      try {
        Domain_Maker maker;
        maker.make_domains(moved, fc, on, true, false, nullptr);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "trial " << trial << " scale " << scale << " shift " << shift << ": " << e.what();
        continue;
      }
      ASSERT_EQ(moved.chains.size(), packet.chains.size()) << "trial " << trial << " scale " << scale;
      for (size_t k = 0; k < moved.chains.size(); ++k) {
        EXPECT_EQ(moved.chains[k].nodes, packet.chains[k].nodes) << "trial " << trial << " scale " << scale;
        EXPECT_EQ(moved.chains[k].type, packet.chains[k].type);
      }
      ASSERT_EQ(moved.domains.size(), packet.domains.size());
      for (size_t k = 0; k < moved.domains.size(); ++k) EXPECT_EQ(moved.domains[k].wires, packet.domains[k].wires);
      EXPECT_EQ(fc, freeChains);
    }
  }
  EXPECT_GT(checked, 200);
}
