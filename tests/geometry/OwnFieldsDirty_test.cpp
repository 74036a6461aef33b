// Segment records called with their own end points as arguments: the result is the one the
// same call gives with copies of those points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zyrbase/geometry/GLine3D.h"
#include "zyrbase/geometry/UserDefType.h"

namespace {

T_POINT3D P(double x, double y, double z) { return T_POINT3D(x, y, z); }

void expectSameRecord(const T_LINE_G& got, const T_LINE_G& want) {
  for (const auto& pair : {std::make_pair(&got.p1, &want.p1), std::make_pair(&got.p2, &want.p2),
                           std::make_pair(&got.pc, &want.pc), std::make_pair(&got.vecNormal, &want.vecNormal)}) {
    EXPECT_EQ(pair.first->x, pair.second->x);
    EXPECT_EQ(pair.first->y, pair.second->y);
    EXPECT_EQ(pair.first->z, pair.second->z);
  }
  EXPECT_EQ(got.bArc, want.bArc);
  EXPECT_EQ(got.dRadius, want.dRadius);
  EXPECT_EQ(got.dBetaAng, want.dBetaAng);
}

struct MoveCase {
  std::string name;
  T_LINE_G line;
  // Which fields of the record are handed in as the new start and end: 1 for p1, 2 for p2.
  int start, end;
};

std::vector<MoveCase> moveCases() {
  T_LINE_G straight;
  straight.Set(P(1, 2, 3), P(11, 2, 3));
  T_LINE_G arc;
  arc.Set(P(0, 0, 0), P(10, 0, 0), 1, 2.0, 0.0);
  return {{"StraightEndsSwapped", straight, 2, 1}, {"StraightEndAsBoth", straight, 2, 2},
          {"StraightStartKept", straight, 1, 2},   {"ArcEndsSwapped", arc, 2, 1}};
}

TEST(OwnFieldsDirty, MoveToTakesItsOwnEnds) {
  for (const MoveCase& c : moveCases()) {
    SCOPED_TRACE(c.name);
    const auto field = [](T_LINE_G& g, int which) -> T_POINT3D& { return which == 1 ? g.p1 : g.p2; };
    T_LINE_G fresh = c.line;
    const T_POINT3D start = field(fresh, c.start), end = field(fresh, c.end);
    const int want = fresh.MoveTo(start, end);

    T_LINE_G inPlace = c.line;
    EXPECT_EQ(inPlace.MoveTo(field(inPlace, c.start), field(inPlace, c.end)), want);
    expectSameRecord(inPlace, fresh);
  }
  // Swapping a straight segment's ends by hand-over of its own points runs it the other way.
  T_LINE_G g;
  g.Set(P(1, 2, 3), P(11, 2, 3));
  ASSERT_EQ(g.MoveTo(g.p2, g.p1), 1);
  EXPECT_EQ(g.p1.x, 11.0);
  EXPECT_EQ(g.p2.x, 1.0);
}

// The plain segments of the engine and of the plane, set from their own ends, as siblings.
TEST(OwnFieldsDirty, SegmentsSetFromTheirOwnEnds) {
  GLine3D l(GPoint3D(1, 2, 3), GPoint3D(4, 5, 6));
  l.Set(l.p2, l.p1);
  EXPECT_EQ(l.p1.x, 4.0);
  EXPECT_EQ(l.p2.x, 1.0);

  T_LINE2D_G m;
  m.Set(T_POINT2D(1, 2), T_POINT2D(4, 5));
  m.Set(m.p2, m.p1);
  EXPECT_EQ(m.p1.x, 4.0);
  EXPECT_EQ(m.p2.x, 1.0);
}

}  // namespace
