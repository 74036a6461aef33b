// Ownership of the profile reporter's printer: copies and assignments in every order of
// destruction print through a live printer, and an owned printer is deleted exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/Profiler.h"

namespace {

// Counts its reports and its deletion; each report's lines go to the shared log.
class CountingPrinter : public CProfilePrinterAdaptor {
 public:
  CountingPrinter(int* pDeleted, int* pReports) : m_pDeleted(pDeleted), m_pReports(pReports) {}
  ~CountingPrinter() override { ++*m_pDeleted; }
  int BeforePrint() override {
    ++*m_pReports;
    return 1;
  }
  void PrintLine(const char*) override {}

 private:
  int* m_pDeleted;
  int* m_pReports;
};

struct ProfileFeeder : CProfileMgr {
  using CProfileMgr::CalledST;
};

class ProfileReporterOwnership : public ::testing::Test {
 protected:
  ProfileReporterOwnership() {
    CProfileMgr::ClearProfileDataST();
    ProfileFeeder::CalledST("o.cpp", 1, "O", 600);  // something to report
  }
  ~ProfileReporterOwnership() override { CProfileMgr::ClearProfileDataST(); }
};

}  // namespace

TEST_F(ProfileReporterOwnership, CopyOutlivingTheOwnerPrintsThroughALivePrinter) {
  int deleted = 0, reports = 0;
  auto owner = std::make_unique<CProfileReporter>(new CountingPrinter(&deleted, &reports), 1);
  {
    CProfileReporter copy(*owner);
    CProfileReporter assigned;
    assigned = *owner;
    owner.reset();  // the owner goes first
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(deleted, 1);
}

TEST_F(ProfileReporterOwnership, OwnerAssignedItsOwnCopyStillDeletesOnce) {
  int deleted = 0, reports = 0;
  {
    CProfileReporter owner(new CountingPrinter(&deleted, &reports), 1);
    CProfileReporter copy(owner);
    owner = copy;
    CProfileReporter& same = owner;
    owner = same;
  }
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(deleted, 1);
}

TEST_F(ProfileReporterOwnership, AssignmentOverAnOwnerOfAnotherPrinter) {
  int deletedFirst = 0, deletedSecond = 0, reportsFirst = 0, reportsSecond = 0;
  {
    CProfileReporter first(new CountingPrinter(&deletedFirst, &reportsFirst), 1);
    {
      CProfileReporter second(new CountingPrinter(&deletedSecond, &reportsSecond), 1);
      first = second;  // the first printer has no reporter left
      EXPECT_EQ(deletedFirst, 1);
      EXPECT_EQ(reportsFirst, 0);
    }
    EXPECT_EQ(reportsSecond, 1);
    EXPECT_EQ(deletedSecond, 0);  // first still prints through it
  }
  EXPECT_EQ(reportsSecond, 2);
  EXPECT_EQ(deletedSecond, 1);

  // An empty reporter assigned over an owner: the owner's printer goes, and the report goes
  // to the report file through a printer of the reporter's own.
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  int deleted = 0, reports = 0;
  {
    CProfileReporter owner(new CountingPrinter(&deleted, &reports), 1);
    const CProfileReporter empty;
    owner = empty;
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(zyrtest::readFile(dir.file("profile_zyrengine.txt")).empty());
}

TEST_F(ProfileReporterOwnership, PrinterNotOwnedIsNeverDeleted) {
  int deleted = 0, reports = 0;
  {
    CountingPrinter kept(&deleted, &reports);
    {
      CProfileReporter reporter(&kept, 0);
      CProfileReporter copy(reporter);
      CProfileReporter assigned;
      assigned = copy;
    }
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 1);  // by its own scope
}
