// GPoint2D and GLine2D in integer device coordinates, and the drawing members of the integer
// types and of GRect on the recording device context: what is drawn, with which pen, and that
// the caller's pen comes back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/GLine2D.h"
#include "zyrbase/geometry/GLine3D.h"
#include "zyrbase/geometry/GRect.h"
#include "zyrbase/platform/CDC.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One recorded operation in the order its four integers are compared. Coordinates a call does not
// use are expected as 0: a move fills the first pair, a line holds both its start and its end. Pen
// and colour have no place here, so the tests check them separately.
struct Expected {
  CDC::OpKind kind;
  int x1, y1, x2, y2;
};

// Compares the log entry by entry, in order. A different count ends the helper before the loop
// could index past the shorter list. ASSERT_EQ returns from the function it stands in, so this
// function has to return void.
void expectOps(const CDC& dc, const std::vector<Expected>& expected) {
  const std::vector<CDC::Op>& ops = dc.GetOps();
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
// The caller's pen is blue, dotted and 3 wide, which differs in colour, style and width from the
// pens the drawing members are expected to make. A pen that was not switched, or not put back,
// therefore shows.
const COLORREF kBlue = RGB(0, 0, 255);

// A context with a pen of the caller's selected, so that drawing with the current pen and
// restoring the caller's pen can both be seen.
class DrawTest : public ::testing::Test {
 protected:
  // Selecting a pen can itself be recorded, so the log is emptied afterwards. The expected lists
  // can then begin with the first call the test makes.
  DrawTest() : callerPen(PS_DOT, 3, kBlue) {
    dc.SelectObject(&callerPen);
    dc.ClearOps();
  }
  CDC dc;
  CPen callerPen;
};

}  // namespace

TEST(GPoint2D, ConversionTruncatesTowardZero) {
  // The start value is non-zero, so a coordinate the assignment failed to write would show.
  // Rounding down would give -3 for -2.9 and -1 for -0.5, and rounding to nearest would give 3 for
  // 2.9. The z value is dropped.
  GPoint2D p(7, 7);
  p = GPoint3D(2.9, -2.9, 5);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, -2);
  p = GPoint3D(-0.5, 0.99, 0);
  EXPECT_EQ(p, GPoint2D(0, 0));
}

TEST(GPoint2D, ArithmeticAndComparison) {
  const GPoint2D a(3, -4), b(-1, 10);
  EXPECT_TRUE(a + b == GPoint2D(2, 6));
  EXPECT_TRUE(a - b == GPoint2D(4, -14));
  // Both intermediate points are needed at once: (2, 6) - (4, -14) = (-2, 20). If the operators
  // answered through one shared object, the difference would be (0, 0).
  EXPECT_TRUE((a + b) - (a - b) == GPoint2D(-2, 20));
  EXPECT_TRUE(a * 3 == GPoint2D(9, -12));
  EXPECT_TRUE(-2 * a == GPoint2D(-6, 8));
  EXPECT_TRUE(GPoint2D(7, -7) / 2 == GPoint2D(3, -3));  // toward zero
  EXPECT_TRUE(a != b);
  GPoint2D c;
  c.Set(5, 6);
  EXPECT_EQ(&c.Reset(), &c);
  EXPECT_TRUE(c == GPoint2D());
  EXPECT_STREQ(a.Format("%d|%d").GetString(), "3|-4");
}

TEST(GPoint2D, DivisionByZeroLeavesThePoint) {
  // The recorder has to exist before the division, so that the assertion raised by the zero
  // divisor is counted. The point comes back unchanged as the result.
  zyrtest::AssertRecorder asserts;
  EXPECT_TRUE(GPoint2D(5, -3) / 0 == GPoint2D(5, -3));
  EXPECT_EQ(asserts.count(), 1);
}

// The slope is divided as integers before the arctangent is taken: (0,0) to (-2,5) gives 5 / -2 =
// -2, and (0,0) to (-3,-7) gives 2. A vertical segment has no quotient, so its sign comes from
// which end lies farther from the origin. From (5,0) to (5,10) the squared distances are 25 and
// 125, which gives +pi/2, and swapping the ends gives -pi/2.
TEST(GLine2D, AngleFromTheIntegerSlope) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int x1, y1, x2, y2;
    double angle;
  };
  const Case cases[] = {
      {0, 0, 2, 1, 0.0},            // the quotient 1/2 truncates to 0
      {0, 0, 1, 3, std::atan(3.0)},
      {5, 0, 5, 10, kPi / 2},       // vertical, end farther from the origin
      {5, 10, 5, 0, -kPi / 2},
      {0, 0, -2, 5, std::atan(-2.0)},
      {0, 0, -3, -7, std::atan(2.0)},
      {4, 4, 0, 0, std::atan(1.0)},
      // Vertical at the far left of the range: |(INT_MIN, INT_MIN)|^2 = 2^63 is the larger
      // distance, beyond a signed 64-bit sum; (INT_MIN, INT_MAX) gives 2^63 - 2^32 + 1.
      {kMin, 0, kMin, kMin, kPi / 2},
      {kMin, kMin, kMin, 0, -kPi / 2},
      {kMin, kMin, kMin, kMax, -kPi / 2},
      {kMin, kMax, kMin, kMin, kPi / 2},
  };
  for (const Case& c : cases) {
    GLine2D l;
    l.Set(GPoint2D(c.x1, c.y1), GPoint2D(c.x2, c.y2));
    // The endpoints are added to the message because a failure in the loop would otherwise not
    // tell which row it came from.
    EXPECT_DOUBLE_EQ(l.GetAngle(), c.angle) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(GLine2D, LengthExtentsAndFormat) {
  GLine2D l;
  l.Set(GPoint2D(0, 0), GPoint2D(3, 4));
  EXPECT_EQ(l.GetLength(), 5);
  l.Set(GPoint2D(0, 0), GPoint2D(1, 1));
  EXPECT_EQ(l.GetLength(), 1);  // 1.414 truncated
  l.Set(GPoint2D(1, 2), GPoint2D(3, 4));
  EXPECT_STREQ(l.Format().GetString(), "(1, 2),(3, 4)");
  // The argument takes part in the comparison, so a running extent can be passed from one segment
  // to the next. Here min(0, 1, 3) is 0, while min(9, 1, 3) is 1.
  EXPECT_EQ(l.GetMinX(0), 0);
  EXPECT_EQ(l.GetMinX(9), 1);
  EXPECT_EQ(l.GetMinY(9), 2);
  EXPECT_EQ(l.GetMaxX(0), 3);
  EXPECT_EQ(l.GetMaxY(10), 10);
  // Far ends: the length is measured in doubles.
  const int big = std::numeric_limits<int>::max();
  // The span is 2 * 2147483647 = 4294967294, which fits neither an int difference nor an int
  // result. The expected answer is the largest int.
  l.Set(GPoint2D(-big, 0), GPoint2D(big, 0));
  EXPECT_EQ(l.GetLength(), big);  // saturated
}

TEST(GLine2D, ValidityComparisonAndConversion) {
  GLine2D a;
  // A fresh line has both ends at the same point, and that is what makes it invalid. Reset brings
  // a line back to this state further down.
  EXPECT_FALSE(a.IsValid());
  a.Set(GPoint2D(1, 1), GPoint2D(2, 2));
  EXPECT_TRUE(a.IsValid());
  GLine2D b(a);
  EXPECT_TRUE(a == b);
  GLine2D c;
  c = a;
  EXPECT_TRUE(c == a);
  // Changing an end of the copy must leave the source alone, so the two lines now have to compare
  // unequal.
  c.p2.Set(2, 3);
  EXPECT_TRUE(c != a);
  c.Reset();
  EXPECT_FALSE(c.IsValid());

  GLine2D fromDoubles;
  fromDoubles.Set(GLine3D(GPoint3D(1.9, -1.9, 4), GPoint3D(-7.5, 3.2, 0)));
  EXPECT_TRUE(fromDoubles.p1 == GPoint2D(1, -1));
  EXPECT_TRUE(fromDoubles.p2 == GPoint2D(-7, 3));

  // The line starts with 9 in each coordinate, so a z that was not set to 0 would show. The tag is
  // expected to survive, because Set replaces the ends and nothing else.
  GLine3D back(GPoint3D(9, 9, 9), GPoint3D(9, 9, 9));
  back.tag1 = 4;
  back.Set(fromDoubles);
  EXPECT_TRUE(back.p1 == GPoint3D(1, -1, 0));
  EXPECT_TRUE(back.p2 == GPoint3D(-7, 3, 0));
  EXPECT_EQ(back.tag1, 4);
}

TEST_F(DrawTest, PixelRectangleEllipseAndCrossUseTheCurrentPen) {
  const GPoint2D p(10, 20);
  EXPECT_EQ(p.DrawPixel(&dc, kRed), kRed);
  // The 99 leaves no trace in the expected operations. The box reaches 2 to each side of (10, 20),
  // from (8, 22) to (12, 18), and the test at the integer limits expects the same size with 0
  // passed.
  p.DrawRect(&dc, 99);
  p.DrawEllipse(&dc, 7, 4);   // integer halves 3 and 2
  p.DrawCross(&dc, 5);        // h = 2
  // The list holds no pen selection: these marks draw with whatever pen the context has. The cross
  // is two diagonals, each a move followed by a line.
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

// A point at the ends of the integer range (where a far-off GPoint3D lands once truncated)
// draws its marks with the corners wrapped as 32-bit arithmetic wraps, not by signed overflow.
TEST_F(DrawTest, MarksAtTheIntegerLimitsWrapTheirCorners) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  GPoint2D p;
  // The conversion saturates instead of wrapping, so the point lands exactly on the two limits.
  // The ASSERTs stop the test if it does not, since the corners below are worked out from those
  // values.
  p = GPoint3D(1e20, -1e20, 0.0);
  ASSERT_EQ(p.x, kMax);
  ASSERT_EQ(p.y, kMin);
  // With a reach of 2, x + 2 wraps from kMax to kMin + 1 and y - 2 wraps from kMin to kMax - 1.
  // The expected corners are written in that wrapped form because kMax + 2 in the test itself
  // would be signed overflow.
  p.DrawRect(&dc, 0);
  p.DrawEllipse(&dc, 6, 8);  // halves 3 and 4
  p.DrawCross(&dc, 4);       // h = 2
  // kMax + k wraps to kMin + k - 1 and kMin - k to kMax - k + 1.
  expectOps(dc, {{CDC::opRectangle, kMax - 2, kMin + 2, kMin + 1, kMax - 1},
                 {CDC::opEllipse, kMax - 3, kMin + 4, kMin + 2, kMax - 3},
                 {CDC::opMoveTo, kMax - 2, kMax - 1, 0, 0},
                 {CDC::opLineTo, kMax - 2, kMax - 1, kMin + 1, kMin + 2},
                 {CDC::opMoveTo, kMax - 2, kMin + 2, 0, 0},
                 {CDC::opLineTo, kMax - 2, kMin + 2, kMin + 1, kMax - 1}});
}

TEST_F(DrawTest, DrawLineUsesTheCurrentPen) {
  GLine2D l;
  l.Set(GPoint2D(1, 2), GPoint2D(-3, 4));
  l.DrawLine(&dc);
  // A line entry also holds the position it started from, so (1, 2) appears in both entries. No
  // select, save or restore is expected around them.
  expectOps(dc, {{CDC::opMoveTo, 1, 2, 0, 0}, {CDC::opLineTo, 1, 2, -3, 4}});
  EXPECT_EQ(dc.GetOps()[1].pen, penOf(PS_DOT, 3, kBlue));
}

// The three members share one sequence: save the context, select a new pen, move, line, restore.
// They differ in the pen's width and style, so a single expected list serves the three rows and
// the pen is compared on its own.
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
    // The context is shared by the rows, so the log is emptied on each pass to keep the indices
    // used below valid.
    dc.ClearOps();
    if (c.which == 0) l.Draw(&dc, kRed);
    if (c.which == 1) l.DrawWidth(&dc, kRed, 4);
    if (c.which == 2) l.DrawStyle(&dc, kRed, PS_DASH);
    expectOps(dc, {{CDC::opSaveDC, 1, 0, 0, 0},
                   {CDC::opSelectPen, 0, 0, 0, 0},
                   {CDC::opMoveTo, 0, 0, 0, 0},
                   {CDC::opLineTo, 0, 0, 5, 6},
                   {CDC::opRestoreDC, 1, 0, 0, 0}});
    const std::vector<CDC::Op>& ops = dc.GetOps();
    EXPECT_EQ(ops[1].pen, c.pen);
    EXPECT_EQ(ops[3].pen, c.pen);  // the line itself
    // The restore entry is expected to hold the pen in force after the restore, which is the
    // caller's again.
    EXPECT_EQ(ops[4].pen, penOf(PS_DOT, 3, kBlue));
    EXPECT_EQ(dc.GetCurrentPen(), &callerPen);
  }
}

// The rectangle changes pens by selecting its own and then selecting the old one back, without the
// save and restore that the line uses. The corners truncate toward zero, so (1.9, -2.7) becomes
// (1, -2) and (10.2, 5.99) becomes (10, 5). The path returns to its first corner to close the
// outline.
TEST_F(DrawTest, RectangleOutlineTruncatesAndRestoresThePen) {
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
  // The last entry is left out because it puts the caller's pen back. Writing i + 1 < size() keeps
  // the unsigned arithmetic from wrapping when the list is empty, which size() - 1 would not.
  for (size_t i = 0; i + 1 < ops.size(); ++i) EXPECT_EQ(ops[i].pen, penOf(PS_SOLID, 1, kRed)) << i;
  EXPECT_EQ(ops.back().pen, penOf(PS_DOT, 3, kBlue));
  EXPECT_EQ(dc.GetCurrentPen(), &callerPen);
}

TEST(GeomDraw, NoContextDrawsNothing) {
  zyrtest::AssertRecorder asserts;
  const GPoint2D p(1, 1);
  // 0xFFFFFFFF is GDI's CLR_INVALID. It cannot be mistaken for a drawn colour, since RGB() leaves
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
  // One assertion is expected from each of the nine calls: four on the point, four on the line and
  // one on the rectangle.
  EXPECT_EQ(asserts.count(), 9);
}
