// Area between a flat arc and its chord: the segment of a circle over a chord c with a rise h
// is (2/3) c h to within a relative (h / c)^2, the parabolic segment's area.
#include <gtest/gtest.h>

#include "zyrbase/geometry/UserDefType.h"

namespace {

TEST(LineGAreaExamples, FlatArcsKeepTheirSegmentArea) {
  struct Case {
    double chord, rise;
  };
  const Case cases[] = {{1000, 1e-2}, {1000, 1e-4}, {1000, 1e-6}, {1000, 1e-8}, {1, 1e-7}, {20, 1e-5}};
  for (const Case& c : cases) {
    T_LINE_G g;
    g.Set(T_POINT3D(3, 0, 7), T_POINT3D(3 + c.chord, 0, 7), 1, c.rise, 0.0);
    ASSERT_EQ(g.bArc, 1) << c.chord << " " << c.rise;
    const double parabolic = 2.0 / 3.0 * c.chord * c.rise;
    EXPECT_NEAR(g.GetLineArea(), parabolic, 1e-9 * parabolic) << c.chord << " " << c.rise;
    // Run the other way about the opposite normal, the same arc has the same area.
    T_LINE_G r = g;
    r.ReverseDir();
    EXPECT_NEAR(r.GetLineArea(), parabolic, 1e-9 * parabolic) << c.chord << " " << c.rise;
  }
}

}  // namespace
