// Section records: mesh clearing, copies, and the building blocks of face tracing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

using Travel = Section::Edge::Travel;

Section::Vertex* addVertex(Section& s, double x, double y) {
  auto* v = new Section::Vertex;
  v->id = s.next_vertex_id++;
  v->x = x;
  v->y = y;
  s.vertices[v->id] = v;
  return v;
}

Section::Edge* addEdge(Section& s, std::vector<int> vertexIds, int remaining = 3) {
  auto* e = new Section::Edge;
  e->id = s.next_edge_id++;
  e->vertex_ids = std::move(vertexIds);
  e->remaining = remaining;
  s.edges[e->id] = e;
  return e;
}

Section::Loop* addLoop(Section& s, std::vector<int> edgeIds, int kind = 1) {
  auto* l = new Section::Loop;
  l->id = s.next_loop_id++;
  l->kind = kind;
  l->edge_ids = std::move(edgeIds);
  s.loops[l->id] = l;
  return l;
}

// A closed polygon as a loop of two-vertex edges.
Section::Loop* addPolygon(Section& s, const std::vector<std::pair<double, double>>& pts, int kind = 1) {
  std::vector<int> vs;
  for (const auto& p : pts) vs.push_back(addVertex(s, p.first, p.second)->id);
  std::vector<int> es;
  for (size_t i = 0; i < vs.size(); ++i) es.push_back(addEdge(s, {vs[i], vs[(i + 1) % vs.size()]})->id);
  return addLoop(s, es, kind);
}

// Crossing-number test of a point against a polygon.
bool crossingInside(const std::vector<std::pair<double, double>>& pts, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const double xi = pts[i].first, yi = pts[i].second, xj = pts[j].first, yj = pts[j].second;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

double distanceToPolygon(const std::vector<std::pair<double, double>>& pts, double x, double y) {
  double best = 1e300;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    const double dx = b.first - a.first, dy = b.second - a.second;
    double t = ((x - a.first) * dx + (y - a.second) * dy) / (dx * dx + dy * dy);
    t = std::max(0.0, std::min(1.0, t));
    best = std::min(best, std::hypot(x - a.first - t * dx, y - a.second - t * dy));
  }
  return best;
}

}  // namespace

TEST(Section, ConstructedValues) {
  const Section s;
  EXPECT_EQ(s.type, 1);
  EXPECT_FALSE(s.properties_valid);
  EXPECT_FALSE(s.has_location);
  EXPECT_EQ(s.next_domain_id + s.next_loop_id + s.next_edge_id + s.next_facet_id + s.next_vertex_id +
                s.next_node_id + s.next_element_id,
            7);
  const Section::Domain d;
  EXPECT_FALSE(d.active);  // set, not left to chance
  EXPECT_EQ(d.material_id, 0);
  const Section::Loop l;
  EXPECT_EQ(l.kind, 1);
  const Section::Edge e;
  EXPECT_EQ(e.remaining, 0);
  EXPECT_FALSE(e.two_way);
  const Section::Facet f;
  EXPECT_EQ(f.spare + f.domain_id + f.vertex_ids[0] + f.vertex_ids[1] + f.vertex_ids[2], 0);
  EXPECT_EQ(s.GetEdge(-1), nullptr);
}

// Run under AddressSanitizer: elements without nodes, which ClearMesh keeps, go with the section.
TEST(Section, ElementsWithoutNodesAreFreedWithTheSection) {
  auto s = std::make_unique<Section>();
  s->elements[1] = new Section::Element;
  s->ClearMesh();
  EXPECT_EQ(s->elements.size(), 1u);
  s.reset();
}

TEST(Section, ClearMeshOnlyWhenThereAreNodes) {
  Section s;
  s.elements[1] = new Section::Element;
  s.next_element_id = 2;
  s.ClearMesh();
  EXPECT_EQ(s.elements.size(), 1u);
  EXPECT_EQ(s.next_element_id, 2);
  s.nodes[1] = new Section::Node;
  s.next_node_id = 2;
  s.ClearMesh();
  EXPECT_TRUE(s.nodes.empty());
  EXPECT_TRUE(s.elements.empty());
  EXPECT_EQ(s.next_node_id, 1);
  EXPECT_EQ(s.next_element_id, 1);
}

// Run under AddressSanitizer: the copy owns records of its own.
TEST(Section, CopyIsDeep) {
  Section_Modeler doc(0.001);
  auto src = std::make_unique<Section>();
  src->id = 3;
  src->name = "S3";
  src->color_rgb[1] = 200;
  src->min_uv[0] = -1.0;
  src->max_uv[1] = 4.0;
  src->has_location = true;
  src->location = 12.5;
  src->properties_valid = true;
  src->area = 2.0;
  src->property_lengths[3] = 0.5;
  src->property_values[1] = 0.25;
  src->curve_ids = {4, 5};
  addPolygon(*src, {{0, 0}, {1, 0}, {1, 1}});
  src->edges[1]->end_travels.emplace_back(2, true);
  src->edges[2]->start_travels.emplace_back(1, false);
  auto* d = new Section::Domain;
  d->id = src->next_domain_id++;
  d->active = true;
  d->loop_ids = {1};
  src->domains[d->id] = d;
  auto* f = new Section::Facet;
  f->id = src->next_facet_id++;
  f->spare = 9;
  f->domain_id = 1;
  f->vertex_ids[0] = 1;
  f->vertex_ids[1] = 2;
  f->vertex_ids[2] = 3;
  src->facets[f->id] = f;
  auto* n = new Section::Node;
  n->id = 1;
  n->fixed = 1;
  n->int_values = {3};
  n->values[6] = 7.0;
  src->nodes[1] = n;
  auto* el = new Section::Element;
  el->id = 1;
  el->node_ids = {1, 1, 1};
  el->value = 0.5;
  src->elements[1] = el;
  src->AddTracedLoop({1});

  Section copy;
  doc.CopySection(src.get(), &copy);
  EXPECT_TRUE(copy.traced_closed_loops.empty());
  ASSERT_EQ(copy.facets.size(), 1u);
  EXPECT_NE(copy.GetFacet(1), src->GetFacet(1));
  EXPECT_EQ(copy.GetFacet(1)->spare, 9);

  // Same values: a document holding the source and one holding a copy dump alike.
  Section_Modeler a(0.001), b(0.001);
  Section* kept = a.AdoptEntity(std::move(src));
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(b.AddEntity(*kept), nullptr);
  EXPECT_EQ(zyrtest::DumpModeller(a), zyrtest::DumpModeller(b));

  ASSERT_TRUE(a.DeleteEntity<Section>(3));
  EXPECT_EQ(copy.GetVertex(3)->y, 1.0);
  EXPECT_EQ(copy.GetEdge(1)->end_travels.at(0).edge_id, 2);
  EXPECT_EQ(copy.GetNode(1)->values[6], 7.0);
  EXPECT_EQ(copy.GetDomain(1)->loop_ids, (std::vector<int>{1}));
  EXPECT_EQ(copy.name, "S3");
  EXPECT_EQ(copy.next_facet_id, 2);
  EXPECT_EQ(b.GetSection(3)->GetFacet(1)->spare, 9);
}

TEST(SectionTracing, NextEdgeByAngleWithOneCandidate) {
  Section s;
  addVertex(s, 0, 0);
  addVertex(s, 10, 0);
  addVertex(s, 10, 10);
  Section::Edge* e1 = addEdge(s, {1, 2});
  Section::Edge* e2 = addEdge(s, {3, 2}, 0);  // arrives at vertex 2: travelled backward
  e1->end_travels.emplace_back(2, false);
  EXPECT_EQ(s.NextEdgeByAngle(1), 0);  // remaining 0
  e2->remaining = 3;
  EXPECT_EQ(s.NextEdgeByAngle(1), -2);
  EXPECT_EQ(s.NextEdgeByAngle(-1), 0);  // no start travels
  EXPECT_EQ(s.NextEdgeByAngle(0), 0);
  EXPECT_EQ(s.NextEdgeByAngle(7), 0);
}

TEST(SectionTracing, NextEdgeByAngleTakesTheLargestTurn) {
  Section s;
  addVertex(s, -10, 0);  // 1: P
  addVertex(s, 0, 0);    // 2: V
  addVertex(s, 0, 10);   // 3: up
  addVertex(s, 0, -10);  // 4: down
  addVertex(s, 10, 0);   // 5: straight on
  Section::Edge* in = addEdge(s, {1, 2});
  addEdge(s, {2, 3});  // 2: the angle at V from P to (0, 10) is -90, counted as 270
  addEdge(s, {4, 2});  // 3: travelled backward its next vertex is (0, -10), 90 degrees
  in->end_travels = {Travel(3, false), Travel(2, true)};
  EXPECT_EQ(s.NextEdgeByAngle(1), 2);
  in->end_travels = {Travel(2, true), Travel(3, false)};
  EXPECT_EQ(s.NextEdgeByAngle(1), 2);
  s.GetEdge(2)->remaining = 0;
  EXPECT_EQ(s.NextEdgeByAngle(1), -3);
  // Ties keep the earlier candidate; straight on is 180.
  addEdge(s, {2, 5});  // 4
  addEdge(s, {2, 5});  // 5
  in->end_travels = {Travel(4, true), Travel(5, true), Travel(3, false)};
  EXPECT_EQ(s.NextEdgeByAngle(1), 4);
  // A candidate at 0 degrees (straight back) is never chosen.
  addEdge(s, {2, 1});  // 6
  in->end_travels = {Travel(6, true), Travel(6, true)};
  EXPECT_EQ(s.NextEdgeByAngle(1), 0);
  // A candidate whose next vertex is missing ends the choice.
  addEdge(s, {2, 99});  // 7
  in->end_travels = {Travel(4, true), Travel(7, true)};
  EXPECT_EQ(s.NextEdgeByAngle(1), 0);
  // A one-vertex edge has no previous vertex.
  Section::Edge* stub = addEdge(s, {2});  // 8
  stub->end_travels = {Travel(4, true), Travel(5, true)};
  EXPECT_EQ(s.NextEdgeByAngle(8), 0);
  // Nor has a one-vertex candidate a next vertex: that too ends the choice.
  in->end_travels = {Travel(4, true), Travel(8, true)};
  EXPECT_EQ(s.NextEdgeByAngle(1), 0);
}

// Points of a curve closer than the vertex merge share a vertex, so an edge's chain may hold its
// end vertex twice: the turn is measured to the first vertex away from the shared one, at
// either end. The step of no length has no direction; taken as it stood, the way up (270
// degrees) lost to the way down (90), or every candidate came out at 0 and the walk stopped.
TEST(SectionTracing, NextEdgeByAnglePassesOverRepeatedEndVertices) {
  struct Case {
    const char* name;
    std::vector<int> in, up, down;
  };
  // Vertices: 1 P (-10, 0), 2 V (0, 0), 3 (0, 10), 4 (0, -10).
  const Case cases[] = {
      {"plain", {1, 2}, {2, 3}, {4, 2}},
      {"repeat at the start of the candidate", {1, 2}, {2, 2, 3}, {4, 2}},
      {"repeat at the end of the candidate walked backward", {1, 2}, {3, 2, 2}, {4, 2}},
      {"repeat at the end of the arriving edge", {1, 2, 2}, {2, 3}, {4, 2}},
      {"repeats everywhere", {1, 1, 2, 2, 2}, {2, 2, 3, 3}, {4, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Section s;
    addVertex(s, -10, 0);
    addVertex(s, 0, 0);
    addVertex(s, 0, 10);
    addVertex(s, 0, -10);
    Section::Edge* in = addEdge(s, c.in);
    addEdge(s, c.up);    // 2
    addEdge(s, c.down);  // 3, walked backward from V
    const bool upForward = c.up.front() == 2;
    in->end_travels = {Travel(3, false), Travel(2, upForward)};
    EXPECT_EQ(s.NextEdgeByAngle(1), upForward ? 2 : -2);
    // Arriving at the first vertex of the reversed edge.
    std::vector<int> reversed(c.in.rbegin(), c.in.rend());
    Section::Edge* back = addEdge(s, reversed);  // 4
    back->start_travels = in->end_travels;
    EXPECT_EQ(s.NextEdgeByAngle(-4), upForward ? 2 : -2);
  }
}

// A square with a diagonal drawn as a polyline whose second point lies within the vertex merge of
// its first, on the diagonal: the face walk at the corner met the diagonal's edge starting with a
// step of no length and the square was refused as not simply connected. Two triangles of half the
// square each, by the shoelace areas of their loops.
TEST(SectionTracing, DiagonalWithANearPointAtItsEndSplitsTheSquare) {
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "near the start" : "near the end");
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(1e-9, handler);
    const int a = zyrtest::AddPoint(doc, 0, 0)->id, b = zyrtest::AddPoint(doc, 1, 0)->id;
    const int c = zyrtest::AddPoint(doc, 1, 1)->id, d = zyrtest::AddPoint(doc, 0, 1)->id;
    const double off = atStart ? 1e-7 : 1.0 - 1e-7;
    const int near = zyrtest::AddPoint(doc, off, off)->id;
    std::vector<int> ids;
    for (const auto& side : std::vector<std::vector<int>>{{a, b}, {b, c}, {c, d}, {d, a}, {a, near, c}})
      ids.push_back(zyrtest::AddCurve(doc, side)->id);
    const int color[3] = {0, 0, 0};
    const int id = doc.BuildPlaneSection("", ids, false, 0.0, color);
    ASSERT_GT(id, 0) << (handler.texts("Error").empty() ? "" : handler.texts("Error").back());
    const Section& s = *doc.GetSection(id);
    const std::vector<double> areas = zyrtest::DomainAreas(s);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 0.5, 1e-9);
    EXPECT_NEAR(areas[1], 0.5, 1e-9);
    EXPECT_TRUE(zyrtest::FacetsCover(s, 1.0));
  }
}

TEST(SectionTracing, TracedLoopsConsumeDirections) {
  Section s;
  for (int i = 0; i < 7; ++i) addEdge(s, {1, 2}, 3);
  s.AddTracedLoop({5, -7});
  EXPECT_EQ(s.GetEdge(5)->remaining, 2);
  EXPECT_EQ(s.GetEdge(7)->remaining, 1);
  s.AddTracedLoop({-5, 7, 42});
  EXPECT_EQ(s.GetEdge(5)->remaining, 0);
  EXPECT_EQ(s.GetEdge(7)->remaining, 0);
  ASSERT_EQ(s.traced_closed_loops.size(), 2u);
  EXPECT_EQ(s.traced_closed_loops.at(2)->id, 2);
  EXPECT_EQ(s.traced_closed_loops.at(2)->edge_ids, (std::vector<int>{-5, 7, 42}));
  s.AddTracedChain({1, -2});
  EXPECT_EQ(s.GetEdge(1)->remaining, 0);
  EXPECT_EQ(s.GetEdge(2)->remaining, 0);
  EXPECT_EQ(s.traced_open_loops.at(1)->edge_ids, (std::vector<int>{1, -2}));
  s.ClearTracedLoops();
  EXPECT_TRUE(s.traced_closed_loops.empty());
  EXPECT_TRUE(s.traced_open_loops.empty());
}

TEST(SectionTracing, FindStartEdgeSearchesKindsInOrder) {
  Section s;
  for (int i = 0; i < 6; ++i) addEdge(s, {1, 2}, 0);
  addLoop(s, {1, 2}, 3);   // loop 1
  addLoop(s, {-4, 3}, 1);  // loop 2
  addLoop(s, {5}, 2);      // loop 3
  auto* d1 = new Section::Domain;
  d1->id = 1;
  d1->loop_ids = {1, 99, 2};
  s.domains[1] = d1;
  auto* d2 = new Section::Domain;
  d2->id = 2;
  d2->loop_ids = {3};
  s.domains[2] = d2;
  EXPECT_EQ(s.FindStartEdge(), 0);
  s.GetEdge(2)->remaining = 1;  // kind 3
  EXPECT_EQ(s.FindStartEdge(), 2);
  s.GetEdge(5)->remaining = 3;  // kind 2 comes first
  EXPECT_EQ(s.FindStartEdge(), 5);
  s.GetEdge(4)->remaining = 3;  // -4 names no edge
  EXPECT_EQ(s.FindStartEdge(), 5);
  s.GetEdge(3)->remaining = 2;  // kind 1 comes first of all
  EXPECT_EQ(s.FindStartEdge(), 3);
}

TEST(SectionTracing, LoopTestPoint) {
  Section s;
  addVertex(s, 0, 0);
  addVertex(s, 10, 0);
  addVertex(s, 10, 10);
  addEdge(s, {3, 1});      // 1: not the smallest edge of the loop below
  addEdge(s, {1, 2});      // 2
  for (int kind : {1, 2, 4, 3}) {
    Section::Loop* loop = addLoop(s, {1, 2}, kind);
    loop->edge_ids = {2, 3};  // the smallest, 2, is looked up
    double p[2] = {-1, -1};
    s.GetLoopTestPoint(loop, p);
    EXPECT_DOUBLE_EQ(p[0], 5.0) << kind;
    EXPECT_DOUBLE_EQ(p[1], kind == 3 ? 0.0 : 0.001) << kind;
  }
  // Middle segment of a longer edge: vertices n/2 - 1 and n/2.
  addVertex(s, 20, 0);  // 4
  addEdge(s, {1, 2, 4, 3});  // 3: middle segment (10,0)-(20,0)
  Section::Loop* longer = addLoop(s, {3}, 1);
  double p[2];
  s.GetLoopTestPoint(longer, p);
  EXPECT_DOUBLE_EQ(p[0], 15.0);
  EXPECT_DOUBLE_EQ(p[1], 0.001);
}

// A loop thinner than the usual step: the point goes half the way across instead of past the
// far side, so a face loop still has its point inside (the plane-section topology takes a
// normalised sliver for a hole otherwise).
// The loop stands upright or lies flat, at the origin or away from it, so that the far side's
// clearance is measured along a slanted offset too.
TEST(SectionTracing, LoopTestPointOfAThinLoopStaysInside) {
  const double widths[] = {0.0012, 0.0004, 1e-5};
  const std::pair<double, double> origins[] = {{0, 0}, {3, 2}};
  for (const double w : widths) {
    for (const auto& [ox, oy] : origins) {
      for (const bool flat : {false, true}) {
        Section s;
        // The smallest edge runs up the right side (or leftwards along the top), so its left
        // side faces across the loop.
        const std::vector<std::pair<double, double>> pts =
            flat ? std::vector<std::pair<double, double>>{{ox + 1, oy + w}, {ox, oy + w}, {ox, oy}, {ox + 1, oy}}
                 : std::vector<std::pair<double, double>>{{ox + w, oy}, {ox + w, oy + 1}, {ox, oy + 1}, {ox, oy}};
        Section::Loop* loop = addPolygon(s, pts);
        double p[2] = {0, 0};
        s.GetLoopTestPoint(loop, p);
        const std::string what = std::to_string(w) + (flat ? " flat at " : " upright at ") + std::to_string(ox);
        EXPECT_TRUE(crossingInside(pts, p[0], p[1])) << what;
        EXPECT_TRUE(s.IsPointInLoop(p, loop)) << what;
        EXPECT_NEAR(p[0], flat ? ox + 0.5 : ox + w / 2.0, 1e-12) << what;
        EXPECT_NEAR(p[1], flat ? oy + w / 2.0 : oy + 0.5, 1e-12) << what;
      }
    }
  }
}

// A segment of another loop nearer than the usual step: the point goes half the way to it, so
// it stays between the two loops (a contour close inside an outline does not take the
// outline's point).
TEST(SectionTracing, LoopTestPointStaysClearOfOtherLoops) {
  for (const double w : {0.0012, 0.0004, 1e-5}) {
    Section s;
    Section::Loop* outline = addPolygon(s, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    Section::Loop* contour = addPolygon(s, {{0.2, w}, {0.8, w}, {0.8, 0.5}, {0.2, 0.5}});
    double p[2] = {0, 0};
    s.GetLoopTestPoint(outline, p);
    EXPECT_DOUBLE_EQ(p[0], 0.5) << w;
    EXPECT_DOUBLE_EQ(p[1], std::min(0.001, w / 2.0)) << w;
    EXPECT_TRUE(s.IsPointInLoop(p, outline)) << w;
    EXPECT_FALSE(s.IsPointInLoop(p, contour)) << w;
  }
}

// No representative point: the output stays and nothing is inside.
TEST(SectionTracing, LoopWithoutTestPoint) {
  Section s;
  addVertex(s, 0, 0);
  addVertex(s, 0, 0);  // same place
  Section::Loop* outer = addPolygon(s, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  struct Case {
    const char* what;
    std::vector<int> vertices;
  };
  const Case cases[] = {{"middle segment of no length", {1, 2}},
                        {"one vertex", {1}},
                        {"no vertex", {}},
                        {"missing vertex", {1, 77}}};
  for (const Case& c : cases) {
    Section t;
    Section_Modeler doc(0.001);
    doc.CopySection(&s, &t);
    // Edge 0 is the smallest id of the loop.
    auto* e = new Section::Edge;
    e->vertex_ids = c.vertices;
    t.edges[0] = e;
    Section::Loop* inner = addLoop(t, {0, 1}, 1);
    double p[2] = {123.0, 456.0};
    t.GetLoopTestPoint(inner, p);
    EXPECT_EQ(p[0], 123.0) << c.what;
    EXPECT_EQ(p[1], 456.0) << c.what;
    EXPECT_FALSE(t.IsLoopInLoop(inner, t.GetLoop(outer->id))) << c.what;
  }
  {
    // The smallest edge id of the loop names no edge.
    Section t;
    Section_Modeler doc(0.001);
    doc.CopySection(&s, &t);
    Section::Loop* inner = addLoop(t, {-5, 1}, 1);
    double q[2] = {123.0, 456.0};
    t.GetLoopTestPoint(inner, q);
    EXPECT_EQ(q[0], 123.0);
    EXPECT_FALSE(t.IsLoopInLoop(inner, t.GetLoop(outer->id)));
  }
  double p[2] = {1.0, 2.0};
  s.GetLoopTestPoint(nullptr, p);
  Section::Loop empty;
  s.GetLoopTestPoint(&empty, p);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_FALSE(s.IsLoopInLoop(&empty, outer));
}

TEST(SectionTracing, PointAndLoopInLoop) {
  Section s;
  Section::Loop* square = addPolygon(s, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const double in[2] = {5, 5};
  const double out[2] = {15, 5};
  EXPECT_TRUE(s.IsPointInLoop(in, square));
  EXPECT_FALSE(s.IsPointInLoop(out, square));
  Section::Loop* small = addPolygon(s, {{4, 4}, {6, 4}, {6, 6}, {4, 6}});
  EXPECT_TRUE(s.IsLoopInLoop(small, square));
  EXPECT_FALSE(s.IsLoopInLoop(square, small));
  // Loops looked up by signed ids unchanged: -1 names nothing.
  Section::Loop* reversed = addLoop(s, {-1, -2, -3, -4});
  EXPECT_FALSE(s.IsPointInLoop(in, reversed));
  EXPECT_FALSE(s.IsPointInLoop(in, nullptr));
  // An edge with a vertex missing at either end: no answer but false.
  for (const std::vector<int>& ends : {std::vector<int>{1, 77}, std::vector<int>{77, 1}}) {
    Section t;
    Section::Loop* loop = addPolygon(t, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    t.GetEdge(loop->edge_ids[0])->vertex_ids = ends;
    EXPECT_FALSE(t.IsPointInLoop(in, loop)) << ends[0];
  }
}

// The angle sum against a crossing-number test on random star-shaped (simple) polygons.
TEST(SectionTracing, IsPointInLoopMatchesCrossingNumber) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int poly = 0; poly < 60; ++poly) {
    const int n = 3 + poly % 25;
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(unit(rng) * 360.0);
    std::sort(angles.begin(), angles.end());
    std::vector<std::pair<double, double>> pts;
    const double cx = unit(rng) * 100 - 50, cy = unit(rng) * 100 - 50;
    for (double a : angles) {
      const double r = 2.0 + unit(rng) * 18.0;
      pts.push_back({cx + r * std::cos(a * M_PI / 180), cy + r * std::sin(a * M_PI / 180)});
    }
    if (poly % 2) std::reverse(pts.begin(), pts.end());  // clockwise too
    Section s;
    Section::Loop* loop = addPolygon(s, pts);
    for (int k = 0; k < 200; ++k) {
      const double q[2] = {cx + unit(rng) * 50 - 25, cy + unit(rng) * 50 - 25};
      if (distanceToPolygon(pts, q[0], q[1]) < 0.05) continue;
      ASSERT_EQ(s.IsPointInLoop(q, loop), crossingInside(pts, q[0], q[1])) << poly << " " << q[0] << "," << q[1];
    }
  }
}
