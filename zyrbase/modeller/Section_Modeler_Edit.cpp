// Curve editing: merging chains of connected curves into one, splitting a curve at points of
// its own polyline, reversing curves (with the closed loops that travel them) and scaling
// two-point curves about their midpoints. Shared ends are read from the point-to-curves index.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_CountText.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Section_Modeler.h"

bool Section_Modeler::MergeCurves(std::vector<int> ids) {
  // Every id is looked up first: chaining treats a list with a missing curve as nothing.
  for (const int id : ids)
    if (!GetCurve(id)) return message_handler.InvalidCurveId(id);
  // A curve listed twice would chain with itself.
  modeler_ids::KeepFirstOccurrences(ids);
  if (ids.size() < 2) return false;
  const size_t before = ids.size();
  DropSectionCurves(ids);
  DropSectionAndLoopCurves(ids);
  if (ids.size() != before)
    message_handler.Warning("Curve belonging to the section or the closed loop will be skipped in this operation.");
  if (ids.size() < 2) return false;

  char text[kModelerMessageBufferSize];
  std::vector<int> rest = ids;
  std::vector<int> chain, unchained;
  int groups = 0;
  while (!rest.empty()) {
    ChainCurves(rest, chain, unchained);
    rest.swap(unchained);
    if (chain.size() < 2) continue;
    if (groups == 0) {
      BeginUndoStep();
      PrintfToBuffer(text, "Merge %d curves", int(ids.size()));
      SetUndoMessage(text);
    }
    Curve* head = GetCurve(std::abs(chain.front()));
    RecordOldCurve(head, false);
    std::vector<int> joined = head->point_ids;
    if (chain.front() < 0) std::reverse(joined.begin(), joined.end());
    std::vector<int> obsolete;
    for (size_t k = 1; k < chain.size(); ++k) {
      Curve* next = GetCurve(std::abs(chain[k]));
      RecordOldCurve(next, false);
      std::vector<int> walk = next->point_ids;
      if (chain[k] < 0) std::reverse(walk.begin(), walk.end());
      // Its first point is the chain's current last point.
      if (!walk.empty()) joined.insert(joined.end(), walk.begin() + 1, walk.end());
      SetCurvePointIds(next, {});
      obsolete.push_back(next->id);
    }
    SetCurvePointIds(head, std::move(joined));
    ++groups;
    // Their point lists are empty: no point is touched.
    DeleteCurves(obsolete, false, false, false);
    PrintfToBuffer(text, "%d curves are merged into the curve [%d].", int(chain.size()), head->id);
    message_handler.Print(text, 0);
  }
  if (groups == 0) return false;
  message_handler.Print(
      modeler_text::Counted(text, groups, "Total 1 curve group is merged.", "Total %d curve groups are merged."), 0);
  return true;
}

bool Section_Modeler::SplitCurveAtPoints(int curveId, const std::vector<int>& pointIds) {
  if (curveId == 0) return message_handler.Error("Select the object curve.");
  Curve* curve = GetCurve(curveId);
  if (!curve) return message_handler.InvalidCurveId(curveId);

  // Consecutive pieces share the point where the curve is cut; the ends never cut it.
  const size_t k = pointIds.size();
  const std::unordered_set<int> cuts(pointIds.begin(), pointIds.end());
  std::vector<std::vector<int>> pieces(k + 1);
  size_t j = 0;
  const std::vector<int>& polyline = curve->point_ids;
  for (size_t i = 0; i < polyline.size(); ++i) {
    const int p = polyline[i];
    pieces[j].push_back(p);
    if (i != 0 && i + 1 != polyline.size() && j < k && cuts.count(p)) {
      pieces[j + 1].push_back(p);
      ++j;
    }
  }
  if (j == 0) {
    if (k == 1)
      return message_handler.Error(
          "Cannot split the selected curve at the selected point.\n\nSelected point is the end point of the selected "
          "curve or is not on the selected curve.");
    return message_handler.Error(
        "Cannot split the selected curve at the selected points.\n\nAll selected points are the end points of the "
        "selected curve or are not on the slected curve.");
  }

  char text[kModelerMessageBufferSize];
  RecordOldCurve(curve, true);
  PrintfToBuffer(text, "Split curve [%d]", curveId);
  SetUndoMessage(text);
  const int count = int(std::count_if(pieces.begin(), pieces.end(), [](const std::vector<int>& piece) { return !piece.empty(); }));
  PrintfToBuffer(text, "Curve [%d] is split into %d curves: curve [%d] ", curveId, count, curveId);
  std::string report = text;
  const std::vector<int> newcome_curve_id_list = makeSplitPieces(curve, pieces, report);
  message_handler.Print(report, 0);
  if (!newcome_curve_id_list.empty()) SelectCurves(newcome_curve_id_list, true);
  return true;
}

bool Section_Modeler::ReverseCurves(const std::vector<int>& listed, bool keepSide) {
  // Every id is checked before anything changes.
  for (const int id : listed)
    if (!GetCurve(id)) return message_handler.InvalidCurveId(id);
  // A curve listed twice is reversed once: a second reversal would undo the first.
  const std::vector<int> ids = modeler_ids::FirstOccurrences(listed);

  char text[kModelerMessageBufferSize];
  BeginUndoStep();
  SetUndoMessage(modeler_text::Counted(text, int(ids.size()), "Reverse 1 curve", "Reverse %d curves"));
  for (const int id : ids) {
    Curve* c = GetCurve(id);
    RecordOldCurve(c, false);
    std::vector<int> reversed(c->point_ids.rbegin(), c->point_ids.rend());
    SetCurvePointIds(c, std::move(reversed));
    if (keepSide) {
      if (c->alignment == 2)
        c->alignment = 3;
      else if (c->alignment == 3)
        c->alignment = 2;
    }
    for (const int loopId : c->closed_loop_ids) {
      Closed_Loop* loop = GetClosedLoop(loopId);
      if (!loop) continue;
      RecordOldClosedLoop(loop, false);
      const auto at = std::find_if(loop->curve_ids.begin(), loop->curve_ids.end(),
                                   [id](int signedId) { return std::abs(signedId) == id; });
      if (at != loop->curve_ids.end()) *at = -*at;
    }
  }
  // Without keepSide a Left or Right width now lies on the other side of its curve.
  if (!keepSide) {
    std::vector<int> lineSections;
    for (const int id : ids) {
      const Curve* c = GetCurve(id);
      if (c->alignment != 1) collectLineSection(*c, lineSections);
    }
    invalidateLineSections(lineSections);
  }
  message_handler.Print(modeler_text::Counted(text, int(ids.size()), "1 curve is reversed.", "%d curves are reversed."),
                        0);
  return true;
}

bool Section_Modeler::ScaleLines(std::vector<int> ids, double ratio) {
  if (math_lib::is_zero(ratio) || !std::isfinite(ratio)) return message_handler.Error("Ratio cannot be 0.");
  if (math_lib::is_zero(ratio - 1.0)) return message_handler.Error("Ratio cannot be 1.");
  // A line listed twice is scaled once.
  modeler_ids::KeepFirstOccurrences(ids);
  for (size_t k = 0; k < ids.size();) {
    const Curve* c = GetCurve(ids[k]);
    if (!c) return message_handler.InvalidCurveId(ids[k]);
    if (c->point_ids.size() <= 2)
      for (const int p : c->point_ids)
        if (!GetPoint(p)) return message_handler.InvalidPointId(p);
    // Only two-point curves are lines (a curve of fewer points has no length to scale).
    if (c->point_ids.size() != 2)
      ids.erase(ids.begin() + std::ptrdiff_t(k));
    else
      ++k;
  }
  const size_t before = ids.size();
  DropSectionCurves(ids);
  DropSectionAndLoopCurves(ids);
  if (ids.size() != before)
    message_handler.Warning("Line belonging to the section or the closed loop will be skipped in this operation.");
  if (ids.empty()) return false;
  // A ratio too large for a line's length would put its ends at inf (the line (0, 0)-(10, 0)
  // scaled by 1e308).
  for (const int id : ids) {
    const Curve* line = GetCurve(id);
    const Point* p = GetPoint(line->point_ids.front());
    const Point* q = GetPoint(line->point_ids.back());
    const double hx = 0.5 * (q->x - p->x) * ratio, hy = 0.5 * (q->y - p->y) * ratio;
    const double mx = 0.5 * (p->x + q->x), my = 0.5 * (p->y + q->y);
    const double ends[2][2] = {{mx - hx, my - hy}, {mx + hx, my + hy}};
    if (!modeler_finite::Given({ends[0], ends[1]})) return message_handler.Error("Ratio cannot be 0.");
  }

  char text[kModelerMessageBufferSize];
  BeginUndoStep();
  SetUndoMessage(modeler_text::Counted(text, int(ids.size()), "Scale 1 line", "Scale %d lines"));
  // An end that another curve uses is replaced by a copy, so that curve stays where it is; so
  // is an end that is a section's centroid point (a line drawn from it), which stays with its
  // section.
  const std::unordered_map<int, int> centroids = centroidPointSections();
  std::vector<int> newcome_point_id_list;
  for (const int id : ids) {
    Curve* line = GetCurve(id);
    for (size_t e = 0; e < 2; ++e) {
      const int p = line->point_ids[e];
      Point* point = GetPoint(p);
      const std::vector<int>& users = GetCurvesUsingPoint(p);
      if (!centroids.count(p) && std::none_of(users.begin(), users.end(), [id](int c) { return c != id; })) continue;
      RecordOldCurve(line, false);
      Point copy = *point;
      copy.id = freshPointId();
      copy.mark = 0;
      AddEntity(copy);
      RecordNewPoint(copy.id, false);
      newcome_point_id_list.push_back(copy.id);
      std::vector<int> replaced = line->point_ids;
      replaced[e] = copy.id;
      SetCurvePointIds(line, std::move(replaced));
    }
  }
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);

  for (const int id : ids) {
    const Curve* line = GetCurve(id);
    Point* p = GetPoint(line->point_ids.front());
    Point* q = GetPoint(line->point_ids.back());
    // Both ends move along the line, about its midpoint, by the ratio; a negative ratio takes
    // each end past the midpoint.
    const double mx = 0.5 * (p->x + q->x), my = 0.5 * (p->y + q->y);
    const double hx = 0.5 * (q->x - p->x) * ratio, hy = 0.5 * (q->y - p->y) * ratio;
    RecordOldPoint(p, false);
    RecordOldPoint(q, false);
    MovePoint(p, mx - hx, my - hy);
    MovePoint(q, mx + hx, my + hy);
  }
  if (ids.size() == 1)
    PrintfToBuffer(text, "1 line is scaled to %.1lf%%.", ratio * 100.0);
  else
    PrintfToBuffer(text, "%d lines are scaled to %.1lf%%.", int(ids.size()), ratio * 100.0);
  message_handler.Print(text, 0);
  return true;
}
