// Coordinate conversions of the modeller's user coordinate systems.
#include "zyrbase/modeller/Modeler_Entities.h"

#include "zyrbase/math/math_lib.h"

void UCS::ToGlobal(const double local[2], double global[2]) const {
  // Later steps work in place on the output, so a separate input array stays unchanged.
  math_lib::copy_vector_2x1(local, global);
  if (id == 0) return;
  math_lib::transform_2d(global, gcs_translation[0], gcs_translation[1], gcs_angle);
}

void UCS::ToLocal(const double global[2], double local[2]) const {
  math_lib::copy_vector_2x1(global, local);
  if (id == 0) return;
  // The shift must be undone before the turn: with translation (10, 0) and 90 degrees, global (10,
  // 5) becomes (0, 5), then local (5, 0).
  math_lib::translate_2d(local, -gcs_translation[0], -gcs_translation[1]);
  math_lib::rotate_2d(local, -gcs_angle);
}
