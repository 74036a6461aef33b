// CBaseMeshTool::Seek_UnusedIndex and MeshGenerator2D: the domain maker's failures and stop,
// the path each mesher choice takes, the boundary the drivers get (open lines both ways, the
// parity of quadrilateral-only meshing), and the boxes and answers of failures and stops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/mesh/BaseMeshTool.h"

using mesh_packet_2d::Mesh_Packet_2D;

namespace {

using meshtooltest::g_boxes;

bool alwaysStop() { return true; }

int addNode(Mesh_Packet_2D& p, double x, double y, bool freeNode = false) {
  Mesh_Packet_2D::I_Node n;
  n.fixed = true;
  n.free_node = freeNode;
  n.xy[0] = x;
  n.xy[1] = y;
  p.nodes.push_back(n);
  return static_cast<int>(p.nodes.size()) - 1;
}

// The domain packet of a square of the side given (2 unless told) with `perSide` segments per
// side (the bottom one `extra` more), counter-clockwise, closed by repeating its first node.
Mesh_Packet_2D squareDomain(int perSide, int extra = 0, double side = 2.0) {
  Mesh_Packet_2D p;
  p.mesh_size = side / perSide;
  Mesh_Packet_2D::I_Node_Chain wire;
  wire.type = 1;
  const double c[4][2] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
  for (int s = 0; s < 4; ++s) {
    const int n = perSide + (s == 0 ? extra : 0);
    for (int k = 0; k < n; ++k) {
      const double t = static_cast<double>(k) / n;
      wire.nodes.push_back(addNode(p, c[s][0] + t * (c[(s + 1) % 4][0] - c[s][0]),
                                   c[s][1] + t * (c[(s + 1) % 4][1] - c[s][1])));
    }
  }
  wire.nodes.push_back(wire.nodes.front());
  p.chains.push_back(wire);
  return p;
}

// An open line into the square from its bottom node at (1, 0) up to (1, 0.25·pieces).
void addOpenLine(Mesh_Packet_2D& p, int pieces) {
  Mesh_Packet_2D::I_Node_Chain line;
  line.type = 3;
  for (size_t i = 0; i < p.nodes.size(); ++i)
    if (p.nodes[i].xy[0] == 1.0 && p.nodes[i].xy[1] == 0.0) line.nodes.push_back(static_cast<int>(i));
  for (int k = 1; k <= pieces; ++k) line.nodes.push_back(addNode(p, 1.0, 0.25 * k));
  p.chains.push_back(line);
}

double area(const Mesh_Packet_2D& p, const CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elems) {
  double sum = 0.0;
  for (int j = 0; j < elems.GetSize(); ++j) {
    const int n = elems[j].nType == 5 ? 3 : 4;
    for (int k = 0; k < n; ++k) {
      const double* a = p.nodes[elems[j].aNodes[k]].xy;
      const double* b = p.nodes[elems[j].aNodes[(k + 1) % n]].xy;
      sum += (a[0] * b[1] - b[0] * a[1]) / 2.0;
    }
  }
  return sum;
}

int triangles(const CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elems) {
  int n = 0;
  for (int j = 0; j < elems.GetSize(); ++j) n += elems[j].nType == 5;
  return n;
}

class MeshGeneratorTest : public meshtooltest::MessageBoxTest {};

}  // namespace

TEST_F(MeshGeneratorTest, EveryMesherChoiceAndElementTypeCoversTheSquare) {
  for (int mesher : {0, 1, 2})
    for (int type : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "mesher " << mesher << " type " << type);
      Mesh_Packet_2D p = squareDomain(4);
      CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
      CArray<unsigned int, unsigned int> failed;
      const int r = CBaseMeshTool::MeshGenerator2D(p, elems, mesher, type, nullptr, failed);
      const bool kit = mesher == 2 || (mesher == 0 && type == 2);
      // The square's 16 segments are even: quadrilaterals only for element type 0.
      EXPECT_EQ(r, 1);
      if (type == 0) {
        EXPECT_EQ(triangles(elems), 0);
      }
      EXPECT_NEAR(area(p, elems), 4.0, 1e-12);
      if (type == 2) {
        EXPECT_EQ(triangles(elems), elems.GetSize());
      }
      // The in-house path tells the mesher its option; the kit path leaves the packet's.
      EXPECT_EQ(p.element_type, kit ? 3 : 3 - type);
      EXPECT_TRUE(g_boxes.empty());
    }
}

TEST_F(MeshGeneratorTest, QuadrilateralsOnlyNeedEveryWireAndOpenLineEven) {
  struct Case {
    const char* name;
    int extra, openPieces, answer;
  } cases[] = {
      {"8 segments", 0, 0, 1},
      {"9 segments", 1, 0, 2},
      {"an even open line", 0, 4, 1},
      {"an odd open line", 0, 3, 2},
  };
  for (int mesher : {2, 1})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", mesher " << mesher);
      Mesh_Packet_2D p = squareDomain(2, c.extra);
      p.mesh_size = 1.0;
      if (c.openPieces) addOpenLine(p, c.openPieces);
      CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
      CArray<unsigned int, unsigned int> failed;
      const int r = CBaseMeshTool::MeshGenerator2D(p, elems, mesher, 0, nullptr, failed);
      EXPECT_NEAR(area(p, elems), 4.0, 1e-12);
      EXPECT_EQ(r, c.answer);
      if (c.answer == 1) {
        EXPECT_EQ(triangles(elems), 0);
      }
    }
}

TEST_F(MeshGeneratorTest, ATriangleKitErrorIsShownAndAnswersMinusOne) {
  // A given point on the bottom side, between two of its seeds.
  Mesh_Packet_2D p = squareDomain(2);
  addNode(p, 0.5, 0.0, true);
  CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
  CArray<unsigned int, unsigned int> failed;
  EXPECT_EQ(CBaseMeshTool::MeshGenerator2D(p, elems, 2, 2, nullptr, failed), -1);
  EXPECT_EQ(elems.GetSize(), 0);
  EXPECT_EQ(p.nodes.size(), 9u);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text,
            "A node is located inside a edge, or two edges cross each other.\nPlease reduce the mesh size and try again.");
  EXPECT_EQ(g_boxes[0].caption, "Error Message");
  EXPECT_EQ(g_boxes[0].style, 48u);
}

// A square of side 6e-7 seeded every 1.2e-8: the triangle engine's nodes come closer to each
// other than 1e-8, which the node check before the quadrilateral stages refuses. Its exception
// left the quad-dominant driver and the mesh generator uncaught and ended the program; now the
// driver shows the kit's text for nodes too close and answers 0. Triangles mesh the square.
TEST_F(MeshGeneratorTest, EngineNodesTooCloseForTheQuadrilateralStagesAreRefusedWithTheKitsText) {
  CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
  CArray<unsigned int, unsigned int> failed;
  Mesh_Packet_2D p = squareDomain(50, 0, 6e-7);
  EXPECT_EQ(CBaseMeshTool::MeshGenerator2D(p, elems, 2, 1, nullptr, failed), 0);
  EXPECT_EQ(elems.GetSize(), 0);
  EXPECT_EQ(p.nodes.size(), 200u);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text,
            "Two nodes are coincident, or too close from each other.\nPlease reduce the mesh size and try again.");
  EXPECT_EQ(g_boxes[0].caption, "Error Message");

  g_boxes.clear();
  Mesh_Packet_2D q = squareDomain(50, 0, 6e-7);
  EXPECT_EQ(CBaseMeshTool::MeshGenerator2D(q, elems, 2, 2, nullptr, failed), 1);
  EXPECT_NEAR(area(q, elems), 3.6e-13, 1e-24);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(MeshGeneratorTest, InHouseFailuresAndStopsAreShownUnderAutoMesh2D) {
  Mesh_Packet_2D empty;
  addNode(empty, 0, 0);
  CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
  CArray<unsigned int, unsigned int> failed;
  EXPECT_EQ(CBaseMeshTool::MeshGenerator2D(empty, elems, 1, 1, nullptr, failed), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, CMsgDll::LoadStr("IDS_BASE_NO_INPUT_WIRE", 0));
  EXPECT_EQ(g_boxes[0].caption, "Auto-Mesh 2D");
  EXPECT_EQ(g_boxes[0].style, 48u);

  g_boxes.clear();
  Mesh_Packet_2D p = squareDomain(8);
  EXPECT_EQ(CBaseMeshTool::MeshGenerator2D(p, elems, 1, 2, &alwaysStop, failed), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "Auto-Mesh 2D interrupted!");
  EXPECT_EQ(g_boxes[0].caption, "Auto-Mesh 2D");
  EXPECT_EQ(g_boxes[0].style, 64u);

  // The kit path stops silently.
  g_boxes.clear();
  Mesh_Packet_2D q = squareDomain(8);
  EXPECT_EQ(CBaseMeshTool::MeshGenerator2D(q, elems, 2, 2, &alwaysStop, failed), 0);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(MeshGeneratorTest, SeekUnusedIndexShowsTheMakersTextButNotAStop) {
  // One seeded edge per side of the square, as the auto-mesher builds them.
  Mesh_Packet_2D p;
  const double c[5][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
  for (int s = 0; s < 4; ++s) {
    Mesh_Packet_2D::I_Node_Chain chain;
    chain.id = s;
    for (int k = 0; k <= 2; ++k)
      chain.nodes.push_back(addNode(p, c[s][0] + k * (c[s + 1][0] - c[s][0]) / 2, c[s][1] + k * (c[s + 1][1] - c[s][1]) / 2));
    p.chains.push_back(chain);
  }
  p.scale = 3.0;
  std::vector<int> freeChains, outside;

  Mesh_Packet_2D stopped = p;
  EXPECT_EQ(CBaseMeshTool::Seek_UnusedIndex(stopped, freeChains, outside, 0, 0, &alwaysStop), 0);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(stopped.chains.size(), 4u);
  EXPECT_TRUE(stopped.domains.empty());

  Mesh_Packet_2D open = p;
  open.chains.pop_back();
  open.chains.pop_back();
  EXPECT_EQ(CBaseMeshTool::Seek_UnusedIndex(open, freeChains, outside, 0, 0, nullptr), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "No area can be defined from the selected edge(s).");
  EXPECT_EQ(g_boxes[0].caption, "Auto-Mesh Planar Area");
  EXPECT_EQ(g_boxes[0].style, 64u);

  g_boxes.clear();
  EXPECT_EQ(CBaseMeshTool::Seek_UnusedIndex(p, freeChains, outside, 0, 0, nullptr), 1);
  EXPECT_EQ(p.scale, 1.0);
  ASSERT_EQ(p.domains.size(), 1u);
  EXPECT_TRUE(g_boxes.empty());
}

// A triangle drawn with one segment a side and six given points, four of them a hair inside
// its sides (found by fuzzing): the triangles round those points are flat, and the clean-up
// made darts of them, so that the quadrilateral options were refused as not covering the
// domain on both paths while triangles mesh it.
TEST_F(MeshGeneratorTest, GivenPointsNearACoarseBoundaryMeshInEveryElementType) {
  Mesh_Packet_2D p;
  p.mesh_size = 2.9562192474025051;
  const double points[6][2] = {{4.4451549077993899, 0.66398020241712186},  {-0.24111117837832055, -2.8443719005905175},
                               {3.2097332237101419, -0.15495272706617946}, {-2.1747679742422354, -1.6384490839497636},
                               {-1.8349903737929696, -3.359030079927861},  {-0.69607952265306083, -3.037686622646425}};
  for (const auto& q : points) addNode(p, q[0], q[1], true);
  p.nodes[3].size = 0.86028860471305568;
  const double corners[3][2] = {{5.5186710081319292, 0.36512623023148877},
                                {-2.3315644898854342, 3.035404647291525},
                                {-2.1010487310096759, -3.8904445212822827}};
  Mesh_Packet_2D::I_Node_Chain wire;
  wire.type = 1;
  for (const auto& c : corners) wire.nodes.push_back(addNode(p, c[0], c[1]));
  wire.nodes.push_back(wire.nodes.front());
  p.chains.push_back(wire);
  double shoelace = 0.0;
  for (int k = 0; k < 3; ++k)
    shoelace += (corners[k][0] * corners[(k + 1) % 3][1] - corners[(k + 1) % 3][0] * corners[k][1]) / 2.0;
  for (int mesher : {2, 1})
    for (int type : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "mesher " << mesher << ", element type " << type);
      g_boxes.clear();
      Mesh_Packet_2D q = p;
      CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
      CArray<unsigned int, unsigned int> failed;
      const int r = CBaseMeshTool::MeshGenerator2D(q, elems, mesher, type, nullptr, failed);
      EXPECT_EQ(r, type == 0 ? 2 : 1);  // three segments: quadrilaterals only cannot close
      EXPECT_TRUE(g_boxes.empty());
      EXPECT_NEAR(area(q, elems), shoelace, 1e-9 * shoelace);
    }
}
