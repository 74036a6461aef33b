// The inside test of the section Booleans (internal to the library): a point lies in a plane
// section's area when the signed angles it sees over the three sides of one of the facets of
// the section's area domains add up to more than 350 degrees in magnitude.
#pragma once

#include <array>
#include <vector>

#include "zyrbase/modeller/Modeler_Section.h"

namespace modeler_area {

class AreaFacets {
 public:
  // The facets, ascending id, whose domain exists with its area flag set and whose three
  // vertices exist.
  explicit AreaFacets(const Section& section);
  bool Contains(const double point[2]) const;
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

}  // namespace modeler_area
