// The registry store in a text file: loaded for each call, written again atomically after
// each change.
#include "zyrbase/platform/RegistryStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/platform/PlainFile.h"

// An open key: the store file it lives in and its full path from the root.
struct HKEY__ {
  std::string file;
  std::string path;
};

namespace {

struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;  // the bytes as stored
};

struct Key {
  std::string path;
  std::vector<Value> values;
  std::vector<std::string> unread;  // lines of this key the store cannot read, kept as they are
  std::unordered_map<std::string, size_t> valueIndex;  // folded name -> its place in values
};

struct Store {
  std::vector<std::string> unplaced;  // such lines outside any key (comments included)
  std::vector<Key> keys;
  std::unordered_map<std::string, size_t> keyIndex;  // folded path -> its place in keys
};

const char kFileHeader[] = "# zyrbase registry";

// Handles given out and not yet closed, so a stale or foreign handle is refused.
std::mutex& handleMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<HKEY>& liveHandles() {
  static std::unordered_set<HKEY> handles;
  return handles;
}

bool isLive(HKEY key) {
  std::lock_guard<std::mutex> lock(handleMutex());
  return liveHandles().count(key) > 0;
}

const char* rootName(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (key == HKEY_USERS) return "HKEY_USERS";
  if (key == HKEY_CURRENT_CONFIG) return "HKEY_CURRENT_CONFIG";
  return nullptr;
}

std::string registryFilePath() {
  if (const char* env = std::getenv("ZYRBASE_REGISTRY"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/zyrbase/registry.ini";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const struct passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !*home) return std::string();
  return std::string(home) + "/.config/zyrbase/registry.ini";
}

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

// True when path lies strictly below parent.
bool isBelow(const std::string& path, const std::string& parent) {
  return path.size() > parent.size() + 1 && path[parent.size()] == '\\' &&
         sameText(path.substr(0, parent.size()), parent);
}

// Keys and values are found through an index by folded name, so that reading a store of
// many keys or values stays linear in its size.
std::string foldedText(const std::string& text) {
  std::string folded(text);
  for (char& c : folded) c = foldAscii(c);
  return folded;
}

Key* findKey(Store& store, const std::string& path) {
  const auto it = store.keyIndex.find(foldedText(path));
  return it == store.keyIndex.end() ? nullptr : &store.keys[it->second];
}

Key* addKey(Store& store, const std::string& path) {
  store.keyIndex.emplace(foldedText(path), store.keys.size());
  store.keys.push_back(Key{path, {}, {}, {}});
  return &store.keys.back();
}

Value* findValue(Key& key, const std::string& name) {
  const auto it = key.valueIndex.find(foldedText(name));
  return it == key.valueIndex.end() ? nullptr : &key.values[it->second];
}

void addValue(Key& key, const Value& value) {
  key.valueIndex.emplace(foldedText(value.name), key.values.size());
  key.values.push_back(value);
}

// ---- text codec ----

const char kHex[] = "0123456789abcdef";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class Field { KeyPath, Name, Text };

std::string encode(const std::string& bytes, Field field) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    bool escape = c < 0x20 || c == 0x7f || c == '%';
    if (field == Field::KeyPath && c == ']') escape = true;
    if (field == Field::Name && (c == '=' || (i == 0 && (c == '[' || c == '#' || c == ';')))) escape = true;
    if (escape) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string decode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string dwordBytes(DWORD v) {
  std::string b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

DWORD bytesDword(const std::string& b) {
  DWORD v = 0;
  for (int i = 0; i < 4 && i < static_cast<int>(b.size()); ++i) v |= static_cast<DWORD>(static_cast<unsigned char>(b[i])) << (8 * i);
  return v;
}

bool parseValue(const std::string& line, Value& value) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  value.name = decode(line.substr(0, eq));
  const std::string rest = line.substr(eq + 1);
  if (rest.compare(0, 3, "sz:") == 0) {
    value.type = REG_SZ;
    value.data = decode(rest.substr(3));
    value.data += '\0';
    return true;
  }
  if (rest.compare(0, 6, "dword:") == 0) {
    // Decimal, as the store writes it, or hexadecimal after "0x": a leading zero of a number
    // written by hand is no octal mark ("010" is ten).
    // The number takes the whole rest of the line: a NUL byte in it ends the C string early.
    const char* digits = rest.c_str() + 6;
    const char* lineEnd = rest.c_str() + rest.size();
    const int base = (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) ? 16 : 10;
    char* end = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(digits, &end, base);
    if (end == digits || end != lineEnd || errno != 0 || n > 0xFFFFFFFFull) return false;
    value.type = REG_DWORD;
    value.data = dwordBytes(static_cast<DWORD>(n));
    return true;
  }
  if (rest.compare(0, 4, "hex(") == 0) {
    const size_t close = rest.find("):");
    if (close == std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long type = std::strtoull(rest.c_str() + 4, &end, 10);
    if (end != rest.c_str() + close || errno != 0 || type > 0xFFFFFFFFull) return false;
    const std::string hex = rest.substr(close + 2);
    if (hex.size() % 2 != 0) return false;
    value.type = static_cast<DWORD>(type);
    value.data.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
      const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      value.data += static_cast<char>(hi * 16 + lo);
    }
    return true;
  }
  return false;
}

std::string formatValue(const Value& v) {
  std::string line = encode(v.name, Field::Name) + "=";
  const bool plainText = v.type == REG_SZ && !v.data.empty() && v.data.back() == '\0' &&
                         v.data.find('\0') == v.data.size() - 1;
  if (plainText) return line + "sz:" + encode(v.data.substr(0, v.data.size() - 1), Field::Text);
  char number[16];
  if (v.type == REG_DWORD && v.data.size() == 4) {
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(bytesDword(v.data)));
    return line + "dword:" + number;
  }
  std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(v.type));
  line += std::string("hex(") + number + "):";
  for (unsigned char c : v.data) {
    line += kHex[c >> 4];
    line += kHex[c & 15];
  }
  return line;
}

// Appends the parts of a key path between backslashes to path, each after a backslash; empty
// parts (a leading, trailing or doubled backslash) are skipped.
void appendKeyParts(std::string& path, std::string_view parts) {
  for (size_t start = 0; start <= parts.size();) {
    const size_t end = std::min(parts.find('\\', start), parts.size());
    if (end > start) {
      path += '\\';
      path.append(parts.substr(start, end - start));
    }
    start = end + 1;
  }
}

// The key a section names, read as a key path given to the calls is (a trailing or doubled
// backslash names no key of its own).
std::string sectionKeyPath(const std::string& text) {
  std::string path;
  appendKeyParts(path, text);
  if (!path.empty()) path.erase(0, 1);
  return path;
}

// Adds the key and every missing key on the way down from the root; answers the key. A key
// is always added with the keys above it, so the walk up from the key ends at the first one
// present: a store written with a section for every key reads in time linear in its size
// (checking every prefix of every section took time cubic in the depth, minutes for a store
// written back from one hand-made section 4000 keys deep).
Key* addWithParents(Store& store, const std::string& path) {
  if (Key* k = findKey(store, path)) return k;
  // The ends of the missing keys above it, deepest first; the first part is the root, no key.
  std::vector<size_t> ends;
  const size_t rootEnd = path.find('\\');
  if (rootEnd != std::string::npos) {
    for (size_t at = path.rfind('\\'); at != rootEnd; at = path.rfind('\\', at - 1)) {
      if (findKey(store, path.substr(0, at))) break;
      ends.push_back(at);
    }
  }
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) addKey(store, path.substr(0, *it));
  return addKey(store, path);
}

// Reads the store; a missing file is an empty store. False when the file exists but cannot
// be read, so that a write never replaces content it could not see.
bool load(const std::string& file, Store& store) {
  store.keys.clear();
  store.keyIndex.clear();
  store.unplaced.clear();
  if (file.empty()) return true;
  // Only a plain file is read, and a FIFO at the name never stalls the call.
  const int fd = ZyrOpenPlainFile(file.c_str(), O_RDONLY, 0);
  if (fd < 0) return errno == ENOENT;
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  Key* current = nullptr;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    // A line the store cannot read is kept as it was read, CR included, so that writing the
    // file again never drops or changes what a person or a damaged write left there.
    const std::string raw = bytes.substr(start, end - start);
    start = end + 1;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line == kFileHeader) continue;
    std::vector<std::string>& unread = current ? current->unread : store.unplaced;
    if (line[0] == '#' || line[0] == ';') {
      unread.push_back(raw);
      continue;
    }
    if (line[0] == '[') {
      current = nullptr;
      if (line.size() < 2 || line.back() != ']') {
        store.unplaced.push_back(raw);
        continue;
      }
      // A section implies its parent keys, so a file written by hand with only the leaf
      // section opens like one the store wrote.
      current = addWithParents(store, sectionKeyPath(decode(line.substr(1, line.size() - 2))));
      continue;
    }
    Value v;
    if (!current || !parseValue(line, v)) {
      unread.push_back(raw);
      continue;
    }
    if (Value* old = findValue(*current, v.name))
      *old = v;
    else
      addValue(*current, v);
  }
  return true;
}

// Writes the store to a temporary file beside the target and renames it over the target, so
// a failed write leaves the old store; a link at the name is replaced, never followed.
bool save(const std::string& file, const Store& store) {
  if (file.empty()) return false;
  const std::filesystem::path target(file);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string text = kFileHeader;
  text += '\n';
  for (const std::string& line : store.unplaced) {
    text += line;
    text += '\n';
  }
  for (const Key& k : store.keys) {
    text += '[';
    text += encode(k.path, Field::KeyPath);
    text += "]\n";
    for (const Value& v : k.values) {
      text += formatValue(v);
      text += '\n';
    }
    for (const std::string& line : k.unread) {
      text += line;
      text += '\n';
    }
  }
  const auto write = [&text](FILE* fp) { return std::fwrite(text.data(), 1, text.size(), fp) == text.size(); };
  return ZyrReplaceFileWith(file.c_str(), write, 0600, TRUE) != FALSE;
}

// Holds the store still from the read to the rename of one change, among processes and
// threads: an exclusive flock on the store's folder (a lock file would be one more file
// there). Without it two writers each write back what they read and one change is lost. A
// folder that cannot be locked leaves the change unguarded, as before.
class StoreLock {
 public:
  explicit StoreLock(const std::string& file) {
    if (file.empty()) return;
    const std::filesystem::path target(file);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  int fd_ = -1;
};

// The store file and full key path of a handle.
bool resolve(HKEY key, std::string& file, std::string& path) {
  if (const char* root = rootName(key)) {
    file = registryFilePath();
    path = root;
    return true;
  }
  if (!key || !isLive(key)) return false;
  file = key->file;
  path = key->path;
  return true;
}

// Appends the parts of a relative key path; empty parts are skipped.
std::string joinPath(const std::string& base, const char* subKey) {
  std::string path = base;
  if (subKey) appendKeyParts(path, subKey);
  return path;
}

bool isRootPath(const std::string& path) { return path.find('\\') == std::string::npos; }

HKEY newHandle(const std::string& file, const std::string& path) {
  HKEY h = new HKEY__{file, path};
  std::lock_guard<std::mutex> lock(handleMutex());
  liveHandles().insert(h);
  return h;
}

// A handle for the key at path: the root itself when the path names a root.
HKEY handleFor(HKEY from, const std::string& file, const std::string& path) {
  if (isRootPath(path) && rootName(from)) return from;
  return newHandle(file, path);
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD /*options*/, REGSAM /*access*/, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string file, base;
  if (!resolve(key, file, base)) return ERROR_INVALID_HANDLE;
  const std::string path = joinPath(base, subKey);
  if (!isRootPath(path)) {
    Store store;
    if (!load(file, store)) return ERROR_ACCESS_DENIED;
    if (!findKey(store, path)) return ERROR_FILE_NOT_FOUND;
  }
  *result = handleFor(key, file, path);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD /*reserved*/, char* /*keyClass*/, DWORD /*options*/,
                    REGSAM /*access*/, void* /*security*/, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string file, base;
  if (!resolve(key, file, base)) return ERROR_INVALID_HANDLE;
  const std::string path = joinPath(base, subKey);
  DWORD how = REG_OPENED_EXISTING_KEY;
  if (!isRootPath(path)) {
    const StoreLock lock(file);
    Store store;
    if (!load(file, store)) return ERROR_ACCESS_DENIED;
    if (!findKey(store, path)) {
      addWithParents(store, path);
      if (!save(file, store)) return ERROR_WRITE_FAULT;
      how = REG_CREATED_NEW_KEY;
    }
  }
  if (disposition) *disposition = how;
  *result = handleFor(key, file, path);
  return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* valueName, LPDWORD /*reserved*/, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  std::string file, path;
  if (!resolve(key, file, path)) return ERROR_INVALID_HANDLE;
  Store store;
  if (!load(file, store)) return ERROR_ACCESS_DENIED;
  Key* k = findKey(store, path);
  Value* v = k ? findValue(*k, valueName ? valueName : "") : nullptr;
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->type;
  const DWORD needed = static_cast<DWORD>(v->data.size());
  if (data) {
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    std::memcpy(data, v->data.data(), needed);
  }
  if (size) *size = needed;
  return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, const char* valueName, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size > 0) return ERROR_INVALID_PARAMETER;
  std::string file, path;
  if (!resolve(key, file, path)) return ERROR_INVALID_HANDLE;
  const StoreLock lock(file);
  Store store;
  if (!load(file, store)) return ERROR_ACCESS_DENIED;
  Key* k = findKey(store, path);
  if (!k) k = addKey(store, path);
  const std::string name = valueName ? valueName : "";
  const std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  if (Value* v = findValue(*k, name)) {
    v->type = type;
    v->data = bytes;
  } else {
    addValue(*k, Value{name, type, bytes});
  }
  return save(file, store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteValue(HKEY key, const char* valueName) {
  std::string file, path;
  if (!resolve(key, file, path)) return ERROR_INVALID_HANDLE;
  const StoreLock lock(file);
  Store store;
  if (!load(file, store)) return ERROR_ACCESS_DENIED;
  Key* k = findKey(store, path);
  if (!k) return ERROR_FILE_NOT_FOUND;
  const std::string name = valueName ? valueName : "";
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (sameText(it->name, name)) {
      k->values.erase(it);
      return save(file, store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

LONG RegDeleteKey(HKEY key, const char* subKey) {
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  std::string file, base;
  if (!resolve(key, file, base)) return ERROR_INVALID_HANDLE;
  const std::string path = joinPath(base, subKey);
  if (isRootPath(path)) return ERROR_ACCESS_DENIED;
  const StoreLock lock(file);
  Store store;
  if (!load(file, store)) return ERROR_ACCESS_DENIED;
  for (size_t i = 0; i < store.keys.size(); ++i) {
    if (!sameText(store.keys[i].path, path)) continue;
    for (const Key& other : store.keys)
      if (isBelow(other.path, path)) return ERROR_ACCESS_DENIED;
    store.keys.erase(store.keys.begin() + static_cast<std::ptrdiff_t>(i));
    return save(file, store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
  }
  return ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY key) {
  if (rootName(key)) return ERROR_SUCCESS;
  {
    std::lock_guard<std::mutex> lock(handleMutex());
    if (!key || liveHandles().erase(key) == 0) return ERROR_INVALID_HANDLE;
  }
  delete key;
  return ERROR_SUCCESS;
}
