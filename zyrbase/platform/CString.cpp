/*
 * Carries out the string's operations on a single std::string, m_str, which holds both the bytes
 * and the length. Plain-text arguments mostly pass through viewOf, so null acts as empty text.
 * Positions arrive as int and are checked or clamped before the cast to size_t, where a negative
 * value would turn huge; a failed search comes back as -1 instead of npos. The buffer members hand
 * out m_str's own storage, so GetBuffer, the caller's writes and ReleaseBuffer have to follow in
 * that order.
 */
#include "zyrbase/platform/CString.h"

#include <algorithm>
#include <cstring>

#include "zyrbase/platform/CLocaleFormat.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

const char kWhiteSpace[] = " \t\n\v\f\r";

// A string_view must not be built from a null pointer, so null becomes an empty view. Other text
// ends at its first NUL.
std::string_view viewOf(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Plain range tests keep the result free of the thread's locale and leave bytes from 128 up alone.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Unsigned byte order, optionally folding the ASCII letters.
int compareBytes(std::string_view a, std::string_view b, bool foldCase) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char ca = foldCase ? asciiLower(a[i]) : a[i];
    const char cb = foldCase ? asciiLower(b[i]) : b[i];
    // Where char is signed, byte 0xC3 is -61 and would sort before 'A'; the cast makes it 195.
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
  }
  // One is a prefix of the other here, so the shorter sorts first: "ab" before "abc".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

CString::CString(const char* text) : m_str(viewOf(text)) {}

CString::CString(const char* text, int length) {
  ZYR_ASSERT(length >= 0 && (text != nullptr || length == 0));
  if (text && length > 0) m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  ZYR_ASSERT(repeat >= 0);
  if (repeat > 0) m_str.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text) {
  m_str = viewOf(text);  // safe when text points into this string
  return *this;
}

CString& CString::operator=(char ch) {
  // A NUL byte counts as content: assigning '\0' gives length 1, not an empty string.
  m_str.assign(1, ch);
  return *this;
}

char CString::GetAt(int index) const {
  ZYR_ASSERT(index >= 0 && index < GetLength());
  // An index equal to the length is out of range too: the terminating NUL is not an element.
  if (index < 0 || index >= GetLength()) return '\0';
  return m_str[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  ZYR_ASSERT(index >= 0 && index < GetLength());
  if (index < 0 || index >= GetLength()) return;
  m_str[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& other) {
  m_str += other.m_str;
  return *this;
}

CString& CString::operator+=(const char* text) {
  m_str.append(viewOf(text));
  return *this;
}

CString& CString::operator+=(char ch) {
  m_str += ch;
  return *this;
}

void CString::Append(const char* text, int length) {
  ZYR_ASSERT(length >= 0 && (text != nullptr || length == 0));
  if (text && length > 0) m_str.append(text, static_cast<size_t>(length));
}

// Plain text ends at its first NUL, so a string holding a NUL byte never equals it.
int CString::Compare(const char* text) const { return compareBytes(m_str, viewOf(text), false); }
int CString::Compare(const CString& other) const { return compareBytes(m_str, other.m_str, false); }
int CString::CompareNoCase(const char* text) const { return compareBytes(m_str, viewOf(text), true); }
int CString::CompareNoCase(const CString& other) const { return compareBytes(m_str, other.m_str, true); }

// formatV answers empty text for a null format or a failed conversion, so Format and FormatV then
// clear the string and AppendFormat adds nothing.
void CString::FormatV(const char* format, va_list args) { m_str = zyr::formatV(format, args); }

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  m_str = zyr::formatV(format, args);  // built apart, so arguments may point into this string
  va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The addition is complete before m_str grows, so an argument may be this string's own text.
  m_str += zyr::formatV(format, args);
  va_end(args);
}

int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  if (start >= GetLength()) return -1;
  const size_t at = m_str.find(ch, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
  if (start < 0) start = 0;
  // Unlike the search for one byte, start may equal the length: an empty sub is found there, so
  // Find("", 3) on "abc" answers 3.
  if (!sub || start > GetLength()) return -1;
  const size_t at = m_str.find(sub, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  const size_t at = m_str.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* charSet) const {
  const std::string_view set = viewOf(charSet);
  if (set.empty()) return -1;
  const size_t at = m_str.find_first_of(set);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  // Going through a string_view keeps NUL bytes that a plain pointer would stop at.
  return CString(std::string_view(m_str).substr(0, static_cast<size_t>(count)));
}

// The full length is at least what remains after first, and the other overload clamps it.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // first is clamped before count, so the upper bound GetLength() - first cannot be negative, as
  // std::clamp requires. Mid(4, 5) on "abcdef" keeps first 4, cuts count to 2 and answers "ef".
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(std::string_view(m_str).substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(std::string_view(m_str).substr(m_str.size() - static_cast<size_t>(count)));
}

int CString::Replace(char oldCh, char newCh) {
  int count = 0;
  for (char& c : m_str) {
    if (c == oldCh) {
      c = newCh;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char* oldText, const char* newText) {
  const std::string from(viewOf(oldText));  // copies: the arguments may point into this string
  const std::string to(viewOf(newText));
  // An empty pattern matches everywhere and would never move pos forward, so the loop would not
  // end.
  if (from.empty()) return 0;
  std::string out;
  int count = 0;
  size_t pos = 0;
  // The search runs over the unchanged m_str while out collects the result, so inserted text is
  // not searched again. Replacing "aa" by "b" in "aaa" matches at 0, moves pos to 2, finds no more
  // and gives "ba" with count 1.
  for (size_t at = m_str.find(from); at != std::string::npos; at = m_str.find(from, pos)) {
    out.append(m_str, pos, at - pos);
    out += to;
    pos = at + from.size();
    ++count;
  }
  if (count == 0) return 0;
  // Adds what follows the last match.
  out.append(m_str, pos, std::string::npos);
  m_str.swap(out);
  return count;
}

int CString::Remove(char ch) {
  const size_t before = m_str.size();
  // std::remove only moves the kept bytes forward; erase then cuts the leftover tail, and the drop
  // in size is the count.
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, char ch) {
  index = std::clamp(index, 0, GetLength());
  m_str.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const char* text) {
  index = std::clamp(index, 0, GetLength());
  // Copied first, as text may point into this string. Null inserts nothing.
  const std::string add(viewOf(text));
  m_str.insert(static_cast<size_t>(index), add);
  return GetLength();
}

int CString::Delete(int index, int count) {
  // A negative index becomes 0 without shortening count: Delete(-2, 3) removes the first three
  // bytes.
  index = std::max(index, 0);
  if (count > 0 && index < GetLength()) {
    count = std::min(count, GetLength() - index);
    m_str.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  }
  return GetLength();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const char* targets) {
  const std::string set(viewOf(targets));  // the targets may point into this string, which TrimRight shortens
  return TrimRight(set.c_str()).TrimLeft(set.c_str());
}

CString& CString::TrimLeft() { return TrimLeft(kWhiteSpace); }
CString& CString::TrimLeft(char target) {
  const size_t n = m_str.find_first_not_of(target);
  // npos means the string holds nothing but target, so all of it goes.
  m_str.erase(0, n == std::string::npos ? m_str.size() : n);
  return *this;
}
CString& CString::TrimLeft(const char* targets) {
  const std::string set(viewOf(targets));
  // A null or empty set leaves the string as it is.
  if (set.empty()) return *this;
  const size_t n = m_str.find_first_not_of(set);
  m_str.erase(0, n == std::string::npos ? m_str.size() : n);
  return *this;
}

CString& CString::TrimRight() { return TrimRight(kWhiteSpace); }
CString& CString::TrimRight(char target) {
  const size_t last = m_str.find_last_not_of(target);
  // The cut falls just after the last byte to keep: "ab--" trimmed of '-' has last 1 and erases
  // from 2.
  m_str.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}
CString& CString::TrimRight(const char* targets) {
  const std::string set(viewOf(targets));
  if (set.empty()) return *this;
  const size_t last = m_str.find_last_not_of(set);
  m_str.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

CString& CString::MakeUpper() {
  for (char& c : m_str) c = asciiUpper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_str) c = asciiLower(c);
  return *this;
}

CString& CString::MakeReverse() {
  // Swaps single bytes, not characters, so it suits single-byte text.
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

char* CString::GetBuffer(int minLength) {
  ZYR_ASSERT(minLength >= 0);
  // The length itself grows, padded with NULs, until ReleaseBuffer settles it: "ab" after
  // GetBuffer(10) has length 10, and once "xyz" and its NUL are written, ReleaseBuffer() makes it
  // 3. Changing the string in between may move the storage and leave the pointer stale.
  if (minLength > GetLength()) m_str.resize(static_cast<size_t>(minLength), '\0');
  return m_str.data();
}

char* CString::GetBufferSetLength(int length) {
  ZYR_ASSERT(length >= 0);
  // Cuts or pads to exactly length, so no ReleaseBuffer is needed when all those bytes are filled.
  m_str.resize(static_cast<size_t>(std::max(length, 0)), '\0');
  return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    m_str.resize(std::strlen(m_str.c_str()));  // the buffer always ends in a NUL
    return;
  }
  ZYR_ASSERT(newLength <= GetLength());
  // Only ever shortens; a newLength beyond the current length changes nothing.
  if (newLength < GetLength()) m_str.resize(static_cast<size_t>(newLength));
}

CString operator+(const CString& a, const CString& b) {
  CString s(a);
  s += b;
  return s;
}

CString operator+(const CString& a, const char* b) {
  CString s(a);
  s += b;
  return s;
}

CString operator+(const char* a, const CString& b) {
  // The constructor takes a null a as empty text, so the result is then just b.
  CString s(a);
  s += b;
  return s;
}

CString operator+(const CString& a, char b) {
  CString s(a);
  s += b;
  return s;
}

CString operator+(char a, const CString& b) {
  // Picks the constructor from one byte, whose repeat defaults to 1.
  CString s(a);
  s += b;
  return s;
}
