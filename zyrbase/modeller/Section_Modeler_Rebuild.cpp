// The last stage of the section Booleans: the surviving free curves are tidied (coincident
// points merged, straight pieces in line joined) and built into one plane section, island by
// island, that takes the given id. Runs inside the calling operation's undo step.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_CurveGraph.h"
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
  // The end of a two-point partner away from the joint a1.
  const auto farEnd = [](const Curve* partner, int a1) {
    return partner->point_ids[0] == a1 ? partner->point_ids[1] : partner->point_ids[0];
  };
  // The piece that `a` is joined with through its point `end` (1 its second, 0 its first), or
  // none.
  const auto partnerOf = [&](const Curve* a, int end) -> Curve* {
    if (!a || a->mark == 0 || a->point_ids.size() != 2) return nullptr;
    const int a1 = a->point_ids[end];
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
    if (users != 1 || !partner || partner->point_ids.size() != 2) return nullptr;
    // A registered closed loop names its curves: joining would delete one it still names.
    if (!a->closed_loop_ids.empty() || !partner->closed_loop_ids.empty()) return nullptr;
    const Point* p0 = GetPoint(a->point_ids[1 - end]);
    const Point* p1 = GetPoint(a1);
    const int far = farEnd(partner, a1);
    const Point* pf = GetPoint(far);
    if (!p0 || !p1 || !pf || far == a->point_ids[1 - end]) return nullptr;
    if (!math_lib::is_in_line_2d(p0->x, p0->y, pf->x, pf->y, p1->x, p1->y, 1e-6)) return nullptr;
    // The in-line test bounds the angle only: beside a long piece a point off the joined line
    // by many tolerances still passes it, and joining would cut away the area between.
    const double xy0[2] = {p0->x, p0->y}, xyf[2] = {pf->x, pf->y}, xy1[2] = {p1->x, p1->y};
    if (!(math_lib::distance_line_point_2d(xy0, xyf, xy1) < tolerance)) return nullptr;
    return partner;
  };
  // The points of the pieces by x. The split cuts a side where a vertex of the other section
  // passes the in-line test on it, even a vertex many tolerances off; the cut keeps that vertex
  // clear of the side's two pieces, but joined again, the side has it on its line and the
  // plane-section check refuses the curves (an intersection keeping both, with the vertex
  // 0.014 off the side and a tolerance of 0.001). A join is given up for a point that the
  // check finds on the joined line and that no join takes away.
  struct Spot {
    double x, y;
    int id;
  };
  std::vector<Spot> spots;
  for (const int id : curve_ids)
    if (const Curve* c = GetCurve(id))
      for (const int pid : c->point_ids)
        if (const Point* p = GetPoint(pid)) spots.push_back({p->x, p->y, pid});
  std::sort(spots.begin(), spots.end(), [](const Spot& l, const Spot& r) { return l.id < r.id; });
  spots.erase(std::unique(spots.begin(), spots.end(), [](const Spot& l, const Spot& r) { return l.id == r.id; }),
              spots.end());
  std::sort(spots.begin(), spots.end(), [](const Spot& l, const Spot& r) { return l.x < r.x; });
  std::unordered_set<int> joinedAway;
  // Joins through second points first, then through first points: two pieces that both start
  // at the joint (a shared side dropped between two outlines drawn opposite ways leaves the
  // sides beside it so) are joined too, and the pieces that one of them ends at go as before.
  int pass = 1;
  const auto joinable = [&](int point) {
    for (const int cid : GetCurvesUsingPoint(point)) {
      const Curve* c = GetCurve(cid);
      if (!c || !given.count(cid) || c->point_ids.size() != 2) continue;
      for (int end = 1; end >= 2 - pass; --end)
        if (c->point_ids[end] == point && partnerOf(c, end)) return true;
    }
    return false;
  };
  const auto keptOnLine = [&](const Point* p0, const Point* pf, int a1) {
    // A point the in-line test passes lies within 3.6e-4 of the segment's length from it.
    const double reach = 1e-3 * math_lib::distance_2d(p0->x, p0->y, pf->x, pf->y);
    const double ylo = std::min(p0->y, pf->y) - reach, yhi = std::max(p0->y, pf->y) + reach;
    const double xhi = std::max(p0->x, pf->x) + reach;
    auto it = std::lower_bound(spots.begin(), spots.end(), std::min(p0->x, pf->x) - reach,
                               [](const Spot& s, double x) { return s.x < x; });
    for (; it != spots.end() && !(it->x > xhi); ++it) {
      if (it->id == p0->id || it->id == pf->id || it->id == a1 || joinedAway.count(it->id)) continue;
      if (it->y < ylo || it->y > yhi) continue;
      if (!math_lib::is_in_line_2d(p0->x, p0->y, pf->x, pf->y, it->x, it->y, 1e-6)) continue;
      if (!joinable(it->id)) return true;
    }
    return false;
  };
  std::vector<int> obsolete_point_id_list;
  for (; pass <= 2; ++pass) {
    const int end = pass == 1 ? 1 : 0;
    for (size_t k = 0; k < curve_ids.size(); ++k) {
      Curve* a = GetCurve(curve_ids[k]);
      Curve* partner = partnerOf(a, end);
      if (!partner) continue;
      const int a1 = a->point_ids[end];
      const int far = farEnd(partner, a1);
      if (keptOnLine(GetPoint(a->point_ids[1 - end]), GetPoint(far), a1)) continue;
      RecordOldCurve(a, false);
      SetCurvePointIds(a, end == 1 ? std::vector<int>{a->point_ids[0], far} : std::vector<int>{far, a->point_ids[1]});
      partner->mark = 0;
      obsolete_point_id_list.push_back(a1);
      joinedAway.insert(a1);
      --k;  // the grown piece is visited again
    }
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
  // A joint can be the centroid point of another section, which a cut took at its place: it stays
  // as that section's centroid.
  const std::unordered_map<int, int> centroids = centroidPointSections();
  for (const int id : obsolete_point_id_list) {
    Point* p = GetPoint(id);
    if (!p || !GetCurvesUsingPoint(id).empty() || centroids.count(id)) continue;
    RecordOldPoint(p, false);
    DeleteEntity<Point>(id);
  }

  // A straight piece no longer than twice the tolerance cannot bound a plane section: the
  // construction refuses it as too short. The split leaves one where two cuts on a side lie
  // between one and two tolerances apart, as where a tip of the other section pokes across the
  // side (a tip 0.004 out of a square of side 100, tolerance 0.001: the cuts lie 0.0018 apart).
  // Its two ends become one point half-way between. Two straight pieces that then run from it
  // to a point no other curve uses are the two sides of a tip narrower than the tolerance: they
  // enclose nothing and both go, with the tip. Where the two pieces would meet a point that
  // other curves use, which of them bounds the result depends on the operation, and the piece
  // is left as it is. Each point moves once at most, by less than the tolerance; only ends that
  // no curve outside the list uses are merged. Curves that hold such a piece were refused by
  // the construction, so curves it took before are built as before. Curves that end an odd
  // number of times at a point close no loops there: a piece is misjudged, and they are left
  // for the construction to refuse.
  const bool closed = modeler_pieces::AllEven(modeler_pieces::EndCounts(*this, curve_ids));
  std::unordered_set<int> moved;
  const auto lengthOf = [&](const Curve* c) {
    const Point* p = GetPoint(c->point_ids[0]);
    const Point* q = GetPoint(c->point_ids[1]);
    return p && q ? math_lib::distance_2d(p->x, p->y, q->x, q->y) : 0.0;
  };
  // The straight pieces from the point other than `piece`, by their far end; false where a
  // curve outside the list uses the point, or one runs through the piece's other end too.
  const auto piecesFrom = [&](const Curve* piece, int pid, std::map<int, std::vector<Curve*>>& byFarEnd) {
    if (moved.count(pid)) return false;
    const int other = pid == piece->point_ids[0] ? piece->point_ids[1] : piece->point_ids[0];
    for (const int cid : GetCurvesUsingPoint(pid)) {
      Curve* c = GetCurve(cid);
      if (!c || !given.count(cid)) return false;
      if (c == piece) continue;
      if (std::find(c->point_ids.begin(), c->point_ids.end(), other) != c->point_ids.end()) return false;
      if (c->point_ids.size() == 2) byFarEnd[farEnd(c, pid)].push_back(c);
    }
    return true;
  };
  const auto deleteCurve = [&](Curve* c) {
    RecordOldCurve(c, false);
    DeleteEntity<Curve>(c->id);
  };
  const auto deletePoint = [&](int pid) {
    RecordOldPoint(GetPoint(pid), false);
    DeleteEntity<Point>(pid);
  };
  for (const int id : closed ? curve_ids : std::vector<int>()) {
    Curve* piece = GetCurve(id);
    if (!piece || piece->point_ids.size() != 2 || piece->point_ids[0] == piece->point_ids[1]) continue;
    if (!modeler_pieces::TooShortToBuild(lengthOf(piece), tolerance)) continue;
    const int keep = piece->point_ids[0], drop = piece->point_ids[1];
    Point* kept = GetPoint(keep);
    const Point* dropped = GetPoint(drop);
    std::map<int, std::vector<Curve*>> fromKeep, fromDrop;
    if (!kept || !dropped || !piecesFrom(piece, keep, fromKeep) || !piecesFrom(piece, drop, fromDrop)) continue;
    // The tips the merge closes: a far end of one piece from each end, used by nothing else.
    std::vector<std::pair<int, std::array<Curve*, 2>>> tips;
    bool plain = true;
    for (const auto& [far, pieces] : fromKeep) {
      const auto it = fromDrop.find(far);
      if (pieces.size() != 1 || (it != fromDrop.end() && it->second.size() != 1)) plain = false;
      if (it == fromDrop.end()) continue;
      if (GetCurvesUsingPoint(far).size() != 2) plain = false;
      tips.push_back({far, {pieces[0], it->second[0]}});
    }
    for (const auto& entry : fromDrop) plain = plain && entry.second.size() == 1;
    if (!plain) continue;
    RecordOldPoint(kept, false);
    MovePoint(kept, 0.5 * (kept->x + dropped->x), 0.5 * (kept->y + dropped->y));
    deleteCurve(piece);
    for (const int cid : std::vector<int>(GetCurvesUsingPoint(drop))) {
      Curve* c = GetCurve(cid);
      RecordOldCurve(c, false);
      std::vector<int> ids = c->point_ids;
      std::replace(ids.begin(), ids.end(), drop, keep);
      SetCurvePointIds(c, std::move(ids));
    }
    deletePoint(drop);
    moved.insert(keep);
    for (const auto& [far, sides] : tips) {
      deleteCurve(sides[0]);
      deleteCurve(sides[1]);
      deletePoint(far);
    }
    if (GetCurvesUsingPoint(keep).empty()) deletePoint(keep);
  }
  curve_ids.erase(std::remove_if(curve_ids.begin(), curve_ids.end(), [&](int id) { return !GetCurve(id); }),
                  curve_ids.end());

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
