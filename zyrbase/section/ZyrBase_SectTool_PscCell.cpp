// Multi-cell girder outlines joined from pieces: "NCEL" (two mirrored side parts with the
// middle cells between them) and "ROCT" (a row of rectangular cells), with the piece
// generators, the rectangular cell both families share with "NCE2", and the joining of pieces
// by index ranges.
#include <algorithm>
#include <iterator>

#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using PscPointArray = CZyrBase_SectTool::PscPointArray;
using PscValueArray = CZyrBase_SectTool::PscValueArray;
using PscFlagArray = CZyrBase_SectTool::PscFlagArray;
using PscLine = CZyrBase_SectTool::PscLine;
using PscFoot = CZyrBase_SectTool::PscFoot;
using PscJoin = CZyrBase_SectTool::PscJoin;
using T = CZyrBase_SectTool;

namespace {

// Supplies a point on a straight edge that has no corner there, so a piece keeps its fixed point
// count; both uses leave the point unflagged.
void midPoint(double* p, const double* a, const double* b) {
  for (int c = 0; c < 3; ++c) p[c] = (a[c] + b[c]) / 2.0;
}

// Appends points nFirst..nLast of a piece's rows with their flags.
void appendRows(const double (*pts)[3], const int* pFlags, int nFirst, int nLast, double dSign, PscValueArray& arY,
                PscValueArray& arZ, PscFlagArray& arFlag) {
  // Both ends are included. Columns 1 and 2 of a row hold the point in the section plane, and a
  // dSign of -1 turns a piece built on the positive side into the left one. The three arrays must
  // grow together, since later steps read them by one index.
  for (int i = nFirst; i <= nLast; ++i) {
    arY.Add(dSign * pts[i][1]);
    arZ.Add(pts[i][2]);
    arFlag.Add(pFlags[i]);
  }
}

// ---- Rectangular cell: feet of the void corners on the four sides ----

constexpr PscFoot kCellBottomFeet[] = {{1, 23}, {2, 16}, {3, 17}, {4, 18}};
// Each pair names the outline point first and then the point whose foot it becomes: P6 takes the
// height of P18 on the right side, P7 that of P19.
constexpr PscFoot kCellRightFeet[] = {{6, 18}, {7, 19}};
constexpr PscFoot kCellTopFeet[] = {{12, 22}, {11, 21}, {10, 20}, {9, 19}};
constexpr PscFoot kCellLeftFeet[] = {{15, 23}, {14, 22}};

// ---- NCEL outer cell: P0-P16 the outline, P17-P25 the void ----

constexpr PscFoot kSideBottomFeet[] = {{1, 25}, {2, 17}, {3, 18}};
// The last pair is the foot of the web top P6; the other four come from the upper corners of the
// void.
constexpr PscFoot kSideTopFeet[] = {{13, 24}, {12, 23}, {11, 22}, {10, 21}, {9, 6}};
constexpr PscFoot kSideCutFeet[] = {{16, 25}, {15, 24}};

// ---- Joining orders (outer ring counter-clockwise, then the cells) ----

constexpr PscJoin kNcelJoin[] = {
    {0, T::kPscMidOut, T::kPscLeftToRight, 0, 5, -1, -1},   // bottoms of the middle pieces
    {0, T::kPscSideOut, T::kPscOnce, 17, 31, -1, -1},       // right side part R0-R14
    {0, T::kPscMidOut, T::kPscRightToLeft, 8, 13, -1, -1},  // tops of the middle pieces
    {0, T::kPscSideOut, T::kPscOnce, 14, 0, -1, -1},        // left side part L14-L0
    {1, T::kPscSideInn, T::kPscOnce, 0, 17, -1, -1},        // both outer cells
    {1, T::kPscMidInn, T::kPscLeftToRight, 0, 7, -1, -1},   // the middle cells
};

// With two cells the ring takes P0-P5 of cell 0 and then of cell 1, the right wall of cell 1, the
// tops of cell 1 and then cell 0, and the left wall of cell 0. The closing 0, 0 is a second range
// of a single point, which ends the ring on the P0 it began with. A pair of -1 means no second
// range.
constexpr PscJoin kRoctJoin[] = {
    {0, T::kPscMidOut, T::kPscLeftToRight, 0, 5, -1, -1},   // bottoms
    {0, T::kPscMidOut, T::kPscLastPiece, 6, 8, -1, -1},     // right end wall
    {0, T::kPscMidOut, T::kPscRightToLeft, 8, 13, -1, -1},  // tops
    {0, T::kPscMidOut, T::kPscFirstPiece, 14, 15, 0, 0},    // left end wall, back to the start
    {1, T::kPscMidInn, T::kPscLeftToRight, 0, 7, -1, -1},   // the cells
};

// Copies an inclusive index range of one piece, counted from nBase. The direction follows from the
// two ends: 0 to 5 runs forward, 14 to 0 runs backward, which is how the left side part is walked
// from its top down to its bottom.
void appendRange(const PscPointArray& src, int nBase, int nFirst, int nLast, PscPointArray& dst) {
  if (nFirst < 0) return;
  const int step = nFirst <= nLast ? 1 : -1;
  for (int i = nFirst;; i += step) {
    T_ZYR_SECT_POLYGON p = src[nBase + i];
    dst.Add(p);
    // Tested after the point is added, so the last point is included in both directions and a
    // range such as 0, 0 gives one point.
    if (i == nLast) break;
  }
}

}  // namespace

// ---- Shared steps of the pieced girders ----

bool CZyrBase_SectTool::buildPscRectCell(const PscRectCell& c, double (*pts)[3]) {
  // P0, P5, P8 and P13 are the outer corners, counter-clockwise from the bottom left, and P16-P23
  // the void in the same sense, starting at the bottom left haunch. The outline points between the
  // corners are set only by the foot tables below, which need the void points to be in place
  // first.
  const double r = c.s + c.W;
  T::setPscPoint(pts[0], c.s, 0.0);
  T::setPscPoint(pts[5], r, 0.0);
  T::setPscPoint(pts[8], r, c.H);
  T::setPscPoint(pts[13], c.s, c.H);
  T::setPscPoint(pts[16], c.s + c.tL + c.botW, c.vBot);
  T::setPscPoint(pts[17], r - c.tR - c.botW, c.vBot);
  T::setPscPoint(pts[18], r - c.tR, c.vBot + c.botH);
  T::setPscPoint(pts[19], r - c.tR, c.vTop - c.topH);
  T::setPscPoint(pts[20], r - c.tR - c.topW, c.vTop);
  T::setPscPoint(pts[21], c.s + c.tL + c.topW, c.vTop);
  T::setPscPoint(pts[22], c.s + c.tL, c.vTop - c.topH);
  T::setPscPoint(pts[23], c.s + c.tL, c.vBot + c.botH);
  PscLine line;
  // A face that gives no line stops the build with pts partly filled, so a caller must not use the
  // rows after false; both callers return before they append anything.
  if (line.Set(pts[0], pts[5]) == 0) return false;
  footPscPoints(line, pts, kCellBottomFeet, static_cast<int>(std::size(kCellBottomFeet)));
  if (line.Set(pts[5], pts[8]) == 0) return false;
  footPscPoints(line, pts, kCellRightFeet, static_cast<int>(std::size(kCellRightFeet)));
  if (line.Set(pts[13], pts[8]) == 0) return false;
  footPscPoints(line, pts, kCellTopFeet, static_cast<int>(std::size(kCellTopFeet)));
  if (line.Set(pts[0], pts[13]) == 0) return false;
  footPscPoints(line, pts, kCellLeftFeet, static_cast<int>(std::size(kCellLeftFeet)));
  return true;
}

// Appends to the two lists without clearing them, so callers empty them first. The middle lists
// hold their pieces end to end: point i of piece k is at k * stride + i, which holds only if every
// piece has its full point count.
void CZyrBase_SectTool::joinPscPieces(const PscPieces& pieces, const PscJoin* pSteps, int nSteps,
                                      PscPointArray& arOut, PscPointArray& arInn) {
  for (int s = 0; s < nSteps; ++s) {
    const PscJoin& step = pSteps[s];
    PscPointArray& dst = step.nTarget == 0 ? arOut : arInn;
    // A side list is read as one block, so the order of the step has no effect here. The side
    // pointers are followed only in this branch, which lets a girder without side steps pass null
    // for them.
    if (step.source == kPscSideOut || step.source == kPscSideInn) {
      const PscPointArray& src = step.source == kPscSideOut ? *pieces.pSideOut : *pieces.pSideInn;
      appendRange(src, 0, step.nFirst, step.nLast, dst);
      appendRange(src, 0, step.nFirst2, step.nLast2, dst);
      continue;
    }
    const bool bOut = step.source == kPscMidOut;
    const PscPointArray& src = bOut ? *pieces.pMidOut : *pieces.pMidInn;
    const int nStride = bOut ? pieces.nMidOutStride : pieces.nMidInnStride;
    // An NCEL section with a single interior web has no middle pieces, and its two side parts are
    // joined directly. Without this test the loop below would start at 0 with an end of -1 and
    // never meet it.
    if (pieces.nMid <= 0) continue;
    int from = 0, to = pieces.nMid - 1, dir = 1;
    // With three pieces the orders give 0, 1, 2 from left to right, 2, 1, 0 from right to left,
    // only 0 for the first piece and only 2 for the last.
    if (step.order == kPscRightToLeft) std::swap(from, to), dir = -1;
    if (step.order == kPscFirstPiece) to = 0;
    if (step.order == kPscLastPiece) from = to;
    for (int k = from;; k += dir) {
      appendRange(src, k * nStride, step.nFirst, step.nLast, dst);
      appendRange(src, k * nStride, step.nFirst2, step.nLast2, dst);
      if (k == to) break;
    }
  }
}

// Adds to what arOut already holds, which is how several pieces end up in one list. The length of
// arY drives the loop, so arZ and arFlag must be as long; callers check the counts beforehand.
void CZyrBase_SectTool::appendPscPlanePoints(const double* pFrame, const double* pOrigin, const PscValueArray& arY,
                                             const PscValueArray& arZ, const PscFlagArray& arFlag,
                                             PscPointArray& arOut) {
  for (int i = 0; i < arY.GetSize(); ++i) {
    T_ZYR_SECT_POLYGON p;
    mapPscPoint(pFrame, pOrigin, arY[i], arZ[i], arFlag[i], p);
    arOut.Add(p);
  }
}

// ---- NCEL pieces ----

void CZyrBase_SectTool::MakePscSideCell_NCEL(const T_ZYR_PSC_NCEL_D& d, const ZYR_GSEC_SHAPE_D&, PscValueArray* arY,
                                             PscValueArray* arZ, PscFlagArray* arFlag, int nSide) {
  // The width of one middle cell from web centre to web centre. The middle cells work out the same
  // sum for themselves, and the two must stay equal or the pieces no longer meet.
  const double p = d.dWebT + 2.0 * d.dTopHaunch + d.dVoidTopW;
  // The line where this part is cut from the middle cells, in the centre of a web. With three
  // interior webs and p = 4 it lies at 4, and the two middle cells cover -4 to 4. With one web it
  // is the axis.
  const double off = (d.nCellNum - 1) * p / 2.0;
  const double zvb = d.dBotSlabT, zvt = d.dBotSlabT + d.dVoidH;
  double pts[26][3] = {};
  T::setPscPoint(pts[0], off, 0.0);
  T::setPscPoint(pts[4], d.dBotHalfW, 0.0);
  T::setPscPoint(pts[6], d.dBotHalfW + d.dWebRun, d.dWebH);
  // P5 exists either way, because the piece must have 17 outline points for the count check and
  // the joining ranges; without a chamfer it only divides the web face.
  if (d.bChamfer != 0)
    T::setPscPoint(pts[5], d.dBotHalfW + d.dChamferH, d.dChamferV);
  else
    midPoint(pts[5], pts[4], pts[6]);
  T::setPscPoint(pts[7], pts[6][1] + d.dCantL, d.dWebH + d.dCantRise);
  T::setPscPoint(pts[8], pts[7][1], pts[7][2] + d.dTipT);
  // Level with the tip top, so the top surface is flat and meets the middle cells at the same
  // height.
  T::setPscPoint(pts[14], off, pts[8][2]);
  // Only half the web thickness is added, as the other half belongs to the neighbouring piece. The
  // points below build on each other, so their order matters.
  T::setPscPoint(pts[17], off + d.dWebT / 2.0 + d.dBotHaunch, zvb);
  T::setPscPoint(pts[18], pts[17][1] + d.dVoidBotW, zvb);
  T::setPscPoint(pts[19], pts[18][1] + d.dBotHaunch, zvb + d.dBotHaunch);
  T::setPscPoint(pts[24], off + d.dWebT / 2.0, zvt - d.dTopHaunch);
  T::setPscPoint(pts[25], off + d.dWebT / 2.0, zvb + d.dBotHaunch);
  T::setPscPoint(pts[23], pts[24][1] + d.dTopHaunch, zvt);
  T::setPscPoint(pts[22], pts[23][1] + d.dVoidTopW, zvt);
  T::setPscPoint(pts[21], pts[22][1] + d.dTopHaunch, zvt - d.dTopHaunch);
  PscLine line;
  // Returning here leaves the caller's arrays empty, and its count check then drops the piece.
  if (line.Set(pts[0], pts[4]) == 0) return;
  footPscPoints(line, pts, kSideBottomFeet, static_cast<int>(std::size(kSideBottomFeet)));
  // A void wider than the bottom slab's reach keeps its foot on the slab.
  pts[3][1] = std::min(pts[3][1], pts[4][1]);
  midPoint(pts[20], pts[19], pts[21]);
  if (line.Set(pts[14], pts[8]) == 0) return;
  footPscPoints(line, pts, kSideTopFeet, static_cast<int>(std::size(kSideTopFeet)));
  // A sloped outer web leaning out up to a deep cantilever root brings the cell's top corner out
  // past the web top: the top takes the feet in the order they lie from the tip to the cut line.
  orderPscPoints(pts, nullptr, 9, 13, pts[8], pts[14], true);
  // The cut line runs up the middle of a web. Its points P15 and P16 complete the piece but are
  // not used by the joining ranges.
  if (line.Set(pts[0], pts[14]) == 0) return;
  footPscPoints(line, pts, kSideCutFeet, static_cast<int>(std::size(kSideCutFeet)));

  // Flags mark true corners. Feet, divided edges and the points on the cut line stay 0, since the
  // surface runs straight through them once the pieces are joined.
  int flags[26] = {};
  flags[4] = flags[6] = flags[7] = flags[8] = 1;
  flags[5] = d.bChamfer != 0 ? 1 : 0;
  for (int i = 17; i <= 25; ++i) flags[i] = i == 20 ? 0 : 1;
  // The part is built on the positive side; side 0 is the left one.
  const double dSign = nSide == 0 ? -1.0 : 1.0;
  appendRows(pts, flags, 0, 16, dSign, arY[0], arZ[0], arFlag[0]);
  appendRows(pts, flags, 17, 25, dSign, arY[1], arZ[1], arFlag[1]);
}

void CZyrBase_SectTool::MakePscMidCell_NCEL(const T_ZYR_PSC_NCEL_D& d, double dCentre, const ZYR_GSEC_SHAPE_D&,
                                            PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag) {
  ZYR_ASSERT(d.nCellNum != 1);
  if (d.nCellNum == 1) return;
  const double p = d.dWebT + 2.0 * d.dTopHaunch + d.dVoidTopW;
  // The same sum as the height of the tip top in the side part, which keeps the top surface level
  // across the joints.
  const double H = d.dWebH + d.dCantRise + d.dTipT;
  // Each side gets half a web, so two neighbouring cells make up one full web between them. The
  // haunches are as wide as they are high.
  const PscRectCell cell{dCentre - p / 2.0, p,          H,            d.dWebT / 2.0, d.dWebT / 2.0,  d.dBotSlabT,
                         d.dBotSlabT + d.dVoidH, d.dBotHaunch, d.dBotHaunch, d.dTopHaunch, d.dTopHaunch};
  double pts[24][3] = {};
  if (!buildPscRectCell(cell, pts)) return;
  int flags[24] = {};
  for (int i = 16; i <= 22; ++i) flags[i] = 1;
  appendRows(pts, flags, 0, 15, 1.0, arY[0], arZ[0], arFlag[0]);
  appendRows(pts, flags, 16, 23, 1.0, arY[1], arZ[1], arFlag[1]);
}

// ---- NCEL assembly ----

void CZyrBase_SectTool::MakePscNCEL_Side(const T_ZYR_PSC_NCEL_D& dim, const ZYR_GSEC_SHAPE_D& shape,
                                         const double* pFrame, const double* pOrigin, int, PscPointArray& arOut,
                                         PscPointArray& arInn) {
  PscValueArray arY[2], arZ[2];
  PscFlagArray arFlag[2];
  MakePscSideCell_NCEL(dim, shape, arY, arZ, arFlag, 0);
  if (!hasPscPieceCount(arY[0], arZ[0], arFlag[0], 17) || !hasPscPieceCount(arY[1], arZ[1], arFlag[1], 9)) return;
  // L0-L16 and K0-K8, then their mirror images R0-R16 and Q0-Q8.
  for (int half = 0; half < 2; ++half) {
    // The first pass stores the left part, the second its mirror image. R0 therefore starts at
    // index 17 of arOut and Q0 at index 9 of arInn, and the joining table relies on the offset of
    // 17.
    appendPscPlanePoints(pFrame, pOrigin, arY[0], arZ[0], arFlag[0], arOut);
    appendPscPlanePoints(pFrame, pOrigin, arY[1], arZ[1], arFlag[1], arInn);
    mirrorPscSide(arY[0]);
    mirrorPscSide(arY[1]);
  }
}

void CZyrBase_SectTool::MakePscNCEL_MidPiece(double dCentre, const T_ZYR_PSC_NCEL_D& dim,
                                             const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                             const double* pOrigin, int, PscPointArray& arOut,
                                             PscPointArray& arInn) {
  PscValueArray arY[2], arZ[2];
  PscFlagArray arFlag[2];
  MakePscMidCell_NCEL(dim, dCentre, shape, arY, arZ, arFlag);
  // Either the whole piece is appended or nothing, so the caller can detect a failed cell by the
  // total count.
  if (!hasPscPieceCount(arY[0], arZ[0], arFlag[0], 16) || !hasPscPieceCount(arY[1], arZ[1], arFlag[1], 8)) return;
  appendPscPlanePoints(pFrame, pOrigin, arY[0], arZ[0], arFlag[0], arOut);
  appendPscPlanePoints(pFrame, pOrigin, arY[1], arZ[1], arFlag[1], arInn);
}

// Makes one middle cell fewer than there are interior webs, from left to right, the order the
// joining steps expect. The centres lie evenly about the axis: three cells with p = 4 are centred
// at -4, 0 and 4.
void CZyrBase_SectTool::MakePscNCEL_Mid(const T_ZYR_PSC_NCEL_D& dim, const ZYR_GSEC_SHAPE_D& shape,
                                        const double* pFrame, const double* pOrigin, int nCell,
                                        PscPointArray& arOut, PscPointArray& arInn) {
  if (dim.nCellNum < 2) return;
  const int k = dim.nCellNum - 1;
  const double p = dim.dWebT + 2.0 * dim.dTopHaunch + dim.dVoidTopW;
  for (int r = 0; r < k; ++r) {
    // New lists for each cell, because the piece is appended to whatever they hold and a reused
    // list would bring the earlier cells in again.
    PscPointArray arPieceOut, arPieceInn;
    MakePscNCEL_MidPiece((1 - k) * p / 2.0 + r * p, dim, shape, pFrame, pOrigin, nCell, arPieceOut, arPieceInn);
    arOut.Append(arPieceOut);
    arInn.Append(arPieceInn);
  }
}

// The outputs are emptied first and filled only by the final joining, so an empty result means the
// outline could not be made.
void CZyrBase_SectTool::MakePscOutline_NCEL(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int nCell, PscPointArray& arOut,
                                            PscPointArray& arInn) {
  arOut.RemoveAll();
  arInn.RemoveAll();
  T_ZYR_PSC_NCEL_D dim;
  // No interior web or an unknown outer-web type: the cells are undefined.
  if (MakePscSize_NCEL(dim, shape) == 0) return;
  PscPointArray arSideOut, arSideInn, arMidOut, arMidInn;
  MakePscNCEL_Side(dim, shape, pFrame, pOrigin, nCell, arSideOut, arSideInn);
  MakePscNCEL_Mid(dim, shape, pFrame, pOrigin, nCell, arMidOut, arMidInn);
  const int nMid = dim.nCellNum - 1;
  // Every piece or none: a missing middle cell would close the ring across the gap.
  if (arSideOut.GetSize() != 34 || arSideInn.GetSize() != 18 || arMidOut.GetSize() != 16 * nMid ||
      arMidInn.GetSize() != 8 * nMid)
    return;
  const PscPieces pieces{&arSideOut, &arSideInn, &arMidOut, &arMidInn, nMid, 16, 8};
  // Two middle cells give 54 outer points, 12 from the bottoms, 15 from each side part and 12 from
  // the tops, and 34 inner ones, 18 from the outer cells and 16 from the middle ones. Points on
  // the shared cuts are left out of the ring.
  joinPscPieces(pieces, kNcelJoin, static_cast<int>(std::size(kNcelJoin)), arOut, arInn);
}

// ---- ROCT ----

void CZyrBase_SectTool::MakePscCell_ROCT(int nKind, double dCentre, double dWidth, const ZYR_GSEC_SHAPE_D& section,
                                         PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag) {
  int flags[24] = {};
  // Kind 0 is the left end of the row, 2 the right end and 1 a cell between. The outer corners at
  // an end are true corners, while those of a cell between lie on straight faces.
  if (nKind == 0) flags[0] = flags[13] = 1;
  if (nKind == 2) flags[5] = flags[8] = 1;
  if (nKind >= 0 && nKind <= 2)
    for (int i = 16; i <= 22; ++i) flags[i] = 1;
  const int n = section.nPscOption[3];
  if (n == 0) return;
  const double* D = section.dSize;
  // The end walls have the full thickness D[4]. Where another cell adjoins, the side is half the
  // interior web D[6], and the neighbour supplies the other half.
  double tL = D[4], tR = D[4];
  if (n > 1) {
    if (nKind != 0) tL = D[6] / 2.0;
    if (nKind != 2) tR = D[6] / 2.0;
  }
  // The bottom and top slabs share the thickness D[5], and all four void corners have the same
  // haunch, D[2] wide and D[3] high.
  const PscRectCell cell{dCentre - dWidth / 2.0, dWidth, D[0], tL, tR, D[5], D[0] - D[5], D[2], D[3], D[2], D[3]};
  double pts[24][3] = {};
  if (!buildPscRectCell(cell, pts)) return;
  appendRows(pts, flags, 0, 15, 1.0, arY[0], arZ[0], arFlag[0]);
  appendRows(pts, flags, 16, 23, 1.0, arY[1], arZ[1], arFlag[1]);
}

void CZyrBase_SectTool::MakePscROCT_Cell(int nKind, double dCentre, double dWidth, const ZYR_GSEC_SHAPE_D& shape,
                                         const double* pFrame, const double* pOrigin, int, PscPointArray& arOut,
                                         PscPointArray& arInn) {
  PscValueArray arY[2], arZ[2];
  PscFlagArray arFlag[2];
  MakePscCell_ROCT(nKind, dCentre, dWidth, shape, arY, arZ, arFlag);
  if (!hasPscPieceCount(arY[0], arZ[0], arFlag[0], 16) || !hasPscPieceCount(arY[1], arZ[1], arFlag[1], 8)) return;
  appendPscPlanePoints(pFrame, pOrigin, arY[0], arZ[0], arFlag[0], arOut);
  appendPscPlanePoints(pFrame, pOrigin, arY[1], arZ[1], arFlag[1], arInn);
}

void CZyrBase_SectTool::MakePscOutline_ROCT(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int nCell, PscPointArray& arOut,
                                            PscPointArray& arInn) {
  arOut.RemoveAll();
  arInn.RemoveAll();
  const int n = shape.nPscOption[3];
  // Also keeps the division by n below from meeting zero.
  if (n < 1) return;
  const double* D = shape.dSize;
  const double B = D[1], t = D[4], w = D[6];
  // The clear width of one cell after both end walls and the n - 1 interior webs are taken off.
  // With B = 11, t = 0.5, w = 0.5 and n = 3 it is (11 - 2) / 3 = 3.
  const double c = (B - (2.0 * t + w * (n - 1))) / n;
  PscPointArray arCellOut, arCellInn;
  double s = 0.0;
  for (int i = 0; i < n; ++i) {
    const bool bEnd = i == 0 || i == n - 1;
    // Pieces are cut at the web centres, so an end cell carries its wall and half a web. In the
    // example above the widths are 3.75, 3.5 and 3.75, which add up to B again.
    const double width = n == 1 ? B : (bEnd ? c + t + w / 2.0 : c + w);
    const int nKind = i == 0 ? 0 : (i == n - 1 ? 2 : 1);
    // s is the left edge of the cell measured from the left end of the section; taking off B / 2
    // puts the row about the axis. The example gives centres at -3.625, 0 and 3.625. Each call
    // appends, so the lists hold the cells from left to right.
    MakePscROCT_Cell(nKind, s + width / 2.0 - B / 2.0, width, shape, pFrame, pOrigin, nCell, arCellOut, arCellInn);
    s += width;
  }
  // Every cell or none: a missing cell would leave a gap in the ring.
  if (arCellOut.GetSize() != 16 * n || arCellInn.GetSize() != 8 * n) return;
  // There are no side parts, and kRoctJoin has no step that reads them. The strides 16 and 8 must
  // match the counts checked above.
  const PscPieces pieces{nullptr, nullptr, &arCellOut, &arCellInn, n, 16, 8};
  joinPscPieces(pieces, kRoctJoin, static_cast<int>(std::size(kRoctJoin)), arOut, arInn);
}
