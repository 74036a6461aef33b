// Internal helpers of the comparators: typed access to an element passed by address, and a
// three-way comparison that never overflows.
#pragma once

namespace zyr {

template <class T>
const T& elementAt(const void* p) {
  return *static_cast<const T*>(p);
}

// -1, 0 or 1 as x is below, equal to or above y.
template <class T>
int signOfComparison(T x, T y) {
  return (x > y) - (x < y);
}

}  // namespace zyr
