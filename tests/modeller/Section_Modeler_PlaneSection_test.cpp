// Plane sections built from free curves: the outer loop's orientation, inner lines and inner
// contours, islands built one call each, and every refusal with its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
using zyrtest::DomainArea;
using zyrtest::FacetsCover;
using zyrtest::LoopArea;
using zyrtest::Ring;

namespace {

struct Fixture {
  explicit Fixture(double tolerance = 0.001) : doc(tolerance, handler) {}
  std::vector<int> Polygon(const Ring& ring) { return AddRingCurves(doc, ring, false); }
  int Point(double x, double y) { return AddPoint(doc, x, y)->id; }
  int Curve(std::vector<int> pts) { return AddCurve(doc, std::move(pts))->id; }
  int Build(std::vector<int> ids) { return doc.BuildPlaneSection("", ids, false, 0.0, color); }
  std::string LastError() const {
    const auto t = handler.texts("Error");
    return t.empty() ? std::string() : t.back();
  }
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc;
  int color[3] = {1, 2, 3};
};

const std::string kCannot = "Cannot generate a new plane section.\n\n";
const std::string kConnect =
    "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves correctly and then try again.";

// The areas of the section's domains, ascending; each must be an area domain.
std::vector<double> AreaDomainsAscending(const Section& s) {
  std::vector<double> areas;
  for (const auto& dom : s.domains) {
    EXPECT_TRUE(dom.second->active) << "domain " << dom.first;
    areas.push_back(DomainArea(s, *dom.second));
  }
  std::sort(areas.begin(), areas.end());
  return areas;
}

// The polylines listed in the order and directions the listing number shuffles them into, built
// into a plane section; its id, 0 when refused.
int BuildShuffled(Fixture& f, std::vector<std::vector<int>> lines, unsigned listing) {
  std::mt19937 rng(listing);
  std::shuffle(lines.begin(), lines.end(), rng);
  std::vector<int> curves;
  for (auto& line : lines) {
    if (rng() % 2) std::reverse(line.begin(), line.end());
    curves.push_back(f.Curve(line));
  }
  return f.Build(curves);
}

// The section's domains as (area flag, area), ascending, against the ones wanted.
::testing::AssertionResult DomainsAre(const Section& s, std::vector<std::pair<bool, double>> want) {
  std::vector<std::pair<bool, double>> got;
  for (const auto& dom : s.domains) got.emplace_back(dom.second->active, DomainArea(s, *dom.second));
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  bool same = got.size() == want.size();
  for (size_t k = 0; same && k < want.size(); ++k)
    same = got[k].first == want[k].first && std::fabs(got[k].second - want[k].second) <= 1e-12;
  if (same) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "domains (area flag, area):";
  for (const auto& g : got) failure << " (" << g.first << ", " << g.second << ")";
  return failure;
}

// The section has two domains: a hole of the given area and an area domain of the other.
::testing::AssertionResult OneHoleInOneArea(const Section& s, double hole, double area) {
  std::vector<std::pair<bool, double>> got;
  for (const auto& d : s.domains) got.emplace_back(d.second->active, DomainArea(s, *d.second));
  std::sort(got.begin(), got.end());
  if (got.size() != 2 || got[0].first || !got[1].first || std::fabs(got[0].second - hole) > 1e-12 ||
      std::fabs(got[1].second - area) > 1e-12) {
    auto failure = ::testing::AssertionFailure() << "domains (area flag, area):";
    for (const auto& g : got) failure << " (" << g.first << ", " << g.second << ")";
    return failure << "; want (0, " << hole << ") (1, " << area << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ModelerPlaneSection, RectangleEitherWay) {
  for (const bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    Fixture f;
    Ring xy{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    if (clockwise) std::reverse(xy.begin(), xy.end());
    const std::vector<int> ids = f.Polygon(xy);
    Section_Modeler& doc = f.doc;
    const int id = doc.BuildPlaneSection("Deck", const_cast<std::vector<int>&>(ids), true, 2.5, f.color);
    ASSERT_EQ(id, 1) << f.LastError();
    const Section& s = *doc.GetSection(id);
    EXPECT_EQ(s.name, "Deck");
    EXPECT_EQ(s.type, 1);
    EXPECT_TRUE(s.has_location);
    EXPECT_EQ(s.location, 2.5);
    EXPECT_EQ(std::vector<int>(s.color_rgb, s.color_rgb + 3), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(s.properties_valid);
    ASSERT_EQ(s.vertices.size(), 4u);
    EXPECT_EQ(s.edges.size(), 4u);
    // Vertices are back in model coordinates.
    std::vector<std::pair<double, double>> xyBack;
    for (const auto& v : s.vertices) xyBack.emplace_back(v.second->x, v.second->y);
    std::sort(xyBack.begin(), xyBack.end());
    EXPECT_EQ(xyBack, (std::vector<std::pair<double, double>>{{0, 0}, {0, 2}, {4, 0}, {4, 2}}));
    // One counter-clockwise face loop of the four edges, head to tail.
    ASSERT_EQ(s.loops.size(), 1u);
    EXPECT_EQ(s.loops.begin()->first, 1);
    const Section::Loop& loop = *s.loops.begin()->second;
    EXPECT_EQ(loop.kind, 1);
    ASSERT_EQ(loop.edge_ids.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
      EXPECT_EQ(s.GetEdge(loop.edge_ids[k])->vertex_ids.back(), s.GetEdge(loop.edge_ids[(k + 1) % 4])->vertex_ids[0]);
    EXPECT_DOUBLE_EQ(LoopArea(s, loop), 8.0);
    ASSERT_EQ(s.domains.size(), 1u);
    EXPECT_TRUE(s.domains.begin()->second->active);
    ASSERT_EQ(s.facets.size(), 2u);
    for (const auto& fc : s.facets) EXPECT_EQ(fc.second->domain_id, s.domains.begin()->first);
    EXPECT_TRUE(FacetsCover(s, 8.0));
    // Nothing else changes: marks cleared, curves still free, no journal, no selection.
    for (const auto& c : doc.curves) {
      EXPECT_EQ(c.second->mark, 0);
      EXPECT_EQ(c.second->section_id, 0);
    }
    EXPECT_EQ(s.curve_ids, ids);
    EXPECT_TRUE(doc.IsUndoEmpty());
    EXPECT_TRUE(doc.selected_sections.empty());
    EXPECT_TRUE(f.handler.calls().empty());
  }
}

TEST(ModelerPlaneSection, UnnamedSectionsAreNumbered) {
  Fixture f;
  EXPECT_EQ(f.Build(f.Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}})), 1);
  EXPECT_EQ(f.doc.GetSection(1)->name, "Section-1");
  EXPECT_EQ(f.Build(f.Polygon({{5, 0}, {6, 0}, {6, 1}, {5, 1}})), 2);
  EXPECT_EQ(f.doc.GetSection(2)->name, "Section-2");
}

TEST(ModelerPlaneSection, CrossLineMakesTwoAreaDomains) {
  // The outline drawn either way round: the outer loop is traced counter-clockwise past the
  // junctions with the cross line.
  for (const bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    Fixture f;
    Ring ring{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 2}, {0, 2}};
    if (clockwise) std::reverse(ring.begin(), ring.end());
    std::vector<int> all = f.Polygon(ring);
    const double foot[2] = {2, 0}, head[2] = {2, 2};
    all.push_back(f.Curve({f.doc.FindPointAt(foot), f.doc.FindPointAt(head)}));
    const int id = f.Build(all);
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    ASSERT_EQ(s.domains.size(), 2u);
    for (const auto& d : s.domains) {
      EXPECT_TRUE(d.second->active);
      EXPECT_DOUBLE_EQ(DomainArea(s, *d.second), 4.0);
    }
    // The cross line is forward in one face and its reversed twin in the other.
    std::vector<int> twins;
    for (const auto& e : s.edges)
      if (e.second->reverse_edge_id) twins.push_back(e.first);
    ASSERT_EQ(twins.size(), 2u);
    const Section::Edge* a = s.GetEdge(twins[0]);
    const Section::Edge* b = s.GetEdge(twins[1]);
    EXPECT_EQ(a->reverse_edge_id, b->id);
    EXPECT_EQ(b->reverse_edge_id, a->id);
    EXPECT_EQ(a->vertex_ids, std::vector<int>(b->vertex_ids.rbegin(), b->vertex_ids.rend()));
    EXPECT_TRUE(FacetsCover(s, 8.0));
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
  }
}

TEST(ModelerPlaneSection, InnerClosedCurveIsAHole) {
  for (const bool innerClockwise : {false, true}) {
    Fixture f;
    std::vector<int> all = f.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Ring in{{3, 3}, {7, 3}, {7, 7}, {3, 7}};
    if (innerClockwise) std::reverse(in.begin(), in.end());
    all.push_back(AddRingCurves(f.doc, in, true).front());
    const int id = f.Build(all);
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    ASSERT_EQ(s.domains.size(), 2u);
    std::vector<std::pair<bool, double>> got;
    for (const auto& d : s.domains) got.emplace_back(d.second->active, DomainArea(s, *d.second));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<bool, double>>{{false, 16.0}, {true, 84.0}}));
    EXPECT_TRUE(FacetsCover(s, 100.0));
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
  }
}

// An inner contour closer to the outline than the test point's usual step (0.001 of the
// bounding box): the outline's test point still lies in the wall, not in the contour, so the
// wall keeps its area domain and the contour its hole, and every facet has a domain.
TEST(ModelerPlaneSection, ContourCloseInsideTheOutlineLeavesAThinWall) {
  for (const double t : {0.005, 0.002}) {
    SCOPED_TRACE(t);
    Fixture f;
    std::vector<int> all = f.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    all.push_back(AddRingCurves(f.doc, {{t, t}, {10 - t, t}, {10 - t, 10 - t}, {t, 10 - t}}, true).front());
    const int id = f.Build(all);
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    const double hole = (10 - 2 * t) * (10 - 2 * t);
    EXPECT_TRUE(OneHoleInOneArea(s, hole, 100.0 - hole));
    EXPECT_TRUE(FacetsCover(s, 100.0));
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
  }
}

// A plus-shaped plate of area 36 drawn as one closed curve that starts at a re-entrant corner,
// near the mean vertex, with a 0.4 x 0.4 hole near the end of an arm: the hole's corners lie
// farther out than the outline's one front. The outline is still the outer loop; built from
// the hole instead, the plate came out as two islands, the hole solid (0.16) and the plate
// without it (36).
TEST(ModelerPlaneSection, OutlineCurveStartingNearTheMiddleStaysOutside) {
  const Ring plus{{1, 1}, {1, 5}, {-1, 5}, {-1, 1}, {-5, 1}, {-5, -1}, {-1, -1}, {-1, -5}, {1, -5}, {1, -1}, {5, -1}, {5, 1}};
  const Ring hole{{3.8, -0.2}, {4.2, -0.2}, {4.2, 0.2}, {3.8, 0.2}};
  const double plate = zyrtest::integrate({plus}).area, opening = zyrtest::integrate({hole}).area;
  ASSERT_NEAR(plate, 36.0, 1e-12);
  for (const bool generate : {false, true}) {
    Fixture f;
    std::vector<int> all = AddRingCurves(f.doc, plus, true);
    all.push_back(AddRingCurves(f.doc, hole, true).front());
    const int id = generate ? f.doc.GenerateSection("S", 1, all, false, 0.0, f.color, "") : f.Build(all);
    ASSERT_GT(id, 0) << f.LastError();
    EXPECT_TRUE(f.handler.texts("Ask").empty());  // one island: no question
    const Section& s = *f.doc.GetSection(id);
    EXPECT_EQ(s.curve_ids.size(), 2u);
    EXPECT_TRUE(OneHoleInOneArea(s, opening, plate - opening));
    EXPECT_TRUE(FacetsCover(s, plate));
  }
}

// A round hole of many short chords in a unit square: its loop's test point lies within 7e-4
// of the ends of the chord it stands by, where the snapping angle function answers 0, so the
// angle sum lost that chord's half turn and the hole's loop was neither face nor hole; the
// square was refused as not simply connected.
TEST(ModelerPlaneSection, RoundHoleOfManyShortChords) {
  const struct {
    double radius;
    int chords;
  } cases[] = {{0.02, 100}, {0.02, 200}, {0.05, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "radius " << c.radius << ", " << c.chords << " chords");
    Ring hole;
    for (int k = 0; k < c.chords; ++k)
      hole.push_back({0.5 + c.radius * std::cos(2 * M_PI * k / c.chords), 0.5 + c.radius * std::sin(2 * M_PI * k / c.chords)});
    const double opening = zyrtest::integrate({hole}).area;
    Fixture f;
    std::vector<int> all = f.Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    all.push_back(AddRingCurves(f.doc, hole, true).front());
    const int id = f.Build(all);
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    EXPECT_TRUE(OneHoleInOneArea(s, opening, 1.0 - opening));
    for (const auto& l : s.loops) EXPECT_TRUE(l.second->kind == 1 || l.second->kind == 2);
    EXPECT_TRUE(FacetsCover(s, 1.0));
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
  }
}

TEST(ModelerPlaneSection, TwoIslandsTakeTwoCalls) {
  Fixture f;
  std::vector<int> all = f.Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const auto far = f.Polygon({{5, 0}, {7, 0}, {7, 1}, {5, 1}});
  all.insert(all.end(), far.begin(), far.end());
  // The farthest front from the mean vertex is on the right-hand rectangle: it comes first.
  const int first = f.Build(all);
  ASSERT_EQ(first, 1) << f.LastError();
  EXPECT_EQ(f.doc.GetSection(first)->curve_ids, far);
  EXPECT_EQ(f.doc.GetSection(first)->edges.size(), 4u);
  std::vector<int> rest(all.begin(), all.begin() + 4);
  const int second = f.Build(rest);
  ASSERT_EQ(second, 2) << f.LastError();
  EXPECT_DOUBLE_EQ(DomainArea(*f.doc.GetSection(first), *f.doc.GetSection(first)->domains.begin()->second), 2.0);
  EXPECT_DOUBLE_EQ(DomainArea(*f.doc.GetSection(second), *f.doc.GetSection(second)->domains.begin()->second), 1.0);
  for (const auto& c : f.doc.curves) EXPECT_EQ(c.second->mark, 0);
}

TEST(ModelerPlaneSection, SingleClosedCurveIsItsOwnLoop) {
  Fixture f;
  const std::vector<int> ids = AddRingCurves(f.doc, {{0, 0}, {3, 0}, {3, 1}, {1, 2}, {0, 1}}, true);
  const int id = f.Build(ids);
  ASSERT_GT(id, 0) << f.LastError();
  const Section& s = *f.doc.GetSection(id);
  ASSERT_EQ(s.loops.size(), 1u);
  EXPECT_EQ(s.loops.begin()->second->edge_ids.size(), 1u);
  EXPECT_EQ(s.facets.size(), 3u);
  EXPECT_TRUE(FacetsCover(s, 4.5));
}

TEST(ModelerPlaneSection, Refusals) {
  struct Case {
    const char* what;
    // Draws the curves and answers the list to build.
    std::vector<int> (*draw)(Fixture&);
    std::string text;
  };
  const Case cases[] = {
      {"a curve ending in the middle of another's segment",
       [](Fixture& f) {
         auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
         ids.push_back(f.Curve({f.doc.GetCurve(ids[2])->point_ids[1], f.Point(1, 0)}));
         return ids;
       },
       kCannot + "Curves [1] and [5] overlap or cross each other."},
      {"a segment ending on another's segment, found from the other side",
       [](Fixture& f) {
         auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
         ids.insert(ids.begin(), f.Curve({f.doc.GetCurve(ids[2])->point_ids[1], f.Point(1, 0)}));
         return ids;
       },
       kCannot + "Curves [5] and [1] overlap or cross each other."},
      {"two inner lines crossing away from their ends (once built with crossing edges)",
       [](Fixture& f) {
         auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
         const auto corner = [&](int k) { return f.doc.GetCurve(ids[k])->point_ids[0]; };
         ids.push_back(f.Curve({corner(0), corner(2)}));
         ids.push_back(f.Curve({corner(1), corner(3)}));
         return ids;
       },
       kCannot + "Curves [5] and [6] overlap or cross each other."},
      {"a closed curve crossing the outline",
       [](Fixture& f) {
         auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
         const int a = f.Point(1, -1);
         ids.push_back(f.Curve({a, f.Point(1, 3), f.Point(3, 1), a}));
         return ids;
       },
       kCannot + "Curves [1] and [5] overlap or cross each other."},
      {"two curves on one segment",
       [](Fixture& f) {
         auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
         const auto& p = f.doc.GetCurve(ids[0])->point_ids;
         ids.push_back(f.Curve({p[1], p[0]}));
         return ids;
       },
       kCannot + "Curves [1] and [5] coincide."},
      {"a curve apart from the outline",
       [](Fixture& f) {
         auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
         ids.push_back(f.Curve({f.Point(5, 5), f.Point(6, 5)}));
         return ids;
       },
       kCannot + "Curve [5] is not connected with other curve(s) at point [5]."},
      {"a curve with a free back",
       [](Fixture& f) {
         auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
         ids.push_back(f.Curve({f.doc.GetCurve(ids[0])->point_ids[0], f.Point(-1, -1)}));
         return ids;
       },
       kCannot + "Curve [5] is not connected with other curve(s) at point [5]."},
      {"a single open curve",
       [](Fixture& f) { return std::vector<int>{f.Curve({f.Point(0, 0), f.Point(1, 1), f.Point(2, 0)})}; }, kConnect},
      {"points on one horizontal line (once a division by a zero height)",
       [](Fixture& f) { return std::vector<int>{f.Curve({f.Point(0, 0), f.Point(1, 0), f.Point(2, 0)})}; }, kConnect},
      {"points on one vertical line (once a division by a zero width)",
       [](Fixture& f) { return std::vector<int>{f.Curve({f.Point(3, 0), f.Point(3, 1)})}; }, kConnect},
      {"a closed curve crossing itself (once built with crossing edges)",
       [](Fixture& f) {
         const int p = f.Point(0, 0);
         return std::vector<int>{f.Curve({p, f.Point(2, 2), f.Point(2, 0), f.Point(0, 2), p})};
       },
       kCannot + "Curves [1] and [1] overlap or cross each other."},
      {"a curve running back over itself",
       [](Fixture& f) {
         auto ids = f.Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
         const int a = f.doc.GetCurve(ids[0])->point_ids[0], c = f.doc.GetCurve(ids[2])->point_ids[0];
         ids.push_back(f.Curve({a, f.Point(2, 2), f.Point(1, 1), c}));
         return ids;
       },
       kCannot + "Curves [5] and [5] overlap or cross each other."},
      {"a junction where no way turns (once traced on without a way)",
       [](Fixture& f) {
         // Four curves between two places, drawn with a second point at each place: at the
         // far end of the start edge every follower would turn straight back. The second
         // points become the same vertices, so the curves coincide before any walk.
         const int a = f.Point(0, 0), c = f.Point(2, 3), a2 = f.Point(0, 0), c2 = f.Point(2, 3);
         return std::vector<int>{f.Curve({c, a}), f.Curve({c, a2}), f.Curve({a2, c2}), f.Curve({c2, a})};
       },
       kCannot + "Curves [1] and [2] coincide."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    const std::vector<int> ids = c.draw(f);
    EXPECT_EQ(f.Build(ids), 0);
    EXPECT_EQ(f.LastError(), c.text);
    EXPECT_TRUE(f.doc.sections.empty());
    for (const auto& curve : f.doc.curves) EXPECT_EQ(curve.second->section_id, 0);
  }
}

TEST(ModelerPlaneSection, RefusesCurvesOfASectionAndMissingRecords) {
  Fixture f;
  auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  ASSERT_EQ(f.Build(ids), 1);
  f.doc.GetCurve(ids[0])->section_id = 1;
  EXPECT_EQ(f.Build(ids), 0);
  EXPECT_EQ(f.LastError(),
            "Curve [1] cannot be used to generate a new section.\n\nA curve can belong to only one section.\n\nIt "
            "already belongs to the section [Section-1].");
  f.handler.clear();
  EXPECT_EQ(f.Build({42}), 0);
  ASSERT_EQ(f.handler.calls().size(), 1u);
  EXPECT_EQ(f.handler.calls()[0].hook, "InvalidCurveId");
  EXPECT_EQ(f.handler.calls()[0].id, 42);
  f.handler.clear();
  EXPECT_EQ(f.Build({f.Curve({f.Point(0, 5), 77})}), 0);
  ASSERT_EQ(f.handler.calls().size(), 1u);
  EXPECT_EQ(f.handler.calls()[0].hook, "InvalidPointId");
  EXPECT_EQ(f.handler.calls()[0].id, 77);
  EXPECT_EQ(f.doc.sections.size(), 1u);
}

TEST(ModelerPlaneSection, ToleranceAgainstTheShortestCurve) {
  for (const double side : {1.0, 1.1}) {
    Fixture f(0.5);
    const int id = f.Build(f.Polygon({{0, 0}, {side, 0}, {side, 3}, {0, 3}}));
    if (side == 1.0) {
      EXPECT_EQ(id, 0);
      EXPECT_EQ(f.LastError(),
                "Tolerance [0.500] is too large.\n\nIt should be less than the half of the length [1.000] of the "
                "shortest curve [1].");
    } else {
      EXPECT_GT(id, 0) << f.LastError();
    }
  }
}

TEST(ModelerPlaneSection, PointsCloserThanTheMergeDistanceAcrossACellBoundaryShareAVertex) {
  // 0.4999995 and 0.5000001 lie 6e-7 apart on either side of a multiple of the 1e-6 merge
  // distance, the left one met first: one vertex.
  Fixture f(1e-9);
  const int a = f.Point(0, 0), l = f.Point(0.4999995, 0), r = f.Point(0.5000001, 0), b = f.Point(1, 0),
            c = f.Point(1, 1), d = f.Point(0, 1);
  const int id = f.Build({f.Curve({a, l, r, b, c, d, a})});
  ASSERT_GT(id, 0) << f.LastError();
  EXPECT_EQ(f.doc.GetSection(id)->vertices.size(), 5u);
}

TEST(ModelerPlaneSection, PointsCloserThanTheMergeDistanceShareAVertex) {
  // a and a2 lie 1e-7 apart, after normalisation too (the box is 1 x 1): one vertex.
  Fixture f(1e-9);
  const int a = f.Point(0, 0), a2 = f.Point(1e-7, 0), b = f.Point(1, 0), c = f.Point(1, 1), d = f.Point(0, 1);
  const int id = f.Build({f.Curve({a, a2, b, c, d, a})});
  ASSERT_GT(id, 0) << f.LastError();
  const Section& s = *f.doc.GetSection(id);
  EXPECT_EQ(s.vertices.size(), 4u);
  const std::vector<int>& chain = s.edges.begin()->second->vertex_ids;
  ASSERT_EQ(chain.size(), 6u);
  EXPECT_EQ(chain[0], chain[1]);
  EXPECT_TRUE(FacetsCover(s, 1.0));
}

// The same near pair at each corner of the square's one closed curve. With the pair at the third
// corner the chain's middle step, from which the loop takes its test point, ran from the shared
// vertex to itself: the loop had no test point, the section came out with no domain and facets
// naming one, answered as done.
TEST(ModelerPlaneSection, PointsSharingAVertexAnywhereAlongTheCurve) {
  const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int at = 0; at < 4; ++at) {
    SCOPED_TRACE(at);
    Fixture f(1e-9);
    std::vector<int> pts;
    for (int k = 0; k < 4; ++k) {
      pts.push_back(f.Point(corners[k][0], corners[k][1]));
      if (k == at) pts.push_back(f.Point(corners[k][0], corners[k][1] + 1e-7));
    }
    pts.push_back(pts.front());
    const int id = f.Build({f.Curve(pts)});
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    EXPECT_EQ(s.vertices.size(), 4u);
    EXPECT_EQ(AreaDomainsAscending(s), std::vector<double>{1.0});
    EXPECT_TRUE(FacetsCover(s, 1.0));
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
  }
}

// Near points at the ends of curves that meet: every side of a 2 x 2 grid of unit squares, and the
// diagonals of two cells, carry a point 1e-7 along them from each end (tolerance 1e-9), so every
// edge's chain holds its end vertices twice. The outer walk measured its turns to the repeated
// vertex and found no way on, or took the wrong one: the grid was refused with no closed outer
// loop. Listed in shuffled orders and directions: six faces of total area 4, by the shoelace areas
// of their loops.
TEST(ModelerPlaneSection, CurvesWithNearPointsAtTheirEndsMeetAtJunctions) {
  for (unsigned listing = 0; listing < 8; ++listing) {
    SCOPED_TRACE(listing);
    Fixture f(1e-9);
    int grid[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) grid[i][j] = f.Point(i, j);
    std::vector<std::vector<int>> lines;
    const auto side = [&](int i0, int j0, int i1, int j1) {
      const double dx = i1 - i0, dy = j1 - j0, len = std::hypot(dx, dy);
      const double e = 1e-7 / len;
      lines.push_back({grid[i0][j0], f.Point(i0 + e * dx, j0 + e * dy), f.Point(i1 - e * dx, j1 - e * dy),
                       grid[i1][j1]});
    };
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        if (i < 2) side(i, j, i + 1, j);
        if (j < 2) side(i, j, i, j + 1);
      }
    side(0, 0, 1, 1);
    side(2, 0, 1, 1);
    const int id = BuildShuffled(f, lines, listing);
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    // A merged vertex may stand at a near point: areas within that of the drawn ones.
    const std::vector<double> areas = AreaDomainsAscending(s);
    ASSERT_EQ(areas.size(), 6u);
    const double want[6] = {0.5, 0.5, 0.5, 0.5, 1.0, 1.0};
    double total = 0.0;
    for (size_t k = 0; k < 6; ++k) {
      EXPECT_NEAR(areas[k], want[k], 1e-6);
      total += areas[k];
    }
    EXPECT_TRUE(FacetsCover(s, total));
  }
}

TEST(ModelerPlaneSection, IslandsMeetingAtACornerMakeOneOutline) {
  // A square and a triangle sharing one corner: the trace takes the rightmost way at that
  // corner, round the triangle, and comes back through it to close round the square.
  Fixture f;
  auto ids = f.Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const int corner = f.doc.GetCurve(ids[2])->point_ids[0];  // (4, 4)
  const int p = f.Point(6, 4), q = f.Point(6, 6);
  ids.push_back(f.Curve({corner, p}));
  ids.push_back(f.Curve({p, q}));
  ids.push_back(f.Curve({q, corner}));
  const int id = f.Build(ids);
  ASSERT_GT(id, 0) << f.LastError();
  const Section& s = *f.doc.GetSection(id);
  EXPECT_EQ(s.curve_ids.size(), 7u);
  double area = 0.0;
  for (const auto& d : s.domains) {
    EXPECT_TRUE(d.second->active);
    area += DomainArea(s, *d.second);
  }
  EXPECT_DOUBLE_EQ(area, 18.0);
  EXPECT_TRUE(FacetsCover(s, 18.0));
  EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
}

TEST(ModelerPlaneSection, InnerLineFromASharpCornerStaysInside) {
  // The outline's inner angle at A is under 7 degrees, and so is the angle sum of the outline
  // about A. A line from A across the section used to be dropped as lying outside for it.
  Fixture f;
  const Ring ring{{0, 0}, {10, -0.6}, {12, -6}, {12, 0}, {12, 6}, {10, 0.6}};
  auto ids = f.Polygon(ring);
  ids.push_back(f.Curve({f.doc.GetCurve(ids[0])->point_ids[0], f.doc.GetCurve(ids[3])->point_ids[0]}));
  const int id = f.Build(ids);
  ASSERT_GT(id, 0) << f.LastError();
  const Section& s = *f.doc.GetSection(id);
  EXPECT_EQ(s.curve_ids.size(), 7u);
  std::vector<double> areas;
  for (const auto& d : s.domains) {
    EXPECT_TRUE(d.second->active);
    areas.push_back(DomainArea(s, *d.second));
  }
  std::sort(areas.begin(), areas.end());
  const double half = zyrtest::integrate({Ring{{0, 0}, {10, -0.6}, {12, -6}, {12, 0}}}).area;
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_NEAR(areas[0], half, 1e-12);
  EXPECT_NEAR(areas[1], half, 1e-12);
  EXPECT_TRUE(FacetsCover(s, 2.0 * half));
  EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
}

TEST(ModelerPlaneSection, HalfCirclesAndADiameterEitherWayRound) {
  // A circle drawn as two half-circle polylines and a diameter. The ends of the start edge
  // lie half a turn apart about the centre, so its direction is judged by its first segment;
  // judged by its ends, two of the four drawings were traced the wrong way round and built
  // as one half, the other half circle being dropped as outside.
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    Fixture f;
    const int left = f.Point(-1, 0), right = f.Point(1, 0);
    std::vector<int> upper{left}, lower{right};
    for (int k = 1; k < 18; ++k) upper.push_back(f.Point(-std::cos(M_PI * k / 18), std::sin(M_PI * k / 18)));
    upper.push_back(right);
    for (int k = 1; k < 18; ++k) lower.push_back(f.Point(std::cos(M_PI * k / 18), -std::sin(M_PI * k / 18)));
    lower.push_back(left);
    if (variant & 1) std::reverse(upper.begin(), upper.end());
    if (variant & 2) std::reverse(lower.begin(), lower.end());
    const int id = f.Build({f.Curve(upper), f.Curve(lower), f.Curve({left, right})});
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    EXPECT_EQ(s.curve_ids.size(), 3u);
    ASSERT_EQ(s.domains.size(), 2u);
    const double half = 18 * std::sin(M_PI / 18) / 2;  // half of the 36-gon's area
    for (const auto& d : s.domains) {
      EXPECT_TRUE(d.second->active);
      EXPECT_NEAR(DomainArea(s, *d.second), half, 1e-12);
    }
    EXPECT_TRUE(FacetsCover(s, 2 * half));
  }
}

// A 10 x 10 square with a cross line at half height and an arm of area 40 reaching from its
// top up and back over its left side to (-20, 30). The edge at the arm's tip, farthest from the
// mean vertex, is the start edge; seen from the centre its first segment turns the other way
// from the outline, so the first walk round goes clockwise and takes the cross line at the
// junction. The walk is taken again the other way: one outline, two area domains. Walked only
// clockwise, the upper part came out alone and the lower half was dropped as outside.
TEST(ModelerPlaneSection, AnArmReachingBackOverTheOutlineKeepsTheWholeOutline) {
  for (const bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    Fixture f;
    Ring ring{{0, 0}, {10, 0}, {10, 5}, {10, 10}, {6, 10}, {-20, 30}, {2, 10}, {0, 10}, {0, 5}};
    if (clockwise) std::reverse(ring.begin(), ring.end());
    std::vector<int> all = f.Polygon(ring);
    const double left[2] = {0, 5}, right[2] = {10, 5};
    all.push_back(f.Curve({f.doc.FindPointAt(left), f.doc.FindPointAt(right)}));
    const int id = f.Build(all);
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    EXPECT_EQ(s.curve_ids.size(), all.size());
    std::vector<double> areas;
    for (const auto& d : s.domains) {
      EXPECT_TRUE(d.second->active);
      areas.push_back(DomainArea(s, *d.second));
    }
    std::sort(areas.begin(), areas.end());
    // The lower half, and the upper half with the arm (4 x 20 / 2).
    EXPECT_EQ(areas, (std::vector<double>{50.0, 90.0}));
    EXPECT_TRUE(FacetsCover(s, 140.0));
  }
}

// A 10 x 10 square whose corner (10, 10) is cut off by a chord e from it, with lines from the
// chord's ends to the centre: a sliver of e^2 / 2, a triangle of (10e - e^2) / 2 and the rest,
// 100 - 5e. Within about 7e-4 of the bounding box, the angle function answers 0 at the chord's
// ends whatever the angle; the faces' walk then passed the sliver by, and the square was
// refused as not simply connected.
TEST(ModelerPlaneSection, ASliverCutOffACornerIsAFaceOfItsOwn) {
  for (const double e : {0.005, 0.002, 0.0005}) {
    SCOPED_TRACE(e);
    Fixture f(1e-6);
    const int a = f.Point(0, 0), b = f.Point(10, 0), x = f.Point(10, 10 - e), c = f.Point(10, 10);
    const int y = f.Point(10 - e, 10), d = f.Point(0, 10), m = f.Point(5, 5);
    std::vector<int> all;
    for (const auto& ends : std::vector<std::pair<int, int>>{{a, b}, {b, x}, {x, c}, {c, y}, {y, d}, {d, a}, {x, y},
                                                            {x, m}, {y, m}})
      all.push_back(f.Curve({ends.first, ends.second}));
    const int id = f.Build(all);
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    const std::vector<double> areas = AreaDomainsAscending(s);
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_NEAR(areas[0], e * e / 2, 1e-12);
    EXPECT_NEAR(areas[1], (10 * e - e * e) / 2, 1e-12);
    EXPECT_NEAR(areas[2], 100 - 5 * e, 1e-12);
    EXPECT_TRUE(FacetsCover(s, 100.0));
  }
}

// A triangle of area 6.5 and a triangle of area 1 inside it that share the corner (4, 0), the
// vertex farthest from the mean vertex, one of them drawn as one closed curve from there. With
// the inner triangle listed first, its curve won the tie with the outline's curve starting at
// the corner for the start of the outer loop, and the walk from it closed round the inner
// triangle alone: the construction kept it only (the generation built the outline as a second
// island over it, area 7.5, with the island question), or, from a side of the inner triangle
// inside a closed outline, took it as a pocket (area 5.5 in one domain). The inner triangle
// touches the outline, so it is a domain of the area beside the rest (5.5), as when it is
// listed last; turned, mirrored and moved off the origin.
TEST(ModelerPlaneSection, AClosedCurveAndAContourMeetingAtTheFarthestCorner) {
  const Ring outline{{4, 0}, {1, 4}, {0, 1}}, inner{{4, 0}, {2, 1}, {2, 2}};
  const char* drawn[3] = {"the inner triangle as one curve", "both as one curve", "the outline as one curve"};
  for (int turn = 0; turn < 24; ++turn) {
    const int how = turn / 8;
    const bool outlineClosed = how >= 1, innerClosed = how <= 1;
    for (const bool innerFirst : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "turn " << turn % 8 << ", " << drawn[how]
                                        << (innerFirst ? ", inner triangle first" : ""));
      const double off = turn % 2 ? 90.0 : 0.0;
      const auto place = [&](Ring r) {
        for (zyrtest::Pt& p : r) {
          for (int k = 0; k < turn % 4; ++k) p = {-p.y, p.x};
          if (turn % 8 >= 4) p.x = -p.x;
          p = {p.x + off, p.y - off / 2};
        }
        return r;
      };
      Fixture f;
      std::vector<int> all = AddRingCurves(f.doc, place(outline), outlineClosed);
      std::vector<int> in = AddRingCurves(f.doc, place(inner), innerClosed);
      if (outlineClosed) all.resize(1);
      if (innerClosed) in.resize(1);
      all.insert(innerFirst ? all.begin() : all.end(), in.begin(), in.end());
      const int id = f.Build(all);
      ASSERT_GT(id, 0) << f.LastError();
      const Section& s = *f.doc.GetSection(id);
      EXPECT_EQ(s.curve_ids.size(), all.size());
      std::vector<std::pair<bool, double>> got;
      for (const auto& d : s.domains) got.emplace_back(d.second->active, DomainArea(s, *d.second));
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got.size(), 2u);
      EXPECT_TRUE(got[0].first && got[1].first);
      EXPECT_NEAR(got[0].second, 1.0, 1e-9);
      EXPECT_NEAR(got[1].second, 5.5, 1e-9);
      EXPECT_TRUE(FacetsCover(s, 6.5));
      EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
    }
  }
}

TEST(ModelerPlaneSection, AClosedCurveLeavingTheOutlineAtAJunction) {
  // A polygon drawn as one closed curve from a vertex on the outline leaves that junction
  // both ways. The walk took the closed curve the way its points run after turning it round
  // as an edge ending there, so half the time it went round the polygon with the polygon on
  // its right, and the facets could not fill the loop: the generation failed ("Failed to
  // generate a new section") where the same figure drawn as separate lines was built.
  struct Shape {
    const char* label;
    Ring outside;  // from the junction, counter-clockwise
    double area;
  };
  const Shape shapes[] = {
      {"diamond on the left side", {{0, 2}, {-1, 3}, {-2, 2}, {-1, 1}}, 2.0},
      {"triangle on the left side", {{0, 2}, {-2, 3}, {-2, 1}}, 2.0},
      {"triangle on the bottom side", {{3, 0}, {1, -2}, {3.5, -1}}, 1.5},
      {"triangle at the corner", {{0, 0}, {-2, -1}, {-1, -2}}, 1.5},
  };
  for (const Shape& shape : shapes) {
    for (const bool clockwise : {false, true}) {
      for (const bool closedFirst : {false, true}) {
        SCOPED_TRACE(::testing::Message() << shape.label << (clockwise ? ", clockwise" : "")
                                          << (closedFirst ? ", listed first" : ""));
        Fixture f;
        // The square of side 4 as lines, through the junction where it lies on a side.
        const zyrtest::Pt junction = shape.outside.front();
        Ring square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        const bool corner = junction.x == 0 && junction.y == 0;
        if (!corner) square.insert(junction.y == 0 ? square.begin() + 1 : square.end(), junction);
        std::vector<int> pts;
        for (const zyrtest::Pt& p : square) pts.push_back(f.Point(p.x, p.y));
        std::vector<int> ids;
        for (size_t k = 0; k < pts.size(); ++k) ids.push_back(f.Curve({pts[k], pts[(k + 1) % pts.size()]}));
        const double at[2] = {junction.x, junction.y};
        std::vector<int> loop{f.doc.FindPointAt(at)};
        Ring rest(shape.outside.begin() + 1, shape.outside.end());
        if (clockwise) std::reverse(rest.begin(), rest.end());
        for (const zyrtest::Pt& p : rest) loop.push_back(f.Point(p.x, p.y));
        loop.push_back(loop.front());
        const int closed = f.Curve(loop);
        ids.insert(closedFirst ? ids.begin() : ids.end(), closed);

        const int id = f.Build(ids);
        ASSERT_GT(id, 0) << f.LastError();
        const Section& s = *f.doc.GetSection(id);
        EXPECT_EQ(s.curve_ids.size(), ids.size());
        double area = 0.0;
        for (const auto& d : s.domains) {
          EXPECT_TRUE(d.second->active);
          area += DomainArea(s, *d.second);
        }
        EXPECT_NEAR(area, 16.0 + shape.area, 1e-12);
        EXPECT_TRUE(FacetsCover(s, 16.0 + shape.area));
        EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
      }
    }
  }
}

// A small triangle beside a far larger 32-gon: the construction keeps the vertices of an island
// it leaves out, and the facet check measured the outer loop's area about the section's first
// vertex, one of the 32-gon's some 4,000 triangle sizes away. The loop's area came out 1e-9
// off its facets' and the triangle was refused ("Failed to generate a new section"); listed
// the other way round it was built.
TEST(ModelerPlaneSection, ASmallIslandBesideAFarLargerOne) {
  const double triangle = 0.75 * std::sqrt(3.0);  // circumradius 1
  const double polygon = 16.0 * 3000.0 * 3000.0 * std::sin(2.0 * M_PI / 32.0);
  for (const bool generate : {false, true}) {
    for (const bool triangleFirst : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (generate ? "generated" : "built")
                                        << (triangleFirst ? ", triangle listed first" : ""));
      Fixture f;
      const double centre[2] = {3010.0, 3010.0}, beside[2] = {6.0, 6.5};
      ASSERT_TRUE(f.doc.CreateArc(centre, 3000.0, 360.0, 11.25, 0, 0.0, 83.8));
      ASSERT_TRUE(f.doc.CreateCircle(beside, 1.0, 120.0, 0, 0.0, 0.0));
      const std::vector<int> ids = triangleFirst ? std::vector<int>{2, 1} : std::vector<int>{1, 2};
      const int id = generate ? f.doc.GenerateSection("S", 1, ids, false, 0.0, f.color, "") : f.Build(ids);
      ASSERT_GT(id, 0) << f.LastError();
      // Built, the section is the island of the vertex farthest from the mean vertex, the
      // triangle's; generated, both islands.
      const double area = generate ? polygon + triangle : triangle;
      const Section& s = *f.doc.GetSection(id);
      double got = 0.0;
      for (const auto& d : s.domains) {
        EXPECT_TRUE(d.second->active);
        got += DomainArea(s, *d.second);
      }
      EXPECT_NEAR(got, area, 1e-9 * area);
      EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
    }
  }
}

TEST(ModelerPlaneSection, ACurveListedTwiceIsOneCurveOfTheSection) {
  // The checks do not compare a curve with itself. A closed hexagon listed twice, or a
  // rectangle's sides all listed twice, were built into a section with facets and no domain;
  // one side listed again was refused as not simply connected.
  const Ring hexagon{{1, 0}, {0.5, 0.8}, {-0.5, 0.8}, {-1, 0}, {-0.5, -0.8}, {0.5, -0.8}};
  const Ring box{{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  struct Case {
    const char* label;
    const Ring* ring;
    bool oneCurve;
    bool allTwice;  // else only the first curve again
  };
  const Case cases[] = {{"closed hexagon twice", &hexagon, true, true},
                        {"every side twice", &box, false, true},
                        {"one side again", &box, false, false}};
  for (const Case& c : cases) {
    for (const bool generate : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.label << (generate ? ", generated" : ", built"));
      Fixture f;
      const std::vector<int> ids = AddRingCurves(f.doc, *c.ring, c.oneCurve);
      std::vector<int> listed = ids;
      if (c.allTwice)
        listed.insert(listed.end(), ids.rbegin(), ids.rend());
      else
        listed.push_back(ids.front());
      const std::vector<int> before = listed;
      const int id = generate ? f.doc.GenerateSection("S", 1, listed, false, 0.0, f.color, "") : f.Build(listed);
      ASSERT_GT(id, 0) << f.LastError();
      EXPECT_EQ(listed, before);
      const Section& s = *f.doc.GetSection(id);
      EXPECT_EQ(s.curve_ids.size(), ids.size());
      const double area = zyrtest::integrate({*c.ring}).area;
      ASSERT_EQ(s.domains.size(), 1u);
      EXPECT_TRUE(s.domains.begin()->second->active);
      EXPECT_NEAR(DomainArea(s, *s.domains.begin()->second), area, 1e-12);
      EXPECT_TRUE(FacetsCover(s, area));
      EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
    }
  }
}

// A square of side 10 halved by a line from the middle of its right side to its centre and on
// to the middle of its left side, with a needle 0.004 wide at its base: from the centre to a
// point 0.004 above the left end, as an inner curve (the needle a face of 0.01), or as the
// outline, cut into the square from its left side (the needle outside). At the centre the
// needle's sides leave 0.046 degree apart, where the angle function answers 0 or 180: the face
// walk took the side listed first whichever turned farther, and the needle's face was lost
// ("Plane section should have a clear simply-connected geometry"); the outer walk never took the
// way back out of the notch and did not close ("Cannot construct a closed outer loop"). Listed
// forwards and backwards, turned and mirrored: the faces worked by hand.
TEST(ModelerPlaneSection, ANeedleNarrowerThanTheAngleFunctionTells) {
  const double w = 0.004;
  for (const bool notch : {false, true}) {
    for (int turn = 0; turn < 8; ++turn) {
      for (const bool backwards : {false, true}) {
        SCOPED_TRACE(::testing::Message() << (notch ? "notch" : "needle") << ", turn " << turn
                                          << (backwards ? ", listed backwards" : ""));
        Fixture f;
        const auto point = [&](double x, double y) {
          for (int k = 0; k < turn % 4; ++k) {
            const double t = x;
            x = -y;
            y = t;
          }
          return f.Point(turn >= 4 ? -x : x, y);
        };
        const int a = point(0, 0), b = point(10, 0), c = point(10, 10), d = point(0, 10);
        const int m = point(0, 5), n = point(0, 5 + w), centre = point(5, 5), r = point(10, 5);
        std::vector<std::pair<int, int>> ends = {{a, b}, {b, r}, {r, c}, {c, d}, {d, n}, {m, a}, {centre, r}};
        if (notch) {
          ends.insert(ends.end(), {{n, centre}, {centre, m}});
        } else {
          ends.insert(ends.end(), {{n, m}, {m, centre}, {centre, n}});
        }
        if (backwards) std::reverse(ends.begin(), ends.end());
        std::vector<int> curves;
        for (const auto& e : ends) curves.push_back(f.Curve({e.first, e.second}));
        const int id = f.Build(curves);
        ASSERT_GT(id, 0) << f.LastError();
        const Section& s = *f.doc.GetSection(id);
        const std::vector<double> areas = AreaDomainsAscending(s);
        const std::vector<double> want = notch ? std::vector<double>{50 - w * 5 / 2, 50}
                                               : std::vector<double>{w * 5 / 2, 50 - w * 5 / 2, 50};
        ASSERT_EQ(areas.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(areas[k], want[k], 1e-9);
        EXPECT_TRUE(FacetsCover(s, notch ? 100 - w * 5 / 2 : 100));
      }
    }
  }
}

// A square of side 10 with two triangular holes meeting at the corner (6, 3), of 0.25 and 0.5,
// its sides listed in shuffled orders and directions. The face walk passes the corner twice
// round the holes; where it closed on an inner edge walked forward, the check for a lead-in
// edge looked at that edge's start, the corner, found the loop's second edge there and dropped
// the first, and the open loop had the section refused ("Plane section should have a clear
// simply-connected geometry": 38 listings of 500).
TEST(ModelerPlaneSection, TwoHolesMeetingAtACornerInAnyListing) {
  for (unsigned listing = 0; listing < 200; ++listing) {
    SCOPED_TRACE(listing);
    Fixture f;
    const int a = f.Point(0, 0), b = f.Point(10, 0), c = f.Point(10, 10), d = f.Point(0, 10);
    const int corner = f.Point(6, 3), t1 = f.Point(5.5, 3.5), t2 = f.Point(6, 4), u1 = f.Point(7, 3), u2 = f.Point(7, 4);
    const int id = BuildShuffled(f,
                                 {{a, b}, {b, c}, {c, d}, {d, a}, {t2, corner}, {corner, t1}, {t1, t2}, {corner, u1},
                                  {u1, u2}, {u2, corner}},
                                 listing);
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    EXPECT_TRUE(DomainsAre(s, {{false, 0.25}, {false, 0.5}, {true, 99.25}}));
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
  }
}

// A square of side 10 with two holes meeting at the corner (6, 4): a quadrilateral of 4, its sides
// one polyline from the corner round to (5, 4) and a line back, and a triangle of 0.25. Walking
// round both holes, the face walk came back to its first edge as it had walked it; the check for
// a lead-in edge took any record of the second edge at the corner for a way on, whichever way it
// ran, left the first edge out, and the open loop had the section refused ("Plane section
// should have a clear simply-connected geometry"). Listed in shuffled orders and directions.
TEST(ModelerPlaneSection, TwoHolesOfPolylinesMeetingAtACorner) {
  for (unsigned listing = 0; listing < 100; ++listing) {
    SCOPED_TRACE(listing);
    Fixture f;
    const int a = f.Point(0, 0), b = f.Point(10, 0), c = f.Point(10, 10), d = f.Point(0, 10);
    const int corner = f.Point(6, 4), q1 = f.Point(6, 6), q2 = f.Point(3, 6), q3 = f.Point(5, 4);
    const int t1 = f.Point(6, 3), t2 = f.Point(5.5, 3.5);
    const int id = BuildShuffled(f,
                                 {{a, b}, {b, c}, {c, d}, {d, a}, {corner, q1, q2, q3}, {q3, corner}, {t1, corner},
                                  {t2, t1}, {t2, corner}},
                                 listing);
    ASSERT_GT(id, 0) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    EXPECT_TRUE(DomainsAre(s, {{false, 0.25}, {false, 4.0}, {true, 95.75}}));
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
  }
}

// A square of side 4 with a hole of 2 x 2 joined to its right side by a line. The face round
// the hole comes back along the line it went in by, so no face loop bounds it: the section is
// refused ("Plane section should have a clear simply-connected geometry"). With the hole one
// closed curve from the line's end, drawn clockwise, the walk from the outline in along the line
// and round the hole was taken for a closed loop though it ended at the hole, not where it began:
// the section came out with the hole's facets in its area (16 in place of 12) and no hole.
// Listed in shuffled orders and directions.
TEST(ModelerPlaneSection, AHoleJoinedToTheOutlineByALineIsRefused) {
  for (const bool oneCurve : {true, false}) {
    for (unsigned listing = 0; listing < 40; ++listing) {
      SCOPED_TRACE(::testing::Message() << (oneCurve ? "one closed curve" : "four lines") << ", listing " << listing);
      Fixture f;
      const int a = f.Point(0, 0), b = f.Point(4, 0), r = f.Point(4, 2), c = f.Point(4, 4), d = f.Point(0, 4);
      const int h0 = f.Point(3, 2), h1 = f.Point(3, 1), h2 = f.Point(1, 1), h3 = f.Point(1, 3), h4 = f.Point(3, 3);
      std::vector<std::vector<int>> lines = {{a, b}, {b, r}, {r, c}, {c, d, a}, {r, h0}};
      if (oneCurve) {
        lines.push_back({h0, h1, h2, h3, h4, h0});
      } else {
        lines.insert(lines.end(), {{h0, h1}, {h1, h2, h3}, {h3, h4}, {h4, h0}});
      }
      EXPECT_EQ(BuildShuffled(f, lines, listing), 0);
      EXPECT_EQ(f.LastError(),
                "Plane section should have a clear simply-connected geometry.\n\n(All its domains should be defined "
                "by simply-connected curve-loops)");
      EXPECT_TRUE(f.doc.sections.empty());
    }
  }
}
