// Point and curve commands on a model in small or large units, the tolerance scaled with it,
// against geometry worked by hand: cases found by comparing each model with its scaled copy.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/support/ModellerGeometry.h"
#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::Distance;
using zyrtest::PointAt;
using zyrtest::UndoRedoRoundTrip;
using zyrtest::XY;

// The mirror line from (0, 0) to (10, 0.001) and the point (0, 100), all times k with the
// tolerance 0.001 k. The line makes the angle t with tan t = 1e-4, and the image is
// (100 sin 2t, -100 cos 2t) k, 0.02 k to the right of the point's x. At k = 1e-4 the line rises
// 1e-7, below the zero tolerance, and was taken as horizontal: the image came out at
// (0, -100) k, 20 tolerances off; the copy commands put the copy there, and the move of a curve
// took its vertex there.
TEST(ModellerScaleFuzzFound, MirrorAboutANearlyLevelLineInSmallUnits) {
  const double c2 = (100 - 1e-6) / (100 + 1e-6), s2 = 2 * 10 * 0.001 / (100 + 1e-6);
  const XY image{100 * s2, -100 * c2};
  struct Case {
    const char* name;
    // Mirrors point 1 (on its own, or as the end of curve 1) about the line; answers the point
    // that holds the image.
    std::function<int(Section_Modeler&, const double*, const double*)> mirror;
  };
  const Case cases[] = {
      {"move points",
       [](Section_Modeler& d, const double* a, const double* b) { return d.MirrorPoints({1}, a, b) ? 1 : 0; }},
      {"copy points",
       [](Section_Modeler& d, const double* a, const double* b) {
         return d.MirrorCopyPoints({1}, a, b, false, 1, 0.0) ? d.points.rbegin()->first : 0;
       }},
      {"move curves",
       [](Section_Modeler& d, const double* a, const double* b) {
         return d.MirrorCurves({1}, a, b) ? d.GetCurve(1)->point_ids[0] : 0;
       }},
      {"copy curves",
       [](Section_Modeler& d, const double* a, const double* b) {
         return d.MirrorCopyCurves({1}, a, b, false, 1, 0.0) ? d.curves.rbegin()->second->point_ids[0] : 0;
       }},
  };
  for (const double k : {1.0, 1e-4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " k " << k);
      Section_Modeler doc(0.001 * k);
      AddPoint(doc, 0, 100 * k);
      AddPoint(doc, -50 * k, 150 * k);
      AddCurve(doc, {1, 2});
      const double a[2] = {0, 0}, b[2] = {10 * k, 0.001 * k};
      int id = 0;
      ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return (id = c.mirror(doc, a, b)) != 0; }));
      const XY got = PointAt(doc, id);
      EXPECT_LT(Distance(got, {image.x * k, image.y * k}), 1e-9 * k) << got.x / k << ", " << got.y / k;
    }
  }
}
