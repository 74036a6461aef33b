// Point and curve commands on a model in small or large units, the tolerance scaled with it,
// against geometry worked by hand: cases found by comparing each model with its scaled copy.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/support/ModellerGeometry.h"
#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::Distance;
using zyrtest::PointAt;
using zyrtest::UndoRedoRoundTrip;
using zyrtest::XY;

// The mirror line from (0, 0) to (10, 0.001) and the point (0, 100), all times k with the
// tolerance 0.001 k. The line makes the angle t with tan t = 1e-4, and the image is
// (100 sin 2t, -100 cos 2t) k, 0.02 k to the right of the point's x. At k = 1e-4 the line rises
// 1e-7, below the zero tolerance, and was taken as horizontal: the image came out at
// (0, -100) k, 20 tolerances off; the copy commands put the copy there, and the move of a curve
// took its vertex there.
TEST(ModellerScaleFuzzFound, MirrorAboutANearlyLevelLineInSmallUnits) {
  const double c2 = (100 - 1e-6) / (100 + 1e-6), s2 = 2 * 10 * 0.001 / (100 + 1e-6);
  const XY image{100 * s2, -100 * c2};
  struct Case {
    const char* name;
    // Mirrors point 1 (on its own, or as the end of curve 1) about the line; answers the point
    // that holds the image.
    std::function<int(Section_Modeler&, const double*, const double*)> mirror;
  };
  const Case cases[] = {
      {"move points",
       [](Section_Modeler& d, const double* a, const double* b) { return d.MirrorPoints({1}, a, b) ? 1 : 0; }},
      {"copy points",
       [](Section_Modeler& d, const double* a, const double* b) {
         return d.MirrorCopyPoints({1}, a, b, false, 1, 0.0) ? d.points.rbegin()->first : 0;
       }},
      {"move curves",
       [](Section_Modeler& d, const double* a, const double* b) {
         return d.MirrorCurves({1}, a, b) ? d.GetCurve(1)->point_ids[0] : 0;
       }},
      {"copy curves",
       [](Section_Modeler& d, const double* a, const double* b) {
         return d.MirrorCopyCurves({1}, a, b, false, 1, 0.0) ? d.curves.rbegin()->second->point_ids[0] : 0;
       }},
  };
  for (const double k : {1.0, 1e-4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " k " << k);
      Section_Modeler doc(0.001 * k);
      AddPoint(doc, 0, 100 * k);
      AddPoint(doc, -50 * k, 150 * k);
      AddCurve(doc, {1, 2});
      const double a[2] = {0, 0}, b[2] = {10 * k, 0.001 * k};
      int id = 0;
      ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return (id = c.mirror(doc, a, b)) != 0; }));
      const XY got = PointAt(doc, id);
      EXPECT_LT(Distance(got, {image.x * k, image.y * k}), 1e-9 * k) << got.x / k << ", " << got.y / k;
    }
  }
}

// A wide segment turned into its outline, against corners worked by hand: with n the unit
// normal to the left of the segment, the corners lie at the ends offset along n by the
// alignment's side offsets. A segment rising 1 in 1000 (0.057 degree), and one 2.5e-7 long at
// 53 degrees in a model at the tolerance 1e-7, had their angle taken as 0 and got upright caps:
// each cap corner of the first lay 0.1 along the segment off its place, the corners on the
// +side of the second 8.9e-7 (9 tolerances) off theirs.
TEST(ModellerScaleFuzzFound, WidthOutlineOfANearlyLevelOrAVeryShortSegment) {
  struct Case {
    const char* name;
    double tolerance;
    XY a, b;
    int alignment;
    double width, plus, minus;  // offsets of the +side and the -side along n
  };
  const Case cases[] = {
      {"rising 1 in 1000, centred", 0.001, {0, 0}, {1000, 1}, 1, 200, 100, -100},
      {"falling 1 in 1000 leftwards, right", 0.001, {1000, 1}, {0, 0}, 3, 200, 0, -200},
      {"1.5e-7 by 2e-7 at the tolerance 1e-7, left", 1e-7, {0, 0}, {1.5e-7, 2e-7}, 2, 1e-6, 1e-6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Section_Modeler doc(c.tolerance);
    AddPoint(doc, c.a.x, c.a.y);
    AddPoint(doc, c.b.x, c.b.y);
    Curve* wide = AddCurve(doc, {1, 2});
    wide->alignment = c.alignment;
    wide->width = c.width;
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ConvertWidthsToCurves({1}, true, true, false); }));
    const double length = Distance(c.a, c.b);
    const XY n{-(c.b.y - c.a.y) / length, (c.b.x - c.a.x) / length};
    const XY corners[4] = {{c.a.x + c.plus * n.x, c.a.y + c.plus * n.y},
                           {c.a.x + c.minus * n.x, c.a.y + c.minus * n.y},
                           {c.b.x + c.minus * n.x, c.b.y + c.minus * n.y},
                           {c.b.x + c.plus * n.x, c.b.y + c.plus * n.y}};
    for (const XY& corner : corners) {
      double nearest = INFINITY;
      for (const auto& entry : doc.points) nearest = std::fmin(nearest, Distance(PointAt(doc, entry.first), corner));
      EXPECT_LT(nearest, 1e-9 * c.width) << corner.x << ", " << corner.y;
    }
    // The four sides of the rectangle, one of them over the segment itself where it is a long
    // side, and no other point.
    EXPECT_EQ(doc.points.size(), c.alignment == 1 ? 6u : 4u);
    EXPECT_EQ(doc.curves.size(), 5u);
  }
}
