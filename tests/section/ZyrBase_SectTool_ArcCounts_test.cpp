// Point counts of bulged segments worked by hand: an arc of a whole multiple of the 5-degree
// step gets floor(alpha / 5) - 1 points between its ends in every unit of length, turned any
// way and placed far from the origin, where the angle the centre gives comes out a hair short.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;

const double kPi = 4 * std::atan(1.0);

double rad(double deg) { return deg * kPi / 180; }

struct ArcCountCase {
  double alpha;  // degrees
  int k;         // points between the ends, by hand
};

void PrintTo(const ArcCountCase& c, std::ostream* os) { *os << c.alpha << " degrees"; }

class BulgeArcCounts : public ::testing::TestWithParam<ArcCountCase> {};

// An arc of radius 100 mm given in mm, m, in and ft, its centre at the origin or some way off it,
// starting at twelve turns; the sagitta is the one the host works out from the radius and angle.
TEST_P(BulgeArcCounts, WholeMultiplesOfTheStepGetTheirCountInEveryUnit) {
  const ArcCountCase ac = GetParam();
  struct Unit {
    const char* name;
    double scale;  // of a millimetre
  };
  const Unit units[] = {{"mm", 1.0}, {"m", 0.001}, {"in", 1 / 25.4}, {"ft", 1 / 304.8}};
  const double offsets[] = {0.0, 123.4567, 1e6 / 3};  // mm
  for (const Unit& u : units) {
    for (double off : offsets) {
      for (int turn = 0; turn < 12; ++turn) {
        const double R = 100 * u.scale, cx = off * u.scale, cy = -0.7 * off * u.scale;
        const double th = rad(30.0 * turn) + (turn % 2 == 0 ? 0.0 : 0.1);
        const double h = R * (1 - std::cos(rad(ac.alpha) / 2));
        for (double sign : {1.0, -1.0}) {
          // Counter-clockwise from A for a positive sagitta, clockwise for a negative one.
          const double tb = th + sign * rad(ac.alpha);
          ZYR_GSEC_POLYGON_EX src, out;
          ZYR_GSEC_VERTEX_EX a, b;
          a.Set(cx + R * std::cos(th), cy + R * std::sin(th));
          a.dBulge = sign * h;
          b.Set(cx + R * std::cos(tb), cy + R * std::sin(tb));
          src.arVertex.Add(a);
          src.arVertex.Add(b);
          T::ConvertBulgeToPolyline(src, out, 0);
          ASSERT_EQ(out.arVertex.GetSize(), ac.k + 2)
              << u.name << ", centre " << off << " mm off, start " << 30 * turn << (turn % 2 ? "+" : "")
              << " degrees, sagitta " << sign * h;
          // The points split the arc into k + 1 equal steps: the one before B is a step short of it.
          const ZYR_GSEC_VERTEX_EX& last = out.arVertex[ac.k];
          const double tl = tb - sign * rad(ac.alpha / (ac.k + 1));
          EXPECT_NEAR(last.dX, cx + R * std::cos(tl), 1e-6 * R + 1e-15 * std::fabs(cx)) << u.name;
          EXPECT_NEAR(last.dY, cy + R * std::sin(tl), 1e-6 * R + 1e-15 * std::fabs(cy)) << u.name;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ArcAngles, BulgeArcCounts,
                         ::testing::Values(ArcCountCase{30, 5}, ArcCountCase{45, 8}, ArcCountCase{60, 11},
                                           ArcCountCase{90, 17}, ArcCountCase{120, 23}, ArcCountCase{270, 53}));

// Angles just off a whole multiple keep the count of the angle they are.
TEST(BulgeArcCounts, AnglesOffAWholeMultipleKeepTheirCount) {
  const ArcCountCase cases[] = {{89.9, 16}, {90.1, 17}, {24.99, 3}, {25.01, 4}};
  for (const ArcCountCase& ac : cases) {
    const double R = 100, h = R * (1 - std::cos(rad(ac.alpha) / 2));
    ZYR_GSEC_POLYGON_EX src, out;
    ZYR_GSEC_VERTEX_EX a, b;
    a.Set(R, 0);
    a.dBulge = h;
    b.Set(R * std::cos(rad(ac.alpha)), R * std::sin(rad(ac.alpha)));
    src.arVertex.Add(a);
    src.arVertex.Add(b);
    T::ConvertBulgeToPolyline(src, out, 0);
    EXPECT_EQ(out.arVertex.GetSize(), ac.k + 2) << ac.alpha;
  }
}

}  // namespace
