// Unit names by quantity kind and setting, and the special-character sets per nation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/base/ZyrBaseUnit.h"

namespace {

// Written as escaped UTF-8 bytes, so the comparison does not depend on how the compiler reads this
// source file.
const std::string kMiddleDot = "\xC2\xB7";  // U+00B7
const std::string kSup2 = "\xC2\xB2";       // U+00B2
const std::string kSup3 = "\xC2\xB3";       // U+00B3

// Turns a CString into a std::string for comparing and for readable failure messages.
std::string s(const CString& text) { return text.str(); }

// Takes indexes, not names: userUnits(2, 3) is metres and kilonewtons, in the order of the lists
// in LengthAndForceNamesAndIds. bUserUnit keeps its default, which selects user units.
T_ZYR_UNIT_INDEX userUnits(int length, int force) {
  T_ZYR_UNIT_INDEX unit;
  unit.nLengthUnit = length;
  unit.nForceUnit = force;
  return unit;
}

// Clearing bUserUnit lets nUnitSystem choose the units. The length and force members keep their
// defaults and have no effect on the names.
T_ZYR_UNIT_INDEX unitSystem(int system) {
  T_ZYR_UNIT_INDEX unit;
  unit.bUserUnit = 0;
  unit.nUnitSystem = system;
  return unit;
}

}  // namespace

// Reads the statics as loading left them, so it relies on earlier tests having returned to nation
// 1.
TEST(SpecialChar, FilledForKoreaAtLoad) {
  EXPECT_EQ(CZyrSpecialChar::IsInit(), 1);
  EXPECT_EQ(CZyrSpecialChar::m_nLanguage, 1u);
  EXPECT_EQ(s(CZyrSpecialChar::Getcs2Square()), kSup2);
  EXPECT_EQ(s(CZyrSpecialChar::GetcsMulSign()), kMiddleDot);
  // The three bytes are U+2074, superscript four. The sixth power below is spelt out as plain text
  // even in this set.
  EXPECT_EQ(s(CZyrSpecialChar::Getcs4Square()), "\xE2\x81\xB4");
  EXPECT_EQ(s(CZyrSpecialChar::Getcs6Square()), "^6");
  EXPECT_EQ(s(CZyrSpecialChar::GetcsAlpha()), "\xCE\xB1");
  EXPECT_EQ(s(CZyrSpecialChar::GetcsSigma()), "\xCF\x83");
  EXPECT_EQ(s(CZyrSpecialChar::GetcsDegree()), "\xCB\x9A");
  EXPECT_EQ(s(CZyrSpecialChar::GetcsMu()), "\xC2\xB8");
}

TEST(SpecialChar, SetsFollowTheNation) {
  zyrtest::LanguageGuard language;
  struct Case {
    unsigned nation;
    const char *mul, *sup2, *sup4, *alpha, *degree, *nu;
  };
  // The columns separate the kinds of set: 2 has signs but spelt-out Greek names, 4 has Greek
  // letters but bare digits for powers, and 3, 5 and 6 share one plain-text set.
  const Case cases[] = {
      {2, "\xC2\xB7", "\xC2\xB2", "^4", "Alpha", "Deg.", "Nu"},
      {4, "*", "2", "4", "\xCE\xB1", "\xC2\xB0", "Nu"},
      {5, "*", "^2", "^4", "Alpha", "Deg.", "Nu"},
      {3, "*", "^2", "^4", "Alpha", "Deg.", "Nu"},
      {6, "*", "^2", "^4", "Alpha", "Deg.", "Nu"},
      {1, "\xC2\xB7", "\xC2\xB2", "\xE2\x81\xB4", "\xCE\xB1", "\xCB\x9A", "\xCE\xBD"},
  };
  for (const Case& c : cases) {
    // One call changes the message language and refills the character set, so no separate
    // InitSpecialChar is needed.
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
  zyrtest::LanguageGuard language;
  // Held across the change of nation below: a reference to the static string would turn into "^3"
  // there.
  const CString held = CZyrSpecialChar::Getcs3Square();
  // The first argument is the nation and the second the output language. The characters follow the
  // nation: 5 gives "^3", whereas 2 would have given the superscript sign.
  CMsgDll::SetLanguage(5, 2);
  EXPECT_EQ(s(held), kSup3);
  EXPECT_EQ(s(CZyrSpecialChar::Getcs3Square()), "^3");
  EXPECT_EQ(CMsgDll::GetNation(), 5u);
  EXPECT_EQ(CMsgDll::GetOutLanguage(), 2u);
  // A request for the nation already held changes nothing.
  CZyrSpecialChar::m_cs3Square = "x";
  // The "x" written straight into the member is a marker. It survives because a request for the
  // current nation returns 1 without refilling; the request for nation 2 then overwrites it.
  EXPECT_EQ(CZyrSpecialChar::InitSpecialChar(5), 1);
  EXPECT_EQ(s(CZyrSpecialChar::Getcs3Square()), "x");
  EXPECT_EQ(CZyrSpecialChar::InitSpecialChar(2), 1);
  EXPECT_EQ(s(CZyrSpecialChar::Getcs3Square()), kSup3);
}

TEST(UnitName, LengthAndForceNamesAndIds) {
  // The position in each list is the unit's id, so the loops check both directions, id to name and
  // name to id.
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
  zyrtest::AssertRecorder asserts;
  // An index just past the end or below zero gives an empty name and one assertion, hence three in
  // all.
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName_Length(5)), "");
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName_Length(-1)), "");
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName_Force(6)), "");
  EXPECT_EQ(asserts.count(), 3);
  asserts.clear();
  // An unknown name is answered with a default id and an assertion: 2 (N) for forces, 0 (mm) for
  // lengths. A caller cannot tell the default from a real match by the id alone, as "N" also gives
  // 2.
  EXPECT_EQ(CZyrBaseUnit::Get_UnitID_Force("kips"), 2);  // the name is "kip"
  EXPECT_EQ(CZyrBaseUnit::Get_UnitID_Length("MM"), 0);   // names are case-sensitive
  EXPECT_EQ(CZyrBaseUnit::Get_UnitID_Length("ft"), 4);
  // Two, not three: "ft" is a known name and raises nothing.
  EXPECT_EQ(asserts.count(), 2);
}

TEST(UnitName, NamesOfKindsUnderUserUnits) {
  // A default-constructed index means user units with length 0 and force 2.
  const T_ZYR_UNIT_INDEX unit;  // mm and N
  struct Case {
    int kind;
    std::string name;
  };
  // Names are put together from the unit names and the nation's signs, without cancelling: kind 13
  // stays "N·mm/mm" although the lengths would divide out. Kind 31 carries its leading blank and
  // brackets as part of the name.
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
  // Numbers without a name, among them gaps inside the table and a negative one. Each gives an
  // empty text and exactly one assertion, so the recorder is cleared on every round.
  for (int kind : {36, 54, 3, 200, -5}) {
    asserts.clear();
    EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, kind)), "") << kind;
    EXPECT_EQ(asserts.count(), 1) << kind;
  }
}

TEST(UnitName, PressureNamesUnderUnitSystems) {
  // Under a unit system kind 102 can get a pressure name. System 1 measures it in kN and m, which
  // has the name KPa.
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(1), 102)), "KPa");
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(2), 102)), "kip/ft" + kSup2);
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(3), 102)), "tonf/m" + kSup2);
  // The same system can use another length for another kind: system 2 takes inches for kind 17 but
  // feet for kinds 18 and 102.
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(2), 17)), "kip/in" + kSup2);
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unitSystem(2), 18)), "kip/ft" + kSup3);
  // Pounds and inches would be "psi" under a unit system; user units keep the written-out form.
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(userUnits(3, 4), 102)), "lbf/in" + kSup2);
}

TEST(UnitName, NamesUseTheSpecialCharactersOfTheNation) {
  zyrtest::LanguageGuard language;
  const T_ZYR_UNIT_INDEX unit = userUnits(2, 3);
  // The signs are looked up on each call, so the same unit index gives a new name as soon as the
  // language changes.
  CMsgDll::SetOutLanguage(5);
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, 12)), "kN*m");
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, 17)), "kN/m^2");
  CMsgDll::SetOutLanguage(4);
  EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, 11)), "m4");
}

// Where a kind has both a plain power form and a factor, the two agree: the factor between
// metres/kilonewtons and millimetres/newtons is 1000^(length power) * 1000^(-force power).
TEST(UnitName, PowersOfKindsAgreeWithTheirFactors) {
  // The nines show that the outputs are written even when the answer is 0: kind 15 has no plain
  // power form, and both powers come back as 0.
  int force = 9, length = 9;
  EXPECT_EQ(CZyrBaseUnit::Get_UnitCombNum(15, force, length), 0);
  EXPECT_EQ(force, 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(CZyrBaseUnit::Get_UnitCombNum(44, force, length), 1);
  EXPECT_EQ(force, 0);
  EXPECT_EQ(length, -1);

  int found = 0;
  for (int kind = 0; kind <= 210; ++kind) {
    // Kind 44 has powers, checked above, but is left out of the comparison and so also out of the
    // count below.
    if (kind == 44 || !CZyrBaseUnit::Get_UnitCombNum(kind, force, length)) continue;
    ++found;
    const double factor = CZyrBaseUnit::Change_Factor(userUnits(0, 2), userUnits(2, 3), kind);
    // Each power enters with its own sign: length 1 and force 1 expect 1000 * 1000 = 1e6, length
    // -2 and force 1 expect 0.001.
    const double expected = std::pow(1000.0, length) * std::pow(1000.0, force);
    // Compared as a ratio, since the factors spread over many powers of ten and a fixed difference
    // would be too loose for some and too strict for others.
    EXPECT_NEAR(factor / expected, 1.0, 1e-12) << kind;
  }
  // Keeps the loop from passing with nothing compared. Giving another kind a power form, or taking
  // one away, changes this number.
  EXPECT_EQ(found, 24);
}

namespace {

// UTF-8 of one code point.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    // Two bytes hold 11 bits: U+00B2 gives C0 | 2 = C2 and 80 | 32 = B2, where 32 is hexadecimal.
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    // Three bytes hold 16 bits: U+2074 gives E2, 81 and B4. Code points above U+FFFF would need a
    // fourth byte, and the sets below use none.
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// One entry of a set: a character (by its Unicode code point) or a plain text.
struct Glyph {
  // Read only when text is null; otherwise the text is the entry and the code is ignored.
  char32_t code;
  const char* text;
  std::string bytes() const { return text ? std::string(text) : utf8(code); }
};

Glyph cp(char32_t code) { return {code, nullptr}; }
Glyph tx(const char* text) { return {0, text}; }

}  // namespace

// Every string of every set. The characters are those the Korean (949), Western (1252) and
// Japanese (932) code pages show for the bytes each set has always held: Korean A1 A4, A9 F7,
// A9 F8, A9 F9, A5 E1 ... A5 F5, A2 AA and A2 AC; Western B7, B2, B3; Japanese 83 BF ... 83 D3
// and 81 8B.
TEST(SpecialChar, EveryStringOfEverySet) {
  zyrtest::LanguageGuard language;
  using Getter = CString (*)();
  // The getters, the members and the rows of sets run in the same order and are tied by index
  // alone. A string added or moved in one has to be added or moved in all three, along with the
  // bound 17.
  const Getter getters[17] = {
      &CZyrSpecialChar::GetcsMulSign, &CZyrSpecialChar::Getcs2Square, &CZyrSpecialChar::Getcs3Square,
      &CZyrSpecialChar::Getcs4Square, &CZyrSpecialChar::Getcs6Square, &CZyrSpecialChar::GetcsAlpha,
      &CZyrSpecialChar::GetcsBeta,    &CZyrSpecialChar::GetcsGamma,   &CZyrSpecialChar::GetcsDelta,
      &CZyrSpecialChar::GetcsTheta,   &CZyrSpecialChar::GetcsRho,     &CZyrSpecialChar::GetcsSigma,
      &CZyrSpecialChar::GetcsPhi,     &CZyrSpecialChar::GetcsTau,     &CZyrSpecialChar::GetcsDegree,
      &CZyrSpecialChar::GetcsNu,      &CZyrSpecialChar::GetcsMu,
  };
  // The static members are compared as well as the getters, so a getter answering from somewhere
  // else would show up.
  const CString* const members[17] = {
      &CZyrSpecialChar::m_csMulSign, &CZyrSpecialChar::m_cs2Square, &CZyrSpecialChar::m_cs3Square,
      &CZyrSpecialChar::m_cs4Square, &CZyrSpecialChar::m_cs6Square, &CZyrSpecialChar::m_csAlpha,
      &CZyrSpecialChar::m_csBeta,    &CZyrSpecialChar::m_csGamma,   &CZyrSpecialChar::m_csDelta,
      &CZyrSpecialChar::m_csTheta,   &CZyrSpecialChar::m_csRho,     &CZyrSpecialChar::m_csSigma,
      &CZyrSpecialChar::m_csPhi,     &CZyrSpecialChar::m_csTau,     &CZyrSpecialChar::m_csDegree,
      &CZyrSpecialChar::m_csNu,      &CZyrSpecialChar::m_csMu,
  };
  // Columns: Korea, Western, Japan, any other nation.
  const Glyph sets[17][4] = {
      {cp(0x00B7), cp(0x00B7), tx("*"), tx("*")},              // multiplication sign
      {cp(0x00B2), cp(0x00B2), tx("2"), tx("^2")},             // superscript two
      {cp(0x00B3), cp(0x00B3), tx("3"), tx("^3")},             // superscript three
      {cp(0x2074), tx("^4"), tx("4"), tx("^4")},               // superscript four
      {tx("^6"), tx("^6"), tx("6"), tx("^6")},                 // sixth power
      {cp(0x03B1), tx("Alpha"), cp(0x03B1), tx("Alpha")},
      {cp(0x03B2), tx("Beta"), cp(0x03B2), tx("Beta")},
      {cp(0x03B3), tx("Gamma"), cp(0x03B3), tx("Gamma")},
      {cp(0x03B4), tx("Delta"), cp(0x03B4), tx("Delta")},
      {cp(0x03B8), tx("Theta"), cp(0x03B8), tx("Theta")},
      {cp(0x03C1), tx("Rho"), cp(0x03C1), tx("Rho")},
      {cp(0x03C3), tx("Sigma"), cp(0x03C3), tx("Sigma")},
      {cp(0x03C6), tx("Phi"), cp(0x03C6), tx("Phi")},
      {cp(0x03C4), tx("Tau"), cp(0x03C4), tx("Tau")},
      {cp(0x02DA), tx("Deg."), cp(0x00B0), tx("Deg.")},        // ring above; degree sign
      {cp(0x03BD), tx("Nu"), tx("Nu"), tx("Nu")},
      {cp(0x00B8), tx("Mu"), tx("Mu"), tx("Mu")},              // cedilla (A2 AC), not mu
  };
  // Maps a nation code to its column in sets. Codes 0 and 7 lie outside the six languages and fall
  // into the last column like 3, 5 and 6.
  struct Nation {
    unsigned code;
    int column;
  };
  // Korea last, so the set is refilled after every other one.
  const Nation nations[] = {{2, 1}, {4, 2}, {3, 3}, {5, 3}, {6, 3}, {0, 3}, {7, 3}, {4, 2}, {1, 0}};
  // No two neighbours in the list are equal, so every step within it really refills the set.
  // Nation 4 comes a second time to replace the fallback set left by 7.
  for (const Nation& n : nations) {
    // Called directly rather than through CMsgDll, which lets the test pass codes outside the
    // language table. Even those are answered with 1 and kept in m_nLanguage.
    EXPECT_EQ(CZyrSpecialChar::InitSpecialChar(n.code), 1);
    EXPECT_EQ(CZyrSpecialChar::m_nLanguage, n.code);
    for (int i = 0; i < 17; ++i) {
      const std::string expected = sets[i][n.column].bytes();
      EXPECT_EQ(s(getters[i]()), expected) << "string " << i << ", nation " << n.code;
      EXPECT_EQ(s(*members[i]), expected) << "string " << i << ", nation " << n.code;
    }
  }
  EXPECT_EQ(CZyrSpecialChar::IsInit(), 1);
}

// The name of every quantity kind under user units (cm, tonf), in the Korean set and in the
// plain-text set.
TEST(UnitName, EveryKindOfTheNameTable) {
  zyrtest::LanguageGuard language;
  struct Signs {
    unsigned nation;
    std::string x, p2, p3, p4, p6;
  };
  // These two sets differ in every sign but the sixth power, so a sign fixed in the name table
  // instead of taken from the set fails for one of them.
  const Signs signsOf[] = {
      {1, utf8(0x00B7), utf8(0x00B2), utf8(0x00B3), utf8(0x2074), "^6"},
      {5, "*", "^2", "^3", "^4", "^6"},
  };
  // Neither unit is the default, so a name built from default units would not match.
  const T_ZYR_UNIT_INDEX unit = userUnits(1, 1);
  const std::string F = "tonf", L = "cm";
  for (const Signs& g : signsOf) {
    CMsgDll::SetOutLanguage(g.nation);
    // Kinds listed together share one name. The table is rebuilt for each nation because the signs
    // are part of the names: kind 24 is "tonf/g·cm²" for nation 1 and "tonf/g*cm^2" for nation 5.
    const std::vector<std::pair<std::vector<int>, std::string>> table = {
        {{0}, ""},
        {{1, 101, 108}, L},
        {{2, 103, 105}, F},
        {{4}, "[deg]"},
        {{5}, "[rad]"},
        {{6}, "[T]"},
        {{9, 110}, L + g.p2},
        {{10, 106}, L + g.p3},
        {{11}, L + g.p4},
        {{12}, F + g.x + L},
        {{13}, F + g.x + L + "/" + L},
        {{14}, F + "/" + L},
        {{15}, F + g.x + L + "/[rad]"},
        {{16}, F + "/[rad]"},
        {{17, 104, 107}, F + "/" + L + g.p2},
        {{18}, F + "/" + L + g.p3},
        {{19}, "1/[T]"},
        {{20}, "sec"},
        {{21}, L + "/sec" + g.p2},
        {{22, 109, 201}, L + "/sec"},
        {{23}, F + "/g"},
        {{24}, F + "/g" + g.x + L + g.p2},
        {{25}, F + "/" + L + "/g"},
        {{26}, F + "/" + L + g.p2 + "/g"},
        {{27}, "[cps]"},
        {{28}, "1/sec"},
        {{29}, F + "/sec"},
        {{30}, F + g.x + L + "/sec"},
        {{31}, " [" + F + "/sec" + g.p2 + "]/sec"},
        {{32}, "rad/sec"},
        {{33}, L + g.p6},
        {{34}, "hour"},
        {{35}, "day"},
        {{48}, F + "/" + L + g.p3 + "/g"},
        {{102}, F + "/" + L + g.p2},  // user units: no pressure name
        {{202}, L + g.p2 + "/sec"},
        {{203}, L + g.p3 + "/sec"},
    };
    // Created anew for each nation. The zero expected below also covers kind 0, whose empty name
    // is a valid answer and not the asserted empty text of an unknown kind.
    zyrtest::AssertRecorder asserts;
    for (const auto& [kinds, name] : table)
      for (int kind : kinds)
        EXPECT_EQ(s(CZyrBaseUnit::Get_UnitName(unit, kind)), name) << "kind " << kind << ", nation " << g.nation;
    EXPECT_EQ(asserts.count(), 0);
  }
  CMsgDll::SetOutLanguage(1);
}

// Pressure names under a unit system: only the pairs with names of their own are renamed.
TEST(UnitName, PressureNameOfEveryPair) {
  struct Case {
    int force, length, userFlag;
    const char* name;  // null: force "/" length and the superscript two
  };
  // The pair and the flag decide together: force 4 with length 3 is "psi" when the flag is 0 and
  // "lbf/in²" when it is 1. Kip and feet have no name of their own, so they are written out even
  // with the flag at 0.
  const Case cases[] = {
      {2, 0, 0, "MPa"}, {3, 2, 0, "KPa"}, {2, 2, 0, "Pa"}, {4, 3, 0, "psi"}, {5, 3, 0, "ksi"}, {4, 4, 0, "psf"},
      {2, 0, 1, nullptr}, {3, 2, 1, nullptr}, {4, 3, 1, nullptr}, {5, 4, 0, nullptr}, {3, 0, 0, nullptr},
      {0, 1, 0, nullptr}, {1, 2, 0, nullptr}, {0, 2, 0, nullptr}, {2, 1, 0, nullptr},
  };
  // The using-declaration makes the inherited function public, so the test can call it with any
  // pair instead of going through a unit system.
  struct Probe : CZyrBaseUnit {
    using CZyrBaseUnit::Get_StrPressureUnit;
  };
  for (const Case& c : cases) {
    // The written-out form is built from the library's own names and its current superscript two,
    // so the test needs no particular nation to be set.
    const std::string expected = c.name ? std::string(c.name)
                                        : s(CZyrBaseUnit::Get_UnitName_Force(c.force)) + "/" +
                                              s(CZyrBaseUnit::Get_UnitName_Length(c.length)) +
                                              s(CZyrSpecialChar::Getcs2Square());
    EXPECT_EQ(s(Probe::Get_StrPressureUnit(c.force, c.length, c.userFlag)), expected)
        << c.force << "," << c.length << "," << c.userFlag;
  }
}
