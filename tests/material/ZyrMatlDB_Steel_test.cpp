// Steel grades: rows per code, strengths and moduli against the published steel standards, the
// per-grade rules of the codes, and the unit factors of the tables' writing units against their
// definitions.
#include <gtest/gtest.h>

#include <string>

#include "tests/material/MatlDBProbe.h"

using matltest::CodeRows;
using matltest::expectRel;
using matltest::expectRowsPerCode;
using matltest::MatlDBProbe;
using matltest::stressFactor;
using matltest::userUnits;

namespace {

// In build order.
const CodeRows kCodes[] = {
    {"KS(S)", 51, "SS41", "SHN490"},
    {"KS08(S)", 24, "SS400", "SCW480"},
    {"KS09(S)", 32, "SS400", "SS490"},
    {"KS-Civil(S)", 32, "SS41", "SWPC7B"},
    {"KS08-Civil(S)", 19, "SS400", "SWPC7B"},
    {"ASTM(S)", 69, "A36", "A992"},
    {"ASTM09(S)", 58, "A36", "A1011-80"},
    {"JIS(S)", 27, "SN400", "SWPC7B"},
    {"JIS-Civil(S)", 33, "SS400", "SWPC7B"},
    {"DIN(S)", 11, "St37-2", "C35N"},
    {"BS04(S)", 3, "S275", "S460"},
    {"BS(S)", 23, "43A", "WR50C"},
    {"EN05(S)", 34, "S235", "Y1860S7(15.7mm)"},
    {"EN(S)", 12, "S235", "S460M"},
    {"GB03(S)", 4, "Q235", "Q420"},
    {"GB(S)", 5, "Grade3", "15MnVq"},
    {"JGJ(S)", 5, "Q235", "Q420"},
    {"JTJ(S)", 2, "A3", "16Mn"},
    {"JTG04(S)", 11, "Strand1470", "Steelbar930"},
    {"TB05(S)", 13, "PSB830", "Strand1860"},
    {"CSA(S)", 48, "230G(H)", "700QT(C)"},
    {"IS(S)", 16, "Fe290", "Fe590B"},
    {"CNS(S)", 22, "SS330", "SSC400"},
    {"CNS06(S)", 36, "SS330", "SH590S"},
    {"UNI(S)", 6, "Fe360", "FeG520"},
};

// Unit indices: force 0 kgf, 1 tonf, 2 N, 5 kips; length 0 mm, 1 cm, 3 in.
constexpr int kN = 2, kMm = 0, kKips = 5, kIn = 3, kKgf = 0, kTonf = 1, kCm = 1;

T_ZYR_MATL_STEEL steel(MatlDBProbe& db, const char* code, const char* name, int nForce, int nLength) {
  T_ZYR_MATL_STEEL v;
  EXPECT_EQ(db.GetSteelDataByUnit(code, name, nForce, nLength, v, 0), 1) << code << " " << name;
  return v;
}

TEST(ZyrMatlDBSteel, RowsPerCodeInBuildOrder) {
  MatlDBProbe db;
  expectRowsPerCode(db.m_arSteel, kCodes, 596);
  EXPECT_TRUE(db.m_arSteel[0].strName == "SS41" && db.m_arSteel[0].strCode == "KS(S)");
  EXPECT_TRUE(db.m_arSteel[595].strName == "FeG520" && db.m_arSteel[595].strCode == "UNI(S)");
}

// Yield strengths by thickness class, tensile strengths and moduli as the standards publish them.
TEST(ZyrMatlDBSteel, GradesAgainstThePublishedStandards) {
  struct Case {
    const char* code;
    const char* grade;
    int nForce, nLength;
    double dFy[6];  // 0: not checked
    double dFu;
    double dEs;  // 0: not checked
  };
  const Case cases[] = {
      // ASTM A36, A992, A572 Gr 50, A514 (t <= 2.5 in), in ksi; E 29000 ksi.
      {"ASTM(S)", "A36", kKips, kIn, {36, 36, 36, 36, 36, 36}, 58, 29000},
      {"ASTM(S)", "A992", kKips, kIn, {50, 50, 50, 50, 50, 50}, 65, 29000},
      {"ASTM(S)", "A572-50", kKips, kIn, {50, 50, 50, 50, 50, 50}, 65, 29000},
      {"ASTM(S)", "A514-100", kKips, kIn, {100, 100, 100, 100, 100, 100}, 110, 29000},
      {"ASTM09(S)", "A992", kKips, kIn, {50, 50, 50, 50, 50, 50}, 65, 29000},
      // EN 1993-1-1 Table 3.1: fy for t <= 40 and 40 < t <= 80 mm, fu for t <= 40; E 210000.
      {"EN05(S)", "S355", kN, kMm, {355, 335}, 510, 210000},
      {"EN05(S)", "S275", kN, kMm, {275, 255}, 430, 210000},
      {"EN05(S)", "S235", kN, kMm, {235, 215}, 360, 210000},
      // BS 5950-1 Table 9: py by thickness band, Us.
      {"BS04(S)", "S355", kN, kMm, {355, 345, 335, 325, 315, 295}, 470, 205000},
      {"BS04(S)", "S275", kN, kMm, {275, 265, 255, 245, 235, 225}, 410, 205000},
      // GB 50017-2003 Q345 by thickness group; fu of GB/T 1591.
      {"GB03(S)", "Q345", kN, kMm, {345, 325, 295, 275}, 470, 206000},
      // IS 2062 E250 (Fe410WA): 250, 240, 230 by thickness; fu 410.
      {"IS(S)", "Fe410WA", kN, kMm, {250, 240, 230}, 410, 0},
      // JIS G 3101 SS400: 245 (t <= 16), 235 (16 < t <= 40), 215; fu 400.
      {"JIS-Civil(S)", "SS400", kN, kMm, {245, 235, 215}, 400, 200000},
  };
  MatlDBProbe db;
  for (const Case& c : cases) {
    const T_ZYR_MATL_STEEL v = steel(db, c.code, c.grade, c.nForce, c.nLength);
    const std::string what = std::string(c.code) + " " + c.grade;
    for (int i = 0; i < 6; ++i)
      if (c.dFy[i] != 0.0) expectRel(v.dFy[i], c.dFy[i], 1e-12, what + " Fy class " + std::to_string(i + 1));
    expectRel(v.dFu, c.dFu, 1e-12, what + " Fu");
    if (c.dEs != 0.0) expectRel(v.dEs, c.dEs, 1e-12, what + " E");
    EXPECT_EQ(v.dPoisson, 0.3) << what;
  }
}

// The rules that vary a code's constants by grade, in each table's writing unit.
TEST(ZyrMatlDBSteel, PerGradeRulesOfTheCodes) {
  MatlDBProbe db;
  // "ASTM(S)": moduli of its own for wire, strand and bar grades; 29000 ksi elsewhere.
  expectRel(steel(db, "ASTM(S)", "A586-A1(Dia-S)", kKips, kIn).dEs, 24000, 1e-12, "A586");
  expectRel(steel(db, "ASTM(S)", "A603-A1", kKips, kIn).dEs, 20000, 1e-12, "A603");
  expectRel(steel(db, "ASTM(S)", "A722(Deformed)", kKips, kIn).dEs, 29700, 1e-12, "A722 deformed");
  expectRel(steel(db, "ASTM(S)", "A722(Plain)", kKips, kIn).dEs, 29000, 1e-12, "A722 plain");
  expectRel(steel(db, "ASTM(S)", "A416-250(Normal)", kKips, kIn).dFy[0], 212.5, 1e-12, "A416");

  // "EN05(S)": 210000 for the 15 structural grades, 195000 for the strands from position 15.
  EXPECT_TRUE(db.m_arSteel[51 + 24 + 32 + 32 + 19 + 69 + 58 + 27 + 33 + 11 + 3 + 23 + 15].strName == "Y1670S7(15.2mm)");
  EXPECT_EQ(steel(db, "EN05(S)", "S460Q/QL/QL1", kN, kMm).dEs, 210000.0);
  EXPECT_EQ(steel(db, "EN05(S)", "Y1670S7(15.2mm)", kN, kMm).dEs, 195000.0);
  EXPECT_EQ(steel(db, "EN05(S)", "Y1860S7(15.7mm)", kN, kMm).dEs, 195000.0);

  // "KS-Civil(S)": strand "SWPC" grades 2000 tonf/cm2, the rest 2100.
  expectRel(steel(db, "KS-Civil(S)", "SWPC7A", kTonf, kCm).dEs, 2000, 1e-12, "SWPC7A");
  expectRel(steel(db, "KS-Civil(S)", "SS400", kTonf, kCm).dEs, 2100, 1e-12, "SS400");
  // Its allowable shear of SWPC7A is 0.4 times the yield strength 14 tonf/cm2 in all classes.
  for (double d : steel(db, "KS-Civil(S)", "SWPC7A", kTonf, kCm).dFva) expectRel(d, 14 * 0.4, 1e-12, "Fva");

  // "JIS(S)": the two strands 200000, the rest 205000; "JIS-Civil(S)" 200000 throughout.
  EXPECT_EQ(steel(db, "JIS(S)", "SWPC7A", kN, kMm).dEs, 200000.0);
  EXPECT_EQ(steel(db, "JIS(S)", "SWPC7B", kN, kMm).dEs, 200000.0);
  EXPECT_EQ(steel(db, "JIS(S)", "SS400", kN, kMm).dEs, 205000.0);
  EXPECT_EQ(steel(db, "JIS-Civil(S)", "SS400", kN, kMm).dEs, 200000.0);

  // "CNS(S)": stainless "SUS304" has its own modulus, coefficient and weight, in kgf and mm.
  const T_ZYR_MATL_STEEL sus = steel(db, "CNS(S)", "SUS304", kKgf, kMm);
  expectRel(sus.dEs, 17500, 1e-12, "SUS304 E");
  EXPECT_EQ(sus.dAlpha, 1.78e-05);
  expectRel(sus.dWs, 7.93e-06, 1e-12, "SUS304 Ws");
  const T_ZYR_MATL_STEEL ss400 = steel(db, "CNS(S)", "SS400", kKgf, kMm);
  expectRel(ss400.dEs, 21000, 1e-12, "CNS SS400 E");
  EXPECT_EQ(ss400.dAlpha, 1.2e-05);
  expectRel(ss400.dWs, 7.85e-06, 1e-12, "CNS SS400 Ws");
  int nSus = 0;
  for (int i = 0; i < db.m_arSteel.GetSize(); ++i) nSus += db.m_arSteel[i].strName == "SUS304" ? 1 : 0;
  EXPECT_EQ(nSus, 1);

  // "JTG04(S)" and "TB05(S)": strands 195000, wires 205000, bars 200000; 78.5 kN/m3 throughout.
  struct Modulus {
    const char* code;
    const char* name;
    double dEs;
  };
  for (const Modulus& m : {Modulus{"JTG04(S)", "Strand1860", 195000}, Modulus{"JTG04(S)", "Wire1470", 205000},
                           Modulus{"JTG04(S)", "Steelbar930", 200000}, Modulus{"TB05(S)", "PSB830", 200000},
                           Modulus{"TB05(S)", "Wire1860", 205000}, Modulus{"TB05(S)", "Strand1820", 195000}}) {
    const T_ZYR_MATL_STEEL v = steel(db, m.code, m.name, kN, kMm);
    EXPECT_EQ(v.dEs, m.dEs) << m.code << " " << m.name;
    expectRel(v.dWs, 78.5e-6, 1e-12, std::string(m.name) + " 78.5 kN/m3");
  }

  // "CNS06(S)": "SPA-H" is stronger in classes 2 to 6 than in class 1, as the table has it.
  const T_ZYR_MATL_STEEL spa = steel(db, "CNS06(S)", "SPA-H", kKgf, kMm);
  expectRel(spa.dFy[0], 35, 1e-12, "SPA-H class 1");
  for (int i = 1; i < 6; ++i) expectRel(spa.dFy[i], 36, 1e-12, "SPA-H");

  // A name is a grade only together with its code.
  EXPECT_EQ(steel(db, "KS08(S)", "SM490Y", kN, kMm).dFu, 490.0);
  EXPECT_EQ(steel(db, "KS08-Civil(S)", "SM490Y", kN, kMm).dFu, 520.0);
}

// "KS(S)" is written in tonf/cm2: one tonf/cm2 is 9806.65 N per 100 mm2, 98.0665 N/mm2. Its
// rows written in N/mm2 come back as written.
TEST(ZyrMatlDBSteel, TonnesForcePerSquareCentimetreAgainstTheDefinition) {
  MatlDBProbe db;
  const T_ZYR_MATL_STEEL ss41 = steel(db, "KS(S)", "SS41", kN, kMm);
  expectRel(ss41.dEs, 205939.65, 1e-12, "2100 tonf/cm2");
  expectRel(ss41.dFy[0], 2.4 * 98.0665, 1e-12, "2.4 tonf/cm2");
  expectRel(ss41.dFta[0], 1.4 * 98.0665, 1e-12, "Fta");
  EXPECT_EQ(ss41.dFta[1], 0.0);
  expectRel(ss41.dFyAllow, ss41.dFy[0], 1e-15, "FyAllow");

  const T_ZYR_MATL_STEEL sn400a = steel(db, "KS(S)", "SN400A", kN, kMm);
  expectRel(sn400a.dFu, 400, 1e-14, "SN400A Fu");
  expectRel(sn400a.dFy[0], 235, 1e-14, "SN400A Fy");
  expectRel(sn400a.dFy[5], 215, 1e-14, "SN400A Fy class 6");
  expectRel(sn400a.dFva[0], 75, 1e-14, "SN400A Fva");
  expectRel(steel(db, "KS(S)", "SN400A", kTonf, kCm).dFu, 400 / 98.0665, 1e-14, "in tonf/cm2");
}

// Mass densities are unit weight over g: the 7.85 tf/m3 of the tonf and kgf codes is 7850 kg/m3
// (one N s2/mm4 is 1e12 kg/m3); ksi values agree with 6.894757 N/mm2 within the unit system's
// pound-force.
TEST(ZyrMatlDBSteel, MassDensitiesAndKsiAgainstTheirDefinitions) {
  MatlDBProbe db;
  for (const char* code : {"KS(S)", "KS-Civil(S)", "CNS06(S)"}) {
    CString c(code), n("SS400");
    T_ZYR_MATL_STEEL v;
    ASSERT_EQ(db.GetSteelData(c, n, v, 0), 1) << code;
    expectRel(v.dMass * 1e12, 7850.0, 1e-12, std::string(code) + " kg/m3");
  }
  const T_ZYR_MATL_STEEL ss400 = steel(db, "KS08(S)", "SS400", kN, kMm);
  EXPECT_EQ(ss400.dEs, 210000.0);
  EXPECT_EQ(ss400.dFu, 400.0);
  EXPECT_EQ(ss400.dMass, 7.698e-05 / 9806.65);

  const T_ZYR_MATL_STEEL a36 = steel(db, "ASTM(S)", "A36", kN, kMm);
  expectRel(a36.dFy[0], 36 * 6.894757, 4e-7, "36 ksi");
  expectRel(a36.dEs, 29000 * 6.894757, 4e-7, "29000 ksi");
  // 0.284 lbf/in3 and its mass density in the stored N and mm.
  expectRel(a36.dWs, 0.284 * 4.448223 / (25.4 * 25.4 * 25.4), 1e-12, "Ws");
  expectRel(a36.dMass * 9806.65, a36.dWs, 1e-12, "mass");
}

// Every steel value of a build in kgf and cm, kN and m or kips and in is the value of the build
// in N and mm times the SI size of its kind; ratios and thermal coefficients never change.
TEST(ZyrMatlDBSteel, StoredValuesScaleBySIFactorsInEveryBuildUnit) {
  const MatlDBProbe inN;
  const T_ZYR_UNIT_INDEX Nmm = userUnits(0, 2);
  for (const T_ZYR_UNIT_INDEX& build : {userUnits(1, 0), userUnits(2, 3), userUnits(3, 5)}) {
    const MatlDBProbe db(build);
    const double stress = stressFactor(build, Nmm, 2), weight = stressFactor(build, Nmm, 3),
                 mass = stressFactor(build, Nmm, 4);
    ASSERT_EQ(db.m_arSteel.GetSize(), 596);
    for (int i = 0; i < 596; ++i) {
      const T_ZYR_MATL_STEEL& v = db.m_arSteel[i].Value;
      const T_ZYR_MATL_STEEL& n = inN.m_arSteel[i].Value;
      const std::string what = std::string(db.m_arSteel[i].strCode.GetString()) + " " +
                               db.m_arSteel[i].strName.GetString();
      expectRel(v.dEs, n.dEs * stress, 1e-12, what + " Es");
      expectRel(v.dFu, n.dFu * stress, 1e-12, what + " Fu");
      for (int k = 0; k < 6; ++k) expectRel(v.dFy[k], n.dFy[k] * stress, 1e-12, what + " Fy");
      for (int k = 0; k < 3; ++k) expectRel(v.dFta[k], n.dFta[k] * stress, 1e-12, what + " Fta");
      expectRel(v.dFyAllow, n.dFyAllow * stress, 1e-12, what + " FyAllow");
      for (int k = 0; k < 3; ++k) expectRel(v.dFva[k], n.dFva[k] * stress, 1e-12, what + " Fva");
      expectRel(v.dWs, n.dWs * weight, 1e-12, what + " Ws");
      expectRel(v.dMass, n.dMass * mass, 1e-12, what + " mass");
      EXPECT_EQ(v.dPoisson, 0.3) << what;
      EXPECT_EQ(v.dAlpha, n.dAlpha) << what;
    }
  }
}

}  // namespace
