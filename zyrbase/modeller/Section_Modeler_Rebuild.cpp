// The last stage of the section Booleans: the surviving free curves are tidied (coincident
// points merged, straight pieces in line joined) and built into one plane section, island by
// island, that takes the given id. Runs inside the calling operation's undo step.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

const char* const kIslandQuestion =
    "Boolean operation results in the plane section composed of %d island domains.\n\nIs it your intended result?";

}  // namespace

bool Section_Modeler::RebuildBooleanSection(int section_id, std::string name, std::vector<int> curve_ids,
                                            bool has_location, double location, const int* color) {
  // 1. The points of the curves.
  std::vector<int> point_id_list;
  for (const int id : curve_ids) {
    Curve* c = GetCurve(id);
    if (!c) return message_handler.InvalidCurveId(id);
    c->mark = 1;
    point_id_list.insert(point_id_list.end(), c->point_ids.begin(), c->point_ids.end());
  }
  modeler_ids::SortUnique(point_id_list);

  // 2. Points closer than the tolerance become one.
  const double origin[2] = {0.0, 0.0};
  EqualizePointsInTolerance(point_id_list, tolerance, false, origin, true, false, false);

  // 3. Two straight pieces meeting in line at a point that nothing else uses become one.
  const std::unordered_set<int> given(curve_ids.begin(), curve_ids.end());
  std::vector<int> obsolete_point_id_list;
  for (size_t k = 0; k < curve_ids.size(); ++k) {
    Curve* a = GetCurve(curve_ids[k]);
    if (!a || a->mark == 0 || a->point_ids.size() != 2) continue;
    const int a1 = a->point_ids[1];
    // The partner is the one other live curve through a1; a curve outside the list through
    // it, or a second partner, keeps a1 where it is.
    Curve* partner = nullptr;
    int users = 0;
    for (const int cid : GetCurvesUsingPoint(a1)) {
      if (cid == a->id) continue;
      Curve* c = GetCurve(cid);
      if (!c) continue;
      if (given.count(cid) && c->mark == 0) continue;  // joined away already
      ++users;
      partner = given.count(cid) ? c : nullptr;
    }
    if (users != 1 || !partner || partner->point_ids.size() != 2) continue;
    // A registered closed loop names its curves: joining would delete one it still names.
    if (!a->closed_loop_ids.empty() || !partner->closed_loop_ids.empty()) continue;
    const Point* p0 = GetPoint(a->point_ids[0]);
    const Point* p1 = GetPoint(a1);
    const int far = partner->point_ids[0] == a1 ? partner->point_ids[1] : partner->point_ids[0];
    const Point* pf = GetPoint(far);
    if (!p0 || !p1 || !pf || far == a->point_ids[0]) continue;
    if (!math_lib::is_in_line_2d(p0->x, p0->y, pf->x, pf->y, p1->x, p1->y, 1e-6)) continue;
    // The in-line test bounds the angle only: beside a long piece a point off the joined line
    // by many tolerances still passes it, and joining would cut away the area between.
    const double xy0[2] = {p0->x, p0->y}, xyf[2] = {pf->x, pf->y}, xy1[2] = {p1->x, p1->y};
    if (!(math_lib::distance_line_point_2d(xy0, xyf, xy1) < tolerance)) continue;
    RecordOldCurve(a, false);
    SetCurvePointIds(a, {a->point_ids[0], far});
    partner->mark = 0;
    obsolete_point_id_list.push_back(a1);
    --k;  // the grown piece is visited again
  }

  // 5, 4. The joined-away curves and their middle points leave the model (curves first, so no
  // curve is left pointing at a deleted point).
  std::vector<int> kept;
  for (const int id : curve_ids) {
    Curve* c = GetCurve(id);
    if (!c) continue;
    if (c->mark == 0) {
      RecordOldCurve(c, false);
      DeleteEntity<Curve>(id);
    } else {
      kept.push_back(id);
    }
  }
  curve_ids = std::move(kept);
  modeler_ids::SortUnique(obsolete_point_id_list);
  for (const int id : obsolete_point_id_list) {
    Point* p = GetPoint(id);
    if (!p || !GetCurvesUsingPoint(id).empty()) continue;
    RecordOldPoint(p, false);
    DeleteEntity<Point>(id);
  }

  // 6 - 8. Islands, the question about several, the merge into the first.
  const int master_id = buildIslands(name, curve_ids, has_location, location, color, kIslandQuestion);
  if (master_id == 0) return false;

  // 9. The result takes the given id.
  std::unique_ptr<Section> master = DetachEntity<Section>(master_id);
  master->id = section_id;
  Section* result = AdoptEntity(std::move(master));
  if (!result) {  // the id is taken: the caller has not removed its operand
    message_handler.InvalidSectionId(section_id);
    return false;
  }
  RecordNewSection(section_id, false);

  // 10. The curves belong to it.
  for (const int cid : result->curve_ids) {
    Curve* c = GetCurve(cid);
    if (!c) return message_handler.InvalidCurveId(cid);
    RecordOldCurve(c, false);
    c->section_id = section_id;
  }
  return true;
}
