// Section Booleans whose operands are results of earlier ones: the cut points a first operation
// leaves on a side, met again by a later one. Areas worked by hand, and the scan-beam clipper on
// the same outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::Ring;

namespace {

struct Chain {
  explicit Chain(double tolerance) : doc(tolerance, handler) {}
  int Section(const Ring& ring, const std::string& name) {
    const int color[3] = {0, 0, 0};
    return doc.GenerateSection(name, 1, zyrtest::AddRingCurves(doc, ring, false), false, 0.0, color, "");
  }
  double Area(int id) const {
    const ::Section& s = *doc.GetSection(id);
    double a = 0.0;
    for (const auto& d : s.domains)
      if (d.second->active) a += zyrtest::DomainArea(s, *d.second);
    return a;
  }
  std::string LastError() const {
    const auto t = handler.texts("Error");
    return t.empty() ? std::string() : t.back();
  }
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc;
};

// The points (x, y) of the frame with origin o and x axis at angle a, times the length.
Ring placed(const Ring& local, double ox, double oy, double a, double length) {
  Ring out;
  for (const zyrtest::Pt& p : local)
    out.push_back({ox + length * (p.x * std::cos(a) - p.y * std::sin(a)),
                   oy + length * (p.x * std::sin(a) + p.y * std::cos(a))});
  return out;
}

}  // namespace

// Two triangles on one base from (0, 0) to (1, 0), apexes (0.3, -0.6) and (0.7, -0.5), and a
// square of side 0.2 across the middle of the base, turned and scaled so that the base runs some
// 1e5 long at a slant. The first triangle united with the square has the base cut where the
// square's sides cross it, at points a rounding off the base's line; united then with the second
// triangle, whose side is that whole base, the cut pieces run along that side at a sine of about
// 1e-15, and with sides thousands long the cross product (1.5e-6) passed the crossing's zero
// test. The crossing solved from rounding errors cut a piece anywhere along it, the piece matched
// none of the other's and the union was refused as not connected (about one turn in six at 1e5,
// one in four at 1e6). Such pieces are now parallel, and every union is done.
// By hand: the triangles overlap in the triangle under the base with apex where the first's
// right side meets the second's left side, at depth 30/77, so the union is 0.3 + 0.25 - 15/77
// plus the square's half above the base (its lower half lies in the first triangle).
TEST(ModelerBooleanChain, ASideCutByAnEarlierUnionRunsAlongTheOthersSideAtLargeScales) {
  const Ring first{{1, 0}, {0, 0}, {0.3, -0.6}}, second{{1, 0}, {0, 0}, {0.7, -0.5}};
  const Ring square{{0.4, -0.1}, {0.6, -0.1}, {0.6, 0.1}, {0.4, 0.1}};
  const double byHand = 0.3 + 0.25 - 15.0 / 77.0 + 0.02;
  for (const double length : {1.3e5, 1.1e6}) {
    for (int turn = 0; turn < 24; ++turn) {
      SCOPED_TRACE(::testing::Message() << "length " << length << " turn " << turn);
      const double a = 0.1 + 2 * M_PI * turn / 24, ox = 0.7 * length, oy = 1.9 * length;
      Chain c(1e-8 * length);
      const int t1 = c.Section(placed(first, ox, oy, a, length), "T1");
      const int t2 = c.Section(placed(second, ox, oy, a, length), "T2");
      const int sq = c.Section(placed(square, ox, oy, a, length), "Q");
      ASSERT_TRUE(t1 && t2 && sq);
      ASSERT_TRUE(c.doc.UniteSections(t1, sq, false)) << c.LastError();
      ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(c.doc, [&] { return c.doc.UniteSections(t1, t2, false); }))
          << c.LastError();
      EXPECT_NEAR(c.Area(t1), byHand * length * length, 1e-9 * length * length);
      EXPECT_TRUE(zyrtest::FacetsFillDomains(*c.doc.GetSection(t1)));
    }
  }
}
