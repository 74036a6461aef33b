// CBaseMeshTool::Merge2DMesh and Simplify: coincident nodes merged into the lowest-numbered
// kept node in reach, unused nodes dropped, the rest renumbered without gaps, the two maps
// telling every change, node records and higher-order elements carried whole.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "zyrbase/mesh/BaseMeshTool.h"

namespace {

using Nodes = CArray<T_MESH_NODE_D, T_MESH_NODE_D&>;
using Elems = CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>;

void addNode(Nodes& nodes, double x, double y, int tag = 0) {
  T_MESH_NODE_D n;
  n.x = x;
  n.y = y;
  n.z = 1.5;
  n.nAttr = 10 + tag;
  n.nReserve[2] = tag;
  nodes.Add(n);
}

void addElem(Elems& elems, int type, std::initializer_list<unsigned> v) {
  T_MESH_ELEM_D e;
  e.Initialize();
  e.nType = type;
  for (unsigned k : v) e.aNodes.Add(k);
  elems.Add(e);
}

std::map<unsigned, unsigned> entries(const CMeshIndexMap& m) {
  std::map<unsigned, unsigned> out;
  POSITION pos = m.GetStartPosition();
  unsigned k = 0, v = 0;
  while (pos) {
    m.GetNextAssoc(pos, k, v);
    out[k] = v;
  }
  return out;
}

std::vector<unsigned> nodesOf(const T_MESH_ELEM_D& e) {
  std::vector<unsigned> v;
  for (int k = 0; k < e.aNodes.GetSize(); ++k) v.push_back(e.aNodes[k]);
  return v;
}

// Two triangles meshed apart over the shared edge: nodes 3 and 4 repeat nodes 1 and 2.
void twoTriangles(Nodes& nodes, Elems& elems) {
  const double xy[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 6; ++i) addNode(nodes, xy[i][0], xy[i][1], i);
  addElem(elems, 5, {0, 1, 2});
  addElem(elems, 5, {3, 4, 5});
}

}  // namespace

TEST(Merge2DMesh, TwoTrianglesSharingAnEdgeKeepFourNodes) {
  Nodes nodes;
  Elems elems;
  twoTriangles(nodes, elems);
  CMeshIndexMap merged, moved;
  ASSERT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1e-6, 0), 1);
  ASSERT_EQ(nodes.GetSize(), 4);
  EXPECT_EQ(entries(merged), (std::map<unsigned, unsigned>{{3, 1}, {4, 2}}));
  EXPECT_EQ(entries(moved), (std::map<unsigned, unsigned>{{5, 3}}));
  EXPECT_EQ(nodesOf(elems[0]), (std::vector<unsigned>{0, 1, 2}));
  EXPECT_EQ(nodesOf(elems[1]), (std::vector<unsigned>{1, 2, 3}));
  // Node 5 became node 3 with its own record: position and the host's ints.
  EXPECT_EQ(nodes[3].x, 1.0);
  EXPECT_EQ(nodes[3].y, 1.0);
  EXPECT_EQ(nodes[3].z, 1.5);
  EXPECT_EQ(nodes[3].nAttr, 15);
  EXPECT_EQ(nodes[3].nReserve[2], 5);
  EXPECT_EQ(nodes[1].nReserve[2], 1);
}

// The same with quadrilaterals, whose rows hold no repeat of their first node: each kept
// node keeps its own record.
TEST(Merge2DMesh, TwoQuadrilateralsSharingAnEdgeKeepSixNodes) {
  Nodes nodes;
  Elems elems;
  const double xy[8][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {1, 1}};
  for (int i = 0; i < 8; ++i) addNode(nodes, xy[i][0], xy[i][1], i);
  addElem(elems, 9, {0, 1, 2, 3});
  addElem(elems, 9, {4, 5, 6, 7});
  CMeshIndexMap merged, moved;
  ASSERT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1e-6, 0), 1);
  ASSERT_EQ(nodes.GetSize(), 6);
  EXPECT_EQ(entries(merged), (std::map<unsigned, unsigned>{{4, 1}, {7, 2}}));
  EXPECT_EQ(entries(moved), (std::map<unsigned, unsigned>{{5, 4}, {6, 5}}));
  EXPECT_EQ(nodesOf(elems[0]), (std::vector<unsigned>{0, 1, 2, 3}));
  EXPECT_EQ(nodesOf(elems[1]), (std::vector<unsigned>{1, 4, 5, 2}));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(nodes[k].nReserve[2], (std::vector<int>{0, 1, 2, 3, 5, 6})[k]) << k;
}

TEST(Merge2DMesh, NothingCoincidentChangesNothing) {
  Nodes nodes;
  Elems elems;
  addNode(nodes, 0, 0);
  addNode(nodes, 1, 0);
  addNode(nodes, 0, 1);
  addNode(nodes, 5, 5);  // used by nothing, but nothing is merged either
  addElem(elems, 5, {0, 1, 2});
  CMeshIndexMap merged, moved;
  EXPECT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1e-6, 0), 1);
  EXPECT_EQ(nodes.GetSize(), 4);
  EXPECT_TRUE(merged.IsEmpty());
  EXPECT_TRUE(moved.IsEmpty());
}

TEST(Merge2DMesh, AnUnusedNodeGoesAndTheNextKeptNodeTakesItsNumber) {
  Nodes nodes;
  Elems elems;
  addNode(nodes, 0, 0);
  addNode(nodes, 1, 0);
  addNode(nodes, 0, 1);
  addNode(nodes, 7, 7);  // 3: unused
  addNode(nodes, 1, 0);  // 4: repeats 1
  addNode(nodes, 2, 0);
  addNode(nodes, 2, 1);
  addElem(elems, 5, {0, 1, 2});
  addElem(elems, 5, {4, 5, 6});
  CMeshIndexMap merged, moved;
  ASSERT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1e-6, 0), 1);
  EXPECT_EQ(nodes.GetSize(), 5);
  EXPECT_EQ(entries(merged), (std::map<unsigned, unsigned>{{3, 3}, {4, 1}}));
  EXPECT_EQ(entries(moved), (std::map<unsigned, unsigned>{{5, 3}, {6, 4}}));
  EXPECT_EQ(nodesOf(elems[1]), (std::vector<unsigned>{1, 3, 4}));
  EXPECT_EQ(nodes[3].x, 2.0);
}

TEST(Merge2DMesh, EachNodeJoinsTheLowestNumberedKeptNodeInReach) {
  // At tolerance 1: 1 joins 0; 2 is 1.5 from 0 and 1 is gone, so 2 stays; 3 lies exactly 1
  // from 2 and joins it (the tolerance is inclusive); 4 lies 0.9 from both 0 and 2 and joins 0.
  Nodes nodes;
  Elems elems;
  for (double x : {0.0, 0.75, 1.5, 2.5}) addNode(nodes, x, 0);
  addNode(nodes, 0.75, 0.5);
  addElem(elems, 5, {0, 1, 2});
  addElem(elems, 5, {2, 3, 4});
  CMeshIndexMap merged, moved;
  ASSERT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1.0, 0), 1);
  EXPECT_EQ(entries(merged), (std::map<unsigned, unsigned>{{1, 0}, {3, 1}, {4, 0}}));
  EXPECT_EQ(entries(moved), (std::map<unsigned, unsigned>{{2, 1}}));
  EXPECT_EQ(nodes.GetSize(), 2);
}

TEST(Merge2DMesh, ABadToleranceIsRefusedWithTheArraysUnchanged) {
  for (double tol : {-1e-6, std::nan(""), std::numeric_limits<double>::infinity()}) {
    Nodes nodes;
    Elems elems;
    twoTriangles(nodes, elems);
    CMeshIndexMap merged, moved;
    EXPECT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, tol, 0), 0) << tol;
    EXPECT_EQ(nodes.GetSize(), 6);
    EXPECT_EQ(nodesOf(elems[1]), (std::vector<unsigned>{3, 4, 5}));
    EXPECT_TRUE(merged.IsEmpty() && moved.IsEmpty());
  }
  // An element naming no node.
  Nodes nodes;
  Elems elems;
  twoTriangles(nodes, elems);
  addElem(elems, 9, {0, 1, 2, 60});
  CMeshIndexMap merged, moved;
  EXPECT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1e-6, 0), 0);
  EXPECT_EQ(nodes.GetSize(), 6);
}

// An element with fewer nodes than its type carries, or of an unknown type with no node at
// all, is refused before anything changes.
TEST(Merge2DMesh, AnElementShortOfTheNodesOfItsTypeIsRefused) {
  const struct { int type, nodes; } cases[] = {{5, 2}, {9, 3}, {22, 5}, {23, 7}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Nodes nodes;
    Elems elems;
    twoTriangles(nodes, elems);
    T_MESH_ELEM_D e;
    e.Initialize();
    e.nType = c.type;
    for (int k = 0; k < c.nodes; ++k) e.aNodes.Add(static_cast<unsigned>(k % 6));
    elems.Add(e);
    for (int higherOrder : {0, 1}) {
      CMeshIndexMap merged, moved;
      EXPECT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1e-6, higherOrder), 0);
      EXPECT_EQ(nodes.GetSize(), 6);
      EXPECT_EQ(nodesOf(elems[1]), (std::vector<unsigned>{3, 4, 5}));
      EXPECT_TRUE(merged.IsEmpty() && moved.IsEmpty());
    }
  }
}

// Six- and eight-node elements carry all their nodes, with the flag and without it.
TEST(Merge2DMesh, HigherOrderElementsCarryAllTheirNodes) {
  for (int higherOrder : {1, 0}) {
    SCOPED_TRACE(higherOrder);
    Nodes nodes;
    Elems elems;
    // A quadratic triangle 0..5 and, after a repeat of its node 1 at 6, an eight-node
    // quadrilateral 6..13 sharing nothing else; a plain triangle and quadrilateral too.
    const double tri[6][2] = {{0, 0}, {2, 0}, {0, 2}, {1, 0}, {1, 1}, {0, 1}};
    for (auto& p : tri) addNode(nodes, p[0], p[1]);
    const double quad[8][2] = {{2, 0}, {4, 0}, {4, 2}, {2, 2}, {3, 0}, {4, 1}, {3, 2}, {2, 1}};
    for (auto& p : quad) addNode(nodes, p[0], p[1]);
    addNode(nodes, 10, 10);  // 14
    addNode(nodes, 11, 10);
    addNode(nodes, 11, 11);
    addNode(nodes, 10, 11);
    addElem(elems, 22, {0, 1, 2, 3, 4, 5});
    addElem(elems, 23, {6, 7, 8, 9, 10, 11, 12, 13});
    addElem(elems, 5, {14, 15, 16});
    addElem(elems, 9, {14, 15, 16, 17});
    CMeshIndexMap merged, moved;
    ASSERT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1e-6, higherOrder), 1);
    EXPECT_EQ(nodes.GetSize(), 17);
    EXPECT_EQ(entries(merged), (std::map<unsigned, unsigned>{{6, 1}}));
    EXPECT_EQ(nodesOf(elems[0]), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(nodesOf(elems[1]), (std::vector<unsigned>{1, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(nodesOf(elems[2]), (std::vector<unsigned>{13, 14, 15}));
    EXPECT_EQ(nodesOf(elems[3]), (std::vector<unsigned>{13, 14, 15, 16}));
    // Every element node still sits where it did.
    EXPECT_EQ(nodes[12].x, 2.0);
    EXPECT_EQ(nodes[12].y, 1.0);
  }
}

// An element of a type the merge does not know carries what it has: up to eight nodes with
// the higher-order flag, four without it (the rest are left as they were).
TEST(Merge2DMesh, AnElementOfUnknownTypeCarriesWhatTheRowsHold) {
  for (int higherOrder : {1, 0}) {
    SCOPED_TRACE(higherOrder);
    Nodes nodes;
    Elems elems;
    twoTriangles(nodes, elems);  // nodes 3 and 4 repeat 1 and 2; 5 becomes 3
    addElem(elems, 0, {5, 4, 3, 0, 3, 5});
    CMeshIndexMap merged, moved;
    ASSERT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1e-6, higherOrder), 1);
    EXPECT_EQ(nodes.GetSize(), 4);
    EXPECT_EQ(nodesOf(elems[2]),
              higherOrder ? (std::vector<unsigned>{3, 2, 1, 0, 1, 3}) : (std::vector<unsigned>{3, 2, 1, 0, 3, 5}));
  }
}

TEST(Simplify, TheKeepMapKeepsAnUnusedNodeAndTheSecondConnectivityIsRenumbered) {
  cm2::dense2D<double> coords(3, 4);
  for (unsigned i = 0; i < 4; ++i) coords(0, i) = i;
  cm2::dense1D<unsigned int> mergedIndices(4);
  for (unsigned i = 0; i < 4; ++i) mergedIndices[i] = i;
  cm2::dense2D<unsigned int> conn(1, 1), conn2(1, 1);
  conn(0, 0) = 3;
  conn2(0, 0) = 2;
  CMeshIndexMap merged, moved, keep;
  keep[1] = 0;
  CBaseMeshTool::Simplify(coords, mergedIndices, conn, conn2, merged, moved, &keep);
  ASSERT_EQ(coords.cols(), 3u);
  EXPECT_EQ(entries(merged), (std::map<unsigned, unsigned>{{0, 0}}));
  EXPECT_EQ(entries(moved), (std::map<unsigned, unsigned>{{1, 0}, {2, 1}, {3, 2}}));
  EXPECT_EQ(conn(0, 0), 2u);
  EXPECT_EQ(conn2(0, 0), 1u);
  EXPECT_EQ(coords(0, 2), 3.0);
}

TEST(Simplify, ANodeMergedIntoAnotherThatGoesPointsWhereThatOnePoints) {
  // Node 2 joined node 1, which no element uses: both go, and both name the next kept node.
  cm2::dense2D<double> coords(3, 4);
  cm2::dense1D<unsigned int> mergedIndices(4);
  for (unsigned i = 0; i < 4; ++i) mergedIndices[i] = i;
  mergedIndices[2] = 1;
  cm2::dense2D<unsigned int> conn(2, 1), none;
  conn(0, 0) = 0;
  conn(1, 0) = 3;
  CMeshIndexMap merged, moved;
  CBaseMeshTool::Simplify(coords, mergedIndices, conn, none, merged, moved, nullptr);
  EXPECT_EQ(entries(merged), (std::map<unsigned, unsigned>{{1, 1}, {2, 1}}));
  EXPECT_EQ(entries(moved), (std::map<unsigned, unsigned>{{3, 1}}));
  EXPECT_EQ(conn(1, 0), 1u);
}

// Merged indices handed in by a caller's own merge may name a later node, or reach the kept
// node through one that went as well. Worked by hand: the kept nodes in ascending order
// take 0, 1, 2, ...
struct LaterTargetCase {
  const char* what;
  std::vector<unsigned> mergedIndices;
  std::vector<unsigned> used;  // the connectivity, one row
  std::map<unsigned, unsigned> merged, moved;
};

TEST(Simplify, ANodeMergedIntoALaterNodeNamesThatNodesNewNumber) {
  const LaterTargetCase cases[] = {
      // 2 and 3 are kept as 0 and 1; 0 and 1 both joined 3.
      {"two into one later node", {3, 3, 2, 3}, {2, 3}, {{0, 1}, {1, 1}}, {{2, 0}, {3, 1}}},
      // 0, 3 and 4 are kept as 0, 1 and 2; 2 joined 1, which joined 4.
      {"through a node that went", {0, 4, 1, 3, 4}, {0, 3, 4}, {{1, 2}, {2, 2}}, {{3, 1}, {4, 2}}},
      // 0 joined 1, which no element uses: both name the next kept node, 2 (new 0).
      {"into a later unused node", {1, 1, 2}, {2}, {{0, 0}, {1, 0}}, {{2, 0}}},
      // A circular merge names what it was given, and the call ends.
      {"circular", {1, 0, 2}, {2}, {{0, 1}, {1, 0}}, {{2, 0}}},
  };
  for (const LaterTargetCase& c : cases) {
    const unsigned n = static_cast<unsigned>(c.mergedIndices.size());
    cm2::dense2D<double> coords(3, n);
    for (unsigned i = 0; i < n; ++i) coords(0, i) = 10.0 * i;
    cm2::dense1D<unsigned int> mergedIndices(n);
    for (unsigned i = 0; i < n; ++i) mergedIndices[i] = c.mergedIndices[i];
    cm2::dense2D<unsigned int> conn(1, static_cast<unsigned>(c.used.size())), none;
    for (unsigned k = 0; k < c.used.size(); ++k) conn(0, k) = c.used[k];
    CMeshIndexMap merged, moved;
    CBaseMeshTool::Simplify(coords, mergedIndices, conn, none, merged, moved, nullptr);
    EXPECT_EQ(entries(merged), c.merged) << c.what;
    EXPECT_EQ(entries(moved), c.moved) << c.what;
    ASSERT_EQ(coords.cols(), c.used.size()) << c.what;
    for (unsigned k = 0; k < c.used.size(); ++k) {
      EXPECT_EQ(conn(0, k), k) << c.what;
      EXPECT_EQ(coords(0, k), 10.0 * c.used[k]) << c.what;
    }
  }
}

TEST(Simplify, EveryMergedNodeNamesTheNewNumberOfItsKeptNode) {
  // Random merges of nodes into kept nodes before or after them; the reference is a brute
  // force rank of the kept nodes.
  std::mt19937 rng(20261228);
  for (int run = 0; run < 300; ++run) {
    const unsigned n = 2 + rng() % 30;
    std::vector<char> kept(n);
    std::vector<unsigned> keptList;
    for (unsigned i = 0; i < n; ++i)
      if ((kept[i] = rng() % 2 == 0)) keptList.push_back(i);
    if (keptList.empty()) continue;
    cm2::dense1D<unsigned int> mergedIndices(n);
    for (unsigned i = 0; i < n; ++i) mergedIndices[i] = kept[i] ? i : keptList[rng() % keptList.size()];
    cm2::dense2D<double> coords(3, n);
    for (unsigned i = 0; i < n; ++i) coords(1, i) = i;
    cm2::dense2D<unsigned int> conn(1, static_cast<unsigned>(keptList.size())), none;
    for (unsigned k = 0; k < keptList.size(); ++k) conn(0, k) = keptList[k];
    CMeshIndexMap merged, moved;
    CBaseMeshTool::Simplify(coords, mergedIndices, conn, none, merged, moved, nullptr);
    std::map<unsigned, unsigned> rank;
    for (unsigned k = 0; k < keptList.size(); ++k) rank[keptList[k]] = k;
    const std::map<unsigned, unsigned> m = entries(merged);
    for (unsigned i = 0; i < n; ++i) {
      if (kept[i]) continue;
      ASSERT_EQ(m.count(i), 1u) << "run " << run << " node " << i;
      EXPECT_EQ(m.at(i), rank[mergedIndices[i]]) << "run " << run << " node " << i;
      EXPECT_EQ(coords(1, m.at(i)), static_cast<double>(mergedIndices[i])) << "run " << run << " node " << i;
    }
  }
}

TEST(Merge2DMesh, NodesOfNoFinitePositionAreNeverMerged) {
  Nodes nodes;
  Elems elems;
  addNode(nodes, 0, 0);
  addNode(nodes, 1, 0);
  addNode(nodes, std::nan(""), 0);
  addNode(nodes, std::nan(""), 0);
  addNode(nodes, 1, 0);  // 4: repeats 1
  addElem(elems, 9, {0, 1, 2, 3});
  addElem(elems, 5, {0, 4, 3});
  CMeshIndexMap merged, moved;
  ASSERT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, 1e-6, 0), 1);
  EXPECT_EQ(nodes.GetSize(), 4);
  EXPECT_EQ(entries(merged), (std::map<unsigned, unsigned>{{4, 1}}));
  EXPECT_EQ(nodesOf(elems[1]), (std::vector<unsigned>{0, 1, 3}));
}

// Many nodes in boxes of every shape, a third of them repeated within the tolerance of an
// earlier node (a seam between domains meshed apart) or placed just beyond it: the merge
// matches a comparison of every pair for the lowest-numbered kept node in reach. The
// tolerance is a good part of the spacing, so that many repeats fall in a neighbouring cell.
TEST(Merge2DMesh, ManyNodesMergeAsAComparisonOfEveryPairWould) {
  struct Box {
    const char* name;
    double x0, y0, w, h;
  } boxes[] = {
      {"wide strip", 0, 0, 100, 3},  {"tall strip", 0, 0, 2, 80},          {"square", -5, -5, 10, 10},
      {"far away", 1e4, -2e4, 7, 5}, {"one line of nodes", 0, 1, 60, 0.0}, {"one column", 3, 0, 0.0, 40},
  };
  const unsigned n = 1500;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    const double spacing = b.w > 0 && b.h > 0 ? std::sqrt(b.w * b.h / n) : (b.w + b.h) / n;
    const double tol = 0.3 * spacing;
    std::vector<std::pair<double, double>> xy;
    while (xy.size() < n) {
      if (xy.size() > 10 && rng() % 3 == 0) {
        // Near an earlier node: within the tolerance, or a little beyond it.
        const auto& p = xy[rng() % xy.size()];
        const double r = tol * (rng() % 4 == 0 ? 1.02 + unit(rng) : 0.98 * unit(rng));
        const double t = 6.283185307179586 * unit(rng);
        double dx = r * std::cos(t), dy = r * std::sin(t);
        if (b.h == 0) dx = dx < 0 ? -r : r, dy = 0;
        if (b.w == 0) dy = dy < 0 ? -r : r, dx = 0;
        xy.push_back({p.first + dx, p.second + dy});
      } else {
        xy.push_back({b.x0 + b.w * unit(rng), b.y0 + b.h * unit(rng)});
      }
    }
    // The reference: node by node, the lowest-numbered kept node within the tolerance.
    std::vector<unsigned> to(n);
    for (unsigned i = 0; i < n; ++i) {
      to[i] = i;
      for (unsigned j = 0; j < i; ++j)
        if (to[j] == j && std::hypot(xy[i].first - xy[j].first, xy[i].second - xy[j].second) <= tol) {
          to[i] = j;
          break;
        }
    }
    std::vector<unsigned> rank(n, 0);
    unsigned kept = 0;
    for (unsigned i = 0; i < n; ++i)
      if (to[i] == i) rank[i] = kept++;
    ASSERT_LT(kept, n - 300);  // plenty of merges
    ASSERT_GT(kept, n / 2);    // and plenty of nodes kept apart

    Nodes nodes;
    Elems elems;
    for (unsigned i = 0; i < n; ++i) addNode(nodes, xy[i].first, xy[i].second, static_cast<int>(i));
    // The elements take the merged nodes first, so the first entries are rewritten too.
    std::vector<unsigned> order;
    for (int merging : {1, 0})
      for (unsigned i = 0; i < n; ++i)
        if ((to[i] != i) == (merging == 1)) order.push_back(i);
    for (unsigned i = 0; i + 2 < n; i += 3) addElem(elems, 5, {order[i], order[i + 1], order[i + 2]});
    CMeshIndexMap merged, moved;
    ASSERT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, tol, 0), 1);
    ASSERT_EQ(nodes.GetSize(), static_cast<int>(kept));
    std::map<unsigned, unsigned> wantMerged, wantMoved;
    for (unsigned i = 0; i < n; ++i) {
      if (to[i] != i)
        wantMerged[i] = rank[to[i]];
      else if (rank[i] != i)
        wantMoved[i] = rank[i];
    }
    EXPECT_EQ(entries(merged), wantMerged);
    EXPECT_EQ(entries(moved), wantMoved);
    for (unsigned j = 0; j < n / 3; ++j)
      for (unsigned k = 0; k < 3; ++k)
        EXPECT_EQ(elems[static_cast<int>(j)].aNodes[static_cast<int>(k)], rank[to[order[3 * j + k]]]);
    for (unsigned i = 0; i < n; ++i)
      if (to[i] == i) {
        EXPECT_EQ(nodes[static_cast<int>(rank[i])].x, xy[i].first);
        EXPECT_EQ(nodes[static_cast<int>(rank[i])].nReserve[2], static_cast<int>(i));
      }
  }
}

// Nodes a few units of the last place apart, far from the origin and near it, with a tolerance
// of one to four such units: the coordinates of one seam computed along two paths. Every node
// within the tolerance of a kept node joins the lowest-numbered one, as a comparison of every
// pair finds. (The grid measured a node's place in its cell from the box corner plus the
// cell's offset, rounded at the size of the coordinates rather than of the box, and so skipped
// the neighbouring cell of a partner one tolerance away: a node was left beside it.)
TEST(Merge2DMesh, NodesAFewUlpsApartMergeAsAComparisonOfEveryPairWould) {
  std::mt19937_64 rng(3);
  for (const double base : {1e7, 3e5, 12345.678, 1.0}) {
    const double ulp = std::nextafter(base, 2 * base) - base;
    for (int run = 0; run < 400; ++run) {
      const unsigned n = 30 + static_cast<unsigned>(rng() % 11);
      const unsigned spread = 2 + static_cast<unsigned>(rng() % 19);
      const double tol = ulp * static_cast<double>(1 + rng() % 4);
      std::vector<std::pair<double, double>> xy(n);
      for (auto& p : xy) {
        p.first = base + ulp * static_cast<double>(rng() % spread);
        p.second = 0.3 * base + (rng() % 2 ? ulp * static_cast<double>(rng() % spread) : 0.0);
      }
      // The reference: node by node, the lowest-numbered kept node within the tolerance.
      std::vector<unsigned> to(n), rank(n, 0);
      unsigned kept = 0;
      for (unsigned i = 0; i < n; ++i) {
        to[i] = i;
        for (unsigned j = 0; j < i && to[i] == i; ++j) {
          const double dx = xy[i].first - xy[j].first, dy = xy[i].second - xy[j].second;
          if (to[j] == j && dx * dx + dy * dy <= tol * tol) to[i] = j;
        }
        if (to[i] == i) rank[i] = kept++;
      }
      Nodes nodes;
      Elems elems;
      for (unsigned i = 0; i < n; ++i) addNode(nodes, xy[i].first, xy[i].second);
      for (unsigned i = 0; i < n; ++i) addElem(elems, 5, {i, i, i});
      CMeshIndexMap merged, moved;
      ASSERT_EQ(CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, tol, 0), 1);
      std::map<unsigned, unsigned> want;
      for (unsigned i = 0; i < n; ++i)
        if (to[i] != i) want[i] = rank[to[i]];
      ASSERT_EQ(entries(merged), want) << "base " << base << ", run " << run;
      ASSERT_EQ(nodes.GetSize(), static_cast<int>(kept));
    }
  }
}
