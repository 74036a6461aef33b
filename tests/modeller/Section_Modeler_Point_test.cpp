// Point commands: insertion and splitting at relative positions against lengths worked by
// hand (thinning, vertex reuse, degenerate positions dropped, closed loops rebuilt), merging
// of points (the survivor rule against centroids summed here, self-overlap refusals, the
// tolerance merge against a plain quadratic transcription on random sets), deletion, the
// report and the collectors; every command round-trips through the journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;
using zyrtest::RecordingMessageHandler;
using zyrtest::UndoRedoRoundTrip;

namespace {

// Splits (or inserts into) a curve inside its own step, as the callers do.
bool splitInStep(Section_Modeler& doc, int curveId, std::vector<double>& positions, bool report, bool insert = false) {
  doc.BeginUndoStep();
  doc.SetUndoMessage("split");
  Curve* c = doc.GetCurve(curveId);
  doc.RecordOldCurve(c, false);
  if (insert)
    doc.InsertPointsIntoCurve(c, positions);
  else
    doc.SplitCurve(c, positions, report);
  return true;
}

// Curve 1: (0,0)-(3,0)-(3,4) through points 1-3, length 7.
void addElbow(Section_Modeler& doc) {
  AddPoint(doc, 0, 0);
  AddPoint(doc, 3, 0);
  AddPoint(doc, 3, 4);
  AddCurve(doc, {1, 2, 3});
}

size_t distinctCount(const std::vector<int>& ids) { return std::set<int>(ids.begin(), ids.end()).size(); }

}  // namespace

TEST(ModelerSplitCurve, TwoPointCurveAtItsMiddle) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 10, 0);
  AddCurve(doc, {1, 2});
  std::vector<double> positions{0.5};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return splitInStep(doc, 1, positions, true); }));
  ASSERT_EQ(doc.points.size(), 3u);
  const Point* p = doc.GetPoint(3);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x, 5.0);
  EXPECT_EQ(p->y, 0.0);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3}));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 2}));
  EXPECT_EQ(h.texts("Print").front(), "Curve [1] is split into 2 curves: curve [1] - curve [2] ");
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{2}));
  EXPECT_EQ(doc.selected_points, (std::vector<int>{3}));
}

TEST(ModelerSplitCurve, PositionsThinnedAndLocatedOnAPolyline) {
  // (0,0)-(3,0)-(3,4): length 7. Positions 0.5 and 0.5005 are one (the later stays): 3.5035
  // along, 0.5035 up the second leg; 0.3 and 0.6 give three pieces at 2.1 and 4.2 along.
  struct Case {
    std::vector<double> in;
    std::vector<double> used;
    std::vector<std::vector<double>> newPoints;
  };
  const Case cases[] = {
      {{0.5005, 0.5}, {0.5005}, {{3, 7 * 0.5005 - 3}}},
      {{0.6, 0.3}, {0.3, 0.6}, {{2.1, 0}, {3, 7 * 0.6 - 3}}},
  };
  for (const Case& c : cases) {
    Section_Modeler doc(0.001);
    addElbow(doc);
    std::vector<double> positions = c.in;
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return splitInStep(doc, 1, positions, false); }));
    EXPECT_EQ(positions, c.used);
    ASSERT_EQ(doc.curves.size(), c.used.size() + 1);
    ASSERT_EQ(doc.points.size(), 3 + c.newPoints.size());
    for (size_t k = 0; k < c.newPoints.size(); ++k) {
      const Point* p = doc.GetPoint(4 + int(k));
      EXPECT_NEAR(p->x, c.newPoints[k][0], 1e-12);
      EXPECT_NEAR(p->y, c.newPoints[k][1], 1e-12);
    }
    if (c.used.size() == 1) {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2, 4}));
      EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{4, 3}));
    } else {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4}));
      EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{4, 2, 5}));
      EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{5, 3}));
    }
  }
}

TEST(ModelerSplitCurve, PositionNearAVertexReusesIt) {
  Section_Modeler doc(0.001);
  addElbow(doc);
  // 3.0004 along: 0.0004 up the second leg, within the tolerance of vertex 2.
  std::vector<double> positions{3.0004 / 7};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return splitInStep(doc, 1, positions, false); }));
  EXPECT_EQ(doc.points.size(), 3u);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{2, 3}));
  // Just before the vertex, on the first leg: the same.
  Section_Modeler doc2(0.001);
  addElbow(doc2);
  positions = {2.9996 / 7};
  ASSERT_TRUE(splitInStep(doc2, 1, positions, false));
  EXPECT_EQ(doc2.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc2.GetCurve(2)->point_ids, (std::vector<int>{2, 3}));
}

// A cut on the curve's own vertex keeps that vertex even where another point (of lower id, so
// the one a search at that place finds first) lies at the very same place: the pieces join at
// the curve's own vertex with no zero-length step between the two points. Inserting does the same.
TEST(ModelerSplitCurve, ACutOnItsOwnVertexKeepsItBesideACoincidentPoint) {
  for (const bool insert : {false, true}) {
    Section_Modeler doc(0.001);
    AddPoint(doc, 3, 0);  // 1: a stranger on the elbow's corner
    AddPoint(doc, 0, 0);
    AddPoint(doc, 3, 0);
    AddPoint(doc, 3, 4);
    AddCurve(doc, {2, 3, 4});
    std::vector<double> positions{3.0 / 7};
    ASSERT_TRUE(splitInStep(doc, 1, positions, false, insert));
    EXPECT_EQ(doc.points.size(), 4u);
    if (insert) {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{2, 3, 4}));
    } else {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{2, 3}));
      EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 4}));
    }
  }
}

TEST(ModelerSplitCurve, DegeneratePositionsAreDropped) {
  // Length 10, tolerance 0.05: 0.004 and 0.997 resolve to the end points; 0.5 and 0.502 lie
  // 0.02 apart, so the second resolves to the point the first made; 0, 1, beyond and NaN give
  // no proper piece. Without the drops a piece would hold one id, or one id twice.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // On the closed curve the first leg's end is the interior vertex 2, which a position reuses.
  struct Case {
    std::vector<double> in;
    std::vector<double> used;
    std::vector<double> closedUsed;
  };
  const Case cases[] = {
      {{0.0, 1.0, -0.5, 1.5, nan}, {}, {}},
      {{0.004, 0.5}, {0.5}, {0.5}},
      {{0.004, 0.997}, {}, {0.997}},  // open: both on an end, none is left
      {{0.5, 0.997}, {0.5}, {0.5, 0.997}},
      {{0.5, 0.502}, {0.5}, {0.502}},  // closed: scaled, the two lie within the thinning gap
      {{0.25, 0.0, 0.75, 1.0}, {0.25, 0.75}, {0.25, 0.75}},
  };
  for (const Case& c : cases) {
    for (const bool closed : {false, true}) {
      Section_Modeler doc(0.05);
      AddPoint(doc, 0, 0);
      AddPoint(doc, 10, 0);
      if (closed) {
        // [1, 2, 3, 1]: 10 + 10 + 10 sqrt 2; the positions are scaled onto the first leg.
        AddPoint(doc, 10, 10);
        AddCurve(doc, {1, 2, 3, 1});
      } else {
        AddCurve(doc, {1, 2});
      }
      const double scale = closed ? 10.0 / (20.0 + 10.0 * std::sqrt(2.0)) : 1.0;
      std::vector<double> positions;
      for (const double p : c.in) positions.push_back(p > 0.0 && p < 1.0 ? p * scale : p);
      const std::string before = DumpModeller(doc);
      ASSERT_TRUE(splitInStep(doc, 1, positions, false));
      const std::vector<double>& used = closed ? c.closedUsed : c.used;
      ASSERT_EQ(positions.size(), used.size());
      for (size_t k = 0; k < positions.size(); ++k) EXPECT_DOUBLE_EQ(positions[k], used[k] * scale);
      EXPECT_EQ(doc.curves.size(), used.size() + 1);
      for (const auto& e : doc.curves) {
        const std::vector<int>& ids = e.second->point_ids;
        EXPECT_GE(distinctCount(ids), 2u) << "curve " << e.first;
        if (!used.empty()) {
          EXPECT_NE(ids.front(), ids.back()) << "curve " << e.first;
        }
      }
      if (used.empty()) {
        doc.RollBackUndoStep();
        EXPECT_EQ(DumpModeller(doc), before);
      }
    }
  }
}

// A curve through an id that names no point, or of no length, has no position to cut at: it
// stays as it is and the positions come back empty, whether split or inserted into.
TEST(ModelerSplitCurve, CurveWithoutLengthOrPointIsLeftAlone) {
  for (const bool dangling : {true, false}) {
    for (const bool insert : {false, true}) {
      Section_Modeler doc(0.001);
      AddPoint(doc, 0, 0);
      AddPoint(doc, dangling ? 10.0 : 0.0, 0);
      AddCurve(doc, dangling ? std::vector<int>{1, 2, 7} : std::vector<int>{1, 2});
      const std::string before = DumpModeller(doc);
      std::vector<double> positions = {0.25, 0.5};
      ASSERT_TRUE(splitInStep(doc, 1, positions, true, insert));
      EXPECT_TRUE(positions.empty()) << dangling << insert;
      EXPECT_EQ(doc.curves.size(), 1u);
      EXPECT_EQ(doc.points.size(), 2u);
      doc.RollBackUndoStep();
      EXPECT_EQ(DumpModeller(doc), before);
    }
  }
}

TEST(ModelerSplitCurve, ClosedLoopsPassThePiecesInOrder) {
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 10, 0);
  AddPoint(doc, 10, 10);
  AddCurve(doc, {1, 2});
  AddCurve(doc, {3, 2});  // run backwards in the loop
  AddCurve(doc, {3, 1});
  Closed_Loop loop;
  loop.id = 1;
  loop.curve_ids = {1, -2, 3};
  doc.AddEntity(loop);
  Section s;
  s.id = 1;
  s.curve_ids = {1, 2, 3};
  doc.AddEntity(s);
  for (int c = 1; c <= 3; ++c) {
    doc.GetCurve(c)->closed_loop_ids = {1};
    doc.GetCurve(c)->section_id = 1;
  }
  std::vector<double> forward{0.25, 0.5};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return splitInStep(doc, 1, forward, false); }));
  std::vector<double> backward{0.5};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return splitInStep(doc, 2, backward, false); }));
  // Curve 1 -> 1, 4, 5; curve 2 [3, 2] -> 2 [3, p], 6 [p, 2], passed backwards as -6, -2.
  EXPECT_EQ(doc.GetClosedLoop(1)->curve_ids, (std::vector<int>{1, 4, 5, -6, -2, 3}));
  EXPECT_EQ(doc.GetSection(1)->curve_ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (int c = 4; c <= 6; ++c) {
    EXPECT_EQ(doc.GetCurve(c)->closed_loop_ids, (std::vector<int>{1}));
    EXPECT_EQ(doc.GetCurve(c)->section_id, 1);
  }
  // The loop walks a connected ring: each piece's end is the next piece's start.
  std::vector<int> walk;
  for (const int e : doc.GetClosedLoop(1)->curve_ids) {
    std::vector<int> ids = doc.GetCurve(std::abs(e))->point_ids;
    if (e < 0) std::reverse(ids.begin(), ids.end());
    if (!walk.empty()) {
      EXPECT_EQ(walk.back(), ids.front());
    }
    walk.insert(walk.end(), ids.begin() + (walk.empty() ? 0 : 1), ids.end());
  }
  EXPECT_EQ(walk.front(), walk.back());
}

TEST(ModelerInsertPoints, IntoAPolyline) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  addElbow(doc);
  std::vector<double> positions{4.0 / 7, 1.0 / 7};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return splitInStep(doc, 1, positions, false, true); }));
  EXPECT_EQ(doc.curves.size(), 1u);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4, 2, 5, 3}));
  EXPECT_NEAR(doc.GetPoint(4)->x, 1.0, 1e-12);
  EXPECT_NEAR(doc.GetPoint(5)->y, 1.0, 1e-12);
  EXPECT_EQ(h.texts("Print").front(), "2 point are inserted into the curve [1] ");
  h.clear();
  std::vector<double> one{0.5};
  ASSERT_TRUE(splitInStep(doc, 1, one, false, true));
  EXPECT_EQ(h.texts("Print").front(), "1 point is inserted into the curve [1] ");
  std::vector<double> none;
  h.clear();
  ASSERT_TRUE(splitInStep(doc, 1, none, false, true));
  EXPECT_TRUE(h.calls().empty());
}

// ---- Equalizing ----

TEST(ModelerEqualize, PartExamplesInTolerance) {
  {
    Section_Modeler doc(0.001);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 0.0005, 0);
    AddPoint(doc, 10, 0);
    AddCurve(doc, {2, 3});
    const double zero[2] = {0, 0};
    ASSERT_TRUE(UndoRedoRoundTrip(
        doc, [&] { return doc.EqualizePointsInTolerance({1, 2, 3}, 0.001, false, zero, true, false, true); }));
    EXPECT_EQ(doc.points.size(), 2u);
    EXPECT_EQ(doc.GetPoint(1)->x, 0.0);
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3}));
    EXPECT_EQ(doc.undo_steps.at(doc.undo_count)->message, "Equalize 3 points in tolerance");
  }
  {
    // Snowball: the outer two are 0.0016 apart.
    Section_Modeler doc(0.001);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 0.0008, 0);
    AddPoint(doc, 0.0016, 0);
    ASSERT_TRUE(UndoRedoRoundTrip(
        doc, [&] { return doc.EqualizePointsInTolerance({1, 2, 3}, 0.001, false, nullptr, true, false, true); }));
    ASSERT_EQ(doc.points.size(), 1u);
    EXPECT_EQ(doc.points.begin()->first, 1);
    EXPECT_EQ(doc.GetPoint(1)->x, 0.0);
  }
}

TEST(ModelerEqualize, ScanGoesOnAfterTheSeed) {
  // Seed 1 gathers 3, 4, 5 (the survivor is 3, nearest the centroid 0.00135); the scan must
  // then take 2 as the next seed, which meets 6. Left unadjusted, 2 and 6 stayed apart.
  Section_Modeler doc(0.001);
  for (const double x : {0.0, 10.0, 0.0009, 0.0018, 0.0027, 10.0005}) AddPoint(doc, x, 0);
  ASSERT_TRUE(UndoRedoRoundTrip(
      doc, [&] { return doc.EqualizePointsInTolerance({1, 2, 3, 4, 5, 6}, 0.001, false, nullptr, true, false, true); }));
  ASSERT_EQ(doc.points.size(), 2u);
  EXPECT_EQ(doc.GetPoint(3)->x, 0.0009);
  EXPECT_EQ(doc.GetPoint(2)->x, 10.0);
  EXPECT_EQ(doc.undo_count, 1);
}

TEST(ModelerEqualize, SurvivorMovedToTheCentroidWhenNoPointIsNearIt) {
  // Merge tolerance 0.01 above the modeller's 0.001: no point lies within 0.001 of the
  // centroid, so the lowest id moves there.
  Section_Modeler doc(0.001);
  AddPoint(doc, 0.009, 0.002);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 0.004, 0.0071);
  AddPoint(doc, 5, 5);
  AddCurve(doc, {2, 4});
  AddCurve(doc, {3, 1, 4});
  ASSERT_TRUE(UndoRedoRoundTrip(
      doc, [&] { return doc.EqualizePointsInTolerance({2, 3, 1, 4}, 0.01, false, nullptr, true, false, true); }));
  ASSERT_EQ(doc.points.size(), 2u);
  // Seed 2, then 3 and 1 in list order; their centroid, summed in that order.
  const double sx = ((0.0 + 0.004) + 0.009) / 3, sy = ((0.0 + 0.0071) + 0.002) / 3;
  EXPECT_EQ(doc.GetPoint(1)->x, sx);
  EXPECT_EQ(doc.GetPoint(1)->y, sy);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4}));
  // [3, 1, 4] became [1, 1, 4], reduced to [1, 4]: a duplicate of curve 1, deleted.
  EXPECT_EQ(doc.GetCurve(2), nullptr);
}

TEST(ModelerEqualize, NothingWithinTheToleranceChangesNothing) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 1, 0);
  const std::string before = DumpModeller(doc);
  EXPECT_TRUE(doc.EqualizePointsInTolerance({1, 2}, 0.001, false, nullptr, true, true, true));
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_EQ(doc.undo_count, 0);
  EXPECT_EQ(h.texts("Print"),
            (std::vector<std::string>{"No point exists within the snowball tolerance with other points in the selected group."}));
}

TEST(ModelerEqualize, EndsOfALineDeleteIt) {
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 4, 0);
  AddPoint(doc, 9, 9);
  AddCurve(doc, {1, 2});
  AddCurve(doc, {2, 3});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.EqualizePoints({1, 2}, false, nullptr, true, false, true); }));
  EXPECT_EQ(doc.GetCurve(1), nullptr);
  EXPECT_EQ(doc.GetPoint(1)->x, 2.0);
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{1, 3}));
  EXPECT_EQ(doc.undo_steps.at(1)->message, "Equalize 2 points");
}

// Keeping the merged points: a new point is made at the merge position (given, or the centroid
// of (0, 0) and (2, 0)), becomes the whole point selection and takes the merged points' place
// in the curves; the merged points stay, through no curve. The curves that now join the same
// two points are both kept: the duplicate search starts from the listed points, which no
// curve passes through any more.
TEST(ModelerEqualize, KeepingTheMergedPointsMakesANewOne) {
  const double at[2] = {1, 1};
  for (const bool atPosition : {true, false}) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 2, 0);
    AddPoint(doc, 5, 5);
    AddCurve(doc, {1, 3});
    AddCurve(doc, {3, 2});
    doc.SelectPoint(3, true);
    ASSERT_TRUE(doc.EqualizePoints({2, 1}, atPosition, at, false, true, true));
    EXPECT_EQ(doc.selected_points, std::vector<int>{4});
    ASSERT_EQ(doc.points.size(), 4u);
    EXPECT_EQ(doc.GetPoint(4)->x, 1.0);
    EXPECT_EQ(doc.GetPoint(4)->y, atPosition ? 1.0 : 0.0);
    EXPECT_EQ(doc.GetPoint(1)->x, 0.0);
    EXPECT_EQ(doc.GetPoint(2)->x, 2.0);
    ASSERT_EQ(doc.curves.size(), 2u);
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{4, 3}));
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 4}));
    EXPECT_TRUE(doc.GetCurvesUsingPoint(1).empty());
    EXPECT_EQ(h.texts("Print").back(), atPosition ? "2 points are equalized as point [4] (1.000, 1.000)."
                                                  : "2 points are equalized as point [4] (1.000, 0.000).");
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Equalize 2 points");
  }
}

TEST(ModelerEqualize, MiddleVerticesOfAClosedCurve) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 4, 0);
  AddPoint(doc, 4, 4);
  AddCurve(doc, {1, 2, 3, 1});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.EqualizePoints({3, 2, 3}, false, nullptr, true, true, true); }));
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.GetPoint(3), nullptr);
  // The repeated id counts once.
  EXPECT_EQ(h.texts("Print").front(), "2 points are equalized as point [2] (4.000, 2.000).");
}

// The closing point of a closed curve, listed at both its ends, merged with a point off the
// curve: the curve stays closed on the merged point. Taken for two points of the curve apart, the
// merge was refused as making the curve overlap itself.
TEST(ModelerEqualize, TheClosingPointOfAClosedCurveWithAPointOffIt) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 4, 0);
  AddPoint(doc, 4, 4);
  AddPoint(doc, -1, 0);
  AddCurve(doc, {1, 2, 3, 1});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.EqualizePoints({1, 4}, false, nullptr, true, true, true); }));
  EXPECT_TRUE(h.texts("Error").empty());
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(doc.GetPoint(1)->x, -0.5);
  EXPECT_EQ(doc.GetPoint(4), nullptr);
}

TEST(ModelerEqualize, MergeOntoAFoundPointOutsideTheListRemovesEveryOccurrence) {
  // Every point of the closed curve [2, 3, 4, 2] is merged onto point 1, which lies at the
  // centroid: the closing id goes as well, and the curve collapses.
  Section_Modeler doc(0.01);
  AddPoint(doc, 0, 0);
  AddPoint(doc, -0.003, 0);
  AddPoint(doc, 0.003, 0.003);
  AddPoint(doc, 0, -0.003);
  AddCurve(doc, {2, 3, 4, 2});
  AddCurve(doc, {2, 1});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.EqualizePoints({2, 3, 4}, false, nullptr, true, false, true); }));
  EXPECT_EQ(doc.points.size(), 1u);
  EXPECT_TRUE(doc.curves.empty());
}

TEST(ModelerEqualize, SelfOverlapIsRefused) {
  struct Case {
    std::vector<int> curve;
    std::vector<int> merge;
  };
  const Case cases[] = {
      {{1, 2, 3}, {1, 3}},     // the ends of an open polyline
      {{1, 2, 3, 1}, {1, 2}},  // a point with the closing point
      {{1, 2, 3, 4}, {1, 3}},  // non-neighbouring vertices
  };
  for (const Case& c : cases) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 5, 5);
    AddPoint(doc, 0.0005, 0);
    AddPoint(doc, 0.0002, 0.0003);
    AddCurve(doc, c.curve);
    const std::string before = DumpModeller(doc);
    EXPECT_FALSE(doc.EqualizePoints(c.merge, false, nullptr, true, true, true));
    EXPECT_EQ(DumpModeller(doc), before);
    EXPECT_EQ(doc.undo_count, 0);
    ASSERT_EQ(h.texts("Error").size(), 1u);
    EXPECT_EQ(h.texts("Error")[0],
              "This equivalence will make the curve [1] be overlaped in itself.\n\nSplit this curve or select all "
              "interior points between selected points.");
    // In tolerance: refused as well, no step left behind.
    if (c.merge == std::vector<int>{1, 3}) {
      EXPECT_TRUE(doc.EqualizePointsInTolerance({1, 3}, 0.001, false, nullptr, true, false, true));
      EXPECT_EQ(DumpModeller(doc), before);
      EXPECT_EQ(doc.undo_count, 0);
    }
  }
}

// Fewer than two ids leave nothing to merge: both merges answer false, quietly, with no step.
TEST(ModelerEqualize, FewerThanTwoIdsAreNoMerge) {
  for (const std::vector<int>& ids : {std::vector<int>{}, std::vector<int>{1}}) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 0.0005, 0);
    const double at[2] = {1, 1};
    EXPECT_FALSE(doc.EqualizePoints(ids, true, at, true, true, true)) << ids.size();
    EXPECT_FALSE(doc.EqualizePointsInTolerance(ids, 0.001, true, at, true, true, true)) << ids.size();
    EXPECT_TRUE(h.calls().empty());
    EXPECT_EQ(doc.undo_count, 0);
    EXPECT_EQ(doc.points.size(), 2u);
  }
}

TEST(ModelerEqualize, SectionPointsAreSkipped) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 0.0005, 0);
  AddPoint(doc, 3, 3);
  AddCurve(doc, {1, 3});
  Section s;
  s.id = 1;
  s.curve_ids = {1};
  doc.AddEntity(s);
  EXPECT_FALSE(doc.EqualizePoints({1, 2}, false, nullptr, true, false, true));
  EXPECT_EQ(h.texts("Warning"),
            (std::vector<std::string>{"Point belonging to the section or the closed loop will be skipped in this operation."}));
  EXPECT_EQ(doc.undo_count, 0);
  EXPECT_FALSE(doc.EqualizePoints({1, 99}, false, nullptr, true, false, true));
  EXPECT_EQ(h.calls().back().hook, "InvalidPointId");
  EXPECT_EQ(h.calls().back().id, 99);
  // The tolerance merge skips them too, warning only when it reports.
  const std::string before = DumpModeller(doc);
  for (const bool report : {false, true}) {
    h.clear();
    EXPECT_FALSE(doc.EqualizePointsInTolerance({1, 2}, 0.001, false, nullptr, true, report, true));
    EXPECT_EQ(h.texts("Warning").size(), report ? 1u : 0u);
    EXPECT_EQ(DumpModeller(doc), before);
    EXPECT_EQ(doc.undo_count, 0);
  }
}

namespace {

// The tolerance merge as written: every seed compared with every later id, the snowball over
// the whole list, the list compacted after each merge, and the scan going on with the first
// id after the seed that still exists.
void referenceInTolerance(Section_Modeler& doc, std::vector<int> ids, double tol) {
  auto dist = [&](int a, int b) {
    const Point* p = doc.GetPoint(a);
    const Point* q = doc.GetPoint(b);
    return std::sqrt((p->x - q->x) * (p->x - q->x) + (p->y - q->y) * (p->y - q->y));
  };
  bool opened = false, merged = false;
  size_t i = 0;
  while (i + 1 < ids.size()) {
    const int seed = ids[i];
    std::vector<int> group{seed};
    for (size_t j = i + 1; j < ids.size(); ++j)
      if (tol > dist(seed, ids[j])) group.push_back(ids[j]);
    if (group.size() < 2) {
      ++i;
      continue;
    }
    for (size_t m = 0; m < group.size(); ++m)
      for (const int id : ids)
        if (std::find(group.begin(), group.end(), id) == group.end() && tol > dist(group[m], id)) group.push_back(id);
    if (!opened) {
      doc.BeginUndoStep();
      doc.SetUndoMessage(("Equalize " + std::to_string(ids.size()) + " points in tolerance").c_str());
      opened = true;
    }
    if (doc.EqualizePoints(group, false, nullptr, true, false, false)) merged = true;
    std::vector<int> kept;
    size_t next = std::string::npos;
    for (size_t k = 0; k < ids.size(); ++k) {
      if (!doc.GetPoint(ids[k])) continue;
      if (k > i && next == std::string::npos) next = kept.size();
      kept.push_back(ids[k]);
    }
    ids = kept;
    i = next == std::string::npos ? ids.size() : next;
  }
  if (opened && !merged) doc.RollBackUndoStep();
}

// Points in small clusters whose members lie near the tolerance apart (chains), some exact
// pairs, curves of two and three points between random points.
void buildRandom(Section_Modeler& doc, unsigned seed, int clusters) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> coord(0.0, 1.0);
  std::uniform_real_distribution<double> step(0.0006, 0.0013);
  std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
  std::vector<int> ids;
  for (int c = 0; c < clusters; ++c) {
    double x = coord(rng), y = coord(rng);
    const int n = 1 + int(rng() % 4);
    for (int k = 0; k < n; ++k) {
      ids.push_back(AddPoint(doc, x, y)->id);
      if (rng() % 5 == 0) continue;  // an exact repeat comes next
      const double a = angle(rng), s = step(rng);
      x += s * std::cos(a);
      y += s * std::sin(a);
    }
  }
  const int np = int(ids.size());
  for (int c = 0; c < np / 2; ++c) {
    std::vector<int> pts{ids[size_t(int(rng() % unsigned(np)))], ids[size_t(int(rng() % unsigned(np)))]};
    if (rng() % 3 == 0) pts.push_back(ids[size_t(int(rng() % unsigned(np)))]);
    bool ok = true;
    for (size_t k = 1; k < pts.size(); ++k) ok = ok && pts[k] != pts[k - 1];
    if (ok) AddCurve(doc, pts);
  }
}

}  // namespace

TEST(ModelerEqualize, InToleranceMatchesTheQuadraticScan) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    for (const double tol : {0.001, 0.0025}) {
      Section_Modeler fast(0.001), slow(0.001);
      buildRandom(fast, seed, 60);
      buildRandom(slow, seed, 60);
      std::vector<int> ids;
      for (const auto& e : fast.points) ids.push_back(e.first);
      std::shuffle(ids.begin(), ids.end(), std::mt19937(seed));
      const std::string before = DumpModeller(fast);
      ASSERT_TRUE(fast.EqualizePointsInTolerance(ids, tol, false, nullptr, true, false, true));
      referenceInTolerance(slow, ids, tol);
      ASSERT_EQ(DumpModeller(fast), DumpModeller(slow)) << "seed " << seed << " tol " << tol;
      ASSERT_EQ(fast.undo_count, slow.undo_count);
      ASSERT_LE(fast.undo_count, 1);
      if (fast.undo_count == 1) {
        EXPECT_EQ(fast.undo_steps.at(1)->message, slow.undo_steps.at(1)->message);
        const std::string after = DumpModeller(fast);
        ASSERT_TRUE(fast.Undo(false));
        ASSERT_EQ(DumpModeller(fast), before);
        ASSERT_TRUE(fast.Redo());
        ASSERT_EQ(DumpModeller(fast), after);
      }
    }
  }
}

// ---- Deleting ----

TEST(ModelerDeletePoints, CountsAndMessages) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 4, 0);
  AddPoint(doc, 4, 4);
  AddPoint(doc, 8, 8);
  AddCurve(doc, {1, 2, 3});
  AddCurve(doc, {3, 4});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.DeletePoints({2}, true); }));
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3}));
  EXPECT_EQ(h.texts("Print").front(), "1 point is deleted.");
  EXPECT_EQ(doc.undo_steps.at(1)->message, "Delete 1 point");
  h.clear();
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.DeletePoints({4, 4}, true); }));
  EXPECT_EQ(doc.GetCurve(2), nullptr);
  EXPECT_EQ(h.texts("Print").front(), "1 point(s) and 1 curve(s) are deleted.");
  h.clear();
  EXPECT_FALSE(doc.DeletePoints({}, true));
  EXPECT_FALSE(doc.DeletePoints({1, 42}, true));
  EXPECT_EQ(h.calls().back().hook, "InvalidPointId");
}

TEST(ModelerDeletePoints, CurvesLeftDegenerateGo) {
  // [1, 2, 3, 1] less 2 and 3 is [1, 1]: deleted. [1, 2, 3, 1] less 3 is [1, 2, 1]: the line
  // [1, 2].
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 4, 0);
  AddPoint(doc, 4, 4);
  AddCurve(doc, {1, 2, 3, 1});
  AddCurve(doc, {1, 2, 3, 1});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.DeletePoints({3}, true); }));
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{1, 2}));
  Section_Modeler doc2(0.001, h);
  AddPoint(doc2, 0, 0);
  AddPoint(doc2, 4, 0);
  AddPoint(doc2, 4, 4);
  AddCurve(doc2, {1, 2, 3, 1});
  h.clear();
  ASSERT_TRUE(UndoRedoRoundTrip(doc2, [&] { return doc2.DeletePoints({2, 3}, true); }));
  EXPECT_TRUE(doc2.curves.empty());
  EXPECT_EQ(h.texts("Print").front(), "2 point(s) and 1 curve(s) are deleted.");
}

TEST(ModelerDeletePoints, SectionPointsStay) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 4, 0);
  AddPoint(doc, 9, 9);
  AddCurve(doc, {1, 2});
  Section s;
  s.id = 1;
  s.curve_ids = {1};
  s.properties_valid = true;
  s.centroid_point_id = 3;
  doc.AddEntity(s);
  EXPECT_FALSE(doc.DeletePoints({1, 3}, true));
  EXPECT_EQ(h.texts("Warning").size(), 1u);
  EXPECT_EQ(doc.points.size(), 3u);
  EXPECT_EQ(doc.undo_count, 0);
}

// ---- Report and collectors ----

TEST(ModelerReportPoint, PositionsCentroidAndDistance) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 1, 2);
  AddPoint(doc, 4, -2);
  Section s;
  s.id = 1;
  s.type = 2;
  s.name = "web";
  s.properties_valid = true;
  s.centroid_point_id = 2;
  doc.AddEntity(s);
  const std::string before = DumpModeller(doc);
  ASSERT_TRUE(doc.ReportPoint(1));
  ASSERT_TRUE(doc.ReportPoint(2));
  EXPECT_EQ(h.texts("Print"), (std::vector<std::string>{"Point [1] - (1.000, 2.000)", "Point [2] - (4.000, -2.000)",
                                                        "* Centroid of line section [web]",
                                                        "> Distance from point [1]: 5.000 (Dx: 3.000, Dy: -4.000)"}));
  // In a UCS turned by 90 degrees about (1, 2): point 2 is at (-4, -3) there.
  h.clear();
  doc.SetCurrentUCS(zyrtest::AddUCS(doc, 1, 2, 90));
  doc.last_reported_point_id = 1;
  ASSERT_TRUE(doc.ReportPoint(2));
  EXPECT_EQ(h.texts("Print")[0], "Point [2] - UCS: (-4.000, -3.000), GCS: (4.000, -2.000)");
  EXPECT_EQ(h.texts("Print")[2], "> Distance from point [1]: 5.000 (Dx: -4.000, Dy: -3.000)");
  // A vanished last point resets the memory and prints no distance.
  doc.DeleteEntity<Point>(1);
  doc.last_reported_point_id = 1;
  h.clear();
  ASSERT_TRUE(doc.ReportPoint(2));
  EXPECT_EQ(h.texts("Print").size(), 2u);
  EXPECT_EQ(doc.last_reported_point_id, 2);
  EXPECT_FALSE(doc.ReportPoint(7));
  EXPECT_EQ(h.calls().back().hook, "InvalidPointId");
  EXPECT_TRUE(doc.undo_steps.empty());
  (void)before;
}

TEST(ModelerPointCollectors, SortedEachOnce) {
  Section_Modeler doc(0.001);
  for (int i = 0; i < 5; ++i) AddPoint(doc, i, 0);
  AddCurve(doc, {3, 1, 2, 3});
  AddCurve(doc, {5, 4});
  Closed_Loop loop;
  loop.id = 1;
  loop.curve_ids = {-2, 1, 9};
  doc.AddEntity(loop);
  Section s;
  s.id = 1;
  s.curve_ids = {2, 7};
  s.properties_valid = true;
  s.centroid_point_id = 4;
  doc.AddEntity(s);
  std::vector<int> out{99};
  doc.GetCurvePointIds(1, out);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
  doc.GetCurvePointIds(8, out);
  EXPECT_TRUE(out.empty());
  doc.GetClosedLoopPointIds(1, out);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5}));
  doc.GetSectionPointIds(1, out);
  EXPECT_EQ(out, (std::vector<int>{4, 5}));
  doc.GetSectionCentroidPointIds({1, 1, 3}, out);
  EXPECT_EQ(out, (std::vector<int>{4}));
  doc.GetSection(1)->properties_valid = false;
  doc.GetSectionCentroidPointIds({1}, out);
  EXPECT_TRUE(out.empty());
}

// Positions, sizes and angles that are no finite number are refused like missing or zero ones:
// stored, they would put NaN or inf points in the document.
TEST(ModelerPointEdits, NonFiniteInputRefused) {
  using namespace zyrtest::nonfinite;
  using D = Section_Modeler;
  const std::vector<zyrtest::ErrorRefusal> cases = {
      {"equalize at NaN",
       [](D& d) {
         return d.EqualizePoints({1, 2}, true, nanX, true, true, true);
       },
       "Cannot equalize points.\n\nThe position is missing."},
      {"equalize at inf",
       [](D& d) {
         return d.EqualizePoints({1, 3}, true, infY, false, true, true);
       },
       "Cannot equalize points.\n\nThe position is missing."},
  };
  zyrtest::ExpectErrorRefusals(cases);
}
