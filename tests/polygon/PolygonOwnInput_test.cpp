// Polygon tools handed their own stored contour: the edge divider given its own polygon, to check,
// to set again or to receive the points on its circle. Each call must give what it gives with a
// copy of the contour.
#include <gtest/gtest.h>

#include "tests/polygon/PolygonSupport.h"
#include "zyrbase/polygon/ZyrDividePolygonAutoGen.h"

// The divider's circle points written into its own polygon, as a host replacing a faceted circle
// by an even division of it does: the radius is that of the polygon's vertex 0, so the points are
// the ones a separate array receives. On the circle of radius 2 about (10, 20) the four points
// start one quarter turn counter-clockwise from the top (10, 22) and end on it.
TEST(PolygonOwnInput, CirclePointsWrittenIntoTheDividersOwnPolygon) {
  CZyrDividePolygonAutoGen div;
  div.SetPolygon(polygontest::regular(36, 10, 20, 2));
  // Its own polygon handed back to be checked and set again changes nothing.
  ASSERT_EQ(div.CheckCircleType(div.m_aPolygon), 1);
  div.SetPolygon(div.m_aPolygon);
  ASSERT_EQ(div.m_aPolygon.GetSize(), 36);
  ASSERT_EQ(div.m_aLenObj.GetSize(), 36);

  CArray<T_POINT2D> separate;
  ASSERT_EQ(div.DivideEdge_forCircle(4, 0, separate), 1);
  const double expected[4][2] = {{8, 20}, {10, 18}, {12, 20}, {10, 22}};
  ASSERT_EQ(separate.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(separate[i].x, expected[i][0], 1e-12) << i;
    EXPECT_NEAR(separate[i].y, expected[i][1], 1e-12) << i;
  }

  EXPECT_EQ(div.DivideEdge_forCircle(4, 0, div.m_aPolygon), 1);
  ASSERT_EQ(div.m_aPolygon.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(div.m_aPolygon[i].x, separate[i].x) << i;
    EXPECT_EQ(div.m_aPolygon[i].y, separate[i].y) << i;
  }
}
