// The planar-area mesher's elements tile their domain: over random star outlines with holes, in
// every element type on both mesher paths, every node lies in the closed domain (within 1e-9 of its
// size), every element turns counter-clockwise, and each point of a jittered sample grid that lies
// inside the outline and outside every hole falls in exactly one element, each point outside in
// none. Sample points nearer an edge of the domain or of an element than 1e-7 of the size are left
// out, so that the count does not hang on a rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/support/PlanarAreas.h"
#include "tests/support/SegmentDistance.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"

using zyrtest::PlanarLines;

namespace {

using Ring = std::vector<std::array<double, 2>>;

double toSegment(const std::array<double, 2>& a, const std::array<double, 2>& b, double x, double y) {
  return zyrtest::DistanceToSegment(a[0], a[1], b[0], b[1], x, y);
}

double toRing(const Ring& r, double x, double y) {
  double d = 1e300;
  for (size_t i = 0; i < r.size(); ++i) d = std::min(d, toSegment(r[i], r[(i + 1) % r.size()], x, y));
  return d;
}

// Even-odd crossing count; only asked of points well away from the ring.
bool inRing(const Ring& r, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
    const auto& a = r[i];
    const auto& b = r[j];
    if ((a[1] > y) != (b[1] > y) && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) in = !in;
  }
  return in;
}

// A star outline about the origin: n corners at random radii between 0.45 and 1 of R.
Ring starOutline(std::mt19937& rng, int n, double R) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Ring r;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * (i + 0.3 * u(rng)) / n;
    const double rad = R * (0.45 + 0.55 * u(rng));
    r.push_back({rad * std::cos(a), rad * std::sin(a)});
  }
  return r;
}

class MeshTilingContainment : public meshtooltest::MessageBoxTest {};

struct TypeCase {
  int elemType, mesher;
};
const TypeCase kTypes[] = {{2, 2}, {2, 1}, {1, 2}, {1, 0}, {0, 2}, {0, 0}};

}  // namespace

TEST_F(MeshTilingContainment, RandomStarOutlinesWithHolesAreTiledInEveryElementType) {
  std::mt19937 rng(20261230);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int meshed = 0;
  for (int it = 0; it < 8; ++it) {
    const double R = 10.0;
    const Ring outer = starOutline(rng, 5 + static_cast<int>(rng() % 10), R);
    // Holes: up to two squares of side 1.5 to 3, each kept where it lies half a unit inside the
    // outline.
    std::vector<Ring> holes;
    const int nHoles = static_cast<int>(rng() % 3);
    for (int h = 0; h < nHoles; ++h) {
      const double s = 1.5 + 1.5 * u(rng);
      const double cx = h == 0 ? -2.5 : 2.5, cy = 4.0 * (u(rng) - 0.5);
      const double t = u(rng) * std::numbers::pi / 2;
      Ring sq;
      for (int k = 0; k < 4; ++k) {
        const double a = t + k * std::numbers::pi / 2;
        sq.push_back({cx + s / std::sqrt(2.0) * std::cos(a), cy + s / std::sqrt(2.0) * std::sin(a)});
      }
      bool clear = true;
      for (const auto& p : sq) clear = clear && inRing(outer, p[0], p[1]) && toRing(outer, p[0], p[1]) > 0.5;
      for (const auto& p : outer) clear = clear && !inRing(sq, p[0], p[1]);
      if (clear) holes.push_back(sq);
    }
    const double size = 1.0 + 1.5 * u(rng);
    for (const TypeCase& c : kTypes) {
      SCOPED_TRACE(testing::Message() << "outline " << it << ", element type " << c.elemType << ", mesher "
                                      << c.mesher << ", size " << size);
      PlanarLines lines;
      zyrtest::addPolygon(lines, outer);
      for (const Ring& h : holes) zyrtest::addPolygon(lines, h);
      CAutoMesh_PlanarArea m;
      CArray<double, double&> marks;
      CArray<T_POINT3D, T_POINT3D&> points;
      CArray<int, int> counts;
      CArray<CMeshOutline*, CMeshOutline*> outlines;
      double minSize = 0;
      const int answer = m.AutoMesh_PlanarArea(lines, points, zyrtest::meshArguments(c.elemType, c.mesher, size), 0,
                                               0, counts, minSize, marks, outlines);
      zyrtest::deleteOutlines(outlines);
      ASSERT_GE(answer, 0);
      ++meshed;
      const auto& nodes = m.AllNodes();
      const auto& elems = m.AllElems();
      ASSERT_GT(elems.GetSize(), 0);
      for (int i = 0; i < nodes.GetSize(); ++i) {
        const double x = nodes[i].x, y = nodes[i].y;
        bool ok = inRing(outer, x, y) || toRing(outer, x, y) <= 1e-9 * R;
        for (const Ring& h : holes) ok = ok && (!inRing(h, x, y) || toRing(h, x, y) <= 1e-9 * R);
        EXPECT_TRUE(ok) << "node " << i << " at (" << x << ", " << y << ") lies outside the domain";
      }
      std::vector<Ring> cells;
      std::vector<std::array<double, 4>> boxes;  // x min, x max, y min, y max of each element
      for (int j = 0; j < elems.GetSize(); ++j) {
        EXPECT_GT(zyrtest::elementArea(nodes, elems[j]), 0.0) << "element " << j;
        const int n = elems[j].nType == 5 ? 3 : 4;
        Ring cell;
        for (int k = 0; k < n; ++k) {
          const auto& p = nodes[static_cast<int>(elems[j].aNodes[k])];
          cell.push_back({p.x, p.y});
        }
        std::array<double, 4> box = {1e300, -1e300, 1e300, -1e300};
        for (const auto& p : cell)
          box = {std::min(box[0], p[0]), std::max(box[1], p[0]), std::min(box[2], p[1]), std::max(box[3], p[1])};
        cells.push_back(cell);
        boxes.push_back(box);
      }
      int wrong = 0;
      std::ostringstream os;
      const int nGrid = 40;
      for (int gy = 0; gy < nGrid; ++gy)
        for (int gx = 0; gx < nGrid; ++gx) {
          const double x = -R + 2 * R * (gx + 0.2 + 0.6 * u(rng)) / nGrid;
          const double y = -R + 2 * R * (gy + 0.2 + 0.6 * u(rng)) / nGrid;
          const double band = 1e-7 * R;
          bool nearEdge = toRing(outer, x, y) < band;
          for (const Ring& h : holes) nearEdge = nearEdge || toRing(h, x, y) < band;
          int covering = 0;
          for (size_t j = 0; j < cells.size() && !nearEdge; ++j) {
            const auto& b = boxes[j];
            if (x < b[0] - band || x > b[1] + band || y < b[2] - band || y > b[3] + band) continue;
            nearEdge = toRing(cells[j], x, y) < band;
            covering += inRing(cells[j], x, y);
          }
          if (nearEdge) continue;
          bool inDomain = inRing(outer, x, y);
          for (const Ring& h : holes) inDomain = inDomain && !inRing(h, x, y);
          if (covering != (inDomain ? 1 : 0) && ++wrong <= 3)
            os << "  (" << x << ", " << y << ") " << (inDomain ? "in" : "out of") << " the domain, in " << covering
               << " elements\n";
        }
      EXPECT_EQ(wrong, 0) << os.str();
    }
  }
  EXPECT_GT(meshed, 40);
}
