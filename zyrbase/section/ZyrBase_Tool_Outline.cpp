// Section facade: regular outlines by shape index or code, the record outline forms (simple,
// full, reduced, orthotropic deck), the built-up entries behind their type checks and the
// section boundary. Every worker lives on this stack for one call.
#include <algorithm>
#include <optional>

#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

// Index form: a fresh worker takes all arguments unchanged and its answer is returned as it is, so
// shape, dimensions and density are judged there and not here.
int CZyrBase_Tool::Get_SectionPolygonData(int nShape, const double* pDims,
                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos,
                                          double x0, double y0, int nMirror, int nDensity) {
  CZyrBase_SectTool tool;
  return tool.Get_SectionPolygonData(nShape, pDims, arOutPoly, arInPoly, pPos, x0, y0, nMirror, nDensity);
}

// Turns the code into an index and goes on through the index form. An unknown code arrives there
// as -1 and is refused by the same path as a bad index, so no check is needed here.
int CZyrBase_Tool::Get_SectionPolygonData(CString strShape, const double* pDims,
                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos,
                                          double x0, double y0, int nMirror, int nDensity) {
  return Get_SectionPolygonData(Get_SectShapeIndex(strShape), pDims, arOutPoly, arInPoly, pPos, x0, y0, nMirror,
                                nDensity);
}

// Sixteen-dimension form, which also carries the two stiffener counts. Callers get no density
// argument: the worker's last parameter is fixed at 1, which gives the 72 vertices per circle
// promised in the header.
int CZyrBase_Tool::Get_SectionPolygonData16(int nShape, const double* pDims16,
                                            CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                            CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos,
                                            double x0, double y0, int nMirror, int nStiff1, int nStiff2) {
  CZyrBase_SectTool tool;
  return tool.Get_SectionPolygonData16(nShape, pDims16, arOutPoly, arInPoly, pPos, x0, y0, nMirror, nStiff1,
                                       nStiff2, 1);
}

int CZyrBase_Tool::Get_SectionPolygonData16(CString strShape, const double* pDims16,
                                            CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                            CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos,
                                            double x0, double y0, int nMirror, int nStiff1, int nStiff2) {
  return Get_SectionPolygonData16(Get_SectShapeIndex(strShape), pDims16, arOutPoly, arInPoly, pPos, x0, y0, nMirror,
                                  nStiff1, nStiff2);
}

// ---- Record outlines ----

using T = CZyrBase_SectTool;
using PolygonArray = CZyrBase_Tool::PolygonArray;
using LineArray = CZyrBase_Tool::LineArray;
using VertexLineArray = CZyrBase_Tool::VertexLineArray;
using KindArray = CZyrBase_Tool::KindArray;

namespace {

// Fills only the first two entries of pPos; entries 2 to 5 belong to whoever computes the box. A
// null pPos means the caller wants no position data and is accepted.
void writeTarget(double* pPos, double x0, double y0) {
  if (pPos == nullptr) return;
  pPos[0] = x0;
  pPos[1] = y0;
}

// The box of the segments into pPos[2..5]: the first segment's, widened by the others.
void segmentBox(const VertexLineArray& arSeg, double* pPos) {
  // With no segments there is no box, so entries 2 to 5 keep what they held before the call.
  if (pPos == nullptr || arSeg.GetSize() == 0) return;
  // Seeding from the first segment instead of from zeros matters for a section that lies away from
  // the origin: with zeros, a section between x = 3 and x = 5 would report x min = 0.
  arSeg[0].GetMaxMin(pPos[2], pPos[3], pPos[4], pPos[5]);
  // Entries run x max, x min, y max, y min. Boxes {4, 0, 1, 0} and {5, 3, 3, -1} join to {5, 0, 3,
  // -1}.
  for (int i = 1; i < arSeg.GetSize(); ++i) {
    double xmax, xmin, ymax, ymin;
    arSeg[i].GetMaxMin(xmax, xmin, ymax, ymin);
    pPos[2] = std::max(pPos[2], xmax);
    pPos[3] = std::min(pPos[3], xmin);
    pPos[4] = std::max(pPos[4], ymax);
    pPos[5] = std::min(pPos[5], ymin);
  }
}

// Segments into the vertex-line array and, when asked, their plate polygons; false when the
// plates cannot be made.
bool takeSegments(const VertexLineArray& arSeg, VertexLineArray& arVertexLine, PolygonArray& arPlatePoly,
                  int bPlate) {
  // Having no segments counts as success: neither array is touched and no plates are attempted, so
  // a section drawn by polygons alone passes through.
  if (arSeg.GetSize() == 0) return true;
  // The copy has to come first, because the plates on the next line are built from arVertexLine
  // and not from arSeg.
  arVertexLine.Copy(arSeg);
  // With bPlate at 0 the test stops at its first half, so arPlatePoly stays as it was and the
  // answer is true. Otherwise a 0 from the plate builder becomes false, and the callers turn that
  // into a refusal.
  return bPlate == 0 || T::Get_PolygonDataFromVertexLine(arVertexLine, arPlatePoly) != 0;
}

// A thin-walled general section given by lines on the record's first outer polygon.
int thinWalled(const ZYR_GSEC_SHAPE_D& shape, LineArray& arLine, VertexLineArray& arVertexLine,
               PolygonArray& arPlatePoly, double* pPos, double x0, double y0, int bPlate) {
  // A reference into the record itself, valid only while the record's first outer polygon is left
  // alone. Index 0 exists because fullForm sends a record here only when it has at least one outer
  // polygon.
  const auto& verts = shape.arOutPoly[0].arVertex;
  const int n = verts.GetSize();
  // A segment to a vertex that is not there would be drawn from the origin.
  for (int i = 0; i < shape.arLine.GetSize(); ++i) {
    const ZYR_GSEC_LINE& line = shape.arLine[i];
    // Vertex indices count from 0, so with n = 4 the values 0 to 3 pass while 4 and -1 refuse the
    // record. All lines are checked before the first output is written.
    if (line.nStart < 0 || line.nStart >= n || line.nEnd < 0 || line.nEnd >= n) return 0;
  }
  arLine.Copy(shape.arLine);
  VertexLineArray arSeg;
  arSeg.SetSize(arLine.GetSize());
  // Segment i comes from line i, so both arrays keep the same order and length. The vertices are
  // used as the record gives them; x0 and y0 are not added.
  for (int i = 0; i < arLine.GetSize(); ++i) arSeg[i] = T::GetVertexLine(verts, arLine[i]);
  if (!takeSegments(arSeg, arVertexLine, arPlatePoly, bPlate)) return 0;
  // pPos is written only once the plates have succeeded, so a refusal in this function leaves it
  // untouched. The target point is merely reported here, as the segments are not moved by it.
  writeTarget(pPos, x0, y0);
  segmentBox(arVertexLine, pPos);
  return 1;
}

// Picks the drawing routine by section type and spreads its results over the output arrays. It
// expects those arrays to be empty on entry, since several branches fill only some of them. A 0
// may leave partial results behind, which the public full form then removes.
int fullForm(const ZYR_GSEC_SHAPE_D& shape, KindArray& arKind, PolygonArray& arOutPoly, PolygonArray& arInPoly,
             PolygonArray& arOutPoly2, PolygonArray& arInPoly2, LineArray& arLine, VertexLineArray& arVertexLine,
             PolygonArray& arPlatePoly, double* pPos, double x0, double y0, int bPlate) {
  const int nType = shape.nType;
  if (nType == 1 || nType == 3) {
    // All three conditions are needed: the thin-walled path reads the first outer polygon and has
    // nothing to draw without lines. A "GEN" record lacking either one is drawn by the simple form
    // below.
    if (shape.strShape.str() == "GEN" && shape.arOutPoly.GetSize() > 0 && shape.arLine.GetSize() > 0)
      return thinWalled(shape, arLine, arVertexLine, arPlatePoly, pPos, x0, y0, bPlate);
    // The shorter argument list selects the simple form, so the kinds, the second pair, lines,
    // segments and plates stay empty for these records.
    return CZyrBase_Tool::Get_SectionPolygonData(shape, arOutPoly, arInPoly, pPos, x0, y0);
  }
  if (nType == 4 || nType == 11) return CZyrBase_Tool::Get_SectionPolygonData(shape, arOutPoly, arInPoly, pPos, x0, y0);
  if (nType == 2) {
    // Concrete and steel each report a box of their own. They are kept apart here because pPos has
    // room for one box only, the joint one.
    double conc[6], steel[6];
    if (CZyrBase_Tool::Get_SectionPolygonData_SRC(shape, arOutPoly, arInPoly, arOutPoly2, arInPoly2, conc, steel, x0,
                                                  y0) == 0)
      return 0;
    writeTarget(pPos, x0, y0);
    // The flags tell which part has an outer polygon. The box of a part that drew nothing must not
    // widen the joint box.
    T::joinBoxes(conc, arOutPoly.GetSize() > 0, steel, arOutPoly2.GetSize() > 0, pPos);
    return 1;
  }
  if (T::isCompositeSectionType(nType)) {
    // The worker returns slab and girder lines separately while the full form has a single list,
    // so they are gathered here and joined below.
    LineArray arSlabLine, arGirderLine;
    VertexLineArray arSlabSeg, arGirderSeg;
    double slab[6], girder[6];
    // Slab into the second pair, girder into the first.
    if (CZyrBase_Tool::Get_SectionPolygonData_Composite(shape, arOutPoly2, arOutPoly, arInPoly2, arInPoly, arSlabLine,
                                                        arGirderLine, arSlabSeg, arGirderSeg, slab, girder, x0,
                                                        y0) == 0)
      return 0;
    writeTarget(pPos, x0, y0);
    // A part counts as drawn when it has polygons or segments, so a girder given by lines alone
    // still enters the joint box.
    T::joinBoxes(slab, arOutPoly2.GetSize() > 0 || arSlabSeg.GetSize() > 0, girder,
                 arOutPoly.GetSize() > 0 || arGirderSeg.GetSize() > 0, pPos);
    // Slab first, then girder: 3 slab lines and 5 girder lines give entries 0 to 2 for the slab
    // and 3 to 7 for the girder. The vertex indices inside the lines are carried over without an
    // offset.
    arLine.Copy(arSlabLine);
    arLine.Append(arGirderLine);
    // From here arSlabSeg holds both parts. This must stay after joinBoxes, which uses its size to
    // tell whether the slab was drawn; appended earlier, girder segments would pass for a slab.
    arSlabSeg.Append(arGirderSeg);
    return takeSegments(arSlabSeg, arVertexLine, arPlatePoly, bPlate) ? 1 : 0;
  }
  if (nType == 17 || nType == 18) {
    // Plates and stiffeners go into the second pair, so the first pair stays empty for these
    // types.
    LineArray arSodLine;
    VertexLineArray arSodSeg;
    double box[6];
    if (CZyrBase_Tool::Get_SectionPolygonData_SOD(shape, arKind, arOutPoly2, arInPoly2, arSodLine, arSodSeg, box, x0,
                                                  y0) == 0)
      return 0;
    writeTarget(pPos, x0, y0);
    if (pPos != nullptr)
      for (int k = 2; k < 6; ++k) pPos[k] = box[k];
    arLine.Copy(arSodLine);
    return takeSegments(arSodSeg, arVertexLine, arPlatePoly, bPlate) ? 1 : 0;
  }
  // A type without a branch is refused quietly here, whereas the simple form also raises an
  // assertion.
  return 0;
}

}  // namespace

// Calls static worker functions, so no worker object is built. The full form relies on this
// overload for types 1, 3, 4 and 11, and any type added there needs a case here.
int CZyrBase_Tool::Get_SectionPolygonData(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly,
                                          PolygonArray& arInPoly, double* pPos, double x0, double y0) {
  switch (shape.nType) {
    case 1: return T::Get_SectionPolygonData_Regular(shape, arOutPoly, arInPoly, pPos, x0, y0, 1);
    case 3: return T::Get_SectionPolygonData_General(shape, arOutPoly, arInPoly, pPos, x0, y0);
    case 11: return T::Get_SectionPolygonData_PSC(shape, arOutPoly, arInPoly, pPos, x0, y0);
    case 4: return T::Get_SectionPolygonData_Combined(shape, arOutPoly, arInPoly, pPos, x0, y0);
    // The explicit 0 keeps the refusal in place should execution continue past the assertion; no
    // output has been touched by then.
    default: ZYR_ASSERT(!"section type with a simple outline"); return 0;
  }
}

// Runs in a fixed order: secure a readable record, empty the outputs, draw, and empty them again
// on refusal. pPos is not among the emptied outputs, so its content counts only when the answer is
// 1.
int CZyrBase_Tool::Get_SectionPolygonData(const ZYR_GSEC_SHAPE_D& shape, KindArray& arKind, PolygonArray& arOutPoly,
                                          PolygonArray& arInPoly, PolygonArray& arOutPoly2, PolygonArray& arInPoly2,
                                          LineArray& arLine, VertexLineArray& arVertexLine,
                                          PolygonArray& arPlatePoly, double* pPos, double x0, double y0,
                                          int bPlate) {
  // Nothing of an earlier call survives, and a refusal leaves every output empty.
  const auto clearAll = [&] {
    arKind.RemoveAll();
    arOutPoly.RemoveAll();
    arInPoly.RemoveAll();
    arOutPoly2.RemoveAll();
    arInPoly2.RemoveAll();
    arLine.RemoveAll();
    arVertexLine.RemoveAll();
    arPlatePoly.RemoveAll();
  };
  // The outputs are emptied first: a record whose own arrays are among them is read from a copy.
  std::optional<ZYR_GSEC_SHAPE_D> copy;
  // Every output array has to be in this list, as one left out would not be compared with the
  // record's own arrays. The reference may point into copy, which therefore has to live until
  // fullForm returns.
  const ZYR_GSEC_SHAPE_D& record = CZyrBase_SectTool::RecordToRead(
      shape, {&arKind, &arOutPoly, &arInPoly, &arOutPoly2, &arInPoly2, &arLine, &arVertexLine, &arPlatePoly}, copy);
  clearAll();
  // Passes record and not shape, because clearAll may just have emptied arrays that belong to
  // shape.
  const int nResult = fullForm(record, arKind, arOutPoly, arInPoly, arOutPoly2, arInPoly2, arLine,
                               arVertexLine, arPlatePoly, pPos, x0, y0, bPlate);
  // A branch can fail after writing: the thin-walled path, for example, has already copied the
  // lines when plate making fails.
  if (nResult == 0) clearAll();
  return nResult;
}

// Runs the full form with local arrays for the kinds and segments, which are dropped on return.
// With bPlate at 0 no plates are built. A thin-walled record still yields its lines in arLine and
// the box of its segments in pPos.
int CZyrBase_Tool::Get_SectionPolygonData(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly,
                                          PolygonArray& arInPoly, PolygonArray& arOutPoly2, PolygonArray& arInPoly2,
                                          LineArray& arLine, double* pPos, double x0, double y0) {
  KindArray arKind;
  VertexLineArray arVertexLine;
  PolygonArray arPlatePoly;
  return Get_SectionPolygonData(shape, arKind, arOutPoly, arInPoly, arOutPoly2, arInPoly2, arLine, arVertexLine,
                                arPlatePoly, pPos, x0, y0, 0);
}

// Differs from the reduced form in handing the kinds to the caller. It is not static and so needs
// an instance, though it uses no state of it.
int CZyrBase_Tool::Get_SectionPolygonData_OrthotropicDeck(const ZYR_GSEC_SHAPE_D& shape, KindArray& arKind,
                                                          PolygonArray& arOutPoly, PolygonArray& arInPoly,
                                                          PolygonArray& arOutPoly2, PolygonArray& arInPoly2,
                                                          LineArray& arLine, double* pPos, double x0, double y0) {
  VertexLineArray arVertexLine;
  PolygonArray arPlatePoly;
  return Get_SectionPolygonData(shape, arKind, arOutPoly, arInPoly, arOutPoly2, arInPoly2, arLine, arVertexLine,
                                arPlatePoly, pPos, x0, y0, 0);
}

// ---- Built-up sections: the type is checked before the worker runs ----

int CZyrBase_Tool::Get_SectionPolygonData_SRC(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arConcOutPoly,
                                              PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                              PolygonArray& arSteelInPoly, double* pConcPos, double* pSteelPos,
                                              double x0, double y0) {
  // Type 3 is accepted as well as 2, but the full form comes here only for type 2; a type 3 record
  // reaches the worker only when this entry is called directly.
  const bool bType = shape.nType == 2 || shape.nType == 3;
  ZYR_ASSERT(bType);
  if (!bType) return 0;
  CZyrBase_SectTool tool;
  return tool.Get_SectionPolygonData_SRC(shape, arConcOutPoly, arConcInPoly, arSteelOutPoly, arSteelInPoly, pConcPos,
                                         pSteelPos, x0, y0);
}

// Form without segments, for callers that need only polygons and lines. The full form uses the
// other overload because it builds plates and boxes from the segments.
int CZyrBase_Tool::Get_SectionPolygonData_Composite(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly,
                                                    PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                                    PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                                    LineArray& arGirderLine, double* pSlabPos, double* pGirderPos,
                                                    double x0, double y0) {
  ZYR_ASSERT(T::isCompositeSectionType(shape.nType));
  if (!T::isCompositeSectionType(shape.nType)) return 0;
  CZyrBase_SectTool tool;
  return tool.Get_SectionPolygonData_Composite(shape, arSlabOutPoly, arGirderOutPoly, arSlabInPoly, arGirderInPoly,
                                               arSlabLine, arGirderLine, pSlabPos, pGirderPos, x0, y0);
}

// On success the full form receives slab and girder results in separate arrays and boxes, and
// merges them itself.
int CZyrBase_Tool::Get_SectionPolygonData_Composite(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly,
                                                    PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                                    PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                                    LineArray& arGirderLine, VertexLineArray& arSlabVertexLine,
                                                    VertexLineArray& arGirderVertexLine, double* pSlabPos,
                                                    double* pGirderPos, double x0, double y0) {
  ZYR_ASSERT(T::isCompositeSectionType(shape.nType));
  if (!T::isCompositeSectionType(shape.nType)) return 0;
  CZyrBase_SectTool tool;
  return tool.Get_SectionPolygonData_Composite(shape, arSlabOutPoly, arGirderOutPoly, arSlabInPoly, arGirderInPoly,
                                               arSlabLine, arGirderLine, arSlabVertexLine, arGirderVertexLine,
                                               pSlabPos, pGirderPos, x0, y0);
}

int CZyrBase_Tool::Get_SectionPolygonData_SOD(const ZYR_GSEC_SHAPE_D& shape, KindArray& arKind,
                                              PolygonArray& arOutPoly, PolygonArray& arInPoly, LineArray& arLine,
                                              VertexLineArray& arVertexLine, double* pPos, double x0, double y0) {
  // The same two types are tested in fullForm and in the flag entry below; a further type of this
  // family has to be added in all three places.
  const bool bType = shape.nType == 17 || shape.nType == 18;
  ZYR_ASSERT(bType);
  if (!bType) return 0;
  CZyrBase_SectTool tool;
  return tool.Get_SectionPolygonData_SOD(shape, arKind, arOutPoly, arInPoly, arLine, arVertexLine, pPos, x0, y0);
}

// Produces flags and no outline. For a record of another type, base is left as it was.
int CZyrBase_Tool::Get_SectionPolygonDataIsCalcStiffSOD(const ZYR_GSEC_SHAPE_D& shape, ST_SECT_SECTBASE_D& base) {
  const bool bType = shape.nType == 17 || shape.nType == 18;
  ZYR_ASSERT(bType);
  if (!bType) return 0;
  CZyrBase_SectTool tool;
  return tool.Get_SectionPolygonDataIsCalcStiffSOD(shape, base);
}

void CZyrBase_Tool::GetCombinedSize(const double* a, const double* b, double& H, double& B1, double& tw, double& tf1,
                                    double& B2, double& tf2, double& H2, double& B12, double& tw2, double& tf12,
                                    double& B22, double& tf22) {
  // A missing block gives zeros for its six sizes rather than a read through null.
  static const double kNoBlock[6] = {};
  ZYR_ASSERT(a != nullptr && b != nullptr);
  CZyrBase_SectTool tool;
  // Each block is replaced on its own: with a null and b given, the first six sizes come from
  // zeros and the other six still from b. The function returns nothing, so a caller cannot tell a
  // missing block from one full of zeros.
  tool.GetCombinedSize(a != nullptr ? a : kNoBlock, b != nullptr ? b : kNoBlock, H, B1, tw, tf1, B2, tf2, H2, B12, tw2,
                       tf12, B22, tf22);
}

// No type check here, unlike the built-up entries: the worker receives every record and decides
// which ones have a box.
int CZyrBase_Tool::Get_SectionBoundary(const ZYR_GSEC_SHAPE_D& shape, double& dXMax, double& dXMin, double& dYMax,
                                       double& dYMin) {
  CZyrBase_SectTool tool;
  return tool.Get_SectionBoundary(shape, dXMax, dXMin, dYMax, dYMin);
}
