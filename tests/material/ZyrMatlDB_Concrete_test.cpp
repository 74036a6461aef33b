// Concrete grades: rows per code, strengths from the grade names, stored values in N and mm
// against the design codes and physical constants, and the codes written in kgf or lbf units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/material/MatlDBProbe.h"

using matltest::CodeRows;
using matltest::expectRel;
using matltest::expectRowsPerCode;
using matltest::MatlDBProbe;
using matltest::userUnits;

namespace {

constexpr double kKgfPerCm2 = 9.80665 / 100.0;
constexpr double kLbfPerIn2 = 4.448223 / (25.4 * 25.4);

// In build order; dUnit: N/mm2 per unit of strength in the code's table.
const CodeRows kCodes[] = {
    {"KS01(RC)", 20, "C15", "C95", 1.0},
    {"KS(RC)", 14, "C150", "C700", kKgfPerCm2},
    {"KS01-Civil(RC)", 20, "C15", "C95", 1.0},
    {"KS-Civil(RC)", 14, "C150", "C700", kKgfPerCm2},
    {"ASTM(RC)", 11, "Grade C2500", "Grade C10000", kLbfPerIn2},
    {"JIS(RC)", 26, "Fc18", "Fc27(LT2)", 1.0},
    {"JIS-Civil(RC)", 10, "Fc21", "Fc80", 1.0},
    {"BS(RC)", 10, "C15", "C60", 1.0},
    {"EN04(RC)", 14, "C12/15", "C90/105", 1.0},
    {"EN(RC)", 9, "C12/15", "C50/60", 1.0},
    {"GB(RC)", 14, "C15", "C80", 1.0},
    {"GB-Civil(RC)", 7, "15", "60", 1.0},
    {"JTG04(RC)", 14, "C15", "C80", 1.0},
    {"TB05(RC)", 9, "C20", "C60", 1.0},
    {"CSA(RC)", 6, "C25", "C50", 1.0},
    {"IS(RC)", 15, "M10", "M80", 1.0},
    {"CNS(RC)", 6, "C210", "C420", kKgfPerCm2},
    {"UNI(RC)", 6, "Rck25", "Rck50", 1.0},
};

// The first number in a grade name: the specified strength in the code's table units (for
// the EN classes the cylinder strength, the first of the two).
double strengthInName(const CString& name) {
  const char* s = name.GetString();
  while (*s && (*s < '0' || *s > '9')) ++s;
  return std::strtod(s, nullptr);
}

TEST(ZyrMatlDBConcrete, RowsPerCodeInBuildOrder) {
  MatlDBProbe db;
  expectRowsPerCode(db.m_arConcrete, kCodes, 225);
}

// Every grade's fc is the strength its name states, converted from the code's table units into
// N/mm2 by the SI definitions of kgf and lbf; fc07 follows fc, and the mass density is the unit
// weight over g.
TEST(ZyrMatlDBConcrete, EveryStrengthIsTheOneItsNameStates) {
  MatlDBProbe db;
  int at = 0;
  for (const CodeRows& c : kCodes) {
    for (int i = 0; i < c.nCount; ++i, ++at) {
      const T_ZYR_MATL_LIST_CONCRETE& r = db.m_arConcrete[at];
      const std::string what = std::string(c.code) + " " + r.strName.GetString();
      expectRel(r.Value.dFc, strengthInName(r.strName) * c.dUnit, 1e-12, what);
      expectRel(r.Value.dFc07, 0.7 * r.Value.dFc, 1e-15, what + " fc07");
      expectRel(r.Value.dMass * 9806.65, r.Value.dWc, 1e-15, what + " mass");
      EXPECT_GT(r.Value.dEc, 10000.0) << what;
      EXPECT_LT(r.Value.dEc, 50000.0) << what;
    }
  }
}

TEST(ZyrMatlDBConcrete, StoredValuesInNewtonsAndMillimetres) {
  MatlDBProbe db;
  const T_ZYR_MATL_LIST_CONCRETE* fc21 = db.concrete("JIS-Civil(RC)", "Fc21");
  ASSERT_TRUE(fc21);
  EXPECT_EQ(fc21->Value.dEc, 23500.0);
  EXPECT_EQ(fc21->Value.dPoisson, 1.0 / 6.0);
  EXPECT_EQ(fc21->Value.dAlpha, 1e-05);
  EXPECT_EQ(fc21->Value.dWc, 2.45e-05);
  EXPECT_EQ(fc21->Value.dMass, 2.45e-05 / 9806.65);
  EXPECT_EQ(fc21->Value.dFc, 21.0);
  EXPECT_DOUBLE_EQ(fc21->Value.dFc07, 14.7);

  // KCI C24: mc 2300 kg/m3 in the modulus, 2400 kg/m3 in the weight: 2400 * 9.80665 N/m3,
  // and a mass density of 2400 kg/m3 = 2.4e-9 N s2/mm4.
  const T_ZYR_MATL_LIST_CONCRETE* c24 = db.concrete("KS01(RC)", "C24");
  ASSERT_TRUE(c24);
  EXPECT_EQ(c24->Value.dEc, 23236.0);
  EXPECT_EQ(c24->Value.dPoisson, 0.167);
  EXPECT_EQ(c24->Value.dAlpha, 1e-05);
  expectRel(c24->Value.dWc, 2400.0 * 9.80665e-9, 1e-15, "Wc");
  expectRel(c24->Value.dMass, 2.4e-9, 1e-15, "mass");
  EXPECT_EQ(c24->Value.dFc, 24.0);
  EXPECT_EQ(c24->Value.dFc07, 0.7 * 24.0);

  // The code tables that carry their own moduli keep them.
  EXPECT_EQ(db.concrete("JTG04(RC)", "C30")->Value.dEc, 30000.0);
  EXPECT_EQ(db.concrete("TB05(RC)", "C60")->Value.dEc, 36500.0);
  EXPECT_EQ(db.concrete("JIS-Civil(RC)", "Fc60")->Value.dWc, 2.5e-05);
  EXPECT_EQ(db.concrete("EN04(RC)", "C30/37")->Value.dEc, 32836.0);
  EXPECT_EQ(db.concrete("GB-Civil(RC)", "30")->Value.dPoisson, 0.167);
  EXPECT_EQ(db.concrete("KS01-Civil(RC)", "C24")->Value.dPoisson, 0.18);
}

// "KS(RC)", "KS-Civil(RC)" and "CNS(RC)" are written in kgf and cm, "ASTM(RC)" in lbf and in:
// their formulas take fc in those units.
TEST(ZyrMatlDBConcrete, CodesWrittenInKilogramForceAndPoundForce) {
  const T_ZYR_UNIT_INDEX kgfcm = userUnits(1, 0), lbfin = userUnits(3, 4);
  MatlDBProbe inKgf(kgfcm), inLbf(lbfin), inN;

  const T_ZYR_MATL_LIST_CONCRETE* c240 = inKgf.concrete("KS(RC)", "C240");
  ASSERT_TRUE(c240);
  EXPECT_EQ(c240->Value.dFc, 240.0);
  expectRel(c240->Value.dWc, 0.0024, 1e-15, "Wc kgf/cm3");
  expectRel(c240->Value.dMass, 0.0024 / 980.665, 1e-15, "mass");
  EXPECT_EQ(c240->Value.dEc, 230741.0);  // 4270 * 2.3^1.5 * sqrt(240) kgf/cm2
  const T_ZYR_MATL_LIST_CONCRETE* c240N = inN.concrete("KS(RC)", "C240");
  expectRel(c240N->Value.dFc, 240.0 * kKgfPerCm2, 1e-12, "fc N/mm2");
  expectRel(c240N->Value.dEc, 230741.0 * kKgfPerCm2, 1e-12, "Ec N/mm2");

  const T_ZYR_MATL_LIST_CONCRETE* c2500 = inLbf.concrete("ASTM(RC)", "Grade C2500");
  ASSERT_TRUE(c2500);
  EXPECT_DOUBLE_EQ(c2500->Value.dFc, 2500.0);
  expectRel(c2500->Value.dWc, 150.0 / 1728.0, 1e-12, "150 lb/ft3 in lbf/in3");
  EXPECT_EQ(c2500->Value.dAlpha, 9e-06);
  // 2500 psi = 17.237 N/mm2 with the international pound-force.
  const T_ZYR_MATL_LIST_CONCRETE* c2500N = inN.concrete("ASTM(RC)", "Grade C2500");
  expectRel(c2500N->Value.dFc, 2500.0 * 4.4482216152605 / (25.4 * 25.4), 4e-7, "fc N/mm2");
  EXPECT_EQ(c2500N->Value.dAlpha, 9e-06);
  EXPECT_EQ(inKgf.concrete("ASTM(RC)", "Grade C2500")->Value.dAlpha, 9e-06);
}

TEST(ZyrMatlDBConcrete, JapaneseLightweightGradesShareStrengthButNotWeight) {
  MatlDBProbe db;
  const T_ZYR_MATL_LIST_CONCRETE* normal = db.concrete("JIS(RC)", "Fc24");
  const T_ZYR_MATL_LIST_CONCRETE* lt1 = db.concrete("JIS(RC)", "Fc24(LT1)");
  const T_ZYR_MATL_LIST_CONCRETE* lt2 = db.concrete("JIS(RC)", "Fc24(LT2)");
  ASSERT_TRUE(normal && lt1 && lt2);
  EXPECT_EQ(normal->Value.dFc, lt1->Value.dFc);
  EXPECT_EQ(normal->Value.dFc, lt2->Value.dFc);
  expectRel(normal->Value.dWc, 24e-6, 1e-15, "24 kN/m3");
  expectRel(lt1->Value.dWc, 20e-6, 1e-15, "20 kN/m3");
  expectRel(lt2->Value.dWc, 18e-6, 1e-15, "18 kN/m3");
  EXPECT_EQ(normal->Value.dEc, 22668.0);
  EXPECT_EQ(lt1->Value.dEc, 15469.0);
  EXPECT_EQ(lt2->Value.dEc, 12384.0);
  EXPECT_EQ(db.concrete("JIS(RC)", "Fc36(LT2)"), nullptr);
}

// Poisson's ratio and thermal coefficient are constants of each code: every record of a code holds its code's pair,
// unscaled. "JIS-Civil(RC)" takes one sixth itself, not 0.167.
TEST(ZyrMatlDBConcrete, EveryRecordHoldsItsCodesPoissonRatioAndThermalCoefficient) {
  struct Constants {
    const char* code;
    double dPoisson;
    double dAlpha;
  };
  const Constants codes[] = {
      {"KS01(RC)", 0.167, 1e-05},     {"KS(RC)", 0.167, 1e-05},           {"KS01-Civil(RC)", 0.18, 1e-05},
      {"KS-Civil(RC)", 0.167, 1e-05}, {"ASTM(RC)", 0.2, 9e-06},           {"JIS(RC)", 0.2, 1e-05},
      {"JIS-Civil(RC)", 1.0 / 6.0, 1e-05}, {"BS(RC)", 0.2, 1e-05},        {"EN04(RC)", 0.2, 1e-05},
      {"EN(RC)", 0.2, 1e-05},         {"GB(RC)", 0.2, 1e-05},             {"GB-Civil(RC)", 0.167, 1e-05},
      {"JTG04(RC)", 0.2, 1e-05},      {"TB05(RC)", 0.2, 1e-05},           {"CSA(RC)", 0.167, 1e-05},
      {"IS(RC)", 0.2, 1e-05},         {"CNS(RC)", 0.167, 1e-05},          {"UNI(RC)", 0.2, 1e-05},
  };
  // Built in kgf and cm as well: the pair must not follow the force or length unit.
  const T_ZYR_UNIT_INDEX kgfcm = userUnits(1, 0);
  MatlDBProbe inN, inKgf(kgfcm);
  for (const MatlDBProbe* db : {&inN, &inKgf}) {
    ASSERT_EQ(db->m_arConcrete.GetSize(), 225);
    for (int i = 0; i < db->m_arConcrete.GetSize(); ++i) {
      const T_ZYR_MATL_LIST_CONCRETE& r = db->m_arConcrete[i];
      const std::string what = std::string(r.strCode.GetString()) + " " + r.strName.GetString();
      const Constants* c = nullptr;
      for (const Constants& k : codes)
        if (r.strCode == k.code) c = &k;
      ASSERT_TRUE(c) << what;
      EXPECT_EQ(r.Value.dPoisson, c->dPoisson) << what;
      EXPECT_EQ(r.Value.dAlpha, c->dAlpha) << what;
    }
  }
}

// The three codes that carry their own moduli (and "JIS-Civil(RC)" its own unit weights): every grade of each table,
// in N and mm. "JTG04(RC)" and "TB05(RC)" take the unit weight of their code, 25 kN/m3.
TEST(ZyrMatlDBConcrete, OwnModulusTablesHoldEveryGrade) {
  struct Row {
    const char* code;
    const char* grade;
    double dEc;
    double dWc;
  };
  const Row rows[] = {
      {"JIS-Civil(RC)", "Fc21", 23500.0, 2.45e-05}, {"JIS-Civil(RC)", "Fc24", 25000.0, 2.45e-05},
      {"JIS-Civil(RC)", "Fc27", 26500.0, 2.45e-05}, {"JIS-Civil(RC)", "Fc30", 28000.0, 2.45e-05},
      {"JIS-Civil(RC)", "Fc36", 29800.0, 2.45e-05}, {"JIS-Civil(RC)", "Fc40", 31000.0, 2.45e-05},
      {"JIS-Civil(RC)", "Fc50", 33000.0, 2.45e-05}, {"JIS-Civil(RC)", "Fc60", 35000.0, 2.5e-05},
      {"JIS-Civil(RC)", "Fc70", 37000.0, 2.5e-05},  {"JIS-Civil(RC)", "Fc80", 38000.0, 2.5e-05},

      {"JTG04(RC)", "C15", 22000.0, 2.5e-05},       {"JTG04(RC)", "C20", 25500.0, 2.5e-05},
      {"JTG04(RC)", "C25", 28000.0, 2.5e-05},       {"JTG04(RC)", "C30", 30000.0, 2.5e-05},
      {"JTG04(RC)", "C35", 31500.0, 2.5e-05},       {"JTG04(RC)", "C40", 32500.0, 2.5e-05},
      {"JTG04(RC)", "C45", 33500.0, 2.5e-05},       {"JTG04(RC)", "C50", 34500.0, 2.5e-05},
      {"JTG04(RC)", "C55", 35500.0, 2.5e-05},       {"JTG04(RC)", "C60", 36000.0, 2.5e-05},
      {"JTG04(RC)", "C65", 36500.0, 2.5e-05},       {"JTG04(RC)", "C70", 37000.0, 2.5e-05},
      {"JTG04(RC)", "C75", 37500.0, 2.5e-05},       {"JTG04(RC)", "C80", 38000.0, 2.5e-05},

      {"TB05(RC)", "C20", 28000.0, 2.5e-05},        {"TB05(RC)", "C25", 30000.0, 2.5e-05},
      {"TB05(RC)", "C30", 32000.0, 2.5e-05},        {"TB05(RC)", "C35", 33000.0, 2.5e-05},
      {"TB05(RC)", "C40", 34000.0, 2.5e-05},        {"TB05(RC)", "C45", 34500.0, 2.5e-05},
      {"TB05(RC)", "C50", 35500.0, 2.5e-05},        {"TB05(RC)", "C55", 36000.0, 2.5e-05},
      {"TB05(RC)", "C60", 36500.0, 2.5e-05},
  };
  MatlDBProbe db;
  for (const Row& row : rows) {
    const T_ZYR_MATL_LIST_CONCRETE* r = db.concrete(row.code, row.grade);
    ASSERT_TRUE(r) << row.code << " " << row.grade;
    EXPECT_EQ(r->Value.dEc, row.dEc) << row.code << " " << row.grade;
    EXPECT_EQ(r->Value.dWc, row.dWc) << row.code << " " << row.grade;
  }
}

TEST(ZyrMatlDBConcrete, OnlyTheKoreanLimitStateCodesCarrySubNames) {
  MatlDBProbe db;
  for (int i = 0; i < db.m_arConcrete.GetSize(); ++i) {
    const T_ZYR_MATL_LIST_CONCRETE& r = db.m_arConcrete[i];
    if (r.strCode == "KS01(RC)" || r.strCode == "KS01-Civil(RC)") {
      ASSERT_EQ(r.arSubName.GetSize(), 2) << r.strCode.GetString();
      EXPECT_TRUE(r.arSubName[0] == "KCI-2007");
      EXPECT_TRUE(r.arSubName[1] == "KCI-2003");
    } else {
      EXPECT_EQ(r.arSubName.GetSize(), 0) << r.strCode.GetString();
    }
  }
  EXPECT_TRUE(db.concrete("KS01(RC)", "C49") != nullptr);
}

// A build in kN and m: stresses in kN/m2, weights in kN/m3, mass densities in kN s2/m4.
TEST(ZyrMatlDBConcrete, StoredInKilonewtonsAndMetres) {
  const T_ZYR_UNIT_INDEX kNm = userUnits(2, 3);
  MatlDBProbe db(kNm);
  const T_ZYR_MATL_LIST_CONCRETE* fc21 = db.concrete("JIS-Civil(RC)", "Fc21");
  ASSERT_TRUE(fc21);
  expectRel(fc21->Value.dFc, 21000.0, 1e-12, "fc");
  expectRel(fc21->Value.dEc, 2.35e7, 1e-12, "Ec");
  expectRel(fc21->Value.dWc, 24.5, 1e-12, "Wc");
  expectRel(fc21->Value.dMass, 24.5 / 9.80665, 1e-12, "mass");
  EXPECT_EQ(fc21->Value.dPoisson, 1.0 / 6.0);
  EXPECT_EQ(fc21->Value.dAlpha, 1e-05);
}

}  // namespace
