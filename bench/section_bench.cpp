// Regular section properties of an H through the facade, by shape code and by shape index.
#include <benchmark/benchmark.h>

#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

const double kH[8] = {400, 200, 8, 13, 0, 0, 16, 0};

void BM_CalcSectRegular_H_ByCode(benchmark::State& state) {
  const CString code("H");
  const CString option;
  ZYR_SECT_STIFFNESS s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CZyrBase_Tool::Calc_SectRegular(code, kH, s, option));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcSectRegular_H_ByCode);

void BM_CalcSectRegular_H_ByIndex(benchmark::State& state) {
  const CString option;
  ZYR_SECT_STIFFNESS s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CZyrBase_Tool::Calc_SectRegular(2, kH, s, option));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcSectRegular_H_ByIndex);

}  // namespace
