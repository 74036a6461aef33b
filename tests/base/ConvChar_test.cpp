// Fixed-width character fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/ConvChar.h"

TEST(ConvChar, StringToFieldAndBack) {
  struct Case {
    const char* text;
    int width;
    const char* field;  // the width characters written
    const char* back;
  };
  const Case cases[] = {
      {"AB", 5, "AB   ", "AB"},
      {"ABCDE", 3, "ABC", "ABC"},
      {"  AB", 6, "  AB  ", "  AB"},  // leading blanks stay both ways
      {"", 4, "    ", ""},
      // A cut never splits a UTF-8 character: the field ends at the last whole one and the
      // rest stays blank (these characters are three bytes each).
      {"\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4", 4, "\xEA\xB0\x80 ", "\xEA\xB0\x80"},
      {"\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4", 5, "\xEA\xB0\x80  ", "\xEA\xB0\x80"},
      {"\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4", 6, "\xEA\xB0\x80\xEB\x82\x98", "\xEA\xB0\x80\xEB\x82\x98"},
      {"\xEA\xB0\x80", 2, "  ", ""},
      {"a\xC3\xA9", 2, "a ", "a"},                   // two-byte character
      {"ab\xF0\x9F\x98\x80", 5, "ab   ", "ab"},      // four-byte character
      // Bytes that are no UTF-8 are cut at the width as they are.
      {"\x80\x80\x80\x80", 2, "\x80\x80", "\x80\x80"},
      {"a\xEA\x41\x42", 2, "a\xEA", "a\xEA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char field[16];
    std::memset(field, '#', sizeof field);
    ConvertStrChar(CString(c.text), field, c.width);
    EXPECT_EQ(std::string(field, static_cast<size_t>(c.width)), c.field);
    EXPECT_EQ(field[c.width], '#');  // no terminator, nothing past the width
    CString back;
    ConvertCharStr(field, back, c.width);
    EXPECT_EQ(back, c.back);
  }
}

TEST(ConvChar, WidthZeroAndNulFilledFields) {
  zyrtest::AssertRecorder asserts;
  char field[4] = {'x', 'y', 'z', 'w'};
  ConvertStrChar(CString("AB"), field, 0);
  EXPECT_EQ(std::string(field, 4), "xyzw");
  EXPECT_EQ(asserts.count(), 0);  // a field of no width is no mistake
  CString text("old");
  ConvertCharStr(field, text, 0);
  EXPECT_EQ(text, "");

  // Only trailing white space is removed: NUL characters stay.
  const char nulField[5] = {'A', 'B', '\0', '\0', '\0'};
  ConvertCharStr(nulField, text, 5);
  EXPECT_EQ(text.GetLength(), 5);
  EXPECT_EQ(text.str(), std::string("AB\0\0\0", 5));

  const char tabs[4] = {'A', '\t', ' ', '\n'};
  ConvertCharStr(tabs, text, 4);
  EXPECT_EQ(text, "A");
}

TEST(ConvChar, BadArgumentsAreReportedAndTouchNothing) {
  zyrtest::AssertRecorder asserts;
  char field[2] = {'x', 'y'};
  ConvertStrChar(CString("AB"), field, -1);
  EXPECT_EQ(std::string(field, 2), "xy");
  CString text("old");
  ConvertCharStr(nullptr, text, 3);
  EXPECT_EQ(text, "");
  EXPECT_EQ(asserts.count(), 2);
  CConvChar owner;  // holds nothing
  (void)owner;
}
