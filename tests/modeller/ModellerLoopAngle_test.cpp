// Angles at a loop near 0 and 180 degrees. The angle-sum test of a point against a section loop,
// for points on the loop's own sides: a side seen from a point on it is a straight angle of +180
// whichever way the side runs, so a counter-clockwise loop holds every point of its boundary and
// a clockwise one none, side by side alike. Closed-loop registration, for corners that turn by
// less than the angle function tells apart from straight or from doubling back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Modeler_Section.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// A closed polygon as a loop of two-vertex edges.
Section::Loop* addPolygon(Section& s, const std::vector<std::pair<double, double>>& pts) {
  std::vector<int> vs;
  for (const auto& [x, y] : pts) {
    auto* v = new Section::Vertex;
    v->id = s.next_vertex_id++;
    v->x = x;
    v->y = y;
    s.vertices[v->id] = v;
    vs.push_back(v->id);
  }
  auto* loop = new Section::Loop;
  loop->id = s.next_loop_id++;
  for (size_t i = 0; i < vs.size(); ++i) {
    auto* e = new Section::Edge;
    e->id = s.next_edge_id++;
    e->vertex_ids = {vs[i], vs[(i + 1) % vs.size()]};
    s.edges[e->id] = e;
    loop->edge_ids.push_back(e->id);
  }
  s.loops[loop->id] = loop;
  return loop;
}

}  // namespace

TEST(ModellerLoopAngle, PointsOnTheSidesOfALoopAnswerAsTheLoopTurns) {
  const std::vector<std::pair<double, double>> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<std::pair<double, double>> triangle = {{0, 0}, {4, 2}, {0, 4}};
  // The middle of every side, of sides along the axes and slanted ones.
  const double onSquare[][2] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
  const double onTriangle[][2] = {{2, 1}, {2, 3}, {0, 2}};
  for (const bool counterClockwise : {true, false}) {
    SCOPED_TRACE(counterClockwise ? "counter-clockwise" : "clockwise");
    Section s;
    auto sq = square, tr = triangle;
    if (!counterClockwise) {
      std::reverse(sq.begin(), sq.end());
      std::reverse(tr.begin(), tr.end());
    }
    const Section::Loop* squareLoop = addPolygon(s, sq);
    const Section::Loop* triangleLoop = addPolygon(s, tr);
    for (const auto& p : onSquare) EXPECT_EQ(s.IsPointInLoop(p, squareLoop), counterClockwise) << p[0] << ", " << p[1];
    for (const auto& p : onTriangle)
      EXPECT_EQ(s.IsPointInLoop(p, triangleLoop), counterClockwise) << p[0] << ", " << p[1];
    // Beside the sides, inside and outside, whichever way the loop runs.
    const double inside[2] = {5, 1e-9}, outside[2] = {5, -1e-9};
    EXPECT_TRUE(s.IsPointInLoop(inside, squareLoop));
    EXPECT_FALSE(s.IsPointInLoop(outside, squareLoop));
  }
}

// Closed-loop registration judges each vertex by its turn. The angle function answers 0 for an
// opening below 0.081 degree and 180 for a turn below it, and loses the turn's side: a narrow
// spike doubling back into the loop is still a re-entrant corner, and a circle of fine steps
// still turns one way.
TEST(ModellerLoopAngle, NarrowSpikesAndFineStepsKeepTheirTurn) {
  const char* const kReEntrant =
      "Cannot register a new closed loop.\n\nClosed loop should be convex (It cannot have a re-entrant corner).";
  // Half the width of the spike's base; the spike is 100 long: openings of 0.57, 0.057 and
  // 0.0057 degrees.
  for (const double halfWidth : {0.5, 0.05, 0.005}) {
    SCOPED_TRACE(halfWidth);
    zyrtest::RecordingDoc d;
    const std::vector<std::pair<double, double>> xy = {
        {0, 0}, {50, 0}, {50 + halfWidth, 100}, {50 + 2 * halfWidth, 0}, {200, 0}, {200, 150}, {0, 150}};
    std::vector<int> pts, ids;
    for (const auto& [x, y] : xy) pts.push_back(zyrtest::AddPoint(d.doc, x, y)->id);
    for (size_t k = 0; k < pts.size(); ++k)
      ids.push_back(zyrtest::AddCurve(d.doc, {pts[k], pts[(k + 1) % pts.size()]})->id);
    EXPECT_TRUE(zyrtest::RefusedUnchanged(d.doc, [&] { return d.doc.RegisterClosedLoop(ids); }));
    EXPECT_EQ(d.h.texts("Error"), std::vector<std::string>{kReEntrant});
  }
  // A circle of radius 1000 drawn as one closed curve of n chords, each vertex turning by
  // 360 / n degrees (0.09 to 0.018), either way round.
  for (const int n : {4000, 5000, 20000}) {
    for (const double sense : {1.0, -1.0}) {
      SCOPED_TRACE(testing::Message() << n << " chords, sense " << sense);
      zyrtest::RecordingDoc d;
      std::vector<int> pts;
      for (int k = 0; k < n; ++k) {
        const double a = sense * 2.0 * std::acos(-1.0) * k / n;
        pts.push_back(zyrtest::AddPoint(d.doc, 1000 * std::cos(a), 1000 * std::sin(a))->id);
      }
      pts.push_back(pts.front());
      const int id = zyrtest::AddCurve(d.doc, pts)->id;
      EXPECT_TRUE(d.doc.RegisterClosedLoop({id}));
      EXPECT_TRUE(d.h.texts("Error").empty());
    }
  }
}
