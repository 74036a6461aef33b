// The by-name object registry and the merged-cell lists of report tables.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/DynModuleMgr.h"
#include "zyrbase/base/ZyrBaseTable.h"

namespace {

// Counts its destructions.
class CountedModule : public CDynModuleD {
 public:
  explicit CountedModule(int* pDeleted) : m_pDeleted(pDeleted) {}
  ~CountedModule() override { ++*m_pDeleted; }

 private:
  int* m_pDeleted;
};

std::vector<std::vector<int>> rows(CArray<CArray<int, int>, CArray<int, int>&>& answer) {
  std::vector<std::vector<int>> out;
  for (int r = 0; r < answer.GetSize(); ++r) {
    out.emplace_back();
    for (int c = 0; c < answer[r].GetSize(); ++c) out.back().push_back(answer[r][c]);
  }
  return out;
}

ZYR_REPORT_MERGE_CELL_D mergeCell(int row, int col, int rows, int cols) { return ZYR_REPORT_MERGE_CELL_D{row, col, rows, cols}; }

}  // namespace

TEST(DynModuleMgr, AddFindAndRemove) {
  int deleted = 0;
  CDynModuleMgrD mgr;
  CountedModule* a = new CountedModule(&deleted);
  EXPECT_EQ(mgr.AddDynModule("A", a), 1);
  EXPECT_EQ(a->m_pDynModuleMgr, &mgr);
  EXPECT_EQ(a->m_strName, "A");
  EXPECT_EQ(mgr.GetDynModule("A"), a);
  EXPECT_EQ(mgr.GetDynModule("a"), nullptr);  // names match exactly
  EXPECT_EQ(mgr.Initialize(101), 0);          // not empty

  // A taken name leaves both sides unchanged.
  CountedModule* b = new CountedModule(&deleted);
  EXPECT_EQ(mgr.AddDynModule("A", b), 0);
  EXPECT_EQ(b->m_pDynModuleMgr, nullptr);
  EXPECT_TRUE(b->m_strName.IsEmpty());
  EXPECT_EQ(mgr.GetDynModule("A"), a);

  EXPECT_EQ(mgr.DelDynModule("missing"), 0);
  {
    zyrtest::AssertRecorder asserts;
    EXPECT_EQ(mgr.DelDynModule(nullptr), 0);
    EXPECT_EQ(asserts.count(), 1);
  }
  EXPECT_NE(mgr.DelDynModule("A"), 0);
  EXPECT_EQ(mgr.GetDynModule("A"), nullptr);
  EXPECT_EQ(a->m_pDynModuleMgr, nullptr);
  EXPECT_TRUE(a->m_strName.IsEmpty());
  EXPECT_EQ(deleted, 0);  // removing does not delete

  // The removed object can be added again under another name.
  EXPECT_EQ(mgr.AddDynModule("A2", a), 1);
  EXPECT_EQ(mgr.GetDynModule("A2"), a);
  EXPECT_EQ(mgr.Initialize(101), 0);
  delete b;
  EXPECT_EQ(deleted, 1);
}

TEST(DynModuleMgr, DeletingARegisteredObjectUnregistersIt) {
  int deleted = 0;
  CDynModuleMgrD mgr;
  CountedModule* a = new CountedModule(&deleted);
  mgr.AddDynModule("A", a);
  delete a;
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(mgr.GetDynModule("A"), nullptr);
  EXPECT_EQ(mgr.Initialize(31), 1);  // empty again
}

TEST(DynModuleMgr, DestroyingTheRegistryDeletesEachObjectOnce) {
  int deleted = 0;
  {
    CDynModuleMgrD mgr;
    mgr.AddDynModule("A", new CountedModule(&deleted));
    mgr.AddDynModule("B", new CountedModule(&deleted));
  }
  EXPECT_EQ(deleted, 2);
}

// One object under two names, or in two registries, would be deleted twice.
TEST(DynModuleMgr, AnObjectBelongsToOneRegistryUnderOneName) {
  zyrtest::AssertRecorder asserts;
  int deleted = 0;
  {
    CDynModuleMgrD first, second;
    CountedModule* a = new CountedModule(&deleted);
    EXPECT_EQ(first.AddDynModule("A", a), 1);
    EXPECT_EQ(first.AddDynModule("B", a), 0);
    EXPECT_EQ(second.AddDynModule("A", a), 0);
    EXPECT_EQ(a->m_pDynModuleMgr, &first);
    EXPECT_EQ(a->m_strName, "A");
    EXPECT_EQ(asserts.count(), 2);
  }
  EXPECT_EQ(deleted, 1);
}

TEST(ZyrBaseTable, CellsExistInsideTheTable) {
  CArray<CStringArray, CStringArray&> table;
  CStringArray row1, row2;
  row1.Add("a");
  row1.Add("b");
  row1.Add("c");
  row2.Add("d");
  table.Add(row1);
  table.Add(row2);
  CZyrBaseTable t;
  struct Case {
    int row, col, exists;
  };
  const Case cases[] = {{1, 1, 1}, {1, 3, 1}, {2, 1, 1}, {2, 2, 0}, {3, 1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, -1, 0}, {1, 4, 0}};
  for (const Case& c : cases) EXPECT_EQ(t.IsExists(c.row, c.col, table), c.exists) << c.row << "," << c.col;
}

TEST(ZyrBaseTable, MergedAreasListTheCellsTheyRemove) {
  CZyrBaseTable t;
  CArray<CArray<int, int>, CArray<int, int>&> answer;

  ZYR_REPORT_RECORD_D record;
  record.nRow = 5;
  record.nCol = 5;
  ZYR_REPORT_MERGE_CELL_D area = mergeCell(2, 3, 2, 2);
  record.Merge.arMergeCell.Add(area);
  EXPECT_EQ(t.GetRemoveMergeCellList(record, answer), 1);
  EXPECT_EQ(rows(answer), (std::vector<std::vector<int>>{{}, {3}, {2, 3}, {}, {}}));

  // A single cell covers nothing.
  ZYR_REPORT_MERGE_D single;
  ZYR_REPORT_MERGE_CELL_D one = mergeCell(1, 1, 1, 1);
  single.arMergeCell.Add(one);
  EXPECT_EQ(t.GetRemoveMergeCellList(3, 4, single, answer), 0);
  EXPECT_EQ(rows(answer), (std::vector<std::vector<int>>{{}, {}, {}}));

  // Two cells over each other remove one: that is enough for an answer of 1.
  ZYR_REPORT_MERGE_D pair;
  ZYR_REPORT_MERGE_CELL_D two = mergeCell(1, 2, 2, 1);
  pair.arMergeCell.Add(two);
  EXPECT_EQ(t.GetRemoveMergeCellList(3, 3, pair, answer), 1);
  EXPECT_EQ(rows(answer), (std::vector<std::vector<int>>{{}, {1}, {}}));

  // Overlapping areas list a cell once; areas past the edges keep their cells inside.
  ZYR_REPORT_MERGE_D areas;
  ZYR_REPORT_MERGE_CELL_D cells[] = {mergeCell(1, 1, 2, 3), mergeCell(1, 2, 2, 2), mergeCell(3, 3, 5, 5),
                                     mergeCell(0, 0, 2, 2), mergeCell(2, 1, 1000000000, 1000000000)};
  for (ZYR_REPORT_MERGE_CELL_D& c : cells) areas.arMergeCell.Add(c);
  EXPECT_EQ(t.GetRemoveMergeCellList(4, 4, areas, answer), 1);
  EXPECT_EQ(rows(answer), (std::vector<std::vector<int>>{{0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}}));
}

TEST(ZyrBaseTable, SortedInsertionWithoutDuplicates) {
  CZyrBaseTable t;
  struct Case {
    int value;
    std::vector<int> expected;
  };
  const Case cases[] = {{4, {1, 4, 7}}, {5, {1, 4, 5, 7}}, {9, {1, 4, 7, 9}}, {0, {0, 1, 4, 7}}, {1, {1, 4, 7}}};
  for (const Case& c : cases) {
    CArray<int, int> a;
    a.Add(1);
    a.Add(4);
    a.Add(7);
    t.Add_IntArray(a, c.value);
    std::vector<int> got;
    for (int i = 0; i < a.GetSize(); ++i) got.push_back(a[i]);
    EXPECT_EQ(got, c.expected) << c.value;
  }
  CArray<int, int> empty;
  t.Add_IntArray(empty, 3);
  ASSERT_EQ(empty.GetSize(), 1);
  EXPECT_EQ(empty[0], 3);
}

namespace {

// Owns another object of the same registry and deletes it with itself.
class OwningModule : public CDynModuleD {
 public:
  OwningModule(CDynModuleD* pOwned, int* pDeleted) : m_pOwned(pOwned), m_pDeleted(pDeleted) {}
  ~OwningModule() override {
    ++*m_pDeleted;
    delete m_pOwned;
  }

 private:
  CDynModuleD* m_pOwned;
  int* m_pDeleted;
};

}  // namespace

TEST(DynModuleMgr, AnObjectDeletingAnotherRegisteredObjectDuringTeardown) {
  int deleted = 0;
  {
    CDynModuleMgrD mgr;
    CountedModule* owned = new CountedModule(&deleted);
    mgr.AddDynModule("owner", new OwningModule(owned, &deleted));
    mgr.AddDynModule("owned", owned);
  }
  EXPECT_EQ(deleted, 2);
}

// Only the object the registry holds is registered: copies start free, and an assignment
// keeps the target's membership. A copy that claimed membership unregistered the original
// when it was destroyed (the registry then never deleted it) and reached a registry already
// gone; an assigned-over object no longer unregistered itself, leaving a dangling entry.
TEST(DynModuleMgr, CopiesOfARegisteredObjectAreFree) {
  int deleted = 0;
  CountedModule* outlived = nullptr;
  {
    CDynModuleMgrD mgr;
    CountedModule* a = new CountedModule(&deleted);
    ASSERT_EQ(mgr.AddDynModule("a", a), 1);
    {
      CountedModule copy(*a);
      EXPECT_EQ(copy.m_pDynModuleMgr, nullptr);
      EXPECT_TRUE(copy.m_strName.IsEmpty());
    }
    EXPECT_EQ(deleted, 1);  // the copy
    EXPECT_EQ(mgr.GetDynModule("a"), a);
    EXPECT_EQ(a->m_pDynModuleMgr, &mgr);
    outlived = new CountedModule(*a);

    // Assigned over, b stays registered under its own name and still leaves when deleted.
    CountedModule* b = new CountedModule(&deleted);
    ASSERT_EQ(mgr.AddDynModule("b", b), 1);
    CountedModule other(&deleted);
    *b = other;
    EXPECT_EQ(b->m_pDynModuleMgr, &mgr);
    EXPECT_EQ(b->m_strName, "b");
    *b = *a;
    EXPECT_EQ(b->m_strName, "b");
    delete b;
    EXPECT_EQ(mgr.GetDynModule("b"), nullptr);
    EXPECT_EQ(mgr.GetDynModule("a"), a);
  }
  EXPECT_EQ(deleted, 4);  // the copy, b, other and, at teardown, a
  delete outlived;        // its registry is gone: it must not reach it
  EXPECT_EQ(deleted, 5);
}
