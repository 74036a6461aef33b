// Registry access by key path and the test switches, through a temporary registry file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/Product.h"
#include "zyrbase/base/Registry.h"

namespace {

const char* const kTestKey = "HKEY_CURRENT_USER\\Software\\Korax\\TEST";

// Each test reads and writes a registry file of its own.
class RegistryFile : public ::testing::Test {
 protected:
  RegistryFile() : path_(dir_.file("registry.ini")), env_("ZYRBASE_REGISTRY", path_.c_str()) {}
  zyrtest::TempDir dir_;
  std::string path_;
  zyrtest::ScopedEnv env_;
};

// Exposes the protected key opener.
struct KeyOpener : CRegistry {
  static HKEY Open(const char* path, int openOnly) { return GetRegistryKey(path, openOnly); }
};

}  // namespace

TEST_F(RegistryFile, StringsAndNumbersRoundTrip) {
  zyrtest::AssertRecorder asserts;  // values of the expected types raise none
  EXPECT_EQ(CRegistry::WriteProfileStringA("HKEY_CURRENT_USER\\Software\\Zyr", "Name", "value one"), 1);
  EXPECT_EQ(CRegistry::WriteProfileInt("HKEY_CURRENT_USER\\Software\\Zyr", "Count", -42), 1);

  CString text = "unchanged";
  EXPECT_EQ(CRegistry::GetProfileStringA("HKEY_CURRENT_USER\\Software\\Zyr", "Name", text), 1);
  EXPECT_EQ(text, "value one");
  // With a trailing backslash and a lower-case root: the same key.
  text = "";
  EXPECT_EQ(CRegistry::GetProfileStringA("hkey_current_user\\Software\\Zyr\\", "Name", text), 1);
  EXPECT_EQ(text, "value one");
  int n = 0;
  EXPECT_EQ(CRegistry::GetProfileIntA("HKEY_CURRENT_USER\\Software\\Zyr", "Count", n), 1);
  EXPECT_EQ(n, -42);
  EXPECT_EQ(CRegistry::WriteProfileStringA("HKEY_CURRENT_USER\\Software\\Zyr", "Empty", ""), 1);
  text = "x";
  EXPECT_EQ(CRegistry::GetProfileStringA("HKEY_CURRENT_USER\\Software\\Zyr", "Empty", text), 1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(asserts.count(), 0);
}

TEST_F(RegistryFile, MissingKeysAndValuesLeaveTheOutputUnchanged) {
  CString text = "unchanged";
  int n = 7;
  EXPECT_EQ(CRegistry::GetProfileStringA("HKEY_CURRENT_USER\\Software\\Nothing", "Name", text), 0);
  EXPECT_EQ(CRegistry::GetProfileIntA("HKEY_CURRENT_USER\\Software\\Nothing", "Count", n), 0);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(n, 7);
  // Reads never create keys.
  EXPECT_FALSE(std::filesystem::exists(path_));

  for (const char* path : {"HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\", "", "HKEY_NOWHERE\\Software", "Software\\Zyr"}) {
    EXPECT_EQ(CRegistry::WriteProfileStringA(path, "Name", "v"), 0) << path;
    EXPECT_EQ(CRegistry::GetProfileStringA(path, "Name", text), 0) << path;
    EXPECT_EQ(KeyOpener::Open(path, TRUE), nullptr) << path;
    EXPECT_EQ(KeyOpener::Open(path, FALSE), nullptr) << path;
  }
  EXPECT_EQ(text, "unchanged");
}

TEST_F(RegistryFile, ANullTextDeletesTheValue) {
  const char* key = "HKEY_CURRENT_USER\\Software\\Zyr";
  ASSERT_EQ(CRegistry::WriteProfileStringA(key, "Name", "v"), 1);
  EXPECT_EQ(CRegistry::WriteProfileStringA(key, "Name", nullptr), 1);
  CString text = "unchanged";
  EXPECT_EQ(CRegistry::GetProfileStringA(key, "Name", text), 0);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(CRegistry::WriteProfileStringA(key, "Name", nullptr), 0);  // nothing left to delete
}

TEST_F(RegistryFile, KeysOpenedForReadingExistAlready) {
  EXPECT_EQ(KeyOpener::Open("HKEY_CURRENT_USER\\Software\\New\\Deep", TRUE), nullptr);
  HKEY created = KeyOpener::Open("HKEY_CURRENT_USER\\Software\\New\\Deep", FALSE);
  ASSERT_NE(created, nullptr);
  RegCloseKey(created);
  HKEY opened = KeyOpener::Open("HKEY_CURRENT_USER\\Software\\New\\Deep", TRUE);
  ASSERT_NE(opened, nullptr);
  RegCloseKey(opened);
}

// Each part of a key path is one key of the store, below the part before it.
TEST_F(RegistryFile, AKeyPathNamesTheStoresKey) {
  ASSERT_EQ(CRegistry::WriteProfileInt("HKEY_CURRENT_USER\\Software\\New\\Deep", "Count", 7), 1);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\New\\Deep", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, value = 0, size = sizeof value;
  EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 7u);
  HKEY below = nullptr;
  EXPECT_EQ(RegOpenKeyEx(key, "New", 0, KEY_READ, &below), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryFile, AValueWithoutANameIsRefused) {
  zyrtest::AssertRecorder asserts;
  CString text("unchanged");
  int n = 5;
  EXPECT_EQ(CRegistry::WriteProfileStringA(kTestKey, nullptr, "x"), 0);
  EXPECT_EQ(CRegistry::WriteProfileInt(kTestKey, nullptr, 1), 0);
  EXPECT_EQ(CRegistry::GetProfileStringA(kTestKey, nullptr, text), 0);
  EXPECT_EQ(CRegistry::GetProfileIntA(kTestKey, nullptr, n), 0);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(n, 5);
  EXPECT_EQ(asserts.count(), 4);
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(RegistryFile, WrongValueTypesAreAssertedAndReadAsTheyCome) {
  const char* key = "HKEY_CURRENT_USER\\Software\\Zyr";
  ASSERT_EQ(CRegistry::WriteProfileInt(key, "Count", 0x00333231), 1);
  ASSERT_EQ(CRegistry::WriteProfileStringA(key, "Long", "longer than four"), 1);
  zyrtest::AssertRecorder asserts;
  CString text;
  EXPECT_EQ(CRegistry::GetProfileStringA(key, "Count", text), 1);
  EXPECT_EQ(text, "123");  // the number's bytes, up to the first zero byte
  EXPECT_EQ(asserts.count(), 1);
  // A short value is read as the number of its bytes; a longer one does not fit and is not read.
  ASSERT_EQ(CRegistry::WriteProfileStringA(key, "Short", "a"), 1);
  asserts.clear();
  int n = 5;
  EXPECT_EQ(CRegistry::GetProfileIntA(key, "Short", n), 1);
  EXPECT_EQ(n, 'a');
  EXPECT_EQ(asserts.count(), 1);
  n = 5;
  EXPECT_EQ(CRegistry::GetProfileIntA(key, "Long", n), 0);
  EXPECT_EQ(n, 5);
}

TEST_F(RegistryFile, SwitchesAreReadOnceAndAnsweredPerExpectedText) {
  ASSERT_EQ(CRegistry::WriteProfileStringA(kTestKey, "Profiling", "YES"), 1);
  ASSERT_EQ(CRegistry::WriteProfileStringA(kTestKey, "Mode", "fast"), 1);
  EXPECT_EQ(CProduct::GetTestEnvValue("Profiling"), "YES");
  EXPECT_EQ(CProduct::GetTestEnvValue("Missing"), "");

  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("Profiling", "yes"), 1);  // without regard to case
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("Profiling", "no"), 0);   // a second expected text
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("Profiling", "Yes"), 1);
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("Missing", ""), 1);
  EXPECT_EQ(CTestEnvMgr::GetTestEnvST("Mode"), "fast");

  // Cached for the process: a later change in the registry is not seen.
  ASSERT_EQ(CRegistry::WriteProfileStringA(kTestKey, "Mode", "slow"), 1);
  ASSERT_EQ(CRegistry::WriteProfileStringA(kTestKey, "Profiling", "no"), 1);
  EXPECT_EQ(CTestEnvMgr::GetTestEnvST("Mode"), "fast");
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("Profiling", "no"), 0);
  EXPECT_EQ(CProduct::GetTestEnvValue("Mode"), "slow");  // the reader itself does not cache
}

TEST_F(RegistryFile, SetSwitchesOverrideForTheProcess) {
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("Trace", "on"), 0);
  CTestEnvMgr::SetTestEnvST("Trace", "on");
  EXPECT_EQ(CTestEnvMgr::GetTestEnvST("Trace"), "on");
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("Trace", "on"), 1);
  EXPECT_EQ(CTestEnvMgr::IsTestEnvST("Trace", "anything"), 1);
  CTestEnvMgr::SetTestEnvST("Trace", "off");
  EXPECT_EQ(CTestEnvMgr::GetTestEnvST("Trace"), "off");
}

// "Hide Version" is read on the first request of any switch (at load) and kept.
TEST_F(RegistryFile, HideVersionKeepsTheValueReadFirst) {
  ASSERT_EQ(CRegistry::WriteProfileStringA(kTestKey, "Hide Version", "1"), 1);
  EXPECT_EQ(CProduct::GetTestEnvValue("Hide Version"), "");  // missing when the library loaded
  EXPECT_EQ(CProduct::GetTestEnvValue("hide version"), "1");  // another name, read each time
}

TEST(Product, InitialisedAtLoadAndNoProductId) {
  EXPECT_EQ(CProduct::m_bInit, 1);
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CProduct::GetProductID(), 0);
  EXPECT_EQ(asserts.count(), 1);
}
