// The column-formatted text writer and its file copy.
#include <gtest/gtest.h>

#include <csignal>
#include <cmath>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/ZyrFileBase.h"

namespace {

// The bytes that a series of writes leaves in a file.
template <class Fn>
std::string written(Fn&& writes) {
  zyrtest::TempDir dir;
  const std::string path = dir.file("out.txt");
  {
    CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CZyrFileBase writer;
    writer.SetFile(&file);
    writes(writer);
    file.Close();
  }
  return zyrtest::readFile(path);
}

std::string doubleText(double d) {
  return written([d](CZyrFileBase& w) { EXPECT_EQ(w.Write_Double(d), 1); });
}

// Keeps writes of the process below a size for the scope, so that a write fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_;
  void (*old_)(int);
};

}  // namespace

TEST(ZyrFileBase, DoublesFillASixteenCharacterColumn) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {3.14159, "3.14159000000000"},
      {-3.14159, "-3.1415900000000"},
      {12345.678, "12345.6780000000"},
      {-123.456, "-123.45600000000"},
      {123456789012345.0, "123456789012345 "},
      {999999999999999.0, "999999999999999 "},
      {-99999999999999.0, "-99999999999999 "},
      {0.0, "0.00000000000000"},
      // -0 is written as 0, not as a 17th character.
      {-0.0, "0.00000000000000"},
      {-1e15, "-1.000000e+15   "},
      {1e16, "1.000000e+16    "},
      {-9.99999989, "-9.9999998900000"},
      // A value at a bound goes to the band with one decimal less.
      {9.9999999, "9.9999999000000 "},
      {std::numeric_limits<double>::quiet_NaN(), "nan             "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = doubleText(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.size(), 16u);
  }
  // The band of -10 closes at its bound, where the number prints in 15 characters.
  EXPECT_EQ(doubleText(-9.9999999), "-9.999999900000");
}

TEST(ZyrFileBase, IntsStringsCommasAndLineEnds) {
  EXPECT_EQ(written([](CZyrFileBase& w) { EXPECT_EQ(w.Write_Int(42), 1); }), "      42");
  EXPECT_EQ(written([](CZyrFileBase& w) { w.Write_Int(-1234567890); }), "-1234567890");
  const std::string bytes("a\0b%d", 5);
  EXPECT_EQ(written([&](CZyrFileBase& w) { EXPECT_EQ(w.Write_String(CString(bytes)), 1); }), bytes);
  EXPECT_EQ(written([](CZyrFileBase& w) {
              w.Write_Int(1);
              w.Write_Comma();
              w.Write_Double(2.5);
              w.Write_NextLine();
            }),
            "       1,2.50000000000000\n");
}

namespace {

// A derived writer that replaces the string format only.
class QuotingWriter : public CZyrFileBase {
 public:
  int Write_String(CString str) override { return CZyrFileBase::Write_String("'" + str + "'"); }
};

}  // namespace

// Each write formats its own text: replacing one format leaves the other columns alone.
TEST(ZyrFileBase, ADerivedStringFormatLeavesTheOtherWritesAlone) {
  zyrtest::TempDir dir;
  const std::string path = dir.file("out.txt");
  {
    CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    QuotingWriter writer;
    writer.SetFile(&file);
    writer.Write_String("x");
    writer.Write_Comma();
    writer.Write_Int(42);
    writer.Write_Comma();
    writer.Write_Double(1.5);
    writer.Write_NextLine();
    file.Close();
  }
  EXPECT_EQ(zyrtest::readFile(path), "'x',      42,1.50000000000000\n");
}

TEST(ZyrFileBase, CopiesShareTheFileAndTheName) {
  zyrtest::TempDir dir;
  const std::string path = dir.file("out.txt");
  CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  CZyrFileBase a;
  EXPECT_EQ(a.Get_FileName(), "");
  a.SetFile(&file);
  a.Set_FileName("result.txt");
  CZyrFileBase b(a);
  CZyrFileBase c;
  c = a;
  a.Write_String("a");
  b.Write_String("b");
  c.Write_String("c");
  EXPECT_EQ(c.Get_FileName(), "result.txt");
  {
    CZyrFileBase d(a);  // destroying a writer leaves the file open
  }
  a.Write_String("d");
  file.Close();
  EXPECT_EQ(zyrtest::readFile(path), "abcd");
}

TEST(ZyrFileBase, FileCopyCopiesEveryByte) {
  zyrtest::TempDir dir;
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 7));
  zyrtest::writeFile(dir.file("src.bin"), bytes);
  zyrtest::writeFile(dir.file("dst.bin"), "old content that is longer");
  CZyrFileBase writer;
  CString src = dir.file("src.bin").c_str();
  CString dst = dir.file("dst.bin").c_str();
  EXPECT_EQ(writer.File_Copy(src, dst), 0);
  EXPECT_EQ(zyrtest::readFile(dir.file("dst.bin")), bytes);

  zyrtest::writeFile(dir.file("empty"), "");
  CString empty = dir.file("empty").c_str();
  CString emptyCopy = dir.file("empty-copy").c_str();
  EXPECT_EQ(writer.File_Copy(empty, emptyCopy), 0);
  EXPECT_EQ(::access(emptyCopy, F_OK), 0);
  EXPECT_EQ(zyrtest::readFile(dir.file("empty-copy")), "");
}

TEST(ZyrFileBase, FileCopyFailures) {
  zyrtest::TempDir dir;
  CZyrFileBase writer;
  zyrtest::writeFile(dir.file("src"), "source");

  // A missing source creates no target.
  CString missing = dir.file("missing").c_str();
  CString target = dir.file("target").c_str();
  EXPECT_EQ(writer.File_Copy(missing, target), -1);
  EXPECT_NE(::access(target, F_OK), 0);

  // Copying a file onto itself would empty it.
  CString src = dir.file("src").c_str();
  CString same = (dir.path() + "/./src").c_str();
  EXPECT_EQ(writer.File_Copy(src, same), -1);
  EXPECT_EQ(zyrtest::readFile(dir.file("src")), "source");

  // A link at the target is not followed.
  zyrtest::writeFile(dir.file("victim"), "keep");
  ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("link").c_str()), 0);
  CString link = dir.file("link").c_str();
  EXPECT_EQ(writer.File_Copy(src, link), -1);
  EXPECT_EQ(zyrtest::readFile(dir.file("victim")), "keep");

  // A folder is no source, and a target in a missing folder cannot be made.
  CString folder = dir.path().c_str();
  EXPECT_EQ(writer.File_Copy(folder, target), -1);
  CString nowhere = dir.file("no/such/target").c_str();
  EXPECT_EQ(writer.File_Copy(src, nowhere), -1);
}

TEST(ZyrFileBase, FileCopyReportsAWriteFailure) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("big"), std::string(200000, 'x'));
  CZyrFileBase writer;
  CString src = dir.file("big").c_str();
  CString dst = dir.file("copy").c_str();
  FileSizeLimit limit(4096);
  EXPECT_EQ(writer.File_Copy(src, dst), -1);
}
