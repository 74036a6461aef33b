// Counts every global operator new of a test binary, the library's included (it binds to the
// replacements). Not part of the support library: a folder that counts compiles
// AllocationCounter.cpp into its binary (tests.cmake), the others keep the standard allocator.
#pragma once

namespace zyrtest {

// Number of operator new calls (every form) since the program started.
long AllocationCount();

}  // namespace zyrtest
