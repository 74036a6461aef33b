// Commands handed a list that the document itself holds and that the command changes: the
// curves of a point from the document's own point-to-curves index. Each aliased call must do
// what the same call on a copy of the list does.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;

namespace {

std::vector<int> curveIds(const Section_Modeler& doc) {
  std::vector<int> ids;
  for (const auto& entry : doc.curves) ids.push_back(entry.first);
  return ids;
}

// Four copies of one line, each with its own curve id, and nothing else.
void fourDuplicateLines(Section_Modeler& doc) {
  AddPoint(doc, 0, 0);
  AddPoint(doc, 1, 0);
  for (int i = 0; i < 4; ++i) AddCurve(doc, {1, 2});
}

}  // namespace

// The curves through a point, read from the document's index, are the natural list of curves
// whose duplicates are to go; deleting them changes that very list.
TEST(ModellerAliasing, DuplicatesOfTheCurvesThroughAPoint) {
  Section_Modeler copied(0.001), aliased(0.001);
  fourDuplicateLines(copied);
  fourDuplicateLines(aliased);
  ASSERT_EQ(aliased.GetCurvesUsingPoint(1), (std::vector<int>{1, 2, 3, 4}));

  copied.BeginUndoStep();
  const std::vector<int> users = copied.GetCurvesUsingPoint(1);
  copied.DeleteDuplicateCurvesOf(users);
  aliased.BeginUndoStep();
  aliased.DeleteDuplicateCurvesOf(aliased.GetCurvesUsingPoint(1));

  EXPECT_EQ(curveIds(copied), std::vector<int>{1});
  EXPECT_EQ(curveIds(aliased), curveIds(copied));
  EXPECT_EQ(DumpModeller(aliased), DumpModeller(copied));
}
