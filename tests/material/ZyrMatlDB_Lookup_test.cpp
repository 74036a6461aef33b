// Grade lookups: every grade found in the host's units, the unit state left as it was, the
// newer concrete moduli, name and sub-name lists, case rules, the Fahrenheit flag and the
// rebuild of the steel list for one code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/material/MatlDBProbe.h"
#include "tests/support/TestSupport.h"

using matltest::expectRel;
using matltest::MatlDBProbe;
using matltest::sameUnit;
using matltest::stressFactor;
using matltest::userUnits;

namespace {

std::vector<std::string> names(const CArray<CString, CString&>& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetSize(); ++i) out.push_back(list[i].GetString());
  return out;
}

void setHostUnit(CZyrMatlDB& db, T_ZYR_UNIT_INDEX unit) { db.m_BaseUnit.SetUnitIndexCurrent(unit); }

void expectUnitState(CZyrMatlDB& db, const T_ZYR_UNIT_INDEX& previous, const T_ZYR_UNIT_INDEX& current) {
  T_ZYR_UNIT_INDEX p, c;
  db.m_BaseUnit.GetUnitIndexPrevious(p);
  db.m_BaseUnit.GetUnitIndexCurrent(c);
  EXPECT_TRUE(sameUnit(p, previous)) << "previous " << p.nLengthUnit << " " << p.nForceUnit;
  EXPECT_TRUE(sameUnit(c, current)) << "current " << c.nLengthUnit << " " << c.nForceUnit;
}

TEST(ZyrMatlDBLookup, BeforeInitializeNothingIsFound) {
  MatlDBProbe db{MatlDBProbe::Unbuilt{}};
  CString code("KS(S)"), name("SS41"), rc("KS01(RC)"), c24("C24"), empty, sub("KCI-2007");
  T_ZYR_MATL_STEEL s;
  T_ZYR_MATL_CONCRETE c;
  T_ZYR_MATL_REBAR r;
  EXPECT_EQ(db.GetSteelData(code, name, s, 0), 0);
  EXPECT_EQ(db.GetSteelDataByUnit(code, name, 2, 0, s, 0), 0);
  EXPECT_EQ(db.GetConcreteData(rc, c24, c, 0), 0);
  EXPECT_EQ(db.GetConcreteDataNew(rc, sub, c24, c, 0), 0);
  EXPECT_EQ(db.GetRebarData(rc, empty, r), 0);
  CArray<CString, CString&> list;
  db.GetSteelNameList(code, list);
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_EQ(db.GetConcreteSubNameList(rc, list), 0);
}

// Every grade of every list is found by its code and name, as stored, in the unit it was built in.
TEST(ZyrMatlDBLookup, EveryGradeIsFoundAtItsOwnRecord) {
  MatlDBProbe db;
  for (int i = 0; i < db.m_arSteel.GetSize(); ++i) {
    T_ZYR_MATL_LIST_STEEL r = db.m_arSteel[i];
    T_ZYR_MATL_STEEL v;
    ASSERT_EQ(db.GetSteelData(r.strCode, r.strName, v, 0), 1) << r.strName.GetString();
    EXPECT_EQ(v.dFu, r.Value.dFu) << r.strCode.GetString() << " " << r.strName.GetString();
    EXPECT_EQ(v.dFy[5], r.Value.dFy[5]);
    EXPECT_EQ(v.dEs, r.Value.dEs);
  }
  for (int i = 0; i < db.m_arConcrete.GetSize(); ++i) {
    T_ZYR_MATL_LIST_CONCRETE r = db.m_arConcrete[i];
    T_ZYR_MATL_CONCRETE v;
    ASSERT_EQ(db.GetConcreteData(r.strCode, r.strName, v, 0), 1) << r.strName.GetString();
    EXPECT_EQ(v.dEc, r.Value.dEc) << r.strCode.GetString() << " " << r.strName.GetString();
    EXPECT_EQ(v.dFc, r.Value.dFc);
  }
  for (int i = 0; i < db.m_arRebar.GetSize(); ++i) {
    T_ZYR_MATL_LIST_REBAR r = db.m_arRebar[i];
    T_ZYR_MATL_REBAR v;
    ASSERT_EQ(db.GetRebarData(r.strCode, r.strName, v), 1) << r.strName.GetString();
    EXPECT_EQ(v.dFy, r.Value.dFy) << r.strCode.GetString() << " " << r.strName.GetString();
    EXPECT_EQ(v.dEs, r.Value.dEs);
  }
}

// Values stored in kN and m come back in the host's N and mm, and the other way round; a copy
// of the database answers alike.
TEST(ZyrMatlDBLookup, LookupsAnswerInTheHostsCurrentUnit) {
  MatlDBProbe db(userUnits(2, 3));
  setHostUnit(db, userUnits(0, 2));
  CString code("EN05(S)"), name("S355"), rc("EN04(RC)"), c30("C30/37"), ks01("KS01(RC)"), sd400("SD400");
  T_ZYR_MATL_STEEL s;
  ASSERT_EQ(db.GetSteelData(code, name, s, 0), 1);
  expectRel(s.dFy[0], 355.0, 1e-12, "fy N/mm2");
  expectRel(s.dEs, 210000.0, 1e-12, "E N/mm2");
  expectRel(s.dWs, 7.698e-05, 1e-12, "Ws N/mm3");
  EXPECT_EQ(s.dPoisson, 0.3);
  EXPECT_EQ(s.dAlpha, 1.2e-05);
  T_ZYR_MATL_CONCRETE c;
  ASSERT_EQ(db.GetConcreteData(rc, c30, c, 0), 1);
  expectRel(c.dFc, 30.0, 1e-12, "fc N/mm2");
  T_ZYR_MATL_REBAR r;
  ASSERT_EQ(db.GetRebarData(ks01, sd400, r), 1);
  expectRel(r.dFy, 400.0, 1e-12, "rebar fy N/mm2");

  MatlDBProbe inN;
  setHostUnit(inN, userUnits(1, 0));  // kgf and cm
  ASSERT_EQ(inN.GetSteelData(code, name, s, 0), 1);
  expectRel(s.dFy[0], 355.0 * stressFactor(userUnits(1, 0), userUnits(0, 2), 2), 1e-12, "fy kgf/cm2");
  expectRel(s.dFy[0], 355.0 / 0.0980665, 1e-12, "fy kgf/cm2 by definition");

  MatlDBProbe copy = inN;
  T_ZYR_MATL_STEEL t;
  ASSERT_EQ(copy.GetSteelData(code, name, t, 0), 1);
  EXPECT_EQ(t.dFy[0], s.dFy[0]);
}

// The converter's previous index is the host's and the earlier calls' business: a lookup
// converts from the stored unit whatever it holds.
TEST(ZyrMatlDBLookup, LookupsConvertFromTheStoredUnitNotThePreviousIndex) {
  MatlDBProbe db;
  T_ZYR_UNIT_INDEX kgfcm = userUnits(1, 0), kNm = userUnits(2, 3);
  db.m_BaseUnit.SetUnitIndexPrevious(kgfcm);
  setHostUnit(db, kNm);
  db.m_BaseUnit.SetUnitIndexPrevious(kgfcm);
  CString code("BS04(S)"), name("S275"), rc("KS01(RC)"), c24("C24"), empty;
  T_ZYR_MATL_STEEL s;
  ASSERT_EQ(db.GetSteelData(code, name, s, 0), 1);
  expectRel(s.dFy[0], 275000.0, 1e-12, "kN/m2");
  T_ZYR_MATL_CONCRETE c;
  ASSERT_EQ(db.GetConcreteData(rc, c24, c, 0), 1);
  expectRel(c.dFc, 24000.0, 1e-12, "kN/m2");
  T_ZYR_MATL_REBAR r;
  ASSERT_EQ(db.GetRebarData(rc, empty, r), 1);
  expectRel(r.dFy, 240000.0, 1e-12, "kN/m2");
  expectUnitState(db, kgfcm, kNm);
}

// The faults of the by-unit and the newer-modulus lookups: they left the converter's previous
// index at the requested unit (at N and mm), so the next lookup converted from there. Now both
// leave the unit state as it was, and a lookup after them equals the same lookup before them.
TEST(ZyrMatlDBLookup, ByUnitAndNewerModulusLeaveTheUnitStateAsItWas) {
  MatlDBProbe db(userUnits(1, 0));  // stored in kgf and cm
  const T_ZYR_UNIT_INDEX kNm = userUnits(2, 3);
  setHostUnit(db, kNm);
  T_ZYR_UNIT_INDEX previous, current;
  db.m_BaseUnit.GetUnitIndexPrevious(previous);
  db.m_BaseUnit.GetUnitIndexCurrent(current);

  CString code("KS08(S)"), name("SS400"), rc("KS01(RC)"), c24("C24"), sub("KCI-2007"), empty;
  T_ZYR_MATL_STEEL before, after, byUnit;
  T_ZYR_MATL_CONCRETE cBefore, cAfter, cNew;
  T_ZYR_MATL_REBAR rBefore, rAfter;
  ASSERT_EQ(db.GetSteelData(code, name, before, 0), 1);
  ASSERT_EQ(db.GetConcreteData(rc, c24, cBefore, 0), 1);
  ASSERT_EQ(db.GetRebarData(rc, empty, rBefore), 1);

  // 240 N/mm2 of a table in N and mm, stored in kgf/cm2, asked in kN and m: 240000 kN/m2.
  ASSERT_EQ(db.GetSteelDataByUnit(code, name, 3, 2, byUnit, 0), 1);
  expectRel(byUnit.dFy[0], 240000.0, 1e-12, "kN/m2");
  expectUnitState(db, previous, current);
  ASSERT_EQ(db.GetConcreteDataNew(rc, sub, c24, cNew, 0), 1);
  expectRel(cNew.dEc, 26964000.0, 1e-12, "KCI-2007 in kN/m2");
  expectUnitState(db, previous, current);

  ASSERT_EQ(db.GetSteelData(code, name, after, 0), 1);
  ASSERT_EQ(db.GetConcreteData(rc, c24, cAfter, 0), 1);
  ASSERT_EQ(db.GetRebarData(rc, empty, rAfter), 1);
  EXPECT_EQ(after.dFy[0], before.dFy[0]);
  EXPECT_EQ(after.dEs, before.dEs);
  EXPECT_EQ(after.dMass, before.dMass);
  EXPECT_EQ(cAfter.dEc, cBefore.dEc);
  EXPECT_EQ(cAfter.dFc, cBefore.dFc);
  EXPECT_EQ(rAfter.dFy, rBefore.dFy);
  expectRel(before.dFy[0], 240000.0, 1e-12, "GetSteelData in kN/m2");
}

TEST(ZyrMatlDBLookup, SteelByUnitInKilonewtonsAndMetres) {
  MatlDBProbe db;
  CString code("KS09(S)"), name("SS400");
  T_ZYR_MATL_STEEL v;
  ASSERT_EQ(db.GetSteelDataByUnit(code, name, 3, 2, v, 0), 1);
  expectRel(v.dFy[0], 235.0 * 1000.0, 1e-12, "kN/m2");
  expectRel(v.dWs, 7.698e-05 * 1e6, 1e-12, "kN/m3");
  EXPECT_EQ(v.dAlpha, 1.2e-05);
  expectUnitState(db, userUnits(0, 2), userUnits(0, 2));

  // Unit indices outside the tables have no factor: refused, with the assertion.
  zyrtest::AssertRecorder asserts;
  T_ZYR_MATL_STEEL untouched;
  EXPECT_EQ(db.GetSteelDataByUnit(code, name, 6, 0, untouched, 0), 0);
  EXPECT_EQ(db.GetSteelDataByUnit(code, name, 2, -1, untouched, 0), 0);
  EXPECT_EQ(asserts.count(), 2);
  EXPECT_EQ(untouched.dFy[0], 0.0);
  CString other("S999");
  EXPECT_EQ(db.GetSteelDataByUnit(code, other, 2, 0, untouched, 0), 0);
}

// A host unit outside the unit tables has no factors either: the lookups that answer in the
// host's current unit handed out the stored N/mm2 values with 1, as if they were in it. They
// now refuse it like the lookup by unit, and answer again once the unit is a real one.
TEST(ZyrMatlDBLookup, HostUnitWithoutFactorsIsRefused) {
  MatlDBProbe db;
  CString steel("KS09(S)"), ss400("SS400"), conc("KS01(RC)"), c24("C24"), sub("KCI-2007"), empty;
  for (const T_ZYR_UNIT_INDEX& host : {userUnits(5, 2), userUnits(-1, 2), userUnits(0, 6), userUnits(0, -1)}) {
    const std::string what = std::to_string(host.nLengthUnit) + " " + std::to_string(host.nForceUnit);
    setHostUnit(db, host);
    zyrtest::AssertRecorder asserts;
    T_ZYR_MATL_STEEL s;
    T_ZYR_MATL_CONCRETE c, cNew;
    T_ZYR_MATL_REBAR r;
    EXPECT_EQ(db.GetSteelData(steel, ss400, s, 0), 0) << what;
    EXPECT_EQ(db.GetConcreteData(conc, c24, c, 0), 0) << what;
    EXPECT_EQ(db.GetConcreteDataNew(conc, sub, c24, cNew, 0), 0) << what;
    EXPECT_EQ(db.GetRebarData(conc, empty, r), 0) << what;
    EXPECT_GE(asserts.count(), 4) << what;
    EXPECT_EQ(s.dFy[0], 0.0) << what;
    EXPECT_EQ(c.dFc, 0.0) << what;
    EXPECT_EQ(cNew.dEc, 0.0) << what;
    EXPECT_EQ(r.dFy, 0.0) << what;
  }
  setHostUnit(db, userUnits(2, 3));
  T_ZYR_MATL_STEEL s;
  T_ZYR_MATL_REBAR r;
  ASSERT_EQ(db.GetSteelData(steel, ss400, s, 0), 1);
  ASSERT_EQ(db.GetRebarData(conc, empty, r), 1);
  expectRel(s.dFy[0], 235.0 * 1000.0, 1e-12, "kN/m2");
  expectRel(r.dFy, 240.0 * 1000.0, 1e-12, "kN/m2");
}

// A host that works in a unit system (user-set flag 0) gets each value in the unit the system
// gives its kind: stresses in N/mm2, ksi or kgf/cm2, unit weights in kN/m3, kips/ft3 or tonf/m3,
// mass densities in the force and length of the system's default pair. Steel of 7.85 t/m3 is
// 490 lb/ft3 and concrete of 2.4 t/m3 150 lb/ft3, the figures the US tables print. A build in a
// unit system hands back the values of a build in N and mm.
TEST(ZyrMatlDBLookup, LookupsInAUnitSystemAnswerEachKindInItsUnits) {
  struct Case {
    int nSystem;
    T_ZYR_UNIT_INDEX stress, weight, mass;  // user units of kinds 17, 18 and 48 in that system
    double dSteelWeight, dConcreteWeight;    // published unit weights in the weight unit
  };
  const Case cases[] = {
      {1, userUnits(0, 2), userUnits(2, 3), userUnits(0, 2), 76.98, 23.536},  // N mm, kN m
      {2, userUnits(3, 5), userUnits(4, 5), userUnits(3, 4), 0.490, 0.150},   // kips in, kips ft, lbf in
      {3, userUnits(1, 0), userUnits(2, 1), userUnits(1, 0), 7.85, 2.4},      // kgf cm, tonf m
  };
  const T_ZYR_UNIT_INDEX nmm = userUnits(0, 2);
  MatlDBProbe inN;
  CString steel("KS09(S)"), ss400("SS400"), conc("KS01(RC)"), c24("C24"), sub("KCI-2012"), sd400("SD400");
  T_ZYR_MATL_STEEL s0;
  T_ZYR_MATL_CONCRETE c0;
  T_ZYR_MATL_REBAR r0;
  ASSERT_EQ(inN.GetSteelData(steel, ss400, s0, 0), 1);
  ASSERT_EQ(inN.GetConcreteDataNew(conc, sub, c24, c0, 0), 1);
  ASSERT_EQ(inN.GetRebarData(conc, sd400, r0), 1);

  for (const Case& c : cases) {
    const std::string what = "system " + std::to_string(c.nSystem);
    T_ZYR_UNIT_INDEX system;
    system.bUserUnit = 0;
    system.nUnitSystem = c.nSystem;
    const double stress = stressFactor(c.stress, nmm, 2), weight = stressFactor(c.weight, nmm, 3),
                 mass = stressFactor(c.mass, nmm, 4);

    MatlDBProbe db;
    setHostUnit(db, system);
    T_ZYR_MATL_STEEL s;
    T_ZYR_MATL_CONCRETE v;
    T_ZYR_MATL_REBAR r;
    ASSERT_EQ(db.GetSteelData(steel, ss400, s, 0), 1) << what;
    expectRel(s.dFy[0], 235.0 * stress, 1e-12, what + " steel fy");
    expectRel(s.dEs, s0.dEs * stress, 1e-12, what + " steel Es");
    expectRel(s.dWs, s0.dWs * weight, 1e-12, what + " steel Ws");
    expectRel(s.dMass, s0.dMass * mass, 1e-12, what + " steel mass");
    EXPECT_NEAR(s.dWs / c.dSteelWeight, 1.0, 1e-3) << what;
    ASSERT_EQ(db.GetConcreteDataNew(conc, sub, c24, v, 0), 1) << what;
    expectRel(v.dFc, 24.0 * stress, 1e-12, what + " fc");
    expectRel(v.dEc, 25791.0 * stress, 1e-12, what + " KCI-2012 Ec");
    expectRel(v.dWc, c0.dWc * weight, 1e-12, what + " Wc");
    expectRel(v.dMass, c0.dMass * mass, 1e-12, what + " concrete mass");
    EXPECT_NEAR(v.dWc / c.dConcreteWeight, 1.0, 2e-3) << what;
    ASSERT_EQ(db.GetRebarData(conc, sd400, r), 1) << what;
    expectRel(r.dFy, 400.0 * stress, 1e-12, what + " rebar fy");
    expectRel(r.dWs, r0.dWs * weight, 1e-12, what + " rebar Ws");

    MatlDBProbe built(system);
    setHostUnit(built, nmm);
    ASSERT_EQ(built.GetSteelData(steel, ss400, s, 0), 1) << what;
    expectRel(s.dFy[0], 235.0, 1e-12, what + " built: fy");
    expectRel(s.dWs, s0.dWs, 1e-12, what + " built: Ws");
    expectRel(s.dMass, s0.dMass, 1e-12, what + " built: mass");
    ASSERT_EQ(built.GetConcreteDataNew(conc, sub, c24, v, 0), 1) << what;
    expectRel(v.dEc, 25791.0, 1e-12, what + " built: KCI-2012 Ec");
    expectRel(v.dWc, c0.dWc, 1e-12, what + " built: Wc");
    ASSERT_EQ(built.GetRebarData(conc, sd400, r), 1) << what;
    expectRel(r.dFy, 400.0, 1e-12, what + " built: rebar fy");
  }
}

// The newer moduli of "KS01(RC)" C24: 0.077 mc^1.5 (fc + 4)^(1/3) with mc 2300 kg/m3 gives
// 26964 (KCI-2007, delta 8 in the formula's fcu) and 25791 (KCI-2012, delta 4); the stored
// modulus otherwise.
TEST(ZyrMatlDBLookup, ConcreteModulusByEdition) {
  struct Case {
    const char* code;
    const char* sub;
    double dEc;
  };
  const Case cases[] = {
      {"KS01(RC)", "KCI-2007", 26964},       {"KS01(RC)", "KCI-2012", 25791},
      {"KS01(RC)", "KCI-2003", 23236},       {"KS01(RC)", "", 23236},
      {"KS01-Civil(RC)", "KCI-2007", 26964}, {"KS01(RC)", "kci-2007", 23236},
  };
  for (const T_ZYR_UNIT_INDEX& build : {userUnits(0, 2), userUnits(2, 3)}) {
    MatlDBProbe db(build);
    setHostUnit(db, userUnits(0, 2));
    for (const Case& c : cases) {
      CString code(c.code), sub(c.sub), name("C24");
      T_ZYR_MATL_CONCRETE v;
      ASSERT_EQ(db.GetConcreteDataNew(code, sub, name, v, 0), 1);
      expectRel(v.dEc, c.dEc, 1e-12, std::string(c.code) + " " + c.sub);
      expectRel(v.dFc, 24.0, 1e-12, "fc");
    }
    CString ks("KS(RC)"), sub("KCI-2007"), c240("C240");
    T_ZYR_MATL_CONCRETE stored, v;
    ASSERT_EQ(db.GetConcreteData(ks, c240, stored, 0), 1);
    ASSERT_EQ(db.GetConcreteDataNew(ks, sub, c240, v, 0), 1);
    EXPECT_EQ(v.dEc, stored.dEc);
  }
}

TEST(ZyrMatlDBLookup, RebarWithAnEmptyNameIsTheCodesFirstGrade) {
  MatlDBProbe db;
  CString code("KS01(RC)"), empty, sd400("SD400"), bare("KS01"), cns("CNS(RC)");
  T_ZYR_MATL_REBAR v;
  ASSERT_EQ(db.GetRebarData(code, empty, v), 1);
  EXPECT_EQ(v.dFy, 240.0);
  ASSERT_EQ(db.GetRebarData(code, sd400, v), 1);
  EXPECT_EQ(v.dFy, 400.0);
  ASSERT_EQ(db.GetRebarData(cns, empty, v), 1);
  expectRel(v.dFy, 2400.0 * 0.0980665, 1e-12, "CNS SD24 in N/mm2");
  T_ZYR_MATL_REBAR untouched;
  EXPECT_EQ(db.GetRebarData(bare, empty, untouched), 0);
  EXPECT_EQ(untouched.dFy, 0.0);
}

TEST(ZyrMatlDBLookup, NameAndSubNameLists) {
  MatlDBProbe db;
  CArray<CString, CString&> list;
  CString bs04("BS04(S)"), gbCivil("GB-Civil(RC)"), en04("EN04(RC)"), none("XX(S)"), ks01("KS01(RC)"),
      ks("KS(RC)");
  db.GetSteelNameList(bs04, list);
  EXPECT_EQ(names(list), (std::vector<std::string>{"S275", "S355", "S460"}));
  db.GetConcreteNameList(gbCivil, list);
  EXPECT_EQ(names(list), (std::vector<std::string>{"15", "20", "25", "30", "40", "50", "60"}));
  db.GetRebarNameList(en04, list);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Class A", "Class B", "Class C"}));
  db.GetSteelNameList(none, list);
  EXPECT_EQ(list.GetSize(), 0);

  EXPECT_EQ(db.GetConcreteSubNameList(ks01, list), 2);
  EXPECT_EQ(names(list), (std::vector<std::string>{"KCI-2007", "KCI-2003"}));
  EXPECT_EQ(db.GetConcreteSubNameList(ks, list), 0);
  EXPECT_EQ(list.GetSize(), 0);
}

// Lookups and lists compare exactly; only the steel rebuild ignores case.
TEST(ZyrMatlDBLookup, CodesAndNamesAreCaseSensitive) {
  MatlDBProbe db;
  CString lower("ks(s)"), upper("KS(S)"), name("SS41"), lowerName("ss41");
  T_ZYR_MATL_STEEL v;
  EXPECT_EQ(db.GetSteelData(lower, name, v, 0), 0);
  EXPECT_EQ(db.GetSteelData(upper, lowerName, v, 0), 0);
  EXPECT_EQ(db.GetSteelData(upper, name, v, 0), 1);
  CArray<CString, CString&> list;
  db.GetSteelNameList(lower, list);
  EXPECT_EQ(list.GetSize(), 0);
}

// The Fahrenheit flag gives the thermal coefficient per degree Fahrenheit, 5/9 of the Celsius
// one, and nothing else changes.
TEST(ZyrMatlDBLookup, FahrenheitFlagScalesTheThermalCoefficientOnly) {
  MatlDBProbe db;
  CString rc("KS01(RC)"), c24("C24"), sub("KCI-2007"), code("EN(S)"), s235("S235");
  T_ZYR_MATL_CONCRETE c, f, fNew;
  ASSERT_EQ(db.GetConcreteData(rc, c24, c, 0), 1);
  ASSERT_EQ(db.GetConcreteData(rc, c24, f, 1), 1);
  EXPECT_DOUBLE_EQ(f.dAlpha, 5.555555555555557e-06);
  EXPECT_EQ(f.dEc, c.dEc);
  EXPECT_EQ(f.dPoisson, c.dPoisson);
  EXPECT_EQ(f.dWc, c.dWc);
  EXPECT_EQ(f.dMass, c.dMass);
  EXPECT_EQ(f.dFc, c.dFc);
  EXPECT_EQ(f.dFc07, c.dFc07);
  ASSERT_EQ(db.GetConcreteDataNew(rc, sub, c24, fNew, 1), 1);
  EXPECT_DOUBLE_EQ(fNew.dAlpha, 5.555555555555557e-06);

  T_ZYR_MATL_STEEL s, sf, sByUnit;
  ASSERT_EQ(db.GetSteelData(code, s235, s, 0), 1);
  ASSERT_EQ(db.GetSteelData(code, s235, sf, 1), 1);
  ASSERT_EQ(db.GetSteelDataByUnit(code, s235, 2, 0, sByUnit, 1), 1);
  EXPECT_DOUBLE_EQ(sf.dAlpha, 1.2e-05 * 5.0 / 9.0);
  EXPECT_EQ(sByUnit.dAlpha, sf.dAlpha);
  EXPECT_EQ(sf.dFy[0], s.dFy[0]);
}

// A record the list gained after the build is still found (by a walk), and the first of two
// equal grades wins.
TEST(ZyrMatlDBLookup, FirstMatchWinsAlsoForRecordsAddedAfterTheBuild) {
  MatlDBProbe db;
  T_ZYR_MATL_LIST_STEEL extra = db.m_arSteel[0];
  extra.Value.dFu = 1.0;
  db.m_arSteel.Add(extra);
  extra.strName = "EXTRA";
  db.m_arSteel.Add(extra);
  CString code("KS(S)"), name("SS41"), added("EXTRA");
  T_ZYR_MATL_STEEL v;
  ASSERT_EQ(db.GetSteelData(code, name, v, 0), 1);
  EXPECT_EQ(v.dFu, db.m_arSteel[0].Value.dFu);
  ASSERT_EQ(db.GetSteelData(code, added, v, 0), 1);
  EXPECT_EQ(v.dFu, 1.0);
}

// Edits that leave a list as long as it was at the build (one record removed and another
// appended, a record renamed in place) are seen too: what the list holds is found, what it no
// longer holds is not.
TEST(ZyrMatlDBLookup, EditsThatKeepTheListSizeAreSeen) {
  MatlDBProbe db;
  T_ZYR_MATL_LIST_STEEL extra = db.m_arSteel[db.m_arSteel.GetSize() - 1];
  extra.strName = "EXTRA";
  extra.Value.dFu = 1.0;
  db.m_arSteel.Add(extra);
  db.m_arSteel.RemoveAt(0);  // "SS41" of "KS(S)"
  CString steelCode = extra.strCode, added("EXTRA"), ksCode("KS(S)"), removed("SS41");
  T_ZYR_MATL_STEEL s;
  ASSERT_EQ(db.GetSteelData(steelCode, added, s, 0), 1);
  EXPECT_EQ(s.dFu, 1.0);
  EXPECT_EQ(db.GetSteelData(ksCode, removed, s, 0), 0);

  db.m_arConcrete[0].strName = "RENAMED";  // was "C15" of "KS01(RC)"
  CString concCode("KS01(RC)"), renamed("RENAMED"), former("C15");
  T_ZYR_MATL_CONCRETE c;
  ASSERT_EQ(db.GetConcreteData(concCode, renamed, c, 0), 1);
  EXPECT_EQ(c.dFc, 15.0);
  EXPECT_EQ(db.GetConcreteData(concCode, former, c, 0), 0);

  db.m_arRebar[0].strCode = "HOST(RC)";  // was "SD240" of "KS01(RC)"
  CString hostCode("HOST(RC)"), anyGrade;
  T_ZYR_MATL_REBAR r;
  ASSERT_EQ(db.GetRebarData(hostCode, anyGrade, r), 1);
  EXPECT_EQ(r.dFy, 240.0);
}

// The rebuild for one code matches it ignoring case, builds it in the stored unit (the unit of
// the concrete and rebar grades) and leaves the host's unit state alone.
TEST(ZyrMatlDBLookup, SteelRebuildForOneCode) {
  MatlDBProbe db(userUnits(2, 3));  // stored in kN and m
  const T_ZYR_UNIT_INDEX host = userUnits(0, 2);
  setHostUnit(db, host);
  T_ZYR_UNIT_INDEX previous, current;
  db.m_BaseUnit.GetUnitIndexPrevious(previous);
  db.m_BaseUnit.GetUnitIndexCurrent(current);
  const int nConcrete = db.m_arConcrete.GetSize(), nRebar = db.m_arRebar.GetSize();

  EXPECT_EQ(db.MakeMatlDataSTL("en05(s)"), 1);
  ASSERT_EQ(db.m_arSteel.GetSize(), 34);
  EXPECT_TRUE(db.m_arSteel[0].strCode == "EN05(S)");
  EXPECT_TRUE(db.m_arSteel[33].strName == "Y1860S7(15.7mm)");
  expectRel(db.m_arSteel[0].Value.dFy[0], 235000.0, 1e-12, "stored in kN/m2");
  EXPECT_TRUE(sameUnit(db.m_StoredUnit, userUnits(2, 3)));
  expectUnitState(db, previous, current);
  EXPECT_EQ(db.m_arConcrete.GetSize(), nConcrete);
  EXPECT_EQ(db.m_arRebar.GetSize(), nRebar);

  CString code("EN05(S)"), name("S355"), old("KS(S)"), ss41("SS41");
  T_ZYR_MATL_STEEL v;
  ASSERT_EQ(db.GetSteelData(code, name, v, 0), 1);
  expectRel(v.dFy[0], 355.0, 1e-12, "N/mm2");
  EXPECT_EQ(db.GetSteelData(old, ss41, v, 0), 0);

  EXPECT_EQ(db.MakeMatlDataSTL("ks(s)"), 1);
  ASSERT_EQ(db.m_arSteel.GetSize(), 51);
  ASSERT_EQ(db.GetSteelData(old, ss41, v, 0), 1);
  expectRel(v.dEs, 205939.65, 1e-12, "2100 tonf/cm2 in N/mm2");
}

// The unknown-code fault: the list used to be emptied and 1 answered. Now the code is checked
// first: the list stays, the assertion reports it, and the answer is 0.
TEST(ZyrMatlDBLookup, SteelRebuildRefusesAnUnknownCode) {
  MatlDBProbe db;
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(db.MakeMatlDataSTL("XX(S)"), 0);
  EXPECT_EQ(db.MakeMatlDataSTL("KS01(RC)"), 0);
  EXPECT_EQ(db.MakeMatlDataSTL(""), 0);
  EXPECT_EQ(asserts.count(), 3);
  EXPECT_EQ(db.m_arSteel.GetSize(), 596);
  CString code("UNI(S)"), name("FeG520");
  T_ZYR_MATL_STEEL v;
  EXPECT_EQ(db.GetSteelData(code, name, v, 0), 1);
  EXPECT_EQ(v.dFy[0], 255.0);
}

}  // namespace
