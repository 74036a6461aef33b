// The triangle engine on its own: random polygons with holes whose boundary segments are long
// and uneven (so the segments must be recovered by flips next to other segments), checked
// against the shoelace area of the input wires, the segments as element edges and the exact
// constrained Delaunay test; the interrupt is polled every few thousand insertions.
#include "zyrbase/mesh/TriEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <random>
#include <vector>

#include "tests/support/MeshDomains.h"
#include "zyrbase/mesh/Predicates.h"

using zyrtest::MeshDomain;

namespace {

tri_engine::Result run(const MeshDomain& d, double size, bool (*interrupt)() = nullptr) {
  tri_engine::Input in;
  in.xy = &d.xy;
  in.seg = &d.seg;
  in.hard = &d.hard;
  in.hardSize = &d.hardSize;
  in.size = size;
  in.interrupt = interrupt;
  tri_engine::Result r;
  tri_engine::triangulate(in, r);
  return r;
}

// A closed wire through the points in order, one segment between neighbours.
void addPolygon(MeshDomain& d, const std::vector<std::array<double, 2>>& pts) { zyrtest::addWire(d, pts, 1e9); }

double shoelace(const std::vector<std::array<double, 2>>& pts) {
  double a = 0.0;
  for (size_t k = 0; k < pts.size(); ++k) {
    const auto& p = pts[k];
    const auto& q = pts[(k + 1) % pts.size()];
    a += p[0] * q[1] - q[0] * p[1];
  }
  return a / 2.0;
}

// A star-shaped polygon round (cx, cy): n corners at random radii between r0 and r1,
// counter-clockwise, or clockwise for a hole.
std::vector<std::array<double, 2>> star(std::mt19937& rng, double cx, double cy, double r0, double r1, int n,
                                        bool clockwise) {
  std::uniform_real_distribution<double> radius(r0, r1), jitter(-0.3, 0.3);
  std::vector<std::array<double, 2>> p;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * std::numbers::pi * (k + jitter(rng)) / n * (clockwise ? -1 : 1);
    const double r = radius(rng);
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

const double* at(const tri_engine::Result& r, unsigned v) { return &r.xy[2 * static_cast<size_t>(v)]; }

// Input nodes kept, triangles counter-clockwise adding up to the area, each segment an edge
// with the domain on its left (and no element on its right unless given both ways), and
// across every other edge the far node not inside the circumcircle.
void expectContract(const MeshDomain& d, const tri_engine::Result& r, double area) {
  ASSERT_EQ(r.code, tri_engine::kDone);
  ASSERT_GE(r.xy.size(), d.xy.size());
  for (size_t i = 0; i < d.xy.size(); ++i) ASSERT_EQ(r.xy[i], d.xy[i]) << i;
  std::map<std::pair<unsigned, unsigned>, unsigned> edges;  // directed edge -> far node
  double sum = 0.0;
  const size_t count = r.tri.size() / 3;
  ASSERT_GT(count, 0u);
  for (size_t t = 0; t < count; ++t) {
    const unsigned* v = &r.tri[3 * t];
    const double* a = at(r, v[0]);
    const double* b = at(r, v[1]);
    const double* c = at(r, v[2]);
    const double twice = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    ASSERT_GT(twice, 0.0) << t;
    sum += twice / 2;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(edges.emplace(std::pair{v[i], v[(i + 1) % 3]}, v[(i + 2) % 3]).second);
  }
  EXPECT_NEAR(sum, area, 1e-11 * std::fabs(area));
  std::map<std::pair<unsigned, unsigned>, int> segs;
  for (size_t k = 0; k < d.seg.size() / 2; ++k) ++segs[{d.seg[2 * k], d.seg[2 * k + 1]}];
  for (const auto& [s, n] : segs) {
    EXPECT_TRUE(edges.count(s)) << s.first << "-" << s.second;
    EXPECT_EQ(edges.count({s.second, s.first}) > 0, segs.count({s.second, s.first}) > 0) << s.first << "-" << s.second;
  }
  for (const auto& [e, far] : edges) {
    if (segs.count(e) || segs.count({e.second, e.first})) continue;
    const auto other = edges.find({e.second, e.first});
    if (other == edges.end()) continue;
    ASSERT_LE(tri_engine::incircle(at(r, e.first), at(r, e.second), at(r, far), at(r, other->second)), 0.0)
        << e.first << "-" << e.second;
  }
}

int g_polls = 0;
bool countPoll() {
  ++g_polls;
  return false;
}

}  // namespace

TEST(TriEngine, RandomPolygonsWithHolesAreCoveredExactly) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    MeshDomain d;
    const auto outer = star(rng, 0, 0, 3, 10, 7 + round % 13, false);
    addPolygon(d, outer);
    double area = shoelace(outer);
    // Up to two holes well inside the smallest radius.
    for (int h = 0; h < round % 3; ++h) {
      const auto hole = star(rng, h == 0 ? -0.9 : 0.9, 0.3 * h, 0.3, 0.8, 3 + round % 5, true);
      addPolygon(d, hole);
      area += shoelace(hole);
    }
    expectContract(d, run(d, 0.5 + 0.1 * (round % 7)), area);
  }
}

// Combs of long thin teeth, slanted: the nodes across a gap are nearer than the ends of a
// tooth's side, so the sides are recovered by chains of flips next to each other. The same
// at a thousandth and a thousand times the size.
TEST(TriEngine, CombsOfThinSlantedTeethKeepEverySide) {
  struct Case {
    int teeth;
    double width, gap, height, slant, size;
  };
  for (const double scale : {1e-3, 1.0, 1e3})
    for (const Case& c : {Case{6, 0.2, 0.1, 5, 0.0, 0.3}, Case{8, 0.1, 0.3, 8, 0.7, 1.0},
                          Case{5, 0.05, 0.05, 3, -0.4, 0.2}, Case{12, 0.3, 0.02, 10, 2.0, 2.0}}) {
      SCOPED_TRACE(scale);
      SCOPED_TRACE(c.teeth);
      std::vector<std::array<double, 2>> pts;
      const double pitch = c.width + c.gap;
      pts.push_back({0, -1});
      pts.push_back({c.teeth * pitch, -1});
      for (int k = c.teeth - 1; k >= 0; --k) {
        const double x = k * pitch;
        pts.push_back({x + c.width + c.slant, c.height});
        pts.push_back({x + c.slant, c.height});
        if (k > 0) {
          pts.push_back({x, 0});
          pts.push_back({x - c.gap, 0});
        }
      }
      pts.insert(pts.begin() + 2, {c.teeth * pitch - c.gap, 0});
      for (auto& p : pts) p = {p[0] * scale, p[1] * scale};
      MeshDomain d;
      addPolygon(d, pts);
      expectContract(d, run(d, c.size * scale), shoelace(pts));
    }
}

TEST(TriEngine, TheInterruptIsPolledEveryFewThousandInsertions) {
  MeshDomain d;
  zyrtest::addWire(d, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.005);
  g_polls = 0;
  const tri_engine::Result r = run(d, 0.005, countPoll);
  ASSERT_EQ(r.code, tri_engine::kDone);
  const double insertions = static_cast<double>(r.xy.size() / 2);
  ASSERT_GT(insertions, 40000);
  EXPECT_GE(g_polls, 2);
  EXPECT_LE(g_polls, 2 + insertions / 1000);
}

// A node that is neither a segment end nor a hard node takes no part, wherever it lies: the
// mesh is the same as without it, and the node comes back as given.
TEST(TriEngine, NodesOutsideTheSegmentsAndHardNodesAreLeftAlone) {
  MeshDomain plain;
  zyrtest::addWire(plain, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.25);
  const tri_engine::Result reference = run(plain, 0.25);
  expectContract(plain, reference, 1.0);
  for (const double far : {1e200, HUGE_VAL, std::nan("")}) {
    SCOPED_TRACE(far);
    MeshDomain d = plain;
    const unsigned stray = d.addNode(far, -far);
    const tri_engine::Result r = run(d, 0.25);
    ASSERT_EQ(r.code, tri_engine::kDone);
    ASSERT_EQ(r.tri.size(), reference.tri.size());
    ASSERT_EQ(r.xy.size(), reference.xy.size() + 2);
    for (size_t i = 2 * stray; i < reference.xy.size(); ++i) ASSERT_EQ(r.xy[i + 2], reference.xy[i]) << i;
    EXPECT_EQ(std::memcmp(&r.xy[2 * stray], &d.xy[2 * stray], 2 * sizeof(double)), 0);
    for (size_t k = 0; k < r.tri.size(); ++k) {
      const unsigned v = reference.tri[k];
      ASSERT_EQ(r.tri[k], v < stray ? v : v + 1) << k;  // new nodes come after the stray one
    }
  }
}

// Long thin rectangles wherever they lie: the far triangle that starts the insertion must
// hold every node whatever the signs and the aspect of the bounding box.
TEST(TriEngine, ThinRectanglesAnywhereAreCoveredExactly) {
  struct Case {
    double x0, y0, w, h;
  };
  for (const Case& c :
       {Case{-100, 0, 100, 1}, Case{0, -100, 1, 100}, Case{-1000, -1000, 50, 0.5}, Case{1e4, -1e4, 20, 0.25}}) {
    SCOPED_TRACE(c.x0);
    SCOPED_TRACE(c.y0);
    MeshDomain d;
    zyrtest::addWire(d, {{c.x0, c.y0}, {c.x0 + c.w, c.y0}, {c.x0 + c.w, c.y0 + c.h}, {c.x0, c.y0 + c.h}}, 1.0);
    expectContract(d, run(d, 1.0), c.w * c.h);
  }
}

// Each input fault answers its own code with empty node and triangle lists: a segment naming
// the first node number past the end, a segment from a node to itself, a hard node past the
// end, a hard-node list without its sizes, a segment end that is not finite or lies beyond
// 1e50, a node with more segments out than in, two nodes closer than the coincidence share of
// the diagonal, a node inside a segment, and sizes that are not finite or not above 0. A square
// reaching 1e50 is meshed.
TEST(TriEngine, InputFaultsAnswerTheirCodes) {
  MeshDomain square;
  zyrtest::addWire(square, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.5);
  const unsigned n = square.nodeCount();
  struct Case {
    const char* name;
    MeshDomain d;
    double size;
    int code;
  };
  std::vector<Case> cases;
  // A case on a copy of the square, changed by the caller at once.
  auto add = [&](const char* name, int code, double size = 0.5) -> MeshDomain& {
    cases.push_back({name, square, size, code});
    return cases.back().d;
  };
  add("segment past the end", tri_engine::kBadInput).seg[3] = n;
  {
    MeshDomain& d = add("segment to itself", tri_engine::kBadInput);
    d.seg.insert(d.seg.end(), {2, 2});
  }
  {
    MeshDomain& d = add("hard node past the end", tri_engine::kBadInput);
    d.hard = {n};
    d.hardSize = {0.0};
  }
  add("hard node without a size", tri_engine::kBadInput).hard = {0};
  add("segment end not finite", tri_engine::kBadInput).xy[3] = HUGE_VAL;
  // Past 1e51 the refinement never ended, past 1e77 the recovery read outside its arrays.
  add("segment end beyond 1e50", tri_engine::kBadInput).xy[2] = -1e60;
  add("segment end far beyond 1e50", tri_engine::kBadInput).xy[3] = 1e80;
  add("not closed", tri_engine::kNotClosed).seg.resize(square.seg.size() - 2);
  {
    MeshDomain& d = add("nodes too close", tri_engine::kCoincident);
    d.hard = {d.addNode(1e-11, 0)};
    d.hardSize = {0.0};
  }
  {
    MeshDomain& d = add("node inside a segment", tri_engine::kNodeOnSegment);
    d.hard = {d.addNode(0.25, 0)};
    d.hardSize = {0.0};
  }
  {
    // The line from (0.1, 0.5) to (0.9, 0.5), given both ways, first crosses the edge between
    // the nodes a hair above and below it at x = 0.3 and then meets (0.6, 0.5) on it.
    MeshDomain& d = add("node inside a segment beyond a crossed edge", tri_engine::kNodeOnSegment);
    const unsigned a = d.addNode(0.1, 0.5), b = d.addNode(0.9, 0.5);
    d.seg.insert(d.seg.end(), {a, b, b, a});
    d.hard = {d.addNode(0.3, 0.52), d.addNode(0.3, 0.48), d.addNode(0.6, 0.5)};
    d.hardSize = {0.0, 0.0, 0.0};
  }
  add("size not finite", tri_engine::kBadSize, std::nan(""));
  add("size 0", tri_engine::kBadSize, 0.0);
  {
    MeshDomain& d = add("negative hard size", tri_engine::kBadSize);
    d.hard = {d.addNode(0.5, 0.5)};
    d.hardSize = {-1.0};
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tri_engine::Input in;
    in.xy = &c.d.xy;
    in.seg = &c.d.seg;
    in.hard = &c.d.hard;
    in.hardSize = c.d.hardSize.empty() && !c.d.hard.empty() ? nullptr : &c.d.hardSize;
    in.size = c.size;
    tri_engine::Result r;
    EXPECT_EQ(tri_engine::triangulate(in, r), c.code);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.xy.empty());
    EXPECT_TRUE(r.tri.empty());
  }
  MeshDomain far;
  const double L = 1e50;
  zyrtest::addWire(far, {{0, 0}, {L, 0}, {L, L}, {0, L}}, L / 4);
  expectContract(far, run(far, L / 4), L * L);
}

// Given points a hair above the bottom of a rectangle drawn with one segment a side: the
// bottom is recovered by flips beside the far triangle, and the Delaunay flips after the
// recovery meet edges of its rim, which have no triangle beyond them (found by fuzzing the
// auto-mesher; before, the flip read the vertex before the first triangle and the run ended in
// a crash). Both orders of the nodes, with and without the points' own sizes.
TEST(TriEngine, RecoveryBesideTheFarRimCoversTheRectangle) {
  const double w = 8.7162279659130419, h = 6.9911494011977169;
  const std::array<double, 2> points[2] = {{4.2150688027118752, 0.0049753134796011126},
                                           {1.5655173433756122, 0.0012318439557883628}};
  for (const bool pointsFirst : {true, false})
    for (const double size : {1.0, 1.6585589383846429}) {
      SCOPED_TRACE(testing::Message() << "points first " << pointsFirst << ", size " << size);
      MeshDomain d;
      auto addPoints = [&] {
        for (const auto& p : points) {
          d.hard.push_back(d.addNode(p[0], p[1]));
          d.hardSize.push_back(0.0);
        }
      };
      if (pointsFirst) addPoints();
      addPolygon(d, {{0, 0}, {w, 0}, {w, h}, {0, h}});
      if (!pointsFirst) addPoints();
      expectContract(d, run(d, size), w * h);
    }
}
