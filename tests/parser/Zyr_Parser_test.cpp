// The parser driver: text preparation, blank-argument marking, every input kind with its
// reserved word, mode and repetition setting, the settings that outlive a parse, the
// read-back of results and MyParser's forwarding.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/parser/ParserTestHelpers.h"

using namespace parsertest;

namespace {

// Degrees to radians. Sines and cosines are compared with EXPECT_EQ, without a tolerance, so the
// expected side must form the angle just this way: 10 * cos(90 * kDeg) is a tiny number other than
// 0, and a written 0 would fail.
constexpr double kDeg = 0.017453292519943295;

// Syntax errors stay off the test log.
class ParserDriver : public ::testing::Test {
 protected:
  // Declared before the parser, so it is built first and destroyed last and is in place for the
  // parser's whole life.
  SinkRecorder sink;
  RecordingParser parser;
};

}  // namespace

// The replacements work inside words as well: top holds TO and becomes a marker and a P. A
// trailing comma turns into a blank instead of going away, so "1," keeps its length of two.
TEST(ParserText, PrepareText) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"1  2", "1,2"},
      {"1,,3", "1,0,3"},
      {"1, ,3", "1,0,3"},
      {"1to10by2", "1#__ARG_TO__#10#__ARG_BY__#2"},
      {"1 to 5", "1#__ARG_TO__#5"},
      {"[1 2] [3 4]", "[1,2],[3,4]"},
      {" [ 1  2 ]  [ 3 ] ", "[1,2],[3]"},
      {"sqrt(4)", "SQRT(4)"},
      {"atan(1)", "ATAN(1)"},
      {"tan(45)", "TAN(45)"},
      {"1,", "1 "},
      {"top", "#__ARG_TO__#P"},
      {"sqrto", "SQRTO"},
      {"__sqrr __rran __aran", "SQRT,TAN,ATAN"},
      {"   ", ""},
      {"", ""},
      {"1\t2\r\n", "12"},
      {"1 [2]", "1[2]"},
      {"3@2.5 4", "3@2.5,4"},
      {"1 + 2", "1,+,2"},
      {"a#b", "A#B"},
  };
  // One parser serves all rows, so nothing of an earlier text may show in a later one.
  Parser parser;
  for (const auto& c : cases) EXPECT_STREQ(parser.PrepareText(c.in).GetString(), c.out) << '"' << c.in << '"';
}

namespace {

// The preparation transcribed step by step with the string class's own operations.
CString prepareByTheSteps(CString text) {
  // The names below are searched in capitals only, so this has to come first.
  text.MakeUpper();
  // The order counts. SQRT is hidden before TO is searched, so sqrto passes through __SQRRO and
  // comes back as SQRTO instead of losing its T to a TO marker. TAN is replaced before ATAN, so
  // atan becomes A__RRAN and is restored from there. The last three steps also turn a typed __sqrr
  // into SQRT.
  const char* const steps[][2] = {
      {"SQRT", "__SQRR"}, {"TAN", "__RRAN"},           {"ATAN", "__ARAN"},           {"BY", "B_Y#"},
      {"TO", "T_O#"},     {"B_Y#", "#__ARG_BY__#"}, {"T_O#", "#__ARG_TO__#"}, {"__SQRR", "SQRT"},
      {"__RRAN", "TAN"},  {"__ARAN", "ATAN"},
  };
  for (const auto& step : steps) text.Replace(step[0], step[1]);
  text.TrimRight();
  CString out;
  // What was met last: 0 nothing yet, 1 an ordinary character, 2 a blank after an ordinary
  // character, 3 a comma, 4 a closing bracket, 5 an opening bracket, 6 a number sign.
  int s = 0;
  for (int k = 0; k < text.GetLength(); ++k) {
    const char c = text[k];
    // Dropped without a change of state, so a tab separates nothing: 1, tab, 2 gives 12.
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == ' ') {
      // A blank writes nothing yet; it only counts after an ordinary character. After a comma, a
      // bracket or a number sign the state stays, which is why "1, ,3" is treated like "1,,3".
      if (s == 1) s = 2;
    } else if (c == '#') {
      // Markers bring their own separation: in "1 to 5" the blank before the marker is forgotten
      // here, and the one after it leaves state 6 alone, so no comma appears on either side.
      out += '#';
      s = 6;
    } else if (c == ',') {
      // Two commas with nothing between them get a 0, so "1,,3" gives 1,0,3. A comma at the very
      // start meets state 0 and gets none.
      out += s == 3 ? "0," : ",";
      s = 3;
    } else if (c == '[') {
      // Neighbouring groups are parted by a comma even without a blank: "[1][2]" gives [1],[2].
      out += s == 4 ? ",[" : "[";
      s = 5;
    } else if (c == ']') {
      out += ']';
      s = 4;
    } else {
      // The remembered blank becomes a comma only now, when another ordinary character follows; "1
      // [2]" therefore stays 1[2].
      if (s == 2) out += ',';
      out += c;
      s = 1;
    }
  }
  if (out.GetLength() > 0 && out[out.GetLength() - 1] == ',') out.SetAt(out.GetLength() - 1, ' ');
  return out;
}

}  // namespace

// Random texts rich in the replaced names, their parts and separators, short and long,
// prepare as the steps say.
TEST(ParserText, PrepareTextFollowsTheSteps) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  const std::string alphabet = "TOBYSQRANtobysqran_# ,[]1\t";
  std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
  Parser parser;
  for (int trial = 0; trial < 4000; ++trial) {
    std::string text;
    // Every tenth text has 300 characters, the others 0 to 23, the empty text among them.
    const int length = trial % 10 == 0 ? 300 : trial % 24;
    for (int k = 0; k < length; ++k) text += alphabet[size_t(pick(rng))];
    ASSERT_EQ(parser.PrepareText(CString(text)), prepareByTheSteps(CString(text))) << '"' << text << '"';
  }
}

// The answer is the whole token array, each token followed by a blank. A gap between two commas
// gets the blank marker, a comma at the end the error marker.
TEST(ParserText, MarkBlankArguments) {
  Parser parser;
  EXPECT_STREQ(parser.MarkBlankArguments("1,,3").GetString(), "1 , __BLANK_ARG__ , 3 ");
  // The tokens pile up until the next parse empties them.
  EXPECT_STREQ(parser.MarkBlankArguments("1,").GetString(), "1 , __BLANK_ARG__ , 3 1 , __AGR_ERROR__ ");
  // Five tokens from the first text and three from the second, the commas counted.
  EXPECT_EQ(parser.m_astrTokens.GetSize(), 8);
  parser.Parse("1");
  EXPECT_EQ(parser.m_astrTokens.GetSize(), 0);
  // The leading comma and the brackets leave no token. The empty text after it adds none, so the
  // same three come back.
  EXPECT_STREQ(parser.MarkBlankArguments(",1 [2] 3").GetString(), "1 2 3 ");
  EXPECT_STREQ(parser.MarkBlankArguments("").GetString(), "1 2 3 ");
}

TEST(ParserText, IsSingleChar) {
  EXPECT_TRUE(IsSingleChar("@", '@'));
  EXPECT_FALSE(IsSingleChar("@@", '@'));
  EXPECT_FALSE(IsSingleChar("", '@'));
  EXPECT_FALSE(IsSingleChar("<", '@'));
}

// The lexer refers to the parser's own symbol table by address, so names added to the parser are
// the ones it looks up.
TEST_F(ParserDriver, Construction) {
  EXPECT_EQ(parser.m_bRepeatIteration, 1);
  EXPECT_EQ(parser.m_bDoubleMode, 1);
  EXPECT_EQ(parser.m_nPositionMode, 0);
  EXPECT_EQ(parser.m_Lexer.m_pSymbolTable, &parser.m_SymbolTable);
  EXPECT_EQ(parser.GetCount(), 0);
}

// Parse takes the text as given: blanks are no separators there.
TEST_F(ParserDriver, ParseWithoutPreparation) {
  EXPECT_EQ(parser.Parse("1 2"), 0);
  EXPECT_EQ(parser.Parse("1,2"), 1);
  // Without a reserved word in front, the two arguments stay in the work command and the result
  // stays empty.
  EXPECT_EQ(parser.GetCount(), 0);
  EXPECT_EQ(parser.m_cmdWork.GetCount(), 2);
  EXPECT_EQ(parser.Parse("__number_input__ 1"), 0);  // reserved words are exact
}

TEST_F(ParserDriver, NumbersAndIntegers) {
  double v = -1.0;
  int n = -1;
  // Empty text is accepted and stands for 0.
  ASSERT_EQ(parser.ParseNumber(""), 1);
  EXPECT_EQ(parser.GetOneDouble(v), 1);
  EXPECT_EQ(v, 0.0);
  ASSERT_EQ(parser.ParseNumber("1/4"), 1);
  parser.GetOneDouble(v);
  EXPECT_EQ(v, 0.25);
  // Preparation makes this 1,+,2, which is no single number.
  EXPECT_EQ(parser.ParseNumber("1 + 2"), 0);
  EXPECT_EQ(parser.ParseNumber("2^3"), 0);
  // The cut is toward zero on both sides: 2.7 gives 2 and -2.7 gives -2, not -3.
  ASSERT_EQ(parser.ParseIntNumber("2.7"), 1);
  EXPECT_EQ(parser.GetOneInt(n), 1);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(parser.ParseIntNumber("-2.7"), 1);
  parser.GetOneInt(n);
  EXPECT_EQ(n, -2);
  ASSERT_EQ(parser.ParseIntNumber("2^3"), 1);  // integer mode: an integer exponent
  parser.GetOneInt(n);
  EXPECT_EQ(n, 8);
  EXPECT_EQ(parser.m_bDoubleMode, 1);  // restored after the integer kind
  EXPECT_EQ(parser.ParseIntNumber("1,2"), 0);
  EXPECT_EQ(parser.m_bDoubleMode, 1);  // on the failing path too
  double a = 0, b = 0;
  ASSERT_EQ(parser.ParseTwoNumbers("5"), 1);
  EXPECT_EQ(parser.GetTwoNumbers(a, b), 1);
  EXPECT_EQ(a, 5.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(parser.ParseTwoNumbers("1 2 3"), 0);
  // The size is unsigned, so without this check the index below would wrap around on a short list.
  // The spelling of the message is the parser's own and has to match.
  ASSERT_GE(parser.messages.size(), 2u);
  EXPECT_EQ(parser.messages[parser.messages.size() - 2], "extra arguement!");
}

// The cumulative setting of one kind stays for the kinds that use the setting as it is.
TEST_F(ParserDriver, RepetitionSettingsPersist) {
  ASSERT_EQ(parser.ParseGridRepeated("3@2.5 4"), 1);
  EXPECT_EQ(items(parser.GetValues()), (std::vector<double>{2.5, 2.5, 2.5, 4.0}));
  // Each repetition adds to the last value: 2.5, 5, 7.5.
  ASSERT_EQ(parser.ParseGridCumulative("3@2.5"), 1);
  EXPECT_EQ(items(parser.GetValues()), (std::vector<double>{2.5, 5.0, 7.5}));
  ASSERT_EQ(parser.ParseCommandLine("2@1"), 1);
  // The 9.0 must vanish: GetValues replaces the contents and does not append.
  CArray<double, double> values = arrayOf<double>({9.0});
  parser.GetValues(values);
  EXPECT_EQ(items(values), (std::vector<double>{1.0, 2.0}));
  // A single number gives a pair of equal values here.
  ASSERT_EQ(parser.ParseEqualGrid("4"), 1);
  EXPECT_EQ(items(parser.GetValues()), (std::vector<double>{4.0, 4.0}));
  parser.SetRepeatIteration();
  ASSERT_EQ(parser.ParseCommandLine("2@1"), 1);
  EXPECT_EQ(items(parser.GetValues()), (std::vector<double>{1.0, 1.0}));
}

TEST_F(ParserDriver, NodeLists) {
  // The 42 shows that a successful parse replaces the list. The refusals further down must leave
  // the last good list whole.
  CArray<int, int> nodes = arrayOf<int>({42});
  ASSERT_EQ(parser.ParseNodeList("1to5 10", nodes), 1);
  EXPECT_EQ(items(nodes), (std::vector<int>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(parser.ParseNodeList("1 2.5", nodes), 0);
  EXPECT_EQ(items(nodes), (std::vector<int>{1, 2, 3, 4, 5, 10}));
  // The step is 1 unless given, so a falling range needs a negative one.
  EXPECT_EQ(parser.ParseNodeList("5to1", nodes), 0);
  ASSERT_EQ(parser.ParseNodeList("5to1by-1", nodes), 1);
  EXPECT_EQ(items(nodes), (std::vector<int>{5, 4, 3, 2, 1}));
  // Empty text succeeds and empties the list, unlike a refusal, which keeps it.
  ASSERT_EQ(parser.ParseNodeList("", nodes), 1);
  EXPECT_TRUE(items(nodes).empty());
  EXPECT_EQ(parser.m_bRepeatIteration, 0);  // node lists set cumulative repetitions

  CArray<int, int> values;
  ASSERT_EQ(parser.ParseIntsByToList("1to9by2", values), 1);
  EXPECT_EQ(items(values), (std::vector<int>{1, 3, 5, 7, 9}));
  ASSERT_EQ(parser.ParseIntsByToList("1 TO 3, 7", values), 1);
  EXPECT_EQ(items(values), (std::vector<int>{1, 2, 3, 7}));
}

// An unsigned list refuses a negative number instead of storing -1 as 4294967295.
TEST_F(ParserDriver, UnsignedNodeListsRefuseNegatives) {
  CArray<unsigned int, unsigned int> nodes = arrayOf<unsigned int>({7u});
  ASSERT_EQ(parser.ParseNodeList("0 3to4", nodes), 1);
  EXPECT_EQ(items(nodes), (std::vector<unsigned int>{0u, 3u, 4u}));
  // 1-2 is a subtraction giving -1, not a range. In the last text the range 3, 2, 1 is fine, yet
  // the -5 refuses the whole text and none of it is stored.
  for (const char* text : {"-1", "1,-1", "1-2", "3to1by-1,-5"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parser.ParseNodeList(text, nodes), 0);
    EXPECT_EQ(items(nodes), (std::vector<unsigned int>{0u, 3u, 4u}));
  }
}

TEST_F(ParserDriver, PointLists) {
  CArray<double, double> values = arrayOf<double>({9.0});
  ASSERT_EQ(parser.ParsePositionXYZList("[0 0 0][1 0 0]", values), 1);
  EXPECT_EQ(items(values), (std::vector<double>{0, 0, 0, 1, 0, 0}));
  // Each bracket group is one point of three values, and missing coordinates become 0.
  ASSERT_EQ(parser.ParsePositionXYZList("[1,2] [3]", values), 1);
  EXPECT_EQ(items(values), (std::vector<double>{1, 2, 0, 3, 0, 0}));
  EXPECT_EQ(parser.ParsePositionXYZList("[1 2 3 4]", values), 0);
  EXPECT_EQ(items(values), (std::vector<double>{1, 2, 0, 3, 0, 0}));
  ASSERT_EQ(parser.ParsePositionXYZList("", values), 1);
  EXPECT_TRUE(items(values).empty());
}

TEST_F(ParserDriver, PositionsWithOperator) {
  for (int mode = 0; mode <= 2; ++mode) {
    SCOPED_TRACE(mode);
    parser.SetPositionMode(mode);
    double x = 1, y = 1, z = 1;
    unsigned int op = 0;
    // The form with < is a length and an angle in degrees, in all three modes.
    ASSERT_EQ(parser.ParsePositionNOp("@10<90", x, y, z, op), 1);
    EXPECT_EQ(op, 2u);
    EXPECT_EQ(x, 10 * std::cos(90 * kDeg));
    EXPECT_EQ(y, 10 * std::sin(90 * kDeg));
    EXPECT_EQ(z, 0.0);
    EXPECT_EQ(parser.ParsePositionNOp("@1,2,3,4", x, y, z, op), 0);
    // "@A" parses, but its name reads as no number: 0 with the operator set, x, y, z kept.
    x = y = z = 7;
    op = 0;
    EXPECT_EQ(parser.ParsePositionNOp("@a", x, y, z, op), 0);
    EXPECT_EQ(op, 1u);
    EXPECT_EQ(x, 7.0);
  }
  double x = 0, y = 0, z = 0;
  unsigned int op = 0;
  parser.SetPositionMode(0);
  ASSERT_EQ(parser.ParsePositionNOp("3 4", x, y, z, op), 1);
  EXPECT_EQ(op, 3u);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 4.0);
  EXPECT_EQ(z, 0.0);
  // In mode 2 a plain pair is read as length and angle as well: 3 at 4 degrees.
  parser.SetPositionMode(2);
  ASSERT_EQ(parser.ParsePositionNOp("3 4", x, y, z, op), 1);
  EXPECT_EQ(op, 2u);
  EXPECT_EQ(x, 3 * std::cos(4 * kDeg));
  EXPECT_EQ(y, 3 * std::sin(4 * kDeg));
  // Mode 2 is still set, yet after @@ the pair stays x and y.
  ASSERT_EQ(parser.ParsePosition("@@1 2"), 1);
  EXPECT_EQ(parser.GetOperator(), 4);
  EXPECT_EQ(parser.GetThreeNumbers(x, y, z), 1);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 2.0);
  EXPECT_EQ(z, 0.0);
  parser.SetOperator(9);
  EXPECT_EQ(parser.GetOperator(), 9);
}

TEST_F(ParserDriver, CommandLinesAndRecords) {
  EXPECT_EQ(parser.ParseCommandLine("=1+1"), 1);
  EXPECT_EQ(parser.GetCount(), 0);
  EXPECT_EQ(parser.ParseCommandLine("1 + 2"), 0);
  ASSERT_EQ(parser.ParseCommandLine("ab 3"), 1);
  EXPECT_STREQ(parser.GetResultText(), "AB,3");
  EXPECT_EQ(parser.GetResult(), &parser.m_cmdResult);
  // First also puts the cursor on the name, so the Next below yields the second argument.
  ASSERT_NE(parser.First(), nullptr);
  EXPECT_EQ(parser.Next()->GetIntValue(), 3);
  EXPECT_EQ(parser.Next(), nullptr);

  // The blank after the record's name becomes a comma, which the record form does not take:
  // its arguments must join the name directly.
  CArray<int, int> ints = arrayOf<int>({1, 2});
  EXPECT_EQ(parser.ParseRecord("name 1 2", ints), 0);
  EXPECT_EQ(parser.ParseRecord("name(1) 2", ints), 1);
  EXPECT_EQ(parser.m_aRecordInts.GetSize(), 0);  // emptied by the parse
  EXPECT_EQ(parser.GetCount(), 0);
  EXPECT_EQ(parser.m_cmdWork.GetCount(), 2);
  EXPECT_EQ(items(ints), (std::vector<int>{1, 2}));
}

TEST_F(ParserDriver, VariablesBecomeConstants) {
  // Names are held without regard to case, so WIDTH is taken already, and pi is known from the
  // start.
  EXPECT_EQ(parser.AddVariable("Width", 2.5), 1);
  EXPECT_EQ(parser.AddVariable("WIDTH", 1.0), 0);
  EXPECT_EQ(parser.AddVariable("pi", 3.0), 0);
  double v = 0;
  ASSERT_EQ(parser.ParseNumber("width*2"), 1);
  parser.GetOneDouble(v);
  EXPECT_EQ(v, 5.0);
  Parser other;
  EXPECT_EQ(other.ParseNumber("width"), 0);  // a plain string there, and no number
}

// Nothing of one parse reaches the next: the result, the nodes and the work command start
// empty each time.
TEST_F(ParserDriver, EachParseStartsEmpty) {
  ASSERT_EQ(parser.Parse("__GRID_INPUT__ 1,2,3"), 1);
  // The refusal must not leave the three numbers of the parse before in the result.
  EXPECT_EQ(parser.Parse("__GRID_INPUT__ 1,A"), 0);
  EXPECT_EQ(parser.m_cmdResult.GetCount(), 0);
  ASSERT_EQ(parser.Parse("__NUMBER_INPUT__"), 1);
  EXPECT_EQ(describe(parser.m_cmdResult), (Args{d(0.0)}));
  EXPECT_EQ(parser.m_cmdWork.GetCount(), 0);
  EXPECT_EQ(parser.m_SymbolTable.GetNumberCount(), 0);
}

TEST_F(ParserDriver, MyParserForwards) {
  MyParser my;
  // MyParser reaches its parser through this pointer, so the settings made below can be read back
  // from it.
  ASSERT_NE(my.m_pParser, nullptr);
  EXPECT_EQ(my.AddVariable("H", 4.0), 1);
  double v = 0;
  ASSERT_EQ(my.ParseNumber("h/2"), 1);
  EXPECT_EQ(my.GetOneDouble(v), 1);
  EXPECT_EQ(v, 2.0);
  my.SetCumulativeIteration();
  ASSERT_EQ(my.ParseCommandLine("3@1"), 1);
  EXPECT_EQ(items(my.GetValues()), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(my.GetCount(), 3);
  EXPECT_STREQ(my.GetResultText(), "1.000000,2.000000,3.000000");
  my.SetRepeatIteration();
  EXPECT_EQ(my.m_pParser->m_bRepeatIteration, 1);
  my.SetPositionMode(2);
  EXPECT_EQ(my.m_pParser->m_nPositionMode, 2);
  EXPECT_EQ(my.Parse("1,2"), 1);
}
