// Robust orientation and in-circle tests. A floating-point number sequence (an expansion)
// represents a value exactly as the sum of non-overlapping components sorted by increasing
// magnitude; the sum and product steps below keep every rounding error as a further
// component, so the determinant comes out exact and its largest component carries its sign.
// This file must be compiled without contraction into fused multiply-adds (see the library's
// CMake file): the error-free steps rely on every product and sum being rounded on its own.
#include "zyrbase/mesh/Predicates.h"

#include <cmath>

namespace tri_engine {
namespace {

constexpr double kEpsilon = 1.1102230246251565e-16;  // 2^-53, half an ulp of 1
constexpr double kSplitter = 134217729.0;            // 2^27 + 1
// Relative error bounds of the fast estimates (forward error analysis of each formula).
constexpr double kOrientBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
constexpr double kInCircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;

// x + y = a + b exactly, x the rounded sum.
inline void twoSum(double a, double b, double& x, double& y) {
  x = a + b;
  const double bv = x - a;
  const double av = x - bv;
  y = (a - av) + (b - bv);
}

// The same when |a| >= |b| is known.
inline void fastTwoSum(double a, double b, double& x, double& y) {
  x = a + b;
  y = b - (x - a);
}

inline void twoDiff(double a, double b, double& x, double& y) {
  x = a - b;
  const double bv = a - x;
  const double av = x + bv;
  y = (a - av) + (bv - b);
}

// a = hi + lo with both halves of at most 26 significant bits.
inline void split(double a, double& hi, double& lo) {
  const double c = kSplitter * a;
  const double big = c - a;
  hi = c - big;
  lo = a - hi;
}

// x + y = a * b exactly.
inline void twoProduct(double a, double b, double& x, double& y) {
  x = a * b;
  double ahi, alo, bhi, blo;
  split(a, ahi, alo);
  split(b, bhi, blo);
  const double err1 = x - ahi * bhi;
  const double err2 = err1 - alo * bhi;
  const double err3 = err2 - ahi * blo;
  y = alo * blo - err3;
}

// h := e + f; zero components are dropped. h must hold elen + flen components.
int expansionSum(int elen, const double* e, int flen, const double* f, double* h) {
  int ei = 0, fi = 0, hi = 0;
  double q;
  // Merge by magnitude, accumulating the running sum and emitting each rounding error.
  auto takeNext = [&]() {
    if (fi >= flen || (ei < elen && std::fabs(e[ei]) < std::fabs(f[fi]))) return e[ei++];
    return f[fi++];
  };
  q = takeNext();
  while (ei < elen || fi < flen) {
    const double next = takeNext();
    double sum, err;
    twoSum(q, next, sum, err);
    if (err != 0.0) h[hi++] = err;
    q = sum;
  }
  if (q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

// h := e * b; zero components are dropped. h must hold 2 elen components.
int scaleExpansion(int elen, const double* e, double b, double* h) {
  int hi = 0;
  double q, err;
  twoProduct(e[0], b, q, err);
  if (err != 0.0) h[hi++] = err;
  for (int i = 1; i < elen; ++i) {
    double p1, p0, sum;
    twoProduct(e[i], b, p1, p0);
    twoSum(q, p0, sum, err);
    if (err != 0.0) h[hi++] = err;
    fastTwoSum(p1, sum, q, err);
    if (err != 0.0) h[hi++] = err;
  }
  if (q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

// h := e * f through one scaled copy of e per component of f. scratch holds 2 elen and acc
// the product (2 elen flen) plus a second buffer of the same size for the running sum.
int multiply(int elen, const double* e, int flen, const double* f, double* h, double* scratch, double* acc) {
  int hlen = scaleExpansion(elen, e, f[0], h);
  for (int j = 1; j < flen; ++j) {
    const int slen = scaleExpansion(elen, e, f[j], scratch);
    const int alen = expansionSum(hlen, h, slen, scratch, acc);
    for (int k = 0; k < alen; ++k) h[k] = acc[k];
    hlen = alen;
  }
  return hlen;
}

// The difference a - b as an expansion of one or two components.
inline int difference(double a, double b, double* h) {
  double x, y;
  twoDiff(a, b, x, y);
  if (y == 0.0) {
    h[0] = x;
    return 1;
  }
  h[0] = y;
  h[1] = x;
  return 2;
}

inline int negate(int n, double* e) {
  for (int i = 0; i < n; ++i) e[i] = -e[i];
  return n;
}

double orientExact(const double* a, const double* b, const double* c) {
  double acx[2], acy[2], bcx[2], bcy[2];
  const int lacx = difference(a[0], c[0], acx);
  const int lacy = difference(a[1], c[1], acy);
  const int lbcx = difference(b[0], c[0], bcx);
  const int lbcy = difference(b[1], c[1], bcy);
  double left[8], right[8], scratch[4], acc[8], det[16];
  const int ll = multiply(lacx, acx, lbcy, bcy, left, scratch, acc);
  int lr = multiply(lacy, acy, lbcx, bcx, right, scratch, acc);
  negate(lr, right);
  const int ld = expansionSum(ll, left, lr, right, det);
  return det[ld - 1];
}

// One in-circle term: (px^2 + py^2) * (qx ry - rx qy) for the differences p, q, r.
struct Diff {
  double c[2];
  int n;
};

int liftedTerm(const Diff& px, const Diff& py, const Diff& qx, const Diff& qy, const Diff& rx, const Diff& ry,
               double* out) {
  double s1[8], s2[8], lift[16], m1[8], m2[8], cross[16];
  double scratch[32], acc[512];
  const int l1 = multiply(px.n, px.c, px.n, px.c, s1, scratch, acc);
  const int l2 = multiply(py.n, py.c, py.n, py.c, s2, scratch, acc);
  const int ll = expansionSum(l1, s1, l2, s2, lift);
  const int m1n = multiply(qx.n, qx.c, ry.n, ry.c, m1, scratch, acc);
  int m2n = multiply(rx.n, rx.c, qy.n, qy.c, m2, scratch, acc);
  negate(m2n, m2);
  const int lc = expansionSum(m1n, m1, m2n, m2, cross);
  return multiply(ll, lift, lc, cross, out, scratch, acc);
}

double incircleExact(const double* a, const double* b, const double* c, const double* d) {
  Diff adx, ady, bdx, bdy, cdx, cdy;
  adx.n = difference(a[0], d[0], adx.c);
  ady.n = difference(a[1], d[1], ady.c);
  bdx.n = difference(b[0], d[0], bdx.c);
  bdy.n = difference(b[1], d[1], bdy.c);
  cdx.n = difference(c[0], d[0], cdx.c);
  cdy.n = difference(c[1], d[1], cdy.c);
  double ta[512], tb[512], tc[512], tab[1024], det[1536];
  const int la = liftedTerm(adx, ady, bdx, bdy, cdx, cdy, ta);
  const int lb = liftedTerm(bdx, bdy, cdx, cdy, adx, ady, tb);
  const int lc = liftedTerm(cdx, cdy, adx, ady, bdx, bdy, tc);
  const int lab = expansionSum(la, ta, lb, tb, tab);
  const int ld = expansionSum(lab, tab, lc, tc, det);
  return det[ld - 1];
}

}  // namespace

double orient2d(const double* a, const double* b, const double* c) {
  const double left = (a[0] - c[0]) * (b[1] - c[1]);
  const double right = (a[1] - c[1]) * (b[0] - c[0]);
  const double det = left - right;
  const double bound = kOrientBound * (std::fabs(left) + std::fabs(right));
  if (det > bound || -det > bound) return det;
  return orientExact(a, b, c);
}

double incircle(const double* a, const double* b, const double* c, const double* d) {
  const double adx = a[0] - d[0], ady = a[1] - d[1];
  const double bdx = b[0] - d[0], bdy = b[1] - d[1];
  const double cdx = c[0] - d[0], cdy = c[1] - d[1];
  const double bc1 = bdx * cdy, bc2 = cdx * bdy;
  const double ca1 = cdx * ady, ca2 = adx * cdy;
  const double ab1 = adx * bdy, ab2 = bdx * ady;
  const double alift = adx * adx + ady * ady;
  const double blift = bdx * bdx + bdy * bdy;
  const double clift = cdx * cdx + cdy * cdy;
  const double det = alift * (bc1 - bc2) + blift * (ca1 - ca2) + clift * (ab1 - ab2);
  const double permanent = (std::fabs(bc1) + std::fabs(bc2)) * alift + (std::fabs(ca1) + std::fabs(ca2)) * blift +
                           (std::fabs(ab1) + std::fabs(ab2)) * clift;
  const double bound = kInCircleBound * permanent;
  if (det > bound || -det > bound) return det;
  return incircleExact(a, b, c, d);
}

}  // namespace tri_engine
