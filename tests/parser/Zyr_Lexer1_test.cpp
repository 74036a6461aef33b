// The input-string scanner: token lists written by hand for the edge texts, literal values
// bit for bit against the compiler's own literals, the per-parse node limits, and the texts
// whose value cannot be made (they fail the parse instead of passing as a wrong number).
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/parser/Zyr_Lexer1.h"

namespace {

// The scanner only checks that it serves a parser; it never calls it.
Parser* someParser() {
  static char parser;
  return reinterpret_cast<Parser*>(&parser);
}

std::string num(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "d%.17g", d);
  return buf;
}
std::string inum(int n) { return "i" + std::to_string(n); }
std::string str(const std::string& s) { return "s:" + s; }
std::string fn(const std::string& name) { return "f:" + name; }
std::string code(int c) { return std::to_string(c); }
const std::string kFail = "fail";

// A scanner with its own table that records the messages of its error hook.
class RecordingLexer : public lexer1 {
 public:
  RecordingLexer() { Create(someParser(), &table); }
  void ReportError(CString message) override { messages.push_back(message.GetString()); }

  SymbolTable table;
  std::vector<std::string> messages;
};

// Every token of the text up to the end, each as a short text; the value of a token must be
// set for exactly its own kind.
std::vector<std::string> scanText(lexer1& lexer, const CString& text) {
  lexer.ClearNumbers();
  lexer.ClearStrings();
  lexer.SetInputText(text);
  std::vector<std::string> out;
  for (int guard = 0; guard < 5000; ++guard) {
    TagTokenValue v;
    const int t = lexer.yylex(v);
    if (t == ZYR_TOKEN_END) break;
    EXPECT_EQ(v.pNumber != nullptr, t == ZYR_TOKEN_NUMBER);
    EXPECT_EQ(v.pString != nullptr, t == ZYR_TOKEN_STRING);
    EXPECT_EQ(v.pFunction != nullptr, t == ZYR_TOKEN_FUNCTION);
    if (t == ZYR_TOKEN_NUMBER) {
      out.push_back(v.pNumber->GetType() == NUMNODE_INT ? inum(v.pNumber->GetInt()) : num(v.pNumber->GetDouble()));
      EXPECT_EQ(v.pNumber->GetSubType(), v.pNumber->GetType());
    } else if (t == ZYR_TOKEN_STRING) {
      out.push_back(str(v.pString->GetText()));
    } else if (t == ZYR_TOKEN_FUNCTION) {
      out.push_back(fn(v.pFunction->m_szName));
    } else if (t == ZYR_TOKEN_FAIL) {
      out.push_back(kFail);
    } else {
      out.push_back(code(t));
    }
  }
  return out;
}

std::vector<std::string> scan(const CString& text, bool doubleMode) {
  RecordingLexer lexer;
  if (doubleMode) lexer.SetDoubleMode();
  else lexer.SetIntMode();
  return scanText(lexer, text);
}

struct Case {
  const char* text;
  bool doubleMode;
  std::vector<std::string> tokens;
};

constexpr double kPi = 3.141592653589793;

}  // namespace

TEST(Lexer1, TokenListsOfTheEdgeTexts) {
  const std::vector<Case> cases = {
      {"12e", false, {inum(12), str("e")}},
      {"12e+", false, {inum(12), str("e"), code('+')}},
      {"12e+3", false, {num(12e3)}},
      {"1.e5", false, {num(1.e5)}},
      {"1.e5", true, {num(1.e5)}},
      {"1e5", false, {num(1e5)}},
      {"1E-5", false, {num(1E-5)}},
      {".5", false, {num(.5)}},
      {"1..2", true, {num(1.), num(.2)}},
      {"1.5.5", true, {num(1.5), num(.5)}},
      {"2.5e", true, {num(2.5), str("e")}},
      {".", true, {code(46)}},
      {"..5", true, {code(46), num(.5)}},
      {"x.5", true, {str("x"), num(.5)}},
      {"3a", false, {inum(3), str("a")}},
      {"a1_b", false, {str("a1_b")}},
      {"_", false, {str("_")}},
      {"1to10", false, {inum(1), str("to10")}},
      {"-3", false, {code('-'), inum(3)}},
      {"SQRT", true, {fn("sqrt")}},
      {"sqrt(4)", true, {fn("sqrt"), code('('), num(4), code(')')}},
      {"PI", false, {num(kPi)}},
      {"Phi", true, {num(kPi)}},
      {"__ARG_TO__", false, {code(271)}},
      {"__arg_to__", false, {str("__arg_to__")}},
      {"__GET_POSITION__ 1", false, {code(257), inum(1)}},
      {" 1\t2\r3\n4 ", false, {inum(1), inum(2), inum(3), inum(4)}},
      {"\xB0", false, {code(-80)}},
      {"\x80\xFF", false, {code(-128), code(-1)}},
      {"$", false, {code('$')}},
      {"", false, {}},
      {"   ", false, {}},
      {"7", false, {inum(7)}},
      {"7", true, {num(7.0)}},
      {"7.0", false, {num(7.0)}},
      {"007", false, {inum(7)}},
      {"3@2.5,4", true, {num(3), code('@'), num(2.5), code(','), num(4)}},
      {"1#__ARG_TO__#5", false, {inum(1), code('#'), code(271), code('#'), inum(5)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scan(c.text, c.doubleMode), c.tokens) << '"' << c.text << "\" double mode " << c.doubleMode;
}

TEST(Lexer1, EverySingleCharacterRuleGivesItsCode) {
  const char* ops = "@<#^&!,=+-*/()[]";
  std::vector<std::string> expected;
  for (const char* p = ops; *p; ++p) expected.push_back(code(*p));
  EXPECT_EQ(scan(ops, true), expected);
}

TEST(Lexer1, LongTokensAndTheEndOfText) {
  const std::string name(500, 'a');
  EXPECT_EQ(scan(name.c_str(), true), std::vector<std::string>{str(name)});
  const std::string digits = "1" + std::string(499, '0');
  EXPECT_EQ(scan(("x" + digits).c_str(), true), std::vector<std::string>{str("x" + digits)});
  // The text ends at a NUL byte held in the string.
  EXPECT_EQ(scan(CString("1\0 2", 4), false), std::vector<std::string>{inum(1)});
}

TEST(Lexer1, ReadCharAnswersBytesThenEnd) {
  lexer1 lexer;
  EXPECT_EQ(lexer.ReadChar(), -1);  // no text yet
  EXPECT_EQ(lexer.ScanRuleAction(1), lexer1::NO_TOKEN);
  TagTokenValue v;
  EXPECT_EQ(lexer.yylex(v), ZYR_TOKEN_END);
  lexer.SetInputText("A\xB0");
  EXPECT_EQ(lexer.ReadChar(), 'A');
  EXPECT_EQ(lexer.ReadChar(), 0xB0);
  EXPECT_EQ(lexer.ReadChar(), ' ');  // the blank put behind the text
  EXPECT_EQ(lexer.ReadChar(), -1);
  EXPECT_EQ(lexer.ReadChar(), -1);
}

TEST(Lexer1, VariablesAndFunctionsNamedAlike) {
  RecordingLexer lexer;
  ASSERT_EQ(lexer.table.AddVariable("sin", 5.0), 1);  // stored, but the function wins
  ASSERT_EQ(lexer.table.AddVariable("Span", 2.5), 1);
  lexer.SetDoubleMode();
  EXPECT_EQ(scanText(lexer, "sin,SPAN,span2"), (std::vector<std::string>{fn("sin"), code(','), num(2.5), code(','), str("span2")}));
}

// Literal values against the compiler's own reading of the same text.
struct Literal {
  const char* text;
  double value;
  bool intModeFails;
};

// 1e-346 written with its leading digit 401 places behind the point and a positive exponent:
// 10^(-401 + 55) is below the smallest double, so it reads as 0 although the exponent is positive.
const std::string kTinyDespiteItsExponent = "0." + std::string(400, '0') + "1e55";

const Literal kLiterals[] = {
    {"1.e5", 1.e5, false},       {".5", .5, false},          {"1e-5", 1e-5, false},
    {"0.1", 0.1, false},         {"123456789012", 123456789012.0, true},
    {"1e308", 1e308, false},     {"4.9e-324", 4.9e-324, false},
    {"2.2250738585072014e-308", 2.2250738585072014e-308, false},
    {"1.7976931348623157e308", 1.7976931348623157e308, false},
    {"1e-400", 0.0, false},      {".1e-99999999999999999999", 0.0, false},
    {"0e999999", 0.0, false},    {kTinyDespiteItsExponent.c_str(), 0.0, false},
};

void expectLiteralBits() {
  for (const Literal& lit : kLiterals) {
    for (bool doubleMode : {false, true}) {
      RecordingLexer lexer;
      if (doubleMode) lexer.SetDoubleMode();
      lexer.SetInputText(lit.text);
      TagTokenValue v;
      const int t = lexer.yylex(v);
      if (!doubleMode && lit.intModeFails) {
        EXPECT_EQ(t, ZYR_TOKEN_FAIL) << lit.text;
        continue;
      }
      ASSERT_EQ(t, ZYR_TOKEN_NUMBER) << lit.text << " double mode " << doubleMode;
      ASSERT_EQ(v.pNumber->GetType(), NUMNODE_DOUBLE) << lit.text;
      const double got = v.pNumber->GetDouble();
      EXPECT_EQ(std::memcmp(&got, &lit.value, sizeof got), 0) << lit.text << ": " << num(got);
      EXPECT_EQ(lexer.yylex(v), ZYR_TOKEN_END) << lit.text;
      EXPECT_TRUE(lexer.messages.empty()) << lit.text;
    }
  }
}

TEST(Lexer1, LiteralValuesBitForBit) { expectLiteralBits(); }

TEST(Lexer1, LiteralValuesIgnoreACommaDecimalLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8"};
  const char* found = nullptr;
  for (const char* name : candidates)
    if (std::setlocale(LC_ALL, name)) {
      found = name;
      break;
    }
#ifdef ZYRBASE_TEST_LOCALE_DIR
  // Else the locale that the build made from the machine's locale sources.
  if (!found) {
    const char* old = std::getenv("LOCPATH");
    const std::string previous = old ? old : "";
    setenv("LOCPATH", ZYRBASE_TEST_LOCALE_DIR, 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) found = "de_DE.UTF-8 (built)";
    if (old) setenv("LOCPATH", previous.c_str(), 1);
    else unsetenv("LOCPATH");
  }
#endif
  if (!found) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  EXPECT_EQ(std::strcmp(std::localeconv()->decimal_point, ","), 0) << found;
  expectLiteralBits();
  EXPECT_EQ(scan("2.5", true), std::vector<std::string>{num(2.5)});
  std::setlocale(LC_ALL, before.c_str());
}

// An integer literal outside 32 bits in integer mode, and a literal beyond the double range in
// either mode, fail the parse; the hook still receives "Number too big".
TEST(Lexer1, OutOfRangeLiteralsFailTheParse) {
  struct Big {
    const char* text;
    bool doubleMode;
  };
  const std::string digits400(400, '9');
  // Too large although the exponent is negative: 10^(400 - 50) = 1e350.
  const std::string hugeDespiteItsExponent = "1" + std::string(400, '0') + "e-50";
  const Big cases[] = {
      {"2147483648", false},   {"123456789012", false}, {digits400.c_str(), false}, {digits400.c_str(), true},
      {"1e400", false},        {"1e400", true},         {"1.5e309", true},          {"1e99999999999999999999", true},
      {"99999.9e304", true},
      // Leading digit four places behind the point: 10^(-4 + 400) = 1e396, still too large.
      {".0001e400", false},    {"0.0001e+400", true},   {hugeDespiteItsExponent.c_str(), true},
  };
  for (const Big& c : cases) {
    RecordingLexer lexer;
    if (c.doubleMode) lexer.SetDoubleMode();
    EXPECT_EQ(scanText(lexer, c.text), std::vector<std::string>{kFail}) << c.text << " double mode " << c.doubleMode;
    EXPECT_EQ(lexer.messages, std::vector<std::string>{"Number too big"}) << c.text;
  }
  // The limits themselves still read.
  EXPECT_EQ(scan("2147483647", false), std::vector<std::string>{inum(2147483647)});
  EXPECT_EQ(scan("-2147483648", false), (std::vector<std::string>{code('-'), kFail}));  // no sign in a literal
}

// 500 number nodes and 500 string nodes per parse: the next token that needs one fails the
// parse (a dropped name would let the parse read another text), and clearing makes room again.
TEST(Lexer1, NodeLimitsOfOneParse) {
  std::string names, numbers, constants;
  for (int i = 0; i < 501; ++i) {
    names += i ? ",a" : "a";
    numbers += i ? ",1" : "1";
    constants += i ? ",pi" : "pi";
  }
  for (const std::string* text : {&names, &numbers, &constants}) {
    RecordingLexer lexer;
    lexer.SetIntMode();
    for (int round = 0; round < 2; ++round) {
      const std::vector<std::string> tokens = scanText(lexer, text->c_str());
      ASSERT_EQ(tokens.size(), 1001u);
      EXPECT_EQ(tokens[998], text == &names ? str("a") : text == &numbers ? inum(1) : num(kPi));
      EXPECT_EQ(tokens[1000], kFail) << "round " << round;
    }
  }
  // Numbers and names draw on separate pools.
  RecordingLexer lexer;
  std::string mixed;
  for (int i = 0; i < 500; ++i) mixed += "a 1 ";
  const std::vector<std::string> tokens = scanText(lexer, mixed.c_str());
  EXPECT_EQ(tokens.size(), 1000u);
  for (const std::string& t : tokens) EXPECT_NE(t, kFail);
}

TEST(Lexer1, CreateRefusesMissingParts) {
  SymbolTable table;
  lexer1 a, b;
  {
    zyrtest::AssertRecorder asserts;
    EXPECT_FALSE(a.Create(nullptr, &table));
    EXPECT_FALSE(b.Create(someParser(), nullptr));
    ASSERT_EQ(asserts.count(), 2);
    EXPECT_NE(asserts.failures()[0].find("pParser != NULL"), std::string::npos);
    EXPECT_NE(asserts.failures()[1].find("pSymbolTable != NULL"), std::string::npos);
  }
  // Without a table a name or number has no node: the token fails, nothing is read through null.
  b.SetInputText("a 1 +");
  TagTokenValue v;
  EXPECT_EQ(b.yylex(v), ZYR_TOKEN_FAIL);
  EXPECT_EQ(b.yylex(v), ZYR_TOKEN_FAIL);
  EXPECT_EQ(b.yylex(v), '+');
  EXPECT_EQ(b.yylex(v), ZYR_TOKEN_END);
}

TEST(Lexer1, NewTextRestartsTheScan) {
  RecordingLexer lexer;
  lexer.SetDoubleMode();
  lexer.SetInputText("1,2,3");
  TagTokenValue v;
  EXPECT_EQ(lexer.yylex(v), ZYR_TOKEN_NUMBER);
  // A longer text than the first one (the buffer grows), then a shorter one (it is reused).
  EXPECT_EQ(scanText(lexer, "abcdefghijklmnopqrstuvwxyz"), std::vector<std::string>{str("abcdefghijklmnopqrstuvwxyz")});
  EXPECT_EQ(scanText(lexer, "9"), std::vector<std::string>{num(9)});
  // Around the sizes where the copy moves to the heap and where a heap copy is just too small
  // for the next text (each text gets a blank and a NUL behind it).
  for (size_t n : {61, 62, 63, 64, 70, 71, 72, 73, 74, 70, 75}) {
    const std::string name(n, 'q');
    EXPECT_EQ(scanText(lexer, name.c_str()), std::vector<std::string>{str(name)}) << n;
  }
}
