// Outlines of general sections (copy, mirror, placement at the target point, reported box)
// and plate polygons from thick segments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using XY = std::vector<std::pair<double, double>>;

ZYR_GSEC_POLYGON poly(const XY& pts) { return zyrtest::polygonOf(pts); }

XY coords(const ZYR_GSEC_POLYGON& p) {
  XY out;
  for (int i = 0; i < p.arVertex.GetSize(); ++i) out.push_back({p.arVertex[i].dX, p.arVertex[i].dY});
  return out;
}

void add(Polys& a, const XY& pts) {
  ZYR_GSEC_POLYGON p = poly(pts);
  a.Add(p);
}

ZYR_GSEC_VERTEXLINE segment(double x1, double y1, double x2, double y2, double t, int side) {
  ZYR_GSEC_VERTEXLINE l;
  l.Start.Set(x1, y1);
  l.End.Set(x2, y2);
  l.dThick = t;
  l.nPlateSide = side;
  return l;
}

}  // namespace

TEST(SectGenOutline, PlacedAtTheReferencePointWithItsBox) {
  ZYR_GSEC_SHAPE_D shape;
  shape.nType = 3;
  add(shape.arOutPoly, {{10, 20}, {60, 20}, {60, 80}, {10, 80}});
  add(shape.arOutPoly, {{70, 5}, {90, 5}, {90, 30}});
  add(shape.arInPoly, {{20, 30}, {40, 30}, {40, 200}});  // reaches outside: not in the box

  Polys out, in;
  add(out, {{1, 1}});  // overwritten
  double pos[6] = {};
  ASSERT_EQ(CZyrBase_SectTool::Get_SectionPolygonData_General(shape, out, in, pos, 100, 200), 1);
  ASSERT_EQ(out.GetSize(), 2);
  ASSERT_EQ(in.GetSize(), 1);
  const double expected[6] = {100, 200, 180, 100, 275, 200};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(pos[i], expected[i]) << i;
  EXPECT_EQ(coords(out[0]), (XY{{100, 215}, {150, 215}, {150, 275}, {100, 275}}));
  EXPECT_EQ(coords(in[0]), (XY{{110, 225}, {130, 225}, {130, 395}}));
  EXPECT_EQ(shape.arOutPoly[0].arVertex[0].dX, 10.0);  // the record is only read

  // Already at the reference point: copied unchanged.
  ASSERT_EQ(CZyrBase_SectTool::Get_SectionPolygonData_General(shape, out, in, pos, 10, 5), 1);
  EXPECT_EQ(coords(out[1]), (XY{{70, 5}, {90, 5}, {90, 30}}));
  const double same[6] = {10, 5, 90, 10, 80, 5};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(pos[i], same[i]) << i;
}

TEST(SectGenOutline, MirrorAndNoOuterPolygon) {
  ZYR_GSEC_SHAPE_D shape;
  shape.nMirror = 5;
  add(shape.arOutPoly, {{0, 10}, {4, 10}, {4, 30}, {0, 30}});
  add(shape.arInPoly, {{1, 12}, {3, 12}, {3, 14}});
  Polys out, in;
  double pos[6] = {};
  CZyrBase_SectTool::Get_SectionPolygonData_General(shape, out, in, pos, 0, 100);
  // Spans -30..-10 after mirroring, then its lowest point moves to 100.
  EXPECT_EQ(coords(out[0]), (XY{{0, 120}, {4, 120}, {4, 100}, {0, 100}}));
  EXPECT_EQ(coords(in[0]), (XY{{1, 118}, {3, 118}, {3, 116}}));
  EXPECT_DOUBLE_EQ(pos[4], 120);
  EXPECT_DOUBLE_EQ(pos[5], 100);

  ZYR_GSEC_SHAPE_D holesOnly;
  add(holesOnly.arInPoly, {{1, 2}, {3, 2}, {3, 4}});
  ASSERT_EQ(CZyrBase_SectTool::Get_SectionPolygonData_General(holesOnly, out, in, pos, 7, 9), 1);
  EXPECT_EQ(out.GetSize(), 0);
  EXPECT_EQ(coords(in[0]), (XY{{8, 11}, {10, 11}, {10, 13}}));
  const double box[6] = {7, 9, 7, 7, 9, 9};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(pos[i], box[i]) << i;
}

// An outer polygon without vertices has no box: it must not pull the placed outline's box
// to the origin (which would leave the outline off the reference point).
TEST(SectGenOutline, EmptyOuterPolygonsDoNotWidenTheBox) {
  ZYR_GSEC_SHAPE_D shape;
  shape.nType = 3;
  ZYR_GSEC_POLYGON empty;
  shape.arOutPoly.Add(empty);
  add(shape.arOutPoly, {{100, 50}, {300, 50}, {300, 150}, {100, 150}});
  shape.arOutPoly.Add(empty);
  Polys out, in;
  double pos[6] = {};
  ASSERT_EQ(CZyrBase_SectTool::Get_SectionPolygonData_General(shape, out, in, pos, 10, 20), 1);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_EQ(coords(out[1]), (XY{{10, 20}, {210, 20}, {210, 120}, {10, 120}}));
  const double box[6] = {10, 20, 210, 10, 120, 20};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(pos[i], box[i]) << i;
}

TEST(SectGenOutline, PlatesFromThickSegments) {
  struct Case {
    int side;
    XY corners;
  } cases[] = {
      {2, {{0, 2}, {10, 2}, {10, 0}, {0, 0}}},
      {3, {{0, 0}, {10, 0}, {10, -2}, {0, -2}}},
      {0, {{0, 1}, {10, 1}, {10, -1}, {0, -1}}},
  };
  for (const Case& c : cases) {
    CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> lines;
    ZYR_GSEC_VERTEXLINE l = segment(0, 0, 10, 0, 2, c.side);
    lines.Add(l);
    Polys plates;
    ASSERT_EQ(CZyrBase_SectTool::Get_PolygonDataFromVertexLine(lines, plates), 1);
    ASSERT_EQ(plates.GetSize(), 1);
    EXPECT_EQ(coords(plates[0]), c.corners) << "side " << c.side;
  }

  // A slanted plate: its corners lie t away from the line, its area is length times t.
  CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> lines;
  ZYR_GSEC_VERTEXLINE slanted = segment(1, 1, 4, 5, 1.5, 2);
  ZYR_GSEC_VERTEXLINE flat = segment(0, 0, 3, 0, 0, 0);
  ZYR_GSEC_VERTEXLINE point = segment(2, 2, 2, 2, 3, 0);
  lines.Add(slanted);
  lines.Add(flat);
  lines.Add(point);
  Polys plates;
  ASSERT_EQ(CZyrBase_SectTool::Get_PolygonDataFromVertexLine(lines, plates), 1);
  ASSERT_EQ(plates.GetSize(), 3);
  const XY p = coords(plates[0]);
  ASSERT_EQ(p.size(), 4u);
  double s = 0;
  for (size_t i = 0; i < 4; ++i) s += p[i].first * p[(i + 1) % 4].second - p[(i + 1) % 4].first * p[i].second;
  EXPECT_NEAR(std::fabs(s) / 2, 5 * 1.5, 1e-12);
  EXPECT_NEAR(p[0].first, 1 - 1.5 * 0.8, 1e-12);  // left of the direction (0.6, 0.8)
  EXPECT_NEAR(p[0].second, 1 + 1.5 * 0.6, 1e-12);
  EXPECT_EQ(plates[1].arVertex.GetSize(), 0);
  EXPECT_EQ(plates[2].arVertex.GetSize(), 0);

  CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> none;
  EXPECT_EQ(CZyrBase_SectTool::Get_PolygonDataFromVertexLine(none, plates), 0);
  EXPECT_EQ(plates.GetSize(), 0);
}

TEST(SectGenOutline, SegmentsThatAreNotFiniteMakeNoPlate) {
  // An infinite thickness used to give a plate of NaN and infinite corners with the answer 1,
  // as did an end point that is not finite; such a segment now stays empty like one of no
  // thickness, and the other segments keep their plates.
  const double kInf = std::numeric_limits<double>::infinity();
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const ZYR_GSEC_VERTEXLINE bad[] = {segment(0, 0, 10, 0, kInf, 0), segment(0, 0, 10, 0, kInf, 2),
                                     segment(0, 0, 10, kNaN, 2, 3), segment(-kInf, 0, 10, 0, 2, 0),
                                     segment(0, 1e308, 10, 1e308, 1e308, 2)};
  for (const ZYR_GSEC_VERTEXLINE& b : bad) {
    CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> lines;
    ZYR_GSEC_VERTEXLINE good = segment(0, 0, 10, 0, 2, 0), odd = b;
    lines.Add(odd);
    lines.Add(good);
    Polys plates;
    ASSERT_EQ(CZyrBase_SectTool::Get_PolygonDataFromVertexLine(lines, plates), 1);
    ASSERT_EQ(plates.GetSize(), 2);
    EXPECT_EQ(plates[0].arVertex.GetSize(), 0) << b.Start.dX << " " << b.End.dY << " t " << b.dThick;
    EXPECT_EQ(coords(plates[1]), (XY{{0, 1}, {10, 1}, {10, -1}, {0, -1}}));
  }
}
