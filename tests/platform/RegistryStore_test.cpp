// The registry store: values persist in the file across processes, a missing file is an
// empty registry, keys and values follow the Windows calls' rules, and the file is written
// atomically without following a link.
#include "zyrbase/platform/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/CpuTime.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TestSupport.h"

namespace {

const char kTestKey[] = "Software\\Korax\\TEST";

struct HelperResult {
  int exitCode = -1;
  std::string out;
};

// Runs the helper program as a second process, without a shell, and collects its output.
HelperResult runHelper(const std::vector<std::string>& args) {
  HelperResult result;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return result;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[1], 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZYRBASE_REGISTRY_HELPER));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ZYRBASE_REGISTRY_HELPER, argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  char buf[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) result.out.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

class RegistryStoreTest : public ::testing::Test {
 protected:
  RegistryStoreTest() : file(dir.file("conf/registry.ini")), env("ZYRBASE_REGISTRY", file.c_str()) {}

  // Opens (create: creates) a key below HKEY_CURRENT_USER; null on failure.
  HKEY open(const char* sub, bool create = false) {
    HKEY key = nullptr;
    const LONG r = create ? RegCreateKeyEx(HKEY_CURRENT_USER, sub, 0, nullptr, REG_OPTION_NON_VOLATILE, 0x2001f,
                                           nullptr, &key, nullptr)
                          : RegOpenKeyEx(HKEY_CURRENT_USER, sub, 0, 0x2001f, &key);
    return r == ERROR_SUCCESS ? key : nullptr;
  }

  static LONG setText(HKEY key, const char* name, const std::string& text) {
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1));
  }

  // The value's bytes, or "<missing>".
  static std::string getBytes(HKEY key, const char* name, DWORD* typeOut = nullptr) {
    DWORD type = 0, size = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return "<missing>";
    std::string data(size, '\0');
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
      return "<failed>";
    if (typeOut) *typeOut = type;
    return data;
  }

  zyrtest::TempDir dir;
  std::string file;
  zyrtest::ScopedEnv env;
};

}  // namespace

TEST_F(RegistryStoreTest, AMissingFileIsAnEmptyRegistry) {
  ASSERT_FALSE(std::filesystem::exists(file));
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(runHelper({"get", kTestKey, "Profiling"}).exitCode, 1);
  // Reading creates nothing.
  EXPECT_FALSE(std::filesystem::exists(dir.file("conf")));
  // The roots are always there.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(key, HKEY_CURRENT_USER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryStoreTest, ValuesWrittenInOneProcessAreReadInAnother) {
  ASSERT_EQ(runHelper({"set", kTestKey, "Profiling", "yes"}).exitCode, 0);
  ASSERT_EQ(runHelper({"setdword", kTestKey, "Count", "4000000000"}).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(file));

  HKEY key = open(kTestKey);
  ASSERT_NE(key, nullptr);
  DWORD type = 0;
  EXPECT_EQ(getBytes(key, "Profiling", &type), std::string("yes\0", 4));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  DWORD n = 0, size = sizeof n;
  EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&n), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(n, 4000000000u);

  // And the other way round.
  ASSERT_EQ(setText(key, "Hide Version", "a\\b\nline two = %20"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  const HelperResult got = runHelper({"get", kTestKey, "Hide Version"});
  EXPECT_EQ(got.exitCode, 0);
  EXPECT_EQ(got.out, "a\\b\nline two = %20");
  EXPECT_EQ(runHelper({"getdword", kTestKey, "Count"}).out, "4000000000");
}

TEST_F(RegistryStoreTest, TheFileIsReadableText) {
  HKEY key = open(kTestKey, true);
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(setText(key, "Profiling", "yes"), ERROR_SUCCESS);
  const DWORD n = 16;
  ASSERT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string text = zyrtest::readFile(file);
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Korax\\TEST]\nProfiling=sz:yes\nCount=dword:16\n"),
            std::string::npos)
      << text;
  // A file edited by hand, with CRLF ends, comments and a line the store cannot read.
  zyrtest::writeFile(file,
                     "; by hand\r\n[hkey_current_user\\software\\korax\\test]\r\nProfiling=sz:no\r\n"
                     "garbage line\r\nEmpty=sz:\r\n#Count=dword:1\r\n");
  key = open("SOFTWARE\\KORAX\\TEST");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(getBytes(key, "profiling"), std::string("no\0", 3));
  EXPECT_EQ(getBytes(key, "Empty"), std::string("\0", 1));
  EXPECT_EQ(getBytes(key, "Count"), "<missing>");
  RegCloseKey(key);
  // A section implies its parents: a caller that opens the key part by part finds it too.
  HKEY software = open("Software");
  ASSERT_NE(software, nullptr);
  HKEY korax = nullptr;
  EXPECT_EQ(RegOpenKeyEx(software, "Korax", 0, KEY_READ, &korax), ERROR_SUCCESS);
  RegCloseKey(korax);
  RegCloseKey(software);
}

// A section names its key as a key path does: a trailing backslash and doubled ones add no
// key. Such a section once held its values under a key no path could open, so a switch
// written by hand under it was never seen, and the first write added a second, empty section.
TEST_F(RegistryStoreTest, SectionPathsWithSpareBackslashesNameTheKey) {
  const char* const sections[] = {"[HKEY_CURRENT_USER\\Software\\Korax\\TEST\\]",
                                  "[HKEY_CURRENT_USER\\\\Software\\\\Korax\\\\TEST]",
                                  "[\\HKEY_CURRENT_USER\\Software\\Korax\\TEST]"};
  std::filesystem::create_directories(dir.file("conf"));
  for (const char* section : sections) {
    zyrtest::writeFile(file, std::string(section) + "\nProfiling=sz:yes\n");
    HKEY key = open(kTestKey);
    ASSERT_NE(key, nullptr) << section;
    EXPECT_EQ(getBytes(key, "Profiling"), std::string("yes\0", 4)) << section;
    RegCloseKey(key);
    // A write keeps the value where the path finds it, in one section.
    key = open(kTestKey, true);
    ASSERT_NE(key, nullptr) << section;
    ASSERT_EQ(setText(key, "Mode", "fast"), ERROR_SUCCESS) << section;
    EXPECT_EQ(getBytes(key, "Profiling"), std::string("yes\0", 4)) << section;
    RegCloseKey(key);
    const std::string text = zyrtest::readFile(file);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Korax\\TEST]\nProfiling=sz:yes\nMode=sz:fast\n"),
              std::string::npos)
        << section << "\n"
        << text;
  }
}

TEST_F(RegistryStoreTest, OddNamesAndBytesRoundTrip) {
  HKEY key = open("Software\\Odd]Key", true);
  ASSERT_NE(key, nullptr);
  const std::string names[] = {"", "a=b", "[section", "#hash", ";semi", " spaced ", "100%"};
  for (const std::string& name : names) ASSERT_EQ(setText(key, name.c_str(), "v:" + name), ERROR_SUCCESS) << name;
  const std::string raw("\0\x01\xff\n[", 5);
  ASSERT_EQ(RegSetValueEx(key, "raw", 0, REG_BINARY, reinterpret_cast<const BYTE*>(raw.data()), 5), ERROR_SUCCESS);
  // A string value without its final NUL keeps exactly its bytes.
  ASSERT_EQ(RegSetValueEx(key, "bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab"), 2), ERROR_SUCCESS);
  // A type number of two digits, the largest DWORD, and no bytes at all.
  const std::string qword("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  ASSERT_EQ(RegSetValueEx(key, "q", 0, 11, reinterpret_cast<const BYTE*>(qword.data()), 8), ERROR_SUCCESS);
  const DWORD largest = 0xFFFFFFFFu;
  ASSERT_EQ(RegSetValueEx(key, "max", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&largest), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "none", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "four", 0, REG_BINARY, reinterpret_cast<const BYTE*>("wxyz"), 4), ERROR_SUCCESS);
  RegCloseKey(key);

  key = open("Software\\Odd]Key");
  ASSERT_NE(key, nullptr);
  for (const std::string& name : names) EXPECT_EQ(getBytes(key, name.c_str()), "v:" + name + '\0') << name;
  EXPECT_EQ(getBytes(key, nullptr), std::string("v:\0", 3));  // null names the default value
  DWORD type = 0;
  EXPECT_EQ(getBytes(key, "raw", &type), raw);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(getBytes(key, "bare", &type), "ab");
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(getBytes(key, "q", &type), qword);
  EXPECT_EQ(type, 11u);
  EXPECT_EQ(getBytes(key, "max", &type), std::string(4, '\xff'));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(getBytes(key, "none", &type), "");
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(getBytes(key, "four", &type), "wxyz");  // four bytes are no DWORD by their size
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  RegCloseKey(key);
}

// A file written by hand may spell its hex digits in capitals.
TEST_F(RegistryStoreTest, CapitalHexDigitsReadAsSmallOnes) {
  std::filesystem::create_directories(dir.file("conf"));
  zyrtest::writeFile(file, "[HKEY_CURRENT_USER\\Hand]\n%4A%4b=hex(3):4A4bFf\nTab=sz:a%09b%0A\n");
  HKEY key = open("Hand");
  ASSERT_NE(key, nullptr);
  DWORD type = 0;
  EXPECT_EQ(getBytes(key, "JK", &type), "JK\xff");
  EXPECT_EQ(type, 3u);
  EXPECT_EQ(getBytes(key, "Tab"), std::string("a\tb\n", 5));
  RegCloseKey(key);
}

// Numbers are decimal, as the store writes them, or hexadecimal after "0x". A number written
// by hand with leading zeros once read as octal: "010" gave 8, "00000016" 14, and "08" was no
// number at all.
TEST_F(RegistryStoreTest, NumbersWithLeadingZerosReadAsDecimal) {
  struct Case {
    const char* text;
    DWORD value;
  };
  const Case cases[] = {{"16", 16},         {"010", 10},  {"00000016", 16}, {"08", 8},
                        {"0", 0},           {"0x10", 16}, {"0XfF", 255},    {"4294967295", 4294967295u},
                        {"0xffffffff", 4294967295u}};
  std::filesystem::create_directories(dir.file("conf"));
  for (const Case& c : cases) {
    zyrtest::writeFile(file, std::string("[HKEY_CURRENT_USER\\Hand]\nCount=dword:") + c.text + "\n");
    HKEY key = open("Hand");
    ASSERT_NE(key, nullptr) << c.text;
    DWORD type = 0;
    DWORD n = 0;
    DWORD size = sizeof n;
    EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&n), &size), ERROR_SUCCESS)
        << c.text;
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << c.text;
    EXPECT_EQ(n, c.value) << c.text;
    RegCloseKey(key);
  }
  // What is no number stays unread. A NUL byte once ended the number: "12<NUL>34" read 12, and
  // the next write of the store dropped the rest of the line.
  const std::string notNumbers[] = {"", "0x", "12x", "4294967296", "0x100000000", "1e3", std::string("12\0" "34", 5),
                                    std::string("16\0", 3), std::string("0x1\0" "0", 5)};
  for (const std::string& text : notNumbers) {
    zyrtest::writeFile(file, std::string("[HKEY_CURRENT_USER\\Hand]\nCount=dword:") + text + "\n");
    HKEY key = open("Hand");
    ASSERT_NE(key, nullptr) << text;
    EXPECT_EQ(getBytes(key, "Count"), "<missing>") << text;
    RegCloseKey(key);
  }
}

TEST_F(RegistryStoreTest, QuerySizesFollowTheWindowsRules) {
  HKEY key = open(kTestKey, true);
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(setText(key, "Name", "abcdef"), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 7u);
  BYTE small[3];
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, &type, small, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueEx(key, "Other", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryStoreTest, KeysOpenByPartsAndCreateTheWayDown) {
  DWORD disposition = 0;
  HKEY deep = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "A\\B\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deep, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  RegCloseKey(deep);

  // One part at a time, closing each key after the step, as the registry class walks a path.
  HKEY current = HKEY_CURRENT_USER;
  for (const char* part : {"a", "B", "", "c"}) {
    HKEY next = nullptr;
    ASSERT_EQ(RegOpenKeyEx(current, part, 0, 0x2001f, &next), ERROR_SUCCESS) << part;
    EXPECT_EQ(RegCloseKey(current), ERROR_SUCCESS);
    current = next;
  }
  ASSERT_EQ(setText(current, "v", "deep"), ERROR_SUCCESS);
  RegCloseKey(current);
  HKEY again = open("A\\B\\C\\");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(getBytes(again, "v"), std::string("deep\0", 5));
  RegCloseKey(again);

  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "a\\b", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deep, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(deep);
  EXPECT_EQ(open("A\\X"), nullptr);
  // Keys of other roots are apart.
  HKEY other = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "A", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryStoreTest, DeletingValuesAndKeys) {
  HKEY key = open("P\\Q", true);
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(setText(key, "u", "0"), ERROR_SUCCESS);
  ASSERT_EQ(setText(key, "v", "1"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(key, "V"), ERROR_SUCCESS);
  EXPECT_EQ(getBytes(key, "v"), "<missing>");
  EXPECT_EQ(getBytes(key, "u"), std::string("0", 2));  // a name of the same length stays
  EXPECT_EQ(RegDeleteValue(key, "v"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);

  // Only the named key goes, not one of the same length beside it.
  HKEY sibling = open("P\\R", true);
  ASSERT_NE(sibling, nullptr);
  RegCloseKey(sibling);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "p\\r"), ERROR_SUCCESS);
  EXPECT_EQ(open("P\\R"), nullptr);
  key = open("P\\Q");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(getBytes(key, "u"), std::string("0", 2));
  RegCloseKey(key);

  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "P"), ERROR_ACCESS_DENIED);  // Q is still below it
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "P\\Q"), ERROR_SUCCESS);
  EXPECT_EQ(open("P\\Q"), nullptr);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "P"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "P"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryStoreTest, StaleAndForeignHandlesAreRefused) {
  HKEY key = open(kTestKey, true);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(setText(key, "v", "x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  HKEY out = nullptr;
  EXPECT_EQ(RegOpenKeyEx(reinterpret_cast<HKEY>(std::uintptr_t{0x1234}), "x", 0, KEY_READ, &out),
            ERROR_INVALID_HANDLE);
}

TEST_F(RegistryStoreTest, WritesReplaceALinkInsteadOfFollowingIt) {
  std::filesystem::create_directories(dir.file("conf"));
  zyrtest::writeFile(dir.file("elsewhere.txt"), "not a registry");
  ASSERT_EQ(::symlink(dir.file("elsewhere.txt").c_str(), file.c_str()), 0);
  HKEY key = open(kTestKey, true);
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(setText(key, "v", "x"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(zyrtest::readFile(dir.file("elsewhere.txt")), "not a registry");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  // No temporary file is left behind.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.file("conf"))) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1);
}

TEST_F(RegistryStoreTest, TheFileIsChosenAtEachOpen) {
  HKEY key = open(kTestKey, true);
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(setText(key, "v", "first"), ERROR_SUCCESS);
  RegCloseKey(key);
  {
    zyrtest::ScopedEnv other("ZYRBASE_REGISTRY", dir.file("other.ini").c_str());
    EXPECT_EQ(open(kTestKey), nullptr);
  }
  key = open(kTestKey);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(getBytes(key, "v"), std::string("first\0", 6));
  RegCloseKey(key);
}

TEST(RegistryStoreDefaults, TheDefaultFileFollowsTheConfigFolder) {
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv reg("ZYRBASE_REGISTRY", nullptr);
  zyrtest::ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().c_str());
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(std::filesystem::exists(dir.file("zyrbase/registry.ini")));

  zyrtest::ScopedEnv noXdg("XDG_CONFIG_HOME", nullptr);
  zyrtest::ScopedEnv home("HOME", dir.path().c_str());
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(std::filesystem::exists(dir.file(".config/zyrbase/registry.ini")));
}

// A file the store cannot wholly read keeps every line it could not read when a change writes
// the file again: a damaged or foreign file never loses its content to a write.
TEST_F(RegistryStoreTest, LinesTheStoreCannotReadSurviveAWrite) {
  const std::string kBinaryLine("\x7f" "ELF\x02\x01\0\0bin\xff\xfe", 13);
  const std::string kBinaryTail("more\0bytes", 10);
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> kept;  // lines that must still be in the file after the write
  };
  const Case cases[] = {
      {"binary bytes", kBinaryLine + "\n" + kBinaryTail, {kBinaryLine, kBinaryTail}},
      {"a truncated last line", "[HKEY_CURRENT_USER\\K]\nOld=sz:kept\nCount=dwo",
       {"Old=sz:kept", "Count=dwo"}},
      {"a value the store cannot parse", "[HKEY_CURRENT_USER\\K]\nCount=dword:12x\nWidth=dword:99999999999\n",
       {"Count=dword:12x", "Width=dword:99999999999"}},
      {"an unclosed section", "[HKEY_CURRENT_USER\\K\nInside=sz:1\n", {"[HKEY_CURRENT_USER\\K", "Inside=sz:1"}},
      {"a comment", "; written by hand\n[HKEY_CURRENT_USER\\K]\n", {"; written by hand"}},
      // A type number past 32 bits once wrapped: 4294967297 read as a string value.
      {"a type number past 32 bits", "[HKEY_CURRENT_USER\\K]\nOdd=hex(4294967297):00\n", {"Odd=hex(4294967297):00"}},
      {"a NUL byte in a number", std::string("[HKEY_CURRENT_USER\\K]\nCount=dword:12\0" "34\n", 40),
       {std::string("Count=dword:12\0" "34", 17)}},
      // Carriage returns stay as they were read: a rewrite once dropped one from each line.
      {"carriage returns", "[HKEY_CURRENT_USER\\K]\r\ngarbage\r\r\r\n; note\r\nOld=sz:kept\r\n",
       {"garbage\r\r\r", "; note\r"}},
  };
  std::filesystem::create_directories(dir.file("conf"));
  for (const Case& c : cases) {
    zyrtest::writeFile(file, c.content);
    HKEY key = open("New", true);
    ASSERT_NE(key, nullptr) << c.what;
    ASSERT_EQ(setText(key, "v", "x"), ERROR_SUCCESS) << c.what;
    RegCloseKey(key);
    const std::string text = zyrtest::readFile(file);
    for (const std::string& line : c.kept)
      EXPECT_NE(text.find(line + "\n"), std::string::npos) << c.what << ": lost \"" << line << "\"";
    key = open("New");
    ASSERT_NE(key, nullptr) << c.what;
    EXPECT_EQ(getBytes(key, "v"), std::string("x\0", 2)) << c.what;
    RegCloseKey(key);
    // A second write keeps them once, where they were.
    key = open("New", true);
    ASSERT_EQ(setText(key, "w", "y"), ERROR_SUCCESS) << c.what;
    RegCloseKey(key);
    const std::string again = zyrtest::readFile(file);
    for (const std::string& line : c.kept) {
      const size_t at = again.find(line + "\n");
      EXPECT_NE(at, std::string::npos) << c.what << ": lost \"" << line << "\"";
      if (at != std::string::npos) {
        EXPECT_EQ(again.find(line + "\n", at + 1), std::string::npos) << c.what;
      }
    }
  }
  // The readable value beside a damaged line still reads back.
  zyrtest::writeFile(file, "[HKEY_CURRENT_USER\\K]\nOld=sz:kept\nCount=dwo");
  HKEY key = open("K", true);
  ASSERT_EQ(setText(key, "v", "x"), ERROR_SUCCESS);
  EXPECT_EQ(getBytes(key, "Old"), std::string("kept\0", 5));
  RegCloseKey(key);
}

// A store path that names something other than a plain file is refused at once: reading a
// FIFO must not wait for a writer, and a folder is never replaced. The calls run in a child
// process, so a call that blocks fails the test instead of hanging it.
TEST_F(RegistryStoreTest, AStoreThatIsNotAPlainFileIsRefusedWithoutBlocking) {
  std::filesystem::create_directories(dir.file("conf"));
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    std::filesystem::file_type type;  // still there afterwards
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       std::filesystem::file_type::fifo},
      {"a folder", [](const std::string& path) { std::filesystem::create_directories(path); },
       std::filesystem::file_type::directory},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(file);
    c.make(file);
    const pid_t child = ::fork();
    if (child == 0) {
      HKEY key = nullptr;
      const bool refused = RegOpenKeyEx(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &key) == ERROR_ACCESS_DENIED &&
                           RegCreateKeyEx(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                          nullptr) == ERROR_ACCESS_DENIED &&
                           key == nullptr;
      ::_exit(refused ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 500 && (done = ::waitpid(child, &status, WNOHANG)) == 0; ++i) ::usleep(10000);
    if (done == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << c.what << ": the registry call blocked";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": not refused";
    EXPECT_EQ(std::filesystem::status(file).type(), c.type) << c.what;
  }
}

// Processes that change the store at the same time each keep their change: one writer never
// writes back a file that lacks what another has just stored.
TEST_F(RegistryStoreTest, ConcurrentWritersLoseNoValue) {
  HKEY key = open(kTestKey, true);
  ASSERT_NE(key, nullptr);
  RegCloseKey(key);
  const int kWriters = 6, kValues = 40;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = ::fork();
    if (child == 0) {
      HKEY mine = nullptr;
      bool ok = RegOpenKeyEx(HKEY_CURRENT_USER, kTestKey, 0, KEY_ALL_ACCESS, &mine) == ERROR_SUCCESS;
      for (int v = 0; ok && v < kValues; ++v) {
        const std::string name = "w" + std::to_string(w) + "_" + std::to_string(v);
        ok = setText(mine, name.c_str(), name) == ERROR_SUCCESS;
      }
      ::_exit(ok ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  key = open(kTestKey);
  ASSERT_NE(key, nullptr);
  int lost = 0;
  for (int w = 0; w < kWriters; ++w)
    for (int v = 0; v < kValues; ++v) {
      const std::string name = "w" + std::to_string(w) + "_" + std::to_string(v);
      if (getBytes(key, name.c_str()) != name + '\0') ++lost;
    }
  RegCloseKey(key);
  EXPECT_EQ(lost, 0);
}

// A store of many keys and values is read in time linear in its size: each read once looked
// every key up among all the others, and a file of 4,000 keys took many seconds to open.
TEST_F(RegistryStoreTest, AStoreOfManyKeysAndValuesOpensQuickly) {
  std::string content;
  for (int i = 0; i < 6000; ++i) content += "[HKEY_CURRENT_USER\\Software\\K" + std::to_string(i) + "]\nv=sz:" + std::to_string(i) + "\n";
  content += "[HKEY_CURRENT_USER\\Many]\n";
  for (int i = 0; i < 6000; ++i) content += "v" + std::to_string(i) + "=dword:" + std::to_string(i) + "\n";
  std::filesystem::create_directories(dir.file("conf"));
  zyrtest::writeFile(file, content);

  const double start = zyrtest::CpuSeconds();
  HKEY key = open("Software\\K5999");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(getBytes(key, "V"), std::string("5999\0", 5));
  RegCloseKey(key);
  key = open("many", true);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(getBytes(key, "v1234"), std::string("\xd2\x04\0\0", 4));  // 1234 as four little-endian bytes
  ASSERT_EQ(setText(key, "v7", "seven"), ERROR_SUCCESS);
  EXPECT_EQ(getBytes(key, "V7"), std::string("seven\0", 6));
  RegCloseKey(key);
  // Linear: 0.8 s of processor time here, 4.1 s under the sanitizers, which get the wider bound;
  // the quadratic search took over 100 s under the sanitizers.
  constexpr double kLimitSeconds = zyrtest::kUnderSanitizers ? 40.0 : 10.0;
  EXPECT_LT(zyrtest::CpuSeconds() - start, kLimitSeconds);
}

TEST_F(RegistryStoreTest, ADeepKeyWrittenBackOpensQuickly) {
  // One hand-made section 2000 keys deep: a change writes it back with a section for every key
  // on the way (4 MB), and each later call read that back by checking every prefix of every
  // section, cubic in the depth: 40 s a call here, minutes under the sanitizers.
  std::string deep;
  for (int i = 0; i < 2000; ++i) deep += "\\k";
  std::filesystem::create_directories(dir.file("conf"));
  zyrtest::writeFile(file, "[HKEY_CURRENT_USER" + deep + "]\nv=sz:deep\n");

  const double start = zyrtest::CpuSeconds();
  HKEY key = open(deep.c_str() + 1);
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(setText(key, "w", "new"), ERROR_SUCCESS);
  EXPECT_EQ(getBytes(key, "v"), std::string("deep\0", 5));
  EXPECT_EQ(getBytes(key, "w"), std::string("new\0", 4));
  RegCloseKey(key);
  // The keys on the way are keys of their own, the deepest one's parent among them.
  key = open(deep.substr(1, deep.size() - 3).c_str());
  EXPECT_NE(key, nullptr);
  RegCloseKey(key);
  constexpr double kLimitSeconds = zyrtest::kUnderSanitizers ? 40.0 : 10.0;
  EXPECT_LT(zyrtest::CpuSeconds() - start, kLimitSeconds);
}
