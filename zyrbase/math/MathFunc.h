// CMathFunc: static geometry and vector mathematics that the section, outline, girder and
// meshing code stand on. Angles at the interface are in degrees, counter-clockwise positive.
#pragma once

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class ZYRBASE_API CMathFunc {
 public:
  // ---- Constants, vector basics, elementary functions, angles, lengths, rotations, planes,
  //      intersections, coordinate transforms and surface projections ----

  // ---- 2D vectors, lines and segments, point in polygon and orientation, outline offset,
  //      circles, arcs and bulges, element volumes and stress blocks ----
};
