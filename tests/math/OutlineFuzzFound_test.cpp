// Outline offsets: cases found by fuzzing non-convex and far-away outlines against mitres worked
// from the edges' own lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "zyrbase/math/MathFunc.h"

namespace {

using Pt = std::array<double, 2>;

// A rectangle far from the origin whose first edge carries a vertex between its ends, stored with
// the rounding of its coordinates: that corner bends by a rounding (some 1e-10), so the two moved
// edge lines cross at a point whose place along them the coordinates' rounding decides, some
// units apart at 1e6 to 1e7. The new vertex belongs on the moved edge, d inside the middle vertex
// (within the rectangle's own rounding), and the rectangle's corners move d along both sides.
TEST(OutlineFuzzFound, VertexOnAStraightEdgeFarFromTheOriginStaysBesideItsPlace) {
  struct Case {
    const char* what;
    std::vector<Pt> outline;  // counter-clockwise, vertex 1 on the edge from vertex 0 to vertex 2
    double d;                 // shrink
  };
  const Case cases[] = {
      {"1 x 0.5 about (1e6, 6e5)",
       {{1000574.7761786844, 600863.83918752463},
        {1000574.1572928632, 600864.12902689946},
        {1000573.8705717061, 600864.26330543368},
        {1000573.6585127516, 600863.81050194451},
        {1000574.5641197299, 600863.38638403546}},
       0.05},
      {"1 x 0.5 about (1e7, 6e6)",
       {{10000604.984625898, 6000542.2751117228},
        {10000605.401478363, 6000542.3348952783},
        {10000605.974497715, 6000542.4170757551},
        {10000605.903515698, 6000542.9120116634},
        {10000604.913643882, 6000542.7700476311}},
       0.05},
      {"10 x 5 about (1e7, 6e6)",
       {{10000003.65267187, 6000827.1281699874},
        {10000006.698784342, 6000833.1564450553},
        {10000008.162640523, 6000836.0534253204},
        {10000003.700012857, 6000838.3084096471},
        {9999999.1900442038, 6000829.383154314}},
       0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Pt> out = c.outline;
    ASSERT_EQ(CMathFunc::mathOffsetOfPolyline(-c.d, 5, reinterpret_cast<double(*)[2]>(out.data()), 0), 1);
    const Pt& a = c.outline[0];
    const Pt& b = c.outline[2];
    const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
    const double ux = (b[0] - a[0]) / len, uy = (b[1] - a[1]) / len;
    // Left of the edge direction: the inside of a counter-clockwise outline.
    const double nx = -uy, ny = ux;
    const Pt& m = c.outline[1];
    EXPECT_NEAR(out[1][0], m[0] + c.d * nx, 1e-6);
    EXPECT_NEAR(out[1][1], m[1] + c.d * ny, 1e-6);
    // The rectangle's corners: d along the first edge's normal and d along its direction.
    EXPECT_NEAR(out[0][0], a[0] + c.d * (nx + ux), 1e-6);
    EXPECT_NEAR(out[0][1], a[1] + c.d * (ny + uy), 1e-6);
    EXPECT_NEAR(out[2][0], b[0] + c.d * (nx - ux), 1e-6);
    EXPECT_NEAR(out[2][1], b[1] + c.d * (ny - uy), 1e-6);
  }
}

// Twice the signed area (shoelace about the first vertex): positive counter-clockwise.
double twiceArea(const std::vector<Pt>& outline) {
  double a = 0.0;
  const Pt& o = outline[0];
  for (size_t i = 0; i < outline.size(); ++i) {
    const Pt& u = outline[i];
    const Pt& v = outline[(i + 1) % outline.size()];
    a += (u[0] - o[0]) * (v[1] - o[1]) - (v[0] - o[0]) * (u[1] - o[1]);
  }
  return a;
}

// L-shaped and stepped outlines whose step edge lies level with the middle of the left side but for
// a few units in the last place, its ends one just below and one just above that level (the left
// side is the first edge in three of them, where the orientation test puts its test point). The
// ray of the point-in-polygon test from a point at that level runs through the step edge, whose
// line the point lies on within the crossing test's band: that crossing was lost, while the step's
// neighbours counted their ends on the sides the crossing test puts them, so the point beside the
// left side inside came out outside and the orientation test answered clockwise for outlines
// listed counter-clockwise (and the other way), so an offset asked to shrink one grew it. Found by
// fuzzing; of 200,000 such outlines 21,816 were read the wrong way round.
TEST(OutlineFuzzFound, StepLevelWithTheFirstEdgesMiddleButForARounding) {
  struct Case {
    const char* what;
    std::vector<Pt> outline;  // a step edge lies about level with the middle of the left side
    Pt inside;                // a point inside beside the left side, level with the step
  };
  const Case cases[] = {
      {"L 66 x 30, counter-clockwise",
       {{0, 30.350116731144389},
        {0, 8.1520338487385597},
        {66.252050179848922, 8.1520338487385597},
        {66.252050179848922, 19.251075289941479},
        {33.126025089924461, 19.251075289941472},
        {33.126025089924461, 30.350116731144389}},
       {0.033, 19.251075289941475}},
      {"L 4.4 x 1.6 at x = 15943, counter-clockwise",
       {{15943.141894390003, 1.6200797902808977},
        {15943.141894390003, 0},
        {15947.589122051466, 0},
        {15947.589122051466, 0.81003989514044872},
        {15945.365508220735, 0.81003989514044894},
        {15945.365508220735, 1.6200797902808977}},
       {15943.144118003833, 0.81003989514044883}},
      {"L 6.2 x 2.2, clockwise",
       {{0, 2.1825924354007871},
        {3.0841640569514381, 2.1825924354007871},
        {3.0841640569514381, 1.0912962177003933},
        {6.1683281139028763, 1.0912962177003938},
        {6.1683281139028763, 0},
        {0, 0}},
       {0.0030841640569514383, 1.0912962177003935}},
      {"stepped sawtooth 0.004 across, counter-clockwise",
       {{-0.00390625, 0},
        {-0.00390625, -0.001953124999999998},
        {-0.001953125, -0.00097656249999999805},
        {0, -0.0009765625},
        {0, 0}},
       {-0.0039, -0.0009765625}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.outline.size());
    const auto* rows = reinterpret_cast<const double(*)[2]>(c.outline.data());
    EXPECT_EQ(CMathFunc::GetRotationType(n, rows), twiceArea(c.outline) > 0.0 ? 1 : 2);
    EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(c.inside.data(), n, rows, 7), 1);
    // Grown by d with the orientation worked out, mitred: the area grows by the perimeter times d
    // plus d^2 times the sum of tan(turn / 2) over the corners (turns taken in the outline's own
    // sense, positive at convex corners), 4 d^2 for right-angled corners.
    const double sense = twiceArea(c.outline) > 0.0 ? 1.0 : -1.0;
    const double d = 1e-3 * std::sqrt(std::fabs(twiceArea(c.outline)));
    double perimeter = 0.0, tanHalfTurns = 0.0;
    for (int i = 0; i < n; ++i) {
      const Pt& a = c.outline[(i + n - 1) % n];
      const Pt& u = c.outline[i];
      const Pt& v = c.outline[(i + 1) % n];
      const double lin = std::hypot(u[0] - a[0], u[1] - a[1]), lout = std::hypot(v[0] - u[0], v[1] - u[1]);
      const double inX = (u[0] - a[0]) / lin, inY = (u[1] - a[1]) / lin;
      const double outX = (v[0] - u[0]) / lout, outY = (v[1] - u[1]) / lout;
      perimeter += lout;
      tanHalfTurns += sense * (inX * outY - inY * outX) / (1.0 + inX * outX + inY * outY);
    }
    std::vector<Pt> grown = c.outline;
    ASSERT_EQ(CMathFunc::mathOffsetOfPolyline(d, n, reinterpret_cast<double(*)[2]>(grown.data()), 0), 1);
    const double area = std::fabs(twiceArea(c.outline)) / 2.0;
    EXPECT_NEAR(std::fabs(twiceArea(grown)) / 2.0, area + perimeter * d + tanHalfTurns * d * d, 1e-9 * area);
  }
}

}  // namespace
