// The material database object: construction, the design-code list, rebuilds, the unit state a
// build leaves, and the conversions of value blocks between unit settings.
#include <gtest/gtest.h>

#include <map>
#include <set>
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

TEST(ZyrMatlDB, ConstructionLeavesEveryListEmptyAndTheDefaults) {
  MatlDBProbe db{MatlDBProbe::Unbuilt{}};
  EXPECT_EQ(db.m_arDesignCode.GetSize(), 0);
  EXPECT_EQ(db.m_mapMatlType.GetCount(), 0);
  EXPECT_EQ(db.m_arSteel.GetSize(), 0);
  EXPECT_EQ(db.m_arConcrete.GetSize(), 0);
  EXPECT_EQ(db.m_arRebar.GetSize(), 0);
  EXPECT_EQ(db.m_dTol, 1e-7);
  EXPECT_TRUE(db.m_strRebarCodeRC == "KS01(RC)");
  EXPECT_TRUE(db.m_strRebarCodeSRC == "KS01(RC)");
  EXPECT_EQ(db.m_bRebarRC, 0);
  EXPECT_EQ(db.m_nRebarKindRC, 11);
  EXPECT_EQ(db.m_nRebarKindSRC, 0);

  T_ZYR_UNIT_INDEX previous, current;
  db.m_BaseUnit.GetUnitIndexPrevious(previous);
  db.m_BaseUnit.GetUnitIndexCurrent(current);
  EXPECT_TRUE(sameUnit(previous, userUnits(0, 2)));
  EXPECT_TRUE(sameUnit(current, userUnits(0, 2)));
}

TEST(ZyrMatlDB, DesignCodesAre25SteelThen18ConcreteInListOrder) {
  MatlDBProbe db;
  ASSERT_EQ(db.m_arDesignCode.GetSize(), 43);
  ASSERT_EQ(db.m_mapMatlType.GetCount(), 43);
  for (int i = 0; i < 43; ++i) {
    const T_ZYR_MATL_LIST_DESIGNCODE& entry = db.m_arDesignCode[i];
    EXPECT_EQ(entry.nType, 0);
    CString type;
    ASSERT_TRUE(db.m_mapMatlType.Lookup(entry.strCode, type)) << entry.strCode.GetString();
    EXPECT_TRUE(type == (i < 25 ? "S" : "C")) << i;
  }
  EXPECT_TRUE(db.m_arDesignCode[0].strCode == "KS09(S)");
  EXPECT_TRUE(db.m_arDesignCode[2].strCode == "KS(S)");
  EXPECT_TRUE(db.m_arDesignCode[24].strCode == "CNS(S)");
  EXPECT_TRUE(db.m_arDesignCode[25].strCode == "KS01(RC)");
  EXPECT_TRUE(db.m_arDesignCode[42].strCode == "CNS(RC)");

  CString type;
  EXPECT_FALSE(db.m_mapMatlType.Lookup("KS01", type));
  EXPECT_FALSE(db.m_mapMatlType.Lookup("ks(s)", type));
}

// The concrete codes of the list are exactly the codes that hold concrete and rebar grades.
TEST(ZyrMatlDB, ConcreteCodesOfTheListAreTheCodesOfTheGradeLists) {
  MatlDBProbe db;
  std::set<std::string> listed, concrete, rebar;
  for (int i = 25; i < db.m_arDesignCode.GetSize(); ++i) listed.insert(db.m_arDesignCode[i].strCode.GetString());
  for (int i = 0; i < db.m_arConcrete.GetSize(); ++i) concrete.insert(db.m_arConcrete[i].strCode.GetString());
  for (int i = 0; i < db.m_arRebar.GetSize(); ++i) rebar.insert(db.m_arRebar[i].strCode.GetString());
  EXPECT_EQ(listed.size(), 18u);
  EXPECT_EQ(concrete, listed);
  EXPECT_EQ(rebar, listed);
}

TEST(ZyrMatlDB, InitializeTwiceBuildsTheSameListsWithoutDuplicates) {
  MatlDBProbe db;
  const int nCodes = db.m_arDesignCode.GetSize();
  const int nConcrete = db.m_arConcrete.GetSize();
  const int nRebar = db.m_arRebar.GetSize();
  const T_ZYR_MATL_LIST_CONCRETE lastConcrete = db.m_arConcrete[nConcrete - 1];

  db.Initialize();
  EXPECT_EQ(db.m_arDesignCode.GetSize(), nCodes);
  EXPECT_EQ(db.m_mapMatlType.GetCount(), 43);
  EXPECT_EQ(db.m_arConcrete.GetSize(), nConcrete);
  EXPECT_EQ(db.m_arRebar.GetSize(), nRebar);

  std::set<std::pair<std::string, std::string>> seen;
  for (int i = 0; i < db.m_arConcrete.GetSize(); ++i)
    EXPECT_TRUE(seen.insert({db.m_arConcrete[i].strCode.GetString(), db.m_arConcrete[i].strName.GetString()}).second)
        << "duplicate concrete grade " << db.m_arConcrete[i].strName.GetString();
  const T_ZYR_MATL_LIST_CONCRETE& again = db.m_arConcrete[nConcrete - 1];
  EXPECT_TRUE(again.strCode == lastConcrete.strCode && again.strName == lastConcrete.strName);
  EXPECT_EQ(again.Value.dEc, lastConcrete.Value.dEc);
  EXPECT_EQ(db.MakeMatlData(), 1);
}

// A build leaves both indices of the unit object, and the stored unit, at the build unit, in
// whatever unit the last table was written in.
TEST(ZyrMatlDB, BuildLeavesTheUnitObjectAtTheStoredUnit) {
  for (const T_ZYR_UNIT_INDEX& build : {userUnits(0, 2), userUnits(2, 3), userUnits(1, 0), userUnits(3, 4)}) {
    MatlDBProbe db(build);
    T_ZYR_UNIT_INDEX previous, current;
    db.m_BaseUnit.GetUnitIndexPrevious(previous);
    db.m_BaseUnit.GetUnitIndexCurrent(current);
    EXPECT_TRUE(sameUnit(previous, build)) << build.nLengthUnit << " " << build.nForceUnit;
    EXPECT_TRUE(sameUnit(current, build));
    EXPECT_TRUE(sameUnit(db.m_StoredUnit, build));
  }
}

// A current index outside the unit tables has no conversion factors (the unit object answers 1
// for every kind), so each table was stored in its own writing unit: tonf/cm2 next to N/mm2 and
// ksi in one list, and a host that then set a real unit got 2100 as the modulus of "SS400" of
// "KS(S)". Such a build is now reported and made in N and mm, which becomes both indices.
TEST(ZyrMatlDB, BuildInAUnitWithoutFactorsIsMadeInNewtonsAndMillimetres) {
  const T_ZYR_UNIT_INDEX nmm = userUnits(0, 2);
  for (const T_ZYR_UNIT_INDEX& build : {userUnits(5, 2), userUnits(-1, 2), userUnits(0, 6), userUnits(0, -1)}) {
    const std::string what = std::to_string(build.nLengthUnit) + " " + std::to_string(build.nForceUnit);
    zyrtest::AssertRecorder asserts;
    MatlDBProbe db(build);
    EXPECT_GE(asserts.count(), 1) << what;
    EXPECT_TRUE(sameUnit(db.m_StoredUnit, nmm)) << what;
    T_ZYR_UNIT_INDEX previous, current;
    db.m_BaseUnit.GetUnitIndexPrevious(previous);
    db.m_BaseUnit.GetUnitIndexCurrent(current);
    EXPECT_TRUE(sameUnit(previous, nmm)) << what;
    EXPECT_TRUE(sameUnit(current, nmm)) << what;

    // 1 tonf/cm2 = 98.0665 N/mm2; 1 ksi = 4448.223 N / 645.16 mm2; 1 kgf/cm2 = 0.0980665 N/mm2.
    T_ZYR_MATL_STEEL ss400, a36;
    T_ZYR_MATL_CONCRETE c240;
    CString ks = "KS(S)", ksName = "SS400", astm = "ASTM(S)", astmName = "A36", ksrc = "KS(RC)", ksrcName = "C240";
    ASSERT_EQ(db.GetSteelData(ks, ksName, ss400, 0), 1) << what;
    ASSERT_EQ(db.GetSteelData(astm, astmName, a36, 0), 1) << what;
    ASSERT_EQ(db.GetConcreteData(ksrc, ksrcName, c240, 0), 1) << what;
    expectRel(ss400.dEs, 205939.65, 1e-12, what + " KS(S) SS400 Es");
    expectRel(a36.dFy[0], 36.0 * 4448.223 / 645.16, 1e-9, what + " ASTM(S) A36 Fy");
    expectRel(c240.dFc, 240.0 * 0.0980665, 1e-12, what + " KS(RC) C240 fc");
  }
}

// The build-unit fault: a build in kN and m used to leave N and mm (the last table's writing
// unit) as the previous index, so a conversion from the previous into the current index
// multiplied the stored kN/m2 once more by 1000. Now a stored value converts to itself, and a
// host that then switches the current index to N and mm gets N/mm2.
TEST(ZyrMatlDB, BuildInKilonewtonsAndMetresIsNotConvertedTwice) {
  const T_ZYR_UNIT_INDEX kNm = userUnits(2, 3);
  MatlDBProbe db(kNm);
  const T_ZYR_MATL_LIST_CONCRETE* c30 = db.concrete("EN04(RC)", "C30/37");
  const T_ZYR_MATL_LIST_REBAR* sd400 = db.rebar("KS01(RC)", "SD400");
  ASSERT_TRUE(c30 && sd400);
  // 30 N/mm2 = 30e6 N/m2 = 30000 kN/m2; 400 N/mm2 = 400000 kN/m2.
  expectRel(c30->Value.dFc, 30000.0, 1e-12, "stored fc");
  expectRel(sd400->Value.dFy, 400000.0, 1e-12, "stored fy");

  T_ZYR_MATL_CONCRETE value = c30->Value;
  CZyrMatlDB::ConvertUnit_ConcreteToCurrent(value, db.m_BaseUnit);
  expectRel(value.dFc, 30000.0, 1e-12, "fc through the unit object after the build");
  T_ZYR_MATL_REBAR bar = sd400->Value;
  CZyrMatlDB::ConvertUnit_RebarToCurrent(bar, db.m_BaseUnit);
  expectRel(bar.dFy, 400000.0, 1e-12, "fy through the unit object after the build");

  T_ZYR_UNIT_INDEX host = userUnits(0, 2);
  db.m_BaseUnit.SetUnitIndexCurrent(host);
  value = c30->Value;
  CZyrMatlDB::ConvertUnit_ConcreteToCurrent(value, db.m_BaseUnit);
  expectRel(value.dFc, 30.0, 1e-12, "fc in the host's N and mm");
  expectRel(value.dWc, 2.353596e-05, 1e-12, "Wc in the host's N and mm");
  EXPECT_TRUE(sameUnit(db.m_StoredUnit, kNm));
}

// Every stored value of a build in kgf and cm, kN and m or lbf and in is the value of the build
// in N and mm times the size of the N and mm unit of its kind in that setting, worked from the
// SI definitions; ratios and thermal coefficients never change.
TEST(ZyrMatlDB, StoredValuesScaleBySIFactorsInEveryBuildUnit) {
  const MatlDBProbe inN;
  const T_ZYR_UNIT_INDEX Nmm = userUnits(0, 2);
  for (const T_ZYR_UNIT_INDEX& build : {userUnits(1, 0), userUnits(2, 3), userUnits(3, 4)}) {
    const MatlDBProbe db(build);
    const double stress = stressFactor(build, Nmm, 2), weight = stressFactor(build, Nmm, 3),
                 mass = stressFactor(build, Nmm, 4);
    ASSERT_EQ(db.m_arConcrete.GetSize(), inN.m_arConcrete.GetSize());
    for (int i = 0; i < db.m_arConcrete.GetSize(); ++i) {
      const T_ZYR_MATL_CONCRETE& v = db.m_arConcrete[i].Value;
      const T_ZYR_MATL_CONCRETE& n = inN.m_arConcrete[i].Value;
      const std::string what = std::string(db.m_arConcrete[i].strCode.GetString()) + " " +
                               db.m_arConcrete[i].strName.GetString();
      expectRel(v.dEc, n.dEc * stress, 1e-12, what + " Ec");
      expectRel(v.dFc, n.dFc * stress, 1e-12, what + " fc");
      expectRel(v.dFc07, n.dFc07 * stress, 1e-12, what + " fc07");
      expectRel(v.dWc, n.dWc * weight, 1e-12, what + " Wc");
      expectRel(v.dMass, n.dMass * mass, 1e-12, what + " mass");
      EXPECT_EQ(v.dPoisson, n.dPoisson) << what;
      EXPECT_EQ(v.dAlpha, n.dAlpha) << what;
    }
    ASSERT_EQ(db.m_arRebar.GetSize(), inN.m_arRebar.GetSize());
    for (int i = 0; i < db.m_arRebar.GetSize(); ++i) {
      const T_ZYR_MATL_REBAR& v = db.m_arRebar[i].Value;
      const T_ZYR_MATL_REBAR& n = inN.m_arRebar[i].Value;
      const std::string what = db.m_arRebar[i].strName.GetString();
      expectRel(v.dFy, n.dFy * stress, 1e-12, what + " fy");
      expectRel(v.dEs, n.dEs * stress, 1e-12, what + " Es");
      expectRel(v.dWs, n.dWs * weight, 1e-12, what + " Ws");
    }
  }
}

// A build in one setting, converted into another through a unit object, equals a build in the
// other setting.
TEST(ZyrMatlDB, BuildConvertedToAnotherSettingEqualsABuildInIt) {
  const T_ZYR_UNIT_INDEX kgfcm = userUnits(1, 0), lbfin = userUnits(3, 4);
  const MatlDBProbe inKgf(kgfcm), inLbf(lbfin);
  CZyrBaseUnit unit;
  T_ZYR_UNIT_INDEX from = kgfcm, to = lbfin;
  unit.SetUnitIndexCurrent(from);
  unit.SetUnitIndexCurrent(to);  // previous kgf and cm, current lbf and in

  for (int i = 0; i < inKgf.m_arConcrete.GetSize(); ++i) {
    T_ZYR_MATL_CONCRETE v = inKgf.m_arConcrete[i].Value;
    CZyrMatlDB::ConvertUnit_ConcreteToCurrent(v, unit);
    const T_ZYR_MATL_CONCRETE& w = inLbf.m_arConcrete[i].Value;
    const std::string what = inKgf.m_arConcrete[i].strName.GetString();
    expectRel(v.dEc, w.dEc, 1e-12, what + " Ec");
    expectRel(v.dWc, w.dWc, 1e-12, what + " Wc");
    expectRel(v.dMass, w.dMass, 1e-12, what + " mass");
    expectRel(v.dFc, w.dFc, 1e-12, what + " fc");
    expectRel(v.dFc07, w.dFc07, 1e-12, what + " fc07");
    EXPECT_EQ(v.dPoisson, w.dPoisson);
    EXPECT_EQ(v.dAlpha, w.dAlpha);
  }
  for (int i = 0; i < inKgf.m_arRebar.GetSize(); ++i) {
    T_ZYR_MATL_REBAR v = inKgf.m_arRebar[i].Value;
    CZyrMatlDB::ConvertUnit_RebarToCurrent(v, unit);
    const T_ZYR_MATL_REBAR& w = inLbf.m_arRebar[i].Value;
    expectRel(v.dFy, w.dFy, 1e-12, "fy");
    expectRel(v.dEs, w.dEs, 1e-12, "Es");
    expectRel(v.dWs, w.dWs, 1e-12, "Ws");
  }
}

// The unit system keeps the pound-force at 0.45359251120413185 kgf: 4.448223 N, within 4e-7 of
// the international 4.4482216152605 N, which is what the lbf factors above rest on.
TEST(ZyrMatlDB, PoundForceOfTheUnitSystem) {
  const double newtonsPerLbf = 1.0 / CZyrBaseUnit::Change_Ffor(4, 2);
  expectRel(newtonsPerLbf, 4.448223, 1e-12, "lbf in N");
  EXPECT_NEAR(newtonsPerLbf / 4.4482216152605, 1.0, 4e-7);
}
// Steel block with the previous setting kN and m and the current N and mm: stresses scale by
// the size of N/mm2 in kN/m2, unit weights by that of N/mm3 in kN/m3, and ratios not at all.
TEST(ZyrMatlDB, SteelBlockConvertsBetweenPreviousAndCurrent) {
  CZyrBaseUnit unit;
  T_ZYR_UNIT_INDEX kNm = userUnits(2, 3), Nmm = userUnits(0, 2);
  unit.SetUnitIndexCurrent(Nmm);
  unit.SetUnitIndexPrevious(kNm);

  T_ZYR_MATL_STEEL v;
  v.dEs = 210000.0;
  v.dPoisson = 0.3;
  v.dAlpha = 1.2e-05;
  v.dWs = 7.698e-05;
  v.dMass = 7.698e-05 / 9806.65;
  v.dFu = 400.0;
  for (int i = 0; i < 6; ++i) v.dFy[i] = 245.0 - 10.0 * i;
  v.dFta[0] = 160.0;
  v.dFyAllow = 240.0;
  v.dFva[2] = 90.0;
  const T_ZYR_MATL_STEEL original = v;

  CZyrMatlDB::ConvertUnit_SteelToPrevious(v, unit);
  const double stress = stressFactor(kNm, Nmm, 2);  // 1000
  expectRel(v.dEs, 210000.0 * 1000.0, 1e-12, "Es");
  expectRel(v.dWs, 76.98, 1e-12, "Ws");
  expectRel(v.dMass, original.dMass * stressFactor(kNm, Nmm, 4), 1e-12, "mass");
  expectRel(v.dFu, 400.0 * stress, 1e-12, "Fu");
  for (int i = 0; i < 6; ++i) expectRel(v.dFy[i], original.dFy[i] * stress, 1e-12, "Fy");
  expectRel(v.dFta[0], 160.0 * stress, 1e-12, "Fta");
  EXPECT_EQ(v.dFta[1], 0.0);
  expectRel(v.dFyAllow, 240.0 * stress, 1e-12, "FyAllow");
  expectRel(v.dFva[2], 90.0 * stress, 1e-12, "Fva");
  EXPECT_EQ(v.dPoisson, 0.3);
  EXPECT_EQ(v.dAlpha, 1.2e-05);

  CZyrMatlDB::ConvertUnit_SteelToCurrent(v, unit);
  expectRel(v.dEs, 210000.0, 1e-14, "Es back");
  expectRel(v.dWs, 7.698e-05, 1e-14, "Ws back");
  expectRel(v.dMass, original.dMass, 1e-14, "mass back");
  for (int i = 0; i < 6; ++i) expectRel(v.dFy[i], original.dFy[i], 1e-14, "Fy back");
}

TEST(ZyrMatlDB, ConversionBetweenEqualSettingsChangesNothing) {
  CZyrBaseUnit unit;
  T_ZYR_UNIT_INDEX kgfcm = userUnits(1, 0);
  unit.SetUnitIndexCurrent(kgfcm);
  unit.SetUnitIndexPrevious(kgfcm);
  T_ZYR_MATL_CONCRETE c;
  c.dEc = 250000.0;
  c.dPoisson = 0.167;
  c.dAlpha = 1e-05;
  c.dWc = 0.0024;
  c.dMass = 0.0024 / 980.665;
  c.dFc = 240.0;
  c.dFc07 = 0.7 * 240.0;
  T_ZYR_MATL_CONCRETE a = c, b = c;
  CZyrMatlDB::ConvertUnit_ConcreteToPrevious(a, unit);
  CZyrMatlDB::ConvertUnit_ConcreteToCurrent(b, unit);
  for (const T_ZYR_MATL_CONCRETE* v : {&a, &b}) {
    EXPECT_EQ(v->dEc, c.dEc);
    EXPECT_EQ(v->dWc, c.dWc);
    EXPECT_EQ(v->dMass, c.dMass);
    EXPECT_EQ(v->dFc, c.dFc);
    EXPECT_EQ(v->dFc07, c.dFc07);
  }
  T_ZYR_MATL_REBAR r;
  r.dFy = 4000.0;
  r.dEs = 2000000.0;
  r.dWs = 0.00785;
  CZyrMatlDB::ConvertUnit_RebarToCurrent(r, unit);
  EXPECT_EQ(r.dFy, 4000.0);
  EXPECT_EQ(r.dEs, 2000000.0);
  EXPECT_EQ(r.dWs, 0.00785);
}

TEST(ZyrMatlDB, RecordsStartEmptyAndCopyAsAWhole) {
  T_ZYR_MATL_LIST_CONCRETE a;
  EXPECT_TRUE(a.strCode.IsEmpty() && a.strName.IsEmpty());
  EXPECT_EQ(a.arSubName.GetSize(), 0);
  EXPECT_EQ(a.Value.dEc, 0.0);
  EXPECT_EQ(a.Value.dFc07, 0.0);

  T_ZYR_MATL_LIST_CONCRETE source;
  source.strCode = "KS01(RC)";
  source.strName = "C24";
  CString s1("KCI-2007"), s2("KCI-2003");
  source.arSubName.Add(s1);
  source.arSubName.Add(s2);
  source.Value.dFc = 24.0;
  CString old("old");
  a.arSubName.Add(old);
  a.arSubName.Add(old);
  a.arSubName.Add(old);
  a = source;
  ASSERT_EQ(a.arSubName.GetSize(), 2);
  EXPECT_TRUE(a.arSubName[0] == "KCI-2007" && a.arSubName[1] == "KCI-2003");
  EXPECT_TRUE(a.strCode == "KS01(RC)" && a.strName == "C24");
  EXPECT_EQ(a.Value.dFc, 24.0);
  a.Initialize();
  EXPECT_EQ(a.arSubName.GetSize(), 0);
  EXPECT_EQ(a.Value.dFc, 0.0);

  T_ZYR_MATL_LIST_DESIGNCODE code, copy;
  code.strCode = "KS(S)";
  code.nType = 5;
  copy = code;
  EXPECT_TRUE(copy.strCode == "KS(S)");
  EXPECT_EQ(copy.nType, 5);

  T_ZYR_MATL_STEEL steel;
  EXPECT_EQ(steel.dFy[5], 0.0);
  EXPECT_EQ(steel.dFva[2], 0.0);
  _ZYRBASE_REBAR_DATA size;
  EXPECT_EQ(size.nOrb, 0);
  EXPECT_EQ(size.dOutDia, 0.0);
}

}  // namespace
