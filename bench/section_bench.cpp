// Regular section properties through the facade: an H by shape code and by shape index, and
// one typical section of every other code with a calculator, by index; beside them the
// hand-written closed forms of the same figures where the bench has one.
#include <benchmark/benchmark.h>

#include "zyrbase/section/ZyrBase_Tool.h"
#include "section_closed_forms.h"

namespace {

// The three H benchmarks share these dimensions, so their times by code, by index and by closed
// form compare the same section.
const double kH[8] = {400, 200, 8, 13, 0, 0, 16, 0};

void BM_CalcSectRegular_H_ByCode(benchmark::State& state) {
  // Code and option strings are built before the loop; only the work done with them inside the
  // call is timed.
  const CString code("H");
  const CString option;
  ZYR_SECT_STIFFNESS s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CZyrBase_Tool::Calc_SectRegular(code, kH, s, option));
    // The results go to s by reference and are never read here. ClobberMemory makes the compiler
    // assume that memory is read, so the writes to s have to be carried out.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcSectRegular_H_ByCode);

void BM_CalcSectRegular_H_ByIndex(benchmark::State& state) {
  const CString option;
  ZYR_SECT_STIFFNESS s;
  for (auto _ : state) {
    // Index 2 selects the H; kTypical leaves that index out because it is covered here.
    benchmark::DoNotOptimize(CZyrBase_Tool::Calc_SectRegular(2, kH, s, option));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcSectRegular_H_ByIndex);

void BM_ClosedForm_H(benchmark::State& state) {
  ZYR_SECT_STIFFNESS s;
  for (auto _ : state) {
    const double* dims = kH;
    benchmark::DoNotOptimize(dims);  // no folding of the constant dimensions
    closed_form::h(dims, s);
    // If the closed form is inlined, the compiler can see that s is unused. Passing s itself makes
    // its contents observable, which ClobberMemory alone does not do for a local whose address
    // never escapes.
    benchmark::DoNotOptimize(s);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClosedForm_H);

// One section of each code, with its option string (the cold-formed channel's count).
struct Typical {
  const char* name;
  // This is the shape index handed to Calc_SectRegular, not the row's place in the table: T is row
  // 2 with index 3, and CB is row 17 with index 24.
  int index;
  double dims[8];
  const char* option;
  // May be null; BM_ClosedForm_Code then skips the row.
  void (*closed)(const double*, ZYR_SECT_STIFFNESS&);  // hand-written closed form, if any
};

// The benchmark argument is the row's position, so inserting or reordering rows changes which
// section an argument in the results refers to.
const Typical kTypical[] = {
    {"L", 0, {100, 100, 10, 0, 0, 0, 0, 0}, "", closed_form::l},
    {"C", 1, {300, 90, 9, 13, 0, 0, 0, 0}, "", closed_form::c},
    {"T", 3, {200, 200, 8, 12, 0, 0, 0, 0}, "", closed_form::t},
    {"B", 4, {400, 300, 12, 16, 0, 0, 0, 0}, "", closed_form::b},
    {"P", 5, {406.4, 12.7, 0, 0, 0, 0, 0, 0}, "", closed_form::p},
    {"SR", 6, {100, 0, 0, 0, 0, 0, 0, 0}, "", closed_form::sr},
    {"SB", 7, {300, 200, 0, 0, 0, 0, 0, 0}, "", closed_form::sb},
    {"2L", 8, {100, 100, 10, 0, 10, 0, 0, 0}, "", closed_form::two_l},
    {"2C", 9, {300, 90, 9, 13, 10, 0, 0, 0}, "", closed_form::two_c},
    {"CC", 10, {200, 75, 3.2, 4, 20, 0, 0, 0}, "2I", closed_form::cc_toes},
    {"URIB", 11, {260, 320, 200, 8, 40, 0, 0, 0}, "", closed_form::urib},
    {"OCT", 12, {400, 400, 50, 50, 12, 0, 0, 0}, "", closed_form::oct},
    {"SOCT", 13, {400, 400, 50, 50, 0, 0, 0, 0}, "", closed_form::soct},
    {"TRK", 14, {300, 600, 12, 0, 0, 0, 0, 0}, "", closed_form::trk},
    {"STRK", 15, {300, 600, 0, 0, 0, 0, 0, 0}, "", closed_form::strk},
    {"HTRK", 16, {300, 400, 0, 0, 0, 0, 0, 0}, "", closed_form::htrk},
    {"CL", 17, {100, 100, 10, 0, 10, 0, 0, 0}, "", closed_form::cl},
    {"CB", 24, {300, 200, 6, 12, 0, 0, 0, 0}, "", closed_form::cb},
};

void BM_CalcSectRegular_Code(benchmark::State& state) {
  const Typical& t = kTypical[state.range(0)];
  state.SetLabel(t.name);
  const CString option(t.option);
  ZYR_SECT_STIFFNESS s;
  // An untimed trial call: a refused section ends as an error with no iterations run.
  if (!CZyrBase_Tool::Calc_SectRegular(t.index, t.dims, s, option)) state.SkipWithError("refused");
  for (auto _ : state) {
    benchmark::DoNotOptimize(CZyrBase_Tool::Calc_SectRegular(t.index, t.dims, s, option));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
// DenseRange includes both ends, hence the minus one: 18 rows give the arguments 0 to 17. Added
// rows are picked up without a change here.
BENCHMARK(BM_CalcSectRegular_Code)->DenseRange(0, int(sizeof(kTypical) / sizeof(kTypical[0])) - 1);

void BM_ClosedForm_Code(benchmark::State& state) {
  const Typical& t = kTypical[state.range(0)];
  state.SetLabel(t.name);
  // Without the early return a null pointer would remain for the call below.
  if (!t.closed) {
    state.SkipWithError("no closed form");
    return;
  }
  ZYR_SECT_STIFFNESS s;
  for (auto _ : state) {
    const double* dims = t.dims;
    benchmark::DoNotOptimize(dims);
    // The call goes through a function pointer, so its cost is part of the time, whereas
    // BM_ClosedForm_H names its function directly.
    t.closed(dims, s);
    benchmark::DoNotOptimize(s);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
// The same range as BM_CalcSectRegular_Code, so equal arguments in the two benchmarks mean the
// same section.
BENCHMARK(BM_ClosedForm_Code)->DenseRange(0, int(sizeof(kTypical) / sizeof(kTypical[0])) - 1);

}  // namespace
