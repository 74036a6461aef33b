// CBaseMeshTool::gen_QuadMesh and the in-house mesher behind it: quad-dominant and
// all-quadrilateral meshes keep the triangle engine's contract (the input nodes unchanged,
// every segment an edge, the element areas adding up to the domain's), their quadrilaterals
// are convex, and the quality figures are reported. Stops and errors answer 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/support/MeshDomains.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/mesh/BaseMeshTool.h"
#include "zyrbase/mesh/InHouseMesher.h"
#include "zyrbase/platform/MessageBox.h"

using mesh_packet_2d::Mesh_Packet_2D;
using zyrtest::MeshDomain;

namespace {

using meshtooltest::g_boxes;
using meshtooltest::g_polls;
using meshtooltest::stopNow;

struct QuadRun {
  int answer = 0;
  std::vector<Mesh_Packet_2D::I_Node> nodes;
  CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elements;
};

QuadRun quadMesh(const MeshDomain& d, double size, bool allQuad, bool (*interrupt)() = nullptr) {
  QuadRun r;
  cm2::dense2D<double> coords;
  cm2::dense2D<unsigned int> conn;
  zyrtest::kitMatrices(d, coords, conn);
  for (unsigned i = 0; i < d.nodeCount(); ++i) {
    Mesh_Packet_2D::I_Node n;
    n.xy[0] = d.xy[2 * i];
    n.xy[1] = d.xy[2 * i + 1];
    r.nodes.push_back(n);
  }
  std::vector<int> hard(d.hard.begin(), d.hard.end());
  std::vector<double> sizes(d.hardSize);
  r.answer = CBaseMeshTool::gen_QuadMesh(r.nodes, hard, sizes, r.elements, coords, conn, size, allQuad, interrupt);
  return r;
}

// Signed area of an element, summed about (x0, y0) so that far-away meshes keep their digits.
double areaAbout(const QuadRun& r, const T_MESH_ELEM_D& el, double x0, double y0) {
  const int k = el.aNodes.GetSize();
  double a = 0.0;
  for (int i = 0; i < k; ++i) {
    const double* u = r.nodes[el.aNodes[i]].xy;
    const double* v = r.nodes[el.aNodes[(i + 1) % k]].xy;
    a += ((u[0] - x0) * (v[1] - y0) - (v[0] - x0) * (u[1] - y0)) / 2.0;
  }
  return a;
}

// The elements' total area about (x0, y0); each element must run counter-clockwise.
double coveredArea(const QuadRun& r, double x0, double y0) {
  double sum = 0.0;
  for (int e = 0; e < r.elements.GetSize(); ++e) {
    const double a = areaAbout(r, r.elements[e], x0, y0);
    EXPECT_GT(a, 0.0) << "element " << e;
    sum += a;
  }
  return sum;
}

struct Figures {
  double smallest = 180, largest = 0, meanDeviation = 0, aspect = 0, quadShare = 0;
  int quads = 0, triangles = 0;
};

double cornerAngle(const double* p, const double* q, const double* r) {
  const double ux = q[0] - p[0], uy = q[1] - p[1], vx = r[0] - p[0], vy = r[1] - p[1];
  return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy) * 180 / std::numbers::pi;
}

// The contract, and the quality figures of the quadrilaterals.
Figures expectQuadContract(const MeshDomain& d, const QuadRun& r, double area) {
  Figures f;
  EXPECT_EQ(r.answer, 1);
  if (r.answer != 1) return f;
  EXPECT_GE(r.nodes.size(), d.nodeCount());
  for (unsigned i = 0; i < d.nodeCount(); ++i)
    EXPECT_EQ(std::memcmp(r.nodes[i].xy, &d.xy[2 * i], 2 * sizeof(double)), 0) << i;
  double sum = 0.0;
  std::map<std::pair<unsigned, unsigned>, int> edges;
  double deviation = 0.0;
  int corners = 0;
  for (int e = 0; e < r.elements.GetSize(); ++e) {
    const T_MESH_ELEM_D& el = r.elements[e];
    const int n = el.aNodes.GetSize();
    EXPECT_EQ(el.nType, n == 3 ? 5 : 9);
    const double* p[4];
    for (int i = 0; i < n; ++i) {
      EXPECT_LT(el.aNodes[i], r.nodes.size());
      p[i] = r.nodes[el.aNodes[i]].xy;
      ++edges[{el.aNodes[i], el.aNodes[(i + 1) % n]}];
    }
    double a = 0.0;
    for (int i = 0; i < n; ++i) a += p[i][0] * p[(i + 1) % n][1] - p[(i + 1) % n][0] * p[i][1];
    a /= 2.0;
    EXPECT_GT(a, 0.0) << e;
    sum += a;
    if (n == 3) {
      ++f.triangles;
      continue;
    }
    ++f.quads;
    auto P = [&](int i) -> const T_MESH_PAIR& { return r.nodes[el.aNodes[i]].xy; };
    EXPECT_GT(quadrilateral_quality(P(0), P(1), P(2), P(3)), 0.0) << e;
    double shortest = HUGE_VAL, longest = 0;
    for (int i = 0; i < 4; ++i) {
      const double c = cornerAngle(p[i], p[(i + 1) % 4], p[(i + 3) % 4]);
      f.smallest = std::min(f.smallest, c);
      f.largest = std::max(f.largest, c);
      deviation += std::fabs(90 - c);
      ++corners;
      const double l = std::hypot(p[(i + 1) % 4][0] - p[i][0], p[(i + 1) % 4][1] - p[i][1]);
      shortest = std::min(shortest, l);
      longest = std::max(longest, l);
    }
    f.aspect = std::max(f.aspect, longest / shortest);
  }
  EXPECT_NEAR(sum, area, 1e-12 * area);
  // A segment of a wire given clockwise is an edge run the other way; an open line, given both
  // ways, is an edge in each.
  std::map<std::pair<unsigned, unsigned>, int> given;
  for (unsigned k = 0; k < d.segmentCount(); ++k) ++given[{d.seg[2 * k], d.seg[2 * k + 1]}];
  for (unsigned k = 0; k < d.segmentCount(); ++k) {
    const unsigned a = d.seg[2 * k], b = d.seg[2 * k + 1];
    if (given.count({b, a}))
      EXPECT_EQ(edges[std::make_pair(a, b)], 1) << "segment " << k;
    else
      EXPECT_EQ(edges[std::make_pair(a, b)] + edges[std::make_pair(b, a)], 1) << "segment " << k;
  }
  f.meanDeviation = corners ? deviation / corners : 0;
  f.quadShare = static_cast<double>(f.quads) / std::max(1, f.quads + f.triangles);
  return f;
}

void report(const char* name, const Figures& f) {
  std::printf("  %-28s quads %6d  triangles %5d  share %.3f  corners %.1f..%.1f  mean |90-a| %.2f  aspect %.2f\n",
              name, f.quads, f.triangles, f.quadShare, f.smallest, f.largest, f.meanDeviation, f.aspect);
}

class GenQuadMesh : public meshtooltest::MessageBoxTest {};

MeshDomain unitSquare(double h) {
  MeshDomain d;
  zyrtest::addWire(d, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, h);
  return d;
}

struct Case {
  const char* name;
  MeshDomain domain;
  double size, area;
};

std::vector<Case> domains() {
  std::vector<Case> cases;
  cases.push_back({"unit square", unitSquare(0.1), 0.1, 1.0});
  {
    MeshDomain d = unitSquare(0.05);
    zyrtest::addWire(d, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}, 0.05);
    cases.push_back({"square with a square hole", d, 0.05, 0.75});
  }
  {
    const int n = static_cast<int>(std::ceil(2 * std::numbers::pi * 0.2 / 0.05));  // sides of the hole
    cases.push_back({"square with a circular hole", zyrtest::squareWithCircularHole(0.05), 0.05,
                     1.0 - 0.5 * 0.04 * n * std::sin(2 * std::numbers::pi / n)});
  }
  {
    MeshDomain d;
    zyrtest::addWire(d, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.1);
    cases.push_back({"L-shape", d, 0.1, 3.0});
  }
  {
    // The crack starts at a node of the corners' parity, so that the corners stay.
    MeshDomain d = unitSquare(0.1);
    unsigned start = 0;
    for (unsigned i = 0; i < d.nodeCount(); ++i)
      if (d.xy[2 * i] == 0.0 && std::fabs(d.xy[2 * i + 1] - 0.6) < 1e-12) start = i;
    zyrtest::addOpenLine(d, start, 0.6, 0.6, 6);
    cases.push_back({"square with a crack", d, 0.1, 1.0});
  }
  cases.push_back({"H outline", zyrtest::hSection(4), 4, 200 * 400 - 2 * 96 * 374});
  return cases;
}

}  // namespace

// Quad-dominant, and all-quadrilateral (only quadrilaterals: every wire is of even seeding).
TEST_F(GenQuadMesh, BothModesKeepTheContract) {
  for (bool allQuad : {false, true}) {
    for (const Case& c : domains()) {
      SCOPED_TRACE(std::string(c.name) + (allQuad ? ", all-quad" : ", quad-dominant"));
      const QuadRun r = quadMesh(c.domain, c.size, allQuad);
      const Figures f = expectQuadContract(c.domain, r, c.area);
      report(c.name, f);
      if (allQuad)
        EXPECT_EQ(f.triangles, 0);
      else
        EXPECT_GT(f.quadShare, 0.5);
      // Smoothed: the corners stay near right angles (about 11 to 15 degrees off on the mean
      // here, over 20 when the smoothing is left out).
      EXPECT_LT(f.meanDeviation, 17.0);
      EXPECT_TRUE(g_boxes.empty());
    }
  }
}

namespace {

// The area the wires enclose, by the shoelace formula on the input segments (clockwise wires
// count negative, so a domain given wholly clockwise comes out negative).
double shoelace(const MeshDomain& d) {
  double a = 0.0;
  for (unsigned k = 0; k < d.segmentCount(); ++k) {
    const double* p = &d.xy[2 * d.seg[2 * k]];
    const double* q = &d.xy[2 * d.seg[2 * k + 1]];
    a += (p[0] * q[1] - q[0] * p[1]) / 2.0;
  }
  return a;
}

using Outline = std::vector<std::array<double, 2>>;

Outline reversed(Outline o) {
  std::reverse(o.begin(), o.end());
  return o;
}

// A closed wire through the corners, seeded at h, added to both the domain and the packet (as a
// chain of the type, closed by repeating its first node), whose nodes are kept in step.
void addPacketWire(MeshDomain& d, Mesh_Packet_2D& p, const Outline& corners, double h, int type) {
  Mesh_Packet_2D::I_Node_Chain chain;
  chain.type = type;
  for (unsigned v : zyrtest::addWire(d, corners, h)) {
    Mesh_Packet_2D::I_Node n;
    n.fixed = true;
    n.xy[0] = d.xy[2 * v];
    n.xy[1] = d.xy[2 * v + 1];
    p.nodes.push_back(n);
    chain.nodes.push_back(static_cast<int>(v));
  }
  chain.nodes.push_back(chain.nodes.front());
  p.chains.push_back(chain);
}

// Simple boundaries of an even number of segments whose sides are of either parity, so that
// some coarse boundaries cut corners (among them the reflex corner of the L and the corners
// of the hole).
struct Even {
  const char* name;
  Outline outer, hole;
  double h, area;
};
const Even kEven[] = {
    {"10 x 5 rectangle, h 1", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {}, 1.0, 50.0},
    {"10 x 5 rectangle, h 0.5", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {}, 0.5, 50.0},
    {"10 x 5 rectangle, h 2.5", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {}, 2.5, 50.0},
    {"10 x 5 rectangle, h 0.25", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {}, 0.25, 50.0},
    {"5 x 5 square, 2 per side", {{0, 0}, {5, 0}, {5, 5}, {0, 5}}, {}, 2.5, 25.0},
    {"5 x 5 square, 3 per side", {{0, 0}, {5, 0}, {5, 5}, {0, 5}}, {}, 5.0 / 3, 25.0},
    {"5 x 5 square, 5 per side", {{0, 0}, {5, 0}, {5, 5}, {0, 5}}, {}, 1.0, 25.0},
    {"3 x 1 rectangle, unit seeds", {{0, 0}, {3, 0}, {3, 1}, {0, 1}}, {}, 1.0, 3.0},
    {"7 x 5 rectangle, unit seeds", {{0, 0}, {7, 0}, {7, 5}, {0, 5}}, {}, 1.0, 35.0},
    {"L, h 0.25", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {}, 0.25, 3.0},
    {"L, h 0.2", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {}, 0.2, 3.0},
    {"L, h 0.1", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {}, 0.1, 3.0},
    {"square with a hole, h 0.25", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}, 0.25, 0.75},
    {"square with a hole, h 0.2", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}, 0.2, 0.75},
    {"square with a hole, h 0.1", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}, 0.1, 0.75},
    {"square with a hole, h 0.05", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}, 0.05, 0.75},
};

MeshDomain evenDomain(const Even& c, bool clockwise) {
  MeshDomain d;
  zyrtest::addWire(d, clockwise ? reversed(c.outer) : c.outer, c.h);
  if (!c.hole.empty()) zyrtest::addWire(d, clockwise ? reversed(c.hole) : c.hole, c.h);
  return d;
}

}  // namespace

// Both parities of these wires give coarse segments that cross nothing, so the method must
// keep to quadrilaterals, whichever way the wires are given.
TEST_F(GenQuadMesh, AllQuadGivesOnlyQuadrilateralsOnEvenSimpleBoundaries) {
  for (const Even& c : kEven)
    for (bool clockwise : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (clockwise ? ", clockwise" : ", counter-clockwise"));
      const MeshDomain d = evenDomain(c, clockwise);
      ASSERT_EQ(d.segmentCount() % 2, 0u);
      EXPECT_NEAR(std::fabs(shoelace(d)), c.area, 1e-12 * c.area);
      mesher_2d::InHouseMesher::Lists out;
      mesher_2d::InHouseMesher::mesh_lists(d.xy, d.seg, {}, {}, c.h, mesher_2d::InHouseMesher::kAllQuad, nullptr, out);
      EXPECT_EQ(out.code, 0);
      EXPECT_TRUE(out.allQuad);
      const QuadRun r = quadMesh(d, c.h, true);
      const Figures f = expectQuadContract(d, r, std::fabs(shoelace(d)));
      EXPECT_EQ(f.triangles, 0);
      EXPECT_GT(f.quads, 0);
    }
}

// An octagon of one segment a side, with a small octagonal hole by some of its corners. The
// coarse boundary of the all-quadrilateral method keeps every second corner, so its segments
// cut off the other corners, and a hole by such a corner lay outside the coarse boundary: the
// coarse mesh filled the hole and the split laid the restored corner over it, a mesh 2% too big
// with nodes inside the holes, handed back as meshed. A parity whose cut-off corners hold no
// node is taken; with holes by two neighbouring corners neither fits and the mesh is
// quad-dominant. The areas are the regular octagon's, 2 sqrt(2) r^2 for the corner radius r.
TEST_F(GenQuadMesh, AllQuadKeepsHolesInTheCornersTheCoarseBoundaryCutsOff) {
  struct Holes {
    int count;       // holes by corners 0, 1, ... of the octagon
    bool onlyQuads;  // a parity fits
  };
  const auto octagon = [](double cx, double cy, double r, bool clockwise) {
    return zyrtest::circlePoints(cx, cy, r, 8, clockwise);
  };
  for (const Holes& c : {Holes{1, true}, Holes{2, false}, Holes{8, false}}) {
    SCOPED_TRACE(testing::Message() << c.count << " holes");
    MeshDomain d;
    zyrtest::addWire(d, octagon(0, 0, 10, false), 100);
    std::vector<std::array<double, 2>> centres;
    for (int k = 0; k < c.count; ++k) {
      const double a = 2 * std::numbers::pi * k / 8;
      centres.push_back({8.6 * std::cos(a), 8.6 * std::sin(a)});
      zyrtest::addWire(d, octagon(centres.back()[0], centres.back()[1], 0.5, true), 100);
    }
    ASSERT_EQ(d.segmentCount(), 8u * (c.count + 1));
    const double area = 2 * std::sqrt(2.0) * (100 - c.count * 0.25);
    const QuadRun r = quadMesh(d, 1.0, true);
    const Figures f = expectQuadContract(d, r, area);
    EXPECT_EQ(f.triangles == 0, c.onlyQuads);
    // No node inside a hole (within the circle the hole's sides touch).
    const double inner = 0.5 * std::cos(std::numbers::pi / 8) - 1e-12;
    for (const Mesh_Packet_2D::I_Node& n : r.nodes)
      for (const auto& h : centres) EXPECT_GE(std::hypot(n.xy[0] - h[0], n.xy[1] - h[1]), inner);
  }
}

// Boundary segments 25 times the element size: the closing split of distorted quadrilaterals
// dropped as "of no area" every triangle smaller than the square of a hundredth of the
// shortest distance between input nodes. That distance came from the boundary, so real
// triangles of the fine interior went (one of 1.8e-5 against 3.8e-5 for the decagon), leaving
// holes, and the quad-dominant mesh of a plain regular polygon was refused. The areas are the
// polygons' own, n/2 sin(2 pi/n) for a unit corner radius.
TEST_F(GenQuadMesh, QuadDominantMeshesFineInteriorsOfLongBoundarySegments) {
  struct Polygon {
    int sides;
    double size;
  };
  for (const Polygon& c : {Polygon{8, 0.025}, Polygon{10, 0.03}}) {
    SCOPED_TRACE(testing::Message() << c.sides << " sides, size " << c.size);
    MeshDomain d;
    zyrtest::addWire(d, zyrtest::circlePoints(0, 0, 1, c.sides, false), 10);
    ASSERT_EQ(d.segmentCount(), static_cast<unsigned>(c.sides));
    const QuadRun r = quadMesh(d, c.size, false);
    const Figures f = expectQuadContract(d, r, c.sides / 2.0 * std::sin(2 * std::numbers::pi / c.sides));
    EXPECT_GT(f.quads, 1000);
  }
}

TEST_F(GenQuadMesh, AllQuadFallsBackToQuadDominantOnOddSeeding) {
  struct Odd {
    const char* name;
    MeshDomain domain;
  };
  std::vector<Odd> cases;
  {
    // A 9-segment wire: 3 on one side, 2 on the others.
    MeshDomain d;
    const unsigned a = d.addNode(0, 0), b = d.addNode(0.5, 0), c = d.addNode(1, 0), e = d.addNode(1, 0.5);
    const unsigned f = d.addNode(1, 1), g = d.addNode(0.5, 1), h = d.addNode(0, 1), i = d.addNode(0, 2.0 / 3);
    const unsigned j = d.addNode(0, 1.0 / 3);
    const unsigned ring[] = {a, b, c, e, f, g, h, i, j};
    for (int k = 0; k < 9; ++k) {
      d.seg.push_back(ring[k]);
      d.seg.push_back(ring[(k + 1) % 9]);
    }
    cases.push_back({"9-segment wire", d});
  }
  {
    // Even wire, odd open line: the open line decides too.
    MeshDomain d = unitSquare(0.1);
    unsigned mid = 0;
    for (unsigned i = 0; i < d.nodeCount(); ++i)
      if (d.xy[2 * i] == 0.0 && d.xy[2 * i + 1] == 0.5) mid = i;
    zyrtest::addOpenLine(d, mid, 0.5, 0.5, 5);
    cases.push_back({"odd open line", d});
  }
  for (const Odd& c : cases) {
    SCOPED_TRACE(c.name);
    mesher_2d::InHouseMesher::Lists out;
    mesher_2d::InHouseMesher::mesh_lists(c.domain.xy, c.domain.seg, {}, {}, 0.1, mesher_2d::InHouseMesher::kAllQuad,
                                         nullptr, out);
    EXPECT_EQ(out.code, 0);
    EXPECT_FALSE(out.allQuad);
    const QuadRun r = quadMesh(c.domain, 0.1, true);
    const Figures f = expectQuadContract(c.domain, r, 1.0);
    EXPECT_GT(f.quads, 0);
  }
}

TEST_F(GenQuadMesh, StopAndErrorsAnswerZeroWithNothingChanged) {
  const MeshDomain d = unitSquare(0.1);
  for (bool allQuad : {false, true}) {
    g_polls = 0;
    QuadRun r = quadMesh(d, 0.1, allQuad, stopNow);
    EXPECT_EQ(r.answer, 0);
    EXPECT_GT(g_polls, 0);
    EXPECT_EQ(r.elements.GetSize(), 0);
    EXPECT_EQ(r.nodes.size(), d.nodeCount());
  }
  EXPECT_TRUE(g_boxes.empty());  // a stop shows nothing

  // A wire that is not closed: the quadrilateral mesher's own text.
  MeshDomain open = d;
  open.seg.resize(open.seg.size() - 2);
  QuadRun r = quadMesh(open, 0.1, false);
  EXPECT_EQ(r.answer, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "Boundary seeds are not closed or seed count is of small number");
  EXPECT_EQ(r.elements.GetSize(), 0);

  // A size that cannot be met.
  g_boxes.clear();
  r = quadMesh(d, -1.0, false);
  EXPECT_EQ(r.answer, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "\nPlease reduce the mesh size and try again.");
}

namespace {

// A packet of one domain: the unit square's wire (seeded at h) with a square hole.
Mesh_Packet_2D squarePacket(double h, int option) {
  Mesh_Packet_2D p;
  p.element_type = option;
  p.mesh_size = h;
  MeshDomain d;
  auto wire = [&](const Outline& corners, int type) { addPacketWire(d, p, corners, h, type); };
  wire({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1);
  wire({{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}, 2);  // given counter-clockwise
  return p;
}

}  // namespace

TEST(InHouseMesher, MeshesAPacketInEveryOption) {
  for (int option : {1, 2, 3}) {
    SCOPED_TRACE(option);
    Mesh_Packet_2D p = squarePacket(0.05, option);
    const Mesh_Packet_2D before = p;
    mesher_2d::InHouseMesher m;
    ASSERT_TRUE(m.generate(p, nullptr));
    ASSERT_GE(p.nodes.size(), before.nodes.size());
    for (size_t i = 0; i < before.nodes.size(); ++i) {
      EXPECT_EQ(p.nodes[i].xy[0], before.nodes[i].xy[0]);
      EXPECT_EQ(p.nodes[i].xy[1], before.nodes[i].xy[1]);
    }
    double sum = 0.0;
    int quads = 0;
    for (const auto& e : p.elements) {
      const size_t n = e.nodes.size();
      ASSERT_TRUE(n == 3 || n == 4);
      quads += n == 4;
      double a = 0.0;
      for (size_t i = 0; i < n; ++i) {
        const double* u = p.nodes[e.nodes[i]].xy;
        const double* v = p.nodes[e.nodes[(i + 1) % n]].xy;
        a += u[0] * v[1] - v[0] * u[1];
      }
      EXPECT_GT(a, 0.0);
      sum += a / 2.0;
    }
    EXPECT_NEAR(sum, 0.75, 1e-12);
    EXPECT_EQ(quads == 0, option == 1);
    EXPECT_TRUE(option == 1 || quads > static_cast<int>(p.elements.size()) / 2);
    if (option == 3) {
      EXPECT_EQ(quads, static_cast<int>(p.elements.size()));  // every wire of even seeding
      EXPECT_TRUE(m.all_quadrilaterals());
    }
  }
}

TEST(InHouseMesher, StopAndBadInputThrow) {
  Mesh_Packet_2D p = squarePacket(0.05, 2);
  mesher_2d::InHouseMesher m;
  EXPECT_THROW(m.generate(p, stopNow), mesher_2d::interrupt_exception);
  EXPECT_TRUE(p.elements.empty());
  Mesh_Packet_2D none;
  EXPECT_THROW(m.generate(none, nullptr), std::runtime_error);
  p = squarePacket(0.05, 2);
  p.mesh_size = 1e-5;  // more elements than the engine accepts
  EXPECT_THROW(m.generate(p, nullptr), std::runtime_error);
  EXPECT_TRUE(p.elements.empty());
}

namespace {

// Meshes the domain through the list path: every element turns counter-clockwise, the areas
// add up to the domain's and every hard node is a corner of an element.
void expectGivenPointsMeshed(const MeshDomain& d, double h, int option, double domainArea) {
  mesher_2d::InHouseMesher::Lists out;
  mesher_2d::InHouseMesher::mesh_lists(d.xy, d.seg, d.hard, d.hardSize, h, option, nullptr, out);
  ASSERT_EQ(out.code, 0) << out.text1;
  std::vector<bool> corner(d.nodeCount(), false);
  double area = 0.0;
  for (size_t e = 0; e + 3 < out.quad.size(); e += 4) {
    const int n = out.quad[e + 3] == mesher_2d::InHouseMesher::kNoNode ? 3 : 4;
    double a = 0.0;
    for (int i = 0; i < n; ++i) {
      const unsigned u = out.quad[e + i], v = out.quad[e + (i + 1) % n];
      a += out.xy[2 * u] * out.xy[2 * v + 1] - out.xy[2 * v] * out.xy[2 * u + 1];
      if (u < corner.size()) corner[u] = true;
    }
    EXPECT_GT(a, 0.0);
    area += a / 2.0;
  }
  EXPECT_NEAR(area, domainArea, 1e-12);
  for (unsigned p : d.hard) EXPECT_TRUE(corner[p]) << "given point " << p << " is no node of the mesh";
}

}  // namespace

// A given point just inside a wire: the first triangulation joins it to a far vertex of the
// engine by an edge that crosses the wire's segment, and the walk round that far vertex used to
// stop at the rim without finding the edge. The segment was then refused as one with a node on
// it, after a write before the start of the segment marks. Every option meshes the square.
TEST(InHouseMesher, AGivenPointJustInsideAWireIsMeshed) {
  for (int option : {1, 2, 3}) {
    SCOPED_TRACE(option);
    MeshDomain d;
    zyrtest::addWire(d, {{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 0.5);
    d.hard = {d.addNode(4.3316321760134002e-05, 0.30489522505550581)};
    d.hardSize = {0.5};
    expectGivenPointsMeshed(d, 0.5, option, 9.0);
  }
}

// Sides of 10 and 3 pieces: whichever every-second node the coarse boundary of the
// all-quadrilateral split keeps, two corners are dropped, and a given point just inside such a
// corner lies outside the coarse boundary. It was left out of the mesh while the areas still
// added up; it must be a node, so the option falls back to the quad-dominant mesh.
TEST(InHouseMesher, AGivenPointInADroppedCornerIsMeshed) {
  MeshDomain d;
  zyrtest::addWire(d, {{0, 0}, {3, 0}, {3, 0.9}, {0, 0.9}}, 0.3);
  for (const auto& p : {std::array<double, 2>{0.003, 0.003}, {2.997, 0.003}, {2.997, 0.897}, {0.003, 0.897}}) {
    d.hard.push_back(d.addNode(p[0], p[1]));
    d.hardSize.push_back(0.3);
  }
  expectGivenPointsMeshed(d, 0.3, mesher_2d::InHouseMesher::kAllQuad, 2.7);
}

// A holed rectangle 5.5e9 from the origin, both wires given clockwise: the centre of a split
// piece, taken as the centroid of the region where the pieces are convex, came out of products
// of the raw positions that cancelled to noise, 8e8 away from its element, and the piece test
// (a positive quadrilateral quality) took the piece folded over it for convex: an element of
// area -6.4e11 against its neighbours. Every node must lie in the domain's box and every element
// turn counter-clockwise, and the areas add up.
TEST(InHouseMesher, AllQuadrilateralsFarFromTheOriginStayInTheDomain) {
  const double x0 = 5530343376.7877779, y0 = 6135318360.3074942;
  const double hx = 5530357256.2570963, hy = 6135332078.2861595;
  Mesh_Packet_2D p;
  p.element_type = 3;
  p.mesh_size = 2234.6570286317674;
  MeshDomain d;
  addPacketWire(d, p, {{x0, y0 + 30000.0 / 13.0}, {x0, y0 + 30000}, {x0 + 40000, y0 + 30000}, {x0 + 40000, y0}, {x0, y0}},
                2308.0, 1);
  addPacketWire(d, p, {{hx, hy}, {hx, hy + 8000}, {hx + 12000, hy + 8000}, {hx + 12000, hy}}, 2400.0, 2);
  mesher_2d::InHouseMesher m;
  ASSERT_TRUE(m.generate(p, nullptr));
  EXPECT_TRUE(m.all_quadrilaterals());
  for (const auto& n : p.nodes) {
    EXPECT_TRUE(n.xy[0] >= x0 && n.xy[0] <= x0 + 40000 && n.xy[1] >= y0 && n.xy[1] <= y0 + 30000)
        << n.xy[0] - x0 << ", " << n.xy[1] - y0;
  }
  double area = 0.0;
  for (const auto& e : p.elements) {
    // Positions about the domain's corner, where the products keep their digits.
    double a = 0.0;
    for (size_t i = 0; i < e.nodes.size(); ++i) {
      const double* u = p.nodes[e.nodes[i]].xy;
      const double* v = p.nodes[e.nodes[(i + 1) % e.nodes.size()]].xy;
      a += ((u[0] - x0) * (v[1] - y0) - (v[0] - x0) * (u[1] - y0)) / 2.0;
    }
    EXPECT_GT(a, 0.0);
    area += a;
  }
  EXPECT_NEAR(area, 40000.0 * 30000.0 - 12000.0 * 8000.0, 1e-3);
}

// A millimetre square 3.3e7 from the origin: its cells of a fraction of a millimetre have
// indices near 1e11, whose hashes overflowed a signed product (undefined; the sanitizer
// build stopped there). Both methods mesh it, every element counter-clockwise, the areas
// adding up to the square's, worked about its corner.
TEST_F(GenQuadMesh, CellsOfADomainFarFromTheOriginHashWithoutOverflow) {
  const double x0 = 3.3e7, y0 = 1.1e7, side = 1e-3;
  MeshDomain d;
  zyrtest::addWire(d, {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}, side / 8);
  for (const bool allQuad : {false, true}) {
    SCOPED_TRACE(testing::Message() << "all quadrilaterals " << allQuad);
    const QuadRun r = quadMesh(d, side / 8, allQuad);
    ASSERT_EQ(r.answer, 1);
    const double sum = coveredArea(r, x0, y0);
    // The corners as stored, a few nanometres off the millimetre.
    const double w = (x0 + side) - x0, h = (y0 + side) - y0;
    EXPECT_NEAR(sum, w * h, 1e-9 * w * h);
  }
}

// The check that the elements add up to the domain took its shoelace sums about the origin:
// a metre-wide domain a thousand kilometres out lost the digits of its area to the products of
// its positions, and sound quad-dominant meshes were refused as not covering the domain. The
// reference area is the wires' polygon, worked about its own corner.
TEST_F(GenQuadMesh, DomainsFarFromTheOriginMeshAsAtTheOriginOnBothPaths) {
  const int n = 32;
  const double holeArea = n / 2.0 * 0.04 * std::sin(2 * std::numbers::pi / n);
  const double h = 0.02;
  for (const double offset : {0.0, 1e6}) {
    {
      MeshDomain d;
      const double x0 = offset, y0 = -0.5 * offset;
      zyrtest::addWire(d, {{x0, y0}, {x0 + 1, y0}, {x0 + 1, y0 + 1}, {x0, y0 + 1}}, h);
      zyrtest::addWire(d, zyrtest::circlePoints(x0 + 0.5, y0 + 0.5, 0.2, n, true), 1e9);
      for (const bool allQuad : {false, true}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset << " all quadrilaterals " << allQuad);
        const QuadRun r = quadMesh(d, h, allQuad);
        EXPECT_EQ(r.answer, 1);
        const double sum = coveredArea(r, x0, y0);
        EXPECT_NEAR(sum, 1.0 - holeArea, 1e-9);
      }
      // The same domain as a packet of the in-house mesher, quad-dominant.
      Mesh_Packet_2D p;
      p.element_type = 2;
      p.mesh_size = h;
      MeshDomain pd;
      addPacketWire(pd, p, {{x0, y0}, {x0 + 1, y0}, {x0 + 1, y0 + 1}, {x0, y0 + 1}}, h, 1);
      addPacketWire(pd, p, zyrtest::circlePoints(x0 + 0.5, y0 + 0.5, 0.2, n, true), 1e9, 2);
      SCOPED_TRACE(testing::Message() << "packet at offset " << offset);
      mesher_2d::InHouseMesher m;
      bool meshed = false;
      EXPECT_NO_THROW(meshed = m.generate(p, nullptr));
      if (!meshed) continue;
      double sum = 0.0;
      for (const auto& e : p.elements)
        for (size_t i = 0; i < e.nodes.size(); ++i) {
          const double* u = p.nodes[static_cast<size_t>(e.nodes[i])].xy;
          const double* v = p.nodes[static_cast<size_t>(e.nodes[(i + 1) % e.nodes.size()])].xy;
          sum += ((u[0] - x0) * (v[1] - y0) - (v[0] - x0) * (u[1] - y0)) / 2.0;
        }
      EXPECT_NEAR(sum, 1.0 - holeArea, 1e-9);
    }
  }
}

// A nine-sided outline seeded once a side (found by fuzzing): the clean-up collapsed a pinched
// quadrilateral into a middle that folded a neighbour, an inverted element was left at the end
// and the quad-dominant mesh was refused as not covering the domain, where triangles mesh it.
TEST_F(GenQuadMesh, APinchedCollapseThatWouldFoldANeighbourIsNotMade) {
  const Outline corners = {{-68386398.038671076, -34009.231985621074}, {-68386465.056607977, -33418.741730973925},
                           {-68387338.74066636, -33013.087933341783},  {-68388339.500902072, -31505.473544854769},
                           {-68389965.642801896, -33079.114788105493}, {-68389980.72557126, -34879.445643645726},
                           {-68388835.049275637, -36268.274108574515}, {-68387064.688586518, -36595.751909042592},
                           {-68385498.014945731, -35708.648542700597}};
  MeshDomain d;
  zyrtest::addWire(d, corners, 1e9);
  const double x0 = corners[0][0], y0 = corners[0][1];
  double area = 0.0;
  for (size_t k = 0; k < corners.size(); ++k) {
    const auto& p = corners[k];
    const auto& q = corners[(k + 1) % corners.size()];
    area += ((p[0] - x0) * (q[1] - y0) - (q[0] - x0) * (p[1] - y0)) / 2.0;
  }
  const QuadRun r = quadMesh(d, 62.5, false);
  ASSERT_EQ(r.answer, 1);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_NEAR(coveredArea(r, x0, y0), area, 1e-9 * area);
}

// Scaling a model by a power of two is exact, so a small model must mesh as the model of unit
// size, node for node and element for element. The stages judged its corners against absolute
// bounds: a square of side 2^-12 with a hole, seeded at 1/20 of that, came out quad-dominant as
// triangles only, and the all-quadrilateral split of those triangles had other nodes.
TEST_F(GenQuadMesh, SmallModelsMeshAsTheModelOfUnitSize) {
  const Outline outer = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Outline hole = {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}};
  auto scaled = [](Outline o, double f) {
    for (auto& p : o) p = {p[0] * f, p[1] * f};
    return o;
  };
  struct Mesh {
    std::vector<std::array<double, 2>> nodes;
    std::vector<std::vector<unsigned>> elements;
  };
  auto listsMesh = [&](double h, double f, bool allQuad) {
    MeshDomain d;
    zyrtest::addWire(d, scaled(outer, f), h * f);
    zyrtest::addWire(d, scaled(hole, f), h * f);
    const QuadRun r = quadMesh(d, h * f, allQuad);
    EXPECT_EQ(r.answer, 1);
    Mesh m;
    for (const auto& n : r.nodes) m.nodes.push_back({n.xy[0] / f, n.xy[1] / f});
    for (int e = 0; e < r.elements.GetSize(); ++e)
      m.elements.emplace_back(r.elements[e].aNodes.GetData(), r.elements[e].aNodes.GetData() + r.elements[e].aNodes.GetSize());
    return m;
  };
  auto packetMesh = [&](double h, double f, int option) {
    Mesh_Packet_2D p;
    p.element_type = option;
    p.mesh_size = h * f;
    MeshDomain d;
    addPacketWire(d, p, scaled(outer, f), h * f, 1);
    addPacketWire(d, p, scaled(hole, f), h * f, 2);
    mesher_2d::InHouseMesher mesher;
    EXPECT_NO_THROW(mesher.generate(p, nullptr));
    Mesh m;
    for (const auto& n : p.nodes) m.nodes.push_back({n.xy[0] / f, n.xy[1] / f});
    for (const auto& e : p.elements) m.elements.emplace_back(e.nodes.begin(), e.nodes.end());
    return m;
  };
  auto quadrilaterals = [](const Mesh& m) {
    return std::count_if(m.elements.begin(), m.elements.end(), [](const auto& e) { return e.size() == 4; });
  };
  for (const double h : {0.05, 0.1}) {
    const Mesh lists[2] = {listsMesh(h, 1.0, false), listsMesh(h, 1.0, true)};
    const Mesh packets[2] = {packetMesh(h, 1.0, 2), packetMesh(h, 1.0, 3)};
    ASSERT_GT(quadrilaterals(lists[0]), static_cast<long>(lists[0].elements.size()) / 2);
    ASSERT_GT(quadrilaterals(packets[0]), static_cast<long>(packets[0].elements.size()) / 2);
    for (const int k : {-6, -12, -18}) {
      const double f = std::ldexp(1.0, k);
      for (const int mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "h " << h << " at 2^" << k << (mode ? " all quadrilaterals" : " quad-dominant"));
        const Mesh l = listsMesh(h, f, mode == 1);
        EXPECT_EQ(quadrilaterals(l), quadrilaterals(lists[mode]));
        EXPECT_EQ(l.nodes, lists[mode].nodes);
        EXPECT_EQ(l.elements, lists[mode].elements);
        const Mesh p = packetMesh(h, f, mode == 1 ? 3 : 2);
        EXPECT_EQ(quadrilaterals(p), quadrilaterals(packets[mode]));
        EXPECT_EQ(p.nodes, packets[mode].nodes);
        EXPECT_EQ(p.elements, packets[mode].elements);
      }
    }
  }
}

// The smoothing after the all-quadrilateral split was kept when its elements all had a positive
// quadrilateral quality, which a dart has too (one clockwise triangle of four): on this holed
// rectangle it bent a quadrilateral into one. Every corner of every quadrilateral must turn left.
TEST(InHouseMesher, AllQuadrilateralSmoothingMakesNoDart) {
  const double hx = 1.4500926489648378, hy = 1.1623319343768015;
  Mesh_Packet_2D p;
  p.element_type = 3;
  p.mesh_size = 0.1338826351290518;
  MeshDomain d;
  addPacketWire(d, p, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0.137, 1);
  addPacketWire(d, p, {{hx, hy + 0.8 / 6}, {hx, hy + 0.8}, {hx + 1.2, hy + 0.8}, {hx + 1.2, hy}, {hx, hy}}, 0.137, 2);
  mesher_2d::InHouseMesher m;
  ASSERT_TRUE(m.generate(p, nullptr));
  EXPECT_TRUE(m.all_quadrilaterals());
  double area = 0.0;
  for (size_t e = 0; e < p.elements.size(); ++e) {
    const std::vector<int>& v = p.elements[e].nodes;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
      const double* a = p.nodes[v[(i + n - 1) % n]].xy;
      const double* b = p.nodes[v[i]].xy;
      const double* c = p.nodes[v[(i + 1) % n]].xy;
      EXPECT_GT((b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]), 0.0) << "element " << e << " corner " << i;
      area += (b[0] * c[1] - c[0] * b[1]) / 2.0;
    }
  }
  EXPECT_NEAR(area, 12.0 - 1.2 * 0.8, 1e-12);
}

// A given point 1e-17 off the middle of an open line: the engine keeps it beside the line with
// a triangle of no area, which the quadrilateral stages drop; the mesh then had the point on one
// side of the line only, with its three edges unmatched, and was handed back as meshed. Either
// the mesh is refused or every element edge is shared or lies on the outline.
TEST(InHouseMesher, AMeshWithANodeHangingOnAnEdgeIsRefused) {
  const double w = 0.33977660239424307, hgt = 0.21828645585930817;
  for (int option : {2, 3}) {
    SCOPED_TRACE(option);
    Mesh_Packet_2D p;
    p.element_type = option;
    p.scale = 8.5462322065208323;
    p.mesh_size = 0.2842501449891604;
    MeshDomain d;
    addPacketWire(d, p, {{0, 0}, {w, 0}, {w, hgt}, {0, hgt}}, 0.034, 1);
    const size_t outline = p.nodes.size();
    auto node = [&](double x, double y, bool free) {
      Mesh_Packet_2D::I_Node n;
      n.fixed = true;
      n.free_node = free;
      n.size = free ? p.mesh_size : 0.0;
      n.xy[0] = x;
      n.xy[1] = y;
      p.nodes.push_back(n);
      return static_cast<int>(p.nodes.size() - 1);
    };
    node(0.11775788868468899, 0.14836787395230264, true);
    Mesh_Packet_2D::I_Node_Chain line;
    line.type = 3;
    line.nodes = {node(0.067867456599493198, 0.16333500357786135, false),
                  node(0.16764832076988478, 0.1334007443267439, false)};
    p.chains.push_back(line);
    mesher_2d::InHouseMesher m;
    try {
      m.generate(p, nullptr);
    } catch (const std::runtime_error&) {
      continue;  // refused
    }
    std::set<std::pair<int, int>> edges;
    for (const auto& e : p.elements)
      for (size_t i = 0; i < e.nodes.size(); ++i) edges.insert({e.nodes[i], e.nodes[(i + 1) % e.nodes.size()]});
    for (const auto& [a, b] : edges) {
      if (edges.count({b, a})) continue;
      const bool onOutline = a < static_cast<int>(outline) && b < static_cast<int>(outline);
      EXPECT_TRUE(onOutline) << "edge " << a << "-" << b << " is the element's alone";
    }
  }
}

TEST(InHouseMesher, AnOddOpenLineMakesTheAllQuadrilateralOptionQuadDominant) {
  for (int segments : {4, 3}) {
    SCOPED_TRACE(segments);
    Mesh_Packet_2D p = squarePacket(0.05, 3);
    Mesh_Packet_2D::I_Node_Chain line;
    line.type = 3;
    for (int k = 0; k <= segments; ++k) {
      Mesh_Packet_2D::I_Node n;
      n.fixed = true;
      n.xy[0] = 0.08 + 0.12 * k / segments;
      n.xy[1] = 0.5;
      line.nodes.push_back(static_cast<int>(p.nodes.size()));
      p.nodes.push_back(n);
    }
    p.chains.push_back(line);
    const size_t inputNodes = p.nodes.size();
    mesher_2d::InHouseMesher m;
    ASSERT_TRUE(m.generate(p, nullptr));
    EXPECT_EQ(m.all_quadrilaterals(), segments % 2 == 0);
    double sum = 0.0;
    int triangles = 0;
    std::map<std::pair<int, int>, int> edges;
    for (const auto& e : p.elements) {
      const size_t n = e.nodes.size();
      triangles += n == 3;
      double a = 0.0;
      for (size_t i = 0; i < n; ++i) {
        const double* u = p.nodes[e.nodes[i]].xy;
        const double* v = p.nodes[e.nodes[(i + 1) % n]].xy;
        a += u[0] * v[1] - v[0] * u[1];
        ++edges[{e.nodes[i], e.nodes[(i + 1) % n]}];
      }
      sum += a / 2.0;
    }
    EXPECT_NEAR(sum, 0.75, 1e-12);
    EXPECT_EQ(triangles == 0, segments % 2 == 0);
    // The open line is an edge seen from both sides.
    for (int k = 0; k < segments; ++k) {
      const int a = line.nodes[k], b = line.nodes[k + 1];
      EXPECT_EQ(edges[std::make_pair(a, b)], 1);
      EXPECT_EQ(edges[std::make_pair(b, a)], 1);
    }
    EXPECT_GE(p.nodes.size(), inputNodes);
  }
}

// The packet path of the same boundaries: the option 3 mesh is quadrilaterals only, each wire
// segment an edge once, the input nodes unchanged and the areas adding up to the shoelace area.
TEST(InHouseMesher, TheAllQuadrilateralOptionGivesOnlyQuadrilateralsOnEvenSimpleBoundaries) {
  for (const Even& c : kEven)
    for (bool clockwise : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (clockwise ? ", clockwise" : ", counter-clockwise"));
      MeshDomain d;
      Mesh_Packet_2D p;
      p.element_type = mesher_2d::InHouseMesher::kAllQuad;
      p.mesh_size = c.h;
      addPacketWire(d, p, clockwise ? reversed(c.outer) : c.outer, c.h, 1);
      if (!c.hole.empty()) addPacketWire(d, p, clockwise ? reversed(c.hole) : c.hole, c.h, 2);
      mesher_2d::InHouseMesher m;
      ASSERT_TRUE(m.generate(p, nullptr));
      EXPECT_TRUE(m.all_quadrilaterals());
      ASSERT_GE(p.nodes.size(), d.nodeCount());
      for (unsigned i = 0; i < d.nodeCount(); ++i)
        EXPECT_EQ(std::memcmp(p.nodes[i].xy, &d.xy[2 * i], 2 * sizeof(double)), 0) << i;
      double sum = 0.0;
      std::map<std::pair<int, int>, int> edges;
      for (const auto& e : p.elements) {
        ASSERT_EQ(e.nodes.size(), 4u);
        T_MESH_PAIR q[4];
        for (int i = 0; i < 4; ++i) {
          const double* u = p.nodes[e.nodes[i]].xy;
          const double* v = p.nodes[e.nodes[(i + 1) % 4]].xy;
          sum += (u[0] * v[1] - v[0] * u[1]) / 2.0;
          q[i][0] = u[0];
          q[i][1] = u[1];
          ++edges[{std::min(e.nodes[i], e.nodes[(i + 1) % 4]), std::max(e.nodes[i], e.nodes[(i + 1) % 4])}];
        }
        EXPECT_GT(quadrilateral_quality(q[0], q[1], q[2], q[3]), 0.0);
      }
      EXPECT_NEAR(sum, std::fabs(shoelace(d)), 1e-12 * c.area);
      for (unsigned k = 0; k < d.segmentCount(); ++k) {
        const int a = static_cast<int>(d.seg[2 * k]), b = static_cast<int>(d.seg[2 * k + 1]);
        EXPECT_EQ(edges[std::make_pair(std::min(a, b), std::max(a, b))], 1) << "segment " << k;
      }
    }
}
// A square of an odd number of segments a side: both parities of its wire drop two corners,
// and the first cuts the corner (side, 0) by the chord from (side - h, 0) to (side, h). A
// small hole straddles that chord, so only the other parity fits: the mesh is still all
// quadrilaterals, filling the square less the hole.
TEST(InHouseMesher, TheParityWhoseChordWouldCrossAHoleIsPassedOver) {
  const struct {
    double side, h;
    std::array<double, 4> hole;  // x0, y0, x1, y1
    double holeH;
  } cases[] = {{3, 1, {2.2, 0.1, 2.9, 0.8}, 0.35}, {6, 2, {4.6, 0.3, 5.4, 1.1}, 0.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    MeshDomain d;
    zyrtest::addWire(d, {{0, 0}, {c.side, 0}, {c.side, c.side}, {0, c.side}}, c.h);
    const auto& [x0, y0, x1, y1] = c.hole;
    zyrtest::addWire(d, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, c.holeH);
    // The chord runs between the hole's corners.
    ASSERT_LT(x0 - y1, c.side - c.h);
    ASSERT_GT(x1 - y0, c.side - c.h);
    mesher_2d::InHouseMesher::Lists out;
    mesher_2d::InHouseMesher::mesh_lists(d.xy, d.seg, {}, {}, c.h, mesher_2d::InHouseMesher::kAllQuad, nullptr, out);
    ASSERT_EQ(out.code, 0);
    EXPECT_TRUE(out.allQuad);
    double sum = 0.0;
    for (size_t e = 0; e + 3 < out.quad.size(); e += 4) {
      ASSERT_NE(out.quad[e + 3], mesher_2d::InHouseMesher::kNoNode) << e / 4;
      for (int i = 0; i < 4; ++i) {
        const double* u = &out.xy[2 * out.quad[e + i]];
        const double* v = &out.xy[2 * out.quad[e + (i + 1) % 4]];
        sum += (u[0] * v[1] - v[0] * u[1]) / 2.0;
      }
    }
    EXPECT_NEAR(sum, c.side * c.side - (x1 - x0) * (y1 - y0), 1e-9);
  }
}
