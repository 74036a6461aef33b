// "NCE2" girder outlines: two side units (layout 0 with a whole end cell, layout 1 with half a
// circular void) and a row of equal middle units between them (cells, or webs between two
// half voids), joined by index ranges; with the corner fillet and the web face of the sides.
#include <cmath>
#include <iterator>

#include "zyrbase/math/MathFunc.h"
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

// p = a + (b - a) * num / den, the product taken before the division.
void between(double* p, const double* a, const double* b, double num, double den) {
  // Multiplying first keeps thirds and sixths to a single rounding at the division. With num = 0
  // the result is a, with num = den it is b up to rounding.
  for (int c = 0; c < 3; ++c) p[c] = a[c] + (b[c] - a[c]) * num / den;
}

// Widths of the two side units: the middle zone is the rest of the total width.
double sideWidth(const double* d) { return d[5] + d[7] + d[8] + d[9]; }
// Needs the record with both sides' own values. A copy from sideCopy for side 1 holds that side's
// values twice, so its width would be subtracted twice. With dTotal = 20 and side widths of 6 and
// 5 the zone is 9.
double middleZone(const T_ZYR_PSC_NCE2_D& rec) {
  return rec.dTotal - sideWidth(rec.dSide1) - sideWidth(rec.dSide2);
}
// The heights stack from the bottom: d[4] up to the knee, d[3] to the start of the haunch, d[1] to
// the underside of the cantilever tip, d[0] for the depth of the tip itself.
double girderHeight(const double* d) { return d[0] + d[1] + d[3] + d[4]; }

// The generator's own copy: the side's values in dSide1.
T_ZYR_PSC_NCE2_D sideCopy(const T_ZYR_PSC_NCE2_D& rec, int nSide) {
  // Lets the side generators read dSide1 whichever side they build; both sides are built as the
  // left one and side 1 is mirrored when stored. dSide2 stays as it was.
  T_ZYR_PSC_NCE2_D copy = rec;
  if (nSide != 0)
    for (int i = 0; i < 27; ++i) copy.dSide1[i] = copy.dSide2[i];
  return copy;
}

// Writes the seven fillet points into rows pts[slot0 + dir * i], i = 0..6; false if refused.
bool filletInto(double dRadius, const double* p0, const double* c, const double* p2, double (*pts)[3], int nFirst,
                int nDir) {
  // Points are stored as (0, y, z), so the plane coordinates are elements 1 and 2.
  const double ln[6] = {p0[1], p0[2], c[1], c[2], p2[1], p2[2]};
  double rd[14];
  if (T::MakePscFilletCorner(dRadius, ln, rd) == 0) return false;
  // With nDir = -1 the fillet is stored backwards: starting at row 15, fillet point 0 (on the leg
  // to p0) lands in row 15 and point 6 (on the leg to p2) in row 9.
  for (int i = 0; i < 7; ++i) T::setPscPoint(pts[nFirst + nDir * i], rd[2 * i], rd[2 * i + 1]);
  return true;
}

// Points of a half circle of 13 points in 15-degree steps: (0, r0) turned counter-clockwise,
// about (cy, cz).
void circlePoints(double (*pts)[3], int nFirst, int nCount, double r0, double cy, double cz) {
  // With positive r0 the points run from the top over the left side to the bottom: k = 0 gives (0,
  // r0), k = 6 gives (-r0, 0), k = 12 gives (0, -r0). A negative r0 starts at the bottom and rises
  // over the right side. A count of 24 closes a full circle, its last point at 345 degrees.
  for (int k = 0; k < nCount; ++k) {
    double ry = 0.0, rz = r0, rw = 0.0;
    // The rotation overwrites its arguments, so every point starts again from (0, r0); this also
    // keeps rounding from building up along the arc.
    CMathFunc::mathRotateZ(15.0 * k, ry, rz, rw);
    T::setPscPoint(pts[nFirst + k], ry + cy, rz + cz);
  }
}

// Projects points onto the line through a and b. A foot pair is {row written, row read}, so the
// rows read must be filled before the call. Returns false, with no foot written, when the line
// cannot be set.
bool footsOn(const double* a, const double* b, double (*pts)[3], const PscFoot* pFeet, int nFeet) {
  PscLine line;
  if (line.Set(a, b) == 0) return false;
  T::footPscPoints(line, pts, pFeet, nFeet);
  return true;
}

// Appends rows nFirst to nLast, both included, behind whatever the lists already hold; emptying
// them is up to the caller.
void appendRows(const double (*pts)[3], const int* pFlags, int nFirst, int nLast, double dShift, double dSign,
                PscValueArray& arY, PscValueArray& arZ, PscFlagArray& arFlag) {
  for (int i = nFirst; i <= nLast; ++i) {
    // The shift comes before the sign, so a mirrored side moves the opposite way: y = 0 with a
    // shift of -4 becomes -4 on the left and +4 on the right.
    arY.Add(dSign * (pts[i][1] + dShift));
    arZ.Add(pts[i][2]);
    arFlag.Add(pFlags[i]);
  }
}

// The exterior of a side unit, the same in both layouts, at index o + k for the box-cell
// numbering k - 1 (o = 1 box cells, 0 circular voids): the bottom corner fillet o + 2..o + 8,
// the knee fillet o + 9..o + 15, the haunch o + 16..o + 18 under the cantilever, its tip
// o + 19, o + 20, and their flags. False when a fillet is refused.
bool sideExterior(const T_ZYR_PSC_NCE2_D& cp, int o, double (*pts)[3], int* flags) {
  // Reads dSide1 alone, so it must be given the side's copy. The caller fills row o - 1 or o, the
  // start of the bottom line, and the rows after the tip.
  const double* d = cp.dSide1;
  for (int i : {16, 18, 19, 20}) flags[o + i] = 1;
  // A rounded corner is flagged at its two tangent points, the first and last of the seven.
  // Without a radius the middle one, o + 2 + 3 = o + 5, is the corner itself and takes the flag.
  if (d[26] != 0.0)
    flags[o + 2] = flags[o + 8] = 1;
  else
    flags[o + 5] = 1;
  // The same for the knee, whose middle point is o + 12 in either storing direction.
  if (d[25] != 0.0)
    flags[o + 9] = flags[o + 15] = 1;
  else
    flags[o + 12] = 1;
  // Without a given break this point is the midpoint of a straight haunch and no corner, so it
  // stays unflagged.
  if (cp.nOptBit0 != 0) flags[o + 17] = 1;

  // C is the bottom corner, K the knee and O the bottom on the inner edge. The web face runs from
  // C to K, d[8] outward over a height of d[4].
  double C[3], K[3], O[3];
  T::setPscPoint(C, -d[9], 0.0);
  T::setPscPoint(K, -(d[9] + d[8]), d[4]);
  T::setPscPoint(O, 0.0, 0.0);
  double* p16 = pts[o + 16];
  double* p17 = pts[o + 17];
  double* p18 = pts[o + 18];
  // The start of the haunch has to be placed before the knee fillet, because it is the end of that
  // fillet's first leg.
  T::setPscPoint(p16, -(d[9] + d[8] + d[7]), d[4] + d[3]);
  // Stored backwards so that the outline runs on upwards: row o + 9 lies on the web near C, row o
  // + 15 on the leg towards the haunch.
  if (!filletInto(d[25], p16, K, C, pts, o + 15, -1)) return false;
  if (!filletInto(d[26], O, C, K, pts, o + 2, 1)) return false;
  // The outer end of the haunch comes before its break point, which is measured from it: d[6] back
  // inwards and d[2] down, or halfway when no break is given.
  T::setPscPoint(p18, p16[1] - d[5], p16[2] + d[1]);
  if (cp.nOptBit0 == 0)
    T::setPscPoint(p17, (p16[1] + p18[1]) / 2.0, (p16[2] + p18[2]) / 2.0);
  else
    T::setPscPoint(p17, p18[1] + d[6], p18[2] - d[2]);
  T::setPscPoint(pts[o + 19], -(d[9] + d[8] + d[7] + d[5] + d[10]), p18[2]);
  T::setPscPoint(pts[o + 20], pts[o + 19][1], girderHeight(d));
  return true;
}

// Shifts the side by half the middle zone (with at least nMinCells cells), mirrors side 1 and
// appends [0] = points 0..nSplit - 1, [1] = nSplit..nCount - 1.
void appendSide(const T_ZYR_PSC_NCE2_D& rec, int nMinCells, const double (*pts)[3], const int* flags, int nSplit,
                int nCount, int nSide, PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag) {
  // rec must be the full record, not the side's copy, since the middle zone takes the widths of
  // both sides. Below nMinCells there are no middle units and the two sides meet at y = 0. With a
  // zone of 8 the inner edges go to -4 and, after mirroring, +4.
  const double dShift = rec.nCellNum >= nMinCells ? -middleZone(rec) / 2.0 : 0.0;
  const double dSign = nSide != 0 ? -1.0 : 1.0;
  appendRows(pts, flags, 0, nSplit - 1, dShift, dSign, arY[0], arZ[0], arFlag[0]);
  appendRows(pts, flags, nSplit, nCount - 1, dShift, dSign, arY[1], arZ[1], arFlag[1]);
}

// ---- Feet of the side and middle units ----

constexpr PscFoot kCellSideBottomFeet[] = {{1, 36}, {2, 37}};
// The feet follow the top line from the tip to the inner edge, so their sources run from the
// haunch over the knee fillet to the inner cell's upper points. Reordering them would make the top
// edge double back.
constexpr PscFoot kCellSideTopFeet[] = {{22, 19}, {23, 18}, {24, 17}, {25, 16}, {26, 15}, {27, 14},
                                        {28, 13}, {29, 48}, {30, 49}, {31, 50}, {32, 51}};
// The inner edge is walked downwards from the top (row 33), so the upper foot is row 34 and the
// lower one row 35.
constexpr PscFoot kCellSideInnerFeet[] = {{35, 36}, {34, 51}};

constexpr PscFoot kVoidSideBottomFeet[] = {{1, 75}};
// Rows 73, 68, 69 and 70 are helper points that carry the y of the web, of the duct's left and
// right sides and of the void's outermost point up to the top line.
constexpr PscFoot kVoidSideTopFeet[] = {{21, 18}, {22, 17}, {23, 16}, {24, 15}, {25, 73},
                                        {26, 68}, {27, 44}, {28, 69}, {29, 70}};

// The bottom line runs from right to left: first the feet of the right-hand void's arc, then those
// of the left-hand one, taken 15, 30 and 45 degrees from the lowest point of each void.
constexpr PscFoot kWebBottomFeet[] = {{1, 40}, {2, 39}, {3, 38}, {4, 11}, {5, 10}, {6, 9}};
// The top line runs the other way, from left to right, with feet at the same angles from the
// highest points of the voids.
constexpr PscFoot kWebTopFeet[] = {{22, 19}, {23, 18}, {24, 17}, {25, 32}, {26, 31}, {27, 30}};

// ---- Layouts: units, counts and joining orders ----

using SideGen = void (*)(const T_ZYR_PSC_NCE2_D&, const ZYR_GSEC_SHAPE_D&, PscValueArray*, PscValueArray*,
                         PscFlagArray*, int);
using MidGen = void (*)(const T_ZYR_PSC_NCE2_D&, double, const ZYR_GSEC_SHAPE_D&, PscValueArray*, PscValueArray*,
                        PscFlagArray*);

// A row holds the ring (0 outer, 1 inner), the source list, the way the units are walked, a range
// of indices and an optional second range, -1 when absent. The side lists hold the left unit
// first: right-hand point i is at 36 + i, so 36 to 69 are its points 0 to 33. The outer ring runs
// counter-clockwise; the inner-edge feet 34 and 35 stay out of it.
constexpr PscJoin kCellJoin[] = {
    {0, T::kPscMidOut, T::kPscLeftToRight, 0, 5, -1, -1},   // bottoms of the middle cells
    {0, T::kPscSideOut, T::kPscOnce, 36, 69, -1, -1},       // right side unit
    {0, T::kPscMidOut, T::kPscRightToLeft, 8, 13, -1, -1},  // tops of the middle cells
    {0, T::kPscSideOut, T::kPscOnce, 33, 0, -1, -1},        // left side unit
    {1, T::kPscSideInn, T::kPscOnce, 0, 31, -1, -1},        // both end cells
    {1, T::kPscMidInn, T::kPscLeftToRight, 0, 7, -1, -1},   // the middle cells
};

// The right side starts at 44 in the outer side list and at 32 in the inner one. A void is closed
// from two neighbouring units: its left half runs from top to bottom, then the next unit's half
// from bottom to top, 13 + 13 = 26 points. The helper points behind the duct, inner indices 24 to
// 31, are not joined.
constexpr PscJoin kWebJoin[] = {
    {0, T::kPscMidOut, T::kPscLeftToRight, 7, 0, -1, -1},     // bottoms of the webs
    {0, T::kPscSideOut, T::kPscOnce, 44, 74, -1, -1},         // right side unit
    {0, T::kPscMidOut, T::kPscRightToLeft, 28, 21, -1, -1},   // tops of the webs
    {0, T::kPscSideOut, T::kPscOnce, 30, 0, -1, -1},          // left side unit
    {1, T::kPscSideInn, T::kPscOnce, 0, 23, -1, -1},          // left duct
    {1, T::kPscSideOut, T::kPscOnce, 31, 43, -1, -1},         // left half of the first void
    {1, T::kPscMidOut, T::kPscLeftToRight, 8, 20, 29, 41},    // the webs' half voids
    {1, T::kPscSideOut, T::kPscOnce, 87, 75, -1, -1},         // right half of the last void
    {1, T::kPscSideInn, T::kPscOnce, 55, 32, -1, -1},         // right duct
};

using SidesMember = void (*)(const T_ZYR_PSC_NCE2_D&, const ZYR_GSEC_SHAPE_D&, const double*, const double*, int,
                             PscPointArray&, PscPointArray&);
using MidMember = void (*)(double, const T_ZYR_PSC_NCE2_D&, const ZYR_GSEC_SHAPE_D&, const double*, const double*,
                           int, PscPointArray&, PscPointArray&);

// One layout: its unit generators, the members that build and map its units, the point counts
// of the units and the joining order.
struct Nce2Layout {
  // The generators fill lists in the girder plane, [0] for the outer part and [1] for the inner
  // part of the unit.
  SideGen pSide;
  MidGen pMid;
  // These members lead back into buildSides and buildMids with their own row of kLayouts, so a row
  // must name the members that belong to it.
  SidesMember pSides, pMids;
  MidMember pMidUnit;
  // Points per unit, the right side counted separately from the left. They must agree with the
  // generators' splits and the ranges in the joining order.
  int nSideOut, nSideInn, nMidOut, nMidInn;
  int nMidLess;  // middle units: nCell - nMidLess
  const PscJoin* pJoin;
  int nJoin;
};

// Indexed by the layout number. The counts add up to the rows a generator fills: 36 + 16 = 52 and
// 16 + 8 = 24 for the cells, 44 + 32 = 76 and 42 + 0 = 42 for the voids.
const Nce2Layout kLayouts[2] = {
    {&T::MakePscSideCell_NCE2, &T::MakePscMidCell_NCE2, &T::MakePscNCE2_CellSides, &T::MakePscNCE2_CellMids,
     &T::MakePscNCE2_CellMid, 36, 16, 16, 8, 2, kCellJoin, static_cast<int>(std::size(kCellJoin))},
    {&T::MakePscSideVoid_NCE2, &T::MakePscMidVoid_NCE2, &T::MakePscNCE2_WebSides, &T::MakePscNCE2_WebMids,
     &T::MakePscNCE2_WebMid, 44, 32, 42, 0, 1, kWebJoin, static_cast<int>(std::size(kWebJoin))},
};

// The generators report failure by leaving their lists empty, which shows here as a wrong count.
// The joins address points by fixed indices, so a short list must not get past this check.
bool hasCounts(const PscValueArray* arY, const PscValueArray* arZ, const PscFlagArray* arFlag, int n0, int n1) {
  return T::hasPscPieceCount(arY[0], arZ[0], arFlag[0], n0) && T::hasPscPieceCount(arY[1], arZ[1], arFlag[1], n1);
}

// Stops at zero: two box cells, or one circular void, are formed by the side units alone.
int middleCount(const Nce2Layout& lay, const T_ZYR_PSC_NCE2_D& rec) {
  return rec.nCellNum > lay.nMidLess ? rec.nCellNum - lay.nMidLess : 0;
}

// Both sides are generated and checked before the output is touched, so a refusal leaves the
// output lists as they were. The caller starts with empty ones and reads an empty outer list as
// failure.
void buildSides(const Nce2Layout& lay, const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                const double* pFrame, const double* pOrigin, PscPointArray& arSideOut, PscPointArray& arSideInn) {
  PscValueArray arY[2][2], arZ[2][2];
  PscFlagArray arFlag[2][2];
  for (int s = 0; s < 2; ++s) {
    lay.pSide(rec, shape, arY[s], arZ[s], arFlag[s], s);
    if (!hasCounts(arY[s], arZ[s], arFlag[s], lay.nSideOut, lay.nSideInn)) return;
  }
  arSideOut.RemoveAll();
  arSideInn.RemoveAll();
  // Left before right; the joining orders rely on this to find the right side behind the left
  // side's points.
  for (int s = 0; s < 2; ++s) {
    T::appendPscPlanePoints(pFrame, pOrigin, arY[s][0], arZ[s][0], arFlag[s][0], arSideOut);
    T::appendPscPlanePoints(pFrame, pOrigin, arY[s][1], arZ[s][1], arFlag[s][1], arSideInn);
  }
}

void buildMid(const Nce2Layout& lay, double dCentre, const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
              const double* pFrame, const double* pOrigin, PscPointArray& arOut, PscPointArray& arInn) {
  PscValueArray arY[2], arZ[2];
  PscFlagArray arFlag[2];
  // dCentre is the unit's y in the girder plane; the generator places the unit there, and only
  // then are the points mapped with the frame and origin.
  lay.pMid(rec, dCentre, shape, arY, arZ, arFlag);
  if (!hasCounts(arY, arZ, arFlag, lay.nMidOut, lay.nMidInn)) return;
  arOut.RemoveAll();
  arInn.RemoveAll();
  T::appendPscPlanePoints(pFrame, pOrigin, arY[0], arZ[0], arFlag[0], arOut);
  T::appendPscPlanePoints(pFrame, pOrigin, arY[1], arZ[1], arFlag[1], arInn);
}

void buildMids(const Nce2Layout& lay, const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
               const double* pFrame, const double* pOrigin, int nCell, PscPointArray& arMidOut,
               PscPointArray& arMidInn) {
  const int nMid = middleCount(lay, rec);
  if (nMid == 0) return;
  // The generators work out the same width themselves from the cell count, so this division and
  // theirs must stay in step or the units would overlap or leave gaps.
  const double P = middleZone(rec) / nMid;
  for (int c = 0; c < nMid; ++c) {
    // New lists for every unit: a refused unit returns before clearing its output, and reused
    // lists would append the previous unit a second time.
    PscPointArray arSub1, arSub2;
    // Centres lie symmetrically about y = 0, from left to right. Three units of width 4 give -4, 0
    // and 4; two give -2 and 2.
    lay.pMidUnit((1 - nMid) * P / 2.0 + P * c, rec, shape, pFrame, pOrigin, nCell, arSub1, arSub2);
    arMidOut.Append(arSub1);
    arMidInn.Append(arSub2);
  }
}

void buildUnits(const Nce2Layout& lay, const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                int nCell, PscPointArray& arOut, PscPointArray& arInn) {
  T_ZYR_PSC_NCE2_D rec;
  rec.SetData(shape);
  // Without a cell the units have no void to share.
  if (rec.nCellNum < 1) return;
  PscPointArray arSideOut, arSideInn, arMidOut, arMidInn;
  lay.pSides(rec, shape, pFrame, pOrigin, nCell, arSideOut, arSideInn);
  // Failed sides end the work here, with the output lists untouched.
  if (arSideOut.GetSize() == 0) return;
  lay.pMids(rec, shape, pFrame, pOrigin, nCell, arMidOut, arMidInn);
  // Every unit or none: a missing unit would join its neighbours across the gap.
  const int nMid = middleCount(lay, rec);
  if (arMidOut.GetSize() != nMid * lay.nMidOut || arMidInn.GetSize() != nMid * lay.nMidInn) return;
  // The pieces only point to the local lists, so they are joined before this function returns.
  const T::PscPieces pieces{&arSideOut, &arSideInn, &arMidOut, &arMidInn, nMid, lay.nMidOut, lay.nMidInn};
  T::joinPscPieces(pieces, lay.pJoin, lay.nJoin, arOut, arInn);
}

}  // namespace

// ---- Corner fillet ----

int CZyrBase_SectTool::MakePscFilletCorner(double dRadius, const double dLnPts[6], double dRdPts[14]) {
  // The corner is c; p0 and p2 are the far ends of its two legs. The result is seven (y, z) pairs
  // from the leg of p0 to the leg of p2.
  const double p0[2] = {dLnPts[0], dLnPts[1]}, c[2] = {dLnPts[2], dLnPts[3]}, p2[2] = {dLnPts[4], dLnPts[5]};
  if (std::fabs(dRadius) < 1e-10) {
    // No fillet: points on the legs within an eighth of their lengths of the corner.
    double out[7][2];
    for (int k = 0; k < 2; ++k) {
      out[3][k] = c[k];
      out[0][k] = p0[k] + (c[k] - p0[k]) * 7.0 / 8.0;
      out[1][k] = out[0][k] + (c[k] - out[0][k]) / 3.0;
      out[2][k] = out[0][k] + (c[k] - out[0][k]) * 2.0 / 3.0;
      out[6][k] = c[k] + (p2[k] - c[k]) / 8.0;
      out[4][k] = c[k] + (out[6][k] - c[k]) / 3.0;
      out[5][k] = c[k] + (out[6][k] - c[k]) * 2.0 / 3.0;
    }
    // On legs of length 8 the points lie 1, 2/3 and 1/3 before the corner, on it, and 1/3, 2/3 and
    // 1 behind it. The count stays seven, so callers index both cases alike.
    for (int i = 0; i < 7; ++i) {
      dRdPts[2 * i] = out[i][0];
      dRdPts[2 * i + 1] = out[i][1];
    }
    return 1;
  }
  // Unit directions from the corner along the legs; a leg without length is refused.
  double u1[3] = {p0[0] - c[0], p0[1] - c[1], 0.0}, u2[3] = {p2[0] - c[0], p2[1] - c[1], 0.0};
  if (CMathFunc::mathNormalize(u1, u1) == 0 || CMathFunc::mathNormalize(u2, u2) == 0) return 0;
  double b[3] = {u1[0] + u2[0], u1[1] + u2[1], 0.0};
  if (CMathFunc::mathNormalize(b, b) == 0) return 0;  // the legs are opposite
  // b halves the angle between the legs, so s is the sine of half that angle and the arc's centre
  // lies dRadius / s from the corner. Legs along +y and +z with radius 1 give s = 0.7071 and a
  // centre at (1, 1) from the corner.
  const double s = std::fabs(CMathFunc::mathSin(CMathFunc::mathCrossAngle(u1, b) * CMathFunc::m_trrad));
  // Legs that fold back onto each other have no half angle, and the division below would fail.
  if (s < 1e-15) return 0;
  const double o[3] = {dRadius / s * b[0], dRadius / s * b[1], 0.0};
  // Tangent points: the feet of the centre on the two legs (relative to C).
  double t1[3], t2[3];
  for (auto [u, t] : {std::pair<const double*, double*>{u1, t1}, {u2, t2}}) {
    double d[3] = {2.0 * dRadius / s * u[0], 2.0 * dRadius / s * u[1], 0.0};
    CMathFunc::mathNormalize(d, d);
    CMathFunc::mathPLCrossPoint(0.0, 0.0, 0.0, d[0], d[1], d[2], o[0], o[1], o[2], t[0], t[1], t[2]);
  }
  double w1[3] = {t1[0] - o[0], t1[1] - o[1], 0.0}, w2[3] = {t2[0] - o[0], t2[1] - o[1], 0.0};
  if (CMathFunc::mathNormalize(w1, w1) == 0 || CMathFunc::mathNormalize(w2, w2) == 0) return 0;
  // The angle the arc spans, 180 degrees less the angle between the legs: 90 for a right-angled
  // corner. Legs almost in line leave next to nothing to divide and are refused.
  const double theta = CMathFunc::mathCrossAngle(w2, w1);
  if (std::fabs(theta) < 0.001) return 0;
  // Turn from the second tangent point to the first: counter-clockwise when the second leg
  // lies counter-clockwise of the first.
  const double dSense = u1[0] * u2[1] - u1[1] * u2[0] > 0.0 ? 1.0 : -1.0;
  // The turn starts at the second tangent point but is stored from the end, so that point 0 lies
  // on the leg of p0. With the legs along +y and +z the radius turns from (-1, 0) to (0, -1) in
  // steps of 15 degrees.
  for (int k = 0; k <= 6; ++k) {
    double ry = t2[0] - o[0], rz = t2[1] - o[1], rw = 0.0;
    CMathFunc::mathRotateZ(dSense * k * theta / 6.0, ry, rz, rw);
    // The arc was worked out relative to the corner, so both the centre's offset and the corner
    // are added back.
    dRdPts[2 * (6 - k)] = c[0] + o[0] + ry;
    dRdPts[2 * (6 - k) + 1] = c[1] + o[1] + rz;
  }
  return 1;
}

// ---- Layout 0: box cells ----

int CZyrBase_SectTool::MakePscWebInner_NCE2(const T_ZYR_PSC_NCE2_D& rec, PscValueArray& arYHlf,
                                            PscValueArray& arZHlf) {
  // Takes the side's copy, since it reads dSide1. The caller sizes the lists to at least 50;
  // entries 38 to 49 are written and the rest left alone.
  const double* d = rec.dSide1;
  const double H = girderHeight(d);
  // The web's direction turned a quarter turn clockwise: the normal into the web.
  double n[3] = {-d[8], d[4], 0.0};
  // The turned direction is (d[4], d[8]), pointing towards the girder's inner edge. For a vertical
  // web, d[8] = 0, it is plain +y.
  CMathFunc::mathRotateZ(-90.0, n[0], n[1], n[2]);
  if (CMathFunc::mathNormalize(n, n) == 0) return 0;
  // Measured square to the web's outer face: the line a-b is that face moved inwards by d[18],
  // parallel to it.
  const double dist = d[18];
  const double a[3] = {-d[9] + dist * n[0], dist * n[1], 0.0};
  const double b[3] = {-(d[9] + d[8]) + dist * n[0], d[4] + dist * n[1], 0.0};
  // The level where the inner web face ends at the top, below the slab and its haunch, and lower
  // by d[13] when the haunch has a second part.
  const double zt = H - (d[11] + d[12] + (rec.nOptBit1 != 0 ? d[13] : 0.0));
  const double zb = d[17] + d[16];
  const double t0[3] = {0.0, zt, 0.0}, t1[3] = {-rec.dTotal, zt, 0.0};
  const double b0[3] = {0.0, zb, 0.0}, b1[3] = {-rec.dTotal, zb, 0.0};
  double top[3], bot[3], dGap = 0.0;
  // The inner face is cut with the horizontals at both levels; when either cut is refused nothing
  // has been written yet.
  if (CMathFunc::mathIntersectLine(a, b, t0, t1, 1e-5, dGap, top) == 0) return 0;
  if (CMathFunc::mathIntersectLine(a, b, b0, b1, 1e-5, dGap, bot) == 0) return 0;

  double p[12][3];  // P38..P49
  double* p38 = p[0];
  double* p44 = p[6];
  double* p45 = p[7];
  double* p48 = p[10];
  T::setPscPoint(p44, bot[0], bot[1]);
  // The lower haunch runs d[23] inwards and d[16] down from the web, which brings it to the cell
  // floor at d[17].
  T::setPscPoint(p38, p44[1] + d[23], p44[2] - d[16]);
  for (int k = 1; k <= 5; ++k) between(p[k], p38, p44, k, 6.0);
  // Without the extra haunch part the web runs straight up to P48 and P45 is a point on it, at 5/6
  // of the way from P44. With it the web ends at P45 and P48 follows d[20] inwards and d[13] up.
  if (rec.nOptBit1 == 0) {
    T::setPscPoint(p48, top[0], top[1]);
    between(p45, p44, p48, 5.0, 6.0);
  } else {
    T::setPscPoint(p45, top[0], top[1]);
    T::setPscPoint(p48, p45[1] + d[20], p45[2] + d[13]);
  }
  between(p[8], p45, p48, 1.0, 3.0);
  between(p[9], p45, p48, 2.0, 3.0);
  // Either way this ends at H - d[11], the underside of the top slab, level with the point the
  // side generator puts next.
  T::setPscPoint(p[11], p48[1] + d[19], p48[2] + d[12]);
  for (int i = 0; i < 12; ++i) {
    arYHlf[38 + i] = p[i][1];
    arZHlf[38 + i] = p[i][2];
  }
  return 1;
}

void CZyrBase_SectTool::MakePscSideCell_NCE2(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D&,
                                             PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag,
                                             int nSide) {
  const T_ZYR_PSC_NCE2_D cp = sideCopy(rec, nSide);
  const double* d = cp.dSide1;
  const double H = girderHeight(d);
  int flags[52] = {};
  for (int i : {37, 38, 48, 36, 51, 50, 49}) flags[i] = 1;
  if (cp.nOptBit1 != 0) flags[45] = 1;
  double pts[52][3] = {};
  if (!sideExterior(cp, 1, pts, flags)) return;
  PscValueArray arYHlf, arZHlf;
  arYHlf.SetSize(52);
  arZHlf.SetSize(52);
  if (MakePscWebInner_NCE2(cp, arYHlf, arZHlf) == 0) return;
  for (int i = 38; i <= 49; ++i) T::setPscPoint(pts[i], arYHlf[i], arZHlf[i]);

  T::setPscPoint(pts[0], 0.0, 0.0);
  T::setPscPoint(pts[33], 0.0, H);
  T::setPscPoint(pts[37], -(d[24] + d[22]), d[17]);
  T::setPscPoint(pts[50], -(d[24] + d[21]), H - d[11]);
  if (cp.nCellNum == 1) {
    // One cell: no haunches at the inner edge (the girder's axis).
    T::setPscPoint(pts[51], -d[24], pts[50][2]);
    T::setPscPoint(pts[36], -d[24], d[17]);
  } else {
    T::setPscPoint(pts[51], -d[24], pts[50][2] - d[14]);
    T::setPscPoint(pts[36], -d[24], d[17] + d[15]);
  }
  if (!footsOn(pts[0], pts[3], pts, kCellSideBottomFeet, static_cast<int>(std::size(kCellSideBottomFeet))) ||
      !footsOn(pts[21], pts[33], pts, kCellSideTopFeet, static_cast<int>(std::size(kCellSideTopFeet))) ||
      !footsOn(pts[0], pts[33], pts, kCellSideInnerFeet, static_cast<int>(std::size(kCellSideInnerFeet))))
    return;
  // A web leaning far out meets the top haunch's level outward of its knee: the top face takes
  // the feet of the knee and of the cell's top in the order they lie along it.
  T::orderPscPoints(pts, flags, 22, 32, pts[21], pts[33], false);
  appendSide(rec, 3, pts, flags, 36, 52, nSide, arY, arZ, arFlag);
}

void CZyrBase_SectTool::MakePscMidCell_NCE2(const T_ZYR_PSC_NCE2_D& rec, double dCenterY, const ZYR_GSEC_SHAPE_D&,
                                            PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag) {
  // Middle cells take their slabs and walls from side 1, also when side 2 has other dimensions.
  const double* d = rec.dSide1;
  const double H = girderHeight(d);
  const double Wc = rec.nCellNum >= 3 ? middleZone(rec) / (rec.nCellNum - 2) : 0.0;
  // A zone without width yields no points, so the unit is refused rather than built flat.
  if (Wc / 2.0 == 0.0) return;
  const PscRectCell cell{dCenterY - Wc / 2.0, Wc, H, d[24], d[24], d[17], H - d[11],
                         rec.dShared[1],      d[15], rec.dShared[0], d[14]};
  double pts[24][3] = {};
  if (!buildPscRectCell(cell, pts)) return;
  int flags[24] = {};
  for (int i = 16; i <= 22; ++i) flags[i] = 1;
  // No shift here: the cell was already placed about dCenterY.
  appendRows(pts, flags, 0, 15, 0.0, 1.0, arY[0], arZ[0], arFlag[0]);
  appendRows(pts, flags, 16, 23, 0.0, 1.0, arY[1], arZ[1], arFlag[1]);
}

// ---- Layout 1: circular voids ----

void CZyrBase_SectTool::MakePscSideVoid_NCE2(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D&,
                                             PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag,
                                             int nSide) {
  const T_ZYR_PSC_NCE2_D cp = sideCopy(rec, nSide);
  const double* d = cp.dSide1;
  const double H = girderHeight(d);
  int flags[76] = {};
  double pts[76][3] = {};
  T::setPscPoint(pts[0], 0.0, 0.0);
  if (!sideExterior(cp, 0, pts, flags)) return;
  const double R = (H - d[11] - d[12]) / 2.0;
  circlePoints(pts, 31, 13, R, 0.0, d[12] + R);
  if (cp.nOption5 != 0) {
    circlePoints(pts, 44, 24, d[19] / 2.0, -sideWidth(d) + d[18], H - d[14]);
    T::setPscPoint(pts[68], pts[50][1], pts[44][2]);
    T::setPscPoint(pts[69], pts[62][1], pts[44][2]);
    T::setPscPoint(pts[71], pts[50][1], pts[56][2]);
    T::setPscPoint(pts[72], pts[62][1], pts[56][2]);
  } else {
    // No duct: its points collapse onto one point in the top slab.
    for (int i = 44; i < 68; ++i) T::setPscPoint(pts[i], -d[9] * 3.0 / 4.0, H - d[11] / 2.0);
    for (int i : {68, 69, 71, 72}) T::setPscPoint(pts[i], pts[44][1], pts[44][2]);
  }
  T::setPscPoint(pts[70], pts[37][1], pts[31][2]);
  T::setPscPoint(pts[75], pts[37][1], pts[43][2]);
  T::setPscPoint(pts[73], pts[9][1], pts[15][2]);
  T::setPscPoint(pts[74], pts[2][1], pts[8][2]);
  T::setPscPoint(pts[30], 0.0, H);
  if (!footsOn(pts[0], pts[2], pts, kVoidSideBottomFeet, static_cast<int>(std::size(kVoidSideBottomFeet))) ||
      !footsOn(pts[20], pts[30], pts, kVoidSideTopFeet, static_cast<int>(std::size(kVoidSideTopFeet))))
    return;
  // A void whose widest point reaches past the bottom fillet's start (the web leans out above
  // it) keeps its foot on the bottom, at the fillet's start.
  T::limitPscPoint(pts[1], pts[0], pts[2]);
  // The duct's feet lie outward of the knee's when the duct sits over the haunch, and a missing
  // duct's stand between the knee and the void: the top face takes its feet in the order they
  // lie along it, from the wing tip to the inner edge, so that the outline does not run back.
  T::orderPscPoints(pts, flags, 21, 29, pts[20], pts[30], false);
  appendSide(rec, 2, pts, flags, 44, 76, nSide, arY, arZ, arFlag);
}

void CZyrBase_SectTool::MakePscMidVoid_NCE2(const T_ZYR_PSC_NCE2_D& rec, double dCenterY, const ZYR_GSEC_SHAPE_D&,
                                            PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag) {
  const double* d = rec.dSide1;
  const double H = girderHeight(d);
  // The distance between two void centres, one web for each neighbouring pair of voids.
  const double p = rec.nCellNum >= 2 ? middleZone(rec) / (rec.nCellNum - 1) : 0.0;
  if (p / 2.0 == 0.0) return;
  const double R = (H - d[11] - d[12]) / 2.0;
  double pts[42][3] = {};
  // The web is built about y = 0 with a void centre on each edge. The first arc is the right half
  // of the void on the left, rising; the second is the left half of the void on the right,
  // falling.
  circlePoints(pts, 8, 13, -R, -p / 2.0, d[12] + R);
  circlePoints(pts, 29, 13, R, p / 2.0, d[12] + R);
  T::setPscPoint(pts[0], p / 2.0, 0.0);
  T::setPscPoint(pts[7], -p / 2.0, 0.0);
  T::setPscPoint(pts[21], -p / 2.0, H);
  T::setPscPoint(pts[28], p / 2.0, H);
  if (!footsOn(pts[0], pts[7], pts, kWebBottomFeet, static_cast<int>(std::size(kWebBottomFeet))) ||
      !footsOn(pts[21], pts[28], pts, kWebTopFeet, static_cast<int>(std::size(kWebTopFeet))))
    return;
  int flags[42] = {};
  flags[8] = flags[20] = flags[29] = flags[41] = 1;
  arY[0].RemoveAll();
  arZ[0].RemoveAll();
  arFlag[0].RemoveAll();
  // All 42 points go into the outer list, from which the void halves are also joined; [1] stays
  // empty, matching the layout's inner count of 0. The shift moves the web to its place.
  appendRows(pts, flags, 0, 41, dCenterY, 1.0, arY[0], arZ[0], arFlag[0]);
}

// ---- Family: both layouts through the shared builders above ----

void CZyrBase_SectTool::MakePscNCE2_CellMid(double dCentre, const T_ZYR_PSC_NCE2_D& rec,
                                            const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int, PscPointArray& arOut, PscPointArray& arInn) {
  // The row index must match the layout of the member, here and in the members below, as kLayouts
  // points back at them.
  buildMid(kLayouts[0], dCentre, rec, shape, pFrame, pOrigin, arOut, arInn);
}

void CZyrBase_SectTool::MakePscNCE2_WebMid(double dCentre, const T_ZYR_PSC_NCE2_D& rec,
                                           const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                           const double* pOrigin, int, PscPointArray& arOut, PscPointArray& arInn) {
  buildMid(kLayouts[1], dCentre, rec, shape, pFrame, pOrigin, arOut, arInn);
}

void CZyrBase_SectTool::MakePscNCE2_CellMids(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                             const double* pFrame, const double* pOrigin, int nCell,
                                             PscPointArray& arMidOut, PscPointArray& arMidInn) {
  buildMids(kLayouts[0], rec, shape, pFrame, pOrigin, nCell, arMidOut, arMidInn);
}

void CZyrBase_SectTool::MakePscNCE2_WebMids(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                            const double* pFrame, const double* pOrigin, int nCell,
                                            PscPointArray& arMidOut, PscPointArray& arMidInn) {
  buildMids(kLayouts[1], rec, shape, pFrame, pOrigin, nCell, arMidOut, arMidInn);
}

void CZyrBase_SectTool::MakePscNCE2_CellSides(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                              const double* pFrame, const double* pOrigin, int,
                                              PscPointArray& arSideOut, PscPointArray& arSideInn) {
  buildSides(kLayouts[0], rec, shape, pFrame, pOrigin, arSideOut, arSideInn);
}

void CZyrBase_SectTool::MakePscNCE2_WebSides(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                             const double* pFrame, const double* pOrigin, int,
                                             PscPointArray& arSideOut, PscPointArray& arSideInn) {
  buildSides(kLayouts[1], rec, shape, pFrame, pOrigin, arSideOut, arSideInn);
}

void CZyrBase_SectTool::MakePscNCE2_CellUnits(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                              const double* pOrigin, int nCell, PscPointArray& arOut,
                                              PscPointArray& arInn) {
  buildUnits(kLayouts[0], shape, pFrame, pOrigin, nCell, arOut, arInn);
}

void CZyrBase_SectTool::MakePscNCE2_WebUnits(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                             const double* pOrigin, int nCell, PscPointArray& arOut,
                                             PscPointArray& arInn) {
  buildUnits(kLayouts[1], shape, pFrame, pOrigin, nCell, arOut, arInn);
}

void CZyrBase_SectTool::MakePscOutline_NCE2(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                                            const double* pOrigin, int nCell, PscPointArray& arOut,
                                            PscPointArray& arInn) {
  // Cleared first, so a refused shape or an unknown layout ends with two empty rings and not with
  // those of an earlier call.
  arOut.RemoveAll();
  arInn.RemoveAll();
  const int nLayout = shape.nPscOption[2];
  ZYR_ASSERT(nLayout == 0 || nLayout == 1);
  if (nLayout == 0)
    MakePscNCE2_CellUnits(shape, pFrame, pOrigin, nCell, arOut, arInn);
  else if (nLayout == 1)
    MakePscNCE2_WebUnits(shape, pFrame, pOrigin, nCell, arOut, arInn);
}
