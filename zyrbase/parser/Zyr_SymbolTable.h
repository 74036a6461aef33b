// SymbolTable: the input-string parser's dictionary of built-in functions, named constants,
// reserved words, and the number and string nodes of the text being parsed.
//
// The 14 functions, 2 constants and 15 reserved words are the same in every table: they live
// once in an immutable table shared by all symbol tables, and a table's own arrays hold only
// what is added to it (the limits count the built-ins). The number and string nodes of a
// parse live in pools that the table clears per parse and reuses, so building a table and
// scanning a short text allocate nothing per built-in name.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "zyrbase/parser/Zyr_ParseResult.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CString.h"

// Kinds of a number node / grammar value.
enum {
  NUMNODE_INT = 1,
  NUMNODE_DOUBLE = 2,
  NUMNODE_COMPUTED = 3,  // second kind only: made by an operator, brackets or a function
  NUMNODE_ITERATION = 7,
  NUMNODE_POINT = 8,
  NUMNODE_RANGE = 9
};

// A built-in function or a named constant (the function is null for a constant).
class TagSymbolNode {
 public:
  static constexpr int MAX_NAME = 99;  // bytes of text that m_szName holds

  TagSymbolNode();
  virtual ~TagSymbolNode();

  // 1; 0 (name unchanged) when the name is null or longer than MAX_NAME bytes.
  int SetName(const char* name);

  char m_szName[MAX_NAME + 1];
  double (*m_pfnFunction)(double);
  double m_dValue;
};

// A reserved word and its token code.
class TagResWordNode {
 public:
  TagResWordNode();
  TagResWordNode(const TagResWordNode&) = delete;
  TagResWordNode& operator=(const TagResWordNode&) = delete;
  virtual ~TagResWordNode();

  int SetName(const char* name);

  char* m_pszName;
  int m_nToken;
};

// The text of a name that is neither a reserved word, a function nor a constant.
class TagStringNode {
 public:
  TagStringNode();
  TagStringNode(const TagStringNode&) = delete;
  TagStringNode& operator=(const TagStringNode&) = delete;
  virtual ~TagStringNode();

  void SetText(const char* text);
  // The first length bytes of text (a pool node keeps its buffer when the text fits).
  void SetText(const char* text, size_t length);
  const char* GetText() const;

  char* m_pszText;

 private:
  size_t m_nCapacity = 0;
};

// A number node of the scanner, and the value record the grammar computes with. Every field
// starts at zero, so a copy never carries unset bytes.
struct TagNumberNode {
  void SetInt(int n);
  void SetDouble(double d);
  void SetIterationValue(double d);
  void SetIterationCount(int n);
  void SetRange(int from, int to, int by);
  void SetPoint(double x, double y, double z);
  void MarkComputed() { m_nSubType = NUMNODE_COMPUTED; }

  int GetType() const { return m_nType; }
  int GetSubType() const { return m_nSubType; }
  int GetInt() const;        // kind 1 (debug assertion)
  double GetDouble() const;  // kinds 1 and 2 (debug assertion; 0.0 otherwise)
  double GetValue() const { return m_dValue; }
  int GetCount() const { return m_nCount; }
  void GetRange(int& from, int& to, int& by) const;
  void GetPoint(double& x, double& y, double& z) const;  // kind 8 (debug assertion)

  int m_nType = 0;
  int m_nSubType = 0;
  union {
    int m_nValue;
    double m_dValue = 0.0;
  };
  int m_nFrom = 0;
  int m_nTo = 0;
  int m_nBy = 0;
  int m_nCount = 0;
  double m_dX = 0.0;
  double m_dY = 0.0;
  double m_dZ = 0.0;
};

// Built-ins shared by every symbol table (defined in the source file).
struct SymbolTableBuiltins;

class SymbolTable {
 public:
  static constexpr int MAX_SYMBOLS = 200;
  static constexpr int MAX_RESWORDS = 300;
  static constexpr int MAX_NUMBERS = 500;
  static constexpr int MAX_STRINGS = 500;

  SymbolTable();
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;
  virtual ~SymbolTable();

  int AddFunction(const char* name, double (*fn)(double));
  int AddConstant(const char* name, double value);
  // 0 when a constant of that name (ignoring case) exists; it keeps its value.
  int AddVariable(const char* name, double value);
  // Names compare with ASCII case folding; the built-ins come first, then the added ones.
  // Built-in nodes are shared by every table, so they are handed out read-only.
  const TagSymbolNode* LookupFunction(const char* name) const;
  const TagSymbolNode* LookupConstant(const char* name) const;
  // The scanner's forms: the first length bytes of name (no terminating NUL needed).
  const TagSymbolNode* LookupFunction(const char* name, size_t length) const;
  const TagSymbolNode* LookupConstant(const char* name, size_t length) const;

  int AddReservedWord(const char* word, int token);
  // Exact comparison.
  const TagResWordNode* LookupResWord(const char* text) const;
  const TagResWordNode* LookupResWord(const char* text, size_t length) const;
  const char* GetResWordName(int token) const;

  // Null when the parse already holds 500 nodes of that kind.
  TagNumberNode* InstallInt(int n);
  TagNumberNode* InstallDouble(double d);
  TagStringNode* InstallString(const char* text);
  TagStringNode* InstallString(const char* text, size_t length);
  void ClearNumbers();
  void ClearStrings();
  int GetNumberCount() const { return m_aNumbers.GetCount(); }
  int GetStringCount() const { return m_aStrings.GetCount(); }

  VMCommand* NewCommand();
  // The table's error hook; it discards the message.
  void ReportError(CString message);

  // Radians to degrees and back, the functions "deg" and "rad".
  static double ToDegrees(double x);
  static double ToRadians(double x);

 private:
  // Nodes reused from one parse to the next: cleared nodes keep their storage, and handed-out
  // pointers stay valid until the next clearing (the storage grows in blocks, never moves).
  // The first block lives inside the table, so a short text needs no allocation.
  template <class NODE, int LIMIT>
  class NodePool {
   public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool();
    int GetCount() const { return m_nCount; }
    // The next node, or null when the pool is at LIMIT or no block could be allocated.
    NODE* Next();
    void Clear() { m_nCount = 0; }

   private:
    static constexpr int BLOCK = 16;
    alignas(NODE) unsigned char m_aFirst[BLOCK * sizeof(NODE)];
    int m_nFirstBuilt = 0;                           // nodes of the first block constructed so far
    std::vector<std::unique_ptr<NODE[]>> m_aBlocks;  // the blocks after the first
    int m_nCount = 0;
  };

  void InstallBuiltins();
  void InstallReservedWords();
  template <class NODE>
  NODE* newNamedNode(CArray<NODE*, NODE*>& nodes, int nBuiltins, int nLimit, const char* name,
                     const char* pszLimitMessage, const char* pszCreationMessage);
  TagSymbolNode* NewSymbolNode(const char* name);
  TagResWordNode* NewResWordNode(const char* word);
  TagNumberNode* NewNumberNode();
  TagStringNode* NewStringNode();

  const SymbolTableBuiltins* m_pBuiltins = nullptr;
  CArray<TagSymbolNode*, TagSymbolNode*> m_aSymbols;    // added functions and constants, owned
  CArray<TagResWordNode*, TagResWordNode*> m_aResWords;  // added reserved words, owned
  NodePool<TagNumberNode, MAX_NUMBERS> m_aNumbers;
  NodePool<TagStringNode, MAX_STRINGS> m_aStrings;
  CArray<VMCommand*, VMCommand*> m_aCommands;  // owned
};
