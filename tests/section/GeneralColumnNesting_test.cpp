// Ties and confined cores of general columns with several holes and several outlines: each
// outline's tie is the ring of its own bars and each hole's tie the ring of the bars round that
// hole, worked here from the bar rings; every core lies inside its own tie (a hole's outside its
// tie, round the same hole).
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

struct Box {
  double x0, y0, x1, y1;
  Pts ring() const { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
  Box grown(double d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  double area() const { return (x1 - x0) * (y1 - y0); }
  bool holds(double x, double y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

// Bars along the ring's sides, the corners included, no two more than sp apart.
void barsAlong(const Box& b, double sp, Pts& bars) {
  const Pts r = b.ring();
  for (size_t i = 0; i < r.size(); ++i) {
    const auto [ax, ay] = r[i];
    const auto [bx, by] = r[(i + 1) % r.size()];
    const int m = static_cast<int>(std::ceil(std::hypot(bx - ax, by - ay) / sp));
    for (int j = 0; j < m; ++j) bars.push_back({ax + (bx - ax) * j / m, ay + (by - ay) * j / m});
  }
}

struct Column {
  std::vector<Box> outlines, holes;
};

// Centre of a polygon's vertices.
std::pair<double, double> middle(const ZYR_GSEC_POLYGON& p) {
  double x = 0, y = 0;
  for (int k = 0; k < p.arVertex.GetSize(); ++k) x += p.arVertex[k].dX, y += p.arVertex[k].dY;
  return {x / p.arVertex.GetSize(), y / p.arVertex.GetSize()};
}

// The tie or core among the polygons whose vertices' centre lies in the box; null when none.
const ZYR_GSEC_POLYGON* inBox(const Polys& polys, const Box& b) {
  const ZYR_GSEC_POLYGON* found = nullptr;
  for (int i = 0; i < polys.GetSize(); ++i) {
    const auto [x, y] = middle(polys[i]);
    if (b.holds(x, y)) {
      EXPECT_EQ(found, nullptr) << "two polygons about one ring";
      found = &polys[i];
    }
  }
  return found;
}

}  // namespace

TEST(GeneralColumnNesting, EachOutlineAndEachHoleGetsTheTieOfItsOwnBars) {
  const double cover = 50, dia = 25, s = 10;
  const Column columns[] = {
      // One outline, two holes side by side.
      {{{0, 0, 1200, 800}}, {{200, 250, 500, 550}, {700, 250, 1000, 550}}},
      // Two outlines with a hole each, the first listed holes in the other order.
      {{{0, 0, 600, 600}, {1000, 0, 1600, 600}}, {{1200, 200, 1400, 400}, {200, 200, 400, 400}}},
      // Two outlines, a hole in the second only.
      {{{0, 0, 600, 600}, {1000, 0, 1600, 600}}, {{1200, 200, 1400, 400}}},
  };
  for (size_t n = 0; n < std::size(columns) * 3; ++n) {
    // Outlines and holes counter-clockwise, holes clockwise, or everything clockwise.
    const int winding = static_cast<int>(n % 3);
    SCOPED_TRACE(::testing::Message() << "column " << n / 3 << ", winding " << winding);
    const Column& col = columns[n / 3];
    const auto ring = [](const Box& b, bool clockwise) {
      Pts r = b.ring();
      if (clockwise) std::reverse(r.begin(), r.end());
      return r;
    };
    Pts bars;
    for (const Box& o : col.outlines) barsAlong(o.grown(-cover), 200, bars);
    for (const Box& h : col.holes) barsAlong(h.grown(cover), 200, bars);
    ZYR_GSEC_SHAPE_D shape;
    shape.nType = 3;
    shape.strShape = "GEN";
    for (const Box& o : col.outlines) {
      ZYR_GSEC_POLYGON p = zyrtest::polygonOf(ring(o, winding == 2));
      shape.arOutPoly.Add(p);
    }
    for (const Box& h : col.holes) {
      ZYR_GSEC_POLYGON p = zyrtest::polygonOf(ring(h, winding >= 1));
      shape.arInPoly.Add(p);
    }
    ZYR_GSEC_REBAR_COLUMN rebar = zyrtest::tiedUserBars(bars, dia, s, 0);

    T tool;
    Polys tie, tieIn, core, coreIn;
    double box[6];
    ASSERT_EQ(tool.Get_TiePolygonData_Column(shape, rebar, tie, tieIn, box, 0, 0), 1);
    ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(shape, rebar, core, coreIn, 0, 0), 1);
    ASSERT_EQ(tie.GetSize(), static_cast<int>(col.outlines.size()));
    ASSERT_EQ(tieIn.GetSize(), static_cast<int>(col.holes.size()));
    EXPECT_EQ(coreIn.GetSize(), static_cast<int>(col.holes.size()));
    for (const Box& o : col.outlines) {
      const Box ring = o.grown(-cover);
      const ZYR_GSEC_POLYGON* t = inBox(tie, ring);
      ASSERT_NE(t, nullptr) << "no tie in the outline " << o.x0 << ", " << o.y0;
      EXPECT_NEAR(std::fabs(zyrtest::signedArea(*t)), ring.area(), 1e-6 * ring.area());
      const ZYR_GSEC_POLYGON* c = inBox(core, ring);
      ASSERT_NE(c, nullptr);
      // The core lies s inside the tie at least, and outside the holes' cores.
      EXPECT_LT(std::fabs(zyrtest::signedArea(*c)), ring.grown(-s).area());
    }
    for (const Box& h : col.holes) {
      const Box ring = h.grown(cover);
      const ZYR_GSEC_POLYGON* t = inBox(tieIn, ring);
      ASSERT_NE(t, nullptr) << "no tie round the hole " << h.x0 << ", " << h.y0;
      EXPECT_NEAR(std::fabs(zyrtest::signedArea(*t)), ring.area(), 1e-6 * ring.area());
      const ZYR_GSEC_POLYGON* c = inBox(coreIn, ring);
      ASSERT_NE(c, nullptr);
      EXPECT_GT(std::fabs(zyrtest::signedArea(*c)), ring.grown(s).area());
    }
  }
}
