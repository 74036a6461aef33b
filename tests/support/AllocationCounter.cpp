// Replacements of the global operator new and delete that count the allocations.
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Counts requests rather than live blocks: a failed request counts too, and delete never lowers
// it.
long g_allocations = 0;

void* countedAlloc(std::size_t size) {
  ++g_allocations;
  // Size 0 asks for one byte, because malloc(0) may return null, which would be thrown here as
  // bad_alloc.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

long zyrtest::AllocationCount() { return g_allocations; }

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
// Calls malloc directly instead of countedAlloc, since an exception leaving a noexcept function
// would end the program.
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
