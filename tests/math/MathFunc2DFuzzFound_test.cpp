// CMathFunc 2D functions: cases found by fuzzing against reference classifiers written in the
// test (crossing numbers with exact half-open rules).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "zyrbase/math/MathFunc.h"

namespace {

using Pt = std::array<double, 2>;

int inside(const Pt& p, const std::vector<Pt>& outline) {
  return CMathFunc::mathIsInsidePoint2D(p.data(), static_cast<int>(outline.size()),
                                        reinterpret_cast<const double(*)[2]>(outline.data()), 7);
}

// The ray from the point runs through one vertex exactly and within the zero tolerance of the
// next one, which lies a hair lower. Every point here lies outside (the triangles' points left
// of every vertex), as a ray a little above the point, clear of every vertex, also counts.
TEST(MathFunc2DFuzzFound, RayThroughAVertexBesideOneAHairLowerCountsItOnce) {
  struct Case {
    const char* what;
    std::vector<Pt> outline;
    Pt point;
  };
  const Case cases[] = {
      // A local top made of two vertices 1e-16 apart in y: the ray touches the top and does
      // not enter the triangle.
      {"triangle with a top of two vertices", {{0.5, -1.0}, {0.0, 0.0}, {2.0, -1e-16}}, {-1.0, 0.0}},
      {"the same listed clockwise", {{2.0, -1e-16}, {0.0, 0.0}, {0.5, -1.0}}, {-1.0, 0.0}},
      // The outline comes up through the ray at (1, 0), dips 1e-16 below it and rises again:
      // one crossing there and one at the right edge x = 3, so the point is outside.
      {"pass-through vertex beside a dip",
       {{0.0, -1.0}, {1.0, 0.0}, {2.0, -1e-16}, {3.0, 1.0}, {3.0, -2.0}},
       {0.5, 0.0}},
      // Found by the fuzzer: a triangle whose top edge falls by one unit in the last place.
      {"fuzzer triangle",
       {{1000.3892373415431, -0.91961063052398984},
        {999.00030071569938, 0.024541228522912326},
        {1000.9996983530917, 0.024541228522912288}},
       {998.79999953457013, 0.024541228522912326}},
  };
  for (const Case& c : cases) EXPECT_EQ(inside(c.point, c.outline), 0) << c.what;

  // Points inside the same outlines, level with the vertices, stay inside.
  EXPECT_EQ(inside({1.0, -0.4}, cases[0].outline), 1);
  EXPECT_EQ(inside({2.9, 0.0}, cases[2].outline), 1);
}

// A point on the line of a segment of 1e-6 (or a few), well beyond one end: the unit vectors
// from it to the two ends point the same way but differ by a rounding of their components, which
// is above the on-segment band of so short a segment.
TEST(MathFunc2DFuzzFound, PointFarBeyondAShortSegmentIsNotOnIt) {
  struct Case {
    const char* what;
    double a[2], b[2], p[2];
  };
  const Case cases[] = {
      {"1e-6 segment, point 1 beyond its first end", {0.1, 0.3}, {0.1000006, 0.3000008}, {-0.5, -0.5}},
      {"the same point beyond its second end", {0.1000006, 0.3000008}, {0.1, 0.3}, {-0.5, -0.5}},
      {"fuzzer segment of 5e-6, point 0.06 beyond",
       {-0.124994966881526, -0.12499999999977263},
       {-0.125, -0.125},
       {-0.18764064413309972, -0.12500000282982282}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CMathFunc::mathIsPointOfLine2D(c.a, c.b, c.p, 5), 0) << c.what;
    // A line through the point across the segment's line meets it there, off the segment.
    const double line[2][2] = {{c.p[0], c.p[1]}, {c.p[0] - 1.0, c.p[1] + 1.0}};
    double out[2];
    EXPECT_EQ(CMathFunc::mathLineSegCross2D(line, c.a, c.b, out), 0) << c.what;
    EXPECT_NEAR(out[0], c.p[0], 1e-9) << c.what;
    EXPECT_NEAR(out[1], c.p[1], 1e-9) << c.what;
  }
  // Between the ends of the same short segment, and at its ends, the answers stay.
  const double a[2] = {0.1, 0.3}, b[2] = {0.1000006, 0.3000008}, mid[2] = {0.1000003, 0.3000004};
  EXPECT_EQ(CMathFunc::mathIsPointOfLine2D(a, b, mid, 5), 1);
  EXPECT_EQ(CMathFunc::mathIsPointOfLine2D(a, b, a, 5), 5);
  EXPECT_EQ(CMathFunc::mathIsPointOfLine2D(a, b, b, 5), 5);
}

}  // namespace
