// Folder search: Windows wildcards in the last component, either separator, the dot entries
// and the members of the current match.
#include "zyrbase/platform/CFileFind.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

class CFileFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.txt", "b.TXT", "ab.dat", "noext", "x.tar.gz", "c1.txt", "c22.txt"})
      zyrtest::writeFile(dir.file(name), name);
    std::filesystem::create_directory(dir.file("sub"));
  }

  std::vector<std::string> names(const std::string& pattern) {
    std::vector<std::string> out;
    CFileFind find;
    BOOL more = find.FindFile(pattern.c_str());
    while (more) {
      more = find.FindNextFile();
      out.push_back(find.GetFileName().str());
    }
    return out;
  }

  zyrtest::TempDir dir;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(CFileFindTest, WildcardsMatchTheLastComponent) {
  struct Case {
    const char* pattern;
    Names found;
  };
  const Case cases[] = {
      {"*.*", {".", "..", "a.txt", "ab.dat", "b.TXT", "c1.txt", "c22.txt", "noext", "sub", "x.tar.gz"}},
      {"*", {".", "..", "a.txt", "ab.dat", "b.TXT", "c1.txt", "c22.txt", "noext", "sub", "x.tar.gz"}},
      {"*.txt", {"a.txt", "b.TXT", "c1.txt", "c22.txt"}},  // ASCII case folded, as on Windows
      {"c?.txt", {"c1.txt"}},
      {"c??.txt", {"c22.txt"}},
      {"a*", {"a.txt", "ab.dat"}},
      {"*.gz", {"x.tar.gz"}},
      {"noext.*", {"noext"}},  // a name without a point matches a pattern ending in ".*"
      {"*.", {".", "..", "noext", "sub"}},
      {"AB.DAT", {"ab.dat"}},
      {"zzz*", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(names(dir.path() + "/" + c.pattern), c.found) << c.pattern;
}

TEST_F(CFileFindTest, BackslashSeparatesFoldersAndPathsOpen) {
  CFileFind find;
  ASSERT_TRUE(find.FindFile((dir.path() + "\\c1.*").c_str()));
  EXPECT_FALSE(find.FindNextFile());  // the only match is the last one
  EXPECT_STREQ(find.GetFileName(), "c1.txt");
  EXPECT_STREQ(find.GetFileTitle(), "c1");
  EXPECT_STREQ(find.GetFilePath(), (dir.path() + "/c1.txt").c_str());
  EXPECT_EQ(find.GetLength(), 6u);
  EXPECT_FALSE(find.IsDirectory());
  EXPECT_FALSE(find.IsDots());
  EXPECT_EQ(zyrtest::readFile(find.GetFilePath().str()), "c1.txt");
}

TEST_F(CFileFindTest, DotsAndFoldersAreMarked) {
  CFileFind find;
  BOOL more = find.FindFile((dir.path() + "/*.*").c_str());
  int dots = 0, folders = 0, files = 0;
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots())
      ++dots;
    else if (find.IsDirectory())
      ++folders;
    if (find.IsDirectory())
      EXPECT_EQ(find.GetLength(), 0u) << find.GetFileName().GetString();
    else
      ++files;
  }
  EXPECT_EQ(dots, 2);
  EXPECT_EQ(folders, 1);
  EXPECT_EQ(files, 7);
}

TEST_F(CFileFindTest, NothingFoundAndClosedSearchAnswerEmpty) {
  CFileFind find;
  EXPECT_FALSE(find.FindFile((dir.path() + "/missing-folder/*.*").c_str()));
  EXPECT_FALSE(find.FindFile((dir.path() + "/*.none").c_str()));
  EXPECT_FALSE(find.FindNextFile());
  EXPECT_STREQ(find.GetFileName(), "");
  ASSERT_TRUE(find.FindFile((dir.path() + "/*.dat").c_str()));
  find.Close();
  EXPECT_FALSE(find.FindNextFile());
  EXPECT_STREQ(find.GetFilePath(), "");
}

// A folder that cannot be listed fails the search, as the Windows search does. It answered
// its two dot entries, so a caller took it for an empty folder: deleting the files of a
// folder without read permission answered that all were deleted and deleted none.
TEST_F(CFileFindTest, AFolderThatCannotBeListedIsNotFound) {
  const std::string locked = dir.file("locked");
  ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
  zyrtest::writeFile(locked + "/inside.txt", "x");
  ASSERT_EQ(::chmod(locked.c_str(), 0333), 0);  // may be entered and written, not listed
  ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
  const auto search = [&](const std::string& pattern) {
    CFileFind find;
    return find.FindFile(pattern.c_str()) ? 1 : 0;
  };
  const int unreadable = zyrtest::runAsOrdinaryUser([&]() { return search(locked + "/*.*"); });
  // The same with no descriptor left to list the folder with. The folder is searched once
  // first, while descriptors are left: it is found then (and the sanitizers' checks of the
  // call, which need a descriptor of their own, have run once).
  const int noDescriptor = zyrtest::runInChild([&]() {
    if (search(dir.path() + "/*.*") != 1) return 2;
    struct rlimit limit;
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = 64;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    return search(dir.path() + "/*.*");
  });
  ::chmod(locked.c_str(), 0755);
  if (unreadable == 99) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(unreadable, 0);
  EXPECT_EQ(noDescriptor, 0);
  // Once it may be listed again, its file is found: the refusal was not an empty folder.
  EXPECT_EQ(names(locked + "/inside.txt"), Names{"inside.txt"});
  EXPECT_EQ(names(dir.path() + "/lock*"), Names{"locked"});
}
