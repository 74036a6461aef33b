// Numeric helpers of the geometry engine and GPoint3D.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/GPoint2D.h"
#include "zyrbase/geometry/GPoint3D.h"

// Both limits are inclusive: 1e-9 still counts as zero for IsZero, and 2.220446049250313e-14 for
// IsZeroStrict. The values just beyond, 1.0000001e-9 and 2.3e-14, do not.
TEST(GeomNumeric, ZeroTestsIncludeTheirBounds) {
  struct Case {
    double v;
    BOOL zero;
    BOOL strict;
  };
  const Case cases[] = {
      {0.0, TRUE, TRUE},          {1e-9, TRUE, FALSE},        {-1e-9, TRUE, FALSE},
      {1.0000001e-9, FALSE, FALSE}, {2.220446049250313e-14, TRUE, TRUE},
      {-2.220446049250313e-14, TRUE, TRUE}, {2.3e-14, TRUE, FALSE}, {-5.0, FALSE, FALSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsZero(c.v), c.zero) << c.v;
    EXPECT_EQ(IsZeroStrict(c.v), c.strict) << c.v;
  }
}

TEST(GeomNumeric, ShiftZeroMovesOnlyZeroArguments) {
  double a = 0.0, b = 5e-10, c = 2.0;
  // The arguments are changed in place. A value that counts as zero is moved by 1e-9 rather than
  // replaced by it, so 5e-10 becomes -5e-10, and 2.0 is left exactly as it was.
  ShiftZeroDown(a, b, c);
  EXPECT_DOUBLE_EQ(a, -1e-9);
  EXPECT_DOUBLE_EQ(b, 5e-10 - 1e-9);
  EXPECT_EQ(c, 2.0);
  double d = 0.0, e = -3.0, f = -1e-9;
  ShiftZeroUp(d, e, f);
  EXPECT_DOUBLE_EQ(d, 1e-9);
  EXPECT_EQ(e, -3.0);
  // -1e-9 lies on the inclusive zero bound, so it is shifted too and ends at 0.
  EXPECT_DOUBLE_EQ(f, 0.0);
}

// Two values that both count as zero are equal whatever their distance, which is why 5e-10 and
// -6e-10 match. Otherwise the difference has to stay within the tolerance. NaN equals nothing,
// since comparisons with it are false.
TEST(GeomNumeric, IsEqualDoubleTable) {
  struct Case {
    double a, b;
    BOOL equal;
  };
  const Case cases[] = {
      {1e-10, -1e-10, TRUE},          // both zero
      {5e-10, -6e-10, TRUE},          // both zero, though 1.1e-9 apart
      {2e-9, -2e-9, FALSE},           // opposite signs
      {1.0, 1.0 + 8e-10, TRUE},
      {1.0, 1.0 + 2e-9, FALSE},
      {-7.5, -7.5 + 5e-10, TRUE},
      {0.0, 3e-9, FALSE},
      {std::nan(""), 1.0, FALSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsEqualDouble(c.a, c.b), c.equal) << c.a << " " << c.b;
    // The swapped call checks that the answer does not depend on the order of the arguments.
    EXPECT_EQ(IsEqualDouble(c.b, c.a), c.equal) << c.b << " " << c.a;
  }
}

TEST(GeomNumeric, ComparatorsOrderAscendingWithTolerance) {
  EXPECT_EQ(CompareDouble(1.0, 1.0 + 5e-10), 0);
  EXPECT_EQ(CompareDouble(1.0, 1.1), -1);
  EXPECT_EQ(CompareDouble(1.1, 1.0), 1);
  const double a = 2.0, b = 2.0 + 1e-6, c = 2.0 + 1e-10;
  EXPECT_EQ(CompareDoublePtr(&a, &b), -1);
  EXPECT_EQ(CompareDoublePtr(&b, &a), 1);
  EXPECT_EQ(CompareDoublePtr(&a, &c), 0);

  const int i3 = 3, i7 = 7;
  // For values close together the result is the plain difference, 3 - 7 = -4, not just -1. Callers
  // can rely on its sign; its size is not kept for values far apart.
  EXPECT_EQ(CompareInt(&i3, &i7), -4);
  EXPECT_EQ(CompareInt(&i7, &i3), 4);
  // Far-apart values keep the right sign (the plain difference would overflow).
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  EXPECT_LT(CompareInt(&lo, &hi), 0);
  EXPECT_GT(CompareInt(&hi, &lo), 0);

  int sorted[] = {5, -2, 9, lo, 0, hi};
  // qsort hands the comparator pointers to elements, which is why CompareInt takes addresses. The
  // array holds both ends of the int range, so a sign lost to overflow would put them in the wrong
  // place.
  std::qsort(sorted, 6, sizeof(int), CompareInt);
  for (int k = 1; k < 6; ++k) EXPECT_LE(sorted[k - 1], sorted[k]);

  EXPECT_EQ(CompareStringNoCase("Beam", "bEAM"), 0);
  EXPECT_LT(CompareStringNoCase("abc", "ABD"), 0);
  EXPECT_GT(CompareStringNoCase("abcd", "ABC"), 0);
  EXPECT_LT(CompareStringNoCase("", "a"), 0);
  // A missing string is reported and sorts as an empty one.
  zyrtest::AssertRecorder asserts;
  EXPECT_LT(CompareStringNoCase(nullptr, "a"), 0);
  EXPECT_GT(CompareStringNoCase("a", nullptr), 0);
  EXPECT_EQ(asserts.count(), 2);
}

// A negative exponent gives the truncated reciprocal: 2^-1 is 0.5 and becomes 0, while 1 and -1
// keep a whole-number inverse. 0^0 is taken as 1. 2^30 and 10^9 are the largest powers of their
// bases that fit in an int.
TEST(GeomNumeric, PowIntTable) {
  struct Case {
    int base, exp, result;
  };
  const Case cases[] = {
      {10, 3, 1000}, {2, -1, 0},  {1, -5, 1},     {7, 0, 1},         {0, 0, 1},
      {-3, 3, -27},  {-1, -3, -1}, {2, 30, 1 << 30}, {10, 9, 1000000000}, {3, 1, 3},
      {-2, 4, 16},   {0, 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PowInt(c.base, c.exp), c.result) << c.base << "^" << c.exp;

  // No integer inverse of zero: answered 0 with an assertion, not a crash.
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(PowInt(0, -2), 0);
  EXPECT_EQ(asserts.count(), 1);
}

TEST(GeomNumeric, RoundingTable) {
  struct Case {
    double v;
    int digits;
    double result;
  };
  // Halves go away from zero; 1.005 scaled by 100 lies just below 100.5 in double precision.
  const Case toDigits[] = {
      {0.125, 2, 0.13}, {-0.125, 2, -0.13}, {-2.5, 0, -3.0}, {2.5, 0, 3.0},
      {1.005, 2, 1.0},  {3.14159, 3, 3.142}, {0.0, 4, 0.0},  {-1234.5678, 1, -1234.6},
      // Ten decimals and more: 10^10 and up lie beyond 32-bit integers.
      {0.123456789012345, 10, 0.123456789},
      {0.123456789012345, 12, 0.123456789012},
      {-98.7654321098765, 11, -98.76543210988},
      {0.1234567890123456, 15, 0.123456789012346},
  };
  for (const Case& c : toDigits) EXPECT_DOUBLE_EQ(RoundToDigits(c.v, c.digits), c.result) << c.v;

  const Case byFormat[] = {
      {3.14159, 2, 3.14}, {2.71828, 0, 3.0}, {-0.5, 0, -0.0}, {123.456789, 4, 123.4568},
      {1.25, 1, 1.2},     // the exact binary value ties to even in fixed-point output
      {0.1, 15, 0.1},     {0.1234567890123456789, 15, 0.123456789012346},  // 15 digits, the most
  };
  for (const Case& c : byFormat) EXPECT_DOUBLE_EQ(RoundByFormat(c.v, c.digits), c.result) << c.v;

  EXPECT_EQ(RoundHalfAway(2.5), 3.0);
  EXPECT_EQ(RoundHalfAway(-2.5), -3.0);
  EXPECT_EQ(RoundHalfAway(2.49), 2.0);
  EXPECT_EQ(RoundHalfAway(0.0), -0.0);
}

TEST(GeomNumeric, RoundByFormatOutsideItsDigitsLeavesTheValue) {
  zyrtest::AssertRecorder asserts;
  // The accepted digit counts run from 0 to 15, and these are the two nearest outside. The exact
  // comparison shows that the value comes back untouched and not merely close.
  EXPECT_EQ(RoundByFormat(1.23456, 16), 1.23456);
  EXPECT_EQ(RoundByFormat(1.23456, -1), 1.23456);
  EXPECT_EQ(asserts.count(), 2);
}

// The rounding must not depend on the host's locale: a decimal-comma locale would make a
// printf/atof round trip of "3.14" read back 3.
TEST(GeomNumeric, RoundByFormatIgnoresTheHostLocale) {
  // The decimal-comma locale has to be in force before the rounding is called. Without one the
  // test would pass for the wrong reason, so it is skipped.
  zyrtest::DecimalCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale available";
  EXPECT_DOUBLE_EQ(RoundByFormat(3.14159, 2), 3.14);
  EXPECT_DOUBLE_EQ(RoundByFormat(-1234.5678, 3), -1234.568);
}

// Casting a double outside the int range, or a NaN, is undefined in C++, so these cases need
// defined answers: 3e9 stops at the largest int, -3e9 at the smallest, and NaN gives 0.
TEST(GeomNumeric, TruncToIntGoesTowardZeroAndSaturates) {
  struct Case {
    double v;
    int result;
  };
  const Case cases[] = {
      {-2.7, -2}, {2.7, 2}, {0.999, 0}, {-0.999, 0}, {5.0, 5}, {-5.0, -5},
      {3e9, std::numeric_limits<int>::max()}, {-3e9, std::numeric_limits<int>::min()},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncToInt(c.v), c.result) << c.v;
}

TEST(GPoint3D, EqualityIsStrictAtTheTolerance) {
  const GPoint3D o;
  EXPECT_EQ(o.x, 0.0);
  EXPECT_FALSE(o == GPoint3D(1e-9, 0, 0));  // strict bound, unlike IsZero
  EXPECT_TRUE(o == GPoint3D(9e-10, -9e-10, 5e-10));
  EXPECT_TRUE(o != GPoint3D(0, 0, 2e-9));

  const GPoint3D p(1, 2, 3);
  // The z values 3 and 100 differ widely, yet the points match because x and y alone are compared.
  EXPECT_TRUE(p.IsEqualXY(GPoint3D(1, 2, 100)));
  EXPECT_FALSE(p.IsEqualXY(GPoint3D(1, 2.1, 3)));
  EXPECT_TRUE(p.IsEqual(GPoint3D(1.05, 1.95, 3.0), 0.1));
  EXPECT_TRUE(p.IsEqual(GPoint3D(1.05, 1.95, 3.0), -0.1));  // the tolerance's size counts
  EXPECT_FALSE(p.IsEqual(GPoint3D(1.1, 2, 3), 0.1));       // strict
}

// Each result is a point of its own: a second sum must not overwrite the first.
TEST(GPoint3D, ArithmeticResultsAreIndependentValues) {
  const GPoint3D a(1, 2, 3), b(10, 20, 30), c(100, 200, 300), d(-1, -1, -1);
  // Both sums must exist at the same time: (11, 22, 33) + (99, 199, 299) = (110, 221, 332). With
  // one shared result, the total would be twice whichever sum was computed last.
  const GPoint3D sum = (a + b) + (c + d);
  EXPECT_TRUE(sum == GPoint3D(110, 221, 332));

  // The references extend the life of the returned points, so both can still be read after the
  // second sum.
  const GPoint3D& first = a + b;
  const GPoint3D& second = c + d;
  EXPECT_TRUE(first == GPoint3D(11, 22, 33));
  EXPECT_TRUE(second == GPoint3D(99, 199, 299));

  EXPECT_TRUE((a - b) - (c - d) == GPoint3D(-110, -219, -328));
  EXPECT_TRUE((a * 2.0) + (0.5 * b) == GPoint3D(7, 14, 21));
  EXPECT_TRUE((b / 10.0) + (c / 100.0) == GPoint3D(2, 4, 6));
  EXPECT_TRUE(a == GPoint3D(1, 2, 3));  // operands unchanged
}

TEST(GPoint3D, SettersProductsAndConversions) {
  GPoint3D p;
  // Comparing addresses shows that the setter returns the object itself, not a copy, so calls can
  // be chained.
  EXPECT_EQ(&p.Set(1, 2, 3), &p);
  GPoint3D q;
  q.Set(p);
  EXPECT_TRUE(q == p);
  GPoint3D r, s;
  EXPECT_EQ(&r.Copy(p), &r);
  EXPECT_EQ(&s.Assign(p), &s);
  EXPECT_TRUE(r == p && s == p);

  EXPECT_EQ(&p.Offset(1, -1, 0.5), &p);
  EXPECT_TRUE(p == GPoint3D(2, 1, 3.5));
  p.Reset();
  EXPECT_TRUE(p == GPoint3D());

  const POINT pt = {-4, 7};
  // z starts at 9 so that the assignment from a two-dimensional point has to clear it. The
  // GPoint2D case below does the same.
  GPoint3D fromPoint(1, 1, 9);
  fromPoint = pt;
  EXPECT_TRUE(fromPoint == GPoint3D(-4, 7, 0));
  GPoint3D fromInt(1, 1, 9);
  fromInt = GPoint2D(3, -8);
  EXPECT_TRUE(fromInt == GPoint3D(3, -8, 0));

  // x cross y is z; dot of perpendicular vectors is 0.
  const GPoint3D ex(1, 0, 0), ey(0, 1, 0);
  EXPECT_TRUE(ex.CrossProduct(ey) == GPoint3D(0, 0, 1));
  EXPECT_TRUE(ey.CrossProduct(ex) == GPoint3D(0, 0, -1));
  // Worked out: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
  EXPECT_TRUE(GPoint3D(1, 2, 3).CrossProduct(GPoint3D(4, 5, 6)) == GPoint3D(-3, 6, -3));
  EXPECT_EQ(ex.DotProduct(ey), 0.0);
  EXPECT_EQ(GPoint3D(1, 2, 3).DotProduct(GPoint3D(4, 5, 6)), 32.0);
}

TEST(GPoint3D, FormatUsesTheCallersFormat) {
  const GPoint3D p(1.5, -2.25, 3);
  EXPECT_STREQ(p.Format("%.2f, %.2f, %.1f").GetString(), "1.50, -2.25, 3.0");
  // A format may use fewer values than it is given: x alone is printed, and the other two are
  // ignored.
  EXPECT_STREQ(p.Format("x=%g").GetString(), "x=1.5");
  // A format that would read something other than the three doubles gives no text.
  zyrtest::AssertRecorder asserts;
  EXPECT_STREQ(p.Format("%s").GetString(), "");
  EXPECT_STREQ(p.Format("%f %f %f %f").GetString(), "");
  EXPECT_EQ(asserts.count(), 2);
}
