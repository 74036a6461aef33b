// Shared test helpers.
#include "tests/support/TestSupport.h"

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "zyrbase/base/MsgDll.h"
#include "zyrbase/platform/MessageBox.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace zyrtest {

namespace {

// The handlers are plain functions without an object to write to, so records and previous handlers
// live at file level. Recorders of one kind share them, so only one of a kind should be alive at a
// time.
std::vector<std::string> g_failures;
std::vector<std::string> g_traces;
ZyrAssertHandler g_previousAssert = nullptr;
ZyrTraceHandler g_previousTrace = nullptr;

void recordAssert(const char* file, int line, const char* condition) {
  g_failures.push_back(std::string(file) + ":" + std::to_string(line) + ": " + condition);
}

void recordTrace(const char* text) { g_traces.emplace_back(text); }

}  // namespace

AssertRecorder::AssertRecorder() {
  // Emptied before the handler goes in, so a recorder starts from nothing. The records outlive the
  // recorder until the next one is made.
  g_failures.clear();
  g_previousAssert = ZyrSetAssertHandler(&recordAssert);
}
AssertRecorder::~AssertRecorder() { ZyrSetAssertHandler(g_previousAssert); }
int AssertRecorder::count() const { return static_cast<int>(g_failures.size()); }
const std::vector<std::string>& AssertRecorder::failures() const { return g_failures; }
void AssertRecorder::clear() { g_failures.clear(); }

TraceRecorder::TraceRecorder() {
  g_traces.clear();
  g_previousTrace = ZyrSetTraceHandler(&recordTrace);
}
TraceRecorder::~TraceRecorder() { ZyrSetTraceHandler(g_previousTrace); }
const std::vector<std::string>& TraceRecorder::lines() const { return g_traces; }

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "zyrtest-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the string's writable buffer. On failure path_
  // stays empty and the destructor removes nothing.
  if (char* made = ::mkdtemp(templ.data())) path_ = made;
}
TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

// The function runs in a forked copy, so its changes to memory, limits or user stay there. Only
// the exit code comes back.
int runInChild(const std::function<int()>& fn, int timeoutMs) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  // _exit skips exit handlers and stream flushing, so output buffered before the fork is not
  // written twice. The mask keeps the low eight bits: 256 arrives as 0 and -1 as 255.
  if (child == 0) ::_exit(fn() & 0xFF);
  int status = 0;
  pid_t done = 0;
  // waitpid answers 0 while the child still runs. Only the sleeps are counted, so a timeout of
  // 1000 allows 200 polls and may last somewhat longer in real time.
  for (int waited = 0; (done = ::waitpid(child, &status, WNOHANG)) == 0 && waited < timeoutMs; waited += 5)
    ::usleep(5000);
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
  }
  // A child ended by a signal gives -1, which no normal exit can produce.
  return done == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runWithFileSizeLimit(unsigned long bytes, const std::function<int()>& fn) {
  return runInChild([&]() {
    // Growing a file past the limit raises this signal, which would end the child. Ignored, it
    // lets the write fail with an error that fn can observe.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the hard limit is passed back as read.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return fn();
  });
}

int runAsOrdinaryUser(const std::function<int()>& fn) {
  return runInChild([&]() {
    // The group goes first, because after setuid the process may no longer change it. 99 reports
    // that dropping root failed; a process that is not root runs fn unchanged.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 99;
    return fn();
  });
}

// A file that cannot be opened and an empty file both give an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name), hadOld_(false) {
  if (const char* old = std::getenv(name)) {
    // The old value is copied before the variable changes, since the pointer from getenv may not
    // survive setenv. The flag tells a variable set to empty from one that was not set.
    old_ = old;
    hadOld_ = true;
  }
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}
ScopedEnv::~ScopedEnv() {
  if (hadOld_)
    ::setenv(name_.c_str(), old_.c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

// With a null name setlocale only reports the current locale. It must be saved before the first
// trySet, which falls back to it.
DecimalCommaLocale::DecimalCommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"})
    if (trySet(name)) return;
  if (std::system("command -v localedef >/dev/null 2>&1") != 0) return;
  const std::string target = dir_.file("de_DE.UTF-8");
  const std::string cmd = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
  // localedef may warn (non-zero) and still write a usable locale.
  if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(target + "/LC_NUMERIC")) return;
  // The locale was built in the temporary directory, and LOCPATH makes the C library look there,
  // so it must be set before the next attempt.
  locPath_ = new ScopedEnv("LOCPATH", dir_.path().c_str());
  trySet("de_DE.UTF-8");
}

DecimalCommaLocale::~DecimalCommaLocale() {
  std::setlocale(LC_ALL, previous_.c_str());
  delete locPath_;
}

bool DecimalCommaLocale::trySet(const char* name) {
  // A locale that loads is not enough: its decimal point must also be a comma. Otherwise the
  // previous locale is put back, so a failed attempt leaves nothing changed.
  active_ = std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
  if (!active_) std::setlocale(LC_ALL, previous_.c_str());
  return active_;
}

namespace {
std::vector<MessageBoxRecorder::Shown> g_boxes;
int g_boxAnswer = IDOK;
}  // namespace

MessageBoxRecorder::MessageBoxRecorder(int answer) {
  g_boxes.clear();
  g_boxAnswer = answer;
  // The handler is a static function, so the shown boxes and the answer are kept at file level,
  // and a new recorder resets both.
  previous_ = ZyrSetMessageBoxHandler(&MessageBoxRecorder::handler);
}

MessageBoxRecorder::~MessageBoxRecorder() { ZyrSetMessageBoxHandler(previous_); }

LanguageGuard::LanguageGuard() : nation_(CMsgDll::GetNation()), language_(CMsgDll::GetOutLanguage()) {}
LanguageGuard::~LanguageGuard() { CMsgDll::SetLanguage(nation_, language_); }

const std::vector<MessageBoxRecorder::Shown>& MessageBoxRecorder::shown() const { return g_boxes; }
void MessageBoxRecorder::clear() { g_boxes.clear(); }
void MessageBoxRecorder::set_answer(int answer) { g_boxAnswer = answer; }

int MessageBoxRecorder::handler(const char* text, const char* caption, unsigned style) {
  // Null text or caption is stored as an empty string, since a std::string cannot be built from
  // null.
  g_boxes.push_back(Shown{text ? text : "", caption ? caption : "", style});
  return g_boxAnswer;
}

}  // namespace zyrtest
