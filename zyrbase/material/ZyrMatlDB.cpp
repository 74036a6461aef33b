// CZyrMatlDB: construction, the build of all tables and its unit protocol, the design-code
// list, and the conversions of value blocks between the settings of a unit object.
#include "zyrbase/material/ZyrMatlDB.h"

#include <cstddef>

#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Quantity kind of every value of a block, in field order (kinds as CZyrBaseUnit::Change_Factor
// numbers them): 17 force per area, 0 none, 19 per degree, 18 force per volume, 48 mass density.
constexpr int kSteelKinds[19] = {17, 0, 19, 18, 48, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17};
constexpr int kConcreteKinds[7] = {17, 0, 19, 18, 48, 17, 17};
constexpr int kRebarKinds[3] = {17, 17, 18};

// The design codes in list order, with their material type: "S" steel, "C" concrete (the rebar
// grades use the concrete codes).
struct DesignCode {
  const char* code;
  const char* type;
};

constexpr DesignCode kDesignCodes[] = {
    {"KS09(S)", "S"},        {"KS08(S)", "S"},       {"KS(S)", "S"},         {"KS08-Civil(S)", "S"},
    {"KS-Civil(S)", "S"},    {"ASTM09(S)", "S"},     {"ASTM(S)", "S"},       {"CSA(S)", "S"},
    {"JIS(S)", "S"},         {"JIS-Civil(S)", "S"},  {"GB03(S)", "S"},       {"GB(S)", "S"},
    {"JGJ(S)", "S"},         {"JTJ(S)", "S"},        {"JTG04(S)", "S"},      {"TB05(S)", "S"},
    {"BS04(S)", "S"},        {"BS(S)", "S"},         {"DIN(S)", "S"},        {"EN05(S)", "S"},
    {"EN(S)", "S"},          {"UNI(S)", "S"},        {"IS(S)", "S"},         {"CNS06(S)", "S"},
    {"CNS(S)", "S"},         {"KS01(RC)", "C"},      {"KS(RC)", "C"},        {"KS-Civil(RC)", "C"},
    {"KS01-Civil(RC)", "C"}, {"ASTM(RC)", "C"},      {"CSA(RC)", "C"},       {"JIS(RC)", "C"},
    {"JIS-Civil(RC)", "C"},  {"GB(RC)", "C"},        {"GB-Civil(RC)", "C"},  {"JTG04(RC)", "C"},
    {"BS(RC)", "C"},         {"EN04(RC)", "C"},      {"TB05(RC)", "C"},      {"EN(RC)", "C"},
    {"UNI(RC)", "C"},        {"IS(RC)", "C"},        {"CNS(RC)", "C"},
};

// Multiplies (to the previous setting) or divides (to the current setting) every field by the
// unit object's factor for its kind. Each kind's factor is taken once per block.
template <std::size_t N>
void convertFields(double* const (&fields)[N], const int (&kinds)[N], CZyrBaseUnit& unit, bool bToPrevious) {
  int seenKinds[N];
  double seenFactors[N];
  std::size_t nSeen = 0;
  for (std::size_t i = 0; i < N; ++i) {
    std::size_t k = 0;
    while (k < nSeen && seenKinds[k] != kinds[i]) ++k;
    if (k == nSeen) {
      seenKinds[k] = kinds[i];
      seenFactors[k] = unit.GetConvertFactorCurrent(kinds[i]);
      ++nSeen;
    }
    const double dFactor = seenFactors[k];
    if (bToPrevious)
      *fields[i] *= dFactor;
    else
      *fields[i] /= dFactor;
  }
}

void convertSteel(T_ZYR_MATL_STEEL& v, CZyrBaseUnit& unit, bool bToPrevious) {
  double* const fields[19] = {&v.dEs,     &v.dPoisson, &v.dAlpha,  &v.dWs,     &v.dMass,
                              &v.dFu,     &v.dFy[0],   &v.dFy[1],  &v.dFy[2],  &v.dFy[3],
                              &v.dFy[4],  &v.dFy[5],   &v.dFta[0], &v.dFta[1], &v.dFta[2],
                              &v.dFyAllow, &v.dFva[0], &v.dFva[1], &v.dFva[2]};
  convertFields(fields, kSteelKinds, unit, bToPrevious);
}

void convertConcrete(T_ZYR_MATL_CONCRETE& v, CZyrBaseUnit& unit, bool bToPrevious) {
  double* const fields[7] = {&v.dEc, &v.dPoisson, &v.dAlpha, &v.dWc, &v.dMass, &v.dFc, &v.dFc07};
  convertFields(fields, kConcreteKinds, unit, bToPrevious);
}

void convertRebar(T_ZYR_MATL_REBAR& v, CZyrBaseUnit& unit, bool bToPrevious) {
  double* const fields[3] = {&v.dFy, &v.dEs, &v.dWs};
  convertFields(fields, kRebarKinds, unit, bToPrevious);
}

}  // namespace

CZyrMatlDB::CZyrMatlDB()
    : m_dTol(1e-7),
      m_strRebarCodeRC("KS01(RC)"),
      m_strRebarCodeSRC("KS01(RC)"),
      m_bRebarRC(0),
      m_nRebarKindRC(11),
      m_nRebarKindSRC(0) {
  m_mapMatlType.InitHashTable(17, FALSE);
  m_mapRebar11.InitHashTable(15);
  m_mapRebar12.InitHashTable(13);
  m_mapRebar21.InitHashTable(11);
  m_mapRebar31.InitHashTable(14);
  m_mapRebar32.InitHashTable(13);
  m_mapRebar33.InitHashTable(17);
  m_mapRebar41.InitHashTable(16);
  m_mapRebar51.InitHashTable(8);
}

CZyrMatlDB::~CZyrMatlDB() = default;

void CZyrMatlDB::Initialize() {
  MakeMatlData();
  // Rebar sizes in N and mm, the reinforced-concrete family as the default of the lookups.
  Create_RebarData(0, 2, 1, 1, 1);
}

int CZyrMatlDB::MakeMatlData() {
  m_arDesignCode.RemoveAll();
  m_mapMatlType.RemoveAll();
  m_arSteel.RemoveAll();
  m_arConcrete.RemoveAll();
  m_arRebar.RemoveAll();

  T_ZYR_UNIT_INDEX unitBuild;
  m_BaseUnit.GetUnitIndexCurrent(unitBuild);
  // Without conversion factors every table would keep its own writing unit, tonf/cm2 beside
  // N/mm2 and ksi in one list: such a build is made in N and mm.
  if (!hasUnitFactors(unitBuild)) {
    ZYR_ASSERT(!"build unit outside the unit tables");
    unitBuild = T_ZYR_UNIT_INDEX();
  }

  MakeMatlData_MatlType();

  MakeMatlData_STL_KS(unitBuild);
  MakeMatlData_STL_KS08(unitBuild);
  MakeMatlData_STL_KS09(unitBuild);
  MakeMatlData_STL_KS_Civil(unitBuild);
  MakeMatlData_STL_KS08_Civil(unitBuild);
  MakeMatlData_STL_ASTM(unitBuild);
  MakeMatlData_STL_ASTM09(unitBuild);
  MakeMatlData_STL_JIS(unitBuild);
  MakeMatlData_STL_JIS_Civil(unitBuild);
  MakeMatlData_STL_DIN(unitBuild);
  MakeMatlData_STL_BS04(unitBuild);
  MakeMatlData_STL_BS(unitBuild);
  MakeMatlData_STL_EN05(unitBuild);
  MakeMatlData_STL_EN(unitBuild);
  MakeMatlData_STL_GB03(unitBuild);
  MakeMatlData_STL_GB(unitBuild);
  MakeMatlData_STL_JGJ(unitBuild);
  MakeMatlData_STL_JTJ(unitBuild);
  MakeMatlData_STL_JTG04(unitBuild);
  MakeMatlData_STL_TB05(unitBuild);
  MakeMatlData_STL_CSA(unitBuild);
  MakeMatlData_STL_IS(unitBuild);
  MakeMatlData_STL_CNS(unitBuild);
  MakeMatlData_STL_CNS06(unitBuild);
  MakeMatlData_STL_UNI(unitBuild);

  MakeMatlData_CON_KS01(unitBuild);
  MakeMatlData_CON_KS(unitBuild);
  MakeMatlData_CON_KS01_Civil(unitBuild);
  MakeMatlData_CON_KS_Civil(unitBuild);
  MakeMatlData_CON_ASTM(unitBuild);
  MakeMatlData_CON_JIS(unitBuild);
  MakeMatlData_CON_JIS_Civil(unitBuild);
  MakeMatlData_CON_BS(unitBuild);
  MakeMatlData_CON_EN04(unitBuild);
  MakeMatlData_CON_EN(unitBuild);
  MakeMatlData_CON_GB(unitBuild);
  MakeMatlData_CON_GB_Civil(unitBuild);
  MakeMatlData_CON_JTG04(unitBuild);
  MakeMatlData_CON_TB05(unitBuild);
  MakeMatlData_CON_CSA(unitBuild);
  MakeMatlData_CON_IS(unitBuild);
  MakeMatlData_CON_CNS(unitBuild);
  MakeMatlData_CON_UNI(unitBuild);

  MakeMatlData_BAR_KS01(unitBuild);
  MakeMatlData_BAR_KS(unitBuild);
  MakeMatlData_BAR_KS01_Civil(unitBuild);
  MakeMatlData_BAR_KS_Civil(unitBuild);
  MakeMatlData_BAR_ASTM(unitBuild);
  MakeMatlData_BAR_JIS(unitBuild);
  MakeMatlData_BAR_JIS_Civil(unitBuild);
  MakeMatlData_BAR_BS(unitBuild);
  MakeMatlData_BAR_EN(unitBuild);
  MakeMatlData_BAR_EN04(unitBuild);
  MakeMatlData_BAR_GB(unitBuild);
  MakeMatlData_BAR_GB_Civil(unitBuild);
  MakeMatlData_BAR_JTG04(unitBuild);
  MakeMatlData_BAR_TB05(unitBuild);
  MakeMatlData_BAR_CSA(unitBuild);
  MakeMatlData_BAR_IS(unitBuild);
  MakeMatlData_BAR_CNS(unitBuild);
  MakeMatlData_BAR_UNI(unitBuild);

  // The builders left the last table's writing unit as the previous index. The lists hold
  // values in the build unit, so that unit becomes both indices: a lookup then converts from
  // the unit the values are really in, and never converts them twice.
  m_BaseUnit.SetUnitIndexCurrent(unitBuild);
  m_BaseUnit.SetUnitIndexPrevious(unitBuild);
  m_StoredUnit = unitBuild;
  rebuildLookupIndex();
  return 1;
}

bool CZyrMatlDB::isTableUnit(int nForce, int nLength) {
  return nForce >= 0 && nForce <= 5 && nLength >= 0 && nLength <= 4;
}

bool CZyrMatlDB::hasUnitFactors(const T_ZYR_UNIT_INDEX& unit) {
  for (const int nKind : {17, 18, 48})
    if (!isTableUnit(unit.GetForceIndex(nKind), unit.GetLengthIndex(nKind))) return false;
  return true;
}

void CZyrMatlDB::MakeMatlData_MatlType() {
  for (const DesignCode& dc : kDesignCodes) {
    T_ZYR_MATL_LIST_DESIGNCODE entry;
    entry.strCode = dc.code;
    entry.nType = 0;
    m_arDesignCode.Add(entry);
    m_mapMatlType[dc.code] = CString(dc.type);
  }
}

void CZyrMatlDB::beginTable(int nLength, int nForce, T_ZYR_UNIT_INDEX& unitBuild) {
  T_ZYR_UNIT_INDEX unitTable;
  unitTable.nLengthUnit = nLength;
  unitTable.nForceUnit = nForce;
  m_BaseUnit.SetUnitIndexCurrent(unitTable);
  m_BaseUnit.SetUnitIndexPrevious(unitBuild);
}

void CZyrMatlDB::ConvertUnit_SteelToPrevious(T_ZYR_MATL_STEEL& value, CZyrBaseUnit& unit) {
  convertSteel(value, unit, true);
}

void CZyrMatlDB::ConvertUnit_ConcreteToPrevious(T_ZYR_MATL_CONCRETE& value, CZyrBaseUnit& unit) {
  convertConcrete(value, unit, true);
}

void CZyrMatlDB::ConvertUnit_RebarToPrevious(T_ZYR_MATL_REBAR& value, CZyrBaseUnit& unit) {
  convertRebar(value, unit, true);
}

void CZyrMatlDB::ConvertUnit_SteelToCurrent(T_ZYR_MATL_STEEL& value, CZyrBaseUnit& unit) {
  convertSteel(value, unit, false);
}

void CZyrMatlDB::ConvertUnit_ConcreteToCurrent(T_ZYR_MATL_CONCRETE& value, CZyrBaseUnit& unit) {
  convertConcrete(value, unit, false);
}

void CZyrMatlDB::ConvertUnit_RebarToCurrent(T_ZYR_MATL_REBAR& value, CZyrBaseUnit& unit) {
  convertRebar(value, unit, false);
}
