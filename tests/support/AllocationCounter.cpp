// Replacements of the global operator new and delete that count the allocations and can fail one.
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
long g_allocations = 0;
long g_allocationsLeft = -1;  // throwing allocations left before the one that fails; negative: none

void* countedAlloc(std::size_t size) {
  ++g_allocations;
  if (g_allocationsLeft >= 0 && g_allocationsLeft-- == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* countedAllocNoThrow(std::size_t size) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

long zyrtest::AllocationCount() { return g_allocations; }

void zyrtest::FailAllocationAfter(long k) { g_allocationsLeft = k < 0 ? -1 : k; }

int zyrtest::FailEachAllocation(const std::function<void()>& op, const std::function<void()>& cleanUp) {
  for (long k = 0;; ++k) {
    bool failed = false;
    FailAllocationAfter(k);
    try {
      op();
    } catch (const std::bad_alloc&) {
      failed = true;
    }
    FailAllocationAfter(-1);
    cleanUp();
    if (!failed) return static_cast<int>(k);
  }
}

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocNoThrow(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
