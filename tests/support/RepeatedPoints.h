// Outlines with repeated points, as hosts hand them over: the same ring with a vertex given twice
// or three times in a row (first, second, middle and last vertex), with its first vertex repeated
// at the end, and with a doubled middle vertex and the closing repeat at once. Each variant keeps,
// for every vertex, its index in the ring it came from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zyrtest {

template <class P>
struct RepeatedPointVariant {
  std::string name;
  std::vector<P> ring;
  std::vector<size_t> source;  // index of each vertex in the clean ring
};

template <class P>
std::vector<RepeatedPointVariant<P>> RepeatedPointVariants(const std::vector<P>& r) {
  const size_t n = r.size();
  // The ring with vertex k followed by `copies` copies of it (k = n: none) and, when `closed`,
  // its first vertex again at the end.
  auto variant = [&](const char* name, size_t k, int copies, bool closed) {
    RepeatedPointVariant<P> v{name, {}, {}};
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c <= (i == k ? copies : 0); ++c) {
        v.ring.push_back(r[i]);
        v.source.push_back(i);
      }
    if (closed) {
      v.ring.push_back(r[0]);
      v.source.push_back(0);
    }
    return v;
  };
  return {variant("doubled first", 0, 1, false),       variant("doubled second", 1, 1, false),
          variant("doubled middle", n / 2, 1, false),  variant("doubled last", n - 1, 1, false),
          variant("closing vertex", n, 0, true),       variant("three equal first", 0, 2, false),
          variant("three equal middle", n / 2, 2, false), variant("three equal last", n - 1, 2, false),
          variant("doubled middle and closing", n / 2, 1, true)};
}

}  // namespace zyrtest
