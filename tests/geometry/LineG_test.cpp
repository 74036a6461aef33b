// The 3D line-or-arc segment: construction, measures against circle formulas, positions,
// distances, comparison, sorting and extreme points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/GeomFunc.h"
#include "zyrbase/geometry/UserDefType.h"

namespace {

const double kPi = 3.14159265358979323846;

T_POINT3D P(double x, double y, double z) { return T_POINT3D(x, y, z); }

T_POINT3D sub(const T_POINT3D& a, const T_POINT3D& b) { return P(a.x - b.x, a.y - b.y, a.z - b.z); }
T_POINT3D add(const T_POINT3D& a, const T_POINT3D& b) { return P(a.x + b.x, a.y + b.y, a.z + b.z); }
T_POINT3D scale(const T_POINT3D& a, double s) { return P(a.x * s, a.y * s, a.z * s); }
double dot(const T_POINT3D& a, const T_POINT3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
T_POINT3D cross(const T_POINT3D& a, const T_POINT3D& b) {
  return P(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
double norm(const T_POINT3D& a) { return std::sqrt(dot(a, a)); }
T_POINT3D unitOf(const T_POINT3D& a) { return scale(a, 1.0 / norm(a)); }

void expectPoint(const T_POINT3D& got, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(got.x, x, tol);
  EXPECT_NEAR(got.y, y, tol);
  EXPECT_NEAR(got.z, z, tol);
}

// S: straight from (0,0,0) to (10,0,0); H: half circle from (0,0,0) to (10,0,0) about
// (5,0,0), normal +Z, through (5,-5,0).
class LineG : public ::testing::Test {
 protected:
  void SetUp() override {
    S.Set(P(0, 0, 0), P(10, 0, 0));
    H.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, 0, 1));
  }
  T_LINE_G S, H;
};

// A circle in the plane spanned by the orthonormal e1, e2 about c: the arc from angle 0 to
// angle theta, counter-clockwise about e1 x e2.
struct PlaneArc {
  T_POINT3D c, e1, e2;
  double R;
  T_POINT3D at(double deg) const {
    const double t = deg * kPi / 180.0;
    return add(c, add(scale(e1, R * std::cos(t)), scale(e2, R * std::sin(t))));
  }
  T_LINE_G arc(double theta) const {
    T_LINE_G g;
    g.Set(at(0), at(theta), 1, c, cross(e1, e2));
    return g;
  }
};

std::vector<PlaneArc> planes() {
  const T_POINT3D a = unitOf(P(1, 2, 2));
  const T_POINT3D b = unitOf(cross(a, P(0, 0, 1)));
  return {
      {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 2.0},
      {P(3, -1, 4), P(0, 1, 0), P(1, 0, 0), 7.5},   // normal -Z
      {P(-2, 5, 1), a, b, 3.0},                     // tilted plane
      {P(1, 1, 1), P(0, 0, 1), P(1, 0, 0), 0.75},   // vertical plane, normal +Y
      {P(0, 2, 0), P(0, 0, 1), P(0, 1, 0), 1.25},   // vertical plane, normal -X
  };
}

}  // namespace

// ---- Construction and measures

TEST(T_LINE_G_Build, DefaultRecordIsAZeroStraightSegment) {
  T_LINE_G g;
  EXPECT_EQ(g.bArc, 0);
  EXPECT_EQ(g.GetLineLength(), 0.0);
  expectPoint(g.vecNormal, 0, 0, 1, 0);
  EXPECT_EQ(g.dRadius, 0.0);
  EXPECT_EQ(g.dBetaAng, 0.0);
  double beta = 9;
  EXPECT_EQ(g.GetLineBetaAng(beta), 1);
  EXPECT_EQ(beta, 0.0);
}

TEST_F(LineG, HalfCircleMeasures) {
  EXPECT_NEAR(H.GetLineAngle(), 180.0, 1e-12);
  EXPECT_NEAR(H.GetLineLength(), 5.0 * kPi, 1e-12);
  EXPECT_NEAR(H.GetLineArea(), 12.5 * kPi, 1e-12);
  double w = 0;
  EXPECT_EQ(H.GetLineWidth(w), 1);
  EXPECT_NEAR(w, 5.0, 1e-12);
  T_POINT3D m;
  EXPECT_EQ(H.GetLineCenter(m), 1);
  expectPoint(m, 5, -5, 0);
  EXPECT_EQ(H.dBetaAng, 0.0);
  EXPECT_DOUBLE_EQ(H.GetRadius(), 5.0);

  T_LINE_G down;
  down.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, 0, -1));
  EXPECT_EQ(down.dBetaAng, 180.0);
  EXPECT_EQ(down.GetLineCenter(m), 1);
  expectPoint(m, 5, 5, 0);
}

// Length, area, rise and middle point of arcs of many sweeps in several planes, against the
// circle formulas: length R t, segment area R^2 (t - sin t) / 2, rise R (1 - cos(t/2)); the
// middle point on the circle, on the chord's bisector and at angle t/2.
TEST(T_LINE_G_Build, ArcMeasuresMatchTheCircleFormulas) {
  const double sweeps[] = {15, 90, 135, 179, 181, 240, 300, 350};
  for (const PlaneArc& pl : planes()) {
    for (double theta : sweeps) {
      const T_LINE_G g = pl.arc(theta);
      const double t = theta * kPi / 180.0, R = pl.R;
      SCOPED_TRACE(testing::Message() << "R " << R << " sweep " << theta);
      ASSERT_EQ(g.bArc, 1);
      EXPECT_NEAR(g.dRadius, R, 1e-12);
      EXPECT_NEAR(g.GetLineAngle(), theta, 1e-9);
      EXPECT_NEAR(g.GetLineLength(), R * t, 1e-9);
      EXPECT_NEAR(g.GetLineArea(), R * R * (t - std::sin(t)) / 2.0, 1e-9);
      double w = 0;
      ASSERT_EQ(g.GetLineWidth(w), 1);
      EXPECT_NEAR(w, R * (1.0 - std::cos(t / 2.0)), 1e-9);

      T_POINT3D m;
      ASSERT_EQ(g.GetLineCenter(m), 1);
      EXPECT_NEAR(norm(sub(m, pl.c)), R, 1e-9);  // on the circle
      EXPECT_NEAR(norm(sub(m, g.p1)), norm(sub(m, g.p2)), 1e-9);  // on the bisector
      const T_POINT3D expected = pl.at(theta / 2.0);
      expectPoint(m, expected.x, expected.y, expected.z, 1e-9);
    }
  }
}

// Nearly flat arcs and their major arcs, nearly full circles, flat and in space, away from the
// origin: the arc from o to o + c e1 over a rise h against e2, on the circle of radius
// (c^2/4 + h^2) / 2h that sweeps 2 asin(c / 2R); the major arc runs about the other normal.
namespace {

struct FlatArc {
  T_LINE_G g;
  T_POINT3D o, e1, e2;
  double c, h;
  long double R, sweep;
  int major;
  // The middle point, on the chord's bisector h (or 2R - h) across it.
  T_POINT3D middle() const {
    return add(o, add(scale(e1, c / 2), scale(e2, major ? double(2 * R - h) : -h)));
  }
};

std::vector<FlatArc> flatArcs() {
  const double chordAndRise[][2] = {{1, 1e-6}, {1000, 1e-2}, {1000, 1e-4}, {1000, 1e-6}, {10000, 1e-3}};
  const T_POINT3D tilt = unitOf(P(1, 2, 2));
  const T_POINT3D frames[][3] = {{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)},
                                 {P(2e5, -1e5, 3e3), unitOf(cross(tilt, P(0, 0, 1))), tilt}};
  std::vector<FlatArc> arcs;
  for (const auto& f : frames) {
    for (const auto& k : chordAndRise) {
      for (int major = 0; major <= 1; ++major) {
        FlatArc a;
        a.o = f[0];
        a.e1 = f[1];
        a.e2 = f[2];
        a.c = k[0];
        a.h = k[1];
        a.major = major;
        const long double c = a.c, h = a.h;
        a.R = (c * c / 4 + h * h) / (2 * h);
        const long double flat = 2 * std::asin(c / (2 * a.R));
        a.sweep = major ? 2 * kPi - flat : flat;
        const T_POINT3D n = cross(a.e1, a.e2);
        const T_POINT3D pc = add(a.o, add(scale(a.e1, a.c / 2), scale(a.e2, double(a.R - h))));
        a.g.Set(a.o, add(a.o, scale(a.e1, a.c)), 1, pc, major ? scale(n, -1) : n);
        arcs.push_back(a);
      }
    }
  }
  return arcs;
}

std::string describe(const FlatArc& a) {
  return testing::PrintToString(a.c) + " rise " + testing::PrintToString(a.h) + (a.major ? " major" : " minor") +
         " at " + testing::PrintToString(a.o.x);
}

}  // namespace

// The sweep, length, middle point and the point halfway must hold to the rounding of the chord,
// whose ends are given, not only of the radius.
TEST(T_LINE_G_Build, NearlyFlatArcsKeepTheirSweep) {
  for (const FlatArc& a : flatArcs()) {
    SCOPED_TRACE("chord " + describe(a));
    const T_LINE_G& g = a.g;
    ASSERT_EQ(g.bArc, 1);
    const double degrees = double(a.sweep * 180 / kPi);
    EXPECT_NEAR(g.GetLineAngle(), degrees, degrees * 1e-9);
    const double length = double(a.R * a.sweep);
    EXPECT_NEAR(g.GetLineLength(), length, 1e-9 * a.c + 1e-12 * length);
    double along = 0;
    ASSERT_EQ(g.GetDistOnChordFromP1_2D(g.p2, along), 1);
    EXPECT_NEAR(along, length, 1e-9 * a.c + 1e-12 * length);

    const T_POINT3D middle = a.middle();
    const double tol = 1e-9 * a.c + 1e-15 * double(a.R);
    T_POINT3D m, half;
    ASSERT_EQ(g.GetLineCenter(m), 1);
    expectPoint(m, middle.x, middle.y, middle.z, tol);
    ASSERT_EQ(g.GetPosByRatio(half, 0.5), 1);
    expectPoint(half, middle.x, middle.y, middle.z, tol);
  }
}

// The rise of a flat arc is the square of the half chord over R + d, d the centre's distance
// from the chord; R - d cancels to the rounding of the radius (a rise of 1e-5 over 1000 came out
// 1.14e-5, one of 1e-6 came out 0). Moving a flat arc's ends keeps that rise, on a chord twice
// as long, to the rounding of the new middle point's coordinates.
TEST(T_LINE_G_Build, RiseOfANearlyFlatArc) {
  for (const FlatArc& a : flatArcs()) {
    SCOPED_TRACE("chord " + describe(a));
    const double rise = a.major ? double(2 * a.R - a.h) : a.h;
    double w = 0;
    ASSERT_EQ(a.g.GetLineWidth(w), 1);
    EXPECT_NEAR(w, rise, 1e-9 * rise);
    if (a.major) continue;

    T_LINE_G moved = a.g;
    const T_POINT3D end = add(a.o, scale(a.e1, 2 * a.c));
    ASSERT_EQ(moved.MoveTo(a.o, end), 1);
    ASSERT_EQ(moved.GetLineWidth(w), 1);
    EXPECT_NEAR(w, rise, 1e-9 * rise + 1e-15 * norm(a.o));
  }
}

// A rise of 0 leaves three collinear points and no circle: an arc kind then gives the
// straight chord, reported by an assertion, not an arc about the origin (which measured 28.27
// along a chord of 10 with its middle at (-4.09, -2.88, 0)).
TEST(T_LINE_G_Build, ArcOfNoRiseIsTheStraightChord) {
  zyrtest::AssertRecorder asserts;
  T_LINE_G g;
  g.Set(P(3, 4, 0), P(13, 4, 0), 1, 0.0, 0.0);
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_EQ(g.bArc, 0);
  EXPECT_NEAR(g.GetLineLength(), 10.0, 1e-12);
  T_POINT3D m;
  EXPECT_EQ(g.GetLineCenter(m), 1);
  expectPoint(m, 8, 4, 0, 1e-12);
  expectPoint(g.p1, 3, 4, 0, 0);
  expectPoint(g.p2, 13, 4, 0, 0);

  // The straight kind with no rise is an ordinary call: no assertion.
  asserts.clear();
  T_LINE_G s;
  s.Set(P(3, 4, 0), P(13, 4, 0), 0, 0.0, 0.0);
  EXPECT_EQ(asserts.count(), 0);
  EXPECT_EQ(s.bArc, 0);
  EXPECT_NEAR(s.GetLineLength(), 10.0, 1e-12);
}

TEST(T_LINE_G_Build, EndPointsTheSameWithinATenThousandthGiveAStraightSegment) {
  T_LINE_G g;
  g.Set(P(1, 2, 3), P(1.00005, 2, 3), 1, P(0, 0, 0), P(1, 0, 0));
  EXPECT_EQ(g.bArc, 0);
  expectPoint(g.vecNormal, 0, 0, 1, 0);
  EXPECT_EQ(g.dRadius, 0.0);
  expectPoint(g.p2, 1.00005, 2, 3, 0);
}

TEST(T_LINE_G_Build, NormalIsStoredAtUnitLengthForArcs) {
  T_LINE_G g;
  g.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, 0, 4));
  expectPoint(g.vecNormal, 0, 0, 1, 0);
  EXPECT_EQ(g.dBetaAng, 0.0);
  // A tilted normal of any length gives the beta angle of its direction.
  T_LINE_G a, b;
  a.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, -1, 1));
  b.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, -3, 3));
  EXPECT_NEAR(a.dBetaAng, 45.0, 1e-9);
  EXPECT_NEAR(b.dBetaAng, 45.0, 1e-9);
}

TEST(T_LINE_G_Build, RiseAndBetaGiveTheArcThroughTheMiddlePoint) {
  T_LINE_G g;
  g.Set(P(0, 0, 0), P(10, 0, 0), 1, 2.0, 0.0);
  EXPECT_EQ(g.bArc, 1);
  EXPECT_NEAR(g.dRadius, 7.25, 1e-12);
  expectPoint(g.pc, 5, 5.25, 0, 1e-12);
  expectPoint(g.vecNormal, 0, 0, 1, 1e-12);
  double w = 0;
  EXPECT_EQ(g.GetLineWidth(w), 1);
  EXPECT_NEAR(w, 2.0, 1e-12);
  T_POINT3D m;
  EXPECT_EQ(g.GetLineCenter(m), 1);
  expectPoint(m, 5, -2, 0);

  // Other chords, rises and beta angles: the middle point lies width from the chord's middle
  // against the member's y axis, and the rise comes back.
  struct Case {
    T_POINT3D s, e;
    double width, beta;
  };
  const Case cases[] = {
      {P(0, 0, 0), P(4, 3, 0), 1.0, 0.0},   {P(1, 2, 3), P(6, -2, 5), 3.0, 30.0},
      {P(0, 0, 0), P(0, 0, 8), 2.5, -60.0}, {P(0, 0, 0), P(10, 0, 0), 5.0, 90.0},
      {P(-3, 1, 0), P(2, 2, 2), 4.0, 135.0},
  };
  for (const Case& c : cases) {
    T_LINE_G a;
    a.Set(c.s, c.e, 1, c.width, c.beta);
    double axes[3][3];
    ASSERT_EQ(CGeomFunc::calcLineLocalVector(c.s, c.e, c.beta, axes), 1);
    const T_POINT3D y(axes[1]);
    const T_POINT3D expected = sub(scale(add(c.s, c.e), 0.5), scale(y, c.width));
    T_POINT3D mid;
    ASSERT_EQ(a.GetLineCenter(mid), 1);
    expectPoint(mid, expected.x, expected.y, expected.z, 1e-9);
    double rise = 0;
    EXPECT_EQ(a.GetLineWidth(rise), 1);
    EXPECT_NEAR(rise, c.width, 1e-9);
    EXPECT_EQ(a.dBetaAng, c.beta);
  }
}

TEST_F(LineG, AngleAtTheCentreRunsCounterClockwiseAboutTheNormal) {
  T_LINE_G q;
  q.Set(P(5, 0, 0), P(0, 5, 0), 1, P(0, 0, 0), P(0, 0, 1));
  EXPECT_NEAR(q.GetAngleOf(P(0, 5, 0), P(5, 0, 0)), 270.0, 1e-12);
  EXPECT_NEAR(q.GetAngleOf(P(5, 0, 0), P(0, 5, 0)), 90.0, 1e-12);
  EXPECT_NEAR(q.GetLineAngle(), 90.0, 1e-12);
}

TEST_F(LineG, StraightSegmentHasNoAngleOrArea) {
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(S.GetAngleOf(P(1, 0, 0), P(2, 0, 0)), 0.0);
  EXPECT_EQ(S.GetLineArea(), 0.0);
  EXPECT_EQ(asserts.count(), 2);
  EXPECT_NE(asserts.failures()[0].find("UserDefType"), std::string::npos);
  double w = 7;
  EXPECT_EQ(S.GetLineWidth(w), 1);
  EXPECT_EQ(w, 0.0);
}

TEST_F(LineG, LocalAxesOfStraightSegmentIgnoreTheStoredBeta) {
  S.dBetaAng = 45;
  double axes[3][3];
  ASSERT_EQ(S.GetLineLocalAxis(axes), 1);
  expectPoint(T_POINT3D(axes[0]), 1, 0, 0);
  expectPoint(T_POINT3D(axes[1]), 0, 1, 0);
  expectPoint(T_POINT3D(axes[2]), 0, 0, 1);
}

TEST(T_LINE_G_Build, LocalAxesOfArcsAreOrthonormalAndRightHanded) {
  for (const PlaneArc& pl : planes()) {
    const T_LINE_G g = pl.arc(120);
    double axes[3][3];
    ASSERT_EQ(g.GetLineLocalAxis(axes), 1);
    const T_POINT3D x(axes[0]), y(axes[1]), z(axes[2]);
    EXPECT_NEAR(norm(x), 1, 1e-12);
    EXPECT_NEAR(norm(y), 1, 1e-12);
    EXPECT_NEAR(norm(z), 1, 1e-12);
    EXPECT_NEAR(dot(x, y), 0, 1e-12);
    EXPECT_NEAR(dot(y, z), 0, 1e-12);
    EXPECT_NEAR(dot(x, z), 0, 1e-12);
    const T_POINT3D xy = cross(x, y);
    expectPoint(xy, z.x, z.y, z.z, 1e-12);
    // x along the chord, z the arc's normal.
    const T_POINT3D chord = unitOf(sub(g.p2, g.p1));
    expectPoint(x, chord.x, chord.y, chord.z, 1e-12);
    const T_POINT3D n = unitOf(cross(pl.e1, pl.e2));
    expectPoint(z, n.x, n.y, n.z, 1e-12);
  }
}

TEST_F(LineG, ReverseDirRunsTheSameArcBackwards) {
  H.ReverseDir();
  expectPoint(H.p1, 10, 0, 0, 0);
  expectPoint(H.p2, 0, 0, 0, 0);
  expectPoint(H.vecNormal, 0, 0, -1, 0);
  EXPECT_EQ(H.dBetaAng, 180.0);
  T_POINT3D m;
  EXPECT_EQ(H.GetLineCenter(m), 1);
  expectPoint(m, 5, -5, 0);
  EXPECT_NEAR(H.GetLineLength(), 5 * kPi, 1e-12);

  // A minor arc in a tilted plane keeps its points and length.
  const PlaneArc pl = planes()[2];
  T_LINE_G g = pl.arc(70);
  T_POINT3D before;
  g.GetLineCenter(before);
  g.ReverseDir();
  T_POINT3D after;
  EXPECT_EQ(g.GetLineCenter(after), 1);
  expectPoint(after, before.x, before.y, before.z, 1e-9);
  EXPECT_NEAR(g.GetLineLength(), pl.R * 70 * kPi / 180, 1e-9);
}

// An arc whose ends lie within 1e-4 of each other is a sound record (set from its rise, or
// filled in by its caller): reversed, it stays the same arc, where setting it anew about its
// centre took it for its chord.
TEST(T_LINE_G_Build, ReverseDirKeepsASmallArc) {
  // A rise of 2e-5 over a chord of 5e-5: radius 2.5625e-5.
  T_LINE_G fromRise;
  fromRise.Set(P(0, 0, 0), P(5e-5, 0, 0), 1, 2e-5, 0.0);
  const double R = 2.5625e-5;
  T_LINE_G filled;  // 120 degrees of a circle of radius 3e-5 about (1, 1, 0), normal -Z
  filled.p1 = P(1 + 3e-5, 1, 0);
  filled.p2 = P(1 - 1.5e-5, 1 - 3e-5 * std::sqrt(0.75), 0);
  filled.bArc = 1;
  filled.pc = P(1, 1, 0);
  filled.dRadius = 3e-5;
  filled.vecNormal = P(0, 0, -1);
  const struct {
    T_LINE_G g;
    double length, rise;
  } cases[] = {{fromRise, 2 * R * std::asin(2.5e-5 / R), 2e-5}, {filled, 2e-5 * kPi, 1.5e-5}};
  for (const auto& c : cases) {
    T_LINE_G g = c.g;
    ASSERT_EQ(g.bArc, 1);
    T_POINT3D m0, m1;
    ASSERT_EQ(g.GetLineCenter(m0), 1);
    g.ReverseDir();
    EXPECT_EQ(g.bArc, 1);
    expectPoint(g.p1, c.g.p2.x, c.g.p2.y, c.g.p2.z, 0);
    expectPoint(g.p2, c.g.p1.x, c.g.p1.y, c.g.p1.z, 0);
    expectPoint(g.pc, c.g.pc.x, c.g.pc.y, c.g.pc.z, 0);
    expectPoint(g.vecNormal, -c.g.vecNormal.x, -c.g.vecNormal.y, -c.g.vecNormal.z, 1e-15);
    EXPECT_NEAR(g.dRadius, c.g.dRadius, 1e-15);
    ASSERT_EQ(g.GetLineCenter(m1), 1);
    expectPoint(m1, m0.x, m0.y, m0.z, 1e-15);
    double w = 0;
    ASSERT_EQ(g.GetLineWidth(w), 1);
    EXPECT_NEAR(w, c.rise, 1e-15);
    EXPECT_NEAR(g.GetLineLength(), c.length, 1e-15);
  }
}

TEST(T_LINE_G_Build, MoveToKeepsTheRise) {
  T_LINE_G g;
  g.Set(P(0, 0, 0), P(10, 0, 0), 1, 2.0, 0.0);
  ASSERT_EQ(g.MoveTo(P(0, 0, 0), P(20, 0, 0)), 1);
  double w = 0;
  EXPECT_EQ(g.GetLineWidth(w), 1);
  EXPECT_NEAR(w, 2.0, 1e-9);
  // Circle through (0,0), (10,-2), (20,0): radius (100 + 4) / 4.
  EXPECT_NEAR(g.dRadius, 26.0, 1e-9);
  T_POINT3D m;
  g.GetLineCenter(m);
  expectPoint(m, 10, -2, 0);

  // Moving the end points onto the record's own fields.
  T_LINE_G h;
  h.Set(P(0, 0, 0), P(6, 0, 0), 1, 1.0, 0.0);
  EXPECT_EQ(h.MoveTo(h.p2, h.p1), 1);
  expectPoint(h.p1, 6, 0, 0, 0);
  expectPoint(h.p2, 0, 0, 0, 0);
  EXPECT_EQ(h.GetLineWidth(w), 1);
  EXPECT_NEAR(w, 1.0, 1e-9);

  T_LINE_G s;
  s.Set(P(0, 0, 0), P(1, 1, 1));
  EXPECT_EQ(s.MoveTo(P(2, 2, 2), P(3, 3, 3)), 1);
  expectPoint(s.p1, 2, 2, 2, 0);
}

TEST(T_LINE_G_Build, MoveToRefusesAChordWithoutAxesAndKeepsTheRecord) {
  zyrtest::AssertRecorder asserts;
  T_LINE_G g;
  g.Set(P(0, 0, 0), P(10, 0, 0), 1, 2.0, 0.0);
  const T_LINE_G before = g;
  EXPECT_EQ(g.MoveTo(P(3, 3, 3), P(3, 3, 3)), 0);
  EXPECT_GE(asserts.count(), 1);
  EXPECT_EQ(g.p1 == before.p1, 1);
  EXPECT_EQ(g.p2 == before.p2, 1);
  EXPECT_EQ(g.pc == before.pc, 1);
}

// ---- Positions, tangents and distances

TEST_F(LineG, ProjectToLineOntoTheLineOrTheFullCircle) {
  T_POINT3D p = P(3, 4, 5);
  EXPECT_EQ(S.ProjectToLine(p), 1);
  expectPoint(p, 3, 0, 0);
  p = P(5, 1, 0);
  EXPECT_EQ(H.ProjectToLine(p), 1);
  expectPoint(p, 5, 5, 0);  // on the circle, not on the arc

  T_LINE_G dot;
  dot.Set(P(1, 1, 1), P(1, 1, 1));
  p = P(4, 4, 4);
  EXPECT_EQ(dot.ProjectToLine(p), 0);
  expectPoint(p, 4, 4, 4, 0);
  p = P(5, 0, 0);
  EXPECT_EQ(H.ProjectToLine(p), 0);
  expectPoint(p, 5, 0, 0, 0);
}

TEST_F(LineG, PositionsByRatioLengthAndAngle) {
  T_POINT3D out;
  EXPECT_EQ(S.GetPosByRatio(out, 0.25), 1);
  expectPoint(out, 2.5, 0, 0);
  EXPECT_EQ(S.GetPosByRatio(out, 1.5), 1);
  expectPoint(out, 15, 0, 0);
  out = P(7, 7, 7);
  EXPECT_EQ(S.GetPosByRatio(out, -0.1), 0);
  expectPoint(out, 7, 7, 7, 0);

  EXPECT_EQ(H.GetPosByRatio(out, 0.5), 1);
  expectPoint(out, 5, -5, 0);
  EXPECT_EQ(H.GetPosByAngle(out, 90), 1);
  expectPoint(out, 5, -5, 0);
  EXPECT_EQ(S.GetPosByAngle(out, 90), 0);

  // A length in plan: the point at plan distance L is p1 + (p2 - p1) L / planLength, here
  // the end point. (z used to follow the 3D length, giving (3, 0, 2.4), a point off the
  // segment.)
  T_LINE_G slope;
  slope.Set(P(0, 0, 0), P(3, 0, 4));
  EXPECT_EQ(slope.GetPosByLength(out, 3, 1), 1);
  expectPoint(out, 3, 0, 4);
  // Plan distance 2.5 along (1, 2, 3) -> (4, 6, 9), plan length 5: half way, and beyond the end.
  T_LINE_G skew;
  skew.Set(P(1, 2, 3), P(4, 6, 9));
  EXPECT_EQ(skew.GetPosByLength(out, 2.5, 1), 1);
  expectPoint(out, 2.5, 4, 6);
  EXPECT_EQ(skew.GetPosByLength(out, 7.5, 1), 1);
  expectPoint(out, 5.5, 8, 12);
  EXPECT_EQ(slope.GetPosByLength(out, 2.5, 0), 1);
  expectPoint(out, 1.5, 0, 2);
  T_LINE_G vertical;
  vertical.Set(P(0, 0, 0), P(0, 0, 4));
  EXPECT_EQ(vertical.GetPosByLength(out, 1, 1), 0);
}

// Points along arcs of several planes: the point at length L lies on the circle at the
// angle L / R from the start.
TEST(T_LINE_G_Position, PointsAlongArcsLieAtTheirAngle) {
  for (const PlaneArc& pl : planes()) {
    const T_LINE_G g = pl.arc(250);
    for (double ratio : {0.0, 0.1, 0.37, 0.5, 0.9, 1.0, 1.2}) {
      T_POINT3D out;
      ASSERT_EQ(g.GetPosByRatio(out, ratio), 1);
      const T_POINT3D expected = pl.at(250 * ratio);
      expectPoint(out, expected.x, expected.y, expected.z, 1e-9);
      T_POINT3D tangent;
      if (ratio <= 1.0) {
        ASSERT_EQ(g.GetTagentVectorByRatio(ratio, tangent), 1);
        // The tangent is the derivative of the circle's parametrisation, made unit.
        const double t = 250 * ratio * kPi / 180;
        const T_POINT3D d =
            add(scale(pl.e1, -std::sin(t)), scale(pl.e2, std::cos(t)));
        expectPoint(tangent, d.x, d.y, d.z, 1e-9);
      }
    }
  }
}

TEST(T_LINE_G_Position, ArcOfNoRadiusRefusesPositions) {
  zyrtest::AssertRecorder asserts;
  T_LINE_G g;
  g.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, 0, 1));
  g.dRadius = 0.0;
  T_POINT3D out = P(1, 2, 3);
  EXPECT_EQ(g.GetPosByLength(out, 2.0, 0), 0);
  expectPoint(out, 1, 2, 3, 0);
  EXPECT_GE(asserts.count(), 1);
}

TEST_F(LineG, TangentsAlongTheEdge) {
  T_POINT3D t;
  EXPECT_EQ(H.GetTagentVectorByRatio(0.5, t), 1);
  expectPoint(t, 1, 0, 0);
  EXPECT_EQ(H.GetTagentVectorByRatio(0.0, t), 1);
  expectPoint(t, 0, -1, 0);
  T_LINE_G slope;
  slope.Set(P(0, 0, 0), P(3, 0, 4));
  EXPECT_EQ(slope.GetTagentVectorByRatio(0.5, t), 1);
  expectPoint(t, 0.6, 0, 0.8);
  EXPECT_EQ(slope.GetTagentVectorByRatio(1.2, t), 0);
  EXPECT_EQ(slope.GetTagentVectorByRatio(-0.2, t), 0);
}

TEST_F(LineG, DistancesAlongAndFromTheEdge) {
  double d = 9;
  EXPECT_EQ(S.GetDistOnChordFromP1_2D(P(-2, 3, 0), d), 1);
  EXPECT_NEAR(d, -2, 1e-12);
  EXPECT_EQ(H.GetDistOnChordFromP1_2D(P(10, 0, 0), d), 1);
  EXPECT_NEAR(d, 5 * kPi, 1e-12);
  EXPECT_EQ(H.GetDistOnChordFromP1_2D(P(5, 5, 0), d), 1);
  EXPECT_NEAR(d, 7.5 * kPi, 1e-12);
  EXPECT_EQ(H.GetDistOnChordFromP1_2D(P(0, 0, 0), d), 1);
  EXPECT_EQ(d, 0.0);
  d = 9;
  EXPECT_EQ(H.GetDistOnChordFromP1_2D(P(5, 0, 0), d), 0);
  EXPECT_EQ(d, 0.0);

  EXPECT_EQ(S.GetDistOnChord_2D(P(2, 1, 0), P(7, -1, 0), d), 1);
  EXPECT_NEAR(d, 5, 1e-12);
  EXPECT_EQ(H.GetDistOnChord_2D(5, -5, 0, 10, 0, 0, d), 1);
  EXPECT_NEAR(d, 2.5 * kPi, 1e-12);
  d = 9;
  EXPECT_EQ(H.GetDistOnChord_2D(P(5, 0, 0), P(10, 0, 0), d), 0);
  EXPECT_EQ(d, 0.0);

  EXPECT_NEAR(S.GetDistance(P(12, 0, 0)), 2, 1e-12);
  EXPECT_NEAR(S.GetDistance(P(4, 3, 4)), 5, 1e-12);
  EXPECT_NEAR(H.GetDistance(P(5, 1, 0)), 4, 1e-12);
  EXPECT_NEAR(H.GetDistance(P(5, 0, 12)), 7, 1e-12);
}

// ---- Comparison, sorting and extreme points

TEST_F(LineG, SameLineByEndPointsRadiusAndNormal) {
  T_LINE_G reversed;
  reversed.Set(P(10, 0, 0), P(0, 0, 0));
  EXPECT_EQ(S.IsSameLine(reversed, 1e-6, 0), 1);
  EXPECT_EQ(S.IsSameLine(reversed, 1e-6, 1), 0);
  EXPECT_EQ(S.IsSameLine(S, 1e-6, 1), 1);
  EXPECT_EQ(S.IsSameLine(H, 1e-6, 0), 0);

  T_LINE_G back = H;
  back.ReverseDir();
  EXPECT_EQ(H.IsSameLine(back, 1e-6, 0), 1);
  EXPECT_EQ(H.IsSameLine(back, 1e-6, 1), 0);

  T_LINE_G wider = H;
  wider.dRadius = 5.2;
  EXPECT_EQ(H.IsSameLine(wider, 1e-6, 0), 1);
  wider.dRadius = 5.3;
  EXPECT_EQ(H.IsSameLine(wider, 1e-6, 0), 0);

  // The other half circle: same end points, opposite normal.
  T_LINE_G other;
  other.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, 0, -1));
  EXPECT_EQ(H.IsSameLine(other, 1e-6, 0), 0);
}

// Two arcs of one radius and normal over one chord are the minor and the major arc of two
// circles mirrored in the chord: different edges, told apart by the side of their centres.
TEST(T_LINE_G_Compare, MinorAndMajorArcOverOneChordAreNotTheSameLine) {
  T_LINE_G minor, major;
  minor.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 5.25, 0), P(0, 0, 1));   // rise 2
  major.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, -5.25, 0), P(0, 0, 1));  // rise 12.5
  ASSERT_NEAR(minor.dRadius, major.dRadius, 1e-12);
  EXPECT_EQ(minor.IsSameLine(major, 1e-6, 1), 0);
  EXPECT_EQ(major.IsSameLine(minor, 1e-6, 0), 0);
  T_LINE_G back = major;
  back.ReverseDir();
  EXPECT_EQ(minor.IsSameLine(back, 1e-6, 0), 0);

  // The same arc built another way, and run back, stays the same line.
  T_LINE_G again;
  again.Set(P(0, 0, 0), P(10, 0, 0), 1, 2.0, 0.0);
  EXPECT_EQ(minor.IsSameLine(again, 1e-6, 1), 1);
  back = minor;
  back.ReverseDir();
  EXPECT_EQ(minor.IsSameLine(back, 1e-6, 0), 1);
  // A half circle's centre lies on the chord: a centre a rounding off it to either side is
  // the same half circle.
  T_LINE_G half, nudged;
  half.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, 0, 1));
  nudged = half;
  nudged.pc.y = 1e-12;
  half.pc.y = -1e-12;
  EXPECT_EQ(half.IsSameLine(nudged, 1e-6, 1), 1);
}

TEST_F(LineG, ContinuousLineJoinsOnTheSameLine) {
  struct Case {
    T_POINT3D a, b;
    int sameDir;
    int expected;
  };
  const Case cases[] = {
      {P(10, 0, 0), P(20, 0, 0), 0, 1}, {P(10, 0, 0), P(20, 0, 0), 1, 1},
      {P(20, 0, 0), P(10, 0, 0), 0, 1}, {P(20, 0, 0), P(10, 0, 0), 1, 0},
      {P(10, 0, 0), P(20, 1, 0), 0, 0}, {P(-5, 0, 0), P(0, 0, 0), 1, 1},
      {P(11, 0, 0), P(20, 0, 0), 0, 0},
      // Starting where S starts: a join, but never head to tail.
      {P(0, 0, 0), P(-10, 0, 0), 0, 1}, {P(0, 0, 0), P(-10, 0, 0), 1, 0},
      {P(0, 0, 0), P(0, 10, 0), 0, 0},
  };
  for (const Case& c : cases) {
    T_LINE_G other;
    other.Set(c.a, c.b);
    EXPECT_EQ(S.IsContinuousLine(other, 1e-6, c.sameDir), c.expected)
        << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y << " sameDir " << c.sameDir;
  }
  // The other half of H's circle continues it head to tail.
  T_LINE_G upper;
  upper.Set(P(10, 0, 0), P(0, 0, 0), 1, P(5, 0, 0), P(0, 0, 1));
  EXPECT_EQ(H.IsContinuousLine(upper, 1e-6, 1), 1);
  EXPECT_EQ(H.IsContinuousLine(S, 1e-6, 0), 0);
  // The same other half run from H's start (normal down): it joins H at both ends, the start
  // first, so it is no head-to-tail join.
  T_LINE_G lower;
  lower.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, 0, -1));
  EXPECT_EQ(H.IsContinuousLine(lower, 1e-6, 0), 1);
  EXPECT_EQ(H.IsContinuousLine(lower, 1e-6, 1), 0);
  // A quarter circle standing upright from H's end lies on the sphere of H's circle, not on the
  // circle: its ends and its middle point (8.54, 0, 3.54) are 5 from the centre.
  T_LINE_G upright;
  upright.Set(P(10, 0, 0), P(5, 0, 5), 1, P(5, 0, 0), P(0, -1, 0));
  EXPECT_EQ(H.IsContinuousLine(upright, 1e-6, 0), 0);
  EXPECT_EQ(H.IsContinuousLine(upright, 1e-6, 1), 0);
  // An arc leaving H's plane by 1e-7 at its end continues it within a tolerance above that only.
  T_LINE_G tilted;
  tilted.Set(P(10, 0, 0), P(5, 5, 1e-7), 1, P(5, 0, 0), P(0, -2e-8, 1));
  EXPECT_EQ(H.IsContinuousLine(tilted, 1e-6, 1), 1);
  EXPECT_EQ(H.IsContinuousLine(tilted, 1e-8, 1), 0);
}

TEST_F(LineG, SortByDistAlongStraightAndArcEdges) {
  CArray<T_POINT3D> pts;
  pts.Add(P(7, 1, 0));
  pts.Add(P(2, 0, 0));
  pts.Add(P(-1, 0, 0));
  CArray<int> order;
  order.Add(42);
  ASSERT_EQ(S.SortByDist(pts, 1e-6, order), 1);
  expectPoint(pts[0], -1, 0, 0, 0);
  expectPoint(pts[1], 2, 0, 0, 0);
  expectPoint(pts[2], 7, 1, 0, 0);
  ASSERT_EQ(order.GetSize(), 3);
  EXPECT_EQ(order[0], 2);
  EXPECT_EQ(order[1], 1);
  EXPECT_EQ(order[2], 0);

  CArray<T_POINT3D> arc;
  arc.Add(P(10, 0, 0));
  arc.Add(P(5, -5, 0));
  arc.Add(P(0, 0, 0));
  ASSERT_EQ(H.SortByDist(arc, 1e-6, order), 1);
  expectPoint(arc[0], 0, 0, 0, 0);
  expectPoint(arc[1], 5, -5, 0, 0);
  expectPoint(arc[2], 10, 0, 0, 0);
  EXPECT_EQ(order[0], 2);
  EXPECT_EQ(order[1], 1);
  EXPECT_EQ(order[2], 0);
}

TEST_F(LineG, SortByDistOfOnePointGivesItsIndexAlone) {
  CArray<T_POINT3D> one;
  one.Add(P(3, 3, 3));
  CArray<int> order;
  order.Add(5);
  order.Add(6);
  EXPECT_EQ(S.SortByDist(one, 1e-6, order), 1);
  ASSERT_EQ(order.GetSize(), 1);
  EXPECT_EQ(order[0], 0);
  expectPoint(one[0], 3, 3, 3, 0);

  zyrtest::AssertRecorder asserts;
  CArray<T_POINT3D> none;
  EXPECT_EQ(S.SortByDist(none, 1e-6, order), 0);
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_EQ(order.GetSize(), 1);
}

// Points along arcs whichever way the normal points, or in a vertical plane, come in the
// arc's running order from p1, and a point on p1 sorts first.
TEST(T_LINE_G_Sort, ArcPointsSortInRunningOrderForEveryNormal) {
  for (const PlaneArc& pl : planes()) {
    const T_LINE_G g = pl.arc(300);
    const double angles[] = {250, 0, 120, 10, 299, 60};
    CArray<T_POINT3D> pts;
    for (double a : angles) pts.Add(pl.at(a));
    CArray<int> order;
    ASSERT_EQ(g.SortByDist(pts, 1e-6, order), 1);
    const int expected[] = {1, 3, 5, 2, 0, 4};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(order[i], expected[i]) << "normal " << g.vecNormal.x << "," << g.vecNormal.y
                                       << "," << g.vecNormal.z << " at " << i;
      const T_POINT3D want = pl.at(angles[expected[i]]);
      expectPoint(pts[i], want.x, want.y, want.z, 0);
    }
  }
}

// Points along nearly flat arcs and their major arcs, handed in shuffled, come back in running
// order: the arc cosine of a cosine next to 1 gave points of a flat arc keys of 0 or keys
// rounded out of order (along a chord of 1000 with a rise of 1e-6, 18 of 24 points about 40
// apart came back out of place).
TEST(T_LINE_G_Sort, PointsAlongNearlyFlatArcsSortInRunningOrder) {
  const int count = 24;
  for (const FlatArc& a : flatArcs()) {
    SCOPED_TRACE("chord " + describe(a));
    const long double c = a.c, h = a.h, R = a.R;
    const long double start = std::atan2(-(R - h), -c / 2);
    CArray<T_POINT3D> pts;
    for (int i = 0; i < count; ++i) {
      const int k = (i * 7) % count;  // every place once, out of order
      const long double s = a.sweep * (k + 0.5L + 0.3L * std::sin(1.0L * k)) / count;
      const long double phi = a.major ? start - s : start + s;
      pts.Add(add(a.o, add(scale(a.e1, double(c / 2 + R * std::cos(phi))),
                           scale(a.e2, double(R - h + R * std::sin(phi))))));
    }
    CArray<int> order;
    ASSERT_EQ(a.g.SortByDist(pts, 1e-9, order), 1);
    ASSERT_EQ(order.GetSize(), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ((order[i] * 7) % count, i) << "at " << i;
  }
}

TEST_F(LineG, BreadthAcrossADirection) {
  CArray<T_POINT3D> out;
  const double up[3] = {0, 1, 0};
  ASSERT_EQ(H.GetLineBreadth(up, out), 1);
  ASSERT_EQ(out.GetSize(), 2);
  expectPoint(out[0], 0, 0, 0);
  expectPoint(out[1], 10, 0, 0);
  for (double angle : {0.0, 37.0, 90.0}) {
    ASSERT_EQ(S.GetLineBreadth(angle, out), 1);
    ASSERT_EQ(out.GetSize(), 2);
    expectPoint(out[0], 0, 0, 0, 0);
    expectPoint(out[1], 10, 0, 0, 0);
  }
  // Across +X the half circle reaches from its lowest point (5,-5) to the chord's ends; the
  // farthest along v = n x (1,0,0) = +Y is an end point, the farthest against it (5,-5).
  ASSERT_EQ(H.GetLineBreadth(0.0, out), 1);
  EXPECT_NEAR(out[0].y, 0.0, 1e-9);
  expectPoint(out[1], 5, -5, 0);
}

// A plan direction leaves the plane of an arc that stands upright: the extreme points are
// still points of the arc, those across the direction's trace in the arc's plane. The half
// circle V from (0,0,0) to (10,0,0) about (5,0,0) with normal +Y rises to (5,0,5); every plan
// angle but 90 crosses the plane along X, so the extremes across it are a chord end (z = 0)
// and the top (5,0,5). They came out at radius 5 cos(angle) (4.33 for 30 degrees), off the
// arc, and at 90 degrees both were the centre.
TEST(T_LINE_G_Breadth, PlanDirectionsAcrossAnUprightArcGivePointsOfTheArc) {
  T_LINE_G V;
  V.Set(P(0, 0, 0), P(10, 0, 0), 1, P(5, 0, 0), P(0, 1, 0));
  CArray<T_POINT3D> out;
  // v = n x dir is -Z for a plan direction with a positive x and +Z for a negative one: the
  // point farthest along v comes first.
  const struct {
    double angle;
    bool topFirst;
  } cases[] = {{0.0, false}, {30.0, false}, {60.0, false}, {-45.0, false}, {120.0, true}, {200.0, true}};
  for (const auto& c : cases) {
    ASSERT_EQ(V.GetLineBreadth(c.angle, out), 1) << c.angle;
    ASSERT_EQ(out.GetSize(), 2);
    const T_POINT3D& end = out[c.topFirst ? 1 : 0];
    EXPECT_NEAR(end.z, 0.0, 1e-9) << c.angle;
    EXPECT_NEAR(end.y, 0.0, 1e-9) << c.angle;
    EXPECT_NEAR(std::fabs(end.x - 5.0), 5.0, 1e-9) << c.angle;
    expectPoint(out[c.topFirst ? 0 : 1], 5, 0, 5);
  }
  for (double angle : {90.0, 270.0}) {
    EXPECT_EQ(V.GetLineBreadth(angle, out), 0) << "along the normal: nothing across it";
    EXPECT_EQ(out.GetSize(), 0);
  }
  const double none[3] = {0, 0, 0};
  EXPECT_EQ(V.GetLineBreadth(none, out), 0);
}
