// The grammar and its rule actions, through Parser::Parse on texts that carry their reserved
// word (no text preparation): precedence and associativity, every input form, the refused
// values and the messages of the error hook. Expected values are computed here by the
// compiler with the same operations, or written out by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "tests/parser/ParserTestHelpers.h"
#include "tests/support/CpuTime.h"
#include "tests/support/TestSupport.h"

using namespace parsertest;

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kRad = 57.29577951308232;
const char* const kNoMessage = "";

struct Case {
  const char* text;
  bool ok;
  Args result;
  const char* message = kNoMessage;  // the last message of the error hook, "" for none
};

enum Mode { kDouble, kInteger };

// Parses the text in the numeric mode with repeated (or cumulative) repetitions and the
// position mode, and checks the outcome, the result command and the last message.
void check(const std::vector<Case>& cases, Mode mode, int repeat = 1, int positionMode = 0) {
  SinkRecorder sink;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingParser parser;
    parser.m_bDoubleMode = mode == kDouble ? 1 : 0;
    parser.m_bRepeatIteration = repeat;
    parser.SetPositionMode(positionMode);
    EXPECT_EQ(parser.Parse(c.text), c.ok ? 1 : 0);
    if (c.ok) {
      EXPECT_EQ(describe(parser.m_cmdResult), c.result);
    }
    const std::string last = parser.messages.empty() ? "" : parser.messages.back();
    if (!c.ok && std::string(c.message).empty()) {
      // A failing action raises the error condition; recovery then ends in "Syntax Error".
      EXPECT_EQ(last, "Syntax Error");
    } else if (!c.ok) {
      ASSERT_GE(parser.messages.size(), 2u);
      EXPECT_EQ(parser.messages[parser.messages.size() - 2], c.message);
      EXPECT_EQ(last, "Syntax Error");
    } else {
      EXPECT_TRUE(parser.messages.empty());
    }
  }
}

}  // namespace

TEST(Grammar, ArithmeticPrecedenceInDoubleMode) {
  check({
            {"__NUMBER_INPUT__ 1+2*3", true, {d(1.0 + 2.0 * 3.0)}},
            {"__NUMBER_INPUT__ 2*3-4", true, {d(2.0 * 3.0 - 4.0)}},
            {"__NUMBER_INPUT__ 1-2-3", true, {d((1.0 - 2.0) - 3.0)}},
            {"__NUMBER_INPUT__ 8/4/2", true, {d((8.0 / 4.0) / 2.0)}},
            {"__NUMBER_INPUT__ -2*3", true, {d(-2.0 * 3.0)}},
            {"__NUMBER_INPUT__ -(2.0*2.0)", true, {d(-(2.0 * 2.0))}},
            {"__NUMBER_INPUT__ 1-(2-3)", true, {d(1.0 - (2.0 - 3.0))}},
            {"__NUMBER_INPUT__ 7/2", true, {d(3.5)}},
            {"__NUMBER_INPUT__ 1/4", true, {d(0.25)}},
            {"__NUMBER_INPUT__ 0/1", true, {d(0.0)}},
            {"__NUMBER_INPUT__ --3", true, {d(3.0)}},
            {"__NUMBER_INPUT__", true, {d(0.0)}},
            {"__NUMBER_INPUT__ PI", true, {d(3.141592653589793)}},
            {"__NUMBER_INPUT__ phi*2", true, {d(3.141592653589793 * 2.0)}},
            {"__NUMBER_INPUT__ 1/0", false, {}},
            {"__NUMBER_INPUT__ 1/(2-2)", false, {}},
            // In double mode every exponent is a double, which "^" refuses.
            {"__NUMBER_INPUT__ 2^3", false, {}},
            {"__NUMBER_INPUT__ 1,2", false, {}},
        },
        kDouble);
}

TEST(Grammar, IntegerArithmeticAndPowers) {
  check({
            {"__I_NUMBER_INPUT__ 7-2", true, {i(5)}},
            {"__I_NUMBER_INPUT__ 7/2", true, {i(3)}},
            {"__I_NUMBER_INPUT__ 2.7", true, {i(2)}},
            {"__I_NUMBER_INPUT__ -2.7", true, {i(-2)}},
            {"__I_NUMBER_INPUT__", true, {i(0)}},
            {"__NUMBER_INPUT__ -2^2", true, {d(-std::pow(2.0, 2.0))}},
            {"__NUMBER_INPUT__ 2^3^2", true, {d(std::pow(std::pow(2.0, 3.0), 2.0))}},
            {"__NUMBER_INPUT__ 2^3", true, {d(8.0)}},
            {"__NUMBER_INPUT__ 2*3^2", true, {d(2.0 * 9.0)}},
            {"__NUMBER_INPUT__ 1.5^2", true, {d(std::pow(1.5, 2.0))}},
            // The power is computed, not multiplied out once per unit of the exponent: a
            // negative exponent gives the reciprocal and 0 gives 1.
            {"__NUMBER_INPUT__ 2^-1", true, {d(0.5)}},
            {"__NUMBER_INPUT__ 2^-(1+1)", true, {d(0.25)}},
            {"__NUMBER_INPUT__ 2^0", true, {d(1.0)}},
            {"__NUMBER_INPUT__ 1^2000000000", true, {d(1.0)}},
            {"__NUMBER_INPUT__ 2^2000000000", false, {}},
            {"__NUMBER_INPUT__ 0^-1", false, {}},
            {"__NUMBER_INPUT__ 2^1.5", false, {}},
        },
        kInteger);
}

// 32-bit integer arithmetic fails the parse where it would overflow; conversions of doubles
// to an integer outside its range fail too.
TEST(Grammar, IntegerOverflowFails) {
  check({
            {"__I_NUMBER_INPUT__ 2147483647+0", true, {i(INT_MAX)}},
            {"__I_NUMBER_INPUT__ 0-2147483647-1", true, {i(INT_MIN)}},
            {"__I_NUMBER_INPUT__ 46340*46340", true, {i(46340 * 46340)}},
            {"__I_NUMBER_INPUT__ 2147483647+1", false, {}},
            {"__I_NUMBER_INPUT__ 0-2147483647-2", false, {}},
            {"__I_NUMBER_INPUT__ 65536*65536", false, {}},
            {"__I_NUMBER_INPUT__ -(0-2147483647-1)", false, {}},
            {"__I_NUMBER_INPUT__ 2147483647.9", true, {i(INT_MAX)}},
            {"__I_NUMBER_INPUT__ 3E10", false, {}},
            {"__I_NUMBER_INPUT__ -3E10", false, {}},
            {"__I_NUMBER_INPUT__ 99999999999", false, {}},  // no integer node can hold it
            {"__NUMBER_INPUT__ 2147483647.0+1", true, {d(2147483648.0)}},
        },
        kInteger);
}

// Trigonometric functions take and give degrees; values that are not finite fail the parse.
TEST(Grammar, FunctionsAndNonFiniteValues) {
  check({
            {"__NUMBER_INPUT__ SIN(30)", true, {d(std::sin(30 * kDeg))}},
            {"__NUMBER_INPUT__ cos(60)", true, {d(std::cos(60 * kDeg))}},
            {"__NUMBER_INPUT__ TAN(45)", true, {d(std::tan(45 * kDeg))}},
            {"__NUMBER_INPUT__ TAN(180)", true, {d(std::tan(180 * kDeg))}},
            {"__NUMBER_INPUT__ ATAN(1)", true, {d(std::atan(1.0) * kRad)}},
            {"__NUMBER_INPUT__ ACOS(1)", true, {d(0.0)}},
            {"__NUMBER_INPUT__ ASIN(0.5)", true, {d(std::asin(0.5) * kRad)}},
            {"__NUMBER_INPUT__ SQRT(4)+LOG(100)", true, {d(2.0 + 2.0)}},
            {"__NUMBER_INPUT__ LN(1)", true, {d(0.0)}},
            {"__NUMBER_INPUT__ EXP(1)", true, {d(std::exp(1.0))}},
            {"__NUMBER_INPUT__ DEG(PI)", true, {d(3.141592653589793 * kRad)}},
            {"__NUMBER_INPUT__ RAD(180)", true, {d(180 * kDeg)}},
            {"__NUMBER_INPUT__ SINH(1)-COSH(1)", true, {d(std::sinh(1.0) - std::cosh(1.0))}},
            {"__NUMBER_INPUT__ -SQRT(9)", true, {d(-3.0)}},
            {"__NUMBER_INPUT__ TAN(90)", false, {}, "Function error tan(90)"},
            // Every odd multiple of 90 is a pole (tan(270) gave 5.4e15).
            {"__NUMBER_INPUT__ TAN(270)", false, {}, "Function error tan(90)"},
            {"__NUMBER_INPUT__ TAN(-90)", false, {}, "Function error tan(90)"},
            {"__NUMBER_INPUT__ TAN(450)", false, {}, "Function error tan(90)"},
            {"__NUMBER_INPUT__ ASIN(2)", false, {}, "asin(x) , acos(x) ==> ( -1 <= x <= 1 )"},
            {"__NUMBER_INPUT__ ACOS(-1.5)", false, {}, "asin(x) , acos(x) ==> ( -1 <= x <= 1 )"},
            {"__NUMBER_INPUT__ SQRT(-1)", false, {}},
            {"__NUMBER_INPUT__ LN(0)", false, {}},
            {"__NUMBER_INPUT__ LOG(-1)", false, {}},
            {"__NUMBER_INPUT__ EXP(1000)", false, {}},
            {"__NUMBER_INPUT__ 1E308*10", false, {}},
            {"__NUMBER_INPUT__ 1E308+1E308", false, {}},
            {"__NUMBER_INPUT__ -1E308-1E308", false, {}},
            {"__NUMBER_INPUT__ 1E300/1E-300", false, {}},
            {"__NUMBER_INPUT__ SQRT 4", false, {}},
        },
        kDouble);
}

TEST(Grammar, RepetitionsRepeatedAndCumulative) {
  check({
            {"__GRID_INPUT__ 3@2.5", true, {d(2.5), d(2.5), d(2.5)}},
            {"__GRID_INPUT__ 0@2.5", true, {}},
            {"__GRID_INPUT__ -1@2.5,4", true, {i(4)}},
            {"__GRID_INPUT__ 1,2@3", true, {i(1), d(3), d(3)}},
            {"__GRID_INPUT__", true, {d(0.0)}},
            {"__GRID_INPUT__ 2.5@3", false, {}, "Syntax error : Iteration Number must be integer !"},
            {"__GRID_INPUT__ 3@2@", false, {}, "Syntax error : Iteration Define Error !"},
            {"__GRID_INPUT__ 1,3@2@", false, {}, "Syntax error : Iteration Define Error !"},
            {"__GRID_INPUT__ A", false, {}},
        },
        kInteger, 1);
  check({
            {"__GRID_INPUT__ 3@2.5", true, {d(2.5), d(5.0), d(7.5)}},
            {"__GRID_INPUT__ 0@2.5", true, {d(2.5)}},
            {"__GRID_INPUT__ 2@1E308", false, {}},  // 2e308 is no finite value
        },
        kInteger, 0);
  // In double mode every count is a double.
  check({{"__GRID_INPUT__ 3@2", false, {}, "Syntax error : Iteration Number must be integer !"}}, kDouble);
}

TEST(Grammar, Ranges) {
  check({
            {"__NODE_LIST_INPUT__ 1#__ARG_TO__#5", true, {i(1), i(2), i(3), i(4), i(5)}},
            {"__NODE_LIST_INPUT__ 1#__ARG_TO__#6#__ARG_BY__#2", true, {i(1), i(3), i(5)}},
            {"__NODE_LIST_INPUT__ 5#__ARG_TO__#1#__ARG_BY__#-2", true, {i(5), i(3), i(1)}},
            {"__NODE_LIST_INPUT__ 1#__ARG_TO__#9#__ARG_BY__#2.9", true, {i(1), i(3), i(5), i(7), i(9)}},
            {"__NODE_LIST_INPUT__ 0,3#__ARG_TO__#1#__ARG_BY__#-1", true, {i(0), i(3), i(2), i(1)}},
            {"__NODE_LIST_INPUT__ 5#__ARG_TO__#1", false, {}},
            {"__NODE_LIST_INPUT__ 5#__ARG_TO__#5", false, {}},  // refused as the first argument
            {"__NODE_LIST_INPUT__ 0,5#__ARG_TO__#1", false, {}},
            {"__NODE_LIST_INPUT__ -5#__ARG_TO__#5", false, {}},
            {"__NODE_LIST_INPUT__ 1#__ARG_TO__#-5", false, {}},
            {"__NODE_LIST_INPUT__ 1.5#__ARG_TO__#5", false, {}},
            {"__NODE_LIST_INPUT__ 1#__ARG_TO__#5#__ARG_BY__#1E10", false, {}},
            // A step of 0 and a step pointing away never reach the end: refused.
            {"__NODE_LIST_INPUT__ 1#__ARG_TO__#5#__ARG_BY__#0", false, {}},
            {"__NODE_LIST_INPUT__ 5#__ARG_TO__#5#__ARG_BY__#0", false, {}},
            {"__NODE_LIST_INPUT__ 0,1#__ARG_TO__#5#__ARG_BY__#0", false, {}},
            {"__NODE_LIST_INPUT__ 1#__ARG_TO__#5#__ARG_BY__#-1", false, {}},
            {"__NODE_LIST_INPUT__ 0,1#__ARG_TO__#5#__ARG_BY__#-1", false, {}},
            // From = to gives that one value where the acceptance rule lets the range through.
            {"__NODE_LIST_INPUT__ 5#__ARG_TO__#5#__ARG_BY__#-1", true, {i(5)}},
            {"__NODE_LIST_INPUT__ 0,5#__ARG_TO__#5", true, {i(0), i(5)}},
            {"__NODE_LIST_INPUT__ 0,5#__ARG_TO__#5#__ARG_BY__#3", true, {i(0), i(5)}},
            // The values run in 64 bits: a range ending near the int limit stops there.
            {"__NODE_LIST_INPUT__ 2147483640#__ARG_TO__#2147483647#__ARG_BY__#5", true, {i(2147483640), i(2147483645)}},
            {"__NODE_LIST_INPUT__ 0#__ARG_TO__#2147483647#__ARG_BY__#1000000000",
             true,
             {i(0), i(1000000000), i(2000000000)}},
            {"__NODE_LIST_INPUT__ 2147483647#__ARG_TO__#0#__ARG_BY__#-2147483647", true, {i(INT_MAX), i(0)}},
        },
        kInteger);
}

// Repetitions and ranges of one parse expand to at most Parser::MAX_EXPANDED_VALUES values;
// 2000000000@1 and 1to2000000000 are refused at once instead of filling the memory.
TEST(Grammar, ExpansionLimit) {
  const double start = zyrtest::CpuSeconds();
  check({
            {"__GRID_INPUT__ 2000000000@1", false, {}},
            {"__NODE_LIST_INPUT__ 1#__ARG_TO__#2000000000", false, {}},
            {"__NODE_LIST_INPUT__ 0#__ARG_TO__#2147483647", false, {}},
            {"__GRID_INPUT__ 500000@1,500001@2", false, {}},
            {"__NODE_LIST_INPUT__ 1#__ARG_TO__#500000,1#__ARG_TO__#500001", false, {}},
        },
        kInteger);
  EXPECT_LT(zyrtest::CpuSeconds() - start, 5.0);

  RecordingParser parser;
  parser.m_bDoubleMode = 0;
  ASSERT_EQ(parser.Parse("__GRID_INPUT__ 400000@1,1,600000@2"), 1);
  EXPECT_EQ(parser.m_cmdResult.GetCount(), Parser::MAX_EXPANDED_VALUES + 1);
  // The count starts again with each parse.
  EXPECT_EQ(parser.Parse("__GRID_INPUT__ 2@1"), 1);
  EXPECT_EQ(describe(parser.m_cmdResult), (Args{d(1), d(1)}));
}

TEST(Grammar, NodeAndByToLists) {
  check({
            {"__NODE_LIST_INPUT__ 3,4,5", true, {i(3), i(4), i(5)}},
            {"__NODE_LIST_INPUT__", true, {}},
            {"__NODE_LIST_INPUT__ 3,4.5", false, {}},
            {"__NODE_LIST_INPUT__ 2@1", false, {}},  // repetitions give doubles
            {"__NODE_LIST_INPUT__ A", false, {}},
            {"__NODE_LIST_INPUT__ __BLANK_ARG__,2", true, {i(0), i(2)}},
            {"__NODE_LIST_INPUT__ 1,__BLANK_ARG__", false, {}},
            {"__NODE_LIST_INPUT__ 1,__AGR_ERROR__", false, {}},
            {"__NODE_LIST_INPUT__ __AGR_ERROR__", false, {}},
            {"__GET_INTS_BYTO_LIST__ 1#__ARG_TO__#9#__ARG_BY__#2", true, {i(1), i(3), i(5), i(7), i(9)}},
            {"__GET_INTS_BYTO_LIST__", true, {}},
            {"__GET_INTS_BYTO_LIST__ 1,2.5", false, {}},
        },
        kInteger);
}

// Computed values are accepted in node and by-to lists; the work command's flag marks them
// but no input kind reads it.
TEST(Grammar, ComputedValuesInNodeLists) {
  RecordingParser parser;
  parser.m_bDoubleMode = 0;
  ASSERT_EQ(parser.Parse("__NODE_LIST_INPUT__ 1+1,(3)"), 1);
  EXPECT_EQ(describe(parser.m_cmdResult), (Args{i(2), i(3)}));
  EXPECT_EQ(parser.m_cmdWork.HasError(), 1);
  EXPECT_EQ(parser.m_cmdResult.HasError(), 0);
  RecordingParser plain;
  plain.m_bDoubleMode = 0;
  ASSERT_EQ(plain.Parse("__NODE_LIST_INPUT__ 1,-2"), 1);  // a negation is not computed
  EXPECT_EQ(plain.m_cmdWork.HasError(), 0);
}

TEST(Grammar, PositionsInEachMode) {
  const double r = 10.0, a = 90.0;
  const std::vector<Case> anyMode = {
      {"__GET_POSITION__", true, {d(0), d(0), d(0)}},
      {"__GET_POSITION__ @10<90", true, {d(r * std::cos(a * kDeg)), d(r * std::sin(a * kDeg)), d(0)}},
      {"__GET_POSITION__ @1,2", true, {d(1), d(2)}},
      {"__GET_POSITION__ @A", true, {s("A")}},
      {"__GET_POSITION__ @@5<0", true, {d(5), d(0), d(0)}},
      {"__GET_POSITION__ @@1,2,3", true, {d(1), d(2), d(3)}},
      {"__GET_POSITION__ @1,2,3,4", false, {}},
      {"__GET_POSITION__ @@1,2,3,4", false, {}},
      {"__GET_POSITION__ 1,2,3,4", false, {}, "extra arguement!"},
      {"__GET_POSITION__ @__AGR_ERROR__<", false, {}},
      {"__GET_POSITION__ @1<__AGR_ERROR__", false, {}},
      {"__GET_POSITION__ A", false, {}},
  };
  for (int mode = 0; mode <= 2; ++mode) {
    SCOPED_TRACE(mode);
    check(anyMode, kDouble, 1, mode);
  }
  check({{"__GET_POSITION__ 3,4", true, {d(3), d(4), d(0)}}, {"__GET_POSITION__ 3", true, {d(3), d(0), d(0)}}},
        kDouble, 1, 0);
  check({{"__GET_POSITION__ 3,4", true, {d(3), d(4), d(0)}}}, kDouble, 1, 1);
  check({
            {"__GET_POSITION__ 2,90", true, {d(2 * std::cos(90 * kDeg)), d(2 * std::sin(90 * kDeg)), d(0)}},
            {"__GET_POSITION__ 3,4", true, {d(3 * std::cos(4 * kDeg)), d(3 * std::sin(4 * kDeg)), d(0)}},
            {"__GET_POSITION__ 5", true, {d(5), d(0), d(0)}},
            {"__GET_POSITION__ 1,2,3", false, {}, "extra arguement!"},
        },
        kDouble, 1, 2);
}

TEST(Grammar, PositionOperatorCodes) {
  const struct {
    const char* text;
    int mode;
    int op;
  } cases[] = {
      {"__GET_POSITION__", 1, 3},        {"__GET_POSITION__ 1,2", 0, 3},   {"__GET_POSITION__ 1,2", 1, 1},
      {"__GET_POSITION__ 1,2", 2, 2},    {"__GET_POSITION__ @1<2", 0, 2},  {"__GET_POSITION__ @1,2", 2, 1},
      {"__GET_POSITION__ @@1,2", 0, 4},  {"__GET_POSITION__ @@1<2", 1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingParser parser;
    parser.SetPositionMode(c.mode);
    ASSERT_EQ(parser.Parse(c.text), 1);
    EXPECT_EQ(parser.m_cmdResult.GetOperator(), c.op);
  }
}

// A position mode outside 0-2 is a caller's error: the parse fails instead of succeeding with
// an empty result.
TEST(Grammar, PositionModeOutsideRangeFails) {
  zyrtest::AssertRecorder asserts;
  SinkRecorder sink;
  for (int mode : {-1, 3}) {
    RecordingParser parser;
    parser.SetPositionMode(mode);
    EXPECT_EQ(parser.Parse("__GET_POSITION__ 3,4"), 0);
    EXPECT_EQ(parser.Parse("__GET_POSITION__ @3,4"), 1);  // "@" reads no mode
  }
  EXPECT_EQ(asserts.count(), 2);
}

TEST(Grammar, NumberPairsAndPointLists) {
  check({
            {"__GET_2NUMBER__", true, {d(0), d(0)}},
            {"__GET_2NUMBER__ 5", true, {d(5), d(0)}},
            {"__GET_2NUMBER__ 1,2", true, {d(1), d(2)}},
            {"__GET_2NUMBER__ 1,2,3", false, {}, "extra arguement!"},
            {"__GET_2NUMBER__ A", false, {}},
            {"__EQGRID_INPUT__", true, {d(0), d(0)}},
            {"__EQGRID_INPUT__ 5", true, {d(5), d(5)}},
            {"__EQGRID_INPUT__ 1,2,3", false, {}, "extra arguement!"},
            {"__EQGRID_INPUT__ A", false, {}},
            {"__GET_POSITIONXYZ_LIST__", true, {}},
            {"__GET_POSITIONXYZ_LIST__ [1,2],[3]", true, {p(1, 2, 0), p(3, 0, 0)}},
            {"__GET_POSITIONXYZ_LIST__ [1,2,3]__BLANK_ARG__[4]", true, {p(1, 2, 3), p(4, 0, 0)}},
            {"__GET_POSITIONXYZ_LIST__ [1,2,3,4]", false, {}},
            {"__GET_POSITIONXYZ_LIST__ [1,A]", false, {}},
            {"__GET_POSITIONXYZ_LIST__ []", false, {}},
            {"__GET_POSITIONXYZ_LIST__ [1],__AGR_ERROR__", false, {}},
            {"__GET_POSITIONXYZ_LIST__ [1]__AGR_ERROR__", false, {}},
            {"__GET_POSITIONXYZ_LIST__ [1__AGR_ERROR__", false, {}},
        },
        kDouble);
}

TEST(Grammar, CommandLinesRecordsAndBareLists) {
  check({
            {"__COMMAND_LINE__", true, {}},
            {"__COMMAND_LINE__ =1+1", true, {}},
            {"__COMMAND_LINE__ =1/0", false, {}},
            {"__COMMAND_LINE__ AB,3", true, {s("AB"), i(3)}},
            {"__COMMAND_LINE__ 1<2<3", true, {}},
            {"__COMMAND_LINE__ 1<2,3", true, {}},
            {"__COMMAND_LINE__ 1<SQRT(-1),3", false, {}},
            {"__COMMAND_LINE__ 2@1", true, {d(1), d(1)}},
            {"__COMMAND_LINE__ 1,+,2", false, {}},
            {"__COMMAND_LINE__ 1&2", false, {}},
            {"__COMMAND_LINE__ 1!", false, {}},
        },
        kInteger);
  RecordingParser record;
  EXPECT_EQ(record.Parse("__RECORD_INPUT__ AB 1,2"), 1);
  EXPECT_EQ(record.m_cmdResult.GetCount(), 0);
  EXPECT_EQ(describe(record.m_cmdWork), (Args{d(1), d(2)}));
  RecordingParser bare;
  EXPECT_EQ(bare.Parse("1,B"), 1);
  EXPECT_EQ(bare.m_cmdResult.GetCount(), 0);
  EXPECT_EQ(describe(bare.m_cmdWork), (Args{d(1), s("B")}));
}

// A syntax error that the grammar detects goes to the installed sink as "syntax error"; a
// failing action reports nothing there.
TEST(Grammar, SyntaxErrorsReachTheSink) {
  SinkRecorder sink;
  RecordingParser parser;
  EXPECT_EQ(parser.Parse("__NUMBER_INPUT__ 1+"), 0);
  EXPECT_EQ(SinkRecorder::lines(), (std::vector<std::string>{"syntax error"}));
  EXPECT_EQ(parser.messages, (std::vector<std::string>{"Syntax Error"}));
  EXPECT_EQ(parser.Parse("__NUMBER_INPUT__ 1/0"), 0);
  EXPECT_EQ(SinkRecorder::lines().size(), 1u);
}

// Bytes that the scanner hands back as negative codes, and tokens without a value, reach the
// grammar as its invalid token: they never read as the end of the input.
TEST(Grammar, InvalidBytesAreNoEndOfInput) {
  check({
            {"__NUMBER_INPUT__ 5\xB0", false, {}},
            {"__NUMBER_INPUT__ 5\xFF", false, {}},
            {"__NUMBER_INPUT__ 5\x01", false, {}},
            {"__NUMBER_INPUT__ 5.", true, {d(5)}},
            {"__NUMBER_INPUT__ 5 ", true, {d(5)}},
        },
        kDouble);
}

// A text too long for the grammar parser that each thread reuses, and a parse started from an
// error hook while another parse runs, each get a grammar parser of their own.
TEST(Grammar, LongTextsAndNestedParses) {
  std::string text = "__GRID_INPUT__ 1";
  for (int k = 0; k < 100; ++k) text += ",2";
  RecordingParser parser;
  ASSERT_EQ(parser.Parse(text.c_str()), 1);
  EXPECT_EQ(parser.m_cmdResult.GetCount(), 101);
  EXPECT_EQ(parser.Parse("__GRID_INPUT__ 3"), 1);
  EXPECT_EQ(describe(parser.m_cmdResult), (Args{d(3)}));

  class NestingParser : public RecordingParser {
   public:
    void ReportError(const char* message) override {
      RecordingParser::ReportError(message);
      if (messages.size() == 1) {
        Parser inner;
        nested = inner.Parse("__NUMBER_INPUT__ 2*3");
        inner.GetOneDouble(value);
      }
    }
    int nested = -1;
    double value = 0.0;
  };
  SinkRecorder sink;
  NestingParser outer;
  EXPECT_EQ(outer.Parse("__GET_2NUMBER__ 1,2,3"), 0);
  EXPECT_EQ(outer.messages, (std::vector<std::string>{"extra arguement!", "Syntax Error"}));
  EXPECT_EQ(outer.nested, 1);
  EXPECT_EQ(outer.value, 6.0);
  EXPECT_EQ(outer.Parse("__GET_2NUMBER__ 1,2"), 1);
  EXPECT_EQ(describe(outer.m_cmdResult), (Args{d(1), d(2)}));
}
