// The byte string: formatting in the "C" locale, searching, trimming, clamped extraction,
// NUL bytes and direct buffer access.
#include "zyrbase/platform/CString.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

TEST(CString, SmokeBuildsComparesAndFormats) {
  CString s("abc");
  s += 'd';
  s += "ef";
  EXPECT_EQ(s.GetLength(), 6);
  EXPECT_TRUE(s == "abcdef");
  EXPECT_EQ(s.Mid(2, 2), CString("cd"));
  CString f;
  f.Format("%d-%s-%.2f", 7, (const char*)s, 1.5);
  EXPECT_STREQ(f, "7-abcdef-1.50");
}
