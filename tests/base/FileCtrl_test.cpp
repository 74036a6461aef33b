// File and path utilities: path parts, copies, deletion, folders and free file names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/FileCtrl.h"
#include "zyrbase/platform/FileInUse.h"

namespace {

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes a folder the working folder for its lifetime, so a relative path a test hands the
// library lands in a temporary folder even when the library gets it wrong.
class ScopedWorkingFolder {
 public:
  explicit ScopedWorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedWorkingFolder() { std::filesystem::current_path(previous_); }
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace

TEST(FileCtrl, SplitsPathsOnEitherSeparator) {
  struct Case {
    const char* path;
    const char* withoutExt;
    const char* folder;
    const char* name;
    const char* nameWithoutExt;
    const char* ext;
  };
  const Case cases[] = {
      {"report", "report", "", "report", "report", ""},
      {"x.tar.gz", "x.tar", "", "x.tar.gz", "x.tar", "gz"},
      {"a.b\\c", "a.b\\c", "a.b\\", "c", "c", ""},
      {"a.b/c", "a.b/c", "a.b/", "c", "c", ""},
      {"C:\\data\\bridge.dat", "C:\\data\\bridge", "C:\\data\\", "bridge.dat", "bridge", "dat"},
      {"/home/u/run\\res.txt", "/home/u/run\\res", "/home/u/run\\", "res.txt", "res", "txt"},
      {"dir\\sub/file.", "dir\\sub/file", "dir\\sub/", "file.", "file", ""},
      {"folder/", "folder/", "folder/", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CString path(c.path);
    CFileCtrl ctrl(path);
    EXPECT_EQ(ctrl.GetFilePathAndName(), c.path);
    EXPECT_EQ(ctrl.GetFilePathAndNameWithoutExtension(), c.withoutExt);
    EXPECT_EQ(ctrl.GetFilePath(), c.folder);
    EXPECT_EQ(ctrl.GetFileName(), c.name);
    EXPECT_EQ(ctrl.GetFileNameWithoutExtension(), c.nameWithoutExt);
    EXPECT_EQ(ctrl.GetFileExtension(), c.ext);
    CFileCtrl copy(ctrl);
    EXPECT_EQ(copy.GetFileExtension(), c.ext);
    EXPECT_EQ(copy.GetFilePath(), c.folder);
  }
}

TEST(FileCtrl, ExistenceAndStatus) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("a.txt"), "12345");
  CString path = dir.file("a.txt").c_str();
  CFileCtrl ctrl(path);
  EXPECT_EQ(ctrl.FileExists(), 1);
  CFileStatus status;
  EXPECT_EQ(ctrl.GetFileStatus(status), 1);
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_EQ(CFileCtrl::FileExists(path), 1);
  EXPECT_EQ(CFileCtrl::FileExists(dir.file("b.txt").c_str()), 0);
  EXPECT_EQ(CFileCtrl::FileExists(nullptr), 0);
  CString missing = dir.file("b.txt").c_str();
  CFileCtrl none(missing);
  EXPECT_EQ(none.FileExists(), 0);
  EXPECT_EQ(none.GetFileStatus(status), 0);
}

TEST(FileCtrl, CopyFile) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("src"), std::string("bin\0ary\r\n", 9));
  zyrtest::writeFile(dir.file("dst"), "older and longer content");
  EXPECT_EQ(CFileCtrl::CopyFileA(dir.file("src").c_str(), dir.file("dst").c_str()), 1);
  EXPECT_EQ(zyrtest::readFile(dir.file("dst")), std::string("bin\0ary\r\n", 9));
  EXPECT_EQ(CFileCtrl::CopyFileA(dir.file("none").c_str(), dir.file("dst2").c_str()), 0);
  EXPECT_FALSE(exists(dir.file("dst2")));
  EXPECT_EQ(CFileCtrl::CopyFileA(dir.file("src").c_str(), dir.file("src").c_str()), 0);
  EXPECT_EQ(zyrtest::readFile(dir.file("src")).size(), 9u);
  EXPECT_EQ(CFileCtrl::CopyFileA(nullptr, dir.file("dst").c_str()), 0);

  // A write that fails on the way (a full disk: a file-size limit in a child process) is
  // reported, and the target keeps every byte it had (it was once lost to a partial copy);
  // a new target is not left half made.
  zyrtest::writeFile(dir.file("big"), std::string(100000, 'b'));
  const std::string before = zyrtest::readFile(dir.file("dst"));
  for (const char* target : {"dst", "partial"}) {
    SCOPED_TRACE(target);
    const int result = zyrtest::runWithFileSizeLimit(
        1000, [&]() { return CFileCtrl::CopyFileA(dir.file("big").c_str(), dir.file(target).c_str()); });
    EXPECT_EQ(result, 0);
  }
  EXPECT_EQ(zyrtest::readFile(dir.file("dst")), before);
  EXPECT_FALSE(exists(dir.file("partial")));
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) entries += entry.exists() ? 1 : 0;
  EXPECT_EQ(entries, 3);  // src, dst, big: no temporary file is left
}

// A FIFO is no source: the copy answers at once instead of waiting for a writer, and the
// target stays as it was.
TEST(FileCtrl, CopyingFromAFifoIsRefusedAtOnce) {
  zyrtest::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  zyrtest::writeFile(dir.file("dst"), "keep");
  const int result = zyrtest::runInChild(
      [&]() { return CFileCtrl::CopyFileA(dir.file("fifo").c_str(), dir.file("dst").c_str()) == 0 ? 1 : 0; }, 1000);
  EXPECT_EQ(result, 1) << "CopyFileA blocked on a FIFO or copied it";
  EXPECT_EQ(zyrtest::readFile(dir.file("dst")), "keep");
  // Nor is a FIFO a target to replace.
  zyrtest::writeFile(dir.file("src"), "data");
  EXPECT_EQ(zyrtest::runInChild(
                [&]() { return CFileCtrl::CopyFileA(dir.file("src").c_str(), dir.file("fifo").c_str()) == 0 ? 1 : 0; },
                1000),
            1);
}

// Every path call splits on either separator, as MakeDir does: a folder MakeDir made with
// backslashes is found, copied into, listed and emptied with the same path.
TEST(FileCtrl, BackslashesSeparateFoldersInEveryCall) {
  zyrtest::TempDir dir;
  const std::string folder = dir.path() + "\\made\\here";
  ASSERT_EQ(CFileCtrl::MakeDir(folder.c_str()), 1);
  EXPECT_EQ(CFileCtrl::FileExists(folder.c_str()), 1);
  zyrtest::writeFile(dir.file("src.txt"), "content");
  const std::string copy = folder + "\\copy.txt";
  EXPECT_EQ(CFileCtrl::CopyFileA(dir.file("src.txt").c_str(), copy.c_str()), 1);
  EXPECT_EQ(zyrtest::readFile(dir.file("made/here/copy.txt")), "content");
  EXPECT_EQ(CFileCtrl::FileExists(copy.c_str()), 1);
  CString copyPath = copy.c_str();
  CFileCtrl ctrl(copyPath);
  EXPECT_EQ(ctrl.FileExists(), 1);
  CFileStatus status;
  EXPECT_EQ(ctrl.GetFileStatus(status), 1);
  EXPECT_EQ(status.m_size, 7u);
  EXPECT_EQ(CFileCtrl::CopyFileA(copy.c_str(), (dir.path() + "\\back.txt").c_str()), 1);
  EXPECT_EQ(zyrtest::readFile(dir.file("back.txt")), "content");
  EXPECT_EQ(CFileCtrl::FileDelete((dir.path() + "\\back.txt").c_str()), 1);
  EXPECT_FALSE(exists(dir.file("back.txt")));
  zyrtest::writeFile(dir.file("made/here/other.txt"), "o");
  EXPECT_EQ(CFileCtrl::DeleteFolder(folder.c_str()), 1);
  EXPECT_FALSE(exists(dir.file("made/here/copy.txt")));
  EXPECT_FALSE(exists(dir.file("made/here/other.txt")));
  EXPECT_TRUE(isFolder(dir.file("made/here")));
}

TEST(FileCtrl, FileDelete) {
  zyrtest::TempDir dir;
  // A read-only file has its attribute cleared and is deleted.
  zyrtest::writeFile(dir.file("ro"), "x");
  ASSERT_EQ(::chmod(dir.file("ro").c_str(), 0444), 0);
  EXPECT_EQ(CFileCtrl::FileDelete(dir.file("ro").c_str()), 1);
  EXPECT_FALSE(exists(dir.file("ro")));
  // Clearing the attribute leaves the times alone: another name of the same file shows them.
  zyrtest::writeFile(dir.file("ro2"), "x");
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.file("ro2").c_str(), times, 0), 0);
  ASSERT_EQ(::chmod(dir.file("ro2").c_str(), 0444), 0);
  ASSERT_EQ(::link(dir.file("ro2").c_str(), dir.file("other-name").c_str()), 0);
  EXPECT_EQ(CFileCtrl::FileDelete(dir.file("ro2").c_str()), 1);
  EXPECT_FALSE(exists(dir.file("ro2")));
  struct stat kept;
  ASSERT_EQ(::stat(dir.file("other-name").c_str(), &kept), 0);
  EXPECT_EQ(kept.st_mtime, 1000000000);

  // A file that another holder keeps open is in use and stays.
  zyrtest::writeFile(dir.file("held"), "x");
  {
    CFile holder(dir.file("held").c_str(), CFile::modeRead | CFile::shareExclusive);
    EXPECT_TRUE(ZyrIsFileInUse(dir.file("held").c_str()));
    EXPECT_EQ(CFileCtrl::FileDelete(dir.file("held").c_str()), 0);
    EXPECT_TRUE(exists(dir.file("held")));
  }
  EXPECT_EQ(CFileCtrl::FileDelete(dir.file("held").c_str()), 1);

  // Nothing to delete, or no file.
  EXPECT_EQ(CFileCtrl::FileDelete(nullptr), 0);
  EXPECT_EQ(CFileCtrl::FileDelete(dir.file("missing").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
  EXPECT_EQ(CFileCtrl::FileDelete(dir.file("sub").c_str()), 0);
  EXPECT_TRUE(isFolder(dir.file("sub")));

  // A link is removed itself; the file it points to keeps its content and mode.
  zyrtest::writeFile(dir.file("target"), "t");
  ASSERT_EQ(::chmod(dir.file("target").c_str(), 0444), 0);
  ASSERT_EQ(::symlink(dir.file("target").c_str(), dir.file("link").c_str()), 0);
  EXPECT_EQ(CFileCtrl::FileDelete(dir.file("link").c_str()), 1);
  EXPECT_FALSE(exists(dir.file("link")));
  struct stat st;
  ASSERT_EQ(::stat(dir.file("target").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(FileCtrl, DeleteFolderDeletesItsFilesOnly) {
  zyrtest::TempDir dir;
  const std::string folder = dir.file("f");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0755), 0);
  zyrtest::writeFile(folder + "/a.txt", "a");
  zyrtest::writeFile(folder + "/b", "b");
  zyrtest::writeFile(folder + "/sub/c.txt", "c");
  EXPECT_EQ(CFileCtrl::DeleteFolder(folder.c_str()), 1);
  EXPECT_FALSE(exists(folder + "/a.txt"));
  EXPECT_FALSE(exists(folder + "/b"));
  EXPECT_TRUE(exists(folder + "/sub/c.txt"));
  EXPECT_TRUE(isFolder(folder));

  // A file in use makes the call fail; the others are still deleted.
  zyrtest::writeFile(folder + "/held", "h");
  zyrtest::writeFile(folder + "/free", "f");
  {
    CFile holder((folder + "/held").c_str(), CFile::modeRead);
    EXPECT_EQ(CFileCtrl::DeleteFolder(folder.c_str()), 0);
  }
  EXPECT_TRUE(exists(folder + "/held"));
  EXPECT_FALSE(exists(folder + "/free"));

  EXPECT_EQ(CFileCtrl::DeleteFolder(dir.file("none").c_str()), 0);
  EXPECT_EQ(CFileCtrl::DeleteFolder(nullptr), 0);
}

// A folder whose files cannot be listed fails the call: it answered 1, every file deleted,
// and deleted none of them.
TEST(FileCtrl, DeleteFolderOfAFolderThatCannotBeListedFails) {
  zyrtest::TempDir dir;
  const std::string folder = dir.file("f");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  zyrtest::writeFile(folder + "/a.txt", "a");
  zyrtest::writeFile(folder + "/b", "b");
  ASSERT_EQ(::chmod(folder.c_str(), 0333), 0);  // may be entered and written, not listed
  ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
  const int result = zyrtest::runAsOrdinaryUser([&]() { return CFileCtrl::DeleteFolder(folder.c_str()); });
  ::chmod(folder.c_str(), 0755);
  if (result == 99) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(exists(folder + "/a.txt"));
  EXPECT_TRUE(exists(folder + "/b"));
}

TEST(FileCtrl, NewFileName) {
  zyrtest::TempDir dir;
  CString start = dir.file("x").c_str();
  CFileCtrl ctrl(start);

  CString name = dir.file("res.txt").c_str();
  EXPECT_EQ(ctrl.NewFileName(name, 0), 1);
  EXPECT_EQ(name, dir.file("res.txt").c_str());
  EXPECT_EQ(ctrl.GetFileName(), "res.txt");

  zyrtest::writeFile(dir.file("res.txt"), "0");
  zyrtest::writeFile(dir.file("res1.txt"), "1");
  EXPECT_EQ(ctrl.NewFileName(name, 0), 1);
  EXPECT_EQ(name, dir.file("res2.txt").c_str());

  // With deletion the first name whose file could be deleted is taken.
  name = dir.file("res.txt").c_str();
  {
    CFile holder(dir.file("res.txt").c_str(), CFile::modeRead);
    EXPECT_EQ(ctrl.NewFileName(name, 1), 1);
    EXPECT_EQ(name, dir.file("res1.txt").c_str());
    EXPECT_TRUE(exists(dir.file("res.txt")));
    EXPECT_FALSE(exists(dir.file("res1.txt")));
  }

  // A name without extension ends in a point.
  zyrtest::writeFile(dir.file("plain"), "p");
  name = dir.file("plain").c_str();
  EXPECT_EQ(ctrl.NewFileName(name, 0), 1);
  EXPECT_EQ(name, dir.file("plain1.").c_str());
}

TEST(FileCtrl, NewFileNameGivesUpAfter999) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("r.t"), "");
  for (int n = 1; n <= 999; ++n) {
    std::string file("r");  // appended, not "r" + ...: GCC 12 warns falsely on that when optimising
    file += std::to_string(n);
    file += ".t";
    zyrtest::writeFile(dir.file(file), "");
  }
  CString name = dir.file("r.t").c_str();
  CFileCtrl ctrl(name);
  EXPECT_EQ(ctrl.NewFileName(name, 0), 0);
  EXPECT_EQ(name, dir.file("r1000.t").c_str());
}

TEST(FileCtrl, MakeDir) {
  zyrtest::TempDir dir;
  EXPECT_EQ(CFileCtrl::MakeDir((dir.path() + "/x/y/z").c_str()), 1);
  EXPECT_TRUE(isFolder(dir.file("x/y/z")));
  EXPECT_EQ(CFileCtrl::MakeDir((dir.path() + "/x/y/z").c_str()), 1);
  // Backslashes separate folders too, and a final separator is allowed.
  EXPECT_EQ(CFileCtrl::MakeDir((dir.path() + "\\p\\q\\").c_str()), 1);
  EXPECT_TRUE(isFolder(dir.file("p/q")));

  // The first folder of a relative path is never made.
  {
    const zyrtest::TempDir cwd;
    const ScopedWorkingFolder inside(cwd.path());
    EXPECT_EQ(CFileCtrl::MakeDir("zyr-no-such-first-folder/a/b"), 0);
    EXPECT_FALSE(exists("zyr-no-such-first-folder"));
  }

  // A folder that cannot be made is reported.
  zyrtest::writeFile(dir.file("file"), "");
  EXPECT_EQ(CFileCtrl::MakeDir((dir.path() + "/file/inner").c_str()), 0);
  EXPECT_FALSE(exists(dir.file("file/inner")));
}

TEST(FileCtrl, ConvertToValidFileName) {
  CString name("a:b/c.txt");
  EXPECT_EQ(CFileCtrl::ConvertToValidFileName(name), 1);
  EXPECT_EQ(name, "a_b_c_txt");
  name = "[x\"y\\z?<>*|]";
  CFileCtrl::ConvertToValidFileName(name);
  EXPECT_EQ(name, "_x_y_z______");
}

TEST(FileCtrl, FileDeleteReportsARemovalThatFails) {
  // A read-only file that not even its owner may change or remove.
  const char* path = "/proc/self/status";
  if (!exists(path)) GTEST_SKIP() << "no process file system";
  EXPECT_EQ(CFileCtrl::FileDelete(path), 0);
  EXPECT_TRUE(exists(path));
}
