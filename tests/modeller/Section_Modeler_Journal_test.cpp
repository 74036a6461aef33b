// The undo and redo journal: step numbering, the record rules (first snapshot wins, created
// entities get none), undo and redo of all seven kinds, roll-back, the redo list's lifetime,
// records and messages without an open step, and seeded random command sequences whose every
// undo and redo gives back the document byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;

namespace {

// A command in the journal's terms: one point created in a step of its own.
int createPointStep(Section_Modeler& doc, double x, double y, const char* message) {
  doc.BeginUndoStep();
  const int id = AddPoint(doc, x, y)->id;
  doc.RecordNewPoint(id, false);
  doc.SetUndoMessage(message);
  return id;
}

Section* addSection(Section_Modeler& doc, const char* name) {
  Section s;
  s.id = doc.NextSectionId();
  s.name = name;
  Section* added = doc.AddEntity(s);
  auto* v = new Section::Vertex;
  v->id = added->next_vertex_id++;
  v->x = 1.5;
  added->vertices[v->id] = v;
  auto* n = new Section::Node;
  n->id = added->next_node_id++;
  added->nodes[n->id] = n;
  return added;
}

// Valid properties with a mesh node a quarter unit right of the first vertex, and a centroid
// point of its own or at the first point of the section's first curve.
void giveProperties(Section_Modeler& doc, Section* s, std::mt19937& rng) {
  s->properties_valid = true;
  s->area = double(rng() % 5);
  s->ixx = double(rng() % 5);
  s->has_location = rng() % 2;
  s->location = double(rng() % 3);
  if (rng() % 2) {
    s->centroid_point_id = AddPoint(doc, 1.0, 1.0)->id;
  } else {
    s->centroid_point_id = doc.GetCurve(s->curve_ids[0])->point_ids[0];
  }
  auto* node = new Section::Node;
  node->id = s->next_node_id++;
  if (!s->vertices.empty()) {
    node->x = s->vertices.begin()->second->x + 0.25;
    node->y = s->vertices.begin()->second->y;
  }
  s->nodes[node->id] = node;
  auto* element = new Section::Element;
  element->id = s->next_element_id++;
  s->elements[element->id] = element;
}

// What every section command must leave: curves on living points and closed loops, the
// point-to-curves index equal to a scan of the curves, section curves owned by their section,
// vertices on the points of their curves, mesh nodes moved with the vertices, and a living
// centroid point for valid properties.
::testing::AssertionResult ConsistentModel(const Section_Modeler& doc) {
  for (const auto& c : doc.curves) {
    for (const int p : c.second->point_ids)
      if (!doc.GetPoint(p)) return ::testing::AssertionFailure() << "curve " << c.first << " uses lost point " << p;
    for (const int l : c.second->closed_loop_ids)
      if (!doc.GetClosedLoop(l)) return ::testing::AssertionFailure() << "curve " << c.first << " in lost loop " << l;
  }
  for (const auto& p : doc.points) {
    std::vector<int> users;
    for (const auto& c : doc.curves)
      if (std::find(c.second->point_ids.begin(), c.second->point_ids.end(), p.first) != c.second->point_ids.end())
        users.push_back(c.first);
    std::vector<int> indexed = doc.GetCurvesUsingPoint(p.first);
    std::sort(indexed.begin(), indexed.end());
    if (indexed != users) return ::testing::AssertionFailure() << "index of point " << p.first << " is stale";
  }
  for (const auto& e : doc.sections) {
    const Section& s = *e.second;
    if (s.properties_valid && s.centroid_point_id != 0 && !doc.GetPoint(s.centroid_point_id))
      return ::testing::AssertionFailure() << "section " << e.first << " lost its centroid point";
    for (const int c : s.curve_ids)
      if (!doc.GetCurve(c) || doc.GetCurve(c)->section_id != e.first)
        return ::testing::AssertionFailure() << "section " << e.first << " curve " << c << " not its own";
    if (!s.nodes.empty() && !s.vertices.empty()) {
      const Section::Node& n = *s.nodes.begin()->second;
      const Section::Vertex& v = *s.vertices.begin()->second;
      if (std::fabs(n.x - v.x - 0.25) > 1e-9 || std::fabs(n.y - v.y) > 1e-9)
        return ::testing::AssertionFailure() << "section " << e.first << " mesh left its vertices";
    }
    for (const auto& v : s.vertices) {
      double nearest = 1e300;
      for (const int c : s.curve_ids)
        for (const int p : doc.GetCurve(c)->point_ids)
          nearest = std::min(nearest, std::hypot(doc.GetPoint(p)->x - v.second->x, doc.GetPoint(p)->y - v.second->y));
      if (nearest > 1e-9) return ::testing::AssertionFailure() << "section " << e.first << " vertex off its curves";
    }
  }
  return ::testing::AssertionSuccess();
}

// The dumps the journal must give back in a random session: the document's now, those an undo
// and a redo restore, kept as two stacks.
struct DumpStacks {
  std::string current;
  std::vector<std::string> undo, redo;

  // An undo (or a redo) answers whether there was a step and restores that step's dump.
  void Replay(Section_Modeler& doc, bool bRedo) {
    std::vector<std::string>& from = bRedo ? redo : undo;
    std::vector<std::string>& to = bRedo ? undo : redo;
    ASSERT_EQ(bRedo ? doc.Redo() : doc.Undo(false), !from.empty());
    if (!from.empty()) {
      to.push_back(current);
      current = from.back();
      from.pop_back();
    }
    ASSERT_EQ(DumpModeller(doc), current);
  }

  // A command carried out: one undo step more. A step that recorded nothing leaves the redo
  // steps; any record empties them.
  void Record(Section_Modeler& doc) {
    undo.push_back(current);
    current = DumpModeller(doc);
    if (doc.redo_count == 0) redo.clear();
    ASSERT_EQ(doc.undo_count, int(undo.size()));
    ASSERT_EQ(doc.redo_count, int(redo.size()));
  }
};

}  // namespace

TEST(ModelerJournal, EmptyJournalChangesNothing) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  EXPECT_TRUE(doc.IsUndoEmpty());
  EXPECT_TRUE(doc.IsRedoEmpty());
  EXPECT_FALSE(doc.Undo(true));
  EXPECT_FALSE(doc.Redo());
  EXPECT_EQ(doc.undo_count, 0);
  EXPECT_EQ(doc.redo_count, 0);
  EXPECT_TRUE(rec.calls().empty());
}

TEST(ModelerJournal, UndoAndRedoCreateAndPrint) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const std::string empty = DumpModeller(doc);
  const int id = createPointStep(doc, 1, 2, "Create point");
  const std::string made = DumpModeller(doc);
  ASSERT_EQ(doc.undo_count, 1);
  EXPECT_EQ(doc.GetCurrentUndoStep()->step_id, 1);
  EXPECT_FALSE(doc.IsUndoEmpty());

  EXPECT_TRUE(doc.Undo(true));
  EXPECT_EQ(DumpModeller(doc), empty);
  EXPECT_EQ(doc.undo_count, 0);
  EXPECT_EQ(doc.redo_count, 1);
  EXPECT_EQ(doc.GetCurrentRedoStep()->message, "Create point");
  EXPECT_EQ(doc.GetCurrentRedoStep()->old_points.count(id), 1u);

  EXPECT_TRUE(doc.Redo());
  EXPECT_EQ(DumpModeller(doc), made);
  EXPECT_EQ(doc.undo_count, 1);
  EXPECT_EQ(doc.redo_count, 0);
  // The step made by the redo carries the same message and lists the point as created.
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create point");
  EXPECT_EQ(doc.GetCurrentUndoStep()->new_point_ids, std::vector<int>{id});
  EXPECT_EQ(rec.texts("Print"), (std::vector<std::string>{"Undo: Create point", "Redo: Create point"}));

  // Undo without the message prints nothing; an empty message prints "Undo: ".
  rec.clear();
  EXPECT_TRUE(doc.Undo(false));
  EXPECT_TRUE(rec.calls().empty());
  doc.BeginUndoStep();
  EXPECT_TRUE(doc.Undo(true));
  EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"Undo: "});
}

TEST(ModelerJournal, FirstSnapshotWinsAndCreatedEntitiesGetNone) {
  Section_Modeler doc(0.001);
  const int a = AddPoint(doc, 0, 0)->id;
  const std::string before = DumpModeller(doc);

  doc.BeginUndoStep();
  doc.RecordOldPoint(doc.GetPoint(a), false);
  doc.MovePoint(doc.GetPoint(a), 5, 5);
  doc.RecordOldPoint(doc.GetPoint(a), false);  // a second record keeps the first snapshot
  doc.MovePoint(doc.GetPoint(a), 9, 9);
  const int b = AddPoint(doc, 3, 3)->id;
  doc.RecordNewPoint(b, false);
  doc.RecordOldPoint(doc.GetPoint(b), false);  // created in this step: no snapshot
  doc.MovePoint(doc.GetPoint(b), 4, 4);
  UndoRedo* step = doc.GetCurrentUndoStep();
  EXPECT_EQ(step->old_points.size(), 1u);
  EXPECT_EQ(step->old_points.at(a)->x, 0.0);
  EXPECT_EQ(step->old_points.count(b), 0u);

  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_EQ(doc.GetPoint(b), nullptr);
  // The point search follows the restored coordinates.
  const double at[2] = {0, 0};
  EXPECT_EQ(doc.FindPointAt(at), a);
}

TEST(ModelerJournal, DeletionsWithinAStep) {
  Section_Modeler doc(0.001);
  const int a = AddPoint(doc, 0, 0)->id;
  const std::string before = DumpModeller(doc);

  // Recorded, then deleted: undo restores it, redo deletes it again.
  doc.BeginUndoStep();
  doc.RecordOldPoint(doc.GetPoint(a), false);
  doc.DeleteEntity<Point>(a);
  // Created and deleted again in the same step: undo passes over it.
  const int b = AddPoint(doc, 1, 1)->id;
  doc.RecordNewPoint(b, false);
  doc.DeleteEntity<Point>(b);
  const std::string after = DumpModeller(doc);

  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_EQ(doc.GetCurrentRedoStep()->new_point_ids, std::vector<int>{a});
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(DumpModeller(doc), after);
  EXPECT_EQ(doc.GetPoint(a), nullptr);
  // Ids are never given back.
  EXPECT_EQ(doc.NextPointId(), b + 1);
}

TEST(ModelerJournal, AllSevenKindsRoundTrip) {
  Section_Modeler doc(0.001);
  const int p = AddPoint(doc, 0, 0)->id;
  const int q = AddPoint(doc, 1, 0)->id;
  // Ids only: every undo and redo puts copies in place of the objects.
  const int cid = AddCurve(doc, {p, q})->id;
  Closed_Loop loop;
  loop.id = doc.NextClosedLoopId();
  loop.curve_ids = {cid};
  doc.AddEntity(loop);
  const int sid = addSection(doc, "S")->id;
  UCS u;
  u.id = doc.NextUCSId();
  u.name = "U";
  doc.AddEntity(u);
  Group g;
  g.id = doc.NextGroupId();
  g.name = "G";
  doc.AddEntity(g);
  Material m;
  m.id = 7;
  m.name = "M";
  doc.AddEntity(m);

  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] {
    doc.BeginUndoStep();
    doc.SetUndoMessage("change every kind");
    Section* sec = doc.GetSection(sid);
    doc.RecordOldSection(sec, false);
    sec->name = "S2";
    sec->vertices.begin()->second->x = -4.0;
    sec->ClearMesh();
    doc.RecordOldClosedLoop(doc.GetClosedLoop(loop.id), false);
    doc.GetClosedLoop(loop.id)->curve_ids = {-cid};
    doc.RecordOldCurve(doc.GetCurve(cid), false);
    doc.SetCurvePointIds(doc.GetCurve(cid), {q, p});
    doc.RecordOldPoint(doc.GetPoint(p), false);
    doc.MovePoint(doc.GetPoint(p), 2, 2);
    doc.RecordOldUCS(doc.GetUCS(u.id), false);
    doc.GetUCS(u.id)->gcs_angle = 30.0;
    doc.RecordOldGroup(doc.GetGroup(g.id), false);
    doc.GetGroup(g.id)->point_ids = {p};
    doc.RecordOldMaterial(doc.GetMaterial(7), false);
    doc.DeleteEntity<Material>(7);
    // One new entity of every kind.
    const int newSection = addSection(doc, "N")->id;
    doc.RecordNewSection(newSection, false);
    Closed_Loop l2;
    l2.id = doc.NextClosedLoopId();
    doc.AddEntity(l2);
    doc.RecordNewClosedLoops({l2.id}, false);
    const int r = AddPoint(doc, 5, 5)->id;
    doc.RecordNewPoints({r}, false);
    doc.RecordNewCurve(AddCurve(doc, {q, r})->id, false);
    UCS u2;
    u2.id = doc.NextUCSId();
    doc.AddEntity(u2);
    doc.RecordNewUCS(u2.id, false);
    Group g2;
    g2.id = doc.NextGroupId();
    doc.AddEntity(g2);
    doc.RecordNewGroups({g2.id}, false);
    Material m2;
    m2.id = 9;
    doc.AddEntity(m2);
    doc.RecordNewMaterials({9}, false);
    return true;
  }));
  // The document and the steps never share an object: the section snapshot is deep.
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(doc.GetSection(sid)->vertices.begin()->second->x, 1.5);
  EXPECT_EQ(doc.GetSection(sid)->nodes.size(), 1u);
  // The point-to-curves index follows the restored curve list.
  EXPECT_EQ(doc.GetCurvesUsingPoint(p), std::vector<int>{cid});
  EXPECT_TRUE(doc.GetCurvesUsingPoint(5).empty());
}

TEST(ModelerJournal, GlobalSystemStaysThroughUndo) {
  Section_Modeler doc(0.001);
  const std::string before = DumpModeller(doc);
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] {
    doc.RecordOldUCS(doc.GetUCS(0), true);
    doc.GetUCS(0)->name = "renamed";
    return true;
  }));
  UCS* gcs = doc.GetUCS(0);
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(doc.GetUCS(0), gcs);
  EXPECT_EQ(DumpModeller(doc), before);
}

TEST(ModelerJournal, NumbersAndNewStepRecords) {
  Section_Modeler doc(0.001);
  createPointStep(doc, 0, 0, "one");
  createPointStep(doc, 1, 0, "two");
  ASSERT_TRUE(doc.Undo(false));
  // A step opened after an undo takes the number the undone step had.
  doc.BeginUndoStep();
  EXPECT_EQ(doc.GetCurrentUndoStep()->step_id, 2);
  EXPECT_EQ(doc.redo_count, 1);  // BeginUndoStep leaves the redo steps
  doc.SetUndoMessage("three");
  EXPECT_EQ(doc.redo_count, 1);  // and so does SetUndoMessage

  // A record with new step true opens a further step; the following ones land in it.
  const int p = AddPoint(doc, 5, 5)->id;
  doc.RecordNewPoint(p, true);
  EXPECT_EQ(doc.undo_count, 3);
  EXPECT_EQ(doc.redo_count, 0);  // any record empties the redo steps
  const int q = AddPoint(doc, 6, 5)->id;
  doc.RecordNewPoint(q, false);
  EXPECT_EQ(doc.GetCurrentUndoStep()->new_point_ids, (std::vector<int>{p, q}));

  // The list forms with an empty list still open a step when asked and clear the redo steps.
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(doc.redo_count, 1);
  doc.RecordNewCurves({}, true);
  EXPECT_EQ(doc.undo_count, 3);
  EXPECT_EQ(doc.redo_count, 0);
  EXPECT_TRUE(doc.GetCurrentUndoStep()->new_curve_ids.empty());

  doc.ClearUndoSteps();
  EXPECT_TRUE(doc.IsUndoEmpty());
  EXPECT_TRUE(doc.undo_steps.empty());
}

TEST(ModelerJournal, RecordOldOfAStepOfManyCreations) {
  // The "created in this step?" test follows entries appended to the public list directly
  // and a list that shrank.
  Section_Modeler doc(0.001);
  doc.BeginUndoStep();
  std::vector<int> ids;
  for (int i = 0; i < 2000; ++i) ids.push_back(AddPoint(doc, i, 0)->id);
  doc.RecordNewPoints(ids, false);
  for (const int id : ids) doc.RecordOldPoint(doc.GetPoint(id), false);
  UndoRedo* step = doc.GetCurrentUndoStep();
  EXPECT_TRUE(step->old_points.empty());
  step->new_point_ids.push_back(AddPoint(doc, -1, 0)->id);
  doc.RecordOldPoint(doc.GetPoint(step->new_point_ids.back()), false);
  EXPECT_TRUE(step->old_points.empty());
  step->new_point_ids = {ids[0]};
  doc.RecordOldPoint(doc.GetPoint(ids[1]), false);
  EXPECT_EQ(step->old_points.count(ids[1]), 1u);
  EXPECT_TRUE(step->IsCreated<Point>(ids[0]));
  EXPECT_FALSE(step->IsCreated<Point>(ids[2]));
}

TEST(ModelerJournal, RollBackLeavesNoTrace) {
  Section_Modeler doc(0.001);
  const int a = createPointStep(doc, 0, 0, "one");
  createPointStep(doc, 1, 0, "two");
  ASSERT_TRUE(doc.Undo(false));
  const std::string before = DumpModeller(doc);

  // A command that recorded something and failed: gone, and the record emptied the redo list.
  doc.BeginUndoStep();
  doc.RecordOldPoint(doc.GetPoint(a), false);
  doc.MovePoint(doc.GetPoint(a), 7, 7);
  doc.RecordNewPoint(AddPoint(doc, 8, 8)->id, false);
  doc.RollBackUndoStep();
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_EQ(doc.undo_count, 1);
  EXPECT_EQ(doc.redo_count, 0);
  EXPECT_TRUE(doc.redo_steps.empty());

  // One that recorded nothing: the redo steps stay as they were.
  createPointStep(doc, 1, 0, "two again");
  ASSERT_TRUE(doc.Undo(false));
  doc.BeginUndoStep();
  doc.RollBackUndoStep();
  EXPECT_EQ(doc.undo_count, 1);
  EXPECT_EQ(doc.redo_count, 1);
  EXPECT_EQ(doc.GetCurrentRedoStep()->message, "two again");
}

TEST(ModelerJournal, RollBackWithoutAnOpenStepKeepsTheRedoStep) {
  // Mended: with nothing to undo, the roll-back used to delete the newest redo step.
  zyrtest::AssertRecorder asserts;
  Section_Modeler doc(0.001);
  createPointStep(doc, 0, 0, "one");
  ASSERT_TRUE(doc.Undo(false));
  const std::string before = DumpModeller(doc);
  doc.RollBackUndoStep();
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_EQ(doc.undo_count, 0);
  ASSERT_EQ(doc.redo_count, 1);
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_TRUE(doc.Redo());
  EXPECT_EQ(doc.points.size(), 1u);
}

TEST(ModelerJournal, RecordsWithoutAnOpenStepOpenOne) {
  // Mended: a record with new step false and no open step asserts and opens a step, so the
  // change can still be undone; SetUndoMessage without a step asserts and changes nothing.
  zyrtest::AssertRecorder asserts;
  Section_Modeler doc(0.001);
  doc.SetUndoMessage("nothing open");
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_TRUE(doc.undo_steps.empty());

  const std::string before = DumpModeller(doc);
  const int p = AddPoint(doc, 1, 1)->id;
  doc.RecordNewPoint(p, false);
  EXPECT_EQ(asserts.count(), 2);
  ASSERT_EQ(doc.undo_count, 1);
  EXPECT_EQ(doc.GetCurrentUndoStep()->new_point_ids, std::vector<int>{p});
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(DumpModeller(doc), before);

  const int q = AddPoint(doc, 2, 2)->id;
  doc.RecordOldPoint(doc.GetPoint(q), false);
  EXPECT_EQ(asserts.count(), 3);
  EXPECT_EQ(doc.undo_count, 1);
  EXPECT_EQ(doc.GetCurrentUndoStep()->old_points.count(q), 1u);
}

TEST(ModelerJournal, RandomCommandSequencesRoundTrip) {
  // Seeded sequences of the modeller's creation commands and clean-ups, undos and redos,
  // checked against a model of the two lists as stacks of dumps: the document after every
  // undo equals the one before the undone command, after every redo the one after it, byte
  // for byte; new entities never take an id used before.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-20.0, 20.0);
    Section_Modeler doc(0.5);
    UCS u;
    u.id = doc.NextUCSId();
    u.gcs_translation[0] = 3.0;
    u.gcs_translation[1] = -2.0;
    u.gcs_angle = 25.0;
    doc.AddEntity(u);
    const std::string start = DumpModeller(doc);
    std::string current = start;
    std::vector<std::string> undoStack, redoStack;
    std::set<int> seenPoints, seenCurves;
    for (int move = 0; move < 80; ++move) {
      const int what = int(rng() % 10);
      if (what == 0) {
        ASSERT_EQ(doc.Undo(false), !undoStack.empty());
        if (!undoStack.empty()) {
          redoStack.push_back(current);
          current = undoStack.back();
          undoStack.pop_back();
        }
        ASSERT_EQ(DumpModeller(doc), current) << "seed " << seed << " move " << move;
        continue;
      }
      if (what == 1) {
        ASSERT_EQ(doc.Redo(), !redoStack.empty());
        if (!redoStack.empty()) {
          undoStack.push_back(current);
          current = redoStack.back();
          redoStack.pop_back();
        }
        ASSERT_EQ(DumpModeller(doc), current) << "seed " << seed << " move " << move;
        continue;
      }
      doc.SetCurrentUCS(rng() % 2 ? u.id : 0);
      struct Keys {
        std::set<int> points, curves;
      } before;
      for (const auto& e : doc.points) before.points.insert(e.first);
      for (const auto& e : doc.curves) before.curves.insert(e.first);
      const double a[2] = {coord(rng), coord(rng)};
      const double b[2] = {coord(rng), coord(rng)};
      const double c[2] = {coord(rng), coord(rng)};
      const double r = 1.0 + (rng() % 80) / 10.0;
      bool ok = false;
      switch (rng() % 8) {
        case 0: ok = doc.CreateLine(a, b, 1, 0.0); break;
        case 1: ok = doc.CreateLineByLengthAndAngle(a, r, coord(rng) * 9.0, 2, 0.5); break;
        case 2: ok = doc.CreateRectangle(a, b, 3, 0.0); break;
        case 3: ok = doc.CreateCircle(a, r, 15.0 + rng() % 100, 1, 0.0, coord(rng)); break;
        case 4: ok = doc.CreateCircleBy2Points(a, b, 30.0, 1, 0.0); break;
        case 5: ok = doc.CreateCircleBy3Points(a, b, c, 20.0, 1, 0.0); break;
        case 6: ok = doc.CreateArc(a, r, coord(rng) * 9.0, 10.0 + rng() % 30, 1, 0.0, coord(rng)); break;
        default: {
          // A clean-up inside a command's own step.
          doc.BeginUndoStep();
          std::vector<int> all;
          for (const auto& e : doc.curves) all.push_back(e.first);
          if (rng() % 2)
            doc.DeleteDuplicateCurves();
          else if (!all.empty())
            doc.SeparateSharedPoints({all[rng() % all.size()]});
          ok = true;
        }
      }
      if (!ok) {
        ASSERT_EQ(DumpModeller(doc), current) << "a refusal changed the document";
        continue;
      }
      undoStack.push_back(current);
      current = DumpModeller(doc);
      // A command that recorded nothing leaves the redo steps; any record empties them.
      if (doc.redo_count == 0) redoStack.clear();
      ASSERT_EQ(doc.undo_count, int(undoStack.size()));
      ASSERT_EQ(doc.redo_count, int(redoStack.size()));
      // Ids new to the document were never used before, not even by undone commands.
      for (const auto& e : doc.points)
        if (!before.points.count(e.first)) {
          ASSERT_TRUE(seenPoints.insert(e.first).second) << "point id reused";
        }
      for (const auto& e : doc.curves)
        if (!before.curves.count(e.first)) {
          ASSERT_TRUE(seenCurves.insert(e.first).second) << "curve id reused";
        }
    }
    // Everything undone gives the starting document.
    while (doc.Undo(false)) {
    }
    EXPECT_EQ(DumpModeller(doc), start);
    EXPECT_FALSE(seenPoints.empty());
    EXPECT_FALSE(seenCurves.empty());
  }
}

TEST(ModelerJournal, PointSearchFollowsLargeUndoAndRedo) {
  // Many points leaving and coming back through the journal: the point grid stays exact.
  Section_Modeler doc(0.01);
  for (int i = 0; i < 300; ++i) AddPoint(doc, i * 0.5, -1.0);
  doc.BeginUndoStep();
  std::vector<int> ids;
  for (int i = 0; i < 5000; ++i) {
    ids.push_back(AddPoint(doc, (i % 70) * 0.03, (i / 70) * 0.03)->id);
    doc.RecordNewPoint(ids.back(), false);
  }
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(doc.Undo(false));
    for (size_t k = 0; k < ids.size(); k += 7) {
      const double at[2] = {(k % 70) * 0.03, (k / 70) * 0.03};
      ASSERT_EQ(doc.FindPointAt(at), 0);
    }
    ASSERT_TRUE(doc.Redo());
    for (size_t k = 0; k < ids.size(); ++k) {
      const double at[2] = {(k % 70) * 0.03 + 0.004, (k / 70) * 0.03 - 0.004};
      ASSERT_EQ(doc.FindPointAt(at), ids[k]);
    }
  }
  for (int i = 0; i < 300; i += 13) {
    const double at[2] = {i * 0.5, -1.0};
    EXPECT_EQ(doc.FindPointAt(at), i + 1);
  }
}

TEST(ModelerJournal, RandomGroupAndSectionSessionsRoundTrip) {
  // Seeded sessions of group commands and queries, section deletion, translation and
  // arrangement, undos and redos, over plane sections that meet at shared corners and a free
  // line through one of them. Against a model of the two lists as stacks of dumps: every undo
  // gives back the document before the undone command, every redo the one after it, byte for
  // byte; a command that moves sections leaves every other curve where it was.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 rng(seed);
    Section_Modeler doc(0.001);
    const int colour[3] = {0, 0, 0};
    for (int k = 0; k < 5; ++k) {
      const double a[2] = {double(rng() % 6), double(rng() % 6)};
      const double b[2] = {a[0] + 1 + rng() % 3, a[1] + 1 + rng() % 3};
      const int first = doc.next_curve_id;
      ASSERT_TRUE(doc.CreateRectangle(a, b, 1, 0.0));
      std::vector<int> curves;
      for (int c = first; c < doc.next_curve_id; ++c)
        if (doc.GetCurve(c)) curves.push_back(c);
      doc.GenerateSection("S", 1, curves, false, 0.0, colour, k % 2 ? "A" : "B");
    }
    const double from[2] = {doc.points.begin()->second->x, doc.points.begin()->second->y};
    const double to[2] = {-9.0, -9.0};
    ASSERT_TRUE(doc.CreateLine(from, to, 1, 0.0));
    doc.ClearUndoSteps();
    DumpStacks dumps;
    dumps.current = DumpModeller(doc);
    for (int move = 0; move < 80; ++move) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " move " << move);
      const int what = int(rng() % 12);
      if (what < 3) {
        ASSERT_NO_FATAL_FAILURE(dumps.Replay(doc, what == 0));
        continue;
      }
      std::vector<int> sections, picked, points{0};
      for (const auto& e : doc.sections) sections.push_back(e.first);
      for (const auto& e : doc.points) points.push_back(e.first);
      for (const int id : sections)
        if (rng() % 2) picked.push_back(id);
      const char* name = rng() % 2 ? "A" : "B";
      std::map<int, std::vector<int>> pointsOfOthers;
      for (const auto& e : doc.curves)
        if (std::find(picked.begin(), picked.end(), e.second->section_id) == picked.end())
          pointsOfOthers[e.first] = e.second->point_ids;
      auto placeOf = [&](const std::map<int, std::vector<int>>& curves) {
        std::vector<double> at;
        for (const auto& c : curves)
          for (const int p : doc.GetCurve(c.first)->point_ids) at.insert(at.end(), {doc.GetPoint(p)->x, doc.GetPoint(p)->y});
        return at;
      };
      const std::vector<double> othersBefore = placeOf(pointsOfOthers);
      bool moves = false, ok = false;
      switch (what) {
        case 3: ok = doc.AddToGroup(name, picked, {}, {points[rng() % points.size()]}, true); break;
        case 4: ok = doc.MergeGroup(name, name[0] == 'A' ? "B" : "A", rng() % 2); break;
        case 5: ok = doc.DeleteSections(picked, rng() % 2, true, false); break;
        case 6: ok = doc.DeletePoints({points[rng() % points.size()]}, true); break;
        case 7: ok = doc.CreateGroup(name); break;
        case 8: {
          std::vector<int> s, c, p;
          doc.GetGroupMembers(name, s, c, p);
          doc.ReportGroup(name);
          ASSERT_EQ(DumpModeller(doc), dumps.current) << "a query changed the document";
          continue;
        }
        case 9: ok = doc.ExpelFromGroup(name, picked, {}, {points[rng() % points.size()]}); break;
        case 10: moves = true; ok = doc.TranslateSections(picked, 2.5, -1.0); break;
        default: moves = true; ok = doc.ArrangeSections(picked, int(rng() % 2), 0, 0, true); break;
      }
      if (!ok) {
        ASSERT_EQ(DumpModeller(doc), dumps.current) << "a refusal changed the document";
        continue;
      }
      if (moves) {
        EXPECT_EQ(placeOf(pointsOfOthers), othersBefore) << "a curve outside the moved sections moved";
      }
      ASSERT_NO_FATAL_FAILURE(dumps.Record(doc));
    }
    while (!dumps.undo.empty()) {
      ASSERT_TRUE(doc.Undo(false));
      ASSERT_EQ(DumpModeller(doc), dumps.undo.back());
      dumps.undo.pop_back();
    }
  }
}

TEST(ModelerJournal, RandomSectionEditingSessionsRoundTrip) {
  // Seeded sessions of section rotation, translation, deletion, arrangement (every order
  // code), redefinition and material assignment, with UCS and material commands between
  // them, over plane and line sections (some with valid properties and a mesh) that meet at
  // shared corners. Every undo gives back the document before the undone command and every
  // redo the one after it, byte for byte; a refusal changes nothing; the model stays whole.
  std::set<int> carriedOut;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    Section_Modeler doc(0.001);
    const int colour[3] = {1, 2, 3};
    ASSERT_TRUE(doc.CreateMaterial(1, "M1", 100.0, 0.2));
    ASSERT_TRUE(doc.CreateMaterial(2, "M2", 200.0, 0.2));
    for (int k = 0; k < 5; ++k) {
      const double a[2] = {double(rng() % 6), double(rng() % 6)};
      const double b[2] = {a[0] + 1 + rng() % 3, a[1] + 1 + rng() % 3};
      const int first = doc.next_curve_id;
      ASSERT_TRUE(doc.CreateRectangle(a, b, 1, 0.0));
      std::vector<int> curves;
      for (int c = first; c < doc.next_curve_id; ++c)
        if (doc.GetCurve(c)) curves.push_back(c);
      int type = 1;
      if (k >= 3) {
        // A line section over a registered loop, the last one over all but one of its curves.
        doc.RegisterClosedLoop(curves);
        type = 2;
        if (k == 4) curves.pop_back();
      }
      const int id = doc.GenerateSection(k % 2 ? "A" : "b", type, curves, false, 0.0, colour, "G");
      if (id > 0 && rng() % 2) giveProperties(doc, doc.GetSection(id), rng);
    }
    const double from[2] = {doc.points.begin()->second->x, doc.points.begin()->second->y};
    const double to[2] = {-9.0, -9.0};
    ASSERT_TRUE(doc.CreateLine(from, to, 1, 0.0));
    doc.ClearUndoSteps();
    ASSERT_TRUE(ConsistentModel(doc));
    DumpStacks dumps;
    dumps.current = DumpModeller(doc);
    for (int move = 0; move < 100; ++move) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " move " << move);
      const int what = int(rng() % 15);
      if (what < 3) {
        ASSERT_NO_FATAL_FAILURE(dumps.Replay(doc, what == 0));
        continue;
      }
      std::vector<int> sections, picked;
      for (const auto& e : doc.sections) sections.push_back(e.first);
      for (const int id : sections)
        if (rng() % 2) picked.push_back(id);
      if (!picked.empty() && rng() % 4 == 0) picked.push_back(picked[0]);
      const double centre[2] = {double(rng() % 5), double(rng() % 5)};
      bool ok = false;
      switch (what) {
        case 3: ok = doc.RotateSections(picked, centre, 30.0 + rng() % 90); break;
        case 4: ok = doc.TranslateSections(picked, 1.5, -0.5); break;
        case 5: ok = doc.DeleteSections(picked, rng() % 2, true, true); break;
        case 6: ok = doc.ArrangeSections(picked, int(rng() % 8), int(rng() % 3), int(rng() % 3), true); break;
        case 7:
          if (sections.empty()) continue;
          ok = doc.RedefineSection(sections[rng() % sections.size()], rng() % 2 ? "A" : "", rng() % 2, 1.0,
                                   rng() % 2, colour);
          break;
        case 8: {
          std::vector<Section_Domain> domains;
          for (const int s : picked)
            for (const auto& d : doc.GetSection(s)->domains) domains.push_back({s, d.first});
          if (!domains.empty() && rng() % 2) domains.pop_back();
          ok = doc.AssignDomainMaterial(domains, int(rng() % 3), rng() % 2);
          break;
        }
        case 9: {
          const double origin[2] = {1.0, 2.0};
          ok = doc.CreateUCS(0, rng() % 2 ? "U" : "", origin, 10.0 * (rng() % 3), origin, origin);
          if (ok && rng() % 2) doc.SetCurrentUCS(doc.ucss.rbegin()->first);
          break;
        }
        case 10: ok = doc.DeleteUCS(doc.ucss.rbegin()->first); break;
        case 11: ok = doc.RedefineMaterial(1 + rng() % 2, "X", 100.0 + rng() % 3, 0.2); break;
        case 12: ok = doc.DeleteMaterial(1 + rng() % 2); break;
        case 13: ok = doc.CreateMaterial(1 + rng() % 3, "N", 50.0, 0.3); break;
        default: {
          for (const int s : sections) doc.ReportSection(s);
          std::vector<int> out;
          doc.SelectSectionsByAreaAbove(1.0, out);
          ASSERT_EQ(DumpModeller(doc), dumps.current) << "a query changed the document";
          continue;
        }
      }
      ASSERT_TRUE(ConsistentModel(doc)) << "command " << what;
      if (!ok) {
        ASSERT_EQ(DumpModeller(doc), dumps.current) << "a refusal changed the document, command " << what;
        continue;
      }
      carriedOut.insert(what);
      ASSERT_NO_FATAL_FAILURE(dumps.Record(doc)) << "command " << what;
    }
    while (!dumps.undo.empty()) {
      ASSERT_TRUE(doc.Undo(false));
      ASSERT_EQ(DumpModeller(doc), dumps.undo.back());
      ASSERT_TRUE(ConsistentModel(doc));
      dumps.undo.pop_back();
    }
  }
  // Every command of the session was carried out at least once.
  EXPECT_EQ(carriedOut, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}
