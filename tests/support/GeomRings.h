// Test rings as the geometry functions' polygon records: a ring listed by its corners (the
// closing edge implied) becomes a record whose first point is repeated at its end.
#pragma once

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/geometry/UserDefType.h"

namespace zyrtest {

inline T_POLYGON2D ClosedRing(const Ring& r) {
  T_POLYGON2D ring;
  for (const Pt& p : r) ring.points.Add(T_POINT2D(p.x, p.y));
  if (!r.empty()) ring.points.Add(T_POINT2D(r.front().x, r.front().y));
  return ring;
}

// The Booleans answer rings that list every vertex once: closed again before an area is taken.
inline T_POLYGON2D Reclosed(const T_POLYGON2D& ring) {
  T_POLYGON2D out = ring;
  if (ring.points.GetSize() > 0) out.points.Add(ring.points[0]);
  return out;
}

}  // namespace zyrtest
