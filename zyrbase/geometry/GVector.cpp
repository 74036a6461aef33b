// GVector.
#include "zyrbase/geometry/GVector.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "zyrbase/geometry/GFormat.h"
#include "zyrbase/math/RescaledLength.h"
#include "zyrbase/platform/ZyrAssert.h"

// Stops the build if a virtual member or another field is added, so the object stays exactly x, y
// and z in a row.
static_assert(std::is_standard_layout_v<GVector> && sizeof(GVector) == 3 * sizeof(double),
              "GVector is three doubles with no virtual table");

namespace {

constexpr double kTolerance = 1e-9;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

GVector::GVector() : x(0.0), y(0.0), z(0.0) {}
GVector::GVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
GVector::GVector(GPoint3D from, GPoint3D to) : x(to.x - from.x), y(to.y - from.y), z(to.z - from.z) {}
// This constructor is not explicit, so a point converts to its position vector wherever a GVector
// is expected. SetNormal with four points still picks the ref overload, as an exact match wins
// over a conversion.
GVector::GVector(const GPoint3D& p) : x(p.x), y(p.y), z(p.z) {}
GVector::GVector(const GVector& v) : x(v.x), y(v.y), z(v.z) {}

void GVector::Set(double x_, double y_, double z_) {
  x = x_;
  y = y_;
  z = z_;
}

void GVector::Set(GPoint3D from, GPoint3D to) { Set(to.x - from.x, to.y - from.y, to.z - from.z); }
void GVector::Set(GPoint3D p) { Set(p.x, p.y, p.z); }

GVector& GVector::Reset() {
  x = y = z = 0.0;
  return *this;
}

// Components beyond about 1e154 square to inf; their length is rescaled (ordinary vectors keep
// the plain sum's bits).
double GVector::Length() const { return rescaled_length::Length(std::sqrt(x * x + y * y + z * z), x, y, z); }
double GVector::GetLength() const { return Length(); }
BOOL GVector::IsValid() const { return IsZero(Length()) ? FALSE : TRUE; }

// Only a length of exactly 0 is skipped, which is narrower than IsValid: (1e-12, 0, 0) is not
// valid, yet it becomes a unit vector here. For (3, 0, 4) the length is 5 and the result (0.6, 0,
// 0.8). The returned value is a copy.
GVector GVector::Normalize() {
  const double len = Length();
  if (len != 0.0) {
    const double inv = 1.0 / len;
    x *= inv;
    y *= inv;
    z *= inv;
  }
  return *this;
}

GVector GVector::GetNormalized() const {
  GVector v(*this);
  v.Normalize();
  return v;
}

GVector& GVector::Negate() {
  x = -x;
  y = -y;
  z = -z;
  return *this;
}

void GVector::operator*=(double s) {
  x *= s;
  y *= s;
  z *= s;
}

GVector GVector::operator*(double s) const { return GVector(x * s, y * s, z * s); }
GVector GVector::operator+(GVector v) const { return GVector(x + v.x, y + v.y, z + v.z); }
GVector GVector::operator-(GVector v) const { return GVector(x - v.x, y - v.y, z - v.z); }
GVector GVector::Offset(double dx, double dy, double dz) const { return GVector(x + dx, y + dy, z + dz); }

// Both the argument and the result are copies, so assigning a vector to itself is harmless, and
// changing the result leaves this vector alone.
GVector GVector::operator=(GVector v) {
  x = v.x;
  y = v.y;
  z = v.z;
  return *this;
}

BOOL GVector::operator==(GVector v) const {
  return (std::fabs(x - v.x) < kTolerance && std::fabs(y - v.y) < kTolerance &&
          std::fabs(z - v.z) < kTolerance)
             ? TRUE
             : FALSE;
}

BOOL GVector::operator!=(GVector v) const { return *this == v ? FALSE : TRUE; }

double GVector::DotProduct(GVector v) const { return x * v.x + y * v.y + z * v.z; }

// Swapping the operands flips the sign of the result, and parallel vectors give zero. SetNormal
// relies on both: the first for orientation, the second to detect collinear points.
GVector GVector::CrossProduct(GVector v) const {
  return GVector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

// In C++ ^ binds more loosely than + and ==, so a cross product inside a larger expression needs
// its own parentheses.
GVector GVector::operator^(GVector v) const { return CrossProduct(v); }
BOOL GVector::IsSameDirection(GVector v) const { return DotProduct(v) > 0 ? TRUE : FALSE; }
// The exact complement of IsSameDirection, so perpendicular vectors, with a product of 0, count as
// not in the same direction.
BOOL GVector::IsNotSameDirection(GVector v) const { return DotProduct(v) > 0 ? FALSE : TRUE; }

BOOL GVector::GetAngleBetween(GVector v, double* angle) const {
  const double d = DotProduct(v);
  const double la = GetLength();
  const double lb = v.GetLength();
  // Both lengths are checked before the division by their product, and leaving here keeps the
  // caller's output as it was.
  if (IsZero(la) || IsZero(lb)) return FALSE;
  // Rounding can put the cosine of (anti)parallel vectors just outside [-1, 1].
  const double c = std::clamp(d / (la * lb), -1.0, 1.0);
  *angle = std::acos(c);
  return TRUE;
}

BOOL GVector::GetCosBetween(GVector v, double* cosine) const {
  const double d = DotProduct(v);
  const double la = GetLength();
  const double lb = v.GetLength();
  // The quotient below is stored as computed, without the clamp that GetAngleBetween applies, so
  // rounding can leave it a hair past 1 for parallel vectors.
  if (IsZero(la) || IsZero(lb)) return FALSE;
  *cosine = d / (la * lb);
  return TRUE;
}

double GVector::GetAngleXY() {
  if (IsZero(Length())) return 0.0;
  if (IsZero(x)) return y > 0 ? kPi / 2 : 3 * kPi / 2;
  if (IsZero(y)) return x > 0 ? 0.0 : kPi;
  Normalize();
  // The arc cosine of x over the XY length (the XY part alone, so a z component does not bend
  // the angle), taken through atan2 of the two sides: beside the X axis the arc cosine of a
  // ratio rounded to 1 is 0, so (1, 1e-8, 0) came out at 0 and (1, -2e-9, 0) at 2 pi, outside
  // the range. Below the axis by less than the spacing of doubles at 2 pi is the direction 0.
  const double a = std::atan2(std::fabs(y), x);
  if (y > 0) return a;
  const double below = 2 * kPi - a;
  return below < 2 * kPi ? below : 0.0;
}

// For (0, 0, 0), (1, 0, 0), (0, 1, 0) the normal is (0, 0, 1), so points running counterclockwise
// face the viewer. The edges are made unit vectors first, so the final test depends on the angle
// and not on the size of the triangle. On FALSE this vector has already been overwritten.
BOOL GVector::SetNormal(GPoint3D p1, GPoint3D p2, GPoint3D p3) {
  GVector a(p1, p2);
  GVector b(p1, p3);
  a.Normalize();
  b.Normalize();
  // Not normalised again: the length is the sine of the angle at p1.
  *this = a.CrossProduct(b);
  return IsValid();
}

BOOL GVector::SetNormal(GPoint3D p1, GPoint3D p2, GPoint3D p3, GPoint3D ref) {
  if (!SetNormal(p1, p2, p3)) return FALSE;
  // Only the sign of the product matters, so the distance of ref has no influence. A ref in the
  // plane gives 0 and keeps the orientation that the point order produced.
  if (DotProduct(GVector(p1, ref)) < 0) Negate();
  return TRUE;
}

BOOL GVector::SetNormal(GPoint3D p1, GPoint3D p2, GPoint3D p3, GVector dir) {
  if (!SetNormal(p1, p2, p3)) return FALSE;
  // The direction need not have unit length, and one perpendicular to the normal leaves it
  // unturned.
  if (DotProduct(dir) < 0) Negate();
  return TRUE;
}

CString GVector::Format(CString fmt) const {
  CString text;
  // Only double conversions pass, at most three, to match the x, y and z handed to printf;
  // otherwise the text stays empty.
  const bool ok = zyr::formatReadsOnly(fmt.GetString(), zyr::FormatArg::Double, 3);
  ZYR_ASSERT(ok && "format reads only the values given");
  if (ok) text.Format(fmt.GetString(), x, y, z);
  return text;
}
