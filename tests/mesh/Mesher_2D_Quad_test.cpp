// Quadrilateral stages of the mesher on small patches built by hand: the pairing bounds,
// the four-triangle merge, the two splits and the topology passes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "tests/mesh/StageFixtures.h"
#include "zyrbase/mesh/Mesher_2D.h"

using namespace stagetest;

namespace {

constexpr double kPi = 3.14159265358979323846;

size_t quadCount(StageMesher& m) {
  size_t n = 0;
  for (const Element* e : m.elements()) n += e->node_count() == 4 ? 1 : 0;
  return n;
}

// The smallest corner of a rhombus of unit sides whose acute angle is theta (degrees), as
// the library measures it.
double rhombusSmallest(double theta) {
  const double c = std::cos(theta * kPi / 180.0);
  const double s = std::sin(theta * kPi / 180.0);
  const T_MESH_PAIR p0 = {0, 0}, p1 = {1, 0}, p2 = {1 + c, s}, p3 = {c, s};
  double smallest = 0.0, largest = 0.0;
  quadrilateral_distortion(p0, p1, p2, p3, smallest, largest);
  return smallest;
}

}  // namespace

TEST(MesherMergeTriangles, PairsMergeWithinStrictPassBounds) {
  struct Case {
    const char* name;
    double theta;  // acute corner of the rhombus; < 0: exactly at the bound -theta
    bool fourth;
    bool fixedEdge;
    bool merged;
  };
  const Case cases[] = {
      {"square", 90.0, false, true, true},
      {"rhombus 70/110", 70.0, false, true, true},
      {"exactly 79/101", -79.0, false, true, true},
      {"exactly 59/121", -59.0, false, true, true},
      {"exactly 34/146", -34.0, false, true, false},
      {"exactly 34/146, fourth pass", -34.0, true, false, true},
      {"20/160 without fourth pass", 20.0, false, false, false},
      {"20/160 fourth pass", 20.0, true, false, true},
      {"20/160 fourth pass across a fixed edge", 20.0, true, true, false},
      {"exactly 19/161 fourth pass", -19.0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double theta = c.theta < 0 ? atBound(rhombusSmallest, -c.theta - 1.0, -c.theta + 1.0, -c.theta) : c.theta;
    const double co = std::cos(theta * kPi / 180.0), si = std::sin(theta * kPi / 180.0);
    StageMesher m;
    // The shared edge is the diagonal p0-p2.
    Node* p0 = m.node(0, 0, c.fixedEdge);
    Node* p1 = m.node(1, 0, true);
    Node* p2 = m.node(1 + co, si, c.fixedEdge);
    Node* p3 = m.node(co, si, true);
    m.tri(p0, p1, p2);
    m.tri(p0, p2, p3);
    m.ready();
    const double area = totalArea(m);
    m.merge_triangles_to_quadrilaterals(false, c.fourth);
    EXPECT_EQ(quadCount(m), c.merged ? 1u : 0u);
    EXPECT_EQ(m.elements().size(), c.merged ? 1u : 2u);
    EXPECT_NEAR(totalArea(m), area, 1e-12);
  }
}

namespace {

// A triangle t = (a, b, c) with a right angle at c and theta at a, and two neighbours: across
// b-c the parallelogram a, b, b + c - a, c (corners theta and 180 - theta) and across a-b a
// quadrilateral a, d0, b, c with corners 90 at a and c, lowB at b: nearer square, but with
// a smallest corner below the parallelogram's.
struct Rival {
  Node *a, *b, *c, *d0, *d1;
  void build(StageMesher& m, double theta, double lowB) {
    const double t = theta * kPi / 180.0;
    const T_MESH_PAIR C = {std::cos(t) * std::cos(t), std::cos(t) * std::sin(t)};
    // d0 on the ray from a at theta - 90 degrees and on the ray from b at 180 + (lowB - (90 - theta)).
    const double ua = t - kPi / 2.0, ub = kPi + (lowB - (90.0 - theta)) * kPi / 180.0;
    const double s = (std::sin(ub) * 1.0) / (std::cos(ua) * std::sin(ub) - std::sin(ua) * std::cos(ub));
    a = m.node(0, 0);
    b = m.node(1, 0);
    c = m.node(C[0], C[1]);
    d0 = m.node(s * std::cos(ua), s * std::sin(ua));
    d1 = m.node(1.0 + C[0], C[1]);
    m.tri(a, b, c);
    m.tri(b, d1, c);
    m.tri(a, d0, b);
  }
};

}  // namespace

TEST(MesherMergeTriangles, ACornerExactlyAtAPassBoundWaitsForTheNextPass) {
  // Were the bounds inclusive, t would take the parallelogram in the earlier pass; strict, both
  // neighbours first qualify together in the next pass, where the squarer one wins.
  for (double bound : {79.0, 59.0}) {
    SCOPED_TRACE(bound);
    auto smallest = [](double theta) {
      const double t = theta * kPi / 180.0;
      const T_MESH_PAIR a = {0, 0}, b = {1, 0}, c = {std::cos(t) * std::cos(t), std::cos(t) * std::sin(t)},
                        d1 = {1.0 + c[0], c[1]};
      double lo = 0.0, hi = 0.0;
      quadrilateral_distortion(b, d1, c, a, lo, hi);
      return lo;
    };
    const double theta = atBound(smallest, bound - 1.0, bound + 1.0, bound);
    if (smallest(theta) != bound) GTEST_SKIP() << "no angle measures exactly " << bound;
    StageMesher m;
    Rival r;
    r.build(m, theta, bound - 0.1);
    m.ready();
    double lo = 0.0, hi = 0.0;
    quadrilateral_distortion(r.a->uv(), r.d0->uv(), r.b->uv(), r.c->uv(), lo, hi);
    ASSERT_LT(lo, bound);
    ASSERT_GT(lo, bound - 20.0);
    const double area = totalArea(m);
    m.merge_triangles_to_quadrilaterals(false, false);
    ASSERT_EQ(quadCount(m), 1u);
    const Element* q = nullptr;
    for (const Element* e : m.elements())
      if (e->node_count() == 4) q = e;
    EXPECT_TRUE(sameCycle(q, {r.a, r.d0, r.b, r.c}));
    EXPECT_NEAR(totalArea(m), area, 1e-12);
  }
}

TEST(MesherMergeTriangles, FourTrianglesRoundAFreeNodeBecomeOneQuadrilateral) {
  for (bool fixedCentre : {false, true}) {
    SCOPED_TRACE(fixedCentre ? "fixed centre" : "free centre");
    StageMesher m;
    Node* a = m.node(0, 0);
    Node* b = m.node(2, 0);
    Node* c = m.node(2, 2);
    Node* d = m.node(0, 2);
    Node* p = m.node(1, 1.1, fixedCentre);
    m.tri(a, b, p);
    m.tri(b, c, p);
    m.tri(c, d, p);
    m.tri(d, a, p);
    m.wire(1, {a, b, c, d, a});
    m.ready();
    m.merge_triangles_to_quadrilaterals(true, true);
    if (fixedCentre) {
      EXPECT_EQ(m.elements().size(), 4u);
      EXPECT_EQ(m.nodes().size(), 5u);
    } else {
      ASSERT_EQ(m.elements().size(), 1u);
      EXPECT_TRUE(sameCycle(m.elements()[0], {a, b, c, d}));
      EXPECT_EQ(m.nodes().size(), 4u);
    }
    expectTiling(m, 4.0);
  }
}

// The four triangles round a free node whose outline passes both corner tests at w1 and w2
// but turns right at w4, a long thin dart (the shape of one left by given points near a
// coarse boundary, where the quad-dominant mesh was then refused as not covering its domain):
// they stay, and what the pairing makes of them is sound.
TEST(MesherMergeTriangles, FourTrianglesRoundAFreeNodeStayWhereTheirOutlineIsADart) {
  StageMesher m;
  Node* w1 = m.node(0, 0);
  Node* w2 = m.node(0.05, -0.6);
  Node* w3 = m.node(2.8, 0.4);
  Node* w4 = m.node(0.4, 0.05);
  Node* p = m.node(0.05, -0.1, false);
  m.tri(w1, w2, p);
  m.tri(w2, w3, p);
  m.tri(w3, w4, p);
  m.tri(w4, w1, p);
  m.wire(1, {w1, w2, w3, w4, w1});
  m.ready();
  const double area = totalArea(m);
  m.merge_triangles_to_quadrilaterals(false, false);
  EXPECT_EQ(m.nodes().size(), 5u);
  for (const Element* e : m.elements()) {
    if (e->node_count() != 4) continue;
    EXPECT_GT(quadrilateral_quality(e->node(0)->uv(), e->node(1)->uv(), e->node(2)->uv(), e->node(3)->uv()), 0.0);
  }
  expectTiling(m, area);
}

namespace {

int g_polls = 0;
int g_stopAt = 0;
bool stopAtPoll() { return ++g_polls == g_stopAt; }

}  // namespace

TEST(MesherMergeTriangles, ValenceReliefTurnsADiagonalOnlyInsideAConvexQuadrilateral) {
  // a and b carry five triangles each; E = (a, b, c) and F = (a, d, b) share the edge a-b.
  // With d at (1.2, -0.3) the quadrilateral a, d, b, c is reflex at b and the triangle
  // (b, c, d) would be inverted. With d 1e-9 beside the line c-a beyond a it is flat at a: the
  // triangle (a, d, c) has an area of 4e-10, a quality of 9e-10, and the split of distorted
  // quadrilaterals dropped it as a triangle of no area, leaving a hole in the mesh.
  const struct {
    const char* name;
    double dx, dy;
    bool turned;
  } cases[] = {{"convex", 0.5, -0.8, true}, {"reflex at b", 1.2, -0.3, false}, {"flat at a", -0.25 + 1e-9, -0.4, false}};
  for (const auto& c0 : cases) {
    SCOPED_TRACE(c0.name);
    for (const bool stop : {true, false}) {
      StageMesher m;
      Node* a = m.node(0, 0, false);
      Node* b = m.node(1, 0, false);
      Node* c = m.node(0.5, 0.8);
      Node* d = m.node(c0.dx, c0.dy);
      Node* x1 = m.node(-0.5, 0.7);
      Node* x2 = m.node(-0.5, -0.7);
      Node* y1 = m.node(1.5, -0.7);
      Node* y2 = m.node(1.5, 0.7);
      Element* E = m.tri(a, b, c);
      Element* F = m.tri(a, d, b);
      m.tri(a, c, x1);
      m.tri(a, x1, x2);
      m.tri(a, x2, d);
      m.tri(b, d, y1);
      m.tri(b, y1, y2);
      m.tri(b, y2, c);
      m.wire(1, {c, x1, x2, d, y1, y2, c});
      m.ready();
      const double area = totalArea(m);
      if (!stop) {
        // The whole merge and the split after it keep the patch covered, every inner edge shared
        // (the dropped triangle's area was within rounding of the patch's, its edges not).
        m.merge_triangles_to_quadrilaterals(false, true);
        m.split_distorted_quadrilaterals();
        expectTiling(m, area);
        for (const Element* e : m.elements())
          for (int i = 0; i < e->node_count(); ++i) {
            Node* p = e->node(i);
            Node* q = e->node((i + 1) % e->node_count());
            bool shared = m.is_wire_segment(p, q);
            for (const Element* g : m.elements()) shared = shared || (g != e && hasEdge(g, q, p));
            EXPECT_TRUE(shared) << "edge of element " << e->id() << " on no other element";
          }
        continue;
      }
      // Stopped at the first poll after the relief (the eight triangles take one each).
      g_polls = 0;
      g_stopAt = 9;
      m.set_interrupt(stopAtPoll);
      EXPECT_THROW(m.merge_triangles_to_quadrilaterals(false, false), mesher_2d::interrupt_exception);
      if (c0.turned) {
        EXPECT_TRUE(sameCycle(E, {a, d, c}));
        EXPECT_TRUE(sameCycle(F, {c, d, b}));
      } else {
        EXPECT_TRUE(sameCycle(E, {a, b, c}));
        EXPECT_TRUE(sameCycle(F, {a, d, b}));
      }
      for (const Element* e : m.elements()) EXPECT_GT(signedArea(cornersOf(e)), 0.0);
      EXPECT_NEAR(totalArea(m), area, 1e-12);
    }
  }
}

// A stop during the pairing, after a pair merged: the pair's two triangles stayed beside their
// quadrilateral and the unit square was covered twice (area 2).
TEST(MesherMergeTriangles, AStopDuringThePairingLeavesTheMergedPairAsOneQuadrilateral) {
  StageMesher m;
  const SplitSquare q(m);
  // Polls: two elements, four nodes, then the first triangle of pass 0, which merges; the stop
  // comes at the second.
  g_polls = 0;
  g_stopAt = 8;
  m.set_interrupt(stopAtPoll);
  EXPECT_THROW(m.merge_triangles_to_quadrilaterals(false, false), mesher_2d::interrupt_exception);
  ASSERT_EQ(m.elements().size(), 1u);
  EXPECT_TRUE(sameCycle(m.elements()[0], {q.a, q.b, q.c, q.d}));
  expectTiling(m, 1.0);
}

TEST(MesherFlipByCircumcircle, TurnsANonDelaunayDiagonalButNeverAWireSegment) {
  // A flat kite split along its long diagonal a-c: d lies inside the circle through a, b, c.
  // With a ring, a triangle on each outer side of the kite must be linked to the right one of
  // the two after the flip.
  for (bool wire : {false, true})
    for (bool ring : {false, true}) {
      SCOPED_TRACE(wire ? "a-c a wire segment" : "free diagonal");
      SCOPED_TRACE(ring ? "inside a ring of triangles" : "alone");
      StageMesher m;
      Node* a = m.node(0, 0);
      Node* b = m.node(1, -0.2);
      Node* c = m.node(2, 0);
      Node* d = m.node(1, 0.2);
      Element* t1 = m.tri(a, b, c);
      Element* t2 = ring ? m.tri(d, a, c) : m.tri(a, c, d);  // in the ring, c comes last in t2
      if (ring) {
        m.tri(a, m.node(0.5, -1), b);
        m.tri(b, m.node(1.5, -1), c);
        m.tri(c, m.node(1.5, 1), d);
        m.tri(d, m.node(0.5, 1), a);
      }
      if (wire) m.wire(3, {a, c});
      m.ready();
      m.build_element_neighbors(m.elements());
      m.flip_by_circumcircle({t1, t2});
      if (wire) {
        EXPECT_TRUE(sameCycle(t1, {a, b, c}));
        EXPECT_TRUE(sameCycle(t2, {a, c, d}));
      } else {
        for (const Element* t : {t1, t2}) EXPECT_TRUE(t->node_index(b) >= 0 && t->node_index(d) >= 0);
      }
      expectTiling(m, ring ? 2.2 : 0.4);
      expectNeighbours(m);  // the flip keeps the links
    }
}

TEST(MesherSplitQuadrilaterals, AlongTheShorterDiagonalQ1Q3OnATieAndInsideADart) {
  struct Case {
    const char* name;
    double x[4], y[4];
    bool alongQ1Q3;
  };
  const Case cases[] = {
      {"square", {0, 1, 1, 0}, {0, 0, 1, 1}, true},
      {"rectangle 2 x 1", {0, 2, 2, 0}, {0, 0, 1, 1}, true},
      {"kite, q0-q2 shorter", {0, 1, 2, 1}, {0, -2, 0, 2}, false},
      // q0-q2 (3) is shorter than q1-q3 (3.81), though the side q2-q3 (0.71) is shorter still.
      {"convex, q3 near q2", {0, 1, 3, 2.5}, {0, -3, 0, 0.5}, false},
      // A dart with its reflex corner at q2: q1-q3 (2) is shorter than q0-q2 (9.5) but runs
      // outside it, and its triangle (q1, q2, q3) came out clockwise over the other one.
      {"dart, q1-q3 shorter but outside", {0, 1, 0, -1}, {-10, 0, -0.5, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageMesher m;
    Node* q[4];
    for (int i = 0; i < 4; ++i) q[i] = m.node(c.x[i], c.y[i]);
    m.quad(q[0], q[1], q[2], q[3]);
    m.ready();
    const double area = totalArea(m);
    m.split_quadrilaterals();
    ASSERT_EQ(m.elements().size(), 2u);
    if (c.alongQ1Q3) {
      EXPECT_TRUE(sameCycle(m.elements()[0], {q[0], q[1], q[3]}));
      EXPECT_TRUE(sameCycle(m.elements()[1], {q[1], q[2], q[3]}));
    } else {
      EXPECT_TRUE(sameCycle(m.elements()[0], {q[0], q[1], q[2]}));
      EXPECT_TRUE(sameCycle(m.elements()[1], {q[0], q[2], q[3]}));
    }
    EXPECT_NEAR(totalArea(m), area, 1e-12);
    for (const Element* t : m.elements()) EXPECT_GT(signedArea(cornersOf(t)), 0.0);
  }
}

TEST(MesherSplitDistorted, CutsCornersAbove165AndDropsOnlyTrianglesOfNoArea) {
  // A corner at q0 that measures exactly 165 degrees (or the nearest below) stays; 165.5 is
  // cut from q0.
  auto measured = [](double degrees) {
    const double r = degrees * kPi / 180.0;
    const T_MESH_PAIR o = {0, 0}, a = {1, 0}, b = {std::cos(r), std::sin(r)};
    return vertex_angle_360(o, a, b);
  };
  // The nearest angle to 165 that measures at most 165.
  double at165 = atBound(measured, 164.0, 166.0, 165.0);
  if (measured(at165) > 165.0) at165 = std::nextafter(at165, 0.0);
  ASSERT_LE(measured(at165), 165.0);
  ASSERT_GT(measured(at165), 165.0 - 1e-9);
  for (double corner : {at165, 165.5}) {
    SCOPED_TRACE(corner);
    StageMesher m;
    const double r = corner * kPi / 180.0;
    Node* q0 = m.node(0, 0);
    Node* q1 = m.node(1, 0);
    Node* q2 = m.node(0.3, 1);
    Node* q3 = m.node(std::cos(r), std::sin(r));
    m.quad(q0, q1, q2, q3);
    m.ready();
    const double area = totalArea(m);
    m.split_distorted_quadrilaterals();
    if (corner < 165.25) {
      EXPECT_EQ(quadCount(m), 1u);
    } else {
      ASSERT_EQ(m.elements().size(), 2u);
      EXPECT_TRUE(sameCycle(m.elements()[0], {q0, q1, q2}));
      EXPECT_TRUE(sameCycle(m.elements()[1], {q0, q2, q3}));
    }
    EXPECT_NEAR(totalArea(m), area, 1e-12);
  }
  {
    // A flat corner at q1 next to the cut corner q0: the collinear triangle goes.
    StageMesher m;
    Node* q0 = m.node(0, 0);
    Node* q1 = m.node(1, 0);
    Node* q2 = m.node(2, 0);
    Node* q3 = m.node(-1, 0.1);
    m.quad(q0, q1, q2, q3);
    m.ready();
    const double area = totalArea(m);
    m.split_distorted_quadrilaterals();
    ASSERT_EQ(m.elements().size(), 1u);
    EXPECT_TRUE(sameCycle(m.elements()[0], {q0, q2, q3}));
    EXPECT_NEAR(totalArea(m), area, 1e-15);
  }
  {
    // An inverted triangle of real area is kept (dropping it would hide a hole from the
    // coverage check); a sound one too.
    StageMesher m;
    Node* a = m.node(0, 0);
    Node* b = m.node(1, 0);
    Node* c = m.node(0, 1);
    Node* d = m.node(1, 1);
    m.tri(a, b, c);
    m.tri(b, c, d);  // clockwise
    m.ready();
    m.split_distorted_quadrilaterals();
    EXPECT_EQ(m.elements().size(), 2u);
  }
}

namespace {

// Two quadrilaterals of a regular hexagon a, f1, f2, b, e2, e3 sharing the edge a-b; extra
// quadrilaterals far away raise each node's element count to the wanted figure. `turn` starts
// F's node list further on (a at position turn).
struct Hexagon {
  Node *a, *b, *e2, *e3, *f1, *f2;
  Element *E, *F;
  void build(StageMesher& m, const int want[6], int turn = 0) {
    Node** n[6] = {&a, &f1, &f2, &b, &e2, &e3};
    for (int k = 0; k < 6; ++k) *n[k] = m.node(std::cos(k * kPi / 3), std::sin(k * kPi / 3), false);
    E = m.quad(a, b, e2, e3);
    Node* f[4] = {a, f1, f2, b};
    F = m.quad(f[(4 - turn) % 4], f[(5 - turn) % 4], f[(6 - turn) % 4], f[(7 - turn) % 4]);
    const int base[6] = {2, 1, 1, 2, 1, 1};
    double x = 10.0;
    for (int k = 0; k < 6; ++k)
      for (int extra = base[k]; extra < want[k]; ++extra, x += 10.0)
        m.quad(*n[k], m.node(x, 0), m.node(x + 1, 1), m.node(x, 1));
  }
};

}  // namespace

TEST(MesherQuadTopology, EdgeSwapNeedsBothGainsOfThreeAndTakesTheLarger) {
  struct Case {
    const char* name;
    int count[6];  // a, f1, f2, b, e2, e3
    int way;       // 0 none, 1 to e3-f2, 2 to e2-f1
  };
  const Case cases[] = {
      {"S = 8 is not examined", {4, 1, 1, 4, 1, 1}, 0},
      {"S = 9, equal gains 7 and 7", {5, 1, 1, 4, 1, 1}, 1},
      {"gains 4 and 2", {5, 3, 2, 4, 4, 3}, 0},
      {"gains 3 and 3", {5, 3, 3, 4, 3, 3}, 1},
      {"gains 3 and 5", {5, 1, 4, 5, 4, 3}, 2},
  };
  for (const Case& c : cases)
    for (int turn : {0, 2}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(turn);
      StageMesher m;
      Hexagon h;
      h.build(m, c.count, turn);
      m.ready();
      const double area = totalArea(m);
      const bool changed = m.improve_quadrilateral_topology(false, false, true, false);
      EXPECT_EQ(changed, c.way != 0);
      if (c.way == 0) {
        EXPECT_TRUE(sameCycle(h.E, {h.a, h.b, h.e2, h.e3}));
      } else if (c.way == 1) {
        EXPECT_TRUE(sameCycle(h.E, {h.f2, h.b, h.e2, h.e3}));
        EXPECT_TRUE(sameCycle(h.F, {h.a, h.f1, h.f2, h.e3}));
      } else {
        EXPECT_TRUE(sameCycle(h.E, {h.a, h.f1, h.e2, h.e3}));
        EXPECT_TRUE(sameCycle(h.F, {h.e2, h.f1, h.f2, h.b}));
      }
      EXPECT_NEAR(totalArea(m), area, 1e-12);
      expectNeighbours(m);  // E and F share the new diagonal
      EXPECT_TRUE(m.node_element().empty());
    }
}

// Swaps that would fold a quadrilateral are refused, and so is one with a fixed end of the
// shared edge: gains of 7 and 7 would swap to e3-f2, but with f2 at (-1.5, 0.3) the new E
// (f2, b, e2, e3) turns back at b; gains of 3 and 5 would swap to e2-f1, but with f1 at
// (1.8, 0.5) the new E (a, f1, e2, e3) turns back at a.
TEST(MesherQuadTopology, EdgeSwapThatWouldFoldAQuadrilateralOrMoveAFixedEndIsRefused) {
  struct Case {
    const char* name;
    int count[6];  // a, f1, f2, b, e2, e3
    int moved;     // 1 f1, 2 f2, 0 none (a fixed instead)
    double x, y;
  };
  const Case cases[] = {
      {"e3-f2 would fold E", {5, 1, 1, 4, 1, 1}, 2, -1.5, 0.3},
      {"e2-f1 would fold E", {5, 1, 4, 5, 4, 3}, 1, 1.8, 0.5},
      {"a fixed", {5, 1, 1, 4, 1, 1}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageMesher m;
    Hexagon h;
    h.build(m, c.count);
    if (c.moved == 1) h.f1->set_uv(T_MESH_PAIR{c.x, c.y});
    if (c.moved == 2) h.f2->set_uv(T_MESH_PAIR{c.x, c.y});
    if (c.moved == 0) h.a->set_flag();
    m.ready();
    EXPECT_FALSE(m.improve_quadrilateral_topology(false, false, true, false));
    EXPECT_TRUE(sameCycle(h.E, {h.a, h.b, h.e2, h.e3}));
    EXPECT_TRUE(sameCycle(h.F, {h.a, h.f1, h.f2, h.b}));
  }
}

TEST(MesherQuadTopology, DoubletGoesUnlessFixedAndNeverCounts) {
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed" : "free");
    StageMesher m;
    Node* X = m.node(1, 0);
    Node* B = m.node(0, 1);
    Node* Y = m.node(-1, 0);
    Node* A = m.node(0, -1);
    Node* p = m.node(0.1, 0.05, fixed);
    m.quad(p, A, X, B);
    m.quad(p, B, Y, A);
    m.ready();
    EXPECT_FALSE(m.improve_quadrilateral_topology(true, false, false, false));
    if (fixed) {
      EXPECT_EQ(m.elements().size(), 2u);
      EXPECT_EQ(m.nodes().size(), 5u);
    } else {
      ASSERT_EQ(m.elements().size(), 1u);
      EXPECT_TRUE(sameCycle(m.elements()[0], {Y, A, X, B}));
      EXPECT_EQ(m.nodes().size(), 4u);
    }
    EXPECT_NEAR(totalArea(m), 2.0, 1e-12);
  }
  // All four flags clear: no neighbour lists are built and nothing changes.
  StageMesher m;
  Hexagon h;
  const int counts[6] = {5, 1, 1, 4, 1, 1};
  h.build(m, counts);
  m.ready();
  EXPECT_FALSE(m.improve_quadrilateral_topology(false, false, false, false));
  EXPECT_EQ(h.E->neighbor_count(), 0);
}

namespace {

// Four quadrilaterals G, E, F, H tiling the hexagon g, f1, f2, h, e2, e3, with the two inner
// nodes a and b of three elements each on the shared edge of E (above) and F (below).
// Extra quadrilaterals far away raise the element count of e3 by extraAtE3; `turn` starts the
// node lists of G and H one node later, so that f1 and e2 come last.
struct ValencePair {
  Node *a, *b, *e2, *e3, *f1, *f2, *g, *h;
  Element *E, *F, *G, *H;
  void build(StageMesher& m, int extraAtE3, bool turn = false) {
    a = m.node(-0.5, 0, false);
    b = m.node(0.5, 0, false);
    e2 = m.node(1, 1, false);
    e3 = m.node(-1, 1, false);
    f1 = m.node(-1, -1, false);
    f2 = m.node(1, -1, false);
    g = m.node(-2, 0);
    h = m.node(2, 0);
    E = m.quad(a, b, e2, e3);
    F = m.quad(a, f1, f2, b);
    G = turn ? m.quad(a, e3, g, f1) : m.quad(f1, a, e3, g);
    H = turn ? m.quad(b, f2, h, e2) : m.quad(e2, b, f2, h);
    double x = 10.0;
    for (int k = 0; k < extraAtE3; ++k, x += 10.0) m.quad(e3, m.node(x, 0), m.node(x + 1, 1), m.node(x, 1));
  }
};

}  // namespace

TEST(MesherQuadTopology, PairOfThreeElementNodesGoesFourQuadrilateralsBecomingTwo) {
  struct Case {
    const char* name;
    int extraAtE3;
    bool fixedB;
    bool toE2F1;  // the new diagonal; else e3-f2
  };
  const Case cases[] = {
      {"equal sums take e3-f2", 0, false, false},
      {"a busier e3 takes e2-f1", 2, false, true},
  };
  for (const Case& c : cases)
    for (bool turn : {false, true}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(turn);
      StageMesher m;
      ValencePair v;
      v.build(m, c.extraAtE3, turn);
      m.ready();
      const double area = totalArea(m);
      const size_t nodes = m.nodes().size();
      const size_t elements = m.elements().size();
      EXPECT_TRUE(m.improve_quadrilateral_topology(false, false, false, true));
      EXPECT_EQ(m.nodes().size(), nodes - 2);
      EXPECT_EQ(m.elements().size(), elements - 2);
      for (const Node* n : m.nodes()) {
        EXPECT_NE(n, v.a);
        EXPECT_NE(n, v.b);
      }
      if (c.toE2F1) {
        EXPECT_TRUE(sameCycle(v.G, {v.f1, v.e2, v.e3, v.g}));
        EXPECT_TRUE(sameCycle(v.H, {v.e2, v.f1, v.f2, v.h}));
      } else {
        EXPECT_TRUE(sameCycle(v.G, {v.f1, v.f2, v.e3, v.g}));
        EXPECT_TRUE(sameCycle(v.H, {v.e2, v.e3, v.f2, v.h}));
      }
      EXPECT_NEAR(totalArea(m), area, 1e-12);
      expectNeighbours(m);  // G and H now share the new diagonal
      for (const Element* e : {v.G, v.H})
        EXPECT_GT(quadrilateral_quality(e->node(0)->uv(), e->node(1)->uv(), e->node(2)->uv(), e->node(3)->uv()), 0.0);
    }
  // A fixed node of the pair, or a corner of E or F that is fixed, keeps all four; so does a
  // G that the new diagonal would fold (g moved so that G = f1, f2, e3, g turns back at e3).
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which == 0 ? "b fixed" : which == 1 ? "e2 fixed" : "G would fold");
    StageMesher m;
    ValencePair v;
    v.build(m, 0);
    if (which < 2) (which == 0 ? v.b : v.e2)->set_flag();
    if (which == 2) v.g->set_uv(T_MESH_PAIR{-1.75, 2.0});
    m.ready();
    const size_t elements = m.elements().size();
    EXPECT_FALSE(m.improve_quadrilateral_topology(false, false, false, true));
    EXPECT_EQ(m.elements().size(), elements);
    EXPECT_TRUE(sameCycle(v.E, {v.a, v.b, v.e2, v.e3}));
  }
}

// A stop at any poll of the pair removal leaves a whole mesh: the two retired quadrilaterals
// stayed in the element list after their nodes a and b were destroyed.
TEST(MesherQuadTopology, AStopDuringThePairRemovalLeavesNoElementOnARemovedNode) {
  bool finished = false;
  for (int stopAt = 1; !finished; ++stopAt) {
    SCOPED_TRACE(stopAt);
    ASSERT_LT(stopAt, 100);
    StageMesher m;
    ValencePair v;
    v.build(m, 0);
    m.ready();
    const double area = totalArea(m);
    g_polls = 0;
    g_stopAt = stopAt;
    m.set_interrupt(stopAtPoll);
    try {
      m.improve_quadrilateral_topology(false, false, false, true);
      finished = true;
    } catch (const mesher_2d::interrupt_exception&) {
    }
    const std::set<const Node*> nodes(m.nodes().begin(), m.nodes().end());
    ASSERT_EQ(nodes.count(nullptr), 0u);
    for (const Element* e : m.elements())
      for (int i = 0; i < e->node_count(); ++i) ASSERT_EQ(nodes.count(e->node(i)), 1u) << "element " << e->id();
    EXPECT_NEAR(totalArea(m), area, 1e-12);
  }
}
