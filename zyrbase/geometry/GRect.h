// GRect: the geometry engine's axis-parallel rectangle with a level z. The corners are kept
// as given; Normalize orders them, and the members that need ordered corners normalise first.
#pragma once

#include "zyrbase/geometry/GPoint3D.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class GLine3D;
class GPoint2D;
class CDC;

class ZYRBASE_API GRect {
 public:
  GRect();
  GRect(double x1, double y1, double x2, double y2, double z);
  GRect(const GRect& r);
  virtual ~GRect();

  void Set(double x1, double y1, double x2, double y2, double z);  // not normalised
  // Corners from the two points, z their mean level; normalised.
  GRect& Set(const GPoint3D& p1, const GPoint3D& p2);
  GRect& Set(const GLine3D& l);
  GRect operator=(const GRect& r);
  GRect& Normalize();

  // Compares this rectangle, normalised, with r as given: every value within 1e-9. This
  // rectangle is left as it is, so that the comparison is a plain constant operator.
  BOOL operator==(const GRect& r) const;
  BOOL operator!=(const GRect& r) const;
  // Normalise, then test with the edges included; z is ignored.
  BOOL Contains(GRect r);
  BOOL Contains(GPoint3D p);
  BOOL Contains(GPoint2D p);
  // Touching rectangles overlap; no normalisation.
  BOOL IsOverlap(const GRect& r) const;

  GRect& Offset(double dx, double dy);
  void Inflate(double a, double b, double c, double d);
  void Deflate(double a, double b, double c, double d);
  double GetWidth() const;
  double GetHeight() const;
  double GetScaleFactor() const;  // 1 / max(width, height)

  // Corners and centre, each a point of its own.
  GPoint3D GetRightBottom() const;
  GPoint3D GetRightTop() const;
  GPoint3D GetLeftTop() const;
  GPoint3D GetLeftBottom() const;
  GPoint3D GetCenter(double z) const;
  // The caller's printf format applied to x1, y1, x2, y2.
  CString Format(CString fmt) const;
  // The outline (corners truncated toward zero) with a solid one-unit pen of the colour;
  // the context's pen is selected again afterwards. A null context draws nothing.
  void Draw(CDC* pDC, COLORREF color) const;

  double x1;
  double y1;
  double x2;
  double y2;
  double z;
};
