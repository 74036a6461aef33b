// Plane-section construction (outer loop, facets, topology) of one closed curve of 10^2, 10^3
// and 10^4 vertices: a thick spiral band, so that every facet keeps angles the modeller's
// fixed tolerances on normalised positions can see. The facet front is quadratic by design
// (each apex search walks the boundary sides, each crossing test the whole front); the
// figures show the growth. A second case draws every side as a curve of its own, as the
// polygon Booleans do, which adds the pairwise segment checks. A third draws a circle, whose
// vertices all see a chord under one angle, so most apexes tried are blocked by facet sides.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// The band's outer wall outwards, then its inner wall back: n vertices in all.
std::vector<std::pair<double, double>> spiralBand(int n) {
  const int perWall = n / 2;
  const double turns = 3.0, r0 = 10.0, pitch = 4.0, width = 2.0;
  std::vector<std::pair<double, double>> ring;
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < perWall; ++k) {
      const int i = side == 0 ? k : perWall - 1 - k;
      const double t = 2.0 * M_PI * turns * i / (perWall - 1);
      const double r = r0 + pitch * t / (2.0 * M_PI) + (side == 0 ? 0.5 : -0.5) * width;
      ring.emplace_back(r * std::cos(t), r * std::sin(t));
    }
  }
  return ring;
}

std::vector<std::pair<double, double>> circle(int n) {
  std::vector<std::pair<double, double>> ring;
  for (int k = 0; k < n; ++k) ring.emplace_back(50.0 * std::cos(2.0 * M_PI * k / n), 50.0 * std::sin(2.0 * M_PI * k / n));
  return ring;
}

std::vector<int> drawRing(Section_Modeler& doc, const std::vector<std::pair<double, double>>& ring,
                          bool one_curve) {
  std::vector<int> pts, curves;
  for (const auto& xy : ring) {
    Point p;
    p.id = doc.NextPointId();
    p.x = xy.first;
    p.y = xy.second;
    pts.push_back(doc.AddEntity(p)->id);
  }
  const auto addCurve = [&](std::vector<int> ids) {
    Curve c;
    c.id = doc.NextCurveId();
    c.point_ids = std::move(ids);
    curves.push_back(doc.AddEntity(c)->id);
  };
  if (one_curve) {
    pts.push_back(pts.front());
    addCurve(pts);
  } else {
    for (size_t i = 0; i < pts.size(); ++i) addCurve({pts[i], pts[(i + 1) % pts.size()]});
  }
  return curves;
}

void buildSection(benchmark::State& state, bool one_curve, bool round = false) {
  const auto ring = round ? circle(int(state.range(0))) : spiralBand(int(state.range(0)));
  int color[3] = {0, 0, 0};
  size_t facets = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Section_Modeler>(1e-6);
    std::vector<int> curves = drawRing(*doc, ring, one_curve);
    state.ResumeTiming();
    const int id = doc->BuildPlaneSection("", curves, false, 0.0, color);
    if (id == 0) {
      state.SkipWithError("the section was not built");
      break;
    }
    facets = doc->GetSection(id)->facets.size();
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["facets"] = double(facets);
  state.SetComplexityN(state.range(0));
}

void BM_PlaneSectionOneCurve(benchmark::State& state) { buildSection(state, true); }
void BM_PlaneSectionCurvePerSide(benchmark::State& state) { buildSection(state, false); }
void BM_PlaneSectionCircle(benchmark::State& state) { buildSection(state, true, true); }

}  // namespace

BENCHMARK(BM_PlaneSectionOneCurve)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PlaneSectionCurvePerSide)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PlaneSectionCircle)->Arg(100)->Arg(800)->Arg(2400)->Unit(benchmark::kMillisecond)->Complexity();
