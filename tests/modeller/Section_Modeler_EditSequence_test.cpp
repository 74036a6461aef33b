// Seeded sequences of the point and curve editing commands (moves and copies of points and
// curves, equalizing, insertion and splitting, extension, deletion, width changes) on a small
// model of polylines, a registered closed loop and a line section. After every command the
// model must hold no dangling reference and no degenerate curve, a refusal must leave it as it
// was, undo and redo must give back the dumps from before and after, byte for byte, and points
// put on curves must leave each curve and its pieces on the old polyline, as long as it was;
// an extended end must lie on the line of a segment of the target.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::AddUCS;
using zyrtest::DumpModeller;

namespace {

// Every reference between entities names an entity that exists and is returned: curve
// points, loop curves and the loops of curves, section curves and the sections of curves.
// Every curve runs over at least two points and never stays on one point for a step.
std::string danglingReferences(const Section_Modeler& doc) {
  std::ostringstream out;
  for (const auto& [id, c] : doc.curves) {
    if (c->point_ids.size() < 2) out << "curve " << id << " has " << c->point_ids.size() << " points; ";
    for (size_t k = 0; k < c->point_ids.size(); ++k) {
      if (!doc.points.count(c->point_ids[k])) out << "curve " << id << " names point " << c->point_ids[k] << "; ";
      if (k > 0 && c->point_ids[k] == c->point_ids[k - 1]) out << "curve " << id << " repeats a point; ";
    }
    for (const int loop : c->closed_loop_ids) {
      const auto it = doc.closed_loops.find(loop);
      if (it == doc.closed_loops.end()) {
        out << "curve " << id << " names loop " << loop << "; ";
        continue;
      }
      const std::vector<int>& cs = it->second->curve_ids;
      if (std::none_of(cs.begin(), cs.end(), [curveId = id](int s) { return std::abs(s) == curveId; }))
        out << "loop " << loop << " lacks curve " << id << "; ";
    }
    if (c->section_id != 0) {
      const auto it = doc.sections.find(c->section_id);
      if (it == doc.sections.end()) {
        out << "curve " << id << " names section " << c->section_id << "; ";
      } else {
        const std::vector<int>& cs = it->second->curve_ids;
        if (std::find(cs.begin(), cs.end(), id) == cs.end()) out << "section lacks curve " << id << "; ";
      }
    }
  }
  for (const auto& [id, loop] : doc.closed_loops) {
    for (const int s : loop->curve_ids) {
      const auto it = doc.curves.find(std::abs(s));
      if (it == doc.curves.end()) {
        out << "loop " << id << " names curve " << s << "; ";
        continue;
      }
      const std::vector<int>& ls = it->second->closed_loop_ids;
      if (std::find(ls.begin(), ls.end(), id) == ls.end()) out << "curve " << s << " lacks loop " << id << "; ";
    }
  }
  for (const auto& [id, s] : doc.sections)
    for (const int c : s->curve_ids)
      if (!doc.curves.count(c)) out << "section " << id << " names curve " << c << "; ";
  return out.str();
}

double distanceToSegment(const double* a, const double* b, const double* p) {
  const double ux = b[0] - a[0], uy = b[1] - a[1];
  const double uu = ux * ux + uy * uy;
  double t = uu > 0.0 ? ((p[0] - a[0]) * ux + (p[1] - a[1]) * uy) / uu : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a[0] + t * ux - p[0], a[1] + t * uy - p[1]);
}

// The places of a curve's points.
std::vector<std::array<double, 2>> placesOf(const Section_Modeler& doc, const Curve& c) {
  std::vector<std::array<double, 2>> out;
  for (const int id : c.point_ids) out.push_back({doc.points.at(id)->x, doc.points.at(id)->y});
  return out;
}

double lengthOf(const std::vector<std::array<double, 2>>& pts) {
  double sum = 0.0;
  for (size_t k = 0; k + 1 < pts.size(); ++k) sum += std::hypot(pts[k + 1][0] - pts[k][0], pts[k + 1][1] - pts[k][1]);
  return sum;
}

}  // namespace

TEST(ModelerEditSequences, RandomCommandsKeepReferencesAndRoundTrip) {
  // Near the origin, and in metres some kilometres away from it.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 rng(seed);
    const double off = seed % 2 ? 0.0 : 3.0e6;
    std::uniform_real_distribution<double> coord(off - 6.0, off + 6.0);
    // Every fourth run answers each question no.
    zyrtest::RecordingMessageHandler h;
    if (seed % 4 == 3) h.ScriptAnswers(std::vector<int>(10000, 2));
    // A coarse tolerance, against these few metres, on every third run: more cuts and copies fall
    // on existing points.
    Section_Modeler doc(seed % 3 == 2 ? 0.3 : 0.001, h);
    const int ucs = AddUCS(doc, 1000.0, -2000.0, 30.0);
    // A square loop, a line section and a few polylines, some sharing points.
    for (const auto& xy : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 4.0}, {0.0, 4.0}})
      AddPoint(doc, off + xy.first, off + xy.second);
    for (int k = 0; k < 4; ++k) AddCurve(doc, {k + 1, (k + 1) % 4 + 1});
    ASSERT_TRUE(doc.RegisterClosedLoop({1, 2, 3, 4}));
    AddPoint(doc, off + 8, off);
    AddPoint(doc, off + 8, off + 5);
    zyrtest::AddLineSection(doc, 1, {AddCurve(doc, {5, 6})->id});
    for (int c = 0; c < 5; ++c) {
      std::vector<int> pts;
      const int n = 2 + int(rng() % 3);
      for (int k = 0; k < n; ++k) {
        if (!doc.points.empty() && rng() % 4 == 0) {
          auto it = doc.points.begin();
          std::advance(it, rng() % doc.points.size());
          if (pts.empty() || pts.back() != it->first) pts.push_back(it->first);
        } else {
          pts.push_back(AddPoint(doc, coord(rng), coord(rng))->id);
        }
      }
      if (pts.size() >= 2) AddCurve(doc, pts);
    }
    ASSERT_EQ(danglingReferences(doc), "") << "seed " << seed;

    auto pick = [&](const auto& map, size_t most) {
      std::vector<int> all, out;
      for (const auto& e : map) all.push_back(e.first);
      std::shuffle(all.begin(), all.end(), rng);
      const size_t n = std::min(all.size(), 1 + rng() % most);
      out.assign(all.begin(), all.begin() + long(n));
      return out;
    };
    for (int move = 0; move < 40; ++move) {
      doc.SetCurrentUCS(rng() % 3 == 0 ? ucs : 0);
      const std::string before = DumpModeller(doc);
      const int undoCount = doc.undo_count;
      const std::vector<int> curves = pick(doc.curves, 3);
      const std::vector<int> points = pick(doc.points, 4);
      const double a[2] = {coord(rng), coord(rng)};
      const double b[2] = {coord(rng), coord(rng)};
      const double angle = double(int(rng() % 7) - 3) * 45.0 + (rng() % 2 ? 0.0 : 10.0);
      const int times = 1 + int(rng() % 3);
      const bool flag = rng() % 2;
      const int op = int(rng() % 18);
      // Inserting and splitting keep each curve's shape: the curve and the pieces made from it
      // run over the old polyline, together as long as it.
      std::map<int, std::vector<std::array<double, 2>>> shapes;
      const int lastCurve = doc.curves.empty() ? 0 : doc.curves.rbegin()->first;
      if (op == 11 || op == 12)
        for (const int c : curves) shapes[c] = placesOf(doc, *doc.curves.at(c));
      bool ok = false;
      switch (op) {
        case 0: ok = doc.TranslateCurves(curves, a[0], a[1]); break;
        case 1: ok = doc.RotateCurves(curves, a, angle); break;
        case 2: ok = doc.MirrorCurves(curves, a, b); break;
        case 3: ok = doc.TranslateCopyCurves(curves, a[0], a[1], times, flag, 1, 0.0); break;
        case 4: ok = doc.RotateCopyCurves(curves, a, angle, times, flag, 2, 0.5); break;
        case 5: ok = doc.MirrorCopyCurves(curves, a, b, flag, 1, 0.0); break;
        case 6: ok = doc.TranslatePoints(points, a[0], a[1]); break;
        case 7: ok = doc.RotateCopyPoints(points, a, angle, times, flag, 1, 0.0); break;
        case 8: ok = doc.MirrorPoints(points, a, b); break;
        case 9: ok = doc.EqualizePoints(points, flag, a, rng() % 2, true, true); break;
        case 10:
          ok = doc.EqualizePointsInTolerance(points, 0.5 + (rng() % 20) / 4.0, false, a, flag, true, true);
          break;
        case 11: ok = doc.CreatePointsOnCurveByRatio(curves, 0.1 + (rng() % 9) / 10.0, flag); break;
        case 12: ok = doc.CreatePointsOnCurveByDivision(curves, int(rng() % 4), 0.7, flag); break;
        case 13: ok = doc.DeletePoints(points, true); break;
        case 14: ok = doc.DeleteCurves(curves, flag, true, true); break;
        case 15: ok = doc.ChangeCurveWidth(curves, flag, int(rng() % 4), !flag || rng() % 2, 0.25); break;
        case 16: {
          std::vector<int> all;
          for (const auto& e : doc.curves) all.push_back(e.first);
          const int target = all[rng() % all.size()];
          // An end that moves goes onto the line of one of the target's segments.
          const auto line = placesOf(doc, *doc.curves.at(target));
          std::map<int, std::array<std::array<double, 2>, 2>> ends;
          for (const int c : curves) {
            const auto pts = placesOf(doc, *doc.curves.at(c));
            ends[c] = {pts.front(), pts.back()};
          }
          ok = doc.ExtendCurves(target, curves, flag);
          for (const auto& [c, was] : ends) {
            if (!doc.curves.count(c)) continue;
            const auto pts = placesOf(doc, *doc.curves.at(c));
            for (const auto& end : {pts.front(), pts.back()}) {
              if (end == was[0] || end == was[1]) continue;
              double d = 1e300;
              for (size_t k = 0; k + 1 < line.size(); ++k) {
                const double ux = line[k + 1][0] - line[k][0], uy = line[k + 1][1] - line[k][1];
                const double u = std::hypot(ux, uy);
                if (u > 0.0) d = std::min(d, std::fabs(ux * (end[1] - line[k][1]) - uy * (end[0] - line[k][0])) / u);
              }
              ASSERT_LE(d, doc.tolerance) << "seed " << seed << " move " << move << ": curve " << c
                                          << " extended off the line of curve " << target;
            }
          }
          break;
        }
        default: ok = doc.TranslateCopyPoints(points, a[0], a[1], times, flag, 3, 0.0); break;
      }
      const std::string label = "seed " + std::to_string(seed) + " move " + std::to_string(move) + " op " +
                                std::to_string(op);
      ASSERT_EQ(danglingReferences(doc), "") << label;
      if (ok && !shapes.empty()) {
        // The pieces of a split curve follow it in a chain: each starts where the one before
        // ends, under ids above the ones from before the command.
        std::map<int, double> made;
        std::vector<int> unused;
        for (auto it = doc.curves.upper_bound(lastCurve); it != doc.curves.end(); ++it) unused.push_back(it->first);
        for (const auto& [c, shape] : shapes) {
          int end = doc.curves.at(c)->point_ids.back();
          for (bool more = true; more;) {
            more = false;
            for (auto u = unused.begin(); u != unused.end(); ++u) {
              const Curve& piece = *doc.curves.at(*u);
              if (piece.point_ids.front() != end) continue;
              const auto pts = placesOf(doc, piece);
              double gap = 0.0;
              for (const auto& p : pts) {
                double d = 1e300;
                for (size_t k = 0; k + 1 < shape.size(); ++k)
                  d = std::min(d, distanceToSegment(shape[k].data(), shape[k + 1].data(), p.data()));
                gap = std::max(gap, d);
              }
              if (gap > doc.tolerance * 1.000001) continue;
              made[c] += lengthOf(pts);
              end = piece.point_ids.back();
              unused.erase(u);
              more = true;
              break;
            }
          }
        }
        for (const auto& [c, shape] : shapes) {
          const auto pts = placesOf(doc, *doc.curves.at(c));
          for (const auto& p : pts) {
            double d = 1e300;
            for (size_t k = 0; k + 1 < shape.size(); ++k)
              d = std::min(d, distanceToSegment(shape[k].data(), shape[k + 1].data(), p.data()));
            ASSERT_LE(d, doc.tolerance * 1.000001) << label << " curve " << c << " left its old line";
          }
          ASSERT_NEAR(lengthOf(pts) + made[c], lengthOf(shape), 4 * doc.tolerance * double(pts.size()))
              << label << " curve " << c;
        }
      }
      const std::string after = DumpModeller(doc);
      if (!ok || doc.undo_count == undoCount) {
        ASSERT_EQ(after, before) << label << ": a refusal changed the document";
        ASSERT_EQ(doc.undo_count, undoCount) << label << ": a refusal left a step";
        continue;
      }
      ASSERT_TRUE(doc.Undo(false)) << label;
      ASSERT_EQ(DumpModeller(doc), before) << label << ": undo";
      ASSERT_TRUE(doc.Redo()) << label;
      ASSERT_EQ(DumpModeller(doc), after) << label << ": redo";
    }
  }
}
