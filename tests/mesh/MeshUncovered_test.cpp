// Mesher steps no other test reaches: a stop asked while quadrilaterals are being split.
#include <gtest/gtest.h>

#include <vector>

#include "tests/mesh/StageFixtures.h"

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

}  // namespace
