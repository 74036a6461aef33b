// Girders whose outlines ran back on themselves at sound dimensions (found by fuzzing the
// girder outline entry).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/section/PscGirderSupport.h"

using namespace psctest;

namespace {

// A box with the web top 3 high at 4 from the axis under a wing whose underside rises 1 to its
// tip at 6; the top level at 4.5. The cell, 2 wide at 0.5 and 4.2 at 3.5, reaches under the
// wing past the web top: the wall between them is 1/6 wide at the web top's height.
ZYR_GSEC_SHAPE_D cellUnderTheWing(const char* code) {
  return girder(code, {{0, 0.5}, {1, 1}, {4, 3}, {6, 2}, {9, 1}, {11, 3}, {12, 1}, {16, 3}, {21, 0.5}, {22, 4.2},
                       {26, 2}, {29, 0.25}});
}

}  // namespace

// The top takes the feet in the order they lie along it: the foot of the cell's top corner lay
// past the web top's and the ring ran back along the top.
TEST(PscGirderFuzzFound, CellCornerPastTheWebTopKeepsTheTopInOrder) {
  // Right half of the solid: web trapezoid 3 to 4 over 3, the wing's haunch 4 to 6 over 1, the
  // level band 6 wide and 0.5 deep; the cell half 2 to 4.2 (1.75 to 3.95 beside the middle web).
  const double solid = (3 + 4) / 2.0 * 3 + (4 + 6) / 2.0 * 1 + 6 * 0.5;
  const struct {
    const char* code;
    double cellHalf;
  } cases[] = {{"1CEL", (2 + 4.2) / 2 * 3}, {"2CEL", (1.75 + 3.95) / 2 * 3}};
  for (const auto& c : cases) {
    const Outline o = entry(cellUnderTheWing(c.code));
    ASSERT_EQ(o.result, 1) << c.code;
    expectSoundRings(o.out, o.in, c.code);
    EXPECT_NEAR(netArea(o.out, o.in), 2 * (solid - c.cellHalf), 1e-12) << c.code;
  }
}

namespace {

int pschH(int k) { return k <= 6 ? k - 1 : k + 5; }
int pschB(int k) { return k <= 6 ? k + 5 : k + 15; }

// A solid half girder: bottom corner at 2, web top T at (2.5, 4), the wing's underside running
// out to a thickened edge at A2 (5.4, 4.1) and up a chamfer to the tip E at (5.5, 4.5), the tip's
// top F 0.5 above E; the top rises from F to 6 on the axis. A1 is the midpoint of T and A2.
ZYR_GSEC_SHAPE_D thickEdgeHalf(int nSide) {
  return girder("PSCH",
                {{pschB(6), 2}, {pschB(4), 0.5}, {pschH(5), 4}, {pschB(1), 3}, {pschH(2), 0.5}, {pschH(1), 0.5},
                 {pschB(2), 0.1}, {pschH(3), 0.4}, {pschH(7), 6}},
                {{1, 1}, {2, nSide}, {3, 0}});
}

}  // namespace

// The top takes the wing's feet in the order they lie from the tip top to the axis, none past
// the tip: the foot of A2, close to the tip and deep below the rising top, lay 0.06 outward of
// F and the ring ran out along the top and back.
TEST(PscGirderFuzzFound, HalfGirderWingFeetStayOnTheTop) {
  // Web trapezoid 2 to 2.5 wide over 4, and above it the shoelace of (0, 4), (2.5, 4), (5.4, 4.1),
  // (5.5, 4.5), (5.5, 5), (0, 6): (0.25 + 2.15 + 2.75 + 11) / 2.
  const double area = (2 + 2.5) / 2 * 4 + (0.25 + 2.15 + 2.75 + 11) / 2;
  for (int nSide : {0, 1}) {
    const Outline o = entry(thickEdgeHalf(nSide));
    ASSERT_EQ(o.result, 1) << nSide;
    expectSoundRings(o.out, o.in, "side " + std::to_string(nSide));
    EXPECT_NEAR(netArea(o.out, o.in), area, 1e-12) << nSide;
    double umax = o.out[0].arVertex[0].dX, umin = umax;
    for (int i = 0; i < o.out[0].arVertex.GetSize(); ++i) {
      umax = std::max(umax, o.out[0].arVertex[i].dX);
      umin = std::min(umin, o.out[0].arVertex[i].dX);
    }
    EXPECT_NEAR(umax - umin, 5.5, 1e-12) << nSide;
  }
}

// A three-cell box whose tip top is set in 1.1 from the tip's underside at (4.25, 2.25): the
// outer face leans in to (3.15, 2.5) over the side cell, whose top runs out to (3.75, 2.25).
TEST(PscGirderFuzzFound, ThreeCellTopFeetStayWithinTheTipTop) {
  ZYR_GSEC_SHAPE_D s = girder("3CEL", {{0, 0.25}, {2, 2}, {4, 0.25}, {10, 1.5}, {13, 1.5}, {14, 0.25}, {7, 0.25},
                                       {15, 1.5}, {9, 0.25}, {16, 0.5}, {8, 2}, {11, 0.25}, {6, 2}, {12, 2},
                                       {19, 3.5}, {20, 0.75}, {18, 2.25}, {17, 0.25}, {21, 1.1}});
  const Outline o = entry(s);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.in.GetSize(), 3);
  expectSoundRings(o.out, o.in, "3CEL");
  // Outer half: the shoelace of (0, 0), (3.5, 0), (4.25, 2.25), (3.15, 2.5), (0, 2.5); less the
  // middle cell's half, 1.5 x 2, and the side cell, 1.5 to 2 wide over 2.
  const double half = (3.5 * 2.25 + (4.25 * 2.5 - 3.15 * 2.25) + 3.15 * 2.5) / 2 - 1.5 * 2 - (1.5 + 2) / 2 * 2;
  EXPECT_NEAR(netArea(o.out, o.in), 2 * half, 1e-12);
  // The top runs from each tip top to the axis: no vertex of the ring above 2.25 lies beyond it.
  for (int i = 0; i < o.out[0].arVertex.GetSize(); ++i) {
    if (o.out[0].arVertex[i].dY > 2.25 + 1e-9) {
      EXPECT_LE(std::fabs(o.out[0].arVertex[i].dX - 4.25), 3.15 + 1e-12) << i;
    }
  }
}

// An I-girder whose bottom flange, 0.1 from the axis, is narrower than its web (0.125): the
// lower taper runs out from the flange to the web, and the feet of its points lay 0.008 and
// 0.017 past the bottom corner, so the ring ran out along the bottom and back.
TEST(PscGirderFuzzFound, IGirderBottomFeetStayWithinANarrowFlange) {
  ZYR_GSEC_SHAPE_D s = girder("PSCI", {});
  const double h[9] = {0.25, 0.25, 0.1, 0.2, 1.5, 0.25, 0.1, 0.2, 0.25};
  const double b[7] = {0.125, 1, 0.1, 0.3, 0.1, 0.1, 0.3};
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 9; ++k) s.dSize[(side == 0 ? 1 : 17) + k] = h[k];
    for (int k = 0; k < 7; ++k) s.dSize[(side == 0 ? 10 : 26) + k] = b[k];
  }
  const Outline o = entry(s);
  ASSERT_EQ(o.result, 1);
  expectSoundRings(o.out, o.in, "PSCI");
  // Half: bottom flange 0.1 x 0.25, lower taper 0.1 to 0.125 over 0.25, web 0.125 x 1.5, upper
  // taper 0.125 to 1 over 0.25, top flange 1 x 0.25.
  const double half = 0.1 * 0.25 + (0.1 + 0.125) / 2 * 0.25 + 0.125 * 1.5 + (0.125 + 1) / 2 * 0.25 + 1 * 0.25;
  EXPECT_NEAR(netArea(o.out, o.in), 2 * half, 1e-12);
}

// A notched girder whose sloped notch is a ledge: on both sides the faces stand at 2 from the
// axis, 0.5 high below and above it, and the slopes run out to a back face at 2.5 between the
// heights 1 and 2; the top is level at 3. The feet of the lower slope's points lay at 2.17 and
// 2.33 on the bottom, past its corner, and the ring ran out along the bottom and back.
TEST(PscGirderFuzzFound, NotchedGirderLedgeKeepsTheBottomFeetWithinTheCorner) {
  ZYR_GSEC_SHAPE_D s = girder("PSCM", {}, {{2, 2}, {3, 2}});
  const double h[9] = {0.5, 0.5, 0.25, 0.1, 1, 0.5, 0.25, 0.4, 0.5};
  const double b[6] = {2.5, 2, 0.5, 0.1, 0.25, 0.4};
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 9; ++k) s.dSize[(side == 0 ? 1 : 16) + k] = h[k];
    for (int k = 0; k < 6; ++k) s.dSize[(side == 0 ? 10 : 25) + k] = b[k];
  }
  const Outline o = entry(s);
  ASSERT_EQ(o.result, 1);
  expectSoundRings(o.out, o.in, "PSCM");
  // Each half: the 2 x 3 block and the ledge, 2 high at the face and 1 at its back, 0.5 out.
  EXPECT_NEAR(netArea(o.out, o.in), 2 * (2 * 3 + (2 + 1) / 2.0 * 0.5), 1e-12);
}

// A three-cell girder (two interior webs) whose sloped outer webs, 250 thick, lean out 600 over
// their 1000 up to a cantilever root 1000 deep: the side cell's top haunch, following the web's
// inner face up to 1550, reaches out past the web top at 3500 to 3538. The foot of that corner lay
// beyond the web top's and the ring ran out along the top and back.
TEST(PscGirderFuzzFound, SideCellCornerPastTheSlopedWebTopKeepsTheTopInOrder) {
  ZYR_GSEC_SHAPE_D s = girder("NCEL", {}, {{2, 1}, {3, 2}});
  const double d[13] = {2000, 1000, 200, 200, 250, 12000, 2500, 300, 200, 150, 250, 600, 0};
  for (int k = 0; k < 13; ++k) s.dSize[k] = d[k];
  const Outline o = entry(s);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.in.GetSize(), 3);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 42);
  expectSoundRings(o.out, o.in, "NCEL");
  // Half the outline: the 6000 x 2000 block less the wedge under the web (600 x 1000) and the
  // trapezoid under the cantilever (2500 wide, 1000 and 1800 high).
  const double outerHalf = 6000.0 * 2000 - 600.0 * 1000 / 2 - 2500.0 * (1000 + 1800) / 2;
  // The web's inner face, 250 in from u = 2900 + 0.6 v square to it; the side cell's top corner on
  // it at 1550 sets the cell width w (its top 200 in from there, two haunches 200 and the web 300
  // between two cells of the pitch 700 + w). The side cell runs from a = p / 2 + 150 out to the face,
  // from 200 to 1750 with haunches 150 at the bottom and 200 at the top.
  const auto face = [](double v) { return 2900 - 250 * std::sqrt(1 + 0.6 * 0.6) + 0.6 * v; };
  const double w = (face(1550) - 900) / 1.5;
  const double a = (700 + w) / 2 + 150;
  const double sideCell = 150 * (2 * face(350) - 2 * a - 300) / 2 + 1200 * (face(350) + face(1550) - 2 * a) / 2 +
                          200 * (2 * face(1550) - 2 * a - 400) / 2;
  // The middle cell: 400 + w wide and 1550 high, less its corner haunches.
  const double midCell = (400 + w) * 1550 - 150.0 * 150 - 200.0 * 200;
  EXPECT_NEAR(netArea(o.out, o.in), 2 * (outerHalf - sideCell) - midCell, 1e-6);
}

// A three-cell box (the middle cell 1.5 x 2 each side of the axis above a bottom slab 0.25 thick,
// side cells 1.5 to 2 wide over 2) whose middle cell has both bottom break points given, the one
// meant nearer the axis lying further out: (1, 0.3) and (0.5, 0.4). Their feet on the bottom came
// in that order, 1 before 0.5, and the ring ran out along the bottom and back.
TEST(PscGirderFuzzFound, ThreeCellBottomFeetKeepTheirOrder) {
  ZYR_GSEC_SHAPE_D s = girder("3CEL", {{0, 0.25}, {2, 2}, {4, 0.25}, {10, 1.5}, {13, 1.5}, {14, 0.25}, {7, 0.25},
                                       {15, 1.5}, {9, 0.25}, {16, 0.5}, {8, 2}, {11, 0.25}, {6, 2}, {12, 2},
                                       {19, 3.5}, {20, 0.75}, {18, 2.25}, {17, 0.25}, {39, 0.5}, {27, 0.15},
                                       {40, 1}, {26, 0.05}},
                              {{1, 4 | 8}});
  const Outline o = entry(s);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.in.GetSize(), 3);
  expectSoundRings(o.out, o.in, "3CEL");
  // Outer half: 3.5 to 4.25 wide over 2.25, then 4.25 x 0.25. The middle cell's half is its
  // 1.5 x 2 box less the sliver of slab between its bottom corner (1.5, 0.25), the break points
  // (0.5, 0.4) and (1, 0.3) and the axis: the triangle 1.5 x 0.15 less the one on the axis,
  // (0.5, 0.15) and (1, 0.05) above the slab.
  const double outerHalf = (3.5 + 4.25) / 2 * 2.25 + 4.25 * 0.25;
  const double sideCell = (1.5 + 2) / 2 * 2;
  const double sliver = 1.5 * 0.15 / 2 - (1.0 * 0.15 - 0.05 * 0.5) / 2;
  EXPECT_NEAR(netArea(o.out, o.in), 2 * (outerHalf - sideCell - (1.5 * 2 - sliver)), 1e-12);
}

// A box with connection blocks of no height (option 5) whose web band, 0.5 wide (0.1 at the ratio
// 6 * 1.25 / 1.5), is wider than its connection on the bottom slab. The box: slabs 0.5 thick, the
// top level at 4, the bottom slab out to 3 at its underside and jutting out to 3.5 at its top, past
// the web's foot, whose connection runs from 2.75 to 3; the connection under the top slab from 2
// to 3, the cantilever out to 4 (4.5 on the right), the void from 0.5 to 3.5 high. The band's ends
// at 3.125 and 2.625 passed the connection's ends: the outer ring ran from 3.5 in to 3 and out to
// 3.125, the void's from 2.625 out to 2.75 and in to 2.
TEST(PscGirderFuzzFound, WebBandWiderThanItsFootKeepsTheSlabTopInOrder) {
  const double v[31] = {0.5, 0, 0, 0, 3, 0.5, 0, 0, 0, 1, 1, 0, 0, 3, 0.5, 0,
                        0.25, 1, 0.5, 0, 0, 0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 0.5, 0.5};
  ZYR_GSEC_SHAPE_D s = girder("CMPW", {{34, 1.5}, {59, 0.1}}, {{5, 1}});
  for (int k = 0; k < 31; ++k) s.dSize[k] = v[k];
  s.dMatl[0] = 6, s.dMatl[1] = 0.5, s.dMatl[2] = 0.25;
  const Outline o = entry(s);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.in.GetSize(), 1);
  EXPECT_EQ(o.out[0].arVertex.GetSize(), 44);
  EXPECT_EQ(o.in[0].arVertex.GetSize(), 28);
  expectSoundRings(o.out, o.in, "CMPW");
  EXPECT_EQ(runsBackAt(o.in[0]), -1);
  // Bottom slab 3 to 3.5 wide over 0.5 each side, top slab 0.5 thick from -4 to 4.5, and the two
  // bands 0.5 wide, 3 high.
  EXPECT_NEAR(netArea(o.out, o.in), 2 * (3 + 3.5) / 2 * 0.5 + 8.5 * 0.5 + 2 * 0.5 * 3, 1e-12);
  // The void worked alone: from the axis out to the band's inner face, 2.625 wide at its bottom and
  // 2.25 at its top on either side.
  EXPECT_NEAR(std::fabs(zyrtest::shoelace(o.in, Polys())), 2 * (2.625 + 2.25) / 2 * 3, 1e-12);
}
