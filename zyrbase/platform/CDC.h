// A recording device context for the drawing members of the integer geometry classes: the
// point and rectangle records, the pen, and a CDC that keeps every drawing call, with the pen
// selected at that time, in a list that the caller (a test, a host that draws for real) can
// read. Selecting a pen, saving and restoring the context are recorded too.
#pragma once

#include <vector>

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

typedef const RECT* LPCRECT;

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  CPoint(const POINT& p) : POINT(p) {}
  bool operator==(const CPoint& p) const { return x == p.x && y == p.y; }
  bool operator!=(const CPoint& p) const { return !(*this == p); }
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const CRect& r) const {
    return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
  }
  bool operator!=(const CRect& r) const { return !(*this == r); }
  operator LPCRECT() const { return this; }
};

// What a pen draws with.
struct ZyrPenState {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  bool operator==(const ZyrPenState& o) const { return style == o.style && width == o.width && color == o.color; }
  bool operator!=(const ZyrPenState& o) const { return !(*this == o); }
};

class ZYRBASE_API CPen {
 public:
  CPen();
  CPen(int style, int width, COLORREF color);
  virtual ~CPen();
  CPen(const CPen&) = delete;
  CPen& operator=(const CPen&) = delete;

  // Makes the pen; FALSE when it already holds one.
  BOOL CreatePen(int style, int width, COLORREF color);
  // Releases the pen's drawing object; FALSE when it holds none.
  BOOL DeleteObject();
  BOOL IsCreated() const { return m_created ? TRUE : FALSE; }
  const ZyrPenState& GetState() const { return m_state; }

 private:
  ZyrPenState m_state;
  bool m_created;
};

class ZYRBASE_API CDC {
 public:
  enum OpKind { opMoveTo, opLineTo, opSetPixel, opRectangle, opEllipse, opSelectPen, opSaveDC, opRestoreDC };

  // One recorded call. MoveTo keeps the point in (x1, y1); LineTo the line from (x1, y1) to
  // (x2, y2); SetPixel the point and the colour; Rectangle and Ellipse the bounding
  // rectangle (left, top, right, bottom) as given; SaveDC and RestoreDC the level in x1.
  // pen is the pen selected after the call.
  struct Op {
    OpKind kind;
    int x1, y1, x2, y2;
    COLORREF color;
    ZyrPenState pen;
  };

  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Selects a pen and answers the one selected before (the context's stock black pen at
  // first); null selects nothing and answers null.
  CPen* SelectObject(CPen* pen);
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  COLORREF SetPixel(int x, int y, COLORREF color);
  COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  // Saves the selected pen and the current position; answers the new level (1, 2, ...).
  int SaveDC();
  // Restores a saved level (a negative level counts back from the last one) and drops the
  // levels above it; FALSE when there is no such level.
  BOOL RestoreDC(int savedLevel);

  CPen* GetCurrentPen() const { return m_pen; }
  CPoint GetCurrentPosition() const { return m_position; }
  const std::vector<Op>& GetOps() const { return m_ops; }
  void ClearOps() { m_ops.clear(); }

 private:
  struct Saved {
    CPen* pen;
    ZyrPenState penState;
    CPoint position;
  };
  void record(OpKind kind, int x1, int y1, int x2, int y2, COLORREF color);

  CPen m_stockPen;
  CPen* m_pen;
  ZyrPenState m_penState;  // kept by value: a pen may be destroyed while the context lives on
  CPoint m_position;
  std::vector<Saved> m_saved;
  std::vector<Op> m_ops;
};
