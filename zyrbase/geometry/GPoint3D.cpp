// Numeric helpers of the geometry engine and the point class GPoint3D.
#include "zyrbase/geometry/GPoint3D.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "zyrbase/geometry/GFormat.h"
#include "zyrbase/geometry/GPoint2D.h"
#include "zyrbase/platform/CLocaleFormat.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Compares, rounds and orders numbers, mostly within a tolerance of 1e-9, and gives a point its
// comparison and vector arithmetic. IsZero underlies IsEqualDouble, which in turn decides ties for
// CompareDouble and its callback form CompareDoublePtr. GPoint3D tests its coordinates through
// closeStrict or against the caller's tolerance instead. Its arithmetic operators give new points,
// while Set, Offset, Reset and the assignments change the point in place.
constexpr double kTolerance = 1e-9;
constexpr double kStrictTolerance = 2.220446049250313e-14;  // 100 machine epsilons

// A difference of exactly kTolerance is unequal here, while IsZero includes its bounds. NaN
// matches nothing, itself included.
bool closeStrict(double a, double b) { return std::fabs(a - b) < kTolerance; }

int asciiLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

}  // namespace

BOOL IsZero(double v) { return (v >= -kTolerance && v <= kTolerance) ? TRUE : FALSE; }

BOOL IsZeroStrict(double v) { return (v >= -kStrictTolerance && v <= kStrictTolerance) ? TRUE : FALSE; }

// Each value is judged on its own, and a shifted one lands between -2e-9 and 0: 0 becomes -1e-9,
// and 1e-9 becomes 0.
void ShiftZeroDown(double& a, double& b, double& c) {
  if (IsZero(a)) a -= kTolerance;
  if (IsZero(b)) b -= kTolerance;
  if (IsZero(c)) c -= kTolerance;
}

void ShiftZeroUp(double& a, double& b, double& c) {
  if (IsZero(a)) a += kTolerance;
  if (IsZero(b)) b += kTolerance;
  if (IsZero(c)) c += kTolerance;
}

double RoundByFormat(double v, int digits) {
  // One fixed-point format per count from 0 to 15; other counts have none.
  ZYR_ASSERT(digits >= 0 && digits <= 15);
  if (digits < 0 || digits > 15) return v;
  const std::string text = zyr::format("%.*f", digits, v);
  return zyr::strToDouble(text.c_str(), nullptr);
}

// Moving half a unit away from zero before cutting off sends 2.5 to 3 and -2.5 to -3.
double RoundHalfAway(double v) { return v > 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5); }

int TruncToInt(double v) {
  const double t = v > 0 ? std::floor(v) : std::ceil(v);
  // A value outside the 32-bit range has no integer; saturate instead of overflowing.
  if (std::isnan(t)) return 0;
  // The limits are tested before the cast, which is undefined for a double that int cannot hold;
  // infinities are caught here too.
  if (t >= 2147483647.0) return std::numeric_limits<int>::max();
  if (t <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

BOOL IsEqualDouble(double a, double b) {
  // This lets -1e-9 and 1e-9 count as equal: they are 2e-9 apart, which the tests below would
  // reject.
  if (IsZero(a) && IsZero(b)) return TRUE;
  if (a * b < 0) return FALSE;
  return std::fabs(a - b) <= kTolerance ? TRUE : FALSE;
}

double RoundToDigits(double v, int digits) {
  // The power of ten in doubles: exact up to 10^22, where PowInt leaves 32-bit integers at
  // 10^10. A negative count keeps the integer power of 0.
  double p = static_cast<double>(PowInt(10, digits < 0 ? digits : 0));
  for (int i = 0; i < digits; ++i) p *= 10.0;
  // For 0.125 and 2 digits, p is 100, 12.5 rounds to 13 and the answer is 0.13.
  return RoundHalfAway(v * p) / p;
}

int CompareInt(const void* a, const void* b) {
  // The difference, taken wide so that far-apart values keep the right sign.
  const std::int64_t d = std::int64_t(*static_cast<const int*>(a)) - *static_cast<const int*>(b);
  // 2000000000 against -2000000000 differs by 4000000000, which would turn negative if narrowed to
  // 32 bits; the clamp keeps the sign.
  if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (d < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

int CompareDoublePtr(const void* a, const void* b) {
  return CompareDouble(*static_cast<const double*>(a), *static_cast<const double*>(b));
}

int CompareStringNoCase(const char* a, const char* b) {
  ZYR_ASSERT(a != nullptr && b != nullptr);
  // A missing string sorts as an empty one.
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
  // The end of b needs no test of its own: its zero byte differs from any nonzero byte of a and
  // stops the loop. "ab" against "abc" then gives 0 - 99 = -99.
  while (*pa != 0 && asciiLower(*pa) == asciiLower(*pb)) {
    ++pa;
    ++pb;
  }
  return asciiLower(*pa) - asciiLower(*pb);
}

int CompareDouble(double a, double b) {
  if (IsEqualDouble(a, b)) return 0;
  // Values that IsEqualDouble holds equal never get here, so 1.0 and 1.0 + 5e-10 tie and a sort
  // may leave them in either order.
  return b > a ? -1 : 1;
}

int PowInt(int base, int exp) {
  // Repeated squaring, lowest bit first. Unsigned 32-bit products wrap instead of
  // overflowing; the squaring after the last bit is not needed and may wrap harmlessly.
  std::uint32_t e = exp < 0 ? 0u - static_cast<std::uint32_t>(exp) : static_cast<std::uint32_t>(exp);
  std::uint32_t b = static_cast<std::uint32_t>(base);
  std::uint32_t r = 1;
  // For 3 to the power 5, bits 101: r becomes 3, the middle bit leaves it while b goes from 9 to
  // 81, and the last bit gives 3 * 81 = 243.
  while (e != 0) {
    if (e & 1u) r *= b;
    b *= b;
    e >>= 1;
  }
  const int power = static_cast<int>(r);
  if (exp >= 0) return power;
  // A zero power (base 0) has no inverse.
  ZYR_ASSERT(power != 0);
  if (power == 0) return 0;
  // The integer quotient is 0 unless the power is 1 or -1: PowInt(2, -1) gives 1 / 2 = 0.
  return 1 / power;
}

// ---- GPoint3D ----

GPoint3D::GPoint3D() : x(0.0), y(0.0), z(0.0) {}
GPoint3D::GPoint3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
GPoint3D::GPoint3D(const GPoint3D& p) : x(p.x), y(p.y), z(p.z) {}
GPoint3D::~GPoint3D() {}

BOOL GPoint3D::IsEqual(const GPoint3D& p, double tol) const {
  // The sign of tol is dropped. The comparison is strict, so a tol of 0 makes even identical
  // points unequal.
  const double t = std::fabs(tol);
  return (std::fabs(x - p.x) < t && std::fabs(y - p.y) < t && std::fabs(z - p.z) < t) ? TRUE : FALSE;
}

BOOL GPoint3D::IsEqualXY(const GPoint3D& p) const {
  return (closeStrict(x, p.x) && closeStrict(y, p.y)) ? TRUE : FALSE;
}

BOOL GPoint3D::operator==(const GPoint3D& p) const {
  // The tolerance holds per coordinate, not for the distance: points 9e-10 apart in all three are
  // equal though about 1.56e-9 apart.
  return (closeStrict(x, p.x) && closeStrict(y, p.y) && closeStrict(z, p.z)) ? TRUE : FALSE;
}

BOOL GPoint3D::operator!=(const GPoint3D& p) const { return *this == p ? FALSE : TRUE; }

void GPoint3D::Set(GPoint3D p) {
  x = p.x;
  y = p.y;
  z = p.z;
}

GPoint3D& GPoint3D::Set(double x_, double y_, double z_) {
  x = x_;
  y = y_;
  z = z_;
  return *this;
}

GPoint3D& GPoint3D::operator=(const GPoint3D& p) {
  x = p.x;
  y = p.y;
  z = p.z;
  return *this;
}

GPoint3D& GPoint3D::Copy(const GPoint3D& p) { return *this = p; }
GPoint3D& GPoint3D::Assign(const GPoint3D& p) { return *this = p; }

GPoint3D& GPoint3D::operator=(const POINT& p) {
  x = p.x;
  y = p.y;
  z = 0.0;
  return *this;
}

GPoint3D& GPoint3D::operator=(const GPoint2D& p) {
  x = p.x;
  y = p.y;
  z = 0.0;
  return *this;
}

GPoint3D GPoint3D::operator+(const GPoint3D& p) const { return GPoint3D(x + p.x, y + p.y, z + p.z); }
GPoint3D GPoint3D::operator-(const GPoint3D& p) const { return GPoint3D(x - p.x, y - p.y, z - p.z); }
GPoint3D GPoint3D::operator/(double d) const { return GPoint3D(x / d, y / d, z / d); }
GPoint3D GPoint3D::operator*(double s) const { return GPoint3D(x * s, y * s, z * s); }
GPoint3D operator*(double s, const GPoint3D& p) { return GPoint3D(p.x * s, p.y * s, p.z * s); }

GPoint3D GPoint3D::CrossProduct(GPoint3D q) const {
  // Right-handed: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the operands flips the
  // sign.
  return GPoint3D(y * q.z - z * q.y, z * q.x - x * q.z, x * q.y - y * q.x);
}

double GPoint3D::DotProduct(GPoint3D q) const { return x * q.x + y * q.y + z * q.z; }

GPoint3D& GPoint3D::Offset(double dx, double dy, double dz) {
  x += dx;
  y += dy;
  z += dz;
  return *this;
}

void GPoint3D::Reset() { x = y = z = 0.0; }

CString GPoint3D::Format(CString fmt) const {
  CString text;
  // Up to three double conversions pass; with two, x and y are printed and z is left out.
  const bool ok = zyr::formatReadsOnly(fmt.GetString(), zyr::FormatArg::Double, 3);
  ZYR_ASSERT(ok && "format reads only the values given");
  if (ok) text.Format(fmt.GetString(), x, y, z);
  return text;
}
