// The byte string: the ordering operators and the case-folding comparison of two strings,
// checked against the standard string's byte order, and formatting from a host's own
// argument list.
#include "zyrbase/platform/CString.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

// A host's variadic wrapper, as a message helper would write one.
CString formatThrough(const char* format, ...) {
  CString text("old content");
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  return text;
}

std::string folded(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

// Every pair of a small set of strings (NUL bytes, bytes above 0x7f, prefixes, case
// differences): the operators order them as the standard string's byte comparison does, and
// CompareNoCase of two strings as that comparison of their ASCII-folded bytes.
TEST(CStringOrder, OperatorsAndNoCaseFollowTheByteOrder) {
  const std::vector<std::string> texts = {"",           "a",          "A",   "ab",  std::string("a\0", 2),
                                          std::string("a\0b", 3),     "a\x7f", "a\x80", "\xEA\xB0\x80",
                                          "Zebra",      "apple",      "[",   "_",   "ABC",
                                          "abc"};
  for (const std::string& x : texts) {
    for (const std::string& y : texts) {
      const CString a(x.data(), static_cast<int>(x.size())), b(y.data(), static_cast<int>(y.size()));
      const int order = sign(x.compare(y));
      EXPECT_EQ(a < b, order < 0);
      EXPECT_EQ(a > b, order > 0);
      EXPECT_EQ(a <= b, order <= 0);
      EXPECT_EQ(a >= b, order >= 0);
      EXPECT_EQ(a == b, order == 0);
      EXPECT_EQ(sign(a.CompareNoCase(b)), sign(folded(x).compare(folded(y))))
          << "\"" << x << "\" \"" << y << "\"";
    }
  }
}

// FormatV replaces the content by the formatted text, long texts included, and writes
// decimal points whatever the host's locale.
TEST(CStringOrder, FormatVTakesAHostsArgumentList) {
  EXPECT_STREQ(formatThrough("%s=%d (%.2f)", "n", 42, 1.5), "n=42 (1.50)");
  const std::string longText(700, 'q');
  EXPECT_EQ(formatThrough("<%s>", longText.c_str()).str(), "<" + longText + ">");
  EXPECT_STREQ(formatThrough(""), "");
  zyrtest::DecimalCommaLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  EXPECT_STREQ(formatThrough("%g", 0.25), "0.25");
}
