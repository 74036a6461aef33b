// The file-in-use test: whether another holder keeps a file open without sharing it. On this
// platform that is an advisory lock probe; every CFile open holds such a lock on its file.
#pragma once

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

// TRUE when another open of the file (in this or another process) holds an advisory lock on
// it, so that an exclusive lock cannot be taken now. A file that cannot be opened at all (a
// missing file, a denied access) is not in use. Never blocks.
ZYRBASE_API BOOL ZyrIsFileInUse(const char* path);
