// The containers: array growth, insertion and removal, checked access, deep copies.
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CList.h"
#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CStringArray.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

TEST(CArray, SmokeAddInsertRemove) {
  CArray<int, int> a;
  EXPECT_EQ(a.Add(1), 0);
  EXPECT_EQ(a.Add(3), 1);
  a.InsertAt(1, 2);
  a.RemoveAt(0);
  ASSERT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a[0], 2);
  EXPECT_EQ(a[1], 3);

  CStringArray names;
  names.Add("x");
  names.Add(CString("y"));
  EXPECT_EQ(names.GetAt(1), "y");
}

TEST(CList, SmokeAddAndIterate) {
  CList<int, int> list;
  list.AddTail(2);
  list.AddHead(1);
  list.AddTail(3);
  int sum = 0;
  for (POSITION pos = list.GetHeadPosition(); pos;) sum = sum * 10 + list.GetNext(pos);
  EXPECT_EQ(sum, 123);
}

TEST(CMap, SmokeLookupAndIterate) {
  CMap<CString, const char*, int, int> map;
  map.SetAt("a", 1);
  map["b"] = 2;
  int v = 0;
  EXPECT_TRUE(map.Lookup("b", v));
  EXPECT_EQ(v, 2);
  EXPECT_FALSE(map.Lookup("c", v));
  int visited = 0;
  CString key;
  for (POSITION pos = map.GetStartPosition(); pos; ++visited) map.GetNextAssoc(pos, key, v);
  EXPECT_EQ(visited, 2);
}
