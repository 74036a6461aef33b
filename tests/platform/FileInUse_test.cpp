// The file-in-use probe sees holders of an exclusive or shared open, in this process and in
// another one, and nothing else.
#include "zyrbase/platform/FileInUse.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"
#include "zyrbase/platform/CFile.h"

TEST(FileInUse, OpenFilesAreInUseUntilClosed) {
  zyrtest::TempDir dir;
  const std::string path = dir.file("held.txt");
  zyrtest::writeFile(path, "x");
  EXPECT_FALSE(ZyrIsFileInUse(path.c_str()));
  for (UINT share : {UINT(CFile::shareExclusive), UINT(CFile::shareDenyWrite), UINT(CFile::shareDenyNone)}) {
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead | share));
    EXPECT_TRUE(ZyrIsFileInUse(path.c_str())) << share;
    f.Close();
    EXPECT_FALSE(ZyrIsFileInUse(path.c_str())) << share;
  }
  // The probe itself takes nothing: a second probe and an exclusive open still succeed.
  EXPECT_FALSE(ZyrIsFileInUse(path.c_str()));
  CFile f;
  EXPECT_TRUE(f.Open(path.c_str(), CFile::modeRead | CFile::shareExclusive));
}

TEST(FileInUse, SeesAHolderInAnotherProcess) {
  zyrtest::TempDir dir;
  const std::string path = dir.file("child.txt");
  zyrtest::writeFile(path, "x");
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child holds the file exclusively until the parent lets go.
    const int fd = ::open(path.c_str(), O_RDWR);
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
    char c = locked ? '1' : '0';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(locked ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');
  EXPECT_TRUE(ZyrIsFileInUse(path.c_str()));
  CFile f;
  CFileException error;
  EXPECT_FALSE(f.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone, &error));
  EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
  (void)!::write(release[1], "x", 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(ZyrIsFileInUse(path.c_str()));
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST(FileInUse, FilesThatCannotBeOpenedAreNotInUse) {
  zyrtest::TempDir dir;
  EXPECT_FALSE(ZyrIsFileInUse(dir.file("missing").c_str()));
  EXPECT_FALSE(ZyrIsFileInUse(""));
  EXPECT_FALSE(ZyrIsFileInUse(nullptr));
  // A FIFO without a writer does not stall the probe.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(ZyrIsFileInUse(dir.file("fifo").c_str()));
}
