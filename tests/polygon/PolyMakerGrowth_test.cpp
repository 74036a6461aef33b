// Polygon cutter on large regions: the cutting edges of a comb with many teeth and many holes,
// cut along a level line, are the pieces of that line between consecutive edge lines that lie in
// the material and in no hole, in order along the line (worked here by counting crossings of
// the lattice outline, a second method to the cutter's angle sums).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/polygon/PolygonSupport.h"

namespace {

using polygontest::Points;
using polygontest::XY;

// Whether (x, y) lies inside the ring, by crossings of a ray to the right (never on an edge).
bool insideRing(const XY& ring, double x, double y) {
  bool in = false;
  for (size_t i = 0; i < ring.size(); ++i) {
    const auto [x1, y1] = ring[i];
    const auto [x2, y2] = ring[(i + 1) % ring.size()];
    if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1)) in = !in;
  }
  return in;
}

}  // namespace

TEST(PolyMakerGrowth, CuttingEdgesOfACombWithHoles) {
  struct Case {
    int teeth;
    int holes;
    double level;
  } cases[] = {{200, 0, 15.5}, {200, 0, 5.5}, {150, 60, 5.5}, {40, 200, 5.5}};
  for (const Case& c : cases) {
    // Teeth of width 1 on a base 10 high, one every 2 units, reaching to 20.
    XY outer = {{0, 0}};
    for (int i = 0; i < c.teeth; ++i) {
      outer.push_back({2.0 * i, 20});
      outer.push_back({2.0 * i + 1, 20});
      outer.push_back({2.0 * i + 1, 10});
      outer.push_back({2.0 * i + 2, 10});
    }
    outer.push_back({2.0 * c.teeth, 0});
    const double width = 2.0 * c.teeth;
    std::vector<XY> holes;
    for (int h = 0; h < c.holes; ++h) {
      const double x0 = (h + 0.25) * width / c.holes, x1 = (h + 0.6) * width / c.holes;
      holes.push_back(polygontest::square(x0, 4, x1, 7));
    }
    CPolyMaker m;
    Points outerPts = polygontest::pts(outer);
    m.SetOutterPoly(outerPts);
    for (const XY& h : holes) {
      Points hole = polygontest::pts(h);
      m.AddInnerPoly(hole);
    }
    QRX_3dp a, b;
    a.Set(-3, c.level, 0);
    b.Set(width + 3, c.level, 0);
    m.SetCuttingLine(a, b);
    ASSERT_EQ(m.MakeResult(), 1);

    // The level line meets the line of every upright side; the pieces between those places
    // whose middles lie in the material and outside every hole.
    std::vector<double> at;
    for (size_t i = 0; i < outer.size(); ++i)
      if (outer[i].first == outer[(i + 1) % outer.size()].first) at.push_back(outer[i].first);
    for (const XY& h : holes) at.insert(at.end(), {h[0].first, h[1].first});
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    std::vector<std::pair<double, double>> expected;
    for (size_t k = 0; k + 1 < at.size(); ++k) {
      const double mid = (at[k] + at[k + 1]) / 2;
      if (!insideRing(outer, mid, c.level)) continue;
      const auto inHole = [&](const XY& h) { return insideRing(h, mid, c.level); };
      if (std::any_of(holes.begin(), holes.end(), inHole)) continue;
      expected.push_back({at[k], at[k + 1]});
    }
    ASSERT_EQ(m.GetCuttingEdgeCount(), static_cast<int>(expected.size()))
        << c.teeth << " teeth, " << c.holes << " holes, level " << c.level;
    for (int i = 0; i < m.GetCuttingEdgeCount(); ++i) {
      QRX_3dp s, e;
      ASSERT_EQ(m.GetCuttingEdge(i, s, e), 1);
      // The places are worked from the lengthened cutting line, within a rounding of the sides.
      EXPECT_NEAR(s.m_x, expected[static_cast<size_t>(i)].first, 1e-9) << "edge " << i;
      EXPECT_NEAR(e.m_x, expected[static_cast<size_t>(i)].second, 1e-9) << "edge " << i;
      EXPECT_NEAR(s.m_y, c.level, 1e-9);
      EXPECT_NEAR(e.m_y, c.level, 1e-9);
    }
  }
}
