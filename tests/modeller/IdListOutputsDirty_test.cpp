// Id-list queries handed one list as both their input and their output: the list that comes
// back is what the same call gives into a separate list (replaced where the query empties its
// output first, extended where it appends).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// Two 10 x 10 squares drawn as lines, the second moved by (4, 4), each made a plane section.
// The first has valid properties with its centroid point (5, 5); the second has none.
struct TwoSquares {
  Section_Modeler doc{0.001};
  int first = 0, second = 0;
  std::vector<int> firstCurves, secondCurves;

  TwoSquares() {
    for (int s = 0; s < 2; ++s) {
      const double o = 4.0 * s;
      const double c[5][2] = {{o, o}, {o + 10, o}, {o + 10, o + 10}, {o, o + 10}, {o, o}};
      std::vector<int>& ids = s == 0 ? firstCurves : secondCurves;
      for (int k = 0; k < 4; ++k) ids.push_back(doc.AddLine(c[k][0], c[k][1], c[k + 1][0], c[k + 1][1]));
    }
    first = doc.GeneratePlaneSection(1, firstCurves);
    second = doc.GeneratePlaneSection(1, secondCurves);
    const double centre[2] = {5.0, 5.0};
    doc.CreatePointByCoordinate(centre);
    Section* s = doc.GetSection(first);
    s->properties_valid = true;
    s->centroid_point_id = doc.FindPointAt(centre);
  }
};

struct ListCase {
  std::string name;
  std::function<std::vector<int>(const TwoSquares&)> input;
  std::function<void(TwoSquares&, const std::vector<int>& in, std::vector<int>& out)> call;
};

std::vector<ListCase> listCases() {
  return {
      {"CentroidPointsOfSections",
       [](const TwoSquares& m) { return std::vector<int>{m.second, m.first}; },
       [](TwoSquares& m, const std::vector<int>& in, std::vector<int>& out) {
         m.doc.GetSectionCentroidPointIds(in, out);
       }},
      {"CurvesInvadingTheOtherSection", [](const TwoSquares& m) { return m.secondCurves; },
       [](TwoSquares& m, const std::vector<int>& in, std::vector<int>& out) {
         EXPECT_TRUE(m.doc.ClassifyCurvesAgainstSection(m.first, m.second, in, out));
       }},
  };
}

TEST(IdListOutputsDirty, OneListAsInputAndOutput) {
  for (const ListCase& c : listCases()) {
    SCOPED_TRACE(c.name);
    TwoSquares fresh;
    ASSERT_NE(fresh.first, 0);
    ASSERT_NE(fresh.second, 0);
    const std::vector<int> in = c.input(fresh);
    std::vector<int> want = in;  // a list that already holds the input, as the aliased one does
    c.call(fresh, in, want);

    TwoSquares aliased;
    std::vector<int> list = c.input(aliased);
    c.call(aliased, list, list);
    EXPECT_EQ(list, want);
  }
}

// What the separate calls give, against the squares: the first section's centroid point alone;
// of the second square's sides, the two that cross into the first (its bottom and left sides).
TEST(IdListOutputsDirty, SeparateListsAnswerTheSquares) {
  TwoSquares m;
  std::vector<int> points = {999};
  m.doc.GetSectionCentroidPointIds({m.second, m.first}, points);
  const double centre[2] = {5.0, 5.0};
  EXPECT_EQ(points, std::vector<int>{m.doc.FindPointAt(centre)});

  std::vector<int> invading = {999};
  ASSERT_TRUE(m.doc.ClassifyCurvesAgainstSection(m.first, m.second, m.secondCurves, invading));
  EXPECT_EQ(invading, (std::vector<int>{999, m.secondCurves[0], m.secondCurves[3]}));
}

}  // namespace
