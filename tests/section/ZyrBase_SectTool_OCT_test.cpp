// Hollow octagons ("OCT") through the facade, against Green's-theorem integrals over the
// outside octagon less the inside outline, the inside outline worked out here on its own (the
// outside chamfer moved inward by the wall thickness, cut by the inside faces).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

struct OctDims {
  double H, B, c1, c2, t;
};

ZYR_SECT_STIFFNESS calcOct(const OctDims& d, int* pResult = nullptr) {
  const double dims[8] = {d.H, d.B, d.c1, d.c2, d.t, 0, 0, 0};
  ZYR_SECT_STIFFNESS s;
  const int result = CZyrBase_Tool::Calc_SectRegular(CString("OCT"), dims, s, CString());
  if (pResult) *pResult = result;
  return s;
}

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

// Octagon in [0, B] x [0, H] whose corners are cut by a along x and b along y (a rectangle
// when either is 0).
zyrtest::Ring octagon(double x0, double y0, double B, double H, double a, double b) {
  if (a <= 0 || b <= 0) return zyrtest::rectangle(x0, y0, x0 + B, y0 + H);
  return {{x0 + a, y0},         {x0 + B - a, y0},     {x0 + B, y0 + b}, {x0 + B, y0 + H - b},
          {x0 + B - a, y0 + H}, {x0 + a, y0 + H},     {x0, y0 + H - b}, {x0, y0 + b}};
}

// Inside chamfer sizes: the outside chamfer line of the bottom-left corner, from (c1, 0) to
// (0, c2), moved inward by t, cut by the inside faces y = t and x = t. Zero when the moved line
// passes the inside corner (t, t) by, which leaves the inside rectangular.
void insideChamfer(const OctDims& d, double& a, double& b) {
  const double Lo = std::hypot(d.c1, d.c2);
  // Distance of the inside corner from the outside chamfer line, towards the material.
  const double dist = ((d.t - d.c1) * d.c2 + d.t * d.c1) / Lo;
  a = b = 0;
  if (dist >= d.t) return;
  // The moved line: c2 x + c1 y = c1 c2 + t Lo.
  const double k = d.c1 * d.c2 + d.t * Lo;
  a = (k - d.c1 * d.t) / d.c2 - d.t;  // along the inside face y = t, from x = t
  b = (k - d.c2 * d.t) / d.c1 - d.t;  // along x = t, from y = t
}

struct Outline {
  zyrtest::Ring outer, inner;
};

Outline outline(const OctDims& d) {
  double a = 0, b = 0;
  insideChamfer(d, a, b);
  return {octagon(0, 0, d.B, d.H, d.c1, d.c2), octagon(d.t, d.t, d.B - 2 * d.t, d.H - 2 * d.t, a, b)};
}

// Equal and unequal chamfers, a square, chamfers that leave the inside rectangular, a thick
// wall.
const OctDims kOctagons[] = {
    {600, 400, 80, 80, 12},  {600, 400, 120, 60, 12}, {500, 500, 100, 100, 20}, {400, 800, 50, 150, 10},
    {600, 400, 4, 4, 12},    {600, 400, 6, 3, 12},    {300, 300, 60, 60, 40},  {600, 400, 6, 100, 12},
    {600, 400, 150, 8, 12},  {600, 400, 11, 11, 12},
};

}  // namespace

// Area and second moments are exact (the plates tile the section; the second moments are
// outside octagon less inside outline). The first moments take each horizontal and vertical
// plate's centroid on its mid-thickness line although the plate ends in a slant at each
// chamfer: below 2e-3 of the plastic moduli for walls up to t/B = 1/30, 3.2e-3 for the thick
// wall of t/B = 0.13. (Placing the chamfer plate at the foot of the perpendicular from the
// corner instead of at its own centroid would be off by 3 to 11 percent for unequal chamfers.)
TEST(SectOct, MatchesTheOutlineIntegrals) {
  for (const OctDims& d : kOctagons) {
    SCOPED_TRACE(testing::Message() << "OCT " << d.H << " x " << d.B << " c " << d.c1 << "/" << d.c2 << " t " << d.t);
    int result = 0;
    const ZYR_SECT_STIFFNESS s = calcOct(d, &result);
    ASSERT_EQ(result, 1);
    const Outline o = outline(d);
    const zyrtest::AreaProps p = zyrtest::integrate({o.outer}, {o.inner});
    EXPECT_LT(rel(s.dArea, p.area), 1e-12);
    EXPECT_DOUBLE_EQ(s.dCy, d.B / 2);
    EXPECT_DOUBLE_EQ(s.dCz, d.H / 2);
    EXPECT_LT(rel(s.dIyy, p.ixx), 1e-12);
    EXPECT_LT(rel(s.dIzz, p.iyy), 1e-12);
    EXPECT_LT(rel(s.dPeriOut, zyrtest::perimeter(o.outer)), 1e-12);
    EXPECT_LT(rel(s.dPeriIn, zyrtest::perimeter(o.inner)), 1e-12);

    const zyrtest::PlasticProps pp = zyrtest::plastic({o.outer}, {o.inner});
    const double tol = d.t / std::min(d.H, d.B) > 0.05 ? 4e-3 : 2e-3;
    EXPECT_LT(rel(s.dZpy, pp.zp), tol);
    EXPECT_LT(rel(s.dZpz, pp.zpVert), tol);
    // Each shear-stress factor is the half section's first moment over the two walls cut.
    EXPECT_NEAR(s.dQyb, s.dZpy / (4 * d.t), 1e-9 * s.dQyb);
    EXPECT_NEAR(s.dQzb, s.dZpz / (4 * d.t), 1e-9 * s.dQzb);
    EXPECT_DOUBLE_EQ(s.dZy, s.dIyy / (d.H / 2));
    EXPECT_DOUBLE_EQ(s.dZz, s.dIzz / (d.B / 2));
    EXPECT_EQ(s.dCw, 0.0);
    EXPECT_EQ(s.dPnaZp, 0.0);
  }
}

// Chamfers of the wall thickness at 45 degrees: the inside chamfer is (sqrt 2 - 1) t on each
// face, so the inside octagon is known by hand.
TEST(SectOct, ChamferOfTheWallThicknessWorkedByHand) {
  const double t = 10, H = 300, B = 200;
  const double a1 = (std::sqrt(2.0) - 1) * t;
  const ZYR_SECT_STIFFNESS s = calcOct({H, B, t, t, t});
  const double outside = B * H - 2 * t * t;
  const double inside = (B - 2 * t) * (H - 2 * t) - 2 * a1 * a1;
  EXPECT_NEAR(s.dArea, outside - inside, 1e-9);
  EXPECT_NEAR(s.dPeriIn, 2 * (H - 2 * t - 2 * a1) + 2 * (B - 2 * t - 2 * a1) + 4 * std::sqrt(2.0) * a1, 1e-9);
}

// A square with equal chamfers is the same about both axes.
TEST(SectOct, SquareWithEqualChamfersIsTheSameAboutBothAxes) {
  const ZYR_SECT_STIFFNESS s = calcOct({500, 500, 100, 100, 20});
  EXPECT_NEAR(s.dIyy, s.dIzz, 1e-9 * s.dIyy);
  EXPECT_NEAR(s.dZpy, s.dZpz, 1e-9 * s.dZpy);
  EXPECT_NEAR(s.dQyb, s.dQzb, 1e-9 * s.dQyb);
  EXPECT_NEAR(s.dAsy, s.dAsz, 1e-9 * s.dAsy);
}

// Without a chamfer the section is the box of walls t.
TEST(SectOct, NoChamferIsTheBox) {
  for (const OctDims& d : {OctDims{600, 400, 0, 50, 12}, OctDims{600, 400, 50, 0, 12}}) {
    const ZYR_SECT_STIFFNESS s = calcOct(d);
    const double dims[8] = {d.H, d.B, d.t, d.t, 0, 0, 0, 0};
    ZYR_SECT_STIFFNESS box;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("B"), dims, box, CString()), 1);
    EXPECT_EQ(s.dArea, box.dArea);
    EXPECT_EQ(s.dIyy, box.dIyy);
    EXPECT_EQ(s.dJ, box.dJ);
    EXPECT_EQ(s.dZpz, box.dZpz);
    EXPECT_EQ(s.dCw, box.dCw);
  }
}

// Chamfers so small that the inside stays rectangular are computed with a rectangular inside
// (not a record holding only the centroid); inside chamfers that would meet across the
// inside width or depth, and a zero size, give the cleared record with the centroid and 0.
TEST(SectOct, RectangularInsideIsComputedAndImpossibleInsidesRefused) {
  {
    int result = 0;
    const OctDims d{600, 400, 5, 5, 12};
    const ZYR_SECT_STIFFNESS s = calcOct(d, &result);
    EXPECT_EQ(result, 1);
    const Outline o = outline(d);
    ASSERT_EQ(o.inner.size(), 4u);  // rectangular inside
    EXPECT_NEAR(s.dArea, zyrtest::integrate({o.outer}, {o.inner}).area, 1e-9);
    EXPECT_NEAR(s.dPeriIn, 2 * (600 - 24) + 2 * (400 - 24), 1e-9);
  }
  const OctDims refused[] = {
      {600, 400, 199, 100, 12}, {600, 400, 100, 299, 12}, {0, 400, 50, 50, 12}, {600, 0, 50, 50, 12},
      {600, 400, 50, 50, 0},
  };
  for (const OctDims& d : refused) {
    SCOPED_TRACE(testing::Message() << "OCT " << d.H << " x " << d.B << " c " << d.c1 << "/" << d.c2 << " t " << d.t);
    ZYR_SECT_STIFFNESS s;
    s.dIzz = 7.0;
    const double dims[8] = {d.H, d.B, d.c1, d.c2, d.t, 0, 0, 0};
    EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("OCT"), dims, s, CString()), 0);
    EXPECT_EQ(s.dArea, 0.0);
    EXPECT_EQ(s.dIzz, 0.0);
    EXPECT_EQ(s.dCy, d.B / 2);
    EXPECT_EQ(s.dCz, d.H / 2);
  }
}

// The stress points: top and bottom middle, right and left middle, relative to the centroid.
TEST(SectOct, StressPoints) {
  const ZYR_SECT_STIFFNESS s = calcOct({600, 400, 120, 60, 12});
  const double y[4] = {200, 400, 200, 0}, z[4] = {600, 300, 0, 300};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(s.dStressY[i], y[i] - 200, 1e-9);
    EXPECT_NEAR(s.dStressZ[i], z[i] - 300, 1e-9);
  }
}

// Closed-cell torsion 4 Am^2 t / p over the wall's mid-line: the outside octagon moved inward
// by t/2 (its chamfer sizes the means of the outside and inside ones), whose area and length
// come from its own outline here.
TEST(SectOct, TorsionByTheMidLineOfTheWall) {
  for (const OctDims& d : kOctagons) {
    SCOPED_TRACE(testing::Message() << "OCT " << d.H << " x " << d.B << " c " << d.c1 << "/" << d.c2 << " t " << d.t);
    double a = 0, b = 0;
    insideChamfer(d, a, b);
    if (a <= 0 || b <= 0) continue;  // a rectangular inside has no octagonal mid-line
    const zyrtest::Ring mid = octagon(d.t / 2, d.t / 2, d.B - d.t, d.H - d.t, (d.c1 + a) / 2, (d.c2 + b) / 2);
    const double Am = zyrtest::integrate({mid}).area;
    EXPECT_LT(rel(calcOct(d).dJ, 4 * Am * Am * d.t / zyrtest::perimeter(mid)), 1e-12);
  }
}
