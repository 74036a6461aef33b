// Girder dimension records: the fill operations, and the derivation of the NCEL cell geometry.
#include "zyrbase/section/ZyrBase_PscRecord.h"

#include <cmath>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

template <int N>
void setBits(int (&nOpt)[N], int nMask) {
  for (int k = 0; k < N; ++k) nOpt[k] = (nMask >> k) & 1;
}

template <int N>
void copyValues(double (&dst)[N], const double* pDims, int nFirst = 0) {
  for (int k = 0; k < N; ++k) dst[k] = pDims[nFirst + k];
}

// The centre-height records of "PSCI", "PSCM" and "PSCT" differ in their value count only.
template <typename Record>
void setCentreHeightRecord(Record& rec, const double* pDims, int nMask) {
  setBits(rec.nOpt, nMask);
  copyValues(rec.dSize, pDims);
}

// Dimension index of each "3CEL" record value past 30: the break points' offsets are grouped
// by the cell they belong to.
constexpr int k3CelSource[17] = {33, 34, 31, 32, 35, 36, 37, 38, 41, 42, 43, 39, 40, 46, 47, 44, 45};

}  // namespace

void T_ZYR_PSC_PSCH_D::SetData(const double* pDims, int nMask) {
  setBits(nOpt, nMask);
  copyValues(dSize, pDims);
}

void T_ZYR_PSC_3CEL_D::SetData(const double* pDims, int nMask) {
  setBits(nOpt, nMask);
  for (int k = 0; k <= 30; ++k) dSize[k] = pDims[k];
  for (int k = 31; k < 48; ++k) dSize[k] = pDims[k3CelSource[k - 31]];
}

void T_ZYR_PSC_NCEL_SIZE_D::SetData(const double* pDims, int nOption2In, int nCellNumIn) {
  nOption2 = nOption2In;
  nCellNum = nCellNumIn;
  copyValues(dSize, pDims);
  if (nOption2 == 0) dSize[11] = 0.0;
  if (nOption2 == 0 || nOption2 == 1) dSize[12] = 0.0;
}

void T_ZYR_PSC_PSCB_D::SetData(const double* pDims, int nMask) {
  setBits(nOpt, nMask);
  dVoidSize = pDims[0];
  dVoidBottom = pDims[1];
  copyValues(dSide1, pDims, 2);
  dVoidOffset = pDims[15];
  copyValues(dSide2, pDims, 16);
}

void T_ZYR_PSC_PSCI_D::SetData(const double* pDims, int nMask) { setCentreHeightRecord(*this, pDims, nMask); }
void T_ZYR_PSC_PSCM_D::SetData(const double* pDims, int nMask) { setCentreHeightRecord(*this, pDims, nMask); }
void T_ZYR_PSC_PSCT_D::SetData(const double* pDims, int nMask) { setCentreHeightRecord(*this, pDims, nMask); }

void T_ZYR_PSC_NCE2_D::SetSize(const double* pDims) {
  dTotal = pDims[0];
  for (int i = 0; i < 25; ++i) {
    dSide1[i] = pDims[1 + i];
    dSide2[i] = pDims[30 + i];
  }
  dSide1[25] = pDims[28];
  dSide1[26] = pDims[29];
  dSide2[25] = pDims[57];
  dSide2[26] = pDims[58];
  dShared[0] = pDims[26];
  dShared[1] = pDims[27];
}

void T_ZYR_PSC_NCE2_D::SetData(const ZYR_GSEC_SHAPE_D& section) {
  const int nMask = section.nPscOption[1];
  nCellNum = section.nPscOption[3];
  bSymmetric = section.nPscOption[4];
  nOptBit0 = nMask & 1;
  nOptBit1 = nMask & 2;
  nOption2 = section.nPscOption[2];
  nOption5 = section.nPscOption[5];
  SetSize(section.dSize);
  if (bSymmetric != 0) {
    for (int i = 0; i < 27; ++i) dSide2[i] = dSide1[i];
  } else {
    // The four values that make up a side's height add up to the same girder height.
    dSide2[4] = dSide1[0] + dSide1[1] + dSide1[3] + dSide1[4] - dSide2[0] - dSide2[1] - dSide2[3];
  }
  if (nCellNum < 3 && !(nCellNum == 2 && nOption2 == 1))
    dTotal = dSide1[5] + dSide1[7] + dSide1[8] + dSide1[9] + dSide2[5] + dSide2[7] + dSide2[8] + dSide2[9];
  static constexpr int kShared0[] = {11, 14, 15, 17, 24};
  static constexpr int kShared1[] = {11, 12};
  if (nOption2 == 0)
    for (int i : kShared0) dSide2[i] = dSide1[i];
  else if (nOption2 == 1)
    for (int i : kShared1) dSide2[i] = dSide1[i];
}

void T_ZYR_PSC_CMPW_D::SetSize(const double* pDims) {
  copyValues(dAux, pDims, 56);
  copyValues(dSide1, pDims);
  for (int k = 0; k < 31; ++k) dSide2[k] = dSide1[k];
  dSide2[7] = pDims[32];
  dSide2[8] = pDims[33];
  dSide2[17] = pDims[34];
}

int CZyrBase_SectTool::MakePscSize_NCEL(T_ZYR_PSC_NCEL_D& out, const ZYR_GSEC_SHAPE_D& section) {
  T_ZYR_PSC_NCEL_SIZE_D raw;
  raw.SetData(section.dSize, section.nPscOption[2], section.nPscOption[3]);
  const double* d = raw.dSize;
  const int nType = raw.nOption2;
  const int nCells = raw.nCellNum;

  out = T_ZYR_PSC_NCEL_D();
  out.nCellNum = nCells;
  out.bChamfer = nType == 2 ? 1 : 0;
  out.dWebH = d[0] - d[1];
  out.dCantRise = d[1] - d[2];
  out.dTipT = d[2];
  out.dBotSlabT = d[3];
  out.dVoidH = d[0] - d[4] - d[3];
  out.dChamferV = out.dChamferH = nType == 2 ? d[11] : 0.0;
  out.dBotHalfW = d[5] / 2.0 - d[6] - d[11];
  out.dWebRun = d[11];
  out.dCantL = d[6];
  out.dTopHaunch = d[8];
  out.dBotHaunch = d[9];
  out.dWebT = d[7];
  // The outline is two side parts with nCells - 1 middle pieces between them: at least one
  // interior web, and an outer-web type the side parts know. The void widths stay 0 otherwise.
  if (nCells < 1 || nType < 0 || nType > 2) return 0;

  const double n = nCells;
  const auto innerEnd = [&]() {
    const double pitch = out.dWebT + 2.0 * out.dTopHaunch + out.dVoidTopW;
    return out.dWebT / 2.0 + (n - 1.0) * pitch / 2.0 + out.dBotHaunch;
  };
  if (nType == 0 || nType == 2) out.dVoidTopW = (d[5] - 2 * d[6] - 2 * d[10] - n * d[7] - 2 * d[8] * (n + 1)) / (n + 1);
  if (nType == 0) out.dVoidBotW = (d[5] - 2 * d[6] - 2 * d[10] - n * d[7] - 2 * d[9] * (n + 1)) / (n + 1);
  if (nType == 2) out.dVoidBotW = (out.dBotHalfW - d[12]) - innerEnd();
  if (nType == 1) {
    // Inner face of the sloped outer web: its outer face turned about its top and moved in by
    // the web thickness.
    double theta = 0.0;
    if (d[11] != 0.0) {
      double uy = 0.0, uz = 0.0;
      CMathFunc::mathNormalize(out.dWebRun, out.dWebH, uy, uz);
      theta = CMathFunc::mathCrossAngle2D(0.0, -1.0, -uy, -uz);
      // The angle comes unsigned; a web leaning in towards its top turns the other way.
      if (out.dWebRun < 0.0) theta = -theta;
    }
    double q1y = out.dBotHalfW + out.dWebRun - d[10], q1z = out.dWebH;
    double q2y = q1y, q2z = 0.0;
    if (std::fabs(std::fabs(theta) - 90.0) > 0.1) {
      const double ry = out.dBotHalfW + out.dWebRun, rz = out.dWebH;
      double w1 = 0.0, w2 = 0.0;
      CMathFunc::mathRotate(-theta, ry, rz, 0.0, 0.0, 0.0, 1.0, q1y, q1z, w1);
      CMathFunc::mathRotate(-theta, ry, rz, 0.0, 0.0, 0.0, 1.0, q2y, q2z, w2);
    }
    const double zt = out.dBotSlabT + out.dVoidH - out.dTopHaunch;
    const double zb = out.dBotSlabT + out.dBotHaunch;
    double yt = 0.0, yb = 0.0;
    if (std::fabs(q1z - q2z) < 1e-6) {
      yt = out.dTopHaunch + 1.0;
      yb = out.dBotHaunch + 1.0;
    } else {
      yt = q1y + (zt - q1z) * (q1y - q2y) / (q1z - q2z);
      yb = q1y + (zb - q1z) * (q1y - q2y) / (q1z - q2z);
    }
    yt -= out.dTopHaunch;
    yb -= out.dBotHaunch;
    out.dVoidTopW = (d[5] - (d[5] / 2.0 - yt) * 2.0 - n * d[7] - 2.0 * d[8] * n) / (n + 1);
    out.dVoidBotW = yb - innerEnd();
  }
  return 1;
}
