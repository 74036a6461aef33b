// GLine2D: the geometry engine's segment in integer device coordinates, with drawing members.
#pragma once

#include "zyrbase/geometry/GPoint2D.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class GLine3D;
class CDC;

class ZYRBASE_API GLine2D {
 public:
  GLine2D();
  GLine2D(const GLine2D& l);
  virtual ~GLine2D();

  GLine2D operator=(GLine2D l);
  void Set(GPoint2D p1, GPoint2D p2);
  void Set(const GLine3D& l);  // ends truncated toward zero
  void Reset();

  BOOL IsValid() const;  // the ends differ
  BOOL operator==(GLine2D l) const;
  BOOL operator!=(GLine2D l) const;
  int GetLength() const;   // truncated toward zero
  double GetAngle() const; // radians, from the integer slope
  // The least (greatest) of v and the two end coordinates.
  int GetMinX(int v) const;
  int GetMinY(int v) const;
  int GetMaxX(int v) const;
  int GetMaxY(int v) const;
  CString Format() const;  // "(x1, y1),(x2, y2)"

  // The segment with the context's current pen; a null context draws nothing.
  void DrawLine(CDC* pDC) const;
  // The segment with a pen of its own (solid, one unit wide unless given), selected for the
  // one line; the context's saved state, its pen included, is restored afterwards.
  void Draw(CDC* pDC, COLORREF color) const;
  void DrawWidth(CDC* pDC, COLORREF color, int width) const;
  void DrawStyle(CDC* pDC, COLORREF color, int style) const;

  GPoint2D p1;
  GPoint2D p2;
};
