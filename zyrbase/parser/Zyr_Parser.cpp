// Parser: set-up, the input kinds, text preparation and the read-back of results; MyParser.
#include "zyrbase/parser/Zyr_Parser.h"

#include <type_traits>

#include "zyrbase/platform/ZyrAssert.h"

namespace {

const char kGetPosition[] = "__GET_POSITION__";
const char kNumberInput[] = "__NUMBER_INPUT__";
const char kGet2Number[] = "__GET_2NUMBER__";
const char kIntNumberInput[] = "__I_NUMBER_INPUT__";
const char kGridInput[] = "__GRID_INPUT__";
const char kEqGridInput[] = "__EQGRID_INPUT__";
const char kCommandLine[] = "__COMMAND_LINE__";
const char kRecordInput[] = "__RECORD_INPUT__";
const char kNodeListInput[] = "__NODE_LIST_INPUT__";
const char kIntsByToList[] = "__GET_INTS_BYTO_LIST__";
const char kPositionXyzList[] = "__GET_POSITIONXYZ_LIST__";

constexpr int kRepeatAsSet = -1;
constexpr int kCumulative = 0;
constexpr int kRepeated = 1;

constexpr int kTokenAgrError = 266;
constexpr int kTokenBlankArg = 267;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parser

Parser::Parser() : m_bRepeatIteration(1), m_bDoubleMode(1), m_nPositionMode(0) {
  m_Lexer.Create(this, &m_SymbolTable);
  SetRepeatIteration();
}

Parser::~Parser() {
  m_cmdResult.Clear();
  m_aRecordInts.RemoveAll();
  m_astrTokens.RemoveAll();
  m_aValues.RemoveAll();
}

void Parser::ReportError(const char* message) { (void)message; }

void Parser::SetPositionMode(int mode) { m_nPositionMode = mode; }

int Parser::Parse(CString text) {
  if (m_bDoubleMode)
    m_Lexer.SetDoubleMode();
  else
    m_Lexer.SetIntMode();
  m_cmdResult.Clear();
  m_cmdWork.Clear();
  m_Lexer.ClearNumbers();
  m_Lexer.ClearStrings();
  m_aRecordInts.RemoveAll();
  m_astrTokens.RemoveAll();
  m_nExpandedValues = 0;
  m_Lexer.SetInputText(text);
  return RunGrammar(*this);
}

int Parser::parseKind(const char* word, CString text, bool intMode, int repeat) {
  ZYR_ASSERT(m_SymbolTable.LookupResWord(word) != nullptr);
  if (intMode) m_bDoubleMode = 0;
  text = PrepareText(text);
  if (repeat == kRepeated) SetRepeatIteration();
  if (repeat == kCumulative) SetCumulativeIteration();
  CString line(word);
  line += ' ';
  line += text;
  const int result = Parse(line);
  if (intMode) m_bDoubleMode = 1;
  return result;
}

int Parser::ParsePosition(CString text) { return parseKind(kGetPosition, text, false, kRepeatAsSet); }

int Parser::ParseNumber(CString text) { return parseKind(kNumberInput, text, false, kRepeatAsSet); }

int Parser::ParseTwoNumbers(CString text) { return parseKind(kGet2Number, text, false, kRepeatAsSet); }

int Parser::ParseIntNumber(CString text) { return parseKind(kIntNumberInput, text, true, kRepeatAsSet); }

int Parser::ParseGridCumulative(CString text) { return parseKind(kGridInput, text, true, kCumulative); }

int Parser::ParseGridRepeated(CString text) { return parseKind(kGridInput, text, true, kRepeated); }

int Parser::ParseEqualGrid(CString text) { return parseKind(kEqGridInput, text, true, kRepeatAsSet); }

int Parser::ParseCommandLine(CString text) { return parseKind(kCommandLine, text, true, kRepeatAsSet); }

// The integers are kept only until the parse starts (the record form does not use them).
int Parser::ParseRecord(CString text, CArray<int, int>& ints) {
  m_aRecordInts.Copy(ints);
  return parseKind(kRecordInput, text, false, kRepeatAsSet);
}

template <class INT>
int Parser::parseIntList(const char* word, CString text, int repeat, CArray<INT, INT>& out) {
  if (!parseKind(word, text, true, repeat)) return 0;
  // An unsigned list takes no negative number: -1 would be stored as 4294967295.
  if constexpr (!std::is_signed_v<INT>) {
    for (VMArguement* a = m_cmdResult.First(); a; a = m_cmdResult.Next())
      if (a->GetIntValue() < 0) return 0;
  }
  out.RemoveAll();
  for (VMArguement* a = m_cmdResult.First(); a; a = m_cmdResult.Next()) out.Add(static_cast<INT>(a->GetIntValue()));
  return 1;
}

int Parser::ParseNodeList(CString text, CArray<unsigned int, unsigned int>& nodes) {
  return parseIntList(kNodeListInput, text, kCumulative, nodes);
}

int Parser::ParseNodeList(CString text, CArray<int, int>& nodes) {
  return parseIntList(kNodeListInput, text, kCumulative, nodes);
}

int Parser::ParseIntsByToList(CString text, CArray<int, int>& values) {
  ZYR_ASSERT(m_SymbolTable.LookupResWord("__ARG_BY__") != nullptr);
  ZYR_ASSERT(m_SymbolTable.LookupResWord("__ARG_TO__") != nullptr);
  return parseIntList(kIntsByToList, text, kRepeatAsSet, values);
}

int Parser::ParsePositionXYZList(CString text, CArray<double, double>& values) {
  if (!parseKind(kPositionXyzList, text, false, kRepeatAsSet)) return 0;
  values.RemoveAll();
  if (!m_cmdResult.IsAllPoints()) return 0;
  for (VMArguement* a = m_cmdResult.First(); a; a = m_cmdResult.Next()) {
    double x = 0.0, y = 0.0, z = 0.0;
    a->GetPoint(x, y, z);
    values.Add(x);
    values.Add(y);
    values.Add(z);
  }
  return 1;
}

int Parser::ParsePositionNOp(CString text, double& x, double& y, double& z, unsigned int& op) {
  if (!parseKind(kGetPosition, text, false, kRepeatAsSet)) return 0;
  op = static_cast<unsigned int>(m_cmdResult.GetOperator());
  return m_cmdResult.GetThreeNumbers(x, y, z);
}

int Parser::GetThreeNumbers(double& x, double& y, double& z) { return m_cmdResult.GetThreeNumbers(x, y, z); }

int Parser::GetTwoNumbers(double& a, double& b) { return m_cmdResult.GetTwoNumbers(a, b); }

int Parser::GetOneDouble(double& d) { return m_cmdResult.GetOneDouble(d); }

int Parser::GetOneInt(int& n) { return m_cmdResult.GetOneInt(n); }

int Parser::AddVariable(const char* name, double value) { return m_SymbolTable.AddVariable(name, value); }

CArray<double, double>& Parser::GetValues() {
  GetValues(m_aValues);
  return m_aValues;
}

void Parser::GetValues(CArray<double, double>& values) {
  values.RemoveAll();
  for (VMArguement* a = m_cmdResult.First(); a; a = m_cmdResult.Next()) values.Add(a->GetDoubleValue());
}

// Upper case; every BY and TO outside the names SQRT, TAN and ATAN becomes a range keyword
// between two "#"; then blanks between values become commas, an empty argument becomes 0,
// adjacent bracketed groups get a comma and a trailing comma goes.
CString Parser::PrepareText(CString text) {
  text.MakeUpper();
  static const char* const kReplacements[][2] = {
      {"SQRT", "__SQRR"}, {"TAN", "__RRAN"}, {"ATAN", "__ARAN"},           {"BY", "B_Y#"},
      {"TO", "T_O#"},     {"B_Y#", "#__ARG_BY__#"}, {"T_O#", "#__ARG_TO__#"}, {"__SQRR", "SQRT"},
      {"__RRAN", "TAN"},  {"__ARAN", "ATAN"},
  };
  for (const auto& r : kReplacements)
    if (text.Find(r[0]) >= 0) text.Replace(r[0], r[1]);
  text.TrimRight();

  // s: 1 after a value character, 2 after blanks that followed one, 3 after a comma, 4 after
  // "]", 5 after "[", 6 after "#".
  CString out;
  int s = 0;
  const int n = text.GetLength();
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    switch (c) {
      case '\t':
      case '\n':
      case '\r':
        break;
      case ' ':
        if (s == 1) s = 2;
        break;
      case '#':
        out += '#';
        s = 6;
        break;
      case ',':
        out += s == 3 ? "0," : ",";
        s = 3;
        break;
      case '[':
        out += s == 4 ? ",[" : "[";
        s = 5;
        break;
      case ']':
        out += ']';
        s = 4;
        break;
      default:
        if (s == 2) out += ',';
        out += c;
        s = 1;
        break;
    }
  }
  const int length = out.GetLength();
  if (length > 0 && out[length - 1] == ',') out.SetAt(length - 1, ' ');
  return out;
}

// Tokens go to m_astrTokens (only Parse empties it): the values, each comma, the blank-argument
// word for an empty argument between two commas and the argument-error word after a
// trailing comma. Blanks and brackets separate tokens and leave none of their own.
CString Parser::MarkBlankArguments(CString text) {
  const char* blank = m_SymbolTable.GetResWordName(kTokenBlankArg);
  const char* error = m_SymbolTable.GetResWordName(kTokenAgrError);
  CString token;
  int s = 0;
  const int n = text.GetLength();
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    if (c != ' ' && c != ',' && c != '[' && c != ']') {
      token += c;
      continue;
    }
    if (i == 0) continue;
    if (!token.IsEmpty()) {
      m_astrTokens.Add(token);
      s = 2;
    } else if (s == 1 && c == ',') {
      m_astrTokens.Add(blank ? blank : "BlankKeyWordNotFound");
    }
    if (c == ',') {
      m_astrTokens.Add(",");
      s = 1;
    }
    token.Empty();
  }
  if (!token.IsEmpty()) {
    m_astrTokens.Add(token);
    s = 2;
  }
  if (s == 1) m_astrTokens.Add(error ? error : "ArgErrorKeyWordNotFound");
  CString out;
  for (int i = 0; i < m_astrTokens.GetSize(); ++i) {
    out += m_astrTokens[i];
    out += ' ';
  }
  return out;
}

bool IsSingleChar(const CString& s, char c) { return s.GetLength() == 1 && s[0] == c; }

// ---------------------------------------------------------------------------------------------
// MyParser

MyParser::MyParser() : m_pParser(new Parser) {}

MyParser::~MyParser() {
  if (m_pParser) delete m_pParser;
}
