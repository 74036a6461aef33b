// Girder outlines built from halves with dimensions of their own: tee girders ("PSCT"),
// I-girders ("PSCI"), half girders cut along their axis ("PSCH") and solid girders with side
// notches ("PSCM"), with the steps that every girder built from halves shares (arcs, storing a
// half, joining spans of halves). Each half is built outward from the axis in the girder plane
// (the left one then mirrored); the family generator joins the halves' spans into rings.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using PscPointArray = CZyrBase_SectTool::PscPointArray;
using PscValueArray = CZyrBase_SectTool::PscValueArray;
using PscFlagArray = CZyrBase_SectTool::PscFlagArray;
using PscRun = CZyrBase_SectTool::PscRun;
using PscFoot = CZyrBase_SectTool::PscFoot;
using PscSpan = CZyrBase_SectTool::PscSpan;
using PscHalfLists = CZyrBase_SectTool::PscHalfLists;
using HalfPoint = CZyrBase_SectTool::PscHalfPoint;
template <int N>
using HalfBuffer = CZyrBase_SectTool::PscHalfBuffer<N>;

namespace {

// The axes and top lines of the halves are refused below this length.
constexpr double kHalfLineZero = 1e-15;

using HalfFn = void (*)(int, const ZYR_GSEC_SHAPE_D&, PscValueArray&, PscValueArray&, PscFlagArray&);

// Builds the left (side 0) and the right half; false unless each holds nCount points.
bool buildHalves(HalfFn half, const ZYR_GSEC_SHAPE_D& shape, int nCount, PscHalfLists& left, PscHalfLists& right) {
  half(0, shape, left.arY, left.arZ, left.arEdge);
  if (!left.Has(nCount)) return false;
  half(1, shape, right.arY, right.arZ, right.arEdge);
  return right.Has(nCount);
}

// The ring of the first nL left points followed by the first nR right points backwards, every
// u moved by -dShift.
void joinHalves(const double* pFrame, const double* pOrigin, const PscHalfLists& left, int nL,
                const PscHalfLists& right, int nR, double dShift, PscPointArray& arOut) {
  const PscSpan spans[] = {left.Span(0, nL - 1), right.Span(nR - 1, 0)};
  CZyrBase_SectTool::joinPscSpans(pFrame, pOrigin, spans, 2, dShift, arOut);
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
  half.Place(rows, static_cast<int>(std::size(rows)));
  fillPscRuns(half.pts, half.bGiven, kTeeRuns, static_cast<int>(std::size(kTeeRuns)));
  PscLine top;
  bool bOk = top.Set(half.pts[8], half.pts[12]) != 0;
  if (bOk) {
    footPscPoints(top, half.pts, kTeeTopFeet, static_cast<int>(std::size(kTeeTopFeet)));
    // A tip top set in from the tip underside leaves wing points out past it, and a sloping top
    // moves the feet along it: the top takes them in the order they lie between the tip top and
    // the axis, at most at its ends.
    orderPscPoints(half.pts, nullptr, 9, 11, half.pts[8], half.pts[12], true);
  }
  bOk = bOk && std::fabs(vc) >= kHalfLineZero;
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscOutline_PSCT(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int, PscPointArray& arOut, PscPointArray&, int) {
  PscHalfLists left, right;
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
  half.Place(rows, static_cast<int>(std::size(rows)));
  fillPscRuns(half.pts, half.bGiven, kIRuns, static_cast<int>(std::size(kIRuns)));
  PscLine bottom, top, axis;
  const bool bOk = bottom.Set(half.pts[0], half.pts[3]) && top.Set(half.pts[15], half.pts[12]) &&
                   axis.Set(half.pts[0], half.pts[15]);
  if (bOk) {
    footPscPoints(bottom, half.pts, kIBottomFeet, static_cast<int>(std::size(kIBottomFeet)));
    // A bottom flange narrower than the web leaves the lower taper's points out past its corner:
    // the bottom keeps their feet between the axis and the corner, in the order they lie.
    orderPscPoints(half.pts, nullptr, 1, 2, half.pts[0], half.pts[3], true);
    footPscPoints(top, half.pts, kITopFeet, static_cast<int>(std::size(kITopFeet)));
    // Under a sloping top the feet move along it by their depth times the slope, out past the
    // top corner where a break point lies deep below it and close to the flange edge: the top
    // takes them in the order they lie between its corner and the axis, at most at its ends.
    orderPscPoints(half.pts, nullptr, 13, 14, half.pts[12], half.pts[15], true);
    footPscPoints(axis, half.pts, kIAxisFeet, static_cast<int>(std::size(kIAxisFeet)));
  }
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscOutline_PSCI(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int, PscPointArray& arOut, PscPointArray&, int) {
  PscHalfLists left, right;
  if (!buildHalves(&MakePscPSCI_Half, shape, kIHalf, left, right)) return;
  T_ZYR_PSC_PSCI_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const double* s = rec.dSize;
  // Greatest half width of each side: the top or the bottom flange.
  const double WL = std::max(s[11], s[14]), WR = std::max(s[27], s[30]);
  // Joining the first 16 points of each half drops the feet on the axis.
  joinHalves(pFrame, pOrigin, left, kIJoined, right, kIJoined, centringShift(WL, WR), arOut);
}

// ---- PSCH: one half girder cut along its axis ----

namespace {

// The record's dH1..dH16 (values 0-5 and 12-21), dB1..dB14 (values 6-11 and 22-29) and the
// break bits bBrk1..bBrk8, by the numbers the dimensions carry.
struct PschValues {
  const T_ZYR_PSC_PSCH_D& rec;
  double H(int k) const { return rec.dSize[k <= 6 ? k - 1 : k + 5]; }
  double B(int k) const { return rec.dSize[k <= 6 ? k + 5 : k + 15]; }
  bool Brk(int k) const { return rec.nOpt[k - 1] != 0; }
};

// The wing profile B, W, T, A1, A2, E, F at nB .. nB + 6; break points that are switched off
// lie evenly on their segment (W on B-T, A1 and A2 on T-E).
template <int N>
void placePschWing(const PschValues& d, int nB, HalfBuffer<N>& half) {
  const bool w = d.Brk(3), a1 = d.Brk(2), a2 = d.Brk(1);
  const double eU = d.B(6) + d.B(4) + d.B(1), eV = d.H(5) + d.H(2);
  const HalfPoint rows[] = {
      {nB, true, d.B(6), 0, 1},
      {nB + 1, w, d.B(6) + d.B(5), d.H(6), w ? 1 : 0},
      {nB + 2, true, d.B(6) + d.B(4), d.H(5), 1},
      {nB + 3, a1, eU - d.B(3), eV - d.H(4), a1 ? 1 : 0},
      {nB + 4, a2, eU - d.B(2), eV - d.H(3), a2 ? 1 : 0},
      {nB + 5, true, eU, eV, 1},
      {nB + 6, true, eU, eV + d.H(1), 1},
  };
  half.Place(rows, static_cast<int>(std::size(rows)));
  const PscRun runs[] = {{3, {nB, nB + 1, nB + 2}}, {4, {nB + 2, nB + 3, nB + 4, nB + 5}}};
  CZyrBase_SectTool::fillPscRuns(half.pts, half.bGiven, runs, 2);
}

// Feet of A2, A1 and T on the top line from F (wing at nB) towards the axis top nTop, into
// nFeet .. nFeet + 2. false when the top line has no direction.
bool footPschWing(int nB, int nTop, int nFeet, double (*pts)[3], CZyrBase_SectTool::PscLine& top) {
  if (!top.Set(pts[nB + 6], pts[nTop])) return false;
  const PscFoot feet[] = {{nFeet, nB + 4}, {nFeet + 1, nB + 3}, {nFeet + 2, nB + 2}};
  CZyrBase_SectTool::footPscPoints(top, pts, feet, 3);
  // Under a top rising to the axis a break point close to the tip and deep below it has its foot
  // out past the tip top: the top takes the feet in the order they lie from F to the axis top.
  CZyrBase_SectTool::orderPscPoints(pts, nullptr, nFeet, nFeet + 2, pts[nB + 6], pts[nTop], true);
  return true;
}

// Feet of a voided half: on the bottom line from the axis bottom towards B (the wing at nB),
// then the wing's and the void's on the top line from F towards the axis top nTop (the wing's
// into nWingFeet .. nWingFeet + 2). false when either line has no direction.
template <int N, size_t NB, size_t NT>
bool footPschVoided(HalfBuffer<N>& half, int nB, int nTop, int nWingFeet, const PscFoot (&bottomFeet)[NB],
                    const PscFoot (&voidTopFeet)[NT]) {
  CZyrBase_SectTool::PscLine bottom, top;
  if (!bottom.Set(half.pts[0], half.pts[nB])) return false;
  CZyrBase_SectTool::footPscPoints(bottom, half.pts, bottomFeet, static_cast<int>(NB));
  // A void that reaches out past the bottom corner (the web leaning out above it) keeps its
  // feet on the bottom, at most at the corner.
  for (const PscFoot& foot : bottomFeet)
    CZyrBase_SectTool::limitPscPoint(half.pts[foot.nTarget], half.pts[0], half.pts[nB]);
  if (!footPschWing(nB, nTop, nWingFeet, half.pts, top)) return false;
  CZyrBase_SectTool::footPscPoints(top, half.pts, voidTopFeet, static_cast<int>(NT));
  // The void's feet follow the wing's along the top, in the order they lie on it.
  CZyrBase_SectTool::orderPscPoints(half.pts, nullptr, nWingFeet, nTop - 1, half.pts[nB + 6], half.pts[nTop], true);
  return true;
}

constexpr int kPschSolid = 14;
constexpr int kPschCircle = 35;
constexpr int kPschPolygon = 26;

constexpr PscFoot kPschCircleBottomFeet[] = {{1, 33}, {2, 32}, {3, 31}, {4, 30}, {5, 29}};
constexpr PscFoot kPschCircleTopFeet[] = {{16, 27}, {17, 26}, {18, 25}, {19, 24}, {20, 23}};
constexpr PscRun kPschPolygonRuns[] = {{4, {17, 18, 19, 20}}, {3, {20, 21, 22}}, {4, {22, 23, 24, 25}}};
constexpr PscFoot kPschPolygonBottomFeet[] = {{1, 24}, {2, 23}};
constexpr PscFoot kPschPolygonTopFeet[] = {{13, 20}, {14, 19}, {15, 18}};

// 15 degrees, the step of every arc of the girder halves.
double arcStep() { return CMathFunc::m_pi * 15.0 / 180.0; }

}  // namespace

void CZyrBase_SectTool::MakePscPSCH_Solid(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                          PscValueArray& arZ, PscFlagArray& arEdge) {
  T_ZYR_PSC_PSCH_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const PschValues d{rec};
  HalfBuffer<kPschSolid> half;
  const double H7 = d.H(7);
  const HalfPoint rows[] = {
      {0, true, 0, 0, 1},
      {11, true, 0, H7, 1},
      {12, true, 0, 2.0 * H7 / 3.0, 0},
      {13, true, 0, H7 / 3.0, 0},
  };
  half.Place(rows, static_cast<int>(std::size(rows)));
  placePschWing(d, 1, half);
  PscLine top;
  const bool bOk = footPschWing(1, 11, 8, half.pts, top);
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscPSCH_CircleVoid(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                               PscValueArray& arZ, PscFlagArray& arEdge) {
  T_ZYR_PSC_PSCH_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const PschValues d{rec};
  const double H11 = d.H(11), H16 = d.H(16), r = H11 / 2.0;
  HalfBuffer<kPschCircle> half;
  const HalfPoint rows[] = {
      {0, true, 0, 0, 1},
      {21, true, 0, d.H(7) + H11 + H16, 1},
      {22, true, 0, H11 + H16, 1},
      {34, true, 0, H16, 1},
  };
  half.Place(rows, static_cast<int>(std::size(rows)));
  placePschWing(d, 6, half);
  // The void's half from 15 to 165 degrees, down its outer side.
  arcPscPoints(0.0, H16 + r, r, arcStep(), half.pts + 23, 11);
  const bool bOk = footPschVoided(half, 6, 21, 13, kPschCircleBottomFeet, kPschCircleTopFeet);
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscPSCH_PolygonVoid(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                                PscValueArray& arZ, PscFlagArray& arEdge) {
  T_ZYR_PSC_PSCH_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const PschValues d{rec};
  const double H16 = d.H(16);
  const double v3 = d.H(11) + d.H(13) + H16;  // upper corner V3
  const double v0 = d.H(8) + v3;              // void top V0
  const bool b4 = d.Brk(4), b5 = d.Brk(5), b6 = d.Brk(6), b7 = d.Brk(7), b8 = d.Brk(8);
  HalfBuffer<kPschPolygon> half;
  const HalfPoint rows[] = {
      {0, true, 0, 0, 1},
      {16, true, 0, d.H(7) + v0, 1},
      {17, true, 0, v0, 1},
      {18, b4, d.B(8), v0 - d.H(9), b4 ? 1 : 0},
      {19, b5, d.B(9), v0 - d.H(10), b5 ? 1 : 0},
      {20, true, d.B(7), v3, 1},
      {21, b6, d.B(10), v3 - d.H(12), b6 ? 1 : 0},
      {22, true, d.B(11), d.H(13) + H16, 1},
      {23, b7, d.B(13), H16 + d.H(15), b7 ? 1 : 0},
      {24, b8, d.B(12), H16 + d.H(14), b8 ? 1 : 0},
      {25, true, 0, H16, 1},
  };
  half.Place(rows, static_cast<int>(std::size(rows)));
  placePschWing(d, 3, half);
  fillPscRuns(half.pts, half.bGiven, kPschPolygonRuns, static_cast<int>(std::size(kPschPolygonRuns)));
  const bool bOk = footPschVoided(half, 3, 16, 10, kPschPolygonBottomFeet, kPschPolygonTopFeet);
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscOutline_PSCH(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int, PscPointArray& arOut, PscPointArray&) {
  struct Subtype {
    HalfFn gen;
    int nCount;
  };
  static constexpr Subtype kSubtypes[] = {
      {&MakePscPSCH_Solid, kPschSolid}, {&MakePscPSCH_CircleVoid, kPschCircle}, {&MakePscPSCH_PolygonVoid, kPschPolygon}};
  const int nSide = shape.nPscOption[2];
  const int nType = shape.nPscOption[3];
  ZYR_ASSERT(nSide == 0 || nSide == 1);
  if (nSide != 0 && nSide != 1) return;
  ZYR_ASSERT(nType >= 0 && nType <= 2);
  if (nType < 0 || nType > 2) return;
  PscHalfLists half;
  kSubtypes[nType].gen(nSide, shape, half.arY, half.arZ, half.arEdge);
  if (!half.Has(kSubtypes[nType].nCount)) return;
  const PscSpan ring = half.Span(0, kSubtypes[nType].nCount - 1);
  joinPscSpans(pFrame, pOrigin, &ring, 1, 0.0, arOut);
}

// ---- PSCM: a solid girder whose two side faces may carry notches ----

namespace {

constexpr int kPscmFlat = 4;
constexpr int kPscmRound = 30;
constexpr int kPscmTrap = 20;

// h1 .. h9, b1 .. b6 and the break bits k1 .. k4 of one side, the height of the top on the
// axis (the same for both sides) and whether it is given (its flag).
struct PscmSide {
  const double* h;
  const double* b;
  const int* k;
  double dZc;
  int nCrown;
};

// Height of a side face by its type; 0 for a type without a side generator.
double pscmFaceHeight(int nType, const double* h) {
  if (nType == 0) return h[0];
  if (nType == 1) return h[0] + h[4] + h[8];
  if (nType == 2) return h[0] + h[1] + h[4] + h[5] + h[8];
  return 0.0;
}

PscmSide pscmSide(int nSide, const ZYR_GSEC_SHAPE_D& shape, const T_ZYR_PSC_PSCM_D& rec) {
  const double* s = rec.dSize;
  PscmSide side{s + (nSide == 0 ? 1 : 16), s + (nSide == 0 ? 10 : 25), rec.nOpt + (nSide == 0 ? 1 : 5), 0.0,
                rec.nOpt[0] != 0 ? 1 : 0};
  // The straight line between the two top corners, taken on the axis, unless the height is given.
  const double HL = pscmFaceHeight(shape.nPscOption[2], s + 1);
  const double HR = pscmFaceHeight(shape.nPscOption[3], s + 16);
  const double bL2 = s[11], bR2 = s[26];
  if (rec.nOpt[0] == 1)
    side.dZc = s[0];
  else if (std::fabs(bR2 + bL2) > 1e-20)
    side.dZc = HL + (HR - HL) * bL2 / (bR2 + bL2);
  return side;
}

constexpr PscFoot kPscmRoundBottomFeet[] = {{1, 8}, {2, 7}, {3, 6}};
constexpr PscFoot kPscmRoundTopFeet[] = {{19, 16}, {20, 15}, {21, 14}};
constexpr PscFoot kPscmRoundAxisFeet[] = {{23, 14}, {24, 13}, {25, 12}, {26, 11}, {27, 10}, {28, 9}, {29, 8}};
constexpr PscRun kPscmTrapRuns[] = {{4, {4, 5, 6, 7}}, {4, {8, 9, 10, 11}}};
constexpr PscFoot kPscmTrapBottomFeet[] = {{1, 6}, {2, 5}};
constexpr PscFoot kPscmTrapTopFeet[] = {{13, 10}, {14, 9}};
constexpr PscFoot kPscmTrapAxisFeet[] = {{16, 9}, {17, 8}, {18, 7}, {19, 6}};

// The feet of a notched side on its bottom line (0 to the bottom corner nCorner), its top line
// (the axis top nTop towards the top corner nTopCorner) and its axis line (0 to nTop); false
// when one of the three has no direction.
template <int N, size_t NB, size_t NT, size_t NA>
bool footPscmSide(HalfBuffer<N>& half, int nCorner, int nTop, int nTopCorner, const PscFoot (&bottomFeet)[NB],
                  const PscFoot (&topFeet)[NT], const PscFoot (&axisFeet)[NA]) {
  CZyrBase_SectTool::PscLine bottom, top, axis;
  if (!bottom.Set(half.pts[0], half.pts[nCorner]) || !top.Set(half.pts[nTop], half.pts[nTopCorner]) ||
      !axis.Set(half.pts[0], half.pts[nTop]))
    return false;
  CZyrBase_SectTool::footPscPoints(bottom, half.pts, bottomFeet, static_cast<int>(NB));
  // A sloped notch whose back face stands out past the side face (a ledge) puts the feet of its
  // lower slope past the bottom corner: the bottom keeps them between the axis and the corner.
  CZyrBase_SectTool::orderPscPoints(half.pts, nullptr, 1, nCorner - 1, half.pts[0], half.pts[nCorner], true);
  CZyrBase_SectTool::footPscPoints(top, half.pts, topFeet, static_cast<int>(NT));
  CZyrBase_SectTool::footPscPoints(axis, half.pts, axisFeet, static_cast<int>(NA));
  // Under a sloping top the notch's feet move along it, out past the top corner where the notch
  // lies deep below a crown: the top takes them in the order they lie between its corner and
  // the axis.
  CZyrBase_SectTool::orderPscPoints(half.pts, nullptr, nTopCorner + 1, nTop - 1, half.pts[nTopCorner], half.pts[nTop],
                                    true);
  return true;
}

}  // namespace

void CZyrBase_SectTool::MakePscPSCM_FlatSide(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                             PscValueArray& arZ, PscFlagArray& arEdge) {
  T_ZYR_PSC_PSCM_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const PscmSide side = pscmSide(nSide, shape, rec);
  const double h1 = side.h[0], b2 = side.b[1];
  const HalfPoint rows[] = {
      {0, true, 0, 0, 0},
      {1, true, b2, 0, 1},
      {2, true, b2, h1, 1},
      {3, true, 0, side.dZc, side.nCrown},
  };
  HalfBuffer<kPscmFlat> half;
  half.Place(rows, static_cast<int>(std::size(rows)));
  half.Store(nSide, true, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscPSCM_RoundNotchSide(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                                   PscValueArray& arZ, PscFlagArray& arEdge) {
  T_ZYR_PSC_PSCM_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const PscmSide side = pscmSide(nSide, shape, rec);
  const double h1 = side.h[0], h5 = side.h[4], h9 = side.h[8], b2 = side.b[1], r = h5 / 2.0;
  const HalfPoint rows[] = {
      {0, true, 0, 0, 0},
      {4, true, b2, 0, 1},
      {5, true, b2, h9, 1},
      {17, true, b2, h9 + h5, 1},
      {18, true, b2, h9 + h5 + h1, 1},
      {22, true, 0, side.dZc, side.nCrown},
  };
  HalfBuffer<kPscmRound> half;
  half.Place(rows, static_cast<int>(std::size(rows)));
  // The notch from 195 to 345 degrees about its centre on the side face, cut inwards.
  arcPscPoints(b2, h9 + r, r, CMathFunc::m_pi + arcStep(), half.pts + 6, 11);
  const bool bOk = footPscmSide(half, 4, 22, 18, kPscmRoundBottomFeet, kPscmRoundTopFeet, kPscmRoundAxisFeet);
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscPSCM_TrapNotchSide(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                                  PscValueArray& arZ, PscFlagArray& arEdge) {
  T_ZYR_PSC_PSCM_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const PscmSide side = pscmSide(nSide, shape, rec);
  const double* h = side.h;
  const double* b = side.b;
  const bool k1 = side.k[0] != 0, k2 = side.k[1] != 0, k3 = side.k[2] != 0, k4 = side.k[3] != 0;
  const double h9 = h[8], b2 = b[1];
  const double Hu = h9 + h[5] + h[4] + h[1];  // upper end of the notch
  const HalfPoint rows[] = {
      {0, true, 0, 0, 0},
      {3, true, b2, 0, 1},
      {4, true, b2, h9, 1},
      {5, k4, b2 - b[4], h9 + h[6], k4 ? 1 : 0},
      {6, k3, b2 - b[5], h9 + h[7], k3 ? 1 : 0},
      {7, true, b[0], h9 + h[5], 1},
      {8, true, b[0], h9 + h[5] + h[4], 1},
      {9, k2, b2 - b[3], Hu - h[3], k2 ? 1 : 0},
      {10, k1, b2 - b[2], Hu - h[2], k1 ? 1 : 0},
      {11, true, b2, Hu, 1},
      {12, true, b2, Hu + h[0], 1},
      {15, true, 0, side.dZc, side.nCrown},
  };
  HalfBuffer<kPscmTrap> half;
  half.Place(rows, static_cast<int>(std::size(rows)));
  fillPscRuns(half.pts, half.bGiven, kPscmTrapRuns, static_cast<int>(std::size(kPscmTrapRuns)));
  const bool bOk = footPscmSide(half, 3, 15, 12, kPscmTrapBottomFeet, kPscmTrapTopFeet, kPscmTrapAxisFeet);
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscOutline_PSCM(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int, PscPointArray& arOut, PscPointArray&, int) {
  // By side type: the generator, its point count and the points joined (its feet on the axis
  // are left out).
  struct SideType {
    HalfFn gen;
    int nCount;
    int nJoined;
  };
  static constexpr SideType kTypes[] = {{&MakePscPSCM_FlatSide, kPscmFlat, 4},
                                        {&MakePscPSCM_RoundNotchSide, kPscmRound, 23},
                                        {&MakePscPSCM_TrapNotchSide, kPscmTrap, 16}};
  PscHalfLists halves[2];
  int nJoined[2] = {0, 0};
  for (int nSide = 0; nSide < 2; ++nSide) {
    const int nType = shape.nPscOption[2 + nSide];
    ZYR_ASSERT(nType >= 0 && nType <= 2);
    if (nType < 0 || nType > 2) return;
    PscHalfLists& half = halves[nSide];
    kTypes[nType].gen(nSide, shape, half.arY, half.arZ, half.arEdge);
    if (!half.Has(kTypes[nType].nCount)) return;
    nJoined[nSide] = kTypes[nType].nJoined;
  }
  joinHalves(pFrame, pOrigin, halves[0], nJoined[0], halves[1], nJoined[1], 0.0, arOut);
}

// ---- Steps of the girders built from halves ----

void CZyrBase_SectTool::arcPscPoints(double cu, double cv, double r, double dFirst, double (*pts)[3], int nCount) {
  double a = dFirst;
  for (int k = 0; k < nCount; ++k) {
    pts[k][0] = 0.0;
    pts[k][1] = cu + r * std::sin(a);
    pts[k][2] = cv + r * std::cos(a);
    a += arcStep();
  }
}

void CZyrBase_SectTool::storePscHalf(const double (*pts)[3], const int* pFlag, int nCount, int nSide, bool bOk,
                                     PscValueArray& arY, PscValueArray& arZ, PscFlagArray& arEdge) {
  arY.RemoveAll();
  arZ.RemoveAll();
  arEdge.RemoveAll();
  // A failed half leaves no flags either, so that no caller pairs flags with absent points.
  if (!bOk) return;
  storePscPlanePoints(pts, nCount, arY, arZ);
  if (nSide == 0) mirrorPscSide(arY);
  arEdge.SetSize(nCount);
  for (int i = 0; i < nCount; ++i) arEdge[i] = pFlag[i];
}

void CZyrBase_SectTool::joinPscSpans(const double* pFrame, const double* pOrigin, const PscSpan* pSpans, int nSpans,
                                     double dShift, PscPointArray& arOut) {
  int nTotal = 0;
  for (int s = 0; s < nSpans; ++s) nTotal += std::abs(pSpans[s].nLast - pSpans[s].nFirst) + 1;
  arOut.SetSize(nTotal);
  int p = 0;
  for (int s = 0; s < nSpans; ++s) {
    const PscSpan& span = pSpans[s];
    const int step = span.nFirst <= span.nLast ? 1 : -1;
    for (int i = span.nFirst;; i += step) {
      mapPscPoint(pFrame, pOrigin, (*span.pY)[i] - dShift, (*span.pZ)[i], (*span.pFlag)[i], arOut[p++]);
      if (i == span.nLast) break;
    }
  }
}
