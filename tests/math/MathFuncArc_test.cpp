// CMathFunc: circles and arcs through three points, bulge centres and bulges. Results are
// checked by hand values and by equal distances and directions worked with atan2.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "zyrbase/math/MathFunc.h"

namespace {

const double kPi = 3.141592653589793;
using Pt = std::array<double, 2>;

double dist(const double* a, const double* b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

TEST(MathFuncArc, CircleThroughThreePoints) {
  double centre[2], radius;
  const double a[2] = {0, 0}, b[2] = {1, 1}, c[2] = {2, 0};
  EXPECT_EQ(CMathFunc::mathCircleForm3Point(a, b, c, centre, radius), 1);
  EXPECT_NEAR(centre[0], 1, 1e-12);
  EXPECT_NEAR(centre[1], 0, 1e-12);
  EXPECT_NEAR(radius, 1, 1e-12);

  // Scattered points: the centre lies at the radius from all three.
  const Pt sets[][3] = {{{3, 1}, {-2, 4}, {0.5, -6}},
                        {{100, 100}, {100.5, 101}, {99, 100.2}},
                        {{0, 0}, {1e3, 1}, {-5e2, 3}}};
  for (const auto& s : sets) {
    ASSERT_EQ(
        CMathFunc::mathCircleForm3Point(s[0].data(), s[1].data(), s[2].data(), centre, radius), 1);
    for (const Pt& p : s) EXPECT_NEAR(dist(p.data(), centre), radius, 1e-9 * radius);
  }
}

// Three close points with integer coordinates on circles of radius 5525 (a span of 1.3
// degrees) and 160225 (0.37 degrees), about centres near and far from the origin: the centre
// is found within 1e-11 of the radius, the arc's sweep within 1e-9 degrees of the atan2 one.
// The bisectors were drawn through the chords' midpoints in absolute coordinates, so their
// directions kept only the rounding of a unit step added there: the larger circle's centre lay
// 1.7e-4 off about the origin and 7.8e-4 off about (-3e6, 1.5e6), the smaller one's 8.7e-5
// off there.
TEST(MathFuncArc, CentreOfThreeClosePointsFarFromTheOrigin) {
  struct Case {
    double r;
    Pt p[3];
  } cases[] = {{5525, {{{5133, 2044}}, {{5100, 2125}}, {{5084, 2163}}}},
               {160225, {{{156832, 32799}}, {{156744, 33217}}, {{156615, 33820}}}}};
  for (const Case& k : cases) {
    const double sweep = (std::atan2(k.p[2][1], k.p[2][0]) - std::atan2(k.p[0][1], k.p[0][0])) * 180 / kPi;
    for (double ox : {0.0, 1000.0, 123456.0, 1e6, -3e6}) {
      const double oy = -0.5 * ox;
      SCOPED_TRACE(testing::Message() << "radius " << k.r << " about " << ox << ", " << oy);
      double p[3][2];
      for (int i = 0; i < 3; ++i) {
        p[i][0] = ox + k.p[i][0];
        p[i][1] = oy + k.p[i][1];
      }
      double centre[2], radius, start, sw;
      ASSERT_EQ(CMathFunc::mathCircleForm3Point(p[0], p[1], p[2], centre, radius), 1);
      EXPECT_NEAR(centre[0], ox, 1e-11 * k.r);
      EXPECT_NEAR(centre[1], oy, 1e-11 * k.r);
      EXPECT_NEAR(radius, k.r, 1e-11 * k.r);
      ASSERT_EQ(CMathFunc::mathArcForm3Point(p[0], p[1], p[2], centre, radius, start, sw), 1);
      EXPECT_NEAR(sw, sweep, 1e-9);
    }
  }
}

TEST(MathFuncArc, CircleRefusals) {
  struct Case {
    const char* what;
    Pt p1, p2, p3;
    int expected;
  };
  const Case cases[] = {
      {"collinear", {0, 0}, {1, 1}, {2, 2}, 0},
      {"all three equal", {4, 4}, {4, 4}, {4, 4}, -1},
      {"first two equal", {0, 0}, {0, 0}, {1, 0}, 0},
      {"first and last equal", {0, 0}, {1, 0}, {0, 0}, 0},
      {"last two equal", {0, 0}, {1, 0}, {1, 0}, 0},
  };
  for (const Case& c : cases) {
    double centre[2] = {9, 9}, radius = 9;
    EXPECT_EQ(
        CMathFunc::mathCircleForm3Point(c.p1.data(), c.p2.data(), c.p3.data(), centre, radius),
        c.expected)
        << c.what;
    EXPECT_EQ(radius, 0.0) << c.what;
    EXPECT_EQ(centre[0], 0.0) << c.what;
    EXPECT_EQ(centre[1], 0.0) << c.what;
  }
}

TEST(MathFuncArc, StartAndSweepFromFirstThroughSecondToThird) {
  struct Case {
    Pt p1, p2, p3;
    double start, sweep;
  };
  const Case cases[] = {
      {{1, 0}, {0, 1}, {-1, 0}, 0, 180},     {{1, 0}, {0, -1}, {-1, 0}, 0, -180},
      {{1, 0}, {0, 1}, {0, -1}, 0, 270},     {{1, 0}, {-1, 0}, {0, 1}, 0, -270},
      {{-1, 0}, {0, 1}, {1, 0}, -180, -180}, {{0, 1}, {-1, 0}, {0, -1}, 90, 180},
  };
  for (const Case& c : cases) {
    double centre[2], radius, start, sweep;
    EXPECT_EQ(CMathFunc::mathArcForm3Point(c.p1.data(), c.p2.data(), c.p3.data(), centre, radius,
                                           start, sweep),
              1);
    EXPECT_NEAR(centre[0], 0, 1e-12);
    EXPECT_NEAR(centre[1], 0, 1e-12);
    EXPECT_NEAR(radius, 1, 1e-12);
    EXPECT_NEAR(start, c.start, 1e-9) << c.p1[0] << "," << c.p1[1];
    EXPECT_NEAR(sweep, c.sweep, 1e-9) << c.p1[0] << "," << c.p1[1];
  }
}

// Direction of p seen from the centre, in degrees.
double directionOf(const Pt& p, const double centre[2]) {
  return std::atan2(p[1] - centre[1], p[0] - centre[0]) * 180 / kPi;
}

// Angle brought into [0, 360).
double wrap(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360 : a;
}

TEST(MathFuncArc, SweepReachesTheThirdPointPastTheSecond) {
  // Points on a circle of radius 2.5 about (1, -2) at chosen directions.
  const double dirs[][3] = {{10, 80, 200},   {10, 200, 80}, {170, -170, 100},
                            {-30, -60, 250}, {45, 44, 43},  {0, 359, 1}};
  for (const auto& d : dirs) {
    Pt p[3];
    for (int k = 0; k < 3; ++k)
      p[k] = {1 + 2.5 * std::cos(d[k] * kPi / 180), -2 + 2.5 * std::sin(d[k] * kPi / 180)};
    double centre[2], radius, start, sweep;
    ASSERT_EQ(CMathFunc::mathArcForm3Point(p[0].data(), p[1].data(), p[2].data(), centre, radius,
                                           start, sweep),
              1);
    EXPECT_NEAR(radius, 2.5, 1e-9);
    EXPECT_NEAR(start, directionOf(p[0], centre), 1e-7);
    EXPECT_LT(std::fabs(sweep), 360.0);
    // The end of the sweep is p3's direction ...
    EXPECT_NEAR(wrap(start + sweep - directionOf(p[2], centre) + 1e-7), 1e-7, 1e-6)
        << d[0] << " " << d[1];
    // ... and p2 lies inside the sweep, in its sense of travel.
    const double toSecond = sweep > 0 ? wrap(directionOf(p[1], centre) - start)
                                      : wrap(start - directionOf(p[1], centre));
    EXPECT_LT(toSecond, std::fabs(sweep)) << d[0] << " " << d[1] << " " << d[2];
    // The sense follows the turn of the three points.
    const double turn =
        (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]);
    EXPECT_EQ(sweep > 0, turn > 0);
  }
}

TEST(MathFuncArc, RiseOfTheArc) {
  double centre[2], radius, start, sweep, rise;
  const double a[2] = {1, 0}, b[2] = {0, 1}, c[2] = {-1, 0}, d[2] = {0, -1};
  EXPECT_EQ(CMathFunc::mathArcForm3Point(a, b, c, centre, radius, start, sweep, rise), 1);
  EXPECT_NEAR(rise, 2, 1e-12);
  // A quarter circle clockwise: the mid point (cos 45, -sin 45) lies on the arc.
  const double mid[2] = {std::sqrt(0.5), -std::sqrt(0.5)};
  EXPECT_EQ(CMathFunc::mathArcForm3Point(a, mid, d, centre, radius, start, sweep, rise), 1);
  EXPECT_NEAR(sweep, -90, 1e-9);
  EXPECT_NEAR(rise, -1, 1e-9);

  const double e[2] = {2, 0};
  rise = 9;
  EXPECT_EQ(CMathFunc::mathArcForm3Point(a, a, e, centre, radius, start, sweep, rise), 0);
  EXPECT_EQ(radius, 0.0);
  EXPECT_EQ(start, 0.0);
  EXPECT_EQ(sweep, 0.0);
  EXPECT_EQ(rise, 0.0);
}

TEST(MathFuncBulge, CentreOfTheArcOverAChord) {
  struct Case {
    double bulge;
    Pt centre;
    int result;
  };
  const double chord[2][2] = {{0, 0}, {2, 0}};
  const Case cases[] = {{0.5, {1, 0.75}, 1},
                        {-0.5, {1, -0.75}, 1},
                        {1, {1, 0}, 1},
                        {2, {1, -0.75}, 1},
                        {0, {1, 0}, 0}};
  for (const Case& c : cases) {
    double centre[2];
    EXPECT_EQ(CMathFunc::GetCenter_Bulge(chord, c.bulge, centre), c.result) << c.bulge;
    EXPECT_NEAR(centre[0], c.centre[0], 1e-12) << c.bulge;
    EXPECT_NEAR(centre[1], c.centre[1], 1e-12) << c.bulge;
  }

  // A slanted chord: the centre is equidistant from both ends and from the arc's middle, which
  // lies the bulge to the right of the chord's middle.
  const double slanted[2][2] = {{1, 2}, {4, 6}};  // length 5, direction (0.6, 0.8)
  for (double s : {0.7, -0.7, 2.5, -2.5, 4.0, -6.0}) {
    double centre[2];
    ASSERT_EQ(CMathFunc::GetCenter_Bulge(slanted, s, centre), 1);
    const double r = (2.5 * 2.5 + s * s) / (2 * std::fabs(s));
    const double arcMid[2] = {2.5 + s * 0.8, 4 - s * 0.6};
    EXPECT_NEAR(dist(slanted[0], centre), r, 1e-12) << s;
    EXPECT_NEAR(dist(slanted[1], centre), r, 1e-12) << s;
    EXPECT_NEAR(dist(arcMid, centre), r, 1e-12) << s;
  }
}

TEST(MathFuncBulge, BulgeOfARadiusOverAChord) {
  struct Case {
    double radius;
    int minor;
    double bulge;
  };
  const double chord[2][2] = {{0, 0}, {2, 0}};
  const Case cases[] = {{1.25, 1, 0.5}, {1.25, 0, 2}, {-1.25, 1, -0.5}, {-1.25, 0, -2},
                        {1, 1, 1},      {1, 0, 1},    {-1, 1, -1},      {0.9, 1, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(CMathFunc::GetBulge(chord, c.radius, c.minor), c.bulge, 1e-12)
        << c.radius << " " << c.minor;

  // Back again: the centre of the bulge found lies at the radius from both ends.
  const double slanted[2][2] = {{-3, 1}, {2, -1}};
  for (double radius : {3.0, -3.0, 10.0})
    for (int minor : {0, 1}) {
      const double s = CMathFunc::GetBulge(slanted, radius, minor);
      double centre[2];
      ASSERT_EQ(CMathFunc::GetCenter_Bulge(slanted, s, centre), 1);
      EXPECT_NEAR(dist(slanted[0], centre), std::fabs(radius), 1e-9);
      EXPECT_NEAR(dist(slanted[1], centre), std::fabs(radius), 1e-9);
      EXPECT_EQ(std::fabs(s) < dist(slanted[0], slanted[1]) / 2, minor != 0);
    }
}

// A half circle whose ends are worked from its centre, radius and direction: the chord is the
// diameter to within the rounding of the coordinates, a little longer or shorter, and the bulge
// is the radius on either side and for either arc. (A chord one unit in the last place longer
// than the diameter once counted as a radius too small: about four in ten of these gave 0.)
TEST(MathFuncBulge, HalfCircleWhoseChordIsTheDiameterToRounding) {
  int tooShort = 0;
  for (double radius : {0.5, 7.5, 100.0, 2500.0})
    for (const Pt& centre : {Pt{0, 0}, Pt{500, -300}, Pt{-1e4, 2e3}})
      for (int k = 0; k < 28; ++k) {
        const double a = k * 13 * kPi / 180;
        const double dx = radius * std::cos(a), dy = radius * std::sin(a);
        const double chord[2][2] = {{centre[0] + dx, centre[1] + dy}, {centre[0] - dx, centre[1] - dy}};
        const std::string what = std::to_string(radius) + " at " + std::to_string(centre[0]) + ", " +
                                 std::to_string(centre[1]) + ", " + std::to_string(k * 13) + " degrees";
        if (dist(chord[0], chord[1]) / 2 > radius) ++tooShort;
        for (double sign : {1.0, -1.0})
          for (int minor : {0, 1})
            EXPECT_NEAR(CMathFunc::GetBulge(chord, sign * radius, minor), sign * radius, 1e-6 * radius)
                << what << (minor ? " minor" : " major") << (sign < 0 ? " negative" : "");
      }
  EXPECT_GT(tooShort, 0);  // the table holds chords a rounding longer than the diameter
  // A radius that is really too small still answers 0.
  const double chord[2][2] = {{500, -300}, {700, -300}};
  EXPECT_EQ(CMathFunc::GetBulge(chord, 100 * (1 - 1e-9), 1), 0.0);
}

}  // namespace
