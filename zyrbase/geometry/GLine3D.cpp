// GLine3D and CuttingEdge.
#include "zyrbase/geometry/GLine3D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zyrbase/geometry/GFormat.h"
#include "zyrbase/geometry/GLine2D.h"
#include "zyrbase/platform/ZyrAssert.h"

// Keeps a segment as two end points and works out lengths, spans and midpoints from them on each
// call, so the ends can be written directly with nothing to refresh. Whether a segment or cutting
// edge counts as valid is left to the tolerant comparison of GPoint3D. The tags stand apart from
// the geometry: copying carries them, while Set, Reset and scaling in place leave them as they
// are.
static_assert(sizeof(int) == sizeof(std::int32_t), "the segment tags are 32-bit integers");

GLine3D::GLine3D() : tag1(-1), tag2(-1) {}
GLine3D::GLine3D(const GPoint3D& a, const GPoint3D& b) : tag1(-1), tag2(-1), p1(a), p2(b) {}
GLine3D::GLine3D(const GLine3D& l) : tag1(l.tag1), tag2(l.tag2), p1(l.p1), p2(l.p2) {}
GLine3D::~GLine3D() {}

GLine3D& GLine3D::operator=(const GLine3D& l) {
  tag1 = l.tag1;
  tag2 = l.tag2;
  p1 = l.p1;
  p2 = l.p2;
  return *this;
}

void GLine3D::Set(const GPoint3D& a, const GPoint3D& b) {
  // Without the copies, Set(p2, p1) would overwrite p1 first and then read it back, leaving both
  // ends at the old p2.
  const GPoint3D start = a, end = b;  // the arguments may be this segment's own ends
  p1 = start;
  p2 = end;
}

void GLine3D::Set(const GLine2D& l) {
  p1 = l.p1;
  p2 = l.p2;
}

void GLine3D::Reset() {
  p1.Reset();
  p2.Reset();
}

// Ends 5e-10 apart in x alone make an invalid segment, though GetLength still answers 5e-10.
BOOL GLine3D::IsValid() const { return p1 == p2 ? FALSE : TRUE; }
BOOL GLine3D::IsValidXY() const { return p1.IsEqualXY(p2) ? FALSE : TRUE; }

double GLine3D::GetLength() const {
  const GPoint3D d = p2 - p1;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

double GLine3D::GetLengthXY() const {
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  return std::sqrt(dx * dx + dy * dy);
}

double GLine3D::GetDeltaX() const { return std::fabs(p2.x - p1.x); }
double GLine3D::GetDeltaY() const { return std::fabs(p2.y - p1.y); }
double GLine3D::GetDeltaZ() const { return std::fabs(p2.z - p1.z); }
double GLine3D::GetMinX(double v) const { return std::min({v, p1.x, p2.x}); }
double GLine3D::GetMinY(double v) const { return std::min({v, p1.y, p2.y}); }
double GLine3D::GetMaxX(double v) const { return std::max({v, p1.x, p2.x}); }
double GLine3D::GetMaxY(double v) const { return std::max({v, p1.y, p2.y}); }

GPoint3D& GLine3D::GetMidPoint(GPoint3D& out) const {
  out.Set((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2);
  return out;
}

GLine3D GLine3D::Offset(double dx, double dy, double dz) {
  p1.Offset(dx, dy, dz);
  p2.Offset(dx, dy, dz);
  return GLine3D(p1, p2);
}

void GLine3D::operator*=(double s) {
  p1 = p1 * s;
  p2 = p2 * s;
}

GLine3D GLine3D::operator*(double s) const {
  // Starting from a copy keeps the tags, where the segment returned by Offset has them at -1.
  GLine3D l(*this);
  l *= s;
  return l;
}

GLine3D operator*(double s, const GLine3D& l) { return l * s; }

namespace {

// Grows [lo, hi] (in whichever order the ends hold them) to take in v.
void extendSpan(double& a, double& b, double v) {
  // Equal ends take this branch, so a box begun from one point has a as its high side: a = b = 5
  // with v = 7 gives a = 7, b = 5, and later values keep that order.
  if (b <= a) {
    a = std::max(a, v);
    b = std::min(b, v);
  } else {
    a = std::min(a, v);
    b = std::max(b, v);
  }
}

}  // namespace

BOOL GLine3D::ExtendBox(const GPoint3D& p) {
  extendSpan(p1.x, p2.x, p.x);
  extendSpan(p1.y, p2.y, p.y);
  return TRUE;
}

CString GLine3D::Format(CString fmt) const {
  CString text;
  const bool ok = zyr::formatReadsOnly(fmt.GetString(), zyr::FormatArg::Double, 6);
  ZYR_ASSERT(ok && "format reads only the values given");
  // A rejected format returns the empty text; one with fewer than six conversions passes and
  // prints the leading values.
  if (ok) text.Format(fmt.GetString(), p1.x, p1.y, p1.z, p2.x, p2.y, p2.z);
  return text;
}

CuttingEdge::CuttingEdge() {}
CuttingEdge::CuttingEdge(const CuttingEdge& e) : p1(e.p1), p2(e.p2) {}

CuttingEdge& CuttingEdge::operator=(const CuttingEdge& e) {
  p1 = e.p1;
  p2 = e.p2;
  return *this;
}

BOOL CuttingEdge::IsValid() const { return p1 == p2 ? FALSE : TRUE; }
