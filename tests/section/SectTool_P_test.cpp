// Pipes, solid rounds, solid rectangles and solid octagons through the facade, checked against
// the polygon integrator on their outlines, the polar moment of the circles and the
// Saint-Venant series for the torsion of a rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/section/RolledSectionCheck.h"

namespace {

using rolledtest::calc;
using rolledtest::rel;
using zyrtest::Ring;

constexpr double kPi = 3.14159265358979323846;

// Saint-Venant's series for the torsion constant of a solid rectangle.
double rectangleTorsionSeries(double h, double w) {
  const double a = std::max(h, w), b = std::min(h, w);
  double sum = 0;
  for (int n = 1; n < 200; n += 2) sum += std::tanh(n * kPi * a / (2 * b)) / std::pow(n, 5);
  return a * b * b * b / 3 * (1 - 192 / std::pow(kPi, 5) * (b / a) * sum);
}

Ring octagonOutline(double H, double B, double a, double b) {
  zyrtest::RingBuilder r;
  r.to(a, 0).to(B - a, 0).to(B, b).to(B, H - b).to(B - a, H).to(a, H).to(0, H - b).to(0, b);
  return r.ring();
}

// First moment, about the line coord = c, of the part of a ring on the low side of it (below a
// horizontal line, left of a vertical one): the ring clipped to the half-plane and integrated.
double firstMomentBelow(const Ring& r, bool vertical, double c) {
  const auto key = [vertical](const zyrtest::Pt& p) { return vertical ? p.x : p.y; };
  Ring part;
  for (size_t i = 0; i < r.size(); ++i) {
    const zyrtest::Pt& a = r[i];
    const zyrtest::Pt& b = r[(i + 1) % r.size()];
    const bool ain = key(a) <= c, bin = key(b) <= c;
    if (ain) part.push_back(a);
    if (ain != bin) {
      const double s = (c - key(a)) / (key(b) - key(a));
      part.push_back({a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)});
    }
  }
  const zyrtest::AreaProps p = zyrtest::integrate({part});
  return p.area * (c - (vertical ? p.cx : p.cy));
}

}  // namespace

// The circles are 4096-gons of the circle's area: their second moments and perimeters differ
// from the circle's by about 1e-7, hence 1e-6.
TEST(SectP, PipePropertiesMatchTheOutlineIntegrals) {
  const double pipes[][2] = {{100, 5}, {508, 12.7}, {60, 30}};  // the last one solid (t = D/2)
  for (const auto& d : pipes) {
    const double D = d[0], t = d[1];
    SCOPED_TRACE(testing::Message() << "P " << D << " x " << t);
    const auto c = calc("P", {D, t});
    ASSERT_EQ(c.result, 1);
    const std::vector<Ring> outer = {zyrtest::circle(D / 2, D / 2, D / 2)};
    const std::vector<Ring> inner = D - 2 * t > 0 ? std::vector<Ring>{zyrtest::circle(D / 2, D / 2, D / 2 - t)}
                                                  : std::vector<Ring>{};
    const zyrtest::AreaProps p = zyrtest::integrate(outer, inner);
    rolledtest::expectMatchesOutline(c.s, p, 1e-6);
    rolledtest::expectPlasticMatches(c.s, outer, inner, 1e-6);
    // The polar moment is the torsion constant of a circular tube.
    EXPECT_LT(rel(c.s.dJ, p.ixx + p.iyy), 1e-6);
    EXPECT_LT(rel(c.s.dPeriOut, zyrtest::perimeter(outer[0])), 1e-6);
    EXPECT_DOUBLE_EQ(c.s.dPeriIn, kPi * (D - 2 * t));
    // The shear area pi rm t is half the area of a pipe of any thickness.
    EXPECT_DOUBLE_EQ(c.s.dAsy, c.s.dArea / 2);
    EXPECT_DOUBLE_EQ(c.s.dAsz, c.s.dArea / 2);
    EXPECT_EQ(c.s.dCw, 0.0);
    rolledtest::expectStressPoints(c.s, {D / 2, D, D / 2, 0}, {D, D / 2, 0, D / 2});
  }
}

// The pipe's shear-flow factors take the thin-wall rule 2 I / A = rm^2 + t^2/4. The half ring
// cut through its two walls has the first moment 2 (Ro^3 - Ri^3) / 3, so its exact Q/b is
// (Ro^3 - Ri^3) / (3 t) = rm^2 + t^2/12: the rule is t^2/6 above it at every thickness, a
// fraction (t/rm)^2 / 6 of it (8e-4 at t/D = 1/30; half again for the wall of D/2, whose exact
// figure D^2/12 is the solid round's).
TEST(SectP, ShearFlowFactorIsTheThinWallRule) {
  const double pipes[][2] = {{100, 1}, {508, 12.7}, {100, 20}, {60, 30}};
  for (const auto& d : pipes) {
    const double D = d[0], t = d[1], Ro = D / 2, Ri = D / 2 - t;
    SCOPED_TRACE(testing::Message() << "P " << D << " x " << t);
    const auto c = calc("P", {D, t});
    ASSERT_EQ(c.result, 1);
    const double exact = (Ro * Ro * Ro - Ri * Ri * Ri) / (3 * t);
    EXPECT_NEAR(c.s.dQyb, exact + t * t / 6, 1e-12 * exact);
    EXPECT_EQ(c.s.dQzb, c.s.dQyb);
  }
}

TEST(SectSR, SolidRoundMatchesTheOutlineIntegrals) {
  const double D = 80;
  const auto c = calc("SR", {D});
  ASSERT_EQ(c.result, 1);
  const std::vector<Ring> ring = {zyrtest::circle(D / 2, D / 2, D / 2)};
  const zyrtest::AreaProps p = zyrtest::integrate(ring);
  rolledtest::expectMatchesOutline(c.s, p, 1e-6);
  rolledtest::expectPlasticMatches(c.s, ring, {}, 1e-6);
  EXPECT_LT(rel(c.s.dJ, p.ixx + p.iyy), 1e-6);
  EXPECT_DOUBLE_EQ(c.s.dAsy, 0.9 * c.s.dArea);
  EXPECT_DOUBLE_EQ(c.s.dQyb, D * D / 12);
  EXPECT_EQ(c.s.dPeriIn, 0.0);
  rolledtest::expectStressPoints(c.s, {D / 2, D, D / 2, 0}, {D, D / 2, 0, D / 2});
}

TEST(SectSB, SolidRectangleMatchesTheOutlineIntegrals) {
  const double H = 200, B = 100;
  const auto c = calc("SB", {H, B});
  ASSERT_EQ(c.result, 1);
  const std::vector<Ring> ring = {zyrtest::rectangle(0, 0, B, H)};
  rolledtest::expectMatchesOutline(c.s, zyrtest::integrate(ring), 1e-12);
  rolledtest::expectPlasticMatches(c.s, ring, {}, 1e-9);
  EXPECT_DOUBLE_EQ(c.s.dAsy, 0.8333333333333334 * H * B);
  EXPECT_DOUBLE_EQ(c.s.dQyb, H * H / 8);
  EXPECT_DOUBLE_EQ(c.s.dPeriOut, 600);
  rolledtest::expectStressPoints(c.s, {0, B, B, 0}, {H, H, 0, 0});
}

// The rectangle rule against Saint-Venant's series: the rule is within 0.46 % of it at every
// aspect ratio (largest near 1.2), hence 5e-3. A square takes 2.25 (H/2)^4 exactly; H = 2 B
// gives 0.45776 B^4 to five figures.
TEST(SectSB, TorsionAgainstTheSaintVenantSeries) {
  for (double ratio : {1.0, 1.2, 1.5, 2.0, 3.0, 5.0, 10.0, 40.0}) {
    const double B = 50, H = ratio * B;
    EXPECT_LT(rel(calc("SB", {H, B}).s.dJ, rectangleTorsionSeries(H, B)), 5e-3) << "H/B " << ratio;
    EXPECT_LT(rel(calc("SB", {B, H}).s.dJ, rectangleTorsionSeries(H, B)), 5e-3) << "B/H " << ratio;
  }
  EXPECT_EQ(calc("SB", {60, 60}).s.dJ, 2.25 * 30.0 * 30 * 30 * 30);
  EXPECT_NEAR(calc("SB", {200, 100}).s.dJ / 1e8, 0.45776, 5e-6);
}

TEST(SectSOCT, SolidOctagonMatchesTheOutlineIntegrals) {
  const double cases[][4] = {{300, 200, 40, 60}, {200, 200, 50, 50}, {150, 400, 100, 20}};
  for (const auto& d : cases) {
    const double H = d[0], B = d[1], a = d[2], b = d[3];
    SCOPED_TRACE(testing::Message() << "SOCT " << H << " x " << B << " cuts " << a << " x " << b);
    const auto c = calc("SOCT", {H, B, a, b});
    ASSERT_EQ(c.result, 1);
    const std::vector<Ring> ring = {octagonOutline(H, B, a, b)};
    rolledtest::expectMatchesOutline(c.s, zyrtest::integrate(ring), 1e-12);
    // The plastic axes are the centre lines of the doubly symmetric octagon.
    rolledtest::expectPlasticMatches(c.s, ring, {}, 1e-9);
    EXPECT_DOUBLE_EQ(c.s.dPnaZm, H / 2);
    EXPECT_DOUBLE_EQ(c.s.dPnaYp, B / 2);
    EXPECT_DOUBLE_EQ(c.s.dPeriOut, zyrtest::perimeter(ring[0]));
    EXPECT_EQ(c.s.dCw, 0.0);
    rolledtest::expectStressPoints(c.s, {B / 2, B, B / 2, 0}, {H, H / 2, 0, H / 2});
  }
}

// The shear-flow factors of the solid octagon: the first moment of the half below the
// horizontal centre line over the width B it cuts there, and of the left half over H.
TEST(SectSOCT, FirstMomentsMatchTheOutlineIntegrals) {
  const double cases[][4] = {{300, 200, 40, 60}, {200, 200, 50, 50}, {150, 400, 100, 20}, {300, 200, 100, 150}};
  for (const auto& d : cases) {
    const double H = d[0], B = d[1], a = d[2], b = d[3];
    SCOPED_TRACE(testing::Message() << "SOCT " << H << " x " << B << " cuts " << a << " x " << b);
    const auto c = calc("SOCT", {H, B, a, b});
    ASSERT_EQ(c.result, 1);
    const Ring ring = octagonOutline(H, B, a, b);
    EXPECT_LT(rel(c.s.dQyb * B, firstMomentBelow(ring, false, H / 2)), 1e-12);
    EXPECT_LT(rel(c.s.dQzb * H, firstMomentBelow(ring, true, B / 2)), 1e-12);
  }
}

// Torsion of the octagon: the rectangle rule on the sides reduced by a quarter of the cuts,
// 280 x 190 here: p = 140, q = 95.
TEST(SectSOCT, TorsionByTheReducedRectangle) {
  const double p = 140, q = 95;
  const double J = p * q * q * q * (5.333333333333333 - 3.36 * (q / p) * (1 - std::pow(q / p, 4) / 12));
  EXPECT_LT(rel(calc("SOCT", {300, 200, 40, 80}).s.dJ, J), 1e-12);
}

TEST(SectSOCT, NoCornerCutsIsTheRectangle) {
  const auto rect = calc("SB", {300, 200});
  for (const auto& cuts : {std::vector<double>{0, 60}, std::vector<double>{40, 0}}) {
    const auto oct = calc("SOCT", {300, 200, cuts[0], cuts[1]});
    EXPECT_EQ(oct.result, 1);
    const double* a = &oct.s.dArea;
    const double* b = &rect.s.dArea;
    for (int i = 0; i < 39; ++i) EXPECT_EQ(a[i], b[i]) << "field " << i;
  }
}

TEST(SectP, ZeroGuardDimensionsAreRefused) {
  rolledtest::expectZeroSizeRefusal(calc("P", {0, 5}), 0, 0);
  rolledtest::expectZeroSizeRefusal(calc("P", {100, 0}), 50, 50);
  rolledtest::expectZeroSizeRefusal(calc("SR", {0}), 0, 0);
  rolledtest::expectZeroSizeRefusal(calc("SB", {0, 100}), 50, 0);
  rolledtest::expectZeroSizeRefusal(calc("SB", {200, 0}), 0, 100);
  rolledtest::expectZeroSizeRefusal(calc("SOCT", {300, 0, 40, 60}), 0, 150);
}
