// GPoint2D and GLine2D in integer device coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/GLine2D.h"
#include "zyrbase/geometry/GLine3D.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

TEST(GPoint2D, ConversionTruncatesTowardZero) {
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
  zyrtest::AssertRecorder asserts;
  EXPECT_TRUE(GPoint2D(5, -3) / 0 == GPoint2D(5, -3));
  EXPECT_EQ(asserts.count(), 1);
}

TEST(GLine2D, AngleFromTheIntegerSlope) {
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
  };
  for (const Case& c : cases) {
    GLine2D l;
    l.Set(GPoint2D(c.x1, c.y1), GPoint2D(c.x2, c.y2));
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
  EXPECT_EQ(l.GetMinX(0), 0);
  EXPECT_EQ(l.GetMinX(9), 1);
  EXPECT_EQ(l.GetMinY(9), 2);
  EXPECT_EQ(l.GetMaxX(0), 3);
  EXPECT_EQ(l.GetMaxY(10), 10);
  // Far ends: the length is measured in doubles.
  const int big = std::numeric_limits<int>::max();
  l.Set(GPoint2D(-big, 0), GPoint2D(big, 0));
  EXPECT_EQ(l.GetLength(), big);  // saturated
}

TEST(GLine2D, ValidityComparisonAndConversion) {
  GLine2D a;
  EXPECT_FALSE(a.IsValid());
  a.Set(GPoint2D(1, 1), GPoint2D(2, 2));
  EXPECT_TRUE(a.IsValid());
  GLine2D b(a);
  EXPECT_TRUE(a == b);
  GLine2D c;
  c = a;
  EXPECT_TRUE(c == a);
  c.p2.Set(2, 3);
  EXPECT_TRUE(c != a);
  c.Reset();
  EXPECT_FALSE(c.IsValid());

  GLine2D fromDoubles;
  fromDoubles.Set(GLine3D(GPoint3D(1.9, -1.9, 4), GPoint3D(-7.5, 3.2, 0)));
  EXPECT_TRUE(fromDoubles.p1 == GPoint2D(1, -1));
  EXPECT_TRUE(fromDoubles.p2 == GPoint2D(-7, 3));

  GLine3D back(GPoint3D(9, 9, 9), GPoint3D(9, 9, 9));
  back.tag1 = 4;
  back.Set(fromDoubles);
  EXPECT_TRUE(back.p1 == GPoint3D(1, -1, 0));
  EXPECT_TRUE(back.p2 == GPoint3D(-7, 3, 0));
  EXPECT_EQ(back.tag1, 4);
}
