// Regular section properties through the facade: an H by shape code and by shape index, and
// one typical section of every other code with a calculator, by index.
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

// One section of each code, with its option string (the cold-formed channel's count).
struct Typical {
  const char* name;
  int index;
  double dims[8];
  const char* option;
};

const Typical kTypical[] = {
    {"L", 0, {100, 100, 10, 0, 0, 0, 0, 0}, ""},        {"C", 1, {300, 90, 9, 13, 0, 0, 0, 0}, ""},
    {"T", 3, {200, 200, 8, 12, 0, 0, 0, 0}, ""},        {"B", 4, {400, 300, 12, 16, 0, 0, 0, 0}, ""},
    {"P", 5, {406.4, 12.7, 0, 0, 0, 0, 0, 0}, ""},      {"SR", 6, {100, 0, 0, 0, 0, 0, 0, 0}, ""},
    {"SB", 7, {300, 200, 0, 0, 0, 0, 0, 0}, ""},        {"2L", 8, {100, 100, 10, 0, 10, 0, 0, 0}, ""},
    {"2C", 9, {300, 90, 9, 13, 10, 0, 0, 0}, ""},       {"CC", 10, {200, 75, 3.2, 4, 20, 0, 0, 0}, "2I"},
    {"URIB", 11, {260, 320, 200, 8, 40, 0, 0, 0}, ""},  {"OCT", 12, {400, 400, 50, 50, 12, 0, 0, 0}, ""},
    {"SOCT", 13, {400, 400, 50, 50, 0, 0, 0, 0}, ""},   {"TRK", 14, {300, 600, 12, 0, 0, 0, 0, 0}, ""},
    {"STRK", 15, {300, 600, 0, 0, 0, 0, 0, 0}, ""},     {"HTRK", 16, {300, 400, 0, 0, 0, 0, 0, 0}, ""},
    {"CL", 17, {100, 100, 10, 0, 10, 0, 0, 0}, ""},     {"CB", 24, {300, 200, 6, 12, 0, 0, 0, 0}, ""},
};

void BM_CalcSectRegular_Code(benchmark::State& state) {
  const Typical& t = kTypical[state.range(0)];
  state.SetLabel(t.name);
  const CString option(t.option);
  ZYR_SECT_STIFFNESS s;
  if (!CZyrBase_Tool::Calc_SectRegular(t.index, t.dims, s, option)) state.SkipWithError("refused");
  for (auto _ : state) {
    benchmark::DoNotOptimize(CZyrBase_Tool::Calc_SectRegular(t.index, t.dims, s, option));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcSectRegular_Code)->DenseRange(0, int(sizeof(kTypical) / sizeof(kTypical[0])) - 1);

}  // namespace
