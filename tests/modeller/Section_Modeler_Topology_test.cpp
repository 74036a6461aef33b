// Section topology on sections put together by hand: a dead-end inner edge becomes an open
// chain, a closed inner contour a face and a hole (facets going to the face they lie in), a
// walk back to a stick closes round the contour, a domain that loses its face loop stays an
// area, and inconsistent records are reported through SectionDataError.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/support/CpuTime.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// A hand-made section of one domain: a kind-1 loop round each ring of vertex ids (one edge
// per side, counter-clockwise rings) and a kind-4 loop of one edge per inner vertex chain;
// vertices 1, 2, ... at the positions, edges numbered in that order.
void MakeSection(Section& s, const zyrtest::Ring& positions, const std::vector<std::vector<int>>& faces,
                 const std::vector<std::vector<int>>& inner) {
  zyrtest::AddVertices(s, positions);
  auto* domain = new Section::Domain;
  domain->id = 1;
  domain->active = true;
  s.domains[1] = domain;
  const auto addLoop = [&](int kind, std::vector<int> edges) {
    auto* loop = new Section::Loop;
    loop->id = s.next_loop_id++;
    loop->kind = kind;
    loop->edge_ids = std::move(edges);
    s.loops[loop->id] = loop;
    domain->loop_ids.push_back(loop->id);
  };
  const auto addEdge = [&](std::vector<int> chain) {
    auto* e = new Section::Edge;
    e->id = s.next_edge_id++;
    e->vertex_ids = std::move(chain);
    s.edges[e->id] = e;
    return e->id;
  };
  for (const auto& ring : faces) {
    std::vector<int> edges;
    for (size_t k = 0; k < ring.size(); ++k) edges.push_back(addEdge({ring[k], ring[(k + 1) % ring.size()]}));
    addLoop(1, edges);
  }
  for (const auto& chain : inner) addLoop(4, {addEdge(chain)});
  s.next_domain_id = 2;
}

// The unit square as four outer edges 1..4 (one face loop in domain 1), plus inner edges of
// kind-4 loops given as vertex chains; vertex 5 is the centre.
void MakeSquare(Section& s, const std::vector<std::vector<int>>& inner) {
  MakeSection(s, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}}, {{1, 2, 3, 4}}, inner);
}

// Kind and edge ids of every loop, in loop order.
std::vector<std::pair<int, std::vector<int>>> LoopsOf(const Section& s) {
  std::vector<std::pair<int, std::vector<int>>> loops;
  for (const auto& l : s.loops) loops.emplace_back(l.second->kind, l.second->edge_ids);
  return loops;
}

void AddFacet(Section& s, int id, int a, int b, int c) {
  auto* f = new Section::Facet;
  f->id = id;
  f->vertex_ids[0] = a;
  f->vertex_ids[1] = b;
  f->vertex_ids[2] = c;
  s.facets[id] = f;
}

}  // namespace

TEST(ModelerSectionTopology, DeadEndInnerEdgeIsAnOpenChain) {
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(1e-6, handler);
  Section s;
  MakeSquare(s, {{2, 5}});
  ASSERT_TRUE(doc.BuildSectionTopology(&s));
  std::vector<std::pair<int, std::vector<int>>> loops;
  for (const auto& l : s.loops) loops.emplace_back(l.second->kind, l.second->edge_ids);
  // The walk from edge 1 turns into the dead end first: the part after the branch is kept as
  // a chain and the square is walked again without it. Closed walks come first.
  EXPECT_EQ(loops, (std::vector<std::pair<int, std::vector<int>>>{{1, {1, 2, 3, 4}}, {3, {5}}}));
  ASSERT_EQ(s.domains.size(), 1u);
  EXPECT_TRUE(handler.calls().empty());
}

TEST(ModelerSectionTopology, InnerEdgeAcrossMakesTwoFacesWithTwins) {
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(1e-6, handler);
  Section s;
  MakeSquare(s, {{1, 5, 3}});
  ASSERT_TRUE(doc.BuildSectionTopology(&s));
  int faces = 0;
  for (const auto& l : s.loops) faces += l.second->kind == 1;
  EXPECT_EQ(faces, 2);
  EXPECT_EQ(s.domains.size(), 2u);
  ASSERT_NE(s.GetEdge(5), nullptr);
  const int twin = s.GetEdge(5)->reverse_edge_id;
  ASSERT_NE(s.GetEdge(twin), nullptr);
  EXPECT_EQ(s.GetEdge(twin)->reverse_edge_id, 5);
  EXPECT_EQ(s.GetEdge(twin)->vertex_ids, (std::vector<int>{3, 5, 1}));
}

TEST(ModelerSectionTopology, ClosedInnerContourIsAFaceAndAHole) {
  // A contour of two-way edges inside the unit square, counter-clockwise: walked forward it is
  // a face loop of a domain of its own, walked back (through reversed twins) a hole of the
  // square's domain. The walk round three edges comes back to its first edge with the last
  // edge's start list naming the second: a walk of three keeps its first edge all the same.
  struct Case {
    const char* name;
    zyrtest::Ring contour;
    std::vector<int> hole;  // the twins, in the order of the backward walk
    std::vector<std::vector<int>> twinChains;
  } cases[] = {
      {"triangle", {{0.3, 0.3}, {0.7, 0.3}, {0.5, 0.7}}, {8, 9, 10}, {{7, 6}, {6, 8}, {8, 7}}},
      {"square", {{0.3, 0.3}, {0.7, 0.3}, {0.7, 0.7}, {0.3, 0.7}}, {9, 10, 11, 12}, {{7, 6}, {6, 9}, {9, 8}, {8, 7}}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(1e-6, handler);
    Section s;
    zyrtest::Ring positions = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}};
    positions.insert(positions.end(), cs.contour.begin(), cs.contour.end());
    const int n = int(cs.contour.size());
    std::vector<std::vector<int>> inner;
    std::vector<int> face;
    for (int k = 0; k < n; ++k) {
      inner.push_back({6 + k, 6 + (k + 1) % n});
      face.push_back(5 + k);
    }
    MakeSection(s, positions, {{1, 2, 3, 4}}, inner);
    AddFacet(s, 1, 6, 7, 8);  // inside the contour
    AddFacet(s, 2, 1, 2, 6);  // between the square and the contour
    ASSERT_TRUE(doc.BuildSectionTopology(&s));
    EXPECT_EQ(LoopsOf(s), (std::vector<std::pair<int, std::vector<int>>>{{1, {1, 2, 3, 4}}, {1, face}, {2, cs.hole}}));
    for (size_t k = 0; k < cs.hole.size(); ++k) {
      const Section::Edge* twin = s.GetEdge(cs.hole[k]);
      ASSERT_NE(twin, nullptr);
      EXPECT_EQ(twin->vertex_ids, cs.twinChains[k]);
      ASSERT_NE(s.GetEdge(twin->reverse_edge_id), nullptr);
      EXPECT_EQ(s.GetEdge(twin->reverse_edge_id)->reverse_edge_id, cs.hole[k]);
    }
    // The hole runs round the contour's area the other way.
    const double area = zyrtest::LoopArea(s, *s.GetLoop(2));
    EXPECT_NEAR(area, n == 3 ? 0.08 : 0.16, 1e-12);
    EXPECT_NEAR(zyrtest::LoopArea(s, *s.GetLoop(3)), -area, 1e-12);
    ASSERT_EQ(s.domains.size(), 2u);
    EXPECT_EQ(s.GetDomain(1)->loop_ids, (std::vector<int>{1, 3}));
    EXPECT_EQ(s.GetDomain(2)->loop_ids, (std::vector<int>{2}));
    EXPECT_EQ(s.GetFacet(1)->domain_id, 2);
    EXPECT_EQ(s.GetFacet(2)->domain_id, 1);
    EXPECT_TRUE(handler.calls().empty());
  }
}

TEST(ModelerSectionTopology, AWalkBackToItsStickClosesRoundTheContour) {
  // A stick from the square's corner (1, 0) to a counter-clockwise triangle: the walk from
  // edge 1 turns up the stick, round the triangle clockwise and reaches the stick again. The
  // triangle's last edge could go on along the edge after the stick, so the closed walk starts
  // there: the triangle alone, as a hole, without the stick (which ends as an open chain, and
  // the plane-section command refuses such a section).
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(1e-6, handler);
  Section s;
  MakeSection(s, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}, {0.7, 0.3}, {0.5, 0.7}, {0.3, 0.3}}, {{1, 2, 3, 4}},
              {{2, 6}, {6, 7}, {7, 8}, {8, 6}});
  ASSERT_TRUE(doc.BuildSectionTopology(&s));
  const std::vector<std::pair<int, std::vector<int>>> loops = LoopsOf(s);
  ASSERT_FALSE(loops.empty());
  EXPECT_EQ(loops[0], (std::pair<int, std::vector<int>>{2, {9, 10, 11}}));
  const std::vector<std::vector<int>> chains = {{6, 8}, {8, 7}, {7, 6}};
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(s.GetEdge(9 + k), nullptr);
    EXPECT_EQ(s.GetEdge(9 + k)->vertex_ids, chains[size_t(k)]);
  }
  EXPECT_NEAR(zyrtest::LoopArea(s, *s.GetLoop(1)), -0.08, 1e-12);
  EXPECT_NE(std::find(loops.begin(), loops.end(), std::pair<int, std::vector<int>>{3, {5}}), loops.end());
}

TEST(ModelerSectionTopology, ADomainLeftWithoutItsFaceLoopIsStillAnArea) {
  // Records no plane section has: a closed contour that crosses the first square's lower
  // side, round that square's test point (0.5, 0.001) while its own lies in the square. The
  // square's domain gives its face loop to the contour's (which, holding the square's loop in
  // turn, is dropped) and keeps the contour's hole. A second square keeps a domain with a face.
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(1e-6, handler);
  Section s;
  MakeSection(s,
              {{0, 0}, {1, 0}, {1, 1}, {0, 1},                          // first square
               {0.25, -0.25}, {0.75, -0.25}, {0.75, 0.5}, {0.25, 0.5},  // contour, one closed edge
               {2, 0}, {3, 0}, {3, 1}, {2, 1}},                         // second square
              {{1, 2, 3, 4}, {9, 10, 11, 12}}, {{5, 6, 7, 8, 5}});
  ASSERT_TRUE(doc.BuildSectionTopology(&s));
  int faceless = 0;
  for (const auto& d : s.domains) {
    bool face = false;
    for (const int id : d.second->loop_ids) face = face || s.GetLoop(id)->kind == 1;
    faceless += !face;
    EXPECT_TRUE(d.second->active) << "domain " << d.first;
  }
  EXPECT_EQ(faceless, 1);
  EXPECT_EQ(s.domains.size(), 2u);
}

TEST(ModelerSectionTopology, MissingRecordsAreSectionDataErrors) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> inner;
    int missingLoop;  // appended to the domain's loop ids
    int missingEdge;  // appended to the face loop's edge ids
  } cases[] = {
      {"loop", {}, 42, 0},
      {"edge", {}, 0, 42},
      // A closed inner edge through a vertex the section does not hold: its angle sum fails.
      {"vertex of a closed edge", {{6, 7, 42, 6}}, 0, 0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(1e-6, handler);
    Section s;
    s.id = 9;
    s.name = "Web";
    MakeSquare(s, cs.inner);
    zyrtest::AddVertices(s, {{0.2, 0.2}, {0.8, 0.2}});
    if (cs.missingLoop) s.domains[1]->loop_ids.push_back(cs.missingLoop);
    if (cs.missingEdge) s.loops[1]->edge_ids.push_back(cs.missingEdge);
    EXPECT_FALSE(doc.BuildSectionTopology(&s));
    ASSERT_EQ(handler.calls().size(), 1u);
    EXPECT_EQ(handler.calls()[0].hook, "SectionDataError");
    EXPECT_EQ(handler.calls()[0].id, 9);
    EXPECT_EQ(handler.calls()[0].text, "Web");
  }
}

// A square grid of unit cells drawn as one line per cell side: one face loop and one domain
// per cell. Every walk starts where the last search for a start edge stopped, and the nesting
// tests pass over loops whose box does not hold the point, so sixteen times the cells take
// some fifty times as long; searching every loop afresh for each walk took over four hundred
// times as long.
TEST(ModelerSectionTopology, AGridOfManyFacesIsBuiltInNearLinearTime) {
  const auto build = [](int k) {
    Section_Modeler doc(1e-6);
    std::vector<std::vector<int>> id(k + 1, std::vector<int>(k + 1));
    for (int i = 0; i <= k; ++i)
      for (int j = 0; j <= k; ++j) id[i][j] = zyrtest::AddPoint(doc, i, j)->id;
    std::vector<int> curves;
    for (int i = 0; i <= k; ++i)
      for (int j = 0; j < k; ++j) {
        curves.push_back(zyrtest::AddCurve(doc, {id[i][j], id[i][j + 1]})->id);
        curves.push_back(zyrtest::AddCurve(doc, {id[j][i], id[j + 1][i]})->id);
      }
    const int color[3] = {0, 0, 0};
    const double start = zyrtest::CpuSeconds();
    const int sid = doc.BuildPlaneSection("", curves, false, 0.0, color);
    const double seconds = zyrtest::CpuSeconds() - start;
    EXPECT_GT(sid, 0);
    if (sid == 0) return seconds;
    const Section& s = *doc.GetSection(sid);
    EXPECT_EQ(s.domains.size(), size_t(k * k));
    for (const auto& d : s.domains) EXPECT_NEAR(zyrtest::DomainArea(s, *d.second), 1.0, 1e-12);
    return seconds;
  };
  const double small = std::min({build(8), build(8), build(8)});
  const double large = build(32);
  EXPECT_LT(large, 120.0 * small) << "8 x 8 cells " << small << " s, 32 x 32 cells " << large << " s";
}

// Points of a curve closer than the vertex merge share a vertex, so an edge's chain may hold its
// end vertex twice. Where two edges meet with such repeats on both sides, the test that the next
// edge turns straight back along the last segment compared the repeated vertex with itself, the
// two edges were never linked and the square with a diagonal was refused as not simply
// connected. Near points 1e-7 along the sides and the diagonal (tolerance 1e-9), at the corners
// named; two triangles of half the square each, by the shoelace areas of their loops.
TEST(SectionTopology, EdgesMeetingWithRepeatedEndVerticesAreLinked) {
  struct Case {
    const char* name;
    bool bottomNearB, rightNearB, bottomNearA, diagonalNearA;
  };
  const Case cases[] = {
      {"none", false, false, false, false},
      {"bottom side at b", true, false, false, false},
      {"both sides at b", true, true, false, false},
      {"bottom side and diagonal at a", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(1e-9, handler);
    const auto point = [&](double x, double y) { return zyrtest::AddPoint(doc, x, y)->id; };
    const int a = point(0, 0), b = point(1, 0), cc = point(1, 1), d = point(0, 1);
    std::vector<int> bottom = {a}, right = {b}, diagonal = {cc};
    if (c.bottomNearA) bottom.push_back(point(1e-7, 0));
    if (c.bottomNearB) bottom.push_back(point(1 - 1e-7, 0));
    bottom.push_back(b);
    if (c.rightNearB) right.push_back(point(1, 1e-7));
    right.push_back(cc);
    if (c.diagonalNearA) diagonal.push_back(point(1e-7, 1e-7));
    diagonal.push_back(a);
    std::vector<int> ids;
    for (const auto& chain : std::vector<std::vector<int>>{bottom, right, {cc, d}, {d, a}, diagonal})
      ids.push_back(zyrtest::AddCurve(doc, chain)->id);
    const int color[3] = {0, 0, 0};
    const int id = doc.BuildPlaneSection("", ids, false, 0.0, color);
    ASSERT_GT(id, 0) << (handler.texts("Error").empty() ? "" : handler.texts("Error").back());
    const Section& s = *doc.GetSection(id);
    const std::vector<double> areas = zyrtest::DomainAreas(s);
    // A merged vertex may stand at the near point: the areas are half the square within that.
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 0.5, 1e-6);
    EXPECT_NEAR(areas[1], 0.5, 1e-6);
    EXPECT_TRUE(zyrtest::FacetsCover(s, areas[0] + areas[1]));
  }
}
