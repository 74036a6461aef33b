// Mesher steps no other test reaches: a stop asked while quadrilaterals are being split, and
// an offset row at an end whose two segments differ too much in length.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/mesh/StageFixtures.h"
#include "zyrbase/mesh/Mesher_2D.h"

namespace {

using stagetest::cornersOf;
using stagetest::signedArea;
using stagetest::StageMesher;
using stagetest::totalArea;

int g_checks = 0;
int g_stopAt = 0;
bool stopAtCheck() { return ++g_checks >= g_stopAt; }

// Three unit squares in a row as quadrilaterals, and a triangle on top of the first. A stop at
// the k-th check leaves the first k - 1 squares split in two and the others whole: the mesh
// keeps its area 3.5, and every element stays in the list (the sanitizer build sees a leak
// otherwise).
TEST(MesherUncovered, AStopWhileSplittingQuadrilateralsKeepsTheOnesNotYetSplit) {
  for (int stopAt = 1; stopAt <= 3; ++stopAt) {
    SCOPED_TRACE(stopAt);
    StageMesher m;
    std::vector<stagetest::Node*> low, high;
    for (int i = 0; i <= 3; ++i) {
      low.push_back(m.node(i, 0));
      high.push_back(m.node(i, 1));
    }
    stagetest::Node* top = m.node(0.5, 2);
    m.tri(high[0], high[1], top);
    for (int i = 0; i < 3; ++i) m.quad(low[i], low[i + 1], high[i + 1], high[i]);
    m.ready();
    ASSERT_DOUBLE_EQ(totalArea(m), 3.5);

    g_checks = 0;
    g_stopAt = stopAt;
    m.set_interrupt(stopAtCheck);
    EXPECT_THROW(m.split_quadrilaterals(), mesher_2d::interrupt_exception);
    EXPECT_EQ(g_checks, stopAt);

    const size_t split = static_cast<size_t>(stopAt - 1), whole = 3 - split;
    ASSERT_EQ(m.elements().size(), 1 + 2 * split + whole);
    size_t triangles = 0, quads = 0;
    for (const stagetest::Element* e : m.elements()) {
      (cornersOf(e).size() == 3 ? triangles : quads) += 1;
      EXPECT_GT(signedArea(cornersOf(e)), 0.0);
    }
    EXPECT_EQ(triangles, 1 + 2 * split);
    EXPECT_EQ(quads, whole);
    EXPECT_DOUBLE_EQ(totalArea(m), 3.5);

    // Once the stop is lifted the rest are split too.
    m.set_interrupt(nullptr);
    m.split_quadrilaterals();
    EXPECT_EQ(m.elements().size(), 7u);
    EXPECT_DOUBLE_EQ(totalArea(m), 3.5);
  }
}

// A rectangle 5 wide, counter-clockwise from (0, 0): the bottom in segments of 1, the right
// side in four equal segments, the top in segments of 1, and the left side down from the top
// corner in two segments of 1.5 and then one of `low` to the corner (0, 0). That corner is an
// end (90 degrees) between its neighbours (1, 0) and (0, low), which are sides and both get an
// offset point; they share one only while low / 1 lies within 0.5 to 2.
mesh_packet_2d::Mesh_Packet_2D stretchedCorner(double low) {
  const double h = low + 3.0;
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 5; ++i) pts.push_back({i, 0});
  for (int i = 0; i < 4; ++i) pts.push_back({5, i * h / 4});
  for (int i = 5; i > 0; --i) pts.push_back({i, h});
  pts.insert(pts.end(), {{0, h}, {0, low + 1.5}, {0, low}});
  mesh_packet_2d::Mesh_Packet_2D p;
  mesh_packet_2d::Mesh_Packet_2D::I_Node_Chain c;
  c.type = 1;
  for (const auto& [x, y] : pts) {
    mesh_packet_2d::Mesh_Packet_2D::I_Node n;
    n.fixed = true;
    n.xy[0] = x;
    n.xy[1] = y;
    c.nodes.push_back(static_cast<int>(p.nodes.size()));
    p.nodes.push_back(n);
  }
  c.nodes.push_back(0);
  p.chains.push_back(c);
  return p;
}

bool near(const stagetest::Node* n, double x, double y) {
  return std::fabs(n->uv().uv[0] - x) < 1e-9 && std::fabs(n->uv().uv[1] - y) < 1e-9;
}

const stagetest::Element* elementAt(StageMesher& m, double x, double y) {
  for (const stagetest::Element* e : m.elements())
    for (const stagetest::Node* n : cornersOf(e))
      if (near(n, x, y)) return e;
  return nullptr;
}

// By hand for low = 1.9: (1, 0) offsets to (1, 1); (0, 1.9), between segments of 1.5 and 1.9,
// offsets by their mean 1.7 to (1.7, 1.9); the corner takes their midpoint (1.35, 1.45) and the
// quadrilateral (0, 0), (1, 0), (1.35, 1.45), (0, 1.9). For low = 2.2 the ratio 2.2 is beyond 2:
// both neighbours lose their points, the corner gets no quadrilateral and stays on the wire with
// them. Either way the elements and the new wire cover the rectangle.
TEST(MesherUncovered, AnEndBetweenSegmentsOfTooDifferentLengthsKeepsItsNeighboursOnTheWire) {
  for (const double low : {1.9, 2.2}) {
    SCOPED_TRACE(low);
    StageMesher m;
    mesh_packet_2d::Mesh_Packet_2D p = stretchedCorner(low);
    m.load_mesh_packet(p);
    m.check_overlap_node();
    ASSERT_NO_THROW(m.generate_offset_mesh());
    ASSERT_EQ(m.wires().size(), 1u);
    const stagetest::Wire* w = m.wires()[0];
    const auto onWire = [w](double x, double y) {
      for (const stagetest::Node* n : w->nodes())
        if (near(n, x, y)) return true;
      return false;
    };
    double covered = stagetest::wireArea(w);
    for (const stagetest::Element* e : m.elements()) {
      EXPECT_GT(signedArea(cornersOf(e)), 0.0);
      covered += signedArea(cornersOf(e));
    }
    EXPECT_NEAR(covered, 5.0 * (low + 3.0), 1e-9);

    const stagetest::Element* corner = elementAt(m, 0, 0);
    if (low < 2.0) {
      ASSERT_NE(corner, nullptr);
      const std::vector<stagetest::Node*> c = cornersOf(corner);
      ASSERT_EQ(c.size(), 4u);
      EXPECT_TRUE(near(c[0], 0, 0));
      EXPECT_TRUE(near(c[1], 1, 0));
      EXPECT_TRUE(near(c[2], 1.35, 1.45));
      EXPECT_TRUE(near(c[3], 0, low));
      EXPECT_FALSE(onWire(0, 0));
    } else {
      EXPECT_EQ(corner, nullptr);
      EXPECT_TRUE(onWire(0, 0));
      EXPECT_TRUE(onWire(1, 0));
      EXPECT_TRUE(onWire(0, low));
      EXPECT_EQ(elementAt(m, 1.85, low), nullptr);
    }
  }
}

}  // namespace
