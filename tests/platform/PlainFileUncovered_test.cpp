// Replacing a file where the path cannot take one: a read-only target of an ordinary user,
// a path below a plain file and a name longer than the file system allows.
#include "zyrbase/platform/PlainFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "tests/support/TestSupport.h"

namespace {

int entryCount(const std::string& folder) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.exists() || entry.is_symlink() ? 1 : 0;
  return n;
}

// Answers errno of a refused replacement, 0 when it went through.
int replaceWith(const std::string& path, const std::string& text) {
  errno = 0;
  const BOOL ok = ZyrReplaceFileWith(path.c_str(), [&text](FILE* fp) {
    return std::fwrite(text.data(), 1, text.size(), fp) == text.size();
  });
  return ok ? 0 : (errno != 0 ? errno : -1);
}

}  // namespace

// A file its owner made read-only is not replaced, although the folder would allow the
// rename: an ordinary user's call answers EACCES and the file keeps its bytes; no temporary
// file is left.
TEST(PlainFileRefusals, AReadOnlyTargetIsNotReplaced) {
  zyrtest::TempDir dir;
  const std::string target = dir.file("kept.txt");
  zyrtest::writeFile(target, "old bytes\n");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  const int result = zyrtest::runAsOrdinaryUser([&]() { return replaceWith(target, "new"); });
  if (result == 99) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(result, EACCES);
  EXPECT_EQ(zyrtest::readFile(target), "old bytes\n");
  EXPECT_EQ(entryCount(dir.path()), 1);
}

// A path the system cannot look up is refused with its error before anything is written.
TEST(PlainFileRefusals, APathTheSystemCannotTakeIsRefused) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("plain"), "keep");
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {dir.file("plain/below.txt"), ENOTDIR},
      {dir.file(std::string(300, 'n')), ENAMETOOLONG},
  };
  for (const Case& c : cases) EXPECT_EQ(replaceWith(c.path, "x"), c.error) << c.path.size();
  EXPECT_EQ(zyrtest::readFile(dir.file("plain")), "keep");
  EXPECT_EQ(entryCount(dir.path()), 1);
}
