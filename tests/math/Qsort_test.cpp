// Sorts and index sorts, checked against std::stable_sort on the same data.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "zyrbase/math/Qsort.h"

namespace {

// 2^-52 is the gap between 1.0 and the next larger double, so 1.0 + kEps is a distinct value. A
// comparison with a tolerance would wrongly call the two equal.
const double kEps = std::ldexp(1.0, -52);

// Bit-exact equality of two double arrays (tells -0.0 from 0.0).
void expectSameBits(const std::vector<double>& got, const std::vector<double>& want) {
  // The size check must be fatal: it returns from this helper before the loop can index past the
  // shorter vector.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(double)), 0) << "at " << i << ": " << got[i] << " vs " << want[i];
}

// Doubles with many repeats, signed zeros and one-ulp neighbours.
std::vector<double> awkwardDoubles(std::mt19937& rng, size_t n) {
  const double pool[] = {0.0, -0.0, 1.0, 1.0 + kEps, std::nextafter(1.0, 0.0), -1.0, 1e-300, -1e300,
                         2.5, 2.5, std::nextafter(2.5, 3.0), 1e308, -5e-324};
  std::vector<double> v(n);
  std::uniform_real_distribution<double> real(-100, 100);
  // About half the draws come from the 13-entry pool, so n = 500 gives roughly 19 copies of each
  // entry, enough ties to show whether equal values keep their order.
  for (double& x : v) x = (rng() % 2) ? pool[rng() % (sizeof pool / sizeof pool[0])] : real(rng);
  return v;
}

TEST(QSortD, PlainSortsAgreeWithAStableSort) {
  std::mt19937 rng(1);
  for (size_t n : {size_t(0), size_t(1), size_t(2), size_t(7), size_t(500)}) {
    SCOPED_TRACE(n);
    std::vector<int> ints(n);
    for (int& x : ints) x = int(rng());  // the whole range, INT_MIN and INT_MAX included
    // Random draws would hardly ever hit both limits, so they are planted. INT_MIN - INT_MAX
    // overflows, which catches a comparison done by subtraction.
    if (n > 2) ints[0] = INT_MIN, ints[1] = INT_MAX;
    std::vector<int> wantInts = ints;
    std::stable_sort(wantInts.begin(), wantInts.end());
    CQSortD::QSortInt(ints.data(), n);
    EXPECT_EQ(ints, wantInts);

    // ints is sorted by now, so the reversed copy feeds QSortLong descending input while wantInts
    // remains the expected result.
    std::vector<std::int32_t> longs(ints.rbegin(), ints.rend());
    CQSortD::QSortLong(longs.data(), n);
    EXPECT_EQ(std::vector<int>(longs.begin(), longs.end()), wantInts);

    std::vector<UINT> uints(n);
    for (UINT& x : uints) x = UINT(rng());
    std::vector<UINT> wantUints = uints;
    std::stable_sort(wantUints.begin(), wantUints.end());
    CQSortD::QSortUInt(uints.data(), n);
    EXPECT_EQ(uints, wantUints);

    std::vector<std::int64_t> wide(n);
    // Two 32-bit draws fill the high and low halves, so about half the values are negative. Which
    // draw lands in which half doesn't matter, because the expected vector is copied from the
    // result.
    for (std::int64_t& x : wide) x = std::int64_t((std::uint64_t(rng()) << 32) | rng());
    std::vector<std::int64_t> wantWide = wide;
    std::stable_sort(wantWide.begin(), wantWide.end());
    CQSortD::QSortInt64(wide.data(), n);
    EXPECT_EQ(wide, wantWide);

    // Exact order, no band; -0.0 and 0.0 are equal and keep their order.
    std::vector<double> dbl = awkwardDoubles(rng, n);
    std::vector<double> wantDbl = dbl;
    std::stable_sort(wantDbl.begin(), wantDbl.end());
    CQSortD::QSortDbl(dbl.data(), n);
    // EXPECT_EQ would accept 0.0 in place of -0.0. Comparing bits makes the check fail if the sort
    // swaps the two zeros.
    expectSameBits(dbl, wantDbl);
  }
}

TEST(QSortD, ExtremeKeysKeepTheirSign) {
  // 3000000000 is above INT_MAX; read as a signed int it is -1294967296 and would stay ahead of 1.
  UINT u[] = {3000000000u, 1u};
  CQSortD::QSortUInt(u, 2);
  EXPECT_EQ(u[0], 1u);
  // 4294967296 is 2^32, whose low 32 bits are all zero, so a key or difference cut to int would
  // tie with 0.
  std::int64_t w[] = {4294967296LL, 0, INT64_MIN, INT64_MAX};
  CQSortD::QSortInt64(w, 4);
  EXPECT_EQ(w[0], INT64_MIN);
  EXPECT_EQ(w[1], 0);
  EXPECT_EQ(w[2], 4294967296LL);
  // 1 - INT_MIN does not fit in an int; wrapped, it is -2147483647, which would claim that 1 is
  // the smaller.
  int i[] = {1, INT_MIN};
  CQSortD::QSortInt(i, 2);
  EXPECT_EQ(i[0], INT_MIN);

  const double a = 1.0, b = 1.0 + kEps, z = 0.0, nz = -0.0;
  EXPECT_EQ(CQSortD::CompareDbl(&a, &b), -1);
  EXPECT_EQ(CQSortD::CompareDbl(&b, &a), 1);
  EXPECT_EQ(CQSortD::CompareDbl(&z, &nz), 0);
}

TEST(QSortD, Key20Serial12SortsByKeyThenSerial) {
  // The key takes the low 20 bits and the serial the high 12, so a key must stay below 2^20.
  // Comparing whole words would rank by serial first: word(5, 2) is 2097157 and word(1, 3) is
  // 3145729, yet key 1 must come first.
  auto word = [](UINT key, UINT serial) { return (serial << 20) | key; };
  UINT small[] = {word(2, 1), word(5, 9), word(1, 3), word(5, 2)};
  CQSortD::QSortKey20Serial12(small, 4);
  EXPECT_EQ(small[0], word(1, 3));
  EXPECT_EQ(small[1], word(2, 1));
  EXPECT_EQ(small[2], word(5, 2));
  EXPECT_EQ(small[3], word(5, 9));

  std::mt19937 rng(3);
  std::vector<UINT> words(400);
  // Keys are 0 to 49, with bit 19 set at random: 100 possible keys for 400 words, so the serial
  // often decides. Serials from 2048 up set the word's top bit, which tests unsigned handling.
  for (UINT& w : words) w = word(UINT(rng() % 50) | ((rng() % 2) << 19), UINT(rng() % 4096));
  std::vector<UINT> want = words;
  std::stable_sort(want.begin(), want.end(), [](UINT x, UINT y) {
    if ((x & 0xFFFFF) != (y & 0xFFFFF)) return (x & 0xFFFFF) < (y & 0xFFFFF);
    return (x >> 20) < (y >> 20);
  });
  CQSortD::QSortKey20Serial12(words.data(), words.size());
  EXPECT_EQ(words, want);
}

TEST(QSortD, StringsSortByBytesCaseSensitive) {
  std::mt19937 rng(4);
  // The three-byte piece has bytes above 0x7F, which would sort before ASCII if compared as signed
  // char.
  const char* const pieces[] = {"a", "B", "b", "Z", "z", "\xEA\xB0\x80", "1", " ", "A"};
  std::vector<CString> strings;
  std::vector<std::string> want;
  for (int i = 0; i < 300; ++i) {
    std::string s;
    // Zero to three pieces are joined, so empty and duplicate strings occur too.
    for (unsigned k = rng() % 4; k > 0; --k) s += pieces[rng() % 9];
    strings.push_back(CString(s.c_str()));
    want.push_back(s);
  }
  std::stable_sort(want.begin(), want.end());  // char_traits<char> compares unsigned bytes
  CQSortD::QSortString(strings.data(), strings.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(std::string(strings[i].GetString()), want[i]);

  // Every upper-case initial before every lower-case one.
  CString words[] = {"apple", "Zebra", "banana", "Apple", "zoo", "Mango"};
  CQSortD::QSortString(words, 6);
  const char* const order[] = {"Apple", "Mango", "Zebra", "apple", "banana", "zoo"};
  for (int k = 0; k < 6; ++k) EXPECT_STREQ(words[k].GetString(), order[k]);
}

TEST(QSortD, IndexSortCarriesTheIndices) {
  // Starting from the identity, each index ends up naming its value's old position: -1.0 moves
  // from slot 1 to slot 0, so index[0] becomes 1.
  int index[] = {0, 1, 2, 3};
  double values[] = {3.5, -1.0, 2.0, 0.0};
  CQSortD::QSortDblWithIndex(index, values, 4);
  const double wantValues[] = {-1.0, 0.0, 2.0, 3.5};
  const int wantIndex[] = {1, 3, 2, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(values[i], wantValues[i]);
    EXPECT_EQ(index[i], wantIndex[i]);
  }
}

TEST(QSortD, IndexSortsOfNoneOrOneElementTouchNothing) {
  int index[] = {9, 8};
  // The values are in descending order, so a sort that ignored n and looked at both would swap
  // them.
  double values[] = {2.0, 1.0};
  CQSortD::QSortDblWithIndex(index, values, 0);
  EXPECT_EQ(index[0], 9);
  EXPECT_EQ(values[0], 2.0);
  CQSortD::QSortDblWithIndex(index, values, 1);
  EXPECT_EQ(index[0], 9);
  EXPECT_EQ(values[0], 2.0);
  EXPECT_EQ(values[1], 1.0);  // beyond n: untouched
  // With n = 0 the null pointers must not be dereferenced.
  CQSortD::QSortIntWithIndex(nullptr, nullptr, 0);
  CQSortD::QSortStringWithIndex(nullptr, nullptr, 0);
  CQSortD::QSortInt(nullptr, 0);
}

// Each index sort against a stable sort of (index, value) pairs by value: with many equal
// values the carried indices show any value that moved without its index.
template <class Index, class Value, class Sort, class Make>
void checkIndexSort(Sort sort, Make make, std::mt19937& rng) {
  for (size_t n : {size_t(2), size_t(3), size_t(64), size_t(1000)}) {
    SCOPED_TRACE(n);
    std::vector<Index> index(n);
    std::vector<Value> values(n);
    std::vector<std::pair<Index, Value>> pairs(n);
    for (size_t i = 0; i < n; ++i) {
      // The indices are distinct and descending, for example 9, 6, 3 for n = 3, so each one
      // identifies its original element.
      index[i] = Index(n - i) * 3;  // not the identity, so a lost permutation shows
      values[i] = make(rng);
      pairs[i] = {index[i], values[i]};
    }
    // Only the value is compared. The pair's own operator< would break ties by index and turn
    // equal values carrying 9, 6, 3 into 3, 6, 9, whereas a stable sort keeps the input order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    sort(index.data(), values.data(), n);
    for (size_t i = 0; i < n; ++i) {
      ASSERT_EQ(index[i], pairs[i].first) << "at " << i;
      ASSERT_TRUE(values[i] == pairs[i].second) << "at " << i;
    }
  }
}

TEST(QSortD, IndexSortsAgreeWithAStableSortOfPairs) {
  std::mt19937 rng(7);
  // The cast comes before the subtraction, so the result runs from -10 to 9 without unsigned
  // wraparound.
  auto smallInt = [](std::mt19937& r) { return int(r() % 20) - 10; };
  auto fewDoubles = [](std::mt19937& r) {
    const double pool[] = {0.5, -0.5, 1.0, 1.0 + kEps, 1e9, -3.25};
    return pool[r() % 6];
  };
  auto fewStrings = [](std::mt19937& r) {
    const char* const pool[] = {"b", "a", "B", "ab", "", "\xEA\xB0\x80"};
    return CString(pool[r() % 6]);
  };
  checkIndexSort<int, int>(CQSortD::QSortIntWithIndex, smallInt, rng);
  // QSortDblWithIndex is overloaded on the index type, so the cast picks one overload; Sort could
  // not be deduced from the bare name.
  checkIndexSort<int, double>(static_cast<void (*)(int*, double*, size_t)>(CQSortD::QSortDblWithIndex),
                              fewDoubles, rng);
  checkIndexSort<UINT, double>(static_cast<void (*)(UINT*, double*, size_t)>(CQSortD::QSortDblWithIndex),
                               fewDoubles, rng);
  checkIndexSort<UINT, CString>(CQSortD::QSortStringWithIndex, fewStrings, rng);
}

TEST(QSortD, RecordComparatorsReadOnlyTheValue) {
  // Index and value pull in opposite directions here, so reading the index would flip the sign of
  // the result.
  const T_INDEXSORTD_INT i1{5, INT_MIN}, i2{0, 1};
  EXPECT_LT(CQSortD::CompareIntWithIndex(&i1, &i2), 0);
  // Equal values must give 0 even though the indices differ; otherwise ties would be ordered by
  // index.
  const T_INDEXSORTD_DBL d1{0, 2.0}, d2{1, 2.0};
  EXPECT_EQ(CQSortD::CompareDblWithIndex(&d1, &d2), 0);
  const T_INDEXSORTD_UINTDBL u1{4000000000u, 1.0}, u2{0, 1.0 + kEps};
  EXPECT_EQ(CQSortD::CompareDblWithIndex(&u1, &u2), -1);
  // 'a' is 0x61 and 'B' is 0x42, so the byte order puts "a" later, while ignoring case would put
  // it first.
  T_INDEXSORTD_UINTSTRING s1{1, CString("a")}, s2{0, CString("B")};
  EXPECT_GT(CQSortD::CompareStringWithIndex(&s1, &s2), 0);
}

}  // namespace
