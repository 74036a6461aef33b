// "NCE2" girders: the corner fillet (tangent points, radius, both leg orders, the straight
// corner), the worked examples of the web face, the side units, the interior cell and the
// interior web as tables of points, the counts of both layouts, the entry's rings (circular
// voids at their radius), the refusals and the layouts' side and middle steps called alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/section/PscGirderSupport.h"
#include "tests/support/OutlineArea.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using Polys = CZyrBase_SectTool::PolygonArray;
using Points = CZyrBase_SectTool::PscPointArray;
using Values = CZyrBase_SectTool::PscValueArray;
using Flags = CZyrBase_SectTool::PscFlagArray;
using T = CZyrBase_SectTool;

const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const double kZero[3] = {0, 0, 0};

struct Pt {
  int i;
  double y, z;
};

// Both sides with the same 27 values.
T_ZYR_PSC_NCE2_D record(const std::vector<double>& d, int nCell, int nLayout, double dTotal) {
  T_ZYR_PSC_NCE2_D r;
  r.nCellNum = nCell;
  r.nOption2 = nLayout;
  r.dTotal = dTotal;
  for (int k = 0; k < 27; ++k) r.dSide1[k] = r.dSide2[k] = k < static_cast<int>(d.size()) ? d[k] : 0.0;
  return r;
}

// The section record that carries the same values (symmetric).
ZYR_GSEC_SHAPE_D shape(const std::vector<double>& d, int nCell, int nLayout, double dTotal, int nOpt5 = 0) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 11;
  s.strShape = "NCE2";
  s.dSize[0] = dTotal;
  for (int k = 0; k < 25; ++k) s.dSize[1 + k] = d[k];
  s.dSize[28] = d[25];
  s.dSize[29] = d[26];
  s.dSize[26] = s.dSize[27] = 300;  // interior cells' haunch widths
  s.nPscOption[2] = nLayout;
  s.nPscOption[3] = nCell;
  s.nPscOption[4] = 1;
  s.nPscOption[5] = nOpt5;
  return s;
}

// Box-cell side of the worked example.
const std::vector<double> kCellSide = {300, 200, 100, 300, 1700, 600, 300, 600, 500, 2000, 1800, 250, 200, 150,
                                       200, 200, 200, 250, 450, 600, 350, 600, 600, 600, 250, 100, 100};
// Circular-void side of the worked example (H 1000, R 350, side width 1000).
const std::vector<double> kVoidSide = {150, 100, 50, 100, 650, 200, 100, 300, 100, 400, 800, 150, 150, 0,
                                       150, 0,   0,  0,   200, 100, 0,   0,   0,   0,   0,   50,  50};

void expectPoints(const Values& y, const Values& z, int nBase, const std::vector<Pt>& pts, double tol) {
  for (const Pt& p : pts) {
    EXPECT_NEAR(y[p.i - nBase], p.y, tol) << "P" << p.i;
    EXPECT_NEAR(z[p.i - nBase], p.z, tol) << "P" << p.i;
  }
}

std::vector<int> flagged(const Flags& f0, const Flags& f1, int nSplit) {
  std::vector<int> out;
  for (int i = 0; i < f0.GetSize(); ++i)
    if (f0[i] != 0) out.push_back(i);
  for (int i = 0; i < f1.GetSize(); ++i)
    if (f1[i] != 0) out.push_back(nSplit + i);
  return out;
}

}  // namespace

// ---- Corner fillet ----

TEST(PscFillet, QuarterCircleTangentToBothLegs) {
  const double ln[6] = {100, 0, 0, 0, 0, 100};
  double rd[14];
  ASSERT_EQ(T::MakePscFilletCorner(10, ln, rd), 1);
  const double expect[7][2] = {{10, 0},         {7.4118, 0.3407}, {5, 1.3397}, {2.9289, 2.9289},
                               {1.3397, 5},     {0.3407, 7.4118}, {0, 10}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(rd[2 * i], expect[i][0], 1e-4) << i;
    EXPECT_NEAR(rd[2 * i + 1], expect[i][1], 1e-4) << i;
    // Every point at the radius from the centre (10, 10).
    EXPECT_NEAR(std::hypot(rd[2 * i] - 10, rd[2 * i + 1] - 10), 10, 1e-9) << i;
  }
  // The legs exchanged: the same points, last first.
  const double sw[6] = {0, 100, 0, 0, 100, 0};
  double rs[14];
  ASSERT_EQ(T::MakePscFilletCorner(10, sw, rs), 1);
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(rs[2 * i], rd[2 * (6 - i)], 1e-9) << i;
    EXPECT_NEAR(rs[2 * i + 1], rd[2 * (6 - i) + 1], 1e-9) << i;
  }
  // A negative radius: reflected through the corner.
  ASSERT_EQ(T::MakePscFilletCorner(-10, ln, rs), 1);
  for (int i = 0; i < 14; ++i) EXPECT_NEAR(rs[i], -rd[i], 1e-9) << i;
}

TEST(PscFillet, ObtuseCornerOffTheOrigin) {
  // Corner (5, 5), legs towards +y and at 135 degrees: tangent distance r / tan(67.5 deg).
  const double ln[6] = {105, 5, 5, 5, 5 - 50, 5 + 50};
  const double r = 20;
  double rd[14];
  ASSERT_EQ(T::MakePscFilletCorner(r, ln, rd), 1);
  const double dTan = r / std::tan(67.5 * M_PI / 180.0);
  EXPECT_NEAR(rd[0], 5 + dTan, 1e-9);
  EXPECT_NEAR(rd[1], 5, 1e-9);
  EXPECT_NEAR(rd[12], 5 - dTan / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(rd[13], 5 + dTan / std::sqrt(2.0), 1e-9);
  const double cy = 5 + dTan, cz = 5 + r;
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(std::hypot(rd[2 * i] - cy, rd[2 * i + 1] - cz), r, 1e-9) << i;
}

TEST(PscFillet, NoRadiusPlacesPointsOnTheLegs) {
  const double ln[6] = {100, 0, 0, 0, 0, 100};
  const double expect[7][2] = {{12.5, 0}, {8.3333, 0}, {4.1667, 0}, {0, 0}, {0, 4.1667}, {0, 8.3333}, {0, 12.5}};
  for (double r : {0.0, 1e-11, -1e-11}) {
    double rd[14];
    ASSERT_EQ(T::MakePscFilletCorner(r, ln, rd), 1) << r;
    for (int i = 0; i < 7; ++i) {
      EXPECT_NEAR(rd[2 * i], expect[i][0], 1e-4) << r << " " << i;
      EXPECT_NEAR(rd[2 * i + 1], expect[i][1], 1e-4) << r << " " << i;
    }
  }
  // 1e-10 is a fillet: the first point lies at the tangent distance, not at an eighth.
  double rd[14];
  ASSERT_EQ(T::MakePscFilletCorner(1e-10, ln, rd), 1);
  EXPECT_NEAR(rd[0], 1e-10, 1e-15);
  EXPECT_NEAR(rd[13], 1e-10, 1e-15);
}

TEST(PscFillet, RefusedCornersLeaveTheOutputUntouched) {
  const double a = 179.9999 * M_PI / 180.0;
  const double cases[][6] = {
      {0, 0, 0, 0, 0, 100},                             // first leg of no length
      {100, 0, 0, 0, 0, 0},                             // second leg of no length
      {100, 0, 0, 0, -100, 0},                          // straight corner
      {100, 0, 0, 0, 100 * std::cos(a), 100 * std::sin(a)},  // arc below 0.001 degree
  };
  for (const auto& ln : cases) {
    double rd[14];
    for (double& v : rd) v = 7.0;
    EXPECT_EQ(T::MakePscFilletCorner(10, ln, rd), 0);
    for (double v : rd) EXPECT_EQ(v, 7.0);
  }
}

// ---- Box cells (layout 0) ----

TEST(PscNce2, WebFaceOfTheWorkedExample) {
  for (int nBit1 : {0, 2}) {
    SCOPED_TRACE(nBit1);
    T_ZYR_PSC_NCE2_D r = record(kCellSide, 2, 0, 9000);
    r.nOptBit1 = nBit1;
    Values y, z;
    y.SetSize(52);
    z.SetSize(52);
    ASSERT_EQ(T::MakePscWebInner_NCE2(r, y, z), 1);
    expectPoints(y, z, 0, {{44, -1663.2929, 450}, {38, -1063.2929, 250}}, 1e-4);
    if (nBit1 == 0)
      expectPoints(y, z, 0, {{48, -2133.8812, 2050}, {45, -2055.4498, 1783.3333}, {49, -1533.8812, 2250}}, 1e-4);
    else
      expectPoints(y, z, 0, {{45, -2089.7635, 1900}, {48, -1739.7635, 2050}, {49, -1139.7635, 2250}}, 1e-4);
    // P46 and P47 at the thirds from P45 to P48 (worked from the rounded points above).
    if (nBit1 == 0)
      expectPoints(y, z, 0, {{46, -2081.5936, 1872.2222}, {47, -2107.7374, 1961.1111}}, 1e-3);
    else
      expectPoints(y, z, 0, {{46, -1973.0968, 1950}, {47, -1856.4302, 2000}}, 1e-3);
    // The bottom haunch in six equal parts, the web face at the web thickness from its outer face.
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(z[38 + k], 250 + 200.0 * k / 6, 1e-9);
  }
  // A vertical web: the inner face at -d9 + d18.
  std::vector<double> d = kCellSide;
  d[8] = 0;
  Values y, z;
  y.SetSize(52);
  z.SetSize(52);
  ASSERT_EQ(T::MakePscWebInner_NCE2(record(d, 2, 0, 9000), y, z), 1);
  EXPECT_NEAR(y[44], -1550, 1e-9);
  EXPECT_NEAR(y[48], -1550, 1e-9);
  // Refused: no web, a web parallel to the levels, no total width; the points stay.
  std::vector<double> flat = kCellSide;
  flat[4] = 0;
  std::vector<double> none = flat;
  none[8] = 0;
  for (auto [dv, total] : {std::pair{flat, 9000.0}, {none, 9000.0}, {kCellSide, 0.0}}) {
    Values yy, zz;
    yy.SetSize(52);
    zz.SetSize(52);
    for (int i = 0; i < 52; ++i) yy[i] = zz[i] = 3.0;
    EXPECT_EQ(T::MakePscWebInner_NCE2(record(dv, 2, 0, total), yy, zz), 0);
    for (int i = 0; i < 52; ++i) EXPECT_EQ(yy[i], 3.0);
  }
}

TEST(PscNce2, BoxCellSideOfTheWorkedExample) {
  const T_ZYR_PSC_NCE2_D r = record(kCellSide, 2, 0, 9000);
  Values y[2], z[2];
  Flags f[2];
  T::MakePscSideCell_NCE2(r, ZYR_GSEC_SHAPE_D(), y, z, f, 0);
  ASSERT_EQ(y[0].GetSize(), 36);
  ASSERT_EQ(y[1].GetSize(), 16);
  expectPoints(y[0], z[0], 0,
               {{0, 0, 0},
                {1, -250, 0},
                {2, -850, 0},
                {3, -1925.1762, 0},
                {9, -2021.1128, 71.7834},
                {10, -2487.7178, 1658.2404},
                {16, -2538.9330, 1719.4665},
                {17, -3100, 2000},
                {18, -3400, 2100},
                {19, -3700, 2200},
                {20, -5500, 2200},
                {21, -5500, 2500},
                {29, -2133.8812, 2500},
                {31, -850, 2500},
                {33, 0, 2500},
                {34, 0, 2050},
                {35, 0, 450}},
               1e-4);
  expectPoints(y[1], z[1], 36,
               {{36, -250, 450},
                {37, -850, 250},
                {38, -1063.2929, 250},
                {44, -1663.2929, 450},
                {48, -2133.8812, 2050},
                {49, -1533.8812, 2250},
                {50, -850, 2250},
                {51, -250, 2050}},
               1e-4);
  EXPECT_EQ(flagged(f[0], f[1], 36), (std::vector<int>{3, 9, 10, 16, 17, 19, 20, 21, 36, 37, 38, 48, 49, 50, 51}));

  // Three cells shift by -800; side 1 is then the mirror image.
  T_ZYR_PSC_NCE2_D r3 = record(kCellSide, 3, 0, 9000);
  Values y3[2], z3[2];
  Flags f3[2];
  T::MakePscSideCell_NCE2(r3, ZYR_GSEC_SHAPE_D(), y3, z3, f3, 1);
  ASSERT_EQ(y3[0].GetSize(), 36);
  for (int i = 0; i < 36; ++i) EXPECT_NEAR(y3[0][i], -(y[0][i] - 800), 1e-9) << i;
  EXPECT_NEAR(y3[0][0], 800, 1e-9);

  // One cell: no haunches at the inner edge.
  Values y1[2], z1[2];
  Flags f1[2];
  T::MakePscSideCell_NCE2(record(kCellSide, 1, 0, 9000), ZYR_GSEC_SHAPE_D(), y1, z1, f1, 0);
  ASSERT_EQ(y1[1].GetSize(), 16);
  expectPoints(y1[1], z1[1], 36, {{36, -250, 250}, {51, -250, 2250}}, 1e-9);
  expectPoints(y1[0], z1[0], 0, {{35, 0, 250}, {34, 0, 2250}}, 1e-9);
}

TEST(PscNce2, BoxCellSideWithATwoStageTopHaunch) {
  // The worked example with option bit 1 (d[13] 150, d[20] 350): the web face ends lower, at
  // P45, which becomes a corner of the void; the stage runs on to P48 and the top haunch from
  // there, and the top face takes the foot of the moved P48.
  T_ZYR_PSC_NCE2_D r = record(kCellSide, 2, 0, 9000);
  r.nOptBit1 = 2;
  Values y[2], z[2];
  Flags f[2];
  T::MakePscSideCell_NCE2(r, ZYR_GSEC_SHAPE_D(), y, z, f, 0);
  ASSERT_EQ(y[0].GetSize(), 36);
  ASSERT_EQ(y[1].GetSize(), 16);
  expectPoints(y[1], z[1], 36,
               {{36, -250, 450},
                {37, -850, 250},
                {38, -1063.2929, 250},
                {44, -1663.2929, 450},
                {45, -2089.7635, 1900},
                {46, -1973.0968, 1950},
                {47, -1856.4302, 2000},
                {48, -1739.7635, 2050},
                {49, -1139.7635, 2250},
                {50, -850, 2250},
                {51, -250, 2050}},
               1e-3);
  expectPoints(y[0], z[0], 0, {{29, -1739.7635, 2500}, {30, -1139.7635, 2500}, {31, -850, 2500}}, 1e-4);
  EXPECT_EQ(flagged(f[0], f[1], 36),
            (std::vector<int>{3, 9, 10, 16, 17, 19, 20, 21, 36, 37, 38, 45, 48, 49, 50, 51}));
  // The void by the shoelace formula over its corners (the other points lie on its edges).
  const std::vector<std::pair<double, double>> corners = {
      {-250, 450},           {-850, 250},           {-1063.2929, 250}, {-1663.2929, 450}, {-2089.7635, 1900},
      {-1739.7635, 2050},    {-1139.7635, 2250},    {-850, 2250},      {-250, 2050}};
  Polys voidRing, none;
  ZYR_GSEC_POLYGON ring;
  for (int i = 0; i < 16; ++i) {
    ZYR_GSEC_VERTEX v(y[1][i], z[1][i]);
    ring.arVertex.Add(v);
  }
  voidRing.Add(ring);
  EXPECT_NEAR(zyrtest::shoelace(voidRing, none), std::fabs(zyrtest::signedArea(zyrtest::polygonOf(corners))), 1.0);
}

TEST(PscNce2, BoxCellSideCornersWithoutFilletAndRefusals) {
  std::vector<double> d = kCellSide;
  d[25] = d[26] = 0;
  Values y[2], z[2];
  Flags f[2];
  T::MakePscSideCell_NCE2(record(d, 2, 0, 9000), ZYR_GSEC_SHAPE_D(), y, z, f, 0);
  ASSERT_EQ(y[0].GetSize(), 36);
  EXPECT_NEAR(y[0][6], -2000, 1e-9);  // the bottom corner itself
  EXPECT_NEAR(y[0][13], -2500, 1e-9);  // the knee itself
  for (int i = 3; i <= 16; ++i) EXPECT_EQ(f[0][i], i == 6 || i == 13 ? 1 : 0) << i;
  // The bottom corner on the inner edge: nothing at all.
  std::vector<double> e = kCellSide;
  e[9] = 0;
  Values ye[2], ze[2];
  Flags fe[2];
  T::MakePscSideCell_NCE2(record(e, 2, 0, 9000), ZYR_GSEC_SHAPE_D(), ye, ze, fe, 0);
  EXPECT_EQ(ye[0].GetSize(), 0);
  EXPECT_EQ(ye[1].GetSize(), 0);
}

TEST(PscNce2, InteriorCellOfTheWorkedExample) {
  std::vector<double> d(27, 0.0);
  const std::pair<int, double> vals[] = {{0, 300}, {1, 200}, {3, 300}, {4, 1700}, {5, 600}, {7, 600}, {8, 500},
                                         {9, 2000}, {11, 250}, {14, 200}, {15, 200}, {17, 250}, {24, 250}};
  for (auto [k, v] : vals) d[k] = v;
  T_ZYR_PSC_NCE2_D r = record(d, 3, 0, 9000);
  r.dShared[0] = r.dShared[1] = 300;
  Values y[2], z[2];
  Flags f[2];
  T::MakePscMidCell_NCE2(r, 0.0, ZYR_GSEC_SHAPE_D(), y, z, f);
  ASSERT_EQ(y[0].GetSize(), 16);
  ASSERT_EQ(y[1].GetSize(), 8);
  const double slice[16][2] = {{-800, 0},    {-550, 0},    {-250, 0},     {250, 0},     {550, 0},     {800, 0},
                               {800, 450},   {800, 2050},  {800, 2500},   {550, 2500},  {250, 2500},  {-250, 2500},
                               {-550, 2500}, {-800, 2500}, {-800, 2050},  {-800, 450}};
  const double vd[8][2] = {{-250, 250}, {250, 250}, {550, 450}, {550, 2050}, {250, 2250}, {-250, 2250},
                           {-550, 2050}, {-550, 450}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(y[0][i], slice[i][0], 1e-9) << i;
    EXPECT_NEAR(z[0][i], slice[i][1], 1e-9) << i;
    EXPECT_EQ(f[0][i], 0) << i;
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(y[1][i], vd[i][0], 1e-9) << i;
    EXPECT_NEAR(z[1][i], vd[i][1], 1e-9) << i;
    EXPECT_EQ(f[1][i], i < 7 ? 1 : 0) << i;
  }
  // Two cells, or sides that use up the total width: nothing.
  for (auto [nCell, total] : {std::pair{2, 9000.0}, {3, 7400.0}}) {
    Values ye[2], ze[2];
    Flags fe[2];
    T::MakePscMidCell_NCE2(record(d, nCell, 0, total), 0.0, ZYR_GSEC_SHAPE_D(), ye, ze, fe);
    EXPECT_EQ(ye[0].GetSize(), 0);
    EXPECT_EQ(ye[1].GetSize(), 0);
  }
}

// ---- Circular voids (layout 1) ----

TEST(PscNce2, CircularVoidSideOfTheWorkedExample) {
  T_ZYR_PSC_NCE2_D r = record(kVoidSide, 3, 1, 4000);
  r.nOption5 = 1;
  Values y[2], z[2];
  Flags f[2];
  T::MakePscSideVoid_NCE2(r, ZYR_GSEC_SHAPE_D(), y, z, f, 0);
  ASSERT_EQ(y[0].GetSize(), 44);
  ASSERT_EQ(y[1].GetSize(), 32);
  // The top's feet in the order of the top: the duct's (-1850 to -1750, over the haunch) before
  // the knee's (-1528.9647, -1495.3575).
  expectPoints(y[0], z[0], 0,
               {{0, -1000, 0},       {1, -1350, 0},        {2, -1357.1041, 0},   {8, -1406.5226, 42.3971},
                {9, -1495.3575, 619.8236}, {15, -1528.9647, 659.6549}, {16, -1800, 750}, {17, -1900, 800},
                {18, -2000, 850},    {19, -2800, 850},     {20, -2800, 1000},    {21, -2000, 1000},
                {23, -1850, 1000},   {24, -1800, 1000},    {25, -1800, 1000},    {26, -1750, 1000},
                {27, -1528.9647, 1000}, {28, -1495.3575, 1000}, {29, -1350, 1000}, {30, -1000, 1000},
                {31, -1000, 850},
                {37, -1350, 500},    {43, -1000, 150}},
               1e-4);
  expectPoints(y[1], z[1], 44,
               {{44, -1800, 900}, {50, -1850, 850}, {56, -1800, 800}, {62, -1750, 850}, {68, -1850, 900},
                {70, -1350, 850}, {73, -1495.3575, 659.6549}, {74, -1357.1041, 42.3971}, {75, -1350, 150}},
               1e-4);
  EXPECT_EQ(flagged(f[0], f[1], 44), (std::vector<int>{2, 8, 9, 15, 16, 18, 19, 20}));
  // Every half-void point at R = 350 from (-1000, 500).
  for (int i = 31; i <= 43; ++i) EXPECT_NEAR(std::hypot(y[0][i] + 1000, z[0][i] - 500), 350, 1e-9) << i;

  // Without the duct its points collapse onto (-1300, 925).
  r.nOption5 = 0;
  Values y0[2], z0[2];
  Flags f0[2];
  T::MakePscSideVoid_NCE2(r, ZYR_GSEC_SHAPE_D(), y0, z0, f0, 0);
  ASSERT_EQ(y0[1].GetSize(), 32);
  for (int i : {44, 50, 60, 67, 68, 69, 71, 72}) {
    EXPECT_NEAR(y0[1][i - 44], -1300, 1e-9) << i;
    EXPECT_NEAR(z0[1][i - 44], 925, 1e-9) << i;
  }
  // Their feet on the top come after the void's widest point (-1350), in the order of the top.
  EXPECT_NEAR(y0[0][26], -1350, 1e-9);
  for (int i = 27; i <= 29; ++i) EXPECT_NEAR(y0[0][i], -1300, 1e-9) << i;

  // Side 1: the same points with u negated.
  r.nOption5 = 1;
  Values y1[2], z1[2];
  Flags f1[2];
  T::MakePscSideVoid_NCE2(r, ZYR_GSEC_SHAPE_D(), y1, z1, f1, 1);
  ASSERT_EQ(y1[0].GetSize(), 44);
  for (int i = 0; i < 44; ++i) EXPECT_DOUBLE_EQ(y1[0][i], -y[0][i]) << i;
}

TEST(PscNce2, InteriorWebOfTheWorkedExample) {
  const T_ZYR_PSC_NCE2_D r = record(kVoidSide, 3, 1, 4000);
  Values y[2], z[2];
  Flags f[2];
  y[0].Add(99.0);  // replaced, not appended to
  T::MakePscMidVoid_NCE2(r, 0.0, ZYR_GSEC_SHAPE_D(), y, z, f);
  ASSERT_EQ(y[0].GetSize(), 42);
  ASSERT_EQ(z[0].GetSize(), 42);
  EXPECT_EQ(y[1].GetSize(), 0);
  expectPoints(y[0], z[0], 0,
               {{0, 500, 0},          {1, 409.4133, 0},   {2, 325, 0},          {3, 252.5126, 0},
                {4, -252.5126, 0},    {5, -325, 0},       {6, -409.4133, 0},    {7, -500, 0},
                {8, -500, 150},       {11, -252.5126, 252.5126}, {14, -150, 500}, {20, -500, 850},
                {21, -500, 1000},     {22, -409.4133, 1000}, {25, 252.5126, 1000}, {28, 500, 1000},
                {29, 500, 850},       {35, 150, 500},     {41, 500, 150}},
               1e-4);
  for (int i = 0; i < 42; ++i) EXPECT_EQ(f[0][i], i == 8 || i == 20 || i == 29 || i == 41 ? 1 : 0) << i;
  // One cell or no middle zone: nothing changes.
  for (auto [nCell, total] : {std::pair{1, 4000.0}, {3, 2000.0}}) {
    Values ye[2], ze[2];
    Flags fe[2];
    ye[0].Add(5.0);
    T::MakePscMidVoid_NCE2(record(kVoidSide, nCell, 1, total), 0.0, ZYR_GSEC_SHAPE_D(), ye, ze, fe);
    EXPECT_EQ(ye[0].GetSize(), 1);
    EXPECT_EQ(ze[0].GetSize(), 0);
  }
}

// ---- Family and entry ----

// Option bit 0 places the wing's middle point off the web top (P18 + (d6, -d2)) and makes it a
// corner: point 18 of the box-cell side (its exterior starts at 1), point 17 of the void side.
// Both worked examples put it where the midpoint of P16 and P18 lies.
TEST(PscNce2, OptionBitZeroMakesTheWingPointACorner) {
  const struct {
    bool bCell;
    int nPoint;
    double y, z;
  } cases[] = {{true, 18, -3700 + 300, 2200 - 100}, {false, 17, -2000 + 100, 850 - 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bCell ? "box-cell side" : "void side");
    for (int nBit0 : {0, 1}) {
      T_ZYR_PSC_NCE2_D r = c.bCell ? record(kCellSide, 2, 0, 9000) : record(kVoidSide, 3, 1, 4000);
      r.nOptBit0 = nBit0;
      Values y[2], z[2];
      Flags f[2];
      if (c.bCell)
        T::MakePscSideCell_NCE2(r, ZYR_GSEC_SHAPE_D(), y, z, f, 0);
      else
        T::MakePscSideVoid_NCE2(r, ZYR_GSEC_SHAPE_D(), y, z, f, 0);
      ASSERT_GT(y[0].GetSize(), c.nPoint);
      expectPoints(y[0], z[0], 0, {{c.nPoint, c.y, c.z}}, 1e-9);
      EXPECT_EQ(f[0][c.nPoint], nBit0) << nBit0;
      EXPECT_EQ(f[0][c.nPoint - 1], 1) << nBit0;  // P16, the web top, either way
    }
  }
}

TEST(PscNce2, CountsOfBothLayouts) {
  zyrtest::AssertRecorder asserts;  // both layouts are known ones
  const int expect[2][4][2] = {{{68, 32}, {68, 32}, {80, 40}, {92, 48}}, {{62, 74}, {78, 100}, {94, 126}, {110, 152}}};
  for (int nLayout : {0, 1})
    for (int nCell = 1; nCell <= 4; ++nCell) {
      SCOPED_TRACE(testing::Message() << nLayout << " " << nCell);
      const double total = nLayout == 0 ? 9000 + 1600.0 * (nCell - 2) : 2000 + 1000.0 * (nCell - 1);
      const ZYR_GSEC_SHAPE_D s = shape(nLayout == 0 ? kCellSide : kVoidSide, nCell, nLayout, total);
      Points out, in;
      T::MakePscOutline(s, kIdentity, kZero, nCell, out, in);
      EXPECT_EQ(out.GetSize(), expect[nLayout][nCell - 1][0]);
      EXPECT_EQ(in.GetSize(), expect[nLayout][nCell - 1][1]);
    }
  EXPECT_EQ(asserts.count(), 0);
}

TEST(PscNce2, LayoutZeroRingsAndArea) {
  // One cell: both halves of the void form one 32-point ring.
  Polys out, in;
  double pos[6];
  ASSERT_EQ(T::Get_SectionPolygonData_PSC(shape(kCellSide, 1, 0, 0), out, in, pos, 0, 0), 1);
  ASSERT_EQ(in.GetSize(), 1);
  EXPECT_EQ(in[0].arVertex.GetSize(), 32);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0].arVertex.GetSize(), 68);
  // Three cells, the middle one 1600 wide: the outer ring is the two-cell girder's with a
  // 1600 x 2500 slice in the middle.
  Polys out3, in3;
  ASSERT_EQ(T::Get_SectionPolygonData_PSC(shape(kCellSide, 3, 0, 9000), out3, in3, pos, 0, 0), 1);
  // Rings: the left end cell, the middle cell, the right end cell.
  ASSERT_EQ(in3.GetSize(), 3);
  EXPECT_EQ(in3[1].arVertex.GetSize(), 8);
  EXPECT_NEAR(std::fabs(zyrtest::signedArea(out3[0])) - std::fabs(zyrtest::signedArea(out[0])), 1600.0 * 2500.0,
              1e-3);
  // Middle void: clear 1100 x 2000 less two 300 x 200 haunches at each level.
  EXPECT_NEAR(std::fabs(zyrtest::signedArea(in3[1])), 1100.0 * 2000.0 - 4 * 300.0 * 200.0 / 2, 1e-6);
}

TEST(PscNce2, CircularVoidsAndDuctsOfTheEntry) {
  // Three voids, pitch 1000, R 350 about z 500; ducts of diameter 100.
  const ZYR_GSEC_SHAPE_D s = shape(kVoidSide, 3, 1, 4000, 1);
  Polys out, in;
  double pos[6];
  ASSERT_EQ(T::Get_SectionPolygonData_PSC(s, out, in, pos, 0, 0), 1);
  ASSERT_EQ(in.GetSize(), 5);
  const int sizes[5] = {24, 26, 26, 26, 24};
  // The entry places the box's lower-left corner at 0: the girder spans -2800..2800.
  for (int v = 0; v < 5; ++v) EXPECT_EQ(in[v].arVertex.GetSize(), sizes[v]) << v;
  for (int v = 1; v <= 3; ++v) {
    const double cx = 2800 + 1000.0 * (v - 2);
    for (int i = 0; i < 26; ++i)
      EXPECT_NEAR(std::hypot(in[v].arVertex[i].dX - cx, in[v].arVertex[i].dY - 500), 350, 1e-9) << v << " " << i;
  }
  for (int v : {0, 4}) {
    const double cx = v == 0 ? 2800 - 1800 : 2800 + 1800;
    for (int i = 0; i < 24; ++i)
      EXPECT_NEAR(std::hypot(in[v].arVertex[i].dX - cx, in[v].arVertex[i].dY - 850), 50, 1e-9) << v << " " << i;
  }
  // Without option 5 the ducts are not made.
  Polys out0, in0;
  ASSERT_EQ(T::Get_SectionPolygonData_PSC(shape(kVoidSide, 3, 1, 4000, 0), out0, in0, pos, 0, 0), 1);
  EXPECT_EQ(in0.GetSize(), 3);
}

TEST(PscNce2, CircularVoidOutlineRunsOnAlongItsTop) {
  // The top face carries the feet of the duct and of the knee: the worked example's ducts lie
  // outward of the knee, over the haunch; 600 in from the cantilever root they lie inward of
  // it; without option 5 the duct's points stand in the top slab, 300 from the void's centre.
  struct Case {
    double dDuctIn;
    int nOpt5;
    const char* what;
  };
  for (const Case& c : {Case{200, 1, "duct over the haunch"}, Case{600, 1, "duct inward of the knee"},
                        Case{200, 0, "no duct"}}) {
    std::vector<double> d = kVoidSide;
    d[18] = c.dDuctIn;
    for (int nCell : {1, 3}) {
      Polys out, in;
      double pos[6];
      ASSERT_EQ(T::Get_SectionPolygonData_PSC(shape(d, nCell, 1, 1000.0 * (nCell + 1), c.nOpt5), out, in, pos, 0, 0),
                1);
      EXPECT_EQ(psctest::runsBackAt(out[0]), -1) << c.what << ", " << nCell << " voids";
      EXPECT_FALSE(zyrtest::crossesItself(out[0])) << c.what << ", " << nCell << " voids";
      // The ring runs along the top face (v = 1000) from the right wing tip to the left one.
      double dLast = 1e300;
      for (int i = 0; i < out[0].arVertex.GetSize(); ++i) {
        if (out[0].arVertex[i].dY != 1000) continue;
        EXPECT_LE(out[0].arVertex[i].dX, dLast) << c.what << ", " << nCell << " voids, vertex " << i;
        dLast = out[0].arVertex[i].dX;
      }
    }
  }
}

TEST(PscNce2, CircularVoidOutlineRunsOnAlongItsBottom) {
  // Webs 650, 670 and 700 high give voids of radius 350, 360 and 375 about the inner edge, 400
  // in from the bottom corner, whose 50 fillet starts 356.7 to 357.1 from the inner edge. The
  // web leans out above it, so every void stays 95 or more clear of the outer face; its widest
  // point's foot on the bottom lies beyond the fillet's start when the radius passes 357.
  for (double dWebH : {650.0, 670.0, 700.0}) {
    std::vector<double> d = kVoidSide;
    d[4] = dWebH;
    for (int nCell : {1, 3}) {
      Polys out, in;
      double pos[6];
      ASSERT_EQ(T::Get_SectionPolygonData_PSC(shape(d, nCell, 1, 1000.0 * (nCell + 1), 0), out, in, pos, 0, 0), 1);
      ASSERT_EQ(in.GetSize(), nCell);
      for (int v = 0; v < nCell; ++v)
        for (int i = 0; i < in[v].arVertex.GetSize(); ++i)
          ASSERT_TRUE(psctest::insideOf(out[0], in[v].arVertex[i].dX, in[v].arVertex[i].dY)) << dWebH << " " << v;
      EXPECT_EQ(psctest::runsBackAt(out[0]), -1) << "web " << dWebH << ", " << nCell << " voids";
    }
  }
}

TEST(PscNce2, BoxCellOutlineRunsOnAlongItsTop) {
  // The worked box-cell side with a web 1200 high that runs out 800 to its knee, 250 thick, and
  // the haunch rising 600 above the knee: the web's inner face meets the top haunch's level
  // 650 above the knee, 133 outward of it, where the top haunch begins over the cell.
  std::vector<double> d = kCellSide;
  d[3] = 600;
  d[4] = 1200;
  d[8] = 800;
  d[18] = 250;
  for (int nCell : {2, 3}) {
    Polys out, in;
    double pos[6];
    const double dTotal = 2 * (d[5] + d[7] + d[8] + d[9]) + 1600;
    ASSERT_EQ(T::Get_SectionPolygonData_PSC(shape(d, nCell, 0, dTotal), out, in, pos, 0, 0), 1);
    ASSERT_EQ(in.GetSize(), nCell);
    psctest::expectSoundRings(out, in, std::to_string(nCell) + " cells");
  }
}

TEST(PscNce2, RefusedLayoutsCountsAndMiddleZones) {
  zyrtest::AssertRecorder asserts;
  struct Case {
    std::vector<double> d;
    int nCell, nLayout;
    double total;
    const char* what;
  };
  const Case cases[] = {
      {kCellSide, 0, 0, 9000, "no cell"},
      {kVoidSide, 0, 1, 4000, "no void"},
      {kCellSide, 3, 2, 9000, "layout 2"},
      {kCellSide, 3, 0, 7400, "middle zone of no width (cells)"},
      {kVoidSide, 3, 1, 2000, "middle zone of no width (webs)"},
  };
  for (const Case& c : cases) {
    Points out, in;
    const ZYR_GSEC_SHAPE_D s = shape(c.d, c.nCell, c.nLayout, c.total);
    T::MakePscOutline(s, kIdentity, kZero, c.nCell, out, in);
    EXPECT_EQ(out.GetSize(), 0) << c.what;
    EXPECT_EQ(in.GetSize(), 0) << c.what;
    Polys po, pi;
    double pos[6];
    EXPECT_EQ(T::Get_SectionPolygonData_PSC(s, po, pi, pos, 0, 0), 0) << c.what;
    EXPECT_EQ(po.GetSize(), 0) << c.what;
  }
  EXPECT_GE(asserts.count(), 1);  // the layout outside 0 and 1
}

// ---- The layouts' named steps ----

// Sides: the left unit, then its mirror image in the same sequence (both sides alike here); a
// side that cannot be built leaves both lists as they were.
TEST(PscNce2, SideListsHoldTheLeftUnitThenItsMirrorImage) {
  struct Case {
    bool bCells;
    std::vector<double> d;
    int nCell;
    double total;
    int nOut, nInn;
  };
  const Case cases[] = {{true, kCellSide, 3, 9000, 72, 32}, {false, kVoidSide, 3, 4000, 88, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bCells ? "cells" : "webs");
    const T_ZYR_PSC_NCE2_D rec = record(c.d, c.nCell, c.bCells ? 0 : 1, c.total);
    const ZYR_GSEC_SHAPE_D s = shape(c.d, c.nCell, c.bCells ? 0 : 1, c.total);
    auto sides = c.bCells ? &T::MakePscNCE2_CellSides : &T::MakePscNCE2_WebSides;
    Points out, in;
    sides(rec, s, kIdentity, kZero, c.nCell, out, in);
    ASSERT_EQ(out.GetSize(), c.nOut);
    ASSERT_EQ(in.GetSize(), c.nInn);
    for (const Points* p : {&out, &in}) {
      const int h = static_cast<int>(p->GetSize()) / 2;
      for (int i = 0; i < h; ++i) {
        const T_ZYR_SECT_POLYGON& l = (*p)[i];
        const T_ZYR_SECT_POLYGON& r = (*p)[h + i];
        EXPECT_LT(l.dY, 1e-9) << i;  // the left unit lies left of the axis
        EXPECT_NEAR(r.dY, -l.dY, 1e-9) << i;
        EXPECT_NEAR(r.dZ, l.dZ, 1e-9) << i;
        EXPECT_EQ(r.nFlag, l.nFlag) << i;
      }
    }
    // The right side's inner edge at the axis: that side cannot be built, so neither is kept.
    T_ZYR_PSC_NCE2_D bad = rec;
    bad.dSide2[9] = 0;
    Points keepOut, keepIn;
    keepOut.Add(out[0]);
    sides(bad, s, kIdentity, kZero, c.nCell, keepOut, keepIn);
    EXPECT_EQ(keepOut.GetSize(), 1);
    EXPECT_EQ(keepIn.GetSize(), 0);
  }
}

// Middles: equal units side by side across the middle zone, each with its own count; a unit
// of no width contributes nothing, and the family then refuses the outline although both
// sides are built.
TEST(PscNce2, MiddleUnitsSpanTheMiddleZoneUnitByUnit) {
  {
    // Four cells: two 1600-wide cells between u = -1600 and 1600.
    const T_ZYR_PSC_NCE2_D rec = record(kCellSide, 4, 0, 10600);
    Points out, in;
    T::MakePscNCE2_CellMids(rec, ZYR_GSEC_SHAPE_D(), kIdentity, kZero, 4, out, in);
    ASSERT_EQ(out.GetSize(), 32);
    ASSERT_EQ(in.GetSize(), 16);
    for (int c = 0; c < 2; ++c) {
      // Bottom face left to right, top face right to left.
      EXPECT_NEAR(out[16 * c].dY, -1600.0 + 1600.0 * c, 1e-9) << c;
      EXPECT_NEAR(out[16 * c + 5].dY, 1600.0 * c, 1e-9) << c;
      EXPECT_NEAR(out[16 * c + 8].dY, 1600.0 * c, 1e-9) << c;
      EXPECT_NEAR(out[16 * c + 13].dY, -1600.0 + 1600.0 * c, 1e-9) << c;
    }
    Points one, oneIn;
    T::MakePscNCE2_CellMid(800.0, rec, ZYR_GSEC_SHAPE_D(), kIdentity, kZero, 4, one, oneIn);
    ASSERT_EQ(one.GetSize(), 16);
    ASSERT_EQ(oneIn.GetSize(), 8);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(one[i].dY, out[16 + i].dY) << i;
  }
  {
    // Three voids: two 1000-wide webs, each ending on the axis of the void beside it.
    const T_ZYR_PSC_NCE2_D rec = record(kVoidSide, 3, 1, 4000);
    Points out, in;
    T::MakePscNCE2_WebMids(rec, ZYR_GSEC_SHAPE_D(), kIdentity, kZero, 3, out, in);
    ASSERT_EQ(out.GetSize(), 84);
    EXPECT_EQ(in.GetSize(), 0);
    for (int c = 0; c < 2; ++c) {
      // The bottom face from the right end to the left.
      EXPECT_NEAR(out[42 * c].dY, 1000.0 * c, 1e-9) << c;
      EXPECT_NEAR(out[42 * c + 7].dY, -1000.0 + 1000.0 * c, 1e-9) << c;
    }
  }
  struct Case {
    bool bCells;
    std::vector<double> d;
    double total;
  };
  for (const Case& c : {Case{true, kCellSide, 7400}, Case{false, kVoidSide, 2000}}) {
    SCOPED_TRACE(c.bCells ? "cells" : "webs");
    const int nLayout = c.bCells ? 0 : 1;
    const T_ZYR_PSC_NCE2_D rec = record(c.d, 3, nLayout, c.total);
    const ZYR_GSEC_SHAPE_D s = shape(c.d, 3, nLayout, c.total);
    Points unit, unitIn, mids, midsIn, sides, sidesIn;
    (c.bCells ? &T::MakePscNCE2_CellMid : &T::MakePscNCE2_WebMid)(0.0, rec, s, kIdentity, kZero, 3, unit, unitIn);
    EXPECT_EQ(unit.GetSize() + unitIn.GetSize(), 0);
    (c.bCells ? &T::MakePscNCE2_CellMids : &T::MakePscNCE2_WebMids)(rec, s, kIdentity, kZero, 3, mids, midsIn);
    EXPECT_EQ(mids.GetSize() + midsIn.GetSize(), 0);
    (c.bCells ? &T::MakePscNCE2_CellSides : &T::MakePscNCE2_WebSides)(rec, s, kIdentity, kZero, 3, sides, sidesIn);
    EXPECT_GT(sides.GetSize(), 0);
    // The layout appends to what the lists hold and, refused, leaves them as they were.
    Points out, in;
    out.Add(sides[0]);
    (c.bCells ? &T::MakePscNCE2_CellUnits : &T::MakePscNCE2_WebUnits)(s, kIdentity, kZero, 3, out, in);
    EXPECT_EQ(out.GetSize(), 1);
    EXPECT_EQ(in.GetSize(), 0);
  }
}
