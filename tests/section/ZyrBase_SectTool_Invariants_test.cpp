// Inequalities that every real section satisfies whatever formula computes its properties,
// checked over random sound dimension sets of every regular code: a positive area and second
// moments with Iyy Izz >= Iyz^2, a torsion constant not above the polar moment, plastic moduli
// between the elastic ones and A h / 2, shear areas not above the area, the centroid and the
// plastic axes inside the outline's bounding box, the fibre distances spanning it, radii of
// gyration below half its diagonal and an outer perimeter of at least twice its sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/RandomDimensions.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

// What a code leaves out on purpose, so that the sweep does not test it there.
enum Skip : unsigned {
  kNone = 0,
  kPlastic = 1,    // no plastic moduli (0)
  kPna = 2,        // no plastic-neutral-axis distances (0)
  kOutline = 4,    // no outline to take the bounding box from
  kPerimeter = 8,  // no outline perimeter (CC: the developed centre line and end faces; CL: no box)
  kStress = 16,    // stress points on the opening's nominal width, not the outline's
  kShapeFactor = 32,  // plastic moduli of the plates alone, without the root fillets
  kRmin = 64,         // the minimum radius of gyration is an input
  kPieces = 128,      // two pieces side by side, possibly apart
};

struct Shape {
  const char* code;
  double base[8];
  int nOptional;  // trailing entries that may be left at 0 (their default or "none")
  unsigned skip = kNone;
};

// Sound sections of each code; the sweep scales every entry by its own factor from 0.4 to 2.5.
const Shape kShapes[] = {
    {"L", {100, 80, 8, 10}, 1},
    {"C", {300, 90, 9, 13, 100, 15, 10, 5}, 4},
    {"H", {400, 200, 8, 13, 220, 15, 16, 4}, 4},
    {"T", {300, 200, 10, 15}, 0},
    {"B", {400, 300, 10, 20, 250, 25}, 2},
    {"P", {100, 5}, 0},
    {"SR", {80}, 0},
    {"SB", {200, 100}, 0},
    {"2L", {100, 80, 8, 10, 10}, 2, kPieces},
    {"2C", {300, 90, 9, 13, 10}, 1, kPieces},
    {"CC", {200, 75, 2.3, 3, 20}, 1, kPlastic | kPna | kPerimeter},
    {"URIB", {260, 320, 200, 8, 40}, 1, kStress},
    {"OCT", {300, 200, 40, 60, 10}, 0, kPna},
    {"SOCT", {300, 200, 40, 60}, 0},
    {"TRK", {100, 200, 10}, 0, kPna},
    {"STRK", {100, 200}, 0, kPna},
    {"HTRK", {150, 100}, 0, kPna},
    {"CL", {100, 80, 8, 10, 5, 20}, 2, kOutline | kRmin | kPerimeter},
    {"CB", {200, 100, 4, 8}, 0},
};

struct Box {
  double w = 0, h = 0;
};

bool outlineBox(const char* code, const double* d, Box& box) {
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> out, in;
  double pos[6] = {};
  if (CZyrBase_Tool::Get_SectionPolygonData(CString(code), d, out, in, pos, 0, 0, 0, 1) != 1) return false;
  box.w = pos[2] - pos[3];
  box.h = pos[4] - pos[5];
  return box.w > 0 && box.h > 0;
}

// Every violated inequality, one line each; empty for a sound record.
std::string violations(const ZYR_SECT_STIFFNESS& s, const Box& box, unsigned skip) {
  std::ostringstream os;
  os.precision(8);
  const double rel = 1e-9;
  auto le = [&](double a, double b, const char* what) {
    if (!(a <= b + rel * std::max(std::fabs(a), std::fabs(b)))) os << "  " << what << ": " << a << " > " << b << "\n";
  };
  const double A = s.dArea;
  le(1e-300, A, "area > 0");
  le(1e-300, s.dIyy, "Iyy > 0");
  le(1e-300, s.dIzz, "Izz > 0");
  le(s.dIyz * s.dIyz, s.dIyy * s.dIzz, "Iyz^2 <= Iyy Izz");
  le(1e-300, s.dJ, "J > 0");
  le(s.dJ, s.dIyy + s.dIzz, "J <= Iyy + Izz");
  if (!(skip & kPlastic)) {
    if (!(skip & kShapeFactor)) {
      le(s.dZy, s.dZpy, "Zy <= Zpy");
      le(s.dZz, s.dZpz, "Zz <= Zpz");
    }
    le(s.dZpy, A * box.h / 2, "Zpy <= A h / 2");
    le(s.dZpz, A * box.w / 2, "Zpz <= A w / 2");
  }
  le(0.0, s.dAsy, "Asy >= 0");
  le(0.0, s.dAsz, "Asz >= 0");
  le(s.dAsy, A, "Asy <= A");
  le(s.dAsz, A, "Asz <= A");
  for (double c : {s.dCyp, s.dCym, s.dCzp, s.dCzm, s.dPnaYp, s.dPnaYm, s.dPnaZp, s.dPnaZm}) le(0.0, c, "fibre >= 0");
  auto same = [&](double a, double b, const char* what) {
    if (!(std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b))))
      os << "  " << what << ": " << a << " != " << b << "\n";
  };
  same(s.dCyp + s.dCym, box.w, "Cyp + Cym = width");
  same(s.dCzp + s.dCzm, box.h, "Czp + Czm = height");
  if (!(skip & kPna)) {
    same(s.dPnaYp + s.dPnaYm, box.w, "PnaYp + PnaYm = width");
    same(s.dPnaZp + s.dPnaZm, box.h, "PnaZp + PnaZm = height");
  }
  const double halfDiag = 0.5 * std::hypot(box.w, box.h);
  le(s.dRy, halfDiag, "Ry <= half diagonal");
  le(s.dRz, halfDiag, "Rz <= half diagonal");
  if (!(skip & kRmin)) le(s.dRmin, std::min(s.dRy, s.dRz), "Rmin <= min(Ry, Rz)");
  // A closed outline crosses every line through its box twice: at least twice the height, and
  // twice the width where the pieces leave no gap across it.
  if (!(skip & kPerimeter)) {
    le(2 * box.h, s.dPeriOut, "outer perimeter >= 2 height");
    if (!(skip & kPieces)) le(2 * box.w, s.dPeriOut, "outer perimeter >= 2 width");
  }
  le(0.0, s.dPeriIn, "inner perimeter >= 0");
  le(0.0, s.dCw, "Cw >= 0");
  for (int k = 0; k < 4 && !(skip & kStress); ++k) {
    le(std::fabs(s.dStressY[k]), std::max(s.dCyp, s.dCym), "stress point inside the width");
    le(std::fabs(s.dStressZ[k]), std::max(s.dCzp, s.dCzm), "stress point inside the height");
  }
  return os.str();
}

}  // namespace

TEST(SectInvariants, RandomSoundSectionsOfEveryCodeKeepTheInequalities) {
  std::mt19937 rng(20261229);
  for (const Shape& sh : kShapes) {
    int computed = 0, reported = 0;
    for (int it = 0; it < 3000; ++it) {
      double d[8];
      zyrtest::DrawDimensions(sh.base, sh.nOptional, rng, d);
      const std::string code = sh.code;
      // Solid octagons with cuts up to 0.3 of each side (the regular octagon cuts 0.293): the
      // torsion rule of the shortened rectangle is not meant for deeper ones.
      if (code == "SOCT" && (d[2] > 0.3 * d[1] || d[3] > 0.3 * d[0])) continue;
      // U-ribs wider at the top than at the bottom.
      if (code == "URIB" && d[1] < d[2]) continue;
      if (CZyrBase_Tool::CheckData_RegularSection(CString(sh.code), d, 0, 0) != 2) continue;
      ZYR_SECT_STIFFNESS s;
      ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(sh.code), d, s, CString("")), 1) << zyrtest::DimensionsText(sh.code, d);
      Box box;
      if (sh.skip & kOutline) {  // the box the fibre distances span
        box.w = s.dCyp + s.dCym;
        box.h = s.dCzp + s.dCzm;
      } else {
        ASSERT_TRUE(outlineBox(sh.code, d, box)) << zyrtest::DimensionsText(sh.code, d);
      }
      ++computed;
      unsigned skip = sh.skip;
      if (code == "H" && d[6] > 0.0) skip |= kShapeFactor;
      const std::string v = violations(s, box, skip);
      if (!v.empty() && ++reported <= 3) ADD_FAILURE() << zyrtest::DimensionsText(sh.code, d) << "\n" << v;
    }
    EXPECT_EQ(reported, 0) << sh.code;
    EXPECT_GT(computed, 100) << sh.code;
  }
}

