// Geometry entries no other test reaches: copies of the plan segment and the plan vector,
// polylines with a vertex that is no finite number, and polygon Booleans refused for a hole.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/GeomRings.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/geometry/GeomFunc.h"
#include "zyrbase/geometry/UserDefType.h"

namespace {

using zyrtest::ClosedPolygon;
using zyrtest::RingArea;

TEST(GeometryUncovered, PlanSegmentAndVectorCopiesCarryEveryField) {
  T_LINE2D_G arc;
  arc.p1.Set(1, 2);
  arc.p2.Set(3, -4);
  arc.bArc = 7;
  arc.pc.Set(-5, 6);
  arc.dRadius = 8.5;
  arc.nDir = 0;
  const auto same = [](const T_LINE2D_G& a, const T_LINE2D_G& b) {
    return a.p1.x == b.p1.x && a.p1.y == b.p1.y && a.p2.x == b.p2.x && a.p2.y == b.p2.y && a.bArc == b.bArc &&
           a.pc.x == b.pc.x && a.pc.y == b.pc.y && a.dRadius == b.dRadius && a.nDir == b.nDir;
  };
  const T_LINE2D_G copied(arc);
  EXPECT_TRUE(same(copied, arc));
  T_LINE2D_G assigned;  // a default record: straight, counter-clockwise
  EXPECT_NE(assigned.nDir, arc.nDir);
  T_LINE2D_G& back = (assigned = arc);
  EXPECT_EQ(&back, &assigned);
  EXPECT_TRUE(same(assigned, arc));
  const T_LINE2D_G& alias = assigned;
  assigned = alias;  // onto itself: unchanged
  EXPECT_TRUE(same(assigned, arc));

  const T_VECTOR2D v(3.5, -0.25);
  T_VECTOR2D w;
  T_VECTOR2D& wBack = (w = v);
  EXPECT_EQ(&wBack, &w);
  EXPECT_EQ(w.x, 3.5);
  EXPECT_EQ(w.y, -0.25);
}

bool sameRecord(const T_LINE_G& a, const T_LINE_G& b) {
  const auto same = [](const T_POINT3D& p, const T_POINT3D& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
  return same(a.p1, b.p1) && same(a.p2, b.p2) && a.bArc == b.bArc && a.dRadius == b.dRadius &&
         a.dBetaAng == b.dBetaAng && same(a.pc, b.pc) && same(a.vecNormal, b.vecNormal);
}

// Edges whose ends coincide: set from a rise they are straight; as arcs filled in by hand they
// have no local axes, no rise to move and no direction to sort along, and each refusal leaves
// the record and the arrays as they were.
TEST(GeometryUncovered, EdgesWithCoincidingEndsAreRefusedWithoutChange) {
  T_LINE_G flat;
  flat.Set(T_POINT3D(1, 2, 3), T_POINT3D(1 + 5e-9, 2, 3), 1, 2.0, 30.0);
  EXPECT_EQ(flat.bArc, 0);
  EXPECT_EQ(flat.dBetaAng, 0.0);
  EXPECT_EQ(flat.vecNormal.z, 1.0);
  EXPECT_EQ(flat.p2.x, 1 + 5e-9);

  zyrtest::AssertRecorder asserts;
  T_LINE_G arc;
  arc.bArc = 1;
  arc.p1 = arc.p2 = T_POINT3D(5, 0, 0);
  arc.pc = T_POINT3D(0, 0, 0);
  arc.dRadius = 5;
  const T_LINE_G before = arc;
  double axes[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  EXPECT_EQ(arc.GetLineLocalAxis(axes), 0);
  for (const auto& row : axes)
    for (double v : row) EXPECT_EQ(v, 7.0);
  EXPECT_EQ(arc.MoveTo(T_POINT3D(0, 0, 0), T_POINT3D(10, 0, 0)), 0);
  EXPECT_TRUE(sameRecord(arc, before));
  EXPECT_GT(asserts.count(), 0);

  T_LINE_G dot;
  dot.Set(T_POINT3D(1, 1, 1), T_POINT3D(1, 1, 1));
  CArray<T_POINT3D> points;
  points.Add(T_POINT3D(3, 0, 0));
  points.Add(T_POINT3D(1, 0, 0));
  CArray<int> order;
  order.Add(9);
  EXPECT_EQ(dot.SortByDist(points, 1e-6, order), 0);
  ASSERT_EQ(points.GetSize(), 2);
  EXPECT_EQ(points[0].x, 3.0);
  ASSERT_EQ(order.GetSize(), 1);
  EXPECT_EQ(order[0], 9);
}

// An arc filled in by hand with a radius shorter than half its chord: the rise is taken with no
// distance from the centre to the chord, so it is the radius itself on either side, and the
// assertion reports the record.
TEST(GeometryUncovered, RiseOfAnArcWhoseRadiusCannotSpanItsChord) {
  for (const double side : {1.0, -1.0}) {
    SCOPED_TRACE(side);
    T_LINE_G arc;
    arc.bArc = 1;
    arc.p1 = T_POINT3D(0, 0, 0);
    arc.p2 = T_POINT3D(10, 0, 0);
    arc.pc = T_POINT3D(5, side, 0);
    arc.dRadius = 3.0;
    zyrtest::AssertRecorder asserts;
    double rise = -1.0;
    EXPECT_EQ(arc.GetLineWidth(rise), 1);
    EXPECT_EQ(rise, 3.0);
    EXPECT_EQ(asserts.count(), 1);
  }
}

// Straight edges are the same only end for end; arcs of no radius are the same only as each
// other.
TEST(GeometryUncovered, SameLineNeedsBothEndsAndTwoRadii) {
  T_LINE_G s, longer, bent;
  s.Set(T_POINT3D(0, 0, 0), T_POINT3D(10, 0, 0));
  longer.Set(T_POINT3D(0, 0, 0), T_POINT3D(11, 0, 0));
  bent.Set(T_POINT3D(10, 0, 0), T_POINT3D(0, 1, 0));
  EXPECT_EQ(s.IsSameLine(longer, 1e-6, 0), 0);
  EXPECT_EQ(s.IsSameLine(bent, 1e-6, 0), 0);
  EXPECT_EQ(longer.IsSameLine(s, 1e-6, 1), 0);

  T_LINE_G a, b;
  for (T_LINE_G* g : {&a, &b}) {
    g->bArc = 1;
    g->p1 = T_POINT3D(0, 0, 0);
    g->p2 = T_POINT3D(1, 0, 0);
    g->pc = T_POINT3D(0.5, 0, 0);
  }
  EXPECT_EQ(a.IsSameLine(b, 1e-6, 1), 1);
  b.dRadius = 0.5;
  EXPECT_EQ(a.IsSameLine(b, 1e-6, 1), 0);
  EXPECT_EQ(b.IsSameLine(a, 1e-6, 1), 0);
}

// A vertex that is no finite number leaves the test of every pair, which still finds the
// crossing of two finite segments: the bow tie (0, 0)-(2, 2)-(2, 0)-(0, 2) crosses itself at
// (1, 1), and so do the two diagonals of the square 2 x 2.
TEST(GeometryUncovered, ACrossingIsFoundBesideAVertexThatIsNoFiniteNumber) {
  for (const double bad : {double(HUGE_VAL), -double(HUGE_VAL), double(NAN)}) {
    SCOPED_TRACE(bad);
    CArray<T_POINT3D> bow;
    bow.Add(T_POINT3D(0, 0, 0));
    bow.Add(T_POINT3D(2, 2, 0));
    bow.Add(T_POINT3D(2, 0, 0));
    bow.Add(T_POINT3D(0, 2, 0));
    bow.Add(T_POINT3D(bad, 9, 0));
    EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(bow), 1);

    CArray<T_POINT3D> diagonal, other;
    diagonal.Add(T_POINT3D(bad, 5, 0));
    diagonal.Add(T_POINT3D(0, 0, 0));
    diagonal.Add(T_POINT3D(2, 2, 0));
    other.Add(T_POINT3D(0, 2, 0));
    other.Add(T_POINT3D(2, 0, 0));
    EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(diagonal, other), 1);

    CArray<T_POINT2D> a, b;
    a.Add(T_POINT2D(0, 0));
    a.Add(T_POINT2D(2, 2));
    a.Add(T_POINT2D(bad, 1));
    b.Add(T_POINT2D(2, 0));
    b.Add(T_POINT2D(0, 2));
    EXPECT_EQ(CGeomFunc::CheckPolylineCrossIntersection(a, b, 0), 1);
  }
}

// The 10 x 10 square with a hole that cannot be drawn: a hole vertex repeated in a row (an edge
// shorter than the tolerance), or a hole vertex that is no number. Each operation refuses and
// appends nothing; a sound hole in the same place gives 100 - 4 = 96 for the union with a
// square far away.
TEST(GeometryUncovered, PolygonBooleansRefuseAHoleThatCannotBeDrawn) {
  const zyrtest::Ring outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const zyrtest::Ring far = {{20, 0}, {22, 0}, {22, 2}, {20, 2}};
  const zyrtest::Ring overlap = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  const std::vector<zyrtest::Ring> badHoles = {
      {{2, 2}, {4, 2}, {4, 2}, {4, 4}, {2, 4}},
      {{2, 2}, {4, 2}, {4, 2.0005}, {4, 4}, {2, 4}},
      {{2, 2}, {4, 2}, {NAN, 3}, {4, 4}, {2, 4}},
  };
  for (size_t k = 0; k < badHoles.size(); ++k) {
    SCOPED_TRACE(k);
    const T_COMPLEX_POLYGON2D withHole = ClosedPolygon(outer, {badHoles[k]});
    for (const zyrtest::Ring& second : {far, overlap}) {
      const T_COMPLEX_POLYGON2D other = ClosedPolygon(second);
      CArray<T_COMPLEX_POLYGON2D> out;
      out.SetSize(1);  // what the output held stays, and nothing follows it
      EXPECT_EQ(CGeomFunc::Union2Polygon(withHole, other, out), 0);
      EXPECT_EQ(CGeomFunc::Union2Polygon(other, withHole, out), 0);
      EXPECT_EQ(CGeomFunc::Intersect2Polygon(withHole, other, out), 0);
      EXPECT_EQ(CGeomFunc::Subtract2Polygon(withHole, other, out, 0.001), 0);
      EXPECT_EQ(CGeomFunc::Subtract2Polygon(other, withHole, out, 0.001), 0);
      EXPECT_EQ(out.GetSize(), 1);
    }
  }

  const T_COMPLEX_POLYGON2D sound = ClosedPolygon(outer, {{{2, 2}, {4, 2}, {4, 4}, {2, 4}}});
  CArray<T_COMPLEX_POLYGON2D> out;
  ASSERT_EQ(CGeomFunc::Union2Polygon(sound, ClosedPolygon(far), out), 1);
  double area = 0.0;
  for (int i = 0; i < out.GetSize(); ++i) {
    area += RingArea(out[i].outer);
    for (int h = 0; h < out[i].holes.GetSize(); ++h) area -= RingArea(out[i].holes[h]);
  }
  EXPECT_NEAR(area, 96.0 + 4.0, 1e-9);
}

}  // namespace
