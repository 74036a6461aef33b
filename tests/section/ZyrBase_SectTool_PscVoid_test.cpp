// Voided girders built from two halves ("PSCB", "CMPW"): areas by the shoelace formula against
// plates and trapezoids less the inscribed polygons of the voids worked by hand, the web band's
// width against t * m0 * (1 + m2) / (1 + m1), point counts and orders of the joined rings, the
// entry's rows, and the refusals (no points; through the entry the answer 0 with empty arrays).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/section/PscGirderSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using namespace psctest;
using Values = CZyrBase_SectTool::PscValueArray;
using Flags = CZyrBase_SectTool::PscFlagArray;

const double kSin15 = std::sin(M_PI / 12.0);

// ---- PSCB ----

// One side: upper part 1, sloped part 1 (running 0.5 in), vertical face 2, half top width 4,
// half bottom width 3; the chamfer (used when its bit is on) 0.25 high and 0.5 wide; the
// polygonal void's top 0.5 wide, its haunch 0.5 by 0.5, its lower side point 0.5 up at u = 1.
const double kSide[13] = {1, 1, 2, 4, 0.5, 3, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 1};

// Void 2 (diameter or height), its bottom 1 up; an off-centre void of diameter 1 at 0.5 from
// the axis when bTwin.
ZYR_GSEC_SHAPE_D pscb(int nSubtype, int nOpt3, int nBits = 0, bool bTwin = false) {
  ZYR_GSEC_SHAPE_D s = girder("PSCB", {{0, bTwin ? 1.0 : 2.0}, {1, 1}, {15, 0.5}},
                              {{1, nBits}, {2, nSubtype}, {3, nOpt3}});
  for (int k = 0; k < 13; ++k) s.dSize[2 + k] = s.dSize[16 + k] = kSide[k];
  return s;
}

// Half of the solid girder: the 3 x 2 block, the trapezoid 3 to 2.5 wide over 1, then the
// trapezoid 2.5 to 4 wide over 1 up to the level top.
const double kPscbHalfArea = 3 * 2 + (3 + 2.5) / 2 + (2.5 + 4) / 2;

TEST(PscbOutline, SingleHalfWithItsVoidOpenedOnTheAxis) {
  for (int nSide : {0, 1}) {
    const Outline o = entry(pscb(0, nSide));
    ASSERT_EQ(o.result, 1) << nSide;
    ASSERT_EQ(o.out.GetSize(), 1) << nSide;
    EXPECT_EQ(o.in.GetSize(), 0) << nSide;
    EXPECT_EQ(o.out[0].arVertex.GetSize(), 30) << nSide;
    // Less the half of a void of radius 1 inscribed by 12 chords of 15 degrees.
    EXPECT_NEAR(netArea(o.out, o.in), kPscbHalfArea - 6 * kSin15, 1e-12) << nSide;
  }
  const Lists left = build(pscb(0, 0), 0);
  const Lists right = build(pscb(0, 1), 0);
  ASSERT_EQ(right.out.GetSize(), 30);
  ASSERT_EQ(left.out.GetSize(), 30);
  EXPECT_EQ(right.in.GetSize(), 0);
  for (int i = 0; i < 30; ++i) {
    EXPECT_NEAR(left.out[i].dY, -right.out[i].dY, 1e-12) << i;
    EXPECT_EQ(left.out[i].dZ, right.out[i].dZ) << i;
    EXPECT_EQ(left.out[i].nFlag, right.out[i].nFlag) << i;
  }
  EXPECT_EQ(flagged(right.out), (std::vector<int>{0, 6, 7, 8, 10, 16, 17, 29}));
  expectAt(right.out[16], 0, 4, "top centre at the side's height");
  expectAt(right.out[17], 0, 3, "void top");
  expectAt(right.out[23], 1, 2, "widest point of the void");
  EXPECT_NEAR(right.out[29].dY, 0, 1e-15);
  EXPECT_NEAR(right.out[29].dZ, 1, 1e-15);
  expectAt(right.out[1], right.out[28].dY, 0, "foot of 28");
  expectAt(right.out[5], 2.5, 0, "foot of 8");
  expectAt(right.out[11], right.out[22].dY, 4, "foot of 22");
  expectBetween(right.out[9], right.out[8], right.out[10], 1, 2, "chamfer off: midpoint");

  // Through the entry: option 3 = 1 reads the list forwards, 0 backwards, so the two give the
  // same vertices in opposite orders (here mirrored as well).
  const Outline o1 = entry(pscb(0, 1)), o0 = entry(pscb(0, 0));
  EXPECT_NEAR(o1.out[0].arVertex[0].dX - o1.pos[3], 0, 1e-12);  // the bottom centre, leftmost
  EXPECT_NEAR(o0.out[0].arVertex[29].dX - o0.pos[2], 0, 1e-12);  // the bottom centre, rightmost
}

TEST(PscbOutline, ChamferBitsAndTheWorkedExample) {
  // Bit 0 chamfers the first side, bit 1 the second: the chamfer point pokes 1/12 above the
  // straight top of the sloped part and takes a triangle of area 0.0625.
  const Lists left = build(pscb(0, 0, 1), 0);
  expectAt(left.out[9], -3.5, 3.75, "left chamfer");
  EXPECT_EQ(left.out[9].nFlag, 1);
  const Lists right = build(pscb(0, 1, 1), 0);
  expectBetween(right.out[9], right.out[8], right.out[10], 1, 2, "no right chamfer");
  EXPECT_EQ(right.out[9].nFlag, 0);
  EXPECT_NEAR(netArea(entry(pscb(0, 1, 2)).out, Polys()), kPscbHalfArea - 0.0625 - 6 * kSin15, 1e-12);

  // The half of the worked example: side 1, own height, mask 1.
  ZYR_GSEC_SHAPE_D s = girder("PSCB", {{0, 600}, {1, 300}}, {{1, 1}});
  const double side2[8] = {320, 380, 520, 1100, 170, 950, 90, 110};
  for (int k = 0; k < 8; ++k) s.dSize[16 + k] = side2[k];
  Values y, z;
  Flags f;
  T::MakePscHalf_PSCB(1, s, y, z, f, 1);
  ASSERT_EQ(y.GetSize(), 30);
  const double pts[][3] = {{6, 950, 0},   {7, 950, 520},  {8, 780, 900},
                           {9, 940, 1060}, {10, 1100, 1220}, {17, 0, 900}, {23, 300, 600}};
  for (const auto& p : pts) {
    EXPECT_NEAR(y[static_cast<int>(p[0])], p[1], 1e-9) << p[0];
    EXPECT_NEAR(z[static_cast<int>(p[0])], p[2], 1e-9) << p[0];
  }
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(y[i], y[29 - i], 1e-9) << i;
    EXPECT_EQ(z[i], 0) << i;
  }
}

TEST(PscbOutline, TwoHalvesShareARoundVoid) {
  const Outline o = entry(pscb(1, 1));
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.out.GetSize(), 1);
  ASSERT_EQ(o.in.GetSize(), 1);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 34);
  EXPECT_EQ(o.in[0].arVertex.GetSize(), 26);
  EXPECT_NEAR(netArea(o.out, Polys()), 2 * kPscbHalfArea, 1e-12);
  EXPECT_NEAR(netArea(o.out, o.in), 2 * kPscbHalfArea - 12 * kSin15, 1e-12);

  const Lists l = build(pscb(1, 1), 0);
  ASSERT_EQ(l.out.GetSize(), 34);
  ASSERT_EQ(l.in.GetSize(), 26);
  // Left half forwards, right half backwards, meeting on the axis top; the void likewise.
  expectAt(l.out[16], 0, 4, "left top centre");
  expectAt(l.out[17], 0, 4, "right top centre");
  expectAt(l.out[6], -3, 0, "left bottom corner");
  expectAt(l.out[27], 3, 0, "right bottom corner");
  expectAt(l.in[0], 0, 3, "void top, left");
  expectAt(l.in[6], -1, 2, "void, left widest");
  expectAt(l.in[19], 1, 2, "void, right widest");
  expectAt(l.in[25], 0, 3, "void top, right");

  // Sides of different heights (4 and 5): both top centres at the mean, 4.5.
  ZYR_GSEC_SHAPE_D s = pscb(1, 1);
  s.dSize[16] = 2;
  const Lists mean = build(s, 0);
  expectAt(mean.out[16], 0, 4.5, "left top centre at the mean");
  expectAt(mean.out[17], 0, 4.5, "right top centre at the mean");
  expectAt(mean.out[10], -4, 4, "left top corner");
  expectAt(mean.out[23], 4, 5, "right top corner");
}

TEST(PscbOutline, TwoHalvesShareAPolygonalVoid) {
  const Outline o = entry(pscb(1, 2));
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.in.GetSize(), 1);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 22);
  EXPECT_EQ(o.in[0].arVertex.GetSize(), 10);
  // Half void (0, 3), (0.5, 3), (1, 2.5), (1, 1.5), (0, 1): 0.9375 over u 0 to 0.5 and
  // 0.6875 over u 0.5 to 1.
  EXPECT_NEAR(netArea(o.out, o.in), 2 * kPscbHalfArea - 2 * (0.9375 + 0.6875), 1e-12);
  const Lists l = build(pscb(1, 2), 0);
  expectAt(l.in[2], -1, 2.5, "left haunch");
  expectAt(l.in[4], 0, 1, "void bottom, left");
  expectAt(l.in[5], 0, 1, "void bottom, right");
  expectAt(l.out[8], -1, 4, "foot of the haunch on the top");
  expectAt(l.out[1], -1, 0, "foot of the lower side point on the bottom");
}

TEST(PscbOutline, TwoHalvesEachWithItsOwnVoid) {
  const Outline o = entry(pscb(2, 0, 0, true));
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.in.GetSize(), 2);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 50);
  EXPECT_EQ(o.in[0].arVertex.GetSize(), 24);
  EXPECT_EQ(o.in[1].arVertex.GetSize(), 24);
  // Two 24-gons of radius 0.5: 12 r^2 sin 15 degrees each.
  EXPECT_NEAR(netArea(o.out, o.in), 2 * kPscbHalfArea - 2 * 12 * 0.25 * kSin15, 1e-12);

  const Lists l = build(pscb(2, 0, 0, true), 0);
  ASSERT_EQ(l.out.GetSize(), 50);
  ASSERT_EQ(l.in.GetSize(), 48);
  expectAt(l.out[24], 0, 4, "left top centre");
  expectAt(l.out[25], 0, 4, "right top centre");
  // Each void starts at its top and runs towards the outside; the right one is not reversed.
  expectAt(l.in[0], -1, 2, "left void top");
  expectAt(l.in[6], -1.5, 1.5, "left void, outermost");
  expectAt(l.in[24], 1, 2, "right void top");
  expectAt(l.in[30], 1.5, 1.5, "right void, outermost");
  // Feet of the void's lower points on the bottom and of its upper points on the top.
  expectAt(l.out[1], l.in[15].dY, 0, "foot of the void at 225 degrees");
  expectAt(l.out[15], l.in[5].dY, 4, "foot of the void at 75 degrees");
  // The half's three lists, [0] with its feet on the axis (25-31) that the outline leaves out.
  Values y[2], z[2];
  Flags f[2];
  T::MakePscHalfCircle_PSCB(1, pscb(2, 0, 0, true), y, z, f);
  ASSERT_EQ(y[0].GetSize(), 32);
  ASSERT_EQ(y[1].GetSize(), 24);
  EXPECT_EQ(f[0].GetSize(), 32);
  EXPECT_EQ(z[1].GetSize(), 24);
  EXPECT_NEAR(y[0][28], 0, 1e-12);
  EXPECT_NEAR(z[0][28], 1.5, 1e-12);  // foot of the void's innermost point (270 degrees)
}

TEST(PscbOutline, OwnVoidsLowAndWideRunOnAlongTheBottom) {
  // Voids of diameter 1.6 at 1.1 from the axis, 0.2 above the bottom: each spans u 1.1 to 2.7
  // and v 0.2 to 1.8, 0.3 clear of the vertical face at 3 and below the sloped face, which
  // starts at v 2. Its lower outer points reach past u 2.5, where the foot of the sloped face's
  // top stands on the bottom.
  ZYR_GSEC_SHAPE_D s = pscb(2, 0, 0, true);
  s.dSize[0] = 1.6;
  s.dSize[1] = 0.2;
  s.dSize[15] = 1.1;
  const Outline o = entry(s);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.in.GetSize(), 2);
  expectSoundRings(o.out, o.in, "voids in each half");
  // The right half's bottom runs out from the axis to the corner at 3.
  const Lists l = build(s, 0);
  ASSERT_EQ(l.out.GetSize(), 50);
  for (int i = 1; i <= 10; ++i) EXPECT_LE(l.out[49 - i + 1].dY, l.out[49 - i].dY) << i;
}

TEST(PscbOutline, VoidsOnTheAxisOfADeepGirderRunOnAlongTheBottom) {
  // Sides 2.4 high: vertical face 1.8 at u 1, then 0.3 sloping in by 0.4 to u 0.6, then 0.3
  // out to the top at 1.2. The voids lie below the slope, clear of the vertical face: a round
  // one of radius 0.7 about (0, 0.9) by 0.3, and by 0.25 a polygonal one from (0, 0.2) via its
  // lower side point (0.75, 0.5) and its haunch (0.58, 1.5) to its top (0.56, 1.6). Their
  // lower points reach out past 0.6, where the foot of the sloped face's top stands.
  const double side[13] = {0.3, 0.3, 1.8, 1.2, 0.4, 1, 0.1, 0.1, 0.1, 0.3, 0.56, 0.02, 0.75};
  struct Case {
    int nSubtype, nOpt3;
    const char* what;
  };
  for (const Case& c : {Case{0, 1, "one half, round void"}, Case{1, 1, "round void"}, Case{1, 2, "polygonal void"}}) {
    ZYR_GSEC_SHAPE_D s = pscb(c.nSubtype, c.nOpt3);
    for (int k = 0; k < 13; ++k) s.dSize[2 + k] = s.dSize[16 + k] = side[k];
    s.dSize[0] = 1.4;
    s.dSize[1] = 0.2;
    const Outline o = entry(s);
    ASSERT_EQ(o.result, 1) << c.what;
    expectSoundRings(o.out, o.in, c.what);
  }
}

TEST(PscbOutline, VoidsWiderThanTheTopRunOnAlongTheTop) {
  // Sides 2.5 high, 1.2 wide at the bottom and only 0.8 at the top: vertical face 1.9 high,
  // then 0.3 sloping in to 0.7 and 0.3 out to 0.8. Below the slope the voids reach out past
  // 0.8, 0.3 or more clear of the face at 1.2: a round one of radius 0.85 about (0, 0.95), a
  // polygonal one with its haunch at (0.85, 1.7), and off the axis ones of radius 0.42 about
  // (0.52, 0.72). The feet of their upper points on the top lie past the top corner.
  const double side[13] = {0.3, 0.3, 1.9, 0.8, 0.5, 1.2, 0.1, 0.05, 0.1, 0.3, 0.75, 0.1, 0.9};
  struct Case {
    int nSubtype, nOpt3;
    double dSize, dBottom;
    const char* what;
  };
  for (const Case& c : {Case{0, 1, 1.7, 0.1, "one half, round void"}, Case{1, 1, 1.7, 0.1, "round void"},
                        Case{1, 2, 1.7, 0.1, "polygonal void"}, Case{2, 0, 0.84, 0.3, "a void in each half"}}) {
    ZYR_GSEC_SHAPE_D s = pscb(c.nSubtype, c.nOpt3);
    for (int k = 0; k < 13; ++k) s.dSize[2 + k] = s.dSize[16 + k] = side[k];
    s.dSize[0] = c.dSize;
    s.dSize[1] = c.dBottom;
    s.dSize[15] = 0.1;
    const Outline o = entry(s);
    ASSERT_EQ(o.result, 1) << c.what;
    expectSoundRings(o.out, o.in, c.what);
  }
}

TEST(PscbOutline, OptionsOutsideTheirValuesGiveNothing) {
  {
    // The builder itself raises no assertion for these.
    zyrtest::AssertRecorder asserts;
    for (const ZYR_GSEC_SHAPE_D& s : {pscb(3, 1), pscb(-1, 1), pscb(0, 2), pscb(1, 0), pscb(1, 3)}) {
      const Lists l = build(s, 0);
      EXPECT_EQ(l.out.GetSize(), 0);
      EXPECT_EQ(l.in.GetSize(), 0);
    }
    EXPECT_EQ(asserts.count(), 0);
  }
  zyrtest::AssertRecorder asserts;  // the entry has no row for subtype 3
  for (const ZYR_GSEC_SHAPE_D& s : {pscb(3, 1), pscb(0, 2), pscb(1, 0)}) expectNoOutline(s, 0, 0, "PSCB option");
}

// ---- CMPW ----

// A box with a level top at 4: bottom slab 0.5 thick out to u = 3; web connections on the
// bottom slab from u = 2 to 3 at v = 0.5 and under the top slab from u = 2 to 3 at v = 3.5;
// top slab 0.5 thick, the cantilever out to u = 4 (4.5 on the right side through dimension
// 34); the void from v = 0.5 to 3.5. Webs 0.1 thick, ratio 6 * 1.25 / 1.5 = 5: bands 0.5 wide.
ZYR_GSEC_SHAPE_D cmpw(int nOpt5, double m0 = 6, double m1 = 0.5, double m2 = 0.25, double t = 0.1) {
  const double s[31] = {0.5, 0, 0, 0, 3, 0.5, 0, 0, 0, 1, 1, 0, 0, 3, 0, 0,
                        1,   1, 0.5, 0, 0, 0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 0.5, 0.5};
  ZYR_GSEC_SHAPE_D g = girder("CMPW", {{32, 0}, {33, 0}, {34, 1.5}, {59, t}}, {{5, nOpt5}});
  for (int k = 0; k < 31; ++k) g.dSize[k] = s[k];
  g.dMatl[0] = m0;
  g.dMatl[1] = m1;
  g.dMatl[2] = m2;
  return g;
}

// Bottom slab 6 x 0.5, top slab 8.5 x 0.5, two bands 0.5 wide and 3 high.
const double kCmpwArea = 6 * 0.5 + 8.5 * 0.5 + 2 * 0.5 * 3;

TEST(CmpwOutline, AreaAndTheEntrysRows) {
  const struct {
    int nOpt5;
    int nOuter, nInner;
  } rows[] = {{1, 44, 28}, {0, 40, 24}};
  for (const auto& r : rows) {
    const Outline o = entry(cmpw(r.nOpt5));
    ASSERT_EQ(o.result, 1) << r.nOpt5;
    ASSERT_EQ(o.out.GetSize(), 1);
    ASSERT_EQ(o.in.GetSize(), 1);
    EXPECT_EQ(o.out[0].arVertex.GetSize(), r.nOuter) << r.nOpt5;
    EXPECT_EQ(o.in[0].arVertex.GetSize(), r.nInner) << r.nOpt5;
    EXPECT_NEAR(netArea(o.out, o.in), kCmpwArea, 1e-12) << r.nOpt5;
  }
}

TEST(CmpwOutline, RingsStartOnTheRightOuterAndTheLeftInner) {
  const Lists l = build(cmpw(1), 1);
  ASSERT_EQ(l.out.GetSize(), 44);
  ASSERT_EQ(l.in.GetSize(), 28);
  // Outer: right half 0-21, then the left half 21-0 (list position 43 - i holds left point i).
  expectAt(l.out[0], 0, 0, "right point 0");
  expectAt(l.out[13], 4.5, 4, "right tip, the right side's cantilever");
  expectAt(l.out[43 - 13], -4, 4, "left tip");
  expectAt(l.out[21], 0, 4, "right top centre");
  expectAt(l.out[22], 0, 4, "left top centre");
  expectAt(l.out[1], 1, 0, "foot of point 34");
  expectAt(l.out[19], 1, 4, "foot of point 24");
  expectAt(l.out[20], 0.5, 4, "midpoint of 19 and 21");
  // Inner: left points 22-35 (position i - 22), then the right points 35-22 (position 49 - i).
  expectAt(l.in[0], 0, 3.5, "left point 22");
  expectAt(l.in[1], -0.5, 3.5, "left midpoint 23");
  expectAt(l.in[13], 0, 0.5, "left point 35");
  expectAt(l.in[14], 0, 0.5, "right point 35");
  expectAt(l.in[27], 0, 3.5, "right point 22");
  // The right half's corners: bottom slab end, both connections and the band ends, cantilever.
  const std::vector<int> outerFlags = flagged(l.out);
  ASSERT_GE(outerFlags.size(), 9u);
  EXPECT_EQ(std::vector<int>(outerFlags.begin(), outerFlags.begin() + 9),
            (std::vector<int>{2, 4, 5, 7, 8, 10, 11, 12, 13}));
}

TEST(CmpwOutline, WebBandWidthIsTheTransformedThickness) {
  const struct {
    double m0, m1, m2, t;
  } cases[] = {{6, 0.5, 0.25, 0.1}, {6, 0.3, 0.2, 12}, {1, 0, 0, 0.25}, {0, 0.3, 0.2, 12}, {6, 0.3, 0.2, 0}};
  for (const auto& c : cases) {
    const double width = c.t * c.m0 * (1 + c.m2) / (1 + c.m1);
    const Lists l = build(cmpw(1, c.m0, c.m1, c.m2, c.t), 1);
    ASSERT_EQ(l.out.GetSize(), 44);
    // Right half: outer point i at i, inner point i at 49 - i; left: outer 43 - i, inner i - 22.
    // Bands centred on u = 2.5, bottom ends at v = 0.5, top ends at v = 3.5, midway at v = 2.
    expectAt(l.out[5], 2.5 + width / 2, 0.5, "right band, outer bottom");
    expectAt(l.out[7], 2.5 + width / 2, 3.5, "right band, outer top");
    expectAt(l.out[6], 2.5 + width / 2, 2, "right band, outer middle");
    expectAt(l.in[49 - 30], 2.5 - width / 2, 0.5, "right band, inner bottom");
    expectAt(l.in[49 - 28], 2.5 - width / 2, 3.5, "right band, inner top");
    expectAt(l.out[43 - 5], -(2.5 + width / 2), 0.5, "left band, outer bottom");
    expectAt(l.in[30 - 22], -(2.5 - width / 2), 0.5, "left band, inner bottom");
  }
}

TEST(CmpwOutline, ConnectionBlocksOfOptionFive) {
  // Blocks given under the web's bottom (0.25 out and 0.25 up) and over its top (0.5 further
  // in): with option 5 set points 4, 8, 27, 31 take them, without it they fall on 3, 9, 26, 32.
  ZYR_GSEC_SHAPE_D s = cmpw(1);
  s.dSize[15] = 0.25;
  s.dSize[6] = 0.25;
  s.dSize[11] = 0.5;
  Values y, z;
  Flags f;
  T::MakePscHalf_CMPW(1, s, y, z, f);
  ASSERT_EQ(y.GetSize(), 36);
  EXPECT_NEAR(y[4], 3.25, 1e-12);
  EXPECT_NEAR(z[4], 0.75, 1e-12);
  EXPECT_NEAR(y[27], 1.5, 1e-12);
  // The band's top is centred between points 8 (3, 3.5) and 27 (1.5, 3.5).
  EXPECT_NEAR((y[7] + y[28]) / 2, 2.25, 1e-12);
  EXPECT_NEAR(y[7] - y[28], 0.5, 1e-12);
  s.nPscOption[5] = 0;
  T::MakePscHalf_CMPW(1, s, y, z, f);
  ASSERT_EQ(y.GetSize(), 36);
  for (auto [a, b] : {std::pair{4, 3}, {8, 9}, {27, 26}, {31, 32}}) {
    EXPECT_EQ(y[a], y[b]) << a;
    EXPECT_EQ(z[a], z[b]) << a;
  }

  // The void's bottom haunch raised 0.25 (value 24) and the bottom block 0.25 high (value 22):
  // P34 (1, 0.5) on the slab, P33 0.5 further out and 0.25 up, P32 0.5 further again at the same
  // height (no rise of its own), the block's top P31 0.25 above it at u = 3 - 1.
  s.nPscOption[5] = 1;
  s.dSize[24] = 0.25;
  s.dSize[22] = 0.25;
  T::MakePscHalf_CMPW(1, s, y, z, f);
  ASSERT_EQ(y.GetSize(), 36);
  const double raised[4][3] = {{34, 1, 0.5}, {33, 1.5, 0.75}, {32, 2, 0.75}, {31, 2, 1}};
  for (const auto& p : raised) {
    EXPECT_NEAR(y[static_cast<int>(p[0])], p[1], 1e-12) << p[0];
    EXPECT_NEAR(z[static_cast<int>(p[0])], p[2], 1e-12) << p[0];
  }
}

TEST(CmpwOutline, TransformedWebBandOfTheWorkedMaterialRatio) {
  // Connection blocks on; the web's top connection is level at z = 240 with its middle at
  // y = 1445 (points 8 at 1470 and 27 at 1420). Materials 6.0, 0.3, 0.2 and a web 12 thick:
  // r = 6.0 * 1.2 / 1.3, h = 12 r / 2 = 33.2307...
  ZYR_GSEC_SHAPE_D s = girder("CMPW", {{0, 250},  {1, 50},  {2, 100}, {3, 40},  {4, 80},   {5, 200},
                                       {9, 150},  {10, 20}, {11, 30}, {12, 600}, {13, 1000}, {18, 300},
                                       {19, 60},  {20, 40}, {21, 40}, {59, 12}},
                              {{5, 1}});
  s.dMatl[0] = 6.0, s.dMatl[1] = 0.3, s.dMatl[2] = 0.2;
  Values y, z;
  Flags f;
  T::MakePscHalf_CMPW(1, s, y, z, f);
  ASSERT_EQ(y.GetSize(), 36);
  const double h = 12 * (6.0 * 1.2 / 1.3) / 2;
  EXPECT_NEAR(h, 33.2308, 1e-4);
  EXPECT_NEAR(y[8], 1470, 1e-9);
  EXPECT_NEAR(z[8], 240, 1e-9);
  EXPECT_NEAR(y[27], 1420, 1e-9);
  EXPECT_NEAR(z[27], 240, 1e-9);
  EXPECT_NEAR(y[7], 1445 + h, 1e-9);
  EXPECT_NEAR(z[7], 240, 1e-9);
  EXPECT_NEAR(y[28], 1445 - h, 1e-9);
  EXPECT_NEAR(z[28], 240, 1e-9);
}

// A cantilever root 0.5 longer (value 7 on the left, 32 on the right) moves the tip out to 4.5
// (5 on the right) and leaves the void's top corner where it was, at u = 1.
TEST(CmpwOutline, LongerCantileverLeavesTheVoidInPlace) {
  ZYR_GSEC_SHAPE_D s = cmpw(1);
  s.dSize[7] = s.dSize[32] = 0.5;
  const Lists l = build(s, 1);
  ASSERT_EQ(l.out.GetSize(), 44);
  ASSERT_EQ(l.in.GetSize(), 28);
  expectAt(l.out[13], 5, 4, "right tip");
  expectAt(l.out[43 - 13], -4.5, 4, "left tip");
  expectAt(l.in[24 - 22], -1, 3.5, "left point 24");
  expectAt(l.in[49 - 24], 1, 3.5, "right point 24");
}

TEST(CmpwOutline, SidesDifferOnlyThroughTheirOwnValues) {
  ZYR_GSEC_SHAPE_D s = cmpw(1);
  s.dSize[34] = s.dSize[17];
  Values ly, lz, ry, rz;
  Flags lf, rf;
  T::MakePscHalf_CMPW(0, s, ly, lz, lf);
  T::MakePscHalf_CMPW(1, s, ry, rz, rf);
  ASSERT_EQ(ly.GetSize(), 36);
  ASSERT_EQ(ry.GetSize(), 36);
  for (int i = 0; i < 36; ++i) {
    EXPECT_NEAR(ly[i], -ry[i], 1e-12) << i;
    EXPECT_EQ(lz[i], rz[i]) << i;
    EXPECT_EQ(lf[i], rf[i]) << i;
  }
}

// ---- Refusals ----

TEST(PscVoidHalves, AFailedHalfEmptiesAllThreeLists) {
  ZYR_GSEC_SHAPE_D noBottom = pscb(0, 1);
  noBottom.dSize[2 + 5] = noBottom.dSize[16 + 5] = 0;  // bottom corner on the axis
  ZYR_GSEC_SHAPE_D noTop = pscb(0, 1);
  for (int k : {0, 1, 2, 3}) noTop.dSize[2 + k] = noTop.dSize[16 + k] = 0;  // top corner on the top centre
  const ZYR_GSEC_SHAPE_D noTopLine = [] {
    ZYR_GSEC_SHAPE_D s = cmpw(1);
    s.dSize[17] = s.dSize[34] = 0;
    s.dSize[13] = 0;
    s.dSize[14] = s.dSize[15] = 0;
    return s;
  }();
  const struct {
    const char* what;
    ZYR_GSEC_SHAPE_D shape;
    int nGen;  // 0 round half, 1 polygonal half, 2 CMPW half
  } cases[] = {
      {"PSCB round half, no bottom", noBottom, 0},
      {"PSCB round half, no top", noTop, 0},
      {"PSCB polygonal half, no bottom", noBottom, 1},
      {"CMPW, m1 = -1", cmpw(1, 6, -1, 0.25), 2},
      {"CMPW, m1 = -1 and no web", cmpw(1, 0, -1, 0, 0), 2},
      {"CMPW, no bottom or top line", noTopLine, 2},
  };
  for (const auto& c : cases)
    for (int nSide = 0; nSide < 2; ++nSide) {
      Values y, z;
      Flags f;
      f.SetSize(5);  // whatever the lists held before
      if (c.nGen == 0) T::MakePscHalf_PSCB(nSide, c.shape, y, z, f, 1);
      if (c.nGen == 1) T::MakePscHalfPoly_PSCB(nSide, c.shape, y, z, f, 0);
      if (c.nGen == 2) T::MakePscHalf_CMPW(nSide, c.shape, y, z, f);
      EXPECT_EQ(y.GetSize(), 0) << c.what;
      EXPECT_EQ(z.GetSize(), 0) << c.what;
      EXPECT_EQ(f.GetSize(), 0) << c.what;
    }
  // The half with its own void appends nothing, also when the mean height is 0.
  ZYR_GSEC_SHAPE_D flat = pscb(2, 0, 0, true);
  for (int k : {0, 1, 2}) flat.dSize[2 + k] = flat.dSize[16 + k] = 0;
  Values y[2], z[2];
  Flags f[2];
  f[1].SetSize(2);
  T::MakePscHalfCircle_PSCB(0, flat, y, z, f);
  EXPECT_EQ(y[0].GetSize(), 0);
  EXPECT_EQ(f[0].GetSize(), 0);
  EXPECT_EQ(f[1].GetSize(), 2);
}

TEST(PscVoidHalves, RefusedHalvesGiveNoOutline) {
  ZYR_GSEC_SHAPE_D noBottom = pscb(1, 1);
  noBottom.dSize[16 + 5] = 0;  // the right half alone
  ZYR_GSEC_SHAPE_D polyNoBottom = pscb(1, 2);
  polyNoBottom.dSize[2 + 5] = 0;
  ZYR_GSEC_SHAPE_D twinFlat = pscb(2, 0, 0, true);
  for (int k : {0, 1, 2}) twinFlat.dSize[2 + k] = twinFlat.dSize[16 + k] = 0;
  // CMPW with only the right top line of no length: its cantilever (value 34) takes it back to
  // the axis, where the top ends.
  ZYR_GSEC_SHAPE_D cmpwRightNoTop = cmpw(1);
  cmpwRightNoTop.dSize[34] = -3;
  for (int nSide : {0, 1}) {
    Values y, z;
    Flags f;
    T::MakePscHalf_CMPW(nSide, cmpwRightNoTop, y, z, f);
    EXPECT_EQ(y.GetSize(), nSide == 0 ? 36 : 0) << nSide;
  }
  for (const ZYR_GSEC_SHAPE_D& s :
       {noBottom, polyNoBottom, twinFlat, cmpw(1, 6, -1, 0.25), cmpw(0, 6, -1, 0.25), cmpwRightNoTop}) {
    const Lists l = build(s, 1);
    EXPECT_EQ(l.out.GetSize(), 0);
    EXPECT_EQ(l.in.GetSize(), 0);
    expectNoOutline(s, 1, 2, "refused half");
  }
}

}  // namespace
