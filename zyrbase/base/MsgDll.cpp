// CMsgDll: the message table. The map and the store of text copies are built at their load
// step; every text the table hands out is one of those copies, so it stays valid after later
// registrations and misses until the library is unloaded.
#include "zyrbase/base/MsgDll.h"

#include <string>
#include <unordered_set>

#include "zyrbase/base/ZyrBaseUnit.h"
#include "zyrbase/platform/LoadOrder.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Copies of registered texts and of "not registered" texts. Set nodes never move, so the
// pointers in the map and those handed to callers stay valid; equal texts share one copy.
// Built before the map and destroyed after it.
ZYR_LOAD_ORDER(ZYR_LOAD_MESSAGE_MAP) std::unordered_set<std::string> g_textStore;

int g_bMsgMapInit = 0;

const char* storedText(const char* text) { return g_textStore.insert(std::string(text)).first->c_str(); }

// The key prefix of a language, or null outside 1 to 6.
const char* keyFormatOf(unsigned int nLanguage) {
  static const char* const kFormats[] = {"KR_%s", "EN_%s", "CH_%s", "JP_%s", "RUS_%s", "TW_%s"};
  if (nLanguage < 1 || nLanguage > 6) return nullptr;
  return kFormats[nLanguage - 1];
}

}  // namespace

ZYR_LOAD_ORDER(ZYR_LOAD_MESSAGE_MAP) CMap<CString, const char*, const char*, const char*> CMsgDll::_g_MsgMap(10);

unsigned int CMsgDll::m_nLanguage = 1;
unsigned int CMsgDll::m_nNation = 1;

CMsgDll::CMsgDll() {}
CMsgDll::CMsgDll(const CMsgDll&) {}
CMsgDll& CMsgDll::operator=(const CMsgDll&) { return *this; }
CMsgDll::~CMsgDll() {}

int CMsgDll::SetInitMsgMap() {
  if (!g_bMsgMapInit) {
    g_bMsgMapInit = 1;
    _g_MsgMap.InitHashTable(10009, TRUE);
  }
  return 1;
}

void CMsgDll::RegStrRes(const char* pszID, const char* pszText, unsigned int nLanguage) {
  if (!g_bMsgMapInit) SetInitMsgMap();
  const char* format = keyFormatOf(nLanguage);
  ZYR_ASSERT(format != nullptr);
  ZYR_ASSERT(pszID != nullptr && pszText != nullptr);
  if (!format || !pszID || !pszText) return;

  CString strKey;
  strKey.Format(format, pszID);
  _g_MsgMap.SetAt(strKey, storedText(pszText));
}

const char* CMsgDll::LoadStr(const char* pszID, int /*nUnused*/) {
  const char* format = keyFormatOf(m_nLanguage);
  ZYR_ASSERT(format != nullptr);
  if (!format) return "";
  ZYR_ASSERT(pszID != nullptr);
  if (!pszID) pszID = "";

  CString strKey;
  strKey.Format(format, pszID);
  const char* pszText = nullptr;
  if (_g_MsgMap.Lookup(strKey, pszText)) return pszText;

  CString strMissing;
  strMissing.Format(m_nLanguage == 1 ? "%s:미등록 문자열" : "%s:Not Find MessageID", pszID);
  return storedText(strMissing);
}

const char* CMsgDll::ConvertW2A(const char* psz) { return psz; }
const char* CMsgDll::ConvertA2W(const char* psz) { return psz; }

void CMsgDll::SetOutLanguage(unsigned int nCode) {
  m_nLanguage = nCode;
  m_nNation = nCode;
  CZyrSpecialChar::InitSpecialChar(nCode);
}

void CMsgDll::SetLanguage(unsigned int nNation, unsigned int nLanguage) {
  m_nNation = nNation;
  CZyrSpecialChar::InitSpecialChar(nNation);
  m_nLanguage = nLanguage;
}

unsigned int CMsgDll::GetOutLanguage() { return m_nLanguage; }
unsigned int CMsgDll::GetNation() { return m_nNation; }
