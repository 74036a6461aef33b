// The containers: array growth, insertion and removal, checked access, deep copies.
#include "zyrbase/platform/CArray.h"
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
