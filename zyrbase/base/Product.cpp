// CProduct and CTestEnvMgr: test switches from the registry and their process-wide cache.
#include "zyrbase/base/Product.h"

#include <string_view>

#include "zyrbase/base/Registry.h"
#include "zyrbase/platform/LoadOrder.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

const char* const kTestKey = "HKEY_CURRENT_USER\\Software\\Korax\\TEST";

// The answer-cache key of a name and an expected text; the NUL byte cannot occur in either.
CString answerKey(const char* pszName, const char* pszExpected) {
  // The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise give the same
  // key. It also keeps a computed key from equalling a bare name, which marks an override in the
  // same map.
  CString strKey(pszName);
  strKey += CString("", 1);
  strKey += pszExpected;
  return strKey;
}

}  // namespace

int CProduct::m_bInit = 0;

namespace {

// Sets CProduct::m_bInit at its load step.
struct ProductLoader : CProduct {
  // Deriving from CProduct gives access to the protected Initialize. The member set here is
  // static, so the result outlasts any instance.
  ProductLoader() { m_bInit = Initialize(); }
};

ZYR_LOAD_ORDER(ZYR_LOAD_PRODUCT) ProductLoader g_productLoader;

}  // namespace

CProduct::CProduct() {}
CProduct::CProduct(const CProduct&) {}
CProduct& CProduct::operator=(const CProduct&) { return *this; }
CProduct::~CProduct() {}

int CProduct::Initialize() { return 1; }

int CProduct::GetProductID() {
  // A string literal is a non-null pointer, so its negation is false and the assertion fails on
  // each call, with the text as its message.
  ZYR_ASSERT(!"no product id in this library");
  return 0;
}

CString CProduct::GetTestEnvValue(const char* pszName) {
  // These statics are set up in this order on the first call, whatever name is asked for. The text
  // must exist before the read that fills it, so keep the order.
  static const CString strKey(kTestKey);
  static CString strHideVersion;
  static const int bHideVersionFound = CRegistry::GetProfileStringA(strKey, "Hide Version", strHideVersion);

  ZYR_ASSERT(pszName != nullptr);
  if (!pszName) return CString();
  // The comparison is exact, so "hide version" takes the uncached path below and is read again on
  // each call.
  if (std::string_view(pszName) == "Hide Version") return bHideVersionFound ? strHideVersion : CString();

  CString strValue;
  if (CRegistry::GetProfileStringA(strKey, pszName, strValue)) return strValue;
  return CString();
}

CTestEnvMgr::CTestEnvMgr() : m_mapValue(10), m_mapAnswer(10) {}
CTestEnvMgr::~CTestEnvMgr() {}

CTestEnvMgr& CTestEnvMgr::GetTestEnvMgr() {
  // Built on first use, so the profiler's constructor can ask for a switch during load without a
  // load step for this object.
  static CTestEnvMgr s_testEnvMgr;
  return s_testEnvMgr;
}

CString CTestEnvMgr::GetTestEnv(const char* pszName) {
  ZYR_ASSERT(pszName != nullptr);
  if (!pszName) return CString();
  CString strValue;
  if (m_mapValue.Lookup(pszName, strValue)) return strValue;
  strValue = CProduct::GetTestEnvValue(pszName);
  // An empty result is cached too: a switch that is absent at the first request stays empty here
  // until SetTestEnv replaces it.
  m_mapValue.SetAt(pszName, strValue);
  return strValue;
}

int CTestEnvMgr::IsTestEnv(const char* pszName, const char* pszExpected) {
  ZYR_ASSERT(pszName != nullptr && pszExpected != nullptr);
  if (!pszName || !pszExpected) return 0;
  int bAnswer = 0;
  // The override must be looked up before the computed answer. If "Profiling" with "yes" was
  // cached as 0 and SetTestEnv is called later, the old 0 remains in the map but is no longer
  // reached.
  if (m_mapAnswer.Lookup(CString(pszName), bAnswer)) return bAnswer;  // overridden
  const CString strKey = answerKey(pszName, pszExpected);
  if (m_mapAnswer.Lookup(strKey, bAnswer)) return bAnswer;
  // The text comes from CProduct, not from m_mapValue. An absent switch reads as empty, so it
  // matches only an empty expected text.
  bAnswer = CProduct::GetTestEnvValue(pszName).CompareNoCase(pszExpected) == 0 ? 1 : 0;
  m_mapAnswer.SetAt(strKey, bAnswer);
  return bAnswer;
}

void CTestEnvMgr::SetTestEnv(const char* pszName, CString strText) {
  ZYR_ASSERT(pszName != nullptr);
  if (!pszName) return;
  m_mapValue.SetAt(pszName, strText);
  // The bare name is the override mark. Setting only the text would leave IsTestEnv with its
  // computed answers.
  m_mapAnswer.SetAt(CString(pszName), 1);
}

CString CTestEnvMgr::GetTestEnvST(const char* pszName) { return GetTestEnvMgr().GetTestEnv(pszName); }

int CTestEnvMgr::IsTestEnvST(const char* pszName, const char* pszExpected) {
  return GetTestEnvMgr().IsTestEnv(pszName, pszExpected);
}

void CTestEnvMgr::SetTestEnvST(const char* pszName, CString strText) { GetTestEnvMgr().SetTestEnv(pszName, strText); }
