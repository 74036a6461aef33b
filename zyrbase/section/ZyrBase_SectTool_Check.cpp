// Dimension checks of regular sections: the live check by shape code, which answers 0
// (refused), 1 (accepted, but a plate thickness is zero or the stiffeners do not fit) or 2
// (accepted), and the message-giving check by shape index.
//
// Dk is entry k of the dimension array; what each entry means is given by the shape's
// calculator (for "L" and "T": D0 = H, D1 = B, D2 = tw, D3 = tf).
#include <algorithm>
#include <cmath>
#include <string_view>

#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

// The rules of one shape code in the live check. Entries nonNegFirst..nonNegLast must not be
// negative (nonNegFirst < 0: none); geometry tells whether every geometric rule holds;
// zeroPlate whether a plate thickness is exactly 0 (answer 1); stiffeners, where present,
// whether the stiffeners fit.
struct ShapeRules {
  const char* code;
  int nonNegFirst;
  int nonNegLast;
  bool (*geometry)(const double* D);
  bool (*zeroPlate)(const double* D);
  bool (*stiffeners)(const double* D, int nA, int nB);
};

constexpr double kPi = 3.14159265358979323846;

bool noRule(const double*) { return true; }
bool never(const double*) { return false; }

// Flange width and second flange thickness of "C" and "H": the smaller flange governs.
double flangeWidthCH(const double* D) { return D[4] == 0.0 ? D[1] : std::min(D[1], D[4]); }
double flangeThick2CH(const double* D) { return D[5] == 0.0 ? D[3] : D[5]; }

bool geomAngleTee(const double* D) { return D[1] - D[2] >= 0.0 && D[0] - D[3] >= 0.0; }
bool zeroD2D3(const double* D) { return D[2] == 0.0 || D[3] == 0.0; }

bool geomChannel(const double* D) {
  const double Bm = flangeWidthCH(D);
  const double T2 = flangeThick2CH(D);
  return Bm - (D[2] + D[6] + D[7]) >= 0.0 && D[0] - (D[3] + T2 + 2.0 * D[6]) >= 0.0 && std::min(D[3], T2) - D[7] >= 0.0;
}
bool geomH(const double* D) {
  const double Bm = flangeWidthCH(D);
  const double T2 = flangeThick2CH(D);
  return Bm - (D[2] + 2.0 * D[6] + 2.0 * D[7]) >= 0.0 && D[0] - (D[3] + T2 + 2.0 * D[6]) >= 0.0 &&
         std::min(D[3], T2) - D[7] >= 0.0;
}
bool zeroChannelH(const double* D) { return D[2] == 0.0 || D[3] == 0.0 || flangeThick2CH(D) == 0.0; }

bool geomBox(const double* D) {
  const bool depthFits = D[5] == 0.0 ? D[0] - 2.0 * D[3] >= 0.0 : (D[0] - D[3]) - D[5] >= 0.0;
  return D[1] - 2.0 * D[2] >= 0.0 && (D[1] - D[2]) - D[4] >= 0.0 && depthFits;
}

bool geomPipe(const double* D) { return D[0] - 2.0 * D[1] >= 0.0; }
bool zeroD1(const double* D) { return D[1] == 0.0; }

bool geomDoubleChannel(const double* D) { return D[1] - D[2] >= 0.0 && D[0] - 2.0 * D[3] >= 0.0; }

bool geomOct(const double* D) {
  return D[0] - 2.0 * D[3] >= 0.0 && D[1] - 2.0 * D[2] >= 0.0 && D[0] - 2.0 * D[4] >= 0.0 && D[1] - 2.0 * D[4] >= 0.0;
}
bool zeroD2D3D4(const double* D) { return D[2] == 0.0 || D[3] == 0.0 || D[4] == 0.0; }

bool geomSolidOct(const double* D) { return D[0] - 2.0 * D[3] >= 0.0 && D[1] - 2.0 * D[2] >= 0.0; }

bool geomRectOct(const double* D) {
  return (D[0] - 2.0 * D[3]) - 2.0 * D[5] >= 0.0 && (D[1] - 2.0 * D[2]) - 2.0 * D[4] >= 0.0;
}
bool zeroD4D5(const double* D) { return D[4] == 0.0 || D[5] == 0.0; }

bool geomTrack(const double* D) { return D[0] <= D[1] && D[0] - 2.0 * D[2] >= 0.0 && D[1] - 2.0 * D[2] >= 0.0; }
bool zeroD2(const double* D) { return D[2] == 0.0; }
bool geomSolidTrack(const double* D) { return D[0] <= D[1]; }
bool geomHalfTrack(const double* D) { return D[0] <= 2.0 * D[1]; }

// Cold-formed channel: D2 = t, D3 = inside radius r, D4 = lip depth (0: no lips). The lip
// must reach past its corner only where there are lips.
bool geomColdChannel(const double* D) {
  const bool lipFits = D[4] == 0.0 || (D[4] - D[2]) - D[3] >= 0.0;
  return (D[0] - 2.0 * D[2]) - 2.0 * D[3] >= 0.0 && D[0] - 2.0 * D[4] >= 0.0 && (D[1] - 2.0 * D[2]) - 2.0 * D[3] >= 0.0 &&
         lipFits;
}

bool geomURib(const double* D) { return D[2] - 2.0 * D[3] >= 0.0 && D[0] - D[3] >= 0.0; }
bool zeroD3(const double* D) { return D[3] == 0.0; }

bool geomBoxStiff(const double* D) { return D[0] - 2.0 * D[2] >= 0.0 && D[1] - 2.0 * D[3] >= 0.0; }
bool stiffBox(const double* D, int nA, int nB) {
  bool fit = true;
  if (nA > 0) {
    fit = fit && (D[0] - 2.0 * D[2]) - 2.0 * D[5] >= 0.0;
    fit = fit && (D[1] - 2.0 * D[3]) - ((nA - 1) * D[4] + D[6]) >= 0.0;
    if (nA > 1) fit = fit && D[6] <= D[3];
  }
  if (nB > 0) {
    fit = fit && (D[1] - 2.0 * D[3]) - 2.0 * D[8] >= 0.0;
    fit = fit && (D[0] - 2.0 * D[2]) - ((nB - 1) * D[7] + D[9]) >= 0.0;
    if (nB > 1) fit = fit && D[9] <= D[7];
  }
  return fit;
}

bool stiffPipe(const double* D, int nA, int) {
  if (nA <= 0) return true;
  const double inner = D[0] - 2.0 * D[1];
  return inner - 2.0 * D[3] >= 0.0 && kPi * inner * inner / 4.0 - nA * D[3] >= 0.0;
}

bool geomUdt(const double* D) { return D[0] - D[4] >= 0.0; }

// Cold-formed box: D2 = t, D3 = outside corner radius r. The walls and the corners must fit
// across both sides, and the corners' centre-line radius r - t/2 must not be negative.
bool geomColdBox(const double* D) {
  return D[1] - 2.0 * D[2] >= 0.0 && D[0] - 2.0 * D[2] >= 0.0 && D[1] - 2.0 * D[3] >= 0.0 && D[0] - 2.0 * D[3] >= 0.0 &&
         2.0 * D[3] - D[2] >= 0.0;
}

constexpr ShapeRules kRules[] = {
    {"L", 2, 3, geomAngleTee, zeroD2D3, nullptr},
    {"C", 2, 7, geomChannel, zeroChannelH, nullptr},
    {"H", 2, 7, geomH, zeroChannelH, nullptr},
    {"T", 2, 3, geomAngleTee, zeroD2D3, nullptr},
    {"B", 2, 5, geomBox, zeroD2D3, nullptr},
    {"P", 1, 1, geomPipe, zeroD1, nullptr},
    {"2L", 2, 4, geomAngleTee, zeroD2D3, nullptr},
    {"2C", 2, 4, geomDoubleChannel, zeroD2D3, nullptr},
    {"SR", -1, -1, noRule, never, nullptr},
    {"SB", -1, -1, noRule, never, nullptr},
    {"OCT", 2, 4, geomOct, zeroD2D3D4, nullptr},
    {"SOCT", 2, 4, geomSolidOct, zeroD2D3, nullptr},
    {"ROCT", 2, 5, geomRectOct, zeroD4D5, nullptr},
    {"TRK", 2, 2, geomTrack, zeroD2, nullptr},
    {"STRK", -1, -1, geomSolidTrack, never, nullptr},
    {"HTRK", -1, -1, geomHalfTrack, never, nullptr},
    {"CC", 2, 4, geomColdChannel, zeroD2, nullptr},
    {"URIB", 2, 4, geomURib, zeroD3, nullptr},
    {"BSTF", 2, 9, geomBoxStiff, zeroD2D3, stiffBox},
    {"PSTF", 2, 3, geomPipe, zeroD1, stiffPipe},
    {"UDT", 2, 4, geomUdt, zeroD1, nullptr},
    // The starred angle is checked as the double angle, with its given minimum radius of
    // gyration (D5) not negative.
    {"CL", 2, 5, geomAngleTee, zeroD2D3, nullptr},
    {"CB", 2, 3, geomColdBox, zeroD2, nullptr},
};

}  // namespace

int CZyrBase_SectTool::CheckData_RegularSection(CString strShape, const double* pDims, int nA, int nB) {
  if (pDims == nullptr) {
    ZYR_ASSERT(pDims != nullptr);
    return 0;
  }
  const double* D = pDims;
  const std::string_view code = strShape.str();

  if (code == "P" || code == "SR") {
    if (D[0] <= 0.0) return 0;
  } else if (D[0] <= 0.0 || D[1] <= 0.0) {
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

  if (rules->nonNegFirst >= 0) {
    for (int k = rules->nonNegFirst; k <= rules->nonNegLast; ++k)
      if (D[k] < 0.0) return 0;
  }
  if (!rules->geometry(D)) return 0;
  if (rules->stiffeners != nullptr && !rules->stiffeners(D, nA, nB)) return 1;
  return rules->zeroPlate(D) ? 1 : 2;
}

int CZyrBase_SectTool::CheckRegularDims8(int nShape, const double* pDims8, CString& strMsg) {
  if (nShape == 19 || nShape == 20) return 0;  // the stiffened shapes need more than 8 values
  if (pDims8 == nullptr) {
    ZYR_ASSERT(pDims8 != nullptr);
    return 0;
  }
  double work[16] = {};
  for (int i = 0; i < 8; ++i) work[i] = pDims8[i];
  return CheckRegularDims(nShape, work, strMsg);
}

int CZyrBase_SectTool::CheckRegularDims(int nShape, const double* pDims16, CString& strMsg) {
  if (pDims16 == nullptr) {
    ZYR_ASSERT(pDims16 != nullptr);
    return 0;
  }
  const double* D = pDims16;
  const auto fail = [&strMsg](const char* msg) {
    strMsg = msg;
    return 0;
  };
  const auto anyNotPositive = [D](int first, int last) {
    for (int k = first; k <= last; ++k)
      if (D[k] <= 0.0) return true;
    return false;
  };

  switch (nShape) {
    case 0:  // "L"
    case 3:  // "T"
      if (anyNotPositive(0, 3)) return fail("Size = 0");
      if (D[0] < D[3]) return fail("tf > H");
      if (D[1] < D[2]) return fail("tw > B");
      return 1;
    case 1:  // "C"
    case 2: {  // "H"
      if (anyNotPositive(0, 3)) return fail("Size = 0");
      if (D[0] < D[3]) return fail("tf1 > H");
      if (D[0] < D[5]) return fail("tf2 > H");
      if (D[1] < D[2]) return fail("tw > B1");
      if (D[4] > 0.0 && D[4] < D[2]) return fail("tw > B2");
      const double Bp = D[4] <= 0.0 ? D[1] : std::min(D[1], D[4]);
      const double Tp = D[5] <= 0.0 ? D[3] : std::min(D[3], D[5]);
      if (nShape == 1) {
        if ((Bp - D[2]) - D[7] < D[6]) return fail("r1 > (B-tw-r2)");
      } else {
        if ((Bp / 2.0 - D[2] / 2.0) - D[7] < D[6]) return fail("r1 > (B/2-tw/2-r2)");
      }
      if (Tp < D[7]) return fail("r2 > tf");
      return 1;
    }
    case 4:  // "B"
      if (anyNotPositive(0, 3)) return fail("Size = 0");
      if (D[0] < D[3]) return fail("tf1 > H");
      if (D[0] < D[5]) return fail("tf2 > H");
      if (D[1] / 2.0 < D[2]) return fail("tw > B/2.0");
      if (D[4] > 0.0 && (D[1] - D[2] < D[4] || D[4] < D[2])) return fail("C < tw or C > B-tw");
      return 1;
    case 5:  // "P"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      if (D[0] / 2.0 < D[1]) return fail("tw > D/2");
      return 1;
    case 6:  // "SR"
      if (D[0] <= 0.0) return fail("Size = 0");
      return 1;
    case 7:  // "SB"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      return 1;
    case 12:  // "OCT"
      if (D[0] <= 0.0 || D[1] <= 0.0 || D[4] <= 0.0) return fail("Size = 0");
      if (D[0] / 2.0 < D[3]) return fail("Db > H/2");
      if (D[1] / 2.0 < D[2]) return fail("Da > B/2");
      if (D[0] / 2.0 < D[4]) return fail("Thk > H/2");
      return 1;
    case 13:  // "SOCT"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      if (D[0] / 2.0 < D[3]) return fail("Db > H/2");
      if (D[1] / 2.0 < D[2]) return fail("Da > B/2");
      return 1;
    case 14:  // "TRK"
      if (anyNotPositive(0, 2)) return fail("Size = 0");
      if (D[1] < D[0]) return fail("B < H");
      if (D[0] / 2.0 < D[2]) return fail("Thk > H/2");
      return 1;
    case 15:  // "STRK"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      if (D[1] < D[0]) return fail("B < H");
      return 1;
    case 16:  // "HTRK"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      if (D[1] / 2.0 < D[0]) return fail("B/2 < H");
      return 1;
    default:
      return fail("Non Shape");
  }
}
