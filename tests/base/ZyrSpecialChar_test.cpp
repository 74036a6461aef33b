// Unit names by quantity kind and setting, and the special-character sets per nation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/base/ZyrBaseUnit.h"
#include "zyrbase/base/ZyrSpecialChar.h"

namespace {

// The expected characters are spelled as UTF-8 bytes, so the comparisons do not depend on how this
// source is encoded.
const std::string kMiddleDot = "\xC2\xB7";  // U+00B7
const std::string kSup2 = "\xC2\xB2";       // U+00B2
const std::string kSup3 = "\xC2\xB3";       // U+00B3

std::string s(const CString& text) { return text.str(); }

// The indices are positions in the name lists of LengthAndForceNamesAndIds: (2, 3) is m and kN.
// bUserUnit keeps its default, which must select user units for these two fields to count.
T_ZYR_UNIT_INDEX userUnits(int length, int force) {
  T_ZYR_UNIT_INDEX unit;
  unit.nLengthUnit = length;
  unit.nForceUnit = force;
  return unit;
}

// Clearing bUserUnit lets nUnitSystem decide the names. The length and force fields stay at their
// defaults.
T_ZYR_UNIT_INDEX unitSystem(int system) {
  T_ZYR_UNIT_INDEX unit;
  unit.bUserUnit = 0;
  unit.nUnitSystem = system;
  return unit;
}

}  // namespace

// Nothing here selects a nation, so the test holds only while nation 1 is the current one.
TEST(SpecialChar, FilledForKoreaAtLoad) {
  EXPECT_EQ(CZyrSpecialChar::IsInit(), 1);
  EXPECT_EQ(CZyrSpecialChar::m_nLanguage, 1u);
  EXPECT_EQ(s(CZyrSpecialChar::Getcs2Square()), kSup2);
  EXPECT_EQ(s(CZyrSpecialChar::GetcsMulSign()), kMiddleDot);
  EXPECT_EQ(s(CZyrSpecialChar::Getcs4Square()), "\xE2\x81\xB4");
  EXPECT_EQ(s(CZyrSpecialChar::Getcs6Square()), "^6");
  EXPECT_EQ(s(CZyrSpecialChar::GetcsAlpha()), "\xCE\xB1");
  EXPECT_EQ(s(CZyrSpecialChar::GetcsSigma()), "\xCF\x83");
  EXPECT_EQ(s(CZyrSpecialChar::GetcsDegree()), "\xCB\x9A");
  EXPECT_EQ(s(CZyrSpecialChar::GetcsMu()), "\xC2\xB8");
}

TEST(SpecialChar, SetsFollowTheNation) {
  struct Case {
    unsigned nation;
    const char *mul, *sup2, *sup4, *alpha, *degree, *nu;
  };
  // Nations 5, 3 and 6 share the same six strings, so for 3 and 6 only the m_nLanguage check shows
  // that the switch happened. Nation 1 comes last, which proves that the symbols return after the
  // plain-text sets and leaves its set in place.
  const Case cases[] = {
      {2, "\xC2\xB7", "\xC2\xB2", "^4", "Alpha", "Deg.", "Nu"},
      {4, "*", "2", "4", "\xCE\xB1", "\xC2\xB0", "Nu"},
      {5, "*", "^2", "^4", "Alpha", "Deg.", "Nu"},
      {3, "*", "^2", "^4", "Alpha", "Deg.", "Nu"},
      {6, "*", "^2", "^4", "Alpha", "Deg.", "Nu"},
      {1, "\xC2\xB7", "\xC2\xB2", "\xE2\x81\xB4", "\xCE\xB1", "\xCB\x9A", "\xCE\xBD"},
  };
  for (const Case& c : cases) {
    CMsgDll::SetOutLanguage(c.nation);
    EXPECT_EQ(CZyrSpecialChar::m_nLanguage, c.nation);
    EXPECT_EQ(s(CZyrSpecialChar::GetcsMulSign()), c.mul) << c.nation;
    EXPECT_EQ(s(CZyrSpecialChar::Getcs2Square()), c.sup2) << c.nation;
    EXPECT_EQ(s(CZyrSpecialChar::Getcs4Square()), c.sup4) << c.nation;
    EXPECT_EQ(s(CZyrSpecialChar::GetcsAlpha()), c.alpha) << c.nation;
    EXPECT_EQ(s(CZyrSpecialChar::GetcsDegree()), c.degree) << c.nation;
    EXPECT_EQ(s(CZyrSpecialChar::GetcsNu()), c.nu) << c.nation;
  }
  EXPECT_EQ(CZyrSpecialChar::IsInit(), 1);
}

TEST(SpecialChar, HandedOutStringsAreCopies) {
  const CString held = CZyrSpecialChar::Getcs3Square();
  // The two arguments differ on purpose: "^3" belongs to nation 5, while nation 2 has the
  // superscript. The set therefore follows the first argument here, not the output language.
  CMsgDll::SetLanguage(5, 2);
  EXPECT_EQ(s(held), kSup3);
  EXPECT_EQ(s(CZyrSpecialChar::Getcs3Square()), "^3");
  EXPECT_EQ(CMsgDll::GetNation(), 5u);
  EXPECT_EQ(CMsgDll::GetOutLanguage(), 2u);
  // A request for the nation already held changes nothing.
  CZyrSpecialChar::m_cs3Square = "x";
  EXPECT_EQ(CZyrSpecialChar::InitSpecialChar(5), 1);
  EXPECT_EQ(s(CZyrSpecialChar::Getcs3Square()), "x");
  // InitSpecialChar answers 1 whether or not it refills, so only the text tells the cases apart:
  // the planted "x" survives the call for 5 and is replaced by this one.
  EXPECT_EQ(CZyrSpecialChar::InitSpecialChar(2), 1);
  EXPECT_EQ(s(CZyrSpecialChar::Getcs3Square()), kSup3);
}

TEST(UnitName, LengthAndForceNamesAndIds) {
  const char* const lengths[] = {"mm", "cm", "m", "in", "ft"};
  const char* const forces[] = {"kgf", "tonf", "N", "kN", "lbf", "kip"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName_Length(i)), lengths[i]);
    EXPECT_EQ(CZyrBaseUnit::Get_UnitID_Length(lengths[i]), i);
  }
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName_Force(i)), forces[i]);
    EXPECT_EQ(CZyrBaseUnit::Get_UnitID_Force(forces[i]), i);
  }
  // The recorder starts after the valid lookups, so its count covers just the three out-of-range
  // indices.
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName_Length(5)), "");
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName_Length(-1)), "");
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName_Force(6)), "");
  EXPECT_EQ(asserts.count(), 3);
  asserts.clear();
  // An unknown name asserts and falls back to an id, 2 (N) for force and 0 (mm) for length. "ft"
  // is known, so three lookups give two asserts.
  EXPECT_EQ(CZyrBaseUnit::Get_UnitID_Force("kips"), 2);  // the name is "kip"
  EXPECT_EQ(CZyrBaseUnit::Get_UnitID_Length("MM"), 0);   // names are case-sensitive
  EXPECT_EQ(CZyrBaseUnit::Get_UnitID_Length("ft"), 4);
  EXPECT_EQ(asserts.count(), 2);
}

TEST(UnitName, NamesOfKindsUnderUserUnits) {
  const T_ZYR_UNIT_INDEX unit;  // mm and N
  struct Case {
    int kind;
    std::string name;
  };
  // The expected names are built from nation 1's symbols. That set has a superscript for the
  // fourth power but "^6" for the sixth, hence the plain "mm^6" of kind 33.
  const Case cases[] = {
      {0, ""},
      {1, "mm"},
      {2, "N"},
      {4, "[deg]"},
      {9, "mm" + kSup2},
      {10, "mm" + kSup3},
      {11, "mm\xE2\x81\xB4"},
      {12, "N" + kMiddleDot + "mm"},
      {13, "N" + kMiddleDot + "mm/mm"},
      {15, "N" + kMiddleDot + "mm/[rad]"},
      {17, "N/mm" + kSup2},
      {18, "N/mm" + kSup3},
      {21, "mm/sec" + kSup2},
      {24, "N/g" + kMiddleDot + "mm" + kSup2},
      {26, "N/mm" + kSup2 + "/g"},
      {31, " [N/sec" + kSup2 + "]/sec"},
      {33, "mm^6"},
      {48, "N/mm" + kSup3 + "/g"},
      {102, "N/mm" + kSup2},  // user units: no pressure name
      {203, "mm" + kSup3 + "/sec"},
  };
  for (const Case& c : cases) EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, c.kind)), c.name) << c.kind;

  zyrtest::AssertRecorder asserts;
  for (int kind : {36, 54, 3, 200, -5}) {
    // Clearing for each kind ties exactly one assert to each refused kind; a running total could
    // hide one kind asserting twice and another not at all.
    asserts.clear();
    EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, kind)), "") << kind;
    EXPECT_EQ(asserts.count(), 1) << kind;
  }
}

TEST(UnitName, PressureNamesUnderUnitSystems) {
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(1), 102)), "KPa");
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(2), 102)), "kip/ft" + kSup2);
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(3), 102)), "tonf/m" + kSup2);
  // One system can use different lengths for different kinds: system 2 gives inches for kind 17
  // but feet for 18 and 102. User units apply their one length throughout, as in the lbf/in case
  // below.
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(2), 17)), "kip/in" + kSup2);
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(2), 18)), "kip/ft" + kSup3);
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(userUnits(3, 4), 102)), "lbf/in" + kSup2);
}

TEST(UnitName, NamesUseTheSpecialCharactersOfTheNation) {
  const T_ZYR_UNIT_INDEX unit = userUnits(2, 3);
  // The same unit is named before and after each switch, so names must be put together from the
  // current set at the time of the call. A cached name would fail here.
  CMsgDll::SetOutLanguage(5);
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, 12)), "kN*m");
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, 17)), "kN/m^2");
  CMsgDll::SetOutLanguage(4);
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, 11)), "m4");
}

// Where a kind has both a plain power form and a factor, the two agree: the factor between
// metres/kilonewtons and millimetres/newtons is 1000^(length power) * 1000^(-force power).
TEST(UnitName, PowersOfKindsAgreeWithTheirFactors) {
  // Starting from 9 shows that a kind without a power form still has both outputs overwritten with
  // 0.
  int force = 9, length = 9;
  EXPECT_EQ(CZyrBaseUnit::Get_UnitCombNum(15, force, length), 0);
  EXPECT_EQ(force, 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(CZyrBaseUnit::Get_UnitCombNum(44, force, length), 1);
  EXPECT_EQ(force, 0);
  EXPECT_EQ(length, -1);

  int found = 0;
  for (int kind = 0; kind <= 210; ++kind) {
    // Kind 44 has its powers checked above and stays out of the factor comparison, so it is not
    // part of the count below either.
    if (kind == 44 || !CZyrBaseUnit::Get_UnitCombNum(kind, force, length)) continue;
    ++found;
    const double factor = CZyrBaseUnit::Change_Factor(userUnits(0, 2), userUnits(2, 3), kind);
    // For a force power of 1 and a length power of -2 this is 1000^-2 * 1000 = 0.001, the number
    // of N/mm2 in one kN/m2.
    const double expected = std::pow(1000.0, length) * std::pow(1000.0, force);
    // The ratio is compared with 1 because the factors span many orders of magnitude, where one
    // absolute tolerance would be too loose for the small and too strict for the large.
    EXPECT_NEAR(factor / expected, 1.0, 1e-12) << kind;
  }
  // Without this count the loop would pass even if every kind were skipped. Giving another kind up
  // to 210 a power form changes the number.
  EXPECT_EQ(found, 24);
}
