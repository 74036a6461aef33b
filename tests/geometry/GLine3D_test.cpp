// GLine3D and CuttingEdge.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/GLine3D.h"

namespace {

// EXPECT_DOUBLE_EQ allows four units in the last place, far tighter than the 1e-9 that GPoint3D's
// own comparison accepts, and a failure names the coordinate that is off.
void expectPoint(const GPoint3D& p, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
  EXPECT_DOUBLE_EQ(p.z, z);
}

}  // namespace

TEST(GLine3D, TagsAndEnds) {
  const GLine3D fresh;
  EXPECT_EQ(fresh.tag1, -1);
  EXPECT_EQ(fresh.tag2, -1);
  expectPoint(fresh.p2, 0, 0, 0);

  GLine3D l(GPoint3D(1, 2, 3), GPoint3D(4, 6, 3));
  EXPECT_EQ(l.tag1, -1);
  l.tag1 = 7;
  l.tag2 = 9;
  // Copying and assigning carry the tags along with the ends, unlike Set, which takes new ends and
  // leaves the tags as they were.
  const GLine3D copy(l);
  EXPECT_EQ(copy.tag1, 7);
  EXPECT_EQ(copy.tag2, 9);
  GLine3D assigned;
  assigned = l;
  EXPECT_EQ(assigned.tag2, 9);
  expectPoint(assigned.p2, 4, 6, 3);

  l.Set(GPoint3D(0, 0, 0), GPoint3D(1, 1, 1));
  EXPECT_EQ(l.tag1, 7);  // Set keeps the tags
  l.Reset();
  expectPoint(l.p1, 0, 0, 0);
  expectPoint(l.p2, 0, 0, 0);

  // Offset moves the segment itself; the answer is a new segment with fresh tags.
  GLine3D m(GPoint3D(1, 1, 1), GPoint3D(2, 2, 2));
  // The tags are set away from -1, so a result that merely copied this segment would show.
  m.tag1 = m.tag2 = 5;
  const GLine3D moved = m.Offset(1, 0, -1);
  expectPoint(m.p1, 2, 1, 0);
  expectPoint(moved.p2, 3, 2, 1);
  EXPECT_EQ(moved.tag1, -1);
  EXPECT_EQ(moved.tag2, -1);
  EXPECT_EQ(m.tag1, 5);
}

TEST(GLine3D, ValidityAndMeasures) {
  // The ends are compared coordinate by coordinate. Each differs by 9e-10, below 1e-9, so they
  // count as one point although they lie about 1.27e-9 apart.
  EXPECT_FALSE(GLine3D(GPoint3D(1, 1, 1), GPoint3D(1 + 9e-10, 1 - 9e-10, 1)).IsValid());
  const GLine3D vertical(GPoint3D(1, 1, 0), GPoint3D(1, 1, 5));
  EXPECT_TRUE(vertical.IsValid());
  // The ends differ in z alone, so the segment has a length in space but none in the XY plane.
  EXPECT_FALSE(vertical.IsValidXY());

  const GLine3D l(GPoint3D(1, 2, 3), GPoint3D(3, -1, 9));
  EXPECT_DOUBLE_EQ(l.GetLength(), 7.0);  // 2, 3, 6
  EXPECT_DOUBLE_EQ(l.GetLengthXY(), std::sqrt(13.0));
  EXPECT_DOUBLE_EQ(l.GetDeltaX(), 2.0);
  // Deltas are sizes without a sign: y goes from 2 to -1, and the answer is 3, not -3.
  EXPECT_DOUBLE_EQ(l.GetDeltaY(), 3.0);
  EXPECT_DOUBLE_EQ(l.GetDeltaZ(), 6.0);
  EXPECT_EQ(l.GetMinX(0.0), 0.0);
  EXPECT_EQ(l.GetMinX(5.0), 1.0);
  EXPECT_EQ(l.GetMinY(5.0), -1.0);
  EXPECT_EQ(l.GetMaxX(0.0), 3.0);
  EXPECT_EQ(l.GetMaxY(10.0), 10.0);
  GPoint3D mid;
  EXPECT_EQ(&l.GetMidPoint(mid), &mid);
  expectPoint(mid, 2, 0.5, 6);
}

TEST(GLine3D, ScalingGivesIndependentResults) {
  const GLine3D a(GPoint3D(1, 0, 0), GPoint3D(0, 2, 0));
  const GLine3D b(GPoint3D(0, 0, 1), GPoint3D(3, 3, 3));
  // Binding a returned value to a const reference keeps it alive to the end of the scope. If the
  // operators handed out one shared object instead, the second scaling would overwrite the first
  // result.
  const GLine3D& twice = a * 2.0;
  const GLine3D& thrice = 3.0 * b;
  expectPoint(twice.p2, 0, 4, 0);
  expectPoint(thrice.p1, 0, 0, 3);
  expectPoint(thrice.p2, 9, 9, 9);
  expectPoint(a.p2, 0, 2, 0);  // operand unchanged
  GLine3D c(b);
  c *= -1;
  expectPoint(c.p2, -3, -3, -3);
  EXPECT_DOUBLE_EQ((a * 2.0).GetLength() + (a * 3.0).GetLength(), 5 * std::sqrt(5.0));
}

TEST(GLine3D, ExtendBoxKeepsEachEndOnItsSide) {
  GLine3D l(GPoint3D(0, 0, 1), GPoint3D(2, 2, 1));
  // The point's x of -1 lies below p1, the lower end in x, so p1 takes it. Its y of 5 lies above
  // p2, the upper end in y, so p2 takes that. The z of 9 is ignored.
  EXPECT_TRUE(l.ExtendBox(GPoint3D(-1, 5, 9)));
  expectPoint(l.p1, -1, 0, 1);
  expectPoint(l.p2, 2, 5, 1);
  // Ends given high to low stay that way.
  GLine3D r(GPoint3D(4, 4, 0), GPoint3D(1, 1, 0));
  // Here p1 is the upper end, so it takes the x of 6, while p2 takes the y of 0.
  r.ExtendBox(GPoint3D(6, 0, 0));
  expectPoint(r.p1, 6, 4, 0);
  expectPoint(r.p2, 1, 0, 0);
  // A point inside changes nothing.
  r.ExtendBox(GPoint3D(3, 2, 0));
  expectPoint(r.p1, 6, 4, 0);
  expectPoint(r.p2, 1, 0, 0);
}

TEST(GLine3D, Format) {
  const GLine3D l(GPoint3D(1, 2, 3), GPoint3D(4, 5, 6));
  EXPECT_STREQ(l.Format("%g %g %g / %g %g %g").GetString(), "1 2 3 / 4 5 6");
  // A format that would read other arguments than the six doubles is reported and gives no text.
  zyrtest::AssertRecorder asserts;
  EXPECT_STREQ(l.Format("%g %g %g %g %g %g %g").GetString(), "");
  EXPECT_STREQ(l.Format("%s").GetString(), "");
  EXPECT_EQ(asserts.count(), 2);
}

TEST(CuttingEdge, ValidWhenTheEndsDiffer) {
  CuttingEdge e;
  EXPECT_FALSE(e.IsValid());
  // A gap of 5e-10 is within the tolerance, so the ends still count as the same point.
  e.p2.Set(0, 0, 5e-10);
  EXPECT_FALSE(e.IsValid());
  e.p2.Set(1, 0, 0);
  EXPECT_TRUE(e.IsValid());
  CuttingEdge f;
  f = e;
  expectPoint(f.p2, 1, 0, 0);
  const CuttingEdge g(e);
  EXPECT_TRUE(g.IsValid());
}
