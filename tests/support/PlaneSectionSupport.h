// Helpers for plane-section tests: rings drawn as modeller curves, and checks of a built
// section's facets and domains worked out here from the vertex positions (shoelace areas,
// orientation, centroids), independent of the modeller's own angle sums.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/modeller/Modeler_Section.h"

class Section_Modeler;

namespace zyrtest {

// Draws a closed ring: one two-point curve per side (as the polygon Booleans draw), or one
// closed polyline curve. New points at every vertex; answers the curve ids in ring order.
std::vector<int> AddRingCurves(Section_Modeler& doc, const Ring& ring, bool one_curve);
// An open polyline curve through new points, except that the ends reuse the given point ids.
int AddPolylineCurve(Section_Modeler& doc, int first_point, const std::vector<Pt>& inside, int last_point);

// A plane section built from the ring (one curve per side) whose curves name it as their
// section, as the generation command leaves them; answers its id (0 when refused).
int AddPlaneSection(Section_Modeler& doc, const Ring& ring, const std::string& name = "");

// The point id of a ring vertex drawn by AddRingCurves (k counts from 0 in ring order).
int RingPointId(const Section_Modeler& doc, const std::vector<int>& curves, bool one_curve, size_t k);

// Section records by hand: vertices 1, 2, ... at the positions (ids from the section's counter).
void AddVertices(Section& s, const Ring& positions);

// Shoelace area of a loop of the section, its edges walked as stored (positive ids).
double LoopArea(const Section& s, const Section::Loop& loop);
// Face loop plus hole loops (which run clockwise, so they subtract).
double DomainArea(const Section& s, const Section::Domain& d);
// The areas of all domains of the section, in the order of their ids.
std::vector<double> DomainAreas(const Section& s);
double FacetArea(const Section& s, const Section::Facet& f);

// The facets cover the area once: every facet counter-clockwise, their areas add up to the
// area (relative 1e-9), and no facet's centroid lies inside another facet.
::testing::AssertionResult FacetsCover(const Section& s, double area);
// The facets of each domain add up to the domain's area, within 1e-9 of it and `slack` (for
// domains far smaller than the section, whose loop sums lose digits to the section's size).
::testing::AssertionResult FacetsFillDomains(const Section& s, double slack = 0.0);

}  // namespace zyrtest
