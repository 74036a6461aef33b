// Girders whose outlines ran back on themselves at sound dimensions (found by fuzzing the
// girder outline entry).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/section/PscGirderSupport.h"

using namespace psctest;

namespace {

// A box with the web top 3 high at 4 from the axis under a wing whose underside rises 1 to its
// tip at 6; the top level at 4.5. The cell, 2 wide at 0.5 and 4.2 at 3.5, reaches under the
// wing past the web top: the wall between them is 1/6 wide at the web top's height.
ZYR_GSEC_SHAPE_D cellUnderTheWing(const char* code) {
  return girder(code, {{0, 0.5}, {1, 1}, {4, 3}, {6, 2}, {9, 1}, {11, 3}, {12, 1}, {16, 3}, {21, 0.5}, {22, 4.2},
                       {26, 2}, {29, 0.25}});
}

}  // namespace

// The top takes the feet in the order they lie along it: the foot of the cell's top corner lay
// past the web top's and the ring ran back along the top.
TEST(PscGirderFuzzFound, CellCornerPastTheWebTopKeepsTheTopInOrder) {
  // Right half of the solid: web trapezoid 3 to 4 over 3, the wing's haunch 4 to 6 over 1, the
  // level band 6 wide and 0.5 deep; the cell half 2 to 4.2 (1.75 to 3.95 beside the middle web).
  const double solid = (3 + 4) / 2.0 * 3 + (4 + 6) / 2.0 * 1 + 6 * 0.5;
  const struct {
    const char* code;
    double cellHalf;
  } cases[] = {{"1CEL", (2 + 4.2) / 2 * 3}, {"2CEL", (1.75 + 3.95) / 2 * 3}};
  for (const auto& c : cases) {
    const Outline o = entry(cellUnderTheWing(c.code));
    ASSERT_EQ(o.result, 1) << c.code;
    expectSoundRings(o.out, o.in, c.code);
    EXPECT_NEAR(netArea(o.out, o.in), 2 * (solid - c.cellHalf), 1e-12) << c.code;
  }
}
