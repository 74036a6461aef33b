// Section tools handed the same array as input and output: an aliased call must give what the
// call with a separate output gives.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Bars = T::BarArray;
using Pts = std::vector<std::pair<double, double>>;

Bars bars(const Pts& pts) { return zyrtest::barsAt(pts); }

// A 600 x 600 general section with a 200 x 200 hole in its middle.
ZYR_GSEC_SHAPE_D squareWithHole() {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 3;
  s.strShape = "GEN";
  ZYR_GSEC_POLYGON outer = zyrtest::polygonOf({{0, 0}, {600, 0}, {600, 600}, {0, 600}});
  ZYR_GSEC_POLYGON hole = zyrtest::polygonOf({{200, 200}, {400, 200}, {400, 400}, {200, 400}});
  s.arOutPoly.Add(outer);
  s.arInPoly.Add(hole);
  return s;
}

}  // namespace

// Keeping only the bars that lie in the section, in the caller's own bar array.
TEST(SectionAliasing, BarsInsideTheSectionIntoTheirOwnArray) {
  const ZYR_GSEC_SHAPE_D s = squareWithHole();
  const Bars given = bars({{0, 300}, {700, 300}, {200, 300}, {300, 300}, {100, 100}});
  Bars separate;
  ASSERT_EQ(T::Get_RebarInSection(s, given, separate), 3);

  Bars inPlace = given;
  EXPECT_EQ(T::Get_RebarInSection(s, inPlace, inPlace), 3);
  ASSERT_EQ(inPlace.GetSize(), separate.GetSize());
  for (int i = 0; i < separate.GetSize(); ++i) {
    EXPECT_EQ(inPlace[i].dX, separate[i].dX);
    EXPECT_EQ(inPlace[i].dY, separate[i].dY);
  }
}

// The chain of bars round a tie, written over the bars it is taken from.
TEST(SectionAliasing, TieChainIntoTheBarsItIsTakenFrom) {
  const ZYR_GSEC_POLYGON tie = zyrtest::polygonOf({{0, 0}, {400, 0}, {400, 400}, {0, 400}});
  const Bars given = bars({{0, 400}, {200, 0}, {0, 0}, {400, 400}, {100, 0}, {400, 0}, {400, 200}});
  Bars chain;
  ZYR_GSEC_POLYGON poly, inPlacePoly;
  ASSERT_EQ(T::Get_RebarOnTiePolygon(tie, T::PolygonArray(), given, chain, poly), 1);
  ASSERT_EQ(chain.GetSize(), 7);

  Bars inPlace = given;
  EXPECT_EQ(T::Get_RebarOnTiePolygon(tie, T::PolygonArray(), inPlace, inPlace, inPlacePoly), 1);
  ASSERT_EQ(inPlace.GetSize(), chain.GetSize());
  for (int i = 0; i < chain.GetSize(); ++i) {
    EXPECT_EQ(inPlace[i].dX, chain[i].dX);
    EXPECT_EQ(inPlace[i].dY, chain[i].dY);
  }
  EXPECT_EQ(inPlacePoly.arVertex.GetSize(), poly.arVertex.GetSize());
}
