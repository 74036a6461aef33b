// Shortest-path lines: foot points against the orthogonal projection worked out here (random
// segments in a rotated, shifted UCS), insertion and splitting at the foot point, the end
// point cases, a base point on its target (no line holding one point twice), the undo texts,
// refusals that change nothing, and the journal round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerGeometry.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;
using zyrtest::ExpectPointAt;
using zyrtest::RecordingMessageHandler;
using zyrtest::UndoRedoRoundTrip;

namespace {

// Points 1 (-10, 0) and 2 (10, 0), curve 1 between them.
void addTarget(Section_Modeler& doc) {
  AddPoint(doc, -10, 0);
  AddPoint(doc, 10, 0);
  AddCurve(doc, {1, 2});
}

void expectNoCurveHoldsAPointTwice(const Section_Modeler& doc) {
  for (const auto& e : doc.curves) {
    std::vector<int> ids = e.second->point_ids;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "curve " << e.first;
  }
}

}  // namespace

TEST(ModelerShortestPath, FootInsideTheTargetIsInsertedOrSplits) {
  for (const bool split : {false, true}) {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    addTarget(doc);
    const double base[2] = {0, 5};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({1}, base, split, 2, 0.4); }));
    ExpectPointAt(doc, 3, {0, 5});
    ExpectPointAt(doc, 4, {0, 0});
    const Curve* line = doc.GetCurve(2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->point_ids, (std::vector<int>{3, 4}));
    EXPECT_EQ(line->alignment, 2);
    EXPECT_EQ(line->width, 0.4);
    const std::vector<std::string> prints = rec.texts("Print");
    EXPECT_EQ(prints[0], "Base point [3] is created as a new point at (0.000, 5.000).");
    EXPECT_EQ(prints[1], "New curve (line) [2] is created by connecting points [3] and [4].");
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create the shortest path line to 1 curve");
    EXPECT_EQ(doc.selected_points, (std::vector<int>{3, 4}));
    if (split) {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4}));
      EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{4, 2}));
      EXPECT_EQ(doc.selected_curves, (std::vector<int>{2, 3}));
    } else {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4, 2}));
      EXPECT_EQ(doc.curves.size(), 2u);
      EXPECT_EQ(doc.selected_curves, std::vector<int>{2});
    }
  }
}

TEST(ModelerShortestPath, FootPastTheEndIsTheEndPoint) {
  for (const bool split : {false, true}) {
    Section_Modeler doc(0.001);
    addTarget(doc);
    const double base[2] = {20, 5};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({1}, base, split, 1, 0); }));
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 2}));
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(doc.points.size(), 3u);
    EXPECT_EQ(doc.curves.size(), 2u);
  }
}

TEST(ModelerShortestPath, FootOnAnInteriorVertexWithinTheTolerance) {
  // (0, 0)-(5, 0)-(10, 0): the foot (5.0005, 0) of (5.0005, 3) is the vertex (5, 0). Inserting
  // adds nothing; splitting still splits there.
  for (const bool split : {false, true}) {
    Section_Modeler doc(0.001);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 5, 0);
    AddPoint(doc, 10, 0);
    AddCurve(doc, {1, 2, 3});
    const double base[2] = {5.0005, 3};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({1}, base, split, 1, 0); }));
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{4, 2}));
    EXPECT_EQ(doc.points.size(), 4u);
    if (split) {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
      EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{2, 3}));
    } else {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2, 3}));
      EXPECT_EQ(doc.curves.size(), 2u);
    }
  }
}

// The foot lies on the segment of a polyline nearest the base, the first of equally near ones;
// (0, 0)-(10, 0)-(10, 10)-(0, 10), points 1 to 4. The base is point 5, the foot point 6.
TEST(ModelerShortestPath, NearestSegmentOfAPolyline) {
  const struct {
    double base[2];
    double foot[2];
    std::vector<int> after;
  } cases[] = {
      {{13, 4}, {10, 4}, {1, 2, 6, 3, 4}},
      {{4, -3}, {4, 0}, {1, 6, 2, 3, 4}},
      {{3, 12}, {3, 10}, {1, 2, 3, 6, 4}},
      {{5, 5}, {5, 0}, {1, 6, 2, 3, 4}},  // 5 from each segment: the first
  };
  for (const auto& c : cases) {
    Section_Modeler doc(0.001);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 10, 0);
    AddPoint(doc, 10, 10);
    AddPoint(doc, 0, 10);
    AddCurve(doc, {1, 2, 3, 4});
    ASSERT_TRUE(doc.CreateShortestPathLines({1}, c.base, false, 1, 0));
    ExpectPointAt(doc, 6, {c.foot[0], c.foot[1]});
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{5, 6}));
    EXPECT_EQ(doc.GetCurve(1)->point_ids, c.after) << c.base[0] << ", " << c.base[1];
  }
}

TEST(ModelerShortestPath, FootNearASharpBendGoesIntoItsOwnSegment) {
  // Hairpin (0,0), (10,0), (0,1). The base (9, 1) is 9/sqrt(101) = 0.896 from the second
  // segment (x + 10y = 10) and 1 from the first; its foot is (10,0) + 11/101 (-10, 1) =
  // (8.9109, 0.1089). Seen from the foot the first segment's ends lie at a nearly straight
  // angle (cosine -0.994): the target once gained a vertex there at (8.9117, 0), 0.109 from
  // the foot, and the line to the foot was left unjoined.
  for (const bool split : {false, true}) {
    Section_Modeler doc(0.01);
    zyrtest::AddHairpin(doc);
    const double base[2] = {9, 1};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({1}, base, split, 1, 0); }));
    ExpectPointAt(doc, 5, {10.0 - 110.0 / 101.0, 11.0 / 101.0});
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{4, 5}));
    EXPECT_EQ(doc.points.size(), 5u);
    zyrtest::ExpectCurveTookPoint(doc, 1, {1, 2}, 5, {3}, 3, split);
  }
}

TEST(ModelerShortestPath, NearestSegmentBesideASharpBend) {
  // Hairpin (0,0), (10,0), (0,1). The base (5, 0.45) sees the first segment's ends at a nearly
  // straight angle (cosine -0.984) but lies 0.45 from it and 0.05 / sqrt(1.01) = 0.0498 from
  // the second (x + 10y = 10); its foot there is (10,0) + 50.45/101 (-10, 1). The line once
  // ran to (5, 0) on the first segment, nine times longer than the shortest.
  Section_Modeler doc(0.001);
  zyrtest::AddHairpin(doc);
  const double base[2] = {5, 0.45};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({1}, base, false, 1, 0); }));
  const double t = 50.45 / 101.0;
  ExpectPointAt(doc, 5, {10.0 - 10.0 * t, t});
  EXPECT_NEAR(zyrtest::Distance(zyrtest::PointAt(doc, 4), zyrtest::PointAt(doc, 5)), 0.05 / std::sqrt(1.01), 1e-12);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2, 5, 3}));
}

TEST(ModelerShortestPath, BaseOnTheTargetMakesNoLine) {
  // Mended: the foot point is the base point, and the line [base, base] was entered.
  for (const bool split : {false, true}) {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    addTarget(doc);
    const double base[2] = {2, 0};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({1}, base, split, 1, 0); }));
    ExpectPointAt(doc, 3, {2, 0});
    EXPECT_EQ(doc.points.size(), 3u);
    expectNoCurveHoldsAPointTwice(doc);
    if (split) {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3}));
      EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 2}));
      EXPECT_EQ(doc.curves.size(), 2u);
    } else {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3, 2}));
      EXPECT_EQ(doc.curves.size(), 1u);
    }
    for (const std::string& line : rec.texts("Print")) EXPECT_EQ(line.find("New curve (line)"), std::string::npos);
  }
  // On an end point: nothing but the (unchanged) snapshot.
  Section_Modeler doc(0.001);
  addTarget(doc);
  const double end[2] = {10, 0};
  const std::string before = DumpModeller(doc);
  ASSERT_TRUE(doc.CreateShortestPathLines({1}, end, false, 1, 0));
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_EQ(doc.undo_count, 1);
}

TEST(ModelerShortestPath, ListsOfNoneOneTwoAndTheSameCurveTwice) {
  {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    doc.SetCurrentUCS(zyrtest::AddUCS(doc, 100, 100, 90));
    const double base[2] = {1, 2};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({}, base, false, 1, 0); }));
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create the shortest path lines to 0 curves");
    ExpectPointAt(doc, 1, {98, 101});
    // Told in the UCS only.
    EXPECT_EQ(rec.texts("Print").front(), "Base point [1] is created as a new point at (1.000, 2.000).");
  }
  {
    Section_Modeler doc(0.001);
    addTarget(doc);
    const double base[2] = {-4, -3};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines({1, 1}, base, false, 1, 0); }));
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create the shortest path lines to 2 curves");
    // The second pass makes a second line to the foot, which is a vertex by then.
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4, 2}));
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 4}));
    EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{3, 4}));
    ExpectPointAt(doc, 4, {-4, 0});
  }
}

TEST(ModelerShortestPath, FootPointsAreOrthogonalProjections) {
  std::mt19937 rng(106);
  std::uniform_real_distribution<double> coord(-50.0, 50.0);
  Section_Modeler doc(1e-6);
  const int u = zyrtest::AddUCS(doc, 7, -3, 33);
  doc.SetCurrentUCS(u);
  std::vector<int> targets;
  for (int i = 0; i < 40; ++i) {
    AddPoint(doc, coord(rng), coord(rng));
    AddPoint(doc, coord(rng), coord(rng));
    targets.push_back(AddCurve(doc, {2 * i + 1, 2 * i + 2})->id);
  }
  const double base[2] = {3, 4};
  double g[2];
  zyrtest::UcsToGlobal(*doc.GetUCS(u), base, g);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateShortestPathLines(targets, base, false, 1, 0); }));
  for (size_t i = 0; i < targets.size(); ++i) {
    const int a = 2 * int(i) + 1, b = a + 1;
    const Point* pa = doc.GetPoint(a);
    const Point* pb = doc.GetPoint(b);
    const double vx = pb->x - pa->x, vy = pb->y - pa->y;
    const double t = ((g[0] - pa->x) * vx + (g[1] - pa->y) * vy) / (vx * vx + vy * vy);
    const double tc = std::clamp(t, 0.0, 1.0);
    const double fx = pa->x + tc * vx, fy = pa->y + tc * vy;
    // The line of target i is curve 41 + i: [base, foot].
    const Curve* line = doc.GetCurve(41 + int(i));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->point_ids.size(), 2u);
    ExpectPointAt(doc, line->point_ids[0], {g[0], g[1]});
    ExpectPointAt(doc, line->point_ids[1], {fx, fy});
    const std::vector<int>& ids = doc.GetCurve(targets[i])->point_ids;
    if (t > 0.0 && t < 1.0)
      EXPECT_EQ(ids, (std::vector<int>{a, line->point_ids[1], b}));
    else
      EXPECT_EQ(ids, (std::vector<int>{a, b}));
  }
}

TEST(ModelerShortestPath, InvalidIdsChangeNothing) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  addTarget(doc);
  AddPoint(doc, 0, 9);
  AddCurve(doc, {3, 77});
  const std::string before = DumpModeller(doc);
  const double base[2] = {0, 5};
  EXPECT_FALSE(doc.CreateShortestPathLines({1, 9}, base, true, 1, 0));
  ASSERT_EQ(rec.calls().size(), 1u);
  EXPECT_EQ(rec.calls()[0].hook, "InvalidCurveId");
  EXPECT_EQ(rec.calls()[0].id, 9);
  EXPECT_FALSE(doc.CreateShortestPathLines({1, 2}, base, true, 1, 0));
  EXPECT_EQ(rec.calls().back().hook, "InvalidPointId");
  EXPECT_EQ(rec.calls().back().id, 77);
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_EQ(doc.undo_count, 0);
  EXPECT_EQ(doc.next_point_id, 4);
}

// Positions, sizes and angles that are no finite number are refused like missing or zero ones:
// stored, they would put NaN or inf points in the document.
TEST(ModelerShortestPath, NonFiniteInputRefused) {
  using namespace zyrtest::nonfinite;
  using D = Section_Modeler;
  const std::vector<zyrtest::ErrorRefusal> cases = {
      {"base NaN", [](D& d) { return d.CreateShortestPathLines({1}, nanX, false, 1, 0.0); },
       "Cannot create the shortest path line.\n\nA position is missing."},
      {"base inf",
       [](D& d) {
         return d.CreateShortestPathLines({1, 2}, infY, true, 1, 0.0);
       },
       "Cannot create the shortest path line.\n\nA position is missing."},
  };
  zyrtest::ExpectErrorRefusals(cases);
}
