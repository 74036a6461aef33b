// Rebar grades: rows per code, and yield strengths, moduli and unit weights against the bar
// standards and physical constants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/material/MatlDBProbe.h"

using matltest::CodeRows;
using matltest::expectRel;
using matltest::expectRowsPerCode;
using matltest::MatlDBProbe;
using matltest::userUnits;

namespace {

// In build order (the EN codes: "EN(RC)" before "EN04(RC)").
const CodeRows kCodes[] = {
    {"KS01(RC)", 5, "SD240", "SD500"},      {"KS(RC)", 5, "SD24", "SD50"},
    {"KS01-Civil(RC)", 5, "SD240", "SD500"}, {"KS-Civil(RC)", 5, "SD24", "SD50"},
    {"ASTM(RC)", 4, "Grade 40", "Grade 75"}, {"JIS(RC)", 6, "SR235", "SD390"},
    {"JIS-Civil(RC)", 4, "SR235", "SD345"}, {"BS(RC)", 2, "S250", "S460"},
    {"EN(RC)", 6, "S220", "S500"},          {"EN04(RC)", 3, "Class A", "Class C"},
    {"GB(RC)", 4, "HPB235", "RRB400"},      {"GB-Civil(RC)", 4, "Grade 1", "5 Hao"},
    {"JTG04(RC)", 4, "R235", "KL400"},      {"TB05(RC)", 2, "Q235", "HRB335"},
    {"CSA(RC)", 5, "300R", "500W"},         {"IS(RC)", 4, "Fe240", "Fe500"},
    {"CNS(RC)", 7, "SD24", "SD50"},         {"UNI(RC)", 4, "FeB22k", "FeB44k"},
};

constexpr double g = 9.80665;
// Bar steel of 7850 kg/m3 weighs 7850 g N/m3.
constexpr double kSteelNPerMm3 = 7850.0 * g * 1e-9;

TEST(ZyrMatlDBRebar, RowsPerCodeInBuildOrder) {
  MatlDBProbe db;
  expectRowsPerCode(db.m_arRebar, kCodes, 79);
}

// Yield strengths and moduli as the bar standards give them, in N and mm.
TEST(ZyrMatlDBRebar, GradesAgainstTheBarStandards) {
  MatlDBProbe db;
  struct Case {
    const char* code;
    const char* grade;
    double dFy;
    double dEs;
  };
  const Case cases[] = {
      {"KS01(RC)", "SD400", 400.0, 200000.0},    // KS D 3504 SD400
      {"GB(RC)", "HRB400", 400.0, 200000.0},     // GB 1499.2 HRB400
      {"GB(RC)", "HPB235", 235.0, 210000.0},     // plain round bar: 2.1e5
      {"TB05(RC)", "Q235", 235.0, 210000.0},
      {"JTG04(RC)", "KL400", 400.0, 200000.0},
      {"IS(RC)", "Fe415", 415.0, 200000.0},      // IS 1786 Fe415
      {"CSA(RC)", "400W", 400.0, 200000.0},      // CSA G30.18 400W
      {"EN04(RC)", "Class B", 500.0, 200000.0},
      {"BS(RC)", "S460", 460.0, 200000.0},
      {"JIS(RC)", "SD345", 345.0, 205000.0},     // JIS G 3112 SD345
      {"UNI(RC)", "FeB44k", 430.0, 206000.0},
      {"GB-Civil(RC)", "5 Hao", 280.0, 200000.0},
  };
  for (const Case& c : cases) {
    const T_ZYR_MATL_LIST_REBAR* r = db.rebar(c.code, c.grade);
    ASSERT_TRUE(r) << c.code << " " << c.grade;
    EXPECT_EQ(r->Value.dFy, c.dFy) << c.grade;
    EXPECT_EQ(r->Value.dEs, c.dEs) << c.grade;
  }
  // 7850 kg/m3 bar steel.
  const T_ZYR_MATL_LIST_REBAR* sd400 = db.rebar("KS01(RC)", "SD400");
  expectRel(sd400->Value.dWs, kSteelNPerMm3, 1e-15, "Ws");
  EXPECT_EQ(sd400->Value.dWs, 76982.2025 / 1e9);
  expectRel(db.rebar("UNI(RC)", "FeB22k")->Value.dWs, kSteelNPerMm3, 1e-15, "UNI Ws");
}

// ASTM A615 Grade 60: 60 ksi, Es 29000 ksi, and 0.284 lbf/in3, in kips and inches; in N and mm
// 413.7 N/mm2 with the international pound-force.
TEST(ZyrMatlDBRebar, AmericanGradeSixtyInKipsAndInNewtons) {
  const T_ZYR_UNIT_INDEX kipsIn = userUnits(3, 5);
  MatlDBProbe inKips(kipsIn), inN;
  const T_ZYR_MATL_LIST_REBAR* g60 = inKips.rebar("ASTM(RC)", "Grade 60");
  ASSERT_TRUE(g60);
  expectRel(g60->Value.dFy, 60.0, 1e-12, "fy ksi");
  expectRel(g60->Value.dEs, 29000.0, 1e-12, "Es ksi");
  expectRel(g60->Value.dWs, 0.284e-3, 1e-12, "Ws kips/in3");

  const double psi = 4.4482216152605 / (25.4 * 25.4);  // N/mm2 per lbf/in2
  const T_ZYR_MATL_LIST_REBAR* g60N = inN.rebar("ASTM(RC)", "Grade 60");
  expectRel(g60N->Value.dFy, 60000.0 * psi, 4e-7, "fy N/mm2");
  expectRel(g60N->Value.dEs, 29e6 * psi, 4e-7, "Es N/mm2");
  expectRel(g60N->Value.dWs, 0.284 * 4.4482216152605 / (25.4 * 25.4 * 25.4), 4e-7, "Ws N/mm3");
}

// "KS(RC)" and "CNS(RC)" are written in kgf and cm: SD40 is 4000 kgf/cm2, 392.266 N/mm2.
TEST(ZyrMatlDBRebar, KilogramForceCodes) {
  const T_ZYR_UNIT_INDEX kgfcm = userUnits(1, 0);
  MatlDBProbe inKgf(kgfcm), inN;
  const double kgfPerCm2 = g / 100.0;  // N/mm2

  const T_ZYR_MATL_LIST_REBAR* sd40 = inN.rebar("KS(RC)", "SD40");
  ASSERT_TRUE(sd40);
  expectRel(sd40->Value.dFy, 4000.0 * kgfPerCm2, 1e-12, "fy");
  expectRel(sd40->Value.dEs, 2e6 * kgfPerCm2, 1e-12, "Es");
  expectRel(sd40->Value.dWs, 0.00785 * g / 1000.0, 1e-12, "Ws");
  expectRel(sd40->Value.dWs, kSteelNPerMm3, 1e-12, "Ws as 7850 kg/m3");
  EXPECT_EQ(inKgf.rebar("KS(RC)", "SD40")->Value.dFy, 4000.0);

  // Same grade name and strength in two codes, different moduli.
  const T_ZYR_MATL_LIST_REBAR* ks = inKgf.rebar("KS(RC)", "SD24");
  const T_ZYR_MATL_LIST_REBAR* cns = inKgf.rebar("CNS(RC)", "SD24");
  ASSERT_TRUE(ks && cns);
  EXPECT_EQ(ks->Value.dFy, cns->Value.dFy);
  EXPECT_EQ(ks->Value.dEs, 2000000.0);
  EXPECT_EQ(cns->Value.dEs, 2040000.0);
  EXPECT_EQ(inKgf.rebar("CNS(RC)", "SD42W")->Value.dFy, 4200.0);

  const T_ZYR_MATL_LIST_REBAR* jis = inN.rebar("JIS(RC)", "SR235");
  const T_ZYR_MATL_LIST_REBAR* civil = inN.rebar("JIS-Civil(RC)", "SR235");
  ASSERT_TRUE(jis && civil);
  EXPECT_EQ(jis->Value.dEs, 205000.0);
  EXPECT_EQ(civil->Value.dEs, 200000.0);
  EXPECT_EQ(jis->Value.dWs, 7.698e-05);
  EXPECT_EQ(civil->Value.dWs, 7.7e-05);
}

// Every grade of every code in the units its table is written in (N/mm2, kgf/cm2 for "KS(RC)", "KS-Civil(RC)" and
// "CNS(RC)", lbf/in2 for "ASTM(RC)"), read from a database built in those units so no factor enters. Es is the
// code's unless the grade lists its own (plain round bars 210000 N/mm2 in the Chinese codes).
TEST(ZyrMatlDBRebar, EveryGradeInItsTableUnits) {
  struct Grade {
    const char* name;
    double dFy;
    double dEs = 0.0;  // 0: the code's modulus
  };
  struct Code {
    const char* code;
    int nUnits;  // 0 N and mm, 1 kgf and cm, 2 lbf and in
    double dEs;
    double dWs;
    std::vector<Grade> grades;
  };
  const double ws = 76982.2025 / 1e9;  // 7850 kg/m3 * 9.80665 m/s2
  const std::vector<Code> codes = {
      {"KS01(RC)", 0, 200000.0, ws, {{"SD240", 240.0}, {"SD300", 300.0}, {"SD350", 350.0}, {"SD400", 400.0},
                                     {"SD500", 500.0}}},
      {"KS(RC)", 1, 2000000.0, 0.00785, {{"SD24", 2400.0}, {"SD30", 3000.0}, {"SD35", 3500.0}, {"SD40", 4000.0},
                                         {"SD50", 5000.0}}},
      {"KS01-Civil(RC)", 0, 200000.0, ws, {{"SD240", 240.0}, {"SD300", 300.0}, {"SD350", 350.0}, {"SD400", 400.0},
                                           {"SD500", 500.0}}},
      {"KS-Civil(RC)", 1, 2000000.0, 0.00785, {{"SD24", 2400.0}, {"SD30", 3000.0}, {"SD35", 3500.0},
                                               {"SD40", 4000.0}, {"SD50", 5000.0}}},
      {"ASTM(RC)", 2, 29000000.0, 0.284, {{"Grade 40", 40000.0}, {"Grade 50", 50000.0}, {"Grade 60", 60000.0},
                                          {"Grade 75", 75000.0}}},
      {"JIS(RC)", 0, 205000.0, 7.698e-05, {{"SR235", 235.0}, {"SR295", 295.0}, {"SD295A", 295.0},
                                           {"SD295B", 295.0}, {"SD345", 345.0}, {"SD390", 390.0}}},
      {"JIS-Civil(RC)", 0, 200000.0, 7.7e-05, {{"SR235", 235.0}, {"SD295A", 295.0}, {"SD295B", 295.0},
                                               {"SD345", 345.0}}},
      {"BS(RC)", 0, 200000.0, 7.71e-05, {{"S250", 250.0}, {"S460", 460.0}}},
      {"EN(RC)", 0, 200000.0, ws, {{"S220", 220.0}, {"S250", 250.0}, {"S300", 300.0}, {"S400", 400.0},
                                   {"S460", 460.0}, {"S500", 500.0}}},
      {"EN04(RC)", 0, 200000.0, ws, {{"Class A", 400.0}, {"Class B", 500.0}, {"Class C", 600.0}}},
      {"GB(RC)", 0, 0.0, ws, {{"HPB235", 235.0, 210000.0}, {"HRB335", 335.0, 200000.0},
                              {"HRB400", 400.0, 200000.0}, {"RRB400", 400.0, 200000.0}}},
      {"GB-Civil(RC)", 0, 0.0, ws, {{"Grade 1", 240.0, 210000.0}, {"Grade 2", 340.0, 200000.0},
                                    {"Grade 3", 380.0, 200000.0}, {"5 Hao", 280.0, 200000.0}}},
      {"JTG04(RC)", 0, 0.0, ws, {{"R235", 235.0, 210000.0}, {"HRB335", 335.0, 200000.0},
                                 {"HRB400", 400.0, 200000.0}, {"KL400", 400.0, 200000.0}}},
      {"TB05(RC)", 0, 0.0, ws, {{"Q235", 235.0, 210000.0}, {"HRB335", 335.0, 200000.0}}},
      {"CSA(RC)", 0, 200000.0, ws, {{"300R", 300.0}, {"400R", 400.0}, {"500R", 500.0}, {"400W", 400.0},
                                    {"500W", 500.0}}},
      {"IS(RC)", 0, 200000.0, 7.71e-05, {{"Fe240", 240.0}, {"Fe250", 250.0}, {"Fe415", 415.0}, {"Fe500", 500.0}}},
      {"CNS(RC)", 1, 2040000.0, 0.00785, {{"SD24", 2400.0}, {"SD28", 2800.0}, {"SD30", 3000.0}, {"SD35", 3500.0},
                                          {"SD42", 4200.0}, {"SD42W", 4200.0}, {"SD50", 5000.0}}},
      {"UNI(RC)", 0, 206000.0, ws, {{"FeB22k", 215.0}, {"FeB32k", 315.0}, {"FeB38k", 375.0}, {"FeB44k", 430.0}}},
  };
  const T_ZYR_UNIT_INDEX kgfcm = userUnits(1, 0), lbfin = userUnits(3, 4);
  const MatlDBProbe inN, inKgf(kgfcm), inLbf(lbfin);
  const MatlDBProbe* byUnits[] = {&inN, &inKgf, &inLbf};
  int nGrades = 0;
  for (const Code& c : codes) {
    for (const Grade& gr : c.grades) {
      const std::string what = std::string(c.code) + " " + gr.name;
      const T_ZYR_MATL_LIST_REBAR* r = byUnits[c.nUnits]->rebar(c.code, gr.name);
      ASSERT_TRUE(r) << what;
      expectRel(r->Value.dFy, gr.dFy, 1e-12, what + " fy");
      expectRel(r->Value.dEs, gr.dEs != 0.0 ? gr.dEs : c.dEs, 1e-12, what + " Es");
      expectRel(r->Value.dWs, c.dWs, 1e-12, what + " Ws");
      ++nGrades;
    }
  }
  EXPECT_EQ(nGrades, inN.m_arRebar.GetSize());
}

}  // namespace
