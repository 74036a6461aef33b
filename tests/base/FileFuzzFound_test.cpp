// Files a host stores, cases found by randomized and adversarial runs: nothing stored is lost
// or taken for another file.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/FileCtrl.h"

namespace {

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

}  // namespace

// A file whose name holds a backslash is a file of the folder: deleting the folder's files
// deletes it, and never the file of a subfolder that the backslash would name. "x\y" beside a
// subfolder x holding y cost x/y and kept "x\y", and the call answered 1.
TEST(FileFuzzFound, DeleteFolderTakesABackslashAsPartOfAName) {
  zyrtest::TempDir dir;
  const std::string folder = dir.file("f");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((folder + "/x").c_str(), 0755), 0);
  zyrtest::writeFile(folder + "/x/y", "kept");
  zyrtest::writeFile(folder + "/x\\y", "gone");
  zyrtest::writeFile(folder + "/plain", "gone");

  EXPECT_EQ(CFileCtrl::DeleteFolder(folder.c_str()), 1);
  EXPECT_FALSE(exists(folder + "/x\\y"));
  EXPECT_FALSE(exists(folder + "/plain"));
  EXPECT_EQ(zyrtest::readFile(folder + "/x/y"), "kept");
}
