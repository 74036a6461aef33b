// A design group on a closed cell: the design wall carries the merged plate's area in the flow
// equation with its effective thickness, while the gross properties and its reported stress
// keep the nominal thickness. Worked by hand from Bredt's single-cell flow.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "zyrbase/analysis/LineSect2.h"

namespace {

TEST(LineSectDesignCell, TheDesignWallTakesItsEffectiveThicknessInTheFlow) {
  // Mid-line box 200 x 100, walls 5 thick (curves 0 to 3, counter-clockwise from the bottom),
  // and an open lip 50 long, 5 thick (curve 4) hanging from the top-left corner. The lip's
  // area (250) is lumped onto the top wall (1000): factor 1.25, effective thickness 6.25.
  const double a = 200, b = 100, t = 5, lip = 50;
  T_SECTION s;
  s.points = {{0, 0}, {a, 0}, {a, b}, {0, b}, {0, b - lip}};
  for (const auto& [p, q] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 4}}) {
    T_CURVE c;
    c.point_index = {p, q};
    c.thickness = t;
    s.curves.push_back(c);
  }
  s.cells = {{{0, 1, 2, 3}}};
  s.designs[1].push_back({{4}, {2}});
  ASSERT_TRUE(AnalyzeSection(s));

  const double te = t * (lip * t + a * t) / (a * t);
  ASSERT_DOUBLE_EQ(te, 6.25);
  EXPECT_TRUE(s.curves[2].has_effective_thickness);
  EXPECT_NEAR(s.curves[2].effective_thickness, te, 1e-12);  // areas summed from triangles
  // K = 2b/t + a/t + a/te = 40 + 40 + 32; q = 2ab / K; J = lip t^3 / 3 + 2 q ab.
  const double K = 2 * b / t + a / t + a / te, q = 2 * a * b / K;
  const double J = lip * t * t * t / 3 + 2 * q * a * b;
  EXPECT_NEAR(s.result.torsion, J, 1e-9 * J);
  // Gross properties with the nominal thickness: four walls and the lip.
  EXPECT_NEAR(s.result.area, 2 * (a + b) * t + lip * t, 1e-9);
  // Walls of the cell: q / J / t; the design wall and the lip are listed as open curves and
  // take their nominal thickness over J.
  for (int w : {0, 1, 3}) EXPECT_NEAR(s.curves[w].torsion_stress, q / J / t, 1e-12 * q / J / t) << w;
  EXPECT_NEAR(s.curves[2].torsion_stress, t / J, 1e-12 * t / J);
  EXPECT_NEAR(s.curves[4].torsion_stress, t / J, 1e-12 * t / J);

  // Without the group the flow is the plain box's: J = 2 a^2 b^2 t / (a + b) plus the lip.
  T_SECTION plain = s;
  for (auto& list : plain.designs) list.clear();
  for (T_CURVE& c : plain.curves) c = T_CURVE{c.point_index, c.align, c.thickness};
  ASSERT_TRUE(AnalyzeSection(plain));
  const double J0 = 2 * a * a * b * b * t / (a + b) + lip * t * t * t / 3;
  EXPECT_NEAR(plain.result.torsion, J0, 1e-9 * J0);
}

}  // namespace
