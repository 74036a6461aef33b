// The parser's symbol table: built-in functions, constants and reserved words, variables and
// their limit, the per-parse node pools, and the nodes themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "zyrbase/parser/Zyr_SymbolTable.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct ResWord {
  const char* word;
  int token;
};

}  // namespace

TEST(SymbolTable, FunctionsAndConstantsIgnoreCase) {
  SymbolTable table;
  const TagSymbolNode* root = table.LookupFunction("SQRT");
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->m_szName, "sqrt");
  EXPECT_EQ(root->m_pfnFunction(16.0), 4.0);
  const TagSymbolNode* phi = table.LookupConstant("Phi");
  ASSERT_NE(phi, nullptr);
  EXPECT_EQ(phi->m_dValue, kPi);  // phi has the value of pi, as the program always had
  EXPECT_EQ(table.LookupConstant("PI")->m_dValue, kPi);
  // A constant is no function and a function no constant; a prefix is no match.
  EXPECT_EQ(table.LookupFunction("pi"), nullptr);
  EXPECT_EQ(table.LookupConstant("sin"), nullptr);
  EXPECT_EQ(table.LookupFunction("sq"), nullptr);
  EXPECT_EQ(table.LookupFunction("sqrtx"), nullptr);

  // Each built-in by its value at a point worked by hand.
  struct Fn {
    const char* name;
    double x, y;
  };
  const Fn fns[] = {{"log", 1000.0, 3.0},     {"ln", 1.0, 0.0},      {"sqrt", 2.25, 1.5},  {"sin", 0.0, 0.0},
                    {"cos", 0.0, 1.0},        {"tan", 0.0, 0.0},     {"asin", 1.0, kPi / 2}, {"acos", 1.0, 0.0},
                    {"atan", 0.0, 0.0},       {"exp", 0.0, 1.0},     {"deg", kPi, 180.0},  {"rad", 180.0, kPi},
                    {"sinh", 0.0, 0.0},       {"cosh", 0.0, 1.0}};
  for (const Fn& f : fns) {
    const TagSymbolNode* node = table.LookupFunction(f.name);
    ASSERT_NE(node, nullptr) << f.name;
    EXPECT_DOUBLE_EQ(node->m_pfnFunction(f.x), f.y) << f.name;
  }
}

TEST(SymbolTable, DegreesAndRadiansExactly) {
  EXPECT_EQ(SymbolTable::ToDegrees(3.141592653589793), 180.0);
  EXPECT_EQ(SymbolTable::ToRadians(180), 3.141592653589793);
}

TEST(SymbolTable, ReservedWordsExactCase) {
  SymbolTable table;
  const ResWord words[] = {
      {"__GET_POSITION__", 257}, {"__COMMAND_LINE__", 258},        {"__GRID_INPUT__", 259},
      {"__NODE_LIST_INPUT__", 260}, {"__EQGRID_INPUT__", 261},     {"__RECORD_INPUT__", 262},
      {"__NUMBER_INPUT__", 263}, {"__I_NUMBER_INPUT__", 264},      {"__GET_2NUMBER__", 265},
      {"__AGR_ERROR__", 266},    {"__BLANK_ARG__", 267},           {"__GET_POSITIONXYZ_LIST__", 268},
      {"__GET_INTS_BYTO_LIST__", 269}, {"__ARG_BY__", 270},        {"__ARG_TO__", 271},
  };
  for (const ResWord& w : words) {
    const TagResWordNode* node = table.LookupResWord(w.word);
    ASSERT_NE(node, nullptr) << w.word;
    EXPECT_EQ(node->m_nToken, w.token);
    EXPECT_STREQ(table.GetResWordName(w.token), w.word);
  }
  EXPECT_EQ(table.LookupResWord("__arg_to__"), nullptr);
  EXPECT_EQ(table.LookupResWord("__ARG_TO"), nullptr);
  EXPECT_EQ(table.GetResWordName(300), nullptr);
  // The scanner's form reads only the given bytes.
  EXPECT_EQ(table.LookupResWord("__ARG_TO__#5", 10)->m_nToken, 271);
  EXPECT_EQ(table.LookupFunction("SINH(1)", 4)->m_pfnFunction(0.0), 0.0);

  // Added words come after the built-ins; 285 fit beside the 15.
  EXPECT_EQ(table.AddReservedWord("FOO", 300), 1);
  EXPECT_EQ(table.LookupResWord("FOO")->m_nToken, 300);
  EXPECT_STREQ(table.GetResWordName(300), "FOO");
  for (int i = 1; i < 285; ++i) ASSERT_EQ(table.AddReservedWord(("W" + std::to_string(i)).c_str(), 300 + i), 1) << i;
  EXPECT_EQ(table.AddReservedWord("ONE_TOO_MANY", 999), 0);
  EXPECT_EQ(table.LookupResWord("ONE_TOO_MANY"), nullptr);
}

TEST(SymbolTable, BuiltinsAreSharedNotCopied) {
  SymbolTable a, b;
  EXPECT_EQ(a.LookupFunction("sin"), b.LookupFunction("SIN"));
  EXPECT_EQ(a.LookupResWord("__ARG_BY__"), b.LookupResWord("__ARG_BY__"));
  // What one table adds the other does not see.
  ASSERT_EQ(a.AddVariable("width", 3.0), 1);
  EXPECT_NE(a.LookupConstant("WIDTH"), nullptr);
  EXPECT_EQ(b.LookupConstant("WIDTH"), nullptr);
}

TEST(SymbolTable, VariablesAndTheirLimit) {
  SymbolTable table;
  EXPECT_EQ(table.AddVariable("x", 1.0), 1);
  EXPECT_EQ(table.AddVariable("X", 2.0), 0);
  EXPECT_EQ(table.LookupConstant("x")->m_dValue, 1.0);
  EXPECT_EQ(table.AddVariable("pi", 3.0), 0);
  EXPECT_EQ(table.LookupConstant("pi")->m_dValue, kPi);
  // A variable named like a function is stored; the function look-up still finds the function.
  EXPECT_EQ(table.AddVariable("sin", 5.0), 1);
  EXPECT_EQ(table.LookupConstant("sin")->m_dValue, 5.0);
  EXPECT_NE(table.LookupFunction("sin")->m_pfnFunction, nullptr);

  // A name of 99 bytes fits; one of 100 is refused rather than cut, and takes no slot.
  const std::string fits(99, 'n');
  const std::string tooLong(100, 'm');
  EXPECT_EQ(table.AddVariable(fits.c_str(), 4.0), 1);
  EXPECT_EQ(table.LookupConstant(fits.c_str())->m_dValue, 4.0);
  EXPECT_EQ(table.AddVariable(tooLong.c_str(), 4.0), 0);
  EXPECT_EQ(table.AddFunction(tooLong.c_str(), SymbolTable::ToDegrees), 0);
  EXPECT_EQ(table.LookupConstant(tooLong.c_str()), nullptr);
  EXPECT_EQ(table.LookupConstant(tooLong.substr(0, 99).c_str()), nullptr);

  // 16 built-ins + 3 so far: 181 more fit, then the array of 200 is full.
  for (int i = 0; i < 181; ++i) ASSERT_EQ(table.AddVariable(("v" + std::to_string(i)).c_str(), i), 1) << i;
  EXPECT_EQ(table.AddVariable("full", 1.0), 0);
  EXPECT_EQ(table.AddConstant("full", 1.0), 0);
  EXPECT_EQ(table.AddFunction("full", SymbolTable::ToDegrees), 0);
  EXPECT_EQ(table.LookupConstant("v180")->m_dValue, 180.0);
}

TEST(SymbolTable, EmptyTableTakes184Variables) {
  SymbolTable table;
  int added = 0;
  while (added < 300 && table.AddVariable(("var" + std::to_string(added)).c_str(), 0.0)) ++added;
  EXPECT_EQ(added, 184);
}

TEST(SymbolTable, NodePoolsOfOneParse) {
  SymbolTable table;
  TagNumberNode* first = table.InstallDouble(0.25);
  ASSERT_NE(first, nullptr);
  for (int i = 1; i < 500; ++i) ASSERT_NE(table.InstallInt(i), nullptr) << i;
  EXPECT_EQ(table.InstallDouble(1.0), nullptr);  // the 501st
  EXPECT_EQ(table.InstallInt(1), nullptr);
  EXPECT_EQ(first->GetDouble(), 0.25);  // growth never moves a node handed out
  EXPECT_EQ(table.GetNumberCount(), 500);

  // A cleared node comes back with every field zero, not with the last parse's values.
  first->SetRange(5, 6, 7);
  first->SetPoint(1, 2, 3);
  first->SetIterationCount(9);
  table.ClearNumbers();
  TagNumberNode* again = table.InstallInt(42);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetInt(), 42);
  int from = -1, to = -1, by = -1;
  again->GetRange(from, to, by);
  EXPECT_EQ(from + to + by + again->GetCount(), 0);
  EXPECT_EQ(again->m_dX + again->m_dY + again->m_dZ, 0.0);
  for (int i = 1; i < 500; ++i) ASSERT_NE(table.InstallDouble(i), nullptr) << i;
  EXPECT_EQ(table.InstallDouble(1.0), nullptr);

  TagStringNode* name = table.InstallString("first");
  for (int i = 1; i < 500; ++i) ASSERT_NE(table.InstallString(std::string(i % 40, 'x').c_str()), nullptr) << i;
  EXPECT_EQ(table.InstallString("late"), nullptr);
  EXPECT_STREQ(name->GetText(), "first");
  table.ClearStrings();
  EXPECT_EQ(table.GetStringCount(), 0);
  TagStringNode* reused = table.InstallString("a much longer text than the first one held");
  ASSERT_NE(reused, nullptr);
  EXPECT_STREQ(reused->GetText(), "a much longer text than the first one held");
  EXPECT_STREQ(table.InstallString("ab", 1)->GetText(), "a");
}

TEST(SymbolTable, NumberNodeKindsAndValues) {
  TagNumberNode n;
  EXPECT_EQ(n.GetType(), 0);
  EXPECT_EQ(n.GetValue(), 0.0);
  n.SetInt(-7);
  EXPECT_EQ(n.GetSubType(), NUMNODE_INT);
  EXPECT_EQ(n.GetDouble(), -7.0);
  n.MarkComputed();
  EXPECT_EQ(n.GetType(), NUMNODE_INT);
  EXPECT_EQ(n.GetSubType(), NUMNODE_COMPUTED);
  n.SetIterationValue(2.5);
  n.SetIterationCount(3);
  EXPECT_EQ(n.GetType(), NUMNODE_ITERATION);
  EXPECT_EQ(n.GetValue(), 2.5);
  EXPECT_EQ(n.GetCount(), 3);
  n.SetPoint(1, 2, 3);
  double x, y, z;
  n.GetPoint(x, y, z);
  EXPECT_EQ(x + 10 * y + 100 * z, 321.0);
  const TagNumberNode copy = n;
  EXPECT_EQ(std::memcmp(&copy, &n, sizeof n), 0);
}

TEST(SymbolTable, CommandsBelongToTheTable) {
  SymbolTable table;
  VMCommand* a = table.NewCommand();
  VMCommand* b = table.NewCommand();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a, b);
  a->AddString("owned by the table");
  b->AddInt(1);
  // Destroying the table frees them (checked by the leak checker).
}
