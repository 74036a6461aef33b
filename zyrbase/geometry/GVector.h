// GVector: the geometry engine's free 3D vector, with products, angles and plane normals.
#pragma once

#include "zyrbase/geometry/GPoint3D.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class ZYRBASE_API GVector {
 public:
  GVector();
  GVector(double x, double y, double z);
  GVector(GPoint3D from, GPoint3D to);  // to - from
  GVector(const GPoint3D& p);
  GVector(const GVector& v);

  void Set(double x, double y, double z);
  void Set(GPoint3D from, GPoint3D to);  // to - from
  void Set(GPoint3D p);
  GVector& Reset();

  double Length() const;
  double GetLength() const;
  // The length is not zero within 1e-9.
  BOOL IsValid() const;
  // Divides by the length in place (a zero vector stays as it is); answers the result.
  GVector Normalize();
  GVector GetNormalized() const;
  GVector& Negate();

  void operator*=(double s);
  GVector operator*(double s) const;
  GVector operator+(GVector v) const;
  GVector operator-(GVector v) const;
  // this + (dx, dy, dz); this vector is unchanged.
  GVector Offset(double dx, double dy, double dz) const;
  GVector operator=(GVector v);
  // Every component differs by less than 1e-9.
  BOOL operator==(GVector v) const;
  BOOL operator!=(GVector v) const;

  double DotProduct(GVector v) const;
  GVector CrossProduct(GVector v) const;
  GVector operator^(GVector v) const;  // cross product
  BOOL IsSameDirection(GVector v) const;
  BOOL IsNotSameDirection(GVector v) const;

  // Angle in radians (0 to pi); FALSE and nothing written when either vector has no length.
  BOOL GetAngleBetween(GVector v, double* angle) const;
  BOOL GetCosBetween(GVector v, double* cosine) const;
  // Direction in the XY plane in radians, 0 <= angle < 2 pi; normalises this vector when
  // neither x nor y is zero.
  double GetAngleXY();

  // this = unit(p2 - p1) x unit(p3 - p1); FALSE for coincident or collinear points.
  BOOL SetNormal(GPoint3D p1, GPoint3D p2, GPoint3D p3);
  // The same, turned to the side of ref (seen from p1) or of dir.
  BOOL SetNormal(GPoint3D p1, GPoint3D p2, GPoint3D p3, GPoint3D ref);
  BOOL SetNormal(GPoint3D p1, GPoint3D p2, GPoint3D p3, GVector dir);
  // The caller's printf format applied to x, y, z.
  CString Format(CString fmt) const;

  double x;
  double y;
  double z;
};
