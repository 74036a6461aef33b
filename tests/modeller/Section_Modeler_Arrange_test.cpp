// Section arrangement (matrix sizes, cells, boxes, the eight orders, shared points) and the
// assignment of materials to domains with its invalidation rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddLineSection;
using zyrtest::AddPlaneSection;
using zyrtest::AddPoint;
using zyrtest::RecordingDoc;
using zyrtest::RefusedUnchanged;
using zyrtest::UndoRedoRoundTrip;

namespace {

// A plain pair for positions, used both for expected values written out in the tests and for
// centres measured from the model.
struct XY {
  double x, y;
};

// A line section of one horizontal two-point curve of the length and width at (x, y).
int AddBar(Section_Modeler& doc, int id, double x, double y, double length, double width) {
  // The bar runs from (x, y) to the right, so its point centre is (x + length / 2, y). The new
  // points and curve take the next free ids, while the section id is the caller's choice. The
  // curve id is returned because tests change its alignment or look up its points later.
  const int a = AddPoint(doc, x, y)->id;
  const int b = AddPoint(doc, x + length, y)->id;
  Curve* c = AddCurve(doc, {a, b});
  c->width = width;
  AddLineSection(doc, id, {c->id});
  // The orders by area and the other properties ask a question when no section has valid
  // properties, so bars start without them and a test switches them on section by section.
  doc.GetSection(id)->properties_valid = false;
  return c->id;
}

// The centre of the section's points, worked out from the points themselves.
XY PointCentre(const Section_Modeler& doc, int sectionId) {
  // The bounds start inverted so that the first point replaces all four. The result is the middle
  // of the bounding box, not the mean of the points, so a point shared by two curves does not pull
  // it. Curve widths are left out, which is where it can differ from BoxCentre.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const int c : doc.GetSection(sectionId)->curve_ids)
    for (const int p : doc.GetCurve(c)->point_ids) {
      const Point* q = doc.GetPoint(p);
      x0 = std::min(x0, q->x);
      y0 = std::min(y0, q->y);
      x1 = std::max(x1, q->x);
      y1 = std::max(y1, q->y);
    }
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// Reads the box stored in the section, which for a line section includes the curve width.
// Comparing it with PointCentre shows whether the stored box and the points moved together.
XY BoxCentre(const Section& s) { return {(s.min_uv[0] + s.max_uv[0]) / 2, (s.min_uv[1] + s.max_uv[1]) / 2}; }

// Sections 1, 2, 3 of equal bars far apart, arranged in one row: the ids from left to right.
std::vector<int> LeftToRight(const Section_Modeler& doc) {
  // Takes in every section of the document, so it suits only tests in which all of them are
  // arranged. Pairs sort by x first and by id on a tie: sections still standing at one x come out
  // in id order, as if they had been placed so.
  std::vector<std::pair<double, int>> xs;
  for (const auto& s : doc.sections) xs.emplace_back(PointCentre(doc, s.first).x, s.first);
  std::sort(xs.begin(), xs.end());
  std::vector<int> ids;
  for (const auto& x : xs) ids.push_back(x.second);
  return ids;
}

}  // namespace

// A positive row count is kept and the columns follow as the count divided by the rows, rounded
// up: 10 in 2 rows gives 5 columns even though 3 were asked for, and 3 in 5 rows gives 1. With
// columns alone the rows follow, 10 in 4 columns giving 3. With neither, 5 sections make 3 x 2.
TEST(ModelerArrangeSections, MatrixSizes) {
  struct Case {
    int n, rows, columns, rowsOut, columnsOut;
  };
  // The case with 2147483647 rows guards the rounding up: adding rows - 1 to the count in 32-bit
  // int would overflow there. The expected matrix keeps that row count, so work or storage in
  // proportion to the rows would show up here as well.
  const Case cases[] = {{5, 0, 0, 3, 2}, {4, 0, 0, 2, 2}, {10, 0, 4, 3, 4},  {10, 2, 3, 2, 5},
                        {3, 5, 2, 5, 1}, {2, 1, 2, 1, 2}, {4, -1, 2, 2, 2}, {2, 2147483647, 0, 2147483647, 1},
                        {7, 2, 1, 2, 4},   // one column cannot hold seven in two rows
                        {4, 0, -1, 2, 2}};  // a negative count counts as none
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " in " << c.rows << " x " << c.columns);
    RecordingDoc r;
    std::vector<int> ids;
    // Bars of length 10 and width 0 stand 100 apart, so no two share a point. The gap between
    // cells is the largest extent over 20, here 10 / 20 = 0.5, which gives the cell size used
    // below.
    for (int k = 1; k <= c.n; ++k) {
      AddBar(r.doc, k, 100.0 * k, 0, 10, 0);
      ids.push_back(k);
    }
    ASSERT_TRUE(UndoRedoRoundTrip(r.doc, [&] { return r.doc.ArrangeSections(ids, 0, c.rows, c.columns, true); }));
    char text[128];
    std::snprintf(text, sizeof text, "%d sections are arranged in %d X %d matrix.", c.n, c.rowsOut, c.columnsOut);
    EXPECT_EQ(r.h.texts("Print").front(), text);
    EXPECT_EQ(r.doc.GetCurrentUndoStep()->message, "Arrange all sections");
    // Positions are checked for the single case of five sections; the other cases check the
    // message and the step name.
    if (c.n != 5) continue;
    // Cells of 10.5 x 0.5 in 3 rows of 2, filled row by row from the top left; the last empty.
    const XY cells[5] = {{-5.25, 0.5}, {5.25, 0.5}, {-5.25, 0}, {5.25, 0}, {-5.25, -0.5}};
    for (int k = 0; k < 5; ++k) {
      const XY centre = PointCentre(r.doc, k + 1);
      EXPECT_NEAR(centre.x, cells[k].x, 1e-9) << k + 1;
      EXPECT_NEAR(centre.y, cells[k].y, 1e-9) << k + 1;
    }
  }
}

// Two sections of different shape show that a cell takes the largest width and the largest height
// separately: 10 from section 1 and 8 from section 2, plus the gap 10 / 20, gives 10.5 x 8.5. Side
// by side the centres are at x = -5.25 and 5.25; stacked, at y = 4.25 and -4.25.
TEST(ModelerArrangeSections, CellsAndBoxesOfTwoPlaneSections) {
  struct Case {
    int rows, columns;
    XY first, second;
  };
  const Case cases[] = {{1, 2, {-5.25, 0}, {5.25, 0}}, {0, 0, {0, 4.25}, {0, -4.25}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
    RecordingDoc r;
    Section_Modeler& doc = r.doc;
    ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(30, 20, 40, 24)), 1);  // 10 x 4
    ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(-7, 3, -1, 11)), 2);   // 6 x 8
    // A centroid and a mesh node move with their section.
    const int centroid = AddPoint(doc, 35, 22)->id;
    // The centroid point belongs to no curve, so moving the points of the outline would leave it
    // behind; the section's centroid_point_id is the only link to it.
    Section& s1 = *doc.GetSection(1);
    s1.properties_valid = true;
    s1.centroid_point_id = centroid;
    auto* node = new Section::Node;
    node->id = 1;
    // The node lies at (-4, -1) from the section's centre (35, 22), off centre on purpose, so that
    // the last check can tell a shifted node from one put at the cell's centre.
    node->x = 31;
    node->y = 21;
    s1.nodes[1] = node;
    // The ids are given as 2, 1, yet section 1 must take the first cell: order 0 places by
    // creation and not by the order of the list.
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ArrangeSections({2, 1}, 0, c.rows, c.columns, true); }));
    const XY expected[2] = {c.first, c.second};
    for (int id = 1; id <= 2; ++id) {
      const Section& s = *doc.GetSection(id);
      const XY centre = PointCentre(doc, id);
      EXPECT_NEAR(centre.x, expected[id - 1].x, 1e-9) << id;
      EXPECT_NEAR(centre.y, expected[id - 1].y, 1e-9) << id;
      // The box moved with the section and keeps its size.
      EXPECT_NEAR(BoxCentre(s).x, expected[id - 1].x, 1e-9) << id;
      EXPECT_NEAR(BoxCentre(s).y, expected[id - 1].y, 1e-9) << id;
      EXPECT_NEAR(s.max_uv[0] - s.min_uv[0], id == 1 ? 10 : 6, 1e-9);
      EXPECT_NEAR(s.max_uv[1] - s.min_uv[1], id == 1 ? 4 : 8, 1e-9);
      // The vertices are a store of their own beside the points and the box, so their middle is
      // measured separately.
      double vx0 = 1e300, vx1 = -1e300;
      for (const auto& v : s.vertices) {
        vx0 = std::min(vx0, v.second->x);
        vx1 = std::max(vx1, v.second->x);
      }
      EXPECT_NEAR((vx0 + vx1) / 2, expected[id - 1].x, 1e-9) << id;
    }
    // The centroid started at the exact centre of the 10 x 4 rectangle, so it must land on the
    // cell's centre.
    EXPECT_NEAR(doc.GetPoint(centroid)->x, c.first.x, 1e-9);
    EXPECT_NEAR(doc.GetPoint(centroid)->y, c.first.y, 1e-9);
    // The section object was replaced by the journal round trip: look it up again.
    EXPECT_NEAR(doc.GetSection(1)->nodes.at(1)->x, c.first.x - 4, 1e-9);
  }
}

// The box is 10 x 2 for each alignment, but the curve lies differently in it. With the upper cell
// centred at y = 1.25 the box spans 0.25 to 2.25: alignment 1 puts the curve at 1.25, alignment 2
// at the bottom edge 0.25 and alignment 3 at the top edge 2.25.
TEST(ModelerArrangeSections, LineSectionBoxHoldsTheWidth) {
  for (const int alignment : {1, 2, 3}) {
    SCOPED_TRACE(alignment);
    RecordingDoc r;
    const int curve = AddBar(r.doc, 1, 0, 0, 10, 2);
    // The alignment is set after the section has been made, so a box stored earlier cannot account
    // for it. The arrangement has to work the box out from the curves as they now are.
    r.doc.GetCurve(curve)->alignment = alignment;
    AddBar(r.doc, 2, 50, 0, 4, 0);
    ASSERT_TRUE(r.doc.ArrangeSections({1, 2}, 0, 0, 0, true));
    const Section& s = *r.doc.GetSection(1);
    EXPECT_NEAR(s.max_uv[0] - s.min_uv[0], 10, 1e-9);
    EXPECT_NEAR(s.max_uv[1] - s.min_uv[1], 2, 1e-9);
    // Two rows of cells 10.5 x 2.5: the box of section 1 centred in the upper one, so the
    // curve lies at the middle, the top or the bottom of the box.
    EXPECT_NEAR(BoxCentre(s).y, 1.25, 1e-9);
    const double curveY = r.doc.GetPoint(r.doc.GetCurve(curve)->point_ids[0])->y;
    EXPECT_NEAR(curveY, alignment == 1 ? 1.25 : alignment == 2 ? 0.25 : 2.25, 1e-9);
  }
}

TEST(ModelerArrangeSections, MetreSizedSectionsFarFromTheOrigin) {
  // A generated 0.3 x 0.5 rectangle near (-80000, -12000) and an L-shaped line section near
  // (5000, 3000) of width 0.02, right alignment: its box takes the width below the first leg
  // and right of the second, x 5000 to 5000.42 and y 2999.98 to 3000.3. Cells 0.445 x 0.525
  // (extents 0.42 and 0.5, gap 0.5 / 20); one row of two, centres (-0.2225, 0), (0.2225, 0).
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  // Doubles near 80000 are about 1.5e-11 apart, so moving the rectangle to the origin loses far
  // less than the 1e-9 allowed below. Single precision, with steps of about 0.008 there, would
  // fail.
  const std::vector<int> outline = zyrtest::AddRingCurves(doc, zyrtest::rectangle(-80000, -12000, -79999.7, -11999.5),
                                                          false);
  const int colour[3] = {0, 0, 0};
  ASSERT_EQ(doc.GenerateSection("R", 1, outline, false, 0.0, colour, ""), 1);
  Curve* leg = AddCurve(doc, {AddPoint(doc, 5000, 3000)->id, AddPoint(doc, 5000.4, 3000)->id,
                              AddPoint(doc, 5000.4, 3000.3)->id});
  leg->alignment = 3;
  leg->width = 0.02;
  ASSERT_EQ(doc.GenerateSection("L", 2, {leg->id}, false, 0.0, colour, ""), 2);
  // Listed as 2, 1 but placed by creation, so the rectangle takes the left cell and the L the
  // right one.
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ArrangeSections({2, 1}, 0, 1, 2, true); }));
  EXPECT_EQ(r.h.texts("Print").front(), "2 sections are arranged in 1 X 2 matrix.");

  const XY rectangle = PointCentre(doc, 1);
  EXPECT_NEAR(rectangle.x, -0.2225, 1e-9);
  EXPECT_NEAR(rectangle.y, 0, 1e-9);
  const Section& s = *doc.GetSection(1);
  // The facets must still cover 0.3 x 0.5 = 0.15 once after the move; a vertex left behind at the
  // old place would spoil this.
  EXPECT_TRUE(zyrtest::FacetsCover(s, 0.15));
  // Each vertex must be a corner: 0.15 across and 0.25 up or down from the centre (-0.2225, 0).
  for (const auto& v : s.vertices) {
    EXPECT_NEAR(std::fabs(v.second->x + 0.2225), 0.15, 1e-9);
    EXPECT_NEAR(std::fabs(v.second->y), 0.25, 1e-9);
  }
  // The box centre (5000.21, 3000.14) goes to (0.2225, 0).
  const XY expected[3] = {{0.0125, -0.14}, {0.4125, -0.14}, {0.4125, 0.16}};
  // The first point of the L shows the shift: 5000 - 5000.21 + 0.2225 = 0.0125 and 3000 - 3000.14
  // = -0.14. Its points are not centred on the cell, since the width lies on one side of the
  // curve.
  const std::vector<int>& points = doc.GetCurve(leg->id)->point_ids;
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(doc.GetPoint(points[k])->x, expected[k].x, 1e-9) << k;
    EXPECT_NEAR(doc.GetPoint(points[k])->y, expected[k].y, 1e-9) << k;
  }
}

// Names sort upwards and locations downwards, while areas and torsion constants sort upwards.
// Sections lacking a location come first, those lacking properties last. The ids go in as 3, 1, 2
// so that a result in creation order can be told from one that keeps the given order.
TEST(ModelerArrangeSections, Orders) {
  struct Case {
    const char* label;
    int order;
    std::function<void(Section_Modeler&)> setup;
    std::vector<int> answers;
    std::vector<int> leftToRight;
    size_t asks;
  };
  // The returned function captures its list by value, because it runs in the loop below, long
  // after the parameter is gone. NaN marks a section to leave unlocated, and an empty list leaves
  // all of them so.
  const auto located = [](std::vector<double> at) {
    return [at](Section_Modeler& d) {
      for (size_t k = 0; k < at.size(); ++k) {
        if (std::isnan(at[k])) continue;
        d.GetSection(int(k) + 1)->has_location = true;
        d.GetSection(int(k) + 1)->location = at[k];
      }
    };
  };
  const auto areas = [](std::vector<double> a) {
    return [a](Section_Modeler& d) {
      for (size_t k = 0; k < a.size(); ++k) {
        if (std::isnan(a[k])) continue;
        d.GetSection(int(k) + 1)->properties_valid = true;
        d.GetSection(int(k) + 1)->area = a[k];
        // The torsion constant is the negated area, so the two orders give opposite results. Areas
        // 1, 3, 2 become -1, -3, -2 and must give 2, 3, 1; sorting by area by mistake would give
        // 1, 3, 2.
        d.GetSection(int(k) + 1)->torsion_constant = -a[k];
      }
    };
  };
  // NaN never compares equal, even to itself, so the setups test for it with std::isnan.
  const double none = NAN;
  const Case cases[] = {
      {"creation", 0, [](Section_Modeler&) {}, {}, {1, 2, 3}, 0},
      {"name", 1,
       [](Section_Modeler& d) {
         // Upper case sorts before lower case by character code, so "B" < "a" < "b" and the
         // sections stand as 2, 3, 1. A comparison blind to case would put section 3 first.
         d.GetSection(1)->name = "b";
         d.GetSection(2)->name = "B";
         d.GetSection(3)->name = "a";
       },
       {}, {2, 3, 1}, 0},
      {"equal names keep the given order", 1, [](Section_Modeler&) {}, {}, {3, 1, 2}, 0},
      {"location 3, 1, 2", 2, located({3, 1, 2}), {}, {1, 3, 2}, 0},
      {"location, one unlocated first", 2, located({1, none, 2}), {}, {2, 3, 1}, 0},
      {"no location, yes", 2, located({}), {1}, {1, 2, 3}, 1},
      {"equal areas by id", 3, areas({5, 5, 1}), {}, {3, 1, 2}, 0},
      {"areas 1e-7 apart all placed", 3, areas({5, 5 + 1e-7, 5 - 1e-7}), {}, {3, 1, 2}, 0},
      {"area without properties last", 3, areas({none, 2, 1}), {}, {3, 2, 1}, 0},
      {"torsion constant", 7, areas({1, 3, 2}), {}, {2, 3, 1}, 0},
      {"no properties, yes", 5, [](Section_Modeler&) {}, {1}, {1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc r;
    // The bars start above one another at the same x, at heights 20, 40 and 60. LeftToRight alone
    // would read this untouched state as 1, 2, 3, so the check of y = 0 below is what proves that
    // they moved.
    for (int k = 1; k <= 3; ++k) AddBar(r.doc, k, 0, 20.0 * k, 10, 1);
    c.setup(r.doc);
    // Answers must be scripted before the command runs. Answer 1 accepts the fallback to creation
    // order, and in the refusal cases of the next test answer 2 declines it.
    r.h.ScriptAnswers(c.answers);
    ASSERT_TRUE(UndoRedoRoundTrip(r.doc, [&] { return r.doc.ArrangeSections({3, 1, 2}, c.order, 1, 3, true); }));
    EXPECT_EQ(LeftToRight(r.doc), c.leftToRight);
    EXPECT_EQ(r.h.texts("Ask").size(), c.asks);
    // Every section is placed in the row.
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(PointCentre(r.doc, k).y, 0.0, 1e-9) << k;
  }
}

// Fewer than two different sections is refused without a message, and an id given twice counts
// once. Other refusals make exactly one call, naming the first thing found wrong.
TEST(ModelerArrangeSections, RefusalsChangeNothing) {
  struct Case {
    const char* label;
    std::vector<int> ids;
    int order;
    std::vector<int> answers;
    const char* hook;
    std::string text;
    int id;
  };
  const Case cases[] = {
      {"one section", {1}, 0, {}, "", "", 0},
      {"one section twice", {1, 1}, 0, {}, "", "", 0},
      {"no section", {}, 0, {}, "", "", 0},
      {"order 8", {1, 2}, 8, {}, "Error", "Invalid arrangement order.", 0},
      {"order -1", {1, 2}, -1, {}, "Error", "Invalid arrangement order.", 0},
      {"missing section", {1, 9}, 0, {}, "InvalidSectionId", "", 9},
      {"missing curve", {1, 3}, 0, {}, "InvalidCurveId", "", 77},
      {"missing point", {1, 4}, 0, {}, "InvalidPointId", "", 88},
      {"no location, no", {1, 2}, 2, {2}, "Ask",
       "No active section is specified with its location.\n\nArrange the active sections in the order of creation?", 0},
      {"no properties, no", {1, 2}, 4, {2}, "Ask",
       "No active section has the calculated properties.\n\nArrange the active sections in the order of creation?", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc r;
    Section_Modeler& doc = r.doc;
    AddBar(doc, 1, 0, 0, 10, 1);
    AddBar(doc, 2, 0, 5, 10, 1);
    // Section 3 refers to curve 77, which was never added. Section 4 has a real curve whose second
    // point, 88, does not exist. The sections themselves are found, so the command has to look
    // down to curves and points before it moves anything.
    Section broken;
    broken.id = 3;
    broken.curve_ids = {77};
    doc.AddEntity(broken);
    AddLineSection(doc, 4, {AddCurve(doc, {1, 88})->id});
    r.h.ScriptAnswers(c.answers);
    EXPECT_TRUE(RefusedUnchanged(doc, [&] { return doc.ArrangeSections(c.ids, c.order, 0, 0, true); }));
    // An empty hook stands for a silent refusal, where no call at all may be recorded.
    if (*c.hook == 0) {
      EXPECT_TRUE(r.h.calls().empty());
      continue;
    }
    ASSERT_EQ(r.h.calls().size(), 1u);
    EXPECT_EQ(r.h.calls()[0].hook, c.hook);
    EXPECT_EQ(r.h.calls()[0].text, c.text);
    EXPECT_EQ(r.h.calls()[0].id, c.id);
    if (std::string(c.hook) == "Ask") {
      EXPECT_EQ(r.h.calls()[0].number, 1);
    }
  }
}

// One point cannot stand in two cells, so it has to be split. Without a twin, moving section 2
// would drag the end of section 1 along and stretch it.
TEST(ModelerArrangeSections, SectionsSharingAPointEachMoveWhole) {
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  // Two bars of length 10 meeting at point 2 (10, 0): section 1 from (0, 0), section 2 up to
  // (10, 10).
  const int a = AddPoint(doc, 0, 0)->id;
  const int shared = AddPoint(doc, 10, 0)->id;
  const int b = AddPoint(doc, 10, 10)->id;
  AddLineSection(doc, 1, {AddCurve(doc, {a, shared})->id});
  AddLineSection(doc, 2, {AddCurve(doc, {shared, b})->id});
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ArrangeSections({1, 2}, 0, 1, 2, true); }));
  // Section 1 keeps the point; section 2 moves a twin of it from where it stood.
  const std::vector<int>& second = doc.GetCurve(2)->point_ids;
  // The first section placed keeps the original point id, and the curve of the second is pointed
  // at the twin while its unshared end keeps its id.
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{a, shared}));
  ASSERT_NE(second[0], shared);
  EXPECT_EQ(second[1], b);
  EXPECT_EQ(doc.selected_points, std::vector<int>{second[0]});
  // Cells 10.5 wide: the two sections whole, centred in them.
  const Point* p = doc.GetPoint(a);
  const Point* q = doc.GetPoint(shared);
  // Each bar keeps its length and direction, which shows that both its ends moved by the same
  // shift.
  EXPECT_NEAR(q->x - p->x, 10, 1e-9);
  EXPECT_NEAR(q->y - p->y, 0, 1e-9);
  const Point* t = doc.GetPoint(second[0]);
  const Point* u = doc.GetPoint(b);
  EXPECT_NEAR(u->x - t->x, 0, 1e-9);
  EXPECT_NEAR(u->y - t->y, 10, 1e-9);
  EXPECT_NEAR(PointCentre(doc, 1).x, -5.25, 1e-9);
  EXPECT_NEAR(PointCentre(doc, 2).x, 5.25, 1e-9);
  EXPECT_NEAR(PointCentre(doc, 2).y, 0, 1e-9);
}

TEST(ModelerArrangeSections, CurvesOutsideTheArrangementStayWhereTheyAre) {
  // Bars 1 and 2 are arranged; a free curve and the bar of section 3, which is not arranged,
  // share the ends of bar 1. They must keep their points where they were, while bar 1 moves
  // whole on twins of its ends.
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  const int a = AddPoint(doc, 0, 0)->id;
  const int b = AddPoint(doc, 10, 0)->id;
  const int c = AddPoint(doc, 0, 7)->id;
  const int d = AddPoint(doc, 10, 7)->id;
  AddLineSection(doc, 1, {AddCurve(doc, {a, b})->id});
  AddLineSection(doc, 2, {AddCurve(doc, {c, d})->id});
  const int free = AddCurve(doc, {a, AddPoint(doc, -3, -4)->id})->id;
  const int other = AddCurve(doc, {b, AddPoint(doc, 10, -5)->id})->id;
  AddLineSection(doc, 3, {other});
  // Gives the positions of a curve's points by value, in the order of the curve, so the result can
  // be kept and compared after the points have moved or been replaced.
  const auto where = [&](int curve) {
    std::vector<XY> at;
    for (const int p : doc.GetCurve(curve)->point_ids) at.push_back({doc.GetPoint(p)->x, doc.GetPoint(p)->y});
    return at;
  };
  const std::vector<XY> freeBefore = where(free), otherBefore = where(other);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.ArrangeSections({1, 2}, 0, 2, 1, true); }));
  // The comparison is exact, because these points must not be moved at all: shifting them away and
  // back could leave a rounding difference.
  for (const auto& [curve, before] : {std::pair{free, freeBefore}, std::pair{other, otherBefore}}) {
    const std::vector<XY> after = where(curve);
    for (size_t k = 0; k < before.size(); ++k) {
      EXPECT_EQ(after[k].x, before[k].x) << "curve " << curve << " point " << k;
      EXPECT_EQ(after[k].y, before[k].y) << "curve " << curve << " point " << k;
    }
  }
  // Cells 10.5 x 0.5 (bars of width 0, gap 10 / 20), two rows: bar 1 centred at (0, 0.25),
  // bar 2 at (0, -0.25), each still 10 long.
  const std::vector<XY> bar1 = where(1), bar2 = where(2);
  EXPECT_NEAR(bar1[0].x, -5, 1e-12);
  EXPECT_NEAR(bar1[1].x, 5, 1e-12);
  EXPECT_NEAR(bar1[0].y, 0.25, 1e-12);
  EXPECT_NEAR(bar1[1].y, 0.25, 1e-12);
  EXPECT_NEAR(bar2[0].x, -5, 1e-12);
  EXPECT_NEAR(bar2[1].y, -0.25, 1e-12);
  // The original ids stay with the curves outside the arrangement, so here it is the arranged bar
  // that gets the twins. Between two arranged sections the first one keeps the point instead.
  EXPECT_EQ(doc.GetCurve(free)->point_ids[0], a);
  EXPECT_EQ(doc.GetCurve(other)->point_ids[0], b);
}

// With the last argument false the command neither opens an undo step of its own nor reports. Its
// changes go into the step begun here, so the count stays at 1 and a single Undo brings back the
// state dumped before the step.
TEST(ModelerArrangeSections, IntoTheCallersStepSilently) {
  RecordingDoc r;
  AddBar(r.doc, 1, 0, 0, 10, 1);
  AddBar(r.doc, 2, 0, 5, 10, 1);
  const std::string before = zyrtest::DumpModeller(r.doc);
  r.doc.BeginUndoStep();
  ASSERT_TRUE(r.doc.ArrangeSections({1, 2}, 0, 0, 0, false));
  EXPECT_EQ(r.doc.undo_count, 1);
  EXPECT_TRUE(r.h.calls().empty());
  ASSERT_TRUE(r.doc.Undo(false));
  EXPECT_EQ(zyrtest::DumpModeller(r.doc), before);
}

namespace {

// Section 1: a rectangle with valid properties, a mesh and a centroid point; its built domain
// 1 and, with `second`, a hand-made area domain 2 and a hole domain 3.
struct MaterialDoc {
  // Properties, centroid point and mesh node are all set up so that the tests can see them dropped
  // together when the properties are invalidated.
  explicit MaterialDoc(bool second) {
    Material steel;
    steel.id = 5;
    steel.name = "Steel";
    doc.AddEntity(steel);
    Material concrete;
    concrete.id = 6;
    concrete.name = "C30";
    doc.AddEntity(concrete);
    EXPECT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2), "P"), 1);
    Section& s = *doc.GetSection(1);
    s.properties_valid = true;
    s.centroid_point_id = AddPoint(doc, 2, 1)->id;
    auto* node = new Section::Node;
    node->id = 1;
    s.nodes[1] = node;
    if (second) {
      for (const int id : {2, 3}) {
        auto* d = new Section::Domain;
        d->id = id;
        // Domain 2 is active and counts as area; domain 3 is inactive and counts as a hole.
        // Neither gets any geometry, as the tests look only at materials and validity.
        d->active = id == 2;
        s.domains[id] = d;
      }
    }
  }
  // Takes the material ids for domains 1 and 2. It needs a document made with `second` true, since
  // at(2) throws when there is no domain 2.
  void Materials(int d1, int d2) {
    doc.GetSection(1)->domains.at(1)->material_id = d1;
    doc.GetSection(1)->domains.at(2)->material_id = d2;
  }
  // Must stay declared before doc: members are initialised in the order of declaration, and doc
  // binds to a part of r.
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
};

const std::string kInvalidated =
    "The properties of 1 plane section are invalidated.\n\nRe-calculate the properties using [Properties]-[Calculate].";

}  // namespace

TEST(ModelerAssignDomainMaterial, MessagesAndInvalidation) {
  struct Case {
    const char* label;
    bool second;
    int d1, d2;
    std::vector<Section_Domain> pairs;
    int material;
    std::string print;
    bool stillValid;
  };
  // With two area domains the properties survive only if they shared one material before, counting
  // unset as no conflict, and every domain, holes included, gets the new one. So 5, 5 to 6 on
  // domains 1 to 3 stays valid, while leaving out hole 3 does not. An empty list changes nothing
  // and keeps them even over mixed materials.
  const Case cases[] = {
      {"remove from 1 domain", false, 5, 0, {{1, 1}}, 0, "Material information is removed from 1 domain.", true},
      {"the only area domain", false, 0, 0, {{1, 1}}, 5, "Material [5:Steel] is assigned to 1 domain.", true},
      {"one of two uniform", true, 5, 5, {{1, 1}}, 6, "Material [6:C30] is assigned to 1 domain.", false},
      {"all of two uniform", true, 5, 5, {{1, 1}, {1, 2}, {1, 3}}, 6, "Material [6:C30] is assigned to 3 domains.",
       true},
      {"hole domain left out", true, 5, 5, {{1, 1}, {1, 2}}, 6, "Material [6:C30] is assigned to 2 domains.", false},
      {"all of two mixed", true, 5, 6, {{1, 1}, {1, 2}, {1, 3}}, 6, "Material [6:C30] is assigned to 3 domains.",
       false},
      {"unset then set is not mixed", true, 0, 5, {{1, 1}, {1, 2}, {1, 3}}, 0,
       "Material information is removed from 3 domains.", true},
      {"no domains", true, 5, 6, {}, 5, "Material [5:Steel] is assigned to 0 domains.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MaterialDoc m(c.second);
    if (c.second) m.Materials(c.d1, c.d2);
    else m.doc.GetSection(1)->domains.at(1)->material_id = c.d1;
    // Kept before the command, because on invalidation the point itself is removed and the section
    // may no longer name it.
    const int centroid = m.doc.GetSection(1)->centroid_point_id;
    ASSERT_TRUE(UndoRedoRoundTrip(m.doc, [&] { return m.doc.AssignDomainMaterial(c.pairs, c.material, false); }));
    EXPECT_EQ(m.r.h.texts("Print").front(), c.print);
    char step[64];
    std::snprintf(step, sizeof step, c.pairs.size() == 1 ? "Assign material to 1 domain" : "Assign material to %d domains",
                  int(c.pairs.size()));
    EXPECT_EQ(m.doc.GetCurrentUndoStep()->message, step);
    const Section& s = *m.doc.GetSection(1);
    for (const Section_Domain& d : c.pairs) EXPECT_EQ(s.domains.at(d.domain_id)->material_id, c.material);
    // The base material changes only when the last argument is true, and here it is false.
    EXPECT_EQ(s.base_material_id, 0);
    EXPECT_EQ(s.properties_valid, c.stillValid);
    // Mesh, centroid point and valid flag go or stay together, and the warning appears exactly
    // when they go.
    EXPECT_EQ(s.nodes.empty(), !c.stillValid);
    EXPECT_EQ(m.doc.GetPoint(centroid) != nullptr, c.stillValid);
    EXPECT_EQ(m.r.h.texts("Warning"), c.stillValid ? std::vector<std::string>{} : std::vector<std::string>{kInvalidated});
  }
}

// One area domain alone cannot mix materials: the properties stay valid although the other
// (hole) domains are left out of the assignment.
TEST(ModelerAssignDomainMaterial, OneAreaDomainKeepsTheProperties) {
  MaterialDoc m(true);
  m.Materials(5, 6);
  // Making domain 2 inactive leaves domain 1 as the only area domain, so the differing material 6
  // on domain 2 no longer counts as a mix.
  m.doc.GetSection(1)->domains.at(2)->active = false;
  ASSERT_TRUE(UndoRedoRoundTrip(m.doc, [&] { return m.doc.AssignDomainMaterial({{1, 1}}, 6, false); }));
  EXPECT_TRUE(m.doc.GetSection(1)->properties_valid);
  EXPECT_TRUE(m.r.h.texts("Warning").empty());
}

TEST(ModelerAssignDomainMaterial, BaseMaterialAndSeveralSections) {
  MaterialDoc m(true);
  ASSERT_EQ(AddPlaneSection(m.doc, zyrtest::rectangle(10, 0, 14, 2)), 2);
  m.Materials(5, 5);
  // In section 1 domain 1 keeps material 5 while domain 2 gets 6, which mixes them and invalidates
  // the properties. The warning must count that one section although two were assigned to, and the
  // base material is set on both.
  ASSERT_TRUE(UndoRedoRoundTrip(m.doc, [&] { return m.doc.AssignDomainMaterial({{1, 2}, {2, 1}}, 6, true); }));
  EXPECT_EQ(m.doc.GetSection(1)->base_material_id, 6);
  EXPECT_EQ(m.doc.GetSection(2)->base_material_id, 6);
  EXPECT_EQ(m.doc.GetSection(2)->domains.at(1)->material_id, 6);
  EXPECT_EQ(m.r.h.texts("Print").front(), "Material [6:C30] is assigned to 2 domains.");
  EXPECT_EQ(m.r.h.texts("Warning"), std::vector<std::string>{kInvalidated});
}

// In the last two cases the first pair is valid and the second is not, so all pairs have to be
// checked before any material is written. A missing domain is reported with its section's name and
// id, P and 1, not with the domain's id 8.
TEST(ModelerAssignDomainMaterial, RefusalsChangeNothing) {
  struct Case {
    const char* label;
    std::vector<Section_Domain> pairs;
    int material;
    const char* hook;
    const char* text;
    int id;
  };
  const Case cases[] = {
      {"negative material", {{1, 1}}, -1, "Error", "Material ID is invalid.", 0},
      {"unknown material", {{1, 1}}, 9, "InvalidMaterialId", "", 9},
      {"missing section", {{1, 1}, {4, 1}}, 5, "InvalidSectionId", "", 4},
      {"missing domain", {{1, 1}, {1, 8}}, 5, "SectionDataError", "P", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MaterialDoc m(true);
    EXPECT_TRUE(RefusedUnchanged(m.doc, [&] { return m.doc.AssignDomainMaterial(c.pairs, c.material, true); }));
    ASSERT_EQ(m.r.h.calls().size(), 1u);
    EXPECT_EQ(m.r.h.calls()[0].hook, c.hook);
    EXPECT_EQ(m.r.h.calls()[0].text, c.text);
    EXPECT_EQ(m.r.h.calls()[0].id, c.id);
  }
}
