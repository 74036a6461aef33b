// Member and plane axes and plan offsets of members whose points, angle or offset are no finite
// number, or whose results overflow: each refuses (0) with its outputs untouched, where it
// answered 1 with NaN or inf axes or points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zyrbase/geometry/GeomFunc.h"

namespace {

constexpr double kNaN = NAN, kInf = HUGE_VAL;

bool untouched(const double (&axes)[3][3]) {
  for (const auto& row : axes)
    for (const double v : row)
      if (v != 7.0) return false;
  return true;
}

struct Member {
  const char* label;
  double i[3], j[3], beta;
};

}  // namespace

TEST(GeomFuncNonFinite, MemberAxesOfNoFiniteFrameAreRefused) {
  for (const Member& m : std::vector<Member>{{"NaN end", {0, 0, 0}, {kNaN, 1, 0}, 0.0},
                                              {"infinite end", {0, 0, 0}, {kInf, kInf, 0}, 0.0},
                                              {"infinite start", {-kInf, 0, 0}, {1, 0, 0}, 0.0},
                                              {"infinite beta", {0, 0, 0}, {1, 0, 0}, kInf},
                                              {"NaN end, vertical", {0, 0, 0}, {0, 0, kNaN}, 30.0}}) {
    SCOPED_TRACE(m.label);
    double axes[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    EXPECT_EQ(CGeomFunc::calcLineLocalVector(m.i, m.j, m.beta, axes), 0);
    EXPECT_TRUE(untouched(axes));
  }
  // A far end whose chord is finite keeps its frame: x along (1, 1, 0), y to its left, z up.
  const double i[3] = {0, 0, 0}, j[3] = {1e308, 1e308, 0};
  double axes[3][3];
  ASSERT_EQ(CGeomFunc::calcLineLocalVector(i, j, 0.0, axes), 1);
  const double h = std::sqrt(0.5);
  const double expected[3][3] = {{h, h, 0}, {-h, h, 0}, {0, 0, 1}};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(axes[r][k], expected[r][k], 1e-15) << r << k;
}

TEST(GeomFuncNonFinite, PlaneAxesOfNoFinitePointsAreRefused) {
  const double plain[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int bad = 0; bad < 4; ++bad) {
    for (const double v : {kNaN, kInf}) {
      for (const int count : {3, 4}) {
        if (bad >= count) continue;
        SCOPED_TRACE(testing::Message() << "point " << bad << " x " << v << " of " << count);
        double points[4][3];
        for (int p = 0; p < 4; ++p)
          for (int k = 0; k < 3; ++k) points[p][k] = plain[p][k];
        points[bad][0] = v;
        double axes[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
        EXPECT_EQ(CGeomFunc::calcPlaneLocalVector(count, points, axes), 0);
        EXPECT_TRUE(untouched(axes));
      }
    }
  }
}

// The member (0, 0, 0) to (10, 0, 0) moved to its left in plan by NaN or inf has no place;
// (1e308, 5, 0) to (1e308, 15, 0) runs along +y, its left is -x, and moved by -1e308 it would
// lie at x = 2e308, out of range.
TEST(GeomFuncNonFinite, PlanOffsetsOfNoFinitePlaceAreRefused) {
  struct Case {
    const char* label;
    double i[3], j[3], offset;
  };
  for (const Case& c : std::vector<Case>{{"NaN offset", {0, 0, 0}, {10, 0, 0}, kNaN},
                                          {"infinite offset", {0, 0, 0}, {10, 0, 0}, -kInf},
                                          {"NaN end", {0, 0, 0}, {10, kNaN, 0}, 1.0},
                                          {"overflowing move", {1e308, 5, 0}, {1e308, 15, 0}, -1e308}}) {
    SCOPED_TRACE(c.label);
    double s[3] = {7, 7, 7}, e[3] = {7, 7, 7};
    EXPECT_EQ(CGeomFunc::GetOffsetPoints(c.i, c.j, c.offset, s, e), 0);
    EXPECT_EQ(s[0], 7.0);
    EXPECT_EQ(e[1], 7.0);
  }
}
