// Plain points and vectors, and the plan segment with its bounding rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/UserDefType.h"

namespace {

// Pins the point and vector records, the bounding rectangle of plan segments and the copying of
// polygon records against numbers worked by hand. Arc rectangles are checked twice: against fixed
// boxes for quarter and half circles, and against a box sampled along the curve for general
// sweeps. Tests that expect a reported failure create their AssertRecorder before the call that
// raises it, so that its count covers that call.
const double kPi = 3.14159265358979323846;

}  // namespace

// ---- Points and vectors

TEST(T_POINT3D, IsSameCountsADifferenceEqualToTheToleranceAsSame) {
  struct Case {
    T_POINT3D other;
    double tol;
    int same;
  };
  // The tolerance applies to each coordinate, not to the distance: the first row differs by 0.5 on
  // all three axes, about 0.87 in space, and still counts as same. The 1e-300 row rules out
  // comparing squares, because its square underflows to zero and would pass a zero tolerance.
  const Case cases[] = {
      {T_POINT3D(0.5, -0.5, 0.5), 0.5, 1},
      {T_POINT3D(0.5000001, 0, 0), 0.5, 0},
      {T_POINT3D(0, 0, -0.5000001), 0.5, 0},
      {T_POINT3D(0, 0, 0), 0.0, 1},
      {T_POINT3D(0, 1e-300, 0), 0.0, 0},
  };
  const T_POINT3D origin;
  for (const Case& c : cases)
    EXPECT_EQ(origin.IsSame(c.other, c.tol), c.same) << c.other.x << " " << c.other.y << " "
                                                     << c.other.z << " tol " << c.tol;
}

TEST(T_POINT3D, EqualityIsExactAndIndexReachesTheCoordinates) {
  // 1e-10 is far above the spacing of doubles near 3, so b.z really differs from 3 and an equality
  // with any practical tolerance would fail here.
  T_POINT3D a(1, 2, 3), b(1, 2, 3.0000000001), c(1, 2, 3);
  EXPECT_EQ(a == b, 0);
  EXPECT_EQ(a == c, 1);

  const double xyz[3] = {1, 2, 3};
  T_POINT3D p(xyz);
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 2.0);
  EXPECT_EQ(p.z, 3.0);
  p[2] = 7.5;
  EXPECT_EQ(p.z, 7.5);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], 2.0);
}

TEST(T_POINT3D, IndexOutsideTheCoordinatesIsReportedAndWritesNothing) {
  zyrtest::AssertRecorder asserts;
  T_POINT3D p(1, 2, 3);
  p[3] = 99.0;
  p[-1] = 98.0;
  // Two values were just written through bad indices, yet this read must give 0.0: a rejected
  // write may not leak into a later rejected read.
  EXPECT_EQ(p[5], 0.0);
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 2.0);
  EXPECT_EQ(p.z, 3.0);
  // One report per bad access: indices 3, -1 and 5. The check is fatal because the next line reads
  // the first entry.
  ASSERT_EQ(asserts.count(), 3);
  EXPECT_NE(asserts.failures()[0].find("UserDefType"), std::string::npos);
}

TEST(T_POINT2D, EqualityIsWithinAThousandthOnEachCoordinate) {
  EXPECT_EQ(T_POINT2D(1, 2) == T_POINT2D(1.0009, 2), 1);
  EXPECT_EQ(T_POINT2D(1, 2) == T_POINT2D(1.001, 2), 0);
  EXPECT_EQ(T_POINT2D(1.001, 2) == T_POINT2D(1, 2), 0);  // the same answer from either side
  EXPECT_EQ(T_POINT2D(1, 2) == T_POINT2D(1, 1.9991), 1);
  EXPECT_EQ(T_POINT2D(1, 2) == T_POINT2D(1, 1.998), 0);
  // Equal coordinates are equal also where 0.001 is below their rounding.
  EXPECT_EQ(T_POINT2D(1e15, -3e300) == T_POINT2D(1e15, -3e300), 1);
  EXPECT_EQ(T_VECTOR2D(2.5e16, 1) == T_VECTOR2D(2.5e16, 1), 1);
  EXPECT_EQ(T_POINT2D(1e15, 0) == T_POINT2D(1e15 + 0.125, 0), 0);
  T_POINT2D p;
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 0.0);
}

TEST(T_VECTOR2D, EqualityIsWithinAThousandthOnEachComponent) {
  EXPECT_EQ(T_VECTOR2D(1, 2) == T_VECTOR2D(1.0009, 2), 1);
  EXPECT_EQ(T_VECTOR2D(1, 2) == T_VECTOR2D(1.001, 2), 0);
  EXPECT_EQ(T_VECTOR2D(1.001, 2) == T_VECTOR2D(1, 2), 0);
  EXPECT_EQ(T_VECTOR2D(1, 2) == T_VECTOR2D(1, 2.0011), 0);
}

TEST(T_VECTOR2D, ArithmeticWorksComponentWise) {
  const T_VECTOR2D a(3, 4), b(1, -2);
  const T_VECTOR2D sum = a + b, diff = a - b, times = a * 2.0, over = a / 4.0;
  EXPECT_EQ(sum.x, 4.0);
  EXPECT_EQ(sum.y, 2.0);
  EXPECT_EQ(diff.x, 2.0);
  EXPECT_EQ(diff.y, 6.0);
  EXPECT_EQ(times.x, 6.0);
  EXPECT_EQ(times.y, 8.0);
  EXPECT_EQ(over.x, 0.75);
  EXPECT_EQ(over.y, 1.0);
  // The operands are left as they were.
  EXPECT_EQ(a.x, 3.0);
  EXPECT_EQ(a.y, 4.0);

  // The steps give (2, -1), (6, -3), (5, -4) and then (2.5, -2).
  T_VECTOR2D c(1, 1);
  c += b;
  c *= 3.0;
  c -= T_VECTOR2D(1, 1);
  c /= 2.0;
  EXPECT_EQ(c.x, 2.5);
  EXPECT_EQ(c.y, -2.0);
}

TEST(T_VECTOR2D, LengthAndNormal) {
  const T_VECTOR2D v(3, 4);
  EXPECT_DOUBLE_EQ(v.length(), 5.0);
  const T_VECTOR2D n = v.normal();
  EXPECT_DOUBLE_EQ(n.x, 0.6);
  EXPECT_DOUBLE_EQ(n.y, 0.8);
  // The zero vector has no direction; its normal is the zero vector, not NaN.
  const T_VECTOR2D z = T_VECTOR2D().normal();
  EXPECT_EQ(z.x, 0.0);
  EXPECT_EQ(z.y, 0.0);
}

TEST(T_VECTOR2D, AngleRunsCounterClockwiseFromPlusXInAFullCircle) {
  struct Case {
    double x, y, angle;
  };
  // The last two rows feed positive lengths to atan2 and place the quadrant by hand: 360 - 53.13 =
  // 306.87 degrees for (3, -4), and 180 - 26.57 = 153.43 for (-2, 1).
  const Case cases[] = {
      {1, 0, 0},      {0, 1, 90},   {-1, 0, 180},
      {0, -1, 270},   {-1, -1, 225}, {1, 1, 45},
      {0.0005, 0, 0},  // shorter than 0.001
      {3, -4, 360.0 - std::atan2(4.0, 3.0) * 180.0 / kPi},
      {-2, 1, 180.0 - std::atan2(1.0, 2.0) * 180.0 / kPi},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(T_VECTOR2D(c.x, c.y).Angle(), c.angle, 1e-12) << c.x << ", " << c.y;
}

TEST(T_VECTOR2D, RotateByTurnsCounterClockwiseAndSnapsTinyComponents) {
  T_VECTOR2D a(1, 0);
  a.rotateBy(90);
  // Exact comparison with zero works only because of the snapping: the cosine of 90 degrees, taken
  // from a rounded pi, is about 6e-17.
  EXPECT_EQ(a.x, 0.0);
  EXPECT_EQ(a.y, 1.0);
  T_VECTOR2D b(0, 2);
  b.rotateBy(-90);
  EXPECT_EQ(b.x, 2.0);
  EXPECT_EQ(b.y, 0.0);

  // A general turn keeps the length and adds the angle.
  T_VECTOR2D c(3, 4);
  // The start angle is about 53.13 degrees, so adding 30 stays below 360 and the sum needs no
  // wrapping.
  const double before = c.Angle();
  c.rotateBy(30);
  EXPECT_NEAR(c.length(), 5.0, 1e-12);
  EXPECT_NEAR(c.Angle(), before + 30.0, 1e-10);
}

// ---- Plan segment and rectangle

TEST(T_LINE2D_G, DefaultsAndTheRadiusFromTheCentre) {
  const T_ARC2D_INFO info;
  EXPECT_EQ(info.bArc, 1);
  EXPECT_EQ(info.nDir, 1);
  EXPECT_EQ(info.dRadius, 0.0);
  const T_LINE2D_G line;
  EXPECT_EQ(line.bArc, 0);
  EXPECT_EQ(line.nDir, 1);
  EXPECT_EQ(line.dRadius, 0.0);
  const T_REGION2D region;
  EXPECT_EQ(region.ptMin.x, 0.0);
  EXPECT_EQ(region.ptMax.y, 0.0);

  T_LINE2D_G arc;
  // Both ends lie 5 from the centre (3-4-5 triangles), so the expected radius is the same
  // whichever end it is measured from.
  arc.Set(T_POINT2D(3, 4), T_POINT2D(-4, 3), 1, T_POINT2D(0, 0), 1);
  EXPECT_DOUBLE_EQ(arc.dRadius, 5.0);
  EXPECT_EQ(arc.bArc, 1);
  EXPECT_EQ(arc.nDir, 1);
  EXPECT_EQ(arc.p2.x, -4.0);

  // The two-point Set makes a straight segment again.
  arc.Set(T_POINT2D(1, 1), T_POINT2D(2, 2));
  EXPECT_EQ(arc.bArc, 0);
  EXPECT_EQ(arc.dRadius, 0.0);

  // The arc description takes the direction before the kind.
  T_ARC2D_INFO clockwise;
  // The two flags differ so that a swap shows: read the other way round they would give nDir 1 and
  // bArc 0.
  clockwise.Set(2.0, 3.0, 4.0, 0, 1);
  EXPECT_EQ(clockwise.nDir, 0);
  EXPECT_EQ(clockwise.bArc, 1);
  EXPECT_EQ(clockwise.pc.y, 3.0);
}

TEST(T_LINE2D_G, RectangleOfStraightAndQuarterArcs) {
  struct Case {
    T_POINT2D p1, p2;
    int arc;
    int dir;
    double margin;
    double minX, minY, maxX, maxY;
  };
  // The straight row runs from larger to smaller x, so the corners must be sorted before the
  // margin of 0.5 widens 0..3 by 1..5. The last row goes counter-clockwise from (-5,0) through
  // (0,-5), giving -5..5 by -5..0, which a margin of 1 grows to -6..6 by -6..1.
  const Case cases[] = {
      {{3, 1}, {0, 5}, 0, 1, 0.5, -0.5, 0.5, 3.5, 5.5},
      {{5, 0}, {0, 5}, 1, 1, 0.0, 0, 0, 5, 5},
      {{5, 0}, {0, 5}, 1, 0, 0.0, -5, -5, 5, 5},  // clockwise through (0,-5) and (-5,0)
      {{0, 5}, {5, 0}, 1, 0, 0.0, 0, 0, 5, 5},    // clockwise the short way
      {{-5, 0}, {5, 0}, 1, 1, 1.0, -6, -6, 6, 1},  // lower half
  };
  for (const Case& c : cases) {
    T_LINE2D_G line;
    if (c.arc)
      line.Set(c.p1, c.p2, 1, T_POINT2D(0, 0), c.dir);
    else
      line.Set(c.p1, c.p2);
    T_REGION2D r;
    EXPECT_EQ(line.GetMBR2D(r, c.margin), 1);
    EXPECT_NEAR(r.ptMin.x, c.minX, 1e-12);
    EXPECT_NEAR(r.ptMin.y, c.minY, 1e-12);
    EXPECT_NEAR(r.ptMax.x, c.maxX, 1e-12);
    EXPECT_NEAR(r.ptMax.y, c.maxY, 1e-12);
  }
}

// The rectangle of an arc is the tight box of its points: checked against many points
// sampled along the arc from the circle's own parametrisation.
TEST(T_LINE2D_G, ArcRectangleIsTheTightBoxOfTheArcsPoints) {
  struct Case {
    double cx, cy, r, a0, sweep;  // sweep > 0 counter-clockwise, < 0 clockwise
  };
  // Four of the sweeps cross the +x direction, where angles wrap. From 350 over 30 degrees, the
  // right edge is the axis point x = -4 + 2 = -2, which neither end reaches.
  const Case cases[] = {
      {1, 2, 3, 10, 200},  {1, 2, 3, 100, 300}, {-4, 0, 2, 350, 30},
      {0, 0, 1, 200, -70}, {5, 5, 4, 45, -290}, {0, 0, 2, -30, 60},
  };
  for (const Case& c : cases) {
    const double t0 = c.a0 * kPi / 180.0, t1 = (c.a0 + c.sweep) * kPi / 180.0;
    const T_POINT2D s(c.cx + c.r * std::cos(t0), c.cy + c.r * std::sin(t0));
    const T_POINT2D e(c.cx + c.r * std::cos(t1), c.cy + c.r * std::sin(t1));
    T_LINE2D_G line;
    line.Set(s, e, 1, T_POINT2D(c.cx, c.cy), c.sweep > 0 ? 1 : 0);
    T_REGION2D r;
    line.GetMBR2D(r, 0.0);
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const int n = 20000;
    // Both ends are included, since an edge of the box may lie at an end. The angle is left
    // unreduced, so a negative sweep walks clockwise and one past 360 keeps going.
    for (int i = 0; i <= n; ++i) {
      const double t = t0 + (t1 - t0) * i / n;
      const double x = c.cx + c.r * std::cos(t), y = c.cy + c.r * std::sin(t);
      minX = std::fmin(minX, x);
      minY = std::fmin(minY, y);
      maxX = std::fmax(maxX, x);
      maxY = std::fmax(maxY, y);
    }
    // An extreme point is at most half a step from a sample. The worst row, radius 4 over 290
    // degrees, misses by about 3.2e-8, well inside this tolerance.
    const double tol = 1e-6;
    EXPECT_NEAR(r.ptMin.x, minX, tol) << c.a0 << " " << c.sweep;
    EXPECT_NEAR(r.ptMin.y, minY, tol) << c.a0 << " " << c.sweep;
    EXPECT_NEAR(r.ptMax.x, maxX, tol) << c.a0 << " " << c.sweep;
    EXPECT_NEAR(r.ptMax.y, maxY, tol) << c.a0 << " " << c.sweep;
  }
}

TEST(T_LINE2D_G, ArcWithCoincidingEndsSpansNoAngle) {
  T_LINE2D_G line;
  // Equal ends could also be read as a full turn, which would give -3.25..3.25; the expected box
  // is just the point (0, 3) grown by 0.25.
  line.Set(T_POINT2D(0, 3), T_POINT2D(0, 3), 1, T_POINT2D(0, 0), 1);
  T_REGION2D r;
  line.GetMBR2D(r, 0.25);
  EXPECT_NEAR(r.ptMin.x, -0.25, 1e-12);
  EXPECT_NEAR(r.ptMin.y, 2.75, 1e-12);
  EXPECT_NEAR(r.ptMax.x, 0.25, 1e-12);
  EXPECT_NEAR(r.ptMax.y, 3.25, 1e-12);
}

// Arcs whose ends lie a hair apart, 1e-9 of the radius, beside the +x or the -x direction: the
// arc from the end just counter-clockwise of that direction to the one just clockwise of it runs
// the long way round in the counter-clockwise sense, and its rectangle is the circle's; run
// clockwise it is the hair between the ends. The directions of the ends from the centre came from
// the arc cosine of their x, which cannot tell such ends apart, so the long arcs took the
// rectangle of the two ends.
TEST(T_LINE2D_G, ArcOfEndsAHairApartRunsTheLongWayOrTheShortOne) {
  const long double pi = 3.14159265358979323846264338327950288L, gap = 1e-9L;
  for (double R : {1.0, 1000.0, 1e6}) {
    for (const T_POINT2D& c : {T_POINT2D(0, 0), T_POINT2D(3e5, -2e5)}) {
      for (long double axis : {0.0L, pi}) {
        SCOPED_TRACE(testing::Message() << "radius " << R << " centre " << c.x << " axis " << double(axis));
        const auto at = [&](long double a) {
          return T_POINT2D(double(c.x + R * std::cos(a)), double(c.y + R * std::sin(a)));
        };
        const T_POINT2D ahead = at(axis + gap / 2), behind = at(axis - gap / 2);
        const double tol = 1e-12 * (R + std::fabs(c.x) + std::fabs(c.y));
        T_LINE2D_G line;
        T_REGION2D r;
        line.Set(ahead, behind, 1, c, 1);
        line.GetMBR2D(r, 0.0);
        EXPECT_NEAR(r.ptMin.x, c.x - R, tol);
        EXPECT_NEAR(r.ptMin.y, c.y - R, tol);
        EXPECT_NEAR(r.ptMax.x, c.x + R, tol);
        EXPECT_NEAR(r.ptMax.y, c.y + R, tol);

        line.Set(ahead, behind, 1, c, 0);
        line.GetMBR2D(r, 0.0);
        EXPECT_NEAR(r.ptMin.x, std::fmin(ahead.x, behind.x), tol);
        EXPECT_NEAR(r.ptMin.y, behind.y < ahead.y ? behind.y : ahead.y, tol);
        EXPECT_NEAR(r.ptMax.x, std::fmax(ahead.x, behind.x), tol);
        EXPECT_NEAR(r.ptMax.y, behind.y < ahead.y ? ahead.y : behind.y, tol);
      }
    }
  }
}

TEST(T_LINE2D_G, NegativeMarginIsReported) {
  zyrtest::AssertRecorder asserts;
  T_LINE2D_G line;
  line.Set(T_POINT2D(0, 0), T_POINT2D(2, 1));
  T_REGION2D r;
  // The call still succeeds and applies the margin as given, shrinking x from 0..2 to 0.5..1.5.
  EXPECT_EQ(line.GetMBR2D(r, -0.5), 1);
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_DOUBLE_EQ(r.ptMin.x, 0.5);
  EXPECT_DOUBLE_EQ(r.ptMax.x, 1.5);
}

TEST(T_LINE_G, PlanRectangleFollowsTheSideOfTheNormal) {
  T_LINE_G up, down;
  // Both half circles share ends and centre. Seen from above, normal +z runs counter-clockwise
  // from (0,0) through (5,-5), while -z reverses the turn and passes (5,5).
  up.Set(T_POINT3D(0, 0, 0), T_POINT3D(10, 0, 0), 1, T_POINT3D(5, 0, 0), T_POINT3D(0, 0, 1));
  down.Set(T_POINT3D(0, 0, 0), T_POINT3D(10, 0, 0), 1, T_POINT3D(5, 0, 0), T_POINT3D(0, 0, -1));
  T_REGION2D r;
  EXPECT_EQ(up.GetMBR2D(r, 0.0), 1);
  EXPECT_NEAR(r.ptMin.x, 0, 1e-12);
  EXPECT_NEAR(r.ptMin.y, -5, 1e-12);
  EXPECT_NEAR(r.ptMax.x, 10, 1e-12);
  EXPECT_NEAR(r.ptMax.y, 0, 1e-12);
  // The same r is reused, so the call must overwrite it: extending the earlier box would leave the
  // minimum y at -5.
  EXPECT_EQ(down.GetMBR2D(r, 0.0), 1);
  EXPECT_NEAR(r.ptMin.x, 0, 1e-12);
  EXPECT_NEAR(r.ptMin.y, 0, 1e-12);
  EXPECT_NEAR(r.ptMax.x, 10, 1e-12);
  EXPECT_NEAR(r.ptMax.y, 5, 1e-12);

  T_LINE_G straight;
  // The heights 7 and -2 play no part: the plan box 1..4 by -1..3 grows by 1 on each side.
  straight.Set(T_POINT3D(4, -1, 7), T_POINT3D(1, 3, -2));
  EXPECT_EQ(straight.GetMBR2D(r, 1.0), 1);
  EXPECT_DOUBLE_EQ(r.ptMin.x, 0.0);
  EXPECT_DOUBLE_EQ(r.ptMin.y, -2.0);
  EXPECT_DOUBLE_EQ(r.ptMax.x, 5.0);
  EXPECT_DOUBLE_EQ(r.ptMax.y, 4.0);
}

// ---- Polygon records

TEST(T_COMPLEX_POLYGON2D, CopiesOwnTheirRings) {
  T_COMPLEX_POLYGON2D a;
  a.outer.points.Add(T_POINT2D(0, 0));
  a.outer.points.Add(T_POINT2D(1, 0));
  T_POLYGON2D hole;
  hole.points.Add(T_POINT2D(0.5, 0.5));
  a.holes.Add(hole);
  T_COMPLEX_POLYGON2D b;
  b = a;
  // Edits the source after the assignment at both levels, the outer ring and the ring nested in
  // the hole list; storage shared at either level would show 9 in b.
  a.outer.points[0].x = 9;
  a.holes[0].points[0].y = 9;
  EXPECT_EQ(b.outer.points.GetSize(), 2);
  EXPECT_EQ(b.outer.points[0].x, 0.0);
  ASSERT_EQ(b.holes.GetSize(), 1);
  EXPECT_EQ(b.holes[0].points[0].y, 0.5);
}
