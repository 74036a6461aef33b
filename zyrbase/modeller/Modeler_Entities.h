// The entities of the section modeller other than sections: points, curves, registered closed
// loops, materials, groups and user coordinate systems. Plain data: every field is set by the
// constructor, copies are member-wise and complete (entities refer to one another by id,
// never by pointer). The document Section_Modeler owns them in maps keyed by id; every
// operation on them is a member of the document. Coordinates are global, in the document's
// length unit.
#pragma once

#include <string>
#include <vector>

#include "zyrbase/platform/Export.h"

class ZYRBASE_API Point {
 public:
  int id = 0;
  // Scratch value of a command (the copy commands keep the id of the copy made of the point).
  int mark = 0;
  double x = 0.0;
  double y = 0.0;
};

// A polyline through points; every curve kind is stored this way.
class ZYRBASE_API Curve {
 public:
  int id = 0;
  int mark = 0;
  // Where the width lies: 1 Center, 2 Left, 3 Right.
  int alignment = 1;
  double width = 0.0;
  // The section the curve belongs to, 0 for none.
  int section_id = 0;
  // Registered closed loops that use the curve.
  std::vector<int> closed_loop_ids;
  // Start to end; a closed curve repeats its first id at the end.
  std::vector<int> point_ids;
};

class ZYRBASE_API Closed_Loop {
 public:
  int id = 0;
  // In the order of travel; -c means curve c travelled from its last point to its first.
  std::vector<int> curve_ids;
};

class ZYRBASE_API Material {
 public:
  // Chosen by the caller that creates the material.
  int id = 0;
  std::string name;
  double elastic_modulus = 0.0;
  double poisson_ratio = 0.0;
};

class ZYRBASE_API Group {
 public:
  int id = 0;
  std::string name;
  std::vector<int> section_ids;
  std::vector<int> curve_ids;
  std::vector<int> point_ids;
};

// A user coordinate system in the plane. gcs_translation and gcs_angle define it; the other
// fields record how it was defined. UCS 0 is the global system "GCS".
class ZYRBASE_API UCS {
 public:
  int id = 0;
  std::string name;
  // 0 by origin and angle, 1 by two points on its x axis.
  int definition_method = 0;
  double input_origin[2] = {0.0, 0.0};
  double input_angle = 0.0;
  double gcs_x_axis_uv_1[2] = {0.0, 0.0};
  double gcs_x_axis_uv_2[2] = {0.0, 0.0};
  double gcs_translation[2] = {0.0, 0.0};
  // Degrees, counter-clockwise from the global x axis.
  double gcs_angle = 0.0;

  // Local to global: rotation by gcs_angle about the origin, then translation. UCS 0 copies,
  // whatever its stored values. Input and output may be the same array.
  void ToGlobal(const double local[2], double global[2]) const;
  // Global to local: the inverse (translation back, then rotation by -gcs_angle).
  void ToLocal(const double global[2], double local[2]) const;
};
