// Parse results of the input-string parser: the typed argument list `VMCommand` of
// `VMArguement`s that the grammar fills and the input kinds read back, the repeated value
// `Iteration`, and the exported value types `ZyrPoint` and `CZyrTorvel`.
#pragma once

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

// Argument kinds. 1 and 2 are the numeric kinds.
enum {
  VMARG_INT = 1,
  VMARG_DOUBLE = 2,
  VMARG_BLANK = 5,
  VMARG_STRING = 6,
  VMARG_ITERATION = 7,
  VMARG_POINT = 8,
  VMARG_ERROR = 100
};

// One argument of a command. Writing one view of the value storage overwrites the others.
class VMArguement {
 public:
  VMArguement();
  // Copies every field; a string argument gets its own copy of the text, so the two never
  // share (and never both free) one string.
  VMArguement(const VMArguement& other);
  VMArguement& operator=(const VMArguement& other);
  virtual ~VMArguement();

  void SetInt(int n);
  void SetDouble(double d);
  void SetString(const char* s);  // null is stored as the empty text
  void SetIteration(double d, int n);
  void SetPoint(double x, double y, double z);
  void SetBlank();
  void SetError();

  int GetType() const { return m_nType; }
  int GetIntValue() const { return m_nValue; }
  // Numeric kinds only (debug assertion; 0.0 otherwise).
  double GetDoubleValue() const;
  const char* GetStringValue() const { return m_nType == VMARG_STRING ? m_pszValue : nullptr; }
  int GetCountValue() const { return m_nCount; }
  double GetRawDouble() const { return m_dValue; }

  int GetInt(int& n) const;
  int GetDouble(double& d) const;
  int GetString(const char*& s) const;
  int GetIteration(double& d, int& n) const;
  int GetPoint(double& x, double& y, double& z) const;

  int m_nType;
  union {
    int m_nValue;
    double m_dValue;
    char* m_pszValue;
  };
  int m_nCount;
  double m_dX;
  double m_dY;
  double m_dZ;
  VMArguement* m_pNext;

 private:
  void freeString();
  void zeroValue();
};

// One parse result: a singly linked list of arguments, owned, with an operator code, an
// error flag and a text rendering. Following m_pNext from m_pHead visits exactly m_nCount
// arguments in the order appended; the last one is m_pTail.
class VMCommand {
 public:
  VMCommand();
  VMCommand(const VMCommand&) = delete;
  VMCommand& operator=(const VMCommand&) = delete;
  ~VMCommand();

  // Takes ownership of a and makes it the last argument.
  void Append(VMArguement* a);
  void AddInt(int n);
  void AddDouble(double d);
  void AddIteration(double d, int n);
  void AddString(const char* s);
  void AddPoint(double x, double y, double z);
  void AddBlank();
  void AddError();

  int GetCount() const { return m_nCount; }
  VMArguement* First();
  VMArguement* Next();
  // Deletes the arguments; keeps the text and the error flag.
  void Clear();
  // This command's arguments := independent copies of src's (operator, flag, text not copied).
  void CopyFrom(const VMCommand& src);
  // As CopyFrom followed by src.Clear(), without copying: the arguments move over.
  void MoveFrom(VMCommand& src);
  // Deletes the arguments of other kinds that the array does not hold, then makes the list
  // the array's arguments in array order (each one once; null entries skipped). The operator
  // becomes 0.
  void ReplaceArguments(int kind, CArray<VMArguement*, VMArguement*>& list);
  int CountOfType(int kind) const;
  int GetOperator() const { return m_nOperator; }
  void SetOperator(int code) { m_nOperator = code; }
  void SetErrorFlag() { m_bError = 1; }
  int HasError() const { return m_bError; }

  // Renders the list into m_szText ("3,2.500000,ab"); any length.
  void MakeText();
  const char* GetText();

  // An empty list answers 0 to every check.
  int IsOneNumber() const;
  int IsTwoNumbers() const;
  int IsThreeNumbers() const;
  int IsAllPoints() const;
  int GetOneDouble(double& d) const;
  // A double argument is truncated toward zero; refused (0, n unchanged) when it is not
  // finite or lies outside the 32-bit range.
  int GetOneInt(int& n) const;
  int GetTwoNumbers(double& a, double& b) const;
  int GetThreeNumbers(double& x, double& y, double& z) const;

  CString m_szText;
  int m_nOperator;
  int m_nCount;
  VMArguement* m_pHead;
  VMArguement* m_pTail;
  VMArguement* m_pCurrent;
  int m_bError;

 private:
  // Cleared arguments are kept for the next ones appended (a list that is filled and cleared
  // again, as the parser's work command is, then allocates once), up to MAX_SPARE of them.
  static constexpr int MAX_SPARE = 64;
  VMArguement* newArgument();
  void release(VMArguement* a);
  int allNumeric(int nMax) const;

  VMArguement* m_pSpare = nullptr;
  int m_nSpare = 0;
};

// A value repeated a number of times.
class Iteration {
 public:
  Iteration();
  virtual ~Iteration();

  int GetCount() const { return m_nCount; }
  double GetValue() const { return m_dValue; }
  void SetCount(int n);
  void SetValue(double d);

  int m_nType;
  int m_nCount;
  double m_dValue;
};

// Exported value record for the host; the parser itself does not use it.
class ZYRBASE_API ZyrPoint {
 public:
  // Kind 0 and value 0.0; the coordinates are zero as well.
  ZyrPoint();
  ZyrPoint(const ZyrPoint& other);
  ZyrPoint& operator=(const ZyrPoint& other);
  ~ZyrPoint();

  int m_nType;
  double m_dValue;
  double m_adValues[4];
  double m_dLast;
};

// Exported class without data.
class ZYRBASE_API CZyrTorvel {
 public:
  CZyrTorvel();
  CZyrTorvel(const CZyrTorvel& other);
  CZyrTorvel& operator=(const CZyrTorvel& other);
  virtual ~CZyrTorvel();
};
