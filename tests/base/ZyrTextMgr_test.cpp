// The text file model: reading modes, line ends, writing and read-write cycles.
#include <gtest/gtest.h>

#include <cstdio>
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
  EXPECT_EQ(mgr.ReadFromFile(dir.file("a.txt").c_str(), model, 0), 1);
  EXPECT_EQ(model.mapLineData.GetCount(), 0);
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

  // A model without lines or an unknown kind leaves an empty file.
  T_ZYR_TEXTFILE_D empty;
  EXPECT_EQ(mgr.WriteToFile(path, empty, 1, 0), 0);
  EXPECT_EQ(zyrtest::readFile(path.GetString()), "");
  zyrtest::writeFile(path.GetString(), "old");
  EXPECT_EQ(mgr.WriteToFile(path, model, 5, 0), 0);
  EXPECT_EQ(zyrtest::readFile(path.GetString()), "");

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
}
