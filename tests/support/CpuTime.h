// Processor time of this process, for the tests that bound the growth of work with its size. A
// loaded machine stretches wall time many times over (tests run side by side, other builds), while
// the processor time the work itself takes changes little.
#pragma once

#include <ctime>

namespace zyrtest {

inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

}  // namespace zyrtest
