// Facade entries of general polygon sections: one worker per call.
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

// Hands each polygon request to a section worker built on the stack, so no worker state passes
// from one call to the next, and returns the worker's int result unchanged for the caller to test.
int CZyrBase_Tool::Calc_SectGeneral(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                    const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly,
                                    ZYR_SECT_STIFFNESS& rStiff, int bRefPoint, double dRefY, double dRefZ) {
  CZyrBase_SectTool tool;
  return tool.Calc_SectGeneral(arOutPoly, arInPoly, rStiff, bRefPoint, dRefY, dRefZ);
}

int CZyrBase_Tool::GetAreaCenter(ZYR_GSEC_VERTEX& center, double& dArea, const ZYR_GSEC_POLYGON& poly) {
  CZyrBase_SectTool tool;
  return tool.GetAreaCenter(center, dArea, poly);
}
