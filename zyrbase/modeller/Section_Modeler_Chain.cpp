// Operations that the point, curve and section commands share: chaining curves, deleting
// duplicate curves, separating shared points, filtering selections, the whole-loop checks,
// name keys and the invalidation of section properties. Two curves touch only where they
// share a point id; only the duplicate test compares coordinates.
//
// Each works in time near-linear in what it touches: chaining reads a map from end points to
// list positions, the duplicate search looks for candidates through cells of end points, and
// the point questions read the document's point-to-curves index.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_Index.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

int firstPointOf(const Curve* c) { return c->point_ids.empty() ? 0 : c->point_ids.front(); }
int lastPointOf(const Curve* c) { return c->point_ids.empty() ? 0 : c->point_ids.back(); }
// Point ids are positive; 0 (no point) never joins two curves.
bool joins(int a, int b) { return a != 0 && a == b; }

// What the chaining knows of one end point: up to two distinct curves that end there (enough
// to tell whether a curve other than a given one does), the list positions of the curves that
// end there in ascending order (two kept inline, as nearly every point has at most two), and
// a cursor past the positions already chained.
struct EndPoint {
  int owner1 = 0;
  int owner2 = 0;
  int count = 0;
  int inline_positions[2] = {0, 0};
  std::vector<int> more;
  int cursor = 0;

  void add(int curve, int position) {
    if (owner1 == 0)
      owner1 = curve;
    else if (curve != owner1 && owner2 == 0)
      owner2 = curve;
    if (count < 2)
      inline_positions[count] = position;
    else
      more.push_back(position);
    ++count;
  }
  bool hasOwnerOtherThan(int curve) const { return (owner1 != 0 && owner1 != curve) || owner2 != 0; }
  int position(int k) const { return k < 2 ? inline_positions[k] : more[size_t(k - 2)]; }
};

// The half-length point of a curve: the point halfway along its polyline, found by walking
// the segments. false when one of its points does not exist.
bool halfLengthPoint(const Section_Modeler& doc, const Curve& c, double tol, double out[2]) {
  std::vector<const Point*> pts;
  pts.reserve(c.point_ids.size());
  for (const int id : c.point_ids) {
    const Point* p = doc.GetPoint(id);
    if (!p) return false;
    pts.push_back(p);
  }
  double h = 0.0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) h += math_lib::distance_2d(pts[i]->x, pts[i]->y, pts[i + 1]->x, pts[i + 1]->y);
  h *= 0.5;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Point* a = pts[i];
    const Point* b = pts[i + 1];
    const double s = math_lib::distance_2d(a->x, a->y, b->x, b->y);
    if (s > h || std::fabs(s - h) < tol) {
      // A segment of no length holds the point at its start.
      const double r = s > 0.0 ? h / s : 0.0;
      out[0] = a->x + r * (b->x - a->x);
      out[1] = a->y + r * (b->y - a->y);
      return true;
    }
    h -= s;
  }
  out[0] = pts.back()->x;
  out[1] = pts.back()->y;
  return true;
}

// The duplicate search shared by DeleteDuplicateCurves and DeleteDuplicateCurvesOf. The pool
// holds the curves in walk order; each eligible curve in turn is the kept curve A and marks
// the later or earlier eligible curves that duplicate it. Only curves of A's point count whose
// first point lies near one of A's ends can match, so candidates come from a grid of first
// points; curves with a missing end are marked obsolete by the first A of their count, as
// comparing them would do.
template <class Eligible, class Mark>
void markDuplicates(const Section_Modeler& doc, const std::vector<Curve*>& pool, Eligible eligible, Mark mark) {
  const double tol = doc.tolerance;
  Modeler_Index grid;
  grid.ResetGrid(tol);
  std::unordered_map<size_t, std::vector<int>> brokenByCount;
  for (size_t rank = 0; rank < pool.size(); ++rank) {
    const Curve* c = pool[rank];
    if (c->point_ids.empty()) continue;
    const Point* f = doc.GetPoint(c->point_ids.front());
    const Point* l = doc.GetPoint(c->point_ids.back());
    if (!f || !l)
      brokenByCount[c->point_ids.size()].push_back(int(rank));
    else
      grid.AddPoint(int(rank), f->x, f->y);
  }

  std::vector<int> candidates;
  for (size_t aRank = 0; aRank < pool.size(); ++aRank) {
    Curve* a = pool[aRank];
    if (!eligible(a)) continue;
    const Point* af = a->point_ids.size() >= 2 ? doc.GetPoint(a->point_ids.front()) : nullptr;
    const Point* al = a->point_ids.size() >= 2 ? doc.GetPoint(a->point_ids.back()) : nullptr;
    if (!af || !al) {
      mark(a);
      continue;
    }
    const size_t count = a->point_ids.size();
    candidates.clear();
    if (grid.GridUsable()) {
      grid.CollectNear(af->x, af->y, candidates);
      grid.CollectNear(al->x, al->y, candidates);
    } else if (tol > 0.0) {
      // A tolerance too large for cells: every curve is a candidate.
      for (size_t r = 0; r < pool.size(); ++r) candidates.push_back(int(r));
    }
    const auto broken = brokenByCount.find(count);
    if (broken != brokenByCount.end()) candidates.insert(candidates.end(), broken->second.begin(), broken->second.end());
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    bool haveHalfA = false;
    double halfA[2] = {0.0, 0.0};
    for (const int bRank : candidates) {
      Curve* b = pool[size_t(bRank)];
      if (b == a || b->id == a->id || !eligible(b) || b->point_ids.size() != count) continue;
      const Point* bf = doc.GetPoint(b->point_ids.front());
      const Point* bl = doc.GetPoint(b->point_ids.back());
      if (!bf || !bl) {
        mark(b);
        continue;
      }
      const bool same = math_lib::distance_2d(af->x, af->y, bf->x, bf->y) < tol &&
                        math_lib::distance_2d(al->x, al->y, bl->x, bl->y) < tol;
      const bool opposite = math_lib::distance_2d(af->x, af->y, bl->x, bl->y) < tol &&
                            math_lib::distance_2d(al->x, al->y, bf->x, bf->y) < tol;
      if (!same && !opposite) continue;
      if (count == 2) {
        mark(b);
        continue;
      }
      if (!haveHalfA) {
        if (!halfLengthPoint(doc, *a, tol, halfA)) {
          mark(a);
          continue;
        }
        haveHalfA = true;
      }
      double halfB[2];
      if (!halfLengthPoint(doc, *b, tol, halfB)) {
        mark(b);
        continue;
      }
      if (math_lib::distance_2d(halfA, halfB) < tol) mark(b);
    }
  }
}

void printDeletedCount(Section_Modeler& doc, int n) {
  if (n == 0) return;
  char text[kModelerMessageBufferSize];
  if (n == 1)
    PrintfToBuffer(text, "1 duplicate curve is deleted.");
  else
    PrintfToBuffer(text, "%d duplicate curves are deleted.", n);
  doc.message_handler.Print(text, 0);
}

// Removes, in order, the ids that meet the test.
template <class Test>
void dropIf(std::vector<int>& ids, Test test) {
  ids.erase(std::remove_if(ids.begin(), ids.end(), test), ids.end());
}

}  // namespace

void Section_Modeler::ChainCurves(const std::vector<int>& curve_ids, std::vector<int>& chain, std::vector<int>& rest) {
  // The outputs are cleared first: a list that is one of them (a rest chained into itself) is
  // read from a copy.
  if (&curve_ids == &chain || &curve_ids == &rest) {
    const std::vector<int> copy = curve_ids;
    ChainCurves(copy, chain, rest);
    return;
  }
  chain.clear();
  rest.clear();
  if (curve_ids.empty()) return;
  std::vector<const Curve*> list;
  list.reserve(curve_ids.size());
  for (const int id : curve_ids) {
    const Curve* c = GetCurve(id);
    if (!c) return;
    list.push_back(c);
  }
  if (list.size() == 1) {
    chain.push_back(curve_ids[0]);
    return;
  }
  if (list.size() == 2) {
    const int a = curve_ids[0], b = curve_ids[1];
    const int af = firstPointOf(list[0]), al = lastPointOf(list[0]);
    const int bf = firstPointOf(list[1]), bl = lastPointOf(list[1]);
    if (joins(al, bf))
      chain = {a, b};
    else if (joins(af, bl))
      chain = {b, a};
    else if (joins(af, bf))
      chain = {-a, b};
    else if (joins(al, bl))
      chain = {a, -b};
    else {
      chain = {a};
      rest = {b};
    }
    return;
  }

  // Ends of the listed curves: which curves end at a point, and at which list positions.
  // A curve listed twice is one curve: every position refers to the first position of its id.
  const size_t n = list.size();
  std::vector<int> firsts(n), lasts(n), canonical(n);
  std::unordered_map<int, EndPoint> ends;
  ends.reserve(2 * n);
  {
    std::unordered_map<int, int> firstPosition;
    firstPosition.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      canonical[i] = firstPosition.emplace(curve_ids[i], int(i)).first->second;
      const int f = firsts[i] = firstPointOf(list[i]);
      const int l = lasts[i] = lastPointOf(list[i]);
      if (f != 0) ends[f].add(curve_ids[i], int(i));
      if (l != 0 && l != f) ends[l].add(curve_ids[i], int(i));
    }
  }
  auto endIsFree = [&](int point, int curve) {
    if (point == 0) return true;
    const auto it = ends.find(point);
    return it == ends.end() || !it->second.hasOwnerOtherThan(curve);
  };

  // Start: a curve with a free first point forwards, else one with a free last point
  // reversed, else (every end shared, as in a ring) the first listed curve forwards.
  size_t startAt = n;
  bool reversed = false;
  for (size_t i = 0; i < n && startAt == n; ++i)
    if (endIsFree(firsts[i], curve_ids[i])) startAt = i;
  if (startAt == n) {
    for (size_t i = 0; i < n && startAt == n; ++i)
      if (endIsFree(lasts[i], curve_ids[i])) {
        startAt = i;
        reversed = true;
      }
  }
  if (startAt == n) startAt = 0;

  std::deque<int> travel;
  std::vector<char> chained(n, 0);  // by canonical position
  auto isChained = [&](size_t position) { return chained[size_t(canonical[position])] != 0; };
  int startPoint = reversed ? lasts[startAt] : firsts[startAt];
  int endPoint = reversed ? firsts[startAt] : lasts[startAt];
  travel.push_back(reversed ? -curve_ids[startAt] : curve_ids[startAt]);
  chained[size_t(canonical[startAt])] = 1;

  // Growth: each time the first listed curve not yet chained that attaches at either end of
  // the chain, by the first rule that holds. Cursors skip positions already chained; they
  // only move forward, since a chained curve stays chained.
  auto firstOpenAt = [&](int point) -> int {
    if (point == 0) return INT_MAX;
    const auto it = ends.find(point);
    if (it == ends.end()) return INT_MAX;
    EndPoint& end = it->second;
    while (end.cursor < end.count && isChained(size_t(end.position(end.cursor)))) ++end.cursor;
    return end.cursor < end.count ? end.position(end.cursor) : INT_MAX;
  };
  for (;;) {
    const int next = std::min(firstOpenAt(startPoint), firstOpenAt(endPoint));
    if (next == INT_MAX) break;
    const size_t at = size_t(next);
    const int id = curve_ids[at];
    const int f = firsts[at], l = lasts[at];
    if (joins(endPoint, f)) {
      travel.push_back(id);
      endPoint = l;
    } else if (joins(startPoint, l)) {
      travel.push_front(id);
      startPoint = f;
    } else if (joins(startPoint, f)) {
      travel.push_front(-id);
      startPoint = l;
    } else {
      travel.push_back(-id);
      endPoint = f;
    }
    chained[size_t(canonical[at])] = 1;
  }
  chain.assign(travel.begin(), travel.end());
  for (size_t i = 0; i < n; ++i)
    if (!isChained(i)) rest.push_back(curve_ids[i]);
}

void Section_Modeler::DeleteDuplicateCurves() {
  std::vector<Curve*> pool;
  pool.reserve(curves.size());
  for (const auto& entry : curves) pool.push_back(entry.second);
  std::unordered_set<int> obsolete;
  std::vector<int> order;
  markDuplicates(
      *this, pool, [&](const Curve* c) { return c->section_id == 0 && !obsolete.count(c->id); },
      [&](const Curve* c) {
        // A curve of a registered closed loop stays: the loop would name a deleted curve.
        if (!c->closed_loop_ids.empty()) return;
        if (obsolete.insert(c->id).second) order.push_back(c->id);
      });
  int n = 0;
  for (const int id : order) {
    Curve* c = GetCurve(id);
    if (!c) continue;
    RecordOldCurve(c, false);
    DeleteEntity<Curve>(id);
    ++n;
  }
  printDeletedCount(*this, n);
}

void Section_Modeler::DeleteDuplicateCurvesOf(const std::vector<int>& curve_ids_) {
  // A copy of the list: it may be one the document keeps, such as the curves through a point
  // (GetCurvesUsingPoint), which the deletions below change.
  const std::vector<int> curve_ids = curve_ids_;
  std::vector<Curve*> pool;
  std::unordered_set<int> listed;
  for (const int id : curve_ids) {
    Curve* c = GetCurve(id);
    if (!c) continue;
    c->mark = 1;
    // A curve listed twice is walked once: a second visit would find nothing new.
    if (listed.insert(id).second) pool.push_back(c);
  }
  markDuplicates(
      *this, pool, [](const Curve* c) { return c->mark != 0 && c->section_id == 0; },
      [](Curve* c) {
        if (c->closed_loop_ids.empty()) c->mark = 0;
      });
  int n = 0;
  for (const int id : curve_ids) {
    Curve* c = GetCurve(id);
    if (!c || c->mark != 0 || c->section_id != 0) continue;
    RecordOldCurve(c, false);
    DeleteEntity<Curve>(id);
    ++n;
  }
  printDeletedCount(*this, n);
}

void Section_Modeler::SeparateSharedPoints(const std::vector<int>& curve_ids) {
  const std::unordered_set<int> listed(curve_ids.begin(), curve_ids.end());
  for (const int id : curve_ids)
    if (const Curve* c = GetCurve(id))
      for (const int p : c->point_ids)
        if (Point* point = GetPoint(p)) point->mark = 0;

  std::vector<int> newPoints;
  for (const int id : curve_ids) {
    const Curve* listedCurve = GetCurve(id);
    if (!listedCurve) continue;
    // A copy of the list: the loop below changes other curves, not this one, but ids are read
    // while the index changes.
    const std::vector<int> pointIds = listedCurve->point_ids;
    for (const int p : pointIds) {
      Point* point = GetPoint(p);
      if (!point) continue;
      const std::vector<int> users = GetCurvesUsingPoint(p);
      for (const int user : users) {
        if (listed.count(user)) continue;
        Curve* outside = GetCurve(user);
        if (!outside) continue;
        RecordOldCurve(outside, false);
        if (point->mark == 0) {
          Point copy = *point;
          copy.id = freshPointId();
          AddEntity(copy);
          point->mark = copy.id;
          newPoints.push_back(copy.id);
          RecordNewPoint(copy.id, false);
        }
        // Every occurrence: a closed outside curve stays closed on the copy.
        std::vector<int> replaced = outside->point_ids;
        std::replace(replaced.begin(), replaced.end(), p, point->mark);
        SetCurvePointIds(outside, std::move(replaced));
      }
    }
  }
  if (!newPoints.empty()) SelectPoints(newPoints, true);
}

void Section_Modeler::DropSectionCurves(std::vector<int>& curve_ids) {
  dropIf(curve_ids, [this](int id) {
    const Curve* c = GetCurve(id);
    return c && c->section_id != 0;
  });
}

void Section_Modeler::DropSectionAndLoopCurves(std::vector<int>& curve_ids) {
  dropIf(curve_ids, [this](int id) {
    const Curve* c = GetCurve(id);
    return c && !c->closed_loop_ids.empty();
  });
}

void Section_Modeler::DropSectionPoints(std::vector<int>& point_ids) {
  if (point_ids.empty()) return;
  // A point is used by a section as the centroid of valid properties, or through one of the
  // section's curves that exists and holds it.
  const std::unordered_map<int, int> centroids = centroidPointSections();
  std::unordered_set<int> sectionCurves;
  for (const auto& entry : sections) sectionCurves.insert(entry.second->curve_ids.begin(), entry.second->curve_ids.end());
  dropIf(point_ids, [&](int p) {
    if (centroids.count(p)) return true;
    for (const int c : GetCurvesUsingPoint(p))
      if (sectionCurves.count(c)) return true;
    return false;
  });
}

void Section_Modeler::DropSectionAndLoopPoints(std::vector<int>& point_ids) {
  if (point_ids.empty()) return;
  std::unordered_set<int> loopCurves;
  for (const auto& entry : closed_loops)
    for (const int signedId : entry.second->curve_ids) loopCurves.insert(std::abs(signedId));
  dropIf(point_ids, [&](int p) {
    for (const int c : GetCurvesUsingPoint(p))
      if (loopCurves.count(c)) return true;
    return false;
  });
}

bool Section_Modeler::CheckWholeClosedLoopCurves(const std::vector<int>& curve_ids) {
  const std::unordered_set<int> listed(curve_ids.begin(), curve_ids.end());
  for (const int id : curve_ids) {
    const Curve* c = GetCurve(id);
    if (!c) continue;
    for (const int loopId : c->closed_loop_ids) {
      const Closed_Loop* loop = GetClosedLoop(loopId);
      if (!loop) continue;
      for (const int signedId : loop->curve_ids)
        if (!listed.count(std::abs(signedId))) return false;
    }
  }
  return true;
}

bool Section_Modeler::CheckWholeClosedLoopPoints(const std::vector<int>& point_ids) {
  const std::unordered_set<int> listed(point_ids.begin(), point_ids.end());
  // Only curves holding a listed point can break the rule.
  for (const int p : listed) {
    for (const int id : GetCurvesUsingPoint(p)) {
      const Curve* c = GetCurve(id);
      if (!c || c->closed_loop_ids.empty()) continue;
      for (const int q : c->point_ids)
        if (!listed.count(q)) return false;
    }
  }
  return true;
}

void Section_Modeler::GetNameKey(std::string name, std::string& key) { key = std::move(name); }

std::unordered_map<int, int> Section_Modeler::centroidPointSections() const {
  std::unordered_map<int, int> out;
  for (const auto& entry : sections)
    if (entry.second->properties_valid) out.emplace(entry.second->centroid_point_id, entry.first);
  return out;
}

void Section_Modeler::InvalidateSectionProperties(Section* section) {
  if (!section) return;
  RecordOldSection(section, false);
  section->ClearMesh();
  section->properties_valid = false;
  if (Point* centroid = GetPoint(section->centroid_point_id)) {
    if (GetCurvesUsingPoint(centroid->id).empty()) {
      RecordOldPoint(centroid, false);
      DeleteEntity<Point>(centroid->id);
    }
  }
  section->centroid_point_id = 0;
}
