// Section facade: regular outlines by shape index or code. Every worker lives on this stack
// for one call.
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

int CZyrBase_Tool::Get_SectionPolygonData(int nShape, const double* pDims,
                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos,
                                          double x0, double y0, int nMirror, int nDensity) {
  CZyrBase_SectTool tool;
  return tool.Get_SectionPolygonData(nShape, pDims, arOutPoly, arInPoly, pPos, x0, y0, nMirror, nDensity);
}

int CZyrBase_Tool::Get_SectionPolygonData(CString strShape, const double* pDims,
                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos,
                                          double x0, double y0, int nMirror, int nDensity) {
  return Get_SectionPolygonData(Get_SectShapeIndex(strShape), pDims, arOutPoly, arInPoly, pPos, x0, y0, nMirror,
                                nDensity);
}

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
