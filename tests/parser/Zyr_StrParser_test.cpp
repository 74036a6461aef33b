// The exported entry points of the input-string parser, called as a host calls them: values
// per entry point (computed here by the compiler or written out by hand), the outputs on
// refusal, the distance-list text and its round trip, unique names, the variable table, and
// random byte strings that every entry point must answer with 0 or 1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/parser/ParserTestHelpers.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/parser/Zyr_StrParser.h"

using namespace parsertest;

namespace {

// Used on the expected side only. The results are compared exactly, so the tests compute sin(30 *
// kDeg) instead of writing 0.5.
constexpr double kDeg = 0.017453292519943295;

// Syntax errors stay off the test log; the variable table starts empty.
class StrParser : public ::testing::Test {
 protected:
  // The variable table is static and outlives each test, so it is cleared on both sides: no test
  // depends on what ran before it.
  void SetUp() override { CZyr_StrParser::ClearVariables(); }
  void TearDown() override { CZyr_StrParser::ClearVariables(); }
  SinkRecorder sink;
};

// Holds the three outputs of a position call so that one comparison covers them. The defaulted
// operator compares the doubles exactly.
struct Triple {
  double x, y, z;
  bool operator==(const Triple&) const = default;
};
// Lets a failed comparison print the numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Triple& t) { return os << t.x << ", " << t.y << ", " << t.z; }

}  // namespace

TEST_F(StrParser, Integers) {
  // The n of a refused row is 0, so the same column serves GetNumberOfTimes, which writes 0 on
  // failure. 3e10 is refused because no int holds it.
  const struct {
    const char* text;
    int ok;
    int n;
  } cases[] = {
      {"3", 1, 3}, {"2.7", 1, 2}, {"7/2", 1, 3}, {"", 1, 0}, {"-2.7", 1, -2}, {"1+2*3", 1, 1 + 2 * 3},
      {"2^10", 1, 1024}, {"1,2", 0, 0}, {"3e10", 0, 0}, {"abc", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CString text(c.text);
    int n = 99;
    EXPECT_EQ(CZyr_StrParser::GetNumberOfTimes(text, n), c.ok);
    EXPECT_EQ(n, c.n);  // 0 on failure
    // Set again because the call above has written to n; otherwise an untouched output could not
    // be told from a written one.
    n = 99;
    EXPECT_EQ(CZyr_StrParser::GetINumber(text, n), c.ok);
    EXPECT_EQ(n, c.ok ? c.n : 99);  // unchanged on failure
    // The text goes in as a named string that the calls could change, so it is compared
    // afterwards.
    EXPECT_STREQ(text.GetString(), c.text);
  }
}

TEST_F(StrParser, Doubles) {
  // 2^3 is refused here although the integer calls take 2^10. The tangent of 270 degrees, the root
  // of -1 and 1e308*10, which is past the largest double, are refused as well instead of handing
  // out an infinity or a NaN.
  const struct {
    const char* text;
    int ok;
    double d;
  } cases[] = {
      {"1/4", 1, 0.25},
      {"pi", 1, 3.141592653589793},
      {"sin(30)", 1, std::sin(30 * kDeg)},
      {"1+2*3", 1, 1.0 + 2.0 * 3.0},
      {"-(2.0*2.0)", 1, -(2.0 * 2.0)},
      {"sqrt(2)*cos(45)", 1, std::sqrt(2.0) * std::cos(45 * kDeg)},
      {"1.5e3", 1, 1500.0},
      {"", 1, 0.0},
      {"2^3", 0, 0},
      {"1 + 2", 0, 0},
      {"tan(270)", 0, 0},
      {"sqrt(-1)", 0, 0},
      {"1e308*10", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CString text(c.text);
    double d = -7.0;
    EXPECT_EQ(CZyr_StrParser::GetFloatNumber(text, d), c.ok);
    EXPECT_EQ(d, c.ok ? c.d : -7.0);
  }
  // A missing second number reads as 0.
  CString text("5");
  double a = -1, b = -1;
  EXPECT_EQ(CZyr_StrParser::Get2FloatNumber(text, a, b), 1);
  EXPECT_EQ(a, 5.0);
  EXPECT_EQ(b, 0.0);
  text = "1.5 -2";
  EXPECT_EQ(CZyr_StrParser::Get2FloatNumber(text, a, b), 1);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -2.0);
  // One number too many refuses the text, and both outputs keep the 1.5 and -2 of the call before.
  text = "1,2,3";
  EXPECT_EQ(CZyr_StrParser::Get2FloatNumber(text, a, b), 0);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -2.0);
  text = "";
  EXPECT_EQ(CZyr_StrParser::Get2FloatNumber(text, a, b), 1);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
}

// GetPosition keeps its outputs on refusal; GetEQDistance and GetDirectionVector set them to
// 0.0. "@A" parses but its name is no number: every one of them refuses it.
TEST_F(StrParser, Positions) {
  const Triple kept{7, 8, 9};
  const Triple zero{0, 0, 0};
  const struct {
    const char* text;
    int ok;
    Triple value;
  } cases[] = {
      {"3 4", 1, {3, 4, 0}},
      {"1,2,3", 1, {1, 2, 3}},
      {"", 1, {0, 0, 0}},
      {"@10<90", 1, {10 * std::cos(90 * kDeg), 10 * std::sin(90 * kDeg), 0}},
      {"@@2.5<30", 1, {2.5 * std::cos(30 * kDeg), 2.5 * std::sin(30 * kDeg), 0}},
      {"@1 2", 1, {1, 2, 0}},
      {"1,2,3,4", 0, {}},
      {"@1,2,3,4", 0, {}},
      {"@A", 0, {}},
      {"@@a,1", 0, {}},
      {"a", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CString text(c.text);
    // Reset before each of the three calls, so the output of one cannot pass for that of the next.
    Triple t = kept;
    EXPECT_EQ(CZyr_StrParser::GetPosition(text, t.x, t.y, t.z), c.ok);
    EXPECT_EQ(t, c.ok ? c.value : kept);
    t = kept;
    EXPECT_EQ(CZyr_StrParser::GetEQDistance(text, t.x, t.y, t.z), c.ok);
    EXPECT_EQ(t, c.ok ? c.value : zero);
    t = kept;
    EXPECT_EQ(CZyr_StrParser::GetDirectionVector(text, t.x, t.y, t.z), c.ok);
    EXPECT_EQ(t, c.ok ? c.value : zero);
  }
}

TEST_F(StrParser, PositionWithOperatorInEachMode) {
  // The operator of a plain pair follows the mode: 3, 1 and 2 for modes 0, 1 and 2. A leading @
  // with a length and an angle gives 2 in every mode, and the @@ row gives 4.
  const struct {
    const char* text;
    int mode;
    int ok;
    unsigned int op;
    Triple value;
  } cases[] = {
      {"@10<90", 0, 1, 2, {10 * std::cos(90 * kDeg), 10 * std::sin(90 * kDeg), 0}},
      {"@10<90", 1, 1, 2, {10 * std::cos(90 * kDeg), 10 * std::sin(90 * kDeg), 0}},
      {"@10<90", 2, 1, 2, {10 * std::cos(90 * kDeg), 10 * std::sin(90 * kDeg), 0}},
      {"3 4", 0, 1, 3, {3, 4, 0}},
      {"3 4", 1, 1, 1, {3, 4, 0}},
      {"3 4", 2, 1, 2, {3 * std::cos(4 * kDeg), 3 * std::sin(4 * kDeg), 0}},
      {"@@1", 0, 1, 4, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Triple t{7, 8, 9};
    unsigned int op = 99;
    EXPECT_EQ(CZyr_StrParser::ParsingPositionNOp(c.text, t.x, t.y, t.z, op, c.mode), c.ok);
    EXPECT_EQ(op, c.op);
    EXPECT_EQ(t, c.value);
  }
  // Four coordinates already fail in the parse, so even the operator keeps its 99; compare the
  // case below, where the parse succeeds and only the reading of the numbers fails.
  Triple t{7, 8, 9};
  unsigned int op = 99;
  EXPECT_EQ(CZyr_StrParser::ParsingPositionNOp("@1,2,3,4", t.x, t.y, t.z, op, 0), 0);
  EXPECT_EQ(op, 99u);
  // "@A": the operator is set, the three-number read refuses.
  EXPECT_EQ(CZyr_StrParser::ParsingPositionNOp("@A", t.x, t.y, t.z, op, 0), 0);
  EXPECT_EQ(op, 1u);
  EXPECT_EQ(t, (Triple{7, 8, 9}));
}

// A mode outside 0-2 is refused before any parse: outputs unchanged, no empty result read.
TEST_F(StrParser, PositionModeOutsideRangeIsRefused) {
  // Takes the assertions that the refused modes raise, so that they can be counted.
  zyrtest::AssertRecorder asserts;
  // -1 and 3 lie just outside the two ends of the range, 100 far outside.
  for (int mode : {-1, 3, 100}) {
    Triple t{7, 8, 9};
    unsigned int op = 99;
    EXPECT_EQ(CZyr_StrParser::ParsingPositionNOp("3 4", t.x, t.y, t.z, op, mode), 0);
    EXPECT_EQ(op, 99u);
    EXPECT_EQ(t, (Triple{7, 8, 9}));
  }
  // One assertion for each refused mode.
  EXPECT_EQ(asserts.count(), 3);
  // The ends of the range are modes of their own: they parse and raise no assertion.
  asserts.clear();
  for (int mode : {0, 2}) {
    Triple t{7, 8, 9};
    unsigned int op = 99;
    EXPECT_EQ(CZyr_StrParser::ParsingPositionNOp("3 4", t.x, t.y, t.z, op, mode), 1) << mode;
  }
  EXPECT_EQ(asserts.count(), 0);
}

TEST_F(StrParser, DistanceLists) {
  CArray<double, double> values = arrayOf<double>({1.0});
  CString text("3@2.5 4");
  ASSERT_EQ(CZyr_StrParser::GetUEDistance(text, values), 1);
  EXPECT_EQ(items(values), (std::vector<double>{2.5, 2.5, 2.5, 4.0}));
  // The way back: a run is written as count@value, and a value that stands alone gets no count.
  EXPECT_STREQ(CZyr_StrParser::ConvtDistArr2DistStr(values).GetString(), "3@2.5, 4");
  // Empty text gives a list with a single 0.0 here, not an empty list as the node lists do.
  text = "";
  ASSERT_EQ(CZyr_StrParser::GetUEDistance(text, values), 1);
  EXPECT_EQ(items(values), (std::vector<double>{0.0}));
  // A repeated value may be negative, and an item may be an expression: 2*3 is stored as 6.
  text = "1, 2@-1.5, 1e-5, 2*3";
  ASSERT_EQ(CZyr_StrParser::GetUEDistance(text, values), 1);
  EXPECT_EQ(items(values), (std::vector<double>{1.0, -1.5, -1.5, 1e-5, 6.0}));
  // A count must be a whole number, so 2.5@3 is refused. 2000000000@1 is well formed but is
  // refused instead of being expanded to two billion values. Each refusal keeps the five values
  // from above.
  for (const char* bad : {"1,a", "2.5@3", "3@2@", "2000000000@1", "1 + 2"}) {
    SCOPED_TRACE(bad);
    text = bad;
    EXPECT_EQ(CZyr_StrParser::GetUEDistance(text, values), 0);
    EXPECT_EQ(items(values), (std::vector<double>{1.0, -1.5, -1.5, 1e-5, 6.0}));
  }
}

TEST_F(StrParser, NodeListsAndRanges) {
  CArray<int, int> nodes = arrayOf<int>({42});
  CString text("1to5 10");
  ASSERT_EQ(CZyr_StrParser::GetNodeList(text, nodes), 1);
  EXPECT_EQ(items(nodes), (std::vector<int>{1, 2, 3, 4, 5, 10}));
  text = "";
  ASSERT_EQ(CZyr_StrParser::GetNodeList(text, nodes), 1);
  EXPECT_TRUE(nodes.IsEmpty());
  nodes = arrayOf<int>({42});
  // A range must have a step that leads from its start toward its end: a step of 0 would never
  // arrive and -1 leads away from 5. Equal ends are refused too, and so is a range of two billion
  // nodes. The repetition sign has no place in a node list.
  for (const char* bad : {"1,2.5", "5to1", "5to5", "1to5by0", "1to5by-1", "1to2000000000", "2@1"}) {
    SCOPED_TRACE(bad);
    text = bad;
    EXPECT_EQ(CZyr_StrParser::GetNodeList(text, nodes), 0);
    EXPECT_EQ(items(nodes), (std::vector<int>{42}));
  }
  text = "-1 -2";
  ASSERT_EQ(CZyr_StrParser::GetNodeList(text, nodes), 1);
  EXPECT_EQ(items(nodes), (std::vector<int>{-1, -2}));

  // The unsigned list refuses negatives (they were stored as 4294967295 and so on).
  CArray<unsigned int, unsigned int> unsignedNodes = arrayOf<unsigned int>({42u});
  EXPECT_EQ(CZyr_StrParser::GetNodeList(text, unsignedNodes), 0);
  EXPECT_EQ(items(unsignedNodes), (std::vector<unsigned int>{42u}));
  // 2147483647 is the largest int and still passes. The step of -2 leads from 3 straight to 1, so
  // no negative number arises.
  text = "0 2147483647 3to1by-2";
  ASSERT_EQ(CZyr_StrParser::GetNodeList(text, unsignedNodes), 1);
  EXPECT_EQ(items(unsignedNodes), (std::vector<unsigned int>{0u, 2147483647u, 3u, 1u}));

  CArray<int, int> values;
  ASSERT_EQ(CZyr_StrParser::ParsingListByTo("1to9by2", values), 1);
  EXPECT_EQ(items(values), (std::vector<int>{1, 3, 5, 7, 9}));
  // Blanks around the range words do not matter: 10, 7, 4, 1 come from the range and 0 is an item
  // of its own.
  ASSERT_EQ(CZyr_StrParser::ParsingListByTo("10 to 1 by -3, 0", values), 1);
  EXPECT_EQ(items(values), (std::vector<int>{10, 7, 4, 1, 0}));
  // The step is outside the range of an int, so the text is refused and the list stays.
  EXPECT_EQ(CZyr_StrParser::ParsingListByTo("1to9by2.5e10", values), 0);
  EXPECT_EQ(items(values), (std::vector<int>{10, 7, 4, 1, 0}));
}

TEST_F(StrParser, PointListsAndCommandLines) {
  CArray<double, double> values = arrayOf<double>({5.0});
  ASSERT_EQ(CZyr_StrParser::ParsingPositionXYZList("[0 0 0][1 0 0]", values), 1);
  EXPECT_EQ(items(values), (std::vector<double>{0, 0, 0, 1, 0, 0}));
  // A group of four has no place in a list of three-value points.
  EXPECT_EQ(CZyr_StrParser::ParsingPositionXYZList("[1 2 3 4]", values), 0);
  EXPECT_EQ(items(values), (std::vector<double>{0, 0, 0, 1, 0, 0}));
  ASSERT_EQ(CZyr_StrParser::ParsingPositionXYZList("", values), 1);
  EXPECT_TRUE(values.IsEmpty());

  // This call hands out no values, so only its answer can be checked. ln(0) has no finite value
  // and is refused even behind the equals sign.
  EXPECT_EQ(CZyr_StrParser::ParsingCommandLine("=1+1"), 1);
  EXPECT_EQ(CZyr_StrParser::ParsingCommandLine("ab,3"), 1);
  EXPECT_EQ(CZyr_StrParser::ParsingCommandLine("1<2<3"), 1);
  EXPECT_EQ(CZyr_StrParser::ParsingCommandLine("1 + 2"), 0);
  EXPECT_EQ(CZyr_StrParser::ParsingCommandLine("=ln(0)"), 0);
}

TEST_F(StrParser, DistancesToText) {
  // Only neighbours that are equal form a run: 1, 1, 2, 2 becomes 2@1, 2@2. Numbers are written
  // with at most nine significant digits, so a third is cut to 0.333333333, and very small or
  // large ones get an exponent.
  const struct {
    std::vector<double> values;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{2.5}, "2.5"},
      {{1, 1, 1}, "3@1"},
      {{1, 2, 2}, "1, 2@2"},
      {{2, 2, 3}, "2@2, 3"},
      {{1, 2, 3}, "1, 2, 3"},
      {{1.0 / 3.0}, "0.333333333"},
      {{1.5, 1.5}, "2@1.5"},
      {{1, 1, 2, 2}, "2@1, 2@2"},
      {{1, 2, 2, 3, 3, 3, 4}, "1, 2@2, 3@3, 4"},
      {{-1e-5, 1e20}, "-1e-05, 1e+20"},
  };
  for (const auto& c : cases) {
    CArray<double, double> values = arrayOf(c.values);
    EXPECT_STREQ(CZyr_StrParser::ConvtDistArr2DistStr(values).GetString(), c.text);
  }
}

// Random lists of "%.9g"-exact values with runs read back through GetUEDistance unchanged.
TEST_F(StrParser, DistanceTextRoundTrip) {
  // A fixed seed, so the lists are the same on each run.
  std::mt19937 rng(20261227);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 12), length(1, 12), run(1, 4);
  for (int trial = 0; trial < 300; ++trial) {
    CArray<double, double> values;
    const int n = length(rng);
    // The size is looked at only between runs, so a list may end up to three values longer than n.
    while (values.GetSize() < n) {
      char buf[64];
      // Printing and reading back first leaves a value that nine digits carry exactly. A raw
      // random double would lose digits in the text and fail the exact comparison at the end.
      std::snprintf(buf, sizeof buf, "%.9g", mantissa(rng) * std::pow(10.0, exponent(rng)));
      const double v = std::strtod(buf, nullptr);
      // Repeats the value one to four times, which makes the writer use its count@value form.
      for (int k = run(rng); k > 0; --k) values.Add(v);
    }
    CString text = CZyr_StrParser::ConvtDistArr2DistStr(values);
    SCOPED_TRACE(text.GetString());
    CArray<double, double> back;
    ASSERT_EQ(CZyr_StrParser::GetUEDistance(text, back), 1);
    EXPECT_EQ(items(back), items(values));
  }
}

TEST_F(StrParser, UniqueNames) {
  CStringArray names;
  CString result("unset");
  // The lowest free number is taken, so an empty list gives Copy1.
  EXPECT_EQ(CZyr_StrParser::MakeUniqueName(names, "A", result), 1);
  EXPECT_STREQ(result.GetString(), "A-(Copy1)");
  names.Add("A-(Copy1)");
  names.Add("A-(Copy2)");
  names.Add("a-(Copy3)");  // names compare with case
  EXPECT_EQ(CZyr_StrParser::MakeUniqueName(names, "A", result), 1);
  EXPECT_STREQ(result.GetString(), "A-(Copy3)");
  // An empty base name is refused and the result is left alone.
  result = "unset";
  EXPECT_EQ(CZyr_StrParser::MakeUniqueName(names, "", result), 0);
  EXPECT_STREQ(result.GetString(), "unset");

  // The other kind of list the call accepts. Its Add takes a reference that is not const, so each
  // name needs a variable of its own and cannot be passed as a literal.
  CArray<CString, CString&> full;
  for (int k = 1; k <= 100; ++k) {
    CString name;
    name.Format("A-(Copy%d)", k);
    full.Add(name);
  }
  // The search goes up to 101. With 1 to 100 taken that last number is handed out; once it is
  // taken too the call answers 0 and the result keeps its old text.
  EXPECT_EQ(CZyr_StrParser::MakeUniqueName(full, "A", result), 1);
  EXPECT_STREQ(result.GetString(), "A-(Copy101)");
  CString last("A-(Copy101)");
  full.Add(last);
  EXPECT_EQ(CZyr_StrParser::MakeUniqueName(full, "A", result), 0);
  EXPECT_STREQ(result.GetString(), "A-(Copy101)");
}

TEST_F(StrParser, VariableTable) {
  CString text("width");
  double d = -1;
  // The parameter is a plain char*, so a literal needs the cast.
  EXPECT_EQ(CZyr_StrParser::AddDoubleVar(const_cast<char*>("WIDTH"), 2.5), 1);
  EXPECT_EQ(CZyr_StrParser::GetFloatNumber(text, d), 0);  // the entry points do not know it
  EXPECT_EQ(d, -1.0);

  // The table itself does not look for duplicates, so both spellings are stored and the clash only
  // shows when they are added to a parser.
  EXPECT_EQ(CZyr_StrParser::AddDoubleVar(const_cast<char*>("width"), 9.0), 1);
  EXPECT_EQ(CZyr_StrParser::m_aVarNames.GetSize(), 2);
  MyParser parser;
  // A refusal of one variable does not undo the others: WIDTH went in first with 2.5, so width*2
  // below is 5 and not 18.
  EXPECT_EQ(CZyr_StrParser::AddAllVariables(&parser), 0);  // the second one is refused
  ASSERT_EQ(parser.ParseNumber("width*2"), 1);
  EXPECT_EQ(parser.GetOneDouble(d), 1);
  EXPECT_EQ(d, 5.0);

  CZyr_StrParser::ClearVariables();
  EXPECT_EQ(CZyr_StrParser::m_aVarValues.GetSize(), 0);
  MyParser empty;
  // With nothing to add the answer is 1, since nothing was refused.
  EXPECT_EQ(CZyr_StrParser::AddAllVariables(&empty), 1);
  CZyr_StrParser::AddDoubleVar(const_cast<char*>("h"), 1.0);
  EXPECT_EQ(CZyr_StrParser::AddAllVariables(&empty), 1);

  CZyr_StrParser a, b;
  EXPECT_EQ(&(a = b), &a);
}

namespace {

// Every entry point answers 0 or 1 to the text and leaves the text as it was.
void expectEveryEntryPointAnswersZeroOrOne(const std::string& bytes, int mode) {
  // Built from the std::string, so that the comparison at the end can cover the bytes one for one.
  CString text(bytes);
  auto zeroOrOne = [](int r) { return r == 0 || r == 1; };
  // The outputs are shared by the calls below and never checked; only the answers count here.
  int n = 0;
  double x = 0, y = 0, z = 0;
  unsigned int op = 0;
  CArray<double, double> values;
  CArray<int, int> ints;
  CArray<unsigned int, unsigned int> uints;
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::GetNumberOfTimes(text, n)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::GetINumber(text, n)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::GetFloatNumber(text, x)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::Get2FloatNumber(text, x, y)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::GetPosition(text, x, y, z)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::GetEQDistance(text, x, y, z)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::GetDirectionVector(text, x, y, z)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::GetUEDistance(text, values)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::GetNodeList(text, ints)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::GetNodeList(text, uints)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::ParsingPositionXYZList(text, values)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::ParsingCommandLine(text)));
  // The callers pass modes 0 to 2 only, so this is a real parse and not the early refusal of a bad
  // mode.
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::ParsingPositionNOp(text, x, y, z, op, mode)));
  EXPECT_TRUE(zeroOrOne(CZyr_StrParser::ParsingListByTo(text, ints)));
  // One comparison after all the calls is enough: a change made by any of them would still show
  // here.
  EXPECT_EQ(text.str(), bytes);
}

}  // namespace

// Random byte strings, seeded: every entry point answers 0 or 1 and never reads or writes
// outside its buffers (the sanitizer build checks the latter).
TEST_F(StrParser, RandomBytesAnswerZeroOrOne) {
  std::mt19937 rng(31);
  // The characters of the language plus a few bytes outside plain text. A hex digit placed right
  // behind one of the escapes would be read as part of it.
  const std::string alphabet = "0123456789.,;@<#^&!=+-*/()[] \t_eEtTobByYaxSQRTpi\xB0\xFF\x01";
  std::uniform_int_distribution<int> length(0, 40), pick(0, int(alphabet.size()) - 1), byte(0, 255), coin(0, 3);
  for (int trial = 0; trial < 3000; ++trial) {
    std::string bytes;
    // Three characters in four come from the alphabet; the rest are any byte, zero included.
    for (int k = length(rng); k > 0; --k) bytes += coin(rng) ? alphabet[size_t(pick(rng))] : char(byte(rng));
    SCOPED_TRACE(trial);
    expectEveryEntryPointAnswersZeroOrOne(bytes, trial % 3);
  }
}

// Longer random texts, up to 700 bytes, pieced together from the language's own words and
// forms (so many of them parse) and random bytes: they cross the sizes at which the text
// preparation, the scanner's copy and the grammar switch from their short-text buffers to
// heap ones, and the node limits of one parse.
TEST_F(StrParser, LongRandomTextsAnswerZeroOrOne) {
  std::mt19937 rng(4711);
  const std::string alphabet = "0123456789.,@<#^-+*/()[] \t\r\n_eETOBYSQRTNpi\xB0\x01";
  // Whole words and forms that single random characters would seldom build, among them the markers
  // the preparation itself inserts, here typed by the user.
  const char* const pieces[] = {"to",  "by",  "@",    "<",      "[1 2 3]", "sqrt(", "tan(", "(",  ")",
                                "1e308", "2147483647", "pi", "__ARG_TO__", "#", "__AGR_ERROR__",
                                "__BLANK_ARG__", "1to5", "3@2.5", "@@", ",,", "   ", "1,"};
  const int nPieces = int(sizeof pieces / sizeof pieces[0]);
  // Random bytes start at 1 here, so these texts hold no zero byte.
  std::uniform_int_distribution<int> length(60, 700), pick(0, int(alphabet.size()) - 1), byte(1, 255),
      kind(0, 5), piece(0, nPieces - 1);
  for (int trial = 0; trial < 600; ++trial) {
    std::string bytes;
    const size_t n = size_t(length(rng));
    // The last piece may carry the text a little past n.
    while (bytes.size() < n) {
      // One draw in six adds a random byte, two add a whole piece and three add a character of the
      // alphabet.
      const int k = kind(rng);
      if (k == 0)
        bytes += char(byte(rng));
      else if (k <= 2)
        bytes += pieces[piece(rng)];
      else
        bytes += alphabet[size_t(pick(rng))];
    }
    SCOPED_TRACE(trial);
    expectEveryEntryPointAnswersZeroOrOne(bytes, trial % 3);
  }
}

// The default sink writes the syntax-error line to standard error; an installed sink takes it.
TEST(StrParserSink, SyntaxErrorLine) {
  // The fixture is not used in this test because its recorder would take the line before it
  // reached standard error.
  testing::internal::CaptureStderr();
  EXPECT_EQ(CZyr_StrParser::ParsingCommandLine("1 + 2"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "syntax error\n");
  {
    // The inner block limits the recorder's life to the second half. The first capture has been
    // read and thereby closed, as Google Test allows only one capture of a stream at a time.
    SinkRecorder sink;
    testing::internal::CaptureStderr();
    EXPECT_EQ(CZyr_StrParser::ParsingCommandLine("1 + 2"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The sink gets the line without the line break that the default one writes.
    EXPECT_EQ(SinkRecorder::lines(), (std::vector<std::string>{"syntax error"}));
  }
}
