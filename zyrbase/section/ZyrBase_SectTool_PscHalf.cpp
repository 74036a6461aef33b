// Girder outlines joined from a left and a right half with dimensions of their own: tee girders
// ("PSCT") and I-girders ("PSCI"). Each half is built outward from the axis in the girder plane
// (the left one then mirrored); the family generator joins the left half and the right half
// backwards into one ring and shifts it sideways so that its widest extent is centred.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "zyrbase/section/ZyrBase_SectTool.h"

using PscPointArray = CZyrBase_SectTool::PscPointArray;
using PscValueArray = CZyrBase_SectTool::PscValueArray;
using PscFlagArray = CZyrBase_SectTool::PscFlagArray;
using PscRun = CZyrBase_SectTool::PscRun;
using PscFoot = CZyrBase_SectTool::PscFoot;

namespace {

// The axes and top lines of the halves are refused below this length.
constexpr double kHalfLineZero = 1e-15;

// A point of a half: index, whether the dimensions place it, its (u, v) and its flag.
struct HalfPoint {
  int nIdx;
  bool bOn;
  double u, v;
  int nFlag;
};

// The points of a half in the girder plane: (0, u, v) rows, with the given marks and flags.
template <int N>
struct HalfBuffer {
  double pts[N][3] = {};
  bool bGiven[N] = {};
  int nFlag[N] = {};

  void place(const HalfPoint* rows, int nRows) {
    for (int r = 0; r < nRows; ++r) {
      const HalfPoint& p = rows[r];
      nFlag[p.nIdx] = p.nFlag;
      if (!p.bOn) continue;
      pts[p.nIdx][1] = p.u;
      pts[p.nIdx][2] = p.v;
      bGiven[p.nIdx] = true;
    }
  }
  // The flags always; u and v (the left side mirrored) unless the half failed.
  void store(int nSide, bool bOk, PscValueArray& arY, PscValueArray& arZ, PscFlagArray& arEdge) const {
    arEdge.SetSize(N);
    for (int i = 0; i < N; ++i) arEdge[i] = nFlag[i];
    arY.RemoveAll();
    arZ.RemoveAll();
    if (!bOk) return;
    CZyrBase_SectTool::storePscPlanePoints(pts, N, arY, arZ);
    if (nSide == 0) CZyrBase_SectTool::mirrorPscSide(arY);
  }
};

// The u, v and flag lists of one half.
struct HalfLists {
  PscValueArray arY, arZ;
  PscFlagArray arEdge;
};

using HalfFn = void (*)(int, const ZYR_GSEC_SHAPE_D&, PscValueArray&, PscValueArray&, PscFlagArray&);

// Builds the left (side 0) and the right half; false unless each holds nCount points.
bool buildHalves(HalfFn half, const ZYR_GSEC_SHAPE_D& shape, int nCount, HalfLists& left, HalfLists& right) {
  half(0, shape, left.arY, left.arZ, left.arEdge);
  if (!CZyrBase_SectTool::hasPscPieceCount(left.arY, left.arZ, left.arEdge, nCount)) return false;
  half(1, shape, right.arY, right.arZ, right.arEdge);
  return CZyrBase_SectTool::hasPscPieceCount(right.arY, right.arZ, right.arEdge, nCount);
}

// The ring of the first nL left points followed by the first nR right points backwards, every
// u moved by -dShift.
void joinHalves(const double* pFrame, const double* pOrigin, const HalfLists& left, int nL, const HalfLists& right,
                int nR, double dShift, PscPointArray& arOut) {
  arOut.SetSize(nL + nR);
  for (int i = 0; i < nL; ++i)
    CZyrBase_SectTool::mapPscPoint(pFrame, pOrigin, left.arY[i] - dShift, left.arZ[i], left.arEdge[i], arOut[i]);
  for (int j = 0; j < nR; ++j) {
    const int i = nR - 1 - j;
    CZyrBase_SectTool::mapPscPoint(pFrame, pOrigin, right.arY[i] - dShift, right.arZ[i], right.arEdge[i],
                                   arOut[nL + j]);
  }
}

// Shift that centres the extent -left .. right on u = 0.
double centringShift(double dLeft, double dRight) { return (dLeft + dRight) / 2.0 - dLeft; }

// ---- PSCT: 13 points per half ----

constexpr int kTeeHalf = 13;
constexpr PscRun kTeeRuns[] = {{4, {1, 2, 3, 4}}, {4, {4, 5, 6, 7}}};
constexpr PscFoot kTeeTopFeet[] = {{9, 6}, {10, 5}, {11, 4}};

// Height of the top on the axis, the same for both halves.
double teeCentreHeight(const T_ZYR_PSC_PSCT_D& rec) {
  const double* s = rec.dSize;
  if (rec.nOpt[0] == 1) return s[0];
  const double hL = s[1] + s[2] + s[3], hR = s[16] + s[17] + s[18];
  const double bL4 = s[7], bR4 = s[22];
  if (std::fabs(bL4 + bR4) > 1e-15) return hL + (hR - hL) * bL4 / (bL4 + bR4);
  return (hL + hR) / 2.0;
}

// ---- PSCI: 20 points per half, 16 of them joined ----

constexpr int kIHalf = 20;
constexpr int kIJoined = 16;  // the feet on the axis (16-19) are dropped
constexpr PscRun kIRuns[] = {{4, {4, 5, 6, 7}}, {4, {8, 9, 10, 11}}};
constexpr PscFoot kIBottomFeet[] = {{1, 6}, {2, 5}};
constexpr PscFoot kITopFeet[] = {{13, 10}, {14, 9}};
constexpr PscFoot kIAxisFeet[] = {{16, 9}, {17, 8}, {18, 7}, {19, 6}};

}  // namespace

// ---- PSCT ----

void CZyrBase_SectTool::MakePscPSCT_Half(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                         PscValueArray& arZ, PscFlagArray& arEdge) {
  T_ZYR_PSC_PSCT_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const double vc = teeCentreHeight(rec);
  // The side's group: H1, H2, H3, B1 .. B4, H4 .. H7, B5 .. B8, and the break flags K1 .. K4.
  const double* s = rec.dSize + (nSide == 0 ? 1 : 16);
  const double H1 = s[0], H2 = s[1], H3 = s[2], B1 = s[3], B2 = s[4], B3 = s[5], B4 = s[6];
  const double H4 = s[7], H5 = s[8], H6 = s[9], H7 = s[10], B5 = s[11], B6 = s[12], B7 = s[13], B8 = s[14];
  const int* K = rec.nOpt + (nSide == 0 ? 1 : 5);
  const bool K1 = K[0] != 0, K2 = K[1] != 0, K3 = K[2] != 0, K4 = K[3] != 0;
  const double tipU = B1 + B2 + B3, tipV = H3 + H2;
  const int nCrown = rec.nOpt[0] == 1 && H1 + H2 + H3 != rec.dSize[0] ? 1 : 0;

  const HalfPoint rows[] = {
      {0, true, 0, 0, 0},
      {1, true, B1, 0, 1},
      {2, K4, B1 + B6, H7, K4 ? 1 : 0},
      {3, K3, B1 + B5, H6, K3 ? 1 : 0},
      {4, true, B1 + B2, H3, 1},
      {5, K2, tipU - B8, tipV - H5, K2 ? 1 : 0},
      {6, K1, tipU - B7, tipV - H4, K1 ? 1 : 0},
      {7, true, tipU, tipV, 1},
      {8, true, B4, H3 + H2 + H1, 1},
      {12, true, 0, vc, nCrown},
  };
  HalfBuffer<kTeeHalf> half;
  half.place(rows, static_cast<int>(std::size(rows)));
  fillPscRuns(half.pts, half.bGiven, kTeeRuns, static_cast<int>(std::size(kTeeRuns)));
  PscLine top;
  bool bOk = top.Set(half.pts[8], half.pts[12]) != 0;
  if (bOk) footPscPoints(top, half.pts, kTeeTopFeet, static_cast<int>(std::size(kTeeTopFeet)));
  bOk = bOk && std::fabs(vc) >= kHalfLineZero;
  half.store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscOutline_PSCT(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int, PscPointArray& arOut, PscPointArray&, int) {
  HalfLists left, right;
  if (!buildHalves(&MakePscPSCT_Half, shape, kTeeHalf, left, right)) return;
  T_ZYR_PSC_PSCT_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const double* s = rec.dSize;
  // Widest extent of each side: the wing tip's top or its underside.
  const double L = std::max(s[7], s[4] + s[5] + s[6]);
  const double R = std::max(s[22], s[19] + s[20] + s[21]);
  joinHalves(pFrame, pOrigin, left, kTeeHalf, right, kTeeHalf, centringShift(L, R), arOut);
}

// ---- PSCI ----

void CZyrBase_SectTool::MakePscPSCI_Half(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                         PscValueArray& arZ, PscFlagArray& arEdge) {
  T_ZYR_PSC_PSCI_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const double* s = rec.dSize;
  // Height of the top on the axis, worked out from both sides so that the halves agree.
  const double HL = s[1] + s[2] + s[5] + s[6] + s[9];
  const double HR = s[17] + s[18] + s[21] + s[22] + s[25];
  const double bL2 = s[11], bR2 = s[27];
  double Zc = 0.0;
  if (rec.nOpt[0] == 1)
    Zc = s[0];
  else if (std::fabs(bR2 + bL2) > 1e-20)
    Zc = HL + (HR - HL) * bL2 / (bR2 + bL2);

  // h1 .. h9, b1 .. b7 and k1 .. k4 of the side.
  const double* h = s + (nSide == 0 ? 1 : 17);
  const double* b = s + (nSide == 0 ? 10 : 26);
  const int* K = rec.nOpt + (nSide == 0 ? 1 : 5);
  const bool k1 = K[0] != 0, k2 = K[1] != 0, k3 = K[2] != 0, k4 = K[3] != 0;
  const double h1 = h[0], h2 = h[1], h3 = h[2], h4 = h[3], h5 = h[4], h6 = h[5], h7 = h[6], h8 = h[7], h9 = h[8];
  const double b1 = b[0], b2 = b[1], b3 = b[2], b4 = b[3], b5 = b[4], b6 = b[5], b7 = b[6];
  const double Ht = h9 + h6 + h5 + h2;

  const HalfPoint rows[] = {
      {0, true, 0, 0, 0},
      {3, true, b5, 0, 1},
      {4, true, b5, h9, 1},
      {5, k4, b5 - b6, h9 + h7, k4 ? 1 : 0},
      {6, k3, b5 - b7, h9 + h8, k3 ? 1 : 0},
      {7, true, b1, h9 + h6, 1},
      {8, true, b1, h9 + h6 + h5, 1},
      {9, k2, b2 - b4, Ht - h4, k2 ? 1 : 0},
      {10, k1, b2 - b3, Ht - h3, k1 ? 1 : 0},
      {11, true, b2, Ht, 1},
      {12, true, b2, Ht + h1, 1},
      {15, true, 0, Zc, rec.nOpt[0] != 0 ? 1 : 0},
  };
  HalfBuffer<kIHalf> half;
  half.place(rows, static_cast<int>(std::size(rows)));
  fillPscRuns(half.pts, half.bGiven, kIRuns, static_cast<int>(std::size(kIRuns)));
  PscLine bottom, top, axis;
  const bool bOk = bottom.Set(half.pts[0], half.pts[3]) && top.Set(half.pts[15], half.pts[12]) &&
                   axis.Set(half.pts[0], half.pts[15]);
  if (bOk) {
    footPscPoints(bottom, half.pts, kIBottomFeet, static_cast<int>(std::size(kIBottomFeet)));
    footPscPoints(top, half.pts, kITopFeet, static_cast<int>(std::size(kITopFeet)));
    footPscPoints(axis, half.pts, kIAxisFeet, static_cast<int>(std::size(kIAxisFeet)));
  }
  half.store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscOutline_PSCI(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int, PscPointArray& arOut, PscPointArray&, int) {
  HalfLists left, right;
  if (!buildHalves(&MakePscPSCI_Half, shape, kIHalf, left, right)) return;
  T_ZYR_PSC_PSCI_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const double* s = rec.dSize;
  // Greatest half width of each side: the top or the bottom flange.
  const double WL = std::max(s[11], s[14]), WR = std::max(s[27], s[30]);
  // Joining the first 16 points of each half drops the feet on the axis.
  joinHalves(pFrame, pOrigin, left, kIJoined, right, kIJoined, centringShift(WL, WR), arOut);
}
