// Helpers of the girder outline tests: girder records, the outline entry and the builder run
// on them, and checks of the builder's points.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace psctest {

using Polys = CZyrBase_SectTool::PolygonArray;
using Points = CZyrBase_SectTool::PscPointArray;
using T = CZyrBase_SectTool;

inline const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
inline const double kZero[3] = {0, 0, 0};

// A girder record of the code with the given dimension values and girder options.
inline ZYR_GSEC_SHAPE_D girder(const char* code, std::initializer_list<std::pair<int, double>> dims,
                               std::initializer_list<std::pair<int, int>> opts = {}) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 11;
  s.strShape = code;
  for (auto [k, v] : dims) s.dSize[k] = v;
  for (auto [k, v] : opts) s.nPscOption[k] = v;
  return s;
}

inline double netArea(const Polys& out, const Polys& in) { return zyrtest::shoelace(out, in); }

using zyrtest::runsBackAt;

// Whether the point lies inside the polygon (ray crossing; a point on an edge may go either way).
inline bool insideOf(const ZYR_GSEC_POLYGON& poly, double x, double y) {
  bool in = false;
  const int n = poly.arVertex.GetSize();
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const ZYR_GSEC_VERTEX &a = poly.arVertex[i], &b = poly.arVertex[j];
    if ((a.dY > y) != (b.dY > y) && x < (b.dX - a.dX) * (y - a.dY) / (b.dY - a.dY) + a.dX) in = !in;
  }
  return in;
}

// A girder's rings are sound: every vertex of every void inside the outer ring, which neither
// runs back over itself nor crosses itself.
inline void expectSoundRings(const Polys& out, const Polys& in, const std::string& what) {
  ASSERT_GE(out.GetSize(), 1) << what;
  for (int v = 0; v < in.GetSize(); ++v)
    for (int i = 0; i < in[v].arVertex.GetSize(); ++i)
      ASSERT_TRUE(insideOf(out[0], in[v].arVertex[i].dX, in[v].arVertex[i].dY)) << what << ", void " << v << " " << i;
  EXPECT_EQ(runsBackAt(out[0]), -1) << what;
  EXPECT_FALSE(zyrtest::crossesItself(out[0])) << what;
}

struct Outline {
  Polys out, in;
  double pos[6] = {-1, -1, -1, -1, -1, -1};
  int result = -1;
};

inline Outline entry(const ZYR_GSEC_SHAPE_D& s, double x0 = 0, double y0 = 0) {
  Outline o;
  o.result = T::Get_SectionPolygonData_PSC(s, o.out, o.in, o.pos, x0, y0);
  return o;
}

// The entry refuses the record: answer 0, both arrays empty, the box collapsed on (x0, y0).
inline void expectNoOutline(const ZYR_GSEC_SHAPE_D& s, double x0, double y0, const char* what) {
  const Outline o = entry(s, x0, y0);
  EXPECT_EQ(o.result, 0) << what;
  EXPECT_EQ(o.out.GetSize(), 0) << what;
  EXPECT_EQ(o.in.GetSize(), 0) << what;
  const double box[6] = {x0, y0, x0, x0, y0, y0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(o.pos[i], box[i]) << what;
}

struct Lists {
  Points out, in;
};

inline Lists build(const ZYR_GSEC_SHAPE_D& s, int nCell) {
  Lists l;
  T::MakePscOutline(s, kIdentity, kZero, nCell, l.out, l.in);
  return l;
}

inline std::vector<int> flagged(const Points& pts) {
  std::vector<int> idx;
  for (int i = 0; i < pts.GetSize(); ++i)
    if (pts[i].nFlag != 0) idx.push_back(i);
  return idx;
}

inline void expectAt(const T_ZYR_SECT_POLYGON& p, double u, double v, const char* what) {
  EXPECT_EQ(p.dX, 0.0) << what;
  EXPECT_NEAR(p.dY, u, 1e-12) << what;
  EXPECT_NEAR(p.dZ, v, 1e-12) << what;
}

// A given point of a symmetric outline: at (-u, v) as list entry nLeft and at (u, v) as
// nRight, both flagged as given.
inline void expectGivenPair(const Points& list, int nLeft, int nRight, double u, double v, const char* what) {
  expectAt(list[nLeft], -u, v, what);
  expectAt(list[nRight], u, v, what);
  EXPECT_EQ(list[nLeft].nFlag, 1) << what;
  EXPECT_EQ(list[nRight].nFlag, 1) << what;
}

// Point a + k/n (b - a) of two list points.
inline void expectBetween(const T_ZYR_SECT_POLYGON& p, const T_ZYR_SECT_POLYGON& a, const T_ZYR_SECT_POLYGON& b,
                          int k, int n, const char* what) {
  expectAt(p, a.dY + (b.dY - a.dY) * k / n, a.dZ + (b.dZ - a.dZ) * k / n, what);
}

}  // namespace psctest
