// Command paths no other test takes: new entities beside ones a host put in by hand, fillets of lines in every direction, a corner connection
// asked for again, extensions onto a target's own points, the merge of points in a tolerance too large for the search grid, and
// circles and arcs through three points that lie too nearly on a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;

TEST(ModellerUncoveredCommands, NewEntitiesPassOverIdsAHostTook) {
  // A host puts in points 2 and 3, curve 1, UCS 1 and group 1 under ids the counters have not
  // given yet. The commands then take the next free ids: nothing the host made is replaced,
  // and an undo takes out only what the command made.
  Section_Modeler doc(0.001);
  for (const int id : {2, 3}) {
    Point p;
    p.id = id;
    p.x = 100.0 * id;
    p.y = -7.0;
    doc.AddEntity(p);
  }
  Curve c;
  c.id = 1;
  c.point_ids = {2, 3};
  doc.AddEntity(c);
  UCS u;
  u.id = 1;
  u.name = "HOST";
  doc.AddEntity(u);
  Group g;
  g.id = 1;
  g.name = "HOSTGROUP";
  doc.AddEntity(g);
  const std::string byHand = DumpModeller(doc);

  const double a[2] = {0, 0}, b[2] = {4, 3};
  ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateRectangle(a, b, 1, 0.0); }));
  EXPECT_EQ(doc.points.size(), 6u);
  EXPECT_EQ(doc.GetPoint(2)->x, 200.0);
  EXPECT_EQ(doc.GetPoint(3)->x, 300.0);
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{2, 3}));
  std::vector<std::pair<double, double>> corners;
  for (const auto& entry : doc.points)
    if (entry.second->y != -7.0) corners.push_back({entry.second->x, entry.second->y});
  std::sort(corners.begin(), corners.end());
  EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{{0, 0}, {0, 3}, {4, 0}, {4, 3}}));
  EXPECT_GE(doc.curves.size(), 2u);
  for (const auto& entry : doc.curves) {
    if (entry.first == 1) continue;
    for (const int pid : entry.second->point_ids) EXPECT_NE(doc.GetPoint(pid)->y, -7.0);
  }

  const double origin[2] = {1, 2};
  ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateUCS(0, "NEW", origin, 30.0, origin, origin); }));
  ASSERT_EQ(doc.ucss.size(), 3u);  // UCS 0, the host's and the new one
  EXPECT_EQ(doc.GetUCS(1)->name, "HOST");
  ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.CreateGroup("NEWGROUP"); }));
  ASSERT_EQ(doc.groups.size(), 2u);
  EXPECT_EQ(doc.GetGroup(1)->name, "HOSTGROUP");
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(DumpModeller(doc), byHand);
}

TEST(ModellerUncoveredCommands, NewSectionsPassOverIdsAHostTook) {
  // A host puts in section 1 by hand; generating a plane or a line section from a rectangle
  // then gives section 2 (named Section-2), as the other kinds pass over taken ids. It was
  // refused with "Failed to generate a new section", and a second try gave section 2.
  for (const int type : {1, 2}) {
    SCOPED_TRACE(type);
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    Section host;
    host.id = 1;
    host.name = "HOST";
    host.type = 2;
    doc.AddEntity(host);
    const std::vector<int> ids = zyrtest::AddRingCurves(doc, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, false);
    const int colour[3] = {0, 0, 0};
    int id = 0;
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] {
      return (id = doc.GenerateSection("", type, ids, false, 0.0, colour, "")) != 0;
    })) << (rec.calls().empty() ? "" : rec.calls().back().text);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(doc.GetSection(2)->name, "Section-2");
    EXPECT_EQ(doc.GetSection(2)->type, type);
    EXPECT_EQ(doc.GetSection(1)->name, "HOST");
    for (const int c : ids) EXPECT_EQ(doc.GetCurve(c)->section_id, 2);
    if (type == 1) {
      EXPECT_TRUE(zyrtest::FacetsCover(*doc.GetSection(2), 12.0));
    }
  }
}

TEST(ModellerUncoveredCommands, FilletOfLinesInEveryDirection) {
  // (0,0)-(5,0) and (5,0)-(5,5) share the corner (5,0), each line given either way round.
  // Radius 2: the tangent points (3,0) and (5,2), the arc about (3,2) in 12 steps of 7.5
  // degrees from (3,0) to (5,2); the lines keep their far ends and run to the tangent points;
  // a third line through the corner keeps it where it was.
  for (const bool flip1 : {false, true}) {
    for (const bool flip2 : {false, true}) {
      SCOPED_TRACE(testing::Message() << flip1 << flip2);
      zyrtest::RecordingMessageHandler rec;
      Section_Modeler doc(0.001, rec);
      const int a = AddPoint(doc, 0, 0)->id, corner = AddPoint(doc, 5, 0)->id, b = AddPoint(doc, 5, 5)->id;
      const int far = AddPoint(doc, 9, -4)->id;
      const int l1 = AddCurve(doc, flip1 ? std::vector<int>{corner, a} : std::vector<int>{a, corner})->id;
      const int l2 = AddCurve(doc, flip2 ? std::vector<int>{b, corner} : std::vector<int>{corner, b})->id;
      const int third = AddCurve(doc, {corner, far})->id;
      ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.FilletLines(l1, l2, 2.0, 7.5, 1, 0.0); }))
          << (rec.texts("Error").empty() ? "" : rec.texts("Error")[0]);
      const auto at = [&](int id, double x, double y) {
        const Point* p = doc.GetPoint(id);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->x, x, 1e-12);
        EXPECT_NEAR(p->y, y, 1e-12);
      };
      const std::vector<int>& p1 = doc.GetCurve(l1)->point_ids;
      const std::vector<int>& p2 = doc.GetCurve(l2)->point_ids;
      ASSERT_EQ(p1.size(), 2u);
      ASSERT_EQ(p2.size(), 2u);
      at(p1[flip1 ? 1 : 0], 0, 0);
      at(p1[flip1 ? 0 : 1], 3, 0);
      at(p2[flip2 ? 0 : 1], 5, 5);
      at(p2[flip2 ? 1 : 0], 5, 2);
      const std::vector<int>& t = doc.GetCurve(third)->point_ids;
      at(t[0], 5, 0);
      at(t[1], 9, -4);
      ASSERT_EQ(doc.curves.size(), 4u);
      const Curve& arc = *doc.curves.rbegin()->second;
      ASSERT_EQ(arc.point_ids.size(), 13u);
      EXPECT_EQ(arc.point_ids.front(), p1[flip1 ? 0 : 1]);
      EXPECT_EQ(arc.point_ids.back(), p2[flip2 ? 1 : 0]);
      for (size_t k = 0; k < 13; ++k) {
        const double angle = (-90.0 + 7.5 * double(k)) * M_PI / 180.0;
        at(arc.point_ids[k], 3 + 2 * std::cos(angle), 2 + 2 * std::sin(angle));
      }
    }
  }
}

TEST(ModellerUncoveredCommands, ExtensionOntoTheTargetsOwnPoints) {
  // The target runs (0,0)-(5,0)-(10,0); a vertical line from (x,5) to (x,2) is extended down
  // onto it. At a point of the target the line's end is replaced by that point; at x = 2.5 the
  // end moves there. A split target is cut where the crossing is inside it (at its middle
  // vertex or at 2.5), never at its ends; an unsplit one takes the new point 2.5 only.
  struct Case {
    double x;
    bool split;
    std::vector<std::vector<double>> target;  // the target's pieces, x of their points
  } const cases[] = {
      {0, true, {{0, 5, 10}}},           {0, false, {{0, 5, 10}}},
      {10, true, {{0, 5, 10}}},          {10, false, {{0, 5, 10}}},
      {5, true, {{0, 5}, {5, 10}}},      {5, false, {{0, 5, 10}}},
      {2.5, true, {{0, 2.5}, {2.5, 5, 10}}}, {2.5, false, {{0, 2.5, 5, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << (c.split ? " split" : ""));
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    const int target = AddCurve(doc, {AddPoint(doc, 0, 0)->id, AddPoint(doc, 5, 0)->id, AddPoint(doc, 10, 0)->id})->id;
    const int line = AddCurve(doc, {AddPoint(doc, c.x, 5)->id, AddPoint(doc, c.x, 2)->id})->id;
    const int end = doc.GetCurve(line)->point_ids.back();
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.ExtendCurves(target, {line}, c.split); }));
    const int reached = doc.GetCurve(line)->point_ids.back();
    const Point* at = doc.GetPoint(reached);
    EXPECT_EQ(at->x, c.x);
    EXPECT_EQ(at->y, 0.0);
    const bool onTargetPoint = c.x != 2.5;
    EXPECT_EQ(reached != end, onTargetPoint);
    EXPECT_EQ(doc.GetPoint(end) != nullptr, !onTargetPoint);  // a replaced end goes
    std::vector<std::vector<double>> pieces;
    for (const auto& entry : doc.curves) {
      if (entry.first == line) continue;
      std::vector<double> xs;
      for (const int id : entry.second->point_ids) {
        EXPECT_EQ(doc.GetPoint(id)->y, 0.0);
        xs.push_back(doc.GetPoint(id)->x);
      }
      pieces.push_back(xs);
    }
    EXPECT_EQ(pieces, c.target);
  }
}

TEST(ModellerUncoveredCommands, CornerConnectionAskedForAgainDoesNothing) {
  // Radius 0 on (0,0)-(4,0) and (6,2)-(6,9): both near ends move to the crossing (6,0). Asked
  // again, each line has an end there already: false, no message, no step, nothing changed.
  // The same holds for two lines that met at their corner from the start.
  struct Case {
    const char* name;
    double a[4], b[4];
    bool connects;
  } const cases[] = {
      {"short of the crossing", {0, 0, 4, 0}, {6, 2, 6, 9}, true},
      {"already at the corner", {0, 0, 6, 0}, {6, 0, 6, 9}, false},
      {"ends within the tolerance of it", {0, 0, 6, 0}, {6, 9, 6, 0.0001}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    const int l1 = AddCurve(doc, {AddPoint(doc, c.a[0], c.a[1])->id, AddPoint(doc, c.a[2], c.a[3])->id})->id;
    const int l2 = AddCurve(doc, {AddPoint(doc, c.b[0], c.b[1])->id, AddPoint(doc, c.b[2], c.b[3])->id})->id;
    if (c.connects) {
      ASSERT_TRUE(doc.FilletLines(l1, l2, 0.0, 15.0, 1, 0.0));
      EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"Two curves [1] and [2] are connected at (6.000, 0.000)."});
      const Point* end1 = doc.GetPoint(doc.GetCurve(l1)->point_ids.back());
      const Point* end2 = doc.GetPoint(doc.GetCurve(l2)->point_ids.front());
      EXPECT_EQ(end1->x, 6.0);
      EXPECT_EQ(end1->y, 0.0);
      EXPECT_EQ(end2->x, 6.0);
      EXPECT_EQ(end2->y, 0.0);
    }
    rec.clear();
    const std::string before = DumpModeller(doc);
    const int steps = doc.undo_count;
    EXPECT_FALSE(doc.FilletLines(l1, l2, 0.0, 15.0, 1, 0.0));
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(doc.undo_count, steps);
    EXPECT_EQ(DumpModeller(doc), before);
  }
}

TEST(ModellerUncoveredCommands, MergeInAToleranceTooLargeForTheGrid) {
  // A tolerance whose cells overflow (infinity, the largest double) is searched without the
  // grid: every listed point is closer than it to every other, so all merge into one, as with
  // a large tolerance the grid takes (1e300). The three documents come out the same.
  std::vector<std::string> dumps;
  for (const double tol : {1e300, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(tol);
    Section_Modeler doc(0.001);
    const int a = AddPoint(doc, 0, 0)->id, b = AddPoint(doc, 5, 0)->id, c = AddPoint(doc, 5, 7)->id;
    const int d = AddPoint(doc, -3, 2)->id;
    AddCurve(doc, {a, b});
    AddCurve(doc, {c, d});
    const double zero[2] = {0.0, 0.0};
    ASSERT_TRUE(doc.EqualizePointsInTolerance({a, b, c, d}, tol, false, zero, true, false, true));
    EXPECT_EQ(doc.points.size(), 1u);
    EXPECT_TRUE(doc.curves.empty());  // both lines collapse
    EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Equalize 4 points in tolerance");
    dumps.push_back(DumpModeller(doc));
    ASSERT_TRUE(doc.Undo(false));
    EXPECT_EQ(doc.points.size(), 4u);
    EXPECT_EQ(doc.curves.size(), 2u);
  }
  EXPECT_EQ(dumps[1], dumps[0]);
  EXPECT_EQ(dumps[2], dumps[0]);
}

TEST(ModellerUncoveredCommands, ThreePointsTooNearlyOnALine) {
  // (0, 0), (0.1, 0), (0.05, 2e-6): the third lies 2e-6 off the line, past the collinearity
  // limit of 1e-6, but the determinant D (twice the triangle's area) is 0.1 * 2e-6 = 2e-7,
  // zero to the test: refused as improper, nothing made. At 2e-5 off the line D is 2e-6 and
  // the circle through them has the radius 0.05^2 / (2 * 2e-5) + 1e-5 = 62.50001.
  const double p1[2] = {0, 0}, p2[2] = {0.1, 0};
  struct Case {
    const char* name;
    bool circle;
    double off;
    const char* refusal;
  } const cases[] = {
      {"circle, 2e-6 off", true, 2e-6, "Cannot create a new curve (circle).\n\nCondition seems quite improper."},
      {"arc, 2e-6 off", false, 2e-6, "Cannot create a new curve (arc).\n\nCondition seems quite improper."},
      {"circle, 2e-5 off", true, 2e-5, nullptr},
      {"arc, 2e-5 off", false, 2e-5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    const double p3[2] = {0.05, c.off};
    const std::string before = DumpModeller(doc);
    // The arc runs from p1 through p3 to p2, over 0.0917 degrees at that radius.
    const bool made = c.circle ? doc.CreateCircleBy3Points(p1, p2, p3, 1.0, 1, 0.0)
                               : doc.CreateArcBy3Points(p1, p3, p2, 0.01, 1, 0.0);
    if (c.refusal) {
      EXPECT_FALSE(made);
      EXPECT_EQ(rec.texts("Error"), std::vector<std::string>{c.refusal});
      EXPECT_EQ(DumpModeller(doc), before);
      EXPECT_TRUE(doc.IsUndoEmpty());
      continue;
    }
    ASSERT_TRUE(made) << (rec.texts("Error").empty() ? "" : rec.texts("Error")[0]);
    ASSERT_EQ(doc.curves.size(), 1u);
    const double radius = 0.05 * 0.05 / (2 * c.off) + c.off / 2;
    const double centre[2] = {0.05, c.off - radius};
    for (const int id : doc.curves.begin()->second->point_ids) {
      const Point* p = doc.GetPoint(id);
      EXPECT_NEAR(std::hypot(p->x - centre[0], p->y - centre[1]), radius, 1e-9 * radius);
    }
  }
}
