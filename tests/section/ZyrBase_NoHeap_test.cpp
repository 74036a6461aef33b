// The H property path allocates nothing on the heap: this binary counts every global
// operator new, the library's included.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"
#include "zyrbase/section/ZyrBase_Tool.h"

using zyrtest::g_allocations;

TEST(SectNoHeap, CountingWorks) {
  const long before = g_allocations;
  CString longText("a text far longer than any small-string buffer can hold");
  EXPECT_GT(g_allocations, before);
}

TEST(SectNoHeap, HSectionByCodeAndByIndex) {
  const double dims[8] = {400, 200, 8, 13, 0, 0, 16, 0};
  const CString code("H");
  const CString option;
  ZYR_SECT_STIFFNESS s;
  const long before = g_allocations;
  const int byCode = CZyrBase_Tool::Calc_SectRegular(code, dims, s, option);
  const int byIndex = CZyrBase_Tool::Calc_SectRegular(2, dims, s, option);
  const long after = g_allocations;
  EXPECT_EQ(byCode, 1);
  EXPECT_EQ(byIndex, 1);
  EXPECT_EQ(after - before, 0);
}
