// Clipping cost against input size: pairs of overlapping polygons of n vertices each, for
// every operation and three kinds of input:
//  - smooth: circles whose vertices are jittered radially by a fraction of the edge length
//    (the boundary stays simple);
//  - crossing: the same circles with each vertex's angle jittered by up to 1.5 steps, so
//    neighbouring edges cross (of the order of n self-crossings);
//  - star: vertices alternating between two radii (n spikes), up to 10^4 vertices: every
//    spike crosses a scan line through the middle, so the active edges number O(n) and any
//    scan-beam clipper takes O(n^2) there.
// Each run reports its heap allocations per clip (counter "allocs"). With the polyclipping
// library installed, the same inputs (scaled by 1e6 to integers) go through it too.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <tuple>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"

#ifdef ZYRBASE_HAVE_POLYCLIPPING
#include <polyclipping/clipper.hpp>
#endif

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Counts every allocation of the program, the library's included. (GCC takes the free of a
// pointer from this operator new for a mismatch.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

enum Kind { kSmooth = 0, kCrossing = 1, kStar = 2 };

std::vector<kpc_vertex> makeContour(int kind, double cx, double cy, int n, unsigned seed) {
  std::mt19937 rng(seed);
  const double step = 2 * M_PI / n;
  const double edge = 100 * step;
  std::uniform_real_distribution<double> radial(-0.3 * edge, 0.3 * edge);
  std::uniform_real_distribution<double> angular(-1.5 * step, 1.5 * step);
  std::vector<kpc_vertex> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    double a = step * i, r = 100;
    if (kind == kSmooth) r += radial(rng);
    if (kind == kCrossing) a += angular(rng);
    if (kind == kStar) r = (i % 2) ? 100 : 80;
    v[static_cast<size_t>(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
  }
  return v;
}

struct Pair {
  kpc_polygon subject, clip;
  Pair(int kind, int n) {
    for (auto [p, cx, seed] : {std::tuple{&subject, 0.0, 1u}, std::tuple{&clip, 60.0, 2u}}) {
      std::vector<kpc_vertex> v = makeContour(kind, cx, 0, n, seed);
      kpc_vertex_list c;
      c.num_vertices = n;
      c.vertex = v.data();
      kpc_append_contour(p, &c, 0);
      c.vertex = nullptr;
    }
  }
  ~Pair() {
    kpc_release_polygon(&subject);
    kpc_release_polygon(&clip);
  }
};

void BM_KpcClip(benchmark::State& state) {
  const kpc_op op = static_cast<kpc_op>(state.range(1));
  Pair pair(static_cast<int>(state.range(0)), static_cast<int>(state.range(2)));
  const long long before = gAllocations;
  for (auto _ : state) {
    kpc_polygon result;
    kpc_clip_polygons(op, &pair.subject, &pair.clip, &result);
    benchmark::DoNotOptimize(result.num_contours);
    kpc_release_polygon(&result);
  }
  state.counters["allocs"] = double(gAllocations - before) / double(state.iterations());
  state.SetComplexityN(state.range(2));
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int kind = 0; kind < 3; ++kind)
    for (int op = 0; op < 4; ++op)
      for (int n : {100, 1000, 10000, 100000})
        if (kind != kStar || n <= 10000) b->Args({kind, op, n});
  b->ArgNames({"kind", "op", "n"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_KpcClip)->Apply(sizes);

#ifdef ZYRBASE_HAVE_POLYCLIPPING
void BM_Polyclipping(benchmark::State& state) {
  static const ClipperLib::ClipType types[] = {ClipperLib::ctDifference, ClipperLib::ctIntersection,
                                               ClipperLib::ctXor, ClipperLib::ctUnion};
  const int kind = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(2));
  auto path = [&](double cx, unsigned seed) {
    ClipperLib::Path p;
    for (const kpc_vertex& v : makeContour(kind, cx, 0, n, seed))
      p.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(v.x * 1e6), static_cast<ClipperLib::cInt>(v.y * 1e6)));
    return p;
  };
  const ClipperLib::Path s = path(0, 1), c = path(60, 2);
  const long long before = gAllocations;
  for (auto _ : state) {
    ClipperLib::Clipper clipper;
    clipper.AddPath(s, ClipperLib::ptSubject, true);
    clipper.AddPath(c, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(types[state.range(1)], out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    benchmark::DoNotOptimize(out.size());
  }
  state.counters["allocs"] = double(gAllocations - before) / double(state.iterations());
}
BENCHMARK(BM_Polyclipping)->Apply(sizes);
#endif

}  // namespace
