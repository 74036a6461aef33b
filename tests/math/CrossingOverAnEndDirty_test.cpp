// The crossing of two 3D segments written over one of their end points: the same answer and
// the same point as into a separate array, whether the crossing lies on both segments or not.
#include <gtest/gtest.h>

#include <string>

#include "zyrbase/math/math_lib.h"

namespace {

struct CrossingCase {
  std::string name;
  double ends[4][3];  // P1, P2 (first segment), P3, P4 (second segment)
  bool meet;          // the crossing of the lines, (2, 0, 0), lies on both segments
};

// The lines are the x axis and the vertical x = 2 in the plane z = 0; they cross at (2, 0, 0).
const CrossingCase kCases[] = {
    {"OnBoth", {{0, 0, 0}, {4, 0, 0}, {2, -1, 0}, {2, 1, 0}}, true},
    {"BeyondTheFirst", {{0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}}, false},
    {"BeyondTheSecond", {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, 3, 0}}, false},
};

TEST(CrossingOverAnEndDirty, SegmentCrossingWrittenOverAnEnd) {
  for (const CrossingCase& c : kCases) {
    double separate[3] = {7.0, 7.0, 7.0};
    const bool want = math_lib::intersect_line_line_3d(c.ends[0], c.ends[1], c.ends[2], c.ends[3], separate);
    EXPECT_EQ(want, c.meet) << c.name;
    EXPECT_EQ(separate[0], 2.0) << c.name;
    EXPECT_EQ(separate[1], 0.0) << c.name;
    EXPECT_EQ(separate[2], 0.0) << c.name;
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(c.name + " into end " + std::to_string(k + 1));
      double q[4][3];
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) q[i][j] = c.ends[i][j];
      EXPECT_EQ(math_lib::intersect_line_line_3d(q[0], q[1], q[2], q[3], q[k]), want);
      for (int j = 0; j < 3; ++j) EXPECT_EQ(q[k][j], separate[j]);
    }
  }
}

}  // namespace
