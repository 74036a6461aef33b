// Files with the members of the Windows class library's file classes that the library uses:
// the exception base and the file exception, the status record, the unbuffered file on a
// POSIX descriptor and the buffered text file on a C stream, and SetFilePointer on a
// file's handle.
//
// A folder or a FIFO is not a file: opening one fails with accessDenied, and never waits.
//
// Errors follow the original classes: Open answers FALSE (and fills the exception record
// when one is passed); Read, Write, Seek, SetLength, Close, Remove, Rename and SetStatus
// throw a heap-allocated CFileException*, which the catcher releases with Delete().
//
// Text is written with LF line ends; ReadString accepts LF and CRLF alike. Nothing here
// depends on the host's locale.
//
// Every open takes an advisory lock on the file, exclusive for shareExclusive and shared
// otherwise, so that ZyrIsFileInUse sees the file as held; an open whose lock conflicts with
// another holder fails with sharingViolation, as the exclusive Windows open does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef LONG* PLONG;

#ifndef INVALID_HANDLE_VALUE
#  define INVALID_HANDLE_VALUE ((HANDLE)(std::intptr_t)-1)
#endif
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

// Base of the thrown error records.
class ZYRBASE_API CException {
 public:
  CException() = default;
  virtual ~CException();
  CException(const CException&) = default;
  CException& operator=(const CException&) = default;

  // Writes the message into buf (at most maxLen bytes with the terminator); FALSE when there
  // is no message. helpContext, when given, is set to 0.
  virtual BOOL GetErrorMessage(char* buf, UINT maxLen, UINT* helpContext = nullptr) const;
  // Releases a thrown record (the catcher owns it).
  void Delete();
};

class ZYRBASE_API CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14
  };

  CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr);
  CFileException(const CFileException&) = default;
  CFileException& operator=(const CFileException&) = default;
  ~CFileException() override;

  BOOL GetErrorMessage(char* buf, UINT maxLen, UINT* helpContext = nullptr) const override;

  // The cause code of a POSIX error number.
  static int OsErrorToException(LONG osError);
  // Throws a new record with the cause of the error number.
  [[noreturn]] static void ThrowOsError(LONG osError, const char* fileName = nullptr);
  [[noreturn]] static void ThrowErrno(int cause, LONG osError, const char* fileName = nullptr);

  int m_cause;
  LONG m_lOsError;  // errno of the failed call, -1 when none
  CString m_strFileName;
};

// Status of a file by path or of an open file.
struct CFileStatus {
  std::time_t m_ctime = 0;  // status change time
  std::time_t m_mtime = 0;  // last modification time
  std::time_t m_atime = 0;  // last access time
  ULONGLONG m_size = 0;     // bytes
  BYTE m_attribute = 0;     // CFile::Attribute bits
  char m_szFullName[4096] = {};  // absolute path (empty for the status of an open file)
};

class ZYRBASE_API CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  CFile();
  // Opens the file or throws a CFileException*.
  CFile(const char* fileName, UINT openFlags);
  virtual ~CFile();  // closes an open file without throwing
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
  virtual void Close();  // throws on a failed close; a closed file is left alone
  virtual void Abort();  // closes without throwing; a closed file is left alone
  BOOL IsOpen() const { return m_hFile != hFileNull ? TRUE : FALSE; }

  // Reads up to count bytes and answers the number read (0 at the end of the file).
  virtual UINT Read(void* buf, UINT count);
  // Writes all count bytes.
  virtual void Write(const void* buf, UINT count);
  virtual void Flush();

  // Moves the position and answers the new one; a position before the start throws badSeek.
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG newLength);

  // The path as opened (made absolute), its last component, and that without its extension.
  virtual CString GetFilePath() const;
  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual void SetFilePath(const char* newName);

  // Status of the open file (FALSE when closed).
  BOOL GetStatus(CFileStatus& status) const;
  // Status of the file at a path (FALSE when it does not exist).
  static BOOL GetStatus(const char* fileName, CFileStatus& status);
  // Sets the read-only attribute (the other bits have no meaning here) and, when non-zero,
  // the modification time; throws on failure.
  static void SetStatus(const char* fileName, const CFileStatus& status);
  static void Remove(const char* fileName);
  static void Rename(const char* oldName, const char* newName);

  static const HANDLE hFileNull;

  HANDLE m_hFile;  // the POSIX descriptor as a handle; hFileNull when closed

 protected:
  int fd() const;
  // Opens the descriptor and takes the lock; answers 0 or the errno, and the cause.
  int openDescriptor(const char* fileName, UINT openFlags, int& cause);
  void closeDescriptor(bool throwOnError);

  CString m_strFileName;
  UINT m_openFlags;
};

class ZYRBASE_API CStdioFile : public CFile {
 public:
  CStdioFile();
  CStdioFile(const char* fileName, UINT openFlags);
  ~CStdioFile() override;

  BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
  void Close() override;
  void Abort() override;

  UINT Read(void* buf, UINT count) override;
  void Write(const void* buf, UINT count) override;
  void Flush() override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG newLength) override;

  // Writes the text as it is (a "\n" stays LF).
  virtual void WriteString(const char* text);
  // Reads one line into buf, at most maxLen - 1 bytes, keeping its line end as "\n" (a CRLF
  // end becomes "\n"); answers null at the end of the file.
  virtual char* ReadString(char* buf, UINT maxLen);
  // Reads one line without its line end (LF or CRLF); FALSE at the end of the file.
  virtual BOOL ReadString(CString& line);

  FILE* m_pStream;  // null when closed

 private:
  // Bytes written may still wait in the stream's buffer: a read first hands them to the file,
  // as a C stream needs between a write and a read (a read of a buffer's size or more would
  // drop them).
  bool m_bWritePending = false;
};

// Moves the position of the file behind a handle (FILE_BEGIN, FILE_CURRENT, FILE_END); the
// distance is the low 32 bits and *distanceHigh, when given, the high 32 bits, which then
// receive the high half of the new position. Answers the low half of the new position, or
// INVALID_SET_FILE_POINTER on failure.
ZYRBASE_API DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
