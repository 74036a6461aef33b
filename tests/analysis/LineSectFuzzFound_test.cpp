// Line sections reduced from fuzzing cases.
#include <gtest/gtest.h>

#include <vector>

#include "zyrbase/analysis/LineSect2.h"

// A 1000 x 10 plate lying flat far off (Ixx = 1000 x 10^3 / 12, Iyy = 10 x 1000^3 / 12), listed
// after a line that has no area: one of no thickness from a datum vertex at the origin to the
// plate, or one of no length at the origin. Summed about that line's point, the reduction to the
// centroid cancelled the moments' digits (1e6 off Ixx 83332, 1e7 off 83200; a thin vertical plate
// 1e8 off had Iyy -1).
TEST(LineSectFuzzFound, ALineWithoutAreaListedFirstKeepsTheMomentsOfAFarSection) {
  for (double off : {1e6, 1e7}) {
    for (bool noLength : {false, true}) {
      SCOPED_TRACE(testing::Message() << "off " << off
                                      << (noLength ? ", line of no length" : ", line of no thickness"));
      T_SECTION s;
      s.points = {{0, 0}, {off, off}, {off + 1000, off}};
      T_CURVE first;
      first.point_index = noLength ? std::vector<int>{0, 0} : std::vector<int>{0, 1};
      first.thickness = noLength ? 10 : 0;
      T_CURVE plate;
      plate.point_index = {1, 2};
      plate.thickness = 10;
      s.curves = {first, plate};
      ASSERT_TRUE(AnalyzeSection(s));
      EXPECT_NEAR(s.result.area, 10000, 1e-9 * 10000);
      EXPECT_NEAR(s.result.centroid_x, off + 500, 1e-6);
      EXPECT_NEAR(s.result.centroid_y, off, 1e-6);
      EXPECT_NEAR(s.result.inertia_x, 1e6 / 12, 1e-9 * 1e6 / 12);
      EXPECT_NEAR(s.result.inertia_y, 1e10 / 12, 1e-9 * 1e10 / 12);
      EXPECT_NEAR(s.result.product, 0, 1e-9 * 1e10 / 12);
    }
  }
}
