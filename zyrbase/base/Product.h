// CProduct: reads test switches, string values under the test key of the current user.
// CTestEnvMgr: caches switch values and yes/no answers for the process and lets the host
// override them.
#pragma once

#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CProduct {
 public:
  CProduct();
  CProduct(const CProduct&);
  CProduct& operator=(const CProduct&);
  virtual ~CProduct();

  // This library identifies no product: 0, after an assertion.
  static int GetProductID();
  // The switch's text under the test key, or "". "Hide Version" is read once, on the first
  // call, and answered from then on.
  static CString GetTestEnvValue(const char* pszName);

  static int m_bInit;  // set at load

 protected:
  static int Initialize();
};

class ZYRBASE_API CTestEnvMgr {
 public:
  CTestEnvMgr();
  CTestEnvMgr(const CTestEnvMgr&) = delete;
  CTestEnvMgr& operator=(const CTestEnvMgr&) = delete;
  virtual ~CTestEnvMgr();

  // The same members, on the process-wide instance.
  static CString GetTestEnvST(const char* pszName);
  static int IsTestEnvST(const char* pszName, const char* pszExpected);
  static void SetTestEnvST(const char* pszName, CString strText);

 protected:
  // The cached text of the switch; read on the first request for the name.
  CString GetTestEnv(const char* pszName);
  // 1 when the switch's text equals the expected text without regard to case. The answer is
  // cached per name and expected text.
  int IsTestEnv(const char* pszName, const char* pszExpected);
  // Overrides the switch for the rest of the process: its text becomes the argument and
  // IsTestEnv answers 1 for it with any expected text.
  void SetTestEnv(const char* pszName, CString strText);

  static CTestEnvMgr& GetTestEnvMgr();

 private:
  CMap<CString, const char*, CString, const char*> m_mapValue;
  // Keys: name NUL expected text for computed answers; the name alone for an override.
  CMap<CString, const CString&, int, int> m_mapAnswer;
};
