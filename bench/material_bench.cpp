// Material database lookups in N and mm: steel of the first and the last grade of the list,
// concrete and rebar grades, and rebar sizes by bar name and by key (first and last size of the
// default family). Each must serve hosts that look grades and sizes up in loops, whatever their
// place in the list.
#include <benchmark/benchmark.h>

#include "zyrbase/material/ZyrMatlDB.h"

namespace {

// One database built in N and mm, with N and mm as the host's unit.
CZyrMatlDB& database() {
  static CZyrMatlDB db;
  static const bool bBuilt = (db.Initialize(), true);
  (void)bBuilt;
  return db;
}

void steelLookup(benchmark::State& state, const char* code, const char* name) {
  CZyrMatlDB& db = database();
  CString strCode(code), strName(name);
  T_ZYR_MATL_STEEL v;
  if (!db.GetSteelData(strCode, strName, v, 0)) state.SkipWithError("grade not found");
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.GetSteelData(strCode, strName, v, 0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GetSteelData_FirstGrade(benchmark::State& state) { steelLookup(state, "KS(S)", "SS41"); }
BENCHMARK(BM_GetSteelData_FirstGrade);

void BM_GetSteelData_LastGrade(benchmark::State& state) { steelLookup(state, "UNI(S)", "FeG520"); }
BENCHMARK(BM_GetSteelData_LastGrade);

void BM_GetConcreteData(benchmark::State& state) {
  CZyrMatlDB& db = database();
  CString code("CNS(RC)"), name("C420");
  T_ZYR_MATL_CONCRETE v;
  if (!db.GetConcreteData(code, name, v, 0)) state.SkipWithError("grade not found");
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.GetConcreteData(code, name, v, 0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetConcreteData);

void BM_GetRebarData(benchmark::State& state) {
  CZyrMatlDB& db = database();
  CString code("UNI(RC)"), name("FeB44k");
  T_ZYR_MATL_REBAR v;
  if (!db.GetRebarData(code, name, v)) state.SkipWithError("grade not found");
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.GetRebarData(code, name, v));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetRebarData);

// Rebar sizes of the default family (KS and JIS, N and mm).
void BM_GetRebarSize_ByName(benchmark::State& state, const char* name) {
  const CZyrMatlDB& db = database();
  const CString strName(name);
  if (db.Get_RebarData(strName).nOrb == 0) state.SkipWithError("size not found");
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.Get_RebarData(strName));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_GetRebarSize_ByName, first_D6, "D6");
BENCHMARK_CAPTURE(BM_GetRebarSize_ByName, last_D57, "D57");

void BM_GetRebarSize_ByKey(benchmark::State& state) {
  const CZyrMatlDB& db = database();
  const int nKey = static_cast<int>(state.range(0));
  if (db.Get_RebarData(nKey).nOrb == 0) state.SkipWithError("size not found");
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.Get_RebarData(nKey));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetRebarSize_ByKey)->Arg(1)->Arg(15);

}  // namespace
