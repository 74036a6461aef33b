// Circle and arc centres written into one of the points they are found from: the answer is the
// one the same call gives into a separate array, and the circle the points lie on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "zyrbase/math/MathFunc.h"

namespace {

// The triangle (0, 0), (1, 3), (4, 0): the bisector of its base is x = 2, and (2, y) lies as
// far from (0, 0) as from (1, 3) for 4 + y^2 = 1 + (3 - y)^2, y = 1; the radius is sqrt(5).
struct Points {
  double p[3][2] = {{0.0, 0.0}, {1.0, 3.0}, {4.0, 0.0}};
};

struct Answer {
  int result = 0;
  double centre[2] = {0.0, 0.0};
  double values[4] = {0.0, 0.0, 0.0, 0.0};  // radius, start, sweep, rise as the call gives them
};

struct CentreCase {
  std::string name;
  // The call on the points with the centre written to `centre`.
  std::function<void(Points&, double* centre, Answer&)> call;
};

std::vector<CentreCase> centreCases() {
  return {
      {"CircleThroughThreePoints",
       [](Points& q, double* centre, Answer& a) {
         a.result = CMathFunc::mathCircleForm3Point(q.p[0], q.p[1], q.p[2], centre, a.values[0]);
       }},
      {"ArcThroughThreePoints",
       [](Points& q, double* centre, Answer& a) {
         a.result = CMathFunc::mathArcForm3Point(q.p[0], q.p[1], q.p[2], centre, a.values[0], a.values[1],
                                                 a.values[2]);
       }},
      {"ArcWithItsRise",
       [](Points& q, double* centre, Answer& a) {
         a.result = CMathFunc::mathArcForm3Point(q.p[0], q.p[1], q.p[2], centre, a.values[0], a.values[1],
                                                 a.values[2], a.values[3]);
       }},
  };
}

TEST(CentreOutputsDirty, CentreWrittenOverAThroughPoint) {
  for (const CentreCase& c : centreCases()) {
    Points fresh;
    Answer want;
    c.call(fresh, want.centre, want);
    ASSERT_EQ(want.result, 1) << c.name;
    EXPECT_NEAR(want.centre[0], 2.0, 1e-12) << c.name;
    EXPECT_NEAR(want.centre[1], 1.0, 1e-12) << c.name;
    EXPECT_NEAR(want.values[0], std::sqrt(5.0), 1e-12) << c.name;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(c.name + " into point " + std::to_string(k + 1));
      Points q;
      Answer got;
      c.call(q, q.p[k], got);
      EXPECT_EQ(got.result, want.result);
      EXPECT_EQ(q.p[k][0], want.centre[0]);
      EXPECT_EQ(q.p[k][1], want.centre[1]);
      for (int v = 0; v < 4; ++v) EXPECT_EQ(got.values[v], want.values[v]) << "value " << v;
    }
  }
}

// The chord (0, 0) to (2, 0) with the bulge 0.5: half chord 1, h = (1 - 0.25) / 1 = 0.75 to
// the left of the direction from the second point to the first, so the centre is (1, 0.75).
TEST(CentreOutputsDirty, BulgeCentreWrittenOverAChordEnd) {
  for (const double bulge : {0.5, -0.5, 2.0, 0.0}) {
    double chord[2][2] = {{0.0, 0.0}, {2.0, 0.0}};
    double want[2];
    const int answer = CMathFunc::GetCenter_Bulge(chord, bulge, want);
    if (bulge == 0.5) {
      EXPECT_NEAR(want[0], 1.0, 1e-15);
      EXPECT_NEAR(want[1], 0.75, 1e-15);
    }
    for (int k = 0; k < 2; ++k) {
      double q[2][2] = {{0.0, 0.0}, {2.0, 0.0}};
      EXPECT_EQ(CMathFunc::GetCenter_Bulge(q, bulge, q[k]), answer);
      EXPECT_EQ(q[k][0], want[0]) << "bulge " << bulge << " into end " << k;
      EXPECT_EQ(q[k][1], want[1]) << "bulge " << bulge << " into end " << k;
    }
  }
}

}  // namespace
