// Randomized bad input for the meshing entry points (fixed seeds, a few hundred runs each):
// degenerate and non-finite lines, bad element sizes and seed counts, broken packets and
// connectivity, bad tolerances. Every run must end in one of the documented answers, a
// refusal must leave the arrays as they were, and a mesh that is made must name only nodes
// that exist and, for an undamaged outline, cover the outline's area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/support/PlanarAreas.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"
#include "zyrbase/mesh/BaseMeshTool.h"

using mesh_packet_2d::Mesh_Packet_2D;
using zyrtest::PlanarLines;

namespace {

// A NaN compares false with any number, so a range check such as size <= 0 does not catch it, and
// positive infinity passes the same check as a very large value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The fixture records message boxes instead of showing them, so a refusal cannot block a run. It
// empties g_boxes once per test, not per run; a loop that counts boxes has to clear them itself.
class MeshFuzz : public meshtooltest::MessageBoxTest {};

template <class T>
T pick(std::mt19937& rng, std::initializer_list<T> values) {
  // Both bounds are inclusive, hence the - 1; an empty list would wrap it to a huge index. A value
  // listed more than once is drawn more often: {2u, 2u, 2u, 1u, 3u} gives 2 in three draws out of
  // five.
  std::uniform_int_distribution<size_t> d(0, values.size() - 1);
  return *(values.begin() + d(rng));
}

bool coin(std::mt19937& rng, double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; }

// A base outline of known area.
double addBase(PlanarLines& lines, int kind) {
  // The areas are closed forms: 6 * 5 / 2 = 15 for the triangle, 9 pi for two half circles of
  // radius 3, and 100 less a 3 by 4 hole for the last. The area test knows the kinds by number, so
  // reordering them means changing its checks as well.
  switch (kind) {
    case 0:
      zyrtest::addRectangle(lines, 0, 0, 10, 4);
      return 40.0;
    case 1:
      zyrtest::addPolygon(lines, {{0, 0}, {6, 0}, {0, 5}});
      return 15.0;
    case 2:
      zyrtest::addArc(lines, 0, 0, 3, 0, std::numbers::pi);
      zyrtest::addArc(lines, 0, 0, 3, std::numbers::pi, 2 * std::numbers::pi);
      return std::numbers::pi * 9.0;
    default:
      zyrtest::addRectangle(lines, 0, 0, 10, 10);
      zyrtest::addRectangle(lines, 3, 3, 6, 7);
      return 100.0 - 12.0;
  }
}

// One damaging change to the lines; the outline's area is no longer known after it.
void damage(PlanarLines& lines, std::mt19937& rng) {
  // The lines must not be empty, or the upper bound would be -1. The caller keeps to this: it
  // damages at most twice, one call removes at most one line, and the emptying of the outline
  // comes afterwards.
  const int i = std::uniform_int_distribution<int>(0, lines.GetSize() - 1)(rng);
  switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
    case 0:  // zero length
      zyrtest::addLine(lines, 1, 1, 1, 1);
      break;
    case 1:  // non-finite end
      lines[i].p2.x = pick(rng, {kNaN, kInf, -kInf});
      break;
    case 2:  // huge coordinates
      zyrtest::addLine(lines, -1e300, 0, 1e300, 0);
      break;
    case 3:  // a line across the area
      zyrtest::addLine(lines, -1, -1, 11, 6);
      break;
    case 4:  // an open outline
      lines.RemoveAt(i);
      break;
    case 5:  // an arc of zero radius
      zyrtest::addArc(lines, 2, 2, 0.0, 0, 1);
      break;
    case 6:  // an arc of zero sweep
      zyrtest::addArc(lines, 2, 2, 1.0, 0.5, 0.5);
      break;
    case 7:  // the same line twice
      lines.Add(lines[i]);
      break;
    case 8:  // a line off the plane of the rest
      // Both ends get the same height, so the line stays parallel to the plane of the others and
      // only its offset is wrong.
      lines[i].p1.z = lines[i].p2.z = 5.0;
      break;
    default:  // an arc with a non-finite radius
      lines[i].bArc = 1;
      // Zero and negative radii are drawn here besides NaN. The end points stay as they were, so
      // they need not fit the arc that the flag now announces.
      lines[i].dRadius = pick(rng, {kNaN, 0.0, -1.0});
      break;
  }
}

TEST_F(MeshFuzz, AutoMeshAnswersADocumentedCodeAndCoversTheArea) {
  std::mt19937 rng(20261227);
  int meshed = 0, refused = 0;
  for (int run = 0; run < 160; ++run) {
    PlanarLines lines;
    // The four outlines take turns, 40 runs each. run % 4 is used again further down to recognise
    // the circle (2) and the square with a hole (3).
    const double area = addBase(lines, run % 4);
    const bool damaged = coin(rng, 0.5);
    if (damaged) {
      damage(lines, rng);
      // A second change follows in 30% of the damaged runs, about 15% of all runs, and may hit
      // what the first one left.
      if (coin(rng, 0.3)) damage(lines, rng);
    }
    // Emptying the lines does not set damaged, although the known area no longer applies. The area
    // check below therefore also asks for at least one element.
    if (coin(rng, 0.05)) lines.RemoveAll();

    // The flag is kept because the area is only compared for sizes from the good list; a size such
    // as 100.0 is larger than any of the outlines.
    const bool goodSize = coin(rng, 0.6);
    const double size = goodSize ? pick(rng, {0.7, 1.0, 2.5})
                                 : pick(rng, {0.0, -1.0, kNaN, kInf, 1e300, 1e-300, 100.0});
    AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(pick(rng, {0, 1, 2, 2, -1, 3}), pick(rng, {0, 1, 2}), size);
    if (coin(rng, 0.2)) {
      args.MeshSize.nMethod = 1;
      args.MeshSize.nDivision = pick(rng, {0, 1, 2, 5, -1});
    }
    // This comes after the division count is set, so an unknown method can meet a leftover
    // nDivision as well as the default one.
    if (coin(rng, 0.1)) args.MeshSize.nMethod = pick(rng, {-1, 2, 7});
    args.nKeepInner = coin(rng, 0.3);
    args.nAttachOpen = coin(rng, 0.8);

    CArray<double, double&> marks;
    if (coin(rng, 0.2)) {
      // Half of the time the marks are one short of the number of lines. The max covers an emptied
      // outline, where 0 - 1 would be negative.
      const int n = std::max(0, lines.GetSize() - (coin(rng, 0.5) ? 1 : 0));
      for (int k = 0; k < n; ++k) {
        // The array's Add takes a double&, so the drawn value needs a variable of its own.
        double m = pick(rng, {1.0, 0.0, kNaN});
        marks.Add(m);
      }
    }
    CArray<T_POINT3D, T_POINT3D&> points;
    if (coin(rng, 0.2)) {
      // (2, 1.5) lies inside all four outlines: it is 2.5 from the circle's centre, and left of
      // the hole that starts at x = 3. The other coordinates put the point outside or make it
      // non-finite.
      T_POINT3D p(pick(rng, {2.0, 1e9, kNaN}), pick(rng, {1.5, -3.0}), 0.0);
      points.Add(p);
      if (coin(rng, 0.3)) points.Add(p);  // the same point twice
    }

    CAutoMesh_PlanarArea mesher;
    CArray<int, int> counts;
    CArray<CMeshOutline*, CMeshOutline*> outlines;
    double minSize = -7.0;
    const int answer = mesher.AutoMesh_PlanarArea(lines, points, args, 0, 0, counts, minSize, marks, outlines);
    ASSERT_TRUE(answer >= -1 && answer <= 2) << "run " << run << " answered " << answer;
    // A refusal must leave no outlines either, which is why this branch can go on to the next run
    // without deleting any.
    if (answer == -1) {
      ++refused;
      EXPECT_EQ(mesher.AllNodes().GetSize(), 0) << "run " << run;
      EXPECT_EQ(mesher.AllElems().GetSize(), 0) << "run " << run;
      EXPECT_EQ(counts.GetSize(), 0) << "run " << run;
      EXPECT_EQ(outlines.GetSize(), 0) << "run " << run;
      continue;
    }
    ++meshed;
    const auto& nodes = mesher.AllNodes();
    const auto& elems = mesher.AllElems();
    int total = 0;
    for (int k = 0; k < counts.GetSize(); ++k) total += counts[k];
    // The counts must share out the elements completely: none left over and none counted twice.
    EXPECT_EQ(total, elems.GetSize()) << "run " << run;
    bool inRange = true;
    for (int j = 0; j < elems.GetSize(); ++j)
      for (int k = 0; k < elems[j].aNodes.GetSize(); ++k)
        inRange = inRange && elems[j].aNodes[k] < static_cast<unsigned>(nodes.GetSize());
    // This has to stop the test before the areas are computed, since they look up nodes by these
    // numbers and a bad one would read past the array.
    ASSERT_TRUE(inRange) << "run " << run;
    for (int j = 0; j < elems.GetSize(); ++j)
      EXPECT_GT(zyrtest::elementArea(nodes, elems[j]), 0.0) << "run " << run << " element " << j;
    // Given points inside add nodes, not area; marks keep lines whole. Neither changes it.
    // With inner domains kept, the hole is meshed as a domain of its own.
    const double covered = run % 4 == 3 && args.nKeepInner ? 100.0 : area;
    if (!damaged && goodSize && elems.GetSize() > 0) {
      const double meshedArea = zyrtest::meshArea(nodes, elems);
      if (run % 4 == 2) {
        // The circle is meshed as its inscribed seed polygon: never more than the circle, and
        // close to it when every arc is divided by the element size.
        EXPECT_LE(meshedArea, covered * (1.0 + 1e-9)) << "run " << run;
        // Marks keep lines whole and a division count may be as low as 1, so in those runs the
        // polygon can fall far short of the circle and only the upper bound holds.
        if (args.MeshSize.nMethod == 0 && marks.GetSize() == 0) {
          // A regular octagon covers 8 / (2 pi) * sin 45° = 0.90 of its circle, a heptagon 0.87.
          // The 12% therefore accepts eight even seeds around the circle, but not seven.
          EXPECT_NEAR(meshedArea, covered, 0.12 * covered) << "run " << run;
        }
      } else {
        EXPECT_NEAR(meshedArea, covered, 1e-6 * covered) << "run " << run;
      }
    }
    zyrtest::deleteOutlines(outlines);
  }
  // Without these two counts the test could pass with one of its branches never entered.
  EXPECT_GT(meshed, 0);
  EXPECT_GT(refused, 0);
}

// A packet of one square wire, broken in one way or another.
Mesh_Packet_2D brokenPacket(std::mt19937& rng) {
  Mesh_Packet_2D p;
  const double xy[5][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}};
  for (const auto& q : xy) {
    Mesh_Packet_2D::I_Node n;
    n.fixed = true;
    n.xy[0] = q[0];
    n.xy[1] = q[1];
    p.nodes.push_back(n);
  }
  p.nodes[4].fixed = false;
  // The fifth node is the centre of the square and belongs to no chain. It is the one whose free
  // flag and size vary.
  p.nodes[4].free_node = coin(rng, 0.5);
  p.nodes[4].size = pick(rng, {0.0, -1.0, kNaN, 0.5});
  Mesh_Packet_2D::I_Node_Chain c;
  // The wire is closed by repeating its first node, so four corners take five entries.
  c.nodes = {0, 1, 2, 3, 0};
  c.type = pick(rng, {0, 1, 3});
  p.chains.push_back(c);
  p.mesh_size = pick(rng, {0.5, 0.0, -1.0, kNaN, kInf, 1e300});
  // One of the cases always applies, so no packet comes back whole; the bad sizes and types drawn
  // above can add to it.
  switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
    case 0:
      // With five nodes the valid numbers are 0 to 4, so 5 is the first one past the end.
      p.chains[0].nodes[2] = pick(rng, {5, -1, 1 << 30});
      break;
    case 1:
      p.chains[0].nodes.clear();
      break;
    case 2:
      p.chains[0].nodes = {pick(rng, {0, 3})};
      break;
    case 3:
      p.nodes[1].xy[0] = pick(rng, {kNaN, kInf});
      break;
    case 4:
      // The chain stays and now names nodes that are gone.
      p.nodes.clear();
      break;
    case 5:
      p.chains.clear();
      break;
    default:
      p.nodes[2].xy[0] = p.nodes[2].xy[1] = 0.0;  // coincident corners
      break;
  }
  return p;
}

// An empty mesh counts as in range, so this says nothing about whether elements were made.
bool elementsInRange(const CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elems, size_t nodeCount) {
  for (int j = 0; j < elems.GetSize(); ++j)
    for (int k = 0; k < elems[j].aNodes.GetSize(); ++k)
      if (elems[j].aNodes[k] >= nodeCount) return false;
  return true;
}

TEST_F(MeshFuzz, BrokenPacketsAreRefusedByTheDomainsAndTheMeshers) {
  std::mt19937 rng(7);
  for (int run = 0; run < 160; ++run) {
    Mesh_Packet_2D packet = brokenPacket(rng);
    // The search works on its own copy, so the mesher below starts from the packet as it was
    // drawn.
    Mesh_Packet_2D copy = packet;
    std::vector<int> freeChains, outsideNodes;
    const int seek = CBaseMeshTool::Seek_UnusedIndex(copy, freeChains, outsideNodes, run % 2, run % 3 == 0, nullptr);
    ASSERT_TRUE(seek == 0 || seek == 1) << "run " << run;

    CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
    CArray<unsigned int, unsigned int> failed;
    const int r = CBaseMeshTool::MeshGenerator2D(packet, elems, pick(rng, {0, 1, 2}), pick(rng, {0, 1, 2, -1, 5}),
                                                 nullptr, failed);
    ASSERT_TRUE(r >= -1 && r <= 2) << "run " << run << " answered " << r;
    if (r >= 1) {
      // The node count is read after the call, so nodes the mesher put into the packet count as
      // existing.
      EXPECT_TRUE(elementsInRange(elems, packet.nodes.size())) << "run " << run;
    }
  }
}

TEST_F(MeshFuzz, DriversRefuseBadMatrices) {
  std::mt19937 rng(11);
  for (int run = 0; run < 120; ++run) {
    const unsigned rows = pick(rng, {2u, 2u, 2u, 1u, 3u});
    cm2::dense2D<double> coordinates(rows, 4);
    const double xy[4][2] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    for (unsigned i = 0; i < 4; ++i)
      for (unsigned r = 0; r < rows; ++r) coordinates(r, i) = r < 2 ? xy[i][r] : 0.0;
    if (coin(rng, 0.2)) coordinates(0, 1) = pick(rng, {kNaN, kInf, 1e300});
    const unsigned segRows = pick(rng, {2u, 2u, 2u, 1u});
    cm2::dense2D<unsigned int> connectivity(segRows, 4);
    for (unsigned k = 0; k < 4; ++k) {
      // Column k is the edge from corner k to the next one, and % 4 leads the last edge back to
      // corner 0.
      connectivity(0, k) = k;
      if (segRows > 1) connectivity(1, k) = (k + 1) % 4;
    }
    // 3 is a valid corner, but it turns the third edge into one from 3 to 3 and leaves the wire
    // open at corner 2. The other values name no corner.
    if (coin(rng, 0.3)) connectivity(0, 2) = pick(rng, {4u, 1000u, ~0u, 3u});
    std::vector<int> hard;
    std::vector<double> sizes;
    if (coin(rng, 0.3)) {
      hard.push_back(pick(rng, {0, 3, -1, 4, 1 << 30}));
      // The size is sometimes left out, so a hard node can come without one.
      if (coin(rng, 0.7)) sizes.push_back(pick(rng, {0.0, 0.5, -1.0, kNaN}));
    }
    const double size = pick(rng, {0.5, 1.0, 0.0, -2.0, kNaN, kInf, 1e300});
    // Two nodes are present beforehand, so a refusal that cleared the list would be noticed as
    // well as one that added to it.
    std::vector<Mesh_Packet_2D::I_Node> nodes(2);
    CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
    CArray<unsigned int, unsigned int> failed;
    int r = 0;
    if (run % 2 == 0) {
      r = CBaseMeshTool::gen_TriaMesh(nodes, hard, sizes, elems, coordinates, connectivity, size, nullptr, failed);
      ASSERT_TRUE(r >= -1 && r <= 1) << "run " << run;
      // The failed entries are column numbers of the connectivity, that is, edges and not nodes.
      for (int k = 0; k < failed.GetSize(); ++k) EXPECT_LT(failed[k], connectivity.cols()) << "run " << run;
    } else {
      r = CBaseMeshTool::gen_QuadMesh(nodes, hard, sizes, elems, coordinates, connectivity, size, coin(rng, 0.5),
                                      nullptr);
      ASSERT_TRUE(r == 0 || r == 1) << "run " << run;
    }
    if (r == 1) {
      EXPECT_TRUE(elementsInRange(elems, nodes.size())) << "run " << run;
      CArray<T_MESH_NODE_D, T_MESH_NODE_D&> asNodes;
      for (const auto& n : nodes) CMeshGeomUtil::putNode(asNodes, T_POINT3D(n.xy[0], n.xy[1], 0.0));
      // The undamaged rectangle is 3 by 2. A driver that accepted a moved corner would miss this
      // area and fail here.
      EXPECT_NEAR(zyrtest::meshArea(asNodes, elems), 6.0, 1e-9) << "run " << run;
    } else {
      EXPECT_EQ(nodes.size(), 2u) << "run " << run;
      EXPECT_EQ(elems.GetSize(), 0) << "run " << run;
    }
  }
}

TEST_F(MeshFuzz, MergeRefusesBadConnectivityAndTolerancesUnchanged) {
  std::mt19937 rng(3);
  for (int run = 0; run < 300; ++run) {
    CArray<T_MESH_NODE_D, T_MESH_NODE_D&> nodes;
    const int nodeCount = std::uniform_int_distribution<int>(0, 8)(rng);
    for (int i = 0; i < nodeCount; ++i) {
      // There are only eight different positions for up to eight nodes, so exact duplicates are
      // common. 1 and 1 + 1e-9 differ by less than the tolerance of 1e-6 but not by less than 0.
      T_POINT3D p(pick(rng, {0.0, 1.0, 1.0 + 1e-9, 2.0}), pick(rng, {0.0, 1.0}), 0.0);
      if (coin(rng, 0.05)) p.x = pick(rng, {kNaN, kInf, 1e300});
      CMeshGeomUtil::putNode(nodes, p);
    }
    CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
    const int elemCount = std::uniform_int_distribution<int>(0, 5)(rng);
    for (int j = 0; j < elemCount; ++j) {
      T_MESH_ELEM_D e(pick(rng, {5, 9, 22, 23, 0, 7}));
      // The row length is drawn without regard to the type, so rows can be too short, too long or
      // empty.
      const int n = std::uniform_int_distribution<int>(0, 9)(rng);
      for (int k = 0; k < n; ++k) {
        // The max keeps the range valid when there are no nodes; the number is then 0, which names
        // nothing.
        unsigned v = static_cast<unsigned>(std::uniform_int_distribution<int>(0, std::max(0, nodeCount - 1))(rng));
        if (coin(rng, 0.05)) v = pick(rng, {static_cast<unsigned>(nodeCount), ~0u, 1u << 31});
        e.aNodes.Add(v);
      }
      elems.Add(e);
    }
    const double tolerance = pick(rng, {1e-6, 0.0, 0.5, -1e-6, kNaN, kInf, 1e300});
    CArray<T_MESH_NODE_D, T_MESH_NODE_D&> nodesBefore;
    // The merge works on the arrays in place, so the state before it has to be copied to compare a
    // refusal with.
    nodesBefore.Copy(nodes);
    CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elemsBefore;
    elemsBefore.Copy(elems);
    CMeshIndexMap merged, moved;
    const int r = CBaseMeshTool::Merge2DMesh(nodes, elems, merged, moved, tolerance, run % 5 == 0);
    ASSERT_TRUE(r == 0 || r == 1) << "run " << run;
    if (r == 0) {
      ASSERT_EQ(nodes.GetSize(), nodesBefore.GetSize()) << "run " << run;
      // The sizes must match before the loop, which uses the same index for both arrays.
      ASSERT_EQ(elems.GetSize(), elemsBefore.GetSize()) << "run " << run;
      for (int j = 0; j < elems.GetSize(); ++j) EXPECT_TRUE(elems[j].IsEqualElem(elemsBefore[j])) << "run " << run;
      continue;
    }
    // NaN needs its own test because NaN < 0.0 is false. Zero, infinity and 1e300 are not ruled
    // out as accepted tolerances.
    EXPECT_FALSE(std::isnan(tolerance) || tolerance < 0.0) << "run " << run;
    // The node numbers an element's type carries (an unknown type: what the rows hold) name
    // kept nodes; numbers past them are not the element's and are left alone.
    bool wide = run % 5 == 0;
    // One element of type 22 or 23 makes the whole mesh wide, which changes how many numbers count
    // for the unknown types in it.
    for (int j = 0; j < elems.GetSize(); ++j) wide = wide || elems[j].nType == 22 || elems[j].nType == 23;
    for (int j = 0; j < elems.GetSize(); ++j) {
      const int t = elems[j].nType;
      // An element of unknown type 7 with nine numbers is checked for its first 4, or 8 in a wide
      // mesh; with three numbers, for those 3.
      const int carried = t == 5 ? 3 : t == 9 ? 4 : t == 22 ? 6 : t == 23 ? 8 : std::min(elems[j].aNodes.GetSize(), wide ? 8 : 4);
      for (int k = 0; k < carried; ++k)
        EXPECT_LT(elems[j].aNodes[k], static_cast<unsigned>(nodes.GetSize())) << "run " << run << " element " << j;
    }
    POSITION pos = merged.GetStartPosition();
    unsigned key = 0, value = 0;
    while (pos) {
      merged.GetNextAssoc(pos, key, value);
      // The keys are node numbers from before the merge, so they are held against the original
      // count and not the reduced one.
      EXPECT_LT(key, static_cast<unsigned>(nodeCount)) << "run " << run;
    }
  }
}

// Seeds beyond what the triangle engine could ever mesh are refused before any is made (they
// used to be allocated first: gigabytes for an element size of 1e-8 on a 10 × 4 rectangle).
TEST_F(MeshFuzz, SeedCountsBeyondTheElementLimitAreRefusedUpFront) {
  struct Case {
    int method;
    double size;
    int division;
  };
  // At 1e-8 the rectangle's perimeter of 28 asks for 2.8e9 seeds, already more than a 32-bit int
  // holds; 1e-300 is far beyond that. The last case reaches a similar number through the division
  // count, 2e9 on each of four sides.
  const Case cases[] = {{0, 1e-8, 0}, {0, 1e-300, 0}, {1, 1.0, 2000000000}};
  for (const Case& c : cases) {
    PlanarLines lines;
    zyrtest::addRectangle(lines, 0, 0, 10, 4);
    AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(2, 2, 1.0);
    args.MeshSize.nMethod = c.method;
    args.MeshSize.dElemSize = c.size;
    args.MeshSize.nDivision = c.division;
    CAutoMesh_PlanarArea mesher;
    CArray<int, int> counts;
    CArray<CMeshOutline*, CMeshOutline*> outlines;
    CArray<double, double&> marks;
    CArray<T_POINT3D, T_POINT3D&> points;
    double minSize = -7.0;
    // The fixture clears the boxes only before the test, and exactly one is expected per case.
    meshtooltest::g_boxes.clear();
    EXPECT_EQ(mesher.AutoMesh_PlanarArea(lines, points, args, 0, 0, counts, minSize, marks, outlines), -1)
        << c.method << " " << c.size;
    EXPECT_EQ(mesher.AllNodes().GetSize(), 0);
    EXPECT_EQ(outlines.GetSize(), 0);
    // An assertion rather than an expectation, because the next lines read the first box.
    ASSERT_EQ(meshtooltest::g_boxes.size(), 1u);
    EXPECT_EQ(meshtooltest::g_boxes[0].text, "\nPlease reduce the mesh size and try again.");
    EXPECT_EQ(meshtooltest::g_boxes[0].caption, "Error Message");
  }
}

// A closed wire with a non-finite corner is refused by the all-quadrilateral driver as by the
// quad-dominant one (the coarse-boundary grid used to convert the position to a cell number).
TEST_F(MeshFuzz, AllQuadrilateralsRefuseNonFiniteCorners) {
  for (double bad : {kNaN, kInf, -kInf}) {
    cm2::dense2D<double> coordinates(2, 4);
    const double xy[4][2] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (unsigned i = 0; i < 4; ++i) {
      coordinates(0, i) = xy[i][0];
      coordinates(1, i) = xy[i][1];
    }
    // Only the y of the third corner is bad; the wire is otherwise closed and finite, so nothing
    // else gives a reason to refuse it.
    coordinates(1, 2) = bad;
    cm2::dense2D<unsigned int> connectivity(2, 4);
    for (unsigned k = 0; k < 4; ++k) {
      connectivity(0, k) = k;
      connectivity(1, k) = (k + 1) % 4;
    }
    std::vector<Mesh_Packet_2D::I_Node> nodes;
    std::vector<int> hard;
    std::vector<double> sizes;
    CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
    meshtooltest::g_boxes.clear();
    EXPECT_EQ(CBaseMeshTool::gen_QuadMesh(nodes, hard, sizes, elems, coordinates, connectivity, 1.0, true, nullptr), 0)
        << bad;
    EXPECT_EQ(elems.GetSize(), 0);
    // The refusal has to be reported exactly once, not passed over silently or repeated.
    EXPECT_EQ(meshtooltest::g_boxes.size(), 1u);
  }
}

}  // namespace
