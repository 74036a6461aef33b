// Modeller commands given sizes exactly at their limits (the tolerance, 1e-6 and the material
// bounds) and one step either side. The tolerance 0.3125 and the 3-4-5 vector (0.1875, 0.25)
// are exact in binary, so a computed distance equals the tolerance to the last bit; the limit
// itself passes every command, and the next double below it is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::RecordingMessageHandler;
using zyrtest::RefusedUnchanged;

namespace {

constexpr double kTol = 0.3125;
// A vector of length exactly kTol off the axes.
constexpr double kDiagX = 0.1875, kDiagY = 0.25;

double below(double v) { return std::nextafter(v, 0.0); }
double above(double v) { return std::nextafter(v, 2.0 * v + 1.0); }

struct TolDoc {
  RecordingMessageHandler h;
  Section_Modeler doc{kTol, h};
};

// A command run with its size at the limit and just below it.
struct LimitCase {
  const char* label;
  std::function<bool(Section_Modeler&, double)> run;  // the size to try
  double limit;
  const char* refusal;  // the Error text just below the limit
};

}  // namespace

TEST(ModellerTolLimit, ExactDistancesOfTheSetUp) {
  // The set-up is exact: the diagonal's length is the tolerance to the last bit.
  const double o[2] = {0.0, 0.0}, d[2] = {kDiagX, kDiagY};
  std::printf("tolerance %.17g, diagonal %.17g, norm %.17g\n", kTol, math_lib::distance_2d(o, d),
              math_lib::norm_2d(kDiagX, kDiagY));
  EXPECT_EQ(math_lib::distance_2d(o, d), kTol);
  EXPECT_EQ(math_lib::norm_2d(kDiagX, kDiagY), kTol);
  EXPECT_EQ(math_lib::norm_2d(below(kTol), 0.0), below(kTol));
}

TEST(ModellerTolLimit, CurveSizesAtTheTolerancePass) {
  const std::vector<LimitCase> cases = {
      {"line", [](Section_Modeler& d, double s) {
         const double p1[2] = {0.0, 0.0}, p2[2] = {s, 0.0};
         return d.CreateLine(p1, p2, 1, 0.0);
       },
       kTol, "Cannot create a new curve (line).\n\nPoint 1 and 2 are identical."},
      {"line by length", [](Section_Modeler& d, double s) {
         const double p1[2] = {0.0, 0.0};
         return d.CreateLineByLengthAndAngle(p1, s, 30.0, 1, 0.0);
       },
       kTol, "Cannot create a new curve (line).\n\nRadius is too small. It is less than the tolerance."},
      {"rectangle width", [](Section_Modeler& d, double s) {
         const double c1[2] = {0.0, 0.0}, c2[2] = {s, 1.0};
         return d.CreateRectangle(c1, c2, 1, 0.0);
       },
       kTol, "Cannot create a new curve (rectangle).\n\nWidth is less than the tolerance."},
      {"rectangle height", [](Section_Modeler& d, double s) {
         const double c1[2] = {0.0, 0.0}, c2[2] = {1.0, s};
         return d.CreateRectangle(c1, c2, 1, 0.0);
       },
       kTol, "Cannot create a new curve (rectangle).\n\nHeight is less than the tolerance."},
      {"circle", [](Section_Modeler& d, double s) {
         const double c[2] = {0.0, 0.0};
         return d.CreateCircle(c, s, 90.0, 1, 0.0, 0.0);
       },
       kTol, "Cannot create a new curve (circle).\n\nRadius is too small. It is less than the tolerance."},
      {"circle by two points", [](Section_Modeler& d, double s) {
         const double p1[2] = {-s, 0.0}, p2[2] = {s, 0.0};
         return d.CreateCircleBy2Points(p1, p2, 90.0, 1, 0.0);
       },
       kTol, "Cannot create a new curve (circle).\n\nRadius is too small. It is less than the tolerance."},
      {"arc", [](Section_Modeler& d, double s) {
         const double c[2] = {0.0, 0.0};
         return d.CreateArc(c, s, 90.0, 45.0, 1, 0.0, 0.0);
       },
       kTol, "Cannot create a new curve (arc).\n\nRadius is too small. It is less than the tolerance."},
      {"ellipse x-radius", [](Section_Modeler& d, double s) {
         const double c[2] = {0.0, 0.0};
         return d.CreateEllipse(c, s, 1.0, 90.0, 1, 0.0);
       },
       kTol, "Cannot create a new curve (ellipse).\n\nx-radius is too small. It is less than the tolerance."},
      {"ellipse y-radius", [](Section_Modeler& d, double s) {
         const double c[2] = {0.0, 0.0};
         return d.CreateEllipse(c, 1.0, s, 90.0, 1, 0.0);
       },
       kTol, "Cannot create a new curve (ellipse).\n\ny-radius is too small. It is less than the tolerance."},
      // The third point lies the size above the horizontal line through the first two.
      {"quadratic off its chord", [](Section_Modeler& d, double s) {
         const double p1[2] = {0.0, 0.0}, p2[2] = {1.0, 0.0}, p3[2] = {3.0, s};
         return d.CreateQuadraticCurve(p1, p2, p3, 1, 0.0);
       },
       kTol, "Cannot create a new curve (quadratic curve).\n\nGiven three points are collinear."},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.label);
    {
      TolDoc t;
      EXPECT_TRUE(c.run(t.doc, c.limit)) << (t.h.texts("Error").empty() ? "" : t.h.texts("Error")[0]);
      EXPECT_FALSE(t.doc.curves.empty());
    }
    {
      TolDoc t;
      EXPECT_TRUE(RefusedUnchanged(t.doc, [&] { return c.run(t.doc, below(c.limit)); }));
      EXPECT_EQ(t.h.texts("Error"), std::vector<std::string>{c.refusal});
    }
  }
}

TEST(ModellerTolLimit, ArcCentreDistancesDifferingByTheTolerancePass) {
  // Start 1 from the centre, end 1 + tolerance: accepted with radius 1; one step farther, the
  // distances differ by more than the tolerance.
  const double centre[2] = {0.0, 0.0}, start[2] = {1.0, 0.0};
  const double atLimit[2] = {0.0, 1.0 + kTol}, past[2] = {0.0, above(1.0 + kTol)};
  std::printf("end distances %.17g and %.17g\n", atLimit[1], past[1]);
  {
    TolDoc t;
    EXPECT_TRUE(t.doc.CreateArcByCenterPoints(centre, start, atLimit, 45.0, 1, 0.0));
    ASSERT_EQ(t.doc.curves.size(), 1u);
    const Curve* arc = t.doc.curves.begin()->second;
    const Point* last = t.doc.GetPoint(arc->point_ids.back());
    EXPECT_NEAR(last->x, 0.0, 1e-15);
    EXPECT_NEAR(last->y, 1.0, 1e-15);
  }
  {
    TolDoc t;
    EXPECT_TRUE(RefusedUnchanged(t.doc, [&] { return t.doc.CreateArcByCenterPoints(centre, start, past, 45.0, 1, 0.0); }));
    ASSERT_EQ(t.h.texts("Error").size(), 1u);
    EXPECT_NE(t.h.texts("Error")[0].find("are different."), std::string::npos);
  }
}

TEST(ModellerTolLimit, PointSearchIsStrictAtTheToleranceOffTheAxes) {
  TolDoc t;
  const int p = AddPoint(t.doc, 0.0, 0.0)->id;
  const double onCircle[2] = {kDiagX, kDiagY};
  EXPECT_EQ(t.doc.FindPointAt(onCircle), 0);
  // One step below on both axes: the computed distance is the double just below the tolerance
  // (one axis alone rounds back to it).
  const double inside[2] = {below(kDiagX), below(kDiagY)};
  std::printf("inside at %.17g\n", math_lib::distance_2d(inside[0], inside[1], 0.0, 0.0));
  ASSERT_EQ(math_lib::distance_2d(inside[0], inside[1], 0.0, 0.0), below(kTol));
  EXPECT_EQ(t.doc.FindPointAt(inside), p);
  // A line from the point to the circle's position makes its own second point.
  EXPECT_EQ(t.doc.AddLine(0.0, 0.0, onCircle[0], onCircle[1]), 1);
  EXPECT_EQ(t.doc.points.size(), 2u);
  EXPECT_EQ(t.doc.AddLine(0.0, 0.0, inside[0], inside[1]), -1);
}

TEST(ModellerTolLimit, TranslationsByTheTolerancePass) {
  using Move = std::function<bool(Section_Modeler&, double, double)>;
  const std::vector<std::pair<const char*, Move>> moves = {
      {"points", [](Section_Modeler& d, double dx, double dy) { return d.TranslatePoints({1}, dx, dy); }},
      {"copied points",
       [](Section_Modeler& d, double dx, double dy) { return d.TranslateCopyPoints({1}, dx, dy, 1, false, 1, 0.0); }},
      {"curves", [](Section_Modeler& d, double dx, double dy) { return d.TranslateCurves({1}, dx, dy); }},
      {"copied curves",
       [](Section_Modeler& d, double dx, double dy) { return d.TranslateCopyCurves({1}, dx, dy, 1, false, 1, 0.0); }},
  };
  for (const auto& entry : moves) {
    SCOPED_TRACE(entry.first);
    const Move& move = entry.second;
    for (const bool diagonal : {false, true}) {
      TolDoc t;
      AddPoint(t.doc, 0.0, 0.0);
      AddPoint(t.doc, 5.0, 0.0);
      AddCurve(t.doc, {1, 2});
      EXPECT_TRUE(diagonal ? move(t.doc, kDiagX, kDiagY) : move(t.doc, 0.0, kTol));
    }
    TolDoc t;
    AddPoint(t.doc, 0.0, 0.0);
    AddPoint(t.doc, 5.0, 0.0);
    AddCurve(t.doc, {1, 2});
    EXPECT_TRUE(RefusedUnchanged(t.doc, [&] { return move(t.doc, 0.0, below(kTol)); }));
    EXPECT_EQ(t.h.texts("Error"), std::vector<std::string>{"Interval is too small. It is less than the tolerance."});
  }
}

TEST(ModellerTolLimit, MaterialBoundsPass) {
  struct Case {
    double modulus, ratio;
    bool accepted;
  };
  const Case cases[] = {
      {1e-6, 0.3, true},          {below(1e-6), 0.3, false}, {1.0, 1e-6, true},
      {1.0, below(1e-6), false},  {1.0, 0.499999, true},     {1.0, above(0.499999), false},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "modulus " << c.modulus << ", ratio " << c.ratio);
    TolDoc t;
    ++id;
    if (c.accepted) {
      EXPECT_TRUE(t.doc.CreateMaterial(id, "M", c.modulus, c.ratio));
      ASSERT_NE(t.doc.GetMaterial(id), nullptr);
    } else {
      EXPECT_TRUE(RefusedUnchanged(t.doc, [&] { return t.doc.CreateMaterial(id, "M", c.modulus, c.ratio); }));
    }
  }
}

TEST(ModellerTolLimit, PointsExactlyAToleranceApartDoNotMerge) {
  for (const bool diagonal : {false, true}) {
    SCOPED_TRACE(diagonal ? "diagonal" : "along x");
    TolDoc t;
    AddPoint(t.doc, 0.0, 0.0);
    AddPoint(t.doc, diagonal ? kDiagX : kTol, diagonal ? kDiagY : 0.0);
    const double zero[2] = {0.0, 0.0};
    EXPECT_TRUE(t.doc.EqualizePointsInTolerance({1, 2}, kTol, false, zero, true, true, true));
    EXPECT_EQ(t.doc.points.size(), 2u);
    EXPECT_EQ(t.h.texts("Print"), std::vector<std::string>{
                                      "No point exists within the snowball tolerance with other points in the "
                                      "selected group."});
  }
  TolDoc t;
  AddPoint(t.doc, 0.0, 0.0);
  AddPoint(t.doc, below(kDiagX), below(kDiagY));
  const double zero[2] = {0.0, 0.0};
  EXPECT_TRUE(t.doc.EqualizePointsInTolerance({1, 2}, kTol, false, zero, true, false, true));
  EXPECT_EQ(t.doc.points.size(), 1u);
}

namespace {

// The four sides of the rectangle (0, 0)-(w, h) as line curves 1 to 4 over points 1 to 4.
std::vector<int> RectangleSides(Section_Modeler& doc, double w, double h) {
  const int p1 = AddPoint(doc, 0.0, 0.0)->id, p2 = AddPoint(doc, w, 0.0)->id;
  const int p3 = AddPoint(doc, w, h)->id, p4 = AddPoint(doc, 0.0, h)->id;
  return {AddCurve(doc, {p1, p2})->id, AddCurve(doc, {p2, p3})->id, AddCurve(doc, {p3, p4})->id,
          AddCurve(doc, {p4, p1})->id};
}

}  // namespace

TEST(ModellerTolLimit, PlaneSectionOfACurveTwiceTheToleranceAndZeroLongPasses) {
  // A curve whose half length equals the tolerance plus 1e-6 is long enough; one step shorter,
  // it is not.
  const double half = kTol + 1e-6;
  const double atLimit = 2.0 * half;
  std::printf("tolerance + 1e-6 = %.17g, side %.17g\n", half, atLimit);
  {
    TolDoc t;
    std::vector<int> ids = RectangleSides(t.doc, atLimit, 4.0);
    EXPECT_EQ(t.doc.GeneratePlaneSection(1, ids), 1) << (t.h.texts("Error").empty() ? "" : t.h.texts("Error")[0]);
  }
  TolDoc t;
  std::vector<int> ids = RectangleSides(t.doc, 2.0 * below(half), 4.0);
  EXPECT_EQ(t.doc.GeneratePlaneSection(1, ids), 0);
  ASSERT_EQ(t.h.texts("Error").size(), 1u);
  EXPECT_EQ(t.h.texts("Error")[0].rfind("Tolerance [0.312] is too large.", 0), 0u) << t.h.texts("Error")[0];
  EXPECT_TRUE(t.doc.sections.empty());
}

TEST(ModellerTolLimit, LineSectionCurvesAToleranceApartDoNotCoincide) {
  for (const bool diagonal : {false, true}) {
    SCOPED_TRACE(diagonal ? "diagonal" : "across");
    TolDoc t;
    const double dx = diagonal ? kDiagX : 0.0, dy = diagonal ? kDiagY : kTol;
    AddPoint(t.doc, 0.0, 0.0);
    AddPoint(t.doc, 10.0, 0.0);
    AddPoint(t.doc, dx, dy);
    AddPoint(t.doc, 10.0 + dx, dy);
    AddCurve(t.doc, {1, 2});
    AddCurve(t.doc, {3, 4});
    const int colour[3] = {0, 0, 0};
    EXPECT_EQ(t.doc.BuildLineSection("L", {1, 2}, false, 0.0, colour, ""), 1)
        << (t.h.texts("Error").empty() ? "" : t.h.texts("Error")[0]);
  }
  TolDoc t;
  AddPoint(t.doc, 0.0, 0.0);
  AddPoint(t.doc, 10.0, 0.0);
  AddPoint(t.doc, 0.0, below(kTol));
  AddPoint(t.doc, 10.0, below(kTol));
  AddCurve(t.doc, {1, 2});
  AddCurve(t.doc, {3, 4});
  const int colour[3] = {0, 0, 0};
  EXPECT_EQ(t.doc.BuildLineSection("L", {1, 2}, false, 0.0, colour, ""), 0);
  EXPECT_EQ(t.h.texts("Error"), std::vector<std::string>{"Cannot generate a new line section.\n\nCurves [1] and [2] coincide."});
}

TEST(ModellerTolLimit, FilletWhoseTangentPointsReachTheFarEnds) {
  // Two lines 10 long meeting at a right angle, filleted with radius 10: the tangent length is
  // exactly 10, the far ends are the tangent points and the two lines are used up.
  TolDoc t;
  AddPoint(t.doc, 10.0, 0.0);
  AddPoint(t.doc, 0.0, 0.0);
  AddPoint(t.doc, 0.0, 10.0);
  AddCurve(t.doc, {1, 2});
  AddCurve(t.doc, {2, 3});
  ASSERT_TRUE(t.doc.FilletLines(1, 2, 10.0, 15.0, 1, 0.0)) << (t.h.texts("Error").empty() ? "" : t.h.texts("Error")[0]);
  EXPECT_EQ(t.doc.GetCurve(1), nullptr);
  EXPECT_EQ(t.doc.GetCurve(2), nullptr);
  ASSERT_EQ(t.doc.curves.size(), 1u);
  const Curve* arc = t.doc.curves.begin()->second;
  ASSERT_EQ(arc->point_ids.size(), 7u);  // 90 degrees in steps of 15
  const Point* a = t.doc.GetPoint(arc->point_ids.front());
  const Point* b = t.doc.GetPoint(arc->point_ids.back());
  EXPECT_NEAR(a->x, 10.0, 1e-12);
  EXPECT_NEAR(a->y, 0.0, 1e-12);
  EXPECT_NEAR(b->x, 0.0, 1e-12);
  EXPECT_NEAR(b->y, 10.0, 1e-12);
  // Every arc point lies 10 from the centre (10, 10).
  for (const int id : arc->point_ids) {
    const Point* p = t.doc.GetPoint(id);
    EXPECT_NEAR(std::hypot(p->x - 10.0, p->y - 10.0), 10.0, 1e-12);
  }
}
