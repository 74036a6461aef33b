// The angle-sum test of a point against a section loop, for points on the loop's own sides: a
// side seen from a point on it is a straight angle of +180 whichever way the side runs, so a
// counter-clockwise loop holds every point of its boundary and a clockwise one none, side by
// side alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "zyrbase/modeller/Modeler_Section.h"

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
