// Girders joined from pieces, "NCEL" and "ROCT": piece points against worked examples, outline
// areas from the corner points worked by hand, ring counts and joining, and the refusal of an
// outline when a middle piece or cell cannot be built.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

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

struct Outline {
  Polys out, in;
  double pos[6] = {};
  int result = -1;
};

Outline entry(const ZYR_GSEC_SHAPE_D& s) {
  Outline o;
  o.result = T::Get_SectionPolygonData_PSC(s, o.out, o.in, o.pos, 0, 0);
  return o;
}

// The NCEL example girder: height 2000, cantilever root depth 500, tip 200, bottom slab 200,
// top slab 250, width 12000, cantilever 2500, webs 300, haunches 200 (top) and 150 (bottom),
// outer web offset 400, chamfer 300, bottom void offset 900.
ZYR_GSEC_SHAPE_D ncel(int nType, int nWebs) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 11;
  s.strShape = "NCEL";
  const double d[13] = {2000, 500, 200, 200, 250, 12000, 2500, 300, 200, 150, 400, 300, 900};
  for (int k = 0; k < 13; ++k) s.dSize[k] = d[k];
  s.nPscOption[2] = nType;
  s.nPscOption[3] = nWebs;
  return s;
}

ZYR_GSEC_SHAPE_D roct(int n, double B) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 11;
  s.strShape = "ROCT";
  // H 4, B, haunch 0.3 x 0.2, end walls 1, slabs 0.5, interior webs 0.5.
  const double d[7] = {4, B, 0.3, 0.2, 1, 0.5, 0.5};
  for (int k = 0; k < 7; ++k) s.dSize[k] = d[k];
  s.nPscOption[3] = n;
  return s;
}

double area(const ZYR_GSEC_POLYGON& p) { return std::fabs(zyrtest::signedArea(p)); }

double minX(const ZYR_GSEC_POLYGON& p) {
  double m = p.arVertex[0].dX;
  for (int i = 0; i < p.arVertex.GetSize(); ++i) m = std::min(m, p.arVertex[i].dX);
  return m;
}
double maxX(const ZYR_GSEC_POLYGON& p) {
  double m = p.arVertex[0].dX;
  for (int i = 0; i < p.arVertex.GetSize(); ++i) m = std::max(m, p.arVertex[i].dX);
  return m;
}

}  // namespace

// ---- NCEL ----

TEST(PscNcel, SideCellOfTheChamferedExample) {
  T_ZYR_PSC_NCEL_D d;
  ASSERT_EQ(T::MakePscSize_NCEL(d, ncel(2, 2)), 1);
  Values y[2], z[2];
  Flags f[2];
  T::MakePscSideCell_NCEL(d, ncel(2, 2), y, z, f, 1);
  ASSERT_EQ(y[0].GetSize(), 17);
  ASSERT_EQ(y[1].GetSize(), 9);
  const double pt[5][2] = {{3200, 0}, {3500, 300}, {3500, 1500}, {6000, 1800}, {6000, 2000}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(y[0][4 + i], pt[i][0], 1e-9) << i + 4;
    EXPECT_NEAR(z[0][4 + i], pt[i][1], 1e-9) << i + 4;
    EXPECT_EQ(f[0][4 + i], 1) << i + 4;  // the chamfer's upper end is a corner
  }
  // The void ring 17-25: web face 150 out of the cut line at 1083.33, bottom at 200, top at
  // 2000 - 250 = 1750, haunches 150 (bottom) and 200 (top), the top 6500 / 3 - 300 - 400 wide;
  // point 20 halfway along its outer side from 19 to 21.
  const double vd[9][2] = {{1383.333333333, 200}, {2300, 200},           {2450, 350},
                           {2775, 950},           {3100, 1550},          {2900, 1750},
                           {1433.333333333, 1750}, {1233.333333333, 1550}, {1233.333333333, 350}};
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(y[1][i], vd[i][0], 1e-6) << i + 17;
    EXPECT_NEAR(z[1][i], vd[i][1], 1e-9) << i + 17;
  }
  EXPECT_NEAR(y[0][0], 1083.333333333, 1e-6);  // the cut line through the outermost web
  EXPECT_EQ(f[1][3], 0);                        // the void side's midpoint

  // Side 0: u negated, order and flags the same.
  Values y0[2], z0[2];
  Flags f0[2];
  T::MakePscSideCell_NCEL(d, ncel(2, 2), y0, z0, f0, 0);
  ASSERT_EQ(y0[0].GetSize(), 17);
  for (int i = 0; i < 17; ++i) {
    EXPECT_DOUBLE_EQ(y0[0][i], -y[0][i]);
    EXPECT_DOUBLE_EQ(z0[0][i], z[0][i]);
    EXPECT_EQ(f0[0][i], f[0][i]);
  }
}

TEST(PscNcel, MiddleCellFlagsAndVoid) {
  T_ZYR_PSC_NCEL_D d;
  ASSERT_EQ(T::MakePscSize_NCEL(d, ncel(2, 2)), 1);
  Values y[2], z[2];
  Flags f[2];
  T::MakePscMidCell_NCEL(d, 0.0, ncel(2, 2), y, z, f);
  ASSERT_EQ(y[0].GetSize(), 16);
  ASSERT_EQ(y[1].GetSize(), 8);
  const double p = 6500.0 / 3.0;
  EXPECT_NEAR(y[0][0], -p / 2, 1e-9);
  EXPECT_NEAR(y[0][5], p / 2, 1e-9);
  EXPECT_NEAR(z[0][8], 2000, 1e-9);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(f[0][i], 0) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f[1][i], i < 7 ? 1 : 0) << i;
  // Void: between the web faces at -+ (p / 2 - 150), from 200 to 1750, haunches 150 and 200.
  EXPECT_NEAR(y[1][0], -p / 2 + 300, 1e-9);
  EXPECT_NEAR(z[1][0], 200, 1e-9);
  EXPECT_NEAR(y[1][3], p / 2 - 150, 1e-9);
  EXPECT_NEAR(z[1][3], 1550, 1e-9);
}

// Outer ring from the corner points: half is the 3500 x 2000 box less the 300 x 300 chamfer,
// plus the cantilever, 2500 wide between the underside (1500 to 1800) and the top (2000).
TEST(PscNcel, OuterAreaAndRingsForOneToThreeWebs) {
  const double dHalf = 3500.0 * 2000.0 - 300.0 * 300.0 / 2.0 + 2500.0 * (500.0 + 200.0) / 2.0;
  const double p = 6500.0 / 3.0;  // pitch with two webs; the middle void is its clear width
  for (int nWebs : {1, 2, 3}) {
    SCOPED_TRACE(nWebs);
    const Outline o = entry(ncel(2, nWebs));
    ASSERT_EQ(o.result, 1);
    ASSERT_EQ(o.out.GetSize(), 1);
    EXPECT_EQ(o.out[0].arVertex.GetSize(), 12 * (nWebs - 1) + 30);
    EXPECT_NEAR(area(o.out[0]), 2.0 * dHalf, 1e-3);
    ASSERT_EQ(o.in.GetSize(), nWebs + 1);
    EXPECT_EQ(o.in[0].arVertex.GetSize(), 9);
    EXPECT_EQ(o.in[nWebs].arVertex.GetSize(), 9);
    // The two outer cells are mirror images of equal area.
    EXPECT_NEAR(area(o.in[0]), area(o.in[nWebs]), 1e-6);
    if (nWebs == 2) {
      // Clear width p - 300, height 1550, less two 150 and two 200 haunch triangles.
      EXPECT_EQ(o.in[1].arVertex.GetSize(), 8);
      EXPECT_NEAR(area(o.in[1]), (p - 300.0) * 1550.0 - 150.0 * 150.0 - 200.0 * 200.0, 1e-3);
    }
  }
}

TEST(PscNcel, ThreeWebsCentreTheMiddlePiecesAtHalfPitch) {
  Points out, in;
  T::MakePscOutline(ncel(0, 3), kIdentity, kZero, 0, out, in);
  ASSERT_EQ(out.GetSize(), 54);
  ASSERT_EQ(in.GetSize(), 34);
  T_ZYR_PSC_NCEL_D d;
  ASSERT_EQ(T::MakePscSize_NCEL(d, ncel(0, 3)), 1);
  const double p = d.dWebT + 2 * d.dTopHaunch + d.dVoidTopW;
  // The bottom begins with the first middle piece's left cut line at -p, its right at 0.
  EXPECT_NEAR(out[0].dY, -p, 1e-9);
  EXPECT_NEAR(out[5].dY, 0.0, 1e-9);
  EXPECT_NEAR(out[6].dY, 0.0, 1e-9);
  EXPECT_NEAR(out[11].dY, p, 1e-9);
  // Then the right side part from its cut line at p.
  EXPECT_NEAR(out[12].dY, p, 1e-9);
  EXPECT_NEAR(out[12].dZ, 0.0, 1e-12);
}

TEST(PscNcel, RefusedCountsTypesAndMiddlePieces) {
  zyrtest::AssertRecorder asserts;
  // No interior web, an unknown outer-web type.
  for (auto [nType, nWebs] : {std::pair{2, 0}, {0, -1}, {3, 2}, {-1, 2}}) {
    const Outline o = entry(ncel(nType, nWebs));
    EXPECT_EQ(o.result, 0) << nType << " " << nWebs;
    EXPECT_EQ(o.out.GetSize(), 0);
    EXPECT_EQ(o.in.GetSize(), 0);
  }
  // Webs of -6200 make the cell pitch 0: the side parts still build, the middle cell (a line
  // of no length) does not, and the girder is refused instead of closed across the gap.
  ZYR_GSEC_SHAPE_D s = ncel(0, 2);
  s.dSize[7] = -6200;
  T_ZYR_PSC_NCEL_D d;
  ASSERT_EQ(T::MakePscSize_NCEL(d, s), 1);
  ASSERT_NEAR(d.dWebT + 2 * d.dTopHaunch + d.dVoidTopW, 0.0, 1e-9);
  Values y[2], z[2];
  Flags f[2];
  T::MakePscSideCell_NCEL(d, s, y, z, f, 0);
  EXPECT_EQ(y[0].GetSize(), 17);
  Points out, in;
  T::MakePscOutline(s, kIdentity, kZero, 0, out, in);
  EXPECT_EQ(out.GetSize(), 0);
  EXPECT_EQ(in.GetSize(), 0);
  EXPECT_EQ(entry(s).result, 0);
}

TEST(PscNcel, FrameAndOriginPlaceThePoints) {
  // u along global z, v along global -y, origin (1, 2, 3).
  const double frame[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
  const double origin[3] = {1, 2, 3};
  Points a, ai, b, bi;
  T::MakePscOutline(ncel(2, 2), kIdentity, kZero, 0, a, ai);
  T::MakePscOutline(ncel(2, 2), frame, origin, 0, b, bi);
  ASSERT_EQ(a.GetSize(), b.GetSize());
  ASSERT_EQ(ai.GetSize(), bi.GetSize());
  for (int i = 0; i < a.GetSize(); ++i) {
    EXPECT_DOUBLE_EQ(b[i].dX, 1.0);
    EXPECT_DOUBLE_EQ(b[i].dY, 2.0 - a[i].dZ);
    EXPECT_DOUBLE_EQ(b[i].dZ, 3.0 + a[i].dY);
    EXPECT_EQ(b[i].nFlag, a[i].nFlag);
  }
}

// ---- ROCT ----

TEST(PscRoct, OuterIsTheBoxAndEachVoidItsOctagon) {
  const double B = 10, t = 1, w = 0.5, H = 4, ts = 0.5;
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    const Outline o = entry(roct(n, B));
    ASSERT_EQ(o.result, 1);
    ASSERT_EQ(o.out.GetSize(), 1);
    EXPECT_EQ(o.out[0].arVertex.GetSize(), 12 * n + 6);
    EXPECT_NEAR(area(o.out[0]), B * H, 1e-12);
    // The ring ends on its own first point.
    const int last = o.out[0].arVertex.GetSize() - 1;
    EXPECT_DOUBLE_EQ(o.out[0].arVertex[last].dX, o.out[0].arVertex[0].dX);
    EXPECT_DOUBLE_EQ(o.out[0].arVertex[last].dY, o.out[0].arVertex[0].dY);
    ASSERT_EQ(o.in.GetSize(), n);
    const double c = (B - 2 * t - w * (n - 1)) / n;  // the clear width of every cell
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(o.in[i].arVertex.GetSize(), 8);
      EXPECT_NEAR(area(o.in[i]), c * (H - 2 * ts) - 4 * (0.3 * 0.2 / 2), 1e-12) << i;
      // Left to right: the void starts past the end wall and every web before it.
      EXPECT_NEAR(minX(o.in[i]), t + i * (c + w), 1e-12) << i;  // placed from x = 0
      EXPECT_NEAR(maxX(o.in[i]), t + i * (c + w) + c, 1e-12) << i;
    }
  }
}

TEST(PscRoct, ThreeCellExampleWidthsCentresAndFlags) {
  Points out, in;
  T::MakePscOutline(roct(3, 10), kIdentity, kZero, 0, out, in);
  ASSERT_EQ(out.GetSize(), 42);
  ASSERT_EQ(in.GetSize(), 24);
  // Cells 43/12, 17/6, 43/12 wide: bottom points C0 and C5 of each.
  EXPECT_NEAR(out[0].dY, -5.0, 1e-12);
  EXPECT_NEAR(out[5].dY, -5.0 + 43.0 / 12.0, 1e-12);
  EXPECT_NEAR(out[11].dY, -5.0 + 43.0 / 12.0 + 17.0 / 6.0, 1e-12);
  EXPECT_NEAR(out[17].dY, 5.0, 1e-12);
  // Only the box's corners are flagged; the top right one stands twice (end wall, then top)
  // and so does the first (the ring closes on it).
  int nFlagged = 0;
  for (int i = 0; i < out.GetSize(); ++i)
    if (out[i].nFlag != 0) {
      ++nFlagged;
      EXPECT_NEAR(std::fabs(out[i].dY), 5.0, 1e-12) << i;
      EXPECT_TRUE(out[i].dZ == 0.0 || out[i].dZ == 4.0) << i;
    }
  EXPECT_EQ(nFlagged, 6);
  // Void of the first cell: left face at -B/2 + t, right face w/2 before the cell's edge.
  EXPECT_NEAR(in[7].dY, -4.0, 1e-12);
  EXPECT_NEAR(in[2].dY, -5.0 + 43.0 / 12.0 - 0.25, 1e-12);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(in[i].nFlag, i < 7 ? 1 : 0) << i;
}

TEST(PscRoct, RefusedCountAndCellOfNoWidth) {
  for (int n : {0, -1}) {
    const Outline o = entry(roct(n, 10));
    EXPECT_EQ(o.result, 0) << n;
    EXPECT_EQ(o.out.GetSize(), 0);
    EXPECT_EQ(o.in.GetSize(), 0);
  }
  // B 1.5 with three cells: the end cells are 0.75 wide, the middle one 0; the outline is
  // refused instead of being drawn from the end cells alone.
  Values y[2], z[2];
  Flags f[2];
  T::MakePscCell_ROCT(0, -0.375, 0.75, roct(3, 1.5), y, z, f);
  EXPECT_EQ(y[0].GetSize(), 16);
  Values ym[2], zm[2];
  Flags fm[2];
  T::MakePscCell_ROCT(1, 0.0, 0.0, roct(3, 1.5), ym, zm, fm);
  EXPECT_EQ(ym[0].GetSize(), 0);
  const Outline o = entry(roct(3, 1.5));
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.out.GetSize(), 0);
  EXPECT_EQ(o.in.GetSize(), 0);
}
