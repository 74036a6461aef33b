// Quality-driven relocation on a patch worked by hand: how far a node moves along the
// diagonal of a quadrilateral whose corner strays from square.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/mesh/StageFixtures.h"
#include "zyrbase/mesh/Mesher_2D.h"

using namespace stagetest;

// Four quadrilaterals of the grid [0, 2] x [0, 2] round the free node p, moved from (1, 1) to
// (1.6, 1.6). p's corner in the upper right quadrilateral (p, (2, 1), (2, 2), (1, 2)) lies
// between (0.4, -0.6) and (-0.6, 0.4), whose cosine is -0.48 / 0.52 = -12 / 13: the corner is
// 360 - acos(-12 / 13) = 202.6 degrees, 112.6 past square. The other three corners at p are
// 48.8, 54.3 and 54.3 degrees, within 45 of square. The distances from p to the opposite
// corners are 1.6 sqrt 2, sqrt 2.72, 0.4 sqrt 2 and sqrt 2.72; p moves away from (2, 2) along
// the diagonal by 112.6 times their mean over 360.
TEST(MesherSmoothExamples, RelocationStepAlongTheDiagonalOfTheStrayedCorner) {
  StageMesher m;
  Node* n[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) n[i][j] = m.node(i, j, !(i == 1 && j == 1));
  Node* p = n[1][1];
  p->set_uv(T_MESH_PAIR{1.6, 1.6});
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) m.quad(n[i][j], n[i + 1][j], n[i + 1][j + 1], n[i][j + 1]);
  m.ready();

  const double corner = 360.0 - std::acos(-12.0 / 13.0) * 180.0 / 3.14159265358979323846;
  const double meanReach = (1.6 * std::sqrt(2.0) + 2.0 * std::sqrt(2.72) + 0.4 * std::sqrt(2.0)) / 4.0;
  const double shift = (corner - 90.0) * meanReach / 360.0;  // away from (2, 2)
  const double want = 1.6 - shift / std::sqrt(2.0);
  ASSERT_NEAR(want, 1.2612, 1e-4);
  // Every quadrilateral stays above the quality bound of 0.36 at the new place.
  const T_MESH_PAIR x = {want, want};
  for (const Element* e : m.elements()) {
    T_MESH_PAIR c[4];
    for (int k = 0; k < 4; ++k) {
      c[k][0] = e->node(k) == p ? x[0] : e->node(k)->uv().uv[0];
      c[k][1] = e->node(k) == p ? x[1] : e->node(k)->uv().uv[1];
    }
    ASSERT_GE(quadrilateral_quality(c[0], c[1], c[2], c[3]), 0.36);
  }

  m.relocate_nodes_by_quality(1);
  EXPECT_NEAR(p->uv().uv[0], want, 1e-12);
  EXPECT_NEAR(p->uv().uv[1], want, 1e-12);
}
