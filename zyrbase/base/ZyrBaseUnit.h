// CZyrBaseUnit: a previous and a current unit setting, the conversion factors between length
// units, force units and unit settings per quantity kind, and the display names of units;
// CZyrSpecialChar, the special characters those names and the host's texts use.
#pragma once

#include "zyrbase/base/ZyrBaseUnit_Struct.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

// Quantity kinds are int codes (0 to 54, 101 to 110, 201 to 203) naming what a value
// measures; each has a dimension in powers of length and force.
class ZYRBASE_API CZyrBaseUnit {
 public:
  CZyrBaseUnit();
  CZyrBaseUnit(const CZyrBaseUnit& other);
  CZyrBaseUnit& operator=(const CZyrBaseUnit& other);
  virtual ~CZyrBaseUnit();

  void SetUnitIndexPrevious(T_ZYR_UNIT_INDEX& unit);
  // The current setting becomes the previous one, then the argument the current one.
  void SetUnitIndexCurrent(T_ZYR_UNIT_INDEX& unit);
  void GetUnitIndexPrevious(T_ZYR_UNIT_INDEX& unit);
  void GetUnitIndexCurrent(T_ZYR_UNIT_INDEX& unit);

  // How many units a make one unit b: a value in unit b times the factor is the value in a.
  // An index outside its table is reported by an assertion and answers 0.
  static double Change_Flen(int nLengthA, int nLengthB);
  static double Change_Ffor(int nForceA, int nForceB);
  // The factor that multiplies a value of the kind expressed in setting B into setting A.
  static double Change_Factor(T_ZYR_UNIT_INDEX unitA, T_ZYR_UNIT_INDEX unitB, int nKind);
  // Multiplies a value in the current setting into the previous one.
  double GetConvertFactorCurrent(int nKind);
  // Multiplies a value in the previous setting into the current one.
  double GetConvertFactorPrevious(int nKind);
  static double ConvertSrcUnitData2TgtUnit(int nTgtForce, int nTgtLength, int nSrcForce, int nSrcLength,
                                           int nKind, double dValue, int bTgtUserUnit, int nTgtUnitSystem,
                                           int bSrcUserUnit, int nSrcUnitSystem);

  // Unit names: length 0 "mm" ... 4 "ft", force 0 "kgf" ... 5 "kip".
  static CString Get_UnitName_Length(int nLength);
  static CString Get_UnitName_Force(int nForce);
  static int Get_UnitID_Length(CString strName);
  static int Get_UnitID_Force(CString strName);
  // The unit name of a quantity kind under a setting, with the current special characters.
  static CString Get_UnitName(T_ZYR_UNIT_INDEX unit, int nKind);
  // Powers of force and length of a kind: 1 when the kind has a plain power form, else 0.
  static int Get_UnitCombNum(int nKind, int& nForcePower, int& nLengthPower);

 protected:
  static CString Get_StrPressureUnit(int nForce, int nLength, int bUserUnit);

 private:
  T_ZYR_UNIT_INDEX m_unitPrevious;
  T_ZYR_UNIT_INDEX m_unitCurrent;
};

// CZyrSpecialChar: the multiplication sign, superscript digits, Greek letters and the degree
// sign in the form that suits the user's nation (UTF-8 text, or plain-text fallbacks).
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
