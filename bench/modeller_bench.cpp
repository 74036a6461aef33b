// The modeller's point search, FindPointAt, on documents of 10^3 to 10^5 random points: the
// time per query should stay flat as the document grows (a grid lookup, not a scan).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// n points spread over a square whose side grows with sqrt(n), so the density stays the same;
// queries alternate between existing points (hits) and random positions (mostly misses).
void BM_FindPointAt(benchmark::State& state) {
  const int n = int(state.range(0));
  const double side = 10.0 * std::sqrt(double(n));
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> coord(0.0, side);
  Section_Modeler doc(0.001);
  for (int i = 0; i < n; ++i) {
    Point p;
    p.id = doc.NextPointId();
    p.x = coord(rng);
    p.y = coord(rng);
    doc.AddEntity(p);
  }
  std::vector<double> probes;
  for (int i = 0; i < 4096; ++i) {
    if (i % 2) {
      const Point* p = doc.GetPoint(1 + int(rng() % unsigned(n)));
      probes.insert(probes.end(), {p->x + 0.0004, p->y - 0.0003});
    } else {
      probes.insert(probes.end(), {coord(rng), coord(rng)});
    }
  }
  size_t at = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.FindPointAt(&probes[at]));
    at = (at + 2) & 8191;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_FindPointAt)->Arg(1000)->Arg(10000)->Arg(100000);
