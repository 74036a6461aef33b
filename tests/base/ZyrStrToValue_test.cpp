// The string expression evaluator: operators and precedence, functions, errors, and the
// cases where malformed input used to answer as if valid.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/ZyrStrToValue.h"
#include "zyrbase/platform/MessageBox.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct Case {
  const char* text;
  double value;
  int error;
};

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    double out = -12345.0;
    CZyrStrToValue eval(c.text, out);
    EXPECT_EQ(eval.m_bError, c.error) << '"' << c.text << '"';
    if (c.error) {
      EXPECT_EQ(out, 0.0) << '"' << c.text << '"';
    } else {
      EXPECT_NEAR(out, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << '"' << c.text << '"';
    }
  }
}

}  // namespace

TEST(StrToValue, NumbersPhiAndExponents) {
  expectCases({
      {"42", 42, 0},          {"-3.25", -3.25, 0},     {"+.5", 0.5, 0},      {"2 3", 23, 0},
      {"2*PHI*0.5", kPi, 0},  {"PHI", kPi, 0},         {"-PHI", -kPi, 0},    {"phi/2", kPi / 2, 0},
      {"1.5E3", 1500, 0},     {"1.5e3", 1500, 0},      {"1.5EXP3", 1500, 0}, {"2E-3", 0.002, 0},
      {"1E2+1", 101, 0},      {"", 0, 0},
      // PHI after an operator and a number of two digits or more.
      {"10*PHI+1", 10 * kPi + 1, 0}, {"12+PHI-2", kPi + 10, 0},
      // A power of ten beyond the double range whose mantissa brings the value back: once
      // 0 times infinity (no number) and infinity.
      {"0E400", 0, 0},        {"0E99999999999999999999", 0, 0}, {"0.001E311", 1e308, 0},
      {"1000E-310", 1e-307, 0}, {"1E308", 1e308, 0},
  });
  // Values that do lie beyond the range still overflow.
  double out = 0.0;
  CZyrStrToValue eval("1E400", out);
  EXPECT_TRUE(std::isinf(out));
}

TEST(StrToValue, OperatorsAndPrecedence) {
  expectCases({
      {"2+3*4", 14, 0},        {"(2+3)*4", 20, 0},     {"2^3^2", 64, 0},        {"10-4-3", 3, 0},
      {"8/4/2", 1, 0},         {"2*3^2", 18, 0},       {"7+5%3", 9, 0},         {"10%4*2", 2, 0},
      {"-7%3", -1, 0},         {"-2^2", 4, 0},         {"2^-1", 0.5, 0},        {"2*-3", -6, 0},
      {"2--3", 5, 0},          {"-(2+3)", -5, 0},      {"2*(3+(4-1))", 12, 0},  {"(2+3)*(4-1)", 15, 0},
      {"5!", 120, 0},          {"5.7!", 120, 0},       {"1!", 1, 0},            {"0!", 1, 0},
      {"3!+1", 7, 0},          {"2*3!", 12, 0},        {"2!", 2, 0},            {"2.5!", 2, 0},
  });
}

// Group values are carried as doubles, not as six-digit text.
TEST(StrToValue, GroupsKeepTheirFullValue) {
  expectCases({
      {"(1/3)*3", 1, 0},
      {"(2/3)", 2.0 / 3.0, 0},
      {"(1/7)*7-1", 0, 0},
      {"SQRT(2)*SQRT(2)", 2, 0},
      {"(123456789)+1", 123456790, 0},
  });
}

TEST(StrToValue, Functions) {
  expectCases({
      {"SQRT(16)", 4, 0},
      {"SQRT16", 4, 0},
      {"sin(30)", 0.5, 0},
      {"SIN 30", 0.5, 0},
      {"SIN(-30)", -0.5, 0},
      {"COS(60)", 0.5, 0},
      {"TAN(45)", 1, 0},
      {"SINH(90)", std::sinh(kPi / 2), 0},
      {"COSH(180)", std::cosh(kPi), 0},
      // The inverse functions take a ratio and answer radians.
      {"ATAN(1)", kPi / 4, 0},
      {"ACOS(1)", 0, 0},
      {"ACOS(0)", kPi / 2, 0},
      {"ACOS(-1)", kPi, 0},
      // Cotangent of an angle in degrees.
      {"COTAN(45)", 1, 0},
      {"COTAN(30)", std::sqrt(3.0), 0},
      {"DEG(PHI)", 180, 0},
      {"DEG(1)", 180 / kPi, 0},
      {"RAD(180)", kPi, 0},
      {"LOG(1)", 0, 0},
      {"LOG(100)", std::log(100.0), 0},
      {"LOG10(1000)", 3, 0},
      {"2*SQRT(9)+1", 7, 0},
  });
}

// A sign written before a function name or a factorial negates the result: it used to become
// the sign of the operand ("-COS(60)" was cos(-60) = 0.5, "-SQRT(4)" no number, "-5!" 1).
TEST(StrToValue, ASignBeforeAFunctionOrFactorialNegatesItsResult) {
  expectCases({
      {"-COS(60)", -0.5, 0},      {"-COS 60", -0.5, 0},    {"2*-COS(0)", -2, 0},   {"+COS(60)", 0.5, 0},
      {"-SQRT(4)", -2, 0},        {"-SQRT16", -4, 0},      {"1-SQRT(9)", -2, 0},   {"-LOG10(100)", -2, 0},
      {"-5!", -120, 0},           {"-(3)!", -6, 0},        {"3*-2!", -6, 0},       {"-0!", -1, 0},
      // The sign still binds more tightly than "^", as for numbers ("-2^2" is 4).
      {"-SQRT(4)^2", 4, 0},       {"2^-COS(60)", std::pow(2.0, -0.5), 0},
      // The operand's own sign is the function's business.
      {"SIN-30", -0.5, 0},
      {"--COS(60)", 0, 1},        {"--5!", 0, 1},
  });
}

TEST(StrToValue, MalformedTextIsAnError) {
  expectCases({
      {"3+", 0, 1},     {"   ", 0, 1},       {"3E", 0, 1},      {"!", 0, 1},          {"2(3)", 0, 1},
      {"(3)2", 0, 1},   {"()", 0, 1},        {"2**3", 0, 1},    {"*2", 0, 1},         {"TANH(1)", 0, 1},
      {"ASIN(1)", 0, 1}, {"EXP(1)", 0, 1},   {"2SIN30", 0, 1},  {"2PHI", 0, 1},       {"PHI2", 0, 1},
      {"ABC", 0, 1},    {"2+#", 0, 1},       {"\xC3\xA9", 0, 1},
      // These used to answer as if they were valid.
      {"--5", 0, 1},    {"-+5", 0, 1},       {"--(5)", 0, 1},   {"1.2.3", 0, 1},      {".", 0, 1},
      {"SQRT SQRT 16", 0, 1}, {"2+3)*2", 0, 1}, {"(2+3", 0, 1},  {"((1+2)*3", 0, 1},   {"2*(3", 0, 1},
      {"(1)(2)", 0, 1},  {"(2).5", 0, 1},
  });
}

// PHI and "!" finish their operand: digits after them, even past a blank, used to be taken
// into it ("PHI 2" was 12 pi, "5!3" was 53!).
TEST(StrToValue, DigitsCannotExtendAFinishedOperand) {
  expectCases({
      {"PHI 2", 0, 1},  {"PHI.5", 0, 1},  {"-PHI 5", 0, 1}, {"2*PHI .", 0, 1},
      {"5!3", 0, 1},    {"5! 3", 0, 1},   {"3+6!1", 0, 1},  {"0!.", 0, 1},   {"(2)! 1", 0, 1},
      {"PHI *2", 2 * kPi, 0}, {"PHI - 1", kPi - 1, 0}, {"5! *2", 240, 0}, {"3! + 1", 7, 0},
      {"2 3!", 25852016738884976640000.0, 0},
  });
}

TEST(StrToValue, CallersTextIsLeftAsItIs) {
  char text[] = "sin(30)+phi";
  double out = 0.0;
  CZyrStrToValue eval(text, out);
  EXPECT_STREQ(text, "sin(30)+phi");
  EXPECT_NEAR(out, 0.5 + kPi, 1e-12);
  // A constant text is fine too.
  CZyrStrToValue constant("sqrt(4)", out);
  EXPECT_EQ(out, 2.0);
}

// The host's locale does not decide which letters are names: in a Turkish locale the C
// library's upper case of "i" is not "I", and "sin(30)" and "phi" used to be unknown names.
TEST(StrToValue, LowerCaseNamesReadTheSameInEveryLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const char* installed[] = {"tr_TR.UTF-8", "tr_TR.utf8", "tr_TR.ISO-8859-9", "az_AZ.UTF-8", "az_AZ.utf8"};
  const char* found = nullptr;
  for (const char* name : installed)
    if (std::setlocale(LC_ALL, name)) {
      found = name;
      break;
    }
  // Else one built from the machine's locale sources into a folder of the test's own.
  zyrtest::TempDir dir;
  const char* old = std::getenv("LOCPATH");
  const std::string previous = old ? old : "";
  if (!found) {
    const std::string command =
        "localedef -i tr_TR -f UTF-8 '" + dir.file("tr_TR.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
      setenv("LOCPATH", dir.path().c_str(), 1);
      if (std::setlocale(LC_ALL, "tr_TR.UTF-8")) found = "tr_TR.UTF-8 (built)";
    }
  }
  const bool turkishCase = found && std::toupper('i') != 'I';
  if (turkishCase) {
    expectCases({
        {"sin(30)", 0.5, 0},
        {"2*phi", 2 * kPi, 0},
        {"1.5e3", 1500, 0},
    });
  }
  std::setlocale(LC_ALL, before.c_str());
  if (old)
    setenv("LOCPATH", previous.c_str(), 1);
  else
    unsetenv("LOCPATH");
  if (!turkishCase) GTEST_SKIP() << "no locale whose upper case of i is not I on this machine";
}

TEST(StrToValue, LongTextsHaveNoLengthLimit) {
  std::string sum = "1";
  for (int i = 0; i < 3000; ++i) sum += "+1";
  double out = 0.0;
  CZyrStrToValue eval(sum.c_str(), out);
  EXPECT_EQ(eval.m_bError, 0);
  EXPECT_EQ(out, 3001.0);

  const std::string digits = "1" + std::string(250, '0');
  CZyrStrToValue big(digits.c_str(), out);
  EXPECT_NEAR(out / 1e250, 1.0, 1e-12);

  std::string nested = std::string(500, '(') + "2" + std::string(500, ')') + "*3";
  CZyrStrToValue deep(CString(nested.c_str()), out);
  EXPECT_EQ(out, 6.0);

  // Nesting deep enough to exhaust the stack is refused.
  const std::string tooDeep = std::string(200000, '(') + "2" + std::string(200000, ')');
  CZyrStrToValue refused(tooDeep.c_str(), out);
  EXPECT_EQ(refused.m_bError, 1);
  EXPECT_EQ(out, 0.0);

  // The same limit holds for a caller of Change_Equation, which skips the constructor's check
  // (such a text used to overflow the stack); the evaluator stays usable afterwards.
  CZyrStrToValue levels("0", out);
  EXPECT_EQ(levels.Change_Equation(tooDeep.c_str()), 0);
  EXPECT_EQ(levels.m_bError, 1);
  const std::string deepest = std::string(1000, '(') + "2" + std::string(1000, ')') + "*3";
  CZyrStrToValue fresh("0", out);
  EXPECT_EQ(fresh.Change_Equation(deepest.c_str()), 1);
  EXPECT_EQ(fresh.m_bError, 0);
  EXPECT_EQ(fresh.m_dValue, 6.0);
  const std::string oneTooDeep = "(" + deepest + ")";
  EXPECT_EQ(fresh.Change_Equation(oneTooDeep.c_str()), 0);
  EXPECT_EQ(fresh.m_bError, 1);
  // A group the text leaves open is an error for such a caller too.
  CZyrStrToValue unclosed("0", out);
  EXPECT_EQ(unclosed.Change_Equation("(2+3"), 0);
  EXPECT_EQ(unclosed.m_bError, 1);

  CZyrStrToValue viaCString(CString(sum.c_str()), out);
  EXPECT_EQ(out, 3001.0);
}

TEST(StrToValue, IntegerAndStringForms) {
  int n = -1;
  CZyrStrToValue a("7/2", n);
  EXPECT_EQ(n, 3);
  CZyrStrToValue b("-7/2", n);
  EXPECT_EQ(n, -3);
  CZyrStrToValue c(CString("2*PHI"), n);
  EXPECT_EQ(n, 6);
  CZyrStrToValue d("1E20", n);  // does not fit an int
  EXPECT_EQ(n, 0);
  CZyrStrToValue e("3+", n);
  EXPECT_EQ(n, 0);
  // The ends of the int range: values that truncate into it keep their integer part, the
  // first ones past it give 0.
  struct IntCase {
    const char* text;
    int value;
  };
  const IntCase ends[] = {
      {"2147483647.9", INT_MAX}, {"2147483648", 0},       {"2147483648.005", 0},
      {"-2147483648", INT_MIN},  {"-2147483648.9", INT_MIN}, {"-2147483649", 0}, {"-2147483649.005", 0},
  };
  for (const IntCase& c : ends) {
    n = -1;
    CZyrStrToValue g(c.text, n);
    EXPECT_EQ(n, c.value) << c.text;
  }
  double x = -1.0;
  const CString text("(1/4)*2");
  CZyrStrToValue f(text, x);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(text, "(1/4)*2");
}

TEST(StrToValue, MembersActOnTheirArguments) {
  double out = 0.0;
  CZyrStrToValue eval("0", out);
  int skip = -1;
  EXPECT_EQ(eval.IsSingleEq("SINH(1)", skip), 9);
  EXPECT_EQ(skip, 3);
  EXPECT_EQ(eval.IsSingleEq("LOG10", skip), 15);
  EXPECT_EQ(skip, 4);
  EXPECT_EQ(eval.IsSingleEq("COTAN", skip), 11);
  EXPECT_EQ(skip, 4);
  EXPECT_EQ(eval.IsSingleEq("XYZ", skip), 0);
  EXPECT_EQ(eval.IsSingleEq(nullptr, skip), 0);
  EXPECT_EQ(skip, 0);
  EXPECT_EQ(eval.Factorial(6), 720.0);
  EXPECT_EQ(eval.Factorial(-3), 1.0);
  EXPECT_TRUE(std::isinf(eval.Factorial(1e300)));
  EXPECT_EQ(eval.Factorial(2), 2.0);
  EXPECT_EQ(eval.Calc_1(1, 1.0, 2.0), 2.0 * kPi);  // PHI multiplies its operand by pi
  EXPECT_EQ(eval.Calc_1(1, 1.0, -0.5), -0.5 * kPi);
  EXPECT_EQ(eval.Calc_1(21, 1.5, 2), 150.0);
  EXPECT_EQ(eval.Calc_1('%', 7, 4), 3.0);
  EXPECT_EQ(eval.Calc_1('?', 7, 4), 0.0);

  CArray<UNIT_TOKEN, UNIT_TOKEN> tokens;
  tokens.Add(UNIT_TOKEN{'+', 1.0});
  tokens.Add(UNIT_TOKEN{'*', 2.0});
  tokens.Add(UNIT_TOKEN{'_', 3.0});
  EXPECT_EQ(eval.Clac_Function(tokens), 7.0);
  EXPECT_EQ(tokens.GetSize(), 0);
  EXPECT_EQ(eval.m_bError, 0);
  // A function token at the end has no operand: it is left over, and the list answers 0.
  tokens.Add(UNIT_TOKEN{'+', 1.0});
  tokens.Add(UNIT_TOKEN{'_', 2.0});
  tokens.Add(UNIT_TOKEN{2, 1.0});  // SQRT
  EXPECT_EQ(eval.Clac_Function(tokens), 0.0);
  EXPECT_EQ(tokens.GetSize(), 0);
  // An operator at the end has no right operand and is passed by: 2 * 3 is left in it.
  tokens.Add(UNIT_TOKEN{'*', 2.0});
  tokens.Add(UNIT_TOKEN{'+', 3.0});
  EXPECT_EQ(eval.Clac_Function(tokens), 6.0);
  EXPECT_EQ(tokens.GetSize(), 0);
}

namespace {

std::vector<std::string> g_boxes;

int recordBox(const char* text, const char* caption, UINT style) {
  g_boxes.push_back(std::string(caption ? caption : "") + "|" + (text ? text : "") + "|" + std::to_string(style));
  return IDOK;
}

}  // namespace

// Division by zero shows its message once and fails the evaluation.
TEST(StrToValue, DivisionByZeroShowsItsMessageAndIsAnError) {
  ZyrMessageBoxHandler previous = ZyrSetMessageBoxHandler(&recordBox);
  g_boxes.clear();
  double out = -1.0;
  CZyrStrToValue eval("1/0+2", out);
  EXPECT_EQ(eval.m_bError, 1);
  EXPECT_EQ(out, 0.0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "|Devide by Zero 1/0+2|" + std::to_string(MB_OK));

  g_boxes.clear();
  CZyrStrToValue twice("1/0+3/(2-2)", out);
  EXPECT_EQ(twice.m_bError, 1);
  EXPECT_EQ(g_boxes.size(), 1u);

  g_boxes.clear();
  int n = -1;
  CZyrStrToValue asInt(CString("5/(1-1)"), n);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "|Devide by Zero 5/(1-1)|" + std::to_string(MB_OK));

  // The message shows the text as it is evaluated, in upper case; the caller's text stays.
  g_boxes.clear();
  char lower[] = "phi/(1-1)+sqrt(4)";
  CZyrStrToValue named(lower, out);
  EXPECT_STREQ(lower, "phi/(1-1)+sqrt(4)");
  CZyrStrToValue namedString(CString("sqrt(4)/0"), n);
  EXPECT_EQ(g_boxes, (std::vector<std::string>{"|Devide by Zero PHI/(1-1)+SQRT(4)|" + std::to_string(MB_OK),
                                               "|Devide by Zero SQRT(4)/0|" + std::to_string(MB_OK)}));

  g_boxes.clear();
  CZyrStrToValue fine("1/4", out);
  EXPECT_EQ(out, 0.25);
  EXPECT_TRUE(g_boxes.empty());
  ZyrSetMessageBoxHandler(previous);
}

// A remainder by zero is a division by zero: "5%0" gave NaN (the C library's remainder by
// zero) with no error, as if it were a value.
TEST(StrToValue, ARemainderByZeroIsADivisionByZero) {
  ZyrMessageBoxHandler previous = ZyrSetMessageBoxHandler(&recordBox);
  g_boxes.clear();
  expectCases({{"5%0", 0, 1}, {"7%(2-2)+1", 0, 1}, {"-0.5%0*3", 0, 1}, {"5%0.5", 0, 0}, {"-7%3", -1, 0}});
  EXPECT_EQ(g_boxes, (std::vector<std::string>{"|Devide by Zero 5%0|" + std::to_string(MB_OK),
                                               "|Devide by Zero 7%(2-2)+1|" + std::to_string(MB_OK),
                                               "|Devide by Zero -0.5%0*3|" + std::to_string(MB_OK)}));
  int n = -1;
  CZyrStrToValue asInt(CString("9%0"), n);
  EXPECT_EQ(n, 0);
  ZyrSetMessageBoxHandler(previous);
}
