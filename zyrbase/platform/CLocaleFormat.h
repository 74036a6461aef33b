// printf-style formatting and number parsing that always use the "C" locale, whatever
// locale the host has set: decimal points stay points in files, comparisons and messages.
#pragma once

#include <cstdarg>
#include <string>

#include <locale.h>

namespace zyr {

// Switches the calling thread to the "C" locale for the lifetime of the scope (for the C
// stream functions, fscanf and fprintf, that read the thread's locale).
class CLocaleScope {
 public:
  CLocaleScope();
  ~CLocaleScope();
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

// vsnprintf in the "C" locale; any length.
std::string formatV(const char* format, va_list args);
std::string format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// A double in the general notation with `digits` significant digits (as "%.*g") when they read
// back as the same double, else with the fewest digits that do: a file another program reads
// keeps every value, and values short enough for `digits` are written as before.
std::string formatExact(double v, int digits);

// strtod and atof in the "C" locale.
double strToDouble(const char* text, char** end);
inline double atofC(const char* text) { return strToDouble(text, nullptr); }

}  // namespace zyr
