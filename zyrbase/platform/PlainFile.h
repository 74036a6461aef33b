// Opening plain files by name without ever waiting, and replacing a file safely.
//
// ZyrOpenPlainFile opens only a plain file: a FIFO, device, socket or folder at the name is
// refused at once (the open itself never blocks), so a call handed such a name answers
// instead of hanging.
//
// ZyrReplaceFile writes a file that takes the place of whatever plain file is at the path:
// the content goes to a temporary file in the target's folder, which is flushed to disk,
// closed and renamed over the target only when every write succeeded. On any failure (a full
// disk, a refused write) the temporary file is removed and the target keeps every byte it
// had. An existing target keeps its permission bits; a read-only target, a folder, a FIFO or
// another kind of file at the path is refused before anything is written.
#pragma once

#include <cstdio>
#include <type_traits>

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

// Opens path with the open(2) flags given (O_RDONLY, O_RDWR, O_WRONLY | O_CREAT, ...; add
// O_NOFOLLOW to refuse a symbolic link) and mode for a created file. Answers the descriptor,
// in blocking mode and closed on exec, or -1 with errno set (EISDIR for a folder, EINVAL for
// any other file that is not plain). Close it with close(2).
ZYRBASE_API int ZyrOpenPlainFile(const char* path, int flags, unsigned mode);
// The same for reading bytes through a C stream ("rb"); null with errno set. Close it with
// fclose.
ZYRBASE_API FILE* ZyrOpenPlainFileToRead(const char* path);

// Writes the content of a replacing file: TRUE when every write succeeded.
typedef BOOL (*ZyrFileWriter)(FILE* fp, void* context);

// Replaces the file at path by what writer writes (see above). mode gives the permission bits
// of a new file, before the umask. A symbolic link at the path is never followed: with
// bReplaceLink it is replaced by the new file, else the call is refused. TRUE when the new
// file is in place; FALSE with the old file (or its absence) untouched.
ZYRBASE_API BOOL ZyrReplaceFile(const char* path, ZyrFileWriter writer, void* context, unsigned mode,
                                BOOL bReplaceLink);

// The same with any callable taking the FILE* and answering whether every write succeeded.
template <class Fn>
BOOL ZyrReplaceFileWith(const char* path, Fn&& write, unsigned mode = 0644, BOOL bReplaceLink = FALSE) {
  typedef std::remove_reference_t<Fn> F;
  return ZyrReplaceFile(
      path, [](FILE* fp, void* context) -> BOOL { return (*static_cast<F*>(context))(fp) ? TRUE : FALSE; },
      const_cast<void*>(static_cast<const void*>(&write)), mode, bReplaceLink);
}
