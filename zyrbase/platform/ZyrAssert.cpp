// Assertion and trace reporting with process-wide installable handlers.
#include "zyrbase/platform/ZyrAssert.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "zyrbase/platform/CLocaleFormat.h"

namespace {

// Reports go through two atomic handler slots that never hold null, so the reporting functions
// call what they load unchecked; the default handlers print to stderr only when NDEBUG is
// undefined.
void defaultAssertHandler(const char* file, int line, const char* condition) {
#ifndef NDEBUG
  std::fprintf(stderr, "%s(%d): assertion failed: %s\n", file, line, condition);
#else
  (void)file;
  (void)line;
  (void)condition;
#endif
}

void defaultTraceHandler(const char* text) {
#ifndef NDEBUG
  std::fputs(text, stderr);
#else
  (void)text;
#endif
}

std::atomic<ZyrAssertHandler> g_assertHandler{&defaultAssertHandler};
std::atomic<ZyrTraceHandler> g_traceHandler{&defaultTraceHandler};

}  // namespace

ZyrAssertHandler ZyrSetAssertHandler(ZyrAssertHandler handler) {
  // Null becomes the default before the exchange, which keeps the slot callable at every moment. A
  // thread that loaded the old handler just before may still call it afterwards.
  return g_assertHandler.exchange(handler ? handler : &defaultAssertHandler);
}

ZyrTraceHandler ZyrSetTraceHandler(ZyrTraceHandler handler) {
  return g_traceHandler.exchange(handler ? handler : &defaultTraceHandler);
}

void ZyrAssertFailed(const char* file, int line, const char* condition) {
  g_assertHandler.load()(file, line, condition);
}

void ZyrTrace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = zyr::formatV(format, args);
  va_end(args);
  // The text belongs to a local string, so a handler must copy it to keep it past the call.
  g_traceHandler.load()(text.c_str());
}
