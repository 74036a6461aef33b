// Line sections reduced from fuzzing cases of closed cells given with split, reversed and
// repeated plate lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/analysis/LineSectSupport.h"
#include "zyrbase/analysis/LineSect2.h"

namespace {

using linesecttest::makeOwner;
using linesecttest::Plate;
using Pts = std::vector<std::pair<double, double>>;

}  // namespace

// A 200 x 100 box whose 5 thick plates lie inside its lines (left of the counter-clockwise
// walls): all material within [0, 200] x [0, 100], centroid (100, 50), so the fibres are 100, 100,
// 50 and 50. A plate line of no length adds no material and must not move them, wherever it
// lies and whatever its side code: it has no direction to lay its thickness across, and it was
// laid across +x, so one at the top-left corner reached 5 above the box (+y fibre 55) and a
// centred one splitting the bottom wall at its right end 2.5 below it (-y fibre 52.5).
TEST(LineSectAnalysisFuzzFound2, APlateOfNoLengthLeavesTheFibres) {
  struct Case {
    std::string what;
    Pts pts;
    std::vector<Plate> plates;
    std::vector<int> cells;
  };
  const Pts box = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
  const std::vector<Plate> walls = {{0, 1, 5, 2}, {1, 2, 5, 2}, {2, 3, 5, 2}, {3, 0, 5, 2}};
  std::vector<Case> cases;
  cases.push_back({"no extra line", box, walls, {4, 0, 1, 2, 3}});
  for (int side = 1; side <= 3; ++side) {
    std::vector<Plate> p = walls;
    p.push_back({3, 3, 5, side});
    cases.push_back({"open line at the top-left corner, side " + std::to_string(side), box, p, {4, 0, 1, 2, 3}});
    Pts rep = box;
    rep.push_back({200, 0});
    p = walls;
    p[0].end = 4;
    p.push_back({4, 1, 5, side});
    cases.push_back({"wall piece at the bottom-right corner, side " + std::to_string(side), rep, p,
                     {5, 0, 4, 1, 2, 3}});
  }
  double j0 = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLineSectOwner o = makeOwner(c.pts, c.plates, c.cells);
    ASSERT_EQ(o.CalcLineSection(), 1);
    EXPECT_NEAR(o.SectProp.dArea, 3000, 1e-9);
    EXPECT_NEAR(o.SectProp.dCyp, 100, 1e-9);
    EXPECT_NEAR(o.SectProp.dCym, 100, 1e-9);
    EXPECT_NEAR(o.SectProp.dCzp, 50, 1e-9);
    EXPECT_NEAR(o.SectProp.dCzm, 50, 1e-9);
    if (j0 == 0) j0 = o.SectProp.dJ;
    EXPECT_NEAR(o.SectProp.dJ, j0, 1e-9 * j0);
  }
}
