// The overlap checks of plane and line sections and of closed loops on long sides, against
// figures worked by hand: an end a few units off a side thousands long lies thousands of
// tolerances from it and is no point of it; an end within the tolerance of the side is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::AddRingCurves;
using zyrtest::DomainAreas;
using zyrtest::Pt;
using zyrtest::Ring;

namespace {

// A figure drawn in its own (u, v) placed at an origin after some quarter turns, which are
// exact, so that every placement is the same figure.
struct Frame {
  double ox, oy;
  int turns;
  Pt at(Pt p) const {
    for (int k = 0; k < turns; ++k) p = Pt{-p.y, p.x};
    return Pt{ox + p.x, oy + p.y};
  }
  Ring placed(const Ring& ring) const {
    Ring out;
    for (const Pt& p : ring) out.push_back(at(p));
    return out;
  }
};

std::vector<Frame> frames() {
  std::vector<Frame> out;
  for (const double far : {0.0, 1e6})
    for (int turns = 0; turns < 4; ++turns) out.push_back(Frame{0.7 * far, -1.9 * far, turns});
  return out;
}

struct Fixture {
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc{0.001, handler};
  int color[3] = {1, 2, 3};
  std::vector<std::string> Errors() const { return handler.texts("Error"); }
  int Line(Pt a, Pt b) { return AddCurve(doc, {AddPoint(doc, a.x, a.y)->id, AddPoint(doc, b.x, b.y)->id})->id; }
};

// The outline of a 10000 x 5000 plate with a slot 1000 wide cut from its top down to `v` above
// its bottom side, whose bottom corners then lie v off the middle of that side. Its area is
// 10000 * 5000 - 1000 * (5000 - v).
Ring slottedPlate(double v) {
  return {{0, 0}, {10000, 0}, {10000, 5000}, {5500, 5000}, {5500, v}, {4500, v}, {4500, 5000}, {0, 5000}};
}

// Offsets of the figures' ends from the long side: 3.5 and 3 are thousands of tolerances (0.001)
// off, 0.0005 within the tolerance.
constexpr double kSoundOffsets[] = {3.5, 3.0};
constexpr double kWithin = 0.0005;

}  // namespace

// A 10000 x 5000 rectangle (sides 1 to 4, the bottom first) and inside it a closed triangle
// with its apex v above the middle of the bottom side. Seen from an apex 3.5 above, the side's
// ends lie at 1 + cos = 9.8e-7 of opposite, within the 1e-6 of the cosine test, and the section
// was refused as overlapping. The apex within the tolerance of the side still is.
TEST(ModellerOverlapFuzzFound, AnInnerCurveAFewUnitsOffALongSideIsNoOverlap) {
  for (const Frame& frame : frames()) {
    for (const double v : {kSoundOffsets[0], kSoundOffsets[1], kWithin}) {
      SCOPED_TRACE(::testing::Message() << "origin " << frame.ox << " turns " << frame.turns << " offset " << v);
      Fixture f;
      std::vector<int> ids =
          AddRingCurves(f.doc, frame.placed({{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}}), false);
      ids.push_back(AddRingCurves(f.doc, frame.placed({{5000, v}, {6000, 1000}, {4000, 1000}}), true)[0]);
      const int id = f.doc.BuildPlaneSection("", ids, false, 0.0, f.color);
      if (v == kWithin) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(f.Errors(), std::vector<std::string>{"Cannot generate a new plane section.\n\nCurves [1] and [5] "
                                                       "overlap or cross each other."});
        continue;
      }
      ASSERT_GT(id, 0) << (f.Errors().empty() ? "" : f.Errors().back());
      // The plate less the triangle, and the triangle: 2000 * (1000 - v) / 2.
      const double triangle = 1000.0 * (1000.0 - v);
      std::vector<double> areas = DomainAreas(*f.doc.GetSection(id));
      std::sort(areas.begin(), areas.end());
      ASSERT_EQ(areas.size(), 2u);
      EXPECT_NEAR(areas[0], triangle, 1e-6);
      EXPECT_NEAR(areas[1], 5e7 - triangle, 1e-3);
    }
  }
}

// The slotted plate as one closed curve: the slot's corners v off the bottom side were taken
// for points of it, and the outline was refused as overlapping itself.
TEST(ModellerOverlapFuzzFound, ASlotAFewUnitsAboveALongSideIsNoOverlapOfTheOutline) {
  for (const Frame& frame : frames()) {
    for (const double v : {kSoundOffsets[0], kSoundOffsets[1], kWithin}) {
      SCOPED_TRACE(::testing::Message() << "origin " << frame.ox << " turns " << frame.turns << " offset " << v);
      Fixture f;
      std::vector<int> ids = AddRingCurves(f.doc, frame.placed(slottedPlate(v)), true);
      const int id = f.doc.BuildPlaneSection("", ids, false, 0.0, f.color);
      if (v == kWithin) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(f.Errors(), std::vector<std::string>{"Cannot generate a new plane section.\n\nCurves [1] and [1] "
                                                       "overlap or cross each other."});
        continue;
      }
      ASSERT_GT(id, 0) << (f.Errors().empty() ? "" : f.Errors().back());
      const std::vector<double> areas = DomainAreas(*f.doc.GetSection(id));
      ASSERT_EQ(areas.size(), 1u);
      EXPECT_NEAR(areas[0], 5e7 - 1000.0 * (5000.0 - v), 1e-3);
    }
  }
}

// A closed loop (which must be convex) of a trapezoid 10000 long at the bottom and 1000 at the
// top, v high, one line curve a side: the top side (curve 3) had both its ends taken for points
// of the bottom side (curve 1), 1 + cos = 7.3e-7 at 3 high, and the loop was refused as
// overlapping.
TEST(ModellerOverlapFuzzFound, AThinTrapezoidOverALongSideMakesAClosedLoop) {
  for (const Frame& frame : frames()) {
    for (const double v : {kSoundOffsets[1], kWithin}) {
      SCOPED_TRACE(::testing::Message() << "origin " << frame.ox << " turns " << frame.turns << " offset " << v);
      Fixture f;
      const std::vector<int> ids =
          AddRingCurves(f.doc, frame.placed({{0, 0}, {10000, 0}, {5500, v}, {4500, v}}), false);
      const bool registered = f.doc.RegisterClosedLoop(ids);
      if (v == kWithin) {
        EXPECT_FALSE(registered);
        EXPECT_EQ(f.Errors(), std::vector<std::string>{"Cannot register a new closed loop.\n\nCurves [1] and [3] "
                                                       "overlap."});
        EXPECT_TRUE(f.doc.closed_loops.empty());
        continue;
      }
      EXPECT_TRUE(registered) << (f.Errors().empty() ? "" : f.Errors().back());
      EXPECT_EQ(f.doc.closed_loops.size(), 1u);
    }
  }
}

// Two plates of a line section 1e4 and 1e3 long, v apart, the shorter over the middle of the
// longer: seen from its ends the longer's ends lie within 1e-6 of opposite on the cosine (7.3e-7
// at 3 apart), and two plates 3000 tolerances apart were refused as overlapping.
TEST(ModellerOverlapFuzzFound, ParallelPlatesAFewUnitsApartMakeALineSection) {
  for (const Frame& frame : frames()) {
    for (const double v : {kSoundOffsets[1], kWithin}) {
      SCOPED_TRACE(::testing::Message() << "origin " << frame.ox << " turns " << frame.turns << " offset " << v);
      Fixture f;
      const std::vector<int> ids = {f.Line(frame.at({0, 0}), frame.at({10000, 0})),
                                    f.Line(frame.at({4500, v}), frame.at({5500, v}))};
      const int id = f.doc.BuildLineSection("Plates", ids, false, 0.0, f.color, "");
      if (v == kWithin) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(f.Errors(),
                  std::vector<std::string>{"Cannot generate a new line section.\n\nCurves [1] and [2] overlap."});
        continue;
      }
      EXPECT_GT(id, 0) << (f.Errors().empty() ? "" : f.Errors().back());
    }
  }
}
