// The real sorts on values that break a plain less-than: NaN among ordered values, infinities,
// signed zeros and runs of one-ulp neighbours. Each result is checked against the order itself:
// every value kept, the ordered values ascending and any NaN after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "zyrbase/math/Qsort.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::uint64_t bitsOf(double v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The values as a sorted list of bit patterns: equal lists mean nothing was lost or changed.
std::vector<std::uint64_t> bagOf(const std::vector<double>& v) {
  std::vector<std::uint64_t> out;
  for (double x : v) out.push_back(bitsOf(x));
  std::sort(out.begin(), out.end());
  return out;
}

// Ascending where both values are numbers, and no number after a NaN.
void expectAscendingNaNLast(const std::vector<double>& v) {
  for (size_t i = 1; i < v.size(); ++i) {
    if (std::isnan(v[i])) continue;
    EXPECT_FALSE(std::isnan(v[i - 1])) << "a number after a NaN at " << i;
    EXPECT_LE(v[i - 1], v[i]) << "at " << i;
  }
}

// Values that defeat a sort trusting a < b alone: NaN, both infinities, both zeros, the
// extremes, and one-ulp runs about 1 and about 0.
std::vector<double> awkwardValues(std::mt19937& rng, size_t n) {
  std::vector<double> pool = {kNaN, -kNaN, kInf, -kInf, 0.0, -0.0, 5e-324, -5e-324,
                              std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
  double up = 1.0, down = 1.0;
  for (int i = 0; i < 6; ++i) {
    up = std::nextafter(up, 2.0);
    down = std::nextafter(down, 0.0);
    pool.push_back(up);
    pool.push_back(down);
  }
  std::vector<double> v(n);
  for (double& x : v) x = (rng() % 3) ? pool[rng() % pool.size()] : double(int(rng() % 9) - 4);
  return v;
}

struct Case {
  const char* name;
  std::vector<double> in;
  std::vector<double> want;  // NaN where a NaN belongs
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"NaN between numbers", {1.0, 3.0, kNaN, 2.0}, {1.0, 2.0, 3.0, kNaN}},
      {"NaN first", {kNaN, 2.0, 1.0}, {1.0, 2.0, kNaN}},
      {"NaNs and infinities", {kInf, kNaN, -kInf, 5.0, kNaN, -1.0}, {-kInf, -1.0, 5.0, kInf, kNaN, kNaN}},
      {"only NaNs", {kNaN, kNaN}, {kNaN, kNaN}},
      {"one-ulp run", {1.0 + 2 * 2.220446049250313e-16, 1.0, 1.0 + 2.220446049250313e-16, 1.0},
       {1.0, 1.0, 1.0 + 2.220446049250313e-16, 1.0 + 2 * 2.220446049250313e-16}},
  };
  return all;
}

void expectLike(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    if (std::isnan(want[i]))
      EXPECT_TRUE(std::isnan(got[i])) << "at " << i << ": " << got[i];
    else
      EXPECT_EQ(got[i], want[i]) << "at " << i;
  }
}

TEST(QSortDOrder, NaNGoesAfterEveryNumber) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    std::vector<double> v = c.in;
    CQSortD::QSortDbl(v.data(), v.size());
    expectLike(v, c.want);

    // The index sorts carry each index along with its value.
    v = c.in;
    std::vector<int> index(v.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = int(i);
    CQSortD::QSortDblWithIndex(index.data(), v.data(), v.size());
    expectLike(v, c.want);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(bitsOf(v[i]), bitsOf(c.in[size_t(index[i])])) << "at " << i;

    v = c.in;
    std::vector<UINT> uindex(v.size());
    for (size_t i = 0; i < uindex.size(); ++i) uindex[i] = UINT(i);
    CQSortD::QSortDblWithIndex(uindex.data(), v.data(), v.size());
    expectLike(v, c.want);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(bitsOf(v[i]), bitsOf(c.in[uindex[i]])) << "at " << i;
  }
}

// Long arrays of the awkward values (fixed seed): the sanitizer build checks that no sort reads
// outside the array; every value stays and the order holds.
TEST(QSortDOrder, AwkwardArraysKeepEveryValueInOrder) {
  std::mt19937 rng(11);
  for (size_t n : {size_t(17), size_t(33), size_t(200), size_t(3000)}) {
    SCOPED_TRACE(n);
    for (int round = 0; round < 5; ++round) {
      const std::vector<double> in = awkwardValues(rng, n);
      std::vector<double> v = in;
      CQSortD::QSortDbl(v.data(), v.size());
      EXPECT_EQ(bagOf(v), bagOf(in));
      expectAscendingNaNLast(v);

      v = in;
      std::vector<int> index(n);
      for (size_t i = 0; i < n; ++i) index[i] = int(i);
      CQSortD::QSortDblWithIndex(index.data(), v.data(), n);
      expectAscendingNaNLast(v);
      std::vector<int> seen = index;
      std::sort(seen.begin(), seen.end());
      for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(seen[i], int(i)) << "an index lost";
        ASSERT_EQ(bitsOf(v[i]), bitsOf(in[size_t(index[i])])) << "a value parted from its index at " << i;
      }
    }
  }
}

}  // namespace
