// Edge divider: divisions go to the longest current segment, spread in proportion to the
// edge lengths, continue across calls; circles are recognised and divided by angle.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "tests/polygon/PolygonSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/polygon/ZyrDividePolygonAutoGen.h"

namespace {

CArray<T_POINT2D> polygon(const std::vector<std::pair<double, double>>& pts) {
  CArray<T_POINT2D> a;
  for (auto [x, y] : pts) a.Add(T_POINT2D(x, y));
  return a;
}

std::vector<int> counts(const CArray<int>& a) {
  std::vector<int> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

}  // namespace

TEST(DividePolygon, WorkedRectangleAndTriangle) {
  CZyrDividePolygonAutoGen div;
  div.SetPolygon(polygon({{0, 0}, {4, 0}, {4, 1}, {0, 1}}));
  CArray<int> out;
  ASSERT_EQ(div.DivideEdge(1, out), 1);
  const std::vector<int> one = counts(out);
  EXPECT_EQ(std::accumulate(one.begin(), one.end(), 0), 5);
  EXPECT_TRUE(one == (std::vector<int>{2, 1, 1, 1}) || one == (std::vector<int>{1, 1, 2, 1}));
  div.SetPolygon(polygon({{0, 0}, {4, 0}, {4, 1}, {0, 1}}));
  ASSERT_EQ(div.DivideEdge(2, out), 1);
  EXPECT_EQ(counts(out), (std::vector<int>{2, 1, 2, 1}));
  // A 2 x 1 rectangle: after two divisions all four segments are 1 long, and the long edge
  // that received the second one stands ahead of the others, so it takes the third too (3 and
  // 2 segments on the long edges, where placing it behind its equals would give 2, 2 and a
  // short edge 2).
  div.SetPolygon(polygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
  ASSERT_EQ(div.DivideEdge(3, out), 1);
  const std::vector<int> three = counts(out);
  EXPECT_TRUE(three == (std::vector<int>{3, 1, 2, 1}) || three == (std::vector<int>{2, 1, 3, 1}));

  // Edges 3, 4 and 5 in polygon order.
  const CArray<T_POINT2D> tri = polygon({{0, 0}, {3, 0}, {3, 4}});
  struct Case {
    std::vector<long long> calls;
    std::vector<int> expected;
  } cases[] = {
      {{3}, {2, 2, 2}},
      {{4}, {2, 2, 3}},
      {{2}, {1, 2, 2}},
      // Every call orders its list by edge length, not by current segment length.
      {{1, 1}, {1, 1, 3}},
  };
  for (const Case& c : cases) {
    div.SetPolygon(tri);
    for (long long d : c.calls) ASSERT_EQ(div.DivideEdge(d, out), 1);
    EXPECT_EQ(counts(out), c.expected);
  }
}

// Over many divisions the segments even out: every edge's segment length stays within a
// factor of two of every other's, and the total is n plus all divisions.
TEST(DividePolygon, DivisionsSpreadInProportionToEdgeLengths) {
  const CArray<T_POINT2D> poly = polygon({{0, 0}, {37, 0}, {41, 12}, {20, 30}, {3, 19}, {1, 5}});
  std::vector<double> len;
  for (int i = 0; i < poly.GetSize(); ++i) {
    const T_POINT2D& a = poly[i];
    const T_POINT2D& b = poly[(i + 1) % poly.GetSize()];
    len.push_back(std::hypot(b.x - a.x, b.y - a.y));
  }
  const double perimeter = std::accumulate(len.begin(), len.end(), 0.0);
  for (long long d : {1LL, 7LL, 50LL, 333LL}) {
    CZyrDividePolygonAutoGen div;
    div.SetPolygon(poly);
    CArray<int> out;
    ASSERT_EQ(div.DivideEdge(d, out), 1);
    const std::vector<int> c = counts(out);
    ASSERT_EQ(c.size(), len.size());
    EXPECT_EQ(std::accumulate(c.begin(), c.end(), 0LL), static_cast<long long>(len.size()) + d);
    // Greedy longest-first: the longest segment left is no longer than any edge's segment
    // before its last division.
    double longest = 0;
    for (size_t i = 0; i < c.size(); ++i) longest = std::max(longest, len[i] / c[i]);
    for (size_t i = 0; i < c.size(); ++i) {
      if (c[i] > 1) {
        EXPECT_GE(len[i] / (c[i] - 1), longest - 1e-12) << "edge " << i;
      }
    }
    if (d == 333) {
      const double total = static_cast<double>(len.size() + 333);
      for (size_t i = 0; i < c.size(); ++i) EXPECT_NEAR(c[i], total * len[i] / perimeter, 1.0) << "edge " << i;
    }
  }
}

TEST(DividePolygon, RefusalsAndEmptyPolygon) {
  zyrtest::AssertRecorder rec;
  CZyrDividePolygonAutoGen div;
  CArray<int> out;
  out.Add(9);
  EXPECT_EQ(div.DivideEdge(3, out), 0);  // no polygon yet
  EXPECT_EQ(out.GetSize(), 0);
  div.SetPolygon(polygon({{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(div.DivideEdge(0, out), 0);
  EXPECT_EQ(out.GetSize(), 0);

  // Counts that would sum past the int range are refused up front, the counts left as they
  // were: a triangle holds 3, so INT_MAX - 3 more divisions fit (not tried: that runs long)
  // and one more does not.
  rec.clear();
  EXPECT_EQ(div.DivideEdge(2147483645LL, out), 0);
  EXPECT_EQ(div.DivideEdge(1LL << 40, out), 0);
  EXPECT_EQ(rec.count(), 2);
  EXPECT_EQ(out.GetSize(), 0);
  ASSERT_EQ(div.DivideEdge(1, out), 1);
  EXPECT_EQ(out[0] + out[1] + out[2], 4);
  div.SetPolygon(polygon({{0, 0}, {1, 0}, {1, 1}}));

  // An edge whose length is not finite is refused: a vertex of NaN spread 7 divisions as
  // 3, 3, 4 over a triangle whose only measurable edge is its third, and an infinite length
  // (an infinite vertex, or finite ends 2e308 apart) took them all.
  const double nan = std::nan("");
  const std::vector<std::pair<double, double>> notFinite[] = {
      {{0, 0}, {nan, 0}, {1, 1}},
      {{0, 0}, {INFINITY, 0}, {1, 1}},
      {{1e308, 0}, {-1e308, 0}, {0, 1e308}},
  };
  for (const auto& pts : notFinite) {
    div.SetPolygon(polygon(pts));
    rec.clear();
    out.Add(9);
    EXPECT_EQ(div.DivideEdge(7, out), 0) << pts[0].first;
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_EQ(rec.count(), 1);
  }

  // An empty polygon is refused: no edges are built and nothing can be divided.
  rec.clear();
  div.SetPolygon(CArray<T_POINT2D>());
  EXPECT_EQ(rec.count(), 1);
  EXPECT_EQ(div.m_bInitData, 0);
  EXPECT_EQ(div.m_aLenObj.GetSize(), 0);
  EXPECT_EQ(div.DivideEdge(2, out), 0);
  EXPECT_EQ(out.GetSize(), 0);

  // An edge of no length gets a division only when nothing longer is left.
  div.SetPolygon(polygon({{0, 0}, {2, 0}, {2, 0}, {0, 1}}));
  ASSERT_EQ(div.DivideEdge(2, out), 1);
  EXPECT_EQ(out[1], 1);
}

TEST(DividePolygon, CircleRecognition) {
  CZyrDividePolygonAutoGen div;
  EXPECT_EQ(div.CheckCircleType(polygontest::regular(12, 0, 0, 5)), 0);
  ASSERT_EQ(div.CheckCircleType(polygontest::regular(36, 3.5, -2, 7)), 1);
  EXPECT_EQ(div.m_bCircle, 1);
  EXPECT_NEAR(div.m_ptCenter.x, 3.5, 1e-9);
  EXPECT_NEAR(div.m_ptCenter.y, -2, 1e-9);

  // On the circle, but one edge 10 % longer than the shortest.
  CArray<T_POINT2D> uneven;
  const double base = 2 * 3.141592653589793 / (35 + 1.1);
  for (int i = 0; i < 36; ++i) {
    const double t = base * (i <= 0 ? 0 : i + 0.1);
    uneven.Add(T_POINT2D(std::cos(t), std::sin(t)));
  }
  EXPECT_EQ(div.CheckCircleType(uneven), 0);
  EXPECT_EQ(div.m_bCircle, 0);
  EXPECT_NEAR(div.m_ptCenter.x, 3.5, 1e-9);  // the last centre found stays

  // Equal edges but not on one circle: a long thin 40-gon of unit edges.
  CArray<T_POINT2D> strip;
  for (int i = 0; i < 20; ++i) strip.Add(T_POINT2D(i, 0));
  for (int i = 19; i >= 0; --i) strip.Add(T_POINT2D(i + 0.5, 0.8660254037844386));
  EXPECT_EQ(div.CheckCircleType(strip), 0);

  // Equal edges folded back and forth on one line: vertices 0, 4 and 8 coincide, so there is no
  // circle through them to test (a caller error the assertion reports), and no circle at all.
  CArray<T_POINT2D> zigzag;
  for (int i = 0; i < 14; ++i) zigzag.Add(T_POINT2D(i % 2, 0));
  {
    zyrtest::AssertRecorder asserts;
    EXPECT_EQ(div.CheckCircleType(zigzag), 0);
    EXPECT_EQ(asserts.count(), 1);
  }
  EXPECT_EQ(div.m_bCircle, 0);

  T_POINT2D c(9, 9);
  EXPECT_EQ(div.CalcCircleCenterFrom3P(T_POINT2D(0, 0), T_POINT2D(2, 0), T_POINT2D(0, 2), c), 1);
  EXPECT_NEAR(c.x, 1, 1e-12);
  EXPECT_NEAR(c.y, 1, 1e-12);
  c.Set(9, 9);
  EXPECT_EQ(div.CalcCircleCenterFrom3P(T_POINT2D(0, 0), T_POINT2D(1, 1), T_POINT2D(3, 3), c), 0);
  EXPECT_EQ(c.x, 9.0);
}

// Three close points with integer coordinates on circles of radius 5525 (a span of 1.3
// degrees) and 160225 (0.37 degrees), about centres near and far from the origin: the centre
// is found within 1e-12 of the radius. The centre was the weighted sum of the absolute
// coordinates, whose weights of some 1800 and 24000 carried the rounding of that sum into the
// centre: 1.9e-6 off about (1e6, -5e5) on the smaller circle, 6.1e-5 about (-3e6, 1.5e6) on
// the larger one.
TEST(DividePolygon, CentreOfThreeClosePointsFarFromTheOrigin) {
  struct Case {
    double r;
    double p[3][2];
  } cases[] = {{5525, {{5133, 2044}, {5100, 2125}, {5084, 2163}}},
               {160225, {{156832, 32799}, {156744, 33217}, {156615, 33820}}}};
  CZyrDividePolygonAutoGen div;
  for (const Case& k : cases) {
    for (double ox : {0.0, 1000.0, 123456.0, 1e6, -3e6}) {
      const double oy = -0.5 * ox;
      SCOPED_TRACE(testing::Message() << "radius " << k.r << " about " << ox << ", " << oy);
      T_POINT2D p[3], c;
      for (int i = 0; i < 3; ++i) p[i].Set(ox + k.p[i][0], oy + k.p[i][1]);
      ASSERT_EQ(div.CalcCircleCenterFrom3P(p[0], p[1], p[2], c), 1);
      EXPECT_NEAR(c.x, ox, 1e-12 * k.r);
      EXPECT_NEAR(c.y, oy, 1e-12 * k.r);
    }
  }
}

// A vertex that is not finite drops out of the edge and radius spreads: a 20-gon with one
// NaN vertex was once taken for a circle. It is refused before any test.
TEST(DividePolygon, VertexNotFiniteIsNoCircle) {
  CZyrDividePolygonAutoGen div;
  ASSERT_EQ(div.CheckCircleType(polygontest::regular(20, 0, 0, 10)), 1);
  for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    for (int at : {0, 5, 19}) {
      SCOPED_TRACE(testing::Message() << bad << " at vertex " << at);
      CArray<T_POINT2D> p = polygontest::regular(20, 0, 0, 10);
      p[at].x = bad;
      EXPECT_EQ(div.CheckCircleType(p), 0);
      EXPECT_EQ(div.m_bCircle, 0);
    }
  }
  T_POINT2D c(9, 9);
  EXPECT_EQ(div.CalcCircleCenterFrom3P(T_POINT2D(0, 0), T_POINT2D(std::nan(""), 0), T_POINT2D(0, 2), c), 0);
  EXPECT_EQ(c.x, 9.0);
}

TEST(DividePolygon, CircleDividedByAngle) {
  zyrtest::AssertRecorder rec;
  CZyrDividePolygonAutoGen div;
  CArray<T_POINT2D> out;
  EXPECT_EQ(div.DivideEdge_forCircle(4, 0, out), 0);  // no circle yet

  const CArray<T_POINT2D> circle = polygontest::regular(40, 0, 0, 1);
  ASSERT_EQ(div.CheckCircleType(circle), 1);
  EXPECT_EQ(div.DivideEdge_forCircle(4, 0, out), 0);  // no polygon set
  div.SetPolygon(circle);
  ASSERT_EQ(div.DivideEdge_forCircle(4, 0, out), 1);
  ASSERT_EQ(out.GetSize(), 4);
  const double expected[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(out[i].x, expected[i][0], 1e-12) << i;
    EXPECT_NEAR(out[i].y, expected[i][1], 1e-12) << i;
  }
  ASSERT_EQ(div.DivideEdge_forCircle(0, 0, out), 1);
  EXPECT_EQ(out.GetSize(), 0);
  EXPECT_EQ(div.DivideEdge_forCircle(-3, 0, out), 0);
  EXPECT_EQ(out.GetSize(), 0);

  // Repeated calls give the same points: nothing is carried from one call to the next.
  CZyrDividePolygonAutoGen off;
  const CArray<T_POINT2D> moved = polygontest::regular(24, 10, 20, 3);
  off.SetPolygon(moved);
  ASSERT_EQ(off.CheckCircleType(moved), 1);
  CArray<T_POINT2D> a, b;
  ASSERT_EQ(off.DivideEdge_forCircle(7, 0, a), 1);
  ASSERT_EQ(off.DivideEdge_forCircle(7, 0, b), 1);
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(std::hypot(a[i].x - 10, a[i].y - 20), 3, 1e-9);
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
  }
  EXPECT_NEAR(a[6].x, 10, 1e-9);
  EXPECT_NEAR(a[6].y, 23, 1e-9);

  div.Initialize();
  EXPECT_EQ(div.m_bCircle, 0);
  EXPECT_EQ(div.m_aPolygon.GetSize(), 0);
}
