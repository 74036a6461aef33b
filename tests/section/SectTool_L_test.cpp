// Angles, double angles and starred angles through the facade, checked against the polygon
// integrator on their outlines (area, centroid, second moments, product of inertia, principal
// axes, plastic moduli) and against torsion and warping constants worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/section/RolledSectionCheck.h"

namespace {

using rolledtest::calc;
using rolledtest::rel;
using zyrtest::Ring;

struct LDims {
  double H, B, tw, tf;
};

// One angle, heel at the top left: horizontal leg B x tf on top, vertical leg tw at the left.
Ring angleOutline(const LDims& d, double dx = 0) {
  zyrtest::RingBuilder b;
  b.to(dx, 0).to(dx + d.tw, 0).to(dx + d.tw, d.H - d.tf).to(dx + d.B, d.H - d.tf).to(dx + d.B, d.H).to(dx, d.H);
  return b.ring();
}

// The same angle mirrored: vertical leg at B - tw <= y <= B, horizontal leg out to y = 0.
Ring mirroredAngleOutline(const LDims& d) {
  zyrtest::RingBuilder b;
  b.to(d.B - d.tw, 0).to(d.B, 0).to(d.B, d.H).to(0, d.H).to(0, d.H - d.tf).to(d.B - d.tw, d.H - d.tf);
  return b.ring();
}

std::vector<Ring> doubleAngle(const LDims& d, double S) { return {mirroredAngleOutline(d), angleOutline(d, d.B + S)}; }

// Starred angles: one angle standing at B + S <= y <= 2B + S, the other turned by half a turn
// about the pair's centre (B + S/2, H + S/2).
std::vector<Ring> starredAngles(const LDims& d, double S) {
  const Ring a = angleOutline(d, d.B + S);
  Ring turned;
  for (const zyrtest::Pt& p : a) turned.push_back({2 * d.B + S - p.x, 2 * d.H + S - p.y});
  return {a, turned};
}

// The rings turned by -theta about the origin: in that frame the principal axes are the
// coordinate axes, so the product of inertia vanishes.
std::vector<Ring> turned(const std::vector<Ring>& rings, double theta) {
  std::vector<Ring> out;
  const double c = std::cos(theta), s = std::sin(theta);
  for (const Ring& r : rings) {
    Ring t;
    for (const zyrtest::Pt& p : r) t.push_back({p.x * c + p.y * s, -p.x * s + p.y * c});
    out.push_back(t);
  }
  return out;
}

// Principal axes of the record against the outline: tan(theta) turns the outline onto axes
// without product of inertia, and the minimum radius is that of the smaller principal moment.
void expectPrincipalAxesMatch(const ZYR_SECT_STIFFNESS& s, const std::vector<Ring>& rings, double tol) {
  const zyrtest::AreaProps q = zyrtest::integrate(turned(rings, std::atan(s.dTanTheta)));
  EXPECT_LT(std::fabs(q.ixy), tol * std::sqrt(q.ixx * q.iyy));
  EXPECT_LT(rel(s.dRmin, std::sqrt(std::min(q.ixx, q.iyy) / q.area)), tol);
}

const LDims kAngles[] = {
    {100, 100, 10, 10},  // equal legs
    {150, 90, 12, 12},   // unequal legs
    {75, 200, 6, 14},    // long horizontal leg: plastic axes in the horizontal leg
    {30, 25, 10, 8},     // stocky: thick-plate torsion
};

}  // namespace

// Straight edges: the integrals are exact, so the closed forms agree to rounding.
TEST(SectL, PropertiesMatchTheOutlineIntegrals) {
  for (const LDims& d : kAngles) {
    SCOPED_TRACE(testing::Message() << "L " << d.H << " x " << d.B << " x " << d.tw << " x " << d.tf);
    const auto c = calc("L", {d.H, d.B, d.tw, d.tf});
    ASSERT_EQ(c.result, 1);
    const Ring ring = angleOutline(d);
    const zyrtest::AreaProps p = zyrtest::integrate({ring});
    rolledtest::expectMatchesOutline(c.s, p, 1e-12);
    rolledtest::expectPlasticMatches(c.s, {ring}, {}, 1e-9);
    // The record stores the product of inertia with the opposite sign of the integral of
    // (y - Cy)(z - Cz): legs running right and down from the heel give a negative value.
    EXPECT_LT(rel(c.s.dIyz, -p.ixy), 1e-12);
    EXPECT_LT(c.s.dIyz, 0.0);
    expectPrincipalAxesMatch(c.s, {ring}, 1e-12);
    EXPECT_DOUBLE_EQ(c.s.dAsy, 0.8333333333333334 * d.B * d.tf);
    EXPECT_DOUBLE_EQ(c.s.dAsz, 0.8333333333333334 * d.H * d.tw);
    EXPECT_DOUBLE_EQ(c.s.dPeriOut, zyrtest::perimeter(ring));
    rolledtest::expectStressPoints(c.s, {0, d.B, d.tw, 0}, {d.H, d.H, 0, 0});
    // Below a centroid under the horizontal leg lies vertical leg alone (cut across tw); right
    // of a centroid beside the vertical leg, horizontal leg alone (cut across tf).
    if (c.s.dCz < d.H - d.tf) {
      EXPECT_LT(rel(c.s.dQyb * d.tw, rolledtest::firstMomentBeyond({ring}, false, c.s.dCz, false)), 1e-12);
    }
    if (c.s.dCy > d.tw) {
      EXPECT_LT(rel(c.s.dQzb * d.tf, rolledtest::firstMomentBeyond({ring}, true, c.s.dCy, true)), 1e-12);
    }
  }
}

TEST(SectL, EqualLegsHaveTheirPrincipalAxisAtAQuarterTurn) {
  EXPECT_NEAR(calc("L", {100, 100, 10, 10}).s.dTanTheta, 1.0, 1e-15);
  // Equal legs of unequal thickness: the general rule, which no longer gives 45 degrees.
  EXPECT_GT(std::fabs(calc("L", {100, 100, 10, 14}).s.dTanTheta - 1.0), 1e-3);
}

// A flange thickness of 0 means the web's, for all three angle shapes.
TEST(SectL, ZeroFlangeThicknessTakesTheWebThickness) {
  for (const char* code : {"L", "2L", "CL"}) {
    const auto given = calc(code, {150, 90, 12, 12, 10});
    const auto omitted = calc(code, {150, 90, 12, 0, 10});
    ASSERT_EQ(given.result, 1) << code;
    const double* a = &given.s.dArea;
    const double* b = &omitted.s.dArea;
    for (int i = 0; i < 39; ++i) EXPECT_EQ(a[i], b[i]) << code << " field " << i;
  }
}

// Torsion worked by hand.
// Thin wall (ratio min(75/10, 100/8) above 4): ((100 - 5) 8^3 + (75 - 4) 10^3) / 3 = 39880.
// Thick legs (ratio 3): 25 8^3 (1/3 - 0.21 (8/25) (1 - 8^4 / (12 25^4))) + 22 10^3 (1/3 -
// 0.105 (10/22) (1 - 10^4 / (192 22^4))) plus the heel junction 0.07 (8/10) D^4 with
// D = 2 (18 - sqrt(160)) = 10425.359056.
// Leg thicknesses in the ratio 2 (10 and 5) add no junction term: 8193.9075.
TEST(SectL, TorsionRulesWorkedByHand) {
  struct Case {
    LDims d;
    double J;
  };
  const Case cases[] = {
      {{100, 75, 8, 10}, 39880},
      {{30, 25, 10, 8}, 10425.35905599453},
      {{30, 25, 10, 5}, 8193.9075},
  };
  for (const Case& k : cases)
    EXPECT_LT(rel(calc("L", {k.d.H, k.d.B, k.d.tw, k.d.tf}).s.dJ, k.J), 1e-12) << "L " << k.d.H << " x " << k.d.B;
}

// ((B - tw/2)^3 tf^3 + (H - tf)^3 tw^3) / 36 = (71^3 10^3 + 90^3 8^3) / 36.
TEST(SectL, WarpingWorkedByHand) { EXPECT_DOUBLE_EQ(calc("L", {100, 75, 8, 10}).s.dCw, 20309972.222222224); }

// Dimensions that give a negative second moment (here a negative leg thickness): the single
// angle leaves the record alone; the pairs clear it. All answer 0.
// A negative leg once reached the negative-second-moment refusal, which left the record as
// the caller had it; the guard now refuses the negative size first and clears the record but
// for the centroid of the bounding rectangle.
TEST(SectL, NegativeLegIsRefused) {
  rolledtest::expectZeroSizeRefusal(calc("L", {100, 100, -10, 10, 5}), 50, 50);
  rolledtest::expectZeroSizeRefusal(calc("2L", {100, 100, -10, 10, 5}), 102.5, 50);
  rolledtest::expectZeroSizeRefusal(calc("CL", {100, 100, -10, 10, 5}), 102.5, 102.5);
}

// The pair once reached its own negative-second-moment refusal with a negative leg and a wide
// gap; the guard refuses the negative size first.
TEST(Sect2L, NegativeLegWithAGapIsRefused) {
  rolledtest::expectZeroSizeRefusal(calc("2L", {100, 90, -20, 10, 1000}), 590, 50);
}

// The double angle is symmetric about its vertical centre line: no product of inertia, no
// principal angle, and the vertical plastic axis on the line of symmetry.
TEST(Sect2L, PropertiesMatchTheOutlineIntegrals) {
  for (const LDims& d : kAngles) {
    for (double S : {0.0, 10.0}) {
      SCOPED_TRACE(testing::Message() << "2L " << d.H << " x " << d.B << " x " << d.tw << " x " << d.tf << " S "
                                      << S);
      const auto c = calc("2L", {d.H, d.B, d.tw, d.tf, S});
      ASSERT_EQ(c.result, 1);
      const std::vector<Ring> rings = doubleAngle(d, S);
      const zyrtest::AreaProps p = zyrtest::integrate(rings);
      rolledtest::expectMatchesOutline(c.s, p, 1e-12);
      rolledtest::expectPlasticMatches(c.s, rings, {}, 1e-9);
      EXPECT_NEAR(p.ixy, 0.0, 1e-12 * p.ixx);
      EXPECT_EQ(c.s.dIyz, 0.0);
      EXPECT_EQ(c.s.dTanTheta, 0.0);
      EXPECT_DOUBLE_EQ(c.s.dPnaYm, d.B + S / 2);
      EXPECT_DOUBLE_EQ(c.s.dPnaYp, d.B + S / 2);
      rolledtest::expectStressPoints(c.s, {0, 2 * d.B + S, d.B + S + d.tw, d.B - d.tw}, {d.H, d.H, 0, 0});
      // Below a centroid under the horizontal legs lie the two vertical legs, cut across 2 tw.
      if (c.s.dCz < d.H - d.tf) {
        EXPECT_LT(rel(c.s.dQyb * 2 * d.tw, rolledtest::firstMomentBeyond(rings, false, c.s.dCz, false)), 1e-12);
      }
    }
  }
}

// Back to back without a gap the pair is one tee of twice the width and twice the stem:
// its torsion constant and its outer perimeter are the tee's. With a gap the two angles
// twist on their own.
TEST(Sect2L, TorsionAndPerimeterWithAndWithoutGap) {
  for (const LDims& d : kAngles) {
    SCOPED_TRACE(testing::Message() << "2L " << d.H << " x " << d.B << " x " << d.tw << " x " << d.tf);
    const auto tee = calc("T", {d.H, 2 * d.B, 2 * d.tw, d.tf});
    const auto touching = calc("2L", {d.H, d.B, d.tw, d.tf, 0});
    EXPECT_DOUBLE_EQ(touching.s.dJ, tee.s.dJ);
    EXPECT_DOUBLE_EQ(touching.s.dPeriOut, tee.s.dPeriOut);
    const auto single = calc("L", {d.H, d.B, d.tw, d.tf});
    const auto apart = calc("2L", {d.H, d.B, d.tw, d.tf, 10});
    EXPECT_EQ(apart.s.dJ, 2 * single.s.dJ);
    EXPECT_DOUBLE_EQ(apart.s.dPeriOut, 2 * single.s.dPeriOut);
    EXPECT_EQ(apart.s.dRmin, 0.0);
  }
}

// The starred pair is symmetric about its centre: its product of inertia and principal axes
// are the pair's own, the plastic axes run through the centre.
TEST(SectCL, PropertiesMatchTheOutlineIntegrals) {
  for (const LDims& d : kAngles) {
    for (double S : {0.0, 12.0}) {
      SCOPED_TRACE(testing::Message() << "CL " << d.H << " x " << d.B << " x " << d.tw << " x " << d.tf << " S "
                                      << S);
      const auto c = calc("CL", {d.H, d.B, d.tw, d.tf, S});
      ASSERT_EQ(c.result, 1);
      const std::vector<Ring> rings = starredAngles(d, S);
      const zyrtest::AreaProps p = zyrtest::integrate(rings);
      rolledtest::expectMatchesOutline(c.s, p, 1e-12);
      rolledtest::expectPlasticMatches(c.s, rings, {}, 1e-9);
      EXPECT_LT(rel(c.s.dIyz, -p.ixy), 1e-12);
      expectPrincipalAxesMatch(c.s, rings, 1e-12);
      // The outer corner of each leg tip farthest from both centroidal axes: top, right,
      // bottom, left.
      rolledtest::expectStressPoints(c.s, {d.B - d.tw, 2 * d.B + S, d.B + S + d.tw, 0},
                                     {2 * d.H + S, d.H - d.tf, 0, d.H + S + d.tf});
      const auto single = calc("L", {d.H, d.B, d.tw, d.tf});
      EXPECT_EQ(c.s.dJ, 2 * single.s.dJ);
      EXPECT_DOUBLE_EQ(c.s.dPeriOut, 2 * single.s.dPeriOut);
    }
  }
}

// A minimum radius of gyration given by the caller replaces the computed one.
TEST(SectCL, GivenMinimumRadiusIsKept) {
  const auto computed = calc("CL", {150, 90, 12, 12, 10, 0});
  const auto given = calc("CL", {150, 90, 12, 12, 10, 17.5});
  EXPECT_GT(std::fabs(computed.s.dRmin - 17.5), 1.0);
  EXPECT_EQ(given.s.dRmin, 17.5);
  EXPECT_EQ(given.s.dTanTheta, computed.s.dTanTheta);
}
