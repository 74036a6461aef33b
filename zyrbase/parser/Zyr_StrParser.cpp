// CZyr_StrParser: the parsing entry points, the distance-list text, unique names and the
// table of named variables.
#include "zyrbase/parser/Zyr_StrParser.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "zyrbase/parser/Zyr_Parser.h"
#include "zyrbase/platform/LoadOrder.h"
#include "zyrbase/platform/ZyrAssert.h"

// Turns user-entered text into numbers, points and lists, writes a distance list back as text,
// makes unique names and holds a table of named values. Each parsing entry point builds its own
// MyParser, runs one input kind and copies the result out before the parser is destroyed, so no
// parse state passes between calls. The two static arrays are the shared state: a name and its
// value sit at the same index, and AddAllVariables copies them into a parser the caller supplies.
ZYR_LOAD_ORDER(ZYR_LOAD_STRING_PARSER) CStringArray CZyr_StrParser::m_aVarNames;
ZYR_LOAD_ORDER(ZYR_LOAD_STRING_PARSER) CArray<double, double> CZyr_StrParser::m_aVarValues;

namespace {

// The first of base-(Copy1) to base-(Copy101) that names lacks; result holds the last
// candidate tried.
template <class ARRAY>
int makeUniqueName(const ARRAY& names, const CString& base, CString& result) {
  // Returns before result is touched.
  if (base.IsEmpty()) return 0;
  // Built once, so each candidate costs one exact, case-sensitive lookup.
  std::unordered_set<std::string> taken;
  for (int i = 0; i < names.GetSize(); ++i) taken.insert(names[i].str());
  // Base itself is not looked up: with "A-(Copy1)" taken, "A" gives "A-(Copy2)".
  for (int n = 1;; ++n) {
    result.Format("%s-(Copy%d)", base.GetString(), n);
    if (!taken.count(result.str())) return 1;
    // Tested after the lookup, so 101 is still tried before giving up.
    if (n > 100) return 0;
  }
}

}  // namespace

// The read-back decides the result as well as the parse: "@A" parses, but its name reads as
// no number, and the outputs then stay as on a failed parse.
int CZyr_StrParser::GetNumberOfTimes(CString& text, int& n) {
  MyParser parser;
  int value = 0;
  if (!parser.ParseIntNumber(text) || !parser.GetOneInt(value)) {
    n = 0;
    return 0;
  }
  n = value;
  return 1;
}

// A failed parse skips the read-back and leaves n as it was, whereas GetNumberOfTimes zeroes it.
int CZyr_StrParser::GetINumber(CString& text, int& n) {
  MyParser parser;
  return parser.ParseIntNumber(text) && parser.GetOneInt(n) ? 1 : 0;
}

int CZyr_StrParser::GetFloatNumber(CString& text, double& d) {
  MyParser parser;
  return parser.ParseNumber(text) && parser.GetOneDouble(d) ? 1 : 0;
}

int CZyr_StrParser::Get2FloatNumber(CString& text, double& a, double& b) {
  MyParser parser;
  return parser.ParseTwoNumbers(text) && parser.GetTwoNumbers(a, b) ? 1 : 0;
}

int CZyr_StrParser::GetPosition(CString& text, double& x, double& y, double& z) {
  MyParser parser;
  return parser.ParsePosition(text) && parser.GetThreeNumbers(x, y, z) ? 1 : 0;
}

int CZyr_StrParser::GetEQDistance(CString& text, double& x, double& y, double& z) {
  MyParser parser;
  if (parser.ParsePosition(text) && parser.GetThreeNumbers(x, y, z)) return 1;
  // Zeroes the outputs whichever step failed; GetPosition does not.
  x = y = z = 0.0;
  return 0;
}

int CZyr_StrParser::GetDirectionVector(CString& text, double& x, double& y, double& z) {
  return GetEQDistance(text, x, y, z);
}

// On success values is resized to the result count; a failed parse leaves it alone.
int CZyr_StrParser::GetUEDistance(CString& text, CArray<double, double>& values) {
  MyParser parser;
  if (!parser.ParseGridRepeated(text)) return 0;
  parser.GetValues(values);
  return 1;
}

int CZyr_StrParser::GetNodeList(CString& text, CArray<int, int>& nodes) {
  MyParser parser;
  return parser.ParseNodeList(text, nodes);
}

int CZyr_StrParser::GetNodeList(CString& text, CArray<unsigned int, unsigned int>& nodes) {
  MyParser parser;
  return parser.ParseNodeList(text, nodes);
}

int CZyr_StrParser::ParsingPositionXYZList(CString text, CArray<double, double>& values) {
  MyParser parser;
  // The parser empties its output array before checking that every argument is a point, so a local
  // array keeps the caller's values intact on failure.
  CArray<double, double> points;
  if (!parser.ParsePositionXYZList(text, points)) return 0;
  values = std::move(points);
  return 1;
}

int CZyr_StrParser::ParsingCommandLine(CString text) {
  MyParser parser;
  return parser.ParseCommandLine(text);
}

int CZyr_StrParser::ParsingPositionNOp(CString text, double& x, double& y, double& z, unsigned int& op, int mode) {
  ZYR_ASSERT(mode >= 0 && mode <= 2);
  if (mode < 0 || mode > 2) return 0;
  MyParser parser;
  // Must precede the parse, which reads the mode.
  parser.SetPositionMode(mode);
  // op is written once the text is accepted, even if the coordinates then fail to read and 0 is
  // returned.
  return parser.ParsePositionNOp(text, x, y, z, op);
}

int CZyr_StrParser::ParsingListByTo(CString text, CArray<int, int>& values) {
  MyParser parser;
  return parser.ParseIntsByToList(text, values);
}

// Runs of equal values (exact comparison) are written count@value, values with "%.9g",
// items separated by ", ".
CString CZyr_StrParser::ConvtDistArr2DistStr(CArray<double, double>& values) {
  CString text;
  const int n = values.GetSize();
  if (n == 0) return text;
  if (n == 1) {
    text.Format("%.9g", values[0]);
    return text;
  }
  // A run is written when a different value ends it: {1, 1, 2} gives "2@1" at the third value,
  // then ", 2".
  int run = 1;
  double previous = values[0];
  for (int i = 1; i < n; ++i) {
    const double value = values[i];
    const bool last = i == n - 1;
    if (value == previous) {
      ++run;
      // run == n means one run fills the array, so no separator is needed.
      if (last) text.AppendFormat(run == n ? "%d@%.9g" : ", %d@%.9g", run, value);
    } else {
      const char* separator = text.IsEmpty() ? "" : ", ";
      if (run >= 2) {
        text.AppendFormat("%s%d@%.9g", separator, run, previous);
        run = 1;
      } else {
        text.AppendFormat("%s%.9g", separator, previous);
      }
      // No later pass would write a final value that starts its own run.
      if (last) text.AppendFormat(", %.9g", value);
    }
    previous = value;
  }
  return text;
}

int CZyr_StrParser::MakeUniqueName(CStringArray& names, CString base, CString& result) {
  return makeUniqueName(names, base, result);
}

int CZyr_StrParser::MakeUniqueName(CArray<CString, CString&>& names, CString base, CString& result) {
  return makeUniqueName(names, base, result);
}

void CZyr_StrParser::ClearVariables() {
  m_aVarNames.RemoveAll();
  m_aVarValues.RemoveAll();
}

int CZyr_StrParser::AddDoubleVar(char* name, double value) {
  m_aVarNames.Add(CString(name));
  // A name whose value cannot be stored goes again: the tables pair by position, and the next
  // name's value would be taken for it.
  try {
    m_aVarValues.Add(value);
  } catch (...) {
    m_aVarNames.RemoveAt(m_aVarNames.GetUpperBound());
    throw;
  }
  return 1;
}

int CZyr_StrParser::AddAllVariables(MyParser* parser) {
  ZYR_ASSERT(m_aVarNames.GetSize() == m_aVarValues.GetSize());
  ZYR_ASSERT(parser != nullptr);
  // An empty table succeeds even with a null parser.
  if (m_aVarNames.GetSize() == 0) return 1;
  if (!parser) return 0;
  int result = 1;
  const int n = m_aVarNames.GetSize() < m_aVarValues.GetSize() ? m_aVarNames.GetSize() : m_aVarValues.GetSize();
  // A refused name does not stop the loop; the remaining ones are still added.
  for (int i = 0; i < n; ++i)
    if (!parser->AddVariable(m_aVarNames[i].GetString(), m_aVarValues[i])) result = 0;
  return result;
}

// Copies nothing: the variable table is static, so both objects already share it.
CZyr_StrParser& CZyr_StrParser::operator=(const CZyr_StrParser& other) {
  (void)other;
  return *this;
}
