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

}  // namespace zyr_matl
