// Planar-area meshing end to end: CAutoMesh_PlanarArea::AutoMesh_PlanarArea (seeding, domains,
// meshing every domain, collecting) and then CBaseMeshTool::Merge2DMesh of the shared boundary
// nodes, on an H outline with a hole in its web (one domain) and on a 10 × 10 grid of square
// domains, at about 10^4, 10^5 and 10^6 triangles and quad-dominant elements. Counters:
// elements, nodes after the merge, elements per second of the whole run, the run's and the
// merge's seconds and the merge's share of the two. The same areas for a separate mesher are
// written by bench/gmsh_automesh_peer.sh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "tests/support/PlanarAreas.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"
#include "zyrbase/mesh/BaseMeshTool.h"

namespace {

using Clock = std::chrono::steady_clock;

// Element size for about `elements` elements over the area: equilateral triangles of side h
// (area 0.433 h^2), or quadrilaterals of side h.
double sizeFor(double area, double elements, int elemType) {
  return std::sqrt(area / (elements * (elemType == 2 ? 0.433 : 1.0)));
}

void run(benchmark::State& state, bool grid) {
  const double target = static_cast<double>(state.range(0));
  const int elemType = static_cast<int>(state.range(1));
  zyrtest::PlanarLines lines;
  double area = 0.0;
  if (grid) {
    zyrtest::addSquareGrid(lines, 10, 10.0);
    area = 100.0 * 100.0;
  } else {
    zyrtest::addHWithHole(lines);
    area = zyrtest::kHWithHoleArea;
  }
  const AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(elemType, 2, sizeFor(area, target, elemType));

  double runSeconds = 0, mergeSeconds = 0;
  int elements = 0, nodes = 0, answer = 0;
  for (auto _ : state) {
    CAutoMesh_PlanarArea mesher;
    CArray<T_POINT3D, T_POINT3D&> points;
    CArray<int, int> counts;
    CArray<double, double&> marks;
    CArray<CMeshOutline*, CMeshOutline*> outlines;
    double minSize = 0;
    const auto t0 = Clock::now();
    answer = mesher.AutoMesh_PlanarArea(lines, points, args, 0, 0, counts, minSize, marks, outlines);
    const auto t1 = Clock::now();
    CMeshIndexMap merged, moved;
    CBaseMeshTool::Merge2DMesh(mesher.AllNodes(), mesher.AllElems(), merged, moved, 1e-6 * args.dElemSize, 0);
    const auto t2 = Clock::now();
    runSeconds += std::chrono::duration<double>(t1 - t0).count();
    mergeSeconds += std::chrono::duration<double>(t2 - t1).count();
    elements = mesher.AllElems().GetSize();
    nodes = mesher.AllNodes().GetSize();
    zyrtest::deleteOutlines(outlines);
  }
  if (answer < 0) state.SkipWithError("the run failed");
  const double iterations = static_cast<double>(state.iterations());
  state.counters["elements"] = elements;
  state.counters["nodes"] = nodes;
  state.counters["elem_per_s"] = elements / ((runSeconds + mergeSeconds) / iterations);
  state.counters["run_s"] = runSeconds / iterations;
  state.counters["merge_s"] = mergeSeconds / iterations;
  state.counters["merge_share"] = mergeSeconds / (runSeconds + mergeSeconds);
}

void BM_HWithHole(benchmark::State& state) { run(state, false); }
void BM_SquareGrid(benchmark::State& state) { run(state, true); }

void sizes(benchmark::internal::Benchmark* b, bool quadDominantMillion) {
  for (int type : {2, 1})
    for (int n : {10000, 100000, 1000000})
      if (type == 2 || n < 1000000 || quadDominantMillion) b->Args({n, type});
  b->ArgNames({"elements", "type"})->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

// The quad-dominant stages grow faster than linearly on the H's one large domain: its 10^6 case
// is left out so that a run of the whole program stays within minutes.
BENCHMARK(BM_HWithHole)->Apply([](benchmark::internal::Benchmark* b) { sizes(b, false); });
BENCHMARK(BM_SquareGrid)->Apply([](benchmark::internal::Benchmark* b) { sizes(b, true); });
