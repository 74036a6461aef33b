// An array of strings: the array stand-in for CString elements, also accepting plain text.
#pragma once

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CString.h"

class CStringArray : public CArray<CString, const CString&> {
 public:
  using CArray<CString, const CString&>::Add;
  using CArray<CString, const CString&>::SetAt;
  using CArray<CString, const CString&>::SetAtGrow;
  using CArray<CString, const CString&>::InsertAt;

  int Add(const char* text) { return Add(CString(text)); }
  void SetAt(int index, const char* text) { SetAt(index, CString(text)); }
  void SetAtGrow(int index, const char* text) { SetAtGrow(index, CString(text)); }
  void InsertAt(int index, const char* text, int count = 1) { InsertAt(index, CString(text), count); }
};
