// Section Booleans where a vertex of one outline lies a few tolerances beside a side of the other,
// just past where its own side crosses that side: the areas worked by hand and by the scan-beam
// clipper, at scales from 1e-3 to 1e6 with the tolerance scaled alike.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/RecordingMessageHandler.h"
#include "tests/support/ScanBeamClip.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::Ring;

namespace {

// Two fresh sections of the rings in a modeller of the given tolerance, then operation `op`: the
// union, the intersection, a - b or b - a.
struct Operated {
  bool done = false;
  double area = 0.0;
  std::vector<zyrtest::Pt> vertices;  // of the result's area domains' facets
};

Operated operate(const Ring& a, const Ring& b, int op, double tolerance) {
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(tolerance, handler);
  const int color[3] = {0, 0, 0};
  const int first = doc.GenerateSection("A", 1, zyrtest::AddRingCurves(doc, a, false), false, 0.0, color, "");
  const int second = doc.GenerateSection("B", 1, zyrtest::AddRingCurves(doc, b, false), false, 0.0, color, "");
  Operated out;
  if (!first || !second) return out;
  const int result = op == 3 ? second : first;
  out.done = op == 0   ? doc.UniteSections(first, second, false)
             : op == 1 ? doc.IntersectSections(first, second)
             : op == 2 ? doc.SubtractSection(first, second)
                       : doc.SubtractSection(second, first);
  if (!out.done) return out;
  const Section& s = *doc.GetSection(result);
  for (const auto& d : s.domains)
    if (d.second->active) out.area += zyrtest::DomainArea(s, *d.second);
  for (const auto& v : s.vertices) out.vertices.push_back({v.second->x, v.second->y});
  return out;
}

bool hasVertexNear(const Operated& o, double x, double y, double reach) {
  for (const zyrtest::Pt& p : o.vertices)
    if (std::hypot(p.x - x, p.y - y) < reach) return true;
  return false;
}

}  // namespace

// A rectangle 40 x 10 and an outline whose side crosses the rectangle's bottom at x = 10 and
// ends 0.0005 further on, 0.005 above it, in a vertex from which a side runs straight up; tolerance
// 0.001, all at scale s. The vertex passes the in-line test on the bottom, which is cut under it
// as well as at the crossing, 0.5 tolerance apart; the split kept the cut under the vertex, the
// crossing moved there, the piece to the vertex ran on in line with the side going up, and the
// rebuild joined them: at s = 1000 (tolerance 1) the rectangle less the outline came out
// 300,002,503.12 for 300,002,498.75, without the vertex. Worked by hand, over s squared: the common
// part is 20 x 5 less the strip 0.0005 wide and the triangle of 0.0005 by 0.005 beside the
// crossing, 99.99750125; the outline is 140.14750125 and the rectangle 400.
TEST(ModelerBooleanFuzzFound, AVertexBesideASideJustPastTheCrossingIsKept) {
  const double common = 99.99750125, outline = 140.14750125, rectangle = 400.0;
  const double want[4] = {rectangle + outline - common, common, rectangle - common, outline - common};
  for (const double s : {1e-3, 1.0, 1e3, 1e6}) {
    const Ring a = zyrtest::rectangle(0, 0, 40 * s, 10 * s);
    const Ring b{{9.9 * s, -1.0 * s}, {10.0005 * s, 0.005 * s}, {10.0005 * s, 5 * s},
                 {30 * s, 5 * s},     {30 * s, -2 * s},         {9.9 * s, -2 * s}};
    for (int op = 0; op < 4; ++op) {
      SCOPED_TRACE(::testing::Message() << "scale " << s << " operation " << op);
      const Operated o = operate(a, b, op, 1e-3 * s);
      ASSERT_TRUE(o.done);
      EXPECT_NEAR(o.area, want[op] * s * s, 1e-9 * want[op] * s * s);
      // The crossing stays where it is, and the vertex bounds the common part and the rectangle less
      // the outline.
      EXPECT_TRUE(hasVertexNear(o, 10 * s, 0, 1e-9 * s));
      if (op == 1 || op == 2) {
        EXPECT_TRUE(hasVertexNear(o, 10.0005 * s, 0.005 * s, 1e-9 * s));
      }
    }
  }
}

// The same figure at scale 1e4 with the vertex 2 to 10 tolerances above the bottom, 0.1 to 0.9
// tolerance past the crossing, and the side from it going straight up or leaning away: every
// operation gives the scan-beam clipper's area. (Nearer the bottom, the piece from the crossing to
// the vertex is too short to build and the rebuild moves the outline by up to the tolerance.)
TEST(ModelerBooleanFuzzFound, VerticesBesideASideJustPastTheCrossingAgreeWithTheClipper) {
  static const kpc_op kOps[4] = {kpc_op_union, kpc_op_intersection, kpc_op_difference, kpc_op_difference};
  const double s = 1e4, tolerance = 1e-3 * s;
  const Ring a = zyrtest::rectangle(0, 0, 40 * s, 10 * s);
  for (const double off : {2.0, 3.0, 10.0})
    for (const double along : {0.1, 0.9})
      for (const double lean : {0.0, 2.0}) {
        const double vx = 10 * s + along * tolerance, vy = off * tolerance;
        // The side into the vertex passes (10 s, 0) and starts 0.1 s beyond it.
        const double dx = 10 * s - vx, dy = -vy, t = 1 + 0.1 * s / std::hypot(dx, dy);
        const Ring b{{vx + t * dx, vy + t * dy}, {vx + t * dx, -2 * s},        {30 * s, -2 * s},
                     {30 * s, 5 * s},            {vx + lean * 0.5 * s, 5 * s}, {vx, vy}};
        const zyrtest::ClipPolygon pa{{a}, {}}, pb{{b}, {}};
        for (int op = 0; op < 4; ++op) {
          SCOPED_TRACE(::testing::Message() << "off " << off << " along " << along << " lean " << lean << " operation "
                                            << op);
          const double want =
              (op == 3 ? zyrtest::ScanBeamClip(kOps[op], pb, pa) : zyrtest::ScanBeamClip(kOps[op], pa, pb)).area;
          const Operated o = operate(a, b, op, tolerance);
          ASSERT_TRUE(o.done);
          EXPECT_NEAR(o.area, want, 1e-9 * 540 * s * s);
        }
      }
}
