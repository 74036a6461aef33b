// General polygon sections through the facade, checked against the closed-form H calculator
// for the same shape and against an independent Green's-theorem integrator for rectangles,
// boxes and non-convex shapes, moved and turned; plus the refusals and the record rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "tests/support/OutlineArea.h"
#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using zyrtest::Ring;

// Turned by deg about the origin, then moved by (dx, dy).
Ring moved(const Ring& r, double deg, double dx, double dy) {
  const double a = deg * 3.141592653589793 / 180.0;
  Ring out;
  for (const zyrtest::Pt& p : r) {
    out.push_back({p.x * std::cos(a) - p.y * std::sin(a) + dx, p.x * std::sin(a) + p.y * std::cos(a) + dy});
  }
  return out;
}

std::vector<Ring> moved(const std::vector<Ring>& rs, double deg, double dx, double dy) {
  std::vector<Ring> out;
  for (const Ring& r : rs) out.push_back(moved(r, deg, dx, dy));
  return out;
}

Ring rotatedStart(Ring r, size_t k) {
  std::rotate(r.begin(), r.begin() + static_cast<long>(k % r.size()), r.end());
  return r;
}

Ring reversed(Ring r) {
  std::reverse(r.begin(), r.end());
  return r;
}

ZYR_SECT_STIFFNESS general(const std::vector<Ring>& solids, const std::vector<Ring>& holes = {},
                           int* pResult = nullptr, int bRef = 0, double ry = 0, double rz = 0) {
  Polys out = zyrtest::polygonsOf(solids), in = zyrtest::polygonsOf(holes);
  ZYR_SECT_STIFFNESS s;
  const int result = CZyrBase_Tool::Calc_SectGeneral(out, in, s, bRef, ry, rz);
  if (pResult) *pResult = result;
  return s;
}

// The record is 39 doubles in storage order.
void fill(ZYR_SECT_STIFFNESS& s, double v) {
  std::array<double, 39> f;
  f.fill(v);
  std::memcpy(static_cast<void*>(&s), f.data(), sizeof s);
}

std::array<double, 39> fieldsOf(const ZYR_SECT_STIFFNESS& s) {
  std::array<double, 39> f;
  std::memcpy(f.data(), &s, sizeof s);
  return f;
}

double tolFor(double ref) { return 1e-9 * std::max(std::fabs(ref), 1.0); }

// Area, centroid from the box corner, second moments, radii and fibre distances against the
// integrator; the box of the integrator includes holes, as the section's does.
void expectMatchesIntegrator(const ZYR_SECT_STIFFNESS& s, const std::vector<Ring>& solids,
                             const std::vector<Ring>& holes) {
  const zyrtest::AreaProps p = zyrtest::integrate(solids, holes);
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const auto* set : {&solids, &holes}) {
    for (const Ring& r : *set) {
      for (const zyrtest::Pt& q : r) {
        xmin = std::min(xmin, q.x);
        xmax = std::max(xmax, q.x);
        ymin = std::min(ymin, q.y);
        ymax = std::max(ymax, q.y);
      }
    }
  }
  const double len = std::max(xmax - xmin, ymax - ymin);
  EXPECT_NEAR(s.dArea, p.area, 1e-11 * len * len);
  EXPECT_NEAR(s.dCy, p.cx - xmin, 1e-11 * len + 1e-12 * std::fabs(xmin));
  EXPECT_NEAR(s.dCz, p.cy - ymin, 1e-11 * len + 1e-12 * std::fabs(ymin));
  EXPECT_NEAR(s.dIyy, p.ixx, 1e-9 * p.ixx);
  EXPECT_NEAR(s.dIzz, p.iyy, 1e-9 * p.iyy);
  EXPECT_NEAR(s.dRy, std::sqrt(p.ixx / p.area), 1e-9 * s.dRy);
  EXPECT_NEAR(s.dRz, std::sqrt(p.iyy / p.area), 1e-9 * s.dRz);
  EXPECT_NEAR(s.dCym, s.dCy, 0);
  EXPECT_NEAR(s.dCyp, (xmax - xmin) - s.dCy, tolFor(len));
  EXPECT_NEAR(s.dCzm, s.dCz, 0);
  EXPECT_NEAR(s.dCzp, (ymax - ymin) - s.dCz, tolFor(len));
}

struct HDims {
  double H, B1, tw, tf1, B2, tf2;
};

// The H of the closed-form calculator without fillets or toes, in its frame: y from the
// left edge of the wider flange, z up from the bottom fibre.
Ring hOutline(const HDims& d) {
  const double c = std::max(d.B1, d.B2) / 2;
  return {{c - d.B2 / 2, 0},        {c + d.B2 / 2, 0},        {c + d.B2 / 2, d.tf2},    {c + d.tw / 2, d.tf2},
          {c + d.tw / 2, d.H - d.tf1}, {c + d.B1 / 2, d.H - d.tf1}, {c + d.B1 / 2, d.H},      {c - d.B1 / 2, d.H},
          {c - d.B1 / 2, d.H - d.tf1}, {c - d.tw / 2, d.H - d.tf1}, {c - d.tw / 2, d.tf2},    {c - d.B2 / 2, d.tf2}};
}

}  // namespace

TEST(SectGeneral, HWithoutFilletsMatchesTheClosedFormCalculator) {
  const HDims sections[] = {
      {300, 300, 10, 15, 300, 15},
      {400, 200, 8, 13, 200, 13},
      {500, 200, 10, 16, 300, 20},
      {600, 350, 12, 25, 250, 18},
  };
  for (const HDims& d : sections) {
    SCOPED_TRACE(testing::Message() << "H " << d.H << " B1 " << d.B1 << " B2 " << d.B2);
    const double dims[8] = {d.H, d.B1, d.tw, d.tf1, d.B2, d.tf2, 0, 0};
    ZYR_SECT_STIFFNESS h;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("H"), dims, h, CString()), 1);
    // Anywhere in the plane: the centroid is still measured from the box corner.
    for (const double shift : {0.0, 12345.5}) {
      int result = 0;
      const ZYR_SECT_STIFFNESS g = general({moved(hOutline(d), 0, shift, -shift / 3)}, {}, &result);
      ASSERT_EQ(result, 1);
      EXPECT_NEAR(g.dArea, h.dArea, 1e-12 * h.dArea);
      EXPECT_NEAR(g.dCy, h.dCy, 1e-9);
      EXPECT_NEAR(g.dCz, h.dCz, 1e-9);
      EXPECT_NEAR(g.dIyy, h.dIyy, 1e-10 * h.dIyy);
      EXPECT_NEAR(g.dIzz, h.dIzz, 1e-10 * h.dIzz);
      EXPECT_NEAR(g.dRy, h.dRy, 1e-10 * h.dRy);
      EXPECT_NEAR(g.dRz, h.dRz, 1e-10 * h.dRz);
      EXPECT_NEAR(g.dCyp, h.dCyp, 1e-9);
      EXPECT_NEAR(g.dCym, h.dCym, 1e-9);
      EXPECT_NEAR(g.dCzp, h.dCzp, 1e-9);
      EXPECT_NEAR(g.dCzm, h.dCzm, 1e-9);
    }
  }
}

namespace {

// The regular calculators' frame is the box corner, as the general section's centroid is.
void expectMatchesRegular(const ZYR_SECT_STIFFNESS& g, const ZYR_SECT_STIFFNESS& r) {
  EXPECT_NEAR(g.dArea, r.dArea, 1e-12 * r.dArea);
  EXPECT_NEAR(g.dCy, r.dCy, 1e-9);
  EXPECT_NEAR(g.dCz, r.dCz, 1e-9);
  EXPECT_NEAR(g.dIyy, r.dIyy, 1e-10 * r.dIyy);
  EXPECT_NEAR(g.dIzz, r.dIzz, 1e-10 * r.dIzz);
  EXPECT_NEAR(g.dRy, r.dRy, 1e-10 * r.dRy);
  EXPECT_NEAR(g.dRz, r.dRz, 1e-10 * r.dRz);
  EXPECT_NEAR(g.dCyp, r.dCyp, 1e-9);
  EXPECT_NEAR(g.dCym, r.dCym, 1e-9);
  EXPECT_NEAR(g.dCzp, r.dCzp, 1e-9);
  EXPECT_NEAR(g.dCzm, r.dCzm, 1e-9);
}

}  // namespace

TEST(SectGeneral, RectangleAndBoxMatchTheClosedFormCalculators) {
  for (const auto& [H, B] : {std::pair{300.0, 120.0}, std::pair{50.0, 400.0}}) {
    SCOPED_TRACE(testing::Message() << "SB " << H << " x " << B);
    const double dims[8] = {H, B, 0, 0, 0, 0, 0, 0};
    ZYR_SECT_STIFFNESS r;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("SB"), dims, r, CString()), 1);
    int result = 0;
    const ZYR_SECT_STIFFNESS g = general({moved(zyrtest::rectangle(0, 0, B, H), 0, -75, 310)}, {}, &result);
    ASSERT_EQ(result, 1);
    expectMatchesRegular(g, r);
  }

  // Boxes H, B, tw, tf1, C (web centre lines apart; 0 flush with the flange edges), tf2: the
  // outline with the flange outstands beyond set-in webs, and the cell as a hole.
  const double boxes[][6] = {{400, 200, 9, 14, 0, 0}, {500, 300, 12, 20, 200, 16}, {250, 250, 16, 10, 150, 22}};
  for (const auto& d : boxes) {
    const double H = d[0], B = d[1], tw = d[2], tf1 = d[3];
    const double C = d[4] == 0 ? B - tw : d[4], tf2 = d[5] == 0 ? tf1 : d[5];
    SCOPED_TRACE(testing::Message() << "B " << H << " x " << B << " C " << C);
    const double e = (B - C) / 2;
    const Ring outer = {{0, 0},           {B, 0},           {B, tf2},         {e + C + tw / 2, tf2},
                        {e + C + tw / 2, H - tf1}, {B, H - tf1}, {B, H},  {0, H},
                        {0, H - tf1},     {e - tw / 2, H - tf1}, {e - tw / 2, tf2}, {0, tf2}};
    const Ring cell = zyrtest::rectangle(e + tw / 2, tf2, e + C - tw / 2, H - tf1);
    const double dims[8] = {d[0], d[1], d[2], d[3], d[4], d[5], 0, 0};
    ZYR_SECT_STIFFNESS r;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("B"), dims, r, CString()), 1);
    int result = 0;
    const ZYR_SECT_STIFFNESS g = general({outer}, {cell}, &result);
    ASSERT_EQ(result, 1);
    expectMatchesRegular(g, r);
  }
}

TEST(SectGeneral, RectangleAndBoxInClosedForm) {
  const double b = 120, h = 300;
  for (const Ring& r : {zyrtest::rectangle(0, 0, b, h), reversed(zyrtest::rectangle(100, 50, 100 + b, 50 + h))}) {
    int result = 0;
    const ZYR_SECT_STIFFNESS s = general({r}, {}, &result);
    ASSERT_EQ(result, 1);
    EXPECT_DOUBLE_EQ(s.dArea, b * h);
    EXPECT_DOUBLE_EQ(s.dCy, b / 2);
    EXPECT_DOUBLE_EQ(s.dCz, h / 2);
    EXPECT_NEAR(s.dIyy, b * h * h * h / 12, 1e-12 * b * h * h * h);
    EXPECT_NEAR(s.dIzz, h * b * b * b / 12, 1e-12 * h * b * b * b);
    EXPECT_NEAR(s.dRy, h / std::sqrt(12.0), 1e-12 * h);
    EXPECT_DOUBLE_EQ(s.dCyp, b / 2);
    EXPECT_DOUBLE_EQ(s.dCzp, h / 2);
  }

  // Box B x H with walls tw (sides) and tf (top and bottom): outer minus hole.
  const double B = 200, H = 400, tw = 9, tf = 14;
  const Ring outer = zyrtest::rectangle(0, 0, B, H);
  const Ring hole = zyrtest::rectangle(tw, tf, B - tw, H - tf);
  const double bi = B - 2 * tw, hi = H - 2 * tf;
  const ZYR_SECT_STIFFNESS box = general({outer}, {hole});
  EXPECT_DOUBLE_EQ(box.dArea, B * H - bi * hi);
  EXPECT_DOUBLE_EQ(box.dCy, B / 2);
  EXPECT_DOUBLE_EQ(box.dCz, H / 2);
  EXPECT_NEAR(box.dIyy, (B * H * H * H - bi * hi * hi * hi) / 12, 1e-11 * box.dIyy);
  EXPECT_NEAR(box.dIzz, (H * B * B * B - hi * bi * bi * bi) / 12, 1e-11 * box.dIzz);

  // The same hole in the solid list adds instead.
  const ZYR_SECT_STIFFNESS both = general({outer, hole});
  EXPECT_DOUBLE_EQ(both.dArea, B * H + bi * hi);
  EXPECT_NEAR(both.dIyy, (B * H * H * H + bi * hi * hi * hi) / 12, 1e-11 * both.dIyy);
}

// Non-convex shapes give strips that a clip splits into several pieces; moved and turned
// copies and a box with an off-centre hole check the centroid and the box corner too.
TEST(SectGeneral, NonConvexShapesMovedAndTurnedMatchTheIntegrator) {
  struct Shape {
    const char* name;
    std::vector<Ring> solids;
    std::vector<Ring> holes;
  };
  const Shape shapes[] = {
      {"L", {{{0, 0}, {150, 0}, {150, 12}, {12, 12}, {12, 100}, {0, 100}}}, {}},
      {"C", {{{0, 0}, {90, 0}, {90, 14}, {10, 14}, {10, 286}, {90, 286}, {90, 300}, {0, 300}}}, {}},
      {"U", {{{0, 0}, {300, 0}, {300, 250}, {280, 250}, {280, 16}, {20, 16}, {20, 250}, {0, 250}}}, {}},
      {"T with slanted flange", {{{0, 0}, {20, 0}, {20, 150}, {110, 160}, {110, 180}, {-90, 180}, {-90, 160}, {0, 150}}}, {}},
      {"box with off-centre hole", {zyrtest::rectangle(0, 0, 400, 250)}, {zyrtest::rectangle(30, 40, 200, 210)}},
      {"two apart", {zyrtest::rectangle(0, 0, 50, 20), zyrtest::rectangle(80, 60, 120, 200)}, {}},
  };
  for (const Shape& sh : shapes) {
    for (const double deg : {0.0, 17.0, 90.0, 143.5}) {
      SCOPED_TRACE(testing::Message() << sh.name << " turned " << deg);
      const std::vector<Ring> solids = moved(sh.solids, deg, 731.25, -418.5);
      const std::vector<Ring> holes = moved(sh.holes, deg, 731.25, -418.5);
      int result = 0;
      const ZYR_SECT_STIFFNESS s = general(solids, holes, &result);
      ASSERT_EQ(result, 1);
      expectMatchesIntegrator(s, solids, holes);
    }
  }
}

TEST(SectGeneral, StartVertexAndOrientationDoNotMatter) {
  const Ring ell = {{0, 0}, {150, 0}, {150, 12}, {12, 12}, {12, 100}, {0, 100}};
  const ZYR_SECT_STIFFNESS base = general({ell});
  for (size_t k = 1; k < ell.size(); ++k) {
    for (const Ring& r : {rotatedStart(ell, k), reversed(rotatedStart(ell, k))}) {
      const ZYR_SECT_STIFFNESS s = general({r});
      EXPECT_NEAR(s.dArea, base.dArea, 1e-9);
      EXPECT_NEAR(s.dCy, base.dCy, 1e-9);
      EXPECT_NEAR(s.dIyy, base.dIyy, 1e-9 * base.dIyy);
      EXPECT_NEAR(s.dIzz, base.dIzz, 1e-9 * base.dIzz);
    }
  }
}

// Strip edges that run along polygon edges: the outermost slicing lines lie on the top and
// bottom edges once the margin is lost to rounding at large coordinates, and the centroidal
// axes run along the shared edges of sections split into several polygons.
TEST(SectGeneral, StripEdgesAlongPolygonEdges) {
  for (const double at : {0.0, 1.0e6}) {
    SCOPED_TRACE(testing::Message() << "at " << at);
    // Two halves meeting on the centroidal axes in both directions.
    const std::vector<Ring> quarters = {
        zyrtest::rectangle(at, at, at + 50, at + 20), zyrtest::rectangle(at + 50, at, at + 100, at + 20),
        zyrtest::rectangle(at, at + 20, at + 50, at + 40), zyrtest::rectangle(at + 50, at + 20, at + 100, at + 40)};
    const ZYR_SECT_STIFFNESS s = general(quarters);
    EXPECT_NEAR(s.dArea, 4000, 1e-6);
    EXPECT_NEAR(s.dCy, 50, 1e-6);
    EXPECT_NEAR(s.dCz, 20, 1e-6);
    EXPECT_NEAR(s.dIyy, 100.0 * 40 * 40 * 40 / 12, 1e-9 * 100.0 * 40 * 40 * 40);
    EXPECT_NEAR(s.dIzz, 40.0 * 100 * 100 * 100 / 12, 1e-9 * 40.0 * 100 * 100 * 100);

    // A box given as four wall plates: the hole's edges are where the plates meet.
    const std::vector<Ring> walls = {
        zyrtest::rectangle(at, at, at + 200, at + 14), zyrtest::rectangle(at, at + 386, at + 200, at + 400),
        zyrtest::rectangle(at, at + 14, at + 9, at + 386), zyrtest::rectangle(at + 191, at + 14, at + 200, at + 386)};
    const ZYR_SECT_STIFFNESS w = general(walls);
    const ZYR_SECT_STIFFNESS b =
        general({zyrtest::rectangle(at, at, at + 200, at + 400)}, {zyrtest::rectangle(at + 9, at + 14, at + 191, at + 386)});
    EXPECT_NEAR(w.dArea, b.dArea, 1e-6);
    EXPECT_NEAR(w.dIyy, b.dIyy, 1e-9 * b.dIyy);
    EXPECT_NEAR(w.dIzz, b.dIzz, 1e-9 * b.dIzz);
    EXPECT_NEAR(b.dIyy, (200.0 * 400 * 400 * 400 - 182.0 * 372 * 372 * 372) / 12, 1e-9 * b.dIyy);
  }
}

// A hole given inside its solid's own outline, reached by a slit of two coincident edges (a
// keyhole, as hosts often draw one region): a strip that holds the whole hole comes back from
// the clipper as an outer contour with a hole contour, whose integral must be taken off.
// Checked against the integrator and against the same section as a solid and a hole polygon.
TEST(SectGeneral, KeyholePolygonsKeepTheirHoleInEveryStrip) {
  struct Case {
    const char* name;
    Ring keyhole;
    Ring solid, hole;
    int bRef;
    double ry, rz;
  } cases[] = {
      {"hole above the centroidal axis, slit from the top",
       {{0, 0}, {200, 0}, {200, 400}, {100, 400}, {100, 350}, {150, 350}, {150, 300}, {50, 300}, {50, 350},
        {100, 350}, {100, 400}, {0, 400}},
       zyrtest::rectangle(0, 0, 200, 400), zyrtest::rectangle(50, 300, 150, 350), 0, 0, 0},
      {"hole right of the centroidal axis, slit from the right",
       {{0, 0}, {400, 0}, {400, 100}, {350, 100}, {350, 50}, {300, 50}, {300, 150}, {350, 150}, {350, 100},
        {400, 100}, {400, 200}, {0, 200}},
       zyrtest::rectangle(0, 0, 400, 200), zyrtest::rectangle(300, 50, 350, 150), 0, 0, 0},
      {"box about a point outside it",
       {{0, 0}, {200, 0}, {200, 400}, {0, 400}, {0, 200}, {9, 200}, {9, 386}, {191, 386}, {191, 14}, {9, 14},
        {9, 200}, {0, 200}},
       zyrtest::rectangle(0, 0, 200, 400), zyrtest::rectangle(9, 14, 191, 386), 1, -100, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 0;
    const ZYR_SECT_STIFFNESS k = general({c.keyhole}, {}, &result, c.bRef, c.ry, c.rz);
    ASSERT_EQ(result, 1);
    const ZYR_SECT_STIFFNESS pair = general({c.solid}, {c.hole}, &result, c.bRef, c.ry, c.rz);
    ASSERT_EQ(result, 1);
    const zyrtest::AreaProps p = zyrtest::integrate({c.keyhole});
    const double ry = c.bRef ? c.ry : p.cx, rz = c.bRef ? c.rz : p.cy;
    const double iyy = p.ixx + p.area * (p.cy - rz) * (p.cy - rz);
    const double izz = p.iyy + p.area * (p.cx - ry) * (p.cx - ry);
    EXPECT_NEAR(k.dArea, p.area, 1e-9 * p.area);
    EXPECT_NEAR(k.dIyy, iyy, 1e-9 * iyy);
    EXPECT_NEAR(k.dIzz, izz, 1e-9 * izz);
    EXPECT_NEAR(k.dRy, std::sqrt(iyy / p.area), 1e-9 * k.dRy);
    EXPECT_NEAR(k.dIyy, pair.dIyy, 1e-9 * pair.dIyy);
    EXPECT_NEAR(k.dIzz, pair.dIzz, 1e-9 * pair.dIzz);
  }
}

TEST(SectGeneral, ReferencePointMovesOnlyTheSecondMoments) {
  const double b = 120, h = 300;
  int result = 0;
  const ZYR_SECT_STIFFNESS c = general({zyrtest::rectangle(100, 50, 100 + b, 50 + h)});
  const ZYR_SECT_STIFFNESS s = general({zyrtest::rectangle(100, 50, 100 + b, 50 + h)}, {}, &result, 1, 100, 50);
  ASSERT_EQ(result, 1);
  EXPECT_NEAR(s.dIyy, b * h * h * h / 3, 1e-11 * s.dIyy);
  EXPECT_NEAR(s.dIzz, h * b * b * b / 3, 1e-11 * s.dIzz);
  EXPECT_EQ(s.dCy, c.dCy);
  EXPECT_EQ(s.dCz, c.dCz);
  EXPECT_EQ(s.dCyp, c.dCyp);
  EXPECT_EQ(s.dCzm, c.dCzm);

  // A point outside the section: the parallel-axis rule on the integrator's centroidal values.
  const std::vector<Ring> ell = {{{0, 0}, {150, 0}, {150, 12}, {12, 12}, {12, 100}, {0, 100}}};
  const zyrtest::AreaProps p = zyrtest::integrate(ell);
  const ZYR_SECT_STIFFNESS o = general(ell, {}, &result, 1, -40, 250);
  EXPECT_NEAR(o.dIyy, p.ixx + p.area * (p.cy - 250) * (p.cy - 250), 1e-9 * o.dIyy);
  EXPECT_NEAR(o.dIzz, p.iyy + p.area * (p.cx + 40) * (p.cx + 40), 1e-9 * o.dIzz);
}

TEST(SectGeneral, ClearsTheRecordAndRefusesNoArea) {
  Polys out = zyrtest::polygonsOf({zyrtest::rectangle(0, 0, 10, 20)}), none;
  ZYR_SECT_STIFFNESS s;
  fill(s, 7.0);
  ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, none, s, 0, 0, 0), 1);
  EXPECT_EQ(s.dAsy, 0.0);
  EXPECT_EQ(s.dJ, 0.0);
  EXPECT_EQ(s.dZy, 0.0);
  EXPECT_EQ(s.dIyz, 0.0);
  EXPECT_EQ(s.dExtra, 0.0);
  EXPECT_DOUBLE_EQ(s.dArea, 200.0);

  struct Case {
    const char* name;
    std::vector<Ring> solids, holes;
  } cases[] = {
      {"empty", {}, {}},
      {"holes only", {}, {zyrtest::rectangle(0, 0, 5, 5)}},
      {"hole larger than the solid", {zyrtest::rectangle(0, 0, 5, 5)}, {zyrtest::rectangle(-1, -1, 6, 6)}},
      {"two-vertex and collinear polygons", {{{0, 0}, {5, 5}}, {{0, 0}, {1, 1}, {3, 3}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Polys o = zyrtest::polygonsOf(c.solids), i = zyrtest::polygonsOf(c.holes);
    fill(s, 7.0);
    EXPECT_EQ(CZyrBase_Tool::Calc_SectGeneral(o, i, s, 0, 0, 0), 0);
    const std::array<double, 39> f = fieldsOf(s);
    for (int k = 0; k < 39; ++k) EXPECT_EQ(f[static_cast<size_t>(k)], 0.0) << "field " << k;
  }

  // A polygon without vertices has no box: the centroid and fibres still refer to the real
  // polygon's corner, not to the origin.
  {
    Polys solids = zyrtest::polygonsOf({zyrtest::rectangle(100, 50, 110, 70)}), holes;
    ZYR_GSEC_POLYGON empty;
    solids.InsertAt(0, empty);
    holes.Add(empty);
    ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(solids, holes, s, 0, 0, 0), 1);
    EXPECT_DOUBLE_EQ(s.dArea, 200.0);
    EXPECT_DOUBLE_EQ(s.dCy, 5.0);
    EXPECT_DOUBLE_EQ(s.dCz, 10.0);
    EXPECT_DOUBLE_EQ(s.dCyp, 5.0);
    EXPECT_DOUBLE_EQ(s.dCzp, 10.0);
  }

  // A two-vertex polygon beside a real one adds no area and no second moment, but widens the box.
  const ZYR_SECT_STIFFNESS w = general({zyrtest::rectangle(0, 0, 10, 20), {{-10, 0}, {-5, 0}}});
  EXPECT_DOUBLE_EQ(w.dArea, 200.0);
  EXPECT_DOUBLE_EQ(w.dCy, 15.0);
  EXPECT_NEAR(w.dIyy, 10.0 * 20 * 20 * 20 / 12, 1e-9);
}

TEST(SectGeneral, AreaCenterOfOnePolygon) {
  ZYR_GSEC_VERTEX c(9, 9);
  double a = 9;
  EXPECT_EQ(CZyrBase_Tool::GetAreaCenter(c, a, zyrtest::polygonOfRing({{0, 0}, {4, 0}})), 0);
  EXPECT_EQ(c.dX, 0.0);
  EXPECT_EQ(c.dY, 0.0);
  EXPECT_EQ(a, 0.0);
  c.Set(9, 9);
  EXPECT_EQ(CZyrBase_Tool::GetAreaCenter(c, a, zyrtest::polygonOfRing({{0, 0}, {1, 1}, {3, 3}})), 1);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(c.dX, 0.0);
  EXPECT_EQ(CZyrBase_Tool::GetAreaCenter(c, a, zyrtest::polygonOfRing(reversed({{0, 0}, {6, 0}, {0, 3}}))), 1);
  EXPECT_DOUBLE_EQ(a, 9.0);
  EXPECT_DOUBLE_EQ(c.dX, 2.0);
  EXPECT_DOUBLE_EQ(c.dY, 1.0);
}

// A small hexagon far from the origin: its centroid by symmetry is its middle (x0 + 1, y0 + 1)
// and its area 5 (a 2 x 2 square and two triangles of 0.5), wherever it lies.
TEST(SectGeneral, AreaCenterFarFromTheOrigin) {
  for (const double at : {0.0, 2.0e6, 1.0e9, -1.0e9}) {
    SCOPED_TRACE(testing::Message() << "at " << at);
    const double x0 = at + 0.891, y0 = 2 * at + 0.123;
    ZYR_GSEC_VERTEX c;
    double a = 0;
    ASSERT_EQ(CZyrBase_Tool::GetAreaCenter(
                  c, a,
                  zyrtest::polygonOfRing({{x0, y0}, {x0 + 2, y0}, {x0 + 2.5, y0 + 1}, {x0 + 2, y0 + 2}, {x0, y0 + 2},
                             {x0 - 0.5, y0 + 1}})),
              1);
    EXPECT_NEAR(a, 5.0, 1e-9);
    EXPECT_NEAR(c.dX - x0, 1.0, 1e-6);
    EXPECT_NEAR(c.dY - y0, 1.0, 1e-6);
  }
}

// Survey coordinates reach 1e9 mm: a 200 x 100 rectangle there has the figures of the same
// rectangle at the origin, by the closed forms A = b h and I = b h^3 / 12, to 1e-9 relative.
TEST(SectGeneral, FarFromTheOriginKeepsTheFiguresOfTheSectionAtTheOrigin) {
  const double b = 200, h = 100;
  for (const double at : {0.0, 1.0e6, 1.0e9, -1.0e9}) {
    SCOPED_TRACE(testing::Message() << "corner at " << at);
    int result = 0;
    const ZYR_SECT_STIFFNESS s = general({zyrtest::rectangle(at, at, at + b, at + h)}, {}, &result);
    ASSERT_EQ(result, 1);
    EXPECT_NEAR(s.dArea, b * h, 1e-9 * b * h);
    EXPECT_NEAR(s.dCy, b / 2, 1e-9 * b);
    EXPECT_NEAR(s.dCz, h / 2, 1e-9 * h);
    EXPECT_NEAR(s.dIyy, b * h * h * h / 12, 1e-9 * b * h * h * h / 12);
    EXPECT_NEAR(s.dIzz, h * b * b * b / 12, 1e-9 * h * b * b * b / 12);
    EXPECT_NEAR(s.dCyp, b / 2, 1e-9 * b);
    EXPECT_NEAR(s.dCzp, h / 2, 1e-9 * h);

    // About its own corner as the reference point: b h^3 / 3.
    const ZYR_SECT_STIFFNESS r = general({zyrtest::rectangle(at, at, at + b, at + h)}, {}, &result, 1, at, at);
    ASSERT_EQ(result, 1);
    EXPECT_NEAR(r.dIyy, b * h * h * h / 3, 1e-9 * b * h * h * h / 3);
    EXPECT_NEAR(r.dIzz, h * b * b * b / 3, 1e-9 * h * b * b * b / 3);
  }

  // A turned box with an off-centre hole, moved to 1e9 plus a fraction: the same figures as
  // at the origin.
  const std::vector<Ring> solids = {zyrtest::rectangle(0, 0, 400, 250)};
  const std::vector<Ring> holes = {zyrtest::rectangle(30, 40, 200, 210)};
  const ZYR_SECT_STIFFNESS near = general(moved(solids, 17, 0, 0), moved(holes, 17, 0, 0));
  const ZYR_SECT_STIFFNESS far = general(moved(solids, 17, 1.0e9 + 0.37, 2.0e8 - 0.61), moved(holes, 17, 1.0e9 + 0.37, 2.0e8 - 0.61));
  EXPECT_NEAR(far.dArea, near.dArea, 1e-9 * near.dArea);
  EXPECT_NEAR(far.dIyy, near.dIyy, 1e-9 * near.dIyy);
  EXPECT_NEAR(far.dIzz, near.dIzz, 1e-9 * near.dIzz);
  EXPECT_NEAR(far.dCy, near.dCy, 1e-9 * 400);
  EXPECT_NEAR(far.dCz, near.dCz, 1e-9 * 400);
  EXPECT_NEAR(far.dCzp, near.dCzp, 1e-9 * 400);
}

// Holes outside the material, vertices or a reference point that are not finite: no section,
// the record cleared and 0 (a hole beside the square once gave Izz -8.91e6 and a NaN radius
// with the answer 1).
TEST(SectGeneral, RefusesNegativeSecondMomentsAndValuesThatAreNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::vector<Ring> solids, holes;
    int bRef;
    double ry, rz;
  } cases[] = {
      {"hole outside the square", {zyrtest::rectangle(0, 0, 10, 10)}, {zyrtest::rectangle(100, 0, 109, 10)}, 0, 0, 0},
      {"NaN vertex", {{{0, 0}, {10, 0}, {10, nan}, {0, 10}}}, {}, 0, 0, 0},
      {"infinite vertex", {{{0, 0}, {inf, 0}, {10, 10}, {0, 10}}}, {}, 0, 0, 0},
      {"NaN vertex of a hole", {zyrtest::rectangle(0, 0, 10, 10)}, {{{2, 2}, {nan, 2}, {4, 4}}}, 0, 0, 0},
      {"NaN reference point", {zyrtest::rectangle(0, 0, 10, 10)}, {}, 1, nan, 0},
      {"infinite reference point", {zyrtest::rectangle(0, 0, 10, 10)}, {}, 1, 0, -inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Polys o = zyrtest::polygonsOf(c.solids), i = zyrtest::polygonsOf(c.holes);
    ZYR_SECT_STIFFNESS s;
    fill(s, 7.0);
    EXPECT_EQ(CZyrBase_Tool::Calc_SectGeneral(o, i, s, c.bRef, c.ry, c.rz), 0);
    const std::array<double, 39> f = fieldsOf(s);
    for (int k = 0; k < 39; ++k) EXPECT_EQ(f[static_cast<size_t>(k)], 0.0) << "field " << k;
  }
  // Without the reference-point flag its values are not read.
  int result = 0;
  general({zyrtest::rectangle(0, 0, 10, 10)}, {}, &result, 0, nan, nan);
  EXPECT_EQ(result, 1);
}
