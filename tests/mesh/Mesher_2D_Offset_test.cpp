// Mesher offset rows, boundary division and the advancing front on small domains built by
// hand: counts and positions worked out on paper, and after every stage the region still
// covered (elements plus what the wires enclose), every element counter-clockwise.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/mesh/StageFixtures.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/mesh/Mesher_2D.h"

using namespace stagetest;
using mesh_packet_2d::Mesh_Packet_2D;

namespace {

Mesh_Packet_2D::I_Node record(double x, double y, bool fixed = true, bool free_node = false) {
  Mesh_Packet_2D::I_Node n;
  n.fixed = fixed;
  n.free_node = free_node;
  n.xy[0] = x;
  n.xy[1] = y;
  return n;
}

// Appends a closed chain through the points (counter-clockwise for type 1, clockwise for 2).
void addChain(Mesh_Packet_2D& p, int type, const std::vector<std::pair<double, double>>& pts) {
  Mesh_Packet_2D::I_Node_Chain c;
  c.type = type;
  const int first = static_cast<int>(p.nodes.size());
  for (const auto& xy : pts) {
    c.nodes.push_back(static_cast<int>(p.nodes.size()));
    p.nodes.push_back(record(xy.first, xy.second));
  }
  c.nodes.push_back(first);
  p.chains.push_back(c);
}

// The square [x0, x0 + n s] x [y0, y0 + n s] with n segments a side, counter-clockwise from
// the corner `startCorner` positions along (0: lower left).
std::vector<std::pair<double, double>> squarePoints(double x0, double y0, double s, int n, int start = 0) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < n; ++i) pts.push_back({x0 + i * s, y0});
  for (int i = 0; i < n; ++i) pts.push_back({x0 + n * s, y0 + i * s});
  for (int i = 0; i < n; ++i) pts.push_back({x0 + (n - i) * s, y0 + n * s});
  for (int i = 0; i < n; ++i) pts.push_back({x0, y0 + (n - i) * s});
  std::rotate(pts.begin(), pts.begin() + start, pts.end());
  return pts;
}

// Elements plus the area the wires now enclose equal the region; every element is
// counter-clockwise; every original wire segment is an element edge or still a wire segment.
void expectRowsCover(StageMesher& m, double regionArea,
                     const std::vector<std::vector<Node*>>& originalWires) {
  double sum = 0.0;
  for (const Element* e : m.elements()) {
    const double a = signedArea(cornersOf(e));
    EXPECT_GT(a, 0.0);
    sum += a;
  }
  for (const Wire* w : m.wires())
    if (w->type() != 3) sum += wireArea(w);
  EXPECT_NEAR(sum, regionArea, 1e-9);
  for (const std::vector<Node*>& L : originalWires)
    for (size_t k = 0; k + 1 < L.size(); ++k) {
      bool found = false;
      for (const Element* e : m.elements()) found = found || hasEdge(e, L[k], L[k + 1]);
      for (const Wire* w : m.wires())
        for (size_t j = 0; j + 1 < w->nodes().size(); ++j)
          found = found || (w->nodes()[j] == L[k] && w->nodes()[j + 1] == L[k + 1]);
      EXPECT_TRUE(found) << "segment " << k << " lost";
    }
}

std::vector<std::vector<Node*>> wireLists(StageMesher& m) {
  std::vector<std::vector<Node*>> lists;
  for (const Wire* w : m.wires()) lists.push_back(w->nodes());
  return lists;
}

std::string offsetError() { return CMsgDll::LoadStr("IDS_BASE_OFFSET_MESH_ERROR", 0); }

std::string offsetFailure(StageMesher& m) {
  try {
    m.generate_offset_mesh();
  } catch (const mesher_2d::interrupt_exception&) {
    return "interrupted";
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

bool onWire(const Wire* w, double x, double y) {
  for (const Node* n : w->nodes())
    if (std::fabs(n->uv().uv[0] - x) < 1e-9 && std::fabs(n->uv().uv[1] - y) < 1e-9) return true;
  return false;
}

}  // namespace

// Corners (90 degrees) are ends, side nodes sides: every corner and its two neighbours share
// one offset point, each corner and each middle segment gets a quadrilateral, and the wire
// becomes the square of the four shared points. The same whichever node the wire starts at.
TEST(MesherOffset, SquareOfThreeSegmentsASideGivesEightQuadrilaterals) {
  for (int start : {0, 1, 2}) {
    SCOPED_TRACE(start);
    Mesh_Packet_2D p;
    addChain(p, 1, squarePoints(0, 0, 1, 3, start));
    StageMesher m;
    m.load_mesh_packet(p);
    m.check_overlap_node();
    const auto before = wireLists(m);
    m.generate_offset_mesh();
    EXPECT_EQ(m.elements().size(), 8u);
    const Wire* w = m.wires()[0];
    ASSERT_EQ(w->node_count(), 5);
    EXPECT_EQ(w->nodes().front(), w->nodes().back());
    for (const auto& xy : std::vector<std::pair<double, double>>{{1, 1}, {2, 1}, {2, 2}, {1, 2}})
      EXPECT_TRUE(onWire(w, xy.first, xy.second)) << xy.first << "," << xy.second;
    EXPECT_EQ(m.nodes().size(), 16u);
    // The corner quadrilateral at (0, 0): corner, next, shared point, previous.
    bool corner = false;
    for (const Element* e : m.elements())
      corner = corner || sameCycle(e, {m.at(0, 0), m.at(1, 0), m.at(1, 1), m.at(0, 1)});
    EXPECT_TRUE(corner);
    expectRowsCover(m, 9.0, before);
  }
}

// Holes are always offset; the outer wire only with more than 9 entries. A square hole of
// three segments a side: its corners (270 degrees on the domain side) get three points each,
// and the row is 16 unit squares round it.
TEST(MesherOffset, OuterWireOfNineEntriesStaysWhileAHoleIsOffset) {
  Mesh_Packet_2D p;
  addChain(p, 1, squarePoints(0, 0, 5.5, 2));  // 8 nodes, 9 entries
  std::vector<std::pair<double, double>> hole = squarePoints(4, 4, 1, 3);
  std::reverse(hole.begin(), hole.end());
  addChain(p, 2, hole);
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  const auto before = wireLists(m);
  m.generate_offset_mesh();
  EXPECT_EQ(m.wires()[0]->nodes(), before[0]);
  EXPECT_EQ(m.elements().size(), 16u);
  const Wire* h = m.wires()[1];
  EXPECT_EQ(h->node_count(), 21);
  for (const Node* n : h->nodes()) {
    const double x = n->uv().uv[0];
    const double y = n->uv().uv[1];
    EXPECT_TRUE((std::fabs(x - 3) < 1e-9 || std::fabs(x - 8) < 1e-9 || std::fabs(y - 3) < 1e-9 ||
                 std::fabs(y - 8) < 1e-9))
        << x << "," << y;
  }
  EXPECT_NEAR(wireArea(h), -25.0, 1e-9);
  expectRowsCover(m, 121.0 - 9.0, before);
}

// An outer wire of 10 entries (9 nodes round a 3 x 2 rectangle) is offset.
TEST(MesherOffset, OuterWireOfTenEntriesIsOffset) {
  Mesh_Packet_2D p;
  addChain(p, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}});
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  const auto before = wireLists(m);
  ASSERT_EQ(before[0].size(), 10u);
  EXPECT_EQ(offsetFailure(m), "");
  EXPECT_FALSE(m.elements().empty());
  expectRowsCover(m, 6.0, before);
}

// A square hole of four nodes has no side node to start from: no row, its nodes stay.
TEST(MesherOffset, HoleWithoutASideNodeGetsNoRow) {
  Mesh_Packet_2D p;
  addChain(p, 1, squarePoints(0, 0, 5.5, 2));
  addChain(p, 2, {{4, 4}, {4, 7}, {7, 7}, {7, 4}});
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  const auto before = wireLists(m);
  m.generate_offset_mesh();
  EXPECT_TRUE(m.elements().empty());
  EXPECT_EQ(m.wires()[1]->nodes(), before[1]);
  EXPECT_EQ(m.nodes().size(), 12u);
}

// A rectangle w by 3 with the bottom side seeded unevenly. At the bottom node x0 the segments
// to its neighbours have a ratio of 0.4, 2.01 or 2.5: no point, so the node stays on the new
// boundary and the segment to its right-hand neighbour x1 gets no quadrilateral; at exactly
// 0.5 or 2 they are still even enough, and that segment gets its quadrilateral.
TEST(MesherOffset, UnevenNeighbourSegmentsGiveNoPoint) {
  struct Case {
    std::vector<double> bottom;  // x of the bottom nodes between the corners
    double x0, x1, w;
    bool even;
  };
  const Case cases[] = {
      {{1, 2}, 2, 4.5, 4.5, false},
      {{1, 2}, 2, 4, 4, true},
      {{1, 3, 4}, 3, 4, 5, true},
      {{1, 3.01, 4.01}, 3.01, 4.01, 5.01, false},
      {{1, 3.5, 4.5}, 3.5, 4.5, 5.5, false},
  };
  for (const Case& k : cases) {
    const double w = k.w;
    SCOPED_TRACE(k.x0);
    std::vector<std::pair<double, double>> pts = {{0, 0}};
    for (double x : k.bottom) pts.push_back({x, 0});
    for (const auto& xy : std::vector<std::pair<double, double>>{
             {w, 0}, {w, 1}, {w, 2}, {w, 3}, {w - 1, 3}, {w - 2, 3}, {w - 3, 3}, {0, 3}, {0, 2}, {0, 1}})
      pts.push_back(xy);
    Mesh_Packet_2D p;
    addChain(p, 1, pts);
    StageMesher m;
    m.load_mesh_packet(p);
    m.check_overlap_node();
    const auto before = wireLists(m);
    m.generate_offset_mesh();
    if (!k.even) {
      EXPECT_TRUE(onWire(m.wires()[0], k.x0, 0));
    }
    bool quad = false;
    for (const Element* e : m.elements()) quad = quad || hasEdge(e, m.at(k.x0, 0), m.at(k.x1, 0));
    EXPECT_EQ(quad, k.even);
    expectRowsCover(m, 3 * w, before);
  }
}

// The side node (4.5, 0) has no row behind it (its left neighbour has none) and a corner
// ahead, which the wire starts at (so the corner takes its shared point first): the new
// boundary runs from the node to its point (4.5, 1).
TEST(MesherOffset, SideNodeBeforeACornerStartsTheRowAtItsPoint) {
  Mesh_Packet_2D p;
  addChain(p, 1,
           {{5.5, 0},
            {5.5, 1},
            {5.5, 2},
            {5.5, 3},
            {4.5, 3},
            {3.5, 3},
            {2.5, 3},
            {0, 3},
            {0, 2},
            {0, 1},
            {0, 0},
            {1, 0},
            {3.5, 0},
            {4.5, 0}});
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  const auto before = wireLists(m);
  EXPECT_EQ(offsetFailure(m), "");
  const std::vector<Node*>& L = m.wires()[0]->nodes();
  const auto it = std::find(L.begin(), L.end(), m.at(4.5, 0));
  ASSERT_TRUE(it != L.end() && it + 1 != L.end());
  EXPECT_EQ(*(it + 1), m.at(4.5, 1));
  expectRowsCover(m, 16.5, before);
}

// Two side nodes of 121 degrees next to each other: their bisector points cross (the angle
// at the first point is about -60 degrees), so both are dropped and both nodes stay.
TEST(MesherOffset, FoldingNeighbourPointsAreDropped) {
  const double c = std::cos(deg_to_rad(59.0));
  const double s = std::sin(deg_to_rad(59.0));
  Mesh_Packet_2D p;
  addChain(p, 1,
           {{0, 0}, {1, 0}, {1 + c, s}, {1 + c, s + 1}, {1 + c, s + 2}, {0.5, s + 2}, {-c, s + 2}, {-c, s + 1},
            {-c, s}});
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  const auto before = wireLists(m);
  ASSERT_EQ(before[0].size(), 10u);
  m.generate_offset_mesh();
  EXPECT_TRUE(onWire(m.wires()[0], 0, 0));
  EXPECT_TRUE(onWire(m.wires()[0], 1, 0));
  for (const Element* e : m.elements()) EXPECT_FALSE(hasEdge(e, m.at(0, 0), m.at(1, 0)));
  expectRowsCover(m, 0.0 + signedArea(std::vector<Node*>(before[0].begin(), before[0].end() - 1)), before);
}

// A spike-shaped hole with a 36 degree tip: the tip is a reversal (a = 324 degrees on the
// domain side) between side nodes of unit segments, so it gets five points, at e = 1 / sin 81
// and sqrt(2) e from the tip on the bearings 18 + 3a/4, 18 + 5a/8, 18 + a/2, 18 + 3a/8 and
// 18 + a/4 (the upper side leaves the tip on the bearing 18), and two corner quadrilaterals.
TEST(MesherOffset, ReversalCornerGetsFivePointsAndTwoCornerQuadrilaterals) {
  const double pi = std::acos(-1.0), deg = pi / 180.0;
  const double c = std::cos(18 * deg), s = std::sin(18 * deg);
  std::vector<std::pair<double, double>> hole;
  for (int k = 0; k < 4; ++k) hole.push_back({k * c, k * s});  // tip, then up the upper side
  for (int k = 0; k < 3; ++k) hole.push_back({4 * c, 4 * s * (1 - 2.0 * k / 3.0)});  // down the base
  for (int k = 4; k > 0; --k) hole.push_back({k * c, -k * s});  // back to the tip
  Mesh_Packet_2D p;
  addChain(p, 1, {{-10, -10}, {15, -10}, {15, 10}, {-10, 10}});
  addChain(p, 2, hole);
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  const auto before = wireLists(m);
  EXPECT_EQ(offsetFailure(m), "");
  Node* tip = m.at(0, 0);
  ASSERT_NE(tip, nullptr);
  const double a = 324.0, e = 1.0 / std::sin(a / 4 * deg);
  std::vector<Node*> points;
  for (int k = 0; k < 5; ++k) {
    const double bearing = (18.0 + a * (6 - k) / 8) * deg;
    const double d = k % 2 ? std::sqrt(2.0) * e : e;
    Node* n = m.at(d * std::cos(bearing), d * std::sin(bearing));
    EXPECT_NE(n, nullptr) << "point " << k;
    points.push_back(n);
  }
  bool first = false, second = false;
  for (const Element* el : m.elements()) {
    first = first || sameCycle(el, {tip, points[2], points[1], points[0]});
    second = second || sameCycle(el, {tip, points[4], points[3], points[2]});
  }
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  // The upper base corner (72 degrees in the hole, b = 288 on the domain side), between
  // segments of 1 and 8 sin(18) / 3, the next one straight down: three points at
  // e3 = h / sin(b / 3) and sqrt(2) e3 on the bearings 270 + 2b/3, 270 + b/2 and 270 + b/3,
  // and one corner quadrilateral.
  Node* corner = m.at(4 * c, 4 * s);
  ASSERT_NE(corner, nullptr);
  const double b = 288.0, h = (1 + 8 * s / 3) / 2, e3 = h / std::sin(b / 3 * deg);
  std::vector<Node*> cornerPoints;
  for (const double turn : {2 * b / 3, b / 2, b / 3}) {
    const double bearing = (270.0 + turn) * deg;
    const double d = turn == b / 2 ? std::sqrt(2.0) * e3 : e3;
    Node* n = m.at(4 * c + d * std::cos(bearing), 4 * s + d * std::sin(bearing));
    EXPECT_NE(n, nullptr) << "turn " << turn;
    cornerPoints.push_back(n);
  }
  bool third = false;
  for (const Element* el : m.elements())
    third = third || sameCycle(el, {corner, cornerPoints[2], cornerPoints[1], cornerPoints[0]});
  EXPECT_TRUE(third);
  expectRowsCover(m, 500.0 + signedArea(std::vector<Node*>(before[1].begin(), before[1].end() - 1)), before);
}

// A hole corner whose previous side node has no point (its segments are 0.4 and 1): the
// corner still gets its three points and its corner quadrilateral (7, 7), (8, 7), (8, 8),
// (7, 8), and the row starts from the corner itself.
TEST(MesherOffset, CornerAfterASideWithoutARowStillGetsItsQuadrilateral) {
  Mesh_Packet_2D p;
  addChain(p, 1, squarePoints(0, 0, 5.5, 2));
  std::vector<std::pair<double, double>> hole = squarePoints(4, 4, 1, 3);
  std::reverse(hole.begin(), hole.end());  // ..., (5, 7), (6, 7), (7, 7), (7, 6), ...
  hole.insert(std::find(hole.begin(), hole.end(), std::pair<double, double>{6, 7}), {5.6, 7});
  addChain(p, 2, hole);
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  const auto before = wireLists(m);
  EXPECT_EQ(offsetFailure(m), "");
  EXPECT_TRUE(onWire(m.wires()[1], 6, 7));
  bool corner = false;
  for (const Element* e : m.elements())
    corner = corner || sameCycle(e, {m.at(7, 7), m.at(8, 7), m.at(8, 8), m.at(7, 8)});
  EXPECT_TRUE(corner);
  expectRowsCover(m, 121.0 - 9.0, before);
}

// The finished rows are checked against every segment: an outer wire (not offset, 6 entries)
// whose third and fourth segments cross its first, or a hole without a side node (so without
// a row) that crosses the outer wire's closing segment, fails.
TEST(MesherOffset, TheChecksSeeTheFirstAndTheClosingSegments) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> outer, hole;
  };
  const Case cases[] = {
      {"outer wire crossing its first segment",
       {{0, 0}, {4, 0}, {4, 2}, {3.5, -1}, {0, 2}},
       {{1000, 1000}, {1000, 1001}, {1001, 1001}, {1001, 1000}}},
      {"hole across the outer wire's closing segment",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
       {{-1, 4}, {-1, 6}, {1, 6}, {1, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh_Packet_2D p;
    addChain(p, 1, c.outer);
    addChain(p, 2, c.hole);
    StageMesher m;
    m.load_mesh_packet(p);
    m.check_overlap_node();
    EXPECT_EQ(offsetFailure(m), offsetError());
    EXPECT_TRUE(m.elements().empty());
  }
}

TEST(MesherOffset, FreeNodeInsideANewQuadrilateralFails) {
  Mesh_Packet_2D p;
  addChain(p, 1, squarePoints(0, 0, 1, 3));
  p.nodes.push_back(record(1.5, 0.2, true, true));
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  ASSERT_EQ(m.free_nodes().size(), 1u);
  EXPECT_EQ(offsetFailure(m), offsetError());
  // The rows stay in the mesher.
  EXPECT_EQ(m.elements().size(), 8u);
}

// A free node 0.14 from the offset point (1, 1) that the corner (0, 0) and its neighbours would
// share: the two neighbours give up their points (closer than 0.75 of their row depth), so the
// corner gets no quadrilateral there and the row keeps clear of the node instead of failing.
TEST(MesherOffset, FreeNodeNearAnOffsetPointKeepsTheRowAway) {
  Mesh_Packet_2D p;
  addChain(p, 1, squarePoints(0, 0, 1, 3));
  p.nodes.push_back(record(1.1, 0.9, true, true));
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  ASSERT_EQ(m.free_nodes().size(), 1u);
  const auto before = wireLists(m);
  EXPECT_EQ(offsetFailure(m), "");
  expectRowsCover(m, 9.0, before);
  const double f[2] = {1.1, 0.9};
  for (const Element* e : m.elements()) {
    // Inside a counter-clockwise quadrilateral: left of all four sides.
    bool inside = true;
    const std::vector<Node*> c = cornersOf(e);
    for (size_t k = 0; k < c.size(); ++k) {
      const auto& a = c[k]->uv().uv;
      const auto& b = c[(k + 1) % c.size()]->uv().uv;
      inside = inside && (b[0] - a[0]) * (f[1] - a[1]) - (b[1] - a[1]) * (f[0] - a[0]) > 0.0;
    }
    EXPECT_FALSE(inside);
    for (const Node* n : c) EXPECT_FALSE(std::fabs(n->uv().uv[0] - 1) < 1e-9 && std::fabs(n->uv().uv[1] - 1) < 1e-9);
  }
  EXPECT_TRUE(onWire(m.wires()[0], 0, 0));
}

// A regular 11-gon hole of unit sides: every node is a side node (212.7 degrees on the domain
// side), so the row's points spread to 1.59 apart. A thin spike of the outer wire points at the
// middle between two of them: every point keeps 0.75 clear of it, yet the row's edge between
// those two points cuts the spike.
TEST(MesherOffset, HoleWhoseRowCutsTheOuterWireFails) {
  Mesh_Packet_2D p;
  addChain(p, 1, {{-6, -6}, {6, -6}, {6, -0.01}, {2.5, 0}, {6, 0.01}, {6, 6}, {-6, 6}});
  const double pi = std::acos(-1.0);
  const double radius = 1.0 / (2.0 * std::sin(pi / 11.0));
  std::vector<std::pair<double, double>> hole;
  for (int k = 0; k < 11; ++k) {
    const double a = pi / 11.0 - k * 2.0 * pi / 11.0;  // clockwise, two nodes at +-16.4 degrees
    hole.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  addChain(p, 2, hole);
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  EXPECT_EQ(offsetFailure(m), offsetError());
  EXPECT_EQ(m.elements().size(), 11u);  // the row was laid before the check
  // Without the spike the same hole gets its row.
  Mesh_Packet_2D clear;
  addChain(clear, 1, {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}});
  addChain(clear, 2, hole);
  StageMesher m2;
  m2.load_mesh_packet(clear);
  m2.check_overlap_node();
  const auto before = wireLists(m2);
  EXPECT_EQ(offsetFailure(m2), "");
  EXPECT_EQ(m2.elements().size(), 11u);
  expectRowsCover(m2, 144.0 + signedArea(std::vector<Node*>(before[1].begin(), before[1].end() - 1)), before);
}

TEST(MesherOffset, RepeatedNodeOrStopRequest) {
  {
    Mesh_Packet_2D p;
    addChain(p, 1, squarePoints(0, 0, 1, 3));
    StageMesher m;
    m.load_mesh_packet(p);
    m.check_overlap_node();
    // An open wire through one node twice: nothing happens, without a message.
    m.wire(3, {m.nodes()[1], m.nodes()[2], m.nodes()[1], m.nodes()[3]});
    const auto before = wireLists(m);
    EXPECT_EQ(offsetFailure(m), "");
    EXPECT_TRUE(m.elements().empty());
    EXPECT_EQ(wireLists(m), before);
  }
  {
    Mesh_Packet_2D p;
    addChain(p, 1, squarePoints(0, 0, 1, 3));
    StageMesher m;
    m.load_mesh_packet(p);
    m.check_overlap_node();
    m.set_interrupt([] { return true; });
    EXPECT_EQ(offsetFailure(m), "interrupted");
    EXPECT_TRUE(m.elements().empty());
  }
}

TEST(MesherOffsetClearance, NoPointsPassAndNeighboursMayComeClose) {
  Mesh_Packet_2D p;
  addChain(p, 1, squarePoints(0, 0, 1, 6));
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  Wire* w = m.wires()[0];
  std::map<Node*, mesher_2d::Offset> offsets;
  mesher_2d::Offset empty;
  empty.set_length(1.0);
  EXPECT_TRUE(m.check_offset_clearance(m.at(2, 0), w, empty, offsets, true));

  // (2, 0) and (3, 0) are neighbours, (2, 0) and (4, 0) are not.
  mesher_2d::Offset mine;
  mine.set_length(1.0);
  mine.add_point(T_MESH_PAIR{2.0, 1.0});
  mesher_2d::Offset neighbour;
  neighbour.set_length(1.0);
  neighbour.add_point(T_MESH_PAIR{2.5, 1.0});
  offsets[m.at(3, 0)] = neighbour;
  EXPECT_TRUE(m.check_offset_clearance(m.at(2, 0), w, mine, offsets, true));
  offsets.clear();
  mesher_2d::Offset far;
  far.set_length(1.0);
  far.add_point(T_MESH_PAIR{2.7, 1.0});  // 0.7 away, under 0.75 of the mean length
  offsets[m.at(4, 0)] = far;
  EXPECT_FALSE(m.check_offset_clearance(m.at(2, 0), w, mine, offsets, true));
  EXPECT_TRUE(m.check_offset_clearance(m.at(2, 0), w, mine, offsets, false));
  far.set_point(0, T_MESH_PAIR{2.745, 1.0});  // just under the tolerance still fails
  offsets[m.at(4, 0)] = far;
  EXPECT_FALSE(m.check_offset_clearance(m.at(2, 0), w, mine, offsets, true));
  far.set_point(0, T_MESH_PAIR{2.752, 1.0});  // just over it passes
  offsets[m.at(4, 0)] = far;
  EXPECT_TRUE(m.check_offset_clearance(m.at(2, 0), w, mine, offsets, true));
  far.set_point(0, T_MESH_PAIR{2.8, 1.0});
  offsets[m.at(4, 0)] = far;
  EXPECT_TRUE(m.check_offset_clearance(m.at(2, 0), w, mine, offsets, true));

  // Outside the domain, or too near the wire.
  mesher_2d::Offset outside;
  outside.set_length(1.0);
  outside.add_point(T_MESH_PAIR{2.0, -1.0});
  EXPECT_FALSE(m.check_offset_clearance(m.at(2, 0), w, outside, {}, false));
  mesher_2d::Offset near;
  near.set_length(1.0);
  near.add_point(T_MESH_PAIR{2.5, 0.7});
  EXPECT_FALSE(m.check_offset_clearance(m.at(2, 0), w, near, {}, false));
}

// The outer square 0..9 with the offset node (7, 0) on it, and the square hole 2..5 whose
// list runs clockwise from (2, 3) round to (2, 2) and closes back at (2, 3).
TEST(MesherOffsetClearance, PointsInAHoleNearAnotherWireOrOnANeighboursPointFail) {
  Mesh_Packet_2D p;
  addChain(p, 1, squarePoints(0, 0, 1, 9));
  std::vector<std::pair<double, double>> hole = squarePoints(2, 2, 1, 3);
  std::reverse(hole.begin(), hole.end());
  addChain(p, 2, hole);
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  struct Case {
    const char* name;
    double x, y;
    bool clear;
  };
  const Case cases[] = {
      {"inside the domain, clear of every wire", 7, 1, true},
      {"inside the hole, 1.5 from its sides", 3.5, 3.5, false},
      {"0.6 above the hole's top side (0.78 from its nodes)", 3.5, 5.6, false},
      {"0.6 beside the hole's closing segment", 1.4, 2.5, false},
      {"0.6 beside the hole's first segment", 1.4, 3.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mesher_2d::Offset record;
    record.set_length(1.0);
    record.add_point(T_MESH_PAIR{c.x, c.y});
    EXPECT_EQ(m.check_offset_clearance(m.at(7, 0), m.wires()[0], record, {}, false), c.clear);
  }
  // The neighbour (8, 0) along the wire may come close, but not onto the same point.
  mesher_2d::Offset mine;
  mine.set_length(1.0);
  mine.add_point(T_MESH_PAIR{7.0, 1.0});
  std::map<Node*, mesher_2d::Offset> offsets;
  offsets[m.at(8, 0)] = mine;
  EXPECT_FALSE(m.check_offset_clearance(m.at(7, 0), m.wires()[0], mine, offsets, true));
  EXPECT_TRUE(m.check_offset_clearance(m.at(7, 0), m.wires()[0], mine, offsets, false));
}

TEST(MesherDivide, ByRatios) {
  StageMesher m;
  m.node(0, 0);
  m.node(10, 10);
  m.set_coincidence(0.01);
  T_MESH_PAIR a = {0, 0}, b = {3, 0}, c = {3, 1};
  std::vector<Node*> out = {nullptr};
  m.divide_polyline_by_ratios({&a, &b, &c}, {0.0, 0.5, 1.0, 1.5, 0.5001}, true, out, 0.0);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], m.nodes()[0]);  // the existing node at the first point, now fixed
  EXPECT_EQ(out[1]->uv().uv[0], 2.0);
  EXPECT_EQ(out[1]->uv().uv[1], 0.0);
  EXPECT_NEAR(out[2]->uv().uv[0], 3.0, 1e-12);  // ratio 1: at the end of the last segment
  EXPECT_NEAR(out[2]->uv().uv[1], 1.0, 1e-12);
  EXPECT_EQ(out[3], out[1]);  // within the coincidence distance: the same node
  EXPECT_TRUE(out[1]->flag());
  // One point only: no node; a given length counts instead of the polyline's.
  m.divide_polyline_by_ratios({&a}, {0.0, 1.0}, false, out, 0.0);
  EXPECT_TRUE(out.empty());
  m.divide_polyline_by_ratios({&a, &b}, {0.5}, false, out, 2.0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->uv().uv[0], 1.0);
  // A segment of no length at the start does not give a position of 0/0.
  T_MESH_PAIR a2 = {0, 0};
  m.divide_polyline_by_ratios({&a, &a2, &b}, {0.0}, false, out, 0.0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], m.nodes()[0]);
}

TEST(MesherDivide, GradedSizesAndTheirCount) {
  StageMesher m;
  m.set_coincidence(0.01);
  T_MESH_PAIR a = {0, 0}, b = {3, 4};
  std::vector<double> sizes = {7.0, 7.0};
  m.divide_segment_graded({&a, &b}, 1.0, 2.0, 5, sizes, 0.0);
  EXPECT_EQ(sizes, (std::vector<double>{1.0, 1.25, 1.5, 1.75, 2.0}));
  m.divide_segment_graded({&a, &b}, 2.0, 2.005, 3, sizes, 0.0);
  EXPECT_EQ(sizes, (std::vector<double>{2.0, 2.0, 2.0}));
  m.divide_segment_graded({&a, &b}, 2.0, 2.0, 1, sizes, 0.0);
  EXPECT_EQ(sizes, (std::vector<double>{2.0}));
  // n = 1 with different sizes: the line's length alone, whatever the output held.
  sizes = {9.0, 9.0};
  m.divide_segment_graded({&a, &b}, 1.0, 2.0, 1, sizes, 0.0);
  EXPECT_EQ(sizes, (std::vector<double>{5.0}));
  // A count below 1 gives nothing.
  m.divide_segment_graded({&a, &b}, 1.0, 2.0, -3, sizes, 0.0);
  EXPECT_TRUE(sizes.empty());
  m.divide_segment_graded({&a, &b}, 1.0, 1.0, 0, sizes, 0.0);
  EXPECT_TRUE(sizes.empty());

  EXPECT_DOUBLE_EQ(m.count_graded_segments({&a, &b}, 2.0, 2.0, 10.0), 5.0);
  const double e = std::exp(1.0);
  EXPECT_NEAR(m.count_graded_segments({&a, &b}, 1.0, e, e - 1.0), 1.0, 1e-12);
  // Sizes from 1 to 4 over a length of 6: the integral of 1 / s along the line, summed by the
  // midpoint rule, against the closed form.
  double integral = 0.0;
  const int steps = 100000;
  for (int i = 0; i < steps; ++i) integral += (6.0 / steps) / (1.0 + 3.0 * (i + 0.5) / steps);
  EXPECT_NEAR(m.count_graded_segments({&a, &b}, 1.0, 4.0, 6.0), integral, 1e-8);
  EXPECT_NEAR(m.count_graded_segments({&a, &b}, 4.0, 1.0, 6.0), integral, 1e-8);
  // The polyline's own length (5) when none is given.
  EXPECT_DOUBLE_EQ(m.count_graded_segments({&a, &b}, 1.0, 1.0, 0.0), 5.0);
  // Sizes of 0 or less, or of opposite signs: no segments.
  EXPECT_EQ(m.count_graded_segments({&a, &b}, 0.0, 0.0, 10.0), 0.0);
  EXPECT_EQ(m.count_graded_segments({&a, &b}, -1.0, 2.0, 10.0), 0.0);
  EXPECT_EQ(m.count_graded_segments({&a, &b}, -1.0, -2.0, 10.0), 0.0);
}

TEST(MesherDivide, SegmentAgainstTheWires) {
  Mesh_Packet_2D p;
  addChain(p, 1, squarePoints(0, 0, 1, 2));
  StageMesher m;
  m.load_mesh_packet(p);
  const T_MESH_PAIR in = {1, 1}, out = {3, 1.5}, onEdge = {2, 1}, along0 = {0.5, 0}, along1 = {1.5, 0};
  EXPECT_TRUE(m.segment_crosses_wires(in, out));
  EXPECT_FALSE(m.segment_crosses_wires(in, onEdge));      // touching
  EXPECT_FALSE(m.segment_crosses_wires(along0, along1));  // collinear overlap
}

namespace {

// The unit square a, b, c, d as four fronts.
struct SquareFronts {
  Node *a, *b, *c, *d;
  std::vector<mesher_2d::Front> fronts;
  void build(StageMesher& m) {
    a = m.node(0, 0);
    b = m.node(1, 0);
    c = m.node(1, 1);
    d = m.node(0, 1);
    m.wire(1, {a, b, c, d, a});
    m.ready();
    m.set_reference_length(1.0);
    fronts = {mesher_2d::Front(a, b), mesher_2d::Front(b, c), mesher_2d::Front(c, d), mesher_2d::Front(d, a)};
  }
};

}  // namespace

TEST(MesherFront, UnitSquareOfFourFronts) {
  StageMesher m;
  SquareFronts s;
  s.build(m);
  m.generate_front_mesh(s.fronts, false);
  ASSERT_EQ(m.elements().size(), 2u);
  EXPECT_TRUE(sameCycle(m.elements()[0], {s.a, s.b, s.c}));
  EXPECT_TRUE(sameCycle(m.elements()[1], {s.c, s.d, s.a}));
  expectTiling(m, 1.0);
}

// Candidates are admitted strictly between 0.1 and 179 degrees, measured as the library does.
TEST(MesherFront, CandidatesAtTheAngleLimitsAreRefused) {
  struct Case {
    double bound;
    bool above;  // the candidate sits at or beyond the bound on this side
  };
  for (const Case& c : {Case{179.0, true}, Case{0.1, false}}) {
    SCOPED_TRACE(c.bound);
    const T_MESH_PAIR A = {0, 0}, B = {1, 0};
    // The apex above the middle of a-b at height h: the angle falls as h grows.
    const auto angleAt = [&](double h) {
      const T_MESH_PAIR C = {0.5, h};
      return vertex_angle(C, A, B);
    };
    double lo = 1e-6, hi = 1000.0;
    for (int i = 0; i < 300; ++i) {
      const double mid = (lo + hi) / 2.0;
      if (mid == lo || mid == hi) break;
      (angleAt(mid) >= c.bound ? lo : hi) = mid;
    }
    const double h = c.above ? lo : hi;  // angle >= 179, or angle <= 0.1
    EXPECT_NEAR(angleAt(h), c.bound, 1e-6);
    StageMesher m;
    Node* a = m.node(0, 0);
    Node* b = m.node(1, 0);
    Node* apex = m.node(0.5, h);
    m.wire(1, {a, b, apex, a});
    m.ready();
    m.set_reference_length(2.0 * h + 10.0);
    m.generate_front_mesh({mesher_2d::Front(a, b), mesher_2d::Front(apex, nullptr)}, false);
    EXPECT_TRUE(m.elements().empty());
    // Just inside the limit the apex is taken.
    StageMesher m2;
    Node* a2 = m2.node(0, 0);
    Node* b2 = m2.node(1, 0);
    Node* apex2 = m2.node(0.5, c.above ? h * 1.01 : h / 1.01);
    m2.wire(1, {a2, b2, apex2, a2});
    m2.ready();
    m2.set_reference_length(2.0 * h + 10.0);
    m2.generate_front_mesh({mesher_2d::Front(a2, b2), mesher_2d::Front(apex2, nullptr)}, false);
    EXPECT_EQ(m2.elements().size(), 1u);
  }
}

TEST(MesherFront, EqualAnglesTheFirstListedWinsAndOneNodeFrontsAreCandidatesOnly) {
  StageMesher m;
  Node* a = m.node(0, 0);
  Node* b = m.node(2, 0);
  Node* left = m.node(0.5, 1);
  Node* right = m.node(1.5, 1);
  m.wire(1, {a, b, right, left, a});
  m.ready();
  m.set_reference_length(1.0);
  // Mirror images about the middle of a-b: the same angle; right is listed first.
  m.generate_front_mesh({mesher_2d::Front(a, b), mesher_2d::Front(right, nullptr), mesher_2d::Front(left, nullptr)},
                        false);
  ASSERT_GE(m.elements().size(), 1u);
  EXPECT_TRUE(sameCycle(m.elements()[0], {a, b, right}));
}

TEST(MesherFront, CandidateWhoseEdgeCrossesAFrontIsRejected) {
  StageMesher m;
  Node* a = m.node(0, 0);
  Node* b = m.node(1, 0);
  Node* c = m.node(0.5, 2);
  // p and q lie beyond the search radius of a-b's middle; the front's middle does not.
  Node* p = m.node(-6, 1);
  Node* q = m.node(6.6, 1);
  m.wire(1, {a, b, c, a});
  m.ready();
  m.set_reference_length(1.0);
  // c would make the edge c-a, which crosses the front p-q: nothing else to take, so a-b
  // stays open and the front p-q goes on to close with c.
  m.generate_front_mesh({mesher_2d::Front(a, b), mesher_2d::Front(c, nullptr), mesher_2d::Front(p, q)}, false);
  ASSERT_EQ(m.elements().size(), 1u);
  EXPECT_TRUE(sameCycle(m.elements()[0], {p, q, c}));
}

// An element that is already there (a thin triangle across the gap at x = 100) blocks the
// edges c-a and c-b though it is no front: its centre lies within the search radius of c.
TEST(MesherFront, CandidateWhoseEdgeCrossesAnExistingElementIsRejected) {
  StageMesher m;
  Node* a = m.node(99, 0);
  Node* b = m.node(101, 0);
  Node* c = m.node(100, 3);
  m.tri(m.node(98.5, 1), m.node(101.5, 1), m.node(100, 1.2));
  m.wire(1, {a, b, c, a});
  m.ready();
  m.set_reference_length(1.0);
  m.generate_front_mesh({mesher_2d::Front(a, b), mesher_2d::Front(c, nullptr)}, false);
  EXPECT_EQ(m.elements().size(), 1u);
}

// A given node just above the front a-b is too flat an apex for it (over 179 degrees), but
// lies inside the triangles that a-b would make with the square's far corners: taking one of
// them covered the node, which was then left out of the mesh or overlapped by the triangles
// made at it. Those apexes are refused; the node is meshed and nothing is covered twice.
TEST(MesherFront, AnApexWhoseTriangleHoldsAFrontNodeIsRejected) {
  StageMesher m;
  Node* a = m.node(0, 0);
  Node* b = m.node(2, 0);
  Node* c = m.node(2, 2);
  Node* d = m.node(0, 2);
  Node* p = m.node(1, 0.001);
  m.wire(1, {a, b, c, d, a});
  m.ready();
  m.set_reference_length(2.0);
  m.generate_front_mesh({mesher_2d::Front(a, b), mesher_2d::Front(b, c), mesher_2d::Front(c, d),
                         mesher_2d::Front(d, a), mesher_2d::Front(p, nullptr)},
                        true);
  bool pMeshed = false;
  double sum = 0.0;
  for (const Element* e : m.elements()) {
    const auto corners = cornersOf(e);
    EXPECT_GT(signedArea(corners), 0.0);
    sum += signedArea(corners);
    pMeshed = pMeshed || e->node_index(p) >= 0;
  }
  EXPECT_TRUE(pMeshed);
  EXPECT_LE(sum, 4.0 * (1.0 + 1e-12));
}

// A 16-pointed star closed by the front alone: at every scale the triangles tile it once
// (2n - 2 of them, areas adding up to n R r sin(pi/n)). At 1 cm and below the crossing test
// once let new edges through the fronts and the triangles overlapped.
TEST(MesherFront, StarIsTiledOnceAtEveryScale) {
  const int n = 16;
  const double R = 1.0, r = 0.45;
  const double pi = 4.0 * std::atan(1.0);
  for (double scale : {1e-3, 1e-2, 1.0, 1e3}) {
    StageMesher m;
    std::vector<Node*> ring;
    for (int k = 0; k < 2 * n; ++k) {
      const double t = pi * k / n;
      const double radius = (k % 2 ? r : R) * scale;
      ring.push_back(m.node(radius * std::cos(t), radius * std::sin(t)));
    }
    std::vector<mesher_2d::Front> fronts;
    for (size_t k = 0; k < ring.size(); ++k) fronts.emplace_back(ring[k], ring[(k + 1) % ring.size()]);
    std::vector<Node*> closed = ring;
    closed.push_back(ring[0]);
    m.wire(1, closed);
    m.ready();
    m.set_reference_length(3.0 * scale);
    m.generate_front_mesh(fronts, true);
    SCOPED_TRACE(scale);
    EXPECT_EQ(m.elements().size(), static_cast<size_t>(2 * n - 2));
    double sum = 0.0;
    for (const Element* e : m.elements()) {
      const double a = signedArea(cornersOf(e));
      EXPECT_GT(a, 0.0);
      sum += std::fabs(a);
    }
    const double area = n * R * r * std::sin(pi / n) * scale * scale;
    EXPECT_NEAR(sum / area, 1.0, 1e-12);
  }
}

// Random star-shaped polygons closed by the front alone: n - 2 counter-clockwise triangles
// whose areas add up to the shoelace area of the polygon.
TEST(MesherFront, RandomStarPolygonsAreTiledOnce) {
  std::mt19937 rng(5);
  const double pi = 4.0 * std::atan(1.0);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const int n = 5 + round % 12;
    std::uniform_real_distribution<double> radius(0.4, 1.0), jitter(-0.3, 0.3);
    StageMesher m;
    std::vector<Node*> ring;
    for (int k = 0; k < n; ++k) {
      const double t = 2 * pi * (k + jitter(rng)) / n, rho = radius(rng);
      ring.push_back(m.node(rho * std::cos(t), rho * std::sin(t)));
    }
    std::vector<mesher_2d::Front> fronts;
    for (size_t k = 0; k < ring.size(); ++k) fronts.emplace_back(ring[k], ring[(k + 1) % ring.size()]);
    std::vector<Node*> closed = ring;
    closed.push_back(ring[0]);
    m.wire(1, closed);
    m.ready();
    m.set_reference_length(3.0);
    m.generate_front_mesh(fronts, true);
    EXPECT_EQ(m.elements().size(), static_cast<size_t>(n - 2));
    double sum = 0.0;
    for (const Element* e : m.elements()) {
      const double a = signedArea(cornersOf(e));
      EXPECT_GT(a, 0.0);
      sum += a;
    }
    EXPECT_NEAR(sum, signedArea(ring), 1e-12);
  }
}

// With check_inside, a triangle whose centroid falls in a hole is not made; its front is
// still closed and its open edges go on: the hole's own fronts then find no partner there.
TEST(MesherFront, TriangleOverAHoleIsNotMadeButItsFrontCloses) {
  StageMesher m;
  Node* a = m.node(0, 0);
  Node* b = m.node(3, 0);
  Node* c = m.node(1.5, 3);
  m.wire(1, {a, b, c, a});
  Node* h0 = m.node(1.2, 0.8);
  Node* h1 = m.node(1.5, 1.4);
  Node* h2 = m.node(1.8, 0.8);
  m.wire(2, {h0, h1, h2, h0});
  m.ready();
  m.set_reference_length(1.0);
  const T_MESH_PAIR centroid = {1.5, 1.0};
  EXPECT_FALSE(m.is_inside_domain(centroid));
  const T_MESH_PAIR inside = {0.5, 0.3};
  EXPECT_TRUE(m.is_inside_domain(inside));
  const T_MESH_PAIR outside = {5, 5};
  EXPECT_FALSE(m.is_inside_domain(outside));
  m.generate_front_mesh({mesher_2d::Front(a, b), mesher_2d::Front(b, c), mesher_2d::Front(c, a)}, true);
  EXPECT_TRUE(m.elements().empty());
  StageMesher m2;
  Node* a2 = m2.node(0, 0);
  Node* b2 = m2.node(3, 0);
  Node* c2 = m2.node(1.5, 3);
  m2.wire(1, {a2, b2, c2, a2});
  m2.ready();
  m2.set_reference_length(1.0);
  m2.generate_front_mesh({mesher_2d::Front(a2, b2), mesher_2d::Front(b2, c2), mesher_2d::Front(c2, a2)}, true);
  EXPECT_EQ(m2.elements().size(), 1u);
}

TEST(MesherFront, RecordsWithoutAFirstNodeOfferNothing) {
  StageMesher m;
  SquareFronts s;
  s.build(m);
  s.fronts.insert(s.fronts.begin(), mesher_2d::Front(nullptr, s.c));
  s.fronts.emplace_back(nullptr, nullptr);
  m.generate_front_mesh(s.fronts, false);
  EXPECT_EQ(m.elements().size(), 2u);
  expectTiling(m, 1.0);
}

TEST(MesherFront, StopRequestBeforeTheFirstFront) {
  StageMesher m;
  SquareFronts s;
  s.build(m);
  m.set_interrupt([] { return true; });
  EXPECT_THROW(m.generate_front_mesh(s.fronts, false), mesher_2d::interrupt_exception);
  EXPECT_TRUE(m.elements().empty());
}

// The stages composed as a concrete mesher would: a row along the wire, the front over what
// the row leaves, then the clean-up; the caller checks coverage by area after the front.
TEST(MesherStages, RowThenFrontThenCleanUpCoverTheSquare) {
  Mesh_Packet_2D p;
  addChain(p, 1, squarePoints(0, 0, 1, 3, 1));
  StageMesher m;
  m.load_mesh_packet(p);
  m.check_overlap_node();
  const auto before = wireLists(m);
  m.generate_offset_mesh();
  expectRowsCover(m, 9.0, before);
  std::vector<mesher_2d::Front> fronts;
  const std::vector<Node*>& inner = m.wires()[0]->nodes();
  for (size_t k = 0; k + 1 < inner.size(); ++k) fronts.emplace_back(inner[k], inner[k + 1]);
  m.generate_front_mesh(fronts, true);
  EXPECT_EQ(m.elements().size(), 10u);
  double covered = 0.0;
  for (const Element* e : m.elements()) covered += signedArea(cornersOf(e));
  EXPECT_NEAR(covered, 9.0, 1e-9);
  // The wire-node map still holds the outer square, whose segments the clean-up keeps; the
  // tiling is checked against that boundary.
  m.wires()[0]->set_nodes(before[0]);
  m.clean_up_mesh();
  expectTiling(m, 9.0);
  expectNeighbours(m);
}
