// The registry store: keys addressed by backslash paths under the predefined roots, each
// holding named values (strings, 32-bit numbers, raw bytes), with the Windows registry calls
// the library makes. Key paths and value names compare without regard to ASCII case, as in
// the Windows registry.
//
// The store is a text file named by the environment variable ZYRBASE_REGISTRY, read when a
// key is opened or created; default $XDG_CONFIG_HOME/zyrbase/registry.ini, else
// ~/.config/zyrbase/registry.ini. A missing file is an empty registry; a name that is not a
// plain file (a folder, a FIFO) or cannot be read is refused. Every change writes
// the whole file again atomically (a temporary file renamed over it, so a link at the name is
// replaced, never followed), creating its folder when needed; an exclusive lock on the folder,
// held from the read to the rename, keeps concurrent writers from losing each other's changes. Access masks are accepted and
// not enforced.
//
// File format, one item a line (CRLF accepted; lines starting with '#' or ';' are comments).
// Comments and lines the store cannot read are skipped when reading and written back as they
// are, so a change never drops content from a damaged or hand-edited file:
//   [HKEY_CURRENT_USER\Software\Korax\TEST]     a key
//   Profiling=sz:yes                             a string value (stored with its final NUL)
//   Count=dword:16                               a 32-bit number
//   Blob=hex(3):00ff10                           any other type: its number, then the bytes
// Key paths, names and texts are written as their bytes, except that '%', control bytes,
// ']' in a key path, '=' in a name and a leading '[', '#' or ';' of a name are written as
// "%HH" (so a newline in a text is "%0A"); backslashes stay as they are.
#pragma once

#include <cstdint>

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

typedef struct HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;

#define HKEY_CLASSES_ROOT ((HKEY)(std::uintptr_t)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(std::uintptr_t)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(std::uintptr_t)0x80000002u)
#define HKEY_USERS ((HKEY)(std::uintptr_t)0x80000003u)
#define HKEY_CURRENT_CONFIG ((HKEY)(std::uintptr_t)0x80000005u)

#ifndef ERROR_SUCCESS
#  define ERROR_SUCCESS 0L
#endif
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_WRITE_FAULT 29L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_MORE_DATA 234L

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4

#define REG_OPTION_NON_VOLATILE 0x0
#define REG_CREATED_NEW_KEY 0x1
#define REG_OPENED_EXISTING_KEY 0x2

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

// Opens an existing key below key (subKey null or empty: the key itself); *result receives a
// handle to close with RegCloseKey.
ZYRBASE_API LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, PHKEY result);
// Opens a key below key, creating it and the keys on the way when missing; *disposition,
// when given, tells which happened.
ZYRBASE_API LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                                REGSAM access, void* security, PHKEY result, LPDWORD disposition);
// Reads a value (name null or empty: the key's default value). With data null only its type
// and size are answered; a buffer smaller than the value answers ERROR_MORE_DATA with the
// size needed in *size.
ZYRBASE_API LONG RegQueryValueEx(HKEY key, const char* valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                 LPDWORD size);
// Stores size bytes of data as the value (REG_SZ data carries its final NUL, REG_DWORD is 4
// bytes).
ZYRBASE_API LONG RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                               DWORD size);
ZYRBASE_API LONG RegDeleteValue(HKEY key, const char* valueName);
// Deletes a key below key with its values; a key that still has keys below it is refused.
ZYRBASE_API LONG RegDeleteKey(HKEY key, const char* subKey);
// Closes a handle; the predefined roots need no closing and are left alone.
ZYRBASE_API LONG RegCloseKey(HKEY key);
