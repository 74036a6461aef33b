// CRegistry: reads and writes registry values addressed by a full key path written as text,
// beginning with the name of a root key ("HKEY_CURRENT_USER\\Software\\...").
#pragma once

#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/RegistryStore.h"

class ZYRBASE_API CRegistry {
 public:
  CRegistry();
  CRegistry(const CRegistry&);
  CRegistry& operator=(const CRegistry&);
  virtual ~CRegistry();

  // 1 when the value was read (out := its text / number), else 0 with out unchanged.
  static int GetProfileStringA(const char* pszKey, const char* pszName, CString& strOut);
  static int GetProfileIntA(const char* pszKey, const char* pszName, int& nOut);
  // 1 when written; a null text deletes the value and answers whether that succeeded.
  static int WriteProfileStringA(const char* pszKey, const char* pszName, const char* pszText);
  static int WriteProfileInt(const char* pszKey, const char* pszName, int nValue);

 protected:
  // The key the path names, or null. With bOpenOnly the key is opened for reading and never
  // created; otherwise missing keys are created and the key is opened for writing. The
  // caller closes it.
  static HKEY GetRegistryKey(const char* pszKey, int bOpenOnly);
};
