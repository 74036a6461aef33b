// Step counts of arc division worked by hand: a quarter circle divided with a largest step of a
// whole fraction of it gets that many steps in every unit of length, turned any way and placed
// far from the origin, where the swept angle the points give comes out a hair long.
#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/geometry/ArcUtil.h"

namespace {

const double kPi = 3.14159265358979323846;

TEST(ArcStepCounts, QuarterCircleInWholeStepsInEveryUnit) {
  struct Unit {
    const char* name;
    double scale;  // of a millimetre
  };
  const Unit units[] = {{"mm", 1.0}, {"m", 0.001}, {"in", 1 / 25.4}, {"ft", 1 / 304.8}};
  const double offsets[] = {0.0, 123.456, 1e6};  // mm
  // Largest step: steps by hand (8, or the quotient when it is a multiple of 8).
  const struct {
    double step;
    int count;
  } steps[] = {{11.25, 8}, {5.625, 16}, {3.75, 24}, {45, 8}};
  const double up[3] = {0, 0, 1};
  for (const Unit& u : units) {
    for (double off : offsets) {
      for (int turn = 0; turn < 12; ++turn) {
        const double R = 100 * u.scale, cx = off * u.scale, cy = -0.7 * off * u.scale;
        const double th = turn * kPi / 6 + (turn % 2 == 0 ? 0.0 : 0.1);
        const T_POINT3D c(cx, cy, 0), p1(cx + R * std::cos(th), cy + R * std::sin(th), 0),
            p2(cx + R * std::cos(th + kPi / 2), cy + R * std::sin(th + kPi / 2), 0);
        for (const auto& s : steps) {
          CArray<T_POINT3D> pts;
          ASSERT_EQ(CArcUtil::MakeCurvPoints(p1, p2, c, up, pts, 1, s.step, nullptr), 1);
          ASSERT_EQ(pts.GetSize(), s.count + 1)
              << u.name << ", centre " << off << " mm off, start " << 30 * turn << (turn % 2 ? "+" : "")
              << " degrees, largest step " << s.step;
          // The point before the end is one step of 90 / count short of it.
          const double tl = th + kPi / 2 * (s.count - 1) / s.count;
          EXPECT_NEAR(pts[s.count - 1].x, cx + R * std::cos(tl), 1e-6 * R) << u.name;
          EXPECT_NEAR(pts[s.count - 1].y, cy + R * std::sin(tl), 1e-6 * R) << u.name;
        }
      }
    }
  }
}

// Arcs just off a whole multiple of the step keep the count of the angle they are: 90.01 over
// 11.25 needs a ninth step (16 in all), 89.99 fits in 8.
TEST(ArcStepCounts, AnglesOffAWholeMultipleKeepTheirCount) {
  const struct {
    double angle, step;
    int count;
  } cases[] = {{90.01, 11.25, 16}, {89.99, 11.25, 8}, {90, 11.25, 8}, {90, 10, 16}, {90, 12, 8}};
  for (const auto& c : cases) {
    double stepAngle = 0;
    int count = 0;
    CArcUtil::CalcArcUnitAngle(c.angle, c.step, stepAngle, count);
    EXPECT_EQ(count, c.count) << c.angle << " over " << c.step;
    EXPECT_DOUBLE_EQ(stepAngle, c.angle / c.count);
  }
}

}  // namespace
