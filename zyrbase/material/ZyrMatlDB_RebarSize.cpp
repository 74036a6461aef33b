// CZyrMatlDB: the eight rebar-size families (bar number, weight per length, nominal diameter
// and area, outer diameter of every size), written in each family's own units and converted
// into one unit setting by one routine; and the lookups of sizes by key, bar name and bar
// number, and of the family of a design code and bar name.
#include <span>

#include "zyrbase/material/ZyrBaseLib.h"
#include "zyrbase/material/ZyrMatlDB.h"

using RebarSizeMap = CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&>;

namespace {

// One bar size as its table writes it: the weight per length in kg/m (lb/ft for family 21)
// before the family's divisor, diameters and area in the family's length unit and its square.
struct RebarSizeRow {
  int nOrb;
  double dWeight;
  double dDia;
  double dArea;
  double dOutDia;
};

// Family 11: bar number, weight as written, diameter, area, outer diameter.
constexpr RebarSizeRow kSizes11[] = {
    {6, 0.249, 0.635, 0.3167, 0.7},
    {10, 0.56, 0.953, 0.7133, 1.1},
    {13, 0.995, 1.27, 1.267, 1.4},
    {16, 1.56, 1.59, 1.986, 1.8},
    {19, 2.25, 1.91, 2.865, 2.1},
    {22, 3.04, 2.22, 3.871, 2.5},
    {25, 3.98, 2.54, 5.067, 2.8},
    {29, 5.04, 2.86, 6.424, 3.3},
    {32, 6.23, 3.18, 7.942, 3.6},
    {35, 7.51, 3.49, 9.566, 4.0},
    {38, 8.95, 3.81, 11.4, 4.3},
    {41, 10.5, 4.13, 13.4, 4.6},
    {43, 11.4, 4.3, 14.52, 4.9},
    {51, 15.9, 5.08, 20.27, 5.8},
    {57, 20.3, 5.73, 25.79, 6.5},
};
// Family 12: bar number, weight as written, diameter, area, outer diameter.
constexpr RebarSizeRow kSizes12[] = {
    {10, 0.56, 0.953, 0.71, 0.953},
    {13, 0.99, 1.27, 1.27, 1.27},
    {16, 1.56, 1.59, 1.99, 1.59},
    {19, 2.25, 1.91, 2.87, 1.91},
    {22, 3.04, 2.22, 3.87, 2.22},
    {25, 3.98, 2.54, 5.07, 2.54},
    {29, 5.08, 2.87, 6.47, 2.87},
    {32, 6.39, 3.22, 8.14, 3.22},
    {36, 7.9, 3.58, 10.07, 3.58},
    {39, 9.57, 3.94, 12.19, 3.94},
    {43, 11.4, 4.3, 14.52, 4.3},
    {50, 15.5, 5.02, 19.79, 5.02},
    {57, 20.2, 5.73, 25.79, 5.73},
};
// Family 21: bar number, weight as written, diameter, area, outer diameter.
constexpr RebarSizeRow kSizes21[] = {
    {3, 0.376, 0.375, 0.11, 0.375},
    {4, 0.668, 0.5, 0.2, 0.5},
    {5, 1.043, 0.625, 0.31, 0.625},
    {6, 1.502, 0.75, 0.44, 0.75},
    {7, 2.044, 0.875, 0.6, 0.875},
    {8, 2.67, 1.0, 0.79, 1.0},
    {9, 3.4, 1.128, 1.0, 1.128},
    {10, 4.3, 1.27, 1.27, 1.27},
    {11, 5.31, 1.41, 1.56, 1.41},
    {14, 7.65, 1.693, 2.25, 1.693},
    {18, 13.6, 2.257, 4.0, 2.257},
};
// Family 31: bar number, weight as written, diameter, area, outer diameter.
constexpr RebarSizeRow kSizes31[] = {
    {5, 0.154, 5.0, 19.6, 5.0},
    {6, 0.222, 6.0, 28.27, 6.0},
    {7, 0.302, 7.0, 38.5, 7.0},
    {8, 0.395, 8.0, 50.27, 8.0},
    {9, 0.499, 9.0, 63.6, 9.0},
    {10, 0.617, 10.0, 78.54, 10.0},
    {11, 0.746, 11.0, 95.0, 11.0},
    {12, 0.888, 12.0, 113.1, 12.0},
    {13, 1.043, 13.0, 132.7, 13.0},
    {16, 1.578, 16.0, 201.06, 16.0},
    {20, 2.466, 20.0, 314.16, 20.0},
    {25, 3.853, 25.0, 490.87, 25.0},
    {32, 6.313, 32.0, 804.25, 32.0},
    {40, 9.865, 40.0, 1256.64, 40.0},
};
// Family 32: bar number, weight as written, diameter, area, outer diameter.
constexpr RebarSizeRow kSizes32[] = {
    {6, 0.222, 6.0, 28.3, 6.0},
    {8, 0.395, 8.0, 50.3, 8.0},
    {10, 0.617, 10.0, 78.6, 10.0},
    {12, 0.888, 12.0, 113.1, 12.0},
    {16, 1.579, 16.0, 201.1, 16.0},
    {18, 1.997, 18.0, 254.5, 18.0},
    {20, 2.467, 20.0, 314.2, 20.0},
    {22, 2.985, 22.0, 380.1, 22.0},
    {25, 3.855, 25.0, 490.9, 25.0},
    {28, 4.836, 28.0, 615.7, 28.0},
    {32, 6.316, 32.0, 804.2, 32.0},
    {36, 7.994, 36.0, 1017.9, 36.0},
    {40, 9.869, 40.0, 1256.6, 40.0},
};
// Family 33: bar number, weight as written, diameter, area, outer diameter.
constexpr RebarSizeRow kSizes33[] = {
    {4, 0.099, 4.0, 13.0, 4.0},
    {5, 0.154, 5.0, 20.0, 5.0},
    {6, 0.222, 6.0, 28.0, 6.0},
    {8, 0.395, 8.0, 50.0, 8.0},
    {10, 0.617, 10.0, 79.0, 10.0},
    {12, 0.888, 12.0, 113.0, 12.0},
    {14, 1.208, 14.0, 154.0, 14.0},
    {16, 1.578, 16.0, 201.0, 16.0},
    {18, 1.998, 18.0, 254.0, 18.0},
    {20, 2.466, 20.0, 314.0, 20.0},
    {22, 2.984, 22.0, 380.0, 22.0},
    {24, 3.551, 24.0, 452.0, 24.0},
    {26, 4.168, 26.0, 531.0, 26.0},
    {30, 5.549, 30.0, 707.0, 30.0},
    {32, 6.313, 32.0, 804.0, 32.0},
    {36, 7.99, 36.0, 1018.0, 36.0},
    {40, 9.865, 40.0, 1257.0, 40.0},
};
// Family 41: bar number, weight as written, diameter, area, outer diameter.
constexpr RebarSizeRow kSizes41[] = {
    {4, 0.099, 4.0, 12.6, 4.0},
    {5, 0.154, 5.0, 19.6, 5.0},
    {6, 0.222, 6.0, 28.3, 6.0},
    {8, 0.395, 8.0, 50.3, 8.0},
    {10, 0.617, 10.0, 78.5, 10.0},
    {12, 0.888, 12.0, 113.1, 12.0},
    {14, 1.21, 14.0, 153.9, 14.0},
    {16, 1.58, 16.0, 201.1, 16.0},
    {18, 2.0, 18.0, 254.5, 18.0},
    {20, 2.47, 20.0, 314.2, 20.0},
    {22, 2.98, 22.0, 380.1, 22.0},
    {25, 3.85, 25.0, 490.9, 25.0},
    {28, 4.83, 28.0, 615.3, 28.0},
    {32, 6.31, 32.0, 804.3, 32.0},
    {36, 7.99, 36.0, 1017.9, 36.0},
    {40, 9.87, 40.0, 1256.1, 40.0},
};
// Family 51: bar number, weight as written, diameter, area, outer diameter.
constexpr RebarSizeRow kSizes51[] = {
    {10, 0.785, 11.3, 100.0, 11.3},
    {15, 1.57, 16.0, 200.0, 16.0},
    {20, 2.355, 19.5, 300.0, 19.5},
    {25, 3.925, 25.2, 500.0, 25.2},
    {30, 5.495, 29.9, 700.0, 29.9},
    {35, 7.85, 35.7, 1000.0, 35.7},
    {45, 11.775, 43.7, 1500.0, 43.7},
    {55, 19.625, 56.4, 2500.0, 56.4},
};

// Factors that turn a family's native length unit into length index 0 mm, 1 cm, 2 m, 3 in,
// 4 ft.
constexpr double kLengthFromCm[5] = {10.0, 1.0, 0.01, 0.39370078740157477, 0.03280839895013123};
constexpr double kLengthFromIn[5] = {25.4, 2.54, 0.0254, 1.0, 0.08333333333333333};
constexpr double kLengthFromMm[5] = {1.0, 0.1, 0.001, 0.03937007874015748, 0.0032808398950131233};

// Factors that turn a family's native force unit into force index 0 kgf, 1 tonf, 2 N, 3 kN,
// 4 lbf, 5 kips; kG newtons in one kgf, kP newtons in one lbf. Each entry is evaluated in the
// order written, so the stored sizes keep their last bits.
constexpr double kG = 9.80665;
constexpr double kP = 4.448223;
constexpr double kForceFromKgf[6] = {1.0, 0.001, kG, 0.001 * kG, kG / kP, 0.001 * kG / kP};
constexpr double kForceFromLbf[6] = {kP / kG, 0.001 * kP / kG, kP, 0.001 * kP, 1.0, 0.001};
constexpr double kForceFromN[6] = {1.0 / kG, 0.001 / kG, 1.0, 0.001, 1.0 / kP, 0.001 / kP};

// Divisors that turn a written weight into the native force per length: kg/m into kgf/cm,
// lb/ft into lbf/in, kg/m into N/mm (kgf in one kN).
constexpr double kKgPerMToKgfPerCm = 100.0;
constexpr double kLbPerFtToLbfPerIn = 12.0;
constexpr double kKgPerMToNPerMm = 101.97162129779284;

constexpr int kLengthCount = 5;
constexpr int kForceCount = 6;

// A unit setting resolved into the length unit of lengths (nLength), of areas (nArea) and the
// force unit of forces, with bValid false when one of them lies outside the factor tables.
struct ResolvedUnit {
  int nLength;
  int nArea;
  int nForce;
  bool bValid;
};

ResolvedUnit resolveUnit(int nLength, int nForce, int bUserUnit, int nUnitSystem) {
  T_ZYR_UNIT_INDEX unit;
  unit.bUserUnit = bUserUnit;
  unit.nUnitSystem = nUnitSystem;
  unit.nLengthUnit = nLength;
  unit.nForceUnit = nForce;
  ResolvedUnit r;
  r.nLength = unit.GetLengthIndex(1);
  r.nForce = unit.GetForceIndex(2);
  r.nArea = unit.GetLengthIndex(9);
  r.bValid = r.nLength >= 0 && r.nLength < kLengthCount && r.nArea >= 0 && r.nArea < kLengthCount &&
             r.nForce >= 0 && r.nForce < kForceCount;
  return r;
}

// 1-based position of a name in a name table, 0 when it is not there.
int positionOf(std::span<const char* const> names, const CString& strName) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (strName == names[i]) return static_cast<int>(i) + 1;
  return 0;
}

// Families chosen by the first character of a bar name, and the design codes that choose a
// neighbouring family of the same letter.
struct SymbolRule {
  char cFirst;
  int nFamily;
  const char* codeAlt1;
  int nFamilyAlt1;
  const char* codeAlt2;
  int nFamilyAlt2;
};

constexpr SymbolRule kSymbolRules[] = {
    {'D', 11, "CNS(RC)", 12, nullptr, 0},
    {'#', 21, nullptr, 0, nullptr, 0},
    {'P', 31, "IS(RC)", 32, "UNI(RC)", 33},
    {'d', 41, nullptr, 0, nullptr, 0},
};
// A bar name of any other first letter that ends in this letter is a metric size of family 51.
constexpr char kMetricSuffix = 'M';
constexpr int kMetricFamily = 51;

}  // namespace

namespace zyr_matl {

// One rebar-size family: its id, its map in the database, its sizes and bar names (position i
// of both is key i of the map), the divisor of its written weights and the factor rows from its
// native units.
struct RebarFamily {
  int nId;
  RebarSizeMap CZyrMatlDB::*map;
  std::span<const RebarSizeRow> sizes;
  std::span<const char* const> names;
  double dWeightDivisor;
  const double (&lengthFactors)[kLengthCount];
  const double (&forceFactors)[kForceCount];
};

}  // namespace zyr_matl

using zyr_matl::RebarFamily;

const RebarFamily* CZyrMatlDB::rebarFamily(int nFamily) {
  // Native units: kgf and cm (11, 12), lbf and in (21), N and mm (the others).
  static const RebarFamily kFamilies[] = {
      {11, &CZyrMatlDB::m_mapRebar11, kSizes11, CZyrBaseLib::m_aRB11Name, kKgPerMToKgfPerCm, kLengthFromCm, kForceFromKgf},
      {12, &CZyrMatlDB::m_mapRebar12, kSizes12, CZyrBaseLib::m_aRB12Name, kKgPerMToKgfPerCm, kLengthFromCm, kForceFromKgf},
      {21, &CZyrMatlDB::m_mapRebar21, kSizes21, CZyrBaseLib::m_aRB21Name, kLbPerFtToLbfPerIn, kLengthFromIn, kForceFromLbf},
      {31, &CZyrMatlDB::m_mapRebar31, kSizes31, CZyrBaseLib::m_aRB31Name, kKgPerMToNPerMm, kLengthFromMm, kForceFromN},
      {32, &CZyrMatlDB::m_mapRebar32, kSizes32, CZyrBaseLib::m_aRB32Name, kKgPerMToNPerMm, kLengthFromMm, kForceFromN},
      {33, &CZyrMatlDB::m_mapRebar33, kSizes33, CZyrBaseLib::m_aRB33Name, kKgPerMToNPerMm, kLengthFromMm, kForceFromN},
      {41, &CZyrMatlDB::m_mapRebar41, kSizes41, CZyrBaseLib::m_aRB41Name, kKgPerMToNPerMm, kLengthFromMm, kForceFromN},
      {51, &CZyrMatlDB::m_mapRebar51, kSizes51, CZyrBaseLib::m_aRB51Name, kKgPerMToNPerMm, kLengthFromMm, kForceFromN},
  };
  for (const RebarFamily& family : kFamilies)
    if (family.nId == nFamily) return &family;
  return nullptr;
}

const RebarFamily* CZyrMatlDB::defaultRebarFamily() const {
  const RebarFamily* family = rebarFamily(Get_RebarDefaultKind(m_bRebarRC));
  ZYR_ASSERT(family != nullptr);
  return family;
}

// ---- Building the families ----

void CZyrMatlDB::Create_RebarData(int nLength, int nForce, int bRC, int bUserUnit, int nUnitSystem) {
  // Refused before any map is touched: refilling the maps and then failing to convert them
  // would leave families in their native units, disagreeing with each other.
  if (!resolveUnit(nLength, nForce, bUserUnit, nUnitSystem).bValid) {
    ZYR_ASSERT(!"rebar unit outside the factor tables");
    return;
  }
  m_bRebarRC = bRC;
  for (const int nFamily : {11, 12, 21, 31, 32, 33, 41, 51}) {
    const RebarFamily& family = *rebarFamily(nFamily);
    RebarSizeMap& map = this->*family.map;
    if (!map.IsEmpty()) map.RemoveAll();
    for (std::size_t i = 0; i < family.sizes.size(); ++i) {
      const RebarSizeRow& row = family.sizes[i];
      _ZYRBASE_REBAR_DATA data;
      data.nOrb = row.nOrb;
      data.dWeight = row.dWeight / family.dWeightDivisor;
      data.dDia = row.dDia;
      data.dArea = row.dArea;
      data.dOutDia = row.dOutDia;
      int nKey = static_cast<int>(i) + 1;
      map.SetAt(nKey, data);
    }
    Convert_RebarDataByCodeUnit(nFamily, nLength, nForce, map, bUserUnit, nUnitSystem);
  }
}

int CZyrMatlDB::Convert_RebarDataByCodeUnit(int nFamily, int nLength, int nForce, RebarSizeMap& mapRebar,
                                            int bUserUnit, int nUnitSystem) {
  ZYR_ASSERT(nFamily >= 11 && nFamily <= 51);
  const ResolvedUnit unit = resolveUnit(nLength, nForce, bUserUnit, nUnitSystem);
  const RebarFamily* family = rebarFamily(nFamily);

  double lf = 0.0;
  double ff = 0.0;
  if (family == nullptr) {
    ZYR_ASSERT(family != nullptr);
  } else {
    if (unit.nLength >= 0 && unit.nLength < kLengthCount)
      lf = family->lengthFactors[unit.nLength];
    else
      ZYR_ASSERT(unit.nLength >= 0 && unit.nLength < kLengthCount);
    if (unit.nForce >= 0 && unit.nForce < kForceCount)
      ff = family->forceFactors[unit.nForce];
    else
      ZYR_ASSERT(unit.nForce >= 0 && unit.nForce < kForceCount);
  }
  if (lf * ff == 0.0) {
    ZYR_ASSERT(lf * ff != 0.0);
    return 0;
  }

  // Areas are given in the length unit of areas, which a unit system may choose apart from
  // that of lengths: (size of L / size of A) squared.
  double a = 1.0;
  if (unit.nLength != unit.nArea) {
    if (unit.nArea >= 0 && unit.nArea < kLengthCount)
      a = CZyrBaseUnit::ConvertSrcUnitData2TgtUnit(unit.nForce, unit.nArea, unit.nForce, unit.nLength, 9, 1.0, 1, 1,
                                                   1, 1);
    else
      ZYR_ASSERT(unit.nArea >= 0 && unit.nArea < kLengthCount);
  }

  POSITION pos = mapRebar.GetStartPosition();
  while (pos) {
    int nKey = 0;
    _ZYRBASE_REBAR_DATA data;
    mapRebar.GetNextAssoc(pos, nKey, data);
    data.dWeight = data.dWeight * ff / lf;
    data.dDia = data.dDia * lf;
    data.dArea = data.dArea * (lf * lf) * a;
    data.dOutDia = data.dOutDia * lf;
    mapRebar.SetAt(nKey, data);
  }
  return 1;
}

int CZyrMatlDB::Exist_RebarData() const {
  for (const int nFamily : {11, 12, 21, 31, 32, 33, 41, 51})
    if ((this->*rebarFamily(nFamily)->map).IsEmpty()) return 0;
  return 1;
}

// ---- Size lookups in the default family ----

_ZYRBASE_REBAR_DATA CZyrMatlDB::Get_RebarData(int nKey) const {
  _ZYRBASE_REBAR_DATA data;
  if (nKey <= 0) return data;
  if (const RebarFamily* family = defaultRebarFamily()) (this->*family->map).Lookup(nKey, data);
  return data;
}

int CZyrMatlDB::Get_RebarOrb(int nKey) const { return Get_RebarData(nKey).nOrb; }
double CZyrMatlDB::Get_RebarWeight(int nKey) const { return Get_RebarData(nKey).dWeight; }
double CZyrMatlDB::Get_RebarDia(int nKey) const { return Get_RebarData(nKey).dDia; }
double CZyrMatlDB::Get_RebarArea(int nKey) const { return Get_RebarData(nKey).dArea; }
double CZyrMatlDB::Get_RebarOutDia(int nKey) const { return Get_RebarData(nKey).dOutDia; }

_ZYRBASE_REBAR_DATA CZyrMatlDB::Get_RebarData(CString strName) const {
  _ZYRBASE_REBAR_DATA data;
  if (strName.IsEmpty()) return data;
  if (const RebarFamily* family = defaultRebarFamily()) {
    // A name outside the family gives key 0, which no map holds.
    int nKey = positionOf(family->names, strName);
    if (nKey > 0) (this->*family->map).Lookup(nKey, data);
  }
  return data;
}

int CZyrMatlDB::Get_RebarOrb(CString strName) const { return Get_RebarData(strName).nOrb; }
double CZyrMatlDB::Get_RebarWeight(CString strName) const { return Get_RebarData(strName).dWeight; }
double CZyrMatlDB::Get_RebarDia(CString strName) const { return Get_RebarData(strName).dDia; }
double CZyrMatlDB::Get_RebarArea(CString strName) const { return Get_RebarData(strName).dArea; }
double CZyrMatlDB::Get_RebarOutDia(CString strName) const { return Get_RebarData(strName).dOutDia; }

_ZYRBASE_REBAR_DATA CZyrMatlDB::Get_RebarDataByOrb(int nOrb) const {
  _ZYRBASE_REBAR_DATA data;
  const RebarFamily* family = defaultRebarFamily();
  if (!family) return data;
  const RebarSizeMap& map = this->*family->map;
  POSITION pos = map.GetStartPosition();
  while (pos) {
    int nKey = 0;
    _ZYRBASE_REBAR_DATA entry;
    map.GetNextAssoc(pos, nKey, entry);
    if (entry.nOrb == nOrb) return entry;
  }
  return data;
}

int CZyrMatlDB::Get_BarSizeNoByBarName(CString strName) const {
  if (strName.IsEmpty()) return 0;
  const RebarFamily* family = defaultRebarFamily();
  return family ? positionOf(family->names, strName) : 0;
}

CString CZyrMatlDB::Get_BarNameByBarSizeNo(int nKey) const {
  CString strName;
  if (nKey <= 0) return strName;
  const RebarFamily* family = defaultRebarFamily();
  if (family && static_cast<std::size_t>(nKey) <= family->names.size()) strName = family->names[nKey - 1];
  return strName;
}

int CZyrMatlDB::Get_BarSizeNoByMax(int& nKey, int bFlag) const {
  const RebarFamily* family = defaultRebarFamily();
  if (!family) return 0;
  const int nCount = static_cast<int>(family->sizes.size());
  if ((bFlag == 0 && nKey > nCount) || (bFlag != 0 && nKey >= nCount)) {
    nKey = nCount;
    return 1;
  }
  return 0;
}

// ---- Family of a design code and bar name ----

int CZyrMatlDB::Get_RebarSymbol(CString strCode, CString strName, int bRC) const {
  if (strCode.IsEmpty()) strCode = bRC ? m_strRebarCodeRC : m_strRebarCodeSRC;
  if (strName.IsEmpty()) return GetCodeID(strCode);

  int nFamily = 0;
  const char cFirst = strName.GetAt(0);
  for (const SymbolRule& rule : kSymbolRules) {
    if (rule.cFirst != cFirst) continue;
    nFamily = rule.nFamily;
    if (rule.codeAlt1 && strCode == rule.codeAlt1) nFamily = rule.nFamilyAlt1;
    if (rule.codeAlt2 && strCode == rule.codeAlt2) nFamily = rule.nFamilyAlt2;
    break;
  }
  if (nFamily == 0 && strName.GetAt(strName.GetLength() - 1) == kMetricSuffix) nFamily = kMetricFamily;
  if (nFamily == 0) {
    ZYR_ASSERT(!"bar name of no rebar-size family");
    return 0;
  }
  return positionOf(rebarFamily(nFamily)->names, strName) > 0 ? nFamily : 0;
}
