// The points that the curve commands place, checked against geometry worked here: crossings of
// the intersection by the parametric solution of the two segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/ModellerGeometry.h"
#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::PointAt;

namespace {

// The curves through a point id.
int CurvesThrough(const Section_Modeler& doc, int pointId) {
  int count = 0;
  for (const auto& kv : doc.curves)
    if (std::find(kv.second->point_ids.begin(), kv.second->point_ids.end(), pointId) != kv.second->point_ids.end())
      ++count;
  return count;
}

}  // namespace

TEST(ModelerGeometryChecks, AnEndNearALongSegmentIsNoCrossingOfIt) {
  // The line (0, 0)-(40, 0) and the polyline (9.03, -0.291)-(10.03, 0.009)-(10.03, 5), whose
  // first segment crosses the line at (10, 0) (slope 0.3 from x = 9.03). Its middle vertex lies
  // 0.009 above the line, nine tolerances off; seen from it the line's ends are within 1e-6 of
  // opposite on the cosine, but it is no point of the line. It was taken for one: its foot
  // (10.03, 0) lies within 0.001 of the line's length after the crossing and the position
  // thinning kept it, so the line got a point there and the polyline its own at (10, 0): the
  // two crossing curves shared no point. Both split and insert now meet at (10, 0).
  for (const bool split : {false, true}) {
    Section_Modeler doc(0.001);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 40, 0);
    AddPoint(doc, 9.03, -0.291);
    AddPoint(doc, 10.03, 0.009);
    AddPoint(doc, 10.03, 5);
    AddCurve(doc, {1, 2});
    AddCurve(doc, {3, 4, 5});
    ASSERT_TRUE(doc.IntersectCurves({1, 2}, split, true));
    const double crossing[2] = {10.0, 0.0};
    const int met = doc.FindPointAt(crossing);
    ASSERT_NE(met, 0) << "split " << split;
    EXPECT_EQ(CurvesThrough(doc, met), split ? 4 : 2) << "split " << split;
    // The line holds no point but its ends and the crossing.
    for (const auto& kv : doc.curves)
      for (const int p : kv.second->point_ids) {
        const auto xy = PointAt(doc, p);
        if (std::fabs(xy.y) < 1e-12) {
          EXPECT_TRUE(xy.x == 0 || xy.x == 40 || p == met) << xy.x << " split " << split;
        }
      }
  }
}
