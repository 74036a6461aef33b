// Regular sections whose dimensions meet a rule of the dimension check with equality (a wall
// of half the width, webs set at their own thickness, chamfers that meet, a gap of 0): the
// check accepts them, so the calculator must compute them, with finite figures that agree with
// Green's theorem over the outline drawn for the same dimensions (straight-sided outlines to
// rounding, round ones to the chords of 576 per circle). Sections whose plastic axis falls
// exactly on a plate face, and the compression block whose neutral axis or extreme fibre lies
// exactly on a polygon edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/section/RolledSectionCheck.h"
#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

struct TieCase {
  const char* label;
  const char* code;
  std::vector<double> dims;
  double tol;  // relative agreement with the outline (chords of curved outlines)
  bool exactPlastic = true;  // false where the plastic moduli come from a plate model
};

}  // namespace

TEST(SectionTolLimit, DimensionsAtACheckRuleAreComputedAndAgreeWithTheOutline) {
  const std::vector<TieCase> cases = {
      {"tee whose flange is as wide as its stem", "T", {300, 10, 10, 15}, 1e-9},
      {"box whose webs fill its width", "B", {400, 20, 10, 20}, 1e-9},
      {"box whose flanges fill its depth", "B", {40, 300, 10, 20}, 1e-9},
      {"box with webs set at their thickness", "B", {400, 300, 10, 20, 10, 25}, 1e-9},
      {"box with webs set at the outside", "B", {400, 300, 10, 20, 290, 25}, 1e-9},
      {"pipe of a wall of half its diameter", "P", {100, 50}, 2e-3},
      {"angles back to back without a gap", "2L", {100, 80, 8, 10, 0}, 1e-9},
      {"channels back to back without a gap", "2C", {300, 90, 9, 13, 0}, 1e-9},
      {"solid octagon whose chamfers meet", "SOCT", {300, 200, 100, 150}, 1e-9},
      {"hollow octagon of a wall of half its width", "OCT", {300, 200, 40, 60, 100}, 1e-9, false},
      {"track of no straight part", "TRK", {100, 100, 10}, 2e-3},
      {"track of a wall of half its depth", "TRK", {100, 200, 50}, 2e-3},
      {"solid track of no straight part", "STRK", {100, 100}, 2e-3},
      {"half track of no straight part", "HTRK", {100, 50}, 2e-3},
  };
  for (const TieCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<double> d = c.dims;
    d.resize(16, 0.0);
    const int check = CZyrBase_Tool::CheckData_RegularSection(CString(c.code), d.data(), 0, 0);
    EXPECT_GE(check, 1) << c.code;
    ZYR_SECT_STIFFNESS s;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(c.code), d.data(), s, CString()), 1) << c.code;
    const double* f = &s.dArea;
    for (int i = 0; i < 39; ++i) EXPECT_TRUE(std::isfinite(f[i])) << "field " << i << " = " << f[i];
    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> out, in;
    double box[6] = {};
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData(CString(c.code), d.data(), out, in, box, 0, 0, 0, 8), 1);
    const zyrtest::AreaProps p = zyrtest::outlineIntegrals(out, in);
    rolledtest::expectMatchesOutline(s, p, c.tol);
    std::vector<zyrtest::Ring> solids, holes;
    for (int i = 0; i < out.GetSize(); ++i) solids.push_back(zyrtest::ringOf(out[i]));
    for (int i = 0; i < in.GetSize(); ++i) holes.push_back(zyrtest::ringOf(in[i]));
    const zyrtest::PlasticProps pl = zyrtest::plastic(solids, holes);
    if (c.exactPlastic) {
      EXPECT_LT(rolledtest::rel(s.dZpy, pl.zp), 10 * c.tol);
      EXPECT_LT(rolledtest::rel(s.dZpz, pl.zpVert), 10 * c.tol);
    }
    EXPECT_GT(s.dJ, 0.0);
    EXPECT_GT(s.dAsy, 0.0);
    EXPECT_GT(s.dAsz, 0.0);
  }
}

namespace {

// The stress volume and its first moment in y of the block from yN (stress 0) to ymax (stress
// 1) over the rectangle [x0, x1] x [y0, y1], integrated by hand.
void rectangleBlock(double x0, double y0, double x1, double y1, double yN, double ymax, double& v, double& sy) {
  const double lo = std::max(y0, yN), h = ymax - yN, w = x1 - x0;
  v = sy = 0.0;
  if (y1 <= lo) return;
  v = w * ((y1 - yN) * (y1 - yN) - (lo - yN) * (lo - yN)) / (2.0 * h);
  const auto moment = [yN](double y) { return y * y * y / 3.0 - yN * y * y / 2.0; };
  sy = w * (moment(y1) - moment(lo)) / h;
}

}  // namespace

TEST(SectionTolLimit, CompressionBlockWhoseNeutralAxisOrTopRunsAlongAHoleEdge) {
  // The box (-2, -3)-(2, 3) with a rectangular hole; the neutral axis or the extreme fibre lies
  // on an edge of the hole, or the hole reaches the outline, so that the cutting lines run along
  // polygon edges.
  struct Case {
    const char* label;
    double hx0, hy0, hx1, hy1, rho;
  };
  const Case cases[] = {
      {"axis along the hole's top", -1, -2, 1, 1.5, 0.75},
      {"axis along the hole's bottom", -1, 1.5, 1, 2, 0.75},
      {"hole up to the top fibre", -1, -2, 1, 3, 0.75},
      {"hole up to the axis, to the bottom fibre", -1, -3, 1, 0, 0.5},
      {"axis along the bottom of a hole across the width", -2, 0, 2, 2, 0.5},
      {"axis at the bottom fibre", -1, -2, 1, 2, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> out, in;
    ZYR_GSEC_POLYGON outer = zyrtest::polygonOf({{-2, -3}, {2, -3}, {2, 3}, {-2, 3}});
    ZYR_GSEC_POLYGON hole = zyrtest::polygonOf({{c.hx0, c.hy0}, {c.hx1, c.hy0}, {c.hx1, c.hy1}, {c.hx0, c.hy1}});
    out.Add(outer);
    in.Add(hole);
    double cx = 0, cy = 0, f = 0;
    ASSERT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter(out, in, 0.0, c.rho, cx, cy, f), 1);
    const double yN = -3.0 + 6.0 * c.rho;
    double vOuter, sOuter, vHole, sHole;
    rectangleBlock(-2, -3, 2, 3, yN, 3, vOuter, sOuter);
    rectangleBlock(c.hx0, c.hy0, c.hx1, c.hy1, yN, 3, vHole, sHole);
    const double v = vOuter - vHole;
    EXPECT_NEAR(1.0 / f, v, 1e-12 * v);
    EXPECT_NEAR(cy, (sOuter - sHole) / v, 1e-12);
    EXPECT_NEAR(cx, 0.0, 1e-12);
  }
}

TEST(SectionTolLimit, PlasticAxisExactlyAtAPlateFace) {
  // Half the area falls exactly at a face where the plastic-axis formula changes branch: the
  // underside of the top flange (B2 tf2 + web = half the area), the top of the bottom flange,
  // the inner face of a channel's web (web = both outstands) and the underside of a tee's
  // flange (flange = stem). The moduli and axes against the equal-area axes of the outline.
  struct Case {
    const char* label;
    const char* code;
    std::vector<double> dims;
  };
  const Case cases[] = {
      {"H, axis at the top flange", "H", {400, 280, 10, 20, 100, 20}},
      {"H, axis at the bottom flange", "H", {400, 100, 10, 20, 280, 20}},
      {"channel, vertical axis at the web face", "C", {300, 110, 10, 15}},
      {"tee, axis at the flange", "T", {310, 300, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<double> d = c.dims;
    d.resize(16, 0.0);
    ZYR_SECT_STIFFNESS s;
    CZyrBase_Tool::Calc_SectRegular(CString(c.code), d.data(), s, CString());
    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> out, in;
    double box[6] = {};
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData(CString(c.code), d.data(), out, in, box, 0, 0, 0, 1), 1);
    std::vector<zyrtest::Ring> solids;
    for (int i = 0; i < out.GetSize(); ++i) solids.push_back(zyrtest::ringOf(out[i]));
    const zyrtest::PlasticProps pl = zyrtest::plastic(solids);
    const zyrtest::AreaProps p = zyrtest::integrate(solids);
    EXPECT_LT(rolledtest::rel(s.dZpy, pl.zp), 1e-9);
    EXPECT_LT(rolledtest::rel(s.dZpz, pl.zpVert), 1e-9);
    EXPECT_NEAR(s.dPnaZm, pl.yNeutral - p.ymin, 1e-9 * (p.ymax - p.ymin));
    EXPECT_NEAR(s.dPnaYm, pl.xNeutral - p.xmin, 1e-9 * (p.xmax - p.xmin));
  }
}
