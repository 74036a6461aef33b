// Counts every global operator new of a test binary, the library's included (it binds to the
// replacements), and can make one of them fail. Not part of the support library: a folder that
// counts or fails allocations compiles AllocationCounter.cpp into its binary (tests.cmake), the
// others keep the standard allocator.
#pragma once

#include <functional>

namespace zyrtest {

// Number of operator new calls (every form) since the program started.
long AllocationCount();

// Makes the k-th throwing operator new from now on (k = 0: the next one) throw std::bad_alloc,
// once; a negative k makes none fail. The forms that answer null are counted but never failed:
// their callers go on without the memory, so an attempt would not show where it failed.
void FailAllocationAfter(long k);

// Runs op with its k-th allocation failing for k = 0, 1, ... until it runs through; cleanUp runs
// after every attempt. Answers the number of attempts that failed.
int FailEachAllocation(const std::function<void()>& op, const std::function<void()>& cleanUp);

}  // namespace zyrtest
