// Line sections whose outline repeats a plate vertex: a vertex given twice in a row that the
// plates run through, with or without a plate line of no length between the two copies. The
// area, moments, torsion and stresses must be those of the same section without the repeat.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/analysis/LineSectSupport.h"
#include "zyrbase/analysis/LineSect2.h"

namespace {

using linesecttest::makeOwner;
using linesecttest::Plate;

using Pts = std::vector<std::pair<double, double>>;

double stress(const ZYR_GSEC_LINE& line) { return line.dReserved[1]; }

struct Case {
  const char* name;
  Pts pts;
  std::vector<Plate> plates;
  std::vector<int> cells;
};

// A box cell 200 x 100 of walls 5 thick and a channel of open plates, each as given and with
// vertex 1 given twice; the plates run from the second copy on.
TEST(LineSectRepeatedPoints, SamePropertiesThroughARepeatedVertex) {
  const Pts box = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
  const Pts boxRep = {{0, 0}, {200, 0}, {200, 0}, {200, 100}, {0, 100}};
  const Pts chan = {{100, 0}, {0, 0}, {0, 200}, {100, 200}};
  const Pts chanRep = {{100, 0}, {0, 0}, {0, 0}, {0, 200}, {100, 200}};
  for (int side = 1; side <= 3; ++side) {
    const Case cases[][2] = {
        {{"box", box, {{0, 1, 5, side}, {1, 2, 5, side}, {2, 3, 5, side}, {3, 0, 5, side}}, {4, 0, 1, 2, 3}},
         {"box repeated", boxRep, {{0, 1, 5, side}, {2, 3, 5, side}, {3, 4, 5, side}, {4, 0, 5, side}}, {4, 0, 1, 2, 3}}},
        {{"channel", chan, {{0, 1, 8, side}, {1, 2, 5, side}, {2, 3, 8, side}}, {}},
         {"channel repeated", chanRep, {{0, 1, 8, side}, {2, 3, 5, side}, {3, 4, 8, side}}, {}}},
    };
    for (const auto& pair : cases) {
      CLineSectOwner a = makeOwner(pair[0].pts, pair[0].plates, pair[0].cells);
      CLineSectOwner b = makeOwner(pair[1].pts, pair[1].plates, pair[1].cells);
      const std::string what = std::string(pair[1].name) + " side " + std::to_string(side);
      ASSERT_EQ(a.CalcLineSection(), 1) << what;
      ASSERT_EQ(b.CalcLineSection(), 1) << what;
      const double* pa = &a.SectProp.dArea;
      const double* pb = &b.SectProp.dArea;
      for (int k = 0; k < 39; ++k) EXPECT_NEAR(pb[k], pa[k], 1e-9 * (1 + std::fabs(pa[k]))) << what << " field " << k;
      EXPECT_NEAR(b.dCentroid[0], a.dCentroid[0], 1e-9) << what;
      EXPECT_NEAR(b.dCentroid[1], a.dCentroid[1], 1e-9) << what;
      for (int k = 0; k < a.arLine.GetSize(); ++k)
        EXPECT_NEAR(stress(b.arLine[k]), stress(a.arLine[k]), 1e-12 * std::fabs(stress(a.arLine[k]))) << what;
    }
  }
}

// The same with a plate line of no length joining the two copies (in the cell, too).
TEST(LineSectRepeatedPoints, PlateOfNoLength) {
  const Pts box = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
  const Pts boxRep = {{0, 0}, {200, 0}, {200, 0}, {200, 100}, {0, 100}};
  for (int side = 1; side <= 3; ++side) {
    CLineSectOwner a = makeOwner(box, {{0, 1, 5, side}, {1, 2, 5, side}, {2, 3, 5, side}, {3, 0, 5, side}},
                                 {4, 0, 1, 2, 3});
    CLineSectOwner b = makeOwner(
        boxRep, {{0, 1, 5, side}, {1, 2, 5, side}, {2, 3, 5, side}, {3, 4, 5, side}, {4, 0, 5, side}},
        {5, 0, 1, 2, 3, 4});
    const std::string what = "side " + std::to_string(side);
    ASSERT_EQ(a.CalcLineSection(), 1) << what;
    ASSERT_EQ(b.CalcLineSection(), 1) << what;
    EXPECT_NEAR(b.SectProp.dArea, a.SectProp.dArea, 1e-9 * a.SectProp.dArea) << what;
    EXPECT_NEAR(b.SectProp.dIyy, a.SectProp.dIyy, 1e-9 * a.SectProp.dIyy) << what;
    EXPECT_NEAR(b.SectProp.dIzz, a.SectProp.dIzz, 1e-9 * a.SectProp.dIzz) << what;
    EXPECT_NEAR(b.SectProp.dJ, a.SectProp.dJ, 1e-9 * a.SectProp.dJ) << what;
    EXPECT_NEAR(b.SectProp.dCyp, a.SectProp.dCyp, 1e-9) << what;
    EXPECT_NEAR(b.SectProp.dCym, a.SectProp.dCym, 1e-9) << what;
    EXPECT_NEAR(b.SectProp.dCzp, a.SectProp.dCzp, 1e-9) << what;
    EXPECT_NEAR(b.SectProp.dCzm, a.SectProp.dCzm, 1e-9) << what;
  }
}

}  // namespace
