// Curve commands that change curves where they meet others: intersection (split the listed
// curves, or insert points, where they cross), the fillet of two lines (an arc of a radius, or
// the corner for radius 0) and the extension of curve ends onto a target curve.
//
// The intersection compares every segment of a listed curve with every segment of the other
// listed curves; for long lists the candidate pairs come from a grid of segment boxes, widened
// by what the crossing and the in-segment tests let a point stray, so the pairs found and the
// positions computed are those of the full comparison.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/WholeSteps.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Modeler_OnSegment.h"
#include "zyrbase/modeller/Modeler_SegmentPairs.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

constexpr const char* kSectionSkipped = "Curve belonging to the section will be skipped in this operation.";
// Beyond this many segments the intersection looks for candidate pairs through a grid.
constexpr size_t kGridSegmentCount = 256;
// The cosine tolerance with which a crossing counts as lying on a segment of a curve.
constexpr double kOnLineCosine = 0.1;

// One segment of a listed curve: its owner (list position), its ends and the curve's length up
// to its start.
struct Segment {
  int owner;
  double a[2];
  double b[2];
  double before;
  double length;
};

void keepPosition(double position, std::vector<double>& out) {
  if (math_lib::is_not_zero(position) && math_lib::is_not_zero(position - 1.0)) out.push_back(position);
}

// Positions on the curve of `c` that the segment `d` of another curve gives: the proper
// crossing, else the end points of `d` strictly inside `c` (as where two curves overlap). The
// cosine test alone also takes an end well off a long segment (0.009 off one of length 40):
// an end counts only within the tolerance of the segment. Segments at a sine within the zero
// tolerance are parallel at any size: overlapping lines thousands long far from the origin lie
// a rounding off each other's line, and their crossing solved from rounding errors fell
// anywhere along the overlap instead of at its ends; and a crossing of a segment's line just
// past its end is none (both rules in the shared crossing).
void positionsFrom(const Segment& c, const Segment& d, double total, double tolerance, std::vector<double>& out) {
  double u = 0.0, t = 0.0;
  if (modeler_pairs::Crossing(c.a, c.b, d.a, d.b, tolerance, u, t)) {
    keepPosition((c.before + c.length * u) / total, out);
    return;
  }
  for (const double* q : {d.a, d.b})
    if (modeler_pairs::EndInside(c.a, c.b, q, tolerance))
      keepPosition((c.before + math_lib::distance_2d(c.a, q)) / total, out);
}

// The box of a segment, widened by what the tests above let a point lie off it: the crossing
// parameters run 1e-6 beyond the ends, and the in-segment test bounds 1 + cos by 1e-6, which
// lets a point stray from the segment by up to 0.00036 of its length.
modeler_pairs::Box widenedBox(const Segment& s) {
  const double margin = 1e-3 * s.length + 1e-9;
  modeler_pairs::Box box;
  for (int i = 0; i < 2; ++i) {
    box.lo[i] = std::min(s.a[i], s.b[i]) - margin;
    box.hi[i] = std::max(s.a[i], s.b[i]) + margin;
  }
  return box;
}

}  // namespace

bool Section_Modeler::IntersectCurves(std::vector<int> ids, bool split, bool newUndoStep) {
  if (ids.size() < 2) return false;
  const size_t before = ids.size();
  DropSectionCurves(ids);
  if (ids.size() != before) message_handler.Warning(kSectionSkipped);
  // A curve listed twice would be cut twice with positions of its whole length.
  modeler_ids::KeepFirstOccurrences(ids);
  if (ids.size() < 2) return false;
  for (const int id : ids) {
    const Curve* c = GetCurve(id);
    if (!c) return message_handler.InvalidCurveId(id);
    for (const int p : c->point_ids)
      if (!GetPoint(p)) return message_handler.InvalidPointId(p);
  }

  if (newUndoStep) {
    BeginUndoStep();
    char text[kModelerMessageBufferSize];
    PrintfToBuffer(text, "Intersect %d curves", int(ids.size()));
    SetUndoMessage(text);
  }
  if (split) ClearCurveSelection();
  ClearPointSelection();

  // Every position is found on the geometry as it stands, before any curve changes.
  const size_t n = ids.size();
  std::vector<Segment> segments;
  std::vector<size_t> firstSegment(n + 1, 0);
  std::vector<double> totals(n, 0.0);
  for (size_t k = 0; k < n; ++k) {
    Curve* c = GetCurve(ids[k]);
    RecordOldCurve(c, false);
    firstSegment[k] = segments.size();
    for (size_t j = 0; j + 1 < c->point_ids.size(); ++j) {
      const Point* a = GetPoint(c->point_ids[j]);
      const Point* b = GetPoint(c->point_ids[j + 1]);
      Segment s{int(k), {a->x, a->y}, {b->x, b->y}, totals[k], math_lib::distance_2d(a->x, a->y, b->x, b->y)};
      totals[k] += s.length;
      segments.push_back(s);
    }
  }
  firstSegment[n] = segments.size();
  std::vector<std::vector<double>> positions(n);
  if (segments.size() <= kGridSegmentCount) {
    for (size_t k = 0; k < n; ++k)
      for (size_t i = firstSegment[k]; i < firstSegment[k + 1]; ++i)
        for (size_t m = 0; m < n; ++m)
          if (m != k)
            for (size_t j = firstSegment[m]; j < firstSegment[m + 1]; ++j)
              positionsFrom(segments[i], segments[j], totals[k], tolerance, positions[k]);
  } else {
    std::vector<modeler_pairs::Box> boxes;
    std::vector<int> owners;
    for (const Segment& seg : segments) {
      boxes.push_back(widenedBox(seg));
      owners.push_back(seg.owner);
    }
    modeler_pairs::ForCandidatePairs(boxes, owners, [&](size_t i, size_t j) {
      const Segment& si = segments[i];
      const Segment& sj = segments[j];
      positionsFrom(si, sj, totals[size_t(si.owner)], tolerance, positions[size_t(si.owner)]);
      positionsFrom(sj, si, totals[size_t(sj.owner)], tolerance, positions[size_t(sj.owner)]);
    });
  }

  for (size_t k = 0; k < n; ++k) {
    if (positions[k].empty()) continue;
    Curve* c = GetCurve(ids[k]);
    if (split)
      SplitCurve(c, positions[k], true);
    else
      InsertPointsIntoCurve(c, positions[k]);
  }
  // After splitting, the curve selection (cleared above) holds the pieces; without splitting it
  // still holds what was selected before the command, curves that were neither listed nor
  // touched and whose duplicates are none of this command's business.
  if (split) ids.insert(ids.end(), selected_curves.begin(), selected_curves.end());
  modeler_ids::SortUnique(ids);
  DeleteDuplicateCurvesOf(ids);
  return true;
}

bool Section_Modeler::FilletLines(int curveId1, int curveId2, double radius, double angleStep, int alignment,
                                  double width) {
  // A radius that is no number is refused with the negative ones.
  if (!(radius >= 0.0) || !std::isfinite(radius))
    return message_handler.Error("Fillet radius should be greater than 0.");
  Curve* line1 = GetCurve(curveId1);
  if (!line1) return message_handler.InvalidCurveId(curveId1);
  Curve* line2 = GetCurve(curveId2);
  if (!line2) return message_handler.InvalidCurveId(curveId2);
  if (line1->section_id != 0 || line2->section_id != 0)
    return message_handler.Error("Curve belonging to the section cannot be filleted.");
  if (!line1->closed_loop_ids.empty() || !line2->closed_loop_ids.empty())
    return message_handler.Error("Curve belonging to the closed loop cannot be filleted.");
  if (line1->point_ids.size() != 2 || line2->point_ids.size() != 2)
    return message_handler.Error("Both curves should be lines (They should have only two end points).");
  // An arc needs a step to advance by.
  const bool round = radius != 0.0;
  if (round && (!(angleStep > 0.0) || !std::isfinite(angleStep)))
    return message_handler.Error("Angle step should be greater than 0.");

  // The nearest pair of ends; the first of equal distances wins.
  const Point* ends1[2] = {GetPoint(line1->point_ids.front()), GetPoint(line1->point_ids.back())};
  const Point* ends2[2] = {GetPoint(line2->point_ids.front()), GetPoint(line2->point_ids.back())};
  if (!ends1[0] || !ends1[1] || !ends2[0] || !ends2[1])
    return message_handler.InternalError("Cannot find some sub-point of the selected curves.");
  static const int kPairs[4][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
  double best = 1e35;
  int near1 = 0, near2 = 0;
  for (const auto& pair : kPairs) {
    const Point* p = ends1[pair[0]];
    const Point* q = ends2[pair[1]];
    const double d = math_lib::distance_2d(p->x, p->y, q->x, q->y);
    if (d < best) {
      best = d;
      near1 = pair[0];
      near2 = pair[1];
    }
  }
  int n1 = ends1[near1]->id;
  int n2 = ends2[near2]->id;
  const double f1[2] = {ends1[1 - near1]->x, ends1[1 - near1]->y};
  const double f2[2] = {ends2[1 - near2]->x, ends2[1 - near2]->y};
  const double n1xy[2] = {ends1[near1]->x, ends1[near1]->y};
  const double n2xy[2] = {ends2[near2]->x, ends2[near2]->y};
  char text[kModelerMessageBufferSize];
  // A fillet cannot bridge a gap between the near ends wider than its diameter.
  const double d = best;
  if (round && 2.0 * radius < d) {
    PrintfToBuffer(text,
                   "Cannot create a fillet between these two curves with this radius.\n\nFillet radius should be "
                   "greather than %.3lf.",
                   d / 2.0);
    return message_handler.Error(text);
  }
  double x[2];
  if (!math_lib::intersect_line_line_2d_extension(n1xy, f1, n2xy, f2, x))
    return message_handler.Error("There is no adequate intersection point between these two curves.");
  if (!round) {
    auto near = [&](const double* p) { return math_lib::distance_2d(p, x) < tolerance; };
    if ((near(n1xy) || near(f1)) && (near(n2xy) || near(f2))) return false;
  }

  BeginUndoStep();
  PrintfToBuffer(text, "Fillet curves [%d] and [%d]", curveId1, curveId2);
  SetUndoMessage(text);
  RecordOldCurve(line1, false);
  RecordOldCurve(line2, false);
  RecordOldPoint(GetPoint(n1), false);
  RecordOldPoint(GetPoint(n2), false);
  std::vector<int> newcome_point_id_list;
  // Two lines meeting at one point: the second line takes a copy of it, so that the two near
  // ends can move apart to their tangent points.
  if (n1 == n2) {
    const int copy = obtainPoint(0, n2xy, newcome_point_id_list);
    std::vector<int> pts = line2->point_ids;
    pts[size_t(near2 == 0 ? 0 : 1)] = copy;
    SetCurvePointIds(line2, std::move(pts));
    n2 = copy;
  }
  // A near end that is a section's centroid point (a line drawn from it) stays with its section:
  // the line takes a copy of it to move.
  const std::unordered_map<int, int> centroids = centroidPointSections();
  const auto keepCentroid = [&](Curve* line, int nearEnd, int& n, const double at[2]) {
    if (!centroids.count(n)) return;
    const int copy = obtainPoint(0, at, newcome_point_id_list);
    std::vector<int> pts = line->point_ids;
    pts[size_t(nearEnd == 0 ? 0 : 1)] = copy;
    SetCurvePointIds(line, std::move(pts));
    n = copy;
  };
  keepCentroid(line1, near1, n1, n1xy);
  keepCentroid(line2, near2, n2, n2xy);
  // Every other curve through a near end keeps its geometry on a copy of that point; every
  // reference is replaced, so a closed curve through the corner stays closed.
  {
    std::vector<int> others = GetCurvesUsingPoint(n1);
    const std::vector<int>& users2 = GetCurvesUsingPoint(n2);
    others.insert(others.end(), users2.begin(), users2.end());
    modeler_ids::SortUnique(others);
    int copy1 = 0, copy2 = 0;
    for (const int c : others) {
      if (c == curveId1 || c == curveId2) continue;
      Curve* curve = GetCurve(c);
      RecordOldCurve(curve, false);
      std::vector<int> pts = curve->point_ids;
      for (int& p : pts) {
        if (p == n1) {
          if (copy1 == 0) copy1 = obtainPoint(0, n1xy, newcome_point_id_list);
          p = copy1;
        } else if (p == n2) {
          if (copy2 == 0) copy2 = obtainPoint(0, n2xy, newcome_point_id_list);
          p = copy2;
        }
      }
      SetCurvePointIds(curve, std::move(pts));
    }
  }
  Point* p1 = GetPoint(n1);
  Point* p2 = GetPoint(n2);
  MovePoint(p1, x[0], x[1]);
  MovePoint(p2, x[0], x[1]);
  const UCS* ucs = GetCurrentUCS();

  if (!round) {
    double local[2];
    ucs->ToLocal(x, local);
    PrintfToBuffer(text, "Two curves [%d] and [%d] are connected at (%.3lf, %.3lf).", curveId1, curveId2, local[0],
                   local[1]);
    message_handler.Print(text, 0);
    return true;
  }

  double v1[2] = {f1[0] - x[0], f1[1] - x[1]};
  double v2[2] = {f2[0] - x[0], f2[1] - x[1]};
  const double len1 = math_lib::norm_2d(v1);
  const double len2 = math_lib::norm_2d(v2);
  // The library's angle function answers 0 where both far ends lie within about 7e-4 of the
  // corner, which made the tangent length infinite for lines below 0.7 mm in a model in metres:
  // the exact angle is taken there (ExactAngles.h).
  const double theta = exact_angles::AngleNearShortSides(0.0, 0.0, v1[0], v1[1], v2[0], v2[1]);
  const double half = math_lib::radian(std::fabs(theta) / 2.0);
  const double t = radius / std::tan(half);
  if (t > len1 || t > len2) {
    RollBackUndoStep();
    return message_handler.Error("Radius seems too large.\n\nIt is greater than the length of curve.");
  }
  // The centre lies on the bisector, r / sin(theta / 2) from the corner; the tangent points
  // t = r / tan(theta / 2) from it along each line.
  double w[2] = {v1[0], v1[1]};
  math_lib::rotate_2d(w, theta / 2.0);
  const double h = radius / std::sin(half);
  const double wl = math_lib::norm_2d(w);
  w[0] *= h / wl;
  w[1] *= h / wl;
  const double centre[2] = {x[0] + w[0], x[1] + w[1]};
  for (int i = 0; i < 2; ++i) {
    v1[i] *= t / len1;
    v2[i] *= t / len2;
  }
  MovePoint(p1, x[0] + v1[0], x[1] + v1[1]);
  MovePoint(p2, x[0] + v2[0], x[1] + v2[1]);
  // The sweep at the centre from the angle of the cross and dot products (ExactAngles.h): the
  // library's angle function answers 0 where both directions are shorter than about 7e-4, which
  // refused every fillet below 0.7 mm in a model in metres.
  const double phi = exact_angles::Seen(w[0], w[1], v1[0], v1[1], v2[0], v2[1]);
  // The sweep comes out of the rounding of the tangent points and the centre (a right angle in
  // metres came to 89.99999999999999 degrees): it gets its whole steps.
  const double segments = whole_steps::Within(std::fabs(phi), angleStep);
  if (segments < 1.0) {
    RollBackUndoStep();
    return message_handler.Error("Angle step is greater than the interior angle.");
  }
  if (segments >= INT_MAX) {
    RollBackUndoStep();
    return message_handler.Error("Angle step is too small.");
  }
  const int m = int(segments);
  const double delta = phi / m;
  const double alpha0 = math_lib::degree(std::atan2(p1->y - centre[1], p1->x - centre[0]));
  std::vector<int> arc{n1};
  for (int k = 1; k < m; ++k) {
    const double a = math_lib::radian(alpha0 + k * delta);
    const double g[2] = {centre[0] + radius * std::cos(a), centre[1] + radius * std::sin(a)};
    // An arc step shorter than the tolerance finds the point placed just before it: the arc
    // enters each point once.
    const int id = obtainPoint(FindPointAt(g), g, newcome_point_id_list);
    if (id != arc.back()) arc.push_back(id);
  }
  if (arc.back() != n2) arc.push_back(n2);

  const double w1 = line1->width, w2 = line2->width;
  std::unique_ptr<Curve> fillet = newCommandCurve(alignment, width);
  if (!(width > 0.0)) fillet->width = math_lib::is_zero(w1 - w2) ? w1 : 0.0;
  fillet->point_ids = std::move(arc);
  const int filletId = AdoptEntity(std::move(fillet))->id;
  RecordNewCurve(filletId, false);
  SelectCurve(filletId, true);
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);
  PrintfToBuffer(text, "Fillet curve [%d] is inserted between curves [%d] and [%d] with a radius %.3lf.", filletId,
                 curveId1, curveId2, radius);
  message_handler.Print(text, 0);

  // A line whose tangent point reached its far end is no line any more; its points stay.
  for (const int id : {curveId1, curveId2}) {
    Curve* line = GetCurve(id);
    const Point* a = GetPoint(line->point_ids.front());
    const Point* b = GetPoint(line->point_ids.back());
    if (math_lib::distance_2d(a->x, a->y, b->x, b->y) < tolerance) {
      RecordOldCurve(line, false);
      DeleteEntity<Curve>(id);
    }
  }
  return true;
}

bool Section_Modeler::ExtendCurves(int targetId, std::vector<int> ids, bool splitTarget) {
  Curve* target = GetCurve(targetId);
  if (!target) return message_handler.InvalidCurveId(targetId);
  const size_t before = ids.size();
  DropSectionCurves(ids);
  DropSectionAndLoopCurves(ids);
  if (ids.size() != before)
    message_handler.Warning("Curve belonging to the section or the closed loop will be skipped in this operation.");
  if (ids.empty()) return false;
  // Everything is checked before the step opens, so a refusal leaves nothing half done.
  for (const int p : target->point_ids)
    if (!GetPoint(p)) return message_handler.InvalidPointId(p);
  for (const int id : ids) {
    const Curve* c = GetCurve(id);
    if (!c) return message_handler.InvalidCurveId(id);
    for (const int p : c->point_ids)
      if (!GetPoint(p)) return message_handler.InvalidPointId(p);
  }

  RecordOldCurve(target, true);
  char text[kModelerMessageBufferSize];
  if (ids.size() == 1)
    PrintfToBuffer(text, "Extend 1 curve to curve [%d]", targetId);
  else
    PrintfToBuffer(text, "Extend %d curves to curve [%d]", int(ids.size()), targetId);
  SetUndoMessage(text);
  const UCS* ucs = GetCurrentUCS();
  std::vector<double> positions;
  std::vector<int> replaced;
  std::vector<int> newcome_point_id_list;
  const std::unordered_map<int, int> centroids = centroidPointSections();

  for (const int id : ids) {
    Curve* c = GetCurve(id);
    if (c->point_ids.size() < 2 || c->point_ids.front() == c->point_ids.back()) continue;
    RecordOldCurve(c, false);
    // The target's segments as they stand (copies of points keep their places).
    std::vector<Segment> segs;
    double total = 0.0;
    for (size_t j = 0; j + 1 < target->point_ids.size(); ++j) {
      const Point* a = GetPoint(target->point_ids[j]);
      const Point* b = GetPoint(target->point_ids[j + 1]);
      segs.push_back({0, {a->x, a->y}, {b->x, b->y}, total, math_lib::distance_2d(a->x, a->y, b->x, b->y)});
      total += segs.back().length;
    }
    // Each end takes the target segment nearest to it.
    const int endIds[2] = {c->point_ids.front(), c->point_ids.back()};
    double bestDistance[2] = {1e35, 1e35};
    int nearest[2] = {-1, -1};
    for (int e = 0; e < 2; ++e) {
      const Point* p = GetPoint(endIds[e]);
      const double xy[2] = {p->x, p->y};
      for (size_t j = 0; j < segs.size(); ++j) {
        const double dist = math_lib::distance_segment_point_2d(segs[j].a, segs[j].b, xy);
        if (dist < bestDistance[e]) {
          bestDistance[e] = dist;
          nearest[e] = int(j);
        }
      }
    }
    const bool even = std::fabs(bestDistance[0] - bestDistance[1]) < tolerance;
    const bool extend[2] = {bestDistance[0] < bestDistance[1] || even, bestDistance[1] < bestDistance[0] || even};

    for (int e = 0; e < 2; ++e) {
      if (!extend[e] || nearest[e] < 0) continue;
      const size_t slot = e == 0 ? 0 : c->point_ids.size() - 1;
      const size_t neighbour = e == 0 ? 1 : c->point_ids.size() - 2;
      Point* end = GetPoint(c->point_ids[slot]);
      const Point* next = GetPoint(c->point_ids[neighbour]);
      const double exy[2] = {end->x, end->y};
      const double gxy[2] = {next->x, next->y};
      const Segment& s = segs[size_t(nearest[e])];
      double x[2];
      if (!math_lib::intersect_line_line_2d_extension(s.a, s.b, exy, gxy, x)) continue;
      // A crossing on the curve itself: it already reaches the target's line.
      bool onItself = false;
      for (size_t j = 0; j + 1 < c->point_ids.size() && !onItself; ++j) {
        const Point* u = GetPoint(c->point_ids[j]);
        const Point* v = GetPoint(c->point_ids[j + 1]);
        const double uxy[2] = {u->x, u->y}, vxy[2] = {v->x, v->y};
        onItself = modeler_segment::Holds(uxy, vxy, x, tolerance, kOnLineCosine);
      }
      if (onItself) continue;

      const int endId = end->id;
      const int found = FindPointAt(x);
      if (found != 0 && found != endId &&
          std::find(c->point_ids.begin(), c->point_ids.end(), found) != c->point_ids.end())
        continue;  // the curve would pass twice over one of its own points
      double local[2];
      if (found == 0 && centroids.count(endId)) {
        // A section's centroid point (a line drawn from it) stays with its section: the curve
        // takes a new point where its end goes.
        const int moved = obtainPoint(0, x, newcome_point_id_list);
        std::vector<int> pts = c->point_ids;
        pts[slot] = moved;
        SetCurvePointIds(c, std::move(pts));
        PrintfToBuffer(text, "Point [%d] of the curve [%d] is replaced by the point [%d].", endId, id, moved);
        message_handler.Print(text, 0);
      } else if (found == 0) {
        // Other curves through the end keep their geometry on one copy of it.
        const std::vector<int> users = GetCurvesUsingPoint(endId);
        int copy = 0;
        for (const int u : users) {
          if (u == id) continue;
          Curve* other = GetCurve(u);
          RecordOldCurve(other, false);
          if (copy == 0) {
            copy = obtainPoint(0, exy, newcome_point_id_list);
            SelectPoint(copy, true);
          }
          std::vector<int> pts = other->point_ids;
          std::replace(pts.begin(), pts.end(), endId, copy);
          SetCurvePointIds(other, std::move(pts));
        }
        RecordOldPoint(end, false);
        MovePoint(end, x[0], x[1]);
        ucs->ToLocal(x, local);
        PrintfToBuffer(text, "Point [%d] of the curve [%d] is moved to (%.3lf, %.3lf).", endId, id, local[0], local[1]);
        message_handler.Print(text, 0);
      } else if (found != endId) {
        std::vector<int> pts = c->point_ids;
        pts[slot] = found;
        SetCurvePointIds(c, std::move(pts));
        replaced.push_back(endId);
        PrintfToBuffer(text, "Point [%d] of the curve [%d] is replaced by the point [%d].", endId, id, found);
        message_handler.Print(text, 0);
      }

      // Where the crossing lies on the target: on the first segment that holds it.
      for (const Segment& t : segs) {
        if (!modeler_segment::Holds(t.a, t.b, x, tolerance, kOnLineCosine)) continue;
        const bool inside = math_lib::distance_2d(x, t.a) > tolerance && math_lib::distance_2d(x, t.b) > tolerance;
        if (splitTarget || inside) keepPosition((t.before + math_lib::distance_2d(t.a, x)) / total, positions);
        break;
      }
    }
  }

  if (splitTarget) ClearCurveSelection();
  ClearPointSelection();
  if (!positions.empty()) {
    if (splitTarget)
      SplitCurve(target, positions, true);
    else
      InsertPointsIntoCurve(target, positions);
  }
  // A replaced end goes only when no curve uses it any more.
  modeler_ids::SortUnique(replaced);
  replaced.erase(std::remove_if(replaced.begin(), replaced.end(),
                                [this](int p) { return !GetPoint(p) || !GetCurvesUsingPoint(p).empty(); }),
                 replaced.end());
  if (!replaced.empty()) DeletePoints(replaced, false);
  return true;
}
