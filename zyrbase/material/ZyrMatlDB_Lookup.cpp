// CZyrMatlDB: the grade lookups and name lists of the steel, concrete and rebar lists, the
// index by code and name that serves the lookups, and the rebuild of the steel list for one
// code. Values are stored in m_StoredUnit; every lookup converts from there into the unit the
// caller asks for and leaves m_BaseUnit as it found it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "zyrbase/material/ZyrMatlDB.h"
#include "zyrbase/material/ZyrMatlDB_Table.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace zyr_matl {

// Open-addressed hash from a code and grade name (or a code alone) to the first list position
// that has them. A hit is confirmed against the list itself, and a miss, a hit whose record
// before it has the key too, or a list whose size differs from the one indexed, is settled by a
// walk: after a host edit in place that moves records down (one removed and another added) the
// indexed position lies inside the key's run, so its neighbour matches, and a record renamed
// into the key of the one after it is that neighbour. A record renamed into the key of one two
// or more places on is not seen until the next build: only a walk of the list could see it, and
// lookups must not walk the list.
class GradeIndex {
 public:
  template <class LIST>
  void build(const LIST& list, bool bCodeOnly) {
    m_bCodeOnly = bCodeOnly;
    m_nListSize = list.GetSize();
    std::size_t nSlots = 16;
    while (nSlots < 2 * static_cast<std::size_t>(m_nListSize)) nSlots <<= 1;
    m_mask = nSlots - 1;
    m_slots.assign(nSlots, Slot{});
    for (int i = 0; i < m_nListSize; ++i) {
      const CString& code = list[i].strCode;
      const CString& name = list[i].strName;
      const std::size_t h = hash(code, name);
      for (std::size_t p = h & m_mask;; p = (p + 1) & m_mask) {
        Slot& slot = m_slots[p];
        if (slot.nIndex < 0) {
          slot = Slot{h, i};
          break;
        }
        // An earlier record with the same key keeps it: the first match wins.
        if (slot.hash == h && matches(list[slot.nIndex], code, name)) break;
      }
    }
  }

  // The first position of the code and name in the list, -1 when none.
  template <class LIST>
  int find(const LIST& list, const CString& code, const CString& name) const {
    if (list.GetSize() != m_nListSize || m_slots.empty()) return walk(list, code, name);
    const std::size_t h = hash(code, name);
    for (std::size_t p = h & m_mask;; p = (p + 1) & m_mask) {
      const Slot& slot = m_slots[p];
      if (slot.nIndex < 0) return walk(list, code, name);
      if (slot.hash == h && matches(list[slot.nIndex], code, name)) {
        const int at = slot.nIndex;
        return at > 0 && matches(list[at - 1], code, name) ? walk(list, code, name) : at;
      }
    }
  }

  // The first position by a walk of the list.
  template <class LIST>
  int walk(const LIST& list, const CString& code, const CString& name) const {
    for (int i = 0; i < list.GetSize(); ++i)
      if (matches(list[i], code, name)) return i;
    return -1;
  }

  void setCodeOnly(bool bCodeOnly) { m_bCodeOnly = bCodeOnly; }

 private:
  struct Slot {
    std::size_t hash = 0;
    int nIndex = -1;
  };

  std::size_t hash(const CString& code, const CString& name) const {
    const std::size_t h = std::hash<std::string_view>{}(code.str());
    if (m_bCodeOnly) return h;
    return h ^ (std::hash<std::string_view>{}(name.str()) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
  }

  template <class RECORD>
  bool matches(const RECORD& record, const CString& code, const CString& name) const {
    return record.strCode.str() == code.str() && (m_bCodeOnly || record.strName.str() == name.str());
  }

  std::vector<Slot> m_slots;
  std::size_t m_mask = 0;
  int m_nListSize = -1;
  bool m_bCodeOnly = false;
};

struct LookupIndex {
  GradeIndex steel;
  GradeIndex concrete;
  GradeIndex rebar;
  GradeIndex rebarCode;  // the first grade of each rebar code
};

}  // namespace zyr_matl

namespace {

using zyr_matl::GradeIndex;

// A thermal coefficient per degree Celsius times this is per degree Fahrenheit.
constexpr double kPerFahrenheit = 5.0 / 9.0;

// A unit object whose conversion to the current setting turns values in `from` into `to`.
CZyrBaseUnit converter(const T_ZYR_UNIT_INDEX& from, const T_ZYR_UNIT_INDEX& to) {
  CZyrBaseUnit unit;
  T_ZYR_UNIT_INDEX a = from, b = to;
  unit.SetUnitIndexCurrent(b);
  unit.SetUnitIndexPrevious(a);
  return unit;
}

// Hands out stored values converted from the stored unit into `to`, with the thermal
// coefficient per degree Fahrenheit when asked (a block that has one); answers 1.
template <class VALUE>
int handOut(const VALUE& stored, VALUE& out, const T_ZYR_UNIT_INDEX& from, const T_ZYR_UNIT_INDEX& to,
            void (*convertToCurrent)(VALUE&, CZyrBaseUnit&), int bFahrenheit) {
  CZyrBaseUnit unit = converter(from, to);
  out = stored;
  convertToCurrent(out, unit);
  if constexpr (requires { out.dAlpha; }) {
    if (bFahrenheit) out.dAlpha *= kPerFahrenheit;
  }
  return 1;
}

// The first position of a grade (of a code alone when bCodeOnly): through the index when
// there is one, else by a walk.
template <class LIST>
int findGrade(const LIST& list, const GradeIndex* index, const CString& code, const CString& name,
              bool bCodeOnly = false) {
  if (index) return index->find(list, code, name);
  GradeIndex none;
  none.setCodeOnly(bCodeOnly);
  return none.walk(list, code, name);
}

template <class LIST>
void nameList(const LIST& list, const CString& code, CArray<CString, CString&>& names) {
  names.RemoveAll();
  for (int i = 0; i < list.GetSize(); ++i) {
    if (list[i].strCode.str() != code.str()) continue;
    CString name = list[i].strName;
    names.Add(name);
  }
}

}  // namespace

bool CZyrMatlDB::hostUnit(T_ZYR_UNIT_INDEX& unit) {
  m_BaseUnit.GetUnitIndexCurrent(unit);
  // Without factors the stored values would be handed out unconverted, as if in that unit.
  if (hasUnitFactors(unit)) return true;
  ZYR_ASSERT(!"lookup unit outside the unit tables");
  return false;
}

void CZyrMatlDB::rebuildLookupIndex() {
  auto index = std::make_shared<zyr_matl::LookupIndex>();
  index->steel.build(m_arSteel, false);
  index->concrete.build(m_arConcrete, false);
  index->rebar.build(m_arRebar, false);
  index->rebarCode.build(m_arRebar, true);
  m_pLookupIndex = std::move(index);
}

int CZyrMatlDB::GetSteelData(CString& strCode, CString& strName, T_ZYR_MATL_STEEL& out, int bFahrenheit) {
  T_ZYR_UNIT_INDEX host;
  if (!hostUnit(host)) return 0;
  const int i = findGrade(m_arSteel, m_pLookupIndex ? &m_pLookupIndex->steel : nullptr, strCode, strName);
  if (i < 0) return 0;
  return handOut(m_arSteel[i].Value, out, m_StoredUnit, host, ConvertUnit_SteelToCurrent, bFahrenheit);
}

int CZyrMatlDB::GetSteelDataByUnit(const CString& strCode, const CString& strName, const int& nForce,
                                   const int& nLength, T_ZYR_MATL_STEEL& out, int bFahrenheit) {
  // An index outside the unit tables has no factor: refuse it rather than hand out the stored
  // values as if they were in that unit.
  if (!isTableUnit(nForce, nLength)) {
    ZYR_ASSERT(isTableUnit(nForce, nLength));
    return 0;
  }
  const int i = findGrade(m_arSteel, m_pLookupIndex ? &m_pLookupIndex->steel : nullptr, strCode, strName);
  if (i < 0) return 0;
  T_ZYR_UNIT_INDEX requested;
  requested.nLengthUnit = nLength;
  requested.nForceUnit = nForce;
  return handOut(m_arSteel[i].Value, out, m_StoredUnit, requested, ConvertUnit_SteelToCurrent, bFahrenheit);
}

int CZyrMatlDB::GetConcreteData(CString& strCode, CString& strName, T_ZYR_MATL_CONCRETE& out, int bFahrenheit) {
  T_ZYR_UNIT_INDEX host;
  if (!hostUnit(host)) return 0;
  const int i = findGrade(m_arConcrete, m_pLookupIndex ? &m_pLookupIndex->concrete : nullptr, strCode, strName);
  if (i < 0) return 0;
  return handOut(m_arConcrete[i].Value, out, m_StoredUnit, host, ConvertUnit_ConcreteToCurrent, bFahrenheit);
}

int CZyrMatlDB::GetConcreteDataNew(CString& strCode, CString& strSubName, CString& strName,
                                   T_ZYR_MATL_CONCRETE& out, int bFahrenheit) {
  T_ZYR_UNIT_INDEX host;
  if (!hostUnit(host)) return 0;
  const int i = findGrade(m_arConcrete, m_pLookupIndex ? &m_pLookupIndex->concrete : nullptr, strCode, strName);
  if (i < 0) return 0;
  T_ZYR_MATL_CONCRETE value = m_arConcrete[i].Value;

  const bool bKS01 = strCode == "KS01(RC)" || strCode == "KS01-Civil(RC)";
  if (bKS01 && (strSubName == "KCI-2007" || strSubName == "KCI-2012")) {
    // The newer editions' formulas take fc in N/mm2: work on a copy in N and mm, then bring the
    // new modulus back into the stored unit.
    const T_ZYR_UNIT_INDEX nmm;
    CZyrBaseUnit toNmm = converter(m_StoredUnit, nmm);
    T_ZYR_MATL_CONCRETE inNmm = value;
    ConvertUnit_ConcreteToCurrent(inNmm, toNmm);
    inNmm.dEc = Get_Ec(strSubName == "KCI-2007" ? "KS01_07(RC)" : "KS01_12(RC)", strName, inNmm.dFc);
    ConvertUnit_ConcreteToPrevious(inNmm, toNmm);
    value.dEc = inNmm.dEc;
  }

  return handOut(value, out, m_StoredUnit, host, ConvertUnit_ConcreteToCurrent, bFahrenheit);
}

int CZyrMatlDB::GetRebarData(CString& strCode, CString& strName, T_ZYR_MATL_REBAR& out) {
  T_ZYR_UNIT_INDEX host;
  if (!hostUnit(host)) return 0;
  const zyr_matl::LookupIndex* index = m_pLookupIndex.get();
  const int i = strName.IsEmpty() ? findGrade(m_arRebar, index ? &index->rebarCode : nullptr, strCode, strName, true)
                                  : findGrade(m_arRebar, index ? &index->rebar : nullptr, strCode, strName);
  if (i < 0) return 0;
  return handOut(m_arRebar[i].Value, out, m_StoredUnit, host, ConvertUnit_RebarToCurrent, 0);
}

void CZyrMatlDB::GetSteelNameList(CString& strCode, CArray<CString, CString&>& arName) {
  nameList(m_arSteel, strCode, arName);
}

void CZyrMatlDB::GetConcreteNameList(CString& strCode, CArray<CString, CString&>& arName) {
  nameList(m_arConcrete, strCode, arName);
}

void CZyrMatlDB::GetRebarNameList(CString& strCode, CArray<CString, CString&>& arName) {
  nameList(m_arRebar, strCode, arName);
}

int CZyrMatlDB::GetConcreteSubNameList(CString& strCode, CArray<CString, CString&>& arSubName) {
  // The sub-names of the code's last grade; all grades of a code carry the same ones.
  arSubName.RemoveAll();
  for (int i = 0; i < m_arConcrete.GetSize(); ++i)
    if (m_arConcrete[i].strCode.str() == strCode.str()) arSubName = m_arConcrete[i].arSubName;
  return arSubName.GetSize();
}

int CZyrMatlDB::MakeMatlDataSTL(CString strCode) {
  using Builder = void (CZyrMatlDB::*)(T_ZYR_UNIT_INDEX&);
  struct Entry {
    const zyr_matl::SteelTable* table;
    Builder build;
  };
  static constexpr Entry kBuilders[] = {
      {&zyr_matl::kSteelKS, &CZyrMatlDB::MakeMatlData_STL_KS},
      {&zyr_matl::kSteelKS08, &CZyrMatlDB::MakeMatlData_STL_KS08},
      {&zyr_matl::kSteelKS09, &CZyrMatlDB::MakeMatlData_STL_KS09},
      {&zyr_matl::kSteelKSCivil, &CZyrMatlDB::MakeMatlData_STL_KS_Civil},
      {&zyr_matl::kSteelKS08Civil, &CZyrMatlDB::MakeMatlData_STL_KS08_Civil},
      {&zyr_matl::kSteelASTM, &CZyrMatlDB::MakeMatlData_STL_ASTM},
      {&zyr_matl::kSteelASTM09, &CZyrMatlDB::MakeMatlData_STL_ASTM09},
      {&zyr_matl::kSteelJIS, &CZyrMatlDB::MakeMatlData_STL_JIS},
      {&zyr_matl::kSteelJISCivil, &CZyrMatlDB::MakeMatlData_STL_JIS_Civil},
      {&zyr_matl::kSteelDIN, &CZyrMatlDB::MakeMatlData_STL_DIN},
      {&zyr_matl::kSteelBS04, &CZyrMatlDB::MakeMatlData_STL_BS04},
      {&zyr_matl::kSteelBS, &CZyrMatlDB::MakeMatlData_STL_BS},
      {&zyr_matl::kSteelEN05, &CZyrMatlDB::MakeMatlData_STL_EN05},
      {&zyr_matl::kSteelEN, &CZyrMatlDB::MakeMatlData_STL_EN},
      {&zyr_matl::kSteelGB03, &CZyrMatlDB::MakeMatlData_STL_GB03},
      {&zyr_matl::kSteelGB, &CZyrMatlDB::MakeMatlData_STL_GB},
      {&zyr_matl::kSteelJGJ, &CZyrMatlDB::MakeMatlData_STL_JGJ},
      {&zyr_matl::kSteelJTJ, &CZyrMatlDB::MakeMatlData_STL_JTJ},
      {&zyr_matl::kSteelJTG04, &CZyrMatlDB::MakeMatlData_STL_JTG04},
      {&zyr_matl::kSteelTB05, &CZyrMatlDB::MakeMatlData_STL_TB05},
      {&zyr_matl::kSteelCSA, &CZyrMatlDB::MakeMatlData_STL_CSA},
      {&zyr_matl::kSteelIS, &CZyrMatlDB::MakeMatlData_STL_IS},
      {&zyr_matl::kSteelCNS, &CZyrMatlDB::MakeMatlData_STL_CNS},
      {&zyr_matl::kSteelCNS06, &CZyrMatlDB::MakeMatlData_STL_CNS06},
      {&zyr_matl::kSteelUNI, &CZyrMatlDB::MakeMatlData_STL_UNI},
  };

  // The code is checked before the list is touched: an unknown one leaves it as it was.
  const Entry* entry = nullptr;
  for (const Entry& e : kBuilders) {
    if (strCode.CompareNoCase(e.table->code) == 0) {
      entry = &e;
      break;
    }
  }
  if (!entry) {
    ZYR_ASSERT(!"steel grades of an unknown design code");
    return 0;
  }

  // Built in the stored unit, the unit of the concrete and rebar grades, which stays the one
  // recorded; the host's unit state is restored afterwards.
  T_ZYR_UNIT_INDEX previous, current;
  m_BaseUnit.GetUnitIndexPrevious(previous);
  m_BaseUnit.GetUnitIndexCurrent(current);
  T_ZYR_UNIT_INDEX unitBuild = m_StoredUnit;
  m_arSteel.RemoveAll();
  (this->*entry->build)(unitBuild);
  m_BaseUnit.SetUnitIndexCurrent(current);
  m_BaseUnit.SetUnitIndexPrevious(previous);
  rebuildLookupIndex();
  return 1;
}
