// Curve commands: deletion (with the closed loops that chain the curves and the points left
// unused), width and alignment changes, selection by width or alignment, the curve-id lists
// of loops and sections, and the curve report.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// The polyline length of the curve; false, with the id of the first missing point, when a
// point of it does not exist.
bool curveLength(const Section_Modeler& doc, const Curve& curve, double& length, int& missing) {
  // A curve of fewer than two points has no segment, so it comes to length 0 and true without its
  // ids being looked up.
  length = 0.0;
  for (size_t k = 0; k + 1 < curve.point_ids.size(); ++k) {
    const Point* a = doc.GetPoint(curve.point_ids[k]);
    if (!a) {
      missing = curve.point_ids[k];
      return false;
    }
    const Point* b = doc.GetPoint(curve.point_ids[k + 1]);
    if (!b) {
      missing = curve.point_ids[k + 1];
      return false;
    }
    // Straight segments are summed, so (0, 0), (3, 4), (3, 10) gives 5 + 6 = 11; for a round curve
    // this is the length of its chords.
    length += math_lib::distance_2d(a->x, a->y, b->x, b->y);
  }
  return true;
}



}  // namespace

// Works in two halves: everything that can refuse or be cancelled comes first, and recording and
// deleting start only after the question is answered. The list is taken by value because it is
// trimmed on the way. With newUndoStep false no step is opened here, so the caller must already
// have one open for the records.
bool Section_Modeler::DeleteCurves(std::vector<int> ids, bool deletePoints, bool report, bool newUndoStep) {
  for (const int id : ids) {
    const Curve* c = GetCurve(id);
    if (!c) return message_handler.InvalidCurveId(id);
    for (const int p : c->point_ids)
      if (!GetPoint(p)) return message_handler.InvalidPointId(p);
  }
  // The second visit of a curve listed twice would reach a curve already destroyed.
  modeler_ids::KeepFirstOccurrences(ids);
  // Counted after the repeats are gone; otherwise a list 5, 5 would shrink from 2 to 1 and raise
  // the section warning for no reason.
  const size_t before = ids.size();
  DropSectionCurves(ids);
  if (ids.size() != before) message_handler.Warning("Curve belonging to the section will be skipped in this operation.");
  if (ids.empty()) return false;
  // Asked whatever report and newUndoStep say, so a caller that uses this as part of a larger
  // command can still get false from a cancel.
  if (!CheckWholeClosedLoopCurves(ids)) {
    const char* question =
        ids.size() == 1
            ? "Closed loop, which is chained by the selected curve, will be unregistered.\n\nReally delete this curve?"
            : "Closed loop, which is chained by the selected curves, will be unregistered.\n\nReally delete these curves?";
    if (message_handler.Ask(question, 2) == 2) return false;
  }

  char text[kModelerMessageBufferSize];
  if (newUndoStep) {
    BeginUndoStep();
    if (ids.size() == 1)
      SetUndoMessage("Delete 1 curve");
    else {
      PrintfToBuffer(text, "Delete %d curves", int(ids.size()));
      SetUndoMessage(text);
    }
  }
  // Loop ids are gathered here because each curve's own list goes with the curve; the set lets a
  // loop shared by several deleted curves in once.
  std::vector<int> loopIds;
  std::unordered_set<int> seenLoops;
  std::vector<int> pointIds;
  for (const int id : ids) {
    Curve* c = GetCurve(id);
    RecordOldCurve(c, false);
    for (const int loopId : c->closed_loop_ids)
      if (seenLoops.insert(loopId).second) loopIds.push_back(loopId);
    if (deletePoints) pointIds.insert(pointIds.end(), c->point_ids.begin(), c->point_ids.end());
    DeleteEntity<Curve>(id);
  }
  // Run after the curves are gone, so only the surviving members of each loop are still found and
  // updated.
  deleteClosedLoops(loopIds);
  if (deletePoints) {
    modeler_ids::SortUnique(pointIds);
    const std::unordered_map<int, int> centroids = centroidPointSections();
    for (const int p : pointIds) {
      // This test relies on the curves having been deleted above: while they existed, they would
      // count as users of their own points and no point would be freed. Points still used by
      // another curve, or serving as a section's centroid, stay.
      if (centroids.count(p) || !GetCurvesUsingPoint(p).empty()) continue;
      Point* point = GetPoint(p);
      if (!point) continue;
      RecordOldPoint(point, false);
      DeleteEntity<Point>(p);
    }
  }
  if (report) {
    // The count is what was really deleted: for 5, 5, 8 with 8 belonging to a section, it reports
    // 1 curve.
    if (ids.size() == 1)
      PrintfToBuffer(text, "1 curve is deleted.");
    else
      PrintfToBuffer(text, "%d curves are deleted.", int(ids.size()));
    message_handler.Print(text, 0);
  }
  return true;
}

// Opens no undo step of its own, so the caller must have one open. An id with no loop behind it is
// passed over.
void Section_Modeler::deleteClosedLoops(const std::vector<int>& loopIds) {
  for (const int loopId : loopIds) {
    Closed_Loop* loop = GetClosedLoop(loopId);
    if (!loop) continue;
    RecordOldClosedLoop(loop, false);
    // Members are stored with a sign, so the curve id is the absolute value. With a loop 4, -7, 9
    // and curve 7 already deleted, 4 and 9 are recorded and then lose the loop id, while 7 is
    // skipped.
    for (const int signedId : loop->curve_ids) {
      Curve* c = GetCurve(std::abs(signedId));
      if (!c) continue;
      RecordOldCurve(c, false);
      c->closed_loop_ids.erase(std::remove(c->closed_loop_ids.begin(), c->closed_loop_ids.end(), loopId),
                               c->closed_loop_ids.end());
    }
    DeleteEntity<Closed_Loop>(loopId);
  }
}

// alignmentChoice counts from 0 (Center, Left, Right, swap) while curves store 1 to 3. All ids are
// checked and the question is answered before the undo step opens, so a refusal leaves every curve
// as it was.
bool Section_Modeler::ChangeCurveWidth(const std::vector<int>& ids_, bool changeAlignment, int alignmentChoice,
                                       bool changeWidth, double width) {
  if (!changeAlignment && !changeWidth) return false;
  if (changeAlignment && (alignmentChoice < 0 || alignmentChoice > 3))
    return message_handler.Error(
        "Cannot change the alignment of curves.\n\nThe alignment should be Center, Left, Right or Left<->Right.");
  // A curve listed twice is changed once (a swap applied twice would undo itself).
  std::vector<int> ids = ids_;
  modeler_ids::KeepFirstOccurrences(ids);
  char text[kModelerMessageBufferSize];
  if (changeWidth) {
    int shorter = 0;
    for (const int id : ids) {
      const Curve* c = GetCurve(id);
      if (!c) return message_handler.InvalidCurveId(id);
      double length = 0.0;
      int missing = 0;
      if (!curveLength(*this, *c, length, missing)) return message_handler.InvalidPointId(missing);
      // Only a width strictly above the length counts; a width of 5 on a curve of length 5 raises
      // no question.
      if (width > length) ++shorter;
    }
    if (shorter > 0) {
      if (shorter == 1)
        PrintfToBuffer(text, "Width (%.3lf) is greater than the length of 1 curve.\n\nIs it right?", width);
      else
        PrintfToBuffer(text, "Width (%.3lf) is greater than the length of %d curves.\n\nIs it right?", width, shorter);
      if (message_handler.Ask(text, 2) == 2) return false;
    }
  }
  // For a change of alignment alone the block above is skipped, so this pass is the one that
  // checks the ids; the loop that changes the curves relies on it and does not test for null.
  std::vector<int> lineSections;
  for (const int id : ids) {
    const Curve* c = GetCurve(id);
    if (!c) return message_handler.InvalidCurveId(id);
    collectLineSection(*c, lineSections);
  }

  const int n = int(ids.size());
  BeginUndoStep();
  if (n == 1)
    SetUndoMessage("Change width of 1 curve");
  else {
    PrintfToBuffer(text, "Change widths of %d curves", n);
    SetUndoMessage(text);
  }
  for (const int id : ids) {
    Curve* c = GetCurve(id);
    RecordOldCurve(c, false);
    if (changeAlignment) {
      // The swap exchanges Left (2) and Right (3) and leaves a centred curve alone.
      if (alignmentChoice == 3) {
        if (c->alignment == 2)
          c->alignment = 3;
        else if (c->alignment == 3)
          c->alignment = 2;
      } else {
        c->alignment = alignmentChoice + 1;
      }
    }
    if (changeWidth) c->width = width;
  }
  invalidateLineSections(lineSections);

  static const char* const kChoiceNames[4] = {"Center", "Left", "Right", "Left<->Right"};
  // The name is looked up only when the alignment changes, since otherwise alignmentChoice was
  // never range-checked and could index outside the table.
  const char* name = changeAlignment ? kChoiceNames[alignmentChoice] : "";
  if (changeAlignment && changeWidth) {
    if (n == 1)
      PrintfToBuffer(text, "The alignment and width of 1 curve is changed to \"%s\" and %.3lf, respectively.", name,
                     width);
    else
      PrintfToBuffer(text, "The alignments and widths of %d curves are changed to \"%s\" and %.3lf, respectively.", n,
                     name, width);
  } else if (changeAlignment) {
    if (n == 1)
      PrintfToBuffer(text, "The alignment of 1 curve is changed to \"%s\".", name);
    else
      PrintfToBuffer(text, "The alignments of %d curves are changed to \"%s\".", n, name);
  } else {
    if (n == 1)
      PrintfToBuffer(text, "The width of 1 curve is changed to %.3lf.", width);
    else
      PrintfToBuffer(text, "The widths of %d curves are changed to %.3lf.", n, width);
  }
  message_handler.Print(text, 0);
  return true;
}

void Section_Modeler::SelectCurvesByWidth(double width, std::vector<int>& out) {
  out.clear();
  for (const auto& entry : curves)
    if (math_lib::is_zero(entry.second->width - width)) out.push_back(entry.first);
}

void Section_Modeler::SelectCurvesByAlignment(int alignment, std::vector<int>& out) {
  out.clear();
  // The alignment here is the stored value, so Left is 2, not the 1 that ChangeCurveWidth takes.
  // Curves of zero width are left out.
  for (const auto& entry : curves)
    if (!math_lib::is_zero(entry.second->width) && entry.second->alignment == alignment) out.push_back(entry.first);
}

void Section_Modeler::GetClosedLoopCurveIds(int loopId, std::vector<int>& out) {
  out.clear();
  if (const Closed_Loop* loop = GetClosedLoop(loopId)) out = loop->curve_ids;
  // The result is in id order, not in the order of the chain, so it cannot be used to walk the
  // loop. An unknown loop id gives an empty list.
  modeler_ids::SortUnique(out);
}

void Section_Modeler::GetSectionCurveIds(int sectionId, std::vector<int>& out) {
  out.clear();
  if (const Section* s = GetSection(sectionId)) out = s->curve_ids;
  modeler_ids::SortUnique(out);
}

bool Section_Modeler::ReportCurve(int id) {
  const Curve* c = GetCurve(id);
  if (!c) return message_handler.InvalidCurveId(id);
  double length = 0.0;
  int missing = 0;
  if (!curveLength(*this, *c, length, missing)) return message_handler.InvalidPointId(missing);
  static const char* const kAlignmentNames[4] = {"", "CENTER", "LEFT", "RIGHT"};
  // An alignment outside 1 to 3 prints an empty name instead of reading past the table.
  const char* name = c->alignment >= 1 && c->alignment <= 3 ? kAlignmentNames[c->alignment] : "";
  char text[kModelerMessageBufferSize];
  if (c->width > 0.0)
    PrintfToBuffer(text, "Curve [%d] - Approx. length: %.3lf, Width: %.3lf (%s)", id, length, c->width, name);
  else
    PrintfToBuffer(text, "Curve [%d] - Approx. length: %.3lf", id, length);
  message_handler.Print(text, 0);
  // Calling front or back on an empty list is undefined, so a curve without points shows 0 for
  // both ends.
  const int first = c->point_ids.empty() ? 0 : c->point_ids.front();
  const int last = c->point_ids.empty() ? 0 : c->point_ids.back();
  if (c->point_ids.size() == 2)
    PrintfToBuffer(text, "> N(Point): 2 (%d, %d)", first, last);
  else
    PrintfToBuffer(text, "> N(Point): %d (%d, ..., %d)", int(c->point_ids.size()), first, last);
  message_handler.Print(text, 0);
  for (const int loopId : c->closed_loop_ids) {
    const Closed_Loop* loop = GetClosedLoop(loopId);
    if (!loop) continue;
    PrintfToBuffer(text, "> Closed loop [%d]: ", loopId);
    // The line grows in a string because a loop may have more members than the fixed buffer holds;
    // the buffer only formats one piece at a time.
    std::string line = text;
    for (size_t k = 0; k < loop->curve_ids.size(); ++k) {
      const int member = std::abs(loop->curve_ids[k]);
      const bool lastOne = k + 1 == loop->curve_ids.size();
      // The reported curve is set in quotes among its neighbours: for curve 7 in loop 3 with
      // members 4, -7, 9 the line reads "> Closed loop [3]: 4 - '7' - 9".
      if (member == id)
        PrintfToBuffer(text, lastOne ? "'%d'" : "'%d' - ", member);
      else
        PrintfToBuffer(text, lastOne ? "%d" : "%d - ", member);
      line += text;
    }
    message_handler.Print(line, 0);
  }
  return true;
}
