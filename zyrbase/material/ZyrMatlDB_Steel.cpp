// CZyrMatlDB: the builder that turns a steel code's table into list records (the code's
// constants or the rule's, Poisson's ratio 0.3, the mass density from the unit weight, the
// grade's strengths), converted into the build unit, and the 25 steel builders that run it.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "zyrbase/material/ZyrMatlDB.h"
#include "zyrbase/material/ZyrMatlDB_Table.h"

namespace {

using zyr_matl::SteelConstants;
using zyr_matl::SteelRow;
using zyr_matl::SteelRule;
using zyr_matl::SteelTable;

// Whether the grade at position i takes the descriptor's variant constants.
bool takesVariant(const SteelTable& table, const SteelRow& row, std::size_t i) {
  // The view compares by characters; comparing the two const char pointers directly would test
  // addresses instead.
  const std::string_view name(row.name);
  switch (table.rule) {
    case SteelRule::kNameContains:
      // Only names[0] is read, so this rule needs at least one entry in names. The match is
      // case-sensitive and may fall anywhere in the grade name, so a new grade that happens to
      // contain the text also takes the variant.
      return name.find(table.names[0]) != std::string_view::npos;
    case SteelRule::kNameIs:
      // The whole name must match, case included; an empty list matches no grade.
      return std::any_of(table.names.begin(), table.names.end(), [&](const char* n) { return name == n; });
    case SteelRule::kFromRow:
      // Positions count from 0: with nFrom 3, rows 0 to 2 keep the constants and row 3 onward
      // takes the variant. Inserting or reordering rows therefore means checking nFrom. A negative
      // nFrom becomes a huge unsigned value, and no row takes the variant.
      return i >= static_cast<std::size_t>(table.nFrom);
    case SteelRule::kNone:
    // The row's own modulus is not a variant: buildSteelTable picks it, while the thermal
    // coefficient and unit weight stay those of the code.
    case SteelRule::kRowModulus:
      break;
  }
  return false;
}

}  // namespace

// Fills one record per row, in table order, first entirely in the table's writing unit and then
// converted as a whole before it is added.
void CZyrMatlDB::buildSteelTable(const SteelTable& table, T_ZYR_UNIT_INDEX& unitBuild) {
  // One record serves all rows, and the conversion changes its values in place. A field added to
  // the value must be set inside the loop, or a row would inherit the previous row's converted
  // number.
  T_ZYR_MATL_LIST_STEEL record;
  record.strCode = table.code;
  // Gravity is taken for the table's own length index, for example 1 for kKgfCm, so that it
  // matches the length unit of dWs in the division below.
  const double g = Get_g(table.unit.nLength);

  beginTable(table.unit.nLength, table.unit.nForce, unitBuild);
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const SteelRow& row = table.rows[i];
    // The variant replaces all three constants together, so it must repeat those that do not
    // differ.
    const SteelConstants& c = takesVariant(table, row, i) ? table.variant : table.constants;
    record.strName = row.name;
    T_ZYR_MATL_STEEL& v = record.Value;
    // A zero modulus in the row means not given: under kRowModulus such a row falls back to c.dEs.
    // Under the other rules a non-zero row modulus is ignored.
    v.dEs = table.rule == SteelRule::kRowModulus && row.dEs != 0.0 ? row.dEs : c.dEs;
    v.dPoisson = 0.3;
    v.dAlpha = c.dAlpha;
    v.dWs = c.dWs;
    // Must come before the conversion, while weight and g are both in the writing unit.
    v.dMass = v.dWs / g;
    v.dFu = row.dFu;
    // The row array sets the count, six here and three for dFta and dFva, so each destination must
    // hold at least that many; zero entries are copied too.
    std::copy(std::begin(row.dFy), std::end(row.dFy), v.dFy);
    std::copy(std::begin(row.dFta), std::end(row.dFta), v.dFta);
    v.dFyAllow = row.dFyAllow;
    std::copy(std::begin(row.dFva), std::end(row.dFva), v.dFva);
    // Has to follow every assignment to v, since a value set later would stay in the writing unit.
    ConvertUnit_SteelToPrevious(v, m_BaseUnit);
    m_arSteel.Add(record);
  }
}

// This builder and those below differ only in the descriptor they pass, and they stand in the
// order in which the descriptors are declared.
void CZyrMatlDB::MakeMatlData_STL_KS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelKS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_KS08(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelKS08, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_KS09(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelKS09, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_KS_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelKSCivil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_KS08_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelKS08Civil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_ASTM(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelASTM, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_ASTM09(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelASTM09, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_JIS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelJIS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_JIS_Civil(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelJISCivil, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_DIN(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelDIN, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_BS04(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelBS04, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_BS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelBS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_EN05(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelEN05, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_EN(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelEN, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_GB03(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelGB03, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_GB(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelGB, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_JGJ(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelJGJ, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_JTJ(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelJTJ, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_JTG04(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelJTG04, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_TB05(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelTB05, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_CSA(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelCSA, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_IS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelIS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_CNS(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelCNS, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_CNS06(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelCNS06, unitBuild);
}
void CZyrMatlDB::MakeMatlData_STL_UNI(T_ZYR_UNIT_INDEX& unitBuild) {
  buildSteelTable(zyr_matl::kSteelUNI, unitBuild);
}
