// Tie polygons and confined cores of sound columns checked for spikes of no width (a ring that
// runs out and straight back along its own edge, which no crossing test sees) as well as for
// crossings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Polys = T::PolygonArray;

struct Column {
  ZYR_GSEC_SHAPE_D s;
  ZYR_GSEC_REBAR_COLUMN r;
  std::string what;
  // A hollow column whose hole has its own tie inside the outer bars, an octagon whose inside
  // is one; bars closer than two diameters are checked apart.
  bool bSound = true;
};

// Whether every two bars of the column's layout lie at least two diameters apart.
bool barsApart(Column& c) {
  T tool;
  T::BarArray b;
  if (tool.Get_RebarPosiData_Column(c.s, c.r, b, 0, 0) == 0) return false;
  for (int i = 0; i < b.GetSize(); ++i)
    for (int j = 0; j < i; ++j)
      if (std::hypot(b[i].dX - b[j].dX, b[i].dY - b[j].dY) < 2 * std::max(b[i].dDia, b[j].dDia)) return false;
  return true;
}

Column randomColumn(std::mt19937& g, int code) {
  auto n = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  // Walls of hollow sections at most a quarter of the least outer size.
  const double t = 50 * n(3, 5);
  const double H = 50 * n(4 * t / 50, 24), B = 50 * n(4 * t / 50, 24), D = 50 * n(4 * t / 50, 24);
  const double cover = n(40, 80), dia = 2 * n(8, 16);
  Column c;
  char buf[200];
  const char* codes[] = {"SB", "SR", "B", "P", "OCT", "SOCT", "TRK", "STRK"};
  const std::string k = codes[code];
  bool hollow = false;
  if (k == "SB") c.s = zyrtest::regularSection("SB", {H, B}, B / 2, H / 2);
  else if (k == "SR") c.s = zyrtest::regularSection("SR", {D}, D / 2, D / 2);
  else if (k == "B") c.s = zyrtest::regularSection("B", {H, B, t, t, 0}, B / 2, H / 2), hollow = true;
  else if (k == "P") c.s = zyrtest::regularSection("P", {D, t}, D / 2, D / 2), hollow = true;
  else if (k == "OCT" || k == "SOCT") {
    const double c1 = 10 * n(5, 20), c2 = 10 * n(5, 20);
    if (k == "OCT") c.s = zyrtest::regularSection("OCT", {H, B, c1, c2, t}, B / 2, H / 2), hollow = true;
    else c.s = zyrtest::regularSection("SOCT", {H, B, c1, c2}, B / 2, H / 2);
  } else {
    const double h = std::min(H, B), b = std::max(H, B) + 50 * n(0, 6);
    if (k == "TRK") c.s = zyrtest::regularSection("TRK", {h, b, t}, b / 2, h / 2), hollow = true;
    else c.s = zyrtest::regularSection("STRK", {h, b}, b / 2, h / 2);
  }
  const int n0 = n(2, 6), n1 = n(2, 6), n2 = n(2, 6);
  ZYR_GSEC_MBAR_COLUMN outer = zyrtest::columnLayer(cover, n0, n1, n2, dia);
  c.r.arMBar.Add(outer);
  if (hollow && n(0, 1)) {
    ZYR_GSEC_MBAR_COLUMN inner = zyrtest::columnLayer(t - cover, n0, n1, n2, dia);
    c.r.arMBar.Add(inner);
  }
  // Ties from 50 to 300 apart with bars of 12: reductions from 9.5 to 72.
  const double red = n(10, 72) - 0.5;
  c.r.StBar.dLength[0] = 12 + 4 * red, c.r.StBar.dLength[1] = 12;
  c.bSound = !hollow || t - 2 * cover >= dia;  // a wall with room for the hole's tie
  if (k == "OCT") {
    double inner[6];
    c.bSound = c.bSound && T::GetInnerOctagonSize(c.s.dSize, inner[0], inner[1], inner[2], inner[3], inner[4], inner[5]);
  }
  std::snprintf(buf, sizeof buf, "%s dims %g %g %g %g %g cover %g dia %g n %d %d %d layers %d s %g", k.c_str(),
                c.s.dSize[0], c.s.dSize[1], c.s.dSize[2], c.s.dSize[3], c.s.dSize[4], cover, dia, n0, n1, n2,
                (int)c.r.arMBar.GetSize(), red);
  c.what = buf;
  return c;
}

// Random sound columns of every code with real covers, bar counts and diameters, hollow ones
// with one or two layers: no tie polygon, outer or of a hole, crosses itself or runs back.
TEST(ColumnSpikes, TiesOfRandomSoundColumnsOfEveryCode) {
  std::mt19937 g(7);
  for (int it = 0; it < 1600; ++it) {
    Column c = randomColumn(g, it % 8);
    SCOPED_TRACE(c.what);
    T tool;
    Polys out, in;
    double box[6];
    ASSERT_EQ(tool.Get_TiePolygonData_Column(c.s, c.r, out, in, box, 0, 0), 1);
    for (const Polys* p : {&out, &in})
      for (int i = 0; i < p->GetSize(); ++i) {
        ASSERT_EQ(zyrtest::runsBackAt((*p)[i]), -1) << i;
        ASSERT_FALSE(zyrtest::crossesItself((*p)[i])) << i;
      }
  }
}

// The confined cores of random sound columns (bars at least two diameters apart, a hole's tie
// inside the outer bars) under reductions of real tie spacings: one core for each tie, outer
// and of a hole, none crossing itself or running back.
TEST(ColumnSpikes, CoresOfRandomSoundColumnsOfEveryCode) {
  std::mt19937 g(11);
  int nChecked = 0;
  for (int it = 0; nChecked < 1200; ++it) {
    Column c = randomColumn(g, it % 8);
    if (!c.bSound || !barsApart(c)) continue;
    ++nChecked;
    SCOPED_TRACE(c.what);
    T tool;
    Polys tie, tieIn, core, coreIn;
    double box[6];
    ASSERT_EQ(tool.Get_TiePolygonData_Column(c.s, c.r, tie, tieIn, box, 0, 0), 1);
    ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(c.s, c.r, core, coreIn, 0, 0), 1);
    ASSERT_EQ(core.GetSize(), tie.GetSize());
    ASSERT_EQ(coreIn.GetSize(), tieIn.GetSize());
    for (const Polys* p : {&core, &coreIn})
      for (int i = 0; i < p->GetSize(); ++i) {
        ASSERT_EQ(zyrtest::runsBackAt((*p)[i]), -1) << i;
        ASSERT_FALSE(zyrtest::crossesItself((*p)[i])) << i;
      }
  }
}

// Six bars along each chamfer of a hollow octagon, 24.5 apart, under a reduction of 65: the
// chain's offset corner lies back past the last chamfer bar's offset, so the offset runs out
// and straight back along the chamfer line. The core is what lies 65 inside every tie edge.
TEST(ColumnSpikes, BarsCloseAlongAChamferUnderADeepReduction) {
  ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("OCT", {1050, 600, 170, 130, 150}, 300, 525);
  ZYR_GSEC_REBAR_COLUMN r{};
  ZYR_GSEC_MBAR_COLUMN outer = zyrtest::columnLayer(51, 2, 6, 2, 22), inner = zyrtest::columnLayer(99, 2, 6, 2, 22);
  r.arMBar.Add(outer);
  r.arMBar.Add(inner);
  r.StBar.dLength[0] = 272, r.StBar.dLength[1] = 12;  // s = 65
  T tool;
  Polys tie, tieIn, core, coreIn;
  double box[6];
  ASSERT_EQ(tool.Get_TiePolygonData_Column(s, r, tie, tieIn, box, 0, 0), 1);
  ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(s, r, core, coreIn, 0, 0), 1);
  ASSERT_EQ(core.GetSize(), 1);
  const ZYR_GSEC_POLYGON& c = core[0];
  EXPECT_EQ(zyrtest::runsBackAt(c), -1);
  EXPECT_FALSE(zyrtest::crossesItself(c));
  // The tie is the convex octagon through the corner bars; every core point lies 65 inside
  // each of its edges (the arches only take more away).
  const ZYR_GSEC_POLYGON& t = tie[0];
  const int n = t.arVertex.GetSize();
  const double side = zyrtest::signedArea(t) > 0 ? 1 : -1;
  for (int k = 0; k < c.arVertex.GetSize(); ++k)
    for (int i = 0; i < n; ++i) {
      const ZYR_GSEC_VERTEX &a = t.arVertex[i], &b = t.arVertex[(i + 1) % n], &p = c.arVertex[k];
      const double ex = b.dX - a.dX, ey = b.dY - a.dY;
      const double inside = side * (ex * (p.dY - a.dY) - ey * (p.dX - a.dX)) / std::hypot(ex, ey);
      EXPECT_GE(inside, 65 - 1e-6) << k << " " << i;
    }
}

// Every core point lies at least s inside each edge of the convex tie (the arches only take
// more away).
void expectInsideConvexTie(const ZYR_GSEC_POLYGON& tie, const ZYR_GSEC_POLYGON& core, double s) {
  const int n = tie.arVertex.GetSize();
  const double side = zyrtest::signedArea(tie) > 0 ? 1 : -1;
  for (int k = 0; k < core.arVertex.GetSize(); ++k)
    for (int i = 0; i < n; ++i) {
      const ZYR_GSEC_VERTEX &a = tie.arVertex[i], &b = tie.arVertex[(i + 1) % n], &p = core.arVertex[k];
      const double ex = b.dX - a.dX, ey = b.dY - a.dY;
      const double inside = side * (ex * (p.dY - a.dY) - ey * (p.dX - a.dX)) / std::hypot(ex, ey);
      EXPECT_GE(inside, s - 1e-6) << k << " " << i;
    }
}

// A solid octagon 650 x 1150 with chamfers 60 / 170 (and 170 / 60), cover 46, bars of 26 at
// counts 3 / 3 / 5: the chamfer edges of the chain are shorter than the reduction, so the core
// is the chain shrunk by s with the arches of the long faces on it. The shrink can leave a
// vertex where the bottom face runs straight on; the arches of that face then both went to the
// part before it, the second ran past its end, and the outline came back from the arch to the
// vertex left behind: a spike along the face (at s = 49.9, 56.35, 59.85 and others).
TEST(ColumnSpikes, ArchesOfAShrunkOctagonFaceStayOnTheFace) {
  for (auto [c1, c2] : {std::pair{60.0, 170.0}, std::pair{170.0, 60.0}})
    for (int k = 0; k <= 400; ++k) {
      const double s = 45 + 0.05 * k;
      SCOPED_TRACE(testing::Message() << "chamfers " << c1 << " / " << c2 << " s " << s);
      const ZYR_GSEC_SHAPE_D sh = zyrtest::regularSection("SOCT", {650, 1150, c1, c2}, 575, 325);
      ZYR_GSEC_REBAR_COLUMN r = zyrtest::columnRebar({zyrtest::columnLayer(46, 3, 3, 5, 26)});
      r.StBar.dLength[0] = 12 + 4 * s, r.StBar.dLength[1] = 12;
      T tool;
      Polys tie, tieIn, core, coreIn;
      double box[6];
      ASSERT_EQ(tool.Get_TiePolygonData_Column(sh, r, tie, tieIn, box, 0, 0), 1);
      ASSERT_EQ(tool.Get_ConfinedConcretePolygonData_Column(sh, r, core, coreIn, 0, 0), 1);
      ASSERT_EQ(core.GetSize(), 1);
      ASSERT_EQ(zyrtest::runsBackAt(core[0]), -1);
      ASSERT_FALSE(zyrtest::crossesItself(core[0]));
      expectInsideConvexTie(tie[0], core[0], s);
    }
}

}  // namespace
