// Point creation and transforms: created points against p1 + t (p2 - p1) and the counts of
// round_off worked by hand; moved and copied points against a rotation matrix, a shift or the
// reflection formula worked out here, in a rotated and shifted UCS; the connecting curves and
// the marks of the copies; the section and closed-loop filters of the moving commands; the
// refusals (nothing changed) and the journal round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerGeometry.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;
using zyrtest::ExpectPointAt;
using zyrtest::RecordingMessageHandler;
using zyrtest::UndoRedoRoundTrip;

using zyrtest::kPi;

namespace {

// (x, y) turned by `deg` about (cx, cy), worked out here.
void turned(double x, double y, double cx, double cy, double deg, double out[2]) {
  const double a = deg * kPi / 180.0;
  out[0] = cx + (x - cx) * std::cos(a) - (y - cy) * std::sin(a);
  out[1] = cy + (x - cx) * std::sin(a) + (y - cy) * std::cos(a);
}

// (x, y) reflected in the line through a and b: twice the foot minus the point.
void reflected(double x, double y, const double a[2], const double b[2], double out[2]) {
  const double vx = b[0] - a[0], vy = b[1] - a[1];
  const double t = ((x - a[0]) * vx + (y - a[1]) * vy) / (vx * vx + vy * vy);
  out[0] = 2.0 * (a[0] + t * vx) - x;
  out[1] = 2.0 * (a[1] + t * vy) - y;
}

void expectRefused(Section_Modeler& doc, RecordingMessageHandler& rec, const std::function<bool()>& run,
                   const std::string& hook, const std::string& text) {
  const std::string before = DumpModeller(doc);
  const int undo = doc.undo_count;
  rec.clear();
  EXPECT_FALSE(run()) << text;
  ASSERT_FALSE(rec.calls().empty()) << text;
  EXPECT_EQ(rec.calls().back().hook, hook) << text;
  EXPECT_EQ(rec.calls().back().text, text);
  EXPECT_EQ(DumpModeller(doc), before) << text;
  EXPECT_EQ(doc.undo_count, undo) << text;
}

}  // namespace

TEST(ModelerPointCreate, ByCoordinateInAUcsAndOnceOnly) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.01, rec);
  const int u = zyrtest::AddUCS(doc, 3, -1, 30);
  doc.SetCurrentUCS(u);
  const double at[2] = {2, 1};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreatePointByCoordinate(at); }));
  double g[2];
  zyrtest::UcsToGlobal(*doc.GetUCS(u), at, g);
  ExpectPointAt(doc, 1, {g[0], g[1]});
  EXPECT_EQ(rec.texts("Print").front(), "New point [1] is created at (2.000, 1.000).");
  for (const auto& call : rec.calls())
    if (call.hook == "Print") {
      EXPECT_EQ(call.number, 0) << call.text;  // plain messages
    }
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new point [1] by coordinate");
  EXPECT_EQ(doc.selected_points, std::vector<int>{1});

  // Again within the tolerance: told through Print, no second point and no second step.
  rec.clear();
  const double near[2] = {2.005, 1};
  const std::string before = DumpModeller(doc);
  EXPECT_FALSE(doc.CreatePointByCoordinate(near));
  EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"Point [1] already exists at the given coordinate."});
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_EQ(doc.undo_count, 1);
}

TEST(ModelerPointCreate, BetweenTwoPointsByRatio) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 10, 0);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreatePointBetweenByRatio(1, 2, 0.5); }));
  ExpectPointAt(doc, 3, {5, 0});
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new point [3] between two points by ratio");
  EXPECT_EQ(rec.texts("Print").front(), "New point [3] is created at (5.000, 0.000).");

  // Printed in the current UCS: (3, 4) in a UCS at (1, 1) turned by 90 degrees is (3, -2).
  doc.SetCurrentUCS(zyrtest::AddUCS(doc, 1, 1, 90));
  AddPoint(doc, 6, 8);
  rec.clear();
  ASSERT_TRUE(doc.CreatePointBetweenByRatio(1, 4, 0.5));
  ExpectPointAt(doc, 5, {3, 4});
  EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"New point [5] is created at (3.000, -2.000)."});

  rec.clear();
  EXPECT_FALSE(doc.CreatePointBetweenByRatio(1, 2, 0.5));
  EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"Point [3] already exists at the expected coordinate."});

  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const double ratio : {0.0, 1.0, 5e-7, -0.5, 1.5, nan})
    expectRefused(
        doc, rec, [&] { return doc.CreatePointBetweenByRatio(1, 2, ratio); }, "Error",
        "Ratio should be in the range of 0~1.");
  expectRefused(
      doc, rec, [&] { return doc.CreatePointBetweenByRatio(1, 77, 0.5); }, "InvalidPointId", "");
  EXPECT_EQ(rec.calls().back().id, 77);
}

TEST(ModelerPointCreate, BetweenTwoPointsByInterpolation) {
  struct Case {
    int count;
    double spacing;
    std::vector<double> xs;
  } cases[] = {
      {4, 0, {2, 4, 6, 8}},
      {0, 2.5, {2.5, 5, 7.5}},         // round_off(10 / 2.5) - 1 = 3
      {0, 3.0, {10 / 3.0, 20 / 3.0}},  // round_off(3.33) - 1 = 2
      {0, 4.0, {10 / 3.0, 20 / 3.0}},  // round_off(2.5) - 1 = 2
      {0, 15.0, {}},                   // round_off(0.67) - 1 = 0: an empty step
      {1, 0, {5}},
  };
  for (const Case& t : cases) {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    doc.SetCurrentUCS(zyrtest::AddUCS(doc, -4, 2, 45));
    const double a[2] = {1, 2}, b[2] = {1, 12};  // global, 10 apart
    AddPoint(doc, a[0], a[1]);
    AddPoint(doc, b[0], b[1]);
    ASSERT_TRUE(
        UndoRedoRoundTrip(doc, [&] { return doc.CreatePointsBetweenByInterpolation(1, 2, t.count, t.spacing); }));
    ASSERT_EQ(doc.points.size(), 2 + t.xs.size()) << t.spacing;
    for (size_t i = 0; i < t.xs.size(); ++i) ExpectPointAt(doc, 3 + int(i), {1, 2 + t.xs[i]});
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new point(s) between two points by interpolation");
  }
  // An existing point on the way is passed over.
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 10, 0);
  AddPoint(doc, 4.0005, 0);
  ASSERT_TRUE(doc.CreatePointsBetweenByInterpolation(1, 2, 4, 0));
  EXPECT_EQ(doc.points.size(), 6u);
  ExpectPointAt(doc, 4, {2, 0});
  ExpectPointAt(doc, 5, {6, 0});
  ExpectPointAt(doc, 6, {8, 0});
  EXPECT_EQ(doc.selected_points, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(rec.texts("Print"), (std::vector<std::string>{"New point [4] is created at (2.000, 0.000).",
                                                          "New point [5] is created at (6.000, 0.000).",
                                                          "New point [6] is created at (8.000, 0.000)."}));
  expectRefused(
      doc, rec, [&] { return doc.CreatePointsBetweenByInterpolation(1, 2, 0, 0); }, "Error",
      "Both defined number of points and point spacing are invalid.");
  expectRefused(
      doc, rec, [&] { return doc.CreatePointsBetweenByInterpolation(9, 2, 3, 0); }, "InvalidPointId", "");
}

TEST(ModelerPointCreate, OnCurvesByDivisionAndByRatio) {
  // A line of length 8 from (0, 0) and an elbow (0, 5)-(3, 5)-(3, 9) of length 7.
  auto build = [](Section_Modeler& doc) {
    AddPoint(doc, 0, 0);
    AddPoint(doc, 8, 0);
    AddCurve(doc, {1, 2});
    AddPoint(doc, 0, 5);
    AddPoint(doc, 3, 5);
    AddPoint(doc, 3, 9);
    AddCurve(doc, {3, 4, 5});
  };
  {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    build(doc);
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreatePointsOnCurveByDivision({1}, 3, 0, false); }));
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 6, 7, 8, 2}));
    ExpectPointAt(doc, 6, {2, 0});
    ExpectPointAt(doc, 7, {4, 0});
    ExpectPointAt(doc, 8, {6, 0});
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new point on 1 curve by interpolation");
    EXPECT_EQ(doc.selected_points, (std::vector<int>{6, 7, 8}));
  }
  {
    // By spacing: round_off(8 / 2) - 1 = 3 on the line, round_off(7 / 2) - 1 = 3 on the
    // elbow at 1.75, 3.5 and 5.25 along it; split into four pieces each.
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    build(doc);
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreatePointsOnCurveByDivision({1, 2}, 0, 2.0, true); }));
    EXPECT_EQ(doc.curves.size(), 8u);
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new points on 2 curves by interpolation");
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 6}));
    ExpectPointAt(doc, 9, {1.75, 5});
    ExpectPointAt(doc, 10, {3, 5.5});
    ExpectPointAt(doc, 11, {3, 7.25});
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 9}));
    EXPECT_EQ(doc.selected_curves, (std::vector<int>{3, 4, 5, 6, 7, 8}));
  }
  for (const double spacing : {0.0, 2.0}) {
    // A count of one is enough without a spacing, and wins over one given beside it: the
    // midpoint alone, not the three points a spacing of 2 would make.
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    build(doc);
    ASSERT_TRUE(doc.CreatePointsOnCurveByDivision({1}, 1, spacing, false)) << spacing;
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 6, 2})) << spacing;
    ExpectPointAt(doc, 6, {4, 0});
  }
  {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    build(doc);
    doc.SelectCurves({2}, true);
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreatePointsOnCurveByRatio({2, 1}, 0.25, false); }));
    ExpectPointAt(doc, 6, {1.75, 5});
    ExpectPointAt(doc, 7, {2, 0});
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 6, 4, 5}));
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new points on 2 curves by ratio");
    // Inserting keeps the curve selection.
    EXPECT_EQ(doc.selected_curves, std::vector<int>{2});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreatePointsOnCurveByRatio({1}, 0.5, true); }));
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 7, 8}));
    EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{8, 2}));
    ExpectPointAt(doc, 8, {4, 0});
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new point on 1 curve by ratio");
    EXPECT_EQ(doc.selected_curves, std::vector<int>{3});

    EXPECT_FALSE(doc.CreatePointsOnCurveByRatio({}, 0.5, false));
    expectRefused(
        doc, rec, [&] { return doc.CreatePointsOnCurveByRatio({1}, 1.0, false); }, "Error",
        "Ratio should be in the range of 0~1.");
    expectRefused(
        doc, rec,
        [&] {
          return doc.CreatePointsOnCurveByRatio({1, 42}, 0.5, false);
        },
        "InvalidCurveId", "");
    expectRefused(
        doc, rec, [&] { return doc.CreatePointsOnCurveByDivision({1}, 0, 0, false); }, "Error",
        "Both defined number of points and point spacing are invalid.");
    AddCurve(doc, {1, 99});
    expectRefused(
        doc, rec, [&] { return doc.CreatePointsOnCurveByDivision({4}, 2, 0, true); }, "InvalidPointId", "");
    EXPECT_EQ(rec.calls().back().id, 99);
  }
}

// A curve listed twice is cut once: split at its ratio the second time, the part the first cut
// left was cut again (the line (0,0)-(8,0) split at 0.5 got a point at (2, 0) as well and came
// to three pieces), by ratio and by division alike.
TEST(ModelerPointCreate, OnACurveListedTwiceOnce) {
  for (const bool split : {false, true}) {
    for (const bool byRatio : {false, true}) {
      SCOPED_TRACE(split);
      SCOPED_TRACE(byRatio);
      Section_Modeler doc(0.001);
      AddPoint(doc, 0, 0);
      AddPoint(doc, 8, 0);
      AddCurve(doc, {1, 2});
      ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] {
        return byRatio ? doc.CreatePointsOnCurveByRatio({1, 1}, 0.5, split)
                       : doc.CreatePointsOnCurveByDivision({1, 1}, 1, 0, split);
      }));
      ASSERT_EQ(doc.points.size(), 3u);
      ExpectPointAt(doc, 3, {4, 0});
      if (split) {
        EXPECT_EQ(doc.curves.size(), 2u);
        EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3}));
        EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 2}));
      } else {
        EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3, 2}));
      }
      EXPECT_EQ(doc.GetCurrentUndoStep()->message, byRatio ? "Create new point on 1 curve by ratio"
                                                           : "Create new point on 1 curve by interpolation");
    }
  }
}

// A position on a curve's own vertex keeps that vertex where another point lies within the
// tolerance of it: the free rectangle (2, -1)-(6, 1e-15) cut half-way, at its corner 1e-15 above
// the corner (6, 0) of a section's square (a point of lower id), took the square's corner and
// kept its own, a step of 1e-15 between them; the generation's merge leaves a section's point
// alone, and the curve's section came out with no domain, answered as done.
TEST(ModelerPointCreate, OnAVertexBesideAnotherSectionsPoint) {
  for (const bool split : {false, true}) {
    SCOPED_TRACE(split);
    Section_Modeler doc(0.001);
    ASSERT_EQ(zyrtest::AddPlaneSection(doc, zyrtest::rectangle(6, -4, 8, 0)), 1);
    const int corner = doc.GetCurve(4)->point_ids[0];
    ExpectPointAt(doc, corner, {6, 0});
    const int a = AddPoint(doc, 2, -1)->id, b = AddPoint(doc, 6, -1)->id, c = AddPoint(doc, 6, 1e-15)->id,
              d = AddPoint(doc, 2, 1e-15)->id;
    const int curve = AddCurve(doc, {a, b, c, d, a})->id;
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreatePointsOnCurveByRatio({curve}, 0.5, split); }));
    EXPECT_EQ(doc.GetCurvesUsingPoint(corner), (std::vector<int>{3, 4}));
    std::vector<int> pieces = {curve};
    if (split) {
      EXPECT_EQ(doc.GetCurve(curve)->point_ids, (std::vector<int>{a, b, c}));
      ASSERT_NE(doc.GetCurve(curve + 1), nullptr);
      EXPECT_EQ(doc.GetCurve(curve + 1)->point_ids, (std::vector<int>{c, d, a}));
      pieces.push_back(curve + 1);
    } else {
      EXPECT_EQ(doc.GetCurve(curve)->point_ids, (std::vector<int>{a, b, c, d, a}));
    }
    const int colour[3] = {0, 0, 0};
    const int id = doc.GenerateSection("", 1, pieces, false, 0.0, colour, "");
    ASSERT_GT(id, 0);
    const Section& s = *doc.GetSection(id);
    ASSERT_EQ(s.domains.size(), 1u);
    EXPECT_NEAR(zyrtest::DomainArea(s, *s.domains.begin()->second), 4.0, 1e-12);
    EXPECT_TRUE(zyrtest::FacetsCover(s, 4.0));
  }
}

// A spacing of 1e-6 along a line 1e4 long: n = 2^31 - 2 positions (the count saturates),
// 1/(n + 1) apart, all thinned to the last, n / (n + 1) of the way: one point 10000 / (2^31 - 1)
// short of the end. The full list of positions, 16 GB, was built first.
TEST(ModelerPointCreate, OnACurveBySpacingFarBelowTheThinningGap) {
  for (const bool split : {false, true}) {
    RecordingMessageHandler rec;
    Section_Modeler doc(1e-7, rec);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 10000, 0);
    AddCurve(doc, {1, 2});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreatePointsOnCurveByDivision({1}, 0, 1e-6, split); }));
    ASSERT_EQ(doc.points.size(), 3u);
    EXPECT_NEAR(doc.GetPoint(3)->x, 10000.0 - 10000.0 / 2147483647.0, 1e-9);
    EXPECT_EQ(doc.GetPoint(3)->y, 0.0);
    if (split) {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3}));
      EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 2}));
    } else {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3, 2}));
    }
  }
}

TEST(ModelerPointCopy, TranslatedCopiesJoinedOneToTheNextInAUcs) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const int u = zyrtest::AddUCS(doc, 5, 5, 30);
  doc.SetCurrentUCS(u);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 2, 1);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslateCopyPoints({1, 2}, 1, 0, 3, true, 2, 0.3); }));
  // The vector (1, 0) of the UCS is (cos 30, sin 30) in global axes.
  const double vx = std::cos(kPi / 6), vy = std::sin(kPi / 6);
  const double src[2][2] = {{0, 0}, {2, 1}};
  for (int t = 1; t <= 3; ++t)
    for (int k = 0; k < 2; ++k) {
      const int id = 2 + 2 * (t - 1) + k + 1;
      ExpectPointAt(doc, id, {src[k][0] + t * vx, src[k][1] + t * vy});
      EXPECT_EQ(doc.GetPoint(id)->mark, k + 1);
    }
  // [source, c1], [c1, c2], [c2, c3] for each point, copy by copy.
  const std::vector<std::vector<int>> lines = {{1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}};
  ASSERT_EQ(doc.curves.size(), lines.size());
  for (size_t c = 0; c < lines.size(); ++c) {
    const Curve* curve = doc.GetCurve(int(c) + 1);
    EXPECT_EQ(curve->point_ids, lines[c]);
    EXPECT_EQ(curve->alignment, 2);
    EXPECT_EQ(curve->width, 0.3);
  }
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(doc.selected_points, (std::vector<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Translate 2 points");
  EXPECT_EQ(rec.texts("Print").front(), "2 points are duplicated by translation.");
}

TEST(ModelerPointCopy, RotatedCopiesStopAtTheSource) {
  // 120 degrees three times: the third copy is the source itself, so only two copies and the
  // lines source - first copy - second copy.
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const int u = zyrtest::AddUCS(doc, -2, 3, -50);
  doc.SetCurrentUCS(u);
  const double origin[2] = {1, 1};
  double o[2];
  zyrtest::UcsToGlobal(*doc.GetUCS(u), origin, o);
  AddPoint(doc, 4, -1);
  AddPoint(doc, o[0], o[1] + 0.0004);  // on the centre within the tolerance: never copied
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.RotateCopyPoints({1, 2}, origin, 120, 3, true, 1, 0); }));
  ASSERT_EQ(doc.points.size(), 4u);
  double q[2];
  turned(4, -1, o[0], o[1], 120, q);
  ExpectPointAt(doc, 3, {q[0], q[1]});
  turned(4, -1, o[0], o[1], 240, q);
  ExpectPointAt(doc, 4, {q[0], q[1]});
  EXPECT_EQ(doc.GetPoint(3)->mark, 1);
  EXPECT_EQ(doc.GetPoint(4)->mark, 1);
  ASSERT_EQ(doc.curves.size(), 2u);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3}));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 4}));
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Rotate 2 points");
  EXPECT_EQ(rec.texts("Print").front(), "2 points are duplicated by rotation.");

  // The total turn is compared with its sign.
  EXPECT_TRUE(doc.RotateCopyPoints({1}, origin, -100, 4, false, 1, 0));
  for (int t = 1; t <= 4; ++t) {
    turned(4, -1, o[0], o[1], -100.0 * t, q);
    ExpectPointAt(doc, 4 + t, {q[0], q[1]});
  }
  EXPECT_EQ(doc.curves.size(), 2u);
}

TEST(ModelerPointCopy, MirroredCopies) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const int u = zyrtest::AddUCS(doc, 1, -2, 20);
  doc.SetCurrentUCS(u);
  const double la[2] = {0, 0}, lb[2] = {1, 2};
  double a[2], b[2];
  zyrtest::UcsToGlobal(*doc.GetUCS(u), la, a);
  zyrtest::UcsToGlobal(*doc.GetUCS(u), lb, b);
  AddPoint(doc, 5, 1);
  const double onLine[2] = {2, 4};  // on the mirror line (in the UCS): no copy and no line
  double g[2];
  zyrtest::UcsToGlobal(*doc.GetUCS(u), onLine, g);
  AddPoint(doc, g[0], g[1]);
  AddPoint(doc, -3, 7);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.MirrorCopyPoints({1, 2, 3}, la, lb, true, 3, 0); }));
  ASSERT_EQ(doc.points.size(), 5u);
  double r[2];
  reflected(5, 1, a, b, r);
  ExpectPointAt(doc, 4, {r[0], r[1]});
  reflected(-3, 7, a, b, r);
  ExpectPointAt(doc, 5, {r[0], r[1]});
  EXPECT_EQ(doc.GetPoint(4)->mark, 0);
  ASSERT_EQ(doc.curves.size(), 2u);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4}));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 5}));
  EXPECT_EQ(doc.GetCurve(1)->alignment, 3);
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Mirror 3 points");
  EXPECT_EQ(rec.texts("Print").front(), "3 points are duplicated by mirroring.");
}

// One point copied: the singular texts, whatever the number of copies.
TEST(ModelerPointCopy, OnePointIsNamedOnce) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  AddPoint(doc, 0, 0);
  ASSERT_TRUE(doc.TranslateCopyPoints({1, 1}, 1, 0, 2, false, 1, 0));
  EXPECT_EQ(doc.points.size(), 3u);
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Translate 1 point");
  EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"1 point is duplicated by translation."});
}

TEST(ModelerPointCopy, CopiesLandOnExistingPointsAndJoinOnlyDistinctOnes) {
  // Copies by 0.0015 with a tolerance of 0.001: each copy lands on the existing point X at
  // 0.0015 (the first), then a new point at 0.003 whose line starts at X. Points listed twice
  // are copied once.
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 0.0015, 0.0001);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslateCopyPoints({1, 1}, 0.0015, 0, 2, true, 1, 0); }));
  ASSERT_EQ(doc.points.size(), 3u);
  ExpectPointAt(doc, 3, {0.003, 0});
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{2, 3}));
  EXPECT_EQ(doc.curves.size(), 2u);

  // Two copies that both fall on one existing point: no curve [Q, Q].
  Section_Modeler doc2(0.5);
  AddPoint(doc2, 0, 0);
  AddPoint(doc2, 0.9, 0);
  ASSERT_TRUE(doc2.TranslateCopyPoints({1}, 0.6, 0, 2, true, 1, 0));
  for (const auto& e : doc2.curves) EXPECT_NE(e.second->point_ids.front(), e.second->point_ids.back());
  EXPECT_EQ(doc2.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc2.curves.size(), 1u);
}

TEST(ModelerPointMove, TranslateRotateMirrorInAUcs) {
  const double la[2] = {0, 1}, lb[2] = {3, -2};
  const double origin[2] = {2, -1};
  struct Case {
    std::function<bool(Section_Modeler&)> run;
    std::function<void(const UCS&, double, double, double[2])> expect;
    std::string undo, print;
  } cases[] = {
      {[](Section_Modeler& d) {
         return d.TranslatePoints({1, 2, 3}, 2, -3);
       },
       [](const UCS& u, double x, double y, double out[2]) {
         const double a = u.gcs_angle * kPi / 180.0;
         out[0] = x + 2 * std::cos(a) + 3 * std::sin(a);
         out[1] = y + 2 * std::sin(a) - 3 * std::cos(a);
       },
       "Translate 3 points", "3 points are moved by translation."},
      {[&](Section_Modeler& d) {
         return d.RotatePoints({1, 2, 3}, origin, 75);
       },
       [&](const UCS& u, double x, double y, double out[2]) {
         double o[2];
         zyrtest::UcsToGlobal(u, origin, o);
         turned(x, y, o[0], o[1], 75, out);
       },
       "Rotate 3 points", "3 points are moved by rotation."},
      {[&](Section_Modeler& d) {
         return d.MirrorPoints({1, 2, 3}, la, lb);
       },
       [&](const UCS& u, double x, double y, double out[2]) {
         double a[2], b[2];
         zyrtest::UcsToGlobal(u, la, a);
         zyrtest::UcsToGlobal(u, lb, b);
         reflected(x, y, a, b, out);
       },
       "Mirror 3 points", "3 points are moved by mirroring."},
  };
  const double src[3][2] = {{0, 0}, {4, 1}, {-2, 5}};
  for (const Case& t : cases) {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    const int u = zyrtest::AddUCS(doc, -3, 4, 115);
    doc.SetCurrentUCS(u);
    for (const auto& s : src) AddPoint(doc, s[0], s[1]);
    AddCurve(doc, {1, 2, 3});
    doc.SelectCurves({1}, true);
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return t.run(doc); }));
    for (int k = 0; k < 3; ++k) {
      double e[2];
      t.expect(*doc.GetUCS(u), src[k][0], src[k][1], e);
      ExpectPointAt(doc, k + 1, {e[0], e[1]});
    }
    // The curve follows its points; nothing is created and the selections stay.
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(doc.points.size(), 3u);
    EXPECT_EQ(doc.selected_curves, std::vector<int>{1});
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, t.undo);
    EXPECT_EQ(rec.texts("Print").front(), t.print);
  }
}

TEST(ModelerPointMove, SectionAndClosedLoopFilters) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  for (int i = 0; i < 6; ++i) AddPoint(doc, i, 0);
  AddCurve(doc, {1, 2});     // of a section
  AddCurve(doc, {3, 4, 5});  // of a closed loop
  AddCurve(doc, {5, 6});
  doc.GetCurve(1)->section_id = 1;
  Section s;
  s.id = doc.NextSectionId();
  s.curve_ids = {1};
  doc.AddEntity(s);
  doc.GetCurve(2)->closed_loop_ids = {1};
  Closed_Loop loop;
  loop.id = doc.NextClosedLoopId();
  loop.curve_ids = {2};
  doc.AddEntity(loop);

  // Section points are skipped with a warning; the rest moves.
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslatePoints({2, 6, 1}, 0, 1); }));
  EXPECT_EQ(rec.texts("Warning"),
            std::vector<std::string>{"Point belonging to the section will be skipped in this operation."});
  ExpectPointAt(doc, 1, {0, 0});
  ExpectPointAt(doc, 2, {1, 0});
  ExpectPointAt(doc, 6, {5, 1});
  EXPECT_EQ(rec.texts("Print").front(), "1 point is moved by translation.");
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Translate 1 point");

  // Only section points: the warning and false, nothing changed.
  const double o[2] = {0, 0};
  rec.clear();
  const std::string before = DumpModeller(doc);
  EXPECT_FALSE(doc.RotatePoints({1, 2}, o, 30));
  EXPECT_EQ(rec.texts("Warning").size(), 1u);
  EXPECT_EQ(DumpModeller(doc), before);

  // A loop curve moves only whole.
  const std::string partial =
      "Some points belonging to the same closed loop is not selected.\n\nThe entire points of the same closed loop "
      "should be selected.";
  const double la[2] = {0, 5}, lb[2] = {1, 5};
  expectRefused(
      doc, rec,
      [&] {
        return doc.MirrorPoints({3, 4}, la, lb);
      },
      "Error", partial);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.MirrorPoints({3, 4, 5}, la, lb); }));
  ExpectPointAt(doc, 4, {3, 10});
}

TEST(ModelerPointMove, AListedTwicePointMovesOnce) {
  // Mended: a repeated id moved its point twice.
  Section_Modeler doc(0.001);
  AddPoint(doc, 1, 1);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslatePoints({1, 1}, 2, 0); }));
  ExpectPointAt(doc, 1, {3, 1});
  const double o[2] = {0, 0};
  ASSERT_TRUE(doc.RotatePoints({1, 1, 1}, o, 90));
  ExpectPointAt(doc, 1, {-1, 3});
}

TEST(ModelerPointTransforms, Refusals) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.01, rec);
  AddPoint(doc, 1, 1);
  AddPoint(doc, 2, 1);
  const double o[2] = {0, 0}, p[2] = {1, 0};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::function<bool()> run;
    std::string hook, text;
  } cases[] = {
      {[&] { return doc.TranslatePoints({1}, 0, 0); }, "Error", "Interval should be greater than 0."},
      {[&] { return doc.TranslatePoints({1}, nan, 0); }, "Error", "Interval should be greater than 0."},
      {[&] { return doc.TranslatePoints({1}, 0.005, 0); }, "Error",
       "Interval is too small. It is less than the tolerance."},
      {[&] {
         return doc.TranslatePoints({1, 5}, 1, 0);
       },
       "InvalidPointId", ""},
      {[&] { return doc.TranslateCopyPoints({1}, 1, 0, 0, true, 1, 0); }, "Error", "Times should be greater than 0."},
      {[&] { return doc.TranslateCopyPoints({1}, 0, 0, 2, true, 1, 0); }, "Error",
       "Interval should be greater than 0."},
      {[&] { return doc.TranslateCopyPoints({1}, 0.001, 0.001, 2, true, 1, 0); }, "Error",
       "Interval is too small. It is less than the tolerance."},
      {[&] { return doc.TranslateCopyPoints({7}, 1, 0, 1, true, 1, 0); }, "InvalidPointId", ""},
      {[&] { return doc.RotatePoints({1}, o, 0); }, "Error", "Rotation angle cannot be 0."},
      {[&] { return doc.RotatePoints({1}, o, 5e-7); }, "Error", "Rotation angle cannot be 0."},
      {[&] { return doc.RotateCopyPoints({1}, o, 90, 0, true, 1, 0); }, "Error", "Times should be greater than 0."},
      {[&] { return doc.RotateCopyPoints({1}, o, 0, 3, true, 1, 0); }, "Error", "Rotation angle cannot be 0."},
      {[&] { return doc.RotateCopyPoints({1}, o, 100, 4, true, 1, 0); }, "Error",
       "Total rotation angle cannnot be greater than 360 [degree]."},
      {[&] {
         return doc.RotateCopyPoints({1, 8}, o, 90, 2, true, 1, 0);
       },
       "InvalidPointId", ""},
      {[&] { return doc.MirrorPoints({1}, o, o); }, "Error", "Mirror line is invalid."},
      {[&] { return doc.MirrorCopyPoints({1}, p, p, true, 1, 0); }, "Error", "Mirror line is invalid."},
      {[&] { return doc.MirrorCopyPoints({9}, o, p, true, 1, 0); }, "InvalidPointId", ""},
  };
  for (const Case& t : cases) expectRefused(doc, rec, t.run, t.hook, t.text);
  // 120 x 3 is a full turn, accepted.
  EXPECT_TRUE(doc.RotateCopyPoints({1}, o, 120, 3, false, 1, 0));
}

// Positions, sizes and angles that are no finite number are refused like missing or zero ones:
// stored, they would put NaN or inf points in the document.
TEST(ModelerPointCommands, NonFiniteInputRefused) {
  using namespace zyrtest::nonfinite;
  using D = Section_Modeler;
  const std::vector<zyrtest::ErrorRefusal> cases = {
      {"point at NaN", [](D& d) { return d.CreatePointByCoordinate(nanX); },
       "Cannot create a new point.\n\nA position is missing."},
      {"point at inf", [](D& d) { return d.CreatePointByCoordinate(infY); },
       "Cannot create a new point.\n\nA position is missing."},
      {"translate by NaN", [](D& d) { return d.TranslatePoints({1}, kNaN, 0.0); },
       "Interval should be greater than 0."},
      {"translate by inf", [](D& d) { return d.TranslatePoints({1}, 0.0, -kInf); },
       "Interval should be greater than 0."},
      {"copy by inf", [](D& d) { return d.TranslateCopyPoints({1}, kInf, 1.0, 2, true, 1, 0.0); },
       "Interval should be greater than 0."},
      {"rotate by NaN",
       [](D& d) {
         return d.RotatePoints({1, 2}, o, kNaN);
       },
       "Rotation angle cannot be 0."},
      {"rotate by inf",
       [](D& d) {
         return d.RotatePoints({1, 2}, o, kInf);
       },
       "Rotation angle cannot be 0."},
      {"rotate copy by -inf", [](D& d) { return d.RotateCopyPoints({1}, o, -kInf, 2, false, 1, 0.0); },
       "Rotation angle cannot be 0."},
      // Finite, but too large for its radians: the points came out NaN.
      {"rotate by 1e308", [](D& d) { return d.RotatePoints({1, 2}, o, 1e308); }, "Rotation angle cannot be 0."},
      {"rotate copy by -1e308", [](D& d) { return d.RotateCopyPoints({1}, o, -1e308, 2, false, 1, 0.0); },
       "Rotation angle cannot be 0."},
      {"rotate about NaN", [](D& d) { return d.RotatePoints({2}, nanX, 30.0); }, "The rotation origin is missing."},
      {"rotate copy about inf", [](D& d) { return d.RotateCopyPoints({2}, infY, 30.0, 1, false, 1, 0.0); },
       "The rotation origin is missing."},
      {"mirror on NaN line", [](D& d) { return d.MirrorPoints({2}, o, nanX); }, "Mirror line is invalid."},
      {"mirror copy on inf line", [](D& d) { return d.MirrorCopyPoints({2}, infY, o, true, 1, 0.0); },
       "Mirror line is invalid."},
  };
  zyrtest::ExpectErrorRefusals(cases);
}
