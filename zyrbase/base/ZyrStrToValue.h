// CZyrStrToValue: evaluates an arithmetic expression written in a string ("2*PHI*0.5",
// "SQRT(3)/2", "1.5E3") into a double or an int in one constructor call.
#pragma once

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

// One token of a level: an operator (or function) code and the operand before it.
// Codes: 1 PHI, 2 to 15 functions, 21 exponent marker, '!' factorial, '^' '*' '/' '%' '+' '-'
// operators between two operands, '_' the last operand of the level. A function or factorial
// token holds the sign of its result (1.0 or -1.0), written before the name or the operand.
struct UNIT_TOKEN {
  char cOperator;
  double dValue;
};

class ZYRBASE_API CZyrStrToValue {
 public:
  // Evaluates the text; out := the value, or 0 when the text is malformed (m_bError 1).
  // The caller's text is read only.
  CZyrStrToValue(const char* pszText, double& dOut);
  // As above, truncated toward zero (0 when the value does not fit an int).
  CZyrStrToValue(const char* pszText, int& nOut);
  CZyrStrToValue(CString strText, double& dOut);
  CZyrStrToValue(CString strText, int& nOut);
  CZyrStrToValue(const CZyrStrToValue& other);
  CZyrStrToValue& operator=(const CZyrStrToValue& other);
  virtual ~CZyrStrToValue();

  // Evaluates one level of upper-case text into m_dValue. Answers 1 when the text ended,
  // the number of characters consumed through ")" when a ")" ended the level, 0 on an error.
  int Change_Equation(const char* pszText);
  // Reduces a level's token list (consumed) to its value.
  double Clac_Function(CArray<UNIT_TOKEN, UNIT_TOKEN>& tokens);
  double Calc_1(char cOperator, double a, double b);
  // The function code of the name at the position (0 when none); skip := its length - 1.
  int IsSingleEq(const char* pszPos, int& nSkip);
  double Factorial(double x);
  void Print_Error_Point(int nError);

  int m_bError;
  double m_dValue;
  const char* m_pEquation;  // the caller's text, for the division-by-zero message
};
