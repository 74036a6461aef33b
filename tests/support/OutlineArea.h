// Outline polygons for tests: built from listed points, their areas by the shoelace formula, to
// check drawn outlines against areas worked by hand or by the property calculators, and whether
// they cross themselves.
#pragma once

#include <utility>
#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_SectRecord.h"

namespace zyrtest {

// The polygon of these vertices, in order.
ZYR_GSEC_POLYGON polygonOf(const std::vector<std::pair<double, double>>& pts);

// The section polygon of a ring, the polygons of rings, and a polygon's ring: to hand the
// integrator's shapes to the section calls and their outlines back to the integrator.
ZYR_GSEC_POLYGON polygonOfRing(const Ring& ring);
CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> polygonsOf(const std::vector<Ring>& rings);
Ring ringOf(const ZYR_GSEC_POLYGON& poly);
// Green's-theorem integrals of outer polygons less inner ones.
AreaProps outlineIntegrals(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& out,
                           const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& in);

// Signed area: positive for a counter-clockwise polygon.
double signedArea(const ZYR_GSEC_POLYGON& poly);
// Whether two edges of the closed polygon that are not neighbours cross (touching does not
// count).
bool crossesItself(const ZYR_GSEC_POLYGON& poly);
// The first vertex at which the boundary turns straight back along the edge it came in on (a
// spike of no width, which no crossing test sees), or -1. Edges of no length are passed over.
int runsBackAt(const ZYR_GSEC_POLYGON& poly);
// Outer polygons minus inner ones, whatever their orientations.
double shoelace(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& out,
                const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& in);

}  // namespace zyrtest
