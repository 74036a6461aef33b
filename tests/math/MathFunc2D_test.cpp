// CMathFunc: 2D lines and segments, point in polygon, orientation and polyline overlap.
// Expected values are worked by hand or by a second method (atan2, winding numbers, shoelace).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "zyrbase/math/MathFunc.h"

namespace {

const double kPi = 3.141592653589793;

using Pt = std::array<double, 2>;

// Rows as the functions take them.
struct Outline {
  std::vector<Pt> pts;
  int n() const { return static_cast<int>(pts.size()); }
  const double (*rows() const)[2] { return reinterpret_cast<const double(*)[2]>(pts.data()); }
};

TEST(MathFunc2DVector, CrossSwapAndUnitVector) {
  const double a[2] = {2, 3}, b[2] = {5, 7};
  EXPECT_EQ(CMathFunc::mathCross2D(a, b), 2.0 * 7 - 3.0 * 5);

  double p[2] = {1, 2}, q[2] = {3, 4};
  CMathFunc::mathSwap2D(p, q);
  EXPECT_EQ(p[0], 3.0);
  EXPECT_EQ(p[1], 4.0);
  EXPECT_EQ(q[0], 1.0);
  EXPECT_EQ(q[1], 2.0);

  double v[2] = {3, 4};
  EXPECT_EQ(CMathFunc::mathNormalize2D(v, v), 1);  // in place
  EXPECT_DOUBLE_EQ(v[0], 0.6);
  EXPECT_DOUBLE_EQ(v[1], 0.8);

  const double tiny[2] = {1e-16, 0};
  double out[2] = {9, 9};
  EXPECT_EQ(CMathFunc::mathNormalize2D(tiny, out), 0);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 0.0);
}

TEST(MathFunc2DFoot, FootDistanceAndPosition) {
  struct Case {
    Pt a, b, p, foot;
    double distance;
    int position;
  };
  const double r2 = std::sqrt(2.0);
  const Case cases[] = {
      {{0, 0}, {10, 0}, {3, 4}, {3, 0}, 4, 1},
      {{0, 0}, {10, 0}, {-2, 5}, {-2, 0}, 5, 0},
      {{0, 0}, {10, 0}, {12, -1}, {12, 0}, 1, 2},
      {{0, 0}, {10, 0}, {10, 3}, {10, 0}, 3, 1},  // the end itself is on the segment
      {{0, 0}, {4, 4}, {0, 4}, {2, 2}, 2 * r2, 1},
      {{4, 4}, {0, 0}, {6, 6}, {6, 6}, 0, 0},  // before the first point of a reversed segment
      {{1, 1}, {1, 1}, {4, 5}, {1, 1}, 5, 1},  // no length: the foot is a
  };
  for (const Case& c : cases) {
    double foot[2] = {-99, -99};
    CMathFunc::mathCrossPoint2D(c.a.data(), c.b.data(), c.p.data(), foot);
    EXPECT_NEAR(foot[0], c.foot[0], 1e-12);
    EXPECT_NEAR(foot[1], c.foot[1], 1e-12);
    int position = -1;
    EXPECT_NEAR(CMathFunc::mathDistanceFromIntersectPointToLine2D(c.a.data(), c.b.data(),
                                                                  c.p.data(), position),
                c.distance, 1e-12);
    EXPECT_EQ(position, c.position) << c.p[0] << "," << c.p[1];
  }
}

TEST(MathFunc2DAngle, SignedAngleMatchesAtan2) {
  EXPECT_DOUBLE_EQ(CMathFunc::mathCrossAngle2DSign(1, 0, 0, 1), 90.0);
  EXPECT_DOUBLE_EQ(CMathFunc::mathCrossAngle2DSign(0, 1, 1, 0), -90.0);
  EXPECT_DOUBLE_EQ(CMathFunc::mathCrossAngle2DSign(1, 0, -1, 0), -180.0);
  const double same = CMathFunc::mathCrossAngle2DSign(0.6, 0.8, 0.6, 0.8);
  EXPECT_EQ(same, 0.0);
  EXPECT_TRUE(std::signbit(same));

  for (double from : {0.0, 20.0, 135.0, -100.0})
    for (double turn : {30.0, -45.0, 170.0, -179.0}) {
      const double a = from * kPi / 180, b = (from + turn) * kPi / 180;
      const double x1 = std::cos(a), y1 = std::sin(a), x2 = std::cos(b), y2 = std::sin(b);
      const double expected = std::atan2(x1 * y2 - y1 * x2, x1 * x2 + y1 * y2) * 180 / kPi;
      EXPECT_NEAR(CMathFunc::mathCrossAngle2DSign(x1, y1, x2, y2), expected, 1e-9)
          << from << " " << turn;
    }
}

TEST(MathFunc2DSegment, PointOnSegment) {
  struct Case {
    Pt p;
    int expected;
  };
  const double a[2] = {0, 0}, b[2] = {10, 0};
  const Case cases[] = {
      {{5, 0}, 1},    {{15, 0}, 0},    {{-3, 0}, 0}, {{5, 1e-11}, 1},
      {{5, 1e-9}, 0}, {{1e-12, 0}, 7}, {{10, 0}, 7}, {{5, 3}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMathFunc::mathIsPointOfLine2D(a, b, c.p.data(), 7), c.expected) << c.p[1];

  // An oblique segment.
  const double c0[2] = {1, 1}, c1[2] = {4, 5};
  const double mid[2] = {2.5, 3}, off[2] = {2.5, 3.1};
  EXPECT_EQ(CMathFunc::mathIsPointOfLine2D(c0, c1, mid, 1), 1);
  EXPECT_EQ(CMathFunc::mathIsPointOfLine2D(c0, c1, off, 1), 0);
}

TEST(MathFunc2DSegment, CrossingTouchingOrApart) {
  struct Case {
    const char* what;
    Pt p1, p2, p3, p4;
    int expected;
  };
  const Case cases[] = {
      {"diagonals of a square", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1},
      {"end on the interior", {0, 0}, {2, 0}, {1, 0}, {1, 5}, 0},
      {"end on the interior, reversed", {1, 5}, {1, 0}, {2, 0}, {0, 0}, 0},
      {"collinear overlapping", {0, 0}, {3, 0}, {2, 0}, {5, 0}, 0},
      {"collinear disjoint", {0, 0}, {1, 0}, {2, 0}, {5, 0}, -1},
      {"parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, -1},
      {"vertical collinear, shared end", {0, 0}, {0, 1}, {0, 1}, {0, 3}, 0},
      {"vertical collinear, apart", {0, 0}, {0, 1}, {0, 2}, {0, 3}, -1},
      {"end on the line of a vertical segment, beyond it", {0, 0}, {0, 1}, {0, 2}, {1, 3}, -1},
      {"shared end at an angle", {0, 0}, {1, 1}, {1, 1}, {2, 0}, 0},
      {"apart, lines would cross", {0, 0}, {1, 1}, {3, 0}, {4, -5}, -1},
      // Segments of no length are points: they touch only what they lie on.
      {"point on the segment", {0, 0}, {4, 0}, {2, 0}, {2, 0}, 0},
      {"point at an end", {0, 0}, {4, 4}, {4, 4}, {4, 4}, 0},
      {"point level with an end of a vertical segment", {6, 0}, {6, 1}, {0, 0}, {0, 0}, -1},
      {"point level with an end, first argument", {0, 0}, {0, 0}, {6, 1}, {6, 0}, -1},
      {"point within the y range of a vertical segment", {5, 2}, {5, 2}, {0, 0}, {0, 4}, -1},
      {"point on a vertical segment", {0, 2}, {0, 2}, {0, 0}, {0, 4}, 0},
      {"two equal points", {3, 3}, {3, 3}, {3, 3}, {3, 3}, 0},
      {"two points on one level", {0, 0}, {0, 0}, {5, 0}, {5, 0}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMathFunc::mathIntersect_ccw2D(c.p1.data(), c.p2.data(), c.p3.data(), c.p4.data()),
              c.expected)
        << c.what;
}

TEST(MathFunc2DLine, LineCrossings) {
  const double horizontal[2][2] = {{0, 0}, {1, 0}};
  const double vertical[2][2] = {{5, -1}, {5, 1}};
  double out[2];
  EXPECT_EQ(CMathFunc::mathLineLineCross2D(horizontal, vertical, out), 1);
  EXPECT_NEAR(out[0], 5, 1e-12);
  EXPECT_NEAR(out[1], 0, 1e-12);

  // Oblique lines: the crossing lies on both lines (checked by the cross product with each).
  const double l1[2][2] = {{-1, 2}, {3, 7}};
  const double l2[2][2] = {{10, -4}, {0.5, 1}};
  ASSERT_EQ(CMathFunc::mathLineLineCross2D(l1, l2, out), 1);
  for (const auto* l : {l1, l2}) {
    const double onLine =
        (l[1][0] - l[0][0]) * (out[1] - l[0][1]) - (l[1][1] - l[0][1]) * (out[0] - l[0][0]);
    EXPECT_NEAR(onLine, 0, 1e-9);
  }

  const double parallel[2][2] = {{0, 3}, {7, 3}};
  out[0] = out[1] = 9;
  EXPECT_EQ(CMathFunc::mathLineLineCross2D(horizontal, parallel, out), 0);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 0.0);
  const double pointLine[2][2] = {{2, 2}, {2, 2}};
  EXPECT_EQ(CMathFunc::mathLineLineCross2D(horizontal, pointLine, out), 0);

  const double s1[2] = {5, -1}, s2[2] = {5, 1}, s3[2] = {5, 1}, s4[2] = {5, 2};
  EXPECT_EQ(CMathFunc::mathLineSegCross2D(horizontal, s1, s2, out), 1);
  EXPECT_NEAR(out[0], 5, 1e-12);
  EXPECT_NEAR(out[1], 0, 1e-12);
  out[0] = out[1] = 9;
  EXPECT_EQ(CMathFunc::mathLineSegCross2D(horizontal, s3, s4, out), 0);
  EXPECT_NEAR(out[0], 5, 1e-12);
  EXPECT_NEAR(out[1], 0, 1e-12);
  const double end0[2] = {5, 0}, end1[2] = {5, 4};
  EXPECT_EQ(CMathFunc::mathLineSegCross2D(horizontal, end0, end1, out), 1);  // the end counts
}

// Short segments away from the origin, crossed in the middle by lines at steep and shallow
// angles: the crossing is found and lies where the two lines meet, and a line that passes a
// tenth of the length beyond an end misses. The crossing point lies on the segment's line only
// to the rounding of its coordinates, and a segment of 0.1 at 1e4 from the origin was missed by
// nine lines in ten.
TEST(MathFunc2DLine, LineCrossesAShortSegmentAwayFromTheOrigin) {
  for (double length : {1e-3, 0.1, 1.0})
    for (const Pt& centre : {Pt{0.3, 0.2}, Pt{170, -95}, Pt{1e4, 7.3e3}})
      for (int k = 0; k < 12; ++k) {
        const double a = k * 0.53;  // direction of the segment
        const double b = a + 0.25 + (k % 4) * 0.6;  // direction of the line
        const double ux = std::cos(a), uy = std::sin(a);
        const double s1[2] = {centre[0] - length / 2 * ux, centre[1] - length / 2 * uy};
        const double s2[2] = {centre[0] + length / 2 * ux, centre[1] + length / 2 * uy};
        for (double t : {0.5, 0.13, -0.1, 1.1}) {
          // The line runs through the point at t along the segment (t outside 0 .. 1: beyond an end).
          const double px = s1[0] + t * (s2[0] - s1[0]), py = s1[1] + t * (s2[1] - s1[1]);
          const double line[2][2] = {{px - 3 * length * std::cos(b), py - 3 * length * std::sin(b)},
                                     {px + 5 * length * std::cos(b), py + 5 * length * std::sin(b)}};
          double out[2];
          const int crosses = t >= 0 && t <= 1 ? 1 : 0;
          EXPECT_EQ(CMathFunc::mathLineSegCross2D(line, s1, s2, out), crosses)
              << "segment " << length << " at " << centre[0] << ", " << centre[1] << ", k " << k << ", t " << t;
          EXPECT_NEAR(out[0], px, 1e-10 * std::max(1.0, std::fabs(px)));
          EXPECT_NEAR(out[1], py, 1e-10 * std::max(1.0, std::fabs(py)));
        }
      }
}

// ---- Point in polygon ----

const Outline kSquare{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
const Outline kSquareCw{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
const Outline kSquareClosed{{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}};

TEST(MathFunc2DInside, SquaresDiamondAndTriangle) {
  struct Case {
    Pt p;
    int expected;  // 9 stands for the onEdge argument
  };
  const Case squareCases[] = {{{0.5, 0.5}, 1}, {{1.5, 0.5}, 0}, {{-1, 0.5}, 0}, {{0.5, 1.5}, 0},
                              {{-1, 0}, 0},    {{-1, 1}, 0},    {{1, 0.5}, 9},  {{0.5, 0}, 9},
                              {{0, 0}, 9},     {{1, 1}, 9}};
  for (const Outline* o : {&kSquare, &kSquareCw, &kSquareClosed})
    for (const Case& c : squareCases)
      EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(c.p.data(), o->n(), o->rows(), 9), c.expected)
          << o->n() << " (" << c.p[0] << ", " << c.p[1] << ")";

  const Outline diamond{{{1, 0}, {2, 1}, {1, 2}, {0, 1}}};
  const double level[2] = {0.5, 1}, left[2] = {-0.5, 1};
  EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(level, diamond.n(), diamond.rows(), 9), 1);
  EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(left, diamond.n(), diamond.rows(), 9), 0);

  const Outline triangle{{{0, 0}, {4, 2}, {0, 4}}};
  const double out[2] = {-1, 2}, in[2] = {1, 2};
  EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(out, triangle.n(), triangle.rows(), 9), 0);
  EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(in, triangle.n(), triangle.rows(), 9), 1);
}

TEST(MathFunc2DInside, NoVerticesIsOutside) {
  const double p[2] = {0, 0};
  EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(p, 0, nullptr, 9), 0);
  EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(p, -1, nullptr, 9), 0);
}

double shoelace(const Outline& o) {
  double s = 0;
  for (int i = 0; i < o.n(); ++i) {
    const Pt& a = o.pts[i];
    const Pt& b = o.pts[(i + 1) % o.n()];
    s += a[0] * b[1] - b[0] * a[1];
  }
  return s / 2;
}

// Winding number of a closed outline about p, from the sum of the turning angles.
int windingNumber(const Outline& o, double px, double py) {
  double sum = 0;
  for (int i = 0; i < o.n(); ++i) {
    const Pt& a = o.pts[i];
    const Pt& b = o.pts[(i + 1) % o.n()];
    sum += std::atan2((a[0] - px) * (b[1] - py) - (a[1] - py) * (b[0] - px),
                      (a[0] - px) * (b[0] - px) + (a[1] - py) * (b[1] - py));
  }
  return static_cast<int>(std::lround(sum / (2 * kPi)));
}

bool onOutline(const Outline& o, double px, double py) {
  for (int i = 0; i < o.n(); ++i) {
    const Pt& a = o.pts[i];
    const Pt& b = o.pts[(i + 1) % o.n()];
    const double cross = (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
    const double dot = (px - a[0]) * (b[0] - a[0]) + (py - a[1]) * (b[1] - a[1]);
    const double len2 = (b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]);
    if (std::fabs(cross) < 1e-12 && dot >= 0 && dot <= len2) return true;
  }
  return false;
}

TEST(MathFunc2DInside, NonConvexOutlinesAgreeWithWindingNumber) {
  // Rays level with vertices, reflex corners and horizontal edges: points on a half grid.
  const Outline shapes[] = {
      {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}},                  // L
      {{{0, 0}, {6, 0}, {6, 3}, {4, 3}, {4, 1}, {2, 1}, {2, 3}, {0, 3}}},  // U
      {{{0, 0}, {2, 1}, {4, 0}, {3, 2}, {4, 4}, {2, 3}, {0, 4}, {1, 2}}},  // star with level tips
  };
  for (const Outline& o : shapes)
    for (double y = -0.5; y <= 4.5; y += 0.5)
      for (double x = -0.5; x <= 6.5; x += 0.5) {
        const double p[2] = {x, y};
        const int expected = onOutline(o, x, y) ? 9 : (windingNumber(o, x, y) != 0 ? 1 : 0);
        EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(p, o.n(), o.rows(), 9), expected)
            << x << ", " << y;
      }
}

// Distance from p to the nearest edge of the outline.
double distanceToOutline(const Outline& o, const double p[2]) {
  double best = INFINITY;
  for (int i = 0; i < o.n(); ++i) {
    const Pt& a = o.pts[i];
    const Pt& b = o.pts[(i + 1) % o.n()];
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double t = std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1]));
  }
  return best;
}

// Random star-shaped outlines of sizes 1e-6 to 1e3, placed away from the origin, and random
// points around them: every point farther than 1e-6 of the size from the outline classifies
// as its winding number says, and every vertex is on the outline. (A fixed collinearity band
// on cross products once put small outlines wrong: 17.6 % of such points for sizes 1e-6 to
// 1e-4, some 0.28 of the size inside.) Outlines of size 1 and above classify as before.
TEST(MathFunc2DInside, RandomStarOutlinesOfEverySizeAgreeWithWindingNumber) {
  std::mt19937_64 rng(46);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int decade = -6; decade <= 2; ++decade) {
    int wrong = 0, cases = 0;
    for (int k = 0; k < 250; ++k) {
      const double size = std::pow(10.0, decade + u(rng));
      const int n = 3 + static_cast<int>(u(rng) * 20);
      const double cx = (u(rng) - 0.5) * 100 * size, cy = (u(rng) - 0.5) * 100 * size;
      Outline o;
      for (int i = 0; i < n; ++i) {
        const double angle = (i + 0.8 * u(rng)) * 2 * kPi / n;
        const double r = size * (0.1 + 0.4 * u(rng));
        o.pts.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
      }
      for (int j = 0; j < 48; ++j) {
        const double p[2] = {cx + (u(rng) - 0.5) * 1.2 * size, cy + (u(rng) - 0.5) * 1.2 * size};
        if (distanceToOutline(o, p) < 1e-6 * size) continue;
        ++cases;
        const int expected = windingNumber(o, p[0], p[1]) != 0 ? 1 : 0;
        if (CMathFunc::mathIsInsidePoint2D(p, o.n(), o.rows(), 9) != expected) ++wrong;
      }
      for (const Pt& v : o.pts) EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(v.data(), o.n(), o.rows(), 9), 9);
    }
    EXPECT_EQ(wrong, 0) << "of " << cases << " points about outlines of size 1e" << decade << " to 1e" << decade + 1;
  }
}

// Points a hair beside an edge, closer than the crossing test's collinearity band but outside
// the on-outline band: each keeps its side (or is on the outline). A ray that only touched the
// edge's line once counted no crossing, and such points just inside came out outside: about
// half of those 1e-10 of the size inside an outline of size up to 1.
TEST(MathFunc2DInside, PointsBesideAnEdgeKeepTheirSide) {
  const Outline shapes[] = {
      kSquare,
      {{{0, 0}, {1, 0.3}, {0.4, 1}}},
      {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}},
      {{{0, 0}, {2, 1}, {4, 0}, {3, 2}, {4, 4}, {2, 3}, {0, 4}, {1, 2}}},
      {{{0, 0}, {1, 0}, {1 + 1e-13, 1}, {-1e-13, 1}}},  // sides steep but not quite vertical
  };
  for (const Outline& shape : shapes)
    for (double scale : {0.01, 0.37, 1.0, 5.0})
      for (bool reverse : {false, true}) {
        Outline o;
        for (const Pt& p : shape.pts) o.pts.push_back({p[0] * scale + 0.3, p[1] * scale - 0.2});
        if (reverse) o.pts = std::vector<Pt>(o.pts.rbegin(), o.pts.rend());
        const double sense = shoelace(o) > 0 ? 1.0 : -1.0;
        for (int i = 0; i < o.n(); ++i) {
          const Pt& a = o.pts[i];
          const Pt& b = o.pts[(i + 1) % o.n()];
          const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
          // Unit normal towards the inside: to the left of a counter-clockwise outline.
          const double nx = -sense * (b[1] - a[1]) / len, ny = sense * (b[0] - a[0]) / len;
          for (double t : {0.3, 0.5, 0.71})
            for (double step : {-3e-11, -1e-11, -3e-12, 3e-12, 1e-11, 3e-11}) {
              const double p[2] = {a[0] + t * (b[0] - a[0]) + step * scale * nx,
                                   a[1] + t * (b[1] - a[1]) + step * scale * ny};
              const int inside = windingNumber(o, p[0], p[1]) != 0 ? 1 : 0;
              const int r = CMathFunc::mathIsInsidePoint2D(p, o.n(), o.rows(), 9);
              EXPECT_TRUE(r == inside || r == 9)
                  << "answer " << r << " for " << step << " of size " << scale << " beside edge " << i
                  << " at " << t << (reverse ? " reversed" : "");
            }
        }
      }
}

// ---- Orientation ----

TEST(MathFunc2DOrientation, AgreesWithShoelaceSign) {
  std::vector<Outline> shapes = {
      kSquare,
      kSquareCw,
      kSquareClosed,
      {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}},
      {{{2, 1}, {2, 3}, {0, 3}, {0, 0}, {6, 0}, {6, 3}, {4, 3}, {4, 1}}},  // first edge at a notch
      {{{0, 0}, {2, 1}, {4, 0}, {3, 2}, {4, 4}, {2, 3}, {0, 4}, {1, 2}}},
      {{{100, 200}, {100.001, 200}, {100.001, 200.001}}},
  };
  for (const Outline& o : std::vector<Outline>(shapes)) {
    Outline reversed{std::vector<Pt>(o.pts.rbegin(), o.pts.rend())};
    shapes.push_back(reversed);
  }
  for (const Outline& o : shapes)
    EXPECT_EQ(CMathFunc::GetRotationType(o.n(), o.rows()), shoelace(o) > 0 ? 1 : 2)
        << o.pts[0][0] << "," << o.pts[0][1] << " n=" << o.n();
}

TEST(MathFunc2DOrientation, DoesNotDependOnTheLengthUnit) {
  // The same outlines in other units and far from the origin: a plate 200 x 8 given in
  // thousands (0.2 x 0.008, first edge rising along the 0.008 side), the L, the notched U and the
  // star, each scaled and moved, in both directions. The orientation is the shoelace sign.
  const std::vector<Outline> shapes = {
      {{{200, 0}, {200, 8}, {0, 8}, {0, 0}}},
      {{{4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}}},
      {{{2, 1}, {2, 3}, {0, 3}, {0, 0}, {6, 0}, {6, 3}, {4, 3}, {4, 1}}},
      {{{0, 0}, {2, 1}, {4, 0}, {3, 2}, {4, 4}, {2, 3}, {0, 4}, {1, 2}}},
  };
  struct Frame {
    double scale, dx, dy;
  };
  const Frame frames[] = {{1, 0, 0},    {1e-3, 0, 0}, {1e-4, 0, 0}, {1e-3, 50, -20},
                          {25.4, 0, 0}, {1e3, 0, 0},  {1, 1e4, 1e4}};
  for (const Outline& shape : shapes)
    for (const Frame& f : frames)
      for (bool reverse : {false, true}) {
        Outline o;
        for (const Pt& p : shape.pts)
          o.pts.push_back({p[0] * f.scale + f.dx, p[1] * f.scale + f.dy});
        if (reverse) o.pts = std::vector<Pt>(o.pts.rbegin(), o.pts.rend());
        EXPECT_EQ(CMathFunc::GetRotationType(o.n(), o.rows()), shoelace(o) > 0 ? 1 : 2)
            << "first vertex " << o.pts[0][0] << "," << o.pts[0][1] << " scale " << f.scale
            << (reverse ? " reversed" : "");
      }
}

TEST(MathFunc2DOrientation, DegenerateOutlines) {
  // A first edge of no length has no left side: the first edge with a length is tested instead,
  // so a doubled first vertex does not turn a clockwise outline counter-clockwise.
  struct Case {
    const char* what;
    Outline o;
  };
  const Case cases[] = {
      {"clockwise, first vertex doubled", {{{0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}}}},
      {"counter-clockwise, first vertex doubled", {{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
      {"clockwise, first vertex tripled", {{{2, 2}, {2, 2}, {2, 2}, {2, 5}, {6, 5}, {6, 2}}}},
      {"counter-clockwise, first vertex tripled",
       {{{2, 2}, {2, 2}, {2, 2}, {6, 2}, {6, 5}, {2, 5}}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMathFunc::GetRotationType(c.o.n(), c.o.rows()), shoelace(c.o) > 0 ? 1 : 2)
        << c.what;
  // A figure eight is read at its first edge: (0,0) (4,0) (0,3) (6,3) crosses itself at (2.4, 1.2);
  // the first edge bounds the lower lobe, counter-clockwise (area 2.4), though the upper lobe runs
  // clockwise (area 5.4) and the signed area, -3, is clockwise.
  const Outline eight{{{0, 0}, {4, 0}, {0, 3}, {6, 3}}};
  EXPECT_LT(shoelace(eight), 0.0);
  EXPECT_EQ(CMathFunc::GetRotationType(eight.n(), eight.rows()), 1);
  // Every edge without length: the test point is the vertex itself, on the outline.
  const Outline point{{{3, 4}, {3, 4}, {3, 4}}};
  EXPECT_EQ(CMathFunc::GetRotationType(point.n(), point.rows()), 1);
  // Too few vertices for a first edge: answered like that, without reading past the array.
  const Outline single{{{3, 4}}};
  EXPECT_EQ(CMathFunc::GetRotationType(single.n(), single.rows()), 1);
  EXPECT_EQ(CMathFunc::GetRotationType(0, nullptr), 1);
}

// Outlines whose edges have the inside on both sides or on neither: a square with a spike out
// and back, a plate reaching a hole along a slit, a sliver thinner than the side test's step.
// From every first vertex and in both senses the orientation is the shoelace sign (a spike or a
// slit as the first edge once gave one sense for both, and a sliver was always clockwise).
TEST(MathFunc2DOrientation, SlitsSpikesAndSliversFromEveryFirstVertex) {
  const Outline shapes[] = {
      {{{2, 0}, {7, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
      {{{10, 5}, {6, 5}, {6, 4}, {4, 4}, {4, 6}, {6, 6}, {6, 5}, {10, 5}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}},
      {{{0, 0}, {1, 0}, {0.5, 1e-8}}},
      {{{0, 0}, {1000, 0}, {1000, 2e-4}, {0, 2e-4}}},
  };
  for (const Outline& shape : shapes)
    for (bool reverse : {false, true})
      for (int first = 0; first < shape.n(); ++first) {
        Outline o;
        for (int k = 0; k < shape.n(); ++k) {
          const int i = (first + (reverse ? -k : k) + shape.n()) % shape.n();
          o.pts.push_back(shape.pts[i]);
        }
        ASSERT_NE(shoelace(o), 0.0);
        EXPECT_EQ(CMathFunc::GetRotationType(o.n(), o.rows()), shoelace(o) > 0 ? 1 : 2)
            << "first vertex " << o.pts[0][0] << "," << o.pts[0][1] << " of " << o.n()
            << (reverse ? " reversed" : "");
      }
}

// ---- Polyline overlap ----

Outline square(double x0, double y0, double side) {
  return {{{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}};
}

TEST(MathFunc2DOverlap, CrossingContainmentContactAndApart) {
  struct Case {
    const char* what;
    Outline p, q;
    int expected;
  };
  Outline closedFar = square(5, 0, 1);
  closedFar.pts.push_back(closedFar.pts[0]);
  const Case cases[] = {
      {"edges cross", square(0, 0, 1), square(0.5, 0.5, 1), 1},
      {"small inside large", square(2, 2, 1), square(0, 0, 10), 1},
      {"large around small", square(0, 0, 10), square(2, 2, 1), 1},
      {"shared corner", square(0, 0, 1), square(1, 1, 1), 1},
      {"far apart", square(0, 0, 1), square(5, 5, 1), 0},
      {"apart on one level, repeated closing points", kSquareClosed, closedFar, 0},
      {"apart on one level, repeated closing point second", square(5, 0, 1), kSquareClosed, 0},
      {"single point inside", kSquare, {{{0.5, 0.5}}}, 1},
      {"single point inside, first argument", {{{0.5, 0.5}}}, kSquare, 1},
      {"single point on an edge", kSquare, {{{1, 0.5}}}, 1},
      {"single point outside, level with an edge", kSquare, {{{5, 0}}}, 0},
      {"single point outside, first argument", {{{5, 1}}}, kSquare, 0},
      {"two equal single points", {{{2, 3}}}, {{{2, 3}}}, 1},
      {"two single points on one level", {{{2, 3}}}, {{{7, 3}}}, 0},
      {"two single points on one vertical", {{{2, 3}}}, {{{2, 8}}}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMathFunc::IsOverLap_Polyline(c.p.n(), c.p.rows(), c.q.n(), c.q.rows()), c.expected)
        << c.what;

  EXPECT_EQ(CMathFunc::IsOverLap_Polyline(0, nullptr, kSquare.n(), kSquare.rows()), 0);
  EXPECT_EQ(CMathFunc::IsOverLap_Polyline(kSquare.n(), kSquare.rows(), 0, nullptr), 0);
}

}  // namespace
