// CAutoMesh_PlanarArea at every scale and position: planar areas drawn in millimetres, then in
// metres, inches, a thousand times larger, far from the origin and at seed spacings far below
// a millimetre, mesh in every element type on both paths, with every element turned
// counter-clockwise, the element areas adding up to the area worked out by hand and the
// outlines listing the corners only.
//
// The meshes are not compared node for node: a grid of seeds is full of cocircular points and
// the rounding of a scaled or moved position decides which diagonal each square gets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/support/PlanarAreas.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"

using zyrtest::PlanarLines;

namespace {

const double kPi = std::numbers::pi;

// The n chords of a circle of radius r enclose n r^2 sin(2 pi / n) / 2.
double chordArea(double r, int n) { return n * r * r * std::sin(2 * kPi / n) / 2; }

// A drawing at scale 1, drawn scaled by s and moved by (dx, dy).
struct Shape {
  const char* name;
  double size;   // element size and seed spacing at scale 1
  int division;  // segments a line (division method 1) when above 0
  double area;   // the area at scale 1
  std::vector<int> corners;  // corner points of each outline handed back
  std::function<void(PlanarLines&, double s, double dx, double dy)> draw;
};

void polygon(PlanarLines& l, std::vector<std::array<double, 2>> c, double s, double dx, double dy) {
  for (auto& p : c) p = {p[0] * s + dx, p[1] * s + dy};
  zyrtest::addPolygon(l, c);
}

// A circle of two half arcs about the origin.
void circle(PlanarLines& l, double r, double s, double dx, double dy) {
  zyrtest::addArc(l, dx, dy, r * s, 0.0, kPi);
  zyrtest::addArc(l, dx, dy, r * s, kPi, 2 * kPi);
}

std::vector<Shape> shapes() {
  return {
      {"plate 8 x 300, 1 mm seeds", 1.0, 0, 8.0 * 300, {4},
       [](PlanarLines& l, double s, double dx, double dy) {
         polygon(l, {{0, 0}, {300, 0}, {300, 8}, {0, 8}}, s, dx, dy);
       }},
      {"I of plates 400 x 200, flanges 20, web 12", 10.0, 0, 2 * 200.0 * 20 + 360.0 * 12, {12},
       [](PlanarLines& l, double s, double dx, double dy) {
         polygon(l, {{-100, -200}, {100, -200}, {100, -180}, {6, -180}, {6, 180}, {100, 180}, {100, 200}, {-100, 200},
                     {-100, 180}, {-6, 180}, {-6, -180}, {-100, -180}},
                 s, dx, dy);
       }},
      {"box 100 x 60 with a hole 40 x 20", 5.0, 0, 100.0 * 60 - 40.0 * 20, {4, 4},
       [](PlanarLines& l, double s, double dx, double dy) {
         polygon(l, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}, s, dx, dy);
         polygon(l, {{30, 20}, {70, 20}, {70, 40}, {30, 40}}, s, dx, dy);
       }},
      {"disc of radius 50 as 24 chords", 10.0, 12, chordArea(50.0, 24), {24},
       [](PlanarLines& l, double s, double dx, double dy) { circle(l, 50, s, dx, dy); }},
      {"plate 200 x 200 with a hole of radius 40 as 16 chords", 10.0, 8, 200.0 * 200 - chordArea(40.0, 16), {4, 16},
       [](PlanarLines& l, double s, double dx, double dy) {
         polygon(l, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, s, dx, dy);
         circle(l, 40, s, dx, dy);
       }},
  };
}

struct Place {
  double s, dx, dy;
  const char* name;
};
const Place kPlaces[] = {
    {1.0, 0, 0, "millimetres"},         {1e-3, 0, 0, "metres"},           {1 / 25.4, 0, 0, "inches"},
    {1e3, 0, 0, "a thousand times"},    {1.0, 1e4, -1e4, "moved 1e4"},    {1.0, 1e6, 1e6, "moved 1e6"},
    {1e-3, 10, -10, "metres moved 10"}, {1 / 25.4, 400, 400, "inches moved 400"},
    {1e-5, 0, 0, "seeds of 1e-5"},      {1e-4, 1, 1, "seeds of 1e-4 moved 1"},
};

TEST(AutoMeshScaleTest, EveryScaleAndPositionMeshesTheArea) {
  const int modes[][2] = {{2, 2}, {2, 1}, {1, 2}, {1, 1}, {0, 2}, {0, 1}};  // element type, mesher
  for (const Shape& sh : shapes())
    for (const auto& mode : modes)
      for (const Place& p : kPlaces) {
        SCOPED_TRACE(std::string(sh.name) + ", element type " + std::to_string(mode[0]) + ", mesher " +
                     std::to_string(mode[1]) + ", " + p.name);
        PlanarLines lines;
        sh.draw(lines, p.s, p.dx, p.dy);
        AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(mode[0], mode[1], sh.size * p.s);
        if (sh.division > 0) {
          args.MeshSize.nMethod = 1;
          args.MeshSize.nDivision = sh.division;
        }
        CAutoMesh_PlanarArea m;
        CArray<int, int> counts;
        double minSize = 0;
        CArray<double, double&> marks;
        CArray<T_POINT3D, T_POINT3D&> points;
        CArray<CMeshOutline*, CMeshOutline*> outlines;
        ASSERT_EQ(m.AutoMesh_PlanarArea(lines, points, args, 0, 0, counts, minSize, marks, outlines), 0);
        std::vector<int> corners;
        for (int i = 0; i < outlines.GetSize(); ++i) corners.push_back(outlines[i]->GetSize());
        zyrtest::deleteOutlines(outlines);
        EXPECT_EQ(corners, sh.corners);
        // Areas about the first node, back in millimetres, so that the far positions keep
        // their digits in the sum.
        const auto& nodes = m.AllNodes();
        ASSERT_GT(nodes.GetSize(), 0);
        const double ox = nodes[0].x, oy = nodes[0].y;
        double sum = 0.0;
        for (int j = 0; j < m.AllElems().GetSize(); ++j) {
          const T_MESH_ELEM_D& e = m.AllElems()[j];
          const int n = e.nType == 5 ? 3 : 4;
          double a = 0.0;
          for (int k = 0; k < n; ++k) {
            const auto& u = nodes[static_cast<int>(e.aNodes[k])];
            const auto& v = nodes[static_cast<int>(e.aNodes[(k + 1) % n])];
            a += ((u.x - ox) * (v.y - oy) - (v.x - ox) * (u.y - oy)) / (p.s * p.s);
          }
          EXPECT_GT(a / 2, 1e-3 * sh.size * sh.size) << "element " << j;
          sum += a / 2;
        }
        EXPECT_NEAR(sum, sh.area, 1e-9 * sh.area);
      }
}

}  // namespace
