// The facet front of a plane section: the order in which it closes sides, rejected apexes,
// inner edges, interruption, inconsistent data, and a coverage check against a second method
// on generated star-shaped polygons (with runs of collinear vertices, holes and inner lines).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "tests/support/CpuTime.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/PlainFacetFront.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/RecordingMessageHandler.h"
#include "tests/support/Sanitizers.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::AddRingCurves;
using zyrtest::DomainArea;
using zyrtest::FacetsCover;
using zyrtest::FacetsFillDomains;
using zyrtest::Pt;
using zyrtest::Ring;

namespace {

// A document whose interruption hook answers true from the given call on (0: never).
class InterruptedModeler : public Section_Modeler {
 public:
  InterruptedModeler(Message_Handler& handler, int stop_at) : Section_Modeler(1e-9, handler), stop_at_(stop_at) {}
  bool IsInterrupted(int stage) override {
    EXPECT_EQ(stage, 0);
    return ++asked == stop_at_;
  }
  int asked = 0;

 private:
  int stop_at_;
};

struct Fixture {
  explicit Fixture(int stop_at = 0) : doc(handler, stop_at) {}
  int Build(std::vector<int> ids) { return doc.BuildPlaneSection("", ids, false, 0.0, color); }
  std::string Errors(const char* hook) const {
    std::string all;
    for (const std::string& t : handler.texts(hook)) all += t + "|";
    return all;
  }
  // Every hook call, for failure messages.
  std::string Calls() const {
    std::string all;
    for (const auto& c : handler.calls()) all += c.hook + " " + std::to_string(c.id) + " " + c.text + "|";
    return all;
  }
  zyrtest::RecordingMessageHandler handler;
  InterruptedModeler doc;
  int color[3] = {0, 0, 0};
};

std::vector<std::vector<int>> FacetCorners(const Section& s) {
  std::vector<std::vector<int>> out;
  for (const auto& f : s.facets) out.push_back({f.second->vertex_ids[0], f.second->vertex_ids[1], f.second->vertex_ids[2]});
  return out;
}

double RingArea(const Ring& r) { return zyrtest::integrate({r}).area; }

// A loop of the given kind made of one edge through the vertex ids (section records by hand).
void AddChainLoop(Section& s, int kind, const std::vector<int>& chain) {
  auto* e = new Section::Edge;
  e->id = int(s.edges.size()) + 1;
  e->vertex_ids = chain;
  s.edges[e->id] = e;
  auto* loop = new Section::Loop;
  loop->id = int(s.loops.size()) + 1;
  loop->kind = kind;
  loop->edge_ids = {e->id};
  s.loops[loop->id] = loop;
}

// A section of one outer loop through vertices 1, 2, ... at the ring's positions.
void AddOuterRing(Section& s, const Ring& ring) {
  zyrtest::AddVertices(s, ring);
  std::vector<int> chain;
  for (size_t k = 0; k <= ring.size(); ++k) chain.push_back(int(k % ring.size()) + 1);
  AddChainLoop(s, 1, chain);
}

}  // namespace

TEST(ModelerSectionFacets, SquareClosedInFrontOrder) {
  // Side 1->2 is seen under 45 degrees from 3 and from 4; 3 comes first. Sides 2->3 and
  // 4->1 are closed by that facet; 3->4 gets the second one.
  Fixture f;
  const int id = f.Build(AddRingCurves(f.doc, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false));
  ASSERT_EQ(id, 1) << f.Errors("Error");
  EXPECT_EQ(FacetCorners(*f.doc.GetSection(id)), (std::vector<std::vector<int>>{{1, 2, 3}, {3, 4, 1}}));
}

TEST(ModelerSectionFacets, ConvexPolygonHasNMinusTwoFacets) {
  for (const int n : {3, 5, 12, 40}) {
    Fixture f;
    Ring ring;
    for (int i = 0; i < n; ++i) ring.push_back({10.0 * std::cos(2 * M_PI * i / n), 7.0 * std::sin(2 * M_PI * i / n)});
    const int id = f.Build(AddRingCurves(f.doc, ring, n % 2 == 0));
    ASSERT_GT(id, 0) << n << ": " << f.Errors("Error");
    EXPECT_EQ(f.doc.GetSection(id)->facets.size(), size_t(n - 2)) << n;
    EXPECT_TRUE(FacetsCover(*f.doc.GetSection(id), RingArea(ring))) << n;
  }
}

TEST(ModelerSectionFacets, ReentrantCornerRejectsTheCrossingApex) {
  // An L: from the bottom side the far top-left corner sees it best, but its sides to the
  // bottom corners would cross the re-entrant corner's sides.
  Fixture f;
  const Ring ring{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  const int id = f.Build(AddRingCurves(f.doc, ring, false));
  ASSERT_GT(id, 0) << f.Errors("Error");
  const Section& s = *f.doc.GetSection(id);
  EXPECT_EQ(s.facets.size(), 4u);
  EXPECT_TRUE(FacetsCover(s, 7.0));
}

TEST(ModelerSectionFacets, ApexSideThroughAVertexIsRejected) {
  // A triangle A B C with two inner edges B-Q and A-V, Q on C-A and V on C-B. For side A->B,
  // Q and V see it best, but each one's side to the far corner crosses the other inner edge.
  // C is next: its sides cross nothing properly, yet C-A runs through Q and C-B through V,
  // so the facet A B C would lie over both inner edges. It is rejected (it used to be made).
  Fixture f;
  Section s;
  s.id = 3;
  zyrtest::AddVertices(s, {{0, 0}, {8, 0}, {4, 8}, {3, 6}, {5, 6}});  // A, B, C, Q, V
  const int chains[3][4] = {{1, 2, 3, 1}, {2, 4, 0, 0}, {1, 5, 0, 0}};
  for (int k = 0; k < 3; ++k) {
    auto* e = new Section::Edge;
    e->id = k + 1;
    e->vertex_ids.assign(chains[k], chains[k] + (k == 0 ? 4 : 2));
    s.edges[e->id] = e;
    auto* loop = new Section::Loop;
    loop->id = k + 1;
    loop->kind = k == 0 ? 1 : 4;
    loop->edge_ids = {e->id};
    s.loops[loop->id] = loop;
  }
  f.doc.BuildSectionFacets(&s);
  for (const auto& facet : FacetCorners(s)) EXPECT_NE(facet, (std::vector<int>{1, 2, 3}));
}

TEST(ModelerSectionFacets, ApexSideAlongAnAxisThroughAVertexIsRejected) {
  // A B C with C-A along an axis and Q on it, the end of an inner edge B-Q. For side A->B, X
  // sees it best and Q next, but X-A crosses B-Q and Q-B crosses the inner edge W-X (W below
  // A-B). C is next: C-A runs through Q, so the facet A B C would lie over the inner edge B-Q.
  // The test that Q lies on C-A must hold when C-A is vertical and when it is horizontal.
  const struct {
    const char* what;
    Ring vertices;  // A, B, C, Q, W, X
  } cases[] = {
      {"C-A vertical", {{0, 0}, {8, 0}, {0, 8}, {0, 4}, {4, -2}, {2, 5}}},
      {"C-A horizontal", {{0, 0}, {0, 8}, {-8, 0}, {-4, 0}, {2, 4}, {-5, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    Section s;
    s.id = 3;
    zyrtest::AddVertices(s, c.vertices);
    AddChainLoop(s, 1, {1, 2, 3, 1});
    AddChainLoop(s, 4, {2, 4});
    AddChainLoop(s, 4, {5, 6});
    f.doc.BuildSectionFacets(&s);
    for (const auto& facet : FacetCorners(s)) EXPECT_NE(facet, (std::vector<int>{1, 2, 3}));
  }
}

TEST(ModelerSectionFacets, TiesGoToTheVertexFoundFirst) {
  // A hexagon on the circle of radius 5. Side 3->4 is seen under the same angle from 1 and
  // from 6, mirror images of each other in the side's perpendicular bisector (2 is blocked by
  // the diagonal 1-3; 5, on the same circle, comes out a rounding step lower). Vertex 1, on
  // the first side, is found before 6, on the last.
  Fixture f;
  Section s;
  AddOuterRing(s, {{3, 4}, {-3, 4}, {-5, 0}, {-3, -4}, {3, -4}, {5, 0}});
  EXPECT_EQ(f.doc.BuildSectionFacets(&s), 2) << f.Calls();
  EXPECT_EQ(FacetCorners(s), (std::vector<std::vector<int>>{{1, 2, 3}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}}));
}

TEST(ModelerSectionFacets, CollinearRunsOnTheOutlineAndAnInnerLine) {
  // Runs of collinear vertices on the outline and on an inner line across it.
  Fixture f;
  const Ring ring{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 2}};
  std::vector<int> ids = AddRingCurves(f.doc, ring, false);
  const int left = zyrtest::RingPointId(f.doc, ids, false, 7), right = zyrtest::RingPointId(f.doc, ids, false, 3);
  ids.push_back(zyrtest::AddPolylineCurve(f.doc, left, {{1, 2}, {2, 2}, {3, 2}}, right));
  const int id = f.Build(ids);
  ASSERT_GT(id, 0) << f.Errors("Error") << f.Errors("InternalError");
  const Section& s = *f.doc.GetSection(id);
  EXPECT_TRUE(FacetsCover(s, 16.0));
  EXPECT_TRUE(FacetsFillDomains(s));
}

TEST(ModelerSectionFacets, InterruptedAtTheFirstSide) {
  // Directly: the section keeps no facet and the answer is 1.
  {
    Fixture f;
    ASSERT_EQ(f.Build(AddRingCurves(f.doc, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false)), 1);
    Section& s = *f.doc.GetSection(1);
    for (auto& fc : s.facets) delete fc.second;
    s.facets.clear();
    s.next_facet_id = 1;
    InterruptedModeler stopping(f.handler, 1);
    EXPECT_EQ(stopping.BuildSectionFacets(&s), 1);
    EXPECT_EQ(stopping.asked, 1);
    EXPECT_TRUE(s.facets.empty());
  }
  // Through the construction: the section is built without facets.
  Fixture f(1);
  const int id = f.Build(AddRingCurves(f.doc, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false));
  ASSERT_EQ(id, 1) << f.Errors("Error");
  const Section& s = *f.doc.GetSection(id);
  EXPECT_TRUE(s.facets.empty());
  EXPECT_EQ(s.next_facet_id, 1);
  EXPECT_EQ(s.domains.size(), 1u);
  EXPECT_TRUE(f.handler.calls().empty());
}

TEST(ModelerSectionFacets, InterruptedLaterDropsTheFacetsMade) {
  Fixture f(3);
  Ring ring;
  for (int i = 0; i < 8; ++i) ring.push_back({std::cos(M_PI * i / 4), std::sin(M_PI * i / 4)});
  const int id = f.Build(AddRingCurves(f.doc, ring, true));
  ASSERT_GT(id, 0);
  EXPECT_EQ(f.doc.asked, 3);
  EXPECT_TRUE(f.doc.GetSection(id)->facets.empty());
  EXPECT_EQ(f.doc.GetSection(id)->next_facet_id, 1);
}

TEST(ModelerSectionFacets, InconsistentDataIsASectionDataError) {
  struct Case {
    const char* what;
    int edge_in_loop;
    int vertex_in_edge;
  };
  for (const Case& c : {Case{"a loop naming a missing edge", 99, 1}, Case{"an edge naming a missing vertex", 1, 42}}) {
    SCOPED_TRACE(c.what);
    Fixture f;
    Section s;
    s.id = 7;
    s.name = "S";
    zyrtest::AddVertices(s, {{0, 0}, {1, 0}, {0, 1}});
    auto* e = new Section::Edge;
    e->id = 1;
    e->vertex_ids = {1, 2, c.vertex_in_edge == 1 ? 3 : c.vertex_in_edge, 1};
    s.edges[1] = e;
    auto* loop = new Section::Loop;
    loop->id = 1;
    loop->edge_ids = {c.edge_in_loop};
    s.loops[1] = loop;
    EXPECT_EQ(f.doc.BuildSectionFacets(&s), 0);
    ASSERT_EQ(f.handler.calls().size(), 1u);
    EXPECT_EQ(f.handler.calls()[0].hook, "SectionDataError");
    EXPECT_EQ(f.handler.calls()[0].id, 7);
    EXPECT_EQ(f.handler.calls()[0].text, "S");
  }
}

TEST(ModelerSectionFacets, AFacetNamingAMissingVertexIsASectionDataError) {
  // A facet left in the section names vertex 99, which the section lacks: the facets' area
  // cannot be checked against the outline's.
  Fixture f;
  Section s;
  s.id = 5;
  s.name = "F";
  AddOuterRing(s, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  auto* stale = new Section::Facet;
  stale->id = 100;
  stale->vertex_ids[0] = 1;
  stale->vertex_ids[1] = 2;
  stale->vertex_ids[2] = 99;
  s.facets[stale->id] = stale;
  EXPECT_EQ(f.doc.BuildSectionFacets(&s), 0);
  ASSERT_EQ(f.handler.calls().size(), 1u) << f.Calls();
  EXPECT_EQ(f.handler.calls()[0].hook, "SectionDataError");
  EXPECT_EQ(f.handler.calls()[0].id, 5);
  EXPECT_EQ(f.handler.calls()[0].text, "F");
}

TEST(ModelerSectionFacets, SideSeenOnlyUnderZeroAnglesIsClosedWhenSearched) {
  // A strip 1000 long and 0.001 high whose top has a vertex 4 at mid-length, 0.0005 higher.
  // Side 1->2 is seen from 4 under 180 degrees. Every vertex sees the short end 2->3 under
  // less than the angle function's zero threshold (0.081 degrees); by their exact angles 4,
  // the nearest, sees it best, so 2->3 gets its facet when it is searched, and 3->4 is then
  // closed already. 4->5 is seen from 1 under about 90 degrees.
  Fixture f;
  Section s;
  AddOuterRing(s, {{0, 0}, {1000, 0}, {1000, 0.001}, {500, 0.0015}, {0, 0.001}});
  EXPECT_EQ(f.doc.BuildSectionFacets(&s), 2) << f.Calls();
  EXPECT_EQ(FacetCorners(s), (std::vector<std::vector<int>>{{1, 2, 4}, {2, 3, 4}, {4, 5, 1}}));
}

TEST(ModelerSectionFacets, ApexNearBothEndsOfAShortSideKeepsItsAngle) {
  // Side 1->2 is 9.975e-4 long; vertex 3 sees it under 90 degrees from 7.05e-4 away from both
  // ends, where twice the product of the distances (9.95e-7) is below the angle function's zero
  // limit and it answers 0. Taken at its exact angle, 3 beats 4, which sees the side under
  // about 2.9 degrees. Side 3->4 is then seen from 1 under 90 degrees.
  const double d = 9.975e-4;
  Fixture f;
  Section s;
  AddOuterRing(s, {{0, 0}, {d, 0}, {d / 2, d / 2}, {-0.01, 0.01}});
  EXPECT_EQ(f.doc.BuildSectionFacets(&s), 2) << f.Calls();
  EXPECT_EQ(FacetCorners(s), (std::vector<std::vector<int>>{{1, 2, 3}, {3, 4, 1}}));
}

TEST(ModelerSectionFacets, TinyToothIsCoveredByItsExactAngles) {
  // A tooth far smaller than the section on its bottom side: no vertex sees the tooth's
  // sides under an angle above the angle function's zero threshold. This test expected the
  // construction to fail with the tooth uncovered; the vertices on the left that the angle
  // function gives as 0 are now tried last by their exact angles, which closes the tooth, so
  // the section is built and its facets cover the outline once.
  Fixture f;
  const Ring ring{{0, 0}, {0.5, 0}, {0.5002, -0.0003}, {0.5004, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int id = f.Build(AddRingCurves(f.doc, ring, true));
  ASSERT_GT(id, 0) << f.Calls();
  const Section& s = *f.doc.GetSection(id);
  EXPECT_EQ(s.facets.size(), ring.size() - 2);
  EXPECT_TRUE(FacetsCover(s, RingArea(ring)));
  for (const auto& c : f.doc.curves) EXPECT_EQ(c.second->mark, 0);
}

// A heptagon far from the origin: the coverage check took the outline's area about the
// origin, which cancellation spoils (1e-9 relative) from 1e4 times the size away, and refused
// a section the front had closed whole.
TEST(ModelerSectionFacets, FarFromTheOriginIsCovered) {
  const Ring heptagon{{0, 0}, {1, 0.1}, {1.3, 0.7}, {0.9, 1.2}, {0.4, 1.1}, {0.1, 0.8}, {-0.2, 0.3}};
  for (const double offset : {1e4, 1e6}) {
    SCOPED_TRACE(offset);
    Ring ring;
    for (const Pt& p : heptagon) ring.push_back({offset + p.x, offset + p.y});
    Fixture f;
    const int id = f.Build(AddRingCurves(f.doc, ring, false));
    ASSERT_GT(id, 0) << f.Calls();
    const Section& s = *f.doc.GetSection(id);
    EXPECT_EQ(s.facets.size(), ring.size() - 2);
    // The area worked out on the ring before it is moved.
    EXPECT_TRUE(FacetsCover(s, RingArea(heptagon)));
  }
}

// A comb of seven teeth turned so that its gap bottoms, on one line, are no longer exactly in
// line: an apex across a gap was taken for crossing the other gaps' bottoms (whose turn signs
// are then rounding noise), and a tooth and the bar below it were left uncovered, which
// failed the construction.
TEST(ModelerSectionFacets, TurnedCombIsCovered) {
  Ring comb{{0, 0}, {1, 0}};
  const double w = 1.0 / 13.0;
  for (int k = 6; k >= 0; --k) {
    comb.push_back({(2 * k + 1) * w, 1});
    comb.push_back({2 * k * w, 1});
    if (k > 0) {
      comb.push_back({2 * k * w, 0.2});
      comb.push_back({(2 * k - 1) * w, 0.2});
    }
  }
  const struct {
    double scale, angleDeg;
  } cases[] = {{1.0, 60.0}, {1e3, 60.0}, {2e5, 37.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " angle " << c.angleDeg);
    const double t = c.angleDeg * M_PI / 180.0;
    Ring ring;
    for (const Pt& p : comb)
      ring.push_back({c.scale * (p.x * std::cos(t) - p.y * std::sin(t)), c.scale * (p.x * std::sin(t) + p.y * std::cos(t))});
    Fixture f;
    const int id = f.Build(AddRingCurves(f.doc, ring, false));
    ASSERT_GT(id, 0) << f.Calls();
    const Section& s = *f.doc.GetSection(id);
    EXPECT_EQ(s.facets.size(), ring.size() - 2);
    // The area worked out on the comb before it is turned.
    EXPECT_TRUE(FacetsCover(s, c.scale * c.scale * RingArea(comb)));
  }
}

// Coverage on generated star-shaped polygons. On the grid variant every vertex is a lattice
// point and the box is exactly 1024 x 1024, so runs of collinear vertices stay exactly
// collinear after normalisation; the other variant has real coordinates with runs that are
// collinear only up to rounding. Optional parts: a hole (a diamond in the upper half) and an
// inner line from the rightmost vertex through the centre to the leftmost one.
namespace {

struct Star {
  Ring ring;
  size_t right = 0, left = 0;  // ring positions of (R, 0) and (-R, 0)
};

Star MakeStar(int n, bool grid, std::mt19937& rng) {
  const double R = 512.0;
  std::uniform_real_distribution<double> radius(0.5 * R, R), jitter(-0.3, 0.3);
  Star star;
  double lastAngle = -1.0;
  for (int i = 0; i < n; ++i) {
    const bool axis = i % (n / 4) == 0 && i / (n / 4) < 4;  // the four extreme points
    double t = 2.0 * M_PI * i / n, r = R;
    if (axis) {
      t = (M_PI / 2.0) * (i / (n / 4));
    } else {
      t += jitter(rng) * 2.0 * M_PI / n;
      r = radius(rng);
    }
    Pt p{r * std::cos(t), r * std::sin(t)};
    if (grid || axis) p = {std::round(p.x), std::round(p.y)};
    const double angle = std::atan2(p.y, p.x) < 0 ? std::atan2(p.y, p.x) + 2 * M_PI : std::atan2(p.y, p.x);
    if (!axis && (angle <= lastAngle || p.y == 0.0)) continue;
    if (axis && i / (n / 4) == 0) star.right = star.ring.size();
    if (axis && i / (n / 4) == 2) star.left = star.ring.size();
    star.ring.push_back(p);
    lastAngle = angle;
  }
  // Runs of collinear vertices: every fifth side gets up to three points along it.
  Ring withRuns;
  size_t right = 0, left = 0;
  for (size_t k = 0; k < star.ring.size(); ++k) {
    if (k == star.right) right = withRuns.size();
    if (k == star.left) left = withRuns.size();
    const Pt a = star.ring[k], b = star.ring[(k + 1) % star.ring.size()];
    withRuns.push_back(a);
    if (k % 5 != 2) continue;
    if (grid) {
      const int dx = int(b.x - a.x), dy = int(b.y - a.y);
      const int g = std::gcd(std::abs(dx), std::abs(dy));
      for (int m = 1; m < g && m <= 3; ++m) withRuns.push_back({a.x + m * (dx / g), a.y + m * (dy / g)});
    } else {
      for (int m = 1; m <= 3; ++m) withRuns.push_back({a.x + (b.x - a.x) * m / 4.0, a.y + (b.y - a.y) * m / 4.0});
    }
  }
  star.ring = withRuns;
  star.right = right;
  star.left = left;
  return star;
}

}  // namespace

TEST(ModelerSectionFacets, FacetsCoverGeneratedPolygons) {
  std::mt19937 rng(20261227);
  const Ring hole{{48, 96}, {0, 144}, {-48, 96}, {0, 48}};
  for (const int n : {10, 40, 150, 500}) {
    for (const bool grid : {true, false}) {
      for (const int parts : {0, 1, 2, 3}) {  // bit 1: hole, bit 2: inner line
        const bool withHole = parts & 1, withLine = parts & 2;
        const Star star = MakeStar(n, grid, rng);
        // An inner line must end at curve ends: with a line every side is a curve of its own.
        const bool oneCurve = !withLine && (n + parts) % 2 == 0;
        SCOPED_TRACE(::testing::Message() << "n " << n << (grid ? " grid" : " real") << (withHole ? " hole" : "")
                                          << (withLine ? " line" : "") << (oneCurve ? " one curve" : ""));
        Fixture f;
        std::vector<int> ids = AddRingCurves(f.doc, star.ring, oneCurve);
        if (withHole) ids.push_back(AddRingCurves(f.doc, hole, true).front());
        if (withLine) {
          const int from = zyrtest::RingPointId(f.doc, ids, oneCurve, star.right);
          const int to = zyrtest::RingPointId(f.doc, ids, oneCurve, star.left);
          ids.push_back(zyrtest::AddPolylineCurve(f.doc, from, {{0, 0}}, to));
        }
        const int id = f.Build(ids);
        ASSERT_GT(id, 0) << f.Calls();
        const Section& s = *f.doc.GetSection(id);

        // The areas the domains should have, worked out from the drawn rings.
        std::vector<std::pair<bool, double>> want;
        const double holeArea = withHole ? RingArea(hole) : 0.0;
        if (withLine) {
          Ring upper(star.ring.begin() + long(star.right), star.ring.begin() + long(star.left) + 1);
          upper.push_back({0, 0});
          Ring lower(star.ring.begin() + long(star.left), star.ring.end());
          lower.push_back(star.ring[star.right]);
          lower.push_back({0, 0});
          want.emplace_back(true, RingArea(upper) - holeArea);
          want.emplace_back(true, RingArea(lower));
        } else {
          want.emplace_back(true, RingArea(star.ring) - holeArea);
        }
        if (withHole) want.emplace_back(false, holeArea);
        std::vector<std::pair<bool, double>> got;
        for (const auto& d : s.domains) got.emplace_back(d.second->active, DomainArea(s, *d.second));
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < got.size(); ++k) {
          EXPECT_EQ(got[k].first, want[k].first);
          EXPECT_NEAR(got[k].second, want[k].second, 1e-9 * RingArea(star.ring));
        }
        EXPECT_TRUE(FacetsCover(s, RingArea(star.ring)));
        EXPECT_TRUE(FacetsFillDomains(s));
      }
    }
  }
}

// A finely drawn circle: every vertex sees a chord under the same angle, so the search tries
// candidate after candidate that a facet side already blocks. Walking the whole front for each
// made the construction cubic (an 800-chord circle took 4 s in a release build, 2,400 chords
// about 3 minutes); the sides that blocked lately are tried first.
TEST(ModelerSectionFacets, FineCircleIsBuiltInQuadraticTime) {
  constexpr int n = 800;
  Ring ring;
  for (int i = 0; i < n; ++i) ring.push_back({50.0 * std::cos(2 * M_PI * i / n), 50.0 * std::sin(2 * M_PI * i / n)});
  Fixture f;
  const std::vector<int> curves = AddRingCurves(f.doc, ring, true);
  const double start = zyrtest::CpuSeconds();
  const int id = f.Build(curves);
  const double s = zyrtest::CpuSeconds() - start;
  ASSERT_GT(id, 0) << f.Calls();
  EXPECT_EQ(f.doc.GetSection(id)->facets.size(), size_t(n - 2));
  EXPECT_TRUE(FacetsCover(*f.doc.GetSection(id), RingArea(ring)));
  constexpr double kLimit = zyrtest::kUnderSanitizers ? 60.0 : 12.0;
  EXPECT_LT(s, kLimit);
}

// The front finds its apex candidates near each side and its crossing sides near each
// connecting segment through a grid; it must make exactly the facets, in the same order, that
// weighing every boundary vertex and testing every front side makes. The cases where a
// shortcut could go wrong: vertices on one circle (every one sees a chord under the same angle
// up to rounding, so the order rests on the last bits), a section far from the origin, long
// sides beside short ones, holes, an inner line, a thin strip and a near-flat lens.
namespace {

// The ring's vertices as a new loop of the given kind, run the other way round when asked.
void AddRingLoop(Section& s, const Ring& ring, int kind, bool reversed = false) {
  const int first = s.next_vertex_id;
  zyrtest::AddVertices(s, ring);
  std::vector<int> chain;
  for (size_t k = 0; k <= ring.size(); ++k) {
    const size_t at = reversed ? (ring.size() - k % ring.size()) % ring.size() : k % ring.size();
    chain.push_back(first + int(at));
  }
  AddChainLoop(s, kind, chain);
}

Ring Circle(double cx, double cy, double r, int n) {
  Ring ring;
  for (int k = 0; k < n; ++k) ring.push_back({cx + r * std::cos(2 * M_PI * k / n), cy + r * std::sin(2 * M_PI * k / n)});
  return ring;
}

Ring Moved(Ring ring, double dx, double dy) {
  for (Pt& p : ring) p = {p.x + dx, p.y + dy};
  return ring;
}

// A bar `length` long and `height` high, counter-clockwise from its bottom left corner, with n
// teeth `tooth` high along its top.
Ring SawtoothBar(int n, double length, double height, double tooth) {
  Ring ring = {{0, 0}, {length, 0}};
  for (int k = n; k > 0; --k) {
    ring.push_back({k * length / n, height});
    ring.push_back({(k - 0.5) * length / n, height + tooth});
  }
  ring.push_back({0, height});
  return ring;
}

Ring Turned(Ring ring, double angle) {
  for (Pt& p : ring) p = {p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle)};
  return ring;
}

// A square plate k units wide with a hole of 24 chords in each unit square, moved by (dx, dy).
// As the construction hands them over, the holes' sides face both ways: the facets fill the
// holes as well.
void AddPerforatedPlate(Section& s, int k, double dx, double dy) {
  AddRingLoop(s, Moved({{0, 0}, {double(k), 0}, {double(k), double(k)}, {0, double(k)}}, dx, dy), 1);
  for (int row = 0; row < k; ++row)
    for (int col = 0; col < k; ++col) AddRingLoop(s, Circle(col + 0.5 + dx, row + 0.5 + dy, 0.3, 24), 4);
}

}  // namespace

TEST(ModelerSectionFacets, GridSearchMakesThePlainFrontsFacets) {
  std::mt19937 rng(20261228);
  const struct {
    const char* name;
    std::function<void(Section&)> build;
  } cases[] = {
      {"circle of 200 chords", [](Section& s) { AddRingLoop(s, Circle(0, 0, 50, 200), 1); }},
      {"perforated plate", [](Section& s) { AddPerforatedPlate(s, 3, 0, 0); }},
      {"perforated plate far from the origin", [](Section& s) { AddPerforatedPlate(s, 2, 1e6, -2e6); }},
      {"spiral band",
       [](Section& s) {
         Ring ring;
         const int perWall = 200;
         for (int wall = 0; wall < 2; ++wall)
           for (int k = 0; k < perWall; ++k) {
             const int i = wall == 0 ? k : perWall - 1 - k;
             const double t = 6.0 * M_PI * i / (perWall - 1);
             const double r = 10.0 + 4.0 * t / (2.0 * M_PI) + (wall == 0 ? 1.0 : -1.0);
             ring.push_back({r * std::cos(t), r * std::sin(t)});
           }
         AddRingLoop(s, ring, 1);
       }},
      {"star with collinear runs, a hole and an inner line",
       [&rng](Section& s) {
         const Star star = MakeStar(100, false, rng);
         AddRingLoop(s, star.ring, 1);
         AddRingLoop(s, {{48, 96}, {0, 144}, {-48, 96}, {0, 48}}, 4, true);
         AddChainLoop(s, 4, {int(star.right) + 1, int(star.left) + 1});
       }},
      {"thin strip",
       [](Section& s) {
         Ring ring;
         for (int k = 0; k <= 50; ++k) ring.push_back({k / 50.0, 0.0});
         for (int k = 50; k >= 0; --k) ring.push_back({k / 50.0 + 0.003 * std::sin(k), 1e-4});
         AddRingLoop(s, ring, 1);
       }},
      {"near-flat lens",
       [](Section& s) {
         Ring ring;
         for (int k = 0; k <= 40; ++k) ring.push_back({std::cos(-0.05 + 0.1 * k / 40), std::sin(-0.05 + 0.1 * k / 40)});
         AddRingLoop(s, ring, 1);
       }},
      // The sides along the valley line are closed by the far corners, seen under less than
      // the angle function's 0.081 degrees: the search goes past the whole grid by exact angles.
      {"sawtooth bar", [](Section& s) { AddRingLoop(s, SawtoothBar(150, 4000, 200, 20), 1); }},
      // Turned, the valley vertices lie on their line only up to rounding, some just left of it.
      {"sawtooth bar turned far from the origin",
       [](Section& s) { AddRingLoop(s, Moved(Turned(SawtoothBar(150, 4000, 200, 20), 0.3), 1e5, -2e5), 1); }},
      // Teeth 0.0005 wide and 0.09 tall, as the construction's normalised positions make them:
      // each tooth side sees its neighbour, within 0.001, at nearly 90 degrees and the teeth
      // beyond above 60, and the search opens at its neighbour's angle.
      {"bar of tall thin teeth", [](Section& s) { AddRingLoop(s, SawtoothBar(200, 0.1, 0.909, 0.091), 1); }},
      // A square of side 100 drawn every 2, with a hole of 400 chords 1 across off its middle: the
      // grid's cells are some 4 wide, so the hole crowds a few of them. Searches over many
      // cells walk them where they hold few vertices and go down the tree where they take the
      // hole's; both must offer the same vertices.
      {"fine hole in a coarse square",
       [](Section& s) {
         Ring square;
         for (int k = 0; k < 50; ++k) square.push_back({2.0 * k, 0.0});
         for (int k = 0; k < 50; ++k) square.push_back({100.0, 2.0 * k});
         for (int k = 0; k < 50; ++k) square.push_back({100.0 - 2.0 * k, 100.0});
         for (int k = 0; k < 50; ++k) square.push_back({0.0, 100.0 - 2.0 * k});
         AddRingLoop(s, square, 1);
         AddRingLoop(s, Circle(37.3, 58.1, 0.5, 400), 4);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Section s;
    c.build(s);
    const zyrtest::FacetList plain = zyrtest::PlainFacetFront(s);
    Fixture f;
    EXPECT_EQ(f.doc.BuildSectionFacets(&s), 2) << f.Calls();
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(zyrtest::FacetsOf(s), plain);
  }
}

namespace {

// The build of the curves, timed; the section built goes to check.
template <class Check>
double timedBuild(Fixture& f, const std::vector<int>& curves, Check&& check) {
  const double start = zyrtest::CpuSeconds();
  const int id = f.Build(curves);
  const double seconds = zyrtest::CpuSeconds() - start;
  EXPECT_GT(id, 0) << f.Calls();
  if (id != 0) check(*f.doc.GetSection(id));
  return seconds;
}

}  // namespace

// Plates with 9 and 81 holes of 36 chords each (337 and 2,920 vertices). The apex search
// looks near each side and the topology sums angles only about loops whose box holds the
// point, so nine times the vertices take some ten to fifteen times as long; while every search
// weighed the whole boundary it took some sixty times as long.
TEST(ModelerSectionFacets, PerforatedPlateIsBuiltInNearLinearTime) {
  const auto build = [](int k) {
    Fixture f;
    std::vector<int> curves =
        AddRingCurves(f.doc, {{0, 0}, {double(k), 0}, {double(k), double(k)}, {0, double(k)}}, true);
    for (int row = 0; row < k; ++row)
      for (int col = 0; col < k; ++col)
        curves.push_back(AddRingCurves(f.doc, Circle(col + 0.5, row + 0.5, 0.3, 36), true)[0]);
    return timedBuild(f, curves, [k](const Section& s) {
      // The facets fill the plate, holes and all; its area domain is the plate less the holes,
      // each the polygon of its 36 chords: 0.5 r^2 n sin(2 pi / n).
      const double hole = 0.5 * 0.09 * 36 * std::sin(2 * M_PI / 36);
      EXPECT_EQ(s.domains.size(), size_t(1 + k * k));
      EXPECT_TRUE(FacetsCover(s, k * k));
      EXPECT_TRUE(FacetsFillDomains(s));
      for (const auto& d : s.domains)
        EXPECT_NEAR(DomainArea(s, *d.second), d.second->active ? k * k * (1.0 - hole) : hole, 1e-9 * k * k);
    });
  };
  // The small plate's best of three against one large one, so that a pause weighs little.
  const double small = std::min({build(3), build(3), build(3)});
  const double large = build(9);
  EXPECT_LT(large, 30.0 * small) << "3 x 3 holes " << small << " s, 9 x 9 holes " << large << " s";
}

// Sawtooth bars of 250 and 2,000 teeth (503 and 4,003 vertices), one closed curve each. Eight
// times the vertices take some ten to fifteen times as long; while the sides along the valley
// line weighed every vertex once their search circle's box held the grid, and a crossing test
// from a corner walked its whole fan, it took about a hundred times as long.
TEST(ModelerSectionFacets, SawtoothBarIsBuiltInNearLinearTime) {
  const auto build = [](int n) {
    Fixture f;
    const Ring ring = SawtoothBar(n, 4000, 200, 20);
    const std::vector<int> curves = AddRingCurves(f.doc, ring, true);
    return timedBuild(f, curves, [&ring](const Section& s) {
      // The bar and its triangular teeth: 4000 x 200 + n (4000 / n) 20 / 2.
      EXPECT_EQ(s.facets.size(), ring.size() - 2);
      EXPECT_TRUE(FacetsCover(s, 4000.0 * 200.0 + 4000.0 * 10.0));
    });
  };
  const double small = std::min({build(250), build(250), build(250)});
  const double large = build(2000);
  EXPECT_LT(large, 40.0 * small) << "250 teeth " << small << " s, 2,000 teeth " << large << " s";
}

// Records the construction never hands over, but a caller may: a vertex at NaN or at infinity,
// two vertices at one place, a side of no length, positions 1e300 apart, and one vertex far
// off a tiny ring. Whatever facets the plain front makes, the grid search makes the same, and
// nothing reads out of bounds (the sanitizer build runs this too).
TEST(ModelerSectionFacets, GridSearchMakesThePlainFrontsFacetsOnOddRecords) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    Ring ring;
  } cases[] = {
      {"a vertex at NaN", {{0, 0}, {1, 0}, {nan, 0.5}, {1, 1}, {0, 1}}},
      {"a vertex at infinity", {{0, 0}, {1, 0}, {inf, 0.5}, {1, 1}, {0, 1}}},
      {"two vertices at one place", {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0.5, 0.5}}},
      {"positions 1e300 apart", {{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {0, 0}, {-1e300, 1e300}}},
      {"a far vertex beside a tiny ring", {{0, 0}, {1e-9, 0}, {1e9, 1e9}, {1e-9, 1e-9}, {0, 1e-9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Section s;
    AddOuterRing(s, c.ring);
    AddChainLoop(s, 4, {1, 3});  // an inner line, so that sides face both ways
    const zyrtest::FacetList plain = zyrtest::PlainFacetFront(s);
    Fixture f;
    f.doc.BuildSectionFacets(&s);
    EXPECT_EQ(zyrtest::FacetsOf(s), plain);
  }
}
