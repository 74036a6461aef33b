// Parser: the input-string parser's driver. It owns the symbol table, the scanner and the two
// commands that the grammar's rule actions fill, and offers one operation per input kind: each
// prepares the caller's text, puts the kind's reserved word in front of it and parses it with
// the grammar of Zyr_Grammar.y. MyParser is the small owner through which the exported entry
// points create, drive and destroy a parser.
#pragma once

#include "zyrbase/parser/Zyr_Lexer1.h"
#include "zyrbase/parser/Zyr_ParseResult.h"
#include "zyrbase/parser/Zyr_SymbolTable.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/CStringArray.h"

class Parser {
 public:
  // Repetitions and ranges of one parse expand to at most this many values; a text asking
  // for more fails the parse (2000000000@1 would otherwise fill the memory).
  static constexpr int MAX_EXPANDED_VALUES = 1000000;

  Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  virtual ~Parser();

  // Receives every message of the rule actions; this version discards it.
  virtual void ReportError(const char* message);
  // 0, 1 or 2: how a plain list after "__GET_POSITION__" is read.
  virtual void SetPositionMode(int mode);
  void SetRepeatIteration() { m_bRepeatIteration = 1; }
  void SetCumulativeIteration() { m_bRepeatIteration = 0; }

  // Parses the text as given (no preparation, no reserved word): 1 when it is accepted.
  virtual int Parse(CString text);

  // Input kinds: 1 when the prepared text is accepted (the kinds with an array fill it then).
  virtual int ParsePosition(CString text);
  virtual int ParseNumber(CString text);
  virtual int ParseTwoNumbers(CString text);
  virtual int ParseIntNumber(CString text);
  virtual int ParseGridCumulative(CString text);
  virtual int ParseGridRepeated(CString text);
  virtual int ParseEqualGrid(CString text);
  virtual int ParseCommandLine(CString text);
  virtual int ParseRecord(CString text, CArray<int, int>& ints);
  // Refuses a list holding a negative number (nodes untouched).
  virtual int ParseNodeList(CString text, CArray<unsigned int, unsigned int>& nodes);
  virtual int ParseNodeList(CString text, CArray<int, int>& nodes);
  virtual int ParseIntsByToList(CString text, CArray<int, int>& values);
  virtual int ParsePositionXYZList(CString text, CArray<double, double>& values);
  // op is the result's operator code; 1 only when the result reads as up to three numbers.
  virtual int ParsePositionNOp(CString text, double& x, double& y, double& z, unsigned int& op);

  // Read-back of the result command of the last parse.
  virtual int GetThreeNumbers(double& x, double& y, double& z);
  virtual int GetTwoNumbers(double& a, double& b);
  virtual int GetOneDouble(double& d);
  virtual int GetOneInt(int& n);
  // The name becomes a constant of this parser; 0 when it exists or the table is full.
  virtual int AddVariable(const char* name, double value);

  VMCommand* GetResult() { return &m_cmdResult; }
  const char* GetResultText() { return m_cmdResult.GetText(); }
  int GetCount() const { return m_cmdResult.GetCount(); }
  VMArguement* First() { return m_cmdResult.First(); }
  VMArguement* Next() { return m_cmdResult.Next(); }
  int GetOperator() const { return m_cmdResult.GetOperator(); }
  void SetOperator(int code) { m_cmdResult.SetOperator(code); }
  // The double value of every result argument, in order (numeric results only).
  CArray<double, double>& GetValues();
  void GetValues(CArray<double, double>& values);

  // Upper case, TO and BY as range keywords, blanks between values as commas.
  CString PrepareText(CString text);
  // The text as blank-separated tokens with marks for empty and dangling arguments.
  CString MarkBlankArguments(CString text);

  CArray<double, double> m_aValues;
  CArray<int, int> m_aRecordInts;
  CStringArray m_astrTokens;
  VMCommand m_cmdResult;
  VMCommand m_cmdWork;
  SymbolTable m_SymbolTable;
  lexer1 m_Lexer;
  int m_bRepeatIteration;
  int m_bDoubleMode;
  int m_nPositionMode;
  // Values the repetitions and ranges of the current parse have expanded to.
  int m_nExpandedValues = 0;

 private:
  // The common sequence of the input kinds. repeat: 1 repeated, 0 cumulative, -1 as set.
  int parseKind(const char* word, CString text, bool intMode, int repeat);
  template <class INT>
  int parseIntList(const char* word, CString text, int repeat, CArray<INT, INT>& out);
};

// One character long, and that character is c.
bool IsSingleChar(const CString& s, char c);

class MyParser {
 public:
  MyParser();
  MyParser(const MyParser&) = delete;
  MyParser& operator=(const MyParser&) = delete;
  ~MyParser();

  int Parse(CString text) { return m_pParser->Parse(text); }
  void SetPositionMode(int mode) { m_pParser->SetPositionMode(mode); }
  int ParsePosition(CString text) { return m_pParser->ParsePosition(text); }
  int ParseNumber(CString text) { return m_pParser->ParseNumber(text); }
  int ParseTwoNumbers(CString text) { return m_pParser->ParseTwoNumbers(text); }
  int ParseIntNumber(CString text) { return m_pParser->ParseIntNumber(text); }
  int ParseGridCumulative(CString text) { return m_pParser->ParseGridCumulative(text); }
  int ParseGridRepeated(CString text) { return m_pParser->ParseGridRepeated(text); }
  int ParseEqualGrid(CString text) { return m_pParser->ParseEqualGrid(text); }
  int ParseCommandLine(CString text) { return m_pParser->ParseCommandLine(text); }
  int ParseRecord(CString text, CArray<int, int>& ints) { return m_pParser->ParseRecord(text, ints); }
  int ParseNodeList(CString text, CArray<unsigned int, unsigned int>& nodes) {
    return m_pParser->ParseNodeList(text, nodes);
  }
  int ParseNodeList(CString text, CArray<int, int>& nodes) { return m_pParser->ParseNodeList(text, nodes); }
  int ParseIntsByToList(CString text, CArray<int, int>& values) { return m_pParser->ParseIntsByToList(text, values); }
  int ParsePositionXYZList(CString text, CArray<double, double>& values) {
    return m_pParser->ParsePositionXYZList(text, values);
  }
  int ParsePositionNOp(CString text, double& x, double& y, double& z, unsigned int& op) {
    return m_pParser->ParsePositionNOp(text, x, y, z, op);
  }
  void SetRepeatIteration() { m_pParser->SetRepeatIteration(); }
  void SetCumulativeIteration() { m_pParser->SetCumulativeIteration(); }
  VMCommand* GetResult() { return m_pParser->GetResult(); }
  const char* GetResultText() { return m_pParser->GetResultText(); }
  int GetCount() { return m_pParser->GetCount(); }
  VMArguement* First() { return m_pParser->First(); }
  VMArguement* Next() { return m_pParser->Next(); }
  int GetOperator() { return m_pParser->GetOperator(); }
  void SetOperator(int code) { m_pParser->SetOperator(code); }
  int GetThreeNumbers(double& x, double& y, double& z) { return m_pParser->GetThreeNumbers(x, y, z); }
  int GetTwoNumbers(double& a, double& b) { return m_pParser->GetTwoNumbers(a, b); }
  int GetOneDouble(double& d) { return m_pParser->GetOneDouble(d); }
  int GetOneInt(int& n) { return m_pParser->GetOneInt(n); }
  CArray<double, double>& GetValues() { return m_pParser->GetValues(); }
  void GetValues(CArray<double, double>& values) { m_pParser->GetValues(values); }
  int AddVariable(const char* name, double value) { return m_pParser->AddVariable(name, value); }

  Parser* m_pParser;
};

// Runs the grammar over the text the parser's scanner holds: 1 when it is accepted, 0 when
// it fails or is aborted (Zyr_Grammar.y).
int RunGrammar(Parser& parser);
