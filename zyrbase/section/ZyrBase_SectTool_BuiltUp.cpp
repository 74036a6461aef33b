// Outline entries of built-up sections: combined steel, steel-reinforced concrete, composite
// and stiffened girders. Each entry checks the record type, empties its outputs, runs the
// generator of the code (picked from a table), places the result on the target point and
// writes the boxes; the generators themselves work in their own frames.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using PolygonArray = CZyrBase_SectTool::PolygonArray;
using LineArray = CZyrBase_SectTool::LineArray;
using VertexLineArray = CZyrBase_SectTool::VertexLineArray;
using T = CZyrBase_SectTool;

namespace {

// Finds the row of a code table by exact, case-sensitive comparison; null when none.
template <class Row, int N>
const Row* findRow(const Row (&rows)[N], const CString& strCode) {
  for (const Row& row : rows)
    if (std::strcmp(row.szCode, strCode.GetString()) == 0) return &row;
  return nullptr;
}

// A box that only grows from what it was given: an empty contributor takes no part.
struct Extent {
  bool bSet = false;
  double xmax = 0, xmin = 0, ymax = 0, ymin = 0;
  void add(double ax, double ix, double ay, double iy) {
    if (!bSet || ax > xmax) xmax = ax;
    if (!bSet || ix < xmin) xmin = ix;
    if (!bSet || ay > ymax) ymax = ay;
    if (!bSet || iy < ymin) ymin = iy;
    bSet = true;
  }
  void add(const PolygonArray& arPoly) {
    for (int i = 0; i < arPoly.GetSize(); ++i) {
      if (arPoly[i].arVertex.GetSize() == 0) continue;
      double ax, ix, ay, iy;
      arPoly[i].GetMaxMin(ax, ix, ay, iy);
      add(ax, ix, ay, iy);
    }
  }
  void add(const VertexLineArray& arLine) {
    for (int i = 0; i < arLine.GetSize(); ++i) {
      double ax, ix, ay, iy;
      arLine[i].GetMaxMin(ax, ix, ay, iy);
      add(ax, ix, ay, iy);
    }
  }
  // {p0, p1, box moved by the offset}.
  void write(double* pPos, double p0, double p1, const ZYR_GSEC_VERTEX& offset) const {
    if (pPos == nullptr) return;
    pPos[0] = p0;
    pPos[1] = p1;
    pPos[2] = xmax + offset.dX;
    pPos[3] = xmin + offset.dX;
    pPos[4] = ymax + offset.dY;
    pPos[5] = ymin + offset.dY;
  }
};

void movePolygons(std::initializer_list<PolygonArray*> arrays, const ZYR_GSEC_VERTEX& offset) {
  if (offset.dX == 0.0 && offset.dY == 0.0) return;
  for (PolygonArray* arr : arrays) T::TranslatePolygonArray(*arr, offset);
}

// ---- Combined ----

using CombinedGen = void (*)(const ZYR_GSEC_SHAPE_D&, PolygonArray&, PolygonArray&);
struct CombinedRow {
  const char* szCode;
  CombinedGen pGen;
};
const CombinedRow kCombined[] = {
    {"2H", &T::Get_PolygonData_Combined_2H},     {"HC1", &T::Get_PolygonData_Combined_HC1},
    {"HC2", &T::Get_PolygonData_Combined_HC2},   {"HT", &T::Get_PolygonData_Combined_HT},
    {"2T1", &T::Get_PolygonData_Combined_2T1},   {"2T2", &T::Get_PolygonData_Combined_2T2},
    {"H2T", &T::Get_PolygonData_Combined_H2T},   {"WOH", &T::Get_PolygonData_Combined_WOH},
    {"2CW1", &T::Get_PolygonData_Combined_2CW1}, {"2CW2", &T::Get_PolygonData_Combined_2CW2},
    {"1CW1", &T::Get_PolygonData_Combined_1CW1}, {"1CW2", &T::Get_PolygonData_Combined_1CW2},
    {"4L", &T::Get_PolygonData_Combined_4L},     {"HP", &T::Get_PolygonData_Combined_HP},
};

// ---- SRC ----

using SrcGen = void (*)(const ZYR_GSEC_SHAPE_D&, PolygonArray&, PolygonArray&, PolygonArray&, PolygonArray&);
struct SrcRow {
  const char* szCode;
  SrcGen pGen;
};
#define ZYR_SRC_ROW(code) {#code, &T::Get_PolygonData_SRC_##code}
const SrcRow kSrc[] = {
    ZYR_SRC_ROW(RBO), ZYR_SRC_ROW(RBC), ZYR_SRC_ROW(RPO), ZYR_SRC_ROW(RPC),  ZYR_SRC_ROW(CBO), ZYR_SRC_ROW(CBC),
    ZYR_SRC_ROW(CPO), ZYR_SRC_ROW(CPC), ZYR_SRC_ROW(EBC), ZYR_SRC_ROW(EPC),  ZYR_SRC_ROW(RHB), ZYR_SRC_ROW(CHB),
    ZYR_SRC_ROW(RH2T), ZYR_SRC_ROW(RHT),
    // The stiffened ones take the record's stiffener counts.
    {"SBSF",
     [](const ZYR_GSEC_SHAPE_D& s, PolygonArray& co, PolygonArray& ci, PolygonArray& so, PolygonArray& si) {
       T::Get_PolygonData_SRC_SBSF(s, co, ci, so, si, s.nStiffNum[0], s.nStiffNum[1]);
     }},
    {"SPSF",
     [](const ZYR_GSEC_SHAPE_D& s, PolygonArray& co, PolygonArray& ci, PolygonArray& so, PolygonArray& si) {
       T::Get_PolygonData_SRC_SPSF(s, co, ci, so, si, s.nStiffNum[0]);
     }},
    ZYR_SRC_ROW(GEN),
};
#undef ZYR_SRC_ROW

// ---- Composite ----

using CompositeGen = int (*)(const ZYR_GSEC_SHAPE_D&, PolygonArray&, PolygonArray&, PolygonArray&, PolygonArray&,
                             LineArray&, LineArray&, VertexLineArray&, VertexLineArray&);
// The generators without lines, called with the slab outer and the girder arrays.
template <int (*Gen)(const ZYR_GSEC_SHAPE_D&, PolygonArray&, PolygonArray&, PolygonArray&)>
int withoutLines(const ZYR_GSEC_SHAPE_D& s, PolygonArray& so, PolygonArray& go, PolygonArray&, PolygonArray& gi,
                 LineArray&, LineArray&, VertexLineArray&, VertexLineArray&) {
  return Gen(s, so, go, gi);
}
struct CompositeRow {
  const char* szCode;
  CompositeGen pGen;
};
const CompositeRow kComposite[] = {
    {"CP_B", &withoutLines<&T::Get_PolygonData_Composite_CP_B>},
    {"CP_T", &withoutLines<&T::Get_PolygonData_Composite_CP_T>},
    {"CP_I", &withoutLines<&T::Get_PolygonData_Composite_CP_I>},
    {"CPCI", &withoutLines<&T::Get_PolygonData_Composite_CPCI>},
    {"CPCT", &withoutLines<&T::Get_PolygonData_Composite_CPCT>},
    {"CPPC", &withoutLines<&T::Get_PolygonData_Composite_CPPC>},
    {"CP_G", &T::Get_PolygonData_Composite_CP_G},
};

bool isCompositeType(int nType) { return nType == 9 || nType == 10 || (nType >= 12 && nType <= 16); }

// A steel builder that refuses its dimensions (stiffener counts below 0 or past the int range, a
// pipe stiffener as thick as the inside) leaves its polygons without vertices: no outline.
bool hasNoEmptyPolygon(const PolygonArray& arPoly) {
  for (int i = 0; i < arPoly.GetSize(); ++i)
    if (arPoly[i].arVertex.GetSize() == 0) return false;
  return true;
}

void moveSegments(VertexLineArray& arr, const ZYR_GSEC_VERTEX& offset) {
  if (offset.dX == 0.0 && offset.dY == 0.0) return;
  for (int i = 0; i < arr.GetSize(); ++i) {
    arr[i].Start.Set(arr[i].Start.dX + offset.dX, arr[i].Start.dY + offset.dY);
    arr[i].End.Set(arr[i].End.dX + offset.dX, arr[i].End.dY + offset.dY);
  }
}

// As a combined outline: dimensions that are not numbers or overflow give no outline rather
// than one of NaN or infinite vertices.
bool finiteComposite(std::initializer_list<const PolygonArray*> polys,
                     std::initializer_list<const VertexLineArray*> segs) {
  for (const PolygonArray* arr : polys)
    if (!T::hasFiniteVertices(*arr)) return false;
  for (const VertexLineArray* arr : segs)
    for (int i = 0; i < arr->GetSize(); ++i) {
      const ZYR_GSEC_VERTEXLINE& seg = (*arr)[i];
      if (!std::isfinite(seg.Start.dX) || !std::isfinite(seg.Start.dY) || !std::isfinite(seg.End.dX) ||
          !std::isfinite(seg.End.dY))
        return false;
    }
  return true;
}

}  // namespace

int CZyrBase_SectTool::GetCombinedSize(const double* a, const double* b, double& H, double& B1, double& tw,
                                       double& tf1, double& B2, double& tf2, double& H2, double& B12, double& tw2,
                                       double& tf12, double& B22, double& tf22) {
  H = a[0], B1 = a[1], tw = a[2], tf1 = a[3], B2 = a[4], tf2 = a[5];
  H2 = b[0], B12 = b[1], tw2 = b[2], tf12 = b[3], B22 = b[4], tf22 = b[5];
  return 1;
}

void CZyrBase_SectTool::clearCompositeArrays(PolygonArray& arSlabOutPoly, PolygonArray& arGirderOutPoly,
                                             PolygonArray& arSlabInPoly, PolygonArray& arGirderInPoly,
                                             LineArray& arSlabLine, LineArray& arGirderLine,
                                             VertexLineArray& arSlabVertexLine, VertexLineArray& arGirderVertexLine) {
  arSlabOutPoly.RemoveAll();
  arGirderOutPoly.RemoveAll();
  arSlabInPoly.RemoveAll();
  arGirderInPoly.RemoveAll();
  arSlabLine.RemoveAll();
  arGirderLine.RemoveAll();
  arSlabVertexLine.RemoveAll();
  arGirderVertexLine.RemoveAll();
}

bool CZyrBase_SectTool::hasFiniteVertices(const ZYR_GSEC_POLYGON& poly) {
  for (int j = 0; j < poly.arVertex.GetSize(); ++j)
    if (!std::isfinite(poly.arVertex[j].dX) || !std::isfinite(poly.arVertex[j].dY)) return false;
  return true;
}

bool CZyrBase_SectTool::isFiniteTarget(double x0, double y0) { return std::isfinite(x0) && std::isfinite(y0); }

bool CZyrBase_SectTool::hasFiniteVertices(const PolygonArray& arPoly) {
  for (int i = 0; i < arPoly.GetSize(); ++i)
    if (!hasFiniteVertices(arPoly[i])) return false;
  return true;
}

void CZyrBase_SectTool::addQuadrilateral(PolygonArray& arPoly, const double* x, const double* y) {
  ZYR_GSEC_POLYGON poly;
  poly.arVertex.SetSize(4);
  for (int k = 0; k < 4; ++k) poly.arVertex[k].Set(x[k], y[k]);
  arPoly.Add(poly);
}

int CZyrBase_SectTool::Get_SectionPolygonData_Combined(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly,
                                                       PolygonArray& arInPoly, double* pPos, double x0,
                                                       double y0) {
  ZYR_ASSERT(shape.nType == 4);
  if (shape.nType != 4) return 0;
  arOutPoly.RemoveAll();
  arInPoly.RemoveAll();
  const CombinedRow* row = findRow(kCombined, shape.strShape);
  ZYR_ASSERT(row != nullptr && "combined code with a generator");
  if (row == nullptr) return 0;
  row->pGen(shape, arOutPoly, arInPoly);
  // Dimensions or a target that are not numbers or overflow give no outline rather than one of
  // NaN or infinite vertices.
  bool bOutline = hasFiniteVertices(arOutPoly) && hasFiniteVertices(arInPoly) && isFiniteTarget(x0, y0);
  if (bOutline && shape.nMirror != 0) {
    // Upside down before placement; a flag callers are not expected to set here.
    ZYR_ASSERT(shape.nMirror == 0);
    for (int i = 0; i < arOutPoly.GetSize(); ++i) arOutPoly[i].Mirror(0);
    for (int i = 0; i < arInPoly.GetSize(); ++i) arInPoly[i].Mirror(0);
  }
  // The move onto the target is judged on the outline as it will be moved, mirrored or not.
  if (!bOutline || !placesFinite(arOutPoly, arInPoly, x0, y0, true)) {
    arOutPoly.RemoveAll();
    arInPoly.RemoveAll();
    placeOutline(arOutPoly, arInPoly, pPos, x0, y0, true);
    return 0;
  }
  placeOutline(arOutPoly, arInPoly, pPos, x0, y0, true);
  return 1;
}

int CZyrBase_SectTool::Get_SectionPolygonData_SRC(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arConcOutPoly,
                                                  PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                                  PolygonArray& arSteelInPoly, double* pConcPos, double* pSteelPos,
                                                  double x0, double y0) {
  const bool bType = shape.nType == 2 || (shape.nType == 3 && shape.strShape == "GEN");
  ZYR_ASSERT(bType);
  if (!bType) return 0;
  // The outputs are emptied first: a record whose own arrays are among them is read from a copy.
  std::optional<ZYR_GSEC_SHAPE_D> copy;
  const ZYR_GSEC_SHAPE_D& record =
      RecordToRead(shape, {&arConcOutPoly, &arConcInPoly, &arSteelOutPoly, &arSteelInPoly}, copy);
  arConcOutPoly.RemoveAll();
  arConcInPoly.RemoveAll();
  arSteelOutPoly.RemoveAll();
  arSteelInPoly.RemoveAll();
  const SrcRow* row = findRow(kSrc, shape.strShape);
  ZYR_ASSERT(row != nullptr && "SRC code with a generator");
  if (row == nullptr) return 0;
  row->pGen(record, arConcOutPoly, arConcInPoly, arSteelOutPoly, arSteelInPoly);
  bool bOutline = isFiniteTarget(x0, y0);
  // The general code's polygons are the record's own, taken as they stand.
  const bool bGenerated = shape.strShape != "GEN";
  for (const PolygonArray* arr : {&arConcOutPoly, &arConcInPoly, &arSteelOutPoly, &arSteelInPoly})
    bOutline = bOutline && hasFiniteVertices(*arr) && (!bGenerated || hasNoEmptyPolygon(*arr));
  if (!bOutline) {
    // As a combined outline: no outline rather than NaN or infinite vertices or a refused steel.
    arConcOutPoly.RemoveAll();
    arConcInPoly.RemoveAll();
    arSteelOutPoly.RemoveAll();
    arSteelInPoly.RemoveAll();
  }
  // Reference corner over whichever of steel and concrete has polygons.
  Extent joint;
  joint.add(arSteelOutPoly);
  joint.add(arConcOutPoly);
  ZYR_GSEC_VERTEX offset(x0 - joint.xmin, y0 - joint.ymin);
  // A move that overflows (huge sizes or target) gives no outline either.
  if (bOutline) {
    for (const PolygonArray* arr : {&arConcOutPoly, &arConcInPoly, &arSteelOutPoly, &arSteelInPoly})
      bOutline = bOutline && std::isfinite(offset.dX) && std::isfinite(offset.dY) && movesFinite(*arr, offset);
    if (!bOutline) {
      arConcOutPoly.RemoveAll();
      arConcInPoly.RemoveAll();
      arSteelOutPoly.RemoveAll();
      arSteelInPoly.RemoveAll();
      offset.Set(x0, y0);
    }
  }
  movePolygons({&arConcOutPoly, &arConcInPoly, &arSteelOutPoly, &arSteelInPoly}, offset);
  Extent conc, steel;
  conc.add(arConcOutPoly);
  steel.add(arSteelOutPoly);
  // Both arrays start with the offset applied; their boxes are taken after the move.
  conc.write(pConcPos, offset.dX, offset.dY, ZYR_GSEC_VERTEX());
  steel.write(pSteelPos, offset.dX, offset.dY, ZYR_GSEC_VERTEX());
  return bOutline ? 1 : 0;
}

int CZyrBase_SectTool::Get_SectionPolygonData_Composite(
    const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly, PolygonArray& arGirderOutPoly,
    PolygonArray& arSlabInPoly, PolygonArray& arGirderInPoly, LineArray& arSlabLine, LineArray& arGirderLine,
    VertexLineArray& arSlabVertexLine, VertexLineArray& arGirderVertexLine, double* pSlabPos, double* pGirderPos,
    double x0, double y0) {
  ZYR_ASSERT(isCompositeType(shape.nType));
  if (!isCompositeType(shape.nType)) return 0;
  const auto clearAll = [&] {
    clearCompositeArrays(arSlabOutPoly, arGirderOutPoly, arSlabInPoly, arGirderInPoly, arSlabLine, arGirderLine,
                         arSlabVertexLine, arGirderVertexLine);
  };
  // The outputs are emptied first: a record whose own arrays are among them is read from a copy.
  std::optional<ZYR_GSEC_SHAPE_D> copy;
  const ZYR_GSEC_SHAPE_D& record =
      RecordToRead(shape, {&arSlabOutPoly, &arGirderOutPoly, &arSlabInPoly, &arGirderInPoly, &arSlabLine,
                           &arGirderLine, &arSlabVertexLine, &arGirderVertexLine}, copy);
  clearAll();
  const CompositeRow* row = findRow(kComposite, shape.strShape);
  ZYR_ASSERT(row != nullptr && "composite code with a generator");
  if (row == nullptr) return 0;
  if (row->pGen(record, arSlabOutPoly, arGirderOutPoly, arSlabInPoly, arGirderInPoly, arSlabLine, arGirderLine,
                arSlabVertexLine, arGirderVertexLine) == 0 ||
      !isFiniteTarget(x0, y0) ||
      !finiteComposite({&arSlabOutPoly, &arGirderOutPoly, &arSlabInPoly, &arGirderInPoly},
                       {&arSlabVertexLine, &arGirderVertexLine})) {
    clearAll();
    return 0;
  }
  Extent slab, girder;
  slab.add(arSlabOutPoly);
  slab.add(arSlabVertexLine);
  girder.add(arGirderOutPoly);
  girder.add(arGirderVertexLine);
  ZYR_GSEC_VERTEX offset;
  if (arSlabOutPoly.GetSize() > 0) {
    // A girder with nothing drawn has no box to take part.
    Extent joint = slab;
    if (girder.bSet) joint.add(girder.xmax, girder.xmin, girder.ymax, girder.ymin);
    offset.Set(x0 - joint.xmin, y0 - joint.ymin);
  } else {
    // Without a slab a general composite keeps its x.
    offset.Set(shape.strShape == "CP_G" ? 0.0 : x0 - girder.xmin, y0 - girder.ymin);
  }
  movePolygons({&arSlabOutPoly, &arGirderOutPoly, &arSlabInPoly, &arGirderInPoly}, offset);
  moveSegments(arSlabVertexLine, offset);
  moveSegments(arGirderVertexLine, offset);
  // A move that overflows (huge sizes or target) gives no outline either.
  if (!finiteComposite({&arSlabOutPoly, &arGirderOutPoly, &arSlabInPoly, &arGirderInPoly},
                       {&arSlabVertexLine, &arGirderVertexLine})) {
    clearAll();
    return 0;
  }
  slab.write(pSlabPos, x0, y0, offset);
  girder.write(pGirderPos, x0, y0, offset);
  return 1;
}

int CZyrBase_SectTool::Get_SectionPolygonData_Composite(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly,
                                                        PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly,
                                                        double* pSlabPos, double* pGirderPos, double x0, double y0) {
  PolygonArray arSlabIn;
  LineArray arSlabLine, arGirderLine;
  VertexLineArray arSlabSeg, arGirderSeg;
  return Get_SectionPolygonData_Composite(shape, arSlabOutPoly, arGirderOutPoly, arSlabIn, arGirderInPoly,
                                          arSlabLine, arGirderLine, arSlabSeg, arGirderSeg, pSlabPos, pGirderPos,
                                          x0, y0);
}

int CZyrBase_SectTool::Get_SectionPolygonData_Composite(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly,
                                                        PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                                        PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                                        LineArray& arGirderLine, double* pSlabPos,
                                                        double* pGirderPos, double x0, double y0) {
  VertexLineArray arSlabSeg, arGirderSeg;
  return Get_SectionPolygonData_Composite(shape, arSlabOutPoly, arGirderOutPoly, arSlabInPoly, arGirderInPoly,
                                          arSlabLine, arGirderLine, arSlabSeg, arGirderSeg, pSlabPos, pGirderPos,
                                          x0, y0);
}

int CZyrBase_SectTool::Get_SectionPolygonData_SOD(const ZYR_GSEC_SHAPE_D& shape, CArray<int, int>& arPlate,
                                                  PolygonArray& arOutPoly, PolygonArray& arInPoly, LineArray& arLine,
                                                  VertexLineArray& arVertexLine, double* pPos, double x0,
                                                  double y0) {
  const bool bType = shape.nType == 17 || shape.nType == 18;
  ZYR_ASSERT(bType);
  if (!bType) return 0;
  arPlate.RemoveAll();
  arOutPoly.RemoveAll();
  arInPoly.RemoveAll();
  arLine.RemoveAll();
  arVertexLine.RemoveAll();
  if (shape.nType == 17)
    Get_PolygonData_SOD_Box(shape, arPlate, arOutPoly, arInPoly);
  else
    Get_PolygonData_SOD_I(shape, arPlate, arOutPoly, arInPoly);
  // As a combined outline: dimensions or a target that are not numbers or overflow give no
  // outline (and no plate kinds) rather than one of NaN or infinite vertices.
  const bool bFinite = hasFiniteVertices(arOutPoly) && hasFiniteVertices(arInPoly) && isFiniteTarget(x0, y0) &&
                       placesFinite(arOutPoly, arInPoly, x0, y0, true);
  if (!bFinite) {
    arPlate.RemoveAll();
    arOutPoly.RemoveAll();
    arInPoly.RemoveAll();
  }
  placeOutline(arOutPoly, arInPoly, pPos, x0, y0, true);
  return bFinite ? 1 : 0;
}
