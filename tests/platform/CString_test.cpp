// The byte string: formatting in the "C" locale, searching, trimming, clamped extraction,
// NUL bytes and direct buffer access.
#include "zyrbase/platform/CString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

// Returns the whole content, so comparisons see bytes behind a NUL, where EXPECT_STREQ would stop.
std::string bytes(const CString& s) { return s.str(); }


}  // namespace

TEST(CString, ConstructsFromTextLengthAndRepeat) {
  EXPECT_EQ(CString().GetLength(), 0);
  // The cast gives the null pointer the type of a text, which selects the constructor for C
  // strings.
  EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
  EXPECT_EQ(bytes(CString("abcdef", 3)), "abc");
  EXPECT_EQ(bytes(CString('-', 4)), "----");
  EXPECT_EQ(bytes(CString('-', 0)), "");
  CString s("abc");
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, FormatsLikePrintfInTheCLocale) {
  CString s;
  // As a double, 0.1 + 0.2 is slightly above 0.3. %g rounds to six significant digits, so the
  // excess vanishes; the 15 digits asked for further down are still too few to show it.
  s.Format("%d|%5.2f|%g|%e|%s|%c|%%", -12, 3.14159, 0.1 + 0.2, 1234.5, "txt", 'z');
  EXPECT_STREQ(s, "-12| 3.14|0.3|1.234500e+03|txt|z|%");
  s.Format("%.15g", 0.1 + 0.2);
  EXPECT_STREQ(s, "0.3");
  // For an integer the precision is the least number of digits, so 42 is filled up with zeros to
  // five.
  s.Format("%.5d", 42);
  EXPECT_STREQ(s, "00042");
}

TEST(CString, FormatKeepsDecimalPointUnderADecimalCommaLocale) {
  zyrtest::DecimalCommaLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  char host[32];
  // This is the control: if the comma were not in force here, the checks below would pass without
  // proving anything.
  std::snprintf(host, sizeof host, "%g", 1.5);
  ASSERT_STREQ(host, "1,5");  // the host's own printf does use the comma
  CString s;
  s.Format("%g %f %.3e", 1.5, 2.25, 1000.0);
  EXPECT_STREQ(s, "1.5 2.250000 1.000e+03");
  s.AppendFormat(" %.1f", -0.5);
  EXPECT_STREQ(s, "1.5 2.250000 1.000e+03 -0.5");
}

TEST(CString, FormatsLongTextAndItsOwnContent) {
  // A thousand characters make a result of 1002 bytes, so Format must size its buffer by the
  // output.
  const std::string longText(1000, 'x');
  CString s;
  s.Format("<%s>", longText.c_str());
  EXPECT_EQ(bytes(s), "<" + longText + ">");
  s = "ab";
  // Both arguments point into the string's own buffer, so the result has to be complete before
  // that buffer is overwritten or released.
  s.Format("%s%s", static_cast<const char*>(s), static_cast<const char*>(s));
  EXPECT_STREQ(s, "abab");
  s.AppendFormat("-%d", 7);
  EXPECT_STREQ(s, "abab-7");
}

TEST(CString, ConcatenatesWithStringsTextAndCharacters) {
  const CString a("ab");
  EXPECT_EQ(bytes(a + CString("cd")), "abcd");
  EXPECT_EQ(bytes(a + "cd"), "abcd");
  // With plain text or a character on the left, the operator cannot be a member of CString, so
  // these orders need overloads of their own.
  EXPECT_EQ(bytes("cd" + a), "cdab");
  EXPECT_EQ(bytes(a + 'c'), "abc");
  EXPECT_EQ(bytes('c' + a), "cab");
  CString s;
  s = 'q';
  s += a;
  s += "!";
  s += '?';
  EXPECT_EQ(bytes(s), "qab!?");
  // The source starts one byte into the buffer being assigned to, so the 'q' of "qab!?" drops out
  // and the copy must cope with the overlap.
  s = static_cast<const char*>(s) + 1;  // assigning from its own bytes
  EXPECT_EQ(bytes(s), "ab!?");
}

TEST(CString, ComparesInUnsignedByteOrder) {
  EXPECT_EQ(CString("abc").Compare("abc"), 0);
  EXPECT_LT(CString("abc").Compare("abd"), 0);
  EXPECT_GT(CString("abcd").Compare("abc"), 0);
  EXPECT_LT(CString("").Compare("a"), 0);
  // Upper-case ASCII sorts before lower-case; bytes above 0x7F after all of ASCII.
  EXPECT_LT(CString("Zebra").Compare("apple"), 0);
  // 0xC3 is negative where char is signed, and would then sort before 'z'. The comparison has to
  // take the bytes as unsigned.
  EXPECT_GT(CString("\xC3\xA9").Compare("z"), 0);
  EXPECT_TRUE(CString("z") < CString("\xC3\xA9"));
  EXPECT_LT(CString("\xEA\xB0\x80").Compare("\xEB\x82\x98"), 0);  // U+AC00 before U+B098

  EXPECT_EQ(CString("HeLLo").CompareNoCase("hello"), 0);
  EXPECT_GT(CString("Zebra").CompareNoCase("apple"), 0);
  EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
  EXPECT_NE(CString("\xC3\xA9").CompareNoCase("\xC3\x89"), 0);  // only ASCII letters fold

  const CString b("b");
  // These lines put plain text on either side of each operator, since both orders are separate
  // overloads.
  EXPECT_TRUE(b == "b" && "b" == b && b == CString("b"));
  EXPECT_TRUE(b != "c" && "c" != b);
  EXPECT_TRUE(b < "c" && "a" < b && b > "a" && "c" > b);
  EXPECT_TRUE(b <= "b" && b >= "b" && "b" <= b && "b" >= b);
}

TEST(CString, HoldsNulBytes) {
  // The array has no terminator beyond its four bytes, so the length must be passed along with it.
  const char raw[] = {'a', '\0', 'b', '\0'};
  CString s(raw, 4);
  EXPECT_EQ(s.GetLength(), 4);
  EXPECT_EQ(s.GetAt(1), '\0');
  EXPECT_EQ(s[2], 'b');
  CString copy = s;
  // The count keeps the leading NUL; without it this operand would be an empty text. 4 + 2 bytes
  // give the 6 checked next.
  copy += CString("\0c", 2);
  EXPECT_EQ(copy.GetLength(), 6);
  EXPECT_EQ(bytes(copy), std::string("a\0b\0\0c", 6));
  EXPECT_NE(CString("a\0b", 3), CString("a\0c", 3));
  EXPECT_NE(CString("a\0b", 3), CString("a"));
  EXPECT_EQ(bytes(copy.Mid(1, 3)), std::string("\0b\0", 3));
  EXPECT_EQ(copy.Find('c'), 5);
  EXPECT_EQ(std::strlen(copy), 1u);  // C readers stop at the first NUL
}

TEST(CString, FindsCharactersAndSubstrings) {
  struct Case {
    const char* text;
    const char* sub;
    int start;
    int expected;
  };
  // A negative start counts as 0 and a start behind the text finds nothing. The empty text is
  // found right at the start position, so "" from 2 answers 2.
  const Case cases[] = {
      {"abcabc", "bc", 0, 1},   {"abcabc", "bc", 2, 4},  {"abcabc", "bc", 5, -1},
      {"abcabc", "x", 0, -1},   {"abcabc", "abc", -3, 0}, {"abcabc", "c", 6, -1},
      {"abcabc", "", 2, 2},     {"abcabc", "bc", 99, -1}, {"", "a", 0, -1},
      {"a.b.c", ".", 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.sub + " from " + std::to_string(c.start));
    EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.expected);
    // A one-character search text also goes through the overload for a single character, which
    // must give the same index.
    if (std::strlen(c.sub) == 1) {
      EXPECT_EQ(CString(c.text).Find(c.sub[0], c.start), c.expected);
    }
  }
  EXPECT_EQ(CString("a\\b\\c.txt").ReverseFind('\\'), 3);
  EXPECT_EQ(CString("abc").ReverseFind('x'), -1);
  // The earliest match in the text wins, not the first character of the set: '=' stands at 3,
  // before the ';' that is listed first.
  EXPECT_EQ(CString("key=val;x").FindOneOf(";="), 3);
  EXPECT_EQ(CString("abc").FindOneOf("xyz"), -1);
  EXPECT_EQ(CString("abc").FindOneOf(""), -1);
  EXPECT_EQ(CString("abc").Find(static_cast<const char*>(nullptr)), -1);  // no text is never found
}

TEST(CString, LeftMidRightClampTheirCounts) {
  const CString s("abcdef");
  struct Case {
    CString got;
    const char* expected;
  };
  // A negative start moves to 0 without shortening the count, so Mid(-2, 3) gives "abc" and not
  // "a". Negative counts give an empty string and excessive ones stop at the end.
  const Case cases[] = {
      {s.Left(2), "ab"},      {s.Left(0), ""},         {s.Left(-1), ""},       {s.Left(99), "abcdef"},
      {s.Mid(2), "cdef"},     {s.Mid(-2), "abcdef"},   {s.Mid(6), ""},         {s.Mid(99), ""},
      {s.Mid(1, 3), "bcd"},   {s.Mid(4, 99), "ef"},    {s.Mid(-2, 3), "abc"},  {s.Mid(2, -1), ""},
      {s.Mid(99, 2), ""},     {s.Right(2), "ef"},      {s.Right(-5), ""},      {s.Right(99), "abcdef"},
      {CString().Mid(0, 1), ""}, {CString().Right(1), ""},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(cases[i].got, cases[i].expected);
  }
}

TEST(CString, TrimsWhiteSpaceCharactersAndSets) {
  struct Case {
    const char* text;
    int which;  // 0 Trim, 1 TrimLeft, 2 TrimRight
    const char* targets;  // null: white space
    const char* expected;
  };
  // Trimming stops at the first character outside the set: "xyaxyb yx" loses its last two letters
  // but keeps the space before them. An explicit set replaces white space, and an empty set trims
  // nothing.
  const Case cases[] = {
      {" \t\r\n a b \v\f\n", 0, nullptr, "a b"},
      {"  a b  ", 1, nullptr, "a b  "},
      {"  a b  ", 2, nullptr, "  a b"},
      {" \t\n ", 0, nullptr, ""},
      {"", 0, nullptr, ""},
      {"xxaxbxx", 0, "x", "axb"},
      {"xyaxyb yx", 0, "xy", "axyb "},
      {"xyaxyb", 1, "yx", "axyb"},
      {"axyb xyyx", 2, "xy", "axyb "},
      {"xxxx", 2, "x", ""},
      {" a ", 0, "", " a "},
      {"\xC2\xA0" "a", 0, nullptr, "\xC2\xA0" "a"},  // a UTF-8 no-break space is not ASCII space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CString s(c.text);
    if (!c.targets) {
      if (c.which == 0) s.Trim();
      if (c.which == 1) s.TrimLeft();
      if (c.which == 2) s.TrimRight();
    } else if (std::strlen(c.targets) == 1) {
      // The overload for one character works on its own copy, so that s is still untrimmed when
      // the overload for sets gets it below.
      CString t(c.text);
      if (c.which == 0) t.Trim(c.targets[0]);
      if (c.which == 1) t.TrimLeft(c.targets[0]);
      if (c.which == 2) t.TrimRight(c.targets[0]);
      EXPECT_STREQ(t, c.expected);
    }
    if (c.targets) {
      if (c.which == 0) s.Trim(c.targets);
      if (c.which == 1) s.TrimLeft(c.targets);
      if (c.which == 2) s.TrimRight(c.targets);
    }
    EXPECT_STREQ(s, c.expected);
  }
  CString chained("  x  ");
  // The calls can be chained because each one trims in place and its result gives access to the
  // trimmed string.
  EXPECT_STREQ(chained.TrimLeft().TrimRight(), "x");
}

TEST(CString, ReplacesRemovesInsertsAndDeletes) {
  CString s("a-b-c");
  EXPECT_EQ(s.Replace('-', '+'), 2);
  EXPECT_STREQ(s, "a+b+c");
  s = "aaa";
  EXPECT_EQ(s.Replace("a", "aa"), 3);  // the new text is not searched again
  EXPECT_STREQ(s, "aaaaaa");
  // Matches do not overlap, so six letters hold three pairs, not five.
  EXPECT_EQ(s.Replace("aa", ""), 3);
  EXPECT_STREQ(s, "");
  s = "abc";
  // An empty search text would match everywhere, so it counts as no match and the string stays as
  // it is.
  EXPECT_EQ(s.Replace("", "x"), 0);
  EXPECT_EQ(s.Replace("zz", "x"), 0);
  EXPECT_STREQ(s, "abc");
  s = "\\\\server\\dir";
  EXPECT_EQ(s.Replace("\\", "/"), 3);
  EXPECT_STREQ(s, "//server/dir");

  s = "banana";
  EXPECT_EQ(s.Remove('a'), 3);
  EXPECT_STREQ(s, "bnn");
  // Insert and Delete answer the new length: "bnn" becomes "bXnn", 4 bytes, and adding "end" makes
  // 7.
  EXPECT_EQ(s.Insert(1, 'X'), 4);
  EXPECT_EQ(s.Insert(99, "end"), 7);  // past the end appends
  EXPECT_EQ(s.Insert(-1, "<"), 8);
  EXPECT_STREQ(s, "<bXnnend");
  EXPECT_EQ(s.Delete(1, 2), 6);
  EXPECT_STREQ(s, "<nnend");
  // Two bytes are left from index 4 of "<nnend", so a count of 99 removes only those and 4 remain.
  EXPECT_EQ(s.Delete(4, 99), 4);
  EXPECT_EQ(s.Delete(99), 4);
  EXPECT_EQ(s.Delete(0, 0), 4);
  EXPECT_STREQ(s, "<nne");
  EXPECT_EQ(s.Delete(0, 1), 3);
  EXPECT_STREQ(s, "nne");
  // The index -3 is taken as 0, so the first two bytes of "nne" go and "e" is left.
  EXPECT_EQ(s.Delete(-3, 2), 1);  // a negative index counts from the start
  EXPECT_STREQ(s, "e");
}

TEST(CString, AppendTakesTheGivenCountOfBytes) {
  zyrtest::AssertRecorder asserts;
  EXPECT_TRUE(CString("ab", 0).IsEmpty());  // no bytes is a valid count
  EXPECT_TRUE(CString(nullptr, 0).IsEmpty());
  EXPECT_EQ(asserts.count(), 0);
  // Null together with a count above zero is the one call here that reports an assertion; null
  // with a count of 0 is accepted silently.
  EXPECT_TRUE(CString(nullptr, 3).IsEmpty());  // bytes that are not there
  EXPECT_EQ(asserts.count(), 1);
  asserts.clear();
  CString s("ab");
  s.Append("cdef", 1);
  EXPECT_STREQ(s, "abc");
  s.Append("xyz", 0);
  s.Append(nullptr, 0);
  EXPECT_STREQ(s, "abc");
  // With a count given the NUL is an ordinary byte, so "abc" grows by two.
  s.Append("\0z", 2);
  EXPECT_EQ(bytes(s), std::string("abc\0z", 5));
  EXPECT_EQ(asserts.count(), 0);
}

TEST(CString, ChangesCaseOfAsciiLettersOnly) {
  CString s("Ab1-\xC3\xA9z");
  EXPECT_STREQ(s.MakeUpper(), "AB1-\xC3\xA9Z");
  EXPECT_STREQ(s.MakeLower(), "ab1-\xC3\xA9z");
  CString r("abc");
  EXPECT_STREQ(r.MakeReverse(), "cba");
}

TEST(CString, BufferAccessSetsTheLength) {
  CString s("abc");
  // The room asked for must cover all that is written through the pointer: "hello world" takes 11
  // bytes and its NUL, which fits in 16.
  char* buf = s.GetBuffer(16);
  EXPECT_STREQ(buf, "abc");  // the content is kept
  std::strcpy(buf, "hello world");
  s.ReleaseBuffer();  // up to the first NUL
  EXPECT_EQ(s.GetLength(), 11);
  EXPECT_STREQ(s, "hello world");

  buf = s.GetBuffer(0);
  buf[0] = 'H';
  // An explicit length needs no NUL in the buffer; it cuts "Hello world" after five bytes.
  s.ReleaseBuffer(5);
  EXPECT_STREQ(s, "Hello");

  buf = s.GetBufferSetLength(3);
  EXPECT_EQ(s.GetLength(), 3);
  buf[2] = '!';
  // -1 measures up to the first NUL, as the call without an argument does. The buffer holds "He!"
  // with a NUL behind it, so the length stays 3.
  s.ReleaseBuffer(-1);
  EXPECT_STREQ(s, "He!");

  CString empty;
  buf = empty.GetBuffer(8);
  // ReleaseBuffer measures the text here, so the buffer needs a NUL before the call.
  buf[0] = '\0';
  empty.ReleaseBuffer();
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, OutOfRangeAccessIsReportedAndSafe) {
  zyrtest::AssertRecorder asserts;
  CString s("ab");
  // Index 2 equals the length and is already out of range. Each of the two bad reads answers NUL
  // and each bad write changes nothing, with one report per call, which makes the 4 below.
  EXPECT_EQ(s.GetAt(2), '\0');
  EXPECT_EQ(s[-1], '\0');
  s.SetAt(5, 'x');
  s.SetAt(-1, 'x');
  EXPECT_EQ(asserts.count(), 4);
  EXPECT_STREQ(s, "ab");
  s.SetAt(1, 'B');
  s.SetAt(0, 'A');
  EXPECT_STREQ(s, "AB");
  EXPECT_EQ(asserts.count(), 4);
}
