// Folder search with the members of the Windows class library's file finder that the library
// uses. The pattern's last component may hold the wildcards '*' and '?', matched without
// regard to ASCII case as the Windows search does; "*.*" matches every name, and a pattern
// ending in ".*" also matches a name without a point. A backslash separates folders as a
// slash does. The "." and ".." entries are found where the pattern matches them.
//
//   CFileFind find;
//   BOOL more = find.FindFile("folder/*.*");
//   while (more) { more = find.FindNextFile(); ... find.GetFilePath() ... }
#pragma once

#include <memory>

#include "zyrbase/platform/CFile.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class ZYRBASE_API CFileFind {
 public:
  CFileFind();
  virtual ~CFileFind();
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // Starts a search (null: "*.*" in the working folder); TRUE when something matched, FALSE
  // also when the folder cannot be listed. The first match becomes current with the first
  // FindNextFile.
  virtual BOOL FindFile(const char* pattern = nullptr, DWORD flags = 0);
  // Makes the next match current; FALSE when that match is the last one.
  virtual BOOL FindNextFile();
  void Close();

  // Of the current match: its name, the path to reach it (the folder of the pattern with '/'
  // separators, then the name), the name without extension, and the folder.
  CString GetFileName() const;
  CString GetFilePath() const;
  CString GetFileTitle() const;
  CString GetRoot() const;
  ULONGLONG GetLength() const;
  BOOL IsDirectory() const;
  BOOL IsDots() const;
  BOOL IsReadOnly() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};
