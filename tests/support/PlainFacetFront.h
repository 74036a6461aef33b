// The facet front of a plane section worked the plain way, as a second method for the
// library's: for every side every boundary vertex is weighed, sorted by the angle under which
// it sees the side (the first listed first on ties), and tried against every side of the
// front. The library finds its candidates and crossing sides through a grid and must make the
// same facets in the same order.
#pragma once

#include <array>
#include <vector>

#include "zyrbase/modeller/Modeler_Section.h"

namespace zyrtest {

using FacetList = std::vector<std::array<int, 3>>;

// The facets (first vertex, second vertex, apex) in the order made. The section's records must
// be consistent: every edge and vertex named exists.
FacetList PlainFacetFront(const Section& section);

// The section's facets in id order.
FacetList FacetsOf(const Section& section);

}  // namespace zyrtest
