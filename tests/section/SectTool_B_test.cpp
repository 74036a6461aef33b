// Welded boxes through the facade, checked against the polygon integrator on the outer
// outline and the hole, and against the closed-cell torsion and the warping constant worked
// by hand.
#include <gtest/gtest.h>

#include <vector>

#include "tests/section/RolledSectionCheck.h"

namespace {

using rolledtest::calc;
using rolledtest::rel;
using zyrtest::Ring;

struct BDims {
  double H, B, tw, tf1, C, tf2;
};

struct BoxOutline {
  Ring outer;
  Ring hole;
};

// Flanges over the full width; webs centred on y = e and e + C, e = (B - C)/2. The outer
// outline runs round the flange outstands beyond set-in webs.
BoxOutline boxOutline(const BDims& d) {
  const double C = d.C == 0 ? d.B - d.tw : d.C;
  const double tf2 = d.tf2 == 0 ? d.tf1 : d.tf2;
  const double e = (d.B - C) / 2;
  const double l = e - d.tw / 2, r = e + C + d.tw / 2;  // outer faces of the webs
  const double top = d.H - d.tf1;
  zyrtest::RingBuilder o;
  o.to(0, 0).to(d.B, 0).to(d.B, tf2).to(r, tf2).to(r, top).to(d.B, top).to(d.B, d.H).to(0, d.H).to(0, top);
  o.to(l, top).to(l, tf2).to(0, tf2);
  zyrtest::RingBuilder h;
  h.to(e + d.tw / 2, tf2).to(e + C - d.tw / 2, tf2).to(e + C - d.tw / 2, top).to(e + d.tw / 2, top);
  return {o.ring(), h.ring()};
}

// First moment, about the line coord = c, of the part of the section on the low side of it
// (below a horizontal line, left of a vertical one): every ring clipped to the half-plane and
// integrated.
double firstMomentBelow(const std::vector<Ring>& solids, const std::vector<Ring>& holes, bool vertical, double c) {
  const auto clip = [vertical, c](const Ring& r) {
    const auto key = [vertical](const zyrtest::Pt& p) { return vertical ? p.x : p.y; };
    Ring out;
    for (size_t i = 0; i < r.size(); ++i) {
      const zyrtest::Pt& a = r[i];
      const zyrtest::Pt& b = r[(i + 1) % r.size()];
      const bool ain = key(a) <= c, bin = key(b) <= c;
      if (ain) out.push_back(a);
      if (ain != bin) {
        const double s = (c - key(a)) / (key(b) - key(a));
        out.push_back({a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)});
      }
    }
    return out;
  };
  const auto moment = [&](const std::vector<Ring>& rings) {
    double m = 0;
    for (const Ring& r : rings) {
      const Ring part = clip(r);
      if (part.size() < 3) continue;
      const zyrtest::AreaProps p = zyrtest::integrate({part});
      m += p.area * (c - (vertical ? p.cx : p.cy));
    }
    return m;
  };
  return moment(solids) - moment(holes);
}

const BDims kBoxes[] = {
    {400, 300, 10, 20, 0, 0},     // webs flush with the flange edges
    {400, 300, 10, 20, 200, 25},  // webs set in, unequal flanges
    {300, 300, 12, 12, 0, 0},     // square
    {200, 300, 6, 8, 0, 60},      // heavy bottom flange: plastic axis in it
    {200, 300, 6, 60, 0, 8},      // heavy top flange
};

}  // namespace

// Straight edges: the integrals are exact.
TEST(SectB, PropertiesMatchTheOutlineIntegrals) {
  for (const BDims& d : kBoxes) {
    SCOPED_TRACE(testing::Message() << "B " << d.H << " x " << d.B << " x " << d.tw << " x " << d.tf1 << " C "
                                    << d.C << " tf2 " << d.tf2);
    const auto c = calc("B", {d.H, d.B, d.tw, d.tf1, d.C, d.tf2});
    ASSERT_EQ(c.result, 1);
    const BoxOutline o = boxOutline(d);
    const zyrtest::AreaProps p = zyrtest::integrate({o.outer}, {o.hole});
    rolledtest::expectMatchesOutline(c.s, p, 1e-12);
    rolledtest::expectPlasticMatches(c.s, {o.outer}, {o.hole}, 1e-9);
    EXPECT_DOUBLE_EQ(c.s.dPeriOut, zyrtest::perimeter(o.outer));
    EXPECT_DOUBLE_EQ(c.s.dPeriIn, zyrtest::perimeter(o.hole));
    EXPECT_EQ(c.s.dIyz, 0.0);
    rolledtest::expectStressPoints(c.s, {0, d.B, d.B, 0}, {d.H, d.H, 0, 0});
  }
}

// The shear-flow factors are the first moments of the part below the horizontal centroidal
// line over the two webs it cuts, and of the part left of the vertical one over the two
// flanges: exact for straight plates. (Where a heavy flange draws the centroid into itself the
// line cuts that flange, not the webs, and the web rule no longer applies; those boxes are
// left out of the first check.)
TEST(SectB, FirstMomentsMatchTheOutlineIntegrals) {
  for (const BDims& d : kBoxes) {
    SCOPED_TRACE(testing::Message() << "B " << d.H << " x " << d.B << " x " << d.tw << " x " << d.tf1 << " C "
                                    << d.C << " tf2 " << d.tf2);
    const auto c = calc("B", {d.H, d.B, d.tw, d.tf1, d.C, d.tf2});
    ASSERT_EQ(c.result, 1);
    const BoxOutline o = boxOutline(d);
    const double tf2 = d.tf2 == 0 ? d.tf1 : d.tf2;
    if (c.s.dCz > tf2 && c.s.dCz < d.H - d.tf1) {
      EXPECT_LT(rel(c.s.dQyb * 2 * d.tw, firstMomentBelow({o.outer}, {o.hole}, false, c.s.dCz)), 1e-12);
    }
    EXPECT_LT(rel(c.s.dQzb * (d.tf1 + tf2), firstMomentBelow({o.outer}, {o.hole}, true, c.s.dCy)), 1e-12);
  }
}

TEST(SectB, SquareBoxIsTheSameAboutBothAxes) {
  const auto c = calc("B", {300, 300, 12, 12, 0, 0});
  EXPECT_DOUBLE_EQ(c.s.dIyy, c.s.dIzz);
  EXPECT_DOUBLE_EQ(c.s.dZpy, c.s.dZpz);
  EXPECT_DOUBLE_EQ(c.s.dCy, 150);
  EXPECT_DOUBLE_EQ(c.s.dCz, 150);
}

TEST(SectB, OmittedWebSpacingAndBottomFlangeTakeTheirDefaults) {
  const auto omitted = calc("B", {400, 300, 10, 20, 0, 0});
  const auto given = calc("B", {400, 300, 10, 20, 290, 20});
  const double* a = &omitted.s.dArea;
  const double* b = &given.s.dArea;
  for (int i = 0; i < 39; ++i) EXPECT_EQ(a[i], b[i]) << "field " << i;
}

// Closed cell: 4 (hc C)^2 / (2 hc / tw + C / tf1 + C / tf2) with hc between the flange centre
// lines and C between the web centre lines: hc = 380, C = 290 and hc = 377.5, C = 200.
// Warping: (t C^2 / 24) (8 b^3 + 6 a^2 b + a^2 C + 12 b^2 a), t = min(tf1, tw), a = H - tf1,
// b = a/2.
TEST(SectB, TorsionAndWarpingWorkedByHand) {
  EXPECT_LT(rel(calc("B", {400, 300, 10, 20, 0, 0}).s.dJ, 462630095.2380952), 1e-12);
  EXPECT_LT(rel(calc("B", {400, 300, 10, 20, 200, 25}).s.dJ, 243860962.5668449), 1e-12);
  EXPECT_LT(rel(calc("B", {400, 300, 10, 20, 0, 0}).s.dCw, 14927049166666.666), 1e-12);
}

// Webs that touch (C no more than tw) leave no hole.
TEST(SectB, TouchingWebsLeaveNoInnerPerimeter) { EXPECT_EQ(calc("B", {400, 300, 10, 20, 10, 0}).s.dPeriIn, 0.0); }

// A missing plate opens the cell: no closed-cell torsion and no first moments, instead of a
// division by zero; the rest is computed as usual.
// A box without webs or flanges is no box: the guard refuses it, as the dimension check does
// (the box once computed the remaining plates with an open cell).
TEST(SectB, MissingPlateIsRefused) {
  rolledtest::expectZeroSizeRefusal(calc("B", {400, 300, 0, 20, 0, 0}), 150, 200);
  rolledtest::expectZeroSizeRefusal(calc("B", {400, 300, 10, 0, 0, 0}), 150, 200);
}

TEST(SectB, ZeroDepthOrWidthIsRefused) {
  rolledtest::expectZeroSizeRefusal(calc("B", {0, 300, 10, 20}), 150, 0);
  rolledtest::expectZeroSizeRefusal(calc("B", {400, 0, 10, 20}), 0, 200);
}
