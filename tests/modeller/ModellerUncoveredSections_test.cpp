// Section paths no other test takes: plane sections far beyond the facet search's index, and
// pockets that touch the outline at one point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddRingCurves;
using zyrtest::Ring;

namespace {

Ring scaled(const Ring& r, double s) {
  Ring out;
  for (const auto& p : r) out.push_back({p.x * s, p.y * s});
  return out;
}

}  // namespace

TEST(ModellerUncoveredSections, HugeCoordinatesFacetTheSameArea) {
  // An L of area 3 * 5 - 2 * 3 = 9 round a unit square, drawn at scales whose coordinates pass
  // 1e100, where the facets are searched without their tree: two domains, the L less the
  // square (8 s^2) and the square (s^2), whose facets cover 9 s^2 once.
  const Ring outline = {{0, 0}, {3, 0}, {3, 2}, {1, 2}, {1, 5}, {0, 5}};
  const Ring hole = {{1.5, 0.5}, {2.5, 0.5}, {2.5, 1.5}, {1.5, 1.5}};
  for (const double s : {1.0, 1e99, 1e101, 1e120, 1e150}) {
    SCOPED_TRACE(s);
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    std::vector<int> ids = AddRingCurves(doc, scaled(outline, s), false);
    const std::vector<int> inner = AddRingCurves(doc, scaled(hole, s), false);
    ids.insert(ids.end(), inner.begin(), inner.end());
    const int colour[3] = {0, 0, 0};
    const int id = doc.GenerateSection("L", 1, ids, false, 0.0, colour, "");
    ASSERT_NE(id, 0) << (rec.texts("Error").empty() ? "" : rec.texts("Error")[0]);
    const Section& sec = *doc.GetSection(id);
    EXPECT_TRUE(zyrtest::FacetsCover(sec, 9.0 * s * s));
    EXPECT_TRUE(zyrtest::FacetsFillDomains(sec));
    // A polygon of V vertices with H holes falls into V + 2H - 2 triangles: 10 and 2.
    EXPECT_EQ(sec.facets.size(), 12u);
    std::vector<double> areas = zyrtest::DomainAreas(sec);
    ASSERT_EQ(areas.size(), 2u);
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], s * s, 1e-12 * s * s);
    EXPECT_NEAR(areas[1], 8.0 * s * s, 1e-12 * s * s);
  }
}

TEST(ModellerUncoveredSections, HugeCoordinatesFacetStarsAndCombs) {
  // Rings with many re-entrant corners and a many-sided ring, as far out as above and at
  // scale 1: each becomes one domain of V - 2 facets that cover its shoelace area once.
  Ring star, comb, polygon;
  for (int k = 0; k < 34; ++k) {
    const double r = k % 2 ? 0.35 : 1.0, a = k * M_PI / 17.0;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  comb = {{0, 0}, {17, 0}, {17, 3}};
  for (int t = 8; t >= 1; --t) {
    comb.push_back({2.0 * t, 3});
    comb.push_back({2.0 * t, 1});
    comb.push_back({2.0 * t - 1, 1});
    comb.push_back({2.0 * t - 1, 3});
  }
  comb.push_back({0, 3});
  for (int k = 0; k < 97; ++k) polygon.push_back({std::cos(2 * M_PI * k / 97), std::sin(2 * M_PI * k / 97)});
  for (const Ring* ring : {&star, &comb, &polygon}) {
    double twice = 0.0;
    for (size_t k = 0; k < ring->size(); ++k) {
      const auto& a = (*ring)[k];
      const auto& b = (*ring)[(k + 1) % ring->size()];
      twice += a.x * b.y - b.x * a.y;
    }
    for (const double s : {1.0, 1e101, 1e150}) {
      SCOPED_TRACE(testing::Message() << ring->size() << " vertices at " << s);
      zyrtest::RecordingMessageHandler rec;
      Section_Modeler doc(0.001, rec);
      const int colour[3] = {0, 0, 0};
      const int id = doc.GenerateSection("R", 1, AddRingCurves(doc, scaled(*ring, s), false), false, 0.0, colour, "");
      ASSERT_NE(id, 0) << (rec.texts("Error").empty() ? "" : rec.texts("Error")[0]);
      const Section& sec = *doc.GetSection(id);
      EXPECT_EQ(sec.domains.size(), 1u);
      EXPECT_EQ(sec.facets.size(), ring->size() - 2);
      EXPECT_TRUE(zyrtest::FacetsCover(sec, 0.5 * twice * s * s));
    }
  }
}

TEST(ModellerUncoveredSections, PocketTouchingTheOutlineAtOnePoint) {
  // A 10 x 10 square drawn side by side, and a triangle inside it that touches the outline at
  // one of its points: a corner of the square or a point that splits a side. Two domains, the
  // square less the triangle and the triangle, their facets covering 100 once. A triangle
  // outside that touches a corner is a second domain beside the square, in one island.
  struct Case {
    const char* name;
    Ring outline;
    Ring pocket;
    bool outside = false;
  } const cases[] = {
      {"outside at a corner", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 10}, {13, 11}, {11, 13}}, true},
      {"at a corner", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {4, 1}, {1, 4}}},
      {"at the far corner", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 10}, {6, 9}, {9, 6}}},
      {"on the bottom", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 0}, {7, 3}, {3, 3}}},
      {"on the right", {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}}, {{10, 5}, {7, 7}, {7, 3}}},
      {"on the top", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}}, {{5, 10}, {3, 7}, {7, 7}}},
      {"on the left", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, {{0, 5}, {3, 3}, {3, 7}}},
  };
  for (const Case& c : cases) {
    for (const bool pocketFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (pocketFirst ? ", pocket drawn first" : ""));
      zyrtest::RecordingMessageHandler rec;
      Section_Modeler doc(0.001, rec);
      std::vector<int> first = AddRingCurves(doc, pocketFirst ? c.pocket : c.outline, false);
      const std::vector<int> second = AddRingCurves(doc, pocketFirst ? c.outline : c.pocket, false);
      first.insert(first.end(), second.begin(), second.end());
      const int colour[3] = {0, 0, 0};
      const int id = doc.GenerateSection("P", 1, first, false, 0.0, colour, "");
      ASSERT_NE(id, 0) << (rec.calls().empty() ? "" : rec.calls().back().text);
      const Section& sec = *doc.GetSection(id);
      double pocket = 0.0;
      for (size_t k = 0; k < c.pocket.size(); ++k) {
        const auto& a = c.pocket[k];
        const auto& b = c.pocket[(k + 1) % c.pocket.size()];
        pocket += 0.5 * (a.x * b.y - b.x * a.y);
      }
      pocket = std::fabs(pocket);
      EXPECT_TRUE(zyrtest::FacetsCover(sec, c.outside ? 100.0 + pocket : 100.0));
      EXPECT_TRUE(zyrtest::FacetsFillDomains(sec));
      std::vector<double> areas = zyrtest::DomainAreas(sec);
      std::sort(areas.begin(), areas.end());
      ASSERT_EQ(areas.size(), 2u);
      EXPECT_NEAR(areas[0], pocket, 1e-9);
      EXPECT_NEAR(areas[1], c.outside ? 100.0 : 100.0 - pocket, 1e-9);
      EXPECT_TRUE(rec.texts("Ask").empty());
    }
  }
}
