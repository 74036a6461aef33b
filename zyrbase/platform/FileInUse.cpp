// The file-in-use test as a non-blocking exclusive flock() probe. flock() locks belong to
// one open of the file, so the probe also sees a holder in the same process, and closing the
// probe's own descriptor never drops a lock that another open holds.
#include "zyrbase/platform/FileInUse.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

BOOL ZyrIsFileInUse(const char* path) {
  if (!path || !*path) return FALSE;
  // O_NONBLOCK: a FIFO without a writer must not stall the probe.
  const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(path, O_RDONLY | flags);
  // A file the caller may write but not read can still be held; flock() needs either access.
  if (fd < 0 && errno == EACCES) fd = ::open(path, O_WRONLY | flags);
  if (fd < 0) return FALSE;
  BOOL inUse = FALSE;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    inUse = (errno == EWOULDBLOCK) ? TRUE : FALSE;
  } else {
    ::flock(fd, LOCK_UN);
  }
  ::close(fd);
  return inUse;
}
