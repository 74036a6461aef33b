// The output folder: dumps only when the setting names a folder, files on purpose in the
// folder or the temporary folder, no symbolic link followed, unwritable folders skipped.
#include "zyrbase/platform/OutputDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"

namespace {

// Closes the stream it is given. A null stream, from a refused open, gives false, and the result
// of fclose reveals buffered text that could not be written.
bool writeAndClose(FILE* f, const char* text) {
  if (!f) return false;
  std::fputs(text, f);
  return std::fclose(f) == 0;
}

}  // namespace

TEST(OutputDir, DumpsAreOffUnlessTheSettingNamesAFolder) {
  zyrtest::TempDir dir;
  // The cast gives both elements one type; a bare nullptr beside "" would not deduce an
  // initializer list.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", value);
    EXPECT_FALSE(ZyrDumpsEnabled());
    EXPECT_EQ(ZyrOpenDumpFile("domain.inp"), nullptr);
  }
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  EXPECT_TRUE(ZyrDumpsEnabled());
  ASSERT_TRUE(writeAndClose(ZyrOpenDumpFile("domain.inp"), "dump\n"));
  EXPECT_EQ(zyrtest::readFile(dir.file("domain.inp")), "dump\n");
  // A second dump replaces the first.
  ASSERT_TRUE(writeAndClose(ZyrOpenDumpFile("domain.inp"), "2"));
  EXPECT_EQ(zyrtest::readFile(dir.file("domain.inp")), "2");
  struct stat st;
  ASSERT_EQ(::stat(dir.file("domain.inp").c_str(), &st), 0);
  // The mask leaves 0133, so no execute bit and no write bit for group or others may be set. A
  // umask of 077 yields 0600, which passes too.
  EXPECT_EQ(st.st_mode & 0777 & ~0644u, 0u);  // 0644 less the umask
  EXPECT_EQ(st.st_mode & 0600, 0600u);
}

TEST(OutputDir, FilesOnPurposeGoToTheFolderOrTheTemporaryFolder) {
  zyrtest::TempDir dir;
  {
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
    ASSERT_TRUE(writeAndClose(ZyrOpenOutputFile("report.txt"), "r"));
    EXPECT_EQ(zyrtest::readFile(dir.file("report.txt")), "r");
  }
  zyrtest::TempDir tmp;
  // Points the fallback at a folder of this test's own, so the result can be checked apart from
  // the system's shared temporary folder.
  zyrtest::ScopedEnv tmpdir("TMPDIR", tmp.path().c_str());
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", nullptr);
  ASSERT_TRUE(writeAndClose(ZyrOpenOutputFile("report.txt"), "t"));
  EXPECT_EQ(zyrtest::readFile(tmp.file("report.txt")), "t");
}

TEST(OutputDir, ASymbolicLinkAtTheNameIsRefused) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("victim.txt"), "keep me");
  ASSERT_EQ(::symlink(dir.file("victim.txt").c_str(), dir.file("profile.txt").c_str()), 0);
  // A link to a missing file needs its own case: a creating open that followed it would make
  // nowhere.txt, which the last check looks for.
  ASSERT_EQ(::symlink(dir.file("nowhere.txt").c_str(), dir.file("dangling.txt").c_str()), 0);
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  EXPECT_EQ(ZyrOpenOutputFile("profile.txt"), nullptr);
  EXPECT_EQ(ZyrOpenDumpFile("profile.txt"), nullptr);
  EXPECT_EQ(ZyrOpenDumpFile("dangling.txt"), nullptr);
  // The refusal must come before any truncation: an open that followed the link and then failed
  // could still have emptied the target.
  EXPECT_EQ(zyrtest::readFile(dir.file("victim.txt")), "keep me");
  EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere.txt")));
}

TEST(OutputDir, NamesThatAreNotPlainFilesAreRefused) {
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  std::filesystem::create_directory(dir.file("sub"));
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // The folder "sub" exists, so "sub/x.txt" is refused for its form and not for a missing parent.
  // Opening a FIFO for writing normally waits for a reader, so that case also shows that the call
  // returns.
  for (const char* name : {"sub", "fifo", "../escape.txt", "sub/x.txt", "", ".", ".."})
    EXPECT_EQ(ZyrOpenDumpFile(name), nullptr) << name;
  EXPECT_EQ(ZyrOpenDumpFile(nullptr), nullptr);
}

TEST(OutputDir, AFolderThatCannotBeWrittenIsSkipped) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("plain-file"), "");
  for (const std::string& folder : {dir.file("missing"), dir.file("plain-file")}) {
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", folder.c_str());
    // Dumps count as enabled once the setting is non-empty, whether or not the folder is usable;
    // the failure shows only when a file is opened.
    EXPECT_TRUE(ZyrDumpsEnabled());
    EXPECT_EQ(ZyrOpenDumpFile("domain.inp"), nullptr) << folder;
    // A named but unusable folder does not send the file to the temporary folder; that fallback is
    // for a setting that is absent.
    EXPECT_EQ(ZyrOpenOutputFile("report.txt"), nullptr) << folder;
  }
}

TEST(OutputDir, AFolderWithoutWritePermissionIsSkipped) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  zyrtest::TempDir dir;
  std::filesystem::create_directory(dir.file("locked"));
  // Mode 0500 lets the owner list and enter the folder but not create entries in it.
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0500), 0);
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.file("locked").c_str());
  // An EXPECT carries on after a failure, so the permissions are still restored below.
  EXPECT_EQ(ZyrOpenDumpFile("domain.inp"), nullptr);
  ::chmod(dir.file("locked").c_str(), 0700);
}
