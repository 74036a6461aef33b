// Plane-section generation: cases found by fuzzing the generation from closed outlines against
// shoelace areas and point-in-polygon tests of the outlines, written in the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

using zyrtest::AddCurve;
using zyrtest::AddPoint;

const char* const kNotSimple =
    "Plane section should have a clear simply-connected geometry.\n\n(All its domains should be defined by "
    "simply-connected curve-loops)";

// The facet's area from its vertices (shoelace), positive when they run counter-clockwise.
double facetArea(const Section& s, const Section::Facet& f) {
  const Section::Vertex* v[3] = {s.GetVertex(f.vertex_ids[0]), s.GetVertex(f.vertex_ids[1]),
                                 s.GetVertex(f.vertex_ids[2])};
  return ((v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[1]->y - v[0]->y) * (v[2]->x - v[0]->x)) / 2;
}

// A needle triangle 4.5e-10 wide and 0.024 high, drawn as one closed curve. Its positions are
// taken over the box's width and height, so a thousand units from the origin they lie near
// -2.2e12 across, where the loop's test point, 0.001 beside a side, lands on the wrong side: the
// loop came out a hole, and the section was generated with no domain and a facet naming domain
// 1, which it did not have. Such a build is refused; the same triangle at the origin is built.
TEST(SectionFuzzFound, BuildLeavingNoDomainIsRefused) {
  const int color[3] = {0, 0, 0};
  {
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(1e-9, rec);
    const int a = AddPoint(doc, -999.9999999995523, -999.97568130493164)->id;
    const int b = AddPoint(doc, -999.99999999999977, -999.99999998726742)->id;
    const int c = AddPoint(doc, -1000, -1000)->id;
    const int curve = AddCurve(doc, {a, b, c, a})->id;
    EXPECT_EQ(doc.GenerateSection("", 1, {curve}, false, 0.0, color, ""), 0);
    EXPECT_TRUE(doc.sections.empty());
    EXPECT_EQ(doc.GetCurve(curve)->section_id, 0);
    EXPECT_EQ(rec.texts("Error"), std::vector<std::string>{kNotSimple});
  }
  Section_Modeler doc(1e-9);
  const int a = AddPoint(doc, 4.477e-10, 0.02431869506836)->id;
  const int b = AddPoint(doc, 2.3e-13, 1.273258e-8)->id;
  const int c = AddPoint(doc, 0, 0)->id;
  const int id = doc.GenerateSection("", 1, {AddCurve(doc, {a, b, c, a})->id}, false, 0.0, color, "");
  ASSERT_NE(id, 0);
  const Section& s = *doc.GetSection(id);
  ASSERT_EQ(s.domains.size(), 1u);
  ASSERT_EQ(s.facets.size(), 1u);
  EXPECT_EQ(s.facets.begin()->second->domain_id, s.domains.begin()->first);
  EXPECT_GT(facetArea(s, *s.facets.begin()->second), 0.0);
}

// Points at one place that the generation's point merge leaves apart, because merging them would
// fold a curve onto itself, become one vertex of the section; two segments over the same two
// vertices then coincide, as two segments over the same two points do.
//  - One closed curve (0, 0) -> (3, 1) -> (8, 0) -> (0, 0) -> (8, 0) -> (0, 0) and back to its
//    first point, each return through a new point: it runs back over its own sides.
//  - A triangle (0, 0) -> (8000, 8000) -> (7000, 1000) -> (0, 0) and a pentagon (0, 0) ->
//    (0, 16000) -> (8000, 8000) -> (8000, 5000) -> (7000, 1000) -> three new points at (0, 0) ->
//    its first point: both run along (7000, 1000)-(0, 0). The section came out with one domain
//    holding only the triangle walked as a hole, and the pentagon's face in no domain.
// Both gave a section; now they are refused as coincident curves.
TEST(SectionFuzzFound, SegmentsOverOneVertexPairCoincide) {
  const int color[3] = {0, 0, 0};
  {
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(1e-3, rec);
    const int a = AddPoint(doc, 0, 0)->id;
    const int curve = AddCurve(doc, {a, AddPoint(doc, 3, 1)->id, AddPoint(doc, 8, 0)->id, AddPoint(doc, 0, 0)->id,
                                     AddPoint(doc, 8, 0)->id, AddPoint(doc, 0, 0)->id, a})
                          ->id;
    EXPECT_EQ(doc.GenerateSection("", 1, {curve}, false, 0.0, color, ""), 0);
    EXPECT_TRUE(doc.sections.empty());
    EXPECT_EQ(doc.GetCurve(curve)->section_id, 0);
    const std::vector<std::string> errors = rec.texts("Error");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Cannot generate a new plane section.\n\nCurves [1] and [1] coincide.");
  }
  {
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(1.0, rec);
    const int a = AddPoint(doc, 0, 0)->id;
    const int top = AddPoint(doc, 8000, 8000)->id;
    const int low = AddPoint(doc, 7000, 1000)->id;
    const int triangle = AddCurve(doc, {a, top, low, a})->id;
    const int b = AddPoint(doc, 0, 0)->id;
    const int pentagon = AddCurve(doc, {b, AddPoint(doc, 0, 16000)->id, top, AddPoint(doc, 8000, 5000)->id, low,
                                        AddPoint(doc, 0, 0)->id, AddPoint(doc, 0, 0)->id, AddPoint(doc, 0, 0)->id, b})
                             ->id;
    EXPECT_EQ(doc.GenerateSection("", 1, {triangle, pentagon}, false, 0.0, color, ""), 0);
    EXPECT_TRUE(doc.sections.empty());
    const std::vector<std::string> errors = rec.texts("Error");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Cannot generate a new plane section.\n\nCurves [1] and [2] coincide.");
  }
}

}  // namespace
