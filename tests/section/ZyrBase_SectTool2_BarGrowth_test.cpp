// Overlapping bars among many: the bars kept are those of the pairwise rule, judged from the back
// with the earlier bar staying (a model written here), in their order, on layouts with clusters,
// exact repeats, bars in one column, mixed and odd diameters, near the origin and far from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Bars = T::BarArray;

void removedFromTheBack(std::vector<ZYR_GSEC_MBAR_GEN>& bars) {
  for (size_t i = bars.size(); i-- > 1;)
    for (size_t j = i; j-- > 0;) {
      const double d = std::hypot(bars[j].dX - bars[i].dX, bars[j].dY - bars[i].dY);
      if (d < std::max((bars[i].dDia + bars[j].dDia) / 3.0, 1e-7)) {
        bars.erase(bars.begin() + static_cast<long>(i));
        break;
      }
    }
}

}  // namespace

TEST(SectionBarGrowth, OverlapRemovalKeepsThePairwiseRule) {
  std::mt19937 rng(31337);
  struct Case {
    std::string name;
    int bars;
    double spread;  // side of the square the bars fall in
    double at;      // offset of that square from the origin
    bool column;    // every bar on one x
  } cases[] = {
      {"sparse", 3000, 20000, 0, false},
      {"dense clusters", 2000, 600, 0, false},
      {"far from the origin", 1500, 800, 1e6, false},
      {"one column", 800, 5000, -250, true},
      {"one column, closely spaced", 800, 8000, 3e5, true},
      {"a handful", 7, 40, 0, false},
  };
  for (const Case& c : cases) {
    std::uniform_real_distribution<double> coord(c.at, c.at + c.spread);
    std::uniform_int_distribution<int> pick(0, 9);
    const double dias[] = {10, 13, 16, 19, 22, 25, 29, 32, 0, -4};
    std::vector<ZYR_GSEC_MBAR_GEN> model;
    Bars bars;
    for (int k = 0; k < c.bars; ++k) {
      ZYR_GSEC_MBAR_GEN b;
      const bool repeat = k > 0 && pick(rng) == 0;
      if (repeat) {
        b = model[static_cast<size_t>(k / 2)];  // an exact repeat of an earlier bar
      } else {
        b.dX = c.column ? c.at : coord(rng);
        b.dY = coord(rng);
      }
      b.dDia = dias[pick(rng)];
      b.dArea = k;  // tells the bars apart
      model.push_back(b);
      bars.Add(b);
    }
    removedFromTheBack(model);
    const int answer = T::RemoveOverlapRebar(bars);
    EXPECT_EQ(answer, model.empty() ? 0 : 1) << c.name;
    ASSERT_EQ(bars.GetSize(), static_cast<int>(model.size())) << c.name;
    for (int i = 0; i < bars.GetSize(); ++i) {
      EXPECT_EQ(bars[i].dArea, model[static_cast<size_t>(i)].dArea) << c.name << ", bar " << i;
      EXPECT_EQ(bars[i].dX, model[static_cast<size_t>(i)].dX) << c.name << ", bar " << i;
      EXPECT_EQ(bars[i].dY, model[static_cast<size_t>(i)].dY) << c.name << ", bar " << i;
    }
    // The layouts take bars out as well as keep them.
    if (c.bars > 100) {
      EXPECT_LT(model.size(), static_cast<size_t>(c.bars)) << c.name;
    }
  }
}
