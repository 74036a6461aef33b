// CZyrSpecialChar: the multiplication sign, superscript digits, Greek letters and the degree
// sign in the form that suits the user's nation (UTF-8 text, or plain-text fallbacks).
#pragma once

#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CZyrSpecialChar {
 public:
  CZyrSpecialChar& operator=(const CZyrSpecialChar&) { return *this; }

  // Fills the set of a nation (1 Korea, 2 English, 4 Japan; any other: plain text) and
  // answers 1. A request for the nation already held is ignored once the set is filled.
  static int InitSpecialChar(unsigned int nNation);
  static int IsInit();

  static CString GetcsMulSign();
  static CString Getcs2Square();
  static CString Getcs3Square();
  static CString Getcs4Square();
  static CString Getcs6Square();
  static CString GetcsAlpha();
  static CString GetcsBeta();
  static CString GetcsGamma();
  static CString GetcsDelta();
  static CString GetcsTheta();
  static CString GetcsRho();
  static CString GetcsSigma();
  static CString GetcsPhi();
  static CString GetcsTau();
  static CString GetcsDegree();
  static CString GetcsNu();
  static CString GetcsMu();

  static int m_bInit;               // set once at load
  static unsigned int m_nLanguage;  // nation of the set held now
  static CString m_csMulSign;
  static CString m_cs2Square;
  static CString m_cs3Square;
  static CString m_cs4Square;
  static CString m_cs6Square;
  static CString m_csAlpha;
  static CString m_csBeta;
  static CString m_csGamma;
  static CString m_csDelta;
  static CString m_csTheta;
  static CString m_csRho;
  static CString m_csSigma;
  static CString m_csPhi;
  static CString m_csTau;
  static CString m_csDegree;
  static CString m_csNu;
  static CString m_csMu;
};
