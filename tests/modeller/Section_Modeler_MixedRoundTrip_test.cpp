// Seeded sessions that mix every command family of the modeller (points, curves, their
// transforms and copies, fillets, extensions, intersections, merges, deletions, groups,
// sections and their Booleans) with undos and redos in between; then everything is undone and
// redone again. Each undo must give back the document as it stood before the step, each redo
// the one after it, byte for byte: every point, curve, loop, group, section with its figures,
// the ids and the order of every list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::DumpModeller;

namespace {

template <class T>
std::vector<int> keys(const std::map<int, T*>& m) {
  std::vector<int> ids;
  for (const auto& e : m) ids.push_back(e.first);
  return ids;
}

// A random pick of one to three ids of the list (possibly the same twice).
std::vector<int> pick(std::mt19937& rng, const std::vector<int>& from) {
  std::vector<int> out;
  if (from.empty()) return out;
  const int n = 1 + int(rng() % 3);
  for (int k = 0; k < n; ++k) out.push_back(from[rng() % from.size()]);
  return out;
}

int one(std::mt19937& rng, const std::vector<int>& from) { return from.empty() ? 0 : from[rng() % from.size()]; }

// The free curves (in no section).
std::vector<int> freeCurves(const Section_Modeler& doc) {
  std::vector<int> ids;
  for (const auto& c : doc.curves)
    if (c.second->section_id == 0) ids.push_back(c.first);
  return ids;
}

// Two different ids of the list, or twice the same when it holds one.
std::pair<int, int> two(std::mt19937& rng, const std::vector<int>& from) {
  if (from.empty()) return {0, 0};
  const size_t i = rng() % from.size(), j = (i + 1 + rng() % std::max<size_t>(1, from.size() - 1)) % from.size();
  return {from[i], from[j]};
}

// One random command of any family; the document's lists decide the ids it is given. The
// curves of the last outline drawn are kept, so that sections are made of whole outlines and
// fillets find lines that meet.
void runCommand(Section_Modeler& doc, std::mt19937& rng, int what, std::vector<int>& drawn) {
  std::uniform_int_distribution<int> grid(-6, 6);
  const double a[2] = {double(grid(rng)), double(grid(rng))};
  const double b[2] = {a[0] + 1 + rng() % 5, a[1] + 1 + rng() % 4};
  const double c[2] = {double(grid(rng)) / 2, double(grid(rng)) / 2};
  const std::vector<int> points = keys(doc.points), curves = keys(doc.curves), sections = keys(doc.sections);
  const std::vector<int> free = freeCurves(doc);
  const double angle = 15.0 * double(1 + rng() % 11);
  const int colour[3] = {1, 2, 3};
  switch (what) {
    case 0: doc.CreateLine(a, b, 1 + int(rng() % 3), 0.25 * (rng() % 3)); break;
    case 1:
    case 2: {
      const int first = doc.next_curve_id;
      if (what == 1) {
        doc.CreateRectangle(a, b, 1, 0.0);
      } else {
        doc.CreateCircle(a, 1.0 + rng() % 3, 30.0 + 15.0 * (rng() % 3), 1, 0.0, angle);
      }
      drawn.clear();
      for (int id = first; id < doc.next_curve_id; ++id)
        if (doc.GetCurve(id)) drawn.push_back(id);
      break;
    }
    case 3: doc.CreateArc(a, 1.0 + rng() % 3, angle, 20.0, 1, 0.0, 10.0); break;
    case 4: doc.CreatePointByCoordinate(c); break;
    case 5: doc.TranslatePoints(pick(rng, points), 0.5, -1.0); break;
    case 6: doc.RotatePoints(pick(rng, points), c, angle); break;
    case 7: doc.MirrorPoints(pick(rng, points), a, b); break;
    case 8: doc.TranslateCopyPoints(pick(rng, points), 1.0, 0.5, 1 + int(rng() % 2), rng() % 2, 1, 0.0); break;
    case 9: doc.TranslateCurves(pick(rng, curves), -1.0, 0.5); break;
    case 10: doc.RotateCurves(pick(rng, curves), c, angle); break;
    case 11: doc.MirrorCurves(pick(rng, curves), a, b); break;
    case 12: doc.TranslateCopyCurves(pick(rng, curves), 2.0, 1.0, 1 + int(rng() % 2), rng() % 2, 1, 0.0); break;
    case 13: doc.RotateCopyCurves(pick(rng, curves), c, angle, 1, rng() % 2, 1, 0.0); break;
    case 14: doc.MirrorCopyCurves(pick(rng, curves), a, b, rng() % 2, 1, 0.0); break;
    case 15: {
      const auto [first, second] = two(rng, rng() % 2 ? drawn : curves);
      doc.FilletLines(first, second, 0.5 * (rng() % 3), 15.0, 1, 0.0);
      break;
    }
    case 16: doc.ExtendCurves(one(rng, curves), pick(rng, curves), rng() % 2); break;
    case 17: doc.IntersectCurves(pick(rng, curves), rng() % 2, true); break;
    case 18: doc.DeleteCurves(pick(rng, curves), rng() % 2, false, true); break;
    case 19: doc.DeletePoints(pick(rng, points), true); break;
    case 20: doc.MergeCurves(pick(rng, curves)); break;
    case 21: doc.ReverseCurves(pick(rng, curves), rng() % 2); break;
    case 22: doc.ScaleLines(pick(rng, curves), 0.5 + 0.5 * (rng() % 3)); break;
    case 23: doc.CreateGroup(rng() % 2 ? "G" : "H"); break;
    case 24: doc.AddToGroup(rng() % 2 ? "G" : "H", pick(rng, sections), pick(rng, curves), pick(rng, points), true); break;
    case 25: doc.ExpelFromGroup("G", pick(rng, sections), pick(rng, curves), pick(rng, points)); break;
    case 26:
    case 27: {
      // The last outline drawn, the last few free curves, or a random pick of them.
      std::vector<int> take;
      const unsigned how = rng() % 4;
      if (how < 2) {
        take = drawn;
      } else if (how == 2) {
        const size_t n = std::min<size_t>(free.size(), 4 + rng() % 5);
        take.assign(free.end() - long(n), free.end());
      } else {
        for (const int id : free)
          if (rng() % 2) take.push_back(id);
      }
      doc.GenerateSection(rng() % 2 ? "S" : "T", what == 27 && rng() % 3 == 0 ? 2 : 1, take, rng() % 2, 1.5, colour,
                          rng() % 2 ? "G" : "");
      break;
    }
    case 28:
    case 29:
    case 30: {
      const auto [first, second] = two(rng, sections);
      if (what == 28) {
        doc.UniteSections(first, second, rng() % 2);
      } else if (what == 29) {
        doc.IntersectSections(first, second);
      } else {
        doc.SubtractSection(first, second);
      }
      break;
    }
    case 31: doc.TranslateSections(pick(rng, sections), 1.5, -0.5); break;
    case 32: doc.RotateSections(pick(rng, sections), c, angle); break;
    case 33:
      if (rng() % 3 == 0) doc.DeleteSections(pick(rng, sections), rng() % 2, true, false);
      break;
    case 34: doc.RegisterClosedLoop(drawn); break;
    case 36: doc.GenerateSection("P", 1, drawn, false, 0.0, colour, ""); break;
    case 37: doc.CreateEllipse(a, 1.0 + rng() % 3, 0.5 + rng() % 2, 30.0, 1, 0.0); break;
    case 38: doc.CreateCubicCurve(a, b, c, c[0] < 0 ? a : b, 1, 0.0); break;
    case 39: doc.CreatePointsOnCurveByRatio(pick(rng, curves), 0.25 * (1 + rng() % 3), rng() % 2); break;
    case 40: doc.CreatePointsBetweenByInterpolation(one(rng, points), one(rng, points), 1 + int(rng() % 3), 0.0); break;
    case 41: doc.EqualizePointsInTolerance(points, 0.6, false, c, rng() % 2, false, true); break;
    case 42: doc.ConvertWidthsToCurves(pick(rng, curves), rng() % 2, true, rng() % 2); break;
    case 43: doc.ChangeCurveWidth(pick(rng, curves), true, int(rng() % 4), true, 0.25 * (rng() % 3)); break;
    case 44: doc.RotateCopyPoints(pick(rng, points), c, angle, 1 + int(rng() % 2), rng() % 2, 1, 0.0); break;
    case 45: doc.MirrorCopyPoints(pick(rng, points), a, b, rng() % 2, 1, 0.0); break;
    case 46: doc.CreateUCS(0, rng() % 2 ? "U" : "V", c, angle, a, b); break;
    case 47: doc.DeleteUCS(one(rng, keys(doc.ucss))); break;
    case 48: doc.UnregisterClosedLoops(pick(rng, keys(doc.closed_loops))); break;
    case 49: doc.ArrangeSections(sections, int(rng() % 8), int(rng() % 3), int(rng() % 3), true); break;
    case 50: {
      const int other[3] = {4, 5, 6};
      doc.RedefineSection(one(rng, sections), rng() % 2 ? "R" : "", rng() % 2, 2.5, rng() % 2, other);
      break;
    }
    case 51: doc.CreateMaterial(1 + int(rng() % 3), "M", 100.0, 0.2); break;
    default: doc.SetCurrentUCS(one(rng, keys(doc.ucss))); break;
    case 35: doc.SplitCurveAtPoints(one(rng, curves), pick(rng, points)); break;
  }
}

}  // namespace

TEST(ModelerMixedRoundTrip, UndoAllAndRedoAllGiveBackEveryStep) {
  int steps = 0, sectionsSeen = 0, booleans = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    std::mt19937 rng(seed);
    zyrtest::RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    // The document before the first command, and after each command still on the undo list,
    // with the journal steps the command took (merging points before a section is a step of
    // its own).
    struct Done {
      std::string dump;
      int steps;
    };
    std::vector<Done> done = {{DumpModeller(doc), 0}};
    std::vector<Done> undone;  // the commands the redo steps replay, the next one last
    std::vector<int> drawn;
    const auto undoOne = [&] {
      for (int k = 0; k < done.back().steps; ++k) ASSERT_TRUE(doc.Undo(false));
      undone.push_back(done.back());
      done.pop_back();
      ASSERT_EQ(DumpModeller(doc), done.back().dump) << "undo";
    };
    const auto redoOne = [&] {
      for (int k = 0; k < undone.back().steps; ++k) ASSERT_TRUE(doc.Redo());
      done.push_back(undone.back());
      undone.pop_back();
      ASSERT_EQ(DumpModeller(doc), done.back().dump) << "redo";
    };
    for (int move = 0; move < 80; ++move) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " move " << move);
      // Booleans are drawn twice as often as the other commands: most pairs are refused.
      int what = int(rng() % 61);
      if (what >= 57) what = 28 + what % 3;
      if (what >= 53) {
        // An undo or a redo of the last command in the middle of the session.
        if (what < 55) {
          if (done.size() > 1) undoOne();
          if (done.size() == 1) {
            ASSERT_FALSE(doc.Undo(false));
          }
        } else {
          if (!undone.empty()) redoOne();
          if (undone.empty()) {
            ASSERT_FALSE(doc.Redo());
          }
        }
        ASSERT_EQ(DumpModeller(doc), done.back().dump);
        continue;
      }
      // A command, and half the time a plane section of the outline it drew.
      for (const int command : {what, (what == 1 || what == 2) && rng() % 2 ? 36 : -1}) {
        if (command < 0) break;
        const int before = doc.undo_count;
        runCommand(doc, rng, command, drawn);
        const int taken = doc.undo_count - before;
        // A command that recorded nothing leaves the redo steps; any record empties them, also
        // one that a failing command rolled back.
        if (doc.redo_count == 0) undone.clear();
        int inJournal = 0;
        for (const Done& d : undone) inJournal += d.steps;
        ASSERT_EQ(doc.redo_count, inJournal);
        if (taken == 0) {
          ASSERT_EQ(DumpModeller(doc), done.back().dump) << "a command without a step changed the document, " << command;
          continue;
        }
        ++steps;
        if (command >= 28 && command <= 30) ++booleans;
        done.push_back({DumpModeller(doc), taken});
        sectionsSeen += int(doc.sections.size());
      }
    }
    // Everything undone, command by command, then everything redone.
    while (done.size() > 1) undoOne();
    ASSERT_FALSE(doc.Undo(false));
    while (!undone.empty()) redoOne();
    ASSERT_FALSE(doc.Redo());
  }
  // The sessions did work of every kind, sections and Booleans included.
  EXPECT_GT(steps, 300);
  EXPECT_GT(sectionsSeen, 100);
  EXPECT_GT(booleans, 2);
}

TEST(ModelerMixedRoundTrip, UndoAfterAUnitChangeGivesTheDocumentInTheNewUnit) {
  // A session, a change of units, then undos back to some earlier command: the document must
  // be the one that the session up to that command gives when its units are changed then.
  int compared = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const int length = 1 + int(seed % 5), force = 1 + int(seed % 6);
    const auto session = [&](Section_Modeler& doc, int commands, std::vector<int>* undoCounts) {
      std::mt19937 rng(seed);
      std::vector<int> drawn;
      ASSERT_TRUE(doc.CreateMaterial(1, "M", 200000.0, 0.3));
      for (int k = 0; k < commands; ++k) {
        int what = int(rng() % 53);
        runCommand(doc, rng, what, drawn);
        if ((what == 1 || what == 2) && rng() % 2) runCommand(doc, rng, 36, drawn);
        if (undoCounts) undoCounts->push_back(doc.undo_count);
      }
    };
    zyrtest::RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    std::vector<int> undoCounts;
    session(doc, 60, &undoCounts);
    doc.ChangeUnitSystem(length, force, true);
    const std::string changed = DumpModeller(doc);
    // Back to the end of command j, then to its start, comparing with a twin session.
    for (int j = 59; j >= 0; j -= 7) {
      while (doc.undo_count > undoCounts[size_t(j)]) ASSERT_TRUE(doc.Undo(false));
      zyrtest::RecordingMessageHandler h2;
      Section_Modeler twin(0.001, h2);
      session(twin, j + 1, nullptr);
      twin.ChangeUnitSystem(length, force, true);
      ASSERT_EQ(DumpModeller(doc), DumpModeller(twin)) << "undone back to command " << j;
      ++compared;
    }
    while (doc.Redo()) {
    }
    ASSERT_EQ(DumpModeller(doc), changed);
  }
  EXPECT_EQ(compared, 6 * 9);
}
