// C3DPoint.
#include "zyrbase/geometry/C3DPoint.h"

#include <cmath>

#include "zyrbase/geometry/GFormat.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Holds a point as three doubles. Assignment, Offset and Reset write through Set, which returns
// the point itself so calls can be chained, while the arithmetic operators build new points.
// Equality applies this limit to each coordinate separately.
constexpr double kTolerance = 1e-9;

// A NaN coordinate equals nothing, not even itself. Closeness does not carry over: 0 equals 0.6e-9
// and that equals 1.2e-9, yet 0 and 1.2e-9 differ, so this test gives no key for sorting or
// hashing.
bool closeStrict(double a, double b) { return std::fabs(a - b) < kTolerance; }

}  // namespace

C3DPoint::C3DPoint() : x(0.0), y(0.0), z(0.0) {}
C3DPoint::C3DPoint(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
C3DPoint::C3DPoint(const C3DPoint& p) : x(p.x), y(p.y), z(p.z) {}
C3DPoint::~C3DPoint() {}

BOOL C3DPoint::IsEqualXY(const C3DPoint& p) const {
  return (closeStrict(x, p.x) && closeStrict(y, p.y)) ? TRUE : FALSE;
}

BOOL C3DPoint::operator==(const C3DPoint& p) const {
  return (closeStrict(x, p.x) && closeStrict(y, p.y) && closeStrict(z, p.z)) ? TRUE : FALSE;
}

BOOL C3DPoint::operator!=(const C3DPoint& p) const { return *this == p ? FALSE : TRUE; }

C3DPoint& C3DPoint::operator=(const C3DPoint& p) { return Set(p.x, p.y, p.z); }
C3DPoint& C3DPoint::operator=(const POINT& p) { return Set(p.x, p.y, 0.0); }

C3DPoint& C3DPoint::Set(double x_, double y_, double z_) {
  x = x_;
  y = y_;
  z = z_;
  return *this;
}

C3DPoint& C3DPoint::Offset(double dx, double dy, double dz) { return Set(x + dx, y + dy, z + dz); }
C3DPoint& C3DPoint::Reset() { return Set(0.0, 0.0, 0.0); }

C3DPoint C3DPoint::operator+(const C3DPoint& p) const { return C3DPoint(x + p.x, y + p.y, z + p.z); }
C3DPoint C3DPoint::operator-(const C3DPoint& p) const { return C3DPoint(x - p.x, y - p.y, z - p.z); }
C3DPoint operator/(C3DPoint p, double d) { return C3DPoint(p.x / d, p.y / d, p.z / d); }
C3DPoint operator*(C3DPoint p, double s) { return C3DPoint(p.x * s, p.y * s, p.z * s); }
C3DPoint operator*(double s, C3DPoint p) { return p * s; }

CString C3DPoint::Format(CString fmt) const {
  CString text;
  // The count matches the three doubles passed below; fewer conversions are accepted too. A
  // refused format skips the call, and text is returned as constructed.
  const bool ok = zyr::formatReadsOnly(fmt.GetString(), zyr::FormatArg::Double, 3);
  ZYR_ASSERT(ok && "format reads only the values given");
  if (ok) text.Format(fmt.GetString(), x, y, z);
  return text;
}
