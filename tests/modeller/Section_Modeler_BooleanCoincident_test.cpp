// Section Booleans of outlines that share a side, and the rebuild's joining of straight pieces
// in line, with the pieces drawn in every direction: the shared side is dropped and the pieces
// beside it become one, whichever way each outline runs and wherever it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::Ring;

namespace {

struct Fixture {
  Fixture() : doc(0.001, handler) {}
  int Section(const Ring& ring, const std::string& name) {
    const int color[3] = {0, 0, 0};
    return doc.GenerateSection(name, 1, zyrtest::AddRingCurves(doc, ring, false), false, 0.0, color, "");
  }
  double Area(int id) const {
    const ::Section* s = doc.GetSection(id);
    double a = 0.0;
    for (const auto& d : s->domains)
      if (d.second->active) a += zyrtest::DomainArea(*s, *d.second);
    return a;
  }
  int AreaDomains(int id) const {
    int n = 0;
    for (const auto& d : doc.GetSection(id)->domains) n += d.second->active;
    return n;
  }
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc;
};

Ring arranged(Ring r, int start, bool reverse) {
  std::rotate(r.begin(), r.begin() + start, r.end());
  if (reverse) std::reverse(r.begin(), r.end());
  return r;
}

}  // namespace

// The bottom of a 2 x 2 square as two pieces through (1, 0), each piece drawn either way: the
// rebuild joins them into one curve and deletes the joint.
TEST(ModelerBooleanCoincident, RebuildJoinsTwoPiecesInLineWhicheverWayEachRuns) {
  for (int ways = 0; ways < 4; ++ways) {
    SCOPED_TRACE(ways);
    Fixture f;
    const int p0 = AddPoint(f.doc, 0, 0)->id, joint = AddPoint(f.doc, 1, 0)->id, p2 = AddPoint(f.doc, 2, 0)->id;
    const int p3 = AddPoint(f.doc, 2, 2)->id, p4 = AddPoint(f.doc, 0, 2)->id;
    const std::vector<int> left = ways & 1 ? std::vector<int>{joint, p0} : std::vector<int>{p0, joint};
    const std::vector<int> right = ways & 2 ? std::vector<int>{p2, joint} : std::vector<int>{joint, p2};
    const std::vector<int> ids = {AddCurve(f.doc, left)->id, AddCurve(f.doc, right)->id, AddCurve(f.doc, {p2, p3})->id,
                                  AddCurve(f.doc, {p3, p4})->id, AddCurve(f.doc, {p4, p0})->id};
    f.doc.BeginUndoStep();
    const int color[3] = {0, 0, 0};
    ASSERT_TRUE(f.doc.RebuildBooleanSection(7, "R", ids, false, 0.0, color));
    const Section& s = *f.doc.GetSection(7);
    EXPECT_EQ(s.curve_ids.size(), 4u);
    EXPECT_EQ(s.vertices.size(), 4u);
    EXPECT_EQ(f.doc.GetPoint(joint), nullptr);
    EXPECT_NEAR(f.Area(7), 4.0, 1e-12);
  }
}

// Two squares side by side, the second drawn from each corner and either way round: the union
// is the 2 x 1 rectangle of four curves and four vertices.
TEST(ModelerBooleanCoincident, SquaresSharingASideDrawnEveryWayUniteIntoARectangle) {
  for (int start = 0; start < 4; ++start)
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "start " << start << (reverse ? " reversed" : ""));
      Fixture f;
      const int a = f.Section(zyrtest::rectangle(0, 0, 1, 1), "A");
      const int b = f.Section(arranged(zyrtest::rectangle(1, 0, 2, 1), start, reverse), "B");
      ASSERT_TRUE(a && b);
      ASSERT_TRUE(f.doc.UniteSections(a, b, false));
      const Section& s = *f.doc.GetSection(a);
      EXPECT_EQ(f.AreaDomains(a), 1);
      EXPECT_NEAR(f.Area(a), 2.0, 1e-12);
      EXPECT_EQ(s.curve_ids.size(), 4u);
      EXPECT_EQ(s.vertices.size(), 4u);
      EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
    }
}
