// Id checks that the modeller's commands share (internal to the modeller's sources): the first
// id that names nothing goes to the invalid-id hook of its kind, whose answer is left in
// `answer`; the checks answer true when every id names an entity.
#pragma once

#include <vector>

#include "zyrbase/modeller/Section_Modeler.h"

namespace modeler_ids {

inline bool PointsExist(Section_Modeler& doc, const std::vector<int>& ids, bool& answer) {
  for (const int id : ids)
    if (!doc.GetPoint(id)) {
      answer = doc.message_handler.InvalidPointId(id);
      return false;
    }
  return true;
}

// Every curve, and every point of each curve.
inline bool CurvesAndPointsExist(Section_Modeler& doc, const std::vector<int>& ids, bool& answer) {
  for (const int id : ids) {
    const Curve* curve = doc.GetCurve(id);
    if (!curve) {
      answer = doc.message_handler.InvalidCurveId(id);
      return false;
    }
    if (!PointsExist(doc, curve->point_ids, answer)) return false;
  }
  return true;
}

}  // namespace modeler_ids
