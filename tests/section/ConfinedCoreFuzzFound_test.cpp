// Confined cores of general columns whose tie runs along both faces of a thin wall: where the
// bar rows on the two faces lie closer than twice the reduction, nothing of the wall is confined
// and the core falls apart into the pieces either side. Checked against the region worked here
// on a grid: the points at least s inside every edge of the bar chain and outside every arch
// circle (radius w / sqrt(2) over the clear gap w, centred w / 2 beyond the bar line).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/OutlineArea.h"
#include "tests/support/SegmentDistance.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Polys = T::PolygonArray;
using Pts = std::vector<std::pair<double, double>>;

bool properlyCross(const ZYR_GSEC_VERTEX& a, const ZYR_GSEC_VERTEX& b, const ZYR_GSEC_VERTEX& c,
                   const ZYR_GSEC_VERTEX& d) {
  auto o = [](const ZYR_GSEC_VERTEX& p, const ZYR_GSEC_VERTEX& q, const ZYR_GSEC_VERTEX& r) {
    return (q.dX - p.dX) * (r.dY - p.dY) - (q.dY - p.dY) * (r.dX - p.dX);
  };
  const double abc = o(a, b, c), abd = o(a, b, d), cda = o(c, d, a), cdb = o(c, d, b);
  return ((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) && ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0));
}

bool crossesItself(const ZYR_GSEC_POLYGON& p) {
  const int n = p.arVertex.GetSize();
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j)
      if (!(i == 0 && j == n - 1) &&
          properlyCross(p.arVertex[i], p.arVertex[(i + 1) % n], p.arVertex[j], p.arVertex[(j + 1) % n]))
        return true;
  return false;
}

bool inRing(const Pts& r, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
    if ((r[i].second > y) != (r[j].second > y) &&
        x < (r[j].first - r[i].first) * (y - r[i].second) / (r[j].second - r[i].second) + r[i].first)
      in = !in;
  return in;
}

double toRing(const Pts& r, double x, double y) {
  double d = 1e300;
  for (size_t i = 0; i < r.size(); ++i) {
    const auto [ax, ay] = r[i];
    const auto [bx, by] = r[(i + 1) % r.size()];
    d = std::min(d, zyrtest::DistanceToSegment(ax, ay, bx, by, x, y));
  }
  return d;
}

// Bars of diameter dia along the ring's sides, the corners included, no two more than sp apart.
Pts barsAlong(const Pts& ring, double sp) {
  Pts bars;
  for (size_t i = 0; i < ring.size(); ++i) {
    const auto [ax, ay] = ring[i];
    const auto [bx, by] = ring[(i + 1) % ring.size()];
    const int m = static_cast<int>(std::ceil(std::hypot(bx - ax, by - ay) / sp));
    for (int j = 0; j < m; ++j) bars.push_back({ax + (bx - ax) * j / m, ay + (by - ay) * j / m});
  }
  return bars;
}

// A general column of the outline with tied user bars of diameter dia at the points, reduction s.
void generalColumn(const Pts& outline, const Pts& bars, double dia, double s, ZYR_GSEC_SHAPE_D& shape,
                   ZYR_GSEC_REBAR_COLUMN& rebar) {
  shape.nType = 3;
  shape.strShape = "GEN";
  ZYR_GSEC_POLYGON p = zyrtest::polygonOf(outline);
  shape.arOutPoly.Add(p);
  rebar = zyrtest::tiedUserBars(bars, dia, s, 1);
}

// The total area of the core pieces, each checked: not crossing itself, every point inside the
// ring of the bars and at least s from it, and none where the reduction leaves nothing (inBare).
template <class InBare>
double checkedCoreArea(const Polys& core, const Pts& ring, double s, InBare inBare) {
  double area = 0;
  for (int k = 0; k < core.GetSize(); ++k) {
    EXPECT_FALSE(crossesItself(core[k])) << "core " << k;
    area += std::fabs(zyrtest::signedArea(core[k]));
    for (int v = 0; v < core[k].arVertex.GetSize(); ++v) {
      const double x = core[k].arVertex[v].dX, y = core[k].arVertex[v].dY;
      EXPECT_TRUE(inRing(ring, x, y)) << "core " << k << " point " << x << ", " << y;
      EXPECT_GT(toRing(ring, x, y), s - 1e-6) << "core " << k << " point " << x << ", " << y;
      EXPECT_FALSE(inBare(x, y)) << "core " << k << " point " << x << ", " << y;
    }
  }
  return area;
}

// Whether the point lies at least s inside every edge of the counter-clockwise ring of square
// corners, the edges moved in meeting at corners: outside the band s wide inside each edge and
// the square of side s inside each re-entrant corner (points there lie s from both edges'
// lines, as at the mitre of the moved edges, but can lie farther from the corner itself).
bool insideEveryEdge(const Pts& ring, double x, double y, double s) {
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const auto [ax, ay] = ring[i];
    const auto [bx, by] = ring[(i + 1) % n];
    const double len = std::hypot(bx - ax, by - ay), ux = (bx - ax) / len, uy = (by - ay) / len;
    const double t = (x - ax) * ux + (y - ay) * uy, d = (x - ax) * -uy + (y - ay) * ux;
    if (t >= 0 && t <= len && d >= 0 && d < s) return false;
    // The corner at b turns right (re-entrant) when the next edge runs to the right of this one.
    const auto [cx, cy] = ring[(i + 2) % n];
    if (ux * (cy - by) - uy * (cx - bx) < 0) {
      const double along = (x - bx) * ux + (y - by) * uy, in = (x - bx) * -uy + (y - by) * ux;
      if (along >= 0 && along < s && in >= 0 && in < s) return false;
    }
  }
  return true;
}

// The area of the points at least s inside every edge of the counter-clockwise bar ring and
// outside every arch over the clear gaps between its bars, counted on a grid of the step over
// the box. An arch is the part of its circle on the inner side of the line through its two
// bars: the circle reaches past the line into other parts of a ring that is not convex.
double archedCoreOnGrid(const Pts& ring, const Pts& bars, double dia, double s, double step = 1) {
  struct Disc {
    double cx, cy, r, ax, ay, nx, ny;  // centre, radius; a bar and the inward normal of the line
  };
  std::vector<Disc> discs;
  for (size_t i = 0; i < bars.size(); ++i) {
    const auto [x1, y1] = bars[i];
    const auto [x2, y2] = bars[(i + 1) % bars.size()];
    const double len = std::hypot(x2 - x1, y2 - y1), w = len - dia;
    if (w <= 0) continue;
    const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    discs.push_back({(x1 + x2) / 2 + uy * w / 2, (y1 + y2) / 2 - ux * w / 2, w / std::sqrt(2.0), x1, y1, -uy, ux});
  }
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (auto [x, y] : ring) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  double grid = 0;
  for (double x = x0 + step / 2; x < x1; x += step)
    for (double y = y0 + step / 2; y < y1; y += step) {
      if (!inRing(ring, x, y) || !insideEveryEdge(ring, x, y, s)) continue;
      bool out = true;
      for (const Disc& d : discs) {
        const double dx = std::fabs(x - d.cx), dy = std::fabs(y - d.cy);
        out = out && (dx >= d.r || dy >= d.r || std::hypot(dx, dy) >= d.r || (x - d.ax) * d.nx + (y - d.ay) * d.ny <= 0);
      }
      if (out) grid += step * step;
    }
  return grid;
}

}  // namespace

TEST(ConfinedCoreFuzzFound, ThinWallNarrowerThanTwiceTheReductionSplitsTheCore) {
  // A U: two legs 250 wide on a bottom wall 100 thick; bars at cover 40 run along both faces of
  // the wall, 20 apart, and the reduction s is 12.5 or more, so the wall keeps no core.
  const Pts outline = {{0, 0}, {750, 0}, {750, 300}, {500, 300}, {500, 100}, {250, 100}, {250, 300}, {0, 300}};
  const Pts chain = {{40, 40}, {710, 40}, {710, 260}, {540, 260}, {540, 60}, {210, 60}, {210, 260}, {40, 260}};
  const double dia = 10;
  for (double sp : {70.0, 300.0})
    for (double s : {12.5, 15.0, 20.0}) {
      SCOPED_TRACE(::testing::Message() << "spacing " << sp << ", s " << s);
      const Pts bars = barsAlong(chain, sp);
      ZYR_GSEC_SHAPE_D shape;
      ZYR_GSEC_REBAR_COLUMN rebar;
      generalColumn(outline, bars, dia, s, shape, rebar);

      T tool;
      Polys tie, tieIn, core, coreIn;
      double box[6];
      ASSERT_EQ(tool.Get_TiePolygonData_Column(shape, rebar, tie, tieIn, box, 0, 0), 1);
      ASSERT_EQ(tie.GetSize(), 1);
      ASSERT_NEAR(std::fabs(zyrtest::signedArea(tie[0])), 670.0 * 220 - 330.0 * 200, 1e-6);
      ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(shape, rebar, core, coreIn, 0, 0), 1);
      EXPECT_EQ(coreIn.GetSize(), 0);

      // Nothing of the wall between the legs.
      const double area = checkedCoreArea(core, chain, s, [](double x, double) { return x > 210 && x < 540; });
      // One piece in each leg.
      EXPECT_EQ(core.GetSize(), 2);

      // The region on a grid of step 1.
      const double step = 1.0;
      const double grid = archedCoreOnGrid(chain, bars, dia, s, step);
      EXPECT_NEAR(area, grid, 0.01 * grid + 2 * 1200 * step);
    }
}

TEST(ConfinedCoreFuzzFound, WebNarrowerThanTwiceTheReductionEndingInLineWithFlangeBarsKeepsNoCore) {
  // A web 150 wide at cover 50 puts its bar rows 50 apart, and a reduction of 30 or 40 leaves
  // nothing of it. Its bars end in line with the flange's inner row, so the chain moved in by s
  // folds the web onto that row without crossing itself: the core ran down the web, points
  // such as (295, 80) 20 from the bars for 30. The web holds no core; the flanges keep theirs.
  struct Case {
    const char* name;
    Pts outline, chain;
    double webBottom, webTop;  // the web's bars between these heights
    int pieces;
  };
  const Case cases[] = {
      {"tee",
       {{225, 0}, {375, 0}, {375, 400}, {600, 400}, {600, 600}, {0, 600}, {0, 400}, {225, 400}},
       {{275, 50}, {325, 50}, {325, 450}, {550, 450}, {550, 550}, {50, 550}, {50, 450}, {275, 450}},
       50, 450, 1},
      {"I",
       {{0, 0}, {600, 0}, {600, 200}, {375, 200}, {375, 400}, {600, 400}, {600, 600}, {0, 600}, {0, 400}, {225, 400},
        {225, 200}, {0, 200}},
       {{50, 50}, {550, 50}, {550, 150}, {325, 150}, {325, 450}, {550, 450}, {550, 550}, {50, 550}, {50, 450}, {275, 450},
        {275, 150}, {50, 150}},
       150, 450, 2},
  };
  const double dia = 16;
  for (const Case& c : cases)
    for (double sp : {70.0, 300.0})
      for (double s : {30.0, 40.0}) {
        SCOPED_TRACE(::testing::Message() << c.name << ", spacing " << sp << ", s " << s);
        const Pts bars = barsAlong(c.chain, sp);
        ZYR_GSEC_SHAPE_D shape;
        ZYR_GSEC_REBAR_COLUMN rebar;
        generalColumn(c.outline, bars, dia, s, shape, rebar);
        T tool;
        Polys core, coreIn;
        ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(shape, rebar, core, coreIn, 0, 0), 1);
        EXPECT_EQ(coreIn.GetSize(), 0);
        EXPECT_EQ(core.GetSize(), c.pieces);
        const double area = checkedCoreArea(core, c.chain, s, [&c, s](double, double y) {
          return y > c.webBottom + s - 1e-6 && y < c.webTop - s + 1e-6;
        });
        const double grid = archedCoreOnGrid(c.chain, bars, dia, s);
        EXPECT_NEAR(area, grid, 0.01 * grid);
      }
}

TEST(ConfinedCoreFuzzFound, ThinLegWhoseBarRowsNearlyTouchKeepsNoCore) {
  // U columns with a leg whose bars of 10 on both faces lie 12 apart (2 clear), nearer than the
  // on-edge tolerance of the tie (a hundredth of its size), so each face's edge takes the bars
  // of both and the chain zigzags up the leg and back, crossing itself; where the corner bar at
  // the leg's root went to the leg, the chain runs on from the leg's top across the slot to the
  // next bar of the wall. Under the reduction the thin leg holds nothing; the wall keeps its
  // core, inside the bar ring.
  struct Case {
    const char* name;
    Pts outline, ring;
    double s, legX0, legX1, wallTop;  // the thin leg: x0 < x < x1 above the wall's inner row
    std::vector<double> spacings;
    double step;  // of the grid, whose points lie off the core's straight sides
  };
  const Case cases[] = {
      {"1400 x 1400, left leg 60",
       {{0, 0}, {1400, 0}, {1400, 1400}, {1000, 1400}, {1000, 1000}, {60, 1000}, {60, 1400}, {0, 1400}},
       {{24, 24}, {1376, 24}, {1376, 1376}, {1024, 1376}, {1024, 976}, {36, 976}, {36, 1376}, {24, 1376}},
       22, 0, 60, 976, {70, 240}, 2},
      {"1300 x 450, right leg 72",
       {{0, 0}, {1300, 0}, {1300, 450}, {1228, 450}, {1228, 185}, {135, 185}, {135, 450}, {0, 450}},
       {{30, 30}, {1270, 30}, {1270, 420}, {1258, 420}, {1258, 155}, {105, 155}, {105, 420}, {30, 420}},
       48, 1228, 1300, 155, {111.4}, 1},
      // Both flanges of this C hold nothing (rows 10 and 45 apart); the chain zigzags along the
      // bottom one without crossing and runs from its tip back across the slot to the web.
      {"C 1400 x 200, bottom flange 40",
       {{0, 0}, {1400, 0}, {1400, 40}, {300, 40}, {300, 125}, {1400, 125}, {1400, 200}, {0, 200}},
       {{15, 15}, {1385, 15}, {1385, 25}, {285, 25}, {285, 140}, {1385, 140}, {1385, 185}, {15, 185}},
       48, 285, 1400, -1e9, {212.2}, 1},
  };
  const double dia = 10;
  for (const Case& c : cases)
    for (double sp : c.spacings) {
      SCOPED_TRACE(::testing::Message() << c.name << ", spacing " << sp);
      const Pts bars = barsAlong(c.ring, sp);
      ZYR_GSEC_SHAPE_D shape;
      ZYR_GSEC_REBAR_COLUMN rebar;
      generalColumn(c.outline, bars, dia, c.s, shape, rebar);
      T tool;
      Polys core, coreIn;
      ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(shape, rebar, core, coreIn, 0, 0), 1);
      EXPECT_EQ(coreIn.GetSize(), 0);
      EXPECT_EQ(core.GetSize(), 1);
      const double area = checkedCoreArea(core, c.ring, c.s, [&c](double x, double y) {
        return y > c.wallTop && x > c.legX0 && x < c.legX1;
      });
      // The zigzag's slanted edges next to a corner bar reach a little into the core there.
      const double grid = archedCoreOnGrid(c.ring, bars, dia, c.s, c.step);
      EXPECT_NEAR(area, grid, 0.005 * grid);
    }
}
