// Regular sections where a formula changes branch with a dimension: on both sides of the limit,
// and at the limit itself when the dimension check accepts it, the figures against Green's
// theorem over the section's true outline (arcs of many chords) and against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/section/RolledSectionCheck.h"
#include "tests/support/PolygonIntegrator.h"

namespace {

using rolledtest::calc;
using rolledtest::rel;

constexpr int kChords = 1024;  // per quarter arc

// Rectangle [x0, x1] x [y0, y1] with rounded corners, at this file's chord count.
zyrtest::Ring roundedRect(double x0, double y0, double x1, double y1, double rad) {
  return zyrtest::roundedRectangle(x0, y0, x1, y1, rad, kChords);
}

// The regular outline of a code through the facade: its solid and hole rings, and the low
// corner of its box (where the record's frame has its origin).
struct Drawn {
  std::vector<zyrtest::Ring> solids, holes;
  double xmin = 0, ymin = 0;
};

Drawn drawn(const char* code, std::vector<double> d) {
  d.resize(8, 0.0);
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> out, in;
  double box[6] = {};
  EXPECT_EQ(CZyrBase_Tool::Get_SectionPolygonData(CString(code), d.data(), out, in, box, 0, 0, 0, 1), 1);
  const auto rings = [](const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& polys) {
    std::vector<zyrtest::Ring> list;
    for (int i = 0; i < polys.GetSize(); ++i) {
      zyrtest::Ring r;
      const auto& v = polys[i].arVertex;
      for (int j = 0; j < v.GetSize(); ++j) r.push_back({v[j].dX, v[j].dY});
      list.push_back(r);
    }
    return list;
  };
  Drawn o;
  o.solids = rings(out);
  o.holes = rings(in);
  o.xmin = box[3];
  o.ymin = box[5];
  return o;
}

// The outline's first moment of area beyond the centroidal axis (vertical: the part behind
// y = xmin + Cy, else the part below z = ymin + Cz), the box's cell taken off (a cell of no height
// takes nothing).
double outlineMomentBeyond(const char* code, const double d[6], const ZYR_SECT_STIFFNESS& s, bool vertical) {
  const Drawn o = drawn(code, {d, d + 6});
  const double at = vertical ? o.xmin + s.dCy : o.ymin + s.dCz;
  double q = rolledtest::firstMomentBeyond(o.solids, vertical, at, false);
  for (const zyrtest::Ring& hole : o.holes)
    if (zyrtest::integrate({hole}).area > 0) q -= rolledtest::firstMomentBeyond({hole}, vertical, at, false);
  return q;
}

// A section and the width of material its centroidal axis cuts, given by hand.
struct CutCase {
  const char* code;
  double d[6];
  double cut;
};

}  // namespace

// A cold-formed tube's inside corners are rounded with r - t while the outside radius r passes
// the wall t, and square below it (the check accepts r down to t/2). Below, the flats of flange
// and web both reach into the square between the outside arc and the inside corner; the plastic
// moduli must count it once, as the true outline does, and meet the rounded branch at r = t.
TEST(BranchLimitsCB, PlasticModuliOfWallsThickerThanTheOutsideRadius) {
  const double H = 200, B = 100, t = 6;
  for (double r : {3.0, 3.5, 4.5, 6.0 * (1 - 1e-9), 6.0, 6.0 * (1 + 1e-9), 7.0}) {
    SCOPED_TRACE(testing::Message() << "CB " << H << " x " << B << " x " << t << " r " << r);
    const rolledtest::Calc c = calc("CB", {H, B, t, r});
    ASSERT_EQ(c.result, 1);
    const zyrtest::PlasticProps p = zyrtest::plastic({roundedRect(0, 0, B, H, r)},
                                                     {roundedRect(t, t, B - t, H - t, std::max(r - t, 0.0))});
    EXPECT_LT(rel(c.s.dZpy, p.zp), 1e-5);
    EXPECT_LT(rel(c.s.dZpz, p.zpVert), 1e-5);
  }
  // At r = t/2 by hand: the tube with square corners inside and out, B H^2/4 - (B - 2t)(H - 2t)^2
  // / 4 = 1000000 - 777568 = 222432, less the four spandrels that the outside arcs of radius 3 cut
  // off, each 9 (1 - pi/4) with its centroid 3 (10 - 3 pi) / (12 - 3 pi) from both faces.
  const rolledtest::Calc c = calc("CB", {H, B, t, 3.0});
  const double pi = 4 * std::atan(1.0);
  const double spandrel = 9.0 * (1.0 - pi / 4.0);
  const double spandrelArm = 3.0 * (10.0 - 3.0 * pi) / (12.0 - 3.0 * pi);
  EXPECT_NEAR(c.s.dZpy, 222432.0 - 4.0 * spandrel * (H / 2 - spandrelArm), 1e-6);
  // About the vertical axis: H B^2/4 - (H - 2t)(B - 2t)^2/4 = 500000 - 363968 = 136032.
  EXPECT_NEAR(c.s.dZpz, 136032.0 - 4.0 * spandrel * (B / 2 - spandrelArm), 1e-6);
}

// The same tubes' areas: the wall's centre-line arcs carry a corner's exact area while the inside
// corner is rounded, and below r = t the square inside corner must be counted as the outline
// has it. At r = t/2 by hand: 200 x 100 less 188 x 88, less the four spandrels of radius 3.
TEST(BranchLimitsCB, AreaOfWallsThickerThanTheOutsideRadius) {
  const double H = 200, B = 100, t = 6;
  for (double r : {3.0, 4.5, 6.0 * (1 - 1e-9), 6.0, 6.0 * (1 + 1e-9), 7.0}) {
    SCOPED_TRACE(testing::Message() << "CB " << H << " x " << B << " x " << t << " r " << r);
    const rolledtest::Calc c = calc("CB", {H, B, t, r});
    ASSERT_EQ(c.result, 1);
    const zyrtest::AreaProps p =
        zyrtest::integrate({roundedRect(0, 0, B, H, r)}, {roundedRect(t, t, B - t, H - t, std::max(r - t, 0.0))});
    EXPECT_LT(rel(c.s.dArea, p.area), 1e-6);
    EXPECT_NEAR(c.s.dCy, B / 2, 1e-9);
    EXPECT_NEAR(c.s.dCz, H / 2, 1e-9);
  }
  const double pi = 4 * std::atan(1.0);
  EXPECT_NEAR(calc("CB", {H, B, t, 3.0}).s.dArea, 20000.0 - 188.0 * 88.0 - 4.0 * 9.0 * (1.0 - pi / 4.0), 1e-9);
}

// Qyb is the first moment of the part beyond the horizontal centroidal axis over the width of
// material cut there. While the axis crosses the web (or stem, or vertical leg) that width is the
// web's; a flange heavy enough to draw the centroid into itself is cut across its own width. The
// outline's part below the axis, integrated, over the cut width given by hand.
TEST(BranchLimitsQyb, CentroidInAFlangeIsCutAcrossTheFlange) {
  const CutCase cases[] = {
      {"T", {300, 200, 10, 15}, 10},                // in the stem
      {"T", {100, 300, 10, 60}, 300},               // in the flange
      {"L", {100, 80, 8, 10}, 8},                   // in the vertical leg
      {"L", {100, 300, 10, 60}, 300},               // in the horizontal leg
      {"H", {400, 200, 8, 13, 220, 15}, 8},         // in the web
      {"H", {400, 100, 8, 10, 400, 150}, 400},      // in the bottom flange
      {"H", {400, 400, 8, 150, 100, 10}, 400},      // in the top flange
      {"C", {300, 90, 9, 13, 100, 15}, 9},          // in the web
      {"C", {400, 100, 8, 10, 400, 150}, 400},      // in the bottom flange
      {"C", {300, 300, 10, 100, 60, 10}, 300},      // in the top flange
      {"B", {400, 300, 10, 20, 250, 25}, 20},       // in the webs
      {"B", {300, 300, 10, 10, 0, 120}, 300},       // in the bottom flange
      {"B", {300, 300, 10, 120, 0, 10}, 300},       // in the top flange
      {"B", {400, 300, 10, 200, 0, 0}, 300},        // on the flanges' joint: no web height
  };
  for (const CutCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.code << " " << testing::PrintToString(k.d));
    const rolledtest::Calc c = calc(k.code, {k.d[0], k.d[1], k.d[2], k.d[3], k.d[4], k.d[5]});
    ASSERT_EQ(c.result, 1);
    EXPECT_LT(rel(c.s.dQyb * k.cut, outlineMomentBeyond(k.code, k.d, c.s, false)), 1e-12);
  }
}

// Qzb of the angle and the channel: the flange parts in front of the vertical centroidal axis
// over the flange thicknesses cut there, while the axis lies in front of the web (or vertical
// leg); a web heavy enough to draw the centroid into itself is cut over the full depth, and so
// are a box's webs that touch on its axis of symmetry. The
// outline's part behind the axis, integrated, over the cut width given by hand.
TEST(BranchLimitsQzb, CentroidInTheWebIsCutOverTheDepth) {
  const CutCase cases[] = {
      {"L", {100, 80, 8, 10}, 10},            // in front of the vertical leg
      {"L", {300, 50, 40, 8}, 300},           // in the vertical leg
      {"C", {300, 90, 9, 13, 100, 15}, 28},   // in front of the web
      {"C", {300, 50, 40, 8, 60, 10}, 300},   // in the web
      {"B", {400, 300, 10, 20, 250, 25}, 45},  // across the cell: both flanges
      {"B", {400, 300, 150, 20, 0, 0}, 400},   // webs of half the width meet on the axis
      {"B", {400, 300, 50, 20, 50, 25}, 400},  // set-in webs touching on the axis
  };
  for (const CutCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.code << " " << testing::PrintToString(k.d));
    const rolledtest::Calc c = calc(k.code, {k.d[0], k.d[1], k.d[2], k.d[3], k.d[4], k.d[5]});
    ASSERT_EQ(c.result, 1);
    EXPECT_LT(rel(c.s.dQzb * k.cut, outlineMomentBeyond(k.code, k.d, c.s, true)), 1e-12);
  }
}
