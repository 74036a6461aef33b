// Plane sections generated from nested closed outlines in one call: holes listed before their
// outline or drawn the same way round, several outlines with holes of their own, outlines inside
// holes. A domain touching an outer boundary belongs to the area and one enclosed is a hole, so
// the area is that of the outermost rings less the rings directly inside them; the areas are
// worked by hand from the rectangles and compared with the area domains' loops and facets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::Ring;

namespace {

Ring rect(double x0, double y0, double x1, double y1) { return zyrtest::rectangle(x0, y0, x1, y1); }

Ring reversed(Ring r) {
  std::reverse(r.begin(), r.end());
  return r;
}

struct Drawing {
  const char* name;
  std::vector<Ring> rings;  // in listing order
  double area;              // the area domains together
  int areaDomains;
  int islands;              // outer boundaries, 1 when no island question is asked
};

}  // namespace

TEST(ModellerNesting, NestedOutlinesGenerateTheirAreaInOneCall) {
  const Ring A = rect(0, 0, 10, 10), a = rect(2, 2, 8, 8);
  const Ring B = rect(20, 0, 30, 10), b = rect(22, 2, 28, 8);
  const Drawing drawings[] = {
      {"outline and hole", {A, a}, 64, 1, 1},
      {"hole listed first", {a, A}, 64, 1, 1},
      {"two holes", {A, rect(1, 1, 4, 9), rect(6, 1, 9, 9)}, 52, 1, 1},
      {"two outlines with a hole each", {A, a, B, b}, 128, 2, 2},
      {"two outlines, holes first and crossed over", {b, a, B, A}, 128, 2, 2},
      {"a hole in the second outline only", {A, B, b}, 164, 2, 2},
      // Enclosed domains are holes however deep they lie: an outline in a hole adds nothing.
      {"an outline in the hole", {A, a, rect(4, 4, 6, 6)}, 64, 1, 1},
      {"an outline with a hole in the hole", {rect(4, 4, 6, 6), A, rect(3, 3, 7, 7), a}, 64, 1, 1},
  };
  for (const Drawing& d : drawings) {
    for (const bool oneCurve : {false, true}) {
      for (const int winding : {0, 1, 2}) {  // as drawn, every ring reversed, every other ring reversed
        SCOPED_TRACE(::testing::Message() << d.name << (oneCurve ? ", closed curves" : ", lines") << ", winding "
                                          << winding);
        zyrtest::RecordingMessageHandler handler;
        Section_Modeler doc(0.001, handler);
        std::vector<int> ids;
        for (size_t k = 0; k < d.rings.size(); ++k) {
          const bool flip = winding == 1 || (winding == 2 && k % 2 == 1);
          const std::vector<int> ring = zyrtest::AddRingCurves(doc, flip ? reversed(d.rings[k]) : d.rings[k], oneCurve);
          ids.insert(ids.end(), ring.begin(), ring.end());
        }
        const int id = doc.GeneratePlaneSection(1, ids);
        ASSERT_NE(id, 0) << (handler.texts("Error").empty() ? "" : handler.texts("Error").back());
        EXPECT_EQ(handler.texts("Ask").size(), d.islands > 1 ? 1u : 0u);
        const Section& s = *doc.GetSection(id);
        double area = 0.0;
        int areaDomains = 0;
        for (const auto& dom : s.domains) {
          if (!dom.second->active) continue;
          ++areaDomains;
          area += zyrtest::DomainArea(s, *dom.second);
        }
        EXPECT_NEAR(area, d.area, 1e-9);
        EXPECT_EQ(areaDomains, d.areaDomains);
        EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
        // Every curve belongs to the section.
        EXPECT_EQ(s.curve_ids.size(), ids.size());
      }
    }
  }
}

namespace {

// The area domains of the section together (their loops' areas).
double areaOf(const Section& s) {
  double area = 0.0;
  for (const auto& dom : s.domains)
    if (dom.second->active) area += zyrtest::DomainArea(s, *dom.second);
  return area;
}

int generate(Section_Modeler& doc, const std::vector<Ring>& rings) {
  std::vector<int> ids;
  for (const Ring& r : rings) {
    const std::vector<int> ring = zyrtest::AddRingCurves(doc, r, false);
    ids.insert(ids.end(), ring.begin(), ring.end());
  }
  return doc.GeneratePlaneSection(1, ids);
}

enum Op { kUnite, kIntersect, kSubtract };

}  // namespace

TEST(ModellerNesting, BooleansOfASectionWithAnIslandInItsHole) {
  // The frame 0..10 less 2..8 united with an island in its hole: the island 4..6 (area 4), or
  // the frame 3.5..6.5 less 4.5..5.5 (area 8). The result is then combined with a square:
  // 3..7 inside the hole round the island, 1..5 across the frame and the island, or 4.8..5.2
  // inside the island's hole. Areas by hand from the rectangles.
  const Ring A = rect(0, 0, 10, 10), a = rect(2, 2, 8, 8);
  const std::vector<Ring> island = {rect(4, 4, 6, 6)};
  const std::vector<Ring> islandFrame = {rect(3.5, 3.5, 6.5, 6.5), rect(4.5, 4.5, 5.5, 5.5)};
  const Ring round = rect(3, 3, 7, 7), across = rect(1, 1, 5, 5), inner = rect(4.8, 4.8, 5.2, 5.2);
  const struct Case {
    const char* name;
    std::vector<Ring> island;
    Ring square;
    Op op;
    bool squareFirst;
    double area;  // 0: no common area, refused
  } cases[] = {
      {"round, intersection", island, round, kIntersect, false, 4},
      {"round, less the square", island, round, kSubtract, false, 64},
      {"round, square less", island, round, kSubtract, true, 12},
      {"round, union", island, round, kUnite, false, 80},
      {"across, intersection", island, across, kIntersect, false, 8},
      {"across, less the square", island, across, kSubtract, false, 60},
      {"across, square less", island, across, kSubtract, true, 8},
      {"across, union", island, across, kUnite, false, 76},
      {"frame island, round, intersection", islandFrame, round, kIntersect, false, 8},
      {"frame island, round, square less", islandFrame, round, kSubtract, true, 8},
      {"frame island, round, union", islandFrame, round, kUnite, true, 80},
      {"frame island, across, intersection", islandFrame, across, kIntersect, false, 7 + 2.25 - 0.25},
      {"frame island, inner, intersection", islandFrame, inner, kIntersect, false, 0},
      {"frame island, inner, union", islandFrame, inner, kUnite, false, 64 + 8 + 0.16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(0.001, handler);
    const int frame = generate(doc, {A, a});
    const int isl = generate(doc, c.island);
    ASSERT_TRUE(frame != 0 && isl != 0);
    ASSERT_TRUE(doc.UniteSections(frame, isl, false));
    ASSERT_NEAR(areaOf(*doc.GetSection(frame)), 64 + (c.island.size() == 1 ? 4 : 8), 1e-9);
    const int square = generate(doc, {c.square});
    ASSERT_NE(square, 0);
    const int first = c.squareFirst ? square : frame, second = c.squareFirst ? frame : square;
    const bool done = c.op == kUnite       ? doc.UniteSections(first, second, false)
                      : c.op == kIntersect ? doc.IntersectSections(first, second)
                                           : doc.SubtractSection(first, second);
    if (c.area == 0) {
      EXPECT_FALSE(done);
      continue;
    }
    ASSERT_TRUE(done) << (handler.texts("Error").empty() ? "" : handler.texts("Error").back());
    const Section& s = *doc.GetSection(first);
    EXPECT_NEAR(areaOf(s), c.area, 1e-9);
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
  }
}
