// C3DPoint: a small 3D point with tolerant comparison (coordinates equal within 1e-9) and
// arithmetic operators that give new points.
#pragma once

#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class ZYRBASE_API C3DPoint {
 public:
  C3DPoint();
  C3DPoint(double x, double y, double z);
  C3DPoint(const C3DPoint& p);
  virtual ~C3DPoint();

  BOOL IsEqualXY(const C3DPoint& p) const;  // z ignored
  BOOL operator==(const C3DPoint& p) const;
  BOOL operator!=(const C3DPoint& p) const;
  C3DPoint& operator=(const C3DPoint& p);
  C3DPoint& operator=(const POINT& p);  // z = 0
  C3DPoint& Set(double x, double y, double z);
  C3DPoint& Offset(double dx, double dy, double dz);
  C3DPoint& Reset();

  C3DPoint operator+(const C3DPoint& p) const;
  C3DPoint operator-(const C3DPoint& p) const;
  // The caller's printf format applied to x, y, z.
  CString Format(CString fmt) const;

  double x;
  double y;
  double z;
};

// Per coordinate; no test of d.
ZYRBASE_API C3DPoint operator/(C3DPoint p, double d);
ZYRBASE_API C3DPoint operator*(C3DPoint p, double s);
ZYRBASE_API C3DPoint operator*(double s, C3DPoint p);
