// Regular section outlines: one generator per shape code (builders, moves, target array), the
// dispatch table by shape index, the entries by index and by record, the vertex line of a thick
// segment, and the polygon and polygon-array operations with the placement step that every
// outline entry ends with.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using PolygonArray = CZyrBase_SectTool::PolygonArray;

namespace {

// The C, H, 2C, CC, CB and 2CC generators pass this on; P, SR, TRK, STRK and HTRK take the
// caller's nDensity instead.
constexpr int kArcSteps = 8;  // steps per quarter arc of every regular outline
constexpr int kShapeBSTF = 19;
constexpr int kShapePSTF = 20;
// Both the table size and the range check in Get_SectionPolygonData16 come from this value, so a
// shape with a higher index needs it raised together with new table rows.
constexpr int kShapeIndexMax = 52;

// A new, empty polygon at the end of the array, for a builder to draw into.
ZYR_GSEC_POLYGON& addPolygon(PolygonArray& arr) {
  // The returned reference points into the array's storage and holds only until that array grows
  // again. Callers therefore finish one polygon before adding the next to the same array.
  const int n = arr.GetSize();
  arr.SetSize(n + 1);
  return arr[n];
}

// The caller's arguments that some generators take beside the dimensions.
struct OutlineArgs {
  // Read by the rows for L, T and 2L.
  int nMirror;
  // BSTF takes both stiffener values, PSTF only this first one.
  int nStiff1;
  int nStiff2;
  int nDensity;
};

// Every generator is called through this one signature.
using GenFn = void (*)(const double* d, PolygonArray& arOut, PolygonArray& arIn, const OutlineArgs& args);

// The generator is a template argument, so each table row is a plain function pointer with the
// common signature, and the arguments it has no use for are dropped here.
template <void (*Gen)(const double*, PolygonArray&, PolygonArray&)>
void gen(const double* d, PolygonArray& arOut, PolygonArray& arIn, const OutlineArgs&) {
  Gen(d, arOut, arIn);
}

// Generators with one further int: the argument member it takes.
template <void (*Gen)(const double*, PolygonArray&, PolygonArray&, int), int OutlineArgs::*Arg>
void genArg(const double* d, PolygonArray& arOut, PolygonArray& arIn, const OutlineArgs& args) {
  // The member pointer is fixed per table row: the same wrapper hands L its nMirror and P its
  // nDensity.
  Gen(d, arOut, arIn, args.*Arg);
}

// The int comes from the table row and not from the caller, which lets indices 51 and 52 share one
// generator with the values 0 and 1.
template <void (*Gen)(const double*, PolygonArray&, PolygonArray&, int), int Value>
void genFixed(const double* d, PolygonArray& arOut, PolygonArray& arIn, const OutlineArgs&) {
  Gen(d, arOut, arIn, Value);
}

// Two further ints fit neither wrapper template, so this generator has its own.
void genBSTF(const double* d, PolygonArray& arOut, PolygonArray& arIn, const OutlineArgs& args) {
  CZyrBase_SectTool::Get_PolygonData_BSTF(d, arOut, arIn, args.nStiff1, args.nStiff2);
}

using T = CZyrBase_SectTool;

// Generators by shape index; null where the index has no outline.
constexpr GenFn kGenerators[kShapeIndexMax + 1] = {
    genArg<&T::Get_PolygonData_L, &OutlineArgs::nMirror>,      // 0 "L"
    gen<&T::Get_PolygonData_C>,                                // 1 "C"
    gen<&T::Get_PolygonData_H>,                                // 2 "H"
    genArg<&T::Get_PolygonData_T, &OutlineArgs::nMirror>,      // 3 "T"
    gen<&T::Get_PolygonData_B>,                                // 4 "B"
    genArg<&T::Get_PolygonData_P, &OutlineArgs::nDensity>,     // 5 "P"
    genArg<&T::Get_PolygonData_SR, &OutlineArgs::nDensity>,    // 6 "SR"
    gen<&T::Get_PolygonData_SB>,                               // 7 "SB"
    genArg<&T::Get_PolygonData_2L, &OutlineArgs::nMirror>,     // 8 "2L"
    gen<&T::Get_PolygonData_2C>,                               // 9 "2C"
    gen<&T::Get_PolygonData_CC>,                               // 10 "CC"
    gen<&T::Get_PolygonData_URIB>,                             // 11 "URIB"
    gen<&T::Get_PolygonData_OCT>,                              // 12 "OCT"
    gen<&T::Get_PolygonData_SOCT>,                             // 13 "SOCT"
    genArg<&T::Get_PolygonData_TRK, &OutlineArgs::nDensity>,   // 14 "TRK"
    genArg<&T::Get_PolygonData_STRK, &OutlineArgs::nDensity>,  // 15 "STRK"
    genArg<&T::Get_PolygonData_HTRK, &OutlineArgs::nDensity>,  // 16 "HTRK"
    nullptr,                                                   // 17 "CL": no outline
    gen<&T::Get_PolygonData_ROCT>,                             // 18 "ROCT"
    genBSTF,                                                   // 19 "BSTF"
    genArg<&T::Get_PolygonData_PSTF, &OutlineArgs::nStiff1>,   // 20 "PSTF"
    nullptr,                                                   // 21 "GEN": the general outline
    gen<&T::Get_PolygonData_CR>,                               // 22 "CR"
    gen<&T::Get_PolygonData_UDT>,                              // 23 "UDT"
    gen<&T::Get_PolygonData_CB>,                               // 24 "CB"
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 25-34
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 35-44
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,                                      // 45-50
    genFixed<&T::Get_PolygonData_2CC, 0>,                      // 51 "2CCI"
    genFixed<&T::Get_PolygonData_2CC, 1>,                      // 52 "2CCB"
};

// The vertices as rows (x, y), as the math functions take outlines.
std::unique_ptr<double[][2]> flatten(const ZYR_GSEC_POLYGON& poly) {
  const int n = poly.arVertex.GetSize();
  // At least one row is allocated, so an empty polygon still yields a valid pointer. The array
  // belongs to the returned pointer and is a copy: changes to it don't reach the polygon.
  std::unique_ptr<double[][2]> xy(new double[n > 0 ? n : 1][2]);
  for (int i = 0; i < n; ++i) {
    xy[i][0] = poly.arVertex[i].dX;
    xy[i][1] = poly.arVertex[i].dY;
  }
  return xy;
}

// A builder that refuses its dimensions leaves its polygon without vertices; dimensions that
// are not finite give vertices that are not finite either. Neither is an outline.
bool isDrawn(const PolygonArray& arr) {
  // An array that holds no polygon at all gets past this loop. Solid shapes depend on that,
  // because their inner array stays empty.
  for (int i = 0; i < arr.GetSize(); ++i)
    if (arr[i].arVertex.GetSize() == 0) return false;
  return CZyrBase_SectTool::hasFiniteVertices(arr);
}

}  // namespace

// ---- Entries ----

int CZyrBase_SectTool::Get_SectionPolygonData(int nShape, const double* pDims, PolygonArray& arOutPoly,
                                              PolygonArray& arInPoly, double* pPos, double x0, double y0,
                                              int nMirror, int nDensity) {
  // BSTF and PSTF need stiffener counts, which this entry has no parameter for, and BSTF also
  // reads d[8] and d[9], beyond the eight values given here. They return 0 with both arrays
  // emptied and pPos unwritten.
  if (nShape == kShapeBSTF || nShape == kShapePSTF || pDims == nullptr) {
    ZYR_ASSERT(pDims != nullptr);
    arOutPoly.RemoveAll();
    arInPoly.RemoveAll();
    return 0;
  }
  // The caller's array has to hold eight values. The upper eight stay zero, so the 16-value entry
  // never reads past what was supplied.
  double work[16] = {};
  for (int i = 0; i < 8; ++i) work[i] = pDims[i];
  return Get_SectionPolygonData16(nShape, work, arOutPoly, arInPoly, pPos, x0, y0, nMirror, 0, 0, nDensity);
}

// The result is all or nothing: either both arrays hold the placed outline and 1 is returned, or
// both are empty, pPos is untouched and 0 is returned.
int CZyrBase_SectTool::Get_SectionPolygonData16(int nShape, const double* pDims16, PolygonArray& arOutPoly,
                                                PolygonArray& arInPoly, double* pPos, double x0, double y0,
                                                int nMirror, int nStiff1, int nStiff2, int nDensity) {
  arOutPoly.RemoveAll();
  arInPoly.RemoveAll();
  // The range is tested before the table is read. An index outside 0 to 52 then ends up the same
  // as a null row such as 17.
  const GenFn gen = (nShape >= 0 && nShape <= kShapeIndexMax) ? kGenerators[nShape] : nullptr;
  // Only a null dimension pointer trips the assertion; an index without an outline is an ordinary
  // 0.
  if (gen == nullptr || pDims16 == nullptr) {
    ZYR_ASSERT(pDims16 != nullptr);
    return 0;
  }
  gen(pDims16, arOutPoly, arInPoly, OutlineArgs{nMirror, nStiff1, nStiff2, nDensity});
  // The checks run from cheap to dependent: the box taken in placesFinite means something only
  // once the vertices are known to be finite. All of them come before placeOutline, which moves
  // the vertices in place and could not be undone after an overflow.
  if (!isDrawn(arOutPoly) || !isDrawn(arInPoly) || !isFiniteTarget(x0, y0) ||
      !placesFinite(arOutPoly, arInPoly, x0, y0, false)) {
    arOutPoly.RemoveAll();
    arInPoly.RemoveAll();
    return 0;
  }
  // With false the drawing's own origin lands on (x0, y0), not the lower left corner of its box. A
  // 2CCI outline, which reaches to both sides of x = 0, thus keeps its web line on x0.
  placeOutline(arOutPoly, arInPoly, pPos, x0, y0, false);
  return 1;
}

int CZyrBase_SectTool::Get_SectionPolygonData_Regular(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly,
                                                      PolygonArray& arInPoly, double* pPos, double x0, double y0,
                                                      int nDensity) {
  // GEN has to branch off here, since its table row is null and the indexed entry would return 0.
  if (shape.strShape.str() == "GEN") return Get_SectionPolygonData_General(shape, arOutPoly, arInPoly, pPos, x0, y0);
  return Get_SectionPolygonData16(Get_SectShapeIndex(shape.strShape), shape.dSize, arOutPoly, arInPoly, pPos, x0,
                                  y0, shape.nMirror, shape.nStiffNum[0], shape.nStiffNum[1], nDensity);
}

ZYR_GSEC_VERTEXLINE CZyrBase_SectTool::GetVertexLine(const CArray<ZYR_GSEC_VERTEX, ZYR_GSEC_VERTEX&>& arVertex,
                                                     const ZYR_GSEC_LINE& line) {
  ZYR_GSEC_VERTEXLINE result;
  const int n = arVertex.GetSize();
  // An index outside the array gives back the result as constructed, with nothing filled in. With
  // n = 0 no index passes, so an empty array ends here too.
  if (line.nStart < 0 || line.nStart >= n || line.nEnd < 0 || line.nEnd >= n) return result;
  result.Start = arVertex[line.nStart];
  result.End = arVertex[line.nEnd];
  result.dThick = line.dThick;
  result.nPlateSide = line.nPlateSide;
  return result;
}

// ---- Generators ----

void CZyrBase_SectTool::Get_PolygonData_L(const double* d, PolygonArray& arOutPoly, PolygonArray&, int nMirror) {
  // A zero fourth dimension means the same thickness as the third: d[2] = 8 and d[3] = 0 give tf =
  // 8.
  const double tf = d[3] == 0.0 ? d[2] : d[3];
  MakePolygon_L(d[0], d[1], d[2], tf, addPolygon(arOutPoly), nMirror);
}

void CZyrBase_SectTool::Get_PolygonData_C(const double* d, PolygonArray& arOutPoly, PolygonArray&) {
  MakePolygon_C(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], addPolygon(arOutPoly), kArcSteps);
}

void CZyrBase_SectTool::Get_PolygonData_H(const double* d, PolygonArray& arOutPoly, PolygonArray&) {
  MakePolygon_H(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], addPolygon(arOutPoly), kArcSteps);
}

// Unlike in L, a zero d[3] is handed on as it is.
void CZyrBase_SectTool::Get_PolygonData_T(const double* d, PolygonArray& arOutPoly, PolygonArray&, int nMirror) {
  MakePolygon_T(d[0], d[1], d[2], d[3], addPolygon(arOutPoly), nMirror);
}

void CZyrBase_SectTool::Get_PolygonData_B(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly) {
  const double H = d[0], B = d[1], tw = d[2], tf1 = d[3];
  // C is the distance between the web centre lines. Left at zero it puts the webs flush with the
  // flange ends: B = 200 and tw = 10 give C = 190.
  const double C = d[4] == 0.0 ? B - tw : d[4];
  const double tf2 = d[5] == 0.0 ? tf1 : d[5];
  MakePolygon_BoxOuter(H, B, tw, tf1, C, tf2, addPolygon(arOutPoly));
  // The flange overhang beyond each web's outer face. With B = 200, tw = 10 and C = 150 it is 20,
  // so the hole runs from x = 30 to 170; with the default C it is 0 and the hole runs from 10 to
  // 190.
  const double a = (B - C - tw) / 2.0;
  // tf2 is the bottom flange and tf1 the top one: H = 400, tf1 = 12 and tf2 = 16 put the hole
  // between y = 16 and 388.
  MakePolygon_Rect(a + tw, tf2, B - (a + tw), H - tf1, addPolygon(arInPoly));
}

void CZyrBase_SectTool::Get_PolygonData_P(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly,
                                          int nDensity) {
  const double D = d[0], tw = d[1];
  MakePolygon_Ellipse(0, 0, D, D, addPolygon(arOutPoly), nDensity);
  // The inner box is inset by tw on all four sides, which keeps both circles on the centre D / 2.
  // For D = 100 and tw = 5 it runs from 5 to 95.
  MakePolygon_Ellipse(tw, tw, D - tw, D - tw, addPolygon(arInPoly), nDensity);
}

void CZyrBase_SectTool::Get_PolygonData_SR(const double* d, PolygonArray& arOutPoly, PolygonArray&, int nDensity) {
  MakePolygon_Ellipse(0, 0, d[0], d[0], addPolygon(arOutPoly), nDensity);
}

void CZyrBase_SectTool::Get_PolygonData_SB(const double* d, PolygonArray& arOutPoly, PolygonArray&) {
  // The dimensions list the height first, while the rectangle takes x before y, hence d[1] ahead
  // of d[0].
  MakePolygon_Rect(0, 0, d[1], d[0], addPolygon(arOutPoly));
}

void CZyrBase_SectTool::Get_PolygonData_2L(const double* d, PolygonArray& arOutPoly, PolygonArray&, int nMirror) {
  // A zero tf is tw, as for the single angle and the double angle's properties.
  const double H = d[0], B = d[1], tw = d[2], tf = d[3] == 0.0 ? d[2] : d[3], g = d[4];
  MakePolygon_LRev(H, B, tw, tf, addPolygon(arOutPoly), nMirror);
  ZYR_GSEC_POLYGON& right = addPolygon(arOutPoly);
  MakePolygon_L(H, B, tw, tf, right, nMirror);
  // The left angle stays where it was drawn and only the right one moves. B = 75 and g = 10 shift
  // it by 85, which leaves the gap g beside a left angle that spans 0 to B.
  right.Translate(ZYR_GSEC_VERTEX(B + g, 0.0));
}

void CZyrBase_SectTool::Get_PolygonData_2C(const double* d, PolygonArray& arOutPoly, PolygonArray&) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3], g = d[4];
  // B and tf are given twice so that both flanges are equal, and the zeros stand in the places
  // that C fills from d[6] and d[7]. Here d[4] is the gap, not a second flange width.
  MakePolygon_CRev(H, B, tw, tf, B, tf, 0.0, 0.0, addPolygon(arOutPoly), kArcSteps);
  ZYR_GSEC_POLYGON& right = addPolygon(arOutPoly);
  MakePolygon_C(H, B, tw, tf, B, tf, 0.0, 0.0, right, kArcSteps);
  right.Translate(ZYR_GSEC_VERTEX(B + g, 0.0));
}

void CZyrBase_SectTool::Get_PolygonData_CC(const double* d, PolygonArray& arOutPoly, PolygonArray&) {
  MakePolygon_CC(d[0], d[1], d[2], d[3], d[4], addPolygon(arOutPoly), kArcSteps);
}

void CZyrBase_SectTool::Get_PolygonData_URIB(const double* d, PolygonArray& arOutPoly, PolygonArray&) {
  MakePolygon_URIB(d[0], d[1], d[2], d[3], d[4], addPolygon(arOutPoly));
}

void CZyrBase_SectTool::Get_PolygonData_OCT(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly) {
  const double H = d[0], B = d[1], Da = d[2], Db = d[3], t = d[4];
  MakePolygon_Octagon(H, B, Da, Db, addPolygon(arOutPoly));
  // Cuts of the octagon whose slanted edges lie t inside the outer ones. A slanted edge that
  // passes outside the inner rectangle's corner cuts nothing: the inside stays rectangular
  // (negative cuts would cross the inner outline over itself).
  double Dai = 0.0, Dbi = 0.0;
  if (Da != 0.0 && Db != 0.0) {
    const double k = Db + (t / Da) * std::sqrt(Da * Da + Db * Db);
    Dai = (Da / Db) * (k - t) - t;
    Dbi = k - t - (Db / Da) * t;
    if (!(Dai > 0.0 && Dbi > 0.0)) Dai = Dbi = 0.0;
  }
  const double Hi = H - 2.0 * t, Bi = B - 2.0 * t;
  ZYR_GSEC_POLYGON& inner = addPolygon(arInPoly);
  if (Dai > 0.0 && (Dai > Bi / 2.0 || Dbi > Hi / 2.0)) {
    // The inside chamfers of neighbouring corners meet before the face between them is
    // reached (by rounding at the largest chamfer the check accepts, or by dimensions it
    // refuses): cuts of more than half a face would cross the chamfer edges over each other.
    // Each chamfer ends where it meets its neighbour on the centre line instead, so the eight
    // points keep to the true inside, coinciding in pairs where a face has vanished, and all
    // at the centre when the wall leaves no inside.
    const double x = Bi / 2.0, y = Hi / 2.0;
    double xTop = 0.0, yTop = 0.0, xSide = 0.0, ySide = 0.0;  // the upper right chamfer's ends
    if (x > 0.0 && y > 0.0) {
      xTop = std::max(0.0, x - Dai);
      yTop = Dai > x ? std::max(0.0, y - Dbi * (1.0 - x / Dai)) : y;
      ySide = std::max(0.0, y - Dbi);
      xSide = Dbi > y ? std::max(0.0, x - Dai * (1.0 - y / Dbi)) : x;
    }
    const ZYR_GSEC_VERTEX pts[8] = {{-xTop, yTop},   {-xSide, ySide}, {-xSide, -ySide}, {-xTop, -yTop},
                                    {xTop, -yTop},   {xSide, -ySide}, {xSide, ySide},   {xTop, yTop}};
    for (ZYR_GSEC_VERTEX v : pts) inner.arVertex.Add(v);
    inner.Translate(ZYR_GSEC_VERTEX(x, y));
  } else {
    MakePolygon_Octagon(Hi, Bi, Dai, Dbi, inner);
  }
  inner.Translate(ZYR_GSEC_VERTEX(t, t));
}

void CZyrBase_SectTool::Get_PolygonData_SOCT(const double* d, PolygonArray& arOutPoly, PolygonArray&) {
  MakePolygon_Octagon(d[0], d[1], d[2], d[3], addPolygon(arOutPoly));
}

void CZyrBase_SectTool::Get_PolygonData_TRK(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly,
                                            int nDensity) {
  const double H = d[0], B = d[1], t = d[2];
  // The second argument is the straight length between the round ends, whose diameter is H: H =
  // 100 and B = 300 leave 200.
  MakePolygon_Track(H, B - H, addPolygon(arOutPoly), nDensity);
  ZYR_GSEC_POLYGON& inner = addPolygon(arInPoly);
  // The straight length stays B - H, because the wall takes 2t off both the height and the width.
  // With t = 10 the hole is 80 high and 80 + 200 = 280 wide, which is B - 2t.
  MakePolygon_Track(H - 2.0 * t, B - H, inner, nDensity);
  inner.Translate(ZYR_GSEC_VERTEX(t, t));
}

void CZyrBase_SectTool::Get_PolygonData_STRK(const double* d, PolygonArray& arOutPoly, PolygonArray&,
                                             int nDensity) {
  MakePolygon_Track(d[0], d[1] - d[0], addPolygon(arOutPoly), nDensity);
}

void CZyrBase_SectTool::Get_PolygonData_HTRK(const double* d, PolygonArray& arOutPoly, PolygonArray&,
                                             int nDensity) {
  // Takes off one radius H / 2 where STRK takes off the full H: H = 100 and B = 300 give 250, not
  // 200.
  MakePolygon_HalfTrack(d[0], d[1] - d[0] / 2.0, addPolygon(arOutPoly), nDensity);
}

void CZyrBase_SectTool::Get_PolygonData_ROCT(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly) {
  const double H = d[0], B = d[1], Da = d[2], Db = d[3], tx = d[4], ty = d[5];
  MakePolygon_Rect(0, 0, B, H, addPolygon(arOutPoly));
  ZYR_GSEC_POLYGON& inner = addPolygon(arInPoly);
  // Da and Db are the cuts of the hole itself, so nothing is derived from the wall as in OCT. With
  // H = 200, B = 300, tx = 20 and ty = 10 the hole is 260 wide and 180 high, moved to (20, 10).
  MakePolygon_Octagon(H - 2.0 * ty, B - 2.0 * tx, Da, Db, inner);
  inner.Translate(ZYR_GSEC_VERTEX(tx, ty));
}

void CZyrBase_SectTool::Get_PolygonData_BSTF(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly,
                                             int nStiff1, int nStiff2) {
  // This reference stays valid while the inner polygon is added in the call below, since that one
  // goes into the other array.
  ZYR_GSEC_POLYGON& outer = addPolygon(arOutPoly);
  // Ten dimensions are read, so d must come from the 16-value entry.
  MakePolygon_BSTF(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], nStiff1, nStiff2, outer,
                   addPolygon(arInPoly));
}

void CZyrBase_SectTool::Get_PolygonData_PSTF(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly,
                                             int nStiff) {
  ZYR_GSEC_POLYGON& outer = addPolygon(arOutPoly);
  MakePolygon_PSTF(d[0], d[1], d[2], d[3], nStiff, outer, addPolygon(arInPoly));
}

void CZyrBase_SectTool::Get_PolygonData_CR(const double* d, PolygonArray& arOutPoly, PolygonArray&) {
  MakePolygon_CR(d[0], d[1], d[2], d[3], addPolygon(arOutPoly));
}

void CZyrBase_SectTool::Get_PolygonData_UDT(const double* d, PolygonArray& arOutPoly, PolygonArray&) {
  MakePolygon_UDT(d[0], d[1], d[2], d[3], d[4], addPolygon(arOutPoly));
}

void CZyrBase_SectTool::Get_PolygonData_CB(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly) {
  const double H = d[0], B = d[1], t = d[2], R = d[3];
  MakePolygon_RoundRect(0, 0, B, H, R, addPolygon(arOutPoly), kArcSteps);
  // The inner radius is R - t so that both arcs share a centre and the wall keeps its thickness
  // round the corner: R = 15 and t = 6 give 9.
  MakePolygon_RoundRect(t, t, B - t, H - t, R - t, addPolygon(arInPoly), kArcSteps);
}

void CZyrBase_SectTool::Get_PolygonData_2CC(const double* d, PolygonArray& arOutPoly, PolygonArray&,
                                            int nVariant) {
  const double H = d[0], B = d[1];
  // Kept as an index, because adding the second polygon may move the storage and leave a reference
  // to the first one dangling.
  const int first = arOutPoly.GetSize();
  MakePolygon_CC(H, B, d[2], d[3], d[4], addPolygon(arOutPoly), kArcSteps);
  // The second channel is the first turned half a turn: webs back to back at x = 0, or (2CCB)
  // lips meeting at x = B.
  ZYR_GSEC_POLYGON& second = addPolygon(arOutPoly);
  second = arOutPoly[first];
  second.Rotate(180.0);
  // The offsets presume a turn about the origin, done before the move. For B = 80 and H = 200 the
  // corner (80, 200) turns to (-80, -200), then lands on (-80, 0) for variant 0 and on (80, 0) for
  // variant 1.
  second.Translate(ZYR_GSEC_VERTEX(nVariant == 0 ? 0.0 : 2.0 * B, H));
}

// ---- Polygon and polygon-array operations ----

int CZyrBase_SectTool::IsInsidePolygon(const ZYR_GSEC_VERTEX& point, const ZYR_GSEC_POLYGON& poly, int nOnEdge) {
  const int n = poly.arVertex.GetSize();
  // A polygon without vertices contains no point, whatever nOnEdge says.
  if (n == 0) return 0;
  const double pt[2] = {point.dX, point.dY};
  // The temporary array lives until the end of the full expression, so its pointer is good for the
  // length of this call and must not be kept.
  return CMathFunc::mathIsInsidePoint2D(pt, n, flatten(poly).get(), nOnEdge);
}

void CZyrBase_SectTool::GetPolygonArrayMaxMin(const PolygonArray& arPoly, double& dXMax, double& dXMin,
                                              double& dYMax, double& dYMin) {
  // These zeros are also the answer when no polygon has a vertex.
  dXMax = dXMin = dYMax = dYMin = 0.0;
  // The first box must replace the zeros outright. Otherwise a drawing from x = 10 to 30 would
  // report a minimum of 0.
  bool bSet = false;
  for (int i = 0; i < arPoly.GetSize(); ++i) {
    // A polygon without vertices has no box; its zeros would widen the box to the origin.
    if (arPoly[i].arVertex.GetSize() == 0) continue;
    double xmax, xmin, ymax, ymin;
    arPoly[i].GetMaxMin(xmax, xmin, ymax, ymin);
    if (!bSet || xmax > dXMax) dXMax = xmax;
    if (!bSet || xmin < dXMin) dXMin = xmin;
    if (!bSet || ymax > dYMax) dYMax = ymax;
    if (!bSet || ymin < dYMin) dYMin = ymin;
    bSet = true;
  }
}

void CZyrBase_SectTool::TranslatePolygonArray(PolygonArray& arPoly, const ZYR_GSEC_VERTEX& offset) {
  for (int i = 0; i < arPoly.GetSize(); ++i) arPoly[i].Translate(offset);
}

void CZyrBase_SectTool::RotatePolygonArray(PolygonArray& arPoly, double dAngleDeg) {
  for (int i = 0; i < arPoly.GetSize(); ++i) arPoly[i].Rotate(dAngleDeg);
}

int CZyrBase_SectTool::OffsetPolygon(double dDist, ZYR_GSEC_POLYGON& poly, int nRotType) {
  const int n = poly.arVertex.GetSize();
  const std::unique_ptr<double[][2]> pts = flatten(poly);
  // The offset is worked out on the copy, so a failure returns 0 with the polygon unchanged.
  if (!CMathFunc::mathOffsetOfPolyline(dDist, n, pts.get(), nRotType)) return 0;
  // The vertex count stays the same; only the coordinates are written back.
  for (int i = 0; i < n; ++i) poly.arVertex[i].Set(pts[i][0], pts[i][1]);
  return 1;
}

int CZyrBase_SectTool::GetRotationType(const ZYR_GSEC_POLYGON& poly) {
  return CMathFunc::GetRotationType(poly.arVertex.GetSize(), flatten(poly).get());
}

void CZyrBase_SectTool::placeOutline(PolygonArray& arOutPoly, PolygonArray& arInPoly, double* pPos, double x0,
                                     double y0, bool bCornerToTarget) {
  double xmax, xmin, ymax, ymin;
  // The box is taken from the outer array alone and before the move. An empty outer array gives a
  // zero box, so pPos then describes a single point at the target.
  GetPolygonArrayMaxMin(arOutPoly, xmax, xmin, ymax, ymin);
  // In corner mode the lower left corner of the outer box goes to the target: xmin = -50 and x0 =
  // 10 give a shift of 60. Otherwise the target itself is the shift. placesFinite repeats this
  // formula, and the two must stay the same or the check would judge a different move.
  const ZYR_GSEC_VERTEX offset = bCornerToTarget ? ZYR_GSEC_VERTEX(x0 - xmin, y0 - ymin) : ZYR_GSEC_VERTEX(x0, y0);
  if (offset.dX != 0.0 || offset.dY != 0.0) {
    TranslatePolygonArray(arOutPoly, offset);
    // The holes move by the outer outline's offset, never by one from their own box, which would
    // shift them within the section.
    TranslatePolygonArray(arInPoly, offset);
  }
  // The position output is optional and the outline has already moved by now. When given, it needs
  // room for six values.
  if (pPos == nullptr) return;
  // Every vertex moved by the same offset keeps its place in the order, so the moved box is
  // the old one moved.
  pPos[0] = x0;
  pPos[1] = y0;
  // Entries 2 to 5 are x max, x min, y max, y min, the order in which joinBoxes and
  // Get_SectionBoundary read them.
  pPos[2] = xmax + offset.dX;
  pPos[3] = xmin + offset.dX;
  pPos[4] = ymax + offset.dY;
  pPos[5] = ymin + offset.dY;
}

bool CZyrBase_SectTool::movesFinite(const PolygonArray& arPoly, const ZYR_GSEC_VERTEX& offset) {
  // A zero offset changes nothing, so this answer rests on the caller having checked the vertices
  // beforehand.
  if (offset.dX == 0.0 && offset.dY == 0.0) return true;
  // Adding the offset keeps the order of the coordinates: the moved box's corners are the
  // moved vertices farthest out.
  double xmax, xmin, ymax, ymin;
  GetPolygonArrayMaxMin(arPoly, xmax, xmin, ymax, ymin);
  // Finite inputs can still overflow in the sum: 1e308 + 1e308 is infinite in a double.
  return std::isfinite(xmax + offset.dX) && std::isfinite(xmin + offset.dX) && std::isfinite(ymax + offset.dY) &&
         std::isfinite(ymin + offset.dY);
}

bool CZyrBase_SectTool::placesFinite(const PolygonArray& arOutPoly, const PolygonArray& arInPoly, double x0,
                                     double y0, bool bCornerToTarget) {
  double xmax, xmin, ymax, ymin;
  GetPolygonArrayMaxMin(arOutPoly, xmax, xmin, ymax, ymin);
  const ZYR_GSEC_VERTEX offset = bCornerToTarget ? ZYR_GSEC_VERTEX(x0 - xmin, y0 - ymin) : ZYR_GSEC_VERTEX(x0, y0);
  // In corner mode the subtraction can itself overflow, so the offset is tested before it is used.
  // The holes are tested separately because nothing here ensures that they lie within the outer
  // box.
  return std::isfinite(offset.dX) && std::isfinite(offset.dY) && movesFinite(arOutPoly, offset) &&
         movesFinite(arInPoly, offset);
}

// ---- Section boundary ----

void CZyrBase_SectTool::joinBoxes(const double* pA, bool bHasA, const double* pB, bool bHasB, double* pOut) {
  // Only entries 2 to 5 are ever written; the target position in 0 and 1 is left as it was.
  if (pOut == nullptr) return;
  if (!bHasA && !bHasB) {
    pOut[2] = pOut[3] = pOut[4] = pOut[5] = 0.0;
    return;
  }
  // A missing box is replaced by the other one, so the maxima and minima below return that box
  // unchanged. The pointer of a missing box is not read.
  if (!bHasA) pA = pB;
  if (!bHasB) pB = pA;
  // All four results are worked out before the first write, because pOut may be the same array as
  // pA or pB, as in both calls from Get_SectionBoundary.
  const double xmax = std::max(pA[2], pB[2]), xmin = std::min(pA[3], pB[3]);
  const double ymax = std::max(pA[4], pB[4]), ymin = std::min(pA[5], pB[5]);
  pOut[2] = xmax;
  pOut[3] = xmin;
  pOut[4] = ymax;
  pOut[5] = ymin;
}

int CZyrBase_SectTool::Get_SectionBoundary(const ZYR_GSEC_SHAPE_D& shape, double& dXMax, double& dXMin, double& dYMax,
                                           double& dYMin) {
  // Zeroed first so that each return of 0 leaves a defined, empty box.
  dXMax = dXMin = dYMax = dYMin = 0.0;
  PolygonArray arOut, arIn;
  double box[6] = {};
  int nResult = 0;
  const int nType = shape.nType;
  // Each branch draws the whole outline at target (0, 0) into local arrays just to get the box,
  // and the polygons are then discarded.
  if (nType == 1 || nType == 3) {
    nResult = shape.strShape.str() == "GEN" ? Get_SectionPolygonData_General(shape, arOut, arIn, box, 0.0, 0.0)
                                             : Get_SectionPolygonData_Regular(shape, arOut, arIn, box, 0.0, 0.0, 1);
  } else if (nType == 11) {
    nResult = Get_SectionPolygonData_PSC(shape, arOut, arIn, box, 0.0, 0.0);
  } else if (nType == 4) {
    nResult = Get_SectionPolygonData_Combined(shape, arOut, arIn, box, 0.0, 0.0);
  } else if (nType == 2) {
    PolygonArray arSteelOut, arSteelIn;
    double steel[6] = {};
    nResult = Get_SectionPolygonData_SRC(shape, arOut, arIn, arSteelOut, arSteelIn, box, steel, 0.0, 0.0);
    // The steel comes back in arrays and a box of its own, so the boundary has to cover both
    // parts. A part with no outer polygon is left out, or its zero box would pull the boundary to
    // the origin.
    joinBoxes(box, arOut.GetSize() > 0, steel, arSteelOut.GetSize() > 0, box);
  } else if (isCompositeSectionType(nType)) {
    PolygonArray arGirderOut, arSlabIn;
    LineArray arSlabLine, arGirderLine;
    VertexLineArray arSlabSeg, arGirderSeg;
    double girder[6] = {};
    nResult = Get_SectionPolygonData_Composite(shape, arOut, arGirderOut, arSlabIn, arIn, arSlabLine, arGirderLine,
                                               arSlabSeg, arGirderSeg, box, girder, 0.0, 0.0);
    // Without a slab the girder's box alone; a girder with nothing drawn has no box.
    joinBoxes(box, arOut.GetSize() > 0, girder, arGirderOut.GetSize() > 0 || arGirderSeg.GetSize() > 0, box);
  } else {
    // Of the types that reach this branch, these four trip the assertion; the others just return
    // 0.
    ZYR_ASSERT(nType != 5 && nType != 6 && nType != 101 && nType != 102);
    return 0;
  }
  // The box is copied out only on success, so a failed drawing leaves the four outputs at zero.
  if (nResult == 0) return 0;
  dXMax = box[2];
  dXMin = box[3];
  dYMax = box[4];
  dYMin = box[5];
  return 1;
}

const ZYR_GSEC_SHAPE_D& CZyrBase_SectTool::RecordToRead(const ZYR_GSEC_SHAPE_D& shape,
                                                        std::initializer_list<const void*> outputs,
                                                        std::optional<ZYR_GSEC_SHAPE_D>& copy) {
  const std::less<const void*> before;
  for (const void* a : outputs) {
    if (before(a, &shape) || !before(a, &shape + 1)) continue;
    copy.emplace(shape);
    copy->SectBase = shape.SectBase;  // the copy constructor starts it at its default
    return *copy;
  }
  return shape;
}
