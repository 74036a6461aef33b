// Tie polygons and confined cores of sound columns of every code checked for spikes of no width
// (a ring that runs out and straight back along its own edge) as well as for crossings.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/section/ColumnBarSupport.h"
#include "tests/section/PscGirderSupport.h"
#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Polys = T::PolygonArray;

// Six bars along each chamfer of a hollow octagon, 24.5 apart, under a reduction of 65: the
// chain's offset corner lies back past the last chamfer bar's offset, so the offset runs out
// and straight back along the chamfer line. The core is what lies 65 inside every tie edge.
TEST(ColumnSpikes, BarsCloseAlongAChamferUnderADeepReduction) {
  ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("OCT", {1050, 600, 170, 130, 150}, 300, 525);
  ZYR_GSEC_REBAR_COLUMN r{};
  ZYR_GSEC_MBAR_COLUMN outer = zyrtest::columnLayer(51, 2, 6, 2, 22), inner = zyrtest::columnLayer(99, 2, 6, 2, 22);
  r.arMBar.Add(outer);
  r.arMBar.Add(inner);
  r.StBar.dLength[0] = 272, r.StBar.dLength[1] = 12;  // s = 65
  T tool;
  Polys tie, tieIn, core, coreIn;
  double box[6];
  ASSERT_EQ(tool.Get_TiePolygonData_Column(s, r, tie, tieIn, box, 0, 0), 1);
  ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(s, r, core, coreIn, 0, 0), 1);
  ASSERT_EQ(core.GetSize(), 1);
  const ZYR_GSEC_POLYGON& c = core[0];
  EXPECT_EQ(psctest::runsBackAt(c), -1);
  EXPECT_FALSE(zyrtest::crossesItself(c));
  // The tie is the convex octagon through the corner bars; every core point lies 65 inside
  // each of its edges (the arches only take more away).
  const ZYR_GSEC_POLYGON& t = tie[0];
  const int n = t.arVertex.GetSize();
  const double side = zyrtest::signedArea(t) > 0 ? 1 : -1;
  for (int k = 0; k < c.arVertex.GetSize(); ++k)
    for (int i = 0; i < n; ++i) {
      const ZYR_GSEC_VERTEX &a = t.arVertex[i], &b = t.arVertex[(i + 1) % n], &p = c.arVertex[k];
      const double ex = b.dX - a.dX, ey = b.dY - a.dY;
      const double inside = side * (ex * (p.dY - a.dY) - ey * (p.dX - a.dX)) / std::hypot(ex, ey);
      EXPECT_GE(inside, 65 - 1e-6) << k << " " << i;
    }
}

}  // namespace
