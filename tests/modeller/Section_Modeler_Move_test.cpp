// Curve moves and copies: every moved or copied point against a rotation matrix, a translation
// or the reflection formula worked here; lengths kept; shared points split off only where a
// curve stays; copies sharing the copy of a shared point; connecting lines; the refusals leave
// the document as it was; every command round-trips through the journal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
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
using zyrtest::PointAt;
using zyrtest::RecordingMessageHandler;
using zyrtest::Rotated;
using zyrtest::UndoRedoRoundTrip;
using zyrtest::XY;

namespace {

// Reflection in the line through a and b: twice the foot of the perpendicular, less p.
XY reflected(XY p, XY a, XY b) {
  const double ux = b.x - a.x, uy = b.y - a.y;
  const double k = ((p.x - a.x) * ux + (p.y - a.y) * uy) / (ux * ux + uy * uy);
  return {2.0 * (a.x + k * ux) - p.x, 2.0 * (a.y + k * uy) - p.y};
}

// Two lines meeting at point 2: curve 1 [1, 2] (1,1)-(6,2), curve 2 [2, 3] (6,2)-(7,6).
void addElbow(Section_Modeler& doc) {
  AddPoint(doc, 1, 1);
  AddPoint(doc, 6, 2);
  AddPoint(doc, 7, 6);
  AddCurve(doc, {1, 2});
  AddCurve(doc, {2, 3});
}

}  // namespace

TEST(ModelerMoveCurves, RotatingOneOfTwoCurvesSplitsTheirPoint) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  addElbow(doc);
  doc.SelectPoint(3, true);
  const double centre[2] = {2.0, -1.0};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.RotateCurves({1}, centre, 37.0); }));
  // Curve 1 moved on a new point 4; curve 2 kept point 2 where it was.
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 4}));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{2, 3}));
  ExpectPointAt(doc, 1, Rotated({1, 1}, {2, -1}, 37.0));
  ExpectPointAt(doc, 4, Rotated({6, 2}, {2, -1}, 37.0));
  ExpectPointAt(doc, 2, {6, 2});
  ExpectPointAt(doc, 3, {7, 6});
  EXPECT_NEAR(Distance(PointAt(doc, 1), PointAt(doc, 4)), std::hypot(5.0, 1.0), 1e-12);
  EXPECT_EQ(doc.selected_points, (std::vector<int>{4}));
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Rotate 1 curve");
  EXPECT_EQ(h.texts("Print").front(), "1 curve is moved by rotation.");
  // The result line is a plain message (level 0).
  for (const auto& call : h.calls())
    if (call.hook == "Print") {
      EXPECT_EQ(call.number, 0) << call.text;
    }
}

TEST(ModelerMoveCurves, RotatingBothCurvesSplitsNothing) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  addElbow(doc);
  doc.SelectPoint(3, true);
  const double centre[2] = {0.0, 0.0};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.RotateCurves({2, 1}, centre, -120.0); }));
  EXPECT_EQ(doc.points.size(), 3u);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{2, 3}));
  const XY original[3] = {{1, 1}, {6, 2}, {7, 6}};
  for (int i = 0; i < 3; ++i) ExpectPointAt(doc, i + 1, Rotated(original[i], {0, 0}, -120.0));
  EXPECT_NEAR(Distance(PointAt(doc, 1), PointAt(doc, 3)), Distance(original[0], original[2]), 1e-12);
  EXPECT_EQ(doc.selected_points, (std::vector<int>{3}));
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Rotate 2 curves");
  EXPECT_EQ(h.texts("Print").front(), "2 curves are moved by rotation.");
}

// A line drawn from a section's centroid point takes that point as its end; moved, scaled,
// extended or filleted, it took the point along, and the section's centroid point left the
// centroid (8/3, 4/3) of its triangle. The centroid point stays as a point of a curve staying in
// place would; the line moves on a new point. The line runs on to (10, 2), on y = 2 + (x - 10) / 11.
TEST(ModelerMoveCurves, ALineFromASectionsCentroidLeavesIt) {
  const double origin[2] = {0.0, 0.0}, p1[2] = {0.0, 10.0}, p2[2] = {20.0, 10.0};
  struct Case {
    const char* label;
    // The second line of the command, drawn first (none for 0, 0).
    XY other[2];
    std::function<bool(Section_Modeler&, int, int)> run;
    XY start;  // where the line's first end goes
  };
  const Case cases[] = {
      {"translated", {}, [](Section_Modeler& d, int line, int) { return d.TranslateCurves({line}, 0.0, 5.0); },
       {8.0 / 3.0, 19.0 / 3.0}},
      {"rotated", {}, [&](Section_Modeler& d, int line, int) { return d.RotateCurves({line}, origin, 90.0); },
       {-4.0 / 3.0, 8.0 / 3.0}},
      {"mirrored in y = 10", {}, [&](Section_Modeler& d, int line, int) { return d.MirrorCurves({line}, p1, p2); },
       {8.0 / 3.0, 56.0 / 3.0}},
      // About the midpoint (19/3, 5/3), the half (11/3, 1/3) doubled.
      {"scaled by 2", {}, [](Section_Modeler& d, int line, int) { return d.ScaleLines({line}, 2.0); }, {-1.0, 1.0}},
      {"extended to x = -5", {{-5, -5}, {-5, 5}},
       [](Section_Modeler& d, int line, int target) { return d.ExtendCurves(target, {line}, false); },
       {-5.0, 7.0 / 11.0}},
      {"met at x = 1", {{1, 3}, {1, 9}},
       [](Section_Modeler& d, int line, int other) { return d.FilletLines(line, other, 0.0, 10.0, 1, 0.0); },
       {1.0, 13.0 / 11.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 4, 0);
    AddPoint(doc, 4, 4);
    AddCurve(doc, {1, 2});
    AddCurve(doc, {2, 3});
    AddCurve(doc, {3, 1});
    const std::vector<int> outline = {1, 2, 3};
    const int colour[3] = {0, 0, 0};
    const int id = doc.GenerateSection("", 1, outline, false, 0.0, colour, "");
    ASSERT_GT(id, 0);
    const int centroid = AddPoint(doc, 8.0 / 3.0, 4.0 / 3.0)->id;
    doc.GetSection(id)->properties_valid = true;
    doc.GetSection(id)->centroid_point_id = centroid;
    const double from[2] = {8.0 / 3.0, 4.0 / 3.0}, to[2] = {10.0, 2.0};
    ASSERT_TRUE(doc.CreateLine(from, to, 1, 0.0));
    const int line = doc.curves.rbegin()->first;
    ASSERT_EQ(doc.GetCurve(line)->point_ids.front(), centroid);
    int other = 0;
    if (c.other[0].x != c.other[1].x || c.other[0].y != c.other[1].y) {
      const double a[2] = {c.other[0].x, c.other[0].y}, b[2] = {c.other[1].x, c.other[1].y};
      ASSERT_TRUE(doc.CreateLine(a, b, 1, 0.0));
      other = doc.curves.rbegin()->first;
    }
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return c.run(doc, line, other); }));
    ExpectPointAt(doc, centroid, {8.0 / 3.0, 4.0 / 3.0});
    EXPECT_EQ(doc.GetSection(id)->centroid_point_id, centroid);
    const int moved = doc.GetCurve(line)->point_ids.front();
    EXPECT_NE(moved, centroid);
    ExpectPointAt(doc, moved, c.start);
  }
}

TEST(ModelerMoveCurves, TranslationVectorTurnsWithTheUcs) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  addElbow(doc);
  // A curve that stays but shares point 1 with the moved ones: 1 is split off.
  AddPoint(doc, 0, 5);
  AddCurve(doc, {4, 1});
  doc.SetCurrentUCS(AddUCS(doc, 100, 50, 30));
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslateCurves({1, 2}, 3.0, 1.0); }));
  // (3, 1) in a UCS turned by 30 degrees, not shifted by its origin.
  const XY v = Rotated({3, 1}, {0, 0}, 30.0);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{5, 2}));
  EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{4, 1}));
  ExpectPointAt(doc, 1, {1, 1});
  ExpectPointAt(doc, 5, {1 + v.x, 1 + v.y});
  ExpectPointAt(doc, 2, {6 + v.x, 2 + v.y});
  ExpectPointAt(doc, 3, {7 + v.x, 6 + v.y});
  EXPECT_EQ(doc.selected_points, (std::vector<int>{5}));
  EXPECT_EQ(h.texts("Print").front(), "2 curves are moved by translation.");
}

TEST(ModelerMoveCurves, MirrorKeepsThePointOnTheLine) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  // Curve 1 [1, 2, 3] with point 1 on the mirror line through (0, 1) and (4, 3).
  AddPoint(doc, 2, 2);
  AddPoint(doc, 5, -1);
  AddPoint(doc, 9, 4);
  AddCurve(doc, {1, 2, 3});
  const double a[2] = {0.0, 1.0}, b[2] = {4.0, 3.0};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.MirrorCurves({1}, a, b); }));
  ExpectPointAt(doc, 1, {2, 2});
  const XY original[2] = {{5, -1}, {9, 4}};
  for (int i = 0; i < 2; ++i) {
    const XY image = PointAt(doc, i + 2);
    ExpectPointAt(doc, i + 2, reflected(original[i], {0, 1}, {4, 3}));
    // Equidistant from the axis, on the other side: the midpoint lies on the line and the
    // join is perpendicular to it.
    const XY mid = {(image.x + original[i].x) / 2, (image.y + original[i].y) / 2};
    EXPECT_NEAR((mid.x - 0) * 2 - (mid.y - 1) * 4, 0.0, 1e-9);
    EXPECT_NEAR((image.x - original[i].x) * 4 + (image.y - original[i].y) * 2, 0.0, 1e-9);
  }
  EXPECT_NEAR(Distance(PointAt(doc, 2), PointAt(doc, 3)), Distance(original[0], original[1]), 1e-12);
  EXPECT_EQ(h.texts("Print").front(), "1 curve is moved by mirroring.");
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Mirror 1 curve");
}

TEST(ModelerMoveCurves, RefusalsChangeNothing) {
  const double origin[2] = {0.0, 0.0};
  const double same[2] = {0.0, 0.0};
  const double one[2] = {1.0, 1.0};
  struct Case {
    const char* name;
    std::function<bool(Section_Modeler&)> run;
    const char* hook;
    const char* text;
  };
  const Case cases[] = {
      {"zero angle", [&](Section_Modeler& d) { return d.RotateCurves({1}, origin, 0.0); }, "Error",
       "Rotation angle cannot be 0."},
      {"no interval", [&](Section_Modeler& d) { return d.TranslateCurves({1}, 0.0, 0.0); }, "Error",
       "Interval should be greater than 0."},
      {"interval not a number", [&](Section_Modeler& d) { return d.TranslateCurves({1}, NAN, 1.0); }, "Error",
       "Interval should be greater than 0."},
      {"interval below tolerance", [&](Section_Modeler& d) { return d.TranslateCurves({1}, 0.0006, 0.0); }, "Error",
       "Interval is too small. It is less than the tolerance."},
      {"mirror line", [&](Section_Modeler& d) { return d.MirrorCurves({1}, origin, same); }, "Error",
       "Mirror line is invalid."},
      {"missing centre", [&](Section_Modeler& d) { return d.RotateCurves({1}, nullptr, 10.0); }, "Error",
       "The position is missing."},
      {"missing curve", [&](Section_Modeler& d) { return d.RotateCurves({1, 9}, origin, 10.0); }, "InvalidCurveId",
       ""},
      {"missing point", [&](Section_Modeler& d) { return d.TranslateCurves({3}, 1.0, 0.0); }, "InvalidPointId", ""},
      {"part of a loop", [&](Section_Modeler& d) { return d.MirrorCurves({4}, origin, one); },
       "Error",
       "Not all curves belonging to the same closed loop are selected.\n\nAll curves of the same closed loop should be "
       "moved together."},
      {"only section curves", [&](Section_Modeler& d) { return d.TranslateCurves({6}, 1.0, 0.0); }, "Warning",
       "Curve belonging to the section will be skipped in this operation."},
  };
  for (const Case& c : cases) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    addElbow(doc);
    AddCurve(doc, {1, 99});  // curve 3 names a missing point
    AddPoint(doc, 0, 9);     // point 4
    AddCurve(doc, {3, 4});   // curves 4 and 5 chain loop 1
    AddCurve(doc, {4, 3});
    Closed_Loop loop;
    loop.id = 1;
    loop.curve_ids = {4, 5};
    doc.AddEntity(loop);
    doc.GetCurve(4)->closed_loop_ids = {1};
    doc.GetCurve(5)->closed_loop_ids = {1};
    AddCurve(doc, {1, 4})->section_id = 1;  // curve 6 of a section
    const std::string before = DumpModeller(doc);
    EXPECT_FALSE(c.run(doc)) << c.name;
    EXPECT_EQ(DumpModeller(doc), before) << c.name;
    EXPECT_TRUE(doc.IsUndoEmpty()) << c.name;
    ASSERT_FALSE(h.calls().empty()) << c.name;
    EXPECT_EQ(h.calls().front().hook, c.hook) << c.name;
    EXPECT_EQ(h.calls().front().text, c.text) << c.name;
  }
}

TEST(ModelerCopyCurves, TranslatedCopiesWithConnectingLines) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 4, 3);
  Curve* source = AddCurve(doc, {1, 2});
  source->alignment = 2;
  source->width = 0.5;
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslateCopyCurves({1}, 1.0, -2.0, 3, true, 3, 0.25); }));
  // 3 copies and 2 x 3 connecting lines; every new curve is selected.
  ASSERT_EQ(doc.curves.size(), 10u);
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(doc.points.size(), 8u);
  for (int k = 1; k <= 3; ++k) {
    const Curve* copy = doc.GetCurve(1 + k);
    ASSERT_EQ(copy->point_ids.size(), 2u);
    ExpectPointAt(doc, copy->point_ids[0], {0.0 + k, 0.0 - 2 * k});
    ExpectPointAt(doc, copy->point_ids[1], {4.0 + k, 3.0 - 2 * k});
    EXPECT_EQ(copy->alignment, 2);
    EXPECT_EQ(copy->width, 0.5);
  }
  // The lines join each end to its first copy, then each copy to the next: one step long.
  for (int c = 5; c <= 10; ++c) {
    const Curve* line = doc.GetCurve(c);
    ASSERT_EQ(line->point_ids.size(), 2u);
    EXPECT_NEAR(Distance(PointAt(doc, line->point_ids[0]), PointAt(doc, line->point_ids[1])), std::sqrt(5.0), 1e-12);
    EXPECT_EQ(line->alignment, 3);
    EXPECT_EQ(line->width, 0.25);
  }
  EXPECT_EQ(doc.GetCurve(5)->point_ids[0], 1);
  EXPECT_EQ(doc.GetCurve(6)->point_ids[0], 2);
  EXPECT_EQ(doc.GetCurve(7)->point_ids[0], doc.GetCurve(5)->point_ids[1]);
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Translate 1 curve");
  EXPECT_EQ(h.texts("Print").front(), "1 curve is duplicated by translation.");
}

// A copy whose end lands on an existing point (here point 1) joins that point: no second point
// is made there.
TEST(ModelerCopyCurves, ConnectingLineEndsOnAnExistingPoint) {
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 1, 0);
  AddCurve(doc, {1, 2});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslateCopyCurves({1}, -1.0, 0.0, 1, true, 1, 0.0); }));
  ASSERT_EQ(doc.points.size(), 3u);
  ExpectPointAt(doc, 3, {-1, 0});
  ASSERT_EQ(doc.curves.size(), 4u);
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{3, 1}));
  EXPECT_EQ(doc.GetCurve(3)->point_ids, (std::vector<int>{1, 3}));
  EXPECT_EQ(doc.GetCurve(4)->point_ids, (std::vector<int>{2, 1}));
}

// A line 0.15 long copied next to point 3, which lies within the tolerance 0.1 of both copied
// ends: the copy would be a curve over point 3 alone. No such curve is entered; the connecting
// lines still join each end to point 3.
TEST(ModelerCopyCurves, ACopyFallingOnOnePointIsNoCurve) {
  struct Case {
    const char* label;
    std::function<bool(Section_Modeler&)> run;
  };
  // Each copy's ends lie 0.075 either side of point 3.
  const double centre[2] = {5.075, 0.0};
  const double m1[2] = {5.075, -1.0}, m2[2] = {5.075, 1.0};
  const std::vector<Case> cases = {
      {"translation", [](Section_Modeler& d) { return d.TranslateCopyCurves({1}, 10.0, 0.0, 1, true, 1, 0.0); }},
      {"rotation", [&](Section_Modeler& d) { return d.RotateCopyCurves({1}, centre, 180.0, 1, true, 1, 0.0); }},
      {"mirror", [&](Section_Modeler& d) { return d.MirrorCopyCurves({1}, m1, m2, true, 1, 0.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Section_Modeler doc(0.1);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 0.15, 0);
    AddPoint(doc, 10.075, 0);
    AddCurve(doc, {1, 2});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return c.run(doc); }));
    EXPECT_EQ(doc.points.size(), 3u);
    for (const auto& e : doc.curves) {
      const std::vector<int>& ids = e.second->point_ids;
      ASSERT_EQ(ids.size(), 2u);
      EXPECT_NE(ids[0], ids[1]) << "curve " << e.first;
    }
    // The line itself and the two connecting lines to point 3.
    EXPECT_EQ(doc.curves.size(), 3u);
  }
}

// The last two vertices of the polyline (0.15 apart) are copied next to point 4, which lies
// within the tolerance 0.1 of both copies: the copy enters point 4 once.
TEST(ModelerCopyCurves, NeighbouringVerticesFallingOnOnePointEnterItOnce) {
  Section_Modeler doc(0.1);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 5, 0);
  AddPoint(doc, 5.15, 0);
  AddPoint(doc, 15.075, 0);
  AddCurve(doc, {1, 2, 3});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslateCopyCurves({1}, 10.0, 0.0, 1, false, 1, 0.0); }));
  ASSERT_EQ(doc.curves.size(), 2u);
  ExpectPointAt(doc, 5, {10, 0});
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{5, 4}));
}

TEST(ModelerCopyCurves, FourQuarterTurnsCloseOnTheOriginal) {
  Section_Modeler doc(0.001);
  // A closed triangle away from the centre (10, 10).
  AddPoint(doc, 15, 10);
  AddPoint(doc, 18, 11);
  AddPoint(doc, 16, 14);
  AddCurve(doc, {1, 2, 3, 1});
  const double centre[2] = {10.0, 10.0};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.RotateCopyCurves({1}, centre, 90.0, 4, false, 1, 0.0); }));
  ASSERT_EQ(doc.curves.size(), 5u);
  // Three turns made 9 points; the fourth fell on the original's points.
  EXPECT_EQ(doc.points.size(), 12u);
  const XY original[3] = {{15, 10}, {18, 11}, {16, 14}};
  for (int k = 1; k <= 3; ++k) {
    const std::vector<int>& ids = doc.GetCurve(1 + k)->point_ids;
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids.front(), ids.back());
    for (int i = 0; i < 3; ++i) ExpectPointAt(doc, ids[size_t(i)], Rotated(original[i], {10, 10}, 90.0 * k));
  }
  EXPECT_EQ(doc.GetCurve(5)->point_ids, doc.GetCurve(1)->point_ids);

  RecordingMessageHandler h;
  Section_Modeler doc2(0.001, h);
  AddPoint(doc2, 15, 10);
  AddPoint(doc2, 18, 11);
  AddCurve(doc2, {1, 2});
  const std::string before = DumpModeller(doc2);
  EXPECT_FALSE(doc2.RotateCopyCurves({1}, centre, 90.0, 5, false, 1, 0.0));
  EXPECT_FALSE(doc2.RotateCopyCurves({1}, centre, 90.0, 0, false, 1, 0.0));
  EXPECT_FALSE(doc2.RotateCopyCurves({1}, centre, 0.0, 2, false, 1, 0.0));
  EXPECT_FALSE(doc2.TranslateCopyCurves({1}, 1.0, 0.0, 0, false, 1, 0.0));
  EXPECT_FALSE(doc2.TranslateCopyCurves({1}, 0.0, 0.0, 2, false, 1, 0.0));
  EXPECT_FALSE(doc2.MirrorCopyCurves({1}, centre, centre, false, 1, 0.0));
  const double origin[2] = {0.0, 0.0};
  EXPECT_FALSE(doc2.MirrorCopyCurves({7}, centre, origin, false, 1, 0.0));
  EXPECT_EQ(h.texts("Error"),
            (std::vector<std::string>{"Total rotation angle cannnot be greater than 360 [degree].",
                                      "Times should be greater than 0.", "Rotation angle cannot be 0.",
                                      "Times should be greater than 0.", "Interval should be greater than 0.",
                                      "Mirror line is invalid."}));
  EXPECT_EQ(h.calls().back().hook, "InvalidCurveId");
  EXPECT_EQ(DumpModeller(doc2), before);
  EXPECT_TRUE(doc2.IsUndoEmpty());
}

TEST(ModelerCopyCurves, ConnectingLinesSkipAnEndOnTheCentre) {
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 5, 0);
  AddCurve(doc, {1, 2});
  const double centre[2] = {0.0, 0.0};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.RotateCopyCurves({1}, centre, 30.0, 3, true, 1, 0.0); }));
  // 3 copies through point 1 and 3 lines from the far end, each joining one copy to the next.
  ASSERT_EQ(doc.curves.size(), 7u);
  EXPECT_EQ(doc.points.size(), 5u);
  int previous = 2;
  for (int k = 1; k <= 3; ++k) {
    const std::vector<int>& copy = doc.GetCurve(1 + k)->point_ids;
    EXPECT_EQ(copy.front(), 1);
    ExpectPointAt(doc, copy.back(), Rotated({5, 0}, {0, 0}, 30.0 * k));
    EXPECT_EQ(doc.GetCurve(4 + k)->point_ids, (std::vector<int>{previous, copy.back()}));
    previous = copy.back();
  }
}

TEST(ModelerCopyCurves, MirrorCopiesShareTheCopyOfASharedPoint) {
  RecordingMessageHandler h;
  Section_Modeler doc(0.001, h);
  addElbow(doc);
  // Curve 3 lies on the mirror line y = x: its copy runs over its own points.
  AddPoint(doc, -1, -1);
  AddPoint(doc, -3, -3);
  AddCurve(doc, {4, 5});
  // Copies of curves of a section and of a closed loop are plain curves.
  doc.GetCurve(1)->section_id = 1;
  doc.GetCurve(2)->closed_loop_ids = {1};
  const double a[2] = {0.0, 0.0}, b[2] = {1.0, 1.0};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.MirrorCopyCurves({1, 2, 3}, a, b, true, 1, 0.0); }));
  const std::vector<int>& c1 = doc.GetCurve(4)->point_ids;
  const std::vector<int>& c2 = doc.GetCurve(5)->point_ids;
  ASSERT_EQ(c1.size(), 2u);
  ASSERT_EQ(c2.size(), 2u);
  EXPECT_EQ(c1[1], c2[0]);
  const XY original[3] = {{1, 1}, {6, 2}, {7, 6}};
  ExpectPointAt(doc, c1[0], reflected(original[0], {0, 0}, {1, 1}));
  ExpectPointAt(doc, c1[1], reflected(original[1], {0, 0}, {1, 1}));
  ExpectPointAt(doc, c2[1], reflected(original[2], {0, 0}, {1, 1}));
  // Point 1 lies on the line as well: its image is itself.
  EXPECT_EQ(c1[0], 1);
  EXPECT_EQ(doc.GetCurve(6)->point_ids, (std::vector<int>{4, 5}));
  EXPECT_EQ(doc.GetCurve(4)->section_id, 0);
  EXPECT_TRUE(doc.GetCurve(5)->closed_loop_ids.empty());
  // Connecting lines from the end points off the line (2 and 3) to their images only.
  ASSERT_EQ(doc.curves.size(), 8u);
  EXPECT_EQ(doc.GetCurve(7)->point_ids, (std::vector<int>{2, c1[1]}));
  EXPECT_EQ(doc.GetCurve(8)->point_ids, (std::vector<int>{3, c2[1]}));
  EXPECT_EQ(h.texts("Print").front(), "3 curves are duplicated by mirroring.");
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Mirror 3 curves");
}

// A curve listed twice is copied once per repetition: its second copy lay on the first, a
// second curve over the same points (the line (0,0)-(5,0) mirrored in x = 0 gave two curves
// [1, 3]).
TEST(ModelerCopyCurves, ACurveListedTwiceIsCopiedOnce) {
  const double a[2] = {0.0, 0.0}, b[2] = {0.0, 1.0};
  const std::function<bool(Section_Modeler&)> copies[] = {
      [&](Section_Modeler& d) { return d.MirrorCopyCurves({1, 1}, a, b, false, 1, 0.0); },
      [&](Section_Modeler& d) { return d.TranslateCopyCurves({1, 1}, 0.0, 2.0, 2, false, 1, 0.0); },
      [&](Section_Modeler& d) { return d.RotateCopyCurves({1, 1}, a, 90.0, 2, false, 1, 0.0); },
  };
  const size_t copiesMade[] = {1, 2, 2};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    AddPoint(doc, 0, 0);
    AddPoint(doc, 5, 0);
    AddCurve(doc, {1, 2});
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return copies[k](doc); }));
    ASSERT_EQ(doc.curves.size(), 1 + copiesMade[k]);
    for (const auto& e : doc.curves)
      for (const auto& f : doc.curves)
        if (e.first < f.first) {
          EXPECT_NE(e.second->point_ids, f.second->point_ids) << e.first << " " << f.first;
        }
    EXPECT_EQ(h.texts("Print").front().substr(0, 12), "1 curve is d");
  }
}

// Positions, sizes and angles that are no finite number are refused like missing or zero ones:
// stored, they would put NaN or inf points in the document.
TEST(ModelerMoveCurves, NonFiniteInputRefused) {
  using namespace zyrtest::nonfinite;
  using D = Section_Modeler;
  const std::vector<zyrtest::ErrorRefusal> cases = {
      {"translate by NaN", [](D& d) { return d.TranslateCurves({1}, kNaN, 1.0); },
       "Interval should be greater than 0."},
      {"translate by inf", [](D& d) { return d.TranslateCurves({1}, kInf, 1.0); },
       "Interval should be greater than 0."},
      {"copy by inf", [](D& d) { return d.TranslateCopyCurves({1}, 0.0, kInf, 1, true, 1, 0.0); },
       "Interval should be greater than 0."},
      {"rotate by NaN", [](D& d) { return d.RotateCurves({1}, o, kNaN); }, "Rotation angle cannot be 0."},
      {"rotate copy by -inf", [](D& d) { return d.RotateCopyCurves({1}, o, -kInf, 2, false, 1, 0.0); },
       "Rotation angle cannot be 0."},
      // Finite, but too large for its radians: the points came out NaN.
      {"rotate by 1e308", [](D& d) { return d.RotateCurves({1}, o, 1e308); }, "Rotation angle cannot be 0."},
      {"rotate copy by -1e308", [](D& d) { return d.RotateCopyCurves({1}, o, -1e308, 1, false, 1, 0.0); },
       "Rotation angle cannot be 0."},
      {"rotate about NaN", [](D& d) { return d.RotateCurves({1}, nanX, 30.0); }, "The position is missing."},
      {"mirror on inf line", [](D& d) { return d.MirrorCurves({1}, infY, p); }, "The position is missing."},
      {"mirror copy on NaN line", [](D& d) { return d.MirrorCopyCurves({1}, p, nanX, false, 1, 0.0); },
       "The position is missing."},
  };
  zyrtest::ExpectErrorRefusals(cases);
}
