// Curve intersection, fillet and extension: crossings against the parametric solution of the
// two segments worked here (also on random sets large enough for the grid search), T-junctions,
// overlaps and touching ends; fillet tangent points, centre and arc against the closed-form
// geometry of a circle tangent to two lines; extension onto the nearest target segment of each
// end; refusals leave the document as it was; every command round-trips through the journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerGeometry.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::AddUCS;
using zyrtest::Distance;
using zyrtest::DumpModeller;
using zyrtest::ExpectPointAt;
using zyrtest::kPi;
using zyrtest::PointAt;
using zyrtest::RecordingMessageHandler;
using zyrtest::UndoRedoRoundTrip;
using zyrtest::XY;

namespace {

// The hook got the text (the journal round trip adds its own lines after the command's).
bool printed(const RecordingMessageHandler& h, const std::string& text) {
  const std::vector<std::string> lines = h.texts("Print");
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The segments a1-a2 and b1-b2 as a1 + s (a2 - a1) = b1 + t (b2 - b1), by Cramer's rule;
// false for parallel segments.
bool solve(XY a1, XY a2, XY b1, XY b2, double& s, double& t) {
  const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
  const double det = -ux * vy + vx * uy;
  if (std::fabs(det) < 1e-12) return false;
  const double rx = b1.x - a1.x, ry = b1.y - a1.y;
  s = (-rx * vy + vx * ry) / det;
  t = (ux * ry - uy * rx) / det;
  return true;
}

int line(Section_Modeler& doc, XY a, XY b) {
  const int p = AddPoint(doc, a.x, a.y)->id;
  const int q = AddPoint(doc, b.x, b.y)->id;
  return AddCurve(doc, {p, q})->id;
}

}  // namespace

TEST(ModelerIntersectCurves, CrossingAgainstTheParametricSolution) {
  struct Case {
    XY a1, a2, b1, b2;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}},  // crossing at both midpoints
      {{1, 2}, {9, 5}, {2, 7}, {8, -1}},
  };
  for (const Case& c : cases) {
    double s = 0, t = 0;
    ASSERT_TRUE(solve(c.a1, c.a2, c.b1, c.b2, s, t));
    const XY x = {c.a1.x + s * (c.a2.x - c.a1.x), c.a1.y + s * (c.a2.y - c.a1.y)};
    for (const bool split : {true, false}) {
      RecordingMessageHandler h;
      Section_Modeler doc(0.001, h);
      line(doc, c.a1, c.a2);
      line(doc, c.b1, c.b2);
      ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.IntersectCurves({1, 2}, split, true); }));
      ASSERT_EQ(doc.points.size(), 5u);
      ExpectPointAt(doc, 5, x);
      if (split) {
        EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 5}));
        EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{5, 2}));
        EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 5}));
        EXPECT_EQ(doc.GetCurve(4)->point_ids, (std::vector<int>{5, 4}));
        EXPECT_EQ(doc.selected_curves, (std::vector<int>{3, 4}));
      } else {
        EXPECT_EQ(doc.curves.size(), 2u);
        EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 5, 2}));
        EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 5, 4}));
      }
      EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Intersect 2 curves");
    }
  }
}

TEST(ModelerIntersectCurves, ShortSegmentsCrossInEveryUnitOfLength) {
  // Two circles of radius 5 in steps of 10 degrees (chords of 0.87) that cross twice, drawn in
  // millimetres and again in metres, inches and thousands of millimetres with the tolerance
  // scaled alike: each gains its two crossings with the other, found here by the parametric
  // solution of every pair of chords; and two polylines of short chords crossing at a slant.
  struct Case {
    XY c1, c2;
    double radius, step;
  };
  const Case cases[] = {{{0, 0}, {6, 1}, 5, 10}, {{0, 0}, {9.5, 0.3}, 5, 10}, {{0, 0}, {1, 35}, 20, 5}};
  for (const double scale : {1.0, 1e-3, 1.0 / 25.4, 1e3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "scale " << scale << " second centre " << c.c2.x << ", " << c.c2.y);
      Section_Modeler doc(0.001 * scale);
      for (const XY& centre : {c.c1, c.c2}) {
        const double at[2] = {centre.x * scale, centre.y * scale};
        ASSERT_TRUE(doc.CreateCircle(at, c.radius * scale, c.step, 1, 0.0, 0.0));
      }
      std::vector<XY> ring[2];
      for (int k = 0; k < 2; ++k)
        for (const int p : doc.GetCurve(k + 1)->point_ids) ring[k].push_back(PointAt(doc, p));
      std::vector<XY> crossings;
      for (size_t i = 0; i + 1 < ring[0].size(); ++i)
        for (size_t j = 0; j + 1 < ring[1].size(); ++j) {
          double s = 0, t = 0;
          if (solve(ring[0][i], ring[0][i + 1], ring[1][j], ring[1][j + 1], s, t) && s > 0 && s < 1 && t > 0 && t < 1)
            crossings.push_back({ring[0][i].x + s * (ring[0][i + 1].x - ring[0][i].x),
                                 ring[0][i].y + s * (ring[0][i + 1].y - ring[0][i].y)});
        }
      ASSERT_EQ(crossings.size(), 2u);
      ASSERT_TRUE(doc.IntersectCurves({1, 2}, false, true));
      for (int k = 0; k < 2; ++k) {
        const std::vector<int>& ids = doc.GetCurve(k + 1)->point_ids;
        EXPECT_EQ(ids.size(), ring[k].size() + 2) << "curve " << k + 1;
        for (const XY& x : crossings)
          EXPECT_TRUE(std::any_of(ids.begin(), ids.end(),
                                  [&](int p) { return Distance(PointAt(doc, p), x) < 1e-9 * scale; }))
              << "curve " << k + 1 << " misses the crossing " << x.x << ", " << x.y;
      }
    }
  }
}

// A line 100 long, far longer than the typical segment (2000 short ones 0.01 long lie in a row
// at y = 50), crosses 50 short upright segments at x = 1, 3, ..., 99. Whether it comes first or
// last in the list it meets every one of them: it is cut into 51 pieces, each of them in two.
TEST(ModelerIntersectCurves, ALongLineMeetsEveryShortCurve) {
  constexpr int kCrossing = 50, kApart = 2000;
  for (const bool lineFirst : {true, false}) {
    SCOPED_TRACE(lineFirst);
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    std::vector<int> ids;
    if (lineFirst) ids.push_back(line(doc, {0, 0}, {100, 0}));
    for (int i = 0; i < kCrossing; ++i) ids.push_back(line(doc, {2.0 * i + 1, -0.005}, {2.0 * i + 1, 0.005}));
    for (int i = 0; i < kApart; ++i) ids.push_back(line(doc, {0.05 * i, 50}, {0.05 * i + 0.01, 50}));
    if (!lineFirst) ids.push_back(line(doc, {0, 0}, {100, 0}));
    ASSERT_TRUE(doc.IntersectCurves(ids, true, true));
    EXPECT_EQ(doc.curves.size(), size_t(kApart + 2 * kCrossing + kCrossing + 1));
    const Curve* longLine = doc.GetCurve(lineFirst ? ids.front() : ids.back());
    ASSERT_EQ(longLine->point_ids.size(), 2u);
    ExpectPointAt(doc, longLine->point_ids.front(), {0, 0});
    ExpectPointAt(doc, longLine->point_ids.back(), {1, 0});
  }
}

TEST(ModelerIntersectCurves, TJunctionOverlapAndTouchingEnds) {
  {
    // Curve 2 ends on curve 1: curve 1 is split at that end point, curve 2 is not.
    Section_Modeler doc(0.001);
    line(doc, {0, 0}, {10, 0});
    line(doc, {4, 0}, {4, 5});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.IntersectCurves({1, 2}, true, true); }));
    EXPECT_EQ(doc.points.size(), 4u);
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3}));
    EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{3, 2}));
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 4}));
  }
  {
    // Collinear overlap from 6 to 10: each is cut at the other's end inside it (0.6 and 4/9),
    // and of the two pieces over the overlap only the lower id stays.
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    line(doc, {0, 0}, {10, 0});
    line(doc, {6, 0}, {15, 0});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.IntersectCurves({1, 2}, true, true); }));
    EXPECT_EQ(doc.points.size(), 4u);
    ASSERT_EQ(doc.curves.size(), 3u);
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3}));
    EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 2}));
    EXPECT_EQ(doc.GetCurve(4)->point_ids, (std::vector<int>{2, 4}));
    EXPECT_TRUE(printed(h, "1 duplicate curve is deleted."));
  }
  {
    // Curves that only share an end point, or a vertex with an end, give no position.
    Section_Modeler doc(0.001);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 10, 0);
    AddPoint(doc, 10, 5);
    AddPoint(doc, 20, 5);
    AddCurve(doc, {1, 2});
    AddCurve(doc, {2, 3, 4});
    const std::string before = DumpModeller(doc);
    EXPECT_TRUE(doc.IntersectCurves({1, 2}, true, true));
    EXPECT_EQ(DumpModeller(doc), before);
  }
}

// Curves 3 and 4 lie over the same two points, away from the crossing lines 1 and 2, and are
// selected before the command: neither is listed nor touched, so both stay, in either mode.
TEST(ModelerIntersectCurves, SelectedCurvesOutsideTheListStay) {
  for (const bool split : {false, true}) {
    SCOPED_TRACE(split ? "split" : "insert");
    Section_Modeler doc(0.001);
    line(doc, {0, 0}, {10, 0});
    line(doc, {5, -5}, {5, 5});
    line(doc, {20, 0}, {30, 0});
    AddCurve(doc, {6, 5});
    doc.SelectCurves({3, 4}, true);
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.IntersectCurves({1, 2}, split, true); }));
    ASSERT_NE(doc.GetCurve(3), nullptr);
    ASSERT_NE(doc.GetCurve(4), nullptr);
    EXPECT_EQ(doc.GetCurve(4)->point_ids, (std::vector<int>{6, 5}));
    // The crossing at (5, 0) went into both listed lines.
    ExpectPointAt(doc, 7, {5, 0});
    EXPECT_EQ(doc.curves.size(), split ? 6u : 4u);
  }
}

TEST(ModelerIntersectCurves, IntoTheCallersStepAndRefusals) {
  {
    // Without a step of its own the command files its records in the open one.
    Section_Modeler doc(0.001);
    line(doc, {0, 0}, {10, 10});
    line(doc, {0, 10}, {10, 0});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] {
      doc.BeginUndoStep();
      doc.SetUndoMessage("caller");
      return doc.IntersectCurves({2, 1}, false, false);
    }));
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "caller");
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 5, 2}));
  }
  struct Case {
    const char* name;
    std::vector<int> ids;
    const char* hook;
  };
  const Case cases[] = {
      {"one curve", {1}, nullptr},
      {"one curve listed twice", {1, 1}, nullptr},
      {"one left after the section curve", {1, 3}, "Warning"},
      {"missing curve", {1, 2, 9}, "InvalidCurveId"},
      {"missing point", {1, 4}, "InvalidPointId"},
  };
  for (const Case& c : cases) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    line(doc, {0, 0}, {10, 10});
    line(doc, {0, 10}, {10, 0});
    line(doc, {5, 0}, {5, 10});
    doc.GetCurve(3)->section_id = 1;
    AddCurve(doc, {1, 99});
    const std::string before = DumpModeller(doc);
    EXPECT_FALSE(doc.IntersectCurves(c.ids, true, true)) << c.name;
    EXPECT_EQ(DumpModeller(doc), before) << c.name;
    EXPECT_TRUE(doc.IsUndoEmpty()) << c.name;
    if (c.hook) {
      ASSERT_FALSE(h.calls().empty()) << c.name;
      EXPECT_EQ(h.calls().front().hook, c.hook) << c.name;
    } else {
      EXPECT_TRUE(h.calls().empty()) << c.name;
    }
  }
}

TEST(ModelerIntersectCurves, RandomSegmentsAgainstThePairwiseSolution) {
  // Each random segment is a curve of its own. A segment is kept only when every crossing it
  // makes lies well inside both segments and apart from the others on them, and no end lies
  // near another segment, so the crossings solved here are exactly the points to expect. 60
  // segments take the direct comparison, 400 the grid search.
  for (const int n : {60, 400}) {
    std::mt19937_64 rng(7 + n);
    const double side = std::sqrt(double(n)) * 1.2;
    std::uniform_real_distribution<double> coord(0.0, side), turn(0.0, 2 * kPi), length(0.5, 2.5);
    std::vector<XY> a, b;
    std::vector<std::vector<double>> crossings;  // parameters along each segment
    auto nearSegment = [](XY p, XY s1, XY s2) {
      const double ux = s2.x - s1.x, uy = s2.y - s1.y;
      double k = ((p.x - s1.x) * ux + (p.y - s1.y) * uy) / (ux * ux + uy * uy);
      k = std::clamp(k, 0.0, 1.0);
      return std::hypot(s1.x + k * ux - p.x, s1.y + k * uy - p.y) < 0.02;
    };
    while (int(a.size()) < n) {
      const XY c = {coord(rng), coord(rng)};
      const double r = turn(rng), l = length(rng) / 2;
      const XY p = {c.x - l * std::cos(r), c.y - l * std::sin(r)}, q = {c.x + l * std::cos(r), c.y + l * std::sin(r)};
      bool ok = true;
      std::vector<std::pair<size_t, double>> mine, theirs;
      for (size_t j = 0; j < a.size() && ok; ++j) {
        if (nearSegment(p, a[j], b[j]) || nearSegment(q, a[j], b[j]) || nearSegment(a[j], p, q) ||
            nearSegment(b[j], p, q)) {
          ok = false;
          break;
        }
        double s = 0, t = 0;
        if (!solve(p, q, a[j], b[j], s, t) || s <= 0 || s >= 1 || t <= 0 || t >= 1) continue;
        mine.push_back({j, s});
        theirs.push_back({j, t});
      }
      auto apart = [](const std::vector<double>& list, double v) {
        return std::all_of(list.begin(), list.end(), [&](double w) { return std::fabs(w - v) > 0.003; });
      };
      std::vector<double> own;
      for (const auto& m : mine) {
        if (!apart(own, m.second)) ok = false;
        own.push_back(m.second);
      }
      for (const auto& t : theirs)
        if (!apart(crossings[t.first], t.second)) ok = false;
      if (!ok) continue;
      for (const auto& t : theirs) crossings[t.first].push_back(t.second);
      crossings.push_back(own);
      a.push_back(p);
      b.push_back(q);
    }
    size_t total = 0;
    for (const auto& list : crossings) total += list.size();
    ASSERT_GT(total, size_t(n) / 4) << n;  // the set really crosses

    for (const bool split : {false, true}) {
      Section_Modeler doc(1e-6);
      std::vector<int> ids;
      for (int i = 0; i < n; ++i) ids.push_back(line(doc, a[size_t(i)], b[size_t(i)]));
      ASSERT_TRUE(doc.IntersectCurves(ids, split, true));
      ASSERT_EQ(doc.points.size(), size_t(2 * n) + total / 2) << n;
      if (split) {
        EXPECT_EQ(doc.curves.size(), size_t(n) + total) << n;
        continue;
      }
      for (int i = 0; i < n; ++i) {
        std::vector<double> want = crossings[size_t(i)];
        std::sort(want.begin(), want.end());
        const std::vector<int>& pts = doc.GetCurve(ids[size_t(i)])->point_ids;
        ASSERT_EQ(pts.size(), 2 + want.size()) << "segment " << i;
        const XY p = a[size_t(i)], q = b[size_t(i)];
        for (size_t k = 0; k < want.size(); ++k)
          ExpectPointAt(doc, pts[k + 1], {p.x + want[k] * (q.x - p.x), p.y + want[k] * (q.y - p.y)}, 1e-9);
      }
    }
  }
}

TEST(ModelerFilletLines, PerpendicularCornerOfTheTwoLines) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 10, 0);
  AddPoint(doc, 0, 10);
  AddPoint(doc, -5, -5);
  AddCurve(doc, {1, 2});
  AddCurve(doc, {1, 3});
  AddCurve(doc, {1, 4});  // a third curve through the corner
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(1, 2, 2.0, 7.0, 1, 0.0); }));
  // The tangent points lie 2 from the corner; the centre (2, 2) lies 2 from each line.
  ExpectPointAt(doc, 1, {2, 0});
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
  const std::vector<int>& second = doc.GetCurve(2)->point_ids;
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(second[0], 1);
  ExpectPointAt(doc, second[0], {0, 2});
  // The third curve keeps the corner where it was, on a copy of the point.
  const std::vector<int>& third = doc.GetCurve(3)->point_ids;
  EXPECT_NE(third[0], 1);
  ExpectPointAt(doc, third[0], {0, 0});
  EXPECT_EQ(third[1], 4);
  // 90 degrees in steps of at most 7: 12 segments of 7.5 degrees, 11 new arc points.
  const Curve* fillet = doc.GetCurve(4);
  ASSERT_NE(fillet, nullptr);
  ASSERT_EQ(fillet->point_ids.size(), 13u);
  EXPECT_EQ(fillet->point_ids.front(), 1);
  EXPECT_EQ(fillet->point_ids.back(), second[0]);
  for (size_t k = 0; k < 13; ++k) {
    const double angle = (-90.0 - 7.5 * double(k)) * kPi / 180.0;
    ExpectPointAt(doc, fillet->point_ids[k], {2 + 2 * std::cos(angle), 2 + 2 * std::sin(angle)});
  }
  EXPECT_EQ(doc.points.size(), 4u + 2u + 11u);
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{4}));
  EXPECT_EQ(doc.selected_points.size(), 13u);
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Fillet curves [1] and [2]");
  EXPECT_TRUE(printed(h, "Fillet curve [4] is inserted between curves [1] and [2] with a radius 2.000."));
}

TEST(ModelerFilletLines, ArcTangentToBothLinesAtTheRadius) {
  // Lines at 60 degrees that stop short of their crossing X = (3, 1): a circle of radius r
  // tangent to both has its tangent points r / tan 30 from X on each line and its centre
  // r / sin 30 from X on the bisector; the arc sweeps 120 degrees.
  const XY x = {3, 1};
  const XY u1 = {1, 0}, u2 = {std::cos(kPi / 3), std::sin(kPi / 3)};
  struct Case {
    double width;
    double width1, width2;
    double expected;
  };
  const Case cases[] = {{0.3, 0.1, 0.1, 0.3}, {0.0, 0.2, 0.2, 0.2}, {0.0, 0.2, 0.4, 0.0}};
  for (const Case& c : cases) {
    Section_Modeler doc(0.001);
    line(doc, {x.x + u1.x, x.y + u1.y}, {x.x + 10 * u1.x, x.y + 10 * u1.y});
    line(doc, {x.x + 10 * u2.x, x.y + 10 * u2.y}, {x.x + u2.x, x.y + u2.y});
    doc.GetCurve(1)->width = c.width1;
    doc.GetCurve(2)->width = c.width2;
    const double r = 1.5, step = 7.0;
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(1, 2, r, step, 2, c.width); }));
    const double t = r / std::tan(kPi / 6), h = r / std::sin(kPi / 6);
    const XY centre = {x.x + h * std::cos(kPi / 6), x.y + h * std::sin(kPi / 6)};
    ExpectPointAt(doc, 1, {x.x + t * u1.x, x.y + t * u1.y});
    ExpectPointAt(doc, 4, {x.x + t * u2.x, x.y + t * u2.y});
    const Curve* fillet = doc.GetCurve(3);
    ASSERT_NE(fillet, nullptr);
    // 120 / 7 truncates to 17 segments.
    ASSERT_EQ(fillet->point_ids.size(), 18u);
    EXPECT_EQ(fillet->point_ids.front(), 1);
    EXPECT_EQ(fillet->point_ids.back(), 4);
    for (const int p : fillet->point_ids) EXPECT_NEAR(Distance(PointAt(doc, p), centre), r, 1e-9);
    for (size_t k = 0; k + 1 < fillet->point_ids.size(); ++k)
      EXPECT_NEAR(Distance(PointAt(doc, fillet->point_ids[k]), PointAt(doc, fillet->point_ids[k + 1])),
                  2 * r * std::sin(120.0 / 17 / 2 * kPi / 180), 1e-9);
    // Tangency: the radius to each tangent point is perpendicular to its line.
    const XY n1 = PointAt(doc, 1), n2 = PointAt(doc, 4);
    EXPECT_NEAR((n1.x - centre.x) * u1.x + (n1.y - centre.y) * u1.y, 0.0, 1e-9);
    EXPECT_NEAR((n2.x - centre.x) * u2.x + (n2.y - centre.y) * u2.y, 0.0, 1e-9);
    EXPECT_EQ(fillet->alignment, 2);
    EXPECT_EQ(fillet->width, c.expected);
  }
}

TEST(ModelerFilletLines, ArcStepsShorterThanTheToleranceEnterEachPointOnce) {
  // Radius 0.01 in steps of 5 degrees: the chords (0.00087) are shorter than the tolerance, so
  // an arc point finds the point placed just before it (or the second tangent point). The arc
  // stays a proper polyline on the circle of centre (0.01, 0.01) through the tangent points.
  Section_Modeler doc(0.001);
  line(doc, {0, 0}, {1, 0});
  line(doc, {0, 0}, {0, 1});
  const double r = 0.01;
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(1, 2, r, 5.0, 1, 0.0); }));
  const Curve* fillet = doc.GetCurve(3);
  ASSERT_NE(fillet, nullptr);
  const std::vector<int>& ids = fillet->point_ids;
  ASSERT_GE(ids.size(), 3u);
  for (size_t k = 0; k + 1 < ids.size(); ++k) EXPECT_NE(ids[k], ids[k + 1]) << k;
  ExpectPointAt(doc, ids.front(), {r, 0});
  ExpectPointAt(doc, ids.back(), {0, r});
  for (const int p : ids) EXPECT_NEAR(Distance(PointAt(doc, p), {r, r}), r, 1e-12);
}

TEST(ModelerFilletLines, ClosedCurveThroughTheCornerStaysClosed) {
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 10, 0);
  AddPoint(doc, 0, 10);
  AddPoint(doc, -4, -1);
  AddPoint(doc, -1, -4);
  AddCurve(doc, {1, 2});
  AddCurve(doc, {1, 3});
  AddCurve(doc, {1, 4, 5, 1});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(1, 2, 2.0, 30.0, 1, 0.0); }));
  const std::vector<int>& loop = doc.GetCurve(3)->point_ids;
  ASSERT_EQ(loop.size(), 4u);
  EXPECT_EQ(loop.front(), loop.back());
  EXPECT_NE(loop.front(), 1);
  ExpectPointAt(doc, loop.front(), {0, 0});
  EXPECT_EQ(loop[1], 4);
  EXPECT_EQ(loop[2], 5);
}

TEST(ModelerFilletLines, OtherCurvesThroughEitherNearEndKeepThem) {
  // Near ends (1, 0) and (0, 1) meet at the crossing (0, 0); curves 3 and 4 hang from them.
  Section_Modeler doc(0.001);
  line(doc, {1, 0}, {10, 0});
  line(doc, {0, 1}, {0, 10});
  AddCurve(doc, {1, AddPoint(doc, 1, -3)->id});
  AddCurve(doc, {3, AddPoint(doc, -3, 1)->id});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(1, 2, 0.0, 0.0, 1, 0.0); }));
  ExpectPointAt(doc, 1, {0, 0});
  ExpectPointAt(doc, 3, {0, 0});
  const std::pair<int, XY> hanging[] = {{3, {1, 0}}, {4, {0, 1}}};
  for (const auto& [id, end] : hanging) {
    const std::vector<int>& pts = doc.GetCurve(id)->point_ids;
    ASSERT_EQ(pts.size(), 2u);
    ASSERT_NE(doc.GetPoint(pts.front()), nullptr) << id;
    ExpectPointAt(doc, pts.front(), end);
  }
}

TEST(ModelerFilletLines, LineUsedUpByTheTangentPointGoes) {
  // The tangent point on the short line falls within the tolerance of its far end: the line
  // goes, its points stay.
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 2, 0);
  AddPoint(doc, 0, 10);
  AddCurve(doc, {1, 2});
  AddCurve(doc, {1, 3});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(1, 2, 1.9995, 45.0, 1, 0.0); }));
  EXPECT_EQ(doc.GetCurve(1), nullptr);
  ASSERT_NE(doc.GetCurve(2), nullptr);
  ASSERT_NE(doc.GetCurve(3), nullptr);
  ExpectPointAt(doc, 1, {1.9995, 0});
  ExpectPointAt(doc, 2, {2, 0});
}

TEST(ModelerFilletLines, RadiusZeroMeetsAtTheCrossing) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  line(doc, {1, 2}, {10, 2});
  line(doc, {-1, 3}, {-1, 10});
  doc.SetCurrentUCS(AddUCS(doc, 1, 1, 0));
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(2, 1, 0.0, 0.0, 1, 0.0); }));
  ExpectPointAt(doc, 1, {-1, 2});
  ExpectPointAt(doc, 3, {-1, 2});
  EXPECT_EQ(doc.curves.size(), 2u);
  EXPECT_TRUE(printed(h, "Two curves [2] and [1] are connected at (-2.000, 1.000)."));
  h.clear();
  const std::string before = DumpModeller(doc);
  EXPECT_FALSE(doc.FilletLines(2, 1, 0.0, 0.0, 1, 0.0));
  EXPECT_TRUE(h.calls().empty());
  EXPECT_EQ(DumpModeller(doc), before);
}

// Line 1 from (-2, 0) to (2, 0) and line 2 from (0, 1) up: both ends of line 1 lie sqrt(5) from
// the foot of line 2. The first pair of equal distances (front with front) wins: the front of
// line 1 moves to the crossing (0, 0) and its back stays.
TEST(ModelerFilletLines, EqualEndDistancesTakeTheFrontEnds) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  line(doc, {-2, 0}, {2, 0});
  line(doc, {0, 1}, {0, 5});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(1, 2, 0.0, 0.0, 1, 0.0); }));
  ExpectPointAt(doc, 1, {0, 0});
  ExpectPointAt(doc, 2, {2, 0});
  ExpectPointAt(doc, 3, {0, 0});
}

TEST(ModelerFilletLines, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    int first, second;
    double radius, step;
    const char* hook;
    const char* text;
  };
  // Curves: 1 (0,0)-(10,0) and 2 (0,0)-(0,10) on one corner; 3 a section curve; 4 of a loop;
  // 5 three points; 6 parallel to 1; 7 and 8 with near ends 10 apart.
  const Case cases[] = {
      {"negative radius", 1, 2, -1.0, 5.0, "Error", "Fillet radius should be greater than 0."},
      {"radius not a number", 1, 2, NAN, 5.0, "Error", "Fillet radius should be greater than 0."},
      {"missing curve", 1, 9, 1.0, 5.0, "InvalidCurveId", ""},
      {"section curve", 3, 1, 1.0, 5.0, "Error", "Curve belonging to the section cannot be filleted."},
      {"loop curve", 1, 4, 1.0, 5.0, "Error", "Curve belonging to the closed loop cannot be filleted."},
      {"not a line", 5, 1, 1.0, 5.0, "Error", "Both curves should be lines (They should have only two end points)."},
      {"no step", 1, 2, 1.0, 0.0, "Error", "Angle step should be greater than 0."},
      {"radius below the gap", 7, 8, 3.0, 5.0, "Error",
       "Cannot create a fillet between these two curves with this radius.\n\nFillet radius should be greather than "
       "5.000."},
      {"diameter just short of the gap", 7, 8, 4.99, 5.0, "Error",
       "Cannot create a fillet between these two curves with this radius.\n\nFillet radius should be greather than "
       "5.000."},
      {"parallel", 1, 6, 2.0, 5.0, "Error", "There is no adequate intersection point between these two curves."},
      {"radius too large", 1, 2, 20.0, 5.0, "Error", "Radius seems too large.\n\nIt is greater than the length of curve."},
      {"step too large", 1, 2, 2.0, 100.0, "Error", "Angle step is greater than the interior angle."},
  };
  for (const Case& c : cases) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 10, 0);
    AddPoint(doc, 0, 10);
    AddCurve(doc, {1, 2});
    AddCurve(doc, {1, 3});
    line(doc, {5, 5}, {6, 6});
    doc.GetCurve(3)->section_id = 1;
    line(doc, {5, 1}, {6, 2});
    doc.GetCurve(4)->closed_loop_ids = {1};
    AddCurve(doc, {2, 3, 1});
    line(doc, {0, 3}, {10, 3});
    line(doc, {-20, 20}, {-5, 20});
    line(doc, {5, 20}, {5, 30});
    const std::string before = DumpModeller(doc);
    EXPECT_FALSE(doc.FilletLines(c.first, c.second, c.radius, c.step, 1, 0.0)) << c.name;
    EXPECT_EQ(DumpModeller(doc), before) << c.name;
    EXPECT_TRUE(doc.IsUndoEmpty()) << c.name;
    ASSERT_EQ(h.calls().size(), 1u) << c.name;
    EXPECT_EQ(h.calls().front().hook, c.hook) << c.name;
    EXPECT_EQ(h.calls().front().text, c.text) << c.name;
  }
}

TEST(ModelerExtendCurves, EachEndToItsOwnNearestSegment) {
  // Target arc (10,0), (0,10), (-10,0); the line (4,4)-(-3,3) has its nearer end (4,4)
  // 1.414 from the first segment (and 7.07 from the second), its other end 2.83 from the
  // second. (4,4) goes along the line to x + y = 10: (5.75, 4.25), a quarter of the first
  // segment's 6.01 of the target's 28.28 from its start.
  for (const bool split : {false, true}) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 10, 0);
    AddPoint(doc, 0, 10);
    AddPoint(doc, -10, 0);
    AddCurve(doc, {1, 2, 3});
    line(doc, {4, 4}, {-3, 3});
    AddPoint(doc, 6, 1);
    AddCurve(doc, {4, 6});  // shares the end that moves
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ExtendCurves(1, {2}, split); }));
    ExpectPointAt(doc, 4, {5.75, 4.25});
    ExpectPointAt(doc, 5, {-3, 3});
    // The other curve keeps its end where it was, on a copy.
    const std::vector<int>& other = doc.GetCurve(3)->point_ids;
    EXPECT_NE(other[0], 4);
    ExpectPointAt(doc, other[0], {4, 4});
    if (split) {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4}));
      EXPECT_EQ(doc.GetCurve(4)->point_ids, (std::vector<int>{4, 2, 3}));
    } else {
      EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4, 2, 3}));
    }
    EXPECT_EQ(h.texts("Print").front(), "Point [4] of the curve [2] is moved to (5.750, 4.250).");
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Extend 1 curve to curve [1]");
  }
  {
    // Both ends equally near, each to a different arm of the V (-10,10), (0,0), (10,10):
    // y = 5 meets x + y = 0 at (-5, 5) and y = x at (5, 5).
    Section_Modeler doc(0.001);
    AddPoint(doc, -10, 10);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 10, 10);
    AddCurve(doc, {1, 2, 3});
    line(doc, {-2, 5}, {2, 5});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ExtendCurves(1, {2}, false); }));
    ExpectPointAt(doc, 4, {-5, 5});
    ExpectPointAt(doc, 5, {5, 5});
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4, 2, 5, 3}));
  }
}

TEST(ModelerExtendCurves, MeetingPointAtASharpBendIsMarkedThere) {
  // Target hairpin (0,0), (10,0), (0,1). The end (9,3) of the line x = 9 is 29/sqrt(101) =
  // 2.886 from the second segment (x + 10y = 10) and 3 from the first: it moves to (9, 0.1),
  // 1.005 along the second segment. Seen from there the first segment's ends lie at a nearly
  // straight angle (cosine -0.994); the target once gained a vertex on the first segment at
  // (9.0006, 0), 0.1 away from the moved end, which it did not pass through.
  for (const bool split : {false, true}) {
    Section_Modeler doc(0.01);
    zyrtest::AddHairpin(doc);
    line(doc, {9, 5}, {9, 3});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ExtendCurves(1, {2}, split); }));
    ExpectPointAt(doc, 5, {9, 0.1});
    EXPECT_EQ(doc.points.size(), 5u);
    zyrtest::ExpectCurveTookPoint(doc, 1, {1, 2}, 5, {3}, 3, split);
  }
}

TEST(ModelerExtendCurves, ACurveFoldedBackOverTheCrossingIsExtended) {
  // The curve (2, 0.5), (7, 2.5), (-8, 0.55) has its nearer end (2, 0.5), which goes along
  // (7, 2.5)-(2, 0.5) to (0.75, 0) on the target y = 0. Its second segment passes 1.67 above
  // that crossing but sees it at a nearly straight angle (cosine -0.903): the crossing counted
  // as lying on the curve itself, and the curve was left as it was.
  Section_Modeler doc(0.001);
  line(doc, {-20, 0}, {20, 0});
  AddPoint(doc, 2, 0.5);
  AddPoint(doc, 7, 2.5);
  AddPoint(doc, -8, 0.55);
  AddCurve(doc, {3, 4, 5});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ExtendCurves(1, {2}, false); }));
  ExpectPointAt(doc, 3, {0.75, 0});
  ExpectPointAt(doc, 5, {-8, 0.55});
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3, 2}));
}

TEST(ModelerExtendCurves, EndReplacedByAnExistingPoint) {
  // The crossing (4, 0) is the point of a curve below the target: the end (4, 3) is replaced
  // by it. The old end goes only when no curve uses it any more.
  for (const bool shared : {false, true}) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    line(doc, {0, 0}, {10, 0});
    line(doc, {4, 0}, {4, -5});
    line(doc, {4, 3}, {4, 8});
    if (shared) {
      AddPoint(doc, 7, 3);
      AddCurve(doc, {5, 7});
    }
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ExtendCurves(1, {3}, false); }));
    EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{3, 6}));
    EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(h.texts("Print").front(), "Point [5] of the curve [3] is replaced by the point [3].");
    if (shared) {
      ASSERT_NE(doc.GetCurve(4), nullptr);
      EXPECT_EQ(doc.GetCurve(4)->point_ids, (std::vector<int>{5, 7}));
      ExpectPointAt(doc, 5, {4, 3});
    } else {
      EXPECT_EQ(doc.GetPoint(5), nullptr);
      EXPECT_TRUE(printed(h, "1 point is deleted."));
    }
  }
}

TEST(ModelerExtendCurves, CurveThatCrossesTheTargetStays) {
  Section_Modeler doc(0.001);
  line(doc, {0, 0}, {10, 0});
  line(doc, {4, -2}, {4, 5});
  const std::string before = DumpModeller(doc);
  EXPECT_TRUE(doc.ExtendCurves(1, {2}, true));
  EXPECT_EQ(DumpModeller(doc), before);
}

TEST(ModelerExtendCurves, ClosedCurveHasNoEndToExtend) {
  Section_Modeler doc(0.001);
  line(doc, {0, 0}, {10, 0});
  const int p = AddPoint(doc, 3, 2)->id, q = AddPoint(doc, 5, 2)->id, r = AddPoint(doc, 4, 4)->id;
  AddCurve(doc, {p, q, r, p});
  const std::string before = DumpModeller(doc);
  doc.ExtendCurves(1, {2}, true);
  EXPECT_EQ(DumpModeller(doc), before);
}

TEST(ModelerExtendCurves, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    int target;
    std::vector<int> ids;
    const char* hook;
  };
  // Curves: 1 the target, 2 a line to extend, 3 of a loop, 4 with a missing point.
  const Case cases[] = {
      {"missing target", 9, {2}, "InvalidCurveId"},
      {"missing curve after a good one", 1, {2, 9}, "InvalidCurveId"},
      {"missing point after a good one", 1, {2, 4}, "InvalidPointId"},
      {"only loop curves", 1, {3}, "Warning"},
  };
  for (const Case& c : cases) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    line(doc, {0, 0}, {10, 0});
    line(doc, {4, 3}, {4, 8});
    line(doc, {6, 3}, {6, 8});
    doc.GetCurve(3)->closed_loop_ids = {1};
    AddCurve(doc, {1, 99});
    const std::string before = DumpModeller(doc);
    EXPECT_FALSE(doc.ExtendCurves(c.target, c.ids, false)) << c.name;
    EXPECT_EQ(DumpModeller(doc), before) << c.name;
    EXPECT_TRUE(doc.IsUndoEmpty()) << c.name;
    ASSERT_FALSE(h.calls().empty()) << c.name;
    EXPECT_EQ(h.calls().front().hook, c.hook) << c.name;
  }
}

// Positions, sizes and angles that are no finite number are refused like missing or zero ones:
// stored, they would put NaN or inf points in the document.
TEST(ModelerFillet, NonFiniteInputRefused) {
  using namespace zyrtest::nonfinite;
  using D = Section_Modeler;
  const std::vector<zyrtest::ErrorRefusal> cases = {
      {"radius inf", [](D& d) { return d.FilletLines(1, 2, kInf, 10.0, 1, 0.0); },
       "Fillet radius should be greater than 0."},
      {"step inf", [](D& d) { return d.FilletLines(1, 2, 1.0, kInf, 1, 0.0); }, "Angle step should be greater than 0."},
  };
  zyrtest::ExpectErrorRefusals(cases);
}

TEST(ModelerFilletLines, SameArcInEveryUnitOfLength) {
  // The model of a fillet in millimetres (tolerance 0.001) and the same model in metres,
  // inches and micrometres, the tolerance scaled with it: a right-angle corner at the origin
  // filleted by radius r about the centre (r, r), and 60-degree lines meeting at the origin
  // (the arc sweeps 120 degrees about the centre on the bisector, r / sin 30 from the corner).
  // A sweep the step divides exactly is made of that many steps, in any unit.
  struct Case {
    double corner;  // degrees between the two lines
    double radius, step;
    size_t segments;
  };
  const Case cases[] = {{90, 10, 30, 3}, {90, 10, 15, 6}, {90, 10, 45, 2}, {90, 20, 10, 9},
                        {60, 10, 20, 6}, {60, 10, 40, 3}, {60, 20, 10, 12}};
  for (const double scale : {1.0, 1e-3, 1.0 / 25.4, 1e3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "scale " << scale << " corner " << c.corner << " radius " << c.radius
                                        << " step " << c.step);
      Section_Modeler doc(0.001 * scale);
      const double a = c.corner * kPi / 180;
      line(doc, {100 * scale, 0}, {0, 0});
      line(doc, {0, 0}, {100 * scale * std::cos(a), 100 * scale * std::sin(a)});
      const double r = c.radius * scale;
      ASSERT_TRUE(doc.FilletLines(1, 2, r, c.step, 1, 0.0));
      const Curve* fillet = doc.GetCurve(3);
      ASSERT_NE(fillet, nullptr);
      EXPECT_EQ(fillet->point_ids.size(), c.segments + 1);
      const double h = r / std::sin(a / 2);
      const XY centre = {h * std::cos(a / 2), h * std::sin(a / 2)};
      for (const int p : fillet->point_ids) EXPECT_NEAR(Distance(PointAt(doc, p), centre), r, 1e-9 * scale);
    }
  }
}

TEST(ModelerFilletLines, RadiiBelowAMillimetreInMetres) {
  // A model in metres (tolerance 1e-6) with plates 0.1 long and fillets of 0.2 to 0.7 mm: the
  // arc sweeps 90 (or 120) degrees about the centre on the bisector, as in millimetres.
  struct Case {
    double corner, radius, step;
    size_t segments;
  };
  const Case cases[] = {{90, 0.0007, 30, 3}, {90, 0.0005, 30, 3}, {90, 0.0002, 45, 2}, {60, 0.0004, 10, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "corner " << c.corner << " radius " << c.radius);
    Section_Modeler doc(1e-6);
    const double a = c.corner * kPi / 180;
    line(doc, {0.1, 0}, {0, 0});
    line(doc, {0, 0}, {0.1 * std::cos(a), 0.1 * std::sin(a)});
    ASSERT_TRUE(doc.FilletLines(1, 2, c.radius, c.step, 1, 0.0));
    const Curve* fillet = doc.GetCurve(3);
    ASSERT_NE(fillet, nullptr);
    EXPECT_EQ(fillet->point_ids.size(), c.segments + 1);
    const double h = c.radius / std::sin(a / 2);
    const XY centre = {h * std::cos(a / 2), h * std::sin(a / 2)};
    for (const int p : fillet->point_ids) EXPECT_NEAR(Distance(PointAt(doc, p), centre), c.radius, 1e-12);
  }
}
