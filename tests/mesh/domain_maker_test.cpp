// Mesh-domain maker: seeded edges into domains with holes, open lines and free nodes, its
// refusals, the input dump and the domain files. Results are checked against geometry worked
// out here: signed shoelace areas of the wires, seed points found in the output chains.
#include "zyrbase/mesh/domain_maker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/mesh/PacketSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/platform/MessageBox.h"

using domain_maker::Domain_Maker;
using mesh_packet_2d::Mesh_Packet_2D;

namespace {

const double kPi = 3.14159265358979323846;

struct Pt {
  double x, y;
};

// Builds a packet as the auto-mesher does: every edge gets its own copies of its points.
struct Area {
  Mesh_Packet_2D packet;

  int node(Pt p, bool free = false) {
    Mesh_Packet_2D::I_Node n;
    n.fixed = true;
    n.free_node = free;
    n.xy[0] = p.x;
    n.xy[1] = p.y;
    packet.nodes.push_back(n);
    return static_cast<int>(packet.nodes.size()) - 1;
  }
  int chain(const std::vector<Pt>& points) {
    Mesh_Packet_2D::I_Node_Chain c;
    c.id = static_cast<int>(packet.chains.size());
    for (const Pt& p : points) c.nodes.push_back(node(p));
    packet.chains.push_back(c);
    return c.id;
  }
  // A straight edge from a to b in m seed segments.
  int line(Pt a, Pt b, int m = 2) {
    std::vector<Pt> points;
    for (int k = 0; k <= m; ++k)
      points.push_back({a.x + (b.x - a.x) * k / m, a.y + (b.y - a.y) * k / m});
    return chain(points);
  }
  // A closed polygon drawn as one edge per side.
  void polygon(const std::vector<Pt>& corners, int m = 2) {
    for (size_t k = 0; k < corners.size(); ++k) line(corners[k], corners[(k + 1) % corners.size()], m);
  }
  void square(double x0, double y0, double side, bool ccw = true, int m = 2) {
    std::vector<Pt> c = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
    if (!ccw) c = {c[0], c[3], c[2], c[1]};
    polygon(c, m);
  }
  // A circle as one closed chain of n segments; its last point is a copy of its first.
  void circle(Pt centre, double r, int n, bool ccw = true) {
    std::vector<Pt> points;
    for (int k = 0; k <= n; ++k) {
      const double t = 2.0 * kPi * (k % n) / n * (ccw ? 1.0 : -1.0);
      points.push_back({centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
    }
    chain(points);
  }
};

struct Result {
  Mesh_Packet_2D packet;
  std::vector<int> freeChains, outsideNodes;
};

Result run(const Area& area, bool keepInner = false, bool skipAttaching = false, bool (*callback)() = nullptr) {
  Result r{area.packet, {}, {}};
  Domain_Maker maker;
  maker.make_domains(r.packet, r.freeChains, r.outsideNodes, keepInner, skipAttaching, callback);
  return r;
}

std::string refusal(const Area& area, bool keepInner = false) {
  Mesh_Packet_2D packet = area.packet;
  std::vector<int> freeChains, outside;
  Domain_Maker maker;
  try {
    maker.make_domains(packet, freeChains, outside, keepInner, false, nullptr);
  } catch (const std::exception& e) {
    // A refused run leaves the packet as it was.
    EXPECT_EQ(packet.chains.size(), area.packet.chains.size());
    EXPECT_TRUE(packet.domains.empty());
    return e.what();
  }
  return "";
}

// The sum of the signed areas of a domain's closed wires.
double domainArea(const Mesh_Packet_2D& p, int d) { return packettest::DomainArea(p, static_cast<size_t>(d)); }

double totalArea(const Mesh_Packet_2D& p) {
  double a = 0.0;
  for (size_t d = 0; d < p.domains.size(); ++d) a += domainArea(p, static_cast<int>(d));
  return a;
}

// Every seed point of the input lies on some output chain (a wire or a free chain).
void expectEverySeedKept(const Area& area, const Mesh_Packet_2D& out) {
  for (const Mesh_Packet_2D::I_Node_Chain& c : area.packet.chains)
    for (int n : c.nodes) {
      const double* p = area.packet.nodes[static_cast<size_t>(n)].xy;
      bool found = false;
      for (const Mesh_Packet_2D::I_Node_Chain& oc : out.chains)
        for (int m : oc.nodes) {
          const double* q = out.nodes[static_cast<size_t>(m)].xy;
          found = found || std::hypot(p[0] - q[0], p[1] - q[1]) < 1e-9;
        }
      EXPECT_TRUE(found) << "seed (" << p[0] << ", " << p[1] << ")";
    }
}

void expectSamePackets(const Mesh_Packet_2D& a, const Mesh_Packet_2D& b) {
  ASSERT_EQ(a.chains.size(), b.chains.size());
  for (size_t k = 0; k < a.chains.size(); ++k) {
    EXPECT_EQ(a.chains[k].id, b.chains[k].id);
    EXPECT_EQ(a.chains[k].type, b.chains[k].type);
    EXPECT_EQ(a.chains[k].tags, b.chains[k].tags);
    EXPECT_EQ(a.chains[k].nodes, b.chains[k].nodes);
  }
  ASSERT_EQ(a.domains.size(), b.domains.size());
  for (size_t k = 0; k < a.domains.size(); ++k) {
    EXPECT_EQ(a.domains[k].wires, b.domains[k].wires);
    EXPECT_EQ(a.domains[k].nodes, b.domains[k].nodes);
  }
}

// Types of a domain's wires in order.
std::vector<int> wireTypes(const Mesh_Packet_2D& p, int d) {
  std::vector<int> t;
  for (int w : p.domains[static_cast<size_t>(d)].wires) t.push_back(p.chains[static_cast<size_t>(w)].type);
  return t;
}

bool isClosed(const Mesh_Packet_2D& p, int chain) {
  const std::vector<int>& n = p.chains[static_cast<size_t>(chain)].nodes;
  return n.size() > 3 && n.front() == n.back();
}

}  // namespace

TEST(DomainMaker, ASquareOfFourEdgesIsOneCounterClockwiseDomainWhicheverWayItIsDrawn) {
  for (bool ccw : {true, false}) {
    Area area;
    area.square(0, 0, 2, ccw);
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 1u) << ccw;
    EXPECT_EQ(wireTypes(r.packet, 0), std::vector<int>({1}));
    const int w = r.packet.domains[0].wires[0];
    EXPECT_TRUE(isClosed(r.packet, w));
    EXPECT_EQ(r.packet.chains[static_cast<size_t>(w)].nodes.size(), 9u);  // 8 segments, closed
    EXPECT_NEAR(packettest::ChainArea(r.packet, w), 4.0, 1e-12);
    EXPECT_EQ(r.packet.chains[static_cast<size_t>(w)].tags, std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(r.packet.chains[static_cast<size_t>(w)].id, -1);
    EXPECT_TRUE(r.freeChains.empty());
    expectEverySeedKept(area, r.packet);
    // The node list is kept as given.
    EXPECT_EQ(r.packet.nodes.size(), area.packet.nodes.size());
  }
}

TEST(DomainMaker, AnInteriorEdgeSplitsASquareAndIsWalkedOnceEachWay) {
  Area area;
  area.polygon({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, 2);
  const int divider = area.line({1, 0}, {1, 1}, 4);
  const Result r = run(area);
  ASSERT_EQ(r.packet.domains.size(), 2u);
  EXPECT_NEAR(domainArea(r.packet, 0), 1.0, 1e-12);
  EXPECT_NEAR(domainArea(r.packet, 1), 1.0, 1e-12);
  // The divider's inner seed (1, 0.25) is followed by (1, 0.5) in one wire and preceded by it
  // in the other.
  const auto at = [&](double x, double y) {
    for (size_t k = 0; k < r.packet.nodes.size(); ++k)
      if (std::hypot(r.packet.nodes[k].xy[0] - x, r.packet.nodes[k].xy[1] - y) < 1e-12) return static_cast<int>(k);
    return -1;
  };
  const int q1 = at(1, 0.25);
  const int q2 = at(1, 0.5);
  int forward = 0, backward = 0;
  for (int d = 0; d < 2; ++d) {
    const std::vector<int>& n = r.packet.chains[static_cast<size_t>(r.packet.domains[static_cast<size_t>(d)].wires[0])].nodes;
    for (size_t k = 0; k + 1 < n.size(); ++k) {
      forward += n[k] == q1 && n[k + 1] == q2;
      backward += n[k] == q2 && n[k + 1] == q1;
    }
  }
  EXPECT_EQ(forward, 1);
  EXPECT_EQ(backward, 1);
  // Both wires cover the divider's chain.
  int tagged = 0;
  for (const auto& c : r.packet.chains)
    for (int t : c.tags) tagged += t == divider;
  EXPECT_EQ(tagged, 2);
  expectEverySeedKept(area, r.packet);
}

// The same with every edge a single seed segment: the walks turn at the junctions (1, 0) and
// (1, 1) from edges of two nodes.
TEST(DomainMaker, EdgesOfOneSegmentMeetingAtAJunctionSplitASquare) {
  Area area;
  area.polygon({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, 1);
  area.line({1, 0}, {1, 1}, 1);
  const Result r = run(area);
  ASSERT_EQ(r.packet.domains.size(), 2u);
  for (int d = 0; d < 2; ++d) {
    EXPECT_EQ(wireTypes(r.packet, d), std::vector<int>({1}));
    const int w = r.packet.domains[static_cast<size_t>(d)].wires[0];
    EXPECT_EQ(r.packet.chains[static_cast<size_t>(w)].nodes.size(), 5u);  // four corners, closed
    EXPECT_NEAR(packettest::ChainArea(r.packet, w), 1.0, 1e-12);
  }
}

TEST(DomainMaker, TwoSeparateSquaresGiveTwoDomains) {
  Area area;
  area.square(0, 0, 1);
  area.square(3, 0, 2, false);
  const Result r = run(area);
  ASSERT_EQ(r.packet.domains.size(), 2u);
  EXPECT_NEAR(domainArea(r.packet, 0) + domainArea(r.packet, 1), 5.0, 1e-12);
  EXPECT_GT(domainArea(r.packet, 0), 0.0);
  EXPECT_GT(domainArea(r.packet, 1), 0.0);
}

// Also far from the origin: where the pair sits must not change which one holds the other.
TEST(DomainMaker, ASquareInsideASquareBecomesAHoleAndIsKeptAsADomainWhenAsked) {
  for (const Pt o : {Pt{0, 0}, Pt{1000, -2000}, Pt{-5000, 300}, Pt{2e4, 3e4}}) {
    Area area;
    area.square(o.x, o.y, 10);
    area.square(o.x + 3, o.y + 3, 2, false);
    const Result dropped = run(area, false);
    ASSERT_EQ(dropped.packet.domains.size(), 1u) << o.x;
    EXPECT_EQ(wireTypes(dropped.packet, 0), std::vector<int>({1, 2})) << o.x;
    EXPECT_NEAR(packettest::ChainArea(dropped.packet, dropped.packet.domains[0].wires[1]), -4.0, 1e-6) << o.x;
    EXPECT_NEAR(totalArea(dropped.packet), 96.0, 1e-6) << o.x;

    const Result kept = run(area, true);
    ASSERT_EQ(kept.packet.domains.size(), 2u) << o.x;
    EXPECT_EQ(wireTypes(kept.packet, 0), std::vector<int>({1, 2})) << o.x;
    EXPECT_EQ(wireTypes(kept.packet, 1), std::vector<int>({1})) << o.x;
    EXPECT_NEAR(totalArea(kept.packet), 100.0, 1e-6) << o.x;
    expectEverySeedKept(area, kept.packet);
  }
}

TEST(DomainMaker, ThreeNestedSquaresWarnAndDropTheInnerDomains) {
  zyrtest::MessageBoxRecorder box;
  const std::vector<zyrtest::MessageBoxRecorder::Shown>& shown = box.shown();
  Area area;
  area.square(0, 0, 10);
  area.square(2, 2, 6);
  area.square(4, 4, 2);
  const Result r = run(area, true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Warning] Duplicate inner domains exist.\nPlease generate mesh domain by inner domain!");
  EXPECT_EQ(shown[0].style & MB_TYPEMASK, MB_OK);
  ASSERT_EQ(r.packet.domains.size(), 1u);
  // Both inner squares take the outermost one as their mother, but only the middle one
  // becomes its hole: the innermost lies in that hole already. (This expected holes
  // {1, 2, 2} and an area of 100 - 36 - 4 once; the hole inside the hole was meshed again.)
  EXPECT_EQ(wireTypes(r.packet, 0), std::vector<int>({1, 2}));
  EXPECT_NEAR(totalArea(r.packet), 100.0 - 36.0, 1e-12);

  // Without keeping inner domains there is no warning, and the same single hole.
  box.clear();
  const Result d = run(area, false);
  EXPECT_TRUE(shown.empty());
  ASSERT_EQ(d.packet.domains.size(), 1u);
  EXPECT_EQ(wireTypes(d.packet, 0), std::vector<int>({1, 2}));
  EXPECT_NEAR(totalArea(d.packet), 100.0 - 36.0, 1e-12);
}

TEST(DomainMaker, TwoHolesSharingASideMergeIntoOne) {
  Area area;
  area.square(0, 0, 10);
  area.polygon({{2, 2}, {4, 2}, {6, 2}, {6, 4}, {4, 4}, {2, 4}});
  area.line({4, 2}, {4, 4});
  const Result r = run(area);
  ASSERT_EQ(r.packet.domains.size(), 1u);
  EXPECT_EQ(wireTypes(r.packet, 0), std::vector<int>({1, 2}));
  const int hole = r.packet.domains[0].wires[1];
  EXPECT_TRUE(isClosed(r.packet, hole));
  EXPECT_NEAR(packettest::ChainArea(r.packet, hole), -8.0, 1e-12);
  EXPECT_NEAR(totalArea(r.packet), 92.0, 1e-12);
  // The absorbed hole's wire is still written as a chain, in no domain.
  int holes = 0;
  for (const auto& c : r.packet.chains) holes += c.type == 2;
  EXPECT_EQ(holes, 2);
}

// Two clockwise holes side by side share the side x = 4: merged into one outline of their
// joint area, whichever segment each wire starts at, and the absorbed wire leaves the domain.
TEST(DomainMaker, TwoHolesSharingASideMergeWhereverTheirWiresStart) {
  for (int startA = 0; startA < 4; ++startA)
    for (int startB = 0; startB < 4; ++startB) {
      SCOPED_TRACE(std::to_string(startA) + ", " + std::to_string(startB));
      std::vector<std::unique_ptr<data_2d::Node>> nodes;
      const auto node = [&](double x, double y) {
        const T_MESH_PAIR xy = {x, y};
        nodes.push_back(std::make_unique<data_2d::Node>(xy, 0, true, 0.0));
        return nodes.back().get();
      };
      data_2d::Node* shared[2] = {node(4, 2), node(4, 4)};
      // Clockwise corner lists, the shared nodes among them.
      const std::vector<data_2d::Node*> a = {shared[1], shared[0], node(2, 2), node(2, 4)};
      const std::vector<data_2d::Node*> b = {shared[0], shared[1], node(6, 4), node(6, 2)};
      const std::vector<data_2d::Node*> outer = {node(0, 0), node(10, 0), node(10, 10), node(0, 10)};
      std::vector<std::unique_ptr<data_2d::Wire>> wires;
      domain_maker::Domain domain;
      const auto wire = [&](int type, const std::vector<data_2d::Node*>& corners, int start) {
        std::vector<data_2d::Node*> list;
        for (size_t k = 0; k <= corners.size(); ++k) list.push_back(corners[(k + start) % corners.size()]);
        wires.push_back(std::make_unique<data_2d::Wire>());
        wires.back()->set_type(type);
        wires.back()->set_nodes(list);
        domain.add_wire(wires.back().get());
      };
      wire(1, outer, 0);
      wire(2, a, startA);
      wire(2, b, startB);
      Domain_Maker maker;
      maker.merge_inner_wires(&domain);
      ASSERT_EQ(domain.wire_count(), 2);
      const std::vector<data_2d::Node*>& n = domain.wire(1)->nodes();
      ASSERT_EQ(n.size(), 7u);  // the six corners of the 4 x 2 outline, closed
      EXPECT_EQ(n.front(), n.back());
      double area = 0.0;
      for (size_t k = 0; k + 1 < n.size(); ++k)
        area += n[k]->uv().uv[0] * n[k + 1]->uv().uv[1] - n[k + 1]->uv().uv[0] * n[k]->uv().uv[1];
      EXPECT_NEAR(area / 2.0, -8.0, 1e-12);
      // The shared side is gone: its two nodes are never neighbours on the outline.
      for (size_t k = 0; k + 1 < n.size(); ++k)
        EXPECT_FALSE((n[k] == shared[0] && n[k + 1] == shared[1]) || (n[k] == shared[1] && n[k + 1] == shared[0]));
    }
}

// An island of several faces inside a 6 x 5 frame. Its holes merge pair by pair; one merge
// would close the merged outline round the triangle (3, 2), (3, 3), (4, 3) not merged yet,
// leaving two loops, and used to keep the outer one only: the triangle then stood as a second
// hole inside the first and its area was taken off twice.
TEST(DomainMaker, HolesMergeIntoTheIslandOutlineWhateverTheOrderOfTheirFaces) {
  struct Polyline {
    int seeds;
    std::vector<Pt> corners;
  };
  const Polyline edges[] = {
      {2, {{6, 0}, {0, 0}}},  {2, {{0, 0}, {0, 5}}},  {3, {{3, 3}, {4, 3}}},
      {3, {{3, 1}, {2, 1}}},  {3, {{4, 3}, {5, 3}, {5, 2}, {5, 1}, {4, 1}, {3, 1}}},
      {2, {{2, 4}, {2, 3}}},  {3, {{2, 4}, {3, 4}}},  {3, {{6, 5}, {0, 5}}},
      {1, {{3, 2}, {3, 3}}},  {3, {{2, 1}, {1, 1}, {1, 2}, {2, 3}}},
      {2, {{3, 2}, {4, 2}}},  {2, {{2, 3}, {1, 3}}},  {3, {{4, 3}, {3, 2}}},
      {1, {{6, 0}, {6, 5}}},  {3, {{2, 2}, {2, 1}}},  {2, {{1, 3}, {1, 4}, {2, 4}}},
      {1, {{3, 3}, {3, 4}}},  {2, {{4, 3}, {4, 4}, {3, 4}}},
  };
  Area area;
  for (const Polyline& e : edges) {
    std::vector<Pt> points;
    for (size_t k = 0; k + 1 < e.corners.size(); ++k)
      for (int s = 0; s < e.seeds; ++s) {
        const Pt a = e.corners[k], b = e.corners[k + 1];
        points.push_back({a.x + (b.x - a.x) * s / e.seeds, a.y + (b.y - a.y) * s / e.seeds});
      }
    points.push_back(e.corners.back());
    area.chain(points);
  }
  const Result r = run(area);
  ASSERT_EQ(r.packet.domains.size(), 1u);
  const std::vector<int> types = wireTypes(r.packet, 0);
  EXPECT_EQ(std::count(types.begin(), types.end(), 2), 1);
  // The frame less the island's outline (shoelace by hand: 10.5).
  EXPECT_NEAR(totalArea(r.packet), 30.0 - 10.5, 1e-12);
}

TEST(DomainMaker, ABridgeBetweenTwoSquaresIsCutAndLeftAsAFreeChain) {
  struct Case {
    const char* name;
    Pt second, from, to;  // the second unit square's corner; the bridge
    int seeds;
  };
  const Case cases[] = {
      {"along the bottom", {3, 0}, {1, 0}, {3, 0}, 4},
      // The first ray (from the middle of the bounding box towards +x) crosses this bridge,
      // so the walk round the outside starts on it and comes back along it. The bridge used
      // to end that walk, stayed one-way, and the lower square came out twice, once clockwise.
      {"hit by the first ray", {0, 3}, {1, 1}, {1, 3}, 3},
  };
  for (const Case& k : cases) {
    Area area;
    area.square(0, 0, 1);
    area.square(k.second.x, k.second.y, 1);
    const int bridge = area.line(k.from, k.to, k.seeds);
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 2u) << k.name;
    for (size_t d = 0; d < 2; ++d) {
      ASSERT_EQ(r.packet.domains[d].wires.size(), 1u) << k.name;
      EXPECT_NEAR(packettest::ChainArea(r.packet, r.packet.domains[d].wires[0]), 1.0, 1e-12) << k.name;
    }
    ASSERT_EQ(r.freeChains.size(), 1u) << k.name;
    const auto& c = r.packet.chains[static_cast<size_t>(r.freeChains[0])];
    EXPECT_EQ(c.id, bridge) << k.name;
    EXPECT_EQ(c.type, 3) << k.name;
    EXPECT_EQ(c.tags, std::vector<int>({bridge})) << k.name;
    expectEverySeedKept(area, r.packet);
  }
}

// The first ray (y = 2 from the middle of the bounding box) only touches the triangle at the
// corner (2, 2), a seed point inside edge A whose two segments run to opposite sides of the
// ray. Orienting A by the segment hit first turned the triangle clockwise. The same shifted
// away from the origin, where the corner's coordinates differ.
TEST(DomainMaker, ARayThatTouchesACornerInsideAnEdgeIsRejected) {
  for (const Pt o : {Pt{0, 0}, Pt{100, -50}}) {
    Area area;
    area.chain({{o.x, o.y + 4}, {o.x + 2, o.y + 2}, {o.x + 2, o.y + 4}});
    area.line({o.x + 2, o.y + 4}, {o.x, o.y + 4}, 1);
    area.square(o.x - 3, o.y, 1, true, 1);
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 2u) << o.x;
    std::vector<double> areas;
    for (const Mesh_Packet_2D::I_Domain& d : r.packet.domains)
      areas.push_back(packettest::ChainArea(r.packet, d.wires[0]));
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 1.0, 1e-9) << o.x;  // the square
    EXPECT_NEAR(areas[1], 2.0, 1e-9) << o.x;  // the triangle, counter-clockwise
  }
}

TEST(DomainMaker, LinesBecomeOpenLinesInsideAndFreeChainsOutside) {
  Area area;
  area.square(0, 0, 10);
  area.line({2, 2}, {5, 6}, 3);
  const int outside = area.line({20, 0}, {22, 0}, 2);
  std::vector<int> given = {7};
  Result r{area.packet, given, {}};
  Domain_Maker maker;
  maker.make_domains(r.packet, r.freeChains, r.outsideNodes, false, false, nullptr);
  ASSERT_EQ(r.packet.domains.size(), 1u);
  EXPECT_EQ(wireTypes(r.packet, 0), std::vector<int>({1, 3}));
  EXPECT_EQ(r.packet.chains[static_cast<size_t>(r.packet.domains[0].wires[1])].nodes.size(), 4u);
  // Appended after what the list held.
  ASSERT_EQ(r.freeChains.size(), 2u);
  EXPECT_EQ(r.freeChains[0], 7);
  EXPECT_EQ(r.packet.chains[static_cast<size_t>(r.freeChains[1])].id, outside);
  expectEverySeedKept(area, r.packet);

  // Inside a slanted strip, a line along it: the middle of its first segment lies in the
  // strip, a point level with its second seed beside the first does not.
  Area strip;
  strip.polygon({{0, 0}, {1, 0}, {5, 4}, {4, 4}});
  strip.chain({{1, 0.5}, {3, 2.5}, {4, 3.5}});
  const Result t = run(strip);
  ASSERT_EQ(t.packet.domains.size(), 1u);
  EXPECT_EQ(wireTypes(t.packet, 0), std::vector<int>({1, 3}));
  EXPECT_TRUE(t.freeChains.empty());
  EXPECT_NEAR(domainArea(t.packet, 0), 4.0, 1e-12);

  // Skipping the attaching leaves both lines free and the outside nodes as given.
  Result s{area.packet, {}, {42}};
  Domain_Maker other;
  other.make_domains(s.packet, s.freeChains, s.outsideNodes, false, true, nullptr);
  EXPECT_EQ(wireTypes(s.packet, 0), std::vector<int>({1}));
  EXPECT_EQ(s.freeChains.size(), 2u);
  EXPECT_EQ(s.outsideNodes, std::vector<int>({42}));
}

TEST(DomainMaker, FreeNodesGoToTheirDomainOrAreReportedOutside) {
  Area area;
  const int inside = area.node({1, 1}, true);
  const int outside = area.node({5, 5}, true);
  const int inHole = area.node({2.5, 2.5}, true);
  area.square(0, 0, 4);
  area.square(2, 2, 1);
  const Result dropped = run(area, false);
  ASSERT_EQ(dropped.packet.domains.size(), 1u);
  EXPECT_EQ(dropped.packet.domains[0].nodes, std::vector<int>({inside}));
  EXPECT_EQ(dropped.outsideNodes, std::vector<int>({outside, inHole}));

  const Result kept = run(area, true);
  ASSERT_EQ(kept.packet.domains.size(), 2u);
  EXPECT_EQ(kept.packet.domains[0].nodes, std::vector<int>({inside}));
  EXPECT_EQ(kept.packet.domains[1].nodes, std::vector<int>({inHole}));
  EXPECT_EQ(kept.outsideNodes, std::vector<int>({outside}));
}

TEST(DomainMaker, ACircleDrawnAsOneClosedChainIsOneDomain) {
  for (bool ccw : {true, false}) {
    Area area;
    area.circle({5, 5}, 2, 72, ccw);
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 1u);
    // The regular 72-gon inscribed in the circle.
    EXPECT_NEAR(domainArea(r.packet, 0), 0.5 * 72 * 4 * std::sin(2 * kPi / 72), 1e-9);
    EXPECT_TRUE(isClosed(r.packet, r.packet.domains[0].wires[0]));
    expectEverySeedKept(area, r.packet);
  }
}

// A ring of 10^5 seeds turns by steps of 0.0036 degrees about its centre: each step is small
// enough for the angle helper to snap to 0, yet the ring must still wind once and come out as
// a counter-clockwise wire of the inscribed polygon's area.
TEST(DomainMaker, AFinelySeededRingStillWindsOnce) {
  const int m = 100000;
  for (bool ccw : {true, false}) {
    Area area;
    area.circle({5, 5}, 2, m, ccw);
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 1u);
    EXPECT_NEAR(domainArea(r.packet, 0), 0.5 * m * 4 * std::sin(2 * kPi / m), 1e-6);
  }
}

TEST(DomainMaker, TwoRunsGiveIdenticalPackets) {
  Area area;
  area.square(0, 0, 10);
  area.square(1, 1, 2);
  area.polygon({{5, 5}, {7, 5}, {7, 7}, {5, 7}});
  area.line({6, 5}, {6, 7});
  area.line({1, 8}, {3, 8});
  area.node({9, 9}, true);
  const Result a = run(area);
  const Result b = run(area);
  expectSamePackets(a.packet, b.packet);
  EXPECT_EQ(a.freeChains, b.freeChains);
  EXPECT_EQ(a.outsideNodes, b.outsideNodes);
  EXPECT_NEAR(totalArea(a.packet), 100.0 - 4.0 - 4.0, 1e-12);
}

TEST(DomainMaker, RefusalsCarryTheirTexts) {
  struct Case {
    const char* name;
    void (*build)(Area&);
    const char* text;
  };
  const Case cases[] = {
      {"zero-length segment",
       [](Area& a) {
         a.square(0, 0, 1);
         a.chain({{2, 0}, {2, 0.5}, {2, 0.5 + 1e-9}, {2, 1}});
       },
       "Zero-length seed segment exists in the selected edge(s).\nCheck the edges and/or their seeds."},
      {"one-point edge",
       [](Area& a) {
         a.square(0, 0, 1);
         a.chain({{2, 0}});
       },
       "Zero-length seed segment exists in the selected edge(s).\nCheck the edges and/or their seeds."},
      {"duplicate, same way",
       [](Area& a) {
         a.square(0, 0, 1);
         a.line({0, 0}, {1, 0});
       },
       "Duplicate seed segements.\nCheck the duplicate edges and/or their seeds"},
      {"duplicate, other way",
       [](Area& a) {
         a.square(0, 0, 1);
         a.line({1, 1}, {1, 0});
       },
       "Duplicate seed segements.\nCheck the duplicate edges and/or their seeds"},
      {"crossing",
       [](Area& a) {
         a.square(0, 0, 1);
         a.line({0.3, -0.5}, {0.3, 0.5}, 1);
       },
       "Crossing edges exist.\nSplit all edges and try again!"},
      {"T-junction",
       [](Area& a) {
         a.square(0, 0, 1);
         a.line({0.25, 0}, {0.25, -1}, 1);
       },
       "Crossing edges exist.\nSplit all edges and try again!"},
      // The diagonals of a square, two seed segments each, share the seed point (1, 1): their
      // segments meet only at end points, yet the edges cross there.
      {"crossing at a shared seed point",
       [](Area& a) {
         a.square(0, 0, 2, true, 1);
         a.line({0, 0}, {2, 2});
         a.line({2, 0}, {0, 2});
       },
       "Crossing edges exist.\nSplit all edges and try again!"},
      // A path from the top side's middle down to a triangle under the square, drawn as two
      // edges that meet at the seed point (0.5, 0) of the bottom side, crosses that side.
      {"two edge ends at a seed point, one on each side",
       [](Area& a) {
         a.line({0, 0}, {1, 0});
         a.line({1, 0}, {1, 1});
         a.line({1, 1}, {0.5, 1}, 1);
         a.line({0.5, 1}, {0, 1}, 1);
         a.line({0, 1}, {0, 0});
         a.line({0.5, 1}, {0.5, 0}, 1);
         a.line({0.5, 0}, {0.5, -1}, 1);
         a.line({0.5, -1}, {0, 0}, 1);
         a.line({0.5, -1}, {1, 0}, 1);
       },
       "Crossing edges exist.\nSplit all edges and try again!"},
      // The same with the two edges of the path in two seed segments each: the one from above
      // ends at (0.5, 0) with its last seed point.
      {"two edge ends at a seed point, edges of several seeds",
       [](Area& a) {
         a.line({0, 0}, {1, 0});
         a.line({1, 0}, {1, 1});
         a.line({1, 1}, {0.5, 1}, 1);
         a.line({0.5, 1}, {0, 1}, 1);
         a.line({0, 1}, {0, 0});
         a.line({0.5, 1}, {0.5, 0}, 2);
         a.line({0.5, 0}, {0.5, -1}, 2);
         a.line({0.5, -1}, {0, 0}, 1);
         a.line({0.5, -1}, {1, 0}, 1);
       },
       "Crossing edges exist.\nSplit all edges and try again!"},
      {"no area",
       [](Area& a) {
         a.line({0, 0}, {1, 0});
         a.line({1, 0}, {1, 1});
       },
       "No area can be defined from the selected edge(s)."},
      {"no edge at all",
       [](Area& a) {
         a.node({0, 0}, true);
       },
       "No area can be defined from the selected edge(s)."},
  };
  for (const Case& c : cases) {
    Area area;
    c.build(area);
    EXPECT_EQ(refusal(area), c.text) << c.name;
  }
}

// Edges that meet a seed point inside another edge from one side only touch it: no crossing.
TEST(DomainMaker, EdgesTouchingASeedPointFromOneSideAreNoCrossing) {
  // A triangle standing on the seed point (1, 0) of a square's bottom side, inside the square.
  Area touching;
  touching.square(0, 0, 2, true, 2);
  touching.line({1, 0}, {1.5, 1}, 1);
  touching.line({1.5, 1}, {0.5, 1}, 1);
  touching.line({0.5, 1}, {1, 0}, 1);
  // It links to nothing there, so it is an island: a hole of the square, kept as a domain.
  const Result r = run(touching, true);
  ASSERT_EQ(r.packet.domains.size(), 2u);
  EXPECT_NEAR(totalArea(r.packet), 4.0, 1e-12);
  expectEverySeedKept(touching, r.packet);
  // A line ending at the seed point (1, 0) from inside is pruned and becomes an open line;
  // one from outside as well is pruned too and stays a free chain: loose lines may cross.
  for (const bool outside : {false, true}) {
    Area tee;
    tee.square(0, 0, 2, true, 2);
    tee.line({1, 0}, {1, 1}, 2);
    if (outside) tee.line({1, 0}, {1, -1}, 2);
    const Result t = run(tee);
    ASSERT_EQ(t.packet.domains.size(), 1u);
    EXPECT_EQ(wireTypes(t.packet, 0), std::vector<int>({1, 3}));
    EXPECT_EQ(t.freeChains.size(), outside ? 1u : 0u);
  }
  // The outline turns down at its seed point (2, 0) round a notch. A path of two edges meets
  // that point from inside: one from the corner (6, 3), and one leaving upwards that comes
  // round to the far corner (-3, -4). That one's later seeds lie behind the outline as seen
  // from (2, 0), yet the path only touches the outline there. It is linked to the outline at
  // its ends only: the face below it is pinched at (2, 0).
  Area bent;
  bent.chain({{0, 0}, {2, 0}, {2, -4}});
  const std::vector<Pt> rest = {{2, -4}, {6, -4}, {6, 3}, {-3, 3}, {-3, -4}, {0, -4}, {0, 0}};
  for (size_t k = 0; k + 1 < rest.size(); ++k) bent.line(rest[k], rest[k + 1]);
  bent.chain({{2, 0}, {2, 2}, {-2, 2}, {-2, -2}, {-3, -4}});
  bent.chain({{6, 3}, {4, 1}, {2, 0}});
  const Result b = run(bent);
  ASSERT_EQ(b.packet.domains.size(), 2u);
  const std::vector<double> areas = packettest::SortedDomainAreas(b.packet);
  // Above the path 17; below it 17 + 21: the 9 x 7 box less the 2 x 4 notch in all.
  EXPECT_NEAR(areas[0], 17.0, 1e-12);
  EXPECT_NEAR(areas[1], 38.0, 1e-12);
  expectEverySeedKept(bent, b.packet);
}

// Edges that close an area through a seed point inside another edge are refused as when the
// junction lies inside a seed segment. They are linked to nothing there and were peeled off:
// the run answered one domain and left the area they close out as free chains.
TEST(DomainMaker, AnAreaClosedAtASeedPointInsideAnEdgeIsRefused) {
  struct Case {
    const char* name;
    void (*build)(Area&);
  };
  const Case cases[] = {
      // A 2 x 1 rectangle whose top is one edge with a seed point at (1, 1); a unit square on
      // its right half, from that point to the corner (2, 1): 2 in one domain, not 3.
      {"square from a seed point to a corner",
       [](Area& a) {
         a.line({0, 0}, {2, 0});
         a.line({2, 0}, {2, 1});
         a.line({2, 1}, {0, 1}, 4);
         a.line({0, 1}, {0, 0});
         a.line({1, 1}, {1, 2});
         a.line({1, 2}, {2, 2});
         a.line({2, 2}, {2, 1});
       }},
      // A 3 x 1 rectangle whose top has seed points at (1, 1) and (2, 1), and a square standing
      // on them drawn from the one to the other.
      {"square between two seed points",
       [](Area& a) {
         a.line({0, 0}, {3, 0});
         a.line({3, 0}, {3, 1});
         a.line({3, 1}, {0, 1}, 3);
         a.line({0, 1}, {0, 0});
         a.chain({{1, 1}, {1, 2}, {2, 2}, {2, 1}});
       }},
      // The square closes at a point of a line that ends inside the rectangle, from (2, 0.5) up
      // to the top's seed point (2, 1): that line is peeled too, and becomes an open line.
      {"square closing at an open line",
       [](Area& a) {
         a.line({0, 0}, {3, 0});
         a.line({3, 0}, {3, 1});
         a.line({3, 1}, {0, 1}, 3);
         a.line({0, 1}, {0, 0});
         a.line({2, 0.5}, {2, 1}, 1);
         a.chain({{1, 1}, {1, 2}, {2, 2}, {2, 1}});
       }},
      // The line that closes the square starts inside the rectangle, at a seed point of its
      // bottom, and runs up through a seed point of its top: its first segment lies in the
      // rectangle, the rest closes the square above.
      // Two loose lines close the unit square above the rectangle: one from the corner (0, 1)
      // up and along to (1, 2), and one from there down through the top's seed point (1, 1),
      // crossing the top, to (1, 0.5) inside.
      {"square closed by lines crossing at a seed point",
       [](Area& a) {
         a.line({0, 0}, {2, 0});
         a.line({2, 0}, {2, 1});
         a.line({2, 1}, {0, 1}, 4);
         a.line({0, 1}, {0, 0});
         a.chain({{0, 1}, {0, 2}, {1, 2}});
         a.chain({{1, 2}, {1, 1}, {1, 0.5}});
       }},
      {"square closed by a line from inside the area",
       [](Area& a) {
         a.chain({{0, 0}, {1, 0}, {2, 0}});
         a.chain({{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}});
         a.chain({{1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}});
       }},
  };
  for (const Case& c : cases) {
    Area area;
    c.build(area);
    EXPECT_EQ(refusal(area), "Crossing edges exist.\nSplit all edges and try again!") << c.name;
  }
  // Lines at the same seed points that close no area are left as before: one across the
  // rectangle is an open line of it, one outside with a loose end a free chain.
  for (const bool outside : {false, true}) {
    Area area;
    area.line({0, 0}, {2, 0}, 4);
    area.line({2, 0}, {2, 1});
    area.line({2, 1}, {0, 1}, 4);
    area.line({0, 1}, {0, 0});
    if (outside)
      area.chain({{1, 1}, {1, 2}, {2, 2}});
    else
      area.line({1, 0}, {1, 1});
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 1u);
    EXPECT_NEAR(totalArea(r.packet), 2.0, 1e-12);
    EXPECT_EQ(wireTypes(r.packet, 0), outside ? std::vector<int>({1}) : std::vector<int>({1, 3}));
    EXPECT_EQ(r.freeChains.size(), outside ? 1u : 0u);
  }
}

// Two edges that run through one seed point touch there and are not linked: the faces that
// meet between the one edge and the other are walked as one. Where one of them is the outside,
// the other was walked round as a loop of the outline and lost: here the unit square at (2, 2),
// bounded at (3, 3) by the one edge going down and the other going left, came out as a hole of
// the L-shaped area (7 for 8). Such a drawing is refused; where both are outside, nothing is lost.
TEST(DomainMaker, TwoEdgesThroughOneSeedPointAreRefusedWhereTheAreaBetweenThemWouldBeLost) {
  Area lost;
  lost.chain({{4, 3}, {3, 3}, {3, 2}});
  lost.chain({{3, 4}, {3, 3}, {2, 3}, {2, 2}});
  lost.chain({{2, 2}, {3, 2}});
  lost.chain({{3, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 3}});
  EXPECT_EQ(refusal(lost), "Crossing edges exist.\nSplit all edges and try again!");
  // Two squares meeting at a corner that each one's edge runs through.
  Area corner;
  corner.chain({{1, 0}, {1, 1}, {0, 1}});
  corner.chain({{0, 1}, {0, 0}, {1, 0}});
  corner.chain({{1, 2}, {1, 1}, {2, 1}});
  corner.chain({{2, 1}, {2, 2}, {1, 2}});
  const Result r = run(corner);
  EXPECT_EQ(r.packet.domains.size(), 2u);
  EXPECT_NEAR(totalArea(r.packet), 2.0, 1e-12);
}

// Edges that end at a seed point inside another edge, from one side, are linked there to each
// other only: the faces on either side of them meet there as one. A triangle hangs from the
// seed point (1, 2) of a 2 x 2 square's top, and a line joins the middle of its base to the
// middle of the bottom: the two faces of 1.75 beside the line came out as one domain of 3.5
// that runs up the line and back down. Refused; with the line's upper end on a corner of the
// triangle that is a true vertex the three faces are domains.
TEST(DomainMaker, FacesJoinedAtASeedPointWhereEdgesEndAreRefused) {
  for (const bool joined : {true, false}) {
    Area area;
    if (joined) {
      area.chain({{2, 2}, {1, 2}, {0, 2}});
      area.chain({{1, 2}, {0.5, 1}});
      area.chain({{1, 2}, {1.5, 1}});
    } else {
      area.chain({{2, 2}, {1, 2}});
      area.chain({{1, 2}, {0, 2}});
      area.chain({{1, 2}, {0.5, 1}});
      area.chain({{1.5, 1}, {1, 2}});
    }
    area.chain({{0, 2}, {0, 0}});
    area.chain({{0, 0}, {1, 0}});
    area.chain({{1, 0}, {2, 0}});
    area.chain({{2, 0}, {2, 2}});
    area.chain({{0.5, 1}, {1, 1}});
    area.chain({{1, 1}, {1.5, 1}});
    area.chain({{1, 1}, {1, 0}});
    if (joined) {
      EXPECT_EQ(refusal(area), "Crossing edges exist.\nSplit all edges and try again!");
      continue;
    }
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 3u);
    const std::vector<double> areas = packettest::SortedDomainAreas(r.packet);
    EXPECT_NEAR(areas[0], 0.5, 1e-12);
    EXPECT_NEAR(areas[1], 1.75, 1e-12);
    EXPECT_NEAR(areas[2], 1.75, 1e-12);
  }
  // A line from an island to the corner of the frame round it is walked both ways by the face
  // between them and parts no faces: it stays, with a triangle standing on a seed point of the
  // frame's bottom as well (a hole of the frame, linked to nothing there).
  Area island;
  island.chain({{0, 0}, {2, 0}, {4, 0}});
  island.chain({{4, 0}, {4, 4}, {0, 4}});
  island.chain({{0, 4}, {0, 0}});
  island.square(1, 1.5, 2);
  island.line({1, 3.5}, {0, 4}, 1);
  island.chain({{2, 0}, {2.5, 1}, {1.5, 1}, {2, 0}});
  const Result r = run(island);
  ASSERT_EQ(r.packet.domains.size(), 2u);
  const std::vector<double> areas = packettest::SortedDomainAreas(r.packet);
  EXPECT_NEAR(areas[0], 4.0, 1e-12);
  EXPECT_NEAR(areas[1], 11.5, 1e-12);
}

// The unit square at (2, 1) is closed by an edge that runs up and round it through the seed
// point (2, 1), and by two edges that end there: the one up its left side and the one round
// the square beside it at (1, 1), linked to each other only. The walk round the outside passed
// by at (2, 1) and took the square for outside: the run answered two domains, 5 and 1, for
// three. Refused; with the edge split at (2, 1) the three faces are domains.
TEST(DomainMaker, AFaceWalkedPastAtASeedPointWhereEdgesEndIsRefused) {
  for (const bool split : {false, true}) {
    Area area;
    area.chain({{4, 3}, {3, 3}});
    area.chain({{2, 1}, {2, 1.5}, {2, 2}});
    area.chain({{4, 1}, {4, 2}});
    area.chain({{2, 3}, {2, 2}});
    area.chain({{3, 3}, {2, 3}});
    area.chain({{3, 0}, {3.5, 0}, {4, 0}, {4, 1}});
    if (split) {
      area.chain({{2, 0}, {2, 0.5}, {2, 1}});
      area.chain({{2, 1}, {2.5, 1}, {3, 1}, {3, 1.5}, {3, 2}});
    } else {
      area.chain({{2, 0}, {2, 0.5}, {2, 1}, {2.5, 1}, {3, 1}, {3, 1.5}, {3, 2}});
    }
    area.chain({{2, 2}, {1.5, 2}, {1, 2}});
    area.chain({{4, 2}, {4, 3}});
    area.chain({{3, 2}, {2, 2}});
    area.chain({{1, 2}, {1, 1.5}, {1, 1}, {1.5, 1}, {2, 1}});
    area.chain({{2, 0}, {3, 0}});
    if (!split) {
      EXPECT_EQ(refusal(area), "Crossing edges exist.\nSplit all edges and try again!");
      continue;
    }
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 3u);
    const std::vector<double> areas = packettest::SortedDomainAreas(r.packet);
    EXPECT_NEAR(areas[0], 1.0, 1e-12);
    EXPECT_NEAR(areas[1], 1.0, 1e-12);
    EXPECT_NEAR(areas[2], 5.0, 1e-12);
  }
}

// An edge that runs through one of its own seed points twice, crossing itself there, is refused
// like two edges crossing at a seed point: a circuit drawn as one closed chain round two unit
// squares meeting at a corner, the one counter-clockwise and the other clockwise, came out as
// one domain whose wire crosses itself, of area 0 for 2. One that only touches itself there
// (both squares counter-clockwise) is a domain pinched at that corner.
TEST(DomainMaker, AnEdgeCrossingItselfAtASeedPointIsRefused) {
  for (const bool closed : {true, false}) {
    Area crossing;
    if (closed) {
      crossing.chain({{1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {1, 0}});
    } else {
      crossing.chain({{1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {1, 0.5}});
      crossing.chain({{1, 0.5}, {1, 0}});
    }
    EXPECT_EQ(refusal(crossing), "Crossing edges exist.\nSplit all edges and try again!") << closed;
  }
  // A circuit drawn as one closed chain across the right side of a square, through two of
  // its seed points: the two domains overlapped.
  Area across;
  across.line({0, 0}, {2, 0});
  across.line({2, 0}, {2, 2}, 4);
  across.line({2, 2}, {0, 2});
  across.line({0, 2}, {0, 0});
  across.chain({{1.5, 0.5}, {2, 0.5}, {3, 0.5}, {3, 1.5}, {2, 1.5}, {1.5, 1.5}, {1.5, 0.5}});
  EXPECT_EQ(refusal(across), "Crossing edges exist.\nSplit all edges and try again!");
  Area touching;
  touching.chain({{1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}});
  const Result r = run(touching);
  ASSERT_EQ(r.packet.domains.size(), 1u);
  EXPECT_NEAR(totalArea(r.packet), 2.0, 1e-12);
}

// A line from a seed point of one area to a corner of another, apart from it, closes nothing:
// both areas are domains and the line is a free chain, wherever the seed point lies in its
// edge (inside a side, at a corner of a circuit drawn as one closed chain, or at that chain's
// first point).
TEST(DomainMaker, ALineFromASeedPointToAnotherAreaClosesNoArea) {
  struct Case {
    const char* name;
    void (*build)(Area&);
    double area;
  };
  const Case cases[] = {
      {"seed point inside a side",
       [](Area& a) {
         a.line({0, 0}, {2, 0});
         a.line({2, 0}, {2, 1});
         a.line({2, 1}, {0, 1}, 4);
         a.line({0, 1}, {0, 0});
         a.line({1, 1}, {1, 2}, 1);
         a.square(1, 2, 1);
       },
       3.0},
      {"corner of a closed chain",
       [](Area& a) {
         a.chain({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
         a.line({1, 0}, {2, 0}, 1);
         a.square(2, 0, 1);
       },
       2.0},
      {"first point of a closed chain",
       [](Area& a) {
         a.chain({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
         a.line({0, 0}, {-1, 0}, 1);
         a.square(-2, 0, 1);
       },
       2.0},
  };
  for (const Case& c : cases) {
    Area area;
    c.build(area);
    const std::string refused = refusal(area);
    EXPECT_EQ(refused, "") << c.name;
    if (!refused.empty()) continue;
    const Result r = run(area);
    EXPECT_EQ(r.packet.domains.size(), 2u) << c.name;
    EXPECT_NEAR(totalArea(r.packet), c.area, 1e-12) << c.name;
    ASSERT_EQ(r.freeChains.size(), 1u) << c.name;
    EXPECT_EQ(r.packet.chains[static_cast<size_t>(r.freeChains[0])].nodes.size(), 2u) << c.name;
  }
}

// A small model gives the packet of the same model at unit size: the walks turn at seed points
// of segments shorter than 7e-5, where the turn used to come out 0, and the rays meet segments
// in a group of about 1e-5, where no ray met any (at 1e-5 the square was refused for an
// internal error, at 1e-3 seeded 15 to a side its wire came out open).
TEST(DomainMaker, ASmallModelGivesThePacketOfTheSameModelAtUnitSize) {
  struct Case {
    const char* name;
    void (*build)(Area&);
  };
  const Case cases[] = {
      {"square", [](Area& a) { a.square(0, 0, 2, true, 4); }},
      {"square drawn clockwise", [](Area& a) { a.square(0, 0, 2, false, 3); }},
      {"finely seeded square", [](Area& a) { a.square(0, 0, 2, true, 30); }},
      {"divided square",
       [](Area& a) {
         a.polygon({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, 2);
         a.line({1, 0}, {1, 1}, 4);
       }},
      {"square with a hole",
       [](Area& a) {
         a.square(0, 0, 10, true, 5);
         a.square(3, 3, 4, false, 4);
       }},
      {"two holes sharing a side",
       [](Area& a) {
         a.square(0, 0, 10);
         a.polygon({{2, 2}, {4, 2}, {6, 2}, {6, 4}, {4, 4}, {2, 4}});
         a.line({4, 2}, {4, 4});
       }},
      {"two squares joined by a bridge",
       [](Area& a) {
         a.square(0, 0, 1);
         a.square(3, 0, 1);
         a.line({1, 0.5}, {3, 0.5}, 4);
       }},
      {"crossing at a shared seed point",
       [](Area& a) {
         a.square(0, 0, 2, true, 1);
         a.line({0, 0}, {2, 2});
         a.line({2, 0}, {0, 2});
       }},
  };
  for (const Case& c : cases) {
    Area unit;
    c.build(unit);
    const std::string unitRefusal = refusal(unit);
    for (const double k : {1e-3, 1e-5, 1e-6}) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << k);
      Area small = unit;
      for (Mesh_Packet_2D::I_Node& n : small.packet.nodes) {
        n.xy[0] *= k;
        n.xy[1] *= k;
      }
      EXPECT_EQ(refusal(small), unitRefusal);
      if (!unitRefusal.empty()) continue;
      const Result u = run(unit);
      const Result r = run(small);
      expectSamePackets(r.packet, u.packet);
      EXPECT_EQ(r.freeChains, u.freeChains);
      EXPECT_NEAR(totalArea(r.packet), totalArea(u.packet) * k * k, 1e-12 * k * k);
    }
  }
}

// Two small holes near the ends of a long plate: once the plate is grouped, the rays from the
// middle of the two holes' box passed between them, and the run was refused for an internal
// error (of 100 random such pairs 68). A ray aimed at the middle of a seed segment finds them.
TEST(DomainMaker, SmallGroupsBetweenEveryRayAreFoundByARayAtASegment) {
  const std::vector<std::vector<Pt>> holePairs = {
      {{100, 200}, {3800, 100}}, {{150, 800}, {3800, 150}}, {{200, 600}, {3700, 550}}, {{250, 300}, {3780, 300}}};
  for (const std::vector<Pt>& holes : holePairs) {
    SCOPED_TRACE(testing::Message() << holes[0].x << ", " << holes[0].y);
    Area area;
    area.polygon({{0, 0}, {4000, 0}, {4000, 1000}, {0, 1000}}, 8);
    for (const Pt& h : holes) area.square(h.x, h.y, 20, false, 1);
    const std::string why = refusal(area);
    EXPECT_EQ(why, "");
    if (!why.empty()) continue;
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 1u);
    EXPECT_EQ(wireTypes(r.packet, 0), std::vector<int>({1, 2, 2}));
    EXPECT_NEAR(totalArea(r.packet), 4000.0 * 1000.0 - 2 * 400.0, 1e-6);
    expectEverySeedKept(area, r.packet);
  }
}

TEST(DomainMaker, TheFirstFailureIsTheOneTheFullComparisonMeetsFirst) {
  // Edge 0 crosses edge 2 far away; edge 1 duplicates a segment of edge 3. Edge 0's pair
  // comes first in edge order, whatever lies in which cell.
  Area area;
  area.line({0, 0}, {10, 0}, 10);
  area.line({100, 0}, {101, 0}, 1);
  area.line({9.5, -1}, {9.5, 1}, 1);
  area.line({100, 0}, {101, 0}, 1);
  EXPECT_EQ(refusal(area), "Crossing edges exist.\nSplit all edges and try again!");
}

TEST(DomainMaker, ChainIndicesOutsideTheNodeListAreRefusedBeforeAnyEdgeIsBuilt) {
  for (int bad : {-1, 1000}) {
    Area area;
    area.square(0, 0, 1);
    area.packet.chains[2].nodes[1] = bad;
    Mesh_Packet_2D packet = area.packet;
    std::vector<int> f, o;
    Domain_Maker maker;
    try {
      maker.load_input(packet);
      ADD_FAILURE() << "no refusal for " << bad;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "Invalid node index in the selected edge(s).");
    }
    EXPECT_TRUE(maker.edges().empty());
    EXPECT_EQ(refusal(area), "Invalid node index in the selected edge(s).");
  }
}

TEST(DomainMaker, AFreeNodeMergedIntoASeedLeavesTheFreeNodeList) {
  // The free node comes after the seeds and lies on a corner: the corner's seed absorbs it.
  Area area;
  area.square(0, 0, 2);
  const int merged = area.node({2, 2}, true);
  const int inside = area.node({1, 1}, true);
  const Result r = run(area);
  ASSERT_EQ(r.packet.domains.size(), 1u);
  EXPECT_EQ(r.packet.domains[0].nodes, std::vector<int>({inside}));
  EXPECT_TRUE(r.outsideNodes.empty());
  for (const auto& c : r.packet.chains)
    for (int n : c.nodes) EXPECT_NE(n, merged);
  // The corner that absorbed it stays in the wire.
  EXPECT_NEAR(packettest::ChainArea(r.packet, r.packet.domains[0].wires[0]), 4.0, 1e-12);
}

TEST(DomainMaker, AWalkThatNeverReturnsIsRefused) {
  // Three edges p-q, q-r and p-r (the last drawn against the others): with undirected links
  // the walk from p-q runs q-r, r-p... back and forth between the last two and never returns.
  Area area;
  area.line({0, 0}, {1, 0}, 1);
  area.line({1, 0}, {0, 1}, 1);
  area.line({0, 0}, {0, 1}, 1);
  Domain_Maker maker;
  maker.load_input(area.packet);
  maker.link_edges();
  try {
    maker.trace_domain(maker.edges()[0]);
    ADD_FAILURE() << "no refusal";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Failed to construct planar area due to internal error!");
  }
}

TEST(DomainMaker, AFinelySeededCircleGetsATestPointInsideIt) {
  // 400 segments: every corner of the circle is above 179 degrees. Away from the origin, so
  // a point left at (0, 0) would find no mother; far away as well, where a point off by a
  // fraction of its coordinates would miss the circle.
  for (const Pt o : {Pt{10, 10}, Pt{600, 900}}) {
    Area area;
    area.square(o.x, o.y, 10);
    area.circle({o.x + 5, o.y + 5}, 2, 400);
    const Result r = run(area);
    ASSERT_EQ(r.packet.domains.size(), 1u) << o.x;
    EXPECT_EQ(wireTypes(r.packet, 0), std::vector<int>({1, 2})) << o.x;
    const double circle = 0.5 * 400 * 4 * std::sin(2 * kPi / 400);
    EXPECT_NEAR(totalArea(r.packet), 100.0 - circle, 1e-7) << o.x;
  }

  // Two clockwise holes, one inside the other: check_inner_wires finds it; side by side it
  // does not. A run no longer makes a hole inside a hole (see the three nested squares), so
  // the domain is put together here.
  for (bool nested : {true, false}) {
    std::vector<std::unique_ptr<data_2d::Node>> nodes;
    std::vector<std::unique_ptr<data_2d::Wire>> wires;
    domain_maker::Domain domain;
    const auto wire = [&](int type, double x0, double y0, double side, bool ccw) {
      std::vector<Pt> c = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
      if (!ccw) c = {c[0], c[3], c[2], c[1]};
      std::vector<data_2d::Node*> list;
      for (const Pt& p : c) {
        const T_MESH_PAIR xy = {p.x, p.y};
        nodes.push_back(std::make_unique<data_2d::Node>(xy, 0, true, 0.0));
        list.push_back(nodes.back().get());
      }
      list.push_back(list.front());
      wires.push_back(std::make_unique<data_2d::Wire>());
      wires.back()->set_type(type);
      wires.back()->set_nodes(list);
      domain.add_wire(wires.back().get());
    };
    wire(1, 10, 10, 20, true);
    wire(2, 12, 12, 6, false);
    if (nested) wire(2, 14, 14, 2, false);
    else wire(2, 22, 22, 6, false);
    Domain_Maker maker;
    if (nested) {
      EXPECT_THROW(maker.check_inner_wires(&domain), std::runtime_error);
    } else {
      EXPECT_NO_THROW(maker.check_inner_wires(&domain));
    }
    // The inner one listed first.
    domain_maker::Domain swapped;
    swapped.add_wire(domain.wire(0));
    swapped.add_wire(domain.wire(2));
    swapped.add_wire(domain.wire(1));
    if (nested) {
      EXPECT_THROW(maker.check_inner_wires(&swapped), std::runtime_error);
    } else {
      EXPECT_NO_THROW(maker.check_inner_wires(&swapped));
    }
  }
}

TEST(DomainMaker, AnInterruptStopsTheRunWithoutTouchingThePacket) {
  Area area;
  area.square(0, 0, 1);
  Mesh_Packet_2D packet = area.packet;
  std::vector<int> f, o;
  Domain_Maker maker;
  EXPECT_THROW(maker.make_domains(packet, f, o, false, false, [] { return true; }), domain_maker::interrupt_exception);
  EXPECT_EQ(packet.chains.size(), 4u);
  EXPECT_TRUE(packet.domains.empty());
}

TEST(DomainMaker, PositionsAreScaledWhenTheScaleIsNotOne) {
  Area area;
  area.square(0, 0, 1);
  area.packet.scale = 2.0;
  Domain_Maker maker;
  maker.load_input(area.packet);
  EXPECT_DOUBLE_EQ(maker.nodes()[1]->uv().uv[0], 1.0);  // (0.5, 0) scaled
  EXPECT_NEAR(maker.merge_tolerance(), 0.01, 1e-15);    // a hundredth of the closest pair
}

TEST(DomainMaker, TheInputDumpIsWrittenOnlyIntoTheOutputFolder) {
  zyrtest::TempDir dir;
  Area area;
  area.node({0.5, 0.25}, true);
  area.chain({{0, 0}, {1, 0}});
  area.packet.tolerance = 0.125;
  {
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", nullptr);
    EXPECT_EQ(refusal(area), "No area can be defined from the selected edge(s).");
    EXPECT_EQ(zyrtest::readFile(dir.file("domain.inp")), "");
  }
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  refusal(area);
  EXPECT_EQ(zyrtest::readFile(dir.file("domain.inp")),
            "0.125\n\n3\n0.5 0.25 1 1 0\n0 0 1 0 0\n1 0 1 0 0\n\n1\n2 2\n1 2 \n");
}

TEST(DomainMaker, DomainFilesAreWrittenPerDomainAtTheCallersPath) {
  zyrtest::TempDir dir;
  Area area;
  area.square(0, 0, 1, true, 1);
  area.node({0.5, 0.5}, true);
  Result r = run(area);
  Domain_Maker maker;
  maker.write_domain_file(dir.file("area.txt"), r.packet);
  const std::string text = zyrtest::readFile(dir.file("area_1.dom"));
  // The wire's 4 corners (the earliest copy of each) and the free node, renumbered.
  EXPECT_EQ(text,
            "0\n\n5\n0 0 1 0 0\n1 0 1 0 0\n1 1 1 0 0\n0 1 1 0 0\n0.5 0.5 1 1 0\n\n1\n1 5\n0 1 2 3 0 \n");
  // No extension: the path is its own base.
  maker.write_domain_file(dir.file("plain"), r.packet);
  EXPECT_EQ(zyrtest::readFile(dir.file("plain_1.dom")), text);

  // Indices outside the packet: a chain's node written as -1, a domain's chain as an empty
  // chain line; the domain's own node is written once.
  Mesh_Packet_2D bad;
  for (const Pt p : {Pt{0, 0}, Pt{1, 0}, Pt{0, 1}}) {
    Mesh_Packet_2D::I_Node n;
    n.fixed = p.y == 0;  // the last node is not fixed
    n.xy[0] = p.x;
    n.xy[1] = p.y;
    bad.nodes.push_back(n);
  }
  Mesh_Packet_2D::I_Node_Chain chain;
  chain.type = 1;
  chain.nodes = {0, 1, 2, 7, 0};
  bad.chains.push_back(chain);
  Mesh_Packet_2D::I_Domain domain;
  domain.wires = {0, 5};
  domain.nodes = {2};
  bad.domains.push_back(domain);
  maker.write_domain_file(dir.file("bad"), bad);
  EXPECT_EQ(zyrtest::readFile(dir.file("bad_1.dom")),
            "0\n\n3\n0 0 1 0 0\n1 0 1 0 0\n0 1 0 0 0\n\n2\n1 5\n0 1 2 -1 0 \n0 0\n\n");

  // Only a dot in the last component starts an extension.
  ASSERT_EQ(mkdir(dir.file("run.1").c_str(), 0755), 0);
  maker.write_domain_file(dir.file("run.1/area"), r.packet);
  EXPECT_EQ(zyrtest::readFile(dir.file("run.1/area_1.dom")), text);

  // A symbolic link at the file's path is not followed.
  zyrtest::writeFile(dir.file("target"), "keep");
  ASSERT_EQ(symlink(dir.file("target").c_str(), dir.file("linked_1.dom").c_str()), 0);
  maker.write_domain_file(dir.file("linked.x"), r.packet);
  EXPECT_EQ(zyrtest::readFile(dir.file("target")), "keep");
}

// Node coordinates read back as written, far from the origin too: with six significant digits
// the nodes of a millimetre drawing a kilometre off merged ("1e+06" for 1000000 and 1000004) or
// moved (1000000.5). Coordinates that six digits hold are written as before.
TEST(DomainMaker, DomainFilesKeepEveryCoordinate) {
  zyrtest::TempDir dir;
  const Pt points[] = {{1000000, 0.25}, {1000004, 0.25}, {1000000.5, 1234567.125}, {0.1, 1.0 / 3.0}};
  Mesh_Packet_2D packet;
  Mesh_Packet_2D::I_Node_Chain chain;
  chain.type = 1;
  for (const Pt p : points) {
    Mesh_Packet_2D::I_Node n;
    n.fixed = true;
    n.xy[0] = p.x;
    n.xy[1] = p.y;
    chain.nodes.push_back(static_cast<int>(packet.nodes.size()));
    packet.nodes.push_back(n);
  }
  packet.chains.push_back(chain);
  Mesh_Packet_2D::I_Domain domain;
  domain.wires = {0};
  packet.domains.push_back(domain);
  Domain_Maker maker;
  maker.write_domain_file(dir.file("far.txt"), packet);
  std::istringstream in(zyrtest::readFile(dir.file("far_1.dom")));
  double tolerance = -1;
  size_t count = 0;
  ASSERT_TRUE(in >> tolerance >> count);
  ASSERT_EQ(count, std::size(points));
  for (const Pt p : points) {
    double x = 0, y = 0;
    int fixed = 0, freeNode = 0;
    double size = -1;
    ASSERT_TRUE(in >> x >> y >> fixed >> freeNode >> size);
    EXPECT_EQ(x, p.x);
    EXPECT_EQ(y, p.y);
  }
}

TEST(DomainMaker, TheMergeToleranceIsAHundredthOfTheClosestPairThatIsNotNearlyCoincident) {
  // Scattered chains (they cross, so the run is refused after the tolerance is set), with a
  // few near-coincident copies; the tolerance is checked against all pairs worked here.
  Area area;
  unsigned state = 12345u;
  const auto next = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
  };
  for (int c = 0; c < 40; ++c) {
    std::vector<Pt> points;
    for (int k = 0; k < 6; ++k) points.push_back({next() * 50.0, next() * 50.0});
    area.chain(points);
    area.chain({{points[5].x + 1e-9, points[5].y}, {points[5].x + 3.0, points[5].y + 2.0}});
  }
  const std::vector<Mesh_Packet_2D::I_Node>& n = area.packet.nodes;
  double shortest = 1e300;
  for (const auto& c : area.packet.chains)
    for (size_t k = 0; k + 1 < c.nodes.size(); ++k) {
      const double* a = n[static_cast<size_t>(c.nodes[k])].xy;
      const double* b = n[static_cast<size_t>(c.nodes[k + 1])].xy;
      shortest = std::min(shortest, std::hypot(a[0] - b[0], a[1] - b[1]));
    }
  double closest = 1e300;
  for (size_t i = 0; i < n.size(); ++i)
    for (size_t j = i + 1; j < n.size(); ++j) {
      const double d = std::hypot(n[i].xy[0] - n[j].xy[0], n[i].xy[1] - n[j].xy[1]);
      if (d > shortest * 1e-4) closest = std::min(closest, d);
    }
  Domain_Maker maker;
  EXPECT_THROW(maker.load_input(area.packet), std::runtime_error);
  EXPECT_NEAR(maker.merge_tolerance(), closest / 100.0, 1e-15);
  // Each near copy was absorbed by the point it copies.
  EXPECT_EQ(maker.nodes().size(), n.size() - 40);
}

// The two ends of the only segment, 3 apart, have cell columns floor(3 / 3) = 1 and
// floor(-1e-300 / 3) = -1: with cells of the shortest segment's size the pair was never
// compared, the tolerance stayed at the largest double and the segment search then asked for
// some 2^32 cells.
TEST(DomainMaker, TheShortestSegmentSetsTheToleranceWhereverItsEndsFall) {
  Area area;
  area.chain({{3.0, 0.0}, {-1e-300, 0.0}});
  Domain_Maker maker;
  maker.load_input(area.packet);
  EXPECT_DOUBLE_EQ(maker.merge_tolerance(), 0.03);
  EXPECT_EQ(refusal(area), "No area can be defined from the selected edge(s).");
}

TEST(DomainMaker, ARayThroughACornerIsRejectedAndTheNextRayFindsTheBoundary) {
  // The first ray runs from the centre of the bounding box straight to the right, through the
  // diamond's right corner, where two edges meet.
  Area area;
  area.polygon({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, 3);
  const Result r = run(area);
  ASSERT_EQ(r.packet.domains.size(), 1u);
  EXPECT_NEAR(domainArea(r.packet, 0), 2.0, 1e-12);
}

TEST(DomainMaker, TheCellSearchMeetsTheSameFirstFailureAsComparingEverySegmentPair) {
  // Random sets of short and long chains, some with a copy of an earlier segment; the full
  // pairwise comparison is worked here with the tolerance the maker found.
  unsigned state = 987654u;
  const auto next = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
  };
  int crossings = 0, duplicates = 0, passes = 0;
  for (int trial = 0; trial < 300; ++trial) {
    Area area;
    const int chains = 2 + trial % 5;
    for (int c = 0; c < chains; ++c) {
      const double reach = c % 3 == 0 ? 100.0 : 8.0;
      const double x = next() * 100.0, y = next() * 100.0;
      std::vector<Pt> points = {{x, y}};
      for (int k = 0; k < 3; ++k) points.push_back({points.back().x + (next() - 0.5) * reach, points.back().y + (next() - 0.5) * reach});
      area.chain(points);
      if (next() < 0.3) {
        const int s = static_cast<int>(next() * 3);
        const bool flip = next() < 0.5;
        area.chain({points[static_cast<size_t>(flip ? s + 1 : s)], points[static_cast<size_t>(flip ? s : s + 1)]});
      }
    }
    Domain_Maker maker;
    std::string got;
    try {
      maker.load_input(area.packet);
    } catch (const std::exception& e) {
      got = e.what();
    }
    if (got.rfind("Zero-length", 0) == 0) continue;
    const double tol = maker.merge_tolerance();
    std::string expected;
    const auto& n = area.packet.nodes;
    const auto& ch = area.packet.chains;
    for (size_t i = 0; i + 1 < ch.size() && expected.empty(); ++i)
      for (size_t si = 0; si + 1 < ch[i].nodes.size() && expected.empty(); ++si)
        for (size_t j = i + 1; j < ch.size() && expected.empty(); ++j)
          for (size_t sj = 0; sj + 1 < ch[j].nodes.size() && expected.empty(); ++sj) {
            const double* a = n[static_cast<size_t>(ch[i].nodes[si])].xy;
            const double* b = n[static_cast<size_t>(ch[i].nodes[si + 1])].xy;
            const double* c = n[static_cast<size_t>(ch[j].nodes[sj])].xy;
            const double* d = n[static_cast<size_t>(ch[j].nodes[sj + 1])].xy;
            const auto dist = [](const double* p, const double* q) { return std::hypot(p[0] - q[0], p[1] - q[1]); };
            if ((dist(a, c) < tol && dist(b, d) < tol) || (dist(a, d) < tol && dist(b, c) < tol)) {
              expected = "Duplicate seed segements.\nCheck the duplicate edges and/or their seeds";
              break;
            }
            const double p1[3] = {a[0], a[1], 0}, p2[3] = {b[0], b[1], 0}, p3[3] = {c[0], c[1], 0}, p4[3] = {d[0], d[1], 0};
            double gap, point[3];
            if (CMathFunc::mathIntersectLine2(p1, p2, p3, p4, tol, gap, point) == 1 && dist(a, c) >= tol &&
                dist(a, d) >= tol && dist(b, c) >= tol && dist(b, d) >= tol)
              expected = "Crossing edges exist.\nSplit all edges and try again!";
          }
    EXPECT_EQ(got, expected) << "trial " << trial;
    crossings += expected.rfind("Crossing", 0) == 0;
    duplicates += expected.rfind("Duplicate", 0) == 0;
    passes += expected.empty();
  }
  // The sample holds each outcome.
  EXPECT_GT(crossings, 10);
  EXPECT_GT(duplicates, 10);
  EXPECT_GT(passes, 10);
}
