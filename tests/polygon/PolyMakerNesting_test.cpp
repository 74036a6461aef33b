// Polygon cutter on a region with two holes: a cutting line through both holes, cutting
// polygons inside a hole, across both holes and round the whole region. Areas and the pieces of
// the line in the material are worked by hand from the rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/polygon/PolygonSupport.h"
#include "zyrbase/polygon/PolyMaker.h"

using polygontest::area;
using polygontest::Points;
using polygontest::pt;
using polygontest::pts;
using polygontest::resultArea;
using polygontest::square;

namespace {

// The square 0..10 with the holes 2..4 x 2..8 and 6..8 x 2..8 (area 76); either hole may run
// either way round.
void loadTwoHoles(CPolyMaker& m, bool reverseFirst, bool reverseSecond) {
  Points outer = pts(square(0, 0, 10, 10));
  polygontest::XY first = square(2, 2, 4, 8), second = square(6, 2, 8, 8);
  if (reverseFirst) std::reverse(first.begin(), first.end());
  if (reverseSecond) std::reverse(second.begin(), second.end());
  Points h1 = pts(first), h2 = pts(second);
  m.SetOutterPoly(outer);
  m.AddInnerPoly(h1);
  m.AddInnerPoly(h2);
}

}  // namespace

TEST(PolyMakerNesting, ALineThroughBothHolesKeepsItsSideAndCutsThreeEdges) {
  for (int winding = 0; winding < 4; ++winding) {
    SCOPED_TRACE(winding);
    CPolyMaker m;
    loadTwoHoles(m, winding & 1, winding & 2);
    QRX_3dp a = pt(-5, 5), b = pt(15, 5);
    m.SetCuttingLine(a, b);
    ASSERT_EQ(m.MakeResult(), 1);
    // Above y = 5: 50 less the holes' upper halves (2 x 3 each), open to the cut.
    EXPECT_NEAR(resultArea(m), 38, 1e-9);
    EXPECT_EQ(m.GetResultHolePolyCount(), 0);
    // The material along y = 5: 0..2, 4..6 and 8..10.
    ASSERT_EQ(m.GetCuttingEdgeCount(), 3);
    const double from[] = {0, 4, 8};
    for (int k = 0; k < 3; ++k) {
      QRX_3dp s, e;
      ASSERT_EQ(m.GetCuttingEdge(k, s, e), 1);
      EXPECT_NEAR(s.m_x, from[k], 1e-12) << k;
      EXPECT_NEAR(e.m_x, from[k] + 2, 1e-12) << k;
    }
  }
}

TEST(PolyMakerNesting, CuttingPolygonsInsideAndAcrossTheHoles) {
  const struct Case {
    const char* name;
    polygontest::XY cut;
    double intersect, extract, merge;
    int pieces;  // of the intersection
  } cases[] = {
      {"in a hole", square(2.5, 3, 3.5, 4), 0, 76, 77, 0},
      {"across both holes", square(1, 3, 9, 7), 16, 60, 92, 3},
      {"round the region", square(-1, -1, 11, 11), 76, 0, 144, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPolyMaker m;
    loadTwoHoles(m, false, true);
    Points cut = pts(c.cut);
    m.AddCuttingPoly(cut);
    ASSERT_EQ(m.MakeCuttingResult_Intersect(), 1);
    EXPECT_NEAR(resultArea(m), c.intersect, 1e-9);
    EXPECT_EQ(m.GetResultPolyCount(), c.pieces);
    ASSERT_EQ(m.MakeCuttingResult_Extract(), 1);
    EXPECT_NEAR(resultArea(m), c.extract, 1e-9);
    ASSERT_EQ(m.MakeCuttingResult_Merge(), 1);
    EXPECT_NEAR(resultArea(m), c.merge, 1e-9);
  }
}

TEST(PolyMakerNesting, SlicesOfARegionWithTwoHolesKeepItsArea) {
  // Strips 1 high from y = -0.5 across the region: every strip's pieces, the holes they hold
  // taken off, add up to the region's 76.
  CPolyMaker m;
  loadTwoHoles(m, true, false);
  CArray<QRX_Line3d, QRX_Line3d&> lines;
  for (int k = 0; k <= 11; ++k) {
    QRX_Line3d l;
    l.p1.Set(11, k - 0.5, 0);
    l.p2.Set(-1, k - 0.5, 0);
    lines.Add(l);
  }
  m.SetSlicingLines(lines);
  ASSERT_EQ(m.MakeSlicedPolygons(), 1);
  EXPECT_NEAR(resultArea(m), 76, 1e-9);
  // Strip k spans k - 0.5 .. k + 0.5. The five strips 3 .. 7 lie within the holes' height
  // (2 .. 8) and give 3 pieces each; the other six, joined below or above the holes, one each.
  EXPECT_EQ(m.GetResultPolyCount(), 5 * 3 + 6);
}
