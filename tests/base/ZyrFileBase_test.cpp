// The column-formatted text writer and its file copy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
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
      // From a positive bound just under a power of ten up to that power the band of one
      // decimal less holds, its text padded to the column with a blank, as files written
      // before hold it (these once took the decimal more).
      {9.9999999, "9.9999999000000 "},
      {9.99999995, "9.9999999500000 "},
      {99.9999999, "99.999999900000 "},
      {999.99999991, "999.99999991000 "},
      {9999999.9999999, "9999999.9999999 "},
      {99999999.9999999, "100000000.000000"},
      {9.9999998999, "9.99999989990000"},
      {std::numeric_limits<double>::quiet_NaN(), "nan             "},
      // Near a band's bound the rounded text decides the decimals, so the column stays 16
      // characters wide: these once took 17 and 15.
      {9999999999.999996, "10000000000.0000"},
      {-9.9999999, "-9.9999999000000"},
      {-99.9999999, "-99.999999900000"},
      {-9.99999999999999, "-10.000000000000"},
      {9.99999999999999, "10.0000000000000"},
      {99.99999999999999, "100.000000000000"},
      {-0.9999999999999, "-0.9999999999999"},
      {-0.999999999999999, "-1.0000000000000"},
      {999999999999999.9, "1000000000000000"},
      {-99999999999999.9, "-100000000000000"},
      // Rounds to -1e15: sixteen digits and the sign leave no room, so the exponent form.
      {-999999999999999.9, "-1.000000e+15   "},
      {-999999999999999.5, "-1.000000e+15   "},
      {-999999999999999.4, "-999999999999999"},
      {1e-300, "0.00000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = doubleText(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.size(), 16u);
  }
}

// Every value of a sweep across the band bounds fills exactly 16 characters and reads back
// as the value, within the last decimal written.
TEST(ZyrFileBase, EveryDoubleTakesSixteenCharacters) {
  for (double power = 1.0; power < 1e15; power *= 10.0) {
    for (double offset : {-1e-7, -5e-8, -1e-9, -1e-12, 0.0, 1e-12, 1e-9}) {
      for (double sign : {1.0, -1.0}) {
        const double d = sign * (power + offset * power);
        const std::string text = doubleText(d);
        ASSERT_EQ(text.size(), 16u) << d << " -> [" << text << "]";
        const size_t point = text.find('.');
        const size_t decimals = point == std::string::npos ? 0 : text.find_last_not_of(' ') - point;
        EXPECT_NEAR(std::atof(text.c_str()), d, 0.51 * std::pow(10.0, -static_cast<double>(decimals))) << text;
      }
    }
  }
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

// With the disk full part-way the copy fails and an existing target keeps every byte: the
// copy is written beside it and renamed over it only when complete (the old target was once
// lost and a partial copy left). The copy runs in a child process under a file-size limit.
TEST(ZyrFileBase, AFailedCopyLeavesTheTargetWhole) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("big"), std::string(200000, 'x'));
  const std::string old = "the target's own content\n";
  zyrtest::writeFile(dir.file("copy"), old);
  CString src = dir.file("big").c_str();
  CString dst = dir.file("copy").c_str();
  const int result = zyrtest::runWithFileSizeLimit(4096, [&]() {
    CZyrFileBase writer;
    return writer.File_Copy(src, dst) == -1 ? 1 : 0;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(zyrtest::readFile(dir.file("copy")), old);
  // A new target is not left half made either, and no temporary file stays behind.
  CString fresh = dir.file("fresh").c_str();
  EXPECT_EQ(zyrtest::runWithFileSizeLimit(4096, [&]() { return CZyrFileBase().File_Copy(src, fresh) == -1 ? 1 : 0; }),
            1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("fresh")));
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) entries += entry.exists() ? 1 : 0;
  EXPECT_EQ(entries, 2);
}

// A FIFO is no source: the copy answers at once instead of waiting for a writer.
TEST(ZyrFileBase, CopyingFromAFifoIsRefusedAtOnce) {
  zyrtest::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  zyrtest::writeFile(dir.file("target"), "keep");
  CString fifo = dir.file("fifo").c_str();
  CString target = dir.file("target").c_str();
  const int result = zyrtest::runInChild([&]() { return CZyrFileBase().File_Copy(fifo, target) == -1 ? 1 : 0; }, 1000);
  EXPECT_EQ(result, 1) << "File_Copy blocked on a FIFO or copied it";
  EXPECT_EQ(zyrtest::readFile(dir.file("target")), "keep");
}

// A write before SetFile has no file to go to: it asserts, writes nothing and answers 0.
TEST(ZyrFileBase, WritingWithoutAFileAnswersZero) {
  zyrtest::AssertRecorder asserts;
  CZyrFileBase writer;
  EXPECT_EQ(writer.Write_String("x"), 0);
  EXPECT_EQ(writer.Write_Int(1), 0);
  EXPECT_EQ(writer.Write_Double(1.5), 0);
  writer.Write_NextLine();
  writer.Write_Comma();
  EXPECT_EQ(asserts.count(), 5);
}
