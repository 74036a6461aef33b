// Smoothing and quality relocation of the mesher on small patches built by hand: candidates,
// the quality guard at half-fixed neighbours, frozen nodes, and the relocation's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tests/mesh/StageFixtures.h"
#include "zyrbase/mesh/Mesher_2D.h"

using namespace stagetest;
using P2 = std::array<double, 2>;

namespace {

// A 2 x 2 patch of unit squares round one free node, the outer nodes fixed.
struct Patch {
  Node* p;
  std::vector<Node*> ring;
  void build(StageMesher& m, double px, double py, bool triangles = false) {
    Node* g[3][3];
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) g[j][i] = (i == 1 && j == 1) ? nullptr : m.node(i, j, true);
    p = g[1][1] = m.node(px, py, false);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        if (triangles) {
          m.tri(g[j][i], g[j][i + 1], g[j + 1][i + 1]);
          m.tri(g[j][i], g[j + 1][i + 1], g[j + 1][i]);
        } else {
          m.quad(g[j][i], g[j][i + 1], g[j + 1][i + 1], g[j + 1][i]);
        }
      }
  }
};

int g_polls = 0;
bool countPolls() {
  ++g_polls;
  return false;
}
bool stopAtSecondPoll() { return ++g_polls == 2; }

}  // namespace

TEST(MesherSmoothing, FreeNodesMoveFixedNodesNever) {
  {
    StageMesher m;
    Patch patch;
    patch.build(m, 0.7, 1.2);
    m.ready();
    g_polls = 0;
    m.set_interrupt(countPolls);
    m.smooth_mesh(0);
    EXPECT_EQ(g_polls, 0);  // n = 0: no sweep, no stop test
    EXPECT_DOUBLE_EQ(patch.p->uv().uv[0], 0.7);
    m.smooth_by_neighbor_average(1);
    EXPECT_EQ(g_polls, 1);
    EXPECT_NEAR(patch.p->uv().uv[0], 1.0, 1e-15);
    EXPECT_NEAR(patch.p->uv().uv[1], 1.0, 1e-15);
    for (Node* n : m.nodes())
      if (n != patch.p) {
        EXPECT_EQ(n->uv().uv[0], std::round(n->uv().uv[0]));
        EXPECT_EQ(n->uv().uv[1], std::round(n->uv().uv[1]));
      }
  }
  {
    // Area-weighted centroids pull the node toward the middle and keep the patch's area.
    StageMesher m;
    Patch patch;
    patch.build(m, 0.8, 1.1, true);
    m.ready();
    m.smooth_by_element_centroids(20);
    EXPECT_NEAR(patch.p->uv().uv[0], 1.0, 1e-3);
    EXPECT_NEAR(patch.p->uv().uv[1], 1.0, 1e-3);
    EXPECT_NEAR(totalArea(m), 4.0, 1e-12);
  }
  {
    // Elements of no area give no candidate: the node stays where it is.
    StageMesher m;
    Node* a = m.node(0, 0);
    Node* p = m.node(0.4, 0, false);
    Node* b = m.node(1, 0);
    Node* c = m.node(2, 0);
    m.tri(a, p, b);
    m.tri(p, c, b);
    m.ready();
    m.smooth_by_element_centroids(3);
    EXPECT_EQ(p->uv().uv[0], 0.4);
    EXPECT_EQ(p->uv().uv[1], 0.0);
  }
}

// One sweep of element centroids on an uneven 2 x 2 patch of quadrilaterals round one free
// node: it goes to the mean of the quadrilaterals' corner means weighted by their (shoelace)
// areas.
TEST(MesherSmoothing, ElementCentroidsAreWeightedByTheQuadrilateralAreas) {
  StageMesher m;
  const double xy[3][3][2] = {{{0, 0}, {1.2, -0.1}, {2.3, 0.2}},
                              {{-0.2, 1.1}, {0.7, 1.2}, {2.1, 0.9}},
                              {{0.1, 2.2}, {1.1, 1.9}, {2.4, 2.1}}};
  Node* g[3][3];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) g[j][i] = m.node(xy[j][i][0], xy[j][i][1], !(i == 1 && j == 1));
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) m.quad(g[j][i], g[j][i + 1], g[j + 1][i + 1], g[j + 1][i]);
  m.ready();
  double total = 0.0, x = 0.0, y = 0.0;
  for (const Element* e : m.elements()) {
    const double area = signedArea(cornersOf(e));
    for (const Node* n : cornersOf(e)) {
      x += area * n->uv().uv[0] / 4;
      y += area * n->uv().uv[1] / 4;
    }
    total += area;
  }
  m.smooth_by_element_centroids(1);
  EXPECT_NEAR(g[1][1]->uv().uv[0], x / total, 1e-12);
  EXPECT_NEAR(g[1][1]->uv().uv[1], y / total, 1e-12);
  EXPECT_GT(std::hypot(x / total - 0.7, y / total - 1.2), 0.05);  // it did move
}

// A stop at the second sweep, after the first moved the free node from (0.7, 1.2) to (1, 1): the
// lookup behind find_or_add_node still had the node at its old place, so a node asked for at
// (1, 1) was made a second time on top of it.
TEST(MesherSmoothing, AStoppedSweepLeavesTheNodeLookupInStep) {
  for (int smoother = 0; smoother < 2; ++smoother) {
    SCOPED_TRACE(smoother == 0 ? "neighbour average" : "smooth_mesh");
    StageMesher m;
    Patch patch;
    patch.build(m, 0.7, 1.2);
    m.ready();
    ASSERT_EQ(m.find_or_add_node(patch.p->uv(), false), patch.p);
    g_polls = 0;
    m.set_interrupt(stopAtSecondPoll);
    if (smoother == 0)
      EXPECT_THROW(m.smooth_by_neighbor_average(2), mesher_2d::interrupt_exception);
    else
      EXPECT_THROW(m.smooth_mesh(2), mesher_2d::interrupt_exception);
    m.set_interrupt(nullptr);
    const T_MESH_PAIR at = {patch.p->uv().uv[0], patch.p->uv().uv[1]};
    ASSERT_GT(std::hypot(at[0] - 0.7, at[1] - 1.2), 0.1);  // the first sweep moved it
    const size_t count = m.nodes().size();
    EXPECT_EQ(m.find_or_add_node(at, false), patch.p);
    EXPECT_EQ(m.nodes().size(), count);
  }
}

TEST(MesherSmoothing, RelocationStraightensStrayedQuadrilateralCornersOnly) {
  {
    // A node pulled far to one side gives corners beyond 45 degrees off square.
    StageMesher m;
    Patch patch;
    patch.build(m, 1.6, 1.55);
    m.ready();
    const double before = std::hypot(patch.p->uv().uv[0] - 1.0, patch.p->uv().uv[1] - 1.0);
    m.relocate_nodes_by_quality(5);
    const double after = std::hypot(patch.p->uv().uv[0] - 1.0, patch.p->uv().uv[1] - 1.0);
    EXPECT_LT(after, before);
    for (const Element* e : m.elements())
      EXPECT_GE(quadrilateral_quality(e->node(0)->uv(), e->node(1)->uv(), e->node(2)->uv(), e->node(3)->uv()), 0.36);
  }
  {
    // A node among triangles is left alone.
    StageMesher m;
    Patch patch;
    patch.build(m, 1.6, 1.55, true);
    m.ready();
    m.relocate_nodes_by_quality(5);
    EXPECT_EQ(patch.p->uv().uv[0], 1.6);
  }
}


namespace {

double worstQuality(const std::vector<Element*>& elements, const Node* p, const P2& x) {
  double worst = 2.0;
  for (const Element* e : elements) {
    T_MESH_PAIR c[4];
    for (int i = 0; i < 4; ++i) {
      c[i][0] = e->node(i) == p ? x[0] : e->node(i)->uv().uv[0];
      c[i][1] = e->node(i) == p ? x[1] : e->node(i)->uv().uv[1];
    }
    worst = std::min(worst, quadrilateral_quality(c[0], c[1], c[2], c[3]));
  }
  return worst;
}

// Four quadrilaterals round p: corners c.., edge-adjacent nodes m.. (m21 raised to y21).
// p is made first, so that a sweep reaches it before the others move.
struct Ring {
  Node *p, *m10, *m01, *m21, *m12, *c00;
  void build(StageMesher& m, P2 at, double y21, double c00xy = 0.0) {
    p = m.node(at[0], at[1], false);
    c00 = m.node(c00xy, c00xy);
    Node* c20 = m.node(2, 0);
    Node* c22 = m.node(2, 2);
    Node* c02 = m.node(0, 2);
    m10 = m.node(1, 0, false);
    m01 = m.node(0, 1, false);
    m21 = m.node(2, y21, false);
    m12 = m.node(1, 2, false);
    m.quad(c00, m10, p, m01);
    m.quad(m10, c20, m21, p);
    m.quad(p, m21, c22, m12);
    m.quad(m01, p, m12, c02);
  }
};

}  // namespace

TEST(MesherSmoothing, HalfFixedNeighboursMoveOnlyWithoutLoweringTheWorstQuality) {
  struct Case {
    const char* name;
    P2 p;
    int fixedNeighbours;  // of the four edge-adjacent nodes
    bool lowers;          // the candidate lowers the worst quality
  };
  const Case cases[] = {
      {"half fixed, a worse candidate is refused", {1.0, 1.4}, 2, true},
      {"all fixed, a worse candidate is refused", {1.0, 1.4}, 4, true},
      {"a quarter fixed, a worse candidate is taken", {1.0, 1.4}, 1, true},
      {"half fixed, a better candidate is taken", {1.0, 0.6}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageMesher m;
    Ring r;
    r.build(m, c.p, 1.5);
    Node* adjacent[4] = {r.m10, r.m01, r.m21, r.m12};
    for (int i = 0; i < c.fixedNeighbours; ++i) adjacent[i]->set_flag();
    m.ready();
    const P2 candidate = {1.0, (0.0 + 1.0 + 1.5 + 2.0) / 4.0};  // mean of the four
    const double before = worstQuality(m.elements(), r.p, c.p);
    const double after = worstQuality(m.elements(), r.p, candidate);
    ASSERT_EQ(after < before, c.lowers);
    m.smooth_by_neighbor_average(1);
    const bool refused = 2 * c.fixedNeighbours >= 4 && c.lowers;
    const P2& want = refused ? c.p : candidate;
    EXPECT_EQ(r.p->uv().uv[0], want[0]);
    EXPECT_EQ(r.p->uv().uv[1], want[1]);
  }
}

TEST(MesherSmoothing, FlatCornerAboveBound165AtAFixedNodeFreezesTheOppositeNode) {
  // The corner at c00 = (t, t) between (1, 0) and (0, 1) opens toward 180 as t nears 0.5.
  auto corner = [](double t) {
    const T_MESH_PAIR o = {t, t}, a = {1, 0}, b = {0, 1};
    return vertex_angle_360(o, a, b);
  };
  double at165 = atBound(corner, 0.3, 0.49, 165.0);
  if (corner(at165) > 165.0) at165 = std::nextafter(at165, 0.0);
  ASSERT_LE(corner(at165), 165.0);
  ASSERT_GT(corner(0.46), 170.0);
  for (double t : {at165, 0.46}) {
    SCOPED_TRACE(corner(t));
    StageMesher m;
    Ring r;
    r.build(m, {1.2, 1.1}, 1.0, t);
    m.ready();
    m.smooth_by_neighbor_average(1);
    const bool frozen = corner(t) > 165.0;
    EXPECT_EQ(r.p->uv().uv[0], frozen ? 1.2 : 1.0);
    EXPECT_EQ(r.p->uv().uv[1], frozen ? 1.1 : 1.0);
  }
}

TEST(MesherSmoothing, NoStageMovesAFixedNode) {
  void (mesher_2d::Mesher_2D::*stages[])(int) = {&mesher_2d::Mesher_2D::smooth_by_element_centroids,
                                                 &mesher_2d::Mesher_2D::smooth_by_neighbor_average,
                                                 &mesher_2d::Mesher_2D::relocate_nodes_by_quality};
  for (auto stage : stages) {
    StageMesher m;
    Ring r;
    r.build(m, {1.7, 1.6}, 1.4, 0.2);
    r.m01->set_flag();
    r.m21->set_flag();
    m.ready();
    std::vector<std::pair<Node*, data_2d::UV>> fixed;
    for (Node* n : m.nodes())
      if (n->flag()) fixed.emplace_back(n, n->uv());
    (m.*stage)(4);
    for (const auto& [n, uv] : fixed) {
      EXPECT_EQ(n->uv().uv[0], uv.uv[0]);
      EXPECT_EQ(n->uv().uv[1], uv.uv[1]);
    }
  }
}

namespace {

// The relocation target worked from its rule: along each diagonal from p by (90 - corner)
// times the mean diagonal over 360, for the corners more than 45 degrees from square.
P2 relocationTarget(StageMesher& m, const Node* p, bool& strayed) {
  double sx = 0.0, sy = 0.0, total = 0.0;
  int count = 0;
  strayed = false;
  const T_MESH_PAIR& c = p->uv().uv;
  for (const Element* e : m.elements()) {
    int k = 0;
    while (k < 4 && e->node(k) != p) ++k;
    if (k == 4) continue;
    const T_MESH_PAIR& a = e->node((k + 1) % 4)->uv().uv;
    const T_MESH_PAIR& b = e->node((k + 2) % 4)->uv().uv;
    const T_MESH_PAIR& d = e->node((k + 3) % 4)->uv().uv;
    const double len = std::hypot(b[0] - c[0], b[1] - c[1]);
    total += len;
    ++count;
    const double alpha = vertex_angle_360(c, a, d);
    if (std::fabs(90.0 - alpha) <= 45.0) continue;
    strayed = true;
    sx += (b[0] - c[0]) / len * (90.0 - alpha);
    sy += (b[1] - c[1]) / len * (90.0 - alpha);
  }
  const double step = total / count / 360.0;
  return {c[0] + sx * step, c[1] + sy * step};
}

}  // namespace

TEST(MesherSmoothing, RelocationBoundsOfTheCornersAndOfTheQuality) {
  // The free node of the 2 x 2 patch at (1 + t, 1 + 0.9 t): its corners stray beyond 45
  // degrees from square once t passes about 0.3, and near t = 1 the target's worst quality
  // falls below 0.36.
  struct Run {
    StageMesher m;
    Patch patch;
    P2 target;
    bool strayed = false;
    explicit Run(double t) {
      patch.build(m, 1.0 + t, 1.0 + 0.9 * t);
      m.ready();
      target = relocationTarget(m, patch.p, strayed);
    }
  };
  auto strays = [](double t) { return Run(t).strayed ? 1.0 : 0.0; };
  auto targetQuality = [](double u) {  // u = 1 - t, so that the quality rises with it
    Run r(1.0 - u);
    return worstQuality(r.m.elements(), r.patch.p, r.target);
  };
  const double stray = atBound(strays, 0.25, 0.4, 1.0);
  const double within = std::nextafter(stray, 0.0);  // a corner of 45 (or 135) as measured
  ASSERT_EQ(strays(within), 0.0);
  ASSERT_EQ(strays(stray), 1.0);
  ASSERT_LT(targetQuality(0.01), 0.36);
  ASSERT_GE(targetQuality(0.1), 0.36);
  const double atQ = atBound(targetQuality, 0.01, 0.1, 0.36);
  const double belowQ = std::nextafter(atQ, 0.0);
  ASSERT_GE(targetQuality(belowQ), 0.3599);
  ASSERT_LT(targetQuality(belowQ), 0.36);
  struct Case {
    const char* name;
    double t;
    bool moves;
  };
  const Case cases[] = {
      {"corners 45 degrees from square need no correction", within, false},
      {"corners just beyond are corrected", stray, true},
      {"a target of quality 0.36 is taken", 1.0 - atQ, true},
      {"a target of quality 0.3599 is refused", 1.0 - belowQ, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run r(c.t);
    const P2 start = {r.patch.p->uv().uv[0], r.patch.p->uv().uv[1]};
    r.m.relocate_nodes_by_quality(1);
    const P2 want = c.moves ? r.target : start;
    EXPECT_NEAR(r.patch.p->uv().uv[0], want[0], 1e-14);
    EXPECT_NEAR(r.patch.p->uv().uv[1], want[1], 1e-14);
    EXPECT_GT(std::hypot(r.target[0] - start[0], r.target[1] - start[1]), c.moves ? 1e-3 : -1.0);
  }
}

TEST(MesherSmoothing, RelocationNeverTurnsAQuadrilateralClockwise) {
  // A distorted 2 x 2 patch whose lower-left quadrilateral of p is a dart (reflex at (0.5,
  // 1.45)): the corners stray, and the target worked from the rule lies where the upper-left
  // quadrilateral runs clockwise. That quadrilateral's quality must be negative, so the move is
  // refused. (Its three clockwise triangles once rated it 3.6, above the square's 1.)
  StageMesher m;
  const double xy[3][3][2] = {{{0.35, 0.35}, {1.45, 0.2}, {2.25, 0.5}},
                              {{-0.15, 1.35}, {0.3, 1.3}, {2.15, 1.45}},
                              {{0.5, 1.45}, {1.35, 2.25}, {2.3, 2.1}}};
  Node* g[3][3];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) g[j][i] = m.node(xy[j][i][0], xy[j][i][1], !(i == 1 && j == 1));
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) m.quad(g[j][i], g[j][i + 1], g[j + 1][i + 1], g[j + 1][i]);
  m.ready();
  Node* p = g[1][1];
  for (const Element* e : m.elements()) ASSERT_GT(signedArea(cornersOf(e)), 0.0);
  bool strayed = false;
  const P2 target = relocationTarget(m, p, strayed);
  ASSERT_TRUE(strayed);
  // With p at the target the upper-left quadrilateral's shoelace area is negative.
  const T_MESH_PAIR start = {p->uv().uv[0], p->uv().uv[1]};
  const T_MESH_PAIR moved = {target[0], target[1]};
  p->set_uv(moved);
  ASSERT_LT(signedArea({g[1][0], g[1][1], g[2][1], g[2][0]}), 0.0);
  p->set_uv(start);

  m.relocate_nodes_by_quality(1);
  EXPECT_EQ(p->uv().uv[0], 0.3);
  EXPECT_EQ(p->uv().uv[1], 1.3);
  for (const Element* e : m.elements()) EXPECT_GT(signedArea(cornersOf(e)), 0.0);
}
