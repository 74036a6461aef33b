// Mesher clean-up and its shared helpers on small patches built by hand: each step's
// result, its angle bounds, the neighbour lists and the tiling of the region afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "tests/mesh/StageFixtures.h"
#include "tests/support/CpuTime.h"
#include "zyrbase/mesh/Mesher_2D.h"

using namespace stagetest;

namespace {

// A quadrilateral E = (1,1),(2,1),(x3,y3),(1,2)-ish surrounded by four triangles, all nodes
// fixed and on the outer wire. `top` moves E's third corner.
struct QuadAmongTriangles {
  Node* e[4];
  Element* quad;
  Element* t[4];
  void build(StageMesher& m, double ox, double E3x = 1.0, double E3y = 2.0, double E2x = 2.0, double E2y = 2.0) {
    e[0] = m.node(ox + 1, 1);
    e[1] = m.node(ox + 2, 1);
    e[2] = m.node(ox + E2x, E2y);
    e[3] = m.node(ox + E3x, E3y);
    Node* s = m.node(ox + 1.5, 0);
    Node* r = m.node(ox + 3, 1.5);
    Node* n = m.node(ox + 1.5, 3);
    Node* w = m.node(ox + 0, 1.5);
    quad = m.quad(e[0], e[1], e[2], e[3]);
    t[0] = m.tri(s, e[1], e[0]);
    t[1] = m.tri(e[1], r, e[2]);
    t[2] = m.tri(e[2], n, e[3]);
    t[3] = m.tri(e[3], w, e[0]);
    m.wire(1, {s, e[1], r, e[2], n, e[3], w, e[0], s});
  }
};

}  // namespace

TEST(MesherWireSegment, ConsecutiveInEitherOrderAndNeverWrapping) {
  StageMesher m;
  Node* a = m.node(0, 0);
  Node* b = m.node(1, 0);
  Node* c = m.node(1, 1);
  Node* d = m.node(0, 1);
  m.wire(1, {a, b, c, d, a});
  Node* p = m.node(5, 5);
  Node* q = m.node(6, 5);
  Node* r = m.node(6, 6);
  m.wire(3, {p, q, r});
  m.ready();
  EXPECT_TRUE(m.is_wire_segment(a, b));
  EXPECT_TRUE(m.is_wire_segment(b, a));
  EXPECT_TRUE(m.is_wire_segment(d, a));  // through the closing entry
  EXPECT_FALSE(m.is_wire_segment(a, c));
  EXPECT_TRUE(m.is_wire_segment(q, r));
  EXPECT_FALSE(m.is_wire_segment(r, p));  // the open wire's ends are not paired
}

TEST(MesherFindOrAddNode, LowestListPositionWithinTheCoincidenceDistance) {
  StageMesher m;
  m.node(0, 0);
  Node* second = m.node(1.0, 0.0, false);
  Node* third = m.node(1.0005, 0.0, false);
  m.set_coincidence(0.001);
  const T_MESH_PAIR p = {1.0004, 0.0};  // closer to the third, within reach of both
  EXPECT_EQ(m.find_or_add_node(p, false), second);
  EXPECT_FALSE(second->flag());
  EXPECT_EQ(m.find_or_add_node(p, true), second);
  EXPECT_TRUE(second->flag());
  const T_MESH_PAIR q = {1.0012, 0.0};  // only the third
  EXPECT_EQ(m.find_or_add_node(q, false), third);
  const T_MESH_PAIR exactlyAtTheDistance = {1.0025, 0.0};
  const size_t before = m.nodes().size();
  Node* made = m.find_or_add_node(exactlyAtTheDistance, true);
  EXPECT_EQ(m.nodes().size(), before + 1);
  EXPECT_EQ(m.nodes().back(), made);
  EXPECT_TRUE(made->flag());
  EXPECT_EQ(made->size(), 0.0);

  // A coincidence distance of 0 never matches.
  m.set_coincidence(0.0);
  const T_MESH_PAIR origin = {0.0, 0.0};
  EXPECT_NE(m.find_or_add_node(origin, false), m.nodes()[0]);
}

TEST(MesherFindOrAddNode, AgreesWithAScanOfTheListAndStaysFastOnManyNodes) {
  StageMesher m;
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  for (int i = 0; i < 20000; ++i) m.node(u(rng), u(rng), false);
  m.set_coincidence(0.05);
  const double start = zyrtest::CpuSeconds();
  for (int i = 0; i < 20000; ++i) {
    const T_MESH_PAIR p = {u(rng), u(rng)};
    Node* expect = nullptr;
    if (i % 100 == 0) {  // a full scan for some of the queries
      for (Node* n : m.nodes())
        if (distance(n->uv(), p) < 0.05) {
          expect = n;
          break;
        }
      const size_t before = m.nodes().size();
      Node* got = m.find_or_add_node(p, false);
      if (expect) {
        EXPECT_EQ(got, expect);
      } else {
        EXPECT_EQ(m.nodes().size(), before + 1);
      }
    } else {
      m.find_or_add_node(p, false);
    }
  }
  // Also after the list changed behind the mesher's back.
  delete m.nodes()[0];
  m.nodes().erase(m.nodes().begin());
  const T_MESH_PAIR p = {m.nodes()[0]->uv().uv[0], m.nodes()[0]->uv().uv[1]};
  EXPECT_EQ(m.find_or_add_node(p, false), m.nodes()[0]);
  const double seconds = zyrtest::CpuSeconds() - start;
  EXPECT_LT(seconds, 5.0);
}

TEST(MesherNeighbours, BuiltAcrossSharedEdgesButNotAcrossWireSegments) {
  StageMesher m;
  Node* a = m.node(0, 0);
  Node* b = m.node(1, 0);
  Node* c = m.node(1, 1);
  Node* d = m.node(0, 1);
  Node* e = m.node(2, 0.5);
  Element* t1 = m.tri(a, b, c);
  Element* t2 = m.tri(a, c, d);
  Element* t3 = m.tri(b, e, c);
  m.wire(1, {a, b, e, c, d, a});
  // The diagonal a-c is also a segment of an open wire: no link across it.
  m.wire(3, {b, c});
  m.ready();
  m.build_element_neighbors(m.elements());
  EXPECT_EQ(t1->neighbor(0), nullptr);
  EXPECT_EQ(t1->neighbor(1), nullptr);  // b-c lies on the open wire
  EXPECT_EQ(t1->neighbor(2), t2);
  EXPECT_EQ(t2->neighbor(0), t1);
  EXPECT_EQ(t3->neighbor(2), nullptr);
  expectNeighbours(m);

  // Re-linked after t1 and t3 are joined into one quadrilateral.
  t1->insert_node(2, e);
  m.elements().erase(m.elements().begin() + 2);
  delete t3;
  m.relink_element_neighbors({t1, t2});
  EXPECT_EQ(t1->neighbor_count(), 4);
  EXPECT_EQ(t1->neighbor(3), t2);
  expectNeighbours(m);
}

TEST(MesherCleanUp, TrianglesOnlyChangeNothing) {
  StageMesher m;
  SplitSquare square(m);
  EXPECT_FALSE(m.clean_up_mesh());
  EXPECT_EQ(m.elements().size(), 2u);
  EXPECT_EQ(m.nodes().size(), 4u);
  EXPECT_TRUE(m.node_element().empty());  // the working map is released
  expectTiling(m, 1.0);
  expectNeighbours(m);
}

namespace {

// A fan of triangles round p closed by one quadrilateral Q = (p, last, s, r_0), the last spoke
// `last` at radius rho, an interior node: two triangles beyond it reach the wire through o.
// All the other nodes are fixed, so only the relief of p can apply.
struct Fan {
  Node *p, *last, *s, *o;
  std::vector<Node*> r;
  std::vector<Element*> fan;
  Element* q;
  void build(StageMesher& m, int spokes, double rho = 1.0) {
    p = m.node(0, 0);
    const double step = 300.0 / (spokes - 1);
    for (int k = 0; k < spokes; ++k) {
      const double a = deg_to_rad(k * step);
      const double radius = k + 1 < spokes ? 1.0 : rho;
      r.push_back(m.node(radius * std::cos(a), radius * std::sin(a), k + 1 < spokes));
    }
    last = r.back();
    const double sa = deg_to_rad(330.0);
    s = m.node(1.5 * rho * std::cos(sa), 1.5 * rho * std::sin(sa));
    const double oa = deg_to_rad((300.0 + (spokes - 2) * step) / 2.0);
    o = m.node(1.6 * rho * std::cos(oa), 1.6 * rho * std::sin(oa));
    for (size_t k = 0; k + 1 < r.size(); ++k) fan.push_back(m.tri(p, r[k], r[k + 1]));
    q = m.quad(p, last, s, r.front());
    m.tri(r[r.size() - 2], o, last);
    m.tri(last, o, s);
    std::vector<Node*> ring(r.begin(), r.end() - 1);
    ring.push_back(o);
    ring.push_back(s);
    ring.push_back(r.front());
    m.wire(1, ring);
    m.ready();
  }
};

}  // namespace

// p hands the corner of the triangle (p, r_0, r_1) over to Q, whose node `last` joins it, when
// p has six or more elements.
TEST(MesherCleanUp, CrowdedNodeGivesATriangleCornerToItsQuadrilateralNeighbour) {
  for (int spokes : {7, 6, 5}) {
    SCOPED_TRACE(spokes);
    StageMesher m;
    Fan f;
    f.build(m, spokes);
    const double area = totalArea(m);
    const bool qualifies = spokes >= 6;  // p's element count equals the spoke count
    EXPECT_EQ(m.clean_up_mesh(), qualifies);
    EXPECT_EQ(m.elements().size(), static_cast<size_t>(spokes) + 2);
    EXPECT_EQ(m.nodes().size(), static_cast<size_t>(spokes) + 3);
    if (qualifies) {
      EXPECT_TRUE(sameCycle(f.fan[0], {f.p, f.last, f.r[0], f.r[1]}));
      EXPECT_TRUE(sameCycle(f.q, {f.last, f.s, f.r[0]}));
    } else {
      EXPECT_TRUE(sameCycle(f.fan[0], {f.p, f.r[0], f.r[1]}));
      EXPECT_TRUE(sameCycle(f.q, {f.p, f.last, f.s, f.r[0]}));
    }
    expectTiling(m, area);
    expectNeighbours(m);
  }
  // The node that joins the triangle may have four elements, not five: one more element at
  // `last` (a small triangle of its own, sharing no edge) keeps the fan as it is.
  StageMesher m;
  Fan f;
  f.build(m, 7);
  const double x = f.last->uv().uv[0], y = f.last->uv().uv[1];
  m.tri(f.last, m.node(x + 0.1, y, false), m.node(x, y + 0.1, false));
  m.ready();
  EXPECT_FALSE(m.clean_up_mesh());
  EXPECT_TRUE(sameCycle(f.fan[0], {f.p, f.r[0], f.r[1]}));
  EXPECT_TRUE(sameCycle(f.q, {f.p, f.last, f.s, f.r[0]}));
}

// The quadrilateral that hands its corner to the triangle keeps the other three as a triangle.
// With its corner at s flat (s a hair outside the line from `last` to r_0, the shape given
// points near a coarse boundary leave) that triangle would have no area to speak of, and the
// split of distorted quadrilaterals drops such triangles, leaving a hole: the quad-dominant
// mesh was refused as not covering its domain. The relief is not made then.
TEST(MesherCleanUp, CrowdedNodeKeepsItsCornerWhereTheQuadrilateralWouldLeaveAFlatTriangle) {
  for (const double out : {1e-9, 1e-3}) {
    SCOPED_TRACE(out);
    StageMesher m;
    Fan f;
    f.build(m, 7);
    const double* a = f.last->uv().uv;
    const double* b = f.r[0]->uv().uv;
    const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
    const T_MESH_PAIR moved = {(a[0] + b[0]) / 2 + out * (b[1] - a[1]) / len, (a[1] + b[1]) / 2 - out * (b[0] - a[0]) / len};
    f.s->set_uv(moved);
    m.ready();
    const double area = totalArea(m);
    EXPECT_EQ(m.clean_up_mesh(), out > 1e-6);
    for (const Element* e : m.elements()) {
      if (e->node_count() != 3) continue;
      EXPECT_GE(e->distortion(), 1e-8) << "element " << e->id();
    }
    expectTiling(m, area);
    expectNeighbours(m);
  }
}

// The candidate (p, last, r_0, r_1) gets a wider corner at r_0 as `last` moves out: admitted
// up to 165 degrees inclusive, as the library measures it.
TEST(MesherCleanUp, CrowdedNodeReliefAtTheLargestCornerBound) {
  const auto largestAt = [](double rho) {
    const double a = deg_to_rad(300.0);
    const double b = deg_to_rad(50.0);
    const T_MESH_PAIR p = {0, 0}, last = {rho * std::cos(a), rho * std::sin(a)}, r0 = {1, 0},
                      r1 = {std::cos(b), std::sin(b)};
    double smallest = 0.0, largest = 0.0;
    quadrilateral_distortion(p, last, r0, r1, smallest, largest);
    EXPECT_GE(smallest, 15.0);
    return largest;
  };
  double rho = atBound(largestAt, 2.0, 3.5, 165.0);
  while (largestAt(rho) > 165.0) rho = std::nextafter(rho, 0.0);
  EXPECT_NEAR(largestAt(rho), 165.0, 1e-9);
  for (const double r : {rho, rho + 0.01}) {
    StageMesher m;
    Fan f;
    f.build(m, 7, r);
    const double area = totalArea(m);
    EXPECT_EQ(m.clean_up_mesh(), r == rho);
    EXPECT_EQ(f.fan[0]->node_count(), r == rho ? 4 : 3);
    expectTiling(m, area);
    expectNeighbours(m);
  }
}

TEST(MesherCleanUp, QuadrilateralAmongFourTrianglesBecomesFourQuadrilaterals) {
  StageMesher m;
  QuadAmongTriangles left;
  QuadAmongTriangles right;
  left.build(m, 0.0);
  right.build(m, 10.0);
  // Both quadrilaterals first in the list: the second is examined after the first is gone.
  std::vector<Element*>& list = m.elements();
  std::stable_partition(list.begin(), list.end(), [](const Element* e) { return e->node_count() == 4; });
  m.ready();
  EXPECT_FALSE(m.clean_up_mesh());  // this step does not count as a change
  ASSERT_EQ(m.elements().size(), 8u);
  EXPECT_EQ(m.nodes().size(), 18u);
  for (const QuadAmongTriangles* c : {&left, &right}) {
    Node* n = m.at(c->e[0]->uv().uv[0] + 0.5, 1.5);
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->flag());
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(c->t[i]->node_count(), 4);
      EXPECT_GE(c->t[i]->node_index(n), 0);
    }
    EXPECT_EQ(c->t[0]->node((c->t[0]->node_index(n) + 1) % 4), c->e[0]);
  }
  expectTiling(m, 6.0);
  expectNeighbours(m);
}

// Two unit squares side by side, each with triangles on its other three sides. The first
// repetition turns the left one into a triangle (it had one quadrilateral neighbour); only
// then does the right one have four triangle neighbours, and the next repetition dissolves
// it: seven quadrilaterals in the end.
TEST(MesherCleanUp, TheQuadrilateralStepsRepeatWhileTheyChangeSomething) {
  StageMesher m;
  Node* n00 = m.node(0, 0);
  Node* n10 = m.node(1, 0);
  Node* n20 = m.node(2, 0);
  Node* n01 = m.node(0, 1);
  Node* n11 = m.node(1, 1);
  Node* n21 = m.node(2, 1);
  m.quad(n00, n10, n11, n01);
  Element* right = m.quad(n10, n20, n21, n11);
  m.tri(n10, n00, m.node(0.5, -0.5));
  m.tri(n00, n01, m.node(-0.5, 0.5));
  m.tri(n01, n11, m.node(0.5, 1.5));
  m.tri(n20, n10, m.node(1.5, -0.5));
  m.tri(n21, n20, m.node(2.5, 0.5));
  m.tri(n11, n21, m.node(1.5, 1.5));
  m.ready();
  const double area = totalArea(m);
  m.clean_up_mesh();
  ASSERT_EQ(m.elements().size(), 7u);
  for (const Element* e : m.elements()) {
    EXPECT_NE(e, right);
    EXPECT_EQ(e->node_count(), 4);
  }
  EXPECT_NEAR(totalArea(m), area, 1e-12);
  expectNeighbours(m);
}

// The triangles across E's first two sides are neighbours of each other (both hold x, below
// the corner (1, 0)): E stays, though its corners are right angles.
TEST(MesherCleanUp, QuadrilateralAmongTrianglesThatTouchEachOtherStays) {
  StageMesher m;
  Node* e0 = m.node(0, 0);
  Node* e1 = m.node(1, 0);
  Node* e2 = m.node(1, 1);
  Node* e3 = m.node(0, 1);
  Node* x = m.node(1.5, -0.5);
  Element* quad = m.quad(e0, e1, e2, e3);
  m.tri(e1, e0, x);
  m.tri(e2, e1, x);
  m.tri(e3, e2, m.node(0.5, 1.5));
  m.tri(e0, e3, m.node(-0.5, 0.5));
  m.ready();
  const double area = totalArea(m);
  m.clean_up_mesh();
  EXPECT_EQ(m.elements().size(), 5u);
  EXPECT_TRUE(sameCycle(quad, {e0, e1, e2, e3}));
  EXPECT_NEAR(totalArea(m), area, 1e-12);
  expectNeighbours(m);
}

// Both tests of the corner angles accept their bounds: E's corner at E[0] is moved by its
// fourth node to exactly 60 (and, with E[2] moved, E[1] to exactly 120) degrees as measured.
TEST(MesherCleanUp, QuadrilateralAmongTrianglesAtTheAngleBounds) {
  struct Case {
    const char* name;
    double low;     // E[0] angle wanted
    double shift;   // degrees added to it
    bool dissolved;
  };
  const Case cases[] = {{"60 at E[0]", 60.0, 0.0, true},
                        {"59.5 at E[0]", 60.0, -0.5, false},
                        {"120 at E[0]", 120.0, 0.0, true},
                        {"120.5 at E[0]", 120.0, 0.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // E[3] on a circle of radius 1 about E[0] = (1, 1), E[2] at (2, 2): E[1] keeps 90.
    const auto angleAt = [](double t) {
      const T_MESH_PAIR e0 = {1, 1}, e1 = {2, 1}, e3 = {1 + std::cos(t), 1 + std::sin(t)};
      return vertex_angle(e0, e1, e3);
    };
    double t = atBound(angleAt, deg_to_rad(30.0), deg_to_rad(150.0), c.low);
    if (c.low == 120.0 && c.shift == 0.0) {
      // Exactly 120 from above is refused by nothing; the bound from below is the one to hit.
      t = atBound(angleAt, deg_to_rad(30.0), deg_to_rad(150.0), 120.0);
      while (angleAt(t) > 120.0) t = std::nextafter(t, 0.0);
    }
    t += deg_to_rad(c.shift);
    StageMesher m;
    QuadAmongTriangles q;
    q.build(m, 0.0, 1 + std::cos(t), 1 + std::sin(t));
    m.ready();
    const double area = totalArea(m);
    const double measured = vertex_angle(q.e[0]->uv(), q.e[1]->uv(), q.e[3]->uv());
    if (c.shift == 0.0) {
      EXPECT_NEAR(measured, c.low, 1e-9);
    }
    m.clean_up_mesh();
    EXPECT_EQ(m.elements().size(), c.dissolved ? 4u : 5u);
    expectTiling(m, area);
    expectNeighbours(m);
  }
}

TEST(MesherCleanUp, QuadrilateralWithThreeTriangleNeighboursBecomesATriangle) {
  StageMesher m;
  Node* a0 = m.node(1, 1);
  Node* a1 = m.node(2, 1);
  Node* a2 = m.node(2, 2);
  Node* a3 = m.node(1, 2);
  Node* b0 = m.node(1, 0);
  Node* b1 = m.node(2, 0);
  Node* r = m.node(3, 1.5);
  Node* n = m.node(1.5, 3);
  Node* w = m.node(0, 1.5);
  Element* e = m.quad(a0, a1, a2, a3);
  Element* f0 = m.quad(b0, b1, a1, a0);
  Element* f1 = m.tri(a1, r, a2);
  Element* f2 = m.tri(a2, n, a3);
  Element* f3 = m.tri(a3, w, a0);
  m.wire(1, {b0, b1, a1, r, a2, n, a3, w, a0, b0});
  m.ready();
  EXPECT_FALSE(m.clean_up_mesh());
  ASSERT_EQ(m.elements().size(), 5u);
  Node* c = m.at(1.5, 1.5);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(sameCycle(e, {a0, a1, c}));
  EXPECT_TRUE(sameCycle(f0, {b0, b1, a1, a0}));
  EXPECT_TRUE(sameCycle(f1, {a1, r, a2, c}));
  EXPECT_TRUE(sameCycle(f2, {a2, n, a3, c}));
  EXPECT_TRUE(sameCycle(f3, {a3, w, a0, c}));
  expectTiling(m, 3.5);
  expectNeighbours(m);
}

// The unit square (1, 1)-(2, 2) with a triangle on its right, top and left sides and, below,
// a triangle (four triangle neighbours) or a quadrilateral (three). The right triangle's far
// node stands above the square's top right corner, so that the triangle's corner there is
// wide: with the square's own corner up to the new centre node the quadrilateral it would
// become turns more than 180 degrees there, a dart. (Given points a hair inside coarse
// boundaries left such triangles, and a quad-dominant mesh was refused as not covering its
// domain where triangles mesh it.) Nothing may change that leaves an element unsound.
TEST(MesherCleanUp, QuadrilateralAmongTrianglesStaysWhereANeighbourWouldBecomeADart) {
  for (const bool quadBelow : {false, true}) {
    SCOPED_TRACE(quadBelow ? "three triangle neighbours" : "four triangle neighbours");
    StageMesher m;
    Node* a0 = m.node(1, 1);
    Node* a1 = m.node(2, 1);
    Node* a2 = m.node(2, 2);
    Node* a3 = m.node(1, 2);
    Node* r = m.node(2.1, 2.3);
    Node* n = m.node(1.5, 3);
    Node* w = m.node(0, 1.5);
    m.quad(a0, a1, a2, a3);
    m.tri(a1, r, a2);
    m.tri(a2, n, a3);
    m.tri(a3, w, a0);
    if (quadBelow) {
      Node* b0 = m.node(1, 0);
      Node* b1 = m.node(2, 0);
      m.quad(b0, b1, a1, a0);
      m.wire(1, {b0, b1, a1, r, a2, n, a3, w, a0, b0});
    } else {
      Node* s = m.node(1.5, 0);
      m.tri(s, a1, a0);
      m.wire(1, {s, a1, r, a2, n, a3, w, a0, s});
    }
    m.ready();
    const double area = totalArea(m);
    const size_t nodes = m.nodes().size();
    m.clean_up_mesh();
    EXPECT_EQ(m.nodes().size(), nodes);
    for (const Element* e : m.elements()) {
      if (e->node_count() != 4) continue;
      EXPECT_GT(quadrilateral_quality(e->node(0)->uv(), e->node(1)->uv(), e->node(2)->uv(), e->node(3)->uv()), 0.0)
          << "element " << e->id();
    }
    expectTiling(m, area);
    expectNeighbours(m);
  }
}

namespace {

// prev, p, next on the straight bottom wire; A = (prev, p, X) and B = (p, next, Y) triangles,
// C = (p, Y, Z, X) the quadrilateral over p.
struct BoundaryNode {
  Node *prev, *p, *next, *X, *Y, *Z;
  Element *A, *B, *C;
  void build(StageMesher& m) {
    prev = m.node(0, 0);
    p = m.node(1, 0);
    next = m.node(2, 0);
    Y = m.node(1.5, 1);
    Z = m.node(1, 1.5);
    X = m.node(0.5, 1);
    A = m.tri(prev, p, X);
    B = m.tri(p, next, Y);
    C = m.quad(p, Y, Z, X);
    m.wire(1, {prev, p, next, Y, Z, X, prev});
  }
};

StageMesher* g_watched = nullptr;
size_t g_seenElementsOfNew = 0;

// Called at every interrupt check: remembers how many elements the map gives the node that
// the boundary step makes at (1, 0.5).
bool watchNewNode() {
  Node* n = g_watched->at(1, 0.5);
  if (n) {
    const auto it = g_watched->node_element().find(n);
    g_seenElementsOfNew = it == g_watched->node_element().end() ? 0 : it->second.size();
  }
  return false;
}

}  // namespace

TEST(MesherCleanUp, BoundaryNodeBetweenTwoTrianglesGetsANodeBeyondIt) {
  StageMesher m;
  BoundaryNode f;
  f.build(m);
  m.ready();
  const double area = totalArea(m);
  g_watched = &m;
  g_seenElementsOfNew = 0;
  m.set_interrupt(watchNewNode);
  EXPECT_FALSE(m.clean_up_mesh());  // this step does not count as a change
  Node* n = m.at(1, 0.5);
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(n->flag());
  EXPECT_TRUE(sameCycle(f.A, {f.prev, f.p, n, f.X}));
  EXPECT_TRUE(sameCycle(f.B, {n, f.p, f.next, f.Y}));
  EXPECT_TRUE(sameCycle(f.C, {n, f.Y, f.Z, f.X}));
  // The later steps of the call saw the new node with its three elements.
  EXPECT_EQ(g_seenElementsOfNew, 3u);
  expectTiling(m, area);
  expectNeighbours(m);
}

// The angle at p between C's nodes Y and X is admitted from 45 to 135 degrees inclusive, as
// the library measures it: X and Y are moved apart symmetrically, X = (1 - t, 1), Y = (1 + t, 1).
TEST(MesherCleanUp, BoundaryNodeStepAtItsAngleBounds) {
  const auto angleAt = [](double t) {
    const T_MESH_PAIR p = {1, 0}, X = {1 - t, 1}, Y = {1 + t, 1};
    return vertex_angle(p, Y, X);
  };
  struct Case {
    double bound;
    double shift;  // added to t
    bool applied;
  };
  for (const Case& c : {Case{45.0, 0.0, true}, Case{45.0, -0.01, false}, Case{135.0, 0.0, true},
                        Case{135.0, 0.05, false}}) {
    SCOPED_TRACE(c.bound + c.shift);
    double t = atBound(angleAt, 0.1, 5.0, c.bound);
    if (c.bound == 135.0)
      while (angleAt(t) > 135.0) t = std::nextafter(t, 0.0);
    if (c.shift == 0.0) {
      EXPECT_NEAR(angleAt(t), c.bound, 1e-9);
    }
    t += c.shift;
    StageMesher m;
    BoundaryNode f;
    f.build(m);
    f.X->set_uv(T_MESH_PAIR{1 - t, 1});
    f.Y->set_uv(T_MESH_PAIR{1 + t, 1});
    m.ready();
    const double area = totalArea(m);
    m.clean_up_mesh();
    EXPECT_EQ(f.A->node_count(), c.applied ? 4 : 3);
    EXPECT_EQ(f.B->node_count(), c.applied ? 4 : 3);
    expectTiling(m, area);
    expectNeighbours(m);
  }
}

// The fixed neighbours' angles are admitted from 45 degrees, the straightness at p from 165
// degrees, as the library measures them: X = (0.7, y) sets the angle at prev, Y = (1.3, y)
// the one at next, next = (2, s) bends the wire up at p.
TEST(MesherCleanUp, BoundaryNodeStepAtTheBoundsOfItsWireAngles) {
  enum Moved { kX, kY, kNext };
  struct Case {
    const char* name;
    Moved moved;
    double bound, lo, hi;
  };
  const auto place = [](BoundaryNode& f, Moved moved, double t) {
    if (moved == kX) f.X->set_uv(T_MESH_PAIR{0.7, t});
    if (moved == kY) f.Y->set_uv(T_MESH_PAIR{1.3, t});
    if (moved == kNext) f.next->set_uv(T_MESH_PAIR{2.0, -t});
  };
  const auto angleOf = [](Moved moved, double t) {
    const T_MESH_PAIR prev = {0, 0}, p = {1, 0}, next = {2, 0};
    if (moved == kX) return vertex_angle(prev, p, T_MESH_PAIR{0.7, t});
    if (moved == kY) return vertex_angle(next, T_MESH_PAIR{1.3, t}, p);
    return vertex_angle(p, T_MESH_PAIR{2.0, -t}, prev);
  };
  const Case cases[] = {
      {"angle at prev", kX, 45.0, 0.1, 2.0},
      {"angle at next", kY, 45.0, 0.1, 2.0},
      {"straightness at p", kNext, 165.0, -1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = atBound([&](double u) { return angleOf(c.moved, u); }, c.lo, c.hi, c.bound);
    EXPECT_NEAR(angleOf(c.moved, t), c.bound, 1e-9);
    for (const double shift : {0.0, -0.01}) {
      SCOPED_TRACE(shift);
      StageMesher m;
      BoundaryNode f;
      f.build(m);
      place(f, c.moved, t + shift);
      m.ready();
      const double area = totalArea(m);
      m.clean_up_mesh();
      EXPECT_EQ(f.A->node_count(), shift == 0.0 ? 4 : 3);
      EXPECT_EQ(f.B->node_count(), shift == 0.0 ? 4 : 3);
      expectTiling(m, area);
    }
  }
}

TEST(MesherCleanUp, BoundaryNodeStepSkipsAnExistingNodeAtTheNewPosition) {
  StageMesher m;
  BoundaryNode f;
  f.build(m);
  // A node of no element already stands there: it is not wired into A, B and C.
  Node* there = m.node(1, 0.5);
  m.ready();
  const double area = totalArea(m);
  m.clean_up_mesh();
  EXPECT_TRUE(sameCycle(f.A, {f.prev, f.p, f.X}));
  EXPECT_TRUE(sameCycle(f.B, {f.p, f.next, f.Y}));
  EXPECT_TRUE(sameCycle(f.C, {f.p, f.Y, f.Z, f.X}));
  EXPECT_EQ(m.nodes().back(), there);
  expectTiling(m, area);
  expectNeighbours(m);
}

// The step examines p wherever it stands inside the wire list: from the second position to the
// last but one.
TEST(MesherCleanUp, BoundaryNodeStepAtEveryInnerPositionOfTheWireList) {
  for (int at = 1; at <= 5; ++at) {
    SCOPED_TRACE(at);
    StageMesher m;
    BoundaryNode f;
    f.build(m);
    const std::vector<Node*> cycle = {f.prev, f.p, f.next, f.Y, f.Z, f.X};
    std::vector<Node*> list;
    for (int k = 0; k < 6; ++k) list.push_back(cycle[(k + 7 - at) % 6]);
    list.push_back(list.front());
    ASSERT_EQ(list[at], f.p);
    m.wires()[0]->set_nodes(list);
    m.ready();
    const double area = totalArea(m);
    m.clean_up_mesh();
    EXPECT_EQ(f.A->node_count(), 4);
    EXPECT_EQ(f.B->node_count(), 4);
    expectTiling(m, area);
  }
}

TEST(MesherCleanUp, BoundaryNodeStepIgnoresTheEndsOfAWireListAndBentStretches) {
  // p as the first entry of its wire list: not examined.
  {
    StageMesher m;
    BoundaryNode f;
    f.build(m);
    m.wires()[0]->set_nodes({f.p, f.next, f.Y, f.Z, f.X, f.prev, f.p});
    m.ready();
    m.clean_up_mesh();
    EXPECT_EQ(f.A->node_count(), 3);
    EXPECT_EQ(f.B->node_count(), 3);
  }
  // The boundary bent at p to 160 degrees on the domain side: refused.
  {
    StageMesher m;
    BoundaryNode f;
    f.build(m);
    const double a = deg_to_rad(20.0);
    f.next->set_uv(T_MESH_PAIR{1 + std::cos(a), std::sin(a)});
    m.ready();
    m.clean_up_mesh();
    EXPECT_EQ(f.A->node_count(), 3);
    EXPECT_EQ(f.B->node_count(), 3);
  }
}

// The swap across b-c is tried from an angle at a of 45 degrees: with c at 90 or at 45.2
// degrees from a-b the triangle takes d.
TEST(MesherCleanUp, BoundaryTriangleTakesTheFarNodeOfItsQuadrilateralNeighbour) {
  const double pi = std::acos(-1.0);
  for (const double angle : {90.0, 45.2}) {
    SCOPED_TRACE(angle);
    StageMesher m;
    Node* a = m.node(0, 0);
    Node* b = m.node(1, 0);
    Node* c = angle == 90.0 ? m.node(0, 1) : m.node(0.7, 0.7 * std::tan(angle * pi / 180));
    // d stands for a node free to move (unfixed), though it lies on this small patch's wire.
    Node* d = m.node(1.2, 0.9, false);
    Node* f = m.node(0.5, 1.5);
    Element* t = m.tri(a, b, c);
    Element* q = m.quad(c, b, d, f);
    m.wire(1, {a, b, d, f, c, a});
    m.ready();
    const double area = totalArea(m);
    EXPECT_TRUE(m.clean_up_mesh());
    EXPECT_TRUE(sameCycle(t, {a, b, d, c}));
    EXPECT_TRUE(sameCycle(q, {c, d, f}));
    expectTiling(m, area);
    expectNeighbours(m);
  }
}

// The swap across the triangle's other side c-a: T = (a, b, c) takes d of Q = (a, c, e, d)
// when the angle at b is 45 degrees or more (the side b-c is a wire segment here). With
// both angles at a and b under 45 degrees neither side may swap, though the quadrilateral
// (a, b, c, d) would be admissible (corners 90, 35, 150.7 and 84.3 degrees).
TEST(MesherCleanUp, BoundaryTriangleSwapsAcrossItsOtherSideOnlyAtAWideEnoughAngle) {
  struct Case {
    const char* name;
    double bx, cx, cy;
    bool swaps;
  };
  for (const Case& k : {Case{"right angle at b", 1, 1, 1, true}, Case{"35 degrees at a and b", 2, 1, 0.7, false}}) {
    SCOPED_TRACE(k.name);
    StageMesher m;
    Node* a = m.node(0, 0);
    Node* b = m.node(k.bx, 0);
    Node* c = m.node(k.cx, k.cy);
    Node* e = m.node(0.6, 1.5);
    // d stands for a node free to move (unfixed), though it lies on this small patch's wire.
    Node* d = m.node(0, k.swaps ? 1.0 : 0.8, false);
    Element* t = m.tri(a, b, c);
    Element* q = m.quad(a, c, e, d);
    m.wire(1, {a, b, c, e, d, a});
    m.ready();
    const double area = totalArea(m);
    EXPECT_EQ(m.clean_up_mesh(), k.swaps);
    if (k.swaps) {
      EXPECT_TRUE(sameCycle(t, {a, b, c, d}));
      EXPECT_TRUE(sameCycle(q, {c, e, d}));
    } else {
      EXPECT_TRUE(sameCycle(t, {a, b, c}));
      EXPECT_TRUE(sameCycle(q, {a, c, e, d}));
    }
    expectTiling(m, area);
    expectNeighbours(m);
  }
}

namespace {

// A thin quadrilateral E = (a, b, c, d) whose diagonal nodes a and c have three elements,
// inside four quadrilaterals; b and d lie on the wire.
struct Diamond {
  Node *a, *b, *c, *d;
  Element *E, *f[4];
  void build(StageMesher& m, bool bFixed) {
    a = m.node(0, -0.4, false);
    b = m.node(1, 0, bFixed);
    c = m.node(0, 0.4, false);
    d = m.node(-1, 0);
    Node* x = m.node(0, -1.5);
    Node* g = m.node(1.2, -1.2);
    Node* g2 = m.node(1.2, 1.2);
    Node* y = m.node(0, 1.5);
    Node* h2 = m.node(-1.2, 1.2);
    Node* h = m.node(-1.2, -1.2);
    E = m.quad(a, b, c, d);
    f[0] = m.quad(b, a, x, g);
    f[1] = m.quad(c, b, g2, y);
    f[2] = m.quad(d, c, y, h2);
    f[3] = m.quad(a, d, h, x);
    m.wire(1, {x, g, b, g2, y, h2, d, h, x});
  }
};

}  // namespace

TEST(MesherCleanUp, PinchedQuadrilateralCollapsesItsDiagonal) {
  StageMesher m;
  Diamond q;
  q.build(m, true);
  m.ready();
  const double area = totalArea(m);
  Node* b = q.b;
  Node* d = q.d;
  EXPECT_TRUE(m.clean_up_mesh());
  ASSERT_EQ(m.elements().size(), 4u);
  EXPECT_EQ(m.nodes().size(), 9u);
  Node* n = m.at(0, 0);
  ASSERT_NE(n, nullptr);
  for (Element* f : q.f) EXPECT_GE(f->node_index(n), 0);
  EXPECT_EQ(q.f[0]->neighbor(q.f[0]->node_index(b)), q.f[1]);
  EXPECT_EQ(q.f[2]->neighbor(q.f[2]->node_index(d)), q.f[3]);
  expectTiling(m, area);
  expectNeighbours(m);
}

TEST(MesherCleanUp, PinchedQuadrilateralWithAnUnfixedThreeElementCornerStays) {
  StageMesher m;
  Diamond q;
  q.build(m, false);
  m.ready();
  const double area = totalArea(m);
  EXPECT_FALSE(m.clean_up_mesh());
  EXPECT_EQ(m.elements().size(), 5u);
  EXPECT_EQ(m.nodes().size(), 10u);
  expectTiling(m, area);
  expectNeighbours(m);
}

// The diamond with b pulled in to (0.7, 0.4): moved to the middle of a and c, the node c would
// bend the neighbour (c, b, g2, y) at b (quality -0.115). The collapse folded it, and on a
// quad-dominant mesh of a nine-sided outline the next stages were left with an inverted element
// and the whole mesh was refused as not covering the domain.
TEST(MesherCleanUp, PinchedQuadrilateralStaysWhereTheCollapseWouldFoldANeighbour) {
  StageMesher m;
  Node* a = m.node(0, -0.4, false);
  Node* b = m.node(0.7, 0.4);
  Node* c = m.node(0, 0.4, false);
  Node* d = m.node(-1, 0);
  Node* x = m.node(-0.5, -2);
  Node* g = m.node(1.6, -0.9);
  Node* g2 = m.node(1.8, 0.7);
  Node* y = m.node(0.1, 2);
  Node* h2 = m.node(-1.2, 1);
  Node* h = m.node(-1.3, -1.7);
  m.quad(a, b, c, d);
  m.quad(b, a, x, g);
  m.quad(c, b, g2, y);
  m.quad(d, c, y, h2);
  m.quad(a, d, h, x);
  m.wire(1, {x, g, b, g2, y, h2, d, h, x});
  m.ready();
  const double area = totalArea(m);
  EXPECT_FALSE(m.clean_up_mesh());
  EXPECT_EQ(m.elements().size(), 5u);
  EXPECT_EQ(m.nodes().size(), 10u);
  for (const Element* e : m.elements())
    EXPECT_GT(quadrilateral_quality(e->node(0)->uv(), e->node(1)->uv(), e->node(2)->uv(), e->node(3)->uv()), 0.0);
  expectTiling(m, area);
  expectNeighbours(m);
}

namespace {
int g_checks = 0;
int g_stopAt = 0;
bool stopAtCheck() { return ++g_checks == g_stopAt; }
}  // namespace

TEST(MesherCleanUp, StopRequestKeepsTheChangesMadeSoFar) {
  // The collapse patch: step 1 checks once per node (10), steps 2 and 3 once per element
  // (5 each), step 4 and 5 once per wire, step 6 once per element.
  g_checks = 0;
  g_stopAt = 10 + 5 + 5 + 1 + 1 + 1;  // step 6, first element
  StageMesher m;
  Diamond q;
  q.build(m, true);
  m.ready();
  m.set_interrupt(stopAtCheck);
  EXPECT_THROW(m.clean_up_mesh(), mesher_2d::interrupt_exception);
  EXPECT_EQ(m.elements().size(), 5u);
  EXPECT_TRUE(m.node_element().empty());

  g_checks = 0;
  g_stopAt = 10 + 5 + 5 + 1 + 1 + 2;  // step 6, after the collapse of the first element
  StageMesher m2;
  Diamond q2;
  q2.build(m2, true);
  m2.ready();
  const double area = totalArea(m2);
  m2.set_interrupt(stopAtCheck);
  EXPECT_THROW(m2.clean_up_mesh(), mesher_2d::interrupt_exception);
  EXPECT_EQ(m2.elements().size(), 4u);  // the destroyed element left the list
  EXPECT_EQ(m2.nodes().size(), 9u);
  expectTiling(m2, area);
}

// A merged mesh of random quadrilaterals and triangle pairs on a jittered grid: whatever the
// steps do, the region stays tiled, counter-clockwise, and the neighbour lists consistent.
TEST(MesherCleanUp, RandomMergedMeshStaysSound) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    StageMesher m;
    const int side = 24;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(-0.15, 0.15);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Node*> grid;
    for (int j = 0; j <= side; ++j)
      for (int i = 0; i <= side; ++i) {
        const bool boundary = i == 0 || j == 0 || i == side || j == side;
        grid.push_back(m.node(i + (boundary ? 0.0 : jitter(rng)), j + (boundary ? 0.0 : jitter(rng)), boundary));
      }
    const auto at = [&](int i, int j) { return grid[static_cast<size_t>(j * (side + 1) + i)]; };
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i) {
        const int k = pick(rng);
        if (k < 6) {
          m.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        } else if (k < 8) {
          m.tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
          m.tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        } else {
          m.tri(at(i, j), at(i + 1, j), at(i, j + 1));
          m.tri(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
      }
    m.wire(1, gridRing(at, side));
    m.ready();
    const size_t before = m.elements().size();
    // Triangle pairs turn into quadrilaterals round new nodes: fewer elements.
    EXPECT_TRUE(m.clean_up_mesh());
    EXPECT_LT(m.elements().size(), before);
    expectTiling(m, static_cast<double>(side * side));
    expectNeighbours(m);
    // Every corner of every element is in the node list, and no node is listed twice.
    std::set<const Node*> listed(m.nodes().begin(), m.nodes().end());
    EXPECT_EQ(listed.size(), m.nodes().size());
    for (const Element* e : m.elements())
      for (int i = 0; i < e->node_count(); ++i) EXPECT_TRUE(listed.count(e->node(i)));
  }
}
