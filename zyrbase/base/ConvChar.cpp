// Fixed-width character fields.
#include "zyrbase/base/ConvChar.h"

#include <cstring>
#include <string>

#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Bytes of the UTF-8 character that a lead byte begins; 0 for a byte that begins none.
size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Where to cut bytes to at most n: before a UTF-8 character that the cut would split, so no
// broken character lands in the field. Bytes that are not UTF-8 are cut at n.
size_t cutAt(const std::string& bytes, size_t n) {
  if (bytes.size() <= n) return bytes.size();
  for (size_t back = 1; back <= 3 && back <= n; ++back) {
    const size_t start = n - back;
    const unsigned char c = static_cast<unsigned char>(bytes[start]);
    if (isContinuation(c)) continue;
    const size_t length = sequenceLength(c);
    if (length <= back || start + length > bytes.size()) return n;
    for (size_t i = start + 1; i < start + length; ++i)
      if (!isContinuation(static_cast<unsigned char>(bytes[i]))) return n;
    return start;
  }
  return n;
}

}  // namespace

CConvChar::~CConvChar() = default;

void ConvertStrChar(const CString& strSrc, char* szField, int n) {
  ZYR_ASSERT(n >= 0);
  ZYR_ASSERT(szField != nullptr || n <= 0);
  if (n <= 0 || szField == nullptr) return;
  std::memset(szField, ' ', static_cast<size_t>(n));
  const std::string& bytes = strSrc.str();
  std::memcpy(szField, bytes.data(), cutAt(bytes, static_cast<size_t>(n)));
}

void ConvertCharStr(const char* szField, CString& strDst, int n) {
  ZYR_ASSERT(n >= 0);
  ZYR_ASSERT(szField != nullptr || n <= 0);
  if (n <= 0 || szField == nullptr) {
    strDst.Empty();
    return;
  }
  strDst = CString(szField, n);
  strDst.TrimRight();
}
