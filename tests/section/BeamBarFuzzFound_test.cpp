// Confined cores of hollow columns whose inner bar layer leaves gaps along its tie: the core of
// the hole's tie must still hold the whole hole, or the region between the cores counts part of
// the void as confined concrete. Checked against the hole and the grown tie worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/SegmentDistance.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Polys = T::PolygonArray;

bool inPolygon(const ZYR_GSEC_POLYGON& p, double x, double y) {
  bool in = false;
  const auto& v = p.arVertex;
  for (int i = 0, j = v.GetSize() - 1; i < v.GetSize(); j = i++)
    if ((v[i].dY > y) != (v[j].dY > y) && x < (v[j].dX - v[i].dX) * (y - v[i].dY) / (v[j].dY - v[i].dY) + v[i].dX)
      in = !in;
  return in;
}

double toPolygon(const ZYR_GSEC_POLYGON& p, double x, double y) {
  double d = 1e300;
  const auto& v = p.arVertex;
  for (int i = 0; i < v.GetSize(); ++i) {
    const ZYR_GSEC_VERTEX& a = v[i];
    const ZYR_GSEC_VERTEX& b = v[(i + 1) % v.GetSize()];
    d = std::min(d, zyrtest::DistanceToSegment(a.dX, a.dY, b.dX, b.dY, x, y));
  }
  return d;
}

TEST(BeamBarFuzzFound, HoleCoreHoldsTheWholeHoleWhereTheInnerBarsLeaveGaps) {
  // About the reference point at the centre. A hollow track 600 x 1200, wall 200: the hole is
  // the track of radius 100 about (-300, 0) and (300, 0); with the inner layer at cover 150 its
  // tie lies 50 outside the hole (radius 150), the core 10 beyond that (radius 160, reaching
  // x = 460). The inner layer has no bars on its arcs, and the chain ran from the end of the
  // bottom row straight up to the top row's, 100 inside the hole's end: the core reached only
  // x = 357. A box 1000 x 800 whose side walls (100) are thinner than its top and bottom (250):
  // the hole +-300 x +-250, its tie 100 - 80 = 20 outside (+-320 x +-270) holds only the two
  // side bars of the inner layer at cover 80 (its rows lie at y = +-420), too few to arch over,
  // and the hole's core was dropped: the whole hole counted as core. It is now the tie grown
  // by 10, +-330 x +-280.
  struct Case {
    const char* what;
    ZYR_GSEC_SHAPE_D shape;
    ZYR_GSEC_REBAR_COLUMN rebar;
    bool (*inHole)(double x, double y);
    double reachX, reachY;  // the grown tie's half extents
  };
  const double s = 10;
  using zyrtest::columnLayer;
  std::vector<Case> cases;
  cases.push_back({"hollow track without bars on the inner arcs",
                   zyrtest::regularSection("TRK", {600, 1200, 200}, 600, 300),
                   zyrtest::columnRebar({columnLayer(50, 4, 3, 0), columnLayer(150, 4, 0, 0)}),
                   [](double x, double y) {
                     const double ax = std::fabs(x);
                     return ax <= 300 ? std::fabs(y) < 100 : std::hypot(ax - 300, y) < 100;
                   },
                   460, 160});
  cases.push_back({"box whose hole tie holds two bars", zyrtest::regularSection("B", {1000, 800, 100, 250}, 400, 500),
                   zyrtest::columnRebar({columnLayer(40, 4, 3, 0), columnLayer(80, 5, 1, 0)}),
                   [](double x, double y) { return std::fabs(x) < 300 && std::fabs(y) < 250; }, 330, 280});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.rebar.StBar.dLength[0] = 12 + 4 * s, c.rebar.StBar.dLength[1] = 12;
    Polys outTie, inTie, outCore, inCore;
    double box[6];
    ASSERT_EQ(T().Get_TiePolygonData_Column(c.shape, c.rebar, outTie, inTie, box, 0, 0), 1);
    ASSERT_EQ(inTie.GetSize(), 1);
    ASSERT_EQ(T().Get_ConfinedConcretePolygonData_Column(c.shape, c.rebar, outCore, inCore, 0, 0), 1);
    ASSERT_EQ(inCore.GetSize(), 1);
    const ZYR_GSEC_POLYGON& core = inCore[0];
    // No point of the hole is left to the core around it.
    int nLeft = 0;
    for (double x = -595; x <= 595; x += 10)
      for (double y = -495; y <= 495; y += 10)
        if (c.inHole(x, y) && !inPolygon(core, x, y)) ++nLeft;
    EXPECT_EQ(nLeft, 0);
    // The core lies s beyond the tie and reaches as far as the tie grown by s.
    double xmax = -1e300, ymax = -1e300;
    for (int k = 0; k < core.arVertex.GetSize(); ++k) {
      const ZYR_GSEC_VERTEX& v = core.arVertex[k];
      EXPECT_FALSE(inPolygon(inTie[0], v.dX, v.dY)) << v.dX << ", " << v.dY;
      EXPECT_GT(toPolygon(inTie[0], v.dX, v.dY), s - 1e-6) << v.dX << ", " << v.dY;
      xmax = std::max(xmax, std::fabs(v.dX));
      ymax = std::max(ymax, std::fabs(v.dY));
    }
    EXPECT_NEAR(xmax, c.reachX, 0.01);
    EXPECT_GE(ymax, c.reachY - 0.01);
  }
}

}  // namespace
