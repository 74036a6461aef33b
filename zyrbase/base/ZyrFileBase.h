// CZyrFileBase: base of the writers of column-formatted text files. It writes strings,
// integers and doubles in fixed-width fields, commas and line ends to a file that the caller
// opens, owns and closes, and copies one file to another byte for byte.
#pragma once

#include "zyrbase/platform/CFile.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CZyrFileBase {
 public:
  CZyrFileBase();
  // Both objects then write to the same file.
  CZyrFileBase(const CZyrFileBase& other);
  CZyrFileBase& operator=(const CZyrFileBase& other);
  // The file stays open: it belongs to the caller.
  virtual ~CZyrFileBase();

  void SetFile(CStdioFile* pFile);
  void Set_FileName(CString strFileName);
  CString Get_FileName();

  // Each write needs a file set by SetFile: without one it asserts, writes nothing and
  // answers 0. File errors (CFileException*) reach the caller.
  // The bytes of the string, nothing added; 1.
  virtual int Write_String(CString str);
  // "%8d"; 1.
  virtual int Write_Int(int nValue);
  // Exactly 16 characters, left-aligned, with the decimals of the value's band, fewer where
  // rounding would widen the text and, for a negative value, one more where the band leaves
  // the column a character short; 1.
  virtual int Write_Double(double dValue);
  virtual void Write_NextLine();
  virtual void Write_Comma();

  // Copies the source byte for byte into the target (created or replaced as CFileCtrl::
  // CopyFileA does: a failed copy leaves an existing target whole). 0 when done; -1 when the
  // source is no plain file or cannot be read, the target cannot be made, a read or write
  // fails on the way, or both name the same file.
  int File_Copy(CString& strSrcPath, CString& strDstPath);

 protected:
  CStdioFile* m_pFile;
  CString m_strFileName;
};
