// The engine's orientation and in-circle tests answer the exact sign: checked against
// integer arithmetic on points whose coordinates are integers (exact in a double), where the
// plain floating-point formulas round.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "zyrbase/mesh/Predicates.h"

using tri_engine::incircle;
using tri_engine::orient2d;

namespace {

int sign128(__int128 v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

int exactOrient(const int64_t* a, const int64_t* b, const int64_t* c) {
  const __int128 acx = a[0] - c[0], acy = a[1] - c[1], bcx = b[0] - c[0], bcy = b[1] - c[1];
  return sign128(acx * bcy - acy * bcx);
}

int exactInCircle(const int64_t* a, const int64_t* b, const int64_t* c, const int64_t* d) {
  const __int128 adx = a[0] - d[0], ady = a[1] - d[1], bdx = b[0] - d[0], bdy = b[1] - d[1];
  const __int128 cdx = c[0] - d[0], cdy = c[1] - d[1];
  const __int128 det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                       (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                       (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
  return sign128(det);
}

}  // namespace

TEST(Predicates, OrientationOfNearlyCollinearPointsIsExact) {
  // Coordinates up to 2^53: the differences and their products need more than a double.
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int64_t> coord(0, (int64_t(1) << 53) - 1);
  int plainWrong = 0;
  for (int i = 0; i < 20000; ++i) {
    const int64_t a[2] = {coord(rng), coord(rng)}, b[2] = {coord(rng), coord(rng)};
    // c on the line a-b (rounded to integers), nudged by at most one unit.
    const double t = std::uniform_real_distribution<double>(0, 1)(rng);
    int64_t c[2] = {a[0] + static_cast<int64_t>(t * static_cast<double>(b[0] - a[0])),
                    a[1] + static_cast<int64_t>(t * static_cast<double>(b[1] - a[1]))};
    c[i % 2] += (i % 3) - 1;
    const double pa[2] = {double(a[0]), double(a[1])}, pb[2] = {double(b[0]), double(b[1])},
                 pc[2] = {double(c[0]), double(c[1])};
    ASSERT_EQ(sign(orient2d(pa, pb, pc)), exactOrient(a, b, c)) << i;
    EXPECT_EQ(sign(orient2d(pb, pc, pa)), exactOrient(a, b, c)) << i;
    const double plain = (pa[0] - pc[0]) * (pb[1] - pc[1]) - (pa[1] - pc[1]) * (pb[0] - pc[0]);
    if (sign(plain) != exactOrient(a, b, c)) ++plainWrong;
  }
  EXPECT_GT(plainWrong, 0);  // the cases are hard enough to fool the plain formula
}

TEST(Predicates, CollinearAndRepeatedPointsAnswerZero) {
  const double a[2] = {0.1, 0.1}, b[2] = {0.1, 0.1}, c[2] = {0.7, 0.3};
  EXPECT_EQ(orient2d(a, b, c), 0.0);
  const double p[2] = {1, 1}, q[2] = {3, 3}, r[2] = {1e15 + 1, 1e15 + 1};
  EXPECT_EQ(orient2d(p, q, r), 0.0);
  EXPECT_EQ(incircle(p, q, c, c), 0.0);
}

TEST(Predicates, InCircleOfCocircularAndNudgedPointsIsExact) {
  // Points of the circle of radius 5m about the origin: (3m, 4m), (-4m, 3m), (-3m, -4m) and a
  // fourth point on it or one unit off, at magnitudes where the plain formula rounds.
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<int64_t> scale(1 << 20, (1 << 25) - 1);
  std::uniform_int_distribution<int64_t> shift(-(1 << 26), 1 << 26);
  int zeros = 0;
  for (int i = 0; i < 20000; ++i) {
    const int64_t m = scale(rng), ox = shift(rng), oy = shift(rng);
    const int64_t a[2] = {ox + 3 * m, oy + 4 * m}, b[2] = {ox - 4 * m, oy + 3 * m}, c[2] = {ox - 3 * m, oy - 4 * m};
    int64_t d[2] = {ox + 5 * m, oy};
    if (i % 3 == 1) d[0] -= 1;
    if (i % 3 == 2) d[1] += 1;
    const double pa[2] = {double(a[0]), double(a[1])}, pb[2] = {double(b[0]), double(b[1])},
                 pc[2] = {double(c[0]), double(c[1])}, pd[2] = {double(d[0]), double(d[1])};
    const int expected = exactInCircle(a, b, c, d);
    ASSERT_EQ(sign(incircle(pa, pb, pc, pd)), expected) << i;
    EXPECT_EQ(sign(incircle(pb, pc, pa, pd)), expected) << i;
    if (expected == 0) ++zeros;
  }
  EXPECT_GT(zeros, 6000);
}

TEST(Predicates, InCircleSignByPosition) {
  const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {0, 1};
  const double inside[2] = {0.5, 0.5 + 1e-17}, onCircle[2] = {1, 1}, outside[2] = {1, 1 + 1e-15};
  EXPECT_GT(incircle(a, b, c, inside), 0);
  EXPECT_EQ(incircle(a, b, c, onCircle), 0);
  EXPECT_LT(incircle(a, b, c, outside), 0);
  EXPECT_GT(incircle(a, c, b, outside), 0);  // clockwise: the sign flips
}

// The point p = (0.5 + i u, 0.5 + j u), u = 2^-53, against q = (12, 12) and r = (24, 24):
// (q - p) x (r - p) = 12 u (j - i) exactly, yet the differences round and the plain formula
// answers hundreds of these with the wrong sign (not only zero).
TEST(Predicates, OrientationOnAGridOfAdjacentDoublesNearALine) {
  const double u = std::ldexp(1.0, -53);
  const double q[2] = {12, 12}, r[2] = {24, 24};
  int plainWrong = 0;
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 256; ++j) {
      const double p[2] = {0.5 + i * u, 0.5 + j * u};
      const int expected = j > i ? 1 : (j < i ? -1 : 0);
      ASSERT_EQ(sign(orient2d(q, r, p)), expected) << i << "," << j;
      EXPECT_EQ(sign(orient2d(p, q, r)), expected) << i << "," << j;
      const double plain = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
      if (sign(plain) == -expected && expected != 0) ++plainWrong;
    }
  EXPECT_GT(plainWrong, 100);
}
