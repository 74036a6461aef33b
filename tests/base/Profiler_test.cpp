// The timing profiler: recording by label, the report's format and threshold, the printers
// and the reporter.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/Profiler.h"

namespace {

// Records timings with exact tick counts and compares records.
struct ProfileFeeder : CProfileMgr {
  using CProfileMgr::CalledST;
  using CProfileMgr::CompareProfileDataST;
};

// Takes the place of the file printer and keeps what PrintST sends. BeforePrint decides whether
// the report goes on, PrintLine then gets the header and one call per label, and AfterPrint closes
// a report that was not refused.
class RecordingPrinter : public CProfilePrinterAdaptor {
 public:
  // bGoOn is the answer BeforePrint gives, 0 meaning refuse. pDeleted points to a counter of the
  // test, which has to outlive the printer.
  explicit RecordingPrinter(int bGoOn = 1, int* pDeleted = nullptr) : m_bGoOn(bGoOn), m_pDeleted(pDeleted) {}
  ~RecordingPrinter() override {
    if (m_pDeleted) ++*m_pDeleted;
  }
  int BeforePrint() override {
    ++m_nBefore;
    return m_bGoOn;
  }
  // The text is copied into a string, so the pointer need only be valid during the call.
  void PrintLine(const char* line) override { m_lines.emplace_back(line); }
  void AfterPrint() override { ++m_nAfter; }

  std::vector<std::string> m_lines;
  int m_nBefore = 0;
  int m_nAfter = 0;

 private:
  int m_bGoOn;
  int* m_pDeleted;
};

const char* const kHeader = "*** Dumping Profiling Result ***";

// Each test starts with empty tables and profiling as the test sets it.
class Profiler : public ::testing::Test {
 protected:
  // The records are static and outlast a test, so leftovers would change counts and order here.
  Profiler() { CProfileMgr::ClearProfileDataST(); }
  // Stopping matters as much as clearing: OffAtLoadWithoutTheSwitch expects the flag at 1
  // whichever test ran before it.
  ~Profiler() override {
    CProfileMgr::ClearProfileDataST();
    CProfileMgr::StopProfilingST();
  }
};

}  // namespace

TEST_F(Profiler, OffAtLoadWithoutTheSwitch) {
  EXPECT_EQ(CProfileMgr::m_bStopProfile, 1);
  { CProfiler timer("a.cpp", 1, "'void f()'"); }
  RecordingPrinter printer;
  CProfileMgr::PrintST(&printer);
  // With no records PrintST does not even ask the printer. A table holding only short labels is
  // different: it still gives the header.
  EXPECT_EQ(printer.m_nBefore, 0);  // nothing recorded, nothing printed
  EXPECT_TRUE(printer.m_lines.empty());
}

TEST_F(Profiler, ReportListsLabelsFromHalfASecondInOrderOfFirstRecording) {
  // CalledST takes the milliseconds directly and records although profiling is off, so no real
  // waiting is needed.
  ProfileFeeder::CalledST("Mesh_GeomUtil.cpp", 1508, "'bool CMeshGeomUtil::make_RatioArray()'", 200);
  ProfileFeeder::CalledST("Other.cpp", 12, "'short()'", 499);
  ProfileFeeder::CalledST("Mesh_GeomUtil.cpp", 1508, "'bool CMeshGeomUtil::make_RatioArray()'", 150);
  // The same label from another file adds into the first record.
  ProfileFeeder::CalledST("Elsewhere.cpp", 7, "'bool CMeshGeomUtil::make_RatioArray()'", 150);
  ProfileFeeder::CalledST("Big.cpp", 3, "'long()'", 12345);

  RecordingPrinter printer;
  CProfileMgr::PrintST(&printer);
  EXPECT_EQ(printer.m_nBefore, 1);
  EXPECT_EQ(printer.m_nAfter, 1);
  // The first label sums to 200 + 150 + 150 = 500 ms in 3 calls and is listed as 0.5, so the
  // threshold itself counts as long enough; 499 does not. File and line come from the first call,
  // with the line padded to five digits.
  EXPECT_EQ(printer.m_lines, (std::vector<std::string>{
                                 kHeader,
                                 "Mesh_GeomUtil.cpp(01508) 'bool CMeshGeomUtil::make_RatioArray()' : 3, 0.5",
                                 "Big.cpp(00003) 'long()' : 1, 12.345",
                             }));
}

TEST_F(Profiler, HeaderAloneWhenEveryLabelIsBelowTheThreshold) {
  ProfileFeeder::CalledST("a.cpp", 1, "A", 10);
  RecordingPrinter printer;
  CProfileMgr::PrintST(&printer);
  EXPECT_EQ(printer.m_lines, std::vector<std::string>{kHeader});

  // A printer that refuses ends the report before its header.
  RecordingPrinter refusing(0);
  CProfileMgr::PrintST(&refusing);
  EXPECT_TRUE(refusing.m_lines.empty());
  EXPECT_EQ(refusing.m_nAfter, 0);
  // A null printer has to be accepted. The table still holds a record here, so the call does not
  // end early for lack of data.
  CProfileMgr::PrintST(nullptr);
}

// Ids follow the first recording and set the order of the report. Had the old ids survived the
// clearing, First would still be printed before Second, and the counts would be 2.
TEST_F(Profiler, ClearingStartsTheIdsAgain) {
  ProfileFeeder::CalledST("a.cpp", 1, "First", 1000);
  ProfileFeeder::CalledST("b.cpp", 2, "Second", 1000);
  CProfileMgr::ClearProfileDataST();
  ProfileFeeder::CalledST("b.cpp", 2, "Second", 1000);
  ProfileFeeder::CalledST("a.cpp", 1, "First", 2000);
  RecordingPrinter printer;
  CProfileMgr::PrintST(&printer);
  EXPECT_EQ(printer.m_lines,
            (std::vector<std::string>{kHeader, "b.cpp(00002) Second : 1, 1", "a.cpp(00001) First : 1, 2"}));

  // The result is the difference of the first members, 2 - 5 = -3, so the lower id sorts first.
  T_PROFILE_D two{2, 1, 0}, five{5, 1, 0};
  EXPECT_EQ(ProfileFeeder::CompareProfileDataST(&two, &five), -3);
  EXPECT_EQ(ProfileFeeder::CompareProfileDataST(&five, &two), 3);
}

TEST_F(Profiler, TimersRecordOnlyWhileProfilingIsOn) {
  CProfileMgr::StartProfilingST();
  EXPECT_EQ(CProfileMgr::m_bStopProfile, 0);
  {
    CProfiler timer("t.cpp", 40, "slept");
    // 520 ms lies above the 500 ms threshold, so the label gets a line of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(520));
  }
  {
    // Profiling goes off inside the block, before the destructor runs.
    CProfiler stopped("t.cpp", 41, "stopped before its end");
    CProfileMgr::StopProfilingST();
  }
  {
    // Here the flag is off at construction and on again by the time of the destructor.
    CProfiler late("t.cpp", 42, "constructed while off");
    CProfileMgr::StartProfilingST();
  }
  RecordingPrinter printer;
  CProfileMgr::PrintST(&printer);
  // Asserted rather than expected, because the next line reads element 1.
  ASSERT_EQ(printer.m_lines.size(), 2u);
  const std::string& line = printer.m_lines[1];
  // A search from position 0 that answers 0 means the line starts with this text.
  EXPECT_EQ(line.rfind("t.cpp(00040) slept : 1, ", 0), 0u) << line;
  const double seconds = std::stod(line.substr(line.rfind(", ") + 2));
  // The sleep lasts at least 520 ms; the wide upper limit leaves room for a busy machine.
  EXPECT_GE(seconds, 0.52);
  EXPECT_LT(seconds, 5.0);
}

TEST_F(Profiler, PrinterWritesTheReportFileInTheOutputFolder) {
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  zyrtest::writeFile(dir.file("profile_zyrengine.txt"), "old report that is replaced\n");
  ProfileFeeder::CalledST("m.cpp", 9, "L", 750);
  {
    // The block ends the printer's life before the file is read.
    CProfilePrinter printer;
    CProfileMgr::PrintST(&printer);
  }
  EXPECT_EQ(zyrtest::readFile(dir.file("profile_zyrengine.txt")),
            std::string(kHeader) + "\nm.cpp(00009) L : 1, 0.75\n");

  // A reporter without a printer writes the same file.
  std::filesystem::remove(dir.file("profile_zyrengine.txt"));
  { CProfileReporter reporter; }
  // The reporter prints from its destructor. Printing does not use up the records, so the second
  // report again shows 1 call and 0.75 s.
  EXPECT_EQ(zyrtest::readFile(dir.file("profile_zyrengine.txt")),
            std::string(kHeader) + "\nm.cpp(00009) L : 1, 0.75\n");
}

TEST_F(Profiler, ReportIsNotWrittenThroughALink) {
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  const std::string target = dir.file("elsewhere.txt");
  zyrtest::writeFile(target, "keep me");
  std::filesystem::create_symlink(target, dir.file("profile_zyrengine.txt"));
  ProfileFeeder::CalledST("m.cpp", 9, "L", 750);
  CProfilePrinter printer;
  // Asked directly first, to see the refusal itself; PrintST then has to stop on the same answer
  // and leave the link's target as it was.
  EXPECT_EQ(printer.BeforePrint(), 0);
  CProfileMgr::PrintST(&printer);
  EXPECT_EQ(zyrtest::readFile(target), "keep me");
}

TEST_F(Profiler, ReporterPrintsThroughItsPrinterAndDeletesItOnce) {
  ProfileFeeder::CalledST("r.cpp", 1, "R", 600);
  int deleted = 0;
  RecordingPrinter* owned = new RecordingPrinter(1, &deleted);
  {
    // The 1 hands the printer over to this reporter, which deletes it after printing.
    CProfileReporter reporter(owned, 1);
    // A copy prints through the same printer; the printer is deleted once, with the last.
    CProfileReporter copy(reporter);
    // Locals are destroyed in reverse order, so assigned and copy print first and the owner
    // deletes the printer last. Declaring the owner after them would leave them with a dangling
    // pointer.
    CProfileReporter assigned;
    assigned = reporter;
  }
  EXPECT_EQ(deleted, 1);

  // With 0 the printer stays the caller's, as it must for one on the stack.
  RecordingPrinter kept;
  { CProfileReporter reporter(&kept, 0); }
  EXPECT_EQ(kept.m_lines, (std::vector<std::string>{kHeader, "r.cpp(00001) R : 1, 0.6"}));
}
