// One line section in two positions: an unequal two-cell box with an open cantilever and an
// open lip, its plates centred or on one side of their lines, turned, mirrored (the side codes
// swapped with the picture) and moved far off, its cells listed in other orders and senses.
// Area, polar moment, torsion constant and every plate's stress per unit torque are the same.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/analysis/LineSectSupport.h"

namespace {

using linesecttest::makeOwner;
using linesecttest::Plate;

struct Figures {
  int result = -1;
  double area = 0, polar = 0, J = 0;
  std::vector<double> tau;
};

Figures analyse(std::vector<std::pair<double, double>> pts, std::vector<Plate> plates, const std::vector<int>& cells,
                double deg, bool mirror) {
  const double a = deg * 3.141592653589793 / 180.0;
  for (auto& [x, y] : pts) {
    if (mirror) x = -x;
    const double u = x * std::cos(a) - y * std::sin(a), v = x * std::sin(a) + y * std::cos(a);
    x = u + 2.5e4;
    y = v - 1.2e4;
  }
  // A mirror turns left into right: the same plates lie on the other side code.
  if (mirror)
    for (Plate& p : plates) p.side = p.side == 2 ? 3 : p.side == 3 ? 2 : p.side;
  CLineSectOwner o = makeOwner(pts, plates, cells);
  Figures f;
  f.result = o.CalcLineSection();
  f.area = o.SectProp.dArea;
  f.polar = o.SectProp.dIyy + o.SectProp.dIzz;
  f.J = o.SectProp.dJ;
  // By value: the packed line record leaves its doubles unaligned, so no reference may bind to them.
  for (int i = 0; i < o.arLine.GetSize(); ++i) {
    const double tau = o.arLine[i].dReserved[1];
    f.tau.push_back(tau);
  }
  return f;
}

}  // namespace

TEST(LineSectTwoRoutes, TurnedMirroredAndRelistedSectionsKeepTheirFigures) {
  const double a1 = 100, a2 = 300, b = 150;
  const std::vector<std::pair<double, double>> pts = {{0, 0},  {a1, 0},   {a1 + a2, 0},      {a1 + a2, b},
                                                      {a1, b}, {0, b},    {-60, b},          {a1 + a2 + 50, 0}};
  // The same two cells: as drawn, from the shared wall backwards, and starting elsewhere.
  const std::vector<std::vector<int>> listings = {{4, 0, 6, 4, 5, 4, 1, 2, 3, -6},
                                                  {4, -6, 3, 2, 1, 4, 5, 0, 6, 4},
                                                  {4, 6, 4, 5, 0, 4, 2, 3, -6, 1}};
  for (int side : {1, 2, 3}) {
    const std::vector<Plate> plates = {{0, 1, 4, side}, {1, 2, 5, side}, {2, 3, 6, side},  {3, 4, 7, side},
                                       {4, 5, 8, side}, {5, 0, 9, side}, {1, 4, 3, side},  {5, 6, 10, side},
                                       {2, 7, 12, side}};
    const Figures base = analyse(pts, plates, listings[0], 0, false);
    ASSERT_EQ(base.result, 1);
    for (const std::vector<int>& cells : listings)
      for (double deg : {0.0, 30.0, 90.0, 180.0, 247.0})
        for (bool mirror : {false, true}) {
          SCOPED_TRACE(testing::Message() << "side " << side << ", listing from " << cells[1] << ", turned " << deg
                                          << (mirror ? ", mirrored" : ""));
          const Figures f = analyse(pts, plates, cells, deg, mirror);
          ASSERT_EQ(f.result, 1);
          EXPECT_NEAR(f.area, base.area, 1e-9 * base.area);
          EXPECT_NEAR(f.polar, base.polar, 1e-9 * base.polar);
          EXPECT_NEAR(f.J, base.J, 1e-9 * base.J);
          ASSERT_EQ(f.tau.size(), base.tau.size());
          for (size_t k = 0; k < f.tau.size(); ++k) EXPECT_NEAR(f.tau[k], base.tau[k], 1e-9 * base.tau[k]) << k;
        }
  }
}
