// Ownership of the distance-sorted list's tree and key index when an allocation fails part way:
// each operation is run with its k-th allocation failing, for every k until it completes. The
// sanitizer build reports what a path leaks or releases twice. The binary's operator new is the
// support allocator, told to fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "tests/support/AllocationCounter.h"
#include "zyrbase/math/distsortedlist.h"

TEST(DistSortedListOwnership, OperationsWhoseAllocationFails) {
  CDistSortedList list;
  for (unsigned int k = 0; k < 40; ++k) list.Insert(k % 7, 0.25 * (k % 9));
  EXPECT_GT(zyrtest::FailEachAllocation([&] { list.Insert(3, 1.5); }, [] {}), 0);
  EXPECT_GT(zyrtest::FailEachAllocation([&] { CDistSortedList copy(list); }, [] {}), 3);
  CDistSortedList target;
  target.Insert(1, 2.0);
  EXPECT_GT(zyrtest::FailEachAllocation([&] { target = list; }, [] {}), 3);
  EXPECT_EQ(target.GetCount(), list.GetCount());
  CArray<unsigned int, unsigned int> keys;
  CArray<double, double> dists;
  for (unsigned int k = 0; k < 30; ++k) {
    keys.Add(k);
    dists.Add(30.0 - k);
  }
  EXPECT_GT(zyrtest::FailEachAllocation([&] { target.InsertSortedList(keys, dists); }, [] {}), 3);
  EXPECT_EQ(target.GetCount(), 30);
  EXPECT_EQ(zyrtest::FailEachAllocation(
                [&] {
                  for (unsigned int k = 0; k < 30; k += 2) target.Delete(k);
                },
                [] {}),
            0);
}
