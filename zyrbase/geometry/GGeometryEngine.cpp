// GGeometryEngine.
#include "zyrbase/geometry/GGeometryEngine.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "zyrbase/math/RescaledLength.h"

namespace {

// The vertex nearest to vertex i, walking by step (1 forward, n - 1 back), that lies apart from
// it; i itself when every vertex coincides with it.
int neighbourWithLength(const CArray<GPoint3D, GPoint3D&>& poly, int i, int step) {
  const int n = poly.GetSize();
  for (int j = (i + step) % n; j != i; j = (j + step) % n)
    if (GVector(poly[i], poly[j]).IsValid()) return j;
  return i;
}

}  // namespace

GGeometryEngine::GGeometryEngine() {}
GGeometryEngine::~GGeometryEngine() {}

BOOL GGeometryEngine::IsPointInRect(GRect rect, const GPoint3D& p) {
  return (rect.x1 <= p.x && p.x <= rect.x2 && rect.y1 <= p.y && p.y <= rect.y2) ? TRUE : FALSE;
}

int GGeometryEngine::GetNewellNormal(const CArray<GPoint3D, GPoint3D&>& poly, GVector& normal) {
  const int n = poly.GetSize();
  double nx = 0.0, ny = 0.0, nz = 0.0;
  // The sums are taken about the first vertex: the same normal, but a polygon far from the
  // origin keeps its digits (the sums of coordinates would bury its area in rounding).
  const GPoint3D o = n > 0 ? poly[0] : GPoint3D();
  const auto sum = [&](double scale) {
    nx = ny = nz = 0.0;
    for (int i = 0; i < n; ++i) {
      const GPoint3D& a = poly[i];
      const GPoint3D& b = poly[i + 1 < n ? i + 1 : 0];
      const double ax = (a.x - o.x) * scale, ay = (a.y - o.y) * scale, az = (a.z - o.z) * scale;
      const double bx = (b.x - o.x) * scale, by = (b.y - o.y) * scale, bz = (b.z - o.z) * scale;
      nx += (ay - by) * (az + bz);
      ny += (az - bz) * (ax + bx);
      nz += (ax - bx) * (ay + by);
    }
  };
  sum(1.0);
  // The sums are products of offsets, which overflow for a polygon beyond about 1e154 across
  // whose normal is sound: the offsets are then scaled to about 1 by a power of two, which
  // leaves the direction as it is.
  if (!(std::isfinite(nx) && std::isfinite(ny) && std::isfinite(nz))) {
    double far = 0.0;
    for (int i = 0; i < n; ++i)
      far = std::fmax(far, rescaled_length::Largest(poly[i].x - o.x, poly[i].y - o.y, poly[i].z - o.z));
    if (std::isfinite(far) && far > 0.0) sum(rescaled_length::PowerOfTwoScale(far));
  }
  normal.Set(nx, ny, nz);
  normal.Normalize();
  return 1;
}

namespace {

// The largest coordinate of the lines' end points.
double largestCoordinate(const GLine3D& l1, const GLine3D& l2) {
  double far = 0.0;
  for (const GPoint3D* p : {&l1.p1, &l1.p2, &l2.p1, &l2.p2})
    far = std::fmax(far, std::fmax(std::fabs(p->x), std::fmax(std::fabs(p->y), std::fabs(p->z))));
  return far;
}

// The meeting point of the two lines, with far the size of the coordinates the lines come
// from, which bounds the rounding of their directions.
int meetLines(const GLine3D& l1, const GLine3D& l2, double far, GPoint3D& out) {
  const GVector v1(l1.p1, l1.p2);
  const GVector v2(l2.p1, l2.p2);
  if (!v1.IsValid() || !v2.IsValid()) return 0;
  const GVector cross = v1.CrossProduct(v2);
  if (!cross.GetNormalized().IsValid()) return 0;
  const double c = cross.GetLength();
  if (IsZero(c)) return 0;  // parallel
  const GVector w(l1.p1, l2.p1);
  // Skew beyond 1e-9, or beyond the rounding of the points' own coordinates where that is more:
  // far from the origin the lines of two offset edges meeting at a corner come out a few units
  // in the last place apart (1.9e-9 at 1e7), and the corner then fell back to one edge's moved
  // end, the offset distance from its mitre.
  const double skewBound = std::fmax(1e-9, 16.0 * DBL_EPSILON * far);
  if (!(std::fabs(w.DotProduct(cross)) / c <= skewBound)) return 0;  // skew

  // Parameter of l2.p1 + t * v2 on line 1, from the largest component of v2 x v1. Every
  // component that is not zero gives the same t for lines that meet, but one that is small
  // next to the others is mostly rounding: lines in a plane that stands nearly upright have a
  // z component of a few rounding units, and t from it was anything.
  double t = 0.0;
  const double kz = v2.x * v1.y - v1.x * v2.y;
  const double ky = v2.x * v1.z - v1.x * v2.z;
  const double kx = v2.y * v1.z - v1.y * v2.z;
  const double az = std::fabs(kz), ay = std::fabs(ky), ax = std::fabs(kx);
  if (IsZero(std::fmax(az, std::fmax(ay, ax)))) return 0;  // all three are zero
  if (az >= ay && az >= ax) {
    t = (v1.x * w.y - v1.y * w.x) / kz;
  } else if (ay >= ax) {
    t = (v1.x * w.z - v1.z * w.x) / ky;
  } else {
    t = (v1.y * w.z - v1.z * w.y) / kx;
  }
  out.Set(l2.p1.x + t * v2.x, l2.p1.y + t * v2.y, l2.p1.z + t * v2.z);
  return 1;
}

// 1 and out := the corner when it is a finite point; 0 (out untouched) for a distance or corner
// that is no finite number, or a move that overflows, which gives no point.
int finiteCorner(const GPoint3D& corner, GPoint3D& out) {
  if (!(std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z))) return 0;
  out = corner;
  return 1;
}

}  // namespace

int GGeometryEngine::IntersectLines(const GLine3D& l1, const GLine3D& l2, GPoint3D& out) {
  return meetLines(l1, l2, largestCoordinate(l1, l2), out);
}

int GGeometryEngine::OffsetVertex(GPoint3D p1, GPoint3D pc, GPoint3D p2, GVector normal, double d,
                                  GPoint3D& out) {
  const GVector e1 = GVector(p1, pc).GetNormalized();
  const GVector e2 = GVector(pc, p2).GetNormalized();
  // In-plane perpendiculars to the left of each edge seen against the normal: the interior
  // for either orientation, because the normal follows the orientation.
  const GVector s1 = normal.CrossProduct(e1).GetNormalized() * d;
  const GVector s2 = normal.CrossProduct(e2).GetNormalized() * d;
  const GPoint3D m1(s1.x, s1.y, s1.z);
  const GPoint3D m2(s2.x, s2.y, s2.z);
  const GLine3D line1(p1 + m1, pc + m1);
  const GLine3D line2(pc + m2, p2 + m2);

  // The moved lines are met about the corner, each through its moved corner along its unit
  // edge: the same lines, but parallel now means a turn within the tolerance, where for whole
  // edges it meant the cross product of their lengths, which long edges a rounding off straight
  // passed; and the point is formed from offsets of the size of d, not from the coordinates,
  // whose rounding moves the meeting point of nearly parallel lines far along them. The lines
  // may pass each other by as much as the rounding of the edges' own coordinates allows.
  const GLine3D near1(m1, m1 + GPoint3D(e1.x, e1.y, e1.z));
  const GLine3D near2(m2, m2 + GPoint3D(e2.x, e2.y, e2.z));
  GPoint3D meet;
  if (meetLines(near1, near2, largestCoordinate(line1, line2), meet)) return finiteCorner(pc + meet, out);
  const GVector zero;
  const bool noE1 = e1 == zero;
  const bool noE2 = e2 == zero;
  if (noE1 && noE2) return 0;
  if (noE1) return finiteCorner(line2.p1, out);
  if (noE2) return finiteCorner(line1.p2, out);
  if (e1 == e2) return finiteCorner(line1.p2, out);
  // The boundary turns back on itself: no corner point.
  if (e1 == GVector(e2).Negate()) return 0;
  return finiteCorner(line1.p2, out);
}

int GGeometryEngine::OffsetPolygon(CArray<GPoint3D, GPoint3D&>& in, CArray<GPoint3D, GPoint3D&>& out,
                                   double dist, BOOL bRatio) {
  out.RemoveAll();
  const int n = in.GetSize();
  if (n < 3) return 0;
  GVector normal;
  GetNewellNormal(in, normal);

  double d = dist;
  if (bRatio) {
    double perimeter = 0.0;
    for (int i = 0; i < n; ++i) perimeter += GLine3D(in[i], in[(i + 1) % n]).GetLength();
    d = dist * perimeter;
  }

  for (int i = 0; i < n; ++i) {
    // The corner lies between the nearest edges that have a length: a repeated vertex (a ring
    // that repeats its first point, too) offset along its zero edge would notch the corner.
    const int before = neighbourWithLength(in, i, n - 1);
    const int after = neighbourWithLength(in, i, 1);
    GPoint3D corner;
    if (OffsetVertex(in[before], in[i], in[after], normal, d, corner)) out.Add(corner);
  }
  return 1;
}
