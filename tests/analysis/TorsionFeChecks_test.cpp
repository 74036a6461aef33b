// The element matrices assembled by the caller (tests/support/TorsionFe) on rectangles of growing
// aspect, against the Saint-Venant series summed here, and the series against the thin-plate
// rule b t^3 / 3 (1 - 0.63 t / b).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TorsionFe.h"

namespace {

const double kPi = std::acos(-1.0);

// J of a b x t rectangle (b >= t): b t^3 / 3 [1 - 192 / pi^5 (t / b) sum over odd n of
// tanh(n pi b / 2t) / n^5].
double saintVenantJ(double b, double t) {
  double sum = 0;
  for (int n = 1; n < 200; n += 2) sum += std::tanh(n * kPi * b / (2 * t)) / std::pow(n, 5);
  return b * t * t * t / 3 * (1 - 192 / std::pow(kPi, 5) * (t / b) * sum);
}

zyrtest::FeMesh rectangleMesh(double b, double t, int perThickness) {
  const int nx = static_cast<int>(std::lround(perThickness * b / t));
  zyrtest::FeMesh m = zyrtest::gridMesh(zyrtest::gridAxis({0, b}, {nx}), zyrtest::gridAxis({0, t}, {perThickness}),
                                        {{0, 0, b, t}}, false);
  m.outer = zyrtest::rectangle(0, 0, b, t);
  return m;
}

}  // namespace

TEST(TorsionFeChecks, RectanglesApproachTheSaintVenantSeries) {
  // The square's 0.1406 a^4 and the 10 x 1 strip near its thin-plate value.
  EXPECT_NEAR(saintVenantJ(1, 1), 0.1406, 5e-5);
  EXPECT_NEAR(saintVenantJ(10, 1), 10.0 / 3 * (1 - 0.063), 1e-3 * saintVenantJ(10, 1));
  for (double b : {1.0, 4.0, 10.0}) {
    SCOPED_TRACE(testing::Message() << b << " x 1");
    const double exact = saintVenantJ(b, 1);
    const double coarse = zyrtest::solveTorsionJ(rectangleMesh(b, 1, 12));
    const double fine = zyrtest::solveTorsionJ(rectangleMesh(b, 1, 24));
    // The stress function of the elements lies below the true one: J rises toward the series.
    EXPECT_LT(coarse, fine);
    EXPECT_LT(fine, exact);
    EXPECT_GT(fine, exact * (1 - 0.003));
    // Never above the polar moment about the centroid.
    EXPECT_LT(fine, (b * b * b + b) / 12);
  }
}
