// A document kept across commands, some of them refused: seeded runs of the group, UCS,
// material, section editing, Boolean, curve crossing, fillet and in-between point commands,
// given ids that exist and ids that do not, names that are taken or empty and values out of
// range, between plane and line sections drawn over each other. A refused command must leave
// the document and its journal exactly as they were; one that succeeds must undo to the
// document before it and redo to the one after it, byte for byte. And commands that run out
// of memory part way: an undo of the step they opened gives back the document before them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::DumpModeller;

namespace {

const int kColor[3] = {10, 20, 30};

template <class Map>
std::vector<int> keysOf(const Map& map) {
  std::vector<int> out;
  for (const auto& e : map) out.push_back(e.first);
  return out;
}

// A few rectangles and circles overlapping one another, each made a plane section (or left as
// free curves), a line section of a polyline, a material, a UCS and two groups.
void drawModel(Section_Modeler& doc, std::mt19937& rng, double off, bool sections = true) {
  std::uniform_real_distribution<double> at(off - 5.0, off + 5.0);
  for (int k = 0; k < 4; ++k) {
    const double a[2] = {at(rng), at(rng)};
    const double b[2] = {a[0] + 1.0 + (rng() % 40) / 10.0, a[1] + 1.0 + (rng() % 40) / 10.0};
    const std::vector<int> before = keysOf(doc.curves);
    if (k % 2)
      doc.CreateCircle(a, 0.5 + (rng() % 20) / 10.0, 30.0, 1, 0.0, 0.0);
    else
      doc.CreateRectangle(a, b, 1, 0.0);
    std::vector<int> fresh;
    for (const int c : keysOf(doc.curves))
      if (!std::count(before.begin(), before.end(), c)) fresh.push_back(c);
    if (sections && !fresh.empty()) doc.GenerateSection("P" + std::to_string(k), 1, fresh, k % 2, 1.5 * k, kColor, "");
  }
  const double l1[2] = {off - 7.0, off - 7.0}, l2[2] = {off + 7.0, off - 6.0};
  const std::vector<int> before = keysOf(doc.curves);
  doc.CreateLine(l1, l2, 1, 0.3);
  std::vector<int> line;
  for (const int c : keysOf(doc.curves))
    if (!std::count(before.begin(), before.end(), c)) line.push_back(c);
  if (sections) doc.GenerateSection("L", 2, line, false, 0.0, kColor, "G1");
  // Free lines across the model, for the crossings and the fillets.
  for (int k = 0; k < 3; ++k) {
    const double p1[2] = {at(rng), at(rng)}, p2[2] = {at(rng), at(rng)};
    doc.CreateLine(p1, p2, 1, 0.0);
  }
  doc.CreateMaterial(1, "STEEL", 2.0e5, 0.3);
  const double o[2] = {off, off};
  doc.CreateUCS(0, "U1", o, 30.0, o, o);
  doc.CreateGroup("G2");
}

}  // namespace

TEST(ModellerAfterRefusal, RandomCommandsWithRefusalsRoundTrip) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 rng(seed);
    const double off = seed % 2 ? 0.0 : 2.0e5;
    std::uniform_real_distribution<double> at(off - 6.0, off + 6.0);
    zyrtest::RecordingMessageHandler h;
    if (seed % 4 == 3) h.ScriptAnswers(std::vector<int>(100000, 2));
    Section_Modeler doc(0.001, h);
    drawModel(doc, rng, off);
    doc.ClearUndoSteps();

    // Ids that exist, one past the last and 0 or negative now and then.
    auto pick = [&](const std::vector<int>& all, size_t most) {
      std::vector<int> shuffled = all, out;
      std::shuffle(shuffled.begin(), shuffled.end(), rng);
      const size_t n = std::min(shuffled.size(), size_t(1 + rng() % most));
      out.assign(shuffled.begin(), shuffled.begin() + long(n));
      if (rng() % 5 == 0) out.push_back(all.empty() ? 1 : *std::max_element(all.begin(), all.end()) + 1);
      if (rng() % 9 == 0) out.push_back(-int(rng() % 2));
      return out;
    };
    auto one = [&](const std::vector<int>& all) {
      const std::vector<int> p = pick(all, 1);
      return p.empty() ? 1 : p[rng() % p.size()];
    };
    // Two plane sections, mostly different ones, for the Booleans.
    auto planePair = [&](int& first, int& second) {
      std::vector<int> plane;
      for (const auto& e : doc.sections)
        if (e.second->type == 1) plane.push_back(e.first);
      first = one(plane);
      second = one(plane);
      if (first == second && plane.size() > 1 && rng() % 4) {
        const auto at = std::find(plane.begin(), plane.end(), first);
        second = at == plane.end() || at + 1 == plane.end() ? plane.front() : *(at + 1);
      }
    };
    const char* const names[] = {"G1", "G2", "G3", "", "g1", "STEEL", "U1", "U2"};
    auto name = [&] { return std::string(names[rng() % 8]); };

    for (int move = 0; move < 60; ++move) {
      doc.SetCurrentUCS(rng() % 3 == 0 ? 1 : 0);
      const std::string before = DumpModeller(doc);
      const int undoCount = doc.undo_count;
      const std::vector<int> sections = keysOf(doc.sections), curves = keysOf(doc.curves),
                             points = keysOf(doc.points), ucss = keysOf(doc.ucss),
                             materials = keysOf(doc.materials);
      const double a[2] = {at(rng), at(rng)}, b[2] = {at(rng), at(rng)};
      const double angle = double(int(rng() % 9) - 4) * 45.0 + (rng() % 2 ? 0.0 : 10.0);
      const bool flag = rng() % 2;
      const int op = int(rng() % 24);
      int first = 0, second = 0;
      if (op >= 16 && op <= 18) planePair(first, second);
      bool ok = false;
      switch (op) {
        case 0: ok = doc.CreateGroup(name()); break;
        case 1: ok = doc.DeleteGroup(name()); break;
        case 2: ok = doc.RenameGroup(name(), name()); break;
        case 3: ok = doc.MergeGroup(name(), name(), flag); break;
        case 4: ok = doc.AddToGroup(name(), pick(sections, 2), pick(curves, 3), pick(points, 3), true); break;
        case 5: ok = doc.ExpelFromGroup(name(), pick(sections, 2), pick(curves, 3), pick(points, 3)); break;
        case 6: ok = doc.CreateUCS(int(rng() % 3), name(), a, angle, a, b); break;
        case 7: ok = doc.RedefineUCS(one(ucss), int(rng() % 3), name(), a, angle, a, b); break;
        case 8: ok = doc.DeleteUCS(one(ucss)); break;
        case 9:
          ok = doc.CreateMaterial(one(materials), name(), rng() % 4 ? 2.1e5 : -1.0, rng() % 4 ? 0.25 : 0.5);
          break;
        case 10:
          ok = doc.RedefineMaterial(one(materials), name(), rng() % 4 ? 3.0e4 : 0.0, rng() % 4 ? 0.2 : -0.1);
          break;
        case 11: ok = doc.DeleteMaterial(one(materials)); break;
        case 12: ok = doc.RedefineSection(one(sections), name(), flag, angle, !flag, kColor); break;
        case 13: ok = doc.TranslateSections(pick(sections, 2), a[0] - off, a[1] - off); break;
        case 14: ok = doc.RotateSections(pick(sections, 2), a, angle); break;
        case 15: ok = doc.DeleteSections(pick(sections, 2), flag, true, true); break;
        case 16: ok = doc.UniteSections(first, second, flag); break;
        case 17: ok = doc.IntersectSections(first, second); break;
        case 18: ok = doc.SubtractSection(first, second); break;
        case 19: ok = doc.IntersectCurves(pick(curves, 4), flag, true); break;
        case 20: ok = doc.FilletLines(one(curves), one(curves), (rng() % 4) * 0.5, 15.0, 1, 0.0); break;
        case 21: ok = doc.CreatePointBetweenByRatio(one(points), one(points), (rng() % 13) / 10.0 - 0.1); break;
        case 22:
          ok = doc.CreatePointsBetweenByInterpolation(one(points), one(points), int(rng() % 4), 0.0);
          break;
        case 23: {
          std::vector<Section_Domain> domains;
          for (const int s : pick(sections, 2)) domains.push_back({s, 1 + int(rng() % 2)});
          ok = doc.AssignDomainMaterial(domains, one(materials), flag);
          break;
        }
      }
      const std::string after = DumpModeller(doc);
      const std::string where = "seed " + std::to_string(seed) + " move " + std::to_string(move) + " op " +
                                std::to_string(op);
      if (!ok) {
        ASSERT_EQ(after, before) << where << ": a refused command changed the model";
        ASSERT_EQ(doc.undo_count, undoCount) << where << ": a refused command left a step";
        continue;
      }
      if (doc.undo_count == undoCount) {
        // Nothing to journal (a command that found nothing to do).
        ASSERT_EQ(after, before) << where << ": a change left no step";
        continue;
      }
      ASSERT_TRUE(doc.Undo(false)) << where;
      ASSERT_EQ(DumpModeller(doc), before) << where << ": undo";
      ASSERT_TRUE(doc.Redo()) << where;
      ASSERT_EQ(DumpModeller(doc), after) << where << ": redo";
    }
  }
}

// Each command with its k-th allocation failing, for every k until it runs through, on the model
// above after one journalled step: what it created before the failure is in its step, so an undo
// of the step gives back the document byte for byte (a command that failed before opening one
// changed nothing), and the step before it can still be undone.
TEST(ModellerAfterRefusal, UndoAfterACommandThatRanOutOfMemory) {
  const double a[2] = {1.0, 2.0}, b[2] = {-3.0, 0.5};
  struct Command {
    const char* label;
    std::function<bool(Section_Modeler&)> run;
    bool sections = false;  // the model with its sections, else its outlines as free curves
  };
  const Command commands[] = {
      {"create group", [](Section_Modeler& d) { return d.CreateGroup("G9"); }},
      {"add to a new group",
       [](Section_Modeler& d) { return d.AddToGroup("G9", keysOf(d.sections), keysOf(d.curves), {}, true); }, true},
      {"create UCS", [&](Section_Modeler& d) { return d.CreateUCS(0, "U9", a, 10.0, a, b); }},
      {"create material", [](Section_Modeler& d) { return d.CreateMaterial(7, "M7", 3.0e4, 0.2); }},
      {"point", [&](Section_Modeler& d) { return d.CreatePointByCoordinate(b); }},
      {"point between", [](Section_Modeler& d) { return d.CreatePointBetweenByRatio(1, 3, 0.5); }},
      {"line", [&](Section_Modeler& d) { return d.CreateLine(a, b, 1, 0.0); }},
      {"rectangle", [&](Section_Modeler& d) { return d.CreateRectangle(a, b, 1, 0.0); }},
      {"circle", [&](Section_Modeler& d) { return d.CreateCircle(b, 1.0, 30.0, 1, 0.0, 0.0); }},
      {"curve crossings", [](Section_Modeler& d) { return d.IntersectCurves(keysOf(d.curves), true, true); }},
      {"points on curves",
       [](Section_Modeler& d) { return d.CreatePointsOnCurveByDivision(keysOf(d.curves), 3, 0.0, true); }},
      {"rotated copies",
       [&](Section_Modeler& d) { return d.RotateCopyCurves(keysOf(d.curves), a, 30.0, 2, true, 1, 0.0); }},
  };
  for (const Command& c : commands) {
    int failures = 0;
    for (long k = 0;; ++k) {
      zyrtest::RecordingMessageHandler h;
      Section_Modeler doc(0.001, h);
      std::mt19937 rng(7);
      drawModel(doc, rng, 0.0, c.sections);
      doc.ClearUndoSteps();
      const std::string drawn = DumpModeller(doc);
      ASSERT_TRUE(doc.CreateGroup("G0"));
      const std::string before = DumpModeller(doc);
      bool failed = false;
      zyrtest::FailAllocationAfter(k);
      try {
        c.run(doc);
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      zyrtest::FailAllocationAfter(-1);
      if (!failed) break;
      ++failures;
      const std::string where = std::string(c.label) + " failing at allocation " + std::to_string(k);
      if (doc.undo_count > 1) {
        ASSERT_TRUE(doc.Undo(false)) << where;
      }
      ASSERT_EQ(DumpModeller(doc), before) << where;
      // The step before the command is still there to undo.
      ASSERT_EQ(doc.undo_count, 1) << where;
      ASSERT_TRUE(doc.Undo(false)) << where;
      ASSERT_EQ(DumpModeller(doc), drawn) << where;
    }
    EXPECT_GT(failures, 0) << c.label;
  }
}

// An undo that runs out of memory part way, tried again: the redo steps filed before it and the
// one it files are all there to redo, back to the document after the last command.
TEST(ModellerAfterRefusal, RedoAfterAnUndoThatRanOutOfMemory) {
  const double a[2] = {1.0, 2.0}, b[2] = {-3.0, 0.5};
  int failures = 0;
  for (long k = 0;; ++k) {
    zyrtest::RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    std::mt19937 rng(7);
    drawModel(doc, rng, 0.0);
    doc.ClearUndoSteps();
    ASSERT_TRUE(doc.CreateLine(a, b, 1, 0.0));
    ASSERT_TRUE(doc.CreateGroup("G0"));
    const std::string last = DumpModeller(doc);
    ASSERT_TRUE(doc.Undo(false));
    bool failed = false;
    zyrtest::FailAllocationAfter(k);
    try {
      doc.Undo(false);
    } catch (const std::bad_alloc&) {
      failed = true;
    }
    zyrtest::FailAllocationAfter(-1);
    if (!failed) break;
    ++failures;
    const std::string where = "undo failing at allocation " + std::to_string(k);
    ASSERT_TRUE(doc.Undo(false)) << where;
    ASSERT_TRUE(doc.Redo()) << where;
    ASSERT_TRUE(doc.Redo()) << where;
    EXPECT_EQ(DumpModeller(doc), last) << where;
  }
  EXPECT_GT(failures, 0);
}
