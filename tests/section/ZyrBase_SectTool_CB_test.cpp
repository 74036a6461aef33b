// Cold-formed boxes ("CB") and U-ribs ("URIB") through the facade, against Green's-theorem
// integrals over the true outlines (corners as arcs of many chords) and closed forms worked by
// hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

constexpr int kChords = 1024;  // per quarter arc

// Rectangle [x0, x1] x [y0, y1] with rounded corners, at this file's chord count.
zyrtest::Ring roundedRect(double x0, double y0, double x1, double y1, double rad) {
  return zyrtest::roundedRectangle(x0, y0, x1, y1, rad, kChords);
}
const double kPi = 4 * std::atan(1.0);

ZYR_SECT_STIFFNESS calc(const char* code, std::vector<double> d, int* pResult = nullptr) {
  d.resize(8, 0.0);
  ZYR_SECT_STIFFNESS s;
  const int result = CZyrBase_Tool::Calc_SectRegular(CString(code), d.data(), s, CString());
  if (pResult) *pResult = result;
  return s;
}

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

struct CBDims {
  double H, B, t, r;  // r: outside corner radius
};

zyrtest::AreaProps boxIntegrals(const CBDims& d) {
  return zyrtest::integrate({roundedRect(0, 0, d.B, d.H, d.r)},
                            {roundedRect(d.t, d.t, d.B - d.t, d.H - d.t, std::max(d.r - d.t, 0.0))});
}

const CBDims kBoxes[] = {
    {200, 100, 4, 8}, {150, 150, 3, 6}, {300, 200, 6, 6}, {100, 250, 2.5, 5}, {400, 200, 8, 20},
};

}  // namespace

// Area, centroid and plastic moduli of the tube are exact in closed form (a corner is the
// difference of two quarter discs and its centre-line arc carries its exact area). The second
// moments place each corner on its centre-line arc (centroid 0.637 R) instead of the annular
// quarter's centroid, which lies about t^2 / (4 R) further out; with the corners at the full
// lever arm of the tube that lowers Iyy and Izz by up to 5e-4 for these walls (t/B up to
// 1/25). Hence 1e-3. The chords of 1024 per quarter arc leave the exact values within 1e-6.
TEST(SectCB, MatchesTheOutlineIntegrals) {
  for (const CBDims& d : kBoxes) {
    SCOPED_TRACE(testing::Message() << "CB " << d.H << " x " << d.B << " x " << d.t << " r " << d.r);
    int result = 0;
    const ZYR_SECT_STIFFNESS s = calc("CB", {d.H, d.B, d.t, d.r}, &result);
    ASSERT_EQ(result, 1);
    const zyrtest::AreaProps p = boxIntegrals(d);
    EXPECT_LT(rel(s.dArea, p.area), 1e-6);
    EXPECT_NEAR(s.dCy, d.B / 2, 1e-9);
    EXPECT_NEAR(s.dCz, d.H / 2, 1e-9);
    EXPECT_LT(rel(s.dIyy, p.ixx), 1e-3);
    EXPECT_LT(rel(s.dIzz, p.iyy), 1e-3);
    EXPECT_NEAR(s.dCyp, d.B / 2, 1e-9);
    EXPECT_NEAR(s.dCzm, d.H / 2, 1e-9);

    const zyrtest::PlasticProps pp = zyrtest::plastic(
        {roundedRect(0, 0, d.B, d.H, d.r)}, {roundedRect(d.t, d.t, d.B - d.t, d.H - d.t, std::max(d.r - d.t, 0.0))});
    EXPECT_LT(rel(s.dZpy, pp.zp), 1e-5);
    EXPECT_LT(rel(s.dZpz, pp.zpVert), 1e-5);
    // The shear-flow factors: the half tube's first moment about each axis of symmetry (half the
    // plastic modulus) over the two walls cut there; centre-line corners again.
    EXPECT_LT(rel(s.dQyb * 2 * d.t, pp.zp / 2), 1e-3);
    EXPECT_LT(rel(s.dQzb * 2 * d.t, pp.zpVert / 2), 1e-3);
    EXPECT_DOUBLE_EQ(s.dPnaYm, d.B / 2);
    EXPECT_DOUBLE_EQ(s.dPnaYp, d.B / 2);
    EXPECT_DOUBLE_EQ(s.dPnaZm, d.H / 2);
    EXPECT_DOUBLE_EQ(s.dPnaZp, d.H / 2);
    // The inside outline is exact: flats and quarter arcs of radius r - t.
    EXPECT_LT(rel(s.dPeriIn, zyrtest::perimeter(roundedRect(d.t, d.t, d.B - d.t, d.H - d.t, d.r - d.t))), 1e-6);
    EXPECT_EQ(s.dCw, 0.0);
    EXPECT_EQ(s.dIyz, 0.0);
  }
}

// Shear along the horizontal axis is carried by the flanges (and corners), along the vertical
// axis by the webs, as in every other record (the box "B": Asy from the flanges).
TEST(SectCB, ShearAreasFollowThePlatesThatCarryThem) {
  const double H = 100, B = 300, t = 4, r = 8;
  const ZYR_SECT_STIFFNESS s = calc("CB", {H, B, t, r});
  const double corners = kPi * t * (2 * r - t) / 4;
  EXPECT_NEAR(s.dAsy, 2 * (t * (B - 2 * r) + corners), 1e-9);
  EXPECT_NEAR(s.dAsz, 2 * (t * (H - 2 * r) + corners), 1e-9);
  EXPECT_GT(s.dAsy, s.dAsz);  // a wide box is stiffer in horizontal shear
}

// Closed-tube torsion with sharp centre-line corners (r = t/2, R = 0): the thin-walled
// rectangular tube 4 ((B - t)(H - t))^2 t / (2 (H + B - 2 t)).
TEST(SectCB, TorsionOfTheSharpTubeWorkedByHand) {
  const double H = 200, B = 120, t = 6;
  const ZYR_SECT_STIFFNESS s = calc("CB", {H, B, t, t / 2});
  const double Am = (B - t) * (H - t);
  EXPECT_NEAR(s.dJ, 4 * Am * Am * t / (2 * (H + B - 2 * t)), 1e-6);
  // 194 x 114 centre-line rectangle: J = 4 * 22116^2 * 6 / 616.
  EXPECT_NEAR(s.dJ, 19056524.25974026, 1e-3);
}

// With rounded corners the tube is taken on its wall's centre line, a rectangle (B - t) x
// (H - t) with corners of radius r - t/2: the torsion constant is Bredt's 4 Am^2 t / p over
// that line's enclosed area and length, and the outer perimeter is the same line's length
// (the corners counted at mid-wall, as for the other cold-formed shapes; the true outline is
// pi t longer).
TEST(SectCB, RoundedTubeOnTheCentreLineOfItsWall) {
  for (const CBDims& d : kBoxes) {
    SCOPED_TRACE(testing::Message() << "CB " << d.H << " x " << d.B << " x " << d.t << " r " << d.r);
    const ZYR_SECT_STIFFNESS s = calc("CB", {d.H, d.B, d.t, d.r});
    const zyrtest::Ring mid = roundedRect(d.t / 2, d.t / 2, d.B - d.t / 2, d.H - d.t / 2, d.r - d.t / 2);
    const double Am = zyrtest::integrate({mid}).area;
    const double p = zyrtest::perimeter(mid);
    EXPECT_LT(rel(s.dJ, 4 * Am * Am * d.t / p), 1e-6);
    EXPECT_LT(rel(s.dPeriOut, p), 1e-6);
  }
}

// A square tube is the same about both axes.
TEST(SectCB, SquareTubeIsTheSameAboutBothAxes) {
  const ZYR_SECT_STIFFNESS s = calc("CB", {150, 150, 3, 6});
  EXPECT_NEAR(s.dIyy, s.dIzz, 1e-9 * s.dIyy);
  EXPECT_NEAR(s.dZpy, s.dZpz, 1e-9 * s.dZpy);
  EXPECT_NEAR(s.dQyb, s.dQzb, 1e-9 * s.dQyb);
  EXPECT_NEAR(s.dCy, s.dCz, 1e-12);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(std::fabs(s.dStressY[i]), 75.0, 1e-9);
    EXPECT_NEAR(std::fabs(s.dStressZ[i]), 75.0, 1e-9);
  }
}

namespace {

struct UribDims {
  double H, B1, B2, t, r;  // r: inside radius of the bottom corners
};

// The U-rib outline in the calculator's model: the outside faces of the webs run from (0, H)
// and (B1, H) down to the bottom corners of a B2 wide trapezoid, the bottom corners are
// rounded (inside radius r, outside r + t), and each web ends square to its own axis with its
// inside corner at the height H.
zyrtest::Ring uribRing(const UribDims& d) {
  const double th = std::atan((d.B1 - d.B2) / (2 * d.H));
  const double phi = kPi / 2 - th;
  const double ro = d.r + d.t;
  const double yT = (d.B1 - d.B2) / 2 + ro * std::tan(phi / 2);  // bottom tangent point
  const double thDeg = th * 180 / kPi;
  const double yTop = d.t * std::sin(th) * std::tan(th), zTop = d.H - d.t * std::sin(th);
  const double yIn = yTop + d.t * std::cos(th);
  zyrtest::RingBuilder b;
  b.to(yTop, zTop);
  b.arc(yT, ro, ro, 180 + thDeg, 270, kChords);
  b.arc(d.B1 - yT, ro, ro, 270, 360 - thDeg, kChords);
  b.to(d.B1 - yTop, zTop).to(d.B1 - yIn, d.H);
  b.arc(d.B1 - yT, ro, d.r, 360 - thDeg, 270, kChords);
  b.arc(yT, ro, d.r, 270, 180 + thDeg, kChords);
  b.to(yIn, d.H);
  return b.ring();
}

const UribDims kRibs[] = {
    {260, 320, 180, 8, 30}, {300, 300, 300, 8, 20}, {220, 330, 200, 6, 40}, {280, 320, 200, 9, 0},
};

}  // namespace

// The centre-line method gives the exact area (flats and annular corner sectors). Measured from
// the web's outside top corner, the centroid lies t sin(theta) tan(theta) left of the axis of
// symmetry. Webs on their centre lines and corner arcs at their centroids leave Cz within
// 1e-4 of H and the second moments and the vertical-axis first moment within 5e-4 for these
// ribs (t/H up to 1/30). Hence 2e-4 and 1e-3. About the vertical axis of symmetry the plastic
// modulus is twice the half rib's first moment. About the horizontal axis it comes from a
// square-cornered channel with plates t / cos(theta) thick lying on its side: within 6 percent
// (1.3 to 5 percent here).
TEST(SectURIB, MatchesTheOutlineIntegrals) {
  for (const UribDims& d : kRibs) {
    SCOPED_TRACE(testing::Message() << "URIB " << d.H << " " << d.B1 << " " << d.B2 << " t " << d.t << " r " << d.r);
    int result = 0;
    const ZYR_SECT_STIFFNESS s = calc("URIB", {d.H, d.B1, d.B2, d.t, d.r}, &result);
    ASSERT_EQ(result, 1);
    const zyrtest::Ring ring = uribRing(d);
    const zyrtest::AreaProps p = zyrtest::integrate({ring});
    const double th = std::atan((d.B1 - d.B2) / (2 * d.H));
    EXPECT_LT(rel(s.dArea, p.area), 1e-6);
    EXPECT_NEAR(p.cx, d.B1 / 2, 1e-9);
    EXPECT_NEAR(s.dCy, d.B1 / 2 - d.t * std::sin(th) * std::tan(th), 1e-9);
    EXPECT_NEAR(s.dCz, p.cy, 2e-4 * d.H);
    EXPECT_LT(rel(s.dIyy, p.ixx), 1e-3);
    EXPECT_LT(rel(s.dIzz, p.iyy), 1e-3);
    // Both faces and the two square web ends: the faces' flats match the centre line's and
    // their corner arcs add up to twice its arc.
    EXPECT_LT(rel(s.dPeriOut, zyrtest::perimeter(ring)), 1e-6);
    // Half the rib about its axis of symmetry, cut through the bottom plate.
    const zyrtest::PlasticProps pp = zyrtest::plastic({ring});
    EXPECT_LT(rel(s.dQzb * d.t, pp.zpVert / 2), 1e-3);
    EXPECT_LT(rel(s.dZpz, pp.zpVert), 1e-3);
    EXPECT_LT(rel(s.dZpy, pp.zp), 6e-2);
    EXPECT_EQ(s.dPnaYm, s.dCym);
    EXPECT_EQ(s.dPnaYp, s.dCyp);
    // The lying channel's axis for the horizontal bending: within 3 percent of the depth.
    EXPECT_NEAR(s.dPnaZm, pp.yNeutral, 3e-2 * d.H);
    EXPECT_NEAR(s.dPnaZm + s.dPnaZp, d.H, 1e-9);
  }
}

// The extreme fibres across the rib lie at the outline's widest point: the webs' outside top
// corners when the webs lean out or stand upright, the outside bottom arcs when a top opening
// narrower than the bottom makes them lean in (those were once taken at the top corners too:
// 100 x 60 over a bottom of 200, t 10 gave 25.99 for 90.79 and Zz 464574 for 132965).
TEST(SectURIB, ExtremeFibresAcrossLieAtTheWidestPoint) {
  const UribDims ribs[] = {
      {260, 320, 180, 8, 30}, {300, 300, 300, 8, 20}, {100, 60, 200, 10, 0},
      {100, 60, 200, 10, 20}, {28, 10, 90, 1, 2},     {300, 250, 300, 8, 20},
  };
  for (const UribDims& d : ribs) {
    SCOPED_TRACE(testing::Message() << "URIB " << d.H << " " << d.B1 << " " << d.B2 << " t " << d.t << " r " << d.r);
    int result = 0;
    const ZYR_SECT_STIFFNESS s = calc("URIB", {d.H, d.B1, d.B2, d.t, d.r}, &result);
    ASSERT_EQ(result, 1);
    const zyrtest::AreaProps p = zyrtest::integrate({uribRing(d)});
    const double half = (p.xmax - p.xmin) / 2;
    EXPECT_NEAR(s.dCyp, half, 1e-5 * half);
    EXPECT_NEAR(s.dCym, half, 1e-5 * half);
    EXPECT_NEAR(s.dPnaYm, half, 1e-5 * half);
    EXPECT_NEAR(s.dPnaYp, half, 1e-5 * half);
    EXPECT_DOUBLE_EQ(s.dZz, s.dIzz / s.dCyp);
    // Upwards the farthest fibre is the top of the webs: their outside corners, square to a web
    // leaning in, stand t |sin(theta)| above H (once taken at H: a depth of 100 for the 105.7 of
    // the rib 100 x 60 over 200, t 10).
    EXPECT_NEAR(s.dCzp + s.dCzm, p.ymax - p.ymin, 1e-9 * d.H);
    EXPECT_DOUBLE_EQ(s.dZy, s.dIyy / std::max(s.dCzp, s.dCzm));
  }
  // By hand for the rib leaning in without an inside radius: with k = (B2 - B1) / (2 H) = 0.7,
  // the bottom corner's tangent lies t (sqrt(1 + k^2) + k) in from the bottom's end, and its
  // outside arc of radius t reaches t beyond that tangent: 100 - 10 (1.2206556 + 0.7) + 10.
  const ZYR_SECT_STIFFNESS s = calc("URIB", {100, 60, 200, 10, 0});
  EXPECT_NEAR(s.dCyp, 100 - 10 * (std::sqrt(1.49) + 0.7) + 10, 1e-9);
}

// Every rib the check accepts, thick walls and webs sloped far out included, has a positive
// plastic modulus about the horizontal axis and its plastic axis inside the rib, as the
// outline's equal-area line is: webs that take up the bottom or the depth across are refused.
TEST(SectURIB, AcceptedRibsKeepTheirPlasticAxisInside) {
  std::mt19937_64 rng(20261228);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    const double H = 100, t = 100 * u(rng), B2 = t * (2 + 18 * u(rng)), B1 = B2 + 3000 * u(rng);
    const double r = u(rng) < 0.3 ? 0.0 : 2 * t * u(rng);
    const double d[8] = {H, B1, B2, t, r};
    if (CZyrBase_Tool::CheckData_RegularSection(CString("URIB"), d, 0, 0) == 0) continue;
    ++accepted;
    ZYR_SECT_STIFFNESS s;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("URIB"), d, s, CString()), 1);
    SCOPED_TRACE(testing::Message() << "URIB " << H << " " << B1 << " " << B2 << " t " << t << " r " << r);
    ASSERT_GT(s.dZpy, 0.0);
    ASSERT_GE(s.dPnaZm, 0.0);
    ASSERT_GE(s.dPnaZp, 0.0);
  }
  EXPECT_GT(accepted, 1000);
}

// Vertical webs: a plain U, the centroid on the middle line.
TEST(SectURIB, VerticalWebsFormAPlainU) {
  const ZYR_SECT_STIFFNESS s = calc("URIB", {300, 300, 300, 8, 20});
  EXPECT_DOUBLE_EQ(s.dCy, 150.0);
  EXPECT_NEAR(s.dStressY[0], -150.0, 1e-12);
  EXPECT_NEAR(s.dStressY[1], 150.0, 1e-12);
  // Flats: webs from the corner's tangent point (z = 28) to the top, bottom between the corners.
  const double R = 24, Lw = 300 - 28, Lb = 300 - 2 * 28, Lc = R * kPi / 2;
  EXPECT_NEAR(s.dArea, 8 * (2 * (Lw + Lc) + Lb), 1e-9);
  EXPECT_NEAR(s.dAsy, 8 * Lb, 1e-9);
  EXPECT_NEAR(s.dAsz, 8 * Lw * 5.0 / 3.0, 1e-9);
  EXPECT_NEAR(s.dJ, 8 * 8 * 8 * (2 * (Lw + Lc) + Lb) / 3, 1e-6);
}

// The stress points relative to the centroid: the tube's four corners (top left, top right,
// bottom right, bottom left); the rib's two top ends and the two ends of its bottom.
TEST(SectCBURIB, StressPoints) {
  struct Case {
    const char* code;
    std::vector<double> dims;
    double y[4], z[4];
  };
  const Case cases[] = {
      {"CB", {200, 100, 4, 8}, {0, 100, 100, 0}, {200, 200, 0, 0}},
      {"URIB", {260, 320, 180, 8, 30}, {0, 320, 250, 70}, {260, 260, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const ZYR_SECT_STIFFNESS s = calc(c.code, c.dims);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(s.dStressY[i], c.y[i] - s.dCy, 1e-9) << "point " << i;
      EXPECT_NEAR(s.dStressZ[i], c.z[i] - s.dCz, 1e-9) << "point " << i;
    }
  }
}
