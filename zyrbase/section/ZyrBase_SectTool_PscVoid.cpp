// Voided girder outlines built from two halves: "PSCB" (a half with its void opened on the
// axis, two halves sharing a round or polygonal void, or two halves each with its own round
// void) and "CMPW" (a box girder whose webs are bands of a transformed width). Each half is
// built at positive u in the girder plane, the left one mirrored; the family generators join
// the halves' index ranges into the outer and inner rings.
#include <cmath>
#include <iterator>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using PscPointArray = CZyrBase_SectTool::PscPointArray;
using PscValueArray = CZyrBase_SectTool::PscValueArray;
using PscFlagArray = CZyrBase_SectTool::PscFlagArray;
using PscRun = CZyrBase_SectTool::PscRun;
using PscFoot = CZyrBase_SectTool::PscFoot;
using PscLine = CZyrBase_SectTool::PscLine;
using PscSpan = CZyrBase_SectTool::PscSpan;
using PscHalfLists = CZyrBase_SectTool::PscHalfLists;
using HalfPoint = CZyrBase_SectTool::PscHalfPoint;
template <int N>
using HalfBuffer = CZyrBase_SectTool::PscHalfBuffer<N>;
using T = CZyrBase_SectTool;

namespace {

// ---- PSCB halves ----

constexpr int kPscbRound = 30;       // semicircular void on the axis: 17 outline + 13 void points
constexpr int kPscbRoundOut = 17;
constexpr int kPscbPoly = 16;        // polygonal void on the axis: 11 + 5
constexpr int kPscbPolyOut = 11;
constexpr int kPscbCircle = 56;      // own round void: 32 outline (25 joined) + 24 void points
constexpr int kPscbCircleOut = 32;
constexpr int kPscbCircleJoined = 25;

// One side's 13 values, its chamfer bit, its height and the mean height of both sides.
struct PscbSide {
  const double* s;
  bool bChamfer;
  double dH, dHMean;
};

PscbSide pscbSide(const T_ZYR_PSC_PSCB_D& rec, int nSide) {
  const double* s = nSide == 0 ? rec.dSide1 : rec.dSide2;
  const double HMean = (rec.dSide1[0] + rec.dSide1[1] + rec.dSide1[2] + rec.dSide2[0] + rec.dSide2[1] +
                        rec.dSide2[2]) / 2.0;
  return PscbSide{s, rec.nOpt[nSide == 0 ? 0 : 1] != 0, s[0] + s[1] + s[2], HMean};
}

// The outline corners of a half: bottom centre at 0; bottom outer corner, top of the vertical
// face, top of the sloped face, chamfer point and top outer corner at nCorner .. nCorner + 4;
// the top centre at nTop, dTop high. A chamfer that is switched off is the midpoint of its
// neighbours.
template <int N>
void placePscbOutline(const PscbSide& side, int nCorner, int nTop, double dTop, HalfBuffer<N>& half) {
  const double* s = side.s;
  const bool c = side.bChamfer;
  const HalfPoint rows[] = {
      {0, true, 0, 0, 1},
      {nCorner, true, s[5], 0, 1},
      {nCorner + 1, true, s[5], s[2], 1},
      {nCorner + 2, true, s[5] - s[4], s[2] + s[1], 1},
      {nCorner + 3, c, s[3] - s[7], side.dH - s[6], c ? 1 : 0},
      {nCorner + 4, true, s[3], side.dH, 1},
      {nTop, true, 0, dTop, 1},
  };
  half.Place(rows, static_cast<int>(std::size(rows)));
  const PscRun chamfer[] = {{3, {nCorner + 2, nCorner + 3, nCorner + 4}}};
  CZyrBase_SectTool::fillPscRuns(half.pts, half.bGiven, chamfer, 1);
}

// Feet on the line from point nFrom towards point nTo; false when it has no direction.
template <int N, size_t NF>
bool footOnLine(HalfBuffer<N>& half, int nFrom, int nTo, const PscFoot (&feet)[NF]) {
  PscLine line;
  if (!line.Set(half.pts[nFrom], half.pts[nTo])) return false;
  CZyrBase_SectTool::footPscPoints(line, half.pts, feet, static_cast<int>(NF));
  return true;
}

constexpr PscFoot kPscbRoundBottomFeet[] = {{1, 28}, {2, 27}, {3, 26}, {4, 25}, {5, 8}};
constexpr PscFoot kPscbRoundTopFeet[] = {{11, 22}, {12, 21}, {13, 20}, {14, 19}, {15, 18}};
constexpr PscFoot kPscbPolyBottomFeet[] = {{1, 14}, {2, 5}};
constexpr PscFoot kPscbPolyTopFeet[] = {{8, 13}, {9, 12}};
constexpr PscFoot kPscbCircleBottomFeet[] = {{1, 47}, {2, 46}, {3, 45}, {4, 44}, {5, 43},
                                             {6, 42}, {7, 41}, {8, 40}, {9, 12}};
constexpr PscFoot kPscbCircleTopFeet[] = {{15, 37}, {16, 36}, {17, 35}, {18, 34}, {19, 33},
                                          {20, 32}, {21, 55}, {22, 54}, {23, 53}};
constexpr PscFoot kPscbCircleAxisFeet[] = {{25, 53}, {26, 52}, {27, 51}, {28, 50}, {29, 49}, {30, 48}, {31, 47}};

// ---- CMPW half ----

constexpr int kCmpwHalf = 36;  // 0-21 the outline, 22-35 the void's half
constexpr int kCmpwOut = 22;

constexpr PscFoot kCmpwBottomFeet[] = {{1, 34}};
constexpr PscFoot kCmpwTopFeet[] = {{14, 11}, {15, 10}, {16, 9}, {17, 26}, {18, 25}, {19, 24}};
constexpr PscRun kCmpwMidpoints[] = {{3, {5, 6, 7}}, {3, {28, 29, 30}}, {3, {19, 20, 21}}, {3, {22, 23, 24}}};

// Point nTarget = the point m moved by h towards point nToward (m itself where they meet).
template <int N>
void bandPoint(HalfBuffer<N>& half, int nTarget, const double* m, int nToward, double h) {
  double du = 0.0, dv = 0.0;
  CMathFunc::mathNormalize(half.pts[nToward][1] - m[1], half.pts[nToward][2] - m[2], du, dv);
  half.pts[nTarget][1] = m[1] + h * du;
  half.pts[nTarget][2] = m[2] + h * dv;
}

// The two halves' [0] and [1] lists of a PSCB girder whose halves each have their own void.
struct CircleHalf {
  PscValueArray arY[2], arZ[2];
  PscFlagArray arEdge[2];
  bool Has() const {
    return T::hasPscPieceCount(arY[0], arZ[0], arEdge[0], kPscbCircleOut) &&
           T::hasPscPieceCount(arY[1], arZ[1], arEdge[1], kPscbCircle - kPscbCircleOut);
  }
  PscSpan Span(int nPart, int nFirst, int nLast) const {
    return PscSpan{&arY[nPart], &arZ[nPart], &arEdge[nPart], nFirst, nLast};
  }
};

// The outer and the inner ring of a girder, each joined from two spans of its halves.
void joinRings(const double* pFrame, const double* pOrigin, const PscSpan (&outer)[2], const PscSpan (&inner)[2],
               PscPointArray& arOut, PscPointArray& arInn) {
  T::joinPscSpans(pFrame, pOrigin, outer, 2, 0.0, arOut);
  T::joinPscSpans(pFrame, pOrigin, inner, 2, 0.0, arInn);
}

}  // namespace

// ---- PSCB ----

void CZyrBase_SectTool::MakePscHalf_PSCB(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                         PscValueArray& arZ, PscFlagArray& arEdge, int nHeightMode) {
  T_ZYR_PSC_PSCB_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const PscbSide side = pscbSide(rec, nSide);
  const double r = rec.dVoidSize / 2.0;
  HalfBuffer<kPscbRound> half;
  placePscbOutline(side, 6, 16, nHeightMode == 1 ? side.dH : side.dHMean, half);
  // The void's half from its top on the axis down its outer side to its bottom.
  arcPscPoints(0.0, rec.dVoidBottom + r, r, 0.0, half.pts + kPscbRoundOut, kPscbRound - kPscbRoundOut);
  half.nFlag[kPscbRoundOut] = half.nFlag[kPscbRound - 1] = 1;
  const bool bOk = footOnLine(half, 0, 6, kPscbRoundBottomFeet) && footOnLine(half, 16, 10, kPscbRoundTopFeet);
  // A void wider than the sloped face's top (below the slope) reaches out past that foot, one
  // wider than the top past the top corner.
  if (bOk) {
    CZyrBase_SectTool::orderPscPoints(half.pts, nullptr, 1, 5, half.pts[0], half.pts[6], true);
    CZyrBase_SectTool::orderPscPoints(half.pts, nullptr, 11, 15, half.pts[10], half.pts[16], true);
  }
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscHalfPoly_PSCB(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                             PscValueArray& arZ, PscFlagArray& arEdge, int nHeightMode) {
  T_ZYR_PSC_PSCB_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const PscbSide side = pscbSide(rec, nSide);
  const double* s = side.s;
  const double vb = rec.dVoidBottom, vt = rec.dVoidBottom + rec.dVoidSize;
  HalfBuffer<kPscbPoly> half;
  placePscbOutline(side, 3, 10, nHeightMode == 1 ? side.dH : side.dHMean, half);
  const HalfPoint rows[] = {
      {11, true, 0, vt, 1},
      {12, true, s[10], vt, 0},
      {13, true, s[10] + s[11], vt - s[8], 0},
      {14, true, s[12], vb + s[9], 0},
      {15, true, 0, vb, 0},
  };
  half.Place(rows, static_cast<int>(std::size(rows)));
  const bool bOk = footOnLine(half, 0, 3, kPscbPolyBottomFeet) && footOnLine(half, 7, 10, kPscbPolyTopFeet);
  if (bOk) {
    CZyrBase_SectTool::orderPscPoints(half.pts, nullptr, 1, 2, half.pts[0], half.pts[3], true);
    CZyrBase_SectTool::orderPscPoints(half.pts, nullptr, 8, 9, half.pts[7], half.pts[10], true);
  }
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscHalfCircle_PSCB(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray* arY,
                                               PscValueArray* arZ, PscFlagArray* arEdge) {
  T_ZYR_PSC_PSCB_D rec;
  rec.SetData(shape.dSize, shape.nPscOption[1]);
  const PscbSide side = pscbSide(rec, nSide);
  const double r = rec.dVoidSize / 2.0;
  HalfBuffer<kPscbCircle> half;
  placePscbOutline(side, 10, 24, side.dHMean, half);
  // The whole void, from its top towards the outside.
  arcPscPoints(rec.dVoidOffset + r, rec.dVoidBottom + r, r, 0.0, half.pts + kPscbCircleOut,
               kPscbCircle - kPscbCircleOut);
  if (!footOnLine(half, 0, 10, kPscbCircleBottomFeet) || !footOnLine(half, 14, 24, kPscbCircleTopFeet) ||
      !footOnLine(half, 0, 24, kPscbCircleAxisFeet))
    return;
  // A void low and wide reaches out past the sloped face's top, one wider than the top past the
  // top corner: the bottom and the top take the feet in the order they lie along them.
  CZyrBase_SectTool::orderPscPoints(half.pts, nullptr, 1, 9, half.pts[0], half.pts[10], true);
  CZyrBase_SectTool::orderPscPoints(half.pts, nullptr, 15, 23, half.pts[14], half.pts[24], true);
  for (int i = 0; i < kPscbCircle; ++i) {
    const int part = i < kPscbCircleOut ? 0 : 1;
    arY[part].Add(nSide == 0 ? -half.pts[i][1] : half.pts[i][1]);
    arZ[part].Add(half.pts[i][2]);
    arEdge[part].Add(half.nFlag[i]);
  }
}

void CZyrBase_SectTool::MakePscOutline_PSCB(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int nCell, PscPointArray& arOut,
                                            PscPointArray& arInn, int nForm) {
  switch (shape.nPscOption[2]) {
    case 0:
      MakePscPSCB_Half(shape, pFrame, pOrigin, nCell, arOut, arInn, nForm);
      break;
    case 1:
      MakePscPSCB_SharedVoid(shape, pFrame, pOrigin, nCell, arOut, arInn, nForm);
      break;
    case 2:
      MakePscPSCB_TwinVoid(shape, pFrame, pOrigin, nCell, arOut, arInn, nForm);
      break;
    default:
      break;
  }
}

void CZyrBase_SectTool::MakePscPSCB_Half(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                         const double* pOrigin, int, PscPointArray& arOut, PscPointArray&, int) {
  const int nSide = shape.nPscOption[3];
  if (nSide != 0 && nSide != 1) return;
  PscHalfLists half;
  MakePscHalf_PSCB(nSide, shape, half.arY, half.arZ, half.arEdge, 1);
  if (!half.Has(kPscbRound)) return;
  const PscSpan ring = half.Span(0, kPscbRound - 1);
  joinPscSpans(pFrame, pOrigin, &ring, 1, 0.0, arOut);
}

void CZyrBase_SectTool::MakePscPSCB_SharedVoid(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                               const double* pOrigin, int, PscPointArray& arOut,
                                               PscPointArray& arInn, int) {
  const int nVoid = shape.nPscOption[3];
  if (nVoid != 1 && nVoid != 2) return;
  const int nCount = nVoid == 1 ? kPscbRound : kPscbPoly;
  const int nOut = nVoid == 1 ? kPscbRoundOut : kPscbPolyOut;
  PscHalfLists left, right;
  for (int nSide = 0; nSide < 2; ++nSide) {
    PscHalfLists& half = nSide == 0 ? left : right;
    if (nVoid == 1)
      MakePscHalf_PSCB(nSide, shape, half.arY, half.arZ, half.arEdge, 0);
    else
      MakePscHalfPoly_PSCB(nSide, shape, half.arY, half.arZ, half.arEdge, 0);
  }
  if (!left.Has(nCount) || !right.Has(nCount)) return;
  // Both rings start with the left half and come back along the right one.
  const PscSpan outer[] = {left.Span(0, nOut - 1), right.Span(nOut - 1, 0)};
  const PscSpan inner[] = {left.Span(nOut, nCount - 1), right.Span(nCount - 1, nOut)};
  joinRings(pFrame, pOrigin, outer, inner, arOut, arInn);
}

void CZyrBase_SectTool::MakePscPSCB_TwinVoid(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                             const double* pOrigin, int, PscPointArray& arOut, PscPointArray& arInn,
                                             int) {
  CircleHalf left, right;
  MakePscHalfCircle_PSCB(0, shape, left.arY, left.arZ, left.arEdge);
  MakePscHalfCircle_PSCB(1, shape, right.arY, right.arZ, right.arEdge);
  if (!left.Has() || !right.Has()) return;
  const int nLast = kPscbCircleJoined - 1;
  const int nVoidLast = kPscbCircle - kPscbCircleOut - 1;
  const PscSpan outer[] = {left.Span(0, 0, nLast), right.Span(0, nLast, 0)};
  // Two rings one after the other, the left void and then the right one, neither reversed.
  const PscSpan inner[] = {left.Span(1, 0, nVoidLast), right.Span(1, 0, nVoidLast)};
  joinRings(pFrame, pOrigin, outer, inner, arOut, arInn);
}

// ---- CMPW ----

void CZyrBase_SectTool::MakePscHalf_CMPW(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                         PscValueArray& arZ, PscFlagArray& arEdge) {
  T_ZYR_PSC_CMPW_D rec;
  rec.SetSize(shape.dSize);
  const double* s = nSide == 1 ? rec.dSide2 : rec.dSide1;
  const bool o = shape.nPscOption[5] != 0;  // the webs' connection blocks are given

  // The points the values place, in the order each builds on the one before.
  const double y3 = s[13] + s[14], z3 = s[5];
  const double y9 = s[13] + s[12], z9 = s[5] + s[4];
  const double y10 = y9 + s[8], z10 = z9 + s[2];
  const double y11 = y10 + s[7], z11 = z10 + s[1];
  const double y12 = y11 + s[17];
  const double y13 = y12, z13 = z11 + s[0];
  const double z21 = s[0] + s[1] + s[2] + s[4] + s[5];
  const double z22 = z21 - s[18];
  const double y24 = y13 - (s[17] + s[7] + s[8] + s[9] + s[26] + s[27]);
  const double y25 = y24 + s[27], z25 = z22 - s[19];
  const double y26 = y25 + s[26], z26 = z25 - s[20];
  const double y32 = s[13] - s[28], z32 = s[25] + s[24] + s[23];
  const double y33 = y32 - s[29], z33 = z32 - s[23];
  const HalfPoint rows[] = {
      {0, true, 0, 0, 0},
      {2, true, s[13], 0, 1},
      {3, true, y3, z3, 0},
      {4, true, o ? s[13] + s[15] : y3, o ? s[5] + s[6] : z3, 1},
      {5, false, 0, 0, 1},
      {7, false, 0, 0, 1},
      {8, true, o ? y9 - (s[9] - s[10]) : y9, o ? z9 - s[3] : z9, 1},
      {9, true, y9, z9, 0},
      {10, true, y10, z10, 1},
      {11, true, y11, z11, 1},
      {12, true, y12, z11, 1},
      {13, true, y13, z13, 1},
      {21, true, 0, z21, 0},
      {22, true, 0, z22, 0},
      {24, true, y24, z22, 1},
      {25, true, y25, z25, 1},
      {26, true, y26, z26, 1},
      {27, true, o ? y26 - s[11] : y26, o ? z26 - s[21] : z26, 1},
      {28, false, 0, 0, 1},
      {30, false, 0, 0, 1},
      {31, true, o ? s[13] - s[16] : y32, o ? z32 + s[22] : z32, 1},
      {32, true, y32, z32, 1},
      {33, true, y33, z33, 1},
      {34, true, y33 - s[30], s[25], 1},
      {35, true, 0, s[25], 0},
  };
  HalfBuffer<kCmpwHalf> half;
  half.Place(rows, static_cast<int>(std::size(rows)));
  bool bOk = footOnLine(half, 0, 2, kCmpwBottomFeet) && footOnLine(half, 13, 21, kCmpwTopFeet);

  // Each web is a band of the transformed width t * m0 * (1 + m2) / (1 + m1), centred on the
  // middles of its connections to the top and the bottom slab. A ratio that divides by zero
  // (m1 = -1) or overflows leaves the band without a width: the half is refused.
  const double* m = shape.dMatl;
  const double dDenom = 1.0 + m[1];
  const double h = dDenom != 0.0 ? rec.dAux[3] * (m[0] * (1.0 + m[2]) / dDenom) / 2.0 : 0.0;
  bOk = bOk && dDenom != 0.0 && std::isfinite(h);
  if (bOk) {
    double mt[3], mb[3];
    for (int c = 0; c < 3; ++c) {
      mt[c] = (half.pts[27][c] + half.pts[8][c]) / 2.0;
      mb[c] = (half.pts[4][c] + half.pts[31][c]) / 2.0;
    }
    bandPoint(half, 7, mt, 8, h);
    bandPoint(half, 28, mt, 27, h);
    bandPoint(half, 5, mb, 4, h);
    bandPoint(half, 30, mb, 31, h);
    fillPscRuns(half.pts, half.bGiven, kCmpwMidpoints, static_cast<int>(std::size(kCmpwMidpoints)));
    // A bottom block of no height is a corner on the bottom slab's top. A band wider than its
    // connection there ends past that corner, and the rings ran back along the slab's top: the
    // corner is held between the points on either side of it in its ring.
    if (o && s[6] == 0.0) orderPscPoints(half.pts, nullptr, 4, 4, half.pts[3], half.pts[5], true);
    if (o && s[22] == 0.0) orderPscPoints(half.pts, nullptr, 31, 31, half.pts[30], half.pts[32], true);
  }
  half.Store(nSide, bOk, arY, arZ, arEdge);
}

void CZyrBase_SectTool::MakePscOutline_CMPW(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int, PscPointArray& arOut, PscPointArray& arInn,
                                            int) {
  PscHalfLists left, right;
  MakePscHalf_CMPW(0, shape, left.arY, left.arZ, left.arEdge);
  MakePscHalf_CMPW(1, shape, right.arY, right.arZ, right.arEdge);
  if (!left.Has(kCmpwHalf) || !right.Has(kCmpwHalf)) return;
  // The outer ring starts with the right half, the inner one with the left half.
  const PscSpan outer[] = {right.Span(0, kCmpwOut - 1), left.Span(kCmpwOut - 1, 0)};
  const PscSpan inner[] = {left.Span(kCmpwOut, kCmpwHalf - 1), right.Span(kCmpwHalf - 1, kCmpwOut)};
  joinRings(pFrame, pOrigin, outer, inner, arOut, arInn);
}
