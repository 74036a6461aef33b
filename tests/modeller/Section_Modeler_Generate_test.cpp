// Section generation: plane sections island by island with the island question, the
// centroid-point copies, line sections with their refusals, and the type refused first.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::AddRingCurves;
using zyrtest::DumpModeller;
using zyrtest::Ring;

namespace {

struct Fixture {
  Fixture() : doc(0.001, handler) {}
  std::vector<int> Square(double x, double y, double size) {
    return AddRingCurves(doc, {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}, false);
  }
  int Line(double x1, double y1, double x2, double y2) {
    return AddCurve(doc, {AddPoint(doc, x1, y1)->id, AddPoint(doc, x2, y2)->id})->id;
  }
  int Generate(int type, std::vector<int> ids, const std::string& name = "", const std::string& group = "") {
    return doc.GenerateSection(name, type, ids, true, 1.5, color, group);
  }
  std::vector<std::string> Errors() const { return handler.texts("Error"); }
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc;
  int color[3] = {10, 20, 30};
};

std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(ModelerGenerate, OneOutlineGivesOneSectionWithoutQuestion) {
  Fixture f;
  const std::vector<int> ids = f.Square(0, 0, 2);
  int id = 0;
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, [&] { return (id = f.Generate(1, ids)) != 0; }));
  ASSERT_EQ(id, 1);
  const Section& s = *f.doc.GetSection(id);
  EXPECT_EQ(s.name, "Section-1");
  EXPECT_EQ(s.type, 1);
  EXPECT_TRUE(s.has_location);
  EXPECT_EQ(s.location, 1.5);
  EXPECT_EQ(std::vector<int>(s.color_rgb, s.color_rgb + 3), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(s.curve_ids, ids);
  for (const int c : ids) EXPECT_EQ(f.doc.GetCurve(c)->section_id, id);
  EXPECT_EQ(f.doc.GetCurrentUndoStep()->message, "Generate new plane section [Section-1]");
  EXPECT_EQ(f.doc.selected_sections, std::vector<int>{id});
  EXPECT_TRUE(f.handler.texts("Ask").empty());
}

TEST(ModelerGenerate, GeneratePlaneSectionIsNamedNullWithNeutralDefaults) {
  Fixture f;
  const int id = f.doc.GeneratePlaneSection(1, f.Square(0, 0, 1));
  ASSERT_NE(id, 0);
  const Section& s = *f.doc.GetSection(id);
  EXPECT_EQ(s.name, "NULL");
  EXPECT_FALSE(s.has_location);
  EXPECT_EQ(s.location, 0.0);
  EXPECT_EQ(std::vector<int>(s.color_rgb, s.color_rgb + 3), (std::vector<int>{0, 0, 0}));
}

TEST(ModelerGenerate, TwoIslandsAreAskedAboutAndMergedWithShiftedIds) {
  for (const int answer : {1, 2}) {
    SCOPED_TRACE(answer);
    Fixture f;
    const std::vector<int> a = f.Square(0, 0, 1), b = f.Square(3, 0, 1);
    // Listed second island first: the merged section's curve ids still come out sorted.
    f.handler.ScriptAnswers({answer});
    const int id = f.Generate(1, Joined(b, a), "Twin");
    const auto asks = f.handler.texts("Ask");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0],
              "Selected curves define the plane section composed of 2 island domains.\n\nIs it your intended plane "
              "section?");
    if (answer == 2) {
      EXPECT_EQ(id, 0);
      EXPECT_TRUE(f.doc.sections.empty());
      for (const int c : Joined(a, b)) EXPECT_EQ(f.doc.GetCurve(c)->section_id, 0);
      continue;
    }
    ASSERT_NE(id, 0);
    ASSERT_EQ(f.doc.sections.size(), 1u);
    const Section& s = *f.doc.GetSection(id);
    EXPECT_EQ(s.curve_ids, Joined(a, b));
    ASSERT_EQ(s.domains.size(), 2u);
    for (const auto& d : s.domains) EXPECT_TRUE(d.second->active);
    // The first island keeps a vertex for every point of the listed curves (1 to 8, counter
    // 9); the second island's vertices 1 to 4 are shifted by that counter.
    std::vector<int> vertexIds;
    for (const auto& v : s.vertices) vertexIds.push_back(v.first);
    EXPECT_EQ(vertexIds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13}));
    EXPECT_EQ(s.next_vertex_id, 14);
    // Every facet refers to a domain again, and each island's facets cover their own square.
    for (const auto& fc : s.facets) ASSERT_NE(s.GetDomain(fc.second->domain_id), nullptr);
    // Facets and edges are shifted by the first island's counters the same way (3 and 9).
    std::vector<int> facetIds, edgeIds;
    for (const auto& fc : s.facets) facetIds.push_back(fc.first);
    for (const auto& e : s.edges) edgeIds.push_back(e.first);
    EXPECT_EQ(facetIds, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(edgeIds, (std::vector<int>{1, 2, 3, 4, 10, 11, 12, 13}));
    EXPECT_EQ(s.next_facet_id, 6);
    EXPECT_EQ(s.next_edge_id, 14);
    // An edge's reverse is shifted with it (no reverse stays none): each names an edge of its
    // own island that names it back.
    for (const auto& e : s.edges) {
      if (e.second->reverse_edge_id == 0) continue;
      const Section::Edge* back = s.GetEdge(e.second->reverse_edge_id);
      ASSERT_NE(back, nullptr) << e.first;
      EXPECT_EQ(back->reverse_edge_id, e.first);
      EXPECT_EQ(back->id < 9, e.first < 9) << e.first;
    }
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
    for (const int c : Joined(a, b)) EXPECT_EQ(f.doc.GetCurve(c)->section_id, id);
  }
}

// Islands each split in two by a middle line: the shared edges name their reverses, and after
// the merge every reverse is still an edge of the same island that names it back.
TEST(ModelerGenerate, MergedIslandsKeepTheirReverseEdges) {
  Fixture f;
  std::vector<int> ids;
  for (const double x : {0.0, 3.0}) {
    const std::vector<int> ring =
        AddRingCurves(f.doc, {{x, 0}, {x + 0.5, 0}, {x + 1, 0}, {x + 1, 1}, {x + 0.5, 1}, {x, 1}}, false);
    ids.insert(ids.end(), ring.begin(), ring.end());
    ids.push_back(f.Line(x + 0.5, 0, x + 0.5, 1));
  }
  f.handler.ScriptAnswers({1});
  const int id = f.Generate(1, ids);
  ASSERT_NE(id, 0);
  const Section& s = *f.doc.GetSection(id);
  int reversed = 0;
  for (const auto& e : s.edges) {
    if (e.second->reverse_edge_id == 0) continue;
    ++reversed;
    const Section::Edge* back = s.GetEdge(e.second->reverse_edge_id);
    ASSERT_NE(back, nullptr) << e.first;
    EXPECT_EQ(back->reverse_edge_id, e.first);
    const Section::Vertex* v = s.GetVertex(e.second->vertex_ids.front());
    const Section::Vertex* w = s.GetVertex(back->vertex_ids.front());
    EXPECT_EQ(v->x < 2.0, w->x < 2.0) << e.first;
  }
  EXPECT_EQ(reversed, 4);  // the two middle lines, each both ways
}

// Several islands, listed in a shuffled order: each build takes the island reaching farthest
// from the curves still left, so the islands come one after another from the same list. A
// hole drawn inside an outline stays with that outline's island, and outlines meeting at a
// corner are one island. The areas are worked by hand from the squares' sides; every island
// keeps a vertex for every point left when it was built, so the merged vertex counter adds up
// those counts plus one per island.
TEST(ModelerGenerate, ManyIslandsAreBuiltOneAfterAnother) {
  struct Square {
    double x, y, side;
  };
  struct Layout {
    const char* name;
    std::vector<Square> squares;
    int islands;
    std::vector<double> areas;  // of the domains, the holes' among them
    int holes;
    bool shared_corner;  // the second square starts at the first one's far corner, on its point
  };
  std::vector<Square> grid;
  std::vector<double> gridAreas;
  for (int k = 0; k < 9; ++k) {
    const double side = 1.0 + 0.125 * k;
    grid.push_back({4.0 * (k % 3), 4.0 * (k / 3), side});
    gridAreas.push_back(side * side);
  }
  const std::vector<Layout> layouts = {
      {"3 x 3 separate squares", grid, 9, gridAreas, 0, false},
      {"an outline with a hole and two squares", {{0, 0, 4}, {1, 1, 1}, {6, 0, 1}, {0, 6, 2}}, 3, {15, 1, 1, 4}, 1,
       false},
      {"two squares meeting at a corner and one apart", {{0, 0, 2}, {2, 2, 1}, {6, 0, 1}}, 2, {4, 1, 1}, 0, true},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    for (const int answer : {1, 2}) {
      Fixture f;
      std::vector<int> ids;
      for (const Square& q : layout.squares) {
        if (layout.shared_corner && ids.size() == 4) {
          const int corner = zyrtest::RingPointId(f.doc, ids, false, 2);
          const int a = AddPoint(f.doc, q.x + q.side, q.y)->id, b = AddPoint(f.doc, q.x + q.side, q.y + q.side)->id;
          const int c = AddPoint(f.doc, q.x, q.y + q.side)->id;
          for (const auto& side : std::vector<std::vector<int>>{{corner, a}, {a, b}, {b, c}, {c, corner}})
            ids.push_back(AddCurve(f.doc, side)->id);
        } else {
          ids = Joined(ids, f.Square(q.x, q.y, q.side));
        }
      }
      const std::vector<int> sorted = ids;
      std::mt19937 rng(7);
      std::shuffle(ids.begin(), ids.end(), rng);
      f.handler.ScriptAnswers({answer});
      int id = 0;
      const auto generate = [&] { return (id = f.Generate(1, ids)) != 0; };
      if (answer == 2) {
        EXPECT_FALSE(generate());
        EXPECT_TRUE(f.doc.sections.empty());
        for (const int c : sorted) {
          EXPECT_EQ(f.doc.GetCurve(c)->section_id, 0);
          EXPECT_EQ(f.doc.GetCurve(c)->mark, 0);
        }
      } else {
        EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, generate));
      }
      const auto asks = f.handler.texts("Ask");
      ASSERT_EQ(asks.size(), 1u);
      EXPECT_NE(asks[0].find("composed of " + std::to_string(layout.islands) + " island domains"), std::string::npos);
      if (answer == 2) continue;
      ASSERT_EQ(f.doc.sections.size(), 1u);
      const Section& s = *f.doc.GetSection(id);
      EXPECT_EQ(s.curve_ids, sorted);
      for (const int c : sorted) EXPECT_EQ(f.doc.GetCurve(c)->section_id, id);
      std::vector<double> areas;
      int holes = 0;
      for (const auto& d : s.domains) {
        areas.push_back(zyrtest::DomainArea(s, *d.second));
        holes += !d.second->active;
      }
      std::sort(areas.begin(), areas.end());
      std::vector<double> expected = layout.areas;
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(areas.size(), expected.size());
      for (size_t k = 0; k < areas.size(); ++k) EXPECT_NEAR(areas[k], expected[k], 1e-12 * expected[k]) << k;
      EXPECT_EQ(holes, layout.holes);
      EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
      // Each island numbers its vertices from 1 and the merge shifts them past the counters
      // before: the counter is one past the vertices for each island.
      EXPECT_EQ(size_t(s.next_vertex_id), s.vertices.size() + size_t(layout.islands));
      // Squares of four points each: the islands were built from 36, 32, ..., 4 points.
      if (layout.squares.size() == 9) {
        EXPECT_EQ(s.vertices.size(), 180u);
      }
    }
  }
}

// While the island question is open every facet's domain id waits in its spare int.
class StashInspector : public zyrtest::RecordingMessageHandler {
 public:
  int Ask(std::string question, int default_answer) override {
    for (const auto& s : doc->sections)
      for (const auto& f : s.second->facets) {
        ++facets;
        stashed += f.second->domain_id == 0 && f.second->spare != 0;
      }
    return RecordingMessageHandler::Ask(question, default_answer);
  }
  Section_Modeler* doc = nullptr;
  int facets = 0, stashed = 0;
};

TEST(ModelerGenerate, FacetDomainsAreStashedDuringTheIslandQuestion) {
  StashInspector handler;
  Section_Modeler doc(0.001, handler);
  handler.doc = &doc;
  std::vector<int> ids = AddRingCurves(doc, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false);
  const std::vector<int> b = AddRingCurves(doc, {{3, 0}, {4, 0}, {4, 1}, {3, 1}}, false);
  ids.insert(ids.end(), b.begin(), b.end());
  const int id = doc.GeneratePlaneSection(1, ids);
  ASSERT_NE(id, 0);
  EXPECT_EQ(handler.facets, 4);
  EXPECT_EQ(handler.stashed, 4);
  for (const auto& f : doc.GetSection(id)->facets) {
    EXPECT_EQ(f.second->spare, 0);
    EXPECT_NE(doc.GetSection(id)->GetDomain(f.second->domain_id), nullptr);
  }
}

TEST(ModelerGenerate, AStrayOpenCurveLeavesNoSection) {
  Fixture f;
  const std::vector<int> square = f.Square(0, 0, 1);
  const int stray = f.Line(3, 3, 4, 4);
  EXPECT_EQ(f.Generate(1, Joined(square, {stray})), 0);
  EXPECT_TRUE(f.doc.sections.empty());
  for (const int c : Joined(square, {stray})) {
    EXPECT_EQ(f.doc.GetCurve(c)->section_id, 0);
    EXPECT_EQ(f.doc.GetCurve(c)->mark, 0);
  }
  ASSERT_FALSE(f.Errors().empty());
}

TEST(ModelerGenerate, AnOwnedCurveIsRefused) {
  Fixture f;
  const std::vector<int> ids = f.Square(0, 0, 1);
  ASSERT_NE(f.Generate(1, ids, "Web"), 0);
  EXPECT_EQ(f.Generate(1, ids), 0);
  EXPECT_EQ(f.Errors().back(),
            "Curve [1] cannot be used to generate a new section.\n\nA curve can belong to only one section.\n\nIt "
            "already belongs to the section [Web].");
}

TEST(ModelerGenerate, AMissingCurveIsRefused) {
  for (const int type : {1, 2}) {
    Fixture f;
    std::vector<int> ids = f.Square(0, 0, 1);
    ids.insert(ids.begin() + 2, 42);
    const std::string before = DumpModeller(f.doc);
    EXPECT_EQ(f.Generate(type, ids), 0) << type;
    ASSERT_FALSE(f.handler.calls().empty());
    EXPECT_EQ(f.handler.calls().back().hook, "InvalidCurveId");
    EXPECT_EQ(f.handler.calls().back().id, 42);
    EXPECT_EQ(DumpModeller(f.doc), before);
    EXPECT_EQ(f.doc.undo_count, 0);
  }
}

TEST(ModelerGenerate, AnUnknownTypeChangesNothing) {
  Fixture f;
  // Two points closer than the tolerance that a generation would merge, and a centroid point.
  const int p1 = AddPoint(f.doc, 0, 0)->id, p2 = AddPoint(f.doc, 1, 0)->id, p3 = AddPoint(f.doc, 1, 1)->id;
  const int p4 = AddPoint(f.doc, 0.0004, 0)->id;
  const std::vector<int> ids = {AddCurve(f.doc, {p1, p2})->id, AddCurve(f.doc, {p2, p3})->id,
                                AddCurve(f.doc, {p3, p4})->id};
  const std::string before = DumpModeller(f.doc);
  for (const int type : {0, 3, -1}) {
    EXPECT_EQ(f.Generate(type, ids), 0);
    EXPECT_EQ(DumpModeller(f.doc), before);
    EXPECT_EQ(f.doc.undo_count, 0);
  }
  EXPECT_TRUE(f.handler.calls().empty());
}

TEST(ModelerGenerate, CoincidentPointsMergeBeforeTheBuild) {
  Fixture f;
  const int p1 = AddPoint(f.doc, 0, 0)->id, p2 = AddPoint(f.doc, 1, 0)->id, p3 = AddPoint(f.doc, 1, 1)->id;
  const int p4 = AddPoint(f.doc, 0, 1)->id, p5 = AddPoint(f.doc, 0.0004, 0.0)->id;
  const std::vector<int> ids = {AddCurve(f.doc, {p1, p2})->id, AddCurve(f.doc, {p2, p3})->id,
                                AddCurve(f.doc, {p3, p4})->id, AddCurve(f.doc, {p4, p5})->id};
  const int id = f.Generate(1, ids);
  ASSERT_NE(id, 0);
  EXPECT_EQ(f.doc.GetSection(id)->vertices.size(), 4u);
  // The merge is a step of its own before the section's step, and silent.
  EXPECT_EQ(f.doc.undo_count, 2);
  EXPECT_EQ(f.doc.undo_steps.at(1)->message, "Equalize 5 points in tolerance");
  for (const std::string& line : f.handler.texts("Print")) EXPECT_EQ(line.find("equalized"), std::string::npos) << line;
}

TEST(ModelerGenerate, ACentroidPointOfAnotherSectionIsCopied) {
  Fixture f;
  const std::vector<int> first = f.Square(10, 10, 1);
  const int other = f.Generate(1, first, "Other");
  ASSERT_NE(other, 0);
  const std::vector<int> ids = f.Square(0, 0, 2);
  const int corner = f.doc.GetCurve(ids[0])->point_ids[0];
  Section* o = f.doc.GetSection(other);
  o->properties_valid = true;
  o->centroid_point_id = corner;
  const int undoBefore = f.doc.undo_count;
  const int id = f.Generate(1, ids);
  ASSERT_NE(id, 0);
  // One step holds the copy and the section.
  EXPECT_EQ(f.doc.undo_count, undoBefore + 1);
  for (const int c : ids)
    for (const int p : f.doc.GetCurve(c)->point_ids) EXPECT_NE(p, corner);
  const Point* copy = f.doc.GetPoint(f.doc.GetCurve(ids[0])->point_ids[0]);
  EXPECT_EQ(copy->x, 0.0);
  EXPECT_EQ(copy->y, 0.0);
  EXPECT_TRUE(f.doc.GetCurvesUsingPoint(corner).empty());
}

TEST(ModelerGenerate, LineSectionAndItsRefusals) {
  {
    Fixture f;
    const std::vector<int> ids = {f.Line(0, 0, 10, 0), f.Line(10, 1, 20, 1)};
    int id = 0;
    EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, [&] { return (id = f.Generate(2, ids)) != 0; }));
    const Section& s = *f.doc.GetSection(id);
    EXPECT_EQ(s.type, 2);
    EXPECT_EQ(s.name, "Section-1");
    EXPECT_EQ(s.curve_ids, ids);
    EXPECT_TRUE(s.domains.empty() && s.edges.empty() && s.vertices.empty());
    EXPECT_EQ(f.doc.GetCurrentUndoStep()->message, "Generate new line section [Section-1]");
    for (const int c : ids) EXPECT_EQ(f.doc.GetCurve(c)->section_id, id);
  }
  struct Case {
    double a[4], b[4];
    const char* text;
  } cases[] = {
      {{0, 0, 10, 0}, {5, 0, 15, 0}, "Cannot generate a new line section.\n\nCurves [1] and [2] overlap."},
      {{0, 0, 10, 0}, {10, 0.0005, 0, 0.0005}, "Cannot generate a new line section.\n\nCurves [1] and [2] coincide."},
      {{0, 0, 10, 0}, {10, 0, 20, 0}, nullptr},  // touching at an end is no overlap
  };
  for (const Case& c : cases) {
    Fixture f;
    // The builder itself: the generation would merge the ends of the coinciding pair first.
    const std::vector<int> ids = {f.Line(c.a[0], c.a[1], c.a[2], c.a[3]), f.Line(c.b[0], c.b[1], c.b[2], c.b[3])};
    const int id = f.doc.BuildLineSection("Plates", ids, false, 0.0, f.color, "");
    if (!c.text) {
      EXPECT_NE(id, 0);
      EXPECT_TRUE(f.Errors().empty());
      continue;
    }
    EXPECT_EQ(id, 0);
    ASSERT_EQ(f.Errors().size(), 1u);
    EXPECT_EQ(f.Errors()[0], c.text);
    EXPECT_TRUE(f.doc.sections.empty());
  }
}

// A curve through a missing point stops the line builder with that point's id, whether the
// missing point is met on the curve being checked or on the one it is checked against.
TEST(ModelerGenerate, LineSectionNamesTheMissingPoint) {
  for (const bool brokenFirst : {true, false}) {
    for (const int at : {0, 1, 2}) {
      Fixture f;
      const int good = f.Line(0, 0, 10, 0);
      std::vector<int> pts = {AddPoint(f.doc, 0, 5)->id, AddPoint(f.doc, 5, 5)->id, AddPoint(f.doc, 10, 5)->id};
      pts[size_t(at)] = 99;
      const int broken = AddCurve(f.doc, pts)->id;
      const std::vector<int> ids = brokenFirst ? std::vector<int>{broken, good} : std::vector<int>{good, broken};
      EXPECT_EQ(f.doc.BuildLineSection("Plates", ids, false, 0.0, f.color, ""), 0);
      ASSERT_FALSE(f.handler.calls().empty());
      EXPECT_EQ(f.handler.calls().back().hook, "InvalidPointId") << brokenFirst << at;
      EXPECT_EQ(f.handler.calls().back().id, 99) << brokenFirst << at;
      EXPECT_TRUE(f.doc.sections.empty());
    }
  }
}

TEST(ModelerGenerate, LineSectionTakesARepeatedCurveOnce) {
  // A curve named twice passed the pairwise checks (a curve is not compared with itself) and
  // stood twice in the section, so its plates would be counted twice.
  Fixture f;
  const int a = f.Line(0, 0, 10, 0), b = f.Line(0, 5, 10, 5);
  const int id = f.Generate(2, {a, b, a, a});
  ASSERT_NE(id, 0);
  EXPECT_EQ(f.doc.GetSection(id)->curve_ids, (std::vector<int>{a, b}));
  EXPECT_TRUE(f.doc.DeleteSections({id}, true, true, false));
  EXPECT_TRUE(f.doc.curves.empty());
}

TEST(ModelerGenerate, LineSectionNeedsWholeClosedLoops) {
  Fixture f;
  std::vector<int> ids;
  for (int k = 0; k < 4; ++k) ids.push_back(f.Line(3.0 * k, 0, 3.0 * k + 2, 0));
  Closed_Loop loop;
  loop.id = 4;
  loop.curve_ids = {ids[0], -ids[1], ids[2], ids[3]};
  f.doc.AddEntity(loop);
  for (const int c : ids) f.doc.GetCurve(c)->closed_loop_ids = {4};
  EXPECT_EQ(f.Generate(2, {ids[0], ids[2], ids[3]}), 0);
  EXPECT_EQ(f.Errors().back(),
            "Not all curves belonging to the closed loop [4] are selected.\n\nCurve [2] is not selected.");
  EXPECT_EQ(f.Generate(2, {ids[0], ids[2]}), 0);
  EXPECT_EQ(f.Errors().back(),
            "Not all curves belonging to the closed loop [4] are selected.\n\nCurves [2:4] are not selected.");
  EXPECT_TRUE(f.doc.sections.empty());
  EXPECT_NE(f.Generate(2, ids), 0);
}

TEST(ModelerGenerate, GroupNameAddsTheSection) {
  Fixture f;
  const int id = f.Generate(1, f.Square(0, 0, 1), "Deck", "Girders");
  ASSERT_NE(id, 0);
  std::vector<int> sections;
  f.doc.GetGroupSections("Girders", sections);
  EXPECT_EQ(sections, std::vector<int>{id});
}
