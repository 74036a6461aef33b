// Triangle strips: cases found by fuzzing the strip clip against the contour clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"

namespace {

using Contour = std::vector<std::pair<double, double>>;

void add(kpc_polygon& p, const Contour& c) {
  std::vector<kpc_vertex> v;
  for (auto [x, y] : c) v.push_back({x, y});
  kpc_vertex_list list;
  list.num_vertices = static_cast<int>(v.size());
  list.vertex = v.data();
  kpc_append_contour(&p, &list, 0);
  list.vertex = nullptr;
}

using Tri = std::vector<kpc_vertex>;  // three corners

double cross(const kpc_vertex& a, const kpc_vertex& b, const kpc_vertex& c) {
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

double segmentDistance(const kpc_vertex& a, const kpc_vertex& b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// Even-odd membership in the contours of a polygon, and the distance to its nearest edge.
bool inside(const kpc_polygon& p, double x, double y) {
  bool in = false;
  for (int c = 0; c < p.num_contours; ++c) {
    const kpc_vertex_list& v = p.contour[c];
    for (int i = 0; i < v.num_vertices; ++i) {
      const kpc_vertex& a = v.vertex[i];
      const kpc_vertex& b = v.vertex[(i + 1) % v.num_vertices];
      if ((a.y > y) != (b.y > y) && a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) > x) in = !in;
    }
  }
  return in;
}

double edgeDistance(const kpc_polygon& p, double x, double y) {
  double d = INFINITY;
  for (int c = 0; c < p.num_contours; ++c) {
    const kpc_vertex_list& v = p.contour[c];
    for (int i = 0; i < v.num_vertices; ++i)
      d = std::min(d, segmentDistance(v.vertex[i], v.vertex[(i + 1) % v.num_vertices], x, y));
  }
  return d;
}

// Area of the contour result: outer contours come clockwise and holes counter-clockwise, so
// the negated sum of the signed areas.
double contourArea(const kpc_polygon& r) {
  double a = 0;
  for (int c = 0; c < r.num_contours; ++c) {
    const kpc_vertex_list& v = r.contour[c];
    for (int i = 0; i < v.num_vertices; ++i)
      a -= cross(v.vertex[0], v.vertex[i], v.vertex[(i + 1) % v.num_vertices]) / 2;
  }
  return a;
}

// The strips must tile the contour result: their triangles, each taken with the orientation
// its place in the strip gives it, sum to the contour area with every triangle counting
// positively (a strip that folds back over itself or others has triangles of both signs),
// and a point inside a triangle lies inside the contour result and inside no other triangle.
// Areas agree within tol.
void expectStripsTileTheContours(kpc_op op, kpc_polygon& s, kpc_polygon& c, double tol) {
  kpc_polygon r;
  kpc_strip_set st;
  kpc_clip_polygons(op, &s, &c, &r);
  kpc_clip_to_strips(op, &s, &c, &st);
  std::vector<Tri> tris;
  double sum = 0, against = 0;
  for (int i = 0; i < st.num_strips; ++i) {
    const kpc_vertex_list& v = st.strip[i];
    // Consecutive triangles of a strip turn opposite ways; the strip's own sense is that of
    // their alternating sum.
    std::vector<double> a;
    double own = 0;
    for (int k = 2; k < v.num_vertices; ++k) {
      a.push_back(cross(v.vertex[k - 2], v.vertex[k - 1], v.vertex[k]) / 2 * (k % 2 ? -1 : 1));
      own += a.back();
      tris.push_back({v.vertex[k - 2], v.vertex[k - 1], v.vertex[k]});
    }
    for (double t : a) {
      sum += own < 0 ? -t : t;
      if ((own < 0 ? -t : t) < 0) against += std::fabs(t);
    }
  }
  const double area = contourArea(r);
  EXPECT_NEAR(sum, area, tol) << "op " << op;
  EXPECT_LE(against, tol) << "op " << op;

  // Sample points: the centroids of the triangles, away from every edge.
  int sampled = 0;
  for (const Tri& t : tris) {
    const double x = (t[0].x + t[1].x + t[2].x) / 3, y = (t[0].y + t[1].y + t[2].y) / 3;
    const double margin = 1e-6;
    bool nearEdge = edgeDistance(s, x, y) < margin || edgeDistance(c, x, y) < margin || edgeDistance(r, x, y) < margin;
    int covering = 0;
    for (const Tri& u : tris) {
      for (int k = 0; k < 3; ++k) nearEdge = nearEdge || segmentDistance(u[k], u[(k + 1) % 3], x, y) < margin;
      const kpc_vertex p{x, y};
      const double d0 = cross(u[0], u[1], p), d1 = cross(u[1], u[2], p), d2 = cross(u[2], u[0], p);
      if ((d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0)) ++covering;
    }
    if (nearEdge) continue;
    ++sampled;
    EXPECT_TRUE(inside(r, x, y)) << "op " << op << " at " << x << ", " << y;
    EXPECT_EQ(covering, 1) << "op " << op << " at " << x << ", " << y;
  }
  if (area > 0) {
    EXPECT_GT(sampled, 0) << "op " << op;
  }
  kpc_release_strips(&st);
  kpc_release_polygon(&r);
}

}  // namespace

// Two edges from (-3.4193847656250003, 0.45029296875) and (-3.419384765625, 0.45029296875), one
// of the subject and one of the clip polygon, pass 1.25e-8 left of the vertex (-4.7611328,
// 0.6003906250000001) where a third edge starts upwards; the active table holds that edge between
// the two, and their crossing at the vertex's height waits until the third edge has crossed
// the first, 0.035 higher. The strips took the waiting crossing at its own height, below
// vertices they already held, and folded back over their neighbours: the exclusive-or gave
// strips of area 57.883197306 for contours of 57.867920567 (an exact even-odd sweep of the
// operands gives 57.867920567 too), the union 59.209148357 for 58.920782898, the difference
// 33.702132646 for 33.686855911.
TEST(KpcStripFuzzFound, CrossingThatWaitsForOneAboveItInTheBeam) {
  kpc_polygon s, c;
  add(s, {{0.0, 0.0}, {1.0, 0.0}, {-10.0, 1.2}, {0.0, 7.0}, {0.6058594, 0.0}, {-10.128125, 1.2007812500000001}});
  add(s, {{-10.128125, 1.2007812500000001},
          {-3.4193847656250003, 0.45029296875},
          {-4.7611328, 0.6003906250000001},
          {0.6058594, 0.0}});
  add(s, {{-2.0, 2.0}, {-4.7611328, 0.6003906250000001}, {-7.444629, 0.9005859375}});
  add(c, {{-10.128125, 1.2007812500000001},
          {0.6058594, 0.0},
          {-5.0, 1.0},
          {-4.7611328, 0.6003906250000001},
          {-3.419384765625, 0.45029296875}});
  add(c, {{-4.0, -4.0}, {-10.128125, 1.2007812500000001}, {0.6058594, 0.0}});
  for (int op = 0; op < 4; ++op) expectStripsTileTheContours(static_cast<kpc_op>(op), s, c, 1e-8);
  // The exclusive-or against the exact sweep's figure.
  kpc_strip_set st;
  kpc_clip_to_strips(kpc_op_xor, &s, &c, &st);
  double area = 0;
  for (int i = 0; i < st.num_strips; ++i)
    for (int k = 2; k < st.strip[i].num_vertices; ++k)
      area += std::fabs(cross(st.strip[i].vertex[k - 2], st.strip[i].vertex[k - 1], st.strip[i].vertex[k])) / 2;
  EXPECT_NEAR(area, 57.867920566515, 1e-8);
  kpc_release_strips(&st);
  kpc_release_polygon(&s);
  kpc_release_polygon(&c);
}

// The same wait where one of the two edges is nearly horizontal: the edge from
// (-8628097.1246, 99999.999999999796) to (-8828097.1246, 99999.999999999898) runs 2e5 in x over
// a rise of 1e-10. Its crossing with the edge rising to (-8728097.12, 100000) is handled after
// one 1.4e-11 higher. Taken midway between the two edges at that height, it would lie 7,100
// from the crossing, and the union and the exclusive-or would give strips of area
// 44642838527.9 for contours of 44999981500.0: the crossing keeps its x, held between the two
// edges' x at the new height.
TEST(KpcStripFuzzFound, WaitingCrossingWithANearlyHorizontalEdge) {
  kpc_polygon none, c;
  add(c, {{-8628097.1246, 99999.999999999796}, {-8828097.1246, 99999.999999999898}, {-8728097.0, 100000.0}});
  add(c, {{-8728097.125, 400000.0}, {-8728097.125, 0.0}, {-8728097.12, 100000.0}, {-9028097.0, 0.0}});
  for (int op = 0; op < 4; ++op) expectStripsTileTheContours(static_cast<kpc_op>(op), none, c, 1e-3);
  kpc_release_polygon(&c);
}
