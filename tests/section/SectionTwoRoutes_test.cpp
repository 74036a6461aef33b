// One section by two routes: each regular outline entered as a general polygon section against
// the Green's-theorem integrals of the same outline and, for the straight-sided codes, against
// the closed-form calculator; drawn upright and flipped, in millimetres and in metres. The
// second moments about a reference point off the section against the parallel-axis theorem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/OutlineArea.h"
#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

struct Case {
  const char* code;
  std::vector<double> d;
  bool exact;  // straight-sided: the outline is the calculator's section
};

// Straight-sided codes, and codes with arcs (circles, bends, fillets, tracks) whose drawn
// outline the calculators exceed by the chords' loss.
const Case kCases[] = {
    {"L", {150, 90, 10, 12}, true},
    {"T", {200, 150, 9, 14}, true},
    {"B", {300, 250, 9, 16, 200, 12}, true},
    {"SB", {120, 80}, true},
    {"2L", {100, 75, 8, 10, 12}, true},
    {"2C", {200, 80, 7.5, 11, 10}, true},
    {"OCT", {400, 300, 60, 80, 12}, true},
    {"SOCT", {400, 300, 60, 80}, true},
    {"C", {250, 90, 9, 13, 70, 10}, true},
    {"H", {400, 200, 8, 13, 220, 15}, true},
    {"H", {400, 200, 8, 13, 220, 15, 16, 4}, false},
    {"P", {100, 5}, false},
    {"SR", {80}, false},
    {"CC", {200, 75, 2.3, 3, 20}, false},
    {"URIB", {260, 320, 200, 8, 40}, false},
    {"TRK", {100, 200, 10}, false},
    {"STRK", {100, 200}, false},
    {"HTRK", {150, 100}, false},
    {"CB", {200, 100, 4, 8}, false},
};

struct Drawn {
  Polys out, in;
  std::vector<double> d;
};

Drawn draw(const Case& c, double scale, int flip) {
  Drawn o;
  o.d = c.d;
  for (double& v : o.d) v *= scale;
  o.d.resize(16, 0.0);
  double pos[6];
  EXPECT_EQ(CZyrBase_Tool::Get_SectionPolygonData16(CString(c.code), o.d.data(), o.out, o.in, pos, 0, 0, flip, 0, 0),
            1);
  return o;
}

}  // namespace

TEST(SectionTwoRoutes, GeneralSectionOfEachOutlineMatchesItsIntegralsAndTheCalculator) {
  for (double scale : {1.0, 1e-3})
    for (int flip : {0, 1})
      for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.code << " d0 " << c.d[0] << " scale " << scale << " flip " << flip);
        const Drawn o = draw(c, scale, flip);
        const zyrtest::AreaProps p = zyrtest::outlineIntegrals(o.out, o.in);
        ZYR_SECT_STIFFNESS g;
        ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(o.out, o.in, g, 0, 0, 0), 1);
        EXPECT_LT(rel(g.dArea, p.area), 1e-12);
        EXPECT_LT(rel(g.dIyy, p.ixx), 1e-12);
        EXPECT_LT(rel(g.dIzz, p.iyy), 1e-12);
        EXPECT_NEAR(g.dCy, p.cx - p.xmin, 1e-12 * (p.xmax - p.xmin));
        EXPECT_NEAR(g.dCz, p.cy - p.ymin, 1e-12 * (p.ymax - p.ymin));
        EXPECT_NEAR(g.dCyp + g.dCym, p.xmax - p.xmin, 1e-12 * (p.xmax - p.xmin));
        EXPECT_NEAR(g.dCzp + g.dCzm, p.ymax - p.ymin, 1e-12 * (p.ymax - p.ymin));
        if (!c.exact) continue;
        // Angles and tees are drawn upside down when flipped (the other codes ignore the option):
        // the same area and second moments, the centroid's height measured from the other face.
        const bool upsideDown = flip && (c.code == std::string("L") || c.code == std::string("T") ||
                                         c.code == std::string("2L"));
        ZYR_SECT_STIFFNESS s;
        ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(c.code), o.d.data(), s, CString()), 1);
        EXPECT_LT(rel(g.dArea, s.dArea), 1e-12);
        EXPECT_LT(rel(g.dIyy, s.dIyy), 1e-12);
        EXPECT_LT(rel(g.dIzz, s.dIzz), 1e-12);
        EXPECT_NEAR(g.dCy, s.dCy, 1e-12 * (p.xmax - p.xmin));
        EXPECT_NEAR(upsideDown ? g.dCzp : g.dCz, s.dCz, 1e-12 * (p.ymax - p.ymin));
      }
}

TEST(SectionTwoRoutes, MomentsAboutAPointOffTheSectionAreTheParallelAxisSums) {
  // Reference points on the centroid's lines, at a box corner, beyond every side and far off.
  for (double scale : {1.0, 1e-3})
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << c.code << " d0 " << c.d[0] << " scale " << scale);
      const Drawn o = draw(c, scale, 0);
      ZYR_SECT_STIFFNESS g;
      ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(o.out, o.in, g, 0, 0, 0), 1);
      const double cx = g.dCy, cy = g.dCz;  // the outline's box corner is the origin
      const double w = g.dCyp + g.dCym, h = g.dCzp + g.dCzm;
      const std::pair<double, double> refs[] = {{cx, cy},         {0, 0},          {cx, h},
                                                {-w, 2 * h},      {3 * w, -h / 2}, {cx, -5 * h},
                                                {-1e3 * scale, 7e3 * scale}};
      for (const auto& [rx, ry] : refs) {
        SCOPED_TRACE(testing::Message() << "about (" << rx << ", " << ry << ")");
        ZYR_SECT_STIFFNESS r;
        ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(o.out, o.in, r, 1, rx, ry), 1);
        const double iyy = g.dIyy + g.dArea * (cy - ry) * (cy - ry);
        const double izz = g.dIzz + g.dArea * (cx - rx) * (cx - rx);
        EXPECT_LT(rel(r.dIyy, iyy), 1e-10);
        EXPECT_LT(rel(r.dIzz, izz), 1e-10);
        // Everything but the two second moments still refers to the centroid.
        EXPECT_EQ(r.dArea, g.dArea);
        EXPECT_EQ(r.dCy, g.dCy);
        EXPECT_EQ(r.dCz, g.dCz);
        EXPECT_EQ(r.dCzp, g.dCzp);
        EXPECT_EQ(r.dCym, g.dCym);
      }
    }
}
