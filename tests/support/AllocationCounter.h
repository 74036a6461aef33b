// Counts every global operator new of a test binary, the library's included (it binds to
// these replacements). Include this header in exactly one source file of a binary.
#pragma once

#include <cstdlib>
#include <new>

namespace zyrtest {
inline long g_allocations = 0;

inline void* countedAlloc(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace zyrtest

void* operator new(std::size_t size) { return zyrtest::countedAlloc(size); }
void* operator new[](std::size_t size) { return zyrtest::countedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++zyrtest::g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++zyrtest::g_allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
