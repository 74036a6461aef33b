// CMathFunc: element volumes and the volume centre of a stress block. Results are checked
// against prism, pyramid and tetrahedron formulas worked by hand and the shoelace centroid.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/math/MathFunc.h"

namespace {

using Row = std::array<double, 3>;
using Rows = std::vector<Row>;

const double (*rows(const Rows& r))[3] { return reinterpret_cast<const double(*)[3]>(r.data()); }

// Opens the element rules to the tests.
struct Elements : CMathFunc {
  using CMathFunc::Solid_4;
  using CMathFunc::Solid_6;
  using CMathFunc::Solid_8;
};

TEST(MathFuncVolume, Tetrahedra) {
  const Rows unit = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Rows swapped = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  EXPECT_NEAR(Elements::Solid_4(rows(unit)), 1.0 / 6, 1e-15);
  EXPECT_NEAR(Elements::Solid_4(rows(swapped)), -1.0 / 6, 1e-15);
  EXPECT_NEAR(CMathFunc::mathVolume(4, rows(unit)), 1.0 / 6, 1e-15);
  EXPECT_NEAR(CMathFunc::mathVolume(4, rows(swapped)), -1.0 / 6, 1e-15);
  // Right-angled corner at (1, 2, 3) with legs 3, 3 and 4: 3 * 3 * 4 / 6.
  const Rows corner = {{1, 2, 3}, {4, 2, 3}, {1, 5, 3}, {1, 2, 7}};
  EXPECT_NEAR(CMathFunc::mathVolume(4, rows(corner)), 6, 1e-12);
  // A slanted tetrahedron: base triangle of area 6 at z = 0, apex at height 5: 6 * 5 / 3.
  const Rows slanted = {{0, 0, 0}, {4, 0, 0}, {1, 3, 0}, {7, -2, 5}};
  EXPECT_NEAR(CMathFunc::mathVolume(4, rows(slanted)), 10, 1e-12);
}

// Corners of the box x0..x1, y0..y1, z0..z1 in the element's corner order.
Rows box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
          {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
}

TEST(MathFuncVolume, Hexahedra) {
  EXPECT_NEAR(Elements::Solid_8(rows(box(0, 0, 0, 1, 1, 1))), 1, 1e-12);
  EXPECT_NEAR(CMathFunc::mathVolume(8, rows(box(0, 0, 0, 2, 1, 3))), 6, 1e-12);
  EXPECT_NEAR(CMathFunc::mathVolume(8, rows(box(-1, 5, 2, 3, 6.5, 2.5))), 4 * 1.5 * 0.5, 1e-12);

  // A parallelepiped sheared by (2, 1) over its height of 3 keeps the volume of its 1 x 1 base.
  Rows sheared = box(0, 0, 0, 1, 1, 3);
  for (int k = 4; k < 8; ++k) {
    sheared[k][0] += 2;
    sheared[k][1] += 1;
  }
  EXPECT_NEAR(CMathFunc::mathVolume(8, rows(sheared)), 3, 1e-12);

  // Frustum of a square pyramid, bottom 2 x 2 at z = 0, top 1 x 1 at z = 1:
  // h / 3 (A1 + A2 + sqrt(A1 A2)) = 7 / 3, to the precision of the rule's seven-digit points.
  const Rows frustum = {{0, 0, 0},     {2, 0, 0},     {2, 2, 0},     {0, 2, 0},
                        {0.5, 0.5, 1}, {1.5, 0.5, 1}, {1.5, 1.5, 1}, {0.5, 1.5, 1}};
  const double v = CMathFunc::mathVolume(8, rows(frustum));
  EXPECT_NEAR(v, 7.0 / 3, 1e-7);
  EXPECT_NEAR(v, 2.3333333422, 1e-10);

  // Corners listed with the top face first: the volume changes sign.
  Rows flipped(frustum.begin() + 4, frustum.end());
  flipped.insert(flipped.end(), frustum.begin(), frustum.begin() + 4);
  EXPECT_NEAR(CMathFunc::mathVolume(8, rows(flipped)), -v, 1e-12);
}

TEST(MathFuncVolume, Wedges) {
  // Triangle of area 1/2, height 1; the eight-digit weights give 1.00000002 times the volume.
  const Rows wedge = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
  EXPECT_NEAR(Elements::Solid_6(rows(wedge)), 0.50000001, 1e-14);
  // A prism on the triangle (0,0), (3,0), (0,2) (area 3), height 5.
  const Rows prism = {{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0, 5}, {3, 0, 5}, {0, 2, 5}};
  EXPECT_NEAR(CMathFunc::mathVolume(6, rows(prism)), 15 * 1.00000002, 1e-12);
  // A slanted prism: the top triangle moved sideways by (1, 1) keeps the volume.
  Rows slanted = prism;
  for (int k = 3; k < 6; ++k) {
    slanted[k][0] += 1;
    slanted[k][1] += 1;
  }
  EXPECT_NEAR(CMathFunc::mathVolume(6, rows(slanted)), 15 * 1.00000002, 1e-12);
  // Moved away from the origin, so that no corner's coordinates vanish: the same volume.
  Rows moved = prism;
  for (Row& r : moved) {
    r[0] += 4;
    r[1] -= 3;
    r[2] += 2;
  }
  EXPECT_NEAR(CMathFunc::mathVolume(6, rows(moved)), 15 * 1.00000002, 1e-12);
}

TEST(MathFuncVolume, OtherCornerCountsAreRefused) {
  const Rows eight = box(0, 0, 0, 1, 1, 1);
  for (int n : {0, 3, 5, 7, 9}) {
    zyrtest::AssertRecorder asserts;
    EXPECT_EQ(CMathFunc::mathVolume(n, rows(eight)), 0.0) << n;
    EXPECT_EQ(asserts.count(), 1) << n;
  }
}

// ---- Stress blocks ----

struct Block {
  double volume;
  double centre[3];
  int result;
};

Block stressBlock(const Rows& points, int plane) {
  Block b{9, {9, 9, 9}, 9};
  b.result = CMathFunc::Get_VolmCenter(b.centre, b.volume, static_cast<int>(points.size()),
                                       rows(points), plane);
  return b;
}

void expectBlock(const Block& b, double volume, double cx, double cy, double cz,
                 double tol = 1e-12) {
  EXPECT_EQ(b.result, 1);
  EXPECT_NEAR(b.volume, volume, tol);
  EXPECT_NEAR(b.centre[0], cx, tol);
  EXPECT_NEAR(b.centre[1], cy, tol);
  EXPECT_NEAR(b.centre[2], cz, tol);
}

Rows reversed(const Rows& r) { return Rows(r.rbegin(), r.rend()); }

TEST(MathFuncStressBlock, PrismsAndWedgesOnTheUnitSquare) {
  // Uniform value: a prism, centroid at half its height.
  const Rows uniform = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  expectBlock(stressBlock(uniform, 1), 1, 0.5, 0.5, 0.5);
  expectBlock(stressBlock(reversed(uniform), 1), 1, 0.5, 0.5, 0.5);

  // Value rising linearly with y from 0 to 2: a wedge of volume 1 whose centroid lies at 2/3 of
  // the rise in y and at a third of the top height (integral of v^2 / 2 over the volume).
  const Rows wedge = {{0, 0, 0}, {1, 0, 0}, {1, 1, 2}, {0, 1, 2}};
  expectBlock(stressBlock(wedge, 1), 1, 0.5, 2.0 / 3, 2.0 / 3);
  expectBlock(stressBlock(reversed(wedge), 1), 1, 0.5, 2.0 / 3, 2.0 / 3);

  // The same block in the other two planes: polygon in columns (2, 0) or (0, 2), value in column 1.
  expectBlock(stressBlock({{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}, 2), 1, 0.5, 0.5, 0.5);
  expectBlock(stressBlock({{0, 0, 0}, {1, 0, 0}, {1, 2, 1}, {0, 2, 1}}, 3), 1, 0.5, 2.0 / 3,
              2.0 / 3);
}

TEST(MathFuncStressBlock, AnyLengthUnitStartAndPlaneCode) {
  // The wedge over a square of side s: value 0 along y = 0 rising to 2 along y = s. By hand its
  // volume is s^2, its centroid (s / 2, 2 s / 3) in the plane and 2 / 3 high. The square is
  // listed from each of its corners, in both directions, for sides from thousandths up; a
  // wrongly judged orientation turns the volume's sign.
  const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int columns[3][3] = {{0, 1, 2}, {2, 0, 1}, {0, 2, 1}};  // in-plane x, y; value
  for (double side : {1.0, 0.005, 0.001, 1e3})
    for (int plane = 1; plane <= 3; ++plane)
      for (int start = 0; start < 4; ++start)
        for (bool reverse : {false, true}) {
          Rows block(4);
          for (int k = 0; k < 4; ++k) {
            const int c = reverse ? (start + 4 - k) % 4 : (start + k) % 4;
            Row& r = block[k];
            r[columns[plane - 1][0]] = corners[c][0] * side;
            r[columns[plane - 1][1]] = corners[c][1] * side;
            r[columns[plane - 1][2]] = 2 * corners[c][1];
          }
          SCOPED_TRACE(testing::Message() << "side " << side << " plane " << plane << " start "
                                          << start << (reverse ? " reversed" : ""));
          const Block b = stressBlock(block, plane);
          EXPECT_EQ(b.result, 1);
          EXPECT_NEAR(b.volume, side * side, 1e-12 * side * side);
          EXPECT_NEAR(b.centre[columns[plane - 1][0]], side / 2, 1e-12 * side);
          EXPECT_NEAR(b.centre[columns[plane - 1][1]], 2 * side / 3, 1e-12 * side);
          EXPECT_NEAR(b.centre[columns[plane - 1][2]], 2.0 / 3, 1e-12);
        }
}

TEST(MathFuncStressBlock, TetrahedronAndNonConvexPrism) {
  // Value 6 at one corner of the triangle (0,0), (3,0), (0,3): a tetrahedron of volume
  // area * 6 / 3 = 9 whose centroid is the mean of its four corners.
  const Rows tip = {{0, 0, 0}, {3, 0, 0}, {0, 3, 6}};
  expectBlock(stressBlock(tip, 1), 9, 0.75, 1.5, 1.5);
  expectBlock(stressBlock(reversed(tip), 1), 9, 0.75, 1.5, 1.5);

  // An L-shaped prism of height 2: area 6 (shoelace), centroid of the area by hand:
  // rectangles 4 x 1 at (2, 0.5) and 1 x 2 at (0.5, 2): (8 + 1, 2 + 4) / 6 = (1.5, 1).
  const Rows l = {{0, 0, 2}, {4, 0, 2}, {4, 1, 2}, {1, 1, 2}, {1, 3, 2}, {0, 3, 2}};
  expectBlock(stressBlock(l, 1), 12, 1.5, 1, 1);
  expectBlock(stressBlock(reversed(l), 1), 12, 1.5, 1, 1);
  // Started at the reflex corner the fan covers some area twice over with opposite signs.
  const Rows lFromCorner = {{1, 1, 2}, {1, 3, 2}, {0, 3, 2}, {0, 0, 2}, {4, 0, 2}, {4, 1, 2}};
  expectBlock(stressBlock(lFromCorner, 1), 12, 1.5, 1, 1);
}

TEST(MathFuncStressBlock, OutlinesWithSlitsAndSpikes) {
  // Outlines whose longest edge has the same side on both hands: a 2 x 10 plate with a 1 x 1
  // hole reached along a slit at x = 0.8 (the long sides drawn in pieces, so the slit of 8 is
  // the longest edge), and a 2 x 2 square with a spike out to x = 7 and back. By hand the
  // areas are 20 - 1 = 19 and 4; under a uniform value 1 the volumes equal them, the centroid
  // of the plate is (1, (20 * 5 - 8.5) / 19) and of the square (1, 1), at half the height.
  // Listed either way and from any vertex the volume keeps its sign (a clockwise plate gave
  // -19, a counter-clockwise square -4).
  const Rows plate = {{0.8, 8, 1}, {0.5, 8, 1}, {0.5, 9, 1}, {1.5, 9, 1}, {1.5, 8, 1},
                      {0.8, 8, 1}, {0.8, 0, 1}, {2, 0, 1},   {2, 5, 1},   {2, 10, 1},
                      {0, 10, 1},  {0, 5, 1},   {0, 0, 1},   {0.8, 0, 1}};
  const Rows spike = {{0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {7, 1, 1}, {2, 1, 1}, {2, 2, 1}, {0, 2, 1}};
  struct Case {
    const Rows* outline;
    double volume, cx, cy;
  };
  for (const Case& c : {Case{&plate, 19, 1, 91.5 / 19}, Case{&spike, 4, 1, 1}}) {
    const int n = static_cast<int>(c.outline->size());
    for (int start = 0; start < n; ++start)
      for (bool reverse : {false, true}) {
        Rows block(c.outline->size());
        for (int k = 0; k < n; ++k)
          block[k] = (*c.outline)[reverse ? (start + n - k) % n : (start + k) % n];
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " start " << start
                                        << (reverse ? " reversed" : ""));
        expectBlock(stressBlock(block, 1), c.volume, c.cx, c.cy, 0.5);
      }
  }
}

TEST(MathFuncStressBlock, TriangleWithValuesSummingToZero) {
  // v = 1 + x - 5y over the unit square. The first fan triangle (0,0), (1,0), (1,1) carries the
  // values 1, 2, -3: no volume, but its moments count. Over the square by hand:
  // V = 1 + 1/2 - 5/2 = -1; int x v = 1/2 + 1/3 - 5/4 = -5/12; int y v = 1/2 + 1/4 - 5/3 = -11/12;
  // int v^2 / 2 = (1 + 1/3 + 25/3 + 1 - 5 - 5/2) / 2 = 19/12.
  const Rows square = {{0, 0, 1}, {1, 0, 2}, {1, 1, -3}, {0, 1, -4}};
  expectBlock(stressBlock(square, 1), -1, 5.0 / 12, 11.0 / 12, -19.0 / 12);
}

TEST(MathFuncStressBlock, Refusals) {
  const Block two = stressBlock({{0, 0, 1}, {1, 0, 1}}, 1);
  EXPECT_EQ(two.result, 0);
  EXPECT_EQ(two.volume, 0.0);
  for (double c : two.centre) EXPECT_EQ(c, 0.0);

  // No volume, no centroid.
  const Block flat = stressBlock({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1);
  EXPECT_EQ(flat.result, 0);
  EXPECT_EQ(flat.volume, 0.0);
  for (double c : flat.centre) EXPECT_EQ(c, 0.0);

  // A plane code outside 1 to 3 names no columns.
  for (int plane : {0, 4, -1}) {
    zyrtest::AssertRecorder asserts;
    const Block b = stressBlock({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, plane);
    EXPECT_EQ(b.result, 0) << plane;
    EXPECT_EQ(b.volume, 0.0) << plane;
    for (double c : b.centre) EXPECT_EQ(c, 0.0) << plane;
    EXPECT_EQ(asserts.count(), 1) << plane;
  }
}

}  // namespace
