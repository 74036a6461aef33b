// Hollow octagons ("OCT") near the limits of their dimensions, against the true section worked
// out here on its own: the inside is what lies at least the wall thickness inside every edge of
// the outside octagon, found by clipping the outside octagon with each edge's line moved
// inward by t. Chamfers close to half the width or depth, walls close to half the width or
// depth, tiny chamfers and chamfers that leave the inside rectangular.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <vector>

#include "tests/support/OutlineArea.h"
#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using zyrtest::Pt;
using zyrtest::Ring;
using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;

struct OctDims {
  double H, B, c1, c2, t;
};

testing::Message describe(const OctDims& d) {
  testing::Message m;
  m << std::setprecision(17) << "OCT H " << d.H << " B " << d.B << " c " << d.c1 << "/" << d.c2 << " t " << d.t;
  return m;
}

// Outside octagon, counter-clockwise.
Ring outside(const OctDims& d) {
  return {{d.c1, 0},           {d.B - d.c1, 0},      {d.B, d.c2}, {d.B, d.H - d.c2},
          {d.B - d.c1, d.H},   {d.c1, d.H},          {0, d.H - d.c2}, {0, d.c2}};
}

// The part of the ring on the side nx x + ny y >= c (one step of polygon clipping).
Ring keepSide(const Ring& r, double nx, double ny, double c) {
  Ring kept;
  const size_t n = r.size();
  for (size_t i = 0; i < n; ++i) {
    const Pt a = r[i], b = r[(i + 1) % n];
    const double fa = nx * a.x + ny * a.y - c, fb = nx * b.x + ny * b.y - c;
    if (fa >= 0) kept.push_back(a);
    if ((fa >= 0) != (fb >= 0)) {
      const double s = fa / (fa - fb);
      kept.push_back({a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)});
    }
  }
  return kept;
}

// What lies at least s inside every edge of the convex counter-clockwise ring (edges of no
// length have no line and are passed over). Empty when nothing does.
Ring inset(const Ring& r, double s) {
  Ring in = r;
  for (size_t i = 0; i < r.size() && !in.empty(); ++i) {
    const Pt a = r[i], b = r[(i + 1) % r.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len == 0) continue;
    const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;  // inward normal
    in = keepSide(in, nx, ny, nx * a.x + ny * a.y + s);
  }
  return in;
}

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

double ringArea(const Ring& r) { return r.size() < 3 ? 0.0 : zyrtest::integrate({r}).area; }

struct Drawn {
  int result = 0;
  Polys out, in;
};

Drawn draw(const OctDims& d) {
  const double dims[8] = {d.H, d.B, d.c1, d.c2, d.t, 0, 0, 0};
  Drawn o;
  double pos[6];
  o.result = CZyrBase_SectTool::Get_SectionPolygonData(12, dims, o.out, o.in, pos, 0, 0, 0, 1);
  return o;
}

int check(const OctDims& d) {
  const double dims[8] = {d.H, d.B, d.c1, d.c2, d.t, 0, 0, 0};
  return CZyrBase_Tool::CheckData_RegularSection(CString("OCT"), dims, 0, 0);
}

// The drawn inside is one ring of eight points that does not cross itself or run back over an
// edge, and holds the true inside's area.
void expectTrueInside(const OctDims& d) {
  const Drawn o = draw(d);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.in.GetSize(), 1);
  const ZYR_GSEC_POLYGON& hole = o.in[0];
  EXPECT_EQ(hole.arVertex.GetSize(), 8);
  EXPECT_FALSE(zyrtest::crossesItself(hole));
  EXPECT_EQ(zyrtest::runsBackAt(hole), -1);
  EXPECT_GE(zyrtest::signedArea(hole), 0.0);  // counter-clockwise
  EXPECT_NEAR(std::fabs(zyrtest::signedArea(hole)), ringArea(inset(outside(d), d.t)), 1e-9 * d.H * d.B);
}

// Uniform numbers in [0, 1) from the fully specified engine, the same in every build.
class Numbers {
 public:
  explicit Numbers(uint32_t seed) : g_(seed) {}
  double operator()() { return g_() / 4294967296.0; }

 private:
  std::mt19937 g_;
};

}  // namespace

// At the largest chamfer the check accepts, the inside chamfers of two neighbouring corners
// all but meet: the face between them is left with a length of rounding size. The hole drawn
// from the inside chamfer sizes must then leave that face of no length, not of a small
// negative one, which crossed the two chamfer edges over each other.
TEST(SectOctOutline, InsideAtTheLargestChamferTheCheckAccepts) {
  Numbers u(20261229);
  for (int i = 0; i < 60; ++i) {
    const double H = 50 + 1000 * u(), B = 50 + 1000 * u();
    const double other = u(), t = std::min(H, B) / 2 * u() * u();
    for (const bool bAlongWidth : {true, false}) {
      // The chamfer along the width (c1) or the depth (c2) grown to the last accepted value.
      const auto dims = [&](double c) {
        return bAlongWidth ? OctDims{H, B, c, H / 2 * other, t} : OctDims{H, B, B / 2 * other, c, t};
      };
      double lo = 0, hi = bAlongWidth ? B / 2 : H / 2;
      if (check(dims(hi)) != 0 || check(dims(1e-3 * hi)) == 0) continue;
      while (true) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        (check(dims(mid)) != 0 ? lo : hi) = mid;
      }
      const OctDims d = dims(lo);
      SCOPED_TRACE(describe(d));
      ASSERT_NE(check(d), 0);
      expectTrueInside(d);
    }
  }
}

// Inside chamfers that meet before the face between them is reached leave no octagon inside:
// the check and the calculator refuse such octagons, but the outline is drawn whatever the
// dimensions. Its hole is the true inside, with coincident points where a face has vanished
// (a hexagon, a rhombus, or no hole at all when the wall fills the section), not a ring whose
// chamfer edges cross over each other.
TEST(SectOctOutline, InsideChamfersThatMeetDrawTheTrueInside) {
  const OctDims meeting[] = {
      {400, 300, 149, 100, 10},   // across the inside width, just
      {400, 300, 150, 100, 10},   // chamfers of half the width
      {414, 279, 105, 105, 90},   // a thick wall: they meet across the narrow inside width
      {400, 300, 100, 199, 10},   // across the inside depth
      {400, 300, 150, 200, 12},   // across both: a rhombus
      {300, 300, 150, 150, 110},  // the wall fills the outside diamond: no hole
  };
  for (const OctDims& d : meeting) {
    SCOPED_TRACE(describe(d));
    EXPECT_EQ(check(d), 0);
    expectTrueInside(d);
  }
}

// The inside octagon worked by hand: 60/80 chamfers are the 3-4-5 triangle of chamfer 100,
// whose line 80 x + 60 y = 4800 moved in by 12 is 80 x + 60 y = 6000, meeting y = 12 at
// x = 66 and x = 12 at y = 84; 45-degree chamfers of the wall thickness give (sqrt 2 - 1) t.
// The distance d0 and the angle are reported whenever a chamfer is given, the inside cuts
// only once the inside is known to be an octagon.
TEST(SectOctInside, WorkedByHand) {
  const double r2 = std::sqrt(2.0), pi = 4 * std::atan(1.0);
  struct Case {
    OctDims d;
    int result;
    double a1, b1, d0, alpha;
  };
  const Case cases[] = {
      {{400, 300, 60, 80, 12}, 1, 54, 72, 48, std::atan(0.75)},
      {{300, 200, 10, 10, 10}, 1, (r2 - 1) * 10, (r2 - 1) * 10, 10 / r2, pi / 4},
      {{400, 300, 5, 5, 12}, 0, 0, 0, 5 / r2, pi / 4},        // the inside stays rectangular
      {{400, 300, 149, 100, 10}, 0, 0, 0, 149 * 100 / std::hypot(149.0, 100.0), pi / 2 - std::atan(100.0 / 149)},
      {{400, 300, 60, 0, 12}, 0, 0, 0, 0, pi / 2},  // no vertical chamfer: the chamfer line is the bottom face
      {{400, 300, 0, 80, 12}, 0, 0, 0, 0, 0},       // no horizontal chamfer: the side face
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.d));
    const double dims[5] = {c.d.H, c.d.B, c.d.c1, c.d.c2, c.d.t};
    double Hi = -1, Bi = -1, a1 = -1, b1 = -1, d0 = -1, alpha = -1;
    EXPECT_EQ(CZyrBase_SectTool::GetInnerOctagonSize(dims, Hi, Bi, a1, b1, d0, alpha), c.result);
    EXPECT_EQ(Hi, c.d.H - 2 * c.d.t);
    EXPECT_EQ(Bi, c.d.B - 2 * c.d.t);
    EXPECT_NEAR(a1, c.a1, 1e-12 * c.d.B);
    EXPECT_NEAR(b1, c.b1, 1e-12 * c.d.H);
    EXPECT_NEAR(d0, c.d0, 1e-12 * c.d.B);
    EXPECT_NEAR(alpha, c.alpha, 1e-15);
  }
}

// Octagons the check accepts, drawn towards the limits: chamfers close to half the width or
// depth, walls close to half the width or depth, chamfers shorter than the wall (the inside
// stays rectangular) and chamfers of nearly no size. Area, second moments and perimeters are
// exact; the plastic moduli of the plate model take the flat plates' centroids on their
// mid-thickness lines and so fall short of the true ones, by less than (t / min(H, B))^2 and
// never above them; the closed-cell torsion is the thin-wall rule on the true mid-line while the
// inside is an octagon. The hole drawn is the true inside.
TEST(SectOct, SoundOctagonsNearTheLimitsMatchTheTrueSection) {
  Numbers u(4120);
  int nOctagon = 0, nRectangular = 0;
  for (int i = 0; i < 3000; ++i) {
    const double H = 50 + 1000 * u(), B = 50 + 1000 * u();
    double c1 = B / 2 * u(), c2 = H / 2 * u(), t = std::min(H, B) / 2 * u() * u();
    switch (i % 6) {
      case 0: c1 = B / 2 * (1 - 1e-3 * u()), t *= 0.05; break;
      case 1: c2 = H / 2 * (1 - 1e-3 * u()), t *= 0.05; break;
      case 2: t = std::min(H, B) / 2 * (1 - 1e-6 * u()), c1 *= 0.02, c2 *= 0.02; break;
      case 3: c1 = c2 = t * 1.5 * u(); break;
      case 4: c1 = 1e-6 * B * u(); break;
      default: break;
    }
    t = std::max(t, 1e-3 * std::min(H, B));  // walls of rounding size leave the integrals to rounding
    const OctDims d{H, B, c1, c2, t};
    const int accepted = check(d);
    const double dims[8] = {H, B, c1, c2, t, 0, 0, 0};
    ZYR_SECT_STIFFNESS s;
    const int result = CZyrBase_Tool::Calc_SectRegular(CString("OCT"), dims, s, CString());
    ASSERT_EQ(result, accepted != 0 ? 1 : 0) << describe(d);
    if (result == 0) continue;
    SCOPED_TRACE(describe(d));

    const Ring outer = outside(d), inner = inset(outer, t);
    const zyrtest::AreaProps p = zyrtest::integrate({outer}, {inner});
    EXPECT_LT(rel(s.dArea, p.area), 1e-9);
    EXPECT_LT(rel(s.dIyy, p.ixx), 1e-9);
    EXPECT_LT(rel(s.dIzz, p.iyy), 1e-9);
    EXPECT_LT(rel(s.dPeriOut, zyrtest::perimeter(outer)), 1e-9);
    EXPECT_LT(rel(s.dPeriIn, zyrtest::perimeter(inner)), 1e-9);

    const zyrtest::PlasticProps pp = zyrtest::plastic({outer}, {inner});
    const double shortfall = std::pow(t / std::min(H, B), 2);
    EXPECT_LE(s.dZpy, pp.zp * (1 + 1e-9));
    EXPECT_GT(s.dZpy, pp.zp * (1 - shortfall));
    EXPECT_LE(s.dZpz, pp.zpVert * (1 + 1e-9));
    EXPECT_GT(s.dZpz, pp.zpVert * (1 - shortfall));

    double Hi, Bi, a1, b1, d0, alpha;
    if (CZyrBase_SectTool::GetInnerOctagonSize(dims, Hi, Bi, a1, b1, d0, alpha) == 1) {
      ++nOctagon;
      const Ring mid = inset(outer, t / 2);
      const double Am = ringArea(mid);
      EXPECT_LT(rel(s.dJ, 4 * Am * Am * t / zyrtest::perimeter(mid)), 1e-9);
    } else {
      ++nRectangular;
    }
    expectTrueInside(d);
  }
  // Both kinds of inside were met.
  EXPECT_GT(nOctagon, 100);
  EXPECT_GT(nRectangular, 100);
}
