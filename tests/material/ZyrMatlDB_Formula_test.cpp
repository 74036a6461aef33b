// Concrete unit weight, elastic modulus and gravity, checked against the design codes'
// published modulus formulas worked by hand and against physical constants.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/material/MatlDBProbe.h"
#include "tests/support/TestSupport.h"

using matltest::expectRel;

namespace {

struct ModulusCase {
  const char* code;
  const char* grade;
  double dFc;
  double dExpected;
  const char* published;  // the code's formula as published, worked by hand
};

// N and mm codes unless noted. Densities: 2300 kg/m3 is normal-weight concrete less the
// codes' allowance of 100 kg/m3 on 2400; 23 kN/m3 likewise for the Japanese code.
const ModulusCase kModuli[] = {
    {"EN04(RC)", "C30/37", 30.0, 32836.0, "EN 1992: 22000 ((fck + 8) / 10)^0.3"},
    {"EN(RC)", "C30/37", 30.0, 31938.0, "ENV 1992: 9500 (fck + 8)^(1/3)"},
    {"GB(RC)", "C30", 30.0, 29791.0, "GB 50010: 1e5 / (2.2 + 34.7 / fcu)"},
    {"GB-Civil(RC)", "30", 30.0, 30303.0, "1e5 / (2.2 + 33 / fcu)"},
    {"IS(RC)", "M30", 30.0, 27386.0, "IS 456: 5000 sqrt(fck)"},
    {"BS(RC)", "C30", 30.0, 24596.0, "BS 8110: 5500 sqrt(fcu / 1.5)"},
    {"UNI(RC)", "Rck30", 30.0, 31220.0, "5700 sqrt(Rck)"},
    {"CSA(RC)", "C30", 30.0, 24974.0, "CSA A23.3: (3300 sqrt(fc) + 6900) (2300 / 2300)^1.5"},
    {"KS01(RC)", "C24", 24.0, 23236.0, "KCI: 0.043 mc^1.5 sqrt(fck), mc 2300"},
    {"KS01(RC)", "C30", 30.0, 25978.0, "KCI: 0.043 mc^1.5 sqrt(fck), mc 2300"},
    {"KS01(RC)", "C40", 40.0, 28628.0, "KCI above 30: 0.03 mc^1.5 sqrt(fck) + 7700"},
    {"KS01_07(RC)", "C24", 24.0, 26964.0, "KCI 2007: 0.077 mc^1.5 (fck + 8)^(1/3)"},
    {"KS01_12(RC)", "C24", 24.0, 25791.0, "KCI 2012: 0.077 mc^1.5 (fck + 4)^(1/3)"},
    {"JIS(RC)", "Fc24", 24.0, 22668.0, "AIJ: 33500 (23 / 24)^2 (Fc / 60)^(1/3)"},
    {"JIS(RC)", "Fc24(LT1)", 24.0, 15469.0, "AIJ lightweight 1: 33500 (19 / 24)^2 (Fc / 60)^(1/3)"},
    {"JIS(RC)", "Fc24(LT2)", 24.0, 12384.0, "AIJ lightweight 2: 33500 (17 / 24)^2 (Fc / 60)^(1/3)"},
    // kgf and cm: 4270 w^1.5 sqrt(fc) with w = 2.3 t/m3.
    {"KS(RC)", "C240", 240.0, 230741.0, "KCI (kgf/cm2): 4270 w^1.5 sqrt(fc), w 2.3"},
    {"CNS(RC)", "C280", 280.0, 249229.0, "4270 w^1.5 sqrt(fc), w 2.3"},
    // lbf and in: ACI 318 33 wc^1.5 sqrt(fc') with wc = 145 lb/ft3.
    {"ASTM(RC)", "Grade C4000", 4000.0, 3644147.0, "ACI 318: 33 wc^1.5 sqrt(fc'), wc 145"},
};

TEST(ZyrMatlDBFormula, ModulusFollowsEachCodesPublishedFormula) {
  const CZyrMatlDB db;
  for (const ModulusCase& c : kModuli) {
    const double E = db.Get_Ec(c.code, c.grade, c.dFc);
    EXPECT_EQ(E, c.dExpected) << c.code << " " << c.grade << ": " << c.published;
    EXPECT_EQ(E, std::floor(E)) << "a whole number";
  }
}

// The branches of the two Korean rules with a breakpoint, below, at, between and above it. mc = 2300 kg/m3, so
// 0.077 mc^1.5 = 0.077 * 110304.125 = 8493.418; in kgf and cm w = 2.3 t/m3, w^1.5 = 3.488123.
TEST(ZyrMatlDBFormula, KoreanModulusOnEachSideOfItsBreakpoints) {
  const CZyrMatlDB db;
  const ModulusCase cases[] = {
      // KCI 2012: fcm = fck + df, df 4 up to 40, 6 from 60, straight between.
      {"KS01_12(RC)", "C40", 40.0, 29984.0, "8493.418 * (40 + 4)^(1/3) = 8493.418 * 3.530348"},
      {"KS01_12(RC)", "C50", 50.0, 32300.0, "df = 4 + (50 - 40) / 10 = 5: 8493.418 * 55^(1/3) = 8493.418 * 3.802952"},
      {"KS01_12(RC)", "C60.5", 60.5, 34410.0, "df = 6 past 60: 8493.418 * 66.5^(1/3) = 8493.418 * 4.051420"},
      {"KS01_12(RC)", "C70", 70.0, 35976.0, "df = 6: 8493.418 * 76^(1/3) = 8493.418 * 4.235824"},
      // kgf/cm2: 4270 w^1.5 sqrt(fc) up to 300, 3000 w^1.5 sqrt(fc) + 70000 above.
      {"KS(RC)", "C300", 300.0, 257976.0, "4270 * 3.488123 * 17.320508"},
      {"KS(RC)", "C400", 400.0, 279287.0, "3000 * 3.488123 * 20 + 70000 = 209287.4 + 70000"},
      {"KS-Civil(RC)", "C700", 700.0, 346861.0, "w = 2.5 - 0.2: 3000 * 3.488123 * 26.457513 + 70000"},
  };
  for (const ModulusCase& c : cases)
    EXPECT_EQ(db.Get_Ec(c.code, c.grade, c.dFc), c.dExpected) << c.code << " fc " << c.dFc << ": " << c.published;
}

TEST(ZyrMatlDBFormula, UnitWeightIsMassDensityTimesGravity) {
  const CZyrMatlDB db;
  const double g = 9.80665;
  // 2400 kg/m3 * g = 23536 N/m3 = 2.353596e-05 N/mm3; with the allowance 2300 kg/m3.
  expectRel(db.Get_Wc("KS01(RC)", "C24", 24.0, 0), 2400.0 * g * 1e-9, 1e-15, "KS01");
  expectRel(db.Get_Wc("KS01(RC)", "C24", 24.0, 1), 2300.0 * g * 1e-9, 1e-15, "KS01 allowance");
  expectRel(db.Get_Wc("KS01-Civil(RC)", "C24", 24.0, 0), 2500.0 * g * 1e-9, 1e-15, "KS01-Civil");
  expectRel(db.Get_Wc("EN(RC)", "C30/37", 30.0, 0), 2400.0 * g * 1e-9, 1e-15, "EN");
  expectRel(db.Get_Wc("UNI(RC)", "Rck30", 30.0, 0), 2500.0 * g * 1e-9, 1e-15, "UNI");
  expectRel(db.Get_Wc("CSA(RC)", "C30", 30.0, 0), 2300.0 * g * 1e-9, 1e-15, "CSA");
  // kgf and cm: 2.4 t/m3 weighs 2.4e-3 kgf/cm3.
  expectRel(db.Get_Wc("KS(RC)", "C240", 240.0, 0), 2.4e-3, 1e-15, "KS");
  expectRel(db.Get_Wc("CNS(RC)", "C210", 210.0, 1), 2.3e-3, 1e-15, "CNS allowance");
  // 150 lb/ft3 in lbf/in3 (1728 in3 a ft3); 145 with the allowance.
  expectRel(db.Get_Wc("ASTM(RC)", "Grade C4000", 4000.0, 0), 150.0 / 1728.0, 1e-15, "ASTM");
  expectRel(db.Get_Wc("ASTM(RC)", "Grade C4000", 4000.0, 1), 145.0 / 1728.0, 1e-15, "ASTM allowance");
  // Constants of the codes: 2.36e-05 (BS, IS) and 2.5e-05 N/mm3 (GB family).
  EXPECT_EQ(db.Get_Wc("BS(RC)", "C30", 30.0, 1), 2.36e-05);
  EXPECT_EQ(db.Get_Wc("TB05(RC)", "C30", 30.0, 1), 2.5e-05);
}

// Every code's unit weight, without and with the allowance that the modulus rules take off, as a mass density times
// g: 2400 kg/m3 less 100 (2500 less 200 for the Korean civil codes); 150 lb/ft3 less 5 for ACI. The codes that give
// a weight outright have no allowance.
TEST(ZyrMatlDBFormula, UnitWeightOfEveryCodeWithAndWithoutAllowance) {
  const CZyrMatlDB db;
  const double g = 9.80665;
  struct Case {
    const char* code;
    double dWc;
    double dWcLessAllowance;
  };
  const Case cases[] = {
      {"KS01(RC)", 2400.0 * g * 1e-9, 2300.0 * g * 1e-9},
      {"KS01_07(RC)", 2400.0 * g * 1e-9, 2300.0 * g * 1e-9},
      {"KS01_12(RC)", 2400.0 * g * 1e-9, 2300.0 * g * 1e-9},
      {"KS01-Civil(RC)", 2500.0 * g * 1e-9, 2300.0 * g * 1e-9},
      {"KS(RC)", 2.4e-3, 2.3e-3},  // kgf/cm3: t/m3 / 1000
      {"KS-Civil(RC)", 2.5e-3, 2.3e-3},
      {"CNS(RC)", 2.4e-3, 2.3e-3},
      {"ASTM(RC)", 150.0 / 1728.0, 145.0 / 1728.0},  // lbf/in3: lb/ft3 / 1728
      {"BS(RC)", 2.36e-05, 2.36e-05},                // 23.6 kN/m3
      {"IS(RC)", 2.36e-05, 2.36e-05},
      {"EN04(RC)", 2400.0 * g * 1e-9, 2400.0 * g * 1e-9},
      {"EN(RC)", 2400.0 * g * 1e-9, 2400.0 * g * 1e-9},
      {"UNI(RC)", 2500.0 * g * 1e-9, 2500.0 * g * 1e-9},
      {"GB(RC)", 2.5e-05, 2.5e-05},  // 25 kN/m3
      {"GB-Civil(RC)", 2.5e-05, 2.5e-05},
      {"JTG04(RC)", 2.5e-05, 2.5e-05},
      {"TB05(RC)", 2.5e-05, 2.5e-05},
      {"CSA(RC)", 2300.0 * g * 1e-9, 2300.0 * g * 1e-9},
  };
  for (const Case& c : cases) {
    expectRel(db.Get_Wc(c.code, "", 30.0, 0), c.dWc, 1e-14, c.code);
    expectRel(db.Get_Wc(c.code, "", 30.0, 1), c.dWcLessAllowance, 1e-14, std::string(c.code) + " less allowance");
  }
}

// "JIS(RC)": 24, 24.5 and 25 kN/m3 with rising strength, 20 or 22 for lightweight 1 and 18 for
// lightweight 2; an fc equal to a limit belongs below it.
TEST(ZyrMatlDBFormula, JapaneseUnitWeightByGradeAndLimits) {
  const CZyrMatlDB db;
  struct Case {
    const char* grade;
    double dFc;
    double dKNPerM3;
  };
  const Case cases[] = {{"Fc24", 24.0, 24.0},      {"Fc36", 36.0, 24.0},      {"Fc39", 39.0, 24.5},
                        {"Fc48", 48.0, 24.5},      {"Fc51", 51.0, 25.0},      {"Fc24(LT1)", 24.0, 20.0},
                        {"Fc27(LT1)", 27.0, 20.0}, {"Fc30(LT1)", 30.0, 22.0}, {"Fc24(LT2)", 24.0, 18.0}};
  for (const Case& c : cases) {
    expectRel(db.Get_Wc("JIS(RC)", c.grade, c.dFc, 0), c.dKNPerM3 * 1e-6, 1e-15, c.grade);
    expectRel(db.Get_Wc("JIS(RC)", c.grade, c.dFc, 1), (c.dKNPerM3 - 1.0) * 1e-6, 1e-15, c.grade);
  }
}

TEST(ZyrMatlDBFormula, GravityInEveryLengthUnit) {
  const double g = 9.80665;  // m/s2
  expectRel(CZyrMatlDB::Get_g(0), g * 1000.0, 1e-15, "mm");
  expectRel(CZyrMatlDB::Get_g(1), g * 100.0, 1e-15, "cm");
  EXPECT_EQ(CZyrMatlDB::Get_g(2), g);
  expectRel(CZyrMatlDB::Get_g(3), g / 0.0254, 1e-15, "in");
  expectRel(CZyrMatlDB::Get_g(4), g / 0.3048, 1e-15, "ft");
}

TEST(ZyrMatlDBFormula, UnknownCodesAndUnitsAreReportedAndAnswerZero) {
  const CZyrMatlDB db;
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(db.Get_Wc("KS01", "C24", 24.0, 0), 0.0);
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_EQ(db.Get_Ec("ks01(rc)", "C24", 24.0), 0.0);
  EXPECT_EQ(asserts.count(), 3);  // unit weight and modulus
  // Codes whose tables carry their own moduli have no modulus rule.
  EXPECT_EQ(db.Get_Ec("JIS-Civil(RC)", "Fc24", 24.0), 0.0);
  EXPECT_EQ(asserts.count(), 5);
  EXPECT_EQ(db.Get_Ec("JTG04(RC)", "C30", 30.0), 0.0);
  EXPECT_EQ(asserts.count(), 6);
  EXPECT_EQ(CZyrMatlDB::Get_g(5), 0.0);
  EXPECT_EQ(CZyrMatlDB::Get_g(-1), 0.0);
  EXPECT_EQ(asserts.count(), 8);
  // An fc of 0 gives a zero modulus, not a division fault.
  EXPECT_EQ(db.Get_Ec("GB(RC)", "C0", 0.0), 0.0);
  EXPECT_EQ(asserts.count(), 8);
}

}  // namespace
