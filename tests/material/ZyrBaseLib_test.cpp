// The bar-name tables of the rebar-size families and their copies into string arrays.
#include <gtest/gtest.h>

#include <iterator>
#include <span>

#include "zyrbase/material/ZyrBaseLib.h"

namespace {

// Checks the bar-name tables by size, end names and content, then checks the functions that copy
// them into string arrays. Each row ties a table to its copy function, and the rows must keep the
// order of kCounts, because the first test indexes both with one counter. The combined list is
// compared by walking the same rows in turn. Arrays are filled with stale entries first, so a copy
// that appended would fail.
struct NameTable {
  std::span<const char* const> table;
  void (*copy)(CStringArray&);
  const char* first;
  const char* last;
};

const NameTable kTables[] = {
    {CZyrBaseLib::m_aRB11Name, CZyrBaseLib::GetRebar11NameList, "D6", "D57"},
    {CZyrBaseLib::m_aRB12Name, CZyrBaseLib::GetRebar12NameList, "D10", "D57"},
    {CZyrBaseLib::m_aRB21Name, CZyrBaseLib::GetRebar21NameList, "#3", "#18"},
    {CZyrBaseLib::m_aRB31Name, CZyrBaseLib::GetRebar31NameList, "P5", "P40"},
    {CZyrBaseLib::m_aRB32Name, CZyrBaseLib::GetRebar32NameList, "P6", "P40"},
    {CZyrBaseLib::m_aRB33Name, CZyrBaseLib::GetRebar33NameList, "P4", "P40"},
    {CZyrBaseLib::m_aRB41Name, CZyrBaseLib::GetRebar41NameList, "d4", "d40"},
    {CZyrBaseLib::m_aRB51Name, CZyrBaseLib::GetRebar51NameList, "10M", "55M"},
};

// Sizes per family in the order 11, 12, 21, 31, 32, 33, 41, 51.
constexpr std::size_t kCounts[] = {15, 13, 11, 14, 13, 17, 16, 8};

TEST(ZyrBaseLib, EachTableHoldsExactlyItsNamesAndEachCopyReplacesTheArray) {
  for (std::size_t f = 0; f < std::size(kTables); ++f) {
    const NameTable& t = kTables[f];
    // Fatal, because the counts are nonzero and front() and back() need a non-empty table.
    ASSERT_EQ(t.table.size(), kCounts[f]) << t.first;
    EXPECT_STREQ(t.table.front(), t.first);
    EXPECT_STREQ(t.table.back(), t.last);
    for (const char* name : t.table) ASSERT_NE(name, nullptr);

    CStringArray names;
    names.Add("stale");
    names.Add("X");
    t.copy(names);
    // Fatal, because the loop below is bounded by the copy but also indexes the table.
    ASSERT_EQ(names.GetSize(), static_cast<int>(kCounts[f]));
    for (int i = 0; i < names.GetSize(); ++i) EXPECT_TRUE(names[i] == t.table[i]) << t.first << " " << i;
  }
}

TEST(ZyrBaseLib, AllNamesAreTheEightTablesInFamilyOrder) {
  CStringArray all;
  all.Add("stale");
  CZyrBaseLib::GetRebarNameList(all);
  // 15 + 13 + 11 + 14 + 13 + 17 + 16 + 8 = 107, so the last index is 106.
  ASSERT_EQ(all.GetSize(), 107);
  EXPECT_TRUE(all[0] == "D6");
  EXPECT_TRUE(all[106] == "55M");
  int at = 0;
  for (const NameTable& t : kTables)
    for (const char* name : t.table) EXPECT_TRUE(all[at++] == name) << at;

  // Repeated names are kept, not merged, so a name alone does not identify its family in the
  // combined list.
  int d10 = 0, p6 = 0;
  for (int i = 0; i < all.GetSize(); ++i) {
    d10 += all[i] == "D10";
    p6 += all[i] == "P6";
  }
  EXPECT_EQ(d10, 2);  // families 11 and 12
  EXPECT_EQ(p6, 3);   // families 31, 32 and 33
}

TEST(ZyrBaseLib, CopiesAndAssignmentsCopyNothingAndReturnTheObject) {
  CZyrBaseLib a;
  const CZyrBaseLib b(a);
  CZyrBaseLib c;
  EXPECT_EQ(&(c = b), &c);
}

}  // namespace
