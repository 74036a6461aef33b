// Ties and confined cores of general ("GEN") columns: a core at an acute corner against its
// region worked point by point (at least s inside every chain edge, outside every 45-degree
// arch circle), and random sound general columns checked for spikes, crossings and for cores
// inside their ties and ties inside the concrete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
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
  c.rebar = zyrtest::tiedUserBars(bars, dia, s, 0);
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

// ---- Random sound general columns ----

// The ring moved to the left of its edges (inside a counter-clockwise ring) by d: each vertex
// where the two moved edge lines meet.
Pts inset(const Pts& r, double d) {
  const int n = static_cast<int>(r.size());
  Pts o(n);
  for (int i = 0; i < n; ++i) {
    const auto [ax, ay] = r[(i + n - 1) % n];
    const auto [bx, by] = r[i];
    const auto [cx, cy] = r[(i + 1) % n];
    const double l1 = std::hypot(bx - ax, by - ay), l2 = std::hypot(cx - bx, cy - by);
    const double n1x = -(by - ay) / l1, n1y = (bx - ax) / l1, n2x = -(cy - by) / l2, n2y = (cx - bx) / l2;
    const double k = 1 + n1x * n2x + n1y * n2y;
    o[i] = {bx + d * (n1x + n2x) / k, by + d * (n1y + n2y) / k};
  }
  return o;
}

double ringArea(const Pts& r) {
  double a = 0;
  for (size_t i = 0; i < r.size(); ++i)
    a += r[i].first * r[(i + 1) % r.size()].second - r[(i + 1) % r.size()].first * r[i].second;
  return a / 2;
}

// Whether two edges of the ring that are not neighbours cross, by orientations clear of the
// rounding of collinear bars along a slanted face.
bool crossesClearly(const ZYR_GSEC_POLYGON& p) {
  const int n = p.arVertex.GetSize();
  const auto orient = [](const ZYR_GSEC_VERTEX& a, const ZYR_GSEC_VERTEX& b, const ZYR_GSEC_VERTEX& c) {
    return (b.dX - a.dX) * (c.dY - a.dY) - (b.dY - a.dY) * (c.dX - a.dX);
  };
  const auto opposite = [](double u, double v, double tol) { return (u > tol && v < -tol) || (u < -tol && v > tol); };
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const ZYR_GSEC_VERTEX &a = p.arVertex[i], &b = p.arVertex[(i + 1) % n];
      const ZYR_GSEC_VERTEX &c = p.arVertex[j], &d = p.arVertex[(j + 1) % n];
      const double tol = 1e-9 * std::hypot(b.dX - a.dX, b.dY - a.dY) * std::hypot(d.dX - c.dX, d.dY - c.dY);
      if (opposite(orient(a, b, c), orient(a, b, d), tol) && opposite(orient(c, d, a), orient(c, d, b), tol))
        return true;
    }
  return false;
}

struct RandomGeneral {
  GeneralColumn c;
  Pts tie, holeTie;  // the bar rings worked here, in the bars' frame
  std::string what;
};

// A column outline a real general column has (rectangle, L, T, cross, U, convex polygon,
// trapezoid, box, polygon with a hole), counter-clockwise with its box's lower-left corner at
// the origin; the least thickness of a leg, if any.
Pts randomOutline(std::mt19937& g, int kind, Pts& hole, double& leg, std::string& name) {
  const auto rd = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); };
  const auto q = [&](double a, double b) { return 10 * std::round(rd(a, b) / 10); };
  const double pi = 4 * std::atan(1.0);
  hole.clear();
  leg = 1e9;
  Pts o;
  switch (kind) {
    case 0: {
      name = "rectangle";
      const double W = q(300, 1500), H = q(300, 1500);
      o = {{0, 0}, {W, 0}, {W, H}, {0, H}};
      break;
    }
    case 1: {
      name = "L";
      const double a = q(500, 1500), b = q(500, 1500), ta = q(250, std::min(600.0, a - 200)),
                   tb = q(250, std::min(600.0, b - 200));
      leg = std::min(ta, tb);
      o = {{0, 0}, {a, 0}, {a, tb}, {ta, tb}, {ta, b}, {0, b}};
      break;
    }
    case 2: {
      name = "T";
      const double bf = q(800, 1600), tf = q(250, 500), hw = q(300, 1200), tw = q(250, 500), xl = q(150, bf - tw - 150);
      leg = std::min(tf, tw);
      o = {{xl, 0}, {xl + tw, 0}, {xl + tw, hw}, {bf, hw}, {bf, hw + tf}, {0, hw + tf}, {0, hw}, {xl, hw}};
      break;
    }
    case 3: {
      name = "cross";
      const double a = q(250, 600), b = q(250, 600), ex = q(200, 600), ey = q(200, 600);
      const double X1 = ex + a, W = 2 * ex + a, Y1 = ey + b, H = 2 * ey + b;
      leg = std::min(a, b);
      o = {{ex, 0}, {X1, 0}, {X1, ey}, {W, ey}, {W, Y1}, {X1, Y1}, {X1, H}, {ex, H}, {ex, Y1}, {0, Y1}, {0, ey}, {ex, ey}};
      break;
    }
    case 4: {
      name = "U";
      const double W = q(900, 2000), H = q(600, 1500), tw = q(250, std::min(500.0, (W - 300) / 2)), tf = q(250, 500);
      leg = std::min(tw, tf);
      o = {{0, 0}, {W, 0}, {W, H}, {W - tw, H}, {W - tw, tf}, {tw, tf}, {tw, H}, {0, H}};
      break;
    }
    case 5:
    case 7: {
      const int k = std::uniform_int_distribution<int>(5, 8)(g);
      const double R1 = kind == 5 ? rd(300, 800) : rd(600, 1100), R2 = kind == 5 ? rd(300, 800) : rd(600, 1100);
      const double ph = rd(0, 2 * pi);
      for (int i = 0; i < k; ++i) {
        const double a = ph + 2 * pi * (i + (kind == 5 ? rd(-0.15, 0.15) : 0)) / k;
        o.push_back({R1 * std::cos(a), R2 * std::sin(a)});
      }
      name = kind == 5 ? "polygon" : "polygon with a hole";
      if (kind == 7) hole = inset(o, rd(250, 450));
      break;
    }
    case 6: {
      name = "box";
      const double W = q(1300, 2000), H = q(1300, 2000), t1 = q(250, 500), t2 = q(250, 500), t3 = q(250, 500),
                   t4 = q(250, 500);
      o = {{0, 0}, {W, 0}, {W, H}, {0, H}};
      hole = {{t1, t2}, {W - t3, t2}, {W - t3, H - t4}, {t1, H - t4}};
      break;
    }
    default: {
      name = "trapezoid";
      const double B1 = q(500, 1500), B2 = q(300, B1), H = q(400, 1200), sh = q(0, B1 - B2);
      o = {{0, 0}, {B1, 0}, {sh + B2, H}, {sh, H}};
      break;
    }
  }
  double xmin = o[0].first, ymin = o[0].second;
  for (auto [x, y] : o) xmin = std::min(xmin, x), ymin = std::min(ymin, y);
  for (Pts* r : {&o, &hole})
    for (auto& [x, y] : *r) x -= xmin, y -= ymin;
  return o;
}

// Bars along the ring, one at every corner and the rest evenly at most sp apart.
void barsAlong(const Pts& ring, double sp, Pts& bars) {
  const int n = static_cast<int>(ring.size());
  for (int i = 0; i < n; ++i) {
    const auto [ax, ay] = ring[i];
    const auto [bx, by] = ring[(i + 1) % n];
    const int m = std::max(1, static_cast<int>(std::ceil(std::hypot(bx - ax, by - ay) / sp)));
    for (int j = 0; j < m; ++j) bars.push_back({ax + (bx - ax) * j / m, ay + (by - ay) * j / m});
  }
}

// A sound random general column, or false: bars at the cover from every face (and from the
// hole's), at least two diameters apart, each tie edge keeping its direction and at least four
// diameters long, the hole's tie two diameters inside the outer one, legs wide enough that the
// core does not split.
bool randomGeneral(std::mt19937& g, int kind, RandomGeneral& rg) {
  const auto ri = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  Pts hole;
  double leg;
  std::string name;
  const Pts o = randomOutline(g, kind, hole, leg, name);
  const double cover = ri(40, 80), dia = 2 * ri(8, 16), s = ri(5, 70), sp = 10 * ri(10, 30);
  if (leg - 2 * cover < 2 * s + 2 * dia) return false;
  rg.tie = inset(o, cover);
  rg.holeTie = hole.empty() ? Pts{} : inset(hole, -cover);
  Pts bars;
  barsAlong(rg.tie, sp, bars);
  barsAlong(rg.holeTie, sp, bars);
  for (size_t i = 0; i < bars.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (std::hypot(bars[i].first - bars[j].first, bars[i].second - bars[j].second) < 2 * dia) return false;
  for (auto [from, to] : {std::pair<const Pts*, Pts*>{&o, &rg.tie}, std::pair<const Pts*, Pts*>{&hole, &rg.holeTie}}) {
    const int n = static_cast<int>(to->size());
    for (int i = 0; i < n; ++i) {
      const double ex = (*from)[(i + 1) % n].first - (*from)[i].first, ey = (*from)[(i + 1) % n].second - (*from)[i].second;
      const double fx = (*to)[(i + 1) % n].first - (*to)[i].first, fy = (*to)[(i + 1) % n].second - (*to)[i].second;
      if (ex * fx + ey * fy <= 0 || std::hypot(fx, fy) < 4 * dia) return false;
    }
    if (n > 0 && crossesClearly(zyrtest::polygonOf(*to))) return false;
  }
  if (!rg.holeTie.empty()) {
    const ZYR_GSEC_POLYGON outer = zyrtest::polygonOf(rg.tie), inner = zyrtest::polygonOf(rg.holeTie);
    for (auto [x, y] : rg.holeTie)
      if (!insideOrOn(x, y, outer, 0) || insideOrOn(x, y, outer, 2 * dia) != insideOrOn(x, y, outer, 0)) return false;
    for (auto [x, y] : rg.tie)
      if (insideOrOn(x, y, inner, 2 * dia)) return false;
    for (auto [x, y] : rg.holeTie) {
      // two diameters from every outer tie edge
      for (size_t i = 0; i < rg.tie.size(); ++i) {
        const ZYR_GSEC_POLYGON edge = zyrtest::polygonOf({rg.tie[i], rg.tie[(i + 1) % rg.tie.size()]});
        if (insideOrOn(x, y, edge, 2 * dia)) return false;
      }
    }
  }
  // Stored anywhere, either way round from any vertex; the bars relative to the reference
  // point, the middle of the box or its lower-left corner.
  const double W = std::max_element(o.begin(), o.end())->first;
  double H = 0;
  for (auto [x, y] : o) H = std::max(H, y);
  const bool bMiddle = ri(0, 1) != 0;
  const std::pair<double, double> ref = bMiddle ? std::pair{W / 2, H / 2} : std::pair{0.0, 0.0};
  const double sx = 100 * ri(-5, 5), sy = 100 * ri(-5, 5);
  const auto stored = [&](Pts r) {
    if (ri(0, 1)) std::reverse(r.begin(), r.end());
    std::rotate(r.begin(), r.begin() + ri(0, static_cast<int>(r.size()) - 1), r.end());
    for (auto& [x, y] : r) x += sx, y += sy;
    return r;
  };
  std::shuffle(bars.begin(), bars.end(), g);
  for (Pts* r : {&bars, &rg.tie, &rg.holeTie})
    for (auto& [x, y] : *r) x -= ref.first, y -= ref.second;
  rg.c = generalColumn(stored(o), bars, dia, s, ref);
  rg.c.shape.nType = ri(0, 1) ? 1 : 3;
  if (!hole.empty()) {
    ZYR_GSEC_POLYGON h = zyrtest::polygonOf(stored(hole));
    rg.c.shape.arInPoly.Add(h);
  }
  rg.what = name + " cover " + std::to_string(cover) + " dia " + std::to_string(dia) + " spacing " +
            std::to_string(sp) + " s " + std::to_string(s) + (bMiddle ? " from the middle" : "");
  return true;
}

// Random sound general columns of the outlines real columns have, solid and with a hole: each
// tie is the ring of its corner bars, inside the concrete (the hole's outside the hole); each
// core lies inside its tie (the hole's outside the hole's tie), and no tie or core crosses
// itself or runs back.
TEST(GeneralColumnCores, TiesAndCoresOfRandomSoundColumns) {
  std::mt19937 g(5);
  int nChecked = 0;
  for (int it = 0; nChecked < 450; ++it) {
    RandomGeneral rg;
    if (!randomGeneral(g, it % 9, rg)) continue;
    ++nChecked;
    SCOPED_TRACE(rg.what);
    T tool;
    Polys sectOut, sectIn, tie, tieIn, core, coreIn;
    double box[6];
    tool.Get_SectionPolygonData_General(rg.c.shape, sectOut, sectIn, box, -rg.c.shape.dRefPos[0],
                                        -rg.c.shape.dRefPos[1]);
    ASSERT_EQ(tool.Get_TiePolygonData_Column(rg.c.shape, rg.c.rebar, tie, tieIn, box, 0, 0), 1);
    ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(rg.c.shape, rg.c.rebar, core, coreIn, 0, 0), 1);
    const bool bHole = !rg.holeTie.empty();
    ASSERT_EQ(tie.GetSize(), 1);
    ASSERT_EQ(tieIn.GetSize(), bHole ? 1 : 0);
    ASSERT_GE(core.GetSize(), 1);  // arches that cross near a sharp corner can cut off its tip
    ASSERT_EQ(coreIn.GetSize(), bHole ? 1 : 0);
    EXPECT_NEAR(std::fabs(zyrtest::signedArea(tie[0])), std::fabs(ringArea(rg.tie)), 1e-6 * std::fabs(ringArea(rg.tie)));
    expectWithin(tie[0], sectOut[0]);
    for (const Polys* p : {&tie, &tieIn, &core, &coreIn})
      for (int i = 0; i < p->GetSize(); ++i) {
        ASSERT_EQ(zyrtest::runsBackAt((*p)[i]), -1) << i;
        ASSERT_FALSE(crossesClearly((*p)[i])) << i;
      }
    for (int i = 0; i < core.GetSize(); ++i) expectWithin(core[i], tie[0]);
    if (bHole) {
      EXPECT_NEAR(std::fabs(zyrtest::signedArea(tieIn[0])), std::fabs(ringArea(rg.holeTie)),
                  1e-6 * std::fabs(ringArea(rg.holeTie)));
      for (const auto& [ring, around] : {std::pair{&tieIn[0], &sectIn[0]}, std::pair{&coreIn[0], &tieIn[0]}})
        for (int k = 0; k < ring->arVertex.GetSize(); ++k) {
          const double x = ring->arVertex[k].dX, y = ring->arVertex[k].dY;
          EXPECT_TRUE(!insideOrOn(x, y, *around, 0) || insideOrOn(x, y, *around, 1e-6)) << k << ": " << x << ", " << y;
        }
    }
  }
}

}  // namespace
