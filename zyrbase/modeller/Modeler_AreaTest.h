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

 private:
  struct Triangle {
    double x[3], y[3];
    double xmin, ymin, xmax, ymax;
  };
  std::vector<Triangle> triangles_;
};

// The sides of a plane section's area: the segments of the loops of its area domains.
class AreaSides {
 public:
  explicit AreaSides(const Section& section);
  // Some side passes within reach of the point (a side of no length: its end does).
  bool Near(const double point[2], double reach) const;

 private:
  std::vector<std::array<double, 4>> sides_;  // x0, y0, x1, y1
};

}  // namespace modeler_area
