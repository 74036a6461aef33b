// Cases found by a coverage-guided sweep over section arrangement, domain materials, groups,
// filters and report mixed with the section edits, each reduced by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPlaneSection;
using zyrtest::AddPoint;
using zyrtest::UndoRedoRoundTrip;

namespace {

// Section 1: the square (0, 0)-(4, 4) with valid properties, its centroid point at (2, 2).
// Section 2: the triangle (2, 2), (10, 2), (6, 6), drawn through that very point, as a Boolean
// cut leaves an outline over a point it finds in its way. Answers the centroid point's id.
int SquareAndTriangleThroughItsCentroid(Section_Modeler& doc) {
  EXPECT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 4)), 1);
  const int c = AddPoint(doc, 2, 2)->id;
  const int p = AddPoint(doc, 10, 2)->id;
  const int q = AddPoint(doc, 6, 6)->id;
  std::vector<int> curves = {AddCurve(doc, {c, p})->id, AddCurve(doc, {p, q})->id, AddCurve(doc, {q, c})->id};
  const int color[3] = {0, 0, 0};
  EXPECT_EQ(doc.BuildPlaneSection("T", curves, false, 0.0, color), 2);
  for (const int k : doc.GetSection(2)->curve_ids) doc.GetCurve(k)->section_id = 2;
  Section* square = doc.GetSection(1);
  square->properties_valid = true;
  square->area = 16.0;
  square->centroid_point_id = c;
  return c;
}

}  // namespace

TEST(ArrangeFuzzFound, DeletingASectionWithItsCurvesKeepsTheCentroidPointOfAnother) {
  zyrtest::RecordingDoc r;
  Section_Modeler& doc = r.doc;
  const int centroid = SquareAndTriangleThroughItsCentroid(doc);
  const std::vector<int> triangle = doc.GetSection(2)->curve_ids;
  std::vector<int> corners;
  for (const int k : triangle)
    for (const int p : doc.GetCurve(k)->point_ids)
      if (p != centroid) corners.push_back(p);

  EXPECT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.DeleteSections({2}, true, true, true); }));
  EXPECT_EQ(doc.GetSection(2), nullptr);
  for (const int k : triangle) EXPECT_EQ(doc.GetCurve(k), nullptr);
  // The triangle's own corners go with its curves; the square's centroid point stays, where it was.
  for (const int p : corners) EXPECT_EQ(doc.GetPoint(p), nullptr) << p;
  const Section* square = doc.GetSection(1);
  ASSERT_TRUE(square->properties_valid);
  ASSERT_EQ(square->centroid_point_id, centroid);
  const Point* point = doc.GetPoint(centroid);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->x, 2.0);
  EXPECT_EQ(point->y, 2.0);
  // The report still gives the centroid line.
  r.h.clear();
  ASSERT_TRUE(doc.ReportSection(1));
  const std::vector<std::string> lines = r.h.texts("Print");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "> Centroid point [" + std::to_string(centroid) + "] - (2.000, 2.000)");
}
