// Regular-section figures found wrong by fuzzing the calculators against their own outlines,
// each checked against a closed form worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/section/RolledSectionCheck.h"

namespace {

using rolledtest::calc;

// Hollow track 300 deep and 600 long (ends of radius R = 150, straight length Ls = 300). The
// upper half's first moment about the centre line is that of the outer solid track less the
// inner one, each Ls r^2 / 2 + 2 r^3 / 3; the centre line cuts the two round ends, 2 t, and when
// the wall fills the depth (t = R, no inside left) the whole length B as well.
TEST(PlasticFuzzFoundTRK, QybIsCutOverTheMaterialOnTheCentreLine) {
  const double R = 150, Ls = 300;
  const auto upperHalf = [Ls](double r) { return Ls * r * r / 2 + 2 * r * r * r / 3; };
  struct Case {
    double t, cut;
  };
  for (const Case& c : {Case{50, 100}, Case{149, 298}, Case{150, 600}}) {
    const rolledtest::Calc k = calc("TRK", {300, 600, c.t});
    ASSERT_EQ(k.result, 1) << c.t;
    const double q = (upperHalf(R) - upperHalf(R - c.t)) / c.cut;
    EXPECT_NEAR(k.s.dQyb, q, 1e-9 * q) << "t " << c.t;
  }
  // With no inside the hollow track is the solid one.
  EXPECT_NEAR(calc("TRK", {300, 600, 150}).s.dQyb, calc("STRK", {300, 600}).s.dQyb, 1e-9 * 9375);
}

}  // namespace
