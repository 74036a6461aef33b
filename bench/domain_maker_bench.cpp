// The mesh-domain maker on one planar area: a 8 x 1 rectangle cut into eight strips by seven
// interior lines (25 edges, each with its own copies of its end points) with 10^3 to 10^5
// seed points spread evenly over the edges. The time should grow about linearly.
#include <benchmark/benchmark.h>

#include <vector>

#include "zyrbase/mesh/domain_maker.h"

namespace {

using mesh_packet_2d::Mesh_Packet_2D;

void addLine(Mesh_Packet_2D& p, double x0, double y0, double x1, double y1, int segments) {
  Mesh_Packet_2D::I_Node_Chain chain;
  chain.id = static_cast<int>(p.chains.size());
  for (int k = 0; k <= segments; ++k) {
    Mesh_Packet_2D::I_Node n;
    n.fixed = true;
    n.xy[0] = x0 + (x1 - x0) * k / segments;
    n.xy[1] = y0 + (y1 - y0) * k / segments;
    chain.nodes.push_back(static_cast<int>(p.nodes.size()));
    p.nodes.push_back(n);
  }
  p.chains.push_back(chain);
}

Mesh_Packet_2D stripsPacket(int seeds) {
  const int edges = 25;
  const int m = seeds / edges - 1;
  Mesh_Packet_2D p;
  for (int i = 0; i < 8; ++i) addLine(p, i, 0, i + 1, 0, m);
  addLine(p, 8, 0, 8, 1, m);
  for (int i = 8; i > 0; --i) addLine(p, i, 1, i - 1, 1, m);
  addLine(p, 0, 1, 0, 0, m);
  for (int i = 1; i < 8; ++i) addLine(p, i, 0, i, 1, m);
  return p;
}

void BM_DomainMaker_Strips(benchmark::State& state) {
  const Mesh_Packet_2D input = stripsPacket(static_cast<int>(state.range(0)));
  size_t domains = 0;
  for (auto _ : state) {
    Mesh_Packet_2D packet = input;
    std::vector<int> freeChains, outside;
    domain_maker::Domain_Maker maker;
    maker.make_domains(packet, freeChains, outside, false, false, nullptr);
    domains = packet.domains.size();
    benchmark::DoNotOptimize(packet.chains.data());
  }
  state.counters["seeds"] = static_cast<double>(input.nodes.size());
  state.counters["domains"] = static_cast<double>(domains);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DomainMaker_Strips)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
