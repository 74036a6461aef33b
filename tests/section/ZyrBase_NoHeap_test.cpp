// The H property path allocates nothing on the heap: this binary counts every global
// operator new, the library's included (it binds to these definitions).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "zyrbase/section/ZyrBase_Tool.h"

namespace {
long g_allocations = 0;

void* countedAlloc(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
