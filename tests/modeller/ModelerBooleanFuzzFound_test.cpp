// Section Booleans where a vertex of one outline lies a few tolerances beside a side of the other,
// just past where its own side crosses that side, or where a side of one passes a few tolerances
// beyond a corner of the other: the areas worked by hand and by the scan-beam clipper, at scales
// from 1e-3 to 1e6 with the tolerance scaled alike.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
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

// With `firstOneCurve`, a's ring is drawn as one closed curve; with `roundTrip`, the operation
// runs through the undo and redo round trip, whose outcome goes there.
Operated operate(const Ring& a, const Ring& b, int op, double tolerance, bool firstOneCurve = false,
                 ::testing::AssertionResult* roundTrip = nullptr) {
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(tolerance, handler);
  const int color[3] = {0, 0, 0};
  const int first = doc.GenerateSection("A", 1, zyrtest::AddRingCurves(doc, a, firstOneCurve), false, 0.0, color, "");
  const int second = doc.GenerateSection("B", 1, zyrtest::AddRingCurves(doc, b, false), false, 0.0, color, "");
  Operated out;
  if (!first || !second) return out;
  const int result = op == 3 ? second : first;
  const auto run = [&]() {
    return op == 0   ? doc.UniteSections(first, second, false)
           : op == 1 ? doc.IntersectSections(first, second)
           : op == 2 ? doc.SubtractSection(first, second)
                     : doc.SubtractSection(second, first);
  };
  if (roundTrip) {
    *roundTrip = zyrtest::UndoRedoRoundTrip(doc, run);
    out.done = bool(*roundTrip);
  } else {
    out.done = run();
  }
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

// A side of one outline passing 0.004 beyond a corner of the other, a closed curve, at the
// tolerance 0.001: the curve (0, 0), (10000, 0), (10005, 10), (0, 10) and a quadrilateral whose side
// runs in the direction (-1, 1) through (10000.004, 0). That side passes the corner (10000, 0) 0.0028
// off and crosses the leaning side at (10000.001333, 0.002667), 0.003 up it; the line of the bottom
// it crosses 0.004 past its end, which the crossing's parameters let through on a side 1e4 long.
// The curve was cut 0.004 up the leaning side as well, 0.001 beyond the true crossing, and every
// operation was refused: the union and a - b as the tolerance too large for the piece between, the
// intersection and b - a as not connected. Worked by hand: the common part lies between the side,
// x = 10000.004 - y, and the leaning side, x = 10000 + y / 2, up to y = 5: its width 1.5 y - 0.004
// from y = 0.004 / 1.5 gives 18.73 + 0.004^2 / 3; the curve holds 100025, the quadrilateral 199.96.
// The same under quarter turns and far from the origin, where the shoelace sums of the areas lose
// about 1e-5.
TEST(ModelerBooleanFuzzFound, ASidePassingACornerOfAClosedCurveIsCutOnlyWhereItCrossesASide) {
  const double common = 18.73 + 0.004 * 0.004 / 3.0, curve = 100025.0, quadrilateral = 199.96;
  const double want[4] = {curve + quadrilateral - common, common, curve - common, quadrilateral - common};
  const Ring a0{{0, 0}, {10000, 0}, {10005, 10}, {0, 10}};
  const Ring b0{{10005.004, -5}, {10020, -5}, {10020, 5}, {9995.004, 5}};
  const zyrtest::Pt crossing{10000 + 0.004 / 3.0, 0.008 / 3.0};
  const zyrtest::Pt upTheSide{10000 + 0.002 / std::sqrt(1.25), 0.004 / std::sqrt(1.25)};
  struct Placing {
    int turns;
    double dx, dy, slack;
  };
  for (const Placing& at : {Placing{0, 0, 0, 1e-6}, Placing{1, 0, 0, 1e-6}, Placing{2, 1e5, -3e5, 1e-4},
                            Placing{3, -2e5, 1e5, 1e-4}}) {
    const auto place = [&](zyrtest::Pt p) {
      for (int k = 0; k < at.turns; ++k) p = {-p.y, p.x};
      return zyrtest::Pt{p.x + at.dx, p.y + at.dy};
    };
    Ring a, b;
    for (const zyrtest::Pt& p : a0) a.push_back(place(p));
    for (const zyrtest::Pt& p : b0) b.push_back(place(p));
    const zyrtest::Pt x = place(crossing), beside = place(upTheSide);
    for (int op = 0; op < 4; ++op) {
      SCOPED_TRACE(::testing::Message() << "turns " << at.turns << " shift " << at.dx << " operation " << op);
      ::testing::AssertionResult roundTrip = ::testing::AssertionFailure();
      const Operated o = operate(a, b, op, 1e-3, true, &roundTrip);
      ASSERT_TRUE(roundTrip);
      EXPECT_NEAR(o.area, want[op], at.slack);
      EXPECT_TRUE(hasVertexNear(o, x.x, x.y, 1e-6));
      EXPECT_FALSE(hasVertexNear(o, beside.x, beside.y, 5e-4));
    }
  }
}
