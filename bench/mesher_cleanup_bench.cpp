// The mesher's clean-up on a merged mesh: a grid of cells, each a quadrilateral or split into
// two triangles at random, as triangle-to-quadrilateral merging leaves it, inside one fixed
// boundary wire. 10^4 and 10^5 elements; the time should grow about linearly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "zyrbase/mesh/Mesher_2D.h"

namespace {

using data_2d::Element;
using data_2d::Node;

class CleanUpMesher : public mesher_2d::Mesher_2D {
 public:
  // Not called in this benchmark: build() fills the inherited node, element and wire lists
  // directly.
  bool generate(mesh_packet_2d::Mesh_Packet_2D&, bool (*)()) override { return true; }

  // side x side cells; about 1.3 elements a cell.
  void build(int side, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(-0.15, 0.15);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Node*> grid(static_cast<size_t>((side + 1) * (side + 1)));
    for (int j = 0; j <= side; ++j)
      for (int i = 0; i <= side; ++i) {
        const bool boundary = i == 0 || j == 0 || i == side || j == side;
        // Boundary nodes stay on the exact square and draw no random numbers. Inner nodes move by
        // at most 0.15 each way, so a cell's sides keep at least 0.7 of their length along their
        // own axis and drift at most 0.3 across it, which leaves every cell convex and both
        // diagonals usable.
        const T_MESH_PAIR p = {i + (boundary ? 0.0 : jitter(rng)), j + (boundary ? 0.0 : jitter(rng))};
        Node* n = new Node(p, 0, boundary, 0.0);
        m_nodes.push_back(n);
        grid[static_cast<size_t>(j * (side + 1) + i)] = n;
      }
    const auto at = [&](int i, int j) { return grid[static_cast<size_t>(j * (side + 1) + i)]; };
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i) {
        Node* a = at(i, j);
        Node* b = at(i + 1, j);
        Node* c = at(i + 1, j + 1);
        Node* d = at(i, j + 1);
        // Of ten equally likely values, seven keep the quadrilateral, two split it along a-c and
        // one along b-d: 0.7 + 0.3 * 2 = 1.3 elements a cell on average.
        const int k = pick(rng);
        if (k < 7) {
          m_elements.push_back(new Element(a, b, c, d));
        } else if (k < 9) {
          m_elements.push_back(new Element(a, b, c));
          m_elements.push_back(new Element(a, c, d));
        } else {
          m_elements.push_back(new Element(a, b, d));
          m_elements.push_back(new Element(b, c, d));
        }
      }
    // Counter-clockwise round the square. Each side leaves out its last corner, which the next
    // side adds, and the first node is repeated to close the ring: 4 * side + 1 entries.
    std::vector<Node*> ring;
    for (int i = 0; i < side; ++i) ring.push_back(at(i, 0));
    for (int j = 0; j < side; ++j) ring.push_back(at(side, j));
    for (int i = side; i > 0; --i) ring.push_back(at(i, side));
    for (int j = side; j > 0; --j) ring.push_back(at(0, j));
    ring.push_back(ring.front());
    auto* wire = new data_2d::Wire();
    wire->set_type(1);
    wire->set_nodes(ring);
    m_wires.push_back(wire);
    check_overlap_node();
  }
  size_t elementCount() const { return m_elements.size(); }
};

void BM_CleanUpMesh(benchmark::State& state) {
  // Cells for the element count asked (1.3 elements a cell).
  const int side = static_cast<int>(std::sqrt(static_cast<double>(state.range(0)) / 1.3));
  // Counted before the clean-up, so the counter and the item rate refer to the input mesh. For
  // 10000 asked, side is 87, giving 7569 cells and about 9840 elements.
  size_t elements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration gets its own mesher with the same mesh (fixed seed), on the heap so that its
    // deletion falls in the untimed part.
    auto* mesher = new CleanUpMesher();
    mesher->build(side, 7);
    elements = mesher->elementCount();
    state.ResumeTiming();
    benchmark::DoNotOptimize(mesher->clean_up_mesh());
    state.PauseTiming();
    delete mesher;
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(elements));
}

}  // namespace

BENCHMARK(BM_CleanUpMesh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
