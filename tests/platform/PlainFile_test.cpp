// Plain-file opens that never block, and replacing a file through a temporary file.
#include "zyrbase/platform/PlainFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"

namespace {

int entryCount(const std::string& folder) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.exists() || entry.is_symlink() ? 1 : 0;
  return n;
}

BOOL writeText(const std::string& path, const std::string& text, BOOL replaceLink = FALSE) {
  return ZyrReplaceFileWith(
      path.c_str(), [&text](FILE* fp) { return std::fwrite(text.data(), 1, text.size(), fp) == text.size(); }, 0644,
      replaceLink);
}

}  // namespace

// Only a plain file opens; a FIFO or a folder is refused at once, in a child process so that
// an open that blocks fails the test instead of hanging it.
TEST(PlainFile, OnlyPlainFilesOpenAndNothingBlocks) {
  zyrtest::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  zyrtest::writeFile(dir.file("plain"), "abc");
  const int refused = zyrtest::runInChild(
      [&]() {
        const bool fifo = ZyrOpenPlainFile(dir.file("fifo").c_str(), O_RDONLY, 0) < 0 && errno == EINVAL &&
                          ZyrOpenPlainFile(dir.file("fifo").c_str(), O_WRONLY, 0) < 0 &&
                          ZyrOpenPlainFileToRead(dir.file("fifo").c_str()) == nullptr;
        const bool folder = ZyrOpenPlainFile(dir.path().c_str(), O_RDONLY, 0) < 0 && errno == EISDIR;
        return fifo && folder ? 1 : 0;
      },
      1000);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(ZyrOpenPlainFile(dir.file("missing").c_str(), O_RDONLY, 0), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(ZyrOpenPlainFile(nullptr, O_RDONLY, 0), -1);

  FILE* fp = ZyrOpenPlainFileToRead(dir.file("plain").c_str());
  ASSERT_NE(fp, nullptr);
  char buf[8] = {};
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, fp), 3u);
  std::fclose(fp);
  // The descriptor reads and writes in blocking mode.
  const int fd = ZyrOpenPlainFile(dir.file("plain").c_str(), O_RDWR, 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  ::close(fd);
}

// The new content takes the target's place only when every write succeeded; a failure of
// any kind leaves the target's bytes and no temporary file.
TEST(PlainFile, AReplacementIsWholeOrNothing) {
  zyrtest::TempDir dir;
  const std::string target = dir.file("t.txt");
  zyrtest::writeFile(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
  EXPECT_FALSE(ZyrReplaceFileWith(target.c_str(), [](FILE* fp) {
    std::fputs("half", fp);
    return false;
  }));
  EXPECT_EQ(zyrtest::readFile(target), "old");
  EXPECT_EQ(zyrtest::runWithFileSizeLimit(10, [&]() { return writeText(target, std::string(5000, 'n')) ? 0 : 1; }),
            1);
  EXPECT_EQ(zyrtest::readFile(target), "old");
  EXPECT_EQ(entryCount(dir.path()), 1);

  EXPECT_TRUE(writeText(target, "new"));
  EXPECT_EQ(zyrtest::readFile(target), "new");
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);  // the replaced file's permissions stay
  // Also the bits the umask would take from a new file.
  const mode_t oldMask = ::umask(022);
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  EXPECT_TRUE(writeText(target, "new"));
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u);
  ::umask(oldMask);
  // The new content is written beside the target, so the rename stays in its folder.
  const std::string sub = dir.file("sub");
  ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
  int besideTarget = -1;
  EXPECT_TRUE(ZyrReplaceFileWith((sub + "/x").c_str(), [&](FILE* fp) {
    besideTarget = entryCount(sub);
    return std::fputs("x", fp) >= 0;
  }));
  EXPECT_EQ(besideTarget, 1);
  EXPECT_EQ(entryCount(sub), 1);
  ASSERT_EQ(::unlink((sub + "/x").c_str()), 0);
  ASSERT_EQ(::rmdir(sub.c_str()), 0);
  EXPECT_TRUE(writeText(dir.file("fresh"), ""));
  EXPECT_EQ(zyrtest::readFile(dir.file("fresh")), "");
  // A name as long as the file system allows is replaced too.
  const std::string longName(255, 'n');
  EXPECT_TRUE(writeText(dir.file(longName), "first"));
  EXPECT_TRUE(writeText(dir.file(longName), "second"));
  EXPECT_EQ(zyrtest::readFile(dir.file(longName)), "second");
  EXPECT_EQ(entryCount(dir.path()), 3);
}

// Nothing but a plain file is replaced: a folder or a FIFO at the path is refused before a
// byte is written, and a link is never written through (replaced only when asked).
TEST(PlainFile, WhatIsNoPlainFileIsNotReplaced) {
  zyrtest::TempDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  EXPECT_EQ(zyrtest::runInChild([&]() { return writeText(dir.file("fifo"), "x") ? 0 : 1; }, 1000), 1);
  EXPECT_FALSE(writeText(dir.file("sub"), "x"));
  EXPECT_FALSE(writeText(dir.path() + "/", "x"));
  EXPECT_FALSE(writeText(dir.file("no/such/folder.txt"), "x"));
  EXPECT_FALSE(writeText("", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub")));
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo")));

  zyrtest::writeFile(dir.file("victim"), "keep");
  ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("link").c_str()), 0);
  EXPECT_FALSE(writeText(dir.file("link"), "x"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
  EXPECT_TRUE(writeText(dir.file("link"), "x", TRUE));
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("link")));
  EXPECT_EQ(zyrtest::readFile(dir.file("link")), "x");
  EXPECT_EQ(zyrtest::readFile(dir.file("victim")), "keep");
  EXPECT_EQ(entryCount(dir.path()), 4);
}
