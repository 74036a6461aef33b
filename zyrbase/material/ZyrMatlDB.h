// CZyrMatlDB: the material database that a host constructs, initialises once and queries:
// the design codes, and the steel, concrete and rebar grades of every code with their property
// values, stored in the unit setting that was current when the tables were built. Also the
// records it stores and hands out, and the conversions of their value blocks between the
// previous and the current setting of a unit object.
#pragma once

#include <memory>

#include "zyrbase/base/ZyrBaseUnit.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

// ---- Value blocks: fixed runs of doubles, all 0 after construction ----

// Steel grade values. Strengths in thickness classes, thinnest first; 0 where a table has none.
struct T_ZYR_MATL_STEEL {
  double dEs;        // elastic modulus
  double dPoisson;   // Poisson's ratio
  double dAlpha;     // thermal expansion per degree Celsius
  double dWs;        // unit weight (force per volume)
  double dMass;      // mass density: unit weight over gravitational acceleration
  double dFu;        // tensile strength
  double dFy[6];     // yield strength, thickness classes 1 to 6
  double dFta[3];    // allowable tensile stress, thickness classes 1 to 3
  double dFyAllow;   // yield strength that goes with the allowable stresses
  double dFva[3];    // allowable shear stress, thickness classes 1 to 3

  T_ZYR_MATL_STEEL() { Initialize(); }
  void Initialize() {
    dEs = dPoisson = dAlpha = dWs = dMass = dFu = dFyAllow = 0.0;
    for (double& d : dFy) d = 0.0;
    for (double& d : dFta) d = 0.0;
    for (double& d : dFva) d = 0.0;
  }
};

// Concrete grade values.
struct T_ZYR_MATL_CONCRETE {
  double dEc;       // elastic modulus
  double dPoisson;  // Poisson's ratio
  double dAlpha;    // thermal expansion per degree Celsius
  double dWc;       // unit weight (force per volume)
  double dMass;     // mass density: unit weight over gravitational acceleration
  double dFc;       // specified compressive strength
  double dFc07;     // 0.7 times dFc

  T_ZYR_MATL_CONCRETE() { Initialize(); }
  void Initialize() { dEc = dPoisson = dAlpha = dWc = dMass = dFc = dFc07 = 0.0; }
};

// Rebar grade values.
struct T_ZYR_MATL_REBAR {
  double dFy;  // yield strength
  double dEs;  // elastic modulus
  double dWs;  // unit weight (force per volume)

  T_ZYR_MATL_REBAR() { Initialize(); }
  void Initialize() { dFy = dEs = dWs = 0.0; }
};

// One rebar size.
struct _ZYRBASE_REBAR_DATA {
  int nOrb;        // bar size number
  double dWeight;  // weight per unit length
  double dDia;     // nominal diameter
  double dArea;    // nominal cross-section area
  double dOutDia;  // outer diameter

  _ZYRBASE_REBAR_DATA() { Initialize(); }
  void Initialize() {
    nOrb = 0;
    dWeight = dDia = dArea = dOutDia = 0.0;
  }
};

// ---- List records: a design code, a grade name and a value block ----

struct T_ZYR_MATL_LIST_DESIGNCODE {
  CString strCode;  // for example "KS08(S)"
  int nType = 0;    // code type; the design-code list writes 0
};

struct T_ZYR_MATL_LIST_STEEL {
  CString strCode;
  CString strName;  // for example "SS400"
  T_ZYR_MATL_STEEL Value;

  T_ZYR_MATL_LIST_STEEL() { Initialize(); }
  void Initialize() {
    strCode.Empty();
    strName.Empty();
    Value.Initialize();
  }
};

struct T_ZYR_MATL_LIST_CONCRETE {
  CString strCode;
  CString strName;
  CArray<CString, CString&> arSubName;  // sub names of the grade, for example "KCI-2007"
  T_ZYR_MATL_CONCRETE Value;

  T_ZYR_MATL_LIST_CONCRETE() { Initialize(); }
  void Initialize() {
    strCode.Empty();
    strName.Empty();
    arSubName.RemoveAll();
    Value.Initialize();
  }
};

struct T_ZYR_MATL_LIST_REBAR {
  CString strCode;
  CString strName;
  T_ZYR_MATL_REBAR Value;

  T_ZYR_MATL_LIST_REBAR() { Initialize(); }
  void Initialize() {
    strCode.Empty();
    strName.Empty();
    Value.Initialize();
  }
};

// Table descriptors of the grade builders (ZyrMatlDB_Table.h).
namespace zyr_matl {
struct ConcreteTable;
struct RebarTable;
struct SteelTable;
struct LookupIndex;
struct RebarFamily;  // a rebar-size family (ZyrMatlDB_RebarSize.cpp)
}  // namespace zyr_matl

class ZYRBASE_API CZyrMatlDB {
 public:
  CZyrMatlDB();
  virtual ~CZyrMatlDB();

  // Builds the design-code list and every grade list in the current unit setting of
  // m_BaseUnit (in N and mm when that setting is outside the unit tables), and the rebar sizes
  // in N and mm.
  void Initialize();

  // Unit weight of concrete by design code, in the unit setting of that code's concrete table;
  // a non-zero flag subtracts the code's allowance. The grade name and fc count for "JIS(RC)"
  // only. An unknown code is reported by an assertion and answers 0.
  double Get_Wc(CString strCode, CString strName, double dFc, int bAllowance) const;
  // Elastic modulus of concrete by design code, a whole number, from fc in the unit setting of
  // the code's table. An unknown code is reported by an assertion and answers 0.
  double Get_Ec(CString strCode, CString strName, double dFc) const;
  // Standard gravitational acceleration in length unit nLength per second squared (0 mm, 1 cm,
  // 2 m, 3 in, 4 ft); any other index is reported by an assertion and answers 0.
  static double Get_g(int nLength);

  // Values held in the current setting of the unit object come out in its previous setting.
  static void ConvertUnit_SteelToPrevious(T_ZYR_MATL_STEEL& value, CZyrBaseUnit& unit);
  static void ConvertUnit_ConcreteToPrevious(T_ZYR_MATL_CONCRETE& value, CZyrBaseUnit& unit);
  static void ConvertUnit_RebarToPrevious(T_ZYR_MATL_REBAR& value, CZyrBaseUnit& unit);
  // Values held in the previous setting of the unit object come out in its current setting.
  static void ConvertUnit_SteelToCurrent(T_ZYR_MATL_STEEL& value, CZyrBaseUnit& unit);
  static void ConvertUnit_ConcreteToCurrent(T_ZYR_MATL_CONCRETE& value, CZyrBaseUnit& unit);
  static void ConvertUnit_RebarToCurrent(T_ZYR_MATL_REBAR& value, CZyrBaseUnit& unit);

  // The unit state of the database, open to the host: its current index before Initialize
  // chooses the unit the tables are stored in; afterwards it is the unit the lookups answer in.
  // A build leaves both indices at the stored unit.
  CZyrBaseUnit m_BaseUnit;

  // ---- Steel grades and the grade lookups (ZyrMatlDB_Steel.cpp, ZyrMatlDB_Lookup.cpp) ----
  // A lookup finds the first grade of the code with the name (exact, case-sensitive) and copies
  // its values out, converted from the stored unit into the current index of m_BaseUnit; a
  // non-zero Fahrenheit flag then gives dAlpha per degree Fahrenheit. 1 found, 0 not found or a
  // current index outside the unit tables (out untouched). No lookup changes the unit state.
  int GetSteelData(CString& strCode, CString& strName, T_ZYR_MATL_STEEL& out, int bFahrenheit);
  // The same, converted into user units of the given force and length index instead; indices
  // outside the unit tables are refused with 0.
  int GetSteelDataByUnit(const CString& strCode, const CString& strName, const int& nForce, const int& nLength,
                         T_ZYR_MATL_STEEL& out, int bFahrenheit);
  int GetConcreteData(CString& strCode, CString& strName, T_ZYR_MATL_CONCRETE& out, int bFahrenheit);
  // The same; for "KS01(RC)" and "KS01-Civil(RC)" the sub-names "KCI-2007" and "KCI-2012" give
  // the elastic modulus by that edition's formula.
  int GetConcreteDataNew(CString& strCode, CString& strSubName, CString& strName, T_ZYR_MATL_CONCRETE& out,
                         int bFahrenheit);
  // An empty name finds the first grade of the code.
  int GetRebarData(CString& strCode, CString& strName, T_ZYR_MATL_REBAR& out);
  // The grade names of a code in list order (empty for a code without grades).
  void GetSteelNameList(CString& strCode, CArray<CString, CString&>& arName);
  void GetConcreteNameList(CString& strCode, CArray<CString, CString&>& arName);
  void GetRebarNameList(CString& strCode, CArray<CString, CString&>& arName);
  // The sub-names of the code's grades; answers their number.
  int GetConcreteSubNameList(CString& strCode, CArray<CString, CString&>& arSubName);
  // Replaces the steel list by the grades of one steel code (matched ignoring case), in the
  // stored unit, and answers 1; an unknown code is reported by an assertion, leaves the list as
  // it was and answers 0.
  int MakeMatlDataSTL(CString strCode);

 private:
  // Steel grades, one builder per design code.
  void MakeMatlData_STL_KS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_KS08(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_KS09(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_KS_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_KS08_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_ASTM(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_ASTM09(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_JIS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_JIS_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_DIN(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_BS04(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_BS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_EN05(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_EN(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_GB03(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_GB(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_JGJ(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_JTJ(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_JTG04(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_TB05(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_CSA(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_IS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_CNS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_CNS06(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_STL_UNI(T_ZYR_UNIT_INDEX& unitBuild);
  void buildSteelTable(const zyr_matl::SteelTable& table, T_ZYR_UNIT_INDEX& unitBuild);
  // Indexes the grade lists by code and name; every build ends with it.
  void rebuildLookupIndex();
  // Whether a unit setting gives force and length indices inside the unit tables for every
  // kind a value block holds. One that does not has no conversion factors: the unit object
  // answers 1 for it, and values would pass through unconverted.
  static bool hasUnitFactors(const T_ZYR_UNIT_INDEX& unit);
  // Whether a force and a length index lie inside the unit tables.
  static bool isTableUnit(int nForce, int nLength);
  // The current index of m_BaseUnit, the unit the lookups answer in; false, reported, when it
  // has no conversion factors.
  bool hostUnit(T_ZYR_UNIT_INDEX& unit);
  // Shared by copies, which hold equal lists; a build replaces it.
  std::shared_ptr<const zyr_matl::LookupIndex> m_pLookupIndex;

 protected:
  // Empties and rebuilds the design-code list and the grade lists; answers 1.
  int MakeMatlData();

  double m_dTol;               // added to grade-strength limits in comparisons
  CString m_strRebarCodeRC;    // rebar code taken for an empty code in reinforced concrete
  CString m_strRebarCodeSRC;   // the same in steel-reinforced concrete
  int m_bRebarRC;              // non-zero: the rebar-size lookups use m_nRebarKindRC
  int m_nRebarKindRC;          // rebar-size family of the reinforced-concrete code
  int m_nRebarKindSRC;         // rebar-size family of the steel-reinforced-concrete code
  CArray<T_ZYR_MATL_LIST_DESIGNCODE, T_ZYR_MATL_LIST_DESIGNCODE&> m_arDesignCode;
  CMap<CString, LPCSTR, CString, CString&> m_mapMatlType;  // code -> "S" steel or "C" concrete
  CArray<T_ZYR_MATL_LIST_STEEL, T_ZYR_MATL_LIST_STEEL&> m_arSteel;
  CArray<T_ZYR_MATL_LIST_CONCRETE, T_ZYR_MATL_LIST_CONCRETE&> m_arConcrete;
  CArray<T_ZYR_MATL_LIST_REBAR, T_ZYR_MATL_LIST_REBAR&> m_arRebar;
  // Rebar sizes of the families 11 (KS, JIS), 12 (CNS), 21 (ASTM), 31 (BS, EN), 32 (IS),
  // 33 (UNI), 41 (GB, JTG04, TB05) and 51 (CSA), keyed by an int.
  CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&> m_mapRebar11;
  CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&> m_mapRebar12;
  CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&> m_mapRebar21;
  CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&> m_mapRebar31;
  CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&> m_mapRebar32;
  CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&> m_mapRebar33;
  CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&> m_mapRebar41;
  CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&> m_mapRebar51;
  // The unit setting the grade lists are stored in: the build unit of the last build. The
  // lookups convert from it (not from whatever previous index m_BaseUnit holds by then).
  T_ZYR_UNIT_INDEX m_StoredUnit;

 private:
  void MakeMatlData_MatlType();

  // Concrete grades, one builder per design code (ZyrMatlDB_Concrete.cpp).
  void MakeMatlData_CON_KS01(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_KS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_KS01_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_KS_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_ASTM(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_JIS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_JIS_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_BS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_EN04(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_EN(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_GB(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_GB_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_JTG04(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_TB05(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_CSA(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_IS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_CNS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_CON_UNI(T_ZYR_UNIT_INDEX& unitBuild);

  // Rebar grades, one builder per design code (ZyrMatlDB_Rebar.cpp).
  void MakeMatlData_BAR_KS01(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_KS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_KS01_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_KS_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_ASTM(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_JIS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_JIS_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_BS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_EN(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_EN04(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_GB(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_GB_Civil(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_JTG04(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_TB05(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_CSA(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_IS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_CNS(T_ZYR_UNIT_INDEX& unitBuild);
  void MakeMatlData_BAR_UNI(T_ZYR_UNIT_INDEX& unitBuild);

  // Sets m_BaseUnit so that a conversion to the previous setting turns values written in the
  // table's unit (length and force index) into the build unit.
  void beginTable(int nLength, int nForce, T_ZYR_UNIT_INDEX& unitBuild);
  // Appends the grades of one table, in table order, converted into the build unit.
  void buildConcreteTable(const zyr_matl::ConcreteTable& table, T_ZYR_UNIT_INDEX& unitBuild);
  void buildRebarTable(const zyr_matl::RebarTable& table, T_ZYR_UNIT_INDEX& unitBuild);
  // ---- Rebar sizes, bar names and design-code queries (ZyrMatlDB_RebarSize.cpp,
  // ZyrMatlDB_Code.cpp) ----
 public:
  // Rebuilds the eight size families from their tables in the given unit setting (length
  // index 0 mm ... 4 ft, force index 0 kgf ... 5 kips); the RC switch chooses the default
  // family of the size lookups. A unit outside the tables is reported and changes nothing.
  void Create_RebarData(int nLength, int nForce, int bRC, int bUserUnit, int nUnitSystem);
  // 1 when every family holds at least one size.
  int Exist_RebarData() const;

  // Sizes of the default family by key (1-based position), bar name or bar number; the zero
  // record (or 0, 0.0) when there is none.
  _ZYRBASE_REBAR_DATA Get_RebarData(int nKey) const;
  int Get_RebarOrb(int nKey) const;
  double Get_RebarWeight(int nKey) const;
  double Get_RebarDia(int nKey) const;
  double Get_RebarArea(int nKey) const;
  double Get_RebarOutDia(int nKey) const;
  _ZYRBASE_REBAR_DATA Get_RebarData(CString strName) const;
  int Get_RebarOrb(CString strName) const;
  double Get_RebarWeight(CString strName) const;
  double Get_RebarDia(CString strName) const;
  double Get_RebarArea(CString strName) const;
  double Get_RebarOutDia(CString strName) const;
  _ZYRBASE_REBAR_DATA Get_RebarDataByOrb(int nOrb) const;
  // Key of a bar name in the default family, 0 if none; the name of a key, empty if none.
  int Get_BarSizeNoByBarName(CString strName) const;
  CString Get_BarNameByBarSizeNo(int nKey) const;
  // Limits nKey to the size count of the default family (a flag also sets a key equal to it);
  // 1 when nKey was set.
  int Get_BarSizeNoByMax(int& nKey, int bFlag) const;
  // The family of a design code and bar name (an empty code is the default RC or SRC code, an
  // empty name gives the code's family); 0 if the bar is not in that family.
  int Get_RebarSymbol(CString strCode, CString strName, int bRC) const;

  // Design codes of a material type ("S" steel, "C" concrete, "U" all) in list order.
  void GetDesignCodeList(CString& strMatlType, CArray<CString, CString&>& arCodes) const;
  int GetSteelDesignCodeType(CString& strCode) const;
  // 1 and the type letter of a listed code, else 0.
  int GetMatlType(CString& strCode, CString& strMatlType) const;
  // Rebar-size family id of a concrete code, 0 if none.
  int GetCodeID(CString strCode) const;
  // Short user code of a design code and back; empty if none.
  CString GetUserDesignCodeByDBDesignCode(CString& strCode) const;
  CString GetDBDesignCodeByUserDesignCode(CString& strMatlType, CString& strUserCode) const;
  void SetDefaultRebarCode(CString strCodeRC, CString strCodeSRC);
  // Family of the reinforced-concrete and of the steel-reinforced-concrete code.
  void SetConcCode(CString strCode);
  void strSRCCode(CString strCode);
  // Changes nothing; answers 1.
  int Set_RebarDefaultKind(int bRC, CString strCode);
  int Get_RebarDefaultKind(int bRC) const;

 protected:
  // Converts one family map from its native units into the given setting; 0 (map unchanged)
  // for an unknown family or a unit outside the factor tables.
  int Convert_RebarDataByCodeUnit(int nFamily, int nLength, int nForce,
                                  CMap<int, int&, _ZYRBASE_REBAR_DATA, _ZYRBASE_REBAR_DATA&>& mapRebar,
                                  int bUserUnit, int nUnitSystem);

 private:
  // The descriptor of a family id; null for an id other than the eight.
  static const zyr_matl::RebarFamily* rebarFamily(int nFamily);
  // The descriptor of the default family; an unknown default is reported and answers null.
  const zyr_matl::RebarFamily* defaultRebarFamily() const;
};
