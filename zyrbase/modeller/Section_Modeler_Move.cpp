// Rigid moves and copies of curves: translation, rotation and mirroring of the given curves in
// place, and transformed copies of them (repeated at multiples of the step for translation and
// rotation, once for the mirror) with optional connecting lines from each end point to its
// copies.
//
// A move changes the points themselves, so every curve through a moved point follows it: a
// point shared with a curve that stays is split off first. The outside curves through a point
// come from the point-to-curves index and every copied position is resolved through the
// indexed point search, so the work is near-linear in the points moved or made.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Section_Modeler.h"

// The transform of one command in global coordinates, with the words of its messages.
class Section_Modeler::CurveTransform {
 public:
  enum Kind { kTranslate, kRotate, kMirror };

  static CurveTransform Translation(Section_Modeler& doc, double dx, double dy) {
    CurveTransform t;
    t.kind = kTranslate;
    // A vector is turned with the UCS, not shifted with its origin.
    t.a[0] = dx;
    t.a[1] = dy;
    math_lib::rotate_2d(t.a, doc.GetCurrentUCS()->gcs_angle);
    t.verb = "Translate";
    t.noun = "translation";
    t.unplaced = "Interval should be greater than 0.";
    return t;
  }

  static CurveTransform Rotation(Section_Modeler& doc, const double* centre, double angle) {
    CurveTransform t;
    t.kind = kRotate;
    doc.GetCurrentUCS()->ToGlobal(centre, t.a);
    t.angle = angle;
    t.verb = "Rotate";
    t.noun = "rotation";
    t.unplaced = "The position is missing.";
    return t;
  }

  static CurveTransform Mirror(Section_Modeler& doc, const double* p1, const double* p2) {
    CurveTransform t;
    t.kind = kMirror;
    const UCS* ucs = doc.GetCurrentUCS();
    ucs->ToGlobal(p1, t.a);
    ucs->ToGlobal(p2, t.b);
    t.verb = "Mirror";
    t.noun = "mirroring";
    t.unplaced = "The position is missing.";
    return t;
  }

  // Repetition k of the transform applied to a global position (the mirror has one).
  void Apply(double* p, int k) const {
    switch (kind) {
      case kTranslate:
        math_lib::translate_2d(p, k * a[0], k * a[1]);
        break;
      case kRotate:
        math_lib::rotate_2d(p, a, k * angle);
        break;
      case kMirror:
        math_lib::mirror_2d(p, a, b);
        break;
    }
  }

  Kind kind = kTranslate;
  // The translation vector, the rotation centre or the first point of the mirror line.
  double a[2] = {0.0, 0.0};
  // The second point of the mirror line.
  double b[2] = {0.0, 0.0};
  double angle = 0.0;
  // "Translate", "Rotate", "Mirror" and "translation", "rotation", "mirroring".
  const char* verb = "";
  const char* noun = "";
  // The refusal of a place that is no finite position (a far point moved farther, or turned or
  // mirrored about a far centre or line): the command's text for its vector or positions.
  const char* unplaced = "";
};

namespace {

constexpr const char* kSectionSkipped = "Curve belonging to the section will be skipped in this operation.";

// Every listed curve and every point of it must exist; false with the invalid-id hook's answer
// in `answer` otherwise.
bool checkCurvesAndPoints(Section_Modeler& doc, const std::vector<int>& ids, bool& answer) {
  for (const int id : ids) {
    const Curve* c = doc.GetCurve(id);
    if (!c) {
      answer = doc.message_handler.InvalidCurveId(id);
      return false;
    }
    for (const int p : c->point_ids) {
      if (!doc.GetPoint(p)) {
        answer = doc.message_handler.InvalidPointId(p);
        return false;
      }
    }
  }
  return true;
}

// "<Verb> 1 curve" / "<Verb> %d curves" as the step's message.
void setCountMessage(Section_Modeler& doc, const char* verb, size_t count) {
  char text[kModelerMessageBufferSize];
  if (count == 1)
    PrintfToBuffer(text, "%s 1 curve", verb);
  else
    PrintfToBuffer(text, "%s %d curves", verb, int(count));
  doc.SetUndoMessage(text);
}

void printResult(Section_Modeler& doc, const char* done, const char* noun, size_t count) {
  char text[kModelerMessageBufferSize];
  if (count == 1)
    PrintfToBuffer(text, "1 curve is %s by %s.", done, noun);
  else
    PrintfToBuffer(text, "%d curves are %s by %s.", int(count), done, noun);
  doc.message_handler.Print(text, 0);
}

// Every place the transform gives the points, repetitions 1 to times, is a finite position;
// false with the transform's refusal told otherwise.
template <class Transform>
bool placesFinite(Section_Modeler& doc, const std::vector<int>& pointIds, const Transform& t, int times, bool& answer) {
  for (int k = 1; k <= times; ++k) {
    for (const int id : pointIds) {
      const Point* p = doc.GetPoint(id);
      double g[2] = {p->x, p->y};
      t.Apply(g, k);
      if (!modeler_finite::Given({g})) {
        answer = doc.message_handler.Error(t.unplaced);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool Section_Modeler::moveCurves(std::vector<int>& ids, const CurveTransform& transform) {
  const size_t before = ids.size();
  DropSectionCurves(ids);
  if (ids.size() != before) message_handler.Warning(kSectionSkipped);
  if (ids.empty()) return false;
  if (!CheckWholeClosedLoopCurves(ids))
    return message_handler.Error(
        "Not all curves belonging to the same closed loop are selected.\n\nAll curves of the same closed loop should "
        "be moved together.");
  bool answer = false;
  if (!checkCurvesAndPoints(*this, ids, answer)) return answer;
  std::vector<int> gathered;
  for (const int id : ids) {
    const std::vector<int>& pts = GetCurve(id)->point_ids;
    gathered.insert(gathered.end(), pts.begin(), pts.end());
  }
  modeler_ids::SortUnique(gathered);
  if (!placesFinite(*this, gathered, transform, 1, answer)) return answer;

  BeginUndoStep();
  setCountMessage(*this, transform.verb, ids.size());

  // A point that a curve outside the list also uses stays there with that curve, and so does
  // the centroid point of a section (a line drawn from it took it along, and the section's
  // centroid with it); the listed curves move on a new point in its place (curves dropped above
  // count as outside).
  const std::unordered_set<int> listed(ids.begin(), ids.end());
  const std::unordered_map<int, int> centroids = centroidPointSections();
  std::vector<int> newcome_point_id_list;
  for (int& id : gathered) {
    const std::vector<int> users = GetCurvesUsingPoint(id);
    if (!centroids.count(id) && std::all_of(users.begin(), users.end(), [&](int c) { return listed.count(c) != 0; }))
      continue;
    const Point* old = GetPoint(id);
    const double g[2] = {old->x, old->y};
    const int split = obtainPoint(0, g, newcome_point_id_list);
    for (const int c : users) {
      if (!listed.count(c)) continue;
      Curve* curve = GetCurve(c);
      RecordOldCurve(curve, false);
      std::vector<int> pts = curve->point_ids;
      std::replace(pts.begin(), pts.end(), id, split);
      SetCurvePointIds(curve, std::move(pts));
    }
    id = split;
  }
  for (const int id : gathered) {
    Point* p = GetPoint(id);
    RecordOldPoint(p, false);
    double g[2] = {p->x, p->y};
    transform.Apply(g, 1);
    MovePoint(p, g[0], g[1]);
  }
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);
  printResult(*this, "moved", transform.noun, ids.size());
  return true;
}

bool Section_Modeler::copyCurves(const std::vector<int>& listed, const CurveTransform& transform, int times,
                                 bool connect, int alignment, double width) {
  bool answer = false;
  if (!checkCurvesAndPoints(*this, listed, answer)) return answer;
  if (listed.empty()) return false;
  // A curve listed twice is copied once: its second copy would lie on the first, over the
  // same points.
  const std::vector<int> ids = modeler_ids::FirstOccurrences(listed);
  std::vector<int> sources;
  for (const int id : ids) {
    const std::vector<int>& pts = GetCurve(id)->point_ids;
    sources.insert(sources.end(), pts.begin(), pts.end());
  }
  modeler_ids::SortUnique(sources);
  if (!placesFinite(*this, sources, transform, times, answer)) return answer;

  BeginUndoStep();
  setCountMessage(*this, transform.verb, ids.size());
  std::vector<int> newcome_point_id_list;
  std::vector<int> newcome_curve_id_list;
  for (int k = 1; k <= times; ++k) {
    // The work mark of a copied point holds the id of its copy in this repetition, so the
    // copies share points where the copied curves do.
    for (const int id : ids)
      for (const int p : GetCurve(id)->point_ids) GetPoint(p)->mark = 0;
    for (const int id : ids) {
      const Curve* source = GetCurve(id);
      auto copy = std::make_unique<Curve>();
      copy->id = freshCurveId();
      copy->alignment = source->alignment;
      copy->width = source->width;
      for (const int p : source->point_ids) {
        Point* point = GetPoint(p);
        int use = point->mark;
        if (use == 0) {
          double g[2] = {point->x, point->y};
          transform.Apply(g, k);
          use = FindPointAt(g);
          if (use == 0) {
            use = obtainPoint(0, g, newcome_point_id_list);
            point->mark = use;
          }
        }
        // Neighbouring points that resolve to one point (an existing point within the tolerance
        // of both) enter it once, as every curve does.
        if (copy->point_ids.empty() || copy->point_ids.back() != use) copy->point_ids.push_back(use);
      }
      // A copy whose points all resolve to one point has no extent: it is no curve, and none is
      // entered for it.
      if (copy->point_ids.size() < 2) continue;
      const int copyId = AdoptEntity(std::move(copy))->id;
      // Recorded at once: a copy the step does not hold would outlive its undo.
      RecordNewCurve(copyId, false);
      newcome_curve_id_list.push_back(copyId);
    }
  }

  if (connect) {
    std::vector<int> ends;
    for (const int id : ids) {
      const Curve* c = GetCurve(id);
      if (c->point_ids.empty()) continue;
      ends.push_back(c->point_ids.front());
      ends.push_back(c->point_ids.back());
    }
    modeler_ids::SortUnique(ends);
    std::vector<int> previous = ends;
    for (int k = 1; k <= times; ++k) {
      for (size_t i = 0; i < ends.size(); ++i) {
        const Point* e = GetPoint(ends[i]);
        double g[2] = {e->x, e->y};
        transform.Apply(g, k);
        int found = FindPointAt(g);
        // An end point that the transform keeps in place (on the centre or the mirror line)
        // gets no line.
        if (found == ends[i]) continue;
        if (found == 0) found = obtainPoint(0, g, newcome_point_id_list);
        // Nor a copy that falls on the point the last line ended at: a line needs two points.
        if (found == previous[i]) continue;
        std::unique_ptr<Curve> line = newCommandCurve(alignment, width);
        line->point_ids = {previous[i], found};
        const int lineId = AdoptEntity(std::move(line))->id;
        RecordNewCurve(lineId, false);
        newcome_curve_id_list.push_back(lineId);
        previous[i] = found;
      }
    }
  }
  if (!newcome_curve_id_list.empty()) SelectCurves(newcome_curve_id_list, true);
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);
  printResult(*this, "duplicated", transform.noun, ids.size());
  return true;
}

namespace {

// The refusal of a missing centre or line point, or of a mirror line of no length.
const char* positionRefusal(const double* p1, const double* p2, bool line) {
  if (!modeler_finite::Given({p1}) || (line && !modeler_finite::Given({p2}))) return "The position is missing.";
  if (line && math_lib::is_zero(math_lib::distance_2d(p1, p2))) return "Mirror line is invalid.";
  return nullptr;
}

}  // namespace

bool Section_Modeler::TranslateCurves(std::vector<int> ids, double dx, double dy) {
  if (const char* refusal = modeler_finite::IntervalRefusal(dx, dy, tolerance)) return message_handler.Error(refusal);
  return moveCurves(ids, CurveTransform::Translation(*this, dx, dy));
}

bool Section_Modeler::RotateCurves(std::vector<int> ids, const double* centre, double angle) {
  if (const char* refusal = positionRefusal(centre, nullptr, false)) return message_handler.Error(refusal);
  if (!modeler_finite::RotationAngle(angle))
    return message_handler.Error("Rotation angle cannot be 0.");
  return moveCurves(ids, CurveTransform::Rotation(*this, centre, angle));
}

bool Section_Modeler::MirrorCurves(std::vector<int> ids, const double* linePoint1, const double* linePoint2) {
  if (const char* refusal = positionRefusal(linePoint1, linePoint2, true)) return message_handler.Error(refusal);
  return moveCurves(ids, CurveTransform::Mirror(*this, linePoint1, linePoint2));
}

bool Section_Modeler::TranslateCopyCurves(const std::vector<int>& ids, double dx, double dy, int times, bool connect,
                                          int alignment, double width) {
  if (times < 1) return message_handler.Error("Times should be greater than 0.");
  if (const char* refusal = modeler_finite::IntervalRefusal(dx, dy, tolerance)) return message_handler.Error(refusal);
  return copyCurves(ids, CurveTransform::Translation(*this, dx, dy), times, connect, alignment, width);
}

bool Section_Modeler::RotateCopyCurves(const std::vector<int>& ids, const double* centre, double angle, int times,
                                       bool connect, int alignment, double width) {
  if (const char* refusal = positionRefusal(centre, nullptr, false)) return message_handler.Error(refusal);
  if (times < 1) return message_handler.Error("Times should be greater than 0.");
  if (!modeler_finite::RotationAngle(angle))
    return message_handler.Error("Rotation angle cannot be 0.");
  if (modeler_finite::PastAWholeTurn(angle, times))
    return message_handler.Error("Total rotation angle cannnot be greater than 360 [degree].");
  return copyCurves(ids, CurveTransform::Rotation(*this, centre, angle), times, connect, alignment, width);
}

bool Section_Modeler::MirrorCopyCurves(const std::vector<int>& ids, const double* linePoint1,
                                       const double* linePoint2, bool connect, int alignment, double width) {
  if (const char* refusal = positionRefusal(linePoint1, linePoint2, true)) return message_handler.Error(refusal);
  return copyCurves(ids, CurveTransform::Mirror(*this, linePoint1, linePoint2), 1, connect, alignment, width);
}
