// File and path utilities.
#include "zyrbase/base/FileCtrl.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "zyrbase/platform/CFileFind.h"
#include "zyrbase/platform/CStringArray.h"
#include "zyrbase/platform/FileInUse.h"
#include "zyrbase/platform/PlainFile.h"

namespace {

// Characters a file name may not hold.
const char kForbiddenNameChars[] = "[\"\\?<>*|]:/.";

int lastSeparator(const CString& path) {
  return std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The path as the file system takes it: a backslash separates folders as a slash does, in
// every path call alike.
std::string fsPath(const CString& path) {
  std::string p = path.str();
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

bool copyBytes(FILE* in, FILE* out) {
  char buf[65536];
  for (;;) {
    const size_t n = std::fread(buf, 1, sizeof buf, in);
    if (n > 0 && std::fwrite(buf, 1, n, out) != n) return false;
    if (n < sizeof buf) return std::ferror(in) == 0;
  }
}

// Deletes the file at a path the file system takes as it is (no backslash read as a folder
// separator): 1 when it is gone.
int deleteFile(const std::string& path) {
  if (ZyrIsFileInUse(path.c_str())) return 0;
  // A link is removed as it is: clearing attributes through it would change the file it
  // points to.
  struct stat linkStat;
  if (::lstat(path.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode)) return ::unlink(path.c_str()) == 0 ? 1 : 0;

  CFileStatus status;
  if (!CFile::GetStatus(path.c_str(), status)) return 0;
  if (status.m_attribute & CFile::directory) return 0;
  if (status.m_attribute != CFile::normal) {
    CFileStatus cleared = status;
    cleared.m_attribute = CFile::normal;
    cleared.m_mtime = 0;  // attributes only; the times stay
    cleared.m_atime = 0;
    try {
      CFile::SetStatus(path.c_str(), cleared);
    } catch (CFileException* e) {
      e->Delete();
      return 0;
    }
  }
  return ::unlink(path.c_str()) == 0 ? 1 : 0;
}

}  // namespace

CFileCtrl::CFileCtrl(CString& strFilePathAndName) { SetFilePathAndName(strFilePathAndName); }

CFileCtrl::CFileCtrl(const CFileCtrl& other) = default;

CFileCtrl& CFileCtrl::operator=(const CFileCtrl& other) = default;

CFileCtrl::~CFileCtrl() = default;

void CFileCtrl::SetFilePathAndName(CString& strFilePathAndName) {
  const CString path = strFilePathAndName;
  m_strFilePathAndName = path;
  m_strFilePathAndNameWithoutExtension = path;
  m_strFileName = path;
  m_strFilePath.Empty();
  m_strFileExtension.Empty();

  const int sep = lastSeparator(path);
  if (sep >= 0) {
    m_strFilePath = path.Left(sep + 1);
    m_strFileName = path.Mid(sep + 1);
  }
  const int nameDot = m_strFileName.ReverseFind('.');
  m_strFileNameWithoutExtension = nameDot >= 0 ? m_strFileName.Left(nameDot) : m_strFileName;

  // A point in a folder part is no extension.
  const int dot = path.ReverseFind('.');
  if (dot > sep) {
    m_strFilePathAndNameWithoutExtension = path.Left(dot);
    m_strFileExtension = path.Mid(dot + 1);
  }
}

CString CFileCtrl::GetFilePathAndName() { return m_strFilePathAndName; }
CString CFileCtrl::GetFilePathAndNameWithoutExtension() { return m_strFilePathAndNameWithoutExtension; }
CString CFileCtrl::GetFilePath() { return m_strFilePath; }
CString CFileCtrl::GetFileName() { return m_strFileName; }
CString CFileCtrl::GetFileNameWithoutExtension() { return m_strFileNameWithoutExtension; }
CString CFileCtrl::GetFileExtension() { return m_strFileExtension; }

int CFileCtrl::FileExists() { return FileExists(m_strFilePathAndName); }

int CFileCtrl::GetFileStatus(CFileStatus& status) {
  return CFile::GetStatus(fsPath(m_strFilePathAndName).c_str(), status) ? 1 : 0;
}

int CFileCtrl::FileExists(const char* pszPath) {
  if (!pszPath) return 0;
  CFileStatus status;
  return CFile::GetStatus(fsPath(pszPath).c_str(), status) ? 1 : 0;
}

int CFileCtrl::CopyFileA(const char* pszSrc, const char* pszDst) {
  if (!pszSrc || !pszDst) return 0;
  const std::string src = fsPath(pszSrc);
  const std::string dst = fsPath(pszDst);
  // Only a plain file is a source, and a FIFO never stalls the call.
  FILE* in = ZyrOpenPlainFileToRead(src.c_str());
  if (!in) return 0;
  // Copying a file onto itself would only risk it.
  struct stat srcStat;
  struct stat dstStat;
  if (::fstat(::fileno(in), &srcStat) != 0 ||
      (::stat(dst.c_str(), &dstStat) == 0 && dstStat.st_dev == srcStat.st_dev && dstStat.st_ino == srcStat.st_ino)) {
    std::fclose(in);
    return 0;
  }
  // The copy takes the target's place only once it is complete.
  const BOOL ok = ZyrReplaceFileWith(dst.c_str(), [in](FILE* out) { return copyBytes(in, out); });
  std::fclose(in);
  return ok ? 1 : 0;
}

int CFileCtrl::FileDelete(const char* pszPath) {
  if (!pszPath) return 0;
  return deleteFile(fsPath(pszPath));
}

int CFileCtrl::DeleteFolder(const char* pszFolder) {
  if (!pszFolder) return 0;
  const std::string folderPath = fsPath(pszFolder);
  CFileStatus folder;
  if (!CFile::GetStatus(folderPath.c_str(), folder) || !(folder.m_attribute & CFile::directory)) return 0;

  // List first, delete afterwards: the search does not see a folder that changes under it.
  CStringArray files;
  CFileFind find;
  BOOL more = find.FindFile(CString(folderPath.c_str()) + "/*.*");
  // "*.*" finds at least the dot entries of a folder that can be listed.
  if (!more) return 0;
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots() || find.IsDirectory()) continue;
    files.Add(find.GetFilePath());
  }
  find.Close();

  // The paths listed are names as the folder holds them: a backslash in a name is part of it
  // and names no subfolder.
  int result = 1;
  for (int i = 0; i < files.GetSize(); ++i)
    if (!deleteFile(files[i].str())) result = 0;
  return result;
}

int CFileCtrl::NewFileName(CString& strPath, int bDelete) {
  SetFilePathAndName(strPath);
  if (bDelete) FileDelete(strPath);
  if (!FileExists(strPath)) return 1;
  for (int n = 1;; ++n) {
    strPath.Format("%s%d.%s", m_strFilePathAndNameWithoutExtension.GetString(), n, m_strFileExtension.GetString());
    if (n >= 1000) return 0;
    if (bDelete) FileDelete(strPath);
    if (!FileExists(strPath)) return 1;
  }
}

int CFileCtrl::MakeDir(CString strPath) {
  const int len = strPath.GetLength();
  bool first = true;
  auto ensure = [&first](const CString& prefix) {
    const std::string p = fsPath(prefix);
    const bool exists = ::access(p.c_str(), F_OK) == 0;
    const bool wasFirst = first;
    first = false;
    if (exists) return true;
    // The first folder (the root or the first folder of a relative path) is never made.
    if (wasFirst) return false;
    if (::mkdir(p.c_str(), 0777) == 0) return true;
    struct stat st;
    return errno == EEXIST && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  };
  for (int i = 0; i < len; ++i)
    if (isSeparator(strPath[i]) && !ensure(strPath.Left(i + 1))) return 0;
  if (len > 0 && !isSeparator(strPath[len - 1]) && !ensure(strPath)) return 0;
  return 1;
}

int CFileCtrl::ConvertToValidFileName(CString& strName) {
  for (const char* c = kForbiddenNameChars; *c; ++c) strName.Replace(*c, '_');
  return 1;
}
