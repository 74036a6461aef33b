// The planar-area mesher on plates that share a side or part of one, the shared lines drawn
// once and every line given either way: both domains are meshed, the seeds of the shared lines
// are nodes of both meshes at the same places, and each domain's elements add up to its plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/support/PlanarAreas.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"

using zyrtest::PlanarLines;

namespace {

class AutoMeshCoincidentTest : public meshtooltest::MessageBoxTest {};

struct Segment {
  double x0, y0, x1, y1;
};

struct Case {
  const char* what;
  std::vector<Segment> lines;
  std::vector<double> areas;  // of the plates, ascending
  Segment shared;             // the shared stretch
};

// Lines of plates, each shared stretch once and every side split where another plate's corner
// meets it.
const Case kCases[] = {
    {"two plates side by side",
     {{0, 0, 2, 0}, {2, 0, 2, 1}, {2, 1, 0, 1}, {0, 1, 0, 0}, {2, 0, 4, 0}, {4, 0, 4, 1}, {4, 1, 2, 1}},
     {2, 2},
     {2, 0, 2, 1}},
    {"web on a flange",
     {{0, 0, 4, 0}, {4, 0, 4, 1}, {4, 1, 3, 1}, {3, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}, {3, 1, 3, 3}, {3, 3, 1, 3},
      {1, 3, 1, 1}},
     {4, 4},
     {1, 1, 3, 1}},
    {"staggered plates",
     {{0, 0, 2, 0}, {2, 0, 2, 1}, {2, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}, {2, 1, 3, 1}, {3, 1, 3, 2}, {3, 2, 1, 2},
      {1, 2, 1, 1}},
     {2, 2},
     {1, 1, 2, 1}},
    // The square's bottom is part of the plate's bottom; its other sides are shared.
    {"square inside a plate on part of its side",
     {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0}, {2, 0, 2, 1}, {2, 1, 1, 1},
      {1, 1, 1, 0}},
     {1, 15},
     {1, 1, 2, 1}},
};

struct Placement {
  double scale, dx, dy;
  bool reverse;
};

const Placement kPlacements[] = {
    {1.0, 0.0, 0.0, false}, {1.0, 0.0, 0.0, true}, {0.1, 0.0, 0.0, true}, {0.3, 0.0, 0.0, false},
    {1.0, 1000.3, -700.1, true},
};

}  // namespace

TEST_F(AutoMeshCoincidentTest, PlatesSharingASideMeshAsTwoDomainsWithSharedSeeds) {
  for (const Case& c : kCases) {
    for (const Placement& p : kPlacements) {
      SCOPED_TRACE(::testing::Message() << c.what << ", scale " << p.scale << " at (" << p.dx << ", " << p.dy
                                        << ")" << (p.reverse ? " reversed" : ""));
      const auto at = [&](double x, double y) { return std::array<double, 2>{x * p.scale + p.dx, y * p.scale + p.dy}; };
      PlanarLines lines;
      for (size_t k = 0; k < c.lines.size(); ++k) {
        const Segment& s = c.lines[k];
        // Every other line drawn backwards, and with `reverse` the others.
        const bool back = (k % 2 == 1) != p.reverse;
        const auto a = at(back ? s.x1 : s.x0, back ? s.y1 : s.y0), b = at(back ? s.x0 : s.x1, back ? s.y0 : s.y1);
        zyrtest::addLine(lines, a[0], a[1], b[0], b[1]);
      }
      CAutoMesh_PlanarArea m;
      CArray<double, double&> marks;
      CArray<T_POINT3D, T_POINT3D&> points;
      CArray<CMeshOutline*, CMeshOutline*> outlines;
      CArray<int, int> counts;
      double minSize = 0.0;
      const int answer = m.AutoMesh_PlanarArea(lines, points, zyrtest::meshArguments(2, 2, 0.25 * p.scale), 0, 0,
                                               counts, minSize, marks, outlines);
      zyrtest::deleteOutlines(outlines);
      ASSERT_EQ(answer, 0);
      ASSERT_EQ(counts.GetSize(), 2);
      EXPECT_EQ(counts[0] + counts[1], m.AllElems().GetSize());
      // Each domain's elements, in the order of the counts; their corner nodes by domain.
      std::vector<double> areas;
      std::set<std::pair<double, double>> nodesOf[2];
      int first = 0;
      for (int d = 0; d < 2; ++d) {
        double a = 0.0;
        for (int j = first; j < first + counts[d]; ++j) {
          const T_MESH_ELEM_D& e = m.AllElems()[j];
          a += zyrtest::elementArea(m.AllNodes(), e);
          for (int k = 0; k < (e.nType == 5 ? 3 : 4); ++k) {
            const T_MESH_NODE_D& n = m.AllNodes()[static_cast<int>(e.aNodes[k])];
            nodesOf[d].insert({n.x, n.y});
          }
        }
        areas.push_back(a / (p.scale * p.scale));
        first += counts[d];
      }
      std::sort(areas.begin(), areas.end());
      for (size_t d = 0; d < 2; ++d) EXPECT_NEAR(areas[d], c.areas[d], 1e-6 * c.areas[d]);
      // The shared stretch: every node of either mesh on it is a node of the other, and its
      // ends and seeds at the element size are among them.
      const auto s0 = at(c.shared.x0, c.shared.y0), s1 = at(c.shared.x1, c.shared.y1);
      const double len = std::hypot(s1[0] - s0[0], s1[1] - s0[1]);
      const double eps = 1e-9 * (1 + std::fabs(p.dx) + std::fabs(p.dy));
      int onShared[2] = {0, 0};
      for (int d = 0; d < 2; ++d)
        for (const auto& n : nodesOf[d]) {
          const double ux = n.first - s0[0], uy = n.second - s0[1], vx = s1[0] - s0[0], vy = s1[1] - s0[1];
          const double t = (ux * vx + uy * vy) / (len * len);
          const double off = std::fabs(ux * vy - uy * vx) / len;
          if (off > eps || t < -1e-9 || t > 1 + 1e-9) continue;
          ++onShared[d];
          EXPECT_EQ(nodesOf[1 - d].count(n), 1u) << "node (" << n.first << ", " << n.second << ") of domain " << d;
        }
      EXPECT_EQ(onShared[0], onShared[1]);
      EXPECT_GE(onShared[0], 2 + int(std::lround(len / (0.25 * p.scale))) - 1);
    }
  }
}
