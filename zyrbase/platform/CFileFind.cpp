// Folder search on std::filesystem, with the Windows wildcard rules.
#include "zyrbase/platform/CFileFind.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct Entry {
  std::string name;
  ULONGLONG size = 0;
  bool directory = false;
  bool readOnly = false;
};

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Glob match of '*' (any run) and '?' (one byte), ASCII case folded.
bool globMatch(const std::string& pattern, const std::string& name) {
  size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || foldAscii(pattern[p]) == foldAscii(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Windows reads a name without a point as ending in one, so "*.*" and "name.*" match it.
bool windowsMatch(const std::string& pattern, const std::string& name) {
  if (globMatch(pattern, name)) return true;
  return name.find('.') == std::string::npos && globMatch(pattern, name + ".");
}

}  // namespace

struct CFileFind::State {
  std::string folder;  // as given, with '/' separators; "" for the working folder
  std::vector<Entry> entries;
  size_t next = 0;     // index of the entry the next FindNextFile makes current
  bool hasCurrent = false;

  const Entry* current() const { return hasCurrent ? &entries[next - 1] : nullptr; }
};

CFileFind::CFileFind() = default;
CFileFind::~CFileFind() = default;

void CFileFind::Close() { m_state.reset(); }

BOOL CFileFind::FindFile(const char* pattern, DWORD /*flags*/) {
  Close();
  std::string text = (pattern && *pattern) ? pattern : "*.*";
  std::replace(text.begin(), text.end(), '\\', '/');
  const size_t slash = text.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
  const std::string namePattern = slash == std::string::npos ? text : text.substr(slash + 1);
  if (namePattern.empty()) return FALSE;

  auto state = std::make_unique<State>();
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return FALSE;

  auto add = [&](const std::string& name) {
    if (!windowsMatch(namePattern, name)) return;
    Entry e;
    e.name = name;
    struct stat st;
    if (::stat((dir / name).c_str(), &st) == 0) {
      e.directory = S_ISDIR(st.st_mode);
      e.size = e.directory ? 0 : static_cast<ULONGLONG>(st.st_size);
      e.readOnly = !(st.st_mode & S_IWUSR);
    }
    state->entries.push_back(std::move(e));
  };
  std::filesystem::directory_iterator it(dir, ec);
  // A folder that cannot be listed (no read permission, no descriptor left) fails the search,
  // as the Windows search does: its dot entries alone would pass for an empty folder.
  if (ec) return FALSE;
  add(".");
  add("..");
  for (std::filesystem::directory_iterator endIt; !ec && it != endIt; it.increment(ec))
    add(it->path().filename().string());
  if (state->entries.empty()) return FALSE;
  // A fixed order, as the Windows file systems list names sorted.
  std::sort(state->entries.begin(), state->entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  state->folder = folder;
  m_state = std::move(state);
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_state || m_state->next >= m_state->entries.size()) return FALSE;
  ++m_state->next;
  m_state->hasCurrent = true;
  return m_state->next < m_state->entries.size() ? TRUE : FALSE;
}

CString CFileFind::GetFileName() const {
  const Entry* e = m_state ? m_state->current() : nullptr;
  return e ? CString(e->name.c_str()) : CString();
}

CString CFileFind::GetFilePath() const {
  const Entry* e = m_state ? m_state->current() : nullptr;
  return e ? CString((m_state->folder + e->name).c_str()) : CString();
}

CString CFileFind::GetFileTitle() const {
  CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetRoot() const { return m_state ? CString(m_state->folder.c_str()) : CString(); }

ULONGLONG CFileFind::GetLength() const {
  const Entry* e = m_state ? m_state->current() : nullptr;
  return e ? e->size : 0;
}

BOOL CFileFind::IsDirectory() const {
  const Entry* e = m_state ? m_state->current() : nullptr;
  return (e && e->directory) ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const {
  const Entry* e = m_state ? m_state->current() : nullptr;
  return (e && (e->name == "." || e->name == "..")) ? TRUE : FALSE;
}

BOOL CFileFind::IsReadOnly() const {
  const Entry* e = m_state ? m_state->current() : nullptr;
  return (e && e->readOnly) ? TRUE : FALSE;
}
