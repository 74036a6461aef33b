// Section topology on sections put together by hand: a dead-end inner edge becomes an open
// chain, and inconsistent records are reported through SectionDataError.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// The unit square as four outer edges 1..4 (one face loop in domain 1), plus inner edges of
// kind-4 loops given as vertex chains; vertex 5 is the centre.
void MakeSquare(Section& s, const std::vector<std::vector<int>>& inner) {
  zyrtest::AddVertices(s, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}});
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
  std::vector<int> outer;
  for (int k = 0; k < 4; ++k) outer.push_back(addEdge({k + 1, (k + 1) % 4 + 1}));
  addLoop(1, outer);
  for (const auto& chain : inner) addLoop(4, {addEdge(chain)});
  s.next_domain_id = 2;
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

TEST(ModelerSectionTopology, MissingRecordsAreSectionDataErrors) {
  for (const bool missingLoop : {true, false}) {
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(1e-6, handler);
    Section s;
    s.id = 9;
    s.name = "Web";
    MakeSquare(s, {});
    if (missingLoop)
      s.domains[1]->loop_ids.push_back(42);
    else
      s.loops[1]->edge_ids.push_back(42);
    EXPECT_FALSE(doc.BuildSectionTopology(&s));
    ASSERT_EQ(handler.calls().size(), 1u);
    EXPECT_EQ(handler.calls()[0].hook, "SectionDataError");
    EXPECT_EQ(handler.calls()[0].id, 9);
    EXPECT_EQ(handler.calls()[0].text, "Web");
  }
}
