// Plane-section construction (outer loop, facets, topology) of one closed curve of 10^2, 10^3
// and 10^4 vertices: a thick spiral band, so that every facet keeps angles the modeller's
// fixed tolerances on normalised positions can see. The facet front looks for apexes and
// crossing sides through a grid, so the time should grow near-linearly. A second case draws
// every side as a curve of its own, as the polygon Booleans do, which adds the pairwise
// segment checks. A third draws a circle, whose vertices all see a chord under one angle:
// every apex search then weighs every vertex, and most apexes tried are blocked by facet
// sides. A fourth is a perforated plate: k x k round holes of 36 chords in a square plate. A
// fifth is a bar with a sawtooth along its top: the sides along the valley line are closed by
// the bar's far corners, whose fans every crossing test from them meets, and in the section's
// normalised positions every tooth side sees hundreds of teeth under more than 60 degrees.
// The last times the facet front alone on the perforated plate's section records, without the
// outer loop and the topology: there the apex search's rounds are all of the time.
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

// A bar 4,000 long and 200 high with n teeth 20 high along its top, counter-clockwise from
// the bottom left corner: 2n + 3 vertices.
std::vector<std::pair<double, double>> sawtoothBar(int n) {
  const double length = 4000.0, height = 200.0, tooth = 20.0, pitch = length / n;
  std::vector<std::pair<double, double>> ring = {{0.0, 0.0}, {length, 0.0}};
  for (int k = n; k > 0; --k) {
    ring.emplace_back(k * pitch, height);
    ring.emplace_back((k - 0.5) * pitch, height + tooth);
  }
  ring.emplace_back(0.0, height);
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

// Times BuildPlaneSection of the curves that draw(doc) adds to a fresh document.
template <class Draw>
void timeBuild(benchmark::State& state, Draw draw, int64_t n) {
  int color[3] = {0, 0, 0};
  size_t facets = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Section_Modeler>(1e-6);
    std::vector<int> curves = draw(*doc);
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
  state.SetComplexityN(n);
}

void buildSection(benchmark::State& state, bool one_curve, bool round = false) {
  const auto ring = round ? circle(int(state.range(0))) : spiralBand(int(state.range(0)));
  timeBuild(state, [&](Section_Modeler& doc) { return drawRing(doc, ring, one_curve); }, state.range(0));
}

void BM_PlaneSectionOneCurve(benchmark::State& state) { buildSection(state, true); }
void BM_PlaneSectionCurvePerSide(benchmark::State& state) { buildSection(state, false); }
void BM_PlaneSectionCircle(benchmark::State& state) { buildSection(state, true, true); }

void BM_PlaneSectionSawtooth(benchmark::State& state) {
  const auto ring = sawtoothBar(int(state.range(0)));
  timeBuild(state, [&](Section_Modeler& doc) { return drawRing(doc, ring, true); }, int64_t(ring.size()));
}

// The holes of a plate k units square: radius 0.3 and 36 chords at the middle of each unit
// square.
std::vector<std::vector<std::pair<double, double>>> plateHoles(int k) {
  std::vector<std::vector<std::pair<double, double>>> holes;
  for (int row = 0; row < k; ++row)
    for (int col = 0; col < k; ++col) {
      std::vector<std::pair<double, double>> hole;
      for (int c = 0; c < 36; ++c) {
        const double t = 2.0 * M_PI * c / 36;
        hole.emplace_back(col + 0.5 + 0.3 * std::cos(t), row + 0.5 + 0.3 * std::sin(t));
      }
      holes.push_back(hole);
    }
  return holes;
}

// A plate k units square with the holes of plateHoles; the outline and every hole are curves
// of their own.
void BM_PlaneSectionPerforatedPlate(benchmark::State& state) {
  const int k = int(state.range(0));
  const std::vector<std::pair<double, double>> plate = {{0.0, 0.0}, {double(k), 0.0}, {double(k), double(k)},
                                                        {0.0, double(k)}};
  const std::vector<std::vector<std::pair<double, double>>> holes = plateHoles(k);
  timeBuild(
      state,
      [&](Section_Modeler& doc) {
        std::vector<int> curves = drawRing(doc, plate, true);
        for (const auto& hole : holes) {
          const std::vector<int> ring = drawRing(doc, hole, true);
          curves.insert(curves.end(), ring.begin(), ring.end());
        }
        return curves;
      },
      int64_t(k) * k * 36);
}

// Section records by hand: one edge through the ring's new vertices and a loop of that kind.
void addRingLoop(Section& s, const std::vector<std::pair<double, double>>& ring, int kind) {
  auto* edge = new Section::Edge;
  edge->id = s.next_edge_id++;
  for (const auto& xy : ring) {
    auto* v = new Section::Vertex;
    v->id = s.next_vertex_id++;
    v->x = xy.first;
    v->y = xy.second;
    s.vertices[v->id] = v;
    edge->vertex_ids.push_back(v->id);
  }
  edge->vertex_ids.push_back(edge->vertex_ids.front());
  s.edges[edge->id] = edge;
  auto* loop = new Section::Loop;
  loop->id = s.next_loop_id++;
  loop->kind = kind;
  loop->edge_ids = {edge->id};
  s.loops[loop->id] = loop;
}

// The plate of BM_PlaneSectionPerforatedPlate as the construction hands it to the facet front:
// the outline, and each hole as a loop whose sides face both ways.
void BM_SectionFacetsPerforatedPlate(benchmark::State& state) {
  const int k = int(state.range(0));
  size_t facets = 0;
  Section_Modeler doc(1e-6);
  const std::vector<std::vector<std::pair<double, double>>> holes = plateHoles(k);
  for (auto _ : state) {
    state.PauseTiming();
    auto section = std::make_unique<Section>();
    addRingLoop(*section, {{0.0, 0.0}, {double(k), 0.0}, {double(k), double(k)}, {0.0, double(k)}}, 1);
    for (const auto& hole : holes) addRingLoop(*section, hole, 4);
    state.ResumeTiming();
    if (doc.BuildSectionFacets(section.get()) != 2) {
      state.SkipWithError("the facets were not built");
      break;
    }
    facets = section->facets.size();
    state.PauseTiming();
    section.reset();
    state.ResumeTiming();
  }
  state.counters["facets"] = double(facets);
  state.SetComplexityN(int64_t(k) * k * 36);
}

}  // namespace

BENCHMARK(BM_PlaneSectionOneCurve)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PlaneSectionCurvePerSide)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PlaneSectionCircle)->Arg(100)->Arg(800)->Arg(2400)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PlaneSectionSawtooth)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_PlaneSectionPerforatedPlate)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SectionFacetsPerforatedPlate)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
