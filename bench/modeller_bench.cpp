// The modeller's point search, FindPointAt, on documents of 10^3 to 10^5 random points: the
// time per query should stay flat as the document grows (a grid lookup, not a scan).
// AddLine loads of the edges of square grids (about 10^3, 10^4 and 10^5 edges, corners
// shared), as the polygon Booleans load their rings: near-linear in the edge count.
// Undo and Redo of one step of 10^3 to 10^5 created points, and the recording of such a step
// with a "changed" record of every point (answered from the step's hash set). ChainCurves on
// shuffled paths and DeleteDuplicateCurves on doubled grids: near-linear as well.
// EqualizePointsInTolerance over 10^3 to 10^5 points of which half lie in coincident pairs
// (two overlapping grids), and DeleteCurves of a tenth of a grid's curves: near-linear.
// IntersectCurves of 10^3 and 10^4 random segments: near-linear as well.
// CreatePointsOnCurveByDivision of a 10^3-point curve in models of 10^3 to 10^5 points: the
// time should not grow with the model (indexed point search, work on the curve alone).
// GeneratePlaneSection of 100, 400 and 1,600 separate unit squares of four lines each: one
// island is built per square from the curves still left, and each island keeps a vertex for
// every point of those curves, so the merged section holds about n^2 / 2 x 4 vertices. That
// part grows as n^2 whatever the build; the checks and traces of each island should add little
// to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// n points spread over a square whose side grows with sqrt(n), so the density stays the same;
// queries alternate between existing points (hits) and random positions (mostly misses).
void BM_FindPointAt(benchmark::State& state) {
  const int n = int(state.range(0));
  const double side = 10.0 * std::sqrt(double(n));
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> coord(0.0, side);
  Section_Modeler doc(0.001);
  for (int i = 0; i < n; ++i) {
    Point p;
    p.id = doc.NextPointId();
    p.x = coord(rng);
    p.y = coord(rng);
    doc.AddEntity(p);
  }
  std::vector<double> probes;
  for (int i = 0; i < 4096; ++i) {
    if (i % 2) {
      const Point* p = doc.GetPoint(1 + int(rng() % unsigned(n)));
      probes.insert(probes.end(), {p->x + 0.0004, p->y - 0.0003});
    } else {
      probes.insert(probes.end(), {coord(rng), coord(rng)});
    }
  }
  size_t at = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.FindPointAt(&probes[at]));
    at = (at + 2) & 8191;
  }
  state.SetItemsProcessed(state.iterations());
}

// k x k cells have 2 k (k + 1) edges: k = 22, 70, 223 give 1012, 9940 and 99904.
void BM_AddLineGrid(benchmark::State& state) {
  const int k = int(state.range(0));
  int edges = 0;
  for (auto _ : state) {
    auto doc = std::make_unique<Section_Modeler>(0.001);
    edges = 0;
    for (int i = 0; i <= k; ++i) {
      for (int j = 0; j < k; ++j) {
        edges += doc->AddLine(j, i, j + 1, i) > 0;
        edges += doc->AddLine(i, j, i, j + 1) > 0;
      }
    }
    benchmark::DoNotOptimize(doc->curves.size());
    // The load is timed, not the teardown.
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["edges"] = edges;
  state.SetItemsProcessed(state.iterations() * edges);
}

void fillStepOfPoints(Section_Modeler& doc, int n) {
  doc.BeginUndoStep();
  for (int i = 0; i < n; ++i) {
    Point p;
    p.id = doc.NextPointId();
    p.x = i % 1000;
    p.y = i / 1000;
    doc.AddEntity(p);
    doc.RecordNewPoint(p.id, false);
  }
  doc.SetUndoMessage("points");
}

// One iteration: the step undone, then redone.
void BM_UndoRedoPoints(benchmark::State& state) {
  const int n = int(state.range(0));
  Section_Modeler doc(0.001);
  fillStepOfPoints(doc, n);
  for (auto _ : state) {
    doc.Undo(false);
    doc.Redo();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Recording n created points and then a "changed" record of each: O(n), not O(n^2).
void BM_RecordStepOfPoints(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    auto doc = std::make_unique<Section_Modeler>(0.001);
    fillStepOfPoints(*doc, n);
    for (const auto& e : doc->points) doc->RecordOldPoint(e.second, false);
    benchmark::DoNotOptimize(doc->GetCurrentUndoStep());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// ChainCurves over a shuffled, partly reversed open path of n curves.
void BM_ChainCurves(benchmark::State& state) {
  const int n = int(state.range(0));
  Section_Modeler doc(0.001);
  std::mt19937 rng(3);
  std::vector<int> ids;
  for (int i = 0; i < n; ++i) {
    const int id = rng() % 2 ? doc.AddLine(i, 0, i + 1, 0) : doc.AddLine(i + 1, 0, i, 0);
    ids.push_back(id);
  }
  std::shuffle(ids.begin(), ids.end(), rng);
  std::vector<int> chain, rest;
  for (auto _ : state) {
    doc.ChainCurves(ids, chain, rest);
    benchmark::DoNotOptimize(chain.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// DeleteDuplicateCurves on the edges of a square grid loaded twice (every second copy
// reversed): half the curves go.
void BM_DeleteDuplicateCurves(benchmark::State& state) {
  const int k = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Section_Modeler>(0.001);
    for (int copy = 0; copy < 2; ++copy)
      for (int i = 0; i <= k; ++i)
        for (int j = 0; j < k; ++j) {
          if (copy == 0) {
            doc->AddLine(j, i, j + 1, i);
            doc->AddLine(i, j, i, j + 1);
          } else {
            doc->AddLine(j + 1, i, j, i);
            doc->AddLine(i, j + 1, i, j);
          }
        }
    doc->BeginUndoStep();
    state.ResumeTiming();
    doc->DeleteDuplicateCurves();
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 4 * k * (k + 1));
}

// n points on 3n/4 lattice nodes: the first n/4 nodes carry a pair (the second point 0.0005
// away), the others one point. Each row's first points are joined by lines, and so are the
// second points of neighbouring pair nodes, as two overlapping grids would be.
void buildPairs(Section_Modeler& doc, int n, std::vector<int>& ids) {
  const int nodes = 3 * n / 4;
  const int pairs = n / 4;
  const int side = int(std::sqrt(double(nodes))) + 1;
  std::vector<int> first(static_cast<size_t>(nodes)), second(static_cast<size_t>(nodes), 0);
  auto add = [&](double x, double y) {
    Point p;
    p.id = doc.NextPointId();
    p.x = x;
    p.y = y;
    doc.AddEntity(p);
    ids.push_back(p.id);
    return p.id;
  };
  for (int i = 0; i < nodes; ++i) {
    const double x = i % side, y = i / side;
    first[size_t(i)] = add(x, y);
    if (i < pairs) second[size_t(i)] = add(x + 0.0004, y + 0.0003);
  }
  auto line = [&](int a, int b) {
    Curve c;
    c.id = doc.NextCurveId();
    c.point_ids = {a, b};
    doc.AddEntity(c);
  };
  for (int i = 0; i + 1 < nodes; ++i) {
    if ((i + 1) % side == 0) continue;
    line(first[size_t(i)], first[size_t(i + 1)]);
    if (second[size_t(i)] && second[size_t(i + 1)]) line(second[size_t(i)], second[size_t(i + 1)]);
  }
}

void BM_EqualizePointsInTolerance(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Section_Modeler>(0.001);
    std::vector<int> ids;
    buildPairs(*doc, n, ids);
    state.ResumeTiming();
    doc->EqualizePointsInTolerance(ids, 0.001, false, nullptr, true, false, true);
    benchmark::DoNotOptimize(doc->points.size());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// DeleteCurves of every tenth curve of a k x k grid of lines (points left unused go too).
void BM_DeleteCurves(benchmark::State& state) {
  const int k = int(state.range(0));
  int count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Section_Modeler>(0.001);
    for (int i = 0; i <= k; ++i)
      for (int j = 0; j < k; ++j) {
        doc->AddLine(j, i, j + 1, i);
        doc->AddLine(i, j, i, j + 1);
      }
    std::vector<int> ids;
    for (const auto& e : doc->curves)
      if (e.first % 10 == 0) ids.push_back(e.first);
    count = int(ids.size());
    state.ResumeTiming();
    doc->DeleteCurves(ids, true, false, true);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["deleted"] = count;
  state.SetItemsProcessed(state.iterations() * 2 * k * (k + 1));
}

// IntersectCurves of 10^3 and 10^4 random segments, each a curve of its own, in a square
// whose side grows with sqrt(n) (about two crossings per segment): near-linear in the
// segments through the grid of segment boxes, where comparing every pair is quadratic.
void BM_IntersectCurves(benchmark::State& state) {
  const int n = int(state.range(0));
  const double side = std::sqrt(double(n)) * 1.2;
  size_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> coord(0.0, side), turn(0.0, 6.283185307179586), half(0.5, 1.5);
    auto doc = std::make_unique<Section_Modeler>(1e-6);
    std::vector<int> ids;
    while (int(ids.size()) < n) {
      const double cx = coord(rng), cy = coord(rng), r = turn(rng), l = half(rng);
      const int id = doc->AddLine(cx - l * std::cos(r), cy - l * std::sin(r), cx + l * std::cos(r), cy + l * std::sin(r));
      if (id > 0) ids.push_back(id);
    }
    state.ResumeTiming();
    doc->IntersectCurves(ids, true, true);
    state.PauseTiming();
    made = doc->curves.size() - ids.size();
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["pieces"] = double(made);
  state.SetItemsProcessed(state.iterations() * n);
}

// A 10^3-point polyline (a zigzag) among n - 10^3 scattered points; each iteration divides it
// by 499 points (inserted) and undoes that outside the timing.
void BM_CreatePointsOnCurveByDivision(benchmark::State& state) {
  const int n = int(state.range(0));
  const int curvePoints = 1000;
  const double side = 10.0 * std::sqrt(double(n));
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> coord(0.0, side);
  Section_Modeler doc(0.001);
  Curve curve;
  curve.id = doc.NextCurveId();
  for (int i = 0; i < n; ++i) {
    Point p;
    p.id = doc.NextPointId();
    if (i < curvePoints) {
      p.x = 0.5 * i;
      p.y = (i % 2) * 0.5;
      curve.point_ids.push_back(p.id);
    } else {
      p.x = coord(rng);
      p.y = coord(rng) + 10.0;
    }
    doc.AddEntity(p);
  }
  doc.AddEntity(curve);
  const std::vector<int> ids{curve.id};
  for (auto _ : state) {
    doc.CreatePointsOnCurveByDivision(ids, 499, 0.0, false);
    state.PauseTiming();
    doc.Undo(false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 499);
}

// k x k unit squares two apart, each of four lines; the island question is answered yes.
void BM_GenerateSeparateSquares(benchmark::State& state) {
  const int k = int(std::lround(std::sqrt(double(state.range(0)))));
  size_t vertices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Section_Modeler>(0.001);
    std::vector<int> ids;
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < k; ++j) {
        const double x = 2.0 * i, y = 2.0 * j;
        ids.push_back(doc->AddLine(x, y, x + 1, y));
        ids.push_back(doc->AddLine(x + 1, y, x + 1, y + 1));
        ids.push_back(doc->AddLine(x + 1, y + 1, x, y + 1));
        ids.push_back(doc->AddLine(x, y + 1, x, y));
      }
    state.ResumeTiming();
    const int id = doc->GeneratePlaneSection(1, ids);
    state.PauseTiming();
    vertices = id > 0 ? doc->GetSection(id)->vertices.size() : 0;
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["vertices"] = double(vertices);
  state.SetItemsProcessed(state.iterations() * k * k);
}

}  // namespace

BENCHMARK(BM_FindPointAt)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_AddLineGrid)->Arg(22)->Arg(70)->Arg(223)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoPoints)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordStepOfPoints)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainCurves)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteDuplicateCurves)->Arg(22)->Arg(70)->Arg(223)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqualizePointsInTolerance)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteCurves)->Arg(22)->Arg(70)->Arg(223)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntersectCurves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreatePointsOnCurveByDivision)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateSeparateSquares)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);
