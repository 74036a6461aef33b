// lexer1: rule matching, rule actions and the character source of the input-string scanner.
// Number texts are converted with std::from_chars, so the host's locale never changes them.
#include "zyrbase/parser/Zyr_Lexer1.h"

#include <charconv>
#include <cstring>
#include <system_error>

#include "zyrbase/base/MsgDll.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(unsigned char c) { return isNameStart(c) || isDigit(c); }

size_t digitRun(const unsigned char* p) {
  size_t n = 0;
  while (isDigit(p[n])) ++n;
  return n;
}

// Length of an exponent [eE][+-]?[0-9]+ at p, 0 when there is none.
size_t exponentLength(const unsigned char* p) {
  if (p[0] != 'e' && p[0] != 'E') return 0;
  size_t i = (p[1] == '+' || p[1] == '-') ? 2 : 1;
  const size_t digits = digitRun(p + i);
  return digits ? i + digits : 0;
}

// Rules 6 to 21: the single-character operators "@<#^&!,=+-*/()[]" in this order; 0 for any
// other byte.
constexpr struct OperatorRules {
  int rule[256] = {};
  constexpr OperatorRules() {
    const char operators[] = "@<#^&!,=+-*/()[]";
    for (int i = 0; operators[i]; ++i) rule[static_cast<unsigned char>(operators[i])] = 6 + i;
  }
  constexpr int operator[](unsigned char c) const { return rule[c]; }
} kOperatorRule;

// The rule of the longest match at p (not at the end of the text) and its length. Where two
// rules match the same length the earlier one is taken; the only such ties are the single
// characters, which belong to rules 6 to 25 before the catch-all rule 26.
int matchRule(const unsigned char* p, size_t& length) {
  const unsigned char c = p[0];
  if (isNameStart(c)) {
    length = 1;
    while (isNameChar(p[length])) ++length;
    return 1;
  }
  if (isDigit(c)) {
    const size_t n = digitRun(p);
    if (p[n] == '.') {
      size_t m = n + 1 + digitRun(p + n + 1);
      m += exponentLength(p + m);
      length = m;
      return 3;
    }
    const size_t e = exponentLength(p + n);
    length = n + e;
    return e ? 5 : 2;
  }
  if (c == '.' && isDigit(p[1])) {
    size_t m = 1 + digitRun(p + 1);
    m += exponentLength(p + m);
    length = m;
    return 4;
  }
  length = 1;
  if (const int rule = kOperatorRule[c]) return rule;
  switch (c) {
    case ' ': return 22;
    case '\t': return 23;
    case '\n': return 24;
    case '\r': return 25;
    default: return 26;
  }
}

// For a real literal that is not zero: the power of ten of its leading nonzero digit, so
// that a value out of range is an overflow when it is at least 0 and an underflow below.
// The exponent saturates, so no text overflows the count.
long long leadingPowerOfTen(const char* p, const char* end) {
  constexpr long long kCap = 1000000000LL;
  long long power = 0;
  bool found = false;
  for (; p < end && isDigit(static_cast<unsigned char>(*p)); ++p) {
    if (found)
      power = power < kCap ? power + 1 : power;
    else if (*p != '0')
      found = true;
  }
  if (p < end && *p == '.') {
    ++p;
    for (; p < end && isDigit(static_cast<unsigned char>(*p)); ++p) {
      if (!found) {
        power = power > -kCap ? power - 1 : power;
        if (*p != '0') found = true;
      }
    }
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    long long sign = 1;
    if (p < end && (*p == '+' || *p == '-')) sign = (*p++ == '-') ? -1 : 1;
    long long e = 0;
    for (; p < end && isDigit(static_cast<unsigned char>(*p)); ++p) e = e < kCap ? e * 10 + (*p - '0') : e;
    power += sign * e;
  }
  return power;
}

}  // namespace

lexer1::lexer1() : m_bDoubleMode(false), m_pszInput(nullptr), m_pszCurrent(nullptr), m_pSymbolTable(nullptr) {}

lexer1::~lexer1() {
  if (m_pszInput != m_szSmallInput) delete[] m_pszInput;
}

bool lexer1::Create(Parser* pParser, SymbolTable* pSymbolTable) {
  ZYR_ASSERT(pParser != NULL);
  ZYR_ASSERT(pSymbolTable != NULL);
  if (pSymbolTable) m_pSymbolTable = pSymbolTable;
  return pParser != nullptr && pSymbolTable != nullptr;
}

void lexer1::SetInputText(const CString& text) {
  const size_t n = size_t(text.GetLength());
  if (n + 2 <= SMALL_INPUT) {
    if (m_pszInput != m_szSmallInput) delete[] m_pszInput;
    m_pszInput = m_szSmallInput;
    m_nInputCapacity = SMALL_INPUT;
  } else if (m_pszInput == m_szSmallInput || !m_pszInput || m_nInputCapacity < n + 2) {
    char* p = new char[n + 2];
    if (m_pszInput != m_szSmallInput) delete[] m_pszInput;
    m_pszInput = p;
    m_nInputCapacity = n + 2;
  }
  std::memcpy(m_pszInput, text.GetString(), n);
  m_pszInput[n] = ' ';
  m_pszInput[n + 1] = '\0';
  m_pszCurrent = m_pszInput;
  m_pszToken = m_pszInput;
  m_nTokenLength = 0;
  m_Value = TagTokenValue();
}

int lexer1::ReadChar() {
  if (!m_pszCurrent || *m_pszCurrent == '\0') return -1;
  return static_cast<unsigned char>(*m_pszCurrent++);
}

int lexer1::yylex(TagTokenValue& value) {
  for (;;) {
    m_Value = TagTokenValue();
    if (!m_pszCurrent || *m_pszCurrent == '\0') {
      value = m_Value;
      return ZYR_TOKEN_END;
    }
    size_t length = 0;
    const int rule = matchRule(reinterpret_cast<const unsigned char*>(m_pszCurrent), length);
    m_pszToken = m_pszCurrent;
    m_nTokenLength = length;
    m_pszCurrent += length;
    const int token = ScanRuleAction(rule);
    if (token != NO_TOKEN) {
      value = m_Value;
      return token;
    }
  }
}

void lexer1::ClearNumbers() {
  if (m_pSymbolTable) m_pSymbolTable->ClearNumbers();
}

void lexer1::ClearStrings() {
  if (m_pSymbolTable) m_pSymbolTable->ClearStrings();
}

void lexer1::ReportError(CString message) { (void)message; }

int lexer1::ScanRuleAction(int rule) {
  if (!m_pszToken || m_nTokenLength == 0) return NO_TOKEN;  // no token text yet
  if (rule == 1) return nameAction();
  if (rule == 2) return integerAction();
  if (rule >= 3 && rule <= 5) return realAction();
  if (rule >= 6 && rule <= 21) return static_cast<unsigned char>(m_pszToken[0]);
  if (rule == 26) return static_cast<signed char>(m_pszToken[0]);
  return NO_TOKEN;  // blanks, TAB, LF, CR
}

int lexer1::installNumber(double d) {
  if (!m_pSymbolTable) return ZYR_TOKEN_FAIL;
  TagNumberNode* node = m_pSymbolTable->InstallDouble(d);
  if (!node) return ZYR_TOKEN_FAIL;
  m_Value.pNumber = node;
  return ZYR_TOKEN_NUMBER;
}

// A reserved word (exact case), a function, a constant (any case), else a plain name.
int lexer1::nameAction() {
  if (!m_pSymbolTable) return ZYR_TOKEN_FAIL;
  const char* text = CMsgDll::ConvertA2W(m_pszToken);
  if (const TagResWordNode* word = m_pSymbolTable->LookupResWord(text, m_nTokenLength)) return word->m_nToken;
  if (const TagSymbolNode* fn = m_pSymbolTable->LookupFunction(text, m_nTokenLength)) {
    m_Value.pFunction = fn;
    return ZYR_TOKEN_FUNCTION;
  }
  if (const TagSymbolNode* constant = m_pSymbolTable->LookupConstant(text, m_nTokenLength))
    return installNumber(constant->m_dValue);
  // A name that finds no room fails the parse: dropping it would let the parse read another text.
  TagStringNode* node = m_pSymbolTable->InstallString(text, m_nTokenLength);
  if (!node) return ZYR_TOKEN_FAIL;
  m_Value.pString = node;
  return ZYR_TOKEN_STRING;
}

// Digits only: an integer node in integer mode, a double node in double mode. A value that
// its type cannot hold fails the parse.
int lexer1::integerAction() {
  if (!m_pSymbolTable) return ZYR_TOKEN_FAIL;
  const char* first = CMsgDll::ConvertA2W(m_pszToken);
  const char* last = first + m_nTokenLength;
  if (!m_bDoubleMode) {
    int n = 0;
    if (std::from_chars(first, last, n).ec != std::errc()) {
      ReportError("Number too big");
      return ZYR_TOKEN_FAIL;
    }
    TagNumberNode* node = m_pSymbolTable->InstallInt(n);
    if (!node) return ZYR_TOKEN_FAIL;
    m_Value.pNumber = node;
    return ZYR_TOKEN_NUMBER;
  }
  // Up to 15 digits the value is an integer that a double holds exactly, as the conversion
  // of the text would give it.
  if (m_nTokenLength <= 15) {
    long long n = 0;
    for (const char* p = first; p < last; ++p) n = n * 10 + (*p - '0');
    return installNumber(double(n));
  }
  double d = 0.0;
  if (std::from_chars(first, last, d).ec != std::errc()) {
    ReportError("Number too big");
    return ZYR_TOKEN_FAIL;
  }
  return installNumber(d);
}

// A double node in either mode. A value too small for a double reads as 0; one too large
// fails the parse.
int lexer1::realAction() {
  const char* first = m_pszToken;
  const char* last = first + m_nTokenLength;
  double d = 0.0;
  const std::from_chars_result r = std::from_chars(first, last, d);
  if (r.ec == std::errc::result_out_of_range) {
    if (leadingPowerOfTen(first, last) >= 0) {
      ReportError("Number too big");
      return ZYR_TOKEN_FAIL;
    }
    d = 0.0;
  } else if (r.ec != std::errc()) {
    return ZYR_TOKEN_FAIL;  // the rules admit no such text
  }
  return installNumber(d);
}
