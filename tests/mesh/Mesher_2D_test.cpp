// The mesher base: hash sizes, packet loading and write-back, the input checks and their
// messages, the overlap pass and the stage records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/mesh/StageFixtures.h"
#include "tests/support/CpuTime.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/mesh/Mesher_2D.h"

using data_2d::Element;
using data_2d::Node;
using data_2d::Wire;
using mesh_packet_2d::Mesh_Packet_2D;

namespace {

// A mesher whose generation does nothing; the tests reach the working mesh through it.
class TestMesher : public stagetest::StageMesher {
 public:
  Node* add_node(double x, double y, bool fixed) { return node(x, y, fixed); }
};

Mesh_Packet_2D::I_Node node(double x, double y, bool fixed = true, bool free_node = false, double size = 0.0) {
  Mesh_Packet_2D::I_Node n;
  n.fixed = fixed;
  n.free_node = free_node;
  n.size = size;
  n.xy[0] = x;
  n.xy[1] = y;
  return n;
}

Mesh_Packet_2D::I_Node_Chain chain(int type, std::vector<int> nodes) {
  Mesh_Packet_2D::I_Node_Chain c;
  c.type = type;
  c.nodes = std::move(nodes);
  return c;
}

// The unit square counter-clockwise as nodes 0..3 and one closed outer chain.
Mesh_Packet_2D unitSquare() {
  Mesh_Packet_2D p;
  p.nodes = {node(0, 0), node(1, 0), node(1, 1), node(0, 1)};
  p.chains = {chain(1, {0, 1, 2, 3, 0})};
  return p;
}

// The message the mesher throws for a key.
std::string textOf(const char* key) { return CMsgDll::LoadStr(key, 0); }

std::string loadError(const Mesh_Packet_2D& packet) {
  TestMesher mesher;
  try {
    mesher.load_mesh_packet(packet);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

std::vector<T_MESH_PAIR*> positionsOf(std::vector<Node*>& nodes) {
  std::vector<T_MESH_PAIR*> out;
  for (Node* n : nodes) out.push_back(&static_cast<T_MESH_PAIR&>(n->uv()));
  return out;
}

}  // namespace

TEST(MeshHashSize, EveryBandEdge) {
  const int cases[][2] = {{-5, 11},         {0, 11},          {9, 11},         {10, 53},        {49, 53},
                          {50, 101},        {99, 101},        {100, 307},      {299, 307},      {300, 601},
                          {599, 601},       {600, 1009},      {999, 1009},     {1000, 3001},    {2999, 3001},
                          {3000, 5003},     {4999, 5003},     {5000, 7001},    {6999, 7001},    {7000, 10007},
                          {9999, 10007},    {10000, 30011},   {29999, 30011},  {30000, 50021},  {49999, 50021},
                          {50000, 70001},   {69999, 70001},   {70000, 100003}, {1000000, 100003}};
  for (const auto& c : cases) EXPECT_EQ(GF_GetHashSizeByCount(c[0]), c[1]) << c[0];
}

TEST(MesherMessages, DefaultTextsAndAHostReplacement) {
  const char* keys[] = {"IDS_BASE_NO_INPUT_NODE",    "IDS_BASE_NO_INPUT_WIRE",   "IDS_BASE_NO_OUTER_WIRE",
                        "IDS_BASE_MULTI_OUTER_WIRE", "IDS_BASE_OVERLAP_NODE",    "IDS_BASE_OPEN_OUTER_INNER",
                        "IDS_BASE_WIRE_NODE_ERROR",  "IDS_BASE_INVALID_NODE_INDEX", "IDS_BASE_OFFSET_MESH_ERROR"};
  for (unsigned language = 1; language <= 6; ++language) {
    CMsgDll::SetOutLanguage(language);
    for (const char* key : keys) {
      const std::string text = CMsgDll::LoadStr(key, 0);
      EXPECT_EQ(text.find("Not Find"), std::string::npos) << key;
      EXPECT_EQ(text.find(key), std::string::npos) << key;
    }
  }
  CMsgDll::SetOutLanguage(2);
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_BASE_NO_INPUT_NODE", 0), "No input node.");
  CMsgDll::RegStrRes("IDS_BASE_NO_INPUT_NODE", "host text", 2);
  EXPECT_EQ(loadError(Mesh_Packet_2D()), "host text");
  CMsgDll::SetOutLanguage(1);
}

TEST(MesherLoad, CopiesThePacketAndScales) {
  Mesh_Packet_2D packet = unitSquare();
  packet.nodes.push_back(node(0.5, 0.5, false, true, 0.2));
  packet.tolerance = 0.3;
  packet.mesh_size = 0.0;
  packet.element_type = 2;
  packet.scale = 2.0;
  TestMesher mesher;
  mesher.load_mesh_packet(packet);
  ASSERT_EQ(mesher.nodes().size(), 5u);
  EXPECT_EQ(mesher.nodes()[2]->uv().uv[0], 2.0);
  EXPECT_EQ(mesher.nodes()[2]->uv().uv[1], 2.0);
  EXPECT_EQ(mesher.nodes()[4]->size(), 0.2);
  EXPECT_FALSE(mesher.nodes()[4]->flag());
  EXPECT_TRUE(mesher.nodes()[0]->flag());  // on a wire
  EXPECT_EQ(mesher.free_nodes(), std::vector<Node*>{mesher.nodes()[4]});
  EXPECT_EQ(mesher.reference_length(), 0.6);
  EXPECT_EQ(mesher.mesh_size(), 1.0);
  EXPECT_EQ(mesher.element_type(), 2);
  EXPECT_DOUBLE_EQ(mesher.coincidence(), 2.0 * std::sqrt(0.5) / 100.0);
  // Consecutive ids whatever the id argument.
  for (size_t i = 1; i < mesher.nodes().size(); ++i)
    EXPECT_EQ(mesher.nodes()[i]->id(), mesher.nodes()[i - 1]->id() + 1);

  // Written back: a new node at (4, 2) of the scaled mesh is (2, 1) in the packet.
  Node* made = mesher.add_node(4, 2, false);
  Node* const* n = mesher.nodes().data();
  mesher.elements().push_back(new Element(n[0], n[1], made));
  mesher.store_mesh_packet(packet);
  ASSERT_EQ(packet.nodes.size(), 6u);
  EXPECT_EQ(packet.nodes[5].xy[0], 2.0);
  EXPECT_EQ(packet.nodes[5].xy[1], 1.0);
  EXPECT_FALSE(packet.nodes[5].fixed);
  EXPECT_FALSE(packet.nodes[5].free_node);
  ASSERT_EQ(packet.elements.size(), 1u);
  EXPECT_EQ(packet.elements[0].nodes, (std::vector<int>{0, 1, 5}));
}

TEST(MesherLoad, ScaleWithinOneMillionthCountsAsOne) {
  Mesh_Packet_2D packet = unitSquare();
  packet.nodes[2] = node(0.1234567, 1.1, true);
  packet.scale = 1.0000005;
  packet.tolerance = 0.25;
  TestMesher mesher;
  mesher.load_mesh_packet(packet);
  EXPECT_EQ(mesher.nodes()[2]->uv().uv[0], 0.1234567);
  EXPECT_EQ(mesher.reference_length(), 0.25);
  mesher.add_node(0.3, 0.7, false);
  mesher.store_mesh_packet(packet);
  ASSERT_EQ(packet.nodes.size(), 5u);
  EXPECT_EQ(packet.nodes[4].xy[0], 0.3);
  EXPECT_EQ(packet.nodes[4].xy[1], 0.7);
}

TEST(MesherLoad, EveryInputFailureWithItsKey) {
  struct Case {
    const char* key;
    Mesh_Packet_2D packet;
  };
  std::vector<Case> cases;
  cases.push_back({"IDS_BASE_NO_INPUT_NODE", Mesh_Packet_2D()});
  {
    Mesh_Packet_2D p = unitSquare();
    p.chains.clear();
    cases.push_back({"IDS_BASE_NO_INPUT_WIRE", p});
  }
  {
    Mesh_Packet_2D p = unitSquare();
    p.chains[0].type = 2;
    cases.push_back({"IDS_BASE_NO_OUTER_WIRE", p});
  }
  {
    Mesh_Packet_2D p = unitSquare();
    p.chains.push_back(p.chains[0]);
    cases.push_back({"IDS_BASE_MULTI_OUTER_WIRE", p});
  }
  {
    // Two nodes 1e-9 apart, on no common wire.
    Mesh_Packet_2D p = unitSquare();
    p.nodes.push_back(node(0.5, 0.5));
    p.nodes.push_back(node(0.5 + 1e-9, 0.5));
    cases.push_back({"IDS_BASE_OVERLAP_NODE", p});
  }
  {
    Mesh_Packet_2D p = unitSquare();
    p.chains[0].nodes = {0, 1, 2, 3};
    cases.push_back({"IDS_BASE_OPEN_OUTER_INNER", p});
  }
  {
    Mesh_Packet_2D p = unitSquare();
    p.chains[0].nodes = {0, 1, 1, 2, 3, 0};
    cases.push_back({"IDS_BASE_WIRE_NODE_ERROR", p});
  }
  {
    // The index test comes before every wire check.
    Mesh_Packet_2D p = unitSquare();
    p.chains[0].nodes = {0, 1, 4, 3};
    cases.push_back({"IDS_BASE_INVALID_NODE_INDEX", p});
    p.chains[0].nodes = {0, -1, 2, 0};
    cases.push_back({"IDS_BASE_INVALID_NODE_INDEX", p});
  }
  // Mend: closed wires of fewer than 4 entries (the orientation test read past one entry).
  for (std::vector<int> shortWire : {std::vector<int>{0}, std::vector<int>{}, std::vector<int>{0, 1, 0}}) {
    Mesh_Packet_2D p = unitSquare();
    p.chains[0].nodes = shortWire;
    cases.push_back({"IDS_BASE_WIRE_NODE_ERROR", p});
    p.chains[0].type = 1;
    p.chains.push_back(chain(2, shortWire));
    p.chains[0].nodes = {0, 1, 2, 3, 0};
    cases.push_back({"IDS_BASE_WIRE_NODE_ERROR", p});
  }
  for (const Case& c : cases) EXPECT_EQ(loadError(c.packet), textOf(c.key)) << c.key;

  // An open wire with the nodes of the unclosed square passes.
  Mesh_Packet_2D p = unitSquare();
  p.chains.push_back(chain(3, {0, 1, 2, 3}));
  EXPECT_EQ(loadError(p), "");
}

TEST(MesherLoad, ClosedWiresAreTurnedToHaveTheDomainOnTheirLeft) {
  Mesh_Packet_2D p;
  p.nodes = {node(0, 0), node(10, 0), node(10, 10), node(0, 10), node(4, 4), node(6, 4), node(6, 6), node(4, 6)};
  for (bool given : {false, true}) {
    // Given clockwise outer and counter-clockwise hole, or the right way round.
    p.chains = {given ? chain(1, {0, 1, 2, 3, 0}) : chain(1, {0, 3, 2, 1, 0}),
                given ? chain(2, {4, 7, 6, 5, 4}) : chain(2, {4, 5, 6, 7, 4})};
    TestMesher mesher;
    mesher.load_mesh_packet(p);
    Node* const* n = mesher.nodes().data();
    EXPECT_EQ(mesher.wires()[0]->nodes(), (std::vector<Node*>{n[0], n[1], n[2], n[3], n[0]})) << given;
    EXPECT_EQ(mesher.wires()[1]->nodes(), (std::vector<Node*>{n[4], n[7], n[6], n[5], n[4]})) << given;
  }
}

// Mend: the orientation test point stood the coincidence distance left of the first segment,
// which in a sliver thinner than that distance is outside the sliver: a counter-clockwise
// outer sliver was turned clockwise, and a counter-clockwise sliver hole was kept.
// The reference is the sign of the shoelace area of the wire after loading.
TEST(MesherLoad, SliversThinnerThanTheCoincidenceDistanceAreTurnedByTheirOwnSide) {
  auto signedArea = [](const std::vector<Node*>& w) {
    double a = 0.0;
    for (size_t k = 0; k + 1 < w.size(); ++k)
      a += w[k]->uv().uv[0] * w[k + 1]->uv().uv[1] - w[k + 1]->uv().uv[0] * w[k]->uv().uv[1];
    return a / 2.0;
  };
  // A triangle 100 long and 0.1 high (nearest nodes 50 apart, coincidence distance 0.5), as
  // the outer wire or as a hole in a square of side 200, given either way round.
  for (bool asHole : {false, true}) {
    for (bool givenCcw : {true, false}) {
      Mesh_Packet_2D p;
      p.nodes = {node(0, 0), node(100, 0), node(50, 0.1)};
      const std::vector<int> ring = givenCcw ? std::vector<int>{0, 1, 2, 0} : std::vector<int>{0, 2, 1, 0};
      if (asHole) {
        p.nodes.insert(p.nodes.end(), {node(-50, -100), node(150, -100), node(150, 100), node(-50, 100)});
        p.chains = {chain(1, {3, 4, 5, 6, 3}), chain(2, ring)};
      } else {
        p.chains = {chain(1, ring)};
      }
      TestMesher mesher;
      mesher.load_mesh_packet(p);
      ASSERT_GT(mesher.coincidence(), 0.1);
      const double area = signedArea(mesher.wires()[asHole ? 1 : 0]->nodes());
      // The domain on the left: a hole clockwise, the outer wire counter-clockwise.
      EXPECT_NEAR(area, asHole ? -5.0 : 5.0, 1e-9) << (asHole ? "hole" : "outer") << (givenCcw ? " ccw" : " cw");
      EXPECT_GT(signedArea(mesher.wires()[0]->nodes()), 0.0);
    }
  }
}

// Star-shaped rings squashed to slivers down to about 1:3000 and turned, given either way
// round: after loading the outer wire is counter-clockwise by its shoelace area.
TEST(MesherLoad, SquashedRingsOfAnyDirectionEndCounterClockwise) {
  std::mt19937 rng(20261228);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int wrong = 0;
  for (int round = 0; round < 300; ++round) {
    const int n = 3 + static_cast<int>(unit(rng) * 30);
    const double squash = std::pow(10.0, -3.5 * unit(rng));
    const double turn = 2.0 * M_PI * unit(rng);
    Mesh_Packet_2D p;
    for (int i = 0; i < n; ++i) {
      const double a = 2.0 * M_PI * (i + 0.4 * (unit(rng) - 0.5)) / n;
      const double r = 10.0 * (0.5 + 0.5 * unit(rng));
      const double x = r * std::cos(a), y = r * std::sin(a) * squash;
      p.nodes.push_back(node(x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn)));
    }
    Mesh_Packet_2D::I_Node_Chain ring = chain(1, {});
    const bool reversed = round % 2 == 1;
    for (int i = 0; i <= n; ++i) ring.nodes.push_back(reversed ? (n - i) % n : i % n);
    p.chains = {ring};
    TestMesher mesher;
    mesher.load_mesh_packet(p);
    const std::vector<Node*>& w = mesher.wires()[0]->nodes();
    double area = 0.0;
    for (size_t k = 0; k + 1 < w.size(); ++k)
      area += w[k]->uv().uv[0] * w[k + 1]->uv().uv[1] - w[k + 1]->uv().uv[0] * w[k]->uv().uv[1];
    if (area <= 0.0) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(MesherLoad, FreeNodesOnAWireOrOutsideTheDomain) {
  Mesh_Packet_2D p;
  p.nodes = {node(0, 0), node(10, 0), node(10, 10), node(0, 10), node(4, 4), node(6, 4), node(6, 6), node(4, 6),
             node(2, 2, true, true),      // inside: stays
             node(5, 5, true, true),      // in the hole: deleted
             node(20, 5, true, true),     // outside, next to the one before: deleted
             node(8, 8, true, true)};     // inside: stays
  p.nodes[1].free_node = true;            // on the outer wire: leaves the free list only
  p.chains = {chain(1, {0, 1, 2, 3, 0}), chain(2, {4, 7, 6, 5, 4})};
  TestMesher mesher;
  mesher.load_mesh_packet(p);
  ASSERT_EQ(mesher.nodes().size(), 10u);
  ASSERT_EQ(mesher.free_nodes().size(), 2u);
  EXPECT_EQ(mesher.free_nodes()[0]->uv().uv[0], 2.0);
  EXPECT_EQ(mesher.free_nodes()[1]->uv().uv[0], 8.0);
  EXPECT_EQ(mesher.nodes()[1]->uv().uv[0], 10.0);
  EXPECT_EQ(mesher.nodes()[9]->uv().uv[0], 8.0);
}

// Mend: element corners were numbered by position in the mesher's node list, which no longer
// matches the packet once check_input deleted a free node or a stage made a fixed node.
TEST(MesherStore, CornersNameTheRecordsOfTheirNodes) {
  Mesh_Packet_2D p = unitSquare();
  p.nodes.insert(p.nodes.begin() + 1, node(5, 5, true, true));  // outside: deleted on load
  p.chains = {chain(1, {0, 2, 3, 4, 0})};
  p.nodes.push_back(node(0.25, 0.25, true, true));              // inside: stays free
  TestMesher mesher;
  mesher.load_mesh_packet(p);
  ASSERT_EQ(mesher.nodes().size(), 5u);

  // What each corner stood at, to be read back through the packet.
  Node* corner0 = mesher.nodes()[0];
  Node* corner2 = mesher.nodes()[2];
  Node* inner = mesher.nodes()[4];
  Node* fixedMade = mesher.add_node(0.75, 0.5, true);
  Node* freeMade = mesher.add_node(0.5, 0.25, false);
  mesher.elements().push_back(new Element(corner0, freeMade, corner2, inner));
  mesher.elements().push_back(new Element(freeMade, fixedMade, corner2));
  const std::vector<std::vector<double>> want = {
      {0, 0, 0.5, 0.25, 1, 1, 0.25, 0.25}, {0.5, 0.25, 0.75, 0.5, 1, 1}};

  mesher.store_mesh_packet(p);
  ASSERT_EQ(p.nodes.size(), 8u);  // 6 own records, then the two made nodes
  ASSERT_EQ(p.elements.size(), 2u);
  for (size_t e = 0; e < 2; ++e) {
    std::vector<double> got;
    for (int index : p.elements[e].nodes) {
      ASSERT_GE(index, 0);
      ASSERT_LT(index, static_cast<int>(p.nodes.size()));
      got.push_back(p.nodes[index].xy[0]);
      got.push_back(p.nodes[index].xy[1]);
    }
    EXPECT_EQ(got, want[e]) << e;
  }
  EXPECT_EQ(p.nodes[6].xy[0], 0.75);  // in list order
  EXPECT_EQ(p.nodes[7].xy[0], 0.5);
}

// Mend: a free node without the fixed flag is moved by the smoothing, yet its elements went on
// naming its own packet record, at the place it had left.
TEST(MesherStore, AFreeNodeThatASmootherMovedIsWrittenBackWhereItStands) {
  for (double scale : {1.0, 2.0}) {
    Mesh_Packet_2D p = unitSquare();
    p.nodes.push_back(node(0.3, 0.3, false, true));
    p.scale = scale;
    TestMesher mesher;
    mesher.load_mesh_packet(p);
    ASSERT_EQ(mesher.free_nodes().size(), 1u);
    mesher.check_overlap_node();
    Node* const* n = mesher.nodes().data();
    for (int i = 0; i < 4; ++i) mesher.elements().push_back(new Element(n[i], n[(i + 1) % 4], n[4]));
    mesher.smooth_mesh(2);  // the mean of the four corners: the middle of the square
    mesher.store_mesh_packet(p);
    ASSERT_EQ(p.nodes.size(), 6u) << scale;
    EXPECT_EQ(p.nodes[4].xy[0], 0.3);  // the packet's own record stays
    EXPECT_EQ(p.nodes[5].xy[0], 0.5) << scale;
    EXPECT_EQ(p.nodes[5].xy[1], 0.5) << scale;
    for (const auto& e : p.elements) EXPECT_EQ(e.nodes[2], 5) << scale;
  }
}

TEST(MesherStore, NonFixedPacketNodesAreWrittenBackWhereTheyMoved) {
  Mesh_Packet_2D p = unitSquare();
  p.nodes.push_back(node(0.5, 0.5, false, false));  // neither fixed nor free
  TestMesher mesher;
  mesher.load_mesh_packet(p);
  Node* interior = mesher.nodes()[4];
  const T_MESH_PAIR moved = {0.4, 0.6};
  interior->set_uv(moved);
  Node* const* n = mesher.nodes().data();
  mesher.elements().push_back(new Element(n[0], n[1], interior));
  mesher.store_mesh_packet(p);
  ASSERT_EQ(p.nodes.size(), 6u);
  EXPECT_EQ(p.nodes[4].xy[0], 0.5);  // the packet's own record stays
  EXPECT_EQ(p.elements[0].nodes, (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(p.nodes[5].xy[0], 0.4);
}

TEST(MesherOverlap, MapsWiresAndCompletesTheLengths) {
  Mesh_Packet_2D p = unitSquare();
  p.nodes.push_back(node(2, 0));
  p.chains.push_back(chain(3, {1, 4}));
  TestMesher mesher;
  mesher.load_mesh_packet(p);
  EXPECT_EQ(mesher.reference_length(), 0.0);
  mesher.check_overlap_node();
  EXPECT_EQ(mesher.wire_nodes().size(), 2u);
  EXPECT_EQ(mesher.wire_nodes().at(mesher.wires()[1]).size(), 2u);
  EXPECT_DOUBLE_EQ(mesher.reference_length(), 1.0);  // five segments of length 1
}

// Mend: with no wire segment the mean length divided by zero; it becomes the mesh size.
TEST(MesherOverlap, WithoutSegmentsTheReferenceLengthIsTheMeshSize) {
  TestMesher mesher;
  mesher.add_node(0, 0, true);
  mesher.add_node(3, 0, true);
  auto* single = new Wire();
  single->set_nodes({mesher.nodes()[0]});
  mesher.wires().push_back(single);
  mesher.wires().push_back(new Wire());  // an empty wire takes away no segment
  mesher.check_overlap_node();
  EXPECT_EQ(mesher.reference_length(), 1.0);
  EXPECT_DOUBLE_EQ(mesher.coincidence(), 0.03);
  EXPECT_TRUE(std::isfinite(mesher.reference_length()));
}

TEST(MesherOverlap, SweepFindsTheSameMinimumAsAllPairs) {
  std::mt19937 rng(7);
  for (int round = 0; round < 30; ++round) {
    TestMesher mesher;
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    const int n = 2 + round * 7;
    const bool onLine = round % 3 == 0;  // all on one vertical line
    for (int i = 0; i < n; ++i) mesher.add_node(onLine ? 3.0 : coord(rng), coord(rng), false);
    double brute = DBL_MAX;
    auto pos = positionsOf(mesher.nodes());
    for (size_t i = 0; i < pos.size(); ++i)
      for (size_t j = i + 1; j < pos.size(); ++j) brute = std::min(brute, distance(*pos[i], *pos[j]));
    EXPECT_EQ(mesher.smallest(), brute) << round;
  }
  TestMesher one;
  one.add_node(1, 1, false);
  EXPECT_EQ(one.smallest(), DBL_MAX);
  // Positions that are not numbers neither crash the sweep nor give the minimum.
  one.add_node(std::nan(""), 0, false);
  one.add_node(4, std::nan(""), false);
  one.add_node(HUGE_VAL, 2, false);
  one.add_node(1, 3, false);
  EXPECT_EQ(one.smallest(), 2.0);
}

TEST(MesherOverlap, LoadingAHundredThousandNodesIsNotQuadratic) {
  // A square boundary of 400 nodes and interior points on a jittered grid.
  Mesh_Packet_2D p;
  const int side = 100;
  for (int i = 0; i < side; ++i) p.nodes.push_back(node(i, 0));
  for (int i = 0; i < side; ++i) p.nodes.push_back(node(side, i));
  for (int i = 0; i < side; ++i) p.nodes.push_back(node(side - i, side));
  for (int i = 0; i < side; ++i) p.nodes.push_back(node(0, side - i));
  Mesh_Packet_2D::I_Node_Chain outer = chain(1, {});
  for (int i = 0; i < 4 * side; ++i) outer.nodes.push_back(i);
  outer.nodes.push_back(0);
  p.chains.push_back(outer);
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> jitter(-0.1, 0.1);
  const int interior = 100000 - 4 * side;
  const double step = (side - 2.0) / std::sqrt(static_cast<double>(interior));
  for (int k = 0; static_cast<int>(p.nodes.size()) < 100000; ++k) {
    const int per = static_cast<int>(std::sqrt(static_cast<double>(interior))) + 1;
    p.nodes.push_back(node(1 + (k % per) * step + jitter(rng) * step, 1 + (k / per) * step + jitter(rng) * step, false));
  }
  TestMesher mesher;
  const double start = zyrtest::CpuSeconds();
  mesher.load_mesh_packet(p);
  const double ms = 1000.0 * (zyrtest::CpuSeconds() - start);
  EXPECT_EQ(mesher.nodes().size(), 100000u);
  EXPECT_GT(mesher.coincidence(), 0.0);
  // All pairs would take tens of seconds (minutes under the sanitizers); the release figure is
  // in bench/mesher_load_bench. The sanitizer build runs several times slower and gets the wider
  // bound.
  constexpr double kLimitMs = zyrtest::kUnderSanitizers ? 15000.0 : 3000.0;
  EXPECT_LT(ms, kLimitMs);
}

namespace {
bool stopNow() { return true; }
}  // namespace

TEST(MesherBase, InterruptClearAndRecords) {
  TestMesher mesher;
  EXPECT_FALSE(mesher.is_interrupted());
  mesher.set_interrupt(&stopNow);
  EXPECT_TRUE(mesher.is_interrupted());
  const mesher_2d::interrupt_exception stop;
  EXPECT_STREQ(stop.what(), std::exception().what());

  Mesh_Packet_2D p = unitSquare();
  mesher.load_mesh_packet(p);
  Node* const* n = mesher.nodes().data();
  mesher.elements().push_back(new Element(n[0], n[1], n[2]));
  const int firstId = mesher.elements()[0]->id();
  mesher.clear();
  EXPECT_TRUE(mesher.nodes().empty());
  EXPECT_TRUE(mesher.elements().empty());
  EXPECT_TRUE(mesher.wires().empty());

  // Element ids continue across mesher objects.
  TestMesher second;
  second.load_mesh_packet(p);
  Node* const* m = second.nodes().data();
  second.elements().push_back(new Element(m[0], m[1], m[2]));
  EXPECT_EQ(second.elements()[0]->id(), firstId + 1);

  // Deleted through the base.
  mesher_2d::Mesher_2D* base = new TestMesher();
  base->load_mesh_packet(p);
  delete base;

  EXPECT_EQ(triangle_area(p.nodes[0].xy, p.nodes[1].xy, p.nodes[2].xy), 0.5);
  const data_2d::UV mid = average(p.nodes[0].xy, p.nodes[2].xy);
  EXPECT_EQ(mid.uv[0], 0.5);
  EXPECT_EQ(mid.uv[1], 0.5);
}

TEST(MesherRecords, OffsetKindsAndPoints) {
  const double angles[][2] = {{0, 1}, {119.999, 1}, {120, 2}, {215.9, 2}, {216, 3}, {308.4, 3}, {308.5, 4}, {359, 4}};
  for (const auto& a : angles) {
    mesher_2d::Offset o;
    o.set_angle(a[0]);
    EXPECT_EQ(o.kind(), static_cast<int>(a[1])) << a[0];
    EXPECT_EQ(o.angle(), a[0]);
  }
  mesher_2d::Offset o;
  EXPECT_TRUE(o.has_no_points());
  const T_MESH_PAIR p = {1, 2}, q = {3, 4};
  o.add_point(p);
  o.set_point(0, q);
  {
    zyrtest::AssertRecorder asserts;
    o.set_point(3, p);  // outside: nothing
    EXPECT_EQ(o.point(5).uv[0], 0.0);
    EXPECT_EQ(asserts.count(), 2);
  }
  o.set_length(2.5);
  const mesher_2d::Offset copy(o);
  EXPECT_EQ(copy.point_count(), 1);
  EXPECT_EQ(copy.point(0).uv[0], 3.0);
  EXPECT_EQ(copy.length(), 2.5);
  o.clear_points();
  EXPECT_TRUE(o.has_no_points());

  TestMesher mesher;
  Node* a = mesher.add_node(0, 0, false);
  Node* b = mesher.add_node(2, 4, false);
  mesher_2d::Front f(a, b);
  EXPECT_EQ(f.middle().uv[0], 1.0);
  EXPECT_EQ(f.middle().uv[1], 2.0);
  EXPECT_FALSE(f.is_closed());
  f.set_closed();
  EXPECT_TRUE(f.is_closed());
  const mesher_2d::Front single(b, nullptr);
  EXPECT_EQ(single.middle().uv[0], 2.0);
  EXPECT_EQ(single.node_1(), nullptr);
}
