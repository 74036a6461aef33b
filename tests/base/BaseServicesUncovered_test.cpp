// Base services off their main paths: the profiler's printers used in an unusual order, a
// printer that gives only its lines, tick sums past the 32-bit range, a timer assigned from
// another; null names handed to the test switches and the message table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/base/Product.h"
#include "zyrbase/base/Profiler.h"

namespace {

struct ProfileFeeder : CProfileMgr {
  using CProfileMgr::CalledST;
};

// A host printer that gives only its lines: the adaptor's defaults start and end the report.
class LinesOnly : public CProfilePrinterAdaptor {
 public:
  void PrintLine(const char* line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

const char* const kHeader = "*** Dumping Profiling Result ***";

class ProfilerPaths : public ::testing::Test {
 protected:
  ProfilerPaths() { CProfileMgr::ClearProfileDataST(); }
  ~ProfilerPaths() override {
    CProfileMgr::ClearProfileDataST();
    CProfileMgr::StopProfilingST();
  }
};

}  // namespace

TEST_F(ProfilerPaths, APrinterOfLinesAloneGetsTheWholeReport) {
  ProfileFeeder::CalledST("p.cpp", 77, "P", 1250);
  LinesOnly printer;
  CProfileMgr::PrintST(&printer);
  EXPECT_EQ(printer.lines, (std::vector<std::string>{kHeader, "p.cpp(00077) P : 1, 1.25"}));
}

// The report file's printer: a second BeforePrint starts the file again, lines before
// BeforePrint or after AfterPrint go nowhere, and a printer destroyed with its file still
// open leaves the lines it was given in the file.
TEST_F(ProfilerPaths, TheReportPrinterOpensAndClosesInAnyOrder) {
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  const std::string report = dir.file("profile_zyrengine.txt");
  {
    CProfilePrinter printer;
    printer.PrintLine("before opening");
    printer.AfterPrint();  // not open: nothing to close
    EXPECT_FALSE(std::filesystem::exists(report));
    ASSERT_EQ(printer.BeforePrint(), 1);
    printer.PrintLine("first try");
    ASSERT_EQ(printer.BeforePrint(), 1);
    printer.PrintLine("second try");
    printer.PrintLine(nullptr);
    printer.AfterPrint();
    printer.PrintLine("after closing");
    EXPECT_EQ(zyrtest::readFile(report), "second try\n");
    ASSERT_EQ(printer.BeforePrint(), 1);
    printer.PrintLine("left open");
  }
  EXPECT_EQ(zyrtest::readFile(report), "left open\n");
}

// Tick sums stop at the largest 32-bit count instead of wrapping to a negative total that
// the report would leave out: 2147483600 + 100 ticks report as 2147483.647 s ("%g":
// 2.14748e+06). A record with no file name is reported after an empty name.
TEST_F(ProfilerPaths, ASumPastTheTickRangeStaysAtItsLargest) {
  ProfileFeeder::CalledST("big.cpp", 1, "Big", 2147483600);
  ProfileFeeder::CalledST("big.cpp", 1, "Big", 100);
  ProfileFeeder::CalledST(nullptr, 5, "NoFile", 500);
  LinesOnly printer;
  CProfileMgr::PrintST(&printer);
  EXPECT_EQ(printer.lines,
            (std::vector<std::string>{kHeader, "big.cpp(00001) Big : 2, 2.14748e+06", "(00005) NoFile : 1, 0.5"}));
}

// A timer assigned from an active one takes its label, file, line and start: both record,
// under the first one's name.
TEST_F(ProfilerPaths, AnAssignedTimerRecordsAsItsSource) {
  CProfileMgr::StartProfilingST();
  {
    CProfiler source("s.cpp", 10, "Shared");
    CProfileMgr::StopProfilingST();
    CProfiler target("t.cpp", 20, "Inactive");  // built while off: inactive
    CProfileMgr::StartProfilingST();
    target = source;
  }
  CProfileMgr::StopProfilingST();
  ProfileFeeder::CalledST("x.cpp", 1, "Shared", 1000);  // lift the record over the threshold
  LinesOnly printer;
  CProfileMgr::PrintST(&printer);
  ASSERT_EQ(printer.lines.size(), 2u);
  EXPECT_EQ(printer.lines[1].rfind("s.cpp(00010) Shared : 3, ", 0), 0u) << printer.lines[1];
  // A null label is refused with an assertion and records nothing.
  zyrtest::AssertRecorder asserts;
  ProfileFeeder::CalledST("n.cpp", 1, nullptr, 5000);
  EXPECT_EQ(asserts.count(), 1);
  LinesOnly again;
  CProfileMgr::PrintST(&again);
  EXPECT_EQ(again.lines, printer.lines);
}

// A null switch name or expected text is a caller's error: an assertion, an empty or 0
// answer, and nothing cached that a later real question would see.
TEST(TestSwitchNulls, NullNamesAnswerNothingAndCacheNothing) {
  zyrtest::AssertRecorder asserts;
  EXPECT_STREQ(CProduct::GetTestEnvValue(nullptr), "");
  EXPECT_STREQ(CTestEnvMgr::GetTestEnvST(nullptr), "");
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST(nullptr, "yes"), 0);
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("NullProbe", nullptr), 0);
  CTestEnvMgr::SetTestEnvST(nullptr, "ignored");
  EXPECT_EQ(asserts.count(), 5);
  // "NullProbe" was never set and is not in the registry: its real questions answer as such.
  EXPECT_STREQ(CTestEnvMgr::GetTestEnvST("NullProbe"), "");
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("NullProbe", "yes"), 0);
}

// A null message id is looked up as the empty id: an assertion and the missing-id text.
TEST(MessageTableNulls, ANullIdAnswersTheMissingText) {
  zyrtest::LanguageGuard guard;
  zyrtest::AssertRecorder asserts;
  CMsgDll::SetOutLanguage(2);
  EXPECT_STREQ(CMsgDll::LoadStr(nullptr, 0), ":Not Find MessageID");
  EXPECT_EQ(asserts.count(), 1);
  CMsgDll::RegStrRes(nullptr, "text", 2);
  CMsgDll::RegStrRes("IDS_NULL_TEXT", nullptr, 2);
  EXPECT_EQ(asserts.count(), 3);
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_NULL_TEXT", 0), "IDS_NULL_TEXT:Not Find MessageID");
}
