// T_ZYR_UNIT_INDEX: a unit setting (user units, or a unit system choosing the units per
// quantity kind) and its resolution into one force unit and one length unit for a kind.
#pragma once

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/ZyrAssert.h"

// Length unit indices: 0 mm, 1 cm, 2 m, 3 in, 4 ft.
// Force unit indices: 0 kgf, 1 tonf, 2 N, 3 kN, 4 lbf, 5 kips.
// Unit systems: 1 SI, 2 US, 3 MKS.
struct ZYRBASE_API T_ZYR_UNIT_INDEX {
  int bUserUnit;    // non-zero: nLengthUnit and nForceUnit serve every quantity kind
  int nUnitSystem;  // read only when bUserUnit is zero
  int nLengthUnit;
  int nForceUnit;
  int nReserved1;
  int nReserved2;

  T_ZYR_UNIT_INDEX() { Initialize(); }

  // User units, millimetres and newtons.
  void Initialize() {
    bUserUnit = 1;
    nUnitSystem = 1;
    nLengthUnit = 0;
    nForceUnit = 2;
    nReserved1 = 0;
    nReserved2 = 0;
  }

  // The force and length units of a quantity kind under this setting. For a unit system
  // other than 1, 2 and 3 an assertion reports it and neither output is written.
  void GetForceLengthIndex(int nKind, int& nForce, int& nLength) const {
    if (bUserUnit) {
      nForce = nForceUnit;
      nLength = nLengthUnit;
      return;
    }
    if (nUnitSystem < 1 || nUnitSystem > 3) {
      ZYR_ASSERT(nUnitSystem >= 1 && nUnitSystem <= 3);
      return;
    }
    const UnitPair& pair = kUnitPairs[SystemGroup(nKind)][nUnitSystem - 1];
    nForce = pair.nForce;
    nLength = pair.nLength;
  }

  // For an unknown unit system (nothing resolved) these answer the default pair, N and mm.
  int GetForceIndex(int nKind) const {
    int nForce = 2, nLength = 0;
    GetForceLengthIndex(nKind, nForce, nLength);
    return nForce;
  }
  int GetLengthIndex(int nKind) const {
    int nForce = 2, nLength = 0;
    GetForceLengthIndex(nKind, nForce, nLength);
    return nLength;
  }

 private:
  struct UnitPair {
    int nForce;
    int nLength;
  };

  // Rows: the unit pairs of one group of kinds in SI, US and MKS.
  static constexpr UnitPair kUnitPairs[6][3] = {
      {{2, 0}, {4, 3}, {0, 1}},  // default pair: N mm, lbf in, kgf cm
      {{2, 0}, {5, 3}, {0, 1}},  // 15, 16, 17: N mm, kips in, kgf cm
      {{3, 2}, {5, 3}, {1, 2}},  // 2, 12, 13, 14: kN m, kips in, tonf m
      {{3, 2}, {5, 4}, {1, 2}},  // 18, 102 to 105: kN m, kips ft, tonf m
      {{3, 2}, {5, 4}, {0, 2}},  // 101, 106, 109, 110: kN m, kips ft, kgf m
      {{3, 2}, {4, 3}, {1, 2}},  // 107: kN m, lbf in, tonf m
  };

  // The group of kUnitPairs that a quantity kind takes; every kind not named uses row 0.
  static int SystemGroup(int nKind) {
    switch (nKind) {
      case 15: case 16: case 17:
        return 1;
      case 2: case 12: case 13: case 14:
        return 2;
      case 18: case 102: case 103: case 104: case 105:
        return 3;
      case 101: case 106: case 109: case 110:
        return 4;
      case 107:
        return 5;
      default:
        return 0;
    }
  }
};
