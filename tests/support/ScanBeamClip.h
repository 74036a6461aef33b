// The scan-beam clipper of the polygon folder as a second method for the Booleans that other
// code computes its own way (the modeller's facets, the geometry driver): polygons given as
// rings, results read back as an area and contour counts.
#pragma once

#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/polygon/kpc_clip.h"

namespace zyrtest {

// A polygon under even-odd fill: outer rings and holes, either orientation.
struct ClipPolygon {
  std::vector<Ring> solids;
  std::vector<Ring> holes;
};

struct ClipResult {
  double area = 0.0;  // outer contours add, holes subtract
  int outers = 0;
  int holes = 0;
};

// The area one contour of the clipper encloses, whichever way it runs.
double ContourArea(const kpc_vertex_list& c);

// a op b by the scan-beam clipper.
ClipResult ScanBeamClip(kpc_op op, const ClipPolygon& a, const ClipPolygon& b);

}  // namespace zyrtest
