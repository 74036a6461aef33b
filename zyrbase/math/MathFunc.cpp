// CMathFunc: the class frame, its constants, 4x4 matrix and vector basics, the orientation
// test, interpolation, the guarded elementary functions and the real-to-integer conversion.
#include "zyrbase/math/MathFunc.h"

#include <climits>
#include <cmath>

#include "zyrbase/platform/LoadOrder.h"
#include "zyrbase/platform/ZyrAssert.h"

// Holds the class's shared constants and the small functions that other geometry code calls. The
// three angle constants start at zero and are filled by a static object during load, while the
// zero tolerance has its value from the start. The matrix and vector functions work only on the
// arrays they are given. Two file-local guards, a clamp to [-1, 1] and a snap to 0, 1 or -1, sit
// behind the clamped dot products and the trigonometric functions.
double CMathFunc::m_pi;
double CMathFunc::m_trang;
double CMathFunc::m_trrad;
double CMathFunc::m_NormalZero = 1e-15;

namespace {

const double kIdentity[4][4] = {
    {1.0, 0.0, 0.0, 0.0},
    {0.0, 1.0, 0.0, 0.0},
    {0.0, 0.0, 1.0, 0.0},
    {0.0, 0.0, 0.0, 1.0},
};

// Sets the angle constants in their load step: pi first, then both factors from it.
struct MathConstantsInit {
  MathConstantsInit() {
    CMathFunc::m_pi = 4.0 * std::atan(1.0);
    CMathFunc::m_trang = 180.0 / CMathFunc::m_pi;
    CMathFunc::m_trrad = CMathFunc::m_pi / 180.0;
  }
};

// Static initialisers that run earlier than this object read 0 from m_pi, m_trang and m_trrad, so
// its load step must come before any such use.
ZYR_LOAD_ORDER(ZYR_LOAD_MATH_CONSTANTS) MathConstantsInit g_mathConstants;

// Rounding can push the dot product of two unit vectors just past 1, where an arc cosine gives
// NaN. A NaN argument fails both tests and is returned unchanged.
double clampUnit(double x) {
  if (x < -1.0) return -1.0;
  if (x > 1.0) return 1.0;
  return x;
}

// A sine or cosine within m_NormalZero of 0, 1 or -1 becomes that value exactly.
double snapTrig(double r) {
  // std::sin(m_pi) gives about 1.2e-16 and becomes 0 here. The error grows with the angle: at 10 *
  // m_pi it is about 1.2e-15, beyond the tolerance, and stays.
  if (std::fabs(r) < CMathFunc::m_NormalZero) r = 0.0;
  if (std::fabs(1.0 - r) < CMathFunc::m_NormalZero) r = 1.0;
  if (std::fabs(1.0 + r) < CMathFunc::m_NormalZero) r = -1.0;
  return r;
}

}  // namespace

CMathFunc::CMathFunc() = default;
CMathFunc::CMathFunc(const CMathFunc& /*other*/) {}
CMathFunc::~CMathFunc() = default;
CMathFunc& CMathFunc::operator=(const CMathFunc& /*other*/) { return *this; }

double CMathFunc::Get_pi() { return m_pi; }
double CMathFunc::Get_trrad() { return m_trrad; }
double CMathFunc::Get_trang() { return m_trang; }
double CMathFunc::Get_NormalZero() { return m_NormalZero; }

void CMathFunc::mathMxIdentity(double m[4][4]) { mathMxCopy(kIdentity, m); }

void CMathFunc::mathMxCopy(const double src[4][4], double dst[4][4]) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) dst[i][j] = src[i][j];
}

// With row vectors, v * (a * b) applies a first and then b.
void CMathFunc::mathMxMult(const double a[4][4], const double b[4][4], double c[4][4]) {
  double t[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += a[i][k] * b[k][j];
      t[i][j] = s;
    }
  }
  mathMxCopy(t, c);
}

// Row 3 of m is scaled by v[3], so a translation stored there moves points (v[3] = 1) but not
// directions (v[3] = 0). There is no division by out[3].
void CMathFunc::mathVecMult(const double v[4], const double m[4][4], double out[4]) {
  double t[4];
  for (int j = 0; j < 4; ++j) {
    double s = 0.0;
    for (int i = 0; i < 4; ++i) s += v[i] * m[i][j];
    t[j] = s;
  }
  for (int j = 0; j < 4; ++j) out[j] = t[j];
}

double CMathFunc::mathVecDot(const double a[3], const double b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void CMathFunc::mathVecCross(const double a[3], const double b[3], double out[4]) {
  double t[3];
  mathCross(a, b, t);
  out[0] = t[0];
  out[1] = t[1];
  out[2] = t[2];
  out[3] = 1.0;
}

// Meant for unit vectors: (2, 0, 0) and (3, 0, 0) answer 1, not 6. mathVecDot gives the unclamped
// value.
double CMathFunc::mathDot(const double a[3], const double b[3]) {
  return clampUnit(mathVecDot(a, b));
}

double CMathFunc::mathDot(double x1, double y1, double x2, double y2) {
  return clampUnit(x1 * x2 + y1 * y2);
}

// All three components are computed before the first write, so out may be a or b.
void CMathFunc::mathCross(const double a[3], const double b[3], double out[3]) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

void CMathFunc::mathNormal(const double a[3], const double b[3], double out[3]) {
  mathCross(a, b, out);
}

// The length is twice the triangle's area, hence zero for collinear points. The points (0,0,0),
// (1,0,0), (0,1,0) give (0,0,1), and swapping two points flips the sign.
void CMathFunc::mathNormal(const double p1[3], const double p2[3], const double p3[3],
                           double out[3]) {
  const double u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const double v[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  mathCross(u, v, out);
}

int CMathFunc::math_ccw(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double d = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
  // The band is absolute while d scales with the square of the lengths: a right angle with legs of
  // 1e-6 gives d = 1e-12 and counts as collinear.
  if (std::fabs(d) < 1e-10) return 0;
  return d > 0.0 ? 1 : -1;
}

double CMathFunc::mathInterpolate(double a, double b, double t) {
  if (t < m_NormalZero) return a;
  if (t > 1.0) return b;
  return a + (b - a) * t;
}

// Interpolates along s on both edges, then along t between them: corners 0, 10, 20, 30 at s = t =
// 0.5 give 5 and 25, then 15.
double CMathFunc::mathInterpolate(double a, double b, double c, double d, double s, double t) {
  const double p = mathInterpolate(a, b, s);
  const double q = mathInterpolate(c, d, s);
  return mathInterpolate(p, q, t);
}

double CMathFunc::mathSin(double x) { return snapTrig(std::sin(x)); }
double CMathFunc::mathCos(double x) { return snapTrig(std::cos(x)); }
double CMathFunc::mathAsin(double x) { return std::asin(clampUnit(x)); }
double CMathFunc::mathAcos(double x) { return std::acos(clampUnit(x)); }
double CMathFunc::mathSqrt(double x) { return x < 0.0 ? 0.0 : std::sqrt(x); }
// The most negative int has no positive counterpart; it answers the largest int.
int CMathFunc::mathAbs(int x) {
  if (x == INT_MIN) return INT_MAX;
  return x < 0 ? -x : x;
}
double CMathFunc::mathAbs(double x) { return std::fabs(x); }

int CMathFunc::RealToInt(double x, double tol) {
  ZYR_ASSERT(tol > 0.0);
  // A value outside int (or not a number) has no integer to answer; it is held at the
  // nearest end of the range instead of overflowing the conversion.
  const bool inRange =
      x > static_cast<double>(INT_MIN) - 1.0 && x < static_cast<double>(INT_MAX) + 1.0;
  ZYR_ASSERT(inRange);
  // The bounds reach almost one unit past the int limits because truncation brings such values
  // back: 2147483647.5 still converts. NaN fails both comparisons and answers 0.
  if (!inRange) {
    if (std::isnan(x)) return 0;
    return x < 0.0 ? INT_MIN : INT_MAX;
  }
  int i = static_cast<int>(x);
  // For x = 2.9999 and tol = 0.001, i is 2 and the difference is 0.0001, so the answer is 3. For x
  // = -2.0001 truncation alone already gives -2.
  if (std::fabs(x - i - 1.0) < tol) {
    const double up = std::ceil(x);
    // Just above INT_MAX, as at 2147483647.9999, the ceiling is 2147483648, which does not fit an
    // int.
    i = up > static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(up);
  }
  return i;
}
