// The inside test of the section Booleans (internal to the library): a point lies in a plane
// section's area when the signed angles it sees over the three sides of one of the facets of
// the section's area domains add up to more than 350 degrees in magnitude.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "zyrbase/modeller/Modeler_Section.h"

namespace modeler_area {

class AreaFacets {
 public:
  // The facets, ascending id, whose domain exists with its area flag set and whose three
  // vertices exist.
  explicit AreaFacets(const Section& section);
  // A side seen under 180 degrees (within the library's angle margin) counts as passing
  // through the point, which leaves its angle without a sign. With onSideReach given, that holds
  // only for a point within that distance of the side's line; one farther off is plainly on one
  // side of it and keeps the sign of its angle.
  bool Contains(const double point[2], double onSideReach = HUGE_VAL) const;
  // The centroid (mean of the three vertices) of every such facet, in the same order.
  std::vector<std::array<double, 2>> Centroids() const;
  bool Empty() const { return triangles_.empty(); }
  // Some side of these facets (the area's boundary among them) passes within reach of the
  // point; a point farther from all of them lies plainly inside one facet or outside all.
  bool NearSide(const double point[2], double reach) const;

 private:
  struct Triangle {
    double x[3], y[3];
    double xmin, ymin, xmax, ymax;
  };
  std::vector<Triangle> triangles_;
};

}  // namespace modeler_area
