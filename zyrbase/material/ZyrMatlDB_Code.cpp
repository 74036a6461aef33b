// CZyrMatlDB: the design-code queries (codes by material type, type of a code, the rebar-size
// family of a concrete code, user codes and design codes both ways) and the default rebar
// codes and families of the database.
#include "zyrbase/material/ZyrMatlDB.h"

namespace {

// Concrete codes and the rebar-size family each uses, in the order they are compared.
struct CodeFamily {
  const char* code;
  int nFamily;
};

constexpr CodeFamily kCodeFamilies[] = {
    {"KS01-Civil(RC)", 11}, {"KS-Civil(RC)", 11}, {"KS01(RC)", 11}, {"KS(RC)", 11},   {"JIS(RC)", 11},
    {"JIS-Civil(RC)", 11},  {"CNS(RC)", 12},      {"ASTM(RC)", 21}, {"BS(RC)", 31},   {"EN04(RC)", 31},
    {"EN(RC)", 31},         {"IS(RC)", 32},       {"UNI(RC)", 33},  {"GB(RC)", 41},   {"GB-Civil(RC)", 41},
    {"JTG04(RC)", 41},      {"TB05(RC)", 41},     {"CSA(RC)", 51},
};

// User design codes with the steel and the concrete design code of the same standard (null
// where the standard has none). Every code stands in one row only.
struct UserCode {
  const char* user;
  const char* steel;
  const char* concrete;
};

constexpr UserCode kUserCodes[] = {
    {"ASTM", "ASTM(S)", "ASTM(RC)"},
    {"KS01", nullptr, "KS01(RC)"},
    {"KS", "KS(S)", "KS(RC)"},
    {"KS01-Civil", nullptr, "KS01-Civil(RC)"},
    {"KS-Civil", "KS-Civil(S)", "KS-Civil(RC)"},
    {"JIS", "JIS(S)", "JIS(RC)"},
    {"JIS-Civil", "JIS-Civil(S)", "JIS-Civil(RC)"},
    {"DIN", "DIN(S)", nullptr},
    {"CSA", "CSA(S)", nullptr},
    {"BS04", "BS04(S)", nullptr},
    {"BS", "BS(S)", "BS(RC)"},
    {"EN2", "EN05(S)", "EN04(RC)"},
    {"EN", "EN(S)", "EN(RC)"},
    {"UNI", "UNI(S)", "UNI(RC)"},
    {"GB03", "GB03(S)", nullptr},
    {"GB", "GB(S)", "GB(RC)"},
    {"GB-Civil", nullptr, "GB-Civil(RC)"},
    {"JGJ", "JGJ(S)", nullptr},
    {"JTJ", "JTJ(S)", nullptr},
    {"JTG04", "JTG04(S)", "JTG04(RC)"},
    {"TB05", "TB05(S)", "TB05(RC)"},
    {"IS", "IS(S)", "IS(RC)"},
    {"CNS", "CNS(S)", "CNS(RC)"},
};

bool same(const CString& a, const char* b) { return b != nullptr && a == b; }

}  // namespace

void CZyrMatlDB::GetDesignCodeList(CString& strMatlType, CArray<CString, CString&>& arCodes) const {
  arCodes.RemoveAll();
  const bool bAll = strMatlType == "U";
  ZYR_ASSERT(bAll || strMatlType == "S" || strMatlType == "C");
  for (int i = 0; i < m_arDesignCode.GetSize(); ++i) {
    CString strCode = m_arDesignCode[i].strCode;
    CString strType;
    if (bAll || (m_mapMatlType.Lookup(strCode, strType) && strType == strMatlType)) arCodes.Add(strCode);
  }
}

int CZyrMatlDB::GetSteelDesignCodeType(CString& strCode) const {
  for (int i = 0; i < m_arDesignCode.GetSize(); ++i)
    if (m_arDesignCode[i].strCode == strCode) return m_arDesignCode[i].nType;
  return 0;
}

int CZyrMatlDB::GetMatlType(CString& strCode, CString& strMatlType) const {
  strMatlType.Empty();
  return m_mapMatlType.Lookup(strCode, strMatlType) ? 1 : 0;
}

int CZyrMatlDB::GetCodeID(CString strCode) const {
  for (const CodeFamily& row : kCodeFamilies)
    if (strCode == row.code) return row.nFamily;
  ZYR_ASSERT(!"design code of no rebar-size family");
  return 0;
}

CString CZyrMatlDB::GetUserDesignCodeByDBDesignCode(CString& strCode) const {
  for (const UserCode& row : kUserCodes)
    if (same(strCode, row.steel) || same(strCode, row.concrete)) return CString(row.user);
  ZYR_ASSERT(!"design code without a user code");
  return CString();
}

CString CZyrMatlDB::GetDBDesignCodeByUserDesignCode(CString& strMatlType, CString& strUserCode) const {
  const bool bSteel = strMatlType == "S";
  if (!bSteel && strMatlType != "C") return strUserCode;
  for (const UserCode& row : kUserCodes) {
    if (strUserCode != row.user) continue;
    const char* code = bSteel ? row.steel : row.concrete;
    if (code) return CString(code);
    break;
  }
  ZYR_ASSERT(!"user code without a design code of the material");
  return CString();
}

void CZyrMatlDB::SetDefaultRebarCode(CString strCodeRC, CString strCodeSRC) {
  m_strRebarCodeRC = strCodeRC;
  m_strRebarCodeSRC = strCodeSRC;
}

void CZyrMatlDB::SetConcCode(CString strCode) { m_nRebarKindRC = GetCodeID(strCode); }

void CZyrMatlDB::strSRCCode(CString strCode) { m_nRebarKindSRC = GetCodeID(strCode); }

int CZyrMatlDB::Set_RebarDefaultKind(int bRC, CString strCode) {
  (void)bRC;
  (void)strCode;
  return 1;
}

int CZyrMatlDB::Get_RebarDefaultKind(int bRC) const { return bRC ? m_nRebarKindRC : m_nRebarKindSRC; }
