// Steel-reinforced-concrete outlines. Three patterns serve every code: steel encased in a
// concrete rectangle or circle (the steel's box centred in it, its outer outline cut out of the
// concrete and, when filled, its voids concrete again), hollow steel filled without encasement,
// and the record's own polygons.
#include <optional>

#include "zyrbase/section/ZyrBase_SectTool.h"

using PolygonArray = CZyrBase_SectTool::PolygonArray;
using T = CZyrBase_SectTool;

namespace {

// Selects the branch in buildSteel. The switch there has no default, so a value added here without
// its own case would add no steel polygons.
enum class Steel { Box, Pipe, H, H2T, HT, BoxStiff, PipeStiff };
// Decides how the concrete dimensions are read: Rect takes a height and a width from dSize2,
// Circle takes one diameter.
enum class Boundary { Rect, Circle };

// Holds references, so passing it by value still writes into the caller's arrays. The entry points
// fill it by position with braces, so the order concrete outer, concrete inner, steel outer, steel
// inner must match their argument lists.
struct SrcArrays {
  PolygonArray& concOut;
  PolygonArray& concIn;
  PolygonArray& steelOut;
  PolygonArray& steelIn;
  void clear() {
    concOut.RemoveAll();
    concIn.RemoveAll();
    steelOut.RemoveAll();
    steelIn.RemoveAll();
  }
};

// The steel of the code in its own frame. H2T and HT go through a combined work record
// holding the H in one block and the tee in the other.
void buildSteel(const ZYR_GSEC_SHAPE_D& s, Steel steel, SrcArrays& a, int nStiff1, int nStiff2) {
  // Only the BoxStiff and PipeStiff cases read the stiffener arguments, and PipeStiff reads just
  // the first; the other callers pass zeros.
  switch (steel) {
    case Steel::Box: T::Get_PolygonData_B(s.dSize, a.steelOut, a.steelIn); break;
    case Steel::Pipe: T::Get_PolygonData_P(s.dSize, a.steelOut, a.steelIn, 1); break;
    case Steel::H: T::Get_PolygonData_H(s.dSize, a.steelOut, a.steelIn); break;
    case Steel::BoxStiff: T::Get_PolygonData_BSTF(s.dSize, a.steelOut, a.steelIn, nStiff1, nStiff2); break;
    case Steel::PipeStiff: T::Get_PolygonData_PSTF(s.dSize, a.steelOut, a.steelIn, nStiff1); break;
    case Steel::H2T:
    case Steel::HT: {
      ZYR_GSEC_SHAPE_D work;
      // The source layout is the same for both codes: dSize[0..3] is the H and dSize[4..7] the
      // tee. Only the destination swaps, so for H2T dSize[4] lands in work.dSize2[0], and for HT
      // in work.dSize[0].
      double* pH = steel == Steel::H2T ? work.dSize : work.dSize2;
      double* pTee = steel == Steel::H2T ? work.dSize2 : work.dSize;
      for (int i = 0; i < 4; ++i) {
        pH[i] = s.dSize[i];
        pTee[i] = s.dSize[4 + i];
      }
      if (steel == Steel::H2T) {
        T::Get_PolygonData_Combined_H2T(work, a.steelOut, a.steelIn);
      } else {
        T::Get_PolygonData_Combined_HT(work, a.steelOut, a.steelIn);
        // Both arrays get the same turn so that voids stay aligned with their outlines. It has to
        // happen here, before the caller measures the steel's extent for placement.
        T::RotatePolygonArray(a.steelOut, 90.0);
        T::RotatePolygonArray(a.steelIn, 90.0);
      }
      break;
    }
  }
}

// Steel centred in a concrete rectangle (Bc x Hc) or circle (diameter Dc).
void encased(const ZYR_GSEC_SHAPE_D& s, SrcArrays a, Steel steel, Boundary boundary, bool bFilled) {
  a.clear();
  buildSteel(s, steel, a, 0, 0);
  ZYR_GSEC_POLYGON conc;
  // The height comes first in dSize2, then the width. A circle sets Bc to the same diameter, so
  // the centring below works for both boundaries.
  const double Hc = s.dSize2[0];
  const double Bc = boundary == Boundary::Rect ? s.dSize2[1] : Hc;
  if (boundary == Boundary::Rect)
    T::MakePolygon_Rect(0, 0, Bc, Hc, conc);
  else
    T::MakePolygon_Ellipse(0, 0, Hc, Hc, conc, 1);
  double xmax, xmin, ymax, ymin;
  // The extents come back with each maximum before its minimum, and the outer outlines alone
  // determine them.
  T::GetPolygonArrayMaxMin(a.steelOut, xmax, xmin, ymax, ymin);
  // Moves the middle of the steel's box to (Bc/2, Hc/2). With Bc = 800 and steel from x = -100 to
  // 300, the shift is 400 - 100 = 300, which puts the steel at 200 to 600, with 200 left on each
  // side.
  const ZYR_GSEC_VERTEX centre(Bc / 2 - (xmax + xmin) / 2, Hc / 2 - (ymax + ymin) / 2);
  T::TranslatePolygonArray(a.steelOut, centre);
  T::TranslatePolygonArray(a.steelIn, centre);
  a.concOut.Add(conc);
  // Must follow the translation, because the cut-out has to coincide with the steel in its final
  // position.
  a.concIn.Append(a.steelOut);
  // The fills come after the boundary polygon in concOut, as further outer outlines. Without the
  // flag the voids stay in steelIn only, and no concrete is put back inside them.
  if (bFilled) a.concOut.Append(a.steelIn);
}

// Hollow steel filled with concrete, no boundary: the steel's corner at the origin.
void filled(const ZYR_GSEC_SHAPE_D& s, SrcArrays a, Steel steel, int nStiff1, int nStiff2) {
  a.clear();
  buildSteel(s, steel, a, nStiff1, nStiff2);
  double xmax, xmin, ymax, ymin;
  T::GetPolygonArrayMaxMin(a.steelOut, xmax, xmin, ymax, ymin);
  // Steel spanning x = -150 to 150 moves to 0 to 300. Voids take the same shift, measured from the
  // outer outline and not from their own extent.
  T::TranslatePolygonArray(a.steelOut, ZYR_GSEC_VERTEX(-xmin, -ymin));
  T::TranslatePolygonArray(a.steelIn, ZYR_GSEC_VERTEX(-xmin, -ymin));
  // The concrete consists solely of the steel's voids, already shifted. concIn stays empty, and
  // steel without voids yields no concrete.
  a.concOut.Append(a.steelIn);
}

}  // namespace

// Each use defines one member function: code is pasted into its name, while steel and boundary
// become enumerators of the two enums above.
#define ZYR_SRC_ENCASED(code, steel, boundary, filledFlag)                                                     \
  void CZyrBase_SectTool::Get_PolygonData_SRC_##code(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arConcOutPoly, \
                                                     PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly, \
                                                     PolygonArray& arSteelInPoly) {                           \
    encased(s, {arConcOutPoly, arConcInPoly, arSteelOutPoly, arSteelInPoly}, Steel::steel, Boundary::boundary, \
            filledFlag);                                                                                      \
  }
// The first eight entries form pairs that differ only in the last flag, which decides whether the
// voids are filled.
ZYR_SRC_ENCASED(RBO, Box, Rect, false)
ZYR_SRC_ENCASED(RBC, Box, Rect, true)
ZYR_SRC_ENCASED(RPO, Pipe, Rect, false)
ZYR_SRC_ENCASED(RPC, Pipe, Rect, true)
ZYR_SRC_ENCASED(CBO, Box, Circle, false)
ZYR_SRC_ENCASED(CBC, Box, Circle, true)
ZYR_SRC_ENCASED(CPO, Pipe, Circle, false)
ZYR_SRC_ENCASED(CPC, Pipe, Circle, true)
// An H has no void: nothing to fill.
ZYR_SRC_ENCASED(RHB, H, Rect, false)
ZYR_SRC_ENCASED(CHB, H, Circle, false)
ZYR_SRC_ENCASED(RH2T, H2T, Rect, false)
ZYR_SRC_ENCASED(RHT, HT, Rect, false)
#undef ZYR_SRC_ENCASED

void CZyrBase_SectTool::Get_PolygonData_SRC_EBC(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arConcOutPoly,
                                                PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                                PolygonArray& arSteelInPoly) {
  filled(s, {arConcOutPoly, arConcInPoly, arSteelOutPoly, arSteelInPoly}, Steel::Box, 0, 0);
}

void CZyrBase_SectTool::Get_PolygonData_SRC_EPC(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arConcOutPoly,
                                                PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                                PolygonArray& arSteelInPoly) {
  filled(s, {arConcOutPoly, arConcInPoly, arSteelOutPoly, arSteelInPoly}, Steel::Pipe, 0, 0);
}

void CZyrBase_SectTool::Get_PolygonData_SRC_SBSF(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arConcOutPoly,
                                                 PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                                 PolygonArray& arSteelInPoly, int nStiff1, int nStiff2) {
  filled(s, {arConcOutPoly, arConcInPoly, arSteelOutPoly, arSteelInPoly}, Steel::BoxStiff, nStiff1, nStiff2);
}

void CZyrBase_SectTool::Get_PolygonData_SRC_SPSF(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arConcOutPoly,
                                                 PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                                 PolygonArray& arSteelInPoly, int nStiff) {
  filled(s, {arConcOutPoly, arConcInPoly, arSteelOutPoly, arSteelInPoly}, Steel::PipeStiff, nStiff, 0);
}

void CZyrBase_SectTool::Get_PolygonData_SRC_GEN(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arConcOutPoly,
                                                PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                                PolygonArray& arSteelInPoly) {
  // The outputs are emptied first: a record whose own arrays are among them is read from a copy.
  std::optional<ZYR_GSEC_SHAPE_D> copy;
  const ZYR_GSEC_SHAPE_D& r = RecordToRead(s, {&arConcOutPoly, &arConcInPoly, &arSteelOutPoly, &arSteelInPoly}, copy);
  SrcArrays a{arConcOutPoly, arConcInPoly, arSteelOutPoly, arSteelInPoly};
  a.clear();
  if (r.arOutPoly.GetSize() > 0) arConcOutPoly.Copy(r.arOutPoly);
  if (r.arInPoly.GetSize() > 0) arConcInPoly.Copy(r.arInPoly);
  if (r.arSteelOutPoly.GetSize() > 0) arSteelOutPoly.Copy(r.arSteelOutPoly);
  if (r.arSteelInPoly.GetSize() > 0) arSteelInPoly.Copy(r.arSteelInPoly);
}
