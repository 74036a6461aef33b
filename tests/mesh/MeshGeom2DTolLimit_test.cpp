// The 2D meshing helpers with inputs placed exactly at their limits and one step either side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "zyrbase/mesh/Mesh_Geom2D.h"

namespace {

// segments_cross refuses a pair when the orientation product of the second segment's ends seen
// from the first is below the zero limit (1e-8 times the product of the two squared lengths)
// in size, and accepts one only when the product seen from the second is above it. The
// fixture: P from (0, 0) to (1, 0) and Q straight up through x = 0.5 from y = -1 to y = h. The
// ends of Q are seen from P with the orientations -1 and h, so the first product is exactly
// -h, and the lengths multiply to (1 + h)^2; the ends of P seen from Q give about -(1 + h)^2 / 4,
// far beyond the limit. With h chosen so that h is that limit, the first product lies exactly
// on it: not below it, so the pair crosses; seen the other way round the same product is the
// second one, not above the limit, and the pair does not cross.
TEST(MeshGeom2DTolLimit, SegmentCrossingAtTheOrientationLimit) {
  const double atLimit = 0x1.5798ee96538e2p-27;  // 1.0000000200000004e-08
  const double limit = 1e-8 * ((1.0 + atLimit) * (1.0 + atLimit));
  char shown[2][32];
  std::snprintf(shown[0], sizeof shown[0], "%.17g", atLimit);
  std::snprintf(shown[1], sizeof shown[1], "%.17g", limit);
  ASSERT_STREQ(shown[0], shown[1]) << "the fixture's end must lie exactly on the limit";

  struct Case {
    const char* what;
    double h;
    bool cross, swappedCross;
  } cases[] = {
      {"one step inside the limit", std::nextafter(atLimit, 0.0), false, false},
      {"exactly at the limit", atLimit, true, false},
      {"one step beyond the limit", std::nextafter(atLimit, 1.0), true, true},
  };
  const T_MESH_PAIR p1 = {0.0, 0.0}, p2 = {1.0, 0.0};
  for (const Case& c : cases) {
    const T_MESH_PAIR q1 = {0.5, -1.0}, q2 = {0.5, c.h};
    EXPECT_EQ(segments_cross(p1, p2, q1, q2), c.cross) << c.what;
    EXPECT_EQ(segments_cross(q1, q2, p1, p2), c.swappedCross) << c.what << ", segments swapped";
  }
}

}  // namespace
