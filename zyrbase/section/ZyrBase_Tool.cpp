// Section facade: shape codes, regular section properties, dimension defaults and the SRC
// fill test. Every worker lives on this stack for one call.
#include "zyrbase/section/ZyrBase_Tool.h"

#include "zyrbase/section/ZyrBase_SectTool.h"

// Passes section work on to CZyrBase_SectTool. Shape-code lookups go straight to its static
// members, while property and size calls each start a fresh worker, so a result leaves a call only
// through its return value and output arguments. The fill test alone answers from a list of its
// own.
CZyrBase_Tool::CZyrBase_Tool() = default;
CZyrBase_Tool::CZyrBase_Tool(const CZyrBase_Tool&) = default;
CZyrBase_Tool& CZyrBase_Tool::operator=(const CZyrBase_Tool&) = default;
CZyrBase_Tool::~CZyrBase_Tool() = default;

// ---- Shape codes ----

int CZyrBase_Tool::Get_SectShapeIndex(CString strShape) { return CZyrBase_SectTool::Get_SectShapeIndex(strShape); }

CString CZyrBase_Tool::Get_SectShapeString(int nShape) { return CZyrBase_SectTool::Get_SectShapeString(nShape); }

// ---- Regular section properties ----

int CZyrBase_Tool::Calc_SectRegular(int nShape, const double* pDims, ZYR_SECT_STIFFNESS& rStiff, CString strOption) {
  CZyrBase_SectTool tool;
  return tool.Calc_SectRegular(nShape, pDims, rStiff, strOption);
}

int CZyrBase_Tool::Calc_SectRegular(CString strShape, const double* pDims, ZYR_SECT_STIFFNESS& rStiff,
                                    CString strOption) {
  CZyrBase_SectTool tool;
  // An unknown code becomes index -1 here and goes on to the worker, which refuses it with 0, so
  // both forms fail alike.
  return tool.Calc_SectRegular(CZyrBase_SectTool::Get_SectShapeIndex(strShape), pDims, rStiff, strOption);
}

// ---- Regular dimension defaults ----

void CZyrBase_Tool::Set_Regular_DesignVariable(int nShape, double* pDims) {
  CZyrBase_SectTool tool;
  tool.Set_Regular_DesignVariable(nShape, pDims);
}

void CZyrBase_Tool::Get_SectionSize(int nShape, const double* pDims, double& s0, double& s1, double& s2, double& s3,
                                    double& s4, double& s5, double& s6) {
  // pDims is const: defaults show up in s0 to s6, while zeros in the caller's array stay zero.
  CZyrBase_SectTool tool;
  tool.Get_SectionSize(nShape, pDims, s0, s1, s2, s3, s4, s5, s6);
}

// ---- Steel-reinforced concrete ----

int CZyrBase_Tool::IsFillConcret_SRC(CString strShape) {
  // Matching is against these four codes only; any other text, even one that is no shape code,
  // answers 1.
  static const char* const kHollow[] = {"RBO", "RPO", "CBO", "CPO"};
  for (const char* code : kHollow)
    if (strShape.str() == code) return 0;
  return 1;
}
