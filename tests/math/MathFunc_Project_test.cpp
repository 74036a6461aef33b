// CMathFunc: projections onto surfaces of revolution, planes and parabolas. Results are
// checked by lying on the surface, by the residual's direction, or against hand values.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "zyrbase/math/MathFunc.h"

namespace {

const double kTol = 1e-9;

void expectPoint(const double out[3], double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(out[0], x, eps);
  EXPECT_NEAR(out[1], y, eps);
  EXPECT_NEAR(out[2], z, eps);
}

TEST(MathFuncProject, CylinderNormal) {
  const double p[3] = {3, 4, 7};
  double out[3];
  ASSERT_TRUE(CMathFunc::project_on_cylinder_normal(p, 10, 1, 1e-6, out));
  expectPoint(out, 6, 8, 7);  // the height does not limit z
  const double q[3] = {0, 5, 1};
  ASSERT_TRUE(CMathFunc::project_on_cylinder_normal(q, 2, 1, 1e-6, out));
  expectPoint(out, 0, 2, 1, 1e-15);
  const double r[3] = {-1, -1, 0};
  ASSERT_TRUE(CMathFunc::project_on_cylinder_normal(r, std::sqrt(8.0), 1, 1e-6, out));
  expectPoint(out, -2, -2, 0);

  double keep[3] = {9, 9, 9};
  const double axis[3] = {0, 0, 3};
  EXPECT_FALSE(CMathFunc::project_on_cylinder_normal(axis, 2, 1, 1e-6, keep));
  EXPECT_FALSE(CMathFunc::project_on_cylinder_normal(p, 2, 0, 1e-6, keep));
  expectPoint(keep, 9, 9, 9);
}

// Points beside the XZ plane, on either side of the axis: each normal projection onto a surface
// of revolution stays in the point's meridian plane, at its azimuth within 1e-14. The azimuth
// was the arc cosine of x over the distance from the axis, which beside 0 and 180 degrees is
// off by up to 1.5e-8: (1000, 1e-5, 3) onto the cylinder of radius 500 came out at
// y = 7.45e-6 for 5e-6, and (1, 1e-9, 0) at y = 0.
TEST(MathFuncProject, NormalProjectionsKeepTheAzimuthBesideTheXZPlane) {
  const double points[][3] = {{1000, 1e-5, 3},  {1000, -1e-5, 3}, {-1000, 1e-5, 3},
                              {-1000, -3e-6, 3}, {3e6, 0.5, 3},    {1, 1e-9, 0.5}};
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << "point " << p[0] << ", " << p[1] << ", " << p[2]);
    const double azimuth = std::atan2(p[1], p[0]);
    double out[4][3];
    ASSERT_TRUE(CMathFunc::project_on_cylinder_normal(p, 500, 10, 1e-6, out[0]));
    const double rho = std::hypot(p[0], p[1]);
    ASSERT_TRUE(CMathFunc::project_on_cone_normal(p, 0.4 * rho, 0.6 * rho, rho, 1e-6, out[1]));
    ASSERT_TRUE(CMathFunc::project_on_sphere_normal(p, 500, 1e-6, out[2]));
    ASSERT_TRUE(CMathFunc::project_on_ellipsoid_normal(p, 500, 300, 1e-6, out[3]));
    for (const auto& o : out) EXPECT_NEAR(std::atan2(o[1], o[0]), azimuth, 1e-14);
    expectPoint(out[0], 500 * p[0] / rho, 500 * p[1] / rho, p[2], 1e-12);
  }
}

TEST(MathFuncProject, ConeNormal) {
  const double p[3] = {3, 4, 7};
  double a[3], b[3];
  ASSERT_TRUE(CMathFunc::project_on_cone_normal(p, 2, 2, 1, 1e-6, a));
  ASSERT_TRUE(CMathFunc::project_on_cylinder_normal(p, 2, 1, 1e-6, b));
  expectPoint(a, b[0], b[1], b[2], 0);

  const double q[3] = {1, 0, 0};
  ASSERT_TRUE(CMathFunc::project_on_cone_normal(q, 0, 1, 1, 1e-6, a));
  expectPoint(a, 0.5, 0, 0.5);
  const double far[3] = {5, 0, 0};
  EXPECT_FALSE(CMathFunc::project_on_cone_normal(far, 0, 1, 1, 1e-6, a));

  // A frustum r = 1 + z/2 over z in [0, 2]: the foot lies on it and the residual is normal to
  // the generator.
  const double s[3] = {0, 3, 1};  // meridian point (3, 1)
  ASSERT_TRUE(CMathFunc::project_on_cone_normal(s, 1, 2, 2, 1e-6, a));
  const double rr = std::hypot(a[0], a[1]);
  EXPECT_NEAR(rr, 1 + a[2] / 2, 1e-12);
  EXPECT_NEAR(a[0], 0, 1e-15);
  // Generator direction (dr, dz) = (1, 2); residual (3 - rr, 1 - z) orthogonal to it.
  EXPECT_NEAR((3 - rr) * 1 + (1 - a[2]) * 2, 0, 1e-12);

  EXPECT_FALSE(CMathFunc::project_on_cone_normal(s, 1, 2, 0, 1e-6, a));
  const double axis[3] = {0, 0, 1};
  EXPECT_FALSE(CMathFunc::project_on_cone_normal(axis, 1, 2, 2, 1e-6, a));
}

TEST(MathFuncProject, SphereAndSpheroidNormal) {
  double out[3];
  const double below[3] = {0, 0, -3}, centre[3] = {0, 0, 0}, side[3] = {3, 4, 0};
  ASSERT_TRUE(CMathFunc::project_on_sphere_normal(below, 1, 1e-6, out));
  expectPoint(out, 0, 0, -1);
  EXPECT_FALSE(CMathFunc::project_on_sphere_normal(centre, 1, 1e-6, out));
  EXPECT_FALSE(CMathFunc::project_on_sphere_normal(side, 0, 1e-6, out));
  ASSERT_TRUE(CMathFunc::project_on_sphere_normal(side, 1, 1e-6, out));
  expectPoint(out, 0.6, 0.8, 0);

  // Points in every octant: the answer is R along the ray from the centre.
  const double pts[][3] = {{1, 2, 2}, {-2, 1, -2}, {2, -2, 1}, {-1, -2, -2}, {0.5, 0, -4}};
  for (const auto& p : pts) {
    ASSERT_TRUE(CMathFunc::project_on_sphere_normal(p, 3, 1e-6, out));
    const double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    expectPoint(out, 3 * p[0] / len, 3 * p[1] / len, 3 * p[2] / len);
    // With a = c the spheroid answers the same.
    double e[3];
    ASSERT_TRUE(CMathFunc::project_on_ellipsoid_normal(p, 3, 3, 1e-6, e));
    expectPoint(e, out[0], out[1], out[2], 1e-12);
  }

  const double pole[3] = {0, 0, -5};
  ASSERT_TRUE(CMathFunc::project_on_ellipsoid_normal(pole, 2, 1, 1e-6, out));
  expectPoint(out, 0, 0, -1);
  EXPECT_FALSE(CMathFunc::project_on_ellipsoid_normal(pole, 0, 1, 1e-6, out));
  // On the axis above the centre: the upper pole. The spheroid's centre takes the upper pole
  // too, where the sphere's is refused.
  const double above[3] = {0, 0, 3}, nearAxis[3] = {1e-7, 0, 3};
  ASSERT_TRUE(CMathFunc::project_on_sphere_normal(above, 2, 1e-6, out));
  expectPoint(out, 0, 0, 2);
  ASSERT_TRUE(CMathFunc::project_on_sphere_normal(nearAxis, 2, 1e-6, out));
  expectPoint(out, 0, 0, 2);
  ASSERT_TRUE(CMathFunc::project_on_ellipsoid_normal(above, 2, 1, 1e-6, out));
  expectPoint(out, 0, 0, 1);
  ASSERT_TRUE(CMathFunc::project_on_ellipsoid_normal(centre, 2, 1, 1e-6, out));
  expectPoint(out, 0, 0, 1);

  // Prolate and oblate: the answer lies on the spheroid on the point's side.
  struct Case {
    double p[3], a, c;
  };
  const Case cases[] = {
      {{3, 1, 2}, 2, 5}, {{0.5, -1, -3}, 2, 5}, {{3, 1, 2}, 5, 2}, {{-1, 0.5, -0.2}, 5, 2},
      {{3, 0, 0}, 5, 2},  // in the equator, between the foci
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(CMathFunc::project_on_ellipsoid_normal(c.p, c.a, c.c, 1e-6, out));
    const double f = (out[0] * out[0] + out[1] * out[1]) / (c.a * c.a) +
                     out[2] * out[2] / (c.c * c.c);
    EXPECT_NEAR(f, 1.0, 1e-12) << c.p[0];
    EXPECT_GE(out[2] * c.p[2], 0.0);
    // Same azimuth as the point.
    EXPECT_NEAR(out[0] * c.p[1] - out[1] * c.p[0], 0.0, 1e-12);
  }
  // A point on the spheroid is its own foot. Meridian points (u, z) of x^2/a^2 + z^2/c^2 = 1:
  // oblate a = 5, c = 3: (3, 2.4) and (4, 1.8) (9/25 + 5.76/9 = 16/25 + 3.24/9 = 1); prolate
  // a = 3, c = 5: (1.8, 4) (3.24/9 + 16/25 = 1). Turned about z by (0.6, 0.8) for one of them.
  const Case onSurface[] = {
      {{3, 0, 2.4}, 5, 3}, {{1.8, 2.4, -2.4}, 5, 3}, {{-4, 0, 1.8}, 5, 3}, {{1.8, 0, -4}, 3, 5},
  };
  for (const Case& c : onSurface) {
    ASSERT_TRUE(CMathFunc::project_on_ellipsoid_normal(c.p, c.a, c.c, 1e-6, out));
    expectPoint(out, c.p[0], c.p[1], c.p[2], 1e-12);
  }
  const double focus[3] = {std::sqrt(21.0), 0, 0};
  ASSERT_TRUE(CMathFunc::project_on_ellipsoid_normal(focus, 5, 2, 1e-6, out));
  expectPoint(out, 5, 0, 0);
}

TEST(MathFuncProject, SurfacesAlongADirection) {
  double out[3];
  const double top[3] = {0, 0, 5}, down[3] = {0, 0, -1}, across[3] = {1, 0, 0};
  ASSERT_TRUE(CMathFunc::project_on_sphere_vector(top, down, 1, 1e-9, out));
  expectPoint(out, 0, 0, 1);
  double keep[3] = {9, 9, 9};
  EXPECT_FALSE(CMathFunc::project_on_sphere_vector(top, across, 1, 1e-9, keep));
  expectPoint(keep, 9, 9, 9);

  const double p1[3] = {0.5, 0, 1}, axis[3] = {0, 0, 1};
  ASSERT_TRUE(CMathFunc::project_on_cone_vector(p1, across, 1, 2, 1, 1e-9, out));
  expectPoint(out, 2, 0, 1);
  ASSERT_TRUE(CMathFunc::project_on_cone_vector(axis, across, 1, 2, 1, 1e-9, out));
  expectPoint(out, -2, 0, 1);  // equally near: the second crossing
  EXPECT_FALSE(CMathFunc::project_on_cone_vector(axis, across, 1, 2, 0, 1e-9, out));
  // A steeper cone, radius 1 + 2z (r1 = 1, r2 = 5, h = 2): radius 3 at z = 1, and -1 at z = -1,
  // where the mantle's other nappe passes through radius 1.
  ASSERT_TRUE(CMathFunc::project_on_cone_vector(p1, across, 1, 5, 2, 1e-9, out));
  expectPoint(out, 3, 0, 1);
  const double low[3] = {0.25, 0, -1};
  ASSERT_TRUE(CMathFunc::project_on_cone_vector(low, across, 1, 5, 2, 1e-9, out));
  expectPoint(out, 1, 0, -1);

  // Cylinder: from inside along an oblique direction; the answer lies on the mantle and on
  // the line.
  const double in[3] = {1, 0.5, 2}, dir[3] = {2, 1, 0.5};
  ASSERT_TRUE(CMathFunc::project_on_cylinder_vector(in, dir, 3, 0, 1e-9, out));
  EXPECT_NEAR(out[0] * out[0] + out[1] * out[1], 9.0, 1e-12);
  const double s = (out[0] - in[0]) / dir[0];
  EXPECT_NEAR(out[1], in[1] + s * dir[1], 1e-12);
  EXPECT_NEAR(out[2], in[2] + s * dir[2], 1e-12);
  EXPECT_GT(s, 0.0);  // the nearer crossing lies ahead here
  const double zero[3] = {0, 0, 0};
  EXPECT_FALSE(CMathFunc::project_on_cylinder_vector(in, zero, 3, 0, 1e-9, out));
  EXPECT_FALSE(CMathFunc::project_on_cylinder_vector(in, axis, 3, 0, 1e-9, out));

  // Spheroid x^2/4 + y^2/4 + z^2/9 = 1 along X from (0, 0, 0): (2, 0, 0) or (-2, 0, 0).
  const double o[3] = {-0.5, 0, 0};
  ASSERT_TRUE(CMathFunc::project_on_ellipsoid_vector(o, across, 2, 3, 1e-9, out));
  expectPoint(out, -2, 0, 0);
  const double oblique[3] = {1, 1, 1};
  ASSERT_TRUE(CMathFunc::project_on_ellipsoid_vector(o, oblique, 2, 3, 1e-9, out));
  EXPECT_NEAR((out[0] * out[0] + out[1] * out[1]) / 4 + out[2] * out[2] / 9, 1.0, 1e-12);
}

// A spheroid with a semi-axis of no length has no surface to meet: the quadric's coefficient
// 1 / a^2 was infinite and the crossing came out as NaN, answered true.
TEST(MathFuncProject, SpheroidWithoutASemiAxisIsRefused) {
  const struct {
    double p[3], v[3], a, c;
  } cases[] = {
      {{0, 0, 5}, {0, 0, -1}, 0, 1}, {{0, 0, 5}, {0, 0, -1}, 1, 0}, {{3, 0, 0}, {-1, 0, 0}, 0, 1},
      {{3, 1, 2}, {-1, -0.2, -0.5}, 2, 0}, {{3, 1, 2}, {-1, -0.2, -0.5}, 0, 0},
  };
  for (const auto& c : cases) {
    double out[3] = {9, 9, 9};
    EXPECT_FALSE(CMathFunc::project_on_ellipsoid_vector(c.p, c.v, c.a, c.c, kTol, out));
    expectPoint(out, 9, 9, 9, 0);
  }
}

// A direction may have any length: a short one reaches the same crossing as the unit one.
// Hand values: the sphere x^2 + y^2 + z^2 = 1 from (0, 0, 5) down meets z = 1; the cone
// r = 1 + z from (0.5, 0, 1) along X meets x = 2; the spheroid x^2/4 + y^2/4 + z^2/9 = 1
// from (-0.5, 0, 0) along X meets x = -2 nearer. With the direction 1e-5 long the leading
// coefficient fell below tol, and the linear fallback answered (0, 0, 2.6), (4.25, 0, 1) and
// (-4.25, 0, 0), none of them on the surface.
TEST(MathFuncProject, ShortDirectionsReachTheSurface) {
  enum class Surface { Sphere, Cone, Spheroid };
  struct Case {
    Surface surface;
    double p[3], v[3], expected[3];
  };
  const Case cases[] = {
      {Surface::Sphere, {0, 0, 5}, {0, 0, -1e-5}, {0, 0, 1}},
      {Surface::Cone, {0.5, 0, 1}, {1e-5, 0, 0}, {2, 0, 1}},
      {Surface::Spheroid, {-0.5, 0, 0}, {1e-5, 0, 0}, {-2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.surface));
    double out[3] = {9, 9, 9};
    bool ok = false;
    switch (c.surface) {
      case Surface::Sphere:
        ok = CMathFunc::project_on_sphere_vector(c.p, c.v, 1, kTol, out);
        break;
      case Surface::Cone:
        ok = CMathFunc::project_on_cone_vector(c.p, c.v, 1, 2, 1, kTol, out);
        break;
      case Surface::Spheroid:
        ok = CMathFunc::project_on_ellipsoid_vector(c.p, c.v, 2, 3, kTol, out);
        break;
    }
    ASSERT_TRUE(ok);
    expectPoint(out, c.expected[0], c.expected[1], c.expected[2], 1e-9);
  }
  // A short direction whose line misses the sphere is refused, not answered with a point
  // of the line far off the surface.
  const double beside[3] = {0.1, 0, 5}, across[3] = {1e-5, 0, 0};
  double keep[3] = {9, 9, 9};
  EXPECT_FALSE(CMathFunc::project_on_sphere_vector(beside, across, 1, kTol, keep));
  expectPoint(keep, 9, 9, 9);
  const double zero[3] = {0, 0, 0};
  EXPECT_FALSE(CMathFunc::project_on_sphere_vector(beside, zero, 1, kTol, keep));
}

// A line within 1e-5 of the cylinder's axis direction leaves a leading coefficient below tol.
// From (0.5, 0, 0) along (1e-5, 0, 1) the line reaches x = 1 after 5e4 (by hand: 0.5 / 1e-5),
// not at the linear estimate 7.5e4, which lies at x = 1.25 off the mantle. The line at x = 5
// along (1e-5, 1e-5, 1) comes no nearer than sqrt(12.5) to the axis and misses the unit
// cylinder: refused.
TEST(MathFuncProject, LinesNearlyAlongTheCylinderAxis) {
  const double p[3] = {0.5, 0, 0}, v[3] = {1e-5, 0, 1};
  double out[3];
  ASSERT_TRUE(CMathFunc::project_on_cylinder_vector(p, v, 1, 0, kTol, out));
  const double len = std::sqrt(1 + 1e-10);
  EXPECT_NEAR(out[0], 1.0, 1e-9);
  EXPECT_NEAR(out[1], 0.0, 1e-12);
  EXPECT_NEAR(out[2], 5e4, 1e-4);
  EXPECT_NEAR(std::hypot(out[0] - p[0], out[2] - p[2]), 5e4 * len, 1e-4);

  const double far[3] = {5, 0, 0}, skew[3] = {1e-5, 1e-5, 1};
  double keep[3] = {9, 9, 9};
  EXPECT_FALSE(CMathFunc::project_on_cylinder_vector(far, skew, 1, 0, kTol, keep));
  expectPoint(keep, 9, 9, 9);
}

// Seeded property: whatever the direction's length and however nearly it runs along the
// axis, an accepted answer lies on the surface and on the line through p.
TEST(MathFuncProject, AcceptedCrossingsLieOnTheSurfaceAndTheLine) {
  std::mt19937_64 rng(20261228);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> decade(-6, 3);
  const double r1 = 1.0, r2 = 2.0, h = 1.0, a = 2.0, c = 3.0, R = 1.5;
  for (int n = 0; n < 3000; ++n) {
    const double p[3] = {5 * unit(rng), 5 * unit(rng), 5 * unit(rng)};
    const double len = std::pow(10.0, decade(rng));
    double v[3] = {len * unit(rng), len * unit(rng), len * unit(rng)};
    if (n % 3 == 0) {  // nearly along the axis
      v[0] *= 1e-6;
      v[1] *= 1e-6;
    }
    auto onLine = [&](const double o[3]) {
      const double d[3] = {o[0] - p[0], o[1] - p[1], o[2] - p[2]};
      const double x[3] = {d[1] * v[2] - d[2] * v[1], d[2] * v[0] - d[0] * v[2],
                           d[0] * v[1] - d[1] * v[0]};
      return std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]) /
             std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    };
    double o[3];
    if (CMathFunc::project_on_sphere_vector(p, v, R, kTol, o)) {
      EXPECT_NEAR(std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]), R, 1e-9) << n;
      EXPECT_NEAR(onLine(o), 0.0, 1e-9) << n;
    }
    if (CMathFunc::project_on_cylinder_vector(p, v, R, 0, kTol, o)) {
      EXPECT_NEAR(std::hypot(o[0], o[1]), R, 1e-9 * std::fmax(1.0, std::fabs(o[2]))) << n;
      EXPECT_NEAR(onLine(o), 0.0, 1e-9 * std::fmax(1.0, std::fabs(o[2]))) << n;
    }
    if (CMathFunc::project_on_cone_vector(p, v, r1, r2, h, kTol, o)) {
      const double scale = std::fmax(1.0, std::fabs(o[2]));
      EXPECT_NEAR(std::hypot(o[0], o[1]), std::fabs(r1 + (r2 - r1) * o[2] / h), 1e-9 * scale) << n;
      EXPECT_NEAR(onLine(o), 0.0, 1e-9 * scale) << n;
    }
    if (CMathFunc::project_on_ellipsoid_vector(p, v, a, c, kTol, o)) {
      EXPECT_NEAR((o[0] * o[0] + o[1] * o[1]) / (a * a) + o[2] * o[2] / (c * c), 1.0, 1e-9) << n;
      EXPECT_NEAR(onLine(o), 0.0, 1e-9) << n;
    }
  }
}

TEST(MathFuncProject, Planes) {
  const double A[3] = {0, 0, 0}, B[3] = {1, 0, 0}, C[3] = {0, 1, 0};
  const double p[3] = {1, 2, 3};
  double out[3];
  ASSERT_TRUE(CMathFunc::project_on_plane_normal(p, A, B, C, kTol, out));
  expectPoint(out, 1, 2, 0);

  // A tilted plane: the result lies on it and the residual is along the normal.
  const double P1[3] = {1, 0, 0}, P2[3] = {0, 2, 0}, P3[3] = {0, 0, 3};  // 6x + 3y + 2z = 6
  const double q[3] = {4, -1, 5};
  ASSERT_TRUE(CMathFunc::project_on_plane_normal(q, P1, P2, P3, kTol, out));
  EXPECT_NEAR(6 * out[0] + 3 * out[1] + 2 * out[2], 6.0, 1e-12);
  const double r[3] = {q[0] - out[0], q[1] - out[1], q[2] - out[2]};
  EXPECT_NEAR(r[0] * 3 - r[1] * 6, 0, 1e-12);  // r parallel to (6, 3, 2)
  EXPECT_NEAR(r[1] * 2 - r[2] * 3, 0, 1e-12);
  EXPECT_FALSE(CMathFunc::project_on_plane_normal(q, P1, P1, P3, kTol, out));

  const double v[3] = {1, 0, 0.01};
  double keep[3] = {9, 9, 9};
  EXPECT_FALSE(CMathFunc::project_on_plane_vector(p, v, A, B, C, kTol, keep));
  expectPoint(keep, 9, 9, 9);
  ASSERT_TRUE(CMathFunc::project_on_plane_vector_for_CuttingPlane(p, v, A, B, C, out));
  expectPoint(out, -299, 2, 0, 1e-9);
  const double steep[3] = {0, 3, -3};
  ASSERT_TRUE(CMathFunc::project_on_plane_vector(p, steep, A, B, C, kTol, out));
  expectPoint(out, 1, 5, 0);
  EXPECT_FALSE(CMathFunc::project_on_plane_vector(p, steep, A, A, C, kTol, out));
}

TEST(MathFuncProject, QuadraticCurves) {
  const double A[3] = {-1, 1, 0}, B[3] = {0, 0, 0}, C[3] = {1, 1, 0};  // y = x^2
  const double dup1[3] = {0, 0, 0}, dup2[3] = {1, 1, 0}, dup3[3] = {1, 5, 0};
  EXPECT_FALSE(CMathFunc::check_quad_curve(dup1, dup2, dup3, kTol));
  EXPECT_TRUE(CMathFunc::check_quad_curve(A, B, C, kTol));

  double out[3];
  const double p[3] = {0.5, 5, 2}, upY[3] = {0, 1, 0};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_vector(A, B, C, p, upY, kTol, out));
  expectPoint(out, 0.5, 0.25, 2);

  // Along the diagonal from (0, 2): y = x + 2 meets y = x^2 at x = 2 and x = -1; nearer -1.
  const double s[3] = {0, 2, 7}, diag[3] = {1, 1, 0};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_vector(A, B, C, s, diag, kTol, out));
  expectPoint(out, -1, 1, 7);
  const double below[3] = {0, -5, 0};
  double keep[3] = {9, 9, 9};
  EXPECT_FALSE(CMathFunc::project_on_quad_curve_vector(A, B, C, below, diag, kTol, keep));
  expectPoint(keep, 9, 9, 9);
  const double none[3] = {0, 0, 0};
  EXPECT_FALSE(CMathFunc::project_on_quad_curve_vector(A, B, C, s, none, kTol, keep));
  EXPECT_FALSE(CMathFunc::project_on_quad_curve_vector(dup1, dup2, dup3, s, diag, kTol, keep));
  // From (3, 5) along (1, 1): y = x + 2 meets y = x^2 at x = 2 and x = -1; (2, 4) is nearer.
  const double off[3] = {3, 5, -4};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_vector(A, B, C, off, diag, kTol, out));
  expectPoint(out, 2, 4, -4);

  // Three collinear points make a straight "parabola": the crossing of two lines.
  const double L1[3] = {0, 0, 0}, L2[3] = {1, 1, 0}, L3[3] = {2, 2, 0};
  const double from[3] = {0, 2, 1}, slant[3] = {1, -1, 0};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_vector(L1, L2, L3, from, slant, kTol, out));
  expectPoint(out, 1, 1, 1);

  // A barely bent curve, y = -1e-9 x^2 + (1 + 2e-9) x: the crossing keeps its digits.
  const double K1[3] = {0, 0, 0}, K2[3] = {1, 1 + 1e-9, 0}, K3[3] = {2, 2, 0};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_vector(K1, K2, K3, from, slant, kTol, out));
  EXPECT_NEAR(out[0] + out[1], 2.0, 1e-12);
  EXPECT_NEAR(out[1], -1e-9 * out[0] * out[0] + (1 + 2e-9) * out[0], 1e-12);

  // Normal projection: the nearest curve point, found on the span of the three points.
  const double n1[3] = {0, 0, 3};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_normal(A, B, C, n1, kTol, out));
  expectPoint(out, 0, 0, 3, 1e-12);
  // (2, 0.5) against y = x^2: the nearest point solves 2x^3 + (1 - 2*0.5)x - 2 = 0, x = 1;
  // its foot lies at the span's end.
  const double n2[3] = {2, 0.5, -1};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_normal(A, B, C, n2, kTol, out));
  EXPECT_NEAR(out[0], 1.0, 1e-9);
  EXPECT_NEAR(out[1], 1.0, 1e-9);
  EXPECT_EQ(out[2], -1.0);
  // A foot inside the span: the search of 101 normals lands within a step of the nearest
  // point, found here by Newton on 4x^3 + 1.2x - 1.6 = 0 (the distance's derivative).
  const double n3[3] = {0.8, 0.2, 0};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_normal(A, B, C, n3, kTol, out));
  double xt = 0.5;
  for (int i = 0; i < 50; ++i) xt -= (4 * xt * xt * xt + 1.2 * xt - 1.6) / (12 * xt * xt + 1.2);
  EXPECT_NEAR(out[1], out[0] * out[0], 1e-12);  // on the curve
  EXPECT_NEAR(out[0], xt, 0.02);
  const double dTrue = std::hypot(xt - n3[0], xt * xt - n3[1]);
  const double dOut = std::hypot(out[0] - n3[0], out[1] - n3[1]);
  EXPECT_GE(dOut, dTrue - 1e-12);
  EXPECT_LT(dOut, dTrue + 1e-3);
  EXPECT_FALSE(CMathFunc::project_on_quad_curve_normal(dup1, dup2, dup3, n3, kTol, out));
  // The same case moved 1 along x: y = (x - 1)^2 = x^2 - 2x + 1 through (0, 1), (1, 0), (2, 1),
  // whose slope 2x - 2 has a linear term; the foot moves with it.
  const double S1[3] = {0, 1, 0}, S2[3] = {1, 0, 0}, S3[3] = {2, 1, 0};
  const double n4[3] = {1.8, 0.2, 0};
  ASSERT_TRUE(CMathFunc::project_on_quad_curve_normal(S1, S2, S3, n4, kTol, out));
  EXPECT_NEAR(out[1], (out[0] - 1) * (out[0] - 1), 1e-12);
  EXPECT_NEAR(out[0], 1 + xt, 0.02);
  const double dShifted = std::hypot(out[0] - n4[0], out[1] - n4[1]);
  EXPECT_GE(dShifted, dTrue - 1e-12);
  EXPECT_LT(dShifted, dTrue + 1e-3);

  // y = x^2 on [1, 2] seen from far below: the normals there have slopes -1/2 to -1/4, and
  // each line through (0, -100) with such a slope passes under the curve (x^2 - m x + 100 = 0
  // has the discriminant m^2 - 400 < 0). No normal reaches the point: refused, out untouched.
  const double F1[3] = {1, 1, 0}, F2[3] = {1.5, 2.25, 0}, F3[3] = {2, 4, 0};
  const double far[3] = {0, -100, 7};
  double untouched[3] = {9, 9, 9};
  EXPECT_FALSE(CMathFunc::project_on_quad_curve_normal(F1, F2, F3, far, kTol, untouched));
  expectPoint(untouched, 9, 9, 9);
}

}  // namespace
