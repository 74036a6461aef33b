// Folder search: the folder of a search and the read-only mark of its matches.
#include "zyrbase/platform/CFileFind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "tests/support/TestSupport.h"

// The root is the folder part of the pattern, with '/' for either separator, so that root and
// name make the path of the match; a pattern without a folder has an empty root.
TEST(CFileFindRoot, RootAndNameMakeThePath) {
  zyrtest::TempDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  zyrtest::writeFile(dir.file("sub/m.txt"), "m");
  struct Case {
    std::string pattern, root;
  };
  const Case cases[] = {
      {dir.path() + "/sub/*.txt", dir.path() + "/sub/"},
      {dir.path() + "\\sub\\m.*", dir.path() + "/sub/"},
  };
  for (const Case& c : cases) {
    CFileFind find;
    EXPECT_STREQ(find.GetRoot(), "");  // no search yet
    ASSERT_TRUE(find.FindFile(c.pattern.c_str())) << c.pattern;
    EXPECT_STREQ(find.GetRoot(), c.root.c_str()) << c.pattern;
    find.FindNextFile();
    EXPECT_STREQ(find.GetFileName(), "m.txt");
    EXPECT_EQ(find.GetRoot() + find.GetFileName(), find.GetFilePath());
    EXPECT_EQ(zyrtest::readFile(find.GetFilePath().str()), "m");
    find.Close();
    EXPECT_STREQ(find.GetRoot(), "");
  }
  // A pattern without a folder searches the working folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.file("sub"));
  CFileFind find;
  const BOOL found = find.FindFile("m.txt");
  std::filesystem::current_path(before);
  ASSERT_TRUE(found);
  EXPECT_STREQ(find.GetRoot(), "");
  find.FindNextFile();
  EXPECT_STREQ(find.GetFilePath(), "m.txt");
}

// A match whose owner may not write it is read-only; a writable file, and a match not yet
// made current, are not.
TEST(CFileFindRoot, ReadOnlyFollowsTheOwnersWritePermission) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("locked.txt"), "l");
  zyrtest::writeFile(dir.file("open.txt"), "o");
  ASSERT_EQ(::chmod(dir.file("locked.txt").c_str(), 0444), 0);
  CFileFind find;
  BOOL more = find.FindFile((dir.path() + "/*.txt").c_str());
  EXPECT_FALSE(find.IsReadOnly());  // nothing current yet
  int seen = 0;
  while (more) {
    more = find.FindNextFile();
    ++seen;
    EXPECT_EQ(find.IsReadOnly() != FALSE, find.GetFileName() == "locked.txt") << find.GetFileName().GetString();
  }
  EXPECT_EQ(seen, 2);
}
