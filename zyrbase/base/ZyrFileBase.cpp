// The column-formatted text writer.
#include "zyrbase/base/ZyrFileBase.h"

#include "zyrbase/base/FileCtrl.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Decimals of a double by its band: the first band whose bound holds. Negative bands close
// at their bound, bands from 0 upward are open. The band gives the decimals that fit 16
// characters (the sign counted) for most of its values; the text is then measured, because
// near a bound rounding can carry into one more digit, and a negative value can leave one
// digit fewer.
struct DoubleBand {
  double bound;
  bool closed;    // d <= bound, else d < bound
  int precision;  // decimals; -1 for the exponent form
};

const DoubleBand kDoubleBands[] = {
    {-1e15, true, -1},
    {-1e14, true, 0},
    {-1e13, true, 0},
    {-1e12, true, 1},
    {-1e11, true, 2},
    {-1e10, true, 3},
    {-999999999.9999999, true, 4},
    {-99999999.9999999, true, 5},
    {-9999999.9999999, true, 6},
    {-999999.9999999, true, 7},
    {-99999.9999999, true, 8},
    {-9999.9999999, true, 9},
    {-999.9999999, true, 10},
    {-99.9999999, true, 11},
    {-9.9999999, true, 12},
    {0.0, false, 13},
    {9.9999999, false, 14},
    {99.9999999, false, 13},
    {999.9999999, false, 12},
    {9999.9999999, false, 11},
    {99999.9999999, false, 10},
    {999999.9999999, false, 9},
    {9999999.9999999, false, 8},
    {99999999.9999999, false, 7},
    {999999999.9999999, false, 6},
    {1e10, false, 5},
    {1e11, false, 4},
    {1e12, false, 3},
    {1e13, false, 2},
    {1e14, false, 1},
    {1e15, false, 0},
    {1e16, false, 0},
};

const int kColumn = 16;

int bandPrecision(double d) {
  for (const DoubleBand& band : kDoubleBands)
    if (band.closed ? d <= band.bound : d < band.bound) return band.precision;
  return -1;  // d >= 1e16, and a NaN
}

// d in exactly 16 characters, left-aligned, with its band's decimals as the column allows.
CString columnText(double d) {
  CString text;
  int precision = bandPrecision(d);
  if (precision < 0) {
    text.Format("%-16e", d);
    return text;
  }
  text.Format("%.*f", precision, d);
  // Rounding carried into one more digit: one decimal less.
  while (text.GetLength() > kColumn && precision > 0) text.Format("%.*f", --precision, d);
  // Without decimals to give up (a value just above -1e15 rounds to 16 digits and its sign):
  // the exponent form of the band below.
  if (text.GetLength() > kColumn) {
    text.Format("%-16e", d);
    return text;
  }
  // A negative value one digit short of the column: one decimal more, when it fits. A
  // positive one just under a power of ten keeps its band's decimals and a blank.
  if (d < 0.0 && text.GetLength() < kColumn && precision > 0) {
    CString wider;
    wider.Format("%.*f", precision + 1, d);
    if (wider.GetLength() <= kColumn) text = wider;
  }
  CString padded;
  padded.Format("%-16s", text.GetString());
  return padded;
}

// Every write hands its own bytes to the file: a derived writer that replaces one format
// leaves the others as they are. Without a file nothing is written.
int writeText(CStdioFile* file, const CString& text) {
  ZYR_ASSERT(file != nullptr);
  if (!file) return 0;
  file->Write(text.str().data(), static_cast<UINT>(text.GetLength()));
  return 1;
}

}  // namespace

CZyrFileBase::CZyrFileBase() : m_pFile(nullptr) {}

CZyrFileBase::CZyrFileBase(const CZyrFileBase& other) = default;

CZyrFileBase& CZyrFileBase::operator=(const CZyrFileBase& other) = default;

CZyrFileBase::~CZyrFileBase() = default;

void CZyrFileBase::SetFile(CStdioFile* pFile) { m_pFile = pFile; }

void CZyrFileBase::Set_FileName(CString strFileName) { m_strFileName = strFileName; }

CString CZyrFileBase::Get_FileName() { return m_strFileName; }

int CZyrFileBase::Write_String(CString str) { return writeText(m_pFile, str); }

int CZyrFileBase::Write_Int(int nValue) {
  CString text;
  text.Format("%8d", nValue);
  return writeText(m_pFile, text);
}

int CZyrFileBase::Write_Double(double dValue) {
  // -0 falls in the band of 0 and would print its sign as a 17th character.
  if (dValue == 0.0) dValue = 0.0;
  return writeText(m_pFile, columnText(dValue));
}

void CZyrFileBase::Write_NextLine() { writeText(m_pFile, "\n"); }

void CZyrFileBase::Write_Comma() { writeText(m_pFile, ","); }

int CZyrFileBase::File_Copy(CString& strSrcPath, CString& strDstPath) {
  return CFileCtrl::CopyFileA(strSrcPath, strDstPath) ? 0 : -1;
}
