// Expelling many members from a group: the group's lists lose, for every id given in turn, the
// first element equal to it that is still there (a model of that rule written here), and keep
// their order, with ids given twice, ids not in the group, lists out of order and repeated
// elements in the group's own lists; undo gives the lists back.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

std::vector<int> removedInTurn(std::vector<int> list, const std::vector<int>& ids) {
  for (const int id : ids) {
    const auto at = std::find(list.begin(), list.end(), id);
    if (at != list.end()) list.erase(at);
  }
  return list;
}

}  // namespace

TEST(ModellerGroupGrowth, ExpelTakesTheFirstOfEachIdInTurn) {
  std::mt19937 rng(8080);
  for (int round = 0; round < 6; ++round) {
    Section_Modeler doc(0.001);
    const int n = 300 + 150 * round;
    for (int i = 0; i <= n; ++i) zyrtest::AddPoint(doc, i, (i * 7) % 11);
    for (int i = 1; i <= n; ++i) zyrtest::AddCurve(doc, {i, i + 1});
    ASSERT_TRUE(doc.CreateGroup("G"));
    const auto findG = [&doc]() -> Group* {
      for (const auto& entry : doc.groups)
        if (entry.second->name == "G") return entry.second;
      return nullptr;
    };
    Group* g = findG();
    ASSERT_NE(g, nullptr);
    // Lists as a host or an older file may leave them: out of order, some ids twice.
    std::uniform_int_distribution<int> anyId(1, n);
    for (int i = 1; i <= n; ++i) {
      g->curve_ids.push_back(i);
      g->point_ids.push_back(i);
      if (i % 5 == 0) g->curve_ids.push_back(anyId(rng));
    }
    std::shuffle(g->curve_ids.begin(), g->curve_ids.end(), rng);
    std::vector<int> curves, points;
    for (int k = 0; k < n; ++k) {
      // Ids in the group, given again, and ids the group does not hold.
      curves.push_back(k % 7 == 0 ? n + 1 + k : anyId(rng));
      if (k % 2 == 0) points.push_back(k % 9 == 0 ? -k : anyId(rng));
    }
    const std::vector<int> curvesBefore = g->curve_ids, pointsBefore = g->point_ids;
    const std::vector<int> sections;
    ASSERT_TRUE(doc.ExpelFromGroup("G", sections, curves, points));
    EXPECT_EQ(g->curve_ids, removedInTurn(curvesBefore, curves)) << "round " << round;
    EXPECT_EQ(g->point_ids, removedInTurn(pointsBefore, points)) << "round " << round;
    EXPECT_LT(g->curve_ids.size(), curvesBefore.size());
    ASSERT_TRUE(doc.Undo(false));
    g = findG();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->curve_ids, curvesBefore);
    EXPECT_EQ(g->point_ids, pointsBefore);
  }
}
