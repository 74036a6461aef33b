// Opening files in the output folder without following symbolic links.
#include "zyrbase/platform/OutputDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "zyrbase/platform/PlainFile.h"

namespace {

const char* outputDirSetting() {
  const char* dir = std::getenv("ZYRBASE_OUTPUT_DIR");
  return (dir && *dir) ? dir : nullptr;
}

FILE* openInFolder(const std::string& folder, const char* fileName) {
  // Only a plain name: the caller's fixed file name never climbs out of the folder.
  if (!fileName || !*fileName || std::strchr(fileName, '/') || std::strcmp(fileName, ".") == 0 ||
      std::strcmp(fileName, "..") == 0)
    return nullptr;
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += fileName;
  return ZyrCreateFileAtPath(path.c_str());
}

}  // namespace

FILE* ZyrCreateFileAtPath(const char* path) {
  // O_NOFOLLOW refuses a link planted at the name; only a plain file is truncated.
  const int fd = ZyrOpenPlainFile(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0644);
  if (fd < 0) return nullptr;
  if (::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return nullptr;
  }
  FILE* f = ::fdopen(fd, "w");
  if (!f) ::close(fd);
  return f;
}

BOOL ZyrDumpsEnabled() { return outputDirSetting() ? TRUE : FALSE; }

FILE* ZyrOpenDumpFile(const char* fileName) {
  const char* dir = outputDirSetting();
  return dir ? openInFolder(dir, fileName) : nullptr;
}

std::string ZyrOutputFolder() {
  if (const char* dir = outputDirSetting()) return dir;
  std::error_code ec;
  const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : tmp.string();
}

FILE* ZyrOpenOutputFile(const char* fileName) { return openInFolder(ZyrOutputFolder(), fileName); }
