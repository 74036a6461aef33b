// GLine3D, the geometry engine's segment between two points, and CuttingEdge, the piece of a
// cutting line that the polygon cutter keeps.
#pragma once

#include "zyrbase/geometry/GPoint3D.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class GLine2D;

class ZYRBASE_API GLine3D {
 public:
  GLine3D();
  GLine3D(const GPoint3D& p1, const GPoint3D& p2);
  GLine3D(const GLine3D& l);  // copies the tags too
  virtual ~GLine3D();

  GLine3D& operator=(const GLine3D& l);  // copies the tags too
  void Set(const GPoint3D& p1, const GPoint3D& p2);  // tags unchanged
  void Set(const GLine2D& l);                        // z = 0, tags unchanged
  void Reset();

  // The ends differ (each coordinate by 1e-9 or more somewhere); in XY only.
  BOOL IsValid() const;
  BOOL IsValidXY() const;
  double GetLength() const;
  double GetLengthXY() const;
  double GetDeltaX() const;
  double GetDeltaY() const;
  double GetDeltaZ() const;
  // The least (greatest) of v and the two end coordinates.
  double GetMinX(double v) const;
  double GetMinY(double v) const;
  double GetMaxX(double v) const;
  double GetMaxY(double v) const;
  GPoint3D& GetMidPoint(GPoint3D& out) const;

  // Moves this segment in place and answers a new segment with the moved ends (tags -1).
  GLine3D Offset(double dx, double dy, double dz);
  // Both ends scaled about the origin.
  void operator*=(double s);
  GLine3D operator*(double s) const;
  // Grows the XY box spanned by the ends to take in p, each end keeping its side.
  BOOL ExtendBox(const GPoint3D& p);
  // The caller's printf format applied to x1, y1, z1, x2, y2, z2.
  CString Format(CString fmt) const;

  // Two tags the engine carries along but never reads: -1 from every constructor but the copy.
  int tag1;
  int tag2;
  GPoint3D p1;
  GPoint3D p2;
};

ZYRBASE_API GLine3D operator*(double s, const GLine3D& l);

class ZYRBASE_API CuttingEdge {
 public:
  CuttingEdge();
  CuttingEdge(const CuttingEdge& e);
  CuttingEdge& operator=(const CuttingEdge& e);
  // The two points differ (GPoint3D equality).
  BOOL IsValid() const;

  GPoint3D p1;  // start point
  GPoint3D p2;  // end point
};
