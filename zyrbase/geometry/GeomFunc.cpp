// CGeomFunc: segment and polyline intersection, regions, areas, planes, the convex-hull test
// and member and plane local axes.
#include "zyrbase/geometry/GeomFunc.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "zyrbase/math/CompFunc.h"
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// An end point closer than this to the other segment touches it.
constexpr double kTouch = 1e-10;
// A vector shorter than this has no direction for CMathFunc::mathCrossAngleNormalize.
constexpr double kNoDirection = 1e-10;

void toArray(const T_POINT3D& p, double a[3]) {
  a[0] = p.x;
  a[1] = p.y;
  a[2] = p.z;
}

void toArray(const T_POINT2D& p, double a[3]) {
  a[0] = p.x;
  a[1] = p.y;
  a[2] = 0.0;
}

bool sameExactly(const double a[3], const double b[3]) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

bool isExactlyZero(const double v[3]) { return v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0; }

// Distance from p to the segment a-b; an end point of the segment itself lies on it. (On a
// long segment far from the origin the perpendicular foot of its own end rounds a unit in the
// last place off it, above the touch tolerance: a joint shared exactly counted one touch only,
// a T-junction.)
double distanceToSegment(const double a[3], const double b[3], const double p[3]) {
  if (sameExactly(p, a) || sameExactly(p, b)) return 0.0;
  return CMathFunc::mathDistanceToLine(a, b, p);
}

// How far the segment test's answers may stray beyond the segments through rounding, per unit
// of the largest coordinate: a crossing parameter of lines near the parallel limit takes the
// rounding of the coordinates' differences over a sine of 1e-6, some 1e-9 of the coordinates.
// Only the candidate pairs of the crossing sweeps use it, so a generous share costs
// nothing but a few more pairs tested.
constexpr double kRoundingShare = 1e-6;

struct SegmentBox {
  double lo[3];
  double hi[3];
  int line;  // 0 for the first polyline, 1 for the second
  int index;  // the segment from point index to point index + 1
};

// The largest coordinate of the points, and whether all of them are finite.
template <class Point>
bool finiteScale(const CArray<Point>& points, double& scale) {
  bool finite = true;
  for (int i = 0; i < points.GetSize(); ++i) {
    double p[3];
    toArray(points[i], p);
    for (double v : p) {
      finite = finite && std::isfinite(v);
      scale = std::fmax(scale, std::fabs(v));
    }
  }
  return finite;
}

// Whether a segment of a meets a segment of b (self: two segments of a) under the touch rule,
// testing only the pairs whose boxes grown by margin meet, in a sweep along the longest side.
// Each pair is tested as the test of every pair tests it: a's segment first, or the earlier one.
template <class Point>
int crossingBySweep(const CArray<Point>& a, const CArray<Point>& b, bool self, int touch, double margin) {
  std::vector<SegmentBox> box;
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  const CArray<Point>* lines[2] = {&a, &b};
  for (int line = 0; line < (self ? 1 : 2); ++line) {
    const CArray<Point>& points = *lines[line];
    for (int i = 0; i + 1 < points.GetSize(); ++i) {
      double p[3], q[3];
      toArray(points[i], p);
      toArray(points[i + 1], q);
      SegmentBox s;
      s.line = line;
      s.index = i;
      for (int k = 0; k < 3; ++k) {
        s.lo[k] = std::fmin(p[k], q[k]) - margin;
        s.hi[k] = std::fmax(p[k], q[k]) + margin;
        lo[k] = std::fmin(lo[k], s.lo[k]);
        hi[k] = std::fmax(hi[k], s.hi[k]);
      }
      box.push_back(s);
    }
  }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (hi[k] - lo[k] > hi[axis] - lo[axis]) axis = k;
  std::sort(box.begin(), box.end(),
            [axis](const SegmentBox& p, const SegmentBox& q) { return p.lo[axis] < q.lo[axis]; });
  for (size_t k = 0; k < box.size(); ++k) {
    const SegmentBox& p = box[k];
    for (size_t m = k + 1; m < box.size(); ++m) {
      const SegmentBox& q = box[m];
      if (q.lo[axis] > p.hi[axis]) break;
      if (!self && p.line == q.line) continue;
      bool meet = true;
      for (int d = 0; d < 3; ++d) meet = meet && q.lo[d] <= p.hi[d] && p.lo[d] <= q.hi[d];
      if (!meet) continue;
      const SegmentBox& first = (self ? p.index < q.index : p.line == 0) ? p : q;
      const SegmentBox& second = &first == &p ? q : p;
      const CArray<Point>& firstLine = *lines[first.line];
      const CArray<Point>& secondLine = *lines[second.line];
      double a1[3], a2[3], b1[3], b2[3];
      toArray(firstLine[first.index], a1);
      toArray(firstLine[first.index + 1], a2);
      toArray(secondLine[second.index], b1);
      toArray(secondLine[second.index + 1], b2);
      if (CGeomFunc::CheckLineIntersection(a1, a2, b1, b2, touch)) return 1;
    }
  }
  return 0;
}

// Every segment of a against every segment of b, first hit wins; when every coordinate is
// finite only the segments whose boxes meet are tested (as every pair, it grew with the product
// of the two sizes: two polylines of 8,000 vertices passing each other took seconds).
template <class Point>
int crossPolylines(const CArray<Point>& a, const CArray<Point>& b, int touch) {
  ZYR_ASSERT(a.GetSize() >= 2 && b.GetSize() >= 2);
  if (a.GetSize() < 2 || b.GetSize() < 2) return 0;
  double scale = 0.0;
  if (finiteScale(a, scale) && finiteScale(b, scale))
    return crossingBySweep(a, b, false, touch, 4.0 * kTouch + kRoundingShare * scale);
  for (int i = 0; i + 1 < a.GetSize(); ++i) {
    double p1[3], p2[3];
    toArray(a[i], p1);
    toArray(a[i + 1], p2);
    for (int j = 0; j + 1 < b.GetSize(); ++j) {
      double p3[3], p4[3];
      toArray(b[j], p3);
      toArray(b[j + 1], p4);
      if (CGeomFunc::CheckLineIntersection(p1, p2, p3, p4, touch)) return 1;
    }
  }
  return 0;
}

// Area of a ring that repeats its first point at the end; never negative.
double CalcRingArea(const T_POLYGON2D& ring) {
  const int m = ring.points.GetSize() - 1;
  ZYR_ASSERT(m >= 3);
  if (m < 3) return 0.0;
  // Summed about the first vertex: about the origin the products of a small ring far away
  // (a plate in millimetres 1e5 from it) cancel and bury its area in rounding.
  const T_POINT2D& o = ring.points[0];
  double sum = 0.0;
  for (int k = 0; k < m; ++k) {
    const T_POINT2D& prev = ring.points[k == 0 ? m - 1 : k - 1];
    const T_POINT2D& cur = ring.points[k];
    sum += (prev.x - o.x) * (cur.y - o.y) - (cur.x - o.x) * (prev.y - o.y);
  }
  return std::fabs(sum) / 2.0;
}

// How far p lies off the line through o along e, times the length of e.
double offLine(const double o[3], const double e[3], const double p[3]) {
  const double d[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
  double c[3];
  CMathFunc::mathCross(e, d, c);
  return CMathFunc::mathLength(c[0], c[1], c[2]);
}

// Parallel or anti-parallel within 0.1 degree.
bool isParallel(const double e[3], const double f[3]) {
  const double a = CMathFunc::mathCrossAngleNormalize(e, f);
  return CCompFunc::CompRealTol(a, 0.0, 0.1) == 0 || CCompFunc::CompRealTol(a, 180.0, 0.1) == 0;
}

// Every component of the 3-vectors is a finite number (points or an angle that are not, or a
// sum that overflows, leave NaN or inf in axes and points).
bool allFinite(std::initializer_list<const double*> vectors) {
  for (const double* v : vectors)
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return false;
  return true;
}

}  // namespace

CGeomFunc::CGeomFunc() = default;
CGeomFunc::CGeomFunc(const CGeomFunc& /*other*/) {}
CGeomFunc::~CGeomFunc() = default;
CGeomFunc& CGeomFunc::operator=(const CGeomFunc& /*other*/) { return *this; }

// ---------------------------------------------------------------------------------------
// Segment and polyline intersection

int CGeomFunc::CheckLineIntersection(const double p1[3], const double p2[3], const double p3[3],
                                     const double p4[3], int touch) {
  const double d[4] = {distanceToSegment(p1, p2, p3), distanceToSegment(p1, p2, p4),
                       distanceToSegment(p3, p4, p1), distanceToSegment(p3, p4, p2)};
  int touches = 0;
  for (double v : d)
    if (v < kTouch) ++touches;
  if (touches == 0) {
    // The lines may pass each other as closely as an end point may pass a segment: segments
    // crossing in a sloping plane come out a few rounding units apart (1.7e-16 for the exactly
    // coplanar (0, -1, 1)-(2, 5, 5) and (0, 1, 3)-(2, 3, 3), crossing at (1, 2, 3)).
    double dist = 0.0, point[3];
    return CMathFunc::mathIntersectLine2(p1, p2, p3, p4, kTouch, dist, point) == 1 ? 1 : 0;
  }
  if (touch != 0) return 1;
  // A segment whose ends are one point is that point alone: at an end of the other segment, or
  // at the other point, it shares only that point. Counted as two touching ends, with the other
  // segment's end on it as three, it passed for an overlap along a line.
  const bool point12 = sameExactly(p1, p2), point34 = sameExactly(p3, p4);
  if (point12 || point34) {
    const double* point = point12 ? p1 : p3;
    const double* a = point12 ? p3 : p1;
    const double* b = point12 ? p4 : p2;
    return (sameExactly(point, a) || sameExactly(point, b)) ? 0 : 1;
  }
  // One touch is a T-junction; three or four mean the segments overlap along a line.
  if (touches != 2) return 1;
  // Two touches: the segments only share an end point, or overlap partly.
  if (sameExactly(p1, p3) || sameExactly(p1, p4) || sameExactly(p2, p3) || sameExactly(p2, p4))
    return 0;
  return 1;
}

int CGeomFunc::CheckPolylineSelfIntersection(const CArray<T_POINT3D>& polyline) {
  const int n = polyline.GetSize();
  ZYR_ASSERT(n >= 2);
  if (n < 2) return 0;
  // Every pair of segments is a candidate, but only segments whose boxes, grown by the margin
  // below, meet can intersect: a sweep along the polyline's longest side finds those pairs
  // instead of testing all of them, which made the check grow with the square of the vertices
  // (8,000 vertices of a spiral took 8 s). The test is asked with the earlier segment first, as
  // before; coordinates that are not finite are left to the test of every pair.
  double scale = 0.0;
  if (finiteScale(polyline, scale))
    return crossingBySweep(polyline, polyline, true, 0, 4.0 * kTouch + kRoundingShare * scale);
  for (int i = 0; i <= n - 3; ++i) {
    double a1[3], a2[3];
    toArray(polyline[i], a1);
    toArray(polyline[i + 1], a2);
    for (int j = i + 1; j <= n - 2; ++j) {
      double b1[3], b2[3];
      toArray(polyline[j], b1);
      toArray(polyline[j + 1], b2);
      if (CheckLineIntersection(a1, a2, b1, b2, 0)) return 1;
    }
  }
  return 0;
}

int CGeomFunc::CheckPolylineCrossIntersection(const CArray<T_POINT3D>& a,
                                              const CArray<T_POINT3D>& b) {
  return crossPolylines(a, b, 1);
}

int CGeomFunc::CheckPolylineCrossIntersection(const CArray<T_POINT2D>& a,
                                              const CArray<T_POINT2D>& b, int touch) {
  return crossPolylines(a, b, touch);
}

// ---------------------------------------------------------------------------------------
// Regions, areas, planes and the convex hull

int CGeomFunc::GetMBR(const CArray<T_POINT2D>& points, T_REGION2D& region) {
  const int n = points.GetSize();
  if (n == 0) return 0;
  T_REGION2D r;
  r.Set(points[0].x, points[0].y, points[0].x, points[0].y);
  for (int i = 1; i < n; ++i) {
    const T_POINT2D& p = points[i];
    if (p.x < r.ptMin.x) r.ptMin.x = p.x;
    if (p.y < r.ptMin.y) r.ptMin.y = p.y;
    if (p.x > r.ptMax.x) r.ptMax.x = p.x;
    if (p.y > r.ptMax.y) r.ptMax.y = p.y;
  }
  region = r;
  return 1;
}

int CGeomFunc::IsPointInRegion(const T_POINT2D& point, const T_REGION2D& region) {
  ZYR_ASSERT(region.ptMin.x <= region.ptMax.x);
  ZYR_ASSERT(region.ptMin.y <= region.ptMax.y);
  return (point.x > region.ptMin.x && point.x < region.ptMax.x && point.y > region.ptMin.y &&
          point.y < region.ptMax.y)
             ? 1
             : 0;
}

int CGeomFunc::IsPointInRegion2(const T_POINT2D& point, const T_REGION2D& region,
                                int inclusive) {
  if (inclusive == 0) return IsPointInRegion(point, region);
  ZYR_ASSERT(region.ptMin.x <= region.ptMax.x);
  ZYR_ASSERT(region.ptMin.y <= region.ptMax.y);
  const double slack = 1e-6;
  return (region.ptMin.x - slack <= point.x && point.x <= region.ptMax.x + slack &&
          region.ptMin.y - slack <= point.y && point.y <= region.ptMax.y + slack)
             ? 1
             : 0;
}

int CGeomFunc::IsPointInArc(const T_POINT2D& point, const T_LINE_G& arc, int inclusive) {
  ZYR_ASSERT(arc.bArc != 0);
  if (arc.bArc == 0) return 0;
  const double R = CMathFunc::mathLength(arc.pc.x, arc.pc.y, arc.p1.x, arc.p1.y);
  const double d = CMathFunc::mathLength(arc.pc.x, arc.pc.y, point.x, point.y);
  if (inclusive != 0 ? d > R : d >= R) return 0;
  T_POINT3D m;
  const int hasMiddle = arc.GetLineCenter(m);
  ZYR_ASSERT(hasMiddle);
  if (!hasMiddle) return 0;
  const int sideOfArc =
      CMathFunc::math_ccw(arc.p1.x, arc.p1.y, arc.p2.x, arc.p2.y, m.x, m.y);
  const int sideOfPoint =
      CMathFunc::math_ccw(arc.p1.x, arc.p1.y, arc.p2.x, arc.p2.y, point.x, point.y);
  if (inclusive != 0 && sideOfPoint == 0) return 1;
  return sideOfPoint == sideOfArc ? 1 : 0;
}

int CGeomFunc::CheckInsideConvexHull(const CArray<T_POINT2D>& vertices, const T_POINT2D& point) {
  const int n = vertices.GetSize();
  if (n < 1) return 0;
  const T_POINT2D& h0 = vertices[0];
  if (point == h0) return 1;
  // The widest angles at the point, from the direction toward h0, on either side of that line.
  double leastLeft = 1.0, leastRight = 1.0;
  int widestLeft = -1, widestRight = -1;
  // Cosine of the angle at the point between the directions toward a and toward b.
  auto cosineAt = [&point](const T_POINT2D& a, const T_POINT2D& b) {
    double ax, ay, bx, by;
    CMathFunc::mathNormalize(a.x - point.x, a.y - point.y, ax, ay);
    CMathFunc::mathNormalize(b.x - point.x, b.y - point.y, bx, by);
    return CMathFunc::mathCos(CMathFunc::mathCrossAngle2D(ax, ay, bx, by) * CMathFunc::m_trrad);
  };
  for (int i = 1; i < n; ++i) {
    const T_POINT2D& hi = vertices[i];
    const int side = CMathFunc::math_ccw(h0.x, h0.y, point.x, point.y, hi.x, hi.y);
    const double c = cosineAt(h0, hi);
    if (side == 0) {
      if (point == hi) return 1;
      if (h0 == hi) continue;
      if (c == -1.0) return 1;  // the point lies between h0 and hi
      continue;
    }
    if (side > 0 && c < leastLeft) {
      leastLeft = c;
      widestLeft = i;
    }
    if (side < 0 && c < leastRight) {
      leastRight = c;
      widestRight = i;
    }
  }
  // On an edge of the hull the two cosines cancel exactly only in exact arithmetic; their
  // rounding is allowed the class's zero tolerance, so such a point counts as on the hull.
  if (leastLeft + leastRight <= CMathFunc::m_NormalZero) return 1;
  // A point on an edge away from h0 sees that edge's ends as its widest vertices. It is taken
  // as on the edge by the test that takes it so when h0 is one of the ends: in line with them
  // and between them. A point rounded a unit off an edge's line tilts the widest angles by far
  // more than the cosines' tolerance where the edge's ends lie close to it, so the answer
  // depended on which vertex was listed first.
  if (widestLeft > 0 && widestRight > 0) {
    const T_POINT2D& hl = vertices[widestLeft];
    const T_POINT2D& hr = vertices[widestRight];
    if (CMathFunc::math_ccw(hl.x, hl.y, point.x, point.y, hr.x, hr.y) == 0 && cosineAt(hl, hr) == -1.0) return 1;
  }
  return 0;
}

double CGeomFunc::CalcPolyArea(const T_COMPLEX_POLYGON2D& polygon) {
  double area = CalcRingArea(polygon.outer);
  for (int i = 0; i < polygon.holes.GetSize(); ++i) area -= CalcRingArea(polygon.holes[i]);
  return area;
}

int CGeomFunc::GetPlanePoint(const CArray<T_POINT3D>& points, double plane[3][3]) {
  const int n = points.GetSize();
  ZYR_ASSERT(n >= 3);
  if (n < 3) return 0;
  double p0[3], p1[3], e[3];
  toArray(points[0], p0);
  // The first edge is the first one from p0 that has a direction: after a doubled first point
  // the edge of no length has none, and every later edge would look parallel to it (an angle to
  // such a vector is 0), so a polyline starting on a repeated point had no plane.
  int first = 1;
  while (first < n - 1 && CMathFunc::mathLength(points[first].x - p0[0], points[first].y - p0[1],
                                                points[first].z - p0[2]) < kNoDirection)
    ++first;
  if (first == n - 1) first = 1;
  toArray(points[first], p1);
  for (int k = 0; k < 3; ++k) {
    e[k] = p1[k] - p0[k];
    plane[0][k] = p0[k];
    plane[1][k] = p1[k];
  }
  // The first later edge that is not parallel to the first one.
  int found = -1;
  for (int i = first; i <= n - 2 && found < 0; ++i) {
    double a[3], b[3], f[3];
    toArray(points[i], a);
    toArray(points[i + 1], b);
    for (int k = 0; k < 3; ++k) f[k] = b[k] - a[k];
    if (!isParallel(e, f)) found = i;
  }
  if (found < 0) return 0;
  double pi[3], pNext[3], g[3];
  toArray(points[found], pi);
  toArray(points[found + 1], pNext);
  for (int k = 0; k < 3; ++k) g[k] = pNext[k] - p0[k];
  const double* third = pi;
  if (!isExactlyZero(g) && !isParallel(e, g)) {
    third = pNext;
  } else if (offLine(p0, e, pNext) > offLine(p0, e, pi)) {
    // The next point seen from p0 within 0.1 degree of the first edge's line, and p(i) nearer
    // that line still: p1 itself (i = 1), or a point on the line before a short step off it. It
    // would leave the three rows collinear, and the plane undefined.
    third = pNext;
  }
  for (int k = 0; k < 3; ++k) plane[2][k] = third[k];
  return 1;
}

int CGeomFunc::IsSamePlane(const CArray<T_POINT3D>& points, const double& tol) {
  double plane[3][3];
  if (!GetPlanePoint(points, plane)) return 0;
  for (int i = 0; i < points.GetSize(); ++i) {
    double p[3];
    toArray(points[i], p);
    if (!CMathFunc::mathIncludePointInPlane(plane[0], plane[1], plane[2], p, tol)) return 0;
  }
  return 1;
}

int CGeomFunc::IsPointInPolyline3D(const T_POINT3D& point, const CArray<T_POINT3D>& polyline,
                                   const double& tol) {
  CArray<T_POINT3D> copy(polyline);
  double plane[3][3];
  if (!GetPlanePoint(copy, plane)) return 0;
  double q[3];
  toArray(point, q);
  if (!CMathFunc::mathIncludePointInPlane(plane[0], plane[1], plane[2], q, tol)) return 0;

  double axes[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
  const int framed = calcPlaneLocalVector(3, plane, axes);
  ZYR_ASSERT(framed);
  // Turn the plane's normal onto +Z, so that the plane lies in xy.
  const double zAxis[3] = {0.0, 0.0, 1.0};
  const double angle = CMathFunc::mathCrossAngleNormalize(zAxis, axes[2]);
  double axis[3];
  CMathFunc::mathCross(zAxis, axes[2], axis);

  CArray<T_POINT2D> ring;
  for (int i = 0; i < copy.GetSize(); ++i) {
    T_POINT3D& v = copy[i];
    CMathFunc::mathRotate(-angle, axis[0], axis[1], axis[2], v.x, v.y, v.z);
    ring.Add(T_POINT2D(v.x, v.y));
  }
  if (copy.GetSize() > 0) ring.Add(ring[0]);
  CMathFunc::mathRotate(-angle, axis[0], axis[1], axis[2], q[0], q[1], q[2]);
  return CheckInsideConvexHull(ring, T_POINT2D(q[0], q[1]));
}

// ---------------------------------------------------------------------------------------
// Member and plane local axes

int CGeomFunc::calcLineLocalVector(const double start[3], const double end[3], double beta,
                                   double axes[3][3]) {
  double d[3];
  for (int k = 0; k < 3; ++k) d[k] = end[k] - start[k];
  const double L = CMathFunc::mathLength(d[0], d[1], d[2]);
  if (L < 1e-8) return 0;
  // The reference direction: global Z, or global X for a vertical member, turned by beta. It is
  // turned as a unit vector: a turn sets components below 1e-10 to zero, which for a reference
  // as long as a short member (a millimetre in a model drawn in metres) tilted its frame by
  // up to 1e-5.
  double ref[3] = {0.0, 0.0, 1.0};
  if (IsVerticalLine(start, end)) {
    ref[0] = 1.0;
    ref[2] = 0.0;
  }
  if (std::fabs(beta) > 1e-8) {
    double u[3];
    if (CMathFunc::mathNormalize(d, u))
      CMathFunc::mathRotate(beta, u[0], u[1], u[2], ref[0], ref[1], ref[2]);
  }
  double x[3], y[3], z[3];
  if (!CMathFunc::mathNormalize(d, x)) return 0;
  if (!CMathFunc::mathNormalize(ref, z)) return 0;
  CMathFunc::mathCross(z, x, y);
  if (!CMathFunc::mathNormalize(y, y)) return 0;
  CMathFunc::mathCross(x, y, z);
  // No frame can be formed from a chord or angle that is no finite number.
  if (!allFinite({x, y, z})) return 0;
  for (int k = 0; k < 3; ++k) {
    axes[0][k] = x[k];
    axes[1][k] = y[k];
    axes[2][k] = z[k];
  }
  return 1;
}

int CGeomFunc::calcLineLocalVector(const T_POINT3D& start, const T_POINT3D& end, double beta,
                                   double axes[3][3]) {
  double s[3], e[3];
  toArray(start, s);
  toArray(end, e);
  return calcLineLocalVector(s, e, beta, axes);
}

int CGeomFunc::IsVerticalLine(const double start[3], const double end[3]) {
  const double dx = start[0] - end[0], dy = start[1] - end[1], dz = start[2] - end[2];
  const double L = CMathFunc::mathLength(dx, dy, dz);
  if (L < 1e-8) return 0;
  return CMathFunc::mathLength(dx, dy, 0.0) / L < 0.01 ? 1 : 0;
}

double CGeomFunc::calcLineLocalAngle(const T_POINT3D& start, const T_POINT3D& end,
                                     const double axes[3][3]) {
  double N[3][3];
  const int framed = calcLineLocalVector(start, end, 0.0, N);
  ZYR_ASSERT(framed);
  if (!framed) return 0.0;
  const double a = CMathFunc::mathAcos(CMathFunc::mathVecDot(N[2], axes[2])) * CMathFunc::m_trang;
  if (a <= 1e-4) return 0.0;
  // The turn is negative when it runs about -x. Opposite z axes give no turning axis: the
  // zero vector stands at 90 degrees to x, and the turn counts as +180.
  double c[3];
  CMathFunc::mathCross(N[2], axes[2], c);
  CMathFunc::mathNormalize(c, c);
  return CMathFunc::mathVecDot(c, axes[0]) < 0.0 ? -a : a;
}

int CGeomFunc::GetOffsetPoints(const double start[3], const double end[3], double offset,
                               double offsetStart[3], double offsetEnd[3]) {
  ZYR_ASSERT(!math_lib::is_zero(offset));
  if (math_lib::is_zero(offset)) return 0;
  const double horizontal = CMathFunc::mathLength(start[0] - end[0], start[1] - end[1], 0.0);
  ZYR_ASSERT(horizontal >= 1e-8);
  if (horizontal < 1e-8) return 0;
  double axes[3][3];
  const int framed = calcLineLocalVector(start, end, 0.0, axes);
  ZYR_ASSERT(framed);
  if (!framed) return 0;
  double y[3] = {axes[1][0], axes[1][1], axes[1][2]};
  // A member steep enough to count as vertical takes its y axis from global X, which bears no
  // relation to its plan direction: its left in plan comes from the plan direction itself.
  if (IsVerticalLine(start, end)) {
    y[0] = -(end[1] - start[1]) / horizontal;
    y[1] = (end[0] - start[0]) / horizontal;
  }
  const double s[3] = {start[0] + offset * y[0], start[1] + offset * y[1], start[2]};
  const double e[3] = {end[0] + offset * y[0], end[1] + offset * y[1], end[2]};
  // An offset that is no finite number, or a move that overflows, gives no place.
  if (!allFinite({s, e})) return 0;
  for (int k = 0; k < 3; ++k) {
    offsetStart[k] = s[k];
    offsetEnd[k] = e[k];
  }
  return 1;
}

int CGeomFunc::calcPlaneLocalVector(int count, const double points[][3], double axes[3][3]) {
  double x[3], y[3], z[3];
  if (count == 3) {
    for (int k = 0; k < 3; ++k) {
      x[k] = points[1][k] - points[0][k];
      y[k] = points[2][k] - points[1][k];
    }
  } else if (count == 4) {
    // From the middle of side p3-p0 to the middle of side p1-p2, and across (both doubled).
    for (int k = 0; k < 3; ++k) {
      x[k] = (points[1][k] + points[2][k]) - (points[3][k] + points[0][k]);
      y[k] = (points[2][k] + points[3][k]) - (points[0][k] + points[1][k]);
    }
  } else {
    ZYR_ASSERT(count == 3 || count == 4);
    return 0;
  }
  if (!CMathFunc::mathNormalize(x, x) || !CMathFunc::mathNormalize(y, y)) return 0;
  CMathFunc::mathCross(x, y, z);
  if (!CMathFunc::mathNormalize(z, z)) return 0;
  CMathFunc::mathCross(z, x, y);
  // Nor a plane from points that are no finite numbers.
  if (!allFinite({x, y, z})) return 0;
  for (int k = 0; k < 3; ++k) {
    axes[0][k] = x[k];
    axes[1][k] = y[k];
    axes[2][k] = z[k];
  }
  return 1;
}
