// Modeller commands on finite input whose sums or products overflow: points near the ends of
// the double range whose differences, distances or moved places are infinite. Such a command
// is refused with nothing changed instead of storing inf or NaN points (or stepping two
// billion times towards an infinite end).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

using D = Section_Modeler;

// Points 1 (-1e308, 0) and 2 (1e308, 0), whose difference overflows; 3 (0, 0) and 4
// (1.5e308, 1.5e308), whose difference is finite but whose distance overflows; 5 (10, 0).
// Curves 1 [1, 5] and 2 [3, 5].
void addFarPoints(Section_Modeler& doc) {
  for (const auto& xy : {std::pair{-1e308, 0.0}, {1e308, 0.0}, {0.0, 0.0}, {1.5e308, 1.5e308}, {10.0, 0.0}})
    zyrtest::AddPoint(doc, xy.first, xy.second);
  zyrtest::AddCurve(doc, {1, 5});
  zyrtest::AddCurve(doc, {3, 5});
}

// The same and curve 3 [5, 1, 2], 2e308 long.
void addFarCurve(Section_Modeler& doc) {
  addFarPoints(doc);
  zyrtest::AddCurve(doc, {5, 1, 2});
}

struct Refusal {
  const char* label;
  std::function<bool(D&)> run;
  const char* text;
};

void expectRefusals(const std::vector<Refusal>& cases, void (*setUp)(Section_Modeler&) = addFarPoints) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.label);
    zyrtest::RecordingDoc r;
    setUp(r.doc);
    EXPECT_TRUE(zyrtest::RefusedUnchanged(r.doc, [&] { return c.run(r.doc); }));
    ASSERT_EQ(r.h.calls().size(), 1u);
    EXPECT_EQ(r.h.calls()[0].hook, "Error");
    EXPECT_EQ(r.h.calls()[0].text, c.text);
  }
}

bool allPointsFinite(const Section_Modeler& doc, int lastId) {
  for (int id = 1; id <= lastId; ++id)
    if (const Point* p = doc.GetPoint(id); p && !(std::isfinite(p->x) && std::isfinite(p->y))) return false;
  return true;
}

}  // namespace

// Between (-1e308, 0) and (1e308, 0) every place p1 + t (p2 - p1) is inf, and the distance
// counted by a spacing of 1 saturated the count at 2^31 - 1: the command stepped that often
// (over a minute) making inf points. The ratio form made one inf point.
TEST(ModelerNonFinite, PointsBetweenEndsWhoseDifferenceOverflowsAreRefused) {
  expectRefusals({
      {"interpolation by count", [](D& d) { return d.CreatePointsBetweenByInterpolation(1, 2, 3, 0.0); },
       "Both defined number of points and point spacing are invalid."},
      {"interpolation by spacing", [](D& d) { return d.CreatePointsBetweenByInterpolation(1, 2, 0, 1.0); },
       "Both defined number of points and point spacing are invalid."},
      {"interpolation by spacing, distance overflows",
       [](D& d) { return d.CreatePointsBetweenByInterpolation(3, 4, 0, 1e300); },
       "Both defined number of points and point spacing are invalid."},
      {"ratio", [](D& d) { return d.CreatePointBetweenByRatio(2, 1, 0.5); }, "Ratio should be in the range of 0~1."},
  });
}

// Ends whose difference is finite keep their places, even where the distance overflows: a
// count needs no distance.
TEST(ModelerNonFinite, PointsBetweenFarEndsWithAFiniteDifferenceAreMade) {
  zyrtest::RecordingDoc r;
  addFarPoints(r.doc);
  ASSERT_TRUE(r.doc.CreatePointsBetweenByInterpolation(3, 4, 2, 0.0));
  ASSERT_NE(r.doc.GetPoint(6), nullptr);
  ASSERT_NE(r.doc.GetPoint(7), nullptr);
  EXPECT_DOUBLE_EQ(r.doc.GetPoint(6)->x, 5e307);
  EXPECT_DOUBLE_EQ(r.doc.GetPoint(7)->y, 1e308);
  ASSERT_TRUE(r.doc.CreatePointBetweenByRatio(3, 4, 0.25));
  EXPECT_DOUBLE_EQ(r.doc.GetPoint(8)->x, 3.75e307);
  EXPECT_TRUE(allPointsFinite(r.doc, 8));
}

// A far point moved farther, or turned or mirrored about a far centre or line, overflows: each
// of these answered done with the point at inf or NaN. The copies are checked at every
// repetition: the first copy of (10, 0) by 1e308 is finite, the second is not.
TEST(ModelerNonFinite, PointMovesAndCopiesThatOverflowAreRefused) {
  static constexpr double farCentre[2] = {-1e308, 0.0}, farUp[2] = {-1e308, 1.0};
  expectRefusals({
      {"translate", [](D& d) { return d.TranslatePoints({2}, 1e308, 0.0); }, "Interval should be greater than 0."},
      {"translate copy, second copy", [](D& d) { return d.TranslateCopyPoints({5}, 1e308, 0.0, 2, true, 1, 0.0); },
       "Interval should be greater than 0."},
      {"rotate", [](D& d) { return d.RotatePoints({2}, farCentre, 180.0); }, "The rotation origin is missing."},
      {"rotate copy", [](D& d) { return d.RotateCopyPoints({2}, farCentre, 90.0, 2, false, 1, 0.0); },
       "The rotation origin is missing."},
      {"mirror", [](D& d) { return d.MirrorPoints({2}, farCentre, farUp); }, "Mirror line is invalid."},
      {"mirror copy", [](D& d) { return d.MirrorCopyPoints({2}, farCentre, farUp, true, 1, 0.0); },
       "Mirror line is invalid."},
  });
}

// Far moves that stay in range are made: (10, 0) copied by (0, 1e308) once, and (1e308, 0)
// mirrored in x = 5e307 onto x = 0.
TEST(ModelerNonFinite, FarPointMovesThatStayInRangeAreMade) {
  zyrtest::RecordingDoc r;
  addFarPoints(r.doc);
  ASSERT_TRUE(r.doc.TranslateCopyPoints({5}, 0.0, 1e308, 1, false, 1, 0.0));
  ASSERT_NE(r.doc.GetPoint(6), nullptr);
  EXPECT_EQ(r.doc.GetPoint(6)->x, 10.0);
  EXPECT_EQ(r.doc.GetPoint(6)->y, 1e308);
  const double a[2] = {5e307, 0.0}, b[2] = {5e307, 1.0};
  ASSERT_TRUE(r.doc.MirrorPoints({2}, a, b));
  EXPECT_EQ(r.doc.GetPoint(2)->x, 0.0);
  EXPECT_TRUE(allPointsFinite(r.doc, 6));
}

// The same for curves: (-1e308, 0) of curve 1 translated by -1e308 went to -inf, turned about
// (1e308, 0) or mirrored in x = 1e308 to inf or NaN, and the second copy of curve 2 by 1e308
// to inf.
TEST(ModelerNonFinite, CurveMovesAndCopiesThatOverflowAreRefused) {
  static constexpr double farCentre[2] = {1e308, 0.0}, farUp[2] = {1e308, 1.0};
  expectRefusals({
      {"translate", [](D& d) { return d.TranslateCurves({1}, -1e308, 0.0); }, "Interval should be greater than 0."},
      {"translate copy, second copy", [](D& d) { return d.TranslateCopyCurves({2}, 1e308, 0.0, 2, true, 1, 0.0); },
       "Interval should be greater than 0."},
      {"rotate", [](D& d) { return d.RotateCurves({1}, farCentre, 180.0); }, "The position is missing."},
      {"rotate copy", [](D& d) { return d.RotateCopyCurves({1}, farCentre, 90.0, 2, false, 1, 0.0); },
       "The position is missing."},
      {"mirror", [](D& d) { return d.MirrorCurves({1}, farCentre, farUp); }, "The position is missing."},
      {"mirror copy", [](D& d) { return d.MirrorCopyCurves({1}, farCentre, farUp, true, 1, 0.0); },
       "The position is missing."},
  });
}

// Curve 1 mirrored in x = -5e307 keeps its far end in range: (-1e308, 0) goes to the origin.
TEST(ModelerNonFinite, FarCurveMovesThatStayInRangeAreMade) {
  zyrtest::RecordingDoc r;
  addFarPoints(r.doc);
  const double a[2] = {-5e307, 0.0}, b[2] = {-5e307, 1.0};
  ASSERT_TRUE(r.doc.MirrorCurves({1}, a, b));
  EXPECT_EQ(r.doc.GetPoint(1)->x, 0.0);
  EXPECT_TRUE(allPointsFinite(r.doc, 10));
}

// The line (0, 0)-(10, 0) scaled by 1e308 about its middle had its ends at -inf and inf; by
// 1e306 they are 5e306 either side of (5, 0).
TEST(ModelerNonFinite, LineScalesThatOverflowAreRefused) {
  expectRefusals({{"scale", [](D& d) { return d.ScaleLines({2}, 1e308); }, "Ratio cannot be 0."}});
  zyrtest::RecordingDoc r;
  addFarPoints(r.doc);
  ASSERT_TRUE(r.doc.ScaleLines({2}, 1e306));
  const Curve* line = r.doc.GetCurve(2);
  EXPECT_EQ(r.doc.GetPoint(line->point_ids.front())->x, 5.0 - 5e306);
  EXPECT_EQ(r.doc.GetPoint(line->point_ids.back())->x, 5.0 + 5e306);
}

// The fillet of radius 1e307 between the lines (0, 0)-(1e308, 0) and (0, 0)-(0, 1e308) runs from
// (1e307, 0) to (0, 1e307) about the centre (1e307, 1e307). The sweep at the centre came from
// cross and dot products of vectors 1e307 long, which overflowed to NaN, and its step count
// was a NaN cast to int (the sanitizer build stopped there).
TEST(ModelerNonFinite, FilletBetweenFarReachingLines) {
  zyrtest::RecordingDoc r;
  zyrtest::AddPoint(r.doc, 0.0, 0.0);
  zyrtest::AddPoint(r.doc, 1e308, 0.0);
  zyrtest::AddPoint(r.doc, 0.0, 1e308);
  zyrtest::AddCurve(r.doc, {1, 2});
  zyrtest::AddCurve(r.doc, {1, 3});
  ASSERT_TRUE(r.doc.FilletLines(1, 2, 1e307, 10.0, 1, 0.0));
  const Curve* fillet = r.doc.GetCurve(3);
  ASSERT_NE(fillet, nullptr);
  ASSERT_EQ(fillet->point_ids.size(), 10u);
  const Point* first = r.doc.GetPoint(fillet->point_ids.front());
  const Point* last = r.doc.GetPoint(fillet->point_ids.back());
  EXPECT_NEAR(first->x, 1e307, 1e293);
  EXPECT_NEAR(first->y, 0.0, 1e293);
  EXPECT_NEAR(last->x, 0.0, 1e293);
  EXPECT_NEAR(last->y, 1e307, 1e293);
  for (const int id : fillet->point_ids) {
    const Point* p = r.doc.GetPoint(id);
    EXPECT_NEAR(std::hypot(p->x - 1e307, p->y - 1e307), 1e307, 1e294) << id;
  }
}

// An ellipse about (1e308, 0) with radii of 1e308 reaches x = 2e308: three of its points were
// inf and the command answered done. Refused as a circle that overflows is; the same ellipse
// about the origin is made.
TEST(ModelerNonFinite, EllipsesThatOverflowAreRefused) {
  static constexpr double farCentre[2] = {1e308, 0.0}, origin[2] = {0.0, 0.0};
  expectRefusals({{"ellipse", [](D& d) { return d.CreateEllipse(farCentre, 1e308, 1e308, 30.0, 1, 0.0); },
                   "Cannot create a new curve (ellipse).\n\nA position is missing."}});
  zyrtest::RecordingDoc r;
  ASSERT_TRUE(r.doc.CreateEllipse(origin, 1e308, 5e307, 30.0, 1, 0.0));
  EXPECT_TRUE(allPointsFinite(r.doc, 20));
}

// Along curve 3, 2e308 long, every place is inf or NaN: by ratio one point, by a division of 3
// three points were made at inf. Curve 1, 1e308 long, takes its middle at -5e307.
TEST(ModelerNonFinite, PointsOnACurveWhoseLengthOverflowsAreRefused) {
  expectRefusals({
      {"by ratio", [](D& d) { return d.CreatePointsOnCurveByRatio({1, 3}, 0.5, false); },
       "Ratio should be in the range of 0~1."},
      {"by division", [](D& d) { return d.CreatePointsOnCurveByDivision({3}, 3, 0.0, true); },
       "Both defined number of points and point spacing are invalid."},
  }, addFarCurve);
  zyrtest::RecordingDoc r;
  addFarPoints(r.doc);
  ASSERT_TRUE(r.doc.CreatePointsOnCurveByRatio({1}, 0.5, false));
  ASSERT_NE(r.doc.GetPoint(6), nullptr);
  EXPECT_DOUBLE_EQ(r.doc.GetPoint(6)->x, -5e307 + 5.0);
}

// (1e308, 0) and (1.5e308, 1.5e308) merge at their mean (1.25e308, 7.5e307); the sum of their
// x overflowed and the merged point went to (inf, 7.5e307).
TEST(ModelerNonFinite, FarPointsMergeAtTheirMean) {
  zyrtest::RecordingDoc r;
  addFarPoints(r.doc);
  ASSERT_TRUE(r.doc.EqualizePoints({2, 4}, false, nullptr, true, true, true));
  ASSERT_NE(r.doc.GetPoint(2), nullptr);
  EXPECT_EQ(r.doc.GetPoint(4), nullptr);
  EXPECT_DOUBLE_EQ(r.doc.GetPoint(2)->x, 1.25e308);
  EXPECT_DOUBLE_EQ(r.doc.GetPoint(2)->y, 7.5e307);
}

// The square section (0, 0)-(10, 10) moved by (1e308, 0) is in range; moved so once more, or
// turned half a turn about (-1e308, 0), its points, vertices and centroid would be at inf: both
// answered done with the section there.
TEST(ModelerNonFinite, SectionMovesThatOverflowAreRefused) {
  zyrtest::RecordingDoc r;
  const int id = zyrtest::AddPlaneSection(r.doc, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  ASSERT_GT(id, 0);
  ASSERT_TRUE(r.doc.TranslateSections({id}, 1e308, 0.0));
  static constexpr double farCentre[2] = {-1e308, 0.0};
  const std::vector<std::pair<std::function<bool()>, const char*>> refused = {
      {[&] { return r.doc.TranslateSections({id}, 1e308, 0.0); }, "Interval should be greater than 0."},
      {[&] { return r.doc.RotateSections({id}, farCentre, 180.0); }, "The position is missing."},
  };
  for (const auto& [run, text] : refused) {
    SCOPED_TRACE(text);
    r.h.clear();
    EXPECT_TRUE(zyrtest::RefusedUnchanged(r.doc, run));
    ASSERT_EQ(r.h.calls().size(), 1u);
    EXPECT_EQ(r.h.calls()[0].text, text);
  }
  EXPECT_TRUE(allPointsFinite(r.doc, 20));
}
