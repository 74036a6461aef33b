// Straight curves: AddLine over polygons (points against the distinct vertices), the
// tolerance boundary, ends that resolve to one point; the line and rectangle commands with
// their selections, journal steps, messages and refusals, also in a rotated, shifted UCS.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddPoint;
using zyrtest::DumpModeller;

namespace {

// Everything a refusal must leave alone.
struct State {
  explicit State(const Section_Modeler& d)
      : dump(DumpModeller(d)),
        undo(d.undo_count),
        redo(d.redo_count),
        nextPoint(d.next_point_id),
        nextCurve(d.next_curve_id),
        curves(d.selected_curves),
        points(d.selected_points) {}
  bool operator==(const State&) const = default;
  std::string dump;
  int undo, redo, nextPoint, nextCurve;
  std::vector<int> curves, points;
};

}  // namespace

TEST(ModelerAddLine, SquareOnAFreshModeller) {
  Section_Modeler doc(0.001);
  const double v[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(doc.AddLine(v[i][0], v[i][1], v[(i + 1) % 4][0], v[(i + 1) % 4][1]), i + 1);
  ASSERT_EQ(doc.points.size(), 4u);
  ASSERT_EQ(doc.curves.size(), 4u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(doc.GetCurve(i)->point_ids, (std::vector<int>{i, i + 1}));
  EXPECT_EQ(doc.GetCurve(4)->point_ids, (std::vector<int>{4, 1}));
  EXPECT_EQ(doc.GetCurve(4)->alignment, 1);
  EXPECT_EQ(doc.GetCurve(4)->width, 0.0);
  EXPECT_TRUE(doc.undo_steps.empty());
  EXPECT_TRUE(doc.selected_points.empty());
  EXPECT_TRUE(doc.selected_curves.empty());
  // The same edge again, reversed: a second curve over the same points.
  EXPECT_EQ(doc.AddLine(10, 0, 0, 0), 5);
  EXPECT_EQ(doc.GetCurve(5)->point_ids, (std::vector<int>{2, 1}));
}

TEST(ModelerAddLine, PolygonsSharePointsAtTheirDistinctVertices) {
  // Random polygons on a lattice, so that many share vertices; the vertices are known in
  // the test by their exact coordinates, and nudges below the tolerance must still match.
  std::mt19937 rng(7);
  Section_Modeler doc(0.01);
  std::map<std::pair<int, int>, int> vertexPoint;
  int edges = 0;
  for (int poly = 0; poly < 40; ++poly) {
    std::vector<std::pair<int, int>> ring;
    const int n = 3 + int(rng() % 5);
    for (int i = 0; i < n; ++i) ring.emplace_back(int(rng() % 12), int(rng() % 12));
    for (int i = 0; i < n; ++i) {
      const auto a = ring[size_t(i)], b = ring[size_t((i + 1) % n)];
      const double nudge = (rng() % 2 ? 1 : -1) * 0.004;
      const int id = doc.AddLine(a.first + nudge, a.second, b.first, b.second - nudge);
      if (a == b) {
        EXPECT_EQ(id, -1);
        continue;
      }
      ASSERT_GT(id, 0);
      ++edges;
      const Curve* c = doc.GetCurve(id);
      for (int k = 0; k < 2; ++k) {
        const auto v = k == 0 ? a : b;
        const auto [it, fresh] = vertexPoint.emplace(v, c->point_ids[size_t(k)]);
        EXPECT_EQ(it->second, c->point_ids[size_t(k)]) << "vertex (" << v.first << "," << v.second << ")";
        (void)fresh;
      }
    }
  }
  EXPECT_EQ(doc.points.size(), vertexPoint.size());
  EXPECT_EQ(int(doc.curves.size()), edges);
}

TEST(ModelerAddLine, EndsOneToleranceApart) {
  Section_Modeler doc(0.5);
  EXPECT_EQ(doc.AddLine(0, 0, 0.5, 0), 1);
  const State before(doc);
  EXPECT_EQ(doc.AddLine(3, 3, 3.4999, 3), -1);
  EXPECT_TRUE(State(doc) == before);
}

TEST(ModelerAddLine, EndsThatAreNoNumbersMakeNothing) {
  // Mended: a NaN end passed the length test (no comparison with NaN holds) and an infinite
  // one gave an infinite length; both made points no search can find again.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Section_Modeler doc(0.5);
  const State before(doc);
  EXPECT_EQ(doc.AddLine(nan, 0, 1, 1), -1);
  EXPECT_EQ(doc.AddLine(0, 0, 1, nan), -1);
  EXPECT_EQ(doc.AddLine(0, -inf, 1, 1), -1);
  EXPECT_EQ(doc.AddLine(0, 0, inf, 1), -1);
  EXPECT_TRUE(State(doc) == before);
  EXPECT_EQ(doc.AddLine(0, 0, 1, 1), 1);
}

TEST(ModelerAddLine, EndsOnOneExistingPointMakeNothing) {
  // Mended: an existing point within the tolerance of both ends made the curve [a, a].
  Section_Modeler doc(1.0);
  AddPoint(doc, 0, 0);
  const State before(doc);
  EXPECT_EQ(doc.AddLine(-0.5, 0, 0.5, 0), -1);
  EXPECT_TRUE(State(doc) == before);
  // One end on it, the other free: a curve from it.
  EXPECT_EQ(doc.AddLine(0.3, 0, 1.5, 0), 1);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
}

TEST(ModelerLine, ReusesAnEndAndSelectsTheNewPoint) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.01, rec);
  AddPoint(doc, 0, 0);
  doc.SelectPoints({1}, true);
  const double p1[2] = {0.005, 0}, p2[2] = {3, 4};
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateLine(p1, p2, 2, 0.25); }));
  const Curve* c = doc.GetCurve(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(c->alignment, 2);
  EXPECT_EQ(c->width, 0.25);
  EXPECT_EQ(doc.selected_curves, std::vector<int>{1});
  EXPECT_EQ(doc.selected_points, std::vector<int>{2});
  const UndoRedo* step = doc.GetCurrentUndoStep();
  EXPECT_EQ(step->new_point_ids, std::vector<int>{2});
  EXPECT_EQ(step->new_curve_ids, std::vector<int>{1});
  EXPECT_EQ(step->message, "Create new curve (line) [1]");
  EXPECT_EQ(rec.texts("Print").front(), "New curve (line) [1] is created with a length 4.997 (Dx: 2.995, Dy: 4.000).");

  // Between two existing points: the point selection stays; a negative width is not stored.
  doc.SelectPoints({7}, true);
  const double q1[2] = {0, 0}, q2[2] = {3, 4};
  EXPECT_TRUE(doc.CreateLine(q1, q2, 1, -2.0));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.GetCurve(2)->width, 0.0);
  EXPECT_EQ(doc.selected_points, std::vector<int>{7});
  EXPECT_EQ(doc.selected_curves, std::vector<int>{2});
}

TEST(ModelerLine, Refusals) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(1.0, rec);
  AddPoint(doc, 0, 0);
  const double a[2] = {0, 0}, b[2] = {5, 0};
  ASSERT_TRUE(doc.CreateLine(a, b, 1, 0));
  ASSERT_TRUE(doc.Undo(false));  // leave a redo step that a refusal must not touch
  const State before(doc);
  rec.clear();
  const double near1[2] = {-0.5, 0}, near2[2] = {0.5, 0}, close[2] = {0.9, 0};
  // Mended: both ends resolving to one existing point made [a, a].
  EXPECT_FALSE(doc.CreateLine(near1, near2, 1, 0));
  EXPECT_FALSE(doc.CreateLine(a, close, 1, 0));
  EXPECT_FALSE(doc.CreateLineByLengthAndAngle(a, 0.0, 0, 1, 0));
  EXPECT_FALSE(doc.CreateLineByLengthAndAngle(a, 0.5, 0, 1, 0));
  EXPECT_FALSE(doc.CreateLineByLengthAndAngle(near1, 1.0, 0, 1, 0));
  EXPECT_EQ(rec.texts("Error"), (std::vector<std::string>{
                                    "Cannot create a new curve (line).\n\nPoint 1 and 2 are identical.",
                                    "Cannot create a new curve (line).\n\nPoint 1 and 2 are identical.",
                                    "Cannot create a new curve (line).\n\nRadius should be greater than 0.",
                                    "Cannot create a new curve (line).\n\nRadius is too small. It is less than the tolerance.",
                                    "Cannot create a new curve (line).\n\nPoint 1 and 2 are identical.",
                                }));
  EXPECT_TRUE(State(doc) == before);
  EXPECT_TRUE(rec.texts("Print").empty());
}

TEST(ModelerLine, ByLengthAndAngleInARotatedUcs) {
  Section_Modeler doc(0.001);
  const int u = zyrtest::AddUCS(doc, 10, -5, 30);
  doc.SetCurrentUCS(u);
  const double start[2] = {2, 1};
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateLineByLengthAndAngle(start, 4.0, 60.0, 1, 0); }));
  double g[2];
  zyrtest::UcsToGlobal(*doc.GetUCS(u), start, g);
  const Curve* c = doc.GetCurve(1);
  const Point* a = doc.GetPoint(c->point_ids[0]);
  const Point* b = doc.GetPoint(c->point_ids[1]);
  EXPECT_NEAR(a->x, g[0], 1e-12);
  EXPECT_NEAR(a->y, g[1], 1e-12);
  // The angle is measured from the global x axis.
  EXPECT_NEAR(b->x, g[0] + 4.0 * std::cos(std::acos(-1.0) / 3.0), 1e-12);
  EXPECT_NEAR(b->y, g[1] + 4.0 * std::sin(std::acos(-1.0) / 3.0), 1e-12);

  // CreateLine takes both ends in the UCS.
  const double p1[2] = {0, 0}, p2[2] = {1, 0};
  EXPECT_TRUE(doc.CreateLine(p1, p2, 1, 0));
  const Curve* d = doc.GetCurve(2);
  EXPECT_NEAR(doc.GetPoint(d->point_ids[0])->x, 10.0, 1e-12);
  EXPECT_NEAR(doc.GetPoint(d->point_ids[1])->x, 10.0 + std::sqrt(3.0) / 2.0, 1e-12);
  EXPECT_NEAR(doc.GetPoint(d->point_ids[1])->y, -4.5, 1e-12);
}

TEST(ModelerRectangle, FourSidesThenNothingNew) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const double c1[2] = {0, 0}, c2[2] = {10, 5};
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateRectangle(c1, c2, 3, 1.5); }));
  const double expect[4][2] = {{0, 0}, {0, 5}, {10, 5}, {10, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(doc.GetPoint(i + 1)->x, expect[i][0]);
    EXPECT_EQ(doc.GetPoint(i + 1)->y, expect[i][1]);
    EXPECT_EQ(doc.GetCurve(i + 1)->point_ids, (std::vector<int>{i + 1, i < 3 ? i + 2 : 1}));
    EXPECT_EQ(doc.GetCurve(i + 1)->alignment, 3);
    EXPECT_EQ(doc.GetCurve(i + 1)->width, 1.5);
  }
  EXPECT_EQ(doc.GetCurve(4)->point_ids, (std::vector<int>{4, 1}));
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(doc.selected_points, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create rectangle by connecting 4 lines");

  // Again, with the corners swapped: every side exists; nothing is made or recorded, the
  // redo steps and the selections stay, and the result line is printed.
  ASSERT_TRUE(doc.Undo(false));
  ASSERT_TRUE(doc.Redo());
  doc.BeginUndoStep();
  doc.Undo(false);
  ASSERT_EQ(doc.redo_count, 1);
  doc.SelectCurves({2}, true);
  rec.clear();
  const std::string before = DumpModeller(doc);
  EXPECT_TRUE(doc.CreateRectangle(c2, c1, 1, 0));
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_EQ(doc.redo_count, 1);
  EXPECT_EQ(doc.selected_curves, std::vector<int>{2});
  EXPECT_TRUE(doc.GetCurrentUndoStep()->new_curve_ids.empty());
  EXPECT_EQ(rec.texts("Print"),
            std::vector<std::string>{"New curve (rectangle) is created with a width 10.000 and a height 5.000."});
}

TEST(ModelerRectangle, SharesAnExistingSide) {
  Section_Modeler doc(0.001);
  const double a[2] = {0, 0}, b[2] = {10, 5}, c[2] = {20, 0};
  ASSERT_TRUE(doc.CreateRectangle(a, b, 1, 0));
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateRectangle(b, c, 1, 0); }));
  // The side x = 10 is curve 3 ([3, 4]); the second rectangle makes three curves only.
  EXPECT_EQ(doc.curves.size(), 7u);
  EXPECT_EQ(doc.points.size(), 6u);
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(doc.selected_points, (std::vector<int>{5, 6}));
}

// A polyline from corner to corner through a third point is no side: the side is made beside it.
// A two-point curve given in the other direction is one.
TEST(ModelerRectangle, OnlyATwoPointCurveStandsForASide) {
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 0, 5);
  AddPoint(doc, -2, 2.5);
  AddPoint(doc, 10, 5);
  AddPoint(doc, 10, 0);
  zyrtest::AddCurve(doc, {1, 3, 2});  // 1: corner 1 to corner 2 round a bend
  zyrtest::AddCurve(doc, {4, 2});     // 2: corner 3 to corner 2
  const double c1[2] = {0, 0}, c2[2] = {10, 5};
  ASSERT_TRUE(doc.CreateRectangle(c1, c2, 1, 0));
  EXPECT_EQ(doc.curves.size(), 5u);
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.GetCurve(4)->point_ids, (std::vector<int>{4, 5}));
  EXPECT_EQ(doc.GetCurve(5)->point_ids, (std::vector<int>{5, 1}));
}

TEST(ModelerRectangle, InARotatedShiftedUcs) {
  Section_Modeler doc(0.001);
  const int u = zyrtest::AddUCS(doc, -3, 7, 135);
  doc.SetCurrentUCS(u);
  const double c1[2] = {1, 2}, c2[2] = {4, 6};
  ASSERT_TRUE(doc.CreateRectangle(c1, c2, 1, 0));
  const double local[4][2] = {{1, 2}, {1, 6}, {4, 6}, {4, 2}};
  for (int i = 0; i < 4; ++i) {
    double g[2];
    zyrtest::UcsToGlobal(*doc.GetUCS(u), local[i], g);
    EXPECT_NEAR(doc.GetPoint(i + 1)->x, g[0], 1e-12);
    EXPECT_NEAR(doc.GetPoint(i + 1)->y, g[1], 1e-12);
  }
}

TEST(ModelerRectangle, Refusals) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(1.0, rec);
  AddPoint(doc, 0, 0.5);
  const State before(doc);
  const struct {
    double c1[2], c2[2];
    const char* text;
  } cases[] = {
      {{2, 0}, {2, 5}, "Cannot create a new curve (rectangle).\n\nTwo corner points are on the same vertical line."},
      {{2, 0}, {2.5, 5}, "Cannot create a new curve (rectangle).\n\nWidth is less than the tolerance."},
      {{0, 3}, {5, 3}, "Cannot create a new curve (rectangle).\n\nTwo corner points are on the same horizontal line."},
      {{0, 3}, {5, 3.5}, "Cannot create a new curve (rectangle).\n\nHeight is less than the tolerance."},
      // Mended: corners (0, 0) and (0, 1) both resolve to the point (0, 0.5): a side [a, a].
      {{0, 0}, {5, 1}, "Cannot create a new curve (rectangle).\n\nTwo neighbouring corners lie on one point."},
  };
  for (const auto& t : cases) {
    rec.clear();
    EXPECT_FALSE(doc.CreateRectangle(t.c1, t.c2, 1, 0));
    EXPECT_EQ(rec.texts("Error"), std::vector<std::string>{t.text});
    EXPECT_TRUE(State(doc) == before);
  }
}

// Positions, sizes and angles that are no finite number are refused like missing or zero ones:
// stored, they would put NaN or inf points in the document.
TEST(ModelerLineCommands, NonFiniteInputRefused) {
  using namespace zyrtest::nonfinite;
  using D = Section_Modeler;
  const std::vector<zyrtest::ErrorRefusal> cases = {
      {"line to NaN", [](D& d) { return d.CreateLine(p, nanX, 1, 0.0); },
       "Cannot create a new curve (line).\n\nA position is missing."},
      {"line from inf", [](D& d) { return d.CreateLine(infY, p, 1, 0.0); },
       "Cannot create a new curve (line).\n\nA position is missing."},
      {"length inf", [](D& d) { return d.CreateLineByLengthAndAngle(p, kInf, 0.0, 1, 0.0); },
       "Cannot create a new curve (line).\n\nRadius should be greater than 0."},
      {"angle NaN", [](D& d) { return d.CreateLineByLengthAndAngle(p, 2.0, kNaN, 1, 0.0); },
       "Cannot create a new curve (line).\n\nA position is missing."},
      {"angle inf", [](D& d) { return d.CreateLineByLengthAndAngle(p, 2.0, kInf, 1, 0.0); },
       "Cannot create a new curve (line).\n\nA position is missing."},
      // Finite, but too large for its radians: the direction comes out NaN.
      {"angle 1e308", [](D& d) { return d.CreateLineByLengthAndAngle(p, 2.0, 1e308, 1, 0.0); },
       "Cannot create a new curve (line).\n\nA position is missing."},
      {"end past the largest double", [](D& d) {
         const double far[2] = {1e308, 0.0};
         return d.CreateLineByLengthAndAngle(far, 1e308, 0.0, 1, 0.0);
       },
       "Cannot create a new curve (line).\n\nA position is missing."},
      {"start NaN", [](D& d) { return d.CreateLineByLengthAndAngle(nanX, 2.0, 10.0, 1, 0.0); },
       "Cannot create a new curve (line).\n\nA position is missing."},
      {"rectangle NaN corner", [](D& d) { return d.CreateRectangle(nanX, q, 1, 0.0); },
       "Cannot create a new curve (rectangle).\n\nA position is missing."},
      {"rectangle inf corner", [](D& d) { return d.CreateRectangle(q, infY, 1, 0.0); },
       "Cannot create a new curve (rectangle).\n\nA position is missing."},
  };
  zyrtest::ExpectErrorRefusals(cases);
}
