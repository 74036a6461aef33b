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
