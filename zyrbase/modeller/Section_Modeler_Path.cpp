// Shortest-path lines: a two-point line from one base point to the nearest point (the foot
// point) of each listed curve, with the foot point inserted into the curve or splitting it
// there; one journal step for the whole list.
#include <algorithm>
#include <memory>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_CountText.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Modeler_IdChecks.h"
#include "zyrbase/modeller/Modeler_OnSegment.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// Distance tests of the segment choice and of the foot point's position: a point from which
// a segment's ends are seen in nearly opposite directions lies on it.
constexpr double kOnSegmentCosine = 0.1;

struct XY {
  double x;
  double y;
};

// The foot of the base point on the segment a-b: its projection when that lies on the
// segment, else the nearer end (b on a tie). Only a segment of no length has no projection:
// the zero test on the square of the length also took every segment shorter than 1e-3 (chords
// of small circles in a model in metres) to its nearer end.
XY footPoint(const XY& a, const XY& b, const XY& base) {
  const double s = -((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
  const bool bNearer =
      math_lib::distance_2d(b.x, b.y, base.x, base.y) <= math_lib::distance_2d(a.x, a.y, base.x, base.y);
  const XY nearer = bNearer ? b : a;
  if (math_lib::is_zero(math_lib::distance_2d(a.x, a.y, b.x, b.y))) return nearer;
  const double t = ((base.x - a.x) * (a.x - b.x) + (base.y - a.y) * (a.y - b.y)) / s;
  // A projection within the slack past an end is that end: the slack runs 1e-6 of the length
  // beyond it (0.01 past a segment 1e4 long), and the line ended there, off the curve.
  if (t > -1e-6 && t < 1.000001) {
    const double c = std::clamp(t, 0.0, 1.0);
    return {a.x + c * (b.x - a.x), a.y + c * (b.y - a.y)};
  }
  return nearer;
}

}  // namespace

bool Section_Modeler::CreateShortestPathLines(const std::vector<int>& curveIds_, const double* basePoint, bool split,
                                              int alignment, double width) {
  // A copy of the list: it may be one the document keeps, such as the curves through a point
  // (GetCurvesUsingPoint), which grows when a new line ends there.
  const std::vector<int> curveIds = curveIds_;
  if (!modeler_finite::Given({basePoint}))
    return message_handler.Error("Cannot create the shortest path line.\n\nA position is missing.");
  bool answer = false;
  if (!modeler_ids::CurvesAndPointsExist(*this, curveIds, answer)) return answer;
  BeginUndoStep();
  char text[kModelerMessageBufferSize];
  SetUndoMessage(modeler_text::Counted(text, int(curveIds.size()), "Create the shortest path line to 1 curve",
                                       "Create the shortest path lines to %d curves"));
  ClearCurveSelection();
  ClearPointSelection();

  double g[2];
  GetCurrentUCS()->ToGlobal(basePoint, g);
  const XY base{g[0], g[1]};
  int baseId = FindPointAt(g);
  if (baseId == 0) {
    baseId = createPointAt(g);
    SelectPoint(baseId, false);
    RecordNewPoint(baseId, false);
    PrintfToBuffer(text, "Base point [%d] is created as a new point at (%.3lf, %.3lf).", baseId, basePoint[0],
                   basePoint[1]);
    message_handler.Print(text, 0);
  }

  std::vector<XY> pts;
  for (const int id : curveIds) {
    Curve* curve = GetCurve(id);
    RecordOldCurve(curve, false);
    pts.clear();
    for (const int p : curve->point_ids) {
      const Point* point = GetPoint(p);
      pts.push_back({point->x, point->y});
    }
    double length = 0.0;
    for (size_t k = 0; k + 1 < pts.size(); ++k)
      length += math_lib::distance_2d(pts[k].x, pts[k].y, pts[k + 1].x, pts[k + 1].y);

    // The segment through the base point, else the first nearest one.
    size_t chosen = pts.size();
    double nearest = 1e35;
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
      const double a[2] = {pts[k].x, pts[k].y}, b[2] = {pts[k + 1].x, pts[k + 1].y};
      if (modeler_segment::Holds(a, b, g, tolerance, kOnSegmentCosine)) {
        chosen = k;
        break;
      }
      const double d = math_lib::distance_segment_point_2d(a, b, g);
      if (d < nearest) {
        nearest = d;
        chosen = k;
      }
    }
    if (chosen == pts.size()) continue;

    const XY foot = footPoint(pts[chosen], pts[chosen + 1], base);
    const double f[2] = {foot.x, foot.y};
    int footId = FindPointAt(f);
    if (footId == 0) {
      footId = createPointAt(f);
      SelectPoint(footId, false);
      RecordNewPoint(footId, false);
    }
    // A base point on the curve is its own foot point: no line, but the curve still gains it.
    if (footId != baseId) {
      std::unique_ptr<Curve> line = newCommandCurve(alignment, width);
      line->point_ids = {baseId, footId};
      const int lineId = AdoptEntity(std::move(line))->id;
      SelectCurve(lineId, false);
      RecordNewCurve(lineId, false);
      PrintfToBuffer(text, "New curve (line) [%d] is created by connecting points [%d] and [%d].", lineId, baseId,
                     footId);
      message_handler.Print(text, 0);
    }

    // The foot point's relative position, on the first segment that holds it.
    std::vector<double> positions;
    double run = 0.0;
    for (size_t k = 0; k + 1 < pts.size() && length > 0.0; ++k) {
      const XY& p = pts[k];
      const XY& q = pts[k + 1];
      const double a[2] = {p.x, p.y}, b[2] = {q.x, q.y};
      if (!modeler_segment::Holds(a, b, f, tolerance, kOnSegmentCosine)) {
        run += math_lib::distance_2d(p.x, p.y, q.x, q.y);
        continue;
      }
      const double fromP = math_lib::distance_2d(p.x, p.y, foot.x, foot.y);
      const double xi = (run + fromP) / length;
      const bool inside = math_lib::is_not_zero(xi) && math_lib::is_not_zero(1.0 - xi);
      // Inserting needs a point that is not a vertex already.
      const bool apart = fromP > tolerance && math_lib::distance_2d(q.x, q.y, foot.x, foot.y) > tolerance;
      if (inside && (split || apart)) positions.push_back(xi);
      break;
    }
    if (positions.empty()) continue;
    if (split)
      SplitCurve(curve, positions, true);
    else
      InsertPointsIntoCurve(curve, positions);
  }
  return true;
}
