// Replacements of the global operator new and delete that count the allocations and can fail one.
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because the concurrency tests share a binary with the counting tests.
std::atomic<long> g_allocations{0};
std::atomic<long> g_allocationsLeft{-1};  // throwing allocations left before the one that fails; negative: none

void* countedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_allocationsLeft.load(std::memory_order_relaxed) >= 0 &&
      g_allocationsLeft.fetch_sub(1, std::memory_order_relaxed) == 0)
    throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* countedAllocNoThrow(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
}  // namespace

long zyrtest::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void zyrtest::FailAllocationAfter(long k) { g_allocationsLeft.store(k < 0 ? -1 : k, std::memory_order_relaxed); }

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
