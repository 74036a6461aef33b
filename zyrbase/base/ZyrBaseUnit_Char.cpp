// CZyrSpecialChar: the special-character sets and the strings that hold the current one.
// The strings are the first of the library's statics built at load, filled for Korea.
#include "zyrbase/base/ZyrBaseUnit.h"

#include "zyrbase/platform/LoadOrder.h"

namespace {

// One row per string, in the order of the members; columns: Korea, English (Western), Japan,
// any other nation. Texts are UTF-8 of the characters each nation's code page shows.
constexpr int kStringCount = 17;
const char* const kSets[kStringCount][4] = {
    {"\xC2\xB7", "\xC2\xB7", "*", "*"},                  // multiplication sign (middle dot)
    {"\xC2\xB2", "\xC2\xB2", "2", "^2"},                 // superscript two
    {"\xC2\xB3", "\xC2\xB3", "3", "^3"},                 // superscript three
    {"\xE2\x81\xB4", "^4", "4", "^4"},                   // superscript four
    {"^6", "^6", "6", "^6"},                             // sixth power
    {"\xCE\xB1", "Alpha", "\xCE\xB1", "Alpha"},          // alpha
    {"\xCE\xB2", "Beta", "\xCE\xB2", "Beta"},            // beta
    {"\xCE\xB3", "Gamma", "\xCE\xB3", "Gamma"},          // gamma
    {"\xCE\xB4", "Delta", "\xCE\xB4", "Delta"},          // delta
    {"\xCE\xB8", "Theta", "\xCE\xB8", "Theta"},          // theta
    {"\xCF\x81", "Rho", "\xCF\x81", "Rho"},              // rho
    {"\xCF\x83", "Sigma", "\xCF\x83", "Sigma"},          // sigma
    {"\xCF\x86", "Phi", "\xCF\x86", "Phi"},              // phi
    {"\xCF\x84", "Tau", "\xCF\x84", "Tau"},              // tau
    {"\xCB\x9A", "Deg.", "\xC2\xB0", "Deg."},            // degree (Korea: ring above, U+02DA)
    {"\xCE\xBD", "Nu", "Nu", "Nu"},                      // nu
    {"\xC2\xB8", "Mu", "Mu", "Mu"},                      // mu (Korea: U+00B8, the character this set has always held)
};

int columnOfNation(unsigned int nNation) {
  switch (nNation) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    default: return 3;
  }
}

}  // namespace

unsigned int CZyrSpecialChar::m_nLanguage = 1;

// Built empty at the first load step, then filled for Korea by the initialiser below.
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csMulSign;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_cs2Square;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_cs3Square;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_cs4Square;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_cs6Square;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csAlpha;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csBeta;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csGamma;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csDelta;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csTheta;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csRho;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csSigma;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csPhi;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csTau;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csDegree;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csNu;
ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) CString CZyrSpecialChar::m_csMu;

int CZyrSpecialChar::m_bInit = 0;

namespace {

// Sets m_bInit once the strings above exist; the only writer of the flag.
struct SpecialCharLoader {
  SpecialCharLoader() { CZyrSpecialChar::m_bInit = CZyrSpecialChar::InitSpecialChar(1); }
};

ZYR_LOAD_ORDER(ZYR_LOAD_SPECIAL_CHARS) SpecialCharLoader g_specialCharLoader;

}  // namespace

int CZyrSpecialChar::InitSpecialChar(unsigned int nNation) {
  if (m_bInit && nNation == m_nLanguage) return 1;
  m_nLanguage = nNation;

  CString* const strings[kStringCount] = {&m_csMulSign, &m_cs2Square, &m_cs3Square, &m_cs4Square, &m_cs6Square,
                                          &m_csAlpha,   &m_csBeta,    &m_csGamma,   &m_csDelta,   &m_csTheta,
                                          &m_csRho,     &m_csSigma,   &m_csPhi,     &m_csTau,     &m_csDegree,
                                          &m_csNu,      &m_csMu};
  const int nColumn = columnOfNation(nNation);
  for (int i = 0; i < kStringCount; ++i) *strings[i] = kSets[i][nColumn];
  return 1;
}

int CZyrSpecialChar::IsInit() { return m_bInit; }

CString CZyrSpecialChar::GetcsMulSign() { return m_csMulSign; }
CString CZyrSpecialChar::Getcs2Square() { return m_cs2Square; }
CString CZyrSpecialChar::Getcs3Square() { return m_cs3Square; }
CString CZyrSpecialChar::Getcs4Square() { return m_cs4Square; }
CString CZyrSpecialChar::Getcs6Square() { return m_cs6Square; }
CString CZyrSpecialChar::GetcsAlpha() { return m_csAlpha; }
CString CZyrSpecialChar::GetcsBeta() { return m_csBeta; }
CString CZyrSpecialChar::GetcsGamma() { return m_csGamma; }
CString CZyrSpecialChar::GetcsDelta() { return m_csDelta; }
CString CZyrSpecialChar::GetcsTheta() { return m_csTheta; }
CString CZyrSpecialChar::GetcsRho() { return m_csRho; }
CString CZyrSpecialChar::GetcsSigma() { return m_csSigma; }
CString CZyrSpecialChar::GetcsPhi() { return m_csPhi; }
CString CZyrSpecialChar::GetcsTau() { return m_csTau; }
CString CZyrSpecialChar::GetcsDegree() { return m_csDegree; }
CString CZyrSpecialChar::GetcsNu() { return m_csNu; }
CString CZyrSpecialChar::GetcsMu() { return m_csMu; }
