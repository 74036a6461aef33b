// Shared test helpers: recording handlers for assertions and trace lines, and temporary files.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zyrtest {

// Installs a recording assertion handler for the scope and restores the previous one.
class AssertRecorder {
 public:
  AssertRecorder();
  ~AssertRecorder();
  AssertRecorder(const AssertRecorder&) = delete;
  AssertRecorder& operator=(const AssertRecorder&) = delete;

  int count() const;
  // "file:line: condition" of each failure, oldest first.
  const std::vector<std::string>& failures() const;
  void clear();
};

// Installs a recording trace handler for the scope and restores the previous one.
class TraceRecorder {
 public:
  TraceRecorder();
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  const std::vector<std::string>& lines() const;
};

// A fresh empty folder under the system's temporary folder, removed with its content at the
// end of the scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// Installs a recording message-box handler for the scope and restores the previous one. The
// handler keeps what each box was asked to show and answers answer().
class MessageBoxRecorder {
 public:
  struct Shown {
    std::string text, caption;
    unsigned style;
  };
  explicit MessageBoxRecorder(int answer = 1);  // IDOK
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  const std::vector<Shown>& shown() const;
  void clear();
  void set_answer(int answer);
  // The recording handler itself, for tests of the handler switch.
  static int handler(const char* text, const char* caption, unsigned style);

 private:
  int (*previous_)(const char*, const char*, unsigned);
};

// Keeps the library's nation and output language (and so its special-character set) for the
// scope and puts them back at its end, so that a test switching languages leaves the tests
// after it, in whatever order they run, the state it found.
class LanguageGuard {
 public:
  LanguageGuard();
  ~LanguageGuard();
  LanguageGuard(const LanguageGuard&) = delete;
  LanguageGuard& operator=(const LanguageGuard&) = delete;

 private:
  unsigned nation_, language_;
};

// Runs fn in a forked child process and answers what it returned (0 to 255); -1 when the
// child did not end within timeoutMs (it is then killed, so a call that blocks fails the test
// instead of hanging it) or ended abnormally.
int runInChild(const std::function<int()>& fn, int timeoutMs = 5000);
// The same with the child's files kept below a size (RLIMIT_FSIZE, SIGXFSZ ignored): a write
// past it fails as it does on a full disk.
int runWithFileSizeLimit(unsigned long bytes, const std::function<int()>& fn);
// The same as an ordinary user, so that file permissions bind fn (a superuser's child becomes
// nobody); 99 when the user cannot be changed.
int runAsOrdinaryUser(const std::function<int()>& fn);

// Whole content of a file as bytes ("" when it cannot be read).
std::string readFile(const std::string& path);
// Writes bytes to a file, replacing it.
void writeFile(const std::string& path, const std::string& bytes);

// Sets an environment variable for the scope and restores its previous value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);  // value null: unset
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool hadOld_;
};

// Switches the process to a locale with a decimal comma for the scope: an installed one, else
// one compiled into a temporary folder with localedef where that tool and the locale sources
// exist. active() tells whether the switch took place (tests skip otherwise).
class DecimalCommaLocale {
 public:
  DecimalCommaLocale();
  ~DecimalCommaLocale();
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool active() const { return active_; }

 private:
  bool trySet(const char* name);

  std::string previous_;
  TempDir dir_;
  ScopedEnv* locPath_ = nullptr;
  bool active_ = false;
};

}  // namespace zyrtest
