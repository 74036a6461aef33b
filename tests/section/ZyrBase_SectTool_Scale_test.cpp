// The section engine at every scale: the same sections given in millimetres, metres, inches and
// kilometres (and micrometres for the regular shapes). General sections are checked against
// second moments worked by hand from their rectangles (parallel-axis sums); regular properties,
// outlines and bar layouts against the millimetre results scaled by the power of length of each
// value. A tolerance that is absolute in the caller's length unit shows as an error that grows
// as the section shrinks, or as a check or a bar that comes and goes with the unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;

// Millimetres to metres, inches and kilometres, and millimetres themselves.
const double kScales[] = {1.0, 1e-3, 1.0 / 25.4, 1e-6};

struct Rect {
  double x1, y1, x2, y2;
};

// Area, centroid and centroidal second moments of rectangles that do not overlap.
struct HandSums {
  double A = 0, cy = 0, cz = 0, Iyy = 0, Izz = 0;
};

HandSums handSums(const std::vector<Rect>& parts) {
  HandSums h;
  double Sy = 0, Sz = 0;
  for (const Rect& r : parts) {
    const double a = (r.x2 - r.x1) * (r.y2 - r.y1);
    h.A += a;
    Sy += a * (r.x1 + r.x2) / 2;
    Sz += a * (r.y1 + r.y2) / 2;
  }
  h.cy = Sy / h.A;
  h.cz = Sz / h.A;
  for (const Rect& r : parts) {
    const double b = r.x2 - r.x1, d = r.y2 - r.y1, a = b * d;
    const double ey = (r.y1 + r.y2) / 2 - h.cz, ez = (r.x1 + r.x2) / 2 - h.cy;
    h.Iyy += b * d * d * d / 12 + a * ey * ey;
    h.Izz += d * b * b * b / 12 + a * ez * ez;
  }
  return h;
}

ZYR_GSEC_POLYGON polygon(const std::vector<std::pair<double, double>>& pts, double s) {
  ZYR_GSEC_POLYGON p;
  for (const auto& [x, y] : pts) {
    ZYR_GSEC_VERTEX v(x * s, y * s);
    p.arVertex.Add(v);
  }
  return p;
}

struct GeneralCase {
  const char* name;
  std::vector<std::pair<double, double>> outline;  // millimetres
  std::vector<Rect> parts;                         // the same area as rectangles
};

const GeneralCase kGeneralCases[] = {
    {"plate 8 x 300", {{0, 0}, {8, 0}, {8, 300}, {0, 300}}, {{0, 0, 8, 300}}},
    {"angle 300 x 200 x 20",
     {{0, 0}, {300, 0}, {300, 20}, {20, 20}, {20, 200}, {0, 200}},
     {{0, 0, 300, 20}, {0, 20, 20, 200}}},
    {"tee 250 x 400, plates 12 and 9",
     {{120.5, 0}, {129.5, 0}, {129.5, 388}, {250, 388}, {250, 400}, {0, 400}, {0, 388}, {120.5, 388}},
     {{120.5, 0, 129.5, 388}, {0, 388, 250, 400}}},
};

// The strips that cut a polygon at its reference axes once reached past the section's box by
// the zero tolerance alone. The clipper takes edges that close for one, so every piece came
// back widened by that margin: the second moments of an 8 mm plate were off by 1.25e-10 in
// kilometres and by 1.25e-5 with a host tolerance of 1e-10 (the areas, from vertex sums, stayed
// right). The second moments now agree with the hand sums to rounding at every scale.
TEST(SectGeneralScale, SecondMomentsAtEveryScaleMatchTheHandSums) {
  const double saved = CMathFunc::m_NormalZero;
  for (const double zero : {saved, 1e-10}) {
    CMathFunc::m_NormalZero = zero;
    for (const GeneralCase& c : kGeneralCases) {
      for (const double s : kScales) {
        SCOPED_TRACE(testing::Message() << c.name << ", scale " << s << ", zero tolerance " << zero);
        Polys out, in;
        ZYR_GSEC_POLYGON p = polygon(c.outline, s);
        out.Add(p);
        const HandSums h = handSums(c.parts);
        ZYR_SECT_STIFFNESS r;
        ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, in, r, 0, 0, 0), 1);
        EXPECT_NEAR(r.dArea, h.A * s * s, 1e-13 * h.A * s * s);
        EXPECT_NEAR(r.dCy, h.cy * s, 1e-13 * h.cy * s);
        EXPECT_NEAR(r.dCz, h.cz * s, 1e-13 * h.cz * s);
        const double s4 = s * s * s * s;
        EXPECT_NEAR(r.dIyy, h.Iyy * s4, 1e-13 * h.Iyy * s4);
        EXPECT_NEAR(r.dIzz, h.Izz * s4, 1e-13 * h.Izz * s4);

        // About the box corner as the reference point: the parallel-axis shift of the whole.
        ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, in, r, 1, 0, 0), 1);
        const double Iyy0 = h.Iyy + h.A * h.cz * h.cz, Izz0 = h.Izz + h.A * h.cy * h.cy;
        EXPECT_NEAR(r.dIyy, Iyy0 * s4, 1e-13 * Iyy0 * s4);
        EXPECT_NEAR(r.dIzz, Izz0 * s4, 1e-13 * Izz0 * s4);
      }
    }
  }
  CMathFunc::m_NormalZero = saved;
}

// Power of length of each of the 39 fields of the property record, in field order.
const int kPower[39] = {2, 1, 1, 4, 4, 1, 1, 2, 2, 4, 1, 1, 1, 1, 2, 2, 0, 1, 1, 1,
                        1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 1, 1, 0, 6, 1, 1, 1, 1, 4};

struct RegularCase {
  const char* code;
  std::vector<double> dims;  // millimetres
  const char* option;
};

// Every calculator, on both sides of its branches where a branch is taken by a proportion.
const RegularCase kRegularCases[] = {
    {"L", {100, 75, 8, 10}, ""},           {"L", {100, 100, 10, 10}, ""},          {"L", {40, 40, 12, 0}, ""},
    {"C", {300, 90, 9, 13}, ""},           {"C", {300, 100, 9, 13, 80, 10}, ""},   {"C", {100, 100, 30, 40, 60, 10}, ""},
    {"H", {300, 300, 10, 15}, ""},         {"H", {400, 200, 8, 13, 0, 0, 16, 4}, ""},
    {"H", {600, 200, 11, 17, 300, 24, 22, 0}, ""},                                  {"H", {20, 40, 10, 5}, ""},
    {"T", {200, 150, 9, 12}, ""},          {"T", {40, 40, 10, 10}, ""},
    {"B", {400, 300, 10, 12}, ""},         {"B", {400, 300, 10, 12, 250, 16}, ""}, {"B", {100, 300, 10, 20, 0, 60}, ""},
    {"P", {318.5, 6.9}, ""},               {"SR", {50}, ""},                       {"SB", {200, 100}, ""},
    {"SB", {100, 100}, ""},                {"2L", {100, 75, 8, 10, 10}, ""},       {"2L", {100, 75, 8, 10, 0}, ""},
    {"2C", {300, 90, 9, 13, 10}, ""},      {"2C", {300, 90, 9, 13, 0}, ""},        {"CC", {200, 75, 2.3, 3, 20}, ""},
    {"CC", {200, 75, 2.3, 3, 0}, ""},      {"CC", {200, 75, 2.3, 3, 20}, "2I"},    {"CC", {200, 75, 2.3, 3, 20}, "3T"},
    {"URIB", {260, 320, 200, 8, 40}, ""},  {"URIB", {260, 300, 300, 8, 40}, ""},   {"OCT", {400, 300, 50, 50, 10}, ""},
    {"OCT", {400, 300, 0, 50, 10}, ""},    {"SOCT", {300, 200, 30, 40}, ""},       {"TRK", {200, 400, 10}, ""},
    {"TRK", {200, 200, 10}, ""},           {"STRK", {200, 400}, ""},               {"HTRK", {200, 300}, ""},
    {"HTRK", {200, 100}, ""},              {"CL", {100, 100, 10, 10, 10, 0}, ""},  {"CL", {100, 75, 8, 10, 10, 0}, ""},
    {"CB", {200, 150, 6, 12}, ""},         {"CB", {200, 150, 6, 3}, ""},
};

// Every property scales by its power of length to 1e-12 of the largest value of that power, and
// the dimension check and the calculator give the same answers, from micrometres to kilometres.
TEST(RegularScale, PropertiesAndChecksScaleByTheirPowerOfLength) {
  for (const RegularCase& c : kRegularCases) {
    double mm[8] = {};
    std::copy(c.dims.begin(), c.dims.end(), mm);
    ZYR_SECT_STIFFNESS r0;
    const int result0 = CZyrBase_Tool::Calc_SectRegular(c.code, mm, r0, c.option);
    const int check0 = CZyrBase_Tool::CheckData_RegularSection(c.code, mm, 0, 0);
    ASSERT_EQ(result0, 1) << c.code;
    const double* p0 = &r0.dArea;
    double largest[7] = {};
    for (int k = 0; k < 39; ++k) largest[kPower[k]] = std::max(largest[kPower[k]], std::fabs(p0[k]));
    for (const double s : {1e-3, 1.0 / 25.4, 1e-6, 1e3}) {
      SCOPED_TRACE(testing::Message() << c.code << " " << c.dims[0] << " " << c.option << ", scale " << s);
      double d[8];
      for (int k = 0; k < 8; ++k) d[k] = mm[k] * s;
      ZYR_SECT_STIFFNESS r;
      EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(c.code, d, r, c.option), result0);
      EXPECT_EQ(CZyrBase_Tool::CheckData_RegularSection(c.code, d, 0, 0), check0);
      const double* p = &r.dArea;
      for (int k = 0; k < 39; ++k) {
        const double f = std::pow(s, kPower[k]);
        EXPECT_NEAR(p[k], p0[k] * f, 1e-12 * largest[kPower[k]] * f) << "field " << k;
      }
    }
  }
}

struct OutlineCase {
  const char* code;
  std::vector<double> dims;  // millimetres
  int nStiff1 = 0, nStiff2 = 0;
};

// Every outline generator, the stiffened ones with and without stiffeners.
const OutlineCase kOutlineCases[] = {
    {"L", {100, 75, 8, 10}},
    {"C", {300, 90, 9, 13, 0, 0, 14, 7}},
    {"H", {400, 200, 8, 13, 0, 0, 16, 4}},
    {"H", {600, 200, 11, 17, 300, 24, 22, 0}},
    {"T", {200, 150, 9, 12}},
    {"B", {400, 300, 10, 12, 250, 16}},
    {"P", {318.5, 6.9}},
    {"SR", {50}},
    {"SB", {200, 100}},
    {"2L", {100, 75, 8, 10, 10}},
    {"2C", {300, 90, 9, 13, 10}},
    {"CC", {200, 75, 2.3, 3, 20}},
    {"URIB", {260, 320, 200, 8, 40}},
    {"OCT", {400, 300, 50, 50, 10}},
    {"SOCT", {300, 200, 30, 40}},
    {"TRK", {200, 400, 10}},
    {"STRK", {200, 400}},
    {"HTRK", {200, 300}},
    {"ROCT", {400, 300, 50, 50, 10, 12}},
    {"BSTF", {400, 300, 12, 10, 80, 40, 8, 60, 30, 6}, 3, 4},
    {"BSTF", {400, 300, 12, 10, 80, 40, 8, 60, 30, 6}, 0, 0},
    {"PSTF", {500, 12, 50, 10}, 3, 0},
    {"PSTF", {500, 12, 50, 10}, 4, 0},
    {"CR", {300, 200, 10, 12}},
    {"UDT", {300, 200, 150, 10, 12}},
    {"CB", {200, 150, 6, 12, 20}},
    {"2CCI", {200, 75, 2.3, 3, 20}},
    {"2CCB", {200, 75, 2.3, 3, 20}},
};

double largestCoordinate(const Polys& polys) {
  double m = 0;
  for (int i = 0; i < polys.GetSize(); ++i)
    for (int j = 0; j < polys[i].arVertex.GetSize(); ++j)
      m = std::max({m, std::fabs(polys[i].arVertex[j].dX), std::fabs(polys[i].arVertex[j].dY)});
  return m;
}

// The outline in every unit, moved up to 1e6 of that unit from the origin, is the millimetre
// outline scaled and moved: the same polygons and vertex counts, each vertex within 1e-12 of the
// section's size (plus the rounding of the moved coordinates).
TEST(RegularScale, OutlinesAreTheMillimetreOutlineScaledAndMoved) {
  for (const OutlineCase& c : kOutlineCases) {
    double mm[16] = {};
    std::copy(c.dims.begin(), c.dims.end(), mm);
    Polys out0, in0;
    double pos0[6];
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData16(c.code, mm, out0, in0, pos0, 0, 0, 0, c.nStiff1, c.nStiff2), 1);
    const double size = largestCoordinate(out0);
    for (const double s : {1e-3, 1.0 / 25.4, 1e-6, 1e3}) {
      for (const double at : {0.0, 1e4, 1e6}) {
        SCOPED_TRACE(testing::Message() << c.code << ", scale " << s << ", moved " << at);
        double d[16];
        for (int k = 0; k < 16; ++k) d[k] = mm[k] * s;
        Polys out, in;
        double pos[6];
        ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData16(c.code, d, out, in, pos, at, -at, 0, c.nStiff1, c.nStiff2), 1);
        const double tol = 1e-12 * size * s + 4e-16 * at;
        for (int pass = 0; pass < 2; ++pass) {
          const Polys& a = pass == 0 ? out0 : in0;
          const Polys& b = pass == 0 ? out : in;
          ASSERT_EQ(b.GetSize(), a.GetSize());
          for (int i = 0; i < a.GetSize(); ++i) {
            ASSERT_EQ(b[i].arVertex.GetSize(), a[i].arVertex.GetSize());
            for (int j = 0; j < a[i].arVertex.GetSize(); ++j) {
              EXPECT_NEAR(b[i].arVertex[j].dX, a[i].arVertex[j].dX * s + at, tol) << pass << " " << i << " " << j;
              EXPECT_NEAR(b[i].arVertex[j].dY, a[i].arVertex[j].dY * s - at, tol) << pass << " " << i << " " << j;
            }
          }
        }
        EXPECT_NEAR(pos[2], pos0[2] * s + at, tol);
        EXPECT_NEAR(pos[3], pos0[3] * s + at, tol);
        EXPECT_NEAR(pos[4], pos0[4] * s - at, tol);
        EXPECT_NEAR(pos[5], pos0[5] * s - at, tol);
      }
    }
  }
}

using Bars = CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&>;

void expectScaledBars(const Bars& mm, const Bars& bars, double s, double size) {
  ASSERT_EQ(bars.GetSize(), mm.GetSize());
  for (int i = 0; i < mm.GetSize(); ++i) {
    EXPECT_NEAR(bars[i].dX, mm[i].dX * s, 1e-12 * size * s) << i;
    EXPECT_NEAR(bars[i].dY, mm[i].dY * s, 1e-12 * size * s) << i;
    EXPECT_NEAR(bars[i].dDia, mm[i].dDia * s, 1e-12 * mm[i].dDia * s) << i;
    EXPECT_NEAR(bars[i].dArea, mm[i].dArea * s * s, 1e-12 * mm[i].dArea * s * s) << i;
  }
}

// Beam rows by count and by spacing (whole cells, a partial cell, a spacing wider than the row)
// and column layers of every column code: the millimetre bars scaled, the same bars in number.
TEST(BarScale, BeamAndColumnBarsAreTheMillimetreBarsScaled) {
  struct BeamCase {
    const char* code;
    std::vector<double> dims;
    int nMode;
    double dNum, dSpace;
  } beams[] = {{"SB", {600, 300}, 0, 4, 0},   {"SB", {600, 300}, 0, 3.5, 0},  {"SB", {600, 300}, 1, 0, 100},
               {"SB", {600, 300}, 1, 0, 80},  {"SB", {600, 300}, 1, 0, 400},  {"T", {600, 400, 300, 150}, 0, 3.5, 0},
               {"T", {600, 400, 300, 150}, 1, 0, 70}};
  for (const BeamCase& c : beams) {
    auto layout = [&](double s, Bars& bars) {
      ZYR_GSEC_SHAPE_D shape;
      shape.nType = 1;
      shape.strShape = c.code;
      for (size_t k = 0; k < c.dims.size(); ++k) shape.dSize[k] = c.dims[k] * s;
      ZYR_GSEC_REBAR_BEAM rebar;
      rebar.nMode = c.nMode;
      ZYR_GSEC_MBAR_BEAM bottom{c.dSpace * s, c.dNum, 40 * s, {22 * s, 19 * s}, {387 * s * s, 287 * s * s}};
      ZYR_GSEC_MBAR_BEAM top{c.dSpace * s, c.dNum, 50 * s, {25 * s, 0}, {507 * s * s, 0}};
      rebar.arBotBar.Add(bottom);
      rebar.arTopBar.Add(top);
      return CZyrBase_Tool::Get_RebarPosiData_Beam(shape, rebar, bars, 10 * s, 20 * s);
    };
    Bars mm;
    ASSERT_EQ(layout(1, mm), 1) << c.code;
    for (const double s : {1e-3, 1.0 / 25.4, 1e-6, 1e3}) {
      SCOPED_TRACE(testing::Message() << "beam " << c.code << " mode " << c.nMode << " " << c.dNum << " " << c.dSpace
                                      << ", scale " << s);
      Bars bars;
      EXPECT_EQ(layout(s, bars), 1);
      expectScaledBars(mm, bars, s, 600);
    }
  }

  struct ColumnCase {
    const char* code;
    std::vector<double> dims;
    double refX, refY;
    int n0, n1, n2;
  } columns[] = {{"B", {600, 400}, 200, 300, 4, 3, 0},          {"P", {500}, 250, 250, 8, 0, 0},
                 {"OCT", {600, 500, 100, 80, 60}, 250, 300, 3, 2, 3}, {"SOCT", {600, 500, 100, 80}, 250, 300, 3, 2, 3},
                 {"TRK", {400, 800, 60}, 400, 200, 3, 3, 0},     {"HTRK", {400, 600}, 0, 200, 3, 3, 2}};
  for (const ColumnCase& c : columns) {
    auto layout = [&](double s, Bars& bars) {
      ZYR_GSEC_SHAPE_D shape;
      shape.nType = 1;
      shape.strShape = c.code;
      for (size_t k = 0; k < c.dims.size(); ++k) shape.dSize[k] = c.dims[k] * s;
      shape.dRefPos[0] = c.refX * s;
      shape.dRefPos[1] = c.refY * s;
      ZYR_GSEC_REBAR_COLUMN rebar;
      rebar.nAbsPos = 0;
      ZYR_GSEC_MBAR_COLUMN layer{};
      layer.nNum[0] = c.n0, layer.nNum[1] = c.n1, layer.nNum[2] = c.n2;
      for (int g = 0; g < 3; ++g) {
        layer.dDia[g][0] = 22 * s, layer.dDia[g][1] = 19 * s;
        layer.dArea[g][0] = 387 * s * s, layer.dArea[g][1] = 287 * s * s;
      }
      for (const double cover : {50.0, 100.0}) {
        layer.dCover = cover * s;
        rebar.arMBar.Add(layer);
      }
      return CZyrBase_Tool::Get_RebarPosiData_Column(shape, rebar, bars, -c.refX * s, -c.refY * s);
    };
    Bars mm;
    ASSERT_EQ(layout(1, mm), 1) << c.code;
    for (const double s : {1e-3, 1.0 / 25.4, 1e-6, 1e3}) {
      SCOPED_TRACE(testing::Message() << "column " << c.code << ", scale " << s);
      Bars bars;
      EXPECT_EQ(layout(s, bars), 1);
      expectScaledBars(mm, bars, s, 800);
    }
  }
}

}  // namespace
