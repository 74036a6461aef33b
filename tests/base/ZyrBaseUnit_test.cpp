// Unit settings and conversion factors, checked against factors worked out from the SI
// definitions of the units (not from the library's own tables).
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/ZyrBaseUnit.h"

namespace {

// Metres per length unit: mm, cm, m, in (exactly 25.4 mm), ft (exactly 12 in).
const double kMetres[] = {0.001, 0.01, 1.0, 0.0254, 0.3048};
// Newtons per force unit: kgf (exactly 9.80665 N), tonf (1000 kgf), N, kN, lbf, kips.
const double kNewtons[] = {9.80665, 9806.65, 1.0, 1000.0, 4.4482216152605, 4448.2216152605};
// The library keeps the pound-force at 0.45359251120413185 kgf, 3.1e-7 above the
// international pound (0.45359237 kgf): factors that involve it are checked to 5e-7.
constexpr double kPoundTolerance = 5e-7;
constexpr double kExactTolerance = 1e-12;

bool isPound(int force) { return force == 4 || force == 5; }

T_ZYR_UNIT_INDEX userUnits(int length, int force) {
  T_ZYR_UNIT_INDEX unit;
  unit.nLengthUnit = length;
  unit.nForceUnit = force;
  return unit;
}

T_ZYR_UNIT_INDEX unitSystem(int system) {
  T_ZYR_UNIT_INDEX unit;
  unit.bUserUnit = 0;
  unit.nUnitSystem = system;
  return unit;
}

void expectRelNear(double actual, double expected, double tol) {
  EXPECT_NEAR(actual / expected, 1.0, tol) << "actual " << actual << ", expected " << expected;
}

}  // namespace

TEST(UnitIndex, DefaultIsUserUnitsMillimetresNewtonsForEveryKind) {
  T_ZYR_UNIT_INDEX unit;
  EXPECT_EQ(unit.bUserUnit, 1);
  EXPECT_EQ(unit.nUnitSystem, 1);
  EXPECT_EQ(unit.nLengthUnit, 0);
  EXPECT_EQ(unit.nForceUnit, 2);
  EXPECT_EQ(unit.nReserved1, 0);
  EXPECT_EQ(unit.nReserved2, 0);
  static_assert(sizeof(T_ZYR_UNIT_INDEX) == 6 * sizeof(int), "six ints");
  for (int kind = -1; kind <= 210; ++kind) {
    EXPECT_EQ(unit.GetForceIndex(kind), 2) << kind;
    EXPECT_EQ(unit.GetLengthIndex(kind), 0) << kind;
  }
  unit.nLengthUnit = 4;
  unit.nForceUnit = 5;
  unit.Initialize();
  EXPECT_EQ(unit.nLengthUnit, 0);
  EXPECT_EQ(unit.nForceUnit, 2);
}

TEST(UnitIndex, UnitSystemsChooseUnitsPerKind) {
  struct Case {
    int system, kind, force, length;
  };
  const Case cases[] = {
      {1, 1, 2, 0},   {2, 1, 4, 3},   {3, 1, 0, 1},    // default pair
      {1, 17, 2, 0},  {2, 17, 5, 3},  {3, 17, 0, 1},   // stress of sections
      {1, 12, 3, 2},  {2, 12, 5, 3},  {3, 12, 1, 2},   // moment
      {1, 18, 3, 2},  {2, 18, 5, 4},  {3, 18, 1, 2},   // weight density
      {2, 107, 4, 3}, {2, 104, 5, 4}, {3, 101, 0, 2},  // US exception for 107; MKS kgf m for 101
      {3, 109, 0, 2}, {3, 110, 0, 2}, {2, 106, 5, 4},
      {1, 201, 2, 0}, {2, 203, 4, 3}, {3, 55, 0, 1},
  };
  for (const Case& c : cases) {
    const T_ZYR_UNIT_INDEX unit = unitSystem(c.system);
    int force = -7, length = -7;
    unit.GetForceLengthIndex(c.kind, force, length);
    EXPECT_EQ(force, c.force) << "system " << c.system << " kind " << c.kind;
    EXPECT_EQ(length, c.length) << "system " << c.system << " kind " << c.kind;
    EXPECT_EQ(unit.GetForceIndex(c.kind), c.force);
    EXPECT_EQ(unit.GetLengthIndex(c.kind), c.length);
  }
}

TEST(UnitIndex, UnknownUnitSystemAssertsAndWritesNothing) {
  zyrtest::AssertRecorder asserts;
  const T_ZYR_UNIT_INDEX unit = unitSystem(4);
  int force = -7, length = -7;
  unit.GetForceLengthIndex(17, force, length);
  EXPECT_EQ(force, -7);
  EXPECT_EQ(length, -7);
  EXPECT_EQ(asserts.count(), 1);
  // The index getters then answer the default pair.
  EXPECT_EQ(unit.GetForceIndex(17), 2);
  EXPECT_EQ(unit.GetLengthIndex(17), 0);
}

TEST(UnitFactor, LengthAndForceFactorsMatchTheUnitDefinitions) {
  for (int a = 0; a < 5; ++a)
    for (int b = 0; b < 5; ++b) expectRelNear(CZyrBaseUnit::Change_Flen(a, b), kMetres[b] / kMetres[a], kExactTolerance);
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) {
      const double tol = isPound(a) != isPound(b) ? kPoundTolerance : kExactTolerance;
      expectRelNear(CZyrBaseUnit::Change_Ffor(a, b), kNewtons[b] / kNewtons[a], tol);
    }
  EXPECT_NEAR(CZyrBaseUnit::Change_Flen(0, 2), 1000.0, 1e-9);
  EXPECT_NEAR(CZyrBaseUnit::Change_Flen(2, 0), 0.001, 1e-15);
  EXPECT_NEAR(CZyrBaseUnit::Change_Ffor(2, 3), 1000.0, 1e-9);
  EXPECT_NEAR(CZyrBaseUnit::Change_Ffor(2, 0), 9.80665, 1e-12);
  EXPECT_NEAR(CZyrBaseUnit::Change_Flen(0, 3), 25.4, 1e-12);
  EXPECT_NEAR(CZyrBaseUnit::Change_Ffor(4, 5), 1000.0, 1e-9);
}

TEST(UnitFactor, FactorAndItsInverseMultiplyToOne) {
  for (int a = 0; a < 5; ++a)
    for (int b = 0; b < 5; ++b) EXPECT_NEAR(CZyrBaseUnit::Change_Flen(a, b) * CZyrBaseUnit::Change_Flen(b, a), 1.0, 1e-14);
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) EXPECT_NEAR(CZyrBaseUnit::Change_Ffor(a, b) * CZyrBaseUnit::Change_Ffor(b, a), 1.0, 1e-14);
}

// Every pair of user-unit settings for a handful of kinds: the factor is
// (force ratio)^force power * (length ratio)^length power, worked in newtons and metres.
TEST(UnitFactor, KindFactorsBetweenEveryPairOfSettings) {
  struct Kind {
    int kind, forcePower, lengthPower;
  };
  const Kind kinds[] = {
      {1, 0, 1},  {9, 0, 2},  {10, 0, 3},  {11, 0, 4},  {33, 0, 6},  {2, 1, 0},  {12, 1, 1},
      {14, 1, -1}, {17, 1, -2}, {102, 1, -2}, {18, 1, -3}, {48, 1, -4}, {24, 1, 1}, {4, 0, 0},
  };
  for (const Kind& k : kinds)
    for (int la = 0; la < 5; ++la)
      for (int fa = 0; fa < 6; ++fa)
        for (int lb = 0; lb < 5; ++lb)
          for (int fb = 0; fb < 6; ++fb) {
            const double expected = std::pow(kNewtons[fb] / kNewtons[fa], k.forcePower) *
                                    std::pow(kMetres[lb] / kMetres[la], k.lengthPower);
            const double tol = (k.forcePower != 0 && isPound(fa) != isPound(fb)) ? kPoundTolerance : 1e-12;
            const double factor = CZyrBaseUnit::Change_Factor(userUnits(la, fa), userUnits(lb, fb), k.kind);
            EXPECT_NEAR(factor / expected, 1.0, tol) << "kind " << k.kind << " A " << la << "," << fa << " B " << lb << "," << fb;
          }
}

TEST(UnitFactor, StressOfAStiffnessFromPreviousToCurrent) {
  CZyrBaseUnit unit;
  T_ZYR_UNIT_INDEX metresKilonewtons = userUnits(2, 3);
  T_ZYR_UNIT_INDEX millimetresNewtons = userUnits(0, 2);
  unit.SetUnitIndexCurrent(metresKilonewtons);
  unit.SetUnitIndexCurrent(millimetresNewtons);
  // 1 N/mm2 = 1 MPa = 1000 kN/m2.
  EXPECT_NEAR(unit.GetConvertFactorCurrent(17), 1000.0, 1e-9);
  EXPECT_NEAR(unit.GetConvertFactorPrevious(17), 0.001, 1e-15);
  // A moment of inertia: 1 mm4 = 1e-12 m4.
  EXPECT_NEAR(unit.GetConvertFactorCurrent(11), 1e-12, 1e-24);
}

TEST(UnitFactor, ConvertsValuesBetweenSettingsAndBack) {
  struct Case {
    int tgtForce, tgtLength, srcForce, srcLength, kind;
    double value, expected, tol;
  };
  const Case cases[] = {
      {2, 0, 3, 2, 12, 1.0, 1e6, 1e-12},                  // 1 kN m = 1e6 N mm
      {2, 0, 5, 3, 17, 1.0, 6.894757293168361, 5e-7},     // 1 ksi = 6.894757 MPa
      {2, 0, 0, 1, 17, 1.0, 0.0980665, 1e-12},            // 1 kgf/cm2 = 0.0980665 MPa
      {3, 2, 0, 2, 18, 2400.0, 23.53596, 1e-12},          // 2400 kgf/m3 = 23.536 kN/m3
      {2, 0, 2, 3, 11, 1.0, 416231.4256, 1e-12},          // 1 in4 in mm4
      {0, 1, 1, 2, 2, 1.0, 1000.0, 1e-12},                // 1 tonf = 1000 kgf
  };
  for (const Case& c : cases) {
    const double out = CZyrBaseUnit::ConvertSrcUnitData2TgtUnit(c.tgtForce, c.tgtLength, c.srcForce, c.srcLength, c.kind,
                                                                c.value, 1, 1, 1, 1);
    EXPECT_NEAR(out / c.expected, 1.0, c.tol) << "kind " << c.kind;
    const double back = CZyrBaseUnit::ConvertSrcUnitData2TgtUnit(c.srcForce, c.srcLength, c.tgtForce, c.tgtLength, c.kind,
                                                                 out, 1, 1, 1, 1);
    EXPECT_NEAR(back / c.value, 1.0, 1e-13);
  }
  // Between unit systems: a US moment (kips in) into SI (kN m).
  const double moment = CZyrBaseUnit::ConvertSrcUnitData2TgtUnit(0, 0, 0, 0, 12, 1.0, 0, 1, 0, 2);
  EXPECT_NEAR(moment / (4.4482216152605 * 0.0254), 1.0, kPoundTolerance);
}

TEST(UnitFactor, EqualSettingsLeaveEveryKindUnchanged) {
  const int kinds[] = {0,  1,  2,  4,  5,  6,  9,  10, 11, 12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,
                       23, 24, 25, 26, 27, 28, 29, 30, 31, 32,  33,  34,  35,  48,  101, 102, 103, 104, 105, 106,
                       107, 108, 109, 110, 201, 202, 203};
  for (int kind : kinds)
    for (int system = 0; system <= 3; ++system) {
      const int user = system == 0 ? 1 : 0;
      EXPECT_DOUBLE_EQ(CZyrBaseUnit::ConvertSrcUnitData2TgtUnit(3, 4, 3, 4, kind, 12.5, user, system, user, system), 12.5)
          << kind;
    }
}

TEST(UnitFactor, KindsWithoutAFactorAnswerOneAfterAnAssertion) {
  zyrtest::AssertRecorder asserts;
  const T_ZYR_UNIT_INDEX a = userUnits(2, 3), b = userUnits(0, 2);
  EXPECT_EQ(CZyrBaseUnit::Change_Factor(a, b, 0), 1.0);
  EXPECT_EQ(asserts.count(), 0);
  for (int kind : {36, 47, 49, 54, 200, 3, 7, 8, 55, 111, 204, -1}) {
    asserts.clear();
    EXPECT_EQ(CZyrBaseUnit::Change_Factor(a, b, kind), 1.0) << kind;
    EXPECT_EQ(asserts.count(), 1) << kind;
  }
}

// An index outside its table never reads past the table nor answers inf or NaN.
TEST(UnitFactor, IndexOutsideItsTableAssertsAndFallsBack) {
  zyrtest::AssertRecorder asserts;
  for (int bad : {-1, 5, 100}) {
    EXPECT_EQ(CZyrBaseUnit::Change_Flen(bad, 0), 0.0);
    EXPECT_EQ(CZyrBaseUnit::Change_Flen(0, bad), 0.0);
  }
  for (int bad : {-1, 6, 100}) {
    EXPECT_EQ(CZyrBaseUnit::Change_Ffor(bad, 2), 0.0);
    EXPECT_EQ(CZyrBaseUnit::Change_Ffor(2, bad), 0.0);
  }
  EXPECT_EQ(asserts.count(), 12);
  asserts.clear();
  const double f = CZyrBaseUnit::Change_Factor(userUnits(9, 2), userUnits(0, 2), 17);
  EXPECT_EQ(f, 1.0);
  EXPECT_GE(asserts.count(), 1);
  const double v = CZyrBaseUnit::ConvertSrcUnitData2TgtUnit(2, 0, 9, 9, 17, 3.0, 1, 1, 1, 1);
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(v, 3.0);
}

TEST(UnitSettings, CurrentShiftsIntoPrevious) {
  CZyrBaseUnit unit;
  T_ZYR_UNIT_INDEX out = userUnits(4, 4);
  unit.GetUnitIndexPrevious(out);
  EXPECT_EQ(out.nLengthUnit, 0);
  EXPECT_EQ(out.nForceUnit, 2);

  T_ZYR_UNIT_INDEX first = userUnits(2, 3), second = userUnits(3, 5), third = userUnits(1, 0);
  unit.SetUnitIndexCurrent(first);
  unit.SetUnitIndexCurrent(second);
  unit.GetUnitIndexPrevious(out);
  EXPECT_EQ(out.nLengthUnit, 2);
  EXPECT_EQ(out.nForceUnit, 3);
  unit.GetUnitIndexCurrent(out);
  EXPECT_EQ(out.nLengthUnit, 3);
  EXPECT_EQ(out.nForceUnit, 5);

  unit.SetUnitIndexPrevious(third);
  unit.GetUnitIndexPrevious(out);
  EXPECT_EQ(out.nLengthUnit, 1);
  unit.GetUnitIndexCurrent(out);
  EXPECT_EQ(out.nLengthUnit, 3);

  const CZyrBaseUnit copy(unit);
  CZyrBaseUnit assigned;
  assigned = unit;
  for (const CZyrBaseUnit* u : {static_cast<const CZyrBaseUnit*>(&copy), static_cast<const CZyrBaseUnit*>(&assigned)}) {
    CZyrBaseUnit c(*u);
    c.GetUnitIndexPrevious(out);
    EXPECT_EQ(out.nLengthUnit, 1);
    c.GetUnitIndexCurrent(out);
    EXPECT_EQ(out.nForceUnit, 5);
  }
}

namespace {

// Unit indices by name, for the tables below.
enum Force { kgf = 0, tonf = 1, N = 2, kN = 3, lbf = 4, kips = 5 };
enum Length { mm = 0, cm = 1, m = 2, in = 3, ft = 4 };

struct Pair {
  int force, length;
};

}  // namespace

// The units every unit system chooses, for every group of kinds and for kinds outside them.
TEST(UnitIndex, EveryGroupOfKindsInEverySystem) {
  struct Row {
    std::vector<int> kinds;
    Pair si, us, mks;
  };
  const Row rows[] = {
      {{1, 108}, {N, mm}, {lbf, in}, {kgf, cm}},
      {{9, 10, 11, 33}, {N, mm}, {lbf, in}, {kgf, cm}},
      {{15, 16, 17}, {N, mm}, {kips, in}, {kgf, cm}},
      {{2, 12, 13, 14}, {kN, m}, {kips, in}, {tonf, m}},
      {{18}, {kN, m}, {kips, ft}, {tonf, m}},
      {{101, 106, 110}, {kN, m}, {kips, ft}, {kgf, m}},
      {{102, 103, 104, 105}, {kN, m}, {kips, ft}, {tonf, m}},
      {{107}, {kN, m}, {lbf, in}, {tonf, m}},
      {{109}, {kN, m}, {kips, ft}, {kgf, m}},
      {{201, 202, 203}, {N, mm}, {lbf, in}, {kgf, cm}},
      {{0, 3, 4, 19, 20, 24, 31, 36, 44, 48, 54, 100, 111, 200, 204, -1}, {N, mm}, {lbf, in}, {kgf, cm}},
  };
  for (const Row& row : rows)
    for (int kind : row.kinds)
      for (int system = 1; system <= 3; ++system) {
        const Pair& want = system == 1 ? row.si : system == 2 ? row.us : row.mks;
        int force = -7, length = -7;
        unitSystem(system).GetForceLengthIndex(kind, force, length);
        EXPECT_EQ(force, want.force) << "kind " << kind << ", system " << system;
        EXPECT_EQ(length, want.length) << "kind " << kind << ", system " << system;
      }
}

// One unit of a kind in each system, in newtons and metres (1 in = 0.0254 m, 1 ft = 12 in,
// 1 kgf = 9.80665 N, 1 lbf = 4.4482216152605 N, 1 kip = 1000 lbf), and every conversion
// between two systems.
TEST(UnitFactor, ConversionsBetweenEveryPairOfSystems) {
  struct Case {
    int kind;
    double si, us, mks;  // one unit of the kind in SI, US and MKS
    bool pound;          // the US unit involves the pound-force
  };
  const Case cases[] = {
      {1, 0.001, 0.0254, 0.01, false},                            // mm, in, cm
      {101, 1.0, 0.3048, 1.0, false},                             // m, ft, m
      {109, 1.0, 0.3048, 1.0, false},                             // m/sec, ft/sec, m/sec
      {9, 1e-6, 6.4516e-4, 1e-4, false},                          // mm2, in2, cm2
      {110, 1.0, 0.09290304, 1.0, false},                         // m2, ft2, m2
      {10, 1e-9, 1.6387064e-5, 1e-6, false},                      // mm3, in3, cm3
      {106, 1.0, 0.028316846592, 1.0, false},                     // m3, ft3, m3
      {11, 1e-12, 4.162314256e-7, 1e-8, false},                   // mm4, in4, cm4
      {33, 1e-18, 2.6853586654009587e-10, 1e-12, false},          // mm6, in6, cm6
      {2, 1000.0, 4448.2216152605, 9806.65, true},                // kN, kip, tonf
      {16, 1.0, 4448.2216152605, 9.80665, true},                  // N, kip, kgf (per rad)
      {12, 1000.0, 112.98482902761668, 9806.65, true},            // kN m, kip in, tonf m
      {15, 0.001, 112.98482902761668, 0.0980665, true},           // N mm, kip in, kgf cm (per rad)
      {14, 1000.0, 175126.83524647637, 9806.65, true},            // kN/m, kip/in, tonf/m
      {17, 1e6, 6894757.293168361, 98066.5, true},                // MPa, ksi, kgf/cm2
      {102, 1000.0, 47880.258980335835, 9806.65, true},           // kPa, ksf, tonf/m2
      {107, 1000.0, 6894.757293168361, 9806.65, true},            // kPa, psi, tonf/m2
      {18, 1000.0, 157087.46384624616, 9806.65, true},            // kN/m3, kip/ft3, tonf/m3
      {4, 1.0, 1.0, 1.0, false},                                  // degrees
  };
  for (const Case& c : cases) {
    const double size[4] = {0.0, c.si, c.us, c.mks};
    for (int src = 1; src <= 3; ++src)
      for (int tgt = 1; tgt <= 3; ++tgt) {
        const double expected = size[src] / size[tgt];
        const double tol = (c.pound && (src == 2) != (tgt == 2)) ? kPoundTolerance : kExactTolerance;
        const double out = CZyrBaseUnit::ConvertSrcUnitData2TgtUnit(0, 0, 0, 0, c.kind, 1.0, 0, tgt, 0, src);
        EXPECT_NEAR(out / expected, 1.0, tol) << "kind " << c.kind << " from " << src << " to " << tgt;
        // The factor multiplies a value in the second setting into the first.
        const double factor = CZyrBaseUnit::Change_Factor(unitSystem(tgt), unitSystem(src), c.kind);
        EXPECT_NEAR(factor / expected, 1.0, tol) << "kind " << c.kind << " from " << src << " to " << tgt;
        const double back = CZyrBaseUnit::ConvertSrcUnitData2TgtUnit(0, 0, 0, 0, c.kind, out, 0, src, 0, tgt);
        EXPECT_NEAR(back, 1.0, 1e-13) << "kind " << c.kind << " from " << src << " to " << tgt;
      }
  }
}

// Every kind of the factor table has the factor of its dimension in force and length, and
// every kind outside it answers 1.0 after an assertion.
TEST(UnitFactor, EveryKindHasTheFactorOfItsDimension) {
  struct Row {
    std::vector<int> kinds;
    int forcePower, lengthPower;
  };
  const Row rows[] = {
      {{0, 4, 5, 6, 19, 20, 27, 28, 32, 34, 35}, 0, 0},
      {{1, 21, 22, 31, 101, 108, 109, 201}, 0, 1},
      {{9, 110, 202}, 0, 2},
      {{10, 106, 203}, 0, 3},
      {{11}, 0, 4},
      {{33}, 0, 6},
      {{2, 13, 16, 29, 103, 105}, 1, 0},
      {{12, 15, 30, 24}, 1, 1},
      {{14, 23}, 1, -1},
      {{17, 25, 102, 104, 107}, 1, -2},
      {{18, 26}, 1, -3},
      {{48}, 1, -4},
  };
  const std::pair<Pair, Pair> settings[] = {
      {{kN, m}, {N, mm}}, {{kips, in}, {tonf, cm}}, {{lbf, ft}, {kgf, m}}, {{N, cm}, {kips, ft}},
  };
  zyrtest::AssertRecorder asserts;
  for (const Row& row : rows)
    for (int kind : row.kinds)
      for (const auto& [a, b] : settings) {
        const double expected = std::pow(kNewtons[b.force] / kNewtons[a.force], row.forcePower) *
                                std::pow(kMetres[b.length] / kMetres[a.length], row.lengthPower);
        const bool pound = row.forcePower != 0 && isPound(a.force) != isPound(b.force);
        const double factor =
            CZyrBaseUnit::Change_Factor(userUnits(a.length, a.force), userUnits(b.length, b.force), kind);
        EXPECT_NEAR(factor / expected, 1.0, pound ? kPoundTolerance : kExactTolerance) << "kind " << kind;
      }
  EXPECT_EQ(asserts.count(), 0);

  std::vector<int> without = {3, 7, 8, 204, 205, 300, -1, -100};
  for (int kind = 36; kind <= 47; ++kind) without.push_back(kind);
  for (int kind = 49; kind <= 100; ++kind) without.push_back(kind);
  for (int kind = 111; kind <= 200; ++kind) without.push_back(kind);
  for (int kind : without) {
    asserts.clear();
    EXPECT_EQ(CZyrBaseUnit::Change_Factor(userUnits(m, kN), userUnits(mm, N), kind), 1.0) << kind;
    EXPECT_EQ(asserts.count(), 1) << kind;
  }
}
