// GLine3D set from its own end points: reversing a segment through Set.
#include <gtest/gtest.h>

#include "zyrbase/geometry/GLine3D.h"

namespace {

TEST(GLine3DExamples, SetFromItsOwnEndsReversesTheSegment) {
  struct Case {
    const char* name;
    bool swapEnds;  // Set(p2, p1), else Set(p2, a new point)
  };
  const Case cases[] = {{"ends exchanged", true}, {"old end as the new start", false}};
  for (const Case& c : cases) {
    GLine3D l(GPoint3D(1, 2, 3), GPoint3D(4, 5, 6));
    l.tag1 = 7;
    if (c.swapEnds)
      l.Set(l.p2, l.p1);
    else
      l.Set(l.p2, GPoint3D(-1, -2, -3));
    EXPECT_EQ(l.p1.x, 4.0) << c.name;
    EXPECT_EQ(l.p1.y, 5.0) << c.name;
    EXPECT_EQ(l.p1.z, 6.0) << c.name;
    const double end[3] = {c.swapEnds ? 1.0 : -1.0, c.swapEnds ? 2.0 : -2.0, c.swapEnds ? 3.0 : -3.0};
    EXPECT_EQ(l.p2.x, end[0]) << c.name;
    EXPECT_EQ(l.p2.y, end[1]) << c.name;
    EXPECT_EQ(l.p2.z, end[2]) << c.name;
    EXPECT_TRUE(l.IsValid()) << c.name;
    EXPECT_EQ(l.tag1, 7) << c.name;
  }
}

}  // namespace
