// The recording device context: each call is kept with the pen selected at the time, and
// selecting back or restoring a saved state brings the earlier pen back.
#include "zyrbase/platform/CDC.h"

#include <gtest/gtest.h>

namespace {

const ZyrPenState kStock{PS_SOLID, 1, RGB(0, 0, 0)};

}  // namespace

TEST(CDC, SelectingAPenAndSelectingTheOldOneBack) {
  CDC dc;
  CPen red;
  ASSERT_TRUE(red.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  EXPECT_FALSE(red.CreatePen(PS_DOT, 2, 0));  // it already holds a pen
  CPen* stock = dc.GetCurrentPen();
  CPen* old = dc.SelectObject(&red);
  EXPECT_EQ(old, stock);
  dc.MoveTo(1, 2);
  dc.LineTo(1, 7);
  EXPECT_EQ(dc.SelectObject(old), &red);
  dc.LineTo(4, 7);
  EXPECT_TRUE(red.DeleteObject());
  EXPECT_FALSE(red.DeleteObject());

  const ZyrPenState redState{PS_SOLID, 1, RGB(255, 0, 0)};
  const auto& ops = dc.GetOps();
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_EQ(ops[0].kind, CDC::opSelectPen);
  EXPECT_EQ(ops[0].pen, redState);
  EXPECT_EQ(ops[1].kind, CDC::opMoveTo);
  EXPECT_EQ(ops[2].kind, CDC::opLineTo);
  EXPECT_EQ((CRect(ops[2].x1, ops[2].y1, ops[2].x2, ops[2].y2)), CRect(1, 2, 1, 7));
  EXPECT_EQ(ops[2].pen, redState);
  EXPECT_EQ(ops[3].kind, CDC::opSelectPen);
  EXPECT_EQ(ops[3].pen, kStock);
  EXPECT_EQ((CRect(ops[4].x1, ops[4].y1, ops[4].x2, ops[4].y2)), CRect(1, 7, 4, 7));
  EXPECT_EQ(ops[4].pen, kStock);
}

TEST(CDC, RestoreDCTakesThePenOutAgain) {
  CDC dc;
  dc.MoveTo(9, 9);
  const int level = dc.SaveDC();
  EXPECT_EQ(level, 1);
  {
    CPen wide(PS_DASH, 3, RGB(0, 0, 255));
    dc.SelectObject(&wide);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.MoveTo(0, 0);
    dc.LineTo(5, 5);
    EXPECT_TRUE(dc.RestoreDC(level));  // drops level 2 as well
    wide.DeleteObject();
  }
  // The pen object is gone; the context draws with the restored pen and position.
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(9, 9));
  dc.LineTo(10, 10);
  EXPECT_FALSE(dc.RestoreDC(2));
  EXPECT_FALSE(dc.RestoreDC(-1));
  const auto& ops = dc.GetOps();
  ASSERT_EQ(ops.size(), 8u);
  EXPECT_EQ(ops[5].pen, (ZyrPenState{PS_DASH, 3, RGB(0, 0, 255)}));  // the line inside
  EXPECT_EQ(ops[6].kind, CDC::opRestoreDC);
  EXPECT_EQ(ops[6].x1, 1);
  EXPECT_EQ(ops[6].pen, kStock);
  EXPECT_EQ(ops[7].pen, kStock);
  EXPECT_EQ((CPoint(ops[7].x1, ops[7].y1)), CPoint(9, 9));
}

TEST(CDC, ShapesAndPixelsAreKeptAsGiven) {
  CDC dc;
  EXPECT_EQ(dc.SetPixel(3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_TRUE(dc.Rectangle(CRect(-2, 2, 2, -2)));  // an upside-down rectangle is kept as given
  EXPECT_TRUE(dc.Ellipse(1, 5, 7, -1));
  EXPECT_EQ(dc.SelectObject(nullptr), nullptr);
  EXPECT_EQ(dc.MoveTo(CPoint(6, 6)), CPoint(0, 0));
  const auto& ops = dc.GetOps();
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].kind, CDC::opSetPixel);
  EXPECT_EQ(ops[0].color, RGB(1, 2, 3));
  EXPECT_EQ(ops[1].kind, CDC::opRectangle);
  EXPECT_EQ((CRect(ops[1].x1, ops[1].y1, ops[1].x2, ops[1].y2)), CRect(-2, 2, 2, -2));
  EXPECT_EQ(ops[2].kind, CDC::opEllipse);
  EXPECT_EQ(ops[2].y2, -1);
  dc.ClearOps();
  EXPECT_TRUE(dc.GetOps().empty());
}
