// Section facade: the dimension check of regular sections, on a worker on this stack.
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

int CZyrBase_Tool::CheckData_RegularSection(CString strShape, const double* pDims, int nA, int nB) {
  CZyrBase_SectTool tool;
  return tool.CheckData_RegularSection(strShape, pDims, nA, nB);
}
