// Arc utilities: circles through three points, swept angles, step counts and arc division.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/ArcUtil.h"

namespace {

const double kPi = 3.14159265358979323846;

struct V {
  double v[3];
};

V make(double x, double y, double z) { return V{{x, y, z}}; }
double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void cross(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
double dist(const double* a, const double* b) {
  const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  return std::sqrt(dot(d, d));
}

// The circle of radius R about c in the plane of the orthonormal e1, e2.
struct Circle {
  V c, e1, e2;
  double R;
  V at(double deg) const {
    const double t = deg * kPi / 180.0;
    V p;
    for (int i = 0; i < 3; ++i)
      p.v[i] = c.v[i] + R * (std::cos(t) * e1.v[i] + std::sin(t) * e2.v[i]);
    return p;
  }
  V normal() const {
    V n;
    cross(e1.v, e2.v, n.v);
    return n;
  }
};

std::vector<Circle> circles() {
  const double s = 1.0 / std::sqrt(2.0);
  const double a[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3};
  double b[3];
  const double z[3] = {0, 0, 1};
  cross(a, z, b);
  const double lb = std::sqrt(dot(b, b));
  for (double& x : b) x /= lb;
  return {
      {make(0, 0, 0), make(1, 0, 0), make(0, 1, 0), 1.0},
      {make(2, -3, 1), make(0, 1, 0), make(1, 0, 0), 4.0},  // normal -Z
      {make(-1, 4, 2), make(a[0], a[1], a[2]), make(b[0], b[1], b[2]), 2.5},
      {make(0, 0, 5), make(s, 0, s), make(0, 1, 0), 10.0},
  };
}

T_POINT3D pt(const V& p) { return T_POINT3D(p.v[0], p.v[1], p.v[2]); }

// Exposes the protected helpers.
class ArcUtilProbe : public CArcUtil {
 public:
  using CArcUtil::GetMiddlePosByRatio;
  using CArcUtil::NormSquare;
  using CArcUtil::VectorDot;
};

}  // namespace

TEST(CArcUtil, CircleThroughThreePointsOnTheUnitCircle) {
  const double p1[3] = {1, 0, 0}, p2[3] = {0, 1, 0}, p3[3] = {-1, 0, 0};
  double c[3] = {9, 9, 9}, axes[3][3];
  ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, c, axes), 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], 0.0, 1e-12);
  const double x[3] = {-1, 0, 0}, y[3] = {0, -1, 0}, z[3] = {0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(axes[0][i], x[i], 1e-12);
    EXPECT_NEAR(axes[1][i], y[i], 1e-12);
    EXPECT_NEAR(axes[2][i], z[i], 1e-12);
  }
  double rise = 0, angle = 9;
  ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, rise, angle), 1);
  EXPECT_NEAR(rise, 1.0, 1e-12);
  EXPECT_EQ(angle, 0.0);

  // The normal form writes the three components only: a guard laid out after them keeps its value.
  struct {
    double v[3];
    double after;
  } n = {{9, 9, 9}, 7};
  ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(p3, p2, p1, c, n.v), 1);
  EXPECT_NEAR(n.v[2], -1.0, 1e-12);
  EXPECT_EQ(n.after, 7.0);
  ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(p3, p2, p1, rise, angle), 1);
  EXPECT_EQ(angle, 180.0);
  EXPECT_NEAR(rise, 1.0, 1e-12);
}

// An arc in the plane through its sloping chord and the chord's horizontal left, bulging to
// the left, turns about its normal against the chord member's upward z: its plane lies half a
// turn from the member's, 180 whatever the chord. Bulging to the right it is 0. (A turn of
// -180 is the same turn: the angle is told as 180.)
TEST(CArcUtil, PlaneAngleOfArcsOnSlopingChordsIsHalfATurn) {
  const double chords[][6] = {
      {-2.241785194788779, 3.3949208089409417, 8.7107814540936026, 6.926218366896812, -3.7345297382250688,
       0.49096325731472668},
      {-1.1309421239213453, -5.408455595010345, 0.68827814435301171, 8.2792404511499562, -0.85590381446618302,
       -1.3860285954610916},
      {8.7825558993052084, 5.5677847107783958, 4.3194102207233414, 6.0551500691485671, -8.143983793848081,
       0.36305096788482061},
      {1, 2, 3, -4, 0, 5},
      {0, 0, 0, 3, 4, 0},
  };
  for (const auto& c : chords) {
    const double p1[3] = {c[0], c[1], c[2]}, p3[3] = {c[3], c[4], c[5]};
    const double dx = p3[0] - p1[0], dy = p3[1] - p1[1], h = std::hypot(dx, dy);
    const double left[3] = {-dy / h, dx / h, 0.0};
    for (double bulge : {0.3, -0.3, 2.0, -2.0}) {
      double p2[3];
      for (int k = 0; k < 3; ++k) p2[k] = (p1[k] + p3[k]) / 2 + bulge * left[k];
      double rise = 0, angle = 9;
      ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, rise, angle), 1);
      EXPECT_EQ(angle, bulge > 0 ? 180.0 : 0.0) << c[0] << " bulge " << bulge;
      EXPECT_NEAR(rise, std::fabs(bulge), 1e-12 * h);
    }
  }
}

// Three points of known circles in several planes: the centre, the radius, the axes
// (orthonormal, right-handed, x along p1 -> p3, z the normal of the turn) and the rise
// R (1 - cos(t/2)) of the arc through p2 whose sweep is t.
TEST(CArcUtil, CircleThroughThreePointsOfKnownCircles) {
  struct Sweep {
    double mid, end;
  };
  const Sweep sweeps[] = {{20, 50}, {90, 180}, {100, 300}, {200, 350}, {5, 10}};
  for (const Circle& k : circles()) {
    for (const Sweep& s : sweeps) {
      SCOPED_TRACE(testing::Message() << "R " << k.R << " sweep " << s.end);
      const V a = k.at(0), b = k.at(s.mid), e = k.at(s.end);
      double c[3], axes[3][3];
      ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(a.v, b.v, e.v, c, axes), 1);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], k.c.v[i], 1e-9);
      for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(dot(axes[r], axes[r]), 1.0, 1e-12);
        EXPECT_NEAR(dot(axes[r], axes[(r + 1) % 3]), 0.0, 1e-12);
      }
      double xy[3];
      cross(axes[0], axes[1], xy);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(xy[i], axes[2][i], 1e-12);
      const double chord = dist(a.v, e.v);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(axes[0][i], (e.v[i] - a.v[i]) / chord, 1e-12);
      const V n = k.normal();  // the points run counter-clockwise about the circle's normal
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(axes[2][i], n.v[i], 1e-9);

      double rise = 0, angle = 0;
      ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(a.v, b.v, e.v, rise, angle), 1);
      EXPECT_NEAR(rise, k.R * (1.0 - std::cos(s.end * kPi / 360.0)), 1e-9);
    }
  }
}

// Three close points with integer coordinates on circles of radius 5525 (a span of 1.3
// degrees) and 160225 (0.37 degrees), about centres near and far from the origin and laid in
// each coordinate plane: the centre is found within 1e-12 of the radius. The centre was the
// weighted sum of the absolute coordinates, whose weights of some 1800 and 24000 carried the
// rounding of that sum into it: 1.9e-6 off about (1e6, -5e5) on the smaller circle, 7.6e-5
// about (-3e6, 1.5e6) on the larger one.
TEST(CArcUtil, CentreOfThreeClosePointsFarFromTheOrigin) {
  struct Case {
    double r;
    double p[3][2];
  } cases[] = {{5525, {{5133, 2044}, {5100, 2125}, {5084, 2163}}},
               {160225, {{156832, 32799}, {156744, 33217}, {156615, 33820}}}};
  // The circle's (u, v) plane as coordinate indices; the third coordinate is 250.
  const int planes[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const Case& k : cases) {
    for (double ou : {0.0, 1000.0, 1e6, -3e6}) {
      for (const auto& plane : planes) {
        const double ov = -0.5 * ou;
        SCOPED_TRACE(testing::Message() << "radius " << k.r << " about " << ou << ", " << ov << " in plane "
                                        << plane[0] << plane[1]);
        double p[3][3], want[3] = {250, 250, 250};
        want[plane[0]] = ou;
        want[plane[1]] = ov;
        for (int i = 0; i < 3; ++i) {
          p[i][0] = p[i][1] = p[i][2] = 250;
          p[i][plane[0]] = ou + k.p[i][0];
          p[i][plane[1]] = ov + k.p[i][1];
        }
        double c[3], axes[3][3];
        ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(p[0], p[1], p[2], c, axes), 1);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], want[i], 1e-12 * k.r);
      }
    }
  }
}

// Nearly flat arcs, flat and in space, given either way round: the rise is the middle point's
// distance off the chord, within the rounding of coordinates the size of the radius (the
// middle is the centre moved by the radius). The arc's middle is found by an angle from an arc
// cosine, off for a flat arc by enough to move it along the chord by far more than the rise,
// and the distance to the chord's middle took that in: a rise of 1e-4 over 1000 came out 0.23,
// of 0.01 over 10000 0.0114, and of 1e-6 over 1000 the half chord, 500 (the middle at p1).
TEST(CArcUtil, RiseOfANearlyFlatArc) {
  struct Case {
    double chord, rise;
  } cases[] = {{10, 1e-6}, {1000, 1e-4}, {1000, 1e-6}, {10000, 0.01}, {10000, 1}};
  const V dirs[][2] = {{make(1, 0, 0), make(0, 1, 0)},
                       {make(3 / 13.0, 4 / 13.0, 12 / 13.0), make(-4 / 5.0, 3 / 5.0, 0)}};
  for (const Case& k : cases) {
    for (const auto& d : dirs) {
      SCOPED_TRACE(testing::Message() << "chord " << k.chord << " rise " << k.rise << " along " << d[0].v[2]);
      double p[3][3];
      for (int i = 0; i < 3; ++i) {
        p[0][i] = 100;
        p[1][i] = 100 + k.chord / 2 * d[0].v[i] + k.rise * d[1].v[i];
        p[2][i] = 100 + k.chord * d[0].v[i];
      }
      const double radius = (k.chord * k.chord / 4 + k.rise * k.rise) / (2 * k.rise);
      const double tol = 1e-9 + 1e-15 * radius;
      double rise = -1, angle = -1;
      ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(p[0], p[1], p[2], rise, angle), 1);
      EXPECT_NEAR(rise, k.rise, tol);
      ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(p[2], p[1], p[0], rise, angle), 1);
      EXPECT_NEAR(rise, k.rise, tol);
    }
  }
}

// Arcs whose first and last points lie within 1e-4 of each other: a small arc, and a circle
// nearly closed through its far side. Set up about the centre, such an arc was taken for its
// chord, and its rise came out 0.
TEST(CArcUtil, RiseOfAnArcOfAShortChord) {
  const double t = 1e-5;  // the closed circle's gap, in radians
  struct Case {
    V p1, p2, p3;
    double rise;
  } cases[] = {
      // a rise of 2e-5 over a chord of 5e-5
      {make(0, 0, 0), make(2.5e-5, -2e-5, 0), make(5e-5, 0, 0), 2e-5},
      {make(3e5, -2e5, 7), make(3e5 + 2.5e-5, -2e5, 7 - 2e-5), make(3e5 + 5e-5, -2e5, 7), 2e-5},
      // the unit circle from +x through -x to t below +x: the middle lies at -x, 1 + cos(t/2) off
      {make(1, 0, 0), make(-1, 0, 0), make(std::cos(t), -std::sin(t), 0), 1 + std::cos(t / 2)},
      {make(0, 5, 1), make(0, 5, -1), make(0, 5 + std::sin(t), std::cos(t)), 1 + std::cos(t / 2)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "rise " << k.rise << " at " << k.p1.v[0]);
    const double tol = 1e-9 * k.rise + 1e-15 * std::sqrt(dot(k.p1.v, k.p1.v));
    double rise = -1, angle = -1;
    ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(k.p1.v, k.p2.v, k.p3.v, rise, angle), 1);
    EXPECT_NEAR(rise, k.rise, tol);
    ASSERT_EQ(CArcUtil::CalcCurvInfoFrom3P(k.p3.v, k.p2.v, k.p1.v, rise, angle), 1);
    EXPECT_NEAR(rise, k.rise, tol);
  }
}

TEST(CArcUtil, CollinearPointsHaveNoCircle) {
  const double p1[3] = {0, 0, 0}, p2[3] = {1, 1, 1}, p3[3] = {3, 3, 3};
  double c[3] = {7, 7, 7}, axes[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  {
    zyrtest::AssertRecorder asserts;
    EXPECT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, c, axes), 0);
    EXPECT_EQ(asserts.count(), 0);
  }
  EXPECT_EQ(c[0], 7.0);
  EXPECT_EQ(axes[2][2], 7.0);
  zyrtest::AssertRecorder asserts;
  double n[3] = {7, 7, 7}, rise = 7, angle = 7;
  EXPECT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p2, p3, c, n), 0);
  EXPECT_EQ(CArcUtil::CalcCurvInfoFrom3P(p1, p1, p3, rise, angle), 0);
  EXPECT_EQ(asserts.count(), 2);
  EXPECT_EQ(n[0], 7.0);
  EXPECT_EQ(rise, 7.0);
  EXPECT_EQ(angle, 7.0);
}

TEST(CArcUtil, SweptAngleCountsCounterClockwiseAboutTheNormal) {
  const double up[3] = {0, 0, 1}, down[3] = {0, 0, -1};
  EXPECT_NEAR(CArcUtil::CalcAngleBetween(T_POINT3D(1, 0, 0), T_POINT3D(0, 1, 0),
                                         T_POINT3D(0, 0, 0), up),
              90.0, 1e-12);
  EXPECT_NEAR(CArcUtil::CalcAngleBetween(T_POINT3D(1, 0, 0), T_POINT3D(0, 1, 0),
                                         T_POINT3D(0, 0, 0), down),
              270.0, 1e-12);
  const double a[3] = {3, 1, 0}, b[3] = {1, 3, 0}, c[3] = {1, 1, 0};
  EXPECT_NEAR(CArcUtil::CalcAngleBetween(a, b, c, up), 90.0, 1e-12);
  EXPECT_NEAR(CArcUtil::CalcAngleBetween(a, b, c, down), 270.0, 1e-12);
  for (const Circle& k : circles()) {
    const V n = k.normal();
    // The angle comes from an arc cosine, which is ill-conditioned at 0 and 180 degrees.
    for (double t : {1.0, 45.0, 180.0, 200.0, 359.0})
      EXPECT_NEAR(CArcUtil::CalcAngleBetween(k.at(0).v, k.at(t).v, k.c.v, n.v), t, 2e-6);
  }
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CArcUtil::CalcAngleBetween(a, a, c, up), 0.0);
  EXPECT_EQ(asserts.count(), 1);
}

TEST(CArcUtil, StepCountIsAMultipleOfEight) {
  struct Case {
    double angle, maxStep;
    int count;
  };
  const Case cases[] = {
      {90, 10, 16}, {90, 15, 8}, {90, 12, 8}, {90, 90, 8}, {360, 5, 72}, {100, 1, 104},
      {45, 100, 8},
  };
  for (const Case& c : cases) {
    double step = 0;
    int count = 0;
    CArcUtil::CalcArcUnitAngle(c.angle, c.maxStep, step, count);
    EXPECT_EQ(count, c.count) << c.angle << " / " << c.maxStep;
    EXPECT_EQ(count % 8, 0);
    EXPECT_DOUBLE_EQ(step, c.angle / c.count);
    EXPECT_LE(step, c.maxStep);
  }
}

// A step finer than double precision can use is capped at a million steps per arc, with an
// assertion; the count used to reach 2,147,483,640, and the division then tried to hold that
// many points (some 50 GB).
TEST(CArcUtil, StepCountIsCappedAtAMillion) {
  zyrtest::AssertRecorder asserts;
  double step = 0;
  int count = 0;
  CArcUtil::CalcArcUnitAngle(90, 1e-12, step, count);
  EXPECT_EQ(count, 1000000);
  EXPECT_DOUBLE_EQ(step, 90.0 / 1000000);
  EXPECT_EQ(asserts.count(), 1);

  // A full circle in steps of exactly 360 / 10^6 degrees needs no cap.
  asserts.clear();
  CArcUtil::CalcArcUnitAngle(360, 360.0 / 1000000, step, count);
  EXPECT_EQ(count, 1000000);
  EXPECT_EQ(asserts.count(), 0);

  // The division of a quarter circle of radius 2 with that step: 10^6 + 1 points on the circle,
  // ending exactly at the end point, the last length the quarter circumference.
  asserts.clear();
  const double up[3] = {0, 0, 1};
  CArray<T_POINT3D> pts;
  CArray<double> lengths;
  ASSERT_EQ(CArcUtil::MakeCurvPoints(T_POINT3D(2, 0, 0), T_POINT3D(0, 2, 0), T_POINT3D(0, 0, 0), up,
                                     pts, 1, 1e-12, &lengths),
            1);
  EXPECT_EQ(asserts.count(), 1);
  ASSERT_EQ(pts.GetSize(), 1000001);
  ASSERT_EQ(lengths.GetSize(), 1000001);
  for (int k : {1, 250000, 500000, 999999}) {
    const double t = k * (kPi / 2) / 1000000;
    EXPECT_NEAR(pts[k].x, 2 * std::cos(t), 1e-9) << k;
    EXPECT_NEAR(pts[k].y, 2 * std::sin(t), 1e-9) << k;
  }
  EXPECT_EQ(pts[1000000].y, 2.0);
  EXPECT_DOUBLE_EQ(lengths[1000000], kPi);
}

TEST(CArcUtil, StepCountOfNoStepOrNoAngle) {
  zyrtest::AssertRecorder asserts;
  double step = 1.5;
  int count = 3;
  CArcUtil::CalcArcUnitAngle(90, 0, step, count);
  EXPECT_EQ(step, 1.5);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(asserts.count(), 1);
  // An arc of no angle is 8 steps of 0, not a division by a count of 0.
  CArcUtil::CalcArcUnitAngle(0, 10, step, count);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(step, 0.0);
}

TEST(CArcUtil, QuarterCircleDivision) {
  const double up[3] = {0, 0, 1};
  CArray<T_POINT3D> pts;
  CArray<double> lengths;
  ASSERT_EQ(CArcUtil::MakeCurvPoints(T_POINT3D(1, 0, 0), T_POINT3D(0, 1, 0), T_POINT3D(0, 0, 0),
                                     up, pts, 1, 45, &lengths),
            1);
  ASSERT_EQ(pts.GetSize(), 9);
  ASSERT_EQ(lengths.GetSize(), 9);
  for (int k = 0; k < 9; ++k) {
    const double t = k * kPi / 16.0;
    EXPECT_NEAR(pts[k].x, std::cos(t), 1e-12) << k;
    EXPECT_NEAR(pts[k].y, std::sin(t), 1e-12) << k;
    EXPECT_NEAR(lengths[k], t, 1e-12) << k;
  }
  EXPECT_EQ(pts[8].x, 0.0);
  EXPECT_EQ(pts[8].y, 1.0);
  EXPECT_DOUBLE_EQ(lengths[8], kPi / 2.0);

  // Without end points the lists hold the interior points only; lengths may be left out.
  CArray<T_POINT3D> inner;
  inner.Add(T_POINT3D(5, 5, 5));
  ASSERT_EQ(CArcUtil::MakeCurvPoints(T_POINT3D(1, 0, 0), T_POINT3D(0, 1, 0), T_POINT3D(0, 0, 0),
                                     up, inner, 0, 45, nullptr),
            1);
  ASSERT_EQ(inner.GetSize(), 7);
  EXPECT_NEAR(inner[0].x, std::cos(kPi / 16), 1e-12);
}

// End points in the same direction from the centre sweep no angle: the division is reported
// and holds the end points only, not copies of the start point.
TEST(CArcUtil, DivisionOfNoAngleHoldsOnlyTheEndPoints) {
  zyrtest::AssertRecorder asserts;
  const double up[3] = {0, 0, 1};
  CArray<T_POINT3D> pts;
  CArray<double> lengths;
  ASSERT_EQ(CArcUtil::MakeCurvPoints(T_POINT3D(1, 0, 0), T_POINT3D(2, 0, 0), T_POINT3D(0, 0, 0),
                                     up, pts, 1, 10, &lengths),
            1);
  EXPECT_GE(asserts.count(), 1);
  ASSERT_EQ(pts.GetSize(), 2);
  ASSERT_EQ(lengths.GetSize(), 2);
  EXPECT_EQ(pts[1].x, 2.0);
  EXPECT_EQ(lengths[0], 0.0);
  EXPECT_EQ(lengths[1], 0.0);
}

// Divisions of arcs in several planes: every point on the circle, equal steps, the running
// length R times the angle, and a count that is a multiple of 8 with steps no larger than
// asked for.
// Nearly flat arcs in the plane, clockwise from (0, 0, 0) to (chord, 0, 0) with the given rise:
// the swept angle is 2 asin(chord / 2R), the last length R times it, and the eight steps are
// equal. The angle came from the arc cosine of the two directions' cosine, whose rounding next
// to 1 lost it: a chord of 10000 with a rise of 1e-4 swept 2% too far (a length of 10202, its
// last step 1073 where the others are 1250), and with a rise of 1e-5 nothing at all (the two
// end points, length 0).
TEST(CArcUtil, DivisionOfANearlyFlatArc) {
  struct Case {
    double chord, rise;
  } cases[] = {{1000, 1e-3}, {1000, 1e-6}, {10000, 1e-4}, {10000, 1e-5}, {10000, 1e-6}};
  const double down[3] = {0, 0, -1};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "chord " << k.chord << " rise " << k.rise);
    const double R = (k.chord * k.chord / 4 + k.rise * k.rise) / (2 * k.rise);
    const double sweep = 2 * std::asin(k.chord / (2 * R));  // radians
    const T_POINT3D c(k.chord / 2, k.rise - R, 0), a(0, 0, 0), b(k.chord, 0, 0);
    EXPECT_NEAR(CArcUtil::CalcAngleBetween(a, b, c, down), sweep * 180 / kPi, 1e-12 * sweep * 180 / kPi);
    CArray<T_POINT3D> points;
    CArray<double> lengths;
    ASSERT_EQ(CArcUtil::MakeCurvPoints(a, b, c, down, points, 1, 0.0, &lengths), 1);
    ASSERT_EQ(points.GetSize(), 9);
    ASSERT_EQ(lengths.GetSize(), 9);
    EXPECT_NEAR(lengths[8], R * sweep, 1e-9 * k.chord);
    for (int i = 1; i < 9; ++i) {
      const double step[3] = {points[i].x - points[i - 1].x, points[i].y - points[i - 1].y, 0};
      EXPECT_NEAR(std::sqrt(dot(step, step)), k.chord / 8, 1e-6 * k.chord) << "step " << i;
    }
  }
}

TEST(CArcUtil, DivisionPointsLieOnTheCircleInEqualSteps) {
  for (const Circle& k : circles()) {
    const V n = k.normal();
    for (double sweep : {30.0, 170.0, 355.0}) {
      CArray<T_POINT3D> pts;
      CArray<double> lengths;
      ASSERT_EQ(CArcUtil::MakeCurvPoints(pt(k.at(0)), pt(k.at(sweep)), pt(k.c), n.v, pts, 1, 7.0,
                                         &lengths),
                1);
      const int steps = pts.GetSize() - 1;
      EXPECT_EQ(steps % 8, 0);
      EXPECT_LE(sweep / steps, 7.0);
      for (int i = 0; i <= steps; ++i) {
        const V want = k.at(sweep * i / steps);
        EXPECT_NEAR(pts[i].x, want.v[0], 1e-9);
        EXPECT_NEAR(pts[i].y, want.v[1], 1e-9);
        EXPECT_NEAR(pts[i].z, want.v[2], 1e-9);
        EXPECT_NEAR(lengths[i], k.R * sweep * kPi / 180.0 * i / steps, 1e-9);
      }
    }
  }
}

TEST(CArcUtil, StretchBetweenTwoArcLengths) {
  const double up[3] = {0, 0, 1};
  const T_POINT3D a(1, 0, 0), b(0, 1, 0), c(0, 0, 0);
  const double step = kPi / 16.0;  // 8 steps of 11.25 degrees on the unit circle
  CArray<T_POINT3D> out;
  out.Add(T_POINT3D(9, 9, 9));  // appended to, not emptied
  ASSERT_EQ(CArcUtil::MakeCurvPoints_inner(a, b, 1.5 * step, 4.5 * step, c, up, out, 1, 45), 1);
  // Boundary at 1.5 steps (on the chord between points 1 and 2), points 2, 3, 4, boundary.
  ASSERT_EQ(out.GetSize(), 6);
  EXPECT_EQ(out[0].x, 9.0);
  const double c1 = std::cos(step), s1 = std::sin(step);
  const double c2 = std::cos(2 * step), s2 = std::sin(2 * step);
  EXPECT_NEAR(out[1].x, (c1 + c2) / 2, 1e-12);
  EXPECT_NEAR(out[1].y, (s1 + s2) / 2, 1e-12);
  for (int k = 2; k <= 4; ++k) {
    EXPECT_NEAR(out[k].x, std::cos(k * step), 1e-12);
    EXPECT_NEAR(out[k].y, std::sin(k * step), 1e-12);
  }
  EXPECT_NEAR(out[5].x, (std::cos(4 * step) + std::cos(5 * step)) / 2, 1e-12);
  EXPECT_NEAR(out[5].y, (std::sin(4 * step) + std::sin(5 * step)) / 2, 1e-12);

  // A start within 1e-4 of a generated length starts at that point; an end on one ends there.
  CArray<T_POINT3D> snapped;
  ASSERT_EQ(CArcUtil::MakeCurvPoints_inner(a, b, 2 * step + 5e-5, 3 * step, c, up, snapped, 1,
                                           45),
            1);
  ASSERT_EQ(snapped.GetSize(), 2);
  EXPECT_NEAR(snapped[0].x, std::cos(2 * step), 1e-12);
  EXPECT_NEAR(snapped[1].x, std::cos(3 * step), 1e-12);

  // The whole arc.
  CArray<T_POINT3D> whole;
  ASSERT_EQ(CArcUtil::MakeCurvPoints_inner(a, b, 0.0, kPi / 2, c, up, whole, 1, 45), 1);
  ASSERT_EQ(whole.GetSize(), 9);
  EXPECT_NEAR(whole[8].y, 1.0, 1e-12);
}

// Generated points that coincide (a normal along the radius does not turn the start point)
// leave a stretch of no length: the call answers 0 and appends nothing, rather than the
// point (0, 0, 0).
TEST(CArcUtil, StretchOfNoLengthIsRefused) {
  zyrtest::AssertRecorder asserts;
  const double axis[3] = {0, 0, 1};
  CArray<T_POINT3D> out;
  out.Add(T_POINT3D(4, 4, 4));
  EXPECT_EQ(CArcUtil::MakeCurvPoints_inner(T_POINT3D(0, 0, 1), T_POINT3D(1, 0, 0), 0.1, 1.0,
                                           T_POINT3D(0, 0, 0), axis, out, 1, 45),
            0);
  EXPECT_GE(asserts.count(), 1);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0].x, 4.0);
}

TEST(CArcUtil, PointOnAChordAndVectorHelpers) {
  T_POINT3D r(7, 7, 7);
  ASSERT_EQ(ArcUtilProbe::GetMiddlePosByRatio(0.25, T_POINT3D(0, 0, 0), T_POINT3D(4, 8, 0), r), 1);
  EXPECT_NEAR(r.x, 1.0, 1e-12);
  EXPECT_NEAR(r.y, 2.0, 1e-12);
  zyrtest::AssertRecorder asserts;
  r.Set(7, 7, 7);
  EXPECT_EQ(ArcUtilProbe::GetMiddlePosByRatio(0.5, T_POINT3D(1, 1, 1), T_POINT3D(1, 1, 1), r), 0);
  EXPECT_EQ(r.x, 7.0);
  EXPECT_EQ(asserts.count(), 1);
  const double u[3] = {1, 2, 3}, v[3] = {-2, 0, 4};
  EXPECT_EQ(ArcUtilProbe::NormSquare(u), 14.0);
  EXPECT_EQ(ArcUtilProbe::VectorDot(u, v), 10.0);
}
