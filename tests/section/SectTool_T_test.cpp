// Tees through the facade, checked against the polygon integrator on the tee's outline and
// against torsion and warping constants worked by hand.
#include <gtest/gtest.h>

#include "tests/section/RolledSectionCheck.h"

namespace {

using rolledtest::calc;
using rolledtest::rel;

struct TDims {
  double H, B, tw, tf;
};

// Flange B x tf on top, stem tw centred below it; counter-clockwise from the stem's foot.
zyrtest::Ring teeOutline(const TDims& d) {
  const double c = d.B / 2;
  zyrtest::RingBuilder b;
  b.to(c - d.tw / 2, 0).to(c + d.tw / 2, 0).to(c + d.tw / 2, d.H - d.tf).to(d.B, d.H - d.tf).to(d.B, d.H);
  b.to(0, d.H).to(0, d.H - d.tf).to(c - d.tw / 2, d.H - d.tf);
  return b.ring();
}

const TDims kTees[] = {
    {300, 200, 10, 15},  // stem under half the area: plastic axis in the flange
    {400, 150, 12, 14},  // long stem: plastic axis in the stem
    {50, 30, 10, 10},    // stocky: thick-plate torsion
    {120, 240, 8, 30},
};

}  // namespace

// Straight-edged outline: the integrals are exact, so the closed forms must agree to rounding.
TEST(SectT, PropertiesMatchTheOutlineIntegrals) {
  for (const TDims& d : kTees) {
    SCOPED_TRACE(testing::Message() << "T " << d.H << " x " << d.B << " x " << d.tw << " x " << d.tf);
    const auto c = calc("T", {d.H, d.B, d.tw, d.tf});
    ASSERT_EQ(c.result, 1);
    const zyrtest::AreaProps p = zyrtest::integrate({teeOutline(d)});
    rolledtest::expectMatchesOutline(c.s, p, 1e-12);
    rolledtest::expectPlasticMatches(c.s, {teeOutline(d)}, {}, 1e-9);
    EXPECT_EQ(c.s.dIyz, 0.0);
    EXPECT_EQ(c.s.dTanTheta, 0.0);
    EXPECT_EQ(c.s.dRmin, 0.0);
    EXPECT_DOUBLE_EQ(c.s.dPeriOut, 2 * d.H + 2 * d.B);
    EXPECT_EQ(c.s.dPeriIn, 0.0);
    EXPECT_DOUBLE_EQ(c.s.dAsy, 0.8333333333333334 * d.B * d.tf);
    EXPECT_DOUBLE_EQ(c.s.dAsz, d.H * d.tw);
    // Flange tips, then the right and left corners of the stem's foot.
    rolledtest::expectStressPoints(c.s, {0, d.B, d.B / 2 + d.tw / 2, d.B / 2 - d.tw / 2}, {d.H, d.H, 0, 0});
    // With the centroid in the stem, the part below it is stem alone, cut across tw.
    if (c.s.dCz < d.H - d.tf) {
      EXPECT_LT(rel(c.s.dQyb * d.tw, rolledtest::firstMomentBeyond({teeOutline(d)}, false, c.s.dCz, false)), 1e-12);
    }
  }
}

TEST(SectT, PlasticAxisMovesFromFlangeToStem) {
  const auto shortStem = calc("T", {300, 200, 10, 15});
  EXPECT_GT(shortStem.s.dPnaZm, 300 - 15);  // above the flange's underside
  const auto longStem = calc("T", {400, 150, 12, 14});
  EXPECT_LT(longStem.s.dPnaZm, 400 - 14);
}

// Torsion worked by hand.
// Thin wall (ratio min(200/15, 300/10) above 4): ((300 - 7.5) 10^3 + 200 15^3) / 3.
// B/tf = 4 exactly is thin: ((100 - 5) 5^3 + 40 10^3) / 3.
// Thick plates 30 x 10 on a stem 40 x 10 (ratio 3): flange 30 10^3 (1/3 - 0.21 (1/3)
// (1 - 10^4 / (12 30^4))) = 7902.1605, stem 40 10^3 (1/3 - 0.105 (1/4) (1 - 10^4 / (192 40^4)))
// = 12283.3547, equal thicknesses add the junction 0.15 ((100 + 25) / 10)^4 = 3662.1094.
// Thicknesses in the ratio 2 (stem 20, flange 10) add no junction term.
TEST(SectT, TorsionRulesWorkedByHand) {
  struct Case {
    TDims d;
    double J;
  };
  const Case cases[] = {
      {{300, 200, 10, 15}, 322500},
      {{100, 40, 5, 10}, 51875.0 / 3},
      {{50, 30, 10, 10}, 23847.62456446518},
      {{60, 30, 20, 10}, 124437.7338271605},
  };
  for (const Case& k : cases) {
    const auto c = calc("T", {k.d.H, k.d.B, k.d.tw, k.d.tf});
    EXPECT_LT(rel(c.s.dJ, k.J), 1e-12) << "T " << k.d.H << " x " << k.d.B << " x " << k.d.tw << " x " << k.d.tf;
  }
}

// (B^3 tf^3 / 4 + (H - tf/2)^3 tw^3) / 36 = (6.75e9 + 292.5^3 1e3) / 36.
TEST(SectT, WarpingWorkedByHand) { EXPECT_DOUBLE_EQ(calc("T", {300, 200, 10, 15}).s.dCw, 882644531.25); }

// Zero depth or width: the record is cleared but for its centroid, and the call is refused.
TEST(SectT, ZeroDepthOrWidthIsRefused) {
  rolledtest::expectZeroSizeRefusal(calc("T", {0, 200, 10, 15}), 100, 0);
  rolledtest::expectZeroSizeRefusal(calc("T", {300, 0, 10, 15}), 0, 150);
}

// A tee without a stem or a flange is no tee: the guard refuses it, as the dimension check
// does (the tee once computed the remaining plate alone).
TEST(SectT, MissingPlateIsRefused) {
  rolledtest::expectZeroSizeRefusal(calc("T", {300, 200, 10, 0}), 100, 150);
  rolledtest::expectZeroSizeRefusal(calc("T", {300, 200, 0, 15}), 100, 150);
  rolledtest::expectZeroSizeRefusal(calc("T", {300, 200, 0, 0}), 100, 150);
}
