// The output folder of the files that the library writes at fixed names. The environment
// variable ZYRBASE_OUTPUT_DIR names it:
// - debugging dumps are written only when it names a folder (unset or empty: no dumps);
// - files written on purpose go there when it is set and not empty, else into the system's
//   temporary folder.
// Files are opened for writing (an existing file is replaced) without following a symbolic
// link, with mode 0644 before the umask. A folder that cannot be written, or a name that is
// taken by a link or by something other than a plain file, answers null: the caller skips
// the file and its own result stays what it would have been.
#pragma once

#include <cstdio>
#include <string>

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

// TRUE when ZYRBASE_OUTPUT_DIR names a folder, so debugging dumps are written.
ZYRBASE_API BOOL ZyrDumpsEnabled();
// Opens a debugging dump of that file name (a plain name, no folder) in the output folder;
// null when dumps are off or the file cannot be opened. Close it with fclose.
ZYRBASE_API FILE* ZyrOpenDumpFile(const char* fileName);
// Opens a file written on purpose in the output folder or the temporary folder; null when
// it cannot be opened. Close it with fclose.
ZYRBASE_API FILE* ZyrOpenOutputFile(const char* fileName);
// Opens a file at a caller's path for writing in the same way (created or replaced, mode 0644
// before the umask, never through a symbolic link at that path, only a plain file); null
// when it cannot be opened. Close it with fclose.
ZYRBASE_API FILE* ZyrCreateFileAtPath(const char* path);
// Within the library: the folder that ZyrOpenOutputFile writes in, for writers that replace
// their file there through ZyrReplaceFile instead.
std::string ZyrOutputFolder();
