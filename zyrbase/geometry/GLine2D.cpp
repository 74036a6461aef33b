// GLine2D.
#include "zyrbase/geometry/GLine2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zyrbase/geometry/GLine3D.h"
#include "zyrbase/platform/CDC.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

GLine2D::GLine2D() {}
GLine2D::GLine2D(const GLine2D& l) : p1(l.p1), p2(l.p2) {}
GLine2D::~GLine2D() {}

GLine2D GLine2D::operator=(GLine2D l) {
  p1 = l.p1;
  p2 = l.p2;
  return *this;
}

void GLine2D::Set(GPoint2D a, GPoint2D b) {
  p1 = a;
  p2 = b;
}

void GLine2D::Set(const GLine3D& l) {
  p1 = l.p1;
  p2 = l.p2;
}

void GLine2D::Reset() {
  p1.Reset();
  p2.Reset();
}

BOOL GLine2D::IsValid() const { return p1 == p2 ? FALSE : TRUE; }
BOOL GLine2D::operator==(GLine2D l) const { return (p1 == l.p1 && p2 == l.p2) ? TRUE : FALSE; }
BOOL GLine2D::operator!=(GLine2D l) const { return *this == l ? FALSE : TRUE; }

int GLine2D::GetLength() const {
  const double dx = double(p2.x) - double(p1.x);
  const double dy = double(p2.y) - double(p1.y);
  return TruncToInt(std::sqrt(dx * dx + dy * dy));
}

double GLine2D::GetAngle() const {
  // Wide integers: the differences of 32-bit ends do not overflow.
  const std::int64_t dx = std::int64_t(p2.x) - p1.x;
  const std::int64_t dy = std::int64_t(p2.y) - p1.y;
  if (dx == 0) {
    // Squared distances from the origin reach 2^63 at (INT_MIN, INT_MIN), one past the
    // signed 64-bit range: they are summed unsigned.
    const auto r = [](const GPoint2D& p) {
      return std::uint64_t(std::int64_t(p.x) * p.x) + std::uint64_t(std::int64_t(p.y) * p.y);
    };
    return r(p2) > r(p1) ? kPi / 2 : -kPi / 2;
  }
  // The slope is an integer quotient, truncated toward zero before the arc tangent.
  return std::atan(static_cast<double>(dy / dx));
}

int GLine2D::GetMinX(int v) const { return std::min({v, p1.x, p2.x}); }
int GLine2D::GetMinY(int v) const { return std::min({v, p1.y, p2.y}); }
int GLine2D::GetMaxX(int v) const { return std::max({v, p1.x, p2.x}); }
int GLine2D::GetMaxY(int v) const { return std::max({v, p1.y, p2.y}); }

CString GLine2D::Format() const {
  CString text;
  text.Format("(%d, %d),(%d, %d)", p1.x, p1.y, p2.x, p2.y);
  return text;
}

void GLine2D::DrawLine(CDC* pDC) const {
  ZYR_ASSERT(pDC != nullptr);
  if (pDC == nullptr) return;
  pDC->MoveTo(p1.x, p1.y);
  pDC->LineTo(p2.x, p2.y);
}

namespace {

// Draws the line with a pen of its own inside a saved context state, so the caller's pen
// comes back whatever the line drew with.
void drawWithPen(const GLine2D& line, CDC* pDC, int style, int width, COLORREF color) {
  ZYR_ASSERT(pDC != nullptr);
  if (pDC == nullptr) return;
  const int level = pDC->SaveDC();
  CPen pen(style, width, color);
  pDC->SelectObject(&pen);
  line.DrawLine(pDC);
  pDC->RestoreDC(level);
  pen.DeleteObject();
}

}  // namespace

void GLine2D::Draw(CDC* pDC, COLORREF color) const { drawWithPen(*this, pDC, PS_SOLID, 1, color); }

void GLine2D::DrawWidth(CDC* pDC, COLORREF color, int width) const {
  drawWithPen(*this, pDC, PS_SOLID, width, color);
}

void GLine2D::DrawStyle(CDC* pDC, COLORREF color, int style) const {
  drawWithPen(*this, pDC, style, 1, color);
}
