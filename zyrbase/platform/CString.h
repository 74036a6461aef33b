// A byte string with the members of the Windows class library's string that the library uses.
// It holds any bytes, NUL bytes included; text is UTF-8. Lengths, indices and counts are in
// bytes. Formatting always uses the "C" locale. Comparisons run in unsigned byte order, which
// for UTF-8 is code-point order. Case conversions touch the ASCII letters only, so multi-byte
// characters pass through unchanged.
//
// Out-of-range indices are reported with ZYR_ASSERT and never read or write outside the string:
// reads answer '\0', writes do nothing. Counts given to Left, Mid, Right and Delete are clamped
// to the string, as the original class does.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class ZYRBASE_API CString {
 public:
  CString() = default;
  CString(const char* text);  // null is the empty string
  CString(const char* text, int length);  // exactly length bytes (NUL bytes kept)
  explicit CString(char ch, int repeat = 1);
  explicit CString(std::string_view bytes) : m_str(bytes) {}
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* text);
  CString& operator=(char ch);
  ~CString() = default;

  // Size and element access.
  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty() ? TRUE : FALSE; }
  void Empty() { m_str.clear(); }
  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }

  // NUL-terminated view of the bytes (stops at the first NUL byte for C readers).
  operator const char*() const { return m_str.c_str(); }
  const char* GetString() const { return m_str.c_str(); }
  // The bytes as held, NUL bytes included.
  const std::string& str() const { return m_str; }

  // Concatenation.
  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);
  void Append(const char* text, int length);

  // Comparison: negative, zero or positive as this string sorts before, equal to or after
  // the other, in unsigned byte order; CompareNoCase folds the ASCII letters first.
  int Compare(const char* text) const;
  int Compare(const CString& other) const;
  int CompareNoCase(const char* text) const;
  int CompareNoCase(const CString& other) const;

  // printf-style formatting in the "C" locale. A CString argument for %s must be passed as
  // (const char*) or through GetString(), as with any variadic call.
  void Format(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  void AppendFormat(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  void FormatV(const char* format, va_list args);

  // Searching: the index of the first match at or after start, -1 when none.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* charSet) const;

  // Extraction.
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* charSet) const;
  CString SpanExcluding(const char* charSet) const;
  // The next token after start, delimited by any byte of delims (leading delimiters skipped);
  // start moves past the token; at the end answers "" and sets start to -1.
  CString Tokenize(const char* delims, int& start) const;

  // Editing; the counting members answer how many replacements or removals they made, and
  // Insert and Delete answer the new length.
  int Replace(char oldCh, char newCh);
  int Replace(const char* oldText, const char* newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);

  // Trimming: white space (space, tab, LF, VT, FF, CR), one byte, or any byte of a set.
  CString& Trim();
  CString& Trim(char target);
  CString& Trim(const char* targets);
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(const char* targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(const char* targets);

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  // Direct buffer access. GetBuffer(n) answers a writable buffer of at least n bytes (plus a
  // terminating NUL) holding the current content; ReleaseBuffer(n) sets the length to n, or
  // with -1 to the length up to the first NUL byte of the buffer.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::string m_str;
};

ZYRBASE_API CString operator+(const CString& a, const CString& b);
ZYRBASE_API CString operator+(const CString& a, const char* b);
ZYRBASE_API CString operator+(const char* a, const CString& b);
ZYRBASE_API CString operator+(const CString& a, char b);
ZYRBASE_API CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
inline bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
inline bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
inline bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }

// Hash of the bytes, so strings can key the hashed containers.
template <>
struct std::hash<CString> {
  size_t operator()(const CString& s) const noexcept { return std::hash<std::string_view>()(s.str()); }
};
