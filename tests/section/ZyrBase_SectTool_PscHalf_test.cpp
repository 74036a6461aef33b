// Half girders cut along their axis ("PSCH") and solid girders with side notches ("PSCM"):
// areas by the shoelace formula against rectangles, trapezoids and the inscribed polygons of
// the voids and notches worked by hand, point counts, flags and fills, the mirrored side, and
// the refusals (no points; through the entry the answer 0 with empty arrays).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/section/PscGirderSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using namespace psctest;
using Values = CZyrBase_SectTool::PscValueArray;
using Flags = CZyrBase_SectTool::PscFlagArray;

const double kSin15 = std::sin(M_PI / 12.0);

// ---- PSCH ----

// Dimension index of dH1 .. dH16 and of dB1 .. dB14.
int H(int k) { return k <= 6 ? k - 1 : k + 5; }
int B(int k) { return k <= 6 ? k + 5 : k + 15; }

// The wing of every PSCH case: bottom half width 2, web top 0.5 further out at height 4, wing 3
// long rising 0.5 to its tip, tip 0.5 high, so that F is at (5.5, 5). The break values place
// W at (2.75, 2), A2 at (4.5, 4) and A1 at (3.5, 4.25) when their bits are on. The axis is 5
// high for the solid and every void, which makes the top level.
ZYR_GSEC_SHAPE_D psch(int nSide, int nType, int nBits = 0) {
  ZYR_GSEC_SHAPE_D s = girder("PSCH",
                              {{B(6), 2}, {B(4), 0.5}, {H(5), 4}, {B(1), 3}, {H(2), 0.5}, {H(1), 0.5}, {B(5), 0.75},
                               {H(6), 2}, {B(2), 1}, {H(3), 0.5}, {B(3), 2}, {H(4), 0.25}},
                              {{1, nBits}, {2, nSide}, {3, nType}});
  if (nType == 0) s.dSize[H(7)] = 5;
  if (nType == 1) {
    // A void of diameter 2 on the axis, 1 above the bottom and 2 below the top.
    s.dSize[H(16)] = 1;
    s.dSize[H(11)] = 2;
    s.dSize[H(7)] = 2;
  }
  if (nType == 2) {
    // V8 (0, 1), V5 (1, 1.5), V3 (1, 3.5), V0 (0, 4); the top 1 above V0.
    s.dSize[H(16)] = 1;
    s.dSize[H(13)] = 0.5;
    s.dSize[H(11)] = 2;
    s.dSize[H(8)] = 0.5;
    s.dSize[H(7)] = 1;
    s.dSize[B(7)] = 1;
    s.dSize[B(11)] = 1;
  }
  return s;
}

// The half of the solid: web trapezoid 2 to 2.5 wide over 4, the 2.5 x 1 block above it and the
// wing 3 long, 1 deep at the web and 0.5 at the tip.
const double kPschSolidArea = (2 + 2.5) / 2 * 4 + 2.5 * 1 + (1 + 0.5) / 2 * 3;

TEST(PschOutline, SolidHalfAreaAndPoints) {
  const Outline o = entry(psch(1, 0));
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.out.GetSize(), 1);
  EXPECT_EQ(o.in.GetSize(), 0);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 14);
  EXPECT_NEAR(netArea(o.out, o.in), kPschSolidArea, 1e-12);

  const Lists l = build(psch(1, 0), 0);
  ASSERT_EQ(l.out.GetSize(), 14);
  EXPECT_EQ(l.in.GetSize(), 0);
  EXPECT_EQ(flagged(l.out), (std::vector<int>{0, 1, 3, 6, 7, 11}));
  // Break points off: W midway up the web, A1 and A2 the thirds of the wing's underside.
  expectBetween(l.out[2], l.out[1], l.out[3], 1, 2, "W");
  expectBetween(l.out[4], l.out[3], l.out[6], 1, 3, "A1");
  expectBetween(l.out[5], l.out[3], l.out[6], 2, 3, "A2");
  // Feet on the level top, the axis top and its thirds.
  expectAt(l.out[8], l.out[5].dY, 5, "foot of A2");
  expectAt(l.out[10], 2.5, 5, "foot of T");
  expectAt(l.out[11], 0, 5, "axis top");
  expectAt(l.out[12], 0, 10.0 / 3, "axis at two thirds");
  expectAt(l.out[13], 0, 5.0 / 3, "axis at one third");
}

TEST(PschOutline, BreakPointsOfTheWing) {
  // W on: the web bends out to (2.75, 2), adding the triangle B, W, T of area 1.
  const Lists w = build(psch(1, 0, 4), 0);
  expectAt(w.out[2], 2.75, 2, "W given");
  EXPECT_EQ(flagged(w.out), (std::vector<int>{0, 1, 2, 3, 6, 7, 11}));
  EXPECT_NEAR(netArea(entry(psch(1, 0, 4)).out, Polys()), kPschSolidArea + 1, 1e-12);
  // A2 alone: A1 midway between T and A2; the underside drops to A2, adding the triangle T,
  // A2, E of area 0.5.
  const Lists a2 = build(psch(1, 0, 1), 0);
  expectAt(a2.out[5], 4.5, 4, "A2 given");
  expectBetween(a2.out[4], a2.out[3], a2.out[5], 1, 2, "A1 midway");
  EXPECT_EQ(a2.out[5].nFlag, 1);
  EXPECT_EQ(a2.out[4].nFlag, 0);
  EXPECT_NEAR(netArea(entry(psch(1, 0, 1)).out, Polys()), kPschSolidArea + 0.5, 1e-12);
  // A1 alone: A2 midway between A1 and E.
  const Lists a1 = build(psch(1, 0, 2), 0);
  expectAt(a1.out[4], 3.5, 4.25, "A1 given");
  expectBetween(a1.out[5], a1.out[4], a1.out[6], 1, 2, "A2 midway");
}

TEST(PschOutline, CircularVoidTakesTheInscribedHalfPolygon) {
  const Outline o = entry(psch(1, 1));
  ASSERT_EQ(o.result, 1);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 35);
  // 12 chords of 15 degrees of a void of radius 1.
  EXPECT_NEAR(netArea(o.out, o.in), kPschSolidArea - 6 * kSin15, 1e-12);

  const Lists l = build(psch(1, 1), 0);
  ASSERT_EQ(l.out.GetSize(), 35);
  EXPECT_EQ(flagged(l.out), (std::vector<int>{0, 6, 8, 11, 12, 21, 22, 34}));
  expectAt(l.out[22], 0, 3, "void top");
  expectAt(l.out[28], 1, 2, "widest point of the void");
  expectAt(l.out[34], 0, 1, "void bottom");
  // Feet below and above the arc points that face the bottom and the top.
  expectAt(l.out[1], l.out[33].dY, 0, "foot of 33");
  expectAt(l.out[5], l.out[29].dY, 0, "foot of 29");
  expectAt(l.out[16], l.out[27].dY, 5, "foot of 27");
  expectAt(l.out[20], l.out[23].dY, 5, "foot of 23");
  expectAt(l.out[23], std::sin(M_PI / 12), 2 + std::cos(M_PI / 12), "first arc point at 15 degrees");

  // A void of no size: its points all meet at (0, 1), the half keeps its 35 points.
  ZYR_GSEC_SHAPE_D s = psch(1, 1);
  s.dSize[H(11)] = 0;
  s.dSize[H(7)] = 4;
  const Lists none = build(s, 0);
  ASSERT_EQ(none.out.GetSize(), 35);
  for (int i = 22; i <= 34; ++i) expectAt(none.out[i], 0, 1, "void of no size");
}

TEST(PschOutline, PolygonalVoid) {
  // Half void: trapezoid 3 high on the axis, 2 at u = 1.
  const Outline o = entry(psch(1, 2));
  ASSERT_EQ(o.result, 1);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 26);
  EXPECT_NEAR(netArea(o.out, o.in), kPschSolidArea - (3 + 2) / 2.0, 1e-12);

  const Lists l = build(psch(1, 2), 0);
  ASSERT_EQ(l.out.GetSize(), 26);
  EXPECT_EQ(flagged(l.out), (std::vector<int>{0, 3, 5, 8, 9, 16, 17, 20, 22, 25}));
  expectBetween(l.out[18], l.out[17], l.out[20], 1, 3, "V1");
  expectBetween(l.out[19], l.out[17], l.out[20], 2, 3, "V2");
  expectBetween(l.out[21], l.out[20], l.out[22], 1, 2, "V4");
  expectBetween(l.out[23], l.out[22], l.out[25], 1, 3, "V6");
  expectBetween(l.out[24], l.out[22], l.out[25], 2, 3, "V7");
  expectAt(l.out[1], l.out[24].dY, 0, "foot of V7");
  expectAt(l.out[13], 1, 5, "foot of V3");
  expectAt(l.out[15], l.out[18].dY, 5, "foot of V1");

  // V4 given at (1.25, 2.5): the void's side bends out by a triangle of area 0.25.
  ZYR_GSEC_SHAPE_D s = psch(1, 2, 32);
  s.dSize[B(10)] = 1.25;
  s.dSize[H(12)] = 1;
  EXPECT_NEAR(netArea(entry(s).out, Polys()), kPschSolidArea - 2.5 - 0.25, 1e-12);
  // V1 and V2 given at (0.25, 3.75) and (0.75, 3.5): the void's top runs (0, 4), V1, V2, (1, 3.5)
  // over its bottom 1 + u / 2, a half void of 0.25 * 3.875 + 0.5 * 3.625 + 0.25 * 3.5 - 1.25.
  s = psch(1, 2, 8 | 16);
  s.dSize[B(8)] = 0.25;
  s.dSize[H(9)] = 0.25;
  s.dSize[B(9)] = 0.75;
  s.dSize[H(10)] = 0.5;
  const Lists v12 = build(s, 0);
  expectAt(v12.out[18], 0.25, 3.75, "V1 given");
  expectAt(v12.out[19], 0.75, 3.5, "V2 given");
  EXPECT_NEAR(netArea(entry(s).out, Polys()), kPschSolidArea - (0.25 * 3.875 + 0.5 * 3.625 + 0.25 * 3.5 - 1.25),
              1e-12);
  // V6 alone: V7 midway between V6 and V8.
  s = psch(1, 2, 64);
  s.dSize[B(13)] = 0.75;
  s.dSize[H(15)] = 0.25;
  const Lists v6 = build(s, 0);
  expectAt(v6.out[23], 0.75, 1.25, "V6 given");
  expectBetween(v6.out[24], v6.out[23], v6.out[25], 1, 2, "V7 midway");
  // V7 alone at (0.5, 1.5): V6 midway between V5 and V7, flagged 0; the bottom runs level from
  // V5 to V7 and then down to V8, a half void of 1.3125 + 1.0625.
  s = psch(1, 2, 128);
  s.dSize[B(12)] = 0.5;
  s.dSize[H(14)] = 0.5;
  const Lists v7 = build(s, 0);
  expectAt(v7.out[24], 0.5, 1.5, "V7 given");
  expectBetween(v7.out[23], v7.out[22], v7.out[24], 1, 2, "V6 midway");
  EXPECT_EQ(v7.out[24].nFlag, 1);
  EXPECT_EQ(v7.out[23].nFlag, 0);
  expectAt(v7.out[1], 0.5, 0, "foot of V7");
  EXPECT_NEAR(netArea(entry(s).out, Polys()), kPschSolidArea - 2.375, 1e-12);
  // V2 alone: V1 midway between V0 and V2.
  s = psch(1, 2, 16);
  s.dSize[B(9)] = 0.75;
  s.dSize[H(10)] = 0.5;
  const Lists v2 = build(s, 0);
  expectAt(v2.out[19], 0.75, 3.5, "V2 given");
  expectBetween(v2.out[18], v2.out[17], v2.out[19], 1, 2, "V1 midway");
}

TEST(PschOutline, VoidedHalvesRunOnAlongTheirBottom) {
  // Voids that come closer to the web than the bottom is wide, the web leaning out above them:
  // a round void of radius 2.1 about (0, 2.55), 0.2 clear of the web face from (2, 0) to
  // (2.5, 4), whose points at 105 to 165 degrees have their feet on the bottom out to 2.03;
  // and a polygonal void with its lower corner V5 at (2.1, 2) and the haunch point V6 given at
  // (2.02, 1.2), 0.13 clear of the web face.
  ZYR_GSEC_SHAPE_D round = psch(1, 1);
  round.dSize[H(11)] = 4.2;
  round.dSize[H(16)] = 0.45;
  round.dSize[H(7)] = 0.35;
  ZYR_GSEC_SHAPE_D poly = psch(1, 2, 64);
  poly.dSize[H(16)] = 0.5;
  poly.dSize[H(13)] = 1.5;
  poly.dSize[H(11)] = 1.5;
  poly.dSize[B(7)] = 2.1;
  poly.dSize[B(11)] = 2.1;
  poly.dSize[B(13)] = 2.02;
  poly.dSize[H(15)] = 0.7;
  for (ZYR_GSEC_SHAPE_D s : {round, poly})
    for (int nSide : {0, 1}) {
      s.nPscOption[2] = nSide;
      const Outline o = entry(s);
      ASSERT_EQ(o.result, 1);
      const char* what = s.nPscOption[3] == 1 ? "round void" : "polygonal void";
      EXPECT_EQ(runsBackAt(o.out[0]), -1) << what << ", side " << nSide;
      EXPECT_FALSE(zyrtest::crossesItself(o.out[0])) << what << ", side " << nSide;
    }
  // The feet stop at the bottom corner B.
  const Lists l = build(round, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_LE(l.out[i].dY, 2.0) << i;
  expectAt(l.out[1], l.out[33].dY, 0, "foot of 33, short of B");
}

TEST(PschOutline, SideZeroIsTheMirrorImage) {
  for (int nType = 0; nType < 3; ++nType) {
    const Lists left = build(psch(0, nType, 7), 0);
    const Lists right = build(psch(1, nType, 7), 0);
    ASSERT_EQ(left.out.GetSize(), right.out.GetSize()) << nType;
    ASSERT_GT(left.out.GetSize(), 0) << nType;
    for (int i = 0; i < left.out.GetSize(); ++i) {
      EXPECT_NEAR(left.out[i].dY, -right.out[i].dY, 1e-12) << nType << " point " << i;
      EXPECT_EQ(left.out[i].dZ, right.out[i].dZ) << nType << " point " << i;
      EXPECT_EQ(left.out[i].nFlag, right.out[i].nFlag) << nType << " point " << i;
    }
  }
}

TEST(PschOutline, Refusals) {
  // A bottom line without length refuses the voided halves; the solid builds on it.
  for (int nType : {1, 2}) {
    ZYR_GSEC_SHAPE_D s = psch(1, nType);
    s.dSize[B(6)] = 0.5e-15;
    EXPECT_EQ(build(s, 0).out.GetSize(), 0) << nType;
    s.nPscOption[3] = 0;
    s.dSize[H(7)] = 5;
    EXPECT_EQ(build(s, 0).out.GetSize(), 14) << nType;
  }
  // F on the axis top: the solid's top line has no direction.
  const ZYR_GSEC_SHAPE_D onAxis = girder("PSCH", {{H(5), 4}, {H(2), 0.5}, {H(1), 0.5}, {H(7), 5}}, {{2, 1}});
  EXPECT_EQ(build(onAxis, 0).out.GetSize(), 0);

  zyrtest::AssertRecorder asserts;
  ZYR_GSEC_SHAPE_D side2 = psch(1, 0);
  side2.nPscOption[2] = 2;
  ZYR_GSEC_SHAPE_D type3 = psch(1, 0);
  type3.nPscOption[3] = 3;
  EXPECT_EQ(build(side2, 0).out.GetSize(), 0);
  EXPECT_EQ(build(type3, 0).out.GetSize(), 0);
  EXPECT_EQ(asserts.count(), 2);

  ZYR_GSEC_SHAPE_D voidNoBottom = psch(0, 1);
  voidNoBottom.dSize[B(6)] = 0;
  for (const ZYR_GSEC_SHAPE_D& s : {voidNoBottom, onAxis, side2, type3}) expectNoOutline(s, 2, 3, "PSCH");
}

// ---- PSCM ----

// Left side values h1 .. h9 (dims 1-9), b1 .. b6 (10-15); right side 16-24, 25-30.
struct PscmSideValues {
  double h[9];
  double b[6];
};
void pscmSide(ZYR_GSEC_SHAPE_D& s, int nSide, const PscmSideValues& v) {
  for (int k = 0; k < 9; ++k) s.dSize[(nSide == 0 ? 1 : 16) + k] = v.h[k];
  for (int k = 0; k < 6; ++k) s.dSize[(nSide == 0 ? 10 : 25) + k] = v.b[k];
}

// Plain: a face h1 high at half width b2.
PscmSideValues plain(double h1, double b2) { return {{h1}, {0, b2}}; }
// Semicircular notch of diameter 1 between faces 1 high, half width 2: 3 high.
const PscmSideValues kRound = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 2}};
// Sloped notch: faces 0.5 high above and below it, slopes 0.5 high out to a back face 1 high at
// u = 1.5, half width 2: 3 high. The break values (used when switched on): k1 at 0.5 in and
// 0.25 down (on the back face's line), k4 at 0.25 in and 0.25 up (on the lower slope).
const PscmSideValues kTrap = {{0.5, 0.5, 0.25, 0.1, 1, 0.5, 0.25, 0.4, 0.5}, {1.5, 2, 0.5, 0.1, 0.25, 0.4}};

ZYR_GSEC_SHAPE_D pscm(int nLeft, const PscmSideValues& left, int nRight, const PscmSideValues& right,
                      int nBits = 0, double dHc = 0) {
  ZYR_GSEC_SHAPE_D s = girder("PSCM", {{0, dHc}}, {{1, nBits}, {2, nLeft}, {3, nRight}});
  pscmSide(s, 0, left);
  pscmSide(s, 1, right);
  return s;
}

TEST(PscmOutline, TwoPlainSides) {
  const ZYR_GSEC_SHAPE_D s = pscm(0, plain(2, 1), 0, plain(3, 1));
  const Lists l = build(s, 0);
  ASSERT_EQ(l.out.GetSize(), 8);
  EXPECT_EQ(l.in.GetSize(), 0);
  const double uv[8][2] = {{0, 0}, {-1, 0}, {-1, 2}, {0, 2.5}, {0, 2.5}, {1, 3}, {1, 0}, {0, 0}};
  for (int i = 0; i < 8; ++i) expectAt(l.out[i], uv[i][0], uv[i][1], "plain sides");
  EXPECT_EQ(flagged(l.out), (std::vector<int>{1, 2, 5, 6}));
  // Two trapezoids: 2 to 2.5 and 2.5 to 3 high, 1 wide each.
  const Outline o = entry(s);
  ASSERT_EQ(o.result, 1);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 8);
  EXPECT_NEAR(netArea(o.out, o.in), 5, 1e-12);

  // A given centre height holds whatever the sides, and both axis tops are corners.
  const Lists crown = build(pscm(0, plain(2, 1), 0, plain(3, 1), 1, 4), 0);
  expectAt(crown.out[3], 0, 4, "given centre height");
  EXPECT_EQ(flagged(crown.out), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(PscmOutline, NotchedSidesTakeTheirNotches) {
  // Left semicircle of radius 0.5 (12 chords of 15 degrees), right trapezoid 2 high at the
  // face, 1 at the back, 0.5 deep.
  const Outline o = entry(pscm(1, kRound, 2, kTrap));
  ASSERT_EQ(o.result, 1);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 23 + 16);
  EXPECT_NEAR(netArea(o.out, o.in), 12 - 6 * 0.25 * kSin15 - (2 + 1) / 2.0 * 0.5, 1e-12);

  const Lists l = build(pscm(1, kRound, 2, kTrap), 0);
  ASSERT_EQ(l.out.GetSize(), 39);
  // The left half to its axis top, then the right half backwards from its axis top.
  expectAt(l.out[22], 0, 3, "left axis top");
  expectAt(l.out[23], 0, 3, "right axis top");
  expectAt(l.out[38], 0, 0, "ends on the first point");
  expectAt(l.out[5], -2, 1, "lower end of the left notch");
  expectAt(l.out[11], -1.5, 1.5, "deepest point of the semicircle");
  EXPECT_NEAR(l.out[6].dY, -(2 - 0.5 * std::sin(M_PI / 12)), 1e-12);
  expectAt(l.out[1], l.out[8].dY, 0, "foot of point 8");
  // Right half: list position 38 - i holds its point i. Switched-off breaks: thirds.
  expectAt(l.out[38 - 7], 1.5, 1, "back face bottom");
  expectBetween(l.out[38 - 5], l.out[38 - 4], l.out[38 - 7], 1, 3, "point 5");
  expectBetween(l.out[38 - 6], l.out[38 - 4], l.out[38 - 7], 2, 3, "point 6");
  expectBetween(l.out[38 - 9], l.out[38 - 8], l.out[38 - 11], 1, 3, "point 9");
  expectBetween(l.out[38 - 10], l.out[38 - 8], l.out[38 - 11], 2, 3, "point 10");
  for (int i : {5, 6, 9, 10}) EXPECT_EQ(l.out[38 - i].nFlag, 0) << i;

  // Both sides semicircular: 23 + 23.
  EXPECT_EQ(build(pscm(1, kRound, 1, kRound), 0).out.GetSize(), 46);
}

TEST(PscmOutline, BreakPointsOfTheSlopedNotch) {
  // k1 on (right bit 5): point 10 given at (1.5, 2.25), point 9 midway from 8; the upper slope
  // then starts 0.25 higher on the back face's line, the notch 0.0625 larger.
  const ZYR_GSEC_SHAPE_D s = pscm(0, plain(3, 2), 2, kTrap, 32);
  const Lists l = build(s, 0);
  ASSERT_EQ(l.out.GetSize(), 4 + 16);
  const int r0 = 19;  // list position of the right half's point 0
  expectAt(l.out[r0 - 10], 1.5, 2.25, "point 10 given");
  EXPECT_EQ(l.out[r0 - 10].nFlag, 1);
  expectBetween(l.out[r0 - 9], l.out[r0 - 8], l.out[r0 - 10], 1, 2, "point 9 midway");
  EXPECT_NEAR(netArea(entry(s).out, Polys()), 12 - (2 + 1.25) / 2 * 0.5, 1e-12);
  // k4 on (right bit 8): point 5 given, point 6 midway between 5 and 7.
  const Lists k4 = build(pscm(0, plain(3, 2), 2, kTrap, 256), 0);
  expectAt(k4.out[r0 - 5], 1.75, 0.75, "point 5 given");
  expectBetween(k4.out[r0 - 6], k4.out[r0 - 5], k4.out[r0 - 7], 1, 2, "point 6 midway");
  // Left bits 1-4 switch the same points of the left side.
  const Lists left = build(pscm(2, kTrap, 0, plain(3, 2), 2), 0);
  expectAt(left.out[10], -1.5, 2.25, "left point 10 given");
}

TEST(PscmOutline, SidesMirrorAndNotchesWithoutSize) {
  const Lists l = build(pscm(2, kTrap, 2, kTrap), 0);
  ASSERT_EQ(l.out.GetSize(), 32);
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(l.out[i].dY, -l.out[31 - i].dY, 1e-12) << i;
    EXPECT_NEAR(l.out[i].dZ, l.out[31 - i].dZ, 1e-12) << i;
    EXPECT_EQ(l.out[i].nFlag, l.out[31 - i].nFlag) << i;
  }
  // A semicircle of no diameter: the arc falls on (b2, h9), the outline is still written.
  PscmSideValues flat = kRound;
  flat.h[4] = 0;
  flat.h[0] = 2;
  const Lists none = build(pscm(1, flat, 0, plain(3, 2)), 0);
  ASSERT_EQ(none.out.GetSize(), 27);
  for (int i = 6; i <= 16; ++i) expectAt(none.out[i], -2, 1, "arc of no size");
}

TEST(PscmOutline, NotchedSidesUnderACrownRunOnAlongTheTop) {
  // Sides 1.8 high and 0.4 wide whose notch lies 0.8 below the top corner, under a top that
  // rises 0.02 (5 percent) to the axis: a round notch of radius 0.15 whose upper points stand
  // 0.039 to 0.106 in from the face, and a sloped notch with the break point k1 at 0.03 in.
  // Their feet on the top move out along the crown by about 0.04.
  const PscmSideValues round = {{0.8, 0, 0, 0, 0.3, 0, 0, 0, 0.7}, {0, 0.4}};
  const PscmSideValues trap = {{0.8, 0.1, 0.02, 0.067, 0.2, 0.1, 0, 0, 0.6}, {0.25, 0.4, 0.03, 0.1}};
  for (int nType : {1, 2}) {
    const PscmSideValues& v = nType == 1 ? round : trap;
    const Outline o = entry(pscm(nType, v, nType, v, 1 | 2 | 4 | 32 | 64, 1.82));
    ASSERT_EQ(o.result, 1) << nType;
    EXPECT_EQ(runsBackAt(o.out[0]), -1) << "side type " << nType;
    EXPECT_FALSE(zyrtest::crossesItself(o.out[0])) << "side type " << nType;
  }
}

TEST(PscmOutline, Refusals) {
  // The centre height 0 with a notched side: its axis line has no length.
  const ZYR_GSEC_SHAPE_D given0 = pscm(1, kRound, 0, plain(3, 2), 1, 0);
  // No centre height and half widths that cancel: Zc = 0 as well.
  const ZYR_GSEC_SHAPE_D cancel = pscm(2, kTrap, 0, plain(3, -2));
  EXPECT_EQ(build(given0, 0).out.GetSize(), 0);
  EXPECT_EQ(build(cancel, 0).out.GetSize(), 0);
  // Two plain sides build on it, both axis tops at (0, 0).
  const Lists plainSides = build(pscm(0, plain(3, 2), 0, plain(3, -2)), 0);
  ASSERT_EQ(plainSides.out.GetSize(), 8);
  expectAt(plainSides.out[3], 0, 0, "axis top at 0");
  expectAt(plainSides.out[4], 0, 0, "axis top at 0");

  zyrtest::AssertRecorder asserts;
  const ZYR_GSEC_SHAPE_D left3 = pscm(3, kRound, 0, plain(3, 2));
  const ZYR_GSEC_SHAPE_D right3 = pscm(0, plain(3, 2), 3, kRound);
  EXPECT_EQ(build(left3, 0).out.GetSize(), 0);
  EXPECT_EQ(build(right3, 0).out.GetSize(), 0);
  EXPECT_EQ(asserts.count(), 2);

  for (const ZYR_GSEC_SHAPE_D& s : {given0, cancel, left3, right3}) expectNoOutline(s, 0, 0, "PSCM");
}

// ---- Failed halves ----

TEST(PscHalfGenerators, AFailedHalfEmptiesAllThreeLists) {
  using HalfFn = void (*)(int, const ZYR_GSEC_SHAPE_D&, Values&, Values&, Flags&);
  ZYR_GSEC_SHAPE_D noBottom = psch(1, 1);
  noBottom.dSize[B(6)] = 0;
  ZYR_GSEC_SHAPE_D polyNoBottom = psch(1, 2);
  polyNoBottom.dSize[B(6)] = 0;
  const struct {
    const char* what;
    HalfFn gen;
    ZYR_GSEC_SHAPE_D shape;
  } cases[] = {
      {"PSCH solid, F on the axis top", &T::MakePscPSCH_Solid,
       girder("PSCH", {{H(5), 4}, {H(2), 0.5}, {H(1), 0.5}, {H(7), 5}})},
      {"PSCH circular void, no bottom", &T::MakePscPSCH_CircleVoid, noBottom},
      {"PSCH polygonal void, no bottom", &T::MakePscPSCH_PolygonVoid, polyNoBottom},
      {"PSCM semicircular notch, Zc 0", &T::MakePscPSCM_RoundNotchSide, pscm(1, kRound, 1, kRound, 1, 0)},
      {"PSCM sloped notch, Zc 0", &T::MakePscPSCM_TrapNotchSide, pscm(2, kTrap, 2, kTrap, 1, 0)},
  };
  for (const auto& c : cases)
    for (int nSide = 0; nSide < 2; ++nSide) {
      Values y, z;
      Flags f;
      f.SetSize(5);  // whatever the lists held before
      c.gen(nSide, c.shape, y, z, f);
      EXPECT_EQ(y.GetSize(), 0) << c.what;
      EXPECT_EQ(z.GetSize(), 0) << c.what;
      EXPECT_EQ(f.GetSize(), 0) << c.what;
    }
}

}  // namespace
