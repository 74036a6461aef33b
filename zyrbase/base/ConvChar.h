// Fixed-width character fields: copies between a string and a blank-filled field of n
// characters without a terminator, as the host keeps names in its binary records.
#pragma once

#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

// Owner of the field conversions; it holds nothing and does nothing.
class ZYRBASE_API CConvChar {
 public:
  CConvChar() = default;
  CConvChar(const CConvChar&) = default;
  CConvChar& operator=(const CConvChar&) = default;
  virtual ~CConvChar();
};

// Fills the n characters of the field with blanks, then copies the first min(length, n)
// bytes of the string into it; no terminator is written. A longer string is cut at the last
// whole UTF-8 character, the rest of the field staying blank.
ZYRBASE_API void ConvertStrChar(const CString& strSrc, char* szField, int n);
// The string becomes the n characters of the field with its trailing white space removed;
// leading blanks and NUL characters stay.
ZYRBASE_API void ConvertCharStr(const char* szField, CString& strDst, int n);
