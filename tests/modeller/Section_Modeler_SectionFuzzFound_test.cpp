// Plane-section generation: cases found by fuzzing the generation from closed outlines against
// shoelace areas and point-in-polygon tests of the outlines, written in the test.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

using zyrtest::AddCurve;
using zyrtest::AddPoint;

// A closed curve that runs back over its own sides through new points at places it has been
// before: (0, 0) -> (3, 1) -> (8, 0) -> (0, 0) -> (8, 0) -> (0, 0) and back to its first point.
// The point merge of the generation leaves the repeats alone (merging them would fold the curve
// onto itself) and the construction makes one vertex of each place, so the loop's test point
// lies beside the side walked twice, outside the triangle: the loop came out a hole, the section
// had no domain at all and its facet named a domain that does not exist. Such a curve gives no
// plane section; the same triangle drawn once does.
TEST(SectionFuzzFound, CurveRunningBackOverItselfGivesNoSectionWithoutDomain) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(1e-3, rec);
  const int a = AddPoint(doc, 0, 0)->id;
  std::vector<int> ids{a, AddPoint(doc, 3, 1)->id, AddPoint(doc, 8, 0)->id, AddPoint(doc, 0, 0)->id,
                       AddPoint(doc, 8, 0)->id, AddPoint(doc, 0, 0)->id, a};
  const int curve = AddCurve(doc, ids)->id;
  const int color[3] = {0, 0, 0};

  EXPECT_EQ(doc.GenerateSection("", 1, {curve}, false, 0.0, color, ""), 0);
  EXPECT_TRUE(doc.sections.empty());
  EXPECT_EQ(doc.GetCurve(curve)->section_id, 0);
  const std::vector<std::string> errors = rec.texts("Error");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(),
            "Plane section should have a clear simply-connected geometry.\n\n(All its domains should be defined by "
            "simply-connected curve-loops)");

  // The triangle (0, 0), (3, 1), (8, 0) drawn once: one domain of area 4 holding the facet.
  Section_Modeler once(1e-3);
  const int p = AddPoint(once, 0, 0)->id;
  const int c = AddCurve(once, {p, AddPoint(once, 3, 1)->id, AddPoint(once, 8, 0)->id, p})->id;
  const int id = once.GenerateSection("", 1, {c}, false, 0.0, color, "");
  ASSERT_NE(id, 0);
  const Section& s = *once.GetSection(id);
  ASSERT_EQ(s.domains.size(), 1u);
  ASSERT_EQ(s.facets.size(), 1u);
  const Section::Facet& f = *s.facets.begin()->second;
  EXPECT_EQ(f.domain_id, s.domains.begin()->first);
  const Section::Vertex* v[3] = {s.GetVertex(f.vertex_ids[0]), s.GetVertex(f.vertex_ids[1]),
                                 s.GetVertex(f.vertex_ids[2])};
  const double area = ((v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[1]->y - v[0]->y) * (v[2]->x - v[0]->x)) / 2;
  EXPECT_NEAR(area, 4.0, 1e-12);
}

}  // namespace
