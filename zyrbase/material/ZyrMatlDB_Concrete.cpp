// CZyrMatlDB: the concrete grade tables of the eighteen concrete design codes and the builder
// that turns a table into list records (fc from the table, Ec and Wc from the code's formula
// or the table, the mass density from Wc), converted into the build unit.
#include "zyrbase/material/ZyrMatlDB.h"
#include "zyrbase/material/ZyrMatlDB_Table.h"

namespace {

using zyr_matl::ConcreteRow;
using zyr_matl::ConcreteTable;
using zyr_matl::kKgfCm;
using zyr_matl::kLbfIn;
using zyr_matl::kNmm;
using zyr_matl::Source;

// GetConcreteDataNew compares these strings literally: "KCI-2007" recomputes the modulus with the
// "KS01_07(RC)" formula, while "KCI-2003" matches no edition there and keeps the stored modulus. A
// changed spelling would silently hand out the stored value.
constexpr const char* kSubNamesKCI[] = {"KCI-2007", "KCI-2003"};

// Grades in table order. fc is in the table's units: N/mm2, kgf/cm2 for "KS(RC)", "KS-Civil(RC)"
// and "CNS(RC)", lbf/in2 for "ASTM(RC)"; Ec in N/mm2 and Wc in N/mm3 where a code gives them.

// "KS01(RC)", "KS01-Civil(RC)"
constexpr ConcreteRow kGradesKS01[] = {
    {"C15", 15.0},
    {"C18", 18.0},
    {"C21", 21.0},
    {"C24", 24.0},
    {"C27", 27.0},
    {"C30", 30.0},
    {"C35", 35.0},
    {"C40", 40.0},
    {"C45", 45.0},
    {"C49", 49.0},
    {"C50", 50.0},
    {"C55", 55.0},
    {"C60", 60.0},
    {"C65", 65.0},
    {"C70", 70.0},
    {"C75", 75.0},
    {"C80", 80.0},
    {"C85", 85.0},
    {"C90", 90.0},
    {"C95", 95.0},
};

// "KS(RC)", "KS-Civil(RC)"
constexpr ConcreteRow kGradesKS[] = {
    {"C150", 150.0},
    {"C180", 180.0},
    {"C210", 210.0},
    {"C240", 240.0},
    {"C270", 270.0},
    {"C300", 300.0},
    {"C350", 350.0},
    {"C400", 400.0},
    {"C450", 450.0},
    {"C500", 500.0},
    {"C550", 550.0},
    {"C600", 600.0},
    {"C650", 650.0},
    {"C700", 700.0},
};

// "ASTM(RC)"
constexpr ConcreteRow kGradesASTM[] = {
    {"Grade C2500", 2500.0},
    {"Grade C3000", 3000.0},
    {"Grade C3500", 3500.0},
    {"Grade C4000", 4000.0},
    {"Grade C4500", 4500.0},
    {"Grade C5000", 5000.0},
    {"Grade C6000", 6000.0},
    {"Grade C7000", 7000.0},
    {"Grade C8000", 8000.0},
    {"Grade C9000", 9000.0},
    {"Grade C10000", 10000.0},
};

// "JIS(RC)"
constexpr ConcreteRow kGradesJIS[] = {
    {"Fc18", 18.0},
    {"Fc21", 21.0},
    {"Fc24", 24.0},
    {"Fc27", 27.0},
    {"Fc30", 30.0},
    {"Fc33", 33.0},
    {"Fc36", 36.0},
    {"Fc39", 39.0},
    {"Fc42", 42.0},
    {"Fc45", 45.0},
    {"Fc48", 48.0},
    {"Fc51", 51.0},
    {"Fc54", 54.0},
    {"Fc57", 57.0},
    {"Fc60", 60.0},
    {"Fc18(LT1)", 18.0},
    {"Fc21(LT1)", 21.0},
    {"Fc24(LT1)", 24.0},
    {"Fc27(LT1)", 27.0},
    {"Fc30(LT1)", 30.0},
    {"Fc33(LT1)", 33.0},
    {"Fc36(LT1)", 36.0},
    {"Fc18(LT2)", 18.0},
    {"Fc21(LT2)", 21.0},
    {"Fc24(LT2)", 24.0},
    {"Fc27(LT2)", 27.0},
};

// "JIS-Civil(RC)"
constexpr ConcreteRow kGradesJISCivil[] = {
    {"Fc21", 21.0, 23500.0, 2.45e-05},
    {"Fc24", 24.0, 25000.0, 2.45e-05},
    {"Fc27", 27.0, 26500.0, 2.45e-05},
    {"Fc30", 30.0, 28000.0, 2.45e-05},
    {"Fc36", 36.0, 29800.0, 2.45e-05},
    {"Fc40", 40.0, 31000.0, 2.45e-05},
    {"Fc50", 50.0, 33000.0, 2.45e-05},
    {"Fc60", 60.0, 35000.0, 2.5e-05},
    {"Fc70", 70.0, 37000.0, 2.5e-05},
    {"Fc80", 80.0, 38000.0, 2.5e-05},
};

// "BS(RC)"
constexpr ConcreteRow kGradesBS[] = {
    {"C15", 15.0},
    {"C20", 20.0},
    {"C25", 25.0},
    {"C30", 30.0},
    {"C35", 35.0},
    {"C40", 40.0},
    {"C45", 45.0},
    {"C50", 50.0},
    {"C55", 55.0},
    {"C60", 60.0},
};

// "EN04(RC)"
constexpr ConcreteRow kGradesEN04[] = {
    {"C12/15", 12.0},
    {"C16/20", 16.0},
    {"C20/25", 20.0},
    {"C25/30", 25.0},
    {"C30/37", 30.0},
    {"C35/45", 35.0},
    {"C40/50", 40.0},
    {"C45/55", 45.0},
    {"C50/60", 50.0},
    {"C55/67", 55.0},
    {"C60/75", 60.0},
    {"C70/85", 70.0},
    {"C80/95", 80.0},
    {"C90/105", 90.0},
};

// "EN(RC)"
constexpr ConcreteRow kGradesEN[] = {
    {"C12/15", 12.0},
    {"C16/20", 16.0},
    {"C20/25", 20.0},
    {"C25/30", 25.0},
    {"C30/37", 30.0},
    {"C35/45", 35.0},
    {"C40/50", 40.0},
    {"C45/55", 45.0},
    {"C50/60", 50.0},
};

// "GB(RC)"
constexpr ConcreteRow kGradesGB[] = {
    {"C15", 15.0},
    {"C20", 20.0},
    {"C25", 25.0},
    {"C30", 30.0},
    {"C35", 35.0},
    {"C40", 40.0},
    {"C45", 45.0},
    {"C50", 50.0},
    {"C55", 55.0},
    {"C60", 60.0},
    {"C65", 65.0},
    {"C70", 70.0},
    {"C75", 75.0},
    {"C80", 80.0},
};

// "GB-Civil(RC)"
constexpr ConcreteRow kGradesGBCivil[] = {
    {"15", 15.0},
    {"20", 20.0},
    {"25", 25.0},
    {"30", 30.0},
    {"40", 40.0},
    {"50", 50.0},
    {"60", 60.0},
};

// "JTG04(RC)"
constexpr ConcreteRow kGradesJTG04[] = {
    {"C15", 15.0, 22000.0},
    {"C20", 20.0, 25500.0},
    {"C25", 25.0, 28000.0},
    {"C30", 30.0, 30000.0},
    {"C35", 35.0, 31500.0},
    {"C40", 40.0, 32500.0},
    {"C45", 45.0, 33500.0},
    {"C50", 50.0, 34500.0},
    {"C55", 55.0, 35500.0},
    {"C60", 60.0, 36000.0},
    {"C65", 65.0, 36500.0},
    {"C70", 70.0, 37000.0},
    {"C75", 75.0, 37500.0},
    {"C80", 80.0, 38000.0},
};

// "TB05(RC)"
constexpr ConcreteRow kGradesTB05[] = {
    {"C20", 20.0, 28000.0},
    {"C25", 25.0, 30000.0},
    {"C30", 30.0, 32000.0},
    {"C35", 35.0, 33000.0},
    {"C40", 40.0, 34000.0},
    {"C45", 45.0, 34500.0},
    {"C50", 50.0, 35500.0},
    {"C55", 55.0, 36000.0},
    {"C60", 60.0, 36500.0},
};

// "CSA(RC)"
constexpr ConcreteRow kGradesCSA[] = {
    {"C25", 25.0},
    {"C30", 30.0},
    {"C35", 35.0},
    {"C40", 40.0},
    {"C45", 45.0},
    {"C50", 50.0},
};

// "IS(RC)"
constexpr ConcreteRow kGradesIS[] = {
    {"M10", 10.0},
    {"M15", 15.0},
    {"M20", 20.0},
    {"M25", 25.0},
    {"M30", 30.0},
    {"M35", 35.0},
    {"M40", 40.0},
    {"M45", 45.0},
    {"M50", 50.0},
    {"M55", 55.0},
    {"M60", 60.0},
    {"M65", 65.0},
    {"M70", 70.0},
    {"M75", 75.0},
    {"M80", 80.0},
};

// "CNS(RC)"
constexpr ConcreteRow kGradesCNS[] = {
    {"C210", 210.0},
    {"C245", 245.0},
    {"C280", 280.0},
    {"C315", 315.0},
    {"C350", 350.0},
    {"C420", 420.0},
};

// "UNI(RC)"
constexpr ConcreteRow kGradesUNI[] = {
    {"Rck25", 25.0},
    {"Rck30", 30.0},
    {"Rck35", 35.0},
    {"Rck40", 40.0},
    {"Rck45", 45.0},
    {"Rck50", 50.0},
};

// code, sub-names, writing unit, Poisson's ratio, thermal coefficient, where Ec and Wc come
// from, grades.
constexpr ConcreteTable kTableKS01 = {"KS01(RC)", kSubNamesKCI, kNmm, 0.167, 1e-05,
    Source::kFormula, Source::kFormula, kGradesKS01};
constexpr ConcreteTable kTableKS = {"KS(RC)", {}, kKgfCm, 0.167, 1e-05,
    Source::kFormula, Source::kFormula, kGradesKS};
// Shares its grades with "KS01(RC)", but the code string selects a base weight of 2.5 instead of
// 2.4 t/m3. The modulus still starts from the same density, as 2.5 - 0.2 and 2.4 - 0.1 are both
// 2.3.
constexpr ConcreteTable kTableKS01Civil = {"KS01-Civil(RC)", kSubNamesKCI, kNmm, 0.18, 1e-05,
    Source::kFormula, Source::kFormula, kGradesKS01};
constexpr ConcreteTable kTableKSCivil = {"KS-Civil(RC)", {}, kKgfCm, 0.167, 1e-05,
    Source::kFormula, Source::kFormula, kGradesKS};
// The coefficient is per degree Celsius, like the others; a lookup that asks for Fahrenheit
// multiplies it by 5/9, which makes 9e-06 into 5e-06.
constexpr ConcreteTable kTableASTM = {"ASTM(RC)", {}, kLbfIn, 0.2, 9e-06,
    Source::kFormula, Source::kFormula, kGradesASTM};
// The weight depends on the grade name, as jisBase searches it for "(LT1)" and "(LT2)". Fc18
// weighs 24 kN/m3 and Fc18(LT2) 18, which brings the modulus from about 20,600 down to about
// 11,250 N/mm2.
constexpr ConcreteTable kTableJIS = {"JIS(RC)", {}, kNmm, 0.2, 1e-05,
    Source::kFormula, Source::kFormula, kGradesJIS};
// Weight and modulus must both come from the rows, because Get_Wc and Get_Ec have no rule for this
// code and would assert and return 0.
constexpr ConcreteTable kTableJISCivil = {"JIS-Civil(RC)", {}, kNmm, 1.0 / 6.0, 1e-05,
    Source::kRow, Source::kRow, kGradesJISCivil};
constexpr ConcreteTable kTableBS = {"BS(RC)", {}, kNmm, 0.2, 1e-05,
    Source::kFormula, Source::kFormula, kGradesBS};
// The first number of a grade name is the fc used: C30/37 enters the formula as 30 and gives 22000
// * 3.8^0.3, about 32,800 N/mm2.
constexpr ConcreteTable kTableEN04 = {"EN04(RC)", {}, kNmm, 0.2, 1e-05,
    Source::kFormula, Source::kFormula, kGradesEN04};
constexpr ConcreteTable kTableEN = {"EN(RC)", {}, kNmm, 0.2, 1e-05,
    Source::kFormula, Source::kFormula, kGradesEN};
// For fc 30 the formula gives 100000 / (2.2 + 34.7 / 30), about 29,790 N/mm2; "GB-Civil(RC)" has
// 33.0 in place of 34.7 and gives about 30,300.
constexpr ConcreteTable kTableGB = {"GB(RC)", {}, kNmm, 0.2, 1e-05,
    Source::kFormula, Source::kFormula, kGradesGB};
constexpr ConcreteTable kTableGBCivil = {"GB-Civil(RC)", {}, kNmm, 0.167, 1e-05,
    Source::kFormula, Source::kFormula, kGradesGBCivil};
// The sources are mixed because Get_Wc knows this code, at 2.5e-05 N/mm3, but Get_Ec does not. A
// new grade therefore needs its modulus in the row.
constexpr ConcreteTable kTableJTG04 = {"JTG04(RC)", {}, kNmm, 0.2, 1e-05,
    Source::kRow, Source::kFormula, kGradesJTG04};
constexpr ConcreteTable kTableTB05 = {"TB05(RC)", {}, kNmm, 0.2, 1e-05,
    Source::kRow, Source::kFormula, kGradesTB05};
constexpr ConcreteTable kTableCSA = {"CSA(RC)", {}, kNmm, 0.167, 1e-05,
    Source::kFormula, Source::kFormula, kGradesCSA};
constexpr ConcreteTable kTableIS = {"IS(RC)", {}, kNmm, 0.2, 1e-05,
    Source::kFormula, Source::kFormula, kGradesIS};
// Uses the low-strength formula of "KS(RC)" at every strength, without the switch above 300. C350
// gives about 278,600 kgf/cm2 here and about 265,800 under "KS(RC)".
constexpr ConcreteTable kTableCNS = {"CNS(RC)", {}, kKgfCm, 0.167, 1e-05,
    Source::kFormula, Source::kFormula, kGradesCNS};
constexpr ConcreteTable kTableUNI = {"UNI(RC)", {}, kNmm, 0.2, 1e-05,
    Source::kFormula, Source::kFormula, kGradesUNI};

}  // namespace

// Appends one record per grade and clears nothing in m_arConcrete itself, so a table built twice
// would list its grades twice, with lookups answering from the first. The lookup index is not
// rebuilt here either; until rebuildLookupIndex runs, GradeIndex notices the changed list size and
// walks the list.
void CZyrMatlDB::buildConcreteTable(const ConcreteTable& table, T_ZYR_UNIT_INDEX& unitBuild) {
  // One record serves all rows: the code and sub-names are set once, and the name and the values
  // assigned in the loop are overwritten on each pass, so no converted number carries over to the
  // next grade.
  T_ZYR_MATL_LIST_CONCRETE record;
  record.strCode = table.code;
  record.arSubName.RemoveAll();
  for (const char* subName : table.subNames) {
    // A named string is needed because the array's Add takes a non-const reference, which a
    // temporary cannot bind to.
    CString str(subName);
    record.arSubName.Add(str);
  }

  // Has to come before the loop, since the conversion of each row depends on the unit state in
  // m_BaseUnit.
  beginTable(table.unit.nLength, table.unit.nForce, unitBuild);
  // Taken in the table's own length unit, to match the weight it divides: 9806.65 for mm, 980.665
  // for cm. An index outside 0 to 4 would return 0 and spoil the mass.
  const double g = Get_g(table.unit.nLength);
  for (const ConcreteRow& row : table.rows) {
    // Set before the weight and modulus are computed, as both calls read the name from the record.
    record.strName = row.name;
    T_ZYR_MATL_CONCRETE& v = record.Value;
    v.dPoisson = table.dPoisson;
    v.dAlpha = table.dAlpha;
    v.dFc = row.dFc;
    v.dFc07 = 0.7 * row.dFc;
    // The formulas take fc in the table's units, before conversion.
    v.dWc = table.wc == Source::kRow ? row.dWc : Get_Wc(record.strCode, record.strName, row.dFc, 0);
    // Get_Ec does not use the weight just stored. It fetches its own with the allowance taken off,
    // so an "ASTM(RC)" grade stores 150 lb/ft3 but gets its modulus from 145. The result is
    // rounded down to a whole number in the table's units.
    v.dEc = table.ec == Source::kRow ? row.dEc : Get_Ec(record.strCode, record.strName, row.dFc);
    // For "KS01(RC)", 2.353596e-05 N/mm3 / 9806.65 mm/s2 gives 2.4e-09. Dividing after the
    // conversion could mix two length units.
    v.dMass = v.dWc / g;
    // Goes from the current unit to the previous one and changes the record in place, so it must
    // follow every calculation above.
    ConvertUnit_ConcreteToPrevious(v, m_BaseUnit);
    // The order of the rows becomes the order in which GetConcreteNameList returns the names.
    m_arConcrete.Add(record);
  }
}

// This and the following builders differ only in the table they pass on.
void CZyrMatlDB::MakeMatlData_CON_KS01(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableKS01, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_KS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableKS, unitBuild);
}
// Its grade names equal those of "KS01(RC)", so only the code tells the two sets apart in a
// lookup.
void CZyrMatlDB::MakeMatlData_CON_KS01_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableKS01Civil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_KS_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableKSCivil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_ASTM(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableASTM, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_JIS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableJIS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_JIS_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableJISCivil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_BS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableBS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_EN04(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableEN04, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_EN(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableEN, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_GB(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableGB, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_GB_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableGBCivil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_JTG04(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableJTG04, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_TB05(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableTB05, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_CSA(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableCSA, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_IS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableIS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_CON_CNS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableCNS, unitBuild);
}
// Rck25 gets 5700 * sqrt(25) = 28,500 N/mm2, with no density in the formula.
void CZyrMatlDB::MakeMatlData_CON_UNI(T_ZYR_UNIT_INDEX& unitBuild) {
  buildConcreteTable(kTableUNI, unitBuild);
}
