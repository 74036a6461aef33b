// Helpers of the parser tests: a parser that records the messages of its error hook, a
// recording syntax-error sink, short renderings of a command's arguments, and arrays.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "zyrbase/parser/Zyr_Parser.h"
#include "zyrbase/parser/Zyr_SyntaxErrorSink.h"

namespace parsertest {

class RecordingParser : public Parser {
 public:
  void ReportError(const char* message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// Installs a sink that counts the syntax-error reports for the scope (they stay off the
// test log), and restores the previous sink.
class SinkRecorder {
 public:
  SinkRecorder() : m_previous(ZyrSetParserErrorSink(&record)) { lines().clear(); }
  ~SinkRecorder() { ZyrSetParserErrorSink(m_previous); }
  SinkRecorder(const SinkRecorder&) = delete;
  SinkRecorder& operator=(const SinkRecorder&) = delete;

  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }

 private:
  static void record(const char* message) { lines().push_back(message); }
  ZyrParserErrorSink m_previous;
};

// One text per argument: "i3" an integer, "d2.5" a double (%.17g), "s:AB" a string,
// "p(1,2,0)" a point, "k<kind>" anything else.
inline std::vector<std::string> describe(VMCommand& cmd) {
  std::vector<std::string> out;
  char buf[128];
  for (VMArguement* a = cmd.First(); a; a = cmd.Next()) {
    switch (a->GetType()) {
      case VMARG_INT: std::snprintf(buf, sizeof buf, "i%d", a->GetIntValue()); break;
      case VMARG_DOUBLE: std::snprintf(buf, sizeof buf, "d%.17g", a->GetRawDouble()); break;
      case VMARG_STRING: std::snprintf(buf, sizeof buf, "s:%s", a->GetStringValue()); break;
      case VMARG_POINT: std::snprintf(buf, sizeof buf, "p(%.17g,%.17g,%.17g)", a->m_dX, a->m_dY, a->m_dZ); break;
      default: std::snprintf(buf, sizeof buf, "k%d", a->GetType()); break;
    }
    out.push_back(buf);
  }
  return out;
}

inline std::string i(int n) { return "i" + std::to_string(n); }
inline std::string d(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "d%.17g", v);
  return buf;
}
inline std::string s(const std::string& text) { return "s:" + text; }
inline std::string p(double x, double y, double z) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "p(%.17g,%.17g,%.17g)", x, y, z);
  return buf;
}

using Args = std::vector<std::string>;

// An array's elements, and an array of the elements.
template <class T>
std::vector<T> items(const CArray<T, T>& a) {
  std::vector<T> out;
  for (int k = 0; k < a.GetSize(); ++k) out.push_back(a[k]);
  return out;
}

template <class T>
CArray<T, T> arrayOf(std::vector<T> v) {
  CArray<T, T> a;
  for (const T& x : v) a.Add(x);
  return a;
}

}  // namespace parsertest
