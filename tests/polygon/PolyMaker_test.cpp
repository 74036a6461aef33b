// Polygon cutter and slicer: worked cuts, refusals, and properties that every correct cut
// keeps: the pieces' areas add up to the region's, and sampled points of the region fall in
// exactly one piece, on the right side of the line or in the right strip.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/polygon/PolygonSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/polygon/PolyMaker.h"

namespace {

using namespace polygontest;

QRX_Line3d line(double x1, double y1, double x2, double y2) {
  QRX_Line3d l;
  l.p1.Set(x1, y1, 0);
  l.p2.Set(x2, y2, 0);
  return l;
}

bool inside(const Points& c, double x, double y) {
  bool in = false;
  for (int i = 0, j = c.GetSize() - 1; i < c.GetSize(); j = i++) {
    const QRX_3dp& a = c[i];
    const QRX_3dp& b = c[j];
    if ((a.m_y > y) != (b.m_y > y) && x < (b.m_x - a.m_x) * (y - a.m_y) / (b.m_y - a.m_y) + a.m_x) in = !in;
  }
  return in;
}

struct Piece {
  Points outer;
  std::vector<Points> holes;  // every result hole; holes of other pieces lie outside this one
};

// Index of the one result piece holding the point (outer minus holes), -1 for none, -2 for
// more than one.
int pieceOf(CPolyMaker& m, double x, double y) {
  Points c;
  for (int i = 0; i < m.GetResultHolePolyCount(); ++i) {
    m.GetResultHolePoly(i, c);
    if (inside(c, x, y)) return -1;
  }
  int found = -1;
  for (int i = 0; i < m.GetResultPolyCount(); ++i) {
    m.GetResultPoly(i, c);
    if (inside(c, x, y)) found = found == -1 ? i : -2;
  }
  return found;
}

// A region that is not convex and has a hole: an L of 10 x 8 with a 6 x 3 notch, and a
// square hole in the foot.
struct Region {
  Points outer = pts({{0, 0}, {10, 0}, {10, 3}, {4, 3}, {4, 8}, {0, 8}});
  Points hole = pts(square(1, 1, 2.5, 2));
  double area() const { return 10 * 3 + 4 * 5 - 1.5; }
  bool contains(double x, double y) const { return inside(outer, x, y) && !inside(hole, x, y); }
  void load(CPolyMaker& m) {
    m.SetOutterPoly(outer);
    m.AddInnerPoly(hole);
  }
};

struct Probe : CPolyMaker {
  using CPolyMaker::_MakeCuttingResult;
  using CPolyMaker::PolygonShrink;
};

}  // namespace

TEST(PolyMaker, CutByALineKeepsItsLeftSide) {
  CPolyMaker m;
  Points sq = pts(square(0, 0, 10, 10));
  m.SetOutterPoly(sq);
  QRX_3dp a = pt(5, -1), b = pt(5, 11);
  m.SetCuttingLine(a, b);
  ASSERT_EQ(m.MakeResult(), 1);
  ASSERT_EQ(m.GetResultPolyCount(), 1);
  Points half;
  m.GetResultPoly(0, half);
  EXPECT_DOUBLE_EQ(area(half), 50.0);
  for (int i = 0; i < half.GetSize(); ++i) EXPECT_LE(half[i].m_x, 5.0);
  ASSERT_EQ(m.GetCuttingEdgeCount(), 1);
  QRX_3dp s, e;
  ASSERT_EQ(m.GetCuttingEdge(0, s, e), 1);
  EXPECT_NEAR(s.m_x, 5, 1e-12);
  EXPECT_NEAR(s.m_y, 0, 1e-12);
  EXPECT_NEAR(e.m_x, 5, 1e-12);
  EXPECT_NEAR(e.m_y, 10, 1e-12);
  EXPECT_EQ(m.GetCuttingEdge(1, s, e), 0);

  m.SetCuttingLine(b, a);
  ASSERT_EQ(m.MakeResult(), 1);
  ASSERT_EQ(m.GetResultPolyCount(), 1);
  m.GetResultPoly(0, half);
  EXPECT_DOUBLE_EQ(area(half), 50.0);
  for (int i = 0; i < half.GetSize(); ++i) EXPECT_GE(half[i].m_x, 5.0);
}

// A tall, narrow region centred on the origin, cut across its width: the part kept reaches
// 50 from the line though the line is only 1 long, so the region's whole extent (its
// diagonal) must size the half-plane the cut keeps.
TEST(PolyMaker, CutAcrossATallRegionAtTheOriginKeepsAllOfItsSide) {
  CPolyMaker m;
  Points strip = pts(square(-0.5, -50, 0.5, 50));
  m.SetOutterPoly(strip);
  QRX_3dp a = pt(-0.5, 0), b = pt(0.5, 0);
  m.SetCuttingLine(a, b);
  ASSERT_EQ(m.MakeResult(), 1);
  ASSERT_EQ(m.GetResultPolyCount(), 1);
  Points top;
  m.GetResultPoly(0, top);
  EXPECT_NEAR(area(top), 50.0, 1e-9);
  for (int i = 0; i < top.GetSize(); ++i) EXPECT_GE(top[i].m_y, -1e-12);
}

// A line given by two points far from the region still cuts along its whole length: the
// kept side is the half-plane's share of the square, worked by hand, and the cutting edge
// is the square's full chord on the line. Such lines once kept only the part of the region
// within the square's diagonal of the points (nothing at all for the far ones), while the
// cutting edge still reported the full chord.
TEST(PolyMaker, CutByALineGivenFarFromTheRegionKeepsAllOfItsSide) {
  struct Case {
    double x1, y1, x2, y2;
    double area;   // of the square (0, 0) to (10, 10) left of the line
    double chord;  // length of the line inside the square
  };
  const Case cases[] = {
      {5, -100, 5, -99, 50, 10},    // below the square, pointing at it
      {5, 110, 5, 109, 50, 10},     // above it, pointing away from it
      {20, -100, 20, -99, 100, 0},  // misses it; all of it on the left
      {100, 0, 100, 10, 100, 0},    // beside it, further than twice its diagonal
      {-100, 0, -100, 10, 0, 0},    // the same on the other side: nothing kept
      {-200, -195, -199, -194, 12.5, 5 * std::sqrt(2.0)},  // the line y = x + 5, far down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    CPolyMaker m;
    Points sq = pts(square(0, 0, 10, 10));
    m.SetOutterPoly(sq);
    QRX_3dp a = pt(c.x1, c.y1), b = pt(c.x2, c.y2);
    m.SetCuttingLine(a, b);
    ASSERT_EQ(m.MakeResult(), 1);
    EXPECT_NEAR(resultArea(m), c.area, 1e-9);
    double edges = 0;
    for (int i = 0; i < m.GetCuttingEdgeCount(); ++i) {
      QRX_3dp s, e;
      m.GetCuttingEdge(i, s, e);
      edges += std::hypot(e.m_x - s.m_x, e.m_y - s.m_y);
    }
    EXPECT_NEAR(edges, c.chord, 1e-9);
  }
}

TEST(PolyMaker, CutThroughAHoleGivesAUAndTwoEdges) {
  CPolyMaker m;
  Points sq = pts(square(0, 0, 10, 10));
  Points hole = pts(square(3, 3, 7, 7));
  m.SetOutterPoly(sq);
  m.AddInnerPoly(hole);
  QRX_3dp a = pt(-1, 5), b = pt(11, 5);
  m.SetCuttingLine(b, a);  // right to left: keeps the lower half
  ASSERT_EQ(m.MakeResult(), 1);
  EXPECT_EQ(m.GetResultPolyCount(), 1);
  EXPECT_EQ(m.GetResultHolePolyCount(), 0);
  EXPECT_DOUBLE_EQ(resultArea(m), 50.0 - 8.0);
  ASSERT_EQ(m.GetCuttingEdgeCount(), 2);
  QRX_3dp s, e;
  m.GetCuttingEdge(0, s, e);
  EXPECT_NEAR(s.m_x, 0, 1e-12);
  EXPECT_NEAR(e.m_x, 3, 1e-12);
  m.GetCuttingEdge(1, s, e);
  EXPECT_NEAR(s.m_x, 7, 1e-12);
  EXPECT_NEAR(e.m_x, 10, 1e-12);
}

// Slanted cuts of a non-convex region with a hole: the two sides of each line add up to the
// region, and every sampled point of the region lands in the side the line puts it on.
TEST(PolyMaker, SlantedCutsConserveAreaAndSidesBySampling) {
  Region r;
  const double lines[][4] = {{-2, -1, 12, 9}, {3, -5, 2, 12}, {-1, 6, 11, 0.5}, {0, 3, 10, 3}};
  for (const auto& l : lines) {
    SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " -> " << l[2] << "," << l[3]);
    CPolyMaker left, right;
    r.load(left);
    r.load(right);
    QRX_3dp a = pt(l[0], l[1]), b = pt(l[2], l[3]);
    left.SetCuttingLine(a, b);
    right.SetCuttingLine(b, a);
    ASSERT_EQ(left.MakeResult(), 1);
    ASSERT_EQ(right.MakeResult(), 1);
    EXPECT_NEAR(resultArea(left) + resultArea(right), r.area(), 1e-9);
    for (double y = 0.05; y < 8; y += 0.3) {
      for (double x = 0.05; x < 10; x += 0.3) {
        const double side = (l[2] - l[0]) * (y - l[1]) - (l[3] - l[1]) * (x - l[0]);
        if (!r.contains(x, y) || std::fabs(side) < 1e-6) continue;
        EXPECT_EQ(pieceOf(left, x, y) >= 0, side > 0) << x << ", " << y;
        EXPECT_EQ(pieceOf(right, x, y) >= 0, side < 0) << x << ", " << y;
      }
    }
    // The cutting edges are the line's length inside the material: they lie on the line and
    // add up to the material's chord, measured here by sampling along the line.
    const double len = std::hypot(l[2] - l[0], l[3] - l[1]);
    const double ux = (l[2] - l[0]) / len, uy = (l[3] - l[1]) / len;
    double chord = 0;
    const double step = 1e-3;
    for (double t = -20; t < 20; t += step) {
      if (r.contains(l[0] + (t + step / 2) * ux, l[1] + (t + step / 2) * uy)) chord += step;
    }
    double edges = 0;
    for (int i = 0; i < left.GetCuttingEdgeCount(); ++i) {
      QRX_3dp s, e;
      left.GetCuttingEdge(i, s, e);
      edges += std::hypot(e.m_x - s.m_x, e.m_y - s.m_y);
      EXPECT_NEAR((s.m_x - l[0]) * uy - (s.m_y - l[1]) * ux, 0, 1e-9);
    }
    EXPECT_NEAR(edges, chord, 0.01);
  }
}

// A cut along an edge of a star-shaped decagon, whose line meets the region nowhere else:
// the whole region lies on one side, and no piece of the line is material (it once gave a
// cutting edge 12.6 long on that edge).
TEST(PolyMaker, CutAlongAnEdgeHasNoCuttingEdge) {
  const XY star = {{36.445557188185489, -32.822356845639206}, {-24.732564230515251, -65.928089921933505},
                   {-21.992900253289193, -25.29792455873892}, {-73.889064086446112, -10.455181116314959},
                   {-45.550736145377741, 0.8371596153069184}, {-42.225479392463612, 40.566598313586347},
                   {-10.245903119448332, 38.849104962064644}, {0.83483463618847331, 23.191432716276168},
                   {14.665053838144464, 53.477199862076709}, {26.409846333171117, 39.332128055226285}};
  Points outer = pts(star);
  const double whole = area(outer);
  CPolyMaker m;
  m.SetOutterPoly(outer);
  for (int reversed = 0; reversed <= 1; ++reversed) {
    SCOPED_TRACE(reversed);
    QRX_3dp a = reversed ? outer[1] : outer[0], b = reversed ? outer[0] : outer[1];
    m.SetCuttingLine(a, b);
    ASSERT_EQ(m.MakeResult(), 1);
    EXPECT_EQ(m.GetCuttingEdgeCount(), 0);
    // The decagon runs clockwise, so its material lies right of the edge's own direction.
    EXPECT_NEAR(resultArea(m), reversed ? whole : 0.0, 1e-9 * whole);
  }
}

TEST(PolyMaker, RefusedCutsLeaveNoResults) {
  CPolyMaker m;
  Points sq = pts(square(0, 0, 10, 10));
  m.SetOutterPoly(sq);
  QRX_3dp a = pt(-1, 5), b = pt(11, 5);
  m.SetCuttingLine(a, b);
  ASSERT_EQ(m.MakeResult(), 1);
  ASSERT_GT(m.GetResultPolyCount(), 0);

  // One point only.
  m.m_arCuttingLine.RemoveAt(1);
  EXPECT_EQ(m.MakeResult(), 0);
  EXPECT_EQ(m.GetResultPolyCount(), 0);
  EXPECT_EQ(m.GetCuttingEdgeCount(), 0);

  // Two equal points give no direction: refused, not an empty success.
  QRX_3dp c = pt(5, 5), d = pt(5, 5);
  m.SetCuttingLine(c, d);
  EXPECT_EQ(m.MakeResult(), 0);
  EXPECT_EQ(m.GetResultPolyCount(), 0);
  EXPECT_EQ(m.GetCuttingEdgeCount(), 0);

  // An outer polygon of two vertices refuses every operation.
  CPolyMaker thin;
  Points two = pts({{0, 0}, {1, 1}});
  thin.SetOutterPoly(two);
  thin.SetCuttingLine(a, b);
  EXPECT_EQ(thin.MakeResult(), 0);
  EXPECT_EQ(thin.MakeSlicedPolygons(), 0);
  EXPECT_EQ(thin.MakeSlicedPolygons2(), 0);
  EXPECT_EQ(thin.MakeCuttingResult_Intersect(), 0);
}

TEST(PolyMaker, ShortInnerPolygonsAreIgnoredButCounted) {
  CPolyMaker m;
  Points sq = pts(square(0, 0, 10, 10));
  Points two = pts({{-5, 2}, {3, 20}});
  m.SetOutterPoly(sq);
  m.AddInnerPoly(two);
  EXPECT_EQ(m.GetInnerPolyCount(), 1);
  QRX_3dp lo, hi;
  ASSERT_EQ(m.GetBoundingBox(lo, hi), 1);
  EXPECT_EQ(lo.m_x, -5.0);
  EXPECT_EQ(lo.m_y, 0.0);
  EXPECT_EQ(hi.m_x, 10.0);
  EXPECT_EQ(hi.m_y, 20.0);
  Points cut = pts(square(-1, -1, 11, 11));
  m.AddCuttingPoly(cut);
  ASSERT_EQ(m.MakeCuttingResult_Intersect(), 1);
  EXPECT_DOUBLE_EQ(resultArea(m), 100.0);

  Points got = pts({{1, 1}});
  zyrtest::AssertRecorder rec;
  m.GetInnerPoly(1, got);
  EXPECT_EQ(rec.count(), 1);
  EXPECT_EQ(got.GetSize(), 1);
  m.GetInnerPoly(0, got);
  EXPECT_EQ(got.GetSize(), 2);

  CPolyMaker none;
  EXPECT_EQ(none.GetBoundingBox(lo, hi), 0);
}

TEST(PolyMaker, SlicingGroupsAndOrder) {
  CPolyMaker m;
  Points rect = pts(square(0, 0, 4, 2));
  m.SetOutterPoly(rect);
  CArray<QRX_Line3d, QRX_Line3d&> lines;
  for (double y : {-1.0, 1.0, 3.0}) {
    QRX_Line3d l = line(-1, y, 5, y);
    lines.Add(l);
  }
  m.SetSlicingLines(lines);
  EXPECT_EQ(m.m_arCutPolys.GetSize(), 1);
  EXPECT_EQ(m.m_arOddCutPolys.GetSize(), 1);
  ASSERT_EQ(m.MakeSlicedPolygons(), 1);
  ASSERT_EQ(m.GetResultPolyCount(), 2);
  Points lower;
  m.GetResultPoly(0, lower);
  for (int i = 0; i < lower.GetSize(); ++i) EXPECT_LE(lower[i].m_y, 1.0);
  Points keep = pts({{7, 7}});
  EXPECT_EQ(m.GetResultPoly(2, keep), 0);
  EXPECT_EQ(keep.GetSize(), 1);

  // A single line makes no strip, even over cutting polygons added before.
  Points cut = pts(square(0, 0, 1, 1));
  m.AddCuttingPoly(cut);
  CArray<QRX_Line3d, QRX_Line3d&> one;
  QRX_Line3d l = line(-1, 0, 5, 0);
  one.Add(l);
  m.SetSlicingLines(one);
  EXPECT_EQ(m.m_arCutPolys.GetSize(), 0);
  ASSERT_EQ(m.MakeSlicedPolygons(), 1);
  EXPECT_EQ(m.GetResultPolyCount(), 0);
}

// Many slanted strips over the non-convex region with a hole, sliced both ways: the pieces
// add up to the region, each sampled point of the region is in exactly one piece, and that
// piece is one of its own strip's. The second slicer gives the strips in order 0, 2, ..., 1, 3, ...
TEST(PolyMaker, SlicesConserveAreaAndSortPointsIntoTheirStrips) {
  Region r;
  const int n = 9;
  CArray<QRX_Line3d, QRX_Line3d&> lines;
  // Lines of slope 0.3 from below the region to above it; strip k lies between k and k + 1.
  auto offset = [](int k) { return -4.0 + k * 1.6; };
  for (int k = 0; k < n; ++k) {
    QRX_Line3d l = line(-1, offset(k) - 0.3, 11, offset(k) + 3.3);
    lines.Add(l);
  }
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant == 0 ? "MakeSlicedPolygons" : "MakeSlicedPolygons2");
    CPolyMaker m;
    r.load(m);
    m.SetSlicingLines(lines);
    ASSERT_EQ(variant == 0 ? m.MakeSlicedPolygons() : m.MakeSlicedPolygons2(), 1);
    EXPECT_NEAR(resultArea(m), r.area(), 1e-9);

    // Strip of every piece, from one of its interior sample points.
    std::vector<int> stripOfPiece(static_cast<size_t>(m.GetResultPolyCount()), -1);
    for (double y = 0.07; y < 8; y += 0.13) {
      for (double x = 0.07; x < 10; x += 0.13) {
        const double v = y - 0.3 * x;  // the lines are v = offset(k) - 0
        const int strip = static_cast<int>(std::floor((v + 4.0) / 1.6));
        if (!r.contains(x, y) || std::fabs((v + 4.0) / 1.6 - std::round((v + 4.0) / 1.6)) < 1e-6) continue;
        const int piece = pieceOf(m, x, y);
        ASSERT_GE(piece, 0) << x << ", " << y;
        if (stripOfPiece[static_cast<size_t>(piece)] == -1) stripOfPiece[static_cast<size_t>(piece)] = strip;
        EXPECT_EQ(stripOfPiece[static_cast<size_t>(piece)], strip) << x << ", " << y;
      }
    }
    if (variant == 1) {
      // Pieces strip by strip: even strips ascending, then odd strips ascending.
      int last = -1;
      bool odd = false;
      for (int s : stripOfPiece) {
        if (s < 0) continue;  // a sliver no sample point fell in
        if (s % 2 == 1 && !odd) {
          odd = true;
          last = -1;
        }
        EXPECT_EQ(s % 2 == 1, odd);
        EXPECT_GE(s, last);
        last = s;
      }
    }
  }
}

TEST(PolyMaker, CuttingPolygonsIntersectExtractMerge) {
  Region r;
  Points cut = pts({{3, -1}, {12, 2}, {8, 10}, {2, 6}});
  Probe m;
  r.load(m);
  m.AddCuttingPoly(cut);
  ASSERT_EQ(m.MakeCuttingResult_Intersect(), 1);
  const double inter = resultArea(m);
  ASSERT_EQ(m.MakeCuttingResult_Extract(), 1);
  const double extract = resultArea(m);
  ASSERT_EQ(m.MakeCuttingResult_Merge(), 1);
  const double merge = resultArea(m);
  EXPECT_NEAR(inter + extract, r.area(), 1e-9);
  EXPECT_NEAR(merge, r.area() + area(cut) - inter, 1e-9);
  EXPECT_GT(inter, 0);
  for (double y = 0.1; y < 8; y += 0.4) {
    for (double x = 0.1; x < 10; x += 0.4) {
      if (!r.contains(x, y)) continue;
      m.MakeCuttingResult_Extract();
      EXPECT_EQ(pieceOf(m, x, y) >= 0, !inside(cut, x, y)) << x << ", " << y;
    }
  }
  EXPECT_EQ(m._MakeCuttingResult(7), 1);
  EXPECT_EQ(m.GetResultPolyCount(), 0);
  EXPECT_EQ(m.GetCuttingEdgeCount(), 0);
}

TEST(PolyMaker, ShrinkMovesEveryEdgeInward) {
  Probe m;
  Points sq = pts(square(0, 0, 10, 10));
  for (int i = 0; i < sq.GetSize(); ++i) sq[i].m_z = 2.0;
  Points out;
  ASSERT_EQ(m.PolygonShrink(sq, out, 1.0, 0), 1);
  ASSERT_EQ(out.GetSize(), 4);
  EXPECT_NEAR(area(out), 64.0, 1e-9);
  for (int i = 0; i < out.GetSize(); ++i) EXPECT_NEAR(out[i].m_z, 2.0, 1e-12);
  ASSERT_EQ(m.PolygonShrink(sq, out, 0.05, 1), 1);  // 5 % of the perimeter of 40
  EXPECT_NEAR(area(out), 36.0, 1e-9);

  Points two = pts({{0, 0}, {1, 0}});
  Points keep = pts({{3, 3}});
  EXPECT_EQ(m.PolygonShrink(two, keep, 1.0, 0), 0);
  EXPECT_EQ(keep.GetSize(), 1);
}

// A caller's ring that repeats its first point at the end shrinks like the open ring: the
// closing copy lands on the first corner instead of notching it.
TEST(PolyMaker, ShrinkOfAClosedRingKeepsItsCorners) {
  Probe m;
  XY ring = square(0, 0, 10, 10);
  ring.push_back({0, 0});
  Points closed = pts(ring), out;
  ASSERT_EQ(m.PolygonShrink(closed, out, 1.0, 0), 1);
  ASSERT_EQ(out.GetSize(), 5);
  const double want[5][2] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(out[i].m_x, want[i][0], 1e-12) << i;
    EXPECT_NEAR(out[i].m_y, want[i][1], 1e-12) << i;
  }
  EXPECT_NEAR(area(out), 64.0, 1e-9);
}

TEST(PolyMaker, ResetAllEmptiesEverything) {
  Region r;
  CPolyMaker m;
  r.load(m);
  QRX_3dp a = pt(0, 4), b = pt(10, 4);
  m.SetCuttingLine(a, b);
  ASSERT_EQ(m.MakeResult(), 1);
  m.ResetAll();
  EXPECT_EQ(m.GetInnerPolyCount(), 0);
  EXPECT_EQ(m.GetResultPolyCount(), 0);
  EXPECT_EQ(m.m_arCuttingLine.GetSize(), 0);
  Points outer = pts({{1, 1}});
  m.GetOutterPoly(outer);
  EXPECT_EQ(outer.GetSize(), 0);
  EXPECT_EQ(m.MakeResult(), 0);
}
