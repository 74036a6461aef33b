// Section facade: bar positions of beams, columns and girders, outline edge lines, the confined
// core of a column and the compression-block centroid. Every worker lives on this stack for
// one call.
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

// Hands bar layout, edge extraction, core outlines and compression-block work to a new
// CZyrBase_SectTool and returns its answer unchanged. Inputs and results travel through the
// caller's references, so nothing has to be called beforehand to prepare the facade. The beam and
// column records are passed as writable references and can come back altered, whereas the girder
// record is const.
int CZyrBase_Tool::Get_RebarPosiData_Beam(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_BEAM& rebar,
                                          CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&>& arBar, double dx, double dy) {
  CZyrBase_SectTool tool;
  return tool.Get_RebarPosiData_Beam(shape, rebar, arBar, dx, dy);
}

int CZyrBase_Tool::Get_RebarPosiData_Column(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_COLUMN& rebar,
                                            CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&>& arBar, double dx,
                                            double dy) {
  // The worker fills in empty second diameters in the caller's own record; pass a copy if the
  // original input must be kept.
  CZyrBase_SectTool tool;
  return tool.Get_RebarPosiData_Column(shape, rebar, arBar, dx, dy);
}

int CZyrBase_Tool::Get_RebarPosiData_PSC(const ZYR_GSEC_SHAPE_D& shape, const ZYR_GSEC_REBAR_PSC& rebar,
                                         CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&>& arBar, double dx, double dy) {
  CZyrBase_SectTool tool;
  return tool.Get_RebarPosiData_PSC(shape, rebar, arBar, dx, dy);
}

int CZyrBase_Tool::Get_ConvertPolygonToLine(CString strShape,
                                            const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                            const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly,
                                            CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&>& arLine) {
  // The polygons are read only and must already hold the outline, for example from
  // Get_SectionPolygonData; strShape tells the worker how to treat them.
  CZyrBase_SectTool tool;
  return tool.Get_ConvertPolygonToLine(strShape, arOutPoly, arInPoly, arLine);
}

int CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_COLUMN& rebar,
                                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutCore,
                                                          CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInCore,
                                                          double x, double y) {
  // rebar is a writable reference here too, so the caller must not count on the record staying as
  // it was.
  CZyrBase_SectTool tool;
  return tool.Get_ConfinedConcretePolygonData_Column(shape, rebar, arOutCore, arInCore, x, y);
}

int CZyrBase_Tool::Get_TriangleCompVolmCenter(CString strShape, const double* pDims, double dAngle, double dRatio,
                                              double& cx, double& cy, double& f) {
  // This form needs no polygons from the caller: the worker derives the outline from the code and
  // the dimensions, under a separate member name.
  CZyrBase_SectTool tool;
  return tool.Get_TriangleCompVolmCenter_ByShape(strShape, pDims, dAngle, dRatio, cx, cy, f);
}

int CZyrBase_Tool::Get_TriangleCompVolmCenter(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                              const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly,
                                              double dAngle, double dRatio, double& cx, double& cy, double& f) {
  // Here the caller's outlines are used directly, so this form also serves shapes that have no
  // code.
  CZyrBase_SectTool tool;
  return tool.Get_TriangleCompVolmCenter(arOutPoly, arInPoly, dAngle, dRatio, cx, cy, f);
}
