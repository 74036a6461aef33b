// Regular outlines through the polygon Booleans, whose pieces are plane sections built by the
// modeller: intersected with a box that holds the outline, united with themselves and cut out
// of that box, against the area of the outline itself. The outlines bring what rectangles do
// not: fillet arcs of many short chords, circles, holes, chamfers and two pieces, at the origin
// and far from it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/support/GeomRings.h"
#include "zyrbase/geometry/GeomFunc.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using Result = CArray<T_COMPLEX_POLYGON2D>;

// Input rings repeat their first point; output rings do not.
T_POLYGON2D closedRing(const ZYR_GSEC_POLYGON& p, double off) {
  T_POLYGON2D r;
  const int n = p.arVertex.GetSize();
  for (int k = 0; k <= n; ++k) r.points.Add(T_POINT2D(p.arVertex[k % n].dX + off, p.arVertex[k % n].dY + off));
  return r;
}

double resultArea(const Result& r) {
  double a = 0.0;
  for (int i = 0; i < r.GetSize(); ++i) {
    T_COMPLEX_POLYGON2D c;
    c.outer = zyrtest::Reclosed(r[i].outer);
    for (int h = 0; h < r[i].holes.GetSize(); ++h) c.holes.Add(zyrtest::Reclosed(r[i].holes[h]));
    a += CGeomFunc::CalcPolyArea(c);
  }
  return a;
}

}  // namespace

TEST(OutlineBooleanTwoRoutes, BooleansOfARegularOutlineKeepItsArea) {
  struct Case {
    const char* code;
    std::vector<double> d;
    double off;
  };
  // Each at the origin or moved far off, in turn.
  const Case cases[] = {
      {"H", {400, 200, 8, 13, 220, 15, 16, 4}, 0},  // fillets of two radii, unequal flanges
      {"P", {100, 5}, 3e4},                         // two circles: a ring with its hole
      {"OCT", {400, 300, 60, 80, 12}, 3e4},         // chamfers, octagonal hole
      {"2C", {200, 80, 7.5, 11, 10}, 3e4},          // two pieces
  };
  for (const Case& c : cases) {
    const double off = c.off;
    SCOPED_TRACE(testing::Message() << c.code << " moved by " << off);
    std::vector<double> d = c.d;
    d.resize(8, 0.0);
    Polys out, in;
    double pos[6];
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData(CString(c.code), d.data(), out, in, pos, 0, 0, 0, 1), 1);
    T_COMPLEX_POLYGON2D box;
    const double x0 = off - 50, x1 = off + 1000;
    for (const auto& [x, y] : {std::pair{x0, x0}, {x1, x0}, {x1, x1}, {x0, x1}, {x0, x0}})
      box.outer.points.Add(T_POINT2D(x, y));
    const double boxArea = (x1 - x0) * (x1 - x0);
    for (int o = 0; o < out.GetSize(); ++o) {
      // A single piece owns every hole; the two-piece codes have none.
      T_COMPLEX_POLYGON2D shape;
      shape.outer = closedRing(out[o], off);
      if (out.GetSize() == 1)
        for (int h = 0; h < in.GetSize(); ++h) shape.holes.Add(closedRing(in[h], off));
      const double area = CGeomFunc::CalcPolyArea(shape);
      ASSERT_GT(area, 0.0);
      Result inter, uni, cut;
      CGeomFunc::Intersect2Polygon(shape, box, inter);
      CGeomFunc::Union2Polygon(shape, shape, uni);
      CGeomFunc::Subtract2Polygon(box, shape, cut, 0.001);
      EXPECT_EQ(inter.GetSize(), 1);
      EXPECT_EQ(uni.GetSize(), 1);
      EXPECT_NEAR(resultArea(inter), area, 1e-9 * area);
      EXPECT_NEAR(resultArea(uni), area, 1e-9 * area);
      EXPECT_NEAR(boxArea - resultArea(cut), area, 1e-9 * area);
    }
  }
}
