// Circles and arcs: point positions against r cos, r sin worked out here (also in a rotated,
// shifted UCS), division counts, id order, the two- and three-point forms, snapping of close
// positions, the refusals and the journal round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddPoint;
using zyrtest::DumpModeller;

namespace {

const double kPi = std::acos(-1.0);

// The global position of angle `deg` on a circle given in the UCS, worked out here.
void onCircle(const UCS& u, const double c[2], double r, double deg, double g[2]) {
  const double local[2] = {c[0] + r * std::cos(deg * kPi / 180.0), c[1] + r * std::sin(deg * kPi / 180.0)};
  zyrtest::UcsToGlobal(u, local, g);
}

void expectAt(const Section_Modeler& doc, int pointId, const double g[2], const char* what) {
  const Point* p = doc.GetPoint(pointId);
  ASSERT_NE(p, nullptr) << what;
  EXPECT_NEAR(p->x, g[0], 1e-9) << what;
  EXPECT_NEAR(p->y, g[1], 1e-9) << what;
}

}  // namespace

TEST(ModelerCircle, PointsAtEqualStepsInEveryUcs) {
  struct Case {
    double step, start;
    int n;
  } cases[] = {{90, 0, 4}, {100, 10, 3}, {120, -45, 3}, {7.5, 33, 48}, {50, 200, 7}};
  for (const bool rotated : {false, true}) {
    for (const Case& t : cases) {
      zyrtest::RecordingMessageHandler rec;
      Section_Modeler doc(0.001, rec);
      if (rotated) doc.SetCurrentUCS(zyrtest::AddUCS(doc, 12.5, -4, 37));
      const UCS& u = *doc.GetCurrentUCS();
      const double c[2] = {3, -2};
      EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateCircle(c, 2.5, t.step, 2, 0.1, t.start); }));
      // The curve id is drawn before the circle's points.
      const Curve* curve = doc.GetCurve(1);
      ASSERT_NE(curve, nullptr);
      ASSERT_EQ(curve->point_ids.size(), size_t(t.n + 1)) << "step " << t.step;
      EXPECT_EQ(curve->point_ids.front(), curve->point_ids.back());
      for (int i = 0; i < t.n; ++i) {
        EXPECT_EQ(curve->point_ids[size_t(i)], i + 1);
        double g[2];
        onCircle(u, c, 2.5, t.start + 360.0 / t.n * i, g);
        expectAt(doc, i + 1, g, "circle point");
      }
      EXPECT_EQ(curve->alignment, 2);
      EXPECT_EQ(curve->width, 0.1);
      EXPECT_EQ(doc.selected_curves, std::vector<int>{1});
      EXPECT_EQ(doc.selected_points.size(), size_t(t.n));
      EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new curve (circle) [1]");
      EXPECT_EQ(rec.texts("Print").front(), "New curve (circle) [1] is created with a radius 2.500.");
    }
  }
}

// A step of a whole fraction of a turn, worked out by the host as 360.0 / k, rounds a hair above
// it for some k (169, 237, 255, 338, 471 among them): the plain quotient 360 / step fell short of
// k and the circle and the ellipse got k - 1 points. They get k now; a step really larger than
// the fraction (by a millionth) still gives k - 1.
TEST(ModelerCircle, AStepOfAWholeFractionOfATurnGetsAllItsPoints) {
  for (const int k : {4, 169, 237, 255, 338, 471}) {
    for (const double over : {1.0, 1.0 + 1e-6}) {
      SCOPED_TRACE(testing::Message() << "360 / " << k << " x " << over);
      const double step = 360.0 / k * over;
      const int want = over == 1.0 ? k : k - 1;
      Section_Modeler doc(0.001);
      const double c[2] = {3, -2};
      ASSERT_TRUE(doc.CreateCircle(c, 100, step, 0, 0, 0));
      EXPECT_EQ(doc.GetCurve(1)->point_ids.size(), size_t(want + 1));
      ASSERT_TRUE(doc.CreateEllipse(c, 100, 60, step, 0, 0));
      EXPECT_EQ(doc.GetCurve(2)->point_ids.size(), size_t(want + 1));
    }
  }
}

TEST(ModelerCircle, ClosePositionsEnterEachPointOnceAndCloseOnce) {
  // Step 1 on a radius of 1 with a tolerance of 0.1: neighbouring positions snap to the
  // point made a few steps before. Mended: the last positions snapped back to the first point
  // and the closing id came on top, [.., a, a].
  Section_Modeler doc(0.1);
  const double c[2] = {0, 0};
  ASSERT_TRUE(doc.CreateCircle(c, 1.0, 1.0, 1, 0, 0));
  const std::vector<int>& ids = doc.GetCurve(1)->point_ids;
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(ids.front(), ids.back());
  for (size_t i = 1; i < ids.size(); ++i) EXPECT_NE(ids[i], ids[i - 1]) << "at " << i;
  // Every point made lies on the circle, and they run in order.
  for (size_t i = 0; i + 1 < ids.size(); ++i) {
    const Point* p = doc.GetPoint(ids[i]);
    EXPECT_NEAR(std::hypot(p->x, p->y), 1.0, 1e-12);
    EXPECT_EQ(ids[i], int(i) + 1);
  }
}

TEST(ModelerCircle, SnapsToExistingPoints) {
  Section_Modeler doc(0.01);
  AddPoint(doc, 1.004, 0);   // near angle 0
  AddPoint(doc, 50, 50);
  doc.SelectPoints({2}, true);
  const double c[2] = {0, 0};
  ASSERT_TRUE(doc.CreateCircle(c, 1.0, 90.0, 1, 0, 0));
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3, 4, 5, 1}));
  EXPECT_EQ(doc.selected_points, (std::vector<int>{3, 4, 5}));
}

TEST(ModelerCircle, ByTwoPoints) {
  Section_Modeler doc(0.001);
  const double p1[2] = {1, 0}, p2[2] = {-1, 0};
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateCircleBy2Points(p1, p2, 90.0, 1, 0); }));
  const std::vector<int>& ids = doc.GetCurve(1)->point_ids;
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_NEAR(doc.GetPoint(ids[0])->x, 1.0, 1e-12);
  EXPECT_NEAR(doc.GetPoint(ids[2])->x, -1.0, 1e-12);
  EXPECT_NEAR(doc.GetPoint(ids[2])->y, 0.0, 1e-12);

  // A diameter at an angle starts at p1.
  const double q1[2] = {5, 5}, q2[2] = {3, 1};
  ASSERT_TRUE(doc.CreateCircleBy2Points(q1, q2, 60.0, 1, 0));
  const Curve* c = doc.GetCurve(2);
  EXPECT_NEAR(doc.GetPoint(c->point_ids[0])->x, 5.0, 1e-12);
  EXPECT_NEAR(doc.GetPoint(c->point_ids[0])->y, 5.0, 1e-12);
  EXPECT_NEAR(doc.GetPoint(c->point_ids[3])->x, 3.0, 1e-12);
  EXPECT_NEAR(doc.GetPoint(c->point_ids[3])->y, 1.0, 1e-12);
}

// A diameter a fraction of a degree off the x axis: the circle starts on p1 itself.
TEST(ModelerCircle, ByTwoPointsStartsOnP1NearTheAxis) {
  for (const double dy : {0.5, -0.5}) {
    Section_Modeler doc(0.001);
    const double p1[2] = {1000, dy}, p2[2] = {-1000, -dy};
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateCircleBy2Points(p1, p2, 90.0, 1, 0); }));
    const std::vector<int>& ids = doc.GetCurve(1)->point_ids;
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_NEAR(doc.GetPoint(ids[0])->x, 1000.0, 1e-9);
    EXPECT_NEAR(doc.GetPoint(ids[0])->y, dy, 1e-9);
    EXPECT_NEAR(doc.GetPoint(ids[2])->x, -1000.0, 1e-9);
    EXPECT_NEAR(doc.GetPoint(ids[2])->y, -dy, 1e-9);
  }
}

TEST(ModelerCircle, ByThreePoints) {
  Section_Modeler doc(0.001);
  const double a[2] = {1, 0}, b[2] = {0, 1}, c[2] = {-1, 0};
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateCircleBy3Points(a, b, c, 90.0, 1, 0); }));
  const std::vector<int>& ids = doc.GetCurve(1)->point_ids;
  ASSERT_EQ(ids.size(), 5u);
  const double expect[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int i = 0; i < 4; ++i) expectAt(doc, ids[size_t(i)], expect[i], "unit circle");

  // Three points of the circle about (3, -2) of radius 5, in a rotated, shifted UCS: the
  // first point lies on the UCS x direction from the centre.
  const int u = zyrtest::AddUCS(doc, 1, 1, -20);
  doc.SetCurrentUCS(u);
  const double centre[2] = {3, -2};
  double p[3][2];
  const double at[3] = {10, 130, 250};
  for (int i = 0; i < 3; ++i) {
    p[i][0] = centre[0] + 5 * std::cos(at[i] * kPi / 180);
    p[i][1] = centre[1] + 5 * std::sin(at[i] * kPi / 180);
  }
  ASSERT_TRUE(doc.CreateCircleBy3Points(p[0], p[1], p[2], 45.0, 1, 0));
  const Curve* curve = doc.GetCurve(2);
  ASSERT_EQ(curve->point_ids.size(), 9u);
  for (int i = 0; i < 8; ++i) {
    double g[2];
    onCircle(*doc.GetUCS(u), centre, 5.0, 45.0 * i, g);
    expectAt(doc, curve->point_ids[size_t(i)], g, "circle through three points");
  }
}

// Three points of a unit circle far from the origin (offsets (0.6, 0.8), (-1, 0), (0.8, -0.6)
// from the centre): the circle is the one worked by hand, whatever the distance. Worked with
// the squares of the coordinates, the radius about (1234, 5678) came out 0.9974 and about
// (20000, -30000) 4.78.
TEST(ModelerCircle, ByThreePointsFarFromTheOrigin) {
  const double centres[][2] = {{1234, 5678}, {20000, -30000}, {-1e5, 4e5}};
  for (const auto& c : centres) {
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    const double p1[2] = {c[0] + 0.6, c[1] + 0.8}, p2[2] = {c[0] - 1, c[1]}, p3[2] = {c[0] + 0.8, c[1] - 0.6};
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateCircleBy3Points(p1, p2, p3, 90.0, 1, 0); }))
        << c[0];
    EXPECT_EQ(rec.texts("Print").front(), "New curve (circle) [1] is created with a radius 1.000.") << c[0];
    const std::vector<int>& ids = doc.GetCurve(1)->point_ids;
    ASSERT_EQ(ids.size(), 5u) << c[0];
    const double expect[4][2] = {{c[0] + 1, c[1]}, {c[0], c[1] + 1}, {c[0] - 1, c[1]}, {c[0], c[1] - 1}};
    for (int i = 0; i < 4; ++i) expectAt(doc, ids[size_t(i)], expect[i], "far unit circle");
  }
}

TEST(ModelerCircle, Refusals) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.5, rec);
  const double c[2] = {0, 0};
  ASSERT_TRUE(doc.CreateCircle(c, 3.0, 90, 1, 0, 0));
  ASSERT_TRUE(doc.Undo(false));
  // Two points just off the centre (1, 1): each lies within the tolerance of nearly half of
  // the circle of radius 0.5 about it.
  AddPoint(doc, 1.01, 1);
  AddPoint(doc, 0.99, 1);
  const std::string before = DumpModeller(doc);
  const int nextPoint = doc.next_point_id, nextCurve = doc.next_curve_id;
  const std::string pre = "Cannot create a new curve (circle).\n\n";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double p1[2] = {1, 1}, p2[2] = {3, 1}, p3[2] = {1, 4}, h[2] = {5, 1}, v[2] = {1, 7};
  const double near3[2] = {1.1, 1}, near4[2] = {1.2, 1.1};
  struct Case {
    std::function<bool()> run;
    std::string text;
  } cases[] = {
      {[&] { return doc.CreateCircle(c, 0.0, 90, 1, 0, 0); }, "Radius should be greater than 0."},
      {[&] { return doc.CreateCircle(c, nan, 90, 1, 0, 0); }, "Radius should be greater than 0."},
      {[&] { return doc.CreateCircle(c, 0.4, 90, 1, 0, 0); }, "Radius is too small. It is less than the tolerance."},
      // Mended: steps giving fewer than three distinct points ([a, a] and [a, b, a]) and
      // steps outside (0, 360] (no point at all).
      {[&] { return doc.CreateCircle(c, 2.0, 360, 1, 0, 0); }, "The circle comes to fewer than three distinct points."},
      {[&] { return doc.CreateCircle(c, 2.0, 180, 1, 0, 0); }, "The circle comes to fewer than three distinct points."},
      {[&] { return doc.CreateCircle(c, 2.0, 150, 1, 0, 0); }, "The circle comes to fewer than three distinct points."},
      {[&] { return doc.CreateCircle(c, 2.0, 0, 1, 0, 0); }, "Angle step should be greater than 0 and at most 360."},
      {[&] { return doc.CreateCircle(c, 2.0, -30, 1, 0, 0); }, "Angle step should be greater than 0 and at most 360."},
      {[&] { return doc.CreateCircle(c, 2.0, 400, 1, 0, 0); }, "Angle step should be greater than 0 and at most 360."},
      {[&] { return doc.CreateCircle(c, 2.0, 361, 1, 0, 0); }, "Angle step should be greater than 0 and at most 360."},
      {[&] { return doc.CreateCircle(c, 2.0, nan, 1, 0, 0); }, "Angle step should be greater than 0 and at most 360."},
      {[&] { return doc.CreateCircle(c, 2.0, 1e-300, 1, 0, 0); }, "Angle step is too small."},
      // The positions at 45, 135, 225 and 315 degrees resolve to [a, b, b, a].
      {[&] { return doc.CreateCircle(p1, 0.5, 90, 1, 0, 45); }, "The circle comes to fewer than three distinct points."},
      {[&] { return doc.CreateCircleBy2Points(p1, p1, 90, 1, 0); }, "Point 1 and 2 are identical."},
      {[&] { return doc.CreateCircleBy2Points(p1, near3, 90, 1, 0); }, "Radius is too small. It is less than the tolerance."},
      {[&] { return doc.CreateCircleBy2Points(p1, p2, 0, 1, 0); }, "Angle step should be greater than 0 and at most 360."},
      {[&] { return doc.CreateCircleBy3Points(p1, p1, p3, 90, 1, 0); }, "Point 1 and 2 are identical."},
      {[&] { return doc.CreateCircleBy3Points(p1, p2, p1, 90, 1, 0); }, "Point 1 and 3 are identical."},
      {[&] { return doc.CreateCircleBy3Points(p1, p2, p2, 90, 1, 0); }, "Point 2 and 3 are identical."},
      // On a horizontal and a vertical line the distance from the line is 0: collinear.
      {[&] { return doc.CreateCircleBy3Points(p1, p2, h, 90, 1, 0); }, "Given three points are collinear."},
      {[&] { return doc.CreateCircleBy3Points(p1, p3, v, 90, 1, 0); }, "Given three points are collinear."},
      {[&] { return doc.CreateCircleBy3Points(p1, near3, near4, 90, 1, 0); }, "Radius.is less than the tolerance"},
  };
  for (const Case& t : cases) {
    rec.clear();
    EXPECT_FALSE(t.run()) << t.text;
    EXPECT_EQ(rec.texts("Error"), std::vector<std::string>{pre + t.text});
    EXPECT_EQ(DumpModeller(doc), before) << t.text;
    EXPECT_EQ(doc.redo_count, 1) << t.text;
    EXPECT_EQ(doc.undo_count, 0) << t.text;
    EXPECT_EQ(doc.next_point_id, nextPoint) << t.text;
    EXPECT_EQ(doc.next_curve_id, nextCurve) << t.text;
  }
}

TEST(ModelerArc, PointsFromStartToEnd) {
  struct Case {
    double angle, step, start;
    int n;
  } cases[] = {{90, 30, 0, 3}, {-90, 30, 45, 3}, {90, 40, 0, 2}, {90, 90, 10, 1}, {270, 100, -30, 2}, {-359, 7, 5, 51}};
  for (const bool rotated : {false, true}) {
    for (const Case& t : cases) {
      zyrtest::RecordingMessageHandler rec;
      Section_Modeler doc(0.001, rec);
      if (rotated) doc.SetCurrentUCS(zyrtest::AddUCS(doc, -6, 2, 200));
      const UCS& u = *doc.GetCurrentUCS();
      const double c[2] = {-1, 4};
      EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateArc(c, 1.75, t.angle, t.step, 1, 0, t.start); }));
      const Curve* curve = doc.GetCurve(1);
      ASSERT_NE(curve, nullptr);
      ASSERT_EQ(curve->point_ids.size(), size_t(t.n + 1)) << "angle " << t.angle << " step " << t.step;
      for (int i = 0; i <= t.n; ++i) {
        EXPECT_EQ(curve->point_ids[size_t(i)], i + 1);
        double g[2];
        onCircle(u, c, 1.75, t.start + t.angle / t.n * i, g);
        expectAt(doc, i + 1, g, "arc point");
      }
      EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new curve (arc) [1]");
      char line[200];
      std::snprintf(line, sizeof line, "New curve (arc) [1] is created with a radius 1.750 and an angle %.2f degree..",
                    t.angle);
      EXPECT_EQ(rec.texts("Print").front(), line);
    }
  }
}

TEST(ModelerArc, FullTurnClosesOnItsFirstPoint) {
  Section_Modeler doc(0.001);
  const double c[2] = {0, 0};
  ASSERT_TRUE(doc.CreateArc(c, 1.0, 360, 90, 1, 0, 0));
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2, 3, 4, 1}));
}

TEST(ModelerArc, Refusals) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.5, rec);
  const std::string before = DumpModeller(doc);
  const std::string pre = "Cannot create a new curve (arc).\n\n";
  const double c[2] = {0, 0};
  struct Case {
    double radius, angle, step;
    std::string text;
  } cases[] = {
      {0.0, 90, 10, "Radius should be greater than 0."},
      {0.3, 90, 10, "Radius is too small. It is less than the tolerance."},
      {2.0, 0.0, 10, "Angle cannot be 0."},
      {2.0, 30, 40, "Angle step is greater than angle."},
      // Mended: sweeps past a full turn, steps that are not positive, arcs of one point.
      {2.0, 400, 10, "Angle cannot be greater than 360 degrees."},
      {2.0, -361, 10, "Angle cannot be greater than 360 degrees."},
      {2.0, 90, 0, "Angle step should be greater than 0."},
      {2.0, 90, -10, "Angle step should be greater than 0."},
      {2.0, 90, 1e-300, "Angle step is too small."},
      {0.6, 10, 5, "The arc comes to fewer than two distinct points."},
  };
  for (const Case& t : cases) {
    rec.clear();
    EXPECT_FALSE(doc.CreateArc(c, t.radius, t.angle, t.step, 1, 0, 0)) << t.text;
    EXPECT_EQ(rec.texts("Error"), std::vector<std::string>{pre + t.text});
    EXPECT_EQ(DumpModeller(doc), before);
    EXPECT_EQ(doc.undo_count, 0);
    EXPECT_EQ(doc.next_point_id, 1);
    EXPECT_EQ(doc.next_curve_id, 1);
  }
}

// Positions, sizes and angles that are no finite number are refused like missing or zero ones:
// stored, they would put NaN or inf points in the document.
TEST(ModelerCircleCommands, NonFiniteInputRefused) {
  using namespace zyrtest::nonfinite;
  using D = Section_Modeler;
  const std::vector<zyrtest::ErrorRefusal> cases = {
      {"circle centre NaN", [](D& d) { return d.CreateCircle(nanX, 1.0, 30.0, 1, 0.0, 0.0); },
       "Cannot create a new curve (circle).\n\nA position is missing."},
      {"circle radius inf", [](D& d) { return d.CreateCircle(p, kInf, 30.0, 1, 0.0, 0.0); },
       "Cannot create a new curve (circle).\n\nRadius should be greater than 0."},
      {"circle by 2 points, inf", [](D& d) { return d.CreateCircleBy2Points(p, infY, 30.0, 1, 0.0); },
       "Cannot create a new curve (circle).\n\nA position is missing."},
      {"circle by 3 points, NaN", [](D& d) { return d.CreateCircleBy3Points(p, q, nanX, 30.0, 1, 0.0); },
       "Cannot create a new curve (circle).\n\nA position is missing."},
      {"arc centre inf", [](D& d) { return d.CreateArc(infY, 1.0, 90.0, 30.0, 1, 0.0, 0.0); },
       "Cannot create a new curve (arc).\n\nA position is missing."},
      {"arc radius inf", [](D& d) { return d.CreateArc(p, kInf, 90.0, 30.0, 1, 0.0, 0.0); },
       "Cannot create a new curve (arc).\n\nRadius should be greater than 0."},
      {"arc angle NaN", [](D& d) { return d.CreateArc(p, 1.0, kNaN, 30.0, 1, 0.0, 0.0); },
       "Cannot create a new curve (arc).\n\nAngle cannot be greater than 360 degrees."},
      // The start angle places every point: NaN, inf and one too large for its radians made a
      // curve of NaN points.
      {"circle start angle NaN", [](D& d) { return d.CreateCircle(p, 1.0, 30.0, 1, 0.0, kNaN); },
       "Cannot create a new curve (circle).\n\nA position is missing."},
      {"circle start angle inf", [](D& d) { return d.CreateCircle(p, 1.0, 30.0, 1, 0.0, kInf); },
       "Cannot create a new curve (circle).\n\nA position is missing."},
      {"circle start angle 1e308", [](D& d) { return d.CreateCircle(p, 1.0, 30.0, 1, 0.0, 1e308); },
       "Cannot create a new curve (circle).\n\nA position is missing."},
      {"arc start angle -inf", [](D& d) { return d.CreateArc(p, 1.0, 90.0, 30.0, 1, 0.0, -kInf); },
       "Cannot create a new curve (arc).\n\nA position is missing."},
      {"arc start angle NaN", [](D& d) { return d.CreateArc(p, 1.0, 90.0, 30.0, 1, 0.0, kNaN); },
       "Cannot create a new curve (arc).\n\nA position is missing."},
      // Centre and radius finite, their sum past the largest double.
      {"circle over the largest double", [](D& d) {
         const double c[2] = {1e308, 0.0};
         return d.CreateCircle(c, 1e308, 90.0, 1, 0.0, 0.0);
       },
       "Cannot create a new curve (circle).\n\nA position is missing."},
  };
  zyrtest::ExpectErrorRefusals(cases);
}
