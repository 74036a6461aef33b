// CZyrStrToValue: a scanner over an upper-cased copy of the text collects operands and
// operators of one level into a flat token list, evaluates parenthesised groups by recursion
// and reduces the list in a fixed order of passes (functions, "^", "*" "/", "%", "+" "-").
#include "zyrbase/base/ZyrStrToValue.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "zyrbase/platform/CLocaleFormat.h"
#include "zyrbase/platform/MessageBox.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Error numbers (Print_Error_Point); the number itself is not kept.
enum {
  kErrOperatorWithoutOperand = 1,  // "*", "/", "^" or "%" where an operand is expected
  kErrFactorialWithoutOperand = 2,
  kErrNameAfterOperand = 3,        // "2SIN30", "2PHI", "PHI2"
  kErrGroupAfterOperand = 4,       // "2(3)"
  kErrCloseWithoutOperand = 5,     // "()", "(3)2"
  kErrNotANumber = 6,              // a number text that does not convert whole ("--5", "1.2.3")
  kErrUnknownName = 7,
  kErrFunctionWithoutOperand = 8,  // two function tokens in a row ("SQRT SQRT 16")
  kErrEndWithoutOperand = 9,       // "3+", "3E"
  kErrDivideByZero = 10,
  kErrUnmatchedClose = 11,         // "2+3)*2"
  kErrMissingClose = 12,           // "(2+3"
  kErrTooDeep = 13,                // groups nested deeper than kMaxGroupDepth
  kErrDigitsAfterFactorial = 14,   // "5!3", "5! 3"
};

// Each group is evaluated by recursion: deeper nesting is refused rather than exhausting the
// stack.
constexpr int kMaxGroupDepth = 1000;

// Levels of Change_Equation open on this thread: one per open group below the first, so the
// limit holds for the constructor and for a direct caller of Change_Equation alike.
thread_local int t_nLevels = 0;

struct LevelGuard {
  LevelGuard() { ++t_nLevels; }
  ~LevelGuard() { --t_nLevels; }
  LevelGuard(const LevelGuard&) = delete;
  LevelGuard& operator=(const LevelGuard&) = delete;
};

bool isPrefixToken(char c) { return (c >= 1 && c <= 15) || c == 21 || c == '!'; }

// The functions and the factorial: their token's value is the sign of their result.
bool isSignedPrefixToken(char c) { return (c >= 2 && c <= 15) || c == '!'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text as the scan reads it. Only ASCII letters change, so the host's locale never decides
// what a name is (a Turkish one keeps "i").
std::string upperAscii(const char* pszText) {
  std::string text(pszText ? pszText : "");
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

struct FunctionName {
  const char* name;
  int code;
};

// Tested in this order, each as a prefix at the position.
constexpr FunctionName kFunctionNames[] = {
    {"SQRT", 2}, {"SINH", 9}, {"SIN", 3},    {"COSH", 10}, {"COS", 4},  {"TAN", 5},   {"ATAN", 7},
    {"ACOS", 8}, {"COTAN", 11}, {"DEG", 12}, {"RAD", 13},  {"LOG10", 15}, {"LOG", 14},
};

}  // namespace

CZyrStrToValue::CZyrStrToValue(const char* pszText, double& dOut) : m_bError(0), m_dValue(0.0), m_pEquation(pszText) {
  dOut = 0.0;
  if (!pszText || !*pszText) return;

  // The scan works on an upper-cased copy: the caller's text may be a constant.
  const std::string text = upperAscii(pszText);

  const int nResult = Change_Equation(text.c_str());
  // A ")" that closes the outermost level has no "(" to match.
  if (!m_bError && nResult != 1) Print_Error_Point(kErrUnmatchedClose);
  dOut = m_bError ? 0.0 : m_dValue;
}

CZyrStrToValue::CZyrStrToValue(const char* pszText, int& nOut) : m_bError(0), m_dValue(0.0), m_pEquation(pszText) {
  double dValue = 0.0;
  CZyrStrToValue evaluator(pszText, dValue);
  // Truncation toward zero; a value outside the int range (or not a number) gives 0.
  nOut = (dValue > double(INT_MIN) - 1.0 && dValue < double(INT_MAX) + 1.0) ? static_cast<int>(dValue) : 0;
}

CZyrStrToValue::CZyrStrToValue(CString strText, double& dOut) : m_bError(0), m_dValue(0.0), m_pEquation(nullptr) {
  CZyrStrToValue evaluator(strText.GetString(), dOut);
}

CZyrStrToValue::CZyrStrToValue(CString strText, int& nOut) : m_bError(0), m_dValue(0.0), m_pEquation(nullptr) {
  CZyrStrToValue evaluator(strText.GetString(), nOut);
}

CZyrStrToValue::CZyrStrToValue(const CZyrStrToValue& other)
    : m_bError(other.m_bError), m_dValue(other.m_dValue), m_pEquation(other.m_pEquation) {}

CZyrStrToValue& CZyrStrToValue::operator=(const CZyrStrToValue& other) {
  m_bError = other.m_bError;
  m_dValue = other.m_dValue;
  m_pEquation = other.m_pEquation;
  return *this;
}

CZyrStrToValue::~CZyrStrToValue() {}

int CZyrStrToValue::Change_Equation(const char* pszText) {
  if (!pszText) pszText = "";
  const LevelGuard level;
  if (t_nLevels > kMaxGroupDepth + 1) {
    Print_Error_Point(kErrTooDeep);
    return 0;
  }
  CArray<UNIT_TOKEN, UNIT_TOKEN> tokens;
  // The pending operand: the text of a number (with its sign), or the value of a group
  // (carried as a double, not as text) with the sign written before it.
  std::string number;
  bool bPending = false;
  bool bGroup = false;
  double dGroup = 0.0;
  // PHI and "!" finish the pending operand: digits after them are an error (its number), not
  // more digits of it (PHI stands for the text "1").
  int nFinished = 0;

  auto addToken = [&tokens](char cOperator, double dValue) {
    UNIT_TOKEN token;
    token.cOperator = cOperator;
    token.dValue = dValue;
    tokens.Add(token);
  };
  // The value of the pending operand; a number text that does not convert whole is an error.
  auto takeOperand = [&](double& dValue) -> bool {
    if (bGroup) {
      dValue = (number == "-") ? -dGroup : dGroup;
    } else {
      char* end = nullptr;
      dValue = zyr::strToDouble(number.c_str(), &end);
      if (number.empty() || end != number.c_str() + number.size()) {
        Print_Error_Point(kErrNotANumber);
        return false;
      }
    }
    number.clear();
    bPending = false;
    bGroup = false;
    nFinished = 0;
    return true;
  };

  // A single sign at the front of the pending operand's text, taken out of it: -1.0 for "-",
  // 1.0 for "+" or none. Two signs stay, for the operand to refuse.
  auto takeSign = [&number]() -> double {
    if (number.empty() || (number[0] != '-' && number[0] != '+')) return 1.0;
    if (number.size() > 1 && (number[1] == '-' || number[1] == '+')) return 1.0;
    const double dSign = number[0] == '-' ? -1.0 : 1.0;
    number.erase(0, 1);
    return dSign;
  };

  const int nLength = static_cast<int>(std::strlen(pszText));
  for (int i = 0; i < nLength; ++i) {
    const char c = pszText[i];
    if (c == ' ') continue;

    if (isDigit(c) || c == '.') {
      // Digits cannot continue the value of a group.
      if (bGroup) {
        Print_Error_Point(kErrCloseWithoutOperand);
        return 0;
      }
      if (nFinished) {
        Print_Error_Point(nFinished);
        return 0;
      }
      number += c;
      bPending = true;
    } else if ((c == '+' || c == '-') && !bPending) {
      number += c;  // a sign of the next operand
    } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '%') {
      if (!bPending) {
        Print_Error_Point(kErrOperatorWithoutOperand);
        return 0;
      }
      double dValue = 0.0;
      if (!takeOperand(dValue)) return 0;
      addToken(c, dValue);
    } else if (c == 'E' && bPending) {
      // Exponent marker; "EXP" is the same as "E". The digits after it are the power of ten.
      if (i + 2 < nLength && pszText[i + 1] == 'X' && pszText[i + 2] == 'P') i += 2;
      double dValue = 0.0;
      if (!takeOperand(dValue)) return 0;
      addToken(21, dValue);
    } else if (c == '!') {
      if (!bPending) {
        Print_Error_Point(kErrFactorialWithoutOperand);
        return 0;
      }
      // The pending operand becomes the factorial's operand; a sign written before it is the
      // sign of the result ("-5!" is -120, not the factorial of -5).
      addToken('!', takeSign());
      nFinished = kErrDigitsAfterFactorial;
    } else if (c == 'P' && i + 2 < nLength && pszText[i + 1] == 'H' && pszText[i + 2] == 'I') {
      if (bPending || (i + 3 < nLength && isDigit(pszText[i + 3]))) {
        Print_Error_Point(kErrNameAfterOperand);
        return 0;
      }
      addToken(1, 1.0);
      number += '1';  // PHI multiplies its operand, 1 with the sign already written
      bPending = true;
      nFinished = kErrNameAfterOperand;
      i += 2;
    } else if (c == '(') {
      if (bPending) {
        Print_Error_Point(kErrGroupAfterOperand);
        return 0;
      }
      const int nConsumed = Change_Equation(pszText + i + 1);
      if (nConsumed == 0) return 0;
      // The inner level ended with the text, not with its ")".
      if (nConsumed == 1) {
        Print_Error_Point(kErrMissingClose);
        return 0;
      }
      if (number.size() > 1) {
        Print_Error_Point(kErrNotANumber);
        return 0;
      }
      dGroup = m_dValue;
      bGroup = true;
      bPending = true;
      i += nConsumed;  // the loop steps past the ")"
    } else if (c == ')') {
      if (!bPending || (i + 1 < nLength && isDigit(pszText[i + 1]))) {
        Print_Error_Point(kErrCloseWithoutOperand);
        return 0;
      }
      double dValue = 0.0;
      if (!takeOperand(dValue)) return 0;
      addToken('_', dValue);
      m_dValue = Clac_Function(tokens);
      if (m_bError) return 0;
      return i + 1;
    } else {
      int nSkip = 0;
      const int nCode = IsSingleEq(pszText + i, nSkip);
      if (nCode == 0) {
        Print_Error_Point(kErrUnknownName);
        return 0;
      }
      if (bPending) {
        Print_Error_Point(kErrNameAfterOperand);
        return 0;
      }
      i += nSkip;
      // A sign before the name is the sign of the function's result ("-COS(60)" is -0.5).
      addToken(static_cast<char>(nCode), takeSign());
    }
  }

  if (!bPending) {
    if (nLength > 0) {
      Print_Error_Point(kErrEndWithoutOperand);
      return 0;
    }
  } else {
    double dValue = 0.0;
    if (!takeOperand(dValue)) return 0;
    addToken('_', dValue);
  }
  m_dValue = Clac_Function(tokens);
  if (m_bError) return 0;
  return 1;
}

double CZyrStrToValue::Clac_Function(CArray<UNIT_TOKEN, UNIT_TOKEN>& tokens) {
  if (tokens.GetSize() == 0) return 0.0;
  if (tokens.GetSize() == 1) {
    const double dValue = tokens[0].dValue;
    tokens.RemoveAll();
    return dValue;
  }

  // Functions, PHI, exponent markers and factorials apply to the token after them; a function
  // or factorial token carries the sign of its result.
  for (int i = 0; i < tokens.GetSize(); ++i) {
    if (isPrefixToken(tokens[i].cOperator) && i + 1 < tokens.GetSize()) {
      const char cOperator = tokens[i].cOperator;
      double dValue = Calc_1(cOperator, tokens[i].dValue, tokens[i + 1].dValue);
      if (isSignedPrefixToken(cOperator) && tokens[i].dValue < 0.0) dValue = -dValue;
      tokens[i + 1].dValue = dValue;
      tokens.RemoveAt(i);
    }
  }

  // Operators of one pass are applied left to right; the walk stays where a token was removed.
  static const char* const kPasses[] = {"^", "*/", "%", "+-"};
  for (const char* pass : kPasses) {
    int i = 0;
    while (i + 1 < tokens.GetSize()) {
      if (std::strchr(pass, tokens[i].cOperator) != nullptr && tokens[i].cOperator != 0) {
        tokens[i + 1].dValue = Calc_1(tokens[i].cOperator, tokens[i].dValue, tokens[i + 1].dValue);
        tokens.RemoveAt(i);
      } else {
        ++i;
      }
    }
  }

  double dValue = 0.0;
  if (tokens.GetSize() == 1) {
    dValue = tokens[0].dValue;
  } else {
    // Two function tokens stood in a row: the first took the second as its operand.
    Print_Error_Point(kErrFunctionWithoutOperand);
  }
  tokens.RemoveAll();
  return dValue;
}

double CZyrStrToValue::Calc_1(char cOperator, double a, double b) {
  switch (cOperator) {
    case 1: return kPi * b;
    case 2: return std::sqrt(b);
    case 3: return std::sin(b * kPi / 180.0);
    case 4: return std::cos(b * kPi / 180.0);
    case 5: return std::tan(b * kPi / 180.0);
    // The inverse functions take a ratio and answer radians.
    case 7: return std::atan(b);
    case 8: return std::acos(b);
    case 9: return std::sinh(b * kPi / 180.0);
    case 10: return std::cosh(b * kPi / 180.0);
    // Cotangent of an angle in degrees, like TAN.
    case 11: return 1.0 / std::tan(b * kPi / 180.0);
    case 12: return b / kPi * 180.0;
    case 13: return b * kPi / 180.0;
    case 14: return std::log(b);
    case 15: return std::log10(b);
    case 21: {
      // Zero times any power of ten, also one beyond the double range ("0E400"), is zero.
      if (a == 0.0) return a;
      const double dPower = std::pow(10.0, b);
      if (std::isnormal(dPower)) return a * dPower;
      // A power of ten beyond the double range (or below its normal range) is applied in two
      // halves, so a mantissa that brings the value back keeps it: "0.001E311" is 1e308, not
      // infinity.
      const double dHalf = std::trunc(b / 2.0);
      return a * std::pow(10.0, dHalf) * std::pow(10.0, b - dHalf);
    }
    case '!': return Factorial(b);
    case '^': return std::pow(a, b);
    case '*': return a * b;
    case '/':
    case '%':
      if (b == 0.0) {
        // A remainder by zero is a division by zero too. Shown once per evaluation; the
        // evaluation then fails.
        if (!m_bError) {
          CString strMessage;
          // The text as it is evaluated, in upper case.
          strMessage.Format("Devide by Zero %s", upperAscii(m_pEquation).c_str());
          AfxMessageBox(strMessage, MB_OK);
        }
        Print_Error_Point(kErrDivideByZero);
        return 0.0;
      }
      return cOperator == '/' ? a / b : std::fmod(a, b);
    case '+': return a + b;
    case '-': return a - b;
    default: return 0.0;
  }
}

int CZyrStrToValue::IsSingleEq(const char* pszPos, int& nSkip) {
  nSkip = 0;
  if (!pszPos) return 0;
  for (const FunctionName& f : kFunctionNames) {
    const size_t n = std::strlen(f.name);
    if (std::strncmp(pszPos, f.name, n) == 0) {
      nSkip = static_cast<int>(n) - 1;
      return f.code;
    }
  }
  return 0;
}

double CZyrStrToValue::Factorial(double x) {
  if (std::isnan(x)) return x;
  if (x < 2.0) return 1.0;
  // 171! and above exceed the double range; stop before a loop of that length.
  if (x >= 171.0) return HUGE_VAL;
  const double n = std::trunc(x);
  double dResult = n;
  for (double k = n - 1.0; k >= 2.0; k -= 1.0) dResult *= k;
  return dResult;
}

void CZyrStrToValue::Print_Error_Point(int /*nError*/) { m_bError = 1; }
