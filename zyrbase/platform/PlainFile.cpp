// Plain-file opens that never block, and replacement through a temporary file and a rename.
#include "zyrbase/platform/PlainFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name for the temporary file beside the target, unlikely to be taken.
std::string temporaryName(const std::string& folder, const std::string& name, int attempt) {
  static std::atomic<std::uint64_t> counter{0};
  const std::uint64_t tick = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::uint64_t mix = tick ^ (static_cast<std::uint64_t>(::getpid()) << 40) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^
                      static_cast<std::uint64_t>(attempt);
  char suffix[17];
  for (int i = 15; i >= 0; --i, mix >>= 4) suffix[i] = "0123456789abcdef"[mix & 15];
  suffix[16] = '\0';
  std::string path = folder;
  path += "/.";
  // A part of a long name keeps the temporary name within the file system's limit.
  path += name.substr(0, 64);
  path += '.';
  path += suffix;
  return path;
}

int createTemporary(const std::string& folder, const std::string& name, mode_t mode, std::string& tmpPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmpPath = temporaryName(folder, name, attempt);
    const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

int ZyrOpenPlainFile(const char* path, int flags, unsigned mode) {
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  // O_NONBLOCK keeps a FIFO or device from stalling the open; the check below refuses it.
  const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return -1;
  struct stat st;
  const bool statted = ::fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    const int err = !statted ? errno : (S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    ::close(fd);
    errno = err;
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

FILE* ZyrOpenPlainFileToRead(const char* path) {
  const int fd = ZyrOpenPlainFile(path, O_RDONLY, 0);
  if (fd < 0) return nullptr;
  FILE* fp = ::fdopen(fd, "rb");
  if (!fp) {
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  return fp;
}

BOOL ZyrReplaceFile(const char* path, ZyrFileWriter writer, void* context, unsigned mode, BOOL bReplaceLink) {
  if (!path || !*path || !writer) {
    errno = EINVAL;
    return FALSE;
  }
  const std::string target(path);
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : (slash == 0 ? "/" : target.substr(0, slash));
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    errno = EISDIR;
    return FALSE;
  }

  // What is at the path decides before anything is written.
  mode_t fileMode = static_cast<mode_t>(mode);
  bool keepMode = false;
  struct stat st;
  if (::lstat(path, &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      if (!bReplaceLink) {
        errno = ELOOP;
        return FALSE;
      }
    } else if (!S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return FALSE;
    } else {
      // A file its owner made read-only is not replaced behind their back.
      if (::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) return FALSE;
      fileMode = st.st_mode & 07777;
      keepMode = true;
    }
  } else if (errno != ENOENT) {
    return FALSE;
  }

  std::string tmpPath;
  const int fd = createTemporary(folder, name, fileMode, tmpPath);
  if (fd < 0) return FALSE;
  // The umask applies to a new file only; a replaced file keeps its bits.
  if (keepMode) ::fchmod(fd, fileMode);
  FILE* fp = ::fdopen(fd, "wb");
  if (!fp) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmpPath.c_str());
    errno = err;
    return FALSE;
  }
  bool ok = writer(fp, context) != FALSE;
  if (ok && std::fflush(fp) != 0) ok = false;
  if (ok && std::ferror(fp)) ok = false;
  if (ok && ::fsync(::fileno(fp)) != 0) ok = false;
  if (std::fclose(fp) != 0) ok = false;
  int err = errno;
  if (ok && ::rename(tmpPath.c_str(), path) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tmpPath.c_str());
    errno = err != 0 ? err : EIO;
  }
  return ok ? TRUE : FALSE;
}
