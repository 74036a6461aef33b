// Format checks of the geometry engine's Format members.
#include "zyrbase/geometry/GFormat.h"

#include <cstring>

namespace zyr {

bool formatReadsOnly(const char* format, FormatArg kind, int count) {
  if (format == nullptr) return false;
  int used = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    // A width or precision from the arguments ('*') would read a value of its own.
    if (*p == '*') return false;
    if (kind == FormatArg::Double) {
      if (*p == 'l') ++p;  // "%lf" reads a double too
      if (*p == '\0' || std::strchr("fFeEgGaA", *p) == nullptr) return false;
    } else {
      while (*p == 'h') ++p;
      if (*p == '\0' || std::strchr("diuxXoc", *p) == nullptr) return false;
    }
    if (++used > count) return false;
  }
  return true;
}

}  // namespace zyr
