// GVector: products, normalisation, angles and plane normals.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/GVector.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The tolerance is absolute. Components expected to be 0 can come out as a tiny remainder after a
// square root and a division, and a comparison in units of the last place would reject that.
void expectVector(const GVector& v, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

}  // namespace

TEST(GVector, ConstructionAndSetters) {
  expectVector(GVector(), 0, 0, 0);
  // Two points give the vector from the first to the second: (4-1, 0-2, 3-3) = (3, -2, 0).
  expectVector(GVector(GPoint3D(1, 2, 3), GPoint3D(4, 0, 3)), 3, -2, 0);
  expectVector(GVector(GPoint3D(1, 2, 3)), 1, 2, 3);
  GVector v;
  v.Set(GPoint3D(1, 1, 1), GPoint3D(0, 0, 0));
  expectVector(v, -1, -1, -1);
  v.Set(GPoint3D(7, 8, 9));
  expectVector(v, 7, 8, 9);
  v.Set(1, 2, 3);
  expectVector(v, 1, 2, 3);
  EXPECT_EQ(&v.Reset(), &v);
  expectVector(v, 0, 0, 0);
}

TEST(GVector, LengthValidityAndNormalisation) {
  GVector v(3, 4, 12);
  EXPECT_DOUBLE_EQ(v.Length(), 13.0);
  EXPECT_DOUBLE_EQ(v.GetLength(), 13.0);
  EXPECT_TRUE(v.IsValid());
  EXPECT_FALSE(GVector(1e-10, 0, 0).IsValid());

  // GetNormalized leaves the vector alone and returns a scaled copy, whereas Normalize below
  // scales the vector itself and also returns the result.
  const GVector n = v.GetNormalized();
  expectVector(v, 3, 4, 12);  // unchanged
  expectVector(n, 3.0 / 13, 4.0 / 13, 12.0 / 13);
  const GVector r = v.Normalize();
  expectVector(v, 3.0 / 13, 4.0 / 13, 12.0 / 13);
  expectVector(r, 3.0 / 13, 4.0 / 13, 12.0 / 13);
  EXPECT_NEAR(v.Length(), 1.0, 1e-15);

  GVector zero;
  // A vector of length zero has no direction, so it is left as it is instead of being divided by
  // 0.
  expectVector(zero.Normalize(), 0, 0, 0);
  expectVector(zero, 0, 0, 0);
  // A tiny but non-zero vector still normalises.
  GVector tiny(1e-12, 0, 0);
  // Normalising does not go by IsValid: 1e-12 is shorter than the 1e-10 vector that IsValid
  // rejects, yet it still has to reach length 1.
  tiny.Normalize();
  expectVector(tiny, 1, 0, 0);
}

TEST(GVector, ArithmeticAndComparison) {
  const GVector a(1, 2, 3), b(-4, 5, 0.5);
  expectVector(a + b, -3, 7, 3.5);
  expectVector(a - b, 5, -3, 2.5);
  expectVector(a * 2, 2, 4, 6);
  expectVector((a + b) - (a - b), -8, 10, 1);
  // Offset on a vector returns a new one and leaves a unchanged, unlike GPoint3D, GLine3D and
  // GRect, where Offset moves the object itself.
  expectVector(a.Offset(1, 1, 1), 2, 3, 4);
  expectVector(a, 1, 2, 3);
  GVector c(a);
  c *= -1;
  expectVector(c, -1, -2, -3);
  GVector d(1, 1, 1);
  EXPECT_EQ(&d.Negate(), &d);
  expectVector(d, -1, -1, -1);
  GVector e;
  expectVector(e = a, 1, 2, 3);
  expectVector(e, 1, 2, 3);

  EXPECT_TRUE(a == GVector(1 + 9e-10, 2, 3 - 9e-10));
  EXPECT_FALSE(a == GVector(1 + 1e-9, 2, 3));  // strict bound
  EXPECT_TRUE(a != GVector(1, 2, 3.1));
}

TEST(GVector, ProductsAndDirection) {
  const GVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  expectVector(x.CrossProduct(y), 0, 0, 1);
  // The operator ^ is the cross product. In C++ it binds more loosely than +, * and ==, so it
  // needs parentheses when mixed with them.
  expectVector(y ^ z, 1, 0, 0);
  expectVector(z ^ x, 0, 1, 0);
  expectVector(y ^ x, 0, 0, -1);
  const GVector a(1, 2, 3), b(4, 5, 6);
  expectVector(a ^ b, -3, 6, -3);
  // The cross product is perpendicular to both factors.
  EXPECT_DOUBLE_EQ((a ^ b).DotProduct(a), 0.0);
  EXPECT_DOUBLE_EQ((a ^ b).DotProduct(b), 0.0);
  EXPECT_DOUBLE_EQ(a.DotProduct(b), 32.0);

  // Same direction means a positive dot product, not parallel vectors: (1, 2, 3) and (4, 5, 6)
  // give 32. Perpendicular vectors give 0 and count as not the same.
  EXPECT_TRUE(a.IsSameDirection(b));
  EXPECT_FALSE(x.IsSameDirection(y));  // perpendicular is not the same direction
  EXPECT_TRUE(x.IsNotSameDirection(y));
  EXPECT_TRUE(x.IsNotSameDirection(GVector(-1, 0.5, 0)));
}

TEST(GVector, AngleAndCosineBetween) {
  struct Case {
    GVector a, b;
    double angle;
  };
  const Case cases[] = {
      {GVector(1, 0, 0), GVector(0, 1, 0), kPi / 2},
      {GVector(1, 0, 0), GVector(-2, 0, 0), kPi},
      {GVector(1, 1, 1), GVector(3, 3, 3), 0.0},  // the cosine may round past 1: clamped
      {GVector(1, 1, 1), GVector(-1, -1, -1), kPi},  // and past -1
      {GVector(0.1, 0.7, 0.3), GVector(-0.3, -2.1, -0.9), kPi},
      {GVector(0.1, 0.7, 0.3), GVector(0.3, 2.1, 0.9), 0.0},
      {GVector(1, 0, 0), GVector(1, 1, 0), kPi / 4},
      {GVector(0, 0, 2), GVector(1, 0, -1), 3 * kPi / 4},
  };
  for (const Case& c : cases) {
    // The start values -1 and 9 lie outside the possible results, 0 to pi and -1 to 1, so a call
    // that returned TRUE without writing its answer would be caught.
    double angle = -1;
    ASSERT_TRUE(c.a.GetAngleBetween(c.b, &angle));
    // The angle gets a looser tolerance than the cosine because the arccosine is very steep near 1
    // and -1: a rounding error of about 1e-16 in the cosine can move the angle by about 1e-8.
    EXPECT_NEAR(angle, c.angle, 1e-7);
    double cosine = 9;
    ASSERT_TRUE(c.a.GetCosBetween(c.b, &cosine));
    EXPECT_NEAR(cosine, std::cos(c.angle), 1e-12);
  }

  double untouched = 42;
  // When either vector is too short to have a direction, the call fails and must not write to the
  // output. One variable is passed to the three calls and checked once at the end.
  EXPECT_FALSE(GVector().GetAngleBetween(GVector(1, 0, 0), &untouched));
  EXPECT_FALSE(GVector(1, 0, 0).GetAngleBetween(GVector(0, 0, 1e-10), &untouched));
  EXPECT_FALSE(GVector(1, 0, 0).GetCosBetween(GVector(), &untouched));
  EXPECT_EQ(untouched, 42);
}

// Angles run counter-clockwise from +x and are never negative, so (1, -1) gives 7*pi/4 where atan2
// would give -pi/4. The zero vector is given the angle 0.
TEST(GVector, AngleInTheXYPlaneTable) {
  struct Case {
    GVector v;
    double angle;
  };
  const Case cases[] = {
      {GVector(-1, -1, 0), 5 * kPi / 4}, {GVector(0, -2, 0), 3 * kPi / 2}, {GVector(-3, 0, 0), kPi},
      {GVector(2, 0, 0), 0.0},           {GVector(0, 5, 0), kPi / 2},     {GVector(1, 1, 0), kPi / 4},
      {GVector(1, -1, 0), 7 * kPi / 4},  {GVector(-1, 1, 0), 3 * kPi / 4}, {GVector(), 0.0},
      // A z component does not change the direction in XY.
      {GVector(1, -1, 7), 7 * kPi / 4},  {GVector(-2, -2 * std::sqrt(3.0), -5), 4 * kPi / 3},
      {GVector(1e-10, 3, 0), kPi / 2},   {GVector(-3, 1e-10, 0), kPi},
  };
  for (const Case& c : cases) {
    // GetAngleXY can normalise the vector it is called on, so the test works on a copy and the
    // failure message still prints the row's own components.
    GVector v = c.v;
    // The tolerance is tight enough to show that a component of 1e-10 is treated as zero: the true
    // angle of (1e-10, 3) is about 3.3e-11 away from pi/2.
    EXPECT_NEAR(v.GetAngleXY(), c.angle, 1e-12) << c.v.x << "," << c.v.y;
  }
  // Neither component zero: the vector is normalised on the way.
  GVector v(3, 4, 0);
  EXPECT_NEAR(v.GetAngleXY(), std::atan2(4.0, 3.0), 1e-12);
  expectVector(v, 0.6, 0.8, 0);
}

TEST(GVector, NormalFromThreePoints) {
  GVector n;
  // Counter-clockwise in XY: +z, with the sine of the angle at p1 as its length.
  ASSERT_TRUE(n.SetNormal(GPoint3D(0, 0, 0), GPoint3D(2, 0, 0), GPoint3D(0, 3, 0)));
  expectVector(n, 0, 0, 1);
  // The edges from p1 are (2, 0, 0) and (1, 1, 0), which enclose 45 degrees, so the length is sin
  // 45 = sqrt(0.5). The normal has length 1 here only when the angle at p1 is a right angle.
  ASSERT_TRUE(n.SetNormal(GPoint3D(1, 1, 5), GPoint3D(3, 1, 5), GPoint3D(2, 2, 5)));
  expectVector(n, 0, 0, std::sqrt(0.5));
  // Clockwise: -z.
  ASSERT_TRUE(n.SetNormal(GPoint3D(0, 0, 0), GPoint3D(0, 3, 0), GPoint3D(2, 0, 0)));
  expectVector(n, 0, 0, -1);
  // In the YZ plane.
  ASSERT_TRUE(n.SetNormal(GPoint3D(0, 0, 0), GPoint3D(0, 1, 0), GPoint3D(0, 0, 1)));
  expectVector(n, 1, 0, 0);

  EXPECT_FALSE(n.SetNormal(GPoint3D(0, 0, 0), GPoint3D(1, 1, 1), GPoint3D(3, 3, 3)));  // collinear
  EXPECT_FALSE(n.SetNormal(GPoint3D(1, 1, 1), GPoint3D(1, 1, 1), GPoint3D(2, 0, 0)));  // coincident

  // Turned toward a reference point or a direction.
  const GPoint3D a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  // The points a, b and c alone would give +z. The reference point lies below their plane at z =
  // -2, so the normal is turned to face it.
  ASSERT_TRUE(n.SetNormal(a, b, c, GPoint3D(5, 5, -2)));
  expectVector(n, 0, 0, -1);
  ASSERT_TRUE(n.SetNormal(a, b, c, GPoint3D(0, 0, 3)));
  expectVector(n, 0, 0, 1);
  ASSERT_TRUE(n.SetNormal(a, b, c, GVector(0, 0, -1)));
  expectVector(n, 0, 0, -1);
  // With b and c swapped the points run clockwise and give -z. The direction (1, 1, 1) points to
  // the upper side, so the result is turned back to +z.
  ASSERT_TRUE(n.SetNormal(a, c, b, GVector(1, 1, 1)));
  expectVector(n, 0, 0, 1);
  // A direction to turn toward does not replace the missing plane: collinear points still fail.
  EXPECT_FALSE(n.SetNormal(a, b, GPoint3D(2, 0, 0), GVector(0, 0, 1)));
}

TEST(GVector, Format) {
  EXPECT_STREQ(GVector(1, 0.5, -2).Format("[%g %g %g]").GetString(), "[1 0.5 -2]");
  // A format that would read other arguments than the three doubles is reported and gives no text.
  zyrtest::AssertRecorder asserts;
  // The rows cover a wrong type that reads a pointer, one conversion too many, and an integer
  // conversion applied to a double. Each is expected to raise one assertion, which gives the count
  // of 3.
  for (const char* bad : {"%s", "%g %g %g %g", "%d"}) {
    EXPECT_STREQ(GVector(1, 2, 3).Format(bad).GetString(), "") << bad;
  }
  EXPECT_EQ(asserts.count(), 3);
}
