// The registry store when its file cannot be written or read: every change is refused with
// its result code and the file keeps every byte; values under the other roots; value lines
// of the raw-bytes form that the store cannot read.
#include "zyrbase/platform/RegistryStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

int entryCount(const std::string& folder) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.exists() || entry.is_symlink() ? 1 : 0;
  return n;
}

class RegistryStoreFailures : public ::testing::Test {
 protected:
  RegistryStoreFailures() : folder(dir.file("conf")), file(folder + "/registry.ini"), env("ZYRBASE_REGISTRY", file.c_str()) {
    std::filesystem::create_directories(folder);
  }

  static LONG setText(HKEY key, const char* name, const std::string& text) {
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1));
  }

  // The text of a value under HKEY_CURRENT_USER\sub, "<missing>" or "<error N>".
  static std::string readText(const char* sub, const char* name) {
    HKEY key = nullptr;
    const LONG r = RegOpenKeyEx(HKEY_CURRENT_USER, sub, 0, KEY_READ, &key);
    if (r == ERROR_FILE_NOT_FOUND) return "<missing>";
    if (r != ERROR_SUCCESS) return "<error " + std::to_string(r) + ">";
    char data[8192] = {};
    DWORD size = sizeof data, type = 0;
    const LONG q = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (q == ERROR_FILE_NOT_FOUND) return "<missing>";
    if (q != ERROR_SUCCESS) return "<error " + std::to_string(q) + ">";
    return std::string(data);
  }

  // A store with two keys and values, written through the calls; a is left open.
  void writeStore() {
    HKEY& key = a;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(setText(key, "Kept", "old text"), ERROR_SUCCESS);
    ASSERT_EQ(setText(key, "Other", "second"), ERROR_SUCCESS);
    HKEY leaf = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A\\Leaf", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &leaf,
                             nullptr),
              ERROR_SUCCESS);
    RegCloseKey(leaf);
  }

  // Each kind of change, answering its result code; a is a handle of Software\A, opened
  // before the store was made unreadable.
  static std::vector<std::pair<const char*, LONG>> tryEveryChange(HKEY a) {
    std::vector<std::pair<const char*, LONG>> results;
    HKEY key = nullptr;
    LONG r = RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (key) RegCloseKey(key);
    results.emplace_back("create a key", r);
    results.emplace_back("set a value", setText(a, "Kept", std::string(4000, 'n')));
    results.emplace_back("delete a value", RegDeleteValue(a, "Other"));
    results.emplace_back("delete a key", RegDeleteKey(HKEY_CURRENT_USER, "Software\\A\\Leaf"));
    return results;
  }

  ~RegistryStoreFailures() override {
    if (a) RegCloseKey(a);
  }

  zyrtest::TempDir dir;
  std::string folder, file;
  zyrtest::ScopedEnv env;
  HKEY a = nullptr;  // Software\A, open from writeStore on
};

}  // namespace

// A disk that takes no more bytes (a file size limit of 16 bytes, below the store's size):
// each change answers ERROR_WRITE_FAULT, the file keeps every byte, no temporary file stays
// beside it, and the values read back as before.
TEST_F(RegistryStoreFailures, AChangeThatCannotBeWrittenLeavesTheStore) {
  writeStore();
  const std::string before = zyrtest::readFile(file);
  ASSERT_GT(before.size(), 16u);
  const int failed = zyrtest::runWithFileSizeLimit(16, [&]() {
    int bad = 0;
    for (const auto& [what, result] : tryEveryChange(a)) {
      if (result != ERROR_WRITE_FAULT) {
        std::fprintf(stderr, "%s: %ld\n", what, static_cast<long>(result));
        ++bad;
      }
    }
    return bad;
  });
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(zyrtest::readFile(file), before);
  EXPECT_EQ(entryCount(folder), 1);
  EXPECT_EQ(readText("Software\\A", "Kept"), "old text");
  EXPECT_EQ(readText("Software\\A", "Other"), "second");
  EXPECT_EQ(readText("Software\\A\\Leaf", ""), "<missing>");  // the key is there, its default value not
  EXPECT_EQ(readText("Software\\A\\New", ""), "<missing>");
  // With room again, the same changes go through.
  for (const auto& [what, result] : tryEveryChange(a)) EXPECT_EQ(result, ERROR_SUCCESS) << what;
  EXPECT_EQ(readText("Software\\A", "Kept"), std::string(4000, 'n'));
}

// Permissions bind an ordinary user: a store it may read but not write answers reads and
// refuses changes with ERROR_WRITE_FAULT; a store it may not read refuses reads and changes
// with ERROR_ACCESS_DENIED, never replacing content it could not see. The file keeps every
// byte either way.
TEST_F(RegistryStoreFailures, AStoreWithoutPermissionIsReadOrRefusedButNeverReplaced) {
  writeStore();
  const std::string before = zyrtest::readFile(file);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  struct Case {
    const char* what;
    mode_t mode;
    const char* readAnswer;
    LONG changeResult;
  };
  const Case cases[] = {
      {"read-only", 0444, "old text", ERROR_WRITE_FAULT},
      {"unreadable", 0200, "<error 5>", ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    const int bad = zyrtest::runAsOrdinaryUser([&]() {
      int n = readText("Software\\A", "Kept") == c.readAnswer ? 0 : 1;
      for (const auto& [what, result] : tryEveryChange(a)) {
        if (result != c.changeResult) {
          std::fprintf(stderr, "%s, %s: %ld\n", c.what, what, static_cast<long>(result));
          ++n;
        }
      }
      return n;
    });
    if (bad == 99) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(bad, 0) << c.what;
    EXPECT_EQ(zyrtest::readFile(file), before) << c.what;
    EXPECT_EQ(entryCount(folder), 1) << c.what;
  }
}

// Each predefined root holds its own keys: the same path under two roots names two keys, each
// written in the file under its root's name.
TEST_F(RegistryStoreFailures, EachRootHoldsItsOwnKeys) {
  const HKEY roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG};
  const char* const names[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                               "HKEY_CURRENT_CONFIG"};
  for (int i = 0; i < 5; ++i) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(roots[i], "Software\\Same", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(setText(key, "Root", names[i]), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  const std::string text = zyrtest::readFile(file);
  for (int i = 0; i < 5; ++i) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(roots[i], "Software\\Same", 0, KEY_READ, &key), ERROR_SUCCESS);
    char data[64] = {};
    DWORD size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(key, "Root", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
    EXPECT_STREQ(data, names[i]);
    RegCloseKey(key);
    EXPECT_NE(text.find("[" + std::string(names[i]) + "\\Software\\Same]\nRoot=sz:" + names[i] + "\n"),
              std::string::npos)
        << names[i];
  }
}

// Raw-bytes value lines that do not follow the form read as no value, and a write keeps them
// as they were; well-formed ones of any type read back their bytes.
TEST_F(RegistryStoreFailures, RawByteLinesOfAnotherFormSurviveAWrite) {
  struct Case {
    const char* line;
    bool readable;
    DWORD type;
    std::string bytes;
  };
  const Case cases[] = {
      {"V=hex(3)00ff", false, 0, ""},        // no "):"
      {"V=hex(x):00ff", false, 0, ""},       // no type number
      {"V=hex(3):0ff", false, 0, ""},        // an odd count of digits
      {"V=hex(3):00fg", false, 0, ""},       // not a digit
      {"V=hex(3):00FF", true, 3, std::string("\x00\xff", 2)},
      {"V=hex(7):", true, 7, ""},
  };
  for (const Case& c : cases) {
    zyrtest::writeFile(file, std::string("[HKEY_CURRENT_USER\\K]\n") + c.line + "\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "K", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS) << c.line;
    DWORD type = 0, size = 0;
    const LONG r = RegQueryValueEx(key, "V", nullptr, &type, nullptr, &size);
    EXPECT_EQ(r, c.readable ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND) << c.line;
    if (c.readable && r == ERROR_SUCCESS) {
      std::string data(size, '\0');
      EXPECT_EQ(RegQueryValueEx(key, "V", nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size), ERROR_SUCCESS);
      EXPECT_EQ(type, c.type) << c.line;
      EXPECT_EQ(data, c.bytes) << c.line;
    }
    ASSERT_EQ(setText(key, "W", "x"), ERROR_SUCCESS) << c.line;
    RegCloseKey(key);
    if (!c.readable) {
      EXPECT_NE(zyrtest::readFile(file).find(std::string(c.line) + "\n"), std::string::npos) << c.line;
    }
  }
}

// Without the variables the store lives in the home folder of the password database: for a
// user whose home does not exist (nobody's "/nonexistent") the registry reads as empty and a
// change answers ERROR_WRITE_FAULT, creating nothing. A relative XDG_CONFIG_HOME is ignored.
TEST(RegistryStoreHome, AHomeFromThePasswordDatabase) {
  zyrtest::ScopedEnv reg("ZYRBASE_REGISTRY", nullptr);
  zyrtest::ScopedEnv xdg("XDG_CONFIG_HOME", "relative/config");
  zyrtest::ScopedEnv home("HOME", nullptr);
  const int result = zyrtest::runAsOrdinaryUser([]() {
    if (std::filesystem::exists("/nonexistent")) return 98;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Korax\\TEST", 0, KEY_READ, &key) != ERROR_FILE_NOT_FOUND) return 1;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Korax\\TEST", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_WRITE_FAULT)
      return 2;
    if (RegSetValueEx(HKEY_CURRENT_USER, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\1\0\0\0"), 4) !=
        ERROR_WRITE_FAULT)
      return 3;
    return std::filesystem::exists("/nonexistent") || std::filesystem::exists("relative") ? 4 : 0;
  });
  if (result == 99) GTEST_SKIP() << "cannot run as an ordinary user";
  if (result == 98) GTEST_SKIP() << "the ordinary user's home exists here";
  EXPECT_EQ(result, 0);
}

// A store named without a folder lives in the working folder: it is created there, read
// back, and replaced there on a change.
TEST(RegistryStoreHome, AStoreNamedWithoutAFolderIsInTheWorkingFolder) {
  zyrtest::TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::string text;
  char data[16] = {};
  DWORD size = sizeof data;
  LONG set = -1, query = -1;
  {
    zyrtest::ScopedEnv reg("ZYRBASE_REGISTRY", "plain.ini");
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\R", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
      set = RegSetValueEx(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("here"), 5);
      set = set == ERROR_SUCCESS ? RegSetValueEx(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("again"), 6) : set;
      RegCloseKey(key);
    }
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\R", 0, KEY_READ, &key) == ERROR_SUCCESS) {
      query = RegQueryValueEx(key, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
      RegCloseKey(key);
    }
  }
  std::filesystem::current_path(before);
  EXPECT_EQ(set, ERROR_SUCCESS);
  EXPECT_EQ(query, ERROR_SUCCESS);
  EXPECT_STREQ(data, "again");
  EXPECT_NE(zyrtest::readFile(dir.file("plain.ini")).find("[HKEY_CURRENT_USER\\Software\\R]\nv=sz:again\n"),
            std::string::npos);
  EXPECT_EQ(entryCount(dir.path()), 1);
}
