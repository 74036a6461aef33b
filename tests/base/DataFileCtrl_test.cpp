// Result files by kind, result flags, and record positions by id pair.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/DataFileCtrl.h"

namespace {

// Asks the file system directly instead of the controller, so a deletion is confirmed
// independently of the class under test. It is true for a folder as well as for a file.
bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

}  // namespace

TEST(DataFileCtrl, ResultFileNames) {
  // No extension has been set yet, so the names below rest on the defaults of a fresh controller.
  CDataFileCtrl ctrl;
  EXPECT_EQ(ctrl.GetDesignExt(), ".ud");
  EXPECT_EQ(ctrl.GetResultExt(), ".ca");
  CString model("C:\\work\\bridge.dat");
  ctrl.SetFilePathName(model);
  // The kind picks the digit after the result extension: 0 gives ".ca1" and 1 gives ".ca2". Kind 2
  // shares the name of kind 0, and kinds such as 5 or -1 get the bare extension with no digit.
  EXPECT_EQ(ctrl.GetResultFileName(0), "C:\\work\\bridge.ca1");
  EXPECT_EQ(ctrl.GetResultFileName(1), "C:\\work\\bridge.ca2");
  EXPECT_EQ(ctrl.GetResultFileName(2), "C:\\work\\bridge.ca1");
  EXPECT_EQ(ctrl.GetResultFileName(5), "C:\\work\\bridge.ca");
  EXPECT_EQ(ctrl.GetResultFileName(-1), "C:\\work\\bridge.ca");

  struct Case {
    const char* program;
    const char* result;
  };
  // Case matters: "gen" selects ".ca" but "GEN" selects ".GA". One controller runs through the
  // whole list, so "CVL" also proves that ".GA" can be switched back. The last entry leaves ".GA"
  // set for the name checked after the loop.
  const Case cases[] = {{"gen", ".ca"}, {"GEN", ".GA"}, {"other", ".GA"}, {"CVL", ".ca"}, {"EGEN", ".GA"}};
  for (const Case& c : cases) {
    ctrl.SetResultFileExtension(c.program);
    EXPECT_EQ(ctrl.GetResultExt(), c.result) << c.program;
    EXPECT_EQ(ctrl.GetDesignExt(), ".ud");
  }
  // The only point is in a folder name. Cutting at it would give "/data/v1.GA2", so the extension
  // has to be looked for after the last separator.
  CString folderPoint("/data/v1.2/model");
  ctrl.SetFilePathName(folderPoint);
  EXPECT_EQ(ctrl.GetResultFileName(1), "/data/v1.2/model.GA2");
}

TEST(DataFileCtrl, OpenCloseAndTest) {
  zyrtest::TempDir dir;
  CDataFileCtrl ctrl;
  CString model = dir.file("bridge.dat").c_str();
  ctrl.SetFilePathName(model);

  // No file of the kind: 1, nothing opened.
  EXPECT_EQ(ctrl.OpenDesignResultFile(0), 1);
  // The 1 from opening does not promise an open file, since a missing one gives it too. This query
  // tells the two apart.
  EXPECT_EQ(ctrl.IsEnableDesignResult(0), 0);
  EXPECT_EQ(ctrl.ExistDesignResultFile(0), 0);

  zyrtest::writeFile(dir.file("bridge.ca1"), "result one");
  zyrtest::writeFile(dir.file("bridge.ca2"), "result two");
  EXPECT_EQ(ctrl.ExistDesignResultFile(0), 1);
  // Kind 2 resolves to bridge.ca1, so it exists without a file of its own.
  EXPECT_EQ(ctrl.ExistDesignResultFile(2), 1);
  // Kind 3 is no design result, even where a file of the name it would have exists.
  zyrtest::writeFile(dir.file("bridge.ca"), "");
  EXPECT_EQ(ctrl.ExistDesignResultFile(3), 0);
  // Removed again because the analysis check further down expects this name to be absent at first.
  CFile::Remove(dir.file("bridge.ca").c_str());
  EXPECT_EQ(ctrl.OpenDesignResultFile(0), 1);
  EXPECT_EQ(ctrl.OpenDesignResultFile(0), 1);  // opened again after closing
  EXPECT_EQ(ctrl.OpenDesignResultFile(1), 1);
  EXPECT_EQ(ctrl.IsEnableDesignResult(0), 1);
  EXPECT_EQ(ctrl.IsEnableDesignResult(1), 1);
  // The open state is kept by kind, not by name: kind 2 stays closed although bridge.ca1 is open
  // as kind 0.
  EXPECT_EQ(ctrl.IsEnableDesignResult(2), 0);
  // The zeroed buffer supplies the terminator: ten bytes are read into sixteen, so the text can be
  // compared as a C string.
  char buf[16] = {};
  ASSERT_EQ(ctrl.GetResultFile(1)->Read(buf, 10), 10u);
  EXPECT_EQ(std::string(buf), "result two");
  EXPECT_EQ(ctrl.GetZyrForceResultFilePoint(0), ctrl.GetResultFile(0));

  // Opened for shared reading: another reader may open it too.
  CFile other;
  EXPECT_TRUE(other.Open(dir.file("bridge.ca1").c_str(), CFile::modeRead | CFile::shareDenyNone));

  EXPECT_EQ(ctrl.CloseDesignResultFile(2), 0);
  EXPECT_EQ(ctrl.CloseDesignResultFile(0), 1);
  EXPECT_EQ(ctrl.IsEnableDesignResult(0), 0);
  EXPECT_EQ(ctrl.IsEnableDesignResult(1), 1);
  // Kind 4 stands for all design results. Kind 0 is already closed here, and kind 1 is closed by
  // this call.
  EXPECT_EQ(ctrl.CloseDesignResultFile(4), 1);
  EXPECT_EQ(ctrl.IsEnableDesignResult(1), 0);
  EXPECT_EQ(ctrl.CloseDesignResultFile(4), 1);  // closed files are left alone

  // Kind 2 can be named and found but not opened: the answer is 0 even though bridge.ca1 exists.
  EXPECT_EQ(ctrl.OpenDesignResultFile(2), 0);
  // A name that exists but is no file cannot be opened.
  ASSERT_EQ(::unlink(dir.file("bridge.ca2").c_str()), 0);
  // With a folder under that name the path exists, so opening gives 0 for a failed open rather
  // than the 1 for a missing file.
  ASSERT_EQ(::mkdir(dir.file("bridge.ca2").c_str(), 0755), 0);
  EXPECT_EQ(ctrl.OpenDesignResultFile(1), 0);
  EXPECT_EQ(ctrl.IsEnableDesignResult(1), 0);

  EXPECT_EQ(ctrl.ExistAnalysisResultFile(42), 0);
  // Kind 41 looks for the name without a digit, bridge.ca. The empty file written next is enough
  // to turn the answer to 1, so size plays no part.
  EXPECT_EQ(ctrl.ExistAnalysisResultFile(41), 0);
  zyrtest::writeFile(dir.file("bridge.ca"), "");
  EXPECT_EQ(ctrl.ExistAnalysisResultFile(41), 1);
  EXPECT_EQ(ctrl.ExistAnalysisResultFile(-1), 0);
}

TEST(DataFileCtrl, DeleteResultFiles) {
  zyrtest::TempDir dir;
  CDataFileCtrl ctrl;
  CString model = dir.file("m.dat").c_str();
  ctrl.SetFilePathName(model);
  zyrtest::writeFile(dir.file("m.ca1"), "1");
  zyrtest::writeFile(dir.file("m.ca2"), "2");
  zyrtest::writeFile(dir.file("m.ud"), "design");
  // Opened first to show that deletion copes with a file the controller itself holds, and leaves
  // that kind closed.
  ASSERT_EQ(ctrl.OpenDesignResultFile(1), 1);
  EXPECT_EQ(ctrl.DeleteDesignResultFile(1, 0), 1);
  EXPECT_FALSE(exists(dir.file("m.ca2")));
  EXPECT_EQ(ctrl.IsEnableDesignResult(1), 0);
  EXPECT_TRUE(exists(dir.file("m.ca1")));
  // Kind 2 is refused here as well; accepting it would remove bridge-style ".ca1" data that
  // belongs to kind 0.
  EXPECT_EQ(ctrl.DeleteDesignResultFile(2, 0), 0);
  EXPECT_TRUE(exists(dir.file("m.ca1")));
  // Kind 4 covers both result files and succeeds although m.ca2 is already gone.
  EXPECT_EQ(ctrl.DeleteDesignResultFile(4, 0), 1);
  EXPECT_FALSE(exists(dir.file("m.ca1")));
  EXPECT_TRUE(exists(dir.file("m.ud")));  // the design file is no result file
  EXPECT_EQ(ctrl.DeleteDesignResultFile(0, 0), 1);  // nothing left to remove
}

// A backslash ends a folder in the model path as a slash does: the files that the controller
// finds by that rule are the ones it opens and removes.
TEST(DataFileCtrl, BackslashPathsOpenAndRemoveTheFilesFound) {
  zyrtest::TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("proj").c_str(), 0755), 0);
  zyrtest::writeFile(dir.file("proj/m.ca1"), "result one");
  zyrtest::writeFile(dir.file("proj/m.ca2"), "result two");
  CDataFileCtrl ctrl;
  // The last separator is a backslash, which POSIX treats as an ordinary character. Used
  // unchanged, the path would mean a file called "proj\m.ca1" in the temporary folder, not m.ca1
  // inside proj.
  CString model = (dir.path() + "/proj\\m.dat").c_str();
  ctrl.SetFilePathName(model);
  // The reported name keeps the backslash as given; the separator is translated when the file is
  // accessed.
  EXPECT_EQ(ctrl.GetResultFileName(0), (dir.path() + "/proj\\m.ca1").c_str());
  ASSERT_EQ(ctrl.ExistDesignResultFile(0), 1);
  EXPECT_EQ(ctrl.OpenDesignResultFile(0), 1);
  EXPECT_EQ(ctrl.IsEnableDesignResult(0), 1);
  char buf[16] = {};
  ASSERT_EQ(ctrl.GetResultFile(0)->Read(buf, 10), 10u);
  EXPECT_EQ(std::string(buf), "result one");
  EXPECT_EQ(ctrl.DeleteDesignResultFile(4, 0), 1);
  EXPECT_FALSE(exists(dir.file("proj/m.ca1")));
  EXPECT_FALSE(exists(dir.file("proj/m.ca2")));
  EXPECT_EQ(ctrl.ExistDesignResultFile(0), 0);
}

TEST(DataFileCtrl, FlagsAndStubs) {
  CDataFileCtrl ctrl;
  ctrl.Initialize();
  EXPECT_EQ(ctrl.GetCountResultFlagTrue(), 0);
  ctrl.SetResultFlag(0, 5);
  ctrl.SetResultFlag(1, 1);
  // Kind 2 has no flag: the call changes nothing, and reading it back gives 0.
  ctrl.SetResultFlag(2, 1);
  EXPECT_EQ(ctrl.GetResultFlag(0), 5);
  EXPECT_EQ(ctrl.GetResultFlag(1), 1);
  EXPECT_EQ(ctrl.GetResultFlag(2), 0);
  // Flags are counted, not summed: 5 and 1 make 2.
  EXPECT_EQ(ctrl.GetCountResultFlagTrue(), 2);
  ctrl.ClearResultFlag();
  EXPECT_EQ(ctrl.GetCountResultFlagTrue(), 0);
  // A negative flag is non-zero and counts as set. Each kind is tried alone, so that neither can
  // hide a fault in the other.
  for (int kind : {0, 1}) {
    ctrl.SetResultFlag(kind, -1);
    EXPECT_EQ(ctrl.GetCountResultFlagTrue(), 1) << kind;
    ctrl.ClearResultFlag();
    EXPECT_EQ(ctrl.GetResultFlag(kind), 0);
  }
  EXPECT_EQ(ctrl.BackupDesignResultFile(0), 0);
  EXPECT_EQ(ctrl.RestoreDesignResultFile(0), 0);
  EXPECT_EQ(ctrl.GetViewUpdateType(0), 0);

  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(ctrl.GetResultFile(3), nullptr);
  EXPECT_EQ(asserts.count(), 1);

  zyrtest::TraceRecorder traces;
  // The given prefix, a space, the text for code 4 and a line end make up a single trace line.
  CDataFileCtrl::DisplayErrorMessage("bridge.ca1:", 4);
  ASSERT_EQ(traces.lines().size(), 1u);
  EXPECT_EQ(traces.lines()[0], "bridge.ca1: 데이터를 찾을 수 없습니다.\n");
}

TEST(DataFilePosition, StoresThreeNumbersByIdPair) {
  CDataFilePosition pos;
  pos.SetRdfp(1, 2, 100, 200, 3);
  // The order of the ids matters: (2, 1) is a different entry from (1, 2).
  pos.SetRdfp(2, 1, 7, 8, 9);
  std::int64_t a = -1, b = -1, n = -1;
  EXPECT_EQ(pos.GetRdfp(1, 2, a, b, n), 1);
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 200);
  EXPECT_EQ(n, 3);
  // The values need signed 64-bit storage: 1LL << 40 does not fit in 32 bits, and -5 must keep its
  // sign.
  pos.SetRdfp(1, 2, 1LL << 40, -5, 0);  // replaces
  EXPECT_EQ(pos.GetRdfp(1, 2, a, b), 1);
  EXPECT_EQ(a, 1LL << 40);
  EXPECT_EQ(b, -5);
  // A miss clears the outputs. Before this call a, b and n hold 1LL << 40, -5 and 3, the last
  // untouched by the shorter overload, so a sum of 0 shows they were reset.
  EXPECT_EQ(pos.GetRdfp(3, 3, a, b, n), 0);
  EXPECT_EQ(a + b + n, 0);
  EXPECT_EQ(pos.DelRdfp(1, 2), 1);
  EXPECT_EQ(pos.DelRdfp(1, 2), 0);
  EXPECT_EQ(pos.GetRdfp(2, 1, a, b, n), 1);
  EXPECT_EQ(pos.GetRdfp(65535, 65535, a, b, n), 0);

  // The copy owns its entries: emptying the original must not empty it.
  CDataFilePosition copy(pos);
  pos.Initialize();
  EXPECT_EQ(pos.GetRdfp(2, 1, a, b, n), 0);
  EXPECT_EQ(copy.GetRdfp(2, 1, a, b, n), 1);
}

TEST(DataFilePosition, IdsOutsideSixteenBitsAreRefused) {
  CDataFilePosition pos;
  pos.SetRdfp(1, 2, 10, 20, 30);
  zyrtest::AssertRecorder asserts;
  // (65537, 2) would share the key of (1, 2) and overwrite it.
  pos.SetRdfp(65537, 2, 99, 99, 99);
  pos.SetRdfp(1, 65538, 99, 99, 99);
  pos.SetRdfp(-1, 2, 99, 99, 99);  // would share the key of (65535, 2)
  std::int64_t a = -1, b = -1, n = -1;
  EXPECT_EQ(pos.GetRdfp(65537, 2, a, b, n), 0);
  EXPECT_EQ(a + b + n, 0);
  EXPECT_EQ(pos.DelRdfp(65537, 2), 0);
  // Three stores, one lookup and one deletion were refused, each reported once.
  EXPECT_EQ(asserts.count(), 5);
  EXPECT_EQ(pos.GetRdfp(1, 2, a, b, n), 1);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(n, 30);
  EXPECT_EQ(pos.GetRdfp(65535, 2, a, b, n), 0);
}

// Every pair of 16-bit ids has a place of its own, up to the largest ids.
TEST(DataFilePosition, EveryIdPairIsApart) {
  CDataFilePosition pos;
  // The values sit at both ends of the 16-bit range and around 0x8000, where a signed 16-bit id
  // would turn negative.
  const int ids[] = {0, 1, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
  // All 36 pairs are stored before the first is read, so two pairs sharing a key would show as an
  // overwritten value. The LL keeps 65535 * 65536 + 65535 from overflowing an int.
  for (int first : ids)
    for (int second : ids) pos.SetRdfp(first, second, first, second, first * 65536LL + second);
  for (int first : ids) {
    for (int second : ids) {
      std::int64_t a = -1, b = -1, n = -1;
      ASSERT_EQ(pos.GetRdfp(first, second, a, b, n), 1) << first << "," << second;
      EXPECT_EQ(a, first);
      EXPECT_EQ(b, second);
      EXPECT_EQ(n, first * 65536LL + second);
    }
  }
}

TEST(DataFilePosition, DeletePartByFirstId) {
  CDataFilePosition pos;
  // Second ids 0 and 65535 are the extremes under each first id, so (2, 65535) and (6, 0) lie
  // directly beside the range deleted next.
  for (int first = 1; first <= 7; ++first)
    for (int second : {0, 4, 65535}) pos.SetRdfp(first, second, first, second, 1);
  // Both bounds are included: first ids 3, 4 and 5 go with all their second ids.
  pos.DelRdfpPart(3, 5);
  std::int64_t a = 0, b = 0;
  for (int first = 1; first <= 7; ++first)
    for (int second : {0, 4, 65535})
      EXPECT_EQ(pos.GetRdfp(first, second, a, b), (first < 3 || first > 5) ? 1 : 0) << first << "," << second;
  pos.DelRdfpPart(0, -1);  // -1 is the largest unsigned bound: everything goes
  EXPECT_EQ(pos.GetRdfp(1, 0, a, b), 0);
  EXPECT_EQ(pos.GetRdfp(7, 65535, a, b), 0);
}
