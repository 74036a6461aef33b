// CZyrMatlDB: unit weight and elastic modulus of concrete by design code, and the standard
// gravitational acceleration by length unit. Values are in the unit setting of the code's
// concrete table: N and mm, kgf and cm ("KS(RC)", "KS-Civil(RC)", "CNS(RC)") or lbf and in
// ("ASTM(RC)").
#include <cmath>

#include "zyrbase/material/ZyrMatlDB.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// x to a whole power by repeated squaring, lowest bit first, as the codes' densities and
// conversion constants have always been formed.
constexpr double powByInt(double x, int n) {
  unsigned int e = n < 0 ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
  double r = 1.0;
  for (;;) {
    if (e & 1u) r *= x;
    e >>= 1;
    if (e == 0) break;
    x *= x;
  }
  return n < 0 ? 1.0 / r : r;
}

constexpr double kTwelfth = 1.0 / 12.0;  // inches per foot
constexpr double kThird = 1.0 / 3.0;

// Unit weight W = (dBase - d) * dScale, d = dAllowance when the caller asks for the allowance.
struct UnitWeightRule {
  const char* code;
  double dBase;
  double dAllowance;
  double dScale;
};

// "JIS(RC)" is not here: its base depends on the grade (jisBase).
constexpr UnitWeightRule kUnitWeights[] = {
    {"KS01(RC)", 2.4, 0.1, 9.80665e-06},        // t/m3 -> N/mm3
    {"KS01_07(RC)", 2.4, 0.1, 9.80665e-06},
    {"KS01_12(RC)", 2.4, 0.1, 9.80665e-06},
    {"KS(RC)", 2.4, 0.1, 0.001},                // t/m3 -> kgf/cm3
    {"KS01-Civil(RC)", 2.5, 0.2, 9.80665e-06},
    {"KS-Civil(RC)", 2.5, 0.2, 0.001},
    {"ASTM(RC)", 150.0, 5.0, powByInt(kTwelfth, 3)},  // lb/ft3 -> lbf/in3
    {"BS(RC)", 2.36e-05, 0.0, 1.0},
    {"IS(RC)", 2.36e-05, 0.0, 1.0},
    {"EN04(RC)", 2.353596e-05, 0.0, 1.0},
    {"EN(RC)", 2.353596e-05, 0.0, 1.0},
    {"UNI(RC)", 2.4516624999999997e-05, 0.0, 1.0},
    {"GB(RC)", 2.5e-05, 0.0, 1.0},
    {"GB-Civil(RC)", 2.5e-05, 0.0, 1.0},
    {"JTG04(RC)", 2.5e-05, 0.0, 1.0},
    {"TB05(RC)", 2.5e-05, 0.0, 1.0},
    {"CSA(RC)", 2.2555294999999997e-05, 0.0, 1.0},
    {"CNS(RC)", 2.4, 0.1, 0.001},
};

// Unit weight of "JIS(RC)" concrete in kN/m3, by grade: lightweight grades 1 and 2 are
// lighter, and normal concrete gets heavier with strength. fc equal to a limit falls below it.
double jisBase(const CString& strName, double dFc, double dTol) {
  if (strName.Find("(LT1)") >= 0) return 27.0 + dTol > dFc ? 20.0 : 22.0;
  if (strName.Find("(LT2)") >= 0) return 18.0;
  if (36.0 + dTol > dFc) return 24.0;
  if (48.0 + dTol > dFc) return 24.5;
  return 25.0;
}

// Factors that turn a unit weight into the density each code's modulus formula is written in.
constexpr double kKgPerM3FromNPerMm3 = 101971621.29779284;                  // 1e9 / 9.80665
constexpr double kTPerM3FromKgfPerCm3 = 0.001 / powByInt(0.01, 3);
constexpr double kLbPerFt3FromLbfPerIn3 = 1.0 / powByInt(kTwelfth, 3);
constexpr double kKNPerM3FromNPerMm3 = 0.001 / powByInt(0.001, 3);

}  // namespace

double CZyrMatlDB::Get_Wc(CString strCode, CString strName, double dFc, int bAllowance) const {
  if (strCode == "JIS(RC)") {
    const double d = bAllowance ? 1.0 : 0.0;
    return (jisBase(strName, dFc, m_dTol) - d) * 1e-06;
  }
  for (const UnitWeightRule& rule : kUnitWeights) {
    if (strCode == rule.code) {
      const double d = bAllowance ? rule.dAllowance : 0.0;
      return (rule.dBase - d) * rule.dScale;
    }
  }
  ZYR_ASSERT(!"concrete unit weight of an unknown design code");
  return 0.0;
}

double CZyrMatlDB::Get_Ec(CString strCode, CString strName, double dFc) const {
  // Every rule starts from the unit weight with the allowance subtracted.
  const double W = Get_Wc(strCode, strName, dFc, 1);
  double E = 0.0;

  if (strCode == "KS01(RC)" || strCode == "KS01-Civil(RC)") {
    const double m = W * kKgPerM3FromNPerMm3;
    if (dFc <= 30.0)
      E = 0.043 * std::pow(m, 1.5) * std::pow(dFc, 0.5);
    else
      E = 0.03 * std::pow(m, 1.5) * std::pow(dFc, 0.5) + 7700.0;
  } else if (strCode == "KS01_07(RC)") {
    const double m = W * kKgPerM3FromNPerMm3;
    E = 0.077 * std::pow(m, 1.5) * std::pow(dFc + 8.0, kThird);
  } else if (strCode == "KS01_12(RC)") {
    const double m = W * kKgPerM3FromNPerMm3;
    double dDelta = 4.0 + (dFc - 40.0) / 10.0;
    if (dFc <= 40.0)
      dDelta = 4.0;
    else if (dFc >= 60.0)
      dDelta = 6.0;
    E = 0.077 * std::pow(m, 1.5) * std::pow(dFc + dDelta, kThird);
  } else if (strCode == "KS(RC)" || strCode == "KS-Civil(RC)") {
    const double m = W * kTPerM3FromKgfPerCm3;
    if (dFc <= 300.0)
      E = 4270.0 * std::pow(m, 1.5) * std::pow(dFc, 0.5);
    else
      E = 3000.0 * std::pow(m, 1.5) * std::pow(dFc, 0.5) + 70000.0;
  } else if (strCode == "ASTM(RC)") {
    const double m = W * kLbPerFt3FromLbfPerIn3;
    E = 33.0 * std::pow(m, 1.5) * std::pow(dFc, 0.5);
  } else if (strCode == "JIS(RC)") {
    const double m = W * kKNPerM3FromNPerMm3;
    E = 33500.0 * powByInt(m / 24.0, 2) * std::pow(dFc / 60.0, kThird);
  } else if (strCode == "BS(RC)") {
    E = 5500.0 * std::sqrt(dFc / 1.5);
  } else if (strCode == "EN04(RC)") {
    E = 22000.0 * std::pow((dFc + 8.0) / 10.0, 0.3);
  } else if (strCode == "EN(RC)") {
    E = 9500.0 * std::pow(dFc + 8.0, kThird);
  } else if (strCode == "UNI(RC)") {
    E = 5700.0 * std::sqrt(dFc);
  } else if (strCode == "IS(RC)") {
    E = 5000.0 * std::sqrt(dFc);
  } else if (strCode == "GB(RC)") {
    E = 100000.0 / (2.2 + 34.7 / dFc);
  } else if (strCode == "GB-Civil(RC)") {
    E = 100000.0 / (2.2 + 33.0 / dFc);
  } else if (strCode == "CSA(RC)") {
    const double m = W * kKgPerM3FromNPerMm3;
    E = (3300.0 * std::pow(dFc, 0.5) + 6900.0) * std::pow(m / 2300.0, 1.5);
  } else if (strCode == "CNS(RC)") {
    const double m = W * kTPerM3FromKgfPerCm3;
    E = 4270.0 * std::pow(m, 1.5) * std::pow(dFc, 0.5);
  } else {
    ZYR_ASSERT(!"concrete modulus of an unknown design code");
  }
  return std::floor(E);
}

double CZyrMatlDB::Get_g(int nLength) {
  switch (nLength) {
    case 0: return 9806.65;
    case 1: return 980.665;
    case 2: return 9.80665;
    case 3: return 386.08858267716533;
    case 4: return 32.17404855643044;
    default:
      ZYR_ASSERT(nLength >= 0 && nLength <= 4);
      return 0.0;
  }
}
