// Ownership of the distance-sorted list's tree and key index when an allocation fails part way:
// each operation is run with its k-th allocation failing, for every k until it completes. The
// sanitizer build reports what a path leaks or releases twice. This binary's operator new is
// replaced by one that can be told to fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "zyrbase/math/distsortedlist.h"

namespace {

// Allocations left before the one that fails; negative: none fails.
long g_allocationsLeft = -1;

void* allocate(std::size_t size) {
  if (g_allocationsLeft >= 0 && g_allocationsLeft-- == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// The forms that answer null are not failed: their callers (the temporary buffer of a stable
// sort) go on without the memory, and the sweep would stop there.
void* allocateNoThrow(std::size_t size) noexcept { return std::malloc(size ? size : 1); }

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Runs op with its k-th allocation failing for k = 0, 1, ... until it runs through; cleanUp
// runs after every attempt. Answers the number of attempts that failed.
int failEachAllocation(const std::function<void()>& op, const std::function<void()>& cleanUp) {
  for (long k = 0;; ++k) {
    bool failed = false;
    g_allocationsLeft = k;
    try {
      op();
    } catch (const std::bad_alloc&) {
      failed = true;
    }
    g_allocationsLeft = -1;
    cleanUp();
    if (!failed) return static_cast<int>(k);
  }
}

}  // namespace

TEST(DistSortedListOwnership, OperationsWhoseAllocationFails) {
  CDistSortedList list;
  for (unsigned int k = 0; k < 40; ++k) list.Insert(k % 7, 0.25 * (k % 9));
  EXPECT_GT(failEachAllocation([&] { list.Insert(3, 1.5); }, [] {}), 0);
  EXPECT_GT(failEachAllocation([&] { CDistSortedList copy(list); }, [] {}), 3);
  CDistSortedList target;
  target.Insert(1, 2.0);
  EXPECT_GT(failEachAllocation([&] { target = list; }, [] {}), 3);
  EXPECT_EQ(target.GetCount(), list.GetCount());
  CArray<unsigned int, unsigned int> keys;
  CArray<double, double> dists;
  for (unsigned int k = 0; k < 30; ++k) {
    keys.Add(k);
    dists.Add(30.0 - k);
  }
  EXPECT_GT(failEachAllocation([&] { target.InsertSortedList(keys, dists); }, [] {}), 3);
  EXPECT_EQ(target.GetCount(), 30);
  EXPECT_EQ(failEachAllocation(
                [&] {
                  for (unsigned int k = 0; k < 30; k += 2) target.Delete(k);
                },
                [] {}),
            0);
}
