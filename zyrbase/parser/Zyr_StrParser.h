// CZyr_StrParser: the exported front door of the input-string parser. Each parsing operation
// builds a parser for the one call, runs one input kind over a copy of the text, reads the
// result back and destroys the parser. Results are 1 for success and 0 for failure; text
// arguments are never changed. The class also keeps the process-wide table of named variables
// (callers that change it from several threads must serialise those calls).
#pragma once

#include "zyrbase/parser/Zyr_SyntaxErrorSink.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/CStringArray.h"
#include "zyrbase/platform/Export.h"

class MyParser;

class ZYRBASE_API CZyr_StrParser {
 public:
  // An integer (a double cut toward zero; the empty text 0). On failure n = 0.
  static int GetNumberOfTimes(CString& text, int& n);
  // The same; on failure n is unchanged.
  static int GetINumber(CString& text, int& n);
  // A number (the empty text 0.0); on failure d is unchanged.
  static int GetFloatNumber(CString& text, double& d);
  // One or two numbers, a missing second one 0.0; on failure a and b are unchanged.
  static int Get2FloatNumber(CString& text, double& a, double& b);
  // A position, plain, "@" relative or "<" polar; missing values 0.0. On failure (also when
  // the position holds a name) x, y, z are unchanged.
  static int GetPosition(CString& text, double& x, double& y, double& z);
  // As GetPosition; on failure x = y = z = 0.0.
  static int GetEQDistance(CString& text, double& x, double& y, double& z);
  static int GetDirectionVector(CString& text, double& x, double& y, double& z);
  // Distances with count@value repetitions expanded (the empty text gives 0.0).
  static int GetUEDistance(CString& text, CArray<double, double>& values);
  // Node numbers with "from TO to BY step" ranges expanded.
  static int GetNodeList(CString& text, CArray<int, int>& nodes);
  // The same; a negative number is refused.
  static int GetNodeList(CString& text, CArray<unsigned int, unsigned int>& nodes);
  // x, y and z of every bracketed point "[x y z]".
  static int ParsingPositionXYZList(CString text, CArray<double, double>& values);
  // 1 when the text is a valid command line.
  static int ParsingCommandLine(CString text);
  // A position read in mode 0 (x y z), 1 (relative) or 2 (radius angle); op the operator code.
  // Another mode is refused (outputs unchanged).
  static int ParsingPositionNOp(CString text, double& x, double& y, double& z, unsigned int& op, int mode);
  // Integers with ranges expanded.
  static int ParsingListByTo(CString text, CArray<int, int>& values);

  // The values in the repeat notation that GetUEDistance reads ("1, 2@2.5").
  static CString ConvtDistArr2DistStr(CArray<double, double>& values);
  // The first of base-(Copy1) to base-(Copy101) not in names.
  static int MakeUniqueName(CStringArray& names, CString base, CString& result);
  static int MakeUniqueName(CArray<CString, CString&>& names, CString base, CString& result);

  static void ClearVariables();
  static int AddDoubleVar(char* name, double value);
  // Adds every variable of the table to the parser; 0 when one was refused.
  static int AddAllVariables(MyParser* parser);

  CZyr_StrParser& operator=(const CZyr_StrParser& other);

  static CStringArray m_aVarNames;
  static CArray<double, double> m_aVarValues;
};
