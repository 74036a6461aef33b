// GGeometryEngine: stateless polygon operations of the geometry engine on its value types:
// the inclusive point-in-rectangle test, Newell's polygon normal, the meeting point of two
// lines in space and the mitred offset (shrink or growth) of a closed polygon.
// Polygons are arrays of vertices in order, closed implicitly, in any plane.
#pragma once

#include "zyrbase/geometry/GLine3D.h"
#include "zyrbase/geometry/GPoint3D.h"
#include "zyrbase/geometry/GRect.h"
#include "zyrbase/geometry/GVector.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class ZYRBASE_API GGeometryEngine {
 public:
  GGeometryEngine();
  virtual ~GGeometryEngine();

  // Edges included, z ignored; the rectangle is used as given (pass a normalised one).
  BOOL IsPointInRect(GRect rect, const GPoint3D& p);
  // Unit normal by Newell's method (the zero vector for a degenerate polygon); answers 1.
  int GetNewellNormal(const CArray<GPoint3D, GPoint3D&>& poly, GVector& normal);
  // Meeting point of the infinite lines through the two segments: 1 and out set, or 0 for
  // parallel, skew or degenerate lines (out untouched).
  int IntersectLines(const GLine3D& l1, const GLine3D& l2, GPoint3D& out);
  // Offset position of the corner pc between the edges p1-pc and pc-p2, the edges moved by d
  // toward the left of their direction seen against normal; 0 when the corner gives no point.
  int OffsetVertex(GPoint3D p1, GPoint3D pc, GPoint3D p2, GVector normal, double d, GPoint3D& out);
  // Moves every edge of the closed polygon by dist toward its interior (dist times the
  // perimeter when bRatio) and collects the new corners; 0 for fewer than 3 vertices. A
  // repeated vertex takes the corner of the nearest edges with a length.
  int OffsetPolygon(CArray<GPoint3D, GPoint3D&>& in, CArray<GPoint3D, GPoint3D&>& out, double dist,
                    BOOL bRatio);
};
