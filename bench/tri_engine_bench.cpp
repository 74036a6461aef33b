// The triangle engine on the unit square with a circular hole of radius 0.2 (seed spacing and
// size h = 1/100, 1/300, 1/1000: 2×10^4 to 2×10^6 triangles) and on an H 400 × 200 × 8 × 13
// outline, the engine alone and through CBaseMeshTool::gen_TriaMesh (whose element records
// hold a list each). Counters: triangles, triangles per second, and the smallest,
// 1st-percentile and mean smallest angle of the triangles in degrees. The same domains for a
// separate mesher are written by bench/gmsh_peer.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/support/MeshDomains.h"
#include "zyrbase/mesh/BaseMeshTool.h"
#include "zyrbase/mesh/TriEngine.h"

namespace {

using zyrtest::MeshDomain;

// Expects coordinates as flat x, y pairs and three node indices per triangle. Both runners call it
// after their timing loop, so the sorting and trigonometry here stay out of the measured time.
void angleCounters(benchmark::State& state, const std::vector<double>& xy, const std::vector<unsigned>& tri) {
  std::vector<double> smallest;
  smallest.reserve(tri.size() / 3);
  for (size_t t = 0; t < tri.size() / 3; ++t) {
    double best = 180;
    for (int i = 0; i < 3; ++i) {
      const double* a = &xy[2 * tri[3 * t + i]];
      const double* b = &xy[2 * tri[3 * t + (i + 1) % 3]];
      const double* c = &xy[2 * tri[3 * t + (i + 2) % 3]];
      const double ux = b[0] - a[0], uy = b[1] - a[1], vx = c[0] - a[0], vy = c[1] - a[1];
      // The absolute cross product makes the angle independent of the triangle's orientation, and
      // atan2 handles right and obtuse corners without a division. Legs (1, 0) and (0, 1) give
      // atan2(1, 0), 90 degrees; the other two corners give 45, which is kept.
      best = std::min(best, std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / std::numbers::pi);
    }
    smallest.push_back(best);
  }
  std::sort(smallest.begin(), smallest.end());
  double mean = 0;
  for (double s : smallest) mean += s;
  const size_t n = smallest.size();
  state.counters["triangles"] = static_cast<double>(n);
  // The count is for one iteration; the flag has the library multiply it by the iterations before
  // dividing by the time.
  state.counters["tri_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["min_deg"] = n ? smallest[0] : 0;
  // Relies on the ascending sort. With 20000 triangles this reads index 200; below 100 triangles
  // it falls on index 0 and equals the minimum.
  state.counters["p1_deg"] = n ? smallest[n / 100] : 0;
  state.counters["mean_deg"] = n ? mean / n : 0;
}

// The input holds pointers into the domain, so the domain must outlive the loop.
void runEngine(benchmark::State& state, const MeshDomain& d, double h) {
  tri_engine::Input in;
  in.xy = &d.xy;
  in.seg = &d.seg;
  in.hard = &d.hard;
  in.hardSize = &d.hardSize;
  in.size = h;
  tri_engine::Result r;
  for (auto _ : state) {
    tri_engine::triangulate(in, r);
    benchmark::DoNotOptimize(r.tri.data());
  }
  // Checks the last iteration's code only. The counters still run after a failure, which is why
  // they accept an empty mesh.
  if (r.code != tri_engine::kDone) state.SkipWithError("the engine failed");
  angleCounters(state, r.xy, r.tri);
}

void runDriver(benchmark::State& state, const MeshDomain& d, double h) {
  // One column per node and one per segment, filled before the loop so that the conversion is not
  // timed.
  cm2::dense2D<double> coords(2, d.nodeCount());
  cm2::dense2D<unsigned int> conn(2, d.segmentCount());
  for (unsigned i = 0; i < d.nodeCount(); ++i) {
    coords(0, i) = d.xy[2 * i];
    coords(1, i) = d.xy[2 * i + 1];
  }
  for (unsigned k = 0; k < d.segmentCount(); ++k) {
    conn(0, k) = d.seg[2 * k];
    conn(1, k) = d.seg[2 * k + 1];
  }
  std::vector<mesh_packet_2d::Mesh_Packet_2D::I_Node> nodes;
  std::vector<int> hard;
  std::vector<double> sizes;
  CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elements;
  CArray<unsigned int, unsigned int> failed;
  int answer = 0;
  for (auto _ : state) {
    answer = CBaseMeshTool::gen_TriaMesh(nodes, hard, sizes, elements, coords, conn, h, nullptr, failed);
    benchmark::DoNotOptimize(elements.GetSize());
  }
  if (answer != 1) state.SkipWithError("the driver failed");
  std::vector<double> xy;
  // Flattens the nodes in order, so node i lands at xy[2 * i], as angleCounters indexes it.
  for (const auto& n : nodes) xy.insert(xy.end(), n.xy, n.xy + 2);
  std::vector<unsigned> tri;
  for (int e = 0; e < elements.GetSize(); ++e)
    for (int i = 0; i < 3; ++i) tri.push_back(elements[e].aNodes[i]);
  angleCounters(state, xy, tri);
}

// Argument: 1/h.
void BM_EngineSquareWithHole(benchmark::State& state) {
  const double h = 1.0 / static_cast<double>(state.range(0));
  // The temporary domain lives until the call returns, and building it is not timed.
  runEngine(state, zyrtest::squareWithCircularHole(h), h);
}
BENCHMARK(BM_EngineSquareWithHole)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// Argument: seed spacing and size in millimetres × 10.
void BM_EngineHSection(benchmark::State& state) {
  // Converting before the division keeps fractions: 5 gives 0.5, not 0.
  const double h = static_cast<double>(state.range(0)) / 10;
  runEngine(state, zyrtest::hSection(h), h);
}
BENCHMARK(BM_EngineHSection)->Arg(20)->Arg(5)->Arg(2)->Unit(benchmark::kMillisecond);

// Same domain and arguments as the engine run, so the two timings compare directly.
void BM_DriverSquareWithHole(benchmark::State& state) {
  const double h = 1.0 / static_cast<double>(state.range(0));
  runDriver(state, zyrtest::squareWithCircularHole(h), h);
}
BENCHMARK(BM_DriverSquareWithHole)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
