// Scan-beam clipper: worked results, contour rules, and properties over generated inputs
// (point membership and area identities) that hold for every correct clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"

namespace {

using Contour = std::vector<std::pair<double, double>>;

// Owns a clipper polygon for the test's scope.
struct Poly {
  // The destructor releases this even when no contour was ever added, so a default-constructed
  // kpc_polygon has to be an empty one that can be released.
  kpc_polygon p;
  Poly() = default;
  explicit Poly(const std::vector<Contour>& contours, int hole = 0) {
    for (const Contour& c : contours) add(c, hole);
  }
  ~Poly() { kpc_release_polygon(&p); }
  // Two copies could end up releasing the same contour arrays, so a Poly is only ever passed by
  // reference.
  Poly(const Poly&) = delete;
  Poly& operator=(const Poly&) = delete;
  void add(const Contour& c, int hole = 0) {
    std::vector<kpc_vertex> v;
    for (auto [x, y] : c) v.push_back({x, y});
    kpc_vertex_list list;
    list.num_vertices = static_cast<int>(v.size());
    // The list borrows the vector's storage, which v alone frees. The pointer is cleared after the
    // append so that list no longer refers to it when both go out of scope.
    list.vertex = v.data();
    kpc_append_contour(&p, &list, hole);
    list.vertex = nullptr;
  }
  // Copies the vertices out as pairs so that a test can compare a whole contour exactly, including
  // its starting vertex and direction.
  Contour contour(int i) const {
    Contour c;
    for (int k = 0; k < p.contour[i].num_vertices; ++k) c.push_back({p.contour[i].vertex[k].x, p.contour[i].vertex[k].y});
    return c;
  }
};

// Shoelace sum: positive for counter-clockwise contours with y up, negative for clockwise ones.
// For (1,0) (0,0) (0,1) (1,1) the terms are 0, 0, -1, -1, so the result is -1. A contour without
// vertices gives 0, and the modulo is never reached.
double signedArea(const kpc_vertex_list& c) {
  double s = 0;
  for (int i = 0; i < c.num_vertices; ++i) {
    const kpc_vertex& a = c.vertex[i];
    const kpc_vertex& b = c.vertex[(i + 1) % c.num_vertices];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

// Even-odd membership over every contour of the polygon.
bool inside(const kpc_polygon& p, double x, double y) {
  // Hole flags are not read here: a hole works simply because its contour flips the parity once
  // more.
  bool in = false;
  for (int c = 0; c < p.num_contours; ++c) {
    const kpc_vertex_list& v = p.contour[c];
    // j trails i by one and starts at the last vertex, so the closing edge is tested too.
    for (int i = 0, j = v.num_vertices - 1; i < v.num_vertices; j = i++) {
      const kpc_vertex& a = v.vertex[i];
      const kpc_vertex& b = v.vertex[j];
      // Counts edges crossed by a ray going right from the point. The strict comparison on both
      // ends counts a vertex lying exactly at y for one side only, and it rejects horizontal edges
      // before the division by b.y - a.y. For the unit square and (0.5, 0.5), only the edge at x =
      // 1 passes, so the point is inside.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
  }
  return in;
}

// Tests use this to skip samples so close to a boundary that rounding could decide their side. A
// polygon without edges returns 1e300, so an empty result never causes a skip.
double distanceToEdges(const kpc_polygon& p, double x, double y) {
  double best = 1e300;
  for (int c = 0; c < p.num_contours; ++c) {
    const kpc_vertex_list& v = p.contour[c];
    for (int i = 0; i < v.num_vertices; ++i) {
      const kpc_vertex& a = v.vertex[i];
      const kpc_vertex& b = v.vertex[(i + 1) % v.num_vertices];
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      // t is where the point projects onto the edge, as a fraction of its length. Clamping it to
      // 0..1 measures to the nearer end when the projection falls outside. Coincident vertices
      // have len2 = 0 and are treated as a single point.
      double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
      t = std::fmax(0, std::fmin(1, t));
      best = std::fmin(best, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
    }
  }
  return best;
}

// Area of a clip result from its hole flags and contour sizes.
double resultArea(const kpc_polygon& p) {
  double a = 0;
  // The sign comes from the hole flag and not from the direction, so a wrong flag changes the
  // total. A 3 by 3 outer contour with a 1 by 1 hole gives 9 - 1 = 8.
  for (int c = 0; c < p.num_contours; ++c) a += (p.hole[c] ? -1 : 1) * std::fabs(signedArea(p.contour[c]));
  return a;
}

// The expected answer for one point, given its membership in subject and clip. Union is handled by
// the default branch.
bool opHolds(kpc_op op, bool s, bool c) {
  switch (op) {
    case kpc_op_difference: return s && !c;
    case kpc_op_intersection: return s && c;
    case kpc_op_xor: return s != c;
    default: return s || c;
  }
}

void clip(kpc_op op, Poly& s, Poly& c, Poly& out) { kpc_clip_polygons(op, &s.p, &c.p, &out.p); }

}  // namespace

TEST(KpcClip, EmptyOperandsGiveEmptyResults) {
  struct Case {
    bool subject, clip;
    kpc_op op;
  };
  // In each case the missing operand alone settles the answer: nothing to subtract from, nothing
  // to intersect with, or nothing on either side.
  const Case cases[] = {{false, false, kpc_op_union},        {false, true, kpc_op_intersection},
                        {false, true, kpc_op_difference},    {true, false, kpc_op_intersection},
                        {false, false, kpc_op_xor}};
  for (const Case& k : cases) {
    Poly s, c, r;
    if (k.subject) s.add({{0, 0}, {1, 0}, {1, 1}});
    if (k.clip) c.add({{0, 0}, {1, 0}, {1, 1}});
    r.p.num_contours = 99;  // overwritten, not read
    kpc_clip_polygons(k.op, &s.p, &c.p, &r.p);
    EXPECT_EQ(r.p.num_contours, 0);
    EXPECT_EQ(r.p.hole, nullptr);
    EXPECT_EQ(r.p.contour, nullptr);
  }
}

TEST(KpcClip, SquareUnionComesOutClockwiseFromTheRightEnd) {
  Poly s({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}), c, r;
  clip(kpc_op_union, s, c, r);
  ASSERT_EQ(r.p.num_contours, 1);
  // The exact comparison fixes the starting vertex as well as the shape: along the bottom edge
  // from its right end, up the left side, then back along the top.
  EXPECT_EQ(r.contour(0), (Contour{{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(r.p.hole[0], 0);
}

TEST(KpcClip, NestedSubjectContoursGiveHoleThenOuter) {
  // Both contours are added with hole flag 0. The hole arises from even-odd parity alone: (1.5,
  // 1.5) lies within two contours and therefore outside the polygon.
  Poly s({{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}), c, r;
  clip(kpc_op_union, s, c, r);
  ASSERT_EQ(r.p.num_contours, 2);
  EXPECT_EQ(r.contour(0), (Contour{{2, 2}, {1, 2}, {1, 1}, {2, 1}}));
  EXPECT_EQ(r.p.hole[0], 1);
  EXPECT_EQ(r.contour(1), (Contour{{3, 0}, {0, 0}, {0, 3}, {3, 3}}));
  EXPECT_EQ(r.p.hole[1], 0);
  EXPECT_GT(signedArea(r.p.contour[0]), 0);  // hole counter-clockwise
  EXPECT_LT(signedArea(r.p.contour[1]), 0);  // outer clockwise
}

TEST(KpcClip, OverlappingSquaresAllOperations) {
  const Contour a{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, b{{1, 1}, {3, 1}, {3, 3}, {1, 3}};
  // The subject without the shared unit square, an L of area 4 - 1 = 3. Xor yields it too, as its
  // second contour.
  const Contour diff{{1, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 2}, {1, 2}};
  struct Case {
    kpc_op op;
    std::vector<Contour> expected;
  };
  // The two xor contours touch at (2,1) and (1,2) but stay separate, and neither is a hole. Each
  // has area 3, which matches the union's 7 minus the intersection's 1.
  const Case cases[] = {
      {kpc_op_intersection, {{{2, 1}, {1, 1}, {1, 2}, {2, 2}}}},
      {kpc_op_difference, {diff}},
      {kpc_op_union, {{{3, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 2}, {1, 2}, {1, 3}, {3, 3}}}},
      {kpc_op_xor, {{{3, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}, {3, 3}}, diff}},
  };
  for (const Case& k : cases) {
    Poly s({a}), c({b}), r;
    clip(k.op, s, c, r);
    // This has to stop the test on a mismatch, because the loop below indexes expected by the
    // result's contour count.
    ASSERT_EQ(r.p.num_contours, static_cast<int>(k.expected.size())) << "op " << k.op;
    for (int i = 0; i < r.p.num_contours; ++i) {
      EXPECT_EQ(r.contour(i), k.expected[static_cast<size_t>(i)]) << "op " << k.op << " contour " << i;
      EXPECT_EQ(r.p.hole[i], 0);
    }
  }
}

TEST(KpcClip, SamePolygonTwice) {
  const Contour sq{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (kpc_op op : {kpc_op_intersection, kpc_op_union, kpc_op_difference, kpc_op_xor}) {
    Poly s({sq}), c({sq}), r;
    clip(op, s, c, r);
    // Every edge coincides with one of the other polygon. Difference and xor must then leave no
    // contour at all, not even one of zero area.
    const bool keeps = op == kpc_op_intersection || op == kpc_op_union;
    ASSERT_EQ(r.p.num_contours, keeps ? 1 : 0) << op;
    if (keeps) {
      EXPECT_DOUBLE_EQ(resultArea(r.p), 1.0);
    }
  }
}

TEST(KpcClip, SlantedMidVertexSurvivesHorizontalOneDoesNot) {
  // (1,1) lies on the straight line from (2,0) to (0,2), yet it stays in the output, so the result
  // keeps all four vertices.
  Poly slanted({{{0, 0}, {2, 0}, {1, 1}, {0, 2}}}), c, r;
  clip(kpc_op_union, slanted, c, r);
  ASSERT_EQ(r.p.num_contours, 1);
  EXPECT_EQ(r.p.contour[0].num_vertices, 4);
  // (1,0) lies in the middle of the bottom edge and is merged away, so five input vertices become
  // four.
  Poly flat({{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}}), c2, r2;
  clip(kpc_op_union, flat, c2, r2);
  ASSERT_EQ(r2.p.num_contours, 1);
  EXPECT_EQ(r2.p.contour[0].num_vertices, 4);
}

TEST(KpcClip, FigureEightPassesItsCrossingTwice) {
  Poly s({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}), c, r;
  clip(kpc_op_union, s, c, r);
  ASSERT_EQ(r.p.num_contours, 1);
  // The diagonals cross at (1,1), which is no input vertex. The two filled triangles meet there
  // and come out as one contour of six vertices that visits the point twice.
  EXPECT_EQ(r.contour(0), (Contour{{2, 0}, {1, 1}, {0, 0}, {0, 2}, {1, 1}, {2, 2}}));
  EXPECT_EQ(r.p.hole[0], 0);
}

TEST(KpcClip, BoxPreselectionAndRestoredCounts) {
  // The far clip contour cannot meet the subject: intersection ignores it; touching boxes meet.
  Poly s({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{10, 10}, {11, 10}, {11, 11}, {10, 11}}});
  // The first clip square shares only the edge x = 1 with the subject, so the boxes touch while
  // the common area is 0.
  Poly c({{{1, 0}, {2, 0}, {2, 1}, {1, 1}}, {{50, 50}, {51, 50}, {51, 51}}});
  Poly r;
  clip(kpc_op_intersection, s, c, r);
  EXPECT_DOUBLE_EQ(resultArea(r.p), 0.0);
  // A contour left out by the box test must still have its vertices counted afterwards, since the
  // same operands are clipped again below.
  for (const Poly* p : {&s, &c})
    for (int i = 0; i < p->p.num_contours; ++i) EXPECT_GT(p->p.contour[i].num_vertices, 0);
  Poly r2;
  clip(kpc_op_difference, s, c, r2);
  EXPECT_DOUBLE_EQ(resultArea(r2.p), 2.0);
}

// Scan beams are stepped from one vertex height to the next: the sweep must cross heights
// where no edge is active, contours that only touch in height, contours with no height at
// all and contours left out by the box test, with both polygons' edges in one table.
TEST(KpcClip, ContoursApartInHeight) {
  auto box = [](double x0, double y0, double x1, double y1) { return Contour{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; };
  // All three points are at y = 3, so this contour adds no area to any expected value.
  const Contour flat{{0, 3}, {5, 3}, {2, 3}};
  const struct {
    const char* name;
    std::vector<Contour> subject, clip;
    // Indexed by the operation's numeric value, so the order must follow the kpc_op enumerators.
    // In the first case both operands have area 8 and overlap in two unit squares, giving 8 - 2 =
    // 6, 2, 6 + 6 = 12 and 8 + 8 - 2 = 14.
    double area[4];  // difference, intersection, xor, union
  } cases[] = {
      {"gap in the subject, flat contour between", {box(0, 0, 2, 2), flat, box(0, 4, 2, 6)}, {box(1, 1, 3, 5)},
       {6, 2, 12, 14}},
      {"stacked subject contours", {box(0, 0, 2, 2), box(0, 2, 2, 4)}, {box(1, -1, 3, 5)}, {4, 4, 12, 16}},
      {"gap in the clip", {box(0, 0, 4, 10)}, {box(1, 1, 3, 2), box(1, 8, 3, 9)}, {36, 4, 36, 40}},
      {"apart in height", {box(0, 0, 1, 1)}, {box(0, 5, 1, 6)}, {1, 0, 2, 2}},
      {"a far contour on each side", {box(0, 0, 2, 2), box(0, 50, 1, 51)}, {box(1, 1, 3, 3), box(40, -20, 41, -19)},
       {4, 1, 8, 9}},
  };
  for (const auto& tc : cases) {
    for (int op = 0; op < 4; ++op) {
      Poly s(tc.subject), c(tc.clip), r;
      clip(static_cast<kpc_op>(op), s, c, r);
      EXPECT_NEAR(resultArea(r.p), tc.area[op], 1e-12) << tc.name << ", op " << op;
      for (int i = 0; i < r.p.num_contours; ++i) EXPECT_GE(r.p.contour[i].num_vertices, 3) << tc.name;
      // The clip must hand back both operands with their exact vertex counts, including the
      // contours that took no part in it.
      for (size_t i = 0; i < tc.subject.size(); ++i)
        EXPECT_EQ(s.p.contour[i].num_vertices, static_cast<int>(tc.subject[i].size())) << tc.name;
      for (size_t i = 0; i < tc.clip.size(); ++i)
        EXPECT_EQ(c.p.contour[i].num_vertices, static_cast<int>(tc.clip[i].size())) << tc.name;
    }
  }
}

TEST(KpcClip, ResultMayBeTheSubject) {
  Poly s({{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}), c({{{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
  // Subject and result are the same struct here, so the clipper must have finished reading its
  // operands before it replaces the result's contents.
  kpc_clip_polygons(kpc_op_intersection, &s.p, &c.p, &s.p);
  ASSERT_EQ(s.p.num_contours, 1);
  EXPECT_DOUBLE_EQ(resultArea(s.p), 1.0);
  Poly empty;
  kpc_clip_polygons(kpc_op_intersection, &s.p, &empty.p, &s.p);  // empty path releases too
  EXPECT_EQ(s.p.num_contours, 0);
  EXPECT_EQ(s.p.contour, nullptr);

  // The clip polygon as the result: subject minus clip lands in the clip polygon.
  Poly s2({{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}), c2({{{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
  kpc_clip_polygons(kpc_op_difference, &s2.p, &c2.p, &c2.p);
  ASSERT_EQ(c2.p.num_contours, 1);
  EXPECT_EQ(c2.contour(0), (Contour{{1, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 2}, {1, 2}}));
  EXPECT_EQ(s2.p.contour[0].num_vertices, 4);  // the subject is left as it was
}

// Three edges through one point: the bow-tie's two edges cross at (0.6, 1.8), and the
// triangle's lower edge passes through the same point. The three crossing heights differ
// only by rounding, so the lowest one may pair two edges that are not yet neighbours.
TEST(KpcClip, ThreeEdgesThroughOnePoint) {
  // The long edges are y = 3x and y = 3 - 2x, which meet at x = 0.6. The left loop has base 3 and
  // height 0.6, the right loop base 2 and height 0.4.
  const Contour bowTie{{0, 0}, {1, 3}, {1, 1}, {0, 3}};  // loops of area 0.9 and 0.4
  const struct {
    Contour tri;
    double area;
  } cases[] = {{{{3, 1}, {0, 2}, {3, 3}}, 3.0}, {{{3, 1}, {0, 2}, {3, 0}}, 1.5}};
  for (const auto& [tri, triArea] : cases) {
    double area[4];
    for (int op = 0; op < 4; ++op) {
      Poly s({bowTie}), c({tri}), r;
      clip(static_cast<kpc_op>(op), s, c, r);
      area[op] = resultArea(r.p);
      for (int i = 0; i < r.p.num_contours; ++i) EXPECT_GE(r.p.contour[i].num_vertices, 3);
      // Starting at -0.49 with steps of 1/16 keeps every sample off integer coordinates, and so
      // off the vertical edges of the inputs. Slanted edges can still come close, hence the
      // distance test.
      for (double x = -0.49; x < 3.5; x += 0.0625)
        for (double y = -0.49; y < 3.5; y += 0.0625) {
          if (distanceToEdges(s.p, x, y) < 1e-6 || distanceToEdges(c.p, x, y) < 1e-6 ||
              distanceToEdges(r.p, x, y) < 1e-6)
            continue;
          ASSERT_EQ(inside(r.p, x, y), opHolds(static_cast<kpc_op>(op), inside(s.p, x, y), inside(c.p, x, y)))
              << "op " << op << " at " << x << ", " << y;
        }
    }
    // 1.3 is the bow-tie's area, 0.9 + 0.4. Union plus intersection counts the shared part twice,
    // just as adding the two input areas does: 1.3 + 3.0 = 4.3 for the first triangle.
    EXPECT_NEAR(area[kpc_op_union] + area[kpc_op_intersection], 1.3 + triArea, 1e-12);
    EXPECT_NEAR(area[kpc_op_difference], 1.3 - area[kpc_op_intersection], 1e-12);
    EXPECT_NEAR(area[kpc_op_xor], area[kpc_op_union] - area[kpc_op_intersection], 1e-12);
  }
}

// ---- properties over generated inputs ----

namespace {

// All draws come from one engine in sequence, so adding or reordering a draw changes every later
// input. The standard fixes the engine's output but not the distributions', so another standard
// library may generate other shapes from the same seed.
struct Generator {
  std::mt19937 rng;
  explicit Generator(unsigned seed) : rng(seed) {}
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

  // Star-shaped simple polygon about (cx, cy).
  Contour star(double cx, double cy, double rmin, double rmax, int n) {
    std::vector<double> a;
    for (int i = 0; i < n; ++i) a.push_back(uniform(0, 2 * M_PI));
    // Sorted angles make the vertices go round the centre in one direction.
    std::sort(a.begin(), a.end());
    Contour c;
    for (double t : a) {
      const double r = uniform(rmin, rmax);
      c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return c;
  }
  // Random points, usually self-crossing.
  Contour scribble(int n, double size) {
    Contour c;
    for (int i = 0; i < n; ++i) c.push_back({uniform(0, size), uniform(0, size)});
    return c;
  }
  // Points on a small integer grid: shared edges, horizontal runs, coincident vertices,
  // collinear overlaps.
  Contour grid(int n, int size) {
    Contour c;
    // Both bounds are inclusive, so size 4 offers 25 points and repeated vertices are common.
    for (int i = 0; i < n; ++i) c.push_back({double(pick(0, size)), double(pick(0, size))});
    return c;
  }

  // Callers pass kinds 0 to 5. Kind 5 reaches the default branch and leaves the polygon empty,
  // which brings empty operands into the generated mix.
  void fill(Poly& p, int kind) {
    switch (kind) {
      case 0:
        p.add(star(5, 5, 1, 4, pick(3, 12)));
        break;
      case 1:
        p.add(scribble(pick(3, 9), 10));
        break;
      case 2:
        p.add(grid(pick(3, 8), 4));
        break;
      case 3:  // with a hole, hole flag given (the clip ignores it)
        p.add(star(5, 5, 3, 4, pick(3, 10)));
        p.add(star(5, 5, 0.5, 2, pick(3, 8)), 1);
        break;
      case 4: {  // two disjoint or nested squares
        // The square of side 3 slides along the diagonal while the grid contour stays within 0..4,
        // so small offsets let the two overlap and offsets above 4 keep them apart.
        const double o = uniform(0, 6);
        p.add({{o, o}, {o + 3, o}, {o + 3, o + 3}, {o, o + 3}});
        p.add(grid(pick(3, 6), 4));
        break;
      }
      default:
        break;  // empty
    }
  }
};

}  // namespace

TEST(KpcClipProperties, MembershipAndAreaIdentitiesOverGeneratedInputs) {
  Generator g(20261227);
  int cases = 0, samples = 0;
  for (int round = 0; round < 1500; ++round) {
    Poly s, c;
    g.fill(s, g.pick(0, 5));
    g.fill(c, g.pick(0, 5));
    double area[4];
    for (int op = 0; op < 4; ++op) {
      Poly r;
      clip(static_cast<kpc_op>(op), s, c, r);
      ++cases;
      area[op] = resultArea(r.p);
      for (int i = 0; i < r.p.num_contours; ++i) {
        ASSERT_GE(r.p.contour[i].num_vertices, 3) << "round " << round;
        // Outer contours clockwise, holes counter-clockwise (y up).
        const double sa = signedArea(r.p.contour[i]);
        // For a sliver of almost no area, rounding can decide the sign, so its direction is not
        // compared with the hole flag.
        if (std::fabs(sa) > 1e-9) {
          EXPECT_EQ(r.p.hole[i] != 0, sa > 0) << "round " << round << " op " << op;
        }
      }
      for (int k = 0; k < 40; ++k) {
        // The generated shapes lie within 0..10, so this window also samples points outside all of
        // them.
        const double x = g.uniform(-0.5, 10.5), y = g.uniform(-0.5, 10.5);
        if (distanceToEdges(s.p, x, y) < 1e-6 || distanceToEdges(c.p, x, y) < 1e-6 ||
            distanceToEdges(r.p, x, y) < 1e-6)
          continue;
        ++samples;
        ASSERT_EQ(inside(r.p, x, y), opHolds(static_cast<kpc_op>(op), inside(s.p, x, y), inside(c.p, x, y)))
            << "round " << round << " op " << op << " at " << x << ", " << y;
      }
    }
    // The tolerance grows with the areas compared, and the 1 keeps it above zero when the union is
    // empty.
    const double tol = 1e-7 * (1 + std::fabs(area[kpc_op_union]));
    // Measures of the inputs themselves come from unions with an empty polygon.
    Poly none, su, cu;
    // The shoelace formula would not do for the raw inputs, because they may cross themselves.
    // (0,0) (2,2) (2,0) (0,2) sums to 0 although it covers an area of 2. The union resolves the
    // crossings first.
    clip(kpc_op_union, s, none, su);
    clip(kpc_op_union, c, none, cu);
    const double as = resultArea(su.p), ac = resultArea(cu.p);
    // These identities only compare clip results with each other. The point samples above are what
    // tie them to the inputs.
    EXPECT_NEAR(area[kpc_op_union] + area[kpc_op_intersection], as + ac, tol) << "round " << round;
    EXPECT_NEAR(area[kpc_op_difference], as - area[kpc_op_intersection], tol) << "round " << round;
    EXPECT_NEAR(area[kpc_op_xor], area[kpc_op_union] - area[kpc_op_intersection], tol) << "round " << round;
  }
  // Without this the test could pass with nearly all samples skipped. On average more than 10 of
  // the 40 points per clip must have been compared.
  EXPECT_GT(samples, cases * 10);
}

// Both polygons on a small integer grid: many edges through one point, edges ending where
// others start, shared and horizontal edges in nearly every clip.
TEST(KpcClipProperties, MembershipOnIntegerGrids) {
  Generator g(4);
  for (int round = 0; round < 1500; ++round) {
    Poly s, c;
    s.add(g.grid(g.pick(3, 8), 4));
    c.add(g.grid(g.pick(3, 8), 4));
    // Odd rounds give the clip a second contour, so overlaps inside one operand also have to
    // follow the even-odd rule.
    if (round % 2) c.add(g.grid(g.pick(3, 6), 4));
    for (int op = 0; op < 4; ++op) {
      Poly r;
      clip(static_cast<kpc_op>(op), s, c, r);
      for (int i = 0; i < r.p.num_contours; ++i) ASSERT_GE(r.p.contour[i].num_vertices, 3) << "round " << round;
      for (int k = 0; k < 40; ++k) {
        const double x = g.uniform(-0.5, 4.5), y = g.uniform(-0.5, 4.5);
        if (distanceToEdges(s.p, x, y) < 1e-6 || distanceToEdges(c.p, x, y) < 1e-6 ||
            distanceToEdges(r.p, x, y) < 1e-6)
          continue;
        ASSERT_EQ(inside(r.p, x, y), opHolds(static_cast<kpc_op>(op), inside(s.p, x, y), inside(c.p, x, y)))
            << "round " << round << " op " << op << " at " << x << ", " << y;
      }
    }
  }
}

// Two combs of steep teeth laid across each other: some hundred crossings in one scan beam,
// more than the crossing sort handles by insertion alone, in every operation.
TEST(KpcClipProperties, ManyCrossingsInOneScanBeam) {
  // Vertices lie only at heights 10, 0 and -1, so no vertex splits the span from 0 to 10. With
  // lean 0 the first edge runs from (0,10) to (0.5,0). With lean 3.3 it runs from (3.3,10) to
  // (-2.8,0), moving 6.1 sideways and so cutting through many teeth of the upright comb.
  auto comb = [](double lean) {
    Contour c;
    const int teeth = 40;
    for (int i = 0; i < teeth; ++i) {
      c.push_back({i * 1.0 + lean, 10.0});
      c.push_back({i * 1.0 + 0.5 - lean, 0.0});
    }
    c.push_back({teeth + 1.0, -1.0});
    c.push_back({-1.0, -1.0});
    return c;
  };
  Poly s({comb(0.0)}), c({comb(3.3)});
  Generator g(77);
  for (int op = 0; op < 4; ++op) {
    Poly r;
    clip(static_cast<kpc_op>(op), s, c, r);
    int samples = 0;
    for (int k = 0; k < 4000; ++k) {
      const double x = g.uniform(-2, 45), y = g.uniform(-2, 11);
      if (distanceToEdges(s.p, x, y) < 1e-6 || distanceToEdges(c.p, x, y) < 1e-6 || distanceToEdges(r.p, x, y) < 1e-6)
        continue;
      ++samples;
      ASSERT_EQ(inside(r.p, x, y), opHolds(static_cast<kpc_op>(op), inside(s.p, x, y), inside(c.p, x, y)))
          << "op " << op << " at " << x << ", " << y;
    }
    // At most 499 of the 4000 points may be skipped for lying near an edge, so each operation is
    // checked densely.
    EXPECT_GT(samples, 3500);
  }
}
