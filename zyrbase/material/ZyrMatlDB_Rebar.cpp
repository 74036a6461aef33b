// CZyrMatlDB: the rebar grade tables of the eighteen concrete design codes and the builder that
// turns a table into list records (yield strength, the code's or the grade's modulus and the
// code's unit weight of bar steel), converted into the build unit.
#include "zyrbase/geometry/GPoint3D.h"
#include "zyrbase/material/ZyrMatlDB.h"
#include "zyrbase/material/ZyrMatlDB_Table.h"

namespace {

using zyr_matl::kKgfCm;
using zyr_matl::kLbfIn;
using zyr_matl::kNmm;
using zyr_matl::RebarRow;
using zyr_matl::RebarTable;
using zyr_matl::Source;

// Unit weight of bar steel in N/mm3: 7850 kg/m3 times 9.80665 m/s2, per 1e9 mm3.
const double kSteelWeight = 76982.2025 / PowInt(10, 9);

// Grades in table order: name, yield strength and, where the code gives one per grade, the
// modulus. Strengths in the table's units: N/mm2, kgf/cm2 for "KS(RC)", "KS-Civil(RC)" and
// "CNS(RC)", lbf/in2 for "ASTM(RC)"; moduli in N/mm2.

// "KS01(RC)", "KS01-Civil(RC)"
constexpr RebarRow kGradesKS01[] = {
    {"SD240", 240.0},
    {"SD300", 300.0},
    {"SD350", 350.0},
    {"SD400", 400.0},
    {"SD500", 500.0},
};

// "KS(RC)", "KS-Civil(RC)"
constexpr RebarRow kGradesKS[] = {
    {"SD24", 2400.0},
    {"SD30", 3000.0},
    {"SD35", 3500.0},
    {"SD40", 4000.0},
    {"SD50", 5000.0},
};

// The grade number is the yield strength in thousands of lbf/in2, so Grade 60 is entered as 60000.
constexpr RebarRow kGradesASTM[] = {
    {"Grade 40", 40000.0},
    {"Grade 50", 50000.0},
    {"Grade 60", 60000.0},
    {"Grade 75", 75000.0},
};

// SD295A and SD295B share one strength but stay separate rows, because each row becomes its own
// record under its own name.
constexpr RebarRow kGradesJIS[] = {
    {"SR235", 235.0},
    {"SR295", 295.0},
    {"SD295A", 295.0},
    {"SD295B", 295.0},
    {"SD345", 345.0},
    {"SD390", 390.0},
};

// A shorter list than kGradesJIS, without SR295 and SD390, so the two JIS codes cannot share one
// array.
constexpr RebarRow kGradesJISCivil[] = {
    {"SR235", 235.0},
    {"SD295A", 295.0},
    {"SD295B", 295.0},
    {"SD345", 345.0},
};

constexpr RebarRow kGradesBS[] = {
    {"S250", 250.0},
    {"S460", 460.0},
};

constexpr RebarRow kGradesEN[] = {
    {"S220", 220.0},
    {"S250", 250.0},
    {"S300", 300.0},
    {"S400", 400.0},
    {"S460", 460.0},
    {"S500", 500.0},
};

constexpr RebarRow kGradesEN04[] = {
    {"Class A", 400.0},
    {"Class B", 500.0},
    {"Class C", 600.0},
};

// The third column is needed here: kTableGB takes the modulus from the row, giving HPB235 210000
// and the other grades 200000.
constexpr RebarRow kGradesGB[] = {
    {"HPB235", 235.0, 210000.0},
    {"HRB335", 335.0, 200000.0},
    {"HRB400", 400.0, 200000.0},
    {"RRB400", 400.0, 200000.0},
};

// These names do not state the strength, so the second column is the only source: "5 Hao" yields
// at 280, below Grade 2 at 340.
constexpr RebarRow kGradesGBCivil[] = {
    {"Grade 1", 240.0, 210000.0},
    {"Grade 2", 340.0, 200000.0},
    {"Grade 3", 380.0, 200000.0},
    {"5 Hao", 280.0, 200000.0},
};

constexpr RebarRow kGradesJTG04[] = {
    {"R235", 235.0, 210000.0},
    {"HRB335", 335.0, 200000.0},
    {"HRB400", 400.0, 200000.0},
    {"KL400", 400.0, 200000.0},
};

constexpr RebarRow kGradesTB05[] = {
    {"Q235", 235.0, 210000.0},
    {"HRB335", 335.0, 200000.0},
};

constexpr RebarRow kGradesCSA[] = {
    {"300R", 300.0},
    {"400R", 400.0},
    {"500R", 500.0},
    {"400W", 400.0},
    {"500W", 500.0},
};

constexpr RebarRow kGradesIS[] = {
    {"Fe240", 240.0},
    {"Fe250", 250.0},
    {"Fe415", 415.0},
    {"Fe500", 500.0},
};

// The number in the name is in kgf/mm2 and the strength in kgf/cm2, a factor of 100: SD28 is
// entered as 2800.
constexpr RebarRow kGradesCNS[] = {
    {"SD24", 2400.0},
    {"SD28", 2800.0},
    {"SD30", 3000.0},
    {"SD35", 3500.0},
    {"SD42", 4200.0},
    {"SD42W", 4200.0},
    {"SD50", 5000.0},
};

// The number in the name is not the strength in N/mm2: FeB44k is entered as 430.
constexpr RebarRow kGradesUNI[] = {
    {"FeB22k", 215.0},
    {"FeB32k", 315.0},
    {"FeB38k", 375.0},
    {"FeB44k", 430.0},
};

// code, writing unit, where Es comes from, the code's Es, unit weight, grades.
const RebarTable kTableKS01 = {"KS01(RC)", kNmm, Source::kCode, 200000.0, kSteelWeight, kGradesKS01};
// Modulus and unit weight follow the table's unit as well: 2000000 kgf/cm2 is about 196133 N/mm2,
// not the 200000 of "KS01(RC)", and 0.00785 kgf/cm3 is 7850 kg/m3. kSteelWeight is in N/mm3 and
// would be wrong in this row.
const RebarTable kTableKS = {"KS(RC)", kKgfCm, Source::kCode, 2000000.0, 0.00785, kGradesKS};
const RebarTable kTableKS01Civil = {"KS01-Civil(RC)", kNmm, Source::kCode, 200000.0, kSteelWeight, kGradesKS01};
const RebarTable kTableKSCivil = {"KS-Civil(RC)", kKgfCm, Source::kCode, 2000000.0, 0.00785, kGradesKS};
// In lbf and inches throughout: the modulus in lbf/in2 and the unit weight in lbf/in3.
const RebarTable kTableASTM = {"ASTM(RC)", kLbfIn, Source::kCode, 29000000.0, 0.284, kGradesASTM};
// Differs from the civil table below in modulus, 205000 against 200000, and slightly in unit
// weight, besides the grades.
const RebarTable kTableJIS = {"JIS(RC)", kNmm, Source::kCode, 205000.0, 7.698e-05, kGradesJIS};
const RebarTable kTableJISCivil = {"JIS-Civil(RC)", kNmm, Source::kCode, 200000.0, 7.7e-05, kGradesJISCivil};
const RebarTable kTableBS = {"BS(RC)", kNmm, Source::kCode, 200000.0, 7.71e-05, kGradesBS};
const RebarTable kTableEN = {"EN(RC)", kNmm, Source::kCode, 200000.0, kSteelWeight, kGradesEN};
const RebarTable kTableEN04 = {"EN04(RC)", kNmm, Source::kCode, 200000.0, kSteelWeight, kGradesEN04};
// The 0.0 is never read, since Source::kRow sends the builder to the row's modulus. Changing this
// to Source::kCode without entering a modulus would give every grade a stiffness of zero.
const RebarTable kTableGB = {"GB(RC)", kNmm, Source::kRow, 0.0, kSteelWeight, kGradesGB};
const RebarTable kTableGBCivil = {"GB-Civil(RC)", kNmm, Source::kRow, 0.0, kSteelWeight, kGradesGBCivil};
const RebarTable kTableJTG04 = {"JTG04(RC)", kNmm, Source::kRow, 0.0, kSteelWeight, kGradesJTG04};
const RebarTable kTableTB05 = {"TB05(RC)", kNmm, Source::kRow, 0.0, kSteelWeight, kGradesTB05};
const RebarTable kTableCSA = {"CSA(RC)", kNmm, Source::kCode, 200000.0, kSteelWeight, kGradesCSA};
const RebarTable kTableIS = {"IS(RC)", kNmm, Source::kCode, 200000.0, 7.71e-05, kGradesIS};
// 2040000 kgf/cm2 comes to about 200056 N/mm2, close to the 200000 of several N/mm2 tables.
const RebarTable kTableCNS = {"CNS(RC)", kKgfCm, Source::kCode, 2040000.0, 0.00785, kGradesCNS};
const RebarTable kTableUNI = {"UNI(RC)", kNmm, Source::kCode, 206000.0, kSteelWeight, kGradesUNI};

}  // namespace

// Works for any table: the code name is set once, the table's unit is announced through
// beginTable, then each row is filled in, converted and added in table order.
void CZyrMatlDB::buildRebarTable(const RebarTable& table, T_ZYR_UNIT_INDEX& unitBuild) {
  T_ZYR_MATL_LIST_REBAR record;
  record.strCode = table.code;

  // Must come before the loop: the numbers in the rows carry no unit of their own, and the
  // conversion call below is not told which unit they were written in.
  beginTable(table.unit.nLength, table.unit.nForce, unitBuild);
  // One record serves all rows and is converted in place, so every value has to be assigned again
  // on each pass; one left over from the previous row would be converted twice.
  for (const RebarRow& row : table.rows) {
    record.strName = row.name;
    T_ZYR_MATL_REBAR& v = record.Value;
    // For "GB(RC)" HRB335 this picks 200000 from the row; for "JIS(RC)" SD345 it picks 205000 from
    // the table.
    v.dEs = table.es == Source::kRow ? row.dEs : table.dEs;
    v.dWs = table.dWs;
    v.dFy = row.dFy;
    // Runs once strength, modulus and unit weight are all set, and before the record is added, so
    // the list receives converted values.
    ConvertUnit_RebarToPrevious(v, m_BaseUnit);
    m_arRebar.Add(record);
  }
}

void CZyrMatlDB::MakeMatlData_BAR_KS01(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableKS01, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_KS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableKS, unitBuild);
}
// Shares grades, unit, modulus and unit weight with KS01, so its records differ only in the code
// name.
void CZyrMatlDB::MakeMatlData_BAR_KS01_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableKS01Civil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_KS_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableKSCivil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_ASTM(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableASTM, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_JIS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableJIS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_JIS_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableJISCivil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_BS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableBS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_EN(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableEN, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_EN04(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableEN04, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_GB(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableGB, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_GB_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableGBCivil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_JTG04(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableJTG04, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_TB05(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableTB05, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_CSA(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableCSA, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_IS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableIS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_CNS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableCNS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_BAR_UNI(T_ZYR_UNIT_INDEX& unitBuild) {
  buildRebarTable(kTableUNI, unitBuild);
}
