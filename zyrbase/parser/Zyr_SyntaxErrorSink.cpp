// The process-wide sink of the parser's syntax-error reports.
#include "zyrbase/parser/Zyr_SyntaxErrorSink.h"

#include <atomic>
#include <cstdio>

namespace {

void defaultSink(const char* message) { std::fprintf(stderr, "%s\n", message ? message : ""); }

std::atomic<ZyrParserErrorSink> g_sink{&defaultSink};

}  // namespace

ZyrParserErrorSink ZyrSetParserErrorSink(ZyrParserErrorSink sink) {
  return g_sink.exchange(sink ? sink : &defaultSink);
}

void ZyrParserSyntaxError(const char* message) { g_sink.load()(message); }
