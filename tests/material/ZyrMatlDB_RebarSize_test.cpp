// Rebar sizes: the eight families against the published bar standards in several unit
// settings, the rebuild and its refusal of units outside the factor tables, and the lookups by
// key, bar name and bar number.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/material/MatlDBProbe.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/material/ZyrBaseLib.h"

using matltest::expectRel;
using matltest::kMetres;
using matltest::kNewtons;

namespace {

using RebarMap = CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&>;

// Opens the family maps and their conversion to the tests.
class RebarProbe : public CZyrMatlDB {
 public:
  using CZyrMatlDB::Convert_RebarDataByCodeUnit;
  using CZyrMatlDB::m_bRebarRC;

  struct Unbuilt {};
  RebarProbe() { Initialize(); }
  explicit RebarProbe(Unbuilt) {}

  RebarMap& map(int nFamily) {
    switch (nFamily) {
      case 11: return m_mapRebar11;
      case 12: return m_mapRebar12;
      case 21: return m_mapRebar21;
      case 31: return m_mapRebar31;
      case 32: return m_mapRebar32;
      case 33: return m_mapRebar33;
      case 41: return m_mapRebar41;
      default: return m_mapRebar51;
    }
  }
};

struct Family {
  int nId;
  const char* code;  // a concrete code that uses the family
  int nCount;
};

constexpr Family kFamilies[] = {
    {11, "KS01(RC)", 15}, {12, "CNS(RC)", 13}, {21, "ASTM(RC)", 11}, {31, "BS(RC)", 14},
    {32, "IS(RC)", 13},   {33, "UNI(RC)", 17}, {41, "GB(RC)", 16},   {51, "CSA(RC)", 8},
};

// Every size of every family, as (family, key) -> record.
std::vector<std::vector<_ZYRBASE_REBAR_DATA>> snapshot(RebarProbe& db) {
  std::vector<std::vector<_ZYRBASE_REBAR_DATA>> all;
  for (const Family& f : kFamilies) {
    std::vector<_ZYRBASE_REBAR_DATA> sizes;
    RebarMap& map = db.map(f.nId);
    for (int key = 1; key <= map.GetCount(); ++key) {
      _ZYRBASE_REBAR_DATA d;
      EXPECT_TRUE(map.Lookup(key, d)) << f.nId << " " << key;
      sizes.push_back(d);
    }
    all.push_back(sizes);
  }
  return all;
}

void expectSame(const _ZYRBASE_REBAR_DATA& a, const _ZYRBASE_REBAR_DATA& b, const std::string& what) {
  EXPECT_EQ(a.nOrb, b.nOrb) << what;
  EXPECT_EQ(a.dWeight, b.dWeight) << what;
  EXPECT_EQ(a.dDia, b.dDia) << what;
  EXPECT_EQ(a.dArea, b.dArea) << what;
  EXPECT_EQ(a.dOutDia, b.dOutDia) << what;
}

void expectZero(const _ZYRBASE_REBAR_DATA& d, const std::string& what) {
  expectSame(d, _ZYRBASE_REBAR_DATA(), what);
}

// A bar of a published standard: diameter and outer diameter in mm, area in mm2, mass in kg/m
// (lb/ft for the ASTM bars).
struct PublishedBar {
  const char* code;
  const char* name;
  int nOrb;
  double dDiaMm;
  double dAreaMm2;
  double dMass;
  double dOutDiaMm;
};

constexpr double kKgPerLb = 0.45359237;  // exact
constexpr double kMmPerFt = 304.8;       // exact
constexpr double kG = 9.80665;           // N per kgf, exact

const PublishedBar kPublished[] = {
    // ASTM A615: #4 0.500 in, 0.20 in2, 0.668 lb/ft; #8 1.000 in, 0.79 in2, 2.670 lb/ft;
    // #18 2.257 in, 4.00 in2, 13.60 lb/ft.
    {"ASTM(RC)", "#4", 4, 0.5 * 25.4, 0.20 * 645.16, 0.668, 0.5 * 25.4},
    {"ASTM(RC)", "#8", 8, 1.0 * 25.4, 0.79 * 645.16, 2.670, 1.0 * 25.4},
    {"ASTM(RC)", "#18", 18, 2.257 * 25.4, 4.00 * 645.16, 13.60, 2.257 * 25.4},
    // CSA G30.18: 10M 11.3 mm, 100 mm2, 0.785 kg/m; 55M 56.4 mm, 2500 mm2, 19.625 kg/m.
    {"CSA(RC)", "10M", 10, 11.3, 100.0, 0.785, 11.3},
    {"CSA(RC)", "55M", 55, 56.4, 2500.0, 19.625, 56.4},
    // KS D 3504 / JIS G 3112: D13 12.7 mm, 126.7 mm2, 0.995 kg/m, 14 mm over the ribs;
    // D25 25.4 mm, 506.7 mm2, 3.98 kg/m, 28 mm.
    {"KS01(RC)", "D13", 13, 12.7, 126.7, 0.995, 14.0},
    {"JIS(RC)", "D25", 25, 25.4, 506.7, 3.98, 28.0},
    // GB 1499: d16 16 mm, 201.1 mm2, 1.58 kg/m.
    {"GB(RC)", "d16", 16, 16.0, 201.1, 1.58, 16.0},
    // BS 4449: P16 16 mm, 201.06 mm2, 1.578 kg/m.
    {"BS(RC)", "P16", 16, 16.0, 201.06, 1.578, 16.0},
};

// Weight per length of a published bar in N/mm.
double weightNPerMm(const PublishedBar& bar) {
  const bool bImperial = bar.name[0] == '#';
  return bImperial ? bar.dMass * kKgPerLb * kG / kMmPerFt : bar.dMass * kG / 1000.0;
}

// The database keeps the pound-force at 4.448223 N, 3.1e-7 above the definition.
constexpr double kLbfTol = 4e-7;

// Sizes in a unit setting (length index, force index) against the standards: lengths scale by
// millimetres per unit, areas by its square, weights by newtons per unit and unit per mm.
void expectPublishedIn(int nLength, int nForce) {
  RebarProbe db;
  db.Create_RebarData(nLength, nForce, 1, 1, 1);
  const double perMm = 0.001 / kMetres[nLength];
  const double weightFactor = (1.0 / kNewtons[nForce]) / perMm;
  for (const PublishedBar& bar : kPublished) {
    const std::string what = std::string(bar.name) + " in " + std::to_string(nLength) + "/" + std::to_string(nForce);
    db.SetConcCode(bar.code);
    const _ZYRBASE_REBAR_DATA d = db.Get_RebarData(CString(bar.name));
    EXPECT_EQ(d.nOrb, bar.nOrb) << what;
    expectRel(d.dDia, bar.dDiaMm * perMm, 1e-12, what + " dia");
    expectRel(d.dArea, bar.dAreaMm2 * perMm * perMm, 1e-12, what + " area");
    expectRel(d.dOutDia, bar.dOutDiaMm * perMm, 1e-12, what + " outer dia");
    expectRel(d.dWeight, weightNPerMm(bar) * weightFactor, kLbfTol, what + " weight");
  }
}

TEST(ZyrMatlDBRebarSize, PublishedBarsInNewtonsAndMillimetres) { expectPublishedIn(0, 2); }
TEST(ZyrMatlDBRebarSize, PublishedBarsInKilogramForceAndCentimetres) { expectPublishedIn(1, 0); }
TEST(ZyrMatlDBRebarSize, PublishedBarsInKilonewtonsAndMetres) { expectPublishedIn(2, 3); }
TEST(ZyrMatlDBRebarSize, PublishedBarsInPoundsAndInches) { expectPublishedIn(3, 4); }
TEST(ZyrMatlDBRebarSize, PublishedBarsInKipsAndFeet) { expectPublishedIn(4, 5); }

// The values the conversion gives when each factor is applied in the order of the tables.
TEST(ZyrMatlDBRebarSize, StoredValuesKeepTheirLastBits) {
  RebarProbe db;
  _ZYRBASE_REBAR_DATA d;
  int key = 2;
  ASSERT_TRUE(db.map(11).Lookup(key, d));  // D10
  EXPECT_EQ(d.nOrb, 10);
  EXPECT_EQ(d.dWeight, 0.005491724000000001);
  EXPECT_DOUBLE_EQ(d.dDia, 9.53);
  EXPECT_DOUBLE_EQ(d.dArea, 71.33);
  EXPECT_DOUBLE_EQ(d.dOutDia, 11.0);
  ASSERT_TRUE(db.map(21).Lookup(key, d));  // #4
  EXPECT_EQ(d.dWeight, 0.009748730196850394);
  EXPECT_DOUBLE_EQ(d.dDia, 12.7);
  EXPECT_DOUBLE_EQ(d.dArea, 129.032);
  key = 6;
  ASSERT_TRUE(db.map(31).Lookup(key, d));  // P10
  EXPECT_EQ(d.dWeight, 0.006050703049999999);
  EXPECT_EQ(d.dDia, 10.0);
  EXPECT_EQ(d.dArea, 78.54);
  key = 3;
  EXPECT_EQ(db.Get_RebarData(key).dArea, 126.69999999999999);  // D13: 1.267 cm2 x 100
  EXPECT_EQ(db.Get_RebarData(key).dWeight, 0.00975761675);
  // The figures as written in the tables stand unchanged.
  key = 13;
  ASSERT_TRUE(db.map(41).Lookup(key, d));
  EXPECT_EQ(d.nOrb, 28);
  EXPECT_EQ(d.dArea, 615.3);
  key = 16;
  ASSERT_TRUE(db.map(41).Lookup(key, d));
  EXPECT_EQ(d.dArea, 1256.1);

  // kN/m and N/mm are one unit; kgf and cm are the native units of 11 and 12.
  db.Create_RebarData(2, 3, 1, 1, 1);
  key = 6;
  ASSERT_TRUE(db.map(31).Lookup(key, d));
  EXPECT_EQ(d.dWeight, 0.006050703049999999);
  EXPECT_DOUBLE_EQ(d.dDia, 0.01);
  EXPECT_DOUBLE_EQ(d.dArea, 7.854e-05);
  db.Create_RebarData(1, 0, 1, 1, 1);
  key = 2;
  ASSERT_TRUE(db.map(11).Lookup(key, d));
  EXPECT_EQ(d.dWeight, 0.56 / 100.0);
  EXPECT_EQ(d.dDia, 0.953);
  EXPECT_EQ(d.dArea, 0.7133);
  ASSERT_TRUE(db.map(12).Lookup(key, d));
  EXPECT_EQ(d.dWeight, 0.99 / 100.0);
}

// Every size of every family in every length and force unit: lengths, areas and weights are
// the N and mm figures scaled by the units' definitions (areas by the square of the length
// factor), and a rebuild never accumulates conversions.
TEST(ZyrMatlDBRebarSize, EverySizeScalesWithTheUnitDefinitions) {
  RebarProbe db;
  const auto nmm = snapshot(db);
  for (int nLength = 0; nLength < 5; ++nLength) {
    for (int nForce = 0; nForce < 6; ++nForce) {
      db.Create_RebarData(nLength, nForce, 1, 1, 1);
      const auto now = snapshot(db);
      const double perMm = 0.001 / kMetres[nLength];
      const double weightFactor = (1.0 / kNewtons[nForce]) / perMm;
      for (std::size_t f = 0; f < std::size(kFamilies); ++f) {
        ASSERT_EQ(now[f].size(), nmm[f].size());
        for (std::size_t i = 0; i < now[f].size(); ++i) {
          const std::string what = std::to_string(kFamilies[f].nId) + "/" + std::to_string(i + 1) + " in " +
                                   std::to_string(nLength) + "/" + std::to_string(nForce);
          EXPECT_EQ(now[f][i].nOrb, nmm[f][i].nOrb) << what;
          expectRel(now[f][i].dDia, nmm[f][i].dDia * perMm, 1e-13, what);
          expectRel(now[f][i].dOutDia, nmm[f][i].dOutDia * perMm, 1e-13, what);
          expectRel(now[f][i].dArea, nmm[f][i].dArea * perMm * perMm, 1e-13, what);
          expectRel(now[f][i].dWeight, nmm[f][i].dWeight * weightFactor, 1e-13, what);
        }
      }
    }
  }
  db.Create_RebarData(0, 2, 1, 1, 1);
  const auto again = snapshot(db);
  for (std::size_t f = 0; f < std::size(kFamilies); ++f)
    for (std::size_t i = 0; i < again[f].size(); ++i) expectSame(again[f][i], nmm[f][i], "rebuilt");
}

// Counts, names and bar numbers agree: key i of a family is the name at position i, whose
// number is the bar number; only family 11 has outer diameters apart from the nominal ones.
TEST(ZyrMatlDBRebarSize, FamiliesAgreeWithTheirNameTables) {
  RebarProbe db;
  EXPECT_EQ(db.Exist_RebarData(), 1);
  int total = 0;
  for (const Family& f : kFamilies) {
    db.SetConcCode(f.code);
    ASSERT_EQ(db.map(f.nId).GetCount(), f.nCount) << f.nId;
    total += f.nCount;
    int previousOrb = 0;
    for (int key = 1; key <= f.nCount; ++key) {
      const CString name = db.Get_BarNameByBarSizeNo(key);
      const std::string what = std::to_string(f.nId) + " " + name.GetString();
      const std::string s(name.GetString());
      ASSERT_FALSE(s.empty()) << what;
      EXPECT_EQ(std::stoi(s.substr(s.find_first_of("0123456789"))), db.Get_RebarOrb(key)) << what;
      EXPECT_GT(db.Get_RebarOrb(key), previousOrb) << what;
      previousOrb = db.Get_RebarOrb(key);
      EXPECT_EQ(db.Get_BarSizeNoByBarName(name), key) << what;
      expectSame(db.Get_RebarData(name), db.Get_RebarData(key), what);
      expectSame(db.Get_RebarDataByOrb(db.Get_RebarOrb(key)), db.Get_RebarData(key), what);
      EXPECT_EQ(db.Get_RebarSymbol(CString(f.code), name, 1), f.nId) << what;
      if (f.nId == 11)
        EXPECT_GT(db.Get_RebarOutDia(key), db.Get_RebarDia(key)) << what;
      else
        EXPECT_EQ(db.Get_RebarOutDia(key), db.Get_RebarDia(key)) << what;
    }
    EXPECT_TRUE(db.Get_BarNameByBarSizeNo(f.nCount + 1).IsEmpty()) << f.nId;
  }
  EXPECT_EQ(total, 107);
}

// The areas and weights of the N and mm build against a circle of the nominal diameter and
// the density of steel: a mistyped row stands out.
TEST(ZyrMatlDBRebarSize, AreasAndWeightsFitTheNominalDiameters) {
  RebarProbe db;
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kSteelNPerMm3 = 7850.0 * kG * 1e-9;  // 7850 kg/m3
  for (const Family& f : kFamilies) {
    db.SetConcCode(f.code);
    for (int key = 1; key <= f.nCount; ++key) {
      const _ZYRBASE_REBAR_DATA d = db.Get_RebarData(key);
      const double circle = kPi * d.dDia * d.dDia / 4.0;
      const std::string what = std::to_string(f.nId) + "/" + std::to_string(key);
      // Published areas are rounded, some to two figures (0.20 in2, 13 mm2, the CSA 100 mm2).
      EXPECT_NEAR(d.dArea / circle, 1.0, 0.04) << what;
      // Nominal weight: the circle times the unit weight of steel, within the tables' rounding.
      EXPECT_NEAR(d.dWeight / (circle * kSteelNPerMm3), 1.0, 0.01) << what;
    }
  }
}

TEST(ZyrMatlDBRebarSize, LookupsInTheDefaultFamilyAfterInitialize) {
  RebarProbe db;
  EXPECT_EQ(db.m_bRebarRC, 1);
  EXPECT_EQ(db.Get_RebarDefaultKind(1), 11);
  const _ZYRBASE_REBAR_DATA d13 = db.Get_RebarData(3);
  EXPECT_EQ(d13.nOrb, 13);
  EXPECT_DOUBLE_EQ(d13.dDia, 12.7);
  EXPECT_DOUBLE_EQ(d13.dOutDia, 14.0);
  expectSame(db.Get_RebarData(CString("D13")), d13, "D13 by name");
  expectSame(db.Get_RebarDataByOrb(13), d13, "D13 by number");
  EXPECT_EQ(db.Get_RebarOrb(CString("D13")), 13);
  EXPECT_EQ(db.Get_RebarWeight(CString("D13")), d13.dWeight);
  EXPECT_EQ(db.Get_RebarDia(CString("D13")), d13.dDia);
  EXPECT_EQ(db.Get_RebarArea(CString("D13")), d13.dArea);
  EXPECT_EQ(db.Get_RebarOutDia(CString("D13")), d13.dOutDia);
  EXPECT_EQ(db.Get_RebarWeight(3), d13.dWeight);
  EXPECT_EQ(db.Get_RebarArea(3), d13.dArea);

  zyrtest::AssertRecorder asserts;
  expectZero(db.Get_RebarData(0), "key 0");
  expectZero(db.Get_RebarData(-1), "key -1");
  expectZero(db.Get_RebarData(16), "key 16");
  expectZero(db.Get_RebarData(CString("#4")), "#4 in family 11");
  expectZero(db.Get_RebarData(CString("d13")), "lower case");
  expectZero(db.Get_RebarData(CString("")), "empty name");
  expectZero(db.Get_RebarDataByOrb(14), "number 14");
  EXPECT_EQ(db.Get_RebarDia(16), 0.0);
  EXPECT_EQ(db.Get_RebarOrb(CString("D14")), 0);

  EXPECT_EQ(db.Get_BarSizeNoByBarName(CString("D57")), 15);
  EXPECT_EQ(db.Get_BarSizeNoByBarName(CString("d57")), 0);
  EXPECT_EQ(db.Get_BarSizeNoByBarName(CString("")), 0);
  EXPECT_TRUE(db.Get_BarNameByBarSizeNo(1) == "D6");
  EXPECT_TRUE(db.Get_BarNameByBarSizeNo(15) == "D57");
  EXPECT_TRUE(db.Get_BarNameByBarSizeNo(16).IsEmpty());
  EXPECT_TRUE(db.Get_BarNameByBarSizeNo(0).IsEmpty());
  EXPECT_TRUE(db.Get_BarNameByBarSizeNo(-3).IsEmpty());
  EXPECT_EQ(asserts.count(), 0);
}

TEST(ZyrMatlDBRebarSize, KeyLimitedToTheSizeCountOfTheDefaultFamily) {
  RebarProbe db;
  struct Case {
    int nKey;
    int bFlag;
    int nResult;
    int nKeyAfter;
  };
  const Case cases[] = {
      {20, 0, 1, 15}, {16, 0, 1, 15}, {15, 0, 0, 15}, {15, 1, 1, 15}, {14, 1, 0, 14},
      {3, 0, 0, 3},   {3, 1, 0, 3},   {0, 1, 0, 0},   {-2, 0, 0, -2},
  };
  for (const Case& c : cases) {
    int key = c.nKey;
    EXPECT_EQ(db.Get_BarSizeNoByMax(key, c.bFlag), c.nResult) << c.nKey << " " << c.bFlag;
    EXPECT_EQ(key, c.nKeyAfter) << c.nKey << " " << c.bFlag;
  }

  db.SetConcCode("ASTM(RC)");
  EXPECT_TRUE(db.Get_BarNameByBarSizeNo(11) == "#18");
  EXPECT_DOUBLE_EQ(db.Get_RebarData(CString("#4")).dDia, 12.7);
  int key = 12;
  EXPECT_EQ(db.Get_BarSizeNoByMax(key, 0), 1);
  EXPECT_EQ(key, 11);
}

// The steel-reinforced-concrete family serves the lookups when the RC switch of the last
// rebuild was 0.
TEST(ZyrMatlDBRebarSize, TheRcSwitchChoosesTheFamilyOfTheLookups) {
  RebarProbe db;
  db.strSRCCode("CSA(RC)");
  EXPECT_EQ(db.Get_RebarOrb(1), 6);  // D6: still family 11
  db.Create_RebarData(0, 2, 0, 1, 1);
  EXPECT_EQ(db.m_bRebarRC, 0);
  EXPECT_EQ(db.Get_RebarOrb(1), 10);  // 10M
  EXPECT_DOUBLE_EQ(db.Get_RebarDia(CString("55M")), 56.4);
}

// Before Initialize the default family is the SRC family 0: every lookup is reported and
// finds nothing, and the maps are empty.
TEST(ZyrMatlDBRebarSize, BeforeInitializeLookupsFindNothing) {
  RebarProbe db{RebarProbe::Unbuilt{}};
  EXPECT_EQ(db.Exist_RebarData(), 0);
  zyrtest::AssertRecorder asserts;
  expectZero(db.Get_RebarData(3), "key");
  expectZero(db.Get_RebarData(CString("D13")), "name");
  expectZero(db.Get_RebarDataByOrb(13), "number");
  EXPECT_EQ(db.Get_BarSizeNoByBarName(CString("D13")), 0);
  EXPECT_TRUE(db.Get_BarNameByBarSizeNo(3).IsEmpty());
  int key = 20;
  EXPECT_EQ(db.Get_BarSizeNoByMax(key, 0), 0);
  EXPECT_EQ(key, 20);
  EXPECT_EQ(asserts.count(), 6);
  // Keys of 0 or below and the empty name are answered without looking at the family.
  expectZero(db.Get_RebarData(0), "key 0");
  expectZero(db.Get_RebarData(CString()), "empty name");
  EXPECT_EQ(asserts.count(), 6);
  // The symbol lookup does not depend on the default family.
  EXPECT_EQ(db.Get_RebarSymbol(CString("KS01(RC)"), CString("D13"), 1), 11);
}

// A length or force index outside the factor tables is refused before any map is touched:
// every family keeps the unit setting of the last good rebuild (formerly the maps were
// refilled and left in their native units, cm, in and mm mixed, without a word).
TEST(ZyrMatlDBRebarSize, UnitOutsideTheFactorTablesChangesNothing) {
  RebarProbe db;
  db.Create_RebarData(2, 3, 1, 1, 1);  // kN and m
  const auto before = snapshot(db);
  struct Case {
    int nLength;
    int nForce;
  };
  const Case cases[] = {{0, 6}, {0, -1}, {5, 2}, {-1, 2}, {7, 9}};
  for (const Case& c : cases) {
    zyrtest::AssertRecorder asserts;
    db.Create_RebarData(c.nLength, c.nForce, 0, 1, 1);
    EXPECT_EQ(asserts.count(), 1) << c.nLength << "/" << c.nForce;
    EXPECT_EQ(db.m_bRebarRC, 1) << c.nLength << "/" << c.nForce;
    const auto after = snapshot(db);
    for (std::size_t f = 0; f < before.size(); ++f) {
      ASSERT_EQ(after[f].size(), before[f].size());
      for (std::size_t i = 0; i < before[f].size(); ++i)
        expectSame(after[f][i], before[f][i], std::to_string(c.nLength) + "/" + std::to_string(c.nForce));
    }
  }

  // Before Initialize the maps stay empty.
  RebarProbe unbuilt{RebarProbe::Unbuilt{}};
  zyrtest::AssertRecorder asserts;
  unbuilt.Create_RebarData(0, 6, 1, 1, 1);
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_EQ(unbuilt.Exist_RebarData(), 0);
  EXPECT_EQ(unbuilt.m_bRebarRC, 0);
}

// With a unit system instead of user units the indices are not read: lengths and areas take
// the system's length unit of lengths and areas, weights its force unit of forces (kind 2:
// kN in SI, kips in US, tonf in MKS).
TEST(ZyrMatlDBRebarSize, UnitSystemsChooseTheUnits) {
  RebarProbe db;
  const _ZYRBASE_REBAR_DATA nmm = db.Get_RebarData(3);
  struct Case {
    int nSystem;
    int nLength;
    int nForce;
  };
  const Case cases[] = {{1, 0, 3}, {2, 3, 5}, {3, 1, 1}};
  for (const Case& c : cases) {
    db.Create_RebarData(9, 9, 1, 0, c.nSystem);
    const _ZYRBASE_REBAR_DATA d = db.Get_RebarData(3);
    const double perMm = 0.001 / kMetres[c.nLength];
    const std::string what = "system " + std::to_string(c.nSystem);
    expectRel(d.dDia, nmm.dDia * perMm, 1e-13, what);
    expectRel(d.dArea, nmm.dArea * perMm * perMm, 1e-13, what);
    expectRel(d.dWeight, nmm.dWeight / kNewtons[c.nForce] / perMm, 1e-13, what);
  }
}

TEST(ZyrMatlDBRebarSize, ConversionRefusesUnknownFamiliesAndUnits) {
  RebarProbe db;
  const auto before = snapshot(db);
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(db.Convert_RebarDataByCodeUnit(13, 0, 2, db.map(11), 1, 1), 0);
  EXPECT_EQ(db.Convert_RebarDataByCodeUnit(99, 0, 2, db.map(11), 1, 1), 0);
  EXPECT_EQ(db.Convert_RebarDataByCodeUnit(11, 0, 6, db.map(11), 1, 1), 0);
  EXPECT_EQ(db.Convert_RebarDataByCodeUnit(11, 5, 2, db.map(11), 1, 1), 0);
  EXPECT_GE(asserts.count(), 4);
  const auto after = snapshot(db);
  for (std::size_t i = 0; i < before[0].size(); ++i) expectSame(after[0][i], before[0][i], "family 11");
}

// The family of a design code and bar name.
TEST(ZyrMatlDBRebarSize, RebarSymbolByCodeAndBarName) {
  RebarProbe db;
  struct Case {
    const char* code;
    const char* name;
    int bRC;
    int nFamily;
    int nAsserts;
  };
  const Case cases[] = {
      {"KS01(RC)", "D13", 1, 11, 0},
      {"CNS(RC)", "D13", 1, 12, 0},
      {"CNS(RC)", "D6", 1, 0, 0},  // not a CNS size
      {"ASTM(RC)", "D13", 1, 11, 0},
      {"ASTM(RC)", "#4", 1, 21, 0},
      {"UNI(RC)", "P4", 1, 33, 0},
      {"EN(RC)", "P4", 1, 0, 0},  // not a BS/EN size
      {"IS(RC)", "P28", 1, 32, 0},
      {"BS(RC)", "P28", 1, 0, 0},
      {"GB(RC)", "d8", 1, 41, 0},
      {"CSA(RC)", "15M", 0, 51, 0},
      {"KS01(RC)", "55M", 1, 51, 0},
      {"KS01(RC)", "15m", 1, 0, 1},
      {"", "", 1, 11, 0},          // the default RC code "KS01(RC)"
      {"", "", 0, 11, 0},          // the default SRC code, also "KS01(RC)"
      {"GB(RC)", "", 1, 41, 0},
      {"CSA(RC)", "", 1, 51, 0},
      {"KS(S)", "", 1, 0, 1},
      {"KS01(RC)", "X1", 1, 0, 1},
      {"KS01(RC)", "#19", 1, 0, 0},
  };
  for (const Case& c : cases) {
    zyrtest::AssertRecorder asserts;
    EXPECT_EQ(db.Get_RebarSymbol(CString(c.code), CString(c.name), c.bRC), c.nFamily) << c.code << " " << c.name;
    EXPECT_EQ(asserts.count(), c.nAsserts) << c.code << " " << c.name;
  }

  db.SetDefaultRebarCode("ASTM(RC)", "UNI(RC)");
  EXPECT_EQ(db.Get_RebarSymbol(CString(), CString(), 1), 21);
  EXPECT_EQ(db.Get_RebarSymbol(CString(), CString(), 0), 33);
  EXPECT_EQ(db.Get_RebarSymbol(CString(), CString("P4"), 0), 33);
  EXPECT_EQ(db.Get_RebarSymbol(CString(), CString("P4"), 1), 0);
}

// Without the user-set flag the unit system chooses the units: lengths take the units of the
// default kinds (mm, in, cm) and forces those of the force kind (kN, kips, tonf), whatever the
// length and force indices say. The sizes are those of the same units given as user units.
TEST(ZyrMatlDBRebarSize, TheUnitSystemChoosesTheUnitsWithoutTheUserFlag) {
  struct Case {
    int nSystem;
    int nLength, nForce;  // the units the system stands for
  };
  const Case cases[] = {{1, 0, 3}, {2, 3, 5}, {3, 1, 1}};
  for (const Case& c : cases) {
    RebarProbe user, system;
    user.Create_RebarData(c.nLength, c.nForce, 1, 1, 1);
    system.Create_RebarData(4, 2, 1, 0, c.nSystem);  // ft and N, overridden by the system
    const auto want = snapshot(user), got = snapshot(system);
    for (std::size_t f = 0; f < std::size(kFamilies); ++f) {
      ASSERT_EQ(got[f].size(), want[f].size());
      for (std::size_t i = 0; i < got[f].size(); ++i)
        expectSame(got[f][i], want[f][i],
                   "system " + std::to_string(c.nSystem) + ", family " + std::to_string(kFamilies[f].nId) + "/" +
                       std::to_string(i + 1));
    }
  }
  // US: "#4" of ASTM is 0.5 in, 0.2 in2 and 0.668 lb/ft, that is 0.668 / 12 / 1000 kips/in.
  RebarProbe us;
  us.Create_RebarData(0, 2, 1, 0, 2);
  int key = 2;
  _ZYRBASE_REBAR_DATA d;
  ASSERT_TRUE(us.map(21).Lookup(key, d));
  EXPECT_DOUBLE_EQ(d.dDia, 0.5);
  EXPECT_DOUBLE_EQ(d.dArea, 0.2);
  EXPECT_DOUBLE_EQ(d.dWeight, 0.668 / 12.0 / 1000.0);
}

}  // namespace
