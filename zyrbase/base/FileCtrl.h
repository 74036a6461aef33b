// CFileCtrl: a file path split into its parts, and file-system operations around it:
// existence and status, a byte copy, deletion of files (clearing their attributes, refusing
// files in use), deletion of the files of a folder, creation of a folder path, a valid file
// name, and the search for a free numbered file name. Either separator ('\\' or '/') ends a
// folder, in the path parts and in every call that takes a path.
#pragma once

#include "zyrbase/platform/CFile.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CFileCtrl {
 public:
  CFileCtrl(CString& strFilePathAndName);
  CFileCtrl(const CFileCtrl& other);
  CFileCtrl& operator=(const CFileCtrl& other);
  virtual ~CFileCtrl();

  void SetFilePathAndName(CString& strFilePathAndName);

  CString GetFilePathAndName();
  CString GetFilePathAndNameWithoutExtension();
  CString GetFilePath();
  CString GetFileName();
  CString GetFileNameWithoutExtension();
  CString GetFileExtension();

  // Whether the status of the whole path can be read.
  int FileExists();
  int GetFileStatus(CFileStatus& status);
  static int FileExists(const char* pszPath);

  // Byte copy into a target created or replaced: the copy is written beside the target and
  // renamed over it once complete (never through a symbolic link at the target), so a
  // failure leaves an existing target whole. 1 when done; 0 when the source is no plain file
  // (a FIFO is refused at once) or cannot be read, the target cannot be made, a read or
  // write fails on the way, or both paths name the same file.
  static int CopyFileA(const char* pszSrc, const char* pszDst);
  // Deletes a file, clearing its attributes first. 1 when the file is gone; 0 for a null
  // path, a file in use, a missing file, a folder, or a removal that failed.
  static int FileDelete(const char* pszPath);
  // Deletes every file directly in a folder (subfolders stay). 1 when every file was
  // deleted; 0 when the folder cannot be listed or a file could not be deleted (the others
  // are still deleted).
  static int DeleteFolder(const char* pszFolder);
  // Finds a free name: the name itself, else the path without extension followed by 1, 2,
  // ... 999, a point and the extension; with bDelete set each name is first deleted where
  // possible. 1 with the free name in strPath; 0 with the name of number 1000.
  int NewFileName(CString& strPath, int bDelete);
  // Creates the missing folders of a path. 1 when they all exist afterwards; 0 when the
  // first folder of the path is missing or a folder cannot be made.
  static int MakeDir(CString strPath);
  // Replaces each of [ " \ ? < > * | ] : / . by "_"; 1.
  static int ConvertToValidFileName(CString& strName);

 protected:
  CString m_strFilePathAndName;
  CString m_strFilePathAndNameWithoutExtension;
  CString m_strFilePath;
  CString m_strFileName;
  CString m_strFileNameWithoutExtension;
  CString m_strFileExtension;
};
