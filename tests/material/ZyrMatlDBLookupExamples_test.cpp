// Grade lookups on lists that a host edited after the build: the first record of the list that
// has the code (and name) is the one found, whatever position the build saw it at.
#include <gtest/gtest.h>

#include "tests/material/MatlDBProbe.h"

using matltest::MatlDBProbe;

// One record removed from the front and another appended keep the list's length, and move every
// grade down by one: the first grade of "KS(RC)" ("SD24", 2400 kgf/cm2) is where its second
// ("SD30", 3000 kgf/cm2) was.
TEST(ZyrMatlDBLookupExamples, FirstGradeOfACodeAfterARemovalAndAnAppend) {
  MatlDBProbe db;
  T_ZYR_MATL_LIST_REBAR extra = db.m_arRebar[0];
  extra.strCode = "HOST(RC)";
  db.m_arRebar.Add(extra);
  db.m_arRebar.RemoveAt(0);
  struct Case {
    const char* code;
    double dFy;  // N/mm2
  };
  const Case cases[] = {
      {"KS(RC)", 2400 * 0.0980665},                    // SD24
      {"KS01-Civil(RC)", 240.0},                       // SD240
      {"ASTM(RC)", 40000 * 4.448223 / (25.4 * 25.4)},  // Grade 40
      {"UNI(RC)", 215.0},                              // FeB22k
  };
  for (const Case& c : cases) {
    CString code(c.code), empty;
    T_ZYR_MATL_REBAR r;
    ASSERT_EQ(db.GetRebarData(code, empty, r), 1) << c.code;
    EXPECT_NEAR(r.dFy, c.dFy, 1e-9 * c.dFy) << c.code;
  }
}

// A record renamed into the name of a later grade of its code is that grade's first record now.
TEST(ZyrMatlDBLookupExamples, RecordRenamedIntoALaterGradeIsFoundFirst) {
  MatlDBProbe db;
  db.m_arSteel[0].strName = "SPS41";  // was "SS41" of "KS(S)", one ahead of "SPS41"
  db.m_arSteel[0].Value.dFu = 1.0;
  db.m_arConcrete[0].strName = "C18";  // was "C15" of "KS01(RC)", one ahead of "C18"
  db.m_arRebar[0].strName = "SD300";   // was "SD240" of "KS01(RC)", one ahead of "SD300"
  CString steelCode("KS(S)"), steelName("SPS41"), rc("KS01(RC)"), c18("C18"), sd300("SD300");
  T_ZYR_MATL_STEEL s;
  ASSERT_EQ(db.GetSteelData(steelCode, steelName, s, 0), 1);
  EXPECT_EQ(s.dFu, 1.0);
  ASSERT_EQ(db.GetSteelDataByUnit(steelCode, steelName, 2, 0, s, 0), 1);
  EXPECT_EQ(s.dFu, 1.0);
  T_ZYR_MATL_CONCRETE c;
  ASSERT_EQ(db.GetConcreteData(rc, c18, c, 0), 1);
  EXPECT_EQ(c.dFc, 15.0);
  CString sub("KCI-2007");
  ASSERT_EQ(db.GetConcreteDataNew(rc, sub, c18, c, 0), 1);
  EXPECT_EQ(c.dFc, 15.0);
  T_ZYR_MATL_REBAR r;
  ASSERT_EQ(db.GetRebarData(rc, sd300, r), 1);
  EXPECT_EQ(r.dFy, 240.0);
}
