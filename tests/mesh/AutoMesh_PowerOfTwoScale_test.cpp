// CAutoMesh_PlanarArea under a change of unit by a power of two. Multiplying every coordinate
// and the element size by 2^k changes no rounding anywhere: every product, quotient, square
// root and comparison of lengths gives the scaled value exactly. The only thing that can tell
// the two drawings apart is a fixed number compared with a length, an area or a squared
// length, so the scaled drawing must give the millimetre mesh scaled, node for node and
// element for element. (Units that are not powers of two round the seed positions
// differently, and the grid of seeds is full of cocircular points whose diagonals that
// rounding decides, so those meshes are compared by their areas in AutoMesh_Scale_test.)
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/PlanarAreas.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"

using zyrtest::PlanarLines;

namespace {

const double kPi = std::numbers::pi;

void polygon(PlanarLines& l, std::vector<std::array<double, 2>> c, double s) {
  for (auto& p : c) p = {p[0] * s, p[1] * s};
  zyrtest::addPolygon(l, c);
}

// A circle of two half arcs.
void circle(PlanarLines& l, double cx, double cy, double r, double s) {
  zyrtest::addArc(l, cx * s, cy * s, r * s, 0.0, kPi);
  zyrtest::addArc(l, cx * s, cy * s, r * s, kPi, 2 * kPi);
}

struct Shape {
  const char* name;
  double size;   // element size in millimetres
  int division;  // segments a line (division method 1) when above 0
  std::function<void(PlanarLines&, double s)> draw;
};

const std::vector<Shape>& shapes() {
  static const std::vector<Shape> all = {
      {"plate 8 x 100, 1 mm seeds", 1.0, 0,
       [](PlanarLines& l, double s) { polygon(l, {{0, 0}, {100, 0}, {100, 8}, {0, 8}}, s); }},
      {"I of plates 400 x 200", 10.0, 0,
       [](PlanarLines& l, double s) {
         polygon(l, {{-100, -200}, {100, -200}, {100, -180}, {6, -180}, {6, 180}, {100, 180}, {100, 200},
                     {-100, 200}, {-100, 180}, {-6, 180}, {-6, -180}, {-100, -180}},
                 s);
       }},
      {"box 100 x 60 with a hole 40 x 20", 5.0, 0,
       [](PlanarLines& l, double s) {
         polygon(l, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}, s);
         polygon(l, {{30, 20}, {70, 20}, {70, 40}, {30, 40}}, s);
       }},
      {"disc of radius 50, 12 segments a half", 10.0, 12, [](PlanarLines& l, double s) { circle(l, 0, 0, 50, s); }},
      {"disc of radius 50 by element size", 7.0, 0, [](PlanarLines& l, double s) { circle(l, 0, 0, 50, s); }},
      {"square 200 with a hole of radius 40 off its middle", 9.0, 0,
       [](PlanarLines& l, double s) {
         polygon(l, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, s);
         circle(l, 10, 5, 40, s);
       }},
      {"triangle", 3.0, 0, [](PlanarLines& l, double s) { polygon(l, {{0, 0}, {100, 0}, {30, 70}}, s); }},
      {"angle 100 x 80 x 10", 4.0, 0,
       [](PlanarLines& l, double s) { polygon(l, {{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 80}, {0, 80}}, s); }},
  };
  return all;
}

struct MeshRun {
  int result = -1;
  double minSize = 0.0;
  std::vector<int> counts, corners;
  CAutoMesh_PlanarArea mesher;
};

void mesh(const Shape& sh, int elemType, int mesherChoice, double s, MeshRun& run) {
  PlanarLines lines;
  sh.draw(lines, s);
  AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(elemType, mesherChoice, sh.size * s);
  if (sh.division > 0) {
    args.MeshSize.nMethod = 1;
    args.MeshSize.nDivision = sh.division;
  }
  CArray<int, int> counts;
  CArray<double, double&> marks;
  CArray<T_POINT3D, T_POINT3D&> points;
  CArray<CMeshOutline*, CMeshOutline*> outlines;
  run.result = run.mesher.AutoMesh_PlanarArea(lines, points, args, 0, 0, counts, run.minSize, marks, outlines);
  for (int i = 0; i < counts.GetSize(); ++i) run.counts.push_back(counts[i]);
  for (int i = 0; i < outlines.GetSize(); ++i) run.corners.push_back(outlines[i]->GetSize());
  zyrtest::deleteOutlines(outlines);
}

TEST(AutoMeshPowerOfTwoScale, TheScaledDrawingGivesTheMillimetreMeshScaled) {
  const int modes[][2] = {{2, 2}, {2, 1}, {1, 2}, {1, 1}, {0, 2}, {0, 1}};  // element type, mesher
  for (const Shape& sh : shapes())
    for (const auto& mode : modes) {
      MeshRun mm;
      mesh(sh, mode[0], mode[1], 1.0, mm);
      ASSERT_GT(mm.mesher.AllElems().GetSize(), 0) << sh.name;
      // 2^-10: about metres; 2^10: about a thousand times larger.
      for (const double s : {std::ldexp(1.0, -10), std::ldexp(1.0, 10)}) {
        SCOPED_TRACE(std::string(sh.name) + ", element type " + std::to_string(mode[0]) + ", mesher " +
                     std::to_string(mode[1]) + ", scale " + std::to_string(s));
        MeshRun run;
        mesh(sh, mode[0], mode[1], s, run);
        EXPECT_EQ(run.result, mm.result);
        EXPECT_EQ(run.minSize, mm.minSize * s);
        EXPECT_EQ(run.counts, mm.counts);
        EXPECT_EQ(run.corners, mm.corners);
        const auto& nodes = run.mesher.AllNodes();
        const auto& nodes0 = mm.mesher.AllNodes();
        ASSERT_EQ(nodes.GetSize(), nodes0.GetSize());
        int moved = 0;
        for (int i = 0; i < nodes.GetSize(); ++i)
          if (nodes[i].x != nodes0[i].x * s || nodes[i].y != nodes0[i].y * s) ++moved;
        EXPECT_EQ(moved, 0) << "nodes not at the scaled millimetre positions";
        const auto& elems = run.mesher.AllElems();
        const auto& elems0 = mm.mesher.AllElems();
        ASSERT_EQ(elems.GetSize(), elems0.GetSize());
        int changed = 0;
        for (int j = 0; j < elems.GetSize(); ++j) {
          bool same = elems[j].nType == elems0[j].nType && elems[j].aNodes.GetSize() == elems0[j].aNodes.GetSize();
          for (int k = 0; same && k < elems[j].aNodes.GetSize(); ++k) same = elems[j].aNodes[k] == elems0[j].aNodes[k];
          if (!same) ++changed;
        }
        EXPECT_EQ(changed, 0) << "elements with other corners";
      }
    }
}

}  // namespace
