// Planar areas of nested outlines meshed end to end: outlines inside outlines two, three and
// four deep, squares or circles, listed outermost first or innermost first, with inner domains
// kept or not. A separate outline inside an area is its hole; kept, it is meshed as a domain of
// its own as well, unless some outline lies two deep (then every inner domain is dropped). The
// elements' areas must add up to the area so meshed, worked here from the outlines themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/support/PlanarAreas.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"

using zyrtest::PlanarLines;

namespace {

class AutoMeshNesting : public meshtooltest::MessageBoxTest {};

// Runs the mesher on the lines; answers the elements' total area (NaN when the run failed).
double meshedArea(PlanarLines& lines, bool keepInner, double size, int elemType = 2, int choice = 2) {
  AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(elemType, choice, size);
  args.nKeepInner = keepInner ? 1 : 0;
  CAutoMesh_PlanarArea mesher;
  CArray<int, int> counts;
  CArray<double, double&> marks;
  CArray<T_POINT3D, T_POINT3D&> points;
  CArray<CMeshOutline*, CMeshOutline*> outlines;
  double minSize = 0.0;
  const int answer = mesher.AutoMesh_PlanarArea(lines, points, args, 0, 0, counts, minSize, marks, outlines);
  zyrtest::deleteOutlines(outlines);
  // 1 and 2: quadrilaterals were asked and the mesh is mixed.
  if (answer < 0) return std::nan("");
  return zyrtest::meshArea(mesher.AllNodes(), mesher.AllElems());
}

// The area a nest of outlines gets meshed: the outermost less the next (its hole), and the
// next again when inner domains are kept and the nest is two deep only.
double expectedArea(const std::vector<double>& areas, bool keepInner) {
  if (areas.size() == 1) return areas[0];
  if (keepInner && areas.size() == 2) return areas[0];
  return areas[0] - areas[1];
}

// The first `depth` circles of the radii about the origin, each of two half arcs; their areas.
std::vector<double> concentricCircles(PlanarLines& lines, const double* radii, size_t depth) {
  std::vector<double> areas;
  for (size_t i = 0; i < depth; ++i) {
    zyrtest::addArc(lines, 0, 0, radii[i], 0, std::numbers::pi);
    zyrtest::addArc(lines, 0, 0, radii[i], std::numbers::pi, 2 * std::numbers::pi);
    areas.push_back(std::numbers::pi * radii[i] * radii[i]);
  }
  return areas;
}

}  // namespace

TEST_F(AutoMeshNesting, NestedSquaresTwoToFourDeep) {
  // Squares of sides 40, 24, 12, 4 about (20, 20), off centre a little so no two share a line
  // of symmetry with the seeds.
  const double sides[] = {40, 24, 12, 4};
  // Triangles and quadrilaterals, from the kit and from the in-house mesher.
  const int kinds[][2] = {{2, 2}, {2, 1}, {0, 0}};
  for (size_t depth = 2; depth <= 4; ++depth) {
    for (const bool innermostFirst : {false, true}) {
      for (const bool keepInner : {false, true}) {
        for (const auto& kind : kinds) {
        SCOPED_TRACE(::testing::Message() << depth << " deep" << (innermostFirst ? ", innermost first" : "")
                                          << (keepInner ? ", inner domains kept" : "") << ", element type "
                                          << kind[0] << ", mesher " << kind[1]);
        PlanarLines lines;
        std::vector<double> areas;
        for (size_t k = 0; k < depth; ++k) {
          const size_t i = innermostFirst ? depth - 1 - k : k;
          const double c = 20.0 + 0.5 * static_cast<double>(i), h = sides[i] / 2;
          zyrtest::addRectangle(lines, c - h, c - h, c + h, c + h);
        }
        for (size_t i = 0; i < depth; ++i) areas.push_back(sides[i] * sides[i]);
        EXPECT_NEAR(meshedArea(lines, keepInner, 4.0, kind[0], kind[1]), expectedArea(areas, keepInner), 1e-9);
        }
      }
    }
  }
}

TEST_F(AutoMeshNesting, NestedCirclesTwoToFourDeep) {
  // Circles of radii 20, 13, 7, 3 about the origin, each of two half arcs; seeded at the
  // element size, the mesh covers the inscribed polygons, within 1e-3 of the circles' areas.
  const double radii[] = {20, 13, 7, 3};
  for (size_t depth = 2; depth <= 4; ++depth) {
    for (const bool keepInner : {false, true}) {
      SCOPED_TRACE(::testing::Message() << depth << " deep" << (keepInner ? ", inner domains kept" : ""));
      PlanarLines lines;
      const std::vector<double> areas = concentricCircles(lines, radii, depth);
      const double want = expectedArea(areas, keepInner);
      EXPECT_NEAR(meshedArea(lines, keepInner, 0.7), want, 1e-3 * want);
    }
  }
}

TEST_F(AutoMeshNesting, IslandsInSeveralHoles) {
  // The square 0..60 with the holes 5..25 and 35..55 (in y 20..40), an island in each and a
  // hole in the second island; beside it the square 100..140 x 0..40 with the hole 110..130 x
  // 10..30 and an island in that (drawn first). The area is each square less its holes.
  PlanarLines lines;
  zyrtest::addRectangle(lines, 115, 15, 125, 25);
  zyrtest::addRectangle(lines, 100, 0, 140, 40);
  zyrtest::addRectangle(lines, 110, 10, 130, 30);
  zyrtest::addRectangle(lines, 0, 0, 60, 60);
  zyrtest::addRectangle(lines, 5, 20, 25, 40);
  zyrtest::addRectangle(lines, 35, 20, 55, 40);
  zyrtest::addRectangle(lines, 10, 25, 20, 35);
  zyrtest::addRectangle(lines, 40, 25, 50, 35);
  zyrtest::addRectangle(lines, 43, 28, 47, 32);
  for (const bool keepInner : {false, true}) {
    SCOPED_TRACE(keepInner ? "inner domains kept" : "inner domains dropped");
    EXPECT_NEAR(meshedArea(lines, keepInner, 2.0), 3600.0 - 2 * 400.0 + 1600.0 - 400.0, 1e-9);
  }
}

TEST_F(AutoMeshNesting, FinelySeededCirclesTwoAndThreeDeep) {
  // Seeded in more than 360 pieces, no corner of a circle is sharper than 179 degrees. Radii 5,
  // 4.9 (a thin ring between them) and 2; the seeds 0.07 apart (449 round the outer circle),
  // the interior at 1.
  const double radii[] = {5, 4.9, 2};
  for (size_t depth = 2; depth <= 3; ++depth) {
    for (const bool keepInner : {false, true}) {
      SCOPED_TRACE(::testing::Message() << depth << " deep" << (keepInner ? ", inner domains kept" : ""));
      PlanarLines lines;
      const std::vector<double> areas = concentricCircles(lines, radii, depth);
      AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(2, 2, 1.0);
      args.MeshSize.dElemSize = 0.07;
      args.nKeepInner = keepInner ? 1 : 0;
      CAutoMesh_PlanarArea mesher;
      CArray<int, int> counts;
      CArray<double, double&> marks;
      CArray<T_POINT3D, T_POINT3D&> points;
      CArray<CMeshOutline*, CMeshOutline*> outlines;
      double minSize = 0.0;
      ASSERT_EQ(mesher.AutoMesh_PlanarArea(lines, points, args, 0, 0, counts, minSize, marks, outlines), 0);
      zyrtest::deleteOutlines(outlines);
      const double want = expectedArea(areas, keepInner);
      EXPECT_NEAR(zyrtest::meshArea(mesher.AllNodes(), mesher.AllElems()), want, 1e-4 * want);
    }
  }
}

TEST_F(AutoMeshNesting, HolesMeetingAtACornerOrAlongASide) {
  // Two squares of 10 inside the square 0..40, meeting at the corner (20, 20), or side by side
  // along x = 20: two holes, or one merged; kept, they are meshed as domains too.
  for (const bool alongASide : {false, true}) {
    for (const bool keepInner : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (alongASide ? "along a side" : "at a corner")
                                        << (keepInner ? ", inner domains kept" : ""));
      PlanarLines lines;
      zyrtest::addRectangle(lines, 0, 0, 40, 40);
      zyrtest::addRectangle(lines, 10, 10, 20, 20);
      if (alongASide) {
        // The shared side is drawn once, by the first square.
        zyrtest::addLine(lines, 20, 10, 30, 10);
        zyrtest::addLine(lines, 30, 10, 30, 20);
        zyrtest::addLine(lines, 30, 20, 20, 20);
      } else {
        zyrtest::addRectangle(lines, 20, 20, 30, 30);
      }
      EXPECT_NEAR(meshedArea(lines, keepInner, 2.0), keepInner ? 1600.0 : 1400.0, 1e-9);
    }
  }
}

TEST_F(AutoMeshNesting, AnOutlineWithANotchNearItsCornerAndASquareInTheNotch) {
  // The right triangle (0, 0), (200, 0), (0, 100) with a channel 0.8 wide cut in along (1, 1)
  // from its long side to near the right angle, a square of 0.2 in the channel, and an outline
  // round both; each side one line, the element size larger than any, so no side is divided.
  // The triangle and the square are holes of the outline.
  const std::vector<std::array<double, 2>> notched = {{0, 0},         {200, 0},       {68.15, 65.92}, {2.783, 0.550},
                                                      {2.217, 1.116}, {67.40, 66.30}, {0, 100}};
  const std::vector<std::array<double, 2>> square = {{3.233, 1.567}, {3.433, 1.567}, {3.433, 1.767}, {3.233, 1.767}};
  const auto area = [](const std::vector<std::array<double, 2>>& r) {
    double a = 0.0;
    for (size_t k = 0; k < r.size(); ++k) a += r[k][0] * r[(k + 1) % r.size()][1] - r[(k + 1) % r.size()][0] * r[k][1];
    return std::fabs(a) / 2.0;
  };
  for (const bool keepInner : {false, true}) {
    SCOPED_TRACE(keepInner ? "inner domains kept" : "inner domains dropped");
    PlanarLines lines;
    zyrtest::addPolygon(lines, notched);
    zyrtest::addPolygon(lines, square);
    zyrtest::addRectangle(lines, -10, -10, 210, 110);
    const double outline = 220.0 * 120.0;
    EXPECT_NEAR(meshedArea(lines, keepInner, 300.0), keepInner ? outline : outline - area(notched) - area(square),
                1e-6);
  }
}

TEST_F(AutoMeshNesting, AnIslandTouchingItsHoleAtACorner) {
  // The square 0..40 with the hole 10..30 and, in it, a triangle island touching the hole at
  // its corner (10, 10), or at the midpoint (20, 10) of its side: one piece with the hole, so
  // the hole less the island and the island are domains of their own, and holes of the square.
  for (const bool atTheSide : {false, true}) {
    for (const bool keepInner : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (atTheSide ? "at a side" : "at a corner")
                                        << (keepInner ? ", inner domains kept" : ""));
      PlanarLines lines;
      zyrtest::addRectangle(lines, 0, 0, 40, 40);
      if (atTheSide) {
        zyrtest::addPolygon(lines, {{10, 10}, {20, 10}, {30, 10}, {30, 30}, {10, 30}});
        zyrtest::addPolygon(lines, {{20, 10}, {25, 20}, {15, 20}});
      } else {
        zyrtest::addRectangle(lines, 10, 10, 30, 30);
        zyrtest::addPolygon(lines, {{10, 10}, {20, 15}, {15, 20}});
      }
      EXPECT_NEAR(meshedArea(lines, keepInner, 2.0), keepInner ? 1600.0 : 1200.0, 1e-9);
    }
  }
}
