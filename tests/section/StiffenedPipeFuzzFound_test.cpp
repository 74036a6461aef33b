// Stiffened pipes whose stiffeners are shorter than the rise of the inner face across their own
// thickness (found by fuzzing the outline at dimensions the check accepts).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using T = CZyrBase_SectTool;
const double kPi = 4.0 * std::atan(1.0);

double farthest(const ZYR_GSEC_POLYGON& poly, double c) {
  double r = 0;
  for (int i = 0; i < poly.arVertex.GetSize(); ++i)
    r = std::max(r, std::hypot(poly.arVertex[i].dX - c, poly.arVertex[i].dY - c));
  return r;
}

}  // namespace

// Such a stiffener fills only the segment its tip line cuts off the inside, so the void stays
// within the inner face and does not cross itself. Its corners were drawn ts/2 off its centre
// line, where the inner face has already curved away: the void reached into the wall, took
// material away instead of adding it, and with thick ones crossed itself. 200 x 10 with one
// stiffener 60 thick and of no depth had a net area of 5814.8, below the plain pipe's 5930.7;
// 201 x 12 with six of no depth and 80.7 thick (the check answering 2) crossed itself, and so
// did 50 x 12 with three 10 thick and 1 deep, whose tips lay on the roots' line.
TEST(StiffenedPipeFuzzFound, ShortStiffenersKeepTheVoidWithinTheInnerFace) {
  struct Case {
    double D, t, h, ts;
    int N;
  };
  const Case cases[] = {
      {200, 10, 0, 60, 1},  {200, 10, 3, 60, 1},    {201, 12, 0, 80.6875, 6}, {600, 12, 2, 100, 4},
      {600, 12, 2, 100, 3}, {600, 12, 0.5, 60, 7}, {600, 12, 3.9, 100, 5},
      {50, 12, 1, 10, 3},  // the tip on the roots' line: Ri 13, roots 12 from the centre
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.D << " " << k.t << " " << k.h << " " << k.ts << " N " << k.N);
    const double dims[8] = {k.D, k.t, k.h, k.ts};
    ASSERT_EQ(CZyrBase_Tool::CheckData_RegularSection("PSTF", dims, k.N, 0), 2);
    const double Ri = k.D / 2 - k.t, a = k.ts / 2;
    ASSERT_GE(Ri - k.h, std::sqrt(Ri * Ri - a * a)) << "a short stiffener";
    ZYR_GSEC_POLYGON outer, inner;
    T::MakePolygon_PSTF(k.D, k.t, k.h, k.ts, k.N, outer, inner);
    const int m = (32 + k.N - 1) / k.N;
    ASSERT_EQ(inner.arVertex.GetSize(), k.N * (m + 3));
    EXPECT_LE(farthest(inner, k.D / 2), Ri * (1 + 1e-12));
    EXPECT_FALSE(zyrtest::crossesItself(inner));
    EXPECT_EQ(zyrtest::runsBackAt(inner), -1);
  }
}

// The areas worked by hand on the 32-gons of the faces (outer radius 100, inner 90): with no
// depth the stiffener adds nothing, 16 sin(pi/16) (100^2 - 90^2); 3 deep it adds the polygon
// between the face's vertices at -22.5 to 22.5 degrees and its tip line 87 from the centre,
// whose corners lie on the inner face at +-sqrt(90^2 - 87^2) = +-23.04 (75.3153).
TEST(StiffenedPipeFuzzFound, ShortStiffenerAreasByHand) {
  const double plain = 16 * std::sin(kPi / 16) * (100.0 * 100 - 90.0 * 90);
  double seg = 0;
  {
    std::vector<std::pair<double, double>> p;
    for (double deg : {-22.5, -11.25, 0.0, 11.25, 22.5})
      p.push_back({90 * std::sin(deg * kPi / 180), 90 * std::cos(deg * kPi / 180)});
    const double x = std::sqrt(90.0 * 90 - 87.0 * 87);
    p.push_back({x, 87});
    p.push_back({-x, 87});
    seg = std::fabs(zyrtest::signedArea(zyrtest::polygonOf(p)));
  }
  EXPECT_NEAR(seg, 75.3153, 1e-4);
  for (auto [h, want] : {std::pair{0.0, plain}, {3.0, plain + seg}}) {
    SCOPED_TRACE(h);
    ZYR_GSEC_POLYGON outer, inner;
    T::MakePolygon_PSTF(200, 10, h, 60, 1, outer, inner);
    EXPECT_NEAR(std::fabs(zyrtest::signedArea(outer)) - std::fabs(zyrtest::signedArea(inner)), want, 1e-9 * want);
  }
  // The corners of the 3 deep stiffener on the inner face, on its tip line.
  ZYR_GSEC_POLYGON outer, inner;
  T::MakePolygon_PSTF(200, 10, 3, 60, 1, outer, inner);
  const double x = std::sqrt(90.0 * 90 - 87.0 * 87);
  EXPECT_NEAR(inner.arVertex[1].dX, 100 - x, 1e-9);
  EXPECT_NEAR(inner.arVertex[1].dY, 187, 1e-9);
  EXPECT_NEAR(inner.arVertex[2].dX, 100 + x, 1e-9);
  EXPECT_NEAR(inner.arVertex[2].dY, 187, 1e-9);
}
