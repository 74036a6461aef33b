// The file classes on POSIX descriptors (CFile) and C streams (CStdioFile).
#include "zyrbase/platform/CFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A handle here is a POSIX descriptor number stored in the pointer's bits, not a pointer to
// anything; handleOf makes one and fdOf undoes it. Check against hFileNull before converting,
// because the null handle is not a descriptor.
int fdOf(HANDLE h) { return static_cast<int>(reinterpret_cast<std::intptr_t>(h)); }
HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd)); }

// The absolute form of a path, without touching the file system beyond the working folder.
std::string absolutePath(const char* path) {
  // lexically_normal folds the text only and follows no symbolic links: with the working folder
  // /w, "a/../b.txt" becomes "/w/b.txt". When the working folder cannot be determined, the path
  // comes back as it was given.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  return p.lexically_normal().string();
}

// Last path component; either separator ends a folder.
const char* lastComponent(const char* path) {
  // A path without a separator is its own last component, and one that ends in a separator answers
  // the empty string. The result points into path, so it lives no longer than that buffer.
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') name = p + 1;
  return name;
}

// Shared by both GetStatus forms. It leaves m_szFullName alone, so each caller fills the name
// itself.
void fillStatus(const struct stat& st, CFileStatus& status) {
  status.m_ctime = st.st_ctime;
  status.m_mtime = st.st_mtime;
  status.m_atime = st.st_atime;
  status.m_size = static_cast<ULONGLONG>(st.st_size);
  status.m_attribute = CFile::normal;
  if (S_ISDIR(st.st_mode)) status.m_attribute |= CFile::directory;
  // The owner's write permission stands for the Windows read-only attribute.
  if (!(st.st_mode & S_IWUSR)) status.m_attribute |= CFile::readOnly;
}

// Names longer than 4095 bytes are cut so that the terminator always fits.
void copyName(char (&dst)[4096], const std::string& src) {
  const size_t n = std::min(src.size(), sizeof dst - 1);
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

// The texts carry no full stop; GetErrorMessage adds it.
const char* causeText(int cause) {
  switch (cause) {
    case CFileException::none: return "no error";
    case CFileException::fileNotFound: return "the file was not found";
    case CFileException::badPath: return "the path is not valid";
    case CFileException::tooManyOpenFiles: return "too many files are open";
    case CFileException::accessDenied: return "access is denied";
    case CFileException::invalidFile: return "the file is not open";
    case CFileException::removeCurrentDir: return "the folder cannot be removed";
    case CFileException::directoryFull: return "the folder is full";
    case CFileException::badSeek: return "the position cannot be set";
    case CFileException::hardIO: return "a hardware error occurred";
    case CFileException::sharingViolation: return "the file is in use";
    case CFileException::lockViolation: return "the file region is locked";
    case CFileException::diskFull: return "the disk is full";
    case CFileException::endOfFile: return "the end of the file was reached";
    default: return "an unexpected error occurred";
  }
}

// A read of a file opened only for writing, or a write or cut of one opened only for reading,
// is denied as the Windows call denies it (the descriptor's EBADF would read as a closed file).
void checkAccess(UINT openFlags, bool write, const CString& fileName) {
  // The low two bits hold the access mode. Only the exactly opposite mode is refused, so a file
  // opened with modeReadWrite passes for both directions.
  const UINT access = openFlags & 3;
  if (access == (write ? UINT(CFile::modeRead) : UINT(CFile::modeWrite)))
    CFileException::ThrowErrno(CFileException::accessDenied, EBADF, fileName);
}

// Hands bytes a write left in the stream's buffer to the file before a read; throws while they
// cannot be written.
void flushBeforeRead(FILE* stream, bool& writePending, const CString& fileName) {
  // C streams require a flush or a reposition between output and input on the same stream; the
  // flag spares the flush when nothing was written since the last one made here.
  if (!writePending) return;
  if (std::fflush(stream) != 0) {
    // errno is saved before any further library call can change it. The pending flag stays set on
    // failure, so the next read tries the flush again.
    const int err = errno;
    std::clearerr(stream);
    CFileException::ThrowOsError(err, fileName);
  }
  writePending = false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Exceptions

CException::~CException() = default;

// The base class has no text to offer: it leaves an empty string in the buffer and answers FALSE.
BOOL CException::GetErrorMessage(char* buf, UINT maxLen, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (buf && maxLen > 0) buf[0] = '\0';
  return FALSE;
}

// Works only for exceptions made with new, as ThrowErrno makes them. The local CFileException
// objects that the constructors pass to Open must not be given to it.
void CException::Delete() { delete this; }

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

CFileException::~CFileException() = default;

// Builds "path: cause." or just "cause." when no file name is known. The text is cut to maxLen - 1
// bytes plus the terminator, and a cut text still answers TRUE.
BOOL CFileException::GetErrorMessage(char* buf, UINT maxLen, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!buf || maxLen == 0) return FALSE;
  std::string text = m_strFileName.IsEmpty() ? std::string() : std::string(m_strFileName.GetString()) + ": ";
  text += causeText(m_cause);
  text += '.';
  const size_t n = std::min<size_t>(text.size(), maxLen - 1);
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return TRUE;
}

// Codes without a case become genericException; the original number survives in m_lOsError.
// directoryFull, lockViolation and endOfFile are not produced here; the read methods report the
// end of a file by a short count, null or FALSE instead.
int CFileException::OsErrorToException(LONG osError) {
  switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY:
    case ENOTEMPTY: return removeCurrentDir;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    // This is what a non-blocking flock reports when another open holds a conflicting lock.
    case EWOULDBLOCK: return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
  }
}

// For errors whose cause follows from the system code. Callers that know a better cause, such as
// badSeek for a failed lseek, use ThrowErrno directly.
void CFileException::ThrowOsError(LONG osError, const char* fileName) {
  ThrowErrno(OsErrorToException(osError), osError, fileName);
}

// Does not return. Callers rely on that: the default branches in Seek leave whence unset, and the
// checks for a closed file have no return after them. The exception is on the heap, so whoever
// catches the pointer releases it with Delete.
void CFileException::ThrowErrno(int cause, LONG osError, const char* fileName) {
  throw new CFileException(cause, osError, fileName);
}

// ---------------------------------------------------------------------------------------
// CFile

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::CFile() : m_hFile(hFileNull), m_openFlags(0) {}

// A failed open leaves through a heap copy of the local error, so a constructed object holds an
// open file.
CFile::CFile(const char* fileName, UINT openFlags) : m_hFile(hFileNull), m_openFlags(0) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) throw new CFileException(error);
}

// Errors from closing are swallowed, since an exception must not leave a destructor.
CFile::~CFile() { closeDescriptor(false); }

int CFile::fd() const { return fdOf(m_hFile); }

// Shared by CFile::Open and CStdioFile::Open. Answers 0 or an errno value and sets cause to match.
// The handle, flags and name are set only after every step succeeded; the caller must have closed
// the previous file, or its descriptor would be overwritten and leaked.
int CFile::openDescriptor(const char* fileName, UINT openFlags, int& cause) {
  cause = CFileException::none;
  if (!fileName || !*fileName) {
    cause = CFileException::badPath;
    return ENOENT;
  }
  // O_NONBLOCK: a FIFO at the name must not stall the open (it is refused below).
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  // The two access bits can also hold 3, which names no mode and is refused before the file system
  // is touched.
  switch (openFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: cause = CFileException::genericException; return EINVAL;
  }
  if (openFlags & modeCreate) flags |= O_CREAT;
  // The permission bits count only when the file is created, and the process umask is taken off
  // them: a umask of 022 gives 0644.
  const int d = ::open(fileName, flags, 0666);
  if (d < 0) {
    const int err = errno;
    cause = CFileException::OsErrorToException(err);
    return err;
  }
  // The type is checked on the open descriptor rather than on the name, so the answer concerns the
  // very file that was opened, whatever happens to the name meanwhile.
  struct stat st;
  if (::fstat(d, &st) == 0 && (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
    ::close(d);
    cause = CFileException::accessDenied;
    return S_ISDIR(st.st_mode) ? EISDIR : ESPIPE;
  }
  // The flag was wanted only for the open itself; later reads and writes should block in the
  // normal way.
  const int status = ::fcntl(d, F_GETFL);
  if (status >= 0) ::fcntl(d, F_SETFL, status & ~O_NONBLOCK);
  // Take the share lock before truncating, so that a refused open leaves the holder's
  // content alone.
  const int lockKind = ((openFlags & 0x70) == shareExclusive) ? LOCK_EX : LOCK_SH;
  // Share modes map to flock: shareExclusive takes the exclusive lock and conflicts with any other
  // open made here, while all other share modes take the shared lock and coexist. Only a conflict
  // refuses the open; other flock failures are passed over. The lock binds only programs that use
  // flock too, and it goes when the descriptor is closed.
  if (::flock(d, lockKind | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(d);
    cause = CFileException::sharingViolation;
    return EWOULDBLOCK;
  }
  // Truncation is done here and not by O_TRUNC, which would empty the file before the lock was
  // obtained. A file opened with modeRead keeps its content even with modeCreate, because
  // ftruncate needs a writable descriptor.
  if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate) && (flags & O_ACCMODE) != O_RDONLY) {
    if (::ftruncate(d, 0) != 0) {
      // Saved before close, which may set errno itself.
      const int err = errno;
      ::close(d);
      cause = CFileException::OsErrorToException(err);
      return err;
    }
  }
  m_hFile = handleOf(d);
  m_openFlags = openFlags;
  // Stored in absolute form, so a later change of the working folder does not alter what
  // GetFilePath answers.
  m_strFileName = absolutePath(fileName).c_str();
  return 0;
}

void CFile::closeDescriptor(bool throwOnError) {
  // Makes closing twice harmless: Close, Abort and the destructor may follow one another in any
  // order.
  if (m_hFile == hFileNull) return;
  const int d = fd();
  // The object is marked closed before close runs. If close fails and throws, the number is not
  // closed a second time, when it might already belong to another file. The name is copied first
  // for the exception.
  m_hFile = hFileNull;
  const CString name = m_strFileName;
  m_strFileName.Empty();
  if (::close(d) != 0 && throwOnError) CFileException::ThrowOsError(errno, name);
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  // The file held so far is closed even when the new open then fails, and its closing errors are
  // ignored. Call Close first when they matter.
  Abort();
  int cause = CFileException::none;
  const int err = openDescriptor(fileName, openFlags, cause);
  if (err == 0) return TRUE;
  // The error object is optional; without it the caller learns only FALSE. Open itself does not
  // throw for a file that cannot be opened.
  if (error) {
    error->m_cause = cause;
    error->m_lOsError = err;
    error->m_strFileName = fileName;
  }
  return FALSE;
}

void CFile::Close() { closeDescriptor(true); }

void CFile::Abort() { closeDescriptor(false); }

UINT CFile::Read(void* buf, UINT count) {
  if (m_hFile == hFileNull) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  checkAccess(m_openFlags, false, m_strFileName);
  UINT done = 0;
  char* out = static_cast<char*>(buf);
  // read may deliver less than was asked, so the loop goes on until count is reached or the file
  // ends. With 10 bytes left and count 16, the first pass gives 10, the next gives 0, and the
  // result is 10.
  while (done < count) {
    const ssize_t n = ::read(fd(), out + done, count - done);
    if (n < 0) {
      // A signal arrived before any byte was moved; the same call is simply repeated.
      if (errno == EINTR) continue;
      CFileException::ThrowOsError(errno, m_strFileName);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* buf, UINT count) {
  if (m_hFile == hFileNull) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  checkAccess(m_openFlags, true, m_strFileName);
  UINT done = 0;
  const char* in = static_cast<const char*>(buf);
  // Either everything is written or an exception leaves the method. In the latter case the first
  // done bytes are already in the file and the position has moved past them.
  while (done < count) {
    const ssize_t n = ::write(fd(), in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowOsError(errno, m_strFileName);
    }
    done += static_cast<UINT>(n);
  }
}

// Writes go straight to the descriptor, so nothing is buffered here.
void CFile::Flush() {}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  if (m_hFile == hFileNull) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  int whence;
  switch (from) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    // ThrowErrno ends the method here, so whence always has a value at lseek.
    default: CFileException::ThrowErrno(CFileException::badSeek, EINVAL, m_strFileName);
  }
  const off_t pos = ::lseek(fd(), static_cast<off_t>(offset), whence);
  if (pos < 0) CFileException::ThrowErrno(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
  if (m_hFile == hFileNull) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  // Moving by zero from the current position only asks where the file stands.
  const off_t pos = ::lseek(fd(), 0, SEEK_CUR);
  if (pos < 0) CFileException::ThrowErrno(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  if (m_hFile == hFileNull) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  struct stat st;
  if (::fstat(fd(), &st) != 0) CFileException::ThrowOsError(errno, m_strFileName);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG newLength) {
  if (m_hFile == hFileNull) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  checkAccess(m_openFlags, true, m_strFileName);
  // The position is not moved by this, so after a cut it may lie beyond the new end.
  if (::ftruncate(fd(), static_cast<off_t>(newLength)) != 0) CFileException::ThrowOsError(errno, m_strFileName);
}

CString CFile::GetFilePath() const { return m_strFileName; }

CString CFile::GetFileName() const { return CString(lastComponent(m_strFileName)); }

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // A dot at index 0 starts a name rather than an extension: ".profile" stays whole, "a.txt" gives
  // "a" and "a.tar.gz" gives "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

// Changes only the recorded name, which later errors and GetStatus report; the open descriptor and
// the file on disk are untouched.
void CFile::SetFilePath(const char* newName) { m_strFileName = newName; }

BOOL CFile::GetStatus(CFileStatus& status) const {
  // Cleared first, so a failure leaves a blank record. The static form below differs: it leaves
  // the caller's record as it was until stat has succeeded.
  status = CFileStatus();
  if (m_hFile == hFileNull) return FALSE;
  struct stat st;
  if (::fstat(fd(), &st) != 0) return FALSE;
  fillStatus(st, status);
  copyName(status.m_szFullName, m_strFileName.str());
  return TRUE;
}

BOOL CFile::GetStatus(const char* fileName, CFileStatus& status) {
  if (!fileName || !*fileName) return FALSE;
  struct stat st;
  if (::stat(fileName, &st) != 0) return FALSE;
  status = CFileStatus();
  fillStatus(st, status);
  copyName(status.m_szFullName, absolutePath(fileName));
  return TRUE;
}

void CFile::SetStatus(const char* fileName, const CFileStatus& status) {
  if (!fileName || !*fileName) CFileException::ThrowErrno(CFileException::badPath, ENOENT);
  struct stat st;
  if (::stat(fileName, &st) != 0) CFileException::ThrowOsError(errno, fileName);
  // Keeps the permission and special bits and drops the file type. Setting readOnly removes write
  // permission for everybody, 0644 becoming 0444; clearing it gives back only the owner's, 0444
  // becoming 0644.
  mode_t mode = st.st_mode & 07777;
  if (status.m_attribute & readOnly)
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  if (mode != (st.st_mode & 07777) && ::chmod(fileName, mode) != 0) CFileException::ThrowOsError(errno, fileName);
  // A modification time of 0 means that no times are to be changed, so a blank record affects only
  // the permissions.
  if (status.m_mtime != 0) {
    struct timespec times[2];
    times[0].tv_sec = status.m_atime;
    // An access time of 0 is left as the file has it; UTIME_OMIT makes utimensat ignore that
    // entry.
    times[0].tv_nsec = status.m_atime != 0 ? 0 : UTIME_OMIT;
    times[1].tv_sec = status.m_mtime;
    times[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, fileName, times, 0) != 0) CFileException::ThrowOsError(errno, fileName);
  }
}

void CFile::Remove(const char* fileName) {
  if (!fileName || !*fileName) CFileException::ThrowErrno(CFileException::badPath, ENOENT);
  if (::unlink(fileName) != 0) CFileException::ThrowOsError(errno, fileName);
}

void CFile::Rename(const char* oldName, const char* newName) {
  if (!oldName || !*oldName || !newName || !*newName) CFileException::ThrowErrno(CFileException::badPath, ENOENT);
  // The exception carries the old name even when the new one caused the failure.
  if (::rename(oldName, newName) != 0) CFileException::ThrowOsError(errno, oldName);
}

// ---------------------------------------------------------------------------------------
// CStdioFile

CStdioFile::CStdioFile() : m_pStream(nullptr) {}

// The base part is built closed, and the opening goes through this class's Open so that the stream
// is made as well.
CStdioFile::CStdioFile(const char* fileName, UINT openFlags) : m_pStream(nullptr) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) throw new CFileException(error);
}

CStdioFile::~CStdioFile() { Abort(); }

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  Abort();
  int cause = CFileException::none;
  int err = openDescriptor(fileName, openFlags, cause);
  if (err == 0) {
    // The mode only has to agree with the descriptor's access. fdopen does not truncate for "wb",
    // so modeNoTruncate still holds; any emptying was done in openDescriptor.
    const char* mode = (openFlags & 3) == modeWrite ? "wb" : (openFlags & 3) == modeReadWrite ? "r+b" : "rb";
    m_pStream = ::fdopen(fd(), mode);
    m_bWritePending = false;
    if (m_pStream) return TRUE;
    // Saved before Abort closes the descriptor, which no stream has taken over at this point.
    err = errno;
    cause = CFileException::OsErrorToException(err);
    CFile::Abort();
  }
  if (error) {
    error->m_cause = cause;
    error->m_lOsError = err;
    error->m_strFileName = fileName;
  }
  return FALSE;
}

void CStdioFile::Close() {
  // Without a stream the base class does the work, which for a closed file is nothing.
  if (!m_pStream) {
    CFile::Close();
    return;
  }
  FILE* stream = m_pStream;
  m_pStream = nullptr;
  m_hFile = hFileNull;  // fclose closes the descriptor
  const CString name = m_strFileName;
  m_strFileName.Empty();
  // fclose writes out what is still buffered, so a full disk may show up only here. The members
  // are already reset, so the object counts as closed even when this throws.
  if (std::fclose(stream) != 0) CFileException::ThrowOsError(errno, name);
}

void CStdioFile::Abort() {
  if (m_pStream) {
    // Buffered bytes are still handed to the file, but a failure to write them goes unnoticed. The
    // handle is reset afterwards so that CFile::Abort does not close the same descriptor again.
    std::fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_strFileName.Empty();
  }
  CFile::Abort();
}

UINT CStdioFile::Read(void* buf, UINT count) {
  if (!m_pStream) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  checkAccess(m_openFlags, false, m_strFileName);
  flushBeforeRead(m_pStream, m_bWritePending, m_strFileName);
  // A read starts from the position whatever an earlier read met: the stream's end mark
  // stays set once met, and the file may have grown since.
  std::clearerr(m_pStream);
  const size_t n = std::fread(buf, 1, count, m_pStream);
  // A short count alone means the end of the file; only the stream's error mark turns it into an
  // exception.
  if (n < count && std::ferror(m_pStream)) {
    std::clearerr(m_pStream);
    CFileException::ThrowOsError(errno, m_strFileName);
  }
  return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* buf, UINT count) {
  if (!m_pStream) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  checkAccess(m_openFlags, true, m_strFileName);
  // Set before the write, because a failing fwrite may still leave some bytes in the buffer.
  m_bWritePending = true;
  if (std::fwrite(buf, 1, count, m_pStream) != count) {
    std::clearerr(m_pStream);
    CFileException::ThrowOsError(errno, m_strFileName);
  }
}

void CStdioFile::Flush() {
  // On a closed file this does nothing, unlike the other operations, which throw.
  if (m_pStream && std::fflush(m_pStream) != 0) CFileException::ThrowOsError(errno, m_strFileName);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  if (!m_pStream) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  int whence;
  switch (from) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default: CFileException::ThrowErrno(CFileException::badSeek, EINVAL, m_strFileName);
  }
  // fseeko writes out pending output before moving, so bytes written earlier land at their old
  // position.
  if (::fseeko(m_pStream, static_cast<off_t>(offset), whence) != 0)
    CFileException::ThrowErrno(CFileException::badSeek, errno, m_strFileName);
  return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
  if (!m_pStream) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  // ftello allows for the stream's buffer; the descriptor's own offset, which CFile::GetPosition
  // reads, may be ahead of or behind it.
  const off_t pos = ::ftello(m_pStream);
  if (pos < 0) CFileException::ThrowErrno(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::GetLength() const {
  if (!m_pStream) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  // Pending buffered bytes count toward the length.
  if (std::fflush(m_pStream) != 0) CFileException::ThrowOsError(errno, m_strFileName);
  return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG newLength) {
  if (!m_pStream) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  checkAccess(m_openFlags, true, m_strFileName);
  // Pending bytes must reach the file before the cut. Flushed later, they could lengthen the file
  // again.
  if (std::fflush(m_pStream) != 0) CFileException::ThrowOsError(errno, m_strFileName);
  CFile::SetLength(newLength);
}

void CStdioFile::WriteString(const char* text) {
  // Null is ignored before the file is looked at, so it does not throw even on a closed file.
  // Neither the terminator nor a line end is written.
  if (!text) return;
  Write(text, static_cast<UINT>(std::strlen(text)));
}

// Keeps the line end in the buffer as a single LF, unlike the CString form, which drops it. maxLen
// counts the terminator: from "ab" CR LF, a maxLen of 10 gives "ab" and LF, while 3 gives "ab" and
// leaves the line end for the next call. Null means that the file ended before any character.
char* CStdioFile::ReadString(char* buf, UINT maxLen) {
  if (!m_pStream) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  checkAccess(m_openFlags, false, m_strFileName);
  if (!buf || maxLen == 0) return nullptr;
  flushBeforeRead(m_pStream, m_bWritePending, m_strFileName);
  std::clearerr(m_pStream);  // as in Read
  UINT n = 0;
  bool sawEnd = false;
  // One place is kept for the terminator. With maxLen 1 nothing is read and the answer is an empty
  // string, not null.
  while (n + 1 < maxLen) {
    int c = std::getc(m_pStream);
    if (c == EOF) {
      sawEnd = true;
      break;
    }
    if (c == '\r') {
      const int next = std::getc(m_pStream);
      if (next == '\n') {
        buf[n++] = '\n';
        break;
      }
      // The CR stood alone, so the character after it goes back to the stream and the CR is stored
      // as ordinary text.
      if (next != EOF) std::ungetc(next, m_pStream);
    }
    buf[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (std::ferror(m_pStream)) {
    std::clearerr(m_pStream);
    CFileException::ThrowOsError(errno, m_strFileName);
  }
  buf[n] = '\0';
  // A last line without a line end is still answered; only the call after it gives null.
  return (n == 0 && sawEnd) ? nullptr : buf;
}

BOOL CStdioFile::ReadString(CString& line) {
  if (!m_pStream) CFileException::ThrowErrno(CFileException::invalidFile, EBADF);
  checkAccess(m_openFlags, false, m_strFileName);
  flushBeforeRead(m_pStream, m_bWritePending, m_strFileName);
  std::clearerr(m_pStream);  // as in Read
  std::string text;
  // Separates an empty line, which answers TRUE with empty text, from the end of the file, which
  // answers FALSE. A last line without LF also answers TRUE.
  bool gotAny = false;
  bool ended = false;
  for (;;) {
    const int c = std::getc(m_pStream);
    if (c == EOF) break;
    gotAny = true;
    if (c == '\n') {
      ended = true;
      break;
    }
    text.push_back(static_cast<char>(c));
  }
  if (std::ferror(m_pStream)) {
    std::clearerr(m_pStream);
    CFileException::ThrowOsError(errno, m_strFileName);
  }
  // A CR directly before the LF belongs to the line end.
  if (ended && !text.empty() && text.back() == '\r') text.pop_back();
  line = CString(text.data(), static_cast<int>(text.size()));
  return gotAny ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
  if (file == INVALID_HANDLE_VALUE) return INVALID_SET_FILE_POINTER;
  const int d = fdOf(file);
  int whence;
  switch (moveMethod) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return INVALID_SET_FILE_POINTER;
  }
  // With a high half the two 32-bit parts form one signed 64-bit offset: high 1 and low 0 give
  // 4294967296, high -1 and low -16 give -16. The low part goes through an unsigned type so that
  // its sign does not spill into the high half. Without a high half, distance is itself signed.
  const std::int64_t offset =
      distanceHigh ? static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceHigh)) << 32) |
                                               static_cast<std::uint32_t>(distance))
                   : static_cast<std::int64_t>(distance);
  // Remembered so that the move can be undone below; a descriptor that cannot seek fails here
  // already.
  const off_t before = ::lseek(d, 0, SEEK_CUR);
  if (before < 0) return INVALID_SET_FILE_POINTER;
  const off_t pos = ::lseek(d, static_cast<off_t>(offset), whence);
  if (pos < 0) return INVALID_SET_FILE_POINTER;
  const std::uint64_t upos = static_cast<std::uint64_t>(pos);
  // The bound takes in 0xFFFFFFFF itself, because that low half equals INVALID_SET_FILE_POINTER
  // and could not be told from a failure.
  if (!distanceHigh && upos >= 0xFFFFFFFFull) {
    // Without the high half the new position must fit in 32 bits; stay where the file was.
    ::lseek(d, before, SEEK_SET);
    return INVALID_SET_FILE_POINTER;
  }
  // Written only on success. A caller that passes the high half can get 0xFFFFFFFF as a genuine
  // low half, so that value alone does not prove failure.
  if (distanceHigh) *distanceHigh = static_cast<LONG>(upos >> 32);
  return static_cast<DWORD>(upos & 0xFFFFFFFFu);
}
