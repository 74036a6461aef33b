// Stub hooks, the bounded formatter and the recording handler of the test support.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/RecordingMessageHandler.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/modeller/Message_Handler.h"

TEST(MessageHandler, StubsRefuseAndAnswerYes) {
  Message_Handler h;
  EXPECT_FALSE(h.InvalidSectionId(1));
  EXPECT_FALSE(h.InvalidClosedLoopId(1));
  EXPECT_FALSE(h.InvalidCurveId(1));
  EXPECT_FALSE(h.InvalidPointId(1));
  EXPECT_FALSE(h.InvalidMaterialId(1));
  EXPECT_FALSE(h.InvalidUCSId(1));
  EXPECT_FALSE(h.SectionDataError(1, "S"));
  EXPECT_FALSE(h.InternalError("x"));
  EXPECT_FALSE(h.Error("x"));
  EXPECT_EQ(h.Ask("q", 2), 1);
  EXPECT_EQ(h.Confirm("q", 2), 1);
  h.Warning("w");
  h.Print("p", 0);
}

TEST(PrintfToBuffer, FormatsAndCountsTheCharacters) {
  char buf[kModelerMessageBufferSize];
  EXPECT_EQ(PrintfToBuffer(buf, "UCS-%d", 12), 6);
  EXPECT_STREQ(buf, "UCS-12");
  EXPECT_EQ(PrintfToBuffer(buf, "%s", ""), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(PrintfToBuffer(nullptr, "x"), -1);
  EXPECT_EQ(PrintfToBuffer(buf, nullptr), -1);
  EXPECT_STREQ(buf, "");
}

// A text that cannot be formatted (a wide character with no narrow form in the "C" locale)
// leaves an empty buffer and the error answer.
TEST(PrintfToBuffer, AnEncodingErrorLeavesAnEmptyBuffer) {
  char probe[16];
  if (std::snprintf(probe, sizeof probe, "%ls", L"\u00e9") >= 0) GTEST_SKIP() << "the C library encodes it";
  char buf[kModelerMessageBufferSize];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(PrintfToBuffer(buf, "Name %ls", L"\u00e9"), -1);
  EXPECT_STREQ(buf, "");
}

// A user name of any length is cut at the buffer's end and never written beyond it.
TEST(PrintfToBuffer, CutsALongTextAtTheBufferEnd) {
  struct Guarded {
    char buf[kModelerMessageBufferSize];
    char guard[64];
  } g;
  std::memset(&g, 'G', sizeof g);
  const std::string name(5000, 'n');
  const int n = PrintfToBuffer(g.buf, "Name \"%s\" is already used by GCS.", name.c_str());
  EXPECT_EQ(n, kModelerMessageBufferSize - 1);
  EXPECT_EQ(std::strlen(g.buf), size_t(kModelerMessageBufferSize - 1));
  EXPECT_EQ(std::string(g.buf, 6), "Name \"");
  for (char c : g.guard) ASSERT_EQ(c, 'G');

  // Exactly 1023 characters still fit whole; 1024 lose the last one.
  EXPECT_EQ(PrintfToBuffer(g.buf, "%s", std::string(1023, 'a').c_str()), 1023);
  EXPECT_EQ(PrintfToBuffer(g.buf, "%s", std::string(1024, 'a').c_str()), 1023);
}

// A cut never leaves half a UTF-8 character behind. Characters of two, three (one of them with
// the lowest lead byte of three) and four bytes, shifted by up to a character's width of ASCII
// so that the cut falls at every byte of one.
TEST(PrintfToBuffer, CutKeepsWholeUtf8Characters) {
  char buf[kModelerMessageBufferSize];
  const std::string characters[] = {"\xC3\xA9", "\xE0\xA4\x85", "\xEA\xB0\x80", "\xF0\x9F\x98\x80"};
  for (const std::string& c : characters) {
    const int width = int(c.size());
    for (int lead = 0; lead < width; ++lead) {
      std::string text(size_t(lead), 'a');
      while (text.size() < 1100) text += c;
      const int n = PrintfToBuffer(buf, "%s", text.c_str());
      // Whole characters up to the last that fits: less than one character short of the end.
      EXPECT_GT(n, kModelerMessageBufferSize - 1 - width) << width << " " << lead;
      EXPECT_EQ((n - lead) % width, 0) << width << " " << lead;
      EXPECT_EQ(std::string(buf, size_t(n)), text.substr(0, size_t(n)));
    }
  }
}

TEST(PrintfToBuffer, UsesTheCLocale) {
  zyrtest::DecimalCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale";
  char buf[kModelerMessageBufferSize];
  PrintfToBuffer(buf, "(%.3lf, %.3lf)", 1.5, -2.25);
  EXPECT_STREQ(buf, "(1.500, -2.250)");
}

TEST(RecordingMessageHandler, RecordsInOrderAndAnswersFromItsScript) {
  zyrtest::RecordingMessageHandler rec;
  rec.ScriptAnswers({2, 1});
  Message_Handler& h = rec;
  EXPECT_FALSE(h.InvalidPointId(7));
  EXPECT_EQ(h.Ask("first?", 2), 2);
  EXPECT_EQ(h.Confirm("second?", 1), 1);
  EXPECT_EQ(h.Ask("third?", 1), 1);  // the script is used up
  h.Print("done", 0);
  ASSERT_EQ(rec.calls().size(), 5u);
  EXPECT_EQ(rec.calls()[0].hook, "InvalidPointId");
  EXPECT_EQ(rec.calls()[0].id, 7);
  EXPECT_EQ(rec.calls()[1].number, 2);
  EXPECT_EQ(rec.texts("Ask"), (std::vector<std::string>{"first?", "third?"}));
  EXPECT_EQ(rec.texts("Print"), (std::vector<std::string>{"done"}));
}
