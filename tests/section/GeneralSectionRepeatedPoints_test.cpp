// General polygon sections given with repeated points: a vertex given twice in a row, a closing
// vertex that repeats the first, a run of three equal points. Each outline must give the
// properties of the same outline without them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/OutlineArea.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/RepeatedPoints.h"
#include "tests/section/ColumnBarSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using zyrtest::Pt;
using zyrtest::Ring;

using Variant = zyrtest::RepeatedPointVariant<Ring::value_type>;
std::vector<Variant> variants(const Ring& r) { return zyrtest::RepeatedPointVariants(r); }

struct Shape {
  const char* name;
  std::vector<Ring> solids;
  std::vector<Ring> holes;
};

std::vector<Shape> shapes() {
  const Ring lShape = {{0, 0}, {300, 0}, {300, 40}, {40, 40}, {40, 200}, {0, 200}};
  const Ring tri = {{10, 5}, {410, 5}, {110, 305}};
  return {
      {"rectangle", {zyrtest::rectangle(0, 0, 200, 400)}, {}},
      {"L", {lShape}, {}},
      {"triangle", {tri}, {}},
      {"box", {zyrtest::rectangle(0, 0, 300, 500)}, {zyrtest::rectangle(20, 30, 280, 470)}},
  };
}

void expectSameStiffness(const ZYR_SECT_STIFFNESS& want, const ZYR_SECT_STIFFNESS& got, const std::string& what) {
  const double* a = &want.dArea;
  const double* b = &got.dArea;
  for (int k = 0; k < 39; ++k) {
    EXPECT_NEAR(b[k], a[k], 1e-9 * (1.0 + std::fabs(a[k]))) << what << ", field " << k;
  }
}

// Every repeated-point form of every ring (solid and hole) gives the properties of the clean
// outline, and those match the integral of the outline worked by Green's theorem.
TEST(GeneralSectionRepeatedPoints, SameProperties) {
  for (const Shape& s : shapes()) {
    const zyrtest::AreaProps ref = zyrtest::integrate(s.solids, s.holes);
    Polys out = zyrtest::polygonsOf(s.solids), in = zyrtest::polygonsOf(s.holes);
    ZYR_SECT_STIFFNESS clean;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, in, clean, 0, 0.0, 0.0), 1) << s.name;
    EXPECT_NEAR(clean.dArea, ref.area, 1e-9 * ref.area) << s.name;
    EXPECT_NEAR(clean.dIyy, ref.ixx, 1e-9 * ref.ixx) << s.name;
    EXPECT_NEAR(clean.dIzz, ref.iyy, 1e-9 * ref.iyy) << s.name;

    for (int which = 0; which < 2; ++which) {
      const std::vector<Ring>& rings = which == 0 ? s.solids : s.holes;
      for (size_t i = 0; i < rings.size(); ++i) {
        for (const Variant& v : variants(rings[i])) {
          std::vector<Ring> solids = s.solids, holes = s.holes;
          (which == 0 ? solids : holes)[i] = v.ring;
          Polys o = zyrtest::polygonsOf(solids), h = zyrtest::polygonsOf(holes);
          ZYR_SECT_STIFFNESS got;
          const std::string what = std::string(s.name) + (which == 0 ? " solid " : " hole ") + v.name;
          EXPECT_EQ(CZyrBase_Tool::Calc_SectGeneral(o, h, got, 0, 0.0, 0.0), 1) << what;
          expectSameStiffness(clean, got, what);
          // About axes through each vertex: the slicing lines then run through the repeat.
          for (const Pt& q : rings[i]) {
            ZYR_SECT_STIFFNESS cleanAt, gotAt;
            ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, in, cleanAt, 1, q.x, q.y), 1) << s.name;
            EXPECT_EQ(CZyrBase_Tool::Calc_SectGeneral(o, h, gotAt, 1, q.x, q.y), 1) << what;
            expectSameStiffness(cleanAt, gotAt, what + " about a vertex");
          }
        }
      }
    }
  }
}

// Area and centroid of one polygon through the facade.
TEST(GeneralSectionRepeatedPoints, AreaCenter) {
  for (const Shape& s : shapes()) {
    Polys clean = zyrtest::polygonsOf({s.solids[0]});
    ZYR_GSEC_VERTEX c0;
    double a0 = 0.0;
    ASSERT_EQ(CZyrBase_Tool::GetAreaCenter(c0, a0, clean[0]), 1);
    for (const Variant& v : variants(s.solids[0])) {
      Polys p = zyrtest::polygonsOf({v.ring});
      ZYR_GSEC_VERTEX c;
      double a = 0.0;
      EXPECT_EQ(CZyrBase_Tool::GetAreaCenter(c, a, p[0]), 1) << s.name << " " << v.name;
      EXPECT_NEAR(a, a0, 1e-9 * std::fabs(a0)) << s.name << " " << v.name;
      EXPECT_NEAR(c.dX, c0.dX, 1e-9 * (1 + std::fabs(c0.dX))) << s.name << " " << v.name;
      EXPECT_NEAR(c.dY, c0.dY, 1e-9 * (1 + std::fabs(c0.dY))) << s.name << " " << v.name;
    }
  }
}

// The centroid of the linear compression block over the outline, turned and at several depths.
TEST(GeneralSectionRepeatedPoints, CompressionBlock) {
  for (const Shape& s : shapes()) {
    Polys out = zyrtest::polygonsOf(s.solids), in = zyrtest::polygonsOf(s.holes);
    for (double angle : {0.0, 30.0, 90.0}) {
      for (double ratio : {0.25, 0.6}) {
        double cx0 = 0, cy0 = 0, f0 = 0;
        ASSERT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter(out, in, angle, ratio, cx0, cy0, f0), 1) << s.name;
        for (const Variant& v : variants(s.solids[0])) {
          std::vector<Ring> solids = s.solids;
          solids[0] = v.ring;
          Polys o = zyrtest::polygonsOf(solids);
          double cx = 0, cy = 0, f = 0;
          const std::string what = std::string(s.name) + " " + v.name + " angle " + std::to_string(angle);
          EXPECT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter(o, in, angle, ratio, cx, cy, f), 1) << what;
          EXPECT_NEAR(cx, cx0, 1e-9 * (1 + std::fabs(cx0))) << what;
          EXPECT_NEAR(cy, cy0, 1e-9 * (1 + std::fabs(cy0))) << what;
          EXPECT_NEAR(f, f0, 1e-9 * std::fabs(f0)) << what;
        }
      }
    }
  }
}

}  // namespace

// ---- Ties and confined cores of general columns ----

namespace {

using Pts = std::vector<std::pair<double, double>>;

struct Column {
  ZYR_GSEC_SHAPE_D shape;
  ZYR_GSEC_REBAR_COLUMN rebar;
};

Column generalColumn(const Pts& outline, const Pts& bars, double s) {
  Column c;
  c.shape.nType = 3;
  c.shape.strShape = "GEN";
  ZYR_GSEC_POLYGON poly;
  for (auto [x, y] : outline) {
    ZYR_GSEC_VERTEX v(x, y);
    poly.arVertex.Add(v);
  }
  c.shape.arOutPoly.Add(poly);
  c.rebar = zyrtest::tiedUserBars(bars, 25, s, 0, 490.87);
  return c;
}

double ringArea(const ZYR_GSEC_POLYGON& p) {
  const int n = p.arVertex.GetSize();
  double a = 0;
  for (int k = 0; k < n; ++k) {
    const ZYR_GSEC_VERTEX &u = p.arVertex[k], &v = p.arVertex[(k + 1) % n];
    a += u.dX * v.dY - v.dX * u.dY;
  }
  return std::fabs(a) / 2;
}

// Whether the polygon is the ring, from any of its vertices on.
bool isRing(const ZYR_GSEC_POLYGON& p, const Pts& ring) {
  const int n = static_cast<int>(ring.size());
  if (p.arVertex.GetSize() != n) return false;
  for (int start = 0; start < n; ++start) {
    bool same = true;
    for (int k = 0; k < n && same; ++k) {
      const ZYR_GSEC_VERTEX& v = p.arVertex[(start + k) % n];
      same = v.dX == ring[k].first && v.dY == ring[k].second;
    }
    if (same) return true;
  }
  return false;
}

// An L-shaped column 659 x 723 (legs 374 and 454 thick) with a chamfer of 28 at its top left
// corner and ten bars at cover 51: the chamfer is shorter than the cover, so the tie is what lies
// the cover inside every edge, the ring of the six corner bars. Each vertex given twice, three
// times or as the closing vertex again gives that tie and its core.
TEST(GeneralSectionRepeatedPoints, TieAndCoreOfAnLWithAChamferInsideTheCover) {
  const Pts outline = {{0, 0}, {659, 0}, {659, 374}, {454, 374}, {454, 723}, {28, 723}, {0, 695}};
  const Pts bars = {{51, 51},  {608, 51},  {608, 141.667}, {608, 232.333}, {608, 323},
                    {505.5, 323}, {403, 323}, {403, 672},     {227, 672},     {51, 672}};
  const double s = 22;
  const Pts ring = {{403, 672}, {51, 672}, {51, 51}, {608, 51}, {608, 323}, {403, 323}};

  Column clean = generalColumn(outline, bars, s);
  CZyrBase_SectTool tool;
  CZyrBase_SectTool::PolygonArray tie0, tieIn0;
  double box[6];
  ASSERT_EQ(tool.Get_TiePolygonData_Column(clean.shape, clean.rebar, tie0, tieIn0, box, 0, 0), 1);
  ASSERT_EQ(tie0.GetSize(), 1);
  ASSERT_TRUE(isRing(tie0[0], ring));
  Polys core0, coreIn0;
  ASSERT_EQ(CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(clean.shape, clean.rebar, core0, coreIn0, 0, 0), 1);
  ASSERT_EQ(core0.GetSize(), 1);

  for (size_t k = 0; k < outline.size(); ++k) {
    for (int copies = 1; copies <= 2; ++copies) {
      Pts v = outline;
      v.insert(v.begin() + static_cast<long>(k), static_cast<size_t>(copies), outline[k]);
      Column c = generalColumn(v, bars, s);
      const std::string what = "vertex " + std::to_string(k) + " given " + std::to_string(copies + 1) + " times";
      CZyrBase_SectTool::PolygonArray tie, tieIn;
      ASSERT_EQ(tool.Get_TiePolygonData_Column(c.shape, c.rebar, tie, tieIn, box, 0, 0), 1) << what;
      ASSERT_EQ(tie.GetSize(), 1) << what;
      EXPECT_TRUE(isRing(tie[0], ring)) << what;
      Polys core, coreIn;
      ASSERT_EQ(CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(c.shape, c.rebar, core, coreIn, 0, 0), 1)
          << what;
      ASSERT_EQ(core.GetSize(), 1) << what;
      EXPECT_EQ(core[0].arVertex.GetSize(), core0[0].arVertex.GetSize()) << what;
      EXPECT_NEAR(ringArea(core[0]), ringArea(core0[0]), 1e-9 * ringArea(core0[0])) << what;
    }
  }
  Pts closed = outline;
  closed.push_back(outline[0]);
  Column c = generalColumn(closed, bars, s);
  Polys core, coreIn;
  ASSERT_EQ(CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(c.shape, c.rebar, core, coreIn, 0, 0), 1);
  ASSERT_EQ(core.GetSize(), 1);
  EXPECT_NEAR(ringArea(core[0]), ringArea(core0[0]), 1e-9 * ringArea(core0[0]));

  // The same outline drawn clockwise: the same tie and core.
  Column cw = generalColumn(Pts(outline.rbegin(), outline.rend()), bars, s);
  CZyrBase_SectTool::PolygonArray tieCw, tieInCw;
  ASSERT_EQ(tool.Get_TiePolygonData_Column(cw.shape, cw.rebar, tieCw, tieInCw, box, 0, 0), 1);
  ASSERT_EQ(tieCw.GetSize(), 1);
  EXPECT_TRUE(isRing(tieCw[0], ring) || isRing(tieCw[0], Pts(ring.rbegin(), ring.rend())));
  Polys coreCw, coreInCw;
  ASSERT_EQ(CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(cw.shape, cw.rebar, coreCw, coreInCw, 0, 0), 1);
  ASSERT_EQ(coreCw.GetSize(), 1);
  EXPECT_NEAR(ringArea(coreCw[0]), ringArea(core0[0]), 1e-9 * ringArea(core0[0]));
}

}  // namespace
