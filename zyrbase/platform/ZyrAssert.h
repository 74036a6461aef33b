// Debug assertions and trace lines. Assertions are checked in every build type and report
// to an installable handler; they never stop the program, so the caller's fallback runs and
// behaviour never depends on the build type.
#pragma once

#include "zyrbase/platform/Export.h"

// Receives the source file, the line and the text of the failed condition.
typedef void (*ZyrAssertHandler)(const char* file, int line, const char* condition);
// Receives one formatted trace text (it carries its own line end where the caller wrote one).
typedef void (*ZyrTraceHandler)(const char* text);

// Installs a handler and answers the previous one; null restores the default
// (standard error in debug builds, silent in release builds).
ZYRBASE_API ZyrAssertHandler ZyrSetAssertHandler(ZyrAssertHandler handler);
ZYRBASE_API ZyrTraceHandler ZyrSetTraceHandler(ZyrTraceHandler handler);

ZYRBASE_API void ZyrAssertFailed(const char* file, int line, const char* condition);
ZYRBASE_API void ZyrTrace(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

#define ZYR_ASSERT(cond) \
  ((cond) ? (void)0 : ZyrAssertFailed(__FILE__, __LINE__, #cond))
#define ZYR_TRACE(...) ZyrTrace(__VA_ARGS__)
