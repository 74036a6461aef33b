// H sections through the facade (the flange option on the worker itself), checked against a second
// method (Green's-theorem integrals over the outline with fillets and toes as arcs of many chords),
// hand-worked closed forms and a published section table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/section/RolledSectionCheck.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

struct HDims {
  double H, B1, tw, tf1, B2, tf2, r1, r2;
};

ZYR_SECT_STIFFNESS calcH(const HDims& d, int* pResult = nullptr) {
  const double dims[8] = {d.H, d.B1, d.tw, d.tf1, d.B2, d.tf2, d.r1, d.r2};
  ZYR_SECT_STIFFNESS s;
  const int result = CZyrBase_Tool::Calc_SectRegular(CString("H"), dims, s, CString());
  if (pResult) *pResult = result;
  return s;
}

// The H outline in the calculator's frame (y across from the left edge of the wider flange,
// z up from the bottom fibre), counter-clockwise from the bottom-left corner: concave root
// fillets of radius r1 between web and flanges, convex toes of radius r2 at the inner corners
// of the four flange tips.
constexpr int kChords = 4096;  // per quarter arc

zyrtest::Ring hOutline(const HDims& d) {
  const double B2 = d.B2 == 0 ? d.B1 : d.B2;
  const double tf2 = d.tf2 == 0 ? d.tf1 : d.tf2;
  const double c = std::max(d.B1, B2) / 2;
  const double H = d.H, B1 = d.B1, tw = d.tw, tf1 = d.tf1, r1 = d.r1, r2 = d.r2;
  zyrtest::RingBuilder b;
  b.to(c - B2 / 2, 0).to(c + B2 / 2, 0);
  b.arc(c + B2 / 2 - r2, tf2 - r2, r2, 0, 90, kChords);          // bottom right toe
  b.arc(c + tw / 2 + r1, tf2 + r1, r1, 270, 180, kChords);       // bottom right fillet
  b.arc(c + tw / 2 + r1, H - tf1 - r1, r1, 180, 90, kChords);    // top right fillet
  b.arc(c + B1 / 2 - r2, H - tf1 + r2, r2, 270, 360, kChords);   // top right toe
  b.to(c + B1 / 2, H).to(c - B1 / 2, H);
  b.arc(c - B1 / 2 + r2, H - tf1 + r2, r2, 180, 270, kChords);   // top left toe
  b.arc(c - tw / 2 - r1, H - tf1 - r1, r1, 90, 0, kChords);      // top left fillet
  b.arc(c - tw / 2 - r1, tf2 + r1, r1, 0, -90, kChords);         // bottom left fillet
  b.arc(c - B2 / 2 + r2, tf2 - r2, r2, 90, 180, kChords);        // bottom left toe
  return b.ring();
}

// Rolled and welded sections: equal and unequal flanges, wider flange at the top or the
// bottom, with and without fillets and toes.
const HDims kSections[] = {
    {300, 300, 10, 15, 0, 0, 0, 0},
    {400, 200, 8, 13, 0, 0, 16, 0},
    {600, 200, 11, 17, 0, 0, 22, 6},
    {500, 200, 10, 16, 300, 20, 20, 8},
    {600, 350, 12, 25, 250, 18, 18, 6},
    {450, 180, 9, 14, 260, 22, 0, 0},
    {120, 120, 10, 20, 0, 0, 12, 4},
};

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

}  // namespace

// The spandrel constants are the exact values rounded (0.030180 r^4 for four spandrels about
// their own centroids, arm 0.223370 r): for these sections that shifts Iyy and Izz by less
// than 3e-7 of their value, and 4096 chords per quarter arc change the integrals by less
// than 1e-8. Area and centroid are exact in closed form. Hence 1e-6 for the second moments,
// 1e-7 for area and centroid.
TEST(SectH, AreaCentroidAndSecondMomentsMatchTheOutlineIntegrals) {
  for (const HDims& d : kSections) {
    SCOPED_TRACE(testing::Message() << "H " << d.H << " B1 " << d.B1 << " B2 " << d.B2 << " r1 " << d.r1
                                    << " r2 " << d.r2);
    int result = 0;
    const ZYR_SECT_STIFFNESS s = calcH(d, &result);
    ASSERT_EQ(result, 1);
    const zyrtest::AreaProps p = zyrtest::integrate({hOutline(d)});
    EXPECT_LT(rel(s.dArea, p.area), 1e-7);
    EXPECT_LT(rel(s.dCy, p.cx), 1e-9);
    EXPECT_LT(rel(s.dCz, p.cy), 1e-7);
    EXPECT_LT(rel(s.dIyy, p.ixx), 1e-6);
    EXPECT_LT(rel(s.dIzz, p.iyy), 1e-6);
    EXPECT_EQ(s.dIyz, 0.0);
    EXPECT_NEAR(p.ixy, 0.0, 1e-6 * p.ixx);  // the outline is symmetric about the web
    // Extreme fibres and radii follow from the outline's bounds and the integrals.
    EXPECT_NEAR(s.dCzp, p.ymax - p.cy, 1e-6);
    EXPECT_NEAR(s.dCzm, p.cy - p.ymin, 1e-6);
    EXPECT_NEAR(s.dCyp, p.xmax - p.cx, 1e-9);
    EXPECT_NEAR(s.dCym, p.cx - p.xmin, 1e-9);
    EXPECT_LT(rel(s.dRy, std::sqrt(p.ixx / p.area)), 1e-6);
    EXPECT_LT(rel(s.dRz, std::sqrt(p.iyy / p.area)), 1e-6);
    EXPECT_LT(rel(s.dZy, p.ixx / std::max(p.ymax - p.cy, p.cy - p.ymin)), 1e-6);
    EXPECT_LT(rel(s.dZz, p.iyy / std::max(p.xmax - p.cx, p.cx - p.xmin)), 1e-6);
    // Chords shorten each arc by about 1e-8 of its length.
    EXPECT_LT(rel(s.dPeriOut, zyrtest::perimeter(hOutline(d))), 1e-6);
  }
}

// The plastic moduli ignore fillets and toes; without them the closed form is exact.
TEST(SectH, PlasticModuliWithoutFilletsMatchTheEqualAreaAxes) {
  const HDims plain[] = {
      {300, 300, 10, 15, 0, 0, 0, 0},
      {450, 180, 9, 14, 260, 22, 0, 0},   // axis in the web
      {200, 100, 10, 10, 400, 20, 0, 0},  // axis in the bottom flange
      {200, 400, 10, 20, 100, 10, 0, 0},  // axis in the top flange
  };
  for (const HDims& d : plain) {
    SCOPED_TRACE(testing::Message() << "H " << d.H << " B1 " << d.B1 << " B2 " << d.B2);
    const ZYR_SECT_STIFFNESS s = calcH(d);
    const zyrtest::PlasticProps p = zyrtest::plastic({hOutline(d)});
    EXPECT_LT(rel(s.dZpy, p.zp), 1e-7);
    EXPECT_LT(rel(s.dZpz, p.zpVert), 1e-7);
    EXPECT_NEAR(s.dPnaZm, p.yNeutral, 1e-6);
    EXPECT_NEAR(s.dPnaZp, d.H - p.yNeutral, 1e-6);
    EXPECT_NEAR(s.dPnaYm, p.xNeutral, 1e-6);
    EXPECT_NEAR(s.dPnaYp, p.xNeutral, 1e-6);
    // A centroid at web height: the bottom flange and the lower web below it, cut across tw.
    const double tf2 = d.tf2 == 0 ? d.tf1 : d.tf2;
    ASSERT_GT(s.dCz, tf2);
    ASSERT_LT(s.dCz, d.H - d.tf1);
    EXPECT_LT(rel(s.dQyb * d.tw, rolledtest::firstMomentBeyond({hOutline(d)}, false, s.dCz, false)), 1e-12);
  }
}

// The worked figures of a doubly symmetric H 300 x 300 x 10 x 15 without fillets.
TEST(SectH, DoublySymmetricWorkedFigures) {
  const ZYR_SECT_STIFFNESS s = calcH({300, 300, 10, 15, 0, 0, 0, 0});
  EXPECT_DOUBLE_EQ(s.dArea, 11700);
  EXPECT_DOUBLE_EQ(s.dCz, 150);
  EXPECT_DOUBLE_EQ(s.dCy, 150);
  EXPECT_DOUBLE_EQ(s.dAsy, 7500);
  EXPECT_DOUBLE_EQ(s.dAsz, 3000);
  EXPECT_DOUBLE_EQ(s.dJ, 770000);  // thin-wall rule: the plate ratio min(30, 20, 20) is 20
  EXPECT_DOUBLE_EQ(s.dIyy, 199327500);
  EXPECT_DOUBLE_EQ(s.dIzz, 67522500);
  EXPECT_DOUBLE_EQ(s.dZy, 1328850);
  EXPECT_DOUBLE_EQ(s.dZz, 450150);
  EXPECT_DOUBLE_EQ(s.dQyb, 73237.5);
  EXPECT_DOUBLE_EQ(s.dQzb, 11250);
  EXPECT_DOUBLE_EQ(s.dCw, 1370671875000);  // h = 285
  EXPECT_DOUBLE_EQ(s.dZpy, 1464750);
  EXPECT_DOUBLE_EQ(s.dZpz, 681750);  // 2 * 4500 * 75 + 2700 * 2.5
  EXPECT_DOUBLE_EQ(s.dPnaZp, 150);
  EXPECT_DOUBLE_EQ(s.dPnaZm, 150);
  EXPECT_DOUBLE_EQ(s.dPnaYp, 150);
  EXPECT_DOUBLE_EQ(s.dPnaYm, 150);
  EXPECT_DOUBLE_EQ(s.dPeriOut, 1780);  // 2H + 2B1 + 2B2 - 2tw
  EXPECT_EQ(s.dPeriIn, 0.0);
  EXPECT_EQ(s.dRmin, 0.0);
  EXPECT_EQ(s.dTanTheta, 0.0);
  EXPECT_EQ(s.dIyz, 0.0);
  EXPECT_EQ(s.dExtra, 0.0);
}

// H 400 x 200 x 8 x 13, r 16 of a published rolled-section table (cm units, three or four
// significant figures): A 84.12, Ix 23700, Iy 1740, ix 16.8, iy 4.54, Zx 1190, Zy 174.
TEST(SectH, RolledSectionMatchesThePublishedTable) {
  const ZYR_SECT_STIFFNESS s = calcH({400, 200, 8, 13, 0, 0, 16, 0});
  EXPECT_NEAR(s.dArea / 1e2, 84.12, 0.005);
  EXPECT_NEAR(s.dIyy / 1e4, 23700, 50);
  EXPECT_NEAR(s.dIzz / 1e4, 1740, 5);
  EXPECT_NEAR(s.dRy / 10, 16.8, 0.05);
  EXPECT_NEAR(s.dRz / 10, 4.54, 0.005);
  EXPECT_NEAR(s.dZy / 1e3, 1190, 5);
  EXPECT_NEAR(s.dZz / 1e3, 174, 0.5);
}

// European rolled I and H sections of the published tables (cm units, to the table's last
// digit): area, both second moments, radius and elastic modulus about the strong axis, warping
// constant, and the plastic moduli. The calculator's plastic moduli leave the root fillets out,
// so the fillets' own share is added by hand: four spandrels of (1 - pi/4) r^2, each with its
// centroid 0.2234 r from the web and the flange. The tables' torsion constants count the
// fillets as well and are not compared.
TEST(SectH, EuropeanRolledSectionsMatchThePublishedTables) {
  struct Row {
    const char* name;
    HDims d;
    double A, Iy, Iz, iy, Wy, Wz, Wply, Wplz, Iw;  // cm^2, cm^4, cm, cm^3, 10^3 cm^6
  };
  const Row rows[] = {
      {"IPE 200", {200, 100, 5.6, 8.5, 0, 0, 12, 0}, 28.48, 1943, 142.4, 8.26, 194.3, 28.47, 220.6, 44.61, 12.99},
      {"IPE 300", {300, 150, 7.1, 10.7, 0, 0, 15, 0}, 53.81, 8356, 603.8, 12.46, 557.1, 80.50, 628.4, 125.2, 125.9},
      {"HEA 200", {190, 200, 6.5, 10, 0, 0, 18, 0}, 53.83, 3692, 1336, 8.28, 388.6, 133.6, 429.5, 203.8, 108.0},
      {"HEB 300", {300, 300, 11, 19, 0, 0, 27, 0}, 149.1, 25170, 8563, 12.99, 1678, 570.9, 1869, 870.1, 1688},
  };
  // The tables give three or four significant figures: half a unit of the fourth is at most
  // 5e-4 of the value.
  auto near = [](double v, double table) { return std::fabs(v - table) <= 6e-4 * table; };
  for (const Row& t : rows) {
    const ZYR_SECT_STIFFNESS s = calcH(t.d);
    const double r = t.d.r1, spandrel = (1 - std::numbers::pi / 4) * r * r, arm = 0.2234 * r;
    const double filletY = 4 * spandrel * (t.d.H / 2 - t.d.tf1 - arm);
    const double filletZ = 4 * spandrel * (t.d.tw / 2 + arm);
    EXPECT_PRED2(near, s.dArea / 1e2, t.A) << t.name;
    EXPECT_PRED2(near, s.dIyy / 1e4, t.Iy) << t.name;
    EXPECT_PRED2(near, s.dIzz / 1e4, t.Iz) << t.name;
    EXPECT_PRED2(near, s.dRy / 10, t.iy) << t.name;
    EXPECT_PRED2(near, s.dZy / 1e3, t.Wy) << t.name;
    EXPECT_PRED2(near, s.dZz / 1e3, t.Wz) << t.name;
    EXPECT_PRED2(near, (s.dZpy + filletY) / 1e3, t.Wply) << t.name;
    EXPECT_PRED2(near, (s.dZpz + filletZ) / 1e3, t.Wplz) << t.name;
    EXPECT_PRED2(near, s.dCw / 1e9, t.Iw) << t.name;
  }
}

// Unequal flanges, no fillets: H 400, top flange 200 x 20, bottom flange 300 x 20, web 10.
// Worked by hand: A = 3600 + 4000 + 6000; the plastic axis lies in the web 100 above the
// bottom (area below 6000 + 800 = 6800 = A/2); first moments of the halves about it
// 6000 * 90 + 800 * 40 = 572000 and 2800 * 140 + 4000 * 290 = 1552000.
TEST(SectH, UnequalFlangesWorkedByHand) {
  const ZYR_SECT_STIFFNESS s = calcH({400, 200, 10, 20, 300, 20, 0, 0});
  EXPECT_DOUBLE_EQ(s.dArea, 13600);
  EXPECT_DOUBLE_EQ(s.dCz, 2340000.0 / 13600);  // (3600 * 200 + 4000 * 390 + 6000 * 10) / A
  EXPECT_DOUBLE_EQ(s.dCy, 150);
  EXPECT_DOUBLE_EQ(s.dAsy, 0.8333333333333334 * 10000);
  EXPECT_DOUBLE_EQ(s.dAsz, 4000);
  // Thin-wall rule (ratio min(40, 10, 15)): (380 * 10^3 + 200 * 20^3 + 300 * 20^3) / 3.
  EXPECT_DOUBLE_EQ(s.dJ, 4380000.0 / 3);
  // h^2 I1 I2 / (12 (I1 + I2)) with h = 380, I1 = 20 * 200^3, I2 = 20 * 300^3.
  EXPECT_NEAR(s.dCw, 144400.0 * 1.6e8 * 5.4e8 / (12 * 7.0e8), 1.0);
  EXPECT_DOUBLE_EQ(s.dZpy, 572000 + 1552000);
  EXPECT_DOUBLE_EQ(s.dZpz, 4000 * 50 + 3600 * 2.5 + 6000 * 75);
  EXPECT_DOUBLE_EQ(s.dPnaZm, 100);
  EXPECT_DOUBLE_EQ(s.dPnaZp, 300);
  EXPECT_DOUBLE_EQ(s.dPnaYm, 150);
  EXPECT_DOUBLE_EQ(s.dPnaYp, 150);
  // Top flange corners at y = 50 and 250, bottom flange right then left corner.
  const double y[4] = {50, 250, 300, 0};
  const double z[4] = {400, 400, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(s.dStressY[i], y[i] - 150) << i;
    EXPECT_DOUBLE_EQ(s.dStressZ[i], z[i] - s.dCz) << i;
  }
}

TEST(SectH, StressPointsWhenTheTopFlangeIsWider) {
  const ZYR_SECT_STIFFNESS s = calcH({400, 300, 10, 20, 200, 20, 0, 0});
  const double y[4] = {0, 300, 250, 50};
  const double z[4] = {400, 400, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(s.dStressY[i], y[i] - 150) << i;
    EXPECT_DOUBLE_EQ(s.dStressZ[i], z[i] - s.dCz) << i;
  }
}

// Stocky sections whose smallest plate ratio is below 4 take the thick-plate rule, with a
// junction term for plates of similar thickness. Worked by hand:
// flange 40 x 10: 40 * 10^3 * (1/3 - 0.21 * 0.25 * (1 - 10^4 / (12 * 40^4))) = 11234.01692...
// junction of 10 on a web of 10: 0.15 * 1 * ((100 + 25) / 10)^4 = 3662.109375
// web: (30 - 20) * 10^3 / 3.
TEST(SectH, ThickPlateTorsion) {
  EXPECT_NEAR(calcH({30, 40, 10, 10, 0, 0, 0, 0}).dJ, 33125.5859375, 1e-6);
  // Unequal flanges 40 x 10 and 50 x 8: 11234.017 + 7673.220 + 12 * 1000 / 3 + 3662.109 +
  // 0.15 * 0.8 * ((64 + 25) / 8)^4 = 1838.152.
  EXPECT_NEAR(calcH({30, 40, 10, 10, 50, 8, 0, 0}).dJ, 28407.498203418338, 1e-6);
  // Flanges 60 x 20 (ratio 3) on a web of 10: a flange twice the web has no junction term.
  // 2 * 60 * 20^3 * (1/3 - 0.21 * (1/3) * (1 - 20^4 / (12 * 60^4))) + (100 - 40) * 10^3 / 3.
  EXPECT_NEAR(calcH({100, 60, 10, 20, 0, 0, 0, 0}).dJ, 2 * 126434.56790123456 + 20000, 1e-6);
}

TEST(SectH, PlateRatioOfExactlyFourUsesTheThinWallRule) {
  // H/tw = 4: (1/3) * ((40 - 10) * 1000 + 2 * 40 * 1000).
  EXPECT_DOUBLE_EQ(calcH({40, 40, 10, 10, 0, 0, 0, 0}).dJ, 0.3333333333333333 * 110000);
}

TEST(SectH, ToeRadiusRemovesMaterialAndStiffness) {
  const ZYR_SECT_STIFFNESS sharp = calcH({400, 200, 8, 13, 0, 0, 16, 0});
  const ZYR_SECT_STIFFNESS round = calcH({400, 200, 8, 13, 0, 0, 16, 5});
  const double pi = 3.14159265358979323846;
  EXPECT_NEAR(sharp.dArea - round.dArea, 4 * (1 - pi / 4) * 25, 1e-9);
  EXPECT_LT(round.dIyy, sharp.dIyy);
  EXPECT_LT(round.dIzz, sharp.dIzz);
}

// Dimensions that do not form a section: toe radii so large that a second moment would turn
// negative. They once reached the calculator's negative-moment refusal, which kept the
// record; the guard now refuses toe radii beyond the flange thickness first and clears it.
TEST(SectH, ToeRadiusBeyondTheFlangeIsRefused) {
  const double dims[8] = {300, 300, 10, 15, 0, 0, 0, 200};
  ZYR_SECT_STIFFNESS s;
  s.dArea = 7.0;
  s.dIyy = 7.0;
  EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("H"), dims, s, CString()), 0);
  EXPECT_EQ(s.dArea, 0.0);
  EXPECT_EQ(s.dIyy, 0.0);
  EXPECT_EQ(s.dCy, 150.0);
}

// A zero thickness or an all-zero section divides by zero: no inf or NaN reaches the host.
TEST(SectH, DimensionsThatDivideByZeroClearTheRecordAndAnswerZero) {
  const HDims bad[] = {
      {400, 200, 0, 13, 0, 0, 0, 0},  // no web
      {400, 200, 8, 0, 0, 0, 0, 0},   // no flanges
      {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const HDims& d : bad) {
    SCOPED_TRACE(testing::Message() << "H " << d.H << " tw " << d.tw << " tf " << d.tf1);
    const double dims[8] = {d.H, d.B1, d.tw, d.tf1, d.B2, d.tf2, d.r1, d.r2};
    ZYR_SECT_STIFFNESS s;
    s.dArea = s.dIyy = s.dCw = 7.0;
    EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("H"), dims, s, CString()), 0);
    EXPECT_EQ(s.dArea, 0.0);
    EXPECT_EQ(s.dIyy, 0.0);
    EXPECT_EQ(s.dCw, 0.0);
  }
}

// Entries 8 to 15 of the work array are zero: only eight dimensions are read.
TEST(SectH, OnlyEightDimensionsAreRead) {
  const double dims[16] = {400, 200, 8, 13, 0, 0, 16, 0, 99, 99, 99, 99, 99, 99, 99, 99};
  ZYR_SECT_STIFFNESS a, b;
  ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(2, dims, a, CString()), 1);
  const ZYR_SECT_STIFFNESS ref = calcH({400, 200, 8, 13, 0, 0, 16, 0});
  EXPECT_EQ(a.dIyy, ref.dIyy);
  EXPECT_EQ(a.dJ, ref.dJ);
}

// The calculator's flange option: 1 makes the bottom flange the top one, any other non-zero
// value clears it so that the defaults do the same; either way entries 4 and 5 are not read,
// so a bottom flange the option replaces is not judged by the guard either.
TEST(SectH, FlangeOptionsTakeTheTopFlangeForTheBottom) {
  const ZYR_SECT_STIFFNESS equal = calcH({400, 200, 8, 13, 0, 0, 16, 0});
  struct Case {
    double B2, tf2;
    int option;
  };
  const Case cases[] = {{300, 25, 1}, {300, 25, 2}, {-5, std::nan(""), 1}, {-5, std::nan(""), -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "B2 " << c.B2 << " tf2 " << c.tf2 << " option " << c.option);
    const double dims[8] = {400, 200, 8, 13, c.B2, c.tf2, 16, 0};
    CZyrBase_SectTool tool;
    ZYR_SECT_STIFFNESS s;
    ASSERT_EQ(tool.Calc_SectRegular_H(dims, s, c.option), 1);
    const double* p = &s.dArea;
    const double* q = &equal.dArea;
    for (int i = 0; i < 39; ++i) EXPECT_EQ(p[i], q[i]) << "field " << i;
  }
  // Option 0 reads the bottom flange.
  const double unequal[8] = {400, 200, 8, 13, 300, 25, 16, 0};
  CZyrBase_SectTool tool;
  ZYR_SECT_STIFFNESS s;
  ASSERT_EQ(tool.Calc_SectRegular_H(unequal, s, 0), 1);
  EXPECT_EQ(s.dArea, calcH({400, 200, 8, 13, 300, 25, 16, 0}).dArea);
  EXPECT_GT(s.dArea, equal.dArea);
}
