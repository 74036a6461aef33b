// Second process of the registry store tests. The store file comes from ZYRBASE_REGISTRY.
//   set <key below HKEY_CURRENT_USER> <name> <text>   writes a string value
//   setdword <key> <name> <number>                    writes a number value
//   get <key> <name>                                  prints the string value
//   getdword <key> <name>                             prints the number value
// Exits 0 when done, 1 when the key or value is missing, 2 on a wrong call.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zyrbase/platform/RegistryStore.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const char* cmd = argv[1];
  const char* keyPath = argv[2];
  const char* name = argv[3];
  HKEY key = nullptr;
  if (std::strncmp(cmd, "set", 3) == 0) {
    if (argc < 5) return 2;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS)
      return 1;
    LONG r;
    if (std::strcmp(cmd, "setdword") == 0) {
      const DWORD n = static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10));
      r = RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
    } else {
      r = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(argv[4]),
                        static_cast<DWORD>(std::strlen(argv[4]) + 1));
    }
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? 0 : 1;
  }
  if (RegOpenKeyEx(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return 1;
  DWORD type = 0, size = 0;
  LONG r = RegQueryValueEx(key, name, nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size + 1, 0);
  if (r == ERROR_SUCCESS) r = RegQueryValueEx(key, name, nullptr, &type, data.data(), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS) return 1;
  if (std::strcmp(cmd, "getdword") == 0) {
    if (type != REG_DWORD || size != 4) return 1;
    DWORD n;
    std::memcpy(&n, data.data(), 4);
    std::printf("%u", static_cast<unsigned>(n));
  } else {
    if (type != REG_SZ) return 1;
    std::fputs(reinterpret_cast<const char*>(data.data()), stdout);
  }
  return 0;
}
