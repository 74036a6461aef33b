// Comparators, tolerant comparisons of doubles and the nearest-element search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "zyrbase/math/CompFunc.h"
#include "zyrbase/platform/CString.h"
#include "tests/support/TestSupport.h"

namespace {

// Table-driven checks pin down what CCompFunc's comparators and its nearest-element search answer,
// down to the edge of each tolerance band. A table row holds two operands and the answer for
// ascending order; a loop feeds the row to one or more comparators, and descending ones must give
// the negated answer. Later tests hand comparators to qsort and distance callbacks to FindNearest,
// then compare the outcome with a standard stable sort or a plain scan. The tests share constants
// and record layouts but no mutable state, so they can run in any order.
const double kEps = std::ldexp(1.0, -52);
// The smallest positive subnormal; whole multiples such as 33 * kTiny are exact, which lets a
// table count steps from zero.
const double kTiny = std::numeric_limits<double>::denorm_min();
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Reduces an answer to -1, 0 or 1 for comparators whose magnitude is not part of what is being
// checked.
int sign(int v) { return (v > 0) - (v < 0); }

// One row of the double tables. The label goes into the failure trace, and expected is the answer
// for a against b in that order, so swapping the operands needs a row of its own.
struct RealCase {
  const char* what;
  double a;
  double b;
  int expected;
};

// ---- The machine-epsilon band of FastCompDouble and doubleAsc / doubleDesc

TEST(CompFunc, FastBandIsMachineEpsilonOnTheDifference) {
  // The band includes its edge: 1 + eps differs from 1 by exactly eps and answers 0, while 1 + 2 *
  // eps answers -1. The width is absolute, so near 1000000, where neighbouring doubles lie about
  // 1.16e-10 apart, a single step already counts as different.
  const RealCase cases[] = {
      {"equal", 1.0, 1.0, 0},
      {"difference of exactly eps is inside", 1.0, 1.0 + kEps, 0},
      {"next double above 1", 1.0, std::nextafter(1.0, 2.0), 0},
      {"two ulps above 1", 1.0, 1.0 + 2 * kEps, -1},
      {"above, two ulps", 1.0 + 2 * kEps, 1.0, 1},
      {"large values one ulp apart", 1000000.0000000001, 1000000.0, 1},
      {"negative zero", -0.0, 0.0, 0},
      {"smallest subnormals", kTiny, -kTiny, 0},
      {"eps itself against zero", kEps, 0.0, 0},
      {"just above eps against zero", std::nextafter(kEps, 1.0), 0.0, 1},
      {"just below -eps against zero", 0.0, std::nextafter(kEps, 1.0), -1},
      {"NaN compares as equal", kNaN, 1.0, 0},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CCompFunc::FastCompDouble(c.a, c.b), c.expected);
    EXPECT_EQ(CCompFunc::doubleAsc(&c.a, &c.b), c.expected);
    // Descending order is the exact mirror of ascending. Rows expecting 0, the NaN row among them,
    // stay 0 when negated.
    EXPECT_EQ(CCompFunc::doubleDesc(&c.a, &c.b), -c.expected);
  }
}

TEST(CompFunc, FloatDifferenceIsFormedInSinglePrecision) {
  const float one = 1.0f, above = 1.0000001f, same = 1.0f;
  EXPECT_EQ(CCompFunc::floatAsc(&one, &above), -1);  // about 1.19e-7, far outside eps
  EXPECT_EQ(CCompFunc::floatDesc(&one, &above), 1);
  EXPECT_EQ(CCompFunc::floatAsc(&one, &same), 0);
  // A single-precision difference that rounds to zero counts as equal.
  const float big = 1e30f, bigNext = std::nextafter(1e30f, 2e30f);
  // Neighbouring floats near 1e30 lie about 7.6e22 apart, so even one step is far outside an
  // absolute band of eps.
  EXPECT_EQ(CCompFunc::floatAsc(&bigNext, &big), 1);
}

// ---- 15 significant digits

TEST(CompFunc, SafeComparisonRoundsToFifteenDigits) {
  // Both operands are rounded to 15 significant digits before they are compared: 0.1 + 0.2 is
  // 0.30000000000000004 and rounds to 0.3. The absolute band still applies afterwards: 1e-20 and
  // 2e-20 keep different digits, yet their difference is far below eps, so the answer is 0.
  const RealCase cases[] = {
      {"prints as 1000000", 1000000.0000000001, 1000000.0, 0},
      {"0.1 + 0.2 against 0.3", 0.1 + 0.2, 0.3, 0},
      {"tiny values: the absolute band decides", 1e-20, 2e-20, 0},
      {"fifteenth digit differs", 1.00000000000001, 1.0, 1},
      {"sixteenth digit differs", 1.000000000000001, 1.0, 0},
      {"below, fifteenth digit", 1.0, 1.00000000000001, -1},
      {"large, beyond fifteen digits", 123456789012345.6, 123456789012345.7, 0},
      {"large, at the fifteenth digit", 123456789012345.0, 123456789012346.0, -1},
      {"negative zero", -0.0, 0.0, 0},
      {"negative values", -2.5, -2.4, -1},
      {"infinity above a finite value", kInf, 1e308, 1},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CCompFunc::SafeCompDouble(c.a, c.b), c.expected);
  }
}


// The formatting and reading back must not follow the host's locale: under a decimal-comma
// locale "%.15g" would print "0,5" and atof would stop at the comma, reading 0.
TEST(CompFunc, SafeComparisonIgnoresTheHostLocale) {
  // Has to exist before anything is formatted, because snprintf takes its decimal separator from
  // the current locale.
  zyrtest::DecimalCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale available";
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.1f", 0.5);
  // A precondition for the rest: if the host still printed a point, the comparisons below would
  // pass without exercising the locale at all.
  ASSERT_STREQ(printed, "0,5");  // the host really formats with a comma now
  // Reading that stopped at the comma would turn both operands into 0 and answer 0 instead of 1.
  EXPECT_EQ(CCompFunc::SafeCompDouble(0.5, 0.25), 1);
  EXPECT_EQ(CCompFunc::SafeCompDouble(0.25, 0.5), -1);
  EXPECT_EQ(CCompFunc::SafeCompDouble(0.1 + 0.2, 0.3), 0);
  // The same trap with a nonzero integer part: cut at the separator, 1.5 and 1.25 would both read
  // as 1.
  EXPECT_EQ(CCompFunc::SafeCompDouble(1.5, 1.25), 1);
  EXPECT_EQ(CCompFunc::SafeCompDouble(1000000.0000000001, 1000000.0), 0);
}

// ---- 32 units in the last place

TEST(CompFunc, CompRealBandIsThirtyTwoUlpsOfTheSmallerValue) {
  // The band is counted in representable steps, so it scales with the operands, and around zero it
  // shrinks to 32 subnormals. It does not reach across to infinity: DBL_MAX is the neighbour of
  // infinity in step order, yet the pair must answer 1. A NaN on either side answers -1, unlike
  // the 0 FastCompDouble gives for it.
  const RealCase cases[] = {
      {"exactly equal", 2.5, 2.5, 0},
      {"32 ulps above 1", 1.0, 1.0 + 32 * kEps, 0},
      {"33 ulps above 1", 1.0, 1.0 + 33 * kEps, -1},
      {"33 ulps, other order", 1.0 + 33 * kEps, 1.0, 1},
      {"32 subnormals above 0", 0.0, 32 * kTiny, 0},
      {"33 subnormals above 0", 0.0, 33 * kTiny, -1},
      {"33 subnormals below 0", 0.0, -33 * kTiny, 1},
      {"negative zero", -0.0, 0.0, 0},
      // Below a power of two the spacing halves: 32 ulps of 1 - x are 16 ulps of 1.
      {"spacing of the smaller value", 1.0 - 32 * (kEps / 2), 1.0, 0},
      {"just beyond it", 1.0 - 33 * (kEps / 2), 1.0, -1},
      {"NaN", kNaN, 1.0, -1},
      {"NaN second", 1.0, kNaN, -1},
      {"infinities equal", kInf, kInf, 0},
      {"infinity above the largest double", kInf, DBL_MAX, 1},
      {"finite above minus infinity", 1.0, -kInf, 1},
      {"minus infinity below a finite value", -kInf, 0.0, -1},
      {"finite below infinity", -DBL_MAX, kInf, -1},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CCompFunc::CompReal(c.a, c.b), c.expected);
  }
  // Across magnitudes: n ulps of the smaller value, checked with nextafter steps.
  for (double base : {1e-300, 1e-10, 3.0, 7e12, 1e300}) {
    double up32 = base, up33 = base;
    // Walking with nextafter counts real steps whatever the spacing is at this magnitude, so no
    // epsilon has to be scaled for 1e-300 or 1e300.
    for (int i = 0; i < 32; ++i) up32 = std::nextafter(up32, kInf);
    // Continues from up32, which makes it the first value outside the band.
    up33 = std::nextafter(up32, kInf);
    SCOPED_TRACE(base);
    EXPECT_EQ(CCompFunc::CompReal(base, up32), 0);
    EXPECT_EQ(CCompFunc::CompReal(base, up33), -1);
    // With the operands swapped, base is still the smaller value, so the band keeps its width and
    // the sign alone flips.
    EXPECT_EQ(CCompFunc::CompReal(up33, base), 1);
  }
}

// ---- The caller's tolerance

TEST(CompFunc, CompRealTolIncludesTheEdgeOfTheBand) {
  // Each row brings its own tolerance. Zero means exact comparison, so the next double above 1 is
  // already different, although -0.0 and 0.0 stay equal; an infinite tolerance accepts 1.0 against
  // 2.0. A NaN operand answers -1 however wide the band is.
  struct Case {
    double a, b, tol;
    int expected;
  } const cases[] = {
      {1.0, 1.5, 0.5, 0},
      {1.0, 1.1, 0.1, -1},  // 1.0 - 1.1 is slightly larger than 0.1 in magnitude
      {2.0, 1.0, 0.5, 1},
      {1.0, 1.0, 0.0, 0},
      {-0.0, 0.0, 0.0, 0},
      {1.0, std::nextafter(1.0, 2.0), 0.0, -1},
      {std::nextafter(1.0, 2.0), 1.0, 0.0, 1},
      {1.0, std::nextafter(1.0, 2.0), kEps, 0},
      {180.0, 180.0 + 1e-9, 1e-8, 0},
      {180.0, 180.0 + 2e-8, 1e-8, -1},
      {kNaN, 1.0, 1.0, -1},
      {1.0, 2.0, kInf, 0},
  };
  for (const Case& c : cases) {
    // These rows have no label, so the operands and the tolerance identify a failing one.
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.tol);
    EXPECT_EQ(CCompFunc::CompRealTol(c.a, c.b, c.tol), c.expected);
  }
}

// ---- Integer, character and packed keys

TEST(CompFunc, IntegerComparatorsHoldOverTheWholeRange) {
  // The callback signature qsort requires; storing both directions in a row lets one loop cover
  // int and long.
  typedef int (*Cmp)(const void*, const void*);
  // The rows use operands whose difference does not fit in an int: INT_MIN - 1 would wrap to a
  // positive number and reverse the order. The long comparators also receive pointers to these int
  // fields, so the key they read must be the size of an int.
  struct IntCase {
    const char* what;
    Cmp asc, desc;
    int a, b, expected;
  } const cases[] = {
      {"int", CCompFunc::intAsc, CCompFunc::intDesc, INT_MIN, 1, -1},
      {"int extremes", CCompFunc::intAsc, CCompFunc::intDesc, INT_MAX, INT_MIN, 1},
      {"int equal", CCompFunc::intAsc, CCompFunc::intDesc, -7, -7, 0},
      {"long", CCompFunc::longAsc, CCompFunc::longDesc, INT_MIN, INT_MAX, -1},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Just the sign is compared, which leaves the magnitude of a nonzero answer open.
    EXPECT_EQ(sign(c.asc(&c.a, &c.b)), c.expected);
    EXPECT_EQ(sign(c.desc(&c.a, &c.b)), -c.expected);
  }

  // Narrow keys answer their exact difference.
  const short s1 = SHRT_MIN, s2 = SHRT_MAX;
  // Shorts are widened to int before the subtraction, so even the extreme difference, -32768 -
  // 32767 = -65535, is exact.
  EXPECT_EQ(CCompFunc::shortAsc(&s1, &s2), SHRT_MIN - SHRT_MAX);
  EXPECT_EQ(CCompFunc::shortDesc(&s1, &s2), SHRT_MAX - SHRT_MIN);
  const char c1 = char(-128), c2 = 127;  // the key is signed whatever char is
  // Read as unsigned, the first byte would be 128 and the answer 128 - 127 = 1, with the wrong
  // sign.
  EXPECT_EQ(CCompFunc::charAsc(&c1, &c2), -255);
  EXPECT_EQ(CCompFunc::charDesc(&c1, &c2), 255);
  const BYTE b1 = 255, b2 = 0;
  // BYTE is the unsigned counterpart: 255 must not be taken as -1.
  EXPECT_EQ(CCompFunc::BYTEAsc(&b1, &b2), 255);
  EXPECT_EQ(CCompFunc::BYTEDesc(&b1, &b2), -255);

  // UINT is compared, not subtracted.
  const UINT u1 = 3000000000u, u2 = 1u;
  // The difference 2999999999 is too large for an int and would come out negative after
  // conversion, putting the larger key first.
  EXPECT_EQ(CCompFunc::UINTAsc(&u1, &u2), 1);
  EXPECT_EQ(CCompFunc::UINTAsc(&u2, &u1), -1);
  EXPECT_EQ(CCompFunc::UINTAsc(&u1, &u1), 0);
  EXPECT_EQ(CCompFunc::UINTDesc(&u1, &u2), -1);
  EXPECT_EQ(CCompFunc::UINTDesc(&u2, &u1), 1);
}

TEST(CompFunc, PackedKeysCompareOnlyTheirLowBits) {
  // The answer is the difference of the masked keys, not just its sign. For 0x00010005 and
  // 0x00020005 the low 16 bits are both 5, giving 0, while the low 20 bits are 0x10005 and
  // 0x20005, giving -0x10000.
  struct PackedCase {
    std::uint32_t a, b;
    int expected16, expected20;
  } const cases[] = {
      {0x00010005u, 0x00020005u, 0, -0x10000},  // high 16 bits differ; bits 16..19 are in the 20-bit key
      {0x00100003u, 0xFFF00003u, 0, 0},          // only the high 12 bits differ
      {0xFFF00001u, 0x00000002u, -1, -1},
      {0x0000FFFFu, 0x00000000u, 0xFFFF, 0xFFFF},
      {0x000FFFFFu, 0x00000000u, 0xFFFF, 0xFFFFF},
  };
  for (const PackedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.a << " " << c.b);
    EXPECT_EQ(CCompFunc::i16x16Asc(&c.a, &c.b), c.expected16);
    EXPECT_EQ(CCompFunc::i20x12Asc(&c.a, &c.b), c.expected20);
  }
}

// ---- Strings

TEST(CompFunc, StringsCompareByBytes) {
  // Byte order places "Zebra" before "apple", since 'Z' is 0x5A and 'a' is 0x61. The Korean
  // syllable starts with 0xEA, which sorts after ASCII only when bytes are compared as unsigned.
  const CString upper("Zebra"), lower("apple"), korean("\xEA\xB0\x80");  // U+AC00
  EXPECT_LT(CCompFunc::stringAsc(&upper, &lower), 0);
  EXPECT_GT(CCompFunc::stringDesc(&upper, &lower), 0);
  EXPECT_GT(CCompFunc::stringAsc(&korean, &lower), 0);  // multi-byte after ASCII
  EXPECT_EQ(CCompFunc::stringAsc(&upper, &upper), 0);

  // An array of fixed-width character fields, sorted through the comparator.
  char fields[4][8] = {"beta", "Alpha", "\xEA\xB0\x80", "alpha"};
  // The stride is the full field width of 8, and the comparator receives the address of the
  // characters themselves, not of a pointer to them.
  std::qsort(fields, 4, sizeof fields[0], CCompFunc::charpAsc);
  EXPECT_STREQ(fields[0], "Alpha");
  EXPECT_STREQ(fields[1], "alpha");
  EXPECT_STREQ(fields[2], "beta");
  EXPECT_STREQ(fields[3], "\xEA\xB0\x80");
  std::qsort(fields, 4, sizeof fields[0], CCompFunc::charpDesc);
  EXPECT_STREQ(fields[0], "\xEA\xB0\x80");
  EXPECT_STREQ(fields[3], "Alpha");
}

// ---- Position/value records

struct PosInt {
  // The comparators get these records through void pointers, so the order and types of the fields
  // must match the layout they read. The same holds for the record types that follow.
  int position;
  int value;
};
// Two unsigned keys: key1 decides, and key2 matters when key1 ties.
struct PosKey2 {
  int position;
  UINT key1, key2;
};
struct PosDbl {
  int position;
  double value;
};
struct PosDbl2 {
  int position;
  double first, second;
};
// Three values compared from first to third, stopping at the first difference.
struct PosDbl3 {
  int position;
  double first, second, third;
};

TEST(CompFunc, PairRecordsCompareValuesExactlyAndIgnoreThePosition) {
  // The positions 7, 3 and 99 disagree with the order of the values, so a comparator that looked
  // at them would fail here.
  const PosDbl one{7, 1.0}, next{3, 1.0 + kEps}, same{99, 1.0};
  const double v1 = 1.0, v2 = 1.0 + kEps;
  EXPECT_EQ(CCompFunc::doubleAsc(&v1, &v2), 0);  // inside the band ...
  EXPECT_EQ(CCompFunc::ComparePosDblPairA(&one, &next), -1);  // ... but the records are exact
  EXPECT_EQ(CCompFunc::ComparePosDblPairA(&next, &one), 1);
  EXPECT_EQ(CCompFunc::ComparePosDblPairA(&one, &same), 0);
  EXPECT_EQ(CCompFunc::ComparePosDblPairD(&one, &next), 1);
  EXPECT_EQ(CCompFunc::ComparePosDblPairD(&next, &one), -1);

  const PosInt i1{5, INT_MIN}, i2{0, 1}, i3{1, 1};
  EXPECT_LT(CCompFunc::ComparePosIntPairA(&i1, &i2), 0);
  EXPECT_EQ(CCompFunc::ComparePosIntPairA(&i2, &i3), 0);

  // Read as signed, 3000000000 would be negative and k1 would sort before k2. The pair also has
  // its second keys in the opposite order, which proves that key1 takes precedence; k1 and k3 tie
  // there and are settled by 1 < 2.
  const PosKey2 k1{0, 3000000000u, 1}, k2{0, 1, 3000000000u}, k3{0, 3000000000u, 2};
  EXPECT_EQ(CCompFunc::ComparePosKey2PairA(&k1, &k2), 1);
  EXPECT_EQ(CCompFunc::ComparePosKey2PairA(&k1, &k3), -1);
  EXPECT_EQ(CCompFunc::ComparePosKey2PairA(&k1, &k1), 0);

  // d1 and d2 tie on 1.0 and are decided by 5.0 > 4.0; d3 comes before d2 on 0.5 although its
  // second value is larger.
  const PosDbl2 d1{0, 1.0, 5.0}, d2{1, 1.0, 4.0}, d3{2, 0.5, 9.0};
  EXPECT_EQ(CCompFunc::ComparePosDbl2PairA(&d1, &d2), 1);
  EXPECT_EQ(CCompFunc::ComparePosDbl2PairA(&d3, &d2), -1);
  EXPECT_EQ(CCompFunc::ComparePosDbl2PairA(&d1, &d1), 0);

  // Doubles near 3 are 2 * kEps apart, so t2's third value is two steps above t1's and must not be
  // absorbed by a tolerance.
  const PosDbl3 t1{0, 1.0, 2.0, 3.0}, t2{1, 1.0, 2.0, 3.0 + 4 * kEps}, t3{2, 1.0, 1.0, 9.0};
  EXPECT_EQ(CCompFunc::ComparePosDbl3PairA(&t1, &t2), -1);
  EXPECT_EQ(CCompFunc::ComparePosDbl3PairA(&t3, &t1), -1);
  EXPECT_EQ(CCompFunc::ComparePosDbl3PairA(&t2, &t2), 0);
}

TEST(CompFunc, SortingRecordsMatchesAStableSortByValues) {
  std::mt19937 rng(11);
  // Six choices for each of three fields make 216 combinations, so 300 records are certain to
  // contain duplicates.
  std::uniform_int_distribution<int> pick(0, 5);
  std::vector<PosDbl3> records(300);
  // The factors are exact in binary, so equal draws give bit-equal values and the exact
  // comparisons below see true ties.
  for (int i = 0; i < 300; ++i) records[size_t(i)] = {i, pick(rng) * 0.5, pick(rng) * 0.25, pick(rng) * 1.0};
  std::vector<PosDbl3> expected = records;
  std::stable_sort(expected.begin(), expected.end(), [](const PosDbl3& a, const PosDbl3& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    return a.third < b.third;
  });
  std::qsort(records.data(), records.size(), sizeof(PosDbl3), CCompFunc::ComparePosDbl3PairA);
  // The position is left out of the comparison: qsort is not stable, so records with equal values
  // may come back in any order.
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].first, expected[i].first);
    EXPECT_EQ(records[i].second, expected[i].second);
    EXPECT_EQ(records[i].third, expected[i].third);
  }
}

// ---- Distances and the nearest element

TEST(CompFunc, DistancesAreKeyMinusElement) {
  const double d1 = 2.5, d2 = 4.0;
  EXPECT_EQ(CCompFunc::doubleDist(&d1, &d2), -1.5);
  const int i1 = INT_MIN, i2 = INT_MAX;
  // Converting before subtracting gives -4294967295, a value outside the int range that a double
  // holds exactly.
  EXPECT_EQ(CCompFunc::intDist(&i1, &i2), double(INT_MIN) - double(INT_MAX));  // no int overflow
  const UINT u1 = 1, u2 = 4000000000u;
  // Subtracting as UINT would wrap to 294967297; the expected distance is negative.
  EXPECT_EQ(CCompFunc::UINTDist(&u1, &u2), 1.0 - 4000000000.0);  // unsigned values
}

TEST(CompFunc, FindNearestPicksTheCloserNeighbourAndTheHigherOnTies) {
  // The array must be in ascending order for the search. Key 14 is 4 away from 10 and 6 away from
  // 20, so index 1 wins; key 15 is 5 away from both and goes to the higher index, 2. Keys beyond
  // either end settle on the end element.
  const double values[] = {0, 10, 20, 30};
  const struct {
    double key;
    int expected;
  } cases[] = {{14, 1}, {15, 2}, {25, 3}, {-5, 0}, {100, 3}, {20, 2}, {0, 0}, {30, 3}, {5, 1}, {4.9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(CCompFunc::FindNearest(&c.key, values, 4, sizeof(double), CCompFunc::doubleDist),
              c.expected);
  }
  const double key = 3.0;
  // An empty array also answers 0, so a caller has to check the count before using the index.
  EXPECT_EQ(CCompFunc::FindNearest(&key, values, 0, sizeof(double), CCompFunc::doubleDist), 0);
  EXPECT_EQ(CCompFunc::FindNearest(&key, values, 1, sizeof(double), CCompFunc::doubleDist), 0);
  // The index is relative to the pointer passed in: the element 10 is at 1 in values but at 0
  // here.
  EXPECT_EQ(CCompFunc::FindNearest(&key, values + 1, 1, sizeof(double), CCompFunc::doubleDist), 0);
}

// Against a scan over random sorted arrays of distinct values (ties go to the higher index).
TEST(CompFunc, FindNearestAgreesWithABruteForceScan) {
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + int(rng() % 40);
    std::vector<int> values;
    int v = int(rng() % 10) - 5;
    // A step of 1 to 6 is added before each push, so the values rise strictly. Even gaps put some
    // integer keys exactly midway: between 2 and 6, key 4 is a tie.
    for (int i = 0; i < n; ++i) values.push_back(v += 1 + int(rng() % 6));
    // Runs from four below the first element to four above the last, covering keys outside the
    // array as well.
    for (int key = values.front() - 4; key <= values.back() + 4; ++key) {
      // Using <= in the scan moves best to the later index on equal distance, which is the tie
      // rule expected of FindNearest.
      int best = 0;
      for (int i = 1; i < n; ++i)
        if (std::abs(key - values[size_t(i)]) <= std::abs(key - values[size_t(best)])) best = i;
      ASSERT_EQ(CCompFunc::FindNearest(&key, values.data(), size_t(n), sizeof(int), CCompFunc::intDist),
                best)
          << "n " << n << " key " << key;
    }
  }
}

}  // namespace
