// The shear-factor pass of the finite-element section model on a 2 x 1 rectangle meshed into
// 100 x 50 cells of two triangles each (10^4 elements, 5 151 nodes).
#include <benchmark/benchmark.h>

#include <memory>

#include "zyrbase/analysis/B_Section.h"

namespace {

void buildRectangle(B_Section& section, B_NodeTable& nodes, B_ElementTable& elements, int nx, int ny) {
  const double w = 2.0, h = 1.0;
  const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  auto loop = std::make_unique<B_Section::Loop>();
  for (int i = 0; i < 4; ++i) {
    auto v = std::make_unique<B_Section::Vertex>();
    v->x = corners[i][0];
    v->y = corners[i][1];
    section.vertices[i + 1] = std::move(v);
    auto e = std::make_unique<B_Section::Edge>();
    // The modulo closes the outline: i = 3 gives the edge {4, 1}, back to the first vertex. Ids
    // run from 1 here.
    e->vertex_ids = {i + 1, (i + 1) % 4 + 1};
    section.edges[i + 1] = std::move(e);
    loop->edge_ids.push_back(i + 1);
  }
  section.loops[1] = std::move(loop);
  // Node ids run row by row from 1: with nx = 100, id(0, 1) is 102 and id(100, 50) is 5151.
  auto id = [nx](int i, int j) { return j * (nx + 1) + i + 1; };
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      auto n = std::make_unique<B_Node>();
      n->id = id(i, j);
      n->x = w * i / nx;
      n->y = h * j / ny;
      nodes[n->id] = std::move(n);
    }
  // Each cell is w / nx by h / ny, and a triangle takes half of it: 0.02 * 0.02 / 2 = 0.0002 for
  // 100 x 50 cells.
  const double half = w / nx * h / ny / 2;
  int eid = 0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // Both triangles run counter-clockwise and share the diagonal from (i, j) to (i + 1, j + 1).
      for (const std::vector<int>& t : {std::vector<int>{id(i, j), id(i + 1, j), id(i + 1, j + 1)},
                                        std::vector<int>{id(i, j), id(i + 1, j + 1), id(i, j + 1)}}) {
        auto e = std::make_unique<B_Element>();
        e->node_ids = t;
        e->area = half;
        elements[++eid] = std::move(e);
      }
    }
}

void BM_ShearFactors10k(benchmark::State& state) {
  B_Section section;
  B_NodeTable nodes;
  B_ElementTable elements;
  buildRectangle(section, nodes, elements, 100, 50);
  // These values belong to the 2 x 1 rectangle: w / 2, h / 2, 0, w h^3 / 12 and h w^3 / 12. A
  // change of w or h in buildRectangle has to be carried over here.
  const double props[5] = {1.0, 0.5, 0.0, 2.0 / 12.0, 8.0 / 12.0};
  for (auto _ : state) {
    CalcShearFactors(section, nodes, elements, props);
    benchmark::DoNotOptimize(nodes.begin()->second->shear_factor_z);
  }
  state.counters["elements"] = static_cast<double>(elements.size());
}
BENCHMARK(BM_ShearFactors10k)->Unit(benchmark::kMillisecond);

}  // namespace
