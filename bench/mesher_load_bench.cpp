// Loading a mesh packet into the mesher: node records, wires and the input checks, whose
// smallest node distance is found by a sweep. 10^3 to 10^5 nodes on a jittered grid inside
// a square boundary of 400 nodes; the time should grow with n log n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "zyrbase/mesh/Mesher_2D.h"

namespace {

using mesh_packet_2d::Mesh_Packet_2D;

class LoadOnly : public mesher_2d::Mesher_2D {
 public:
  bool generate(Mesh_Packet_2D&, bool (*)()) override { return true; }
};

Mesh_Packet_2D::I_Node record(double x, double y, bool fixed) {
  Mesh_Packet_2D::I_Node n;
  n.fixed = fixed;
  n.xy[0] = x;
  n.xy[1] = y;
  return n;
}

Mesh_Packet_2D gridPacket(int total) {
  Mesh_Packet_2D p;
  const int side = 100;
  for (int i = 0; i < side; ++i) p.nodes.push_back(record(i, 0, true));
  for (int i = 0; i < side; ++i) p.nodes.push_back(record(side, i, true));
  for (int i = 0; i < side; ++i) p.nodes.push_back(record(side - i, side, true));
  for (int i = 0; i < side; ++i) p.nodes.push_back(record(0, side - i, true));
  Mesh_Packet_2D::I_Node_Chain outer;
  outer.type = 1;
  for (int i = 0; i < 4 * side; ++i) outer.nodes.push_back(i);
  outer.nodes.push_back(0);
  p.chains.push_back(outer);

  std::mt19937 rng(11);
  std::uniform_real_distribution<double> jitter(-0.1, 0.1);
  const int interior = total - 4 * side;
  const int per = static_cast<int>(std::sqrt(static_cast<double>(interior))) + 1;
  const double step = (side - 2.0) / per;
  for (int k = 0; k < interior; ++k)
    p.nodes.push_back(
        record(1 + (k % per + jitter(rng)) * step, 1 + (k / per + jitter(rng)) * step, false));
  return p;
}

void BM_LoadMeshPacket(benchmark::State& state) {
  const Mesh_Packet_2D packet = gridPacket(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    LoadOnly mesher;
    mesher.load_mesh_packet(packet);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadMeshPacket)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
