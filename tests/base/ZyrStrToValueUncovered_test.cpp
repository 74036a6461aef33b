// Evaluator paths no other test took: a parenthesised group as the operand of a sign, an
// exponent marker, a factorial or a power, and number texts that do not convert whole where
// an operator, an exponent marker or a closing parenthesis ends them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zyrbase/base/ZyrStrToValue.h"

namespace {

struct Case {
  const char* text;
  double value;
  int error;
};

}  // namespace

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
