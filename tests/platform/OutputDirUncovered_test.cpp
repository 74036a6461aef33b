// The output folder as an ordinary user, whom permissions bind: a folder it may not write and
// a file it may not write are skipped, and the file keeps its bytes.
#include "zyrbase/platform/OutputDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "tests/support/TestSupport.h"

TEST(OutputDirPermissions, WhatAUserMayNotWriteIsSkippedAndKept) {
  zyrtest::TempDir dir;
  const std::string locked = dir.file("locked"), open = dir.file("open");
  std::filesystem::create_directory(locked);
  std::filesystem::create_directory(open);
  zyrtest::writeFile(open + "/report.txt", "old report\n");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  ASSERT_EQ(::chmod((open + "/report.txt").c_str(), 0444), 0);
  const int result = zyrtest::runAsOrdinaryUser([&]() {
    int bad = 0;
    {
      zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", locked.c_str());
      bad += ZyrOpenDumpFile("domain.inp") == nullptr ? 0 : 1;
      bad += ZyrOpenOutputFile("report.txt") == nullptr ? 0 : 2;
    }
    {
      zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", open.c_str());
      bad += ZyrOpenOutputFile("report.txt") == nullptr ? 0 : 4;  // read-only: not truncated
      FILE* fresh = ZyrOpenOutputFile("new.txt");                 // a new name in the same folder is fine
      bad += fresh ? 0 : 8;
      if (fresh) std::fclose(fresh);
    }
    return bad;
  });
  if (result == 99) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(zyrtest::readFile(open + "/report.txt"), "old report\n");
  EXPECT_TRUE(std::filesystem::is_empty(locked));
  EXPECT_TRUE(std::filesystem::exists(open + "/new.txt"));
}
