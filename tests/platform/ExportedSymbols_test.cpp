// The shared library exports its interface and nothing else.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// One name per line. Blank lines and lines starting with '#' are skipped. A file that cannot be
// opened gives an empty set, which the first test rejects before judging a symbol.
std::set<std::string> allowedNames() {
  std::set<std::string> names;
  std::ifstream in(std::string(ZYRBASE_TEST_SOURCE_DIR) + "/exported_names.txt");
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    names.insert(line);
  }
  return names;
}

// Mangled names of the library's exported definitions.
std::vector<std::string> exportedSymbols() {
  std::vector<std::string> out;
  const std::string cmd = std::string("nm -D --defined-only '") + ZYRBASE_LIBRARY_FILE + "'";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return out;
  char buf[8192];
  while (std::fgets(buf, sizeof buf, pipe)) {
    std::string line(buf);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // "<address> <type> <name>"
    const size_t a = line.find(' ');
    // In "0000000000001234 T _Z3foov" the first space is at 16, so the name starts at 19, past the
    // space, the type letter and another space. Lines too short for that are dropped.
    if (a == std::string::npos || a + 3 > line.size()) continue;
    out.push_back(line.substr(a + 3));
  }
  pclose(pipe);
  return out;
}

std::string demangle(const std::string& s) {
  int status = 0;
  // With a null buffer the demangler allocates the result with malloc, so it is copied into out
  // and then released with free. A name that does not demangle comes back unchanged.
  char* d = abi::__cxa_demangle(s.c_str(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : s;
  std::free(d);
  return out;
}

// The offset may equal s.size() but not exceed it, or compare throws std::out_of_range. Each step
// of p in ownerOf keeps to that bound.
bool startsWith(const std::string& s, const char* prefix, size_t at = 0) {
  return s.compare(at, std::string(prefix).size(), prefix) == 0;
}

// Linker symbols and sanitizer hooks belong to no interface.
bool isToolingSymbol(const std::string& s) {
  static const char* const prefixes[] = {"__asan", "__ubsan", "__odr_asan", "__sanitizer", "__sancov",
                                         "___asan", "_init", "_fini", "_edata", "_end", "__bss_start"};
  for (const char* p : prefixes)
    if (startsWith(s, p)) return true;
  return false;
}

// Reads a <length><identifier> source name at p.
bool readSourceName(const std::string& s, size_t& p, std::string& name) {
  size_t len = 0;
  const size_t start = p;
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) len = len * 10 + size_t(s[p++] - '0');
  // No digits, or a length running past the end, is refused. For "3Foo3bar" read from 0, name
  // becomes "Foo" and p ends at 4.
  if (p == start || p + len > s.size()) return false;
  name = s.substr(p, len);
  p += len;
  return true;
}

// Decides the verdict in the test: Std and BuiltinType pass, Named is looked up in the list,
// Operator is searched for a listed type, and Unknown counts as stray.
enum class Owner { Std, Named, Operator, BuiltinType, Unknown };

// Classifies a mangled symbol by its leading component.
Owner ownerOf(const std::string& s, std::string& name) {
  if (!startsWith(s, "_Z")) {
    name = s;  // extern "C"
    return Owner::Named;
  }
  // Only the outermost name counts: in "_ZN3Foo3barEv" p skips "_Z" and 'N', then reads "Foo", so
  // a member is judged by its enclosing class or namespace.
  size_t p = 2;
  bool typeInfo = false;
  // Vtables, type infos, type info names and VTTs carry the type right after the prefix:
  // "_ZTI3Foo" is owned by Foo, while "_ZTIPFvvE" has no source name and ends as BuiltinType.
  if (startsWith(s, "TV", p) || startsWith(s, "TI", p) || startsWith(s, "TS", p) || startsWith(s, "TT", p)) {
    p += 2;
    typeInfo = true;
  } else if (startsWith(s, "GV", p)) {
    p += 2;
  } else if (startsWith(s, "Th", p) || startsWith(s, "Tv", p)) {
    // Skips a thunk's offset: in "_ZThn16_N3Foo3barEv" p lands on the 'N' after the underscore,
    // and the owner is Foo.
    p = s.find('_', p);
    if (p == std::string::npos) return Owner::Unknown;
    ++p;
  }
  // A local static of a function (Z <function> E <entity>) belongs to that function.
  if (p < s.size() && s[p] == 'Z') ++p;
  if (p < s.size() && s[p] == 'N') {
    ++p;
    while (p < s.size() && (s[p] == 'K' || s[p] == 'V' || s[p] == 'r' || s[p] == 'R' || s[p] == 'O')) ++p;
  }
  if (startsWith(s, "St", p)) return Owner::Std;
  if (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])))
    return readSourceName(s, p, name) ? Owner::Named : Owner::Unknown;
  if (typeInfo) return Owner::BuiltinType;  // pointer, function or fundamental type
  // Operator codes are lower case: "_ZlsRSoRK3Foo" leaves "lsRSoRK3Foo" in name, operand types
  // included, for the caller to search.
  if (p + 1 < s.size() && std::islower(static_cast<unsigned char>(s[p]))) {
    name = s.substr(p);
    return Owner::Operator;
  }
  return Owner::Unknown;
}

}  // namespace

TEST(ExportedSymbols, OnlyTheInterfaceIsExported) {
  const std::set<std::string> allowed = allowedNames();
  ASSERT_FALSE(allowed.empty());
  const std::vector<std::string> symbols = exportedSymbols();
  // Without this check a failed popen or an nm that printed nothing would let the loop below pass
  // with nothing examined.
  ASSERT_FALSE(symbols.empty()) << "nm found no exported symbols in " << ZYRBASE_LIBRARY_FILE;

  std::vector<std::string> stray;
  for (const std::string& s : symbols) {
    // Must come before ownerOf, which would take these unmangled names for extern "C" functions
    // and report them as stray.
    if (isToolingSymbol(s)) continue;
    std::string name;
    bool ok = false;
    switch (ownerOf(s, name)) {
      case Owner::Std:
      case Owner::BuiltinType:
        ok = true;
        break;
      case Owner::Named:
        ok = allowed.count(name) > 0 || name == "__gnu_cxx" || name == "__cxxabiv1";
        break;
      // "Foo" is sought as "3Foo", its mangled spelling. The length keeps "MyFoo", spelled
      // "5MyFoo", from matching.
      case Owner::Operator:
        // A free operator belongs to the interface when it works on one of the listed types.
        for (const std::string& a : allowed)
          if (name.find(std::to_string(a.size()) + a) != std::string::npos) ok = true;
        break;
      case Owner::Unknown:
        break;
    }
    if (!ok) stray.push_back(demangle(s) + "   [" + s + "]");
  }
  std::string list;
  for (const std::string& s : stray) list += "  " + s + "\n";
  EXPECT_TRUE(stray.empty()) << "exported outside the interface:\n" << list;
}

// Looks at the whole demangled name, so it also finds an unnamed namespace deeper inside, such as
// in a template argument, where ownerOf has already stopped at the leading name.
TEST(ExportedSymbols, HiddenHelpersStayHidden) {
  for (const std::string& s : exportedSymbols())
    EXPECT_EQ(demangle(s).find("(anonymous namespace)"), std::string::npos) << demangle(s);
}
