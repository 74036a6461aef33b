// Girder outlines: areas by the shoelace formula against sums of plates and trapezoids worked
// by hand, point counts, flags and fills, mirror and placement, the conversion rows of the
// entry, refusals (answer 0, both arrays empty) and the debugging dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/section/PscGirderSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using namespace psctest;

// ---- 1CEL / 2CEL ----

// Bottom 6 wide, webs out to +-4 at height 4, a level wing to +-6, tip 0.5 thick, a level top at
// 4.5; the cell 4 wide at 0.5 and 5 wide at 3.5. No break points.
ZYR_GSEC_SHAPE_D box(const char* code, int nBits = 0) {
  return girder(code,
                {{0, 0.5}, {4, 4}, {6, 2}, {9, 1}, {11, 3}, {12, 1}, {16, 3}, {21, 0.5}, {22, 2.5}, {26, 2}, {29, 0.25},
                 // break points, used when their bits are on
                 {1, 0}, {2, 0.1}, {7, 0.5}, {3, 0.05}, {8, 1.5}, {5, 1}, {10, 0.25}, {14, 0.1}, {23, 1},
                 {15, 0.05}, {24, 1.75}, {17, 1}, {25, 2.3}, {19, 0.1}, {27, 0.5}, {20, 0.05}, {28, 1.25}},
                {{0, nBits}});
}

TEST(PscBoxOutline, OneCellAreaIsThePlatesAndTrapezoids) {
  const Outline o = entry(box("1CEL"));
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.out.GetSize(), 1);
  ASSERT_EQ(o.in.GetSize(), 1);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 36);
  EXPECT_EQ(o.in[0].arVertex.GetSize(), 20);
  // Outer: trapezoid 6 to 8 wide over 4, top plate 12 x 0.5; cell: trapezoid 4 to 5 over 3.
  EXPECT_NEAR(netArea(o.out, o.in), (6 + 8) / 2.0 * 4 + 12 * 0.5 - (4 + 5) / 2.0 * 3, 1e-12);
}

TEST(PscBoxOutline, TwoCellsSplitTheCellByTheMiddleWeb) {
  const Outline o = entry(box("2CEL"));
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.in.GetSize(), 2);
  // Each cell a trapezoid 1.75 to 2.25 wide over 3.
  EXPECT_NEAR(netArea(o.out, o.in), 34 - 2 * (1.75 + 2.25) / 2.0 * 3, 1e-12);
  // The axis points (moved to x = 6 by the placement) are in neither ring.
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(o.in[r].arVertex.GetSize(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_GT(std::fabs(o.in[r].arVertex[i].dX - 6.0), 0.2);
  }
}

TEST(PscBoxOutline, OptionZeroFlagsAndFills) {
  const Lists l = build(box("1CEL"), 1);
  ASSERT_EQ(l.out.GetSize(), 36);
  ASSERT_EQ(l.in.GetSize(), 20);
  EXPECT_EQ(flagged(l.out), (std::vector<int>{4, 6, 9, 10, 26, 27, 30, 32}));
  EXPECT_EQ(flagged(l.in), (std::vector<int>{0, 4, 6, 10, 14, 16}));
  for (int k = 1; k <= 3; ++k) expectBetween(l.out[k], l.out[0], l.out[4], k, 4, "P1-P3 quarters of the bottom");
  expectBetween(l.out[7], l.out[6], l.out[9], 1, 3, "P7 third of the wing");
  expectBetween(l.out[8], l.out[6], l.out[9], 2, 3, "P8 third of the wing");
  for (int k = 1; k <= 3; ++k) expectBetween(l.in[6 + k], l.in[6], l.in[10], k, 4, "IN7-IN9 quarters");
  expectBetween(l.out[5], l.out[4], l.out[6], 1, 2, "P5 midpoint of the web");
  // The level top: the feet keep the u of the points they come from.
  expectAt(l.out[11], 6 - 2.0 / 3.0, 4.5, "P11 above P8");
  expectAt(l.out[14], 2.5, 4.5, "P14 above IN6");
  for (int k = 1; k <= 3; ++k) expectAt(l.out[14 + k], 2.5 - 0.625 * k, 4.5, "P15-P17 above IN7-IN9");
  expectAt(l.out[25], -(6 - 2.0 / 3.0), 4.5, "P25 above P28");
  expectAt(l.out[33], -2.25, 0, "P33");
}

TEST(PscBoxOutline, EveryBreakPointOn) {
  const Lists two = build(box("2CEL", 255), 2);
  std::vector<int> outFlags, inFlags;
  for (int i = 0; i < 36; ++i)
    if (!(i == 0 || i == 18 || (i >= 1 && i <= 3) || (i >= 11 && i <= 17) || (i >= 19 && i <= 25) || i >= 33))
      outFlags.push_back(i);
  for (int i = 0; i < 20; ++i)
    if (i != 0 && i != 10) inFlags.push_back(i);
  EXPECT_EQ(flagged(two.out), outFlags);
  EXPECT_EQ(flagged(two.in), inFlags);
  expectAt(two.out[8], 6 - 0.5, 4 - 0.1, "P8 given");
  expectAt(two.out[5], 3 + 0.25, 1, "P5 given");
  expectAt(two.out[31], -(3 + 0.25), 1, "P31 its mirror");
  expectAt(two.out[28], -(6 - 0.5), 4 - 0.1, "P28 its mirror");
  expectAt(two.in[1], 0.25, 0.5, "IN1 on the middle web");
  expectAt(two.in[9], 0.25, 3.5, "IN9 on the middle web");
  expectAt(two.in[0], 0, 0.5, "IN0 on the axis");

  // One cell: the middle-web points become midpoints, the axis points are flagged.
  const Lists one = build(box("1CEL", 255), 1);
  inFlags = {0, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18};
  EXPECT_EQ(flagged(one.in), inFlags);
  expectBetween(one.in[1], one.in[0], one.in[2], 1, 2, "IN1");
  expectBetween(one.in[9], one.in[8], one.in[10], 1, 2, "IN9");
  expectBetween(one.in[19], one.in[18], one.in[0], 1, 2, "IN19");

  // Bits above 128 change nothing.
  const Lists high = build(box("1CEL", 255 | 0x7F00), 1);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(high.out[i].dZ, one.out[i].dZ);
  EXPECT_EQ(flagged(high.in), flagged(one.in));
}

TEST(PscBoxOutline, PartialBitsSpreadTheOthers) {
  // bit 16 alone: IN7 given, IN8 and IN9 the thirds from IN7 to IN10; bit 64 alone: IN1 and
  // IN2 the thirds from IN0 to IN3.
  const Lists l = build(box("1CEL", 16 | 64), 1);
  expectAt(l.in[7], 1.75, 3.45, "IN7 given");
  expectBetween(l.in[8], l.in[7], l.in[10], 1, 3, "IN8");
  expectBetween(l.in[9], l.in[7], l.in[10], 2, 3, "IN9");
  expectBetween(l.in[1], l.in[0], l.in[3], 1, 3, "IN1");
  expectBetween(l.in[2], l.in[0], l.in[3], 2, 3, "IN2");
}

TEST(PscBoxOutline, FrameMapsEveryPoint) {
  // Swapped axes, origin (1, 2, 3): P = O + u * E_u + v * E_v.
  const double frame[9] = {1, 0, 0, 0, 0, 1, 0, 1, 0};
  const double origin[3] = {1, 2, 3};
  Points out, in, out0, in0;
  T::MakePscOutline_1CEL2CEL(box("1CEL"), frame, origin, 1, out, in);
  T::MakePscOutline_1CEL2CEL(box("1CEL"), kIdentity, kZero, 1, out0, in0);
  ASSERT_EQ(out.GetSize(), 36);
  for (int i = 0; i < 36; ++i) {
    EXPECT_EQ(out[i].dX, 1.0);
    EXPECT_NEAR(out[i].dY, 2 + out0[i].dZ, 1e-12);
    EXPECT_NEAR(out[i].dZ, 3 + out0[i].dY, 1e-12);
    EXPECT_EQ(out[i].nFlag, out0[i].nFlag);
  }
}

// The wing's underside rising 0.5 to its tip (D1): P9 at (6, 4.5), P10 at (6, 5), and the top
// sloping from the tips down to 4.5 on the axis. Half outline (0, 0), (3, 0), (4, 4), (6, 4.5),
// (6, 5), (0, 4.5) by the shoelace sum: (12 - 6 + 3 + 27) / 2 = 18; the cell is unchanged.
TEST(PscBoxOutline, RisingWingUndersideMovesTheTips) {
  ZYR_GSEC_SHAPE_D s = box("1CEL");
  s.dSize[1] = 0.5;
  const Lists l = build(s, 1);
  ASSERT_EQ(l.out.GetSize(), 36);
  expectAt(l.out[9], 6, 4.5, "P9");
  expectAt(l.out[10], 6, 5, "P10");
  expectAt(l.out[27], -6, 4.5, "P27, the mirror of P9");
  const Outline o = entry(s);
  EXPECT_NEAR(netArea(o.out, o.in), 2 * 18 - (4 + 5) / 2.0 * 3, 1e-12);
}

TEST(PscBoxOutline, TopWithoutDirectionGivesNoOutline) {
  // Wing tips on the axis top: P10 on P18.
  const ZYR_GSEC_SHAPE_D s = girder("1CEL", {{4, 1}, {12, 1}});
  const Lists l = build(s, 1);
  EXPECT_EQ(l.out.GetSize(), 0);
  EXPECT_EQ(l.in.GetSize(), 0);
  expectNoOutline(s, 3, 4, "1CEL");
}

// ---- 3CEL ----

// Middle cell 3 wide, side cells 1.5 wide, bottom 7.25, wing tips at 4.25; the top is level
// with the tips when dTipRise = 0.25.
ZYR_GSEC_SHAPE_D threeCell(double dTipRise, int nBits = 0) {
  return girder("3CEL",
                {{0, 0.25}, {2, 2}, {4, 0.25}, {10, 1.5}, {13, 1.5}, {14, 0.25}, {7, 0.25}, {15, 1.5}, {9, 0.25},
                 {16, 0.5}, {8, 2}, {11, 0.25}, {6, 2}, {12, 2}, {19, 3.5}, {20, 0.75}, {18, 2.25}, {17, dTipRise},
                 // break points of the side cell's outer side (bits 128, 256) and top (16, 32, 64)
                 {31, 0.5}, {44, 0.1}, {32, 1.5}, {45, 0.4}, {28, 0.5}, {41, 0.5}, {29, 0.5}, {42, 1}, {30, 0.5},
                 {43, 1.5}},
                {{1, nBits}});
}

TEST(PscThreeCellOutline, RingClosesOnTheAxisTwice) {
  const Lists l = build(threeCell(0.25), 3);
  ASSERT_EQ(l.out.GetSize(), 40);
  ASSERT_EQ(l.in.GetSize(), 40);
  expectAt(l.out[19], 0, 2.5, "L19");
  expectAt(l.out[20], 0, 2.5, "R19");
  expectAt(l.out[0], 0, 0, "L0");
  expectAt(l.out[39], 0, 0, "R0");
  // A top level with the wing tips: no corner on the axis.
  EXPECT_EQ(l.out[19].nFlag, 0);
  EXPECT_EQ(l.out[20].nFlag, 0);
  const Lists sloped = build(threeCell(0.125), 3);
  EXPECT_EQ(sloped.out[19].nFlag, 1);
  EXPECT_EQ(sloped.out[20].nFlag, 1);
  // Outer flags: H7, H10, H11 on both sides (and the axis top where the top slopes).
  EXPECT_EQ(flagged(l.out), (std::vector<int>{7, 10, 11, 28, 29, 32}));
  // The left half runs at negative u; the right is its mirror.
  EXPECT_NEAR(l.out[7].dY, -3.5, 1e-12);
  EXPECT_NEAR(l.out[32].dY, 3.5, 1e-12);
  // The middle cell's axis points appear in both halves: L27/R27 and L20/R20.
  expectAt(l.in[31], 0, 0.25, "L27");
  expectAt(l.in[32], 0, 0.25, "R27");
  expectAt(l.in[24], 0, 2.25, "L20");
  expectAt(l.in[39], 0, 2.25, "R20");
}

TEST(PscThreeCellOutline, AreaOfTheRingsAgainstHandSums) {
  const Outline o = entry(threeCell(0.25));
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.out.GetSize(), 1);
  ASSERT_EQ(o.in.GetSize(), 3);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 38);
  EXPECT_EQ(o.in[0].arVertex.GetSize(), 12);
  EXPECT_EQ(o.in[1].arVertex.GetSize(), 16);
  EXPECT_EQ(o.in[2].arVertex.GetSize(), 12);
  // Outer: trapezoid 7 to 8.5 wide over 2.25, then the 8.5 x 0.25 top strip. Middle cell 3 x 2;
  // each side cell: a trapezoid between its inner side (u 1.75) and the outer side from
  // (3.25, 0.25) to (3.75, 2.25), 2 high: (1.5 + 2) / 2 * 2.
  const double outer = (7 + 8.5) / 2 * 2.25 + 8.5 * 0.25;
  EXPECT_NEAR(netArea(o.out, o.in), outer - 3 * 2 - 2 * 3.5, 1e-12);
}

TEST(PscThreeCellOutline, BreakPointFills) {
  // bit 256 alone: H32 given and flagged, H33 midway between H32 and H34. Inner right cell:
  // positions 12 + (k - 28).
  const Lists a = build(threeCell(0.25, 256), 3);
  const Points& in = a.in;
  expectAt(in[12 + 4], 3.25 + 0.4, 0.25 + 1.5, "H32");
  EXPECT_EQ(in[12 + 4].nFlag, 1);
  expectBetween(in[12 + 5], in[12 + 4], in[12 + 6], 1, 2, "H33");
  EXPECT_EQ(in[12 + 5].nFlag, 0);
  // bits 16 and 32 without 64: H36 midway between H37 and H35.
  const Lists b = build(threeCell(0.25, 16 | 32), 3);
  expectAt(b.in[12 + 10], 1.75 + 0.5, 2.25 + 0.5, "H38");
  expectBetween(b.in[12 + 8], b.in[12 + 9], b.in[12 + 7], 1, 2, "H36");
  // Option 0: the side cell's top points are the quarters from H39 to H35.
  const Lists c = build(threeCell(0.25), 3);
  for (int k = 1; k <= 3; ++k) expectBetween(c.in[12 + 11 - k], c.in[12 + 11], c.in[12 + 7], k, 4, "H38-H36");
}

// The given points at their dimensions, both halves: the web's break points H8
// and H9 switched on (on the line from H7 to H10, u rising 1 for every 3 of v), the side cell's
// top-outer corner H35 lifted 0.125 off H34 so that the two are told apart, and the top's break
// points H36-H38 on (on the line from H39 to H35, v rising 1 for every 16 of u).
TEST(PscThreeCellOutline, GivenPointsAtTheirDimensions) {
  ZYR_GSEC_SHAPE_D s = threeCell(0.25, 4096 | 2048 | 64 | 32 | 16);
  s.dSize[36] = 0.25;
  s.dSize[23] = 0.75;
  s.dSize[35] = 0.5;
  s.dSize[22] = 1.5;
  s.dSize[5] = 0.125;
  s.dSize[28] = 0.03125;
  s.dSize[29] = 0.0625;
  s.dSize[30] = 0.09375;
  const Lists l = build(s, 3);
  ASSERT_EQ(l.out.GetSize(), 40);
  ASSERT_EQ(l.in.GetSize(), 40);
  // Outer half point k: left at k, right at 39 - k. Side cell point 28 + k: left at k, right at
  // 12 + k. Middle cell point 20 + k: left at 24 + k, right at 39 - k.
  const struct {
    bool bOuter;
    int nLeft, nRight;
    double u, v;
    const char* what;
  } pts[] = {
      {true, 7, 32, 3.5, 0, "H7 bottom corner"},
      {true, 8, 31, 3.5 + 0.25, 0.75, "H8"},
      {true, 9, 30, 3.5 + 0.5, 1.5, "H9"},
      {true, 10, 29, 3.5 + 0.75, 2.25, "H10 tip bottom"},
      {true, 11, 28, 4.25, 2.5, "H11 tip top"},
      {false, 28 - 28, 12 + 0, 1.5 + 0.25, 0.25, "H28"},
      {false, 31 - 28, 12 + 3, 3.25, 0.25, "H31"},
      {false, 34 - 28, 12 + 6, 3.25 + 0.5, 0.25 + 2, "H34"},
      {false, 35 - 28, 12 + 7, 1.5 + 0.25 + 2, 0.25 + 2 + 0.125, "H35"},
      {false, 36 - 28, 12 + 8, 1.75 + 1.5, 2.25 + 0.09375, "H36"},
      {false, 37 - 28, 12 + 9, 1.75 + 1, 2.25 + 0.0625, "H37"},
      {false, 38 - 28, 12 + 10, 1.75 + 0.5, 2.25 + 0.03125, "H38"},
      {false, 39 - 28, 12 + 11, 1.5 + 0.25, 0.25 + 2, "H39"},
      {false, 24 + 3, 39 - 3, 1.5, 2.25, "H23"},
      {false, 24 + 4, 39 - 4, 1.5, 0.25, "H24"},
  };
  for (const auto& p : pts) expectGivenPair(p.bOuter ? l.out : l.in, p.nLeft, p.nRight, p.u, p.v, p.what);
}

TEST(PscThreeCellOutline, BottomWithoutDirectionGivesNoOutline) {
  ZYR_GSEC_SHAPE_D s = threeCell(0.25);
  s.dSize[19] = 0;
  const Lists l = build(s, 3);
  EXPECT_EQ(l.out.GetSize(), 0);
  EXPECT_EQ(l.in.GetSize(), 0);
  EXPECT_EQ(entry(s).result, 0);
}

// ---- PSCT ----

// One side of a tee: tip H1, wing rise H2, web top H3, bottom B1, web lean B2, wing B3, tip
// top B4; break values after them.
void teeSide(ZYR_GSEC_SHAPE_D& s, int nFirst, double H1, double H2, double H3, double B1, double B2, double B3,
             double B4) {
  const double v[15] = {H1, H2, H3, B1, B2, B3, B4, 0.1, 0.2, 1.0, 0.5, 0.1, 0.05, 0.25, 0.75};
  for (int k = 0; k < 15; ++k) s.dSize[nFirst + k] = v[k];
}

ZYR_GSEC_SHAPE_D tee(bool bSymmetric, int nBits = 0, double dHc = 0) {
  ZYR_GSEC_SHAPE_D s = girder("PSCT", {{0, dHc}}, {{1, nBits}});
  teeSide(s, 1, 0.25, 0.25, 2, 0.5, 0.25, 1.25, 2);
  if (bSymmetric)
    teeSide(s, 16, 0.25, 0.25, 2, 0.5, 0.25, 1.25, 2);
  else
    teeSide(s, 16, 0.25, 0, 2.25, 0.75, 0, 2.25, 3);
  return s;
}

TEST(PscTeeOutline, SymmetricTeeArea) {
  const Outline o = entry(tee(true));
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.out.GetSize(), 1);
  EXPECT_EQ(o.in.GetSize(), 0);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 26);
  // Per half: web trapezoid 0.5 to 0.75 over 2, the 0.75 x 0.5 block above it, and the wing
  // 1.25 long, 0.5 deep at the web and 0.25 at the tip.
  const double half = (0.5 + 0.75) / 2 * 2 + 0.75 * 0.5 + 1.25 * (0.5 + 0.25) / 2;
  EXPECT_NEAR(netArea(o.out, o.in), 2 * half, 1e-12);

  const Lists l = build(tee(true), 0);
  ASSERT_EQ(l.out.GetSize(), 26);
  for (int i = 0; i < 13; ++i) {
    EXPECT_NEAR(l.out[i].dY, -l.out[25 - i].dY, 1e-12) << i;
    EXPECT_NEAR(l.out[i].dZ, l.out[25 - i].dZ, 1e-12) << i;
  }
  // Break points off: P2, P3 thirds of the web, P5, P6 thirds of the wing, all unflagged.
  expectBetween(l.out[2], l.out[1], l.out[4], 1, 3, "P2");
  expectBetween(l.out[6], l.out[4], l.out[7], 2, 3, "P6");
  EXPECT_EQ(flagged(l.out), (std::vector<int>{1, 4, 7, 8, 17, 18, 21, 24}));
}

TEST(PscTeeOutline, UnsymmetricTeeAreaAndCentring) {
  const Outline o = entry(tee(false), 10, 20);
  ASSERT_EQ(o.result, 1);
  const double left = (0.5 + 0.75) / 2 * 2 + 0.75 * 0.5 + 1.25 * (0.5 + 0.25) / 2;
  const double right = 0.75 * 2.25 + 3 * 0.25;
  EXPECT_NEAR(netArea(o.out, o.in), left + right, 1e-12);
  // Placement: lower-left corner on the target.
  EXPECT_EQ(o.pos[0], 10);
  EXPECT_EQ(o.pos[1], 20);
  EXPECT_NEAR(o.pos[3], 10, 1e-12);
  EXPECT_NEAR(o.pos[5], 20, 1e-12);
  EXPECT_NEAR(o.pos[2], 15, 1e-12);
  EXPECT_NEAR(o.pos[4], 22.5, 1e-12);
  // Widest extents 2 (left) and 3 (right) centred: the axis at u = -0.5.
  const Lists l = build(tee(false), 0);
  expectAt(l.out[0], -0.5, 0, "axis bottom");
  expectAt(l.out[8], -2.5, 2.5, "left tip top");
  expectAt(l.out[17], 2.5, 2.5, "right tip top");
  // The left tip's top drawn in to 1.5: the underside's tip at 2 stays the widest extent.
  ZYR_GSEC_SHAPE_D s = tee(false);
  s.dSize[7] = 1.5;
  const Lists in = build(s, 0);
  expectAt(in.out[0], -0.5, 0, "axis bottom, tip top drawn in");
  expectAt(in.out[7], -2.5, 2.25, "left tip bottom");
  expectAt(in.out[8], -2, 2.5, "left tip top");
}

// Every break point on (bits 1-4 left, 5-8 right) at its dimensions: tipU = 0.5 + 0.25
// + 1.25 = 2, tipV = 2 + 0.25. Left point k at k (u negated), right at 25 - k.
TEST(PscTeeOutline, BreakPointsAtTheirDimensions) {
  const Lists l = build(tee(true, 0x1FE), 0);
  ASSERT_EQ(l.out.GetSize(), 26);
  const struct {
    int k;
    double u, v;
  } pts[] = {
      {2, 0.5 + 0.05, 0.5},        // B1 + B6, H7
      {3, 0.5 + 0.1, 1.0},         // B1 + B5, H6
      {5, 2 - 0.75, 2.25 - 0.2},   // tipU - B8, tipV - H5
      {6, 2 - 0.25, 2.25 - 0.1},   // tipU - B7, tipV - H4
  };
  for (const auto& p : pts) {
    SCOPED_TRACE(p.k);
    expectGivenPair(l.out, p.k, 25 - p.k, p.u, p.v, "tee break point");
  }
}

TEST(PscTeeOutline, CentreHeightAndRefusals) {
  // A crown above both tips: both axis tops flagged.
  const Lists crown = build(tee(true, 1, 3), 0);
  expectAt(crown.out[12], 0, 3, "axis top");
  EXPECT_EQ(crown.out[12].nFlag, 1);
  EXPECT_EQ(crown.out[13].nFlag, 1);
  // The centre height of the left tip top (2.5): only the right half's axis top is a corner.
  ZYR_GSEC_SHAPE_D s = tee(false, 1, 2.5);
  s.dSize[16 + 2] = 2.5;  // right tip top at 2.75
  const Lists level = build(s, 0);
  EXPECT_EQ(level.out[12].nFlag, 0);
  EXPECT_EQ(level.out[13].nFlag, 1);
  // A centre height of 0: both halves fail, nothing is written.
  const ZYR_GSEC_SHAPE_D flat = tee(true, 1, 0);
  EXPECT_EQ(build(flat, 0).out.GetSize(), 0);
  const Outline o = entry(flat);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.out.GetSize(), 0);
  EXPECT_EQ(o.in.GetSize(), 0);
  // Tip tops at no distance from the axis: the mean of the two tip heights.
  ZYR_GSEC_SHAPE_D mean = tee(false);
  mean.dSize[7] = mean.dSize[22] = 0;
  mean.dSize[16 + 2] = 2.5;
  const Lists m = build(mean, 0);
  expectAt(m.out[12], m.out[12].dY, (2.5 + 2.75) / 2, "axis top at the mean");
}

TEST(PscTeeOutline, TipLeaningInKeepsTheTopFeetOnTheTop) {
  // Tip tops 1.5 from the axis over undersides that reach 2: the wing points 1.58 (thirds of the
  // wing, no break point) and 1.75 (K1) out stand past the tip top, and their feet on the level
  // top with them. The top holds them at its tip.
  for (int nBits : {0, 2 | 32}) {
    ZYR_GSEC_SHAPE_D s = tee(true, nBits);
    s.dSize[7] = s.dSize[22] = 1.5;
    const Outline o = entry(s);
    ASSERT_EQ(o.result, 1) << nBits;
    EXPECT_EQ(runsBackAt(o.out[0]), -1) << nBits;
    EXPECT_FALSE(zyrtest::crossesItself(o.out[0])) << nBits;
    // Half: the web trapezoid up to 2, the slab above the web 0.75 wide and 0.5 thick, and the
    // wing beyond it: a triangle up to the tip underside, then a trapezoid 1.25 to 0.75 wide.
    // With K1 the underside breaks 0.05 below its straight line at 1.75: a triangle more.
    const double half = (0.5 + 0.75) / 2 * 2 + 0.75 * 0.5 + 1.25 * 0.25 / 2 + (1.25 + 0.75) / 2 * 0.25 +
                        (nBits != 0 ? (1 * 0.25 - 1.25 * 0.15) / 2 : 0.0);
    EXPECT_NEAR(netArea(o.out, o.in), 2 * half, 1e-12) << nBits;
    const Lists l = build(s, 0);
    ASSERT_EQ(l.out.GetSize(), 26);
    for (int i = 9; i <= 11; ++i) {
      EXPECT_GE(l.out[i].dY, -1.5) << i;
      EXPECT_LE(l.out[i].dY, l.out[i + 1].dY) << i;
    }
  }
}

// A failed half empties its flag list too (it used to keep 13 flags for no points, so that the
// three parallel lists differed in length).
TEST(PscTeeOutline, FailedHalfEmptiesAllThreeLists) {
  CZyrBase_SectTool::PscValueArray y, z;
  CZyrBase_SectTool::PscFlagArray f;
  f.SetSize(3);
  T::MakePscPSCT_Half(0, tee(true, 1, 0), y, z, f);
  EXPECT_EQ(y.GetSize(), 0);
  EXPECT_EQ(z.GetSize(), 0);
  EXPECT_EQ(f.GetSize(), 0);
}

// ---- PSCI ----

// One side of an I: h1 .. h9 then b1 .. b7.
void iSide(ZYR_GSEC_SHAPE_D& s, int nH, int nB, double b2, double b5) {
  const double h[9] = {0.25, 0.25, 0.1, 0.2, 1.5, 0.25, 0.1, 0.2, 0.25};
  const double b[7] = {0.125, b2, 0.1, 0.3, b5, 0.1, 0.3};
  for (int k = 0; k < 9; ++k) s.dSize[nH + k] = h[k];
  for (int k = 0; k < 7; ++k) s.dSize[nB + k] = b[k];
}

ZYR_GSEC_SHAPE_D iGirder(double bL2, double bL5, double bR2, double bR5, int nBits = 0, double dHc = 0) {
  ZYR_GSEC_SHAPE_D s = girder("PSCI", {{0, dHc}}, {{1, nBits}});
  iSide(s, 1, 10, bL2, bL5);
  iSide(s, 17, 26, bR2, bR5);
  return s;
}

// Half area: bottom flange, lower taper, web, upper taper, top flange.
double iHalfArea(double b2, double b5) {
  return b5 * 0.25 + (b5 + 0.125) / 2 * 0.25 + 0.125 * 1.5 + (0.125 + b2) / 2 * 0.25 + b2 * 0.25;
}

TEST(PscIOutline, SymmetricArea) {
  const Outline o = entry(iGirder(1, 0.5, 1, 0.5));
  ASSERT_EQ(o.result, 1);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 32);
  EXPECT_EQ(o.in.GetSize(), 0);
  EXPECT_NEAR(netArea(o.out, o.in), 2 * iHalfArea(1, 0.5), 1e-12);
  const Lists l = build(iGirder(1, 0.5, 1, 0.5), 0);
  ASSERT_EQ(l.out.GetSize(), 32);
  expectAt(l.out[15], 0, 2.5, "left axis top");
  expectAt(l.out[16], 0, 2.5, "right axis top");
  expectAt(l.out[31], 0, 0, "last point on the first");
  // Break points off: thirds of the tapers.
  expectBetween(l.out[5], l.out[4], l.out[7], 1, 3, "point 5");
  expectBetween(l.out[10], l.out[8], l.out[11], 2, 3, "point 10");
  EXPECT_EQ(flagged(l.out), (std::vector<int>{3, 4, 7, 8, 11, 12, 19, 20, 23, 24, 27, 28}));
  // The feet on the bottom and the top line.
  expectAt(l.out[1], l.out[6].dY, 0, "foot of point 6");
  expectAt(l.out[13], l.out[10].dY, 2.5, "foot of point 10");
}

TEST(PscIOutline, UnsymmetricShiftCentresTheWidestExtent) {
  const Outline o = entry(iGirder(3, 2, 1, 2), 1, 2);
  ASSERT_EQ(o.result, 1);
  EXPECT_NEAR(netArea(o.out, o.in), iHalfArea(3, 2) + iHalfArea(1, 2), 1e-12);
  EXPECT_NEAR(o.pos[2] - o.pos[3], 5, 1e-12);
  EXPECT_NEAR(o.pos[3], 1, 1e-12);
  const Lists l = build(iGirder(3, 2, 1, 2), 0);
  expectAt(l.out[12], -2.5, 2.5, "left top corner");
  expectAt(l.out[3], -1.5, 0, "left bottom corner");
  expectAt(l.out[28], 2.5, 0, "right bottom corner");
  expectAt(l.out[0], 0.5, 0, "axis");
}

// Every break point switched on (bits 1-4 left, 5-8 right): points 5, 6, 9, 10 at the values
// of their dimensions, off the straight tapers. Ht = 0.25 + 0.25 + 1.5 + 0.25 = 2.25; right half point
// k at 31 - k, the left one at k with u negated.
TEST(PscIOutline, BreakPointsAtTheirDimensions) {
  const Lists l = build(iGirder(1, 0.5, 1, 0.5, 0x1FE), 0);
  ASSERT_EQ(l.out.GetSize(), 32);
  const struct {
    int k;
    double u, v;
  } pts[] = {
      {5, 0.5 - 0.1, 0.25 + 0.1},   // b5 - b6, h9 + h7
      {6, 0.5 - 0.3, 0.25 + 0.2},   // b5 - b7, h9 + h8
      {9, 1 - 0.3, 2.25 - 0.2},     // b2 - b4, Ht - h4
      {10, 1 - 0.1, 2.25 - 0.1},    // b2 - b3, Ht - h3
  };
  for (const auto& p : pts) {
    SCOPED_TRACE(p.k);
    expectGivenPair(l.out, p.k, 31 - p.k, p.u, p.v, "I break point");
  }
}

TEST(PscIOutline, CentreHeightAndAxisWithoutLength) {
  const Lists l = build(iGirder(1, 0.5, 1, 0.5, 1, 3), 0);
  expectAt(l.out[15], 0, 3, "given centre height");
  EXPECT_EQ(l.out[15].nFlag, 1);
  EXPECT_EQ(l.out[16].nFlag, 1);
  // Without a centre height the top runs straight between the top corners: left (-3, 2.5) and,
  // its web 0.25 taller, right (1, 2.75); on the axis 2.5 + 0.25 * 3 / 4.
  ZYR_GSEC_SHAPE_D uneven = iGirder(3, 2, 1, 2);
  uneven.dSize[17 + 4] = 1.75;
  const Lists u = build(uneven, 0);
  ASSERT_EQ(u.out.GetSize(), 32);
  EXPECT_NEAR(u.out[15].dZ, 2.6875, 1e-12);
  EXPECT_NEAR(u.out[16].dZ, 2.6875, 1e-12);
  // No top flange and no centre height: the axis has no length.
  const ZYR_GSEC_SHAPE_D s = iGirder(0, 0.5, 0, 0.5);
  EXPECT_EQ(build(s, 0).out.GetSize(), 0);
  EXPECT_EQ(entry(s).result, 0);
}

TEST(PscIOutline, CrownKeepsTheTopFeetBetweenItsCorners) {
  // Break points 10 only 0.02 in from the flange edges and 0.4 below the top corners, under a
  // crown that rises 0.1 over the flange's half width: their feet move out along the top by
  // 0.04 and would stand 0.02 past the corners. The top holds them at its corners.
  ZYR_GSEC_SHAPE_D s = iGirder(1, 0.5, 1, 0.5, 1 | 2 | 32, 2.6);
  for (int nSide : {0, 1}) {
    s.dSize[(nSide == 0 ? 1 : 17) + 2] = 0.15;   // h3
    s.dSize[(nSide == 0 ? 10 : 26) + 2] = 0.02;  // b3
  }
  const Outline o = entry(s);
  ASSERT_EQ(o.result, 1);
  EXPECT_EQ(runsBackAt(o.out[0]), -1);
  EXPECT_FALSE(zyrtest::crossesItself(o.out[0]));
  // Each half: the half of a plain taper, the crown's triangle above the corners and the
  // triangle between the plain taper (web top to flange corner) and its break at point 10.
  const double dBreak = (0.855 * 0.25 - 0.875 * 0.1) / 2;
  EXPECT_NEAR(netArea(o.out, o.in), 2 * (iHalfArea(1, 0.5) + 0.1 * 1 / 2 + dBreak), 1e-12);
  const Lists l = build(s, 0);
  ASSERT_EQ(l.out.GetSize(), 32);
  for (int i = 13; i <= 14; ++i) {
    EXPECT_GE(l.out[i].dY, -1.0) << i;
    EXPECT_LE(l.out[i].dY, l.out[i + 1].dY) << i;
    EXPECT_LE(-l.out[31 - i].dY, -l.out[30 - i].dY) << 31 - i;
  }
}

// ---- Entry ----

TEST(PscEntry, RingsStartWhereTheRowsSay) {
  struct Case {
    ZYR_GSEC_SHAPE_D shape;
    int nCell;
    int nOuter;
    int nFirstOuter;  // the list point the outer polygon starts at
    std::vector<std::pair<int, int>> inner;  // first point and vertex count of each ring
  };
  const Case cases[] = {
      {box("1CEL"), 1, 36, 0, {{19, 20}}},
      {box("2CEL"), 2, 36, 0, {{9, 9}, {19, 9}}},
      {threeCell(0.25), 3, 38, 37, {{0, 12}, {39, 16}, {23, 12}}},
      {tee(false), 0, 26, 25, {}},
      {iGirder(3, 2, 1, 2), 0, 32, 31, {}},
  };
  for (const Case& c : cases) {
    const std::string code = c.shape.strShape.str();
    const Lists l = build(c.shape, c.nCell);
    const Outline o = entry(c.shape, 7, 8);
    ASSERT_EQ(o.result, 1) << code;
    ASSERT_EQ(o.out.GetSize(), 1) << code;
    ASSERT_EQ(o.in.GetSize(), static_cast<int>(c.inner.size())) << code;
    EXPECT_EQ(o.out[0].arVertex.GetSize(), c.nOuter) << code;
    // Every point is moved by the offset that puts the outer box's corner on (7, 8).
    double umin = l.out[0].dY, vmin = l.out[0].dZ;
    for (int i = 0; i < l.out.GetSize(); ++i) {
      umin = std::min(umin, l.out[i].dY);
      vmin = std::min(vmin, l.out[i].dZ);
    }
    const double dx = 7 - umin, dy = 8 - vmin;
    EXPECT_NEAR(o.out[0].arVertex[0].dX, l.out[c.nFirstOuter].dY + dx, 1e-12) << code;
    EXPECT_NEAR(o.out[0].arVertex[0].dY, l.out[c.nFirstOuter].dZ + dy, 1e-12) << code;
    for (size_t r = 0; r < c.inner.size(); ++r) {
      EXPECT_EQ(o.in[r].arVertex.GetSize(), c.inner[r].second) << code << " ring " << r;
      EXPECT_NEAR(o.in[r].arVertex[0].dX, l.in[c.inner[r].first].dY + dx, 1e-12) << code << " ring " << r;
      EXPECT_NEAR(o.in[r].arVertex[0].dY, l.in[c.inner[r].first].dZ + dy, 1e-12) << code << " ring " << r;
    }
  }
}

TEST(PscEntry, NoOutlineAnswersZeroWithEmptyArrays) {
  zyrtest::AssertRecorder asserts;
  // Unknown code (letter case counts), a code without a row, families whose pieces have no
  // extent with these dimensions, an empty "VALU".
  for (const char* code : {"1cel", "XYZ", "ROCT", "NCEL", "VALU"}) {
    Outline o;
    o.out.SetSize(2);
    o.in.SetSize(1);
    o.result = T::Get_SectionPolygonData_PSC(girder(code, {{0, 1}, {4, 1}}, {{3, 1}}), o.out, o.in, o.pos, 5, 6);
    EXPECT_EQ(o.result, 0) << code;
    EXPECT_EQ(o.out.GetSize(), 0) << code;
    EXPECT_EQ(o.in.GetSize(), 0) << code;
    EXPECT_EQ(o.pos[2], 5) << code;
    EXPECT_EQ(o.pos[5], 6) << code;
  }
  EXPECT_GE(asserts.count(), 3);
}

TEST(PscEntry, CellCountsPastTheListSizesAreRefusedAtOnce) {
  // Counts whose point lists would pass the int range (42 points a cell, 88 of side parts):
  // refused before a point is made, where building them ran out of memory.
  const int nFirstRefused = (INT_MAX - 88) / 42 + 1;
  for (const char* code : {"NCEL", "ROCT", "NCE2"})
    for (int nLayout : {0, 1})
      for (int nCells : {nFirstRefused, INT_MAX}) {
        const ZYR_GSEC_SHAPE_D s =
            girder(code, {{0, 2000}, {1, 1000}, {4, 100}, {5, 9000}, {6, 100}}, {{2, nLayout}, {3, nCells}});
        expectNoOutline(s, 1, 2, code);
        EXPECT_EQ(build(s, nCells).out.GetSize(), 0) << code;
      }
}

TEST(PscEntry, DimensionsThatAreNotNumbersGiveNoOutline) {
  // A NaN or infinite dimension, or two so large that their sum overflows, used to come back
  // as an outline of NaN or infinite vertices with the answer 1.
  struct Case {
    ZYR_GSEC_SHAPE_D s;
    int nDim;
    double dBad;
  };
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  const Case cases[] = {{box("1CEL"), 4, kNaN},  {box("2CEL"), 21, kInf}, {threeCell(0.25), 19, kNaN},
                        {tee(false), 3, -kInf},  {iGirder(0.5, 0.5, 0.5, 0.5), 14, kNaN},
                        {box("1CEL"), 6, 1e308}};
  for (const Case& c : cases) {
    ZYR_GSEC_SHAPE_D s = c.s;
    ASSERT_EQ(entry(s).result, 1) << s.strShape.str();
    s.dSize[c.nDim] = c.dBad;
    if (c.dBad == 1e308) s.dSize[9] = 1e308;  // W = D6 + D9 + D11 overflows
    expectNoOutline(s, 1, 2, s.strShape.str().c_str());
  }
}

TEST(PscEntry, TargetThatIsNotANumberGivesNoOutline) {
  // A NaN or infinite target used to move every vertex to NaN or infinity with the answer 1.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  ZYR_GSEC_SHAPE_D valu = girder("VALU", {});
  ZYR_GSEC_POLYGON tri = zyrtest::polygonOf({{0, 0}, {2, 0}, {2, 1}});
  valu.arOutPoly.Add(tri);
  for (const ZYR_GSEC_SHAPE_D& s : {box("1CEL"), tee(false), valu})
    for (auto [x0, y0] : {std::pair{kNaN, 0.0}, std::pair{0.0, kInf}, std::pair{-kInf, 1.0}}) {
      ASSERT_EQ(entry(s, 1, 2).result, 1) << s.strShape.str();
      const Outline o = entry(s, x0, y0);
      EXPECT_EQ(o.result, 0) << s.strShape.str() << " " << x0 << " " << y0;
      EXPECT_EQ(o.out.GetSize() + o.in.GetSize(), 0) << s.strShape.str();
    }
}

TEST(PscEntry, MoveThatOverflowsGivesNoOutline) {
  // Finite points that the move onto a finite target takes past the double range used to come
  // back with the answer 1 and vertices at infinity.
  ZYR_GSEC_SHAPE_D valu = girder("VALU", {});
  ZYR_GSEC_POLYGON tri = zyrtest::polygonOf({{0, 0}, {1.5e308, 0}, {1.5e308, 1}});
  valu.arOutPoly.Add(tri);
  ASSERT_EQ(entry(valu, 1, 2).result, 1);
  expectNoOutline(valu, 1e308, 0, "VALU");
  // Judged on the outline as it is moved: mirrored, a hole reaching down to -1.5e308 under an
  // outline 1 high comes up to 1.5e308 and the move to y0 = 1e308 takes it past the range
  // (judged before the mirror the move was finite, and the hole came back at infinity).
  ZYR_GSEC_SHAPE_D holed = girder("VALU", {});
  ZYR_GSEC_POLYGON square = zyrtest::polygonOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  ZYR_GSEC_POLYGON deep = zyrtest::polygonOf({{0, -1.5e308}, {1, -1.5e308}, {1, 0}});
  holed.arOutPoly.Add(square);
  holed.arInPoly.Add(deep);
  ASSERT_EQ(entry(holed, 0, 1e308).result, 1);
  holed.nMirror = 1;
  ASSERT_EQ(entry(holed, 0, 0).result, 1);
  expectNoOutline(holed, 0, 1e308, "VALU mirrored");
}

TEST(PscEntry, EveryDimensionNaNInTurnGivesNoOutlineOrAFiniteOne) {
  // A dimension a family does not read leaves its outline as it was; one it reads refuses it.
  const ZYR_GSEC_SHAPE_D records[] = {box("1CEL", 255), box("2CEL"), threeCell(0.125), tee(false, 0x1FF, 3),
                                      iGirder(0.5, 0.4, 0.3, 0.6, 0x1FF, 3)};
  for (const ZYR_GSEC_SHAPE_D& r : records)
    for (int k = 0; k < 60; ++k) {
      ZYR_GSEC_SHAPE_D s = r;
      s.dSize[k] = std::numeric_limits<double>::quiet_NaN();
      const Outline o = entry(s, 1, 2);
      if (o.result == 0) {
        EXPECT_EQ(o.out.GetSize(), 0) << s.strShape.str() << " " << k;
        continue;
      }
      EXPECT_TRUE(T::hasFiniteVertices(o.out) && T::hasFiniteVertices(o.in)) << s.strShape.str() << " " << k;
      for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isfinite(o.pos[i])) << s.strShape.str() << " " << k;
    }
}

TEST(PscEntry, ValuTakesTheRecordsPolygonsAndPlacesThem) {
  ZYR_GSEC_SHAPE_D s = girder("VALU", {});
  ZYR_GSEC_POLYGON outer, hole;
  for (auto [x, y] : {std::pair{2.0, 3.0}, {6.0, 3.0}, {6.0, 7.0}, {2.0, 7.0}}) {
    ZYR_GSEC_VERTEX v(x, y);
    outer.arVertex.Add(v);
  }
  for (auto [x, y] : {std::pair{3.0, 4.0}, {4.0, 4.0}, {4.0, 5.0}}) {
    ZYR_GSEC_VERTEX v(x, y);
    hole.arVertex.Add(v);
  }
  s.arOutPoly.Add(outer);
  s.arInPoly.Add(hole);
  const Outline o = entry(s, -1, -2);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.out.GetSize(), 1);
  ASSERT_EQ(o.in.GetSize(), 1);
  EXPECT_EQ(o.out[0].arVertex[0].dX, -1);
  EXPECT_EQ(o.out[0].arVertex[0].dY, -2);
  EXPECT_EQ(o.in[0].arVertex[0].dX, 0);
  EXPECT_EQ(o.in[0].arVertex[0].dY, -1);
  const double box[6] = {-1, -2, 3, -1, 2, -2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(o.pos[i], box[i]);
}

TEST(PscEntry, MirrorTurnsTheOutlineUpsideDown) {
  zyrtest::AssertRecorder asserts;
  ZYR_GSEC_SHAPE_D s = tee(false);
  const Outline plain = entry(s);
  s.nMirror = 1;
  const Outline mirrored = entry(s);
  ASSERT_EQ(mirrored.result, 1);
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_NEAR(netArea(mirrored.out, mirrored.in), netArea(plain.out, plain.in), 1e-12);
  // The wing tips' tops (first at the top) now lie on the box's bottom edge, placed on y0.
  const int n = 26;
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(mirrored.out[0].arVertex[i].dX, plain.out[0].arVertex[i].dX, 1e-12);
    EXPECT_NEAR(mirrored.out[0].arVertex[i].dY, 2.5 - plain.out[0].arVertex[i].dY, 1e-12);
  }
}

// ---- Dump ----

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

TEST(PscDump, WritesEveryPointNumberedOnce) {
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  const Lists l = build(box("1CEL"), 1);
  const std::vector<std::string> text = lines(zyrtest::readFile(dir.file("Sec_Psc_OutLine.txt")));
  ASSERT_EQ(text.size(), 1u + 36 + 20);
  EXPECT_EQ(text[0], "*NODE");
  for (int i = 0; i < 56; ++i) {
    const T_ZYR_SECT_POLYGON& p = i < 36 ? l.out[i] : l.in[i - 36];
    char expected[128];
    std::snprintf(expected, sizeof expected, " %d, %g, %g, %g ", i + 1, p.dX, p.dY, p.dZ);
    EXPECT_EQ(text[1 + i], expected);
  }
  EXPECT_EQ(text[8], " 8, 0, 4.66667, 4 ");

  // The next call replaces the file; an unknown code leaves the header alone.
  build(tee(true), 0);
  EXPECT_EQ(lines(zyrtest::readFile(dir.file("Sec_Psc_OutLine.txt"))).size(), 27u);
  zyrtest::AssertRecorder asserts;
  build(girder("VALU", {}), 0);
  EXPECT_EQ(zyrtest::readFile(dir.file("Sec_Psc_OutLine.txt")), "*NODE\n");
}

TEST(PscDump, NothingWrittenWithoutAnOutputFolder) {
  zyrtest::TempDir dir;
  const std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(dir.path());
  {
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", nullptr);
    const Lists l = build(box("1CEL"), 1);
    EXPECT_EQ(l.out.GetSize(), 36);  // the lists never depend on the dump
  }
  {
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", "");
    build(box("1CEL"), 1);
  }
  // A folder that cannot be written: skipped.
  {
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", (dir.path() + "/missing").c_str());
    EXPECT_EQ(build(box("1CEL"), 1).in.GetSize(), 20);
  }
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(PscDump, NoLinkIsFollowed) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("target.txt"), "keep");
  std::filesystem::create_symlink(dir.file("target.txt"), dir.file("Sec_Psc_OutLine.txt"));
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  EXPECT_EQ(build(box("1CEL"), 1).out.GetSize(), 36);
  EXPECT_EQ(zyrtest::readFile(dir.file("target.txt")), "keep");
}

}  // namespace
