// "C"-locale formatting and parsing through a per-thread locale switch.
#include "zyrbase/platform/CLocaleFormat.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {

// The "C" locale object, created once and kept for the process.
locale_t cLocale() {
  // A function-local static is initialised once even when several threads make the first call.
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

}  // namespace

namespace zyr {

// uselocale answers the locale it replaces, kept for the destructor; a zero previous_ means
// nothing was switched and nothing is put back.
CLocaleScope::CLocaleScope() : previous_(cLocale() ? uselocale(cLocale()) : static_cast<locale_t>(0)) {}

CLocaleScope::~CLocaleScope() {
  if (previous_) uselocale(previous_);
}

std::string formatV(const char* format, va_list args) {
  if (!format) return std::string();
  CLocaleScope scope;
  char small[256];
  va_list copy;
  // The first pass uses up its va_list, so it runs on a copy and args stays fresh for the second.
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // n leaves out the NUL: 255 characters fit in small, 256 need the second pass.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  return std::string(big.data(), static_cast<size_t>(n));
}

std::string format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatV(format, args);
  va_end(args);
  return text;
}

std::string formatExact(double v, int digits) {
  // With digits 6, 0.1 returns at once as 0.1, while 1.0/3 climbs to 16 digits.
  for (int d = digits < 1 ? 1 : digits; d < 17; ++d) {
    const std::string text = format("%.*g", d, v);
    if (strToDouble(text.c_str(), nullptr) == v) return text;
  }
  // Seventeen digits identify any finite double; NaN also ends here, as it never equals itself.
  return format("%.17g", v);
}

double strToDouble(const char* text, char** end) {
  if (!text) {
    if (end) *end = nullptr;
    return 0.0;
  }
  CLocaleScope scope;
  return std::strtod(text, end);
}

}  // namespace zyr
