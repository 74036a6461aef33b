// The column-formatted text writer.
#include "zyrbase/base/ZyrFileBase.h"

#include "zyrbase/base/FileCtrl.h"

namespace {

// printf format of a double by its band: the first band whose bound holds. Negative bands
// close at their bound, bands from 0 upward are open; each bound just under a power of ten
// sends a value whose last decimal would carry into a wider number to the band with one
// decimal less, so the text keeps to 16 characters.
struct DoubleBand {
  double bound;
  bool closed;  // d <= bound, else d < bound
  const char* format;
};

const DoubleBand kDoubleBands[] = {
    {-1e15, true, "%-16e"},
    {-1e14, true, "%-15.f"},
    {-1e13, true, "%-16.f"},
    {-1e12, true, "%-15.1f"},
    {-1e11, true, "%-15.2f"},
    {-1e10, true, "%-15.3f"},
    {-999999999.9999999, true, "%-15.4f"},
    {-99999999.9999999, true, "%-15.5f"},
    {-9999999.9999999, true, "%-15.6f"},
    {-999999.9999999, true, "%-15.7f"},
    {-99999.9999999, true, "%-15.8f"},
    {-9999.9999999, true, "%-15.9f"},
    {-999.9999999, true, "%-15.10f"},
    {-99.9999999, true, "%-15.11f"},
    {-9.9999999, true, "%-15.12f"},
    {0.0, false, "%-15.13f"},
    {9.9999999, false, "%-16.14f"},
    {99.9999999, false, "%-16.13f"},
    {999.9999999, false, "%-16.12f"},
    {9999.9999999, false, "%-16.11f"},
    {99999.9999999, false, "%-16.10f"},
    {999999.9999999, false, "%-16.9f"},
    {9999999.9999999, false, "%-16.8f"},
    {99999999.9999999, false, "%-16.7f"},
    {999999999.9999999, false, "%-16.6f"},
    {1e10, false, "%-16.5f"},
    {1e11, false, "%-16.4f"},
    {1e12, false, "%-16.3f"},
    {1e13, false, "%-16.2f"},
    {1e14, false, "%-16.1f"},
    {1e15, false, "%-16.f"},
    {1e16, false, "%-16.f"},
};

// Every write hands its own bytes to the file: a derived writer that replaces one format
// leaves the others as they are.
void writeText(CStdioFile* file, const CString& text) {
  file->Write(text.str().data(), static_cast<UINT>(text.GetLength()));
}

const char* doubleFormat(double d) {
  for (const DoubleBand& band : kDoubleBands)
    if (band.closed ? d <= band.bound : d < band.bound) return band.format;
  return "%-16e";  // d >= 1e16, and a NaN
}

}  // namespace

CZyrFileBase::CZyrFileBase() : m_pFile(nullptr) {}

CZyrFileBase::CZyrFileBase(const CZyrFileBase& other) = default;

CZyrFileBase& CZyrFileBase::operator=(const CZyrFileBase& other) = default;

CZyrFileBase::~CZyrFileBase() = default;

void CZyrFileBase::SetFile(CStdioFile* pFile) { m_pFile = pFile; }

void CZyrFileBase::Set_FileName(CString strFileName) { m_strFileName = strFileName; }

CString CZyrFileBase::Get_FileName() { return m_strFileName; }

int CZyrFileBase::Write_String(CString str) {
  writeText(m_pFile, str);
  return 1;
}

int CZyrFileBase::Write_Int(int nValue) {
  CString text;
  text.Format("%8d", nValue);
  writeText(m_pFile, text);
  return 1;
}

int CZyrFileBase::Write_Double(double dValue) {
  // -0 falls in the band of 0 and would print its sign as a 17th character.
  if (dValue == 0.0) dValue = 0.0;
  CString text;
  text.Format(doubleFormat(dValue), dValue);
  writeText(m_pFile, text);
  return 1;
}

void CZyrFileBase::Write_NextLine() { writeText(m_pFile, "\n"); }

void CZyrFileBase::Write_Comma() { writeText(m_pFile, ","); }

int CZyrFileBase::File_Copy(CString& strSrcPath, CString& strDstPath) {
  return CFileCtrl::CopyFileA(strSrcPath, strDstPath) ? 0 : -1;
}
