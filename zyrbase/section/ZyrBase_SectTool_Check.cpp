// The live dimension check of regular sections by shape code, which answers 0 (refused), 1
// (accepted, but a plate thickness or a cut is left at 0 for its default, or the stiffeners
// do not fit) or 2 (accepted). For a shape with a property calculator the calculator's own
// guard decides, so the check refuses exactly what the calculator cannot compute; the shapes
// without one keep their own rules here. The message-giving check by shape index lives in
// ZyrBase_SectTool_CheckDims.cpp.
//
// Dk is entry k of the dimension array; what each entry means is given by the shape's
// calculator (for "L" and "T": D0 = H, D1 = B, D2 = tw, D3 = tf).
#include <cmath>
#include <string_view>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

// The rules of one shape code in the live check. nShape is the index of the shape's property
// calculator, whose guard holds the rules; for a shape without one (nShape < 0), entries
// 0..nLast must be finite, entries 2..nLast not negative and geometry must hold. zeroPlate
// tells whether a thickness or cut is exactly 0 (answer 1); stiffeners, where present,
// whether the stiffeners fit.
struct ShapeRules {
  const char* code;
  int nShape;
  int nLast;
  bool (*geometry)(const double* D);
  bool (*zeroPlate)(const double* D);
  bool (*stiffeners)(const double* D, int nA, int nB);
};

bool never(const double*) { return false; }
bool zeroD1(const double* D) { return D[1] == 0.0; }
bool zeroD2(const double* D) { return D[2] == 0.0; }
bool zeroD3(const double* D) { return D[3] == 0.0; }
bool zeroD2D3(const double* D) { return D[2] == 0.0 || D[3] == 0.0; }
bool zeroD2D3D4(const double* D) { return D[2] == 0.0 || D[3] == 0.0 || D[4] == 0.0; }
bool zeroD4D5(const double* D) { return D[4] == 0.0 || D[5] == 0.0; }
double flangeThick2(const double* D) { return D[5] == 0.0 ? D[3] : D[5]; }
bool zeroChannelH(const double* D) { return D[2] == 0.0 || D[3] == 0.0 || flangeThick2(D) == 0.0; }

bool geomRectOct(const double* D) {
  return (D[0] - 2.0 * D[3]) - 2.0 * D[5] >= 0.0 && (D[1] - 2.0 * D[2]) - 2.0 * D[4] >= 0.0;
}

bool geomBoxStiff(const double* D) { return D[0] - 2.0 * D[2] >= 0.0 && D[1] - 2.0 * D[3] >= 0.0; }
bool stiffBox(const double* D, int nA, int nB) {
  bool fit = true;
  if (nA > 0) {
    fit = fit && (D[0] - 2.0 * D[2]) - 2.0 * D[5] >= 0.0;
    fit = fit && (D[1] - 2.0 * D[3]) - ((nA - 1) * D[4] + D[6]) >= 0.0;
    // Flange stiffeners no thicker than their spacing, as the web stiffeners below: thicker
    // ones overlap their neighbours.
    if (nA > 1) fit = fit && D[6] <= D[4];
  }
  if (nB > 0) {
    fit = fit && (D[1] - 2.0 * D[3]) - 2.0 * D[8] >= 0.0;
    fit = fit && (D[0] - 2.0 * D[2]) - ((nB - 1) * D[7] + D[9]) >= 0.0;
    if (nB > 1) fit = fit && D[9] <= D[7];
  }
  return fit;
}

bool geomPipeStiff(const double* D) { return D[0] - 2.0 * D[1] >= 0.0; }
bool stiffPipe(const double* D, int nA, int) {
  if (nA <= 0) return true;
  const double inner = D[0] - 2.0 * D[1];
  return inner - 2.0 * D[3] >= 0.0 && CMathFunc::m_pi * inner * inner / 4.0 - nA * D[3] >= 0.0;
}

bool geomUdt(const double* D) { return D[0] - D[4] >= 0.0; }

// After the guard has passed, the zero tests find only entries whose 0 the calculator fills
// with a default (an angle's tf, an octagon's chamfer, a solid octagon's cut).
constexpr ShapeRules kRules[] = {
    {"L", 0, 0, nullptr, zeroD2D3, nullptr},
    {"C", 1, 0, nullptr, zeroChannelH, nullptr},
    {"H", 2, 0, nullptr, zeroChannelH, nullptr},
    {"T", 3, 0, nullptr, zeroD2D3, nullptr},
    {"B", 4, 0, nullptr, zeroD2D3, nullptr},
    {"P", 5, 0, nullptr, zeroD1, nullptr},
    {"2L", 8, 0, nullptr, zeroD2D3, nullptr},
    {"2C", 9, 0, nullptr, zeroD2D3, nullptr},
    {"SR", 6, 0, nullptr, never, nullptr},
    {"SB", 7, 0, nullptr, never, nullptr},
    {"OCT", 12, 0, nullptr, zeroD2D3D4, nullptr},
    {"SOCT", 13, 0, nullptr, zeroD2D3, nullptr},
    {"ROCT", -1, 5, geomRectOct, zeroD4D5, nullptr},
    {"TRK", 14, 0, nullptr, zeroD2, nullptr},
    {"STRK", 15, 0, nullptr, never, nullptr},
    {"HTRK", 16, 0, nullptr, never, nullptr},
    {"CC", 10, 0, nullptr, zeroD2, nullptr},
    {"URIB", 11, 0, nullptr, zeroD3, nullptr},
    {"BSTF", -1, 9, geomBoxStiff, zeroD2D3, stiffBox},
    {"PSTF", -1, 3, geomPipeStiff, zeroD1, stiffPipe},
    {"UDT", -1, 4, geomUdt, zeroD1, nullptr},
    {"CL", 17, 0, nullptr, zeroD2D3, nullptr},
    {"CB", 24, 0, nullptr, zeroD2, nullptr},
};

bool isPositiveSize(double v) { return std::isfinite(v) && v > 0.0; }

// The rules of a shape without a property calculator.
bool fitsOwnRules(const ShapeRules& r, const double* D) {
  for (int k = 0; k <= r.nLast; ++k)
    if (!std::isfinite(D[k])) return false;
  for (int k = 2; k <= r.nLast; ++k)
    if (D[k] < 0.0) return false;
  return r.geometry(D);
}

}  // namespace

int CZyrBase_SectTool::CheckData_RegularSection(CString strShape, const double* pDims, int nA, int nB) {
  if (pDims == nullptr) {
    ZYR_ASSERT(pDims != nullptr);
    return 0;
  }
  const double* D = pDims;
  const std::string_view code = strShape.str();

  // A size that is not finite is no size; NaN fails every comparison, so the tests are
  // written to hold only for positive sizes.
  if (code == "P" || code == "SR") {
    if (!isPositiveSize(D[0])) return 0;
  } else if (!isPositiveSize(D[0]) || !isPositiveSize(D[1])) {
    return 0;
  }
  if (code == "GEN") {
    // General sections have no regular dimensions to check.
    ZYR_ASSERT(code != "GEN");
    return 2;
  }

  const ShapeRules* rules = nullptr;
  for (const ShapeRules& r : kRules) {
    if (code == r.code) {
      rules = &r;
      break;
    }
  }
  if (rules == nullptr) return 0;

  if (!(rules->nShape >= 0 ? isBuildable(rules->nShape, D) : fitsOwnRules(*rules, D))) return 0;
  if (rules->stiffeners != nullptr && !rules->stiffeners(D, nA, nB)) return 1;
  return rules->zeroPlate(D) ? 1 : 2;
}
