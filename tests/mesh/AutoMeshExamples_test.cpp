// CAutoMesh_PlanarArea: the corner outlines handed back per closed boundary wire, in their
// order along the wire and in the plane of the first line, and the tolerance of the test for
// a line shorter than the element size.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/support/PlanarAreas.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"

using zyrtest::PlanarLines;

namespace {

using Corners = std::vector<std::array<double, 2>>;

class AutoMeshExamples : public meshtooltest::MessageBoxTest {};

// Position of q in the corner list, or -1.
int cornerIndex(const Corners& corners, double x, double y) {
  for (size_t k = 0; k < corners.size(); ++k)
    if (std::fabs(corners[k][0] - x) < 1e-9 && std::fabs(corners[k][1] - y) < 1e-9) return static_cast<int>(k);
  return -1;
}

}  // namespace

// Each area is drawn with three segments a line. Its single outline holds the wire's first
// node, then every later corner in the wire's (counter-clockwise) order; a first node in the
// middle of a side is kept, so the list then has one point more than the corners.
TEST_F(AutoMeshExamples, TheFirstNodeThenEveryCornerInTheWiresOrder) {
  struct Case {
    const char* what;
    Corners drawn;    // the lines of the area, corner to corner
    Corners corners;  // its corners, counter-clockwise
  } cases[] = {
      {"rectangle", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
      {"rectangle drawn clockwise", {{0, 0}, {0, 5}, {10, 5}, {10, 0}}, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
      {"rectangle drawn from the middle of its bottom side",
       {{5, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}},
       {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
      {"slanted quadrilateral", {{0, 0}, {7, 1}, {8, 6}, {1, 5}}, {{0, 0}, {7, 1}, {8, 6}, {1, 5}}},
      {"L shape", {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}, {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanarLines lines;
    zyrtest::addPolygon(lines, c.drawn, 2.5);
    AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(2, 2, 1.0);
    args.MeshSize.nMethod = 1;
    args.MeshSize.nDivision = 3;
    CAutoMesh_PlanarArea m;
    CArray<int, int> counts;
    CArray<double, double&> marks;
    CArray<T_POINT3D, T_POINT3D&> points;
    CArray<CMeshOutline*, CMeshOutline*> outlines;
    double minSize = 0.0;
    ASSERT_EQ(m.AutoMesh_PlanarArea(lines, points, args, 0, 0, counts, minSize, marks, outlines), 0);
    ASSERT_EQ(outlines.GetSize(), 1);
    const CMeshOutline& o = *outlines[0];
    for (int k = 0; k < o.GetSize(); ++k) EXPECT_EQ(o[k].z, 2.5) << k;

    // Where the wire starts is the domain maker's choice; from there the corners follow
    // counter-clockwise, the start itself not repeated at the end.
    const int first = cornerIndex(c.corners, o[0].x, o[0].y);
    const int n = static_cast<int>(c.corners.size());
    ASSERT_EQ(o.GetSize(), first >= 0 ? n : n + 1) << "from " << o[0].x << ", " << o[0].y;
    int at = first >= 0 ? first : -1;
    if (at < 0) {
      // A start inside a side: the corner after it counter-clockwise is the nearer end of the
      // side that the wire runs along next.
      for (int k = 0; k < n; ++k) {
        const auto& a = c.corners[static_cast<size_t>(k)];
        const auto& b = c.corners[static_cast<size_t>((k + 1) % n)];
        const double cross = (b[0] - a[0]) * (o[0].y - a[1]) - (b[1] - a[1]) * (o[0].x - a[0]);
        const double along = (b[0] - a[0]) * (o[0].x - a[0]) + (b[1] - a[1]) * (o[0].y - a[1]);
        const double length2 = (b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]);
        if (std::fabs(cross) < 1e-9 && along > 0 && along < length2) at = k;
      }
      ASSERT_GE(at, 0) << "the first point lies on no side";
    }
    for (int k = 1; k < o.GetSize(); ++k) {
      at = (at + 1) % n;
      EXPECT_NEAR(o[k].x, c.corners[static_cast<size_t>(at)][0], 1e-9) << k;
      EXPECT_NEAR(o[k].y, c.corners[static_cast<size_t>(at)][1], 1e-9) << k;
    }
    zyrtest::deleteOutlines(outlines);
  }
}

// A hole is a closed boundary wire too: its outline follows the hole's wire, which runs
// clockwise, from the hole's first node.
TEST_F(AutoMeshExamples, AHoleHandsBackItsCornersClockwise) {
  PlanarLines lines;
  zyrtest::addRectangle(lines, 0, 0, 12, 8, -1.0);
  zyrtest::addRectangle(lines, 4, 2, 8, 6, -1.0);
  AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(2, 2, 1.0);
  args.MeshSize.nMethod = 1;
  args.MeshSize.nDivision = 2;
  CAutoMesh_PlanarArea m;
  CArray<int, int> counts;
  CArray<double, double&> marks;
  CArray<T_POINT3D, T_POINT3D&> points;
  CArray<CMeshOutline*, CMeshOutline*> outlines;
  double minSize = 0.0;
  ASSERT_EQ(m.AutoMesh_PlanarArea(lines, points, args, 0, 0, counts, minSize, marks, outlines), 0);
  ASSERT_EQ(counts.GetSize(), 1);  // the inner square is dropped: only the hole remains
  ASSERT_EQ(outlines.GetSize(), 2);
  const Corners outer = {{0, 0}, {12, 0}, {12, 8}, {0, 8}};
  const Corners hole = {{4, 2}, {4, 6}, {8, 6}, {8, 2}};  // clockwise
  for (int w = 0; w < 2; ++w) {
    SCOPED_TRACE(w);
    const CMeshOutline& o = *outlines[w];
    const Corners& corners = w == 0 ? outer : hole;
    ASSERT_EQ(o.GetSize(), 4);
    int at = cornerIndex(corners, o[0].x, o[0].y);
    ASSERT_GE(at, 0);
    for (int k = 0; k < 4; ++k, at = (at + 1) % 4) {
      EXPECT_NEAR(o[k].x, corners[static_cast<size_t>(at)][0], 1e-9) << k;
      EXPECT_NEAR(o[k].y, corners[static_cast<size_t>(at)][1], 1e-9) << k;
      EXPECT_EQ(o[k].z, -1.0) << k;
    }
  }
  zyrtest::deleteOutlines(outlines);
}

// Quadrilaterals only, edges divided by the element size 1: a line counts as shorter than the
// element size only when it falls short by more than 1e-5. The 4 × h rectangle has 4 + 1 + 4 + 1
// boundary segments, an even count, so a run kept at quadrilaterals only answers 0.
TEST_F(AutoMeshExamples, ALineShortOfTheElementSizeByMoreThanTheToleranceChangesTheElementType) {
  struct Case {
    double height;
    int answer;
    double minSize;  // written for answer 1 only
  } cases[] = {
      {1.0, 0, -7.0}, {0.999995, 0, -7.0}, {0.99998, 1, 0.99998}, {0.6, 1, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    PlanarLines lines;
    zyrtest::addRectangle(lines, 0, 0, 4, c.height);
    CAutoMesh_PlanarArea m;
    CArray<int, int> counts;
    CArray<double, double&> marks;
    CArray<T_POINT3D, T_POINT3D&> points;
    CArray<CMeshOutline*, CMeshOutline*> outlines;
    double minSize = -7.0;
    EXPECT_EQ(m.AutoMesh_PlanarArea(lines, points, zyrtest::meshArguments(0, 2, 1.0), 0, 0, counts, minSize, marks,
                                    outlines),
              c.answer);
    zyrtest::deleteOutlines(outlines);
    EXPECT_NEAR(minSize, c.minSize, 1e-12);
    EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), 4.0 * c.height, 1e-9);
  }
}
