// CMsgDll: the process-wide message table keyed by language prefix and message id, the
// output language and nation settings, and the pass-through text conversions.
#pragma once

#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

// Language and nation codes: 1 Korean, 2 English, 3 Chinese, 4 Japanese, 5 Russian,
// 6 Chinese (Taiwan).
class ZYRBASE_API CMsgDll {
 public:
  CMsgDll();
  CMsgDll(const CMsgDll&);
  CMsgDll& operator=(const CMsgDll&);
  virtual ~CMsgDll();

  // Sizes the table's hash on the first call; answers 1.
  static int SetInitMsgMap();
  // Stores a copy of the text under the id in that language, replacing an earlier text.
  static void RegStrRes(const char* pszID, const char* pszText, unsigned int nLanguage);
  // The text of the id in the output language, or a "not registered" text naming the id.
  // Every text handed out stays valid until the library is unloaded.
  static const char* LoadStr(const char* pszID, int nUnused);
  static const char* ConvertW2A(const char* psz);
  static const char* ConvertA2W(const char* psz);
  // Output language and nation := code; refills the special characters for the nation.
  static void SetOutLanguage(unsigned int nCode);
  static void SetLanguage(unsigned int nNation, unsigned int nLanguage);
  static unsigned int GetOutLanguage();
  static unsigned int GetNation();

  // Key ("KR_<id>", "EN_<id>", ...) -> the table's own copy of the text.
  static CMap<CString, const char*, const char*, const char*> _g_MsgMap;
  static unsigned int m_nLanguage;
  static unsigned int m_nNation;
};

// The library's own registrations: the meshing texts in every language.
class CMsgDll_ZyrBase : public CMsgDll {
 public:
  CMsgDll_ZyrBase();
  ~CMsgDll_ZyrBase() override;

  // Registers the library's texts once; answers 1.
  static int RegisterMessages();

 private:
  static int m_bRegistered;
};
