// CBaseMeshTool::gen_TriaMesh over the library's triangle engine: the mesh covers the region
// inside the closed wires exactly, keeps the input nodes and segments, is constrained
// Delaunay and of quality on uniformly seeded domains; errors come with the meshing kit's
// texts and leave the outputs as they were; the stop answers 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/support/MeshDomains.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/mesh/BaseMeshTool.h"
#include "zyrbase/mesh/Predicates.h"
#include "zyrbase/platform/MessageBox.h"

using mesh_packet_2d::Mesh_Packet_2D;
using zyrtest::MeshDomain;

namespace {

using meshtooltest::g_boxes;

using meshtooltest::g_polls;
using meshtooltest::stopNow;

// Answers true at the third poll: a stop in the middle of the refinement.
bool stopAtThirdPoll() { return ++g_polls == 3; }

// One run's answer with the three lists gen_TriaMesh works on. nodes goes in holding the domain's
// nodes and comes out with the added ones behind them, so an index below nodeCount() names the
// same point before and after the run.
struct MeshRun {
  int answer = 0;
  std::vector<Mesh_Packet_2D::I_Node> nodes;
  CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elements;
  CArray<unsigned int, unsigned int> failed;
};

// Runs the driver as the mesh generator does: coordinates and connectivity from the domain,
// the hard nodes with their sizes.
MeshRun mesh(const MeshDomain& d, double size, bool (*interrupt)() = nullptr, bool prefill = false) {
  MeshRun r;
  // One column per node and per segment. The coordinates go in twice, here and in r.nodes, in the
  // same order, because segments and hard nodes refer to nodes by that index.
  cm2::dense2D<double> coords(2, d.nodeCount());
  cm2::dense2D<unsigned int> conn(2, d.segmentCount());
  for (unsigned i = 0; i < d.nodeCount(); ++i) {
    coords(0, i) = d.xy[2 * i];
    coords(1, i) = d.xy[2 * i + 1];
    Mesh_Packet_2D::I_Node n;
    n.fixed = true;
    n.xy[0] = d.xy[2 * i];
    n.xy[1] = d.xy[2 * i + 1];
    r.nodes.push_back(n);
  }
  for (unsigned k = 0; k < d.segmentCount(); ++k) {
    conn(0, k) = d.seg[2 * k];
    conn(1, k) = d.seg[2 * k + 1];
  }
  std::vector<int> hard(d.hard.begin(), d.hard.end());
  std::vector<double> sizes(d.hardSize);
  // Marks the outputs before the call. A run that succeeds writes elements of type 5, so an
  // element of type 9 found afterwards shows that the list was left alone.
  if (prefill) {
    T_MESH_ELEM_D e(9);
    r.elements.Add(e);
    r.failed.Add(77);
  }
  r.answer = CBaseMeshTool::gen_TriaMesh(r.nodes, hard, sizes, r.elements, coords, conn, size, interrupt, r.failed);
  return r;
}

// Points into r.nodes, so it is valid as long as r lives and its node list is not resized.
const double* at(const MeshRun& r, unsigned v) { return r.nodes[v].xy; }

// Half the cross product of the two sides leaving the first node: positive for counter-clockwise
// order, negative for clockwise, zero for three points on a line. (0,0), (1,0), (0,1) gives 0.5.
double signedArea(const MeshRun& r, int e) {
  const double* a = at(r, r.elements[e].aNodes[0]);
  const double* b = at(r, r.elements[e].aNodes[1]);
  const double* c = at(r, r.elements[e].aNodes[2]);
  return 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
}

// Takes each corner's angle from atan2(|cross|, dot), which covers 0 to 180 degrees, obtuse
// corners included. Sides (1,0) and (1,1) give cross 1 and dot 1, hence 45.
double smallestAngle(const MeshRun& r, int e) {
  double best = 180;
  for (int i = 0; i < 3; ++i) {
    const double* a = at(r, r.elements[e].aNodes[i]);
    const double* b = at(r, r.elements[e].aNodes[(i + 1) % 3]);
    const double* c = at(r, r.elements[e].aNodes[(i + 2) % 3]);
    const double ux = b[0] - a[0], uy = b[1] - a[1], vx = c[0] - a[0], vy = c[1] - a[1];
    best = std::min(best, std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / std::numbers::pi);
  }
  return best;
}

using EdgeMap = std::map<std::pair<unsigned, unsigned>, std::vector<int>>;  // directed edge -> elements

// Keys keep the direction in which an element runs through its nodes. Two counter-clockwise
// neighbours run along their shared edge in opposite directions, so they land under (a,b) and
// (b,a); two elements under one key mean an overlap or a flipped element.
EdgeMap directedEdges(const MeshRun& r) {
  EdgeMap m;
  for (int e = 0; e < r.elements.GetSize(); ++e)
    for (int i = 0; i < 3; ++i) m[{r.elements[e].aNodes[i], r.elements[e].aNodes[(i + 1) % 3]}].push_back(e);
  return m;
}

// The contract every successful run keeps.
void expectContract(const MeshDomain& d, const MeshRun& r, double area) {
  // A failed ASSERT leaves this helper but not the test that called it, so the caller's later
  // checks still run.
  ASSERT_EQ(r.answer, 1);
  ASSERT_GE(r.nodes.size(), d.nodeCount());
  // Input nodes first, bit for bit.
  for (unsigned i = 0; i < d.nodeCount(); ++i)
    ASSERT_EQ(std::memcmp(r.nodes[i].xy, &d.xy[2 * i], 2 * sizeof(double)), 0) << i;
  // Triangles, counter-clockwise, adding up to the area.
  double sum = 0.0;
  for (int e = 0; e < r.elements.GetSize(); ++e) {
    // Type, node count and index range are checked before signedArea uses the indexes to read
    // coordinates.
    ASSERT_EQ(r.elements[e].nType, 5);
    ASSERT_EQ(r.elements[e].aNodes.GetSize(), 3);
    for (int i = 0; i < 3; ++i) ASSERT_LT(r.elements[e].aNodes[i], r.nodes.size());
    const double a = signedArea(r, e);
    ASSERT_GT(a, 0.0) << e;
    sum += a;
  }
  // The tolerance is relative: 1e-12 for the unit square, about 8e-9 for an area of 8192. As each
  // area was found positive, an inverted triangle cannot cancel an overlap in the sum.
  EXPECT_NEAR(sum, area, 1e-12 * area);
  // Every segment is an element edge with the domain on its left; its reverse is an edge
  // only where it is a segment too (an open line).
  const EdgeMap edges = directedEdges(r);
  std::map<std::pair<unsigned, unsigned>, int> segs;
  for (unsigned k = 0; k < d.segmentCount(); ++k) ++segs[{d.seg[2 * k], d.seg[2 * k + 1]}];
  for (const auto& [s, count] : segs) {
    const auto it = edges.find(s);
    ASSERT_TRUE(it != edges.end()) << s.first << "-" << s.second;
    EXPECT_EQ(it->second.size(), 1u);
    // A wire segment is listed in one direction, so an element on its reverse would lie outside
    // the domain. Where the reverse is listed as well, both sides must have an element.
    const bool twin = segs.count({s.second, s.first}) > 0;
    EXPECT_EQ(edges.count({s.second, s.first}) > 0, twin) << s.first << "-" << s.second;
  }
  // Constrained Delaunay: across every edge that is no segment, the opposite node lies on or
  // outside the element's circumcircle (exact test). And each edge has at most one element
  // on each side.
  for (const auto& [edge, list] : edges) {
    ASSERT_EQ(list.size(), 1u);
    // Segments are forced into the mesh whether or not they are Delaunay, so they are exempt in
    // both directions.
    if (segs.count(edge) || segs.count({edge.second, edge.first})) continue;
    const auto other = edges.find({edge.second, edge.first});
    if (other == edges.end()) continue;
    const T_MESH_ELEM_D& e = r.elements[list[0]];
    const T_MESH_ELEM_D& f = r.elements[other->second[0]];
    // f shares two nodes with the edge, so exactly one of its three nodes passes the test below.
    unsigned opposite = 0;
    for (int i = 0; i < 3; ++i)
      if (f.aNodes[i] != edge.first && f.aNodes[i] != edge.second) opposite = f.aNodes[i];
    // incircle is positive for a point inside the circle, provided the triangle is
    // counter-clockwise, which the area check above has established. Zero is accepted because four
    // nodes on one circle, such as the corners of a square, allow either diagonal.
    ASSERT_LE(tri_engine::incircle(at(r, e.aNodes[0]), at(r, e.aNodes[1]), at(r, e.aNodes[2]), at(r, opposite)), 0.0);
  }
}

// Smallest angle at least 30 degrees, circumradius over shortest edge at most 1.
void expectQuality(const MeshRun& r) {
  for (int e = 0; e < r.elements.GetSize(); ++e) {
    // The 1e-9 absorbs rounding in the measured angle, since an element may sit right at the
    // bound.
    ASSERT_GE(smallestAngle(r, e), 30.0 - 1e-9) << e;
    const double* p[3];
    double shortest = HUGE_VAL, prod = 1.0;
    for (int i = 0; i < 3; ++i) p[i] = at(r, r.elements[e].aNodes[i]);
    for (int i = 0; i < 3; ++i) {
      const double l = std::hypot(p[(i + 1) % 3][0] - p[i][0], p[(i + 1) % 3][1] - p[i][1]);
      shortest = std::min(shortest, l);
      prod *= l;
    }
    // Circumradius as the product of the sides over four times the area. Sides 3, 4, 5 give 60 /
    // 24 = 2.5, and a ratio of 2.5 / 3 = 0.83. The shortest side faces the smallest angle t and
    // equals 2R sin t, so a ratio of 1 is the same bound as 30 degrees, reached by another
    // calculation.
    const double radius = prod / (4 * signedArea(r, e));
    ASSERT_LE(radius / shortest, 1.0 + 1e-9) << e;
  }
}

class GenTriaMesh : public meshtooltest::MessageBoxTest {};

// The corners run counter-clockwise, which puts the inside on the left of each segment, as
// expectContract requires. h is the seed spacing: 0.25 gives 4 segments a side.
MeshDomain unitSquare(double h) {
  MeshDomain d;
  zyrtest::addWire(d, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, h);
  return d;
}

}  // namespace

TEST_F(GenTriaMesh, DomainsAreCoveredExactlyWithQuality) {
  struct Case {
    const char* name;
    MeshDomain domain;
    // size is handed to gen_TriaMesh; area is the exact area of the polygon the seeds form, not of
    // a curve they approximate.
    double size, area;
  };
  std::vector<Case> cases;
  cases.push_back({"unit square, 4 seeds a side", unitSquare(0.25), 0.25, 1.0});
  {
    MeshDomain d = unitSquare(0.05);
    zyrtest::addWire(d, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}, 0.05);  // clockwise hole
    cases.push_back({"square with a square hole", d, 0.05, 0.75});
  }
  {
    MeshDomain d;
    // The spacing of 1e9 is far longer than a side, so the 64 points stay the only boundary nodes.
    zyrtest::addWire(d, zyrtest::circlePoints(0, 0, 1, 64, false), 1e9);
    // The side is 2 sin(pi/64), about 0.098, and the area 32 sin(2 pi/64), about 3.1365. Using pi
    // for the area would miss by 0.005, far outside the tolerance.
    cases.push_back({"regular 64-gon", d, 2 * std::sin(std::numbers::pi / 64), 32 * std::sin(2 * std::numbers::pi / 64)});
  }
  {
    MeshDomain d;
    zyrtest::addWire(d, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.1);
    cases.push_back({"L-shape", d, 0.1, 3.0});
  }
  cases.push_back({"H outline", zyrtest::hSection(4), 4, 8192});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshRun r = mesh(c.domain, c.size);
    expectContract(c.domain, r, c.area);
    expectQuality(r);
    EXPECT_TRUE(g_boxes.empty());
  }
}

TEST_F(GenTriaMesh, NoElementInAHole) {
  MeshDomain d = unitSquare(0.1);
  zyrtest::addWire(d, {{0.3, 0.3}, {0.3, 0.6}, {0.6, 0.6}, {0.6, 0.3}}, 0.1);
  const MeshRun r = mesh(d, 0.1);
  expectContract(d, r, 1.0 - 0.09);
  // Checks the hole directly by centroids. The hole is convex, so a triangle lying in it has its
  // centroid in it too.
  for (int e = 0; e < r.elements.GetSize(); ++e) {
    double cx = 0, cy = 0;
    for (int i = 0; i < 3; ++i) {
      cx += at(r, r.elements[e].aNodes[i])[0] / 3;
      cy += at(r, r.elements[e].aNodes[i])[1] / 3;
    }
    EXPECT_FALSE(cx > 0.3 && cx < 0.6 && cy > 0.3 && cy < 0.6) << e;
  }
}

TEST_F(GenTriaMesh, CrackHasElementsOnBothSides) {
  MeshDomain d = unitSquare(0.1);
  unsigned mid = 0;
  // The comparison is exact, so the seeding must produce 0.5 without rounding error. mid keeps 0
  // when nothing matches, which is why the assertion below rejects 0.
  for (unsigned i = 0; i < d.nodeCount(); ++i)
    if (d.xy[2 * i] == 0.0 && d.xy[2 * i + 1] == 0.5) mid = i;
  ASSERT_NE(mid, 0u);
  zyrtest::addOpenLine(d, mid, 0.5, 0.5, 5);
  const MeshRun r = mesh(d, 0.1);
  // The crack takes away no area, so the full 1.0 is still expected.
  expectContract(d, r, 1.0);  // checks both sides of every crack segment
  expectQuality(r);
}

TEST_F(GenTriaMesh, HardNodesAreVerticesWithTheirOwnSizes) {
  MeshDomain d = unitSquare(0.1);
  // Added after the wire, so the indexes below small are exactly the boundary nodes; the test
  // further down relies on this.
  const unsigned small = d.addNode(0.3, 0.5), automatic = d.addNode(0.7, 0.5);
  d.hard = {small, automatic};
  // A size of 0.0 leaves the choice to the mesher; a negative one is an error, as the error test
  // shows.
  d.hardSize = {0.01, 0.0};
  const MeshRun r = mesh(d, 0.1);
  expectContract(d, r, 1.0);
  // Edge lengths at each hard node.
  double longestAtSmall = 0, sumAtAutomatic = 0, shortestAtBoundary = HUGE_VAL;
  int elementsAtSmall = 0, elementsAtAutomatic = 0;
  for (int e = 0; e < r.elements.GetSize(); ++e)
    for (int i = 0; i < 3; ++i) {
      const unsigned v = r.elements[e].aNodes[i];
      // Visits the two edges that meet at v in this element. An edge inside the domain is
      // therefore met twice from v, once from each neighbouring element.
      for (int j = 1; j < 3; ++j) {
        const unsigned w = r.elements[e].aNodes[(i + j) % 3];
        const double l = std::hypot(at(r, v)[0] - at(r, w)[0], at(r, v)[1] - at(r, w)[1]);
        if (v == small) longestAtSmall = std::max(longestAtSmall, l);
        if (v == automatic) sumAtAutomatic += l;
        if (v < small && at(r, v)[0] > 0.8) shortestAtBoundary = std::min(shortestAtBoundary, l);
      }
      elementsAtSmall += v == small;
      elementsAtAutomatic += v == automatic;
    }
  EXPECT_GT(elementsAtSmall, 0);
  EXPECT_GT(elementsAtAutomatic, 0);
  // Twice the requested size leaves room for grading, yet stays well below the general size of
  // 0.1.
  EXPECT_LE(longestAtSmall, 2 * 0.01);
  // No other node takes the small size: neither the automatic hard node after it nor the
  // boundary nodes before it in the node list (those beyond the graded zone: x > 0.8).
  EXPECT_GT(sumAtAutomatic / (2 * elementsAtAutomatic), 2 * longestAtSmall);
  EXPECT_GT(shortestAtBoundary, 0.04);
}

TEST_F(GenTriaMesh, ErrorsShowTheKitTextsAndLeaveTheOutputs) {
  struct Case {
    const char* name;
    MeshDomain domain;
    double size;
    std::string text;
    std::vector<unsigned> failed;
  };
  // Starts with a line break because it follows a specific sentence; where there is none, it is
  // the whole text, line break included.
  const std::string msg6 = "\nPlease reduce the mesh size and try again.";
  std::vector<Case> cases;
  {
    MeshDomain d = unitSquare(0.25);
    // A segment takes two entries in seg, so dropping two opens the wire.
    d.seg.resize(d.seg.size() - 2);  // the last segment left out
    cases.push_back({"not closed", d, 0.25, "Boundary seeds are not closed.", {}});
  }
  {
    MeshDomain d = unitSquare(1.0);
    // With a spacing of 1.0 the bottom side is one segment, number 0, and the new node falls at
    // its middle. Hence the expected failed list {0}.
    d.hard = {d.addNode(0.5, 0.0)};  // on the bottom segment
    d.hardSize = {0.0};
    cases.push_back({"node inside a segment", d, 0.25,
                     "A node is located inside a edge, or two edges cross each other." + msg6, {0}});
  }
  {
    MeshDomain d;
    zyrtest::addWire(d, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 10);
    // One segment a side numbers the first square 0 to 3 and the second 4 to 7. Right side 1 meets
    // bottom side 4 at (2,1), and top side 2 meets left side 7 at (1,2), which gives {1, 2, 4, 7}.
    zyrtest::addWire(d, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 10);
    // The right and top sides of the first cross the bottom and left sides of the second.
    cases.push_back({"segments crossing", d, 0.5,
                     "A node is located inside a edge, or two edges cross each other." + msg6, {1, 2, 4, 7}});
  }
  {
    MeshDomain d = unitSquare(0.25);
    // Lies 1e-11 from the corner (1,0): not equal to it, but too near to be told apart as a node.
    d.hard = {d.addNode(1.0 + 1e-11, 0.0)};
    d.hardSize = {0.0};
    cases.push_back({"nodes too close", d, 0.25, "Two nodes are coincident, or too close from each other." + msg6, {}});
  }
  cases.push_back({"size not finite", unitSquare(0.25), std::nan(""), msg6, {}});
  // Triangles of side 1e-5 would number about 2.3e10 on the unit square, more than a 32-bit index
  // can hold.
  cases.push_back({"too many elements", unitSquare(0.25), 1e-5, msg6, {}});
  {
    MeshDomain d = unitSquare(0.25);
    d.hard = {d.addNode(0.5, 0.5)};
    d.hardSize = {-1.0};
    cases.push_back({"negative hard-node size", d, 0.25, msg6, {}});
  }
  {
    MeshDomain d = unitSquare(0.25);
    // Replaces the end node of the first segment; the square has 16 nodes, so 99 is out of range.
    d.seg[1] = 99;
    cases.push_back({"a segment naming no node", d, 0.25,
                     "1. A boundary segment names a node that does not exist.\n2. Check the connectivity.", {}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_boxes.clear();
    // Runs with marked outputs. The 77 put into failed appears in none of the expected lists, so
    // an error must replace that list even though nodes and elements stay.
    const MeshRun r = mesh(c.domain, c.size, nullptr, true);
    EXPECT_EQ(r.answer, -1);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, c.text);
    EXPECT_EQ(g_boxes[0].caption, "Error Message");
    EXPECT_EQ(g_boxes[0].style, 48u);
    std::vector<unsigned> failed;
    for (int i = 0; i < r.failed.GetSize(); ++i) failed.push_back(r.failed[i]);
    EXPECT_EQ(failed, c.failed);
    // Nodes and elements as they were.
    ASSERT_EQ(r.nodes.size(), c.domain.nodeCount());
    for (unsigned i = 0; i < c.domain.nodeCount(); ++i) EXPECT_EQ(r.nodes[i].xy[0], c.domain.xy[2 * i]);
    ASSERT_EQ(r.elements.GetSize(), 1);
    EXPECT_EQ(r.elements[0].nType, 9);
  }
}

// Matrices of another number of rows than 2 are refused before the engine runs.
TEST_F(GenTriaMesh, MatricesOfOtherThanTwoRowsAreRefused) {
  const MeshDomain d = unitSquare(0.25);
  // Each matrix is wrong once on its own and once together with the other, so neither check can
  // stand in for the other.
  for (const auto& [coordinateRows, connectivityRows] : {std::pair{3u, 2u}, std::pair{2u, 3u}, std::pair{3u, 3u}}) {
    SCOPED_TRACE(std::to_string(coordinateRows) + " and " + std::to_string(connectivityRows) + " rows");
    g_boxes.clear();
    cm2::dense2D<double> coords(coordinateRows, d.nodeCount());
    cm2::dense2D<unsigned int> conn(connectivityRows, d.segmentCount());
    for (unsigned i = 0; i < d.nodeCount(); ++i)
      for (unsigned k = 0; k < 2; ++k) coords(k, i) = d.xy[2 * i + k];
    for (unsigned j = 0; j < d.segmentCount(); ++j)
      for (unsigned k = 0; k < 2; ++k) conn(k, j) = d.seg[2 * j + k];
    // Three default nodes, unrelated to the domain, serve to show that the refusal leaves the
    // list's length alone.
    std::vector<Mesh_Packet_2D::I_Node> nodes(3);
    CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elements;
    CArray<unsigned int, unsigned int> failed;
    std::vector<int> hard;
    std::vector<double> sizes;
    EXPECT_EQ(CBaseMeshTool::gen_TriaMesh(nodes, hard, sizes, elements, coords, conn, 0.25, nullptr, failed), -1);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text,
              "1. The coordinates and the boundary connectivity must have 2 rows.\n2. Check the input matrices.");
    EXPECT_EQ(nodes.size(), 3u);
    EXPECT_EQ(elements.GetSize(), 0);
  }
}

TEST_F(GenTriaMesh, StopAnswersZeroWithNothingChanged) {
  // The poll counter is a global shared by the tests, so it is reset before the run.
  g_polls = 0;
  const MeshDomain d = unitSquare(0.05);
  const MeshRun r = mesh(d, 0.05, &stopNow, true);
  EXPECT_EQ(r.answer, 0);
  EXPECT_GT(g_polls, 0);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(r.nodes.size(), d.nodeCount());
  ASSERT_EQ(r.elements.GetSize(), 1);
  // The marked entry remains: a stop leaves failed alone, whereas an error rewrites it.
  EXPECT_EQ(r.failed.GetSize(), 1);
}

TEST_F(GenTriaMesh, StopDuringRefinement) {
  // stopAtThirdPoll compares with exactly 3, so a count left over from another test would make it
  // stop early or not at all.
  g_polls = 0;
  const MeshDomain d = unitSquare(0.005);  // some 10^5 insertions, a poll every few thousand
  const MeshRun r = mesh(d, 0.005, &stopAtThirdPoll, true);
  EXPECT_EQ(r.answer, 0);
  // Exactly 3 also shows that the callback is not asked again once it has answered true.
  EXPECT_EQ(g_polls, 3);
  EXPECT_EQ(r.nodes.size(), d.nodeCount());
  EXPECT_EQ(r.elements.GetSize(), 1);
}

TEST_F(GenTriaMesh, TwoRunsAreIdentical) {
  MeshDomain d = zyrtest::squareWithCircularHole(0.02);
  d.hard = {d.addNode(0.15, 0.2)};
  d.hardSize = {0.004};
  const MeshRun a = mesh(d, 0.02), b = mesh(d, 0.02);
  ASSERT_EQ(a.answer, 1);
  ASSERT_EQ(a.nodes.size(), b.nodes.size());
  // 16 bytes are the two coordinates. Comparing bytes lets not even a difference in the last bit
  // pass.
  for (size_t i = 0; i < a.nodes.size(); ++i) ASSERT_EQ(std::memcmp(a.nodes[i].xy, b.nodes[i].xy, 16), 0);
  ASSERT_EQ(a.elements.GetSize(), b.elements.GetSize());
  for (int e = 0; e < a.elements.GetSize(); ++e) ASSERT_EQ(a.elements[e].IsEqualElem(b.elements[e]), 1);
  // The circumference over the spacing is 62.8, rounded up to 63 sides. The hole is that polygon
  // of radius 0.2, with area 0.5 * 63 * 0.04 * sin(2 pi/63), about 0.1255; the circle's 0.1257
  // would fail the tolerance.
  const int n = static_cast<int>(std::ceil(2 * std::numbers::pi * 0.2 / 0.02));  // the hole's sides
  expectContract(d, a, 1.0 - 0.5 * n * 0.04 * std::sin(2 * std::numbers::pi / n));
}

TEST_F(GenTriaMesh, TouchesNoFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zyrbase_gen_tria_mesh";
  std::filesystem::create_directories(dir);
  const std::filesystem::path cwd = std::filesystem::current_path();
  // A relative file name resolves against the current directory, so the run has to happen inside
  // the scratch one.
  std::filesystem::current_path(dir);
  { std::ofstream("WIN32 TRIAMESH.log") << "the host's own file\n"; }
  const MeshRun r = mesh(unitSquare(0.25), 0.25);
  // Looked up before the clean-up, which deletes the file. The old directory is restored first,
  // since Windows does not remove a directory that is a process's current one.
  const bool kept = std::filesystem::exists("WIN32 TRIAMESH.log");
  std::filesystem::current_path(cwd);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(r.answer, 1);
  EXPECT_TRUE(kept);
}
