// The offset row on a small outer wire worked by hand: which nodes get offset points and which
// quadrilaterals and boundary the row leaves.
#include <gtest/gtest.h>

#include <vector>

#include "tests/mesh/StageFixtures.h"
#include "zyrbase/mesh/Mesher_2D.h"

using namespace stagetest;

// The rectangle [0, 2] x [0, 3] with unit segments, counter-clockwise from (0, 0): ten nodes and
// the closing entry. The corners (90 degrees) are ends, the other nodes sides (180 degrees). The
// middle nodes (1, 0) and (1, 3) lie between two ends and get no point. Each side node of the
// vertical sides has one end neighbour, so its point one segment inward is kept without
// comparing it with the other nodes' points: (2, 1) and (0, 1) both give (1, 1), (2, 2) and
// (0, 2) both give (1, 2), one node each. No end has points on both sides, no two single points
// fold. (2, 1) and (0, 2) each add a quadrilateral towards their side neighbour, the row's
// boundary runs in at them and out again at (2, 2) and (0, 1).
TEST(MesherOffsetExamples, SideNodesBetweenTwoEndsGetNoPoint) {
  StageMesher m;
  const double ring[][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};
  std::vector<Node*> L;
  for (const auto& p : ring) L.push_back(m.node(p[0], p[1]));
  L.push_back(L.front());
  m.wire(1, L);
  m.ready();
  m.generate_offset_mesh();

  Node* p11 = m.at(1, 1);
  Node* p12 = m.at(1, 2);
  ASSERT_NE(p11, nullptr);
  ASSERT_NE(p12, nullptr);
  EXPECT_EQ(m.nodes().size(), 12u);
  ASSERT_EQ(m.elements().size(), 2u);
  EXPECT_TRUE(sameCycle(m.elements()[0], {m.at(2, 1), m.at(2, 2), p12, p11}));
  EXPECT_TRUE(sameCycle(m.elements()[1], {m.at(0, 2), m.at(0, 1), p11, p12}));
  const std::vector<Node*> boundary = {m.at(0, 0), m.at(1, 0), m.at(2, 0), m.at(2, 1), p11, p12, m.at(2, 2), m.at(2, 3),
                                       m.at(1, 3), m.at(0, 3), m.at(0, 2), p12, p11, m.at(0, 1), m.at(0, 0)};
  EXPECT_EQ(m.wires()[0]->nodes(), boundary);
}
