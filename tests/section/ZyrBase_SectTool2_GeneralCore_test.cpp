// Ties and confined cores of general ("GEN") columns: a core at an acute corner against its
// region worked point by point (at least s inside every chain edge, outside every 45-degree
// arch circle), and random sound general columns checked for spikes, crossings and for cores
// inside their ties and ties inside the concrete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Polys = T::PolygonArray;
using Pts = std::vector<std::pair<double, double>>;

// Whether the point lies inside the polygon or within tol of its boundary.
bool insideOrOn(double px, double py, const ZYR_GSEC_POLYGON& poly, double tol) {
  const int n = poly.arVertex.GetSize();
  bool in = false;
  for (int i = 0; i < n; ++i) {
    const ZYR_GSEC_VERTEX &a = poly.arVertex[i], &b = poly.arVertex[(i + 1) % n];
    const double ex = b.dX - a.dX, ey = b.dY - a.dY, len2 = ex * ex + ey * ey;
    const double t = len2 > 0 ? std::clamp(((px - a.dX) * ex + (py - a.dY) * ey) / len2, 0.0, 1.0) : 0.0;
    if (std::hypot(px - a.dX - t * ex, py - a.dY - t * ey) <= tol) return true;
    if ((a.dY > py) != (b.dY > py) && px < a.dX + (py - a.dY) * ex / ey) in = !in;
  }
  return in;
}

// Every vertex of inner lies inside or on outer.
void expectWithin(const ZYR_GSEC_POLYGON& inner, const ZYR_GSEC_POLYGON& outer) {
  for (int k = 0; k < inner.arVertex.GetSize(); ++k)
    EXPECT_TRUE(insideOrOn(inner.arVertex[k].dX, inner.arVertex[k].dY, outer, 1e-6))
        << k << ": " << inner.arVertex[k].dX << ", " << inner.arVertex[k].dY;
}

// The area of the confined region of a convex chain of bars of diameter dia under the reduction
// s, counted on a grid of step h: points at least s inside every chain edge and outside every
// arch circle (radius w / sqrt 2 over the clear gap w, its centre w / 2 beyond the bar line).
double gridCoreArea(const Pts& chain, double dia, double s, double h) {
  const int n = static_cast<int>(chain.size());
  double a2 = 0, xmin = chain[0].first, xmax = xmin, ymin = chain[0].second, ymax = ymin;
  for (int i = 0; i < n; ++i) {
    const auto [x1, y1] = chain[i];
    const auto [x2, y2] = chain[(i + 1) % n];
    a2 += x1 * y2 - x2 * y1;
    xmin = std::min(xmin, x1), xmax = std::max(xmax, x1), ymin = std::min(ymin, y1), ymax = std::max(ymax, y1);
  }
  const double side = a2 > 0 ? 1 : -1;  // the inside lies left of a counter-clockwise edge
  double area = 0;
  for (double x = xmin + h / 2; x < xmax; x += h)
    for (double y = ymin + h / 2; y < ymax; y += h) {
      bool in = true;
      for (int i = 0; i < n && in; ++i) {
        const auto [ax, ay] = chain[i];
        const auto [bx, by] = chain[(i + 1) % n];
        const double len = std::hypot(bx - ax, by - ay), ux = (bx - ax) / len, uy = (by - ay) / len;
        in = side * (ux * (y - ay) - uy * (x - ax)) >= s;
        const double w = len - dia;
        if (!in || w <= 0) continue;
        const double cx = (ax + bx) / 2 + side * uy * w / 2, cy = (ay + by) / 2 - side * ux * w / 2;
        in = std::hypot(x - cx, y - cy) >= w / std::sqrt(2.0);
      }
      if (in) area += h * h;
    }
  return area;
}

struct GeneralColumn {
  ZYR_GSEC_SHAPE_D shape;
  ZYR_GSEC_REBAR_COLUMN rebar;
};

// A general column of one outline with bars of one diameter, under the reduction s. The
// outline's box has its lower-left corner at -ref in the bars' frame (the outline as stored
// lies anywhere).
GeneralColumn generalColumn(const Pts& outline, const Pts& bars, double dia, double s, std::pair<double, double> ref) {
  GeneralColumn c;
  c.shape.nType = 3;
  c.shape.strShape = "GEN";
  ZYR_GSEC_POLYGON poly = zyrtest::polygonOf(outline);
  c.shape.arOutPoly.Add(poly);
  c.shape.dRefPos[0] = ref.first, c.shape.dRefPos[1] = ref.second;
  c.rebar.nAbsPos = 0;
  for (auto [x, y] : bars) {
    ZYR_GSEC_MBAR_GEN bar;
    bar.dX = x, bar.dY = y, bar.dDia = dia, bar.dArea = zyrtest::barArea(dia);
    c.rebar.arUserBar.Add(bar);
  }
  c.rebar.StBar.dLength[0] = 12 + 4 * s, c.rebar.StBar.dLength[1] = 12;
  return c;
}

// The single tie and the cores of a general column whose bars all lie on its tie: cores that
// neither cross nor run back, inside the tie, of the area counted on a grid over the chain.
void expectSoundCore(const Pts& outline, const Pts& chain, double dia, double s,
                     std::pair<double, double> ref = {0, 0}) {
  GeneralColumn c = generalColumn(outline, chain, dia, s, ref);
  T tool;
  Polys tie, tieIn, core, coreIn;
  double box[6];
  ASSERT_EQ(tool.Get_TiePolygonData_Column(c.shape, c.rebar, tie, tieIn, box, 0, 0), 1);
  ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(c.shape, c.rebar, core, coreIn, 0, 0), 1);
  ASSERT_EQ(tie.GetSize(), 1);
  double area = 0;
  for (int k = 0; k < core.GetSize(); ++k) {
    EXPECT_FALSE(zyrtest::crossesItself(core[k])) << k;
    EXPECT_EQ(zyrtest::runsBackAt(core[k]), -1) << k;
    expectWithin(core[k], tie[0]);
    area += std::fabs(zyrtest::signedArea(core[k]));
  }
  // The arcs are drawn as chords inside their circles: the outline holds a little more.
  const double want = gridCoreArea(chain, dia, s, 1.0);
  EXPECT_GT(area, want * (1 - 5e-4));
  EXPECT_LT(area, want * (1 + 2e-3));
}

// A trapezoidal column (bottom 1200, top 550, height 450) with its bars on the tie at cover 60
// around it, given absolute. Its acute corner of 45 degrees sits 2.4 s along each face from the
// corner bar, farther than the arches next to it begin, so at s = 15 the arch over the first gap
// of either face started or ended past the corner of the offset chain and the outline crossed
// itself there. The core is the offset chain less the arch segments.
TEST(GeneralColumnCores, ArchesPastAnAcuteCornerAreCutFromTheCore) {
  const Pts chain = {{144.9, 60},    {282.4, 60},  {419.9, 60},  {557.5, 60},  {695, 60},    {832.6, 60},
                     {970.1, 60},    {1107.7, 60}, {1034.3, 225}, {961, 390},   {839.5, 390}, {717.9, 390},
                     {596.4, 390},   {474.9, 390}, {392.4, 307.5}, {309.9, 225}, {227.4, 142.5}};
  for (double s : {10.0, 15.0, 25.0, 40.0}) {
    SCOPED_TRACE(testing::Message() << "s " << s);
    expectSoundCore({{0, 0}, {1200, 0}, {1000, 450}, {450, 450}}, chain, 25, s);
  }
}

// A trapezoidal column (bottom 1050, top 330, height 530) with bars of 16 at cover 79, eight
// of them, so the gaps are wide and the arches deep: at s = 39 those of the bottom face and the
// sloped side next to the 59-degree corner cross each other, and the core is the offset chain
// less the arch segments. Subtracted with their chords along the chain's edges, the clipper
// could keep one segment as a hole on the edge; the outline that crosses itself then stayed.
TEST(GeneralColumnCores, ArchSegmentsCutFromTheChainLeaveNoHole) {
  const Pts chain = {{140, 79},    {390.5, 79},   {640.9, 79},   {891.4, 79},
                     {751, 265},   {610.6, 451},  {364.6, 451},  {252.3, 265}};
  expectSoundCore({{0, 0}, {1050, 0}, {650, 530}, {320, 530}}, chain, 16, 39);
}

// A trapezoidal column (bottom 1480, top 570, height 540) with eleven bars of 22 at cover 76
// given from the middle of its box, under s = 45: the arches next to its 44-degree corner cross
// and the core is cut from the chain. Where a segment's side met the chain's edge at an arch's
// end the clipper gave that point two or three times a rounding apart, and the outline stepped
// out and back there.
TEST(GeneralColumnCores, CutCoreMeetsEachArchEndOnce) {
  const Pts chain = {{-551.7, -194}, {-321.3, -194}, {-90.9, -194}, {139.4, -194}, {369.8, -194}, {600.2, -194},
                     {474.4, 0},     {348.7, 194},   {99.7, 194},   {-149.3, 194}, {-350.5, 0}};
  expectSoundCore({{-400, 500}, {1080, 500}, {730, 1040}, {160, 1040}}, chain, 22, 45, {740, 270});
}

}  // namespace
