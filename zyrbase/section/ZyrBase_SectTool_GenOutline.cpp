// Outlines of general sections (the record's own polygons, mirrored and placed at a target
// point) and the plate polygons of thick line segments.
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

int CZyrBase_SectTool::Get_SectionPolygonData_General(const ZYR_GSEC_SHAPE_D& shape,
                                                      CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                                      CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly,
                                                      double* pPos, double dRefY, double dRefZ) {
  arOutPoly.Copy(shape.arOutPoly);
  arInPoly.Copy(shape.arInPoly);
  if (shape.nMirror != 0) {
    for (int i = 0; i < arOutPoly.GetSize(); ++i) arOutPoly[i].Mirror(0);
    for (int i = 0; i < arInPoly.GetSize(); ++i) arInPoly[i].Mirror(0);
  }

  // Placed by the box of the solid outline only: holes lie inside it.
  placeOutline(arOutPoly, arInPoly, pPos, dRefY, dRefZ, true);
  return 1;
}

int CZyrBase_SectTool::Get_PolygonDataFromVertexLine(
    const CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&>& arVertexLine,
    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arPoly) {
  arPoly.RemoveAll();
  const int n = arVertexLine.GetSize();
  if (n == 0) return 0;
  arPoly.SetSize(n);
  for (int i = 0; i < n; ++i) {
    ZYR_GSEC_POLYGON& poly = arPoly[i];
    poly.Initialize();
    const ZYR_GSEC_VERTEXLINE& line = arVertexLine[i];
    const double t = line.dThick;
    const ZYR_GSEC_VERTEX& p1 = line.Start;
    const ZYR_GSEC_VERTEX& p2 = line.End;
    double ux = 0.0, uy = 0.0;
    if (!(t > 0.0) || p1.IsSame(p2) || !CMathFunc::mathNormalize(p2.dX - p1.dX, p2.dY - p1.dY, ux, uy)) continue;

    // Unit normal to the left of Start -> End, and how far the plate's two long sides lie
    // along it from the line.
    const double lx = -uy, ly = ux;
    double upper = t / 2.0, lower = -t / 2.0;
    if (line.nPlateSide == 2) {
      upper = t;
      lower = 0.0;
    } else if (line.nPlateSide == 3) {
      upper = 0.0;
      lower = -t;
    }
    poly.arVertex.SetSize(4);
    poly.arVertex[0].Set(p1.dX + upper * lx, p1.dY + upper * ly);
    poly.arVertex[1].Set(p2.dX + upper * lx, p2.dY + upper * ly);
    poly.arVertex[2].Set(p2.dX + lower * lx, p2.dY + lower * ly);
    poly.arVertex[3].Set(p1.dX + lower * lx, p1.dY + lower * ly);
    // An infinite thickness or end point (or corners that overflow) makes no plate either,
    // rather than one of NaN or infinite corners.
    if (!hasFiniteVertices(poly)) poly.Initialize();
  }
  return 1;
}
