// Quadrilateral meshing through CBaseMeshTool::gen_QuadMesh on the unit square with a circular
// hole of radius 0.2 (seed spacing and size h = 1/100, 1/300, 1/1000): quad-dominant and all
// quadrilaterals. Counters: quadrilaterals, triangles, elements per second, the smallest and
// largest quadrilateral corner and the mean deviation of the corners from 90 degrees. The
// same domains for a separate mesher are written by bench/gmsh_quad_peer.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/support/MeshDomains.h"
#include "zyrbase/mesh/BaseMeshTool.h"

namespace {

using zyrtest::MeshDomain;

void run(benchmark::State& state, const MeshDomain& d, double h, bool allQuad) {
  cm2::dense2D<double> coords;
  cm2::dense2D<unsigned int> conn;
  zyrtest::kitMatrices(d, coords, conn);
  std::vector<mesh_packet_2d::Mesh_Packet_2D::I_Node> nodes;
  std::vector<int> hard;
  std::vector<double> sizes;
  CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elements;
  int answer = 0;
  for (auto _ : state) {
    answer = CBaseMeshTool::gen_QuadMesh(nodes, hard, sizes, elements, coords, conn, h, allQuad, nullptr);
    benchmark::DoNotOptimize(elements.GetSize());
  }
  if (answer != 1) state.SkipWithError("the mesher failed");
  double smallest = 180, largest = 0, deviation = 0;
  long quads = 0, triangles = 0;
  for (int e = 0; e < elements.GetSize(); ++e) {
    if (elements[e].aNodes.GetSize() != 4) {
      ++triangles;
      continue;
    }
    ++quads;
    for (int i = 0; i < 4; ++i) {
      const double* a = nodes[elements[e].aNodes[i]].xy;
      const double* b = nodes[elements[e].aNodes[(i + 1) % 4]].xy;
      const double* c = nodes[elements[e].aNodes[(i + 3) % 4]].xy;
      const double ux = b[0] - a[0], uy = b[1] - a[1], vx = c[0] - a[0], vy = c[1] - a[1];
      const double angle = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy) * 180 / std::numbers::pi;
      smallest = std::min(smallest, angle);
      largest = std::max(largest, angle);
      deviation += std::fabs(90 - angle);
    }
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["elem_per_s"] =
      benchmark::Counter(static_cast<double>(quads + triangles), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["min_deg"] = smallest;
  state.counters["max_deg"] = largest;
  state.counters["mean_dev_deg"] = quads ? deviation / (4.0 * static_cast<double>(quads)) : 0;
}

// The unit square with a circular hole of radius 0.2, the hole cut into an even number of
// sides (the one more than the test domain's when its count is odd), so that all-quad fits.
MeshDomain squareWithEvenHole(double h) {
  MeshDomain d;
  zyrtest::addWire(d, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, h);
  int n = static_cast<int>(std::ceil(2 * std::numbers::pi * 0.2 / h));
  n += n % 2;
  zyrtest::addWire(d, zyrtest::circlePoints(0.5, 0.5, 0.2, n, true), 1e9);
  return d;
}

// Argument: 1/h.
void BM_QuadDominantSquareWithHole(benchmark::State& state) {
  const double h = 1.0 / static_cast<double>(state.range(0));
  run(state, squareWithEvenHole(h), h, false);
}
BENCHMARK(BM_QuadDominantSquareWithHole)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AllQuadSquareWithHole(benchmark::State& state) {
  const double h = 1.0 / static_cast<double>(state.range(0));
  run(state, squareWithEvenHole(h), h, true);
}
BENCHMARK(BM_AllQuadSquareWithHole)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
