// Parser: set-up, the input kinds, text preparation and the read-back of results; MyParser.
#include "zyrbase/parser/Zyr_Parser.h"

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

// Every occurrence of from in text, left to right, becomes to; true when there was one. A
// short text is edited in place (no allocation while it fits), a long one rebuilt once.
bool replaceAll(std::string& text, std::string_view from, std::string_view to) {
  size_t at = text.find(from);
  if (at == std::string::npos) return false;
  if (text.size() <= 256) {
    for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return true;
  }
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  size_t pos = 0;
  for (; at != std::string::npos; at = text.find(from, pos)) {
    out.append(text, pos, at - pos);
    out.append(to);
    pos = at + from.size();
  }
  out.append(text, pos, std::string::npos);
  text.swap(out);
  return true;
}

bool isTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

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
  // Double mode again on every way out, an allocation failing part way included: the next
  // parse of a double kind must not read its integer literals as integers.
  struct DoubleModeAgain {
    Parser& parser;
    bool bIntMode;
    ~DoubleModeAgain() {
      if (bIntMode) parser.m_bDoubleMode = 1;
    }
  } again{*this, intMode};
  if (intMode) m_bDoubleMode = 0;
  text = PrepareText(std::move(text));
  if (repeat == kRepeated) SetRepeatIteration();
  if (repeat == kCumulative) SetCumulativeIteration();
  const int wordLength = int(std::strlen(word));
  CString line;
  char* at = line.GetBufferSetLength(wordLength + 1 + text.GetLength());
  std::memcpy(at, word, size_t(wordLength));
  at[wordLength] = ' ';
  std::memcpy(at + wordLength + 1, text.str().data(), size_t(text.GetLength()));
  return Parse(std::move(line));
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
  out.SetSize(m_cmdResult.GetCount());
  INT* at = out.GetData();
  for (VMArguement* a = m_cmdResult.First(); a; a = m_cmdResult.Next()) *at++ = static_cast<INT>(a->GetIntValue());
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
  values.SetSize(3 * m_cmdResult.GetCount());
  double* at = values.GetData();
  for (VMArguement* a = m_cmdResult.First(); a; a = m_cmdResult.Next(), at += 3) a->GetPoint(at[0], at[1], at[2]);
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
  values.SetSize(m_cmdResult.GetCount());
  double* at = values.GetData();
  for (VMArguement* a = m_cmdResult.First(); a; a = m_cmdResult.Next()) *at++ = a->GetDoubleValue();
}

// Upper case; every BY and TO outside the names SQRT, TAN and ATAN becomes a range keyword
// between two "#"; then blanks between values become commas, an empty argument becomes 0,
// adjacent bracketed groups get a comma and a trailing comma goes. The work runs on plain
// bytes: every entry point pays for it once per call.
CString Parser::PrepareText(CString text) {
  std::string in = text.str();
  bool hasS = false, hasT = false, hasB = false, hasUnderscore = false;
  for (char& c : in) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    hasS = hasS || c == 'S';
    hasT = hasT || c == 'T';
    hasB = hasB || c == 'B';
    hasUnderscore = hasUnderscore || c == '_';
  }
  // The replacements in their order; a step runs only when its text can be there, from the
  // input or from an earlier step. Room for the keywords first: one allocation, not one each.
  if (hasS || hasT || hasB) in.reserve(in.size() + 32);
  const bool sqrt = hasS && replaceAll(in, "SQRT", "__SQRR");
  const bool tan = hasT && replaceAll(in, "TAN", "__RRAN");
  const bool atan = hasT && replaceAll(in, "ATAN", "__ARAN");
  const bool by = hasB && replaceAll(in, "BY", "B_Y#");
  const bool to = hasT && replaceAll(in, "TO", "T_O#");
  if (by || (hasB && hasUnderscore)) replaceAll(in, "B_Y#", "#__ARG_BY__#");
  if (to || (hasT && hasUnderscore)) replaceAll(in, "T_O#", "#__ARG_TO__#");
  if (sqrt || hasUnderscore) replaceAll(in, "__SQRR", "SQRT");
  if (tan || hasUnderscore) replaceAll(in, "__RRAN", "TAN");
  if (atan || hasUnderscore) replaceAll(in, "__ARAN", "ATAN");
  size_t n = in.size();
  while (n > 0 && isTrailingSpace(in[n - 1])) --n;

  // Each character gives at most two. s: 1 after a value character, 2 after blanks that
  // followed one, 3 after a comma, 4 after "]", 5 after "[", 6 after "#".
  char small[128];
  std::string large;
  if (2 * n > sizeof small) large.resize(2 * n);
  char* const first = 2 * n > sizeof small ? large.data() : small;
  char* out = first;
  int s = 0;
  for (size_t k = 0; k < n; ++k) {
    const char c = in[k];
    switch (c) {
      case '\t':
      case '\n':
      case '\r':
        break;
      case ' ':
        if (s == 1) s = 2;
        break;
      case '#':
        *out++ = '#';
        s = 6;
        break;
      case ',':
        if (s == 3) *out++ = '0';
        *out++ = ',';
        s = 3;
        break;
      case '[':
        if (s == 4) *out++ = ',';
        *out++ = '[';
        s = 5;
        break;
      case ']':
        *out++ = ']';
        s = 4;
        break;
      default:
        if (s == 2) *out++ = ',';
        *out++ = c;
        s = 1;
        break;
    }
  }
  if (out > first && out[-1] == ',') out[-1] = ' ';
  return CString(first, int(out - first));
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
