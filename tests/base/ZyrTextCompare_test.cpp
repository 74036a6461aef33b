// Comparison of text files, models and lines with tolerances, skipping and verdicts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/ZyrTextMgr.h"

namespace {

const std::string kPct = "\xEF\xBC\x85";  // the full-width percent sign

T_ZYR_TEXTLINE_D lineOf(const std::vector<std::string>& words) {
  T_ZYR_TEXTLINE_D line;
  for (const std::string& w : words) {
    CString text(w);
    line.arString.Add(text);
  }
  return line;
}

// A model of lines 1, 2, ... read from a text with blank-separated tokens.
T_ZYR_TEXTFILE_D modelOf(const std::string& text) {
  std::string buffer = text;
  FILE* fp = fmemopen(buffer.data(), buffer.size(), "r");
  T_ZYR_TEXTFILE_D model;
  T_ZYR_TEXTLINE_D line;
  for (int n = 1; CZyrTextMgr::fGetLineData(fp, line, 2); ++n) model.mapLineData.SetAt(n, line);
  std::fclose(fp);
  return model;
}

struct Outcome {
  int code;
  std::string message;
  std::vector<int> ng;
  double value;
  double rate;
};

Outcome compareModels(const std::string& a, const std::string& b, T_ZYR_EQ_OPTION_D& opt) {
  T_ZYR_TEXTFILE_D m1 = modelOf(a);
  T_ZYR_TEXTFILE_D m2 = modelOf(b);
  Outcome out;
  CString message;
  CArray<int, int> ng;
  out.code = CZyrTextMgr::IsEqual(m1, m2, opt, out.value, out.rate, message, ng);
  out.message = message.str();
  for (int i = 0; i < ng.GetSize(); ++i) out.ng.push_back(ng[i]);
  return out;
}

Outcome comparePaths(const std::string& p1, const std::string& p2, T_ZYR_EQ_OPTION_D& opt, int mode = 2) {
  Outcome out;
  CString message("stale");
  CArray<int, int> ng;
  ng.Add(99);
  out.code = CZyrTextMgr::IsEqual(p1.c_str(), p2.c_str(), opt, out.value, out.rate, message, ng, mode);
  out.message = message.str();
  for (int i = 0; i < ng.GetSize(); ++i) out.ng.push_back(ng[i]);
  return out;
}

}  // namespace

TEST(ZyrTextCompare, OptionDefaults) {
  T_ZYR_EQ_OPTION_D opt;
  EXPECT_EQ(opt.nCompareType, 0);
  EXPECT_EQ(opt.bSkipStarComment + opt.bSkipSemicolonComment + opt.bSkipSlashComment + opt.bSkipBlankLine, 0);
  EXPECT_EQ(opt.bCompareString, 1);
  EXPECT_EQ(opt.bCompareSign, 1);
  EXPECT_EQ(opt.nToleranceType, 0);
  EXPECT_EQ(opt.nToleranceAndOr, 0);
  EXPECT_EQ(opt.dTolerance_Value, 0.1);
  EXPECT_EQ(opt.dTolerance_Rate, 0.01);
  EXPECT_EQ(opt.nMaxNGLine, 20);
  T_ZYR_EQ_OPTION_USER_STR_D marker;
  opt.arUserStr.Add(marker);
  opt.nCompareType = 1;
  opt.Initialize();
  EXPECT_EQ(opt.arUserStr.GetSize(), 0);
  EXPECT_EQ(opt.nCompareType, 0);
  EXPECT_EQ(marker.nEffLine, 0);
  EXPECT_EQ(marker.strUser, "");
}

TEST(ZyrTextCompare, NumberSyntaxDecidesTextOrNumber) {
  // Numbers compare as numbers (1 against 1.0 is equal); other tokens as text.
  struct Case {
    const char* token;
    bool number;
  };
  const Case cases[] = {
      {"1e5", true},   {"-.5", true},  {" 12 ", true}, {"5 .", true},  {"+3E-2", true},
      {"1e", false},   {"-", false},   {"1.2.3", false}, {"12a", false}, {"5 x", false},
      {"", false},     {".", false},
      // A number needs a digit before its exponent: names such as E1 or e5 are text.
      {"e5", false},   {"E1", false},  {"-E2", false}, {".e3", false}, {"1E1", true},
  };
  T_ZYR_EQ_OPTION_D opt;
  opt.nCompareType = 1;
  opt.bCompareString = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    // A number token against a different number text compares equal when the values are;
    // against a non-number text it is a string difference.
    T_ZYR_TEXTLINE_D a = lineOf({c.token});
    T_ZYR_TEXTLINE_D b = lineOf({"zzz"});
    double v = 0, r = 0;
    EXPECT_EQ(CZyrTextMgr::IsEqual(a, b, opt, v, r), c.number ? 2 : 0);
  }
}

TEST(ZyrTextCompare, LinesWithTolerances) {
  struct Case {
    const char* a;
    const char* b;
    int type;
    int andOr;
    double tolValue;
    double tolRate;
    int code;
  };
  const Case cases[] = {
      {"1", "1.0625", 1, 0, 0.1, 0.01, 0},
      {"1", "1.25", 1, 0, 0.1, 0.01, 4},
      {"1.0", "1.1", 1, 0, 0.1, 0.01, 4},  // slightly more than 0.1 in doubles
      {"1", "1.125", 1, 0, 0.125, 0.01, 0},  // equal to the tolerance passes
      {"1", "1.1250001", 1, 0, 0.125, 0.01, 4},
      {"0", "0.005", 2, 0, 0.1, 0.01, 0},  // divisor 1 when a value is 0
      {"4", "3", 2, 0, 0.1, 0.25, 0},       // 1/4 at the limit
      {"4", "2.99", 2, 0, 0.1, 0.25, 4},
      {"100", "98.9", 2, 0, 0.1, 0.01, 4},
      {"100", "101", 2, 0, 0.1, 0.01, 0},  // divisor is the larger value
      // Both tests: and fails only when both exceed, or when either does.
      {"100", "100.5", 3, 0, 0.1, 0.01, 0},
      {"100", "102", 3, 0, 0.1, 0.01, 4},
      {"100", "100.5", 3, 1, 0.1, 0.01, 4},
      {"100", "100.05", 3, 1, 0.1, 0.01, 0},
      // An unknown join or tolerance type would fail nothing: the options are refused.
      {"100", "102", 3, 2, 0.1, 0.01, -1},
      {"1", "1.0", 0, 0, 0.1, 0.01, 0},
      {"1", "1.001", 0, 0, 0.1, 0.01, 4},
      {"1", "9", 5, 0, 0.1, 0.01, -1},
      {"1", "9", -1, 0, 0.1, 0.01, -1},
      {"100", "102", 1, 2, 5.0, 0.01, 0},  // the join matters with type 3 only
      // Numbers beyond the double range read as infinities; an infinity differs from a
      // finite value and from the opposite infinity (the relative difference once came out
      // as no number and passed every test), and equals the same infinity.
      {"1e999", "1", 2, 0, 0.1, 0.01, 4},
      {"1e999", "-1e400", 2, 0, 0.1, 0.01, 4},
      {"1e999", "1", 3, 0, 0.1, 0.01, 4},
      {"-1e999", "5", 3, 0, 0.1, 0.01, 4},
      {"1e999", "1e400", 2, 0, 0.1, 0.01, 0},
      {"1e999", "1e400", 1, 0, 0.1, 0.01, 0},
      {"1e999", "1e400", 3, 1, 0.1, 0.01, 0},
      // Blanks that the number syntax passes are no end of the number: "- 5" is -5 and
      // "1e 5" is 1e5 (they once read as 0 and 1, so "- 5" against "- 7" was equal).
      {"- 5", "- 7", 1, 0, 0.1, 0.01, 4},
      {"- 5", "-5", 0, 0, 0.1, 0.01, 0},
      {"+ 2", "2.05", 1, 0, 0.1, 0.01, 0},
      {"1e 5", "1e 9", 2, 0, 0.1, 0.01, 4},
      {"1.5 E+03", "1500", 0, 0, 0.1, 0.01, 0},
      {". 5", "0.5", 0, 0, 0.1, 0.01, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b + " type " + std::to_string(c.type));
    T_ZYR_EQ_OPTION_D opt;
    opt.nCompareType = 1;
    opt.nToleranceType = c.type;
    opt.nToleranceAndOr = c.andOr;
    opt.dTolerance_Value = c.tolValue;
    opt.dTolerance_Rate = c.tolRate;
    T_ZYR_TEXTLINE_D a = lineOf({"x", c.a});
    T_ZYR_TEXTLINE_D b = lineOf({"x", c.b});
    double v = -1, r = -1;
    EXPECT_EQ(CZyrTextMgr::IsEqual(a, b, opt, v, r), c.code);
  }
}

TEST(ZyrTextCompare, LineCodesAndDifferences) {
  T_ZYR_EQ_OPTION_D opt;
  double v = 0, r = 0;
  T_ZYR_TEXTLINE_D a = lineOf({"1.0", "x"});
  T_ZYR_TEXTLINE_D b = lineOf({"1.00", "x"});
  T_ZYR_TEXTLINE_D c = lineOf({"1.0"});
  EXPECT_EQ(CZyrTextMgr::IsEqual(a, b, opt, v, r), 2);  // text by default
  EXPECT_EQ(CZyrTextMgr::IsEqual(a, b), 0);
  EXPECT_EQ(CZyrTextMgr::IsEqual(a, a), 1);
  EXPECT_EQ(CZyrTextMgr::IsEqual(a, c, opt, v, r), 1);

  opt.nCompareType = 1;
  opt.nToleranceType = 3;
  T_ZYR_TEXTLINE_D n1 = lineOf({"10", "-5", "2"});
  T_ZYR_TEXTLINE_D n2 = lineOf({"10.5", "5", "2.2"});
  EXPECT_EQ(CZyrTextMgr::IsEqual(n1, n2, opt, v, r), 4);
  EXPECT_DOUBLE_EQ(v, 10.0);
  EXPECT_DOUBLE_EQ(r, 2.0);  // 10 / 5
  opt.bCompareSign = 0;
  EXPECT_EQ(CZyrTextMgr::IsEqual(n1, n2, opt, v, r), 4);
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_NEAR(r, 0.2 / 2.2, 1e-12);

  // Against an infinity the relative difference is its limit: |x - y| / max(|x|, |y|) tends
  // to 1 as x grows past a finite y, and to 2 between opposite infinities.
  opt.bCompareSign = 1;
  T_ZYR_TEXTLINE_D huge = lineOf({"1e999", "-1e999", "1e999"});
  T_ZYR_TEXTLINE_D finite = lineOf({"5", "1e999", "1e999"});
  EXPECT_EQ(CZyrTextMgr::IsEqual(huge, finite, opt, v, r), 4);
  EXPECT_EQ(r, 2.0);
  T_ZYR_TEXTLINE_D same = lineOf({"5", "1e999"});
  T_ZYR_TEXTLINE_D other = lineOf({"5", "1e500"});
  EXPECT_EQ(CZyrTextMgr::IsEqual(same, other, opt, v, r), 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(r, 0.0);
  T_ZYR_TEXTLINE_D one = lineOf({"7", "1e999"});
  T_ZYR_TEXTLINE_D two = lineOf({"7", "3"});
  EXPECT_EQ(CZyrTextMgr::IsEqual(one, two, opt, v, r), 4);
  EXPECT_EQ(r, 1.0);

  // A number against text is a string difference whatever bCompareString says.
  opt.bCompareString = 0;
  T_ZYR_TEXTLINE_D t1 = lineOf({"5", "abc"});
  T_ZYR_TEXTLINE_D t2 = lineOf({"five", "abd"});
  T_ZYR_TEXTLINE_D t3 = lineOf({"5", "abd"});
  EXPECT_EQ(CZyrTextMgr::IsEqual(t1, t2, opt, v, r), 2);
  EXPECT_EQ(CZyrTextMgr::IsEqual(t1, t3, opt, v, r), 0);
  opt.bCompareString = 1;
  EXPECT_EQ(CZyrTextMgr::IsEqual(t1, t3, opt, v, r), 2);
  // A compare type other than 0 and 1 would pass every line of matching length: refused.
  for (int type : {2, -1}) {
    opt.nCompareType = type;
    EXPECT_EQ(CZyrTextMgr::IsEqual(t1, t2, opt, v, r), -1) << type;
  }
}

TEST(ZyrTextCompare, VerdictTexts) {
  struct Case {
    const char* a;
    const char* b;
    int type;
    int code;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"1\n2\n", "1.0625\n2\n", 1, 0, "OK(0.0625)"},
      {"1\n", "2.25\n", 1, 4, "NG(1.25)"},
      {"0\n", "0.005\n", 2, 0, "OK(0.500" + kPct + ")"},
      {"10\n", "10.5\n", 3, 0, "OK(0.5, 4.762" + kPct + ")"},
      {"10\n", "12\n", 3, 4, "NG(2, 16.667" + kPct + ")"},
      {"1\n", "1\n", 1, 0, "OK"},
      {"1\n", "1\n", 3, 0, "OK"},
      {"1\n", "1.5\n", 0, 4, "NG"},
      {"1 2\n", "1\n", 1, 1, "NG(Size)"},
      {"a\n", "b\n", 1, 2, "NG(String)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    T_ZYR_EQ_OPTION_D opt;
    opt.nCompareType = 1;
    opt.nToleranceType = c.type;
    opt.dTolerance_Rate = 0.1;
    opt.dTolerance_Value = 1.0;
    const Outcome out = compareModels(c.a, c.b, opt);
    EXPECT_EQ(out.code, c.code);
    EXPECT_EQ(out.message, c.message);
  }
}

TEST(ZyrTextCompare, ModelsPairwiseWithDefaultOptions) {
  T_ZYR_EQ_OPTION_D opt;
  Outcome out = compareModels("a b\nc\n", "a b\nc\n", opt);
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(out.message, "OK");
  out = compareModels("a\nx\nc\ny\n", "a\nX\nc\nY\n", opt);
  EXPECT_EQ(out.code, 2);
  EXPECT_EQ(out.ng, std::vector<int>({2, 4}));
  out = compareModels("a\nb\n", "a\nb\nc\n", opt);
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.message, "NG(Size)");
  // An extra line counts even when it is empty.
  out = compareModels("a\n", "a\n\n", opt);
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.message, "NG(Size)");
  out = compareModels("a\n\n", "a\n", opt);
  EXPECT_EQ(out.code, 1);
  opt.nMaxNGLine = 1;
  out = compareModels("x\ny\nz\n", "1\n2\n3\n", opt);
  EXPECT_EQ(out.ng, std::vector<int>({1}));
  // The comparison ends at the last line it records: a later size difference is not seen.
  out = compareModels("x\n1\n", "y\n1 2\n", opt);
  EXPECT_EQ(out.code, 2);
  EXPECT_EQ(out.ng, std::vector<int>({1}));

  T_ZYR_TEXTFILE_D m1 = modelOf("1.0\n");
  T_ZYR_TEXTFILE_D m2 = modelOf("1.00\n");
  EXPECT_EQ(CZyrTextMgr::IsEqual(m1, m1), 1);
  EXPECT_EQ(CZyrTextMgr::IsEqual(m1, m2), 0);
}

TEST(ZyrTextCompare, SkippingCommentsBlankLinesAndMarkers) {
  T_ZYR_EQ_OPTION_D opt;
  opt.bSkipStarComment = 1;
  opt.bSkipSemicolonComment = 1;
  opt.bSkipSlashComment = 1;
  opt.bSkipBlankLine = 1;
  Outcome out = compareModels("* head\n1 2\n\n; note\n  //x\n3\n", "1 2\n/x\n", opt);
  EXPECT_EQ(out.code, 2);  // a single slash is no comment
  out = compareModels("* head\n1 2\n\n; note\n  //x\n3\n", "1 2\n3\n", opt);
  EXPECT_EQ(out.code, 0);
  // A line of blank tokens only is a blank line.
  {
    T_ZYR_TEXTFILE_D m1, m2;
    T_ZYR_TEXTLINE_D a = lineOf({"a"}), blank = lineOf({" ", ""}), b = lineOf({"b"});
    m1.mapLineData.SetAt(1, a);
    m1.mapLineData.SetAt(2, blank);
    m1.mapLineData.SetAt(3, b);
    m2.mapLineData.SetAt(1, a);
    m2.mapLineData.SetAt(2, b);
    CString message;
    CArray<int, int> ng;
    double value = 0, rate = 0;
    EXPECT_EQ(CZyrTextMgr::IsEqual(m1, m2, opt, value, rate, message, ng), 0);
  }
  // A line left over on either side after the skipped ones is a size difference.
  for (const bool longerFirst : {true, false}) {
    const std::string longer = "* head\n1 2\n3\n4\n", shorter = "1 2\n; note\n3\n";
    out = longerFirst ? compareModels(longer, shorter, opt) : compareModels(shorter, longer, opt);
    EXPECT_EQ(out.code, 1) << longerFirst;
    EXPECT_EQ(out.message, "NG(Size)") << longerFirst;
  }

  // A marker skips its line and the nEffLine lines after it.
  T_ZYR_EQ_OPTION_D marked;
  T_ZYR_EQ_OPTION_USER_STR_D marker;
  marker.strUser = "DATE";
  marker.nEffLine = 2;
  marked.arUserStr.Add(marker);
  marked.bSkipBlankLine = 1;
  out = compareModels("a\nrun DATE 1\nx\ny\nb\n", "a\nrun DATE 2\np\nq\nb\n", marked);
  EXPECT_EQ(out.code, 0);
  out = compareModels("DATE 1\nx\ny\nb\n", "DATE 2\np\nq\nb\n", marked);  // the marker first
  EXPECT_EQ(out.code, 0);
  out = compareModels("a\nrun DATE 1\nx\ny\nz\n", "a\nrun DATE 2\np\nq\nb\n", marked);
  EXPECT_EQ(out.code, 2);
  EXPECT_EQ(out.ng, std::vector<int>({5}));
  // Only a marker's own text skips: an empty token (two commas in a row) is no marker.
  T_ZYR_TEXTFILE_D m1, m2;
  T_ZYR_TEXTLINE_D l1 = lineOf({"x", "", "y"}), l2 = lineOf({"x", "", "z"});
  m1.mapLineData.SetAt(1, l1);
  m2.mapLineData.SetAt(1, l2);
  CString message;
  CArray<int, int> ng;
  EXPECT_EQ(CZyrTextMgr::IsEqual(m1, m2, marked, out.value, out.rate, message, ng), 2);

  // With bSkipBlankLine clear, a comment in one file only shifts the line numbers.
  T_ZYR_EQ_OPTION_D shifted;
  shifted.bSkipStarComment = 1;
  out = compareModels("* c\n1\n2\n", "1\n2\n", shifted);
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.message, "NG(Size)");

  // Lines without numbers are skipped when text is not compared.
  T_ZYR_EQ_OPTION_D numbers;
  numbers.nCompareType = 1;
  numbers.bCompareString = 0;
  out = compareModels("title one\n1 2\n", "1 2\nfooter\n", numbers);
  EXPECT_EQ(out.code, 0);
}

TEST(ZyrTextCompare, WalkStopsAtDifferencesOnceEnoughAreRecorded) {
  T_ZYR_EQ_OPTION_D opt;
  opt.nCompareType = 1;
  opt.nToleranceType = 1;
  opt.bSkipBlankLine = 1;
  opt.nMaxNGLine = 2;
  // Tolerance failures are recorded but never stop the walk.
  Outcome out = compareModels("1\n1\n1\n1\n", "5\n5\n5\n5\n", opt);
  EXPECT_EQ(out.code, 4);
  EXPECT_EQ(out.ng, std::vector<int>({1, 2}));
  EXPECT_DOUBLE_EQ(out.value, 4.0);
  // String differences stop the walk once two are recorded; size outranks string.
  out = compareModels("a\nb\n1\nc\n1 2\n", "x\ny\n5\nz\n1\n", opt);
  EXPECT_EQ(out.code, 2);
  EXPECT_EQ(out.ng, std::vector<int>({1, 2}));
  out = compareModels("a\n1 2\nc\n", "x\n1\nz\n", opt);
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.ng, std::vector<int>({1, 2}));
}

TEST(ZyrTextCompare, Files) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("a.txt"), "1 2\n3.0\n");
  zyrtest::writeFile(dir.file("b.txt"), "1 2\r\n3.04");  // CRLF and no final line end
  zyrtest::writeFile(dir.file("c.txt"), "1 2\n3.5\n");
  T_ZYR_EQ_OPTION_D opt;
  opt.nCompareType = 1;
  opt.nToleranceType = 1;
  Outcome out = comparePaths(dir.file("a.txt"), dir.file("b.txt"), opt);
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(out.message, "OK(0.04)");
  EXPECT_TRUE(out.ng.empty());
  out = comparePaths(dir.file("a.txt"), dir.file("c.txt"), opt);
  EXPECT_EQ(out.code, 4);
  EXPECT_EQ(out.message, "NG(0.5)");
  EXPECT_EQ(out.ng, std::vector<int>({2}));

  // A final line end adds no line, so the same text with and without it is equal.
  zyrtest::writeFile(dir.file("d.txt"), "x y\nz");
  zyrtest::writeFile(dir.file("e.txt"), "x y\nz\n");
  T_ZYR_EQ_OPTION_D plain;
  EXPECT_EQ(comparePaths(dir.file("d.txt"), dir.file("e.txt"), plain).code, 0);

  out = comparePaths(dir.file("a.txt"), dir.file("missing.txt"), plain);
  EXPECT_EQ(out.code, -1);
  EXPECT_EQ(out.message, "Can't Find File");
  EXPECT_TRUE(out.ng.empty());
  out = comparePaths(dir.file("missing.txt"), dir.file("a.txt"), plain);
  EXPECT_EQ(out.message, "Can't Find File");
  out = comparePaths(dir.file("a.txt"), dir.path(), plain);
  EXPECT_EQ(out.code, -1);
  EXPECT_EQ(out.message, "Can't Open File");
}
