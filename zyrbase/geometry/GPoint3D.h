// Base of the geometry engine: its numeric helpers (tolerant zero and equality tests,
// rounding, truncation, sort comparators, integer power) and the point class GPoint3D.
// The engine has one tolerance, an absolute 1e-9 per coordinate or on a length.
#pragma once

#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class GPoint2D;

// -1e-9 <= v <= 1e-9.
ZYRBASE_API BOOL IsZero(double v);
// Within 100 machine epsilons of zero.
ZYRBASE_API BOOL IsZeroStrict(double v);
// Moves each argument that is zero by 1e-9 down (or up); the others are left.
ZYRBASE_API void ShiftZeroDown(double& a, double& b, double& c);
ZYRBASE_API void ShiftZeroUp(double& a, double& b, double& c);
// v written with digits decimals (0 to 15) and read back; the same in every host locale.
ZYRBASE_API double RoundByFormat(double v, int digits);
// Nearest integer, halves away from zero.
ZYRBASE_API double RoundHalfAway(double v);
// Truncation toward zero to a 32-bit integer (saturated outside its range, 0 for NaN).
ZYRBASE_API int TruncToInt(double v);
// Both zero: equal; opposite signs: different; else |a - b| <= 1e-9.
ZYRBASE_API BOOL IsEqualDouble(double a, double b);
// v rounded to digits decimals, halves away from zero.
ZYRBASE_API double RoundToDigits(double v, int digits);
// Sort comparators: negative, zero or positive.
ZYRBASE_API int CompareInt(const void* a, const void* b);
ZYRBASE_API int CompareDoublePtr(const void* a, const void* b);
ZYRBASE_API int CompareStringNoCase(const char* a, const char* b);
ZYRBASE_API int CompareDouble(double a, double b);
// base^exp in 32-bit integer arithmetic; 1 / base^|exp| in integer division for exp < 0.
ZYRBASE_API int PowInt(int base, int exp);

class ZYRBASE_API GPoint3D {
 public:
  GPoint3D();
  GPoint3D(double x, double y, double z);
  GPoint3D(const GPoint3D& p);
  virtual ~GPoint3D();

  // Each coordinate differs by less than |tol|.
  BOOL IsEqual(const GPoint3D& p, double tol) const;
  // x and y differ by less than 1e-9; z is ignored.
  BOOL IsEqualXY(const GPoint3D& p) const;
  // Every coordinate differs by less than 1e-9.
  BOOL operator==(const GPoint3D& p) const;
  BOOL operator!=(const GPoint3D& p) const;

  void Set(GPoint3D p);
  GPoint3D& Set(double x, double y, double z);
  GPoint3D& operator=(const GPoint3D& p);
  GPoint3D& Copy(const GPoint3D& p);
  GPoint3D& Assign(const GPoint3D& p);
  GPoint3D& operator=(const POINT& p);     // z = 0
  GPoint3D& operator=(const GPoint2D& p);  // z = 0

  // Arithmetic gives a new point; no operand is changed.
  GPoint3D operator+(const GPoint3D& p) const;
  GPoint3D operator-(const GPoint3D& p) const;
  GPoint3D operator/(double d) const;
  GPoint3D operator*(double s) const;

  GPoint3D CrossProduct(GPoint3D q) const;
  double DotProduct(GPoint3D q) const;
  GPoint3D& Offset(double dx, double dy, double dz);
  void Reset();
  // The caller's printf format applied to x, y, z (empty for a format that reads anything else).
  CString Format(CString fmt) const;

  double x;
  double y;
  double z;
};

ZYRBASE_API GPoint3D operator*(double s, const GPoint3D& p);
