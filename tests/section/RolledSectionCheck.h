// Helpers of the rolled and solid section tests: a calculation through the facade, and the
// comparison of a property record with the outline integrals of the polygon integrator.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace rolledtest {

// The record comes first: it is packed to 4 bytes, so after an int its doubles would be
// misaligned.
struct Calc {
  ZYR_SECT_STIFFNESS s;
  int result = -1;
};

// Properties of a regular section by code through the facade; up to eight dimensions, the
// rest zero.
inline Calc calc(const char* code, std::initializer_list<double> dims) {
  double d[8] = {};
  int i = 0;
  for (double v : dims) d[i++] = v;
  Calc c;
  c.result = CZyrBase_Tool::Calc_SectRegular(CString(code), d, c.s, CString());
  return c;
}

inline double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

// A record filled with one value in every field, to see what a call leaves alone.
inline ZYR_SECT_STIFFNESS filledWith(double v) {
  ZYR_SECT_STIFFNESS s;
  double* p = &s.dArea;
  for (int i = 0; i < 39; ++i) p[i] = v;
  return s;
}

inline bool allFieldsEqual(const ZYR_SECT_STIFFNESS& s, double v) {
  const double* p = &s.dArea;
  for (int i = 0; i < 39; ++i)
    if (p[i] != v) return false;
  return true;
}

// Area, centroid (the record's frame puts the outline's bounding box at the origin), second
// moments, extreme fibres, radii and elastic moduli against the outline integrals, all at the
// relative tolerance tol.
inline void expectMatchesOutline(const ZYR_SECT_STIFFNESS& s, const zyrtest::AreaProps& p, double tol) {
  EXPECT_LT(rel(s.dArea, p.area), tol);
  EXPECT_NEAR(s.dCy, p.cx - p.xmin, tol * (p.xmax - p.xmin));
  EXPECT_NEAR(s.dCz, p.cy - p.ymin, tol * (p.ymax - p.ymin));
  EXPECT_LT(rel(s.dIyy, p.ixx), tol);
  EXPECT_LT(rel(s.dIzz, p.iyy), tol);
  EXPECT_NEAR(s.dCzp, p.ymax - p.cy, tol * (p.ymax - p.ymin));
  EXPECT_NEAR(s.dCzm, p.cy - p.ymin, tol * (p.ymax - p.ymin));
  EXPECT_NEAR(s.dCyp, p.xmax - p.cx, tol * (p.xmax - p.xmin));
  EXPECT_NEAR(s.dCym, p.cx - p.xmin, tol * (p.xmax - p.xmin));
  EXPECT_LT(rel(s.dRy, std::sqrt(p.ixx / p.area)), tol);
  EXPECT_LT(rel(s.dRz, std::sqrt(p.iyy / p.area)), tol);
  EXPECT_LT(rel(s.dZy, p.ixx / std::max(p.ymax - p.cy, p.cy - p.ymin)), tol);
  EXPECT_LT(rel(s.dZz, p.iyy / std::max(p.xmax - p.cx, p.cx - p.xmin)), tol);
}

// Area of the rings (solids less holes) on the low side of the line coord = c, coord the
// vertical one (y) or the horizontal one (x): each ring clipped to the half-plane.
inline double areaBelow(const std::vector<zyrtest::Ring>& solids, const std::vector<zyrtest::Ring>& holes,
                        bool vertical, double c) {
  const auto clippedArea = [vertical, c](const zyrtest::Ring& r) {
    const auto key = [vertical](const zyrtest::Pt& p) { return vertical ? p.x : p.y; };
    zyrtest::Ring out;
    for (size_t i = 0; i < r.size(); ++i) {
      const zyrtest::Pt& a = r[i];
      const zyrtest::Pt& b = r[(i + 1) % r.size()];
      const bool ain = key(a) <= c, bin = key(b) <= c;
      if (ain) out.push_back(a);
      if (ain != bin) {
        const double t = (c - key(a)) / (key(b) - key(a));
        out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      }
    }
    double s2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const zyrtest::Pt& a = out[i];
      const zyrtest::Pt& b = out[(i + 1) % out.size()];
      s2 += a.x * b.y - b.x * a.y;
    }
    return std::fabs(s2) / 2;
  };
  double area = 0;
  for (const zyrtest::Ring& r : solids) area += clippedArea(r);
  for (const zyrtest::Ring& r : holes) area -= clippedArea(r);
  return area;
}

// Plastic moduli against bisection on the discretised outline, and the plastic neutral axes
// (their distances from the bottom and top, the left and right edges of the bounding box):
// each must halve the area. Where a gap leaves a band of such lines, the integrator's line
// and the record's may differ; both moduli are the same.
inline void expectPlasticMatches(const ZYR_SECT_STIFFNESS& s, const std::vector<zyrtest::Ring>& solids,
                                 const std::vector<zyrtest::Ring>& holes, double tol) {
  const zyrtest::AreaProps a = zyrtest::integrate(solids, holes);
  const zyrtest::PlasticProps p = zyrtest::plastic(solids, holes);
  const double h = a.ymax - a.ymin;
  const double w = a.xmax - a.xmin;
  EXPECT_LT(rel(s.dZpy, p.zp), tol);
  EXPECT_LT(rel(s.dZpz, p.zpVert), tol);
  EXPECT_NEAR(s.dPnaZm + s.dPnaZp, h, tol * h);
  EXPECT_NEAR(s.dPnaYm + s.dPnaYp, w, tol * w);
  EXPECT_NEAR(areaBelow(solids, holes, false, a.ymin + s.dPnaZm), a.area / 2, tol * a.area);
  EXPECT_NEAR(areaBelow(solids, holes, true, a.xmin + s.dPnaYm), a.area / 2, tol * a.area);
}

// First moment about the line coord = c (coord the vertical one, y, or the horizontal one, x)
// of the part of the rings above it (beyond = true) or below it: each ring clipped to that
// half-plane and integrated. Divided by the width of material cut along the line, it is the
// shear-stress factor Q/b of the records.
inline double firstMomentBeyond(const std::vector<zyrtest::Ring>& solids, bool vertical, double c, bool beyond) {
  const auto key = [vertical](const zyrtest::Pt& p) { return vertical ? p.x : p.y; };
  double moment = 0;
  for (const zyrtest::Ring& r : solids) {
    zyrtest::Ring out;
    for (size_t i = 0; i < r.size(); ++i) {
      const zyrtest::Pt& a = r[i];
      const zyrtest::Pt& b = r[(i + 1) % r.size()];
      const bool ain = beyond ? key(a) >= c : key(a) <= c;
      const bool bin = beyond ? key(b) >= c : key(b) <= c;
      if (ain) out.push_back(a);
      if (ain != bin) {
        const double t = (c - key(a)) / (key(b) - key(a));
        out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      }
    }
    if (out.size() < 3) continue;
    const zyrtest::AreaProps q = zyrtest::integrate({out});
    moment += q.area * std::fabs((vertical ? q.cx : q.cy) - c);
  }
  return moment;
}

// The four stress points as (y, z) of the record's frame.
inline void expectStressPoints(const ZYR_SECT_STIFFNESS& s, const double (&y)[4], const double (&z)[4]) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(s.dStressY[i], y[i] - s.dCy, 1e-9 * std::max(1.0, std::fabs(y[i]))) << "point " << i;
    EXPECT_NEAR(s.dStressZ[i], z[i] - s.dCz, 1e-9 * std::max(1.0, std::fabs(z[i]))) << "point " << i;
  }
}

// A zero-size guard: answer 0, every field 0 but the centroid at the middle of the box.
inline void expectZeroSizeRefusal(const Calc& c, double dCy, double dCz) {
  EXPECT_EQ(c.result, 0);
  ZYR_SECT_STIFFNESS expected;
  expected.dCy = dCy;
  expected.dCz = dCz;
  const double* a = &c.s.dArea;
  const double* b = &expected.dArea;
  for (int i = 0; i < 39; ++i) EXPECT_EQ(a[i], b[i]) << "field " << i;
}

}  // namespace rolledtest
