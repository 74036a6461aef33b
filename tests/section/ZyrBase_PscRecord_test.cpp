// Girder dimension records: option bits, value copies and regrouping, the NCE2 derived values,
// the NCEL cell geometry worked by hand, fields that start at 0, and the NCEL derivation
// refusing a count or outer-web type no outline can be built from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <new>

#include "zyrbase/section/ZyrBase_PscRecord.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

// Dimension k = 100 + k, so every copied value tells where it came from.
struct Dims {
  double d[60];
  Dims() {
    for (int k = 0; k < 60; ++k) d[k] = 100 + k;
  }
};

TEST(PscRecord, OptionMaskFiveSetsBitsZeroAndTwo) {
  const Dims dims;
  T_ZYR_PSC_3CEL_D r3;
  r3.SetData(dims.d, 5);
  T_ZYR_PSC_PSCH_D rh;
  rh.SetData(dims.d, 5);
  T_ZYR_PSC_PSCB_D rb;
  rb.SetData(dims.d, 5);
  const int expected[] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 13; ++k) EXPECT_EQ(r3.nOpt[k], expected[k]) << k;
  for (int k = 0; k < 8; ++k) EXPECT_EQ(rh.nOpt[k], expected[k]) << k;
  EXPECT_EQ(rb.nOpt[0], 1);
  EXPECT_EQ(rb.nOpt[1], 0);
  // Bits past the record's count are ignored.
  T_ZYR_PSC_PSCI_D ri;
  ri.SetData(dims.d, 0xFFFF);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(ri.nOpt[k], 1);
}

TEST(PscRecord, ThreeCellRegroupsTheBreakPointValues) {
  const Dims dims;
  T_ZYR_PSC_3CEL_D r;
  r.SetData(dims.d, 0);
  for (int k = 0; k <= 30; ++k) EXPECT_EQ(r.dSize[k], 100 + k);
  EXPECT_EQ(r.dSize[33], 131);  // dimension 31
  EXPECT_EQ(r.dSize[46], 144);  // dimension 44
  const int source[] = {33, 34, 31, 32, 35, 36, 37, 38, 41, 42, 43, 39, 40, 46, 47, 44, 45};
  for (int k = 31; k < 48; ++k) EXPECT_EQ(r.dSize[k], 100 + source[k - 31]) << k;
}

TEST(PscRecord, SideRecordsCopyByPosition) {
  const Dims dims;
  T_ZYR_PSC_PSCB_D b;
  b.SetData(dims.d, 0);
  EXPECT_EQ(b.dVoidSize, 100);
  EXPECT_EQ(b.dVoidBottom, 101);
  EXPECT_EQ(b.dSide1[0], 102);
  EXPECT_EQ(b.dSide1[12], 114);
  EXPECT_EQ(b.dVoidOffset, 115);
  EXPECT_EQ(b.dSide2[0], 116);
  EXPECT_EQ(b.dSide2[12], 128);

  T_ZYR_PSC_CMPW_D c;
  c.SetSize(dims.d);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c.dAux[k], 156 + k);
  for (int k = 0; k < 31; ++k) {
    EXPECT_EQ(c.dSide1[k], 100 + k);
    const double other = k == 7 ? 132 : k == 8 ? 133 : k == 17 ? 134 : 100 + k;
    EXPECT_EQ(c.dSide2[k], other) << k;
  }
  T_ZYR_PSC_PSCT_D t;
  t.SetData(dims.d, 1);
  EXPECT_EQ(t.dSize[0], 100);
  EXPECT_EQ(t.dSize[30], 130);
  T_ZYR_PSC_PSCM_D m;
  m.SetData(dims.d, 1);
  EXPECT_EQ(m.dSize[30], 130);
  T_ZYR_PSC_PSCI_D i;
  i.SetData(dims.d, 1);
  EXPECT_EQ(i.dSize[32], 132);
}

TEST(PscRecord, Nce2OptionsSymmetryAndTotal) {
  ZYR_GSEC_SHAPE_D s;
  const Dims dims;
  std::memcpy(s.dSize, dims.d, sizeof dims.d);
  const int opts[6] = {0, 3, 0, 2, 1, 7};
  std::memcpy(s.nPscOption, opts, sizeof opts);
  T_ZYR_PSC_NCE2_D r;
  r.SetData(s);
  EXPECT_EQ(r.nCellNum, 2);
  EXPECT_EQ(r.bSymmetric, 1);
  EXPECT_EQ(r.nOptBit0, 1);
  EXPECT_EQ(r.nOptBit1, 2);
  EXPECT_EQ(r.nOption5, 7);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(r.dSide2[k], r.dSide1[k]);
  EXPECT_EQ(r.dSide1[0], 101);
  EXPECT_EQ(r.dSide1[25], 128);
  EXPECT_EQ(r.dSide1[26], 129);
  EXPECT_EQ(r.dShared[0], 126);
  EXPECT_EQ(r.dShared[1], 127);
  // Two cells, layout 0: the total is the sum of the two sides' widths.
  EXPECT_EQ(r.dTotal, 2 * (106 + 108 + 109 + 110));

  // Unsymmetric: the second side's element 4 closes the height; dimension 34 is not used.
  s.nPscOption[4] = 0;
  s.nPscOption[3] = 3;
  T_ZYR_PSC_NCE2_D u;
  u.SetData(s);
  EXPECT_EQ(u.dSide2[4], 101 + 102 + 104 + 105 - 130 - 131 - 133);
  EXPECT_EQ(u.dTotal, 100);  // three cells keep dimension 0
  EXPECT_EQ(u.dSide2[11], u.dSide1[11]);  // layout 0 shares elements 11, 14, 15, 17, 24
  EXPECT_EQ(u.dSide2[24], u.dSide1[24]);
  EXPECT_EQ(u.dSide2[12], 142);
  // Two cells of layout 1 keep dimension 0 too; the layout shares 11 and 12.
  s.nPscOption[3] = 2;
  s.nPscOption[2] = 1;
  T_ZYR_PSC_NCE2_D v;
  v.SetData(s);
  EXPECT_EQ(v.dTotal, 100);
  EXPECT_EQ(v.dSide2[12], v.dSide1[12]);
  EXPECT_EQ(v.dSide2[14], 144);
}

TEST(PscRecord, FieldsStartAtZero) {
  // Constructed over memory full of ones: nothing of it may show through.
  alignas(T_ZYR_PSC_NCEL_D) unsigned char buf[sizeof(T_ZYR_PSC_NCEL_D) + sizeof(T_ZYR_PSC_NCE2_D)];
  std::memset(buf, 0xFF, sizeof buf);
  auto* ncel = new (buf) T_ZYR_PSC_NCEL_D;
  EXPECT_EQ(ncel->nCellNum, 0);
  EXPECT_EQ(ncel->dVoidTopW, 0.0);
  EXPECT_EQ(ncel->dVoidBotW, 0.0);
  EXPECT_EQ(ncel->dChamferH, 0.0);
  std::memset(buf, 0xFF, sizeof buf);
  auto* nce2 = new (buf) T_ZYR_PSC_NCE2_D;
  EXPECT_EQ(nce2->dShared[1], 0.0);
  EXPECT_EQ(nce2->dSide2[26], 0.0);
  EXPECT_EQ(nce2->nOption5, 0);
}

// An NCEL girder: height 2, cantilever root depth 0.5, tip 0.25, slabs 0.25, width 12,
// cantilever 2, interior webs 0.5, haunches 0.25 (top) and 0.125 (bottom), outer webs 0.5.
ZYR_GSEC_SHAPE_D ncel(int nType, int nWebs, double d11 = 0, double d12 = 0) {
  ZYR_GSEC_SHAPE_D s;
  s.strShape = "NCEL";
  const double d[13] = {2, 0.5, 0.25, 0.25, 0.25, 12, 2, 0.5, 0.25, 0.125, 0.5, d11, d12};
  for (int k = 0; k < 13; ++k) s.dSize[k] = d[k];
  s.nPscOption[2] = nType;
  s.nPscOption[3] = nWebs;
  return s;
}

TEST(PscRecord, NcelCellGeometryWorkedByHand) {
  T_ZYR_PSC_NCEL_D r;
  // Vertical outer webs, 2 interior webs (3 cells): the clear width of 12 - 2*2 - 2*0.5 = 7,
  // less two webs of 0.5, shared by 3 cells each with two top haunches of 0.25.
  ASSERT_EQ(CZyrBase_SectTool::MakePscSize_NCEL(r, ncel(0, 2, 9, 9)), 1);
  EXPECT_EQ(r.nCellNum, 2);
  EXPECT_EQ(r.bChamfer, 0);
  EXPECT_DOUBLE_EQ(r.dWebH, 1.5);
  EXPECT_DOUBLE_EQ(r.dCantRise, 0.25);
  EXPECT_DOUBLE_EQ(r.dVoidH, 1.5);
  EXPECT_DOUBLE_EQ(r.dBotHalfW, 4.0);  // dimensions 11 and 12 ignored for vertical webs
  EXPECT_DOUBLE_EQ(r.dWebRun, 0.0);
  EXPECT_DOUBLE_EQ(r.dVoidTopW, (6.0 - 1.5) / 3.0);
  EXPECT_DOUBLE_EQ(r.dVoidBotW, (6.0 - 0.75) / 3.0);

  // A sloped web without run is a vertical one.
  T_ZYR_PSC_NCEL_D s;
  ASSERT_EQ(CZyrBase_SectTool::MakePscSize_NCEL(s, ncel(1, 2, 0, 9)), 1);
  EXPECT_NEAR(s.dVoidTopW, r.dVoidTopW, 1e-12);

  // Chamfered bottom corner 0.25 and 1.5 to the outer haunch end, one interior web: the inner
  // haunch end of an outermost void lies at 0.25 + 0 + 0.125 from the axis.
  T_ZYR_PSC_NCEL_D c;
  ASSERT_EQ(CZyrBase_SectTool::MakePscSize_NCEL(c, ncel(2, 1, 0.25, 1.5)), 1);
  EXPECT_EQ(c.bChamfer, 1);
  EXPECT_DOUBLE_EQ(c.dChamferV, 0.25);
  EXPECT_DOUBLE_EQ(c.dBotHalfW, 3.75);
  EXPECT_DOUBLE_EQ(c.dVoidTopW, (12 - 4 - 1 - 0.5 - 2 * 0.25 * 2) / 2.0);
  EXPECT_DOUBLE_EQ(c.dVoidBotW, (3.75 - 1.5) - (0.25 + 0.125));
}

// A sloped outer web 0.5 thick across its faces: its outer face runs 1.125 out over the web
// height of 1.5 (slope 3 : 4), so the inner face lies 0.5 * 5/4 = 0.625 in from it at any
// height. At the top haunch's end (z = 1.5) the outer face is at y = 4, the inner at 3.375;
// at the bottom haunch's end (z = 0.375) the outer face is 1.125 * 0.75 further in.
TEST(PscRecord, NcelSlopedOuterWebWorkedByHand) {
  T_ZYR_PSC_NCEL_D r;
  ASSERT_EQ(CZyrBase_SectTool::MakePscSize_NCEL(r, ncel(1, 2, 1.125, 9)), 1);
  EXPECT_DOUBLE_EQ(r.dBotHalfW, 2.875);
  EXPECT_DOUBLE_EQ(r.dWebRun, 1.125);
  const double yTop = 3.375 - 0.25, yBot = 4 - 1.125 * 0.75 - 0.625 - 0.125;  // less the haunches
  const double topW = (12 - 2 * (6 - yTop) - 2 * 0.5 - 2 * 2 * 0.25) / 3;
  EXPECT_NEAR(r.dVoidTopW, topW, 1e-12);
  // The outermost void's bottom ends at the bottom haunch of the first interior web.
  const double innerEnd = 0.5 / 2 + (0.5 + 2 * 0.25 + topW) / 2 + 0.125;
  EXPECT_NEAR(r.dVoidBotW, yBot - innerEnd, 1e-12);
}

// The sloped outer web keeps its thickness of 0.5 across its faces whichever way it leans: the
// outer side of the outermost void (its points 19 and 21, at the ends of the two outer haunches)
// lies 0.5 from the web's outer face. Leaning in towards its top (run -1.125), the web's outer
// face runs from y = 5.125 at the bottom to 4 at the top; the inner face lies 0.625 in from it,
// so the void's top is as wide as for the web leaning out, and at the bottom haunch's end
// (z = 0.375) the inner face is at 4 + 1.125 * 0.75 - 0.625.
TEST(PscRecord, NcelSlopedOuterWebKeepsItsThicknessLeaningEitherWay) {
  for (double run : {1.125, -1.125, 0.3, -0.3}) {
    T_ZYR_PSC_NCEL_D r;
    const ZYR_GSEC_SHAPE_D s = ncel(1, 2, run, 9);
    ASSERT_EQ(CZyrBase_SectTool::MakePscSize_NCEL(r, s), 1) << run;
    CZyrBase_SectTool::PscValueArray y[2], z[2];
    CZyrBase_SectTool::PscFlagArray f[2];
    CZyrBase_SectTool::MakePscSideCell_NCEL(r, s, y, z, f, 1);
    ASSERT_EQ(y[0].GetSize(), 17) << run;
    ASSERT_EQ(y[1].GetSize(), 9) << run;
    // Outer face from the bottom corner (point 4) to the web's top (point 6).
    const double ay = y[0][4], az = z[0][4], dy = y[0][6] - ay, dz = z[0][6] - az;
    const double len = std::hypot(dy, dz);
    for (int i : {2, 4}) {
      const double across = (dy * (z[1][i] - az) - dz * (y[1][i] - ay)) / len;
      EXPECT_NEAR(across, 0.5, 1e-12) << run << " void point " << 17 + i;
    }
  }
  T_ZYR_PSC_NCEL_D in, out;
  ASSERT_EQ(CZyrBase_SectTool::MakePscSize_NCEL(in, ncel(1, 2, -1.125, 9)), 1);
  ASSERT_EQ(CZyrBase_SectTool::MakePscSize_NCEL(out, ncel(1, 2, 1.125, 9)), 1);
  EXPECT_DOUBLE_EQ(in.dBotHalfW, 5.125);
  EXPECT_NEAR(in.dVoidTopW, out.dVoidTopW, 1e-12);
  const double innerEnd = 0.5 / 2 + (0.5 + 2 * 0.25 + in.dVoidTopW) / 2 + 0.125;
  EXPECT_NEAR(in.dVoidBotW, (4 + 1.125 * 0.75 - 0.625 - 0.125) - innerEnd, 1e-12);
}

// Dimensions 11 and 12 are the sloped web's run and the chamfer's reach: the vertical web
// (type 0) has neither, the sloped web (type 1) no chamfer.
TEST(PscRecord, NcelSizeClearsWhatTheOuterWebLacks) {
  const Dims dims;
  for (int nType : {0, 1, 2}) {
    T_ZYR_PSC_NCEL_SIZE_D r;
    r.SetData(dims.d, nType, 3);
    EXPECT_EQ(r.nOption2, nType);
    EXPECT_EQ(r.nCellNum, 3);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(r.dSize[k], 100 + k) << nType << " " << k;
    EXPECT_EQ(r.dSize[11], nType == 0 ? 0.0 : 111.0) << nType;
    EXPECT_EQ(r.dSize[12], nType == 2 ? 112.0 : 0.0) << nType;
  }
}

TEST(PscRecord, NcelDerivationRefusesWhatNoOutlineIsBuiltFrom) {
  struct Case {
    int nType, nWebs;
  };
  // -1 webs would divide by zero; 0 webs leaves no room for the side parts' layout; type 3 has
  // no void widths at all.
  for (const Case c : {Case{0, -1}, Case{1, -1}, Case{0, 0}, Case{0, -7}, Case{3, 2}, Case{-1, 2}}) {
    T_ZYR_PSC_NCEL_D r;
    EXPECT_EQ(CZyrBase_SectTool::MakePscSize_NCEL(r, ncel(c.nType, c.nWebs, 0.25, 1)), 0)
        << c.nType << " " << c.nWebs;
    EXPECT_EQ(r.dVoidTopW, 0.0);
    EXPECT_EQ(r.dVoidBotW, 0.0);
    EXPECT_TRUE(std::isfinite(r.dBotHalfW));
    EXPECT_EQ(r.nCellNum, c.nWebs);
  }
}

}  // namespace
