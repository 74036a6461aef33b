// Clipping cost against input size: pairs of overlapping polygons of n vertices each, circles
// whose vertices are jittered by a fraction of the edge length (so the boundary stays simple),
// for every operation; with the polyclipping library installed, the same inputs through it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"

#ifdef ZYRBASE_HAVE_POLYCLIPPING
#include <polyclipping/clipper.hpp>
#endif

namespace {

std::vector<kpc_vertex> jittered(double cx, double cy, int n, unsigned seed) {
  std::mt19937 rng(seed);
  const double edge = 2 * M_PI * 100 / n;
  std::uniform_real_distribution<double> jitter(-0.3 * edge, 0.3 * edge);
  std::vector<kpc_vertex> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    const double r = 100 + jitter(rng);
    v[static_cast<size_t>(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
  }
  return v;
}

struct Pair {
  kpc_polygon subject, clip;
  explicit Pair(int n) {
    for (auto [p, cx, seed] : {std::tuple{&subject, 0.0, 1u}, std::tuple{&clip, 60.0, 2u}}) {
      std::vector<kpc_vertex> v = jittered(cx, 0, n, seed);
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
  const kpc_op op = static_cast<kpc_op>(state.range(0));
  Pair pair(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    kpc_polygon result;
    kpc_clip_polygons(op, &pair.subject, &pair.clip, &result);
    benchmark::DoNotOptimize(result.num_contours);
    kpc_release_polygon(&result);
  }
  state.SetComplexityN(state.range(1));
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int op = 0; op < 4; ++op)
    for (int n : {100, 1000, 10000, 100000}) b->Args({op, n});
  b->ArgNames({"op", "n"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_KpcClip)->Apply(sizes);

#ifdef ZYRBASE_HAVE_POLYCLIPPING
void BM_Polyclipping(benchmark::State& state) {
  static const ClipperLib::ClipType types[] = {ClipperLib::ctDifference, ClipperLib::ctIntersection,
                                               ClipperLib::ctXor, ClipperLib::ctUnion};
  const int n = static_cast<int>(state.range(1));
  auto path = [&](double cx, unsigned seed) {
    ClipperLib::Path p;
    for (const kpc_vertex& v : jittered(cx, 0, n, seed))
      p.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(v.x * 1e6), static_cast<ClipperLib::cInt>(v.y * 1e6)));
    return p;
  };
  const ClipperLib::Path s = path(0, 1), c = path(60, 2);
  for (auto _ : state) {
    ClipperLib::Clipper clipper;
    clipper.AddPath(s, ClipperLib::ptSubject, true);
    clipper.AddPath(c, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(types[state.range(0)], out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    benchmark::DoNotOptimize(out.size());
  }
}
BENCHMARK(BM_Polyclipping)->Apply(sizes);
#endif

}  // namespace
