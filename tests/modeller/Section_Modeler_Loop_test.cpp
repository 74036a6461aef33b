// Width curves and closed loops: rectangle corners against offsets along the unit left normal
// worked out here, shared caps and repeated runs, near-width sides; the registration table
// (accepted and refused loops, the question at the two-loop limit, the merge of near ends),
// chains walked through shared points, unregistration checked before it changes anything,
// line-section invalidation, and the closed-loop cases of curve deletion. Refusals leave the
// state dump as it was; every command round-trips through the journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;
using zyrtest::RecordingDoc;
using zyrtest::RefusedUnchanged;
using zyrtest::UndoRedoRoundTrip;

namespace {

// Points at the positions, then two-point curves joining them in order (closed when asked).
std::vector<int> polygon(Section_Modeler& doc, const std::vector<std::pair<double, double>>& xy, bool closed) {
  std::vector<int> pts, ids;
  for (const auto& p : xy) pts.push_back(AddPoint(doc, p.first, p.second)->id);
  for (size_t k = 0; k + (closed ? 0 : 1) < pts.size(); ++k)
    ids.push_back(AddCurve(doc, {pts[k], pts[(k + 1) % pts.size()]})->id);
  return ids;
}

// The corners of a regular polygon of n corners on the unit circle, taken `step` corners at a
// time: a star polygon when step > 1.
std::vector<std::pair<double, double>> star(int n, int step) {
  std::vector<std::pair<double, double>> xy;
  for (int k = 0; k < n; ++k) {
    const double a = 2.0 * std::acos(-1.0) * (k * step % n) / n;
    xy.emplace_back(std::cos(a), std::sin(a));
  }
  return xy;
}

bool near(const Point* p, const double xy[2]) { return p && std::fabs(p->x - xy[0]) < 1e-9 && std::fabs(p->y - xy[1]) < 1e-9; }

}  // namespace

// ---- ConvertWidthsToCurves ----

TEST(ModelerConvertWidths, CornersLieAtOffsetsAlongTheLeftNormal) {
  const double pi = std::acos(-1.0);
  const double w = 2.0;
  // Alignment: offsets of the left (c1, c4) and right (c2, c3) long sides along n.
  struct Case {
    int alignment;
    double left, right;
    size_t newPoints;
  } cases[] = {{1, w / 2, -w / 2, 4}, {2, w, 0.0, 2}, {3, 0.0, -w, 2}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.alignment);
    RecordingDoc d;
    const double p1[2] = {1.0, 2.0};
    const double p2[2] = {1.0 + 10.0 * std::cos(pi / 6), 2.0 + 10.0 * std::sin(pi / 6)};
    AddPoint(d.doc, p1[0], p1[1]);
    AddPoint(d.doc, p2[0], p2[1]);
    Curve* c = AddCurve(d.doc, {1, 2});
    c->alignment = cs.alignment;
    c->width = w;
    const double len = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
    const double n[2] = {-(p2[1] - p1[1]) / len, (p2[0] - p1[0]) / len};
    const double corner[4][2] = {{p1[0] + cs.left * n[0], p1[1] + cs.left * n[1]},
                                 {p1[0] + cs.right * n[0], p1[1] + cs.right * n[1]},
                                 {p2[0] + cs.right * n[0], p2[1] + cs.right * n[1]},
                                 {p2[0] + cs.left * n[0], p2[1] + cs.left * n[1]}};
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ConvertWidthsToCurves({1}, true, true, false); }));
    EXPECT_EQ(d.doc.points.size(), 2 + cs.newPoints);
    ASSERT_EQ(d.doc.curves.size(), 5u);
    // Curves 2..5 are the sides c1-c2, c2-c3, c3-c4, c4-c1.
    for (int side = 0; side < 4; ++side) {
      const Curve* s = d.doc.GetCurve(2 + side);
      ASSERT_NE(s, nullptr);
      ASSERT_EQ(s->point_ids.size(), 2u);
      EXPECT_TRUE(near(d.doc.GetPoint(s->point_ids[0]), corner[side])) << side;
      EXPECT_TRUE(near(d.doc.GetPoint(s->point_ids[1]), corner[(side + 1) % 4])) << side;
      EXPECT_EQ(s->width, 0.0);
      EXPECT_EQ(s->alignment, 1);
    }
    std::vector<int> sel;
    d.doc.GetSelectedCurves(sel);
    EXPECT_EQ(sel, (std::vector<int>{2, 3, 4, 5}));
    d.doc.GetSelectedPoints(sel);
    EXPECT_EQ(sel.size(), cs.newPoints);
    EXPECT_EQ(d.h.texts("Print").front(), "4 new curves (lines) are created by converting the widths of 1 curve(s).");
    EXPECT_EQ(d.doc.undo_steps.at(1)->message, "Convert 1 curve to rectangluar curve group");
  }
}

TEST(ModelerConvertWidths, CollinearSegmentsShareTheirCapAndASecondRunMakesNothing) {
  RecordingDoc d;
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 5, 0);
  AddPoint(d.doc, 10, 0);
  Curve* c = AddCurve(d.doc, {1, 2, 3});
  c->width = 1.0;
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ConvertWidthsToCurves({1}, true, true, false); }));
  // Three caps (the middle one once) and two long sides per segment.
  EXPECT_EQ(d.doc.curves.size(), 1u + 3u + 4u);
  EXPECT_EQ(d.doc.points.size(), 3u + 6u);
  d.h.clear();
  const std::string after = DumpModeller(d.doc);
  EXPECT_TRUE(d.doc.ConvertWidthsToCurves({1}, true, true, false));
  EXPECT_EQ(d.h.texts("Print").front(), "0 new curves (lines) are created by converting the widths of 1 curve(s).");
  EXPECT_EQ(DumpModeller(d.doc), after);
}

TEST(ModelerConvertWidths, CapsOnlyAndDeletingTheConvertedCurve) {
  {
    RecordingDoc d;
    polygon(d.doc, {{0, 0}, {10, 0}}, false);
    d.doc.GetCurve(1)->width = 2.0;
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ConvertWidthsToCurves({1}, true, false, true); }));
    // Two caps; the curve and its two points, used by nothing else, are gone.
    EXPECT_EQ(d.doc.GetCurve(1), nullptr);
    EXPECT_EQ(d.doc.curves.size(), 2u);
    EXPECT_EQ(d.doc.GetPoint(1), nullptr);
    EXPECT_EQ(d.doc.GetPoint(2), nullptr);
    EXPECT_EQ(d.doc.points.size(), 4u);
    EXPECT_EQ(d.h.texts("Print").front(), "2 new curves (lines) are created by converting the widths of 1 curve(s).");
  }
  {
    RecordingDoc d;
    polygon(d.doc, {{0, 0}, {10, 0}}, false);
    d.doc.GetCurve(1)->width = 2.0;
    d.doc.GetCurve(1)->alignment = 2;
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ConvertWidthsToCurves({1, 1}, true, true, true); }));
    // Left: the new sides use the curve's own points, which stay.
    EXPECT_EQ(d.doc.GetCurve(1), nullptr);
    EXPECT_NE(d.doc.GetPoint(1), nullptr);
    EXPECT_NE(d.doc.GetPoint(2), nullptr);
    EXPECT_EQ(d.doc.curves.size(), 4u);
  }
}

// A centre-aligned line drawn from the centroid point of a section with valid properties: the
// rectangle's corners leave the point unused, but the section still names it, so deleting the
// converted curve keeps it (its far end goes). The point was deleted and the section kept valid
// properties with a centroid point that no longer existed.
TEST(ModelerConvertWidths, DeletingTheConvertedCurveKeepsASectionsCentroidPoint) {
  RecordingDoc d;
  Section s;
  s.id = d.doc.NextSectionId();
  s.properties_valid = true;
  s.centroid_point_id = AddPoint(d.doc, 2, 2)->id;
  const int centroid = s.centroid_point_id;
  d.doc.AddEntity(s);
  const int far = AddPoint(d.doc, 10, 2)->id;
  Curve* line = AddCurve(d.doc, {centroid, far});
  line->width = 1.0;
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ConvertWidthsToCurves({line->id}, true, true, true); }));
  const Point* p = d.doc.GetPoint(centroid);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x, 2.0);
  EXPECT_EQ(p->y, 2.0);
  EXPECT_EQ(d.doc.GetPoint(far), nullptr);
  EXPECT_EQ(d.doc.curves.size(), 4u);
  EXPECT_TRUE(d.doc.GetSection(s.id)->properties_valid);
}

TEST(ModelerConvertWidths, AWidthWithinTheToleranceMakesNoSideOverOnePoint) {
  for (int alignment = 1; alignment <= 3; ++alignment) {
    SCOPED_TRACE(alignment);
    RecordingDoc d;
    polygon(d.doc, {{0, 0}, {10, 0}}, false);
    d.doc.GetCurve(1)->width = 0.0005;
    d.doc.GetCurve(1)->alignment = alignment;
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ConvertWidthsToCurves({1}, true, true, false); }));
    for (const auto& e : d.doc.curves) EXPECT_NE(e.second->point_ids.front(), e.second->point_ids.back()) << e.first;
    // Every corner falls on an end of the curve: one long side over the ends, no caps.
    EXPECT_EQ(d.doc.points.size(), 2u);
    EXPECT_EQ(d.doc.curves.size(), 2u);
  }
}

// A segment whose ends lie within the tolerance (a point moved onto its neighbour, or next to
// it) has no direction of its own: its rectangle folded onto one cap, whose corners were made
// twice over, every corner looked up before any was made, with sides of no length between
// them. Such a segment now makes nothing; the other segments convert as before. Alignments
// Left and Right put two corners of every rectangle on the curve's own points.
TEST(ModelerConvertWidths, ASegmentWithinTheToleranceMakesNoRectangle) {
  for (const double gap : {0.0, 0.0004}) {
    for (int alignment = 1; alignment <= 3; ++alignment) {
      SCOPED_TRACE(testing::Message() << "gap " << gap << ", alignment " << alignment);
      RecordingDoc d;
      // (0, 0) - (gap, 0) - (3, 0): the first segment within the tolerance 0.001.
      polygon(d.doc, {{0, 0}, {gap, 0}, {3, 0}}, false);
      for (int c = 1; c <= 2; ++c) {
        d.doc.GetCurve(c)->width = 1.0;
        d.doc.GetCurve(c)->alignment = alignment;
      }
      ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ConvertWidthsToCurves({1, 2}, true, true, false); }));
      // No two points within the tolerance but the two drawn ends; no new curve shorter than it.
      for (const auto& a : d.doc.points)
        for (const auto& b : d.doc.points) {
          if (a.first < b.first && !(a.first == 1 && b.first == 2)) {
            EXPECT_GE(std::hypot(a.second->x - b.second->x, a.second->y - b.second->y), 0.001)
                << "points " << a.first << " and " << b.first;
          }
        }
      for (const auto& e : d.doc.curves) {
        if (e.first <= 2) continue;
        const Point* p = d.doc.GetPoint(e.second->point_ids.front());
        const Point* q = d.doc.GetPoint(e.second->point_ids.back());
        EXPECT_GE(std::hypot(p->x - q->x, p->y - q->y), 0.001) << "curve " << e.first;
      }
      // The rectangle of the second segment: two caps and two long sides.
      EXPECT_EQ(d.doc.curves.size(), 2u + 4u);
    }
  }
}

TEST(ModelerConvertWidths, Refusals) {
  RecordingDoc d;
  polygon(d.doc, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  for (int c = 1; c <= 4; ++c) d.doc.GetCurve(c)->width = 1.0;
  d.doc.GetCurve(3)->width = 0.0;
  ASSERT_TRUE(d.doc.RegisterClosedLoop({1, 2, 3, 4}));
  AddPoint(d.doc, 20, 0);
  AddPoint(d.doc, 30, 0);
  Curve* open = AddCurve(d.doc, {5, 6});
  open->width = 1.0;
  AddCurve(d.doc, {5, 99})->width = 1.0;  // curve 6: a missing point
  d.h.clear();
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ConvertWidthsToCurves({5}, false, false, false); }));
  EXPECT_TRUE(d.h.calls().empty());
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ConvertWidthsToCurves({5, 42}, true, true, false); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ConvertWidthsToCurves({6}, true, true, false); }));
  ASSERT_EQ(d.h.calls().size(), 2u);
  EXPECT_EQ(d.h.calls()[0].hook, "InvalidCurveId");
  EXPECT_EQ(d.h.calls()[0].id, 42);
  EXPECT_EQ(d.h.calls()[1].hook, "InvalidPointId");
  EXPECT_EQ(d.h.calls()[1].id, 99);
  d.h.clear();
  // Width 0 only, or widths and alignments that place no rectangle: silently nothing.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ConvertWidthsToCurves({3}, true, true, false); }));
  for (const int alignment : {0, 4}) {
    open->alignment = alignment;
    EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ConvertWidthsToCurves({5}, true, true, false); }));
  }
  open->alignment = 1;
  open->width = std::nan("");
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ConvertWidthsToCurves({5}, true, true, false); }));
  EXPECT_TRUE(d.h.calls().empty());
  // Curves of a loop only: warned, nothing.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ConvertWidthsToCurves({1, 2}, true, true, false); }));
  EXPECT_EQ(d.h.texts("Warning"),
            std::vector<std::string>{"Curve belonging to the section or the closed loop will be skipped in this operation."});
}

// ---- RegisterClosedLoop ----

TEST(ModelerRegisterClosedLoop, TheTableOfShapes) {
  using XY = std::vector<std::pair<double, double>>;
  struct Case {
    const char* name;
    XY xy;
    bool closed;
    const char* error;  // null: registered
  } cases[] = {
      {"rectangle", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true, nullptr},
      {"side of two collinear curves", {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {0, 5}}, true, nullptr},
      {"clockwise pentagon", {{0, 0}, {0, 5}, {4, 8}, {8, 5}, {8, 0}}, true, nullptr},
      {"thin triangle", {{0, 0}, {10, 0}, {0, 10 * std::tan(0.5 * std::acos(-1.0) / 180)}}, true, nullptr},
      // The first vertex met bends inwards by half a degree: within the allowance, and the
      // orientation comes from the clear corners.
      {"side bent inwards by half a degree",
       {{0, 0}, {5, 5 * std::tan(0.25 * std::acos(-1.0) / 180)}, {10, 0}, {10, 5}, {0, 5}},
       true,
       nullptr},
      // A bend against the orientation is allowed up to 1 degree: 0.995 passes, 1.005 is a
      // re-entrant corner.
      {"side bent inwards by 0.995 degree",
       {{0, 0}, {5, 5 * std::tan(0.4975 * std::acos(-1.0) / 180)}, {10, 0}, {10, 5}, {0, 5}},
       true,
       nullptr},
      {"side bent inwards by 1.005 degrees",
       {{0, 0}, {5, 5 * std::tan(0.5025 * std::acos(-1.0) / 180)}, {10, 0}, {10, 5}, {0, 5}},
       true,
       "Cannot register a new closed loop.\n\nClosed loop should be convex (It cannot have a re-entrant corner)."},
      // A hairpin that doubles back into the loop (an opening of 0.43 degrees) is as re-entrant
      // as a corner can be.
      {"spike doubling back inwards",
       {{0, 0}, {5, 0}, {5.015, 4}, {5.03, 0}, {10, 0}, {10, 5}, {0, 5}},
       true,
       "Cannot register a new closed loop.\n\nClosed loop should be convex (It cannot have a re-entrant corner)."},
      {"L-shaped hexagon",
       {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}},
       true,
       "Cannot register a new closed loop.\n\nClosed loop should be convex (It cannot have a re-entrant corner)."},
      // Every corner of a star turns the same way, but its sides go round twice (three times)
      // and cross: it encloses no convex cell.
      {"pentagram", star(5, 2), true,
       "Cannot register a new closed loop.\n\nClosed loop should be convex (It cannot have a re-entrant corner)."},
      {"heptagram of steps of three", star(7, 3), true,
       "Cannot register a new closed loop.\n\nClosed loop should be convex (It cannot have a re-entrant corner)."},
      {"regular heptagon", star(7, 1), true, nullptr},
      {"all vertices on one line",
       {{0, 0}, {1, 0}, {2, 0}},
       true,
       "Cannot register a new closed loop.\n\nSelected curves seem unclosed."},
      {"open chain", {{0, 0}, {10, 0}, {10, 5}}, false, "Selected curves are not closed."},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    RecordingDoc d;
    const std::vector<int> ids = polygon(d.doc, cs.xy, cs.closed);
    if (cs.error) {
      EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop(ids); }));
      EXPECT_EQ(d.h.texts("Error"), std::vector<std::string>{cs.error});
      continue;
    }
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.RegisterClosedLoop(ids); }));
    ASSERT_EQ(d.doc.closed_loops.size(), 1u);
    const int loopId = d.doc.closed_loops.begin()->first;
    EXPECT_EQ(d.doc.GetClosedLoop(loopId)->curve_ids.size(), ids.size());
    EXPECT_TRUE(zyrtest::WalksClosed(d.doc, loopId));
    std::vector<int> sel;
    d.doc.GetSelectedClosedLoops(sel);
    EXPECT_EQ(sel, std::vector<int>{loopId});
    EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "Register new closed loop");
  }
}

TEST(ModelerRegisterClosedLoop, ReportsTheLoopAndRefusesItASecondTime) {
  RecordingDoc d;
  const double c1[2] = {0, 0}, c2[2] = {1, 1};
  ASSERT_TRUE(d.doc.CreateRectangle(c1, c2, 1, 0.0));
  d.h.clear();
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.RegisterClosedLoop({3, 1, 4, 2}); }));
  const Closed_Loop* loop = d.doc.GetClosedLoop(1);
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(zyrtest::WalksClosed(d.doc, 1));
  std::string line = "> Curve ID(s): ";
  for (size_t k = 0; k < loop->curve_ids.size(); ++k)
    line += std::to_string(std::abs(loop->curve_ids[k])) + (k + 1 < loop->curve_ids.size() ? " - " : "");
  const std::vector<std::string> prints = d.h.texts("Print");
  ASSERT_GE(prints.size(), 2u);
  EXPECT_EQ(prints[0], "New closed loop [1] is registered by 4 curve(s).");
  EXPECT_EQ(prints[1], line);
  d.h.clear();
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop({1, 2, 3, 4}); }));
  EXPECT_EQ(d.h.texts("Error"), std::vector<std::string>{"Selected curves are already registered as a closed loop [1]."});
}

TEST(ModelerRegisterClosedLoop, OneCurve) {
  RecordingDoc d;
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 4, 0);
  AddPoint(d.doc, 4, 4);
  AddPoint(d.doc, 0, 4);
  AddCurve(d.doc, {1, 2, 3, 4, 1});
  AddCurve(d.doc, {1, 2, 3});
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.RegisterClosedLoop({1}); }));
  EXPECT_EQ(d.doc.GetClosedLoop(1)->curve_ids, std::vector<int>{1});
  EXPECT_TRUE(zyrtest::WalksClosed(d.doc, 1));
  d.h.clear();
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop({2}); }));
  EXPECT_EQ(d.h.texts("Error"), std::vector<std::string>{"Selected curve is not closed."});
  d.h.clear();
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop({1}); }));
  EXPECT_EQ(d.h.texts("Error"), std::vector<std::string>{"Selected curve is already registered as a closed loop [1]."});
}

TEST(ModelerRegisterClosedLoop, CircleOfHalfDegreeSteps) {
  // Every vertex turns by half a degree, within the allowance of straight: the orientation
  // comes from the first vertex that turns at all.
  RecordingDoc d;
  const double centre[2] = {0, 0};
  ASSERT_TRUE(d.doc.CreateCircle(centre, 10.0, 0.5, 1, 0.0, 0.0));
  ASSERT_EQ(d.doc.GetCurve(1)->point_ids.size(), 721u);
  ASSERT_TRUE(d.doc.RegisterClosedLoop({1}));
  EXPECT_EQ(d.doc.GetClosedLoop(1)->curve_ids, std::vector<int>{1});
}

// A loop's turns do not depend on its size. Each shape is drawn at its size and at a ten
// thousandth of it, with a tolerance far below its sides, and gets the same answer. The turns
// were measured by an angle function that answers 0 where the two sides' lengths multiply to
// below its zero tolerance, so a circle of radius 1e-4 (sides of 3.5e-6) seemed unclosed and
// the small dent, whose short sides about its apex hid the turn against the loop, was
// registered as convex.
TEST(ModelerRegisterClosedLoop, SmallLoopsTurnAsLargeOnes) {
  using XY = std::vector<std::pair<double, double>>;
  const double pi = std::acos(-1.0);
  XY circle;
  for (int k = 0; k < 180; ++k) circle.push_back({std::cos(pi * k / 90), std::sin(pi * k / 90)});
  const char* notConvex =
      "Cannot register a new closed loop.\n\nClosed loop should be convex (It cannot have a re-entrant corner).";
  struct Case {
    const char* name;
    XY xy;
    const char* error;  // null: registered
  } cases[] = {
      {"circle of 2 degree steps", circle, nullptr},
      {"rectangle", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, nullptr},
      {"L-shaped hexagon", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, notConvex},
      {"bottom dented in at its middle", {{0, 0}, {4.9, 0}, {5, 0.1}, {5.1, 0}, {10, 0}, {10, 5}, {0, 5}}, notConvex},
  };
  for (const Case& cs : cases) {
    for (const double size : {1.0, 1e-4}) {
      SCOPED_TRACE(std::string(cs.name) + (size == 1.0 ? "" : ", small"));
      zyrtest::RecordingMessageHandler h;
      Section_Modeler doc(1e-12, h);
      XY xy = cs.xy;
      for (auto& p : xy) p = {3.0 + size * p.first, 2.0 + size * p.second};
      const std::vector<int> ids = polygon(doc, xy, true);
      if (cs.error) {
        EXPECT_TRUE(RefusedUnchanged(doc, [&] { return doc.RegisterClosedLoop(ids); }));
        EXPECT_EQ(h.texts("Error"), std::vector<std::string>{cs.error});
        continue;
      }
      EXPECT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.RegisterClosedLoop(ids); }));
      EXPECT_EQ(doc.closed_loops.size(), 1u);
    }
  }
}

TEST(ModelerRegisterClosedLoop, CoincidingOverlappingAndEndSharingSegments) {
  struct Case {
    double a[4], b[4];
    const char* error;
  } cases[] = {
      {{0, 0, 2, 0}, {0, 0, 2, 0}, "Cannot register a new closed loop.\n\nCurves [1] and [2] coincide."},
      {{0, 0, 2, 0}, {2, 0, 0, 0}, "Cannot register a new closed loop.\n\nCurves [1] and [2] coincide."},
      {{0, 0, 2, 0}, {1, 0, 3, 0}, "Cannot register a new closed loop.\n\nCurves [1] and [2] overlap."},
      {{0, 0, 3, 0}, {1, 0, 2, 0}, "Cannot register a new closed loop.\n\nCurves [1] and [2] overlap."},
      // One end inside the other segment counts once: the chain test refuses instead.
      {{0, 0, 2, 0}, {0, 0, 1, 0}, "Selected curves are not closed."},
  };
  for (const Case& cs : cases) {
    RecordingDoc d;
    // Separate points: the coincidence comes from the coordinates alone.
    AddPoint(d.doc, cs.a[0], cs.a[1]);
    AddPoint(d.doc, cs.a[2], cs.a[3]);
    AddPoint(d.doc, cs.b[0], cs.b[1]);
    AddPoint(d.doc, cs.b[2], cs.b[3]);
    AddCurve(d.doc, {1, 2});
    AddCurve(d.doc, {3, 4});
    SCOPED_TRACE(cs.error);
    EXPECT_FALSE(d.doc.RegisterClosedLoop({1, 2}));
    EXPECT_EQ(d.h.texts("Error"), std::vector<std::string>{cs.error});
    EXPECT_TRUE(d.doc.closed_loops.empty());
  }
}

TEST(ModelerRegisterClosedLoop, TheQuestionAtTheTwoLoopLimit) {
  RecordingDoc d;
  // Three squares side by side over the shared vertical x = 10 ... the middle curve is the
  // side x = 10 shared by a left and a right square; a third loop over it needs the answer.
  AddPoint(d.doc, 10, 0);   // 1
  AddPoint(d.doc, 10, 10);  // 2
  AddCurve(d.doc, {1, 2});  // 1: shared side
  auto square = [&](double x0, double x1) {
    const int a = AddPoint(d.doc, x0, 0)->id;
    const int b = AddPoint(d.doc, x0, 10)->id;
    (void)x1;
    const int c1 = AddCurve(d.doc, {a, 1})->id;
    const int c2 = AddCurve(d.doc, {2, b})->id;
    const int c3 = AddCurve(d.doc, {b, a})->id;
    return std::vector<int>{1, c1, c2, c3};
  };
  ASSERT_TRUE(d.doc.RegisterClosedLoop(square(0, 10)));
  ASSERT_TRUE(d.doc.RegisterClosedLoop(square(20, 10)));
  const std::vector<int> third = square(5, 10);
  d.h.clear();
  d.h.ScriptAnswers({2});
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop(third); }));
  ASSERT_EQ(d.h.calls().size(), 1u);
  EXPECT_EQ(d.h.calls()[0].hook, "Ask");
  EXPECT_EQ(d.h.calls()[0].number, 2);
  EXPECT_EQ(d.h.calls()[0].text,
            "Curve [1] already belongs to two closed loops.\n\nIn the normal line section, a curve can belong to two "
            "closed loops at most.\n\nReally register these curves as a new closed loop?");
  d.h.clear();
  d.h.ScriptAnswers({1});
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.RegisterClosedLoop(third); }));
  EXPECT_EQ(d.doc.GetCurve(1)->closed_loop_ids, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(zyrtest::WalksClosed(d.doc, 3));
}

TEST(ModelerRegisterClosedLoop, NearEndsMergeInAStepOfTheirOwn) {
  RecordingDoc d;
  // Square whose last side ends 0.0004 from the first corner, as a different point.
  polygon(d.doc, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false);
  AddPoint(d.doc, 0.0004, 0.0);                    // 5
  AddCurve(d.doc, {4, 5});                          // 4
  const std::string before = DumpModeller(d.doc);
  ASSERT_TRUE(d.doc.RegisterClosedLoop({1, 2, 3, 4}));
  EXPECT_EQ(d.doc.undo_count, 2);
  EXPECT_EQ(d.doc.points.size(), 4u);
  EXPECT_TRUE(zyrtest::WalksClosed(d.doc, 1));
  ASSERT_TRUE(d.doc.Undo(false));
  EXPECT_TRUE(d.doc.closed_loops.empty());
  EXPECT_EQ(d.doc.points.size(), 4u);
  ASSERT_TRUE(d.doc.Undo(false));
  EXPECT_EQ(DumpModeller(d.doc), before);

  // A refusal after the merge keeps the merge and its step.
  RecordingDoc e;
  polygon(e.doc, {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, false);
  AddPoint(e.doc, 0.0, 0.0004);
  AddCurve(e.doc, {6, 7});
  EXPECT_FALSE(e.doc.RegisterClosedLoop({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(e.doc.undo_count, 1);
  EXPECT_EQ(e.doc.points.size(), 6u);
  EXPECT_TRUE(e.doc.closed_loops.empty());
}

TEST(ModelerRegisterClosedLoop, ACurveTheMergeDeletesIsReported) {
  RecordingDoc d;
  // A triangle with a listed curve of 0.0005 at one corner: the merge of its two ends leaves
  // it without two distinct points, and it goes.
  polygon(d.doc, {{0, 0}, {10, 0}, {5, 8}, {5.0005, 8}}, true);
  EXPECT_FALSE(d.doc.RegisterClosedLoop({1, 2, 3, 4}));
  EXPECT_EQ(d.doc.GetCurve(3), nullptr);
  ASSERT_EQ(d.h.calls().size(), 1u);
  EXPECT_EQ(d.h.calls()[0].hook, "InvalidCurveId");
  EXPECT_EQ(d.h.calls()[0].id, 3);
  EXPECT_TRUE(d.doc.closed_loops.empty());
  // The merge is a step of its own, and undoing it gives the curve back.
  EXPECT_EQ(d.doc.undo_count, 1);
  ASSERT_TRUE(d.doc.Undo(false));
  EXPECT_NE(d.doc.GetCurve(3), nullptr);
}

TEST(ModelerRegisterClosedLoop, MissingIdsAndAnEmptyList) {
  RecordingDoc d;
  polygon(d.doc, {{0, 0}, {10, 0}, {10, 10}}, true);
  AddCurve(d.doc, {1, 77});
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop({}); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop({1, 2, 55}); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop({1, 4}); }));
  d.doc.GetCurve(1)->closed_loop_ids = {9};
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop({1, 2, 3}); }));
  ASSERT_EQ(d.h.calls().size(), 3u);
  EXPECT_EQ(d.h.calls()[0].hook, "InvalidCurveId");
  EXPECT_EQ(d.h.calls()[0].id, 55);
  EXPECT_EQ(d.h.calls()[1].hook, "InvalidPointId");
  EXPECT_EQ(d.h.calls()[1].id, 77);
  EXPECT_EQ(d.h.calls()[2].hook, "InvalidClosedLoopId");
  EXPECT_EQ(d.h.calls()[2].id, 9);
}

TEST(ModelerRegisterClosedLoop, LineSectionsLoseTheirProperties) {
  RecordingDoc d;
  const std::vector<int> ids = polygon(d.doc, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  zyrtest::AddLineSection(d.doc, 1, {1, 2});
  zyrtest::AddLineSection(d.doc, 2, {3, 4});
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.RegisterClosedLoop(ids); }));
  EXPECT_FALSE(d.doc.GetSection(1)->properties_valid);
  EXPECT_FALSE(d.doc.GetSection(2)->properties_valid);
  EXPECT_EQ(d.h.texts("Warning").front(),
            "The properties of 2 line sections are invalidated.\n\nRe-calculate the properties using "
            "[Properties]-[Calculate].");
}

// ---- UnregisterClosedLoops ----

TEST(ModelerUnregisterClosedLoops, RemovesTheLoopFromItsCurves) {
  RecordingDoc d;
  const std::vector<int> ids = polygon(d.doc, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  ASSERT_TRUE(d.doc.RegisterClosedLoop(ids));
  zyrtest::AddLineSection(d.doc, 1, {2});
  d.h.clear();
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.UnregisterClosedLoops({1}); }));
  EXPECT_TRUE(d.doc.closed_loops.empty());
  for (const int c : ids) EXPECT_TRUE(d.doc.GetCurve(c)->closed_loop_ids.empty());
  EXPECT_FALSE(d.doc.GetSection(1)->properties_valid);
  const std::vector<std::string> prints = d.h.texts("Print");
  ASSERT_GE(prints.size(), 2u);
  EXPECT_EQ(prints[0], "Closed loop [1] is unregistered.");
  EXPECT_EQ(prints[1].rfind("> Curve ID(s): ", 0), 0u);
  // Both lines at level 0.
  const auto& calls = d.h.calls();
  const auto first = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.hook == "Print"; });
  ASSERT_GE(std::distance(first, calls.end()), 2);
  EXPECT_EQ(first[0].number, 0);
  EXPECT_EQ(first[1].number, 0);
  EXPECT_EQ(d.h.texts("Warning").front(),
            "The properties of 1 line section are invalidated.\n\nRe-calculate the properties using "
            "[Properties]-[Calculate].");
  EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "Unregister 1 closed loop");
}

TEST(ModelerUnregisterClosedLoops, ChecksEveryIdBeforeAnythingChanges) {
  RecordingDoc d;
  ASSERT_TRUE(d.doc.RegisterClosedLoop(polygon(d.doc, {{0, 0}, {10, 0}, {10, 10}}, true)));
  ASSERT_TRUE(d.doc.RegisterClosedLoop(polygon(d.doc, {{20, 0}, {30, 0}, {30, 10}}, true)));
  d.h.clear();
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.UnregisterClosedLoops({1, 7, 2}); }));
  // A loop naming a curve that is gone.
  d.doc.GetClosedLoop(2)->curve_ids.push_back(-40);
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.UnregisterClosedLoops({1, 2}); }));
  ASSERT_EQ(d.h.calls().size(), 2u);
  EXPECT_EQ(d.h.calls()[0].hook, "InvalidClosedLoopId");
  EXPECT_EQ(d.h.calls()[0].id, 7);
  EXPECT_EQ(d.h.calls()[1].hook, "InvalidCurveId");
  EXPECT_EQ(d.h.calls()[1].id, 40);
  d.doc.GetClosedLoop(2)->curve_ids.pop_back();
  // Both at once, one listed twice; an empty list still makes its (empty) step.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.UnregisterClosedLoops({2, 1, 2}); }));
  EXPECT_TRUE(d.doc.closed_loops.empty());
  EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "Unregister 2 closed loops");
  const int undo = d.doc.undo_count;
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.UnregisterClosedLoops({}); }));
  EXPECT_EQ(d.doc.undo_count, undo + 1);
}

// ---- DeleteCurves of registered loops ----

TEST(ModelerDeleteCurves, ACurveOfRegisteredLoops) {
  RecordingDoc d;
  // Two squares sharing the side x = 10 (curve 1).
  AddPoint(d.doc, 10, 0);
  AddPoint(d.doc, 10, 10);
  AddCurve(d.doc, {1, 2});
  std::vector<int> left{1}, right{1};
  for (const double x : {0.0, 20.0}) {
    const int a = AddPoint(d.doc, x, 0)->id;
    const int b = AddPoint(d.doc, x, 10)->id;
    std::vector<int>& side = x == 0.0 ? left : right;
    side.push_back(AddCurve(d.doc, {a, 1})->id);
    side.push_back(AddCurve(d.doc, {2, b})->id);
    side.push_back(AddCurve(d.doc, {b, a})->id);
  }
  ASSERT_TRUE(d.doc.RegisterClosedLoop(left));
  ASSERT_TRUE(d.doc.RegisterClosedLoop(right));
  d.h.clear();
  d.h.ScriptAnswers({2});
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.DeleteCurves({1}, true, true, true); }));
  EXPECT_EQ(d.h.texts("Ask"),
            std::vector<std::string>{
                "Closed loop, which is chained by the selected curve, will be unregistered.\n\nReally delete this curve?"});
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.DeleteCurves({1}, true, true, true); }));
  EXPECT_TRUE(d.doc.closed_loops.empty());
  for (const auto& e : d.doc.curves) EXPECT_TRUE(e.second->closed_loop_ids.empty()) << e.first;
  // Its points are still used by the squares' other sides.
  EXPECT_EQ(d.doc.points.size(), 6u);
  // The whole left loop and the right one's shared side gone: its points go where unused.
  ASSERT_TRUE(d.doc.Undo(false));
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.DeleteCurves(left, true, true, true); }));
  EXPECT_TRUE(d.doc.closed_loops.empty());
  EXPECT_EQ(d.doc.points.size(), 4u);
  EXPECT_EQ(d.doc.GetPoint(3), nullptr);
  EXPECT_EQ(d.doc.GetPoint(4), nullptr);
}
