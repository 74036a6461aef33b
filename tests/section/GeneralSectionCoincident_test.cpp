// General polygon sections made of plates that touch along a whole side or part of one, or at
// a corner: the plates together must have the properties of the one outline they make, worked
// by hand for rectangles, whichever way each plate runs, from any start vertex, on integer and
// non-representable coordinates and far from the origin. The centroidal axes often run along
// the shared sides, so the slicing lines of the second moments lie on the plates' edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/OutlineArea.h"
#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using zyrtest::Ring;

struct Box {
  double x0, y0, x1, y1;
};

struct Placement {
  double scale, dx, dy;
  int start;
  bool reverse;
};

Ring plate(const Box& b, const Placement& p, int k) {
  Ring r = zyrtest::rectangle(b.x0 * p.scale + p.dx, b.y0 * p.scale + p.dy, b.x1 * p.scale + p.dx,
                              b.y1 * p.scale + p.dy);
  // Neighbouring plates start at other corners and alternate their direction.
  std::rotate(r.begin(), r.begin() + (p.start + k) % 4, r.end());
  if (p.reverse != (k % 2 == 1)) std::reverse(r.begin(), r.end());
  return r;
}

// Properties of a union of rectangles that do not overlap, summed by hand: b h, b h^3 / 12 and
// the parallel-axis terms.
struct Hand {
  double area = 0, cx = 0, cy = 0, ixx = 0, iyy = 0, xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
};

Hand byHand(const std::vector<Box>& boxes) {
  Hand h;
  double sx = 0, sy = 0;
  for (const Box& b : boxes) {
    const double a = (b.x1 - b.x0) * (b.y1 - b.y0);
    h.area += a;
    sx += a * (b.x0 + b.x1) / 2;
    sy += a * (b.y0 + b.y1) / 2;
    h.xmin = std::min(h.xmin, b.x0);
    h.xmax = std::max(h.xmax, b.x1);
    h.ymin = std::min(h.ymin, b.y0);
    h.ymax = std::max(h.ymax, b.y1);
  }
  h.cx = sx / h.area;
  h.cy = sy / h.area;
  for (const Box& b : boxes) {
    const double w = b.x1 - b.x0, t = b.y1 - b.y0, mx = (b.x0 + b.x1) / 2 - h.cx, my = (b.y0 + b.y1) / 2 - h.cy;
    h.ixx += w * t * t * t / 12 + w * t * my * my;
    h.iyy += t * w * w * w / 12 + w * t * mx * mx;
  }
  return h;
}

struct Case {
  const char* what;
  std::vector<Box> plates;
};

// Plates of an outline whose properties are known; the centroid of each lies on a shared side
// or on a plate's edge in at least one direction.
const Case kCases[] = {
    {"two plates stacked", {{0, 0, 4, 1}, {0, 1, 4, 2}}},
    {"two plates side by side", {{0, 0, 2, 3}, {2, 0, 4, 3}}},
    {"three plates in a row", {{0, 0, 1, 2}, {1, 0, 2, 2}, {2, 0, 3, 2}}},
    {"T: web on a flange, T-junctions", {{0, 0, 6, 1}, {2.5, 1, 3.5, 7}}},
    {"I: flanges on a web", {{0, 0, 6, 1}, {2.5, 1, 3.5, 5}, {0, 5, 6, 6}}},
    {"L: side shared in part", {{0, 0, 4, 1}, {0, 1, 1, 4}}},
    {"staggered plates", {{0, 0, 2, 1}, {1, 1, 3, 2}}},
    {"plates meeting at a corner", {{0, 0, 1, 1}, {1, 1, 2, 2}}},
    {"box of four plates", {{0, 0, 4, 1}, {0, 3, 4, 4}, {0, 1, 1, 3}, {3, 1, 4, 3}}},
};

const Placement kPlacements[] = {
    {1.0, 0.0, 0.0, 0, false}, {1.0, 0.0, 0.0, 1, true},     {1.0, 0.0, 0.0, 3, false},
    {0.1, 0.0, 0.0, 2, false}, {0.3, 0.0, 0.0, 1, true},     {100.0, 0.0, 0.0, 0, true},
    {0.1, 1000.3, -700.1, 1, false}, {100.0, 1e5, 2e5, 3, true},
};

}  // namespace

TEST(GeneralSectionCoincident, TouchingPlatesHaveTheOutlinesProperties) {
  for (const Case& c : kCases) {
    for (const Placement& p : kPlacements) {
      SCOPED_TRACE(::testing::Message() << c.what << ", scale " << p.scale << " at (" << p.dx << ", " << p.dy
                                        << "), starts " << p.start << (p.reverse ? " reversed" : ""));
      std::vector<Ring> rings;
      for (size_t k = 0; k < c.plates.size(); ++k) rings.push_back(plate(c.plates[k], p, int(k)));
      Polys out = zyrtest::polygonsOf(rings), in;
      ZYR_SECT_STIFFNESS s;
      ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, in, s, 0, 0.0, 0.0), 1);
      const Hand h = byHand(c.plates);
      const double s2 = p.scale * p.scale, s4 = s2 * s2;
      EXPECT_NEAR(s.dArea / s2, h.area, 1e-9 * h.area);
      EXPECT_NEAR(s.dCy / p.scale, h.cx - h.xmin, 1e-9 * (h.xmax - h.xmin));
      EXPECT_NEAR(s.dCz / p.scale, h.cy - h.ymin, 1e-9 * (h.ymax - h.ymin));
      EXPECT_NEAR(s.dIyy / s4, h.ixx, 1e-8 * h.ixx);
      EXPECT_NEAR(s.dIzz / s4, h.iyy, 1e-8 * h.iyy);
      EXPECT_NEAR(s.dCyp / p.scale, h.xmax - h.cx, 1e-9 * (h.xmax - h.xmin));
      EXPECT_NEAR(s.dCzp / p.scale, h.ymax - h.cy, 1e-9 * (h.ymax - h.ymin));

      // About the corner of a plate, which lies on the other plates' sides: the slicing lines
      // run along edges of every plate.
      const Box& b = c.plates.back();
      const double rx = b.x0 * p.scale + p.dx, ry = b.y0 * p.scale + p.dy;
      ZYR_SECT_STIFFNESS at;
      ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, in, at, 1, rx, ry), 1);
      const double ex = b.x0 - h.cx, ey = b.y0 - h.cy;
      EXPECT_NEAR(at.dIyy / s4, h.ixx + h.area * ey * ey, 1e-8 * (h.ixx + h.area * ey * ey));
      EXPECT_NEAR(at.dIzz / s4, h.iyy + h.area * ex * ex, 1e-8 * (h.iyy + h.area * ex * ex));
    }
  }
}
