// The nearest edge of a polygon by its three ranks: the distance, the distance times the edge's
// length and the distance over it, with a start edge; worked by hand on a long rectangle.
#include <gtest/gtest.h>

#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

TEST(NearestEdge, EachRankPicksItsEdge) {
  // 300 x 30, edges 0 bottom, 1 right, 2 top, 3 left.
  const ZYR_GSEC_POLYGON box = zyrtest::polygonOf({{0, 0}, {300, 0}, {300, 30}, {0, 30}});
  struct Case {
    double x, y;
    int nMode, nStart;
    int nEdge;
    double dDist;
  };
  const Case cases[] = {
      // (280, 12): bottom 12 (x 300 = 3600), right 20 (x 30 = 600), top 18, left 280.
      {280, 12, 0, 0, 0, 12},
      {280, 12, 1, 0, 1, 20},
      {280, 12, 2, 0, 0, 12},  // 12 / 300 against 20 / 30
      // (295, 15): right 5 is nearest; over the length the long edges win, bottom first of the
      // two equal ones, top when the search starts past the bottom.
      {295, 15, 0, 0, 1, 5},
      {295, 15, 1, 0, 1, 5},
      {295, 15, 2, 0, 0, 15},
      {295, 15, 2, 1, 2, 15},
      {295, 15, 2, -4, 0, 15},  // a start below 0 searches from edge 0
      {295, 15, 0, 2, 2, 15},
      // Beyond a corner no foot lies on an edge.
      {310, 40, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") mode " << c.nMode << " from " << c.nStart);
    double dDist = -1;
    EXPECT_EQ(CZyrBase_SectTool::Get_NearestEdgeIndex(ZYR_GSEC_VERTEX(c.x, c.y), box, dDist, c.nStart, c.nMode),
              c.nEdge);
    EXPECT_NEAR(dDist, c.dDist, 1e-12);
  }
}

}  // namespace
