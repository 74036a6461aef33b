// Operations that change which points curves pass through: inserting points into a curve and
// splitting it at relative positions, merging points (a given set, or every cluster of points
// chained closer than a tolerance), deleting points with the curves they leave degenerate;
// the point report and the point-id collectors.
//
// Work stays near-linear in what is touched: the curves through a point come from the
// document's point-to-curves index, and the clusters of the tolerance merge are gathered
// through a grid over the listed points, in the order a plain scan of the list would meet
// them, so the groups, their centroids and their survivors are those of the scan.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Modeler_Index.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

constexpr const char* kSkippedPoints = "Point belonging to the section or the closed loop will be skipped in this operation.";

// Positions closer than this along a curve count as one.
constexpr double kPositionGap = 0.001;

// Runs of one id become one id, and a there-and-back curve [a, x, a] the line [a, x].
void reduceRuns(std::vector<int>& pts) {
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() == 3 && pts.front() == pts.back()) pts.pop_back();
}

// The checks the point commands share: every id must name a point (else the invalid-id
// hook's answer goes to `answer` and false is returned); repeats go; with `drop`, points of
// sections and closed loops leave the list, with the warning when `warn` is set.
bool preparePointList(Section_Modeler& doc, std::vector<int>& ids, bool drop, bool warn, bool& answer) {
  for (const int id : ids) {
    if (!doc.GetPoint(id)) {
      answer = doc.message_handler.InvalidPointId(id);
      return false;
    }
  }
  modeler_ids::KeepFirstOccurrences(ids);
  if (!drop) return true;
  const size_t before = ids.size();
  doc.DropSectionPoints(ids);
  doc.DropSectionAndLoopPoints(ids);
  if (ids.size() != before && warn) doc.message_handler.Warning(kSkippedPoints);
  return true;
}

// Rewrites every curve through point `from` (recorded first): each occurrence becomes `to`,
// or goes when `to` is 0; runs are reduced, and a curve left with fewer than two points goes
// on the obsolete list.
void rewriteCurvesThrough(Section_Modeler& doc, int from, int to, std::vector<int>& obsolete) {
  const std::vector<int> users = doc.GetCurvesUsingPoint(from);
  for (const int c : users) {
    Curve* curve = doc.GetCurve(c);
    if (!curve) continue;
    doc.RecordOldCurve(curve, false);
    std::vector<int> pts = curve->point_ids;
    if (to != 0)
      std::replace(pts.begin(), pts.end(), from, to);
    else
      pts.erase(std::remove(pts.begin(), pts.end(), from), pts.end());
    reduceRuns(pts);
    if (pts.size() < 2) obsolete.push_back(c);
    doc.SetCurvePointIds(curve, std::move(pts));
  }
}

// Deletes the obsolete curves, each once; the id of one that is missing, else 0.
int deleteObsolete(Section_Modeler& doc, std::vector<int>& obsolete) {
  modeler_ids::SortUnique(obsolete);
  for (const int c : obsolete) {
    if (!doc.GetCurve(c)) return c;
    doc.DeleteEntity<Curve>(c);
  }
  return 0;
}

}  // namespace

bool Section_Modeler::cutCurve(Curve* curve, std::vector<double>& positions, std::vector<std::vector<int>>& pieces,
                               std::vector<int>& newcome, double lengthTolerance) {
  pieces.clear();
  // Only a position strictly inside the curve can end a piece (NaN goes as well).
  positions.erase(std::remove_if(positions.begin(), positions.end(), [](double p) { return !(p > 0.0 && p < 1.0); }),
                  positions.end());
  if (!curve || positions.empty()) {
    positions.clear();
    return false;
  }
  std::sort(positions.begin(), positions.end());

  const std::vector<int> ids = curve->point_ids;
  std::vector<const Point*> pts;
  pts.reserve(ids.size());
  for (const int id : ids) {
    const Point* p = GetPoint(id);
    if (!p) {
      positions.clear();
      return false;
    }
    pts.push_back(p);
  }
  std::vector<double> segment;
  double total = 0.0;
  for (size_t j = 0; j + 1 < pts.size(); ++j) {
    segment.push_back(math_lib::distance_2d(pts[j]->x, pts[j]->y, pts[j + 1]->x, pts[j + 1]->y));
    total += segment.back();
  }
  if (!(total > 0.0)) {
    positions.clear();
    return false;
  }
  // Of a run of positions each within the gap of the next only the last stays.
  const double gap = lengthTolerance > 0.0 ? std::min(kPositionGap, lengthTolerance / total) : kPositionGap;
  std::vector<double> thinned;
  for (size_t k = 0; k < positions.size(); ++k)
    if (k + 1 == positions.size() || !(positions[k + 1] - positions[k] < gap)) thinned.push_back(positions[k]);

  // last: the index of the last segment whose start id is placed; previous: the point of the
  // last position used.
  std::vector<double> used;
  pieces.assign(1, {});
  int last = -1;
  int previous = 0;
  for (const double position : thinned) {
    double target = total * position;
    size_t j = 0;
    for (; j < segment.size(); ++j) {
      if (segment[j] >= target) break;
      target -= segment[j];
    }
    // Past the end, or behind a vertex already placed: no proper piece.
    if (j == segment.size() || int(j) < last) continue;
    const double r = segment[j] > 0.0 ? target / segment[j] : 0.0;
    const Point* a = pts[j];
    const Point* b = pts[j + 1];
    const double g[2] = {a->x + r * (b->x - a->x), a->y + r * (b->y - a->y)};
    int found = FindPointAt(g);
    // A position on one of the segment's own vertices keeps that vertex: another point at the
    // very same place (a neighbouring section's own copy, say) would leave a zero-length step
    // between the two in the piece.
    if (found != 0 && found != ids[j] && found != ids[j + 1]) {
      const Point* f = GetPoint(found);
      if (f->x == b->x && f->y == b->y) {
        found = ids[j + 1];
      } else if (f->x == a->x && f->y == a->y) {
        found = ids[j];
      } else {
        // A vertex of the curve within the length tolerance (the section Booleans' split), else
        // within the modelling tolerance, of the cut is the cut's point too: another section's
        // copy of it, a rounding off after a merge or a rotation, left a step of 1e-15 in the
        // piece, which then had a point more than the other section's piece along it and was not
        // found to coincide with it, and which the generation's merge keeps where one of the two
        // is a section's point.
        const double reach = lengthTolerance > 0.0 ? lengthTolerance : tolerance;
        const double da = math_lib::distance_2d(g[0], g[1], a->x, a->y);
        const double db = math_lib::distance_2d(g[0], g[1], b->x, b->y);
        if (db < reach && db <= da)
          found = ids[j + 1];
        else if (da < reach)
          found = ids[j];
      }
    }
    // A piece must run between two distinct points: a position on the curve's first or last
    // point, on the previous position's point or on a vertex already placed is dropped.
    if (found != 0 && (found == ids.front() || found == ids.back() || found == previous ||
                       (found == ids[j] && int(j) <= last)))
      continue;
    const int id = obtainPoint(found, g, newcome);
    std::vector<int>& piece = pieces.back();
    for (int v = last + 1; v <= int(j); ++v) piece.push_back(ids[size_t(v)]);
    if (id != ids[j]) piece.push_back(id);
    last = id == ids[j + 1] ? int(j) + 1 : int(j);
    pieces.push_back({id});
    previous = id;
    used.push_back(position);
  }
  positions = used;
  if (used.empty()) {
    pieces.clear();
    return false;
  }
  for (size_t v = size_t(last + 1); v < ids.size(); ++v) pieces.back().push_back(ids[v]);
  return true;
}

void Section_Modeler::InsertPointsIntoCurve(Curve* curve, std::vector<double>& positions) {
  std::vector<std::vector<int>> pieces;
  std::vector<int> newcome_point_id_list;
  if (!cutCurve(curve, positions, pieces, newcome_point_id_list)) return;
  std::vector<int> joined = pieces[0];
  for (size_t k = 1; k < pieces.size(); ++k) joined.insert(joined.end(), pieces[k].begin() + 1, pieces[k].end());
  SetCurvePointIds(curve, std::move(joined));
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, false);
  char text[kModelerMessageBufferSize];
  if (positions.size() == 1)
    PrintfToBuffer(text, "1 point is inserted into the curve [%d] ", curve->id);
  else
    PrintfToBuffer(text, "%d point are inserted into the curve [%d] ", int(positions.size()), curve->id);
  message_handler.Print(text, 0);
}

std::vector<int> Section_Modeler::makeSplitPieces(Curve* curve, std::vector<std::vector<int>>& pieces,
                                                  std::string& report) {
  char text[kModelerMessageBufferSize];
  Section* section = GetSection(curve->section_id);
  if (section) RecordOldSection(section, false);
  SetCurvePointIds(curve, pieces[0]);
  std::vector<int> newcome_curve_id_list;
  for (size_t k = 1; k < pieces.size(); ++k) {
    if (pieces[k].empty()) continue;
    // The pieces carry the width where the whole curve carried it.
    auto piece = std::make_unique<Curve>();
    piece->id = freshCurveId();
    piece->alignment = curve->alignment;
    piece->width = curve->width;
    piece->section_id = curve->section_id;
    piece->closed_loop_ids = curve->closed_loop_ids;
    piece->point_ids = std::move(pieces[k]);
    const int id = AdoptEntity(std::move(piece))->id;
    // Recorded at once: a piece the step does not hold would outlive its undo.
    RecordNewCurve(id, false);
    if (section) section->curve_ids.push_back(id);
    newcome_curve_id_list.push_back(id);
    PrintfToBuffer(text, "- curve [%d] ", id);
    report += text;
  }

  // Each loop passes the pieces in the order and direction it passed the whole curve.
  for (const int loopId : curve->closed_loop_ids) {
    Closed_Loop* loop = GetClosedLoop(loopId);
    if (!loop) continue;
    RecordOldClosedLoop(loop, false);
    std::vector<int> rebuilt;
    for (const int entry : loop->curve_ids) {
      if (std::abs(entry) != curve->id) {
        rebuilt.push_back(entry);
      } else if (entry > 0) {
        rebuilt.push_back(entry);
        rebuilt.insert(rebuilt.end(), newcome_curve_id_list.begin(), newcome_curve_id_list.end());
      } else {
        for (auto it = newcome_curve_id_list.rbegin(); it != newcome_curve_id_list.rend(); ++it) rebuilt.push_back(-*it);
        rebuilt.push_back(entry);
      }
    }
    loop->curve_ids = std::move(rebuilt);
  }
  return newcome_curve_id_list;
}

void Section_Modeler::replacePointsOfCurves(const std::vector<int>& curve_ids, const std::map<int, int>& replacements) {
  if (replacements.empty()) return;
  for (const int id : curve_ids) {
    Curve* c = GetCurve(id);
    if (!c) continue;
    std::vector<int> pts = c->point_ids;
    bool changed = false;
    for (int& pid : pts) {
      const auto it = replacements.find(pid);
      if (it == replacements.end()) continue;
      pid = it->second;
      changed = true;
    }
    if (!changed) continue;
    RecordOldCurve(c, false);
    SetCurvePointIds(c, std::move(pts));
  }
}

void Section_Modeler::SplitCurve(Curve* curve, std::vector<double>& positions, bool report) {
  splitCurve(curve, positions, report, 0.0);
}

void Section_Modeler::splitCurve(Curve* curve, std::vector<double>& positions, bool report, double lengthTolerance) {
  std::vector<std::vector<int>> pieces;
  std::vector<int> newcome_point_id_list;
  if (!cutCurve(curve, positions, pieces, newcome_point_id_list, lengthTolerance)) return;
  char text[kModelerMessageBufferSize];
  PrintfToBuffer(text, "Curve [%d] is split into %d curves: curve [%d] ", curve->id, int(pieces.size()), curve->id);
  std::string message = text;

  const std::vector<int> newcome_curve_id_list = makeSplitPieces(curve, pieces, message);
  if (report) message_handler.Print(message, 0);
  if (!newcome_curve_id_list.empty()) SelectCurves(newcome_curve_id_list, false);
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, false);
}

bool Section_Modeler::EqualizePoints(std::vector<int> ids, bool atPosition, const double* position, bool removeMerged,
                                     bool report, bool openStep) {
  return equalize(ids, atPosition, position, removeMerged, report, openStep, true);
}

bool Section_Modeler::equalize(std::vector<int>& ids, bool atPosition, const double* position, bool removeMerged,
                               bool report, bool openStep, bool dropUsed) {
  if (ids.size() < 2) return false;
  bool answer = false;
  if (!preparePointList(*this, ids, dropUsed, true, answer)) return answer;
  if (ids.size() < 2) return false;
  if (atPosition && !modeler_finite::Given({position}))
    return message_handler.Error("Cannot equalize points.\n\nThe position is missing.");

  // A merge must not make a polyline pass twice over its own points: in every curve of more
  // than two points the listed ids must form one unbroken run.
  const std::unordered_set<int> listed(ids.begin(), ids.end());
  std::vector<int> touched;
  for (const int id : ids) {
    const std::vector<int>& users = GetCurvesUsingPoint(id);
    touched.insert(touched.end(), users.begin(), users.end());
  }
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  char text[kModelerMessageBufferSize];
  for (const int c : touched) {
    const Curve* curve = GetCurve(c);
    if (!curve || curve->point_ids.size() == 2) continue;
    const std::vector<int>& pts = curve->point_ids;
    // A closed curve lists its closing point twice: where that point is the only one listed, the
    // merge moves it and nothing else. Taken for two points apart, it was refused, and so was a
    // union keeping the inner curves where a closed curve of one section met the other's corner.
    const bool closingAlone =
        pts.front() == pts.back() && listed.count(pts.front()) &&
        std::none_of(pts.begin() + 1, pts.end() - 1, [&](int id) { return listed.count(id) != 0; });
    bool broken = false;
    int previous = -1;
    for (int k = 0; k < int(pts.size()) && !closingAlone && !broken; ++k) {
      if (!listed.count(pts[size_t(k)])) continue;
      broken = previous >= 0 && k != previous + 1;
      previous = k;
    }
    if (broken) {
      PrintfToBuffer(text,
                     "This equivalence will make the curve [%d] be overlaped in itself.\n\nSplit this curve or select "
                     "all interior points between selected points.",
                     c);
      return message_handler.Error(text);
    }
  }

  UCS* ucs = GetCurrentUCS();
  double merge[2];
  if (atPosition) {
    ucs->ToGlobal(position, merge);
  } else {
    double sx = 0.0, sy = 0.0;
    for (const int id : ids) {
      const Point* p = GetPoint(id);
      sx += p->x;
      sy += p->y;
    }
    merge[0] = sx / double(ids.size());
    merge[1] = sy / double(ids.size());
    // Far points can overflow the sums (1e308 + 1.5e308) although their mean is in range: the
    // mean is then summed from the shares of the points.
    if (!std::isfinite(sx) || !std::isfinite(sy)) {
      merge[0] = merge[1] = 0.0;
      for (const int id : ids) {
        const Point* p = GetPoint(id);
        merge[0] += p->x / double(ids.size());
        merge[1] += p->y / double(ids.size());
      }
    }
  }
  if (openStep) {
    BeginUndoStep();
    PrintfToBuffer(text, "Equalize %d points", int(ids.size()));
    SetUndoMessage(text);
  }

  std::vector<int> redundant = ids;
  int master = FindPointAt(merge);
  if (master != 0) {
    redundant.erase(std::remove(redundant.begin(), redundant.end(), master), redundant.end());
  } else if (removeMerged) {
    std::sort(redundant.begin(), redundant.end());
    master = redundant.front();
    Point* m = GetPoint(master);
    RecordOldPoint(m, false);
    MovePoint(m, merge[0], merge[1]);
    redundant.erase(redundant.begin());
  } else {
    master = createPointAt(merge);
    SelectPoint(master, true);
    RecordNewPoint(master, false);
  }

  std::vector<int> obsolete;
  // Every occurrence is replaced: the closing id of a closed curve is the point as well.
  for (const int r : redundant) {
    rewriteCurvesThrough(*this, r, master, obsolete);
    if (removeMerged) {
      RecordOldPoint(GetPoint(r), false);
      DeleteEntity<Point>(r);
    }
  }
  if (const int missing = deleteObsolete(*this, obsolete)) return message_handler.InvalidCurveId(missing);

  // Duplicates among the curves through the listed points that remain; each curve once.
  std::vector<int> collected;
  for (const int id : ids)
    if (GetPoint(id))
      for (const int c : GetCurvesUsingPoint(id)) GetCurve(c)->mark = 1;
  for (const int id : ids) {
    if (!GetPoint(id)) continue;
    for (const int c : GetCurvesUsingPoint(id)) {
      Curve* curve = GetCurve(c);
      if (curve->mark != 1) continue;
      curve->mark = 0;
      collected.push_back(c);
    }
  }
  DeleteDuplicateCurvesOf(collected);

  if (report) {
    double local[2];
    ucs->ToLocal(merge, local);
    PrintfToBuffer(text, "%d points are equalized as point [%d] (%.3lf, %.3lf).", int(ids.size()), master, local[0],
                   local[1]);
    message_handler.Print(text, 0);
  }
  return true;
}

bool Section_Modeler::EqualizePointsInTolerance(std::vector<int> ids, double tolerance_, bool atPosition,
                                                const double* position, bool removeMerged, bool report, bool openStep) {
  if (ids.size() < 2) return false;
  bool answer = false;
  if (!preparePointList(*this, ids, true, report, answer)) return answer;
  if (ids.size() < 2) return false;
  if (atPosition && !modeler_finite::Given({position}))
    return message_handler.Error("Cannot equalize points.\n\nThe position is missing.");

  // The listed points by list position, at their current places; a merged-away point leaves
  // the list lazily (alive false).
  const size_t n = ids.size();
  Modeler_Index grid;
  grid.ResetGrid(tolerance_);
  const bool useGrid = grid.GridUsable();
  std::vector<double> xs(n), ys(n);
  std::vector<char> alive(n, 1);
  for (size_t k = 0; k < n; ++k) {
    const Point* p = GetPoint(ids[k]);
    xs[k] = p->x;
    ys[k] = p->y;
    if (useGrid) grid.AddPoint(int(k), xs[k], ys[k]);
  }
  size_t aliveCount = n;
  auto nextAlive = [&](size_t from) {
    while (from < n && !alive[from]) ++from;
    return from;
  };
  // The live list positions closer than the tolerance to position `of` that pass the test,
  // in list order.
  std::vector<int> near;
  std::vector<size_t> found;
  auto neighbours = [&](size_t of, auto accept) {
    near.clear();
    found.clear();
    if (useGrid) {
      grid.CollectNear(xs[of], ys[of], near);
    } else {
      for (size_t k = 0; k < n; ++k) near.push_back(int(k));
    }
    for (const int k : near)
      if (alive[size_t(k)] && accept(size_t(k)) &&
          tolerance_ > math_lib::distance_2d(xs[of], ys[of], xs[size_t(k)], ys[size_t(k)]))
        found.push_back(size_t(k));
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  };

  std::vector<int> stamp(n, -1);
  int round = 0;
  bool merged = false;
  bool stepOpened = false;
  std::vector<size_t> group;
  std::vector<int> groupIds;
  char text[kModelerMessageBufferSize];
  for (size_t i = nextAlive(0); i < n; i = nextAlive(i + 1)) {
    if (nextAlive(i + 1) >= n) break;
    ++round;
    group.assign(1, i);
    stamp[i] = round;
    neighbours(i, [&](size_t k) { return k > i; });
    for (const size_t k : found) {
      group.push_back(k);
      stamp[k] = round;
    }
    if (group.size() < 2) continue;
    // Snowball: whatever lies near a member joins, wherever it stands in the list.
    for (size_t m = 0; m < group.size(); ++m) {
      neighbours(group[m], [&](size_t k) { return stamp[k] != round; });
      for (const size_t k : found) {
        group.push_back(k);
        stamp[k] = round;
      }
    }
    if (openStep && !stepOpened) {
      BeginUndoStep();
      PrintfToBuffer(text, "Equalize %d points in tolerance", int(aliveCount));
      SetUndoMessage(text);
      stepOpened = true;
    }
    groupIds.clear();
    for (const size_t k : group) groupIds.push_back(ids[k]);
    if (equalize(groupIds, atPosition, position, removeMerged, report, false, false)) merged = true;
    // Only members of the group can be gone or moved.
    for (const size_t k : group) {
      const Point* p = GetPoint(ids[k]);
      if (!p) {
        if (useGrid) grid.RemovePoint(int(k), xs[k], ys[k]);
        alive[k] = 0;
        --aliveCount;
      } else if (p->x != xs[k] || p->y != ys[k]) {
        if (useGrid) grid.RemovePoint(int(k), xs[k], ys[k]);
        xs[k] = p->x;
        ys[k] = p->y;
        if (useGrid) grid.AddPoint(int(k), xs[k], ys[k]);
      }
    }
    // The scan goes on with the first id after the seed whose point still exists.
  }
  // A step whose every merge was refused holds nothing: it goes.
  if (stepOpened && !merged) RollBackUndoStep();
  if (!merged && report)
    message_handler.Print("No point exists within the snowball tolerance with other points in the selected group.", 0);
  return true;
}

bool Section_Modeler::DeletePoints(std::vector<int> ids, bool openStep) {
  bool answer = false;
  if (!preparePointList(*this, ids, true, true, answer)) return answer;
  if (ids.empty()) return false;

  char text[kModelerMessageBufferSize];
  if (openStep) {
    BeginUndoStep();
    if (ids.size() == 1)
      SetUndoMessage("Delete 1 point");
    else {
      PrintfToBuffer(text, "Delete %d points", int(ids.size()));
      SetUndoMessage(text);
    }
  }
  std::vector<int> obsolete;
  for (const int id : ids) {
    RecordOldPoint(GetPoint(id), false);
    // [a, x, y, a] less y is [a, x, a], the line [a, x]; less x and y it is no curve.
    rewriteCurvesThrough(*this, id, 0, obsolete);
    DeleteEntity<Point>(id);
  }
  if (const int missing = deleteObsolete(*this, obsolete)) return message_handler.InvalidCurveId(missing);
  if (!obsolete.empty())
    PrintfToBuffer(text, "%d point(s) and %d curve(s) are deleted.", int(ids.size()), int(obsolete.size()));
  else if (ids.size() == 1)
    PrintfToBuffer(text, "1 point is deleted.");
  else
    PrintfToBuffer(text, "%d points are deleted.", int(ids.size()));
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::ReportPoint(int id) {
  const Point* p = GetPoint(id);
  if (!p) return message_handler.InvalidPointId(id);
  const UCS* ucs = GetCurrentUCS();
  const double global[2] = {p->x, p->y};
  double local[2];
  ucs->ToLocal(global, local);
  char text[kModelerMessageBufferSize];
  if (ucs->id == 0)
    PrintfToBuffer(text, "Point [%d] - (%.3lf, %.3lf)", id, global[0], global[1]);
  else
    PrintfToBuffer(text, "Point [%d] - UCS: (%.3lf, %.3lf), GCS: (%.3lf, %.3lf)", id, local[0], local[1], global[0],
                   global[1]);
  message_handler.Print(text, 0);
  for (const auto& entry : sections) {
    const Section* s = entry.second;
    if (!s->properties_valid || s->centroid_point_id != id) continue;
    PrintfToBuffer(text, s->type == 1 ? "* Centroid of plane section [%s]" : "* Centroid of line section [%s]",
                   s->name.c_str());
    message_handler.Print(text, 0);
    break;
  }
  if (last_reported_point_id != 0) {
    if (const Point* q = GetPoint(last_reported_point_id)) {
      const double qGlobal[2] = {q->x, q->y};
      double qLocal[2];
      ucs->ToLocal(qGlobal, qLocal);
      PrintfToBuffer(text, "> Distance from point [%d]: %.3lf (Dx: %.3lf, Dy: %.3lf)", q->id,
                     math_lib::distance_2d(global, qGlobal), local[0] - qLocal[0], local[1] - qLocal[1]);
      message_handler.Print(text, 0);
    } else {
      last_reported_point_id = 0;
    }
  }
  last_reported_point_id = id;
  return true;
}

void Section_Modeler::GetSectionCentroidPointIds(const std::vector<int>& givenIds, std::vector<int>& out) {
  // A copy of the ids: the output, cleared first, may be the list they come in.
  const std::vector<int> sectionIds = givenIds;
  out.clear();
  for (const int id : sectionIds) {
    const Section* s = GetSection(id);
    if (s && s->properties_valid && GetPoint(s->centroid_point_id)) out.push_back(s->centroid_point_id);
  }
  modeler_ids::SortUnique(out);
}

void Section_Modeler::GetCurvePointIds(int curveId, std::vector<int>& out) {
  out.clear();
  if (const Curve* c = GetCurve(curveId)) out = c->point_ids;
  modeler_ids::SortUnique(out);
}

void Section_Modeler::GetClosedLoopPointIds(int loopId, std::vector<int>& out) {
  out.clear();
  if (const Closed_Loop* loop = GetClosedLoop(loopId))
    for (const int signedId : loop->curve_ids)
      if (const Curve* c = GetCurve(std::abs(signedId))) out.insert(out.end(), c->point_ids.begin(), c->point_ids.end());
  modeler_ids::SortUnique(out);
}

void Section_Modeler::GetSectionPointIds(int sectionId, std::vector<int>& out) {
  out.clear();
  if (const Section* s = GetSection(sectionId))
    for (const int id : s->curve_ids)
      if (const Curve* c = GetCurve(id)) out.insert(out.end(), c->point_ids.begin(), c->point_ids.end());
  modeler_ids::SortUnique(out);
}
