// GPoint2D.
#include "zyrbase/geometry/GPoint2D.h"

#include <cstdint>

#include "zyrbase/geometry/GFormat.h"
#include "zyrbase/platform/CDC.h"
#include "zyrbase/geometry/GPoint3D.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Integer results wrap around as 32-bit arithmetic does, without signed overflow.
int wrap32(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }

// A mark's corner coordinate v + d, wrapped the same way.
int shifted(int v, std::int64_t d) { return wrap32(v + d); }

}  // namespace

GPoint2D::GPoint2D() : x(0), y(0) {}
GPoint2D::GPoint2D(int x_, int y_) : x(x_), y(y_) {}
GPoint2D::GPoint2D(const GPoint2D& p) : x(p.x), y(p.y) {}
GPoint2D::~GPoint2D() {}

// Coordinates are compared exactly, with no tolerance, because device coordinates are integers.
BOOL GPoint2D::operator==(const GPoint2D& p) const { return (x == p.x && y == p.y) ? TRUE : FALSE; }
BOOL GPoint2D::operator!=(const GPoint2D& p) const { return *this == p ? FALSE : TRUE; }

GPoint2D& GPoint2D::operator=(const GPoint2D& p) {
  x = p.x;
  y = p.y;
  return *this;
}

// Each coordinate goes through TruncToInt and z is dropped, so (2.9, -2.9, 7) becomes (2, -2).
// Out-of-range values saturate there instead of wrapping as the arithmetic operators do.
void GPoint2D::operator=(const GPoint3D& p) {
  x = TruncToInt(p.x);
  y = TruncToInt(p.y);
}

void GPoint2D::Set(int x_, int y_) {
  x = x_;
  y = y_;
}

GPoint2D& GPoint2D::Reset() {
  x = y = 0;
  return *this;
}

// The sum is taken in 64 bits, where two ints cannot overflow, and then cut to 32: 2147483647 + 1
// gives -2147483648.
GPoint2D GPoint2D::operator+(const GPoint2D& p) const {
  return GPoint2D(wrap32(std::int64_t(x) + p.x), wrap32(std::int64_t(y) + p.y));
}

GPoint2D GPoint2D::operator-(const GPoint2D& p) const {
  return GPoint2D(wrap32(std::int64_t(x) - p.x), wrap32(std::int64_t(y) - p.y));
}

// The format is checked before use, since a conversion for another type or a third value would
// make printf read arguments that were not passed. A rejected format gives an empty text.
CString GPoint2D::Format(CString fmt) const {
  CString text;
  const bool ok = zyr::formatReadsOnly(fmt.GetString(), zyr::FormatArg::Int, 2);
  ZYR_ASSERT(ok && "format reads only the values given");
  if (ok) text.Format(fmt.GetString(), x, y);
  return text;
}

// SetPixel's answer when nothing was drawn.
constexpr COLORREF kNoColor = 0xFFFFFFFF;

COLORREF GPoint2D::DrawPixel(CDC* pDC, COLORREF color) const {
  ZYR_ASSERT(pDC != nullptr);
  if (pDC == nullptr) return kNoColor;
  return pDC->SetPixel(x, y, color);
}

// The unnamed int has no effect. At (10, 10) the rectangle has left 8, top 12, right 12 and bottom
// 8, so the larger y is passed as the top.
void GPoint2D::DrawRect(CDC* pDC, int) const {
  ZYR_ASSERT(pDC != nullptr);
  if (pDC == nullptr) return;
  const CRect rect(shifted(x, -2), shifted(y, 2), shifted(x, 2), shifted(y, -2));
  pDC->Rectangle(rect);
}

// Width and height are halved in integers, so an odd size loses one unit: width 5 reaches from x -
// 2 to x + 2.
void GPoint2D::DrawEllipse(CDC* pDC, int width, int height) const {
  ZYR_ASSERT(pDC != nullptr);
  if (pDC == nullptr) return;
  const CRect rect(shifted(x, -(width / 2)), shifted(y, height / 2), shifted(x, width / 2),
                   shifted(y, -(height / 2)));
  pDC->Ellipse(rect);
}

void GPoint2D::DrawCross(CDC* pDC, int size) const {
  ZYR_ASSERT(pDC != nullptr);
  if (pDC == nullptr) return;
  // One half length serves both diagonals, which keeps them centred on the point. GDI's LineTo
  // leaves out the end pixel of each stroke.
  const int h = size / 2;
  pDC->MoveTo(shifted(x, -h), shifted(y, -h));
  pDC->LineTo(shifted(x, h), shifted(y, h));
  pDC->MoveTo(shifted(x, -h), shifted(y, h));
  pDC->LineTo(shifted(x, h), shifted(y, -h));
}

GPoint2D operator/(GPoint2D p, int d) {
  // No quotient by zero: the point comes back unchanged.
  ZYR_ASSERT(d != 0);
  if (d == 0) return p;
  // Dividing in 64 bits matters for -2147483648 / -1: the quotient 2147483648 does not fit an int
  // and wraps back to -2147483648 instead of overflowing.
  return GPoint2D(wrap32(std::int64_t(p.x) / d), wrap32(std::int64_t(p.y) / d));
}

GPoint2D operator*(GPoint2D p, int s) {
  // The 64-bit product of two ints is exact before it wraps, so 65536 * 65536 ends as 0.
  return GPoint2D(wrap32(std::int64_t(p.x) * s), wrap32(std::int64_t(p.y) * s));
}

GPoint2D operator*(int s, GPoint2D p) { return p * s; }
