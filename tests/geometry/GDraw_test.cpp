// Drawing members of the integer point and segment and of the rectangle, on the recording
// device context: what is drawn, with which pen, and that the caller's pen comes back.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/GLine2D.h"
#include "zyrbase/geometry/GRect.h"
#include "zyrbase/platform/CDC.h"

namespace {

// Compares the operations that drawing calls leave on a recording context with literal lists of
// kind and coordinates. The fixture selects a pen and empties the record, a test draws, expectOps
// checks the sequence, and the pen stored with each operation is compared separately through
// penOf. A moveTo fills just the first coordinate pair, while a lineTo holds its start and its
// end. Because the record accumulates, a test that draws repeatedly has to clear it between
// passes.
struct Expected {
  CDC::OpKind kind;
  int x1, y1, x2, y2;
};

void expectOps(const CDC& dc, const std::vector<Expected>& expected) {
  const std::vector<CDC::Op>& ops = dc.GetOps();
  // Ends the helper on a length mismatch, before the loop could index past the shorter list.
  ASSERT_EQ(ops.size(), expected.size());
  for (size_t i = 0; i < ops.size(); ++i) {
    EXPECT_EQ(ops[i].kind, expected[i].kind) << "op " << i;
    EXPECT_EQ(ops[i].x1, expected[i].x1) << "op " << i;
    EXPECT_EQ(ops[i].y1, expected[i].y1) << "op " << i;
    EXPECT_EQ(ops[i].x2, expected[i].x2) << "op " << i;
    EXPECT_EQ(ops[i].y2, expected[i].y2) << "op " << i;
  }
}

ZyrPenState penOf(int style, int width, COLORREF color) {
  ZyrPenState s;
  s.style = style;
  s.width = width;
  s.color = color;
  return s;
}

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// A context with a pen of the caller's selected, so that drawing with the current pen and
// restoring the caller's pen can both be seen.
class DrawTest : public ::testing::Test {
 protected:
  DrawTest() : callerPen(PS_DOT, 3, kBlue) {
    dc.SelectObject(&callerPen);
    // Selecting a pen is itself recorded, so the record is emptied to let each expected list start
    // with the test's own drawing.
    dc.ClearOps();
  }
  CDC dc;
  CPen callerPen;
};

}  // namespace

TEST_F(DrawTest, PixelRectangleEllipseAndCrossUseTheCurrentPen) {
  const GPoint2D p(10, 20);
  EXPECT_EQ(p.DrawPixel(&dc, kRed), kRed);
  // The expected corners (8, 22) and (12, 18) lie 2 from the point on each axis, although 99 is
  // passed.
  p.DrawRect(&dc, 99);
  p.DrawEllipse(&dc, 7, 4);   // integer halves 3 and 2
  p.DrawCross(&dc, 5);        // h = 2
  // Rectangle and ellipse list the larger y first: 20 + 2 = 22, then 20 - 2 = 18. The cross is two
  // diagonals, each needing its own moveTo.
  expectOps(dc, {{CDC::opSetPixel, 10, 20, 0, 0},
                 {CDC::opRectangle, 8, 22, 12, 18},
                 {CDC::opEllipse, 7, 22, 13, 18},
                 {CDC::opMoveTo, 8, 18, 0, 0},
                 {CDC::opLineTo, 8, 18, 12, 22},
                 {CDC::opMoveTo, 8, 22, 0, 0},
                 {CDC::opLineTo, 8, 22, 12, 18}});
  EXPECT_EQ(dc.GetOps()[0].color, kRed);
  for (const CDC::Op& op : dc.GetOps()) EXPECT_EQ(op.pen, penOf(PS_DOT, 3, kBlue));
  EXPECT_EQ(dc.GetCurrentPen(), &callerPen);
}

TEST_F(DrawTest, DrawLineUsesTheCurrentPen) {
  GLine2D l;
  l.Set(GPoint2D(1, 2), GPoint2D(-3, 4));
  l.DrawLine(&dc);
  expectOps(dc, {{CDC::opMoveTo, 1, 2, 0, 0}, {CDC::opLineTo, 1, 2, -3, 4}});
  EXPECT_EQ(dc.GetOps()[1].pen, penOf(PS_DOT, 3, kBlue));
}

TEST_F(DrawTest, LineDrawsWithItsOwnPenAndRestoresTheCallers) {
  struct Case {
    int which;  // 0 Draw, 1 DrawWidth, 2 DrawStyle
    ZyrPenState pen;
  };
  const Case cases[] = {
      {0, penOf(PS_SOLID, 1, kRed)},
      {1, penOf(PS_SOLID, 4, kRed)},
      {2, penOf(PS_DASH, 1, kRed)},
  };
  GLine2D l;
  l.Set(GPoint2D(0, 0), GPoint2D(5, 6));
  for (const Case& c : cases) {
    dc.ClearOps();
    if (c.which == 0) l.Draw(&dc, kRed);
    if (c.which == 1) l.DrawWidth(&dc, kRed, 4);
    if (c.which == 2) l.DrawStyle(&dc, kRed, PS_DASH);
    // Save comes before the pen selection and restore after the line, so the restore brings back
    // the caller's pen. Both carry 1 in every pass, even though the context is reused.
    expectOps(dc, {{CDC::opSaveDC, 1, 0, 0, 0},
                   {CDC::opSelectPen, 0, 0, 0, 0},
                   {CDC::opMoveTo, 0, 0, 0, 0},
                   {CDC::opLineTo, 0, 0, 5, 6},
                   {CDC::opRestoreDC, 1, 0, 0, 0}});
    const std::vector<CDC::Op>& ops = dc.GetOps();
    EXPECT_EQ(ops[1].pen, c.pen);
    EXPECT_EQ(ops[3].pen, c.pen);  // the line itself
    // An operation's pen is the one in force after it: the selection already shows the new pen,
    // the restore the caller's.
    EXPECT_EQ(ops[4].pen, penOf(PS_DOT, 3, kBlue));
    EXPECT_EQ(dc.GetCurrentPen(), &callerPen);
  }
}

TEST_F(DrawTest, RectangleOutlineTruncatesAndRestoresThePen) {
  // Truncation goes toward zero, so -2.7 becomes -2, where rounding down would give -3; likewise
  // 5.99 becomes 5. The outline closes by returning to (1, -2).
  const GRect r(1.9, -2.7, 10.2, 5.99, 0);
  r.Draw(&dc, kRed);
  expectOps(dc, {{CDC::opSelectPen, 0, 0, 0, 0},
                 {CDC::opMoveTo, 1, -2, 0, 0},
                 {CDC::opLineTo, 1, -2, 1, 5},
                 {CDC::opLineTo, 1, 5, 10, 5},
                 {CDC::opLineTo, 10, 5, 10, -2},
                 {CDC::opLineTo, 10, -2, 1, -2},
                 {CDC::opSelectPen, 0, 0, 0, 0}});
  const std::vector<CDC::Op>& ops = dc.GetOps();
  // Leaves out the last operation, which selects the caller's pen again.
  for (size_t i = 0; i + 1 < ops.size(); ++i) EXPECT_EQ(ops[i].pen, penOf(PS_SOLID, 1, kRed)) << i;
  EXPECT_EQ(ops.back().pen, penOf(PS_DOT, 3, kBlue));
  EXPECT_EQ(dc.GetCurrentPen(), &callerPen);
}

TEST(GeomDraw, NoContextDrawsNothing) {
  zyrtest::AssertRecorder asserts;
  const GPoint2D p(1, 1);
  // All bits set is the failure value, distinct from any colour RGB can build, since RGB leaves
  // the top byte zero.
  EXPECT_EQ(p.DrawPixel(nullptr, RGB(1, 2, 3)), 0xFFFFFFFFu);
  p.DrawRect(nullptr, 0);
  p.DrawEllipse(nullptr, 2, 2);
  p.DrawCross(nullptr, 2);
  GLine2D l;
  l.DrawLine(nullptr);
  l.Draw(nullptr, 0);
  l.DrawWidth(nullptr, 0, 2);
  l.DrawStyle(nullptr, 0, PS_DOT);
  GRect().Draw(nullptr, 0);
  // One assertion per call: four from the point, four from the segment, one from the rectangle.
  EXPECT_EQ(asserts.count(), 9);
}
