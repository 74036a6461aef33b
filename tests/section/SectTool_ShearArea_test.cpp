// Shear areas and shear-stress first moments of the regular codes whose other tests leave them
// out, worked by hand from each shape's plate rule: the flanges carry shear along the
// horizontal axis and the webs along the vertical one, rectangles take 5/6 and discs 0.9 of
// their area, and the double shapes take twice the single one.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/section/RolledSectionCheck.h"

namespace {

const double kPi = 4 * std::atan(1.0);

struct ShearCase {
  const char* code;
  double d[8];
  double asy, asz;
  const char* how;
};

}  // namespace

TEST(SectShearArea, PlateRulesWorkedByHand) {
  const ShearCase cases[] = {
      {"C", {300, 90, 9, 13}, 1950, 2700, "5/6 of two 90 x 13 flanges; the full 300 x 9 web"},
      {"C", {300, 90, 9, 13, 70, 10}, 1558.3333333333335, 2700, "5/6 of 1170 + 700: the bottom flange is its own"},
      {"2C", {300, 90, 9, 13, 10}, 3900, 5400, "twice the single channel"},
      {"2L", {150, 90, 10, 12, 8}, 1800, 2500, "twice 5/6 of the 90 x 12 leg and of the 150 x 10 leg"},
      {"CL", {150, 90, 10, 12, 8}, 1800, 2500, "twice the single angle"},
      {"B", {400, 300, 12, 16, 0, 20}, 10800, 9600, "both flanges 300 x 16 and 300 x 20 whole; both webs whole"},
      {"SOCT", {400, 400, 50, 50}, 129166.66666666667, 129166.66666666667,
       "5/6 of the square less four 50 x 50 corner triangles"},
      // Hollow track, R 150, wall 12: mid-wall radius 144, straight plates 12 x 300.
      {"TRK", {300, 600, 12}, 7200 + 12 * kPi * 144, 12 * kPi * 144, "both straight plates and one end; one end"},
      // Solid track, R 150: the 300 x 300 rectangle and two half discs of 11250 pi.
      {"STRK", {300, 600}, 90000 + 1.8 * 11250 * kPi, 75000 + 1.8 * 11250 * kPi,
       "the rectangle whole for Asy and 5/6 of it for Asz; 0.9 of both half discs"},
      // Half track, R 150: a 300 x 250 rectangle and one half disc.
      {"HTRK", {300, 400}, 62500 + 0.9 * 11250 * kPi, 62500 + 0.9 * 11250 * kPi,
       "5/6 of the rectangle, 0.9 of the disc"},
  };
  for (const ShearCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << ": " << c.how);
    const rolledtest::Calc r =
        rolledtest::calc(c.code, {c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], c.d[5], c.d[6], c.d[7]});
    ASSERT_EQ(r.result, 1);
    EXPECT_NEAR(r.s.dAsy, c.asy, 1e-9 * c.asy);
    EXPECT_NEAR(r.s.dAsz, c.asz, 1e-9 * c.asz);
  }
}

// The first moment of the part on one side of a centroidal axis over the width cut there.
TEST(SectShearArea, FirstMomentsOverTheCutWidthWorkedByHand) {
  // Tee: half the 200 x 15 flange about the stem's axis, over the flange: (1500 * 50) / 15.
  EXPECT_NEAR(rolledtest::calc("T", {300, 200, 10, 15}).s.dQzb, 5000, 1e-9);
  // Pipe 100 x 10: 2 Iyy / A = (D^2 + Di^2) / 8 = (10000 + 6400) / 8. The half ring's exact first
  // moment over its two walls, 2/3 (50^3 - 40^3) / 20 = 2033.3, is within one per cent.
  const rolledtest::Calc p = rolledtest::calc("P", {100, 10});
  EXPECT_NEAR(p.s.dQyb, 2050, 1e-9);
  EXPECT_NEAR(p.s.dQzb, 2050, 1e-9);
}
