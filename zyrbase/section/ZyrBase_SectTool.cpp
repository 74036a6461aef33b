// Section worker skeleton: result members and their copy into the property record, the table
// of regular shape codes, the regular property entry with its dispatch table, the dimension
// defaults of regular shapes and the helpers every property calculator shares.
#include "zyrbase/section/ZyrBase_SectTool.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Regular shape codes in the order they are compared; the first exact match wins.
struct ShapeCode {
  std::string_view code;
  int index;
};

constexpr ShapeCode kShapeCodes[] = {
    {"L", 0},     {"C", 1},     {"H", 2},     {"T", 3},     {"B", 4},     {"P", 5},     {"SR", 6},
    {"SB", 7},    {"2L", 8},    {"2C", 9},    {"CC", 10},   {"URIB", 11}, {"OCT", 12},  {"SOCT", 13},
    {"TRK", 14},  {"STRK", 15}, {"HTRK", 16}, {"CL", 17},   {"ROCT", 18}, {"BSTF", 19}, {"PSTF", 20},
    {"CR", 22},   {"UDT", 23},  {"GEN", 21},  {"CB", 24},   {"2CCI", 51}, {"2CCB", 52}, {"3CC", 53},
    {"4CC", 54},
};

// Index -> code for the indices that map back; "UDT" (23) and 51 to 54 do not.
constexpr const char* kShapeStrings[] = {
    "L",   "C",    "H",    "T",    "B",    "P",   "SR",   "SB",   "2L",   "2C",   "CC",   "URIB", "OCT",
    "SOCT", "TRK", "STRK", "HTRK", "CL",   "ROCT", "BSTF", "PSTF", "GEN",  "CR",   "",     "CB",
};

// A code of up to four bytes and its length packed into one integer, so that the table is
// searched by integer compares: two such codes are equal exactly when their keys are.
constexpr std::size_t kPackedCodeMax = 4;
constexpr std::uint64_t packCode(std::string_view code) {
  std::uint64_t key = code.size();
  for (std::size_t i = 0; i < code.size(); ++i)
    key |= std::uint64_t(static_cast<unsigned char>(code[i])) << (8 * (i + 1));
  return key;
}

struct PackedCodes {
  std::uint64_t key[std::size(kShapeCodes)];
  constexpr PackedCodes() : key() {
    for (std::size_t i = 0; i < std::size(kShapeCodes); ++i) key[i] = packCode(kShapeCodes[i].code);
  }
};
constexpr PackedCodes kPackedCodes;
static_assert([] {
  for (const ShapeCode& entry : kShapeCodes)
    if (entry.code.size() > kPackedCodeMax) return false;
  return true;
}(), "every shape code packs into one key");

constexpr int kShapeIndexMax = 24;
constexpr int kShapeBSTF = 19;
constexpr int kShapePSTF = 20;

// Every property calculator is called through this one signature. runCalc adapts a calculator
// member: void calculators count as done, the H calculator gets its flange option 0, the CC
// calculator the option string.
using CalcFn = int (*)(CZyrBase_SectTool& tool, const double* pDims, ZYR_SECT_STIFFNESS& rStiff,
                       const CString& strOption);

template <auto Calc>
int runCalc(CZyrBase_SectTool& tool, const double* pDims, ZYR_SECT_STIFFNESS& rStiff, const CString& strOption) {
  using Fn = decltype(Calc);
  if constexpr (std::is_invocable_v<Fn, CZyrBase_SectTool&, const double*, ZYR_SECT_STIFFNESS&, int>) {
    return (tool.*Calc)(pDims, rStiff, 0);
  } else if constexpr (std::is_invocable_v<Fn, CZyrBase_SectTool&, const double*, ZYR_SECT_STIFFNESS&, CString>) {
    if constexpr (std::is_void_v<std::invoke_result_t<Fn, CZyrBase_SectTool&, const double*, ZYR_SECT_STIFFNESS&,
                                                      CString>>) {
      (tool.*Calc)(pDims, rStiff, strOption);
      return 1;
    } else {
      return (tool.*Calc)(pDims, rStiff, strOption);
    }
  } else if constexpr (std::is_void_v<std::invoke_result_t<Fn, CZyrBase_SectTool&, const double*, ZYR_SECT_STIFFNESS&>>) {
    (void)strOption;
    (tool.*Calc)(pDims, rStiff);
    return 1;
  } else {
    (void)strOption;
    return (tool.*Calc)(pDims, rStiff);
  }
}

// Calculators by shape index; null where the shape has no calculator (yet).
constexpr CalcFn kCalculators[kShapeIndexMax + 1] = {
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_L>,  // 0 "L"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_C>,  // 1 "C"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_H>,  // 2 "H"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_T>,  // 3 "T"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_B>,  // 4 "B"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_P>,  // 5 "P"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_SR>,  // 6 "SR"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_SB>,  // 7 "SB"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_2L>,  // 8 "2L"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_2C>,  // 9 "2C"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_CC>,  // 10 "CC"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_URIB>,  // 11 "URIB"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_OCT>,  // 12 "OCT"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_SOCT>,  // 13 "SOCT"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_TRK>,  // 14 "TRK"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_STRK>,  // 15 "STRK"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_HTRK>,  // 16 "HTRK"
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_CL>,  // 17 "CL"
    nullptr,                                        // 18 "ROCT": outline only
    nullptr,                                        // 19 "BSTF": outline only
    nullptr,                                        // 20 "PSTF": outline only
    nullptr,                                        // 21 "GEN": general sections have their own entry
    nullptr,                                        // 22 "CR": outline only
    nullptr,                                        // 23 "UDT": outline only
    runCalc<&CZyrBase_SectTool::Calc_SectRegular_CB>,  // 24 "CB"
};

static_assert(std::is_standard_layout_v<ZYR_SECT_STIFFNESS> && sizeof(ZYR_SECT_STIFFNESS) == 39 * sizeof(double),
              "the property record is 39 doubles");

static_assert(std::is_standard_layout_v<CZyrBase_SectResults> && sizeof(CZyrBase_SectResults) == 38 * sizeof(double),
              "the results are 38 doubles");

}  // namespace

CZyrBase_SectTool::CZyrBase_SectTool() { Initialize(); }

CZyrBase_SectTool::~CZyrBase_SectTool() = default;

void CZyrBase_SectTool::Initialize() {
  m_dArea = m_dAsy = m_dAsz = m_dJ = m_dIyy = m_dIzz = 0.0;
  m_dCyp = m_dCym = m_dCzp = m_dCzm = m_dQyb = m_dQzb = 0.0;
  m_dCy = m_dCz = m_dPeriOut = m_dPeriIn = m_dCw = 0.0;
  m_dRy = m_dRz = m_dRmin = m_dZy = m_dZz = m_dZpy = m_dZpz = m_dTanTheta = 0.0;
  for (int i = 0; i < 4; ++i) m_dStress[0][i] = m_dStress[1][i] = 0.0;
  m_dPnaYp = m_dPnaYm = m_dPnaZp = m_dPnaZm = m_dIyz = 0.0;
}

// ---- Shape codes ----

int CZyrBase_SectTool::Get_SectShapeIndex(const CString& strShape) {
  const std::string_view code(strShape.str());
  if (code.size() > kPackedCodeMax) return -1;
  const std::uint64_t key = packCode(code);
  for (std::size_t i = 0; i < std::size(kShapeCodes); ++i)
    if (kPackedCodes.key[i] == key) return kShapeCodes[i].index;
  return -1;
}

CString CZyrBase_SectTool::Get_SectShapeString(int nShape) {
  if (nShape < 0 || nShape > kShapeIndexMax) return CString();
  return CString(kShapeStrings[nShape]);
}

// ---- Regular properties ----

int CZyrBase_SectTool::Calc_SectRegular(int nShape, const double* pDims, ZYR_SECT_STIFFNESS& rStiff,
                                        const CString& strOption) {
  // The stiffened shapes have outlines but no closed-form properties.
  if (nShape == kShapeBSTF || nShape == kShapePSTF) return 0;
  if (pDims == nullptr) {
    ZYR_ASSERT(pDims != nullptr);
    return 0;
  }
  double work[16] = {};
  for (int i = 0; i < 8; ++i) work[i] = pDims[i];
  return Calc_SectRegular16(nShape, work, rStiff, 0, 0, strOption);
}

int CZyrBase_SectTool::Calc_SectRegular16(int nShape, const double* pDims16, ZYR_SECT_STIFFNESS& rStiff,
                                          int nStiff1, int nStiff2, const CString& strOption) {
  (void)nStiff1;
  (void)nStiff2;
  const CalcFn calc = (nShape >= 0 && nShape <= kShapeIndexMax) ? kCalculators[nShape] : nullptr;
  if (calc == nullptr || pDims16 == nullptr) {
    ZYR_ASSERT(calc != nullptr && pDims16 != nullptr);
    return 0;
  }
  // A calculator that refuses has left the record as the caller had it.
  if (!calc(*this, pDims16, rStiff, strOption)) return 0;
  // Behind the calculators' guards: no record with a value that is not finite, a negative
  // second moment or no area reaches the host. A calculator that answers 1 has copied its
  // results into the record as its last step, so the results (stored long before) are checked
  // in place of the record (whose dExtra is 0), whose fields have only just been stored.
  if (!ResultsFinite() || !(rStiff.dArea > 0.0) || rStiff.dIyy < 0.0 || rStiff.dIzz < 0.0) {
    rStiff.Initialize();
    return 0;
  }
  return 1;
}

// ---- Regular dimension defaults ----

void CZyrBase_SectTool::Set_Regular_DesignVariable(int nShape, double* pDims) {
  if (pDims == nullptr) {
    ZYR_ASSERT(pDims != nullptr);
    return;
  }
  if (nShape == 21) return;  // "GEN": no regular dimensions
  // The double and cold-formed shapes ("2L", "2C", "CC", "CL") use entries 4 and up otherwise.
  if (nShape != 8 && nShape != 9 && nShape != 10 && nShape != 17) {
    if (pDims[4] == 0.0) pDims[4] = (nShape == 4) ? pDims[1] - pDims[2] : pDims[1];
    if (pDims[3] == 0.0 && nShape == 0) pDims[3] = pDims[2];
    if ((nShape == 2 || nShape == 4) && pDims[6] != 0.0 && pDims[7] == 0.0) pDims[7] = pDims[6];
  }
  if (nShape != 8 && nShape != 10 && nShape != 17) {
    if (pDims[5] == 0.0) pDims[5] = pDims[3];
  }
}

void CZyrBase_SectTool::Get_SectionSize(int nShape, const double* pDims, double& s0, double& s1, double& s2,
                                        double& s3, double& s4, double& s5, double& s6) {
  if (pDims == nullptr) {
    ZYR_ASSERT(pDims != nullptr);
    s0 = s1 = s2 = s3 = s4 = s5 = s6 = 0.0;
    return;
  }
  s0 = pDims[0];
  s1 = pDims[1];
  s2 = pDims[2];
  s3 = pDims[3];
  s4 = pDims[4];
  s5 = pDims[5];
  s6 = pDims[6];
  if (nShape != 8 && nShape != 9 && nShape != 10 && nShape != 17) {
    if (s4 == 0.0) s4 = (nShape == 4) ? s1 - s2 : s1;
  }
  if (nShape != 8 && nShape != 10 && nShape != 17) {
    if (s5 == 0.0) s5 = s3;
  }
}

// ---- Helpers every calculator shares ----

bool CZyrBase_SectTool::ResultsFinite() const {
  const CZyrBase_SectResults& results = *this;
  return AllFinite(&results.m_dArea, 38);
}

void CZyrBase_SectTool::CopyToStiffness(ZYR_SECT_STIFFNESS& rStiff) {
  // Every field is written, so the record needs no clearing first.
  rStiff.dArea = m_dArea;
  rStiff.dAsy = m_dAsy;
  rStiff.dAsz = m_dAsz;
  rStiff.dJ = m_dJ;
  rStiff.dIyy = m_dIyy;
  rStiff.dIzz = m_dIzz;
  rStiff.dCyp = m_dCyp;
  rStiff.dCym = m_dCym;
  rStiff.dCzp = m_dCzp;
  rStiff.dCzm = m_dCzm;
  rStiff.dQyb = m_dQyb;
  rStiff.dQzb = m_dQzb;
  rStiff.dExtra = 0.0;
  rStiff.dCy = m_dCy;
  rStiff.dCz = m_dCz;
  rStiff.dPeriOut = m_dPeriOut;
  rStiff.dPeriIn = m_dPeriIn;
  rStiff.dCw = m_dCw;
  rStiff.dRy = m_dRy;
  rStiff.dRz = m_dRz;
  rStiff.dRmin = m_dRmin;
  rStiff.dZy = m_dZy;
  rStiff.dZz = m_dZz;
  rStiff.dZpy = m_dZpy;
  rStiff.dZpz = m_dZpz;
  rStiff.dTanTheta = m_dTanTheta;
  for (int i = 0; i < 4; ++i) {
    rStiff.dStressY[i] = m_dStress[0][i];
    rStiff.dStressZ[i] = m_dStress[1][i];
  }
  rStiff.dPnaYp = m_dPnaYp;
  rStiff.dPnaYm = m_dPnaYm;
  rStiff.dPnaZp = m_dPnaZp;
  rStiff.dPnaZm = m_dPnaZm;
  rStiff.dIyz = m_dIyz;
}
