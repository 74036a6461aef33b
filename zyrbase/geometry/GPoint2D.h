// GPoint2D: the geometry engine's point in integer device coordinates, with members that
// draw it on a device context. Doubles become device integers by truncation toward zero.
#pragma once

#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class GPoint3D;
class CDC;

class ZYRBASE_API GPoint2D {
 public:
  GPoint2D();
  GPoint2D(int x, int y);
  GPoint2D(const GPoint2D& p);
  virtual ~GPoint2D();

  BOOL operator==(const GPoint2D& p) const;
  BOOL operator!=(const GPoint2D& p) const;
  GPoint2D& operator=(const GPoint2D& p);
  void operator=(const GPoint3D& p);  // truncates x and y toward zero
  void Set(int x, int y);
  GPoint2D& Reset();

  GPoint2D operator+(const GPoint2D& p) const;
  GPoint2D operator-(const GPoint2D& p) const;
  // The caller's printf format applied to x, y.
  CString Format(CString fmt) const;

  // Drawing with the context's current pen and brush; a null context draws nothing.
  COLORREF DrawPixel(CDC* pDC, COLORREF color) const;  // SetPixel's answer
  void DrawRect(CDC* pDC, int) const;                  // a square of half side 2
  void DrawEllipse(CDC* pDC, int width, int height) const;
  void DrawCross(CDC* pDC, int size) const;            // two diagonals of half length size/2

  int x;
  int y;
};

// Integer division truncating toward zero.
ZYRBASE_API GPoint2D operator/(GPoint2D p, int d);
ZYRBASE_API GPoint2D operator*(GPoint2D p, int s);
ZYRBASE_API GPoint2D operator*(int s, GPoint2D p);
