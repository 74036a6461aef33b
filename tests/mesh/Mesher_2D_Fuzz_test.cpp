// Mesher stages run on random domains, as a concrete mesher composes them: after every stage
// the elements still tile the region (by area, every element counter-clockwise), fixed nodes
// stand where they were, every corner is a listed node and the neighbour lists agree.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/mesh/StageFixtures.h"
#include "zyrbase/mesh/Mesher_2D.h"

using namespace stagetest;
using mesh_packet_2d::Mesh_Packet_2D;

namespace {

// Holds what must survive the stages: the expected area and the positions of the fixed nodes, both
// taken at construction. Build it once the elements tile the region and before the first stage
// under test, then call broken() after a stage; it reads the mesher afresh on each call.
struct Checker {
  StageMesher& m;
  double region;
  std::map<const Node*, data_2d::UV> fixedAt;
  std::set<const Element*> darts;  // folded quadrilaterals the input already had

  // Exempts the quadrilaterals already folded at the time of the call from the fold test in
  // broken(). Elements are remembered by address, so a folded quadrilateral under an address not
  // recorded here is still reported. The exemption covers the fold test alone: a dart must still
  // have positive area.
  void allowDarts() {
    for (const Element* e : m.elements())
      if (e->node_count() == 4 &&
          !(quadrilateral_quality(e->node(0)->uv(), e->node(1)->uv(), e->node(2)->uv(), e->node(3)->uv()) > 0.0))
        darts.insert(e);
  }

  Checker(StageMesher& mesher, double area) : m(mesher), region(area) {
    for (const Node* n : m.nodes())
      if (n->flag()) fixedAt.emplace(n, n->uv());
  }
  // A description of the first broken rule, empty when sound; without shapes the elements
  // may be folded.
  std::string broken(bool neighbours, bool shapes = true) {
    std::set<const Node*> listed(m.nodes().begin(), m.nodes().end());
    // A pointer repeated in the node list collapses in the set, so the sizes differ.
    if (listed.size() != m.nodes().size()) return "node listed twice";
    double sum = 0.0;
    for (const Element* e : m.elements()) {
      for (int i = 0; i < e->node_count(); ++i)
        if (!listed.count(e->node(i))) return "corner not in the node list";
      const double a = signedArea(cornersOf(e));
      // The negated comparison refuses NaN as well as zero and negative areas; the quality test
      // below is written the same way.
      if (shapes && !(a > 0.0)) return "element " + std::to_string(e->id()) + " of area " + std::to_string(a);
      if (shapes && e->node_count() == 4 && !darts.count(e) &&
          !(quadrilateral_quality(e->node(0)->uv(), e->node(1)->uv(), e->node(2)->uv(), e->node(3)->uv()) > 0.0)) {
        std::string where;
        for (int i = 0; i < 4; ++i)
          where += " (" + std::to_string(e->node(i)->uv().uv[0]) + ", " + std::to_string(e->node(i)->uv().uv[1]) +
                   (e->node(i)->flag() ? " fixed)" : ")");
        return "quadrilateral " + std::to_string(e->id()) + " folded:" + where;
      }
      // The sum is signed, so it stays meaningful with shapes off: moving an inner node adds to
      // some elements what it takes from others, even when one of them turns over.
      sum += a;
    }
    // The tolerance is relative above an area of 1 and absolute below it: 1e-7 for a region of
    // 100, 1e-9 for one of 0.5.
    if (std::fabs(sum - region) > 1e-9 * std::max(1.0, std::fabs(region)))
      return "area " + std::to_string(sum) + " of " + std::to_string(region);
    for (const auto& f : fixedAt) {
      if (!listed.count(f.first)) return "fixed node removed";
      // Compared exactly on purpose: a fixed node may not even be recomputed to nearly the same
      // place.
      if (f.first->uv().uv[0] != f.second.uv[0] || f.first->uv().uv[1] != f.second.uv[1]) return "fixed node moved";
    }
    for (const Wire* w : m.wires())
      for (const Node* n : w->nodes())
        if (!listed.count(n)) return "wire node not in the node list";
    if (neighbours) {
      for (Element* e : m.elements()) {
        if (e->neighbor_count() != e->node_count()) return "neighbour list length";
        for (int i = 0; i < e->node_count(); ++i) {
          Node* a = e->node(i);
          Node* b = e->node((i + 1) % e->node_count());
          Element* across = nullptr;
          // Finds the true neighbour by searching the whole mesh, independently of the stored
          // links. Elements of equal orientation run a shared edge in opposite directions, hence b
          // before a.
          for (Element* g : m.elements())
            if (g != e && hasEdge(g, b, a)) across = g;
          Element* f = e->neighbor(i);
          // A wire segment must have a null link even if another element lies across it, so this
          // case comes before the comparison with the search.
          if (m.is_wire_segment(a, b)) {
            if (f) return "link across a wire segment";
            continue;
          }
          // Also covers an edge with nothing across it: the search then leaves null, and the link
          // must be null too.
          if (f != across) return "neighbour of element " + std::to_string(e->id()) + " edge " + std::to_string(i);
        }
      }
    }
    return "";
  }
};

// A star polygon of `corners` corners, each side cut into `cuts` segments, with an optional
// square hole about the centre.
double starPacket(Mesh_Packet_2D& p, std::mt19937& rng, int corners, int cuts, bool hole) {
  const double pi = 4.0 * std::atan(1.0);
  // The first draw picks between deeply notched stars (radius 3 to 10 after scaling) and rounder
  // ones (7 to 10).
  std::uniform_real_distribution<double> radius(std::uniform_int_distribution<int>(0, 1)(rng) ? 0.3 : 0.7, 1.0), jitter(-0.25, 0.25);
  std::vector<std::pair<double, double>> c;
  for (int k = 0; k < corners; ++k) {
    // Jitter of a quarter step either way keeps consecutive corners between 0.5 and 1.5 steps
    // apart. The angles therefore keep increasing, and even with three corners a gap stays below
    // 180 degrees, so the outline is counter-clockwise, does not cross itself and contains the
    // origin.
    const double t = 2 * pi * (k + jitter(rng)) / corners, rho = 10.0 * radius(rng);
    c.push_back({rho * std::cos(t), rho * std::sin(t)});
  }
  Mesh_Packet_2D::I_Node_Chain chain;
  chain.type = 1;
  double area = 0.0;
  for (int k = 0; k < corners; ++k) {
    const auto& a = c[static_cast<size_t>(k)];
    const auto& b = c[static_cast<size_t>((k + 1) % corners)];
    area += (a.first * b.second - b.first * a.second) / 2.0;
    // The end corner is left to the next side, so no corner is added twice: four cuts put nodes at
    // 0, 1/4, 1/2 and 3/4 of the side.
    for (int s = 0; s < cuts; ++s) {
      Mesh_Packet_2D::I_Node n;
      n.fixed = true;
      n.xy[0] = a.first + (b.first - a.first) * s / cuts;
      n.xy[1] = a.second + (b.second - a.second) * s / cuts;
      chain.nodes.push_back(static_cast<int>(p.nodes.size()));
      p.nodes.push_back(n);
    }
  }
  // A chain is closed by repeating its first index, giving corners * cuts + 1 entries for corners
  // * cuts nodes.
  chain.nodes.push_back(chain.nodes.front());
  p.chains.push_back(chain);
  if (hole) {
    std::uniform_real_distribution<double> half(1.0, 2.5);
    const double h = half(rng);
    Mesh_Packet_2D::I_Node_Chain in;
    in.type = 2;
    // Listed clockwise, opposite to the outer chain, as a hole of type 2 runs.
    const double sq[4][2] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
    for (int k = 0; k < 4; ++k)
      for (int s = 0; s < 2; ++s) {
        Mesh_Packet_2D::I_Node n;
        n.fixed = true;
        n.xy[0] = sq[k][0] + (sq[(k + 1) % 4][0] - sq[k][0]) * s / 2.0;
        n.xy[1] = sq[k][1] + (sq[(k + 1) % 4][1] - sq[k][1]) * s / 2.0;
        in.nodes.push_back(static_cast<int>(p.nodes.size()));
        p.nodes.push_back(n);
      }
    in.nodes.push_back(in.nodes.front());
    p.chains.push_back(in);
    // The square has sides of 2h, so h = 1.5 takes 9 off the star's area.
    area -= 4 * h * h;
  }
  return area;
}

int g_pollsLeft = -1;
// Requests one stop, after g_pollsLeft polls that go on. From 2 the answers are false, false,
// true; the counter is then -1, and a negative counter answers false without counting further.
bool stopAtCount() { return g_pollsLeft >= 0 && g_pollsLeft-- == 0; }

}  // namespace

TEST(MesherFuzz, StagesOnRandomStarDomains) {
  const int rounds = 40;
  int meshed = 0;
  for (int round = 0; round < rounds; ++round) {
    // A seed per round lets a failing round be repeated without running those before it. Adding,
    // removing or reordering a draw changes everything drawn later in that round.
    std::mt19937 rng(7919u + static_cast<unsigned>(round));
    SCOPED_TRACE("round " + std::to_string(round));
    Mesh_Packet_2D p;
    const int corners = std::uniform_int_distribution<int>(3, 9)(rng);
    const int cuts = std::uniform_int_distribution<int>(1, 5)(rng);
    const bool hole = std::uniform_int_distribution<int>(0, 2)(rng) == 0;
    const double area = starPacket(p, rng, corners, cuts, hole);
    StageMesher m;
    try {
      m.load_mesh_packet(p);
    } catch (const std::exception&) {
      continue;
    }
    m.check_overlap_node();
    const bool offset = std::uniform_int_distribution<int>(0, 3)(rng) != 0;
    // The offset stage gives the wires new node lists, so the original boundary is copied first
    // and put back after the front.
    std::vector<std::vector<Node*>> original;
    for (const Wire* w : m.wires()) original.push_back(w->nodes());
    if (offset) {
      try {
        m.generate_offset_mesh();
      } catch (const std::exception&) {
        continue;
      }
      double rows = 0.0;
      for (const Element* e : m.elements()) rows += signedArea(cornersOf(e));
      // Hole wires run clockwise and count negative, so this adds the region still to be meshed.
      // For a 3 by 3 square with unit segments the row covers 8 and the inner wire encloses 1.
      for (const Wire* w : m.wires()) rows += wireArea(w);
      EXPECT_NEAR(rows, area, 1e-9 * std::fabs(area)) << "rows and what the wires enclose";
    }
    std::vector<mesher_2d::Front> fronts;
    // The fronts follow the wires as they are now, past the rows. A closed list ends with its
    // first node, so the closing segment is included, and k + 1 < size also copes with an empty
    // list.
    for (const Wire* w : m.wires())
      for (size_t k = 0; k + 1 < w->nodes().size(); ++k) fronts.emplace_back(w->nodes()[k], w->nodes()[k + 1]);
    m.generate_front_mesh(fronts, true);
    double sum = 0.0;
    for (const Element* e : m.elements()) sum += signedArea(cornersOf(e));
    if (std::fabs(sum - area) > 1e-9 * std::fabs(area)) continue;  // a front left open
    // Must precede the checks and the later stages: is_wire_segment and the wire-node rule should
    // see the real boundary, not the inner edge of the rows. Lists are matched to wires by index.
    for (size_t w = 0; w < original.size(); ++w) m.wires()[w]->set_nodes(original[w]);
    Checker check(m, area);
    // A row may hold a dart where neighbouring offset points come close; the stages after it
    // must not add one.
    check.allowDarts();
    ASSERT_EQ(check.broken(false), "") << "after the front";
    ++meshed;
    // Each bit switches one option, and the number is printed with later failures. Plan 37 (32 + 4
    // + 1) merges with (true, false), cleans up, and then runs only the swap pass.
    const int plan = std::uniform_int_distribution<int>(0, 255)(rng);
    m.merge_triangles_to_quadrilaterals((plan & 1) != 0, (plan & 2) != 0);
    ASSERT_EQ(check.broken(false), "") << "after the merge";
    if (plan & 4) {
      // Repeats the clean-up while it returns true, three times at most.
      for (int i = 0; i < 3 && m.clean_up_mesh(); ++i) {
      }
      ASSERT_EQ(check.broken(true), "") << "after the clean-up";
    }
    const bool doublets = plan & 8, collapse = plan & 16, swap = plan & 32, pairs = plan & 64;
    m.improve_quadrilateral_topology(doublets, collapse, swap, pairs);
    // The neighbour lists are required to agree only if a pass other than doublets was asked for.
    ASSERT_EQ(check.broken(collapse || swap || pairs), "") << "after the topology passes " << plan;
    m.relocate_nodes_by_quality(3);
    ASSERT_EQ(check.broken(false), "") << "after the relocation";
    m.smooth_mesh(3);
    ASSERT_EQ(check.broken(false, false), "") << "after smoothing";
  }
  // Rounds that throw or leave a front open are skipped silently; this keeps the test from passing
  // with most of them skipped.
  EXPECT_GT(meshed, rounds / 2);
}

// A jittered grid of quadrilaterals and triangle pairs with unfixed inner nodes; a random run
// of the quadrilateral stages keeps it sound.
TEST(MesherFuzz, StagesOnJitteredGrids) {
  const int rounds = 40;
  const double jitters[] = {0.0, 0.1, 0.3, 0.45};
  for (int round = 0; round < rounds; ++round) {
    std::mt19937 rng(104729u + static_cast<unsigned>(round));
    SCOPED_TRACE("round " + std::to_string(round));
    StageMesher m;
    const int side = std::uniform_int_distribution<int>(2, 10)(rng);
    const double amount = jitters[std::uniform_int_distribution<int>(0, 3)(rng)];
    std::uniform_real_distribution<double> jitter(-amount, amount);
    // A cell becomes a quadrilateral when its draw of 0 to 9 reaches mix: 0 gives quadrilaterals
    // only, 10 triangles only. With mix 3, draws 0 and 2 cut one diagonal, 1 the other, and 3 to 9
    // leave the cell whole.
    const int mix = std::uniform_int_distribution<int>(0, 10)(rng);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Node*> grid;
    for (int j = 0; j <= side; ++j)
      for (int i = 0; i <= side; ++i) {
        // Boundary nodes are fixed and get no jitter, so the region is exactly side * side. About
        // one inner node in ten is fixed as well, at its jittered place.
        const bool boundary = i == 0 || j == 0 || i == side || j == side;
        const bool hard = !boundary && pick(rng) == 0;
        grid.push_back(m.node(i + (boundary ? 0.0 : jitter(rng)), j + (boundary ? 0.0 : jitter(rng)), boundary || hard));
      }
    // Nodes are stored row by row, side + 1 to a row: with side 4, at(1, 2) is entry 11.
    const auto at = [&](int i, int j) { return grid[static_cast<size_t>(j * (side + 1) + i)]; };
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i) {
        const int k = pick(rng);
        if (k >= mix) {
          m.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        } else if (k % 2) {
          m.tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
          m.tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        } else {
          m.tri(at(i, j), at(i + 1, j), at(i, j + 1));
          m.tri(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
      }
    m.wire(1, gridRing(at, side));
    m.ready();
    Checker check(m, static_cast<double>(side * side));
    if (!check.broken(false).empty()) continue;  // the jitter folded an element
    const int plan = std::uniform_int_distribution<int>(0, 1023)(rng);
    if (round % 3 == 0) {  // a stop at some poll of the stages
      // If the stages poll fewer times than this, they simply run to their end and the same checks
      // apply.
      g_pollsLeft = std::uniform_int_distribution<int>(0, 400)(rng);
      m.set_interrupt(stopAtCount);
      try {
        if (plan & 1) m.merge_triangles_to_quadrilaterals((plan & 2) != 0, (plan & 4) != 0);
        m.clean_up_mesh();
        m.improve_quadrilateral_topology(plan & 16, plan & 32, plan & 64, plan & 128);
        m.relocate_nodes_by_quality(3);
        m.clean_up_mesh();
        m.smooth_mesh(2);
      } catch (const mesher_2d::interrupt_exception&) {
      }
      // Removed before the mesh goes on: a count not yet used up could otherwise stop the calls
      // below, which are outside the try block.
      m.set_interrupt(nullptr);
      // Neighbour lists are not compared right after a stop, only once a clean-up and the topology
      // passes have run to the end.
      ASSERT_EQ(check.broken(false), "") << "after a stop " << plan;
      // The mesh goes on after a stop.
      m.clean_up_mesh();
      m.improve_quadrilateral_topology(true, true, true, true);
      ASSERT_EQ(check.broken(true), "") << "after a stop and a clean-up " << plan;
      continue;
    }
    if (plan & 1) m.merge_triangles_to_quadrilaterals((plan & 2) != 0, (plan & 4) != 0);
    ASSERT_EQ(check.broken(false), "") << "after the merge " << plan;
    if (plan & 8) {
      m.clean_up_mesh();
      ASSERT_EQ(check.broken(true), "") << "after the clean-up " << plan;
    }
    const bool doublets = plan & 16, collapse = plan & 32, swap = plan & 64, pairs = plan & 128;
    m.improve_quadrilateral_topology(doublets, collapse, swap, pairs);
    ASSERT_EQ(check.broken(collapse || swap || pairs), "") << "after the topology passes " << plan;
    if (plan & 256) {
      m.relocate_nodes_by_quality(3);
      ASSERT_EQ(check.broken(false), "") << "after the relocation " << plan;
    }
    if (plan & 512) {
      m.clean_up_mesh();
      ASSERT_EQ(check.broken(true), "") << "after the second clean-up " << plan;
    }
    // Smoothing moves a node unguarded where fewer than half its neighbours are fixed, which
    // can fold an element next to a hard node: only the fixed nodes and the area are checked.
    m.smooth_mesh(2);
    ASSERT_EQ(check.broken(false, false), "") << "after smoothing " << plan;
  }
}
