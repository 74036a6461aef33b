// Regular section outlines through the facade, as a host drawing sections in a loop calls them:
// a filleted H (one polygon of 76 vertices) and a pipe (two circles of 72, 144 vertices).
#include <benchmark/benchmark.h>

#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

const double kH[8] = {400, 200, 8, 13, 0, 0, 16, 5};
const double kPipe[8] = {300, 10, 0, 0, 0, 0, 0, 0};

void drawOutline(benchmark::State& state, const char* code, const double* dims, int vertices) {
  const CString shape(code);
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> out, in;
  double pos[6];
  for (auto _ : state) {
    benchmark::DoNotOptimize(CZyrBase_Tool::Get_SectionPolygonData(shape, dims, out, in, pos, 0.0, 0.0, 0, 1));
    benchmark::ClobberMemory();
  }
  int drawn = 0;
  for (int i = 0; i < out.GetSize(); ++i) drawn += out[i].arVertex.GetSize();
  for (int i = 0; i < in.GetSize(); ++i) drawn += in[i].arVertex.GetSize();
  if (drawn != vertices) state.SkipWithError("unexpected vertex count");
  state.SetItemsProcessed(state.iterations());
}

void BM_Outline_FilletedH(benchmark::State& state) { drawOutline(state, "H", kH, 76); }
BENCHMARK(BM_Outline_FilletedH);

void BM_Outline_Pipe(benchmark::State& state) { drawOutline(state, "P", kPipe, 144); }
BENCHMARK(BM_Outline_Pipe);

}  // namespace
