// Base services on outputs a host reuses: a text model, a line, a key array, a comparison's
// differences, verdict and line numbers, a merge answer, record positions and unit powers that
// already hold something. Each call must leave exactly what it leaves in fresh outputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/DataFileCtrl.h"
#include "zyrbase/base/ZyrBaseTable.h"
#include "zyrbase/base/ZyrBaseUnit.h"
#include "zyrbase/base/ZyrTextMgr.h"

namespace {

// A model of the lines 1 to 3 and 9, each of two junk tokens.
void fillWithJunk(T_ZYR_TEXTFILE_D& model) {
  for (int n : {1, 2, 3, 9}) {
    T_ZYR_TEXTLINE_D line;
    for (int k = 0; k < 2; ++k) {
      CString token("junk");
      line.arString.Add(token);
    }
    model.mapLineData.SetAt(n, line);
  }
}

std::string textOf(const T_ZYR_TEXTLINE_D& line) {
  std::string s = "[";
  for (int i = 0; i < line.arString.GetSize(); ++i) s += (i ? "|" : "") + line.arString[i].str();
  return s + "]";
}

std::string textOf(const T_ZYR_TEXTFILE_D& model) {
  CArray<int, int> keys;
  model.GetKeyArray(keys);
  std::string s;
  for (int i = 0; i < keys.GetSize(); ++i) {
    T_ZYR_TEXTLINE_D line;
    model.mapLineData.Lookup(keys[i], line);
    s += std::to_string(keys[i]) + textOf(line) + " ";
  }
  return s;
}

TEST(BaseDirtyOutputs, TextModelAndLinesAreReadAfresh) {
  zyrtest::TempDir dir;
  const std::string path = dir.file("a.txt");
  zyrtest::writeFile(path, "a, b\nc d\n");
  // Readable in every mode, a mode that reads nothing, and a file that is not there.
  for (const std::string& p : {path, dir.file("missing.txt")}) {
    for (int mode : {1, 2, 3, 4, 7}) {
      CZyrTextMgr mgr;
      T_ZYR_TEXTFILE_D fresh, dirty;
      fillWithJunk(dirty);
      const int r1 = mgr.ReadFromFile(CString(p.c_str()), fresh, mode);
      const int r2 = mgr.ReadFromFile(CString(p.c_str()), dirty, mode);
      EXPECT_EQ(r1, r2) << p << " mode " << mode;
      EXPECT_EQ(textOf(dirty), textOf(fresh)) << p << " mode " << mode;
    }
  }
  // One line at a time, to the end of the stream and past it.
  FILE* fp1 = std::fopen(path.c_str(), "r");
  FILE* fp2 = std::fopen(path.c_str(), "r");
  ASSERT_TRUE(fp1 && fp2);
  for (int k = 0; k < 4; ++k) {
    T_ZYR_TEXTLINE_D fresh, dirty;
    CString token("junk");
    dirty.arString.Add(token);
    const int r1 = CZyrTextMgr::fGetLineData(fp1, fresh, 1);
    const int r2 = CZyrTextMgr::fGetLineData(fp2, dirty, 1);
    EXPECT_EQ(r1, r2) << "line " << k;
    EXPECT_EQ(textOf(dirty), textOf(fresh)) << "line " << k;
  }
  std::fclose(fp1);
  std::fclose(fp2);
  // The keys of a model into an array that holds numbers.
  T_ZYR_TEXTFILE_D model;
  fillWithJunk(model);
  CArray<int, int> keys;
  for (int k = 0; k < 6; ++k) keys.Add(-1);
  EXPECT_EQ(model.GetKeyArray(keys), 4);
  EXPECT_EQ(keys.GetSize(), 4);
}

TEST(BaseDirtyOutputs, ComparisonsStartFromNothing) {
  zyrtest::TempDir dir;
  zyrtest::writeFile(dir.file("a.txt"), "1 2\n3 4\n");
  zyrtest::writeFile(dir.file("b.txt"), "1 2.5\n3 5\n");
  zyrtest::writeFile(dir.file("c.txt"), "1 2\n3 4\n");
  struct Pair {
    const char* a;
    const char* b;
  };
  // Unequal numbers, equal files, and a file that is not there.
  for (const Pair& p : {Pair{"a.txt", "b.txt"}, Pair{"a.txt", "c.txt"}, Pair{"a.txt", "none.txt"}}) {
    T_ZYR_EQ_OPTION_D option;
    double v1 = 0, r1 = 0, v2 = 777, r2 = 778;
    CString m1, m2("junk verdict");
    CArray<int, int> ng1, ng2;
    for (int k = 0; k < 3; ++k) ng2.Add(99);
    const CString a(dir.file(p.a).c_str()), b(dir.file(p.b).c_str());
    const int c1 = CZyrTextMgr::IsEqual(a, b, option, v1, r1, m1, ng1, 2);
    const int c2 = CZyrTextMgr::IsEqual(a, b, option, v2, r2, m2, ng2, 2);
    const std::string label = std::string(p.a) + " " + p.b;
    EXPECT_EQ(c1, c2) << label;
    EXPECT_EQ(v2, v1) << label;
    EXPECT_EQ(r2, r1) << label;
    EXPECT_EQ(m2.str(), m1.str()) << label;
    ASSERT_EQ(ng2.GetSize(), ng1.GetSize()) << label;
    for (int i = 0; i < ng1.GetSize(); ++i) EXPECT_EQ(ng2[i], ng1[i]) << label;
  }
}

TEST(BaseDirtyOutputs, AnswersOfTablesPositionsAndUnitsAreSetWhole) {
  // Merged cells: a merge over a 5 x 5 table, and one that covers nothing.
  for (int nRowSpan : {2, 1}) {
    ZYR_REPORT_MERGE_D merge;
    ZYR_REPORT_MERGE_CELL_D cell{2, 3, nRowSpan, nRowSpan};
    merge.arMergeCell.Add(cell);
    CZyrBaseTable table;
    CArray<CArray<int, int>, CArray<int, int>&> fresh, dirty;
    CArray<int, int> junk;
    for (int k = 0; k < 4; ++k) junk.Add(k);
    for (int k = 0; k < 7; ++k) dirty.Add(junk);
    EXPECT_EQ(table.GetRemoveMergeCellList(5, 5, merge, dirty), table.GetRemoveMergeCellList(5, 5, merge, fresh));
    ASSERT_EQ(dirty.GetSize(), fresh.GetSize()) << nRowSpan;
    for (int r = 0; r < fresh.GetSize(); ++r) {
      ASSERT_EQ(dirty[r].GetSize(), fresh[r].GetSize()) << nRowSpan << " row " << r;
      for (int c = 0; c < fresh[r].GetSize(); ++c) EXPECT_EQ(dirty[r][c], fresh[r][c]);
    }
  }
  // Record positions: one that is there and one that is not.
  CDataFilePosition positions;
  positions.SetRdfp(1, 2, 10, 20, 30);
  for (int id : {2, 3}) {
    std::int64_t a1 = 0, b1 = 0, n1 = 0, a2 = 7, b2 = 8, n2 = 9;
    EXPECT_EQ(positions.GetRdfp(1, id, a2, b2, n2), positions.GetRdfp(1, id, a1, b1, n1)) << id;
    EXPECT_EQ(std::vector<std::int64_t>({a2, b2, n2}), std::vector<std::int64_t>({a1, b1, n1})) << id;
  }
  // Unit powers of a kind in the table and of one outside it.
  for (int kind : {3, 15}) {
    int f1 = 0, l1 = 0, f2 = 7, l2 = 8;
    EXPECT_EQ(CZyrBaseUnit::Get_UnitCombNum(kind, f2, l2), CZyrBaseUnit::Get_UnitCombNum(kind, f1, l1)) << kind;
    EXPECT_EQ(f2, f1) << kind;
    EXPECT_EQ(l2, l1) << kind;
  }
}

}  // namespace
