// Channels and double channels through the facade, checked against the polygon integrator on
// their outlines and against torsion and warping constants worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "tests/section/RolledSectionCheck.h"

namespace {

using rolledtest::calc;
using rolledtest::rel;
using zyrtest::Ring;

struct CDims {
  double H, B1, tw, tf1, B2, tf2;
};

// Web at the left, flanges running out to the right; counter-clockwise from the bottom left.
Ring channelOutline(const CDims& d, double dx = 0, bool mirrored = false) {
  const double B2 = d.B2 == 0 ? d.B1 : d.B2;
  const double tf2 = d.tf2 == 0 ? d.tf1 : d.tf2;
  const double pts[8][2] = {{0, 0},          {B2, 0},          {B2, tf2},   {d.tw, tf2},
                            {d.tw, d.H - d.tf1}, {d.B1, d.H - d.tf1}, {d.B1, d.H}, {0, d.H}};
  const double width = std::max(d.B1, B2);
  zyrtest::RingBuilder b;
  for (const auto& p : pts) b.to(dx + (mirrored ? width - p[0] : p[0]), p[1]);
  return b.ring();
}

std::vector<Ring> doubleChannel(double H, double B, double tw, double tf, double S) {
  const CDims d{H, B, tw, tf, 0, 0};
  return {channelOutline(d, 0, true), channelOutline(d, B + S)};
}

const CDims kChannels[] = {
    {300, 90, 9, 13, 0, 0},        // equal flanges
    {400, 150, 10, 20, 100, 12},   // unequal, vertical plastic axis in the web
    {100, 50, 5, 5, 300, 20},      // heavy bottom flange: horizontal axis in it
    {100, 300, 5, 20, 50, 5},      // heavy top flange
    {150, 300, 6, 15, 80, 8},      // vertical axis beyond the tip of the narrower flange
    {40, 30, 10, 10, 0, 0},        // stocky
};

bool needsBisection(const CDims& d) {
  const double B2 = d.B2 == 0 ? d.B1 : d.B2;
  const double tf2 = d.tf2 == 0 ? d.tf1 : d.tf2;
  const double W = d.H * d.tw;
  return d.B1 != B2 && W < (W + (d.B1 - d.tw) * d.tf1 + (B2 - d.tw) * tf2) / 2;
}

}  // namespace

// Straight edges: the integrals are exact. The vertical plastic axis of unequal flanges comes
// from a bisection that stops within a relative 1e-5 of half the area; the modulus is
// stationary there, so only the axis position needs that tolerance.
TEST(SectC, PropertiesMatchTheOutlineIntegrals) {
  for (const CDims& d : kChannels) {
    SCOPED_TRACE(testing::Message() << "C " << d.H << " x " << d.B1 << " x " << d.tw << " x " << d.tf1 << " / "
                                    << d.B2 << " x " << d.tf2);
    const auto c = calc("C", {d.H, d.B1, d.tw, d.tf1, d.B2, d.tf2});
    ASSERT_EQ(c.result, 1);
    const Ring ring = channelOutline(d);
    const zyrtest::AreaProps p = zyrtest::integrate({ring});
    rolledtest::expectMatchesOutline(c.s, p, 1e-12);
    rolledtest::expectPlasticMatches(c.s, {ring}, {}, needsBisection(d) ? 1e-5 : 1e-9);
    EXPECT_EQ(c.s.dIyz, 0.0);
    EXPECT_EQ(c.s.dTanTheta, 0.0);
    EXPECT_DOUBLE_EQ(c.s.dPeriOut, zyrtest::perimeter(ring));
    const double B2 = d.B2 == 0 ? d.B1 : d.B2;
    rolledtest::expectStressPoints(c.s, {0, d.B1, B2, 0}, {d.H, d.H, 0, 0});
    // A centroid at web height: bottom flange and lower web below it, cut across tw. A
    // centroid in front of the web and within both flanges: the two flange parts beyond it,
    // cut across tf1 + tf2; past the narrower flange's tip: the wider flange's part beyond it,
    // cut across that flange's thickness (the two-flange rule once counted the narrower
    // flange out to the centroid: C 150 x 300, tw 6, tf 15 over 80 x 8 gave 10937.8 for
    // 16363.7, too little).
    const double tf2 = d.tf2 == 0 ? d.tf1 : d.tf2;
    if (c.s.dCz > tf2 && c.s.dCz < d.H - d.tf1) {
      EXPECT_LT(rel(c.s.dQyb * d.tw, rolledtest::firstMomentBeyond({ring}, false, c.s.dCz, false)), 1e-12);
    }
    const double Qz = rolledtest::firstMomentBeyond({ring}, true, c.s.dCy, true);
    if (c.s.dCy > std::min(d.B1, B2)) {
      EXPECT_LT(rel(c.s.dQzb * (d.B1 > B2 ? d.tf1 : tf2), Qz), 1e-12);
    } else if (c.s.dCy > d.tw) {
      EXPECT_LT(rel(c.s.dQzb * (d.tf1 + tf2), Qz), 1e-12);
    }
  }
}

// A bisection that took the midpoint after its last trial would land half a bracket away
// from a trial line that happens to halve the area exactly. Here the line y = 100 does so
// (web 2200, flange parts 90 x 20 = 1800 to its left, half of 8000 in all), and it is the
// second trial line.
TEST(SectC, PlasticAxisOnAnExactTrialLineIsKept) {
  const CDims d{220, 400, 10, 10, 200, 10};
  const auto c = calc("C", {d.H, d.B1, d.tw, d.tf1, d.B2, d.tf2});
  EXPECT_DOUBLE_EQ(c.s.dPnaYm, 100);
  EXPECT_DOUBLE_EQ(c.s.dPnaYp, 300);
  rolledtest::expectPlasticMatches(c.s, {channelOutline(d)}, {}, 1e-9);
}

TEST(SectC, OmittedBottomFlangeIsTheTopOne) {
  const auto omitted = calc("C", {300, 90, 9, 13, 0, 0});
  const auto given = calc("C", {300, 90, 9, 13, 90, 13});
  const double* a = &omitted.s.dArea;
  const double* b = &given.s.dArea;
  for (int i = 0; i < 39; ++i) EXPECT_EQ(a[i], b[i]) << "field " << i;
  EXPECT_DOUBLE_EQ(omitted.s.dCz, 150);
}

// Torsion worked by hand.
// Thin wall: ((300 - 13) 9^3 + 2 (90 - 4.5) 13^3) / 3 = 194970.
// Thick plates (ratios below 4): the channel split at mid-depth into two angles of one flange
// and half the web, the thicker plate as the angle's horizontal leg. Equal flanges 30 x 10 on a
// web 40 x 10: twice the angle (20, 30, 10, 10) = 2 11509.751445. Unequal flanges 30 x 10 and
// 25 x 9 on a web 12 thick: the angles (30, 20, 10, 12) and (25, 20, 9, 12).
TEST(SectC, TorsionRulesWorkedByHand) {
  struct Case {
    CDims d;
    double J;
  };
  const Case cases[] = {
      {{300, 90, 9, 13, 0, 0}, 194970},
      {{40, 30, 10, 10, 0, 0}, 23019.50289076919},
      {{40, 30, 12, 10, 25, 9}, 24846.545643171823},
  };
  for (const Case& k : cases) {
    const auto c = calc("C", {k.d.H, k.d.B1, k.d.tw, k.d.tf1, k.d.B2, k.d.tf2});
    EXPECT_LT(rel(c.s.dJ, k.J), 1e-12) << "C " << k.d.H << " x " << k.d.B1 << " x " << k.d.tw;
  }
}

// (tf b^3 h^2 / 12) (3 b tf + 2 h tw) / (6 b tf + h tw) with h = 287, b = 85.5; the bottom
// flange does not enter.
TEST(SectC, WarpingWorkedByHand) {
  EXPECT_LT(rel(calc("C", {300, 90, 9, 13, 0, 0}).s.dCw, 51242828217.19694), 1e-12);
  EXPECT_EQ(calc("C", {300, 90, 9, 13, 120, 20}).s.dCw, calc("C", {300, 90, 9, 13, 0, 0}).s.dCw);
}

// The double channel is symmetric about its vertical centre line: the vertical plastic axis
// lies on it, the horizontal one is each channel's own.
TEST(Sect2C, PropertiesMatchTheOutlineIntegrals) {
  const CDims pairs[] = {{300, 90, 9, 13, 0, 0}, {200, 75, 6, 10, 0, 0}, {40, 30, 10, 10, 0, 0}};
  for (const CDims& d : pairs) {
    for (double S : {0.0, 12.0}) {
      SCOPED_TRACE(testing::Message() << "2C " << d.H << " x " << d.B1 << " x " << d.tw << " x " << d.tf1 << " S "
                                      << S);
      const auto c = calc("2C", {d.H, d.B1, d.tw, d.tf1, S});
      ASSERT_EQ(c.result, 1);
      const std::vector<Ring> rings = doubleChannel(d.H, d.B1, d.tw, d.tf1, S);
      rolledtest::expectMatchesOutline(c.s, zyrtest::integrate(rings), 1e-12);
      rolledtest::expectPlasticMatches(c.s, rings, {}, 1e-9);
      EXPECT_DOUBLE_EQ(c.s.dPnaYm, d.B1 + S / 2);
      EXPECT_DOUBLE_EQ(c.s.dPnaYp, d.B1 + S / 2);
      EXPECT_EQ(c.s.dIyz, 0.0);
      EXPECT_EQ(c.s.dRmin, 0.0);
      rolledtest::expectStressPoints(c.s, {0, 2 * d.B1 + S, 2 * d.B1 + S, 0}, {d.H, d.H, 0, 0});
      // Each channel's bottom flange and lower web below the centroid, cut across two webs.
      EXPECT_LT(rel(c.s.dQyb * 2 * d.tw, rolledtest::firstMomentBeyond(rings, false, c.s.dCz, false)), 1e-12);
    }
  }
}

// Back to back without a gap the pair is one I section of twice the flange width and twice
// the web: its torsion constant and outer perimeter are those of that section. With a gap
// the two channels twist on their own.
TEST(Sect2C, TorsionAndPerimeterWithAndWithoutGap) {
  const CDims pairs[] = {{300, 90, 9, 13, 0, 0}, {40, 30, 10, 10, 0, 0}};
  for (const CDims& d : pairs) {
    SCOPED_TRACE(testing::Message() << "2C " << d.H << " x " << d.B1 << " x " << d.tw << " x " << d.tf1);
    const auto i = calc("H", {d.H, 2 * d.B1, 2 * d.tw, d.tf1, 2 * d.B1, d.tf1, 0, 0});
    const auto touching = calc("2C", {d.H, d.B1, d.tw, d.tf1, 0});
    EXPECT_DOUBLE_EQ(touching.s.dJ, i.s.dJ);
    EXPECT_DOUBLE_EQ(touching.s.dPeriOut, i.s.dPeriOut);
    const auto single = calc("C", {d.H, d.B1, d.tw, d.tf1});
    const auto apart = calc("2C", {d.H, d.B1, d.tw, d.tf1, 12});
    EXPECT_EQ(apart.s.dJ, 2 * single.s.dJ);
    EXPECT_DOUBLE_EQ(apart.s.dPeriOut, 2 * single.s.dPeriOut);
  }
  // Stubby flanges make the touching pair thick-plated (60 / 20 = 3 below 4) though its web
  // is slender (200 / 12): two thick flanges 60 x 20 at 126434.5 each, the web 160 x 12 at
  // 160 12^3 / 3 = 92160 and two web-to-flange junctions at 20326.8; the thin rule would give
  // (180 12^3 + 2 60 20^3) / 3 = 423680.
  EXPECT_LT(rel(calc("2C", {200, 30, 6, 20, 0}).s.dJ, 385682.6861704691), 1e-12);
}

// Dimensions that give a negative second moment (a negative web): the channel leaves the
// record alone, the pair clears it; both answer 0.
// A negative web once reached the negative-second-moment refusal, which left the record as
// the caller had it; the guard now refuses the negative size first and clears the record
// but for the centroid of the bounding rectangle.
TEST(SectC, NegativeWebIsRefused) {
  rolledtest::expectZeroSizeRefusal(calc("C", {300, 90, -60, 13}), 45, 150);
  rolledtest::expectZeroSizeRefusal(calc("2C", {300, 90, -60, 13}), 90, 150);
  rolledtest::expectZeroSizeRefusal(calc("2C", {200, 90, -25, 10, 1000}), 590, 100);
}
