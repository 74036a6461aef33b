// Growth of the distance-sorted list: insertion (random and ascending distances), range
// search and removal by key (distinct and tied distances) over 10^3 to 10^6 entries.
// Per-operation times should grow with log n.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <memory>
#include <random>
#include <vector>

#include "zyrbase/math/distsortedlist.h"

namespace {

std::vector<double> randomDistances(size_t n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> dist(0.0, 1e6);
  std::vector<double> out(n);
  for (double& d : out) d = dist(rng);
  return out;
}

// n insertions per iteration; time per insertion through items/s.
void BM_InsertRandom(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  const std::vector<double> dists = randomDistances(n, 1);
  for (auto _ : state) {
    CDistSortedList list;
    for (size_t i = 0; i < n; ++i) list.Insert(unsigned(i), dists[i]);
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}

// Ascending distances: the order that degenerates an unbalanced tree into a chain.
void BM_InsertAscending(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  for (auto _ : state) {
    CDistSortedList list;
    for (size_t i = 0; i < n; ++i) list.Insert(unsigned(i), double(i));
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}

// Narrow range searches (about one entry each) in a list of n random entries.
void BM_RangeSearch(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  const std::vector<double> dists = randomDistances(n, 2);
  CDistSortedList list;
  for (size_t i = 0; i < n; ++i) list.Insert(unsigned(i), dists[i]);
  const std::vector<double> probes = randomDistances(4096, 3);
  const double tol = 0.5e6 / double(n);
  CArray<unsigned int, unsigned int> keys;
  size_t at = 0;
  for (auto _ : state) {
    keys.RemoveAll();
    list.FindSameDistNodeList(probes[at++ & 4095], tol, keys, nullptr);
    benchmark::DoNotOptimize(keys.GetSize());
  }
  state.SetItemsProcessed(state.iterations());
}

// Fills a list (untimed) with n entries, then removes every one by its key in random order;
// time per removal through items/s. Tied: the distances take only ten values, and each
// removal names its entry's distance.
void removeAll(benchmark::State& state, bool tied) {
  const size_t n = size_t(state.range(0));
  std::vector<double> dists = randomDistances(n, 4);
  if (tied)
    for (double& d : dists) d = double(int(d) % 10);
  std::vector<unsigned> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::shuffle(order.begin(), order.end(), std::mt19937_64(5));
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<CDistSortedList>();
    for (size_t i = 0; i < n; ++i) list->Insert(unsigned(i), dists[i]);
    state.ResumeTiming();
    double sum = 0.0;
    if (tied)
      for (unsigned key : order) sum += list->Delete(key, dists[key]);
    else
      for (unsigned key : order) sum += list->Delete(key);
    benchmark::DoNotOptimize(sum);
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}

void BM_DeleteByKey(benchmark::State& state) { removeAll(state, false); }
void BM_DeleteByKeyTied(benchmark::State& state) { removeAll(state, true); }

}  // namespace

BENCHMARK(BM_DeleteByKey)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteByKeyTied)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRandom)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAscending)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeSearch)->RangeMultiplier(10)->Range(1000, 1000000);
