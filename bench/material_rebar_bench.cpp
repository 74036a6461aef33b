// Rebar sizes of the material database by bar name and by key, in N and mm: the first and the
// last size of the default family (the name lookup walks the family's name table in place).
#include <benchmark/benchmark.h>

#include "zyrbase/material/ZyrMatlDB.h"

namespace {

const CZyrMatlDB& database() {
  static CZyrMatlDB* db = [] {
    auto* d = new CZyrMatlDB;
    d->Initialize();
    return d;
  }();
  return *db;
}

void BM_GetRebarData_ByName(benchmark::State& state, const char* name) {
  const CZyrMatlDB& db = database();
  const CString strName(name);
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.Get_RebarData(strName));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_GetRebarData_ByName, first_D6, "D6");
BENCHMARK_CAPTURE(BM_GetRebarData_ByName, last_D57, "D57");

void BM_GetRebarData_ByKey(benchmark::State& state) {
  const CZyrMatlDB& db = database();
  const int nKey = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.Get_RebarData(nKey));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetRebarData_ByKey)->Arg(1)->Arg(15);

}  // namespace
