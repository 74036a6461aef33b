// GRect.
#include "zyrbase/geometry/GRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "zyrbase/geometry/GFormat.h"
#include "zyrbase/platform/CDC.h"
#include "zyrbase/geometry/GLine3D.h"
#include "zyrbase/geometry/GPoint2D.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

constexpr double kTolerance = 1e-9;

bool closeStrict(double a, double b) { return std::fabs(a - b) < kTolerance; }

}  // namespace

GRect::GRect() : x1(0.0), y1(0.0), x2(0.0), y2(0.0), z(0.0) {}
// The corners are stored in the order given, so x1 may exceed x2 until Normalize runs.
GRect::GRect(double a, double b, double c, double d, double e) : x1(a), y1(b), x2(c), y2(d), z(e) {}
GRect::GRect(const GRect& r) : x1(r.x1), y1(r.y1), x2(r.x2), y2(r.y2), z(r.z) {}
GRect::~GRect() {}

void GRect::Set(double a, double b, double c, double d, double e) {
  x1 = a;
  y1 = b;
  x2 = c;
  y2 = d;
  z = e;
}

// From (5, 1, 0) and (2, 4, 2) this stores x 5 to 2, y 1 to 4 and z = 1, and Normalize then swaps
// the x pair to 2 and 5.
GRect& GRect::Set(const GPoint3D& p1, const GPoint3D& p2) {
  Set(p1.x, p1.y, p2.x, p2.y, (p1.z + p2.z) / 2);
  return Normalize();
}

GRect& GRect::Set(const GLine3D& l) { return Set(l.p1, l.p2); }

// The result is a copy, so a call chained onto an assignment changes that copy and not this
// rectangle.
GRect GRect::operator=(const GRect& r) {
  Set(r.x1, r.y1, r.x2, r.y2, r.z);
  return *this;
}

// Each axis is swapped on its own, so the covered area stays the same whichever pair of opposite
// corners was given.
GRect& GRect::Normalize() {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return *this;
}

// Only the copy n is put in order, so r must already be ordered to match: a rectangle (0, 0, 2, 1)
// does not equal an r given as (2, 1, 0, 0).
BOOL GRect::operator==(const GRect& r) const {
  GRect n(*this);
  n.Normalize();
  return (closeStrict(n.x1, r.x1) && closeStrict(n.x2, r.x2) && closeStrict(n.y2, r.y2) &&
          closeStrict(n.y1, r.y1) && closeStrict(n.z, r.z))
             ? TRUE
             : FALSE;
}

BOOL GRect::operator!=(const GRect& r) const { return *this == r ? FALSE : TRUE; }

// This rectangle stays normalised after the call, while r is a by-value copy and the caller's own
// is untouched. Equal rectangles contain each other.
BOOL GRect::Contains(GRect r) {
  Normalize();
  r.Normalize();
  return (r.x1 >= x1 && r.y1 >= y1 && y2 >= r.y2 && x2 >= r.x2) ? TRUE : FALSE;
}

BOOL GRect::Contains(GPoint3D p) {
  Normalize();
  return (x1 <= p.x && p.x <= x2 && y1 <= p.y && p.y <= y2) ? TRUE : FALSE;
}

BOOL GRect::Contains(GPoint2D p) {
  Normalize();
  return (x1 <= p.x && p.x <= x2 && y1 <= p.y && p.y <= y2) ? TRUE : FALSE;
}

// Looks for a gap on either axis, which is meaningful only when both rectangles have ordered
// corners. With x ranges 0 to 1 and 1 to 2, 1 > 1 is false, so a shared edge counts.
BOOL GRect::IsOverlap(const GRect& r) const {
  return (x1 > r.x2 || r.x1 > x2 || y1 > r.y2 || r.y1 > y2) ? FALSE : TRUE;
}

GRect& GRect::Offset(double dx, double dy) {
  x1 += dx;
  x2 += dx;
  y1 += dy;
  y2 += dy;
  return *this;
}

// The amounts apply to left, bottom, right and top in that order, and they move outward only if
// the corners are ordered.
void GRect::Inflate(double a, double b, double c, double d) {
  x1 -= a;
  y1 -= b;
  x2 += c;
  y2 += d;
}

// Nothing stops the sides from crossing: x from 0 to 2 with a = 2 and c = 1 leaves x1 = 2 and x2 =
// 1.
void GRect::Deflate(double a, double b, double c, double d) {
  x1 += a;
  y1 += b;
  x2 -= c;
  y2 -= d;
}

double GRect::GetWidth() const { return std::fabs(x2 - x1); }
double GRect::GetHeight() const { return std::fabs(y2 - y1); }
// Multiplying by this factor brings the longer side to 1: a 4 by 2 rectangle gives 0.25.
double GRect::GetScaleFactor() const { return 1.0 / std::max(GetWidth(), GetHeight()); }

// The corner getters take x1 as left and y1 as bottom without checking, so their names hold only
// for ordered corners.
GPoint3D GRect::GetRightBottom() const { return GPoint3D(x2, y1, z); }
GPoint3D GRect::GetRightTop() const { return GPoint3D(x2, y2, z); }
GPoint3D GRect::GetLeftTop() const { return GPoint3D(x1, y2, z); }
GPoint3D GRect::GetLeftBottom() const { return GPoint3D(x1, y1, z); }
// The midpoint is the same for any corner order, and level takes the place of the stored z.
GPoint3D GRect::GetCenter(double level) const { return GPoint3D((x1 + x2) / 2, (y1 + y2) / 2, level); }

CString GRect::Format(CString fmt) const {
  CString text;
  const bool ok = zyr::formatReadsOnly(fmt.GetString(), zyr::FormatArg::Double, 4);
  ZYR_ASSERT(ok && "format reads only the values given");
  if (ok) text.Format(fmt.GetString(), x1, y1, x2, y2);
  return text;
}

void GRect::Draw(CDC* pDC, COLORREF color) const {
  ZYR_ASSERT(pDC != nullptr);
  if (pDC == nullptr) return;
  CPen pen(PS_SOLID, 1, color);
  CPen* previous = pDC->SelectObject(&pen);
  // The corners are truncated once and shared by all four strokes, so the outline closes exactly
  // where it began.
  const int left = TruncToInt(x1), bottom = TruncToInt(y1), right = TruncToInt(x2), top = TruncToInt(y2);
  pDC->MoveTo(left, bottom);
  pDC->LineTo(left, top);
  pDC->LineTo(right, top);
  pDC->LineTo(right, bottom);
  pDC->LineTo(left, bottom);
  // The earlier pen goes back before DeleteObject, because GDI must not be asked to delete a pen
  // that is still selected into a context.
  pDC->SelectObject(previous);
  pen.DeleteObject();
}
