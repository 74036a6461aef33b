// Fixed-width character fields.
#include "zyrbase/base/ConvChar.h"

#include <algorithm>
#include <cstring>

#include "zyrbase/platform/ZyrAssert.h"

CConvChar::~CConvChar() = default;

void ConvertStrChar(const CString& strSrc, char* szField, int n) {
  ZYR_ASSERT(n >= 0);
  ZYR_ASSERT(szField != nullptr || n <= 0);
  if (n <= 0 || szField == nullptr) return;
  std::memset(szField, ' ', static_cast<size_t>(n));
  const std::string& bytes = strSrc.str();
  std::memcpy(szField, bytes.data(), std::min(bytes.size(), static_cast<size_t>(n)));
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
