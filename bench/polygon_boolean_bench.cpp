// Union of two polygons of n vertices each (n = 10^2, 10^3) through the section modeller
// (CGeomFunc::Union2Polygon) beside the scan-beam clipper on the same pairs. The modeller path
// grows faster than linearly: the split finds its segment pairs and coincident pieces through
// indexes, but the classification still looks at every boundary segment and facet box for
// each piece, and on these nearly round rings every vertex sees a side under about the same
// angle, so each apex search of the facet front weighs most of them. The clipper is
// near-linear.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "zyrbase/geometry/GeomFunc.h"
#include "zyrbase/polygon/kpc_clip.h"

namespace {

// A wavy ring of n vertices round (cx, cy): a circle of radius 10 with a ripple, so that two
// rings shifted against each other cross at many points.
std::vector<std::pair<double, double>> wavyRing(int n, double cx, double cy) {
  std::vector<std::pair<double, double>> ring;
  for (int k = 0; k < n; ++k) {
    const double t = 2.0 * M_PI * k / n;
    const double r = 10.0 + 0.5 * std::sin(8.0 * t);
    ring.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
  }
  return ring;
}

T_COMPLEX_POLYGON2D toPolygon(const std::vector<std::pair<double, double>>& ring) {
  T_COMPLEX_POLYGON2D p;
  for (const auto& xy : ring) p.outer.points.Add(T_POINT2D(xy.first, xy.second));
  p.outer.points.Add(T_POINT2D(ring.front().first, ring.front().second));
  return p;
}

void toClipper(const std::vector<std::pair<double, double>>& ring, kpc_polygon& p) {
  std::vector<kpc_vertex> v;
  for (const auto& xy : ring) v.push_back({xy.first, xy.second});
  kpc_vertex_list list;
  list.num_vertices = int(v.size());
  list.vertex = v.data();
  kpc_append_contour(&p, &list, 0);
  list.vertex = nullptr;
}

void BM_Union2Polygon(benchmark::State& state) {
  const int n = int(state.range(0));
  const T_COMPLEX_POLYGON2D a = toPolygon(wavyRing(n, 0.0, 0.0));
  const T_COMPLEX_POLYGON2D b = toPolygon(wavyRing(n, 6.0, 1.0));
  for (auto _ : state) {
    CArray<T_COMPLEX_POLYGON2D> out;
    if (CGeomFunc::Union2Polygon(a, b, out) != 1 || out.GetSize() != 1) {
      state.SkipWithError("the union was not computed");
      break;
    }
    benchmark::DoNotOptimize(out.GetSize());
  }
  state.SetComplexityN(n);
}

void BM_ClipperUnion(benchmark::State& state) {
  const int n = int(state.range(0));
  kpc_polygon a, b;
  toClipper(wavyRing(n, 0.0, 0.0), a);
  toClipper(wavyRing(n, 6.0, 1.0), b);
  for (auto _ : state) {
    kpc_polygon out;
    kpc_clip_polygons(kpc_op_union, &a, &b, &out);
    benchmark::DoNotOptimize(out.num_contours);
    kpc_release_polygon(&out);
  }
  kpc_release_polygon(&a);
  kpc_release_polygon(&b);
  state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_Union2Polygon)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ClipperUnion)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
