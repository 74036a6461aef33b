// Evaluator paths no other test took: a parenthesised group as the operand of a sign, an
// exponent marker, a factorial or a power, and number texts that do not convert whole where
// an operator, an exponent marker or a closing parenthesis ends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "zyrbase/base/ZyrStrToValue.h"
#include "zyrbase/platform/MessageBox.h"

namespace {

struct Case {
  const char* text;
  double value;
  int error;
};

constexpr double kPi = 3.141592653589793;

// Random expressions written together with their value, worked by a recursive descent of
// their own: "+" and "-" bind weakest, then "%", then "*" and "/", then "^" (all left to
// right); a sign belongs to its operand, a function applies to the group after it (angles in
// degrees) and a group keeps its full value.
class ExpressionMaker {
 public:
  explicit ExpressionMaker(unsigned seed) : m_rng(seed) {}
  bool m_bZeroDivisor = false;

  std::string Sum(double& v, int depth) {
    std::string t = Remainder(v, depth);
    while (pick(2) == 0) {
      double b = 0;
      const char op = pick(2) ? '+' : '-';
      t += op + Remainder(b, depth);
      v = op == '+' ? v + b : v - b;
    }
    return t;
  }

 private:
  int pick(int n) { return int(m_rng() % unsigned(n)); }

  std::string Operand(double& v, int depth) {
    std::string sign;
    double s = 1.0;
    const int k = pick(6);
    if (k == 0) {
      sign = "-";
      s = -1.0;
    } else if (k == 1) {
      sign = "+";
    }
    std::string t;
    const int kind = pick(depth > 0 ? 5 : 3);
    if (kind <= 1) {
      static const char* const texts[] = {"1", "2", "3", "0.5", "2.5", "10", "7", "0"};
      static const double values[] = {1, 2, 3, 0.5, 2.5, 10, 7, 0};
      const int i = pick(8);
      t = texts[i];
      v = values[i];
    } else if (kind == 2) {
      t = "PHI";
      v = kPi;
    } else if (kind == 3) {
      double inner = 0;
      t = "(" + Sum(inner, depth - 1) + ")";
      v = inner;
    } else {
      static const char* const names[] = {"SQRT", "SIN", "COS"};
      const int f = pick(3);
      double inner = 0;
      t = std::string(names[f]) + "(" + Sum(inner, depth - 1) + ")";
      v = f == 0 ? std::sqrt(inner) : f == 1 ? std::sin(inner * kPi / 180.0) : std::cos(inner * kPi / 180.0);
    }
    v *= s;
    return sign + t;
  }

  std::string Power(double& v, int depth) {
    std::string t = Operand(v, depth);
    while (pick(5) == 0) {
      double b = 0;
      t += "^" + Operand(b, depth);
      v = std::pow(v, b);
    }
    return t;
  }

  std::string Product(double& v, int depth) {
    std::string t = Power(v, depth);
    while (pick(3) == 0) {
      double b = 0;
      const char op = pick(2) ? '*' : '/';
      t += op + Power(b, depth);
      if (op == '/' && b == 0.0) m_bZeroDivisor = true;
      v = op == '*' ? v * b : v / b;
    }
    return t;
  }

  std::string Remainder(double& v, int depth) {
    std::string t = Product(v, depth);
    while (pick(5) == 0) {
      double b = 0;
      t += "%" + Product(b, depth);
      if (b == 0.0) m_bZeroDivisor = true;
      v = std::fmod(v, b);
    }
    return t;
  }

  std::mt19937 m_rng;
};

int answerOk(const char*, const char*, UINT) { return IDOK; }

}  // namespace

// The evaluator against the expressions' own values; a division or remainder by zero fails.
TEST(StrToValueUncovered, RandomExpressionsAgainstRecursiveDescent) {
  const ZyrMessageBoxHandler previous = ZyrSetMessageBoxHandler(answerOk);
  ExpressionMaker maker(11);
  for (int trial = 0; trial < 4000; ++trial) {
    maker.m_bZeroDivisor = false;
    double expected = 0.0;
    const std::string text = maker.Sum(expected, 2);
    double out = -1.0;
    CZyrStrToValue eval(text.c_str(), out);
    if (maker.m_bZeroDivisor) {
      EXPECT_EQ(eval.m_bError, 1) << text;
      continue;
    }
    ASSERT_EQ(eval.m_bError, 0) << text;
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(out)) << text;
    } else if (std::isinf(expected)) {
      EXPECT_EQ(out, expected) << text;
    } else {
      EXPECT_NEAR(out, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << text;
    }
  }
  ZyrSetMessageBoxHandler(previous);
}

TEST(StrToValueUncovered, GroupsAsOperands) {
  const std::vector<Case> cases = {
      {"+(2)", 2, 0},
      {"-(2)^2", 4, 0},          // the sign belongs to the operand: (-2)^2
      {"2^-(1)", 0.5, 0},
      {"(2)E1", 20, 0},          // a group as the mantissa
      {"2E-(1)", 0.2, 0},        // and as the power of ten
      {"(1)E(2)", 100, 0},
      {"1E2.5", 316.22776601683796, 0},  // 100 * sqrt(10)
      {"(4)!", 24, 0},
      {"-(3)!", -6, 0},          // the sign is the result's
      {"(2+3)!-100", 20, 0},
      // Number texts that do not convert whole, ended by an operator, an exponent marker or
      // a closing parenthesis.
      {"1.2.3+1", 0, 1},
      {"1.2.3E2", 0, 1},
      {"(1.2.3)", 0, 1},
      {"2*(1..5)", 0, 1},
      // Two function names in a row inside a group fail the group and the whole.
      {"(SQRT SQRT 16)+1", 0, 1},
  };
  for (const Case& c : cases) {
    double out = -12345.0;
    CZyrStrToValue eval(c.text, out);
    EXPECT_EQ(eval.m_bError, c.error) << c.text;
    EXPECT_NEAR(out, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << c.text;

    // The text forms agree, and the integer forms truncate toward zero.
    double fromString = -12345.0;
    const CZyrStrToValue fromStringEval(CString(c.text), fromString);
    EXPECT_EQ(fromString, out) << c.text;
    int n = -12345;
    const CZyrStrToValue intEval(CString(c.text), n);
    EXPECT_EQ(n, static_cast<int>(std::trunc(c.value))) << c.text;
  }
}

// No text is the empty text: 0 without an error.
TEST(StrToValueUncovered, NullText) {
  double out = -1.0;
  CZyrStrToValue eval(static_cast<const char*>(nullptr), out);
  EXPECT_EQ(out, 0.0);
  EXPECT_EQ(eval.m_bError, 0);
  int n = -1;
  CZyrStrToValue evalInt(static_cast<const char*>(nullptr), n);
  EXPECT_EQ(n, 0);
}
