// Parse results of the input-string parser: the argument list and the repeated value.
#include "zyrbase/parser/Zyr_ParseResult.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "zyrbase/platform/ZyrAssert.h"

namespace {

bool isNumericKind(int kind) { return kind == VMARG_INT || kind == VMARG_DOUBLE; }

// A null text is stored as an empty one, so an argument set as a string holds a buffer of its own.
// It comes from new[], as the delete[] in freeString requires.
char* copyText(const char* s) {
  if (!s) s = "";
  const size_t n = std::strlen(s) + 1;
  char* p = new char[n];
  std::memcpy(p, s, n);
  return p;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// VMArguement

VMArguement::VMArguement()
    : m_nType(0), m_dValue(0.0), m_nCount(0), m_dX(0.0), m_dY(0.0), m_dZ(0.0), m_pNext(nullptr) {}

// The link is copied too, so the copy still points at the original's successor until the caller
// resets it. The number of an int argument is carried over by m_dValue alone, which works only
// while the value members share storage.
VMArguement::VMArguement(const VMArguement& other)
    : m_nType(other.m_nType),
      m_dValue(other.m_dValue),
      m_nCount(other.m_nCount),
      m_dX(other.m_dX),
      m_dY(other.m_dY),
      m_dZ(other.m_dZ),
      m_pNext(other.m_pNext) {
  // Without its own buffer, the copy and the original would both free the same text.
  if (m_nType == VMARG_STRING) m_pszValue = copyText(other.m_pszValue);
}

VMArguement& VMArguement::operator=(const VMArguement& other) {
  if (this == &other) return *this;
  // The new copy first: other may own the only copy of a text this one is about to free.
  char* text = other.m_nType == VMARG_STRING ? copyText(other.m_pszValue) : nullptr;
  // Must run while m_nType still names the old kind, because that kind decides whether there is a
  // text to free.
  freeString();
  m_nType = other.m_nType;
  m_dValue = other.m_dValue;
  // Comes after the copy of m_dValue, which would otherwise leave the other argument's pointer in
  // place of the new one.
  if (text) m_pszValue = text;
  m_nCount = other.m_nCount;
  m_dX = other.m_dX;
  m_dY = other.m_dY;
  m_dZ = other.m_dZ;
  m_pNext = other.m_pNext;
  return *this;
}

VMArguement::~VMArguement() { freeString(); }

// Frees by kind, not by testing the pointer, so each setter calls it before changing m_nType. The
// kind itself is left for the caller to replace.
void VMArguement::freeString() {
  if (m_nType == VMARG_STRING) {
    delete[] m_pszValue;
    m_pszValue = nullptr;
  }
}

void VMArguement::zeroValue() { m_dValue = 0.0; }

void VMArguement::SetInt(int n) {
  freeString();
  m_nType = VMARG_INT;
  zeroValue();
  m_nValue = n;
}

void VMArguement::SetDouble(double d) {
  freeString();
  m_nType = VMARG_DOUBLE;
  m_dValue = d;
}

void VMArguement::SetString(const char* s) {
  // Copied before the old text is freed, so s may be this argument's own current text.
  char* text = copyText(s);
  freeString();
  m_nType = VMARG_STRING;
  zeroValue();
  m_pszValue = text;
}

void VMArguement::SetIteration(double d, int n) {
  freeString();
  m_nType = VMARG_ITERATION;
  m_dValue = d;
  m_nCount = n;
}

void VMArguement::SetPoint(double x, double y, double z) {
  freeString();
  m_nType = VMARG_POINT;
  m_dX = x;
  m_dY = y;
  m_dZ = z;
}

void VMArguement::SetBlank() {
  freeString();
  m_nType = VMARG_BLANK;
  zeroValue();
}

void VMArguement::SetError() {
  freeString();
  m_nType = VMARG_ERROR;
  zeroValue();
}

double VMArguement::GetDoubleValue() const {
  ZYR_ASSERT(isNumericKind(m_nType));
  if (m_nType == VMARG_INT) return static_cast<double>(m_nValue);
  if (m_nType == VMARG_DOUBLE) return m_dValue;
  return 0.0;
}

// Accepts the int kind only: a double is refused with n set to 0, not rounded. GetDouble, in
// contrast, also takes an int and widens it.
int VMArguement::GetInt(int& n) const {
  if (m_nType != VMARG_INT) {
    n = 0;
    return 0;
  }
  n = m_nValue;
  return 1;
}

int VMArguement::GetDouble(double& d) const {
  ZYR_ASSERT(isNumericKind(m_nType));
  if (!isNumericKind(m_nType)) {
    d = 0.0;
    return 0;
  }
  d = GetDoubleValue();
  return 1;
}

int VMArguement::GetString(const char*& s) const {
  s = GetStringValue();
  return s ? 1 : 0;
}

int VMArguement::GetIteration(double& d, int& n) const {
  if (m_nType != VMARG_ITERATION) {
    d = 0.0;
    n = 0;
    return 0;
  }
  d = m_dValue;
  n = m_nCount;
  return 1;
}

int VMArguement::GetPoint(double& x, double& y, double& z) const {
  if (m_nType != VMARG_POINT) {
    x = y = z = 0.0;
    return 0;
  }
  x = m_dX;
  y = m_dY;
  z = m_dZ;
  return 1;
}

// ---------------------------------------------------------------------------------------------
// VMCommand

VMCommand::VMCommand()
    : m_nOperator(0), m_nCount(0), m_pHead(nullptr), m_pTail(nullptr), m_pCurrent(nullptr), m_bError(0) {}

VMCommand::~VMCommand() {
  // Clear comes first because it may move arguments to the spare list, which the loop below then
  // deletes.
  Clear();
  while (m_pSpare) {
    VMArguement* next = m_pSpare->m_pNext;
    delete m_pSpare;
    m_pSpare = next;
  }
}

VMArguement* VMCommand::newArgument() {
  if (!m_pSpare) return new VMArguement;
  VMArguement* a = m_pSpare;
  // The head must move on before the reset below, which also nulls the link of a.
  m_pSpare = a->m_pNext;
  --m_nSpare;
  *a = VMArguement();  // a spare starts as a new argument
  return a;
}

// Takes an argument out of use: up to MAX_SPARE are kept for newArgument, further ones are
// deleted. It overwrites m_pNext, so a caller walking the list has to read the link beforehand.
void VMCommand::release(VMArguement* a) {
  if (m_nSpare >= MAX_SPARE) {
    delete a;
    return;
  }
  if (a->GetType() == VMARG_STRING) a->SetBlank();  // its text goes now
  a->m_pNext = m_pSpare;
  m_pSpare = a;
  ++m_nSpare;
}

// The list takes ownership, and Clear later releases the argument. The link of a is not reset
// here, so it must already be null for Next to stop at the tail, and a must not be in the list
// yet.
void VMCommand::Append(VMArguement* a) {
  ZYR_ASSERT(a != nullptr);
  if (!a) return;
  if (!m_pHead)
    m_pHead = a;
  else
    m_pTail->m_pNext = a;
  m_pTail = a;
  ++m_nCount;
}

void VMCommand::AddInt(int n) {
  VMArguement* a = newArgument();
  a->SetInt(n);
  Append(a);
}

void VMCommand::AddDouble(double d) {
  VMArguement* a = newArgument();
  a->SetDouble(d);
  Append(a);
}

void VMCommand::AddIteration(double d, int n) {
  VMArguement* a = newArgument();
  a->SetIteration(d, n);
  Append(a);
}

void VMCommand::AddString(const char* s) {
  VMArguement* a = newArgument();
  a->SetString(s);
  Append(a);
}

void VMCommand::AddPoint(double x, double y, double z) {
  VMArguement* a = newArgument();
  a->SetPoint(x, y, z);
  Append(a);
}

void VMCommand::AddBlank() {
  VMArguement* a = newArgument();
  a->SetBlank();
  Append(a);
}

void VMCommand::AddError() {
  VMArguement* a = newArgument();
  a->SetError();
  Append(a);
}

VMArguement* VMCommand::First() {
  m_pCurrent = m_pHead;
  return m_pCurrent;
}

// Once past the tail the cursor stays null, and further calls return null until First is called
// again.
VMArguement* VMCommand::Next() {
  if (m_pCurrent) m_pCurrent = m_pCurrent->m_pNext;
  return m_pCurrent;
}

void VMCommand::Clear() {
  VMArguement* a = m_pHead;
  for (int i = 0; i < m_nCount && a; ++i) {
    VMArguement* next = a->m_pNext;
    release(a);
    a = next;
  }
  m_nOperator = 0;
  m_nCount = 0;
  m_pHead = m_pTail = m_pCurrent = nullptr;
}

// Duplicates the arguments, texts included, and leaves src as it was. The operator is not copied:
// Clear leaves it at 0 here.
void VMCommand::CopyFrom(const VMCommand& src) {
  if (&src == this) return;
  Clear();
  const VMArguement* a = src.m_pHead;
  for (int i = 0; i < src.m_nCount && a; ++i, a = a->m_pNext) {
    VMArguement* copy = new VMArguement(*a);
    copy->m_pNext = nullptr;  // the copy belongs to this list only
    Append(copy);
  }
}

// Hands the argument nodes over without copying, so pointers to them stay valid but now belong to
// this list. The operator is not taken over and ends at 0 in both commands.
void VMCommand::MoveFrom(VMCommand& src) {
  if (&src == this) return;
  Clear();
  m_pHead = src.m_pHead;
  m_pTail = src.m_pTail;
  m_nCount = src.m_nCount;
  src.m_pHead = src.m_pTail = src.m_pCurrent = nullptr;
  // Zeroed, with the head nulled, before src.Clear, which would otherwise release the arguments
  // that now belong to this list.
  src.m_nCount = 0;
  src.Clear();
}

// Rebuilds the list from the array, whose arguments it then owns. An array of B, A, null, B gives
// the list B, A. Arguments of the given kind are not deleted here, so one left out of the array
// remains the caller's to free.
void VMCommand::ReplaceArguments(int kind, CArray<VMArguement*, VMArguement*>& list) {
  // The array's arguments in array order, each once: a pointer listed twice would close the
  // list into a ring and be deleted twice.
  std::vector<VMArguement*> keep;
  keep.reserve(static_cast<size_t>(list.GetSize()));
  // The same pointers as keep, but sorted by address for the binary searches; keep holds the array
  // order.
  std::vector<VMArguement*> seen;
  for (int i = 0; i < list.GetSize(); ++i) {
    VMArguement* a = list[i];
    if (!a) continue;
    auto at = std::lower_bound(seen.begin(), seen.end(), a);
    if (at != seen.end() && *at == a) continue;
    seen.insert(at, a);
    keep.push_back(a);
  }
  // Arguments of other kinds go, unless the array hands them back to the list.
  VMArguement* a = m_pHead;
  // This walk follows the old links, so it has to finish before the kept arguments are linked
  // anew.
  for (int i = 0; i < m_nCount && a; ++i) {
    VMArguement* next = a->m_pNext;
    if (a->GetType() != kind && !std::binary_search(seen.begin(), seen.end(), a)) delete a;
    a = next;
  }
  m_nOperator = 0;
  m_nCount = static_cast<int>(keep.size());
  m_pHead = keep.empty() ? nullptr : keep.front();
  // Each link is rewritten and the last becomes null, so no link into the former list survives.
  for (size_t i = 0; i < keep.size(); ++i) keep[i]->m_pNext = i + 1 < keep.size() ? keep[i + 1] : nullptr;
  m_pTail = keep.empty() ? nullptr : keep.back();
  m_pCurrent = m_pHead;
}

int VMCommand::CountOfType(int kind) const {
  int n = 0;
  const VMArguement* a = m_pHead;
  for (int i = 0; i < m_nCount && a; ++i, a = a->m_pNext)
    if (a->GetType() == kind) ++n;
  return n;
}

// Joins the arguments with commas: int 3, a blank and the iteration 2.5 by 4 give "3,2.500000#4".
// The continue for a blank goes on with the for loop and so skips the separator as well.
void VMCommand::MakeText() {
  CString text;
  const VMArguement* a = m_pHead;
  for (int i = 0; i < m_nCount && a; ++i, a = a->m_pNext) {
    const bool last = i + 1 == m_nCount;
    switch (a->GetType()) {
      case VMARG_INT: text.AppendFormat("%d", a->m_nValue); break;
      case VMARG_DOUBLE: text.AppendFormat("%f", a->m_dValue); break;
      case VMARG_STRING: text += a->m_pszValue; break;
      case VMARG_ITERATION: text.AppendFormat("%f#%d", a->m_dValue, a->m_nCount); break;
      case VMARG_ERROR: text += "Error"; break;
      default: continue;  // blanks and points have no text, and no separator
    }
    if (!last) text += ',';
  }
  m_szText = text;
}

// The text is rebuilt on each call, so the returned pointer holds only until the next call or the
// end of the command.
const char* VMCommand::GetText() {
  MakeText();
  return m_szText.GetString();
}

// True for 1 to nMax arguments, all int or double; an empty list fails. Fewer than nMax is enough,
// so IsTwoNumbers also accepts a single number.
int VMCommand::allNumeric(int nMax) const {
  if (m_nCount < 1 || m_nCount > nMax) return 0;
  const VMArguement* a = m_pHead;
  for (int i = 0; i < m_nCount; ++i, a = a->m_pNext)
    if (!a || !isNumericKind(a->GetType())) return 0;
  return 1;
}

int VMCommand::IsOneNumber() const {
  if (m_nCount < 1 || m_nCount > 1 || !m_pHead) return 0;
  return isNumericKind(m_pHead->GetType()) ? 1 : 0;
}

int VMCommand::IsTwoNumbers() const { return allNumeric(2); }

int VMCommand::IsThreeNumbers() const { return allNumeric(3); }

// An empty list counts as all points and gives 1.
int VMCommand::IsAllPoints() const {
  const VMArguement* a = m_pHead;
  for (int i = 0; i < m_nCount && a; ++i, a = a->m_pNext)
    if (a->GetType() != VMARG_POINT) return 0;
  return 1;
}

int VMCommand::GetOneDouble(double& d) const {
  if (!IsOneNumber()) return 0;
  d = m_pHead->GetDoubleValue();
  return 1;
}

int VMCommand::GetOneInt(int& n) const {
  if (!IsOneNumber()) return 0;
  if (m_pHead->GetType() == VMARG_INT) {
    n = m_pHead->GetIntValue();
    return 1;
  }
  // Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. The range is tested after
  // that: 2147483647.5 still fits, while 2147483648.0 is refused and n stays untouched.
  const double t = std::trunc(m_pHead->GetRawDouble());
  if (!std::isfinite(t) || t < -2147483648.0 || t > 2147483647.0) return 0;
  n = static_cast<int>(t);
  return 1;
}

// A lone number 5 gives a = 5 and b = 0.0. On failure neither output is written.
int VMCommand::GetTwoNumbers(double& a, double& b) const {
  if (!IsTwoNumbers()) return 0;
  a = m_pHead->GetDoubleValue();
  b = m_nCount > 1 ? m_pHead->m_pNext->GetDoubleValue() : 0.0;
  return 1;
}

int VMCommand::GetThreeNumbers(double& x, double& y, double& z) const {
  if (!IsThreeNumbers()) return 0;
  const VMArguement* a = m_pHead;
  x = a->GetDoubleValue();
  // Null when there is only one number, so the count is tested before a is used below.
  a = a->m_pNext;
  y = m_nCount > 1 ? a->GetDoubleValue() : 0.0;
  z = m_nCount > 2 ? a->m_pNext->GetDoubleValue() : 0.0;
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Iteration

Iteration::Iteration() : m_nType(VMARG_ITERATION), m_nCount(0), m_dValue(0.0) {}

Iteration::~Iteration() = default;

// Leaves the value alone, as SetValue leaves the count, so the two can be called in either order.
void Iteration::SetCount(int n) {
  m_nType = VMARG_ITERATION;
  m_nCount = n;
}

void Iteration::SetValue(double d) {
  m_nType = VMARG_ITERATION;
  m_dValue = d;
}
