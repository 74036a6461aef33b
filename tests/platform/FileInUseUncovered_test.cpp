// The file-in-use probe for a caller that may write a file but not read it.
#include "zyrbase/platform/FileInUse.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/TestSupport.h"
#include "zyrbase/platform/CFile.h"

// An ordinary user who may only write the file still sees it held while another open holds
// it, and free once that open is closed; a file it may neither read nor write it cannot
// probe, and that counts as not in use.
TEST(FileInUseWriteOnly, AHolderIsSeenThroughAWriteOnlyOpen) {
  zyrtest::TempDir dir;
  const std::string writable = dir.file("write-only.txt"), closed = dir.file("no-access.txt");
  zyrtest::writeFile(writable, "x");
  zyrtest::writeFile(closed, "x");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
  ASSERT_EQ(::chmod(writable.c_str(), 0222), 0);
  ASSERT_EQ(::chmod(closed.c_str(), 0000), 0);
  const auto probe = [](const std::string& path) {
    return zyrtest::runAsOrdinaryUser([&]() { return ZyrIsFileInUse(path.c_str()) ? 1 : 0; });
  };
  CFile holder;
  ASSERT_TRUE(holder.Open(writable.c_str(), CFile::modeRead | CFile::shareExclusive));
  const int held = probe(writable);
  if (held == 99) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(held, 1);
  holder.Close();
  EXPECT_EQ(probe(writable), 0);
  CFile other;
  ASSERT_TRUE(other.Open(closed.c_str(), CFile::modeRead | CFile::shareExclusive));
  EXPECT_EQ(probe(closed), 0);
}
