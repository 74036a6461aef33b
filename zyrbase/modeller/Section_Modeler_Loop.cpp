// Width curves and closed loops: the outline lines of curve widths, the registration of closed
// loops (the only place they are made) and their unregistration, with the invalidation of the
// line sections whose curves the loops chain.
//
// Side searches and the point checks of the conversion read the document's point-to-curves
// index; the loop checks compare the segment pairs of the listed curves only.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_CountText.h"
#include "zyrbase/modeller/Modeler_IdChecks.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Modeler_SegmentPairs.h"
#include "zyrbase/modeller/Modeler_WidthRectangle.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

constexpr const char* kSkippedCurves = "Curve belonging to the section or the closed loop will be skipped in this operation.";
constexpr const char* kCannotRegister = "Cannot register a new closed loop.\n\n";

// Widths below this make no rectangle.
constexpr double kMinWidth = 1e-6;
// Allowance of a turn against the loop's orientation, degrees.
constexpr double kConvexAllowance = 1.0;

bool registerError(Section_Modeler& doc, const char* reason) {
  return doc.message_handler.Error(std::string(kCannotRegister) + reason);
}

// The two-point curve other than `except` whose ends are a and b (either way round), the
// lowest id first; 0 when there is none.
int sideCurve(const Section_Modeler& doc, int a, int b, int except) {
  for (const int c : doc.GetCurvesUsingPoint(a)) {
    if (c == except) continue;
    const Curve* curve = doc.GetCurve(c);
    if (!curve || curve->point_ids.size() != 2) continue;
    const int first = curve->point_ids.front();
    const int last = curve->point_ids.back();
    if ((first == a && last == b) || (first == b && last == a)) return c;
  }
  return 0;
}

// "> Curve ID(s): 1 - 2 - 3" for the absolute curve ids of a loop.
std::string curveIdLine(const Closed_Loop& loop) {
  std::string line = "> Curve ID(s): ";
  char text[kModelerMessageBufferSize];
  for (size_t k = 0; k < loop.curve_ids.size(); ++k) {
    PrintfToBuffer(text, k + 1 == loop.curve_ids.size() ? "%d" : "%d - ", std::abs(loop.curve_ids[k]));
    line += text;
  }
  return line;
}

// The id of the first listed curve with a segment that coincides with or overlaps a segment of
// another listed curve, with the other id in `other`; 0 when none does. Points exist.
int conflictingSegments(const Section_Modeler& doc, const std::vector<int>& ids, int& other, bool& overlap) {
  const double tol = doc.tolerance;
  for (const int ia : ids) {
    const Curve* a = doc.GetCurve(ia);
    for (size_t i = 0; i + 1 < a->point_ids.size(); ++i) {
      const Point* a1 = doc.GetPoint(a->point_ids[i]);
      const Point* a2 = doc.GetPoint(a->point_ids[i + 1]);
      const double pa1[2] = {a1->x, a1->y}, pa2[2] = {a2->x, a2->y};
      for (const int ib : ids) {
        if (ib == ia) continue;
        const Curve* b = doc.GetCurve(ib);
        for (size_t j = 0; j + 1 < b->point_ids.size(); ++j) {
          const Point* b1 = doc.GetPoint(b->point_ids[j]);
          const Point* b2 = doc.GetPoint(b->point_ids[j + 1]);
          const double pb1[2] = {b1->x, b1->y}, pb2[2] = {b2->x, b2->y};
          other = ib;
          if ((math_lib::distance_2d(pa1, pb1) < tol && math_lib::distance_2d(pa2, pb2) < tol) ||
              (math_lib::distance_2d(pa1, pb2) < tol && math_lib::distance_2d(pa2, pb1) < tol)) {
            overlap = false;
            return ia;
          }
          // Two ends strictly inside the other segment, within the tolerance of it: the segments
          // share a stretch.
          const int inside = int(modeler_pairs::EndInside(pa1, pa2, pb1, tol)) +
                             int(modeler_pairs::EndInside(pa1, pa2, pb2, tol)) +
                             int(modeler_pairs::EndInside(pb1, pb2, pa1, tol)) +
                             int(modeler_pairs::EndInside(pb1, pb2, pa2, tol));
          if (inside >= 2) {
            overlap = true;
            return ia;
          }
        }
      }
    }
  }
  return 0;
}

}  // namespace

void Section_Modeler::collectLineSection(const Curve& curve, std::vector<int>& sectionIds) const {
  const Section* s = GetSection(curve.section_id);
  if (s && s->type == 2 && s->properties_valid &&
      std::find(sectionIds.begin(), sectionIds.end(), s->id) == sectionIds.end())
    sectionIds.push_back(s->id);
}

void Section_Modeler::invalidateLineSections(const std::vector<int>& sectionIds) {
  if (sectionIds.empty()) return;
  for (const int id : sectionIds) {
    Section* s = GetSection(id);
    if (!s) continue;
    RecordOldSection(s, false);
    InvalidateSectionProperties(s);
  }
  char text[kModelerMessageBufferSize];
  message_handler.Warning(modeler_text::Counted(
      text, int(sectionIds.size()),
      "The properties of 1 line section are invalidated.\n\nRe-calculate the properties using [Properties]-[Calculate].",
      "The properties of %d line sections are invalidated.\n\nRe-calculate the properties using "
      "[Properties]-[Calculate]."));
}

bool Section_Modeler::ConvertWidthsToCurves(std::vector<int> ids, bool endCaps, bool longSides, bool deleteConverted) {
  if (!endCaps && !longSides) return false;
  // A curve listed twice is converted once: with the delete flag its second visit would reach
  // a deleted curve.
  modeler_ids::KeepFirstOccurrences(ids);
  for (size_t k = 0; k < ids.size();) {
    const Curve* c = GetCurve(ids[k]);
    if (!c) return message_handler.InvalidCurveId(ids[k]);
    // No width, or an alignment that places no rectangle: nothing to convert.
    if (!(c->width >= kMinWidth && std::isfinite(c->width)) || c->alignment < 1 || c->alignment > 3) {
      ids.erase(ids.begin() + std::ptrdiff_t(k));
      continue;
    }
    for (const int p : c->point_ids)
      if (!GetPoint(p)) return message_handler.InvalidPointId(p);
    ++k;
  }
  const size_t before = ids.size();
  DropSectionCurves(ids);
  DropSectionAndLoopCurves(ids);
  if (ids.size() != before) message_handler.Warning(kSkippedCurves);
  if (ids.empty()) return false;

  char text[kModelerMessageBufferSize];
  BeginUndoStep();
  SetUndoMessage(modeler_text::Counted(text, int(ids.size()), "Convert 1 curve to rectangluar curve group",
                                       "Convert %d curves to rectangluar curve group"));

  std::vector<int> newcome_point_id_list;
  std::vector<int> newcome_curve_id_list;
  const std::unordered_map<int, int> centroids = centroidPointSections();
  for (const int id : ids) {
    Curve* curve = GetCurve(id);
    const std::vector<int> polyline = curve->point_ids;
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
      const Point* p1 = GetPoint(polyline[i]);
      const Point* p2 = GetPoint(polyline[i + 1]);
      const double g1[2] = {p1->x, p1->y}, g2[2] = {p2->x, p2->y};
      // Ends within the tolerance (a point moved onto its neighbour) leave the segment no
      // direction: its rectangle folds onto one cap, whose corners would be made twice over
      // (all four are looked up before any is made) with sides of no length between them.
      if (math_lib::distance_2d(g1, g2) < tolerance) continue;
      double corner[4][2];
      modeler_width::Rectangle(g1, g2, curve->alignment, curve->width, corner[0], corner[1], corner[2], corner[3]);
      // Every corner is looked up before any is made.
      int cornerIds[4];
      for (int k = 0; k < 4; ++k) cornerIds[k] = FindPointAt(corner[k]);
      for (int k = 0; k < 4; ++k) cornerIds[k] = obtainPoint(cornerIds[k], corner[k], newcome_point_id_list);
      for (int side = 0; side < 4; ++side) {
        const bool cap = side % 2 == 0;
        if ((cap && !endCaps) || (!cap && !longSides)) continue;
        const int a = cornerIds[side];
        const int b = cornerIds[(side + 1) % 4];
        // A width within the tolerance puts both corners of a side on one point: no line there.
        if (a == b || sideCurve(*this, a, b, id) != 0) continue;
        auto line = std::make_unique<Curve>();
        line->id = freshCurveId();
        line->point_ids = {a, b};
        const int lineId = AdoptEntity(std::move(line))->id;
        RecordNewCurve(lineId, false);
        newcome_curve_id_list.push_back(lineId);
      }
    }
    if (deleteConverted) {
      for (const int p : polyline) {
        Point* point = GetPoint(p);
        if (!point) continue;
        const std::vector<int>& users = GetCurvesUsingPoint(p);
        if (std::any_of(users.begin(), users.end(), [id](int c) { return c != id; })) continue;
        // A line drawn from a section's centroid: the section still names the point.
        if (centroids.count(p)) continue;
        RecordOldPoint(point, false);
        DeleteEntity<Point>(p);
      }
      RecordOldCurve(curve, false);
      DeleteEntity<Curve>(id);
    }
  }

  if (!newcome_curve_id_list.empty()) SelectCurves(newcome_curve_id_list, true);
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);
  if (newcome_curve_id_list.size() == 1)
    PrintfToBuffer(text, "1 new curve (line) is created by converting the width of %d curve(s).", int(ids.size()));
  else
    PrintfToBuffer(text, "%d new curves (lines) are created by converting the widths of %d curve(s).",
                   int(newcome_curve_id_list.size()), int(ids.size()));
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::RegisterClosedLoop(const std::vector<int>& ids_) {
  if (ids_.empty()) return false;
  // A curve listed twice would chain with itself.
  std::vector<int> ids = ids_;
  modeler_ids::KeepFirstOccurrences(ids);
  bool answer = false;
  if (!modeler_ids::CurvesAndPointsExist(*this, ids, answer)) return answer;
  char text[kModelerMessageBufferSize];
  int other = 0;
  bool overlap = false;
  if (const int first = conflictingSegments(*this, ids, other, overlap)) {
    PrintfToBuffer(text, overlap ? "Curves [%d] and [%d] overlap." : "Curves [%d] and [%d] coincide.", first, other);
    return registerError(*this, text);
  }

  const bool one = ids.size() == 1;
  std::vector<int> atLimit;
  std::vector<int> loopIds;
  std::vector<int> pointIds;
  for (const int id : ids) {
    const Curve* c = GetCurve(id);
    // A curve beyond the limit (after an earlier confirmation) is asked about again.
    if (c->closed_loop_ids.size() >= 2) atLimit.push_back(id);
    loopIds.insert(loopIds.end(), c->closed_loop_ids.begin(), c->closed_loop_ids.end());
    pointIds.insert(pointIds.end(), c->point_ids.begin(), c->point_ids.end());
  }
  modeler_ids::KeepFirstOccurrences(loopIds);
  const std::unordered_set<int> listed(ids.begin(), ids.end());
  for (const int loopId : loopIds) {
    const Closed_Loop* loop = GetClosedLoop(loopId);
    if (!loop) return message_handler.InvalidClosedLoopId(loopId);
    if (std::all_of(loop->curve_ids.begin(), loop->curve_ids.end(),
                    [&](int signedId) { return listed.count(std::abs(signedId)) != 0; })) {
      PrintfToBuffer(text,
                     one ? "Selected curve is already registered as a closed loop [%d]."
                         : "Selected curves are already registered as a closed loop [%d].",
                     loopId);
      return message_handler.Error(text);
    }
  }
  if (!atLimit.empty()) {
    const char* tail = one ? "\n\nIn the normal line section, a curve can belong to two closed loops at most.\n\nReally "
                             "register this curve as a new closed loop?"
                           : "\n\nIn the normal line section, a curve can belong to two closed loops at most.\n\nReally "
                             "register these curves as a new closed loop?";
    if (atLimit.size() == 1)
      PrintfToBuffer(text, "Curve [%d] already belongs to two closed loops.%s", atLimit.front(), tail);
    else
      PrintfToBuffer(text, "%d curves already belong to two closed loops.%s", int(atLimit.size()), tail);
    if (message_handler.Ask(text, 2) == 2) return false;
  }

  // Ends within the tolerance of each other become one point, silently and in a step of their
  // own; the merge stays whatever the checks below decide.
  modeler_ids::SortUnique(pointIds);
  const double zero[2] = {0.0, 0.0};
  EqualizePointsInTolerance(pointIds, tolerance, false, zero, true, false, true);
  // The merge deletes a curve left without two distinct points.
  if (!modeler_ids::CurvesAndPointsExist(*this, ids, answer)) return answer;

  std::vector<int> chain, rest;
  ChainCurves(ids, chain, rest);
  if (!rest.empty() || chain.empty())
    return registerError(*this,
                         "Closed loop should be a simply-connected chain and be connected at the points exactly.");
  // A curve without points has neither end (0); its chain cannot turn.
  auto startOf = [this](int signedId) {
    const Curve* c = GetCurve(std::abs(signedId));
    if (c->point_ids.empty()) return 0;
    return signedId > 0 ? c->point_ids.front() : c->point_ids.back();
  };
  auto endOf = [this](int signedId) {
    const Curve* c = GetCurve(std::abs(signedId));
    if (c->point_ids.empty()) return 0;
    return signedId > 0 ? c->point_ids.back() : c->point_ids.front();
  };
  if (startOf(chain.front()) != endOf(chain.back()))
    return message_handler.Error(one ? "Selected curve is not closed." : "Selected curves are not closed.");

  // The ring of points along the chain, closing on its first point, then its second again, so
  // that every vertex has both neighbours.
  std::vector<int> ring;
  for (size_t k = 0; k < chain.size(); ++k) {
    std::vector<int> walk = GetCurve(std::abs(chain[k]))->point_ids;
    if (walk.empty()) continue;
    if (chain[k] < 0) std::reverse(walk.begin(), walk.end());
    ring.insert(ring.end(), walk.begin() + (ring.empty() ? 0 : 1), walk.end());
  }
  if (ring.size() >= 2) ring.push_back(ring[1]);
  // The turn at each vertex: the angle from the direction to the previous point to that of the
  // next; straight vertices (and vertices of missing points) turn nowhere and are skipped.
  std::vector<double> turns;
  for (size_t k = 1; k + 1 < ring.size(); ++k) {
    const Point* v = GetPoint(ring[k]);
    const Point* prev = GetPoint(ring[k - 1]);
    const Point* next = GetPoint(ring[k + 1]);
    if (!v || !prev || !next) continue;
    // The turn is measured between unit directions: the angle function answers 0 for sides whose
    // lengths multiply to below its zero tolerance, which would take every vertex of a small
    // loop for no turn at all. Where it answers 0 or 180 the angle is the exact one: it snaps
    // angles within 0.081 degree of those values and loses their side, so a spike doubling back
    // into the loop with a narrower opening passed for convex, and a circle of steps below
    // 0.081 degree had no vertex that turned.
    const double bx = prev->x - v->x, by = prev->y - v->y, fx = next->x - v->x, fy = next->y - v->y;
    const double lb = std::hypot(bx, by), lf = std::hypot(fx, fy);
    const double a =
        lb > 0.0 && lf > 0.0 ? exact_angles::AngleUnsnapped(0.0, 0.0, bx / lb, by / lb, fx / lf, fy / lf) : 0.0;
    if (math_lib::is_zero(a - 180.0) || math_lib::is_zero(a + 180.0)) continue;
    turns.push_back(a);
  }
  // The angle a runs from the previous point to the next, so a vertex turns by 180 - |a|, one
  // way for a > 0 and the other for a < 0. A vertex within the allowance of straight may bend
  // either way: the orientation comes from the first vertex that turns by more, and only such a
  // vertex can be re-entrant (a hairpin that doubles back inwards has |a| near 0 and turns by
  // almost 180).
  auto bendsClearly = [](double a) { return 180.0 - std::fabs(a) > kConvexAllowance; };
  auto orientationFrom = [&](bool clearOnly) {
    for (const double a : turns)
      if (a != 0.0 && (!clearOnly || bendsClearly(a))) return a > 0.0 ? 1 : -1;
    return 0;
  };
  int orientation = orientationFrom(true);
  // Every vertex nearly straight (a polyline circle of fine steps): the first that turns at all.
  if (orientation == 0) orientation = orientationFrom(false);
  if (orientation == 0) return registerError(*this, "Selected curves seem unclosed.");
  // The corners may all turn one way while the sides go round more than once and cross (a star
  // polygon): the turns of a loop add up to a whole number of full turns, one for a convex loop
  // and two or more for a star. A vertex that doubles back exactly (a of 0) turns by half a
  // turn either way and is left out of the sum, so the bound lies half way between one and two.
  double turned = 0.0;
  for (const double a : turns) {
    if (bendsClearly(a) && ((orientation > 0 && a < 0.0) || (orientation < 0 && a > 0.0)))
      return registerError(*this, "Closed loop should be convex (It cannot have a re-entrant corner).");
    if (a != 0.0) turned += a > 0.0 ? 180.0 - a : -180.0 - a;
  }
  if (std::fabs(turned) > 540.0)
    return registerError(*this, "Closed loop should be convex (It cannot have a re-entrant corner).");

  auto loop = std::make_unique<Closed_Loop>();
  int loopId = NextClosedLoopId();
  while (GetClosedLoop(loopId)) loopId = NextClosedLoopId();
  loop->id = loopId;
  loop->curve_ids = chain;
  const Closed_Loop* registered = AdoptEntity(std::move(loop));
  SelectClosedLoop(loopId, true);
  RecordNewClosedLoop(loopId, true);
  SetUndoMessage("Register new closed loop");
  std::vector<int> lineSections;
  for (const int signedId : registered->curve_ids) {
    Curve* c = GetCurve(std::abs(signedId));
    RecordOldCurve(c, false);
    c->closed_loop_ids.push_back(loopId);
    collectLineSection(*c, lineSections);
  }
  invalidateLineSections(lineSections);
  PrintfToBuffer(text, "New closed loop [%d] is registered by %d curve(s).", loopId, int(registered->curve_ids.size()));
  message_handler.Print(text, 0);
  message_handler.Print(curveIdLine(*registered), 0);
  return true;
}

bool Section_Modeler::UnregisterClosedLoops(const std::vector<int>& ids_) {
  // A loop listed twice is unregistered once.
  std::vector<int> ids = ids_;
  modeler_ids::KeepFirstOccurrences(ids);
  // Every loop and curve is checked before anything changes.
  for (const int loopId : ids) {
    const Closed_Loop* loop = GetClosedLoop(loopId);
    if (!loop) return message_handler.InvalidClosedLoopId(loopId);
    for (const int signedId : loop->curve_ids)
      if (!GetCurve(std::abs(signedId))) return message_handler.InvalidCurveId(std::abs(signedId));
  }

  char text[kModelerMessageBufferSize];
  BeginUndoStep();
  SetUndoMessage(modeler_text::Counted(text, int(ids.size()), "Unregister 1 closed loop", "Unregister %d closed loops"));
  std::vector<int> lineSections;
  for (const int loopId : ids) {
    Closed_Loop* loop = GetClosedLoop(loopId);
    for (const int signedId : loop->curve_ids) {
      Curve* c = GetCurve(std::abs(signedId));
      RecordOldCurve(c, false);
      const auto at = std::find(c->closed_loop_ids.begin(), c->closed_loop_ids.end(), loopId);
      if (at != c->closed_loop_ids.end()) c->closed_loop_ids.erase(at);
      collectLineSection(*c, lineSections);
    }
    PrintfToBuffer(text, "Closed loop [%d] is unregistered.", loopId);
    message_handler.Print(text, 0);
    message_handler.Print(curveIdLine(*loop), 0);
    RecordOldClosedLoop(loop, false);
    DeleteEntity<Closed_Loop>(loopId);
  }
  invalidateLineSections(lineSections);
  return true;
}
