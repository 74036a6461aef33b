// Geometry engine on finite input whose squares or products overflow: vectors and polygons with
// coordinates beyond about 1e154, whose lengths and normals are still finite.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zyrbase/geometry/GGeometryEngine.h"
#include "zyrbase/geometry/GVector.h"

namespace {

GPoint3D at(double x, double y) { return GPoint3D(x, y, 0.0); }

}  // namespace

// The squared components of these vectors overflow; their lengths do not (Pythagorean
// triples, and a single component). The plain sum made the length inf, and Normalize then
// left the zero vector.
TEST(GVectorNonFinite, LengthsWhoseSquaresOverflow) {
  struct Case {
    double x, y, z, length;
  };
  for (const Case& c : std::vector<Case>{{3e200, 4e200, 0.0, 5e200},
                                         {0.0, -1.2e300, 5e299, 1.3e300},
                                         {0.0, 0.0, -1e300, 1e300},
                                         {3.0, 4.0, 0.0, 5.0}}) {
    SCOPED_TRACE(c.length);
    GVector v(c.x, c.y, c.z);
    EXPECT_DOUBLE_EQ(v.GetLength(), c.length);
    EXPECT_TRUE(v.IsValid());
    const GVector u = v.GetNormalized();
    EXPECT_DOUBLE_EQ(u.x, c.x / c.length);
    EXPECT_DOUBLE_EQ(u.y, c.y / c.length);
    EXPECT_DOUBLE_EQ(u.z, c.z / c.length);
  }
}

// The right triangle (0, 0), (L, 0), (0, L) offset by d toward its inside has its corners on
// the lines x = d, y = d and x + y = L - d sqrt(2): (d, d), (L - d (1 + sqrt 2), d) and
// (d, L - d (1 + sqrt 2)), in either orientation (a negative d grows it). With L = 1e150 the
// normal's squared length overflowed and the triangle came back unmoved; from about 1e155 the
// Newell sums themselves overflowed, and every corner was dropped with the answer 1.
TEST(GGeometryEngineNonFinite, OffsetOfATriangleWhoseSizeSquaredOverflows) {
  GGeometryEngine engine;
  for (const double L : {1e10, 1e150, 1e200, 1e300}) {
    for (const double d : {1.0, -1.0}) {
      for (const bool clockwise : {false, true}) {
        SCOPED_TRACE(testing::Message() << "L " << L << " d " << d << (clockwise ? " clockwise" : ""));
        CArray<GPoint3D, GPoint3D&> in, out;
        std::vector<GPoint3D> corners = {at(0, 0), at(L, 0), at(0, L)};
        if (clockwise) std::swap(corners[1], corners[2]);
        for (GPoint3D& p : corners) in.Add(p);
        GVector normal;
        engine.GetNewellNormal(in, normal);
        EXPECT_DOUBLE_EQ(normal.z, clockwise ? -1.0 : 1.0);
        ASSERT_EQ(engine.OffsetPolygon(in, out, d, FALSE), 1);
        ASSERT_EQ(out.GetSize(), 3);
        const double far = L - d * (1.0 + std::sqrt(2.0));
        const GPoint3D& alongX = out[clockwise ? 2 : 1];
        const GPoint3D& alongY = out[clockwise ? 1 : 2];
        EXPECT_NEAR(out[0].x, d, 1e-9);
        EXPECT_NEAR(out[0].y, d, 1e-9);
        EXPECT_NEAR(alongX.x, far, L * 1e-15);
        EXPECT_NEAR(alongX.y, d, 1e-9);
        EXPECT_NEAR(alongY.x, d, 1e-9);
        EXPECT_NEAR(alongY.y, far, L * 1e-15);
      }
    }
  }
}

// A distance that is no finite number, or a vertex that is not, gives corners of no point: they
// are left out, as a corner that doubles back is: the square (0, 0), (10, 0), (10, 10), (0, 10)
// offset by NaN or inf, or with its third vertex NaN or inf (which leaves the polygon no
// normal), answered 1 with four NaN or inf corners.
TEST(GGeometryEngineNonFinite, OffsetCornersOfNoFinitePointAreLeftOut) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  struct Case {
    double d, x2;
    std::vector<GPoint3D> corners;
  };
  GGeometryEngine engine;
  for (const Case& c : std::vector<Case>{{nan, 10.0, {}},
                                         {inf, 10.0, {}},
                                         {-inf, 10.0, {}},
                                         {1.0, nan, {}},
                                         {1.0, inf, {}},
                                         {1.0, 10.0, {at(1, 1), at(9, 1), at(9, 9), at(1, 9)}}}) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << " x " << c.x2);
    CArray<GPoint3D, GPoint3D&> in, out;
    for (GPoint3D p : {at(0, 0), at(10, 0), at(c.x2, 10), at(0, 10)}) in.Add(p);
    ASSERT_EQ(engine.OffsetPolygon(in, out, c.d, FALSE), 1);
    ASSERT_EQ(out.GetSize(), static_cast<int>(c.corners.size()));
    for (int i = 0; i < out.GetSize(); ++i) {
      EXPECT_NEAR(out[i].x, c.corners[i].x, 1e-12);
      EXPECT_NEAR(out[i].y, c.corners[i].y, 1e-12);
    }
  }
  GPoint3D corner(7, 7, 7);
  EXPECT_EQ(engine.OffsetVertex(at(0, 0), at(10, 0), at(10, 10), GVector(0, 0, 1), nan, corner), 0);
  EXPECT_EQ(corner.x, 7.0);
}
