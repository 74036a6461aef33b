// The cutting line set from the cutter's own stored points (reversed, to keep the other side of
// the cut): the same line, and the same cut, as when it is set from copies of those points.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/polygon/PolygonSupport.h"
#include "zyrbase/polygon/PolyMaker.h"

namespace {

using namespace polygontest;

// The extent in x of the kept pieces' vertices and their total area.
struct Kept {
  double maxX = -1.0, minX = 1e9, area = 0.0;
};

Kept cut(CPolyMaker& m) {
  Kept k;
  EXPECT_EQ(m.MakeResult(), 1);
  k.area = resultArea(m);
  for (int i = 0; i < m.GetResultPolyCount(); ++i) {
    Points piece;
    m.GetResultPoly(i, piece);
    for (int v = 0; v < piece.GetSize(); ++v) {
      k.maxX = std::max(k.maxX, piece[v].m_x);
      k.minX = std::min(k.minX, piece[v].m_x);
    }
  }
  return k;
}

// The square 0..10 cut upward along x = 5 keeps its left half; cut downward, its right half.
TEST(CuttingLineDirty, CuttingLineReversedFromItsOwnPoints) {
  CPolyMaker own, copies;
  for (CPolyMaker* m : {&own, &copies}) {
    Points square10 = pts(square(0, 0, 10, 10));
    m->SetOutterPoly(square10);
    QRX_3dp up1 = pt(5, -1), up2 = pt(5, 11);
    m->SetCuttingLine(up1, up2);
    const Kept left = cut(*m);
    EXPECT_NEAR(left.area, 50.0, 1e-9);
    EXPECT_NEAR(left.maxX, 5.0, 1e-9);
  }

  QRX_3dp second = copies.m_arCuttingLine[1], first = copies.m_arCuttingLine[0];
  copies.SetCuttingLine(second, first);
  own.SetCuttingLine(own.m_arCuttingLine[1], own.m_arCuttingLine[0]);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(own.m_arCuttingLine[i].m_x, copies.m_arCuttingLine[i].m_x) << i;
    EXPECT_EQ(own.m_arCuttingLine[i].m_y, copies.m_arCuttingLine[i].m_y) << i;
  }
  const Kept right = cut(own);
  EXPECT_NEAR(right.area, 50.0, 1e-9);
  EXPECT_NEAR(right.minX, 5.0, 1e-9);
  EXPECT_NEAR(right.maxX, 10.0, 1e-9);
}

}  // namespace
