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

}  // namespace
