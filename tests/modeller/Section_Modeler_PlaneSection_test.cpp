// Plane sections built from free curves: the outer loop's orientation, inner lines and inner
// contours, islands built one call each, every refusal text, and the facets checked against a
// second method (shoelace areas, counter-clockwise corners, centroids in no other facet).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;

namespace {

struct Fixture {
  explicit Fixture(double tolerance = 0.001) : doc(tolerance, handler) {}
  // Two-point curves along a closed polygon of new points; answers the curve ids.
  std::vector<int> Polygon(const std::vector<std::pair<double, double>>& xy) {
    std::vector<int> pts, ids;
    for (const auto& p : xy) pts.push_back(AddPoint(doc, p.first, p.second)->id);
    for (size_t i = 0; i < pts.size(); ++i) ids.push_back(AddCurve(doc, {pts[i], pts[(i + 1) % pts.size()]})->id);
    return ids;
  }
  int Build(std::vector<int> ids) { return doc.BuildPlaneSection("", ids, false, 0.0, color); }
  std::string LastError() const {
    const auto t = handler.texts("Error");
    return t.empty() ? std::string() : t.back();
  }
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc;
  int color[3] = {1, 2, 3};
};

double Cross(const Section::Vertex* o, const Section::Vertex* a, const Section::Vertex* b) {
  return (a->x - o->x) * (b->y - o->y) - (a->y - o->y) * (b->x - o->x);
}

// Shoelace area of a closed ring of points.
double Shoelace(const std::vector<std::pair<double, double>>& xy) {
  double s = 0.0;
  for (size_t i = 0; i < xy.size(); ++i) {
    const auto& a = xy[i];
    const auto& b = xy[(i + 1) % xy.size()];
    s += a.first * b.second - b.first * a.second;
  }
  return 0.5 * s;
}

// Facets cover `area` once: areas add up, all counter-clockwise, no centroid inside another facet.
void ExpectCover(const Section& s, double area) {
  double total = 0.0;
  std::vector<std::array<const Section::Vertex*, 3>> tris;
  for (const auto& f : s.facets) {
    std::array<const Section::Vertex*, 3> t{};
    for (int k = 0; k < 3; ++k) t[k] = s.GetVertex(f.second->vertex_ids[k]);
    ASSERT_TRUE(t[0] && t[1] && t[2]);
    const double a = 0.5 * Cross(t[0], t[1], t[2]);
    EXPECT_GT(a, 0.0) << "facet " << f.first;
    total += a;
    tris.push_back(t);
  }
  EXPECT_NEAR(total, area, 1e-9 * std::fabs(area));
  for (size_t i = 0; i < tris.size(); ++i) {
    Section::Vertex c;
    c.x = (tris[i][0]->x + tris[i][1]->x + tris[i][2]->x) / 3.0;
    c.y = (tris[i][0]->y + tris[i][1]->y + tris[i][2]->y) / 3.0;
    for (size_t j = 0; j < tris.size(); ++j) {
      if (i == j) continue;
      const double scale = 1e-12 * std::fabs(area);
      const bool inside = Cross(tris[j][0], tris[j][1], &c) > scale && Cross(tris[j][1], tris[j][2], &c) > scale &&
                          Cross(tris[j][2], tris[j][0], &c) > scale;
      EXPECT_FALSE(inside) << "centroid of facet " << i << " in facet " << j;
    }
  }
}

// Shoelace area of a loop of the section (signed edge ids, edges walked as stored).
double LoopArea(const Section& s, const Section::Loop& loop) {
  double a = 0.0;
  for (const int id : loop.edge_ids) {
    const Section::Edge* e = s.GetEdge(id);
    for (size_t k = 0; k + 1 < e->vertex_ids.size(); ++k) {
      const auto* p = s.GetVertex(e->vertex_ids[k]);
      const auto* q = s.GetVertex(e->vertex_ids[k + 1]);
      a += p->x * q->y - q->x * p->y;
    }
  }
  return 0.5 * a;
}

// Area of a domain: its face loop minus its holes (hole loops run clockwise).
double DomainArea(const Section& s, const Section::Domain& d) {
  double a = 0.0;
  for (const int id : d.loop_ids) a += LoopArea(s, *s.GetLoop(id));
  return a;
}

}  // namespace

TEST(ModelerPlaneSection, RectangleEitherWay) {
  for (const bool clockwise : {false, true}) {
    Fixture f;
    std::vector<std::pair<double, double>> xy{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    if (clockwise) std::reverse(xy.begin(), xy.end());
    const int id = f.Build(f.Polygon(xy));
    ASSERT_EQ(id, 1) << f.LastError();
    const Section& s = *f.doc.GetSection(id);
    EXPECT_EQ(s.name, "Section-1");
    EXPECT_EQ(s.color_rgb[2], 3);
    EXPECT_EQ(s.vertices.size(), 4u);
    EXPECT_EQ(s.edges.size(), 4u);
    ASSERT_EQ(s.loops.size(), 1u);
    EXPECT_EQ(s.loops.begin()->second->kind, 1);
    EXPECT_NEAR(LoopArea(s, *s.loops.begin()->second), 8.0, 1e-12);
    ASSERT_EQ(s.domains.size(), 1u);
    EXPECT_TRUE(s.domains.begin()->second->active);
    ASSERT_EQ(s.facets.size(), 2u);
    for (const auto& fc : s.facets) EXPECT_EQ(fc.second->domain_id, s.domains.begin()->first);
    ExpectCover(s, 8.0);
    for (const auto& c : f.doc.curves) EXPECT_EQ(c.second->mark, 0);
    EXPECT_EQ(s.curve_ids.size(), 4u);
  }
}

TEST(ModelerPlaneSection, SquareFacetsFollowTheFront) {
  Fixture f;
  const int id = f.Build(f.Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  ASSERT_EQ(id, 1);
  const Section& s = *f.doc.GetSection(id);
  ASSERT_EQ(s.facets.size(), 2u);
  std::vector<std::vector<int>> got;
  for (const auto& fc : s.facets) got.push_back({fc.second->vertex_ids[0], fc.second->vertex_ids[1], fc.second->vertex_ids[2]});
  EXPECT_EQ(got, (std::vector<std::vector<int>>{{1, 2, 3}, {3, 4, 1}}));
}

TEST(ModelerPlaneSection, CrossLineGivesTwoAreaDomains) {
  Fixture f;
  const auto ids = f.Polygon({{0, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 2}, {0, 2}});
  std::vector<int> all = ids;
  all.push_back(AddCurve(f.doc, {f.doc.GetCurve(ids[1])->point_ids[0], f.doc.GetCurve(ids[4])->point_ids[0]})->id);
  const int id = f.Build(all);
  ASSERT_GT(id, 0) << f.LastError();
  const Section& s = *f.doc.GetSection(id);
  ASSERT_EQ(s.domains.size(), 2u);
  for (const auto& d : s.domains) {
    EXPECT_TRUE(d.second->active);
    EXPECT_NEAR(DomainArea(s, *d.second), 4.0, 1e-12);
  }
  // The inner edge and its reversed twin name each other.
  int twins = 0;
  for (const auto& e : s.edges)
    if (e.second->reverse_edge_id) {
      ++twins;
      EXPECT_EQ(s.GetEdge(e.second->reverse_edge_id)->reverse_edge_id, e.first);
    }
  EXPECT_EQ(twins, 2);
  ExpectCover(s, 8.0);
  std::map<int, int> perDomain;
  for (const auto& fc : s.facets) ++perDomain[fc.second->domain_id];
  EXPECT_EQ(perDomain.size(), 2u);
}

TEST(ModelerPlaneSection, InnerClosedCurveIsAHole) {
  Fixture f;
  std::vector<int> all = f.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  std::vector<int> inner;
  for (const auto& p : std::vector<std::pair<double, double>>{{3, 3}, {7, 3}, {7, 7}, {3, 7}})
    inner.push_back(AddPoint(f.doc, p.first, p.second)->id);
  inner.push_back(inner.front());
  all.push_back(AddCurve(f.doc, inner)->id);
  const int id = f.Build(all);
  ASSERT_GT(id, 0) << f.LastError();
  const Section& s = *f.doc.GetSection(id);
  ASSERT_EQ(s.domains.size(), 2u);
  int holes = 0;
  for (const auto& d : s.domains) {
    const double a = DomainArea(s, *d.second);
    if (d.second->active) {
      EXPECT_NEAR(a, 84.0, 1e-9);
    } else {
      ++holes;
      EXPECT_NEAR(a, 16.0, 1e-9);
    }
  }
  EXPECT_EQ(holes, 1);
  ExpectCover(s, 100.0);
}

TEST(ModelerPlaneSection, TwoIslandsTakeTwoCalls) {
  Fixture f;
  std::vector<int> all = f.Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const auto far = f.Polygon({{5, 0}, {7, 0}, {7, 1}, {5, 1}});
  all.insert(all.end(), far.begin(), far.end());
  const int first = f.Build(all);
  ASSERT_EQ(first, 1) << f.LastError();
  const std::vector<int> kept = f.doc.GetSection(first)->curve_ids;
  std::vector<int> rest;
  for (const int c : all)
    if (std::find(kept.begin(), kept.end(), c) == kept.end()) rest.push_back(c);
  ASSERT_EQ(kept.size(), 4u);
  ASSERT_EQ(rest.size(), 4u);
  const int second = f.Build(rest);
  ASSERT_EQ(second, 2) << f.LastError();
  double areas = 0.0;
  for (const int id : {first, second}) {
    const Section& s = *f.doc.GetSection(id);
    double a = 0.0;
    for (const auto& d : s.domains) a += DomainArea(s, *d.second);
    areas += a;
  }
  EXPECT_NEAR(areas, 3.0, 1e-12);
}

TEST(ModelerPlaneSection, Refusals) {
  const std::string cannot = "Cannot generate a new plane section.\n\n";
  {  // a curve ending in the middle of another's segment
    Fixture f;
    auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const int mid = AddPoint(f.doc, 1, 0)->id;
    const int top = f.doc.GetCurve(ids[2])->point_ids[1];
    ids.push_back(AddCurve(f.doc, {top, mid})->id);
    EXPECT_EQ(f.Build(ids), 0);
    EXPECT_EQ(f.LastError(), cannot + "Curves [1] and [5] overlap or cross each other.");
    EXPECT_TRUE(f.doc.sections.empty());
  }
  {  // two segments crossing away from their ends (mended: used to build crossing edges)
    Fixture f;
    auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const int a = AddPoint(f.doc, 1, -1)->id, b = AddPoint(f.doc, 1, 3)->id;
    const int c = AddPoint(f.doc, 3, 1)->id;
    ids.push_back(AddCurve(f.doc, {a, b, c, a})->id);
    EXPECT_EQ(f.Build(ids), 0);
    EXPECT_EQ(f.LastError(), cannot + "Curves [1] and [5] overlap or cross each other.");
  }
  {  // coincide
    Fixture f;
    auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const auto& p = f.doc.GetCurve(ids[0])->point_ids;
    ids.push_back(AddCurve(f.doc, {p[1], p[0]})->id);
    EXPECT_EQ(f.Build(ids), 0);
    EXPECT_EQ(f.LastError(), cannot + "Curves [1] and [5] coincide.");
  }
  {  // a dangling end
    Fixture f;
    auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const int p = AddPoint(f.doc, 5, 5)->id;
    const int q = AddPoint(f.doc, 6, 5)->id;
    ids.push_back(AddCurve(f.doc, {p, q})->id);
    EXPECT_EQ(f.Build(ids), 0);
    EXPECT_EQ(f.LastError(), cannot + "Curve [5] is not connected with other curve(s) at point [5].");
  }
  {  // a single open curve
    Fixture f;
    const int p = AddPoint(f.doc, 0, 0)->id, q = AddPoint(f.doc, 1, 1)->id, r = AddPoint(f.doc, 2, 0)->id;
    EXPECT_EQ(f.Build({AddCurve(f.doc, {p, q, r})->id}), 0);
    EXPECT_EQ(f.LastError(),
              "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves correctly and then try "
              "again.");
    EXPECT_TRUE(f.doc.sections.empty());
  }
  {  // points on one line (mended: divided by a zero height)
    Fixture f;
    const int p = AddPoint(f.doc, 0, 0)->id, q = AddPoint(f.doc, 1, 0)->id, r = AddPoint(f.doc, 2, 0)->id;
    EXPECT_EQ(f.Build({AddCurve(f.doc, {p, q, r, p})->id}), 0);
    EXPECT_NE(f.LastError().find("Connect all curves correctly"), std::string::npos);
  }
  {  // a curve owned by a section
    Fixture f;
    auto ids = f.Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    ASSERT_EQ(f.Build(ids), 1);
    f.doc.GetCurve(ids[0])->section_id = 1;
    EXPECT_EQ(f.Build(ids), 0);
    EXPECT_EQ(f.LastError(),
              "Curve [1] cannot be used to generate a new section.\n\nA curve can belong to only one section.\n\nIt "
              "already belongs to the section [Section-1].");
  }
  {  // a missing curve
    Fixture f;
    EXPECT_EQ(f.Build({42}), 0);
    ASSERT_FALSE(f.handler.calls().empty());
    EXPECT_EQ(f.handler.calls().back().hook, "InvalidCurveId");
    EXPECT_EQ(f.handler.calls().back().id, 42);
  }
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

TEST(ModelerPlaneSection, NearPointsShareAVertex) {
  // c and c2 lie 1e-7 apart (after normalisation too): one vertex.
  Fixture f(1e-9);
  const int a = AddPoint(f.doc, 0, 0)->id, b = AddPoint(f.doc, 1, 0)->id, c = AddPoint(f.doc, 1, 1)->id;
  const int c2 = AddPoint(f.doc, 1 + 1e-7, 1)->id, d = AddPoint(f.doc, 0, 1)->id;
  const int id = f.Build({AddCurve(f.doc, {a, b, c, c2, d, a})->id});
  ASSERT_GT(id, 0) << f.LastError();
  EXPECT_EQ(f.doc.GetSection(id)->vertices.size(), 4u);
}

TEST(ModelerPlaneSection, MissingEdgeIsSectionDataError) {
  Fixture f;
  Section s;
  s.id = 7;
  s.name = "S";
  auto* loop = new Section::Loop;
  loop->id = 1;
  loop->edge_ids = {99};
  s.loops[1] = loop;
  EXPECT_EQ(f.doc.BuildSectionFacets(&s), 0);
  ASSERT_EQ(f.handler.calls().size(), 1u);
  EXPECT_EQ(f.handler.calls()[0].hook, "SectionDataError");
  EXPECT_EQ(f.handler.calls()[0].id, 7);
  EXPECT_TRUE(s.facets.empty());
}

TEST(ModelerPlaneSection, FacetsCoverGeneratedPolygons) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> radius(0.5, 1.0);
  for (const int n : {10, 37, 120, 300}) {
    for (const bool collinear : {false, true}) {
      for (const bool hole : {false, true}) {
        Fixture f(1e-9);
        std::vector<std::pair<double, double>> xy;
        for (int i = 0; i < n; ++i) {
          const double t = 2.0 * M_PI * i / n;
          const double r = collinear ? 1.0 : radius(rng);
          xy.emplace_back(3.0 * r * std::cos(t), 2.0 * r * std::sin(t));
        }
        if (collinear) {  // a square with runs of collinear vertices on its sides
          xy.clear();
          const int m = n / 4;
          for (int i = 0; i < m; ++i) xy.emplace_back(-1.0 + 2.0 * i / m, -1.0);
          for (int i = 0; i < m; ++i) xy.emplace_back(1.0, -1.0 + 2.0 * i / m);
          for (int i = 0; i < m; ++i) xy.emplace_back(1.0 - 2.0 * i / m, 1.0);
          for (int i = 0; i < m; ++i) xy.emplace_back(-1.0, 1.0 - 2.0 * i / m);
        }
        std::vector<int> ids = f.Polygon(xy);
        double area = Shoelace(xy);
        double holeArea = 0.0;
        if (hole) {
          std::vector<int> pts;
          std::vector<std::pair<double, double>> in;
          for (int i = 0; i < 7; ++i) {
            const double t = 2.0 * M_PI * i / 7;
            in.emplace_back(0.2 * std::cos(t), 0.2 * std::sin(t));
            pts.push_back(AddPoint(f.doc, in.back().first, in.back().second)->id);
          }
          pts.push_back(pts.front());
          ids.push_back(AddCurve(f.doc, pts)->id);
          holeArea = Shoelace(in);
        }
        const int id = f.Build(ids);
        ASSERT_GT(id, 0) << n << " " << collinear << " " << hole << ": " << f.LastError();
        const Section& s = *f.doc.GetSection(id);
        ExpectCover(s, area);
        double areaDomains = 0.0;
        for (const auto& d : s.domains)
          if (d.second->active) areaDomains += DomainArea(s, *d.second);
        EXPECT_NEAR(areaDomains, area - holeArea, 1e-9 * area);
      }
    }
  }
}
