// The text file model: reading modes, line ends, writing and read-write cycles.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/ZyrTextMgr.h"

namespace {

typedef std::vector<std::vector<std::string>> Lines;

std::vector<std::string> tokens(const T_ZYR_TEXTLINE_D& line) {
  std::vector<std::string> out;
  for (int i = 0; i < line.arString.GetSize(); ++i) out.push_back(line.arString[i].str());
  return out;
}

// Every line that the line reader gives for a text.
Lines readLines(const std::string& text, int mode) {
  std::string buffer = text;
  FILE* fp = text.empty() ? std::tmpfile() : fmemopen(buffer.data(), buffer.size(), "r");
  Lines out;
  T_ZYR_TEXTLINE_D line;
  while (CZyrTextMgr::fGetLineData(fp, line, mode)) out.push_back(tokens(line));
  std::fclose(fp);
  return out;
}

Lines modelLines(T_ZYR_TEXTFILE_D& model) {
  CArray<int, int> keys;
  model.GetKeyArray(keys);
  Lines out;
  for (int i = 0; i < keys.GetSize(); ++i) {
    T_ZYR_TEXTLINE_D line;
    model.mapLineData.Lookup(keys[i], line);
    out.push_back(tokens(line));
  }
  return out;
}

void addWord(T_ZYR_TEXTLINE_D& line, const std::string& word) {
  CString text(word);
  line.arString.Add(text);
}

void setLine(T_ZYR_TEXTFILE_D& model, int number, const std::vector<std::string>& words) {
  T_ZYR_TEXTLINE_D line;
  for (const std::string& w : words) addWord(line, w);
  model.mapLineData.SetAt(number, line);
}

}  // namespace

TEST(ZyrTextMgr, ReadingModesCutLinesIntoTokens) {
  struct Case {
    const char* text;
    int mode;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"a, b\n", 1, {{"a", "b", ""}}},
      {"a, b\n", 2, {{"a,", "b"}}},
      {"a, b\n", 3, {{"a", "b"}}},
      {"a, b\n", 4, {{"a, b"}}},
      {"a , b\n", 1, {{"a", "", "b", ""}}},
      {",,\n", 3, {{"", "", ""}}},
      {"\n", 1, {{""}}},
      {"\n", 2, {{}}},
      {"\n", 3, {{}}},
      {"\n", 4, {{}}},
      {"  x\ty  z \n", 2, {{"x\ty", "z"}}},
      {" p ,\tq \n", 3, {{"p", "q"}}},
      {"a,b,\n", 3, {{"a", "b", ""}}},
      // CRLF ends a line as LF does; a lone CR is text.
      {"a b\r\nc\r\n", 2, {{"a", "b"}, {"c"}}},
      {"a, b\r\n", 4, {{"a, b"}}},
      {"a\rb\n", 2, {{"a\rb"}}},
      // The last line needs no line end, and a final line end adds no line.
      {"a", 2, {{"a"}}},
      {"a\n", 2, {{"a"}}},
      {"a\n", 1, {{"a", ""}}},
      {"a\n\n", 2, {{"a"}, {}}},
      {"", 1, {}},
      {"x y", 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(c.mode));
    EXPECT_EQ(readLines(c.text, c.mode), c.lines);
  }
}

TEST(ZyrTextMgr, LongTokensStayWhole) {
  const std::string word(300, 'w');
  EXPECT_EQ(readLines(word + " x\n", 2), Lines({{word, "x"}}));
  EXPECT_EQ(readLines(word, 4), Lines({{word}}));
}

TEST(ZyrTextMgr, ReadFromFile) {
  zyrtest::TempDir dir;
  CZyrTextMgr mgr;
  T_ZYR_TEXTFILE_D model;
  zyrtest::writeFile(dir.file("a.txt"), "1 2\n\n3\n");
  EXPECT_EQ(mgr.ReadFromFile(dir.file("a.txt").c_str(), model, 2), 1);
  EXPECT_EQ(modelLines(model), Lines({{"1", "2"}, {}, {"3"}}));
  T_ZYR_TEXTLINE_D third;
  EXPECT_TRUE(model.mapLineData.Lookup(3, third));

  // A failed open leaves the model empty.
  EXPECT_EQ(mgr.ReadFromFile(dir.file("none.txt").c_str(), model, 2), 0);
  EXPECT_EQ(model.mapLineData.GetCount(), 0);
  EXPECT_EQ(mgr.ReadFromFile(dir.path().c_str(), model, 2), 0);

  zyrtest::writeFile(dir.file("empty.txt"), "");
  EXPECT_EQ(mgr.ReadFromFile(dir.file("empty.txt").c_str(), model, 1), 1);
  EXPECT_EQ(model.mapLineData.GetCount(), 0);
  // An unknown mode reads nothing and says so (it once answered 1 with an empty model).
  for (int mode : {0, 5, 9, -1}) {
    setLine(model, 1, {"stale"});
    EXPECT_EQ(mgr.ReadFromFile(dir.file("a.txt").c_str(), model, mode), 0) << mode;
    EXPECT_EQ(model.mapLineData.GetCount(), 0);
  }
}

TEST(ZyrTextMgr, WriteToFile) {
  zyrtest::TempDir dir;
  CZyrTextMgr mgr;
  T_ZYR_TEXTFILE_D model;
  setLine(model, 3, {"z"});
  setLine(model, 1, {"x", "y%d"});
  const CString path = dir.file("out.txt").c_str();
  struct Case {
    int kind;
    int blank;
    const char* text;
  };
  const Case cases[] = {
      {3, 0, "x,y%d\n\nz\n"},
      {1, 0, "x, y%d\n\nz\n"},
      {2, 1, "x y%d\n\n\nz\n\n"},
      {4, 1, "x y%d\n\nz\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(mgr.WriteToFile(path, model, c.kind, c.blank), 1);
    EXPECT_EQ(zyrtest::readFile(path.GetString()), c.text);
  }


  // A link at the path is not followed; a missing folder cannot be written.
  zyrtest::writeFile(dir.file("victim"), "keep");
  ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("link").c_str()), 0);
  EXPECT_EQ(mgr.WriteToFile(dir.file("link").c_str(), model, 1, 0), 0);
  EXPECT_EQ(zyrtest::readFile(dir.file("victim")), "keep");
  EXPECT_EQ(mgr.WriteToFile(dir.file("no/such.txt").c_str(), model, 1, 0), 0);
}

TEST(ZyrTextMgr, ReadWriteCyclesKeepTheFile) {
  zyrtest::TempDir dir;
  CZyrTextMgr mgr;
  struct Case {
    const char* text;
    int mode;
    int kind;
  };
  const Case cases[] = {
      {"1 2 3\nab cd\n\nlast\n", 2, 2},
      {"a,b,c\n,x\n", 3, 3},
      {"whole line, kept\n  indented\n", 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CString path = dir.file("cycle.txt").c_str();
    zyrtest::writeFile(path.GetString(), c.text);
    for (int cycle = 0; cycle < 3; ++cycle) {
      T_ZYR_TEXTFILE_D model;
      ASSERT_EQ(mgr.ReadFromFile(path, model, c.mode), 1);
      ASSERT_EQ(mgr.WriteToFile(path, model, c.kind, 0), 1);
      EXPECT_EQ(zyrtest::readFile(path.GetString()), c.text);
    }
  }
  // CRLF text reads the same and is written back with LF.
  const CString crlf = dir.file("crlf.txt").c_str();
  zyrtest::writeFile(crlf.GetString(), "a b\r\nc\r\n");
  T_ZYR_TEXTFILE_D model;
  ASSERT_EQ(mgr.ReadFromFile(crlf, model, 2), 1);
  ASSERT_EQ(mgr.WriteToFile(crlf, model, 2, 0), 1);
  EXPECT_EQ(zyrtest::readFile(crlf.GetString()), "a b\nc\n");
}

TEST(ZyrTextMgr, KeysAndLineCopies) {
  T_ZYR_TEXTFILE_D model;
  model.Initialize();
  for (int k : {7, 3, 10, 1, 5}) setLine(model, k, {std::to_string(k)});
  CArray<int, int> keys;
  EXPECT_EQ(model.GetKeyArray(keys), 5);
  ASSERT_EQ(keys.GetSize(), 5);
  EXPECT_EQ(std::vector<int>(keys.GetData(), keys.GetData() + 5), std::vector<int>({1, 3, 5, 7, 10}));

  T_ZYR_TEXTLINE_D a;
  addWord(a, "p");
  addWord(a, "q");
  T_ZYR_TEXTLINE_D b;
  addWord(b, "old");
  b = a;
  EXPECT_EQ(tokens(b), std::vector<std::string>({"p", "q"}));
  b.Initialize();
  EXPECT_EQ(b.arString.GetSize(), 0);
  model.Initialize();
  EXPECT_EQ(model.GetKeyArray(keys), 0);
}

TEST(ZyrTextMgr, NextLineAndNextString) {
  std::string text = "abc,def  ,lead\nabc\n   ";
  FILE* fp = fmemopen(text.data(), text.size(), "r");
  CZyrTextMgr mgr;
  CString word;
  EXPECT_EQ(mgr.fNextString(fp, word), 1);
  EXPECT_EQ(word, "abc");
  EXPECT_EQ(mgr.fNextString(fp, word), 1);
  EXPECT_EQ(word, "");
  EXPECT_EQ(mgr.fNextString(fp, word), 1);
  EXPECT_EQ(word, "abc");
  // The stream ends before a word: empty, still 1; then 0.
  EXPECT_EQ(mgr.fNextString(fp, word), 1);
  EXPECT_EQ(word, "");
  EXPECT_EQ(mgr.fNextString(fp, word), 0);
  std::fclose(fp);

  std::string lines = "one\ntwo";
  fp = fmemopen(lines.data(), lines.size(), "r");
  EXPECT_EQ(mgr.fNextLine(fp), 1);
  EXPECT_EQ(mgr.fNextString(fp, word), 1);
  EXPECT_EQ(word, "two");
  EXPECT_EQ(mgr.fNextLine(fp), 0);
  std::fclose(fp);

  // Without a stream there is nothing to read.
  EXPECT_EQ(mgr.fNextLine(nullptr), 0);
  word = "stale";
  EXPECT_EQ(mgr.fNextString(nullptr, word), 0);
  EXPECT_EQ(word, "");
}

namespace {

// Entries of a folder: a failed replacement leaves no temporary file behind.
int entryCount(const std::string& folder) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.exists() ? 1 : 0;
  return n;
}

T_ZYR_TEXTFILE_D bigModel(int lines) {
  T_ZYR_TEXTFILE_D model;
  for (int k = 1; k <= lines; ++k) setLine(model, k, {"line", std::to_string(k), std::string(40, 'x')});
  return model;
}

}  // namespace

// A refused write touches nothing: the arguments are checked before the file is opened, so
// the host's file keeps every byte (it was once left empty).
TEST(ZyrTextMgr, ARefusedWriteLeavesTheFileAsItWas) {
  zyrtest::TempDir dir;
  CZyrTextMgr mgr;
  const std::string old = "host data\r\nkept\n";
  const CString path = dir.file("data.txt").c_str();
  T_ZYR_TEXTFILE_D model;
  setLine(model, 1, {"new"});
  T_ZYR_TEXTFILE_D empty;
  struct Case {
    T_ZYR_TEXTFILE_D* model;
    int kind;
  };
  const Case cases[] = {{&model, 7}, {&model, 0}, {&model, -1}, {&empty, 1}, {&empty, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    zyrtest::writeFile(path.GetString(), old);
    EXPECT_EQ(mgr.WriteToFile(path, *c.model, c.kind, 0), 0);
    EXPECT_EQ(zyrtest::readFile(path.GetString()), old);
    // Nor is a missing file created.
    EXPECT_EQ(mgr.WriteToFile(dir.file("none.txt").c_str(), *c.model, c.kind, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.txt")));
  }
  EXPECT_EQ(entryCount(dir.path()), 1);
}

// With the disk full part-way the old file stays whole: the model goes to a temporary file
// that is renamed over the target only when complete (it once left 100,000 bytes of a
// 368,890-byte file).
TEST(ZyrTextMgr, AFullDiskLeavesTheOldFileWhole) {
  zyrtest::TempDir dir;
  const std::string path = dir.file("big.txt");
  std::string old;
  while (old.size() < 368890) old += "old line " + std::to_string(old.size()) + "\n";
  old.resize(368890);
  zyrtest::writeFile(path, old);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  T_ZYR_TEXTFILE_D model = bigModel(8000);  // about 440 kB
  const int result = zyrtest::runWithFileSizeLimit(100000, [&]() {
    CZyrTextMgr mgr;
    return mgr.WriteToFile(path.c_str(), model, 2, 0);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(zyrtest::readFile(path), old);
  EXPECT_EQ(entryCount(dir.path()), 1);

  // Without the limit the same write replaces the file, which keeps its permissions.
  CZyrTextMgr mgr;
  ASSERT_EQ(mgr.WriteToFile(path.c_str(), model, 2, 0), 1);
  EXPECT_EQ(zyrtest::readFile(path).substr(0, 10), "line 1 xxx");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entryCount(dir.path()), 1);
}

// Line numbers far apart: the gap is written as newlines piece by piece, in 64-bit
// arithmetic. Numbers INT_MIN and INT_MAX once overflowed into a gap of 2^64 - 2 lines and
// ended the process; 1 and INT_MAX built 2 GB of newlines in memory. Both now run into the
// file size limit like any long file and leave the old file whole.
TEST(ZyrTextMgr, LineNumbersAcrossTheIntRange) {
  zyrtest::TempDir dir;
  const std::string path = dir.file("gap.txt");
  zyrtest::writeFile(path, "old\n");
  const std::pair<int, int> cases[] = {{INT_MIN, INT_MAX}, {1, INT_MAX}, {-1, INT_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
    T_ZYR_TEXTFILE_D model;
    setLine(model, c.first, {"a"});
    setLine(model, c.second, {"b"});
    const int result = zyrtest::runWithFileSizeLimit(1 << 20, [&]() {
      CZyrTextMgr mgr;
      return mgr.WriteToFile(path.c_str(), model, 2, 0) == 0 ? 7 : 1;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(zyrtest::readFile(path), "old\n");
  }
  // A short gap from a negative number: -2 is written first, then line 1 after two empty lines.
  T_ZYR_TEXTFILE_D model;
  setLine(model, -2, {"a"});
  setLine(model, 1, {"b"});
  CZyrTextMgr mgr;
  ASSERT_EQ(mgr.WriteToFile(path.c_str(), model, 2, 0), 1);
  EXPECT_EQ(zyrtest::readFile(path), "a\n\n\nb\n");
}

TEST(ZyrTextMgr, AReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  zyrtest::TempDir dir;
  const std::string path = dir.file("ro.txt");
  zyrtest::writeFile(path, "keep");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  CZyrTextMgr mgr;
  T_ZYR_TEXTFILE_D model;
  setLine(model, 1, {"new"});
  EXPECT_EQ(mgr.WriteToFile(path.c_str(), model, 1, 0), 0);
  EXPECT_EQ(zyrtest::readFile(path), "keep");
}

// A FIFO is no file to read: the calls answer at once instead of waiting for a writer. They
// run in a child process, so a call that blocks fails the test instead of hanging it.
TEST(ZyrTextMgr, AFifoIsRefusedAtOnce) {
  zyrtest::TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  zyrtest::writeFile(dir.file("a.txt"), "1 2\n");
  const int read = zyrtest::runInChild(
      [&]() {
        CZyrTextMgr mgr;
        T_ZYR_TEXTFILE_D model;
        return mgr.ReadFromFile(fifo.c_str(), model, 2) == 0 && model.mapLineData.GetCount() == 0 ? 1 : 0;
      },
      1000);
  EXPECT_EQ(read, 1) << "ReadFromFile blocked or read the FIFO";
  for (const bool fifoFirst : {true, false}) {
    const int compared = zyrtest::runInChild(
        [&]() {
          T_ZYR_EQ_OPTION_D opt;
          double v = 0, r = 0;
          CString message;
          CArray<int, int> ng;
          const std::string a = fifoFirst ? fifo : dir.file("a.txt");
          const std::string b = fifoFirst ? dir.file("a.txt") : fifo;
          const int code = CZyrTextMgr::IsEqual(a.c_str(), b.c_str(), opt, v, r, message, ng, 2);
          return code == -1 && message == "Can't Open File" ? 1 : 0;
        },
        1000);
    EXPECT_EQ(compared, 1) << "IsEqual blocked on the FIFO, first " << fifoFirst;
  }
}

// Options that cannot be honoured are refused with -1 instead of answering "equal" for two
// different files.
TEST(ZyrTextMgr, InvalidOptionsAreRefused) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("a.txt"), "1 2\n");
  zyrtest::writeFile(dir.file("b.txt"), "3 4 5\nmore\n");
  T_ZYR_EQ_OPTION_D opt;
  double v = 0, r = 0;
  CString message;
  CArray<int, int> ng;
  for (int mode : {0, 5, -1}) {
    EXPECT_EQ(CZyrTextMgr::IsEqual(dir.file("a.txt").c_str(), dir.file("b.txt").c_str(), opt, v, r, message, ng, mode),
              -1)
        << mode;
    EXPECT_EQ(message, "NG(Option)");
  }
  for (int type : {2, 7, -1}) {
    opt.nCompareType = type;
    EXPECT_EQ(CZyrTextMgr::IsEqual(dir.file("a.txt").c_str(), dir.file("b.txt").c_str(), opt, v, r, message, ng, 2),
              -1)
        << type;
    T_ZYR_TEXTFILE_D m1, m2;
    setLine(m1, 1, {"a"});
    setLine(m2, 1, {"b"});
    EXPECT_EQ(CZyrTextMgr::IsEqual(m1, m2, opt, v, r, message, ng), -1) << type;
    EXPECT_EQ(message, "NG(Option)");
  }
  // The same files with valid options differ.
  opt.Initialize();
  EXPECT_EQ(CZyrTextMgr::IsEqual(dir.file("a.txt").c_str(), dir.file("b.txt").c_str(), opt, v, r, message, ng, 2), 1);
}

// Carriage returns that belong to a line's text survive a write and a read: a line that ends
// in CR is written with CR LF, which the reader takes as its line end.
TEST(ZyrTextMgr, CarriageReturnsInTheTextAreKept) {
  zyrtest::TempDir dir;
  CZyrTextMgr mgr;
  const CString path = dir.file("cr.txt").c_str();
  const std::string text = "a\r\r\nb\r\r\r\nc\n";
  zyrtest::writeFile(path.GetString(), text);
  for (int cycle = 0; cycle < 3; ++cycle) {
    T_ZYR_TEXTFILE_D model;
    ASSERT_EQ(mgr.ReadFromFile(path, model, 4), 1);
    EXPECT_EQ(modelLines(model), Lines({{"a\r"}, {"b\r\r"}, {"c"}}));
    ASSERT_EQ(mgr.WriteToFile(path, model, 4, 0), 1);
    EXPECT_EQ(zyrtest::readFile(path.GetString()), text);
  }
}

// A plain file whose content cannot be read is no empty file: a read error is reported as a
// failure instead of handing out the lines before it as the whole file. /proc/self/mem is a
// plain file whose first read fails with an I/O error (it once read as an empty model with
// the answer 1, and compared "OK" with an empty file).
TEST(ZyrTextMgr, AReadErrorIsNoEndOfFile) {
  const char* unreadable = "/proc/self/mem";
  FILE* probe = std::fopen(unreadable, "rb");
  if (!probe) GTEST_SKIP() << "no /proc/self/mem here";
  const bool fails = std::fgetc(probe) == EOF && std::ferror(probe);
  std::fclose(probe);
  if (!fails) GTEST_SKIP() << "/proc/self/mem reads here";

  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("empty.txt"), "");
  CZyrTextMgr mgr;
  T_ZYR_TEXTFILE_D model;
  setLine(model, 1, {"stale"});
  EXPECT_EQ(mgr.ReadFromFile(unreadable, model, 2), 0);
  EXPECT_EQ(model.mapLineData.GetCount(), 0);

  T_ZYR_EQ_OPTION_D opt;
  double v = 1, r = 1;
  CString message;
  CArray<int, int> ng;
  for (const bool unreadableFirst : {true, false}) {
    SCOPED_TRACE(unreadableFirst);
    const std::string a = unreadableFirst ? unreadable : dir.file("empty.txt");
    const std::string b = unreadableFirst ? dir.file("empty.txt") : unreadable;
    EXPECT_EQ(CZyrTextMgr::IsEqual(a.c_str(), b.c_str(), opt, v, r, message, ng, 2), -1);
    EXPECT_EQ(message, "Can't Open File");
  }
  EXPECT_EQ(CZyrTextMgr::IsEqual(unreadable, unreadable, opt, v, r, message, ng, 2), -1);

  // The stream readers end on the error: the word reader once answered 1 with an empty word
  // on every call, so a loop over the words of the stream never ended.
  FILE* fp = std::fopen(unreadable, "rb");
  ASSERT_NE(fp, nullptr);
  CString word("stale");
  int calls = 0;
  while (calls < 10 && mgr.fNextString(fp, word)) ++calls;
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(word, "");
  EXPECT_EQ(mgr.fNextLine(fp), 0);
  T_ZYR_TEXTLINE_D line;
  EXPECT_EQ(CZyrTextMgr::fGetLineData(fp, line, 1), 0);
  std::fclose(fp);
}
