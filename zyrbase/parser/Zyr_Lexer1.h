// lexer1: the scanner of the input-string parser. It turns one input text into tokens
// (numbers, names, single-character operators), resolves names in the parser's symbol table
// and hands a value node with each NUMBER, STRING and FUNCTION token.
//
// Written by hand with the rules of a table-driven scanner: longest match, the earlier rule
// winning between matches of equal length.
//
//   1  name       [A-Za-z_][A-Za-z0-9_]*
//   2  integer    [0-9]+
//   3  real       [0-9]+ "." [0-9]* exponent?
//   4  real       "." [0-9]+ exponent?
//   5  real       [0-9]+ exponent                 exponent: [eE][+-]?[0-9]+
//   6-21          one of @ < # ^ & ! , = + - * / ( ) [ ]   -> the character's code
//   22-25         blank, TAB, LF, CR                  -> no token
//   26            any other byte (a lone "." too)     -> the byte as a signed char
//
// So 12e is 12 then the name e, 1..2 is 1. then .2, and a byte 0xB0 is the token -80 (the
// grammar layer turns negative codes into its invalid token).
//
// The grammar layer calls yylex(value) for each token: the code is the result, and the node
// of a NUMBER, STRING or FUNCTION token is written into value.
#pragma once

#include <cstddef>

#include "zyrbase/parser/Zyr_SymbolTable.h"
#include "zyrbase/platform/CString.h"

class Parser;

// Token codes shared with the grammar. 257 to 271 are the reserved words (their codes come
// from the symbol table); single characters are their own code.
enum {
  ZYR_TOKEN_END = 0,
  ZYR_TOKEN_NUMBER = 272,
  ZYR_TOKEN_STRING = 273,
  ZYR_TOKEN_FUNCTION = 274,
  // A token whose value could not be made: no room for another node in this parse, or a
  // literal outside the range of its type. No production accepts it, so the parse fails.
  ZYR_TOKEN_FAIL = 275
};

// The value handed with a token; only the member of the token's kind is set, the others null.
struct TagTokenValue {
  TagNumberNode* pNumber = nullptr;         // NUMBER: kind 1 or 2
  TagStringNode* pString = nullptr;         // STRING: the name's text
  const TagSymbolNode* pFunction = nullptr;  // FUNCTION: the built-in function
};

class lexer1 {
 public:
  // Result of ScanRuleAction for the rules that make no token.
  static constexpr int NO_TOKEN = -1000;

  lexer1();
  lexer1(const lexer1&) = delete;
  lexer1& operator=(const lexer1&) = delete;
  virtual ~lexer1();

  // Both must be non-null; stores the table. False when either is null.
  bool Create(Parser* pParser, SymbolTable* pSymbolTable);
  void SetDoubleMode() { m_bDoubleMode = true; }
  void SetIntMode() { m_bDoubleMode = false; }
  // Scans text followed by one blank from its start.
  void SetInputText(const CString& text);

  // The next byte as 0 to 255, or -1 at the end of the input (without advancing).
  int ReadChar();
  // The next token's code; its node goes into value (the other members null).
  int yylex(TagTokenValue& value);

  void ClearNumbers();
  void ClearStrings();
  // The scanner's error hook ("Number too big"); this version discards the message.
  virtual void ReportError(CString message);

  // The action of a matched rule on the current token text: a token code, or NO_TOKEN.
  int ScanRuleAction(int rule);

  bool m_bDoubleMode;
  char* m_pszInput;  // the copy of the text being scanned (owned)
  const char* m_pszCurrent;
  SymbolTable* m_pSymbolTable;

 private:
  int nameAction();
  int integerAction();
  int realAction();
  int installNumber(double d);

  // A short text is copied into the scanner itself; a longer one onto the heap, where the
  // buffer is kept for the next text.
  static constexpr size_t SMALL_INPUT = 64;
  char m_szSmallInput[SMALL_INPUT];
  size_t m_nInputCapacity = 0;  // bytes of m_pszInput
  const char* m_pszToken = nullptr;  // text of the current token, inside m_pszInput
  size_t m_nTokenLength = 0;
  TagTokenValue m_Value;
};
