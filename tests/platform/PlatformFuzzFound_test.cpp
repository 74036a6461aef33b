// Platform file classes, cases found by randomized runs against a model of the file's bytes:
// what was written is what the file holds and what a later read answers.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"
#include "zyrbase/platform/CFile.h"

// A read right after a write, with no seek between, reads on from the end of what was
// written, and the written bytes stay in the file, however much the read asks for. A read
// of a stream buffer's size or more dropped the bytes still waiting in the buffer: "abc"
// written over the start of a file of 10000 bytes, then 8192 read, answered the file's first
// 8192 bytes and left it unchanged; "abc" written to an empty file, then 4096 read, left the
// file empty.
TEST(PlatformFuzzFound, AReadAfterAWriteKeepsTheWrittenBytes) {
  zyrtest::TempDir dir;
  std::string old(10000, '\0');
  for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>('0' + i % 10);
  struct Case {
    size_t fileSize;
    UINT readSize;
  };
  const Case cases[] = {{0, 10}, {0, 4096}, {0, 65536}, {10000, 10}, {10000, 4096}, {10000, 8192}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "file of " << c.fileSize << " bytes, read of " << c.readSize);
    const std::string file = dir.file("f.bin");
    const std::string before = old.substr(0, c.fileSize);
    zyrtest::writeFile(file, before);
    const std::string expectedFile = "abc" + (c.fileSize > 3 ? before.substr(3) : std::string());
    {
      CStdioFile f(file.c_str(), CFile::modeReadWrite | CFile::typeBinary);
      f.Write("abc", 3);
      std::string got(c.readSize, '?');
      got.resize(f.Read(got.data(), c.readSize));
      // Compared whole, reported by size and first bytes.
      const std::string expected = expectedFile.substr(3, c.readSize);
      EXPECT_EQ(got.size(), expected.size());
      EXPECT_EQ(got.substr(0, 8), expected.substr(0, 8));
      EXPECT_TRUE(got == expected);
      EXPECT_EQ(f.GetLength(), expectedFile.size());
      f.Close();
    }
    const std::string after = zyrtest::readFile(file);
    EXPECT_EQ(after.size(), expectedFile.size());
    EXPECT_EQ(after.substr(0, 8), expectedFile.substr(0, 8));
    EXPECT_TRUE(after == expectedFile);
  }
}
