// A parser kept for several parses, and the variable table of the entry points, after a parse
// that was refused (a syntax error, an expansion past the limit, a negative node) or that ran
// out of memory part way: the next good text must read as it does on a fresh parser, and the
// outputs of a refused call keep what they held.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "tests/parser/ParserTestHelpers.h"
#include "tests/support/AllocationCounter.h"
#include "zyrbase/parser/Zyr_Parser.h"
#include "zyrbase/parser/Zyr_StrParser.h"

using parsertest::describe;

namespace {

// The good parses that follow a refusal, each read back as the result's arguments.
struct GoodParse {
  const char* label;
  std::vector<std::string> (*run)(MyParser&);
};

std::vector<std::string> run(MyParser& p, int ok) {
  std::vector<std::string> out = describe(*p.GetResult());
  out.insert(out.begin(), ok ? "ok" : "refused");
  return out;
}

const GoodParse kGoodParses[] = {
    // In double mode an integer literal is a double: 1/4 is a quarter and 2^3 has no integer
    // exponent.
    {"number 1/4", [](MyParser& p) { return run(p, p.ParseNumber("1/4")); }},
    {"number 2^3", [](MyParser& p) { return run(p, p.ParseNumber("2^3")); }},
    {"two numbers", [](MyParser& p) { return run(p, p.ParseTwoNumbers("7 1/2")); }},
    {"position", [](MyParser& p) { return run(p, p.ParsePosition("1, 2/4, 3")); }},
    {"integer", [](MyParser& p) { return run(p, p.ParseIntNumber("7/2")); }},
    {"repeated grid", [](MyParser& p) { return run(p, p.ParseGridRepeated("2@1.5, 3")); }},
    {"points", [](MyParser& p) { return run(p, p.ParsePosition("[1 2 3] [4 5]")); }},
};

// A parser that has run the refused call answers every good parse as a fresh one.
void expectAsFresh(MyParser& used, const std::string& after) {
  for (const GoodParse& g : kGoodParses) {
    MyParser fresh;
    EXPECT_EQ(g.run(used), g.run(fresh)) << g.label << " after " << after;
  }
}

}  // namespace

TEST(ParserAfterRefusal, GoodTextAfterARefusedOne) {
  struct Refusal {
    const char* label;
    int (*run)(MyParser&);
  };
  const Refusal refusals[] = {
      {"syntax error", [](MyParser& p) { return p.ParseNumber("1 + * 2"); }},
      {"unclosed bracket", [](MyParser& p) { return p.ParsePosition("[1 2 3"); }},
      {"integer syntax error", [](MyParser& p) { return p.ParseIntNumber("3 +"); }},
      {"integer too big", [](MyParser& p) { return p.ParseIntNumber("99999999999"); }},
      {"real too big", [](MyParser& p) { return p.ParseNumber("1e999"); }},
      {"expansion past the limit", [](MyParser& p) { return p.ParseGridRepeated("2000000000@1"); }},
      {"range past the limit",
       [](MyParser& p) {
         CArray<int, int> nodes;
         return p.ParseNodeList("1 TO 2000000000", nodes);
       }},
      {"negative node",
       [](MyParser& p) {
         CArray<unsigned int, unsigned int> nodes;
         return p.ParseNodeList("1 -2 3", nodes);
       }},
      {"a name among the points",
       [](MyParser& p) {
         CArray<double, double> values;
         return p.ParsePositionXYZList("[1 2 3] FOO", values);
       }},
  };
  parsertest::SinkRecorder sink;
  for (const Refusal& r : refusals) {
    MyParser used;
    EXPECT_EQ(r.run(used), 0) << r.label;
    expectAsFresh(used, r.label);
  }
}

// Out of memory part way through a parse in integer mode: the parser must go back to double
// mode as the kinds do on every other path, or the next number reads its literals as integers
// (1/4 as 0, 2^3 as 8).
TEST(ParserAfterRefusal, GoodTextAfterAParseThatRanOutOfMemory) {
  struct Failing {
    const char* label;
    void (*run)(MyParser&);
  };
  const Failing kinds[] = {
      {"integer", [](MyParser& p) { p.ParseIntNumber(CString(std::string(200, ' ').c_str()) + "12"); }},
      {"node list",
       [](MyParser& p) {
         CArray<int, int> nodes;
         p.ParseNodeList("1 TO 400 BY 3, 7 9 11", nodes);
       }},
      {"cumulative grid", [](MyParser& p) { p.ParseGridCumulative("40@2, 5, 6"); }},
      {"number", [](MyParser& p) { p.ParseNumber("(1 + 2) * 3 / 4 - SQRT(16)"); }},
  };
  parsertest::SinkRecorder sink;
  for (const Failing& f : kinds) {
    int failures = 0;
    for (long k = 0;; ++k) {
      MyParser used;
      bool failed = false;
      zyrtest::FailAllocationAfter(k);
      try {
        f.run(used);
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      zyrtest::FailAllocationAfter(-1);
      if (!failed) break;
      ++failures;
      expectAsFresh(used, std::string(f.label) + " failing at allocation " + std::to_string(k));
    }
    EXPECT_GT(failures, 0) << f.label;
  }
}

// A refused list call leaves the caller's array as it was.
TEST(ParserAfterRefusal, OutputsOfARefusedListCall) {
  parsertest::SinkRecorder sink;
  MyParser p;
  CArray<int, int> ints;
  ints.Add(5);
  CArray<unsigned int, unsigned int> nodes;
  nodes.Add(6u);
  CArray<double, double> values;
  values.Add(7.0);
  EXPECT_EQ(p.ParseNodeList("1 TO", ints), 0);
  EXPECT_EQ(p.ParseNodeList("1 -2 3", nodes), 0);
  EXPECT_EQ(p.ParsePositionXYZList("[1 2", values), 0);
  ASSERT_EQ(ints.GetSize(), 1);
  EXPECT_EQ(ints[0], 5);
  ASSERT_EQ(nodes.GetSize(), 1);
  EXPECT_EQ(nodes[0], 6u);
  ASSERT_EQ(values.GetSize(), 1);
  EXPECT_EQ(values[0], 7.0);
  // And the same parser reads the next lists whole.
  ASSERT_EQ(p.ParseNodeList("1 TO 3", nodes), 1);
  ASSERT_EQ(nodes.GetSize(), 3);
  EXPECT_EQ(nodes[2], 3u);
  ASSERT_EQ(p.ParsePositionXYZList("[1 2 3] [4]", values), 1);
  EXPECT_EQ(values.GetSize(), 6);
}

// The entry points' table of named variables pairs each name with its value: a name whose
// value could not be stored must not take the value of the next name added.
TEST(ParserAfterRefusal, VariableTableAfterAnAdditionThatRanOutOfMemory) {
  int failures = 0;
  for (long k = 0;; ++k) {
    // Emptied without spare room, so that each addition grows both arrays.
    CZyr_StrParser::ClearVariables();
    CZyr_StrParser::m_aVarNames.FreeExtra();
    CZyr_StrParser::m_aVarValues.FreeExtra();
    CZyr_StrParser::AddDoubleVar(const_cast<char*>("A"), 1.0);
    bool failed = false;
    zyrtest::FailAllocationAfter(k);
    try {
      CZyr_StrParser::AddDoubleVar(const_cast<char*>("BB"), 2.0);
    } catch (const std::bad_alloc&) {
      failed = true;
    }
    zyrtest::FailAllocationAfter(-1);
    if (!failed) break;
    ++failures;
    ASSERT_EQ(CZyr_StrParser::AddDoubleVar(const_cast<char*>("CC"), 3.0), 1);
    EXPECT_EQ(CZyr_StrParser::m_aVarNames.GetSize(), CZyr_StrParser::m_aVarValues.GetSize()) << "at " << k;
    MyParser p;
    EXPECT_EQ(CZyr_StrParser::AddAllVariables(&p), 1) << "at " << k;
    double v = 0.0;
    EXPECT_TRUE(p.ParseNumber("CC") && p.GetOneDouble(v) && v == 3.0) << "CC = " << v << " at " << k;
    EXPECT_TRUE(p.ParseNumber("A") && p.GetOneDouble(v) && v == 1.0) << "A = " << v << " at " << k;
  }
  CZyr_StrParser::ClearVariables();
  EXPECT_GT(failures, 0);
}
