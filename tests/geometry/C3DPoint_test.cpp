// C3DPoint.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/geometry/C3DPoint.h"

// Checks comparison, arithmetic, division by zero, setters and formatting of the point. The first
// test bounds the tolerance of ==, with 9e-10 off in a coordinate still equal and 1e-9 not, and
// later tests compare results through that same ==. Each test builds its own points, so order does
// not matter.
TEST(C3DPoint, TolerantComparison) {
  const C3DPoint p(1, 2, 3);
  const C3DPoint q(1, 2, 3 + 1e-6);
  EXPECT_TRUE(p.IsEqualXY(q));
  EXPECT_FALSE(p == q);
  EXPECT_TRUE(p != q);
  EXPECT_TRUE(p == C3DPoint(1 + 9e-10, 2 - 9e-10, 3));
  EXPECT_FALSE(C3DPoint() == C3DPoint(0, 1e-9, 0));  // strict bound
}

// Each result is a point of its own: a second sum must not overwrite the first.
TEST(C3DPoint, ArithmeticResultsAreIndependentValues) {
  const C3DPoint a(1, 2, 3), b(10, 20, 30), c(100, 200, 300), d(-1, -1, -1);
  EXPECT_TRUE((a + b) + (c + d) == C3DPoint(110, 221, 332));
  // Binding to references keeps both sums reachable by name; if the operator handed back shared
  // storage, first would read (99, 199, 299) too.
  const C3DPoint& first = a + b;
  const C3DPoint& second = c + d;
  EXPECT_TRUE(first == C3DPoint(11, 22, 33));
  EXPECT_TRUE(second == C3DPoint(99, 199, 299));
  EXPECT_TRUE((a - b) - (c - d) == C3DPoint(-110, -219, -328));
  EXPECT_TRUE(a * 2.0 + 0.5 * b == C3DPoint(7, 14, 21));
  EXPECT_TRUE(b / 10.0 + c / 100.0 == C3DPoint(2, 4, 6));
  EXPECT_TRUE(a == C3DPoint(1, 2, 3));
}

TEST(C3DPoint, DivisionByZeroGivesNonFiniteCoordinates) {
  const C3DPoint r = C3DPoint(1, -1, 0) / 0.0;
  EXPECT_TRUE(std::isinf(r.x) && r.x > 0);
  EXPECT_TRUE(std::isinf(r.y) && r.y < 0);
  EXPECT_TRUE(std::isnan(r.z));
}

TEST(C3DPoint, SettersAndFormat) {
  C3DPoint p;
  EXPECT_EQ(&p.Set(1, 2, 3), &p);
  EXPECT_EQ(&p.Offset(1, 1, -3), &p);
  EXPECT_TRUE(p == C3DPoint(2, 3, 0));
  const POINT pt = {7, -9};
  C3DPoint q(5, 5, 5);
  // Assigning a POINT also clears z: the 5 becomes 0.
  q = pt;
  EXPECT_TRUE(q == C3DPoint(7, -9, 0));
  C3DPoint r;
  r = p;
  EXPECT_TRUE(r == p);
  EXPECT_EQ(&r.Reset(), &r);
  EXPECT_TRUE(r == C3DPoint());
  EXPECT_STREQ(C3DPoint(1.5, 2, -3).Format("(%.1f, %.1f, %.1f)").GetString(), "(1.5, 2.0, -3.0)");
}
