// CRegistry: registry values by key path, through the platform's registry store.
#include "zyrbase/base/Registry.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Access for keys opened to write values (read and write); reads ask for read access only.
constexpr REGSAM kWriteAccess = 0x2001f;

// The comparison ignores case, so "hkey_users" finds HKEY_USERS. An empty or unlisted part gives
// null, which GetRegistryKey turns into a failed lookup.
HKEY rootKeyOf(const CString& strPart) {
  struct Root {
    const char* name;
    HKEY key;
  };
  const Root roots[] = {
      {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},   {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
      {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {"HKEY_USERS", HKEY_USERS},
      {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
  };
  for (const Root& root : roots)
    if (strPart.CompareNoCase(root.name) == 0) return root.key;
  return nullptr;
}

}  // namespace

CRegistry::CRegistry() {}
CRegistry::CRegistry(const CRegistry&) {}
CRegistry& CRegistry::operator=(const CRegistry&) { return *this; }
CRegistry::~CRegistry() {}

// Walks the path one part at a time, opening each key relative to the one before it.
// "HKEY_CURRENT_USER\Software\App" splits into three parts: the first picks the root, the other
// two are opened in turn, and the handle of the last is returned.
HKEY CRegistry::GetRegistryKey(const char* pszKey, int bOpenOnly) {
  ZYR_ASSERT(pszKey != nullptr);
  if (!pszKey || !*pszKey) return nullptr;
  CString strPath(pszKey);
  // The splitter below stores a part only on reaching a backslash, so without a closing one the
  // last key name would be lost.
  if (strPath[strPath.GetLength() - 1] != '\\') strPath += '\\';

  // Parts between backslashes; doubled backslashes give empty parts.
  std::vector<CString> parts;
  int nStart = 0;
  for (int i = 0; i < strPath.GetLength(); ++i) {
    if (strPath[i] == '\\') {
      parts.push_back(strPath.Mid(nStart, i - nStart));
      nStart = i + 1;
    }
  }
  if (parts.empty()) return nullptr;

  HKEY hKey = rootKeyOf(parts[0]);
  // A root name alone is refused, so a non-null result is a handle opened by the loop and the
  // callers can close it.
  if (!hKey || parts.size() < 2) return nullptr;

  for (size_t i = 1; i < parts.size(); ++i) {
    HKEY hNext = nullptr;
    LONG lResult;
    if (bOpenOnly) {
      lResult = RegOpenKeyEx(hKey, parts[i], 0, KEY_READ, &hNext);
    } else {
      DWORD dwDisposition = 0;
      lResult = RegCreateKeyEx(hKey, parts[i], 0, nullptr, REG_OPTION_NON_VOLATILE, kWriteAccess, nullptr, &hNext,
                                &dwDisposition);
    }
    // The parent is closed before the result is tested, so a failure part way leaves no handle
    // open. Keys already created by earlier passes stay in the registry.
    RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS) return nullptr;
    hKey = hNext;
  }
  return hKey;
}

int CRegistry::GetProfileStringA(const char* pszKey, const char* pszName, CString& strOut) {
  ZYR_ASSERT(pszName != nullptr);
  if (!pszName) return 0;
  HKEY hKey = GetRegistryKey(pszKey, TRUE);
  if (!hKey) return 0;

  int bRead = 0;
  DWORD dwType = 0, dwSize = 0;
  // Asks for the size only, as no buffer is given; the second query fetches the bytes.
  if (RegQueryValueEx(hKey, pszName, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS) {
    ZYR_ASSERT(dwType == REG_SZ);
    // The extra zero byte keeps the buffer from being empty for a zero-length value and ends text
    // that was stored without a terminator.
    std::vector<BYTE> data(dwSize + 1, 0);
    DWORD dwRead = dwSize;
    if (RegQueryValueEx(hKey, pszName, nullptr, &dwType, data.data(), &dwRead) == ERROR_SUCCESS) {
      // The text ends at its first zero byte.
      const char* text = reinterpret_cast<const char*>(data.data());
      strOut = CString(text, static_cast<int>(strnlen(text, dwRead)));
      bRead = 1;
    }
  }
  RegCloseKey(hKey);
  return bRead;
}

// The number is read into a local first, so nOut keeps its value on failure. Data longer than four
// bytes does not fit the buffer, which makes the query fail and the answer 0.
int CRegistry::GetProfileIntA(const char* pszKey, const char* pszName, int& nOut) {
  ZYR_ASSERT(pszName != nullptr);
  if (!pszName) return 0;
  HKEY hKey = GetRegistryKey(pszKey, TRUE);
  if (!hKey) return 0;

  int bRead = 0;
  DWORD dwType = 0;
  std::uint32_t nValue = 0;
  DWORD dwSize = sizeof(nValue);
  if (RegQueryValueEx(hKey, pszName, nullptr, &dwType, reinterpret_cast<BYTE*>(&nValue), &dwSize) == ERROR_SUCCESS) {
    ZYR_ASSERT(dwType == REG_DWORD && dwSize == sizeof(nValue));
    nOut = static_cast<int>(nValue);
    bRead = 1;
  }
  RegCloseKey(hKey);
  return bRead;
}

// The key is opened in creating mode even for a deletion, so missing keys on the path come into
// being either way.
int CRegistry::WriteProfileStringA(const char* pszKey, const char* pszName, const char* pszText) {
  ZYR_ASSERT(pszName != nullptr);
  if (!pszName) return 0;
  HKEY hKey = GetRegistryKey(pszKey, FALSE);
  if (!hKey) return 0;

  LONG lResult;
  if (pszText) {
    // The terminator is stored too: "abc" writes 4 bytes.
    lResult = RegSetValueEx(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszText),
                             static_cast<DWORD>(std::strlen(pszText) + 1));
  } else {
    lResult = RegDeleteValue(hKey, pszName);
  }
  RegCloseKey(hKey);
  return lResult == ERROR_SUCCESS ? 1 : 0;
}

int CRegistry::WriteProfileInt(const char* pszKey, const char* pszName, int nValue) {
  ZYR_ASSERT(pszName != nullptr);
  if (!pszName) return 0;
  HKEY hKey = GetRegistryKey(pszKey, FALSE);
  if (!hKey) return 0;

  // Negative numbers keep their bit pattern: -1 is stored as 0xFFFFFFFF, and GetProfileIntA casts
  // it back to -1.
  const std::uint32_t nData = static_cast<std::uint32_t>(nValue);
  const LONG lResult = RegSetValueEx(hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nData), sizeof(nData));
  RegCloseKey(hKey);
  return lResult == ERROR_SUCCESS ? 1 : 0;
}
