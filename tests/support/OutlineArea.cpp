#include "tests/support/OutlineArea.h"

#include <cmath>

namespace zyrtest {

ZYR_GSEC_POLYGON polygonOf(const std::vector<std::pair<double, double>>& pts) {
  ZYR_GSEC_POLYGON p;
  for (auto [x, y] : pts) {
    ZYR_GSEC_VERTEX v(x, y);
    p.arVertex.Add(v);
  }
  return p;
}

ZYR_GSEC_POLYGON polygonOfRing(const Ring& ring) {
  ZYR_GSEC_POLYGON p;
  for (const Pt& q : ring) {
    ZYR_GSEC_VERTEX v(q.x, q.y);
    p.arVertex.Add(v);
  }
  return p;
}

CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> polygonsOf(const std::vector<Ring>& rings) {
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> a;
  for (const Ring& r : rings) {
    ZYR_GSEC_POLYGON p = polygonOfRing(r);
    a.Add(p);
  }
  return a;
}

Ring ringOf(const ZYR_GSEC_POLYGON& poly) {
  Ring r;
  for (int i = 0; i < poly.arVertex.GetSize(); ++i) r.push_back({poly.arVertex[i].dX, poly.arVertex[i].dY});
  return r;
}

AreaProps outlineIntegrals(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& out,
                           const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& in) {
  std::vector<Ring> solids, holes;
  for (int i = 0; i < out.GetSize(); ++i) solids.push_back(ringOf(out[i]));
  for (int i = 0; i < in.GetSize(); ++i) holes.push_back(ringOf(in[i]));
  return integrate(solids, holes);
}

double signedArea(const ZYR_GSEC_POLYGON& poly) {
  const int n = poly.arVertex.GetSize();
  double s = 0;
  for (int i = 0; i < n; ++i) {
    const ZYR_GSEC_VERTEX& a = poly.arVertex[i];
    // The modulo closes the ring. Corners (0, 0), (2, 0), (2, 1), (0, 1) sum to 4, giving area 2.
    const ZYR_GSEC_VERTEX& b = poly.arVertex[(i + 1) % n];
    s += a.dX * b.dY - b.dX * a.dY;
  }
  return s / 2;
}

bool crossesItself(const ZYR_GSEC_POLYGON& p) {
  const int n = p.arVertex.GetSize();
  auto orient = [&](int a, int b, int c) {
    const ZYR_GSEC_VERTEX &A = p.arVertex[a % n], &B = p.arVertex[b % n], &C = p.arVertex[c % n];
    return (B.dX - A.dX) * (C.dY - A.dY) - (B.dY - A.dY) * (C.dX - A.dX);
  };
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j)
      if (!(i == 0 && j == n - 1) && orient(i, i + 1, j) * orient(i, i + 1, j + 1) < 0 &&
          orient(j, j + 1, i) * orient(j, j + 1, i + 1) < 0)
        return true;
  return false;
}

int runsBackAt(const ZYR_GSEC_POLYGON& poly) {
  const int n = poly.arVertex.GetSize();
  double inX = 0, inY = 0;
  bool bIn = false;
  for (int k = 0; k <= n; ++k) {
    const ZYR_GSEC_VERTEX &a = poly.arVertex[k % n], &b = poly.arVertex[(k + 1) % n];
    const double dx = b.dX - a.dX, dy = b.dY - a.dY, len = std::hypot(dx, dy);
    if (len == 0) continue;
    if (bIn) {
      const double inLen = std::hypot(inX, inY);
      if (inX * dx + inY * dy < 0 && std::fabs(inX * dy - inY * dx) <= 1e-9 * inLen * len) return k % n;
    }
    inX = dx, inY = dy, bIn = true;
  }
  return -1;
}

double shoelace(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& out,
                const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& in) {
  double a = 0;
  for (int i = 0; i < out.GetSize(); ++i) a += std::fabs(signedArea(out[i]));
  for (int i = 0; i < in.GetSize(); ++i) a -= std::fabs(signedArea(in[i]));
  return a;
}

}  // namespace zyrtest
