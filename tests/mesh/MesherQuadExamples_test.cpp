// Triangle pairing of the quadrilateral merge on small patches worked by hand: which
// neighbour a triangle merges with when more than one would do.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/mesh/StageFixtures.h"
#include "zyrbase/mesh/Mesher_2D.h"

using namespace stagetest;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The triangle (q, p, d) on the right of the edge p -> q, with the corner alpha at p and beta
// at q (degrees).
Element* triangleRightOf(StageMesher& m, Node* p, Node* q, double alpha, double beta, Node*& d) {
  const double* P = p->uv().uv;
  const double* Q = q->uv().uv;
  const double length = std::hypot(Q[0] - P[0], Q[1] - P[1]);
  const double direction = std::atan2(Q[1] - P[1], Q[0] - P[0]) - alpha * kDeg;
  const double reach = length * std::sin(beta * kDeg) / std::sin((alpha + beta) * kDeg);
  d = m.node(P[0] + reach * std::cos(direction), P[1] + reach * std::sin(direction), false);
  return m.tri(q, p, d);
}

}  // namespace

// t = (a, b, c) with corners 80, 20 and 80 degrees and a neighbour across a-b (k = 0) and one
// across b-c (k = 1). Each pair's quadrilateral keeps t's corner of 80 degrees at the node
// facing the shared edge; the neighbour's corners set the other three. Corners of 80, 90, 90
// and 100 give a distortion of (10 + 0 + 0 + 10) / 4 = 5, corners of 80, 100, 100 and 80 give
// 10: both lie within the first pass's bounds (above 79, below 101), so t, first in the list,
// takes the neighbour of distortion 5, whichever edge it lies across.
TEST(MesherQuadExamples, ATriangleMergesWithTheNeighbourOfTheSmallerDistortion) {
  struct Case {
    const char* name;
    double acrossAB[2];  // the neighbour's corners at a and b
    double acrossBC[2];  // at b and c
    int partner;         // 0: across a-b, 1: across b-c
  };
  const Case cases[] = {
      // across a-b: a 80 + 20 = 100, b 20 + 80 = 100, d 80; across b-c: b 90, c 90, d 100
      {"the later edge's neighbour is squarer", {20.0, 80.0}, {70.0, 10.0}, 1},
      // across a-b: a 90, b 90, d 100; across b-c: b 100, c 100, d 80
      {"the earlier edge's neighbour is squarer", {10.0, 70.0}, {80.0, 20.0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageMesher m;
    Node* a = m.node(0, 0, false);
    Node* b = m.node(1, 0, false);
    // c on the ray from a at 80 degrees, |ac| = |ab| sin 20 / sin 80.
    const double ac = std::sin(20.0 * kDeg) / std::sin(80.0 * kDeg);
    Node* cc = m.node(ac * std::cos(80.0 * kDeg), ac * std::sin(80.0 * kDeg), false);
    Element* t = m.tri(a, b, cc);
    Node* d0 = nullptr;
    Node* d1 = nullptr;
    triangleRightOf(m, a, b, c.acrossAB[0], c.acrossAB[1], d0);
    triangleRightOf(m, b, cc, c.acrossBC[0], c.acrossBC[1], d1);
    (void)t;
    m.ready();
    const double area = totalArea(m);
    m.merge_triangles_to_quadrilaterals(false, false);
    ASSERT_EQ(m.elements().size(), 2u);
    const Element* quad = nullptr;
    const Element* triangle = nullptr;
    for (const Element* e : m.elements()) (e->node_count() == 4 ? quad : triangle) = e;
    ASSERT_NE(quad, nullptr);
    ASSERT_NE(triangle, nullptr);
    if (c.partner == 0) {
      EXPECT_TRUE(sameCycle(quad, {a, d0, b, cc}));
      EXPECT_TRUE(sameCycle(triangle, {cc, b, d1}));
    } else {
      EXPECT_TRUE(sameCycle(quad, {b, d1, cc, a}));
      EXPECT_TRUE(sameCycle(triangle, {b, a, d0}));
    }
    EXPECT_NEAR(totalArea(m), area, 1e-12);
  }
}
