// Straight curves of the modeller: the journal-free line primitive AddLine, the line commands
// and the rectangle. Every end is first matched against the existing points (FindPointAt), so
// curves share points; a curve never holds one point at both ends.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

bool refuse(Section_Modeler& doc, const char* text) { return doc.message_handler.Error(text); }

}  // namespace

int Section_Modeler::freshPointId() {
  int id = NextPointId();
  while (GetPoint(id)) id = NextPointId();
  return id;
}

int Section_Modeler::freshCurveId() {
  int id = NextCurveId();
  while (GetCurve(id)) id = NextCurveId();
  return id;
}

int Section_Modeler::createPointAt(const double g[2]) {
  auto point = std::make_unique<Point>();
  point->id = freshPointId();
  point->x = g[0];
  point->y = g[1];
  return AdoptEntity(std::move(point))->id;
}

int Section_Modeler::obtainPoint(int found, const double g[2], std::vector<int>& newcome) {
  if (found != 0) return found;
  const int id = createPointAt(g);
  // Recorded at once: a point the step does not hold would outlive its undo.
  RecordNewPoint(id, false);
  newcome.push_back(id);
  return id;
}

std::unique_ptr<Curve> Section_Modeler::newCommandCurve(int alignment, double width) {
  auto curve = std::make_unique<Curve>();
  curve->id = freshCurveId();
  curve->alignment = alignment;
  if (width > 0.0) curve->width = width;
  return curve;
}

int Section_Modeler::AddLine(double x1, double y1, double x2, double y2) {
  // An end that is no finite number would pass the length test (NaN) or make a point that
  // no search finds again.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return -1;
  if (tolerance > math_lib::distance_2d(x1, y1, x2, y2)) return -1;
  const double g1[2] = {x1, y1};
  const double g2[2] = {x2, y2};
  // Both lookups come before any creation.
  int id1 = FindPointAt(g1);
  int id2 = FindPointAt(g2);
  // One existing point within the tolerance of both ends would make the curve [a, a].
  if (id1 != 0 && id1 == id2) return -1;
  if (id1 == 0) id1 = createPointAt(g1);
  if (id2 == 0) id2 = createPointAt(g2);
  auto curve = std::make_unique<Curve>();
  curve->id = freshCurveId();
  curve->point_ids = {id1, id2};
  return AdoptEntity(std::move(curve))->id;
}

bool Section_Modeler::createLineGlobal(const double* g1, const double* g2, int alignment, double width,
                                       double length) {
  const int found1 = FindPointAt(g1);
  const int found2 = FindPointAt(g2);
  if (found1 != 0 && found1 == found2)
    return refuse(*this, "Cannot create a new curve (line).\n\nPoint 1 and 2 are identical.");

  BeginUndoStep();
  std::vector<int> newcome_point_id_list;
  const int id1 = obtainPoint(found1, g1, newcome_point_id_list);
  const int id2 = obtainPoint(found2, g2, newcome_point_id_list);
  std::unique_ptr<Curve> curve = newCommandCurve(alignment, width);
  curve->point_ids = {id1, id2};
  const int curveId = AdoptEntity(std::move(curve))->id;
  RecordNewCurve(curveId, false);

  SelectCurve(curveId, true);
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);
  char text[kModelerMessageBufferSize];
  PrintfToBuffer(text, "Create new curve (line) [%d]", curveId);
  SetUndoMessage(text);
  PrintfToBuffer(text, "New curve (line) [%d] is created with a length %.3lf (Dx: %.3lf, Dy: %.3lf).", curveId, length,
                 std::fabs(g2[0] - g1[0]), std::fabs(g2[1] - g1[1]));
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::CreateLine(const double* p1, const double* p2, int alignment, double width) {
  if (!modeler_finite::Given({p1, p2}))
    return refuse(*this, "Cannot create a new curve (line).\n\nA position is missing.");
  const double length = math_lib::distance_2d(p1, p2);
  if (tolerance > length) return refuse(*this, "Cannot create a new curve (line).\n\nPoint 1 and 2 are identical.");
  const UCS* ucs = GetCurrentUCS();
  double g1[2], g2[2];
  ucs->ToGlobal(p1, g1);
  ucs->ToGlobal(p2, g2);
  return createLineGlobal(g1, g2, alignment, width, length);
}

bool Section_Modeler::CreateLineByLengthAndAngle(const double* start, double length, double angle, int alignment,
                                                 double width) {
  // A direction that is no finite number leaves the end position unknown.
  if (!modeler_finite::Given({start}) || !std::isfinite(angle))
    return refuse(*this, "Cannot create a new curve (line).\n\nA position is missing.");
  if (!modeler_finite::Positive(length))
    return refuse(*this, "Cannot create a new curve (line).\n\nRadius should be greater than 0.");
  if (tolerance > length)
    return refuse(*this, "Cannot create a new curve (line).\n\nRadius is too small. It is less than the tolerance.");
  double g1[2], g2[2];
  GetCurrentUCS()->ToGlobal(start, g1);
  g2[0] = g1[0] + length;
  g2[1] = g1[1];
  math_lib::rotate_2d(g2, g1, angle);
  // An angle too large for its radians gives no direction, a length that overflows no end.
  if (!modeler_finite::Given({g2}))
    return refuse(*this, "Cannot create a new curve (line).\n\nA position is missing.");
  return createLineGlobal(g1, g2, alignment, width, math_lib::distance_2d(g1, g2));
}

bool Section_Modeler::CreateRectangle(const double* corner1, const double* corner2, int alignment, double width) {
  if (!modeler_finite::Given({corner1, corner2}))
    return refuse(*this, "Cannot create a new curve (rectangle).\n\nA position is missing.");
  const double dx = std::fabs(corner1[0] - corner2[0]);
  const double dy = std::fabs(corner1[1] - corner2[1]);
  if (math_lib::is_zero(dx))
    return refuse(*this, "Cannot create a new curve (rectangle).\n\nTwo corner points are on the same vertical line.");
  if (tolerance > dx) return refuse(*this, "Cannot create a new curve (rectangle).\n\nWidth is less than the tolerance.");
  if (math_lib::is_zero(dy))
    return refuse(*this, "Cannot create a new curve (rectangle).\n\nTwo corner points are on the same horizontal line.");
  if (tolerance > dy) return refuse(*this, "Cannot create a new curve (rectangle).\n\nHeight is less than the tolerance.");

  // Corners in order: corner1, (x1, y2), corner2, (x2, y1); sides along the UCS axes.
  const double local[4][2] = {
      {corner1[0], corner1[1]}, {corner1[0], corner2[1]}, {corner2[0], corner2[1]}, {corner2[0], corner1[1]}};
  const UCS* ucs = GetCurrentUCS();
  double g[4][2];
  int ids[4];
  for (int i = 0; i < 4; ++i) {
    ucs->ToGlobal(local[i], g[i]);
    ids[i] = FindPointAt(g[i]);
  }
  // Two neighbouring corners on one existing point would make a side [a, a].
  for (int i = 0; i < 4; ++i)
    if (ids[i] != 0 && ids[i] == ids[(i + 1) % 4])
      return refuse(*this, "Cannot create a new curve (rectangle).\n\nTwo neighbouring corners lie on one point.");

  BeginUndoStep();
  SetUndoMessage("Create rectangle by connecting 4 lines");
  std::vector<int> newcome_point_id_list;
  for (int i = 0; i < 4; ++i) ids[i] = obtainPoint(ids[i], g[i], newcome_point_id_list);

  std::vector<int> newcome_curve_id_list;
  for (int i = 0; i < 4; ++i) {
    const int a = ids[i];
    const int b = ids[(i + 1) % 4];
    // An existing curve of at most two points joining the two corners stands for the side;
    // it holds a, so the point's curve list (ascending ids) has it.
    bool exists = false;
    for (const int c : GetCurvesUsingPoint(a)) {
      const Curve* curve = GetCurve(c);
      if (!curve || curve->point_ids.empty() || curve->point_ids.size() > 2) continue;
      const int first = curve->point_ids.front();
      const int last = curve->point_ids.back();
      if ((first == a && last == b) || (first == b && last == a)) {
        exists = true;
        break;
      }
    }
    if (exists) continue;
    std::unique_ptr<Curve> curve = newCommandCurve(alignment, width);
    curve->point_ids = {a, b};
    const int curveId = AdoptEntity(std::move(curve))->id;
    RecordNewCurve(curveId, false);
    newcome_curve_id_list.push_back(curveId);
  }

  if (!newcome_curve_id_list.empty()) SelectCurves(newcome_curve_id_list, true);
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);
  char text[kModelerMessageBufferSize];
  PrintfToBuffer(text, "New curve (rectangle) is created with a width %.3lf and a height %.3lf.", dx, dy);
  message_handler.Print(text, 0);
  return true;
}
