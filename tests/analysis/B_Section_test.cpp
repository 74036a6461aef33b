// The finite-element section model: node lookup, the torsion element matrices of the worked
// examples, degenerate elements, the point-in-material test and the shear-factor pass on its
// edge cases. The assembled solutions are in TorsionFe_test.cpp.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

#include "tests/support/AllocationCounter.h"
#include "tests/support/TorsionFe.h"
#include "zyrbase/analysis/B_Section.h"
#include "zyrbase/analysis/B_TorsionElement.h"

namespace {

void addElement(B_ElementTable& elements, int id, std::vector<int> nodeIds, double area) {
  auto e = std::make_unique<B_Element>();
  e->node_ids = std::move(nodeIds);
  e->area = area;
  elements[id] = std::move(e);
}

}  // namespace

TEST(BSection, NodeLookupIsStrictlyWithinTheTolerance) {
  B_NodeTable nodes;
  int counter = 10;
  double tol = 0.5;
  const double p[2] = {1, 1}, atTol[2] = {1.5, 1}, near[2] = {1.2, 1.1};
  const int first = FindOrAddNode(nodes, p, counter, tol);
  EXPECT_EQ(first, 11);
  EXPECT_EQ(FindOrAddNode(nodes, p, counter, tol), first);
  EXPECT_EQ(FindOrAddNode(nodes, near, counter, tol), first);
  EXPECT_EQ(nodes.size(), 1u);
  EXPECT_EQ(FindNode(atTol, nodes, tol), 0);
  const int second = FindOrAddNode(nodes, atTol, counter, tol);
  EXPECT_EQ(second, 12);
  EXPECT_EQ(counter, 12);
  B_Node* n = GetNode(nodes, second);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->id, 12);
  EXPECT_EQ(n->flag, -1);
  EXPECT_EQ(n->x, 1.5);
  EXPECT_EQ(FindNode(near, nodes, tol), first);
  EXPECT_EQ(GetNode(nodes, 99), nullptr);
  B_ElementTable elements;
  EXPECT_EQ(GetElement(elements, 1), nullptr);
}

TEST(BSection, NewNodesPassOverIdsTheTableHolds) {
  // A second pass adds its nodes with a counter of its own from 0 into a table that holds the
  // first pass's nodes 1 and 2 (and the caller's node 4): each new node takes the next free id.
  // The new node was put under id 1 and the node there, which elements name, was deleted.
  B_NodeTable nodes;
  int counter = 0;
  double tol = 1e-6;
  const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {2, 0}, d[2] = {3, 0}, e[2] = {4, 0};
  FindOrAddNode(nodes, a, counter, tol);
  FindOrAddNode(nodes, b, counter, tol);
  auto own = std::make_unique<B_Node>();
  own->id = 4;
  own->x = 9;
  nodes[4] = std::move(own);
  counter = 0;
  EXPECT_EQ(FindOrAddNode(nodes, c, counter, tol), 3);
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(FindOrAddNode(nodes, d, counter, tol), 5);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(FindOrAddNode(nodes, e, counter, tol), 6);
  ASSERT_EQ(nodes.size(), 6u);
  const double xs[6] = {0, 1, 2, 9, 3, 4};
  for (int id = 1; id <= 6; ++id) {
    const B_Node* n = GetNode(nodes, id);
    ASSERT_NE(n, nullptr) << "node " << id;
    EXPECT_EQ(n->id, id);
    EXPECT_EQ(n->x, xs[id - 1]) << "node " << id;
  }
}

TEST(BSection, ClearMeshEmptiesBothTablesEvenWithoutNodes) {
  B_NodeTable nodes;
  B_ElementTable elements;
  addElement(elements, 1, {1, 2, 3}, 0.5);
  ClearMesh(nodes, elements);
  EXPECT_TRUE(elements.empty());
  int counter = 0;
  double tol = 1e-6;
  const double p[2] = {0, 0};
  FindOrAddNode(nodes, p, counter, tol);
  addElement(elements, 1, {1, 1, 1}, 0);
  ClearMesh(nodes, elements);
  EXPECT_TRUE(nodes.empty());
  EXPECT_TRUE(elements.empty());
}

TEST(BTorsionElement, RightTriangleAndUnitSquareMatchTheWorkedMatrices) {
  const double p1[2] = {0, 0}, p2[2] = {1, 0}, p3[2] = {1, 1}, p4[2] = {0, 1};
  double K[3][3], F[3];
  TriangleTorsionMatrix(p1, p2, p4, K, F);
  const double k3[3][3] = {{1, -0.5, -0.5}, {-0.5, 0.5, 0}, {-0.5, 0, 0.5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(F[i], 1.0 / 3, 1e-15);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(K[i][j], k3[i][j], 1e-15) << i << j;
  }
  double K4[4][4], F4[4];
  QuadTorsionMatrix(p1, p2, p3, p4, K4, F4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(F4[i], 0.5, 1e-15);
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(K4[i][j], i == j ? 0.75 : -0.25, 1e-15) << i << j;
  }
  double phi[5] = {0, 0, 0, 0, -1};
  EXPECT_NEAR(QuadTorsionConstant(p1, p2, p3, p4, phi, 1, 1), 1.0 / 9, 1e-15);
  EXPECT_NEAR(phi[4], 1.0 / 6, 1e-15);
  // 2 x the integral of a linear field: 2 A mean(phi), scaled.
  EXPECT_NEAR(TriangleTorsionConstant(p1, p2, p4, 1, 2, 3, 2, 0.5), 2 * 0.5 * 2, 1e-15);
}

// A needle (0, 0), (1, 0), (0.5, h): a = (-0.5, -0.5, 1), b = (-h, h, 0), A = h / 2, so
// K = (a_i a_j + b_i b_j) / (2 h) and F = h / 3, worked by hand; the same 1e5 along x.
TEST(BTorsionElement, NeedleTrianglesKeepTheirArea) {
  for (double h : {1e-3, 1e-5, 1e-6, 1e-7}) {
    for (double off : {0.0, 1e5}) {
      const double p1[2] = {off, 0}, p2[2] = {off + 1, 0}, p3[2] = {off + 0.5, h};
      const double a[3] = {-0.5, -0.5, 1}, b[3] = {-h, h, 0};
      double K[3][3], F[3];
      TriangleTorsionMatrix(p1, p2, p3, K, F);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(F[i], h / 3, 1e-9 * h / 3) << h << " " << off;
        for (int j = 0; j < 3; ++j) {
          const double k = (a[i] * a[j] + b[i] * b[j]) / (2 * h);
          EXPECT_NEAR(K[i][j], k, 1e-9 * std::fabs(k)) << h << " " << off << " " << i << j;
        }
      }
      EXPECT_NEAR(TriangleTorsionConstant(p1, p2, p3, 1, 1, 1, 1, 1), h, 1e-9 * h) << h << " " << off;
    }
  }
}

TEST(BTorsionElement, ElementsWithoutAreaGiveZeroMatrixAndLoad) {
  const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {2, 0};
  // Corners on one sloped line whose side lengths do not add up exactly in floating point (their
  // cross product is exactly 0): side lengths alone make such a triangle an area near 1e-9.
  const double d1[2] = {0.1, 0.1}, d2[2] = {0.3, 0.3}, e1[2] = {0.1, 0.2}, e2[2] = {0.3, 0.6}, e3[2] = {0.7, 1.4};
  const double* triangles[][3] = {{a, b, c}, {a, a, b}, {a, a, a}, {a, d1, d2}, {e1, e2, e3}, {e3, e1, e2}};
  for (const auto& t : triangles) {
    double K[3][3], F[3];
    TriangleTorsionMatrix(t[0], t[1], t[2], K, F);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(F[i], 0.0);
      for (int j = 0; j < 3; ++j) EXPECT_EQ(K[i][j], 0.0);
    }
  }
  // Quadrilaterals folded onto a line, and one collapsed to a point.
  const double* quads[][4] = {{a, b, c, b}, {a, a, a, a}, {e1, e2, e3, e2}};
  for (const auto& q : quads) {
    double K[4][4], F[4], phi[5] = {1, 1, 1, 1, 7};
    QuadTorsionMatrix(q[0], q[1], q[2], q[3], K, F);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(F[i], 0.0);
      for (int j = 0; j < 4; ++j) EXPECT_EQ(K[i][j], 0.0);
    }
    EXPECT_EQ(QuadTorsionConstant(q[0], q[1], q[2], q[3], phi, 1, 1), 0.0);
    EXPECT_TRUE(std::isfinite(phi[4]));
  }
}

TEST(BTorsionElement, ElementComputationsAllocateNothing) {
  const double p1[2] = {0, 0}, p2[2] = {2, 0}, p3[2] = {2, 1}, p4[2] = {0, 1.5};
  double K3[3][3], F3[3], K4[4][4], F4[4], phi[5] = {0.1, 0.2, 0.3, 0.4, 0};
  const long before = zyrtest::AllocationCount();
  double sum = 0;
  for (int i = 0; i < 100; ++i) {
    TriangleTorsionMatrix(p1, p2, p3, K3, F3);
    QuadTorsionMatrix(p1, p2, p3, p4, K4, F4);
    sum += TriangleTorsionConstant(p1, p2, p3, 1, 1, 1, 1, 1) + QuadTorsionConstant(p1, p2, p3, p4, phi, 1, 1);
  }
  EXPECT_EQ(zyrtest::AllocationCount(), before);
  EXPECT_GT(sum + K3[0][0] + K4[0][0] + F3[0] + F4[0], 0);
}

namespace {

// A 3 x 3 square with a 1 x 1 hole in its middle, or an L-shaped outline (non-convex).
void addRing(B_Section& s, const std::vector<std::pair<double, double>>& pts, int kind, int& vid, int& eid, int lid) {
  auto loop = std::make_unique<B_Section::Loop>();
  loop->kind = kind;
  const int first = vid + 1;
  for (const auto& [x, y] : pts) {
    auto v = std::make_unique<B_Section::Vertex>();
    v->x = x;
    v->y = y;
    s.vertices[++vid] = std::move(v);
  }
  for (size_t i = 0; i < pts.size(); ++i) {
    auto e = std::make_unique<B_Section::Edge>();
    e->vertex_ids = {first + static_cast<int>(i), first + static_cast<int>((i + 1) % pts.size())};
    s.edges[++eid] = std::move(e);
    loop->edge_ids.push_back(eid);
  }
  s.loops[lid] = std::move(loop);
}

}  // namespace

TEST(BSection, PointsInHolesAndOutsideTheOutlineAreNotMaterial) {
  B_Section s;
  int vid = 0, eid = 0;
  addRing(s, {{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 1, vid, eid, 1);
  addRing(s, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, 2, vid, eid, 2);
  const double inHole[2] = {1.5, 1.5}, solid[2] = {0.5, 1.5}, outside[2] = {4, 1.5};
  EXPECT_EQ(IsInMaterial(s, inHole), 0);
  EXPECT_EQ(IsInMaterial(s, solid), 1);
  // Beyond the outline there is no material either (the gaps of an H, a C or an L).
  EXPECT_EQ(IsInMaterial(s, outside), 0);
  // A loop naming a missing edge, an edge naming a missing vertex: 0.
  s.loops[2]->edge_ids.push_back(99);
  EXPECT_EQ(IsInMaterial(s, solid), 0);
  s.loops[2]->edge_ids.pop_back();
  s.edges[1]->vertex_ids.push_back(99);
  EXPECT_EQ(IsInMaterial(s, solid), 0);
}

TEST(BSection, PointsBesideAnEdgeLieOnTheirSideOfIt) {
  // A point 1e-4 from the middle of an edge sees it under nearly 180 degrees; the loops are
  // given either way round. Beside the hole's bottom edge and beside the outline's bottom edge.
  const std::vector<std::pair<double, double>> outer = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  const std::vector<std::pair<double, double>> hole = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  struct Probe {
    double x, y;
    int material;
  };
  const Probe probes[] = {{1.5, 1 - 1e-4, 1}, {1.5, 1 + 1e-4, 0}, {1.5, 1e-4, 1}, {1.5, -1e-4, 0}};
  for (bool outerReversed : {false, true})
    for (bool holeReversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "outline " << (outerReversed ? "clockwise" : "counter-clockwise") << ", hole "
                                      << (holeReversed ? "clockwise" : "counter-clockwise"));
      B_Section s;
      int vid = 0, eid = 0;
      addRing(s, outerReversed ? std::vector<std::pair<double, double>>(outer.rbegin(), outer.rend()) : outer, 1, vid,
              eid, 1);
      addRing(s, holeReversed ? std::vector<std::pair<double, double>>(hole.rbegin(), hole.rend()) : hole, 2, vid, eid,
              2);
      for (const Probe& p : probes) {
        const double pt[2] = {p.x, p.y};
        EXPECT_EQ(IsInMaterial(s, pt), p.material) << "(" << p.x << ", " << p.y << ")";
      }
    }
}

TEST(BSection, HoleCutsCountOnlyTheSolidParts) {
  // The square with the hole, meshed on a 3 x 3 grid without the middle cell: a horizontal cut
  // through the hole is 2 wide, not 3; a cut through the solid band is 3 wide.
  zyrtest::FeMesh m = zyrtest::gridMesh({0, 1, 2, 3}, {0, 1, 2, 3}, {{0, 0, 3, 1}, {0, 2, 3, 3}, {0, 1, 1, 2}, {2, 1, 3, 2}}, true);
  m.outer = zyrtest::rectangle(0, 0, 3, 3);
  m.holes = {zyrtest::rectangle(1, 1, 2, 2)};
  B_Section s;
  B_NodeTable nodes;
  B_ElementTable elements;
  zyrtest::buildShearModel(m, s, nodes, elements);
  // Centroid (1.5, 1.5); with I = 0 every divisor of 0 width stays (none here).
  const double props[5] = {1.5, 1.5, 0, 1, 1};
  CalcShearFactors(s, nodes, elements, props);
  // Node (0, 2): first moment of the elements above y = 2 about y = 1.5, over the narrowest
  // horizontal cut of its elements (in the band 1..2 beside the hole: 2).
  const B_Node* node = nullptr;
  for (const auto& [id, n] : nodes)
    if (n->x == 0 && n->y == 2) node = n.get();
  ASSERT_NE(node, nullptr);
  const double q = 3 * (2.5 - 1.5);  // the top band's three cells
  EXPECT_NEAR(node->shear_factor_z, q / 2, 1e-9);
  // The mesh is its own mirror in x = y: node (2, 0) sees the same first moment over the
  // same narrowest cut (2) for the vertical direction.
  const B_Node* mirror = nullptr;
  for (const auto& [id, n] : nodes)
    if (n->x == 2 && n->y == 0) mirror = n.get();
  ASSERT_NE(mirror, nullptr);
  EXPECT_NEAR(mirror->shear_factor_y, q / 2, 1e-9);
  // A moment of inertia of 0 makes its direction's divisor 1 whatever the cut width, so the
  // factor is the first moment itself; the other direction keeps its width.
  const double noIxx[5] = {1.5, 1.5, 0, 0, 1};
  CalcShearFactors(s, nodes, elements, noIxx);
  EXPECT_NEAR(node->shear_factor_z, q, 1e-9);
  EXPECT_NEAR(mirror->shear_factor_y, q / 2, 1e-9);
  const double noIyy[5] = {1.5, 1.5, 0, 1, 0};
  CalcShearFactors(s, nodes, elements, noIyy);
  EXPECT_NEAR(node->shear_factor_z, q / 2, 1e-9);
  EXPECT_NEAR(mirror->shear_factor_y, q, 1e-9);
}

TEST(BSection, OuterLoopsInsideAHoleAreMaterial) {
  // A 5 x 5 square with a 3 x 3 hole, and in the hole a 1 x 1 island or a core filling it (a
  // second domain whose outline is the hole's ring). Inside the island or the core is material,
  // so a cut through them counts them: it was taken for the hole, and the factors of the
  // island's row came out as Q over 2 for Q over 3 (island) or over 5 (core).
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> inner;
    std::vector<zyrtest::Rect> cells;
    double width, q;  // cut width through node (2, 2)'s elements; Q below y = 2 about y = 2.5
  };
  const Case cases[] = {
      {"island", {{2, 2}, {3, 2}, {3, 3}, {2, 3}},
       {{0, 0, 5, 1}, {0, 4, 5, 5}, {0, 1, 1, 4}, {4, 1, 5, 4}, {2, 2, 3, 3}}, 3, 5 * 2 + 2 * 1},
      {"core", {{1, 1}, {4, 1}, {4, 4}, {1, 4}}, {{0, 0, 5, 5}}, 5, 5 * 2 + 5 * 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> axis = {0, 1, 2, 3, 4, 5};
    zyrtest::FeMesh m = zyrtest::gridMesh(axis, axis, c.cells, true);
    m.outer = zyrtest::rectangle(0, 0, 5, 5);
    m.holes = {zyrtest::rectangle(1, 1, 4, 4)};
    B_Section s;
    B_NodeTable nodes;
    B_ElementTable elements;
    zyrtest::buildShearModel(m, s, nodes, elements);
    int vid = static_cast<int>(s.vertices.size()), eid = static_cast<int>(s.edges.size());
    addRing(s, c.inner, 1, vid, eid, 3);

    struct Probe {
      double x, y;
      int material;
    };
    const bool island = c.cells.size() > 1;
    const Probe probes[] = {{2.5, 2.5, 1}, {0.5, 2.5, 1}, {1.5, 2.5, island ? 0 : 1}, {5.5, 2.5, 0}};
    for (const Probe& p : probes) {
      const double pt[2] = {p.x, p.y};
      EXPECT_EQ(IsInMaterial(s, pt), p.material) << "(" << p.x << ", " << p.y << ")";
    }

    const double props[5] = {2.5, 2.5, 0, 1, 1};
    CalcShearFactors(s, nodes, elements, props);
    const B_Node* node = nullptr;
    for (const auto& [id, n] : nodes)
      if (n->x == 2 && n->y == 2) node = n.get();
    ASSERT_NE(node, nullptr);
    // The section is its own mirror in x = y, so both directions agree.
    EXPECT_NEAR(node->shear_factor_z, c.q / c.width, 1e-9);
    EXPECT_NEAR(node->shear_factor_y, c.q / c.width, 1e-9);
  }
}

TEST(BSection, ShearFactorEdgeCases) {
  B_Section s;
  int vid = 0, eid = 0;
  addRing(s, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, vid, eid, 1);
  B_NodeTable nodes;
  int counter = 0;
  double tol = 1e-9;
  const double pts[4][2] = {{0, 0}, {1, 0}, {0, 1}, {5, 5}};
  for (const auto& p : pts) FindOrAddNode(nodes, p, counter, tol);
  B_ElementTable elements;
  addElement(elements, 1, {1, 2, 3}, 0.5);
  addElement(elements, 2, {1, 2, 77}, 0.5);  // a missing corner: skipped in both phases
  const double props[5] = {1.0 / 3, 1.0 / 3, 0, 1, 1};
  CalcShearFactors(s, nodes, elements, props);
  // Node 4 is in no element: widths stay at the largest double, the factors practically 0.
  EXPECT_LT(GetNode(nodes, 4)->shear_factor_z, 1e-300);
  EXPECT_LT(GetNode(nodes, 4)->shear_factor_y, 1e-300);

  // Cut lines that meet no edge (the section lies far away): width 0, so the divisor is 1 and
  // each factor equals its first moment. Node 1 at (0, 0) about the centroid (0, -1): element 1
  // (centroid (1/3, 1/3), area 0.5) lies above and to the right.
  B_Section far;
  vid = eid = 0;
  addRing(far, {{100, 100}, {101, 100}, {101, 101}}, 1, vid, eid, 1);
  const double props2[5] = {0, -1, 0, 1, 1};
  CalcShearFactors(far, nodes, elements, props2);
  EXPECT_NEAR(GetNode(nodes, 1)->shear_factor_y, 0.5 * (1.0 / 3), 1e-12);
  EXPECT_NEAR(GetNode(nodes, 1)->shear_factor_z, 0.5 * (1.0 / 3 + 1), 1e-12);
}
