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

  // The box of the solid outline only: holes lie inside it. A polygon without vertices has no
  // box (its zeros would pull the box to the origin and the outline off the target point).
  double xmax = 0.0, xmin = 0.0, ymax = 0.0, ymin = 0.0;
  bool bBoxSet = false;
  for (int i = 0; i < arOutPoly.GetSize(); ++i) {
    if (arOutPoly[i].arVertex.GetSize() == 0) continue;
    double a, b, c, d;
    arOutPoly[i].GetMaxMin(a, b, c, d);
    if (!bBoxSet) {
      xmax = a, xmin = b, ymax = c, ymin = d;
      bBoxSet = true;
      continue;
    }
    if (a > xmax) xmax = a;
    if (b < xmin) xmin = b;
    if (c > ymax) ymax = c;
    if (d < ymin) ymin = d;
  }

  const ZYR_GSEC_VERTEX offset(dRefY - xmin, dRefZ - ymin);
  if (offset.dX != 0.0 || offset.dY != 0.0) {
    for (int i = 0; i < arOutPoly.GetSize(); ++i) arOutPoly[i].Translate(offset);
    for (int i = 0; i < arInPoly.GetSize(); ++i) arInPoly[i].Translate(offset);
    xmax += offset.dX;
    xmin += offset.dX;
    ymax += offset.dY;
    ymin += offset.dY;
  }

  if (pPos != nullptr) {
    pPos[0] = dRefY;
    pPos[1] = dRefZ;
    pPos[2] = xmax;
    pPos[3] = xmin;
    pPos[4] = ymax;
    pPos[5] = ymin;
  }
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
  }
  return 1;
}
