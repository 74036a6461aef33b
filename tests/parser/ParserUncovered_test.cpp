// Parser paths no other test took: the equal-grid and record kinds and the result cursor as a
// host reaches them through MyParser, integer literals of more than 15 digits in double mode,
// functions added to a symbol table, string nodes set from plain texts, and the syntax-error
// sink put back to its default.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/parser/ParserTestHelpers.h"
#include "zyrbase/parser/Zyr_Parser.h"
#include "zyrbase/parser/Zyr_StrParser.h"
#include "zyrbase/parser/Zyr_SymbolTable.h"
#include "zyrbase/parser/Zyr_SyntaxErrorSink.h"

using namespace parsertest;

namespace {

double cube(double x) { return x * x * x; }

}  // namespace

// The equal grid reads in integer mode: one value is doubled as a double, two are kept in
// their kinds, more are refused; the parser is back in double mode afterwards.
TEST(ParserUncovered, EqualGridThroughTheOwner) {
  SinkRecorder sink;
  struct Case {
    const char* text;
    int ok;
    Args args;
  };
  const std::vector<Case> cases = {
      {"", 1, {d(0), d(0)}},
      {"5", 1, {i(5), d(5)}},
      {"2.5 4", 1, {d(2.5), i(4)}},
      {"7/2", 1, {d(3.5), d(3.5)}},
      {"2^3", 1, {d(8), d(8)}},  // integer exponent in integer mode
      {"2@3", 1, {d(3), d(3)}},  // a repetition of two
      {"3@1", 0, {}},            // three values
      {"1 2 3", 0, {}},
      {"A", 0, {}},
      {"1,A", 0, {}},
  };
  for (const Case& c : cases) {
    MyParser parser;
    EXPECT_EQ(parser.ParseEqualGrid(c.text), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(describe(*parser.GetResult()), c.args) << c.text;
    }
    // Double mode again: an integer power is refused there.
    EXPECT_EQ(parser.ParseNumber("2^3"), 0) << c.text;
  }
}

// The record form takes a name directly followed by its arguments; a blank after the name
// becomes a comma, which the form refuses. The integers handed in are not the parser's to
// change, and the result stays empty.
TEST(ParserUncovered, RecordThroughTheOwner) {
  SinkRecorder sink;
  struct Case {
    const char* text;
    int ok;
  };
  const std::vector<Case> cases = {
      {"W(2),3", 1}, {"W-1", 1}, {"W(1) 2", 1}, {"W 2", 0}, {"W", 0}, {"2 3", 0}, {"", 0},
  };
  for (const Case& c : cases) {
    MyParser parser;
    CArray<int, int> ints = arrayOf<int>({4, 5});
    EXPECT_EQ(parser.ParseRecord(c.text, ints), c.ok) << c.text;
    EXPECT_EQ(items(ints), (std::vector<int>{4, 5})) << c.text;
    EXPECT_EQ(parser.GetCount(), 0) << c.text;
    EXPECT_EQ(parser.First(), nullptr) << c.text;
    EXPECT_STREQ(parser.GetResultText(), "") << c.text;
  }
}

// The owner's cursor and operator are the result command's: "@3,4" is a relative point
// (operator 1) of the two values 3 and 4; a later parse replaces both.
TEST(ParserUncovered, ResultCursorAndOperatorThroughTheOwner) {
  MyParser parser;
  ASSERT_EQ(parser.ParsePosition("@3,4"), 1);
  EXPECT_EQ(parser.GetOperator(), 1);
  VMArguement* a = parser.First();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetDoubleValue(), 3.0);
  a = parser.Next();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetDoubleValue(), 4.0);
  EXPECT_EQ(parser.Next(), nullptr);

  parser.SetOperator(5);
  EXPECT_EQ(parser.GetOperator(), 5);
  EXPECT_EQ(parser.GetResult()->GetOperator(), 5);

  // "@@2<90": relative polar point, radius 2 at 90 degrees: (0, 2, 0), operator 5.
  ASSERT_EQ(parser.ParsePosition("@@2<90"), 1);
  EXPECT_EQ(parser.GetOperator(), 5);
  double x = 9, y = 9, z = 9;
  ASSERT_EQ(parser.GetThreeNumbers(x, y, z), 1);
  EXPECT_NEAR(x, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(y, 2.0);
  EXPECT_EQ(z, 0.0);
  ASSERT_EQ(parser.ParsePosition(""), 1);
  EXPECT_EQ(parser.GetOperator(), 3);
}

// In double mode an integer literal of more than 15 digits is the double nearest to it, as
// the compiler rounds the same digits; one beyond the double range is refused.
TEST(ParserUncovered, LongIntegerLiteralsInDoubleMode) {
  struct Case {
    const char* text;
    double value;
  };
  const std::vector<Case> cases = {
      {"999999999999999", 999999999999999.0},        // 15 digits: exact
      {"9007199254740993", 9007199254740993.0},      // 2^53 + 1: ties to the even 2^53
      {"12345678901234567890", 12345678901234567890.0},
      {"0000000000000000000000000007", 7.0},         // leading zeros
      {"18446744073709551617", 18446744073709551617.0},  // beyond 64 bits
  };
  for (const Case& c : cases) {
    CString text(c.text);
    double v = -1.0;
    EXPECT_EQ(CZyr_StrParser::GetFloatNumber(text, v), 1) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  const std::string huge = "1" + std::string(309, '0');  // 1e309
  CString text(huge.c_str());
  double v = -1.0;
  SinkRecorder sink;
  EXPECT_EQ(CZyr_StrParser::GetFloatNumber(text, v), 0);
  EXPECT_EQ(v, -1.0);
}

// A real literal below the normal range keeps its value; one below every double is 0.
TEST(ParserUncovered, SubnormalRealLiterals) {
  struct Case {
    const char* text;
    double value;
  };
  const std::vector<Case> cases = {
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"1e-310", 1e-310},
      {"1e-400", 0.0},
  };
  for (const Case& c : cases) {
    CString text(c.text);
    double v = -1.0;
    EXPECT_EQ(CZyr_StrParser::GetFloatNumber(text, v), 1) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

// A function added to the table is found in any case, is no constant, and the grammar calls
// it with its argument as it is (no degree conversion): CUBE(2) is 8.
TEST(ParserUncovered, AddedFunctionIsCalled) {
  Parser parser;
  ASSERT_EQ(parser.m_SymbolTable.AddFunction("cube", cube), 1);
  const TagSymbolNode* f = parser.m_SymbolTable.LookupFunction("CuBe");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->m_pfnFunction, &cube);
  EXPECT_EQ(parser.m_SymbolTable.LookupConstant("cube"), nullptr);
  EXPECT_EQ(parser.m_SymbolTable.LookupFunction("cub"), nullptr);
  EXPECT_EQ(parser.m_SymbolTable.LookupFunction("cubes"), nullptr);

  ASSERT_EQ(parser.ParseNumber("cube(2)+1"), 1);
  double v = 0;
  ASSERT_EQ(parser.GetOneDouble(v), 1);
  EXPECT_EQ(v, 9.0);
}

// A string node set from a plain text: a longer text, then a shorter one into the same
// buffer, then none (the empty text).
TEST(ParserUncovered, StringNodeFromPlainText) {
  TagStringNode node;
  node.SetText("a rather longer text");
  EXPECT_STREQ(node.GetText(), "a rather longer text");
  node.SetText("ab");
  EXPECT_STREQ(node.GetText(), "ab");
  node.SetText(nullptr);
  EXPECT_STREQ(node.GetText(), "");
}

// A null sink puts the default one back: the next syntax error is written to the standard
// error stream instead of calling through a null pointer.
TEST(ParserUncovered, NullSinkRestoresTheDefault) {
  const ZyrParserErrorSink previous = ZyrSetParserErrorSink(nullptr);
  testing::internal::CaptureStderr();
  Parser parser;
  const int ok = parser.Parse("1 2");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(err, "syntax error\n");
  EXPECT_NE(ZyrSetParserErrorSink(previous), nullptr);
}
