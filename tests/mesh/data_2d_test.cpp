// Mesh-domain types: node ids, wires, elements, edges with their links, domains.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/mesh/domain_maker_types.h"

using data_2d::Element;
using data_2d::Node;
using data_2d::Wire;
using domain_maker::Domain;
using domain_maker::Edge;

namespace {

// Nodes owned for a test.
struct Nodes {
  // Each node sits in its own allocation, so the raw pointers that add() hands out stay good while
  // the vector grows. They die with this struct, which is why the tests declare it before the
  // wires, elements and edges that point into it.
  std::vector<std::unique_ptr<Node>> owned;
  Node* add(double x, double y) {
    const T_MESH_PAIR p = {x, y};
    owned.push_back(std::make_unique<Node>(p, 0, false, 0.0));
    return owned.back().get();
  }
};

// A closed wire through the points in order, its first node repeated at the end.
std::unique_ptr<Wire> ring(Nodes& nodes, std::vector<std::pair<double, double>> corners, int type) {
  auto wire = std::make_unique<Wire>();
  std::vector<Node*> list;
  for (const auto& c : corners) list.push_back(nodes.add(c.first, c.second));
  // The ring is closed by the same pointer, not by a second node at the same place, so four
  // corners give a list of five entries. front() needs at least one corner.
  list.push_back(list.front());
  wire->set_nodes(list);
  wire->set_type(type);
  return wire;
}

}  // namespace

TEST(MeshNode, IdsComeFromTheCounterNotTheArgument) {
  const T_MESH_PAIR p = {1, 2};
  Node a(p, 7, true, 0.5);
  Node b(p, 7, false, 0.0);
  Node c(p, -3, false, 0.0);
  // Ids are compared with each other, not with fixed numbers, because nodes made earlier in the
  // same process have already moved the counter.
  EXPECT_EQ(b.id(), a.id() + 1);
  EXPECT_EQ(c.id(), b.id() + 1);
  EXPECT_GE(a.id(), 1);
  EXPECT_TRUE(a.flag());
  EXPECT_FALSE(b.flag());
  b.set_flag();
  EXPECT_TRUE(b.flag());
  EXPECT_EQ(a.size(), 0.5);
  EXPECT_EQ(a.uv().uv[1], 2.0);
  const T_MESH_PAIR q = {5, 6};
  a.set_uv(q);
  EXPECT_EQ(a.uv().uv[0], 5.0);
}

TEST(MeshNode, EdgesAndElementsHaveTheirOwnCounters) {
  Edge e1(3);
  Edge e2(-999);
  EXPECT_EQ(e2.id(), e1.id() + 1);
  // The constructor argument comes back as the chain id, negative values included, and has no part
  // in id().
  EXPECT_EQ(e2.chain_id(), -999);
  Nodes n;
  Node* a = n.add(0, 0);
  Node* b = n.add(1, 0);
  Node* c = n.add(0, 1);
  Element t1(a, b, c);
  Element t2(a, b, c);
  EXPECT_EQ(t2.id(), t1.id() + 1);
  const T_MESH_PAIR p = {0, 0};
  Node after(p, 0, false, 0.0);
  EXPECT_EQ(after.id(), c->id() + 1);  // elements and edges do not advance the node counter
}

TEST(MeshWire, Accessors) {
  Nodes n;
  Wire w;
  EXPECT_EQ(w.type(), 1);
  EXPECT_EQ(w.first_node(), nullptr);
  Node* a = n.add(0, 0);
  Node* b = n.add(1, 0);
  w.set_nodes({a, b, a});
  EXPECT_EQ(w.first_node(), a);
  EXPECT_EQ(w.last_node(), a);
  EXPECT_EQ(w.node_index(b), 1);
  EXPECT_EQ(w.node_index(nullptr), -1);
  // The count is of list entries, so the closing repeat of a is included.
  EXPECT_EQ(w.node_count(), 3);
}

TEST(MeshElement, NodesNeighboursAndDistortion) {
  Nodes n;
  Node* a = n.add(0, 0);
  Node* b = n.add(1, 0);
  Node* c = n.add(1, 1);
  Node* d = n.add(0, 1);
  Element square(a, b, c, d);
  EXPECT_NEAR(square.distortion(), 1.0, 1e-12);
  // With the apex at height sqrt(3)/2 all three sides have length 1, so the ideal triangle scores
  // 1 just as the square does.
  Node* e = n.add(0.5, std::sqrt(3.0) / 2);
  Element equilateral(a, b, e);
  EXPECT_NEAR(equilateral.distortion(), 1.0, 1e-12);

  EXPECT_EQ(square.node_index(c), 2);
  {
    // The recorder's scope holds exactly three calls with an index outside 0 to 3, and each must
    // raise one assert.
    zyrtest::AssertRecorder asserts;
    EXPECT_EQ(square.node(4), nullptr);
    EXPECT_EQ(square.node(-1), nullptr);
    square.set_node(7, a);  // outside: nothing
    EXPECT_EQ(asserts.count(), 3);
  }
  EXPECT_EQ(square.neighbor_count(), 0);
  // The neighbour list starts empty; the reset gives it one null slot per node, which is what lets
  // slot 1 be set below.
  square.reset_neighbors();
  EXPECT_EQ(square.neighbor_count(), 4);
  EXPECT_EQ(square.neighbor(2), nullptr);
  square.set_neighbor(1, &equilateral);
  EXPECT_EQ(square.neighbor_index(&equilateral), 1);
  // The whole list is replaced and not padded to the node count, so it goes from four entries to
  // one.
  square.set_neighbors({&equilateral});
  EXPECT_EQ(square.neighbor_count(), 1);

  // Index 4 equals the node count, so this appends: a, b, c, d, a. Removing a then leaves b, c, d.
  square.insert_node(4, a);
  EXPECT_EQ(square.node_count(), 5);
  square.remove_node(a);  // every occurrence
  EXPECT_EQ(square.node_count(), 3);
  EXPECT_EQ(square.node(0), b);
  square.set_node(0, a);
  EXPECT_EQ(square.node(0), a);
}

TEST(MeshEdge, LinksAndReverse) {
  Nodes n;
  Node* a = n.add(0, 0);
  Node* b = n.add(1, 0);
  Node* c = n.add(2, 0);
  Edge e(4), f(5), g(6);
  e.set_nodes({a, b, c});
  EXPECT_FALSE(e.is_used());
  EXPECT_TRUE(e.is_active());
  e.add_start_link(&f);
  // Links are not made unique: f is now held twice, and a single removal must leave the other
  // entry.
  e.add_start_link(&f);
  e.add_end_link(&g);
  e.remove_start_link(&f);  // one of the two entries
  EXPECT_EQ(e.start_link_count(), 1);
  EXPECT_EQ(e.start_link(0), &f);
  EXPECT_EQ(e.start_link(1), nullptr);

  // Reversing turns the node order and also swaps the link lists: start {f} and end {g} become
  // start {g} and end {f}. A second call restores both.
  e.reverse();
  EXPECT_EQ(e.first_node(), c);
  EXPECT_EQ(e.end_link(0), &f);
  EXPECT_EQ(e.start_link(0), &g);
  e.reverse();
  EXPECT_EQ(e.first_node(), a);
  EXPECT_EQ(e.nodes(), (std::vector<Node*>{a, b, c}));
  EXPECT_EQ(e.start_link(0), &f);
  EXPECT_EQ(e.end_link(0), &g);

  // Now f is at both ends, beside g at the end. remove_link clears it from both lists, so only g
  // remains.
  e.add_end_link(&f);
  e.remove_link(&f);
  EXPECT_EQ(e.start_link_count(), 0);
  EXPECT_EQ(e.end_link_count(), 1);
  e.remove_end_link(&f);  // absent: nothing changes
  EXPECT_EQ(e.end_link_count(), 1);
  e.clear_links();
  EXPECT_EQ(e.end_link_count(), 0);
  e.set_used();
  e.set_inactive();
  EXPECT_TRUE(e.is_used());
  EXPECT_FALSE(e.is_active());
}

TEST(MeshDomain, ContainsWithHolesAndOpenLines) {
  Nodes n;
  auto outer = ring(n, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
  auto hole = ring(n, {{4, 4}, {4, 6}, {6, 6}, {6, 4}}, 2);  // clockwise
  auto line = std::make_unique<Wire>();
  line->set_type(3);
  line->set_nodes({n.add(1, 1), n.add(3, 1)});

  Domain empty;
  const T_MESH_PAIR far = {100, -50};
  // With no wires there is no boundary, and every point counts as inside.
  EXPECT_TRUE(empty.contains(far));

  Domain d;
  d.add_wire(outer.get());
  d.add_wire(hole.get());
  d.add_wire(line.get());
  EXPECT_EQ(d.wire_count(), 3);
  struct Case {
    // Point (2, 1) lies on the open line and is still inside, so a type 3 wire bounds nothing.
    // Points (11, 5) and (4.5, 8) share the hole's y and x range without being in it.
    T_MESH_PAIR p;
    bool inside;
  } cases[] = {{{2, 2}, true},  {{5, 5}, false}, {{2, 1}, true},  {{11, 5}, false},
               {{-1, -1}, false}, {{9.9, 9.9}, true}, {{4.5, 8}, true}};
  for (const Case& c : cases) EXPECT_EQ(d.contains(c.p), c.inside) << c.p[0] << "," << c.p[1];

  d.remove_wire(hole.get());
  const T_MESH_PAIR centre = {5, 5};
  EXPECT_TRUE(d.contains(centre));
  // Removal closes the gap: the line moves from index 2 to 1.
  EXPECT_EQ(d.wire(1), line.get());
  EXPECT_EQ(d.wire(5), nullptr);
  Node* free = n.add(2, 3);
  d.add_node(free);
  EXPECT_EQ(d.node_count(), 1);
  EXPECT_EQ(d.node(0), free);
}

TEST(MeshSegment, ChainOfSegments) {
  Nodes n;
  Node* a = n.add(0, 0);
  Node* b = n.add(1, 0);
  domain_maker::Segment s1(a, b), s2(b, a);
  EXPECT_EQ(s1.next(), nullptr);
  s1.set_next(&s2);
  EXPECT_EQ(s1.next(), &s2);
  EXPECT_EQ(s2.first(), b);
  EXPECT_EQ(s2.second(), a);
}

TEST(MeshInterrupt, ExceptionsCarryNoTextOfTheirOwn) {
  const domain_maker::interrupt_exception e;
  const std::exception base;
  // The text of std::exception depends on the standard library, so it is compared with a base
  // object instead of a literal.
  EXPECT_STREQ(e.what(), base.what());
  const domain_maker::interrupt_exception copy(e);
  EXPECT_STREQ(copy.what(), base.what());
}
