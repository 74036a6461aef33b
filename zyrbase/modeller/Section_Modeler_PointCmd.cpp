// Point commands of the modeller: free points at a coordinate, between two points (by ratio or
// by interpolation) and on curves (by ratio or by division, inserted or splitting), and the
// translation, rotation and mirroring of points, in place or as copies joined by lines.
//
// A listed id counts once: a point listed twice is neither moved nor copied twice. Every
// placed point goes through FindPointAt, so copies land on existing points within the
// tolerance, and a joining line is made only between two distinct points.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_CountText.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Modeler_IdChecks.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

bool refuse(Section_Modeler& doc, const char* text) { return doc.message_handler.Error(text); }

// A division count from which every position lies closer than 0.001 to the next.
constexpr int kDivisionPositionsThinnedToOne = 1000000;

// A vector given in the current UCS, in global axes.
void vectorToGlobal(const UCS* ucs, double v[2]) {
  if (ucs->id != 0) math_lib::rotate_2d(v, ucs->gcs_angle);
}

double curveLength(const Section_Modeler& doc, const Curve* curve) {
  double total = 0.0;
  for (size_t k = 0; k + 1 < curve->point_ids.size(); ++k) {
    const Point* a = doc.GetPoint(curve->point_ids[k]);
    const Point* b = doc.GetPoint(curve->point_ids[k + 1]);
    total += math_lib::distance_2d(a->x, a->y, b->x, b->y);
  }
  return total;
}

// Every listed curve has a finite length: along one whose length overflows (ends 2e308 apart)
// every place is inf or NaN.
bool curvesMeasurable(const Section_Modeler& doc, const std::vector<int>& curveIds) {
  for (const int id : curveIds)
    if (!std::isfinite(curveLength(doc, doc.GetCurve(id)))) return false;
  return true;
}

// One step that puts points on each listed curve (recorded first) at the positions the
// curve is given, inserted or splitting it; a curve given no position stays as it is.
template <class Positions>
void placeOnCurves(Section_Modeler& doc, const std::vector<int>& curveIds, bool split, const char* undoText,
                   Positions positionsFor) {
  doc.BeginUndoStep();
  doc.SetUndoMessage(undoText);
  if (split) doc.ClearCurveSelection();
  doc.ClearPointSelection();
  for (const int id : curveIds) {
    Curve* curve = doc.GetCurve(id);
    doc.RecordOldCurve(curve, false);
    std::vector<double> positions = positionsFor(curve);
    if (positions.empty()) continue;
    if (split)
      doc.SplitCurve(curve, positions, true);
    else
      doc.InsertPointsIntoCurve(curve, positions);
  }
}

// The translation checks shared by the moving and the copying form.
bool intervalRefused(Section_Modeler& doc, double dx, double dy, bool& answer) {
  const char* refusal = modeler_finite::IntervalRefusal(dx, dy, doc.tolerance);
  if (refusal) answer = refuse(doc, refusal);
  return refusal != nullptr;
}

const char* const kTranslateMove[4] = {"Translate 1 point", "Translate %d points", "1 point is moved by translation.",
                                       "%d points are moved by translation."};
const char* const kTranslateCopy[4] = {"Translate 1 point", "Translate %d points",
                                       "1 point is duplicated by translation.",
                                       "%d points are duplicated by translation."};
const char* const kRotateMove[4] = {"Rotate 1 point", "Rotate %d points", "1 point is moved by rotation.",
                                    "%d points are moved by rotation."};
const char* const kRotateCopy[4] = {"Rotate 1 point", "Rotate %d points", "1 point is duplicated by rotation.",
                                    "%d points are duplicated by rotation."};
const char* const kMirrorMove[4] = {"Mirror 1 point", "Mirror %d points", "1 point is moved by mirroring.",
                                    "%d points are moved by mirroring."};
const char* const kMirrorCopy[4] = {"Mirror 1 point", "Mirror %d points", "1 point is duplicated by mirroring.",
                                    "%d points are duplicated by mirroring."};

}  // namespace

// ---- Creating points ----

bool Section_Modeler::CreatePointByCoordinate(const double* position) {
  if (!modeler_finite::Given({position})) return refuse(*this, "Cannot create a new point.\n\nA position is missing.");
  double g[2];
  GetCurrentUCS()->ToGlobal(position, g);
  char text[kModelerMessageBufferSize];
  if (const int found = FindPointAt(g)) {
    PrintfToBuffer(text, "Point [%d] already exists at the given coordinate.", found);
    message_handler.Print(text, 0);
    return false;
  }
  const int id = createPointAt(g);
  SelectPoint(id, true);
  RecordNewPoint(id, true);
  PrintfToBuffer(text, "Create new point [%d] by coordinate", id);
  SetUndoMessage(text);
  PrintfToBuffer(text, "New point [%d] is created at (%.3lf, %.3lf).", id, position[0], position[1]);
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::CreatePointBetweenByRatio(int id1, int id2, double ratio) {
  if (!(ratio >= 1e-6 && ratio <= 1.0 - 1e-6)) return refuse(*this, "Ratio should be in the range of 0~1.");
  const Point* a = GetPoint(id1);
  if (!a) return message_handler.InvalidPointId(id1);
  const Point* b = GetPoint(id2);
  if (!b) return message_handler.InvalidPointId(id2);
  const double g[2] = {a->x + ratio * (b->x - a->x), a->y + ratio * (b->y - a->y)};
  // Ends whose difference overflows give no place between them: it would be an inf point.
  if (!modeler_finite::Given({g})) return refuse(*this, "Ratio should be in the range of 0~1.");
  char text[kModelerMessageBufferSize];
  if (const int found = FindPointAt(g)) {
    PrintfToBuffer(text, "Point [%d] already exists at the expected coordinate.", found);
    message_handler.Print(text, 0);
    return false;
  }
  const int id = createPointAt(g);
  SelectPoint(id, true);
  RecordNewPoint(id, true);
  PrintfToBuffer(text, "Create new point [%d] between two points by ratio", id);
  SetUndoMessage(text);
  double local[2];
  GetCurrentUCS()->ToLocal(g, local);
  PrintfToBuffer(text, "New point [%d] is created at (%.3lf, %.3lf).", id, local[0], local[1]);
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::CreatePointsBetweenByInterpolation(int id1, int id2, int count, double spacing) {
  const Point* a = GetPoint(id1);
  if (!a) return message_handler.InvalidPointId(id1);
  const Point* b = GetPoint(id2);
  if (!b) return message_handler.InvalidPointId(id2);
  int n = count;
  if (count < 1 && !(spacing >= 1e-6))
    return refuse(*this, "Both defined number of points and point spacing are invalid.");
  // Ends whose difference overflows have no finite place between them, and a distance that
  // overflows gives no count: every point would be inf, and by a spacing the count saturated
  // at 2^31 - 1 of them.
  const double distance = math_lib::distance_2d(a->x, a->y, b->x, b->y);
  if (!std::isfinite(b->x - a->x) || !std::isfinite(b->y - a->y) || (count < 1 && !std::isfinite(distance)))
    return refuse(*this, "Both defined number of points and point spacing are invalid.");
  if (count < 1) n = math_lib::round_off(distance / spacing) - 1;
  BeginUndoStep();
  SetUndoMessage("Create new point(s) between two points by interpolation");
  const double ax = a->x, ay = a->y, bx = b->x, by = b->y;
  const UCS* ucs = GetCurrentUCS();
  std::vector<int> newcome_point_id_list;
  char text[kModelerMessageBufferSize];
  for (int i = 0; i < n; ++i) {
    const double t = (double(i) + 1.0) / (double(n) + 1.0);
    const double g[2] = {ax + t * (bx - ax), ay + t * (by - ay)};
    if (FindPointAt(g)) continue;
    const int id = obtainPoint(0, g, newcome_point_id_list);
    double local[2];
    ucs->ToLocal(g, local);
    PrintfToBuffer(text, "New point [%d] is created at (%.3lf, %.3lf).", id, local[0], local[1]);
    message_handler.Print(text, 0);
  }
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);
  return true;
}

bool Section_Modeler::CreatePointsOnCurveByRatio(const std::vector<int>& listed, double ratio, bool split) {
  if (listed.empty()) return false;
  if (!(ratio >= 1e-6 && ratio <= 1.0 - 1e-6)) return refuse(*this, "Ratio should be in the range of 0~1.");
  bool answer = false;
  if (!modeler_ids::CurvesAndPointsExist(*this, listed, answer)) return answer;
  if (!curvesMeasurable(*this, listed)) return refuse(*this, "Ratio should be in the range of 0~1.");
  // Each curve once: a curve listed twice would have what the first pass left of it cut again.
  const std::vector<int> curveIds = modeler_ids::FirstOccurrences(listed);
  char text[kModelerMessageBufferSize];
  modeler_text::Counted(text, int(curveIds.size()), "Create new point on 1 curve by ratio",
                        "Create new points on %d curves by ratio");
  placeOnCurves(*this, curveIds, split, text, [&](const Curve*) { return std::vector<double>{ratio}; });
  return true;
}

bool Section_Modeler::CreatePointsOnCurveByDivision(const std::vector<int>& listed, int count, double spacing,
                                                    bool split) {
  if (count < 1 && !(spacing >= 1e-6))
    return refuse(*this, "Both defined number of points and point spacing are invalid.");
  bool answer = false;
  if (!modeler_ids::CurvesAndPointsExist(*this, listed, answer)) return answer;
  if (!curvesMeasurable(*this, listed))
    return refuse(*this, "Both defined number of points and point spacing are invalid.");
  // Each curve once: a curve listed twice would have what the first pass left of it cut again.
  const std::vector<int> curveIds = modeler_ids::FirstOccurrences(listed);
  char text[kModelerMessageBufferSize];
  modeler_text::Counted(text, int(curveIds.size()), "Create new point on 1 curve by interpolation",
                        "Create new points on %d curves by interpolation");
  placeOnCurves(*this, curveIds, split, text, [&](const Curve* curve) {
    // The count saturates at the int range (round_off's domain ends there).
    const int n =
        count >= 1 ? count : math_lib::round_off(std::min(curveLength(*this, curve) / spacing, double(INT_MAX))) - 1;
    // Positions closer than 0.001 are thinned to the last of their run: of a million and more
    // only n / (n + 1) is left, so that one alone is made (a spacing of 1e-6 on a curve 1e4
    // long asked for two billion positions, 16 GB).
    if (n >= kDivisionPositionsThinnedToOne) return std::vector<double>{double(n) / (double(n) + 1.0)};
    std::vector<double> positions;
    for (int i = 0; i < n; ++i) positions.push_back((double(i) + 1.0) / (double(n) + 1.0));
    return positions;
  });
  return true;
}

// ---- Moving and copying points ----

template <class Place>
bool Section_Modeler::movePoints(std::vector<int>& ids, Place place, const char* const (&texts)[4],
                                 const char* unplaced) {
  bool answer = false;
  if (!modeler_ids::PointsExist(*this, ids, answer)) return answer;
  modeler_ids::KeepFirstOccurrences(ids);
  const size_t before = ids.size();
  DropSectionPoints(ids);
  if (ids.size() != before)
    message_handler.Warning("Point belonging to the section will be skipped in this operation.");
  if (ids.empty()) return false;
  if (!CheckWholeClosedLoopPoints(ids))
    return refuse(*this,
                  "Some points belonging to the same closed loop is not selected.\n\nThe entire points of the same "
                  "closed loop should be selected.");
  // A far point moved farther, or turned or mirrored about a far centre or line, can overflow:
  // it would be an inf or NaN point.
  for (const int id : ids) {
    const Point* p = GetPoint(id);
    double g[2] = {p->x, p->y};
    place(g, 1);
    if (!modeler_finite::Given({g})) return refuse(*this, unplaced);
  }
  BeginUndoStep();
  char text[kModelerMessageBufferSize];
  modeler_text::Counted(text, int(ids.size()), texts[0], texts[1]);
  SetUndoMessage(text);
  for (const int id : ids) {
    Point* p = GetPoint(id);
    RecordOldPoint(p, false);
    double g[2] = {p->x, p->y};
    place(g, 1);
    MovePoint(p, g[0], g[1]);
  }
  modeler_text::Counted(text, int(ids.size()), texts[2], texts[3]);
  message_handler.Print(text, 0);
  return true;
}

template <class Place>
bool Section_Modeler::copyPoints(const std::vector<int>& listed, Place place, int times, bool connect, bool markSource,
                                 int alignment, double width, const char* const (&texts)[4],
                                 const char* unplaced) {
  bool answer = false;
  if (!modeler_ids::PointsExist(*this, listed, answer)) return answer;
  std::vector<int> ids = listed;
  modeler_ids::KeepFirstOccurrences(ids);
  // Every copy must have a finite place (see movePoints).
  for (int t = 1; t <= times; ++t) {
    for (const int id : ids) {
      const Point* s = GetPoint(id);
      double g[2] = {s->x, s->y};
      place(g, t);
      if (!modeler_finite::Given({g})) return refuse(*this, unplaced);
    }
  }
  BeginUndoStep();
  char text[kModelerMessageBufferSize];
  modeler_text::Counted(text, int(ids.size()), texts[0], texts[1]);
  SetUndoMessage(text);

  // The sources' places before any copy: a copy may land on a listed point.
  std::vector<double> sources;
  sources.reserve(ids.size() * 2);
  for (const int id : ids) {
    const Point* s = GetPoint(id);
    sources.insert(sources.end(), {s->x, s->y});
  }
  // Each copy joins the previous copy of its point, the first joins the source.
  std::vector<int> preceding = ids;
  std::vector<int> newcome_point_id_list;
  std::vector<int> newcome_curve_id_list;
  for (int t = 1; t <= times; ++t) {
    for (size_t k = 0; k < ids.size(); ++k) {
      double g[2] = {sources[2 * k], sources[2 * k + 1]};
      place(g, t);
      int q = FindPointAt(g);
      // A point that the transform leaves where it is gets no copy.
      if (q == ids[k]) {
        preceding[k] = q;
        continue;
      }
      if (q == 0) {
        q = obtainPoint(0, g, newcome_point_id_list);
        if (markSource) GetPoint(q)->mark = ids[k];
      }
      // Two copies on one existing point would give a line holding it twice.
      if (connect && q != preceding[k]) {
        std::unique_ptr<Curve> curve = newCommandCurve(alignment, width);
        curve->point_ids = {preceding[k], q};
        const int curveId = AdoptEntity(std::move(curve))->id;
        newcome_curve_id_list.push_back(curveId);
        RecordNewCurve(curveId, false);
      }
      preceding[k] = q;
    }
  }
  if (!newcome_curve_id_list.empty()) SelectCurves(newcome_curve_id_list, true);
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);
  modeler_text::Counted(text, int(ids.size()), texts[2], texts[3]);
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::TranslatePoints(std::vector<int> ids, double dx, double dy) {
  bool answer = false;
  if (intervalRefused(*this, dx, dy, answer)) return answer;
  double v[2] = {dx, dy};
  vectorToGlobal(GetCurrentUCS(), v);
  return movePoints(
      ids, [&](double g[2], int) { math_lib::translate_2d(g, v[0], v[1]); }, kTranslateMove,
      "Interval should be greater than 0.");
}

bool Section_Modeler::TranslateCopyPoints(const std::vector<int>& ids, double dx, double dy, int times, bool connect,
                                          int alignment, double width) {
  if (times < 1) return refuse(*this, "Times should be greater than 0.");
  bool answer = false;
  if (intervalRefused(*this, dx, dy, answer)) return answer;
  double v[2] = {dx, dy};
  vectorToGlobal(GetCurrentUCS(), v);
  return copyPoints(
      ids, [&](double g[2], int t) { math_lib::translate_2d(g, t * v[0], t * v[1]); }, times, connect, true, alignment,
      width, kTranslateCopy, "Interval should be greater than 0.");
}

bool Section_Modeler::RotatePoints(std::vector<int> ids, const double* origin, double angle) {
  if (!modeler_finite::RotationAngle(angle))
    return refuse(*this, "Rotation angle cannot be 0.");
  if (!modeler_finite::Given({origin})) return refuse(*this, "The rotation origin is missing.");
  double centre[2];
  GetCurrentUCS()->ToGlobal(origin, centre);
  return movePoints(
      ids, [&](double g[2], int) { math_lib::rotate_2d(g, centre, angle); }, kRotateMove,
      "The rotation origin is missing.");
}

bool Section_Modeler::RotateCopyPoints(const std::vector<int>& ids, const double* origin, double angle, int times,
                                       bool connect, int alignment, double width) {
  if (times < 1) return refuse(*this, "Times should be greater than 0.");
  if (!modeler_finite::RotationAngle(angle))
    return refuse(*this, "Rotation angle cannot be 0.");
  if (modeler_finite::PastAWholeTurn(angle, times))
    return refuse(*this, "Total rotation angle cannnot be greater than 360 [degree].");
  if (!modeler_finite::Given({origin})) return refuse(*this, "The rotation origin is missing.");
  double centre[2];
  GetCurrentUCS()->ToGlobal(origin, centre);
  return copyPoints(
      ids, [&](double g[2], int t) { math_lib::rotate_2d(g, centre, angle * t); }, times, connect, true, alignment,
      width, kRotateCopy, "The rotation origin is missing.");
}

bool Section_Modeler::MirrorPoints(std::vector<int> ids, const double* lineStart, const double* lineEnd) {
  if (!modeler_finite::Given({lineStart, lineEnd}) || math_lib::is_zero(math_lib::distance_2d(lineStart, lineEnd)))
    return refuse(*this, "Mirror line is invalid.");
  double a[2], b[2];
  GetCurrentUCS()->ToGlobal(lineStart, a);
  GetCurrentUCS()->ToGlobal(lineEnd, b);
  return movePoints(
      ids, [&](double g[2], int) { math_lib::mirror_2d(g, a, b); }, kMirrorMove, "Mirror line is invalid.");
}

bool Section_Modeler::MirrorCopyPoints(const std::vector<int>& ids, const double* lineStart, const double* lineEnd,
                                       bool connect, int alignment, double width) {
  if (!modeler_finite::Given({lineStart, lineEnd}) || math_lib::is_zero(math_lib::distance_2d(lineStart, lineEnd)))
    return refuse(*this, "Mirror line is invalid.");
  double a[2], b[2];
  GetCurrentUCS()->ToGlobal(lineStart, a);
  GetCurrentUCS()->ToGlobal(lineEnd, b);
  return copyPoints(
      ids, [&](double g[2], int) { math_lib::mirror_2d(g, a, b); }, 1, connect, false, alignment, width, kMirrorCopy,
      "Mirror line is invalid.");
}
