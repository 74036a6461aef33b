// Test rings as the geometry functions' polygon records: a ring listed by its corners (the
// closing edge implied) becomes a record whose first point is repeated at its end.
#pragma once

#include <cmath>
#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/geometry/UserDefType.h"

namespace zyrtest {

inline T_POLYGON2D ClosedRing(const Ring& r) {
  T_POLYGON2D ring;
  for (const Pt& p : r) ring.points.Add(T_POINT2D(p.x, p.y));
  if (!r.empty()) ring.points.Add(T_POINT2D(r.front().x, r.front().y));
  return ring;
}

inline T_COMPLEX_POLYGON2D ClosedPolygon(const Ring& outer, const std::vector<Ring>& holes = {}) {
  T_COMPLEX_POLYGON2D p;
  p.outer = ClosedRing(outer);
  for (const Ring& h : holes) p.holes.Add(ClosedRing(h));
  return p;
}

// The Booleans answer rings that list every vertex once: closed again before an area is taken
// or the piece is handed in again.
inline T_POLYGON2D Reclosed(const T_POLYGON2D& ring) {
  T_POLYGON2D out = ring;
  if (ring.points.GetSize() > 0) out.points.Add(ring.points[0]);
  return out;
}

inline T_COMPLEX_POLYGON2D Reclosed(const T_COMPLEX_POLYGON2D& p) {
  T_COMPLEX_POLYGON2D c;
  c.outer = Reclosed(p.outer);
  for (int h = 0; h < p.holes.GetSize(); ++h) c.holes.Add(Reclosed(p.holes[h]));
  return c;
}

// Shoelace area of a result ring (every vertex once, the closing edge implied).
inline double RingArea(const T_POLYGON2D& r) {
  double a = 0.0;
  const int n = r.points.GetSize();
  for (int i = 0; i < n; ++i) {
    const T_POINT2D& p = r.points[i];
    const T_POINT2D& q = r.points[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) / 2.0;
}

}  // namespace zyrtest
