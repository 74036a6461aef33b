// The polygon cutter on regions whose sides coincide with, or are touched by, the cutting
// polygons, the slicing lines or the cutting line: areas and counts of pieces and holes worked
// from the rectangles, on integer and non-representable coordinates and far from the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/polygon/PolygonSupport.h"
#include "zyrbase/polygon/PolyMaker.h"

using polygontest::area;
using polygontest::Points;
using polygontest::pts;
using polygontest::resultArea;
using polygontest::XY;

namespace {

struct Box {
  double x0, y0, x1, y1;
};

struct Placement {
  double scale, dx, dy;
  bool reverse;
};

const Placement kPlacements[] = {
    {1.0, 0.0, 0.0, false}, {1.0, 0.0, 0.0, true}, {0.1, 0.0, 0.0, false},
    {0.3, 0.0, 0.0, true},  {0.1, 1000.3, -700.1, false}, {1.0, 1e5, -1e5, true},
};

Points ring(const Box& b, const Placement& p) {
  XY xy = polygontest::square(b.x0 * p.scale + p.dx, b.y0 * p.scale + p.dy, b.x1 * p.scale + p.dx,
                              b.y1 * p.scale + p.dy);
  if (p.reverse) xy = {xy[3], xy[2], xy[1], xy[0]};
  return pts(xy);
}

// The areas come from shoelace sums on the placed coordinates: far from the origin their
// products lose digits to the placement.
double areaTolerance(double want, const Placement& p) {
  return 1e-9 * (1 + want) + 1e-15 * (p.dx * p.dx + p.dy * p.dy) / (p.scale * p.scale);
}

struct Counts {
  double area;
  int pieces, holes;
};

Counts counts(CPolyMaker& m, double scale) {
  return {resultArea(m) / (scale * scale), m.GetResultPolyCount(), m.GetResultHolePolyCount()};
}

void expectCounts(const Counts& got, const Counts& want, const Placement& p, const char* op) {
  EXPECT_NEAR(got.area, want.area, areaTolerance(want.area, p)) << op;
  EXPECT_EQ(got.pieces, want.pieces) << op;
  EXPECT_EQ(got.holes, want.holes) << op;
}

}  // namespace

// A region and one cutting polygon that share a side or part of one: intersection, extraction
// and merge by hand.
TEST(PolyMakerCoincident, CuttingPolygonsSharingSidesWithTheRegion) {
  struct Case {
    const char* what;
    Box outer;
    std::vector<Box> holes;
    Box cut;
    Counts intersect, extract, merge;
  };
  const Case cases[] = {
      {"whole side shared", {0, 0, 2, 1}, {}, {2, 0, 3, 1}, {0, 0, 0}, {2, 1, 0}, {3, 1, 0}},
      {"slab on a flange", {0, 0, 4, 1}, {}, {1, 1, 3, 2}, {0, 0, 0}, {4, 1, 0}, {6, 1, 0}},
      {"bar inside on three sides", {0, 0, 3, 1}, {}, {0, 0, 1, 1}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}},
      {"notch from one side", {0, 0, 3, 3}, {}, {1, 0, 2, 1}, {1, 1, 0}, {8, 1, 0}, {9, 1, 0}},
      {"hole filled exactly", {0, 0, 3, 3}, {{1, 1, 2, 2}}, {1, 1, 2, 2}, {0, 0, 0}, {8, 1, 1}, {9, 1, 0}},
      {"hole filled in part", {0, 0, 3, 3}, {{1, 1, 2, 2}}, {1, 1, 2, 1.5}, {0, 0, 0}, {8, 1, 1}, {8.5, 1, 1}},
      {"same rectangle", {0, 0, 2, 1}, {}, {0, 0, 2, 1}, {2, 1, 0}, {0, 0, 0}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    for (const Placement& p : kPlacements) {
      SCOPED_TRACE(::testing::Message() << c.what << ", scale " << p.scale << " at (" << p.dx << ", " << p.dy
                                        << ")" << (p.reverse ? " reversed" : ""));
      CPolyMaker m;
      Points outer = ring(c.outer, p);
      m.SetOutterPoly(outer);
      for (const Box& h : c.holes) {
        Points hole = ring(h, p);
        m.AddInnerPoly(hole);
      }
      // The cutting polygon runs the other way round from the region.
      Points cut = ring(c.cut, Placement{p.scale, p.dx, p.dy, !p.reverse});
      m.AddCuttingPoly(cut);
      ASSERT_EQ(m.MakeCuttingResult_Intersect(), 1);
      expectCounts(counts(m, p.scale), c.intersect, p, "intersection");
      ASSERT_EQ(m.MakeCuttingResult_Extract(), 1);
      expectCounts(counts(m, p.scale), c.extract, p, "extraction");
      ASSERT_EQ(m.MakeCuttingResult_Merge(), 1);
      expectCounts(counts(m, p.scale), c.merge, p, "merge");
    }
  }
}

// Slicing lines that run along the region's sides and through its inner corners: strips that
// only touch the region give no piece, and the pieces add up to the region.
TEST(PolyMakerCoincident, SlicingLinesAlongTheSides) {
  // The L: 4 x 1 foot and 1 x 3 leg; lines at y = -1, 0, 1, 4, 5 run below it, along its
  // bottom, along the foot's top (through the inner corner) and along the top of the leg.
  const XY l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  const struct {
    std::vector<double> ys;
    std::vector<double> pieceAreas;  // of the even strips, then of the odd strips
  } cases[] = {
      {{-1, 0, 1, 4, 5}, {4, 3}},
      {{0, 1, 4}, {4, 3}},
      {{0, 0.5, 1, 2.5, 4}, {2, 1.5, 2, 1.5}},
  };
  for (const Placement& p : kPlacements) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.ys.size() << " lines, scale " << p.scale << " at (" << p.dx << ", "
                                        << p.dy << ")");
      XY placed;
      for (auto [x, y] : l) placed.push_back({x * p.scale + p.dx, y * p.scale + p.dy});
      Points outer = pts(placed);
      CArray<QRX_Line3d, QRX_Line3d&> lines;
      for (const double y : c.ys) {
        QRX_Line3d line;
        line.p1.Set((p.reverse ? 6 : -2) * p.scale + p.dx, y * p.scale + p.dy, 0);
        line.p2.Set((p.reverse ? -2 : 6) * p.scale + p.dx, y * p.scale + p.dy, 0);
        lines.Add(line);
      }
      for (int variant = 0; variant < 2; ++variant) {
        CPolyMaker m;
        m.SetOutterPoly(outer);
        m.SetSlicingLines(lines);
        ASSERT_EQ(variant == 0 ? m.MakeSlicedPolygons() : m.MakeSlicedPolygons2(), 1);
        ASSERT_EQ(m.GetResultPolyCount(), int(c.pieceAreas.size())) << "variant " << variant;
        EXPECT_EQ(m.GetResultHolePolyCount(), 0);
        std::vector<double> areas;
        for (int i = 0; i < m.GetResultPolyCount(); ++i) {
          Points piece;
          m.GetResultPoly(i, piece);
          areas.push_back(area(piece) / (p.scale * p.scale));
        }
        std::vector<double> want = c.pieceAreas;
        std::sort(areas.begin(), areas.end());
        std::sort(want.begin(), want.end());
        for (size_t k = 0; k < want.size(); ++k)
          EXPECT_NEAR(areas[k], want[k], areaTolerance(want[k], p)) << "variant " << variant;
      }
    }
  }
}

// A cutting line along the foot's top of the L, through its inner corner: the leg is kept, and
// the line lies in the material only across the leg's foot, not along the foot's top side.
TEST(PolyMakerCoincident, CutAlongASideThroughAnInnerCorner) {
  const XY l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(::testing::Message() << "scale " << p.scale << " at (" << p.dx << ", " << p.dy << ")");
    XY placed;
    for (auto [x, y] : l) placed.push_back({x * p.scale + p.dx, y * p.scale + p.dy});
    CPolyMaker m;
    Points outer = pts(placed);
    m.SetOutterPoly(outer);
    QRX_3dp a, b;
    a.Set(-1 * p.scale + p.dx, 1 * p.scale + p.dy, 0);
    b.Set(5 * p.scale + p.dx, 1 * p.scale + p.dy, 0);
    m.SetCuttingLine(a, b);
    ASSERT_EQ(m.MakeResult(), 1);
    EXPECT_EQ(m.GetResultPolyCount(), 1);
    EXPECT_NEAR(resultArea(m) / (p.scale * p.scale), 3.0, areaTolerance(3.0, p));
    ASSERT_EQ(m.GetCuttingEdgeCount(), 1);
    QRX_3dp s, e;
    m.GetCuttingEdge(0, s, e);
    const double tol = 1e-9 * (1 + std::fabs(p.dx) + std::fabs(p.dy));
    EXPECT_NEAR(s.m_x, p.dx, tol);
    EXPECT_NEAR(e.m_x, p.scale + p.dx, tol);
    EXPECT_NEAR(s.m_y, p.scale + p.dy, tol);
    EXPECT_NEAR(e.m_y, p.scale + p.dy, tol);
  }
}
