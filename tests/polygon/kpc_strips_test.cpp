// Triangle strips: worked strips and the area they cover against the contour clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"

namespace {

using Contour = std::vector<std::pair<double, double>>;

void add(kpc_polygon& p, const Contour& c, int hole = 0) {
  std::vector<kpc_vertex> v;
  for (auto [x, y] : c) v.push_back({x, y});
  kpc_vertex_list list;
  list.num_vertices = static_cast<int>(v.size());
  list.vertex = v.data();
  kpc_append_contour(&p, &list, hole);
  list.vertex = nullptr;
}

Contour strip(const kpc_strip_set& s, int i) {
  Contour c;
  for (int k = 0; k < s.strip[i].num_vertices; ++k) c.push_back({s.strip[i].vertex[k].x, s.strip[i].vertex[k].y});
  return c;
}

double stripsArea(const kpc_strip_set& s) {
  double a = 0;
  for (int i = 0; i < s.num_strips; ++i) {
    const kpc_vertex_list& v = s.strip[i];
    for (int k = 2; k < v.num_vertices; ++k) {
      const kpc_vertex &p = v.vertex[k - 2], &q = v.vertex[k - 1], &r = v.vertex[k];
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
  }
  return a;
}

double contoursArea(const kpc_polygon& p) {
  double a = 0;
  for (int c = 0; c < p.num_contours; ++c) {
    double s = 0;
    const kpc_vertex_list& v = p.contour[c];
    for (int i = 0; i < v.num_vertices; ++i) {
      const kpc_vertex& u = v.vertex[i];
      const kpc_vertex& w = v.vertex[(i + 1) % v.num_vertices];
      s += u.x * w.y - w.x * u.y;
    }
    a += (p.hole[c] ? -1 : 1) * std::fabs(s / 2);
  }
  return a;
}

// A box that every vertex of a result must lie in (a NaN lies in none).
struct Box {
  double xmin, xmax, ymin, ymax;
  bool holds(const kpc_vertex& v) const { return v.x >= xmin && v.x <= xmax && v.y >= ymin && v.y <= ymax; }
};

// Under every operation, strips of at least 3 vertices whose triangles cover the contour
// clip's area (within tol times the area and a scale); with a box, every vertex of the
// contours and the strips lies in it.
void expectStripsCoverClip(kpc_polygon& s, kpc_polygon& c, double tol, int round, const Box* box = nullptr,
                           double scale = 1.0) {
  for (int op = 0; op < 4; ++op) {
    kpc_polygon r;
    kpc_strip_set st;
    kpc_clip_polygons(static_cast<kpc_op>(op), &s, &c, &r);
    kpc_clip_to_strips(static_cast<kpc_op>(op), &s, &c, &st);
    for (int i = 0; i < st.num_strips; ++i) EXPECT_GE(st.strip[i].num_vertices, 3);
    if (box) {
      for (int i = 0; i < r.num_contours; ++i)
        for (int k = 0; k < r.contour[i].num_vertices; ++k)
          EXPECT_TRUE(box->holds(r.contour[i].vertex[k]))
              << "op " << op << " contour vertex " << r.contour[i].vertex[k].x << ", " << r.contour[i].vertex[k].y;
      for (int i = 0; i < st.num_strips; ++i)
        for (int k = 0; k < st.strip[i].num_vertices; ++k)
          EXPECT_TRUE(box->holds(st.strip[i].vertex[k]))
              << "op " << op << " strip vertex " << st.strip[i].vertex[k].x << ", " << st.strip[i].vertex[k].y;
    }
    EXPECT_NEAR(stripsArea(st), contoursArea(r), tol * (scale + contoursArea(r))) << "round " << round << " op " << op;
    kpc_release_strips(&st);
    kpc_release_polygon(&r);
  }
}

}  // namespace

TEST(KpcStrips, EmptyInputsGiveNoStrips) {
  kpc_polygon empty, tri;
  add(tri, {{0, 0}, {1, 0}, {0, 1}});
  kpc_strip_set s;
  kpc_polygon_to_strips(&empty, &s);
  EXPECT_EQ(s.num_strips, 0);
  EXPECT_EQ(s.strip, nullptr);
  kpc_clip_to_strips(kpc_op_intersection, &tri, &empty, &s);
  EXPECT_EQ(s.num_strips, 0);
  kpc_clip_to_strips(kpc_op_difference, &empty, &tri, &s);
  EXPECT_EQ(s.num_strips, 0);
  kpc_release_polygon(&tri);
}

TEST(KpcStrips, SquareAndSquareWithHole) {
  kpc_polygon sq;
  add(sq, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  kpc_strip_set s;
  kpc_polygon_to_strips(&sq, &s);
  ASSERT_EQ(s.num_strips, 1);
  EXPECT_EQ(strip(s, 0), (Contour{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  kpc_release_strips(&s);
  EXPECT_EQ(s.strip, nullptr);
  kpc_release_polygon(&sq);

  kpc_polygon ring;
  add(ring, {{0, 0}, {3, 0}, {3, 3}, {0, 3}});
  add(ring, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, 1);
  kpc_polygon_to_strips(&ring, &s);
  ASSERT_EQ(s.num_strips, 4);
  EXPECT_EQ(strip(s, 0), (Contour{{0, 0}, {3, 0}, {0, 1}, {3, 1}}));
  EXPECT_EQ(strip(s, 1), (Contour{{0, 1}, {1, 1}, {0, 2}, {1, 2}}));
  EXPECT_EQ(strip(s, 2), (Contour{{2, 1}, {3, 1}, {2, 2}, {3, 2}}));
  EXPECT_EQ(strip(s, 3), (Contour{{0, 2}, {3, 2}, {0, 3}, {3, 3}}));
  kpc_release_strips(&s);
  kpc_release_polygon(&ring);
}

TEST(KpcStrips, StripsCoverTheClipResultOverGeneratedInputs) {
  std::mt19937 rng(7);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto star = [&](double cx, double cy, int n) {
    std::vector<double> a;
    for (int i = 0; i < n; ++i) a.push_back(uni(0, 2 * M_PI));
    std::sort(a.begin(), a.end());
    Contour c;
    for (double t : a) {
      const double r = uni(1, 4);
      c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return c;
  };
  for (int round = 0; round < 500; ++round) {
    kpc_polygon s, c;
    add(s, star(5, 5, 3 + round % 10));
    if (round % 3 == 0) add(s, star(5, 5, 4), 1);
    add(c, star(uni(3, 7), uni(3, 7), 3 + round % 7));
    expectStripsCoverClip(s, c, 1e-7, round);
    kpc_release_polygon(&s);
    kpc_release_polygon(&c);
  }
}

// A vertex where one edge ends and two begin, beside a horizontal edge: the polygon
// (2,1) (3,1) (0,0) (0,3) (3,1) (3,3) covers the triangle (0,0) (3,1) (0,1) below y = 1 (1.5)
// and, above it, the parts left and right of two edges that cross at y = 1.5 (1.25 and 2.25).
TEST(KpcStrips, MaximumBesideEdgesStartingAtTheSamePoint) {
  kpc_polygon p;
  add(p, {{2, 1}, {3, 1}, {0, 0}, {0, 3}, {3, 1}, {3, 3}});
  kpc_strip_set s;
  kpc_polygon_to_strips(&p, &s);
  EXPECT_NEAR(stripsArea(s), 5.0, 1e-12);
  kpc_release_strips(&s);
  kpc_release_polygon(&p);
}

// Small integer grids: shared edges, horizontal runs, coincident vertices, edges ending and
// starting at one point, several edges through one point.
TEST(KpcStrips, StripsCoverTheClipResultOnIntegerGrids) {
  std::mt19937 rng(11);
  auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  for (int round = 0; round < 1500; ++round) {
    kpc_polygon s, c;
    for (kpc_polygon* p : {&s, &c}) {
      Contour k;
      for (int i = pick(3, 8); i > 0; --i) k.push_back({double(pick(0, 4)), double(pick(0, 4))});
      add(*p, k);
    }
    expectStripsCoverClip(s, c, 1e-9, round);
    kpc_release_polygon(&s);
    kpc_release_polygon(&c);
  }
}

// Edges whose height is negligible against their width have a slope dx = width / height that
// overflows; their x at a height between their ends once came out infinite, so finite input
// gave a strip vertex (inf, 4.9e-324). Every vertex of strips and contours now lies within
// the inputs' bounding box, under every operation.
TEST(KpcStrips, EdgesOfNegligibleHeightGiveFiniteVertices) {
  const double tiny = 4.9e-324;  // the least subnormal
  const Contour shapes[] = {
      {{tiny, tiny}, {4, 1.8e-319}, {0, 0}},              // as reported
      {{0, 0}, {1e10, 2e-300}, {1, 1e-300}},              // dx of 5e309, normal heights
      {{0, 0}, {1e10, 2e-300}, {1e10, 1}, {-3, 1}, {-3, 1e-300}},
  };
  const Contour square = {{-1, -1}, {2, -1}, {2, 0.5}, {-1, 0.5}};
  for (const Contour& shape : shapes) {
    Box box{-1, 2, -1, 0.5};
    for (auto [x, y] : shape) {
      box.xmin = std::min(box.xmin, x);
      box.xmax = std::max(box.xmax, x);
      box.ymin = std::min(box.ymin, y);
      box.ymax = std::max(box.ymax, y);
    }
    kpc_polygon s, c;
    add(s, shape);
    add(c, square);
    kpc_strip_set alone;
    kpc_polygon_to_strips(&s, &alone);
    EXPECT_GE(alone.num_strips, 1);
    for (int i = 0; i < alone.num_strips; ++i)
      for (int k = 0; k < alone.strip[i].num_vertices; ++k)
        EXPECT_TRUE(box.holds(alone.strip[i].vertex[k]))
            << alone.strip[i].vertex[k].x << ", " << alone.strip[i].vertex[k].y;
    kpc_release_strips(&alone);
    expectStripsCoverClip(s, c, 1e-9, 0, &box);
    kpc_release_polygon(&s);
    kpc_release_polygon(&c);
  }
}

// Edges bundled at a beam's bottom by the slope tolerance part over a tall beam by more than
// the distance of an edge that crosses one of them, and the active table's order then
// disagrees with their x. The crossing fraction of two such edges came out far outside 0..1:
// the intersection of the first pair had a contour vertex at y = 2.09e7 (the operands reach
// 6e6) and strips of area 3.1e14 for 2.7e12; the union of the second pair strips of area 25.0
// for 8.0. Every vertex now lies within the operands' box and the strips cover the contours.
TEST(KpcStrips, BundlesThatPartOverATallBeam) {
  const struct {
    std::vector<Contour> subject, clip;
  } cases[] = {
      {{{{4e6, 4e6}, {4e6, 0}, {0, 0}},
        {{3999999.9999354524, 2000000.0000796625}, {4000000.0000879928, 4000000.0000951667},
         {3999999.9999490925, 6000000.0000964673}}},
       {{{6000000.0000000298, 2999999.9999999912}, {4000000.0000000675, 5.2593628874858821e-08},
         {999999.99999996903, 5999999.9999999311}}}},
      {{{{-2.1962536034063735e-11, 2.9999999999609246}, {4.9999999999560814, 6.0000000000908891},
         {1.9999999999494922, 1.0000000000724478}}},
       {{{-8.6199984819561696e-08, 2.9999999331727589}, {4.9999999399767319, 6.0000000704447354},
         {5.0000000050704081, 5.9999999292423913}}}},
  };
  for (const auto& [subject, clip] : cases) {
    kpc_polygon s, c;
    Box box{DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
    for (const auto* side : {&subject, &clip})
      for (const Contour& contour : *side)
        for (auto [x, y] : contour) {
          box.xmin = std::min(box.xmin, x);
          box.xmax = std::max(box.xmax, x);
          box.ymin = std::min(box.ymin, y);
          box.ymax = std::max(box.ymax, y);
        }
    for (const Contour& contour : subject) add(s, contour);
    for (const Contour& contour : clip) add(c, contour);
    expectStripsCoverClip(s, c, 1e-7, 0, &box, contoursArea(s) + contoursArea(c));
    kpc_release_polygon(&s);
    kpc_release_polygon(&c);
  }
}
