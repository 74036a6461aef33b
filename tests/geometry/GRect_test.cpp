// GRect.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zyrbase/geometry/GLine3D.h"
#include "zyrbase/geometry/GPoint2D.h"
#include "zyrbase/geometry/GRect.h"

namespace {

// Checks the coordinates one at a time, to within four units in the last place.
void expectPoint(const GPoint3D& p, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
  EXPECT_DOUBLE_EQ(p.z, z);
}

}  // namespace

// The constructor and the five-value Set store the corners as given. The forms taking two points
// or a segment sort x and y separately, so (4, 1) and (0, 3) become x 0 to 4 and y 1 to 3.
TEST(GRect, SettersNormaliseOnlyWhereSaid) {
  const GRect raw(5, 6, 1, 2, 3);
  EXPECT_EQ(raw.x1, 5.0);
  EXPECT_EQ(raw.y2, 2.0);
  GRect r;
  r.Set(9, 9, 1, 1, 0);
  EXPECT_EQ(r.x1, 9.0);  // five-value Set keeps the order given
  GRect s;
  EXPECT_EQ(&s.Set(GPoint3D(4, 1, 2), GPoint3D(0, 3, 6)), &s);
  EXPECT_EQ(s.x1, 0.0);
  EXPECT_EQ(s.y1, 1.0);
  EXPECT_EQ(s.x2, 4.0);
  EXPECT_EQ(s.y2, 3.0);
  // The two heights are averaged: (2 + 6) / 2 = 4.
  EXPECT_EQ(s.z, 4.0);
  GRect t;
  t.Set(GLine3D(GPoint3D(2, 8, 0), GPoint3D(1, 0, 0)));
  EXPECT_EQ(t.x1, 1.0);
  EXPECT_EQ(t.y2, 8.0);
  GRect u;
  u = raw;
  EXPECT_EQ(u.x1, 5.0);
  EXPECT_EQ(u.z, 3.0);
}

// The left operand is put in order before comparing and the right one is taken as it stands, so
// the answer can depend on which side an unordered rectangle is on. The z values 0 and 5e-10 match
// within the tolerance.
TEST(GRect, ComparisonNormalisesThisRectangle) {
  const GRect a(5, 5, 1, 1, 0);
  const GRect b(1, 1, 5, 5, 5e-10);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != GRect(1, 1, 5, 5, 1e-9));  // strict bound on z
  const GRect unordered(5, 5, 1, 1, 0);
  GRect c(1, 1, 5, 5, 0);
  EXPECT_TRUE(c != unordered);  // the argument is not normalised
}

TEST(GRect, ContainmentAndOverlap) {
  GRect r(5, 5, 1, 1, 0);
  // The query ignores z, and it sorts the corners of r itself. The four checks that follow read
  // that lasting change.
  EXPECT_TRUE(r.Contains(GPoint3D(3, 3, 9)));
  EXPECT_EQ(r.x1, 1.0);
  EXPECT_EQ(r.y1, 1.0);
  EXPECT_EQ(r.x2, 5.0);
  EXPECT_EQ(r.y2, 5.0);
  EXPECT_TRUE(r.Contains(GPoint3D(1, 5, 0)));  // corner
  EXPECT_FALSE(r.Contains(GPoint3D(0.999, 3, 0)));
  EXPECT_TRUE(r.Contains(GPoint2D(5, 1)));
  EXPECT_FALSE(r.Contains(GPoint2D(6, 1)));
  EXPECT_TRUE(r.Contains(GRect(4, 4, 2, 2, 0)));  // the argument is normalised too
  EXPECT_TRUE(r.Contains(GRect(1, 1, 5, 5, 0)));
  EXPECT_FALSE(r.Contains(GRect(0, 1, 5, 5, 0)));

  const GRect a(0, 0, 2, 2, 0);
  // Touching counts as overlap, in line with Contains, which accepts points on the border. A gap
  // of 0.001 is enough to separate the rectangles.
  EXPECT_TRUE(a.IsOverlap(GRect(2, 0, 4, 2, 0)));  // shared edge
  EXPECT_TRUE(a.IsOverlap(GRect(2, 2, 3, 3, 0)));  // shared corner
  EXPECT_TRUE(a.IsOverlap(GRect(-1, -1, 3, 3, 0)));
  EXPECT_FALSE(a.IsOverlap(GRect(2.001, 0, 4, 2, 0)));
  EXPECT_FALSE(a.IsOverlap(GRect(0, -3, 2, -0.5, 0)));
}

TEST(GRect, SizesAndMoves) {
  GRect r(1, 2, 4, 8, 0);
  EXPECT_EQ(r.GetWidth(), 3.0);
  EXPECT_EQ(r.GetHeight(), 6.0);
  // The factor is one over 6, here the height and the larger side. The rectangle without extent
  // further down divides by zero and is expected to give infinity.
  EXPECT_DOUBLE_EQ(r.GetScaleFactor(), 1.0 / 6);
  EXPECT_EQ(GRect(4, 8, 1, 2, 0).GetWidth(), 3.0);
  EXPECT_EQ(GRect(3, 3, 3, 3, 0).GetScaleFactor(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(&r.Offset(1, -1), &r);
  EXPECT_EQ(r.x1, 2.0);
  EXPECT_EQ(r.y2, 7.0);
  // The amounts go to left, bottom, right and top in that order: from (2, 1, 5, 7) to (2-1, 1-2,
  // 5+3, 7+4). Deflate with the same amounts undoes it.
  r.Inflate(1, 2, 3, 4);
  EXPECT_EQ(r.x1, 1.0);
  EXPECT_EQ(r.y1, -1.0);
  EXPECT_EQ(r.x2, 8.0);
  EXPECT_EQ(r.y2, 11.0);
  r.Deflate(1, 2, 3, 4);
  EXPECT_EQ(r.x1, 2.0);
  EXPECT_EQ(r.y1, 1.0);
  EXPECT_EQ(r.x2, 5.0);
  EXPECT_EQ(r.y2, 7.0);
}

// Each corner is a point of its own: asking for a second corner leaves the first intact.
TEST(GRect, CornersAndCentreAreIndependentValues) {
  // The four sides have different values, so a corner that mixed up two of them would fail.
  const GRect r(1, 2, 5, 10, 7);
  const GPoint3D& lb = r.GetLeftBottom();
  const GPoint3D& rt = r.GetRightTop();
  expectPoint(lb, 1, 2, 7);
  expectPoint(rt, 5, 10, 7);
  expectPoint(r.GetRightBottom(), 5, 2, 7);
  expectPoint(r.GetLeftTop(), 1, 10, 7);
  // The centre takes its z from the argument and not from the rectangle's 7.
  expectPoint(r.GetCenter(-1), 3, 6, -1);
  // The diagonal from two corners.
  expectPoint(r.GetRightTop() - r.GetLeftBottom(), 4, 8, 0);
  expectPoint((r.GetLeftBottom() + r.GetRightTop()) / 2, 3, 6, 7);
}

TEST(GRect, Format) {
  // The format consumes x1, y1, x2 and y2 in that order, and the z of 5 does not appear.
  EXPECT_STREQ(GRect(1, 2, 3, 4, 5).Format("%g,%g-%g,%g").GetString(), "1,2-3,4");
}
