// Random runs of the curve commands on one document: positions on a coarse grid (so that ends
// meet and points coincide), sizes around the tolerance, steps and ratios at and past their
// limits, ids that name nothing. After every command the document must hold only finite
// points, curves over existing points with no point entered twice in succession, closed loops
// that walk closed; a refusal must leave the document as it was and a command that did its
// work must undo to the document before it and redo to the one after.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::DumpModeller;

namespace {

struct Fuzzer {
  Fuzzer(unsigned seed, double tolerance) : rng(seed), doc(tolerance, rec) {}

  std::mt19937 rng;
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc;

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  double coordinate() {
    // Mostly a grid of halves, now and then a value off it.
    const double v = pick(-6, 6) * 0.5;
    return pick(0, 5) == 0 ? v + std::uniform_real_distribution<double>(-1.0, 1.0)(rng) : v;
  }
  void position(double p[2]) {
    p[0] = coordinate();
    p[1] = coordinate();
  }
  double size() {
    static const double sizes[] = {0.0, 1e-7, 0.0005, 0.001, 0.3, 0.5, 1.0, 2.5, 3.0, -1.0};
    return sizes[pick(0, 9)];
  }
  double step() {
    static const double steps[] = {0.0,   -5.0,  1e-300, 2.5,   7.0,   30.0,  45.0,
                                   90.0,  100.0, 120.0,  179.0, 180.0, 360.0, 400.0};
    return steps[pick(0, 13)];
  }
  double angle() {
    static const double angles[] = {0.0, 30.0, 90.0, -90.0, 180.0, -270.0, 359.9, 360.0, -360.0, 45.0, 1e-7, 720.0, 1e300};
    return angles[pick(0, 12)];
  }
  int curveId() {
    if (doc.curves.empty() || pick(0, 15) == 0) return pick(0, 3) == 0 ? 0 : 9999;
    auto it = doc.curves.begin();
    std::advance(it, pick(0, int(doc.curves.size()) - 1));
    return it->first;
  }
  std::vector<int> curveIds() {
    std::vector<int> ids(size_t(pick(0, 5)));
    for (int& id : ids) id = curveId();
    return ids;
  }
  int pointOf(int curve) {
    const Curve* c = doc.GetCurve(curve);
    if (!c || c->point_ids.empty() || pick(0, 6) == 0) return pick(1, int(doc.points.size()) + 2);
    return c->point_ids[size_t(pick(0, int(c->point_ids.size()) - 1))];
  }

  // One random command; its name goes to `name`.
  bool command(std::string& name) {
    double p1[2], p2[2], p3[2], p4[2];
    position(p1);
    position(p2);
    position(p3);
    position(p4);
    const int alignment = pick(1, 3);
    static const double widths[] = {0.0, 0.25, 0.5, 0.0005, 0.3, -1.0};
    const double width = widths[pick(0, 5)];
    switch (pick(0, 20)) {
      case 0: name = "CreateLine"; return doc.CreateLine(p1, p2, alignment, width);
      case 1: name = "CreateLineByLengthAndAngle"; return doc.CreateLineByLengthAndAngle(p1, size(), angle(), alignment, width);
      case 2: name = "CreateRectangle"; return doc.CreateRectangle(p1, p2, alignment, width);
      case 3: name = "CreateCircle"; return doc.CreateCircle(p1, size(), step(), alignment, width, angle());
      case 4: name = "CreateCircleBy2Points"; return doc.CreateCircleBy2Points(p1, p2, step(), alignment, width);
      case 5: name = "CreateCircleBy3Points"; return doc.CreateCircleBy3Points(p1, p2, p3, step(), alignment, width);
      case 6: name = "CreateArc"; return doc.CreateArc(p1, size(), angle(), step(), alignment, width, angle());
      case 7: {
        name = "CreateArcByCenterPoints";
        // Mostly an end at the start's distance from the centre.
        if (pick(0, 3) != 0) {
          const double a = angle() * 3.14159265358979323846 / 180.0;
          const double dx = p2[0] - p1[0], dy = p2[1] - p1[1];
          p3[0] = p1[0] + dx * std::cos(a) - dy * std::sin(a);
          p3[1] = p1[1] + dx * std::sin(a) + dy * std::cos(a);
        }
        return doc.CreateArcByCenterPoints(p1, p2, p3, step(), alignment, width);
      }
      case 8: name = "CreateArcBy3Points"; return doc.CreateArcBy3Points(p1, p2, p3, step(), alignment, width);
      case 9: name = "CreateEllipse"; return doc.CreateEllipse(p1, size(), size(), step(), alignment, width);
      case 10: name = "CreateQuadraticCurve"; return doc.CreateQuadraticCurve(p1, p2, p3, alignment, width);
      case 11: name = "CreateCubicCurve"; return doc.CreateCubicCurve(p1, p2, p3, p4, alignment, width);
      case 12: name = "CreateBezierCurve"; return doc.CreateBezierCurve(p1, p2, p3, p4, alignment, width);
      case 13: name = "CreateShortestPathLines"; return doc.CreateShortestPathLines(curveIds(), p1, pick(0, 1) == 1, alignment, width);
      case 14: name = "ConvertWidthsToCurves";
        return doc.ConvertWidthsToCurves(curveIds(), pick(0, 1) == 1, pick(0, 1) == 1, pick(0, 1) == 1);
      case 15: {
        name = "RegisterClosedLoop";
        // Now and then the last one or four curves: a circle, an ellipse or a rectangle.
        std::vector<int> ids = curveIds();
        if (pick(0, 1) && !doc.curves.empty()) {
          ids.clear();
          auto it = doc.curves.rbegin();
          for (int k = pick(0, 1) ? 4 : 1; k > 0 && it != doc.curves.rend(); --k, ++it) ids.push_back(it->first);
        }
        return doc.RegisterClosedLoop(ids);
      }
      case 16: {
        name = "UnregisterClosedLoops";
        std::vector<int> loops;
        for (const auto& entry : doc.closed_loops)
          if (pick(0, 1)) loops.push_back(entry.first);
        if (pick(0, 8) == 0) loops.push_back(777);
        return doc.UnregisterClosedLoops(loops);
      }
      case 17: name = "MergeCurves"; return doc.MergeCurves(curveIds());
      case 18: {
        name = "SplitCurveAtPoints";
        const int c = curveId();
        std::vector<int> at(size_t(pick(0, 3)));
        for (int& p : at) p = pointOf(c);
        return doc.SplitCurveAtPoints(c, at);
      }
      case 19: name = "ReverseCurves"; return doc.ReverseCurves(curveIds(), pick(0, 1) == 1);
      default: {
        name = "ScaleLines";
        static const double ratios[] = {0.0, 1.0, 0.5, -1.0, 2.0, 1e-7, -0.5};
        return doc.ScaleLines(curveIds(), ratios[pick(0, 6)]);
      }
    }
  }
};

// The document's own invariants, as text (empty when they hold).
std::string broken(const Section_Modeler& doc) {
  char text[200];
  for (const auto& entry : doc.points)
    if (!std::isfinite(entry.second->x) || !std::isfinite(entry.second->y)) {
      std::snprintf(text, sizeof text, "point %d is not finite", entry.first);
      return text;
    }
  for (const auto& entry : doc.curves) {
    const std::vector<int>& ids = entry.second->point_ids;
    if (ids.size() < 2) {
      std::snprintf(text, sizeof text, "curve %d holds %zu points", entry.first, ids.size());
      return text;
    }
    for (size_t k = 0; k < ids.size(); ++k) {
      if (!doc.GetPoint(ids[k])) {
        std::snprintf(text, sizeof text, "curve %d names missing point %d", entry.first, ids[k]);
        return text;
      }
      if (k > 0 && ids[k] == ids[k - 1]) {
        std::snprintf(text, sizeof text, "curve %d enters point %d twice in succession", entry.first, ids[k]);
        return text;
      }
    }
  }
  for (const auto& entry : doc.closed_loops)
    if (!zyrtest::WalksClosed(doc, entry.first)) {
      std::snprintf(text, sizeof text, "closed loop %d does not walk closed", entry.first);
      return text;
    }
  return "";
}

TEST(ModelerCurveCommandsFuzz, RandomRunsKeepTheDocumentSoundAndUndoable) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    // A coarse tolerance puts many positions of the grid within it of each other.
    Fuzzer f(seed, seed % 3 == 0 ? 0.3 : 0.001);
    if (seed % 2 == 0) f.doc.SetCurrentUCS(zyrtest::AddUCS(f.doc, 1.25, -0.5, 30.0 * seed));
    for (int n = 0; n < 40; ++n) {
      const std::string before = DumpModeller(f.doc);
      const size_t steps = f.doc.undo_steps.size();
      std::string name;
      const bool done = f.command(name);
      const std::string where = "seed " + std::to_string(seed) + " command " + std::to_string(n) + " " + name;
      const std::string after = DumpModeller(f.doc);
      ASSERT_EQ(broken(f.doc), "") << where;
      // A closed-loop registration may merge near points in a step of its own before it refuses.
      if (!done && name != "RegisterClosedLoop") {
        ASSERT_EQ(after, before) << where;
        ASSERT_EQ(f.doc.undo_steps.size(), steps) << where;
      }
      if (f.doc.undo_steps.size() > steps) {
        const size_t made = f.doc.undo_steps.size() - steps;
        for (size_t k = 0; k < made; ++k) f.doc.Undo(false);
        ASSERT_EQ(DumpModeller(f.doc), before) << where << " undone";
        for (size_t k = 0; k < made; ++k) f.doc.Redo();
        ASSERT_EQ(DumpModeller(f.doc), after) << where << " redone";
      }
    }
  }
}

}  // namespace
