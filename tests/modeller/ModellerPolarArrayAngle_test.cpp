// Polar arrays of points and curves: a turn of a whole fraction of a full turn, copied as many
// times as the fraction says, is one full turn, whatever the rounding of the fraction the host
// works out (360.0 / k times k comes a hair above 360 for some k). Copies are checked against
// the rotation worked out here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/ModellerGeometry.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;
using zyrtest::ExpectPointAt;
using zyrtest::RecordingMessageHandler;
using zyrtest::Rotated;
using zyrtest::XY;

namespace {

// Counts k of a full turn for which (360.0 / k) * k rounds above 360 (169, 338), and two for
// which it does not.
const int kCounts[] = {169, 338, 4, 7};

}  // namespace

TEST(ModellerPolarArrayAngle, CurvesCopiedRoundAWholeTurn) {
  for (const int k : kCounts) {
    SCOPED_TRACE(k);
    const double angle = 360.0 / k;
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 15, 10);
    AddPoint(doc, 18, 11);
    AddCurve(doc, {1, 2});
    const double centre[2] = {10.0, 10.0};
    ASSERT_TRUE(doc.RotateCopyCurves({1}, centre, angle, k, false, 1, 0.0));
    EXPECT_TRUE(h.texts("Error").empty());
    // k copies; the last lies on the original's points, so k - 1 copies made new points.
    ASSERT_EQ(doc.curves.size(), size_t(k) + 1);
    EXPECT_EQ(doc.points.size(), size_t(2 * k));
    for (const int j : {1, k / 2, k - 1}) {
      const std::vector<int>& ids = doc.GetCurve(1 + j)->point_ids;
      ASSERT_EQ(ids.size(), 2u);
      ExpectPointAt(doc, ids[0], Rotated({15, 10}, {10, 10}, 360.0 * j / k));
      ExpectPointAt(doc, ids[1], Rotated({18, 11}, {10, 10}, 360.0 * j / k));
    }
    EXPECT_EQ(doc.GetCurve(1 + k)->point_ids, doc.GetCurve(1)->point_ids);
  }
}

TEST(ModellerPolarArrayAngle, PointsCopiedRoundAWholeTurnStopAtTheSource) {
  for (const int k : kCounts) {
    SCOPED_TRACE(k);
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 4, -1);
    const double origin[2] = {1.0, 1.0};
    ASSERT_TRUE(doc.RotateCopyPoints({1}, origin, 360.0 / k, k, true, 1, 0.0));
    EXPECT_TRUE(h.texts("Error").empty());
    // The k-th copy is the source itself: k - 1 new points and a line between each pair.
    ASSERT_EQ(doc.points.size(), size_t(k));
    EXPECT_EQ(doc.curves.size(), size_t(k - 1));
    for (const int j : {1, k / 2, k - 1}) ExpectPointAt(doc, 1 + j, Rotated({4, -1}, {1, 1}, 360.0 * j / k));
  }
}

TEST(ModellerPolarArrayAngle, TotalsReallyPastAWholeTurnAreRefused) {
  // Beyond a whole turn by more than rounding (a millionth of a degree a step): refused, as are
  // turns of negative angles never.
  struct Case {
    double angle;
    int times;
    bool accepted;
  };
  const Case cases[] = {{90.000001, 4, false}, {360.0 / 169 + 1e-6, 169, false}, {360.000001, 1, false},
                        {400.0, 1, false},     {360.0, 1, true},                 {-360.0 / 169, 169, true},
                        {-100.0, 4, true},     {90.0, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 15, 10);
    AddPoint(doc, 18, 11);
    AddCurve(doc, {1, 2});
    const double centre[2] = {10.0, 10.0};
    const std::string before = DumpModeller(doc);
    EXPECT_EQ(doc.RotateCopyCurves({1}, centre, c.angle, c.times, false, 1, 0.0), c.accepted);
    EXPECT_EQ(doc.RotateCopyPoints({1}, centre, c.angle, c.times, false, 1, 0.0), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(h.texts("Error"),
                (std::vector<std::string>(2, "Total rotation angle cannnot be greater than 360 [degree].")));
      EXPECT_EQ(DumpModeller(doc), before);
    }
  }
}
