// The modeller driven as a host drives it: seeded random sequences of the line, rectangle,
// circle and arc commands, AddLine, clean-ups, deletions, undo, roll-back, redo, tolerance
// and unit changes, with the point search and the point-to-curves index checked against
// brute-force scans after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// The point search as a plain scan over the points in ascending id order.
int scanPointAt(const Section_Modeler& doc, const double xy[2]) {
  const double t = doc.tolerance;
  for (const auto& e : doc.points) {
    const Point* p = e.second;
    if (std::fabs(p->x - xy[0]) <= t && std::fabs(p->y - xy[1]) <= t &&
        math_lib::distance_2d(p->x, p->y, xy[0], xy[1]) < t)
      return e.first;
  }
  return 0;
}

std::vector<int> scanCurvesUsing(const Section_Modeler& doc, int point_id) {
  std::vector<int> ids;
  for (const auto& e : doc.curves)
    if (std::find(e.second->point_ids.begin(), e.second->point_ids.end(), point_id) != e.second->point_ids.end())
      ids.push_back(e.first);
  return ids;
}

// Both indexes against the scans: at every point, at positions just inside and just outside
// the tolerance around it, and at random positions; the curve lists of every point id that a
// point or a curve names, and of ids just past the counter.
::testing::AssertionResult IndexesMatchScans(const Section_Modeler& doc, std::mt19937& rng) {
  const double t = doc.tolerance;
  std::uniform_real_distribution<double> coord(-30.0, 30.0);
  std::vector<std::array<double, 2>> probes;
  for (const auto& e : doc.points) {
    const double x = e.second->x, y = e.second->y;
    probes.push_back({x, y});
    probes.push_back({x + t, y});
    probes.push_back({x, y - t});
    probes.push_back({x + 0.7 * t, y + 0.7 * t});
    probes.push_back({x - 0.99 * t, y});
  }
  for (int k = 0; k < 40; ++k) probes.push_back({coord(rng), coord(rng)});
  for (const auto& q : probes) {
    const double xy[2] = {q[0], q[1]};
    const int found = doc.FindPointAt(xy);
    const int scanned = scanPointAt(doc, xy);
    if (found != scanned)
      return ::testing::AssertionFailure() << "FindPointAt(" << xy[0] << ", " << xy[1] << ") = " << found
                                           << ", scan " << scanned << ", tolerance " << t;
  }
  std::vector<int> ids;
  for (const auto& e : doc.points) ids.push_back(e.first);
  for (const auto& e : doc.curves) ids.insert(ids.end(), e.second->point_ids.begin(), e.second->point_ids.end());
  for (int k = 0; k < 5; ++k) ids.push_back(doc.next_point_id + k);
  for (const int id : ids)
    if (doc.GetCurvesUsingPoint(id) != scanCurvesUsing(doc, id))
      return ::testing::AssertionFailure() << "curves using point " << id << " differ from the scan";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ModelerHost, RandomSessionsKeepIndexesExact) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    std::mt19937 rng(seed * 7919u);
    std::uniform_real_distribution<double> coord(-20.0, 20.0);
    Section_Modeler doc(0.5);
    const int ucs = zyrtest::AddUCS(doc, 2.5, -1.25, 30.0);
    for (int move = 0; move < 120; ++move) {
      const double a[2] = {coord(rng), coord(rng)};
      const double b[2] = {coord(rng), coord(rng)};
      const double c[2] = {coord(rng), coord(rng)};
      const double r = 0.5 + (rng() % 80) / 10.0;
      doc.SetCurrentUCS(rng() % 2 ? ucs : 0);
      switch (rng() % 17) {
        case 0:
        case 1: doc.Undo(false); break;
        case 2: doc.Redo(); break;
        case 3: doc.CreateLine(a, b, 1, 0.0); break;
        case 4: doc.CreateRectangle(a, b, 1, 0.0); break;
        case 5: doc.CreateCircle(a, r, 10.0 + rng() % 100, 1, 0.0, coord(rng)); break;
        case 6: doc.CreateCircleBy3Points(a, b, c, 20.0, 1, 0.0); break;
        case 7: doc.CreateArc(a, r, coord(rng) * 18.0, 5.0 + rng() % 40, 1, 0.0, coord(rng)); break;
        case 8: doc.CreateLineByLengthAndAngle(a, r, coord(rng) * 9.0, 1, 0.0); break;
        case 9: {
          doc.BeginUndoStep();
          std::vector<int> all;
          for (const auto& e : doc.curves) all.push_back(e.first);
          if (rng() % 2)
            doc.DeleteDuplicateCurves();
          else if (!all.empty())
            doc.SeparateSharedPoints({all[rng() % all.size()], all[rng() % all.size()]});
          break;
        }
        case 10: {
          // A point moved inside a step of its own, as the point commands move them.
          if (doc.points.empty()) break;
          auto it = doc.points.begin();
          std::advance(it, long(rng() % doc.points.size()));
          doc.BeginUndoStep();
          doc.RecordOldPoint(it->second, false);
          doc.MovePoint(it->second, coord(rng), coord(rng));
          break;
        }
        case 11: doc.SetTolerance(0.125 * double(1 + rng() % 8)); break;
        case 12: {
          // Through metres and back: the same magnitudes within rounding.
          doc.ChangeUnitSystem(1, 3, true);
          ASSERT_TRUE(IndexesMatchScans(doc, rng)) << "seed " << seed << " move " << move << " in metres";
          doc.ChangeUnitSystem(3, 3, true);
          break;
        }
        case 14: doc.AddLine(a[0], a[1], b[0], b[1]); break;
        case 15: {
          // A curve deleted, or the duplicates among a few curves, in a step of its own.
          if (doc.curves.empty()) break;
          std::vector<int> some;
          for (const auto& e : doc.curves)
            if (rng() % 3 == 0) some.push_back(e.first);
          doc.BeginUndoStep();
          if (rng() % 2 && !some.empty()) {
            doc.RecordOldCurve(doc.GetCurve(some.front()), false);
            doc.DeleteEntity<Curve>(some.front());
          } else {
            doc.DeleteDuplicateCurvesOf(some);
          }
          break;
        }
        default: {
          if (doc.GetCurrentUndoStep()) {
            const int undo = doc.undo_count;
            doc.RollBackUndoStep();
            ASSERT_EQ(doc.undo_count, undo - 1);
          }
        }
      }
      ASSERT_TRUE(IndexesMatchScans(doc, rng)) << "seed " << seed << " move " << move;
    }
    while (doc.Undo(false)) ASSERT_TRUE(IndexesMatchScans(doc, rng)) << "seed " << seed << " unwinding";
    while (doc.Redo()) ASSERT_TRUE(IndexesMatchScans(doc, rng)) << "seed " << seed << " rewinding";
  }
}
