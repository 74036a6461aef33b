// Mesh records, the Esc-key poll, the seed ratios of an edge and the packet of a planar area.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"
#include "zyrbase/mesh/Mesh_GeomUtil.h"
#include "zyrbase/platform/KeyPoll.h"

namespace {

// The line starts at (1, 2) and not at the origin, so a length or ratio taken from raw coordinates
// instead of their difference would show. With length 2 its ends lie at x = 1 and x = 3, which the
// vertex checks further down rely on.
T_LINE_G straightLine(double length) {
  T_LINE_G line;
  line.Set(T_POINT3D(1.0, 2.0, 0.0), T_POINT3D(1.0 + length, 2.0, 0.0));
  return line;
}

// Only the size is set; nDivision keeps its default, as method 0 works from dElemSize. byCount
// below is the mirror image.
MESHSIZEINFO bySize(double size) {
  MESHSIZEINFO info;
  info.nMethod = 0;
  info.dElemSize = size;
  return info;
}

MESHSIZEINFO byCount(int count) {
  MESHSIZEINFO info;
  info.nMethod = 1;
  info.nDivision = count;
  return info;
}

std::vector<double> ratiosOf(const CArray<double, double>& a) {
  std::vector<double> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
  return out;
}

// Ratios i / n for i < n and exactly 1 at the end.
std::vector<double> evenRatios(int n) {
  // n segments give n + 1 entries: n = 4 yields 0, 0.25, 0.5, 0.75, 1.
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<double>(i) / n);
  out.push_back(1.0);
  return out;
}

}  // namespace

TEST(MeshRatios, DivisionBySizeCountsSegmentsOfTheLength) {
  // With size 3 the count is the quotient rounded up, but at least 1 and with a little slack above
  // a whole number: 10 / 3 = 3.33 gives 4, and length 0 still gives one segment. 9.00002 / 3 =
  // 3.0000067 stays at 3, while 9.0001 / 3 = 3.000033 becomes 4, so the slack on the quotient must
  // lie between those two excesses.
  struct Case {
    double length;
    int count;
  } cases[] = {{10.0, 4}, {9.0, 3}, {8.999999, 3}, {1.0, 1}, {0.0, 1}, {9.00002, 3}, {9.0001, 4}, {3.0, 1}};
  for (const Case& c : cases) {
    CArray<double, double> ratios;
    ratios.Add(42.0);  // emptied first
    ASSERT_TRUE(CMeshGeomUtil::make_RatioArray(ratios, straightLine(c.length), bySize(3.0))) << c.length;
    const std::vector<double> got = ratiosOf(ratios);
    const std::vector<double> want = evenRatios(c.count);
    ASSERT_EQ(got.size(), want.size()) << c.length;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-15) << c.length << " entry " << i;
    // The end is compared without tolerance: the last ratio has to be 1 itself, not a quotient or
    // sum that lands beside it.
    EXPECT_EQ(got.back(), 1.0);
  }
}

// Length 0 is accepted here too, since nothing is divided by a size. Count 0 is valid and yields
// the single ratio 1 without a starting 0, whereas count 1 yields 0 and 1.
TEST(MeshRatios, DivisionByCountIgnoresTheLength) {
  for (int count = 0; count <= 4; ++count) {
    for (double length : {0.0, 7.5, 1000.0}) {
      CArray<double, double> ratios;
      ASSERT_TRUE(CMeshGeomUtil::make_RatioArray(ratios, straightLine(length), byCount(count)));
      const std::vector<double> want = count == 0 ? std::vector<double>{1.0} : evenRatios(count);
      EXPECT_EQ(ratiosOf(ratios), want) << count << " at " << length;
    }
  }
}

TEST(MeshRatios, ArcIsDividedAlongItsLength) {
  // A half circle of radius 2 is 2 pi long: size 1 gives 7 segments.
  T_LINE_G arc;
  arc.Set(T_POINT3D(2, 0, 0), T_POINT3D(-2, 0, 0), 1, T_POINT3D(0, 0, 0), T_POINT3D(0, 0, 1));
  // The count below proves something only if the line is held as an arc: the straight chord from x
  // = 2 to x = -2 is 4 long and would give 4 segments, so 5 entries instead of 8.
  ASSERT_NE(arc.bArc, 0);
  CArray<double, double> ratios;
  ASSERT_TRUE(CMeshGeomUtil::make_RatioArray(ratios, arc, bySize(1.0)));
  EXPECT_EQ(ratios.GetSize(), 8);
}

// A true result does not promise any ratios: for method 2 the call succeeds and leaves the list
// empty, having dropped the 0.5 put in beforehand. A caller has to look at the list's size as
// well.
TEST(MeshRatios, OtherMethodsLeaveTheEdgeWithoutSeeds) {
  MESHSIZEINFO info;
  info.nMethod = 2;
  CArray<double, double> ratios;
  ratios.Add(0.5);
  EXPECT_TRUE(CMeshGeomUtil::make_RatioArray(ratios, straightLine(5.0), info));
  EXPECT_EQ(ratios.GetSize(), 0);
  // Called directly, an even division without a method of its own is refused.
  EXPECT_FALSE(CMeshGeomUtil::make_RatioArray_Linear(ratios, straightLine(5.0), info, 1));
  EXPECT_EQ(ratios.GetSize(), 0);
}

// Mend: a size of 0 or less divided by zero (method 0), and a negative count sized the list
// by a negative number (method 1). Both are refused with false and an empty list; so is a
// ratio whose count of segments does not fit an int.
TEST(MeshRatios, BadSizesAndCountsAreRefused) {
  // NaN needs its own entry because every ordered comparison with it is false, so a test such as
  // size <= 0 does not catch it.
  const MESHSIZEINFO bad[] = {bySize(0.0), bySize(-3.0), bySize(std::nan("")), byCount(-1), byCount(-100)};
  for (const MESHSIZEINFO& info : bad) {
    CArray<double, double> ratios;
    EXPECT_FALSE(CMeshGeomUtil::make_RatioArray(ratios, straightLine(10.0), info)) << info.nMethod;
    EXPECT_EQ(ratios.GetSize(), 0);
    // The even division is called directly as well, so it has to refuse bad input itself and not
    // lean on make_RatioArray.
    EXPECT_FALSE(CMeshGeomUtil::make_RatioArray_Linear(ratios, straightLine(10.0), info, 1));
  }
  CArray<double, double> ratios;
  // 1e12 / 1e-3 asks for 1e15 segments, while a 32-bit int ends near 2.1e9.
  EXPECT_FALSE(CMeshGeomUtil::make_RatioArray(ratios, straightLine(1e12), bySize(1e-3)));
  EXPECT_EQ(ratios.GetSize(), 0);
}

TEST(MeshRecords, NodeAndElementDefaultsCopiesAndEquality) {
  T_MESH_NODE_D node;
  EXPECT_EQ(node.x, 0.0);
  EXPECT_EQ(node.nAttr, 1);
  EXPECT_EQ(node.nReserve[2], 0);
  node.x = 3;
  node.nReserve[1] = 7;
  T_MESH_NODE_D copy(node);
  EXPECT_EQ(copy.x, 3.0);
  EXPECT_EQ(copy.nReserve[1], 7);

  T_MESH_ELEM_D a(5);
  a.aNodes.Add(0);
  a.aNodes.Add(1);
  a.aNodes.Add(2);
  T_MESH_ELEM_D b(a);
  EXPECT_EQ(a.IsEqualElem(b), 1);
  // Node lists are compared position by position: {0, 1, 2} and {0, 2, 1} hold the same nodes but
  // count as different elements.
  b.aNodes[1] = 2;
  b.aNodes[2] = 1;  // same nodes, another order
  EXPECT_EQ(a.IsEqualElem(b), 0);
  // Resetting b from a before each change leaves one difference at a time. It also needs the
  // assignment to copy the lists: if they were shared, a change to b would show in a and the two
  // would still compare equal.
  b = a;
  b.nAttr[1] = 4;
  EXPECT_EQ(a.IsEqualElem(b), 0);
  b = a;
  b.aSubNodes.Add(9);
  EXPECT_EQ(a.IsEqualElem(b), 0);
  // Every int counts: the type, each of the five the host keeps, the first of the last two.
  b = a;
  b.nType = 9;
  EXPECT_EQ(a.IsEqualElem(b), 0);
  for (int k = 0; k < 5; ++k) {
    b = a;
    b.nReserve[k] += 1;
    EXPECT_EQ(a.IsEqualElem(b), 0) << k;
  }
  b = a;
  b.nAttr[0] += 1;
  EXPECT_EQ(a.IsEqualElem(b), 0);
  b = a;
  // b now holds a's nodes plus one more. Both directions are asked, because a comparison that
  // walks only the shorter list would find no difference.
  b.aNodes.Add(3);
  EXPECT_EQ(a.IsEqualElem(b), 0);
  EXPECT_EQ(b.IsEqualElem(a), 0);
  // Filled with sevens first, so the zeros found after Initialize must have been written by it.
  for (int& n : b.nReserve) n = 7;
  b.Initialize();
  for (int n : b.nReserve) EXPECT_EQ(n, 0);
  EXPECT_EQ(b.nType, 0);
  EXPECT_EQ(b.aNodes.GetSize(), 0);
  EXPECT_EQ(b.aSubNodes.GetSize(), 0);
  EXPECT_EQ(b.nAttr[0], 1);
  EXPECT_EQ(b.nAttr[1], 0);

  MESHSIZEINFO info;
  EXPECT_EQ(info.nUse, 1);
  EXPECT_EQ(info.nMethod, 0);
  info.aRatio.Add(0.25);
  info.dReserve2[1] = 8.0;
  MESHSIZEINFO other(info);
  EXPECT_EQ(other.aRatio.GetSize(), 1);
  EXPECT_EQ(other.dReserve2[1], 8.0);
  // Every field of its own value goes across, by copy and by assignment.
  info.nUse = 0;
  info.nMethod = 1;
  info.nDivision = 7;
  info.dElemSize = 0.5;
  // The integer fields hold 10, 11, 12 and then 13 in nReserve2, so a copy that swaps or skips one
  // of them shows up.
  for (int i = 0; i < 3; ++i) info.nReserve[i] = 10 + i;
  info.dReserve[0] = 1.5;
  info.dReserve[1] = 2.5;
  info.nReserve2 = 13;
  info.dReserve2[0] = 3.5;
  info.dReserve2[1] = 4.5;
  info.aRatio.Add(0.75);
  // Declared first and assigned on the next line on purpose: written as one initialisation it
  // would run the copy constructor and leave the assignment operator untested.
  MESHSIZEINFO assigned;
  assigned = info;
  for (const MESHSIZEINFO& c : {MESHSIZEINFO(info), assigned}) {
    EXPECT_EQ(c.nUse, 0);
    EXPECT_EQ(c.nMethod, 1);
    EXPECT_EQ(c.nDivision, 7);
    EXPECT_EQ(c.dElemSize, 0.5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.nReserve[i], 10 + i);
    EXPECT_EQ(c.dReserve[0], 1.5);
    EXPECT_EQ(c.dReserve[1], 2.5);
    EXPECT_EQ(c.nReserve2, 13);
    EXPECT_EQ(c.dReserve2[0], 3.5);
    EXPECT_EQ(c.dReserve2[1], 4.5);
    ASSERT_EQ(c.aRatio.GetSize(), 2);
    EXPECT_EQ(c.aRatio[1], 0.75);
  }
}

TEST(MeshRecords, MidNodeAndPutNode) {
  T_MESH_NODE_D a, b, mid;
  a.x = 1; a.y = 2; a.z = 3;
  b.x = 3; b.y = -2; b.z = 5;
  mid.nAttr = 9;
  EXPECT_EQ(CMeshUtil::GetMidNode(a, b, mid), 1);
  EXPECT_EQ(mid.x, 2.0);
  EXPECT_EQ(mid.y, 0.0);
  EXPECT_EQ(mid.z, 4.0);
  EXPECT_EQ(mid.nAttr, 9);  // untouched
  // The first midpoint had y = (2 - 2) / 2 = 0, which a coordinate never written could also show;
  // now (2 + 6) / 2 = 4 settles it.
  b.y = 6;
  EXPECT_EQ(CMeshUtil::GetMidNode(a, b, mid), 1);
  EXPECT_EQ(mid.y, 4.0);

  CArray<T_MESH_NODE_D, T_MESH_NODE_D&> nodes;
  CMeshGeomUtil::putNode(nodes, T_POINT3D(4, 5, 6));
  ASSERT_EQ(nodes.GetSize(), 1);
  EXPECT_EQ(nodes[0].x, 4.0);
  EXPECT_EQ(nodes[0].z, 6.0);
  EXPECT_EQ(nodes[0].nAttr, 1);

  const T_LINE_G line = straightLine(2.0);
  EXPECT_EQ(CMeshGeomUtil::FirstVertexPnt(line).x, 1.0);
  EXPECT_EQ(CMeshGeomUtil::LastVertexPnt(line).x, 3.0);
}

namespace {
std::vector<int> g_pendingKeys;
// Each call takes one key off the front and 0 stands for an empty queue. The function has no
// parameter to carry state, hence the queue at namespace level.
int popKey() {
  if (g_pendingKeys.empty()) return 0;
  const int key = g_pendingKeys.front();
  g_pendingKeys.erase(g_pendingKeys.begin());
  return key;
}
}  // namespace

TEST(MeshEscPoll, OnlyEscAnswersTrueAndOtherKeysAreConsumed) {
  ZyrSetKeyPollHandler(&popKey);
  g_pendingKeys = {'A', VK_ESCAPE};
  EXPECT_FALSE(CMeshUtil::checkESC_interruption());  // the A is taken from the queue
  EXPECT_EQ(g_pendingKeys.size(), 1u);
  EXPECT_TRUE(CMeshUtil::checkESC_interruption());
  EXPECT_FALSE(CMeshUtil::checkESC_interruption());  // nothing pending
  // The handler outlives the test unless it is taken out, and later polls would go on reading this
  // queue. Without a handler the poll answers false.
  ZyrSetKeyPollHandler(nullptr);
  EXPECT_FALSE(CMeshUtil::checkESC_interruption());
}

namespace {

// Edge ratio map of lines with the given number of ratios each.
struct RatioMap {
  // The map only borrows the lists; the vector beside it records them for deletion, so a RatioMap
  // must outlive each use of its map.
  CMap<int, int, CArray<double, double>*, CArray<double, double>*> map;
  std::vector<CArray<double, double>*> lists;
  explicit RatioMap(std::vector<int> counts) {
    for (size_t i = 0; i < counts.size(); ++i) {
      auto* list = new CArray<double, double>;
      // The last ratio is 1 and the earlier ones step by 0.1, so 3 entries are 0, 0.1, 1. The
      // packet tests check how many entries a line has, not their values.
      for (int k = 0; k < counts[i]; ++k) list->Add(k == counts[i] - 1 ? 1.0 : k * 0.1);
      lists.push_back(list);
      map.SetAt(static_cast<int>(i), list);
    }
  }
  ~RatioMap() {
    for (auto* list : lists) delete list;
  }
};

CArray<T_POINT2D, T_POINT2D&> points(int n, double y) {
  CArray<T_POINT2D, T_POINT2D&> out;
  for (int i = 0; i < n; ++i) {
    // A named point is needed because Add takes a non-const reference, which cannot bind to a
    // temporary. Its x equals its index, so a node's place in the source list can be read back
    // from the packet.
    T_POINT2D p(i, y);
    out.Add(p);
  }
  return out;
}

}  // namespace

TEST(MeshPacketBuild, PointsThenSeedsAndOneChainPerLine) {
  // The counts add up to the number of seeds, 3 + 5 = 8: each chain consumes as many consecutive
  // seeds as its line has ratios.
  RatioMap ratios({3, 5});
  const CArray<T_POINT2D, T_POINT2D&> seeds = points(8, 1.0);
  const CArray<T_POINT2D, T_POINT2D&> given = points(2, -1.0);
  CArray<double, double&> sizes;
  double half = 0.5, quarter = 0.25;
  sizes.Add(half);
  sizes.Add(quarter);
  mesh_packet_2d::Mesh_Packet_2D packet;
  CAutoMesh_PlanarArea::Construct_MeshPacket2D(packet, ratios.map, seeds, given, sizes);

  ASSERT_EQ(packet.nodes.size(), 10u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(packet.nodes[i].fixed);
    EXPECT_TRUE(packet.nodes[i].free_node);
    EXPECT_EQ(packet.nodes[i].xy[1], -1.0);
  }
  // Sizes belong to the given points by index; the seeds that follow carry 0.
  EXPECT_EQ(packet.nodes[1].size, 0.25);
  for (int i = 2; i < 10; ++i) {
    EXPECT_TRUE(packet.nodes[i].fixed);
    EXPECT_FALSE(packet.nodes[i].free_node);
    EXPECT_EQ(packet.nodes[i].size, 0.0);
    EXPECT_EQ(packet.nodes[i].xy[0], i - 2.0);
  }
  ASSERT_EQ(packet.chains.size(), 2u);
  EXPECT_EQ(packet.chains[0].id, 0);
  // Chain indices are shifted by the two given points at the front: the first line takes nodes 2
  // to 4, and the second starts at 2 + 3 = 5. Neighbouring chains share no node.
  EXPECT_EQ(packet.chains[0].nodes, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(packet.chains[1].id, 1);
  EXPECT_EQ(packet.chains[1].nodes, (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_TRUE(packet.chains[1].tags.empty());
  EXPECT_EQ(packet.chains[1].type, 0);
  EXPECT_TRUE(packet.elements.empty());
  EXPECT_TRUE(packet.domains.empty());
}

TEST(MeshPacketBuild, WithoutPointsTheChainsStartAtZero) {
  RatioMap ratios({2, 4});
  const CArray<T_POINT2D, T_POINT2D&> seeds = points(6, 0.0);
  const CArray<T_POINT2D, T_POINT2D&> none;
  const CArray<double, double&> noSizes;
  mesh_packet_2d::Mesh_Packet_2D packet;
  CAutoMesh_PlanarArea::Construct_MeshPacket2D(packet, ratios.map, seeds, none, noSizes);
  ASSERT_EQ(packet.chains.size(), 2u);
  EXPECT_EQ(packet.chains[0].nodes, (std::vector<int>{0, 1}));  // a line kept in one piece
  EXPECT_EQ(packet.chains[1].nodes, (std::vector<int>{2, 3, 4, 5}));
}

TEST(MeshPacketBuild, DefaultsOfThePacketAndItsRecords) {
  const mesh_packet_2d::Mesh_Packet_2D packet;
  EXPECT_EQ(packet.tolerance, 0.0);
  EXPECT_EQ(packet.element_type, 3);
  EXPECT_EQ(packet.scale, 1.0);
  EXPECT_TRUE(packet.mesher_switch_1);
  EXPECT_TRUE(packet.mesher_switch_2);
  EXPECT_EQ(packet.mesh_size, 1.0);
  EXPECT_TRUE(packet.double_lists_1[1].empty());
  const mesh_packet_2d::Mesh_Packet_2D::I_Node node;
  EXPECT_FALSE(node.fixed);
  EXPECT_FALSE(node.free_node);
  EXPECT_EQ(node.xy[0], 0.0);
  const mesh_packet_2d::Mesh_Packet_2D::I_Node_Chain chain;
  // An unset chain has id -1, which cannot be mistaken for a line, as the lines above are numbered
  // from 0.
  EXPECT_EQ(chain.id, -1);
  EXPECT_EQ(chain.type, 0);
}
