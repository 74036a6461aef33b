// Box girder outlines: one or two cells ("1CEL", "2CEL") and three cells ("3CEL", built from a
// half that is mirrored). The points that the dimensions place are worked out in code; the
// break points that are switched off, the feet on the straight faces and the mirrored side are
// rows of data read by the shared steps.
#include <iterator>

#include "zyrbase/section/ZyrBase_SectTool.h"

using PscPointArray = CZyrBase_SectTool::PscPointArray;
using PscRun = CZyrBase_SectTool::PscRun;
using PscFoot = CZyrBase_SectTool::PscFoot;

namespace {

// A point the dimensions place: its index, the option bit that switches it on (0: always) and
// its (u, v).
struct GivenPoint {
  int nIdx;
  int nBit;
  double u, v;
};

// ---- 1CEL / 2CEL: 36 outer points (0-35) and 20 inner (36-55) in one buffer ----

constexpr int kOut1 = 36;
constexpr int kInn1 = 20;
constexpr int kIn = kOut1;      // index of IN0 in the buffer
constexpr int kTwoCells = -1;   // "bit" of the points given with two cells only

constexpr PscRun k1CelRuns[] = {
    {5, {0, 1, 2, 3, 4}},
    {3, {4, 5, 6}},
    {4, {6, 7, 8, 9}},
    {4, {30, 29, 28, 27}},
    {3, {30, 31, 32}},
    {5, {32, 33, 34, 35, 0}},
    {5, {kIn + 0, kIn + 1, kIn + 2, kIn + 3, kIn + 4}},
    {3, {kIn + 4, kIn + 5, kIn + 6}},
    {5, {kIn + 6, kIn + 7, kIn + 8, kIn + 9, kIn + 10}},
    {5, {kIn + 10, kIn + 11, kIn + 12, kIn + 13, kIn + 14}},
    {3, {kIn + 14, kIn + 15, kIn + 16}},
    {5, {kIn + 16, kIn + 17, kIn + 18, kIn + 19, kIn + 0}},
};

// Feet on the top surface: right from the wing tip P10, left from P26, both towards P18.
constexpr PscFoot k1CelRightFeet[] = {{11, 8},       {12, 7},       {13, 6},       {14, kIn + 6},
                                      {15, kIn + 7}, {16, kIn + 8}, {17, kIn + 9}};
constexpr PscFoot k1CelLeftFeet[] = {{19, kIn + 11}, {20, kIn + 12}, {21, kIn + 13}, {22, kIn + 14},
                                     {23, 30},       {24, 29},       {25, 28}};

// ---- 3CEL half: H0-H39 ----

constexpr PscRun k3CelRuns[] = {
    {4, {7, 8, 9, 10}},      {4, {20, 21, 22, 23}},     {4, {27, 26, 25, 24}},
    {4, {28, 29, 30, 31}},   {4, {31, 32, 33, 34}},     {5, {39, 38, 37, 36, 35}},
};
constexpr PscRun k3CelBottomRun[] = {{4, {4, 5, 6, 7}}};
constexpr PscFoot k3CelBottomFeet[] = {{1, 26}, {2, 25}, {3, 24}, {4, 28}};
constexpr PscFoot k3CelTopFeet[] = {{18, 21}, {17, 22}, {16, 23}, {15, 39}, {14, 38}, {13, 37}, {12, 36}};

constexpr int k3CelHalf = 40;
constexpr int k3CelOuterPart = 28;  // H0-H27: outer half ring and the middle cell's half

}  // namespace

void CZyrBase_SectTool::MakePscOutline_1CEL2CEL(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                                const double* pOrigin, int nCell, PscPointArray& arOut,
                                                PscPointArray& arInn) {
  arOut.RemoveAll();
  arInn.RemoveAll();
  const double* D = shape.dSize;
  const int nBits = shape.nPscOption[0];
  const bool bTwo = nCell == 2;
  const double W = D[6] + D[9] + D[11];
  const double H = D[12] + D[13] + D[16] + D[18] + D[21];
  const double T = D[21] + D[18] + D[16] + D[13];

  // The right side and the axis; the left side is their mirror image.
  const GivenPoint given[] = {
      {0, 0, 0, 0},
      {4, 0, D[11], 0},
      {5, 4, D[11] + D[10], D[5]},
      {6, 0, D[11] + D[9], D[4]},
      {7, 2, W - D[8], D[4] + D[1] - D[3]},
      {8, 1, W - D[7], D[4] + D[1] - D[2]},
      {9, 0, W, D[4] + D[1]},
      {10, 0, W, D[4] + D[1] + D[0]},
      {18, 0, 0, H},
      {kIn + 0, 0, 0, D[21]},
      {kIn + 1, kTwoCells, D[29], D[21]},
      {kIn + 2, 128, D[27], D[21] + D[19]},
      {kIn + 3, 64, D[28], D[21] + D[20]},
      {kIn + 4, 0, D[26], D[21] + D[18]},
      {kIn + 5, 32, D[25], D[21] + D[18] + D[16] - D[17]},
      {kIn + 6, 0, D[22], D[21] + D[18] + D[16]},
      {kIn + 7, 16, D[24], T - D[15]},
      {kIn + 8, 8, D[23], T - D[14]},
      {kIn + 9, kTwoCells, D[29], T},
      {kIn + 10, 0, 0, T},
  };
  double uv[kOut1 + kInn1][2] = {};
  bool bGiven[kOut1 + kInn1] = {};
  int nFlag[kOut1 + kInn1] = {};
  for (const GivenPoint& g : given) {
    const bool on = g.nBit == 0 || (g.nBit == kTwoCells ? bTwo : (nBits & g.nBit) != 0);
    if (!on) continue;
    uv[g.nIdx][0] = g.u;
    uv[g.nIdx][1] = g.v;
    bGiven[g.nIdx] = true;
    nFlag[g.nIdx] = 1;
  }
  // The axis points: P0 and P18 never flagged, IN0 and IN10 only for the one cell.
  nFlag[0] = nFlag[18] = 0;
  nFlag[kIn + 0] = nFlag[kIn + 10] = nCell == 1 ? 1 : 0;
  // Left side: P26-P32 mirror P10-P4, IN11-IN19 mirror IN9-IN1.
  const auto mirror = [&](int from, int to) {
    uv[to][0] = -uv[from][0];
    uv[to][1] = uv[from][1];
    bGiven[to] = bGiven[from];
    nFlag[to] = nFlag[from];
  };
  for (int i = 4; i <= 10; ++i) mirror(i, 36 - i);
  for (int i = 1; i <= 9; ++i) mirror(kIn + i, kIn + 20 - i);

  // Fills and feet act on the mapped points.
  double pts[kOut1 + kInn1][3] = {};
  for (int i = 0; i < kOut1 + kInn1; ++i) {
    if (!bGiven[i]) continue;
    T_ZYR_SECT_POLYGON p;
    mapPscPoint(pFrame, pOrigin, uv[i][0], uv[i][1], 0, p);
    pts[i][0] = p.dX;
    pts[i][1] = p.dY;
    pts[i][2] = p.dZ;
  }
  fillPscRuns(pts, bGiven, k1CelRuns, static_cast<int>(std::size(k1CelRuns)));
  PscLine right, left;
  if (!right.Set(pts[10], pts[18]) || !left.Set(pts[26], pts[18])) return;
  footPscPoints(right, pts, k1CelRightFeet, static_cast<int>(std::size(k1CelRightFeet)));
  footPscPoints(left, pts, k1CelLeftFeet, static_cast<int>(std::size(k1CelLeftFeet)));
  // A cell corner outward of the web top (under a rising wing) has its foot past the web top's:
  // the top takes the feet in the order they lie along it, from the tip to the axis and back.
  orderPscPoints(pts, nullptr, 11, 17, pts[10], pts[18], true);
  orderPscPoints(pts, nullptr, 19, 25, pts[18], pts[26], true);

  arOut.SetSize(kOut1);
  arInn.SetSize(kInn1);
  for (int i = 0; i < kOut1 + kInn1; ++i) {
    T_ZYR_SECT_POLYGON& p = i < kOut1 ? arOut[i] : arInn[i - kOut1];
    p.dX = pts[i][0];
    p.dY = pts[i][1];
    p.dZ = pts[i][2];
    p.nFlag = nFlag[i];
  }
}

void CZyrBase_SectTool::MakePsc3CEL_Half(const ZYR_GSEC_SHAPE_D& shape, PscValueArray* arY, PscValueArray* arZ,
                                         PscFlagArray* arMark) {
  for (int k = 0; k < 2; ++k) {
    arY[k].RemoveAll();
    arZ[k].RemoveAll();
    arMark[k].RemoveAll();
  }
  // The formulas name the section's own dimension indices (the 3CEL record regroups them).
  const double* D = shape.dSize;
  const double H = D[0] + D[1] + D[2] + D[3] + D[4];
  const double M = D[1] + D[2] + D[3] + D[4];
  const double C = D[13] + D[14] + D[15];
  const double tipZ = D[18] + D[17];

  const GivenPoint given[] = {
      {0, 0, 0, 0},
      {7, 0, D[19], 0},
      {8, 4096, D[19] + D[36], D[23]},
      {9, 2048, D[19] + D[35], D[22]},
      {10, 0, D[19] + D[20], D[18]},
      {11, 0, D[19] + D[20] - D[21], tipZ},
      {19, 0, 0, H},
      {20, 0, 0, M},
      {21, 1, D[37], M - D[24]},
      {22, 2, D[38], M - D[25]},
      {23, 0, D[10], D[2] + D[3] + D[4]},
      {24, 0, D[13], D[3] + D[4]},
      {25, 4, D[39], D[4] + D[27]},
      {26, 8, D[40], D[4] + D[26]},
      {27, 0, 0, D[4]},
      {28, 0, D[13] + D[14], D[7]},
      {29, 1024, D[13] + D[14] + D[47], D[7] - D[34]},
      {30, 512, D[13] + D[14] + D[46], D[7] - D[33]},
      {31, 0, C, D[9]},
      {32, 256, C + D[45], D[9] + D[32]},
      {33, 128, C + D[44], D[9] + D[31]},
      {34, 0, C + D[16], D[9] + D[8]},
      {35, 0, D[10] + D[11] + D[12], D[7] + D[6] + D[5]},
      {36, 64, D[10] + D[11] + D[43], D[7] + D[6] + D[30]},
      {37, 32, D[10] + D[11] + D[42], D[7] + D[6] + D[29]},
      {38, 16, D[10] + D[11] + D[41], D[7] + D[6] + D[28]},
      {39, 0, D[10] + D[11], D[7] + D[6]},
  };
  const int nBits = shape.nPscOption[1];
  double pts[k3CelHalf][3] = {};
  bool bGiven[k3CelHalf] = {};
  int nMark[k3CelHalf] = {};
  for (const GivenPoint& g : given) {
    if (g.nBit != 0 && (nBits & g.nBit) == 0) continue;
    pts[g.nIdx][1] = g.u;
    pts[g.nIdx][2] = g.v;
    bGiven[g.nIdx] = true;
    nMark[g.nIdx] = 1;
  }
  nMark[0] = 0;
  // The axis top is no corner where the top surface runs level into it.
  if (H == tipZ) nMark[19] = 0;
  fillPscRuns(pts, bGiven, k3CelRuns, static_cast<int>(std::size(k3CelRuns)));
  PscLine bottom, top;
  if (!bottom.Set(pts[0], pts[7])) return;
  footPscPoints(bottom, pts, k3CelBottomFeet, static_cast<int>(std::size(k3CelBottomFeet)));
  // Break points of the middle cell's bottom given out of order leave their feet out of order:
  // the bottom takes the feet in the order they lie from the axis to the corner, before its outer
  // stretch is divided.
  orderPscPoints(pts, nullptr, 1, 4, pts[0], pts[7], true);
  fillPscRuns(pts, bGiven, k3CelBottomRun, 1);
  if (!top.Set(pts[19], pts[11])) return;
  footPscPoints(top, pts, k3CelTopFeet, static_cast<int>(std::size(k3CelTopFeet)));
  // A tip top set in from the tip's underside leaves the side cell's top points out past it, and
  // a sloping top moves the feet along it: the top takes them in the order they lie between the
  // tip top and the axis, at most at its ends.
  orderPscPoints(pts, nullptr, 12, 18, pts[11], pts[19], true);

  // Delivered mirrored to the left, in the two parts.
  storePscPlanePoints(pts, k3CelOuterPart, arY[0], arZ[0]);
  storePscPlanePoints(pts + k3CelOuterPart, k3CelHalf - k3CelOuterPart, arY[1], arZ[1]);
  for (int k = 0; k < 2; ++k) mirrorPscSide(arY[k]);
  arMark[0].SetSize(k3CelOuterPart);
  arMark[1].SetSize(k3CelHalf - k3CelOuterPart);
  for (int i = 0; i < k3CelHalf; ++i)
    (i < k3CelOuterPart ? arMark[0][i] : arMark[1][i - k3CelOuterPart]) = nMark[i];
}

void CZyrBase_SectTool::MakePscOutline_3CEL(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int, PscPointArray& arOut, PscPointArray& arInn,
                                            int) {
  arOut.RemoveAll();
  arInn.RemoveAll();
  PscValueArray arY[2], arZ[2];
  PscFlagArray arMark[2];
  MakePsc3CEL_Half(shape, arY, arZ, arMark);
  if (!hasPscPieceCount(arY[0], arZ[0], arMark[0], k3CelOuterPart) ||
      !hasPscPieceCount(arY[1], arZ[1], arMark[1], k3CelHalf - k3CelOuterPart))
    return;
  // Half point i of the left (side 0) or the right half (side 1) into list slot p.
  const auto put = [&](PscPointArray& list, int p, int i, int side) {
    const int part = i < k3CelOuterPart ? 0 : 1;
    const int j = part == 0 ? i : i - k3CelOuterPart;
    const double u = side == 0 ? arY[part][j] : -arY[part][j];
    mapPscPoint(pFrame, pOrigin, u, arZ[part][j], arMark[part][j], list[p]);
  };
  arOut.SetSize(k3CelHalf);
  arInn.SetSize(k3CelHalf);
  for (int i = 0; i < 20; ++i) {
    put(arOut, i, i, 0);
    put(arOut, 39 - i, i, 1);
  }
  for (int i = 0; i < 12; ++i) {
    put(arInn, i, 28 + i, 0);
    put(arInn, 12 + i, 28 + i, 1);
  }
  for (int i = 0; i < 8; ++i) {
    put(arInn, 24 + i, 20 + i, 0);
    put(arInn, 39 - i, 20 + i, 1);
  }
}
