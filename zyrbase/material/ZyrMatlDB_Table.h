// Descriptors of the material database's grade tables: every design code's grades are one
// constant array of rows plus one descriptor naming the code, the unit the rows are written in
// and the constants of the code. One generic builder per material walks a descriptor; the named
// builders of CZyrMatlDB are one-line calls of it. Internal to the library.
#pragma once

#include <span>

namespace zyr_matl {

// Where a value of a grade comes from.
enum class Source {
  kFormula,  // the database's formula for the code (Get_Ec, Get_Wc)
  kCode,     // the descriptor's constant for every grade
  kRow,      // the grade's own row
};

// Unit setting a table is written in (length and force index of T_ZYR_UNIT_INDEX).
struct WritingUnit {
  int nLength;
  int nForce;
};

constexpr WritingUnit kNmm = {0, 2};
constexpr WritingUnit kKgfCm = {1, 0};
constexpr WritingUnit kLbfIn = {3, 4};
constexpr WritingUnit kTonfCm = {1, 1};
constexpr WritingUnit kKipsIn = {3, 5};
constexpr WritingUnit kKgfMm = {0, 0};

// One concrete grade: its name, fc, and Ec and Wc where the code's table gives them.
struct ConcreteRow {
  const char* name;
  double dFc;
  double dEc = 0.0;
  double dWc = 0.0;
};

struct ConcreteTable {
  const char* code;
  std::span<const char* const> subNames;  // carried by every grade of the code
  WritingUnit unit;
  double dPoisson;
  double dAlpha;
  Source ec;  // kFormula or kRow
  Source wc;  // kFormula or kRow
  std::span<const ConcreteRow> rows;
};

// One rebar grade: its name, yield strength and, where the code gives one per grade, Es.
struct RebarRow {
  const char* name;
  double dFy;
  double dEs = 0.0;
};

struct RebarTable {
  const char* code;
  WritingUnit unit;
  Source es;  // kCode or kRow
  double dEs;  // the code's modulus when es is kCode
  double dWs;
  std::span<const RebarRow> rows;
};

// One steel grade, in the table's writing unit: thickness classes thinnest first; a class or
// field that the code's table does not give is 0.
struct SteelRow {
  const char* name;
  double dEs;  // the grade's own modulus where the code gives one per grade, else 0
  double dFu;
  double dFy[6];
  double dFta[3] = {};
  double dFyAllow = 0.0;
  double dFva[3] = {};
};

// Modulus, thermal coefficient and unit weight that a steel code gives its grades.
struct SteelConstants {
  double dEs;
  double dAlpha;
  double dWs;
};

// Which grades of a steel code leave the code's constants.
enum class SteelRule {
  kNone,          // none
  kRowModulus,    // a grade whose row gives a modulus takes it
  kNameContains,  // a grade whose name contains names[0] takes the variant
  kNameIs,        // a grade named exactly one of names takes the variant
  kFromRow,       // the grades from position nFrom on take the variant
};

struct SteelTable {
  const char* code;
  WritingUnit unit;
  SteelConstants constants;
  SteelRule rule;
  std::span<const char* const> names;  // of kNameContains and kNameIs
  int nFrom;                           // of kFromRow
  SteelConstants variant;
  std::span<const SteelRow> rows;
};

// The 25 steel codes (ZyrMatlDB_SteelTable.cpp), in build order.
extern const SteelTable kSteelKS, kSteelKS08, kSteelKS09, kSteelKSCivil, kSteelKS08Civil, kSteelASTM,
    kSteelASTM09, kSteelJIS, kSteelJISCivil, kSteelDIN, kSteelBS04, kSteelBS, kSteelEN05, kSteelEN, kSteelGB03,
    kSteelGB, kSteelJGJ, kSteelJTJ, kSteelJTG04, kSteelTB05, kSteelCSA, kSteelIS, kSteelCNS, kSteelCNS06, kSteelUNI;

}  // namespace zyr_matl
