// math_lib: cases found by randomized runs against second methods (the same figures scaled by a
// power of two, which changes no angle and no turn). Every expected value is worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zyrbase/math/math_lib.h"

// The sign of the angle from a to b is the turn between them, at any scale. Vectors beyond about
// 1e154 overflowed both products of the cross product (inf - inf, NaN), and the angle came out
// positive whichever way b lay: (1e200, 1e200) to (2e200, 1e200) turns clockwise by
// 45 - atan(1/2) degrees, whose tangent is (1 - 1/2) / (1 + 1/2) = 1/3, so -18.4349488229220,
// and it gave +18.43. (-3, 1) to (-1, 3) turns clockwise by acos(6 / 10) = 53.1301023541560.
TEST(MathLibFuzzFound, AngleBetweenFarReachingVectorsKeepsItsSign) {
  struct Case {
    double a[2], b[2], angle;
  };
  for (const Case& c : std::vector<Case>{{{1e200, 1e200}, {2e200, 1e200}, -18.4349488229220},
                                         {{2e200, 1e200}, {1e200, 1e200}, 18.4349488229220},
                                         {{-3e300, 1e300}, {-1e300, 3e300}, -53.1301023541560},
                                         {{-1e300, 3e300}, {-3e300, 1e300}, 53.1301023541560},
                                         {{1, 1}, {2, 1}, -18.4349488229220}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.a[0] << ", " << c.a[1] << ") to (" << c.b[0] << ", " << c.b[1]
                                    << ")");
    EXPECT_NEAR(math_lib::angle_2d(c.a[0], c.a[1], c.b[0], c.b[1]), c.angle, 1e-12);
    EXPECT_NEAR(math_lib::angle_2d(c.a, c.b), c.angle, 1e-12);
    // The same turn seen from a vertex: the vectors run from the origin to the two points.
    const double origin[2] = {0, 0};
    EXPECT_NEAR(math_lib::angle_2d(origin, c.a, c.b), c.angle, 1e-12);
  }
}

// The point test sums the signed angles at P under the three edges, +-360 inside and 0 outside.
// With the signs lost a triangle beyond about 1e154 held points outside it and lost points inside:
// seen from (1e200, 3.05e200), just beyond the long side of (0, 0), (4e200, 0), (0, 4e200), the
// edges turn by +62.7, -178.1 and +115.4 degrees (0 in all) but counted 356.1, and the triangle
// given clockwise lost every point inside it.
TEST(MathLibFuzzFound, FarReachingTriangleHoldsWhatLiesInsideIt) {
  struct Case {
    double p[2];
    bool inside;
  };
  const double k = 1e200;
  for (bool clockwise : {false, true}) {
    const double p1[2] = {0, 0}, p2[2] = {4 * k, 0}, p3[2] = {0, 4 * k};
    const double* second = clockwise ? p3 : p2;
    const double* third = clockwise ? p2 : p3;
    for (const Case& c : std::vector<Case>{{{1 * k, 1 * k}, true},
                                           {{1 * k, 2.5 * k}, true},
                                           {{1 * k, 3.05 * k}, false},
                                           {{1 * k, 3.5 * k}, false},
                                           {{3 * k, 3 * k}, false},
                                           {{-1 * k, 1 * k}, false},
                                           {{5 * k, -1 * k}, false}}) {
      SCOPED_TRACE(testing::Message() << (clockwise ? "clockwise" : "counter-clockwise") << ", P = (" << c.p[0]
                                      << ", " << c.p[1] << ")");
      EXPECT_EQ(math_lib::is_in_triangle_2d(p1, second, third, c.p, 1e-6), c.inside);
    }
  }
}

// A reflection about a line whose ends differ across by less than the zero tolerance: the line
// was taken as vertical or horizontal. The point (0, 100) about the line from (0, 0) to
// (10, 0.001) k lands at (100 sin 2t, -100 cos 2t) k with tan t = 1e-4; at k = 1e-4 (the line
// rising 1e-7) it came out at (0, -100) k, 2e-6 off. Turned a quarter, the same about a nearly
// vertical line.
TEST(MathLibFuzzFound, MirrorAboutANearlyLevelOrUprightLineInSmallUnits) {
  const double c2 = (100 - 1e-6) / (100 + 1e-6), s2 = 2 * 10 * 0.001 / (100 + 1e-6);
  for (const double k : {1.0, 1e-4}) {
    SCOPED_TRACE(testing::Message() << "k " << k);
    const double a[2] = {0, 0};
    const double level[2] = {10 * k, 0.001 * k};
    double p[2] = {0, 100 * k};
    math_lib::mirror_2d(p, a, level);
    EXPECT_NEAR(p[0], 100 * s2 * k, 1e-12 * k);
    EXPECT_NEAR(p[1], -100 * c2 * k, 1e-12 * k);
    const double upright[2] = {-0.001 * k, 10 * k};
    double q[2] = {-100 * k, 0};
    math_lib::mirror_2d(q, a, upright);
    EXPECT_NEAR(q[0], 100 * c2 * k, 1e-12 * k);
    EXPECT_NEAR(q[1], 100 * s2 * k, 1e-12 * k);
  }
}
