// Entries of the clipper adapter, the polygon maker and the edge-division record that no other
// test reaches: a subject given as plain points with a hole flag other than 1, a maker whose
// outer polygon was removed, and the division count set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "tests/polygon/PolygonSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/polygon/GClipPolybyVatti.h"
#include "zyrbase/polygon/PolyMaker.h"
#include "zyrbase/polygon/ZyrDividePolygonAutoGen.h"

namespace {

using polygontest::pts;
using polygontest::resultArea;
using polygontest::square;

CArray<GPoint3D, GPoint3D> gpoints(const polygontest::XY& xy) {
  CArray<GPoint3D, GPoint3D> a;
  for (auto [x, y] : xy) a.Add(GPoint3D(x, y, 5.0));
  return a;
}

// Subject: the 10 x 10 square less the 4 x 4 square at (3, 3), given as plain points; any
// non-zero hole flag is stored as 1. Clip: the right half x >= 5. By hand: 50 - 4 * 2 = 42 in
// one contour, the clip's edge x = 5 running through the hole. The clipper takes the overlap of
// the contours by the even-odd rule, so the area does not depend on the flag.
TEST(ClipAdapterUncovered, PlainPointSubjectStoresAnyNonZeroFlagAsAHole) {
  for (const int flag : {2, -1, 1, 0}) {
    SCOPED_TRACE(flag);
    GClipPolybyVatti clip;
    auto outer = gpoints(square(0, 0, 10, 10));
    auto hole = gpoints(square(3, 3, 7, 7));
    auto half = gpoints(square(5, -1, 11, 11));
    clip.AddSubjectContour(outer, 0);
    clip.AddSubjectContour(hole, flag);
    ASSERT_EQ(clip.m_SubjectPolygon.num_contours, 2);
    EXPECT_EQ(clip.m_SubjectPolygon.hole[0], 0);
    EXPECT_EQ(clip.m_SubjectPolygon.hole[1], flag != 0 ? 1 : 0);
    clip.AddClipContour(half);
    clip.Intersect();
    CArray<int, int> idx;
    EXPECT_EQ(clip.GetResultContourIndices(0, idx), 1);
    EXPECT_EQ(clip.GetResultContourIndices(1, idx), 0);
    EXPECT_NEAR(polygontest::resultArea(clip), 42.0, 1e-9);
  }
}

// Removing the outer polygon leaves nothing to cut: the next cut answers 0 with its results
// emptied, and the inner polygons stay for a new outer polygon.
TEST(PolyMakerUncovered, RemovingTheOuterPolygonRefusesTheNextCut) {
  CPolyMaker maker;
  auto outer = pts(square(0, 0, 10, 10));
  auto hole = pts(square(2, 2, 4, 4));
  maker.SetOutterPoly(outer);
  maker.AddInnerPoly(hole);
  QRX_3dp a = polygontest::pt(5, -1), b = polygontest::pt(5, 11);
  maker.SetCuttingLine(a, b);
  ASSERT_EQ(maker.MakeResult(), 1);
  // The left of the upward line x = 5: 50 less the hole's 4.
  EXPECT_NEAR(resultArea(maker), 46.0, 1e-9);

  maker.RemoveAllOutterPoly();
  CArray<QRX_3dp, QRX_3dp&> got = pts({{9, 9}});
  maker.GetOutterPoly(got);
  EXPECT_EQ(got.GetSize(), 0);
  EXPECT_EQ(maker.GetInnerPolyCount(), 1);
  EXPECT_EQ(maker.MakeResult(), 0);
  EXPECT_EQ(maker.GetResultPolyCount(), 0);
  EXPECT_EQ(maker.GetResultHolePolyCount(), 0);
  EXPECT_EQ(maker.GetCuttingEdgeCount(), 0);

  // A new outer polygon: the kept hole is cut with it.
  auto other = pts(square(0, 0, 6, 6));
  maker.SetOutterPoly(other);
  QRX_3dp c = polygontest::pt(3, 7), d = polygontest::pt(3, -1);
  maker.SetCuttingLine(c, d);
  ASSERT_EQ(maker.MakeResult(), 1);
  // The left of the downward line x = 3 is x >= 3: 18 less the hole's part there (1 x 2).
  EXPECT_NEAR(resultArea(maker), 18.0 - 2.0, 1e-9);
}

// The division count set by hand decides the segment length; a count below 1 is a caller error.
TEST(DivLenUncovered, SetDivisionCountGivesTheSegmentLength) {
  T_DIV_LEN_OBJ obj;
  obj.nIndex = 0;
  obj.dLength = 12.0;
  EXPECT_EQ(obj.GetDivNum(), 1);
  obj.SetDivNum(4);
  EXPECT_EQ(obj.GetDivNum(), 4);
  EXPECT_DOUBLE_EQ(obj.GetDivLen(), 3.0);
  obj.IncDivNum();
  EXPECT_DOUBLE_EQ(obj.GetDivLen(), 12.0 / 5.0);

  zyrtest::AssertRecorder asserts;
  obj.SetDivNum(0);
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_EQ(obj.GetDivNum(), 0);
}

}  // namespace
