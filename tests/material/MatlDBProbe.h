// Test access to the material database's lists, and unit settings and factors worked from the
// SI definitions of the units, for the material tests.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "zyrbase/material/ZyrMatlDB.h"

namespace matltest {

// Opens the protected build and lists of the database to the tests.
class MatlDBProbe : public CZyrMatlDB {
 public:
  using CZyrMatlDB::m_arConcrete;
  using CZyrMatlDB::m_arDesignCode;
  using CZyrMatlDB::m_arRebar;
  using CZyrMatlDB::m_arSteel;
  using CZyrMatlDB::m_bRebarRC;
  using CZyrMatlDB::m_dTol;
  using CZyrMatlDB::m_mapMatlType;
  using CZyrMatlDB::m_nRebarKindRC;
  using CZyrMatlDB::m_nRebarKindSRC;
  using CZyrMatlDB::m_StoredUnit;
  using CZyrMatlDB::m_strRebarCodeRC;
  using CZyrMatlDB::m_strRebarCodeSRC;
  using CZyrMatlDB::MakeMatlData;

  struct Unbuilt {};

  // Builds in the default unit setting (N and mm), or with the given setting as the current
  // index of the unit object; Unbuilt only constructs.
  MatlDBProbe() { Initialize(); }
  explicit MatlDBProbe(const T_ZYR_UNIT_INDEX& build) {
    T_ZYR_UNIT_INDEX unit = build;
    m_BaseUnit.SetUnitIndexCurrent(unit);
    Initialize();
  }
  explicit MatlDBProbe(Unbuilt) {}

  // The first record of a code and grade, or null.
  const T_ZYR_MATL_LIST_CONCRETE* concrete(const char* code, const char* name) const {
    for (int i = 0; i < m_arConcrete.GetSize(); ++i)
      if (m_arConcrete[i].strCode == code && m_arConcrete[i].strName == name) return &m_arConcrete[i];
    return nullptr;
  }
  const T_ZYR_MATL_LIST_REBAR* rebar(const char* code, const char* name) const {
    for (int i = 0; i < m_arRebar.GetSize(); ++i)
      if (m_arRebar[i].strCode == code && m_arRebar[i].strName == name) return &m_arRebar[i];
    return nullptr;
  }
};

// User units: length index (0 mm, 1 cm, 2 m, 3 in, 4 ft), force index (0 kgf, 1 tonf, 2 N,
// 3 kN, 4 lbf, 5 kips).
inline T_ZYR_UNIT_INDEX userUnits(int length, int force) {
  T_ZYR_UNIT_INDEX unit;
  unit.nLengthUnit = length;
  unit.nForceUnit = force;
  return unit;
}

inline bool sameUnit(const T_ZYR_UNIT_INDEX& a, const T_ZYR_UNIT_INDEX& b) {
  return a.bUserUnit == b.bUserUnit && a.nUnitSystem == b.nUnitSystem && a.nLengthUnit == b.nLengthUnit &&
         a.nForceUnit == b.nForceUnit;
}

// Metres per length unit: mm, cm, m, in (exactly 25.4 mm), ft (exactly 12 in).
constexpr double kMetres[] = {0.001, 0.01, 1.0, 0.0254, 0.3048};
// Newtons per force unit: kgf is exactly 9.80665 N. The unit system keeps the pound-force at
// 4.448223 N (0.45359251120413185 kgf), within 4e-7 of the international 4.4482216152605 N.
constexpr double kNewtons[] = {9.80665, 9806.65, 1.0, 1000.0, 4.448223, 4448.223};

// Size of one unit of force per length^power of setting b, expressed in setting a.
inline double stressFactor(const T_ZYR_UNIT_INDEX& a, const T_ZYR_UNIT_INDEX& b, int power) {
  double f = kNewtons[b.nForceUnit] / kNewtons[a.nForceUnit];
  for (int i = 0; i < power; ++i) f /= kMetres[b.nLengthUnit] / kMetres[a.nLengthUnit];
  return f;
}

// The grades of one design code as a list holds them: a run of nCount records from first to
// last. dUnit is what a test needs of the code's table units (1 where unused).
struct CodeRows {
  const char* code;
  int nCount;
  const char* first;
  const char* last;
  double dUnit = 1.0;
};

// The list holds the codes as contiguous runs in the given order, and nothing else.
template <class RECORD>
void expectRowsPerCode(const CArray<RECORD, RECORD&>& list, std::span<const CodeRows> codes, int nTotal) {
  ASSERT_EQ(list.GetSize(), nTotal);
  int at = 0;
  for (const CodeRows& c : codes) {
    ASSERT_LE(at + c.nCount, list.GetSize()) << c.code;
    for (int i = 0; i < c.nCount; ++i) EXPECT_TRUE(list[at + i].strCode == c.code) << c.code << " " << i;
    EXPECT_TRUE(list[at].strName == c.first) << c.code;
    EXPECT_TRUE(list[at + c.nCount - 1].strName == c.last) << c.code;
    at += c.nCount;
  }
  EXPECT_EQ(at, nTotal);
}

inline void expectRel(double actual, double expected, double tol, const std::string& what = "") {
  if (expected == 0.0) {
    EXPECT_EQ(actual, 0.0) << what;
    return;
  }
  EXPECT_NEAR(actual / expected, 1.0, tol) << what << ": actual " << actual << ", expected " << expected;
}

}  // namespace matltest
